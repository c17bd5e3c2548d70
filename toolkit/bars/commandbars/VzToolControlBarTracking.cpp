// CVzToolControlBar tracking: which button is under the mouse (hot), held down (with the mouse
// captured) or pressed for its drop-down menu; clicks and their command delivery, the hover watch
// timer, drop-down menus and tips.
//
// Sections: message map and window procedure; hit testing and hover; buttons held and pressed; menus;
// tips and help.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include "framework/include/AfxWindowsX.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/controlbar/VzFloatingFrameForward.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/window/VzPopupBaseWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// Style bits that keep a button from opening its menu.
constexpr DWORD kNoMenuStyles = CVzBarButton::kStyleDisabled | CVzBarButton::kStyleHidden;
// The styles a pressed (menu-tracked) button loses again.
constexpr DWORD kPressedStyles =
    CVzBarButton::kStyleChecked | CVzBarButton::kStylePressed | CVzBarButton::kStyleIndeterminate;
// Help hit-test answers.
constexpr int kHelpNoContext = -2, kHelpDefault = -1;

bool HoldsCapture(const CWnd& wnd)
{
    return wnd.m_hWnd && ::GetCapture() == wnd.m_hWnd;
}

// Whether the window under a screen point is the bar; for a bar in its frame's caption the parent
// window, which owns the caption, counts as the bar.
bool IsBarWindowAt(const CVzToolControlBar& bar, POINT ptScreen)
{
    const HWND hWndAt = ::WindowFromPoint(ptScreen);
    if (hWndAt == bar.m_hWnd)
        return true;
    return hWndAt && bar.IsInCaption() && hWndAt == ::GetParent(bar.m_hWnd);
}

// Whether the button and every button holding it are shown: a hidden group's buttons keep the places
// they last had, which may lie under other buttons now.
bool IsShownWithParents(const CVzBarButton& button)
{
    for (const CVzBarButton* p = &button; p; p = p->GetParentButton())
        if (!p->IsVisible() || (p->GetStyle() & CVzBarButton::kStyleHidden))
            return false;
    return true;
}

CVzToolControlBar* LiveToolBarAt(INT_PTR nIndex)
{
    CVzControlBar* pBar = CVzControlBar::stat_GetBarAt(nIndex);
    if (!pBar || !pBar->m_hWnd || CWnd::FromHandlePermanent(pBar->m_hWnd) != pBar)
        return nullptr;
    return DYNAMIC_DOWNCAST(CVzToolControlBar, pBar);
}
} // namespace

// ---- Message map and window procedure ----

BEGIN_MESSAGE_MAP(CVzToolControlBar, CVzControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
ON_WM_TIMER()
ON_WM_SIZE()
ON_REGISTERED_MESSAGE(g_nMsgTrackButtonMenu, OnTrackButtonMenu)
END_MESSAGE_MAP()

LRESULT CVzToolControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_WINDOWPOSCHANGED) {
        const LRESULT lResult = CVzControlBar::WindowProc(nMsg, wParam, lParam);
        RecalcButtonLayout();
        // The highlighted button may have moved away from under its frame.
        if (IsCustomizeMode())
            m_pCustomizeSite->SetDropHighlight(0, nullptr);
        RedrawToolBar();
        return lResult;
    }
    if (nMsg == WM_DESTROY || nMsg == WM_NCDESTROY)
        m_ptLastHover = CPoint(-kNoLimit, -kNoLimit);
    // A closed menu leaves the cursor anywhere: the hot button follows it (derived bars hear of the
    // closing too).
    if (nMsg == CVzPopupMenuWnd::g_nMsgNotifyMenuClosed)
        TrackHover(CPoint(-1, -1), false);
    if (nMsg == WM_NCCALCSIZE && QueryBorderMetrics()) {
        RECT& rcClient = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        rcClient.left += m_cxLeftBorder;
        rcClient.top += m_cyTopBorder;
        rcClient.right -= m_cxRightBorder;
        rcClient.bottom -= m_cyBottomBorder;
        return 0;
    }
    if (nMsg == WM_SETCURSOR && HWND(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT) {
        CPoint point;
        if (::GetCursorPos(&point) && ::ScreenToClient(m_hWnd, &point)) {
            CVzBarButton* pButton = GetButton(HitTestButton(point));
            if (pButton && SetButtonCursor(*pButton, point))
                return TRUE;
        }
    }
    // The context-menu key (-1, -1) offers the menu to the button under the cursor first, as a right
    // click there would.
    if (nMsg == WM_CONTEXTMENU && GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1 &&
        !IsCustomizeMode()) {
        CPoint point;
        if (::GetCursorPos(&point) && ::ScreenToClient(m_hWnd, &point)) {
            CVzBarButton* pButton = GetButton(HitTestButton(point));
            if (pButton && pButton->OnRClick(point, false))
                return 0;
        }
    }
    return CVzControlBar::WindowProc(nMsg, wParam, lParam);
}

