// CVzMenuControlBar's window hook: what the bar does with the messages of the frame (or, in fixed
// mode, its parent), of the active MDI child and of the MDI client, and the arrow navigation between
// the bar's menus and the system menus.
//
// Sections: dispatch; frame; MDI child; MDI client; navigation between menus.
#include "toolkit/bars/commandbars/VzMenuControlBar.h"

#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// A control's notification 0 (a button's click) comes with the control's window; a menu's or an
// accelerator's command without one.
bool IsMenuOrAcceleratorCommand(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The high word of wParam is 0 for a menu command and 1 for an accelerator. An edit control's
    // EN_CHANGE (0x0300) fails both tests, and a button's click fails on lParam, which carries the
    // button's window.
    return nMessage == WM_COMMAND && lParam == 0 && (HIWORD(wParam) == 0 || HIWORD(wParam) == 1);
}

// The frame messages that end menu tracking and keyboard mode.
bool EndsTracking(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Both the frame handler and the child handler ask this. The child handler adds
    // WM_WINDOWPOSCHANGED on its own, so a message added here affects both windows.
    return nMessage == WM_SIZE || nMessage == WM_ACTIVATEAPP || nMessage == WM_SYSCOMMAND ||
           IsMenuOrAcceleratorCommand(nMessage, wParam, lParam);
}

// Returns true so that it can end a return expression: in "Track...() && Consume(lResult)" the
// result is zeroed only when the menu was opened, and otherwise the handler returns false with
// lResult untouched.
bool Consume(LRESULT& lResult)
{
    lResult = 0;
    return true;
}

bool IsMaximized(HWND hWnd)
{
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement fails unless the length is set beforehand. A failed call, for example on
    // a destroyed window, reads as not maximized.
    placement.length = sizeof(placement);
    return ::GetWindowPlacement(hWnd, &placement) && placement.showCmd == SW_SHOWMAXIMIZED;
}

bool IsMinimized(HWND hWnd)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    return ::GetWindowPlacement(hWnd, &placement) && placement.showCmd == SW_SHOWMINIMIZED;
}

bool IsWinXPOrLater()
{
    return (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsWinXPOrLater) != 0;
}
} // namespace

// ---- Dispatch ----

bool CVzMenuControlBar::OnHookWndMsg(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam,
                                     LPARAM& lParam)
{
    // Without a window, or when the handle no longer maps to this object, the bar must not act on
    // hooked messages. It also stays passive while a bar is being dragged, so menus and keyboard
    // mode are not touched in the middle of a drag.
    if (!m_hWnd || CWnd::FromHandlePermanent(m_hWnd) != this || stat_IsAnyBarDragging())
        return CVzHookSink::OnHookWndMsg(lResult, hWnd, nMessage, wParam, lParam);
    if (IsFrameWindowOf(hWnd))
        return OnFrameHookMessage(lResult, hWnd, nMessage, wParam, lParam);
    // m_hWndHooked has two meanings: the active MDI child normally, the parent window in fixed
    // mode. The mode test keeps a fixed bar's parent from being treated as a child.
    if (!IsInFixedMode() && hWnd == m_hWndHooked)
        return OnChildHookMessage(lResult, hWnd, nMessage, wParam, lParam);
    if (!IsInFixedMode() && hWnd == GetMdiClientHandle())
        return OnMdiClientHookMessage(lResult, hWnd, nMessage, wParam, lParam);
    if (IsInFixedMode() && TranslateHookedMessage(hWnd, nMessage, wParam, lParam))
        return true;
    return CVzHookSink::OnHookWndMsg(lResult, hWnd, nMessage, wParam, lParam);
}

// Wraps the hooked message in a MSG for TranslateMenuMessage. Time and point are zero, so the
// translation cannot rely on them here, and since wParam and lParam are copies it cannot alter
// what the caller passes on afterwards.
bool CVzMenuControlBar::TranslateHookedMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (!IsInFixedMode()) {
        if (nMessage == WM_STYLECHANGING || nMessage == WM_STYLECHANGED)
            return false;
        // This runs for nearly every hooked message that gets this far, so DropFrameWindowMenu has
        // to be cheap and harmless when repeated.
        DropFrameWindowMenu();
    }
    MSG msg = {hWnd, nMessage, wParam, lParam, 0, {0, 0}};
    return TranslateMenuMessage(&msg);
}

