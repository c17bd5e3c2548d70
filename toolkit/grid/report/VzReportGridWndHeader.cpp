// CVzReportGridWnd sections: header presses that sort, header drags onto the group area or off the
// header, the drop-target hit test of drags, and the header tip.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/report/VzReportGridGroupAreaWnd.h"

// ---- Header presses ----

bool CVzReportGridWnd::SortData(bool, const CVzGridDataSortOrder&, bool, bool, bool)
{
    // The rows' order comes only from regrouping; header presses are answered by the columns.
    return true;
}

bool CVzReportGridWnd::HeaderFilterSortHook(int nKey, bool bColumns, bool bAscending, bool)
{
    // Always handled; a filter cell of an outer column (sorting columns by a row) is ignored.
    CVzReportGridColumn* pColumn = bColumns ? nullptr : GetReportDataProvider()->GetActiveColumnAt(nKey);
    if (!pColumn)
        return true;
    CVzReportGridSortOrder order = GetSortOrder();
    const int nPosition = order.Find(pColumn);
    bool bWasAscending = true;
    if (nPosition < 0) {
        order.InsertAt(pColumn, -1, bAscending);
    } else {
        order.GetAt(nPosition, &bWasAscending);
        if (bWasAscending == bAscending)
            return true;
        order.SetAt(pColumn, nPosition, bAscending);
    }
    SetSortOrder(order, false, true);
    return true;
}

// ---- Header drags ----

void CVzReportGridWnd::OnHeaderDragRemove(const GridHitInfo& hitDragged)
{
    // The core would delete the column: the report grid hides it, and keeps the last one shown.
    auto* pColumn = GetReportDataProvider()->GetActiveColumnAt(hitDragged.m_nCellColumn);
    if (!pColumn || (!(m_dwReportOptions & kOptionLastColumnHideable) && GetColumnCount() == 1))
        return;
    ColumnActivateByObject(pColumn, false, -1, true);
}

int CVzReportGridWnd::OnHeaderDragOutside(int nPhase, int nTarget, CPoint point, CVzGridCell* pCell,
                                          const GridHitInfo& hit, CVzContentExpandWnd* pMarker,
                                          CVzContentExpandWnd* pImage)
{
    auto* pColumn = dynamic_cast<CVzReportGridColumn*>(pCell);
    if (!pColumn || hit.GetColumnType() != 0 || !IsGroupAreaVisible())
        return -1;
    if (nPhase == 1) {
        if (pMarker->GetSafeHwnd())
            pMarker->Dismiss();
        CVzReportGridSortOrder order = GetSortOrder();
        const int nPosition = order.Find(pColumn);
        if (nPosition >= 0) {
            if (nPosition < order.GetGroupCount()) {
                order.SetGroupCount(order.GetGroupCount() - 1);
                if (nPosition < nTarget)
                    --nTarget;
            }
            order.RemoveAt(nPosition);
        }
        order.InsertAt(pColumn, nTarget, pColumn->IsSortAscending());
        order.SetGroupCount(order.GetGroupCount() + 1);
        SetSortOrder(order, true, true);
        RedrawAfterReportChange(true);
        m_pGroupArea->Invalidate(FALSE);
        m_pGroupArea->UpdateWindow();
        return -1;
    }
    CPoint ptArea = point;
    MapWindowPoints(m_pGroupArea, &ptArea, 1);
    const int nIndex = m_pGroupArea->HitTestInsertPosition(ptArea);
    if (nIndex == nTarget && nIndex >= 0)
        return nIndex;
    CPoint ptTop;
    int nHeight = 0;
    if (nIndex < 0 || !m_pGroupArea->GetInsertMarker(nIndex, ptTop, nHeight)) {
        if (pMarker->GetSafeHwnd())
            pMarker->Dismiss();
        return -1;
    }
    CRect rcMarker(ptTop.x, ptTop.y, ptTop.x, ptTop.y + nHeight);
    m_pGroupArea->MapWindowPoints(this, &rcMarker);
    rcMarker.InflateRect(1, 0);
    if (pMarker->ShowOver(rcMarker, this, CVzContentExpandWnd::kDropMarkerFlags))
        pMarker->SetWindowPos(pImage, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return nIndex;
}

// ---- Drop targets of drags ----

void CVzReportGridWnd::SameAreaHit(GridHitInfo& hit)
{
    const CPoint point = hit.m_ptWhere;
    hit.Reset();
    hit.m_ptWhere = point;
    const int nHeaderHeight = GetOuterRowHeight(true, 0, false);
    if (GetColumnCount() == 0) {
        // An empty header still takes a column: a narrow target at its left edge.
        CRect rcClient;
        GetClientRect(&rcClient);
        if (point.y < rcClient.top || point.y >= rcClient.top + nHeaderHeight || !rcClient.PtInRect(point))
            return;
        hit.m_nCellColumn = 0;
        hit.m_nCellRow = 0;
        hit.m_dwWhereFlags = kAreaTop;
        hit.m_rcCellOuter.SetRect(rcClient.left, rcClient.top, rcClient.left + kEmptyHeaderTargetWidth,
                                  rcClient.top + nHeaderHeight);
        hit.m_rcCellInner = hit.m_rcCellOuter;
        return;
    }
    HitTest(hit, false, false, true);
}

void CVzReportGridWnd::HitTestHeaderDrop(const GridHitInfo& hitDragged, GridHitInfo& hitDrop, int x, int y)
{
    if (GetColumnCount() > 0) {
        CVzTreeGridWnd::HitTestHeaderDrop(hitDragged, hitDrop, x, y);
        return;
    }
    hitDrop = GridHitInfo(CPoint(x, y));
    SameAreaHit(hitDrop);
}

// ---- Right clicks in the header row ----

bool CVzReportGridWnd::OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point)
{
    if (CVzTreeGridWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point))
        return true;
    // A right release in the header row outside every column opens the menu without a column.
    if (nButton != 2 || nEvent != 0 || (nFlags & (MK_SHIFT | MK_CONTROL)))
        return false;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (point.y < rcClient.top || point.y >= rcClient.top + GetOuterRowHeight(true, 0, false))
        return false;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    return ShowColumnContextMenu(this, nullptr, ptScreen, nullptr, 0);
}
