// The in-place gallery's three-part scroll bar: part geometry and states, the mouse, the line timers
// that step the view to a row boundary, and painting through the theme.
#include "toolkit/ribbon/gallery/VzRibbonGalleryInplaceScrollBar.h"

#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

#include "framework/include/afxpriv.h"

#include <algorithm>

// Scrolls a gallery in small pixel steps and brings it to rest with a row at the top or at an end
// of the range. A press starts the timer of its part; ticks move the view while the button is held
// and, after the release, until IsRowBoundary finds a row. m_nActivePart is the part hovered or
// pressed, and m_bPressed tells the two apart. UpdatePartStates resets the states, so a hot or
// pressed state has to be written after it. Each move posts WM_IDLEUPDATECMDUI back to the bar,
// which works out the disabled parts anew and repaints.
IMPLEMENT_DYNCREATE(CVzRibbonGalleryInplaceScrollBar, CVzScrollBar)

CVzRibbonGalleryInplaceScrollBar::CVzRibbonGalleryInplaceScrollBar()
{
    // The bar answers its hit tests, mouse and paint messages itself.
    m_dwBarFlags |= kBarToolkitDraws;
}

CVzRibbonGalleryWnd* CVzRibbonGalleryInplaceScrollBar::GetGallery() const
{
    // Null before the window exists or under another kind of parent; callers test for it.
    return m_hWnd ? DYNAMIC_DOWNCAST(CVzRibbonGalleryWnd, GetParent()) : nullptr;
}

void CVzRibbonGalleryInplaceScrollBar::MeasureMetrics()
{
    CVzScrollBar::MeasureMetrics();
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // Replaces the width the base has just measured, so the base call must stay first.
    m_nVertBarWidth = pTheme ? pTheme->ScaleForDpi(kBarWidth, 0) : kBarWidth;
}

// ---- Parts ----

CRect CVzRibbonGalleryInplaceScrollBar::GetPartRect(int nPart) const
{
    if (!m_hWnd || nPart < kPartUp || nPart > kPartPopup)
        return CRect(0, 0, 0, 0);
    CRect rcClient;
    GetClientRect(rcClient);
    // Whole division leaves up to 2 pixels over, which the last part takes: a height of 62 gives
    // parts of 20, 20 and 22, with no dead strip at the bottom.
    const int h = rcClient.Height() / 3;
    CRect rc(rcClient.left, rcClient.top + nPart * h, rcClient.right, rcClient.top + (nPart + 1) * h);
    if (nPart == kPartPopup)
        rc.bottom = rcClient.bottom;
    return rc;
}

int CVzRibbonGalleryInplaceScrollBar::HitTestPart(CPoint point) const
{
    if (!m_hWnd)
        return kPartNone;
    // Negative coordinates mean "where the mouse is now". OnLineTimer passes (-1, -1) for this,
    // and a captured mouse left of or above the bar ends up here too, with the same result.
    if (point.x < 0 || point.y < 0) {
        ::GetCursorPos(&point);
        ScreenToClient(&point);
    }
    CRect rcClient;
    GetClientRect(rcClient);
    if (!rcClient.PtInRect(point))
        return kPartNone;
    for (int nPart = kPartUp; nPart <= kPartPopup; ++nPart)
        if (GetPartRect(nPart).PtInRect(point))
            return nPart;
    return kPartNone;
}

int CVzRibbonGalleryInplaceScrollBar::GetUpperLimit() const
{
    // The stepping's limit: the highest position that shows a full page.
    if (!m_hWnd)
        return 0;
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    if (!const_cast<CVzRibbonGalleryInplaceScrollBar*>(this)->GetScrollInfo(&info))
        return 0;
    // No page: no range to move in.
    return info.nPage == 0 ? 0 : std::max(0, info.nMax - int(info.nPage) - info.nMin + 1);
}

void CVzRibbonGalleryInplaceScrollBar::UpdatePartStates(bool bResetHot, bool bResetPressed)
{
    // Disabled is never kept: it is cleared here and worked out again below from the current
    // position.
    for (int& nState : m_arrPartStates) {
        const bool bKeep = (nState == kStateHot && !bResetHot) || (nState == kStatePressed && !bResetPressed);
        if (!bKeep)
            nState = kStateNormal;
    }
    if (!m_hWnd)
        return;
    if (!IsWindowEnabled()) {
        // A disabled window greys the two line parts; the pop-up part is left as it is.
        m_arrPartStates[kPartUp] = m_arrPartStates[kPartDown] = kStateDisabled;
        return;
    }
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    if (!GetScrollInfo(&info))
        return;
    const int nPos = GetScrollPos();
    if (nPos <= info.nMin)
        m_arrPartStates[kPartUp] = kStateDisabled;
    // Line down looks disabled two short of the stepping's limit, which a press still reaches.
    if (nPos >= info.nMax - int(info.nPage) - info.nMin - 1)
        m_arrPartStates[kPartDown] = kStateDisabled;
}

