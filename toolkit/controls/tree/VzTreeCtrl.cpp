// CVzTreeCtrl, in sections: construction; records; icons; fonts; helpers; the window procedure.
// Layout and item walks, painting, mouse, keyboard, selection and editors have files of their own.
#include "toolkit/controls/tree/VzTreeCtrl.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include "framework/include/afxext.h"
#include "framework/include/AfxWindowsX.h"

// Runs the tree's own bookkeeping beside the native tree view. Window messages come in through
// WindowProc, which hands them to the handlers and decides whether the native control sees them
// first, last or not at all. The item record map is tied to the native items: an insertion makes a
// record, a deletion drops the records of the subtree while it can still be walked, and a lookup
// fills in a missing one. WM_CANCELMODE is the common way to close an editor and give up the mouse
// capture, so handlers send it before items change or scroll. Fonts and docked bars need a live
// window and are set up when it is attached.
IMPLEMENT_DYNCREATE(CVzTreeCtrl, CTreeCtrl)

const UINT CVzTreeCtrl::g_nMsgTreeItemDelayedFocus =
    ::RegisterWindowMessage(_T("CVzTreeCtrl::g_nMsgTreeItemDelayedFocus"));

HTREEITEM CVzTreeCtrl::g_hPressedItem = nullptr;
HTREEITEM CVzTreeCtrl::g_hSelectionPressItem = nullptr;

// ---- Construction ----

CVzTreeCtrl::CVzTreeCtrl() = default;

// Empties the record map directly, without OnDeleteItemInfo: an override in a derived class could
// not be reached from here any more. That hook runs for the remaining records earlier, in
// PostNcDestroy.
CVzTreeCtrl::~CVzTreeCtrl()
{
    m_itemInfos.clear();
    m_icons.clear();
    // A cursor this object does not own stays alive, because destroying a shared cursor would take
    // it from its other users.
    if (m_bOwnsCursorHand)
        ::DestroyCursor(m_hCursorHand);
}

// The base call and a valid m_hWnd come first, as RebuildFonts asks the window for its font and
// the bars are laid out inside its client area.
void CVzTreeCtrl::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    std::fill(std::begin(m_nLastMouseEvents), std::end(m_nLastMouseEvents), BYTE(kEventPress));
    RebuildFonts();
    // Clipping the children keeps the tree's painting from drawing over the in-place editor and
    // the docked bars. The SWP flag makes ModifyStyle refresh the frame as well.
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, SWP_FRAMECHANGED);
    RepositionBarsInside();
}

// Returns the object to its unattached state so that no item or window handle outlives the window
// it came from.
void CVzTreeCtrl::PostNcDestroy()
{
    // Works from the map alone, so it needs no native items, and still gives OnDeleteItemInfo a
    // look at each remaining record.
    DeleteAllItemInfos();
    for (CFont& font : m_fonts)
        font.DeleteObject();
    std::fill(std::begin(m_nLastMouseEvents), std::end(m_nLastMouseEvents), BYTE(kEventPress));
    m_hSelectionAnchor = m_hInsertMarkItem = nullptr;
    m_hHoverItem = m_hDelayedFocusItem = m_hEditedItem = nullptr;
    m_hWndEditor = nullptr;
    CTreeCtrl::PostNcDestroy();
}

// ---- Records ----

CVzTreeCtrl::TREEITEMINFO_t& CVzTreeCtrl::ItemInfoRef(HTREEITEM hItem)
{
    // A null item already throws inside the lookup; the null result turned into an exception here
    // stands for a handle the native control does not hold.
    TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem);
    if (!pInfo)
        AfxThrowUserException();
    return *pInfo;
}

// Looks in the map first and asks the native control only on a miss, so a record must go when its
// item goes or a dead handle would still be answered. The records live on the heap, so a returned
// pointer survives later insertions into the map and ends with its own record.
CVzTreeCtrl::TREEITEMINFO_t* CVzTreeCtrl::ItemInfoFindOrCreate(HTREEITEM hItem)
{
    if (!hItem)
        AfxThrowUserException();
    const auto found = m_itemInfos.find(hItem);
    if (found != m_itemInfos.end())
        return found->second.get();
    // The root level may carry a record of its own (derived trees keep data for it).
    if (hItem == TVI_ROOT ? !m_hWnd : !ItemExists(hItem))
        return nullptr;
    return m_itemInfos.emplace(hItem, std::make_unique<TREEITEMINFO_t>()).first->second.get();
}

