// CVzMenuControlBar's keyboard: the translation of the frame's messages (a lone Alt selects the bar,
// Alt+letter and letters in keyboard mode open menus by mnemonic, arrows move the keyboard selection,
// Alt+Space and Alt+minus open the system menus), keyboard mode itself, and the bar's way of opening a
// button's menu.
//
// Sections: translation; context help; lone Alt and system-menu keys; mnemonics; keyboard-mode
// navigation; keyboard mode and opening menus.
#include "toolkit/bars/commandbars/VzMenuControlBar.h"

#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
constexpr int kKeyStateEntries = 256;
constexpr int kCharBufferChars = 4;
// Combo-box styles with a drop-down list (CBS_DROPDOWN, CBS_DROPDOWNLIST share bit 0x2).
constexpr DWORD kComboStyleMask = 0x3;
// The keyboard messages, WM_UNICHAR included.
constexpr UINT kLastKeyboardMessage = 0x0109;
// The frame's window commands (new window to split) and its next and previous child commands.
constexpr UINT kFirstWindowCmd = 0xE130, kLastWindowCmd = 0xE135, kMdiNextCmd = 0xE150, kMdiPrevCmd = 0xE151;

// The keys a key tip is typed with: digits and letters.
bool IsKeyTipKey(UINT nKey)
{
    // For digits and letters the virtual-key code equals the upper-case character, which is why
    // TranslateKeyMessage can cast the key straight to a TCHAR for KeyTipTranslateChar.
    return (nKey >= '0' && nKey <= '9') || (nKey >= 'A' && nKey <= 'Z');
}

bool IsKeyMessage(UINT nMessage)
{
    return nMessage == WM_KEYDOWN || nMessage == WM_KEYUP || nMessage == WM_SYSKEYDOWN ||
           nMessage == WM_SYSKEYUP;
}

// The numeric keypad's keys typed with Alt make a character code; their navigation forms are the
// keypad keys without the extended-key flag.
bool IsKeypadCharacterKey(UINT nKey, LPARAM lParam)
{
    if (nKey >= VK_NUMPAD0 && nKey <= VK_NUMPAD9)
        return true;
    // With Num Lock off the keypad sends these navigation codes. The separate arrow, Home and
    // Insert keys send the same codes with KF_EXTENDED set, so Alt with one of those is not
    // mistaken for part of a character code.
    const bool bExtended = (HIWORD(lParam) & KF_EXTENDED) != 0;
    switch (nKey) {
    case VK_INSERT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_LEFT:
    case VK_CLEAR:
    case VK_RIGHT:
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR:
        return !bExtended;
    default:
        return false;
    }
}

// The key and exactly the accelerator's Alt, Shift and Ctrl state.
bool IsAccelKey(const ACCEL& accel, UINT nKey, bool bAlt, bool bShift, bool bCtrl)
{
    // A held modifier that the accelerator does not name is a mismatch too: an entry for VK_F1
    // with FVIRTKEY and FSHIFT matches Shift+F1 but not Ctrl+Shift+F1. Entries without FVIRTKEY
    // hold a character code and never match.
    return (accel.fVirt & FVIRTKEY) && accel.key == nKey && ((accel.fVirt & FALT) != 0) == bAlt &&
           ((accel.fVirt & FSHIFT) != 0) == bShift && ((accel.fVirt & FCONTROL) != 0) == bCtrl;
}

bool IsNavigationKey(UINT nKey)
{
    switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_F4:
    case VK_RETURN:
    case VK_SPACE:
    case VK_ESCAPE:
    case VK_TAB:
        return true;
    default:
        return false;
    }
}

