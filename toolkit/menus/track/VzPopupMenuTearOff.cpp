// The tear-off of a menu: the start at the press on the tear-off bar, the notifications of the command
// target, the modal tracking loop, the hooks' input while it runs and the watched window's messages.
// Away from the tear-off bar the target control bar floats under the cursor and the menu hides; back
// near the bar the menu shows again and the bar hides. A target that is no control bar with a dock site
// ends the tear-off at its first step, after the command target was told of every stage.
//
// Sections: starting, tracking, hook input, watched window.
#include "toolkit/menus/track/VzPopupMenuTearOff.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"

CVzPopupMenuWnd::TEAROFFNOTIFICATON* CVzPopupMenuWnd::g_CurrentTearOff = nullptr;

// ---- Starting ----

void CVzPopupMenuWnd::StartTearOff()
{
    POINT pt;
    if (!::GetCursorPos(&pt))
        return;
    HideTips(true);
    if (!IsAlive())
        return;
    ShowItemKeyTips(false);
    TEAROFFNOTIFICATON tearOff(this, pt);
    tearOff.Start();
}

void CVzPopupMenuWnd::OnTearOffBarClick(UINT message)
{
    // Any other button would count as a press here, and its release as a second one.
    if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN)
        PostMessage(kMsgStartTearOff);
}

bool CVzPopupMenuWnd::IsCursorOnTearOffBar()
{
    POINT pt;
    if (!HasTearOffBar() || !::GetCursorPos(&pt))
        return false;
    ScreenToClient(&pt);
    return HitTestItem(pt) == kAreaTearOffBar;
}

CVzPopupMenuWnd::TEAROFFNOTIFICATON::TEAROFFNOTIFICATON(CVzPopupMenuWnd* pMenu, POINT ptStart)
    : CVzHookSink(true), m_hWndMenu(pMenu->GetSafeHwnd()), m_pMenu(pMenu), m_ptStart(ptStart)
{
    m_rcStart = {ptStart.x - m_sizeDragThreshold.cx, ptStart.y - m_sizeDragThreshold.cy,
                 ptStart.x + m_sizeDragThreshold.cx, ptStart.y + m_sizeDragThreshold.cy};
}

CVzPopupMenuWnd::TEAROFFNOTIFICATON::~TEAROFFNOTIFICATON()
{
    if (g_CurrentTearOff == this)
        g_CurrentTearOff = nullptr;
    RemoveAllWndHooks();
}

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::Notify(int nStage)
{
    m_nStage = nStage;
    HWND hWndCmdTarget = m_pMenu->GetCmdTarget();
    if (::IsWindow(hWndCmdTarget))
        ::SendMessage(hWndCmdTarget, g_nMsgTearOff, reinterpret_cast<WPARAM>(this), 0);
}

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::Start()
{
    if (!::IsWindow(m_pMenu->GetCmdTarget()))
        return false;
    Notify(kStageStart);
    if (!m_hWndTarget || !::IsWindow(m_hWndTarget) || (m_nState & kStateEnded))
        return false;
    auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(m_hWndTarget));
    m_pTargetBar = pBar && pBar->m_pDockSite ? pBar : nullptr;
    return DoTrack();
}

