// CMiniDockFrameWnd: the floating frame of docked bars, holding one floating dock bar.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
ON_WM_CLOSE()
ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {
// A tool window with a caption and a close box; the framework's mini frames draw no small caption of
// their own, so the system's tool-window caption stands in for it.
const DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | FWS_SNAPTOBARS;
const DWORD kFrameExStyle = WS_EX_TOOLWINDOW;
} // namespace

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    // No layout while the dock bar does not exist yet.
    m_bInRecalcLayout = TRUE;
    if (!CFrameWnd::Create(NULL, _T(""), kFrameStyle, rectDefault, pParent, NULL, kFrameExStyle)) {
        m_bInRecalcLayout = FALSE;
        return FALSE;
    }
    DWORD dwDockStyle = (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    dwDockStyle |= dwBarStyle & CBRS_FLOAT_MULTI;
    // Created in the docking frame, so that the frame lists it and is its dock site, then moved here.
    if (!m_wndDockBar.Create(pParent, WS_CHILD | WS_VISIBLE | dwDockStyle, AFX_IDW_DOCKBAR_FLOAT)) {
        m_bInRecalcLayout = FALSE;
        return FALSE;
    }
    m_wndDockBar.SetParent(this);
    m_bInRecalcLayout = FALSE;
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || m_wndDockBar.m_hWnd == NULL)
        return;
    // The frame takes the size of its bars, then lays them out.
    CRect rect(0, 0, 32767, 32767);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect, &rect, FALSE);
    // The non-client extent is measured on the window: the system's estimate for a tool window's
    // caption and edges need not match what it draws.
    CRect rectWindow, rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    const CSize sizeFrame = rectWindow.Size() - rectClient.Size();
    SetWindowPos(NULL, 0, 0, rect.Width() + sizeFrame.cx, rect.Height() + sizeFrame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CFrameWnd::RecalcLayout(bNotify);
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing hides the bars; they stay docked here and come back with the frame.
    for (int nPos = 0; nPos < int(m_wndDockBar.m_arrBars.GetSize()); nPos++)
        if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(nPos))
            pBar->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION && !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
        for (int nPos = 0; nPos < int(m_wndDockBar.m_arrBars.GetSize()); nPos++) {
            CControlBar* pBar = m_wndDockBar.GetDockedControlBar(nPos);
            if (pBar != NULL && pBar->m_pDockContext != NULL) {
                pBar->m_pDockContext->ToggleDocking();
                return;
            }
        }
    }
    CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}
