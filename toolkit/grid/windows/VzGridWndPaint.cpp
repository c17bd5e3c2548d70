// CVzGridWnd sections: cell places, painting one cell, line extents held by header cells, fitting the
// lines to the client and to their content.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/grid/cells/model/VzGridCell.h"

#include <algorithm>
#include <vector>

namespace {

// Upper limit used wherever no cell supplies a narrower one; it is the largest signed 16-bit
// value.
constexpr int kMaxExtent = 32767;
// Lower limit reported for lines that share one uniform extent. Other lines start from 0 and let
// their header cell raise it.
constexpr int kUniformMinExtent = 2;

} // namespace

// ---- Cell places ----

DWORD CVzGridWnd::CellPaintFlags(int nColumn, int nRow, int nColumnType, int nRowType) const
{
    // The focus state is read at call time, so flags kept across a focus change go stale.
    return ComputePaintFlags(nColumn, nRow, nColumnType, nRowType, IsFocused());
}

// Fills a place from scratch for one cell. On false the identity, area and paint flags are already
// set, but the shown indices stay at their defaults, so callers must not use the geometry.
bool CVzGridWnd::MakeCellPlace(int nColumn, int nRow, int nColumnType, int nRowType, GridCellPlace& place)
{
    place = GridCellPlace();
    place.pGrid = this;
    place.nColumn = nColumn;
    place.nRow = nRow;
    place.nColumnType = nColumnType;
    place.nRowType = nRowType;
    place.dwArea = GridHitInfo::stat_AreaFlagsFromTypes(nColumnType, nRowType);
    place.dwPaintFlags = CellPaintFlags(nColumn, nRow, nColumnType, nRowType);
    CPoint ptShown(-1, -1);
    if (!GetCellRects(nColumn, nRow, nColumnType, nRowType, &place.rcExtra, &place.rcCell, &ptShown))
        return false;
    place.nShownColumn = ptShown.x;
    place.nShownRow = ptShown.y;
    // The visible part starts as the whole inner rectangle; no clipping to the client is done
    // here.
    place.rcVisible = place.rcCell;
    return true;
}

// Each output pointer may be null. The rectangles and the layout are cleared first, so a failed
// call leaves them empty, while pptShown is written only on success.
bool CVzGridWnd::CalcCellPartRects(int nColumn, int nRow, int nColumnType, int nRowType, CRect* prcCell,
                                   CRect* prcExtra, GridCellLayout* pLayout, CPoint* pptShown)
{
    if (prcCell)
        prcCell->SetRectEmpty();
    if (prcExtra)
        prcExtra->SetRectEmpty();
    if (pLayout)
        *pLayout = GridCellLayout();
    GridCellPlace place;
    if (!MakeCellPlace(nColumn, nRow, nColumnType, nRowType, place))
        return false;
    if (prcCell)
        *prcCell = place.rcCell;
    if (prcExtra)
        *prcExtra = place.rcExtra;
    if (pptShown)
        *pptShown = CPoint(place.nShownColumn, place.nShownRow);
    CVzGridCell* pCell = GetCell(nColumn, nRow, nColumnType, nRowType);
    // Still true without a cell, a layout request or a window: the result says that the rectangles
    // were found, not that a layout was computed.
    if (!pCell || !pLayout || !m_hWnd)
        return true;
    CClientDC dc(this);
    // The layout must be measured with the font the cells are drawn in. The old font goes back
    // before the DC is released, since a DC must not be given up with a foreign object selected.
    const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    pCell->ComputeLayout(dc, place, *pLayout);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    return true;
}

// ---- Painting one cell ----

void CVzGridWnd::PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                           const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags)
{
    // An empty rectangle ends the work before the join lookup and any cell code.
    if (rcCell.IsRectEmpty())
        return;
    const CSize span = GetCellJoinSpan(nColumn, nRow, nColumnType, nRowType);
    // Any span other than 1 x 1 goes to the joined painter, which gets only the focus state out of
    // the flags. This path returns before the drop outline below.
    if (span.cx != 1 || span.cy != 1) {
        PaintJoinedCell(dc, nColumn, nRow, nColumnType, nRowType, span, rcCell, dwArea,
                        (dwPaintFlags & kPaintFocused) != 0);
        return;
    }
    PaintCellOf(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea, dwPaintFlags);
    // The outline comes after the cell because it inverts the pixels already there; painting the
    // cell later would erase it. Header cells never get one.
    if (nColumnType == 0 && nRowType == 0)
        PaintDropOutline(dc, nColumn, nRow, rcCell);
}

