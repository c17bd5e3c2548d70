// Where a dragged bar would land, in sections: the frame bar query; the drop place of a resizable
// bar (the hovered dock marker, a floating bar under the cursor, the frame zones, the docked bar under
// the cursor, else floating under the cursor); the live docking of a fixed-size bar into the frame's
// outer dock bars. The places beside another bar and in its tab group are VzDropPlaceBars.cpp's.
#include "toolkit/bars/docking/VzDraggingStates.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzDockBarAlignmentMap.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"

namespace {
using State = CVzControlBar::InternalDraggingState_t;

// Pixel constants of the computation.
constexpr int kOutermostBand = 16, kCentreInflate = 12;
constexpr int kFreeAreaBand = 12;
constexpr int kFrameInflate = 32;
// The live docking of fixed-size bars: zones 12 pixels in (and out to the frame edge), tested 18 pixels
// inflated.
constexpr int kFixedZone = 12, kFixedZoneInflate = 18;

// The four frame sides in the order every side loop takes them, with their kinds.
struct Side
{
    UINT nID;
    DWORD dwAlign;
    int nNewRowKind;
    int nOutermostKind;
};
constexpr Side kSides[] = {
    {CVzControlBar::kDockBarTop, CBRS_ALIGN_TOP, State::kNewRowTop, State::kOutermostTop},
    {CVzControlBar::kDockBarBottom, CBRS_ALIGN_BOTTOM, State::kNewRowBottom, State::kOutermostBottom},
    {CVzControlBar::kDockBarLeft, CBRS_ALIGN_LEFT, State::kNewRowLeft, State::kOutermostLeft},
    {CVzControlBar::kDockBarRight, CBRS_ALIGN_RIGHT, State::kNewRowRight, State::kOutermostRight},
};

bool IsHorizontalSide(UINT nID)
{
    return nID == CVzControlBar::kDockBarTop || nID == CVzControlBar::kDockBarBottom;
}

// The band of rect along the side's edge, nThickness deep (inside rect).
CRect EdgeBand(const CRect& rect, UINT nID, int nThickness)
{
    CRect rcBand = rect;
    switch (nID) {
    case CVzControlBar::kDockBarTop:
        rcBand.bottom = rcBand.top + nThickness;
        break;
    case CVzControlBar::kDockBarBottom:
        rcBand.top = rcBand.bottom - nThickness;
        break;
    case CVzControlBar::kDockBarLeft:
        rcBand.right = rcBand.left + nThickness;
        break;
    default:
        rcBand.left = rcBand.right - nThickness;
        break;
    }
    return rcBand;
}

// An outer dock bar's zone for a fixed-size bar: 12 pixels further in, and out to the edge of W (the
// frame window with its borders), so that the frame's caption and menu lie in the top one.
CRect FixedZone(const CRect& rcDockBar, const CRect& rcFrame, UINT nID)
{
    CRect rcZone = rcDockBar;
    switch (nID) {
    case CVzControlBar::kDockBarTop:
        rcZone.top = rcFrame.top;
        rcZone.bottom += kFixedZone;
        break;
    case CVzControlBar::kDockBarBottom:
        rcZone.top -= kFixedZone;
        rcZone.bottom = rcFrame.bottom;
        break;
    case CVzControlBar::kDockBarLeft:
        rcZone.left = rcFrame.left;
        rcZone.right += kFixedZone;
        break;
    default:
        rcZone.left -= kFixedZone;
        rcZone.right = rcFrame.right;
        break;
    }
    return rcZone;
}

// The docked thickness the bar would have at the side.
int DockedThickness(const CVzControlBar& bar, UINT nID)
{
    return IsHorizontalSide(nID) ? bar.m_sizeDockedH.cy : bar.m_sizeDockedV.cx;
}

// The area between the inner edges of the four outer dock bars (screen), empty without them.
CRect CentreArea(CFrameWnd* pFrame)
{
    CVzDockBar* pBars[4] = {};
    for (int i = 0; i < 4; ++i) {
        pBars[i] = CVzDockBar::stat_FindDockBar(pFrame, 0, kSides[i].nID, false);
        if (!pBars[i] || pBars[i]->m_rcRemembered.IsRectNull())
            return CRect(0, 0, 0, 0);
    }
    return CRect(pBars[2]->m_rcRemembered.left, pBars[0]->m_rcRemembered.top, pBars[3]->m_rcRemembered.left,
                 pBars[1]->m_rcRemembered.top);
}

// The frame's client area that its bars leave free (screen).
CRect FreeArea(CFrameWnd* pFrame)
{
    CRect rcClient;
    pFrame->GetClientRect(rcClient);
    CRect rcFree = rcClient;
    CVzControlBar::stat_RepositionBars(pFrame, 0, 0xFFFF, AFX_IDW_PANE_FIRST,
                                       CVzControlBar::QueryRepositionCalcEffectData::kModeQuery, &rcFree,
                                       &rcClient, true);
    pFrame->ClientToScreen(rcFree);
    return rcFree;
}

// The circle a new row at the side's inner edge goes into: the innermost one, or a new circle inside it
// when the bar comes from close by or a perpendicular side of that circle holds bars.
UINT NewRowLevel(CFrameWnd* pFrame, const CVzControlBar& bar, UINT nID)
{
    CVzDockBar* pInnermost = CVzDockBar::stat_FindDockBar(pFrame, 0, nID, false);
    while (pInnermost && pInnermost->GetInnerDockBar())
        pInnermost = pInnermost->GetInnerDockBar();
    const int nInnermost = pInnermost ? pInnermost->GetCircleNo() : 0;
    // A floating bar's dock bar carries no circle number: it counts as circle 0.
    const CVzDockBar* pOwn = DYNAMIC_DOWNCAST(CVzDockBar, bar.m_pDockBar);
    const int nOwn = pOwn && !pOwn->m_bFloating ? pOwn->GetCircleNo() : 0;
    bool bNewCircle = std::abs(nOwn - nInnermost) <= 2;
    const bool bHorz = IsHorizontalSide(nID);
    for (const Side& side : kSides) {
        if (IsHorizontalSide(side.nID) == bHorz)
            continue;
        CVzDockBar* pPerpendicular = CVzDockBar::stat_FindDockBar(pFrame, nInnermost, side.nID, false);
        if (pPerpendicular && !pPerpendicular->IsRowArrayEmpty())
            bNewCircle = true;
    }
    return UINT(nInnermost + (bNewCircle ? 1 : 0));
}

// The bar sits in the side's outer dock bar and that dock bar is under the point.
bool IsOverOwnOuterDockBar(const CVzControlBar& bar, CFrameWnd* pFrame, UINT nID, CPoint ptScreen)
{
    CVzDockBar* pOuter = CVzDockBar::stat_FindDockBar(pFrame, 0, nID, false);
    if (!pOuter || bar.m_pDockBar != pOuter)
        return false;
    CRect rcOuter;
    pOuter->GetWindowRect(rcOuter);
    return rcOuter.PtInRect(ptScreen) != FALSE;
}

bool PointInWindowOf(CControlBar* pBar, CPoint ptScreen)
{
    CRect rcWindow;
    CWnd* pWnd = pBar;
    if (pBar->IsFloating())
        if (CFrameWnd* pFrame = pBar->GetParentFrame())
            pWnd = pFrame;
    pWnd->GetWindowRect(rcWindow);
    return rcWindow.PtInRect(ptScreen) != FALSE;
}

// The query mask's hit-code bits: the bar's WM_NCHITTEST answer at the point must be one of those set.
constexpr struct
{
    DWORD dwBit;
    LRESULT nHitCode;
} kHitCodeBits[] = {{0x40000, HTLEFT},         {0x80000, HTRIGHT},          {0x100000, HTTOP},
                    {0x200000, HTBOTTOM},      {0x400000, HTTOPLEFT},       {0x800000, HTTOPRIGHT},
                    {0x1000000, HTBOTTOMLEFT}, {0x2000000, HTBOTTOMRIGHT},  {0x4000000, HTNOWHERE},
                    {0x10000000, HTGROWBOX},   {0x20000000, HTMINBUTTON},   {0x40000000, HTMAXBUTTON},
                    {0x80000000, HTCLIENT}};
constexpr DWORD kAnyHitCodeBit = 0xF7FC0000;

bool PassesHitCode(CVzControlBar* pBar, DWORD dwMask, CPoint ptScreen)
{
    if (!(dwMask & kAnyHitCodeBit))
        return true;
    const LRESULT nHitCode = pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    for (const auto& entry : kHitCodeBits)
        if ((dwMask & entry.dwBit) && nHitCode == entry.nHitCode)
            return true;
    return false;
}

// One row of the query mask's filters: a set of bits of which the bar's answer must be one.
bool PassesMask(CVzControlBar* pBar, DWORD dwMask, CPoint ptScreen)
{
    if (pBar->IsFixedMode()) {
        if (!(dwMask & 0x001))
            return false;
    } else if (!(dwMask & (pBar->IsMinimizedOnRow() ? 0x002 : 0x004))) {
        return false;
    }
    if (!(dwMask & (pBar->IsVisible() ? 0x100 : 0x200)))
        return false;
    if (!(dwMask & ((pBar->GetStyle() & WS_VISIBLE) ? 0x400 : 0x800)))
        return false;
    if (pBar->IsFloating()) {
        if (!(dwMask & 0x080))
            return false;
    } else {
        const DWORD dwSides = dwMask & 0x078;
        const UINT nID = pBar->GetDockBarCtrlId();
        const DWORD dwSide = nID == CVzControlBar::kDockBarTop      ? 0x008
                             : nID == CVzControlBar::kDockBarBottom ? 0x010
                             : nID == CVzControlBar::kDockBarLeft   ? 0x020
                             : nID == CVzControlBar::kDockBarRight  ? 0x040
                                                                    : 0;
        if (dwSides != 0 && dwSides != 0x078 && !(dwSides & dwSide))
            return false;
    }
    if (dwMask & 0x10000) {
        CRect rcClient;
        pBar->GetClientRect(rcClient);
        pBar->ClientToScreen(rcClient);
        if (!rcClient.PtInRect(ptScreen))
            return false;
    }
    if (dwMask & 0x20000) {
        CRect rcWindow, rcGrip = pBar->GetGripRect();
        pBar->GetWindowRect(rcWindow);
        if (!rcGrip.PtInRect(CPoint(ptScreen - rcWindow.TopLeft())))
            return false;
    }
    return PassesHitCode(pBar, dwMask, ptScreen);
}
} // namespace

