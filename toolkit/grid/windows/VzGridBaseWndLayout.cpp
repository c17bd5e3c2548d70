// CVzGridBaseWnd: the area layout, scroll sizes and pages, visible ranges, cell rectangles and
// scrolling a column or row into view.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

#include <climits>

namespace {

// The area codes in the order of the cached rectangles.
constexpr DWORD kAreaCodes[CVzGridBaseWnd::kAreaCount] = {
    CVzGridBaseWnd::kAreaTop,
    CVzGridBaseWnd::kAreaBottom,
    CVzGridBaseWnd::kAreaLeft,
    CVzGridBaseWnd::kAreaRight,
    CVzGridBaseWnd::kAreaCornerTopLeft,
    CVzGridBaseWnd::kAreaCornerTopRight,
    CVzGridBaseWnd::kAreaCornerBottomLeft,
    CVzGridBaseWnd::kAreaCornerBottomRight,
    CVzGridBaseWnd::kAreaFrozenTop,
    CVzGridBaseWnd::kAreaFrozenBottom,
    CVzGridBaseWnd::kAreaFrozenLeft,
    CVzGridBaseWnd::kAreaFrozenRight,
    CVzGridBaseWnd::kAreaFrozenTopLeft,
    CVzGridBaseWnd::kAreaFrozenTopRight,
    CVzGridBaseWnd::kAreaFrozenBottomLeft,
    CVzGridBaseWnd::kAreaFrozenBottomRight,
    CVzGridBaseWnd::kAreaTopBesideLeft,
    CVzGridBaseWnd::kAreaTopBesideRight,
    CVzGridBaseWnd::kAreaBottomBesideLeft,
    CVzGridBaseWnd::kAreaBottomBesideRight,
    CVzGridBaseWnd::kAreaLeftBesideTop,
    CVzGridBaseWnd::kAreaLeftBesideBottom,
    CVzGridBaseWnd::kAreaRightBesideTop,
    CVzGridBaseWnd::kAreaRightBesideBottom,
};

} // namespace

// ---- Areas ----

int CVzGridBaseWnd::AreaSlot(DWORD dwArea) const
{
    // The position of a code in kAreaCodes is also its index in m_rcAreas, so both must keep the
    // same order. kAreaInner is not in the table and gives -1, which is why GetAreaRect answers it
    // before it looks for a slot.
    for (int i = 0; i < kAreaCount; ++i) {
        if (kAreaCodes[i] == dwArea)
            return i;
    }
    return -1;
}

// Asks for the inner rectangle first even when another area is wanted: that call fills m_rcAreas
// when the layout has not been computed yet. A code without a slot gives an empty rectangle.
CRect CVzGridBaseWnd::GetAreaRect(DWORD dwArea)
{
    CRect rcInner;
    GetClientLayoutRect(rcInner);
    if (dwArea == kAreaInner)
        return rcInner;
    const int nSlot = AreaSlot(dwArea);
    return nSlot < 0 ? CRect(0, 0, 0, 0) : m_rcAreas[nSlot];
}

// The base class works out the room for the whole grid, and ComputeAreas cuts the outer and frozen
// bands off it. The caller gets only the scrolling inner part. Each call also replaces the cached
// areas, whatever base rectangle was passed in.
void CVzGridBaseWnd::CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase)
{
    CRect rc;
    CVzScrollItemWnd::CalcClientLayout(rc, bWithBars, pBase);
    ComputeAreas(rc);
    rcLayout = m_rcInnerCache;
}

void CVzGridBaseWnd::GetClientLayoutRect(CRect& rcLayout)
{
    // An empty cached rectangle stands for "not computed". A window too small to have an inner
    // area therefore computes its layout again on each call.
    if (m_rcInnerCache.IsRectEmpty()) {
        CRect rc;
        CalcClientLayout(rc, false, nullptr);
    }
    rcLayout = m_rcInnerCache;
}