// Draws this cell's share of the drop frame. Each cell tests itself and its four neighbours
// against the moved ranges, so the frame comes together cell by cell without a separate pass.
void CVzGridWnd::PaintDropOutline(CDC& dc, int nColumn, int nRow, const CRect& rcCell)
{
    // A negative drop column means there is no drop target at present.
    if (m_ptDrop.x < 0 || m_dropRanges.IsEmpty())
        return;
    // The dropped block lands with the grabbed cell under the mouse: the ranges move by this much.
    const int dx = m_ptDrop.x - m_ptPayloadOrigin.x, dy = m_ptDrop.y - m_ptPayloadOrigin.y;
    // Tests the cell against the unmoved ranges by shifting it back. With the drop at (5, 3) and
    // the payload origin at (2, 1) the shift is (3, 2), so cell (5, 3) asks about (2, 1).
    const auto Dropped = [&](int c, int r) { return m_dropRanges.ContainsPoint(c - dx, r - dy); };
    if (!Dropped(nColumn, nRow))
        return;
    // Only the block's outer edges are drawn.
    const bool bLeft = !Dropped(nColumn - 1, nRow), bRight = !Dropped(nColumn + 1, nRow);
    const bool bTop = !Dropped(nColumn, nRow - 1), bBottom = !Dropped(nColumn, nRow + 1);
    constexpr int kLine = 2;
    // The halftone brush is a monochrome pattern that takes its colours from the DC. White as the
    // background colour has all bits set, so PATINVERT flips the pixels under that half of the
    // pattern and the line shows on light and dark cells alike.
    CBrush* pOldBrush = dc.SelectObject(CDC::GetHalftoneBrush());
    const COLORREF clrOldBack = dc.SetBkColor(RGB(255, 255, 255));
    const int nInsetTop = bLeft && bRight ? kLine : 0;
    if (bLeft)
        dc.PatBlt(rcCell.left, rcCell.top + nInsetTop, kLine, rcCell.Height() - 2 * nInsetTop, PATINVERT);
    if (bRight)
        dc.PatBlt(rcCell.right - kLine, rcCell.top + nInsetTop, kLine, rcCell.Height() - 2 * nInsetTop, PATINVERT);
    if (bTop)
        dc.PatBlt(rcCell.left, rcCell.top, rcCell.Width(), kLine, PATINVERT);
    if (bBottom)
        dc.PatBlt(rcCell.left, rcCell.bottom - kLine, rcCell.Width(), kLine, PATINVERT);
    // The DC is shared with the cells painted next, so both the colour and the brush are put back.
    dc.SetBkColor(clrOldBack);
    dc.SelectObject(pOldBrush);
}

// Adds the pressed header look to the caller's flags. PaintCellInState below paints exactly the
// state it is given, so code that needs a cell without this addition must call that one.
void CVzGridWnd::PaintCellOf(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType,
                             const CRect& rcCell, const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags)
{
    PaintCellInState(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea,
                     dwPaintFlags | PressedHeaderFlags(nColumn, nRow, nColumnType, nRowType));
}

void CVzGridWnd::PaintCellInState(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType,
                                  const CRect& rcCell, const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags)
{
    CVzGridCell* pCell = GetCell(nColumn, nRow, nColumnType, nRowType);
    // Without a cell object the base class paints the whole cell, from the same rectangles and
    // flags.
    if (!pCell) {
        CVzGridBaseWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea,
                                  dwPaintFlags);
        return;
    }
    GridCellPlace place;
    place.pGrid = this;
    place.nColumn = nColumn;
    place.nRow = nRow;
    place.nColumnType = nColumnType;
    place.nRowType = nRowType;
    // Two rectangles change names here: the full cell becomes rcExtra and the inner part becomes
    // rcCell, the same meaning MakeCellPlace gives them.
    place.rcExtra = rcCell;
    place.rcCell = rcInner;
    place.rcVisible = rcInner;
    place.dwArea = dwArea;
    place.dwPaintFlags = dwPaintFlags;
    // A false result means that the cell did not paint its background, so the base paints first
    // and the cell's content goes on top. Swapping the two calls would cover the content.
    if (!pCell->PaintBackground(dc, place))
        CVzGridBaseWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea,
                                  dwPaintFlags);
    pCell->Paint(dc, place);
}