// A record counts as proof that the item exists, which saves a message to the control. TVI_ROOT
// therefore exists here only once it has a record.
bool CVzTreeCtrl::ItemExists(HTREEITEM hItem) const
{
    if (!hItem)
        return false;
    if (m_itemInfos.count(hItem))
        return true;
    if (!m_hWnd || hItem == TVI_ROOT)
        return false;
    TVITEMW item = {};
    // Asks for nothing but the handle, as only the success of the message matters.
    item.mask = TVIF_HANDLE;
    item.hItem = hItem;
    return ::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

HTREEITEM CVzTreeCtrl::GetCaretItem() const
{
    const HTREEITEM hCaret = m_hWnd ? GetSelectedItem() : nullptr;
    return ItemExists(hCaret) ? hCaret : nullptr;
}

// Goes depth first, children before their parent: for A with children B and C the order is B, C,
// A. Only records are removed, not native items, so the walk to the next sibling stays valid.
void CVzTreeCtrl::DeleteItemInfoSubtree(HTREEITEM hItem)
{
    if (!hItem || hItem == TVI_ROOT) {
        hItem = m_hWnd ? GetRootItem() : nullptr;
        if (!hItem) {
            DeleteAllItemInfos();
            return;
        }
    }
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
        DeleteItemInfoSubtree(hChild);
    DeleteItemInfo(hItem);
}

void CVzTreeCtrl::DeleteAllItemInfos()
{
    // Starts again from the first entry each time, because the deletion and its hook may change
    // the map and spoil a running iterator. An override of DeleteItemInfo must remove the record,
    // or this loop does not end.
    while (!m_itemInfos.empty())
        DeleteItemInfo(m_itemInfos.begin()->first);
}

// Drops the control's own references to the item before the record lookup, so they are cleared
// even for an item without a record. The delayed focus item is not among them; OnItemDeleting
// handles it together with its timers.
void CVzTreeCtrl::DeleteItemInfo(HTREEITEM hItem)
{
    if (hItem == m_hSelectionAnchor)
        m_hSelectionAnchor = nullptr;
    if (hItem == m_hInsertMarkItem)
        m_hInsertMarkItem = nullptr;
    if (hItem == m_hHoverItem)
        m_hHoverItem = nullptr;
    if (hItem == m_hEditedItem)
        m_hEditedItem = nullptr;
    const auto found = m_itemInfos.find(hItem);
    if (found == m_itemInfos.end())
        return;
    // The hook may look at the record; it leaves the map only afterwards.
    OnDeleteItemInfo(*found->second);
    // Erased by handle and not through the iterator, which may no longer be valid if the hook
    // added or removed records.
    m_itemInfos.erase(hItem);
}

void CVzTreeCtrl::OnDeleteItemInfo(TREEITEMINFO_t&) {}

void CVzTreeCtrl::OnItemContextMenu(HTREEITEM, int, int, UINT) {}

// ---- Icons ----

void CVzTreeCtrl::OnQueryIconList() {}

int CVzTreeCtrl::GetIconCount()
{
    // Gives a derived class the chance to fill the list before it is counted. An override that
    // fills it through AddIcon or InsertIcon enters this hook again, so it must note that it has
    // started before the first insertion.
    OnQueryIconList();
    return int(m_icons.size());
}

// An index equal to the count appends. Inserting lower down moves the later icons up by one, while
// the indexes stored in the item records stay as they are: after an insertion at 1, a record
// holding 1 shows the new icon.
void CVzTreeCtrl::InsertIcon(const CVzCmdIcon& icon, int nIndex)
{
    OnQueryIconList();
    if (nIndex < 0 || nIndex > int(m_icons.size()))
        AfxThrowUserException();
    m_icons.insert(m_icons.begin() + nIndex, std::make_unique<CVzCmdIcon>(icon));
}

void CVzTreeCtrl::AddIcon(const CVzCmdIcon& icon)
{
    InsertIcon(icon, GetIconCount());
}

// A bad start or count is ignored here rather than raised, and a count past the end is cut: with 5
// icons, index 3 and count 10 remove icons 3 and 4.
void CVzTreeCtrl::RemoveIcons(int nIndex, int nCount)
{
    OnQueryIconList();
    const int nSize = int(m_icons.size());
    if (nIndex < 0 || nCount <= 0 || nIndex >= nSize)
        return;
    m_icons.erase(m_icons.begin() + nIndex, m_icons.begin() + std::min(nSize, nIndex + nCount));
}

void CVzTreeCtrl::RemoveAllIcons()
{
    RemoveIcons(0, GetIconCount());
}

CVzCmdIcon& CVzTreeCtrl::GetIcon(int nIndex)
{
    OnQueryIconList();
    if (nIndex < 0 || nIndex >= int(m_icons.size()))
        AfxThrowUserException();
    return *m_icons[size_t(nIndex)];
}

// An expanded item uses its expanded index alone, with no fallback to the normal one. Null covers
// a missing item, an index outside the list and an empty icon, so callers need one test.
CVzCmdIcon* CVzTreeCtrl::GetItemIcon(HTREEITEM hItem)
{
    TREEITEMINFO_t* pInfo = hItem ? ItemInfoFindOrCreate(hItem) : nullptr;
    if (!pInfo)
        return nullptr;
    const int nIndex = IsItemExpanded(hItem) ? pInfo->m_nIconExpanded : pInfo->m_nIcon;
    if (nIndex < 0 || nIndex >= GetIconCount())
        return nullptr;
    CVzCmdIcon& icon = GetIcon(nIndex);
    return icon.IsEmpty() ? nullptr : &icon;
}

// ---- Fonts ----

void CVzTreeCtrl::RebuildFonts()
{
    // The old handles must go first, since a CFont that still holds one cannot take a new one.
    for (CFont& font : m_fonts)
        font.DeleteObject();
    HFONT hBase = m_hWnd ? reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
    LOGFONT base = {};
    // Falls back step by step: the window's font, the default GUI font, then the system font.
    // WM_GETFONT answers null when no font was set.
    if (!hBase || !::GetObject(hBase, sizeof(base), &base))
        hBase = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!hBase || !::GetObject(hBase, sizeof(base), &base))
        ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof(base), &base);
    constexpr LONG kBold = FW_BOLD, kHeavy = FW_HEAVY;
    for (int nIndex = 0; nIndex < kFontCount; ++nIndex) {
        // The index is a set of style bits, so 5 gives bold and underline. The bits only add to
        // the base font: an italic base stays italic in all eight.
        LOGFONT font = base;
        if (nIndex & kFontBold)
            font.lfWeight = base.lfWeight >= kBold ? kHeavy : kBold;
        if (nIndex & kFontItalic)
            font.lfItalic = TRUE;
        if (nIndex & kFontUnderline)
            font.lfUnderline = TRUE;
        if (!m_fonts[nIndex].CreateFontIndirect(&font))
            TRACE(_T("CVzTreeCtrl: font %d could not be made\n"), nIndex);
    }
}

