// CVzReportGridWnd sections: the command profile of the header context menu, building and showing the
// menu with its "&Columns" sub-menu, and its eleven commands on the context column.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/grid/report/res/ReportGridResources.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"

#include <algorithm>

namespace {

constexpr COLORREF kIconKey = RGB(255, 0, 255);
constexpr int kIconSize = 16;
// The commands with an icon, in the order of the bitmap's tiles.
constexpr UINT kIconCommands[] = {ID_VZ_REPORT_SORT_ASCENDING, ID_VZ_REPORT_SORT_DESCENDING, ID_VZ_REPORT_GROUP_BY,
                                  ID_VZ_REPORT_GROUP_BOX, ID_VZ_REPORT_FIELD_CHOOSER};
// The low two bits of a column's style hold its text alignment, as one of the values AlignmentOf
// returns.
constexpr DWORD kAlignTextMask = 0x3;

// Turns an alignment command into the two-bit style value. The values do not follow a left,
// centre, right sequence: centre is 3 and right is 2. An id without a case, such as
// ID_VZ_REPORT_ALIGN_BY_TYPE, gives 0, which stands for no explicit alignment.
DWORD AlignmentOf(UINT nId)
{
    switch (nId) {
    case ID_VZ_REPORT_ALIGN_LEFT:
        return 1;
    case ID_VZ_REPORT_ALIGN_CENTER:
        return 3;
    case ID_VZ_REPORT_ALIGN_RIGHT:
        return 2;
    default:
        return 0;
    }
}

} // namespace

// ---- The command profile ----

bool CVzReportGridWnd::RegisterCommandProfile()
{
    const CString strProfile = GetCommandProfileName();
    // The profile is opened for the window's handle, so the window must exist before registration.
    if (!m_hWnd || !g_CmdManager->OpenCommandProfile(strProfile, m_hWnd))
        return false;
    if (!g_CmdManager->ProfileImportMenuByName(strProfile, kIdrReportColumnMenu))
        return false;
    CVzBitmap icons;
    // Icons are optional: when the bitmap does not load, registration goes on and still returns
    // true.
    if (g_ResourceManager->LoadBitmapById(icons, kIdbReportCommands)) {
        for (int i = 0; i < int(std::size(kIconCommands)); ++i) {
            // The tiles lie side by side in one row, so the index in kIconCommands picks the tile.
            // ID_VZ_REPORT_GROUP_BY at index 2 takes x from 32 to 48. Reordering the array without
            // the bitmap would give commands the wrong icons.
            const CRect rcTile(i * kIconSize, 0, (i + 1) * kIconSize, kIconSize);
            g_CmdManager->CmdSetIconFromBitmap(strProfile, kIconCommands[i], icons, kIconKey, rcTile);
        }
    }
    // None of the menu's commands is hidden as rarely used.
    if (CVzCmdProfile* pProfile = g_CmdManager->ProfileGetPtr(strProfile)) {
        // GetNextCmd advances pos itself, hence the loop has no step of its own.
        for (POSITION pos = pProfile->GetFirstCmdPosition(); pos;) {
            if (CVzCmdItem* pItem = pProfile->GetNextCmd(pos))
                pItem->SetBasic(true);
        }
    }
    return true;
}

// Finds the profile by name again, so GetCommandProfileName has to return the same name here as it
// did at registration.
void CVzReportGridWnd::UnregisterCommandProfile()
{
    g_CmdManager->ProfileDestroy(GetCommandProfileName(), true);
}

// ---- Building and showing the menu ----