// Works out whether a cell lies in the line of the pressed header. With the header of column 3
// pressed, inner cells of column 3 need kPressedInnerColumn and the header cells of that column
// need kPressedOuterColumn to get the flag.
DWORD CVzGridWnd::PressedHeaderFlags(int nColumn, int nRow, int nColumnType, int nRowType) const
{
    const GridHitInfo& pressed = m_hitPressedHeader;
    // A negative column or row in the record means that no header is pressed.
    if (!(m_dwGridStyle2 & kPressedLines) || pressed.m_nCellColumn < 0 || pressed.m_nCellRow < 0)
        return 0;
    // The record names the header of a gesture even where its pressed look is suppressed.
    if (m_dwGridStyle2 & (pressed.GetRowType() != 0 ? kNoPressedLookRows : kNoPressedLookColumns))
        return 0;
    const bool bInner = nColumnType == 0 && nRowType == 0;
    DWORD dwFlags = 0;
    // A header of the outer rows presses its inner column, one of the outer columns its inner row.
    if (pressed.GetRowType() != 0 && pressed.GetColumnType() == 0 && nColumnType == 0 &&
        nColumn == pressed.m_nCellColumn &&
        (m_dwGridStyle2 & (bInner ? kPressedInnerColumn : kPressedOuterColumn)))
        dwFlags |= kPaintPressedColumn;
    if (pressed.GetColumnType() != 0 && pressed.GetRowType() == 0 && nRowType == 0 &&
        nRow == pressed.m_nCellRow && (m_dwGridStyle2 & (bInner ? kPressedInnerRow : kPressedOuterRow)))
        dwFlags |= kPaintPressedRow;
    return dwFlags;
}

COLORREF CVzGridWnd::OnBaseGridQueryCellBackColor(int nColumn, int nRow, int nColumnType, int nRowType) const
{
    // GetCell is not const, while this query is, hence the cast.
    CVzGridWnd& self = const_cast<CVzGridWnd&>(*this);
    CVzGridCell* pCell = self.GetCell(nColumn, nRow, nColumnType, nRowType);
    // COLORREF(-1) stands for no colour from a cell. It cannot clash with a real one, because
    // RGB() leaves the high byte zero.
    if (!pCell)
        return COLORREF(-1);
    GridCellPlace place;
    place.pGrid = &self;
    place.nColumn = nColumn;
    place.nRow = nRow;
    place.nColumnType = nColumnType;
    place.nRowType = nRowType;
    // Only identity, area and state are filled in. The rectangles stay at their defaults, so a
    // colour chosen by a cell must not depend on geometry here.
    place.dwArea = GridHitInfo::stat_AreaFlagsFromTypes(nColumnType, nRowType);
    place.dwPaintFlags = CellPaintFlags(nColumn, nRow, nColumnType, nRowType);
    return pCell->GetBkColorForState(place);
}

bool CVzGridWnd::OnBaseGridQueryEmptyAreaLines(bool& bVert, bool& bHorz, int& nWidth, int& nHeight) const
{
    // Bits 24-29 of style 2 in order; the base reads the first two.
    bVert = (m_dwGridStyle2 & (1u << kEmptyAreaShift)) != 0;
    bHorz = (m_dwGridStyle2 & (1u << (kEmptyAreaShift + 1))) != 0;
    nWidth = GetDefaultColumnWidth();
    nHeight = GetDefaultRowHeight();
    return true;
}

// ---- Line extents ----

CVzGridCell* CVzGridWnd::GetExtentCell(bool bColumns, int nIndex) const
{
    CVzGridWnd& self = const_cast<CVzGridWnd&>(*this);
    // Callers get null for a negative index or when nothing crosses the line, and must be ready
    // for it.
    if (nIndex < 0)
        return nullptr;
    // The extent of a line lives in one cell: the first near header, else the first far header,
    // else the first inner cell. Column 4 with a top header uses cell (4, 0) of row type -1. Reads
    // and writes both come through here, so a change of order would make them miss extents stored
    // earlier.
    if (bColumns) {
        if (GetOuterRowCountTop() > 0)
            return self.GetCell(nIndex, 0, 0, -1);
        if (GetOuterRowCountBottom() > 0)
            return self.GetCell(nIndex, 0, 0, 1);
        return GetRowCount() > 0 ? self.GetCell(nIndex, 0, 0, 0) : nullptr;
    }
    if (GetOuterColumnCountLeft() > 0)
        return self.GetCell(0, nIndex, -1, 0);
    if (GetOuterColumnCountRight() > 0)
        return self.GetCell(0, nIndex, 1, 0);
    return GetColumnCount() > 0 ? self.GetCell(0, nIndex, 0, 0) : nullptr;
}

