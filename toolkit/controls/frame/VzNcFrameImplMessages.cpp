// The themed frame's message handling: before the window (size calculation, hit test, painting,
// activation, caption buttons, system commands) and after it (regions, locks, printing).
#include "toolkit/controls/frame/VzNcFrameImpl.h"

#include "framework/include/AfxWindowsX.h"

#include <utility>

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// The system's own caption and frame drawing requests, dropped while the theme draws the frame.
constexpr UINT kMsgSystemCaptionDraw = 0x00AE;
constexpr UINT kMsgSystemFrameDraw = 0x00AF;
// Caption buttons in the order a point is matched against them.
constexpr UINT kButtonOrder[] = {SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE, SC_CONTEXTHELP};

UINT ButtonHitCode(UINT nSysCommand)
{
    switch (nSysCommand) {
    case SC_CLOSE:
        return HTCLOSE;
    case SC_MINIMIZE:
        return HTMINBUTTON;
    case SC_CONTEXTHELP:
        return HTHELP;
    default:
        return HTMAXBUTTON;
    }
}

bool IsSizingHit(UINT nHit)
{
    return nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT;
}

} // namespace

// ---- Caption buttons ----

bool CVzNcFrameImpl::GetCursorInWindow(POINT& pt) const
{
    RECT rcWindow = {};
    if (!::GetCursorPos(&pt) || !::GetWindowRect(GetFrameHwnd(), &rcWindow))
        return false;
    pt.x -= rcWindow.left;
    pt.y -= rcWindow.top;
    return true;
}

bool CVzNcFrameImpl::IsCaptionButtonEnabled(UINT nSysCommand)
{
    if (nSysCommand == SC_MAXIMIZE || nSysCommand == SC_RESTORE)
        return IsSysCommandEnabled(SC_MAXIMIZE) || IsSysCommandEnabled(SC_RESTORE);
    return IsSysCommandEnabled(nSysCommand);
}

UINT CVzNcFrameImpl::CaptionButtonAt(POINT ptWindow)
{
    for (const UINT nCommand : kButtonOrder) {
        RECT rc = {};
        GetCaptionButtonRect(rc, nCommand);
        if (::PtInRect(&rc, ptWindow) && IsCaptionButtonEnabled(nCommand))
            return nCommand;
    }
    return 0;
}

bool CVzNcFrameImpl::OnCaptionButtonHover(UINT message)
{
    const HWND hWnd = GetFrameHwnd();
    if (::IsRectEmpty(&m_rcClose))
        RecalcCaptionLayout();
    // The system sets the cursor from a hit test at the cursor; the buttons' capture keeps it from asking.
    POINT ptScreen = {};
    if (::GetCursorPos(&ptScreen))
        ::PostMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    POINT pt = {};
    SetHoveredButton(GetCursorInWindow(pt) ? CaptionButtonAt(pt) : 0);
    return message == WM_NCMOUSEMOVE || m_nHoveredButton != 0 || m_nPressedButton != 0;
}

void CVzNcFrameImpl::SetHoveredButton(UINT nHovered)
{
    if (nHovered == m_nHoveredButton)
        return;
    const HWND hWnd = GetFrameHwnd();
    m_nHoveredButton = nHovered;
    RepaintFrame();
    if (nHovered != 0) {
        ::SetCapture(hWnd);
        UpdateCaptionButtonTip();
    } else if (m_nPressedButton == 0) {
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        HideCaptionButtonTip(false);
    }
}

void CVzNcFrameImpl::UpdateHoverTracking(POINT ptScreen)
{
    RECT rcWindow = {};
    if (IsDwmCaptionMode() || !IsThemedFrameEnabled() || !::GetWindowRect(GetFrameHwnd(), &rcWindow))
        return;
    if (::IsRectEmpty(&m_rcClose))
        RecalcCaptionLayout();
    SetHoveredButton(CaptionButtonAt({ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top}));
}

