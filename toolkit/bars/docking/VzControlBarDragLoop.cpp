// CVzControlBar's docking drag, in sections: the start (presses that begin it and the threshold
// phase); the tracking loop; following the cursor; the end; the cursor; drag detection for other
// windows. The place of each position is computed in VzDropPlace.cpp and performed in VzControlBarDrop.cpp.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <cstdlib>

#include "framework/include/frame/AfxMDIFrameWnd.h"

#include "toolkit/bars/controlbar/VzModalLoop.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// The frame's timer that repaints it after a drag with markers; its procedure takes it, so the frame's
// own timers never see this id, and no timer of the frames uses it.
constexpr UINT_PTR kTimerRedrawAfterMarkers = 0x7A11;
// The mouse messages the drag detection looks at: WM_MOUSEMOVE to WM_XBUTTONDBLCLK; a horizontal wheel
// message is left queued.
constexpr UINT kDetectedMouseFirst = WM_MOUSEMOVE, kDetectedMouseLast = WM_XBUTTONDBLCLK;

void CALLBACK RedrawAfterMarkers(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(hWnd, nIDEvent);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The bar change code of a drag.
constexpr int kChangeDragging = 1;
// wParam of the mouse moves the loop posts when Ctrl goes down (MK_CONTROL | MK_LBUTTON).
constexpr WPARAM kCtrlDownMoveFlags = 0x11;
// Position tracking must not nest; keys that arrive while it runs are left to the pump.
bool g_bTrackingPosition = false;

using VzDragging::Current;
using VzDragging::Previous;

bool IsKeyboardMessage(UINT nMsg)
{
    return nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST;
}

bool IsMouseButtonMessage(UINT nMsg)
{
    return nMsg >= WM_MOUSEFIRST && nMsg <= WM_MBUTTONDBLCLK;
}

using State = CVzControlBar::InternalDraggingState_t;

// The places a tab strip shows as its own preview: a tabbed container's caption, its strip, its marker.
bool IsTabPlaceKind(int nKind)
{
    return nKind >= State::kTabContainerCaption && nKind <= State::kTabMarker;
}

// The places at a tab index of a strip.
bool IsTabIndexKind(int nKind)
{
    return nKind == State::kTabStrip || nKind == State::kTabMarker;
}

// Every shown tab group of the frame drops the previews the drag left in its strip: the dragged tab's
// own among them, and any a former place left behind.
void RefreshFrameTabStrips(const CFrameWnd* pFrame)
{
    for (INT_PTR i = 0; pFrame && i < CVzControlBar::stat_GetBarCount(); ++i) {
        auto* pContainer = DYNAMIC_DOWNCAST(CVzDynTabControlBar, CVzControlBar::stat_GetBarAt(i));
        if (pContainer && pContainer->m_hWnd && pContainer->IsWindowVisible() &&
            pContainer->GetDockingFrame() == pFrame && pContainer->GetTabWindow()->m_hWnd)
            pContainer->GetTabWindow()->RemovePreviews(true);
    }
}

// The messages that cancel a running drag whatever window they are for.
bool IsDragCancelMessage(UINT nMsg)
{
    return VzModalLoop::EndsEveryMode(nMsg) || nMsg == WM_NCLBUTTONUP;
}

// The point of a mouse message in the client coordinates of hWndTo.
CPoint MessagePointIn(const MSG& msg, HWND hWndTo)
{
    CPoint pt(short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)));
    if (msg.hwnd != hWndTo) {
        ::ClientToScreen(msg.hwnd, &pt);
        ::ScreenToClient(hWndTo, &pt);
    }
    return pt;
}

// The grab offsets of the three shapes: the gripper's smaller side (or half a small caption) from the
// corner, so that the cursor lands on the caption of whatever shape the bar takes.
CPoint DefaultGrabOffset(const CVzControlBar& bar)
{
    const CRect rcGrip = bar.GetGripRect();
    const int g = std::min(rcGrip.Width(), rcGrip.Height());
    const int nHalfCaption = ::GetSystemMetrics(SM_CYSMCAPTION) / 2;
    return g > 2 ? CPoint(g, g / 2) : CPoint(nHalfCaption, nHalfCaption);
}
} // namespace

