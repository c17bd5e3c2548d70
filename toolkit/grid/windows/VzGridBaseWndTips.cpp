// CVzGridBaseWnd sections: the hover tip and the content expansion of the hovered cell. A tip goes to
// the pop-up menus' shared tip window, or with a tip shape of 0 to the window's own tool tip control;
// an expansion shows a clipped cell in full over the grid after a short delay and goes when the
// pointer leaves it. What they show is the grid with data's business.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// The tip and expansion bits of the extended style that an area answers to; corners have none.
void AreaBits(const GridHitInfo& hit, DWORD& dwTip, DWORD& dwExpand)
{
    const int nColumnType = hit.GetColumnType(), nRowType = hit.GetRowType();
    dwTip = dwExpand = 0;
    if (nColumnType != 0 && nRowType != 0)
        return;
    if (nColumnType < 0) {
        dwTip = CVzGridBaseWnd::kExTipLeft;
        dwExpand = CVzGridBaseWnd::kExExpandLeft;
    } else if (nColumnType > 0) {
        dwTip = CVzGridBaseWnd::kExTipRight;
        dwExpand = CVzGridBaseWnd::kExExpandRight;
    } else if (nRowType < 0) {
        dwTip = CVzGridBaseWnd::kExTipTop;
        dwExpand = CVzGridBaseWnd::kExExpandTop;
    } else if (nRowType > 0) {
        dwTip = CVzGridBaseWnd::kExTipBottom;
        dwExpand = CVzGridBaseWnd::kExExpandBottom;
    } else {
        dwTip = CVzGridBaseWnd::kExTipInner;
        dwExpand = CVzGridBaseWnd::kExExpandInner;
    }
}

bool AnyKeyOrButtonDown()
{
    for (const int nKey : {VK_MENU, VK_CONTROL, VK_SHIFT, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
        if (::GetKeyState(nKey) < 0)
            return true;
    return false;
}

} // namespace

// ---- Windows ----

CVzPopupMenuTipWnd* CVzGridBaseWnd::GetTipWindow() const
{
    return m_nTipShape != 0 ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

bool CVzGridBaseWnd::ShowTipWindow(CVzPopupMenuTipWnd& tip, const CRect& rcTarget)
{
    return tip.ShowForRect(m_hWnd, rcTarget);
}

CVzContentExpandWnd& CVzGridBaseWnd::ContentExpandWnd()
{
    if (!m_pContentExpandWnd)
        m_pContentExpandWnd = std::make_unique<CVzContentExpandWnd>();
    return *m_pContentExpandWnd;
}

bool CVzGridBaseWnd::IsGridOrItsPopup(HWND hWnd) const
{
    if (!hWnd)
        return false;
    if (hWnd == m_hWnd || hWnd == m_wndToolTip.GetSafeHwnd() ||
        (m_pContentExpandWnd && hWnd == m_pContentExpandWnd->GetSafeHwnd()))
        return true;
    const CVzPopupMenuTipWnd* pTip = GetTipWindow();
    return pTip && hWnd == pTip->GetSafeHwnd();
}

void CVzGridBaseWnd::HideTips()
{
    if (CVzPopupMenuTipWnd* pTip = GetTipWindow(); pTip && pTip->GetSafeHwnd() && pTip->IsWindowVisible())
        pTip->Hide();
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DelTool(this, kToolTipToolId);
    // The framework's tip of the thread may show for the grid's window whichever tip window the grid uses.
    CWnd::CancelToolTips(FALSE);
    if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd())
        m_pContentExpandWnd->Dismiss();
    if (m_hWnd)
        StopGridTimer(kTimerExpandWatch);
    m_hitTip.Reset();
}

// ---- Choosing a tip or an expansion ----

void CVzGridBaseWnd::ShowTipOrExpand(const GridHitInfo& hit)
{
    if (!(m_dwScrollItemExStyle & kExTipsAndExpand))
        return;
    if (hit.m_nCellColumn < 0 || hit.m_nCellRow < 0 || m_nTrackingMode != kTrackNone) {
        HideTips();
        return;
    }
    DWORD dwTip = 0, dwExpand = 0;
    AreaBits(hit, dwTip, dwExpand);
    if (m_dwScrollItemExStyle & dwExpand) {
        if (CVzPopupMenuTipWnd* pTip = GetTipWindow(); pTip && pTip->GetSafeHwnd() && pTip->IsWindowVisible())
            pTip->Hide();
        if (!hit.IsSameCell(m_hitTip, false, false, false)) {
            if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd())
                m_pContentExpandWnd->Dismiss();
            m_hitTip = hit;
            OnBaseGridStartExpandTimer(hit, kExpandDelay);
        }
    } else if (m_dwScrollItemExStyle & dwTip) {
        if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd())
            m_pContentExpandWnd->Dismiss();
        m_hitTip.Reset();
        OnBaseGridShowTip(hit);
    } else {
        HideTips();
    }
}

