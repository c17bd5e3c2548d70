// CVzPageContainerWnd: messages and input. Sections: the window procedure, the mouse (press, move,
// release, wheel, drag-scrolling), hover and press of captions, cancel mode and timers, and the
// messages of the page windows seen through the hook sink.
#include "toolkit/controls/pages/VzPageContainerWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"

#include "framework/include/AfxToolTipCtrl.h"
#include "framework/include/afxpriv.h"

#include <algorithm>
#include "framework/include/AfxWindowsX.h"

namespace {

// Gives the pointer in screen coordinates at the time of the call, not those stored in the message
// being handled. Drag points are kept in this form, so they stay comparable while the content
// scrolls under the pointer; hit tests need ScreenToClient first.
CPoint CursorPos()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}

// A null on either side gives false, so a missing editor window or a focus that goes to no window
// does not count as inside.
bool IsChildOrSelf(HWND hParent, HWND hWnd)
{
    return hParent && hWnd && (hWnd == hParent || ::IsChild(hParent, hWnd));
}

} // namespace

// ---- Window procedure ----

LRESULT CVzPageContainerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // HandleMessage gets the first look. When it returns true, lResult is the answer and the base
    // class does not see the message here; when it returns false, the message goes on to CWnd,
    // even if HandleMessage has already done some work for it.
    LRESULT lResult = 0;
    if (HandleMessage(message, wParam, lParam, lResult))
        return lResult;
    // Catches up with a layout that UpdateLayout(false) only marked as dirty. AfxIsIdleMessage
    // turns down WM_PAINT and repeated mouse moves at the same spot, so a paint in progress does
    // not start a new layout from here.
    if (m_nState & kStateLayoutDirty) {
        MSG msg = {m_hWnd, message, wParam, lParam, 0, {}};
        if (AfxIsIdleMessage(&msg))
            UpdateLayout(true);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CVzPageContainerWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (message == CVzContentExpandWnd::g_nMsgPaintItemContent) {
        // The expand popup asks its owner to draw the caption. The page is taken from
        // m_pHoveredPage, so HoverCaption has to set that before it shows the popup. With no data,
        // no DC or no hovered page the message is still consumed, and the result stays 0 to tell
        // that nothing was drawn.
        auto* pData = reinterpret_cast<CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
        if (!pData || !pData->m_pDC || !m_pHoveredPage)
            return true;
        PaintCaptionBackground(*pData->m_pDC, *m_pHoveredPage, pData->m_rcItem);
        PaintCaption(*pData->m_pDC, *m_pHoveredPage, pData->m_rcItem);
        lResult = 1;
        return true;
    }
    switch (message) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW:
        // The base class handles the change first, so the layout below reads the new client size.
        // A container that is not visible skips the work.
        lResult = CWnd::WindowProc(message, wParam, lParam);
        if (IsWindowVisible()) {
            CancelActions();
            UpdateLayout(true);
        }
        return true;
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (!rcClient.IsRectEmpty())
            PaintToDC(dc, rcClient);
        return true;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CRect rcClient;
        GetClientRect(&rcClient);
        if (CDC* pDC = CDC::FromHandle(HDC(wParam)); pDC && !rcClient.IsRectEmpty())
            PaintToDC(*pDC, rcClient);
        // The page windows are children with their own painting, so they are printed separately,
        // and after the container's own drawing so that this does not cover them.
        if (lParam & PRF_CHILDREN)
            CVzPaintManager::stat_PrintChildWindows(m_hWnd, message, HDC(wParam), UINT(lParam), true);
        lResult = 1;
        return true;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, so the repaints that UpdateLayout forces do not flash;
        // WM_PAINT draws over the whole client rectangle.
        lResult = 1;
        return true;
    case WM_CANCELMODE:
        lResult = CWnd::WindowProc(message, wParam, lParam);
        OnCancelModeMsg();
        return true;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends a press or a drag, since the button release
        // would no longer arrive here. The check leaves out the case where the container itself is
        // named as the new owner.
        if (HWND(lParam) != m_hWnd)
            CancelActions();
        return true;
    case WM_MOUSEWHEEL:
        // The flag tells that the message has reached the container itself, so the test for the
        // window under the pointer is skipped.
        HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), true);
        return true;
    case WM_MOUSEMOVE:
        OnMouseMoveMsg(point, UINT(wParam));
        return true;
    case WM_LBUTTONDBLCLK:
        // Windows sends down, up, double-click, up. With the double-click swallowed, the second
        // release finds no pressed page, so a double-click on a caption toggles the page once and
        // not twice.
        return true;
    case WM_LBUTTONDOWN:
        OnButtonDown(point);
        return true;
    case WM_LBUTTONUP:
        OnButtonUp(point, UINT(wParam));
        return true;
    case WM_TIMER:
        if (wParam != kTimerHoverCheck && wParam != kTimerRedraw)
            return false;
        OnTimerMsg(UINT_PTR(wParam));
        return true;
    case WM_KILLFOCUS: {
        const HWND hNew = HWND(wParam);
        // Focus that moves to a page window, another child or the caption editor keeps the current
        // action alive. Cancelling there would close the editor at the moment it takes the focus.
        if (!IsChildOrSelf(m_hWnd, hNew) && !IsChildOrSelf(m_hWndEditor, hNew))
            CancelActions();
        lResult = CWnd::WindowProc(message, wParam, lParam);
        return true;
    }
    case WM_SETCURSOR:
        if (OnSetCursorMsg()) {
            lResult = TRUE;
            return true;
        }
        return false;
    case WM_SETFONT:
        // Just the handle is stored, so whoever sent the font keeps it and has to keep it alive
        // while it is in use. The layout is redone because caption sizes depend on the text.
        m_hFont = HFONT(wParam);
        UpdateLayout(true);
        if (LOWORD(lParam))
            Invalidate();
        return true;
    case WM_GETFONT:
        lResult = LRESULT(m_hFont);
        return true;
    case WM_ACTIVATEAPP:
        if (!wParam)
            CancelActions();
        return false;
    case WM_DESTROY:
    // Both messages drop the pages and then go on to CWnd, so the base class still does its own
    // clean-up.
    case WM_NCDESTROY:
        RemoveAllPages(false, false);
        return false;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Scroll messages from other controls go on to the base class; the window handle in lParam
        // tells the container's own bar apart.
        if (!m_pScrollBar || HWND(lParam) != m_pScrollBar->GetSafeHwnd())
            return false;
        if ((LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION) && !m_bScrollBarUpdating) {
            // While the flag is set, UpdateScrollBarCtrl returns at once. The layout started here
            // therefore does not move the bar or set its position while the user still holds the
            // thumb.
            m_bScrollBarUpdating = true;
            m_nScrollPos = std::clamp(int(short(HIWORD(wParam))), 0, m_nMaxScrollPos);
            UpdateLayout(true);
            m_bScrollBarUpdating = false;
        }
        return true;
    default:
        return false;
    }
}