// ---- The start ----

void CVzControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_pDockBar || CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    ActivateOwnerFrame();
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (IsFixedMode() && !IsUsingDockMarkers()) {
        if (m_pDockContext)
            m_pDockContext->StartDrag(ptScreen);
        return;
    }
    if (IsFloating()) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd))) {
            pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
            return;
        }
    }
    if (!IsFixedMode() && QueryFocusChangingEnabled(this, this))
        SetFocus();
    CRect rcWindow;
    GetWindowRect(rcWindow);
    RunDragLoop(ptScreen, ptScreen - rcWindow.TopLeft(), 1, 1);
}

void CVzControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_pDockBar) {
        CControlBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    if (CanBeMovedByUser())
        ToggleDockState();
}

void CVzControlBar::ActivateOwnerFrame()
{
    if (!m_hWnd)
        return;
    CWnd* pTarget = IsInFixedMode() ? GetParent() : GetDockingFrame();
    if (pTarget && !pTarget->m_hWnd)
        pTarget = nullptr;
    // A bar of an MDI child brings its child to the front of the MDI frame, and no more.
    if (auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pTarget)) {
        if (CMDIFrameWnd* pMdiFrame = pChild->GetMDIFrame()) {
            if (pMdiFrame->MDIGetActive() != pChild)
                pChild->MDIActivate();
            return;
        }
    }
    const HWND hFocus = ::GetFocus();
    if (pTarget && hFocus && (hFocus == pTarget->m_hWnd || ::IsChild(pTarget->m_hWnd, hFocus)))
        return;
    if (IsActiveWindowRelated())
        return;
    CWnd* pFocus = pTarget ? pTarget : this;
    if (QueryFocusChangingEnabled(this, pFocus))
        pFocus->SetFocus();
}

