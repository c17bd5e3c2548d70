// CVzTreeCtrl mouse input, in sections: button dispatch and clicks; the left button; drag start;
// context menu; hover tracking, label tips and the cursor. The native control sees button messages
// only where no item is hit.
#include "toolkit/controls/tree/VzTreeCtrl.h"

#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"
#include "toolkit/core/resources/VzRawCursor.h"

#include "framework/include/AfxWindowsX.h"

namespace {

// The item fields handed to NotifyItemEvent for a click; a drag start asks for the two image
// indexes as well.
constexpr UINT kClickItemMask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_CHILDREN;
constexpr UINT kDragItemMask = kClickItemMask | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
// Parts on which a left click selects: icon, label, check box, value; with full-row selection also the
// indent zone and the right remainder.
constexpr UINT kSelectingHits = 0x186, kSelectingHitsFullRow = 0x1AE;
// Icon, label and state icon start a drag.
constexpr UINT kDragHits = 0x46;

} // namespace

// ---- Button dispatch and clicks ----

bool CVzTreeCtrl::DispatchMouseButton(int nButton, int nEvent, UINT nFlags, int x, int y)
{
    UINT nHit = kHitNowhere;
    const HTREEITEM hItem = HitTestItemParts(x, y, nHit);
    // Any further button event on the tree calls off a label edit still waiting for its timer. The
    // second click of a double click relies on this, and the release that should start an edit
    // sets the timer again later, inside OnItemClick.
    KillTimer(kTimerDelayedEdit);
    // The handlers below send messages and notifications that can destroy the window, so the
    // handle is kept in a local and tested before a member is touched again.
    const HWND hWnd = m_hWnd;
    const bool bHandled = OnItemClick(hItem, nHit, nButton, nEvent, nFlags, x, y);
    if (::IsWindow(hWnd)) {
        const int nIndex = nButton == kButtonLeft ? 0 : nButton == kButtonMiddle ? 1 : 2;
        // Stored only after OnItemClick has returned: while a click is being handled, the array
        // still holds the previous event of each button, and both the context menu and the label
        // edit tests read it that way.
        m_nLastMouseEvents[nIndex] = BYTE(nEvent);
    }
    return bHandled;
}

bool CVzTreeCtrl::OnItemClick(HTREEITEM hItem, UINT nHit, int nButton, int nEvent, UINT nFlags, int x, int y)
{
    if (!hItem)
        return false;
    const HWND hWnd = m_hWnd;
    // Presses and double clicks are announced to the owner before the tree acts on them; a release
    // sends no click notification.
    if ((nButton == kButtonLeft || nButton == kButtonRight) && nEvent != kEventRelease) {
        const bool bPress = nEvent == kEventPress;
        const UINT nCode =
            nButton == kButtonLeft ? (bPress ? NM_CLICK : NM_DBLCLK) : (bPress ? NM_RCLICK : NM_RDBLCLK);
        // A nonzero answer means that the owner has dealt with the click. The owner may also have
        // deleted the item or the window, and then nothing more can be done with hItem.
        if (NotifyItemEvent(nCode, hItem, kClickItemMask, x, y, 0) || !::IsWindow(hWnd) || !ItemExists(hItem))
            return true;
    }
    if (nButton == kButtonRight) {
        SetFocus();
        if (!::IsWindow(hWnd))
            return true;
        // One context menu per click: a release after a press that already asked for one asks no more.
        const bool bAfterMenuPress =
            nEvent == kEventRelease && m_nLastMouseEvents[2] == kEventPress && m_bContextMenuOnPress;
        m_bContextMenuOnPress = false;
        if (nEvent == kEventDoubleClick || bAfterMenuPress)
            return true;
        // OnItemBeginDrag waits here until the button is released or the pointer has moved far
        // enough. A press that became a drag therefore asks for no menu, while one that stayed in
        // place goes on to the menu below.
        if (nEvent == kEventPress && OnItemBeginDrag(hItem, nHit, nButton, nEvent, nFlags, x, y))
            return true;
        if (!::IsWindow(hWnd))
            return true;
        // Written before the message goes out, because the window may be gone when SendMessage
        // returns.
        m_bContextMenuOnPress = nEvent == kEventPress;
        POINT point = {x, y};
        // WM_CONTEXTMENU carries screen coordinates; OnContextMenu turns them back into client
        // ones.
        ClientToScreen(&point);
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
        return true;
    }
    if (nButton == kButtonMiddle) {
        if (nEvent == kEventPress)
            OnItemBeginDrag(hItem, nHit, nButton, nEvent, nFlags, x, y);
        return true;
    }
    if (nEvent == kEventDoubleClick) {
        OnLeftDoubleClick(hItem, nHit);
        return true;
    }
    return OnLeftPressOrRelease(hItem, nHit, nEvent, nFlags, x, y);
}

