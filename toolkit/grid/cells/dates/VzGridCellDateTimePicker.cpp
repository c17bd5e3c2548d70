// CVzGridCellDateTime section: the drop-down calendar of the cell and the day picked in it.
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"

#include "framework/include/AfxOleDateTime.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/model/VzGridCellPopupForwarders.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"

namespace {

// The calendar hangs below the cell's lower right corner, its right edge there.
constexpr DWORD kPickerTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::kAlignLeft;
constexpr int kPickerColumns = 1, kPickerRows = 1;

} // namespace

int CVzGridCellDateTime::SetDateTimeFields(int nYear, int nMonth, int nDay, int nHour, int nMinute,
                                           int nSecond)
{
    const COleDateTime date(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    const bool bValid = date.GetStatus() == COleDateTime::valid;
    const DATE newDate = bValid ? DATE(date) : 0;
    const VzDateStatus newStatus = bValid ? kVzDateValid : kVzDateInvalid;
    const DATE oldDate = m_date;
    const VzDateStatus oldStatus = m_status;
    if (!OnValueChanging(oldDate, oldStatus, newDate, newStatus))
        return kVzDateValid;
    m_date = newDate;
    m_status = newStatus;
    if (bValid)
        OnValueChanged(oldDate, oldStatus, newDate, newStatus);
    return m_status;
}

bool CVzGridCellDateTime::OnDatePickerInit(CVzDatePickerWnd& picker)
{
    if (GetStatus() != kVzDateValid) {
        picker.ClearSelection(false);
        return true;
    }
    const COleDateTime date(GetDate());
    picker.SelectionSet(date, date, false, false);
    picker.EnsureVisible(date, false);
    return true;
}

bool CVzGridCellDateTime::OnDatePickerSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION& selection)
{
    // The calendar of this cell's own drop-down: the grid may take the pick itself.
    const GridCellEventInfo* pInfo = GridCellEventInfo::stat_GetCurrent();
    if (pInfo && pInfo->pCell == this && pInfo->pGrid && pInfo->pGrid->DateTimeCellHook(this, *pInfo, selection))
        return true;
    if (!selection.m_bFinal)
        return true;
    const COleDateTime& picked = selection.m_dtBegin;
    const bool bPickedValid = picked.GetStatus() == COleDateTime::valid;
    if (!bPickedValid || bPickedValid != (GetStatus() == kVzDateValid)) {
        // A day picked into an empty cell, or the None button: the picked value as it is.
        const VzDateStatus status = picked.GetStatus() == COleDateTime::valid  ? kVzDateValid
                                    : picked.GetStatus() == COleDateTime::null ? kVzDateNull
                                                                               : kVzDateInvalid;
        SetValue(bPickedValid ? DATE(picked) : GetDate(), status);
        return true;
    }
    const COleDateTime current(GetDate());
    SetDateTimeFields(picked.GetYear(), picked.GetMonth(), picked.GetDay(), current.GetHour(),
                     current.GetMinute(), current.GetSecond());
    return true;
}

bool CVzGridCellDateTime::TrackDropDown(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (IsDisabled() || !pGrid || !pGrid->GetSafeHwnd())
        return false;
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    stat_FocusCellForAction(place);
    pGrid->InvalidateRect(place.rcCell, FALSE);
    pGrid->UpdateWindow();
    CVzPopupMenuWnd* pCreated = CVzPopupMenuWnd::stat_InstantiateForWindow(
        hWndGrid, RUNTIME_CLASS(CVzPopupDatePickerMenuWnd), reinterpret_cast<LPARAM>(this), 0);
    auto* pMenu = dynamic_cast<CVzPopupDatePickerMenuWnd*>(pCreated);
    if (!pMenu) {
        delete pCreated;
        return false;
    }
    pMenu->SetPickerParams(0, kPickerColumns, kPickerRows, CVzPopupDatePickerMenuWnd::kDefaultWindowStyle,
                           GetDatePickerStyle());
    pMenu->m_pSelectionHook = stat_PopupListEventForwarders.pfnDatePickerSelection;
    pMenu->m_pSelectionCookie = this;
    pMenu->m_pInitContentHook = stat_PopupListEventForwarders.pfnDatePickerInit;
    pMenu->m_pInitContentCookie = this;
    if (!pMenu->CreateRootMenu(hWndGrid)) {
        delete pMenu;
        return true;
    }
    GridCellEventInfo info(this, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    CRect rcScreen = place.rcCell;
    pGrid->ClientToScreen(rcScreen);
    const CPoint ptAt(rcScreen.right + pMenu->GetShadowSize(), rcScreen.bottom);
    const CRect rcExclude(ptAt, ptAt);
    const DATE oldDate = GetDate();
    const VzDateStatus oldStatus = GetStatus();
    stat_SetDropDownCell(this);
    const bool bTracked = pMenu->TrackPopupMenuEx(kPickerTrackFlags, ptAt.x, ptAt.y, rcExclude);
    if (!bTracked) {
        stat_SetDropDownCell(nullptr);
        // A menu that never got its window is still ours to delete.
        if (VzPopupMenuLiveList::Contains(pMenu) && !pMenu->GetSafeHwnd())
            delete pMenu;
        return true;
    }
    if (!::IsWindow(hWndGrid))
        return true;
    // The cell may have been destroyed while the calendar was open.
    if (stat_GetDropDownCell() != this)
        return true;
    stat_SetDropDownCell(nullptr);
    pGrid->InvalidateRect(place.rcCell, FALSE);
    // Only a change is reported: a calendar closed without a pick must not look like an edit.
    if (GetDate() != oldDate || GetStatus() != oldStatus)
        pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
    return OnDropDownClosed(info);
}
