// CVzGridInplaceDuration: the in-place editor of the duration cells: the duration window with the
// cell's parts, limit and stepping. Each change of the span is checked with the cell and a refused one
// does not happen; Enter (or leaving the editor) stores the span into the cell, Escape and cancel-mode
// end without storing. It ends exactly once and destroys itself.
#pragma once

#include "toolkit/pickers/partedit/VzDurationWnd.h"
#include "toolkit/grid/editors/VzGIED.h"

class CVzGridInplaceDuration : public CVzGIED<CVzDurationWnd>
{
public:
    CVzGridInplaceDuration(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                           const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // Creates and shows the window with the cell's span; on failure the object has deleted itself.
    bool CreateEditor();
    bool ValidateValue(bool bEnding) override;
    // A change the cell refuses is vetoed before the window's own listeners hear of it.
    bool OnValueChanging(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew) override;
    const COleDateTimeSpan& GetAcceptedValue() const { return m_accepted; }

protected:
    void ReportEnd(HWND hWndEditor, bool bApply) override;
    bool CheckWithCell(COleDateTimeSpan& span, bool bEnding);

    COleDateTimeSpan m_initial = MakeNullSpan();
    COleDateTimeSpan m_accepted = MakeNullSpan();

private:
    static COleDateTimeSpan MakeNullSpan();
};