// ---- The frame bar query ----

void CVzControlBar::stat_CollectFrameBars(CVzControlBar* pExclude, CFrameWnd* pFrame,
                                          CArray<CVzControlBar*, CVzControlBar*>& arrBars, DWORD dwMask,
                                          CPoint ptScreen)
{
    arrBars.RemoveAll();
    if (!(dwMask & 0x7) || !(dwMask & 0x300) || !(dwMask & 0xC00))
        return;
    const bool bAll = dwMask == 0xFFF;
    const bool bPointTest = (dwMask & 0xF7FF8000) != 0;
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i) {
        CVzControlBar* pBar = stat_GetBarAt(i);
        if (!pBar || !pBar->m_hWnd || !::IsWindow(pBar->m_hWnd) || (pBar->m_nBarOptions & kOptFixedMode))
            continue;
        // Nested containers are found through the bars inside them; tabbed ones are targets themselves.
        if (pBar->IsKindOf(RUNTIME_CLASS(CVzDynControlBar)) && !pBar->IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar)))
            continue;
        if (pExclude && (pBar == pExclude || ::IsChild(pExclude->m_hWnd, pBar->m_hWnd)))
            continue;
        if (stat_GetDockingFrame(pBar) != pFrame)
            continue;
        if (!bAll && !PassesMask(pBar, dwMask, ptScreen))
            continue;
        if (bPointTest && !PointInWindowOf(pBar, ptScreen))
            continue;
        if (dwMask & 0x8000) {
            stat_AddOutermostContainer(arrBars, pBar);
            break;
        }
        arrBars.Add(pBar);
    }
}

