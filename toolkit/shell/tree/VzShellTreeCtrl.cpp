// CVzShellTreeCtrl
//   ---- Window ----         subclassing, destruction, messages and reflected notifications
//   ---- Filling ----        root item, children, insert or update, vanished children
//   ---- Expanding ----      lazy expansion, collapse, watching
//   ---- Locations ----      lookups, selection of a location, delayed focus, new folders
//   ---- Commands ----       open, delete, refresh, rename, context menu
//   ---- Change notices ----
#include "VzShellTreeCtrl.h"

#include "ShellDeletion.h"
#include "ShellFolderName.h"
#include "ShellItemExecuteData.h"
#include "ShellRename.h"
#include "VzTreeCtrlItemInfo.h"

#include <list>
#include <vector>
#include "VzSWDC_ThreadPool.h"

namespace {
CVzPIDL PrefixOf(LPCITEMIDLIST pidl, int nItems)
{
    CVzPIDL prefix;
    prefix.Attach(CVzPIDL::stat_CopyPrefix(pidl, nItems));
    return prefix;
}
constexpr UINT kInsertMask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;

} // namespace

// ---- Window ----

CVzShellTreeCtrl::~CVzShellTreeCtrl()
{
    m_records.DeleteAll();
}

void CVzShellTreeCtrl::PreSubclassWindow()
{
    CVzTreeCtrl::PreSubclassWindow();
    CVzShellBase::LoadOverlayIcons();
}

void CVzShellTreeCtrl::PostNcDestroy()
{
    m_records.DeleteAll();
    m_pidlRoot.Empty();
    CVzTreeCtrl::PostNcDestroy();
}

LRESULT CVzShellTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzShellBase::g_nMsgUpdateItemContent) {
        OnUpdateItemContent(wParam);
        return 0;
    }
    if (message == CVzShellBase::g_nMsgChangeChildrenState) {
        OnChangeChildrenState(wParam);
        return 0;
    }
    if (message == CVzShellBase::g_nMsgDelayFocusPIDL) {
        CVzPIDL target;
        if (m_delayFocus.Take(target))
            SelectPidl(target);
        return 0;
    }
    if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == m_hWnd) {
        OnContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) >= CVzSCM::kFirstCommand && LOWORD(wParam) <= CVzSCM::kLastCommand) {
        OnContextMenuCommand(LOWORD(wParam));
        return 0;
    }
    if (message == WM_KEYDOWN && !m_bMenuOpen) {
        switch (wParam) {
        case VK_RETURN:
            if (ExecuteItem(NULL, WM_KEYDOWN))
                return 0;
            break;
        case VK_DELETE:
            DeleteSelectedItem();
            return 0;
        case VK_F5:
            RefreshExpandedItems(TVI_ROOT);
            return 0;
        case 'R':
            if (::GetKeyState(VK_CONTROL) < 0) {
                RefreshExpandedItems(TVI_ROOT);
                return 0;
            }
            break;
        default:
            break;
        }
    }
    return CVzTreeCtrl::WindowProc(message, wParam, lParam);
}

