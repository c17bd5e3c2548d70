// CVzGridCellLL: the world map as the cell's drop-down. While the map is open a process-wide record
// holds the cell, its grid, its place and the pop-up; the map's settings are chained to the cell, so the
// cell's range check applies to every position the map takes and each taken position reaches the cell
// at once.
#include "toolkit/grid/cells/geo/VzGridCellLL.h"

#include "toolkit/grid/cells/model/VzEditorButtonKey.h"
#include "toolkit/grid/editors/VzGridInplaceLL.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"

namespace {

// Modal tracking below the cell, clear of it, as the cells' drop-down lists.
constexpr DWORD kMapTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::kAlignBelow;

struct OpenMapRecord
{
    CVzGridCellLL* pCell = nullptr;
    CVzGridWnd* pGrid = nullptr;
    HWND hWndGrid = nullptr;
    CRect rcCell;
    int nColumn = -1, nRow = -1, nColumnType = 0, nRowType = 0;
    CVzLLPopupMapMenuWnd* pMenu = nullptr;
};

OpenMapRecord g_openMap;

} // namespace

bool CVzGridCellLL::TrackDropDown(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (IsDisabled() || !pGrid || !pGrid->GetSafeHwnd())
        return false;
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    CVzLLPopupMapMenuWnd* pMenu =
        CVzLLPopupMapMenuWnd::stat_CreateRootFor(hWndGrid, reinterpret_cast<LPARAM>(this));
    if (!pMenu)
        return false;
    // The map's change notifications go to the grid, which may refuse a position.
    pMenu->SetUpFromSettings(*this, hWndGrid);
    pMenu->GetMap().SetChainedSettings(this);

    g_openMap = {this,           pGrid, hWndGrid, place.rcCell, place.nColumn, place.nRow, place.nColumnType,
                 place.nRowType, pMenu};
    stat_SetDropDownCell(this);
    CRect rcScreen = place.rcCell;
    pGrid->ClientToScreen(rcScreen);
    const CPoint ptCenter = rcScreen.CenterPoint();
    const bool bTracked = pMenu->TrackPopupMenuEx(kMapTrackFlags, ptCenter.x, ptCenter.y, rcScreen);
    if (g_openMap.pCell == this)
        g_openMap = OpenMapRecord();
    if (stat_GetDropDownCell() == this)
        stat_SetDropDownCell(nullptr);
    // A menu that never got its window is still ours to delete.
    if (!bTracked && VzPopupMenuLiveList::Contains(pMenu) && !pMenu->GetSafeHwnd())
        delete pMenu;
    return bTracked;
}

bool CVzGridCellLL::OnValueChanged(double dOldLongitude, double dNewLongitude, double dOldLatitude,
                                   double dNewLatitude, CVzLLBaseControlProperties* pSource)
{
    const OpenMapRecord record = g_openMap;
    const bool bFromOpenMap = pSource && pSource != this && record.pCell == this && record.pMenu &&
                              CVzPopupMenuWnd::stat_IsTopMenuOpen() &&
                              CVzPopupMenuWnd::stat_GetTrackedMenu() == record.pMenu &&
                              record.pMenu->GetMap().GetSafeHwnd() &&
                              pSource == static_cast<CVzLLBaseControlProperties*>(&record.pMenu->GetMap());
    if (bFromOpenMap) {
        CVzLLMapWnd& map = record.pMenu->GetMap();
        SetLongitude(map.GetLongitude(), true);
        SetLatitude(map.GetLatitude(), true);
        if (::IsWindow(record.hWndGrid)) {
            ::InvalidateRect(record.hWndGrid, &record.rcCell, TRUE);
            record.pGrid->OnCellValueChanged(this, record.nColumn, record.nRow, record.nColumnType,
                                             record.nRowType, false);
        }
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
