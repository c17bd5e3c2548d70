// Placing a menu before it shows: the position from the track point and the alignment against the
// exclude area, then the window rectangle fitted to the monitor (flipping sides, clamping, scrolling)
// and, in the combined look, joined with the exclude area into one window region.
//
// Sections: track position, monitor, window rectangle, combined look.
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/window/VzFileMenuPanel.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <algorithm>

namespace {

constexpr DWORD kAlignMask = CVzPopupMenuWnd::TPMX_ALIGN_MASK;
// The bits a sub-menu keeps of its own when it takes over its parent's track flags.
constexpr DWORD kSubMenuOwnBits = kAlignMask | 0x30000 | 0xC000000;
// Limits only the flip from below to above in CalcWindowRect. The other restart there ends by
// itself, because it clears kPlacementCombined before it starts over.
constexpr int kMaxRestarts = 4;

int Width(const RECT& rc)
{
    return rc.right - rc.left;
}

int Height(const RECT& rc)
{
    return rc.bottom - rc.top;
}

} // namespace

// ---- Track position ----

void CVzPopupMenuWnd::CalcTrackPosition(bool bMove)
{
    // Each call starts again from the track point. The centring cases subtract from m_ptCurrent,
    // so without this reset repeated calls would drift by half a menu each time.
    m_ptCurrent = m_ptTrack;
    m_nCombineSide = kCombineNone;
    const SIZE size = CalcPopupSize();
    if (m_nPlacementFlags & kPlacementHasExcludeArea) {
        if (IsRightToLeft() && !IsRoot()) {
            // In right-to-left layout a sub-menu whose root opened below or above its opener is
            // forced to the left side. If the chain ends without a root, pRoot is null and the
            // alignment stays as it was.
            const CVzPopupMenuWnd* pRoot = m_pParentMenu;
            while (pRoot && !pRoot->IsRoot())
                pRoot = pRoot->m_pParentMenu;
            const int nRootAlign = pRoot ? int(pRoot->m_dwTrackFlags & kAlignMask) : kAlignNone;
            if (nRootAlign == kAlignBelow || nRootAlign == kAlignAbove)
                m_dwTrackFlags = (m_dwTrackFlags & ~kAlignMask) | kAlignLeft;
        }
        const RECT& ex = m_rcExclude;
        // With an exclude area of (100, 50)-(180, 70) and a 120 x 200 menu, right gives (180, 50),
        // left (-20, 50), below (100, 70) and above (100, -150). Points off the monitor are
        // allowed here, since CalcWindowRect brings the rectangle back in.
        switch (int(m_dwTrackFlags & kAlignMask)) {
        case kAlignRight:
            m_ptCurrent = {ex.right, ex.top};
            break;
        case kAlignLeft:
            m_ptCurrent = {ex.left - size.cx, ex.top};
            break;
        case kAlignBelow:
            m_ptCurrent = {ex.left, ex.bottom};
            break;
        case kAlignAbove:
            m_ptCurrent = {ex.left, ex.top - size.cy};
            break;
        case kAlignCenterH:
            m_ptCurrent.x -= size.cx / 2;
            break;
        case kAlignCenterV:
            m_ptCurrent.y -= size.cy / 2;
            break;
        default:
            break;
        }
    }
    // CalcWindowRect calls this method with bMove false when it changes the alignment, which keeps
    // the two from calling each other without end.
    if (bMove && m_hWnd) {
        RECT rcWindow;
        CalcWindowRect(rcWindow);
        MoveWindow(&rcWindow, TRUE);
    }
}

// ---- Monitor ----

void CVzPopupMenuWnd::GetPlacementArea(RECT& rcArea)
{
    CVzPaintManager::MONITORINFODATA info;
    // The exclude area decides first, then the parent's window and last the point, so a sub-menu
    // is fitted to the monitor of what opened it even when its own point lies on another one.
    if (m_nPlacementFlags & kPlacementHasExcludeArea)
        CVzPaintManager::stat_QueryMonitorInfoForRect(info, m_rcExclude);
    else if (m_pParentMenu && m_pParentMenu->GetSafeHwnd())
        CVzPaintManager::stat_QueryMonitorInfoForHwnd(info, m_pParentMenu->GetSafeHwnd());
    else
        CVzPaintManager::stat_QueryMonitorInfoForPoint(info, m_ptCurrent);
    rcArea = g_OptUseWorkArea ? info.m_rcWorkArea : info.m_rcMonitor;
}

