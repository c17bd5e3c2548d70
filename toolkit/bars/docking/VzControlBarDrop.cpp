// CVzControlBar::PerformDrop: carries a drag state out on the dragged bar, at the release or (with dock
// markers) live while the drag runs. Docking beside another bar and tab groups wait for the nested and
// tabbed containers; their kinds are refused (false) and the bar stays where it is.
#include "toolkit/bars/docking/VzDraggingStates.h"

#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

namespace {
using State = CVzControlBar::InternalDraggingState_t;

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

// The layouts a drop into the frame's sides changes: the docking frame's, the former floating frame's.
void RecalcAfterSideDrop(CVzControlBar& bar, CFrameWnd* pFrame, CFrameWnd* pOldFrame, bool bHadDockBar)
{
    if (!bHadDockBar)
        return;
    pFrame->RecalcLayout();
    if (pOldFrame && pOldFrame != pFrame && ::IsWindow(pOldFrame->m_hWnd)) {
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
    if (nKind >= State::kOuterMarkerTop && nKind <= State::kInnerMarkerRight) {
        if (bFinal) {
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
        if (m_pDockSite && m_pDockSite->m_hWnd)
            m_pDockSite->RecalcLayout();
        return true;
    }
    if (nKind >= State::kNewRowTop && nKind <= State::kOutermostRight) {
        const bool bHadDockBar = m_pDockBar != nullptr;
        CFrameWnd* pOldFrame = GetParentFrame();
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
        RecalcAfterSideDrop(*this, pFrame, pOldFrame, bHadDockBar);
        return true;
    }
    if (nKind == State::kOwnPlace) {
        if (m_pDockSite)
            m_pDockSite->DelayRecalcLayout();
        return true;
    }
    return false;
}