bool CVzReportGridWnd::ShowColumnContextMenu(CWnd* pWndAsking, CVzReportGridColumn* pColumn, CPoint ptScreen,
                                             const CRect* prcExclude, DWORD dwTrackFlags)
{
    if (!(m_dwReportOptions & kOptionHeaderMenu) || !m_hWnd)
        return false;
    // The pop-up is instantiated for the window that asked, if there is one, but the root menu and
    // its items are created with the grid's own handle.
    CVzPopupMenuWnd* pPopup = CVzPopupMenuWnd::stat_InstantiateForWindow(
        pWndAsking ? pWndAsking->GetSafeHwnd() : m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return false;
    try {
        // Until tracking starts the pop-up belongs to this method, so a failure here deletes it
        // directly.
        if (!pPopup->CreateRootMenu(m_hWnd) || !BuildColumnContextMenu(pPopup)) {
            delete pPopup;
            return false;
        }
        // Set before tracking because the command and update handlers take their column from this
        // member. It is not cleared afterwards and may outlive the column's registration, which is
        // why handlers that work on the column check ColumnIsRegistered before they dereference
        // it.
        m_pContextColumn = pColumn;
        if (!pPopup->TrackPopupMenuEx(dwTrackFlags, ptScreen.x, ptScreen.y, prcExclude)) {
            // A menu the site already took was deleted when the site closed.
            if (VzPopupMenuLiveList::Contains(pPopup))
                delete pPopup;
            return false;
        }
    } catch (CException* e) {
        e->Delete();
        // The exception may come from building the menu or from tracking it. The live list tells
        // whether the pop-up still exists, so it is not deleted twice.
        if (VzPopupMenuLiveList::Contains(pPopup))
            delete pPopup;
        return false;
    }
    return true;
}

// Loads the menu resource and adapts it to the options: the columns item is swapped for a filled
// sub-menu or dropped, and the arrange item is taken out. A false result makes the caller delete
// the pop-up.
bool CVzReportGridWnd::BuildColumnContextMenu(CVzPopupMenuWnd* pPopup)
{
    if (!pPopup || !pPopup->LoadMenuResource(m_hWnd, kIdrReportColumnMenu))
        return false;
    const int nColumnsItem = pPopup->ItemFindByCmdID(ID_VZ_REPORT_COLUMNS);
    if (nColumnsItem >= 0) {
        // The text is copied before its item is removed, so that the sub-menu inserted at the same
        // position carries the caption from the resource.
        const CString strText = pPopup->ItemGetText(nColumnsItem);
        pPopup->ItemRemove(nColumnsItem);
        if ((m_dwReportOptions & kOptionColumnsMenu) && !FillColumnsSubMenu(pPopup, nColumnsItem, strText))
            return false;
    }
    // Looked up only now, since the changes above can shift the positions of later items.
    const int nArrangeItem = pPopup->ItemFindByCmdID(ID_VZ_REPORT_ARRANGE_BY);
    if (nArrangeItem >= 0)
        pPopup->ItemRemove(nArrangeItem);
    // The removals can leave a separator as the first item, where it would divide nothing.
    if (pPopup->ItemGetCount() > 0 && pPopup->ItemGetInfo(0).IsSeparator())
        pPopup->ItemRemove(0);
    return true;
}

bool CVzReportGridWnd::FillColumnsSubMenu(CVzPopupMenuWnd* pPopup, int nPosition, LPCTSTR pszText)
{
    if (!pPopup->ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSubMenu), nPosition, pszText))
        return false;
    CVzPopupMenuWnd* pSubMenu = pPopup->ItemGetSubMenu(nPosition);
    if (!pSubMenu)
        return false;
    const CVzReportGridSortOrder& order = GetSortOrder();
    // Ids are handed out in registration order, while positions follow the names. With Size, Date
    // and Name registered in that order and a first id of n, the menu reads Date (n+1), Name
    // (n+2), Size (n). A skipped column uses up no id.
    UINT nCommand = m_nFirstColumnMenuCommandId;
    for (CVzReportGridColumn* pColumn : m_registered) {
        // Grouping columns fill the front of the sort order, so a position below the group count
        // means the column is grouped. Such columns are left out of the list; columns that are
        // only sorted stay in it.
        const int nInOrder = order.Find(pColumn);
        if (!pColumn->IsListedInColumnMenu() || (nInOrder >= 0 && nInOrder < order.GetGroupCount()))
            continue;
        pColumn->SetColumnMenuCommandId(nCommand);
        // Alphabetical: before the first item whose text is greater.
        const CString strName = pColumn->GetColumnName();
        int nInsert = 0;
        // wcscmp compares character codes, so upper case sorts before lower case: Zip comes before
        // age. With equal names the comparison passes the earlier item, which keeps registration
        // order.
        while (nInsert < pSubMenu->ItemGetCount() && wcscmp(pSubMenu->ItemGetText(nInsert), strName) <= 0)
            ++nInsert;
        if (!pSubMenu->ItemInsertSpecial(int(nCommand), nInsert, strName, nullptr, nullptr,
                                         pColumn->IsActive() ? CVzPopupMenuWnd::kCheckChecked
                                                             : CVzPopupMenuWnd::kCheckNone,
                                         m_hWnd))
            return false;
        CVzPopupMenuWnd::MENUITEMDATA& item = pSubMenu->ItemGetInfo(nInsert);
        // The cookie and the callback belong together: OnColumnMenuToggle casts the cookie back to
        // a column without a type check.
        item.m_pHandlerCookie = pColumn;
        item.m_pfnToggle = &CVzReportGridWnd::OnColumnMenuToggle;
        ++nCommand;
    }
    return true;
}

