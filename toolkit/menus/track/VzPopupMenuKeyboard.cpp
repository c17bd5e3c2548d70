// Keys in an open menu: arrows, Tab, Page keys, Enter, Escape (one level), Alt (everything), mnemonics,
// and the keys of an in-place edit field. The keys reach the innermost open menu through the site's
// keyboard hook; the menu never has the focus.
//
// Sections: the key handler, activating items, mnemonics, navigation.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/afxpriv.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/menus/edit/VzPopupMenuInplaceEdit.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;
using NODE = CVzCustomizeCmdTreeNode;

bool IsDown(int nVirtKey)
{
    // The high bit is the down state; the low bit is the toggle state and must not count as
    // pressed.
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

} // namespace

// ---- The key handler ----

bool CVzPopupMenuWnd::HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn)
{
    CVzPopupMenuSite& site = GetSite();
    // Keys that arrive while the menu is closing, animating or being resized are consumed, so none
    // of the code below runs on a half-built layout.
    if (!IsAlive() || !IsAnimationIdle() || m_bResizing)
        return true;
    if (site.IsClosing() || !site.GetTopMenu() || !site.GetShownMenu())
        return true;
    // Listeners see the key before the edit field and the navigation do. Their pass-on choice is
    // copied out only when one of them took the key.
    TranslateKeyboardEventData translate(this, bPassOn, nVirtKey, nRepCnt, nFlags);
    if (translate.Notify(g_nMsgTranslateKeyboardEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    const bool bAlt = IsDown(VK_MENU), bCtrl = IsDown(VK_CONTROL), bShift = IsDown(VK_SHIFT);

    // Keys of an in-place edit field.
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus && ::IsChild(m_hWnd, hWndFocus)) {
        // Enter on the current edit item skips this block and goes to the switch below, where
        // ActivateItem decides between opening the field and leaving Enter to it.
        const bool bEnterOnEdit =
            nVirtKey == VK_RETURN && IsIndexValid(m_nCurrentIndex) && m_arrItems[m_nCurrentIndex].IsInplaceEdit();
        if (!bEnterOnEdit) {
            if (bAlt) {
                // Posted, not sent, so the cancel is processed after this handler has returned.
                PostMessage(WM_CANCELMODE);
                return true;
            }
            if (nVirtKey == VK_ESCAPE) {
                // The first Escape only takes the focus out of the field. IsChild is false for the
                // menu window itself, so the next Escape reaches the switch and closes a level.
                SetFocus();
                return true;
            }
            UINT nEditMessage = 0;
            if ((bCtrl && nVirtKey == VK_INSERT) || (bCtrl && nVirtKey == 'C'))
                nEditMessage = WM_COPY;
            else if ((bShift && nVirtKey == VK_INSERT) || (bCtrl && nVirtKey == 'V'))
                nEditMessage = WM_PASTE;
            else if ((bShift && nVirtKey == VK_DELETE) || (bCtrl && nVirtKey == 'X'))
                nEditMessage = WM_CUT;
            else if (nVirtKey == VK_DELETE)
                nEditMessage = CInPlaceEditWnd::g_nMsgDeleteSelection;
            else if (bCtrl && nVirtKey == 'A')
                nEditMessage = CInPlaceEditWnd::g_nMsgSelectAll;
            // Zero means no editing key matched. Shift+Delete is tested before plain Delete above,
            // otherwise a cut would become a mere deletion.
            if (nEditMessage) {
                ::SendMessage(hWndFocus, nEditMessage, 0, 0);
                return true;
            }
            // Any other key belongs to the field, so typing and caret movement there do not
            // navigate the menu.
            bPassOn = true;
            return false;
        }
    }

    const bool bButtonItem = IsButtonLayout() && IsIndexValid(m_nCurrentIndex) &&
                             (m_arrItems[m_nCurrentIndex].m_nFlagsA & ITEM::kA_ToolButton);
    // Tab is rewritten into an arrow and shares its code: on a tool button in button layout it
    // moves sideways, elsewhere vertically. Shift+Tab on an ordinary item, for example, becomes
    // VK_UP.
    if (nVirtKey == VK_TAB && !bCtrl && !bAlt)
        nVirtKey = bShift ? (bButtonItem ? VK_LEFT : VK_UP) : (bButtonItem ? VK_RIGHT : VK_DOWN);
    if (IsRightToLeft() && (nVirtKey == VK_LEFT || nVirtKey == VK_RIGHT))
        nVirtKey = nVirtKey == VK_LEFT ? VK_RIGHT : VK_LEFT;

    // Enter falls through into VK_RIGHT to share the opening of sub-menus; this flag stops it from
    // going on to the neighbouring menu of the bar.
    bool bFromEnter = false;
    switch (nVirtKey) {
    case VK_RETURN: {
        if (!IsIndexValid(m_nCurrentIndex)) {
            const int nDefault = ItemFindDefault();
            // Without a current item Enter acts on the default one, and is consumed if there is
            // none. Tracking is relied on to make that item current, as the code below indexes
            // with m_nCurrentIndex.
            if (nDefault < 0)
                return true;
            TrackItem(nDefault, false, true, false, false);
            if (!IsAlive())
                return true;
        }
        const ITEM& item = m_arrItems[m_nCurrentIndex];
        // A split colour or undo-redo item runs its button part; the arrow opens its drop-down.
        const DWORD dwNodeStyle = item.IsSubMenu() && item.m_pCmdNode ? item.m_pCmdNode->GetStyle() : 0;
        // The item needs the split style and one of the two kinds. The style is 0 for an item
        // without a sub-menu or node, which therefore goes on to the general tests.
        if ((dwNodeStyle & NODE::kStyleSplit) && (dwNodeStyle & (NODE::kStyleColor | NODE::kStyleUndoRedo)) &&
            !item.IsInplaceEdit() && !item.HasToggleCallback())
            return RunItem(m_nCurrentIndex);
        if (item.IsInplaceEdit() || item.HasToggleCallback() || item.IsExecutable()) {
            // For a valid index ActivateItem returns false only when the field is already visible.
            // Nothing has run in that case, so item may still be read afterwards.
            if (ActivateItem(m_nCurrentIndex, true))
                return true;
            // An open field takes its Enter itself: it keeps the typed text and closes the menu.
            bPassOn = item.IsInplaceEdit();
            return false;
        }
        bFromEnter = true;
        [[fallthrough]];
    }
    case VK_RIGHT: {
        if (IsButtonLayout() && IsIndexValid(m_nCurrentIndex) && !m_arrItems[m_nCurrentIndex].IsSubMenu())
            return NavigateTo(kFindNext);
        if (IsIndexValid(m_nCurrentIndex) && m_arrItems[m_nCurrentIndex].IsSubMenu()) {
            CVzPopupMenuWnd* pSub = m_arrItems[m_nCurrentIndex].m_pSubMenu;
            // A sub-menu that already has a window is not opened again; the key is consumed either
            // way.
            if (pSub && !pSub->m_hWnd && IsItemSelectable(m_nCurrentIndex))
                TrackItem(m_nCurrentIndex, true, true, true, false);
            return true;
        }
        if (ItemGetCount() == 0)
            return true;
        if (bFromEnter)
            return false;
        // The arrows were swapped above for right-to-left menus, and this choice swaps them back:
        // the physical left key arrives here as VK_RIGHT and still posts the "previous" message.
        if (CVzMenuBarsLink::IsMenuTracking() && ::IsWindow(m_hWndCmdTarget))
            ::PostMessage(m_hWndCmdTarget, IsRightToLeft() ? g_nMsgPopupPrev : g_nMsgPopupNext, 0,
                          reinterpret_cast<LPARAM>(this));
        return true;
    }
    case VK_MENU:
        EndTracking(0);
        return true;
    case VK_ESCAPE:
        if (IsRoot() || !m_pParentMenu) {
            EndTracking(0);
            return true;
        }
        [[fallthrough]];
    case VK_LEFT: {
        // Escape also arrives here by falling through, so the key is tested again: Escape must
        // close the level, not step to the previous button.
        if (IsButtonLayout() && IsIndexValid(m_nCurrentIndex) && nVirtKey == VK_LEFT)
            return NavigateTo(kFindPrevious);
        if (m_pParentMenu && !IsRoot()) {
            // The parent and the item index are fetched first because the release closes this
            // sub-menu. From then on only these locals are used, no member of this menu.
            CVzPopupMenuWnd* pParent = m_pParentMenu;
            const int nItem = pParent->FindSubMenuItem(this);
            pParent->TakeSiteCapture();
            // The parent's item stays current; releasing it closes this sub-menu.
            pParent->ReleaseTrackedItem(false, true, false);
            if (pParent->IsAlive() && nItem >= 0)
                pParent->TrackItem(nItem, false, true, false, false);
            return true;
        }
        if (CVzMenuBarsLink::IsMenuTracking() && ::IsWindow(m_hWndCmdTarget))
            ::PostMessage(m_hWndCmdTarget, IsRightToLeft() ? g_nMsgPopupNext : g_nMsgPopupPrev, 0,
                          reinterpret_cast<LPARAM>(this));
        return true;
    }
    case VK_SPACE:
        return true;
    case VK_PRIOR:
        return NavigateTo(kFindPageUp);
    case VK_NEXT:
        return NavigateTo(kFindPageDown);
    case VK_UP: {
        // Up and Down move by a whole row from an image-only button or when nothing is current;
        // from other items they step to the adjacent one.
        const bool bRow = IsButtonLayout() && (!IsIndexValid(m_nCurrentIndex) ||
                                               (m_arrItems[m_nCurrentIndex].m_nFlagsC & ITEM::kC_ImageOnly));
        return NavigateTo(bRow ? kFindPreviousRow : kFindPrevious);
    }
    case VK_DOWN: {
        if (bCtrl) {
            if ((m_nMenuState & kStateExpandButton) && !(m_nMenuState & kStateExpanded))
                ExpandMenu();
            return true;
        }
        const bool bRow = IsButtonLayout() && (!IsIndexValid(m_nCurrentIndex) ||
                                               (m_arrItems[m_nCurrentIndex].m_nFlagsC & ITEM::kC_ImageOnly));
        return NavigateTo(bRow ? kFindNextRow : kFindNext);
    }
    case VK_F4:
        if (IsIndexValid(m_nCurrentIndex)) {
            const ITEM& item = m_arrItems[m_nCurrentIndex];
            if (item.IsInplaceEdit() && item.m_pSubMenu && !item.HasToggleCallback() && !item.m_pSubMenu->m_hWnd)
                TrackItem(m_nCurrentIndex, true, true, true, false);
        }
        return true;
    default:
        break;
    }
    // Virtual-key codes of letters and top-row digits equal their uppercase character codes, so
    // the cast gives the typed character. Numeric keypad digits have other codes and are not
    // taken. Key tips go before mnemonics, which could otherwise run an item on the same letter.
    const bool bKeyTipKey = (nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9');
    if (bKeyTipKey && IsKeyTipModeInChain() && HandleKeyTipChar(WCHAR(nVirtKey)))
        return true;
    if (bShift || bCtrl)
        return false;
    if (HandleMnemonicKey(nVirtKey))
        return true;
    if (g_OptItemHelpKey && nVirtKey == VK_F1 && !bAlt && IsIndexValid(m_nCurrentIndex)) {
        const ITEM& item = m_arrItems[m_nCurrentIndex];
        if (!item.IsSeparator() && !item.IsSubMenu() && !item.HasToggleCallback()) {
            // The command target (a frame) answers with the application's help on the command.
            const LPARAM nCmdId = LPARAM(item.GetEffectiveCmdId());
            // The id and the window are copied before EndTracking, which may delete the menu and
            // its items. The window is then checked again, since it may have gone as well.
            const HWND hWndCmdTarget = m_hWndCmdTarget;
            EndTracking(0);
            if (::IsWindow(hWndCmdTarget))
                ::SendMessage(hWndCmdTarget, WM_COMMANDHELP, 0, nCmdId);
            return true;
        }
    }
    return false;
}

// ---- Activating items ----

bool CVzPopupMenuWnd::RunItem(int nIndex)
{
    ITEM& item = m_arrItems[nIndex];
    // A callback that returns true has dealt with the command itself, so the normal execution is
    // skipped.
    if (item.m_pfnPreExecute && item.m_pfnPreExecute(this, &item))
        return true;
    SetDeactivated();
    ExecuteItem(nIndex);
    return true;
}

// Tests the kinds of item in a fixed order, because they overlap: an edit item can also own a
// sub-menu, and a sub-menu item can be executable. False means a bad index or, for a key, a field
// that is already open; everything else counts as handled, even if nothing ran.
bool CVzPopupMenuWnd::ActivateItem(int nIndex, bool bFromKey)
{
    if (!IsIndexValid(nIndex))
        return false;
    ITEM& item = m_arrItems[nIndex];
    if (item.IsInplaceEdit()) {
        CWnd* pEdit = item.GetInplaceEditWnd();
        if (pEdit && pEdit->GetSafeHwnd() && item.IsInplaceEditAllowed()) {
            if (bFromKey && pEdit->IsWindowVisible())
                return false;
            RECT rcInner, rcEdit;
            // A hidden field is placed over the item's content area and shown before it receives
            // the focus.
            if (!pEdit->IsWindowVisible() && GetItemRect(nIndex, rcInner, true)) {
                item.GetContentRect(rcEdit, rcInner, IsRightToLeft());
                pEdit->SetWindowPos(nullptr, rcEdit.left, rcEdit.top, rcEdit.right - rcEdit.left,
                                    rcEdit.bottom - rcEdit.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
            pEdit->SetFocus();
        }
        return true;
    }
    if (item.HasToggleCallback() && !IsHelpMode()) {
        item.m_pfnToggle(this, &item);
        // The callback may have ended the menu, so it is repainted only if still alive.
        if (IsAlive())
            Invalidate(FALSE);
        return true;
    }
    if (item.IsSubMenu() && !item.IsExecutable()) {
        if (item.m_pSubMenu && !item.m_pSubMenu->m_hWnd)
            TrackItem(nIndex, true, true, true, false);
        return true;
    }
    if (item.IsExecutable())
        return RunItem(nIndex);
    return true;
}

// ---- Mnemonics ----

bool CVzPopupMenuWnd::HandleMnemonicKey(UINT nVirtKey)
{
    BYTE keyState[256] = {};
    if (!::GetKeyboardState(keyState))
        return false;
    WCHAR szChars[4] = {};
    const UINT nScan = ::MapVirtualKeyW(nVirtKey, MAPVK_VK_TO_VSC);
    // Exactly one character is required: 0 means no translation, a negative result a dead key, and
    // more than one a sequence no mnemonic can match.
    if (::ToUnicodeEx(nVirtKey, nScan, keyState, szChars, 4, 0, ::GetKeyboardLayout(0)) != 1)
        return false;
    // CharUpperW treats an argument with a zero high word as a single character and returns it the
    // same way, hence the casts; 'k' becomes 'K'.
    const WCHAR ch =
        WCHAR(LOWORD(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR(szChars[0]))))));
    const int nCurrent = IsIndexValid(m_nCurrentIndex) ? m_nCurrentIndex : -1;
    auto countWith = [&](bool bDisplayedOnly) {
        int n = 0;
        for (int i = 0; i < ItemGetCount(); ++i) {
            const ITEM& item = m_arrItems[i];
            n += item.GetAccessChar() == ch && item.IsEnabled() && (!bDisplayedOnly || item.IsDisplayed());
        }
        return n;
    };
    int nMatch = ItemFindByAccessChar(ch, nCurrent, true, false);
    if (nMatch < 0) {
        // No other item matched, so the current one is activated if it alone carries the letter.
        if (nCurrent >= 0 && m_arrItems[nCurrent].GetAccessChar() == ch && countWith(false) == 1)
            return ActivateItem(nCurrent, true);
        return false;
    }
    const bool bCollapsed = (m_nMenuState & kStateExpandButton) && !(m_nMenuState & kStateExpanded);
    if (bCollapsed && !m_arrItems[nMatch].IsDisplayed()) {
        // A lone command hidden in the collapsed menu runs without expanding it. A sub-menu or a
        // shared letter needs the expansion, so the user can see the candidates.
        const bool bOnlyCommand = !m_arrItems[nMatch].IsSubMenu() && countWith(false) == 1;
        if (!bOnlyCommand) {
            // Animation is switched off for this call, so the items can be tracked straight away.
            // The option is global and is restored before the menu's survival is checked.
            const bool bAnimate = g_OptAnimateExpanding;
            g_OptAnimateExpanding = false;
            ExpandMenu();
            g_OptAnimateExpanding = bAnimate;
            if (!IsAlive())
                return true;
            if (m_arrItems[nMatch].IsSubMenu()) {
                TrackItem(nMatch, true, true, true, false);
                return true;
            }
        }
    }
    // Counted after any expansion. Two displayed items with the letter give 2, and the match is
    // only selected; a lone hidden command gives 0 and still runs.
    const bool bUnique = countWith(true) <= 1;
    TrackItem(nMatch, m_arrItems[nMatch].IsSubMenu(), true, true, false);
    if (!IsAlive() || !bUnique)
        return true;
    ITEM& item = m_arrItems[nMatch];
    if (item.IsInplaceEdit() || (item.HasToggleCallback() && !IsHelpMode()))
        return ActivateItem(nMatch, true);
    // If tracking has handed the keyboard to another menu, such as an opened sub-menu, the item is
    // not run as well.
    if (item.IsExecutable() && GetKeyboardMenu() == this)
        return RunItem(nMatch);
    return true;
}

// ---- Navigation ----

bool CVzPopupMenuWnd::NavigateTo(int nCode)
{
    const int nFormer = m_nCurrentIndex;
    const int nNext = FindNextItem(nCode);
    if (nNext == kAreaExpandButton) {
        ExpandMenu();
        if (!IsAlive())
            return true;
        // After expanding, selection goes to the first selectable item past the former one: from
        // 3, with 4 disabled, to 5. If none follows, the former item is tracked again.
        int nAfter = IsIndexValid(nFormer) ? nFormer : -1;
        for (int i = nAfter + 1; i < ItemGetCount(); ++i)
            if (m_arrItems[i].IsDisplayed() && IsItemSelectable(i)) {
                nAfter = i;
                break;
            }
        if (nAfter >= 0)
            TrackItem(nAfter, false, true, false, false);
        return true;
    }
    // A negative result leaves the key unhandled; landing on the same item counts as handled but
    // needs no new tracking.
    if (nNext < 0 || nNext == nFormer)
        return nNext >= 0;
    TrackItem(nNext, false, true, false, false);
    return true;
}
