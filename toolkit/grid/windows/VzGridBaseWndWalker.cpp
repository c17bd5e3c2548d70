// CVzGridBaseWnd: the area walker that both paints and hit-tests, and the hit test built on it. One
// walk over the same rectangles keeps painting and hit testing in agreement about where a cell is.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

namespace {

// Walk orders of the bands (after the inner area) for the two loop kinds.
constexpr DWORD kColumnsFirstOrder[] = {
    CVzGridBaseWnd::kAreaInner,       CVzGridBaseWnd::kAreaFrozenBottom, CVzGridBaseWnd::kAreaFrozenTop,
    CVzGridBaseWnd::kAreaFrozenRight, CVzGridBaseWnd::kAreaFrozenLeft,   CVzGridBaseWnd::kAreaBottom,
    CVzGridBaseWnd::kAreaTop,         CVzGridBaseWnd::kAreaRight,        CVzGridBaseWnd::kAreaLeft};
// It mirrors the other order with the axes swapped: the side bands come before the bottom and top
// ones. The order matters, because a hit test stops at the first area that answers while painting
// lets a later area draw over an earlier one.
constexpr DWORD kRowsFirstOrder[] = {
    CVzGridBaseWnd::kAreaInner,       CVzGridBaseWnd::kAreaFrozenRight, CVzGridBaseWnd::kAreaFrozenLeft,
    CVzGridBaseWnd::kAreaFrozenBottom, CVzGridBaseWnd::kAreaFrozenTop,  CVzGridBaseWnd::kAreaRight,
    CVzGridBaseWnd::kAreaLeft,        CVzGridBaseWnd::kAreaBottom,      CVzGridBaseWnd::kAreaTop};
constexpr DWORD kFrozenCorners[] = {CVzGridBaseWnd::kAreaFrozenTopLeft, CVzGridBaseWnd::kAreaFrozenTopRight,
                                    CVzGridBaseWnd::kAreaFrozenBottomLeft, CVzGridBaseWnd::kAreaFrozenBottomRight};
constexpr DWORD kOuterCorners[] = {CVzGridBaseWnd::kAreaCornerTopLeft, CVzGridBaseWnd::kAreaCornerTopRight,
                                   CVzGridBaseWnd::kAreaCornerBottomLeft, CVzGridBaseWnd::kAreaCornerBottomRight};
constexpr DWORD kOuterPieces[] = {
    CVzGridBaseWnd::kAreaTopBesideLeft,    CVzGridBaseWnd::kAreaTopBesideRight,
    CVzGridBaseWnd::kAreaBottomBesideLeft, CVzGridBaseWnd::kAreaBottomBesideRight,
    CVzGridBaseWnd::kAreaLeftBesideTop,    CVzGridBaseWnd::kAreaLeftBesideBottom,
    CVzGridBaseWnd::kAreaRightBesideTop,   CVzGridBaseWnd::kAreaRightBesideBottom};

} // namespace

// ---- Bands and lines ----

void CVzGridBaseWnd::PartsOfArea(DWORD dwArea, BandPart& horz, BandPart& vert) const
{
    // The outer bits are tested before the frozen ones, so an outer side wins if an area carries
    // both. An axis with none of its bits set scrolls: an area with only kOuterTop is
    // kPartNearOuter vertically and kPartScrolling horizontally.
    horz = (dwArea & GridHitInfo::kOuterLeft)     ? kPartNearOuter
           : (dwArea & GridHitInfo::kOuterRight)  ? kPartFarOuter
           : (dwArea & GridHitInfo::kFrozenLeft)  ? kPartNearFrozen
           : (dwArea & GridHitInfo::kFrozenRight) ? kPartFarFrozen
                                                  : kPartScrolling;
    vert = (dwArea & GridHitInfo::kOuterTop)       ? kPartNearOuter
           : (dwArea & GridHitInfo::kOuterBottom)  ? kPartFarOuter
           : (dwArea & GridHitInfo::kFrozenTop)    ? kPartNearFrozen
           : (dwArea & GridHitInfo::kFrozenBottom) ? kPartFarFrozen
                                                   : kPartScrolling;
}

