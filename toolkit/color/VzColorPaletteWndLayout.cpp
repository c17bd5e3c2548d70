// CVzColorPaletteWnd's grid: columns, cell and header rectangles, visible rows, hit testing and the
// scroll sizes. Coordinates are client coordinates before the scroll offset. With the header on, the
// first two cell places of the first two rows hold the swatches.
#include "toolkit/color/VzColorPaletteWnd.h"

#include <algorithm>

namespace {

// Works out where the palette's colours lie and which of them a point touches. Rows, centring,
// cell rectangles and content height all follow from the column count, so they agree only when
// computed with the same one. CalcVisibleRows picks the rows, GetRowItems turns a row into colour
// indices, and ForEachCellOfRows joins the indices to their rectangles for hit testing and
// painting. CalcCellRect and GetRowItems both encode the places lost to the header and have to
// change together. The methods are const and store no layout.
constexpr int kCellSize = 15, kCellGap = 3, kMargin = 3;
constexpr int kHeaderMinColumns = 2;
// The header takes two cell places in each of the first two rows.
constexpr int kHeaderPlaces = 4;
// A third of a cell: how far the two swatches stand apart from the header's centre.
constexpr int kSwatchOffset = kCellSize / 3;
// Pages longer than this many lines keep one line of the previous page in view.
constexpr int kPageOverlapLines = 3;

} // namespace

CSize CVzColorPaletteWnd::GetClientSizeNow() const
{
    // Without a window the size is zero, which makes CalcVisibleRows report nothing to draw or
    // hit.
    if (m_hWnd == nullptr)
        return CSize(0, 0);
    CRect rcLayout;
    const_cast<CVzColorPaletteWnd*>(this)->GetClientLayoutRect(rcLayout);
    return rcLayout.Size();
}

void CVzColorPaletteWnd::GetCellMetrics(CSize& sizeCell, CSize& sizeGap, CSize& sizeMargin) const
{
    sizeCell = CSize(kCellSize, kCellSize);
    sizeGap = CSize(kCellGap, kCellGap);
    sizeMargin = CSize(kMargin, kMargin);
}

int CVzColorPaletteWnd::CalcColumnCount(int nMin, int nMax) const
{
    // Both limits are raised, so that the header's two columns fit even when the caller allows
    // only one.
    if ((m_dwPaletteStyle & kStyleHeader) != 0) {
        nMin = std::max(nMin, kHeaderMinColumns);
        nMax = std::max(nMax, kHeaderMinColumns);
    }
    CSize cell, gap, margin;
    GetCellMetrics(cell, gap, margin);
    // The last column needs no gap after it, hence the gap added back before dividing. A client
    // width of 200 leaves 194 usable, and (194 + 3) / 18 gives 10 columns.
    const int usable = int(GetClientSizeNow().cx - 2 * margin.cx);
    if (cell.cx + gap.cx >= usable)
        return nMin;
    // The minimum is applied last and so wins over both the width and nMax.
    return std::max(std::min(int((usable + gap.cx) / (cell.cx + gap.cx)), nMax), nMin);
}

int CVzColorPaletteWnd::GetItemCount() const
{
    return int(m_colors.GetSize()) + ((m_dwPaletteStyle & kStyleHeader) != 0 ? kHeaderPlaces : 0);
}

// Rounds up, so a partly filled last row counts. With the header, 20 colours take 24 places, which
// is 3 rows of 10. A column count of zero or less gives no rows instead of a division by zero.
int CVzColorPaletteWnd::GetRowCount(int nColumns) const
{
    return nColumns > 0 ? (GetItemCount() + nColumns - 1) / nColumns : 0;
}

// Half of the width left over beside a full row, or 0 when the grid is as wide as the client area
// or wider. Ten columns take 10 * 18 + 6 - 3 = 183 pixels, so a client width of 200 shifts the
// grid by 8.
int CVzColorPaletteWnd::GetCenteringShift(int nColumns) const
{
    if ((m_dwPaletteStyle & kStyleCentered) == 0)
        return 0;
    CSize cell, gap, margin;
    GetCellMetrics(cell, gap, margin);
    const int gridWidth = nColumns * (cell.cx + gap.cx) + 2 * margin.cx - gap.cx;
    const int clientWidth = GetClientSizeNow().cx;
    return gridWidth < clientWidth ? (clientWidth - gridWidth) / 2 : 0;
}