bool CVzNcFrameImpl::OnCaptionButtonRelease()
{
    const HWND hWnd = GetFrameHwnd();
    UINT nCommand = m_nPressedButton;
    RECT rcButton = {};
    GetCaptionButtonRect(rcButton, nCommand);
    if (nCommand == SC_MAXIMIZE && ::IsZoomed(hWnd))
        nCommand = SC_RESTORE;
    else if (nCommand == SC_MINIMIZE && ::IsIconic(hWnd))
        nCommand = SC_RESTORE;
    m_nHoveredButton = m_nPressedButton = 0;
    HideCaptionButtonTip(false);
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    RepaintFrame();
    POINT pt = {};
    if (!GetCursorInWindow(pt) || !::PtInRect(&rcButton, pt) || !IsCaptionButtonEnabled(nCommand))
        return true;
    // A refused close repaints the frame the question covered; a close carried out leaves nothing.
    if (SendOwnSysCommand(nCommand) && nCommand == SC_CLOSE)
        RepaintFrame();
    return true;
}

bool CVzNcFrameImpl::SendOwnSysCommand(UINT nSysCommand)
{
    CDeletionWatch watch(*this);
    ::SendMessageW(GetFrameHwnd(), WM_SYSCOMMAND, nSysCommand, 0);
    return !watch.IsDeleted();
}

CVzNcFrameImpl::CDeletionWatch::CDeletionWatch(CVzNcFrameImpl& frame)
    : m_frame(frame), m_pbOuter(std::exchange(frame.m_pbDeleted, &m_bDeleted))
{
}

CVzNcFrameImpl::CDeletionWatch::~CDeletionWatch()
{
    if (!m_bDeleted) {
        m_frame.m_pbDeleted = m_pbOuter;
        return;
    }
    // A watch further out learns it too: its frame is the same deleted object.
    if (m_pbOuter != nullptr)
        *m_pbOuter = true;
}

bool CVzNcFrameImpl::DropHoveredCaptionButton(POINT ptScreen, RECT& rcButtonScreen)
{
    RECT rcButton = {}, rcWindow = {};
    if (m_nHoveredButton == 0 || !::GetWindowRect(GetFrameHwnd(), &rcWindow))
        return false;
    GetCaptionButtonRect(rcButton, m_nHoveredButton);
    ::OffsetRect(&rcButton, rcWindow.left, rcWindow.top);
    if (::IsRectEmpty(&rcButton) || ::PtInRect(&rcButton, ptScreen))
        return false;
    m_nHoveredButton = 0;
    // A pressed button keeps the mouse until its release.
    if (m_nPressedButton == 0) {
        if (::GetCapture() == GetFrameHwnd())
            ::ReleaseCapture();
        HideCaptionButtonTip(false);
    }
    rcButtonScreen = rcButton;
    return true;
}

void CVzNcFrameImpl::RefreshAnimationState()
{
    if (m_nHoveredButton != 0 || m_nPressedButton != 0) {
        ForgetCaptionButtons(false);
        RepaintFrame();
    }
    // Only a pointer over the frame lights a button: one over a window that covers the frame, or over a
    // hidden frame, would have the frame take the mouse from under it.
    POINT ptCursor = {};
    const HWND hWnd = GetFrameHwnd();
    if (!::GetCursorPos(&ptCursor))
        return;
    const HWND hWndAtCursor = ::WindowFromPoint(ptCursor);
    if (hWndAtCursor == hWnd || ::IsChild(hWnd, hWndAtCursor))
        UpdateHoverTracking(ptCursor);
}