// The focus window or its parent when it is a combo box whose drop-down list is open.
HWND DroppedComboBox()
{
    // The loop runs at most twice, for the focus window and then its parent, because hWndParent is
    // nulled after the first pass. The parent matters since in a CBS_DROPDOWN combo the focus sits
    // in the edit child.
    for (HWND hWnd = ::GetFocus(), hWndParent = hWnd ? ::GetParent(hWnd) : nullptr; hWnd;
         hWnd = hWndParent, hWndParent = nullptr) {
        TCHAR szClass[16] = {};
        const bool bCombo = ::GetClassName(hWnd, szClass, 16) && _tcsicmp(szClass, _T("ComboBox")) == 0;
        // Under the mask CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3, so the comparison
        // drops simple combos, whose list is always shown.
        if (bCombo && (::GetWindowLong(hWnd, GWL_STYLE) & kComboStyleMask) >= CBS_DROPDOWN &&
            ::SendMessage(hWnd, CB_GETDROPPEDSTATE, 0, 0))
            return hWnd;
    }
    return nullptr;
}

// The MDI frame's window commands and the MDI client's window messages, which customize mode and an
// in-place active OLE object keep from rearranging the children.
bool IsMdiWindowMessage(const MSG& msg)
{
    if (msg.message == WM_COMMAND) {
        const UINT nCmd = LOWORD(msg.wParam);
        return (nCmd >= kFirstWindowCmd && nCmd <= kLastWindowCmd) || nCmd == kMdiNextCmd || nCmd == kMdiPrevCmd;
    }
    switch (msg.message) {
    case WM_MDIACTIVATE:
    case WM_MDIRESTORE:
    case WM_MDINEXT:
    case WM_MDIMAXIMIZE:
    case WM_MDITILE:
    case WM_MDICASCADE:
    case WM_MDIICONARRANGE:
        return true;
    default:
        return false;
    }
}

bool IsAltHeld()
{
    // The asynchronous state tells whether Alt is down right now, while GetKeyState would tell how
    // it stood at the last keyboard message this thread retrieved.
    return (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
}

// The character a key press types with the thread's keyboard layout, upper case; 0 for none.
TCHAR KeyCharacter(UINT nKey)
{
    // Works on a copy of the thread's key state. For Alt+F the Alt entries are cleared,
    // ToUnicodeEx yields "f" and the result is "F". Arrow and function keys type nothing and give
    // 0, and so do dead keys, for which ToUnicodeEx returns a negative count.
    BYTE state[kKeyStateEntries] = {};
    if (!::GetKeyboardState(state))
        return 0;
    // Alt alone changes no character; with Ctrl it is the layout's AltGr and stays.
    if (!(state[VK_CONTROL] & 0x80))
        state[VK_MENU] = state[VK_LMENU] = state[VK_RMENU] = 0;
    const UINT nScan = ::MapVirtualKey(nKey, MAPVK_VK_TO_VSC);
    WCHAR szChars[kCharBufferChars] = {};
    if (::ToUnicodeEx(nKey, nScan, state, szChars, kCharBufferChars, 0, ::GetKeyboardLayout(0)) <= 0)
        return 0;
    // One key can yield several characters; cutting the buffer here keeps the first.
    szChars[1] = 0;
    ::CharUpperW(szChars);
    return TCHAR(szChars[0]);
}
} // namespace

// ---- Translation ----

bool CVzMenuControlBar::IsDropDownOpen()
{
    return DroppedComboBox() != nullptr;
}

void CVzMenuControlBar::CancelFocusMode()
{
    // WM_CANCELMODE makes the focus window drop mouse capture and similar internal modes, so that
    // they do not compete with a menu or keyboard mode about to start.
    if (HWND hWndFocus = ::GetFocus())
        ::SendMessage(hWndFocus, WM_CANCELMODE, 0, 0);
}