// ---- Hit testing and hover ----

bool CVzToolControlBar::OnAnimationTimer(UINT nTimerId)
{
    if (!CVzControlBar::OnAnimationTimer(nTimerId))
        return false;
    UINT nClientTimer = 0;
    for (INT_PTR i = 0; i < GetAnimationClientCount(); ++i)
        if (LookupAnimationTimer(GetAnimationClientAt(i), nClientTimer) && nClientTimer == nTimerId)
            return true;
    if (!m_hWnd || !::IsWindow(m_hWnd) || !IsWindowEnabled())
        return true;
    if (m_pDockSite && !m_pDockSite->IsWindowEnabled())
        return true;
    CWnd* pOwner = GetOwner();
    if (pOwner && !pOwner->IsWindowEnabled())
        return true;
    TrackHover(CPoint(-1, -1), false);
    return true;
}

void CVzToolControlBar::ResolvePoint(CPoint& point) const
{
    if (point.x >= 0 && point.y >= 0)
        return;
    POINT ptCursor = {};
    if (!::GetCursorPos(&ptCursor)) {
        point = CPoint(kNoLimit, kNoLimit);
        return;
    }
    ::ScreenToClient(m_hWnd, &ptCursor);
    point = ptCursor;
}

int CVzToolControlBar::HitTestButton(CPoint point) const
{
    return HitTestShownButton(point, false);
}

int CVzToolControlBar::HitTestShownButton(CPoint point, bool bWithSeparators) const
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return -1;
    if (HoldsCapture(*this)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (!IsBarWindowAt(*this, ptScreen))
            return -1;
    }
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_arrButtons[i];
        if (!IsShownWithParents(*pButton) || (pButton->IsSeparator() && !bWithSeparators))
            continue;
        if (pButton->GetRect().PtInRect(point))
            return i;
    }
    return -1;
}