void CVzNcFrameImpl::ForgetCaptionButtons(bool bDestroyTip)
{
    // The capture a hovered or pressed button took goes with it: kept, the frame would take every mouse
    // message without a button to give it to, and no button would light or press again.
    const HWND hWnd = GetFrameHwnd();
    if ((m_nHoveredButton != 0 || m_nPressedButton != 0) && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_nHoveredButton = m_nPressedButton = 0;
    HideCaptionButtonTip(bDestroyTip);
}

void CVzNcFrameImpl::UpdateCaptionButtonTip()
{
    const HWND hWnd = GetFrameHwnd();
    const CString strTip = m_nHoveredButton != 0 ? GetCaptionButtonTip(m_nHoveredButton) : CString();
    if (strTip.IsEmpty()) {
        HideCaptionButtonTip(false);
        return;
    }
    RECT rcButton = {}, rcWindow = {};
    GetCaptionButtonRect(rcButton, m_nHoveredButton);
    ::GetWindowRect(hWnd, &rcWindow);
    ::OffsetRect(&rcButton, rcWindow.left, rcWindow.top);
    m_wndTip.SetText(strTip);
    m_wndTip.ShowForRect(hWnd, rcButton);
}

void CVzNcFrameImpl::HideCaptionButtonTip(bool bDestroy)
{
    if (m_wndTip.GetSafeHwnd() == nullptr)
        return;
    m_wndTip.Hide();
    if (bDestroy)
        m_wndTip.DestroyWindow();
}

// ---- Before the window ----

bool CVzNcFrameImpl::PreHandleMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    const bool bDwm = IsDwmCaptionMode();
    lResult = 0;
    switch (message) {
    case WM_CREATE:
        EmptyPartCache();
        ApplyDwmRenderingPolicy();
        if (IsThemedFrameEnabled())
            RecalcFrame();
        return false;
    case WM_DESTROY:
    case WM_NCDESTROY:
        m_bCreated = false;
        EmptyPartCache();
        return false;
    case WM_SETTINGCHANGE:
        EmptyPartCache();
        m_nAutoHideTaskBarEdge = kTaskBarNotAsked;
        if (wParam == SPI_SETWORKAREA && !bDwm && ::IsZoomed(hWnd))
            RefitMaximisedToWorkArea();
        return false;
    case WM_DISPLAYCHANGE:
        EmptyPartCache();
        m_nAutoHideTaskBarEdge = kTaskBarNotAsked;
        return false;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
        return !bDwm && IsLocked();
    case WM_ACTIVATE:
        OnActivate(wParam, lParam);
        return false;
    case WM_ACTIVATEAPP:
        m_bActiveCaption = wParam != 0 && IsFrameActive();
        InvalidateBridge(nullptr, false);
        RepaintFrame();
        return false;
    case WM_SETTEXT: {
        if (bDwm)
            return false;
        // The system paints its own caption while it stores a new text.
        const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
        ::SetWindowLongW(hWnd, GWL_STYLE, style & ~WS_CAPTION);
        lResult = DefaultFrameProc(message, wParam, lParam);
        ::SetWindowLongW(hWnd, GWL_STYLE, ::GetWindowLongW(hWnd, GWL_STYLE) | (style & WS_CAPTION));
        RepaintFrame();
        InvalidateBridge(nullptr, false);
        return true;
    }
    case WM_GETMINMAXINFO: {
        if ((m_nOptions & (kOptionSizingRunning | kOptionMovingRunning)) != 0)
            return false;
        DefaultFrameProc(message, wParam, lParam);
        MINMAXINFO* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        const bool bAnswered = GetMinMaxInfo(*pInfo);
        m_savedMinMaxInfo = *pInfo;
        return bAnswered;
    }
    case WM_SETICON:
        if (wParam == ICON_SMALL && lParam != 0 &&
            m_captionIcon.AssignFromHIcon(reinterpret_cast<HICON>(lParam), true)) {
            m_captionIcon.ScaleAll({16, 16});
            // The icon's place in the caption is a part of its own.
            EmptyPartCache();
        }
        return false;
    case WM_NCCALCSIZE:
        return OnNcCalcSize(lResult, wParam, lParam);
    case WM_NCHITTEST:
        if (IsBridgeInDwmCaption() && HitTestDwmCaption(lResult, lParam))
            return true;
        if (bDwm)
            return false;
        lResult = OnNcHitTest(lParam);
        return true;
    case WM_NCPAINT:
        if (bDwm)
            return false;
        TakeMdiActiveState();
        if (HDC hDC = ::GetWindowDC(hWnd)) {
            CDC dc;
            dc.Attach(hDC);
            PaintNcArea(dc, false);
            dc.Detach();
            ::ReleaseDC(hWnd, hDC);
        }
        return true;
    case WM_NCACTIVATE:
        if (bDwm)
            return false;
        if (IsMdiChild()) {
            m_bActiveCaption = wParam != FALSE;
            MdiChildNcActivate(wParam, lParam);
        }
        RepaintFrame();
        // The first activation goes to the system; later ones would draw its caption over ours.
        if (!m_bFirstActivationPassed) {
            m_bFirstActivationPassed = true;
            return false;
        }
        lResult = TRUE;
        return true;
    case WM_NCMOUSEMOVE:
        return !bDwm && OnCaptionButtonHover(message);
    case WM_MOUSEMOVE:
        return !bDwm && m_nHoveredButton != 0 && OnCaptionButtonHover(message);
    case WM_NCLBUTTONDOWN:
        return !bDwm && OnNcLButtonDown(lResult, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (!bDwm && ::GetCapture() == hWnd && m_nHoveredButton != 0)
            PressCaptionButton();
        return false;
    case WM_LBUTTONUP:
        return !bDwm && m_nPressedButton != 0 && OnCaptionButtonRelease();
    case WM_NCLBUTTONUP:
        return true;
    case WM_NCLBUTTONDBLCLK:
        return !bDwm && OnNcLButtonDblClk(wParam);
    case kMsgSystemCaptionDraw:
    case kMsgSystemFrameDraw:
        return !bDwm;
    case WM_INITDIALOG: {
        ApplyDwmRenderingPolicy();
        if (bDwm)
            return false;
        // The template gives the client size: grow the window by what the theme's caption adds.
        CVzPaintManager* pTheme = GetPaintManager();
        const int nCaption = pTheme != nullptr ? pTheme->GetFrameVerticalMetric(true, GetFrameWnd()) : 0;
        const int nDelta = nCaption - ::GetSystemMetrics(SM_CYCAPTION);
        WINDOWPLACEMENT placement = {sizeof(placement)};
        ::GetWindowPlacement(hWnd, &placement);
        if (nCaption > 0 && nDelta != 0 &&
            (placement.showCmd == SW_SHOWNORMAL || placement.showCmd == SW_RESTORE)) {
            const RECT& rc = placement.rcNormalPosition;
            ::SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top + nDelta,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
        ApplyWindowRegion(nullptr);
        return false;
    }
    case WM_SYSCOMMAND:
        return !bDwm && OnSysCommand(lResult, wParam, lParam);
    case WM_MDIACTIVATE:
    case WM_MDIRESTORE:
    case WM_MDIMAXIMIZE:
        if (!bDwm)
            OnMdiActivation(message, wParam, lParam);
        return false;
    default:
        return false;
    }
}

void CVzNcFrameImpl::OnActivate(WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    m_bActiveCaption = LOWORD(wParam) != WA_INACTIVE;
    if (!m_bActiveCaption && ::IsWindowEnabled(hWnd)) {
        // The frame itself or a control bar taking the activation leaves the caption active.
        const HWND hNew = reinterpret_cast<HWND>(lParam);
        CWnd* pNew = hNew != nullptr ? CWnd::FromHandlePermanent(hNew) : nullptr;
        m_bActiveCaption = hNew == hWnd || (pNew != nullptr && pNew->IsKindOf(RUNTIME_CLASS(CVzControlBar)));
    }
    if (::IsWindowEnabled(hWnd) && !IsDwmCaptionMode()) {
        ClearRegionApplied();
        ApplyWindowRegion(nullptr);
    }
    RepaintFrame();
    InvalidateBridge(nullptr, true);
}

bool CVzNcFrameImpl::OnNcCalcSize(LRESULT& lResult, WPARAM, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    if (::IsIconic(hWnd))
        return false;
    UseClientEdgeOnMdiClient();
    // A maximised child shows no frame: the MDI frame carries its caption buttons.
    if (IsMaximisedMdiChild())
        return false;
    const bool bBridgeInDwm = IsBridgeInDwmCaption();
    if (IsDwmCaptionMode() && !bBridgeInDwm) {
        // No bar draws in the caption, so the system's frame never reaches into the client area.
        const MARGINS margins = {};
        g_PaintManagerHolder.m_dwm.DwmExtendFrameIntoClientArea(hWnd, &margins);
        return false;
    }
    RECT* pProposed = reinterpret_cast<RECT*>(lParam);
    lResult = 0;
    if (IsLocked())
        return true;
    if (bBridgeInDwm) {
        // The system draws borders and caption; the bar's window reaches up into the caption.
        pProposed->left += ::GetSystemMetrics(SM_CXFRAME);
        pProposed->right -= ::GetSystemMetrics(SM_CXFRAME);
        pProposed->bottom -= ::GetSystemMetrics(SM_CYFRAME);
        ExtendDwmFrameForBridge();
        return true;
    }
    CVzPaintManager* pTheme = GetPaintManager();
    if (pTheme == nullptr)
        return false;
    RECT rcBorders = {}, rcWithCaption = {};
    pTheme->GetNcFrameBorders(rcBorders, rcWithCaption, GetFrameWnd());
    pProposed->left += rcWithCaption.left;
    pProposed->right -= rcWithCaption.right;
    pProposed->bottom -= rcWithCaption.bottom;
    pProposed->top += rcWithCaption.top;
    if (m_pBridge != nullptr && m_pBridge->IsCaptionShared())
        pProposed->top -= rcWithCaption.top - rcBorders.top;
    if (pProposed->bottom < pProposed->top)
        pProposed->bottom = pProposed->top;
    if (pProposed->right < pProposed->left)
        pProposed->right = pProposed->left;
    return true;
}

LRESULT CVzNcFrameImpl::OnNcHitTest(LPARAM lParam)
{
    if (m_bHitTestBusy)
        return 0;
    m_bHitTestBusy = true;
    // The asked point: probes for other points than the cursor's get their own answer.
    RECT rcWindow = {};
    ::GetWindowRect(GetFrameHwnd(), &rcWindow);
    const POINT ptScreen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const POINT pt = {ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top};
    POINT ptCursor = {};
    const bool bAtCursor = ::GetCursorPos(&ptCursor) && ptCursor.x == ptScreen.x && ptCursor.y == ptScreen.y;
    if (HRGN hHitRegion = m_pBridge != nullptr ? m_pBridge->GetHitRegion() : nullptr) {
        const bool bInside = ::PtInRegion(hHitRegion, pt.x, pt.y) != FALSE;
        ::DeleteObject(hHitRegion);
        if (bInside) {
            if (bAtCursor)
                ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENWSE));
            m_bHitTestBusy = false;
            return HTTOPLEFT;
        }
    }
    LRESULT nHit = HTCLIENT;
    UINT nCursorHit = 0;
    if (const UINT nButton = CaptionButtonAt(pt); nButton != 0) {
        nHit = HTCAPTION;
        nCursorHit = ButtonHitCode(nButton);
        RECT rcButton = {};
        GetCaptionButtonRect(rcButton, nButton);
        InvalidateBridge(&rcButton, false);
    } else {
        // Without the caption bits the system's default processing of what follows the hit test (the
        // cursor, activation, a click) never draws its own caption over the theme's.
        RemoveCaptionBits();
        static constexpr UINT kPartOrder[] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT, HTTOP,
                                              HTBOTTOM,  HTLEFT,     HTRIGHT,      HTSYSMENU,     HTCAPTION};
        for (const UINT nPart : kPartOrder) {
            RECT rc = {};
            GetFramePartRect(rc, nPart);
            if (::PtInRect(&rc, pt)) {
                nHit = nCursorHit = nPart;
                break;
            }
        }
    }
    // The system sets the cursor for the answered code, which over a button is the caption's; only a
    // test at the cursor itself may change its shape.
    if (nCursorHit != 0 && bAtCursor)
        UpdateCursor(ptCursor, nCursorHit, false);
    m_bHitTestBusy = false;
    return nHit;
}

