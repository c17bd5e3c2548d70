// What the grid tells the Office looks when they paint its backgrounds: the cell's own colour, the
// item colours and the selection-state brushes, and the column counts of its outer left and right groups.
#include "toolkit/grid/windows/VzGridWnd.h"

namespace {

// The theme names the state brushes by their byte values; the grid's item brushes take them signed.
constexpr int kStateBrushBase = 256;

} // namespace

COLORREF CVzGridWnd::QueryCellBackgroundColor(LONG nColumn, LONG nRow, int nColumnArea, int nRowArea, DWORD,
                                              DWORD) const
{
    return OnBaseGridQueryCellBackColor(int(nColumn), int(nRow), nColumnArea, nRowArea);
}

HBRUSH CVzGridWnd::GetStateBrush(int nBrushIndex) const
{
    return GetItemBrush(nBrushIndex - kStateBrushBase);
}

COLORREF CVzGridWnd::GetGridColor(int nColorIndex) const
{
    return GetItemColor(nColorIndex);
}

LONG CVzGridWnd::GetGroupColumnCount(bool bSecondGroup) const
{
    return bSecondGroup ? GetOuterColumnCountRight() : GetOuterColumnCountLeft();
}