// Ends capture, keyboard mode and pressed buttons. A child's message goes further than the
// frame's: it ignores the option that keeps tracking alive and also closes the open pop-ups, but
// it spares the capture of a bar that is being resized or dragged.
void CVzMenuControlBar::EndTrackingForFrameMessage(bool bFromChild)
{
    // Cleared ahead of the early return, so a half-typed Alt+keypad character is forgotten even
    // when tracking is kept.
    m_nOptionsB &= ~kStateAltNumpad;
    if (!bFromChild && IsTrackingKeptOnFrameMessages())
        return;
    HWND hWndCapture = ::GetCapture();
    if (hWndCapture == m_hWnd) {
        ::ReleaseCapture();
    } else if (hWndCapture) {
        // Only a capture held by a toolkit bar is released. FromHandlePermanent gives null for a
        // window without a permanent MFC object, and such a window keeps its capture.
        CWnd* pCapture = CWnd::FromHandlePermanent(hWndCapture);
        auto* pBar = pCapture ? DYNAMIC_DOWNCAST(CVzControlBar, pCapture) : nullptr;
        if (pBar && (!bFromChild || !(pBar->m_nTrackingModes & kTrackAnyResizeOrDrag)))
            ::ReleaseCapture();
    }
    LeaveKeyboardMode(true);
    if (g_bMenuTracking)
        stat_ReleasePressedButtons();
    if (bFromChild)
        CVzPopupMenuWnd::stat_CloseOpenMenus();
}

// ---- Frame ----

