// CVzShellTreeCtrl: its data, filling, expanding and watching (commands, locations and icons are in
// VzShellTreeCtrlCommands.cpp).
//   ---- Window ----         subclassing, destruction, messages and reflected notifications
//   ---- Filling ----        root item, children, insert or update, vanished children
//   ---- Expanding ----      lazy expansion, collapse, watching
//   ---- Items ----          records, lookups
//   ---- Change notices ----
#include "toolkit/shell/tree/VzShellTreeCtrl.h"

#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"
#include "toolkit/shell/pidl/VzSiblingPidlMatch.h"

#include <list>

IMPLEMENT_DYNCREATE(CVzShellTreeCtrl, CVzTreeCtrl)

namespace {
// FillItemInfo computes the fields these bits name, except TVIF_PARAM, whose value
// InsertWithRecord sets itself.
constexpr UINT kInsertMask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
} // namespace

// ---- Window ----

CVzShellTreeCtrl::~CVzShellTreeCtrl()
{
    // Records are normally freed one by one on TVN_DELETEITEM; this takes whatever is left when
    // the object goes.
    m_records.DeleteAll();
}

void CVzShellTreeCtrl::PreSubclassWindow()
{
    // Cleared here and in PostNcDestroy, because WM_KEYDOWN skips the key commands while the bit
    // is set; one left over from an earlier window would disable them.
    m_dwOptions &= ~kBusy;
    InvalidateIconList(false);
    // Keys reach the tree before a dialog takes Enter for its default button.
    RegisterSpy(kKeyboard, true);
    CVzTreeCtrl::PreSubclassWindow();
    CVzShellBase::LoadOverlayIcons();
}

// The object can outlive its window and take another, so the state tied to the old one is dropped
// here: the spy registration, the context item's handle, the records and the root list.
void CVzShellTreeCtrl::PostNcDestroy()
{
    UnregisterSpy();
    m_dwOptions &= ~kBusy;
    m_hContextItem = NULL;
    m_records.DeleteAll();
    m_pidlRoot.Empty();
    // A location still pending would make a new window ignore the same request.
    CVzPIDL pidlPending;
    m_delayFocus.Take(pidlPending);
    CVzTreeCtrl::PostNcDestroy();
}

LRESULT CVzShellTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam is the address of a watch, passed on as a plain number; FindLiveWatch decides whether
    // it still belongs to an item.
    if (message == CVzShellBase::g_nMsgUpdateItemContent) {
        OnUpdateItemContent(wParam);
        return 0;
    }
    if (message == CVzShellBase::g_nMsgChangeChildrenState) {
        OnChangeChildrenState(wParam);
        return 0;
    }
    if (message == CVzShellBase::g_nMsgDelayFocusPIDL) {
        // The location waits in m_delayFocus, not in the message, so a message that finds nothing
        // to take selects nothing.
        CVzPIDL target;
        if (m_delayFocus.Take(target))
            SelectPidl(target);
        return 0;
    }
    switch (message) {
    case WM_CONTEXTMENU:
        // From the keyboard: the caret item's menu, at the item.
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && lParam == -1) {
            // The menu key gives no position, so the centre of the label is put into lParam in
            // screen coordinates, as a mouse click would have given. A label from 40 to 120 across
            // gives x 80 before the conversion. Without a caret or a rectangle for it no menu
            // opens.
            const HTREEITEM hCaret = GetSelectedItem();
            CRect rcItem(0, 0, 0, 0);
            if (hCaret == NULL || !GetItemRect(hCaret, &rcItem, TRUE))
                return 0;
            CPoint point = rcItem.CenterPoint();
            ClientToScreen(&point);
            lParam = MAKELPARAM(point.x, point.y);
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) >= CVzSCM::kFirstCommand && LOWORD(wParam) <= CVzSCM::kLastCommand) {
            OnContextMenuCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_KEYDOWN:
        // Keys sent to the window rather than typed, which the keyboard hook never sees.
        if (!(m_dwOptions & kBusy) && RunKeyCommand(static_cast<UINT>(wParam)))
            return 0;
        break;
    case TVM_DELETEITEM:
        // Handled before the control acts, while the item's parent and siblings can still be asked
        // for; the break then lets the deletion go ahead.
        OnDeletingItem(reinterpret_cast<HTREEITEM>(lParam));
        break;
    default:
        break;
    }
    return CVzWTC<CVzTreeCtrl>::WindowProc(message, wParam, lParam);
}