// Returns true when the message is used up and false when it should go on to its window. The order
// of the tests matters: animation timers are served even while the frame is disabled, and
// everything after the enabled check is skipped when, for example, a modal dialog has disabled the
// frame.
bool CVzMenuControlBar::TranslateMenuMessage(MSG* pMsg)
{
    if (!pMsg || !m_hWnd || !::IsWindow(m_hWnd))
        return false;
    const UINT nMessage = pMsg->message;
    // The bar's animations may run their timers on the window it hooks.
    if (nMessage == WM_TIMER && pMsg->hwnd && pMsg->hwnd == GetFrameWindowHandle() &&
        OnAnimationTimer(UINT(pMsg->wParam)))
        return true;
    if (nMessage == WM_QUERYOPEN) {
        if (m_pDockSite)
            PostDelayedUpdate();
        return false;
    }
    if (!IsInFixedMode()) {
        HWND hWndFrame = GetFrameWindowHandle();
        if (!hWndFrame || !::IsWindowEnabled(hWndFrame))
            return false;
    }
    if (nMessage == WM_ACTIVATE || nMessage == WM_SETFOCUS || nMessage == WM_KILLFOCUS ||
        nMessage == WM_ACTIVATEAPP) {
        // The release of Alt may arrive after a switch such as Alt+Tab. Marking Alt as used keeps
        // HandleLoneAlt from selecting the bar on that release, and a half-typed keypad code is
        // forgotten.
        m_nOptionsB &= ~kStateAltNumpad;
        g_bAltUsed = true;
        return false;
    }
    if (CVzCustomizeSite* pSite = GetBarCustomizeSite()) {
        // A command drag runs its own loop; customize mode keeps the keys from the frame.
        if (pSite->IsDragRunning())
            return false;
        if (nMessage >= WM_KEYFIRST && nMessage <= kLastKeyboardMessage && pSite->IsCustomizeMode() &&
            !CVzPopupMenuWnd::stat_IsTopMenuOpen())
            return true;
    }
    if (IsMdiFrame() && (IsCustomizeMode() || IsOleInPlaceActive()) && IsMdiWindowMessage(*pMsg))
        return true;
    if (nMessage == WM_COMMAND && HIWORD(pMsg->wParam) == 0) {
        // A command that arrives while Alt is held, for instance from an accelerator, uses up that
        // Alt press, so its release will not select the bar. The command itself always passes on.
        g_bAltUsed = IsAltHeld();
        return false;
    }
    if (IsKeyMessage(nMessage))
        return TranslateKeyMessage(pMsg);
    if (nMessage == WM_CONTEXTMENU && (g_bMenuTracking || IsKeyboardMode() || IsCustomizeMode()))
        return true;
    // A mouse press ends keyboard mode, but the message still goes on to its window.
    if (IsKeyboardMode() && !IsCustomizeMode() && nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MBUTTONDBLCLK)
        LeaveKeyboardMode(true);
    return false;
}

// Tries the uses of a key from the most specific to the most general: keypad codes, context help,
// key tips, lone Alt, system-menu keys, navigation and finally mnemonics. Moving a test changes
// which handler sees a key; mnemonics, for one, would take the letters meant for key tips.
bool CVzMenuControlBar::TranslateKeyMessage(MSG* pMsg)
{
    const UINT nMessage = pMsg->message;
    const UINT nKey = LOWORD(pMsg->wParam);
    const bool bRelease = nMessage == WM_KEYUP || nMessage == WM_SYSKEYUP;
    const bool bAlt = (HIWORD(pMsg->lParam) & KF_ALTDOWN) != 0;
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    // Typing Alt+6, 5 on the keypad sets kStateAltNumpad at each digit. The release of Alt then
    // ends the code here and does not reach HandleLoneAlt, which would select the bar.
    if (nKey == VK_MENU && bRelease && (m_nOptionsB & kStateAltNumpad)) {
        m_nOptionsB &= ~kStateAltNumpad;
        return false;
    }
    if (bAlt && nKey != VK_MENU) {
        if (IsKeypadCharacterKey(nKey, pMsg->lParam)) {
            g_bAltUsed = true;
            m_nOptionsB |= kStateAltNumpad;
        } else {
            // Another key pressed with Alt ends the keypad sequence, so the release of Alt is
            // judged by g_bAltUsed again.
            m_nOptionsB &= ~kStateAltNumpad;
        }
        if (m_nOptionsB & kStateAltNumpad)
            return false;
    }
    if (!IsCustomizeMode()) {
        const ACCEL* pAccel = GetContextHelpAccel();
        if (pAccel && IsAccelKey(*pAccel, nKey, bAlt, bShift, bCtrl))
            return HandleContextHelpKey(bRelease);
    }
    if (IsKeyboardMode() && IsKeyTipMode() && IsKeyTipKey(nKey)) {
        if (bRelease)
            return true;
        CVzCustomizeCmdKeyTip& typed = GetKeyTip();
        bool bExecuted = false;
        // A negative result means the character was not accepted; the key is swallowed and the
        // tips stay as they are.
        if (KeyTipTranslateChar(TCHAR(nKey), typed, true, bExecuted) < 0)
            return true;
        // A partial key tip narrows the tips shown; a whole one ran its button and ends the key tips.
        if (!bExecuted) {
            KeyTipFilter(typed);
            return true;
        }
        SetKeyboardModeFlag(false);
        HideKeyTips();
        UpdateKeyboardSelection(false);
        return true;
    }
    if (nKey == VK_MENU && !bCtrl && !bShift)
        return HandleLoneAlt(bRelease);
    // Both the keypad minus and the main keyboard's minus open the MDI child's system menu.
    const bool bMinus = nKey == VK_SUBTRACT || nKey == VK_OEM_MINUS;
    if (!IsInFixedMode() && bAlt && (nKey == VK_SPACE || (IsMdiFrame() && bMinus)))
        return HandleSystemMenuKey(nKey, nMessage, bRelease);
    if (!IsCustomizeMode() && (IsInPrintPreview() || IsDropDownOpen()))
        return false;
    // Without Alt, keys matter only in keyboard mode: navigation keys move or activate the
    // selection, and the rest fall through to mnemonics. Keys with Alt skip the navigation test,
    // and HandleMnemonic sends Alt+Up and Alt+Down back to it.
    if (!bAlt) {
        if (!IsKeyboardMode())
            return false;
        if (IsNavigationKey(nKey))
            return HandleKeyboardModeKey(nKey, bAlt, bShift, bRelease);
    }
    return HandleMnemonic(nKey, bAlt, bRelease);
}

