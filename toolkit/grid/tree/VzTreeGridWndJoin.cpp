// CVzTreeGridWnd sections: joins of a node's cell over the columns to its right and the rows of its
// following siblings, so that a join never leaves its parent. The anchor holds the span; each covered
// cell holds its offsets back to the anchor (0 or less); an ordinary cell holds (1, 1). The rows of the
// siblings need not follow each other on screen: the grid is shown one block per run of adjacent rows.
#include "toolkit/grid/tree/VzTreeGridWnd.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <algorithm>

namespace {

CSize SpanOf(const CVzGridCell* pCell)
{
    int nColumns = 1, nRows = 1;
    if (pCell)
        pCell->GetJoin(nColumns, nRows);
    return CSize(nColumns, nRows);
}

} // namespace

CSize CVzTreeGridWnd::GetNodeCellJoin(CVzTreeGridCellNode* pNode, int nColumn, int nColumnType)
{
    return SpanOf(GetNodeCell(pNode, nColumn, nColumnType));
}

bool CVzTreeGridWnd::CanJoinNodeCells(CSize span, CVzTreeGridCellNode* pNode, int nColumn, int nColumnType,
                                      bool bStrict)
{
    if (span.cx < 1 || span.cy < 1 || nColumn < 0 || !pNode || !pNode->GetParent())
        return false;
    const int nAreaColumns = nColumnType < 0   ? GetOuterColumnCountLeft()
                             : nColumnType > 0 ? GetOuterColumnCountRight()
                                               : GetColumnCount();
    CVzTreeGridCellNode* pParent = pNode->GetParent();
    if (nColumn >= nAreaColumns || pParent->GetChildCount() == 0)
        return false;
    const CSize current = GetNodeCellJoin(pNode, nColumn, nColumnType);
    // Only a request that changes nothing is taken at once: a larger span must still fit the area
    // and the siblings, and may not cut through another join.
    if (bStrict ? (span.cx == 1 && span.cy == 1) : span == current)
        return true;
    const int nFirstSibling = pNode->GetSiblingIndex();
    if (nColumn + span.cx > nAreaColumns || nFirstSibling + span.cy > pParent->GetChildCount())
        return false;
    for (int dy = 0; dy < span.cy; ++dy) {
        CVzTreeGridCellNode* pRowNode = pParent->GetChildAt(nFirstSibling + dy);
        for (int dx = 0; dx < span.cx; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const CVzGridCell* pCell = GetNodeCell(pRowNode, nColumn + dx, nColumnType);
            if (!pCell) {
                if (bStrict)
                    return false;
                continue;
            }
            const CSize other = SpanOf(pCell);
            if (other.cx == 1 && other.cy == 1)
                continue;
            // The other join must lie wholly inside the new one: its anchor, and its far corner.
            const int nAnchorX = other.cx <= 0 ? dx + other.cx : dx;
            const int nAnchorY = other.cy <= 0 ? dy + other.cy : dy;
            if (nAnchorX < 0 || nAnchorY < 0)
                return false;
            if ((other.cx > 0 && dx + other.cx > span.cx) || (other.cy > 0 && dy + other.cy > span.cy))
                return false;
        }
    }
    return true;
}

bool CVzTreeGridWnd::JoinNodeCells(int nColumns, int nRows, CVzTreeGridCellNode* pNode, int nColumn,
                                   int nColumnType, bool bValidate)
{
    if (bValidate && !CanJoinNodeCells(CSize(nColumns, nRows), pNode, nColumn, nColumnType, false))
        return false;
    if (!pNode || !pNode->GetParent() || nColumns < 1 || nRows < 1)
        return false;
    CVzGridCell* pAnchor = GetNodeCell(pNode, nColumn, nColumnType, nullptr, true, true);
    if (!pAnchor)
        pAnchor = GetNodeCell(pNode, nColumn, nColumnType, RUNTIME_CLASS(CVzGridCellString), true);
    if (!pAnchor)
        return false;
    const CSize old = SpanOf(pAnchor);
    if (old.cx != nColumns || old.cy != nRows)
        pAnchor->SetJoin(nColumns, nRows);
    CVzTreeGridCellNode* pParent = pNode->GetParent();
    const int nFirstSibling = pNode->GetSiblingIndex();
    const int nLastDx = std::max<int>(old.cx, nColumns), nLastDy = std::max<int>(old.cy, nRows);
    for (int dy = 0; dy < nLastDy && nFirstSibling + dy < pParent->GetChildCount(); ++dy) {
        CVzTreeGridCellNode* pRowNode = pParent->GetChildAt(nFirstSibling + dy);
        for (int dx = 0; dx < nLastDx; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            CVzGridCell* pCell = GetNodeCell(pRowNode, nColumn + dx, nColumnType);
            if (!pCell)
                continue;
            // A cell of the old span outside the new one becomes an ordinary cell again.
            if (dx < nColumns && dy < nRows)
                pCell->SetJoin(-dx, -dy);
            else
                pCell->SetJoin(1, 1);
        }
    }
    Refresh();
    return true;
}

