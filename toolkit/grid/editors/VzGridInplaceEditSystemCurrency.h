// CVzGridInplaceEditSystemCurrency: the in-place editor of the system currency cells: the plain
// in-place edit's behaviour over the locale currency edit, started from the cell's number.
#pragma once

#include "toolkit/controls/edits/VzEditSystemCurrency.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"

class CVzGridInplaceEditSystemCurrency : public CVzGridInplaceEditOf<CVzEditSystemCurrency>
{
public:
    CVzGridInplaceEditSystemCurrency(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                     const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // An edit left as it was filled stores nothing: the window shows the cell's value in the edit's
    // form, and storing that form would replace the cell's exact value.
    void CompleteEdit(bool bApply, UINT nKey) override;

protected:
    void FillEditor() override;

private:
    // The window's text once filled from the cell.
    CString m_strFilled;
};