// Cuts the bands off rc from the outside in: outer rows, outer columns between them, then the
// frozen bands. With rc 400 by 300, a top band of 20 and a left band of 30, the top band first
// takes (0,0,400,20). The left band becomes (0,20,30,300), the corner (0,0,30,20), and the top
// band shrinks to (30,0,400,20).
void CVzGridBaseWnd::ComputeAreas(CRect rc)
{
    // Bands that do not exist must stay empty, because the steps below and GetCellRects use
    // IsRectEmpty to tell whether a band is there.
    for (CRect& rcArea : m_rcAreas)
        rcArea.SetRectEmpty();
    // These are references into m_rcAreas, so each later change to an edge goes straight into the
    // cached layout.
    CRect& rcTop = m_rcAreas[AreaSlot(kAreaTop)];
    CRect& rcBottom = m_rcAreas[AreaSlot(kAreaBottom)];
    CRect& rcLeft = m_rcAreas[AreaSlot(kAreaLeft)];
    CRect& rcRight = m_rcAreas[AreaSlot(kAreaRight)];

    int nSum = 0;
    for (int i = 0; i < m_nOuterRowsTop; ++i)
        nSum += GetOuterRowHeight(true, i, true);
    if (nSum > 0) {
        rcTop = CRect(rc.left, rc.top, rc.right, rc.top + nSum);
        rc.top = rcTop.bottom;
        // A band higher than the room leaves an inner area of no height instead of one turned
        // upside down.
        if (rc.bottom < rc.top)
            rc.bottom = rc.top;
    }
    nSum = 0;
    for (int i = 0; i < m_nOuterRowsBottom; ++i)
        nSum += GetOuterRowHeight(false, i, true);
    if (nSum > 0) {
        rcBottom = CRect(rc.left, rc.bottom - nSum, rc.right, rc.bottom);
        // When the bottom band is higher than what the top band left, it is pushed down to start
        // where the top band ends. With rc from 20 to 50 and a band of 40, it would start at 10;
        // it moves to 20 to 60 and rc keeps no height.
        rc.bottom = rcBottom.top < rc.top ? rc.top : rcBottom.top;
        if (rcBottom.top < rc.bottom)
            rcBottom.OffsetRect(0, rc.bottom - rcBottom.top);
    }
    nSum = 0;
    for (int i = 0; i < m_nOuterColumnsLeft; ++i)
        nSum += GetOuterColumnWidth(true, i, false);
    if (nSum > 0) {
        rcLeft = CRect(rc.left, rc.top, rc.left + nSum, rc.bottom);
        rc.left = rcLeft.right;
        if (rc.right < rc.left)
            rc.right = rc.left;
        // The outer rows were laid over the full width, so the part above the outer columns is now
        // split off as a corner and the row band starts after it.
        if (!rcTop.IsRectEmpty()) {
            m_rcAreas[AreaSlot(kAreaCornerTopLeft)] = CRect(rcLeft.left, rcTop.top, rcLeft.right, rcTop.bottom);
            rcTop.left = rc.left;
        }
        if (!rcBottom.IsRectEmpty()) {
            m_rcAreas[AreaSlot(kAreaCornerBottomLeft)] =
                CRect(rcLeft.left, rcBottom.top, rcLeft.right, rcBottom.bottom);
            rcBottom.left = rc.left;
        }
    }
    nSum = 0;
    for (int i = 0; i < m_nOuterColumnsRight; ++i)
        nSum += GetOuterColumnWidth(false, i, false);
    if (nSum > 0) {
        rcRight = CRect(rc.right - nSum, rc.top, rc.right, rc.bottom);
        // The same clamp as for the bottom band, sideways: a right band that is too wide starts at
        // the left edge of the remaining room and runs out of the view.
        rc.right = rcRight.left < rc.left ? rc.left : rcRight.left;
        if (rcRight.left < rc.right)
            rcRight.OffsetRect(rc.right - rcRight.left, 0);
        if (!rcTop.IsRectEmpty()) {
            m_rcAreas[AreaSlot(kAreaCornerTopRight)] = CRect(rcRight.left, rcTop.top, rcRight.right, rcTop.bottom);
            rcTop.right = rc.right;
        }
        if (!rcBottom.IsRectEmpty()) {
            m_rcAreas[AreaSlot(kAreaCornerBottomRight)] =
                CRect(rcRight.left, rcBottom.top, rcRight.right, rcBottom.bottom);
            rcBottom.right = rc.right;
        }
    }

    // Frozen bands: O is the rectangle before them, I the scrolling inner area left.
    const CRect rcFrozen = GetFrozenCountsInUse();
    const CRect O = rc;
    CRect I = rc;
    I.top += SumInnerExtents(false, 0, rcFrozen.top);
    // Far frozen lines are the last ones of the axis: with 10 rows and 2 of them frozen at the
    // bottom, the heights of rows 8 and 9 are taken off.
    I.bottom -= SumInnerExtents(false, m_nRowCount - rcFrozen.bottom, rcFrozen.bottom);
    I.left += SumInnerExtents(true, 0, rcFrozen.left);
    I.right -= SumInnerExtents(true, m_nColumnCount - rcFrozen.right, rcFrozen.right);
    const auto Set = [&](DWORD dwArea, LONG l, LONG t, LONG r, LONG b) {
        CRect rcArea(l, t, r, b);
        rcArea.NormalizeRect();
        m_rcAreas[AreaSlot(dwArea)] = rcArea;
    };
    Set(kAreaFrozenTop, I.left, O.top, I.right, I.top);
    Set(kAreaFrozenBottom, I.left, I.bottom, I.right, O.bottom);
    Set(kAreaFrozenLeft, O.left, I.top, I.left, I.bottom);
    Set(kAreaFrozenRight, I.right, I.top, O.right, I.bottom);
    Set(kAreaFrozenTopLeft, O.left, O.top, I.left, I.top);
    Set(kAreaFrozenTopRight, I.right, O.top, O.right, I.top);
    Set(kAreaFrozenBottomLeft, O.left, I.bottom, I.left, O.bottom);
    Set(kAreaFrozenBottomRight, I.right, I.bottom, O.right, O.bottom);

    // The outer bands cover the scrolling part; the pieces beside the frozen bands are cut off them.
    if (!rcTop.IsRectEmpty()) {
        Set(kAreaTopBesideLeft, O.left, rcTop.top, I.left, rcTop.bottom);
        Set(kAreaTopBesideRight, I.right, rcTop.top, O.right, rcTop.bottom);
        rcTop.left = I.left;
        rcTop.right = I.right;
    }
    if (!rcBottom.IsRectEmpty()) {
        Set(kAreaBottomBesideLeft, O.left, rcBottom.top, I.left, rcBottom.bottom);
        Set(kAreaBottomBesideRight, I.right, rcBottom.top, O.right, rcBottom.bottom);
        rcBottom.left = I.left;
        rcBottom.right = I.right;
    }
    if (!rcLeft.IsRectEmpty()) {
        Set(kAreaLeftBesideTop, rcLeft.left, O.top, rcLeft.right, I.top);
        Set(kAreaLeftBesideBottom, rcLeft.left, I.bottom, rcLeft.right, O.bottom);
        rcLeft.top = I.top;
        rcLeft.bottom = I.bottom;
    }
    if (!rcRight.IsRectEmpty()) {
        Set(kAreaRightBesideTop, rcRight.left, O.top, rcRight.right, I.top);
        Set(kAreaRightBesideBottom, rcRight.left, I.bottom, rcRight.right, O.bottom);
        rcRight.top = I.top;
        rcRight.bottom = I.bottom;
    }
    for (CRect& rcArea : m_rcAreas)
        rcArea.NormalizeRect();
    m_rcInnerCache = I;
    m_rcInnerCache.NormalizeRect();
}