bool CVzToolControlBar::TrackHover(CPoint point, bool bUpdateNow)
{
    if (!m_hWnd)
        return false;
    ResolvePoint(point);
    int nCandidate = -1;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_arrButtons[i];
        if (!IsShownWithParents(*pButton))
            continue;
        // A button inside another (a ribbon group's) stays the candidate over the one holding it.
        if (!pButton->IsSeparator() && pButton->GetRect().PtInRect(point) &&
            (!pButton->IsDisabled() || pButton->IsDisabledHoverAllowed()) &&
            !(nCandidate >= 0 && pButton->IsAncestorOf(m_arrButtons[nCandidate])))
            nCandidate = i;
    }
    // A button does not become hot again while the mouse has not moved.
    if (nCandidate != m_nHotIndex && point == m_ptLastHover)
        nCandidate = -1;
    // The hot button shows the hover, and so do the buttons holding it under the point (a ribbon group
    // lit around its button); the hover watch ends their look with the hot button's.
    const CVzBarButton* pCandidateButton = GetButton(nCandidate);
    bool bChanged = false;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        const bool bHover = i == nCandidate || (pCandidateButton && pButton->IsAncestorOf(pCandidateButton) &&
                                                pButton->GetRect().PtInRect(point));
        if (pButton->IsHover() != bHover) {
            pButton->SetHover(bHover);
            RedrawButton(i);
            bChanged = true;
        }
    }
    // Moving between a button's command part and its separate arrow enters the button anew.
    CVzBarButton* pCandidate = GetButton(nCandidate);
    const bool bOverArrow =
        pCandidate && pCandidate->IsSeparatedDropDown() && pCandidate->GetDropDownRect().PtInRect(point);
    if (nCandidate != m_nHotIndex || bOverArrow != ((m_nNavigationFlags & kNavigateOverArrow) != 0)) {
        m_nNavigationFlags = bOverArrow ? BYTE(m_nNavigationFlags | kNavigateOverArrow)
                                        : BYTE(m_nNavigationFlags & ~kNavigateOverArrow);
        if (nCandidate != m_nHotIndex)
            if (CVzBarButton* pOld = GetButton(m_nHotIndex))
                pOld->OnHover(point, false);
        const bool bMdiRight = pCandidate && pCandidate->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton));
        const bool bSiteBusy =
            m_pCustomizeSite && (m_pCustomizeSite->IsCustomizeMode() || m_pCustomizeSite->GetDraggedNode());
        if (pCandidate && ((!pCandidate->IsDisabled() && !bMdiRight) || !g_bMenuTracking) && !bSiteBusy) {
            m_ptLastHover = point;
            pCandidate->OnHover(point, true);
            pCandidate->RedrawButton(false);
        }
        bChanged = true;
    } else if (pCandidate && pCandidate->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton))) {
        // The caption buttons follow the mouse inside the one button.
        pCandidate->OnHover(point, true);
    }
    if (CVzBarButton* pHot = pCandidate) {
        m_ptLastHover = point;
        bool bRedraw = false;
        pHot->OnHovering(point, &bRedraw);
        if (bRedraw) {
            RedrawButton(nCandidate);
            bChanged = true;
        }
    }
    if (bChanged && bUpdateNow)
        UpdateWindow();
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (!IsBarWindowAt(*this, ptScreen) && HoldsCapture(*this) && m_nHeldIndex < 0)
        ::ReleaseCapture();
    // While the bar holds the mouse for the hover no WM_SETCURSOR arrives: the hot button's cursor is
    // set here, and the class cursor where the button has none (off a field's text part).
    if (pCandidate && HoldsCapture(*this) && !SetButtonCursor(*pCandidate, point)) {
        const HCURSOR hClassCursor = HCURSOR(::GetClassLongPtr(m_hWnd, GCLP_HCURSOR));
        ::SetCursor(hClassCursor ? hClassCursor : ::LoadCursor(nullptr, IDC_ARROW));
    }
    m_nHotIndex = nCandidate;
    if (m_nHotIndex >= 0)
        SetTimer(kHoverTimerId, kHoverTimerPeriodMs, nullptr);
    return bChanged;
}

bool CVzToolControlBar::SetButtonCursor(CVzBarButton& button, CPoint point)
{
    return IsCustomizeMode() ? button.OnCustomizeSetCursor(point) : button.OnSetCursor(point);
}

void CVzToolControlBar::ForgetHover()
{
    if (!m_hWnd)
        return;
    TrackHover(CPoint(kNoLimit, kNoLimit));
    KillTimer(kHoverTimerId);
    // The button under a pointer that has not moved since lights up again once the pointer moves.
    CPoint point(-1, -1);
    ResolvePoint(point);
    m_ptLastHover = point;
}

