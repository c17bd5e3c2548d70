// CVzTreeCtrl keyboard input: caret moves with the selection they make, check boxes by Space, Enter and
// Escape for the dialog, the context-menu key and F2. The native control never sees WM_KEYDOWN.
#include "toolkit/controls/tree/VzTreeCtrl.h"

#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

namespace {

// The top bit of the key state makes the SHORT negative while the key is down.
bool IsHeld(int nVirtualKey)
{
    return ::GetAsyncKeyState(nVirtualKey) < 0;
}

bool IsShownAndEnabled(HWND hWnd)
{
    return ::IsWindowEnabled(hWnd) && ::IsWindowVisible(hWnd);
}

} // namespace

// The parent sees every key first, and a nonzero answer swallows it. Otherwise the key acts on the
// caret item; this method answers 0 on all paths, including keys it does not use.
LRESULT CVzTreeCtrl::OnKeyDown(UINT nKey, LPARAM lFlags)
{
    NMKEY notify = {};
    notify.hdr.code = NM_KEYDOWN;
    notify.nVKey = nKey;
    notify.uFlags = HIWORD(lFlags);
    // The parent's handler may destroy the tree, so the copied handle is tested before any member
    // is used.
    const HWND hWnd = m_hWnd;
    if (NotifyParent(notify.hdr) || !::IsWindow(hWnd))
        return 0;
    const HTREEITEM hCaret = GetCaretItem();
    // Without a caret the key only places one, on the root's first child and not on the root
    // itself. A root without children leaves things as they are.
    if (!hCaret) {
        if (const HTREEITEM hRoot = GetRootItem())
            if (const HTREEITEM hFirst = GetChildItem(hRoot))
                FocusItem(hFirst, true, true, false);
        return 0;
    }
    const bool bShift = IsHeld(VK_SHIFT), bCtrl = IsHeld(VK_CONTROL);
    // Gives a later Shift move a fixed end to extend from, even if no arrow key has set one yet.
    if (!bShift && !m_hSelectionAnchor)
        m_hSelectionAnchor = hCaret;
    switch (nKey) {
    case VK_BACK:
        if (const HTREEITEM hParent = GetParentItem(hCaret))
            FocusItem(hParent, true, true, false);
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        // Enter and Escape reach the dialog only without modifiers and only while the tree is
        // visible and enabled.
        if (!IsHeld(VK_MENU) && !bCtrl && !bShift && IsShownAndEnabled(m_hWnd))
            SendDialogCommand(nKey == VK_RETURN ? IDOK : IDCANCEL);
        break;
    case VK_SPACE:
        // A check box flips between 0 and 1, and a three-state box runs 0, 1, 2, 0. Other kinds
        // keep their state here.
        if (!bShift && !bCtrl) {
            // Disabled items too: only the mouse is refused on them.
            TREEITEMINFO_t& info = ItemInfoRef(hCaret);
            if (info.m_nCheckKind == checkBox)
                info.m_nCheckState = info.m_nCheckState == 0 ? 1 : 0;
            else if (info.m_nCheckKind == checkThreeState)
                info.m_nCheckState = (info.m_nCheckState + 1) % 3;
        } else if ((m_dwTreeStyle & kStyleCtrlToggle) && bCtrl) {
            m_hSelectionAnchor = hCaret;
            MarkItemSelected(hCaret, true, true);
            FocusItem(hCaret, false, false, false);
        }
        Invalidate(FALSE);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        if (const HTREEITEM hTarget = KeyTarget(nKey, hCaret))
            MoveCaretByKey(nKey, hTarget, bShift, bCtrl);
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        // With Shift or Ctrl held, the left and right arrows do nothing.
        if (bShift || bCtrl)
            break;
        const bool bLeft = nKey == VK_LEFT;
        // True for Left on an expanded item and for Right on a collapsed one: those keys change
        // the expansion. In the other two cases the caret moves, Left to the parent and Right to
        // the first child.
        if (bLeft == IsItemExpanded(hCaret)) {
            ExpandWithNotify(hCaret, bLeft ? TVE_COLLAPSE : TVE_EXPAND);
            // The notifications around expanding can destroy the window.
            if (!::IsWindow(hWnd))
                break;
            Invalidate(FALSE);
            CheckRadioItem(hCaret);
            break;
        }
        const HTREEITEM hTarget = bLeft ? GetParentItem(hCaret) : GetChildItem(hCaret);
        if (!hTarget)
            break;
        if (CanTakeCaret(hTarget))
            FocusItem(hTarget, true, true, false);
        CheckRadioItem(hTarget);
        break;
    }
    case VK_APPS: {
        // The menu opens at the middle of the label, so the item has to be scrolled into view
        // before its rectangle is read.
        EnsureVisible(hCaret);
        RECT label = {};
        if (!GetItemPartRect(hCaret, label, partLabel))
            break;
        POINT point = {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
        ClientToScreen(&point);
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
        break;
    }
    case VK_F2:
        // F2 is ignored while the caret item's editor is already open.
        if ((GetStyle() & TVS_EDITLABELS) && !(::IsWindow(m_hWndEditor) && hCaret == m_hEditedItem)) {
            // A pending delayed edit is dropped and its timer message sent at once, so F2 takes
            // the same path as the timer but does not open the editor a second time later.
            KillTimer(kTimerDelayedEdit);
            SendMessage(WM_TIMER, kTimerDelayedEdit);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Answers where a key would take the caret, or null when it should stay. Nothing is moved here;
// MoveCaretByKey does that with the result.
HTREEITEM CVzTreeCtrl::KeyTarget(UINT nKey, HTREEITEM hCaret)
{
    HTREEITEM hTarget = nullptr;
    bool bForward = true;
    switch (nKey) {
    case VK_PRIOR:
    case VK_NEXT: {
        bool bPartly = false;
        int nCount = CountFullyVisibleItems(&bPartly);
        // A page is one row less when the last row is cut off: ten full rows and a partial one
        // step by nine. At least one step remains when any row fits.
        if (bPartly && nCount > 1)
            --nCount;
        bForward = nKey == VK_NEXT;
        hTarget = StepItems(hCaret, bForward ? nCount : -nCount, nullptr, true, true);
        // StepItems stops early at either end, so getting the caret back means there was nowhere
        // to go.
        if (hTarget == hCaret)
            return nullptr;
        break;
    }
    case VK_END:
        hTarget = LastVisibleItem();
        // If the last item cannot take the caret, the search must run upwards, as nothing lies
        // below it. Home searches downwards from the root for the same reason.
        bForward = false;
        break;
    case VK_HOME:
        hTarget = GetRootItem();
        break;
    case VK_UP:
    case VK_DOWN: {
        const bool bTakeDisabled = (m_dwTreeStyle & kStyleCaretOnDisabled) != 0;
        return nKey == VK_DOWN ? GetNextEnabledItem(hCaret, true, bTakeDisabled)
                               : GetPrevEnabledItem(hCaret, true, bTakeDisabled);
    }
    default:
        return nullptr;
    }
    if (hTarget && !CanTakeCaret(hTarget))
        hTarget =
            bForward ? GetNextEnabledItem(hTarget, true, false) : GetPrevEnabledItem(hTarget, true, false);
    return hTarget;
}

// In a multiple-selection tree Shift extends the selection, Ctrl moves the caret without
// selecting, and a plain key moves both. In a single-selection tree the modifiers make no
// difference.
void CVzTreeCtrl::MoveCaretByKey(UINT nKey, HTREEITEM hTarget, bool bShift, bool bCtrl)
{
    const HTREEITEM hOldCaret = GetCaretItem();
    const bool bSelect = CanBeSelected(hTarget);
    if (m_dwTreeStyle & kStyleMultiSelect) {
        const bool bToggling = (m_dwTreeStyle & kStyleCtrlToggle) != 0;
        const bool bVisibleOnly = !(m_dwTreeStyle & kStyleRangeThroughCollapsed);
        const bool bTakeDisabled = (m_dwTreeStyle & kStyleSelectDisabled) != 0;
        // Each move without Shift restarts the range at the new item, Ctrl moves included.
        if (!bShift)
            m_hSelectionAnchor = hTarget;
        if (bShift) {
            if (bToggling && m_hSelectionAnchor) {
                // The old range is cleared before the new one is set, which lets a range shrink.
                // With the anchor on row 3 and the caret on 5, Shift+Up clears 3 to 5 and then
                // selects 3 to 4.
                SelectItemRange(m_hSelectionAnchor, hOldCaret, false, bVisibleOnly, bTakeDisabled, false);
                SelectItemRange(hTarget, m_hSelectionAnchor, true, bVisibleOnly, bTakeDisabled, false);
            } else {
                SelectItemRange(hOldCaret, hTarget, true, bVisibleOnly, bTakeDisabled, bToggling);
            }
            FocusItem(hTarget, bSelect, false, true);
        } else if (bCtrl) {
            FocusItem(hTarget, false, false, true);
        } else {
            FocusItem(hTarget, bSelect, true, true);
        }
    } else {
        FocusItem(hTarget, bSelect, true, true);
    }
    // Moving the caret may have led to the item's deletion, so it is looked up before further use.
    if (!ItemExists(hTarget))
        return;
    CheckRadioItem(hTarget);
    if (nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_HOME || nKey == VK_END)
        EnsureVisible(hTarget);
}

// Climbs to the nearest ancestor that is not a child window and sends it the command. One hidden
// or disabled window on the way stops it.
void CVzTreeCtrl::SendDialogCommand(UINT nCommand)
{
    HWND hTop = ::GetParent(m_hWnd);
    while (hTop) {
        if (!IsShownAndEnabled(hTop))
            return;
        if (!(::GetWindowLong(hTop, GWL_STYLE) & WS_CHILD))
            break;
        hTop = ::GetParent(hTop);
    }
    if (!hTop)
        return;
    // A hidden or disabled button with the command's id blocks it; a dialog without such a button
    // still gets the command.
    if (const HWND hButton = ::GetDlgItem(hTop, int(nCommand)))
        if (!IsShownAndEnabled(hButton))
            return;
    // A greyed Close entry in the system menu blocks Enter as well as Escape. A menu without that
    // entry, reported as -1, blocks nothing.
    if (const HMENU hSystemMenu = ::GetSystemMenu(hTop, FALSE)) {
        const UINT nState = ::GetMenuState(hSystemMenu, SC_CLOSE, MF_BYCOMMAND);
        if (nState != UINT(-1) && (nState & (MF_DISABLED | MF_GRAYED)))
            return;
    }
    ::SendMessage(hTop, WM_COMMAND, nCommand, 0);
}