BOOL CVzPageContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip gets to see the message before anything below can consume it.
    if ((m_dwPageContainerStyle & kStyleToolTips) && m_pToolTip->GetSafeHwnd())
        m_pToolTip->RelayEvent(pMsg);
    // Lets the wheel scroll the container when the message was meant for another window, such as
    // the one with the focus, provided that the pointer is over the container or its expand popup.
    if (pMsg->message == WM_MOUSEWHEEL && HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(pMsg->wParam), false))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Mouse ----

void CVzPageContainerWnd::OnButtonDown(POINT point)
{
    HitTestInfo hit;
    HitTestPoint(hit, point);
    if (hit.nHitCode & kHitOnCaption) {
        CancelActions();
        // PressCaption comes before m_ptPress is stored, because cancelling sets m_ptPress back to
        // (-1, -1) and would wipe out the new press point.
        PressCaption(hit.pPage);
        if (m_dwPageContainerStyle & kStyleDraggableCaptions)
            m_ptPress = CursorPos();
        return;
    }
    const CPoint ptCursor = CursorPos();
    if (!(m_dwPageContainerStyle & kStyleNoDragScroll) && CanDragScrollAt(ptCursor)) {
        // The same order holds here: cancel first, then set the drag state. The scroll position at
        // the start is kept with the press point, so later moves are measured from the start and
        // rounding or lost moves do not add up.
        CancelActions();
        m_nState |= kStateDragScrolling;
        m_ptPress = ptCursor;
        m_nDragStartPos = m_nScrollPos;
        SetMouseCapture(m_hWnd);
        SetDragScrollCursor(true);
    }
}