void CVzControlBar::RunDragLoop(CPoint ptStart, CPoint ptGrabOffset, int cxThreshold, int cyThreshold)
{
    if (!m_hWnd || stat_LookupFrameFlag(GetDockingFrame()) || !IsDragAllowed())
        return;
    // A drag in customize mode leaves nothing of the bar selected.
    if (CVzCustomizeSite* pSite = GetCustomizeSite(); pSite && pSite->IsCustomizeMode())
        pSite->SetActiveBar(nullptr);
    // Keys pressed before the drag belong to whatever had them, not to the drag.
    MSG msg = {};
    while (::PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    const HWND hWnd = m_hWnd;
    SetMouseCapture(m_hWnd);
    m_nTrackingModes |= kTrackDragPending;
    CPoint ptClient = ptStart;
    ScreenToClient(&ptClient);
    SetTrackingCursor(ptClient);
    // The threshold is measured from the press: with input queued ahead, the cursor may be far on.
    m_nDragRowIndex = ptStart.x;
    m_nDragColumnIndex = ptStart.y;
    const bool bPassed = cxThreshold <= 0 || cyThreshold <= 0 || WaitDragThreshold(cxThreshold, cyThreshold);
    if (::IsWindow(hWnd))
        m_nDragRowIndex = m_nDragColumnIndex = -1;
    if (!bPassed)
        return;
    if (!::IsWindow(hWnd))
        return;
    SetCapture();
    SetTrackingCursor(ptClient);
    m_nTrackingModes &= ~kTrackDragPending;
    Previous().SetEmpty();
    Current().SetEmpty();
    Previous().m_pDraggedBar = Current().m_pDraggedBar = this;
    Current().SetEmpty(false);
    BroadcastBarChange(this, kChangeDragging, true, false);
    OnDragStart();
    m_nTrackingModes |= kTrackDragging;

    const CPoint ptGrab = DefaultGrabOffset(*this);
    m_ptGrabFloating = m_ptGrabHorz = m_ptGrabVert = ptGrab;
    if (ptGrabOffset != CPoint(0, 0))
        (IsFloating()             ? m_ptGrabFloating
         : IsDockedHorizontally() ? m_ptGrabHorz
                                  : m_ptGrabVert) = ptGrabOffset;

    TrackDragPosition(ptStart, VzDragging::IsCtrlHeld());
    if (IsFixedMode() || IsFixedDockStyle() || stat_GetDockMarkerType() < 1) {
        BroadcastBarChange(this, kChangeDragging, false, false);
    } else if (::IsWindow(hWnd)) {
        // With markers the bar floats under the cursor from the start, with the markers round it.
        if (Current().m_nKind == InternalDraggingState_t::kFloat)
            PerformDrop(Current(), false);
        CFrameWnd* pFrame = GetDockingFrame();
        CVzDynDockMarkerWnd::stat_CreateOuterMarkers(pFrame, false, nullptr);
        CVzDynDockMarkerWnd::stat_UpdateInnerMarkers(pFrame, false, nullptr);
    }
    if (!::IsWindow(hWnd))
        return;
    SetTimer(kDragTimerId, kDragTimerPeriodMs, nullptr);
    RunDragTrackingLoop();
    if (!::IsWindow(hWnd)) {
        // The bar went during the drag (its object may be gone too): nothing may point at it any more.
        CVzDynDockMarkerWnd::stat_ResetFeedback();
        Previous().SetEmpty();
        Previous().m_pDraggedBar = nullptr;
        Current().SetEmpty();
        Current().m_pDraggedBar = nullptr;
        return;
    }
    KillTimer(kDragTimerId);
    BroadcastBarChange(this, kChangeDragging, false, true);
}

bool CVzControlBar::WaitDragThreshold(int cxThreshold, int cyThreshold)
{

    const HWND hWnd = m_hWnd;
    const CPoint ptRef(m_nDragRowIndex, m_nDragColumnIndex);
    const auto endWithoutDrag = [&]() {
        if (::IsWindow(hWnd)) {
            if (::GetCapture() == hWnd)
                ::ReleaseCapture();
            m_nTrackingModes &= ~kTrackDragPending;
        }
        return false;
    };
    for (;;) {
        if (!::IsWindow(hWnd))
            return false;
        MSG msg = {};
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            VzModalLoop::WaitForMessage();
            continue;
        }
        switch (msg.message) {
        case WM_LBUTTONUP:
            if (msg.hwnd != hWnd)
                return endWithoutDrag();
            {
                // A click: the focus goes to the shown bar's child window, or to that bar; a tab group
                // shows its selected tab's bar.
                CWnd* pShown = this;
                if (IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar)))
                    if (CVzControlBar* pSelected = static_cast<CVzDynTabControlBar*>(this)->GetSelectedBar();
                        pSelected && pSelected->m_hWnd)
                        pShown = pSelected;
                CWnd* pFocus = pShown->GetWindow(GW_CHILD);
                if (!pFocus)
                    pFocus = pShown;
                if (QueryFocusChangingEnabled(this, pFocus))
                    pFocus->SetFocus();
            }
            return endWithoutDrag();
        case WM_MOUSEMOVE:
            if (msg.hwnd == hWnd &&
                (std::abs(msg.pt.x - ptRef.x) >= cxThreshold || std::abs(msg.pt.y - ptRef.y) >= cyThreshold))
                return true;
            ::PeekMessage(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
            continue;
        case WM_CONTEXTMENU:
        case WM_ACTIVATEAPP:
        case WM_CANCELMODE:
            return endWithoutDrag();
        case WM_CAPTURECHANGED:
            if (msg.hwnd == hWnd && HWND(msg.lParam) != hWnd)
                return endWithoutDrag();
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_CONTROL) {
                ::PeekMessage(&msg, msg.hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
                continue;
            }
            return endWithoutDrag();
        default:
            if (IsKeyboardMessage(msg.message) || IsMouseButtonMessage(msg.message))
                return endWithoutDrag();
            break;
        }
        PumpOneMessage();
    }
}