// Callers treat the returned extent as the full size of the line, with nBefore and nAfter as parts
// of it: GetCellRects takes them off again to get the inner rectangle.
int CVzGridBaseWnd::InnerExtent(bool bColumns, int nIndex, int& nBefore, int& nAfter) const
{
    return bColumns ? GetColumnExtent(nIndex, nBefore, nAfter) : GetRowExtent(nIndex, nBefore, nAfter);
}

int CVzGridBaseWnd::SumInnerExtents(bool bColumns, int nFirst, int nCount) const
{
    // Callers rely on zero for a negative count: it arises when the frozen lines outnumber the
    // lines there are, or when an offset is asked for a line in the near frozen band.
    if (nCount <= 0)
        return 0;
    // With uniform lines the sum is a product and no line is asked for its size: 5 rows of 20 give
    // 100. Otherwise the cost grows with the number of lines summed.
    if (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows))
        return nCount * (bColumns ? m_nDefaultColumnWidth : m_nDefaultRowHeight);
    int nSum = 0;
    for (int i = nFirst; i < nFirst + nCount; ++i) {
        int nBefore, nAfter;
        nSum += InnerExtent(bColumns, i, nBefore, nAfter);
    }
    return nSum;
}

// ---- Scroll sizes ----

void CVzGridBaseWnd::GetScrollTotalSize(CSize& size) const
{
    // The unit of the total depends on the scroll mode of each axis: pixels or lines. Frozen lines
    // are left out because they do not scroll. Of 100 rows with 2 frozen at the top and 1 at the
    // bottom, 97 count in item mode; in pixel mode the total is the sum of their heights.
    const CRect rcFrozen = GetFrozenCountsInUse();
    const auto Total = [&](bool bColumns) {
        const int nMode = bColumns ? GetHorzScrollMode() : GetVertScrollMode();
        const int nCount = bColumns ? m_nColumnCount : m_nRowCount;
        const int nNear = bColumns ? rcFrozen.left : rcFrozen.top;
        const int nScrolling = nCount - nNear - (bColumns ? rcFrozen.right : rcFrozen.bottom);
        switch (nMode) {
        case kModeVirtual:
            // A virtual axis has no known end, so the largest int stands for its size.
            return INT_MAX;
        case kModePixels:
            return SumInnerExtents(bColumns, nNear, nScrolling);
        case kModeItems:
            return nScrolling < 0 ? 0 : nScrolling;
        default:
            return 0;
        }
    };
    size = CSize(Total(true), Total(false));
}

