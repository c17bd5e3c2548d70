// CVzGridCell: opening the cell's drop-down list. The list lives in a pop-up list-box menu tracked
// modally under the cell; its hooks reach the cell's list operations through the event record.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"

#include <algorithm>

CVzGridCell* CVzGridCell::g_pDropDownCell = nullptr;

namespace {

// Modal tracking, aligned below the point (the cell's centre), clear of the cell.
constexpr DWORD kDropDownTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::kAlignBelow;

GridCellEventInfo& Record(LPVOID pCookie)
{
    return *static_cast<GridCellEventInfo*>(pCookie);
}

bool OnSelection(CVzPopupInplaceListBox& list, LPVOID pCookie, int nEvent)
{
    GridCellEventInfo& info = Record(pCookie);
    switch (nEvent) {
    case CVzPopupInplaceListBox::kSelChange:
        return info.pCell->OnListNotify(list, info);
    case CVzPopupInplaceListBox::kSelEndOK:
        return info.pCell->OnListSelEnd(list, info);
    case CVzPopupInplaceListBox::kSelEndCancel:
        if (info.pGrid && info.pGrid->OnListCancelHook(info.pCell, info, list))
            return true;
        return info.pCell->OnListKey(list, info);
    case CVzPopupInplaceListBox::kDestroyedWhileTracked:
        // Closed without a choice (Escape, a click outside, the menu closed): the grid hears of it first.
        if (info.pGrid && info.pGrid->OnListCancelHook(info.pCell, info, list))
            return true;
        return info.pCell->OnListMouse(list, info);
    default:
        return info.pCell->OnListMouse(list, info);
    }
}

bool OnItemClick(CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    GridCellEventInfo& info = Record(pCookie);
    return info.pCell->OnListItemEvent(list, info);
}

bool OnInitContent(CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    GridCellEventInfo& info = Record(pCookie);
    return info.pCell->OnListInit(list, info);
}

bool OnDrawItem(CVzPopupInplaceListBox& list, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw)
{
    GridCellEventInfo& info = Record(pCookie);
    info.pCell->PaintListItem(list, info, pDraw);
    return true;
}

bool OnMeasureItem(CVzPopupInplaceListBox& list, LPVOID pCookie, LPMEASUREITEMSTRUCT pMeasure)
{
    GridCellEventInfo& info = Record(pCookie);
    info.pCell->MeasureListItem(list, info, pMeasure);
    return true;
}

SIZE* OnSize(SIZE& size, CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    GridCellEventInfo& info = Record(pCookie);
    size = info.pCell->AdjustListSize(list, info);
    return &size;
}

} // namespace

void CVzGridCell::stat_BindListHooks(CVzPopupListBoxMenuWnd& menu, GridCellEventInfo& info)
{
    menu.m_pSelectionHook = OnSelection;
    menu.m_pSelectionCookie = &info;
    menu.m_pItemClickHook = OnItemClick;
    menu.m_pItemClickCookie = &info;
    menu.m_pInitContentHook = OnInitContent;
    menu.m_pInitContentCookie = &info;
    menu.m_pDrawItemHook = OnDrawItem;
    menu.m_pMeasureItemHook = OnMeasureItem;
    menu.m_pItemHookCookie = &info;
    menu.m_pSizeHook = OnSize;
    menu.m_pSizeCookie = &info;
}

bool CVzGridCell::TrackDropDown(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (IsDisabled() || !pGrid || !pGrid->GetSafeHwnd())
        return false;
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    CRect rcButton = place.rcCell;
    GridCellLayout layout;
    if (pGrid->CalcCellPartRects(place.nColumn, place.nRow, place.nColumnType, place.nRowType, nullptr, nullptr,
                                 &layout) &&
        !layout.rcDropDown.IsRectEmpty())
        rcButton = layout.rcDropDown;
    GridCellEventInfo info(this, GridCellEventInfo::kEventDropDown, rcButton, place);

    CVzPopupMenuWnd* pCreated = CVzPopupMenuWnd::stat_InstantiateForWindow(
        hWndGrid, RUNTIME_CLASS(CVzPopupListBoxMenuWnd), reinterpret_cast<LPARAM>(this), 0);
    auto* pMenu = dynamic_cast<CVzPopupListBoxMenuWnd*>(pCreated);
    if (!pMenu) {
        delete pCreated;
        return false;
    }
    pMenu->SetNotifyParamAndStyle(0, info.dwTrackFlags);
    if (!pMenu->CreateRootMenu(hWndGrid)) {
        delete pMenu;
        return false;
    }
    stat_BindListHooks(*pMenu, info);

    // The list does not exist yet: the size queries get a list without a window.
    CVzPopupInplaceListBox unopened;
    const CSize sizeDefault = GetListDefaultSize(info, unopened);
    RECT rcBorders;
    pMenu->ApplyBorderMetrics(rcBorders);
    pMenu->m_sizeControl = {std::max<LONG>(sizeDefault.cx, place.rcCell.Width() - rcBorders.left - rcBorders.right),
                            sizeDefault.cy};

    CRect rcScreen = place.rcCell;
    pGrid->ClientToScreen(rcScreen);
    g_pDropDownCell = this;
    const CPoint ptCenter = rcScreen.CenterPoint();
    if (!pMenu->TrackPopupMenuEx(kDropDownTrackFlags, ptCenter.x, ptCenter.y, rcScreen)) {
        g_pDropDownCell = nullptr;
        // A menu that never got its window is still ours to delete.
        if (VzPopupMenuLiveList::Contains(pMenu) && !pMenu->GetSafeHwnd())
            delete pMenu;
        return !::IsWindow(hWndGrid);
    }
    if (!::IsWindow(hWndGrid))
        return true;
    // Someone else took the pointer meanwhile: the list was superseded.
    if (g_pDropDownCell != this)
        return (info.nOptions & GridCellEventInfo::kChosen) != 0;
    // Cleared after a cancel too, so it never names a cell whose list is gone.
    g_pDropDownCell = nullptr;
    if (!(info.nOptions & GridCellEventInfo::kChosen))
        return false;
    return OnDropDownClosed(info);
}
