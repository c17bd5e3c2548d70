// What the Office grid backgrounds read of a grid window: its own colour for a cell, its state brushes,
// its colours and the column counts of its two groups. The grid window (CVzGridWnd) implements it; the
// theme finds it on the source object it is given.
#pragma once

#include "framework/include/afxwin.h"

class CVzGridPaintSite
{
public:
    // Brushes of the selection states: bits 4 or 5, bits 2 or 3, bits 0 or 1 of the cell's state flags.
    static constexpr int kBrushStrongState = 253, kBrushMiddleState = 254, kBrushLightState = 255;

    // The grid's own background colour of the cell, -1 when it has none.
    virtual COLORREF QueryCellBackgroundColor(LONG nColumn, LONG nRow, int nColumnArea, int nRowArea,
                                              DWORD dwAreaCode, DWORD dwStateFlags) const = 0;
    // One of the state brushes above; null when the grid has none.
    virtual HBRUSH GetStateBrush(int nBrushIndex) const = 0;
    virtual COLORREF GetGridColor(int nColorIndex) const = 0;
    // The number of columns of the first or the second group (the last-column test).
    virtual LONG GetGroupColumnCount(bool bSecondGroup) const = 0;

protected:
    ~CVzGridPaintSite() = default;
};