void CVzControlBar::stat_AddOutermostContainer(CArray<CVzControlBar*, CVzControlBar*>& arrBars, CVzControlBar* pBar)
{
    CVzControlBar* pOutermost = pBar;
    bool bHeld = false;
    for (CVzControlBar* pLink = pBar; pLink;) {
        for (INT_PTR i = 0; i < arrBars.GetSize() && !bHeld; ++i)
            bHeld = arrBars[i] == pLink;
        pOutermost = pLink;
        auto* pInner = DYNAMIC_DOWNCAST(CVzDockDynBar, pLink->m_pDockBar);
        pLink = pInner && pInner->m_hWnd
                    ? DYNAMIC_DOWNCAST(CVzDynControlBar, CWnd::FromHandlePermanent(::GetParent(pInner->m_hWnd)))
                    : nullptr;
    }
    if (!bHeld)
        arrBars.Add(pOutermost);
}

HWND CVzControlBar::stat_FindBarWindowAtPoint(CVzDynControlBar* pContainer, CPoint ptScreen)
{
    CWnd* pInner = pContainer ? pContainer->GetInnerDockBar() : nullptr;
    if (!pInner || !pInner->m_hWnd)
        return nullptr;
    for (CWnd* pChild = pInner->GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(pChild->m_hWnd));
        CRect rcBar;
        pChild->GetWindowRect(rcBar);
        if (!pBar || !pChild->IsWindowVisible() || pBar->IsFixedMode() || !rcBar.PtInRect(ptScreen))
            continue;
        if (CVzControlBar* pTabbed = pBar->GetParentTabbedBar())
            return pTabbed->m_hWnd;
        auto* pNested = DYNAMIC_DOWNCAST(CVzDynControlBar, pBar);
        return pNested ? stat_FindBarWindowAtPoint(pNested, ptScreen) : pBar->m_hWnd;
    }
    return nullptr;
}

