// The drop places over another bar: docking beside it (its place is split by a nested container) and
// joining its tab group, from the bands of its window or from the compass markers over it.
#include "toolkit/bars/docking/VzDraggingStates.h"

#include <algorithm>

#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"

namespace {
using State = CVzControlBar::InternalDraggingState_t;

// Minimum extents are raised to this; bands are this deep; docked targets are split only for bars whose
// minimum heights (widths) stay below the limit.
constexpr int kMinExtentFloor = 8, kBand = 32, kSplitMinLimit = 64;

bool CanTab(CVzControlBar* pDragged, CVzControlBar* pTarget)
{
    return pDragged->CanDockTo(pTarget) && pTarget->CanDockTo(pDragged);
}

bool CanBeside(CVzControlBar* pDragged, CVzControlBar* pTarget)
{
    return pDragged->CanDockBesideBar(pTarget) && pTarget->CanDockBesideBar(pDragged);
}

// The visible strip of a tabbed candidate (screen), empty otherwise.
CRect VisibleStrip(CVzControlBar* pCandidate)
{
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pCandidate);
    CRect rcStrip(0, 0, 0, 0);
    if (pTabbed && pTabbed->IsTabWindowVisible())
        pTabbed->GetTabWindow()->GetWindowRect(rcStrip);
    return rcStrip;
}

// The insertion index in a tabbed target's strip at the screen point: the item under it, else the end.
// Preview items do not count: the index is where the bar goes once they are gone.
int TabIndexAt(CVzControlBar* pTarget, CPoint ptScreen)
{
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pTarget);
    CVzDynTabWnd* pTabWnd = pTabbed ? pTabbed->GetTabWindow() : nullptr;
    if (!pTabWnd || !pTabWnd->m_hWnd)
        return -1;
    int nIndex = pTabWnd->HitTestScreen(ptScreen);
    if (nIndex < 0)
        nIndex = pTabWnd->GetItemCount();
    int nWithoutPreviews = 0;
    for (int i = 0; i < nIndex; ++i)
        if (!(pTabWnd->GetItemAt(i)->GetItemStyle() & CVzDynTabWnd::kItemPreview))
            ++nWithoutPreviews;
    return nWithoutPreviews;
}

// The preview of a place beside the candidate spans its dock bar along the split: across for a split
// into top and bottom, down for one into left and right.
void WidenToDockBar(CRect& rcTrack, const CVzControlBar& candidate, bool bAcross)
{
    if (!candidate.m_pDockBar || !candidate.m_pDockBar->m_hWnd)
        return;
    CRect rcDockBar;
    candidate.m_pDockBar->GetWindowRect(rcDockBar);
    if (bAcross) {
        rcTrack.left = std::min(rcTrack.left, rcDockBar.left);
        rcTrack.right = std::max(rcTrack.right, rcDockBar.right);
    } else {
        rcTrack.top = std::min(rcTrack.top, rcDockBar.top);
        rcTrack.bottom = std::max(rcTrack.bottom, rcDockBar.bottom);
    }
}

CRect HalfOf(const CRect& rect, int nKind)
{
    CRect rcHalf = rect;
    switch (nKind) {
    case State::kBesideTop:
        rcHalf.bottom = rect.top + rect.Height() / 2;
        break;
    case State::kBesideBottom:
        rcHalf.top = rect.top + rect.Height() / 2;
        break;
    case State::kBesideLeft:
        rcHalf.right = rect.left + rect.Width() / 2;
        break;
    default:
        rcHalf.left = rect.left + rect.Width() / 2;
        break;
    }
    return rcHalf;
}
} // namespace

CVzControlBar* VzDragging::DropTargetOf(CVzControlBar* pBar)
{
    CVzControlBar* pTabbed = pBar ? pBar->GetParentTabbedBar() : nullptr;
    return pTabbed ? pTabbed : pBar;
}

