// CVzShellTreeCtrl: what the user and other controls do with the tree.
//   ---- Locations ----      selection of a location, delayed focus, new folders
//   ---- Commands ----       open, delete, keys, double click
//   ---- Renaming ----
//   ---- Context menu ----
//   ---- Icons ----          the icon list, faded icons and overlays
#include "toolkit/shell/tree/VzShellTreeCtrl.h"

#include "toolkit/shell/base/ShellDeletion.h"
#include "toolkit/shell/tree/ShellFolderName.h"
#include "toolkit/shell/messages/ShellItemExecuteData.h"
#include "toolkit/shell/base/ShellRename.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/shell/watch/VzSWDC_ThreadPool.h"

#include <list>
#include <vector>

namespace {
CVzPIDL PrefixOf(LPCITEMIDLIST pidl, int nItems)
{
    CVzPIDL prefix;
    prefix.Attach(CVzPIDL::stat_CopyPrefix(pidl, nItems));
    return prefix;
}

bool IsWatched(CVzSWDC* pWatch)
{
    CVzSWDC_ThreadPool* pPool = GetWatchThreadPool();
    return pWatch != nullptr && pPool != nullptr && pPool->FindThreadOf(pWatch) != nullptr;
}
} // namespace

// ---- Locations ----

HTREEITEM CVzShellTreeCtrl::SelectPidl(LPCITEMIDLIST pidl, bool bFocus, bool bSelect, bool bClear, bool bApply)
{
    if (pidl == nullptr || m_hWnd == NULL)
        return NULL;
    const HTREEITEM hCaret = GetSelectedItem();
    if (const CVzShellItemData* pCaret = GetItemRecord(hCaret); pCaret != nullptr && pCaret->m_pidl.IsEqual(pidl))
        return hCaret;
    HTREEITEM hItem = GetChildItem(TVI_ROOT);
    const CVzShellItemData* pRoot = GetItemRecord(hItem);
    if (pRoot == nullptr)
        return NULL;
    // Matched level by level under the root folder's item, expanding the levels on the way.
    const int nRootItems = CVzPIDL::stat_GetItemCount(pRoot->m_pidl);
    const int nTargetItems = CVzPIDL::stat_GetItemCount(pidl);
    if (nTargetItems < nRootItems || !PrefixOf(pidl, nRootItems).IsEqual(pRoot->m_pidl))
        return NULL;
    if (bApply && m_nExpandDepth++ == 0)
        SetRedraw(FALSE);
    for (int nDepth = nRootItems + 1; nDepth <= nTargetItems && hItem != NULL; ++nDepth) {
        if (!IsItemExpanded(hItem) || GetChildItem(hItem) == NULL)
            ExpandWithNotify(hItem, TVE_EXPAND);
        hItem = FindChildItemByPidl(hItem, PrefixOf(pidl, nDepth));
    }
    if (!bApply)
        return hItem;
    if (hItem != NULL && bFocus) {
        FocusItem(hItem, bSelect, bClear, false);
        EnsureVisible(hItem);
    }
    if (--m_nExpandDepth == 0) {
        SetRedraw(TRUE);
        Invalidate();
    }
    return hItem;
}

HTREEITEM CVzShellTreeCtrl::SelectPath(LPCTSTR lpszPath, bool bFocus, bool bSelect, bool bClear, bool bApply)
{
    if (lpszPath == nullptr)
        return NULL;
    const CVzPIDL pidl(*lpszPath == 0 ? _T(".") : lpszPath, m_hWnd);
    return pidl.IsEmpty() ? NULL : SelectPidl(pidl, bFocus, bSelect, bClear, bApply);
}

bool CVzShellTreeCtrl::DelayFocusPIDL(LPCITEMIDLIST pidl)
{
    if (m_delayFocus.GetPending().IsEqual(pidl) || m_hWnd == NULL || !::IsWindow(m_hWnd))
        return false;
    // A request for the caret's own location still ends the burst before it: the tree stays put.
    CVzPIDL caret;
    GetItemPidl(GetSelectedItem(), caret);
    if ((caret.IsEmpty() && pidl == nullptr) || (!caret.IsEmpty() && caret.IsEqual(pidl))) {
        m_delayFocus.Withdraw(m_hWnd);
        return false;
    }
    return m_delayFocus.Request(m_hWnd, pidl);
}

