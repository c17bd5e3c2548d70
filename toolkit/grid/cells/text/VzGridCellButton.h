// CVzGridCellButton: a cell that is one push button carrying the cell's icon, check mark and text.
// What a press does is the grid's button hook's or a derived class's business; it never edits.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellButton : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellButton)
public:
    explicit CVzGridCellButton(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    HWND CreateInplaceEditor(const GridCellPlace&, HWND, const CRect&, int, int) override { return nullptr; }
    // The face over the whole cell, then the icon, the check mark and the text on it.
    bool Paint(CDC& dc, const GridCellPlace& place) override;
    // The face without the ellipsis glyph, over the window colour, in every look.
    void PaintButton(CDC& dc, const GridCellPlace& place, const CRect& rcButton, int nKind, bool bPressed,
                     bool bHover, bool bFocus, bool bEnabled) override;
    // Four pixels on every side of the text.
    CRect GetTextMargins(const GridCellPlace&) const override { return CRect(4, 4, 4, 4); }
    // Hover and selection do not colour a button's text.
    COLORREF GetTextColorForState(const GridCellPlace& place) const override;
    // The whole cell is the button; the icon-and-check block starts 3 pixels in, the text takes what the
    // block and the margins leave.
    void CalcLayout(CDC& dc, const GridCellPlace& place, const GridCellPartSizes& sizes,
                    GridCellLayout& layout) override;
};
