// CVzTreeGridWnd sections: joins of a node's cell over the columns to its right and the rows of its
// following siblings, so that a join never leaves its parent. The anchor holds the span; each covered
// cell holds its offsets back to the anchor (0 or less); an ordinary cell holds (1, 1).
#include "VzTreeGridWnd.h"

#include "VzGridCellString.h"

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