BOOL CVzShellTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto pView = reinterpret_cast<NMTREEVIEWW*>(lParam);
        switch (pView->hdr.code) {
        case TVN_DELETEITEMW:
            if (pView->itemOld.hItem == m_hContextItem)
                m_hContextItem = NULL;
            m_records.Delete(reinterpret_cast<CVzShellItemData*>(pView->itemOld.lParam));
            break;
        case TVN_ITEMEXPANDINGW:
            if ((pView->action & TVE_EXPAND) && !m_bExpanding) {
                // The user opened it: fill it now. An expansion made here is filled already.
                ExpandItem(pView->itemNew.hItem, TVE_EXPAND);
                if (pResult != nullptr)
                    *pResult = GetChildItem(pView->itemNew.hItem) == NULL;
                return TRUE;
            }
            break;
        case NM_DBLCLK: {
            TVHITTESTINFO hit{};
            const DWORD dwPos = ::GetMessagePos();
            hit.pt = CPoint(static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)));
            ScreenToClient(&hit.pt);
            if (HitTest(&hit) != NULL && (hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT)) &&
                ExecuteItem(NULL, WM_LBUTTONDBLCLK)) {
                if (pResult != nullptr)
                    *pResult = 1;
                return TRUE;
            }
            break;
        }
        case TVN_BEGINLABELEDITW: {
            // The root item and places without a folder to rename them in keep their names.
            const auto& info = *reinterpret_cast<NMTVDISPINFOW*>(lParam);
            const CVzShellItemData* pData = GetItemRecord(info.item.hItem);
            if (pResult != nullptr)
                *pResult = pData == nullptr || GetParentItem(info.item.hItem) == NULL ||
                           !(pData->m_pidl.GetAttributes(SFGAO_CANRENAME) & SFGAO_CANRENAME);
            return TRUE;
        }
        case TVN_ENDLABELEDITW:
            // A renamed item has its text set already (trimmed): the control must not take the typed one.
            OnEndLabelEdit(*reinterpret_cast<NMTVDISPINFOW*>(lParam));
            if (pResult != nullptr)
                *pResult = 0;
            return TRUE;
        case TVN_ITEMEXPANDEDW:
            if ((pView->action & TVE_COLLAPSE) && !m_bExpanding)
                ExpandItem(pView->itemNew.hItem, TVE_COLLAPSE);
            break;
        default:
            break;
        }
    }
    return CVzTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- Filling ----

void CVzShellTreeCtrl::SetRootFolder(LPCITEMIDLIST pidl)
{
    m_pidlRoot = pidl;
    if (m_hWnd != NULL)
        FillItemChildren(TVI_ROOT, true);
}

bool CVzShellTreeCtrl::FillItemChildren(HTREEITEM hItem, bool bRefill)
{
    IShellFolder* pDesktop = CVzShellBase::g_pShellFolderDesktop;
    if (pDesktop == nullptr || m_hWnd == NULL)
        return false;
    CVzPIDL pidl;
    if (hItem == TVI_ROOT) {
        DeleteAllItems();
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
    if (FAILED(pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder))) ||
        pFolder == nullptr) {
        if (!pidl.IsDesktop())
            return true;
        pFolder = pDesktop;
        pFolder->AddRef();
    }
    HTREEITEM hTarget = hItem == TVI_ROOT ? InsertRootItem(pidl) : hItem;
    DWORD dwFlags = SHCONTF_FOLDERS;
    if (m_dwAttributesShow & SFGAO_HIDDEN)
        dwFlags |= SHCONTF_INCLUDEHIDDEN;
    if (m_dwOptions & kListFiles)
        dwFlags |= SHCONTF_NONFOLDERS;
    IEnumIDList* pEnum = nullptr;
    if (hTarget != NULL && pFolder->EnumObjects(m_hWnd, dwFlags, &pEnum) == S_OK && pEnum != nullptr) {
        LPITEMIDLIST pidlChild = nullptr;
        while (pEnum->Next(1, &pidlChild, nullptr) == S_OK)
            InsertOrUpdateItem(hTarget, pidl, pidlChild, pFolder, !bRefill);
        pEnum->Release();
    }
    pFolder->Release();
    if (hItem == TVI_ROOT && hTarget != NULL) {
        Expand(hTarget, TVE_EXPAND);
        if (IsWatchingEnabled() && CanWatchItem(hTarget)) {
            GetItemRecord(hTarget)->m_pWatch->StartWatching(true, false);
            StartWatchingChildren(hTarget);
        }
    }
    return true;
}

HTREEITEM CVzShellTreeCtrl::InsertRootItem(LPCITEMIDLIST pidl)
{
    HTREEITEM hExisting = GetChildItem(TVI_ROOT);
    if (hExisting != NULL)
        return hExisting;
    const CVzPIDL list(pidl);
    return InsertWithRecord(TVI_ROOT, list, CVzShellBase::g_pShellFolderDesktop, list,
                            list.GetAttributes(CVzShellItemData::kAttributeMask));
}