// Returns the full extent with the spaces included and also hands the spaces out. A cell holding
// 80 with spaces 2 and 3 gives 85; callers that need the bare 80 subtract them.
int CVzGridWnd::LineExtent(bool bColumns, int nIndex, int& nSpaceBefore, int& nSpaceAfter) const
{
    nSpaceBefore = nSpaceAfter = 0;
    // Uniform lines take the default extent, have no spaces and never ask a cell.
    if (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows))
        return bColumns ? GetDefaultColumnWidth() : GetDefaultRowHeight();
    CVzGridCell* pCell = GetExtentCell(bColumns, nIndex);
    int nExtent = 0;
    // The second argument of GetExtent and SetExtent picks the value: 0 the current extent, -1 the
    // minimum, 1 the maximum.
    if (pCell && pCell->GetExtent(nExtent, 0)) {
        pCell->GetExtraSpace(nSpaceBefore, false);
        pCell->GetExtraSpace(nSpaceAfter, true);
        return nExtent + nSpaceBefore + nSpaceAfter;
    }
    // The base class must be named here. GetColumnExtent and GetRowExtent of this class call
    // LineExtent, so an unqualified call would recurse without end.
    return bColumns ? CVzGridBaseWnd::GetColumnExtent(nIndex, nSpaceBefore, nSpaceAfter)
                    : CVzGridBaseWnd::GetRowExtent(nIndex, nSpaceBefore, nSpaceAfter);
}

int CVzGridWnd::GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const
{
    return LineExtent(true, nColumn, nSpaceBefore, nSpaceAfter);
}

int CVzGridWnd::GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const
{
    return LineExtent(false, nRow, nSpaceBefore, nSpaceAfter);
}

bool CVzGridWnd::IsFitting(bool bColumns) const
{
    // Fitting needs both the style bit and an axis that does not scroll.
    return (m_dwGridStyle2 & (bColumns ? kFitColumns : kFitRows)) && GetScrollMode(bColumns) == kModeNone;
}

// Gives the limits within which a line may be resized. The result is false when both limits are
// equal, so the line cannot change.
bool CVzGridWnd::LineExtentRange(bool bColumns, int nIndex, int& nMin, int& nMax) const
{
    if (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows)) {
        nMin = kUniformMinExtent;
        nMax = kMaxExtent;
        return true;
    }
    nMin = 0;
    nMax = kMaxExtent;
    if (CVzGridCell* pCell = GetExtentCell(bColumns, nIndex)) {
        pCell->GetExtent(nMin, -1);
        pCell->GetExtent(nMax, 1);
    }
    if (bColumns && IsFitting(true)) {
        // The columns after this one take up the change: the range is what they can give or take.
        // Each extent counts its spaces once (GetColumnExtent includes them).
        long long nTotal = 0, nMinAfter = 0, nMaxAfter = 0;
        const int nCount = GetColumnCount();
        for (int i = nIndex; i < nCount; ++i) {
            int nBefore, nAfter;
            const int nExtent = GetColumnExtent(i, nBefore, nAfter);
            nTotal += nExtent;
            if (i == nIndex)
                continue;
            CVzGridCell* pCell = GetExtentCell(true, i);
            int nLineMin = 0, nLineMax = 0, nCurrent = 0;
            if (pCell && pCell->GetExtent(nCurrent, 0)) {
                nLineMin = 0;
                nLineMax = kMaxExtent;
                pCell->GetExtent(nLineMin, -1);
                pCell->GetExtent(nLineMax, 1);
            } else {
                // A column whose cell holds no extent can neither give nor take, so its present
                // extent counts as both limits.
                nLineMin = nLineMax = nExtent;
            }
            nMinAfter += nLineMin;
            nMaxAfter += nLineMax;
        }
        // Extents 100, 50 and 50, where the last two range from 20 to 80, total 200. The first
        // column may then grow to 200 - 40 = 160 and shrink to 200 - 160 = 40, within its own
        // limits.
        const long long nNewMax = std::min<long long>(std::max<long long>(nTotal - nMinAfter, nMin), nMax);
        // The outer minimum keeps the lower limit from passing the upper one when the two demands
        // conflict.
        const long long nNewMin = std::min<long long>(
            nNewMax, std::max<long long>(nMin, std::min<long long>(nMax, nTotal - nMaxAfter)));
        nMax = int(nNewMax);
        nMin = int(nNewMin);
    }
    return nMin != nMax;
}

