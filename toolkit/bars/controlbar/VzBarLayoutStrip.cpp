/*
 * Measures a bar, cuts it to the area left and takes that strip from one edge of the shared layout
 * rectangle, so that a bar laid out after it sees only the remainder.
 */
#include "toolkit/bars/controlbar/VzBarLayoutStrip.h"

#include <algorithm>

void VzBarLayout::TakeStrip(CControlBar& bar, AFX_SIZEPARENTPARAMS* lpLayout, DWORD dwStyle, bool bMirrored)
{
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    // The floating test reads the bar's own style, while the docked cases follow the dwStyle
    // passed in.
    if ((bar.m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar.m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    const CRect rcAvail(lpLayout->rect);
    CSize size = bar.CalcDynamicLayout(-1, dwMode);
    size.cx = std::min<LONG>(size.cx, rcAvail.Width());
    size.cy = std::min<LONG>(size.cy, rcAvail.Height());
    CPoint ptStart = rcAvail.TopLeft();
    if (dwStyle & CBRS_ORIENT_HORZ) {
        // Horizontal strips add up their heights, while the total width is that of the widest.
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max<LONG>(lpLayout->sizeTotal.cx, size.cx);
        if (dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else {
            // With a bottom edge at 600 and a height of 30, the bar starts at 570, which becomes
            // the new edge.
            ptStart.y = lpLayout->rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max<LONG>(lpLayout->sizeTotal.cy, size.cy);
        const bool bLeft = ((dwStyle & CBRS_ALIGN_LEFT) != 0) != bMirrored;
        if (bLeft) {
            lpLayout->rect.left += size.cx;
        } else {
            ptStart.x = lpLayout->rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    // Without hDWP the pass only measures: the rectangle and the totals have changed, but no
    // window moves.
    if (lpLayout->hDWP)
        AfxRepositionWindow(lpLayout, bar.m_hWnd, CRect(ptStart, size));
}