// ---- Helpers ----

CVzPaintManager* CVzTreeCtrl::Theme() const
{
    return g_PaintManagerHolder.GetPaintManager();
}

COLORREF CVzTreeCtrl::BackgroundColor() const
{
    // The system colour is read at each call, so a change of the system colours needs no update
    // here.
    return m_clrBackground != kNoColor ? m_clrBackground : ::GetSysColor(COLOR_WINDOW);
}

RECT CVzTreeCtrl::ClientRectLessBars()
{
    RECT rect = {};
    GetClientRect(&rect);
    // In query mode the bars do not move; the call just cuts the area they take out of the
    // rectangle.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, CWnd::reposQuery, &rect, &rect);
    return rect;
}

void CVzTreeCtrl::RepositionBarsInside()
{
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
}

bool CVzTreeCtrl::HasFocusWithin()
{
    const HWND hFocus = ::GetFocus();
    // The child test includes deeper descendants, so the edit part inside a combo-box editor
    // counts as well.
    return hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

bool CVzTreeCtrl::ItemHasNoChildren(HTREEITEM hItem)
{
    return GetChildItem(hItem) == nullptr;
}

BOOL CVzTreeCtrl::DeleteChildItems(HTREEITEM hItem)
{
    BOOL bResult = FALSE;
    for (HTREEITEM hChild = GetChildItem(hItem); hChild;) {
        // The next sibling must be read before the deletion makes the current handle invalid. The
        // result is that of the last deletion, and FALSE when there were no children.
        const HTREEITEM hNext = GetNextSiblingItem(hChild);
        bResult = DeleteItem(hChild);
        hChild = hNext;
    }
    return bResult;
}

bool CVzTreeCtrl::IsItemEnabled(HTREEITEM hItem)
{
    TREEITEMINFO_t* pInfo = hItem ? ItemInfoFindOrCreate(hItem) : nullptr;
    return pInfo && !pInfo->IsDisabled();
}

// Without kStyleInheritDisabled only the item's own state counts; with it, one disabled ancestor
// at any level is enough to disable the item.
bool CVzTreeCtrl::IsItemEffectivelyEnabled(HTREEITEM hItem)
{
    if (!IsItemEnabled(hItem))
        return false;
    if (m_dwTreeStyle & kStyleInheritDisabled)
        for (HTREEITEM hParent = GetParentItem(hItem); hParent; hParent = GetParentItem(hParent))
            if (!IsItemEnabled(hParent))
                return false;
    return true;
}

bool CVzTreeCtrl::IsItemExpanded(HTREEITEM hItem) const
{
    return hItem && (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// The start item itself is not compared. With the default relations only its direct children are
// searched, not deeper levels, and the text must match exactly, including case. A null start or
// TVI_ROOT stands for the first root item.
HTREEITEM CVzTreeCtrl::FindItemByText(HTREEITEM hStart, LPCTSTR lpszText, UINT nFirstRelation,
                                      UINT nNextRelation)
{
    if (!lpszText)
        return nullptr;
    if (!hStart || hStart == TVI_ROOT)
        hStart = GetRootItem();
    if (!hStart)
        return nullptr;
    for (HTREEITEM hItem = GetNextItem(hStart, nFirstRelation); hItem;
         hItem = GetNextItem(hItem, nNextRelation))
        if (GetItemText(hItem) == lpszText)
            return hItem;
    return nullptr;
}

void CVzTreeCtrl::CollectCaretAncestors(std::list<HTREEITEM>& items)
{
    items.clear();
    for (HTREEITEM hItem = GetCaretItem(); hItem; hItem = GetParentItem(hItem))
        items.push_back(hItem);
}

// Stops at the first item that is gone, so the order of the list matters: for A, B, C with B
// deleted the result is A, even if C still exists.
HTREEITEM CVzTreeCtrl::LastExistingItemInList(const std::list<HTREEITEM>& items)
{
    HTREEITEM hLast = nullptr;
    for (HTREEITEM hItem : items) {
        if (!ItemExists(hItem))
            break;
        hLast = hItem;
    }
    return hLast;
}

// The caller sets the notification code; the sender fields are filled in here. Without a parent
// the answer is 0, which ExpandWithNotify takes as consent.
LRESULT CVzTreeCtrl::NotifyParent(NMHDR& header)
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return 0;
    header.hwndFrom = m_hWnd;
    header.idFrom = UINT_PTR(::GetDlgCtrlID(m_hWnd));
    return ::SendMessage(hParent, WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

LRESULT CVzTreeCtrl::NotifyItemEvent(UINT nCode, HTREEITEM hItem, UINT nMask, int x, int y, UINT nAction)
{
    NMTREEVIEWW notify = {};
    notify.hdr.code = nCode;
    notify.action = nAction;
    notify.itemNew.mask = nMask;
    notify.itemNew.hItem = hItem;
    notify.itemNew.stateMask = UINT(-1);
    ::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&notify.itemNew));
    CString strLabel = GetItemText(hItem);
    notify.itemNew.mask |= TVIF_TEXT;
    // The text pointer leads into strLabel, and the copy in itemOld shares it, so the string must
    // live until the parent has answered. The size includes the terminator: a label of 3
    // characters gives 4.
    notify.itemNew.pszText = strLabel.GetBuffer();
    notify.itemNew.cchTextMax = strLabel.GetLength() + 1;
    notify.itemOld = notify.itemNew;
    notify.ptDrag = POINT{x, y};
    const LRESULT lResult = NotifyParent(notify.hdr);
    // Lets the string find its length again, as the receiver had a writable buffer.
    strLabel.ReleaseBuffer();
    return lResult;
}

bool CVzTreeCtrl::ExpandWithNotify(HTREEITEM hItem, UINT nCode)
{
    if (!hItem || !m_hWnd)
        return false;
    // Separates the action from its modifier flags: TVE_COLLAPSE with TVE_COLLAPSERESET, 0x8001,
    // gives action 1, and the 0x8000 is put back for the Expand call. A toggle is resolved first,
    // so the parent learns the real direction.
    UINT nAction = nCode & kExpandActionMask;
    if (nAction == TVE_TOGGLE)
        nAction = IsItemExpanded(hItem) ? TVE_COLLAPSE : TVE_EXPAND;
    NMTREEVIEWW notify = {};
    notify.hdr.code = TVN_ITEMEXPANDINGW;
    notify.action = nAction;
    notify.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    notify.itemNew.hItem = hItem;
    notify.itemNew.stateMask = UINT(-1);
    ::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&notify.itemNew));
    // The parent's handler may destroy the window or delete the item. The local handle allows a
    // test for that before a member is touched again.
    const HWND hWnd = m_hWnd;
    if (NotifyParent(notify.hdr) || !::IsWindow(hWnd) || !ItemExists(hItem))
        return false;
    // The native control announces a first expansion on its own; this call already did.
    if (nAction == TVE_EXPAND)
        SetItemState(hItem, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
    const BOOL bDone = Expand(hItem, nAction | (nCode & ~kExpandActionMask));
    if (!::IsWindow(hWnd) || !ItemExists(hItem))
        return false;
    // The item is read a second time so that this notification carries the state after the change.
    notify.hdr.code = TVN_ITEMEXPANDEDW;
    ::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&notify.itemNew));
    NotifyParent(notify.hdr);
    return bDone != FALSE;
}

