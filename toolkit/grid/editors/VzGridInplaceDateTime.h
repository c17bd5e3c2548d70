// CVzGridInplaceDateTime: the in-place editor of the date-time cells: the date-time window in the
// cell's mode and clock with the cell's parts. Each change of the date is checked with the cell and a
// refused one does not happen; Enter (or leaving the editor) stores the date into the cell, Escape and
// cancel-mode end without storing. It ends exactly once and destroys itself.
#pragma once

#include "toolkit/pickers/partedit/VzDateTimeWnd.h"
#include "toolkit/grid/editors/VzGIED.h"

class CVzGridInplaceDateTime : public CVzGIED<CVzDateTimeWnd>
{
public:
    CVzGridInplaceDateTime(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                           const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // Creates and shows the window with the cell's date, or the current time when the cell shows none;
    // on failure the object has deleted itself.
    bool CreateEditor();
    bool ValidateValue(bool bEnding) override;
    // A change the cell refuses is vetoed before the window's own listeners hear of it.
    bool OnDateTimeChanging(const COleDateTime& dtOld, const COleDateTime& dtNew) override;
    const COleDateTime& GetAcceptedValue() const { return m_accepted; }

protected:
    void ReportEnd(HWND hWndEditor, bool bApply) override;
    bool CheckWithCell(COleDateTime& value, bool bEnding);

    COleDateTime m_initial = MakeNullDate();
    COleDateTime m_accepted = MakeNullDate();

private:
    static COleDateTime MakeNullDate();
};
