// The tool bar's add-or-remove-buttons list: a check item per button the user may show or hide, the
// toggle that hides or shows the button at once and lays the frame out once the menus have closed, and
// the "Reset Toolbar" item that hands the bar to its customize site before the menu closes. The dock
// bars' add-or-remove sub-menu (CVzDockBar::stat_FillAddRemoveButtonsMenu) puts these items together.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include "framework/include/afxpriv.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

using ShowHideItem = CVzPopupMenuWnd::MENUITEMDATA;

// The live tool bar that holds the button, null when the button (or its bar) is gone: an item may
// outlive the button it names when the bar is reset while the menu is open.
CVzToolControlBar* FindLiveBarOfButton(const CVzBarButton* pButton)
{
    for (INT_PTR i = 0; pButton && i < CVzControlBar::stat_GetBarCount(); ++i) {
        CVzControlBar* pBar = CVzControlBar::stat_GetBarAt(i);
        auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, pBar);
        if (pToolBar && pToolBar->m_hWnd && CWnd::FromHandlePermanent(pToolBar->m_hWnd) == pToolBar &&
            pToolBar->FindButtonIndex(pButton) >= 0)
            return pToolBar;
    }
    return nullptr;
}

bool IsLiveToolBar(const CVzToolControlBar* pBar)
{
    for (INT_PTR i = 0; pBar && i < CVzControlBar::stat_GetBarCount(); ++i)
        if (CVzControlBar::stat_GetBarAt(i) == pBar)
            return pBar->m_hWnd && CWnd::FromHandlePermanent(pBar->m_hWnd) == pBar;
    return false;
}

void ToggleListedButton(CVzPopupMenuWnd*, ShowHideItem* pItem)
{
    auto* pButton = static_cast<CVzBarButton*>(pItem->m_pHandlerCookie);
    CVzToolControlBar* pBar = FindLiveBarOfButton(pButton);
    if (!pBar)
        return;
    const bool bShow = (pItem->m_nFlagsB & ShowHideItem::kB_Checked) == 0;
    pItem->SetChecked(bShow);
    const int nIndex = pBar->FindButtonIndex(pButton);
    const DWORD dwStyle = pBar->GetButtonStyle(nIndex);
    pBar->SetButtonStyle(nIndex, bShow ? dwStyle & ~CVzBarButton::kStyleHidden
                                       : dwStyle | CVzBarButton::kStyleHidden);
    pButton->SetVisible(bShow);
    pBar->RecalcButtonLayout();
    pBar->RedrawToolBar();
    // The frame cannot lay its bars out under an open menu; the timer waits for it to close.
    if (!pBar->IsInFixedMode())
        pBar->SetTimer(CVzToolControlBar::kRelayoutTimerId, 1, nullptr);
}

// Runs before the item's command: the site resets its active bar on 30213, so the bar the item names
// becomes the active one. The menu closes and delivers the command.
bool PrepareResetToolbar(CVzPopupMenuWnd*, ShowHideItem* pItem)
{
    if (pItem->m_nCmdId != int(CVzCustomizeSite::kCmdResetToolbar) || pItem->HasToggleCallback())
        return false;
    auto* pBar = static_cast<CVzToolControlBar*>(pItem->m_pHandlerCookie);
    if (!IsLiveToolBar(pBar))
        return false;
    if (CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(pBar->m_hWnd))
        pSite->SetActiveBar(pBar);
    return false;
}

} // namespace

void CVzToolControlBar::OnCustomizeInitShowHideButtonMenu(CVzPopupMenuWnd* pPopup)
{
    if (!pPopup || !IsCustomizable())
        return;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (!IsInShowHideList(pButton))
            continue;
        const int nItem = pPopup->ItemGetCount();
        if (!pPopup->ItemInsert(pButton->GetCmdID(), -1))
            continue;
        ShowHideItem& item = pPopup->ItemGetInfo(nItem);
        item.m_pHandlerCookie = pButton;
        if (const CVzCmdItem* pCmdItem = item.GetCmdItem()) {
            item.m_pfnToggle = &ToggleListedButton;
            // A command known only from a tool bar has no menu text: the list names it by its tip.
            if (item.GetText().IsEmpty()) {
                CString strText;
                pCmdItem->GetPreferredText(strText);
                item.SetText(strText);
            }
        }
        item.SetChecked(!(pButton->GetStyle() & CVzBarButton::kStyleHidden));
    }
}

bool CVzToolControlBar::InsertResetToolbarItem(CVzPopupMenuWnd& popup, int nPos)
{
    const int nItem = nPos < 0 || nPos > popup.ItemGetCount() ? popup.ItemGetCount() : nPos;
    if (!popup.ItemInsert(CVzCustomizeSite::kCmdResetToolbar, nItem))
        return false;
    ShowHideItem& item = popup.ItemGetInfo(nItem);
    item.m_nFlagsB |= ShowHideItem::kB_ForceEnabled;
    item.m_pHandlerCookie = this;
    item.m_pfnPreExecute = &PrepareResetToolbar;
    return true;
}

void CVzToolControlBar::OnRelayoutTimer()
{
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen() || g_bMenuTracking || CVzControlBar::stat_GetDraggingBar())
        return;
    KillTimer(kRelayoutTimerId);
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    pFrame->RecalcLayout();
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame->SendMessage(WM_NCPAINT);
}
