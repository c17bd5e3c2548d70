// CVzGridInplaceEditMasked: the in-place editor of the masked text cells: the plain in-place edit's
// behaviour over the masked edit, which takes the cell's mask, rules, prompt and options and starts
// from the cell's text as the mask shapes it.
#pragma once

#include "toolkit/controls/edits/VzEditMasked.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"

class CVzGridInplaceEditMasked : public CVzGridInplaceEditOf<CVzEditMasked>
{
public:
    CVzGridInplaceEditMasked(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                             const CRect& rcEditor, int nPrevColumn, int nPrevRow);

protected:
    void FillEditor() override;
};