BOOL CVzShellTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto pView = reinterpret_cast<NMTREEVIEWW*>(lParam);
        switch (pView->hdr.code) {
        case TVN_DELETEITEMW:
            // The control sends this for each item it removes, including the children of a deleted
            // one, so an item's record ends here. The context handle is dropped with it, or it
            // would name an item that is gone.
            if (pView->itemOld.hItem == m_hContextItem)
                m_hContextItem = NULL;
            m_records.Delete(reinterpret_cast<CVzShellItemData*>(pView->itemOld.lParam));
            break;
        case TVN_ITEMEXPANDINGW:
            // The depth is above zero while ExpandWithNotify runs, so notices raised by its own
            // work are not sent back into it; without the test the two could call each other
            // without end.
            if ((pView->action & TVE_EXPAND) && m_nExpandDepth == 0) {
                // The native control expands on its own (TVM_EXPAND from elsewhere): fill the item now.
                ExpandWithNotify(pView->itemNew.hItem, TVE_EXPAND);
                // A nonzero result forbids the expansion, which is the answer when filling
                // produced no child.
                if (pResult != nullptr)
                    *pResult = GetChildItem(pView->itemNew.hItem) == NULL;
                return TRUE;
            }
            break;
        case TVN_ITEMEXPANDEDW:
            // The native collapse is already done at this point; going through ExpandWithNotify is
            // what stops the watches.
            if ((pView->action & TVE_COLLAPSE) && m_nExpandDepth == 0)
                ExpandWithNotify(pView->itemNew.hItem, TVE_COLLAPSE);
            break;
        default:
            break;
        }
    }
    return CVzWTC<CVzTreeCtrl>::OnChildNotify(message, wParam, lParam, pResult);
}

void CVzShellTreeCtrl::OnDeletingItem(HTREEITEM hItem)
{
    // NULL and TVI_ROOT both ask the control to delete all items, so the context item goes too and
    // there is no parent to take the caret.
    if (hItem == NULL || hItem == TVI_ROOT || hItem == m_hContextItem)
        m_hContextItem = NULL;
    if (hItem == NULL || hItem == TVI_ROOT || hItem != GetSelectedItem())
        return;
    // The caret goes to the parent, which loses its button when this was its only child.
    if (CVzSWDCTI* pWatch = GetItemWatch(hItem))
        pWatch->StopWatching();
    const HTREEITEM hParent = GetParentItem(hItem);
    if (hParent == NULL)
        return;
    FocusItem(hParent, true, true, false);
    // The item is still in the tree, so "only child" means it is the first child and has no next
    // sibling; waiting for GetChildItem to return NULL would not work here.
    if (GetChildItem(hParent) == hItem && GetNextSiblingItem(hItem) == NULL)
        SetChildrenFlag(hParent, 0);
}

// ---- Filling ----

void CVzShellTreeCtrl::SetRootFolder(LPCITEMIDLIST pidl)
{
    // The holder copies the list, so the caller keeps its own. Null leaves the holder empty, which
    // FillItemChildren reads as the desktop. Without a window the list is only remembered.
    m_pidlRoot = pidl;
    if (m_hWnd != NULL)
        ReloadItem(TVI_ROOT);
}

void CVzShellTreeCtrl::SetFlag0AndRebuild(bool bFiles, bool bRebuild)
{
    if (GetFlag0() == bFiles)
        return;
    m_dwOptions = static_cast<BYTE>(bFiles ? m_dwOptions | kListFiles : m_dwOptions & ~kListFiles);
    // The items must go first: filling TVI_ROOT ends in InsertRootItem, which hands back an
    // existing root item instead of making a new one.
    if (bRebuild && m_hWnd != NULL) {
        DeleteAllItems();
        FillItemChildren(TVI_ROOT, true);
    }
}