HTREEITEM CVzShellTreeCtrl::CreateFolder(LPCTSTR lpszName, HTREEITEM hParent)
{
    if (hParent == NULL)
        hParent = GetSelectedItem();
    CVzPIDL parent;
    if (!GetItemPidl(hParent, parent) || !IsValidNewFolderName(lpszName))
        return NULL;
    // Only under a folder on a drive or a share: virtual folders have no path to make it in.
    const CString strParent = parent.GetFileSystemPath();
    if (strParent.IsEmpty())
        return NULL;
    CString strPath = strParent;
    if (strPath.Right(1) != _T("\\"))
        strPath += _T("\\");
    strPath += lpszName;
    if (!::CreateDirectoryW(strPath, nullptr))
        return NULL;
    ExpandWithNotify(hParent, TVE_EXPAND);
    const CVzPIDL pidl(strPath, m_hWnd);
    HTREEITEM hItem = FindChildItemByPidl(hParent, pidl);
    if (hItem != NULL) {
        FocusItem(hItem, true, true, false);
        EnsureVisible(hItem);
    }
    return hItem;
}

// ---- Commands ----

bool CVzShellTreeCtrl::ExecuteItem(HTREEITEM hItem, UINT nParameter)
{
    if (hItem != NULL) {
        CVzShellItemData* pData = GetItemRecord(hItem);
        if (pData == nullptr || !ItemExists(hItem))
            return false;
        if (SendShellItemExecute(m_hWnd, reinterpret_cast<LPARAM>(hItem), nParameter, 0))
            return true;
        pData->RefreshAttributes();
        return false;
    }
    // The selection as a whole first; then each item, of a larger selection only the files.
    if (SendShellItemExecute(m_hWnd, 0, nParameter, 0))
        return true;
    std::list<HTREEITEM> selected;
    CollectSelectedItems(selected, nullptr, true);
    const HWND hWnd = m_hWnd;
    for (HTREEITEM hSelected : selected) {
        if (!::IsWindow(hWnd))
            break;
        if (selected.size() > 1) {
            CVzShellItemData* pData = GetItemRecord(hSelected);
            if (pData == nullptr || !ItemExists(hSelected))
                continue;
            pData->RefreshAttributes();
            if (pData->m_dwAttributes & SFGAO_FOLDER)
                continue;
        }
        ExecuteItem(hSelected, nParameter);
    }
    return !selected.empty();
}

bool CVzShellTreeCtrl::DeleteSelectedItems()
{
    // Only what the user selected goes: an unselected caret (after a Ctrl-click) is no choice.
    std::list<HTREEITEM> selected;
    CollectSelectedItems(selected, nullptr, true);
    if (selected.empty())
        return false;
    const HTREEITEM hCaret = GetSelectedItem();
    // The root item is the tree's own folder, and special places and volume roots never go.
    std::vector<HTREEITEM> items;
    CStringArray paths;
    for (HTREEITEM hItem : selected) {
        const CVzShellItemData* pData = GetItemRecord(hItem);
        const CString strPath = pData != nullptr && GetParentItem(hItem) != NULL
                                    ? DeletableShellPath(m_hWnd, pData->m_pidl)
                                    : CString();
        if (strPath.IsEmpty())
            continue;
        items.push_back(hItem);
        paths.Add(strPath);
    }
    if (items.empty())
        return false;
    const HTREEITEM hNext = FindNearestUnselectedItem(hCaret);
    std::vector<HTREEITEM> released;
    for (HTREEITEM hItem : items) {
        if (ReleaseItemWatches(hItem))
            released.push_back(hItem);
    }
    const HWND hWnd = m_hWnd;
    const bool bDeleted = DeleteToRecycleBin(hWnd, paths);
    if (!::IsWindow(hWnd))
        return false;
    if (!bDeleted) {
        for (HTREEITEM hItem : released) {
            if (CVzSWDCTI* pWatch = GetItemWatch(hItem))
                pWatch->StartWatching(false, true);
        }
        return false;
    }
    if (::GetFocus() != hWnd)
        ::SetFocus(hWnd);
    // What stayed selected (what was never to be deleted) stays so beside the new caret.
    if (hNext != NULL && ItemExists(hNext)) {
        MarkItemSelected(hNext, true);
        FocusItem(hNext, true, false, false);
    }
    // With watching on, the parents' watches remove the items when their notices come.
    if (!IsWatchingEnabled()) {
        for (HTREEITEM hItem : items) {
            if (ItemExists(hItem))
                DeleteItem(hItem);
        }
    }
    return true;
}