bool CVzNcFrameImpl::OnNcLButtonDown(LRESULT& lResult, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    if ((m_nOptions & (kOptionOwnSizing | kOptionOwnMoving)) == 0)
        m_nOptions |= kOptionOwnSizing | kOptionOwnMoving;
    PressCaptionButton();
    const UINT nHit = static_cast<UINT>(wParam);
    if (nHit == HTSYSMENU) {
        lResult = 0;
        return false;
    }
    const bool bUsable = ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && !::IsZoomed(hWnd);
    const POINT ptStart = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (nHit == HTCAPTION && (m_nOptions & kOptionOwnMoving) != 0 && bUsable) {
        // A caption button is a handle too. Once the window followed the mouse, the release ends the
        // move and is no click: the button moved along under the cursor and would carry out its command.
        CDeletionWatch watch(*this);
        const bool bMoved = RunDragLoop(nHit, ptStart);
        if (!watch.IsDeleted() && bMoved && m_nPressedButton != 0)
            ForgetCaptionButtons(false);
    } else if (m_nPressedButton != 0) {
        lResult = 0;
    } else if (IsSizingHit(nHit) && (m_nOptions & kOptionOwnSizing) != 0 && bUsable && !::IsIconic(hWnd)) {
        RunDragLoop(nHit, ptStart);
    } else if (nHit == HTCAPTION || IsSizingHit(nHit)) {
        // A maximised window keeps its place: the system's loop would move it.
        lResult = 0;
    } else {
        lResult = DefaultFrameProc(WM_NCLBUTTONDOWN, wParam, lParam);
    }
    return true;
}