bool CVzPopupMenuWnd::IntersectsChain(const RECT& rect, bool bWithParents) const
{
    // Without bWithParents the loop ends after this menu. Menus that have no window yet are
    // skipped, and rectangles that only share an edge do not count as intersecting.
    for (const CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = bWithParents ? pMenu->m_pParentMenu : nullptr) {
        RECT rcWindow, rcCommon;
        if (pMenu->GetSafeHwnd() && ::GetWindowRect(pMenu->m_hWnd, &rcWindow) &&
            ::IntersectRect(&rcCommon, &rcWindow, &rect))
            return true;
    }
    return false;
}

// ---- Window rectangle ----

void CVzPopupMenuWnd::CalcWindowRect(RECT& rcWindow)
{
    const int s = GetShadowSize();
    RECT margins;
    ApplyBorderMetrics(margins);
    const bool bHasExclude = (m_nPlacementFlags & kPlacementHasExcludeArea) != 0;
    const RECT& ex = m_rcExclude;
    // A pass that changes the alignment or drops the combined look starts over, because size,
    // monitor, offsets and overflow handling all have to be worked out again from the new flags
    // and point.
    for (int nRestart = 0;; ++nRestart) {
        const SIZE size = CalcPopupSize();
        const int w = size.cx, h = size.cy + GetTearOffBarHeight();
        RECT m;
        GetPlacementArea(m);
        m_nMenuState &= ~kStateScrolling;

        // Sub-menus without an alignment follow their parent's direction.
        if ((m_dwTrackFlags & kAlignMask) == kAlignNone && !(m_nPlacementFlags & kPlacementCombined) &&
            m_pParentMenu && m_pParentMenu->GetSafeHwnd()) {
            if (m_pParentMenu->m_dwTrackFlags & kAlignMask) {
                m_dwTrackFlags =
                    (m_dwTrackFlags & kSubMenuOwnBits) | (m_pParentMenu->m_dwTrackFlags & ~kSubMenuOwnBits);
            } else if (m_pParentMenu->m_pParentMenu && m_pParentMenu->m_pParentMenu->GetSafeHwnd()) {
                RECT rcParent, rcGrand;
                m_pParentMenu->GetWindowRect(&rcParent);
                m_pParentMenu->m_pParentMenu->GetWindowRect(&rcGrand);
                // The sums are twice the horizontal centres, so no halving is needed. A parent at
                // 300 to 500 (800) beside a grandparent at 450 to 650 (1100) runs leftward, and
                // this menu continues to the left.
                const bool bLeftward = rcParent.left + rcParent.right < rcGrand.left + rcGrand.right;
                m_dwTrackFlags = (m_dwTrackFlags & ~kAlignMask) | DWORD(bLeftward ? kAlignLeft : kAlignRight);
            }
        }
        const int nAlign = int(m_dwTrackFlags & kAlignMask);
        const bool bCombined = (m_nPlacementFlags & kPlacementCombined) != 0;
        // The rectangle f includes the shadow strips of s pixels at the right and bottom;
        // m_rcClient is later cut back by s to leave them out.
        RECT f = {m_ptCurrent.x, m_ptCurrent.y, m_ptCurrent.x + w, m_ptCurrent.y + h};

        // The offset d describes the joined edge: the menu's near edge must lie at the exclude
        // area's edge minus d. Below and right overlap by one pixel. Above and left must also push
        // the shadow strip over the opener: with s = 4 and ex.top = 300, f.bottom becomes 305 and
        // the menu's body ends at 301.
        int d = 0;
        if (bCombined) {
            switch (nAlign) {
            case kAlignBelow:
                d = 1;
                ::OffsetRect(&f, 0, -1);
                break;
            case kAlignRight:
                d = 1;
                ::OffsetRect(&f, -1, 0);
                break;
            case kAlignAbove:
                d = -(s + 1);
                ::OffsetRect(&f, 0, s + 1);
                break;
            case kAlignLeft:
                if (!(IsRightToLeft() && !IsRoot())) {
                    d = -(s + 1);
                    ::OffsetRect(&f, s + 1, 0);
                }
                break;
            default:
                break;
            }
        }
        if (IsRightToLeft() && (nAlign == kAlignBelow || nAlign == kAlignAbove) && bHasExclude)
            ::OffsetRect(&f, ex.right + s - f.right, 0);

        // A sub-menu of a file menu covers the panel beside the file menu's items.
        RECT rcPanel;
        SIZE sizeMin;
        // The panel sets window and client rectangle directly, so the overflow handling, the
        // clamps and the combined look below do not apply to it.
        if (VzFileMenuPanel::Query(*this, rcPanel, sizeMin)) {
            rcWindow = {rcPanel.left, rcPanel.top, rcPanel.left + std::max(Width(rcPanel), int(sizeMin.cx)) - s,
                        rcPanel.top + std::max(Height(rcPanel), int(sizeMin.cy)) - s};
            m_rcClient = {0, 0, Width(rcWindow) - s, Height(rcWindow) - s};
            return;
        }

        // Overflow: a sub-menu's last item lines up with the opening item, sub-menus flip sides.
        if (f.bottom > m.bottom) {
            // With h = 200, an opener 20 high at y = 500, s = 4 and a top border of 2, a menu
            // starting at 500 moves up by 174 to 326 and ends at 526. Less shadow and an equal
            // bottom border, its items end at 520, the opener's bottom.
            if (bHasExclude) {
                ::OffsetRect(&f, 0, -(h - Height(ex) - (bCombined ? s : s + margins.top)));
                if (f.bottom > m.bottom)
                    ::OffsetRect(&f, 0, m.bottom - f.bottom);
            } else {
                ::OffsetRect(&f, 0, -h);
            }
        }
        if (f.top < m.top)
            ::OffsetRect(&f, 0, m.top - f.top);
        if (f.right > m.right) {
            // Moving by w plus the opener's width takes a menu that starts at ex.right to one that
            // ends at ex.left. A root menu with an exclude area only slides back inside the
            // monitor.
            if (bHasExclude && !IsRoot()) {
                ::OffsetRect(&f, -(w + Width(ex)), 0);
                if (f.right > m.right)
                    ::OffsetRect(&f, m.right - f.right, 0);
            } else if (!bHasExclude) {
                ::OffsetRect(&f, -w, 0);
            } else {
                ::OffsetRect(&f, m.right - f.right, 0);
            }
        }
        if (f.left < m.left) {
            if (bHasExclude && !IsRoot())
                ::OffsetRect(&f, w + Width(ex), 0);
            if (f.left < m.left)
                ::OffsetRect(&f, m.left - f.left, 0);
        }

        // The exclude area stays uncovered when there is room on the aligned side.
        RECT rcCommon;
        // A combined menu is seated against its opener in any case, as the shifts above may have
        // parted them; a separate one only when it covers the opener.
        if ((bHasExclude || bCombined) && (bCombined || ::IntersectRect(&rcCommon, &f, &ex))) {
            const int nLeftSpace = std::max(0, int(ex.left - m.left)),
                      nRightSpace = std::max(0, int(m.right - ex.right));
            const int nAboveSpace = std::max(0, int(ex.top - m.top)),
                      nBelowSpace = std::max(0, int(m.bottom - ex.bottom));
            if (nAlign == kAlignRight && nRightSpace > w) {
                ::OffsetRect(&f, ex.right - d - f.left, 0);
            } else if (nAlign == kAlignLeft && nLeftSpace > w) {
                ::OffsetRect(&f, ex.left - d - f.right, 0);
            } else if (nAlign == kAlignBelow) {
                // With ex.bottom at 900 on a monitor ending at 1000, a menu 200 high does not fit
                // below and is placed above instead. Once the restarts are used up it stays below
                // and the final clamps fit it.
                if (nBelowSpace <= h && nRestart < kMaxRestarts) {
                    if (m_hWnd)
                        HideForNewPlace();
                    m_dwTrackFlags = (m_dwTrackFlags & ~kAlignMask) | kAlignAbove;
                    CalcTrackPosition(false);
                    continue;
                }
                ::OffsetRect(&f, 0, ex.bottom - d - f.top);
            } else if (nAlign == kAlignAbove && nAboveSpace > h) {
                ::OffsetRect(&f, 0, ex.top - d - f.bottom);
            }
        }

        // Final clamps; a root menu moved by them loses its combined look and exclude area.
        const RECT before = f;
        // The order matters for a menu larger than the monitor: left is clamped after right and
        // top after bottom, so the top-left corner stays in view.
        if (f.right > m.right)
            ::OffsetRect(&f, m.right - f.right, 0);
        if (f.left < m.left)
            ::OffsetRect(&f, m.left - f.left, 0);
        if (f.bottom > m.bottom)
            ::OffsetRect(&f, 0, m.bottom - f.bottom);
        if (f.top < m.top)
            ::OffsetRect(&f, 0, m.top - f.top);
        if (!::EqualRect(&before, &f) && IsRoot())
            m_nPlacementFlags = 0;
        // After the clamps the top lies at the monitor's top, so cutting the bottom leaves exactly
        // the monitor's height, and scrolling reaches the rest.
        if (Height(f) > Height(m)) {
            f.bottom = m.bottom;
            m_nMenuState |= kStateScrolling;
        }

        // On failure f still carries the shift for the joined edge, so the placement is repeated
        // without the combined look. On success rcWindow and m_rcClient are already set.
        if ((m_nPlacementFlags & kPlacementCombined) && !CombineWithExcludeArea(f, d, s, rcWindow)) {
            m_nPlacementFlags &= ~kPlacementCombined;
            continue;
        }
        if (!(m_nPlacementFlags & kPlacementCombined)) {
            rcWindow = f;
            m_rcClient = {0, 0, Width(f) - s, Height(f) - s};
        }
        return;
    }
}

