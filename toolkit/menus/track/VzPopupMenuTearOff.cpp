// The tear-off of a menu: the start at the press on the tear-off bar, the notifications of the command
// target, the modal tracking loop, the hooks' input while it runs and the watched window's messages.
//
// Floating the target at the cursor needs a control bar that sits in a dock site; the bars of this
// toolkit have none yet, so a tear-off ends at its first step, after the command target was told of
// every stage, and the menu stays open.
//
// Sections: starting, tracking, hook input, watched window.
#include "toolkit/menus/track/VzPopupMenuTearOff.h"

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
        StartTearOff();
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
    return DoTrack();
}

// ---- Tracking ----

bool CVzPopupMenuWnd::TEAROFFNOTIFICATON::DoTrack()
{
    g_CurrentTearOff = this;
    m_nState &= ~kStateSkipHookedInShadows;
    m_nStage = kStageTracking;
    if (!m_hWndHooked && SetupHookWndSink(m_hWndTarget))
        m_hWndHooked = m_hWndTarget;
    while (!(m_nState & (kStateEnded | kStateStopRequested))) {
        if (!::IsWindow(m_hWndMenu))
            break;
        if (!::IsWindow(m_hWndTarget)) {
            m_nState |= kStateEnded;
            break;
        }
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
    // Without a control bar in a dock site there is nothing to float.
    m_nState |= kStateEnded;
}

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::PumpPendingMessages()
{
    // Removing by peeking: the hooks swallow most input now, and a blocking read would wait behind it.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            return;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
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

void CVzPopupMenuWnd::TEAROFFNOTIFICATON::RefreshShadows()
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
        bRefresh = ::IsWindowVisible(m_hWndHooked) != FALSE;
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
    RefreshShadows();
    return true;
}
