// CVzControlBar's docking into containers: splitting a docked bar's place into a nested container,
// docking beside a bar, joining a tab group (made by the frame or here), the tabbed container that
// shows a bar, and leaving every strip when the bar's window goes.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "toolkit/bars/controlbar/VzBarBeingFloated.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

namespace {
// Window-style bits a container does not take from the bar it replaces, and the bar-style bits it adds
// (every border and tool tips).
constexpr DWORD kContainerStyleRemoved = 0x400001, kContainerStyleAdded = CBRS_BORDER_ANY | CBRS_TOOLTIPS;

// Top and bottom put the two bars one above the other, so the height is divided between them; the
// other sides divide the width.
bool IsVerticalSplit(UINT nSide)
{
    return nSide == CVzControlBar::kDockBarTop || nSide == CVzControlBar::kDockBarBottom;
}

// Creates a container window in the dock site; the object is gone again when that fails.
bool CreateContainer(CVzDynControlBar* pContainer, CFrameWnd* pDockSite, UINT nID, DWORD dwStyle)
{
    // The flag is up while creation can fail, so destroying a half-made window leaves the object
    // for the delete below. After a false return the caller's pointer is dead.
    pContainer->m_bKeepObjectOnDestroy = true;
    const BOOL bCreated = pContainer->CreateBar(_T(""), pDockSite, nID, dwStyle);
    if (!bCreated) {
        if (pContainer->m_hWnd)
            pContainer->DestroyWindow();
        delete pContainer;
        return false;
    }
    pContainer->m_bKeepObjectOnDestroy = false;
    return true;
}

// The frame of the handle while it exists: a floating frame goes, object and all, with its last bar.
CFrameWnd* FrameStillThere(HWND hWnd)
{
    return hWnd ? DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd)) : nullptr;
}

// Takes a bar out of the dock bar it sits in, in the toolkit's nested form where there is one.
void LeaveDockBar(CControlBar* pBar)
{
    CDockBar* pOld = pBar->m_pDockBar;
    if (!pOld)
        return;
    // Removing the last bar of a floating frame can destroy that frame with its child windows, so
    // callers check afterwards what is left, or move the bar's window out beforehand.
    if (auto* pVzOld = DYNAMIC_DOWNCAST(CVzDockBar, pOld))
        pVzOld->RemoveBarFromRows(pBar, -1, 0, true);
    else
        pOld->RemoveControlBar(pBar, -1, 0);
}

// Whether the handle still names the bar's window: a bar can go, object and all, with a floating frame
// or a container around it.
bool BarStillThere(const CControlBar* pBar, HWND hWnd)
{
    // The pointer is compared but never dereferenced, so it may already dangle. If the handle has
    // been reused for another window, the handle map gives another object or null, and the answer
    // is still false.
    return ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pBar;
}

// A container whose bars have moved into a tab group goes: out of the frame's bar list and its dock
// bar, and its window is destroyed. A floating frame it leaves empty takes it along.
void RemoveEmptiedContainer(CControlBar* pContainer)
{
    // Read now, because leaving the dock bar can delete the container and its members with it.
    const HWND hWnd = pContainer->m_hWnd;
    if (pContainer->m_pDockSite)
        pContainer->m_pDockSite->RemoveControlBar(pContainer);
    LeaveDockBar(pContainer);
    if (!BarStillThere(pContainer, hWnd))
        return;
    // The container is out of its dock bar by now, so the pointer is cleared before the window's
    // destruction can run into it.
    pContainer->m_pDockBar = nullptr;
    pContainer->DestroyWindow();
}
} // namespace

// Climbs by the window's parent, not by m_pDockBar, so it follows SetParent at once. The result is
// null without a window, and when the parent is not a tab group's inner dock bar.
CVzControlBar* CVzControlBar::GetParentTabbedBar() const
{
    CWnd* pParent = m_hWnd ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
    auto* pTabDockBar = pParent ? DYNAMIC_DOWNCAST(CVzDockDynTabBar, pParent) : nullptr;
    return pTabDockBar ? pTabDockBar->GetTabContainer() : nullptr;
}