void CVzPopupMenuWnd::HideForNewPlace()
{
    // The rectangle is read before the window goes, then converted to the top-level parent's
    // client coordinates, which RedrawWindow expects.
    RECT rcOld;
    GetWindowRect(&rcOld);
    ShowWindow(SW_HIDE);
    ReleaseVisuals();
    // What the menu covered is painted before the menu shows again: its new shadow copies the screen.
    if (CWnd* pTop = GetTopLevelParent()) {
        pTop->ScreenToClient(&rcOld);
        pTop->RedrawWindow(&rcOld, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// ---- Combined look ----

bool CVzPopupMenuWnd::CombineWithExcludeArea(const RECT& f, int d, int s, RECT& rcWindow)
{
    const RECT& ex = m_rcExclude;
    // The edges must match exactly, so a menu that a clamp pushed off its opener yields no side
    // and the caller drops the combined look.
    int nSide = kCombineNone;
    if (f.bottom == ex.top - d)
        nSide = kCombineAbove;
    if (f.top == ex.bottom - d)
        nSide = kCombineBelow;
    if (f.left == ex.right - d)
        nSide = kCombineRight;
    if (f.right == ex.left - d)
        nSide = kCombineLeft;
    if (nSide == kCombineNone)
        return false;
    // The window leaves room for the opener's shadow right of and below it; a sub-menu joined above or
    // below its item needs none to the right, one joined beside it none below.
    RECT rcOpener = ex;
    if (IsRoot() || (nSide != kCombineBelow && nSide != kCombineAbove))
        rcOpener.right += s;
    if (IsRoot() || (nSide != kCombineLeft && nSide != kCombineRight))
        rcOpener.bottom += s;
    ::UnionRect(&rcWindow, &f, &rcOpener);
    // Window regions are relative to the window's top-left corner, so both parts are shifted
    // before they are joined.
    RECT rcF = f, rcE = rcOpener;
    ::OffsetRect(&rcF, -rcWindow.left, -rcWindow.top);
    ::OffsetRect(&rcE, -rcWindow.left, -rcWindow.top);
    HRGN hRgn = ::CreateRectRgnIndirect(&rcF);
    HRGN hRgnExclude = ::CreateRectRgnIndirect(&rcE);
    const bool bRegion = hRgn && hRgnExclude && ::CombineRgn(hRgn, hRgn, hRgnExclude, RGN_OR) != ERROR;
    if (hRgnExclude)
        ::DeleteObject(hRgnExclude);
    if (!bRegion) {
        if (hRgn)
            ::DeleteObject(hRgn);
        return false;
    }
    // CreatePopupWindow clears this member when the window takes the region over, so a handle
    // still found here belongs to this object and would leak if overwritten.
    if (m_hWindowRegion)
        ::DeleteObject(m_hWindowRegion);
    m_hWindowRegion = hRgn;
    m_nCombineSide = nSide;
    // The client rectangle need not start at 0, 0: with an opener from y = 50 to 70 and the menu
    // joined below at 69, the window starts at 50 and m_rcClient.top is 19.
    m_rcClient = {rcF.left, rcF.top, rcF.right - s, rcF.bottom - s};
    if (!IsRoot()) {
        if (nSide == kCombineLeft)
            ::OffsetRect(&rcWindow, s + 1, 0);
        else if (nSide == kCombineRight)
            ::OffsetRect(&rcWindow, -2, 0);
    }
    return true;
}