void CVzNcFrameImpl::PressCaptionButton()
{
    const HWND hWnd = GetFrameHwnd();
    if (IsMdiChild())
        ActivateMdiChild();
    else if (::GetActiveWindow() != hWnd)
        ::SetActiveWindow(hWnd);
    // The buttons are laid out again for the window as it is now.
    m_rcHelp = m_rcClose = m_rcMaximize = m_rcMinimize = {};
    POINT pt = {};
    m_nPressedButton = GetCursorInWindow(pt) ? CaptionButtonAt(pt) : 0;
    if (m_nPressedButton != 0) {
        RepaintFrame();
        ::SetCapture(hWnd);
    }
}

bool CVzNcFrameImpl::OnNcLButtonDblClk(WPARAM wParam)
{
    const HWND hWnd = GetFrameHwnd();
    if (wParam == HTCAPTION) {
        if (IsSysCommandEnabled(SC_RESTORE) || IsSysCommandEnabled(SC_MAXIMIZE))
            SendOwnSysCommand(::IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE);
        return true;
    }
    if (wParam == HTSYSMENU) {
        if (IsSysCommandEnabled(SC_CLOSE) && SendOwnSysCommand(SC_CLOSE))
            RepaintFrame();
        return true;
    }
    return false;
}

void CVzNcFrameImpl::PutCaptionBitsBack()
{
    const HWND hWnd = GetFrameHwnd();
    const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
    if ((style & WS_CAPTION) != (static_cast<LONG>(m_dwSavedStyle) & WS_CAPTION))
        ::SetWindowLongW(hWnd, GWL_STYLE, style | (static_cast<LONG>(m_dwSavedStyle) & WS_CAPTION));
}