// Called for an item of the columns sub-menu. It reaches the grid through the column in the cookie
// and goes on only if that grid still has the column registered.
void CVzReportGridWnd::OnColumnMenuToggle(CVzPopupMenuWnd*, CVzPopupMenuWnd::MENUITEMDATA* pItem)
{
    auto* pColumn = static_cast<CVzReportGridColumn*>(pItem->m_pHandlerCookie);
    CVzReportGridWnd* pGrid = pColumn ? pColumn->GetReportGrid() : nullptr;
    if (!pGrid || !pGrid->ColumnIsRegistered(pColumn))
        return;
    const bool bShown = pColumn->IsActive();
    // The last shown column stays unless the options let it go.
    if (bShown && !(pGrid->m_dwReportOptions & kOptionLastColumnHideable) && pGrid->GetColumnCount() == 1)
        return;
    if (!pGrid->ColumnActivateByObject(pColumn, !bShown, -1, false))
        return;
    // The tick changes only after the activation has succeeded, so a refused change leaves the
    // item matching the column.
    pItem->SetChecked(!bShown);
    pGrid->RedrawAfterReportChange(true);
}

// ---- Commands ----

BEGIN_MESSAGE_MAP(CVzReportGridWnd, CVzTreeGridWnd)
ON_WM_DESTROY()
ON_COMMAND_RANGE(ID_VZ_REPORT_SORT_ASCENDING, ID_VZ_REPORT_SORT_DESCENDING, OnSortCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_VZ_REPORT_SORT_ASCENDING, ID_VZ_REPORT_SORT_DESCENDING, OnUpdateSortCommand)
ON_COMMAND(ID_VZ_REPORT_GROUP_BY, OnGroupBy)
ON_UPDATE_COMMAND_UI(ID_VZ_REPORT_GROUP_BY, OnUpdateGroupBy)
ON_COMMAND(ID_VZ_REPORT_GROUP_BOX, OnGroupBox)
ON_UPDATE_COMMAND_UI(ID_VZ_REPORT_GROUP_BOX, OnUpdateGroupBox)
ON_COMMAND(ID_VZ_REPORT_FIELD_CHOOSER, OnFieldChooser)
ON_UPDATE_COMMAND_UI(ID_VZ_REPORT_FIELD_CHOOSER, OnUpdateFieldChooser)
ON_COMMAND(ID_VZ_REPORT_BEST_FIT, OnBestFit)
ON_UPDATE_COMMAND_UI(ID_VZ_REPORT_BEST_FIT, OnUpdateBestFit)
ON_COMMAND(ID_VZ_REPORT_REMOVE_COLUMN, OnRemoveColumn)
ON_UPDATE_COMMAND_UI(ID_VZ_REPORT_REMOVE_COLUMN, OnUpdateRemoveColumn)
ON_COMMAND_RANGE(ID_VZ_REPORT_ALIGN_LEFT, ID_VZ_REPORT_ALIGN_BY_TYPE, OnAlignCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_VZ_REPORT_ALIGN_LEFT, ID_VZ_REPORT_ALIGN_BY_TYPE, OnUpdateAlignCommand)
END_MESSAGE_MAP()

