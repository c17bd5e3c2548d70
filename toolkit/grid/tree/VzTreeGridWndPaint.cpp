// CVzTreeGridWnd sections: row extents kept by the nodes, the indent area of the tree column, the hit
// test of the indent and the expand button, and painting the tree lines and buttons.
#include "toolkit/grid/tree/VzTreeGridWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

// ---- Row extents ----

bool CVzTreeGridWnd::UsesGridRowExtents() const
{
    // Uniform rows take the grid's extents at once. Otherwise the grid keeps them only if a row
    // resize style is set and there is an outer column on either side; with a resize style and no
    // outer columns the nodes still hold the extents.
    if (m_dwScrollItemStyle & kStyleUniformRows)
        return true;
    return (m_dwScrollItemStyle & (kStyleResizeOuterRows | kStyleResizeInnerRows)) &&
           (GetOuterColumnCountLeft() > 0 || GetOuterColumnCountRight() > 0);
}

// Returns the whole height, spaces included: a node extent of 20 with 2 before and 3 after gives
// 25, while the two spaces also go out on their own.
int CVzTreeGridWnd::GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const
{
    nSpaceBefore = nSpaceAfter = 0;
    CVzTreeGridCellNode* pNode =
        UsesGridRowExtents() ? nullptr : const_cast<CVzTreeGridWnd*>(this)->GetNodeAtRow(nRow);
    int nExtent = 0;
    // A row without a node, or a node that reports no extent, gets the grid's answer, which then
    // supplies the spaces as well.
    if (!pNode || !pNode->GetExtent(nExtent, 0))
        return CVzGridWnd::GetRowExtent(nRow, nSpaceBefore, nSpaceAfter);
    // The same roles as the grid gives the extent cells' spaces.
    pNode->GetExtraSpace(nSpaceBefore, false);
    pNode->GetExtraSpace(nSpaceAfter, true);
    return nExtent + nSpaceBefore + nSpaceAfter;
}

bool CVzTreeGridWnd::GetRowExtentRange(int nRow, int& nMin, int& nMax) const
{
    CVzTreeGridCellNode* pNode = (m_dwScrollItemStyle & kStyleUniformRows)
                                     ? nullptr
                                     : const_cast<CVzTreeGridWnd*>(this)->GetNodeAtRow(nRow);
    if (!pNode)
        return CVzGridWnd::GetRowExtentRange(nRow, nMin, nMax);
    // The second argument of GetExtent picks the value: -1 the smallest, 0 the current, 1 the
    // largest. Both limits start at the widest range because the results of these calls are not
    // tested.
    nMin = 0;
    nMax = CVzTreeGridCellNode::kLargestExtent;
    pNode->GetExtent(nMin, -1);
    pNode->GetExtent(nMax, 1);
    // The result tells whether the height can vary at all; equal limits mean a fixed row.
    return nMin != nMax;
}

void CVzTreeGridWnd::OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent)
{
    // Columns, and rows whose extents the grid keeps, go to the base class. Only a row with a node
    // of its own is handled here.
    CVzTreeGridCellNode* pNode = bColumns || UsesGridRowExtents() ? nullptr : GetNodeAtRow(nIndex);
    if (!pNode) {
        CallBaseThenRelayout([&]() { CVzGridWnd::OnBaseGridSetExtent(bColumns, nIndex, nExtent); });
        return;
    }
    int nMin = 0, nMax = CVzTreeGridCellNode::kLargestExtent;
    pNode->GetExtent(nMin, -1);
    pNode->GetExtent(nMax, 1);
    // Limits the extent before it is stored: with a range of 10 to 50, 5 becomes 10 and 80 becomes
    // 50. The upper limit is applied last, so it wins if the two ever cross.
    pNode->SetExtent(std::min(std::max(nExtent, nMin), nMax), 0);
    // The node already holds the new extent, so the base step is empty and only the relayout is
    // wanted.
    CallBaseThenRelayout([]() {});
}

// ---- Indent ----

void CVzTreeGridWnd::OnBaseGridAdjustCellRects(int nColumn, int nRow, int nColumnType, int nRowType,
                                               CRect& rcCell, CRect& rcInner) const
{
    CVzGridWnd::OnBaseGridAdjustCellRects(nColumn, nRow, nColumnType, nRowType, rcCell, rcInner);
    // HitTest raises m_nRelayout to get rectangles without the indent. Outer cells and rows beyond
    // the count have no indent either.
    if (m_nRelayout > 0 || nColumnType != 0 || nRowType != 0 || !IsTreeColumn(nColumn) || nRow < 0 ||
        nRow >= GetRowCount())
        return;
    auto* pProvider = static_cast<CVzTreeGridDataProvider*>(m_pDataProvider);
    // The left edge stops at the right one, so a deep node in a narrow column gets an empty inner
    // rectangle, not an inverted one: left 10, indent 40 and right 30 give 30.
    rcInner.left = std::min<LONG>(rcInner.left + pProvider->GetRowIndent(nRow), rcInner.right);
}