bool CVzTreeGridWnd::ResolveJoinedCell(CVzTreeGridCellNode*& pNode, int& nColumn, int nColumnType)
{
    if (!pNode || !pNode->GetParent())
        return false;
    const CSize span = GetNodeCellJoin(pNode, nColumn, nColumnType);
    if (span.cx >= 1 && span.cy >= 1)
        return false;
    const int dx = span.cx < 1 ? span.cx : 0, dy = span.cy < 1 ? span.cy : 0;
    const int nSibling = pNode->GetSiblingIndex() + dy;
    CVzTreeGridCellNode* pParent = pNode->GetParent();
    if (nSibling < 0 || nSibling >= pParent->GetChildCount() || nColumn + dx < 0)
        return false;
    pNode = pParent->GetChildAt(nSibling);
    nColumn += dx;
    return dx != 0 || dy != 0;
}

// ---- Blocks on screen ----

bool CVzTreeGridWnd::FindJoinRun(int nColumn, int nRow, int nColumnType, JoinRun& run)
{
    CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow);
    if (!pNode)
        return false;
    const CSize own = GetNodeCellJoin(pNode, nColumn, nColumnType);
    if (own.cx == 1 && own.cy == 1)
        return false;
    const int dx = own.cx < 1 ? own.cx : 0, dy = own.cy < 1 ? own.cy : 0;
    CVzTreeGridCellNode* pParent = pNode->GetParent();
    const int nOwnIndex = pNode->GetSiblingIndex();
    const int nAnchorIndex = nOwnIndex + dy;
    if (nAnchorIndex < 0 || nAnchorIndex >= pParent->GetChildCount() || nColumn + dx < 0)
        return false;
    run.pAnchor = pParent->GetChildAt(nAnchorIndex);
    run.nAnchorColumn = nColumn + dx;
    run.span = GetNodeCellJoin(run.pAnchor, run.nAnchorColumn, nColumnType);
    run.nColumnOffset = -dx;
    if (run.span.cx < 1 || run.span.cy < 1 || -dy >= run.span.cy || -dx >= run.span.cx)
        return false;
    // Hidden siblings take no row; any other gap is an expanded sibling's children.
    run.nFirstRow = nRow;
    for (int i = nOwnIndex - 1; i >= nAnchorIndex; --i) {
        const int nAt = GetNodeRowIndex(pParent->GetChildAt(i));
        if (nAt < 0)
            continue;
        if (nAt != run.nFirstRow - 1)
            break;
        run.nFirstRow = nAt;
    }
    int nLastRow = nRow;
    const int nEnd = std::min<int>(nAnchorIndex + run.span.cy, pParent->GetChildCount());
    for (int i = nOwnIndex + 1; i < nEnd; ++i) {
        const int nAt = GetNodeRowIndex(pParent->GetChildAt(i));
        if (nAt < 0)
            continue;
        if (nAt != nLastRow + 1)
            break;
        nLastRow = nAt;
    }
    run.nRowCount = nLastRow - run.nFirstRow + 1;
    return true;
}

CSize CVzTreeGridWnd::GetCellJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const
{
    if (nRowType != 0)
        return CVzGridWnd::GetCellJoinSpan(nColumn, nRow, nColumnType, nRowType);
    JoinRun run;
    if (!const_cast<CVzTreeGridWnd*>(this)->FindJoinRun(nColumn, nRow, nColumnType, run))
        return CSize(1, 1);
    return CSize(run.nColumnOffset == 0 ? run.span.cx : -run.nColumnOffset,
                 nRow == run.nFirstRow ? run.nRowCount : run.nFirstRow - nRow);
}

void CVzTreeGridWnd::PaintJoinRun(CDC& dc, const JoinRun& run, int nColumnType, const CRect& rcCell,
                                  DWORD dwArea, bool bFocused)
{
    // The first cell of the run spans the block; one scrolled out of view leaves this cell's own
    // rectangles, widened by its offsets.
    CRect rcBlock, rcBlockInner;
    if (!GetCellRects(run.nAnchorColumn, run.nFirstRow, nColumnType, 0, &rcBlock, &rcBlockInner))
        return;
    // Every block shows the anchor in its state; a hidden anchor has no row, the run's first row stands
    // in for it.
    const int nAnchorRow = GetNodeRowIndex(run.pAnchor);
    const int nContentRow = nAnchorRow >= 0 ? nAnchorRow : run.nFirstRow;
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(rcCell);
    PaintCellOf(dc, run.nAnchorColumn, nContentRow, nColumnType, 0, rcBlock, rcBlockInner, dwArea,
                ComputePaintFlags(run.nAnchorColumn, nContentRow, nColumnType, 0, bFocused));
    dc.RestoreDC(nSaved);
}