void CVzControlBar::CollectFrameBars(bool bOnlyThisFrame, CArray<CVzControlBar*, CVzControlBar*>& arrBars,
                                     DWORD dwMask, CPoint ptScreen)
{
    stat_CollectFrameBars(bOnlyThisFrame ? nullptr : this, GetDockingFrame(), arrBars, dwMask, ptScreen);
}

// ---- Resizable bars ----

void CVzControlBar::InternalDraggingState_t::ComputeForPoint(CPoint ptScreen, bool bCtrl)
{
    CVzControlBar* pBar = m_pDraggedBar;
    if (!pBar || !pBar->m_hWnd)
        return;
    if (pBar->IsFixedDockStyle()) {
        ComputeFixedForPoint(ptScreen, false);
        return;
    }
    // In the live style the bar already sits where it was put: over its own dock bar nothing changes.
    const bool bLive = pBar->IsLiveDragStyle();
    if (bLive && pBar->m_pDockBar && pBar->m_pDockBar->m_hWnd && !pBar->IsFloating()) {
        CRect rcDockBar;
        pBar->m_pDockBar->GetWindowRect(rcDockBar);
        if (rcDockBar.PtInRect(ptScreen))
            return;
    }
    m_rcTrack.SetRectEmpty();
    m_nKind = kFloat;
    m_nRowLevel = 0;
    m_nFlags &= ~kFlagOuterHint;
    // A tab strip's preview stays while the place is computed: the tracking compares the new place with
    // the old one and takes the preview away when the place changed.
    SetTargetBar(nullptr, true);
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    const bool bMarkers = stat_GetDockMarkerType() >= 1;
    bool bFound = false;
    bool bMarkerRefused = false;
    if (bMarkers && !bCtrl) {
        // The marker under the cursor decides; a frame marker is final without a rectangle.
        CVzDynDockMarkerWnd* pMarker = CVzDynDockMarkerWnd::stat_FromPoint(ptScreen);
        if (pMarker && pMarker->IsDropMarker()) {
            const int nKind = pMarker->GetDropKind();
            if (nKind >= kOuterMarkerTop && nKind <= kInnerMarkerRight) {
                m_nKind = nKind;
                return;
            }
            if (nKind >= kBarMarkerTop && nKind <= kBarMarkerCentre) {
                if (VzDragging::ComputeBarMarker(*this, nKind, pMarker->m_hWndTarget))
                    return;
                bMarkerRefused = true;
            }
        }
    }
    // Over its own floating frame a floating bar stays floating.
    bool bStayFloating = bCtrl || bMarkerRefused;
    const bool bKeepsOwnFrame = !bLive || pBar->IsKindOf(RUNTIME_CLASS(CVzDynControlBar));
    if (!bMarkers && !bCtrl && pBar->IsFloating() && bKeepsOwnFrame) {
        CFrameWnd* pOwnFrame = pBar->GetParentFrame();
        CRect rcOwnFrame;
        if (pOwnFrame && pOwnFrame != pFrame) {
            pOwnFrame->GetWindowRect(rcOwnFrame);
            bStayFloating = rcOwnFrame.PtInRect(ptScreen) != FALSE;
        }
    }
    if (!bStayFloating && pFrame && pBar->IsDockingAllowed() && (pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) {
        // Beside a floating bar under the cursor, or into its tab group.
        CArray<CVzControlBar*, CVzControlBar*> arrFloating;
        stat_CollectFrameBars(bMarkers ? pBar : nullptr, pFrame, arrFloating, 0x8584, ptScreen);
        CVzControlBar* pCandidate =
            arrFloating.GetSize() == 1 && arrFloating[0] != pBar ? VzDragging::DropTargetOf(arrFloating[0]) : nullptr;
        // Only a bar in a floating frame of its own counts; a bar placed straight in the frame does not.
        CFrameWnd* pMiniFrame = pCandidate ? pCandidate->GetParentFrame() : nullptr;
        if (pMiniFrame && pMiniFrame != pFrame && pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
            CRect rcReference;
            pMiniFrame->GetWindowRect(rcReference);
            bFound = VzDragging::ComputeBarBands(*this, pCandidate, rcReference, ptScreen, false);
            bStayFloating = !bFound && !pBar->CanDockBesideBar(pCandidate) && !pCandidate->CanDockBesideBar(pBar);
        }
    }
    if (!bFound && !bStayFloating && pFrame && pBar->IsDockingAllowed()) {
        // The outermost row of a side, just inside the outer dock bars. With markers a place found here
        // is dropped below: at the frame's edges only the markers dock, and no docked bar's band either.
        const CRect rcCentre = CentreArea(pFrame);
        CRect rcInflated = rcCentre;
        rcInflated.InflateRect(kCentreInflate, kCentreInflate);
        if (!rcCentre.IsRectEmpty() && rcInflated.PtInRect(ptScreen)) {
            for (const Side& side : kSides) {
                if (!(pBar->m_dwDockStyle & side.dwAlign) ||
                    !EdgeBand(rcInflated, side.nID, kOutermostBand).PtInRect(ptScreen))
                    continue;
                m_nKind = side.nOutermostKind;
                m_nRowLevel = 1;
                m_nFlags |= kFlagOuterHint;
                m_rcTrack = EdgeBand(rcCentre, side.nID, DockedThickness(*pBar, side.nID));
                bFound = true;
                break;
            }
        }
        // A new row at the inner edge of a side, next to the view.
        CRect rcFrame;
        pFrame->GetWindowRect(rcFrame);
        rcFrame.InflateRect(kFrameInflate, kFrameInflate);
        const CRect rcFree = bFound || !rcFrame.PtInRect(ptScreen) ? CRect(0, 0, 0, 0) : FreeArea(pFrame);
        if (!bFound && !rcFree.IsRectEmpty() && rcFree.PtInRect(ptScreen)) {
            for (const Side& side : kSides) {
                if (bLive && IsOverOwnOuterDockBar(*pBar, pFrame, side.nID, ptScreen)) {
                    m_nKind = kOwnPlace;
                    bFound = true;
                    break;
                }
                if (!(pBar->m_dwDockStyle & side.dwAlign) ||
                    !EdgeBand(rcFree, side.nID, kFreeAreaBand).PtInRect(ptScreen))
                    continue;
                const int nLimit = (IsHorizontalSide(side.nID) ? rcFree.Height() : rcFree.Width()) * 3 / 4;
                m_nKind = side.nNewRowKind;
                m_nRowLevel = NewRowLevel(pFrame, *pBar, side.nID);
                m_nFlags |= kFlagOuterHint;
                m_rcTrack = EdgeBand(rcFree, side.nID, std::min(DockedThickness(*pBar, side.nID), nLimit));
                bFound = true;
                break;
            }
        }
    }
    if (!bFound && !bStayFloating && pFrame && pBar->IsDockingAllowed()) {
        // The docked bar under the cursor: its own place, or beside it or into its tab group. Docked bars
        // that are visible, shown and not contracted in their row, first hit only (the visible bit 0x100
        // too: a mask without a visibility bit would collect nothing).
        CArray<CVzControlBar*, CVzControlBar*> arrUnder;
        stat_CollectFrameBars(nullptr, pFrame, arrUnder, 0x857C, ptScreen);
        CVzControlBar* pCandidate = arrUnder.GetSize() == 1 ? VzDragging::DropTargetOf(arrUnder[0]) : nullptr;
        if (pCandidate && (pCandidate == pBar || ::IsChild(pCandidate->m_hWnd, pBar->m_hWnd))) {
            // Its own place, or the container it is a tab of; over that container's strip the tab
            // moves among the others.
            bFound = VzDragging::ComputeOwnStrip(*this, pBar->GetParentTabbedBar(), ptScreen);
            if (!bFound) {
                m_nKind = kOwnPlace;
                bFound = true;
            }
        } else if (pCandidate) {
            // A bar inside a nested container sits at the side of its outermost container.
            const UINT nSide = pCandidate->m_pDockBar && pCandidate->m_pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockDynBar))
                                   ? kDockBarFloat
                                   : pCandidate->GetDockBarCtrlId();
            const DWORD dwSideAlign = LookupDockBarAlignment(nSide)
                                          ? LookupDockBarAlignment(nSide) & CBRS_ALIGN_ANY
                                          : CBRS_ALIGN_ANY;
            CRect rcReference;
            pCandidate->GetWindowRect(rcReference);
            bFound = (pBar->m_dwDockStyle & dwSideAlign) &&
                     VzDragging::ComputeBarBands(*this, pCandidate, rcReference, ptScreen, true, bLive);
        }
    }
    // With markers the places come from the markers, but for the tab strips and captions.
    if (bFound && bMarkers && (m_nKind < kTabContainerCaption || m_nKind > kTabMarker)) {
        bFound = false;
        SetTargetBar(nullptr, true);
        m_nFlags &= ~kFlagOuterHint;
    }
    if (bFound)
        return;
    // Floating under the cursor.
    m_nKind = kFloat;
    m_nRowLevel = 0;
    SetTargetBar(nullptr, true);
    CFrameWnd* pFloatingFrame = pBar->IsFloating() ? pBar->GetParentFrame() : nullptr;
    if (pFloatingFrame && pFloatingFrame != pFrame) {
        const CRect rcGrip = pBar->GetGripRect();
        const int g = std::min(rcGrip.Width(), rcGrip.Height());
        pFloatingFrame->GetWindowRect(m_rcTrack);
        m_rcTrack.OffsetRect(ptScreen - pBar->m_ptGrabFloating - CPoint(g, g / 2) - m_rcTrack.TopLeft());
    } else {
        m_rcTrack = CRect(CPoint(ptScreen - pBar->m_ptGrabFloating), pBar->m_sizeFloated);
    }
}