bool CVzToolControlBar::OnTrackingMouseMove(UINT nFlags, CPoint point)
{
    // A menu opened elsewhere keeps the bar's buttons as they are.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen() && !g_bMenuTracking)
        return true;
    if (IsFloating())
        if (CMiniFrameWnd* pFloatingFrame = DYNAMIC_DOWNCAST(CMiniFrameWnd, GetParentFrame()))
            VzFloatingFrameForward::BringForward(pFloatingFrame);
    if (m_nTrackingModes & kTrackAnyResizeOrDrag)
        return CVzControlBar::OnTrackingMouseMove(nFlags, point);
    if (m_nHeldIndex < 0) {
        TrackHover(CPoint(-1, -1), true);
        // A capture left over from a hover that ended elsewhere is let go once the mouse is back.
        if (HoldsCapture(*this) && m_nHotIndex < 0 && m_nPressedIndex < 0 && !g_bMenuTracking) {
            POINT ptCursor = {};
            if (::GetCursorPos(&ptCursor) && IsBarWindowAt(*this, ptCursor))
                ::ReleaseCapture();
        }
        if (m_nHotIndex >= 0 && ShowHotButtonTip(point))
            return true;
        return CVzControlBar::OnTrackingMouseMove(nFlags, point);
    }
    CVzBarButton* pHeld = GetButton(m_nHeldIndex);
    if (!pHeld)
        return true;
    DWORD dwStyle = pHeld->GetStyle();
    if (HoldsCapture(*this)) {
        dwStyle = HitTestButton(point) == m_nHeldIndex ? (dwStyle | CVzBarButton::kStylePressed)
                                                       : (dwStyle & ~CVzBarButton::kStylePressed);
    } else {
        if (HitTestButton(point) != m_nHeldIndex)
            dwStyle &= ~CVzBarButton::kStylePressed;
        m_nHeldIndex = -1;
    }
    SetButtonStyle(FindButtonIndex(pHeld), dwStyle);
    UpdateWindow();
    return true;
}

void CVzToolControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRelayoutTimerId) {
        OnRelayoutTimer();
        return;
    }
    if (nIDEvent != kHoverTimerId) {
        CVzControlBar::OnTimer(nIDEvent);
        return;
    }
    // A hover look left on a button that is neither hot nor holds the hot one ends the watch.
    const CVzBarButton* pHot = GetButton(m_nHotIndex);
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (i == m_nHotIndex || !pButton->IsHover() || !pButton->IsVisible() ||
            (pButton->GetStyle() & CVzBarButton::kStyleHidden) || (pHot && pButton->IsAncestorOf(pHot)))
            continue;
        pButton->SetHover(false);
        RedrawButton(i);
        KillTimer(kHoverTimerId);
        return;
    }
    POINT ptCursor = {};
    const bool bCursor = ::GetCursorPos(&ptCursor) != FALSE;
    if (pHot && bCursor && IsActiveWindowRelated() && ::WindowFromPoint(ptCursor) == m_hWnd &&
        (!m_pDockSite || m_pDockSite->IsWindowEnabled())) {
        CPoint ptClient(ptCursor);
        ScreenToClient(&ptClient);
        if (HitTestButton(ptClient) == m_nHotIndex)
            return;
        KillTimer(kHoverTimerId);
        if (!CVzPopupMenuWnd::stat_IsTopMenuOpen())
            TrackHover(ptClient);
        return;
    }
    // The mouse has left the bar: nothing is hot any more.
    TrackHover(CPoint(kNoLimit, kNoLimit));
    KillTimer(kHoverTimerId);
    HideBarTip();
    CancelToolTips(FALSE);
}

// ---- Buttons held and pressed ----

void CVzToolControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nTrackingModes & kTrackAnyResizeOrDrag) {
        CVzControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    ActivateOwnerFrame();
    m_nHeldIndex = HitTestButton(point);
    CVzBarButton* pButton = GetButton(m_nHeldIndex);
    if (!pButton) {
        // A press away from the bar reaches it only through its capture: it ends the bar's mouse mode
        // instead of starting a drag of the bar.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (IsBarWindowAt(*this, ptScreen))
            CVzControlBar::OnLButtonDown(nFlags, point);
        else
            SendMessage(WM_CANCELMODE);
        return;
    }
    if (OnCustomizeLButtonDown(pButton, point))
        return;
    UpdateButtonCmdUI(m_nHeldIndex);
    if (m_nHeldIndex == m_nPressedIndex && g_bMenuTracking) {
        // The button whose menu is open: the press closes the menu.
        m_nHeldIndex = -1;
        stat_ReleasePressedButtons();
        return;
    }
    if (pButton->IsDropDownBlocked()) {
        m_nHeldIndex = -1;
        return;
    }
    const int nIndex = m_nHeldIndex;
    pButton->ModifyStyle(CVzBarButton::kStylePressed);
    pButton->SetPressedMark();
    RedrawButton(nIndex);
    pButton->OnClick(point, true);
    if (!::IsWindow(m_hWnd))
        return;
    // A button whose control shows leaves the mouse to the control.
    CWnd* pCtrl = GetButton(nIndex) == pButton ? pButton->CtrlGet() : nullptr;
    if (g_bMenuTracking || m_nPressedIndex >= 0 || (pCtrl && pCtrl->m_hWnd && pCtrl->IsWindowVisible())) {
        m_nHeldIndex = -1;
        return;
    }
    SetMouseCapture(m_hWnd);
}

void CVzToolControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if ((m_nHeldIndex < 0 && m_nHotIndex < 0) || (m_nTrackingModes & kTrackAnyResizeOrDrag)) {
        CVzControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    ResolvePoint(point);
    const int nHeld = m_nHeldIndex;
    CVzBarButton* pButton = GetButton(nHeld);
    m_nHeldIndex = -1;
    if (!pButton) {
        CVzControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    if (pButton->IsPressedMark()) {
        pButton->ClearPressedMark();
        RedrawButton(nHeld);
    }
    const bool bOver = HitTestButton(point) == nHeld;
    DWORD dwStyle = pButton->GetStyle() & ~CVzBarButton::kStylePressed;
    if (bOver) {
        UpdateButtonCmdUI(nHeld);
        dwStyle = pButton->GetStyle() & ~CVzBarButton::kStylePressed;
        if ((dwStyle & CVzBarButton::kStyleCheckBox) && !pButton->IsDisabled()) {
            if (dwStyle & CVzBarButton::kStyleIndeterminate)
                dwStyle &= ~CVzBarButton::kStyleIndeterminate;
            dwStyle ^= CVzBarButton::kStyleChecked;
        }
    }
    // A release away from the button only lets go of it: its check and other style bits stay.
    if (HoldsCapture(*this))
        ::ReleaseCapture();
    if (bOver) {
        pButton->OnClick(point, false);
        if (!::IsWindow(m_hWnd) || GetButton(nHeld) != pButton)
            return;
    }
    RedrawButton(nHeld);
    if (!g_bMenuTracking) {
        SetButtonStyle(nHeld, dwStyle);
        UpdateButtonCmdUI(nHeld);
    }
    TrackHover(CPoint(-1, -1));
}

void CVzToolControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_nTrackingModes & kTrackAnyResizeOrDrag) {
        CVzControlBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    CVzBarButton* pButton = GetButton(HitTestShownButton(point, true));
    if (!pButton) {
        if (IsFloating())
            CVzControlBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    if (pButton->OnDblClick(point))
        return;
    if (pButton->IsSeparator()) {
        if (IsDocked() && CanBeMovedByUser())
            ToggleDockState();
        return;
    }
    // A double click on a button counts as a second click.
    SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
    SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CVzToolControlBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    const int nIndex = HitTestButton(point);
    CVzBarButton* pButton = GetButton(nIndex);
    if (pButton && pButton != m_pContentExpand && !pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton))) {
        if (OnCustomizeRButtonUp(pButton))
            return;
        if (m_nHotIndex >= 0)
            TrackHover(CPoint(kNoLimit, kNoLimit));
        if (pButton->OnRClick(point, false))
            return;
    }
    CVzControlBar::OnRButtonUp(nFlags, point);
}