void CVzTreeGridWnd::AdjustFitColumnCell(int& nSize, CVzGridCell* pCell, int nColumn, int nRow,
                                         int nColumnType, int nRowType)
{
    CVzGridWnd::AdjustFitColumnCell(nSize, pCell, nColumn, nRow, nColumnType, nRowType);
    // The content starts after the indent, so a fitted column must hold both: a cell needing 60 at
    // an indent of 32 asks for 92.
    if (nColumnType == 0 && nRowType == 0 && IsTreeColumn(nColumn) && nRow >= 0 && nRow < GetRowCount())
        nSize += GetTreeDataProvider()->GetRowIndent(nRow);
}

// ---- Hit test ----

bool CVzTreeGridWnd::HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0, bool bDetectHalf)
{
    // In these two modes the base walk must see cells without the indent. The counter is raised
    // just around the base call and has to be lowered again before any return, or later layouts
    // would lose their indents.
    const bool bRelayout = bPreferPrevious || bDetectHalf;
    if (bRelayout)
        ++m_nRelayout;
    const bool bResult = CVzGridWnd::HitTest(hit, bPreferPrevious, bClearAtIndex0, bDetectHalf);
    if (bRelayout)
        --m_nRelayout;
    // Tree flags are added only for an inner cell of the tree column; any other hit keeps the base
    // result unchanged.
    if (!(hit.m_dwWhereFlags & GridHitInfo::kInner) || (hit.m_dwWhereFlags & 0xF0) ||
        !IsTreeColumn(hit.m_nCellColumn) || hit.m_nCellRow < 0)
        return bResult;
    // The hit's inner rectangle starts after the indent unless the walk above left it out.
    CRect rcContent = hit.m_rcCellInner;
    if (bRelayout && hit.m_nCellRow < GetRowCount())
        rcContent.left = std::min<LONG>(rcContent.left + GetTreeDataProvider()->GetRowIndent(hit.m_nCellRow),
                                        rcContent.right);
    // The indent area starts at the outer edge of the cell, so a margin between the outer and
    // inner rectangles counts as indent too.
    const CRect rcIndent(hit.m_rcCellOuter.left, hit.m_rcCellOuter.top,
                         std::min(rcContent.left, rcContent.right), hit.m_rcCellOuter.bottom);
    // PtInRect leaves out the right edge, so a point exactly at the start of the content is not in
    // the indent.
    if (rcIndent.PtInRect(hit.m_ptWhere))
        hit.m_dwWhereFlags |= kHitIndentArea;
    CVzTreeGridCellNode* pNode = GetNodeAtRow(hit.m_nCellRow);
    if (!pNode || pNode->GetExpandState() == CVzTreeGridCellNode::kNoChildren)
        return bResult;
    const int nDefault = GetTreeDataProvider()->GetDefaultIndent();
    int nIndent = pNode->GetIndent();
    // A negative indent on the node stands for the provider's default, while 0 is a real value and
    // means no indent.
    nIndent = nIndent < 0 ? nDefault : nIndent;
    // The button fills only the node's own level, the last step before the content: content at 60
    // with an indent of 16 gives 44 to 60. Points further left belong to the levels of its
    // ancestors.
    CRect rcButton(rcContent.left - nIndent, rcContent.top, rcContent.left, rcContent.bottom);
    // A zero indent leaves an empty rectangle that no point can hit. The style flag widens it to
    // the left by the default indent, and PaintCell applies the same rule so that the drawn and
    // the clickable button agree.
    if (nIndent == 0 && (m_nTreeFlags & kTreeButtonAtZeroIndent))
        rcButton.left -= nDefault;
    if (rcButton.PtInRect(hit.m_ptWhere)) {
        hit.m_dwWhereFlags |= kHitExpandButton;
        if (!pNode->IsExpanded())
            hit.m_dwWhereFlags |= kHitCollapsedButton;
    }
    return bResult;
}

// ---- Painting ----