HTREEITEM CVzShellTreeCtrl::InsertOrUpdateItem(HTREEITEM hParent, LPCITEMIDLIST pidlParent, LPITEMIDLIST pidlChild,
                                               IShellFolder* pFolder, bool bLookUp)
{
    CVzPIDL child;
    child.Attach(pidlChild);
    const CVzPIDL pidl(pidlParent, child);
    HTREEITEM hExisting = bLookUp ? FindChildItemByPidl(hParent, pidl) : NULL;
    const DWORD dwAttributes = pidl.GetAttributes(CVzShellItemData::kAttributeMask);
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
        pData->m_pidl = pidl;
        pData->m_dwAttributes = dwAttributes;
        TVITEMW item{};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = hExisting;
        const int nWanted = HasChildrenButton(pidl, dwAttributes) ? 1 : 0;
        if (GetItem(&item) && item.cChildren != nWanted && !(GetItemState(hExisting, TVIS_EXPANDED) & TVIS_EXPANDED)) {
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
    return InsertWithRecord(hParent, pidl, pFolder, child, dwAttributes);
}

HTREEITEM CVzShellTreeCtrl::InsertWithRecord(HTREEITEM hParent, const CVzPIDL& pidl, IShellFolder* pFolder,
                                             LPCITEMIDLIST pidlRelative, DWORD dwAttributes)
{
    CString strText;
    CVzPIDL::stat_StrRetToString(pFolder, pidlRelative, SHGDN_INFOLDER | 0x2000, strText);
    if (pidl.IsDesktop() && strText.IsEmpty())
        strText = pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
    auto pData = new CVzShellItemData;
    pData->m_pidl = pidl;
    pData->m_dwAttributes = dwAttributes;
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = kInsertMask;
    insert.item.pszText = strText.GetBuffer();
    insert.item.iImage = pidl.GetSysIconIndex(SHGFI_SMALLICON);
    insert.item.iSelectedImage =
        pidl.GetSysIconIndex((dwAttributes & SFGAO_FOLDER) ? SHGFI_SMALLICON | SHGFI_OPENICON : SHGFI_SMALLICON);
    insert.item.cChildren = HasChildrenButton(pidl, dwAttributes) ? 1 : 0;
    insert.item.lParam = reinterpret_cast<LPARAM>(pData);
    auto hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hWnd, TVM_INSERTITEMW, 0,
                                                            reinterpret_cast<LPARAM>(&insert)));
    strText.ReleaseBuffer();
    if (hItem == NULL) {
        delete pData;
        return NULL;
    }
    pData->m_pWatch = new CVzSWDCTI(m_hWnd, hItem, pidl.GetFileSystemPath());
    m_records.Add(pData);
    if (TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem)) {
        pInfo->m_nIcon = insert.item.iImage;
        pInfo->m_nIconExpanded = insert.item.iSelectedImage;
        // A label that cannot be renamed may be opened, not changed.
        if (!(dwAttributes & SFGAO_CANRENAME))
            pInfo->m_dwLabelEditorStyle |= ES_READONLY;
    }
    return hItem;
}

bool CVzShellTreeCtrl::HasChildrenButton(const CVzPIDL& pidl, DWORD dwAttributes) const
{
    if (!(dwAttributes & SFGAO_FOLDER))
        return false;
    return (m_dwOptions & kListFiles) || (dwAttributes & SFGAO_REMOVABLE) ||
           (pidl.GetAttributes(SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER);
}

void CVzShellTreeCtrl::RemoveVanishedChildren(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL;) {
        HTREEITEM hNext = GetNextSiblingItem(hChild);
        const CVzShellItemData* pData = GetItemRecord(hChild);
        // Items without a file-system path are checked by the enumeration that follows.
        const CString strPath = pData != nullptr ? pData->m_pidl.GetFileSystemPath() : CString();
        if (pData == nullptr || (!strPath.IsEmpty() && ::GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES))
            DeleteItem(hChild);
        hChild = hNext;
    }
}

// ---- Expanding ----