// Lists a folder's items under hItem. With bRefill the children are deleted and inserted anew,
// which loses their expansion; otherwise those still present are found and updated in place. For
// TVI_ROOT it makes the root item and expands it, and bRefill has no effect. True does not promise
// children: an item whose folder cannot be bound also returns true.
bool CVzShellTreeCtrl::FillItemChildren(HTREEITEM hItem, bool bRefill)
{
    IShellFolder* pDesktop = CVzShellBase::g_pShellFolderDesktop;
    if (pDesktop == nullptr || m_hWnd == NULL)
        return false;
    CVzPIDL pidl;
    if (hItem == TVI_ROOT) {
        // The holder frees what it holds, so the shared desktop list is cloned before it is
        // attached.
        if (m_pidlRoot.IsEmpty())
            pidl.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
        else
            pidl = m_pidlRoot;
    } else {
        if (!GetItemPidl(hItem, pidl))
            return false;
        if (bRefill)
            DeleteChildItems(hItem);
        else
            RemoveVanishedChildren(hItem);
    }
    IShellFolder* pFolder = nullptr;
    const bool bBound =
        SUCCEEDED(pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder))) &&
        pFolder != nullptr;
    if (!bBound) {
        pFolder = nullptr;
        // The desktop is listed from the desktop folder itself; any other item just gets no children.
        if (hItem != TVI_ROOT && !pidl.IsDesktop())
            return true;
    }
    if (hItem == TVI_ROOT) {
        if (pFolder != nullptr)
            pFolder->Release();
        // A root folder that cannot be opened gives way to the desktop. Its item is filled by its own
        // expansion, which also starts its watches.
        const HTREEITEM hRootItem = InsertRootItem(bBound ? LPCITEMIDLIST(pidl) : nullptr);
        if (hRootItem == NULL)
            return false;
        ExpandWithNotify(hRootItem, TVE_EXPAND);
        return true;
    }
    if (pFolder == nullptr) {
        // The desktop folder is borrowed from CVzShellBase; this AddRef balances the Release after
        // the listing, which serves both cases.
        pFolder = pDesktop;
        pFolder->AddRef();
    }
    DWORD dwFlags = SHCONTF_FOLDERS;
    if (m_dwAttributesShow & SFGAO_HIDDEN)
        dwFlags |= SHCONTF_INCLUDEHIDDEN;
    if (m_dwOptions & kListFiles)
        dwFlags |= SHCONTF_NONFOLDERS;
    IEnumIDList* pEnum = nullptr;
    // EnumObjects may return S_FALSE with no enumerator when there is nothing to list, hence the
    // exact test for S_OK. Each list from Next is handed to InsertOrUpdateItem, which frees it.
    if (pFolder->EnumObjects(m_hWnd, dwFlags, &pEnum) == S_OK && pEnum != nullptr) {
        LPITEMIDLIST pidlChild = nullptr;
        while (pEnum->Next(1, &pidlChild, nullptr) == S_OK)
            InsertOrUpdateItem(hItem, pidl, pidlChild, pFolder, !bRefill);
        pEnum->Release();
    }
    pFolder->Release();
    return true;
}

// Keeps the tree to one top item: when one exists it is returned, whatever pidl says. An absolute
// list is relative to the desktop, so the desktop folder goes with the whole list as the relative
// one.
HTREEITEM CVzShellTreeCtrl::InsertRootItem(LPCITEMIDLIST pidl)
{
    HTREEITEM hExisting = GetChildItem(TVI_ROOT);
    if (hExisting != NULL)
        return hExisting;
    const CVzPIDL list(pidl != nullptr ? pidl : CVzShellBase::g_pidlDesktop);
    InvalidateIconList(false);
    const HTREEITEM hItem = InsertWithRecord(TVI_ROOT, list, CVzShellBase::g_pShellFolderDesktop, list,
                                             list.GetAttributes(CVzShellItemData::kAttributeMask));
    // The tree's own folder keeps its name.
    if (TREEITEMINFO_t* pInfo = hItem != NULL ? ItemInfoFindOrCreate(hItem) : nullptr)
        pInfo->m_dwLabelEditorStyle |= ES_READONLY;
    return hItem;
}