// ---- Lone Alt and system-menu keys ----

bool CVzMenuControlBar::HandleLoneAlt(bool bRelease)
{
    if (IsCustomizeMode())
        return true;
    // Print preview and a dropped list keep Alt for themselves.
    if (IsInPrintPreview() || IsDropDownOpen())
        return false;
    // In keyboard mode the press is swallowed and the release leaves the mode, so a second tap of
    // Alt undoes the first.
    if (IsKeyboardMode()) {
        if (bRelease)
            LeaveKeyboardMode(true);
        return true;
    }
    // The press clears g_bAltUsed, and whatever happens before the release may set it. After Alt+Q
    // with no matching button, for instance, HandleMnemonic has set it, and the release passes on
    // without selecting the bar.
    if (!bRelease) {
        g_bAltUsed = false;
        return false;
    }
    if (g_bAltUsed)
        return false;
    if (g_bMenuTracking || GetButtonCount() == 0)
        return true;
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen())
        CancelFocusMode();
    g_bMenuExpanded = false;
    // The frame must be the foreground window or lie inside it.
    HWND hWndFrame = IsInFixedMode() ? m_hWndHooked : GetFrameWindowHandle();
    HWND hWndForeground = ::GetForegroundWindow();
    if (hWndFrame && hWndForeground) {
        HWND hWndTop = ::GetAncestor(hWndFrame, GA_ROOT);
        bool bReached =
            hWndForeground == hWndFrame || hWndForeground == hWndTop ||
            ((::GetWindowLong(hWndFrame, GWL_STYLE) & WS_CHILD) && ::IsChild(hWndForeground, hWndFrame));
        // GetParent returns the owner of a top-level pop-up, so climbing from the foreground
        // window also accepts a window owned by the frame. When either handle is null the whole
        // test is skipped.
        for (HWND hWnd = hWndForeground; hWnd && !bReached; hWnd = ::GetParent(hWnd))
            bReached = hWnd == hWndFrame || hWnd == hWndTop;
        if (!bReached)
            return true;
    }
    // The bar may name the starting button itself; a negative answer falls back to the first
    // navigable one.
    int nIndex = HandleNavigationKey(VK_MENU, -1);
    if (nIndex < 0)
        nIndex = FirstNavigableButton();
    if (nIndex < 0)
        return false;
    // This opens no menu when none is open yet: the request goes out as g_nMsgTrackButtonMenu, and
    // OnTrackButtonMenu then selects the button and turns keyboard mode on.
    TrackButtonMenu(nIndex, false, false, false);
    return true;
}

