// CVzGridCell: opening the cell's drop-down list. The list lives in a pop-up list-box menu tracked
// modally under the cell; its hooks reach the cell's list operations through the event record.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/model/VzGridCellPopupForwarders.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"

#include <algorithm>

CVzGridCell* CVzGridCell::g_pDropDownCell = nullptr;

namespace {

// Modal tracking, aligned below the point (the cell's centre), clear of the cell.
constexpr DWORD kDropDownTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::kAlignBelow;

} // namespace

void CVzGridCell::stat_BindListHooks(CVzPopupListBoxMenuWnd& menu, GridCellEventInfo& info)
{
    const PopupListEventForwarders& forward = stat_PopupListEventForwarders;
    menu.m_pSizeHook = forward.pfnListSize;
    menu.m_pSizeCookie = &info;
    menu.m_pInitContentHook = forward.pfnListInit;
    menu.m_pInitContentCookie = &info;
    menu.m_pSelectionHook = forward.pfnListSelection;
    menu.m_pSelectionCookie = &info;
    menu.m_pItemClickHook = forward.pfnListItemEvent;
    menu.m_pItemClickCookie = &info;
    menu.m_pDrawItemHook = forward.pfnListDrawItem;
    menu.m_pMeasureItemHook = forward.pfnListMeasureItem;
    menu.m_pItemHookCookie = &info;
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
