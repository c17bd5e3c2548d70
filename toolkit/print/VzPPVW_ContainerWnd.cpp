// CVzPPVW_ContainerWnd: creation, layout, background and routing to the host.
#include "toolkit/print/VzPPVW_ContainerWnd.h"

#include "framework/include/afxext.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/print/VzPPVW_HostWnd.h"

// Covers the printable window during a preview and holds the tool bar and the host, passing most
// of its input on to the host. Focus and scroll messages go to the host while it has a window, and
// commands go there first while the routing bit is set. Creation and each size change lay out the
// children again. The host pointer is set from outside and may be null, so it is checked before
// each use.
IMPLEMENT_DYNCREATE(CVzPPVW_ContainerWnd, CWnd)

namespace {
constexpr int kBackgroundColorIndex = 1000;
} // namespace

bool VzRegisterPreviewWindowClass(LPCTSTR lpszClassName)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    // A class that is already registered counts as success, so each creation may call this.
    if (::GetClassInfo(hInstance, lpszClassName, &wc))
        return true;
    // The background brush stays null: WM_ERASEBKGND is answered without erasing, and painting
    // fills the whole client area.
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = lpszClassName;
    return AfxRegisterClass(&wc) != FALSE;
}

bool CVzPPVW_ContainerWnd::Create(CWnd* pParent, UINT nID)
{
    if (!VzRegisterPreviewWindowClass(kWindowClass))
        return false;
    // Starts out empty; the owner has to size it, and the resulting WM_SIZE lays out the children.
    return CWnd::Create(kWindowClass, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        CRect(0, 0, 0, 0), pParent, nID) != FALSE;
}

void CVzPPVW_ContainerWnd::LayoutPreview()
{
    if (m_hWnd && m_pHost && m_pHost->GetSafeHwnd())
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

BOOL CVzPPVW_ContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    return m_pHost && m_pHost->GetSafeHwnd() ? m_pHost->PreTranslateMessage(pMsg) : FALSE;
}

BOOL CVzPPVW_ContainerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if ((m_nFlags & kRouteToHost) && m_pHost && m_pHost->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVzPPVW_ContainerWnd::PaintBackground(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CVzMemoryDC dcBuffer(&dc, &rcClient);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // Both calls must succeed for the themed background to count; otherwise the plain colour fills
    // the buffer.
    const bool bPainted =
        pPM->QueryBackgroundTransparency(this, 0) && pPM->PaintWindowBackground(true, dcBuffer, this);
    if (!bPainted)
        dcBuffer.FillSolidRect(&rcClient, pPM->ColorByIndex(kBackgroundColorIndex, this));
}

LRESULT CVzPPVW_ContainerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        if (m_pHost && m_pHost->GetSafeHwnd())
            m_pHost->SetFocus();
        return 0;
    case WM_NCCALCSIZE:
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        CPaintDC dc(this);
        PaintBackground(dc);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        // The caller supplies the DC in wParam, so no CPaintDC is opened and the update region
        // stays as it is.
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        PaintBackground(*pDC);
        return 1;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (m_pHost && m_pHost->GetSafeHwnd())
            return m_pHost->SendMessage(message, wParam, lParam);
        return 0;
    default:
        break;
    }
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    // Runs after the base class has handled the message. At WM_CREATE there may be no host yet,
    // and LayoutPreview then does nothing.
    if (message == WM_CREATE || message == WM_SIZE)
        LayoutPreview();
    return lResult;
}