void CVzToolControlBar::OnCancelMode()
{
    CVzControlBar::OnCancelMode();
    const bool bHeld = m_nHeldIndex >= 0;
    if (CVzBarButton* pHeld = GetButton(m_nHeldIndex)) {
        if (m_nHeldIndex != m_nPressedIndex)
            SetButtonStyle(m_nHeldIndex, pHeld->GetStyle() & ~CVzBarButton::kStylePressed);
        pHeld->ClearPressedMark();
    }
    m_nHeldIndex = -1;
    if (m_nHotIndex >= 0)
        TrackHover(CPoint(-1, -1));
    if (bHeld) {
        if (HoldsCapture(*this))
            ::ReleaseCapture();
        Invalidate(TRUE);
    }
}

void CVzToolControlBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window taking the mouse ends the press and the hover. Letting it go ends only a press,
    // whose release would go elsewhere: a hot button lets go of the mouse itself when it is left.
    // Taking it again (a slider's press loop ends with the bar holding it) is no loss.
    const bool bOtherOwner = pWnd && pWnd->m_hWnd != m_hWnd;
    if ((bOtherOwner && (m_nHeldIndex >= 0 || m_nHotIndex >= 0)) || (!pWnd && m_nHeldIndex >= 0)) {
        SendMessage(WM_CANCELMODE);
        m_nHeldIndex = -1;
        TrackHover(CPoint(kNoLimit, kNoLimit));
    }
    CVzControlBar::OnCaptureChanged(pWnd);
}

void CVzToolControlBar::SetPressedButton(int nIndex)
{
    if (!m_hWnd || nIndex == m_nPressedIndex)
        return;
    if (CVzBarButton* pOld = GetButton(m_nPressedIndex)) {
        pOld->SetStyle(pOld->GetStyle() & ~kPressedStyles);
        pOld->ClearPressedMark();
        RedrawButton(m_nPressedIndex);
    }
    m_nPressedIndex = nIndex;
    if (CVzBarButton* pNew = GetButton(nIndex)) {
        pNew->SetStyle(
            (pNew->GetStyle() & ~(CVzBarButton::kStyleChecked | CVzBarButton::kStyleIndeterminate)) |
            CVzBarButton::kStylePressed);
        pNew->SetPressedMark();
        RedrawButton(nIndex);
    }
}

void CVzToolControlBar::stat_ReleasePressedButtons()
{
    g_bMenuTracking = false;
    // The title whose menu closed shows neither pressed nor hot, however the menu closed.
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i)
        if (CVzToolControlBar* pBar = LiveToolBarAt(i)) {
            pBar->SetPressedButton(-1);
            pBar->ForgetHover();
        }
    // Posted: this also runs from inside the closing of that menu.
    CVzPopupMenuSite& site = CVzPopupMenuWnd::GetSite();
    if (CVzPopupMenuWnd* pTop = site.GetTopMenu(); pTop && !site.IsClosing() && pTop->GetSafeHwnd())
        pTop->PostMessage(WM_CANCELMODE);
    CWnd::CancelToolTips(FALSE);
}

bool CVzToolControlBar::stat_IsTrackingMenuButtonAt(POINT ptScreen)
{
    CVzBarButton* pButton = g_pTrackingMenuButton;
    CVzToolControlBar* pBar = pButton ? pButton->GetBar() : nullptr;
    if (!pBar || !pBar->m_hWnd || !pBar->IsWindowVisible())
        return false;
    CPoint ptClient(ptScreen);
    pBar->ScreenToClient(&ptClient);
    const int nIndex = pBar->HitTestButton(ptClient);
    return nIndex >= 0 && pBar->GetButton(nIndex) == pButton;
}