void CVzPageContainerWnd::OnMouseMoveMsg(POINT point, UINT nFlags)
{
    // While a caption is being edited, moves start no hover or drag, as either would cancel the
    // action and so close the editor.
    if (m_hWndEditor)
        return;
    const CPoint ptCursor = CursorPos();
    if (m_nState & kStateDragScrolling) {
        const bool bVertical = IsVertical();
        // The content follows the pointer, so the position grows when the pointer moves back along
        // the stack. Pressed at y = 400 with position 50 and now at y = 370, the target is 50 +
        // 400 - 370 = 80.
        const int nTarget =
            m_nDragStartPos + (bVertical ? m_ptPress.x - ptCursor.x : m_ptPress.y - ptCursor.y);
        const int nOld = m_nScrollPos;
        // ScrollBy takes a difference and clamps the result. With a maximum of 100, a target of
        // 120 from position 95 stops at 100; the next move past the end changes nothing and gets
        // into the branch below.
        ScrollBy(nTarget - m_nScrollPos, true);
        // Held against an end: the drag starts afresh here, so turning back responds at once.
        if (m_nScrollPos == nOld) {
            m_ptPress = ptCursor;
            m_nDragStartPos = m_nScrollPos;
        }
        return;
    }
    if (m_pPressedPage) {
        if ((m_dwPageContainerStyle & kStyleDraggableCaptions) &&
            IsPageDragStart(m_pPressedPage, m_ptPress.x, m_ptPress.y, ptCursor.x, ptCursor.y, nFlags)) {
            // CancelActions clears m_pPressedPage and m_ptPress and lets go of the capture, so
            // both values are copied before it runs and the copies are handed to OnPageDragStart.
            PAGE_ITEM_INFO* pPage = m_pPressedPage;
            const CPoint ptPress = m_ptPress;
            CancelActions();
            OnPageDragStart(pPage, ptPress.x, ptPress.y, ptCursor.x, ptCursor.y, nFlags);
        }
        return;
    }
    if (!IsHoverTrackingAllowed())
        return;
    HitTestInfo hit;
    HitTestPoint(hit, point);
    // Leaving a caption for an area without one is not handled here; the hover timer notices it.
    // Staying on the hovered caption does nothing, which avoids a cancel and a repaint on every
    // move.
    if ((hit.nHitCode & kHitOnCaption) && hit.pPage != m_pHoveredPage)
        HoverCaption(hit.pPage);
}

void CVzPageContainerWnd::OnButtonUp(POINT point, UINT nFlags)
{
    if (m_nState & kStateDragScrolling) {
        CancelActions();
        return;
    }
    if (m_pPressedPage) {
        // The hit test and the comparison with m_pPressedPage come before CancelActions, which
        // resets that pointer.
        HitTestInfo hit;
        HitTestPoint(hit, point);
        PAGE_ITEM_INFO* pReleased = (hit.nHitCode & kHitOnCaption) && hit.pPage == m_pPressedPage ? hit.pPage : nullptr;
        CancelActions();
        // With Ctrl held, the release opens the caption editor for the page under the pointer in
        // place of expanding it.
        if (nFlags & MK_CONTROL) {
            if (hit.pPage)
                CreateCaptionEditor(hit.pPage);
            return;
        }
        // A release away from the pressed caption drops the click, so the user can still back out
        // by moving off before letting go.
        if (!pReleased)
            return;
        // The page is remembered by its index across ExpandPage and fetched again afterwards, and
        // the focus code below allows for its absence.
        const int nIndex = FindPage(pReleased);
        ExpandPage(nIndex, !pReleased->IsExpanded(), true, true);
        if (m_dwPageContainerStyle & kStyleNoFocusOnClick)
            return;
        pReleased = GetPage(nIndex);
        const HWND hWndPage = pReleased ? pReleased->GetPageWindow() : nullptr;
        if ((m_dwPageContainerStyle & kStyleFocusPageWindow) && pReleased && pReleased->IsExpanded() &&
            pReleased->IsEnabled())
            ::SetFocus(hWndPage);
        else
            SetFocus();
        return;
    }
    // This point is reached by a release with no pressed page and no drag, for instance on empty
    // space or when kStyleNoPressedCaptions keeps captions from being pressed.
    if (!(m_dwPageContainerStyle & kStyleNoFocusOnClick))
        SetFocus();
    if (m_dwPageContainerStyle & kStyleDraggableCaptions)
        m_ptPress = CPoint(-1, -1);
}