// ---- Context help ----

bool CVzMenuControlBar::HandleContextHelpKey(bool bRelease)
{
    // The release is swallowed like the press, but help is shown only on the press.
    if (bRelease)
        return true;
    if (const UINT nCmd = HelpCommandUnderCursor())
        if (CWinApp* pApp = AfxGetApp())
            pApp->WinHelp(nCmd, HELP_CONTEXT);
    return true;
}

UINT CVzMenuControlBar::HelpCommandUnderCursor() const
{
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return 0;
    // FromHandlePermanent finds only windows that already have a C++ object in this thread's map,
    // so a window of another program gives null and no help.
    auto* pBar = DYNAMIC_DOWNCAST(CVzToolControlBar, CWnd::FromHandlePermanent(::WindowFromPoint(pt)));
    if (!pBar)
        return 0;
    // Only the tool bars of this bar's frame answer.
    if (m_pDockSite ? pBar->m_pDockSite != m_pDockSite : ::GetParent(pBar->m_hWnd) != ::GetParent(m_hWnd))
        return 0;
    pBar->ScreenToClient(&pt);
    const int nIndex = pBar->HitTestButton(pt);
    CVzBarButton* pButton = nIndex >= 0 ? pBar->GetButton(nIndex) : nullptr;
    // The document button and the right button derived from it stand for an MDI child, not for a
    // command with help.
    if (!pButton || pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)))
        return 0;
    // The commands a rebuild allocated for pop-up items have no help of their own.
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    const UINT nCmd = pButton->GetCmdID(false);
    const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nCmd) : nullptr;
    return pItem && !(pItem->m_dwStateFlags & kPopupCmdState) ? nCmd : 0;
}

bool CVzMenuControlBar::HandleSystemMenuKey(UINT nKey, UINT nMessage, bool bRelease)
{
    if (IsCustomizeMode() || bRelease)
        return true;
    HWND hWndActive = ::GetActiveWindow();
    if (!hWndActive || !::IsWindow(hWndActive))
        return true;
    // While a pop-up window other than the frame is active, such as a dialog, the key is swallowed
    // and no system menu opens.
    if (hWndActive != GetFrameWindowHandle() && (::GetWindowLong(hWndActive, GWL_STYLE) & WS_POPUP))
        return true;
    g_bMenuExpanded = false;
    LeaveKeyboardMode(true);
    if (nKey == VK_SPACE)
        return TrackFrameSystemMenu(nullptr, true);
    // Past this point the key is Alt+minus, and only its WM_SYSKEYDOWN form opens the child's
    // menu.
    if (nMessage == WM_KEYDOWN || nMessage == WM_KEYUP)
        return true;
    if (!GetActiveMdiChild(nullptr)) {
        g_bAltUsed = true;
        return true;
    }
    // The document button is always button 0 when there is one, hence the fixed index. Calling the
    // base class opens its menu directly; without the button, the child's system menu is tracked
    // on its own.
    if (GetDocButton()) {
        if (!CVzPopupMenuWnd::stat_IsTopMenuOpen())
            CancelFocusMode();
        CVzToolControlBar::TrackButtonMenu(0, false, false, false);
        return true;
    }
    return TrackChildSystemMenu(nullptr, true);
}

// ---- Mnemonics ----

void CVzMenuControlBar::CollectOtherToolBars(CArray<CVzToolControlBar*, CVzToolControlBar*>& arrBars) const
{
    CFrameWnd* pFrame = GetDockingFrame();
    CWnd* pParent = GetParent();
    // For a bar in a frame the candidates share its docking frame. For a bar in another kind of
    // parent they are the visible tool bars with the same parent window.
    const bool bInFrame = m_pDockSite || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i) {
        CVzControlBar* pBar = stat_GetBarAt(i);
        auto* pToolBar = pBar ? DYNAMIC_DOWNCAST(CVzToolControlBar, pBar) : nullptr;
        if (!pToolBar || pToolBar == this || !pToolBar->m_hWnd || !::IsWindow(pToolBar->m_hWnd))
            continue;
        if (bInFrame ? pToolBar->GetDockingFrame() == pFrame
                     : (::GetParent(pToolBar->m_hWnd) == ::GetParent(m_hWnd) && pToolBar->IsWindowVisible()))
            arrBars.Add(pToolBar);
    }
}