// Takes ownership of pidlChild, which the holder frees on every return. Returns NULL when the item
// is filtered out or cannot be inserted; an item already in the tree that no longer passes the
// filter is deleted.
HTREEITEM CVzShellTreeCtrl::InsertOrUpdateItem(HTREEITEM hParent, LPCITEMIDLIST pidlParent, LPITEMIDLIST pidlChild,
                                               IShellFolder* pFolder, bool bLookUp)
{
    CVzPIDL child;
    child.Attach(pidlChild);
    const CVzPIDL pidl(pidlParent, child);
    HTREEITEM hExisting = bLookUp ? FindChildItemByPidl(hParent, pidl, pFolder) : NULL;
    const DWORD dwAttributes = pidl.GetAttributes(CVzShellItemData::kAttributeMask, pFolder);
    // An item needs every required bit, no hidden bit and at least one show bit. With require 0x1,
    // hide 0x2 and show 0xC, attributes 0x5 pass, 0x7 fail on the hide bit and 0x1 fail for want
    // of a show bit. The desktop skips the test.
    const bool bShown = pidl.IsDesktop() || ((dwAttributes & m_dwAttributesRequire) == m_dwAttributesRequire &&
                                             (dwAttributes & m_dwAttributesHide) == 0 &&
                                             (dwAttributes & m_dwAttributesShow) != 0);
    if (hExisting != NULL) {
        if (!bShown) {
            DeleteItem(hExisting);
            return NULL;
        }
        CVzShellItemData* pData = GetItemRecord(hExisting);
        const bool bChanged = pData->m_dwAttributes != dwAttributes;
        // Lists that compare equal may still differ in bytes, so the record takes the newly
        // enumerated one.
        pData->m_pidl = pidl;
        pData->m_dwAttributes = dwAttributes;
        TVITEMW item{};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = hExisting;
        const int nWanted = HasChildrenButton(pidl, dwAttributes, pFolder) ? 1 : 0;
        // An expanded item too: a folder whose subfolders are all gone loses its button.
        if (GetItem(&item) && item.cChildren != nWanted) {
            item.cChildren = nWanted;
            SetItem(&item);
            Invalidate();
        } else if (bChanged) {
            Invalidate();
        }
        return hExisting;
    }
    if (!bShown)
        return NULL;
    InvalidateIconList(true);
    return InsertWithRecord(hParent, pidl, pFolder, child, dwAttributes);
}

// Fills only the fields named in item.mask. pszText points into strText, so the caller must keep
// that string alive and unchanged until the control has received the item.
void CVzShellTreeCtrl::FillItemInfo(TVITEMW& item, const CVzPIDL& pidl, IShellFolder* pFolder,
                                    LPCITEMIDLIST pidlRelative, CString& strText)
{
    // The root item comes with the desktop and its whole list; the others with their own folder.
    IShellFolder* pParentFolder =
        !pidl.IsDesktop() && CVzPIDL::stat_IsEmptyOrSingle(pidlRelative) ? pFolder : nullptr;
    const DWORD dwAttributes = pidl.GetAttributes(SFGAO_FOLDER | SFGAO_REMOVABLE, pParentFolder);
    if (item.mask & TVIF_TEXT) {
        strText.Empty();
        CVzPIDL::stat_StrRetToString(pFolder, pidlRelative, SHGDN_INFOLDER | 0x2000, strText);
        if (pidl.IsDesktop() && strText.IsEmpty())
            strText = pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
        item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strText));
    }
    if (item.mask & TVIF_IMAGE)
        item.iImage = pidl.GetSysIconIndex(SHGFI_SMALLICON);
    if (item.mask & TVIF_SELECTEDIMAGE)
        item.iSelectedImage = pidl.GetSysIconIndex((dwAttributes & SFGAO_FOLDER) ? SHGFI_SMALLICON | SHGFI_OPENICON
                                                                                 : SHGFI_SMALLICON);
    if (item.mask & TVIF_CHILDREN)
        item.cChildren = HasChildrenButton(pidl, dwAttributes, pParentFolder) ? 1 : 0;
}