void CVzPageContainerWnd::GetWheelStep(int& nStep)
{
    // Keeps the direction of the step and drops its size. HandleMouseWheel passes the negated
    // delta: a turn away from the user, +120, comes in as -120 and becomes -kWheelStep, towards
    // the start. Zero counts as negative.
    nStep = nStep <= 0 ? -kWheelStep : kWheelStep;
}

bool CVzPageContainerWnd::HandleMouseWheel(int nDelta, bool bFromHandler)
{
    // False here means that the wheel was not used, so PreTranslateMessage lets the message take
    // its normal way. A running drag or press is left alone, as the scroll below would cancel it.
    if (!m_hWnd || !IsWindowVisible() || !IsWindowEnabled() || (m_nState & kStateDragScrolling) || m_pPressedPage ||
        m_nMaxScrollPos <= 0)
        return false;
    if (!bFromHandler) {
        const HWND hUnder = ::WindowFromPoint(CursorPos());
        if (hUnder != m_hWnd && hUnder != m_pContentExpand->GetSafeHwnd())
            return false;
    }
    int nStep = -nDelta;
    GetWheelStep(nStep);
    CancelActions();
    ScrollBy(nStep, true);
    return true;
}

// Answers for a screen point, both before a drag starts and for choosing the cursor. With nothing
// to scroll, in fit mode or with kStyleNoDragScroll the answer is no.
bool CVzPageContainerWnd::CanDragScrollAt(POINT ptScreen)
{
    if (!m_hWnd || !IsWindowVisible() || !IsWindowEnabled() || m_pages.empty() || m_nMaxScrollPos <= 0 ||
        IsFitMode() || (m_dwPageContainerStyle & kStyleNoDragScroll))
        return false;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    HitTestInfo hit;
    HitTestPoint(hit, pt);
    if (hit.nHitCode & kHitOnCaption)
        return false;
    // What is neither a caption nor a page window counts as free area: the frame round a page, and
    // also the hit code 0 of the empty space below the last page.
    if (hit.nHitCode != kHitPageWindow)
        return true;
    const HWND hWndPage = hit.pPage ? hit.pPage->GetPageWindow() : nullptr;
    if (!hWndPage)
        return false;
    // The page window may allow the drag with a non-zero reply. The hit pointer refers to a local,
    // so the receiver must not keep it after the message returns.
    if (::SendMessage(hWndPage, g_nMsgQueryCancelResetDragCursor, WPARAM(&hit), 0) != 0)
        return true;
    // A dialog page scrolls from its own background, not from its controls.
    CPoint ptPage = ptScreen;
    ::ScreenToClient(hWndPage, &ptPage);
    // Sixteen characters are enough, because a longer class name is cut short and cannot equal the
    // short one compared below.
    wchar_t szClass[16] = {};
    ::GetClassNameW(hWndPage, szClass, 16);
    return ::lstrcmpW(szClass, L"#32770") == 0 &&
           ::ChildWindowFromPointEx(hWndPage, ptPage, CWP_SKIPINVISIBLE) == hWndPage;
}