// Turns a colour index into a place in the grid by skipping the header's places: 2 for colours in
// the first row, 4 for all later ones. With 10 columns and the header, index 7 goes to place 9,
// the end of row 0, and index 8 to place 12, the third column of row 1. nColumns must not be zero.
void CVzColorPaletteWnd::CalcCellRect(int nIndex, RECT& rect, int nColumns, const CSize& sizeCell,
                                      const CSize& sizeGap, const CSize& sizeMargin) const
{
    if ((m_dwPaletteStyle & kStyleHeader) != 0)
        nIndex += nIndex < nColumns - kHeaderMinColumns ? kHeaderMinColumns : kHeaderPlaces;
    const int x = (nIndex % nColumns) * (sizeCell.cx + sizeGap.cx) + sizeMargin.cx + GetCenteringShift(nColumns);
    const int y = (nIndex / nColumns) * (sizeCell.cy + sizeGap.cy) + sizeMargin.cy;
    rect = {x, y, x + sizeCell.cx, y + sizeCell.cy};
}

// The header covers two cells and the gap between them each way, 33 by 33 pixels. A single swatch
// sits in its centre; with the background style the two move 5 pixels apart from it diagonally and
// overlap. The same centring shift as for the cells keeps the header in line with the grid.
void CVzColorPaletteWnd::CalcHeaderRects(RECT& rcHeader, RECT& rcForeground, RECT& rcBackground) const
{
    CSize cell, gap, margin;
    GetCellMetrics(cell, gap, margin);
    const int shift = GetCenteringShift(GetColumnCount());
    CRect header(margin.cx, margin.cy, margin.cx + 2 * cell.cx + gap.cx, margin.cy + 2 * cell.cy + gap.cy);
    header.OffsetRect(shift, 0);
    CRect swatch(CPoint(header.left + (header.Width() - cell.cx) / 2, header.top + (header.Height() - cell.cy) / 2),
                 cell);
    CRect foreground(swatch), background(swatch);
    if ((m_dwPaletteStyle & kStyleBackgroundSwatch) != 0) {
        foreground.OffsetRect(-kSwatchOffset, -kSwatchOffset);
        background.OffsetRect(kSwatchOffset, kSwatchOffset);
    }
    rcHeader = header;
    rcForeground = foreground;
    rcBackground = background;
}

int CVzColorPaletteWnd::CalcContentHeight() const
{
    CSize cell, gap, margin;
    GetCellMetrics(cell, gap, margin);
    const int nColumns = GetColumnCount();
    const int nRows = GetRowCount(nColumns);
    int height = nRows * (cell.cy + gap.cy) + 2 * margin.cy;
    // The row test also protects the remainder: GetRowCount answers 0 when there are no columns.
    if (nRows > 0 && GetItemCount() % nColumns != 0)
        height -= gap.cy;
    return height;
}

bool CVzColorPaletteWnd::CalcVisibleRows(int& nFirst, int& nLast, bool& bHeaderVisible) const
{
    // The outputs are set before the first exit, so a caller that gets false sees -1 and no
    // header. An empty palette exits here too, so its header is neither painted nor hit.
    nFirst = nLast = -1;
    bHeaderVisible = false;
    const CSize sizeClient = GetClientSizeNow();
    if (m_colors.IsEmpty() || sizeClient.cx <= 0 || sizeClient.cy <= 0)
        return false;
    CSize cell, gap, margin;
    GetCellMetrics(cell, gap, margin);
    const int visibleHeight = int(sizeClient.cy - 2 * margin.cy);
    if (visibleHeight <= 0)
        return false;
    const int line = int(cell.cy + gap.cy);
    CPoint ptScroll;
    GetScrollPosPoint(ptScroll);
    const int lastRow = GetRowCount(GetColumnCount()) - 1;
    nFirst = std::min(int(ptScroll.y / line), lastRow);
    // The extra row allows for a first row that is partly scrolled away. With a client height of
    // 100 and a scroll position of 40, the rows are 2 to 94 / 18 + 1 + 2 = 8, cut to the last row
    // there is.
    nLast = std::min(int(visibleHeight / line + 1 + ptScroll.y / line), lastRow);
    bHeaderVisible = (m_dwPaletteStyle & kStyleHeader) != 0 && nFirst < 2;
    return true;
}

// Gives the inclusive range of colour indices in a row, the reverse of the mapping in
// CalcCellRect. With the header and 10 columns, row 0 holds 0 to 7, row 1 holds 8 to 15 and row 2
// starts at 16. The outputs mean something only when the answer is true.
bool CVzColorPaletteWnd::GetRowItems(int nRow, int& nFirst, int& nLast) const
{
    const int nColumns = GetColumnCount();
    if (nRow < 0 || m_colors.IsEmpty() || nRow >= GetRowCount(nColumns))
        return false;
    if ((m_dwPaletteStyle & kStyleHeader) != 0) {
        // The header fills these rows completely, so the first colour is in row 2.
        if (nRow < 2 && nColumns <= kHeaderMinColumns)
            return false;
        if (nRow == 0) {
            nFirst = 0;
            nLast = nColumns - 3;
        } else if (nRow == 1) {
            nFirst = nColumns - 2;
            nLast = 2 * nColumns - 5;
        } else {
            nFirst = nRow * nColumns - kHeaderPlaces;
            nLast = nFirst + nColumns - 1;
        }
    } else {
        nFirst = nRow * nColumns;
        nLast = nFirst + nColumns - 1;
    }
    // The last row may be only partly filled.
    nLast = std::min(nLast, int(m_colors.GetSize()) - 1);
    return nFirst <= nLast;
}