// The same climb as GetParentTabbedBar, for a bar whose parent window is a container's inner dock
// bar.
CVzControlBar* CVzControlBar::GetParentDynBar() const
{
    CWnd* pParent = m_hWnd ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
    auto* pInner = pParent ? DYNAMIC_DOWNCAST(CVzDockDynBar, pParent) : nullptr;
    return pInner ? pInner->GetContainer() : nullptr;
}

// ---- Splitting a place ----

bool CVzControlBar::DockBesideInNewContainer(CVzControlBar* pOther, UINT nSide, int nPercent)
{
    // This bar's place is divided and pOther gets nPercent of it. The dock bar is kept in a local
    // because m_pDockBar changes to the inner one halfway through.
    CDockBar* pDockBar = m_pDockBar;
    // Index 0 of a dock bar's array is the null that opens the first row, and -1 means not found,
    // so a real entry is above 0. pOther may have no dock bar, but one it names must hold it.
    if (!pOther || pOther == this || !m_hWnd || !pOther->m_hWnd || !m_pDockSite || !pDockBar ||
        pDockBar->FindBar(this) <= 0 || (pOther->m_pDockBar && pOther->m_pDockBar->FindBar(pOther) <= 0))
        return false;
    CRect rcOld;
    GetWindowRect(rcOld);
    const bool bStacked = IsVerticalSplit(nSide);
    // The part pOther gets, in screen pixels. With a bar 400 wide, 30 percent and the left side,
    // nPart is 120: pOther takes 0 to 120 and this bar 120 to 400. On the right side pOther takes
    // 280 to 400.
    const int nPart = ::MulDiv(bStacked ? rcOld.Height() : rcOld.Width(), nPercent, 100);
    CRect rcOther = rcOld, rcThis = rcOld;
    switch (nSide) {
    case kDockBarTop:
        rcOther.bottom = rcThis.top = rcOld.top + nPart;
        break;
    case kDockBarBottom:
        rcOther.top = rcThis.bottom = rcOld.bottom - nPart;
        break;
    case kDockBarLeft:
        rcOther.right = rcThis.left = rcOld.left + nPart;
        break;
    default:
        rcOther.left = rcThis.right = rcOld.right - nPart;
        break;
    }

    auto* pContainer = new CVzDynControlBar;
    // Copied before the loop below overwrites this bar's docked sizes with those of its part; the
    // container stands for the whole former place.
    pContainer->m_sizeDockedH = m_sizeDockedH;
    pContainer->m_sizeDockedV = m_sizeDockedV;
    const DWORD dwStyle =
        (GetStyle() & ~kContainerStyleRemoved) | (m_dwStyle & CBRS_ALIGN_ANY) | kContainerStyleAdded;
    // Both bars go into a single row of the inner dock bar. A row runs downward at the left side
    // and across at the top, so a stacked split takes the left id and a side-by-side one the top
    // id.
    if (!CreateContainer(pContainer, m_pDockSite, bStacked ? kDockBarLeft : kDockBarTop, dwStyle))
        return false;
    CVzDockDynBar* pInner = pContainer->GetInnerDockBar();
    pContainer->EnableDocking(CBRS_ALIGN_ANY);
    // EnableDocking creates the dock context that records the inner dock bar's id below. It also
    // sets the sides a bar may dock at, so a bar that already has a context is left with its own.
    if (!pOther->m_pDockContext)
        pOther->EnableDocking(CBRS_ALIGN_ANY);

    // The container takes this bar's entry; the two bars move into its inner dock bar.
    m_nTrackingModes |= kTrackInternalSizing;
    // Raised on all three bars before the first change of parent and lowered after the last
    // SetWindowPos. An exit added in between has to lower it too.
    pOther->m_nTrackingModes |= kTrackInternalSizing;
    pContainer->m_nTrackingModes |= kTrackInternalSizing;
    // The entry is replaced rather than removed and added, so the row keeps its order. It also
    // keeps the dock bar occupied if pOther is about to leave the same one.
    pDockBar->m_arrBars[pDockBar->FindBar(this)] = pContainer;
    pContainer->m_pDockBar = pDockBar;
    pContainer->SetParent(pDockBar);
    // The window moves before LeaveDockBar: if pOther was the last bar of a floating frame, that
    // frame is destroyed with its children, and pOther must not be among them. LeaveDockBar still
    // reads the old m_pDockBar, which is therefore replaced only afterwards.
    pOther->SetParent(pInner);
    LeaveDockBar(pOther);
    SetParent(pInner);
    m_pDockBar = pInner;
    pOther->m_pDockBar = pInner;
    SetBarStyle(GetBarStyle() & ~CBRS_FLOATING);
    pOther->SetBarStyle(pOther->GetBarStyle() & ~CBRS_FLOATING);
    const bool bOtherFirst = nSide == kDockBarTop || nSide == kDockBarLeft;
    // The left or upper bar comes first in the row, and the null added last closes it.
    pInner->m_arrBars.Add(bOtherFirst ? static_cast<void*>(pOther) : static_cast<void*>(this));
    pInner->m_arrBars.Add(bOtherFirst ? static_cast<void*>(this) : static_cast<void*>(pOther));
    pInner->m_arrBars.Add(nullptr);

    pDockBar->ScreenToClient(rcThis);
    pDockBar->ScreenToClient(rcOther);
    // The parts are placed relative to the corner of the first one, which becomes 0,0 in the inner
    // dock bar. In the example of 120 and 280 pixels, pOther stands at 0 and this bar at 120.
    const CPoint ptOrigin = bOtherFirst ? rcOther.TopLeft() : rcThis.TopLeft();
    for (auto [pBar, rcPart] : {std::pair{this, rcThis}, std::pair{pOther, rcOther}}) {
        // Both docked sizes take the part's size, so the split holds whichever of the two the
        // layout reads.
        pBar->m_sizeDockedH = pBar->m_sizeDockedV = rcPart.Size();
        rcPart.OffsetRect(-ptOrigin);
        pBar->SetWindowPos(nullptr, rcPart.left, rcPart.top, rcPart.Width(), rcPart.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        if (pBar->m_pDockContext)
            pBar->m_pDockContext->m_uMRUDockID = UINT(pInner->GetDlgCtrlID());
    }
    pContainer->m_sizeFloated = rcOld.Size();
    pDockBar->ScreenToClient(rcOld);
    pContainer->SetWindowPos(nullptr, rcOld.left, rcOld.top, rcOld.Width(), rcOld.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_nTrackingModes &= ~kTrackInternalSizing;
    pOther->m_nTrackingModes &= ~kTrackInternalSizing;
    pContainer->m_nTrackingModes &= ~kTrackInternalSizing;

    CVzDockBar::stat_OptimizeCircles(m_pDockSite);
    stat_UpdateOleCtlContainerFlags(m_pDockSite);
    if (CFrameWnd* pFrame = pContainer->GetParentFrame())
        pFrame->RecalcLayout();
    // Fitting and placing the buttons wait for the frame's layout, which may still change the
    // container's size.
    pContainer->FitChildWindow(-1, -1, true);
    pContainer->NcButtons_CreateDefault();
    pContainer->NcButtons_Reposition();
    return true;
}

bool CVzControlBar::DockControlBarBeside(int nPercent, CVzControlBar* pTarget, UINT nSide, LPARAM)
{
    if (!pTarget || pTarget == this)
        return false;
    const CVzBarBeingFloated beingDocked(this);
    // In a drag with markers the bar floats under the cursor in its own mini frame; that frame is
    // hidden so that it is not seen while the bar moves out of it.
    if (CFrameWnd* pFloating = GetParentFrame();
        pFloating && pFloating->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)) && stat_GetDraggingBar() == this &&
        IsUsingDockMarkers())
        pFloating->ShowWindow(SW_HIDE);
    // A tab has no place of its own in the row, so its whole group is split. If that group is this
    // very bar, the split below refuses it and the method returns false.
    CVzControlBar* pRealTarget = pTarget->GetParentTabbedBar() ? pTarget->GetParentTabbedBar() : pTarget;
    // The handle is kept instead of the pointer, because the split can delete a floating frame
    // this bar leaves empty.
    const HWND hWndOldFrame = GetParentFrame() ? GetParentFrame()->m_hWnd : nullptr;
    pRealTarget->SetLayoutResetPending(false);
    SetLayoutResetPending(false);
    // The roles are turned round: the target gives up the space and this bar comes in as pOther,
    // so nPercent is this bar's share.
    if (!pRealTarget->DockBesideInNewContainer(this, nSide, nPercent))
        return false;
    // Shown at the next layout; not before the split, which would show a floating frame being left.
    pRealTarget->DelayShow(TRUE);
    DelayShow(TRUE);
    pRealTarget->SetLayoutResetPending(false);
    SetLayoutResetPending(false);
    if (CFrameWnd* pOldFrame = FrameStillThere(hWndOldFrame); pOldFrame && pOldFrame != pRealTarget->GetParentFrame())
        pOldFrame->RecalcLayout();
    if (pRealTarget->m_pDockSite)
        pRealTarget->m_pDockSite->RecalcLayout();
    stat_UpdateOleCtlContainerFlags(m_pDockSite);
    return true;
}