void CVzTreeGridWnd::PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType,
                               const CRect& rcCell, const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags)
{
    JoinRun run;
    // A cell that is part of a join run is painted through the run, any other by the base class.
    // Lines and buttons follow in both cases, so they lie on top of the cell's own painting.
    if (nRowType == 0 && !rcCell.IsRectEmpty() && FindJoinRun(nColumn, nRow, nColumnType, run))
        PaintJoinRun(dc, run, nColumnType, rcCell, dwArea, (dwPaintFlags & kPaintFocused) != 0);
    else
        CVzGridWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea,
                              dwPaintFlags);
    if (!(dwArea & kAreaInner) || nColumnType != 0 || nRowType != 0 || !IsTreeColumn(nColumn))
        return;
    CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow);
    if (!pNode)
        return;
    const COLORREF clrLines = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(kColorTreeLines);
    const bool bLines = QueryDrawTreeLines(dc, nColumn, nRow, rcCell);
    const int nDefault = GetTreeDataProvider()->GetDefaultIndent();
    const int nHeight = rcCell.Height();
    int nBoxRight = rcInner.left;
    // Walks from the node up to the root and lays one box per level from right to left. With the
    // content at 48 and three levels of 16, the boxes are 32 to 48, 16 to 32 and 0 to 16. The root
    // has no parent and so gets no box.
    for (CVzTreeGridCellNode* pLevel = pNode; pLevel && pLevel->GetParent(); pLevel = pLevel->GetParent()) {
        const int nOwn = pLevel->GetIndent();
        const int m = nOwn < 0 ? nDefault : nOwn;
        const CRect rcBox(nBoxRight - m, rcCell.top, nBoxRight, rcCell.bottom);
        nBoxRight = rcBox.left;
        const int xMiddle = rcBox.left + m / 2;
        // The branch sits in the middle of a square at the top of the row, so it stays up there in
        // tall rows: an indent of 16 puts it 8 below the top for a height of 40, and 5 below for a
        // height of 10.
        const int yMiddle = rcCell.top + std::min(m, nHeight) / 2;
        const CVzTreeGridCellNode* pNext =
            CVzTreeGridCellNode::stat_NextNode(pLevel, true, false, false, false);
        if (pLevel == pNode) {
            if (bLines) {
                CVzPaintManager::stat_PaintDottedLineH(dc, xMiddle, rcBox.right, yMiddle, clrLines);
                // With a following node the vertical line runs through the whole row; without one
                // it ends at the branch and forms a corner.
                CVzPaintManager::stat_PaintDottedLineV(dc, xMiddle, rcCell.top,
                                                       pNext ? rcCell.bottom : yMiddle, clrLines);
            }
            if (pNode->GetChildCount() > 0) {
                CRect rcButton = rcBox;
                if (m == 0 && (m_nTreeFlags & kTreeButtonAtZeroIndent))
                    rcButton.left -= nDefault;
                // With a zero indent and no style flag the box is empty and no button is drawn.
                if (!rcButton.IsRectEmpty())
                    PaintExpandButton(dc, pNode, pNode->IsExpanded(), rcButton);
            }
        } else if (bLines && pNext) {
            // An ancestor's level shows a line only if another node follows that ancestor, which
            // joins it to the rows further down.
            CVzPaintManager::stat_PaintDottedLineV(dc, xMiddle, rcCell.top, rcCell.bottom, clrLines);
        }
    }
}

void CVzTreeGridWnd::PaintExpandButton(CDC& dc, CVzTreeGridCellNode* pNode, bool bExpanded,
                                       const CRect& rcButton)
{
    CVzCmdIcon& icon = bExpanded ? m_iconExpanded : m_iconCollapsed;
    // Icons are used only when both states have one. If either is missing, both states fall back
    // to glyphs, so the two looks never mix.
    if (!m_iconExpanded.IsEmpty() && !m_iconCollapsed.IsEmpty() && !icon.IsEmpty()) {
        const SIZE size = icon.GetSize();
        icon.Paint(g_PaintManagerHolder.GetPaintManager(), dc.m_hDC,
                   rcButton.left + (rcButton.Width() - size.cx) / 2,
                   rcButton.top + (rcButton.Height() - size.cy) / 2, size.cx, size.cy,
                   CVzCmdIcon::stateNormal);
        return;
    }
    const bool bFilled = (m_nTreeFlags & kTreeFilledButtons) != 0;
    const int nGlyph =
        bFilled ? (bExpanded ? kGlyphFilledMinus : kGlyphFilledPlus) : (bExpanded ? kGlyphMinus : kGlyphPlus);
    const COLORREF clrFrame = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(kColorExpandButton);
    const COLORREF colors[] = {COLORREF(-1), clrFrame,
                               g_PaintManagerHolder.GetPaintManager()->ColorByIndex(kColorButtonFill)};
    g_PaintManagerHolder.GetPaintManager()->PaintGlyphCentered(
        dc, rcButton, CVzPaintManager::stat_GetGlyph(nGlyph), colors);
}
