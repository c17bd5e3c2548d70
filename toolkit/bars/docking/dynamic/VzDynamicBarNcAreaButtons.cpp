// The dynamic bars' caption buttons: the close and auto-hide clicks followed by the state the dynamic
// bars record, and the menu button with the state menu.
#include "toolkit/bars/docking/dynamic/VzDynamicBarNcAreaButtons.h"

#include "toolkit/bars/controlbar/VzModalLoop.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"
#include "toolkit/bars/docking/dynamic/VzDynamicTabbedControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CVzDynamicBarNcAreaButtonClose, CVzBarNcAreaButtonClose)
IMPLEMENT_DYNCREATE(CVzDynamicBarNcAreaButtonAutoHide, CVzBarNcAreaButtonAutoHide)
IMPLEMENT_DYNCREATE(CVzDynamicBarNcAreaButtonMenu, CVzBarNcAreaButtonMenu)

namespace {
// Track flags of the state menu: aligned to the button's centre, a bar menu.
constexpr DWORD kStateMenuTrackFlags = 0x804;

// Runs fn on the dynamic bar, or on every dynamic bar among a tabbed container's tabs.
template <typename Fn>
void ForEachDynamicBar(CVzControlBar* pBar, Fn fn)
{
    if (auto* pDynamic = DYNAMIC_DOWNCAST(CVzDynamicControlBar, pBar)) {
        fn(*pDynamic);
        return;
    }
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pBar);
    CVzDynTabWnd* pTabWnd = pTabbed ? pTabbed->GetTabWindow() : nullptr;
    for (int i = 0; pTabWnd && pTabWnd->m_hWnd && i < pTabWnd->GetItemCount(); ++i)
        if (auto* pTab = DYNAMIC_DOWNCAST(CVzDynamicControlBar, pTabWnd->GetBarAt(i)))
            fn(*pTab);
}
} // namespace

bool CVzDynamicBarNcAreaButtonClose::OnOwnClick(CPoint point)
{
    CVzControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar ? pBar->m_hWnd : nullptr;
    if (!CVzBarNcAreaButtonClose::OnOwnClick(point))
        return false;
    // The bars hidden by the click stay hidden in their state, unless the buttons act for the tab group.
    if (::IsWindow(hWndBar) && !pBar->IsTabbedNcButtonsMode())
        ForEachDynamicBar(pBar, [](CVzDynamicControlBar& bar) {
            const int nState = bar.GetBarState();
            if ((nState == CVzDynamicControlBar::kStateFloating || nState == CVzDynamicControlBar::kStateDocked) &&
                !bar.IsVisible())
                bar.SetBarState(nState, false);
        });
    return true;
}

bool CVzDynamicBarNcAreaButtonAutoHide::OnOwnClick(CPoint point)
{
    CVzControlBar* pBar = m_pBar;
    if (!CVzBarNcAreaButtonAutoHide::OnOwnClick(point))
        return false;
    CVzControlBar* pTarget = pBar->GetParentTabbedBar() ? pBar->GetParentTabbedBar() : pBar;
    const int nState = pTarget->IsAutoHidden() ? CVzDynamicControlBar::kStateAutoHidden
                                               : CVzDynamicControlBar::kStateDocked;
    ForEachDynamicBar(pTarget, [nState](CVzDynamicControlBar& bar) {
        if (bar.m_nBarState != CVzDynamicControlBar::kStateDocument)
            bar.m_nBarState = nState;
    });
    return true;
}

// ---- The menu button ----

CVzDynamicControlBar* CVzDynamicBarNcAreaButtonMenu::GetMenuBar() const
{
    if (auto* pDynamic = DYNAMIC_DOWNCAST(CVzDynamicControlBar, m_pBar))
        return pDynamic;
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynamicTabbedControlBar, m_pBar);
    return pTabbed ? DYNAMIC_DOWNCAST(CVzDynamicControlBar, pTabbed->GetSelectedBar()) : nullptr;
}

bool CVzDynamicBarNcAreaButtonMenu::QueryOwnVisibility() const
{
    return CVzBarNcAreaButton::QueryOwnVisibility() && GetMenuBar() && m_pBar->CanShowOptionsMenu() &&
           !m_pBar->IsFixedMode();
}

bool CVzDynamicBarNcAreaButtonMenu::OnOwnClick(CPoint point)
{
    ClearHoverAndPress();
    if (!m_pBar)
        return false;
    if (IsBarInCustomizeMode() || CVzControlBar::stat_IsFrameInHelpMode(m_pBar))
        return true;
    if (!IsPointInside(point))
        return false;
    CVzDynamicControlBar* pMenuBar = GetMenuBar();
    CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    if (!pMenuBar || !pFrame)
        return false;
    CVzPopupMenuWnd* pPopup =
        CVzPopupMenuWnd::stat_InstantiateForWindow(pMenuBar->m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return false;
    if (!pPopup->CreateRootMenu(pMenuBar->m_hWnd)) {
        delete pPopup;
        return false;
    }
    // The button's rectangle on the screen: in the slider's window while the bar is shown there, in the
    // floating frame's caption while the bar floats alone. The slider, or else the bar, takes the focus.
    CWnd* pReference = m_pBar;
    CWnd* pCaptionWnd = m_pBar;
    if (CVzDynAutoHideSlider* pSlider = CVzDynAutoHideSlider::stat_FindSliderShowing(m_pBar))
        pReference = pCaptionWnd = pSlider;
    else if (CVzMiniDockFrameWnd* pFloatingFrame = CVzMiniDockFrameWnd::stat_FindCaptionFrame(m_pBar))
        pCaptionWnd = pFloatingFrame;
    CRect rcWindow;
    pCaptionWnd->GetWindowRect(rcWindow);
    CRect rcButton = m_rc;
    rcButton.OffsetRect(rcWindow.TopLeft());
    rcButton.InflateRect(1, 1);
    CVzControlBar::POPUP_MENU_EVENT_DATA data(CVzControlBar::POPUP_MENU_EVENT_DATA::kDynamicBarMenu, pPopup, m_pBar,
                                              rcButton.CenterPoint(), WM_NCLBUTTONDOWN, this);
    const bool bFilled = data.NotifyTarget(false);
    if (!bFilled)
        pMenuBar->FillStateMenu(pPopup, pMenuBar->m_hWnd);
    data.NotifyTarget(true);
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return false;
    }
    m_nState |= kStateHover | kStatePressed;
    if (CVzControlBar::QueryFocusChangingEnabled(m_pBar, pReference))
        pReference->SetFocus();
    m_pBar->m_nNcButtonStates |= CVzControlBar::kNcActive;
    pCaptionWnd->SendMessage(WM_NCPAINT);
    // What the focus change queued (activation, paints) is handled before the menu takes the input; a
    // bar gone meanwhile took this button with it.
    const HWND hWndMenuBar = pMenuBar->m_hWnd;
    VzModalLoop::PumpPendingMessages();
    if (!::IsWindow(hWndMenuBar)) {
        delete pPopup;
        return false;
    }
    return CVzControlBar::stat_ShowBarMenu(pPopup, kStateMenuTrackFlags, rcButton.CenterPoint(), &rcButton);
}