bool CVzShellTreeCtrl::ExpandItem(HTREEITEM hItem, UINT nCode)
{
    if (hItem == NULL)
        return false;
    const bool bExpanded = (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    const bool bCollapse = nCode == TVE_COLLAPSE || (nCode == TVE_TOGGLE && bExpanded);
    const bool bWasExpanding = m_bExpanding;
    m_bExpanding = true;
    SetRedraw(FALSE);
    TVITEMW item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    if (bCollapse) {
        if (IsWatchingEnabled()) {
            StopWatchingChildren(hItem);
            if (CVzShellItemData* pData = GetItemRecord(hItem); pData != nullptr && pData->m_pWatch != nullptr)
                pData->m_pWatch->StopWatching();
        }
        // The children are made again at the next expansion; the button stays.
        DeleteChildItems(hItem);
        item.cChildren = 1;
        SetItem(&item);
        SetItemState(hItem, 0, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    } else {
        FillItemChildren(hItem, true);
        item.cChildren = GetChildItem(hItem) != NULL ? 1 : 0;
        SetItem(&item);
        if (item.cChildren != 0)
            Expand(hItem, TVE_EXPAND);
        if (IsWatchingEnabled() && CanWatchItem(hItem)) {
            GetItemRecord(hItem)->m_pWatch->StartWatching(true, false);
            StartWatchingChildren(hItem);
        }
    }
    SetRedraw(TRUE);
    Invalidate();
    m_bExpanding = bWasExpanding;
    return true;
}

void CVzShellTreeCtrl::StartWatchingChildren(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL; hChild = GetNextSiblingItem(hChild)) {
        CVzShellItemData* pData = GetItemRecord(hChild);
        if (pData != nullptr && pData->m_pWatch != nullptr && CanWatchItem(hChild))
            pData->m_pWatch->StartWatching(true, true);
    }
}

void CVzShellTreeCtrl::StopWatchingChildren(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL; hChild = GetNextSiblingItem(hChild)) {
        CVzShellItemData* pData = GetItemRecord(hChild);
        if (pData != nullptr && pData->m_pWatch != nullptr)
            pData->m_pWatch->StopWatching();
    }
}

bool CVzShellTreeCtrl::CanWatchItem(HTREEITEM hItem) const
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    return pData != nullptr && pData->m_pWatch != nullptr && pData->m_pidl.IsWatchableLocation();
}

// ---- Locations ----

CVzShellItemData* CVzShellTreeCtrl::GetItemRecord(HTREEITEM hItem) const
{
    if (hItem == NULL || hItem == TVI_ROOT || m_hWnd == NULL)
        return nullptr;
    return reinterpret_cast<CVzShellItemData*>(GetItemData(hItem));
}

bool CVzShellTreeCtrl::GetItemPidl(HTREEITEM hItem, CVzPIDL& pidl) const
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    if (pData == nullptr || pData->m_pidl.IsEmpty())
        return false;
    pidl = pData->m_pidl;
    return true;
}

HTREEITEM CVzShellTreeCtrl::FindChildItemByPidl(HTREEITEM hParent, LPCITEMIDLIST pidl)
{
    if (pidl == nullptr || m_hWnd == NULL)
        return NULL;
    for (HTREEITEM hChild = GetChildItem(hParent == NULL ? TVI_ROOT : hParent); hChild != NULL;
         hChild = GetNextSiblingItem(hChild)) {
        const CVzShellItemData* pData = GetItemRecord(hChild);
        if (pData != nullptr && pData->m_pidl.IsEqual(pidl))
            return hChild;
    }
    return NULL;
}

bool CVzShellTreeCtrl::SelectPidl(LPCITEMIDLIST pidl)
{
    HTREEITEM hItem = GetChildItem(TVI_ROOT);
    const CVzShellItemData* pRoot = GetItemRecord(hItem);
    if (pidl == nullptr || pRoot == nullptr)
        return false;
    const int nRootItems = CVzPIDL::stat_GetItemCount(pRoot->m_pidl);
    const int nTargetItems = CVzPIDL::stat_GetItemCount(pidl);
    if (nTargetItems < nRootItems || !PrefixOf(pidl, nRootItems).IsEqual(pRoot->m_pidl))
        return false;
    for (int nDepth = nRootItems + 1; nDepth <= nTargetItems; ++nDepth) {
        if (!(GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) || GetChildItem(hItem) == NULL)
            ExpandItem(hItem, TVE_EXPAND);
        HTREEITEM hChild = FindChildItemByPidl(hItem, PrefixOf(pidl, nDepth));
        if (hChild == NULL)
            return false;
        hItem = hChild;
    }
    FocusItem(hItem, true, true, false);
    EnsureVisible(hItem);
    // Deep items scroll the tree sideways; the names are read from their start.
    SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    return true;
}

