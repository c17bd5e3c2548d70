// CVzControlBar::InternalDraggingState_t: the record of a drop place, the two process-wide instances,
// and the outline that shows a place while no dock markers are in use.
#include "toolkit/bars/docking/VzDraggingStates.h"

#include "toolkit/bars/controlbar/VzTrackedArea.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// The marker type the docking code uses instead of the theme's; -1 asks the theme. Nothing sets it.
constexpr int kNoMarkerTypeOverride = -1;
int g_nDockMarkerTypeOverride = kNoMarkerTypeOverride;

bool IsKindBetween(int nKind, int nFirst, int nLast)
{
    return nKind >= nFirst && nKind <= nLast;
}

// The tabbed container a tab-group drop goes into: the target itself or the container it is a tab of.
CVzDynTabControlBar* TabbedTargetOf(CControlBar* pTarget)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, pTarget);
    CVzControlBar* pTabbed = pBar && pBar->m_hWnd ? pBar->GetParentTabbedBar() : nullptr;
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pTabbed ? pTabbed : pBar);
    return pContainer && pContainer->m_hWnd && pContainer->GetTabWindow()->m_hWnd ? pContainer : nullptr;
}
} // namespace

CVzControlBar::InternalDraggingState_t& VzDragging::Previous()
{
    static CVzControlBar::InternalDraggingState_t s_state;
    return s_state;
}

CVzControlBar::InternalDraggingState_t& VzDragging::Current()
{
    static CVzControlBar::InternalDraggingState_t s_state;
    return s_state;
}

bool VzDragging::IsCtrlHeld()
{
    return ::GetKeyState(VK_CONTROL) < 0;
}

CVzControlBar* CVzControlBar::stat_GetDraggingBar()
{
    const InternalDraggingState_t& previous = VzDragging::Previous();
    return previous.IsEmpty() ? nullptr : previous.m_pDraggedBar;
}

int CVzControlBar::stat_GetDockMarkerType()
{
    if (g_nDockMarkerTypeOverride != kNoMarkerTypeOverride)
        return g_nDockMarkerTypeOverride;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? pPM->QueryDockMarkerType() : 0;
}

// ---- The record ----

void CVzControlBar::InternalDraggingState_t::SetEmpty(bool bEmpty)
{
    if (!bEmpty) {
        m_nFlags &= ~kFlagEmpty;
        return;
    }
    m_nFlags |= kFlagEmpty;
    m_nAuxiliary = 0;
    m_nTabIndex = -1;
    SetTargetBar(nullptr);
    m_rcTrack.SetRectEmpty();
}

namespace {
// The tabbed container the target is, while it lives: a drop may have deleted it since it was named,
// so it is looked for among the live bars before it is touched.
CVzDynTabControlBar* LiveTabbedContainer(const CControlBar* pTarget)
{
    if (!pTarget)
        return nullptr;
    for (INT_PTR i = 0; i < CVzControlBar::stat_GetBarCount(); ++i) {
        CVzControlBar* pBar = CVzControlBar::stat_GetBarAt(i);
        if (pBar == pTarget) {
            auto* pContainer = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pBar);
            return pContainer && pContainer->m_hWnd && pContainer->GetTabWindow()->m_hWnd ? pContainer : nullptr;
        }
    }
    return nullptr;
}

// A container no longer targeted takes the insertion preview it showed for the drag out of its strip.
void DropPreviewOfFormerTarget(const CControlBar* pFormer, const CControlBar* pNew)
{
    if (pFormer == pNew)
        return;
    if (CVzDynTabControlBar* pContainer = LiveTabbedContainer(pFormer))
        pContainer->GetTabWindow()->RemovePreviews(true);
}
} // namespace

void CVzControlBar::InternalDraggingState_t::SetTargetBar(CControlBar* pTarget, bool bKeepPreview)
{
    if (!bKeepPreview)
        DropPreviewOfFormerTarget(m_pTargetBar, pTarget);
    m_pTargetBar = pTarget;
    m_nTabIndex = -1;
}

void CVzControlBar::InternalDraggingState_t::Assign(const InternalDraggingState_t& other)
{
    DropPreviewOfFormerTarget(m_pTargetBar, other.m_pTargetBar);
    m_nFlags = other.m_nFlags;
    m_nKind = other.m_nKind;
    m_nAuxiliary = other.m_nAuxiliary;
    m_nRowLevel = other.m_nRowLevel;
    m_rcTrack = other.m_rcTrack;
    m_pDraggedBar = other.m_pDraggedBar;
    m_pTargetBar = other.m_pTargetBar;
    m_nTabIndex = other.m_nTabIndex;
}

