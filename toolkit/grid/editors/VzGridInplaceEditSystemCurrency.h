// CVzGridInplaceEditSystemCurrency: the in-place editor of the system currency cells: the plain
// in-place edit's behaviour over the locale currency edit, started from the cell's number.
#pragma once

#include "VzEditSystemCurrency.h"
#include "VzGridInplaceEdit.h"

class CVzGridInplaceEditSystemCurrency : public CVzGridInplaceEditOf<CVzEditSystemCurrency>
{
public:
    CVzGridInplaceEditSystemCurrency(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                     const CRect& rcEditor, int nPrevColumn, int nPrevRow);

protected:
    void FillEditor() override;
};