void CVzTreeCtrl::OnLeftDoubleClick(HTREEITEM hItem, UINT nHit)
{
    // With no pressed item on record, OnLeftPressOrRelease ignores the release that ends the
    // double click.
    g_hPressedItem = nullptr;
    // Under TVS_SINGLEEXPAND a plain press on the caret item already toggles it, so a toggle here
    // would undo that one.
    if (!(nHit & (kHitIcon | kHitLabel)) || !CanTakeCaret(hItem) || (GetStyle() & TVS_SINGLEEXPAND))
        return;
    const HWND hWnd = m_hWnd;
    SetFocus();
    SendMessage(WM_CANCELMODE);
    if (!::IsWindow(hWnd) || !ItemExists(hItem))
        return;
    if (!ItemHasNoChildren(hItem))
        ExpandWithNotify(hItem, TVE_TOGGLE);
    if (::IsWindow(hWnd))
        Invalidate(FALSE);
}

// ---- The left button ----

bool CVzTreeCtrl::OnLeftPressOrRelease(HTREEITEM hItem, UINT nHit, int nEvent, UINT nFlags, int x, int y)
{
    const bool bPress = nEvent == kEventPress;
    // A release counts only on the item that took the press. Pressing on one item and letting go
    // over another leaves the selection as the press made it.
    if (bPress)
        g_hPressedItem = hItem;
    else if (g_hPressedItem != hItem)
        return true;
    const HWND hWnd = m_hWnd;
    // Moving the focus runs handlers of this and other windows, hence the checks on window and
    // item that follow.
    if (::GetFocus() != m_hWnd)
        SetFocus();
    if (!::IsWindow(hWnd) || !ItemExists(hItem))
        return true;
    const DWORD dwStyle = GetStyle();
    const bool bFullRow = (dwStyle & TVS_FULLROWSELECT) != 0;
    const bool bShift = (nFlags & MK_SHIFT) != 0, bCtrl = (nFlags & MK_CONTROL) != 0;
    const bool bMulti = (m_dwTreeStyle & kStyleMultiSelect) != 0;

    // Both press and release come through here. The release does no harm, since OpenValueEditor
    // leaves an editor alone that already stands on this item's value.
    if (nHit == kHitValue) {
        OpenValueEditor(hItem);
        return true;
    }
    // The release on the button goes on like any other: with full-row selection it selects the item.
    if ((nHit & kHitButton) && bPress) {
        const HTREEITEM hCaret = GetCaretItem();
        // Collapsing would hide the caret item, so the caret first moves up to the item being
        // collapsed, or is cleared if that item can't take it. With the caret on a grandchild, for
        // example, a press on the expanded grandparent's button selects the grandparent and then
        // collapses it.
        if (IsItemExpanded(hItem) && hCaret && IsAncestorItem(hItem, hCaret)) {
            if (CanTakeCaret(hItem))
                FocusItem(hItem, CanBeSelected(hItem), true, false);
            else
                Select(nullptr, TVGN_CARET);
        }
        SendMessage(WM_CANCELMODE);
        if (::IsWindow(hWnd) && ItemExists(hItem))
            ExpandWithNotify(hItem, TVE_TOGGLE);
        if (::IsWindow(hWnd))
            Invalidate(FALSE);
        return true;
    }
    if (!(nHit & (bFullRow ? kSelectingHitsFullRow : kSelectingHits)) || !CanTakeCaret(hItem)) {
        if (!bPress)
            g_hSelectionPressItem = nullptr;
        return true;
    }
    // A second click on the caret item's label starts label editing once the double-click time has
    // passed without a double click. A click on the check box toggles it instead.
    if ((dwStyle & TVS_EDITLABELS) && hItem == GetCaretItem() && hItem != g_hSelectionPressItem &&
        ((nHit & kHitLabel) || (bFullRow && nHit != kHitCheck))) {
        if (!bPress) {
            g_hSelectionPressItem = nullptr;
            const bool bAllPresses = m_nLastMouseEvents[0] == kEventPress &&
                                     m_nLastMouseEvents[1] == kEventPress &&
                                     m_nLastMouseEvents[2] == kEventPress;
            // Slot 0 has to hold the press that belongs to this release, which has not been
            // recorded yet.
            if (!::IsWindow(m_hWndEditor) && HasFocusWithin() && bAllPresses) {
                m_wndContentExpand.Dismiss();
                KillTimer(kTimerDelayedEdit);
                // One millisecond more than the double-click time: with 500 ms the edit starts
                // after 501, when a second click can no longer count as a double click.
                SetTimer(kTimerDelayedEdit, ::GetDoubleClickTime() + 1, nullptr);
            }
        }
        return true;
    }
    // The check changes on release only, so one click toggles it once. Control then goes on to the
    // selection code below.
    if (!bPress && (nHit & m_nCheckToggleMask) && IsItemEffectivelyEnabled(hItem))
        ToggleCheckByMouse(hItem);
    // Only an item that was already the caret toggles here. The press that first moves the caret
    // to an item passes on to the normal selection code, and Shift or Ctrl keeps its selection
    // meaning.
    if ((dwStyle & TVS_SINGLEEXPAND) && hItem == GetCaretItem() && !bShift && !bCtrl) {
        if (bPress) {
            SendMessage(WM_CANCELMODE);
            if (::IsWindow(hWnd) && ItemExists(hItem))
                ExpandWithNotify(hItem, TVE_TOGGLE);
            if (::IsWindow(hWnd))
                Invalidate(FALSE);
        } else {
            g_hSelectionPressItem = nullptr;
        }
        return true;
    }
    // In this style Ctrl+click acts on the release; the press is swallowed so that the item isn't
    // changed twice.
    if ((m_dwTreeStyle & kStyleCtrlToggle) && bCtrl && !bShift) {
        if (bPress)
            return true;
        m_hSelectionAnchor = hItem;
        SendMessage(WM_CANCELMODE);
        if (!::IsWindow(hWnd) || !ItemExists(hItem))
            return true;
        // With multiple selection the caret moves without selecting and without clearing the other
        // items, and MarkItemSelected deals with the item itself. With single selection the item
        // simply becomes the selected one.
        if (bMulti) {
            FocusItem(hItem, false, false, false);
            MarkItemSelected(hItem, true, true);
        } else {
            FocusItem(hItem, true, true, false);
        }
        RepaintWithContentExpand();
        g_hSelectionPressItem = nullptr;
        return true;
    }

    // The range below starts from the anchor as it was before this click. Shift alone leaves the
    // anchor in place, so repeated Shift+clicks all stretch from the same item; any other click
    // moves it to the clicked item.
    const HTREEITEM hOldAnchor = m_hSelectionAnchor;
    if (!(bShift && !bCtrl))
        m_hSelectionAnchor = hItem;
    const HTREEITEM hCaret = GetCaretItem();
    if (bMulti && bShift && hCaret && hOldAnchor) {
        const bool bVisibleOnly = !(m_dwTreeStyle & kStyleRangeThroughCollapsed);
        const bool bTakeDisabled = (m_dwTreeStyle & kStyleSelectDisabled) != 0;
        // Takes back the previous range before the new one is set. With the anchor on row 2 and
        // the caret on row 6, Shift+click on row 4 clears rows 2 to 6 and then selects 2 to 4;
        // without this step rows 5 and 6 would stay selected, as a Shift+click isn't exclusive.
        if (m_dwTreeStyle & kStyleCtrlToggle)
            SelectItemRange(hOldAnchor, hCaret, false, bVisibleOnly, bTakeDisabled, false);
        SelectItemRange(hItem, hOldAnchor, true, bVisibleOnly, bTakeDisabled, false);
    }
    const bool bExclusive = !(bMulti && (bShift || bCtrl));
    SendMessage(WM_CANCELMODE);
    if (!::IsWindow(hWnd) || !ItemExists(hItem))
        return true;
    bool bSelect = true;
    // An item that can't be selected still receives the caret, but not the selection.
    if (!CanBeSelected(hItem)) {
        MarkItemSelected(hItem, false, false);
        bSelect = false;
    }
    g_hSelectionPressItem = bPress ? hItem : nullptr;
    FocusItem(hItem, bSelect, bExclusive, true);
    if (!::IsWindow(hWnd))
        return true;
    RepaintWithContentExpand();
    // The drag test comes after the selection, so the owner is told of a drag when the item is
    // already selected. After a drag the pressed item is forgotten and a late release does
    // nothing.
    if (bPress && ItemExists(hItem) && OnItemBeginDrag(hItem, nHit, kButtonLeft, nEvent, nFlags, x, y))
        g_hPressedItem = nullptr;
    return true;
}