void CVzTreeCtrl::InvalidateItemRow(HTREEITEM hItem)
{
    RECT row = {};
    if (!hItem || !m_hWnd || !GetItemPartRect(hItem, row, partRow))
        return;
    RECT client = {};
    GetClientRect(&client);
    // One visible edge is enough: in a client area from 0 to 300, a row from 290 to 310 is
    // repainted and a row from 310 to 330 is not.
    const auto within = [&client](int y) { return y >= client.top && y <= client.bottom; };
    if (within(row.top) || within(row.bottom))
        InvalidateRect(&row, FALSE);
}

// ---- The window procedure ----

LRESULT CVzTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzContentExpandWnd::g_nMsgPaintItemContent)
        return OnPaintItemContent(wParam);
    // Cases that end in break act first and pass the message to the native control at the end.
    // Cases that keep lResult let the native control go first, because they need its new state.
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        SendMessage(WM_CANCELMODE);
        if (::GetFocus() != m_hWnd)
            SetFocus();
        break;
    case TVM_SETINSERTMARK: {
        auto hItem = reinterpret_cast<HTREEITEM>(lParam);
        if (!ItemExists(hItem))
            hItem = nullptr;
        const bool bChanged = hItem != m_hInsertMarkItem;
        // Replaces only the before-or-after bit. The other bit guards a running WM_CANCELMODE and
        // must survive: 0x02 with a non-zero wParam becomes 0x03.
        m_nInsertMarkFlags = BYTE((m_nInsertMarkFlags & ~kInsertMarkAfter) | (wParam ? kInsertMarkAfter : 0));
        m_hInsertMarkItem = hItem;
        if (bChanged && IsWindowVisible())
            Invalidate(FALSE);
        break;
    }
    case TVM_SETINSERTMARKCOLOR:
        if (IsWindowVisible())
            Invalidate(FALSE);
        break;
    case TVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(OnEditLabel(reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(::IsWindow(m_hWndEditor) ? m_hWndEditor : nullptr);
    case TVM_DELETEITEM: {
        const auto hItem = reinterpret_cast<HTREEITEM>(lParam);
        m_wndContentExpand.Dismiss();
        // Must run before the native deletion, which destroys the relations needed to find the
        // subtree. When everything is deleted, the records go afterwards in one sweep.
        OnItemDeleting(hItem);
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        if (hItem == TVI_ROOT || !hItem)
            DeleteAllItemInfos();
        return lResult;
    }
    case TVM_INSERTITEMW: {
        m_wndContentExpand.Dismiss();
        SendMessage(WM_CANCELMODE);
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        if (const auto hItem = reinterpret_cast<HTREEITEM>(lResult))
            m_itemInfos[hItem] = std::make_unique<TREEITEMINFO_t>();
        return lResult;
    }
    case TVM_EXPAND: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        m_wndContentExpand.Dismiss();
        return lResult;
    }
    case WM_COMMAND: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        m_wndContentExpand.Dismiss();
        // The combo-box editor of an editable value loses the focus through its edit part.
        const WORD nCode = HIWORD(wParam);
        // The code alone is not enough, since another child control can report the same one; the
        // sender must be the open editor.
        if ((nCode == EN_KILLFOCUS || nCode == CBN_KILLFOCUS) && m_hWndEditor &&
            reinterpret_cast<HWND>(lParam) == m_hWndEditor)
            SendMessage(WM_CANCELMODE);
        return lResult;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, so the area is not filled before WM_PAINT draws it,
        // which would flicker.
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            PaintTree(*pDC);
        return 0;
    case WM_UPDATEUISTATE:
        return 0;
    case WM_ENABLE: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        Invalidate(FALSE);
        UpdateWindow();
        return lResult;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        static constexpr int kButtons[] = {kButtonLeft, kButtonRight, kButtonMiddle};
        // The nine messages are consecutive, three for each button, in the order of the array.
        // WM_RBUTTONUP is 4 past WM_LBUTTONDOWN: 4 / 3 = 1 selects the right button and 4 % 3 = 1
        // the release event.
        const int nOffset = int(message - WM_LBUTTONDOWN);
        if (DispatchMouseButton(kButtons[nOffset / 3], nOffset % 3, UINT(wParam), GET_X_LPARAM(lParam),
                                GET_Y_LPARAM(lParam)))
            return 0;
        break;
    }
    case WM_MOUSEMOVE:
        OnTrackHover(UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_KEYDOWN:
        return OnKeyDown(UINT(wParam), lParam);
    case WM_CHAR: {
        // The native incremental search moves the caret only; the selection follows it like a key move.
        const HTREEITEM hOldCaret = GetCaretItem();
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        const HTREEITEM hCaret = GetCaretItem();
        if (hCaret && hCaret != hOldCaret)
            FocusItem(hCaret, CanBeSelected(hCaret), true, true);
        return lResult;
    }
    case WM_TIMER:
        if (wParam == kTimerHoverWatch || wParam == kTimerDelayedFocus || wParam == kTimerDelayedEdit) {
            OnTimer(wParam);
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // The pointer is over a child such as the editor; FALSE leaves the choice of the cursor to
        // that child.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            return FALSE;
        {
            POINT point = {};
            UINT nHit = kHitNowhere;
            HTREEITEM hItem = nullptr;
            if (::GetCursorPos(&point)) {
                ScreenToClient(&point);
                hItem = HitTestItemParts(point.x, point.y, nHit);
            }
            SetItemCursor(hItem, nHit);
        }
        return TRUE;
    case WM_CONTEXTMENU:
        return OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
    case WM_CANCELMODE: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        OnCancelMode();
        return lResult;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        OnSetOrKillFocus(message == WM_KILLFOCUS);
        return lResult;
    }
    case WM_SIZE: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        if (wParam != SIZE_MINIMIZED)
            RepositionBarsInside();
        return lResult;
    }
    case WM_STYLECHANGING:
        m_wndContentExpand.Dismiss();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // The editor sits at its item's old position, so it is closed before the content moves,
        // and the focus returns to the tree.
        if (::IsWindow(m_hWndEditor)) {
            SendMessage(WM_CANCELMODE);
            SetFocus();
        }
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        if (message == WM_HSCROLL)
            Invalidate(FALSE);
        return lResult;
    }
    case WM_MOUSEWHEEL:
        if (::IsWindow(m_hWndEditor))
            SendMessage(WM_CANCELMODE);
        break;
    case WM_ACTIVATEAPP: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        if (!wParam)
            SendMessage(WM_CANCELMODE);
        return lResult;
    }
    case WM_SETFONT:
    case WM_SETTINGCHANGE: {
        const LRESULT lResult = CTreeCtrl::WindowProc(message, wParam, lParam);
        // Comes after the native handling, so that WM_GETFONT already returns the new font.
        RebuildFonts();
        return lResult;
    }
    default:
        break;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