namespace {
// The drop kind of DockOtherBarBeside for the side this bar is docked at.
int BesideKind(UINT nDockSide, bool bAlongRow, bool bInwardOrBefore)
{
    using State = CVzControlBar::InternalDraggingState_t;
    // Along the row, "before" depends on how the row runs: at the top or bottom it means left, and
    // at the other sides, or for a floating bar, it means above.
    const bool bHorizontalRow = nDockSide == CVzControlBar::kDockBarTop || nDockSide == CVzControlBar::kDockBarBottom;
    if (bAlongRow) {
        if (bHorizontalRow)
            return bInwardOrBefore ? State::kBesideLeft : State::kBesideRight;
        return bInwardOrBefore ? State::kBesideTop : State::kBesideBottom;
    }
    // Across the row, inward means towards the middle of the frame: a bar docked at the top gets
    // the other one below it, a bar at the left gets it on its right.
    switch (nDockSide) {
    case CVzControlBar::kDockBarTop:
        return bInwardOrBefore ? State::kBesideBottom : State::kBesideTop;
    case CVzControlBar::kDockBarBottom:
        return bInwardOrBefore ? State::kBesideTop : State::kBesideBottom;
    case CVzControlBar::kDockBarLeft:
        return bInwardOrBefore ? State::kBesideRight : State::kBesideLeft;
    default:
        // The right side and a floating bar.
        return bInwardOrBefore ? State::kBesideLeft : State::kBesideRight;
    }
}
} // namespace

