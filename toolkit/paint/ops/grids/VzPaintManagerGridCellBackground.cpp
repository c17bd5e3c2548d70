// Grid backgrounds: the classic looks leave them to the grid; the Office 2007 and 2010 looks paint each
// area and cell with the header gradient or the cell's colour, the state brushes and thin separator lines
// chosen by the grid's area code.
#include "toolkit/paint/VzGridPaintSite.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Entries of the header and grid colours: the gradient's top and bottom, the lines, the short lines.
constexpr int kColorGradientTop = 0, kColorGradientBottom = 1, kColorLine = 2, kColorShortLine = 3;
constexpr int kGradientSteps = 256;
// State flags: the right or bottom edge belongs to the neighbour; frame only.
constexpr DWORD kStateRightEdgeShared = 0x80, kStateBottomEdgeShared = 0x100, kStateFrameOnly = 0x200;
// Each mask covers two bits, and either bit is enough. The masks are tested from strong to light,
// so flags of 0x34 match both strong and middle but take the strong brush.
constexpr DWORD kStateStrong = 0x30, kStateMiddle = 0x0C, kStateLight = 0x03;
// Short lines stop this far from both ends.
constexpr int kShortLineInset = 3;

// The grid's outer-area codes by the lines they take.
constexpr DWORD kHeaderRowCodes[] = {257, 258, 4353, 4354, 8449, 8450};
constexpr DWORD kFirstGroupCodes[] = {260, 1284, 2308};
constexpr DWORD kSecondGroupCodes[] = {264, 1288, 2312};
// No code appears in two of these tables, so at most one of the four line groups applies to an
// area.
constexpr DWORD kCornerCodes[] = {261, 262, 265, 266};

// The array is taken by reference so that its length is deduced; a table can grow without a change
// at the calls.
template <size_t N> bool IsOneOf(DWORD code, const DWORD (&codes)[N])
{
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Holds references to the context and rectangle, so it must not outlive them. The lines are one
// pixel thick and lie inside the rectangle: with a right edge of 100, Right fills column 99.
struct Lines
{
    CDC& dc;
    const RECT& r;
    COLORREF color;

    void Top() const { dc.FillSolidRect(r.left, r.top, r.right - r.left, 1, color); }
    void Bottom() const { dc.FillSolidRect(r.left, r.bottom - 1, r.right - r.left, 1, color); }
    void Left() const { dc.FillSolidRect(r.left, r.top, 1, r.bottom - r.top, color); }
    void Right() const { dc.FillSolidRect(r.right - 1, r.top, 1, r.bottom - r.top, color); }
    void ShortRight(COLORREF shortColor) const
    {
        dc.FillSolidRect(r.right - 1, r.top + kShortLineInset, 1, r.bottom - r.top - 2 * kShortLineInset,
                         shortColor);
    }
};

} // namespace

bool CVzPaintManager::PaintGridCellBackground(CDC& dc, const RECT& rect, LONG nColumn, LONG nRow, int nColumnArea,
                                              int nRowArea, DWORD dwAreaCode, DWORD dwStateFlags, CObject* pSource,
                                              LPARAM lParam)
{
    // False reports that nothing was painted.
    return false;
}