// The record is made first so that its address can travel as the item's lParam. It joins m_records
// and gets its watch only after the insertion, because the watch needs the new handle and a failed
// insertion then has just the record to delete.
HTREEITEM CVzShellTreeCtrl::InsertWithRecord(HTREEITEM hParent, const CVzPIDL& pidl, IShellFolder* pFolder,
                                             LPCITEMIDLIST pidlRelative, DWORD dwAttributes)
{
    IShellFolder* pParentFolder =
        !pidl.IsDesktop() && CVzPIDL::stat_IsEmptyOrSingle(pidlRelative) ? pFolder : nullptr;
    auto pData = new CVzShellItemData;
    pData->m_pidl = pidl;
    pData->m_dwAttributes = dwAttributes;
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = kInsertMask;
    insert.item.lParam = reinterpret_cast<LPARAM>(pData);
    CString strText;
    FillItemInfo(insert.item, pidl, pFolder, pidlRelative, strText);
    auto hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hWnd, TVM_INSERTITEMW, 0,
                                                            reinterpret_cast<LPARAM>(&insert)));
    if (hItem == NULL) {
        delete pData;
        return NULL;
    }
    pData->m_pWatch = new CVzSWDCTI(m_hWnd, hItem, pidl.GetFileSystemPath(pParentFolder));
    m_records.Add(pData);
    if (TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem)) {
        pInfo->m_nIcon = insert.item.iImage;
        pInfo->m_nIconExpanded = insert.item.iSelectedImage;
        // A label that cannot be renamed may be opened, not changed.
        if (!(pidl.GetAttributes(SFGAO_CANRENAME, pParentFolder) & SFGAO_CANRENAME))
            pInfo->m_dwLabelEditorStyle |= ES_READONLY;
    }
    return hItem;
}

// Answers from known attributes where it can: a non-folder has no button, and a folder gets one
// unasked when files are listed or the medium is removable. SFGAO_HASSUBFOLDER comes last because
// the shell may have to look into the folder for it. A button can therefore stand on a folder that
// turns out empty.
bool CVzShellTreeCtrl::HasChildrenButton(const CVzPIDL& pidl, DWORD dwAttributes, IShellFolder* pParentFolder) const
{
    if (!(dwAttributes & SFGAO_FOLDER))
        return false;
    return (m_dwOptions & kListFiles) || (dwAttributes & SFGAO_REMOVABLE) ||
           (pidl.GetAttributes(SFGAO_HASSUBFOLDER, pParentFolder) & SFGAO_HASSUBFOLDER);
}

void CVzShellTreeCtrl::RemoveVanishedChildren(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL;) {
        // Fetched before the deletion, after which hChild can no longer be asked for its sibling.
        HTREEITEM hNext = GetNextSiblingItem(hChild);
        const CVzShellItemData* pData = GetItemRecord(hChild);
        // Items without a file-system path are checked by the enumeration that follows.
        const CString strPath = pData != nullptr ? pData->m_pidl.GetFileSystemPath() : CString();
        if (pData == nullptr || (!strPath.IsEmpty() && ::GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES))
            DeleteItem(hChild);
        hChild = hNext;
    }
}

// Uses the path stored in each child's watch, so the shell is not asked for it again. A child
// without a watch or with an empty path stays.
void CVzShellTreeCtrl::RemoveChildrenWithLostWatchPath(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL;) {
        HTREEITEM hNext = GetNextSiblingItem(hChild);
        const CVzSWDCTI* pWatch = GetItemWatch(hChild);
        if (pWatch != nullptr && !pWatch->m_strPath.IsEmpty() &&
            ::GetFileAttributesW(pWatch->m_strPath) == INVALID_FILE_ATTRIBUTES)
            DeleteItem(hChild);
        hChild = hNext;
    }
}

// ---- Expanding ----