bool CVzControlBar::InternalDraggingState_t::IsEqual(const InternalDraggingState_t& other) const
{
    return IsEmpty() == other.IsEmpty() && m_nKind == other.m_nKind && m_nRowLevel == other.m_nRowLevel &&
           m_rcTrack == other.m_rcTrack && m_pDraggedBar == other.m_pDraggedBar &&
           m_pTargetBar == other.m_pTargetBar &&
           (m_nFlags & kFlagOuterHint) == (other.m_nFlags & kFlagOuterHint) &&
           m_nTabIndex == other.m_nTabIndex;
}

// ---- Feedback ----

void CVzControlBar::InternalDraggingState_t::DrawFeedback(bool bErase) const
{
    CVzControlBar* pBar = m_pDraggedBar;
    if (!pBar || !pBar->m_hWnd || m_nKind == kOwnPlace || pBar->IsFixedMode())
        return;
    const bool bMarkers = stat_GetDockMarkerType() >= 1;
    // In the live style the bar itself stands at the place: only dock markers would add to that.
    if (pBar->IsLiveDragStyle() && !bMarkers)
        return;
    // With markers the bar itself floats under the cursor and shows the place.
    CFrameWnd* pFloatingFrame = bMarkers && pBar->IsFloating() ? pBar->GetParentFrame() : nullptr;
    if (IsKindBetween(m_nKind, kTabContainerCaption, kTabMarker)) {
        // Over a tab group the group's strip shows the bar's tab where it would go; the floating bar
        // steps aside meanwhile.
        CVzDynTabControlBar* pTabbed = TabbedTargetOf(m_pTargetBar);
        if (!pTabbed)
            return;
        pTabbed->GetTabWindow()->RemovePreviews(bErase);
        if (bErase) {
            if (pFloatingFrame && !pFloatingFrame->IsWindowVisible())
                pFloatingFrame->ShowWindow(SW_SHOWNOACTIVATE);
            return;
        }
        if (pFloatingFrame)
            pFloatingFrame->ShowWindow(SW_HIDE);
        pTabbed->InsertPreviewAt(pBar, m_nKind == kTabContainerCaption ? -1 : m_nTabIndex, true);
        return;
    }
    if (bMarkers) {
        if (pFloatingFrame && !pFloatingFrame->IsWindowVisible())
            pFloatingFrame->ShowWindow(SW_SHOWNOACTIVATE);
        return;
    }
    if (m_rcTrack.IsRectEmpty())
        return;
    CRect rcOutline = m_rcTrack;
    if (m_pTargetBar && m_pTargetBar->m_pDockBar && m_pTargetBar->m_pDockBar->m_hWnd) {
        CRect rcDockBar;
        m_pTargetBar->m_pDockBar->GetWindowRect(rcDockBar);
        if (!rcOutline.IntersectRect(rcOutline, rcDockBar))
            return;
    }
    if (rcOutline.Width() <= 2 * ::GetSystemMetrics(SM_CXFRAME) ||
        rcOutline.Height() <= 2 * ::GetSystemMetrics(SM_CYFRAME))
        return;
    // Inside the dock site the site's window DC clips the outline to the frame; elsewhere the desktop's.
    CFrameWnd* pSite = pBar->m_pDockSite;
    HWND hWnd = nullptr;
    const bool bFrameSideKind = IsKindBetween(m_nKind, kNewRowTop, kOutermostRight) && !m_pTargetBar;
    if (pSite && pSite->m_hWnd &&
        (bFrameSideKind ||
         (m_pTargetBar && m_pTargetBar->m_hWnd && ::IsChild(pSite->m_hWnd, m_pTargetBar->m_hWnd))))
        hWnd = pSite->m_hWnd;
    const bool bTabAtRight = pSite && (pSite->GetExStyle() & WS_EX_LAYOUTRTL);
    VzTrackedArea::Invert(pBar, hWnd, rcOutline,
                          m_nKind == kTabCaption ? VzTrackedArea::kTabFrame : VzTrackedArea::kFrame, bErase,
                          bTabAtRight);
}