// Fills lines with the spans of one axis that the area shows, laid end to end from its left or top
// edge. VisitArea calls it once per axis and crosses the two lists into cells, for painting and
// hit testing alike.
void CVzGridBaseWnd::CollectLines(bool bColumns, BandPart part, const CRect& rcArea,
                                  CArray<LineSpan, const LineSpan&>& lines, DWORD dwArea, bool bHitTest)
{
    lines.RemoveAll();
    const int nAreaStart = bColumns ? rcArea.left : rcArea.top;
    const int nAreaEnd = bColumns ? rcArea.right : rcArea.bottom;
    const int nCount = bColumns ? m_nColumnCount : m_nRowCount;
    const CRect rcFrozen = GetFrozenCountsInUse();
    int nAt = nAreaStart;
    // A zero-extent line is widened by the edge margin for hit tests, so its divider can be grabbed.
    const int nWiden = bHitTest ? (bColumns ? m_rcEdgeMargins.right : m_rcEdgeMargins.bottom) : 0;
    // Appends a line at the running position and moves that position past it. Widths 50 and 30 in
    // an area starting at 100 give spans at 100 and 150 and leave nAt at 180.
    const auto Add = [&](int nIndex, int nExtent, int nBefore, int nAfter) {
        LineSpan span = {nIndex, nAt, nExtent, nBefore, nAfter};
        lines.Add(span);
        nAt += nExtent;
    };
    // Outer lines are numbered from 0 within their own band. All of them are collected, without
    // the end-of-area and out-of-range checks that the inner lines go through below.
    if (part == kPartNearOuter || part == kPartFarOuter) {
        const bool bNear = part == kPartNearOuter;
        const int nOuter = bColumns ? (bNear ? m_nOuterColumnsLeft : m_nOuterColumnsRight)
                                    : (bNear ? m_nOuterRowsTop : m_nOuterRowsBottom);
        for (int i = 0; i < nOuter; ++i)
            Add(i, bColumns ? GetOuterColumnWidth(bNear, i, false) : GetOuterRowHeight(bNear, i, true), 0, 0);
        return;
    }
    int nFirst, nLast;
    // With no frozen lines nLast becomes -1, so the loop below does not run.
    if (part == kPartNearFrozen) {
        nFirst = 0;
        nLast = (bColumns ? rcFrozen.left : rcFrozen.top) - 1;
    } else if (part == kPartFarFrozen) {
        // The far frozen lines are the last ones of the grid: 10 columns with 2 frozen at the
        // right give 8 to 9.
        nFirst = nCount - (bColumns ? rcFrozen.right : rcFrozen.bottom);
        nLast = nCount - 1;
    } else {
        GetVisibleLineRange(bColumns, nFirst, nLast, nAt);
    }
    // The end test is inclusive: in an area from 0 to 100 a line starting at 100 is still
    // collected, one that would start at 101 is not.
    for (int i = nFirst; i <= nLast && nAt <= nAreaEnd; ++i) {
        // The first out-of-range line ends the list; the lines after it are not looked at.
        if (bColumns ? IsColumnOutOfRange(i, dwArea) : IsRowOutOfRange(i, dwArea))
            break;
        int nBefore, nAfter;
        int nExtent = InnerExtent(bColumns, i, nBefore, nAfter);
        // The negative extent tells VisitCell that the line is widened. nAt stays put, so the next
        // line starts at the same place and overlaps it: with a margin of 3, a hidden column at
        // 200 covers 200 to 202 and the next column also starts at 200. The hidden one comes
        // earlier in the list and so is hit first.
        if (nExtent == 0 && nWiden > 0) {
            LineSpan span = {i, nAt, -nWiden, 0, 0};
            lines.Add(span);
            continue;
        }
        Add(i, nExtent, nBefore, nAfter);
    }
}

// ---- Visiting ----