bool CVzMenuControlBar::OnFrameHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam,
                                           LPARAM& lParam)
{
    const bool bFixed = IsInFixedMode();
    if (nMessage == WM_PARENTNOTIFY && CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return Consume(lResult);
    // Ending the tracking is only a side effect: the message itself still goes to the base sink.
    // It returns before the keyboard translation, so these messages do not reach
    // TranslateMenuMessage from here.
    if (EndsTracking(nMessage, wParam, lParam)) {
        EndTrackingForFrameMessage(false);
        return CVzHookSink::OnHookWndMsg(lResult, hWnd, nMessage, wParam, lParam);
    }
    // With the option on, the press is swallowed so that the default processing does not open the
    // standard system menu. The toolkit's menu follows on the button's release, handled below.
    if (!bFixed && (nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCRBUTTONDOWN) && wParam == HTSYSMENU) {
        lResult = 0;
        // Without the option the frame shows its own system menu.
        if (!(m_nOptionsA & kOptFrameSysMenu) && hWnd == GetFrameWindowHandle())
            return false;
        return true;
    }
    if (!bFixed && nMessage == WM_NCRBUTTONDOWN && wParam == HTCAPTION) {
        g_bMenuExpanded = false;
        if (IsCustomizeMode())
            return Consume(lResult);
        POINT ptCursor = {};
        if (!::GetCursorPos(&ptCursor))
            return Consume(lResult);
        // If no menu could be opened, false leaves the press to the frame's normal processing.
        return TrackFrameSystemMenu(&ptCursor, false) && Consume(lResult);
    }
    if (!bFixed && ((nMessage == WM_NCLBUTTONUP && wParam == HTSYSMENU) ||
                    (nMessage == WM_NCRBUTTONUP && (wParam == HTCAPTION || wParam == HTSYSMENU)))) {
        g_bMenuExpanded = false;
        POINT ptCursor = {};
        // A right click opens the menu at the cursor. A left click on the icon passes null and
        // leaves the placement to TrackFrameSystemMenu.
        const bool bWithPoint = nMessage == WM_NCRBUTTONUP;
        if (bWithPoint && !::GetCursorPos(&ptCursor))
            return Consume(lResult);
        if (IsCustomizeMode())
            return Consume(lResult);
        return TrackFrameSystemMenu(bWithPoint ? &ptCursor : nullptr, false) && Consume(lResult);
    }
    if (!bFixed && nMessage == CVzPopupMenuWnd::g_nMsgNotifyMenuClosed) {
        SetSystemMenuTracked(false);
        return false;
    }
    if (nMessage == CVzPopupMenuWnd::g_nMsgPopupNext || nMessage == CVzPopupMenuWnd::g_nMsgPopupPrev) {
        lResult = 0;
        return NavigateBetweenMenus(nMessage == CVzPopupMenuWnd::g_nMsgPopupNext);
    }
    if (nMessage == CVzPopupMenuWnd::g_nMsgNotifyMenuExpanded) {
        // The mouse branches above clear this flag before they open a system menu.
        // NavigateBetweenMenus does not clear it itself when it moves on with the arrows.
        g_bMenuExpanded = true;
        return Consume(lResult);
    }
    if (TranslateHookedMessage(hWnd, nMessage, wParam, lParam))
        return true;
    return CVzHookSink::OnHookWndMsg(lResult, hWnd, nMessage, wParam, lParam);
}

// ---- MDI child ----

bool CVzMenuControlBar::OnChildHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam,
                                           LPARAM& lParam)
{
    if (nMessage == WM_PARENTNOTIFY && CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return Consume(lResult);
    // Any change of the child's position or size ends tracking too, even one that leaves its frame
    // alone.
    if (EndsTracking(nMessage, wParam, lParam) || nMessage == WM_WINDOWPOSCHANGED) {
        EndTrackingForFrameMessage(true);
        // lParam points to a WINDOWPOS only for this message, so the message test must come before
        // the cast.
        const bool bFrameChanged = nMessage == WM_WINDOWPOSCHANGED &&
                                   (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED);
        // A plain move, without SWP_FRAMECHANGED, ends tracking but neither drops the frame's menu
        // nor posts an update. WM_ACTIVATEAPP, WM_SYSCOMMAND and menu commands do drop it, but
        // post nothing.
        if (nMessage != WM_SIZE && (nMessage != WM_WINDOWPOSCHANGED || bFrameChanged)) {
            DropFrameWindowMenu();
            // Updates are posted, not run, because the child is still in the middle of its
            // position change. A maximized child whose document button is already on the bar needs
            // none.
            if (bFrameChanged && !IsCustomizeMode()) {
                // A child that stops being maximized loses the MDI buttons, one that becomes maximized
                // gets them.
                if (!IsMaximized(hWnd))
                    PostDelayedUpdate();
                else if (GetButtonCount() > 0 && !GetDocButton() && IsMdiDocButtonsAllowed())
                    PostDelayedUpdate();
            }
        }
        return CVzHookSink::OnHookWndMsg(lResult, hWnd, nMessage, wParam, lParam);
    }
    const bool bSysMenuHit = wParam == HTSYSMENU;
    // With the option off this returns false and the child shows its own system menu.
    if ((nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCRBUTTONDOWN) && bSysMenuHit)
        return (m_nOptionsB & kOptChildSysMenu) && Consume(lResult);
    const bool bMinimized = IsMinimized(hWnd);
    // The child processes a press on its minimized caption itself, which lets it be moved; the
    // matching release is swallowed by the next test.
    if (nMessage == WM_NCLBUTTONDOWN && wParam == HTCAPTION && bMinimized && ::IsIconic(hWnd))
        return false;
    if (nMessage == WM_NCLBUTTONUP && wParam == HTCAPTION && bMinimized)
        return true;
    const bool bCaptionClickOfMinimized = nMessage == WM_NCLBUTTONDOWN && wParam == HTCAPTION && bMinimized;
    const bool bSysMenuUp = (nMessage == WM_NCLBUTTONUP || nMessage == WM_NCRBUTTONUP) && bSysMenuHit;
    const bool bCaptionRightUp = nMessage == WM_NCRBUTTONUP && wParam == HTCAPTION && !::IsIconic(hWnd);
    if (bCaptionClickOfMinimized || bSysMenuUp || bCaptionRightUp) {
        g_bMenuExpanded = false;
        POINT ptCursor = {};
        const bool bWithPoint = nMessage == WM_NCRBUTTONUP;
        if (bWithPoint && !::GetCursorPos(&ptCursor))
            return Consume(lResult);
        if (IsCustomizeMode())
            return Consume(lResult);
        return TrackChildSystemMenu(bWithPoint ? &ptCursor : nullptr, false) && Consume(lResult);
    }
    // Unlike the release, the press is not tested for a minimized child, so a right press on a
    // minimized caption opens the menu as well.
    if (nMessage == WM_NCRBUTTONDOWN && wParam == HTCAPTION) {
        if (IsCustomizeMode())
            return Consume(lResult);
        g_bMenuExpanded = false;
        POINT ptCursor = {};
        if (!::GetCursorPos(&ptCursor))
            return Consume(lResult);
        return TrackChildSystemMenu(&ptCursor, false) && Consume(lResult);
    }
    if (nMessage == CVzPopupMenuWnd::g_nMsgNotifyMenuClosed) {
        // The message is consumed here, while the frame handler clears the same flag and lets the
        // message go on.
        SetSystemMenuTracked(false);
        return true;
    }
    if (nMessage == CVzPopupMenuWnd::g_nMsgPopupPrev) {
        lResult = 0;
        // Left from the child's system menu goes to the frame's system menu first. Only if that
        // does not open and its option is off does the bar follow: with no button pressed (-1),
        // the search backward gives the last usable button.
        if (IsCustomizeMode() || TrackFrameSystemMenu(nullptr, true))
            return true;
        if (m_nOptionsA & kOptFrameSysMenu)
            return false;
        return OpenNeighbourMenu(m_nPressedIndex, NextMenuButton(m_nPressedIndex, false));
    }
    if (nMessage == CVzPopupMenuWnd::g_nMsgPopupNext) {
        lResult = 0;
        // Neither a button's menu nor a system menu is open, so there is nothing to move on from
        // and the message is just consumed.
        if (m_nPressedIndex < 0 && !IsSystemMenuTracked())
            return true;
        return OpenNeighbourMenu(m_nPressedIndex, NextMenuButton(m_nPressedIndex, true));
    }
    if (TranslateHookedMessage(hWnd, nMessage, wParam, lParam))
        return true;
    return CVzHookSink::OnHookWndMsg(lResult, hWnd, nMessage, wParam, lParam);
}

// ---- MDI client ----

bool CVzMenuControlBar::OnMdiClientHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam,
                                               LPARAM& lParam)
{
    switch (nMessage) {
    case WM_PARENTNOTIFY:
        if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
            return Consume(lResult);
        break;
    case WM_MDISETMENU: {
        // Detach gives up the old handle without destroying it, because it is returned to the
        // sender below. A null wParam leaves m_menuMdi empty.
        HMENU hOld = m_menuMdi.Detach();
        if (wParam)
            m_menuMdi.Attach(HMENU(wParam));
        // The menu an item active in place merged goes on the frame's window itself; the bar's buttons
        // stay those of the container's menu.
        if (IsOleInPlaceActive()) {
            if (HWND hWndFrame = GetFrameWindowHandle(); hWndFrame && wParam)
                ::SetMenu(hWndFrame, HMENU(wParam));
        } else {
            // The bar shows the menus in place of the frame, so a menu still attached to the
            // frame's window is taken off and the buttons are rebuilt later.
            if (HWND hWndFrame = GetFrameWindowHandle(); hWndFrame && ::GetMenu(hWndFrame))
                ::SetMenu(hWndFrame, nullptr);
            PostDelayedUpdate();
        }
        // The client gets zeros instead of the real handles, so it does not put the new menu on
        // the frame itself.
        CallOriginalWndProcWithParams(0, 0);
        // Set after the client's call so that its answer does not replace the previous menu, which
        // senders of WM_MDISETMENU expect back.
        lResult = LRESULT(hOld);
        SyncMdiChildHook();
        // SyncMdiChildHook has just run directly, so no sync is outstanding any more.
        m_nOptionsA &= ~kOptMdiSyncPending;
        return true;
    }
    case WM_MDIREFRESHMENU:
        CallOriginalWndProcWithParams(0, 0);
        SyncMdiChildHook();
        m_nOptionsA &= ~kOptMdiSyncPending;
        return Consume(lResult);
    case WM_CONTEXTMENU: {
        // Zeroes the result first, so that every exit of this case can simply return true.
        Consume(lResult);
        CFrameWnd* pFrame = GetDockingFrame();
        if (!pFrame || IsCustomizeMode() || stat_IsFrameInHelpMode(pFrame))
            return true;
        POINT ptCursor = {};
        if (!::GetCursorPos(&ptCursor))
            return true;
        CWnd* pOwner = GetOwner() ? GetOwner() : GetParent();
        CVzPopupMenuWnd* pPopup =
            CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
        if (!pPopup)
            return true;
        // The order matters: the root menu must exist before the bars' entries are added, and the
        // count is read last. If any step fails or nothing was added, the pop-up is still owned
        // here and is deleted.
        if (!pPopup->CreateRootMenu(pOwner ? pOwner->m_hWnd : nullptr) ||
            !CVzDockBar::stat_FillBarsContextMenu(pFrame, pPopup, POPUP_MENU_EVENT_DATA::kMenuBarFrameMenu,
                                                  this, WM_CONTEXTMENU) ||
            pPopup->ItemGetCount() == 0) {
            delete pPopup;
            return true;
        }
        if (pOwner)
            pOwner->SetFocus();
        stat_ShowBarMenu(pPopup, CVzPopupMenuWnd::TPMX_OWNERDRAW, CPoint(ptCursor));
        return true;
    }
    case WM_MDINEXT:
        // The next child would leave the item active in place behind.
        if (IsOleInPlaceActive())
            return Consume(lResult);
        [[fallthrough]];
    case WM_MDIACTIVATE:
    case WM_MDIDESTROY: {
        // Both are posted because the client has not handled the message yet: at this moment the
        // old child is still the active or existing one.
        PostDelayedMdiSync();
        PostDelayedUpdate();
        if (nMessage != WM_MDIACTIVATE || !IsWinXPOrLater())
            break;
        // The client must switch first, so that WM_MDIGETACTIVE reports the state after the
        // activation. Here wParam is the child being activated.
        lResult = CallOriginalWndProc();
        // The newly activated child of a maximized set is re-framed, so that it shows without caption.
        BOOL bMaximized = FALSE;
        ::SendMessage(hWnd, WM_MDIGETACTIVE, 0, LPARAM(&bMaximized));
        if (bMaximized && ::IsWindow(HWND(wParam)))
            ::SetWindowPos(HWND(wParam), nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                               SWP_NOOWNERZORDER);
        // The client has already processed the activation, so going on to the base sink would risk
        // handling it twice.
        return true;
    }
    default:
        break;
    }
    // Before XP the client's own messages, its activations too, go through the menu keyboard.
    if (nMessage != WM_PARENTNOTIFY && !IsWinXPOrLater() &&
        TranslateHookedMessage(hWnd, nMessage, wParam, lParam))
        return true;
    return CVzHookSink::OnHookWndMsg(lResult, hWnd, nMessage, wParam, lParam);
}

