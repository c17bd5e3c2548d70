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

protected:
    void FillEditor() override;
};