bool CVzGridBaseWnd::VisitArea(CDC* pDC, GridHitInfo* pHit, DWORD dwArea, bool bFocused, bool bBackground,
                               bool bCells)
{
    // An area the grid does not show has an empty rectangle and ends here, so the walk can name
    // every area without asking which exist.
    const CRect rcArea = GetAreaRect(dwArea);
    if (rcArea.IsRectEmpty())
        return false;
    // pHit selects the mode. HitTest passes a null pDC, so each use of pDC has to stay on the
    // painting side of such a test.
    if (pHit ? !rcArea.PtInRect(pHit->m_ptWhere) : !pDC->RectVisible(rcArea))
        return false;
    if (!pHit && bBackground)
        PaintAreaBackground(*pDC, rcArea, dwArea);
    // Background and cells can be asked for separately, which lets the walk fill several corners
    // before it draws cells in one of them. A hit test without cells has nothing to do and reports
    // no hit.
    if (!bCells)
        return false;
    BandPart horz, vert;
    PartsOfArea(dwArea, horz, vert);
    CArray<LineSpan, const LineSpan&> columns, rows;
    CollectLines(true, horz, rcArea, columns, dwArea, pHit != nullptr);
    CollectLines(false, vert, rcArea, rows, dwArea, pHit != nullptr);
    // The type is -1 for the outer lines at the left or top, 1 for those at the right or bottom
    // and 0 for inner lines, frozen ones included. Outer indexes restart at 0, so an index
    // identifies a line only together with its type.
    const int nColumnType = horz == kPartNearOuter ? -1 : horz == kPartFarOuter ? 1 : 0;
    const int nRowType = vert == kPartNearOuter ? -1 : vert == kPartFarOuter ? 1 : 0;
    const bool bColumnsFirst = IsColumnWalk();

    // Handles the cell where two lines cross. It returns true only when a hit test finds the point
    // in the cell; painting returns false, so the walk goes on to the next cell.
    const auto VisitCell = [&](const LineSpan& column, const LineSpan& row, int nShownColumn, int nShownRow) {
        // A negative extent marks a zero-extent line widened for the hit test.
        const bool bWidenedColumn = column.nExtent < 0;
        const bool bWidenedRow = row.nExtent < 0;
        CRect rcCell(column.nStart, row.nStart, column.nStart + (bWidenedColumn ? -column.nExtent : column.nExtent),
                     row.nStart + (bWidenedRow ? -row.nExtent : row.nExtent));
        CRect rcInner(rcCell.left + column.nBefore, rcCell.top + row.nBefore, rcCell.right - column.nAfter,
                      rcCell.bottom - row.nAfter);
        // The hook runs before the emptiness test and in both modes, so a cell is hit where it is
        // painted.
        OnBaseGridAdjustCellRects(column.nIndex, row.nIndex, nColumnType, nRowType, rcCell, rcInner);
        if (rcCell.IsRectEmpty())
            return false;
        if (!pHit) {
            if (pDC->RectVisible(rcCell))
                PaintCell(*pDC, column.nIndex, row.nIndex, nColumnType, nRowType, rcCell, rcInner, dwArea,
                          ComputePaintFlags(column.nIndex, row.nIndex, nColumnType, nRowType, bFocused));
            return false;
        }
        const CPoint pt = pHit->m_ptWhere;
        if (!rcCell.PtInRect(pt))
            return false;
        DWORD dwFlags = dwArea;
        // A point in a cell's extra space (a report row's preview, say) lies on none of its edges.
        if (rcInner.PtInRect(pt)) {
            // With rcInner from 10 to 60 and margins of 4, x from 10 to 13 is the left edge and 56
            // to 59 the right one. In a cell narrower than both margins together a point can be on
            // both edges at once.
            if (pt.x < rcInner.left + m_rcEdgeMargins.left)
                dwFlags |= GridHitInfo::kEdgeLeft;
            if (pt.x >= rcInner.right - m_rcEdgeMargins.right)
                dwFlags |= GridHitInfo::kEdgeRight;
            if (pt.y < rcInner.top + m_rcEdgeMargins.top)
                dwFlags |= GridHitInfo::kEdgeTop;
            if (pt.y >= rcInner.bottom - m_rcEdgeMargins.bottom)
                dwFlags |= GridHitInfo::kEdgeBottom;
        }
        // A widened line counts as its own far edge. If the near-edge flag stayed, HitTest could
        // step back to the line before, and the zero-extent line could not be grabbed.
        if (bWidenedColumn)
            dwFlags = (dwFlags & ~GridHitInfo::kEdgeLeft) | GridHitInfo::kEdgeRight | GridHitInfo::kWalkerWidenedColumn;
        if (bWidenedRow)
            dwFlags = (dwFlags & ~GridHitInfo::kEdgeTop) | GridHitInfo::kEdgeBottom | GridHitInfo::kWalkerWidenedRow;
        pHit->m_dwWhereFlags = dwFlags;
        pHit->m_nCellColumn = column.nIndex;
        pHit->m_nCellRow = row.nIndex;
        // The shown positions count from the first line collected for this area, not from the
        // start of the grid: if the visible range starts at column 7, column 9 has position 2.
        pHit->m_nShownColumnPos = nShownColumn;
        pHit->m_nShownRowPos = nShownRow;
        pHit->m_rcCellOuter = rcCell;
        pHit->m_rcCellInner = rcInner;
        return true;
    };

    const int nOuterCount = int(bColumnsFirst ? columns.GetSize() : rows.GetSize());
    const int nInnerCount = int(bColumnsFirst ? rows.GetSize() : columns.GetSize());
    for (int nOuter = 0; nOuter < nOuterCount; ++nOuter) {
        const LineSpan& outerLine = bColumnsFirst ? columns[nOuter] : rows[nOuter];
        const int nLineExtent = outerLine.nExtent < 0 ? -outerLine.nExtent : outerLine.nExtent;
        // A band is one outer-loop line across the whole area. Testing it first skips all the
        // cells of a line that misses the point or the clip region.
        const CRect rcBand = bColumnsFirst
                                 ? CRect(outerLine.nStart, rcArea.top, outerLine.nStart + nLineExtent, rcArea.bottom)
                                 : CRect(rcArea.left, outerLine.nStart, rcArea.right, outerLine.nStart + nLineExtent);
        if (pHit ? !rcBand.PtInRect(pHit->m_ptWhere) : !pDC->RectVisible(rcBand))
            continue;
        if (!pHit) {
            // The band hook is called twice around the cells of the line: with false before they
            // are painted and with true after, when it can draw over them.
            if (bColumnsFirst)
                OnBaseGridPaintColumnBand(*pDC, outerLine.nIndex, dwArea, rcBand, false);
            else
                OnBaseGridPaintRowBand(*pDC, outerLine.nIndex, dwArea, rcBand, false);
        }
        for (int nInner = 0; nInner < nInnerCount; ++nInner) {
            const LineSpan& column = bColumnsFirst ? outerLine : columns[nInner];
            const LineSpan& row = bColumnsFirst ? rows[nInner] : outerLine;
            if (VisitCell(column, row, bColumnsFirst ? nOuter : nInner, bColumnsFirst ? nInner : nOuter))
                return true;
        }
        if (!pHit) {
            if (bColumnsFirst)
                OnBaseGridPaintColumnBand(*pDC, outerLine.nIndex, dwArea, rcBand, true);
            else
                OnBaseGridPaintRowBand(*pDC, outerLine.nIndex, dwArea, rcBand, true);
        }
    }
    // The test at the top has already placed the point in this area, so the walk ends here even
    // past the last line. The cell indexes keep what the caller set, which is -1 from HitTest.
    if (pHit) {
        // The band holds the point but no cell does: the area alone answers.
        pHit->m_dwWhereFlags = dwArea;
        return true;
    }
    return false;
}