int CVzGridBaseWnd::ItemsPerPage(bool bColumns, int nDirection) const
{
    // Counts how many whole lines make up one page at the current position. With a room of 100 and
    // lines of 30, three fit (90) and the fourth would reach 120.
    CRect rcInner;
    // Asking for the layout may compute and cache it, which a const method can do only through
    // this cast.
    const_cast<CVzGridBaseWnd*>(this)->GetClientLayoutRect(rcInner);
    const int nRoom = bColumns ? rcInner.Width() : rcInner.Height();
    const CRect rcFrozen = GetFrozenCountsInUse();
    const int nFirst = bColumns ? rcFrozen.left : rcFrozen.top;
    const int nLast = (bColumns ? m_nColumnCount - rcFrozen.right : m_nRowCount - rcFrozen.bottom) - 1;
    // The scroll position counts from the first scrolling line, so the near frozen lines are added
    // to get a real line index.
    const int nPos = nFirst + GetScrollBarPos(bColumns ? SB_HORZ : SB_VERT, false);
    // Whole lines that fit, from the position forwards (backwards for the page before it); a walk
    // forwards that reaches the last line with room left goes on backwards from the position.
    int nFits = 0, nSum = 0;
    // The sum and the count are shared by the loops below, so a walk that turns round goes on
    // filling the same page. The first line that does not fit ends the walk.
    const auto Take = [&](int nLine) {
        int nBefore, nAfter;
        const int nExtent = InnerExtent(bColumns, nLine, nBefore, nAfter);
        if (nSum + nExtent > nRoom)
            return false;
        nSum += nExtent;
        ++nFits;
        return true;
    };
    if (nDirection < 0) {
        for (int nLine = nPos - 1; nLine >= nFirst && Take(nLine); --nLine) {
        }
    } else {
        int nLine = nPos;
        while (nLine <= nLast && Take(nLine))
            ++nLine;
        if (nLine > nLast) {
            for (nLine = nPos - 1; nLine >= nFirst && Take(nLine); --nLine) {
            }
        }
    }
    // A line larger than the view still counts as one; a page of zero lines would not move.
    return nFits < 1 ? 1 : nFits;
}

void CVzGridBaseWnd::GetItemsPerPage(CSize& size, int nDirection) const
{
    // The base class fills both values first. They stand for an axis that is neither in pixel nor
    // in item mode.
    CVzScrollItemWnd::GetItemsPerPage(size, nDirection);
    CRect rcInner;
    const_cast<CVzGridBaseWnd*>(this)->GetClientLayoutRect(rcInner);
    if (GetHorzScrollMode() == kModePixels)
        size.cx = rcInner.Width();
    else if (GetHorzScrollMode() == kModeItems)
        size.cx = ItemsPerPage(true, nDirection);
    if (GetVertScrollMode() == kModePixels)
        size.cy = rcInner.Height();
    else if (GetVertScrollMode() == kModeItems)
        size.cy = ItemsPerPage(false, nDirection);
}

void CVzGridBaseWnd::UpdateScrollBars()
{
    // The layout has to be invalidated before the base class updates the bars, because page sizes
    // are read from the inner rectangle.
    InvalidateLayout();
    CVzScrollItemWnd::UpdateScrollBars();
}

// ---- Visible ranges and offsets ----