void CVzTreeCtrl::OpenValueEditor(HTREEITEM hItem)
{
    // The value rectangle is read twice: here to recognise an editor already in place, and again
    // after WM_CANCELMODE, whose handlers may have changed the layout or removed the item.
    RECT value = {};
    if (!GetItemPartRect(hItem, value, partValue))
        return;
    if (::IsWindow(m_hWndEditor)) {
        RECT editor = {};
        ::GetWindowRect(m_hWndEditor, &editor);
        ScreenToClient(&editor);
        // A combo box editor reaches down by its drop-down height; its top row is the value part.
        if (editor.left == value.left && editor.top == value.top && editor.right == value.right &&
            m_hEditedItem == hItem)
            return;
    }
    const HWND hWnd = m_hWnd;
    SendMessage(WM_CANCELMODE);
    if (!::IsWindow(hWnd) || !ItemExists(hItem) || !GetItemPartRect(hItem, value, partValue))
        return;
    const HWND hEditor = CreateInplaceEditor(hItem, value);
    // Window and item are set together, so m_hEditedItem is null whenever no editor could be
    // created.
    m_hWndEditor = hEditor;
    m_hEditedItem = hEditor ? hItem : nullptr;
}

// Moves the check state on by one click: a check box goes between 0 and 1, where any nonzero state
// becomes 0, and a three-state box runs 0, 1, 2, 0. Radio items are left to CheckRadioItem, and
// other kinds stay unchanged.
void CVzTreeCtrl::ToggleCheckByMouse(HTREEITEM hItem)
{
    TREEITEMINFO_t& info = ItemInfoRef(hItem);
    switch (info.m_nCheckKind) {
    case checkRadio:
        CheckRadioItem(hItem);
        break;
    case checkBox:
        info.m_nCheckState = info.m_nCheckState == 0 ? 1 : 0;
        break;
    case checkThreeState:
        info.m_nCheckState = (info.m_nCheckState + 1) % 3;
        break;
    default:
        break;
    }
}