// Takes a point in the visible client area and moves each rectangle by the scroll position to meet
// it, so *pRect is in visible coordinates as well. Either pointer may be null, and neither target
// is written when nothing is hit.
int CVzColorPaletteWnd::HitTest(int x, int y, RECT* pRect, COLORREF* pColor) const
{
    int nFirst = 0, nLast = 0;
    bool bHeaderVisible = false;
    if (!CalcVisibleRows(nFirst, nLast, bHeaderVisible))
        return kHitNothing;
    CPoint ptScroll;
    GetScrollPosPoint(ptScroll);
    const CPoint point(x, y);
    auto answer = [&](int nIndex, CRect rect, COLORREF colour) {
        if (pRect != nullptr)
            *pRect = rect;
        if (pColor != nullptr)
            *pColor = colour;
        return nIndex;
    };
    if (bHeaderVisible) {
        CRect rcHeader, rcForeground, rcBackground;
        CalcHeaderRects(rcHeader, rcForeground, rcBackground);
        rcHeader.OffsetRect(-ptScroll);
        rcForeground.OffsetRect(-ptScroll);
        rcBackground.OffsetRect(-ptScroll);
        if (rcHeader.PtInRect(point)) {
            // The foreground swatch is tested first because it is painted over the background one
            // where they overlap.
            if (rcForeground.PtInRect(point))
                return answer(kHitForeground, rcForeground, m_clrForeground);
            if ((m_dwPaletteStyle & kStyleBackgroundSwatch) != 0 && rcBackground.PtInRect(point))
                return answer(kHitBackground, rcBackground, m_clrBackground);
        }
    }
    int nHit = kHitNothing;
    ForEachCellOfRows(nFirst, nLast, [&](int nIndex, CRect rect) {
        rect.OffsetRect(-ptScroll);
        // Every cell of a row has the same top and bottom, so one failed height test rules out the
        // whole row.
        if (point.y < rect.top || point.y >= rect.bottom)
            return false;
        if (rect.PtInRect(point))
            nHit = answer(nIndex, rect, m_colors[nIndex]);
        return nHit == kHitNothing;
    });
    return nHit;
}

// Visits the cells row by row with rectangles before the scroll offset. A visitor that answers
// false ends only the current row; the walk goes on with the next one.
void CVzColorPaletteWnd::ForEachCellOfRows(int nFirstRow, int nLastRow,
                                           const std::function<bool(int, CRect)>& visit) const
{
    CSize cell, gap, margin;
    GetCellMetrics(cell, gap, margin);
    const int nColumns = GetColumnCount();
    for (int nRow = nFirstRow; nRow <= nLastRow; ++nRow) {
        int nFirstItem = 0, nLastItem = 0;
        if (!GetRowItems(nRow, nFirstItem, nLastItem))
            continue;
        for (int nIndex = nFirstItem; nIndex <= nLastItem; ++nIndex) {
            CRect rect;
            CalcCellRect(nIndex, rect, nColumns, cell, gap, margin);
            if (!visit(nIndex, rect))
                break;
        }
    }
}

// ---- Scroll sizes ----

void CVzColorPaletteWnd::GetScrollTotalSize(CSize& size) const
{
    // The zero width means there is nothing to scroll sideways.
    size = CSize(0, (m_dwPaletteStyle & kStyleNoScrollExtent) != 0 ? 0 : CalcContentHeight());
}

void CVzColorPaletteWnd::GetScrollLineSize(CSize& size, int) const
{
    CSize cell, gap, margin;
    GetCellMetrics(cell, gap, margin);
    size = cell + gap;
}

// A client area of 200 by 100 gives a page of 182 by 82, while a height of 40 is not above 3 * 18
// and stays whole. The final maximum keeps a page at least one line long, even without a window.
void CVzColorPaletteWnd::GetScrollPageSize(CSize& size, int nDirection) const
{
    CSize line;
    GetScrollLineSize(line, nDirection);
    size = GetClientSizeNow();
    if (size.cx > kPageOverlapLines * line.cx)
        size.cx -= line.cx;
    if (size.cy > kPageOverlapLines * line.cy)
        size.cy -= line.cy;
    size.cx = std::max(size.cx, line.cx);
    size.cy = std::max(size.cy, line.cy);
}