// ---- Navigation between menus ----

int CVzMenuControlBar::NextMenuButton(int nFrom, bool bForward) const
{
    // Backward from "none" starts at the last button.
    if (nFrom < 0 && !bForward)
        nFrom = GetButtonCount();
    // For backward from none, the start is one past the end: with 5 buttons nFrom becomes 5 and
    // the search begins at index 4.
    return GetNextNavigableButton(nFrom, bForward, true);
}

bool CVzMenuControlBar::OpenNeighbourMenu(int nCurrent, int nNext)
{
    // A negative index means no usable button, and an index equal to the current one means it is
    // the only one. In both cases the open menu stays as it is.
    if (nNext >= 0 && nNext != nCurrent)
        TrackButtonMenu(nNext, false, false, false);
    return true;
}

// Treats the menus as a ring. Going right: the buttons, the frame's system menu, the child's
// system menu, then the first button again; going left is the reverse. Stops that are not
// available are skipped. The child handler covers the steps that start from the child's own system
// menu, so the two must agree on the order.
bool CVzMenuControlBar::NavigateBetweenMenus(bool bNext)
{
    // Negative when no button is pressed, which is also the case while a system menu is open.
    const int nCurrent = m_nPressedIndex;
    const bool bFixed = IsInFixedMode();
    const bool bWithChild = IsMdiFrame() && GetActiveMdiChild(nullptr) && IsMdiDocButtonsAllowed();
    // Print preview keeps an open menu where it is and opens no child's system menu.
    const bool bPreview = IsInPrintPreview();
    if (nCurrent < 0 && !bPreview) {
        // A system menu is open (or nothing is).
        if (!IsSystemMenuTracked())
            return true;
        if (bNext && bWithChild) {
            if (TrackChildSystemMenu(nullptr, true))
                return true;
            // The child's menu is enabled but did not open, so the message is left unhandled and
            // no button's menu opens in its place.
            if (m_nOptionsB & kOptChildSysMenu)
                return false;
        }
        // From a system menu the index is -1, so Right opens the first usable button and Left the
        // last.
        return OpenNeighbourMenu(nCurrent, NextMenuButton(nCurrent, bNext));
    }
    // The last usable button counts, not the last index: with 6 buttons of which index 5 is
    // disabled, Right from index 4 already leaves the bar.
    if (bNext && !bFixed && nCurrent == NextMenuButton(-1, false)) {
        if (IsCustomizeMode() || TrackFrameSystemMenu(nullptr, true))
            return true;
        // With the option off there is no frame system menu in the ring, and control falls through
        // to the wrap at the end.
        if (m_nOptionsA & kOptFrameSysMenu)
            return false;
    } else if (!bNext && !bFixed && nCurrent == 0 && IsMdiDocButtonsAllowed()) {
        if (IsCustomizeMode())
            return true;
        // Going left, the child's system menu comes before the frame's, mirroring the order to the
        // right.
        if (bWithChild && !bPreview && TrackChildSystemMenu(nullptr, true))
            return true;
        if (TrackFrameSystemMenu(nullptr, true))
            return true;
        if (m_nOptionsA & kOptFrameSysMenu)
            return false;
    }
    // Tested only after the end-of-bar branches, so in print preview the frame's system menu can
    // still be reached from the end buttons.
    if (bPreview)
        return true;
    // Also the wrap for fixed mode, which skips the system menus above: with 4 usable buttons,
    // Right from index 3 opens index 0.
    return OpenNeighbourMenu(nCurrent, NextMenuButton(nCurrent, bNext));
}