bool CVzMenuControlBar::HandleMnemonic(UINT nKey, bool bAlt, bool bRelease)
{
    if (IsCustomizeMode())
        return false;
    // Releases are swallowed, except during a keypad code, whose keys must reach the window for
    // the character to be made.
    if (bRelease)
        return (m_nOptionsB & kStateAltNumpad) == 0;
    const TCHAR chUpper = KeyCharacter(nKey);
    // Keys that type nothing pass on outside keyboard mode and are swallowed within it. Alt+Up and
    // Alt+Down are the exception: HandleKeyboardModeKey turns them into F4, which opens the
    // selected button's menu.
    if (chUpper == 0) {
        g_bAltUsed = true;
        if (!IsKeyboardMode())
            return false;
        if (!bAlt)
            return true;
        if (nKey == VK_DOWN || nKey == VK_UP)
            return HandleKeyboardModeKey(nKey, bAlt, ::GetKeyState(VK_SHIFT) < 0, false);
        return true;
    }
    CVzToolControlBar* pFound = this;
    int nIndex = FindMnemonicButton(chUpper);
    // This bar's buttons take precedence; after them the other tool bars are searched in list
    // order and the first match wins. pFound counts only when nIndex is not negative.
    if (nIndex < 0) {
        CArray<CVzToolControlBar*, CVzToolControlBar*> arrBars;
        CollectOtherToolBars(arrBars);
        for (INT_PTR i = 0; i < arrBars.GetSize() && nIndex < 0; ++i) {
            nIndex = arrBars[i]->FindMnemonicButton(chUpper);
            pFound = arrBars[i];
        }
    }
    CVzBarButton* pButton = nIndex >= 0 ? pFound->GetButton(nIndex) : nullptr;
    if (!pButton) {
        g_bAltUsed = true;
        return false;
    }
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen())
        CancelFocusMode();
    LeaveKeyboardMode(true);
    const bool bFromKeyboard = (m_nOptionsA & kOptMenusWithoutPoint) != 0;
    if (pButton->IsAbleToTrackMenu()) {
        g_bMenuExpanded = false;
        // The qualified call opens the menu at once. This class's own override would go through
        // OnTrackButtonMenu, which merely selects the button while no menu is open.
        if (pFound == this)
            CVzToolControlBar::TrackButtonMenu(nIndex, true, false, bFromKeyboard);
        else
            pFound->TrackButtonMenu(nIndex, true, false, bFromKeyboard);
    } else {
        // When the command was typed with Alt, the release of Alt that follows must not select the
        // bar.
        g_bAltUsed = IsAltHeld();
        pButton->DeliverCommand();
    }
    return true;
}

// ---- Keyboard-mode navigation ----