void CVzReportGridWnd::OnSortCommand(UINT nId)
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    if (!ColumnIsRegistered(pColumn) || !pColumn->IsSortingEnabled())
        return;
    const bool bAscending = nId == ID_VZ_REPORT_SORT_ASCENDING;
    CVzReportGridSortOrder& current = GetReportDataProvider()->EditSortOrder();
    const int nPosition = current.Find(pColumn);
    if (nPosition < 0) {
        // A column new to the order is added to a copy, and SetSortOrder receives the complete
        // result. A column already in the order is edited in place further down and needs the
        // explicit Regroup.
        CVzReportGridSortOrder order = current;
        order.InsertAt(pColumn, -1, bAscending);
        SetSortOrder(order, false, true);
        return;
    }
    bool bWasAscending = true;
    current.GetAt(nPosition, &bWasAscending);
    if (bWasAscending == bAscending)
        return;
    // The position stays the same, so a grouping column remains a group at its level and only its
    // direction changes.
    current.SetAt(pColumn, nPosition, bAscending);
    Regroup(true);
}

void CVzReportGridWnd::OnUpdateSortCommand(CCmdUI* pCmdUI)
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    const bool bEnabled = ColumnIsRegistered(pColumn) && pColumn->IsSortingEnabled();
    bool bAscending = true;
    const int nPosition = bEnabled ? GetSortOrder().Find(pColumn) : -1;
    if (nPosition >= 0)
        GetSortOrder().GetAt(nPosition, &bAscending);
    pCmdUI->Enable(bEnabled);
    // For a descending column the ascending item compares false with true and stays clear, while
    // the descending item compares false with false and is ticked. A column outside the order
    // ticks neither.
    pCmdUI->SetCheck(nPosition >= 0 && bAscending == (pCmdUI->m_nID == ID_VZ_REPORT_SORT_ASCENDING));
}

// Toggles grouping by the context column. The order and its group count must change together,
// because the first GetGroupCount entries are the groups, outermost first.
void CVzReportGridWnd::OnGroupBy()
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    if (!ColumnIsRegistered(pColumn) || !pColumn->IsGroupingEnabled())
        return;
    CVzReportGridSortOrder& order = GetReportDataProvider()->EditSortOrder();
    const int nGroups = order.GetGroupCount();
    const int nPosition = order.Find(pColumn);
    if (nPosition >= 0 && nPosition < nGroups) {
        // Ungroup: the column leaves the order and is shown again at the end.
        order.SetGroupCount(nGroups - 1);
        // The count was lowered first, so it never exceeds the entries left. With order A, B, C
        // and two groups, ungrouping A leaves B, C with B still grouped.
        order.RemoveAt(nPosition);
        ActivateOne(pColumn, true, -1);
        Regroup(true);
        return;
    }
    // Tested before anything is modified, so a refusal leaves the order and the column as they
    // were.
    if (nGroups >= m_nMaxGroupCount) {
        ShowGroupLimitMessage();
        return;
    }
    // Read before the column leaves the order: a column that was already sorted keeps its
    // direction, a new one starts ascending.
    const bool bAscending = nPosition >= 0 ? pColumn->IsSortAscending() : true;
    if (nPosition >= 0)
        order.RemoveAt(nPosition);
    if (pColumn->IsActive() && !ColumnStaysVisibleWhenGrouped(pColumn->GetColumnName(), pColumn->GetCategoryName()))
        ActivateOne(pColumn, false, -1);
    // Any old entry stood behind the groups, so removing it did not move this index. With A, B, C
    // and one group, grouping C gives A, C, B and a count of two.
    order.InsertAt(pColumn, nGroups, bAscending);
    order.SetGroupCount(nGroups + 1);
    Regroup(true);
}

