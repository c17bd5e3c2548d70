// The add-or-remove-buttons sub-menu that the tool bar's chevron and a floating bar's options button
// offer: one sub-menu per tool bar of the row listing its buttons to show or hide, each ended by "Reset
// Toolbar", then "Customize ...".
#include "toolkit/bars/docking/VzDockBar.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

using AddRemoveItem = CVzPopupMenuWnd::MENUITEMDATA;
// Fallback caption, used when the bar's window has no command profile, the profile lacks the
// add-or-remove command, or that command's menu text is empty.
LPCTSTR const kDefaultAddRemoveText = _T("&Add/remove buttons");

bool IsUserToolBar(CVzCustomizeSite& site, CVzToolControlBar* pBar)
{
    // The result of GetBarInfo is not examined, so a bar whose flag is left unset counts as not
    // user-made.
    bool bUserBar = false;
    site.GetBarInfo(pBar, nullptr, nullptr, nullptr, &bUserBar);
    return bUserBar;
}

// The tool bars whose buttons the sub-menu lists: the bar alone when it floats, else its row's.
void CollectListedBars(CVzCustomizeSite& site, CVzToolControlBar& bar,
                       CArray<CVzToolControlBar*, CVzToolControlBar*>& arrListed)
{
    CArray<CVzControlBar*, CVzControlBar*> arrRow;
    if (bar.IsFloating())
        arrRow.Add(&bar);
    else
        bar.CollectRowToolkitBars(arrRow, false);
    arrListed.RemoveAll();
    for (INT_PTR i = 0; i < arrRow.GetSize(); ++i) {
        // The row may hold bars of other classes; the cast yields null for them and they are
        // skipped. The bar the menu was opened for passes the same tests, so the list can end up
        // empty.
        auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, arrRow[i]);
        if (pToolBar && site.IsBarRegistered(pToolBar) && pToolBar->OnCustomizeCanShowHideButtons() &&
            !IsUserToolBar(site, pToolBar))
            arrListed.Add(pToolBar);
    }
}

// A sub-menu item named by the bar's window text at nPos, holding the bar's buttons and its reset.
void InsertBarButtonsSubMenu(CVzPopupMenuWnd& popup, int nPos, CVzToolControlBar& bar)
{
    CString strName;
    bar.GetWindowText(strName);
    if (!popup.ItemInsert(UINT(AddRemoveItem::kCmdSubMenu), nPos, strName))
        return;
    // The item was inserted at nPos, so the same index finds its sub-menu; nPos must therefore be
    // a real index, not the appending -1.
    CVzPopupMenuWnd* pButtons = popup.ItemGetSubMenu(nPos);
    if (!pButtons)
        return;
    bar.OnCustomizeInitShowHideButtonMenu(pButtons);
    pButtons->ItemInsert(UINT(AddRemoveItem::kCmdSeparator), -1);
    bar.InsertResetToolbarItem(*pButtons, -1);
}

} // namespace

bool CVzDockBar::stat_FillAddRemoveButtonsMenu(CVzPopupMenuWnd* pPopup, CControlBar* pBar)
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, pBar);
    if (!pToolBar)
        return false;
    // With no pop-up or no window the site stays null, which ends below in true with nothing
    // added.
    CVzCustomizeSite* pSite = pPopup && pToolBar->m_hWnd ? CVzCustomizeSite::stat_FindForWindow(pToolBar->m_hWnd)
                                                          : nullptr;
    if (!pSite || !pSite->IsBarRegistered(pToolBar))
        return true;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(pToolBar->m_hWnd);
    if (lpszProfile)
        g_CmdManager->ProfileImportMenuByName(lpszProfile, CVzCustomizeSite::kMenuBarsCommands);
    pSite->SetActiveBar(pToolBar);
    const bool bUserBar = IsUserToolBar(*pSite, pToolBar);

    const CVzCmdItem* pTextItem =
        lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, CVzCustomizeSite::kCmdAddRemoveButtons) : nullptr;
    const CString strText = pTextItem && !pTextItem->m_sMenuText.IsEmpty() ? pTextItem->m_sMenuText
                                                                            : CString(kDefaultAddRemoveText);
    // The count before appending is the new item's index: with 3 items present, the sub-menu lands
    // at index 3.
    const int nItem = pPopup->ItemGetCount();
    if (!pPopup->ItemInsert(UINT(AddRemoveItem::kCmdSubMenu), -1, strText))
        return true;
    CVzPopupMenuWnd* pSubMenu = pPopup->ItemGetSubMenu(nItem);
    if (!pSubMenu)
        return true;
    // Customize goes in first and the bar entries are later inserted ahead of it. The flag is set
    // only after a successful insertion, since otherwise the last index would not be this item.
    if (pSubMenu->ItemInsert(CVzCustomizeSite::kCmdCustomize, -1))
        pSubMenu->ItemGetInfo(pSubMenu->ItemGetCount() - 1).m_nFlagsB |= AddRemoveItem::kB_ForceEnabled;
    // A user-made bar gets no button lists and no reset, just Customize.
    if (bUserBar)
        return true;

    CArray<CVzToolControlBar*, CVzToolControlBar*> arrListed;
    CollectListedBars(*pSite, *pToolBar, arrListed);
    // Inserting at index i keeps row order and pushes Customize down: two bars take 0 and 1, the
    // separator 2, Customize 3.
    for (INT_PTR i = 0; i < arrListed.GetSize(); ++i)
        InsertBarButtonsSubMenu(*pSubMenu, int(i), *arrListed[i]);
    if (arrListed.GetSize() > 0)
        pSubMenu->ItemInsert(UINT(AddRemoveItem::kCmdSeparator), int(arrListed.GetSize()));
    // Listed bars carry a reset in their own sub-menus; this one serves an empty list or a bar
    // without a dock bar.
    if (arrListed.GetSize() == 0 || !pToolBar->m_pDockBar)
        pToolBar->InsertResetToolbarItem(*pSubMenu, -1);
    return true;
}