// The content-expand window shows a copy of an item in a window of its own, which invalidating the
// tree does not reach.
void CVzTreeCtrl::RepaintWithContentExpand()
{
    Invalidate(FALSE);
    if (m_wndContentExpand.m_hWnd && m_wndContentExpand.IsShown())
        m_wndContentExpand.Invalidate(FALSE);
}

// ---- Drag start ----

bool CVzTreeCtrl::OnItemBeginDrag(HTREEITEM hItem, UINT nHit, int nButton, int nEvent, UINT, int x, int y)
{
    // Returns true only if a drag was announced to the owner; callers then drop the rest of the
    // click.
    if ((nButton != kButtonLeft && nButton != kButtonRight) || nEvent != kEventPress || !(nHit & kDragHits) ||
        (GetStyle() & TVS_DISABLEDRAGDROP))
        return false;
    // The wait dispatches messages, so the item may have been deleted by the time it returns. A
    // destroyed window makes WaitForDragStart return false, which keeps ItemExists from being
    // called.
    if (!WaitForDragStart(nButton, x, y) || !ItemExists(hItem))
        return false;
    const HWND hWnd = m_hWnd;
    // Highlights the dragged item for as long as the owner handles the notification.
    SelectDropTarget(hItem);
    const UINT nCode = nButton == kButtonLeft ? TVN_BEGINDRAGW : TVN_BEGINRDRAGW;
    NotifyItemEvent(nCode, hItem, kDragItemMask, x, y, nCode);
    if (::IsWindow(hWnd))
        SelectDropTarget(nullptr);
    return true;
}

