// The options button of a floating fixed-size bar's caption: its menu lists the panels to show or hide
// and, for a tool bar, the add-or-remove-buttons list.
#include "toolkit/bars/docking/VzBarNcAreaButton.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
LPCTSTR const kDefaultOptionsPanelsText = _T("&Show/hide panels");

// Whether the button still belongs to a live bar: the menu may outlive the bar it was opened from.
bool IsLiveOptionsButton(const CVzBarNcAreaButton* pButton)
{
    for (INT_PTR i = 0; i < CVzControlBar::stat_GetBarCount(); ++i) {
        const CVzControlBar* pBar = CVzControlBar::stat_GetBarAt(i);
        if (!pBar || !pBar->m_hWnd)
            continue;
        for (INT_PTR k = 0; k < pBar->m_arrNcButtons.GetSize(); ++k)
            if (pBar->m_arrNcButtons[k] == pButton)
                return true;
    }
    return false;
}

// The menu is combined with the button: it draws the button pressed into the part that joins them.
void PaintOptionsButtonIntoMenu(LPARAM lButton, CDC& dc, CVzPopupBaseWnd* pPopup, const RECT& rcExclude, int)
{
    auto* pButton = reinterpret_cast<CVzBarNcAreaButtonMenu*>(lButton);
    if (!IsLiveOptionsButton(pButton) || !pPopup || !pPopup->GetSafeHwnd())
        return;
    CRect rcInMenu = rcExclude;
    pPopup->ScreenToClient(rcInMenu);
    // The excluded rectangle is the button's, grown by one pixel.
    const CRect rcButton = pButton->GetRect();
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(rcInMenu);
    dc.OffsetViewportOrg(rcInMenu.left + 1 - rcButton.left, rcInMenu.top + 1 - rcButton.top);
    pButton->DrawForOpenMenu(dc);
    dc.RestoreDC(nSaved);
}

// The "&Show/hide panels" sub-menu with the frame's bars; left out when it lists none.
void AppendOptionsPanelsSubMenu(CVzPopupMenuWnd& popup, CFrameWnd* pFrame, CVzControlBar* pBar,
                                CVzBarNcAreaButtonMenu* pButton)
{
    CString strText;
    if (!g_ResourceManager->LoadString(strText, CVzBarNcAreaButtonMenu::kPanelsStringId))
        strText = kDefaultOptionsPanelsText;
    const int nItem = popup.ItemGetCount();
    if (!popup.ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSubMenu), -1, strText))
        return;
    CVzPopupMenuWnd* pSubMenu = popup.ItemGetSubMenu(nItem);
    if (pSubMenu)
        CVzDockBar::stat_FillBarsContextMenu(pFrame, pSubMenu,
                                             CVzControlBar::POPUP_MENU_EVENT_DATA::kNcOptionsBarsMenu, pBar,
                                             WM_NCLBUTTONDOWN, pButton);
    if (!pSubMenu || pSubMenu->ItemGetCount() == 0)
        popup.ItemRemove(nItem);
}
} // namespace

bool CVzBarNcAreaButtonMenu::QueryOwnVisibility() const
{
    return CVzBarNcAreaButton::QueryOwnVisibility() && m_pBar->CanShowOptionsMenu() && m_pBar->IsFixedMode() &&
           m_pBar->IsFloating();
}

bool CVzBarNcAreaButtonMenu::IsBarInCustomizeMode() const
{
    const CVzCustomizeSite* pSite =
        m_pBar && m_pBar->m_hWnd ? CVzCustomizeSite::stat_FindForWindow(m_pBar->m_hWnd) : nullptr;
    return pSite && pSite->IsCustomizeMode();
}

void CVzBarNcAreaButtonMenu::DrawOwn(CDC& dc)
{
    if (IsBarInCustomizeMode())
        ClearHoverAndPress();
    CVzBarNcAreaButton::DrawOwn(dc);
}

bool CVzBarNcAreaButtonMenu::OnOwnClick(CPoint point)
{
    ClearHoverAndPress();
    if (!m_pBar || !m_pBar->m_hWnd)
        return false;
    if (IsBarInCustomizeMode() || CVzControlBar::stat_IsFrameInHelpMode(m_pBar))
        return true;
    CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    if (!IsPointInside(point) || !pFrame)
        return false;
    CVzPopupMenuWnd* pPopup =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_pBar->m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return false;
    if (!pPopup->CreateRootMenu(pFrame->m_hWnd)) {
        delete pPopup;
        return false;
    }
    // The button's rectangle lies in the window whose caption shows it: the floating frame's.
    CWnd* pReference = CVzMiniDockFrameWnd::stat_FindCaptionFrame(m_pBar);
    if (!pReference)
        pReference = m_pBar;
    CRect rcWindow;
    pReference->GetWindowRect(rcWindow);
    CRect rcButton = m_rc;
    rcButton.OffsetRect(rcWindow.TopLeft());
    rcButton.InflateRect(1, 1);
    CVzControlBar::POPUP_MENU_EVENT_DATA data(CVzControlBar::POPUP_MENU_EVENT_DATA::kNcOptionsMenu, pPopup, m_pBar,
                                              rcButton.CenterPoint(), WM_NCLBUTTONDOWN, this);
    if (!data.NotifyTarget(false)) {
        AppendOptionsPanelsSubMenu(*pPopup, pFrame, m_pBar, this);
        auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, m_pBar);
        if (pToolBar && pToolBar->IsCustomizable() && pToolBar->GetBarCustomizeSite())
            CVzDockBar::stat_FillAddRemoveButtonsMenu(pPopup, pToolBar);
    }
    data.NotifyTarget(true);
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return false;
    }
    if (CVzControlBar::QueryFocusChangingEnabled(m_pBar, m_pBar))
        m_pBar->SetFocus();
    return CVzControlBar::stat_ShowBarMenu(pPopup, kOptionsMenuTrackFlags, rcButton.CenterPoint(), &rcButton,
                                           &PaintOptionsButtonIntoMenu, LPARAM(this));
}

void CVzBarNcAreaButtonMenu::DrawForOpenMenu(CDC& dc)
{
    m_nState |= kStateMenuOpen;
    OnNcAreaDraw(dc);
    m_nState &= ~kStateMenuOpen;
}