bool CVzMenuControlBar::HandleKeyboardModeKey(UINT nKey, bool bAlt, bool bShift, bool bRelease)
{
    if (IsCustomizeMode() || !IsKeyboardMode())
        return false;
    if (bRelease)
        return true;
    // A navigation key takes the key tips off the buttons.
    const bool bFunctionKey = nKey >= VK_F1 && nKey <= VK_F24;
    if (bFunctionKey || nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN ||
        nKey == VK_TAB || nKey == VK_SPACE || nKey == VK_ESCAPE || nKey == VK_RETURN)
        for (int i = 0; i < GetButtonCount(); ++i)
            GetButton(i)->HideKeyTip();
    if (bAlt && (nKey == VK_DOWN || nKey == VK_UP))
        nKey = VK_F4;
    // A bar that navigates by its buttons' places moves the selection there first.
    const int nMoved = HandleNavigationKey(nKey, m_nKeyboardSelection);
    // A negative result means the bar left the key alone, and the general handling below takes
    // over.
    if (nMoved >= 0) {
        m_nKeyboardSelection = nMoved;
        UpdateKeyboardSelection(true);
        return true;
    }
    // Tab is translated only now, so HandleNavigationKey above has seen the real key.
    if (nKey == VK_TAB)
        nKey = bShift ? VK_LEFT : VK_RIGHT;
    // The local copy is needed because UpdateKeyboardSelection resets m_nKeyboardSelection to -1
    // once the mode flag is off, and the menu is opened by index after that.
    int nSelection = m_nKeyboardSelection;
    switch (nKey) {
    case VK_RETURN:
    case VK_SPACE:
    case VK_UP:
    case VK_DOWN:
    case VK_F4: {
        CVzBarButton* pButton = GetButton(nSelection);
        if (CVzPopupMenuWnd::stat_IsTopMenuOpen() || !pButton)
            return true;
        if (pButton->IsAbleToTrackMenu()) {
            CancelFocusMode();
            SetKeyboardModeFlag(false);
            HideKeyTips();
            UpdateKeyboardSelection(false);
            CVzToolControlBar::TrackButtonMenu(nSelection, true, false,
                                               (m_nOptionsA & kOptMenusWithoutPoint) != 0);
        } else if (nKey == VK_RETURN || nKey == VK_SPACE) {
            pButton->OnClick(CPoint(-1, -1), false);
            SetKeyboardModeFlag(false);
            HideKeyTips();
            UpdateKeyboardSelection(true);
        }
        return true;
    }
    case VK_ESCAPE:
        SetKeyboardModeFlag(false);
        HideKeyTips();
        UpdateKeyboardSelection(true);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        nSelection = NextMenuButton(nSelection, nKey == VK_RIGHT);
        break;
    default:
        UpdateKeyboardSelection(true);
        return true;
    }
    // The selection wraps at both ends: with five buttons, -1 becomes 4 and 5 becomes 0.
    if (nSelection < 0)
        nSelection = GetButtonCount() - 1;
    else if (nSelection >= GetButtonCount())
        nSelection = 0;
    m_nKeyboardSelection = nSelection;
    UpdateKeyboardSelection(true);
    return true;
}

// ---- Keyboard mode and opening menus ----

void CVzMenuControlBar::OnDragStart()
{
    LeaveKeyboardMode(true);
    if (g_bMenuTracking)
        stat_ReleasePressedButtons();
    CVzToolControlBar::OnDragStart();
}

void CVzMenuControlBar::OnDragEnd(InternalDraggingState_t& previous, InternalDraggingState_t& current,
                                  bool bCancel)
{
    CVzToolControlBar::OnDragEnd(previous, current, bCancel);
    if (!IsMdiFrame())
        return;
    // SyncMdiDocButtons leaves the buttons alone while a bar is being dragged, so a change of the
    // active child during the drag is caught up here, after the base class has handled the drag's
    // end.
    SyncMdiDocButtons(true);
    RecalcButtonLayout();
}

void CVzMenuControlBar::LeaveKeyboardMode(bool bRedraw)
{
    if (!IsKeyboardMode())
        return;
    // The flag must go off first: UpdateKeyboardSelection reads it to decide between moving the
    // highlight and removing it.
    SetKeyboardModeFlag(false);
    HideKeyTips();
    UpdateKeyboardSelection(bRedraw);
}

