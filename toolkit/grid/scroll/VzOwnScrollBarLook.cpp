#include "toolkit/grid/scroll/VzOwnScrollBarLook.h"

#include "toolkit/grid/scroll/VzOwnScrollBarPaint.h"

#include <algorithm>

namespace {

bool HasBar(HWND hWnd, int nBar)
{
    return (::GetWindowLongW(hWnd, GWL_STYLE) & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

} // namespace

CVzOwnScrollBarLook::CVzOwnScrollBarLook(HWND hWnd) : m_hWnd(hWnd)
{
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar)
        m_bShown[nBar] = Read(nBar, m_bars[nBar]);
}

bool CVzOwnScrollBarLook::Read(int nBar, SCROLLBARINFO& info) const
{
    // A hidden bar is not asked about: asking costs a round trip to the window system.
    if (!m_hWnd || !HasBar(m_hWnd, nBar))
        return false;
    info = {};
    info.cbSize = sizeof(info);
    return ::GetScrollBarInfo(m_hWnd, nBar == SB_HORZ ? OBJID_HSCROLL : OBJID_VSCROLL, &info) != FALSE;
}

bool CVzOwnScrollBarLook::LooksDifferent(int nBar, SCROLLBARINFO& now) const
{
    // A bar shown or hidden since changed the frame, which the system repaints; one still hidden
    // shows nothing.
    if (!Read(nBar, now) || !m_bShown[nBar])
        return false;
    const SCROLLBARINFO& was = m_bars[nBar];
    return !::EqualRect(&was.rcScrollBar, &now.rcScrollBar) || was.dxyLineButton != now.dxyLineButton ||
           was.xyThumbTop != now.xyThumbTop || was.xyThumbBottom != now.xyThumbBottom ||
           !std::equal(std::begin(was.rgstate), std::end(was.rgstate), std::begin(now.rgstate));
}

bool CVzOwnScrollBarLook::KeepsArrows(int nBar, const SCROLLBARINFO& now) const
{
    // rgstate's entries 1 and 5 are the arrows, whose length follows from the bar's place.
    const SCROLLBARINFO& was = m_bars[nBar];
    return m_bShown[nBar] && ::EqualRect(&was.rcScrollBar, &now.rcScrollBar) &&
           was.rgstate[0] == now.rgstate[0] && was.rgstate[1] == now.rgstate[1] &&
           was.rgstate[5] == now.rgstate[5];
}

bool CVzOwnScrollBarLook::RepaintChanged(CVzOwnScrollBarPaint& paint, CVzBackBuffer& buffer) const
{
    bool bAny = false;
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        SCROLLBARINFO now;
        if (!LooksDifferent(nBar, now))
            continue;
        bAny = true;
        if (KeepsArrows(nBar, now) && paint.DrawInterior(m_hWnd, nBar, now, buffer))
            continue;
        // The bar's place in client coordinates lies outside the client area: the part of the frame
        // to draw again.
        CRect rcBar(now.rcScrollBar);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcBar), 2);
        ::RedrawWindow(m_hWnd, &rcBar, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    }
    return bAny;
}
