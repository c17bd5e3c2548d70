// The toolkit scroll bar's side, metrics, layout input and place in the parent's layout pass.
#include "VzScrollBar.h"

#include <afxpriv.h>

IMPLEMENT_DYNCREATE(CVzScrollBar, CScrollBar)
IMPLEMENT_DYNCREATE(CVzZoomScrollBar, CVzScrollBar)

BEGIN_MESSAGE_MAP(CVzScrollBar, CScrollBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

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

int CVzScrollBar::GetOrientation() const
{
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    if (m_nBarSide >= 0)
        return m_nBarSide;
    const DWORD dwStyle = m_hWnd ? DWORD(::GetWindowLongW(m_hWnd, GWL_STYLE)) : 0;
    if (dwStyle & SBS_VERT)
        return (dwStyle & SBS_LEFTALIGN) ? Bar::kSideLeft : Bar::kSideRight;
    return (dwStyle & SBS_TOPALIGN) ? Bar::kSideTop : Bar::kSideBottom;
}

void CVzScrollBar::SyncSiblingBar(CVzScrollBar* pOther)
{
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    if (!pOther || !m_hWnd || !pOther->m_hWnd || ::GetWindow(m_hWnd, GW_HWNDNEXT) != pOther->m_hWnd)
        return;
    m_dwBarFlags &= ~(kBarSiblingAtStart | kBarSiblingAtEnd);
    pOther->m_dwBarFlags &= ~(kBarSiblingAtStart | kBarSiblingAtEnd);
    if ((m_dwBarFlags & kBarNoSiblingLink) || !IsWindowVisible() || !pOther->IsWindowVisible())
        return;
    const bool bHorizontal = IsHorizontalOrientation();
    if (bHorizontal == pOther->IsHorizontalOrientation())
        return;
    const int nOtherSide = pOther->GetOrientation();
    if (bHorizontal)
        m_dwBarFlags |= nOtherSide == Bar::kSideLeft ? kBarSiblingAtStart : kBarSiblingAtEnd;
    else
        m_dwBarFlags |= nOtherSide == Bar::kSideTop ? kBarSiblingAtStart : kBarSiblingAtEnd;
}

// The bar takes its strip off the remaining rectangle at its side; where a sibling meets it, the
// corner is left to the sibling.
LRESULT CVzScrollBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!(m_dwBarFlags & kBarPlacesItself) || !IsWindowVisible())
        return 0;
    const int cyHorzBar = ::GetSystemMetrics(SM_CYHSCROLL);
    const int cxVertBar = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rcBar(pLayout->rect);
    switch (GetOrientation()) {
    case Bar::kSideTop:
        rcBar.bottom = rcBar.top + cyHorzBar;
        pLayout->rect.top = rcBar.bottom;
        pLayout->sizeTotal.cy += cyHorzBar;
        break;
    case Bar::kSideBottom:
        rcBar.top = rcBar.bottom - cyHorzBar;
        pLayout->rect.bottom = rcBar.top;
        pLayout->sizeTotal.cy += cyHorzBar;
        break;
    case Bar::kSideLeft:
        rcBar.right = rcBar.left + cxVertBar;
        pLayout->rect.left = rcBar.right;
        pLayout->sizeTotal.cx += cxVertBar;
        break;
    default:
        rcBar.left = rcBar.right - cxVertBar;
        pLayout->rect.right = rcBar.left;
        pLayout->sizeTotal.cx += cxVertBar;
        break;
    }
    const int nCorner = IsHorizontalOrientation() ? cxVertBar : cyHorzBar;
    LONG& nStart = IsHorizontalOrientation() ? rcBar.left : rcBar.top;
    LONG& nEnd = IsHorizontalOrientation() ? rcBar.right : rcBar.bottom;
    if (m_dwBarFlags & kBarSiblingAtStart)
        nStart += nCorner;
    if (m_dwBarFlags & kBarSiblingAtEnd)
        nEnd -= nCorner;
    if (pLayout->hDWP)
        AfxRepositionWindow(pLayout, m_hWnd, rcBar);
    return 0;
}
