// CVzGridWnd sections: join spans kept by the cells, checking and making a join, and painting a
// joined block as one cell. A span of (1, 1) is an ordinary cell; positive values make the anchor of
// a block; values of 0 or less are the offsets of a covered cell back to its anchor.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/data/VzGridJoinManager.h"
#include "toolkit/paint/VzMemoryDC.h"

#include <algorithm>

// ---- Spans ----

CSize CVzGridWnd::GetJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const
{
    CVzGridCell* pCell = const_cast<CVzGridWnd*>(this)->GetCell(nColumn, nRow, nColumnType, nRowType);
    if (!pCell)
        return CSize(1, 1);
    int nColumns = 1, nRows = 1;
    pCell->GetJoin(nColumns, nRows);
    return CSize(nColumns, nRows);
}

CSize CVzGridWnd::GetCellJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const
{
    CVzGridCell* pCell = const_cast<CVzGridWnd*>(this)->GetCell(nColumn, nRow, nColumnType, nRowType);
    if (!pCell)
        return CSize(1, 1);
    int nColumns = 1, nRows = 1;
    pCell->GetJoinForPaint(*this, nColumn, nRow, nColumnType, nRowType, nColumns, nRows);
    return CSize(nColumns, nRows);
}

// ---- Making joins ----

bool CVzGridWnd::AreaCounts(int nColumnType, int nRowType, int& nColumns, int& nRows) const
{
    nColumns = nColumnType < 0   ? GetOuterColumnCountLeft()
               : nColumnType > 0 ? GetOuterColumnCountRight()
                                 : GetColumnCount();
    nRows = nRowType < 0 ? GetOuterRowCountTop() : nRowType > 0 ? GetOuterRowCountBottom() : GetRowCount();
    return nColumns > 0 && nRows > 0;
}

bool CVzGridWnd::CanJoinCells(int nColumns, int nRows, int nColumn, int nRow, int nColumnType, int nRowType,
                              bool bVerifyFully, bool bRespectFrozen)
{
    int nAreaColumns, nAreaRows;
    if (nColumns < 1 || nRows < 1 || nColumn < 0 || nRow < 0 ||
        !AreaCounts(nColumnType, nRowType, nAreaColumns, nAreaRows) || nColumn >= nAreaColumns ||
        nRow >= nAreaRows)
        return false;
    if (!GetCell(nColumn, nRow, nColumnType, nRowType))
        return false;
    const CSize current = GetJoinSpan(nColumn, nRow, nColumnType, nRowType);
    if (current.cx < 1 || current.cy < 1)
        return false;
    // Only a request that changes nothing is taken at once: a larger block must still be checked
    // against the joins it would cut through.
    if (bVerifyFully ? (nColumns == 1 && nRows == 1) : (nColumns == current.cx && nRows == current.cy))
        return true;
    const int nLastColumn = nColumn + nColumns - 1, nLastRow = nRow + nRows - 1;
    if (nLastColumn >= nAreaColumns || nLastRow >= nAreaRows)
        return false;
    if (bRespectFrozen && (nColumnType == 0 || nRowType == 0)) {
        CRect rcOffset;
        GetVisibleRangeOffset(rcOffset);
        // A block may not reach from a frozen band into the scrolled lines.
        const auto Fits = [](int nFirst, int nLast, int nNear, int nFarStart) {
            if (nFirst < nNear)
                return nLast < nNear;
            if (nFirst < nFarStart)
                return nLast < nFarStart;
            return true;
        };
        if (nColumnType == 0 && !Fits(nColumn, nLastColumn, rcOffset.left, nAreaColumns - rcOffset.right))
            return false;
        if (nRowType == 0 && !Fits(nRow, nLastRow, rcOffset.top, nAreaRows - rcOffset.bottom))
            return false;
    }
    for (int r = nRow; r <= nLastRow; ++r) {
        for (int c = nColumn; c <= nLastColumn; ++c) {
            if (c == nColumn && r == nRow)
                continue;
            if (!GetCell(c, r, nColumnType, nRowType)) {
                if (bVerifyFully)
                    return false;
                continue;
            }
            const CSize span = GetJoinSpan(c, r, nColumnType, nRowType);
            if (span.cx == 1 && span.cy == 1)
                continue;
            // The other join must lie wholly inside the block.
            const int nAnchorColumn = span.cx <= 0 ? c + span.cx : c;
            const int nAnchorRow = span.cy <= 0 ? r + span.cy : r;
            if (nAnchorColumn < nColumn || nAnchorRow < nRow)
                return false;
            if ((span.cx > 0 && c + span.cx - 1 > nLastColumn) || (span.cy > 0 && r + span.cy - 1 > nLastRow))
                return false;
        }
    }
    return true;
}