bool CVzShellTreeCtrl::SelectPath(LPCTSTR lpszPath)
{
    const CVzPIDL pidl(lpszPath, m_hWnd);
    return !pidl.IsEmpty() && SelectPidl(pidl);
}

bool CVzShellTreeCtrl::DelayFocusPIDL(LPCITEMIDLIST pidl)
{
    CVzPIDL caret;
    GetItemPidl(GetSelectedItem(), caret);
    if ((caret.IsEmpty() && pidl == nullptr) || (!caret.IsEmpty() && caret.IsEqual(pidl)))
        return false;
    return m_delayFocus.Request(m_hWnd, pidl);
}

HTREEITEM CVzShellTreeCtrl::CreateFolder(HTREEITEM hParent, LPCTSTR lpszName)
{
    CVzPIDL parent;
    if (!GetItemPidl(hParent, parent) || !IsValidNewFolderName(lpszName))
        return NULL;
    const CString strParent = parent.GetFileSystemPath();
    if (strParent.IsEmpty())
        return NULL;
    CString strName(lpszName);
    strName.Trim();
    CString strPath = strParent;
    if (strPath.Right(1) != _T("\\"))
        strPath += _T("\\");
    strPath += strName;
    if (!::CreateDirectoryW(strPath, nullptr))
        return NULL;
    ExpandItem(hParent, TVE_EXPAND);
    const CVzPIDL pidl(strPath, m_hWnd);
    HTREEITEM hItem = FindChildItemByPidl(hParent, pidl);
    if (hItem != NULL)
        FocusItem(hItem, true, true, false);
    return hItem;
}

// ---- Commands ----

bool CVzShellTreeCtrl::ExecuteItem(HTREEITEM hItem, UINT nParameter)
{
    if (hItem == NULL)
        hItem = GetSelectedItem();
    CVzShellItemData* pData = GetItemRecord(hItem);
    if (pData == nullptr)
        return false;
    if (SendShellItemExecute(m_hWnd, reinterpret_cast<LPARAM>(hItem), nParameter, 0))
        return true;
    pData->RefreshAttributes();
    return false;
}

bool CVzShellTreeCtrl::DeleteSelectedItem()
{
    std::list<HTREEITEM> selected;
    CollectSelectedItems(selected, nullptr, true);
    HTREEITEM hCaret = GetSelectedItem();
    if (selected.empty() && hCaret != NULL)
        selected.push_back(hCaret);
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
            if (CVzShellItemData* pData = GetItemRecord(hItem); pData != nullptr && pData->m_pWatch != nullptr)
                pData->m_pWatch->StartWatching(false, true);
        }
        return false;
    }
    if (::GetFocus() != hWnd)
        ::SetFocus(hWnd);
    if (hNext != NULL && ItemExists(hNext))
        FocusItem(hNext, true, true, false);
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
    CVzShellItemData* pData = GetItemRecord(hItem);
    if (pData == nullptr)
        return false;
    CVzSWDC_ThreadPool* pPool = GetWatchThreadPool();
    const bool bWatched =
        pData->m_pWatch != nullptr && pPool != nullptr && pPool->FindThreadOf(pData->m_pWatch) != nullptr;
    // Collapsing drops the subfolders' items with their watches.
    if (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED)
        ExpandItem(hItem, TVE_COLLAPSE);
    if (pData->m_pWatch != nullptr)
        pData->m_pWatch->StopWatching();
    return bWatched;
}

void CVzShellTreeCtrl::RefreshExpandedItems(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != NULL; hChild = GetNextSiblingItem(hChild)) {
        if (!(GetItemState(hChild, TVIS_EXPANDED) & TVIS_EXPANDED))
            continue;
        FillItemChildren(hChild, false);
        RefreshExpandedItems(hChild);
    }
}