void CVzRibbonGalleryInplaceScrollBar::SetScrollPosAndNotify(int nPos)
{
    // The position is set first; the posted message then refreshes the parts once the current
    // message is done.
    SetScrollPosition(nPos, false, true, false);
    PostMessage(WM_IDLEUPDATECMDUI);
}

bool CVzRibbonGalleryInplaceScrollBar::IsRowBoundary(int nDelta)
{
    CVzRibbonGalleryWnd* pGallery = GetGallery();
    // Without a gallery there are no rows to wait for, so the timer may stop at once.
    if (!pGallery)
        return true;
    // One use only: the flag is spent by the first test after a press, so the call has a side
    // effect and an extra call would change where the view stops.
    if (m_bSkipRowBoundary) {
        m_bSkipRowBoundary = false;
        return false;
    }
    using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;
    // Item tops are laid out for the current position from the view's top at 0; the view's top after
    // the delta is compared with them.
    const int nTop = nDelta;
    for (Item* pGroup = pGallery->GetRootItem()->GetFirstChild(); pGroup; pGroup = pGroup->GetNextSibling()) {
        if (!pGroup->IsShown())
            continue;
        CRect rc;
        pGallery->GetItemRect(rc, pGroup);
        // A group's own row counts only if it has a height; without one, its first items decide.
        if (rc.top == nTop && rc.Height() > 0)
            return true;
        // Tops grow down the list, so once one lies below the target no later one can match.
        if (nTop < rc.top)
            return false;
        for (Item* p = pGroup->GetFirstChild(); p; p = p->GetNextSibling()) {
            if (!p->IsShown() || !pGallery->GetItemRect(rc, p))
                continue;
            if (rc.top == nTop)
                return true;
            if (rc.top > nTop)
                return false;
        }
    }
    return false;
}

// ---- Mouse ----

void CVzRibbonGalleryInplaceScrollBar::OnMouseMove(CPoint point)
{
    const int nPart = HitTestPart(point);
    // During a press the part stays fixed, whatever the mouse passes over.
    if (m_bPressed || nPart == m_nActivePart)
        return;
    m_nActivePart = nPart;
    // The parts fade from their old looks to the new ones.
    VzControlAnimation::AnimateChange(*this, m_hWnd, nPart != kPartNone ? kAnimToHover : kAnimToNormal, [&] {
        UpdatePartStates(true, true);
        if (nPart != kPartNone && m_arrPartStates[nPart] != kStateDisabled)
            m_arrPartStates[nPart] = kStateHot;
    });
    // The capture keeps mouse moves coming after the pointer has left the bar; the first one
    // outside finds no part, resets the look and gives the capture back.
    if (nPart != kPartNone && m_arrPartStates[nPart] == kStateHot) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (::GetCapture() == m_hWnd) {
        ReleaseCapture();
    }
    Invalidate();
}

void CVzRibbonGalleryInplaceScrollBar::KillPartTimers()
{
    for (UINT_PTR nId = kFirstTimerId; nId < kFirstTimerId + 3; ++nId)
        KillTimer(nId);
}

void CVzRibbonGalleryInplaceScrollBar::OnLButtonDown(CPoint point)
{
    // A disabled part takes the press too: its timer finds nothing to move.
    const int nPart = HitTestPart(point);
    if (nPart == kPartNone)
        return;
    CVzRibbonGalleryWnd* pGallery = GetGallery();
    // When the gallery answers true it has taken the press. The bar then starts no timer and does
    // not enter its pressed state.
    if (pGallery && pGallery->OnScrollBarPartClick(nPart, true))
        return;
    m_bPressed = true;
    m_nActivePart = nPart;
    UpdatePartStates(true, true);
    // Written after the reset, so a disabled part shows as pressed too.
    m_arrPartStates[nPart] = kStatePressed;
    SetCapture();
    // A timer from an earlier press may still be carrying the view to a row; two at once would
    // pull against each other.
    KillPartTimers();
    // When the press starts on a row, the first row test has to fail. Otherwise a click shorter
    // than one timer period would find the view already at rest and move nothing.
    m_bSkipRowBoundary = IsRowBoundary(0);
    SetTimer(kFirstTimerId + nPart, kTimerPeriodMs, nullptr);
    Invalidate();
}

void CVzRibbonGalleryInplaceScrollBar::OnLButtonUp(CPoint point)
{
    if (!m_bPressed)
        return;
    // Remembered because the active part is cleared before the capture goes: ReleaseCapture sends
    // WM_CAPTURECHANGED at once, and that handler then finds nothing to do.
    const int nPart = m_nActivePart;
    m_bPressed = false;
    m_nActivePart = kPartNone;
    UpdatePartStates(true, true);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    // Puts the released look on the screen before the gallery acts on the click.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The line timer runs on until the view rests on a row.
    CVzRibbonGalleryWnd* pGallery = GetGallery();
    // Only a release over the pressed part is a click; dragging off the part first cancels it.
    if (pGallery && HitTestPart(point) == nPart)
        pGallery->OnScrollBarPartClick(nPart, false);
}