void CVzControlBar::PumpOneMessage()
{
    // A quit met inside a modal loop belongs to the application's own loop.
    if (!AfxPumpMessage())
        ::PostQuitMessage(0);
}

// ---- The tracking loop ----

void CVzControlBar::RunDragTrackingLoop()
{
    const HWND hWnd = m_hWnd;
    // The window first: a drop can delete the bar with it (a container dissolved into a tab group).
    while (::IsWindow(hWnd) && (m_nTrackingModes & kTrackDragging)) {
        MSG msg = {};
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            VzModalLoop::WaitForMessage();
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kDragTimerId) {
            // A resting cursor is looked at again (after Ctrl changed, or a marker faded in).
            ::PeekMessage(&msg, hWnd, WM_TIMER, WM_TIMER, PM_REMOVE);
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ScreenToClient(&ptCursor);
            PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptCursor.x, ptCursor.y));
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            MSG last = msg;
            while (::PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
                last = msg;
            if (OnTrackingMouseMove(UINT(last.wParam), MessagePointIn(last, hWnd))) {
                if (::IsWindow(hWnd))
                    BroadcastBarChange(this, kChangeDragging, false, false);
                continue;
            }
        } else if (IsKeyboardMessage(msg.message)) {
            if (g_bTrackingPosition) {
                PumpOneMessage();
                continue;
            }
            if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_CONTROL) {
                CPoint ptCursor;
                ::GetCursorPos(&ptCursor);
                if (ptCursor == CPoint(m_nDragRowIndex, m_nDragColumnIndex))
                    --m_nDragRowIndex;
                ScreenToClient(&ptCursor);
                PostMessage(WM_MOUSEMOVE, msg.message == WM_KEYDOWN ? kCtrlDownMoveFlags : 0,
                            MAKELPARAM(ptCursor.x, ptCursor.y));
                PumpOneMessage();
                continue;
            }
            // Any other key ends the drag; the key itself goes nowhere else.
            ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
            EndDrag(true);
            continue;
        } else if (IsDragCancelMessage(msg.message)) {
            if (IsMouseButtonMessage(msg.message))
                ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
            EndDrag(true);
            continue;
        } else {
            const bool bButtonsLost = ::GetCapture() != hWnd || ::GetKeyState(VK_LBUTTON) >= 0 ||
                                      ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
            if (!bButtonsLost || msg.message == WM_LBUTTONUP) {
                // The release arrives as WM_LBUTTONUP: the bar's handler drops the bar.
                PumpOneMessage();
                continue;
            }
            EndDrag(true);
            continue;
        }
        // A move no mode took: the button test alone.
        if (::GetCapture() != hWnd || ::GetKeyState(VK_LBUTTON) >= 0)
            EndDrag(true);
    }
}

// ---- Following the cursor ----