void CVzGridBaseWnd::GetVisibleLineRange(bool bColumns, int& nFirst, int& nLast, int& nStartAt)
{
    // Finds the first and last scrolling line in view, cut ones included, and the coordinate where
    // the first one starts. An empty range comes back as 0 and -1, so loops from nFirst to nLast
    // do not run.
    CRect rcInner;
    GetClientLayoutRect(rcInner);
    nFirst = 0;
    nLast = -1;
    nStartAt = bColumns ? rcInner.left : rcInner.top;
    const int nMode = bColumns ? GetHorzScrollMode() : GetVertScrollMode();
    // In these modes the range comes from GetVisibleRange and the first line starts exactly at the
    // inner edge, so nStartAt keeps the value set above.
    if (nMode == kModeItems || nMode == kModeVirtual) {
        CRect rcRange;
        GetVisibleRange(rcRange);
        nFirst = bColumns ? rcRange.left : rcRange.top;
        nLast = bColumns ? rcRange.right : rcRange.bottom;
        return;
    }
    const int nCount = bColumns ? m_nColumnCount : m_nRowCount;
    if (nCount <= 0)
        return;
    const CRect rcFrozen = GetFrozenCountsInUse();
    const bool bBar = IsScrollBarVisible(bColumns);
    // Without a visible bar the axis is taken as not scrolled.
    const int p = bBar ? GetScrollBarPos(bColumns ? SB_HORZ : SB_VERT, false) : 0;
    const int w = bColumns ? rcInner.Width() : rcInner.Height();
    const int nFrom = bColumns ? rcFrozen.left : rcFrozen.top;
    const int nTo = nCount - (bColumns ? rcFrozen.right : rcFrozen.bottom);
    int nOffset = 0;
    bool bAny = false;
    for (int nLine = nFrom; nLine < nTo; ++nLine) {
        int nBefore, nAfter;
        const int nExtent = InnerExtent(bColumns, nLine, nBefore, nAfter);
        const int nStart = nOffset, nEnd = nOffset + nExtent;
        const bool bInView = (nStart >= p && nStart <= p + w) || (nEnd >= p && nEnd <= p + w) ||
                             (nStart <= p && nEnd >= p + w);
        if (bInView && nExtent > 0 && nEnd > p && nStart < p + w) {
            if (!bAny) {
                nFirst = nLine;
                // In pixel mode the first line may begin before the inner edge: a line at offset
                // 40 with position 50 starts 10 pixels outside.
                nStartAt += nOffset - p;
                bAny = true;
            }
            nLast = nLine;
        } else if (bAny && nStart >= p + w) {
            // Offsets only grow, so nothing after the first line past the far edge can be in view.
            break;
        }
        nOffset = nEnd;
    }
}

void CVzGridBaseWnd::GetVisibleColumnRange(int& nFirst, int& nLast, int& xFirst)
{
    GetVisibleLineRange(true, nFirst, nLast, xFirst);
}

void CVzGridBaseWnd::GetVisibleRowRange(int& nFirst, int& nLast, int& yFirst)
{
    GetVisibleLineRange(false, nFirst, nLast, yFirst);
}

int CVzGridBaseWnd::GetColumnOffset(int nColumn) const
{
    // An index equal to the count is accepted and gives the end of the last column.
    // EnsureLineVisible needs it when it asks for the offset of nIndex + 1.
    if (nColumn < 0 || nColumn > m_nColumnCount)
        return 0;
    if (m_dwScrollItemStyle & kStyleUniformColumns)
        return nColumn * m_nDefaultColumnWidth;
    const int nFrom = GetFrozenCountsInUse().left;
    return SumInnerExtents(true, nFrom, nColumn - nFrom);
}

int CVzGridBaseWnd::GetRowOffset(int nRow) const
{
    if (nRow < 0 || nRow > m_nRowCount)
        return 0;
    if (m_dwScrollItemStyle & kStyleUniformRows)
        return nRow * m_nDefaultRowHeight;
    // The near frozen rows are not part of the offset, as they are not part of the scroll
    // position. A row inside that band gives a negative count and so zero.
    const int nFrom = GetFrozenCountsInUse().top;
    return SumInnerExtents(false, nFrom, nRow - nFrom);
}

// ---- Cell rectangles ----

CSize CVzGridBaseWnd::GetCellJoinSpan(int, int, int, int) const
{
    // The base joins no cells. Where a join exists, its callers read a span above 1 as the size
    // seen from the first cell, and a negative one as the way back from a covered cell to the
    // first.
    return CSize(1, 1);
}

// Moves a covered cell to the first cell of its join: a span of (-2, -1) at column 5, row 3 leads
// to column 3, row 2. The answer is true for any span other than 1 by 1, so also when the cell is
// the first one and nothing moved.
bool CVzGridBaseWnd::CellJoinAdjust(int& nColumn, int& nRow, int nColumnType, int nRowType) const
{
    const CSize span = GetCellJoinSpan(nColumn, nRow, nColumnType, nRowType);
    if (span.cx == 1 && span.cy == 1)
        return false;
    if (span.cx < 0)
        nColumn += span.cx;
    if (span.cy < 0)
        nRow += span.cy;
    return true;
}