// ---- Fixed-size bars ----

void CVzControlBar::InternalDraggingState_t::ComputeFixedForPoint(CPoint ptScreen, bool bForceFloat)
{
    CVzControlBar* pBar = m_pDraggedBar;
    CFrameWnd* pFrame = pBar ? pBar->GetDockingFrame() : nullptr;
    if (!pFrame)
        return;
    if (!bForceFloat && !VzDragging::IsCtrlHeld()) {
        CRect rcFrame;
        pFrame->GetWindowRect(rcFrame);
        rcFrame.InflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
        if (rcFrame.PtInRect(ptScreen)) {
            // The outer dock bars near the point: the bar's own first, then the visible, then the hidden.
            // The left and right zones lie between the top and bottom ones, so that a corner belongs to
            // the top or bottom dock bar.
            CDockBar* pNear[3][4] = {};
            CRect rcZones[4];
            for (int i = 0; i < 4; ++i) {
                CVzDockBar* pDockBar = CVzDockBar::stat_FindDockBar(pFrame, 0, kSides[i].nID, false);
                if (!pDockBar)
                    continue;
                CRect rcDockBar;
                if (pDockBar->IsWindowVisible())
                    pDockBar->GetWindowRect(rcDockBar);
                else
                    rcDockBar = EdgeBand(rcFrame, kSides[i].nID, 0);
                CRect& rcZone = rcZones[i];
                rcZone = FixedZone(rcDockBar, rcFrame, kSides[i].nID);
                if (!IsHorizontalSide(kSides[i].nID)) {
                    if (!rcZones[0].IsRectEmpty())
                        rcZone.top = rcZones[0].bottom - kFixedZone;
                    if (!rcZones[1].IsRectEmpty())
                        rcZone.bottom = rcZones[1].top + kFixedZone;
                }
                CRect rcNear = rcZone;
                rcNear.InflateRect(kFixedZoneInflate, kFixedZoneInflate);
                if (!rcNear.PtInRect(ptScreen))
                    continue;
                pNear[pDockBar == pBar->m_pDockBar ? 0 : pDockBar->IsWindowVisible() ? 1 : 2][i] = pDockBar;
            }
            for (auto& group : pNear)
                for (CDockBar* pDockBar : group)
                    if (pDockBar && ComputeFixedInDockBar(pDockBar, ptScreen))
                        return;
        }
    }
    ComputeFixedFloat(ptScreen);
}