bool CVzPageContainerWnd::IsPageDragStart(PAGE_ITEM_INFO*, int xPress, int yPress, int x, int y, UINT)
{
    // The distance must be exceeded, not just reached, on at least one axis. A small tremble
    // during a click therefore stays a click and still expands the page.
    return (m_dwPageContainerStyle & kStyleDraggableCaptions) &&
           (std::abs(x - xPress) > kDragStartDistance || std::abs(y - yPress) > kDragStartDistance);
}

bool CVzPageContainerWnd::SetDragScrollCursor(bool bDragging)
{
    // Three cases: the four-way arrow while the drag is merely possible, then during the drag the
    // two-way arrow along the stack, west-east for vertical captions and north-south for
    // horizontal ones.
    LPCTSTR lpszCursor = !bDragging ? IDC_SIZEALL : IsVertical() ? IDC_SIZEWE : IDC_SIZENS;
    HCURSOR hCursor = ::LoadCursor(nullptr, lpszCursor);
    if (!hCursor)
        return false;
    ::SetCursor(hCursor);
    return true;
}

bool CVzPageContainerWnd::SetCaptionCursor(PAGE_ITEM_INFO*)
{
    HCURSOR hCursor = ::LoadCursor(nullptr, IDC_HAND);
    if (!hCursor)
        return false;
    ::SetCursor(hCursor);
    return true;
}

bool CVzPageContainerWnd::OnSetCursorMsg()
{
    if (m_hWndEditor)
        return false;
    const CPoint ptCursor = CursorPos();
    // The drag cursor is tried first. CanDragScrollAt says no on captions, so the hand below is
    // still reached for them.
    if (CanDragScrollAt(ptCursor))
        return SetDragScrollCursor((m_nState & kStateDragScrolling) != 0);
    CPoint pt = ptCursor;
    ScreenToClient(&pt);
    HitTestInfo hit;
    HitTestPoint(hit, pt);
    return (hit.nHitCode & kHitOnCaption) && SetCaptionCursor(hit.pPage);
}

// ---- Hover and press ----

bool CVzPageContainerWnd::IsHoverTrackingAllowed()
{
    if (m_hWndEditor || !m_hWnd)
        return false;
    const HWND hActive = ::GetActiveWindow();
    // Hover works just while the active window shares an ancestor with the container, so captions
    // do not light up under a pointer that passes over a window in the background.
    return hActive && CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, hActive, true, true, true);
}

void CVzPageContainerWnd::HoverCaption(PAGE_ITEM_INFO* pPage)
{
    // Ends the previous hover first, which removes its tool, popup and highlight; a null page thus
    // simply clears the hover.
    CancelActions();
    if (!pPage)
        return;
    // Must be set before the popup is shown, since the popup's paint request is answered from this
    // pointer.
    m_pHoveredPage = pPage;
    if (m_dwPageContainerStyle & kStyleHoverHighlight)
        pPage->m_nFlags |= PAGE_ITEM_INFO::kFlagHot;
    InvalidateRect(&pPage->m_rcCaption);
    // The timer polls the pointer, because the mouse-move handler gives no notice when the pointer
    // leaves the caption or the container.
    SetTimer(kTimerHoverCheck, kHoverCheckMs, nullptr);
    const bool bVertical = IsVertical();
    const CRect& rcCaption = pPage->m_rcCaption;
    // The caption is cut off when its laid-out length is less than the measured one. At 80 wide
    // with 120 measured, the popup rectangle keeps its left edge and reaches 120 to the right; a
    // vertical caption keeps its bottom edge and grows upwards.
    const bool bClipped = bVertical ? rcCaption.Height() < pPage->m_sizeCaption.cy
                                    : rcCaption.Width() < pPage->m_sizeCaption.cx;
    if (bClipped && !rcCaption.IsRectEmpty()) {
        if (m_dwPageContainerStyle & kStyleContentExpand) {
            CRect rcFull = rcCaption;
            if (bVertical)
                rcFull.top = rcFull.bottom - pPage->m_sizeCaption.cy;
            else
                rcFull.right = rcFull.left + pPage->m_sizeCaption.cx;
            ShowCaptionContentExpand(*m_pContentExpand, rcCaption, rcFull);
        } else if ((m_dwPageContainerStyle & kStyleToolTips) && m_pToolTip->GetSafeHwnd()) {
            m_pToolTip->AddTool(this, pPage->GetCaptionText(), &rcCaption, kToolId);
        }
    }
    if (m_nState & kStateLayoutDirty)
        UpdateLayout(true);
    else
        UpdateWindow();
}