void CVzNcFrameImpl::RefitMaximisedToWorkArea()
{
    const HWND hWnd = GetFrameHwnd();
    WINDOWPLACEMENT placement = {sizeof(placement)};
    if (!::GetWindowPlacement(hWnd, &placement))
        return;
    CVzPaintManager::MONITORINFODATA monitor;
    CVzPaintManager::stat_QueryMonitorInfoForHwnd(monitor, hWnd);
    // Passing through the normal state over the new work area makes the system take the new limits.
    WINDOWPLACEMENT normal = placement;
    normal.showCmd = SW_SHOWNORMAL;
    normal.rcNormalPosition = monitor.m_rcWorkArea;
    ::SetWindowPlacement(hWnd, &normal);
    ::SetWindowPlacement(hWnd, &placement);
}

bool CVzNcFrameImpl::OnSysCommand(LRESULT& lResult, WPARAM wParam, LPARAM lParam)
{
    const UINT nCommand = static_cast<UINT>(wParam & 0xFFF0);
    // Nothing of the toolkit stays open over a window that moves, changes its state or closes.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    CWnd::CancelToolTips();
    if (CVzPopupMenuTipWnd* pSiteTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
        pSiteTip != nullptr && pSiteTip->GetSafeHwnd() != nullptr)
        pSiteTip->Hide();
    ForgetCaptionButtons(true);
    if (nCommand == SC_SIZE || nCommand == SC_NEXTWINDOW || nCommand == SC_PREVWINDOW)
        return false;
    if (!IsSysCommandEnabled(nCommand))
        return false;
    PutCaptionBitsBack();
    if (IsPlacementSysCommandMode() && RunPlacementSysCommand(nCommand)) {
        lResult = 0;
        return true;
    }
    if (nCommand == SC_MINIMIZE && IsMdiChild() && MinimiseMdiChildBehindCover(lResult, wParam, lParam))
        return true;
    if (IsMdiChild() && nCommand != SC_MOVE)
        m_bMdiSysCommand = true;
    // The lock keeps the system from drawing its own frame while it carries the command out.
    if (nCommand != SC_CLOSE)
        ChangeLockCount(true);
    return false;
}

// ---- After the window ----