void CVzControlBar::InternalDraggingState_t::ComputeFixedFloat(CPoint ptScreen)
{
    CVzControlBar* pBar = m_pDraggedBar;
    m_nAuxiliary = 0;
    m_nKind = kFloat;
    const CRect rcGrip = pBar->GetGripRect();
    const int g = std::min(rcGrip.Width(), rcGrip.Height());
    const CPoint ptFloat = ptScreen - CPoint(g, g / 2);
    if (pBar->IsFloating()) {
        CFrameWnd* pFloatingFrame = pBar->GetParentFrame();
        const CPoint ptFrame = ptFloat - pBar->m_ptGrabFloating;
        // In customize mode the frame keeps its place in the z-order, below the customize dialog.
        const bool bCustomize = pBar->IsCustomizeMode();
        pFloatingFrame->SetWindowPos(bCustomize ? nullptr : &CWnd::wndTop, ptFrame.x, ptFrame.y, 0, 0,
                                     SWP_NOSIZE | SWP_NOACTIVATE | (bCustomize ? SWP_NOZORDER : 0));
        pFloatingFrame->DelayRecalcLayout();
        pBar->m_ptFloatPos = ptFrame;
    } else {
        pBar->m_ptFloatPos = ptFloat;
        pBar->FloatControlBar(ptFloat.x, ptFloat.y, CBRS_ALIGN_TOP);
    }
    if (pBar->m_pDockContext)
        pBar->m_pDockContext->m_ptMRUFloatPos = pBar->m_ptFloatPos;
    if (pBar->m_hWnd && ::GetCapture() != pBar->m_hWnd)
        pBar->SetCapture();
}