// Runs VisitArea over the areas in a fixed order: bands, frozen corners, outer pieces, outer
// corners. A hit test returns true at the first area that answers. Painting returns false even
// when it succeeds, so its result says nothing about failure.
bool CVzGridBaseWnd::WalkAreasPaintOrHitTest(CDC* pDC, bool bFocused, GridHitInfo* pHit)
{
    if (!m_hWnd)
        return false;
    if (pHit) {
        // Cleared before the client test, so a point outside the window leaves no flags from an
        // earlier use.
        pHit->m_dwWhereFlags = 0;
        CRect rcClient;
        GetClientRect(rcClient);
        if (!rcClient.PtInRect(pHit->m_ptWhere))
            return false;
        for (DWORD dwArea : kFrozenCorners) {
            if (GetAreaRect(dwArea).PtInRect(pHit->m_ptWhere))
                pHit->m_dwWhereFlags = dwArea;
        }
        // Tested after the frozen corners, so an outer corner replaces a frozen one where both
        // hold the point. An area that answers later in the walk overwrites either flag.
        for (DWORD dwArea : kOuterCorners) {
            if (GetAreaRect(dwArea).PtInRect(pHit->m_ptWhere))
                pHit->m_dwWhereFlags = dwArea;
        }
    } else if (!pDC || !pDC->GetSafeHdc()) {
        return false;
    }
    CRect rcInner;
    GetClientLayoutRect(rcInner);
    if (IsColumnWalk()) {
        for (DWORD dwArea : kColumnsFirstOrder) {
            if (VisitArea(pDC, pHit, dwArea, bFocused, true, true))
                return true;
        }
    } else {
        for (DWORD dwArea : kRowsFirstOrder) {
            if (VisitArea(pDC, pHit, dwArea, bFocused, true, true))
                return true;
        }
    }
    // The backgrounds of all four corners go first, so that none of them can cover cells already
    // drawn in another. This pass has no effect in a hit test.
    for (DWORD dwArea : kFrozenCorners)
        VisitArea(pDC, pHit, dwArea, bFocused, true, false);
    for (DWORD dwArea : kFrozenCorners) {
        if (VisitArea(pDC, pHit, dwArea, bFocused, false, true))
            return true;
    }
    // Drawn at this point, the lines lie over the bands and frozen corners but under the outer
    // corners and pieces that follow.
    if (!pHit)
        PaintEmptyAreaLines(*pDC);
    // As with the frozen corners, every outer background is filled before the first outer cell is
    // drawn.
    for (DWORD dwArea : kOuterCorners)
        VisitArea(pDC, pHit, dwArea, bFocused, true, false);
    for (DWORD dwArea : kOuterPieces)
        VisitArea(pDC, pHit, dwArea, bFocused, true, false);
    for (DWORD dwArea : kOuterPieces) {
        if (VisitArea(pDC, pHit, dwArea, bFocused, false, true))
            return true;
    }
    for (DWORD dwArea : kOuterCorners) {
        if (VisitArea(pDC, pHit, dwArea, bFocused, false, true))
            return true;
    }
    return pHit && pHit->m_dwWhereFlags != 0;
}

