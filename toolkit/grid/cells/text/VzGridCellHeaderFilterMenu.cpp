// CVzGridCellHeaderFilter sections: the filter menu under the drop-down button (sort commands, clear,
// the condition fields, the checked value list), the value list's callbacks, and the commands chosen.
// Every change made in the menu is applied to the grid at once.
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/model/VzGridCellPopupForwarders.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/shadows/VzShadowCtrl.h"

#include <algorithm>

namespace {

// Texts of the menu, each standing in for its string of the string table; the condition texts follow
// in condition order.
constexpr LPCTSTR kSortAscendingText = _T("&Sort A to Z");
constexpr LPCTSTR kSortDescendingText = _T("S&ort Z to A");
// The %s takes the header's caption, filled in by Formatted.
constexpr LPCTSTR kClearFilterText = _T("&Clear Filter From %s");
constexpr LPCTSTR kTextFiltersText = _T("Text &Filters");
constexpr LPCTSTR kValueFiltersText = _T("&Value Filters");
constexpr LPCTSTR kShowAllText = _T("(Show All)");
// Indexed by Condition, so the order must follow the enum. The same index is added to
// kCmdFirstCondition for the string id and the field's command id: kBeginsWith is 2 and uses
// 30609.
constexpr LPCTSTR kConditionTexts[CVzGridCellHeaderFilter::kConditionCount] = {
    _T("%s is equal to:"), _T("%s is not equal to:"),  _T("%s begins with:"), _T("%s does not begin with:"),
    _T("%s contains:"),    _T("%s does not contain:"), _T("%s ends with:"),   _T("%s does not end with:")};
// Modal, no delivery of the command, aligned below.
constexpr DWORD kFilterMenuTrackFlags =
    CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::TPMX_NO_DELIVERY | CVzPopupMenuWnd::kAlignBelow;
// The key colour of the command bitmaps.
constexpr COLORREF kCommandBitmapKey = RGB(255, 0, 255);
// The gap lies between the check box and its text, the inset between the entry's left edge and the
// box.
constexpr int kCheckGap = 4, kCheckInset = 2;
// The text fields' width is given at this DPI.
constexpr int kFieldWidthDpi = 96;

// An entry's own colour; -1 (or invalid) leaves the default.
bool IsSetColor(COLORREF color)
{
    return color != COLORREF(-1) && color != CLR_INVALID;
}

CString Formatted(UINT nStringId, LPCTSTR pszLiteral, const CString& strCaption)
{
    // The pattern may come from the string table and is used as a format with a single string
    // argument, so a translated text must keep one %s and no other placeholder.
    const CString strPattern = CVzGridCellHeaderFilter::stat_LoadFilterText(nStringId, pszLiteral);
    const LPCTSTR pszPattern = strPattern;
    CString strText;
    strText.Format(pszPattern, LPCTSTR(strCaption));
    return strText;
}

// The command's bitmap resource as an icon; empty when the program holds no such bitmap.
CVzCmdIcon CommandIcon(UINT nCmdId)
{
    CVzCmdIcon icon;
    HINSTANCE hModule = g_ResourceManager->FindResourceHandle(RT_BITMAP, MAKEINTRESOURCE(nCmdId));
    if (!hModule)
        return icon;
    auto hBitmap = static_cast<HBITMAP>(
        ::LoadImage(hModule, MAKEINTRESOURCE(nCmdId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // A bitmap the icon did not accept is still owned here and has to be deleted.
    if (hBitmap && !icon.AssignFromHBitmap(hBitmap, kCommandBitmapKey))
        ::DeleteObject(hBitmap);
    return icon;
}

bool InsertCommand(CVzPopupMenuWnd& menu, UINT nCmdId, LPCTSTR pszText, int nCheckKind)
{
    // A command without a bitmap passes null, so the item is inserted with no icon.
    const CVzCmdIcon icon = CommandIcon(nCmdId);
    return menu.ItemInsertSpecial(int(nCmdId), -1, pszText, nullptr, icon.IsEmpty() ? nullptr : &icon,
                                  nCheckKind);
}

// Whether the grid style lets the cell's place sort from its menu: one bit for the top and bottom rows
// alike, one for each side's columns.
bool PlaceMaySort(const CVzGridWnd& grid, const GridCellEventInfo& info)
{
    // The row type is tested first, so a corner cell that lies in both an outer row and an outer
    // column follows the row bit. A cell in neither ends with column type 0 and gets false.
    const DWORD dwStyle = grid.GetGridStyle();
    if (info.nRowType != 0)
        return (dwStyle & CVzGridWnd::kSortByBottomRows) != 0;
    if (info.nColumnType < 0)
        return (dwStyle & CVzGridWnd::kSortByLeftColumns) != 0;
    return info.nColumnType > 0 && (dwStyle & CVzGridWnd::kSortByRightColumns) != 0;
}

} // namespace

// ---- Opening ----

bool CVzGridCellHeaderFilter::TrackDropDown(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (!HasFilterMenu() || !pGrid || !pGrid->GetSafeHwnd())
        return false;
    // The menu is modal and runs messages, so the grid can be destroyed meanwhile. The handle is
    // kept because it can still be tested with IsWindow when pGrid may no longer be used.
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    // The whole cell serves as the anchor when the layout has no drop-down rectangle.
    CRect rcButton = place.rcCell;
    GridCellLayout layout;
    if (pGrid->CalcCellPartRects(place.nColumn, place.nRow, place.nColumnType, place.nRowType, nullptr,
                                 nullptr, &layout) &&
        !layout.rcDropDown.IsRectEmpty())
        rcButton = layout.rcDropDown;
    // A local that BuildFilterMenu also hands to the value list's hooks. Modal tracking keeps this
    // frame, and so the object, alive while the menu is open.
    GridCellEventInfo info(this, GridCellEventInfo::kEventDropDown, rcButton, place);

    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        hWndGrid, RUNTIME_CLASS(CVzPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0);
    if (!pMenu)
        return false;
    // BuildFilterMenu may fail after adding some items, and it may succeed with none, for example
    // when only sorting is offered and the grid's style forbids it here. In both cases the menu is
    // not shown.
    if (!pMenu->CreateRootMenu(hWndGrid) || !BuildFilterMenu(*pMenu, info) || pMenu->ItemGetCount() == 0) {
        delete pMenu;
        return false;
    }
    // Marks this cell as the one with the open menu; the mark is checked again after tracking to
    // see whether the cell still holds it.
    stat_SetDropDownCell(this);
    CRect rcScreen = rcButton;
    pGrid->ClientToScreen(rcScreen);
    // The menu hangs below the button with its right edge on the button's right edge; its size is
    // known once its items are laid out.
    // The area the menu keeps clear of reaches left from the button by the menu's width, so that the
    // menu, placed below its left end, ends at the button's right edge.
    pMenu->PrepareItems();
    const SIZE sizeMenu = pMenu->CalcPopupSize();
    CRect rcExclude = rcScreen;
    // With a button from 480 to 500 and a menu 200 wide, the left end becomes min(480, 300) = 300,
    // so the menu spans 300 to 500. For a menu of 15 the button's own left edge, 480, is kept.
    rcExclude.left = std::min(rcScreen.left, rcScreen.right - sizeMenu.cx);
    const CPoint ptAt = rcScreen.CenterPoint();
    UINT nCommand = 0;
    const CVzShadowCtrl shadow;
    if (!pMenu->TrackPopupMenuEx(stat_GetFilterMenuTrackFlags(shadow.IsSupported()), ptAt.x, ptAt.y,
                                 rcExclude, 0, nullptr, &nCommand)) {
        stat_SetDropDownCell(nullptr);
        // The menu may already have deleted itself, so the live list is asked before the pointer
        // is used. It is deleted here only if it still exists and has no window.
        if (VzPopupMenuLiveList::Contains(pMenu) && !pMenu->GetSafeHwnd())
            delete pMenu;
        // Reports the press as handled only when the grid has gone, so a plain failure to open
        // looks the same as having no menu.
        return !::IsWindow(hWndGrid);
    }
    // This must come before any use of pGrid, which may have been destroyed while the menu was
    // open.
    if (!::IsWindow(hWndGrid))
        return true;
    pGrid->InvalidateRect(place.rcCell, FALSE);
    // If the mark was moved or cleared while the menu ran, the chosen command is dropped. Only the
    // address is compared, so none of the cell's members are read before this is known.
    if (stat_GetDropDownCell() != this)
        return true;
    stat_SetDropDownCell(nullptr);
    return OnFilterCommand(nCommand, info);
}

DWORD CVzGridCellHeaderFilter::stat_GetFilterMenuTrackFlags(bool bLayeredShadow)
{
    return kFilterMenuTrackFlags | (bLayeredShadow ? 0 : CVzPopupMenuWnd::TPMX_NO_SHADOW);
}

bool CVzGridCellHeaderFilter::OnFilterCommand(UINT nCommand, GridCellEventInfo& info)
{
    CVzGridWnd* pGrid = info.pGrid;
    const bool bInOuterRows = info.nRowType != 0;
    if (nCommand == kCmdSortAscending || nCommand == kCmdSortDescending) {
        const bool bAscending = nCommand == kCmdSortAscending;
        // A cell in an outer row keys the row order by its column; one in an outer column the reverse.
        const int nKey = bInOuterRows ? info.nColumn : info.nRow;
        // A header in column 3 of an outer row gives key 3 and reorders rows; one in row 5 of an
        // outer column gives key 5 and reorders columns.
        const bool bColumns = !bInOuterRows;
        // The grid's style alone decides this, with a separate bit for each direction; no key
        // state is read here.
        const bool bAdd = (pGrid->GetGridStyle() & (bColumns ? CVzGridWnd::kSortAddRowsShift
                                                             : CVzGridWnd::kSortAddColumnsShift)) != 0;
        // A hook that returns true has done the sorting itself, and the built-in sort is skipped.
        if (!pGrid->HeaderFilterSortHook(nKey, bColumns, bAscending, bAdd)) {
            CVzGridDataSortOrder order;
            order.Add(nKey, bAscending);
            pGrid->SortData(bColumns, order, bAdd, false, true);
        }
    } else if (nCommand == kCmdClearFilter) {
        // The state is reset first because the grid asks this cell again when it re-applies the
        // filter.
        ResetFilter();
        pGrid->OnHeaderFilterChanged(true, info);
    }
    // Reached for every command, including 0 when nothing was chosen, so the closing is reported
    // each time.
    return OnDropDownClosed(info);
}

// ---- Building the menu ----

bool CVzGridCellHeaderFilter::BuildFilterMenu(CVzPopupMenuWnd& menu, GridCellEventInfo& info)
{
    // A false result from this method makes TrackDropDown delete the root menu, so the failure
    // paths below free only what has not yet been attached to it.
    if (!HasFilterMenu() || !info.pGrid)
        return false;
    const CString strCaption = GetFilterCaption();
    const DWORD dwStyle = GetStyle();
    // The check mark shows the current sort direction; a cell that carries no sort arrow gets no
    // mark on either command.
    const bool bSortKey = (dwStyle & kVzCellStyleSortArrow) != 0;
    const bool bDescending = (dwStyle & kVzCellStyleSortDescending) != 0;
    // The separator is added together with the two commands, so a menu without sorting does not
    // start with one.
    if ((m_nFilterFlags & kOfferSort) && !(GetStyleEx() & kVzCellStyleExNoSortClick) &&
        PlaceMaySort(*info.pGrid, info)) {
        if (!InsertCommand(menu, kCmdSortAscending, stat_LoadFilterText(kCmdSortAscending, kSortAscendingText),
                           bSortKey && !bDescending ? CVzPopupMenuWnd::kCheckChecked
                                                    : CVzPopupMenuWnd::kCheckNone) ||
            !InsertCommand(menu, kCmdSortDescending, stat_LoadFilterText(kCmdSortDescending, kSortDescendingText),
                           bSortKey && bDescending ? CVzPopupMenuWnd::kCheckChecked
                                                   : CVzPopupMenuWnd::kCheckNone) ||
            !menu.ItemInsertSpecial(CVzPopupMenuWnd::MENUITEMDATA::kCmdSeparator))
            return false;
    }
    // Offered whenever there is a filter to set, even if none is active at the moment. A menu with
    // only sort commands leaves it out.
    if ((m_nFilterFlags & (kOfferTextConditions | kOfferValueList)) &&
        !InsertCommand(menu, kCmdClearFilter, Formatted(kCmdClearFilter, kClearFilterText, strCaption),
                       CVzPopupMenuWnd::kCheckNone))
        return false;
    if (m_nFilterFlags & kOfferTextConditions) {
        auto* pTextMenu = new CVzPopupMenuWnd;
        // The submenu belongs to this method until the insertion succeeds. After that it is the
        // parent's, which is why the failure return in the loop below does not delete it.
        if (!menu.ItemInsertSubMenu(pTextMenu, -1, stat_LoadFilterText(kTextTextFilters, kTextFiltersText))) {
            delete pTextMenu;
            return false;
        }
        const int nDpi = CWindowDC(nullptr).GetDeviceCaps(LOGPIXELSX);
        // The width is scaled from 96 DPI to the screen: 100 at 144 DPI becomes 150. A negative
        // width falls back to the default, and a DPI that cannot be read counts as 96.
        const int nWidth = ::MulDiv(m_nFieldWidth < 0 ? kDefaultFieldWidth : m_nFieldWidth,
                                    nDpi > 0 ? nDpi : kFieldWidthDpi, kFieldWidthDpi);
        for (int i = 0; i < kConditionCount; ++i) {
            if (!pTextMenu->ItemInsertSpecial(int(kCmdFirstCondition) + i, -1,
                                              Formatted(kCmdFirstCondition + UINT(i), kConditionTexts[i], strCaption)))
                return false;
            // The item was appended just now, so it is the last one.
            CVzPopupMenuWnd::MENUITEMDATA& item = pTextMenu->ItemGetInfo(pTextMenu->ItemGetCount() - 1);
            // The field is bound to the member itself, so the cell must outlive the open menu.
            item.m_pBoundValue = &m_conditions[i];
            item.m_nEditWidth = nWidth;
            // The three forwarders get the cell back from the cookie set below, and so reach its
            // edit-changed, commit and message methods.
            item.m_pfnValidate = stat_PopupListEventForwarders.pfnFilterEditChanged;
            item.m_pfnCommit = stat_PopupListEventForwarders.pfnFilterEditCommit;
            item.m_pfnMessage = stat_PopupListEventForwarders.pfnFilterEditMessage;
            item.m_pHandlerCookie = this;
            // The edit width was set after the insertion, so the item has to be measured again to
            // take it into account.
            item.MeasureItem();
        }
    }
    if (m_nFilterFlags & kOfferValueList) {
        CVzPopupMenuWnd* pCreated = CVzPopupMenuWnd::stat_InstantiateForWindow(
            info.pGrid->GetSafeHwnd(), RUNTIME_CLASS(CVzPopupListBoxMenuWnd), reinterpret_cast<LPARAM>(this),
            0);
        // The instantiation call returns a general menu pointer that may be null or of another
        // class. The cast catches both, and the original pointer is the one deleted, which is
        // harmless when null.
        auto* pListMenu = dynamic_cast<CVzPopupListBoxMenuWnd*>(pCreated);
        if (!pListMenu) {
            delete pCreated;
            return false;
        }
        pListMenu->SetNotifyParamAndStyle(0, info.dwTrackFlags);
        // From here on the list's filling, painting, measuring and clicks come back to this cell
        // together with info, so info must stay valid while the menu is open.
        stat_BindListHooks(*pListMenu, info);
        // The real list does not exist yet, so a list without a window stands in as the argument.
        // Grid hooks that answer the size request receive this one too.
        CVzPopupInplaceListBox unopened;
        const CSize sizeDefault = GetListDefaultSize(info, unopened);
        RECT rcBorders;
        pListMenu->ApplyBorderMetrics(rcBorders);
        // The borders are taken off the cell width so that the bordered list is at least as wide
        // as the cell. With a cell of 150, borders of 2 on each side and a default of 120, the
        // control becomes 146 wide.
        pListMenu->m_sizeControl = {
            std::max<LONG>(sizeDefault.cx, info.rcCell.Width() - rcBorders.left - rcBorders.right),
            sizeDefault.cy};
        if (!menu.ItemInsertSubMenu(pListMenu, -1, stat_LoadFilterText(kTextValueFilters, kValueFiltersText))) {
            delete pListMenu;
            return false;
        }
    }
    return true;
}

// ---- Condition fields ----

bool CVzGridCellHeaderFilter::OnConditionEditChanged(CEdit* pField, LPCTSTR pszOld, LPCTSTR pszNew)
{
    // Unchanged text is not stored again, which saves the grid from filtering anew for nothing.
    if (CompareStringsForSort(pszOld, pszNew) != 0)
        SetConditionText(pField, pszNew, false);
    return true;
}

void CVzGridCellHeaderFilter::SetConditionText(CEdit* pField, LPCTSTR pszText, bool bCancelled)
{
    if (bCancelled || !pField || !pField->GetSafeHwnd())
        return;
    // The field's control id identifies the condition: 30611 - 30607 = 4 is kContains. Ids outside
    // the eight conditions are ignored, which also keeps the array index valid.
    const int nCondition = pField->GetDlgCtrlID() - int(kCmdFirstCondition);
    if (nCondition < 0 || nCondition >= kConditionCount)
        return;
    m_conditions[nCondition] = pszText ? pszText : _T("");
    // The condition is stored even with no current event; only the re-filtering depends on one.
    if (GridCellEventInfo* pInfo = GridCellEventInfo::stat_GetCurrent())
        TellFilterChanged(*pInfo);
}

void CVzGridCellHeaderFilter::TellFilterChanged(GridCellEventInfo& info)
{
    // The current event may belong to another cell, so the grid is told only when it names this
    // one.
    if (info.pCell == this && info.pGrid && info.pGrid->GetSafeHwnd())
        info.pGrid->OnHeaderFilterChanged(true, info);
}

// ---- Value list ----

bool CVzGridCellHeaderFilter::ListValues(GridCellEventInfo& info, CVzSortedStringArray& values) const
{
    // The output starts empty, so a false result leaves no values of an earlier call behind.
    values.RemoveAll();
    if (!(m_nFilterFlags & kCollectValues)) {
        values = m_offered;
        return true;
    }
    if (!info.pGrid)
        return false;
    // A header in an outer row collects the values of its column, any other those of its row. A
    // corner cell therefore follows its column.
    return info.nRowType != 0 ? info.pGrid->CollectColumnValues(values, info.nColumn)
                              : info.pGrid->CollectRowValues(values, info.nRow);
}

CSize CVzGridCellHeaderFilter::GetListDefaultSize(GridCellEventInfo& info, CVzPopupInplaceListBox& list)
{
    if (info.pGrid) {
        const CSize hooked = info.pGrid->GetListDefaultSizeHook(this, info, list);
        // A negative width or height means the hook gave no size, and the default is worked out
        // below.
        if (hooked.cx >= 0 && hooked.cy >= 0)
            return hooked;
    }
    // Both cell-width limits are taken off before the base class computes the size;
    // BuildFilterMenu applies the minimum width itself, with the borders counted.
    info.nOptions &= BYTE(~(GridCellEventInfo::kAtLeastCellWidth | GridCellEventInfo::kAtMostCellWidth));
    return CVzGridCellHeader::GetListDefaultSize(info, list);
}

bool CVzGridCellHeaderFilter::OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListInitHook(this, info, list))
        return true;
    // Entry 0 is the show-all line and the values follow it. The item data of each entry is its
    // check state, 1 or 0, which the toggling and painting code reads.
    list.SetItemData(list.AddString(stat_LoadFilterText(kTextShowAll, kShowAllText)), 1);
    CVzSortedStringArray values;
    if (!ListValues(info, values))
        return false;
    // While everything is shown the selection may be empty, for example after ResetFilter. It is
    // filled here because unchecking one entry removes that value and clears kShowAll; with
    // nothing else selected, all other values would be filtered out as well.
    if (m_nFilterFlags & kShowAll)
        m_selected = values;
    for (int i = 0; i < values.GetCount(); ++i) {
        const bool bChecked = (m_nFilterFlags & kShowAll) || m_selected.Find(values.GetAt(i)) >= 0;
        list.SetItemData(list.AddString(values.GetAt(i)), bChecked ? 1 : 0);
    }
    CString strCaption;
    GetText(strCaption);
    if (!strCaption.IsEmpty())
        list.SelectString(-1, strCaption);
    int nSelected = 0;
    // Entry 0 is left out of the count. With three values of which two are checked, 2 differs from
    // 4 - 1 = 3 and show-all stays unchecked; with no values at all, 0 equals 0 and it is checked.
    for (int i = 1; i < list.GetCount(); ++i)
        nSelected += list.GetItemData(i) ? 1 : 0;
    list.SetItemData(0, nSelected == list.GetCount() - 1 ? 1 : 0);
    return true;
}

bool CVzGridCellHeaderFilter::GetListItemCheck(int nItem, CVzPopupInplaceListBox& list,
                                               GridCellEventInfo&) const
{
    return list.GetItemData(nItem) != 0;
}

void CVzGridCellHeaderFilter::SetListItemCheck(int nItem, bool bChecked, CVzPopupInplaceListBox& list,
                                               GridCellEventInfo& info)
{
    list.SetItemData(nItem, bChecked ? 1 : 0);
    if (nItem == 0) {
        m_selected.RemoveAll();
        if (bChecked) {
            CVzSortedStringArray values;
            if (!ListValues(info, values))
                return;
            m_selected = values;
            m_nFilterFlags |= kShowAll;
        } else {
            // Unchecking show-all leaves an empty selection with the flag clear, so every text
            // fails until a value is checked again.
            m_nFilterFlags &= BYTE(~kShowAll);
        }
        for (int i = 1; i < list.GetCount(); ++i)
            list.SetItemData(i, bChecked ? 1 : 0);
        return;
    }
    CString strValue;
    list.GetText(nItem, strValue);
    if (bChecked)
        m_selected.InsertSortedUnique(strValue);
    else
        m_selected.Remove(strValue);
    // The extra 1 stands for the show-all entry: a list of 4 is complete with 3 selected values.
    // Checking the last missing value thus turns the list filter off, and unchecking any turns it
    // on.
    const bool bAll = list.GetCount() == m_selected.GetCount() + 1;
    if (bAll)
        m_nFilterFlags |= kShowAll;
    else
        m_nFilterFlags &= BYTE(~kShowAll);
    list.SetItemData(0, bAll ? 1 : 0);
}

bool CVzGridCellHeaderFilter::OnListItemEvent(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    // A hook that returns true has handled the event, so neither the check nor the filter changes
    // here.
    if (info.pGrid && info.pGrid->OnListItemEventHook(this, info, list))
        return true;
    const int nItem = list.GetCurSel();
    // With no current entry there is nothing to toggle, yet the event still counts as handled.
    if (list.GetCount() <= 0 || nItem < 0)
        return true;
    SetListItemCheck(nItem, !GetListItemCheck(nItem, list, info), list, info);
    list.Invalidate();
    // The new check is painted at once, before the grid re-applies the filter, which has to go
    // through the cells of the line.
    list.UpdateWindow();
    TellFilterChanged(info);
    return true;
}

bool CVzGridCellHeaderFilter::OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    // The list only toggles checks: its end chooses no caption for the header.
    return info.pGrid && info.pGrid->OnListSelEndHook(this, info, list);
}