void CVzControlBar::TrackDragPosition(CPoint ptScreen, bool bCtrl)
{
    if (::GetCapture() != m_hWnd || g_bTrackingPosition)
        return;
    if (ptScreen == CPoint(m_nDragRowIndex, m_nDragColumnIndex))
        return;
    m_nDragRowIndex = ptScreen.x;
    m_nDragColumnIndex = ptScreen.y;
    g_bTrackingPosition = true;
    const HWND hWnd = m_hWnd;
    InternalDraggingState_t& current = Current();
    InternalDraggingState_t& previous = Previous();
    current.ComputeForPoint(ptScreen, bCtrl);
    const bool bMarkers = IsUsingDockMarkers();
    // Only a resizable bar docks through the inner markers under the cursor.
    const bool bInnerMarkers = bMarkers && !IsFixedMode();
    // Over a tab strip or a tabbed container's caption the strip's preview is the feedback.
    const bool bTabPlace = current.m_nKind >= InternalDraggingState_t::kTabContainerCaption &&
                           current.m_nKind <= InternalDraggingState_t::kTabMarker;
    if (current.IsEqual(previous)) {
        if (bCtrl) {
            CVzDynDockMarkerWnd::stat_ShowMarkerSets(false);
        } else if (bTabPlace) {
            if (bMarkers)
                CVzDynDockMarkerWnd::stat_ClearHover(true);
            if (current.m_nKind != InternalDraggingState_t::kTabMarker)
                CVzDynDockMarkerWnd::stat_ShowMarkerSets(false);
        } else if (bInnerMarkers) {
            CVzDynDockMarkerWnd::stat_UpdateInnerMarkers(GetDockingFrame(), true, nullptr);
            CVzDynDockMarkerWnd::stat_ShowMarkerSets(true);
        }
        CVzPaintManager::stat_PassPaintMessagesAll();
    } else {
        // Between two places in one strip the strip's preview moves; the floating frame stays hidden.
        const bool bSameStrip = !current.IsEmpty() && IsTabIndexKind(previous.m_nKind) &&
                                previous.m_pTargetBar == current.m_pTargetBar;
        if (!previous.IsEmpty() && !bSameStrip) {
            if (!IsTabPlaceKind(previous.m_nKind))
                CVzPaintManager::stat_PassPaintMessagesAll();
            previous.DrawFeedback(true);
            CVzPaintManager::stat_PassPaintMessagesAll();
        }
        RefreshFrameTabStrips(GetDockingFrame());
        if (!current.IsEmpty()) {
            if (!previous.IsEmpty() && IsTabPlaceKind(previous.m_nKind))
                previous.SetTargetBar(nullptr);
            if (!bTabPlace)
                CVzPaintManager::stat_PassPaintMessagesAll();
            current.DrawFeedback(false);
        }
        if (bMarkers && bTabPlace) {
            CVzDynDockMarkerWnd::stat_ClearHover(true);
            if (current.m_nKind != InternalDraggingState_t::kTabMarker)
                CVzDynDockMarkerWnd::stat_ShowMarkerSets(false);
        } else if (bMarkers) {
            if (bInnerMarkers && current.m_nKind != InternalDraggingState_t::kBarMarkerCentre) {
                CVzDynDockMarkerWnd::stat_UpdateInnerMarkers(GetDockingFrame(), !bCtrl, nullptr);
                CVzDynDockMarkerWnd::stat_ShowMarkerSets(!bCtrl);
            }
            if (!previous.IsEmpty())
                PerformDrop(current, false);
        }
        previous.Assign(current);
    }
    // Marker fades keep running while the drag holds the thread.
    MSG msg = {};
    while (::PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        ::DispatchMessage(&msg);
    if (::IsWindow(hWnd) && ::GetCapture() != hWnd && (m_nTrackingModes & kTrackDragging))
        SetCapture();
    g_bTrackingPosition = false;
}

// ---- The end ----

void CVzControlBar::EndDrag(bool bCancel)
{
    CVzDynDockMarkerWnd::stat_ResetFeedback();
    if (!(m_nTrackingModes & kTrackDragging))
        return;
    m_nTrackingModes &= ~kTrackDragging;
    m_nDragRowIndex = m_nDragColumnIndex = -1;
    const HWND hWnd = m_hWnd;
    // With markers the bar already floats where it was left: a cancel keeps that.
    const bool bMarkers = stat_GetDockMarkerType() >= 1;
    if (bMarkers)
        bCancel = false;
    InternalDraggingState_t& current = Current();
    InternalDraggingState_t& previous = Previous();
    // In the live style the bar already stands at the place it was last moved to.
    const bool bLive = IsLiveDragStyle();
    const bool bAlreadyPlaced = bLive && (previous.IsEmpty() || previous.IsEqual(current));
    if (!current.IsEmpty()) {
        if (!IsTabPlaceKind(current.m_nKind))
            CVzPaintManager::stat_PassPaintMessagesAll();
        current.DrawFeedback(true);
        OnDragEnd(previous, current, bCancel);
        if (!bCancel && !bAlreadyPlaced)
            PerformDrop(current, true);
    }
    previous.SetEmpty();
    current.SetEmpty();
    if (!::IsWindow(hWnd))
        return;
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (IsFloating() && !bLive)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (bCancel && m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->DelayRecalcLayout();
    // The markers and the highlight stood over the site: what they covered, a new tab strip among it,
    // is painted anew once the screen has taken their windows back, rather than left to the pixels the
    // screen kept from the drag.
    if (bMarkers && m_pDockSite && m_pDockSite->m_hWnd)
        ::SetTimer(m_pDockSite->m_hWnd, kTimerRedrawAfterMarkers, USER_TIMER_MINIMUM, &RedrawAfterMarkers);
}

void CVzControlBar::OnDragStart()
{
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CancelToolTips(FALSE);
    HideBarTip();
    // A tab keeps its index, to come back there when the drag is cancelled.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar()); pTabbed && pTabbed != this)
        pTabbed->GetTabWindow()->m_nDraggedTabIndex = pTabbed->FindBarTab(this);
    CWnd* pReceiver = GetOwner() ? GetOwner() : GetParent();
    if (pReceiver)
        pReceiver->SendMessage(WM_SETMESSAGESTRING, kDragPromptId);
}

void CVzControlBar::OnDragEnd(InternalDraggingState_t&, InternalDraggingState_t& current, bool bCancel)
{
    CWnd* pReceiver = GetOwner() ? GetOwner() : GetParent();
    if (pReceiver)
        pReceiver->SendMessage(WM_SETMESSAGESTRING, kIdlePromptId);
    if (IsFixedMode())
        return;
    // A tab whose drag ends in its own container, or is cancelled, comes back where it was.
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar());
    if (pTabbed && pTabbed != this) {
        CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
        if (bCancel || current.m_nKind == InternalDraggingState_t::kOwnPlace)
            pTabbed->RestoreDraggedTab(this, pTabWnd->m_nDraggedTabIndex);
        else if (pTabWnd->m_hWnd)
            pTabWnd->RemovePreviews(true);
        pTabWnd->m_nDraggedTabIndex = -1;
    }
    if (bCancel)
        if (auto* pTarget = DYNAMIC_DOWNCAST(CVzDynTabControlBar, current.m_pTargetBar); pTarget && pTarget->m_hWnd)
            pTarget->GetTabWindow()->RemovePreviews(true);
}

bool CVzControlBar::CanDockTo(CVzControlBar*) const
{
    return !(IsUsingDockMarkers() && stat_GetDockMarkerType() <= 0);
}

// ---- The cursor ----

void CVzControlBar::SetTrackingCursor(CPoint ptClient)
{
    // In customize mode the site sets the cursor; in context-help mode the frame does.
    if (CVzCustomizeSite* pSite = GetCustomizeSite(); pSite && pSite->IsCustomizeMode())
        return;
    if (stat_IsFrameInHelpMode(this))
        return;
    const HCURSOR hClassCursor = reinterpret_cast<HCURSOR>(::GetClassLongPtr(m_hWnd, GCLP_HCURSOR));
    HCURSOR hCursor = nullptr;
    const bool bResizing = (m_nTrackingModes & (kTrackRowResize | kTrackInRowResize)) != 0;
    if (m_nBarOptions & kOptFixedMode) {
        hCursor = hClassCursor;
    } else if (!(m_nTrackingModes & (kTrackAnyResizeOrDrag | kTrackDragPending))) {
        hCursor = IdleCursorAt(ptClient);
    } else if (bResizing) {
        const bool bInRow = (m_nTrackingModes & kTrackInRowResize) != 0;
        const bool bVertical = IsDockedVertically();
        hCursor = ::LoadCursor(nullptr, (bInRow == bVertical) ? IDC_SIZENS : IDC_SIZEWE);
    } else if (m_nTrackingModes & (kTrackDragging | kTrackDragPending)) {
        bool bMove = IsFixedDockStyle() && (m_nTrackingModes & kTrackDragging);
        if (IsFixedDockStyle() && !bMove) {
            CRect rcWindow, rcGrip = GetGripRect();
            GetWindowRect(rcWindow);
            CPoint ptScreen = ptClient;
            ClientToScreen(&ptScreen);
            bMove = rcGrip.PtInRect(CPoint(ptScreen - rcWindow.TopLeft())) != FALSE;
        }
        hCursor = ::LoadCursor(nullptr, bMove ? IDC_SIZEALL : IDC_ARROW);
    } else {
        hCursor = hClassCursor;
    }
    if (hCursor && hCursor != ::GetCursor())
        ::SetCursor(hCursor);
}

HCURSOR CVzControlBar::IdleCursorAt(CPoint ptClient)
{
    CRect rcWindow;
    GetWindowRect(rcWindow);
    CPoint ptWindow = ptClient;
    ClientToScreen(&ptWindow);
    ptWindow -= rcWindow.TopLeft();
    if (IsFloating() || !GetGripRect().PtInRect(ptWindow))
        return reinterpret_cast<HCURSOR>(::GetClassLongPtr(m_hWnd, GCLP_HCURSOR));
    // Over the caption: a caption button's own cursor, else the move cursor of a bar that moves live.
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
        if (HCURSOR hButtonCursor = m_arrNcButtons[i]->OnNcAreaQueryCursor(ptWindow))
            return hButtonCursor;
    return ::LoadCursor(nullptr, IsDragAllowed() && IsFixedDockStyle() ? IDC_SIZEALL : IDC_ARROW);
}

// ---- Drag detection for other windows ----

bool CVzControlBar::stat_WaitMouseMoveFromPoint(CWnd* pWnd, CPoint ptClient, UINT nStopMessage)
{
    if (!pWnd || !pWnd->m_hWnd)
        return false;
    CPoint ptScreen = ptClient;
    pWnd->ClientToScreen(&ptScreen);
    for (;;) {
        if (!stat_DragDetectLoop(pWnd, ptScreen.x, ptScreen.y, nStopMessage))
            return false;
        CPoint ptCursor(-32767, -32767);
        if (!::GetCursorPos(&ptCursor))
            return false;
        if (ptCursor != ptScreen)
            return true;
    }
}

bool CVzControlBar::stat_DragDetectLoop(CWnd* pWnd, int xScreen, int yScreen, UINT nStopMessage)
{
    const HWND hWnd = pWnd->m_hWnd;
    const int cxDrag = ::GetSystemMetrics(SM_CXDRAG), cyDrag = ::GetSystemMetrics(SM_CYDRAG);
    const CRect rcDrag(xScreen - cxDrag, yScreen - cyDrag, xScreen + cxDrag, yScreen + cyDrag);
    ::SetCapture(hWnd);
    while (::IsWindow(hWnd)) {
        MSG msg = {};
        if (!::PeekMessage(&msg, hWnd, kDetectedMouseFirst, kDetectedMouseLast, PM_NOREMOVE) &&
            !::PeekMessage(&msg, nullptr, WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE) &&
            !::PeekMessage(&msg, nullptr, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_NOREMOVE)) {
            VzModalLoop::WaitForMessage();
            continue;
        }
        if (msg.message == nStopMessage || msg.message == WM_CANCELMODE || msg.message == WM_ACTIVATEAPP) {
            ::ReleaseCapture();
            return false;
        }
        ::PeekMessage(&msg, hWnd, msg.message, msg.message, PM_REMOVE);
        if (msg.message != WM_MOUSEMOVE)
            continue;
        CPoint pt(short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)));
        ::ClientToScreen(hWnd, &pt);
        if (!rcDrag.PtInRect(pt)) {
            ::ReleaseCapture();
            return true;
        }
    }
    return false;
}
