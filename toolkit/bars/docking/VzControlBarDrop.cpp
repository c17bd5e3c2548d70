// CVzControlBar::PerformDrop: carries a drag state out on the dragged bar, at the release or (with dock
// markers) live while the drag runs: it floats, docks at a frame side, docks beside a bar (splitting
// that bar's place) or joins a tab group.
#include "toolkit/bars/docking/VzDraggingStates.h"

#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

namespace {
using State = CVzControlBar::InternalDraggingState_t;

// A bar dropped beside another takes half of its place.
constexpr int kBesidePercent = 50;

// The frame side of a drop kind's group (top, bottom, left, right in that order from nFirst).
UINT SideOfKind(int nKind, int nFirst)
{
    static constexpr UINT kSides[] = {CVzControlBar::kDockBarTop, CVzControlBar::kDockBarBottom,
                                      CVzControlBar::kDockBarLeft, CVzControlBar::kDockBarRight};
    return kSides[nKind - nFirst];
}

bool IsHorizontalSide(UINT nID)
{
    return nID == CVzControlBar::kDockBarTop || nID == CVzControlBar::kDockBarBottom;
}

// A docked bar that floats gives its length to the nearest visible resizable neighbour of its row (the
// last one met when none is visible), forward first, so that the row keeps its length.
void GiveLengthToNeighbour(CVzControlBar& bar)
{
    if (!bar.m_pDockBar || bar.IsFloating())
        return;
    const bool bHorz = IsHorizontalSide(UINT(bar.m_pDockBar->GetDlgCtrlID()));
    CVzControlBar* pReceiver = nullptr;
    for (bool bForward : {true, false}) {
        CControlBar* pNext = &bar;
        while ((pNext = CVzControlBar::stat_FindRowNeighbour(pNext, bForward, true, true)) != nullptr) {
            pReceiver = static_cast<CVzControlBar*>(pNext);
            if (pReceiver->IsVisible())
                break;
        }
        if (pReceiver)
            break;
    }
    if (!pReceiver)
        return;
    CRect rcBar;
    bar.GetWindowRect(rcBar);
    if (bHorz)
        pReceiver->m_sizeDockedH.cx += rcBar.Width();
    else
        pReceiver->m_sizeDockedV.cy += rcBar.Height();
}

// In the live style the frame's layout follows the drag already; only the auto-hide strips catch up.
void UpdateAutoHideStrips(CFrameWnd* pFrame)
{
    CVzDynAutoHideArea* pAreas[4] = {};
    CVzDynAutoHideArea::stat_FindFrameAreas(pFrame, &pAreas[0], &pAreas[1], &pAreas[2], &pAreas[3]);
    for (CVzDynAutoHideArea* pArea : pAreas)
        if (pArea && pArea->m_hWnd)
            pArea->UpdateTabWnd(true);
}

// The layouts a drop into the frame's sides changes: the docking frame's, the former frame's. The
// former frame is known by its handle only: a floating frame goes, object and all, with its last bar.
void RecalcAfterSideDrop(CVzControlBar& bar, CFrameWnd* pFrame, HWND hWndOldFrame, bool bHadDockBar)
{
    if (!bHadDockBar)
        return;
    pFrame->RecalcLayout();
    CFrameWnd* pOldFrame = ::IsWindow(hWndOldFrame)
                               ? DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWndOldFrame))
                               : nullptr;
    if (pOldFrame && pOldFrame != pFrame) {
        if (pOldFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pOldFrame->RecalcLayout();
        else
            pOldFrame->DelayRecalcLayout();
    }
    if (bar.m_hWnd)
        bar.SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
} // namespace