// A provider with a join manager keeps its blocks in step with inserted and removed lines: the
// manager learns the new block, and forgets the blocks the new one swallows. The cells keep their
// spans as well, which is what painting and hit testing read.
void CVzGridWnd::RecordJoinInProvider(int nColumns, int nRows, int nColumn, int nRow, int nColumnType,
                                      int nRowType, CSize oldSpan)
{
    CVzGridDataProvider* pProvider = GetDataProvider();
    CVzGridJoinManager* pJoins = pProvider ? pProvider->GetJoinManager() : nullptr;
    if (!pJoins)
        return;
    const int nLastColumn = nColumn + std::max<int>(oldSpan.cx, nColumns) - 1;
    const int nLastRow = nRow + std::max<int>(oldSpan.cy, nRows) - 1;
    for (int r = nRow; r <= nLastRow; ++r) {
        for (int c = nColumn; c <= nLastColumn; ++c) {
            const CSize span = GetJoinSpan(c, r, nColumnType, nRowType);
            const int nProviderColumn = ProviderColumn(c, nColumnType), nProviderRow = ProviderRow(r, nRowType);
            if ((c != nColumn || r != nRow) && (span.cx > 1 || span.cy > 1) && nProviderColumn >= 0 &&
                nProviderRow >= 0)
                pJoins->SetJoin(ULONG(nProviderColumn), ULONG(nProviderRow), 1, 1, pProvider);
        }
    }
    const int nProviderColumn = ProviderColumn(nColumn, nColumnType), nProviderRow = ProviderRow(nRow, nRowType);
    if (nProviderColumn >= 0 && nProviderRow >= 0)
        pJoins->SetJoin(ULONG(nProviderColumn), ULONG(nProviderRow), ULONG(nColumns), ULONG(nRows), pProvider);
}

bool CVzGridWnd::JoinCells(int nColumns, int nRows, int nColumn, int nRow, int nColumnType, int nRowType,
                           bool bCheck, bool bVerifyFully, bool bRespectFrozen)
{
    if (bCheck &&
        !CanJoinCells(nColumns, nRows, nColumn, nRow, nColumnType, nRowType, bVerifyFully, bRespectFrozen))
        return false;
    CVzGridCell* pAnchor = GetCell(nColumn, nRow, nColumnType, nRowType);
    if (!pAnchor)
        return false;
    const CSize old = GetJoinSpan(nColumn, nRow, nColumnType, nRowType);
    if (old.cx == nColumns && old.cy == nRows)
        return true;
    RecordJoinInProvider(nColumns, nRows, nColumn, nRow, nColumnType, nRowType, old);
    pAnchor->SetJoin(nColumns, nRows);
    const int nLastColumn = nColumn + std::max<int>(old.cx, nColumns) - 1;
    const int nLastRow = nRow + std::max<int>(old.cy, nRows) - 1;
    for (int r = nRow; r <= nLastRow; ++r) {
        for (int c = nColumn; c <= nLastColumn; ++c) {
            if (c == nColumn && r == nRow)
                continue;
            CVzGridCell* pCell = GetCell(c, r, nColumnType, nRowType);
            if (!pCell)
                continue;
            const bool bInColumns = c - nColumn < nColumns, bInRows = r - nRow < nRows;
            // A cell of the old block outside the new one becomes an ordinary cell in both directions,
            // so that it can anchor a join again.
            if (bInColumns && bInRows)
                pCell->SetJoin(nColumn - c, nRow - r);
            else
                pCell->SetJoin(1, 1);
        }
    }
    RedrawAfterChange(true);
    return true;
}