bool CVzGridWnd::GetColumnExtentRange(int nColumn, int& nMin, int& nMax) const
{
    return LineExtentRange(true, nColumn, nMin, nMax);
}

bool CVzGridWnd::GetRowExtentRange(int nRow, int& nMin, int& nMax) const
{
    return LineExtentRange(false, nRow, nMin, nMax);
}

// Applies an extent chosen for one line, then refits or updates the scroll bars and repaints at
// once.
void CVzGridWnd::SetUserExtent(bool bColumns, int nIndex, int nExtent)
{
    // Uniform lines have no extent of their own: the default changes, and with it every line on
    // the axis, whatever nIndex is.
    if (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows)) {
        if (bColumns)
            SetDefaultColumnWidth(nExtent, false);
        else
            SetDefaultRowHeight(nExtent, false);
        if (m_hWnd) {
            UpdateScrollBars();
            Invalidate(FALSE);
            UpdateNow();
        }
        return;
    }
    CVzGridCell* pCell = GetExtentCell(bColumns, nIndex);
    if (!pCell)
        return;
    int nMin = 0, nMax = kMaxExtent;
    pCell->GetExtent(nMin, -1);
    pCell->GetExtent(nMax, 1);
    // The request is clamped to the cell's limits; if those contradict each other, the maximum
    // wins.
    pCell->SetExtent(std::min(std::max(nExtent, nMin), nMax), 0);
    InvalidateLayout();
    // The resized line and those before it are passed as kept, so the lines after it take up the
    // difference first. When nothing is fitted the total changes instead, and the scroll bars must
    // follow.
    if (IsFitting(bColumns) && m_hWnd) {
        CRect rcLayout;
        GetClientLayoutRect(rcLayout);
        FitExtentsToClient(bColumns ? rcLayout.Width() : rcLayout.Height(), bColumns, nIndex);
    } else if (m_hWnd) {
        UpdateScrollBars();
    }
    if (m_hWnd) {
        Invalidate(FALSE);
        UpdateNow();
    }
}

void CVzGridWnd::OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent)
{
    SetUserExtent(bColumns, nIndex, nExtent);
}

// During a column resize a hit on an inner cell is turned into a hit on the first header row, top
// before bottom as in GetExtentCell. Without header rows the hit stays as it is.
void CVzGridWnd::OnBaseGridAdjustResizeHit(GridHitInfo& hit)
{
    if (GetTrackingMode() != kTrackResizeColumn || !(hit.m_dwWhereFlags & GridHitInfo::kInner))
        return;
    const bool bTop = GetOuterRowCountTop() > 0;
    if (!bTop && GetOuterRowCountBottom() <= 0)
        return;
    hit.m_nCellRow = 0;
    hit.m_dwWhereFlags &= ~(GridHitInfo::kInner | GridHitInfo::kOuterTop | GridHitInfo::kOuterBottom);
    hit.m_dwWhereFlags |= GridHitInfo::kOuter | (bTop ? GridHitInfo::kOuterTop : GridHitInfo::kOuterBottom);
    // The right edge stays and the left one is derived from the tracked extent: right 300 and
    // extent 120 give left 180.
    hit.m_rcCellOuter.left = hit.m_rcCellOuter.right - m_nResizeExtent;
}

void CVzGridWnd::CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase)
{
    // The base has to run first, as its rectangle supplies the space that the lines are fitted to.
    CVzGridBaseWnd::CalcClientLayout(rcLayout, bWithBars, pBase);
    if (!bWithBars)
        return;
    // With -1 no line is kept, so each may change.
    if (IsFitting(true))
        FitExtentsToClient(rcLayout.Width(), true, -1);
    if (IsFitting(false))
        FitExtentsToClient(rcLayout.Height(), false, -1);
}

void CVzGridWnd::GetVisibleRangeOffset(CRect& rcOffset) const
{
    CVzGridBaseWnd::GetVisibleRangeOffset(rcOffset);
    // A fitted axis has no partly scrolled line, so its offset is forced to zero. This looks at
    // the style bit alone, not at the scroll mode.
    if (m_dwGridStyle2 & kFitColumns)
        rcOffset.left = rcOffset.right = 0;
    if (m_dwGridStyle2 & kFitRows)
        rcOffset.top = rcOffset.bottom = 0;
}