bool CVzControlBar::PerformDrop(InternalDraggingState_t& state, bool bFinal)
{
    CVzDynDockMarkerWnd::stat_ClearHover(true);
    if (state.IsEmpty() || IsFixedDockStyle())
        return false;
    const int nKind = state.m_nKind;
    CFrameWnd* pFrame = GetDockingFrame();
    if (!pFrame || !pFrame->m_hWnd)
        return false;
    auto* pTarget = DYNAMIC_DOWNCAST(CVzControlBar, state.m_pTargetBar);
    if (nKind >= State::kOuterMarkerTop && nKind <= State::kBarMarkerCentre) {
        if (bFinal) {
            if (nKind >= State::kBarMarkerTop) {
                if (!pTarget)
                    return false;
                if (nKind == State::kBarMarkerCentre)
                    pTarget->DockControlBarIntoTabbedContainer(this, 0, nullptr, true);
                else
                    DockControlBarBeside(kBesidePercent, pTarget, SideOfKind(nKind, State::kBarMarkerTop));
                return true;
            }
            const bool bInner = nKind >= State::kInnerMarkerTop;
            const UINT nSide = SideOfKind(nKind, bInner ? State::kInnerMarkerTop : State::kOuterMarkerTop);
            DockControlBarInnerOuter(nSide, bInner, nullptr, true);
            return true;
        }
        // Live: the marker that stands for the kind shows its highlight.
        CVzDynDockMarkerWnd* pMarker = CVzDynDockMarkerWnd::stat_FromCursor();
        if (pMarker && pMarker->IsDropMarker() && pMarker->GetDropKind() == nKind)
            pMarker->SetHover(true);
        return true;
    }
    if (nKind == State::kFloat) {
        GiveLengthToNeighbour(*this);
        FloatControlBar(state.m_rcTrack.left, state.m_rcTrack.top, CBRS_ALIGN_TOP);
        if (m_pDockContext)
            m_pDockContext->m_ptMRUFloatPos = state.m_rcTrack.TopLeft();
        if (IsLiveDragStyle())
            UpdateAutoHideStrips(pFrame);
        else if (m_pDockSite && m_pDockSite->m_hWnd)
            m_pDockSite->RecalcLayout();
        return true;
    }
    if (nKind >= State::kNewRowTop && nKind <= State::kOutermostRight) {
        const bool bHadDockBar = m_pDockBar != nullptr;
        const CFrameWnd* pOldFrame = GetParentFrame();
        const HWND hWndOldFrame = pOldFrame ? pOldFrame->m_hWnd : nullptr;
        const bool bNewRow = nKind <= State::kNewRowRight;
        const UINT nSide = SideOfKind(nKind, bNewRow ? State::kNewRowTop : State::kOutermostTop);
        if (!m_pDockContext)
            EnableDocking(CBRS_ALIGN_ANY);
        CVzDockBar* pDockBar = nullptr;
        if (bNewRow) {
            (IsHorizontalSide(nSide) ? m_sizeDockedH.cy : m_sizeDockedV.cx) =
                IsHorizontalSide(nSide) ? state.m_rcTrack.Height() : state.m_rcTrack.Width();
            CVzDockBar* pOuter = CVzDockBar::stat_FindDockBar(pFrame, 0, nSide, false);
            pDockBar =
                pOuter && state.m_nRowLevel > 0 ? pOuter->GetCircleDockBar(int(state.m_nRowLevel)) : pOuter;
        } else {
            if (!IsHorizontalSide(nSide) && !CVzDockBar::stat_InsertCircle(pFrame, 1))
                return false;
            pDockBar = CVzDockBar::stat_FindDockBar(pFrame, 1, nSide, true);
        }
        if (!pDockBar)
            return false;
        pDockBar->DockControlBarAtEdge(this, bNewRow);
        // The circle the bar left may be empty now; the numbers stay dense.
        pDockBar->OptimizeCircles();
        RecalcAfterSideDrop(*this, pFrame, hWndOldFrame, bHadDockBar);
        return true;
    }
    if (nKind == State::kOwnPlace) {
        if (m_pDockSite)
            m_pDockSite->DelayRecalcLayout();
        return true;
    }
    // A refused docking answers false: the programmatic docking beside a bar reports what happened.
    if (nKind >= State::kBesideTop && nKind <= State::kBesideRight)
        return pTarget && DockControlBarBeside(kBesidePercent, pTarget, SideOfKind(nKind, State::kBesideTop));
    if (nKind >= State::kTabCaption && nKind <= State::kTabMarker) {
        // Into the container it is a tab of already: only its tab moves.
        if (auto* pOwn = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar()); pOwn && pOwn == pTarget) {
            pOwn->RestoreDraggedTab(this, state.GetTabIndex());
            return true;
        }
        return pTarget && pTarget->DockControlBarIntoTabbedContainer(this, state.GetTabIndex(), nullptr, true);
    }
    return false;
}