HTREEITEM CVzShellTreeCtrl::FindNearestUnselectedItem(HTREEITEM hItem)
{
    if (hItem == NULL || !ItemExists(hItem))
        hItem = GetSelectedItem();
    if (hItem == NULL)
        return NULL;
    for (HTREEITEM h = hItem; h != NULL; h = GetNextSiblingItem(h)) {
        if (!IsItemSelected(h))
            return h;
    }
    for (HTREEITEM h = GetPrevSiblingItem(hItem); h != NULL; h = GetPrevSiblingItem(h)) {
        if (!IsItemSelected(h))
            return h;
    }
    return GetParentItem(hItem);
}

bool CVzShellTreeCtrl::ReleaseItemWatches(HTREEITEM hItem)
{
    CVzSWDCTI* pWatch = GetItemWatch(hItem);
    if (pWatch == nullptr)
        return false;
    const bool bWatched = IsWatched(pWatch);
    // Collapsing drops the subfolders' items with their watches.
    if (IsItemExpanded(hItem))
        ExpandWithNotify(hItem, TVE_COLLAPSE);
    pWatch->StopWatching();
    return bWatched;
}

bool CVzShellTreeCtrl::OnHookSpyKeyMsg(MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.hwnd != m_hWnd)
        return CVzWTC<CVzTreeCtrl>::OnHookSpyKeyMsg(msg);
    return OnHookKeyDown(static_cast<UINT>(msg.wParam)) || CVzWTC<CVzTreeCtrl>::OnHookSpyKeyMsg(msg);
}

bool CVzShellTreeCtrl::OnHookKeyDown(UINT nKey)
{
    if (m_hWnd == NULL || !IsWindowVisible() || ::GetFocus() != m_hWnd || (m_dwOptions & kBusy) ||
        CVzPopupMenuWnd::stat_GetTrackedMenu() != nullptr)
        return false;
    return RunKeyCommand(nKey);
}

bool CVzShellTreeCtrl::RunKeyCommand(UINT nKey)
{
    switch (nKey) {
    case VK_RETURN:
        // Taken even with nothing selected: Enter on the tree must not reach a dialog's default button.
        ExecuteItem(NULL, WM_KEYDOWN);
        return true;
    case VK_DELETE:
        DeleteSelectedItems();
        return true;
    case 'R':
        if (::GetAsyncKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_CONTROL) >= 0)
            return false;
        [[fallthrough]];
    case VK_F5:
        RefreshExpandedItems(TVI_ROOT);
        return true;
    default:
        return false;
    }
}

bool CVzShellTreeCtrl::OnItemClick(HTREEITEM hItem, UINT nHit, int nButton, int nEvent, UINT nFlags, int x, int y)
{
    if (nButton == kButtonLeft && nEvent == kEventDoubleClick && (nHit & (kHitIcon | kHitLabel | kHitIndent)) &&
        ExecuteItem(NULL, WM_LBUTTONDBLCLK))
        return true;
    return CVzWTC<CVzTreeCtrl>::OnItemClick(hItem, nHit, nButton, nEvent, nFlags, x, y);
}

// ---- Renaming ----

void CVzShellTreeCtrl::ApplyEditedText(const CString& strText, bool bLabelMode)
{
    if (!bLabelMode) {
        CVzWTC<CVzTreeCtrl>::ApplyEditedText(strText, bLabelMode);
        return;
    }
    const HTREEITEM hItem = GetEditedItem();
    if (hItem != NULL && ItemExists(hItem))
        RenameItem(hItem, strText);
}