void CVzNcFrameImpl::PostHandleMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    const bool bThemed = IsThemedFrameEnabled();
    const bool bDwm = IsDwmCaptionMode();
    switch (message) {
    case WM_CREATE:
        m_bCreated = true;
        break;
    case WM_NCPAINT:
        if (IsBridgeInDwmCaption())
            PrintBridgeIntoDwmCaption();
        break;
    case WM_SIZE:
        if (!bThemed)
            break;
        // The buttons moved from under the pointer.
        ForgetCaptionButtons(false);
        EmptyPartCache();
        if (!bDwm && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
            ApplyWindowRegion(nullptr);
        // The active child forgets a caption button hovered before the frame changed size.
        if (const HWND hClient = GetMdiClient())
            if (const HWND hActive = reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0)))
                ::SendMessageW(hActive, WM_NCMOUSEMOVE, HTNOWHERE, 0);
        break;
    case WM_ENABLE:
        if (wParam == FALSE && m_bActiveCaption) {
            m_bActiveCaption = false;
            if (bThemed && !bDwm)
                RepaintFrame();
        }
        break;
    case WM_WINDOWPOSCHANGING:
        if (!bThemed || bDwm || m_bSettingRegion)
            break;
        if (IsMaximisedMdiChild())
            ::SetWindowRgn(hWnd, nullptr, FALSE);
        else
            ApplyWindowRegion(reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        if (!bThemed || bDwm)
            break;
        // The client places a maximised child again over its whole area; that placing must not start
        // another one.
        if (IsMaximisedMdiChild() && !m_bRelayingMdiClient) {
            m_bRelayingMdiClient = true;
            RECT rcClient = {};
            const HWND hClient = ::GetParent(hWnd);
            ::GetClientRect(hClient, &rcClient);
            ::SendMessageW(hClient, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.right, rcClient.bottom));
            m_bRelayingMdiClient = false;
        }
        if (m_bMdiSysCommand) {
            m_bMdiSysCommand = false;
            RepaintFrame();
            InvalidateBridge(nullptr, true);
        }
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if ((lParam & PRF_NONCLIENT) != 0 && bThemed && !bDwm && wParam != 0) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            const int nSaved = dc.SaveDC();
            RECT rcWindow = {}, rcClient = {};
            ::GetWindowRect(hWnd, &rcWindow);
            ::GetClientRect(hWnd, &rcClient);
            ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
            ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
            dc.ExcludeClipRect(&rcClient);
            PaintNcArea(dc, true);
            dc.RestoreDC(nSaved);
            dc.Detach();
        }
        if ((lParam & PRF_CHILDREN) != 0 && wParam != 0)
            CVzPaintManager::stat_PrintChildWindows(hWnd, message, reinterpret_cast<HDC>(wParam),
                                                    static_cast<UINT>(lParam), false);
        break;
    case WM_DWMCOMPOSITIONCHANGED: {
        // The system draws the caption now, or stops drawing it: the frame changes hands.
        ReapplyTheme();
        // A bar that drew into the system's caption leaves its pictures on whatever lay below.
        const HWND hWndBridge = GetBridgeHwnd();
        if (hWndBridge != nullptr && ::IsWindowVisible(hWndBridge) &&
            !g_PaintManagerHolder.m_dwm.IsCompositionEnabled())
            ::RedrawWindow(nullptr, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        break;
    }
    case WM_CAPTURECHANGED:
        if (bThemed && !bDwm && reinterpret_cast<HWND>(lParam) != hWnd)
            PutCaptionBitsBack();
        break;
    case WM_SYSCOMMAND: {
        const UINT nCommand = static_cast<UINT>(wParam & 0xFFF0);
        if (!bThemed || bDwm || nCommand == SC_SIZE || nCommand == SC_NEXTWINDOW || nCommand == SC_PREVWINDOW)
            break;
        if (nCommand != SC_CLOSE && IsLocked())
            ChangeLockCount(false);
        if (!::IsWindow(hWnd))
            break;
        if (IsMdiChild())
            AfterMdiChildSysCommand();
        else
            ApplyWindowRegion(nullptr);
        RecalcFrame();
        if (::IsWindowVisible(hWnd)) {
            if (nCommand == SC_MAXIMIZE || nCommand == SC_RESTORE)
                ::RedrawWindow(hWnd, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            else
                RepaintFrame();
        }
        break;
    }
    default:
        break;
    }
}