// Brings the buttons in line with the two indices: m_nKeyboardSelection is the button wanted,
// m_nShownSelection the one now drawn pressed. In keyboard mode the highlight moves from the
// second to the first; outside it the highlight is removed and both become -1. With neither set,
// keyboard mode itself is ended.
void CVzMenuControlBar::UpdateKeyboardSelection(bool bRedraw)
{
    if (m_nKeyboardSelection < 0 && m_nShownSelection < 0) {
        if (IsKeyboardMode()) {
            SetKeyboardModeFlag(false);
            HideKeyTips();
        }
        return;
    }
    if (HWND hWndCombo = DroppedComboBox())
        ::SendMessage(hWndCombo, CB_SHOWDROPDOWN, FALSE, 0);
    if (!IsKeyboardMode()) {
        const int nShown = m_nShownSelection >= 0 ? m_nShownSelection : m_nKeyboardSelection;
        if (CVzBarButton* pButton = GetButton(nShown)) {
            pButton->ModifyStyle(0, CVzBarButton::kStylePressed);
            if (bRedraw)
                RedrawButton(nShown);
        }
        m_nKeyboardSelection = m_nShownSelection = -1;
        return;
    }
    if (m_nShownSelection == m_nKeyboardSelection)
        return;
    if (CVzBarButton* pShown = GetButton(m_nShownSelection)) {
        // ModifyStyle here takes the styles to set first and those to clear second, the reverse of
        // CWnd::ModifyStyle. Going from button 2 to 3 clears the pressed look on 2, sets it on 3
        // and records 3 as shown.
        pShown->ModifyStyle(0, CVzBarButton::kStylePressed | CVzBarButton::kStyleChecked);
        if (bRedraw)
            RedrawButton(m_nShownSelection);
    }
    if (CVzBarButton* pSelected = GetButton(m_nKeyboardSelection)) {
        pSelected->ModifyStyle(CVzBarButton::kStylePressed, 0);
        if (bRedraw)
            RedrawButton(m_nKeyboardSelection);
    }
    m_nShownSelection = m_nKeyboardSelection;
    // The fades of both buttons catch up before the next key is read.
    if (IsAnyAnimationRunning())
        PumpAnimationMessages();
}

bool CVzMenuControlBar::TrackButtonMenu(int nIndex, bool, bool, bool bFromKeyboard)
{
    // The menu of this very button is already being tracked, so there is nothing to open.
    if (g_bMenuTracking && nIndex == m_nPressedIndex)
        return true;
    if (!MakeVisible())
        return false;
    LeaveKeyboardMode(true);
    // When posted, the request is carried out after this method has returned; when sent, it is
    // complete on return. The two unnamed arguments are dropped, and only the index and
    // bFromKeyboard travel with the message.
    if (m_nOptionsA & kOptPostTrackMenu)
        PostMessage(g_nMsgTrackButtonMenu, WPARAM(nIndex), bFromKeyboard ? 1 : 0);
    else
        SendMessage(g_nMsgTrackButtonMenu, WPARAM(nIndex), bFromKeyboard ? 1 : 0);
    return true;
}

LRESULT CVzMenuControlBar::OnTrackButtonMenu(WPARAM wParam, LPARAM lParam)
{
    HWND hWndEnabled = nullptr;
    if (IsInFixedMode()) {
        CWnd* pOwner = GetOwner();
        hWndEnabled = pOwner ? pOwner->m_hWnd : ::GetParent(m_hWnd);
    } else {
        hWndEnabled = GetFrameWindowHandle();
    }
    // A posted request may arrive after the frame was disabled or the buttons were removed, so the
    // conditions are tested on arrival.
    if (!hWndEnabled || !::IsWindowEnabled(hWndEnabled) || GetButtonCount() == 0)
        return 0;
    const int nIndex = int(wParam);
    CVzBarButton* pButton = GetButton(nIndex);
    if (!pButton) {
        LeaveKeyboardMode(true);
        stat_ReleasePressedButtons();
        return 0;
    }
    // A menu opens here only when another is already open. Otherwise the code below selects the
    // button and enters keyboard mode.
    if (pButton->IsAbleToTrackMenu() && CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        // Moving from one open menu to the next.
        CVzToolControlBar::TrackButtonMenu(nIndex, true, false, lParam != 0);
        return 0;
    }
    stat_ReleasePressedButtons();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!IsKeyboardMode())
        CancelFocusMode();
    // The index is set before UpdateKeyboardSelection runs, which would otherwise find nothing
    // selected and end the mode just entered.
    m_nKeyboardSelection = nIndex;
    if (!IsKeyboardMode()) {
        SetKeyboardModeFlag(true);
        ShowKeyTips();
    }
    UpdateKeyboardSelection(true);
    return 0;
}