bool CVzShellTreeCtrl::RenameItem(HTREEITEM hItem, const CString& strTyped)
{
    CVzShellItemData* pData = GetItemRecord(hItem);
    if (pData == nullptr)
        return false;
    CString strNew = strTyped;
    strNew.Trim(_T(" \t\r\n"));
    if (strNew.IsEmpty() || strNew == GetItemText(hItem))
        return false;
    CVzPIDL relative;
    const HRESULT hr = ShellRenameItem(pData->m_pidl, strNew, relative);
    if (hr != S_OK || relative.IsEmpty())
        return false;
    CVzPIDL parent;
    parent.Attach(CVzPIDL::stat_CopyParent(pData->m_pidl));
    CVzSWDCTI* pWatch = GetItemWatch(hItem);
    const bool bWatched = IsWatched(pWatch);
    const bool bChildrenStateNotice = pWatch != nullptr && pWatch->m_bChildrenStateNotice;
    // The children were made under the old path; they are read again at the next expansion.
    if (IsItemExpanded(hItem))
        ExpandWithNotify(hItem, TVE_COLLAPSE);
    pData->m_pidl.AssignCombined(parent, relative);
    if (pWatch != nullptr) {
        // A registered watch's path is read by its watcher thread: it changes only while unregistered.
        pWatch->StopWatching();
        pWatch->m_strPath = pData->m_pidl.GetFileSystemPath();
        if (bWatched)
            pWatch->StartWatching(false, bChildrenStateNotice);
    }
    SetItemText(hItem, strNew);
    return true;
}

// ---- Context menu ----

bool CVzShellTreeCtrl::BuildItemsContextMenu(const std::list<HTREEITEM>& items, CVzSCM& scm)
{
    if (items.empty())
        return false;
    const HTREEITEM hParent = GetParentItem(items.front());
    std::vector<LPCITEMIDLIST> relatives;
    for (HTREEITEM hItem : items) {
        const CVzShellItemData* pData = GetItemRecord(hItem);
        if (pData == nullptr || GetParentItem(hItem) != hParent)
            return false;
        relatives.push_back(CVzPIDL::stat_GetLastItem(pData->m_pidl));
    }
    IShellFolder* pFolder = GetItemRecord(items.front())->m_pidl.GetParentFolder();
    if (pFolder == nullptr)
        return false;
    const bool bCreated = scm.CreateForItems(pFolder, relatives.data(), static_cast<UINT>(relatives.size()));
    pFolder->Release();
    return bCreated;
}

bool CVzShellTreeCtrl::BuildItemContextMenu(HTREEITEM hItem, CMenu& menu, UINT nFlags, bool bCtrlDown)
{
    if (GetItemRecord(hItem) == nullptr || menu.GetSafeHmenu() == NULL)
        return false;
    // A click on a selected item stands for the whole selection, which must share the item's folder.
    std::list<HTREEITEM> items;
    if (IsItemSelected(hItem))
        CollectSelectedItems(items, nullptr, true);
    else
        items.push_back(hItem);
    m_scm.SetOwner(this);
    if (!BuildItemsContextMenu(items, m_scm))
        return false;
    // A shell that could not be asked leaves, under Ctrl, a greyed entry that says so.
    if (!m_scm.QueryContextMenu(menu, 0, CVzSCM::kFirstCommand, CVzSCM::kLastCommand, nFlags))
        return bCtrlDown && menu.AppendMenu(MF_STRING | MF_GRAYED, kNoCommandsItem, _T("---"));
    if (!(GetStyle() & TVS_EDITLABELS))
        menu.DeleteMenu(kRenameCommand, MF_BYCOMMAND);
    // An empty menu would not show at all.
    return menu.GetMenuItemCount() > 0;
}

