// CVzGridInplaceLL: the in-place editor of the coordinate cells: the latitude/longitude window with
// the cell's settings and text mode. Its value is the position's text: each change of the position is
// checked with the cell as that text and a refused one does not happen; Enter (or leaving the editor)
// stores the text into the cell, Escape and cancel-mode end without storing. It ends exactly once and
// destroys itself.
#pragma once

#include "toolkit/grid/editors/VzGIED.h"
#include "toolkit/pickers/geo/VzLLEditWnd.h"

class CVzGridInplaceLL : public CVzGIED<CVzLLEditWnd>
{
public:
    CVzGridInplaceLL(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell, const CRect& rcEditor,
                     int nPrevColumn, int nPrevRow);

    // Creates and shows the window with the cell's position; on failure the object has deleted itself.
    bool CreateEditor();
    // Checks the position's text with the cell; an accepted one becomes the last accepted text.
    bool ValidateValue(bool bEnding) override;
    // A change the cell refuses is vetoed before the window's own listeners hear of it.
    bool OnValueChanging(double dOldLongitude, double dNewLongitude, double dOldLatitude, double dNewLatitude,
                         CVzLLBaseControlProperties* pSource) override;
    const CString& GetAcceptedText() const { return m_strAccepted; }

protected:
    void ReportEnd(HWND hWndEditor, bool bApply) override;
    bool CheckWithCell(CString& strText, bool bEnding);

    CString m_strInitial;
    CString m_strAccepted;
};