bool CVzShellTreeCtrl::OnEndLabelEdit(const NMTVDISPINFOW& info)
{
    CVzShellItemData* pData = GetItemRecord(info.item.hItem);
    if (info.item.pszText == nullptr || pData == nullptr)
        return false;
    CString strNew = info.item.pszText;
    strNew.Trim(_T(" \t\r\n"));
    if (strNew.IsEmpty() || strNew == GetItemText(info.item.hItem))
        return false;
    CVzPIDL relative;
    const HRESULT hr = ShellRenameItem(pData->m_pidl, strNew, relative);
    if (hr != S_OK || relative.IsEmpty())
        return false;
    CVzPIDL parent;
    parent.Attach(CVzPIDL::stat_CopyParent(pData->m_pidl));
    auto pWatch = static_cast<CVzSWDCTI*>(pData->m_pWatch);
    CVzSWDC_ThreadPool* pPool = GetWatchThreadPool();
    const bool bWatched = pWatch != nullptr && pPool != nullptr && pPool->FindThreadOf(pWatch) != nullptr;
    const bool bChildrenStateNotice = pWatch != nullptr && pWatch->m_bChildrenStateNotice;
    // The children were made under the old path; they are read again at the next expansion.
    if (GetItemState(info.item.hItem, TVIS_EXPANDED) & TVIS_EXPANDED)
        ExpandItem(info.item.hItem, TVE_COLLAPSE);
    pData->m_pidl.AssignCombined(parent, relative);
    if (pWatch != nullptr) {
        // A registered watch's path is read by its watcher thread: it changes only while unregistered.
        pWatch->StopWatching();
        pWatch->m_strPath = pData->m_pidl.GetFileSystemPath();
        if (bWatched)
            pWatch->StartWatching(false, bChildrenStateNotice);
    }
    SetItemText(info.item.hItem, strNew);
    return true;
}

bool CVzShellTreeCtrl::BuildItemContextMenu(HTREEITEM hItem, CMenu& menu, UINT nFlags)
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    if (pData == nullptr || menu.GetSafeHmenu() == NULL)
        return false;
    IShellFolder* pFolder = pData->m_pidl.GetParentFolder();
    if (pFolder == nullptr)
        return false;
    // A click on a selected item stands for the whole selection, which must share the item's folder.
    std::list<HTREEITEM> selected;
    if (IsItemSelected(hItem))
        CollectSelectedItems(selected, nullptr, true);
    std::vector<LPCITEMIDLIST> relatives;
    for (HTREEITEM hSelected : selected) {
        const CVzShellItemData* pSelected = GetItemRecord(hSelected);
        if (pSelected == nullptr || GetParentItem(hSelected) != GetParentItem(hItem)) {
            pFolder->Release();
            return false;
        }
        relatives.push_back(CVzPIDL::stat_GetLastItem(pSelected->m_pidl));
    }
    m_scm.SetOwner(this);
    const bool bCreated = relatives.size() > 1
                              ? m_scm.CreateForItems(pFolder, relatives.data(), static_cast<UINT>(relatives.size()))
                              : m_scm.CreateForItem(pFolder, pData->m_pidl);
    const bool bBuilt =
        bCreated && m_scm.QueryContextMenu(menu, 0, CVzSCM::kFirstCommand, CVzSCM::kLastCommand, nFlags);
    pFolder->Release();
    if (bBuilt && !(GetStyle() & TVS_EDITLABELS))
        menu.DeleteMenu(kRenameCommand, MF_BYCOMMAND);
    return bBuilt;
}