bool CVzControlBar::DockOtherBarBeside(CVzControlBar* pBar, bool bAlongRow, bool bInwardOrBefore, CFrameWnd* pFrame,
                                       bool bRecalc)
{
    if (!pBar || pBar == this || !m_hWnd)
        return false;
    const CVzBarBeingFloated beingDocked(pBar);
    // A tab hands the request to its group, so the new bar lands beside the whole group and not
    // inside it.
    if (CVzControlBar* pContainer = GetParentTabbedBar(); pContainer && pContainer != this)
        return pContainer->DockOtherBarBeside(pBar, bAlongRow, bInwardOrBefore, pFrame, bRecalc);
    const UINT nDockSide = GetDockBarCtrlId();
    // The state is filled by hand the way a drag would fill it, so that docking from code takes
    // the same path through PerformDrop as a drop with the mouse.
    InternalDraggingState_t state;
    state.m_pDraggedBar = pBar;
    state.SetEmpty(false);
    state.SetTargetBar(this);
    GetWindowRect(state.m_rcTrack);
    state.m_nKind = BesideKind(nDockSide, bAlongRow, bInwardOrBefore);
    // The outer placement hint: along a horizontal row, across a vertical one, always beside a
    // floating bar.
    const bool bHorizontalRow = nDockSide == kDockBarTop || nDockSide == kDockBarBottom;
    // For a docked bar the comparison holds when the kind is left or right: along the row at the
    // top or bottom, across it at the left or right side.
    if (nDockSide == kDockBarFloat || bAlongRow == bHorizontalRow)
        state.m_nFlags |= InternalDraggingState_t::kFlagOuterHint;
    const bool bDropped = pBar->PerformDrop(state, true);
    if (!pFrame)
        pFrame = m_pDockSite;
    // The layout is asked for whether or not the drop succeeded; only the returned value tells
    // them apart.
    if (pFrame && pFrame->m_hWnd) {
        if (bRecalc)
            pFrame->RecalcLayout();
        else
            pFrame->DelayRecalcLayout();
    }
    stat_UpdateOleCtlContainerFlags(m_pDockSite);
    return bDropped;
}