bool CVzControlBar::InternalDraggingState_t::ComputeFixedInDockBar(CDockBar* pDockBar, CPoint ptScreen)
{
    CVzControlBar* pBar = m_pDraggedBar;
    CVzDockBar* pVzDockBar = DYNAMIC_DOWNCAST(CVzDockBar, pDockBar);
    if (!pVzDockBar || !(pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY))
        return false;
    const bool bHorz = IsHorizontalSide(UINT(pDockBar->GetDlgCtrlID()));
    const CPoint ptGrab = bHorz ? pBar->m_ptGrabHorz : pBar->m_ptGrabVert;
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    m_nKind = bHorz ? kNewRowTop : kNewRowLeft;
    if (pBar->m_pDockBar != pDockBar) {
        const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
        const CRect rcDock(CPoint(ptScreen - ptGrab), size);
        pVzDockBar->DockControlBar(pBar, rcDock, true, false);
        // Its place in the new row is where it was dropped, ahead of the row's other bars.
        pBar->ResetToolBarRectRecord();
        pBar->ApplyToolBarRectRecord();
        // In customize mode a bar sharing its new row shows its buttons laid out for it at once.
        CArray<CControlBar*, CControlBar*> arrNewRow;
        pBar->CollectRowBars(arrNewRow);
        if (pBar->IsCustomizeMode() && arrNewRow.GetSize() > 1)
            pBar->RequestFrameRecalc();
        pFrame->RecalcLayout();
        return true;
    }
    CRect rcRow;
    CArray<CControlBar*, CControlBar*> arrRow;
    pBar->CollectRowBars(arrRow, &rcRow);
    CRect rcDockBar;
    pDockBar->GetWindowRect(rcDockBar);
    (bHorz ? rcRow.top : rcRow.left) -= 1;
    (bHorz ? rcRow.bottom : rcRow.right) += 1;
    // Toward the frame's edge the band stops short, so that the point reaches the row beyond sooner.
    switch (pDockBar->GetDlgCtrlID()) {
    case kDockBarTop:
        rcRow.top += 2;
        break;
    case kDockBarBottom:
        rcRow.bottom -= 2;
        break;
    case kDockBarLeft:
        rcRow.left += 2;
        break;
    default:
        rcRow.right -= 2;
        break;
    }
    // Along the row the band runs the dock bar's whole length: a bar dragged fast along its row, past
    // the row's last bar, stays in it.
    if (bHorz) {
        rcRow.left = rcDockBar.left;
        rcRow.right = rcDockBar.right;
    } else {
        rcRow.top = rcDockBar.top;
        rcRow.bottom = rcDockBar.bottom;
    }
    CRect rcBar;
    pBar->GetWindowRect(rcBar);
    const CPoint ptWanted = ptScreen - ptGrab;
    const int nOldThickness = bHorz ? rcDockBar.Height() : rcDockBar.Width();
    if (rcRow.PtInRect(ptScreen)) {
        bool bWrapped = false;
        pVzDockBar->SlideBarInRow(pBar, bHorz ? ptWanted.x - rcBar.left : ptWanted.y - rcBar.top, bWrapped);
        // Only a slide that wrapped the row moved other bars.
        if (bWrapped)
            m_nAuxiliary = bHorz ? 1 : 2;
    } else {
        // Outside its row: a row of its own on that side, or into the neighbouring row when it is alone.
        const bool bBefore = bHorz ? ptScreen.y < rcRow.top : ptScreen.x < rcRow.left;
        CArray<CControlBar*, CControlBar*> arrNeighbourRow;
        CRect rcNeighbourRow;
        pBar->CollectNeighbourRowBars(!bBefore, arrNeighbourRow, &rcNeighbourRow);
        if (arrRow.GetSize() > 1 || arrNeighbourRow.GetSize() == 0) {
            if (arrRow.GetSize() > 1)
                pVzDockBar->DockControlBarInNewRow(arrRow[0] == pBar ? arrRow[1] : arrRow[0], pBar, bBefore);
        } else if (!pVzDockBar->InsertDraggedBarIntoRow(
                       pBar, arrNeighbourRow, bHorz ? ptWanted.x - rcBar.left : ptWanted.y - rcBar.top) &&
                   !rcNeighbourRow.PtInRect(ptScreen)) {
            // No room in the neighbouring row: past it, the two rows change places.
            pVzDockBar->ExchangeRowWithNeighbour(pBar, !bBefore);
        }
        pFrame->RecalcLayout();
    }
    pDockBar->GetWindowRect(rcDockBar);
    if ((bHorz ? rcDockBar.Height() : rcDockBar.Width()) != nOldThickness)
        pFrame->RecalcLayout();
    pDockBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
}