// Runs a message loop of its own until the press turns out to be a drag or a plain click, and
// returns true for a drag. Other messages are still dispatched, so callers must expect any state
// to have changed.
bool CVzTreeCtrl::WaitForDragStart(int nButton, int x, int y)
{
    const int nKey = nButton == kButtonLeft ? VK_LBUTTON : VK_RBUTTON;
    const UINT nUp = nButton == kButtonLeft ? WM_LBUTTONUP : WM_RBUTTONUP;
    POINT start = {x, y};
    ClientToScreen(&start);
    // The pointer may move inside this rectangle without starting a drag. With a start at x = 100
    // and a metric of 4 it spans 96 to 104; PtInRect leaves out the right edge, so 104 already is
    // a drag, and on the left 95 is.
    RECT drag = {start.x, start.y, start.x, start.y};
    ::InflateRect(&drag, ::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    const HWND hWnd = m_hWnd;
    SetCapture();
    bool bMoved = false;
    // The button-up, a cancel and a deactivation end the wait and stay in the queue; a button no longer
    // held (or a press that was only posted) ends it too.
    while (::IsWindow(hWnd) && ::GetCapture() == hWnd && ::GetKeyState(nKey) < 0) {
        MSG msg = {};
        // Looks without removing, so that a message which ends the wait is still there for the
        // normal loop. The others are removed further down.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (msg.message == nUp || msg.message == WM_CANCELMODE || msg.message == WM_ACTIVATEAPP ||
            msg.message == WM_QUIT)
            break;
        ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
        // Mouse moves of the tree are used up here and not dispatched, so the hover item stays as
        // it is during the wait.
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWnd) {
            POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ::ClientToScreen(hWnd, &point);
            if (!::PtInRect(&drag, point)) {
                bMoved = true;
                break;
            }
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    // If another window has taken the capture meanwhile, it isn't released from under it.
    if (::IsWindow(hWnd) && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    return bMoved && ::IsWindow(hWnd);
}

// ---- Context menu ----

LRESULT CVzTreeCtrl::OnContextMenu(HWND hWnd, LPARAM lParam)
{
    // A message that names another window, such as a child whose WM_CONTEXTMENU was passed up,
    // gets the default handling.
    if (hWnd != m_hWnd)
        return Default();
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(&point);
    UINT nHit = kHitNowhere;
    const HTREEITEM hItem = HitTestItemParts(point.x, point.y, nHit);
    if (!hItem)
        return 0;
    // Marks the item the menu belongs to while OnItemContextMenu runs. A menu command can destroy
    // the tree, so the mark is removed only if the window is still there.
    SelectDropTarget(hItem);
    OnItemContextMenu(hItem, point.x, point.y, nHit);
    if (::IsWindow(hWnd))
        SelectDropTarget(nullptr);
    return 0;
}

// ---- Hover tracking, label tips, cursor ----

void CVzTreeCtrl::OnTrackHover(UINT, int x, int y)
{
    if (!(GetStyle() & TVS_TRACKSELECT) && !(m_dwTreeStyleEx & kExStyleHoverTracking))
        return;
    POINT screen = {x, y};
    ClientToScreen(&screen);
    // While an item is hovered the tree holds the capture and gets mouse moves from outside too.
    // Only a pointer really over the tree or its content-expand window counts as being on an item.
    const HWND hUnder = ::WindowFromPoint(screen);
    HTREEITEM hItem = nullptr;
    UINT nHit = 0;
    if (hUnder == m_hWnd || (hUnder && hUnder == m_wndContentExpand.m_hWnd))
        hItem = HitTestItemParts(x, y, nHit);
    // All places without an item share the pair null and 0, so moving across empty space is no
    // change and the test below returns early.
    if (!hItem)
        nHit = 0;
    if (hItem == m_hHoverItem && nHit == m_nHoverHit)
        return;
    SetHover(hItem, nHit);
    if (GetStyle() & TVS_INFOTIP)
        ShowLabelTipIfClipped(hItem, x, y);
}

void CVzTreeCtrl::SetHover(HTREEITEM hItem, UINT nHit)
{
    const HTREEITEM hOld = m_hHoverItem;
    const UINT nOldHit = m_nHoverHit;
    InvalidateItemRow(hOld);
    InvalidateItemRow(hItem);
    // The capture lets the tree notice the pointer leaving its window: the next move finds no item
    // and comes back here to release it.
    if (hItem) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    SetItemCursor(hItem, nHit);
    // Called while m_hHoverItem and m_nHoverHit still hold the old values; the new ones come as
    // arguments and are stored only afterwards.
    OnHoverItemChanged(hItem, nHit, hOld, nOldHit);
    m_hHoverItem = hItem;
    m_nHoverHit = nHit;
}

// Shows the full label in the content-expand window if it is cut off at the left or right; every
// other case takes the window away. In a client area from 0 to 200, a label from 150 to 260 gets
// the tip and one from 20 to 120 does not. Cuts at the top or bottom don't count.
void CVzTreeCtrl::ShowLabelTipIfClipped(HTREEITEM hItem, int x, int y)
{
    RECT label = {};
    if (hItem && GetItemPartRect(hItem, label, partLabel) && ::PtInRect(&label, POINT{x, y})) {
        const RECT client = ClientRectLessBars();
        if (label.left < client.left || label.right > client.right) {
            m_wndContentExpand.ShowOver(label, this, kLabelTipFlags);
            SetTimer(kTimerHoverWatch, kHoverWatchPeriod, nullptr);
            return;
        }
    }
    m_wndContentExpand.Dismiss();
}

// Checks the pointer at intervals while a tip is up. As long as it rests on the tip or the editor,
// within the tree's client area, nothing changes; otherwise the timer stops and OnTrackHover
// decides anew from the current position.
void CVzTreeCtrl::OnHoverWatchTimer()
{
    POINT point = {};
    if (!::GetCursorPos(&point)) {
        KillTimer(kTimerHoverWatch);
        m_wndContentExpand.Dismiss();
        return;
    }
    const HWND hUnder = ::WindowFromPoint(point);
    RECT client = ClientRectLessBars();
    ClientToScreen(&client);
    // A tip may reach beyond the tree. The pointer on that outer part counts as having left.
    const bool bOverOwnPopup = hUnder && (hUnder == m_hWndEditor || hUnder == m_wndContentExpand.m_hWnd) &&
                               ::PtInRect(&client, point);
    if (bOverOwnPopup)
        return;
    KillTimer(kTimerHoverWatch);
    ScreenToClient(&point);
    OnTrackHover(0, point.x, point.y);
}

HCURSOR CVzTreeCtrl::HandCursor()
{
    // Loaded when first shown. The system's cursor is shared; the toolkit's own is the tree's to destroy.
    if (m_hCursorHand == nullptr)
        m_hCursorHand = ::LoadCursor(nullptr, IDC_HAND);
    // If this fails too, the member stays null, the next call tries again, and SetItemCursor shows
    // the arrow.
    if (m_hCursorHand == nullptr && (m_hCursorHand = LoadRawCursorResource(kHandCursorResource)) != nullptr)
        m_bOwnsCursorHand = true;
    return m_hCursorHand;
}

void CVzTreeCtrl::SetItemCursor(HTREEITEM hItem, UINT nHit)
{
    // The hand appears only over the label, even with full-row selection.
    const bool bHand = hItem && (nHit & kHitLabel) && (GetStyle() & TVS_TRACKSELECT) &&
                       (IsItemEffectivelyEnabled(hItem) || (m_dwTreeStyleEx & kExStyleHandOnDisabled));
    const HCURSOR hHand = bHand ? HandCursor() : nullptr;
    ::SetCursor(hHand != nullptr ? hHand : ::LoadCursor(nullptr, IDC_ARROW));
}

void CVzTreeCtrl::OnHoverItemChanged(HTREEITEM, UINT, HTREEITEM, UINT) {}