void CVzToolControlBar::stat_PaintButtonIntoMenu(LPARAM lButton, CDC& dc, CVzPopupBaseWnd* pPopup,
                                                 const RECT& rcExclude, int)
{
    // The menu joined to a button is a button's menu being tracked.
    g_bMenuTracking = true;
    auto* pButton = reinterpret_cast<CVzBarButton*>(lButton);
    if (::IsRectEmpty(&rcExclude) || !pButton)
        return;
    CVzToolControlBar* pBar = nullptr;
    for (INT_PTR i = 0; i < stat_GetBarCount() && !pBar; ++i) {
        CVzToolControlBar* pCandidate = LiveToolBarAt(i);
        if (pCandidate && pCandidate->FindButtonIndex(pButton) >= 0)
            pBar = pCandidate;
    }
    // With no button pressed on the bar there is nothing the menu is joined to.
    if (!pBar || pBar->m_nPressedIndex < 0 || !pPopup || !pPopup->GetSafeHwnd())
        return;
    // A theme that paints the bar's background through from its parent joins a docked bar's chevron to
    // its menu itself on true-colour screens.
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const bool bThemedChevron = pButton == pBar->m_pContentExpand && !pBar->IsMenuBar() &&
                                ((pBar->m_pDockSite && pBar->m_pDockBar && !pBar->IsFloating()) ||
                                 (pBar->m_nBarFlags & kBarThemedBackground));
    if (bThemedChevron && pPM && pPM->QueryBackgroundTransparency(pButton, 0) &&
        dc.GetDeviceCaps(BITSPIXEL) > 8)
        return;
    CRect rcInMenu = rcExclude;
    pPopup->ScreenToClient(rcInMenu);
    const CRect rcButton = pButton->GetRect();
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(rcInMenu);
    dc.OffsetViewportOrg(rcInMenu.left - rcButton.left, rcInMenu.top - rcButton.top);
    // The menu shows the button's settled, pressed look, never a frame of a fade on the bar.
    pButton->LockAnimation();
    pButton->PaintWithStyle(dc, CVzBarButton::kStylePressed | CVzBarButton::kStyleChecked |
                                    CVzBarButton::kStyleCheckBox);
    pButton->UnlockAnimation();
    dc.RestoreDC(nSaved);
}

void CVzToolControlBar::stat_BroadcastClosePopups()
{
    static bool s_bRunning = false;
    if (s_bRunning)
        return;
    s_bRunning = true;
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i)
        if (CVzToolControlBar* pBar = LiveToolBarAt(i))
            pBar->CloseRibbonPopups();
    s_bRunning = false;
}

void CVzToolControlBar::stat_BroadcastMenuTrackingChanged()
{
    static bool s_bRunning = false;
    if (s_bRunning)
        return;
    s_bRunning = true;
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i)
        if (CVzToolControlBar* pBar = LiveToolBarAt(i))
            pBar->OnMenuTrackingChanged();
    s_bRunning = false;
}

// ---- Menus ----

bool CVzToolControlBar::TrackButtonMenu(int nIndex, bool bSelectFirst, bool bPost, bool bFromKeyboard)
{
    if (IsCustomizeMode())
        return false;
    if (g_bMenuTracking && nIndex == m_nPressedIndex)
        return true;
    if (!MakeVisible())
        return false;
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton || (pButton->GetStyle() & kNoMenuStyles) || !pButton->IsAbleToTrackMenu())
        return false;
    // A menu bar set to open its menus without a mouse position hands none on; otherwise the cursor.
    CPoint point(-kNoLimit, -kNoLimit);
    const auto* pMenuBar = DYNAMIC_DOWNCAST(CVzMenuControlBar, this);
    if (!pMenuBar || !(pMenuBar->m_nOptionsA & CVzMenuControlBar::kOptMenusWithoutPoint)) {
        if (!::GetCursorPos(&point) || !::ScreenToClient(m_hWnd, &point))
            return false;
    }
    if (bPost)
        return PostMessage(g_nMsgTrackButtonMenu, WPARAM(nIndex), bFromKeyboard ? 1 : 0) != FALSE;
    pButton->OnTrackPopup(point, bSelectFirst, bFromKeyboard);
    return true;
}

LRESULT CVzToolControlBar::OnTrackButtonMenu(WPARAM wParam, LPARAM lParam)
{
    const int nIndex = int(wParam);
    // Nothing opens while the window the commands go to takes no input (a modal dialog runs).
    CWnd* pTarget = IsInFixedMode() ? (GetOwner() ? GetOwner() : GetParent()) : GetDockingFrame();
    if (pTarget && pTarget->m_hWnd && !pTarget->IsWindowEnabled())
        return 0;
    if (GetButtonCount() == 0)
        return 0;
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton) {
        stat_ReleasePressedButtons();
        return 0;
    }
    if (pButton->IsAbleToTrackMenu()) {
        TrackButtonMenu(nIndex, lParam != 0, false, lParam != 0);
    } else {
        stat_ReleasePressedButtons();
        if (HoldsCapture(*this))
            ::ReleaseCapture();
    }
    return 0;
}