void CVzTreeCtrl::OnSetOrKillFocus(bool bLosing)
{
    if (bLosing)
        m_wndContentExpand.Dismiss();
    Invalidate(FALSE);
    // Paints the client area at once, so that the frame is drawn after it.
    UpdateWindow();
    // The frame's region alone: the system's themed tree paints its whole window with the region 1,
    // over the items just painted.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // WM_NCPAINT expects its region in screen coordinates, so the client rectangle is converted to
    // match the window rectangle. What is left after the subtraction is the border and any scroll
    // bars.
    ClientToScreen(&client);
    CRgn frame, inside;
    if (!frame.CreateRectRgnIndirect(&window) || !inside.CreateRectRgnIndirect(&client) ||
        frame.CombineRgn(&frame, &inside, RGN_DIFF) == ERROR)
        return;
    SendMessage(WM_NCPAINT, reinterpret_cast<WPARAM>(frame.GetSafeHandle()));
}

void CVzTreeCtrl::OnItemDeleting(HTREEITEM hItem)
{
    const bool bAll = !hItem || hItem == TVI_ROOT;
    if (!bAll && !ItemExists(hItem))
        return;
    // A delayed focus waiting for the item or something below it would fire for a dead handle. The
    // ancestor test needs the native relations, one more reason to run before the deletion.
    if (m_hDelayedFocusItem &&
        (bAll || m_hDelayedFocusItem == hItem || IsAncestorItem(hItem, m_hDelayedFocusItem))) {
        KillTimer(kTimerDelayedFocus);
        KillTimer(kTimerDelayedEdit);
        m_hDelayedFocusItem = nullptr;
    }
    SendMessage(WM_CANCELMODE);
    if (g_hPressedItem == hItem)
        g_hPressedItem = nullptr;
    if (g_hSelectionPressItem == hItem)
        g_hSelectionPressItem = nullptr;
    // The subtree can only be walked while the native control still holds it.
    if (!bAll)
        DeleteItemInfoSubtree(hItem);
}