// ---- Fitting to the client ----

void CVzGridWnd::FitExtentsToClient(int nAvailable, bool bColumns, int nKept)
{
    // Spreads nAvailable over the lines after nKept: first by weight, then pixel by pixel. Extents
    // are written straight to the header cells, and the vector is a working copy kept in step with
    // them.
    const int nCount = bColumns ? GetColumnCount() : GetRowCount();
    if (nAvailable < 1 || nCount <= 0)
        return;
    struct Line
    {
        CVzGridCell* pCell;
        int nExtent, nSpaces, nMin, nMax;
        double dWeight;
    };
    std::vector<Line> lines(static_cast<size_t>(nCount));
    long long nFree = nAvailable, nAdjustable = 0, nAdjustableSpaces = 0;
    double dWeights = 0;
    bool bAllAtMin = true, bAllAtMax = true;
    for (int i = 0; i < nCount; ++i) {
        Line& line = lines[size_t(i)];
        int nBefore, nAfter;
        // The extent without its spaces, which are counted once on their own.
        line.nExtent = std::max(0, LineExtent(bColumns, i, nBefore, nAfter) - nBefore - nAfter);
        line.nSpaces = nBefore + nAfter;
        line.pCell = GetExtentCell(bColumns, i);
        line.nMin = 0;
        line.nMax = kMaxExtent;
        line.dWeight = 0;
        if (line.pCell) {
            line.pCell->GetExtent(line.nMin, -1);
            line.pCell->GetExtent(line.nMax, 1);
            ULONGLONG nBits = 0;
            // The cell's 64-bit value holds the bits of a double, the line's weight. Copying the
            // bytes keeps the pattern, where a cast would convert the number.
            if (line.pCell->GetData64(nBits))
                memcpy(&line.dWeight, &nBits, sizeof(line.dWeight));
        }
        // Kept lines only use up space. With nKept at -1 this never applies.
        if (i <= nKept) {
            nFree -= line.nExtent + line.nSpaces;
            continue;
        }
        nAdjustable += line.nExtent;
        nAdjustableSpaces += line.nSpaces;
        // Lines already outside their limits add no weight to the divisor.
        if (line.nMin <= line.nExtent && line.nExtent <= line.nMax)
            dWeights += line.dWeight;
        bAllAtMin = bAllAtMin && line.nExtent <= line.nMin;
        bAllAtMax = bAllAtMax && line.nExtent >= line.nMax;
    }
    // With 400 available, 100 kept, adjustable extents 80 and 120 and spaces of 10, this is (300 -
    // 10) - 200 = 90 to hand out. A negative result means shrinking. The floor of 0 covers kept
    // lines and spaces that already exceed the client.
    long long nRemainder = std::max<long long>(0, nFree - nAdjustableSpaces) - nAdjustable;
    // Leaving here writes no extent and keeps the layout valid, so repeated calls with an
    // unchanged size cost little.
    if (nRemainder == 0 || (nRemainder < 0 && bAllAtMin) || (nRemainder > 0 && bAllAtMax))
        return;
    const auto Store = [&](Line& line, int nExtent) {
        line.nExtent = nExtent;
        if (line.pCell)
            line.pCell->SetExtent(nExtent, 0);
    };
    // Proportional pass; with no weight in range it gives no shares and the pixel passes do it all.
    if (dWeights > 0) {
        // The amount is frozen before the loop, because nRemainder falls with each share and later
        // lines would otherwise get less than their weight. With 90 to give, weights 1 and 2 yield
        // 30 and 60.
        const double dFree = double(nRemainder);
        for (int i = nKept + 1; i < nCount; ++i) {
            Line& line = lines[size_t(i)];
            if (nRemainder > 0 ? line.nExtent >= line.nMax : line.nExtent <= line.nMin)
                continue;
            // The cast drops the fraction: 10 over three equal weights gives 3 each and leaves 1
            // for the pixel passes.
            const long long nShare = (long long)(line.dWeight * dFree / dWeights);
            if (nShare == 0)
                continue;
            Store(line,
                  int(std::min<long long>(std::max<long long>(line.nExtent + nShare, line.nMin), line.nMax)));
            nRemainder -= nShare;
        }
    }
    // Single pixels to the lines strictly inside their range, first the adjustable, then the kept ones.
    const auto PixelPasses = [&](int nFrom, int nTo) {
        while (nRemainder != 0) {
            const long long nBefore = nRemainder;
            for (int i = nFrom; i <= nTo && nRemainder != 0; ++i) {
                Line& line = lines[size_t(i)];
                if (line.nExtent <= line.nMin || line.nExtent >= line.nMax)
                    continue;
                const int nStep = nRemainder > 0 ? 1 : -1;
                Store(line, line.nExtent + nStep);
                nRemainder -= nStep;
            }
            // A full round that placed no pixel means that no line can take more; without this
            // exit the loop would never end.
            if (nRemainder == nBefore)
                break;
        }
    };
    PixelPasses(nKept + 1, nCount - 1);
    // Kept lines are touched only for what the others could not absorb. The bound guards against
    // an nKept past the last line.
    if (nKept >= 0)
        PixelPasses(0, std::min(nKept, nCount - 1));
    // Cached positions no longer match the new extents.
    InvalidateLayout();
}

