// CVzPropertyGridCellArea: the name cell of a property grid row (and the value cell of a category
// row). It fills category rows and the indent strip in the category colour, paints category names
// bold, indents the names of compound parts, and turns a press on its check box into the item's
// check state through the grid window. It never opens an editor.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellStringDM.h"

class CVzPropertyGridCellArea : public CVzGridCellStringDM
{
    DECLARE_SERIAL(CVzPropertyGridCellArea)
public:
    // Left margin added per enclosing compound value.
    static constexpr int kPartIndent = 14;

    explicit CVzPropertyGridCellArea(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    bool PaintBackground(CDC& dc, const GridCellPlace& place) override;
    bool Paint(CDC& dc, const GridCellPlace& place) override;
    HFONT QueryFont(const GridCellPlace& place, bool& bDelete) const override;
    CRect GetTextMargins(const GridCellPlace& place) const override;
    COLORREF GetTextColorForState(const GridCellPlace& place) const override;
    // A category row shows no hover highlight.
    int OnMouseEvent(CVzGridWnd& grid, const GridHitInfo& hit, bool bEnter, bool bLeave) override;
    bool OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags) override;
    HWND CreateInplaceEditor(const GridCellPlace&, HWND, const CRect&, int, int) override { return nullptr; }
};