void CVzShellTreeCtrl::OnItemContextMenu(HTREEITEM hItem, int x, int y, UINT nHit)
{
    if ((m_dwOptions & kBusy) || !IsContextMenuEnabled() ||
        !(nHit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
        return;
    CPoint point(x, y);
    ClientToScreen(&point);
    TrackContextMenu(hItem, point);
}

void CVzShellTreeCtrl::TrackContextMenu(HTREEITEM hItem, CPoint ptScreen)
{
    UINT nFlags = CMF_EXPLORE | CMF_CANRENAME | CMF_NODEFAULT;
    if (::GetKeyState(VK_SHIFT) < 0)
        nFlags |= CMF_EXTENDEDVERBS;
    const bool bCtrlDown = ::GetAsyncKeyState(VK_CONTROL) < 0;
    CMenu menu;
    if (hItem != NULL && menu.CreatePopupMenu() && BuildItemContextMenu(hItem, menu, nFlags, bCtrlDown)) {
        m_hContextItem = hItem;
        const HWND hWnd = m_hWnd;
        m_dwOptions |= kBusy;
        const UINT nId = ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x,
                                          ptScreen.y, 0, hWnd, nullptr);
        if (!::IsWindow(hWnd))
            return;
        m_dwOptions &= ~kBusy;
        if (nId >= CVzSCM::kFirstCommand && nId <= CVzSCM::kLastCommand)
            SendMessage(WM_COMMAND, nId, 0);
    }
    m_hContextItem = NULL;
    m_scm.SetOwner(nullptr);
}

void CVzShellTreeCtrl::OnContextMenuCommand(UINT nId)
{
    HTREEITEM hItem = m_hContextItem;
    m_hContextItem = NULL;
    if (nId == kRenameCommand) {
        if (hItem != NULL && (GetStyle() & TVS_EDITLABELS))
            EditLabel(hItem);
        return;
    }
    m_scm.InvokeCommand(nId);
}

// ---- Icons ----

void CVzShellTreeCtrl::InvalidateIconList(bool bDefer)
{
    m_hContextItem = NULL;
    m_dwOptions |= kIconListDirty;
    if (!bDefer)
        RebuildIconList();
}

void CVzShellTreeCtrl::RebuildIconList()
{
    const HIMAGELIST hSystem = CVzShellBase::g_ilSysSmall.GetSafeHandle();
    if (!(m_dwOptions & kIconListDirty) || hSystem == NULL || m_hWnd == NULL)
        return;
    // Cleared first: adding icons asks for the list again.
    m_dwOptions &= ~kIconListDirty;
    // System image indexes keep their images for the life of the process, so only the images added
    // since are taken over. An image without an icon keeps its place as an empty icon, so that the
    // indexes after it stay right.
    const int nSystemCount = ::ImageList_GetImageCount(hSystem);
    if (GetIconCount() > nSystemCount)
        RemoveAllIcons();
    for (int nIndex = GetIconCount(); nIndex < nSystemCount; ++nIndex) {
        CVzCmdIcon icon;
        if (HICON hIcon = ::ImageList_GetIcon(hSystem, nIndex, ILD_NORMAL))
            icon.AssignFromHIcon(hIcon, false);
        AddIcon(icon);
    }
}

void CVzShellTreeCtrl::OnQueryIconList()
{
    RebuildIconList();
}

BYTE CVzShellTreeCtrl::GetItemIconAlpha(HTREEITEM hItem, BYTE nAlpha) const
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    if (pData == nullptr || !(m_dwAttributesShow & (SFGAO_READONLY | SFGAO_HIDDEN)) ||
        (m_nAlphaHidden == 0xFF && m_nAlphaReadOnly == 0xFF))
        return nAlpha;
    const DWORD dwAttributes = pData->m_dwAttributes;
    return (dwAttributes & SFGAO_HIDDEN) ? m_nAlphaHidden : (dwAttributes & SFGAO_READONLY) ? m_nAlphaReadOnly : nAlpha;
}

void CVzShellTreeCtrl::PaintItemIcon(HTREEITEM hItem, CDC& dc, CVzCmdIcon& icon, const RECT& rect, BYTE nAlpha)
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    const DWORD dwAttributes = pData != nullptr ? pData->m_dwAttributes : 0;
    nAlpha = GetItemIconAlpha(hItem, nAlpha);
    CVzWTC<CVzTreeCtrl>::PaintItemIcon(hItem, dc, icon, rect, nAlpha);
    for (const auto& overlay : {std::make_pair(SFGAO_LINK, &CVzShellBase::g_iconLinkSmall),
                                std::make_pair(SFGAO_SHARE, &CVzShellBase::g_iconShareSmall)}) {
        if ((dwAttributes & overlay.first) && !overlay.second->IsEmpty())
            CVzWTC<CVzTreeCtrl>::PaintItemIcon(hItem, dc, *overlay.second, rect, nAlpha);
    }
}