void CVzTreeCtrl::OnTimer(UINT_PTR nId)
{
    if (nId == kTimerHoverWatch) {
        OnHoverWatchTimer();
    } else if (nId == kTimerDelayedFocus) {
        // Windows timers repeat, so the timer is stopped before the hook runs to make it fire
        // once. If the caret has moved on meanwhile, the event is dropped.
        KillTimer(kTimerDelayedFocus);
        if (m_hDelayedFocusItem && m_hDelayedFocusItem == GetCaretItem())
            OnItemDelayedFocus(m_hDelayedFocusItem, false, false);
    } else if (nId == kTimerDelayedEdit) {
        KillTimer(kTimerDelayedEdit);
        if (const HTREEITEM hCaret = GetCaretItem())
            SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(hCaret));
    }
}

void CVzTreeCtrl::OnCancelMode()
{
    // Closing the editor can take the focus from it, and its kill-focus command sends
    // WM_CANCELMODE again. The guard bit makes that nested call return at once.
    if (m_nInsertMarkFlags & kCancelModeGuard)
        return;
    m_nInsertMarkFlags |= kCancelModeGuard;
    KillTimer(kTimerDelayedEdit);
    CancelInplaceEditor();
    // Releases the capture only if this window holds it, so another window's mouse operation is
    // not broken off.
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nInsertMarkFlags &= ~kCancelModeGuard;
}