void CVzReportGridWnd::OnUpdateGroupBy(CCmdUI* pCmdUI)
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    const CVzReportGridSortOrder& order = GetSortOrder();
    const bool bEnabled = ColumnIsRegistered(pColumn) && pColumn->IsGroupingEnabled() &&
                          order.GetGroupCount() < m_nMaxGroupCount;
    const int nPosition = bEnabled ? order.Find(pColumn) : -1;
    pCmdUI->Enable(bEnabled);
    pCmdUI->SetCheck(nPosition >= 0 && nPosition < order.GetGroupCount());
}

void CVzReportGridWnd::OnGroupBox()
{
    if (m_pContextColumn)
        ShowGroupArea(!IsGroupAreaVisible());
}

void CVzReportGridWnd::OnUpdateGroupBox(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsGroupAreaVisible());
}

void CVzReportGridWnd::OnFieldChooser()
{
    if (m_pContextColumn)
        ShowColumnChooser(!IsColumnChooserVisible());
}

void CVzReportGridWnd::OnUpdateFieldChooser(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsColumnChooserVisible());
}

// A column can be fitted only while it is shown and its two extents differ. Limits of 80 and 80
// leave no room to resize, so the answer is false.
bool CVzReportGridWnd::CanBestFit(CVzReportGridColumn* pColumn)
{
    int nMin = 0, nMax = 0;
    return ColumnIsRegistered(pColumn) && pColumn->IsActive() && pColumn->GetExtent(nMin, -1) &&
           pColumn->GetExtent(nMax, 1) && nMin != nMax;
}

void CVzReportGridWnd::OnBestFit()
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    // Checked again because a command message can arrive without the update handler having run.
    if (!CanBestFit(pColumn) || !m_hWnd)
        return;
    // The grid's own best fit measures the header cell (the column) and every item row, within the
    // column's limits.
    const int nIndex = GetReportDataProvider()->FindActiveColumn(pColumn);
    if (nIndex >= 0)
        FitColumnToContent(nIndex, 0, true, true, false, true);
}

void CVzReportGridWnd::OnUpdateBestFit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanBestFit(m_pContextColumn));
}

// Takes the column out of the sort order, and out of the groups if it is there, before hiding it.
// Otherwise the rows would stay sorted or grouped by a removed column.
void CVzReportGridWnd::OnRemoveColumn()
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    if (!ColumnIsRegistered(pColumn))
        return;
    CVzReportGridSortOrder& order = GetReportDataProvider()->EditSortOrder();
    const int nPosition = order.Find(pColumn);
    if (nPosition >= 0) {
        if (nPosition < order.GetGroupCount()) {
            // Only a grouped column lowers the count; for one that is merely sorted, lowering it
            // would ungroup another column.
            order.SetGroupCount(order.GetGroupCount() - 1);
            ActivateOne(pColumn, true, -1);
        }
        order.RemoveAt(nPosition);
        Regroup(true);
    }
    ColumnActivateByObject(pColumn, false, -1, true);
}

void CVzReportGridWnd::OnUpdateRemoveColumn(CCmdUI* pCmdUI)
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    // Being in the order is enough, since grouping may have hidden the column and it can still be
    // removed.
    pCmdUI->Enable(ColumnIsRegistered(pColumn) && (pColumn->IsActive() || GetSortOrder().Find(pColumn) >= 0));
}

void CVzReportGridWnd::OnAlignCommand(UINT nId)
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    if (ColumnIsRegistered(pColumn) && pColumn->IsAlignmentChangeable())
        ColumnSetTextAlignH(pColumn, AlignmentOf(nId), true);
}

void CVzReportGridWnd::OnUpdateAlignCommand(CCmdUI* pCmdUI)
{
    CVzReportGridColumn* pColumn = m_pContextColumn;
    const bool bRegistered = ColumnIsRegistered(pColumn);
    // A fixed alignment is still shown: the item is disabled, its mark stays.
    pCmdUI->Enable(bRegistered && pColumn->IsAlignmentChangeable());
    // Only the two alignment bits are compared: a value of 3 ticks the centre item, and 0 ticks
    // the by-type item.
    pCmdUI->SetCheck(bRegistered && (pColumn->GetStyle() & kAlignTextMask) == AlignmentOf(pCmdUI->m_nID));
}
