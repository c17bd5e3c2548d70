// The toolkit scroll bar's side, metrics and layout input.
#include "VzScrollBar.h"

IMPLEMENT_DYNCREATE(CVzScrollBar, CScrollBar)
IMPLEMENT_DYNCREATE(CVzZoomScrollBar, CVzScrollBar)

int CVzScrollBar::GetBarSide() const
{
    if (m_nBarSide >= 0)
        return m_nBarSide;
    const bool vertical = m_hWnd && (::GetWindowLongW(m_hWnd, GWL_STYLE) & SBS_VERT) != 0;
    return vertical ? CVzPaintManager::PAINTSCROLLBARDATA::kSideLeft
                    : CVzPaintManager::PAINTSCROLLBARDATA::kSideTop;
}

int CVzScrollBar::GetButtonExtent(bool bHorizontal) const
{
    return ::GetSystemMetrics(bHorizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
}

int CVzScrollBar::GetMinThumbLength(bool bHorizontal) const
{
    return ::GetSystemMetrics(bHorizontal ? SM_CXHTHUMB : SM_CYVTHUMB);
}

CVzPaintManager::PAINTSCROLLBARDATA::BarMetrics CVzScrollBar::GetBarMetrics() const
{
    CVzPaintManager::PAINTSCROLLBARDATA::BarMetrics metrics;
    metrics.nSide = GetBarSide();
    const bool horizontal = metrics.nSide <= CVzPaintManager::PAINTSCROLLBARDATA::kSideBottom;
    metrics.nButtonExtent = GetButtonExtent(horizontal);
    metrics.nMinThumbLength = GetMinThumbLength(horizontal);
    if (!m_hWnd || !::GetClientRect(m_hWnd, &metrics.rcBar))
        return metrics;
    metrics.bEnabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    if (!metrics.bEnabled)
        return metrics;
    SCROLLINFO& info = metrics.info;
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &info)) {
        // Without the full information, the range and position alone: no page, tracking at the position.
        info = {sizeof(SCROLLINFO), SIF_ALL};
        ::GetScrollRange(m_hWnd, SB_CTL, &info.nMin, &info.nMax);
        info.nPos = info.nTrackPos = ::GetScrollPos(m_hWnd, SB_CTL);
    }
    return metrics;
}
