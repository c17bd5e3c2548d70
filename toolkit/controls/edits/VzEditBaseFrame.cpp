// CVzEditBase's static frame painting, shared by the edit's template layer and the combo boxes: the
// themed frame, the non-client border with a scroll-bar corner and a docked spin's joint frame, and
// printing.
#include "toolkit/controls/edits/VzEditBase.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

constexpr int kColorFace = 1000;
// A right-to-left up-down reports its client area this far off.
constexpr int kRtlUpDownShift = 3;

int NcBackgroundIndex(bool bEnabled, CWnd* pWnd)
{
    return (pWnd->GetStyle() & ES_READONLY) != 0 || !bEnabled ? kColorFace : COLOR_WINDOW;
}

// The up-down control docked to the edit (next in z-order, auto-buddy, aligned to a side), or null.
HWND DockedUpDown(CWnd* pWnd, bool& bAlignRight)
{
    const HWND hWndNext = ::GetWindow(pWnd->m_hWnd, GW_HWNDNEXT);
    if (hWndNext == NULL)
        return NULL;
    TCHAR szClass[64] = {};
    ::GetClassName(hWndNext, szClass, 64);
    if (_tcsicmp(szClass, UPDOWN_CLASS) != 0)
        return NULL;
    const DWORD dwStyle = DWORD(::GetWindowLongPtr(hWndNext, GWL_STYLE));
    if ((dwStyle & UDS_AUTOBUDDY) == 0 || (dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0)
        return NULL;
    bAlignRight = (dwStyle & UDS_ALIGNRIGHT) != 0;
    return hWndNext;
}

} // namespace

void CVzEditBase::stat_PaintFrame(bool bEnabled, bool bHover, CWnd* pWnd, CVzPmBridge* pBridge,
                                  const RECT& rcFrame, CDC* pDC)
{
    CDC* pWindowDC = pDC != NULL ? NULL : pWnd->GetWindowDC();
    CDC* pTarget = pDC != NULL ? pDC : pWindowDC;
    if (pTarget == NULL)
        return;
    // An open toolkit menu has the keyboard: the edit does not look focused under it.
    const bool bFocused = ::GetFocus() == pWnd->m_hWnd && !CVzPopupMenuWnd::stat_IsTopMenuOpen();
    const bool bReadOnly = (pWnd->GetStyle() & ES_READONLY) != 0;
    CVzPaintManager::PAINTCONTROLFRAMEDATA data(pWnd, rcFrame, true, bHover, bEnabled, bFocused, bReadOnly);
    pBridge->GetBridgePaintManager()->PaintControlFrame(*pTarget, data);
    if (pWindowDC != NULL)
        pWnd->ReleaseDC(pWindowDC);
}

void CVzEditBase::stat_PaintNcBorder(bool bEnabled, bool bHover, CWnd* pWnd, CVzPmBridge* pBridge, CDC& dc)
{
    CRect rcWindow, rcClient;
    pWnd->GetWindowRect(&rcWindow);
    pWnd->GetClientRect(&rcClient);
    pWnd->ClientToScreen(&rcClient);
    if (rcWindow == rcClient)
        return;
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    CVzPaintManager* pTheme = pBridge->GetBridgePaintManager();
    const COLORREF clrBack = pTheme->ColorByIndex(NcBackgroundIndex(bEnabled, pWnd), pWnd);

    const DWORD dwStyle = pWnd->GetStyle();
    const bool bVScroll = (dwStyle & WS_VSCROLL) != 0, bHScroll = (dwStyle & WS_HSCROLL) != 0;
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL), cyScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    if (bVScroll && bHScroll) {
        const CRect rcBox(rcClient.right, rcClient.bottom, rcClient.right + cxScroll,
                          rcClient.bottom + cyScroll);
        dc.FillSolidRect(&rcBox, pTheme->ColorByIndex(COLOR_WINDOW, pWnd));
    }
    CRect rcExclude = rcClient;
    if (bVScroll)
        rcExclude.right += cxScroll;
    if (bHScroll)
        rcExclude.bottom += cyScroll;

    CRect rcBorder = rcWindow;
    bool bAlignRight = false;
    const HWND hWndUpDown = DockedUpDown(pWnd, bAlignRight);
    if (hWndUpDown != NULL) {
        CRect rcUpDown;
        ::GetClientRect(hWndUpDown, &rcUpDown);
        if (bAlignRight) {
            rcBorder.right += rcUpDown.Width();
            rcExclude.right += rcUpDown.Width();
        } else {
            rcBorder.left -= rcUpDown.Width();
            rcExclude.left -= rcUpDown.Width();
        }
    }

    dc.ExcludeClipRect(&rcExclude);
    if (bVScroll || bHScroll)
        pWnd->DefWindowProc(WM_NCPAINT, 1, 0);
    stat_PaintFrame(bEnabled, bHover, pWnd, pBridge, rcBorder, &dc);
    ::SelectClipRgn(dc.GetSafeHdc(), NULL);

    if (hWndUpDown == NULL)
        return;
    // Edit and spin show one continuous frame: the spin's border is painted from the edit's side.
    CWnd* pUpDown = CWnd::FromHandle(hWndUpDown);
    CDC* pUpDownDC = pUpDown->GetWindowDC();
    if (pUpDownDC == NULL)
        return;
    CRect rcUpDownWindow, rcUpDownClient;
    pUpDown->GetWindowRect(&rcUpDownWindow);
    pUpDown->GetClientRect(&rcUpDownClient);
    pUpDown->ClientToScreen(&rcUpDownClient);
    rcUpDownClient.OffsetRect(-rcUpDownWindow.TopLeft());
    rcUpDownWindow.OffsetRect(-rcUpDownWindow.TopLeft());
    if ((pUpDown->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        rcUpDownClient.OffsetRect(-kRtlUpDownShift, 0);
    pUpDownDC->ExcludeClipRect(&rcUpDownClient);
    pUpDownDC->FillSolidRect(&rcUpDownWindow, clrBack);
    CRect rcJoint = rcUpDownWindow;
    if (bAlignRight)
        rcJoint.left -= rcClient.Width();
    else
        rcJoint.right += rcClient.Width();
    stat_PaintFrame(bEnabled, bHover, pWnd, pBridge, rcJoint, pUpDownDC);
    pUpDown->ReleaseDC(pUpDownDC);
}

LRESULT CVzEditBase::stat_PrintWindow(bool bEnabled, bool bHover, UINT nMessage, LPARAM nPrintFlags,
                                      CWnd* pWnd, CVzPmBridge* pBridge, CDC& dc)
{
    CRect rcWindow;
    pWnd->GetWindowRect(&rcWindow);
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    CVzMemoryDC dcBuffer(&dc, &rcWindow, CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_FILL_BITS);
    // Into the buffer, which holds the printed client part: painted on the target, the border would be
    // covered again when the buffer is flushed.
    if ((nPrintFlags & PRF_NONCLIENT) != 0)
        stat_PaintNcBorder(bEnabled, bHover, pWnd, pBridge, dcBuffer);
    if ((nPrintFlags & PRF_CHILDREN) != 0)
        CVzPaintManager::stat_PrintChildWindows(pWnd->m_hWnd, nMessage, dcBuffer.GetSafeHdc(),
                                                UINT(nPrintFlags), false);
    dcBuffer.FlushToTarget();
    return 1;
}
