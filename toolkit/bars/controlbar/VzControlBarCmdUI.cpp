// CVzControlBar command update, tips, status prompts and help: the idle update with delayed visibility,
// the base caption-state update, the toolkit tip window of the bars, the status-bar prompt routine shared
// by menus and tool bars, context-help hit tests and the focus-change query.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
// Help hit-test answers of GetHelpContextId with a meaning of their own.
constexpr int kHelpNone = -3, kHelpNoContext = -2, kHelpDefault = -1;
// Help contexts of commands are offset into the command range.
constexpr LRESULT kHelpCommandBase = 0x10000;

// The answer record of "CVzControlBar::g_nMsgQueryFocusChangingEnabled".
struct QueryFocusChangingData
{
    bool bEnabled = true;
    CWnd* pWndToFocus = nullptr;
    LPARAM lCallerData = 0;
};
} // namespace

bool CVzControlBar::DoUpdateCmdUI(bool bDisableIfNoHandler)
{
    if (m_nBarOptions & kOptClosing)
        return true;
    if (!m_hWnd)
        return false;
    m_nBarOptions |= kOptClosing;
    OnUpdateCmdUI(IsInFixedMode() ? nullptr : GetDockingFrame(), bDisableIfNoHandler);
    m_nBarOptions &= ~kOptClosing;
    return true;
}

void CVzControlBar::stat_UpdateChildBarsCmdUI(CWnd* pParent, bool bDisableIfNoHandler)
{
    if (!pParent || !pParent->m_hWnd)
        return;
    // This runs after every idle-time message a dialog gets: the thread's bars are searched for the
    // parent's children, as walking the parent's children would cost a window-manager round trip each.
    // Collected first, and each looked up again before its update: an update may make or destroy bars.
    const HWND hParent = pParent->m_hWnd;
    const auto isChildBar = [hParent](CVzControlBar* pBar) {
        return pBar->m_hWnd && ::GetAncestor(pBar->m_hWnd, GA_PARENT) == hParent &&
               CWnd::FromHandlePermanent(pBar->m_hWnd) == pBar;
    };
    CArray<CVzControlBar*, CVzControlBar*> arrChildBars;
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i) {
        if (isChildBar(stat_GetBarAt(i)))
            arrChildBars.Add(stat_GetBarAt(i));
    }
    for (INT_PTR i = 0; i < arrChildBars.GetSize(); ++i) {
        for (INT_PTR j = 0; j < stat_GetBarCount(); ++j) {
            if (stat_GetBarAt(j) == arrChildBars[i] && isChildBar(arrChildBars[i])) {
                arrChildBars[i]->DoUpdateCmdUI(bDisableIfNoHandler);
                break;
            }
        }
    }
}

LRESULT CVzControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (stat_GetDraggingBar() || stat_LookupFrameFlag(GetDockingFrame()))
        return 0;
    // A delayed show or hide happens now, whether or not the bar updates its commands.
    const bool bVisible = (GetStyle() & WS_VISIBLE) != 0;
    UINT nShowFlag = 0;
    if ((m_nStateFlags & delayHide) && bVisible)
        nShowFlag = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) && !bVisible)
        nShowFlag = SWP_SHOWWINDOW;
    m_nStateFlags &= ~(delayHide | delayShow);
    if (nShowFlag)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     nShowFlag | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(m_nFlashAndUpdateFlags & kUpdateWhileHidden)) {
        if (!(GetStyle() & WS_VISIBLE) || (m_pDockBar && !(m_pDockBar->GetStyle() & WS_VISIBLE)))
            return 0;
    }
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    CFrameWnd* pTarget = pOwner && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                             ? static_cast<CFrameWnd*>(pOwner)
                             : GetParentFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, BOOL(wParam));
    return 0;
}

LRESULT CVzControlBar::OnInitialUpdate(WPARAM, LPARAM)
{
    return OnIdleUpdateCmdUI(TRUE, 0);
}

void CVzControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (IsInFixedMode() || (m_nTrackingModes & kTrackAnyResizeOrDrag) || stat_GetDraggingBar())
        return;
    if (!IsWindowVisible() && !(m_nFlashAndUpdateFlags & kUpdateWhileHidden))
        return;
    // The caption shows whether the cursor is over one of its buttons and whether the focus is in the
    // bar. A capture a button press left behind goes once the cursor is off the buttons and the button up.
    const BYTE nOldStates = m_nNcButtonStates;
    CPoint ptCursor;
    if (::GetCursorPos(&ptCursor)) {
        if (HitTestNcButtons(ptCursor) == HTCLIENT) {
            m_nNcButtonStates &= ~kNcOverButton;
            if (!(::GetAsyncKeyState(VK_LBUTTON) & 0x8000) && ::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        } else {
            m_nNcButtonStates |= kNcOverButton;
        }
    }
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus)))
        m_nNcButtonStates |= kNcActive;
    else
        m_nNcButtonStates &= ~kNcActive;
    if (nOldStates != m_nNcButtonStates) {
        SendMessage(WM_NCPAINT);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_NCPAINT);
        CFrameWnd* pFrame = IsWindowVisible() && IsFloating() ? GetParentFrame() : nullptr;
        if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
            pFrame->SendMessage(WM_NCPAINT);
    }
}

// ---- Tips ----

bool CVzControlBar::g_bBarTips = true;
bool CVzControlBar::g_bCommandPrompts = true;