bool CVzGridBaseWnd::OnBaseGridStartExpandTimer(const GridHitInfo&, UINT nDelay)
{
    if (nDelay == 0 || !m_hWnd)
        return false;
    StartGridTimer(kTimerExpandDelay, nDelay);
    return true;
}

// ---- Timers ----

namespace {
BYTE GridTimerBit(UINT_PTR nId)
{
    switch (nId) {
    case CVzGridBaseWnd::kTimerHover:
        return 0x1;
    case CVzGridBaseWnd::kTimerExpandDelay:
        return 0x2;
    case CVzGridBaseWnd::kTimerExpandWatch:
        return 0x4;
    default:
        return 0;
    }
}
} // namespace

void CVzGridBaseWnd::StartGridTimer(UINT_PTR nId, UINT nElapse)
{
    if (SetTimer(nId, nElapse, nullptr) != 0)
        m_nRunningTimers |= GridTimerBit(nId);
}

void CVzGridBaseWnd::StopGridTimer(UINT_PTR nId)
{
    const BYTE nBit = GridTimerBit(nId);
    if ((m_nRunningTimers & nBit) == 0)
        return;
    m_nRunningTimers &= BYTE(~nBit);
    KillTimer(nId);
}

void CVzGridBaseWnd::OnExpandDelayElapsed()
{
    StopGridTimer(kTimerExpandDelay);
    StopGridTimer(kTimerExpandWatch);
    // Only for a pointer at rest over the same cell, with no key or button down, in a window related to
    // the active one (an active dialog the grid's window owns, or the window of such a dialog).
    const bool bMayExpand =
        (m_dwScrollItemExStyle & kExTipsAndExpand) && m_nTrackingMode == kTrackNone &&
        !AnyKeyOrButtonDown() && !OnBaseGridIsHoverSuspended() && !CVzPopupMenuWnd::stat_IsTopMenuOpen() &&
        CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, ::GetActiveWindow(), true, true, true);
    if (!bMayExpand) {
        // A drag or resize in progress keeps its hover.
        if (m_nTrackingMode == kTrackNone)
            CancelHover(true);
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    GridHitInfo hit(pt);
    HitTest(hit, false, true, false);
    if (!hit.IsSameCell(m_hitTip, false, false, false)) {
        CancelHover(true);
        return;
    }
    OnBaseGridStartExpandTimer(hit, 0);
    if (m_pContentExpandWnd && m_pContentExpandWnd->IsShown())
        StartGridTimer(kTimerExpandWatch, kExpandWatchPeriod);
}

void CVzGridBaseWnd::OnExpandWatch()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd()) {
        CRect rc;
        m_pContentExpandWnd->GetWindowRect(rc);
        if (m_pContentExpandWnd->IsShown() && rc.PtInRect(pt))
            return;
    }
    StopGridTimer(kTimerExpandWatch);
    if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd())
        m_pContentExpandWnd->Dismiss();
    m_hitTip.Reset();
}

// ---- Painting the expansion ----

LRESULT CVzGridBaseWnd::OnPaintExpandItemContent(WPARAM wParam, LPARAM)
{
    const auto* pData = reinterpret_cast<const CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
    if (!pData || !pData->m_pDC)
        return 0;
    return OnBaseGridPaintExpand(*pData->m_pDC, CRect(pData->m_rcItem)) ? 1 : 0;
}
