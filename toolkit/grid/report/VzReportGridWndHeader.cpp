// CVzReportGridWnd sections: the group area the grid owns, header presses that sort, and header drags
// onto the group area or off the header.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/report/VzReportGridGroupAreaWnd.h"

namespace {

constexpr UINT kGroupAreaId = 7001;
constexpr DWORD kGroupAreaStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;

} // namespace

// ---- The group area ----

CVzReportGridGroupAreaWnd* CVzReportGridWnd::GetGroupArea()
{
    if (!m_hWnd)
        return nullptr;
    if (!m_pGroupArea) {
        auto* pArea = new CVzReportGridGroupAreaWnd(this);
        if (!pArea->Create(this, CRect(0, 0, 0, 0), kGroupAreaId, kGroupAreaStyle)) {
            delete pArea;
            return nullptr;
        }
        m_pGroupArea = pArea;
    }
    return m_pGroupArea;
}

bool CVzReportGridWnd::IsGroupAreaVisible()
{
    return m_pGroupArea && m_pGroupArea->GetSafeHwnd() && (m_pGroupArea->GetStyle() & WS_VISIBLE);
}

void CVzReportGridWnd::ShowGroupArea(bool bShow)
{
    CVzReportGridGroupAreaWnd* pArea = GetGroupArea();
    if (!pArea || IsGroupAreaVisible() == bShow)
        return;
    pArea->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RedrawAfterReportChange(true);
    if (bShow)
        pArea->Invalidate(FALSE);
}

// ---- Header presses ----

bool CVzReportGridWnd::SortData(bool bColumns, const CVzGridDataSortOrder& order, bool, bool, bool)
{
    // The grid core sorts by its own order after a header press; here the pressed column decides.
    if (bColumns || order.GetCount() != 1)
        return true;
    auto* pColumn = GetReportDataProvider()->GetActiveColumnAt(order.GetAt(0).m_nIndex);
    if (!pColumn)
        return true;
    GridHitInfo hit;
    hit.m_nCellColumn = order.GetAt(0).m_nIndex;
    hit.m_nCellRow = 0;
    hit.m_dwWhereFlags = kAreaTop;
    const UINT nKeys = (::GetKeyState(VK_SHIFT) < 0 ? CVzReportGridColumn::kKeyShift : 0) |
                       (::GetKeyState(VK_CONTROL) < 0 ? CVzReportGridColumn::kKeyControl : 0);
    pColumn->OnHeaderPressEnd(*this, hit, 1, nKeys, true, false);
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