bool VzDragging::ComputeBarBands(State& state, CVzControlBar* pCandidate, const CRect& R, CPoint pt, bool bDocked,
                                 bool bLive)
{
    CVzControlBar* pBar = state.m_pDraggedBar;
    if (!pBar || !pCandidate || pCandidate == pBar || !R.PtInRect(pt))
        return false;
    const int minW = std::max(kMinExtentFloor, pBar->GetMinExtentHorz());
    const int minH = std::max(kMinExtentFloor, pBar->GetMinExtentVert());
    const CRect rcStrip = VisibleStrip(pCandidate);
    const bool bTab = CanTab(pBar, pCandidate);
    const bool bBeside = CanBeside(pBar, pCandidate);
    int nKind = -1;
    CRect rcTrack = R;
    int nTop = R.top;
    // A candidate that is horizontal (docked at the top or bottom, or floating) must leave the new bar
    // its minimum width; a vertical one its minimum height.
    const bool bHorzCandidate = !bDocked || pCandidate->IsDockedHorizontally();
    const bool bSkipTopBottom = bLive && bDocked && bHorzCandidate;
    const bool bSkipLeftRight = bLive && bDocked && !bHorzCandidate;
    const bool bHorzAllowed = bDocked ? (R.Width() >= minW && pBar->GetMinExtentVert() <= kSplitMinLimit &&
                                         pCandidate->GetMinExtentVert() <= kSplitMinLimit)
                                      : (R.Width() >= minW && R.Height() / 2 >= minH &&
                                         R.Height() / 2 >= pCandidate->GetMinExtentVert());
    if (bHorzAllowed) {
        if (bTab) {
            if (pt.y < R.top + kBand)
                nKind = rcStrip.IsRectEmpty() ? State::kTabCaption : State::kTabContainerCaption;
            nTop = R.top + kBand;
        }
        if (nKind < 0 && bBeside && !bSkipTopBottom) {
            const int nBottom = rcStrip.IsRectEmpty() ? R.bottom : rcStrip.top;
            if (pt.y >= nTop && pt.y < nTop + kBand)
                nKind = State::kBesideTop;
            else if (!rcStrip.IsRectEmpty() && rcStrip.PtInRect(pt) && bTab)
                nKind = State::kTabStrip;
            else if (pt.y >= nBottom - kBand && pt.y < nBottom)
                nKind = State::kBesideBottom;
        }
    }
    const bool bVertAllowed = bDocked ? (R.Height() >= minH && pBar->GetMinExtentHorz() <= kSplitMinLimit &&
                                         pCandidate->GetMinExtentHorz() <= kSplitMinLimit)
                                      : (R.Height() >= minH && R.Width() / 2 >= minW &&
                                         R.Width() / 2 >= pCandidate->GetMinExtentHorz());
    if (nKind < 0 && bBeside && bVertAllowed && (bDocked || bHorzAllowed) && !bSkipLeftRight) {
        if (pt.x < R.left + kBand)
            nKind = State::kBesideLeft;
        else if (pt.x >= R.right - kBand)
            nKind = State::kBesideRight;
    }
    if (nKind < 0)
        return false;
    if (nKind >= State::kBesideTop && nKind <= State::kBesideRight) {
        rcTrack = HalfOf(R, nKind);
        WidenToDockBar(rcTrack, *pCandidate, nKind <= State::kBesideBottom);
    }
    if ((bHorzCandidate && rcTrack.Width() < minW) || (!bHorzCandidate && rcTrack.Height() < minH))
        return false;
    state.m_nKind = nKind;
    state.m_rcTrack = rcTrack;
    state.SetTargetBar(pCandidate, true);
    if (nKind == State::kTabStrip)
        state.m_nTabIndex = TabIndexAt(pCandidate, pt);
    if (nKind >= State::kTabCaption || (bDocked && pCandidate->IsSingleOnRow()))
        state.m_nFlags &= ~State::kFlagOuterHint;
    else
        state.m_nFlags |= State::kFlagOuterHint;
    return true;
}

bool VzDragging::ComputeOwnStrip(State& state, CVzControlBar* pContainer, CPoint pt)
{
    CVzControlBar* pBar = state.m_pDraggedBar;
    if (!pBar || !pContainer || pBar->GetParentTabbedBar() != pContainer || !VisibleStrip(pContainer).PtInRect(pt))
        return false;
    state.m_nKind = State::kTabStrip;
    pContainer->GetWindowRect(state.m_rcTrack);
    state.SetTargetBar(pContainer, true);
    state.m_nTabIndex = TabIndexAt(pContainer, pt);
    state.m_nFlags &= ~State::kFlagOuterHint;
    return true;
}

bool VzDragging::ComputeBarMarker(State& state, int nKind, HWND hWndTarget)
{
    CVzControlBar* pBar = state.m_pDraggedBar;
    auto* pTarget = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(hWndTarget));
    if (!pBar || !pTarget || pTarget == pBar)
        return false;
    if (nKind != State::kBarMarkerCentre) {
        if (!CanBeside(pBar, pTarget))
            return false;
        state.m_nKind = nKind;
        state.SetTargetBar(pTarget, true);
        return true;
    }
    // A tab group takes any bar that may join it; a plain bar must accept the dragged one as well.
    const bool bTabbedTarget = pTarget->IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar));
    if (bTabbedTarget ? !pBar->CanDockTo(pTarget) : !CanTab(pBar, pTarget))
        return false;
    state.m_nKind = nKind;
    state.SetTargetBar(pTarget, true);
    if (!bTabbedTarget)
        return true;
    // Over a tabbed container the centre inserts at the strip's first place.
    const CRect rcStrip = VisibleStrip(pTarget);
    if (rcStrip.IsRectEmpty())
        return true;
    state.m_nKind = State::kTabMarker;
    state.m_nTabIndex = TabIndexAt(pTarget, CPoint(rcStrip.left + 2, rcStrip.top + rcStrip.Height() / 2));
    return true;
}
