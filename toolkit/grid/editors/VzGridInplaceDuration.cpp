/*
 * Edits a cell's time span in a window of day to second parts, under the cell's control.
 * CreateEditor copies the visible parts, the limit and the span into the window. Each later change
 * reaches CheckWithCell through OnValueChanging, and the final value reaches it through
 * ValidateValue; an agreed span becomes m_accepted. ReportEnd then gives that last agreed span to
 * the cell, with a flag saying whether to apply it.
 */
#include "toolkit/grid/editors/VzGridInplaceDuration.h"

#include "toolkit/grid/cells/dates/VzGridCellDuration.h"

CVzGridInplaceDuration::CVzGridInplaceDuration(HWND hWndParent, const GridCellPlace& place,
                                               CVzGridCell* pCell, const CRect& rcEditor, int nPrevColumn,
                                               int nPrevRow)
    : CVzGIED<CVzDurationWnd>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

COleDateTimeSpan CVzGridInplaceDuration::MakeNullSpan()
{
    COleDateTimeSpan span;
    span.SetStatus(COleDateTimeSpan::null);
    return span;
}

bool CVzGridInplaceDuration::CreateEditor()
{
    auto* pDuration = dynamic_cast<CVzGridCellDuration*>(m_pCell);
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !pDuration || !MakeEditorFont() || !CreateEditorWindow()) {
        if (m_hWnd)
            DestroyWindow();
        delete this;
        return false;
    }
    // The cell numbers its parts from 1 (days) to 4 (seconds).
    for (int nKind = kKindDays; nKind <= kKindSeconds; ++nKind)
        ShowItem(nKind, pDuration->IsPartVisible(nKind - kKindDays + CVzGridCellDuration::kDays), false);
    SetOptionBit7(pDuration->GetOptionFlag());
    SetUpperLimit(pDuration->GetLimit());
    COleDateTimeSpan value;
    // A hidden or empty value starts the editor from the default span, which is zero and valid,
    // not null.
    if (!pDuration->IsValueHidden() && !pDuration->IsEmpty()) {
        // The constructor counts in days: 1.5 stands for one day and twelve hours.
        value = COleDateTimeSpan(pDuration->GetDays());
        value.SetStatus(pDuration->GetStatus() == kVzDateValid ? COleDateTimeSpan::valid
                                                               : COleDateTimeSpan::invalid);
    }
    m_initial = m_accepted = value;
    SetDuration(value);
    FinishCreation();
    return true;
}

bool CVzGridInplaceDuration::CheckWithCell(COleDateTimeSpan& span, bool bEnding)
{
    // Kept in a local, since members cannot be read once the notification has deleted this object.
    const HWND hWnd = m_hWnd;
    if (!m_pCell || !m_pCell->OnDurationEditNotify(m_place, hWnd, m_initial, m_accepted, span, bEnding))
        return false;
    // The cell's hook may have ended the edit and with it this object.
    if (::IsWindow(hWnd))
        m_accepted = span;
    // The cell's answer is returned even when the window is gone; EndEdit tests the window again
    // before it goes on.
    return true;
}

bool CVzGridInplaceDuration::ValidateValue(bool bEnding)
{
    COleDateTimeSpan span = GetDuration();
    return CheckWithCell(span, bEnding);
}

bool CVzGridInplaceDuration::OnValueChanging(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew)
{
    if (!m_bCreating && !IsEnding()) {
        COleDateTimeSpan span = spanNew;
        if (!CheckWithCell(span, false))
            return false;
    }
    return CVzGIED<CVzDurationWnd>::OnValueChanging(spanOld, spanNew);
}

void CVzGridInplaceDuration::ReportEnd(HWND hWndEditor, bool bApply)
{
    if (m_pCell)
        m_pCell->OnDurationEditComplete(m_place, hWndEditor, m_accepted, bApply);
}