void CVzGridCellHeaderFilter::MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                              LPMEASUREITEMSTRUCT pMeasure)
{
    if (info.pGrid && info.pGrid->MeasureListItemHook(this, info, list, pMeasure))
        return;
    if (!(list.GetStyle() & LBS_HASSTRINGS) || int(pMeasure->itemID) >= list.GetCount())
        return;
    CVzGridCellHeader::MeasureListItem(list, info, pMeasure);
    // The entry's measure holds the text with its margins; the check box and its gap come before it.
    const CSize check = MeasureCheckInDC(info.pGrid, nullptr);
    // A text measure of 60 with a check box 13 wide gives 60 + 13 + 4 = 77.
    pMeasure->itemWidth += UINT(check.cx + kCheckGap);
    pMeasure->itemHeight = std::max<UINT>(pMeasure->itemHeight, UINT(check.cy));
}

void CVzGridCellHeaderFilter::PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                            LPDRAWITEMSTRUCT pDraw)
{
    if (info.pGrid && info.pGrid->PaintListItemHook(this, info, list, pDraw))
        return;
    const int nIndex = int(pDraw->itemID);
    if (!(list.GetStyle() & LBS_HASSTRINGS) || nIndex < 0 || nIndex >= list.GetCount())
        return;
    const auto Color = [&](int nIndex) {
        return info.pGrid ? info.pGrid->GetItemColor(nIndex) : ::GetSysColor(nIndex);
    };
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const bool bEnabled = list.IsItemEnabled(nIndex);
    const CRect rcItem = pDraw->rcItem;
    CRect rcFill = rcItem;
    // The last entry also paints the space under it down to the bottom of the list, so no
    // unpainted strip is left when the entries do not fill it.
    if (nIndex == list.GetCount() - 1) {
        CRect rcClient;
        list.GetClientRect(rcClient);
        rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
    }
    // Drawn off-screen, so a repainted entry never flickers through its fills.
    CVzMemoryDC dc(CDC::FromHandle(pDraw->hDC), &rcFill);
    if (pDraw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        dc.FillSolidRect(rcFill, Color(COLOR_WINDOW));
    const bool bChecked = GetListItemCheck(nIndex, list, info);
    // The base is 0, 6 for a selected entry or 9 for a disabled one, plus 1 when checked: a
    // checked, selected entry gives 7. Disabled is tested first and wins over selected.
    const int nState = (bChecked ? 1 : 0) + (!bEnabled ? 9 : bSelected ? 6 : 0);
    const CSize check = MeasureCheckInDC(info.pGrid, nullptr);
    // Centres the box: in an entry 20 high, a box of 13 starts 3 below the top.
    const int yTop = rcItem.top + (rcItem.Height() - check.cy) / 2;
    const CRect rcBox(rcItem.left + kCheckInset, yTop, rcItem.left + kCheckInset + check.cx, yTop + check.cy);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // Without a paint manager or a grid, the system's own check box is drawn instead.
    if (pTheme && info.pGrid) {
        CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data;
        data.m_pSource = info.pGrid;
        data.m_nBoxState = nState;
        data.m_bHover = bSelected;
        data.m_bEnabled = bEnabled;
        data.m_rcClient = rcItem;
        data.m_rcBox = rcBox;
        pTheme->PaintCheckButtonBox(dc, data);
    } else {
        CRect rc = rcBox;
        dc.DrawFrameControl(rc, DFC_BUTTON,
                            DFCS_BUTTONCHECK | DFCS_FLAT | (bChecked ? DFCS_CHECKED : 0) |
                                (bEnabled ? 0 : DFCS_INACTIVE));
    }
    CRect rcText(rcBox.right + kCheckGap, rcItem.top, rcItem.right, rcItem.bottom);
    const CSize margins = GetListItemMargins(info, nIndex);
    // Negative margins are treated as 0, so the text area cannot grow over the check box.
    rcText.DeflateRect(std::max(0L, LONG(margins.cx)), std::max(0L, LONG(margins.cy)));
    const COLORREF clrItemBack = list.GetItemBkColor(nIndex), clrItemText = list.GetItemTextColor(nIndex);
    // An entry's own background applies only while it is not selected. A selected but disabled
    // entry keeps the window colour, and its text below turns grey.
    const COLORREF clrBack = IsSetColor(clrItemBack) && !bSelected ? clrItemBack
                             : bSelected && bEnabled               ? Color(COLOR_HIGHLIGHT)
                                                                   : Color(COLOR_WINDOW);
    const COLORREF clrText = IsSetColor(clrItemText) && !bSelected ? clrItemText
                             : !bEnabled                           ? Color(COLOR_GRAYTEXT)
                             : bSelected                           ? Color(COLOR_HIGHLIGHTTEXT)
                                                                   : Color(COLOR_BTNTEXT);
    // Only the text area takes this colour; the strip with the check box stays in the window
    // colour.
    dc.FillSolidRect(rcText, clrBack);
    CString strText;
    list.GetText(nIndex, strText);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    HGDIOBJ hOldFont = nullptr;
    if (info.pGrid && info.pGrid->GetItemFont())
        hOldFont = ::SelectObject(dc.GetSafeHdc(), info.pGrid->GetItemFont());
    // DT_NOPREFIX shows an ampersand in a value as it is, not as an underlined letter.
    UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (strText.Find(_T('\t')) >= 0)
        nFlags |= DT_EXPANDTABS;
    dc.DrawText(strText, rcText, nFlags);
    // The grid's font must not stay selected in the DC after painting, so the previous one is put
    // back.
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    // The focus rectangle is drawn by inverting pixels, so it has to follow the fill and the text;
    // a second drawing over the same spot would erase it.
    if (bSelected)
        dc.DrawFocusRect(rcText);
}