void CVzRibbonGalleryInplaceScrollBar::OnRButtonDown(CPoint point)
{
    // The bar is part of the gallery button: the ribbon's menu for that button.
    CVzRibbonGalleryWnd* pGallery = GetGallery();
    CVzRibbonButtonGallery* pButton = pGallery ? pGallery->GetOwnerButton() : nullptr;
    if (!pButton)
        return;
    ClientToScreen(&point);
    pButton->ShowContextMenu(0, point);
}

void CVzRibbonGalleryInplaceScrollBar::OnCancelMode()
{
    if (m_bInCancelMode || m_nActivePart == kPartNone)
        return;
    // The flag stops a nested call. The timers are not killed here: with no active part each one
    // ends itself at its next stop.
    m_bInCancelMode = true;
    m_bPressed = false;
    m_nActivePart = kPartNone;
    UpdatePartStates(true, true);
    Invalidate();
    m_bInCancelMode = false;
}

// ---- Line timers ----

void CVzRibbonGalleryInplaceScrollBar::OnLineTimer(int nPart)
{
    const UINT_PTR nId = kFirstTimerId + nPart;
    // The pop-up part scrolls nothing; its timer only waits for the part to be no longer active.
    if (nPart == kPartPopup) {
        if (m_nActivePart != kPartPopup)
            KillTimer(nId);
        return;
    }
    const bool bButtonDown = (QueryMouseButtons() & MK_LBUTTON) != 0;
    // Held outside its part: the view waits.
    if (bButtonDown && HitTestPart(CPoint(-1, -1)) != nPart)
        return;
    const int nDirection = nPart == kPartUp ? -1 : 1;
    const int nOld = GetScrollPos(), nLimit = GetUpperLimit();
    int nPos = nOld;
    bool bStopped = false;
    // After the release a view already on a row stays there. While the button is held, rows are
    // not tested and the view runs across them.
    if (!bButtonDown && IsRowBoundary(0)) {
        bStopped = true;
    } else {
        int nSteps = 0;
        for (; nSteps < kStepsPerTick; ++nSteps) {
            nPos += nDirection;
            if (nPos < 0) {
                nPos = 0;
                bStopped = true;
                break;
            }
            if (nPos > nLimit) {
                nPos = nLimit;
                bStopped = true;
                break;
            }
            // The items are still laid out for nOld, as the position is set after the loop, so the
            // distance from nOld is what the test needs.
            if (!bButtonDown && IsRowBoundary(nPos - nOld)) {
                ++nSteps;
                bStopped = true;
                break;
            }
        }
        if (nSteps < kStepsPerTick && !bStopped)
            bStopped = true;
    }
    if (nPos != nOld) {
        // The new position must be in the bar before the gallery hears of it, because WM_VSCROLL
        // carries 0 in place of a position.
        SetScrollPosAndNotify(nPos);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_VSCROLL, MAKEWPARAM(nDirection > 0 ? SB_LINEDOWN : SB_LINEUP, 0),
                                 LPARAM(m_hWnd));
    } else {
        // Nothing moved, so an end of the range or a row was reached.
        bStopped = true;
    }
    // While its part is active the timer lives on even at the end of the range.
    if (bStopped && m_nActivePart != nPart)
        KillTimer(nId);
}

// ---- Messages ----

void CVzRibbonGalleryInplaceScrollBar::PaintThemed(CDC& dc)
{
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->PaintRibbonGalleryScrollButtons(dc, *this);
}

LRESULT CVzRibbonGalleryInplaceScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts through short keep the sign, so a captured mouse left of or above the bar gives
    // negative coordinates and not values near 65535.
    const CPoint point(short(LOWORD(lParam)), short(HIWORD(lParam)));
    switch (message) {
    case WM_IDLEUPDATECMDUI:
        // Keeps hot and pressed parts as they are; only the disabled ones are worked out anew.
        UpdatePartStates(false, false);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(point);
        return 0;
    // Swallowed so that the base scroll bar does not act on them.
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return 0;
    case WM_CANCELMODE: {
        // The base handles the cancel first; the parts are reset after it.
        const LRESULT lResult = CVzScrollBar::WindowProc(message, wParam, lParam);
        OnCancelMode();
        return lResult;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the press; the pressed timer stops at a row.
        if (HWND(lParam) != m_hWnd && m_nActivePart != kPartNone && !m_bPressed) {
            m_nActivePart = kPartNone;
            UpdatePartStates(true, true);
            Invalidate();
        }
        return 0;
    case WM_TIMER:
        if (wParam >= kFirstTimerId && wParam < kFirstTimerId + 3) {
            OnLineTimer(int(wParam - kFirstTimerId));
            return 0;
        }
        break;
    default:
        break;
    }
    const bool bStateChange = IsRedrawSuspendMessage(message) || message == WM_ENABLE;
    const LRESULT lResult = CVzScrollBar::WindowProc(message, wParam, lParam);
    // The base has applied the change by now. The handle is tested because the window may have
    // been destroyed on the way.
    if (bStateChange && m_hWnd)
        PostMessage(WM_IDLEUPDATECMDUI);
    return lResult;
}