bool CVzPageContainerWnd::ShowCaptionContentExpand(CVzContentExpandWnd& popup, const RECT&, const RECT& rcFull)
{
    return popup.ShowOver(rcFull, this, CVzContentExpandWnd::kIdleFlags);
}

void CVzPageContainerWnd::UnhoverCaption()
{
    // The window may already be gone, so calls that need a handle are guarded, while the flag and
    // the pointer are cleared in any case.
    if (m_hWnd)
        KillTimer(kTimerHoverCheck);
    if (m_pHoveredPage) {
        if ((m_dwPageContainerStyle & kStyleToolTips) && m_pToolTip->GetSafeHwnd())
            m_pToolTip->DelTool(this, kToolId);
        CancelToolTips();
        if (m_pContentExpand->GetSafeHwnd())
            m_pContentExpand->Dismiss();
        if (m_hWnd)
            InvalidateRect(&m_pHoveredPage->m_rcCaption);
        m_pHoveredPage->m_nFlags &= ~PAGE_ITEM_INFO::kFlagHot;
        m_pHoveredPage = nullptr;
    }
    if (!m_hWnd)
        return;
    CWnd* pFrame = GetParentFrame();
    // Inside a mini frame the repaint is put off to a one-shot timer instead of being done at
    // once; OnTimerMsg then draws it.
    if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        SetTimer(kTimerRedraw, 1, nullptr);
    else
        UpdateWindow();
}

void CVzPageContainerWnd::PressCaption(PAGE_ITEM_INFO* pPage)
{
    CancelActions();
    // With kStyleNoPressedCaptions no page becomes pressed, so the release in OnButtonUp does not
    // expand anything either.
    if (!pPage || (m_dwPageContainerStyle & kStyleNoPressedCaptions))
        return;
    m_pPressedPage = pPage;
    pPage->m_nFlags |= PAGE_ITEM_INFO::kFlagPressed;
    SetMouseCapture(m_hWnd);
    UpdateLayout(true);
}