// GetCellRects calls this after placing the single cell and before widening it for a join. On a
// joined axis the inner edges are computed anew afterwards, so a change made to them here lasts
// only on an axis without a join.
void CVzGridBaseWnd::OnBaseGridAdjustCellRects(int, int, int, int, CRect&, CRect&) const {}

// Places each axis on its own, then widens the result for joined cells. It fails when the cell is
// not in view, which is why EditCellAt scrolls first. On failure both rectangles are left empty
// and pptShown is not written.
bool CVzGridBaseWnd::GetCellRects(int nColumn, int nRow, int nColumnType, int nRowType, CRect* prcCell,
                                  CRect* prcInner, CPoint* pptShown)
{
    CRect rcCell(0, 0, 0, 0), rcInnerCell(0, 0, 0, 0);
    if (prcCell)
        prcCell->SetRectEmpty();
    if (prcInner)
        prcInner->SetRectEmpty();
    CRect rcRange;
    GetVisibleRange(rcRange);
    if ((nColumnType == 0 && rcRange.right < rcRange.left) || (nRowType == 0 && rcRange.bottom < rcRange.top))
        return false;
    const CRect rcFrozen = GetFrozenCountsInUse();
    CPoint ptShown(0, 0);
    // Places one axis: start and extent of the cell, and its extra space.
    const auto Place = [&](bool bColumns, int nIndex, int nType, LONG& nStart, LONG& nEnd, LONG& nInnerStart,
                           LONG& nInnerEnd, LONG& nShown) {
        // A negative type means the outer band at the left or top, a positive one the band at the
        // right or bottom, and zero the data lines.
        const CRect rcNearOuter = GetAreaRect(bColumns ? kAreaLeft : kAreaTop);
        const CRect rcFarOuter = GetAreaRect(bColumns ? kAreaRight : kAreaBottom);
        const int nOuterCount = nType < 0 ? (bColumns ? m_nOuterColumnsLeft : m_nOuterRowsTop)
                                          : (bColumns ? m_nOuterColumnsRight : m_nOuterRowsBottom);
        int nBefore = 0, nAfter = 0, nExtent = 0;
        int nAt = 0;
        if (nType != 0) {
            // Outer bands: the band's edge plus the lines before the index.
            const CRect& rcBand = nType < 0 ? rcNearOuter : rcFarOuter;
            CRect rcBandOrPiece = rcBand;
            // The main band covers only the scrolling part and is empty when the frozen lines fill
            // the view. The piece beside the frozen lines has the same position across the band,
            // so it can serve instead.
            if (rcBandOrPiece.IsRectEmpty())
                rcBandOrPiece = GetAreaRect(bColumns ? (nType < 0 ? kAreaLeftBesideTop : kAreaRightBesideTop)
                                                     : (nType < 0 ? kAreaTopBesideLeft : kAreaBottomBesideLeft));
            if (nIndex < 0 || nIndex >= nOuterCount || (rcBand.IsRectEmpty() && rcBandOrPiece.IsRectEmpty()))
                return false;
            nAt = bColumns ? rcBandOrPiece.left : rcBandOrPiece.top;
            const auto Outer = [&](int i) {
                return bColumns ? GetOuterColumnWidth(nType < 0, i, false) : GetOuterRowHeight(nType < 0, i, true);
            };
            for (int i = 0; i < nIndex; ++i)
                nAt += Outer(i);
            nExtent = Outer(nIndex);
            nShown = nIndex;
        } else {
            const int nCount = bColumns ? m_nColumnCount : m_nRowCount;
            const int nNear = bColumns ? rcFrozen.left : rcFrozen.top;
            const int nFar = bColumns ? rcFrozen.right : rcFrozen.bottom;
            // A negative count sets no upper limit here, and such an axis has no far frozen band
            // below either.
            if (nIndex < 0 || (nCount >= 0 && nIndex >= nCount))
                return false;
            int nFrom;
            if (nIndex < nNear) {
                const CRect rcBand = GetAreaRect(bColumns ? kAreaFrozenLeft : kAreaFrozenTop);
                const CRect rcCorner = GetAreaRect(kAreaFrozenTopLeft);
                // The band is empty when nothing is left to scroll on the other axis. The corner
                // shares its edge on this axis and gives the same start.
                nAt = bColumns ? (rcBand.IsRectEmpty() ? rcCorner.left : rcBand.left)
                               : (rcBand.IsRectEmpty() ? rcCorner.top : rcBand.top);
                nFrom = 0;
            } else if (nCount >= 0 && nIndex >= nCount - nFar) {
                const CRect rcBand = GetAreaRect(bColumns ? kAreaFrozenRight : kAreaFrozenBottom);
                const CRect rcCorner = GetAreaRect(kAreaFrozenBottomRight);
                nAt = bColumns ? (rcBand.IsRectEmpty() ? rcCorner.left : rcBand.left)
                               : (rcBand.IsRectEmpty() ? rcCorner.top : rcBand.top);
                // Far frozen lines are counted from the first of them: with 10 columns and 2
                // frozen at the right, column 9 starts one column width after the band's edge and
                // has shown index 1.
                nFrom = nCount - nFar;
            } else {
                int nFirst, nLast, nStartAt;
                GetVisibleLineRange(bColumns, nFirst, nLast, nStartAt);
                // A scrolling line outside the view has no rectangle, so the whole call fails
                // rather than giving a position beyond the window.
                if (nIndex < nFirst || nIndex > nLast)
                    return false;
                nAt = nStartAt;
                nFrom = nFirst;
            }
            nAt += SumInnerExtents(bColumns, nFrom, nIndex - nFrom);
            nExtent = InnerExtent(bColumns, nIndex, nBefore, nAfter);
            // The shown index counts within the line's own part of the grid: from the first line
            // in view for scrolling lines, from the start of the band for frozen ones.
            nShown = nIndex - nFrom;
        }
        nStart = nAt;
        nEnd = nAt + nExtent;
        nInnerStart = nStart + nBefore;
        nInnerEnd = nEnd - nAfter;
        return true;
    };
    if (!Place(true, nColumn, nColumnType, rcCell.left, rcCell.right, rcInnerCell.left, rcInnerCell.right,
               ptShown.x) ||
        !Place(false, nRow, nRowType, rcCell.top, rcCell.bottom, rcInnerCell.top, rcInnerCell.bottom, ptShown.y))
        return false;
    OnBaseGridAdjustCellRects(nColumn, nRow, nColumnType, nRowType, rcCell, rcInnerCell);

    // A joined cell covers its whole range; its inner rectangle keeps the extra space before the first
    // line and after the last one.
    const CSize span = GetCellJoinSpan(nColumn, nRow, nColumnType, nRowType);
    // A span of 0 or 1 changes nothing. A span of 3 at column 4 adds columns 5 and 6 to the end. A
    // span of -2 at column 6 moves the start back over columns 5 and 4, then takes the end from
    // the span of the first cell.
    const auto Widen = [&](bool bColumns, int nIndex, int nType, int nSpan, LONG& nStart, LONG& nEnd,
                           LONG& nInnerStart, LONG& nInnerEnd) {
        if (nSpan >= 0 && nSpan <= 1)
            return;
        int nFirst = nIndex, nLines = nSpan;
        if (nSpan > 1) {
            nEnd += SumInnerExtents(bColumns, nIndex + 1, nSpan - 1);
        } else {
            nFirst = nIndex + nSpan;
            nStart -= SumInnerExtents(bColumns, nFirst, -nSpan);
            // The block's extent is the anchor's span: a covered cell outside the anchor's row and
            // column holds offsets on both axes.
            const int nAnchorColumn = span.cx < 0 ? nColumn + span.cx : nColumn;
            const int nAnchorRow = span.cy < 0 ? nRow + span.cy : nRow;
            const CSize spanOrigin = GetCellJoinSpan(nAnchorColumn, nAnchorRow, nColumnType, nRowType);
            const int nOriginSpan = bColumns ? spanOrigin.cx : spanOrigin.cy;
            // The first cell's span may be 1 or less on this axis; the block then covers one line.
            nLines = nOriginSpan > 0 ? nOriginSpan : 1;
            nEnd = nStart + SumInnerExtents(bColumns, nFirst, nLines);
        }
        int nBefore = 0, nAfter = 0, nUnused = 0;
        if (nType == 0) {
            InnerExtent(bColumns, nFirst, nBefore, nUnused);
            // The space after comes from the last line of the block, not from the cell asked for:
            // for columns 4 to 6, nBefore is that of 4 and nAfter that of 6.
            InnerExtent(bColumns, nFirst + nLines - 1, nUnused, nAfter);
        }
        nInnerStart = nStart + nBefore;
        nInnerEnd = nEnd - nAfter;
    };
    Widen(true, nColumn, nColumnType, span.cx, rcCell.left, rcCell.right, rcInnerCell.left, rcInnerCell.right);
    Widen(false, nRow, nRowType, span.cy, rcCell.top, rcCell.bottom, rcInnerCell.top, rcInnerCell.bottom);
    if (prcCell)
        *prcCell = rcCell;
    if (prcInner)
        *prcInner = rcInnerCell;
    // The shown position stays that of the cell asked for, even when the rectangles have grown to
    // the whole join.
    if (pptShown)
        *pptShown = ptShown;
    return true;
}

