// CVzGridWnd sections: the hovered cell's tip and content expansion, handed to the cell under the
// pointer, and the content-expand window's painting (the dragged header's image during a header drag).
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

bool CVzGridWnd::OnBaseGridShowTip(const GridHitInfo& hit)
{
    CVzGridCell* pCell = GetCellAtHit(hit);
    if (!pCell)
        return false;
    CVzPopupMenuTipWnd* pTip = GetTipWindow();
    if (CToolTipCtrl* pToolTip = GetToolTipCtrl(); pToolTip && !pTip)
        return pCell->OnQueryToolTip(*this, hit, *pToolTip);
    return pCell->OnShowHoverTip(*this, hit, pTip);
}

bool CVzGridWnd::OnBaseGridStartExpandTimer(const GridHitInfo& hit, UINT nDelay)
{
    if (nDelay != 0)
        return CVzGridBaseWnd::OnBaseGridStartExpandTimer(hit, nDelay);
    CVzGridCell* pCell = GetCellAtHit(hit);
    if (pCell && pCell->OnQueryExpandContent(*this, hit, ContentExpandWnd(), m_nExpandShadowSize))
        return true;
    // A cell that shows nothing expanded leaves no window of an earlier one, and no record of it.
    if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd())
        m_pContentExpandWnd->Dismiss();
    m_hitTip.Reset();
    return false;
}

bool CVzGridWnd::OnBaseGridPaintExpand(CDC& dc, const CRect& rcItem)
{
    if (PaintDraggedHeader(dc, rcItem))
        return true;
    CVzGridCell* pCell = GetCellAtHit(m_hitTip);
    return pCell && pCell->PaintExpandContent(dc, *this, m_hitTip, rcItem, m_nExpandShadowSize);
}