bool CVzShellTreeCtrl::ExpandWithNotify(HTREEITEM hItem, UINT nCode)
{
    if (hItem == NULL)
        return false;
    // The mask drops modifier bits: TVE_COLLAPSE | TVE_COLLAPSERESET is 0x8001, and 0x8001 & 3
    // leaves 1, a collapse. A toggle (3) is a collapse only when the item is expanded now.
    const UINT nAction = nCode & (TVE_COLLAPSE | TVE_EXPAND);
    const bool bCollapse = nAction == TVE_COLLAPSE || (nAction == TVE_TOGGLE && IsItemExpanded(hItem));
    // Calls can nest, so only the outermost one switches drawing off, and on again when the count
    // is back at 0; an inner call doing so would show a half-filled tree.
    if (m_nExpandDepth++ == 0)
        SetRedraw(FALSE);
    // Done before the base call, since a collapse with TVE_COLLAPSERESET removes the children
    // whose watches must stop.
    if (bCollapse && IsWatchingEnabled()) {
        StopWatchingChildren(hItem);
        if (CVzSWDCTI* pWatch = GetItemWatch(hItem))
            pWatch->StopWatching();
    }
    CVzWTC<CVzTreeCtrl>::ExpandWithNotify(hItem, nCode);
    // Tested after the base call, because an item that got no children does not become expanded.
    if (!bCollapse && hItem != TVI_ROOT && IsItemExpanded(hItem) && IsWatchingEnabled() && CanWatchItem(hItem)) {
        GetItemWatch(hItem)->StartWatching(true, false);
        StartWatchingChildren(hItem);
    }
    if (--m_nExpandDepth == 0) {
        SetRedraw(TRUE);
        Invalidate();
        UpdateWindow();
    }
    return true;
}

// Visits hItem and the siblings after it, each with its children, depth first. An item is refilled
// before its first child is read, so the recursion meets only children that survived. Collapsed
// items are not refilled, but their loaded children are still visited.
void CVzShellTreeCtrl::RefreshExpandedItems(HTREEITEM hItem)
{
    if (hItem == TVI_ROOT)
        hItem = GetChildItem(TVI_ROOT);
    for (; hItem != NULL; hItem = GetNextSiblingItem(hItem)) {
        if (IsItemExpanded(hItem))
            FillItemChildren(hItem, false);
        if (HTREEITEM hChild = GetChildItem(hItem))
            RefreshExpandedItems(hChild);
    }
}

void CVzShellTreeCtrl::StartWatchingChildren(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL; hChild = GetNextSiblingItem(hChild)) {
        if (CanWatchItem(hChild))
            GetItemWatch(hChild)->StartWatching(true, true);
    }
}

void CVzShellTreeCtrl::StopWatchingChildren(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL; hChild = GetNextSiblingItem(hChild)) {
        if (CVzSWDCTI* pWatch = GetItemWatch(hChild))
            pWatch->StopWatching();
    }
}

bool CVzShellTreeCtrl::CanWatchItem(HTREEITEM hItem) const
{
    // The callers of StartWatching use GetItemWatch without a null check and rely on the m_pWatch
    // test here.
    const CVzShellItemData* pData = GetItemRecord(hItem);
    return pData != nullptr && pData->m_pWatch != nullptr && pData->m_pidl.IsWatchableLocation();
}

// ---- Items ----

CVzShellItemData* CVzShellTreeCtrl::GetItemRecord(HTREEITEM hItem) const
{
    if (hItem == NULL || m_hWnd == NULL)
        return nullptr;
    // TVI_ROOT is a marker, not an item with an lParam, so it gets a record of its own.
    if (hItem == TVI_ROOT)
        return &m_recordRoot;
    return reinterpret_cast<CVzShellItemData*>(GetItemData(hItem));
}

bool CVzShellTreeCtrl::GetItemPidl(HTREEITEM hItem, CVzPIDL& pidl) const
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    // Only an empty holder fails here; the desktop's bare terminator is a list and passes. On
    // failure pidl is left untouched.
    if (pData == nullptr || pData->m_pidl.IsEmpty())
        return false;
    pidl = pData->m_pidl;
    return true;
}

CVzShellTreeCtrl::CVzSWDCTI* CVzShellTreeCtrl::GetItemWatch(HTREEITEM hItem) const
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    return pData != nullptr ? static_cast<CVzSWDCTI*>(pData->m_pWatch) : nullptr;
}