// ---- Tracking ----

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::DoTrack()
{
    g_CurrentTearOff = this;
    m_nState &= ~kStateSkipHookedInShadows;
    m_nStage = kStageTracking;
    if (!m_hWndHooked) {
        // A floating bar is watched through its frame; a docked one once it floats.
        const HWND hWndWatch = !m_pTargetBar               ? m_hWndTarget
                               : m_pTargetBar->IsFloating() ? m_pTargetBar->GetParentFrame()->GetSafeHwnd()
                                                            : nullptr;
        if (hWndWatch && SetupHookWndSink(hWndWatch))
            m_hWndHooked = hWndWatch;
    }
    bool bFirst = true;
    while (!(m_nState & (kStateEnded | kStateStopRequested))) {
        if (!::IsWindow(m_hWndMenu))
            break;
        if (!::IsWindow(m_hWndTarget)) {
            m_nState |= kStateEnded;
            break;
        }
        // The hooks hand every input to the steps: between steps there is nothing to do but wait, also
        // for input that came while the step ran (a step peeks at the queue, so that input is not new).
        if (!bFirst)
            ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        bFirst = false;
        PumpPendingMessages();
        TrackStep(false);
        CVzPaintManager::stat_PassPaintMessagesAll();
    }
    if (::GetCapture() == m_hWndTarget)
        ::ReleaseCapture();
    RemoveAllWndHooks();
    m_hWndHooked = nullptr;
    // The loop is over before the menus close: closing them is refused while a tear-off runs.
    if (g_CurrentTearOff == this)
        g_CurrentTearOff = nullptr;
    if (::IsWindow(m_hWndMenu)) {
        Notify(kStageEnd);
        if (::IsWindow(m_hWndMenu) && !::IsWindowVisible(m_hWndMenu)) {
            CVzMenuBarsLink::NotifyMenuTrackingEnded();
            CVzPopupMenuWnd::stat_CloseOpenMenus();
            if (CVzMenuBarsLink::IsMenuTracking())
                CVzMenuBarsLink::ReleasePressedButtons();
        }
    }
    return (m_nState & kStateStopRequested) != 0;
}

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::TrackStep(bool bStop)
{
    if ((m_nState & kStateStopRequested) || !::IsWindow(m_hWndTarget) || !::IsWindow(m_hWndMenu) ||
        CWnd::FromHandlePermanent(m_hWndMenu) != m_pMenu)
        return;
    Notify(kStageTracking);
    CVzControlBar* pBar = m_pTargetBar;
    POINT ptCursor;
    if (!pBar || !::IsWindow(pBar->m_hWnd) || !pBar->m_pDockSite || !::IsWindow(pBar->m_pDockSite->m_hWnd) ||
        !::GetCursorPos(&ptCursor)) {
        m_nState |= kStateEnded;
        return;
    }
    if (IsNearTearOffBar(ptCursor))
        ShowMenuAgain(*pBar);
    else
        FloatBarAt(*pBar, ptCursor);
    if (::IsWindow(m_hWndTarget) && ::GetCapture() != m_hWndTarget)
        ::SetCapture(m_hWndTarget);
}

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::IsNearTearOffBar(POINT ptScreen)
{
    if (::PtInRect(&m_rcStart, ptScreen))
        return true;
    RECT rcBar;
    if (!::IsWindow(m_hWndMenu) || !m_pMenu->GetItemRect(kAreaTearOffBar, rcBar, false))
        return false;
    m_pMenu->ClientToScreen(&rcBar);
    ::InflateRect(&rcBar, 0, kNearBarMargin);
    return ::PtInRect(&rcBar, ptScreen) != FALSE;
}

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::ShowMenuAgain(CVzControlBar& bar)
{
    if (!::IsWindowVisible(m_hWndMenu)) {
        if (bar.IsVisible())
            bar.m_pDockSite->ShowControlBar(&bar, FALSE, FALSE);
        m_nState |= kStateSkipHookedInShadows;
        CVzPaintManager::stat_PassPaintMessagesAll();
        ::ShowWindow(m_hWndMenu, SW_SHOWNA);
        // What lay under the parents' shadows has changed while the bar floated there.
        for (CVzPopupMenuWnd* pParent = m_pMenu->GetParentMenu(); pParent; pParent = pParent->GetParentMenu()) {
            pParent->m_shadowPopup.DropCachedShadow();
            pParent->m_shadowExclude.DropCachedShadow();
            if (pParent->GetSafeHwnd())
                pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        }
        m_pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        m_nState &= ~kStateSkipHookedInShadows;
    }
    CVzShadowCtrl& shadow = m_pMenu->GetShadowWindow();
    if (::IsWindow(m_hWndMenu) && shadow.GetSafeHwnd() && !shadow.IsWindowVisible())
        shadow.ShowWindow(SW_SHOWNA);
}

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::FloatBarAt(CVzControlBar& bar, POINT ptCursor)
{
    CFrameWnd* pDockSite = bar.m_pDockSite;
    bool bNewShadows = false;
    if (!(m_nState & kStateLeftBar)) {
        m_nState |= kStateLeftBar;
        if (bar.IsVisible()) {
            // A bar floating away from the menus leaves their shadows as they are.
            CRect rcFrame(0, 0, 0, 0);
            if (bar.IsFloating())
                bar.GetParentFrame()->GetWindowRect(rcFrame);
            bNewShadows = !bar.IsFloating() || m_pMenu->IntersectsChain(rcFrame, true);
            pDockSite->ShowControlBar(&bar, FALSE, FALSE);
            CVzPaintManager::stat_PassPaintMessagesAll();
        }
    }
    const CPoint ptFrame(ptCursor.x - kFloatOffsetX, ptCursor.y - kFloatOffsetY);
    if (!bar.IsInFixedMode() && !bar.IsFloating()) {
        bar.FloatControlBar(ptFrame.x, ptFrame.y, CBRS_ALIGN_TOP);
        CVzPaintManager::stat_PassPaintMessagesAll();
        m_pMenu->RefreshShadows();
    } else if (bNewShadows) {
        CVzPaintManager::stat_PassPaintMessagesAll();
        m_pMenu->RefreshShadows();
    }
    if (!::IsWindow(m_hWndMenu))
        return;
    // Each menu's shadow window stays right behind its menu while the floating bar moves over them.
    for (CVzPopupMenuWnd* pMenu = m_pMenu; pMenu; pMenu = pMenu->GetParentMenu()) {
        CVzShadowCtrl& shadow = pMenu->GetShadowWindow();
        if (pMenu->GetSafeHwnd() && pMenu->IsWindowVisible() && shadow.GetSafeHwnd() && shadow.IsWindowVisible())
            shadow.SetWindowPos(pMenu, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (::IsWindowVisible(m_hWndMenu))
        ::ShowWindow(m_hWndMenu, SW_HIDE);
    CVzShadowCtrl& shadow = m_pMenu->GetShadowWindow();
    if (shadow.GetSafeHwnd() && shadow.IsWindowVisible())
        shadow.ShowWindow(SW_HIDE);
    // A bar that stays docked (fixed mode) shows again where it is, in place of the hidden menu.
    if (bar.IsFloating()) {
        CFrameWnd* pFrame = bar.GetParentFrame();
        CRect rcFrame;
        pFrame->GetWindowRect(rcFrame);
        if (rcFrame.TopLeft() != ptFrame)
            bar.FloatControlBar(ptFrame.x, ptFrame.y, CBRS_ALIGN_TOP);
        if (!m_hWndHooked && SetupHookWndSink(pFrame->m_hWnd))
            m_hWndHooked = pFrame->m_hWnd;
    }
    if (!bar.IsVisible() || !bar.IsWindowVisible())
        pDockSite->ShowControlBar(&bar, TRUE, FALSE);
    CRect rcBar;
    bar.GetWindowRect(rcBar);
    for (CVzPopupMenuWnd* pMenu = m_pMenu; pMenu; pMenu = pMenu->GetParentMenu()) {
        CRect rcMenu, rcCommon;
        if (!pMenu->GetSafeHwnd() || !pMenu->IsWindowVisible())
            continue;
        pMenu->GetWindowRect(rcMenu);
        if (rcCommon.IntersectRect(rcMenu, rcBar))
            pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
}

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::PumpPendingMessages(bool bRunIdle)
{
    // Removing by peeking: the hooks swallow most input now, and a blocking read would wait behind it.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The application ends: so does the tear-off, and the loop above sees the request again.
            ::PostQuitMessage(int(msg.wParam));
            m_nState |= kStateStopRequested;
            return;
        }
        // Input that reached the queue past the hooks (the press that started the tear-off runs inside
        // the mouse hook, which is not entered again meanwhile) is handled as the hooks would.
        if (g_CurrentTearOff == this && OnInputMessage(msg.message))
            continue;
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    if (!bRunIdle)
        return;
    CWinThread* pThread = AfxGetThread();
    LONG nCount = 0;
    while (pThread && pThread->OnIdle(nCount))
        ++nCount;
}

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::OnInputMessage(UINT message)
{
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)
        return OnHookMouseMove();
    if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL)
        return OnHookMouseWheel();
    if ((message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
        (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK))
        return OnHookMouseClick(message);
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        return OnHookKey();
    return false;
}

// ---- Hook input ----

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::OnHookMouseWheel()
{
    return g_CurrentTearOff == this;
}

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::OnHookMouseMove()
{
    if (g_CurrentTearOff != this)
        return false;
    TrackStep(true);
    return true;
}

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::OnHookMouseClick(UINT message)
{
    if (g_CurrentTearOff != this)
        return false;
    const bool bRelease = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP ||
                          message == WM_NCLBUTTONUP || message == WM_NCRBUTTONUP || message == WM_NCMBUTTONUP;
    if (bRelease) {
        TrackStep(true);
        m_nState |= kStateStopRequested;
        if (::IsWindow(m_hWndMenu))
            ::PostMessage(m_hWndMenu, WM_CANCELMODE, 0, 0);
    }
    return true;
}

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::OnHookKey()
{
    if (g_CurrentTearOff != this)
        return false;
    TrackStep(true);
    m_nState |= kStateStopRequested;
    if (::IsWindow(m_hWndMenu))
        ::PostMessage(m_hWndMenu, WM_CANCELMODE, 0, 0);
    return true;
}

// ---- Watched window ----

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::RepaintBitmapShadows()
{
    for (CVzPopupMenuWnd* pMenu = m_pMenu; pMenu; pMenu = pMenu->GetParentMenu())
        if (pMenu->GetSafeHwnd() && pMenu->UseBitmapShadow())
            pMenu->Invalidate(TRUE);
    m_rcCustomFloat = RECT{};
    CVzPaintManager::stat_PassPaintMessagesAll();
}

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage,
                                                       WPARAM& wParam, LPARAM& lParam)
{
    if (!::IsWindow(m_hWndHooked) || !::IsWindow(m_hWndMenu))
        return CVzHookSink::OnHookWndMsg(lResult, hWndHooked, nMessage, wParam, lParam);
    m_nState &= ~kStateSkipHookedInShadows;
    bool bRefresh = false;
    if (nMessage == WM_SIZE || nMessage == WM_WINDOWPOSCHANGED) {
        // Without a bar the watched window is the target itself; its moves change what the shadows cover.
        // A bar's frame refreshes them as it is shown, hidden and placed, not at every move.
        bRefresh = !m_pTargetBar && ::IsWindowVisible(m_hWndHooked);
    } else if (nMessage == WM_SHOWWINDOW && wParam == 0) {
        m_nState |= kStateSkipHookedInShadows;
        bRefresh = true;
    } else if (nMessage == g_nMsgCustomFloatPos && HWND(wParam) == m_hWndHooked && lParam) {
        m_rcCustomFloat = *reinterpret_cast<const RECT*>(lParam);
        bRefresh = true;
    }
    if (!bRefresh)
        return CVzHookSink::OnHookWndMsg(lResult, hWndHooked, nMessage, wParam, lParam);
    lResult = CallOriginalWndProcWithMessage(nMessage, wParam, lParam);
    RepaintBitmapShadows();
    return true;
}