CVzPopupMenuTipWnd* CVzControlBar::GetBarTipWindow() const
{
    if (!g_bBarTips || m_bSuppressTips || !(m_dwStyle & CBRS_TOOLTIPS))
        return nullptr;
    return CVzPopupMenuWnd::GetSite().GetTipWnd();
}

void CVzControlBar::ShowTipAtRect(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText)
{
    if (!pTipWnd || !m_hWnd)
        return;
    // A fixed bar along the bottom edge has its tips above the button, where the screen has room.
    const bool bAtBottom = m_pDockBar ? IsDockedAtBottom() : (!m_pDockSite && (m_dwStyle & CBRS_ALIGN_BOTTOM));
    const bool bAbove = IsFixedMode() && IsFixedDockStyle() && bAtBottom;
    pTipWnd->SetShapeKind(bAbove ? CVzPopupMenuTipWnd::kShapeAboveNoIcon : CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    pTipWnd->SetText(lpszText);
    pTipWnd->ShowForRect(m_hWnd, rcScreen);
}

void CVzControlBar::HideBarTip()
{
    // The site's tip window is made on first use; a bar that never showed a tip has none to hide.
    for (POSITION pos = CVzPopupMenuTipWnd::stat_GetTipList().GetHeadPosition(); pos;) {
        CVzPopupMenuTipWnd* pTipWnd = CVzPopupMenuTipWnd::stat_GetTipList().GetNext(pos);
        if (m_hWnd && pTipWnd->GetOwnerWnd() == m_hWnd)
            pTipWnd->Hide();
    }
}

// ---- Status prompts ----

LRESULT CVzControlBar::stat_SetMessageText(CWnd* pWnd, UINT nCmdId)
{
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd()))
        return 0;
    CWnd* pTarget = pWnd;
    if (!pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) && (pWnd->GetStyle() & WS_CHILD)) {
        if (CFrameWnd* pFrame = pWnd->GetParentFrame()) {
            // A floating bar's frame has no status bar: the frame it floats for shows the prompt. Any
            // other mini frame is a frame of its own.
            if (pFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)) && pFrame->GetParentFrame())
                pFrame = pFrame->GetParentFrame();
            pTarget = pFrame;
        }
    }
    // While customizing, buttons and items stand for commands to be arranged, not run: no prompts.
    if (const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(pWnd->m_hWnd);
        pSite && pSite->IsCustomizeMode())
        nCmdId = kIdlePromptId;
    if (g_bCommandPrompts && nCmdId != kIdlePromptId) {
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(pWnd->m_hWnd);
        const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nCmdId) : nullptr;
        CWnd* pStatus = pItem ? pTarget->GetDescendantWindow(kStatusBarId, TRUE) : nullptr;
        CStatusBar* pStatusBar = pStatus ? DYNAMIC_DOWNCAST(CStatusBar, pStatus) : nullptr;
        if (pStatusBar) {
            const int nPane = pStatusBar->CommandToIndex(0);
            if (nPane < 0)
                return -1;
            CString strTip;
            pItem->GetStatusTipText(strTip);
            pStatusBar->SetPaneText(nPane, strTip, TRUE);
            return 0;
        }
    }
    return pTarget->SendMessage(WM_SETMESSAGESTRING, nCmdId, 0);
}

// ---- Help ----

bool CVzControlBar::stat_IsFrameInHelpMode(CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return false;
    CFrameWnd* pFrame =
        pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetParentFrame();
    // Help mode belongs to the frame that entered it, which may sit above the bar's own frame (an MDI
    // frame above its child frames); mini frames never enter it.
    for (; pFrame; pFrame = pFrame->GetParentFrame()) {
        if (!pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && pFrame->m_bHelpMode)
            return true;
    }
    return false;
}

int CVzControlBar::GetHelpContextId(int, int)
{
    return kHelpDefault;
}

LRESULT CVzControlBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    if (::GetCapture() == m_hWnd)
        SendMessage(WM_CANCELMODE);
    const int nContext = GetHelpContextId(short(LOWORD(lParam)), short(HIWORD(lParam)));
    switch (nContext) {
    case kHelpNone:
        return 0;
    case kHelpNoContext:
        return -1;
    case kHelpDefault:
        return Default();
    default:
        return LRESULT(nContext) + kHelpCommandBase;
    }
}

// ---- Focus and activation ----

bool CVzControlBar::QueryFocusChangingEnabled(CWnd* pBarOrWnd, CWnd* pWndToFocus)
{
    if (!pBarOrWnd || !pBarOrWnd->m_hWnd)
        return false;
    CVzControlBar* pBar = DYNAMIC_DOWNCAST(CVzControlBar, pBarOrWnd);
    if (pBar && pBar->IsFixedMode() && pWndToFocus == pBar)
        return false;
    CWnd* pReceiver = pBar && pBar->m_pDockSite ? pBar->m_pDockSite : pBarOrWnd->GetParent();
    if (!pReceiver)
        return true;
    QueryFocusChangingData data;
    data.pWndToFocus = pWndToFocus;
    pReceiver->SendMessage(g_nMsgQueryFocusChangingEnabled, WPARAM(&data), 0);
    return data.bEnabled;
}

bool CVzControlBar::IsActiveWindowRelated() const
{
    // A floating bar's frame is owned by the frame it belongs to: either being active relates the bar.
    HWND hWndActive = ::GetActiveWindow();
    return hWndActive && m_hWnd &&
           CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, hWndActive, false, false, false);
}