// ---- Hit test ----

bool CVzGridBaseWnd::HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0, bool bDetectHalf)
{
    // The caller sets only m_ptWhere. The indexes are reset because the walk writes them only when
    // it finds a cell, and a reused hit would keep its old one.
    hit.m_dwWhereFlags = 0;
    hit.m_nCellColumn = hit.m_nCellRow = -1;
    WalkAreasPaintOrHitTest(nullptr, false, &hit);
    const bool bCell = hit.m_nCellColumn >= 0 && hit.m_nCellRow >= 0 &&
                       (hit.m_dwWhereFlags & (GridHitInfo::kInner | GridHitInfo::kOuter)) != 0;
    if (bPreferPrevious && bCell) {
        // Resizing always grabs the edge after a cell: a left edge belongs to the column before.
        const int nColumnType = hit.GetColumnType(), nRowType = hit.GetRowType();
        // The left edge of column 5 becomes the right edge of column 4. Column 0 has no column
        // before it and keeps its left edge, as does a cell whose neighbour has no rectangles to
        // give.
        if ((hit.m_dwWhereFlags & GridHitInfo::kEdgeLeft) && hit.m_nCellColumn > 0) {
            CRect rcCell, rcInner;
            if (GetCellRects(hit.m_nCellColumn - 1, hit.m_nCellRow, nColumnType, nRowType, &rcCell, &rcInner)) {
                --hit.m_nCellColumn;
                --hit.m_nShownColumnPos;
                hit.m_dwWhereFlags = (hit.m_dwWhereFlags & ~GridHitInfo::kEdgeLeft) | GridHitInfo::kEdgeRight;
                hit.m_rcCellOuter = rcCell;
                hit.m_rcCellInner = rcInner;
            }
        }
        // Works on the result of the column step, so a point on both edges moves diagonally: cell
        // (5, 3) becomes (4, 2), with the rectangles of that cell.
        if ((hit.m_dwWhereFlags & GridHitInfo::kEdgeTop) && hit.m_nCellRow > 0) {
            CRect rcCell, rcInner;
            if (GetCellRects(hit.m_nCellColumn, hit.m_nCellRow - 1, nColumnType, nRowType, &rcCell, &rcInner)) {
                --hit.m_nCellRow;
                --hit.m_nShownRowPos;
                hit.m_dwWhereFlags = (hit.m_dwWhereFlags & ~GridHitInfo::kEdgeTop) | GridHitInfo::kEdgeBottom;
                hit.m_rcCellOuter = rcCell;
                hit.m_rcCellInner = rcInner;
            }
        }
    }
    // Done after the step back, so a point on the left edge of column 1 that has become the right
    // edge of column 0 keeps its flag.
    if (bClearAtIndex0) {
        if (hit.m_nCellColumn == 0)
            hit.m_dwWhereFlags &= ~GridHitInfo::kEdgeLeft;
        if (hit.m_nCellRow == 0)
            hit.m_dwWhereFlags &= ~GridHitInfo::kEdgeTop;
    }
    if (bDetectHalf && bCell && (hit.m_dwWhereFlags & GridHitInfo::kOuter)) {
        const CRect& rc = hit.m_rcCellOuter;
        // The sides are compared as a whole, so an area with two outer sides matches neither case
        // and a corner gets no half.
        const DWORD dwSides = hit.m_dwWhereFlags & 0xF;
        const bool bInColumns = dwSides == GridHitInfo::kOuterLeft || dwSides == GridHitInfo::kOuterRight;
        const bool bInRows = dwSides == GridHitInfo::kOuterTop || dwSides == GridHitInfo::kOuterBottom;
        // Cells in side columns are split by height, those in top and bottom rows by width. A cell
        // with top 40 and height 21 has its second half from y = 50.
        if ((bInColumns && hit.m_ptWhere.y >= rc.top + rc.Height() / 2) ||
            (bInRows && hit.m_ptWhere.x >= rc.left + rc.Width() / 2))
            hit.m_dwWhereFlags |= GridHitInfo::kSecondHalf;
    }
    // True also for a point in an area but on no cell; callers that need a cell must check the
    // indexes.
    return hit.m_dwWhereFlags != 0;
}