void CVzGridWnd::SplitJoinAt(int nColumn, int nRow)
{
    const CSize span = GetJoinSpan(nColumn, nRow, 0, 0);
    if (span.cx == 1 && span.cy == 1)
        return;
    const int nAnchorColumn = span.cx <= 0 ? nColumn + span.cx : nColumn;
    const int nAnchorRow = span.cy <= 0 ? nRow + span.cy : nRow;
    JoinCells(1, 1, nAnchorColumn, nAnchorRow, 0, 0, false, false, false);
}

// ---- Painting a joined block ----

void CVzGridWnd::PaintJoinedCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, CSize span,
                                 const CRect& rcCell, DWORD dwArea, bool bFocused)
{
    CRect rcBlock, rcBlockInner;
    if (!GetCellRects(nColumn, nRow, nColumnType, nRowType, &rcBlock, &rcBlockInner))
        return;
    CRect rcPaint = rcCell;
    {
        // The block is painted whole into a buffer over this cell's own place, on the backgrounds the
        // walker laid there, so each covered cell shows its slice of the anchor without its own lines.
        CVzMemoryDC buffer(&dc, &rcPaint);
        buffer.SetTextColor(dc.GetTextColor());
        buffer.SetBkColor(dc.GetBkColor());
        buffer.SetBkMode(dc.GetBkMode());
        const HGDIOBJ hOldFont = ::SelectObject(buffer.GetSafeHdc(), GetItemFont());
        PaintBackground(buffer, bFocused);
        PaintAreaBackground(buffer, GetAreaRect(dwArea), dwArea);
        int nAnchorColumn = nColumn, nAnchorRow = nRow;
        CellJoinAdjust(nAnchorColumn, nAnchorRow, nColumnType, nRowType);
        // The anchor's place covers the whole block; a scrolled-away anchor leaves this cell's own,
        // widened by its offsets, adjusted as the anchor's would be.
        CRect rcAnchor, rcAnchorInner;
        if (GetCellRects(nAnchorColumn, nAnchorRow, nColumnType, nRowType, &rcAnchor, &rcAnchorInner)) {
            rcBlock = rcAnchor;
            rcBlockInner = rcAnchorInner;
        } else if (nAnchorColumn != nColumn || nAnchorRow != nRow) {
            OnBaseGridAdjustCellRects(nAnchorColumn, nAnchorRow, nColumnType, nRowType, rcBlock, rcBlockInner);
        }
        if (span.cx < 0) {
            rcPaint.left = rcBlock.left;
            rcPaint.right = rcBlock.right;
        }
        if (span.cy < 0) {
            rcPaint.top = rcBlock.top;
            rcPaint.bottom = rcBlock.bottom;
        }
        PaintCellOf(buffer, nAnchorColumn, nAnchorRow, nColumnType, nRowType, rcBlock, rcBlockInner, dwArea,
                    ComputePaintFlags(nAnchorColumn, nAnchorRow, nColumnType, nRowType, bFocused));
        ::SelectObject(buffer.GetSafeHdc(), hOldFont);
    }
    if (nColumnType != 0 || nRowType != 0)
        return;
    // The block's own border along a one-line join, whatever the anchor's painter drew at its edges.
    const COLORREF clrLine = OnBaseGridQueryGridLineColor();
    const bool bAcross = rcBlock.Width() > rcCell.Width() && span.cy >= 0;
    const bool bDown = rcBlock.Height() > rcCell.Height() && span.cx >= 0;
    if (bAcross && rcPaint.Height() >= rcBlock.Height() && HasGridLines(true)) {
        dc.FillSolidRect(rcPaint.left - 1, rcPaint.top - 1, rcPaint.Width() + 1, 1, clrLine);
        dc.FillSolidRect(rcPaint.left - 1, rcPaint.bottom - 1, rcPaint.Width() + 1, 1, clrLine);
    }
    if (bDown && rcPaint.Width() >= rcBlock.Width() && HasGridLines(false)) {
        dc.FillSolidRect(rcPaint.left - 1, rcPaint.top - 1, 1, rcPaint.Height() + 1, clrLine);
        dc.FillSolidRect(rcPaint.right - 1, rcPaint.top - 1, 1, rcPaint.Height() + 1, clrLine);
    }
}