void CVzShellTreeCtrl::OnContextMenu(CPoint ptScreen)
{
    if (m_bMenuOpen || !(m_dwOptions & kContextMenu))
        return;
    HTREEITEM hItem = NULL;
    if (ptScreen.x == -1 && ptScreen.y == -1) {
        // From the keyboard: the caret item's menu, at the item.
        hItem = GetSelectedItem();
        CRect rcItem(0, 0, 0, 0);
        if (hItem != NULL)
            GetItemRect(hItem, &rcItem, TRUE);
        ptScreen = rcItem.CenterPoint();
        ClientToScreen(&ptScreen);
    } else {
        TVHITTESTINFO hit{};
        hit.pt = ptScreen;
        ScreenToClient(&hit.pt);
        hItem = HitTest(&hit);
        if (!(hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
            hItem = NULL;
    }
    UINT nFlags = CMF_EXPLORE | CMF_CANRENAME | CMF_NODEFAULT;
    if (::GetKeyState(VK_SHIFT) < 0)
        nFlags |= CMF_EXTENDEDVERBS;
    CMenu menu;
    if (hItem != NULL && menu.CreatePopupMenu() && BuildItemContextMenu(hItem, menu, nFlags)) {
        m_hContextItem = hItem;
        m_bMenuOpen = true;
        const UINT nId = ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x,
                                          ptScreen.y, 0, m_hWnd, nullptr);
        m_bMenuOpen = false;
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

// ---- Change notices ----

CVzShellTreeCtrl::CVzSWDCTI* CVzShellTreeCtrl::FindLiveWatch(WPARAM wParam) const
{
    const CVzShellItemData* pData = m_records.Find([wParam](const CVzShellItemData& data) {
        return data.m_pWatch != nullptr && reinterpret_cast<WPARAM>(data.m_pWatch) == wParam;
    });
    return pData != nullptr ? static_cast<CVzSWDCTI*>(pData->m_pWatch) : nullptr;
}

void CVzShellTreeCtrl::OnUpdateItemContent(WPARAM wParam)
{
    CList<WPARAM, WPARAM> handled;
    for (;;) {
        if (handled.Find(wParam) == nullptr) {
            handled.AddTail(wParam);
            if (CVzSWDCTI* pWatch = FindLiveWatch(wParam); pWatch != nullptr)
                FillItemChildren(pWatch->m_hItem, false);
        }
        MSG msg;
        const UINT nMsg = CVzShellBase::g_nMsgUpdateItemContent;
        if (!::PeekMessageW(&msg, m_hWnd, nMsg, nMsg, PM_REMOVE))
            break;
        wParam = msg.wParam;
    }
    if (GetSelectedItem() == NULL && GetChildItem(TVI_ROOT) != NULL)
        FocusItem(GetChildItem(TVI_ROOT), true, true, false);
}

void CVzShellTreeCtrl::OnChangeChildrenState(WPARAM wParam)
{
    CVzSWDCTI* pWatch = FindLiveWatch(wParam);
    if (pWatch == nullptr)
        return;
    CVzShellItemData* pData = GetItemRecord(pWatch->m_hItem);
    TVITEMW item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = pWatch->m_hItem;
    if (pData == nullptr || !GetItem(&item))
        return;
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

// ---- Icons ----

void CVzShellTreeCtrl::OnBeforeIconAccess()
{
    const HIMAGELIST hSystem = reinterpret_cast<HIMAGELIST>(CVzShellBase::g_ilSysSmall.GetSafeHandle());
    if (m_bTakingIcons || hSystem == NULL)
        return;
    m_bTakingIcons = true;
    const int nSystemCount = ::ImageList_GetImageCount(hSystem);
    for (int nIndex = GetIconCount(); nIndex < nSystemCount; ++nIndex) {
        CVzCmdIcon icon;
        if (HICON hIcon = ::ImageList_GetIcon(hSystem, nIndex, ILD_TRANSPARENT))
            icon.AssignFromHIcon(hIcon, false);
        AddIcon(icon);
    }
    m_bTakingIcons = false;
}

BYTE CVzShellTreeCtrl::GetItemIconAlpha(HTREEITEM hItem) const
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    const DWORD dwAttributes = pData != nullptr ? pData->m_dwAttributes : 0;
    return (dwAttributes & SFGAO_HIDDEN) ? m_nAlphaHidden : (dwAttributes & SFGAO_READONLY) ? m_nAlphaReadOnly : 255;
}

void CVzShellTreeCtrl::PaintItemIcon(HTREEITEM hItem, CDC& dc, CVzCmdIcon& icon, const RECT& rect, BYTE nAlpha)
{
    const CVzShellItemData* pData = GetItemRecord(hItem);
    const DWORD dwAttributes = pData != nullptr ? pData->m_dwAttributes : 0;
    nAlpha = static_cast<BYTE>(nAlpha * GetItemIconAlpha(hItem) / 255);
    CVzTreeCtrl::PaintItemIcon(hItem, dc, icon, rect, nAlpha);
    CVzCmdIcon* pOverlay = (dwAttributes & SFGAO_LINK)    ? &CVzShellBase::g_iconLinkSmall
                           : (dwAttributes & SFGAO_SHARE) ? &CVzShellBase::g_iconShareSmall
                                                          : nullptr;
    if (pOverlay != nullptr && !pOverlay->IsEmpty())
        CVzTreeCtrl::PaintItemIcon(hItem, dc, *pOverlay, rect, nAlpha);
}