void CVzPageContainerWnd::ReleaseCaption()
{
    if (m_pPressedPage) {
        m_pPressedPage->m_nFlags &= ~PAGE_ITEM_INFO::kFlagPressed;
        // The pointer is cleared before the capture is released, because ReleaseCapture sends
        // WM_CAPTURECHANGED straight back and CancelActions then finds no press left to cancel.
        m_pPressedPage = nullptr;
    }
    UpdateLayout(true);
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// ---- Cancel mode and timers ----

void CVzPageContainerWnd::CancelActions()
{
    // The flag stops the recursion: the clean-up itself releases the capture and closes the
    // editor, and both can lead back here.
    if (!m_hWnd || (m_nState & kStateCancelling))
        return;
    // Goes through WM_CANCELMODE so that a cancel from the system and one from the container take
    // the same path. SendMessage waits, so callers may set new state right after the call.
    if (m_pHoveredPage || m_pPressedPage || (m_nState & kStateDragScrolling) || m_hWndEditor)
        SendMessage(WM_CANCELMODE);
}

void CVzPageContainerWnd::OnCancelModeMsg()
{
    if (m_nState & kStateCancelling)
        return;
    m_nState |= kStateCancelling;
    CloseCaptionEditor(true);
    if ((m_dwPageContainerStyle & kStyleToolTips) && m_pToolTip->GetSafeHwnd())
        m_pToolTip->DelTool(this, kToolId);
    CancelToolTips();
    if (m_pContentExpand->GetSafeHwnd())
        m_pContentExpand->Dismiss();
    if (m_pHoveredPage)
        UnhoverCaption();
    if (m_pPressedPage)
        ReleaseCaption();
    m_ptPress = CPoint(-1, -1);
    if (m_nState & kStateDragScrolling) {
        m_nState &= ~kStateDragScrolling;
        m_nDragStartPos = 0;
        // Marks the layout and nothing more; the redraw waits for the single pass near the end of
        // the method.
        UpdateLayout(false);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_nState & kStateLayoutDirty)
        UpdateLayout(true);
    else
        UpdateWindow();
    // Cleared last, after the final repaint, so that messages sent during the whole clean-up
    // cannot start a second one.
    m_nState &= ~kStateCancelling;
}

void CVzPageContainerWnd::OnTimerMsg(UINT_PTR nIdEvent)
{
    if (nIdEvent == kTimerHoverCheck) {
        CPoint pt = CursorPos();
        ScreenToClient(&pt);
        HitTestInfo hit;
        HitTestPoint(hit, pt);
        // As long as the pointer is on the hovered caption, the timer keeps running and nothing is
        // redrawn. Anything else stops it and cancels the hover.
        if (m_pHoveredPage && (hit.nHitCode & kHitOnCaption) && hit.pPage == m_pHoveredPage)
            return;
        KillTimer(kTimerHoverCheck);
        CancelActions();
        return;
    }
    // Stopped at its first tick, which makes this the one-shot repaint that UnhoverCaption asked
    // for.
    KillTimer(kTimerRedraw);
    if (m_nState & kStateLayoutDirty) {
        UpdateLayout(true);
        return;
    }
    Invalidate();
    UpdateWindow();
}

// ---- Page windows ----

bool CVzPageContainerWnd::OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                       LPARAM& lParam)
{
    // Messages of a hooked window that belongs to no page, and those the page handler declines, go
    // on to the base sink.
    PAGE_ITEM_INFO* pPage = GetPage(FindPageByHwnd(hWndHooked));
    if (pPage && OnPageWindowMessage(lResult, pPage, nMessage, wParam, lParam))
        return true;
    return CVzHookSink::OnHookWndMsg(lResult, hWndHooked, nMessage, wParam, lParam);
}

bool CVzPageContainerWnd::OnPageWindowMessage(LRESULT& lResult, PAGE_ITEM_INFO* pPage, UINT message,
                                              WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd || !pPage->IsVisible() || !pPage->IsExpanded())
        return false;
    const HWND hWndPage = pPage->GetPageWindow();
    // The message again for the container, with the cursor in its client coordinates.
    auto resend = [&](UINT nMessage, WPARAM wParamSent) {
        // The coordinates in lParam belong to the page window, so they are replaced. A press at
        // (5, 5) in a page that starts at (6, 26) of the container goes out as (11, 31).
        CPoint pt = CursorPos();
        ScreenToClient(&pt);
        lResult = SendMessage(nMessage, wParamSent, MAKELPARAM(pt.x, pt.y));
        return true;
    };
    switch (message) {
    case WM_SETFOCUS:
        // A page that gets the focus, for instance through the keyboard, is scrolled into view.
        // The result is false, so the page window still handles the message itself.
        if (m_dwPageContainerStyle & kStyleFocusPageWindow)
            EnsurePageVisible(FindPage(pPage), true);
        return false;
    case WM_LBUTTONDOWN: {
        if (!CanDragScrollAt(CursorPos()))
            return false;
        const HWND hFocus = ::GetFocus();
        // The press is taken from the page window, so the focus change it might have made is done
        // here. Without kStyleFocusPageWindow, the focus moves just when it lies outside the
        // container.
        if (hFocus != hWndPage) {
            if ((m_dwPageContainerStyle & kStyleFocusPageWindow) && pPage->IsEnabled())
                ::SetFocus(hWndPage);
            else if (!IsChildOrSelf(m_hWnd, hFocus))
                SetFocus();
        }
        return resend(WM_LBUTTONDOWN, wParam);
    }
    case WM_LBUTTONUP:
        // A release is taken from the page just while a drag runs; any other belongs to a click
        // inside the page.
        return (m_nState & kStateDragScrolling) && resend(WM_LBUTTONUP, wParam);
    case WM_MOUSEWHEEL:
        return CanDragScrollAt(CursorPos()) && resend(WM_MOUSEWHEEL, wParam);
    default:
        return false;
    }
}