// ---- Fitting to the content ----

bool CVzGridWnd::FitColumnToContent(int nColumn, int nColumnType, bool bOuter, bool bInner, bool bInViewOnly,
                                    bool bRedraw)
{
    return FitLineToContent(true, nColumn, nColumnType, bOuter, bInner, bInViewOnly, bRedraw);
}

int CVzGridWnd::MeasureColumnContent(int nColumn, bool bInViewOnly)
{
    // Asks for inner cells only, so header text does not count towards this width.
    return MeasureLineContent(true, nColumn, 0, false, true, bInViewOnly);
}

bool CVzGridWnd::FitRowToContent(int nRow, int nRowType, bool bOuter, bool bInner, bool bInViewOnly,
                                 bool bRedraw)
{
    return FitLineToContent(false, nRow, nRowType, bOuter, bInner, bInViewOnly, bRedraw);
}

// Returns the largest size any crossing cell needs, without spaces, or 0 when there is nothing to
// measure. It lists the crossing cells first, then measures them all with one DC.
int CVzGridWnd::MeasureLineContent(bool bColumns, int nIndex, int nType, bool bOuter, bool bInner,
                                   bool bInViewOnly)
{
    if (nIndex < 0 || (!bOuter && !bInner))
        return 0;
    // The cells across the line: (other-axis index, other-axis type).
    std::vector<std::pair<int, int>> across;
    const int nNearOuter = bColumns ? GetOuterRowCountTop() : GetOuterColumnCountLeft();
    const int nFarOuter = bColumns ? GetOuterRowCountBottom() : GetOuterColumnCountRight();
    const auto AddOuter = [&] {
        for (int i = 0; i < nNearOuter; ++i)
            across.emplace_back(i, -1);
        for (int i = 0; i < nFarOuter; ++i)
            across.emplace_back(i, 1);
    };
    // A virtual cross axis is limited to the visible cells even if the caller asked for all of
    // them.
    if (bInViewOnly || GetScrollMode(!bColumns) == kModeVirtual) {
        int nFirst, nLast, nAt;
        if (bColumns)
            GetVisibleRowRange(nFirst, nLast, nAt);
        else
            GetVisibleColumnRange(nFirst, nLast, nAt);
        if (nLast < nFirst)
            return 0;
        if (nType != 0 || bInner)
            for (int i = nFirst; i <= nLast; ++i)
                across.emplace_back(i, 0);
        if (nType == 0 && bOuter)
            AddOuter();
    } else {
        // The type selects the area whose line count bounds nIndex: negative for left or top,
        // positive for right or bottom, 0 for the inner lines.
        const int nAreaCount = nType < 0 ? (bColumns ? GetOuterColumnCountLeft() : GetOuterRowCountTop())
                               : nType > 0
                                   ? (bColumns ? GetOuterColumnCountRight() : GetOuterRowCountBottom())
                                   : (bColumns ? GetColumnCount() : GetRowCount());
        if (nIndex >= nAreaCount)
            return 0;
        const int nInnerCount = bColumns ? GetRowCount() : GetColumnCount();
        if (nType != 0) {
            if (bOuter)
                for (int i = 0; i < nInnerCount; ++i)
                    across.emplace_back(i, 0);
        } else {
            if (bOuter)
                AddOuter();
            if (bInner)
                for (int i = 0; i < nInnerCount; ++i)
                    across.emplace_back(i, 0);
        }
    }
    int nLargest = 0;
    {
        // A null window gives a DC for the whole screen, so measuring also works before the grid
        // window exists.
        CWindowDC dc(m_hWnd ? this : nullptr);
        const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetItemFont());
        for (const auto& [nOther, nOtherType] : across) {
            // Maps the pair back to grid axes: for column 4, the pair (2, -1) is the cell at
            // column 4, row 2 of the top header.
            const int nColumn = bColumns ? nIndex : nOther, nRow = bColumns ? nOther : nIndex;
            const int nColumnType = bColumns ? nType : nOtherType, nRowType = bColumns ? nOtherType : nType;
            CVzGridCell* pCell = GetCell(nColumn, nRow, nColumnType, nRowType);
            if (!pCell)
                continue;
            GridCellPlace place;
            place.pGrid = this;
            place.nColumn = nColumn;
            place.nRow = nRow;
            place.nColumnType = nColumnType;
            place.nRowType = nRowType;
            place.dwArea = GridHitInfo::stat_AreaFlagsFromTypes(nColumnType, nRowType);
            // The last argument selects the dimension, width for a column and height for a row.
            int nSize = pCell->MeasureCellDim(dc, place, bColumns);
            if (bColumns)
                AdjustFitColumnCell(nSize, pCell, nColumn, nRow, nColumnType, nRowType);
            else
                AdjustFitRowCell(nSize, pCell, nColumn, nRow, nColumnType, nRowType);
            nLargest = std::max(nLargest, nSize);
        }
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    }
    return nLargest;
}