// ---- Tab groups ----

bool CVzControlBar::DockControlBarIntoTabbedContainer(CVzControlBar* pBar, int nIndex, CFrameWnd* pFrame,
                                                      bool bRecalc)
{
    // Both bars are asked, so either one can refuse the other, and a fixed bar on either side
    // rules the group out.
    if (!pBar || pBar == this || !m_hWnd || !pBar->m_hWnd || !CanDockTo(pBar) || !pBar->CanDockTo(this) ||
        IsFixedMode() || IsFixedDockStyle() || pBar->IsFixedMode() || pBar->IsFixedDockStyle())
        return false;
    const CVzBarBeingFloated beingDocked(pBar);
    if (!pFrame)
        pFrame = m_pDockSite;
    // A bar that is already a tab passes the request to its group, where nIndex counts in the
    // group's own strip.
    if (CVzControlBar* pContainer = GetParentTabbedBar(); pContainer && pContainer != this)
        return pContainer->DockControlBarIntoTabbedContainer(pBar, nIndex, pFrame, bRecalc);
    auto* pTabbed = (IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar)) ? static_cast<CVzDynTabControlBar*>(this) : nullptr);
    if (!pTabbed) {
        // A new tabbed container in this bar's place: the frame may supply its own kind.
        if (!m_pDockSite || !m_pDockBar || m_pDockBar->FindBar(this) <= 0)
            return false;
        // The frame writes its object into the local through the pointer in wParam, which works
        // because SendMessage returns only after the handler has run. That object has to come from
        // new, since CreateContainer deletes it on failure.
        CVzDynTabControlBar* pMade = nullptr;
        m_pDockSite->SendMessage(g_nMsgCreateTabbedBar, WPARAM(&pMade));
        pTabbed = pMade ? pMade : new CVzDynTabControlBar;
        const DWORD dwStyle = (GetStyle() & ~DWORD(1)) | (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_GRIPPER |
                              CBRS_BORDER_ANY | CBRS_TOOLTIPS;
        if (!CreateContainer(pTabbed, m_pDockSite, UINT(m_pDockBar->GetDlgCtrlID()), dwStyle))
            return false;
        CVzDockDynBar* pInner = pTabbed->GetInnerDockBar();
        CDockBar* pDockBar = m_pDockBar;
        // Everything needed later about pBar and its dock bar is read now: InsertBarAt can take
        // both away, and a deleted container can no longer be asked for its class.
        const HWND hWndBarsOldDockBar = pBar->m_pDockBar ? pBar->m_pDockBar->m_hWnd : nullptr;
        const HWND hWndBar = pBar->m_hWnd;
        const bool bBarIsContainer = pBar->IsKindOf(RUNTIME_CLASS(CVzDynControlBar));
        CRect rcOld;
        GetWindowRect(rcOld);
        pDockBar->ScreenToClient(rcOld);
        // As in a split, the container takes over this bar's entry, and this bar then moves into
        // the inner dock bar.
        pDockBar->m_arrBars[pDockBar->FindBar(this)] = pTabbed;
        pTabbed->m_pDockBar = pDockBar;
        pTabbed->EnableDocking(CBRS_ALIGN_ANY);
        pTabbed->m_sizeDockedH = m_sizeDockedH;
        pTabbed->m_sizeDockedV = m_sizeDockedV;
        pTabbed->m_sizeFloated = m_sizeFloated;
        pTabbed->SetParent(pDockBar);
        pTabbed->SetWindowPos(nullptr, rcOld.left, rcOld.top, rcOld.Width(), rcOld.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_nTrackingModes |= kTrackInternalSizing;
        SetParent(pInner);
        m_pDockBar = pInner;
        pInner->m_arrBars.Add(this);
        pInner->m_arrBars.Add(nullptr);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_nTrackingModes &= ~kTrackInternalSizing;
        // This bar was put into the inner dock bar by hand above and lacks only its tab, while
        // pBar goes in whole through InsertBarAt. In a new group pBar comes last whatever nIndex
        // says, and this bar stays selected.
        pTabbed->GetTabWindow()->AddBarItem(this, -1, false, false);
        pTabbed->InsertBarAt(pBar, -1, false, false);
        pTabbed->SelectVisibleTab(0, true, false);
        // A container given has dissolved into tabs.
        if (bBarIsContainer && BarStillThere(pBar, hWndBar))
            RemoveEmptiedContainer(pBar);
        // Found again by its handle, because the dock bar may have gone with a floating frame that
        // pBar left empty.
        if (auto* pOld = DYNAMIC_DOWNCAST(CVzDockBar, CWnd::FromHandlePermanent(hWndBarsOldDockBar)))
            pOld->OptimizeWithFloatingFrameHeld();
        CVzDockBar::stat_RemovePlaceHolderInFrame(m_pDockSite, this);
        if (BarStillThere(pBar, hWndBar))
            CVzDockBar::stat_RemovePlaceHolderInFrame(m_pDockSite, pBar);
        CVzDockBar::stat_OptimizeCircles(m_pDockSite);
        pTabbed->FitChildWindow(-1, -1, true);
        if (bRecalc && pFrame)
            pFrame->RecalcLayout();
        else if (pFrame)
            pFrame->DelayRecalcLayout();
        stat_UpdateOleCtlContainerFlags(m_pDockSite);
        return true;
    }
    CFrameWnd* pOldFrame = pBar->GetParentFrame();
    const HWND hWndOldFrame = pOldFrame ? pOldFrame->m_hWnd : nullptr;
    const HWND hWndBar = pBar->m_hWnd;
    const bool bBarIsContainer = pBar->IsKindOf(RUNTIME_CLASS(CVzDynControlBar));
    m_nTrackingModes |= kTrackInternalSizing;
    pBar->m_nTrackingModes |= kTrackInternalSizing;
    // Asked for before the move, while the pointer to the old frame is still good.
    if (pOldFrame)
        pOldFrame->DelayRecalcLayout();
    pTabbed->InsertBarAt(pBar, nIndex, true, false);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    // The bar that joins comes to the front. A negative index means the end: with three tabs and
    // -1 the count becomes 4 and tab 3 is selected.
    pTabbed->SelectVisibleTab(nIndex < 0 ? pTabWnd->GetItemCount() - 1 : nIndex, true, true);
    pTabbed->FitChildWindow(-1, -1, true);
    // The flag is lowered only on a bar that still exists; this bar is the group itself and stays.
    if (BarStillThere(pBar, hWndBar)) {
        pBar->m_nTrackingModes &= ~kTrackInternalSizing;
        // A container given has dissolved into tabs: the emptied container goes.
        if (bBarIsContainer)
            RemoveEmptiedContainer(pBar);
        else
            pBar->FitChildWindow();
    }
    m_nTrackingModes &= ~kTrackInternalSizing;
    // Without bRecalc the old frame needs nothing more here, having had its delayed layout
    // requested before the move.
    if (bRecalc) {
        CVzDockBar::stat_OptimizeCircles(m_pDockSite);
        if (pFrame)
            pFrame->RecalcLayout();
        if (CFrameWnd* pStill = FrameStillThere(hWndOldFrame); pStill && pStill != pFrame)
            pStill->RecalcLayout();
    } else if (pFrame) {
        pFrame->DelayRecalcLayout();
    }
    stat_UpdateOleCtlContainerFlags(m_pDockSite);
    return true;
}

// ---- Leaving the strips ----

void CVzControlBar::LeaveStripsOnDestroy()
{
    // Has to run while m_hWnd is still set, because GetParentTabbedBar finds the group by climbing
    // from that window.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar());
        pTabbed && pTabbed != this && ::IsWindow(pTabbed->m_hWnd))
        pTabbed->RemoveBarTab(this);
    int nIndex = -1;
    if (CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(this, &nIndex)) {
        CVzDynAutoHideSlider* pSlider = pArea->GetSlider();
        // The slider lets go of the bar before the tab is deleted; otherwise it would go on
        // holding a bar whose window is about to disappear.
        if (pSlider && pSlider->GetBar() == this)
            pSlider->SlideWindow(this, false, false);
        pArea->DeleteItems(nIndex, 1, true);
    }
}