// Paints in layers: the gradient, then one of cell colour, shared-edge fill or state brush, and
// the separator lines last so that no fill covers them.
bool CVzPaintManagerOffice2007_Impl::PaintGridCellBackground(CDC& dc, const RECT& rect, LONG nColumn, LONG nRow,
                                                             int nColumnArea, int nRowArea, DWORD dwAreaCode,
                                                             DWORD dwStateFlags, CObject* pSource, LPARAM lParam)
{
    // The cast gives null for a null source as well as for one that is no grid paint site; both go
    // to the base look.
    const CVzGridPaintSite* pGrid = dynamic_cast<const CVzGridPaintSite*>(pSource);
    if (IsHighContrast() || !pGrid)
        return CVzPaintManagerOffice2003::PaintGridCellBackground(dc, rect, nColumn, nRow, nColumnArea, nRowArea,
                                                                  dwAreaCode, dwStateFlags, pSource, lParam);
    // A negative index marks an area outside the cells. Such areas are not asked for a colour and
    // keep COLORREF(-1), which stands for no colour of their own.
    const bool cell = nColumn >= 0 && nRow >= 0;
    const DWORD sharedEdges = dwStateFlags & (kStateRightEdgeShared | kStateBottomEdgeShared);
    const COLORREF cellColor =
        cell ? pGrid->QueryCellBackgroundColor(nColumn, nRow, nColumnArea, nRowArea, dwAreaCode, dwStateFlags)
             : COLORREF(-1);
    if (cellColor == COLORREF(-1) || sharedEdges || !cell)
        stat_PaintGradientRect(dc, rect, m_arrScrollHeaderColors[kColorGradientBottom],
                               m_arrScrollHeaderColors[kColorGradientTop], true, kGradientSteps);
    // A cell's own colour wins over shared edges and state brushes, so neither shows on a coloured
    // cell.
    if (cellColor != COLORREF(-1))
        dc.FillSolidRect(&rect, cellColor);
    else if (sharedEdges) {
        // The fill stops one pixel short at a shared edge, where the gradient stays visible. With
        // a rectangle 100 wide and flag 0x80, columns 0 to 98 are filled and column 99 keeps the
        // gradient.
        RECT inside = rect;
        if (dwStateFlags & kStateRightEdgeShared)
            --inside.right;
        if (dwStateFlags & kStateBottomEdgeShared)
            --inside.bottom;
        dc.FillSolidRect(&inside, pGrid->GetGridColor(COLOR_3DDKSHADOW));
    } else {
        // Zero means no state. The light state is dropped when both area numbers are non-zero:
        // flags 0x01 with areas 1 and 1 give no brush, with areas 1 and 0 the light one. The
        // stronger states have no such limit.
        int brush = 0;
        if (dwStateFlags & kStateStrong)
            brush = CVzGridPaintSite::kBrushStrongState;
        else if (dwStateFlags & kStateMiddle)
            brush = CVzGridPaintSite::kBrushMiddleState;
        else if ((dwStateFlags & kStateLight) && !(nColumnArea != 0 && nRowArea != 0))
            brush = CVzGridPaintSite::kBrushLightState;
        // A null brush leaves the gradient as it is. The grid's brush is used but not deleted
        // here.
        if (HBRUSH hBrush = brush ? pGrid->GetStateBrush(brush) : nullptr)
            ::FillRect(dc.m_hDC, &rect, hBrush);
    }

    const Lines lines{dc, rect, m_arrScrollHeaderColors[kColorLine]};
    const COLORREF shortColor = m_arrScrollHeaderColors[kColorShortLine];
    // Frame only settles the lines by itself, whatever the area code says.
    if (dwStateFlags & kStateFrameOnly) {
        lines.Top();
        lines.Bottom();
        lines.Left();
        lines.Right();
        return true;
    }
    const bool firstGroup = IsOneOf(dwAreaCode, kFirstGroupCodes), secondGroup = IsOneOf(dwAreaCode, kSecondGroupCodes);
    const bool headerRow = IsOneOf(dwAreaCode, kHeaderRowCodes), corner = IsOneOf(dwAreaCode, kCornerCodes);
    if (cell) {
        if (headerRow) {
            lines.ShortRight(shortColor);
            // Only the first row draws a top line; the rows below it are set off by the bottom
            // line of the row above.
            if (nRow == 0)
                lines.Top();
            lines.Bottom();
        } else if (firstGroup || secondGroup) {
            lines.Bottom();
            if (nColumn == 0)
                lines.Left();
            // The group's last column closes with a full line, the others with a short one. With
            // three columns, column 2 gets the full line and columns 0 and 1 the short one.
            if (nColumn == pGrid->GetGroupColumnCount(secondGroup) - 1)
                lines.Right();
            else
                lines.ShortRight(shortColor);
        } else if (corner) {
            lines.Top();
            lines.Bottom();
            lines.Left();
            lines.Right();
        }
    } else if (nColumn < 0 && nRow < 0) {
        if (headerRow || corner) {
            lines.Top();
            lines.Bottom();
        }
        if (firstGroup || secondGroup || corner) {
            lines.Left();
            lines.Right();
        }
    }
    // Also true for area codes that match no table, since the background has been painted by then.
    return true;
}