// Returns true when the line ends up fitted, including when it already was. False means that
// nothing was changed, because of a bad index, uniform lines, no content or no cell to hold the
// extent.
bool CVzGridWnd::FitLineToContent(bool bColumns, int nIndex, int nType, bool bOuter, bool bInner,
                                  bool bInViewOnly, bool bRedraw)
{
    if (nIndex < 0 || (!bOuter && !bInner) ||
        (m_dwScrollItemStyle & (bColumns ? kStyleUniformColumns : kStyleUniformRows)))
        return false;
    const int nLargest = MeasureLineContent(bColumns, nIndex, nType, bOuter, bInner, bInViewOnly);
    // Outer lines keep their extent in the grid rather than in a header cell, and they have no
    // spaces or limits to apply here.
    if (nType != 0) {
        if (nLargest == 0)
            return false;
        const int nCurrent = bColumns ? GetOuterColumnWidth(nType < 0, nIndex, false)
                                      : GetOuterRowHeight(nType < 0, nIndex, false);
        if (nLargest == nCurrent)
            return true;
        if (bColumns)
            SetOuterColumnWidth(nType < 0, nIndex, nLargest);
        else
            SetOuterRowHeight(nType < 0, nIndex, nLargest);
    } else {
        int nBefore, nAfter;
        const int nCurrent = LineExtent(bColumns, nIndex, nBefore, nAfter);
        // LineExtent includes the spaces, so they are added before comparing: content of 70 with
        // spaces 2 and 3 is checked against 75.
        const int nNew = nLargest + nBefore + nAfter;
        if (nNew == nCurrent)
            return true;
        if (nLargest == 0)
            return false;
        CVzGridCell* pCell = GetExtentCell(bColumns, nIndex);
        if (!pCell)
            return false;
        int nMin = 0, nMax = kMaxExtent;
        pCell->GetExtent(nMin, -1);
        pCell->GetExtent(nMax, 1);
        // The cell keeps the extent without the spaces, which LineExtent adds again.
        pCell->SetExtent(std::min(nMax, std::max(nMin, nLargest)), 0);
        // As after a resize by the user, the lines after this one give or take the difference
        // first, so the client stays filled.
        if (IsFitting(bColumns) && m_hWnd) {
            CRect rcLayout;
            GetClientLayoutRect(rcLayout);
            FitExtentsToClient(bColumns ? rcLayout.Width() : rcLayout.Height(), bColumns, nIndex);
        }
    }
    InvalidateLayout();
    // Without bRedraw only the layout is marked stale, and the caller has to update the scroll
    // bars and repaint, for instance once after fitting several lines.
    if (bRedraw && m_hWnd) {
        UpdateScrollBars();
        Invalidate(FALSE);
        UpdateNow();
    }
    return true;
}