// ---- Keyboard ----

int CVzToolControlBar::GetNextNavigableButton(int nIndex, bool bForward, bool bSkipDisabled) const
{
    const int nCount = GetButtonCount();
    if (nCount == 0)
        return -1;
    if (nCount == 1)
        return 0;
    for (int nStep = 1; nStep < nCount; ++nStep) {
        const int nCandidate = ((nIndex + (bForward ? nStep : -nStep)) % nCount + nCount) % nCount;
        const CVzBarButton* pButton = m_arrButtons[nCandidate];
        if (pButton->IsNavigable() && !(bSkipDisabled && pButton->IsDisabled()))
            return nCandidate;
    }
    return nIndex;
}

int CVzToolControlBar::FindMnemonicButton(TCHAR chUpper) const
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_arrButtons[i];
        if (pButton->IsSeparator() || pButton == m_pContentExpand ||
            (pButton->GetStyle() & CVzBarButton::kStyleHidden) ||
            pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton)) || int(pButton->GetCmdID()) <= 0 ||
            !pButton->GetCmdItem())
            continue;
        const CString strText = pButton->GetText();
        const int nAmpersand = strText.Find(_T('&'));
        if (nAmpersand < 0 || nAmpersand + 1 >= strText.GetLength())
            continue;
        CString strMnemonic(strText[nAmpersand + 1]);
        strMnemonic.MakeUpper();
        if (strMnemonic[0] != chUpper)
            continue;
        if (pButton->IsVisible())
            return i;
        if (m_pContentExpand)
            return FindButtonIndex(m_pContentExpand);
    }
    return -1;
}

// ---- Tips and help ----

bool CVzToolControlBar::ShowHotButtonTip(CPoint point)
{
    CVzBarButton* pHot = GetButton(m_nHotIndex);
    CVzPopupMenuTipWnd* pTipWnd = pHot ? GetBarTipWindow() : nullptr;
    if (!pTipWnd || CVzPopupMenuWnd::stat_IsTopMenuOpen() || IsCustomizeMode())
        return false;
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.hinst = AfxGetInstanceHandle();
    const INT_PTR nId = pHot->OnToolHitTest(point, &info);
    const bool bShown = nId > 0 && info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK && *info.lpszText;
    if (bShown) {
        CRect rcButton = pHot->GetRect();
        ClientToScreen(&rcButton);
        ShowTipAtRect(pTipWnd, rcButton, info.lpszText);
    }
    if (info.lpszText != LPSTR_TEXTCALLBACK)
        free(info.lpszText);
    return bShown;
}

INT_PTR CVzToolControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // A bar with the toolkit's tip window shows its tips there (on mouse moves), not in the framework's.
    if (!IsScreenTipsEnabled() || g_bMenuTracking || CVzPopupMenuWnd::stat_IsTopMenuOpen() ||
        m_bSuppressTips || GetBarTipWindow())
        return -1;
    const int nIndex = HitTestButton(point);
    if (CVzBarButton* pButton = GetButton(nIndex)) {
        const INT_PTR nId = pButton->OnToolHitTest(point, pTI);
        if (nId != -1)
            return nId;
    }
    return CVzControlBar::OnToolHitTest(point, pTI);
}

int CVzToolControlBar::GetHelpContextId(int x, int y)
{
    CVzBarButton* pButton = GetButton(HitTestButton(CPoint(x, y)));
    if (!pButton)
        return kHelpDefault;
    const int nContext = pButton->OnHelpHitTest(CPoint(x, y));
    return nContext == kHelpDefault || nContext == kHelpNoContext ? kHelpNoContext : nContext;
}