HTREEITEM CVzShellTreeCtrl::FindChildItemByPidl(HTREEITEM hParent, LPCITEMIDLIST pidl, IShellFolder* pFolder)
{
    if (pidl == nullptr || m_hWnd == NULL)
        return NULL;
    // One matcher serves the whole walk, so the folder comparison made for one child is reused for
    // its siblings.
    const CVzSiblingPidlMatch match(pidl, pFolder);
    for (HTREEITEM hChild = GetChildItem(hParent == NULL ? TVI_ROOT : hParent); hChild != NULL;
         hChild = GetNextSiblingItem(hChild)) {
        const CVzShellItemData* pData = GetItemRecord(hChild);
        if (pData != nullptr && match.Matches(pData->m_pidl))
            return hChild;
    }
    return NULL;
}

// The watch may have been freed while its message was queued, so wParam is never dereferenced: it
// is compared as a number with the watches of the live records, and null comes back when none has
// it.
CVzShellTreeCtrl::CVzSWDCTI* CVzShellTreeCtrl::FindLiveWatch(WPARAM wParam) const
{
    const CVzShellItemData* pData = m_records.Find([wParam](const CVzShellItemData& data) {
        return data.m_pWatch != nullptr && reinterpret_cast<WPARAM>(data.m_pWatch) == wParam;
    });
    return pData != nullptr ? static_cast<CVzSWDCTI*>(pData->m_pWatch) : nullptr;
}

// ---- Change notices ----

void CVzShellTreeCtrl::OnUpdateItemContent(WPARAM wParam)
{
    // The caret and its ancestors are noted before anything is deleted; afterwards the parents of
    // a vanished item could not be asked for.
    std::list<HTREEITEM> chain;
    CollectCaretAncestors(chain);
    const HTREEITEM hCaret = chain.empty() ? NULL : chain.front();
    CList<WPARAM, WPARAM> handled;
    for (;;) {
        // Notices waiting for this window are drained in one run and each watch is handled once:
        // A, B, A gives two refills.
        if (handled.Find(wParam) == nullptr) {
            handled.AddTail(wParam);
            // Looked up anew in each round, because an earlier refill may have deleted the item
            // together with its watch.
            if (CVzSWDCTI* pWatch = FindLiveWatch(wParam); pWatch != nullptr && ItemExists(pWatch->m_hItem)) {
                RemoveChildrenWithLostWatchPath(pWatch->m_hItem);
                FillItemChildren(pWatch->m_hItem, false);
            }
        }
        MSG msg;
        const UINT nMsg = CVzShellBase::g_nMsgUpdateItemContent;
        if (!::PeekMessageW(&msg, m_hWnd, nMsg, nMsg, PM_REMOVE))
            break;
        wParam = msg.wParam;
    }
    // A caret whose folder went moves to the deepest of its ancestors that is still there.
    for (HTREEITEM hItem : chain) {
        if (ItemExists(hItem)) {
            // When the caret itself survived, the focus is left alone.
            if (hItem != hCaret)
                FocusItem(hItem, true, true, false);
            break;
        }
    }
}

// Brings one item's attributes and button up to date without listing its folder.
void CVzShellTreeCtrl::OnChangeChildrenState(WPARAM wParam)
{
    CVzSWDCTI* pWatch = FindLiveWatch(wParam);
    if (pWatch == nullptr || !ItemExists(pWatch->m_hItem))
        return;
    CVzShellItemData* pData = GetItemRecord(pWatch->m_hItem);
    TVITEMW item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = pWatch->m_hItem;
    if (pData == nullptr || !GetItem(&item))
        return;
    // Must come before HasChildrenButton, which is given the attributes this call refreshes.
    const bool bChanged = pData->RefreshAttributes();
    const int nWanted = HasChildrenButton(pData->m_pidl, pData->m_dwAttributes) ? 1 : 0;
    if ((pData->m_dwAttributes & SFGAO_FOLDER) && item.cChildren != nWanted) {
        item.cChildren = nWanted;
        SetItem(&item);
        Invalidate();
    } else if (bChanged) {
        Invalidate();
    }
}
