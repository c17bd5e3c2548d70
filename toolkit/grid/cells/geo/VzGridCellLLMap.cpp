// CVzGridCellLL: the world map as the cell's drop-down, opened as the date-time cell opens its calendar.
// The map's settings are chained to the cell, so the cell's range check applies to every position the
// map takes and each taken position reaches the cell at once; the grid hears of a change when the map
// closes.
#include "toolkit/grid/cells/geo/VzGridCellLL.h"

#include "toolkit/grid/cells/model/VzEditorButtonKey.h"
#include "toolkit/grid/editors/VzGridInplaceLL.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"

namespace {

// The map hangs below the cell's lower right corner, its right edge there, as the date-time calendar.
constexpr DWORD kMapTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::kAlignLeft;

// The map this cell opened while it is open: positions it takes reach the cell.
CVzLLPopupMapMenuWnd* g_pOpenMap = nullptr;

} // namespace

bool CVzGridCellLL::TrackDropDown(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (IsDisabled() || !pGrid || !pGrid->GetSafeHwnd())
        return false;
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    stat_FocusCellForAction(place);
    pGrid->InvalidateRect(place.rcCell, FALSE);
    pGrid->UpdateWindow();
    CVzLLPopupMapMenuWnd* pMenu =
        CVzLLPopupMapMenuWnd::stat_CreateRootFor(hWndGrid, reinterpret_cast<LPARAM>(this));
    // A map that could not be made is gone already: the press is answered.
    if (!pMenu)
        return true;
    // The map starts from the cell's settings, tells the grid of its changes and asks the cell first.
    pMenu->SetUpFromSettings(*this, hWndGrid);
    pMenu->GetMap().SetChainedSettings(this);

    GridCellEventInfo info(this, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    CRect rcScreen = place.rcCell;
    pGrid->ClientToScreen(rcScreen);
    const CPoint ptAt(rcScreen.right + pMenu->GetShadowSize(), rcScreen.bottom);
    const CRect rcExclude(ptAt, ptAt);
    const double dOldLongitude = GetLongitude(), dOldLatitude = GetLatitude();
    g_pOpenMap = pMenu;
    stat_SetDropDownCell(this);
    const bool bTracked = pMenu->TrackPopupMenuEx(kMapTrackFlags, ptAt.x, ptAt.y, rcExclude);
    g_pOpenMap = nullptr;
    if (!bTracked) {
        stat_SetDropDownCell(nullptr);
        // A menu that never got its window is still ours to delete.
        if (VzPopupMenuLiveList::Contains(pMenu) && !pMenu->GetSafeHwnd())
            delete pMenu;
        return true;
    }
    if (!::IsWindow(hWndGrid))
        return true;
    // The cell may have been destroyed while the map was open.
    if (stat_GetDropDownCell() != this)
        return true;
    stat_SetDropDownCell(nullptr);
    pGrid->InvalidateRect(place.rcCell, FALSE);
    // Only a change is reported: a map closed without a pick must not look like an edit.
    if (VzLL::CompareLongitudeSeconds(dOldLongitude, GetLongitude()) != 0 ||
        VzLL::CompareLatitudeSeconds(dOldLatitude, GetLatitude()) != 0)
        pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
    return OnDropDownClosed(info);
}

bool CVzGridCellLL::OnValueChanged(double dOldLongitude, double dNewLongitude, double dOldLatitude,
                                   double dNewLatitude, CVzLLBaseControlProperties* pSource)
{
    // A position the open map took becomes the cell's at once; the grid hears of it when the map closes.
    if (pSource && pSource != this && g_pOpenMap &&
        pSource == static_cast<CVzLLBaseControlProperties*>(&g_pOpenMap->GetMap())) {
        SetLongitude(dNewLongitude, true);
        SetLatitude(dNewLatitude, true);
    }
    return CVzLLBaseControlProperties::OnValueChanged(dOldLongitude, dNewLongitude, dOldLatitude,
                                                      dNewLatitude, pSource);
}

bool CVzGridCellLL::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    const auto endEditor = [hWndEditor] {
        if (auto* pEditor = dynamic_cast<CVzGridInplaceLL*>(CWnd::FromHandlePermanent(hWndEditor)))
            pEditor->EndEdit(true, VK_F4);
    };
    if (VzPressButtonOnF4(*this, place, msg, kVzCellButtonDropDown, endEditor))
        return true;
    return CVzGridCellEx::OnEditorMessage(place, msg, hWndEditor);
}
