// CVzMenuControlBar's system menus: the frame's and the active MDI child's system menus shown as
// toolkit pop-up menus, from Alt+Space, the caption, the arrows at either end of the bar or the MDI
// document button.
#include "toolkit/bars/commandbars/VzMenuControlBar.h"

#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
// Every system menu is drawn by the toolkit and passes presses on the system-menu box through.
constexpr DWORD kSystemMenuTrackFlags = CVzPopupMenuWnd::TPMX_PASS_MOUSE | CVzPopupMenuWnd::TPMX_OWNERDRAW;

bool IsShownMaximized(HWND hWnd)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    return ::GetWindowPlacement(hWnd, &placement) && placement.showCmd == SW_SHOWMAXIMIZED;
}
} // namespace

bool CVzMenuControlBar::TrackFrameSystemMenu(const POINT* pptScreen, bool bSelectFirst)
{
    if (!(m_nOptionsA & kOptFrameSysMenu))
        return false;
    CWnd* pFrame = IsInFixedMode() ? CWnd::FromHandle(m_hWndHooked) : GetDockingFrame();
    CWnd* pTopLevel = pFrame ? stat_GetNonChildAncestor(pFrame) : nullptr;
    if (!pTopLevel)
        return false;
    g_bMenuTracking = true;
    SetPressedButton(-1);
    const bool bTracked = TrackSystemMenu(pTopLevel, pptScreen, bSelectFirst, nullptr, -1, false);
    SetSystemMenuTracked(bTracked);
    return bTracked;
}

bool CVzMenuControlBar::TrackChildSystemMenu(const POINT* pptScreen, bool bSelectFirst)
{
    if (!(m_nOptionsB & kOptChildSysMenu) || !IsMdiFrame())
        return false;
    if (GetDocButton()) {
        // The document button opens the child's system menu under itself.
        if (!CVzPopupMenuWnd::stat_IsTopMenuOpen())
            CancelFocusMode();
        return CVzToolControlBar::TrackButtonMenu(0, false, false, false);
    }
    HWND hWndChild = GetActiveMdiChild(nullptr);
    CWnd* pChild = hWndChild ? CWnd::FromHandlePermanent(hWndChild) : nullptr;
    if (!pChild)
        return false;
    g_bMenuTracking = true;
    SetPressedButton(-1);
    const bool bTracked = TrackSystemMenu(pChild, pptScreen, bSelectFirst, nullptr, -1, false);
    SetSystemMenuTracked(bTracked);
    return bTracked;
}

bool CVzMenuControlBar::TrackSystemMenu(CWnd* pWnd, const POINT* pptScreen, bool bSelectFirst,
                                        const RECT* prcExclude, int nAlignment, bool bCombine)
{
    LeaveKeyboardMode(true);
    const bool bWasTracking = g_bMenuTracking;
    const int nPressed = m_nPressedIndex;
    stat_ReleasePressedButtons();
    HMENU hSysMenu = pWnd && pWnd->m_hWnd ? ::GetSystemMenu(pWnd->m_hWnd, FALSE) : nullptr;
    if (!hSysMenu)
        return false;
    CVzPopupMenuWnd* pPopup =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), LPARAM(this), 0);
    if (!pPopup)
        return false;
    // The window stays the menu's command target: its system commands go to it, and the arrows at the
    // menu's ends reach this bar through the window's hook.
    if (!pPopup->CreateRootMenu(pWnd->m_hWnd) || !pPopup->UpdateFromMenuHandle(hSysMenu, true, true)) {
        delete pPopup;
        return false;
    }
    const bool bRightToLeft = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CPoint point;
    if (pptScreen) {
        point = *pptScreen;
    } else {
        CRect rcWindow;
        pWnd->GetWindowRect(rcWindow);
        // A maximized window's sizing frame lies off the screen: the menu starts at its edge.
        const int cxFrame = IsShownMaximized(pWnd->m_hWnd) ? 0 : ::GetSystemMetrics(SM_CXFRAME);
        point.x = bRightToLeft ? rcWindow.right - cxFrame : rcWindow.left + cxFrame;
        CPoint ptClient(0, 0);
        pWnd->ClientToScreen(&ptClient);
        point.y = ptClient.y;
    }
    // -1 asks for the default alignment; a value without alignment bits keeps its other track flags
    // (a caller may add behaviours) and takes the default alignment too.
    DWORD dwFlags = nAlignment == -1 ? 0 : DWORD(nAlignment);
    if ((dwFlags & CVzPopupMenuWnd::TPMX_ALIGN_MASK) == 0)
        dwFlags |= bRightToLeft ? CVzPopupMenuWnd::kAlignLeft : CVzPopupMenuWnd::kAlignBelow;
    if (bSelectFirst)
        dwFlags |= CVzPopupMenuWnd::TPMX_SELECT_FIRST;
    if (bWasTracking)
        dwFlags |= CVzPopupMenuWnd::TPMX_SHOW_ALL;
    if (bCombine)
        dwFlags |= CVzPopupMenuWnd::TPMX_COMBINE_ASK;
    dwFlags |= kSystemMenuTrackFlags;
    pWnd->SetFocus();
    g_bMenuTracking = bSelectFirst ? bWasTracking : false;
    if (nPressed >= 0)
        SetPressedButton(nPressed);
    CWnd* pNotify = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetParent();
    if (pNotify)
        pNotify->SendMessage(g_nMsgPrepareSystemMenu, WPARAM(pPopup), LPARAM(pWnd));
    // A right-to-left menu keeps clear of the point by its shadow's width.
    if (bRightToLeft && !bCombine)
        point.x += pPopup->GetShadowSize();
    const CRect rcExclude = prcExclude ? CRect(*prcExclude) : CRect(point, point);
    // Combined, the pop-up paints the pressed button that opened it into itself.
    CVzBarButton* pOpener = bCombine ? GetButton(nPressed) : nullptr;
    if (!pPopup->TrackPopupMenuEx(dwFlags, point.x, point.y, &rcExclude, LPARAM(pOpener),
                                  pOpener ? &stat_PaintButtonIntoMenu : nullptr, nullptr,
                                  pOpener != nullptr)) {
        // A menu the site already took was deleted when the site closed.
        if (VzPopupMenuLiveList::Contains(pPopup))
            delete pPopup;
        stat_ReleasePressedButtons();
        return false;
    }
    g_bMenuTracking = true;
    return true;
}
