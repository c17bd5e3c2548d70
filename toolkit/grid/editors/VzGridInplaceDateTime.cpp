/*
 * Takes a cell's date into a window of editable parts, checks it with the cell at each change and
 * hands the result back at the end. CreateEditor reads mode, clock, parts and date from the cell.
 * After that OnDateTimeChanging and the closing ValidateValue both go through CheckWithCell, which
 * moves m_accepted on when the cell agrees. ReportEnd passes on m_accepted, not what the window
 * holds, while m_initial keeps the starting date throughout.
 */
#include "toolkit/grid/editors/VzGridInplaceDateTime.h"

#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"

CVzGridInplaceDateTime::CVzGridInplaceDateTime(HWND hWndParent, const GridCellPlace& place,
                                               CVzGridCell* pCell, const CRect& rcEditor, int nPrevColumn,
                                               int nPrevRow)
    : CVzGIED<CVzDateTimeWnd>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

COleDateTime CVzGridInplaceDateTime::MakeNullDate()
{
    // A default COleDateTime is a valid date of value 0, so the null status has to be set
    // explicitly.
    COleDateTime value;
    value.SetStatus(COleDateTime::null);
    return value;
}

bool CVzGridInplaceDateTime::CreateEditor()
{
    auto* pDateTime = dynamic_cast<CVzGridCellDateTime*>(m_pCell);
    // The tests stop at the first failure, and their order counts: CreateEditorWindow sends the
    // font to the window, so the font is made before it.
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !pDateTime || !MakeEditorFont() || !CreateEditorWindow()) {
        if (m_hWnd)
            DestroyWindow();
        delete this;
        return false;
    }
    const int nMode = pDateTime->GetMode();
    SetMode(nMode);
    SetFormatFlags(pDateTime->GetClock());
    // The cell numbers its parts from 0 (year) to 6 (designator), one less than the window's kinds.
    const bool bDate = nMode != kModeTimeOnly, bTime = nMode != kModeDateOnly;
    for (int nKind = kKindYear; nKind <= kKindDesignator; ++nKind)
        if (nKind <= kKindDay ? bDate : bTime)
            ShowItem(nKind, pDateTime->IsPartVisible(nKind - kKindYear + CVzGridCellDateTime::kYear), false);
    // A cell that shows no date starts the editor from the current time, so that its parts can be edited.
    COleDateTime value;
    if (pDateTime->IsValueHidden() || pDateTime->IsEmpty() || pDateTime->GetStatus() == kVzDateNull) {
        value = COleDateTime::GetCurrentTime();
    } else {
        value = COleDateTime(pDateTime->GetDate());
        if (pDateTime->GetStatus() != kVzDateValid)
            value.SetStatus(COleDateTime::invalid);
    }
    // Until FinishCreation clears m_bCreating, OnDateTimeChanging does not ask the cell, so the
    // cell's own date is not checked against it.
    m_initial = m_accepted = value;
    SetDateTimeClamped(value, true, false);
    FinishCreation();
    return true;
}

bool CVzGridInplaceDateTime::CheckWithCell(COleDateTime& value, bool bEnding)
{
    const HWND hWnd = m_hWnd;
    if (!m_pCell || !m_pCell->OnDateTimeEditNotify(m_place, hWnd, m_initial, m_accepted, value, bEnding))
        return false;
    // The cell's hook may have ended the edit and with it this object.
    if (::IsWindow(hWnd))
        m_accepted = value;
    return true;
}

bool CVzGridInplaceDateTime::ValidateValue(bool bEnding)
{
    COleDateTime value = GetDateTime();
    return CheckWithCell(value, bEnding);
}

bool CVzGridInplaceDateTime::OnDateTimeChanging(const COleDateTime& dtOld, const COleDateTime& dtNew)
{
    // While the edit ends, EndEdit makes the check itself through ValidateValue(true).
    if (!m_bCreating && !IsEnding()) {
        COleDateTime value = dtNew;
        if (!CheckWithCell(value, false))
            return false;
    }
    return CVzGIED<CVzDateTimeWnd>::OnDateTimeChanging(dtOld, dtNew);
}

void CVzGridInplaceDateTime::ReportEnd(HWND hWndEditor, bool bApply)
{
    if (m_pCell)
        m_pCell->OnDateTimeEditComplete(m_place, hWndEditor, m_accepted, bApply);
}