// ---- Scrolling into view ----

bool CVzGridBaseWnd::EnsureColumnVisible(int nColumn, bool bRedraw)
{
    return EnsureLineVisible(true, nColumn, bRedraw);
}

bool CVzGridBaseWnd::EnsureRowVisible(int nRow, bool bRedraw)
{
    return EnsureLineVisible(false, nRow, bRedraw);
}

bool CVzGridBaseWnd::EnsureLineVisible(bool bColumns, int nIndex, bool bRedraw)
{
    // A lock counts as success without scrolling or repainting, so callers such as EditCellAt
    // carry on.
    if (bColumns ? IsEnsureColumnVisibleLocked() : IsEnsureRowVisibleLocked())
        return true;
    const int nMode = bColumns ? GetHorzScrollMode() : GetVertScrollMode();
    const int nCount = bColumns ? m_nColumnCount : m_nRowCount;
    // False tells the caller that the line cannot be brought into view; EditCellAt then starts no
    // editor. A virtual axis is refused because its lines cannot be checked against a count.
    if (nIndex < 0 || nIndex >= nCount || nMode == kModeVirtual)
        return false;
    if (nMode == kModeNone)
        return true;
    const CRect rcFrozen = GetFrozenCountsInUse();
    const int nNear = bColumns ? rcFrozen.left : rcFrozen.top;
    const int nFar = bColumns ? rcFrozen.right : rcFrozen.bottom;
    bool bScrolled = false;
    // Frozen lines do not move with the bar, so they need no scrolling and go straight to the
    // repaint below.
    if (IsScrollBarVisible(bColumns) && nIndex >= nNear && nIndex < nCount - nFar) {
        const int nBar = bColumns ? SB_HORZ : SB_VERT;
        const int p = GetScrollBarPos(nBar, false);
        const bool bUniform = (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows)) != 0;
        const int nDefault = bColumns ? m_nDefaultColumnWidth : m_nDefaultRowHeight;
        CRect rcInner;
        GetClientLayoutRect(rcInner);
        const int nRoom = bColumns ? rcInner.Width() : rcInner.Height();
        const auto Offset = [&](int nLine) {
            return bUniform ? (nLine - nNear) * nDefault : (bColumns ? GetColumnOffset(nLine) : GetRowOffset(nLine));
        };
        int nFirst, nLast, nStartAt;
        GetVisibleLineRange(bColumns, nFirst, nLast, nStartAt);
        int nTarget = p;
        // The first line in view may be cut at its start in pixel mode, so it is aligned as well.
        // In item mode it begins at the edge and needs no move.
        if (nIndex < nFirst || (nIndex == nFirst && nMode == kModePixels)) {
            nTarget = nMode == kModeItems ? nIndex - nNear : Offset(nIndex);
        } else if (nIndex >= nLast) {
            if (nMode == kModePixels) {
                // Puts the end of the line at the far edge of the view: if the next line starts at
                // 220 and the room is 100, the position becomes 120.
                nTarget = Offset(nIndex + 1) - nRoom;
            } else if (bUniform) {
                const int nWhole = nRoom / nDefault;
                nTarget = nIndex - nNear - (nWhole < 1 ? 1 : nWhole) + 1;
            } else {
                // Walk back from the line while the lines up to it still fit whole.
                int nSum = 0, nLine = nIndex;
                for (; nLine >= nNear; --nLine) {
                    int nBefore, nAfter;
                    const int nExtent = InnerExtent(bColumns, nLine, nBefore, nAfter);
                    if (nSum + nExtent > nRoom)
                        break;
                    nSum += nExtent;
                }
                nTarget = nLine + 1 - nNear;
                if (nTarget > nIndex - nNear)
                    nTarget = nIndex - nNear;
            }
            // This branch only scrolls forwards. A last line that is already whole may give a
            // smaller target, and following it would move the view back without need.
            if (nTarget < p)
                nTarget = p;
        }
        if (nTarget != p) {
            const int nDelta = nTarget - p;
            bScrolled = ScrollByDelta(bColumns ? nDelta : 0, bColumns ? 0 : nDelta, true);
        }
    }
    // A scroll that took place was told to redraw itself. Otherwise the caller's wish to repaint
    // is met here, for instance when the line was in view already.
    if (!bScrolled && bRedraw && m_hWnd)
        Invalidate(FALSE);
    return true;
}
