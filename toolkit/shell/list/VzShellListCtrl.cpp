// CVzShellListCtrl
//   ---- Construction and window ----   constructor, PreSubclassWindow, PostNcDestroy, columns
//   ---- Moving ----                    NavigateTo, delayed focus, lookups
//   ---- Filling ----                   enumeration passes, rows, special rows, in-place refresh
//   ---- Columns and sorting ----       cell texts, file patterns, CompareItems
//   ---- Commands ----                  execute, keys, rename, delete
//   ---- Watch ----                     path, change notices
#include "toolkit/shell/list/VzShellListCtrl.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/shell/base/ShellDeletion.h"
#include "toolkit/shell/messages/ShellItemExecuteData.h"
#include "toolkit/shell/base/ShellRename.h"
#include "toolkit/controls/hyperlink/VzHyperlinkOpener.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include "framework/include/afx.h"
#include "framework/include/AfxOleDateTime.h"
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {
constexpr DWORD kDisplayInFolder = SHGDN_INFOLDER | 0x2000;
constexpr DWORD kDisplayParsing = SHGDN_FORPARSING | 0x2000;
constexpr DWORD kDisplayNameInFolder = SHGDN_INFOLDER | SHGDN_FORPARSING;
constexpr UINT kIconFlags = SHGFI_SMALLICON;
constexpr DWORD kExecuteAttributes = 0x62000000;
const LPCTSTR kEnglishCaptions[] = {_T("Name"),         _T("Size"),          _T("Type"),      _T("Date Modified"),
                                    _T("Date Created"), _T("Date Accessed"), _T("Attributes")};

// Accepts a class id in braces, with or without the leading "::". The length tests refuse the
// empty pairs "{}" and "::{}".
bool IsClassIdName(const CString& strName)
{
    const int n = strName.GetLength();
    return (n > 4 && strName.Left(3) == _T("::{") && strName.Right(1) == _T("}")) ||
           (n > 2 && strName.Left(1) == _T("{") && strName.Right(1) == _T("}"));
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 0 give 4294967296.
ULONGLONG Join(DWORD dwHigh, DWORD dwLow)
{
    return (ULONGLONG(dwHigh) << 32) | dwLow;
}

// Compares instead of subtracting: the difference of two unsigned 64-bit values would wrap for a <
// b and could not tell the order.
template <class T> int Compare3(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

// Windows gives the same number to whoever registers the same string, so a parent can recognise
// the message by registering this text.
const UINT CVzShellListCtrl::g_nMsgShellLocationChanged =
    ::RegisterWindowMessageW(L"CVzShellListCtrl::g_nMsgShellLocationChanged");

// What one NavigateTo call hands to its enumeration passes. Both passes use the same object, so
// the row counter and the name index carry over from the first to the second.
struct CVzShellListCtrl::FillContext
{
    IShellFolder* pFolder = nullptr;
    int nRow = 0;
    bool bSpecialPlace = false;
    bool bMyComputer = false;
    bool bNetwork = false;
    bool bRefresh = false;
    bool bSkipFolders = false;
    // A refresh finds the rows it keeps by their names in the folder, indexed once: comparing every
    // enumerated item with every row through the shell takes minutes in a folder of a few hundred.
    bool bIndexed = false;
    // Holds records, not row numbers, because rows deleted during the refresh shift the numbers
    // below them. An entry must be erased before its row is deleted, since that frees the record.
    std::unordered_map<std::wstring, CVzShellItemData*> rowsByName;
};

// The find data means something only while bFound is true.
struct CVzShellListCtrl::FileData
{
    bool bFound = false;
    WIN32_FIND_DATAW find{};
};

// ---- Construction and window ----

CVzShellListCtrl::CVzShellListCtrl()
{
    // The kinds run downwards from -1 to -7, so column 0 is the name and column 6 the attributes.
    for (int nKind = kShellColumnName; nKind >= kShellColumnAttributes; --nKind)
        m_arrColumnKinds.Add(nKind);
}

CVzShellListCtrl::~CVzShellListCtrl()
{
    StopWatching();
    // PostNcDestroy releases the folder and clears the pointer; a reference is left here only if
    // that has not happened.
    if (m_pCurrentFolder != nullptr)
        m_pCurrentFolder->Release();
    m_records.DeleteAll();
}

void CVzShellListCtrl::PreSubclassWindow()
{
    // A busy flag left set would make NavigateTo refuse to move in the new window.
    m_bBusy = false;
    CVzListCtrl::PreSubclassWindow();
    // A window being created is subclassed before the list view has made itself: it is set up at
    // WM_CREATE instead.
    if (ListView_GetHeader(m_hWnd) != NULL)
        InitializeView();
}

// Reached from PreSubclassWindow, WM_CREATE and NavigateTo, whichever first finds the control
// ready. The flag keeps the columns from being inserted twice.
void CVzShellListCtrl::InitializeView()
{
    if (m_bViewInitialized)
        return;
    m_bViewInitialized = true;
    // The image lists are the shell code's global ones. Without this style the list view would
    // destroy them together with its window.
    ModifyStyle(0, LVS_SHAREIMAGELISTS);
    ::SendMessageW(m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL,
                   reinterpret_cast<LPARAM>(CVzShellBase::g_ilSysSmall.GetSafeHandle()));
    ::SendMessageW(m_hWnd, LVM_SETIMAGELIST, LVSIL_NORMAL,
                   reinterpret_cast<LPARAM>(CVzShellBase::g_ilSysLarge.GetSafeHandle()));
    InsertColumns();
}

// Brings the object back to its state before a window was attached: with m_bViewInitialized
// cleared, the next window gets its image lists and columns again, and the null folder pointer
// keeps the destructor from releasing twice.
void CVzShellListCtrl::PostNcDestroy()
{
    m_bBusy = false;
    m_bViewInitialized = false;
    StopWatching();
    if (m_pCurrentFolder != nullptr) {
        m_pCurrentFolder->Release();
        m_pCurrentFolder = nullptr;
    }
    m_pidlCurrent.Empty();
    CVzListCtrl::PostNcDestroy();
}

// Turns the negative kind into an index from 0: kShellColumnType, -3, gives 2, the third string
// resource and the third English caption. The English text stands in when the resource is missing
// or empty, and a kind outside the range gives dashes.
CString CVzShellListCtrl::GetColumnCaption(int nKind)
{
    if (nKind > kShellColumnName || nKind < kShellColumnAttributes)
        return _T("---");
    const int nIndex = -1 - nKind;
    CString strCaption;
    if (!g_ResourceManager->LoadString(strCaption, kCaptionBaseId + nIndex) || strCaption.IsEmpty())
        strCaption = kEnglishCaptions[nIndex];
    return strCaption;
}

void CVzShellListCtrl::InsertColumns()
{
    for (int i = 0; i < m_arrColumnKinds.GetSize(); ++i)
        InsertColumn(i, GetColumnCaption(m_arrColumnKinds[i]), LVCFMT_LEFT, kColumnWidth, i);
}

// A column outside the array gives 0, which is no column's kind, so CompareItems treats it as
// plain text.
int CVzShellListCtrl::GetColumnKind(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arrColumnKinds.GetSize() ? m_arrColumnKinds[nColumn] : 0;
}

// ---- Moving ----

bool CVzShellListCtrl::NavigateTo(LPCITEMIDLIST pidl, bool bReset)
{
    // Filling sends messages that can lead back here, and a second fill would work on a half-built
    // list, so a nested call is refused. Each return below must clear the flag first. bReset
    // rebuilds all rows; without it the rows that still exist keep their place and record.
    if (m_bBusy)
        return false;
    // A list subclassed from a template in a view without a header (list, icons) is set up here.
    if (m_hWnd != NULL)
        InitializeView();
    m_bBusy = true;
    IShellFolder* pDesktop = CVzShellBase::g_pShellFolderDesktop;
    if (pDesktop == nullptr) {
        m_bBusy = false;
        return false;
    }
    // A null list, or one that cannot be bound, ends at the desktop folder. That pointer is
    // borrowed from the shell base, so it gets a reference of its own and m_pCurrentFolder can be
    // released the same way in both cases.
    IShellFolder* pFolder = nullptr;
    if (pidl == nullptr || FAILED(pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder,
                                                         reinterpret_cast<void**>(&pFolder))) ||
        pFolder == nullptr) {
        pFolder = pDesktop;
        pFolder->AddRef();
    }
    // The new reference is already held here, so this also works when the old and the new folder
    // are the same object.
    if (m_pCurrentFolder != nullptr)
        m_pCurrentFolder->Release();
    m_pCurrentFolder = pFolder;
    // Copied before the current list is overwritten; the fallback further down returns to it.
    const CVzPIDL pidlOld(m_pidlCurrent);
    // The caller may pass the current list itself, and then there is nothing to assign.
    if (pidl != m_pidlCurrent.m_pidl)
        m_pidlCurrent = pidl;

    FillContext context;
    context.pFolder = pFolder;
    context.bMyComputer = ShellSpecialFolderEquals(m_hWnd, CSIDL_DRIVES, pidl);
    context.bNetwork = ShellSpecialFolderEquals(m_hWnd, CSIDL_NETWORK, pidl);
    // In these places FillFromEnumerator does not apply the required, excluded and any-of
    // attribute masks.
    context.bSpecialPlace =
        context.bMyComputer || context.bNetwork || ShellSpecialFolderEquals(m_hWnd, CSIDL_CONNECTIONS, pidl);
    context.bRefresh = !bReset;

    // Hidden items are asked for only if the any-of mask would let them through.
    const DWORD dwHidden = (m_dwAnyOfAttributes & SFGAO_HIDDEN) ? SHCONTF_INCLUDEHIDDEN : 0;
    // With files listed there are two passes: folders, then the rest when folders come first, and
    // the other way round otherwise. The skip flag of the non-folder pass drops items that still
    // carry the folder attribute. Without files there is one pass.
    const bool bFoldersFirst = (m_nOptions & kFoldersFirst) != 0, bFiles = (m_nOptions & kListFiles) != 0;
    const DWORD dwPass1 = (!bFoldersFirst && bFiles) ? SHCONTF_NONFOLDERS : SHCONTF_FOLDERS;
    const bool bSkipFolders1 = !bFoldersFirst;
    const bool bHasPass2 = bFiles;
    const DWORD dwPass2 = bFoldersFirst ? SHCONTF_NONFOLDERS : SHCONTF_FOLDERS;
    const bool bSkipFolders2 = bFoldersFirst;

    IEnumIDList* pEnum1 = nullptr;
    IEnumIDList* pEnum2 = nullptr;
    // Both enumerators are opened before a row is touched, so a folder that cannot be listed
    // leaves the old rows standing until the fallback refills the list.
    bool bOk = Enumerate(pFolder, dwPass1 | dwHidden, &pEnum1) &&
               (!bHasPass2 || Enumerate(pFolder, dwPass2 | dwHidden, &pEnum2));
    bool bFilled = false;
    if (bOk) {
        SetRedraw(FALSE);
        if (bReset) {
            DeleteAllItems();
        } else {
            RemoveVanishedItems();
        }
        // A rebuilt list counts from the top, while a refresh adds its new items below the rows it
        // kept.
        context.nRow = bReset ? 0 : GetItemCount();
        CVzPIDL desktop;
        desktop.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
        // The desktop has nothing above it, so it gets neither special row. The root row goes in
        // first because InsertSpecialItem puts the parent row at index 1 when the root row is
        // switched on.
        if (bReset && pidl != nullptr && !desktop.IsEqual(pidl)) {
            if (m_nOptions & kShowRootRow) {
                InsertSpecialItem(true);
                ++context.nRow;
            }
            if (m_nOptions & kShowParentRow) {
                InsertSpecialItem(false);
                ++context.nRow;
            }
        }
        context.bSkipFolders = bSkipFolders1;
        bFilled = FillFromEnumerator(pEnum1, context);
        if (bFilled && pEnum2 != nullptr) {
            // On a refresh the first pass may have deleted rows, so the insert position is counted
            // anew. After a reset the counter simply runs on.
            if (!bReset)
                context.nRow = GetItemCount();
            context.bSkipFolders = bSkipFolders2;
            bFilled = FillFromEnumerator(pEnum2, context);
        }
        SortByCurrentOrder(0, -1);
        SetRedraw(TRUE);
        Invalidate();
    }
    if (pEnum1 != nullptr)
        pEnum1->Release();
    if (pEnum2 != nullptr)
        pEnum2->Release();
    // Cleared before the fallback, whose own NavigateTo call would otherwise return at once.
    m_bBusy = false;
    if (!bOk) {
        // One return to the folder shown before, then the desktop: that folder may be gone as well.
        if (m_nFallbackDepth < kMaxFallbacks) {
            ++m_nFallbackDepth;
            CVzPIDL pidlBack(pidlOld);
            // The last permitted step goes to the desktop, and so does an earlier one when no
            // folder was shown before.
            if (m_nFallbackDepth == kMaxFallbacks || pidlBack.IsEmpty())
                pidlBack.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
            // Set before the nested call, so that this call takes it as its old place and not the
            // folder that has just failed.
            m_pidlCurrent = pidlBack;
            NavigateTo(pidlBack, true);
            --m_nFallbackDepth;
        }
        // False even if the fallback showed a folder, because the one asked for was not reached.
        return false;
    }
    if (!bFilled || !CVzPIDL::stat_PidlPathParses(m_pidlCurrent))
        return false;
    if ((m_nOptions & kWatchFolder) && IsWatchableLocation()) {
        {
            // GetWatchPath reads the path under the same lock. The inner block ends the lock
            // before the watch is started.
            CSingleLock lock(&m_csWatchPath, TRUE);
            m_strWatchPath = m_pidlCurrent.GetFileSystemPath();
        }
        StartWatching(true, false);
    }
    // Sent, not posted: the parent has handled the move before this returns. The busy flag is
    // already clear, so the parent may navigate again from its handler.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != NULL)
        ::SendMessageW(hParent, g_nMsgShellLocationChanged, reinterpret_cast<WPARAM>(this), 0);
    return true;
}

// The caller releases the enumerator. S_FALSE is a success code that can come with a null
// enumerator, so the result is compared with S_OK instead of being tested with SUCCEEDED.
bool CVzShellListCtrl::Enumerate(IShellFolder* pFolder, DWORD dwFlags, IEnumIDList** ppEnum) const
{
    *ppEnum = nullptr;
    return pFolder->EnumObjects(m_hWnd, dwFlags, ppEnum) == S_OK && *ppEnum != nullptr;
}

// Finds the absolute place of a folder known only by its interface: it joins the folder's own list
// with its first subfolder and navigates to the parent of the result. A folder without subfolders
// gives false and leaves the list as it was.
bool CVzShellListCtrl::NavigateToFirstFolderOf(IShellFolder* pFolder)
{
    if (pFolder == nullptr || m_hWnd == NULL)
        return false;
    IEnumIDList* pEnum = nullptr;
    if (!Enumerate(pFolder, SHCONTF_FOLDERS, &pEnum))
        return false;
    LPITEMIDLIST pidlFirst = nullptr;
    ULONG nFetched = 0;
    const bool bFound = pEnum->Next(1, &pidlFirst, &nFetched) == S_OK && nFetched == 1 && pidlFirst != nullptr;
    pEnum->Release();
    if (!bFound)
        return false;
    // The folder's own place, so that the first folder's parent is the folder itself; the desktop's
    // empty list for a folder that cannot tell it.
    CVzPIDL pidlFolder;
    IPersistFolder2* pPersist = nullptr;
    if (SUCCEEDED(pFolder->QueryInterface(IID_IPersistFolder2, reinterpret_cast<void**>(&pPersist)))) {
        LPITEMIDLIST pidlCurrent = nullptr;
        if (SUCCEEDED(pPersist->GetCurFolder(&pidlCurrent)) && pidlCurrent != nullptr)
            pidlFolder.Attach(pidlCurrent);
        pPersist->Release();
    }
    CVzPIDL pidlChild;
    pidlChild.AssignCombined(pidlFolder, pidlFirst);
    // The enumerator's item belongs to this method and is freed once the combined list has been
    // built from it.
    CVzPIDL::stat_Free(pidlFirst);
    CVzPIDL pidlParent;
    pidlParent.Attach(CVzPIDL::stat_CopyParent(pidlChild));
    SetRedraw(FALSE);
    const bool bMoved = NavigateTo(pidlParent, true);
    SetRedraw(TRUE);
    Invalidate();
    return bMoved;
}

// Rebuilds all rows, unlike OnUpdateItemContent, which keeps the existing ones. The copy is passed
// because NavigateTo assigns m_pidlCurrent while it still uses its argument.
void CVzShellListCtrl::Refresh()
{
    const CVzPIDL pidl(m_pidlCurrent);
    NavigateTo(pidl, true);
}

// Leaves the target with m_delayFocus; WindowProc takes it out again when g_nMsgDelayFocusPIDL
// arrives and passes it to OnDelayFocusPIDL.
bool CVzShellListCtrl::DelayFocusPIDL(LPCITEMIDLIST pidl)
{
    return m_delayFocus.Request(m_hWnd, pidl);
}

// Null stands for the desktop. If the list already shows the target, it reports success without
// filling the rows again.
bool CVzShellListCtrl::OnDelayFocusPIDL(LPCITEMIDLIST pidl)
{
    CVzPIDL target;
    if (pidl == nullptr)
        target.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
    else
        target = pidl;
    if (!m_pidlCurrent.IsEmpty() && m_pidlCurrent.IsEqual(target))
        return true;
    return NavigateTo(target, true);
}

// nStart is the row before the first one searched: -1 begins at row 0, and 0 begins at row 1, so a
// found row can be passed back to get the next match. A relative list is first joined to the
// current folder, since the records hold absolute ones. Returns -1 for no match.
int CVzShellListCtrl::FindItemByPidl(LPCITEMIDLIST pidl, bool bRelative, int nStart)
{
    if (pidl == nullptr || m_hWnd == NULL || GetItemCount() == 0)
        return -1;
    CVzPIDL target;
    if (bRelative) {
        if (m_pidlCurrent.IsEmpty())
            return -1;
        target.AssignCombined(m_pidlCurrent, pidl);
    } else {
        target = pidl;
    }
    for (int i = nStart < 0 ? 0 : nStart + 1; i < GetItemCount(); ++i) {
        const CVzShellItemData* pData = GetItemRecord(i);
        if (pData != nullptr && !pData->m_pidl.IsEmpty() && pData->m_pidl == target)
            return i;
    }
    return -1;
}

// A row matches by its display name or by the last part of its path, so "report.txt" is also found
// where the shell shows just "report". nStart works as in FindItemByPidl, and an empty name finds
// nothing.
int CVzShellListCtrl::FindItemByName(LPCTSTR lpszName, int nStart, bool bCaseInsensitive)
{
    if (lpszName == nullptr || *lpszName == 0 || m_hWnd == NULL || GetItemCount() == 0)
        return -1;
    const auto Equal = [&](const CString& strText) {
        return (bCaseInsensitive ? _wcsicmp(strText, lpszName) : wcscmp(strText, lpszName)) == 0;
    };
    for (int i = nStart < 0 ? 0 : nStart + 1; i < GetItemCount(); ++i) {
        const CVzShellItemData* pData = GetItemRecord(i);
        if (pData == nullptr || pData->m_pidl.IsEmpty())
            continue;
        const CString strPath = pData->m_pidl.GetFileSystemPath();
        if (Equal(pData->m_pidl.GetDisplayName(nullptr, SHGDN_NORMAL)) ||
            (!strPath.IsEmpty() && Equal(strPath.Mid(strPath.ReverseFind(_T('\\')) + 1))))
            return i;
    }
    return -1;
}

// The item data of a row is the pointer to its record, stored as lParam on insertion. A number
// outside the list, such as the -1 of a failed search, gives null, so callers can pass such
// results straight in and test the answer.
CVzShellItemData* CVzShellListCtrl::GetItemRecord(int nItem) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return nullptr;
    return reinterpret_cast<CVzShellItemData*>(GetItemData(nItem));
}

// ---- Filling ----

bool CVzShellListCtrl::FillFromEnumerator(IEnumIDList* pEnum, FillContext& context)
{
    LPITEMIDLIST pidlRelative = nullptr;
    while (pEnum->Next(1, &pidlRelative, nullptr) == S_OK) {
        CVzPIDL relative;
        // The enumerator's list is handed to a local owner, so the continue statements below need
        // no clean-up of their own.
        relative.Attach(pidlRelative);
        CString strName;
        int nExisting = -1;
        // Only a refresh looks for a row to reuse; after a reset nExisting stays -1 and each item
        // becomes a new row.
        if (context.bRefresh) {
            IndexRowsByName(context);
            CVzPIDL::stat_StrRetToString(context.pFolder, relative, kDisplayNameInFolder, strName);
            nExisting = FindIndexedRow(context, strName);
        }
        CVzPIDL absolute(m_pidlCurrent, relative);
        // Ghosted is read for the row's look only.
        const DWORD dwAttributes = absolute.GetAttributes(CVzShellItemData::kAttributeMask | SFGAO_GHOSTED);
        const bool bFileSystemFile = (dwAttributes & SFGAO_FILESYSTEM) && !(dwAttributes & SFGAO_FOLDER);
        // Patterns apply to file-system files. Folders and virtual items pass whatever their names
        // are.
        if (bFileSystemFile && !m_listPatterns.IsEmpty() && !MatchesFilePatterns(absolute))
            continue;
        bool bDrop = false;
        if (!context.bSpecialPlace) {
            // An item must have all the required attributes, none of the excluded ones and at
            // least one of the any-of set. An any-of mask of 0 therefore drops every item outside
            // the special places.
            bDrop = (dwAttributes & m_dwRequiredAttributes) != m_dwRequiredAttributes ||
                    (dwAttributes & m_dwExcludedAttributes) != 0 || (dwAttributes & m_dwAnyOfAttributes) == 0;
            if (!bDrop && context.bSkipFolders && (dwAttributes & SFGAO_FOLDER))
                continue;
        }
        const DWORD dwBoth = SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
        // With both file-system bits in the any-of mask and the location filter on, the computer
        // folder loses entries without a path, and the network folder loses those without anything
        // below them.
        if (!bDrop && (m_dwAnyOfAttributes & dwBoth) == dwBoth && (m_nLocationFilter & kFilterLocations)) {
            if (context.bMyComputer)
                bDrop = absolute.GetFileSystemPath().IsEmpty();
            else if (context.bNetwork)
                bDrop = (absolute.GetAttributes(SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER) == 0;
        }
        if (bDrop) {
            // An item that no longer passes the filter takes its old row with it. The index entry
            // goes first, because deleting the row also frees the record the entry points to.
            if (nExisting >= 0) {
                context.rowsByName.erase(strName.GetString());
                DeleteItem(nExisting);
            }
            continue;
        }
        // A kept row goes on using its record, which is overwritten in place, so the row's lParam
        // stays right. A new record belongs to m_records before a row refers to it.
        CVzShellItemData* pData = nExisting >= 0 ? GetItemRecord(nExisting) : nullptr;
        if (pData == nullptr) {
            pData = new CVzShellItemData;
            m_records.Add(pData);
        }
        pData->m_pidl = absolute;
        pData->m_dwAttributes = dwAttributes;
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.lParam = reinterpret_cast<LPARAM>(pData);
        CString strText;
        PrepareItemDisplay(item, strText, absolute, context.pFolder, relative, dwAttributes);
        int nRow = nExisting;
        if (nExisting >= 0) {
            item.iItem = nExisting;
            ::SendMessageW(m_hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        } else {
            item.iItem = context.nRow++;
            // The control answers with the row it really used, and the steps below work on that
            // one. A negative answer means that no row was made.
            nRow = static_cast<int>(::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        }
        if (nRow >= 0) {
            ApplyItemDisplayState(nRow, dwAttributes);
            FileData data;
            ReadFileData(nRow, data);
            CFileFind unused;
            UpdateItemColumns(nRow, pData, data.bFound, unused);
        }
    }
    return true;
}

// Runs its loop once per refresh, at the first item enumerated. The special rows stay out, so they
// cannot be taken for a folder's item. The names must be read with the same flags as in
// FillFromEnumerator, or no row would match. If two rows share a name, the first one keeps it.
void CVzShellListCtrl::IndexRowsByName(FillContext& context)
{
    if (context.bIndexed)
        return;
    context.bIndexed = true;
    for (int i = 0; i < GetItemCount(); ++i) {
        CVzShellItemData* pData = GetItemRecord(i);
        if (pData == nullptr || pData->m_nKind != CVzShellItemData::kOrdinary || pData->m_pidl.IsEmpty())
            continue;
        CString strName;
        if (CVzPIDL::stat_StrRetToString(context.pFolder, ::ILFindLastID(pData->m_pidl), kDisplayNameInFolder,
                                         strName))
            context.rowsByName.emplace(strName.GetString(), pData);
    }
}

// Goes from name to record and then asks the control where that record's row is now. If row 3 was
// deleted since the index was built, the record once at row 6 is correctly found at row 5.
int CVzShellListCtrl::FindIndexedRow(const FillContext& context, const CString& strName) const
{
    const auto found = context.rowsByName.find(strName.GetString());
    if (strName.IsEmpty() || found == context.rowsByName.end())
        return -1;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(found->second);
    return static_cast<int>(::SendMessageW(m_hWnd, LVM_FINDITEMW, WPARAM(-1), reinterpret_cast<LPARAM>(&find)));
}

void CVzShellListCtrl::PrepareItemDisplay(LVITEMW& item, CString& strText, const CVzPIDL& pidlAbsolute,
                                          IShellFolder* pFolder, LPCITEMIDLIST pidlRelative, DWORD dwAttributes)
{
    // Names as stored in the file system are used for non-folders when the option is on, except in
    // the recycle bin. The parsing name may be a whole path or a class id, which the branch below
    // sorts out.
    DWORD dwFlags = kDisplayInFolder;
    if ((m_nOptions & kFileSystemNames) && !IsCurrentFolder(CSIDL_BITBUCKET) && !(dwAttributes & SFGAO_FOLDER))
        dwFlags = kDisplayParsing;
    CVzPIDL::stat_StrRetToString(pFolder, pidlRelative, dwFlags, strText);
    if (dwFlags == kDisplayParsing) {
        // A class id tells the user nothing, so the display name replaces it. From a path the last
        // part is kept: "C:\Data\a.txt" becomes "a.txt". Without a backslash ReverseFind gives -1,
        // and Mid(0) keeps the whole text.
        if (IsClassIdName(strText))
            CVzPIDL::stat_StrRetToString(pFolder, pidlRelative, kDisplayInFolder, strText);
        else
            strText = strText.Mid(strText.ReverseFind(_T('\\')) + 1);
    }
    // The item points into strText's buffer, so the caller's string must stay alive and unchanged
    // until the item has been sent to the control.
    item.pszText = const_cast<LPWSTR>(strText.GetString());
    // A link's arrow is the row's overlay state. The link flag is meant for icon handles; asked with an
    // index, a shell may answer an entry that lost the link's own image under the arrow.
    item.iImage = pidlAbsolute.GetSysIconIndex(kIconFlags);
}

void CVzShellListCtrl::InsertSpecialItem(bool bRoot)
{
    auto pData = new CVzShellItemData;
    if (bRoot) {
        pData->m_nKind = CVzShellItemData::kRoot;
        pData->m_pidl.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
    } else {
        pData->m_nKind = CVzShellItemData::kParent;
        pData->m_pidl.Attach(CVzPIDL::stat_CopyParent(m_pidlCurrent));
    }
    // The record is not in m_records yet, so it is deleted directly here.
    if (pData->m_pidl.IsEmpty()) {
        delete pData;
        return;
    }
    m_records.Add(pData);
    CString strText = bRoot ? _T("\\") : _T("..");
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    // The parent row stands below the root row if there is one, else at the top.
    item.iItem = (!bRoot && (m_nOptions & kShowRootRow)) ? 1 : 0;
    item.pszText = strText.GetBuffer();
    item.lParam = reinterpret_cast<LPARAM>(pData);
    item.iImage = pData->m_pidl.GetSysIconIndex(kIconFlags);
    ::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    strText.ReleaseBuffer();
}

void CVzShellListCtrl::RemoveVanishedItems()
{
    int nSpecial = ((m_nOptions & kShowParentRow) ? 1 : 0) + ((m_nOptions & kShowRootRow) ? 1 : 0);
    // From the bottom up, so that deleting a row does not move one that is still to be checked.
    for (int i = GetItemCount() - 1; i >= nSpecial; --i) {
        const CVzShellItemData* pData = GetItemRecord(i);
        if (pData == nullptr || pData->m_nKind != CVzShellItemData::kOrdinary)
            continue;
        // A row without a file-system path (a virtual item) is kept; the fill checks it by its list.
        const CString strPath = pData->m_pidl.GetFileSystemPath();
        if (!strPath.IsEmpty() && ::GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES)
            DeleteItem(i);
    }
}

void CVzShellListCtrl::ApplyItemDisplayState(int nItem, DWORD dwAttributes)
{
    // Hidden items are shown ghosted as well, whether or not the shell says so of them.
    SetItemState(nItem, (dwAttributes & (SFGAO_GHOSTED | SFGAO_HIDDEN)) ? LVIS_CUT : 0, LVIS_CUT);
    // A link's arrow wins over the share mark when an item has both attributes. Starting from 0
    // also clears an overlay left from before, since the whole overlay mask is written each time.
    UINT nOverlay = 0;
    if (dwAttributes & SFGAO_LINK)
        nOverlay = INDEXTOOVERLAYMASK(2);
    else if (dwAttributes & SFGAO_SHARE)
        nOverlay = INDEXTOOVERLAYMASK(1);
    SetItemState(nItem, nOverlay, LVIS_OVERLAYMASK);
}

// Size, times and attributes come from one directory lookup, without opening the file. Special
// rows, items without a path and paths that are not found give false. A drive root such as "C:\"
// is among the last, because FindFirstFile does not accept a path that ends in a backslash.
bool CVzShellListCtrl::ReadFileData(int nItem, FileData& data)
{
    data.bFound = false;
    const CVzShellItemData* pData = GetItemRecord(nItem);
    if (pData == nullptr || pData->m_nKind != CVzShellItemData::kOrdinary)
        return false;
    const CString strPath = pData->m_pidl.GetFileSystemPath();
    if (strPath.IsEmpty())
        return false;
    HANDLE hFind = ::FindFirstFileW(strPath, &data.find);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(hFind);
    data.bFound = true;
    return true;
}

// ---- Columns and sorting ----

void CVzShellListCtrl::UpdateItemColumns(int nItem, CVzShellItemData* pData, bool bHasFile, CFileFind&)
{
    // Without file data the row keeps just the text it was inserted with.
    if (!bHasFile)
        return;
    FileData data;
    if (!ReadFileData(nItem, data))
        return;
    // The number of columns comes from the header control; UpdateItemColumnText ignores an index
    // that has no kind.
    const int nColumns = static_cast<int>(::SendMessageW(ListView_GetHeader(m_hWnd), HDM_GETITEMCOUNT, 0, 0));
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        UpdateItemColumnText(nItem, nColumn, pData, &data.find);
}

void CVzShellListCtrl::UpdateItemColumnText(int nItem, int nColumn, CVzShellItemData* pData,
                                            const WIN32_FIND_DATAW* pFind)
{
    if (pData == nullptr || pFind == nullptr || nColumn < 0 || nColumn >= m_arrColumnKinds.GetSize())
        return;
    CString strText;
    const WIN32_FIND_DATAW& find = *pFind;
    switch (m_arrColumnKinds[nColumn]) {
    case kShellColumnSize:
        if (!(pData->m_dwAttributes & SFGAO_FOLDER))
            strText = FormatShellSize(Join(find.nFileSizeHigh, find.nFileSizeLow));
        break;
    // SHGFI_PIDL makes the shell read the first argument as an item-id list instead of a path,
    // hence the cast.
    case kShellColumnType: {
        SHFILEINFOW info{};
        ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pData->m_pidl.m_pidl), 0, &info, sizeof(info),
                         SHGFI_TYPENAME | SHGFI_PIDL);
        strText = info.szTypeName;
        break;
    }
    case kShellColumnModified:
    case kShellColumnCreated:
    case kShellColumnAccessed: {
        const int nKind = m_arrColumnKinds[nColumn];
        const FILETIME& utc = nKind == kShellColumnModified  ? find.ftLastWriteTime
                              : nKind == kShellColumnCreated ? find.ftCreationTime
                                                             : find.ftLastAccessTime;
        FILETIME local{};
        COleDateTime time;
        // File times are stored in UTC and shown in local time. If the conversion fails, the
        // invalid status makes the formatter return an empty text.
        if (::FileTimeToLocalFileTime(&utc, &local))
            time = COleDateTime(local);
        else
            time.SetStatus(COleDateTime::invalid);
        strText = FormatDateTime(time, m_dateOptions);
        break;
    }
    case kShellColumnAttributes:
        strText = FormatShellAttributes(find.dwFileAttributes);
        break;
    default:
        break;
    }
    // The name column falls through the switch with an empty text and so keeps the name set when
    // the row was made.
    if (!strText.IsEmpty())
        SetItemText(nItem, nColumn, strText);
}

CString CVzShellListCtrl::FormatDateTime(const COleDateTime& time, const ShellListDateOptions& options)
{
    return FormatShellDateTime(time, options);
}

// An empty list is ignored and the former patterns stay in force. They are stored in lower case
// because MatchesFilePatterns looks them up with a lower-case extension.
void CVzShellListCtrl::SetFilePatterns(const CStringList& patterns)
{
    if (patterns.IsEmpty())
        return;
    m_listPatterns.RemoveAll();
    for (POSITION pos = patterns.GetHeadPosition(); pos != nullptr;) {
        CString strPattern = patterns.GetNext(pos);
        strPattern.MakeLower();
        m_listPatterns.AddTail(strPattern);
    }
}

void CVzShellListCtrl::GetFilePatterns(CStringList& patterns) const
{
    patterns.RemoveAll();
    for (POSITION pos = m_listPatterns.GetHeadPosition(); pos != nullptr;)
        patterns.AddTail(m_listPatterns.GetNext(pos));
}

// Looks for "*" plus the last extension as a whole entry: "Report.TXT" needs "*.txt", and
// "a.tar.gz" needs "*.gz". A pattern with more than that, such as "a*.txt", never matches. "*.*"
// also accepts names without a dot, which otherwise fail.
bool CVzShellListCtrl::MatchesFilePatterns(const CVzPIDL& pidl) const
{
    if (m_listPatterns.IsEmpty())
        return false;
    if (m_listPatterns.Find(_T("*.*")) != nullptr)
        return true;
    const CString strPath = pidl.GetFileSystemPath();
    const CString strName = strPath.Mid(strPath.ReverseFind(_T('\\')) + 1);
    const int nDot = strName.ReverseFind(_T('.'));
    if (nDot < 0)
        return false;
    CString strExtension = strName.Mid(nDot);
    strExtension.MakeLower();
    return m_listPatterns.Find(_T("*") + strExtension) != nullptr;
}

// Settles the fixed order first: rows with a record before rows without one, special rows before
// ordinary ones, then folders before files if that option is on. These answers are returned before
// a rule's direction is applied, so a descending sort does not turn them round.
int CVzShellListCtrl::CompareItems(const CVzListCtrlDataSortOrder& order, int nItemA, int nItemB)
{
    if (nItemA == nItemB)
        return 0;
    const CVzShellItemData* pA = GetItemRecord(nItemA);
    const CVzShellItemData* pB = GetItemRecord(nItemB);
    if (pA == nullptr)
        return pB != nullptr ? 1 : 0;
    if (pB == nullptr)
        return -1;
    if (pA->m_nKind != pB->m_nKind)
        return pA->m_nKind > pB->m_nKind ? -1 : 1;
    if (m_nOptions & kFoldersFirst) {
        const bool bFolderA = (pA->m_dwAttributes & SFGAO_FOLDER) != 0, bFolderB = (pB->m_dwAttributes & SFGAO_FOLDER) != 0;
        if (bFolderA != bFolderB)
            return bFolderA ? -1 : 1;
    }
    FileData a, b;
    const bool bHaveA = ReadFileData(nItemA, a), bHaveB = ReadFileData(nItemB, b);
    for (int i = 0; i < order.GetCount(); ++i) {
        const auto& rule = order.GetAt(i);
        const int nColumn = static_cast<int>(rule.m_nColNo);
        int nResult = 0;
        // Size, time and attribute columns decide even when both rows are equal. A later rule is
        // reached only from a text column whose texts are the same.
        bool bDecides = true;
        switch (GetColumnKind(nColumn)) {
        case kShellColumnSize: {
            // Compares the kilobytes that are shown, so files of 100 and 900 bytes, both 1KB,
            // count as equal. Folders and rows without file data count as 0, below the smallest
            // file.
            auto sizeOf = [](bool bHave, const FileData& d, const CVzShellItemData* p) -> ULONGLONG {
                return bHave && !(p->m_dwAttributes & SFGAO_FOLDER)
                           ? ShellSizeInKB(Join(d.find.nFileSizeHigh, d.find.nFileSizeLow))
                           : 0;
            };
            nResult = Compare3(sizeOf(bHaveA, a, pA), sizeOf(bHaveB, b, pB));
            break;
        }
        case kShellColumnModified:
        case kShellColumnCreated:
        case kShellColumnAccessed: {
            const int nKind = GetColumnKind(nColumn);
            // Uses the stored 64-bit file times instead of the cell text, whose order would depend
            // on the locale. A row without file data counts as 0, the earliest time.
            auto timeOf = [nKind](bool bHave, const FileData& d) -> ULONGLONG {
                if (!bHave)
                    return 0;
                const FILETIME& ft = nKind == kShellColumnModified  ? d.find.ftLastWriteTime
                                     : nKind == kShellColumnCreated ? d.find.ftCreationTime
                                                                    : d.find.ftLastAccessTime;
                return Join(ft.dwHighDateTime, ft.dwLowDateTime);
            };
            nResult = Compare3(timeOf(bHaveA, a), timeOf(bHaveB, b));
            break;
        }
        case kShellColumnAttributes:
            nResult = Compare3(bHaveA ? ShellAttributesWeight(a.find.dwFileAttributes) : 0,
                               bHaveB ? ShellAttributesWeight(b.find.dwFileAttributes) : 0);
            break;
        default:
            // Compare's result is brought to -1, 0 or 1. Only a difference decides here, so equal
            // texts pass on to the next rule.
            nResult = Compare3(GetItemText(nItemA, nColumn).Compare(GetItemText(nItemB, nColumn)), 0);
            bDecides = nResult != 0;
            break;
        }
        if (bDecides)
            return rule.IsAscending() ? nResult : -nResult;
    }
    return 0;
}

// ---- Commands ----

bool CVzShellListCtrl::ExecuteItem(int nItem, UINT nSource)
{
    // A true answer means that the command has been dealt with, and the list does nothing more.
    if (SendShellItemExecute(m_hWnd, nItem, nSource, 0))
        return true;
    // A negative number stands for the whole selection, whose rows are run one by one through this
    // same method.
    if (nItem < 0) {
        CList<int, int> selected;
        CollectSelectedItems(selected, false);
        if (selected.IsEmpty())
            return false;
        const bool bSeveral = selected.GetCount() > 1;
        for (POSITION pos = selected.GetHeadPosition(); pos != nullptr;) {
            const int nRow = selected.GetNext(pos);
            const CVzShellItemData* pData = GetItemRecord(nRow);
            // Among several rows folders are left out: opening one would refill the list, and the
            // remaining row numbers would then mean other items.
            if (bSeveral && pData != nullptr && pData->m_pidl.HasAttributes(SFGAO_FOLDER))
                continue;
            ExecuteItem(nRow, nSource);
        }
        return true;
    }
    const CVzShellItemData* pData = GetItemRecord(nItem);
    if (pData == nullptr)
        return false;
    if (pData->m_nKind != CVzShellItemData::kOrdinary ||
        (pData->m_pidl.GetAttributes(kExecuteAttributes) & SFGAO_FOLDER)) {
        // Passes a copy, because the refill deletes the record that pData points to.
        OpenFolderItem(CVzPIDL(pData->m_pidl));
        return true;
    }
    if (!(m_nOptions & kExecuteDefault))
        return false;
    // The item's default menu command is tried first. If that fails, a class id goes to
    // ShellExecute, and anything else is opened by its path, or by its parsing name if it has no
    // path.
    if (RunDefaultCommand(*pData))
        return true;
    CString strName = pData->m_pidl.GetDisplayName(nullptr, SHGDN_FORPARSING);
    if (IsClassIdName(strName.Mid(strName.ReverseFind(_T('\\')) + 1))) {
        // ShellExecute reports success with a value above 32.
        return reinterpret_cast<INT_PTR>(::ShellExecuteW(::GetDesktopWindow(), nullptr, strName, nullptr, nullptr,
                                                         SW_SHOW)) > 32;
    }
    CString strTarget = pData->m_pidl.GetFileSystemPath();
    if (strTarget.IsEmpty())
        strTarget = strName;
    return !strTarget.IsEmpty() && OpenHyperlink(strTarget, CVzHyperlinkOpener::kOpen, false);
}

void CVzShellListCtrl::OpenFolderItem(const CVzPIDL& pidl)
{
    if (GetItemRecord(GetFocusedItem()) == nullptr)
        return;
    // Must come before NavigateTo, which overwrites m_pidlCurrent. FocusPreviousFolderItem looks
    // for this place in the new rows.
    m_pidlPrevious = m_pidlCurrent;
    NavigateTo(pidl, true);
    // Also where the move failed: the list then marks its first row, or the row of the folder it came from.
    FocusPreviousFolderItem();
}

// After a move up, marks the folder just left: from C:\Data\Sub to C:\Data, the row of Sub gets
// focus and selection. If that place is not among the rows, the first row is marked instead.
void CVzShellListCtrl::FocusPreviousFolderItem()
{
    int nFocused = GetFocusedItem();
    if (nFocused == 0 && (m_nOptions & kShowRootRow)) {
        SetItemState(0, 0, LVIS_FOCUSED | LVIS_SELECTED);
        nFocused = GetNextItem(0, LVNI_FOCUSED);
    }
    // Starting after row 0 leaves the root row out of the search.
    int nTarget = FindItemByPidl(m_pidlPrevious, false, (m_nOptions & kShowRootRow) ? 0 : -1);
    if (nTarget < 0 && GetItemCount() > 0)
        nTarget = 0;
    if (nTarget >= 0 && nTarget != nFocused)
        SetItemState(nTarget, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // Leaves the target as the only selected row. Clearing a selection does not move rows, so the
    // search can go on from the row just cleared.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        if (i != nTarget)
            SetItemState(i, 0, LVIS_SELECTED);
    }
}

// On the desktop it returns true without moving, as there is nothing above; without a current
// folder it returns false. Otherwise the old place is stored before the move so that its row can
// be marked afterwards.
bool CVzShellListCtrl::GoUp()
{
    if (m_pidlCurrent.IsEmpty() || m_pidlCurrent.IsDesktop())
        return m_pidlCurrent.IsDesktop();
    m_pidlPrevious = m_pidlCurrent;
    CVzPIDL parent;
    parent.Attach(CVzPIDL::stat_CopyParent(m_pidlCurrent));
    if (!NavigateTo(parent, true))
        return false;
    FocusPreviousFolderItem();
    return true;
}

// True for the root and parent rows and for ordinary rows that stand for a special shell location.
// Deletion leaves such rows out, and a menu for several rows is refused if one is among them.
bool CVzShellListCtrl::IsSpecialItem(int nItem)
{
    const CVzShellItemData* pData = GetItemRecord(nItem);
    if (pData == nullptr)
        return false;
    return pData->m_nKind != CVzShellItemData::kOrdinary || IsSpecialShellLocation(m_hWnd, pData->m_pidl);
}

int CVzShellListCtrl::CountSpecialItems(const CList<int, int>& items)
{
    int nCount = 0;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
        nCount += IsSpecialItem(items.GetNext(pos)) ? 1 : 0;
    return nCount;
}

// The parent folder is needed only while the menu is prepared, and its reference is released here
// whatever the result.
bool CVzShellListCtrl::PrepareContextMenuForItem(int nItem, CVzSCM& scm)
{
    const CVzShellItemData* pData = GetItemRecord(nItem);
    IShellFolder* pFolder = pData != nullptr ? pData->m_pidl.GetParentFolder() : nullptr;
    if (pFolder == nullptr)
        return false;
    const bool bPrepared = scm.CreateForItem(pFolder, pData->m_pidl);
    pFolder->Release();
    return bPrepared;
}

// One menu can serve several items only as children of one folder, so the first row's parent is
// taken for all of them and each row adds just its last item id. Those pointers lead into the
// records, which must not be deleted before CreateForItems returns.
bool CVzShellListCtrl::PrepareContextMenuForItems(const CList<int, int>& items, CVzSCM& scm)
{
    if (items.IsEmpty() || (items.GetCount() > 1 && HasSpecialItems(items)))
        return false;
    IShellFolder* pFolder = nullptr;
    std::vector<LPCITEMIDLIST> lastItems;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        if (const CVzShellItemData* pData = GetItemRecord(items.GetNext(pos)); pData != nullptr) {
            if (pFolder == nullptr && (pFolder = pData->m_pidl.GetParentFolder()) == nullptr)
                return false;
            lastItems.push_back(pData->m_pidl.GetLastItem());
        }
    }
    if (pFolder == nullptr)
        return false;
    const bool bPrepared = scm.CreateForItems(pFolder, lastItems.data(), static_cast<UINT>(lastItems.size()));
    pFolder->Release();
    return bPrepared;
}

void CVzShellListCtrl::RemoveSpecialItems(CList<int, int>& items)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        // GetNext has already moved pos on when the entry is removed, so the loop never continues
        // from a deleted position.
        const POSITION posThis = pos;
        if (IsSpecialItem(items.GetNext(pos)))
            items.RemoveAt(posThis);
    }
}

// Rows without a record, special rows and items for which no deletable path is found are left out,
// so the result may be shorter than the list of rows, or empty.
CStringArray& CVzShellListCtrl::CollectDeletablePaths(const CList<int, int>& items, CStringArray& paths)
{
    paths.RemoveAll();
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const int nItem = items.GetNext(pos);
        const CVzShellItemData* pData = GetItemRecord(nItem);
        if (pData == nullptr || IsSpecialItem(nItem))
            continue;
        const CString strPath = DeletableShellPath(m_hWnd, pData->m_pidl);
        if (!strPath.IsEmpty())
            paths.Add(strPath);
    }
    return paths;
}

void CVzShellListCtrl::DeleteSelectedItems()
{
    CList<int, int> selected;
    CollectSelectedItems(selected, false);
    if (HasSpecialItems(selected))
        RemoveSpecialItems(selected);
    CStringArray paths;
    if (CollectDeletablePaths(selected, paths).IsEmpty())
        return;
    // Deleting can show dialogs and run messages, during which the window may be destroyed. The
    // handle is kept in a local so that it can be tested without touching the object.
    const HWND hWnd = m_hWnd;
    DeleteToRecycleBin(hWnd, paths);
    if (!::IsWindow(hWnd))
        return;
    if (::GetFocus() != hWnd)
        ::SetFocus(hWnd);
    // A watched folder reports the change itself and is refreshed by that notice; otherwise the
    // rows are rebuilt here.
    if (!(m_nOptions & kWatchFolder) || !IsWatchableLocation())
        Refresh();
}

bool CVzShellListCtrl::OnEndLabelEdit(NMLVDISPINFOW& info)
{
    // The control passes a null text when the edit was cancelled.
    if (info.item.pszText == nullptr)
        return false;
    CString strNew = info.item.pszText;
    strNew.Trim(_T(" "));
    const int nItem = info.item.iItem;
    CVzShellItemData* pData = GetItemRecord(nItem);
    // An unchanged name, or one that is empty after trimming, ends the edit without a call to the
    // shell.
    if (pData == nullptr || strNew == GetItemText(nItem, 0) || strNew.IsEmpty())
        return false;
    CVzPIDL relative;
    const HRESULT hr = ShellRenameItem(pData->m_pidl, strNew, relative);
    if (FAILED(hr) || relative.IsEmpty())
        return false;
    // The shell answers with the renamed item's list relative to its folder. The record needs the
    // absolute one, since the old list still carries the old name.
    pData->m_pidl.AssignCombined(m_pidlCurrent, relative);
    SetItemText(nItem, 0, strNew);
    SortByCurrentOrder(0, -1);
    return true;
}

LRESULT CVzShellListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The two registered messages get their numbers at run time, so they cannot be case labels in
    // the switch.
    if (message == CVzShellBase::g_nMsgUpdateItemContent) {
        OnUpdateItemContent();
        return 0;
    }
    if (message == CVzShellBase::g_nMsgDelayFocusPIDL) {
        CVzPIDL target;
        if (m_delayFocus.Take(target))
            OnDelayFocusPIDL(target);
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        // The base class goes first, because the list view has no header to take columns until it
        // has handled WM_CREATE. A result of -1 means that creation failed.
        const LRESULT lResult = CVzListCtrl::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            InitializeView();
        return lResult;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_BACK:
            if (m_pidlCurrent.IsDesktop() || GoUp())
                return 0;
            break;
        case VK_RETURN:
            // While a menu is open, Enter is not treated as a command to open the selected rows.
            if (m_bMenuOpen || CVzPopupMenuWnd::stat_IsTopMenuOpen())
                break;
            ExecuteItem(-1, WM_KEYDOWN);
            return 0;
        case VK_DELETE:
            DeleteSelectedItems();
            return 0;
        case VK_F5:
            Refresh();
            return 0;
        case 'R':
            // Ctrl as held now, or as the key's own message saw it.
            if (::GetAsyncKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_CONTROL) < 0)
                Refresh();
            return 0;
        default:
            break;
        }
        break;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == m_hWnd) {
            // The halves are signed: a monitor left of or above the main one has negative
            // coordinates, and the -1, -1 of a keyboard request must still read as -1 in
            // OnContextMenu.
            OnContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
            return 0;
        }
        break;
    case WM_COMMAND:
        // OnContextMenu sends the chosen menu entry here as a command in this range.
        if (LOWORD(wParam) >= CVzSCM::kFirstCommand && LOWORD(wParam) <= CVzSCM::kLastCommand) {
            OnContextMenuCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        return OnLeftButtonDown(wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        LVHITTESTINFO hit{};
        hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const int nItem = HitTest(&hit);
        if (nItem >= 0) {
            // The row is selected first because ExecuteItem(-1) works on the selection.
            SetItemSelected(nItem, true);
            ExecuteItem(-1, WM_LBUTTONDBLCLK);
        }
        return 0;
    }
    case LVM_EDITLABELW: {
        const CVzShellItemData* pData = GetItemRecord(static_cast<int>(wParam));
        // Answering 0 tells the sender that no edit control was opened; the root and parent rows
        // stop here.
        if (pData == nullptr || pData->m_nKind != CVzShellItemData::kOrdinary)
            return 0;
        break;
    }
    default:
        break;
    }
    return CVzListCtrl::WindowProc(message, wParam, lParam);
}

// Lets the control draw each item, then paints the icon again over it when the row is cut or has
// an overlay. The three steps depend on each other: the prepaint answer asks for item stages, the
// item prepaint asks for a postpaint, and the painting is done there.
LRESULT CVzShellListCtrl::OnCustomDraw(NMLVCUSTOMDRAW& draw)
{
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT && draw.nmcd.dwDrawStage != CDDS_ITEMPOSTPAINT)
        return CDRF_DODEFAULT;
    const int nItem = static_cast<int>(draw.nmcd.dwItemSpec);
    const CVzShellItemData* pData = GetItemRecord(nItem);
    const DWORD dwAttributes = pData != nullptr ? pData->m_dwAttributes : 0;
    const bool bLarge = (GetStyle() & LVS_TYPEMASK) == LVS_ICON;
    const bool bCut = (GetItemState(nItem, LVIS_CUT) & LVIS_CUT) != 0;
    CVzCmdIcon* pOverlay = (dwAttributes & SFGAO_LINK)
                               ? (bLarge ? &CVzShellBase::g_iconLinkLarge : &CVzShellBase::g_iconLinkSmall)
                           : (dwAttributes & SFGAO_SHARE)
                               ? (bLarge ? &CVzShellBase::g_iconShareLarge : &CVzShellBase::g_iconShareSmall)
                               : nullptr;
    // An overlay icon that is not loaded counts as none, so a plain row keeps the control's own
    // drawing.
    if (pOverlay != nullptr && pOverlay->IsEmpty())
        pOverlay = nullptr;
    if (!bCut && pOverlay == nullptr)
        return CDRF_DODEFAULT;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYPOSTPAINT;
    const HIMAGELIST hImages = (bLarge ? CVzShellBase::g_ilSysLarge : CVzShellBase::g_ilSysSmall).GetSafeHandle();
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = nItem;
    CRect rcIcon(0, 0, 0, 0);
    int cx = 0, cy = 0;
    if (hImages == NULL || !GetItem(&item) || item.iImage < 0 || !GetItemRect(nItem, &rcIcon, LVIR_ICON) ||
        !::ImageList_GetIconSize(hImages, &cx, &cy))
        return CDRF_DODEFAULT;
    // Centres the image in the icon area: an area 20 wide starting at 2 puts a 16-pixel image at 2
    // + (20 - 16) / 2 = 4.
    const CRect rcImage(CPoint(rcIcon.left + (rcIcon.Width() - cx) / 2, rcIcon.top + (rcIcon.Height() - cy) / 2),
                        CSize(cx, cy));
    CVzCmdIcon icon;
    if (HICON hIcon = ::ImageList_GetIcon(hImages, item.iImage, ILD_NORMAL))
        icon.AssignFromHIcon(hIcon, false);
    if (icon.IsEmpty())
        return CDRF_DODEFAULT;
    // Covers the icon the control has drawn, which would otherwise show through a half-transparent
    // one. CLR_NONE is no real colour, so the window colour takes its place. ExtTextOut without
    // text just fills the rectangle.
    const COLORREF clrBack = GetBkColor();
    ::SetBkColor(draw.nmcd.hdc, clrBack == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : clrBack);
    ::ExtTextOutW(draw.nmcd.hdc, 0, 0, ETO_OPAQUE, &rcImage, nullptr, 0, nullptr);
    const BYTE nAlpha = bCut ? kCutIconAlpha : 255;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    icon.PaintRect(pTheme, draw.nmcd.hdc, rcImage, CVzCmdIcon::stateNormal, nAlpha);
    if (pOverlay != nullptr)
        pOverlay->PaintRect(pTheme, draw.nmcd.hdc, rcImage, CVzCmdIcon::stateNormal, nAlpha);
    return CDRF_DODEFAULT;
}

// Handles the list's own notifications as the parent reflects them. Returning TRUE ends the
// handling with the value in *pResult, while LVN_DELETEITEM goes on to the base class after its
// record has been freed.
BOOL CVzShellListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto pHeader = reinterpret_cast<NMHDR*>(lParam);
        switch (pHeader->code) {
        case LVN_DELETEITEM:
            OnDeleteItem(*reinterpret_cast<NMLISTVIEW*>(lParam));
            break;
        case LVN_DELETEALLITEMS: {
            const LRESULT lResult = OnDeleteAllItems();
            if (pResult != nullptr)
                *pResult = lResult;
            return TRUE;
        }
        case LVN_ENDLABELEDITW:
            if (pResult != nullptr)
                *pResult = OnEndLabelEdit(*reinterpret_cast<NMLVDISPINFOW*>(lParam)) ? 1 : 0;
            return TRUE;
        case NM_CUSTOMDRAW:
            if (pResult != nullptr)
                *pResult = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            return TRUE;
        default:
            break;
        }
    }
    return CVzListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CVzShellListCtrl::OnDeleteItem(NMLISTVIEW& view)
{
    m_records.Delete(reinterpret_cast<CVzShellItemData*>(view.lParam));
}

// The records go all at once, and TRUE asks the control not to send LVN_DELETEITEM for each row.
LRESULT CVzShellListCtrl::OnDeleteAllItems()
{
    m_records.DeleteAll();
    // Keep the per-item notices off: every record is gone already.
    return TRUE;
}

// The root and parent rows are not edited; an item the shell cannot rename shows its name read-only.
LRESULT CVzShellListCtrl::OnBeginLabelEdit(NMLVDISPINFOW& info)
{
    // The base class is called first and its answer is not used: 0 below lets the edit go on and 1
    // stops it.
    CVzListCtrl::OnBeginLabelEdit(info);
    const HWND hWndEdit = ListView_GetEditControl(m_hWnd);
    const CVzShellItemData* pData = GetItemRecord(info.item.iItem);
    if (pData != nullptr && pData->m_nKind != CVzShellItemData::kOrdinary) {
        if (hWndEdit != NULL)
            ::SendMessage(hWndEdit, WM_CANCELMODE, 0, 0);
        SendMessage(WM_CANCELMODE);
        return 1;
    }
    if (pData != nullptr && pData->m_pidl.HasAttributes(SFGAO_CANRENAME))
        return 0;
    if (hWndEdit != NULL)
        ::SendMessage(hWndEdit, EM_SETREADONLY, TRUE, 0);
    return 0;
}

// Fills a popup menu that is never shown, just to learn the item's default command and invoke it.
// False means that there was no parent folder, no menu, no default entry, or that the command
// failed.
bool CVzShellListCtrl::RunDefaultCommand(const CVzShellItemData& data)
{
    IShellFolder* pFolder = data.m_pidl.GetParentFolder();
    if (pFolder == nullptr)
        return false;
    CMenu menu;
    bool bDone = false;
    m_scm.SetOwner(this);
    if (menu.CreatePopupMenu() && m_scm.CreateForItem(pFolder, data.m_pidl) &&
        m_scm.QueryContextMenu(menu, 0, CVzSCM::kFirstCommand, CVzSCM::kLastCommand, CMF_EXPLORE | CMF_CANRENAME)) {
        // GetMenuDefaultItem answers -1 when the menu has no default entry.
        const UINT nDefault = ::GetMenuDefaultItem(menu.GetSafeHmenu(), FALSE, 0);
        bDone = nDefault != static_cast<UINT>(-1) && m_scm.InvokeCommand(nDefault);
    }
    // Runs on success and failure alike, to match the SetOwner call above.
    m_scm.UnhookOwner();
    pFolder->Release();
    return bDone;
}

// A click that only brings the focus to the list should not start renaming the row under it. The
// label-edit style is therefore taken off while the base class handles the click and put back
// afterwards.
LRESULT CVzShellListCtrl::OnLeftButtonDown(WPARAM wParam, LPARAM lParam)
{
    const bool bUnfocused = ::GetFocus() != m_hWnd;
    const bool bEditable = bUnfocused && (GetStyle() & LVS_EDITLABELS);
    if (bUnfocused && (GetStyle() & WS_TABSTOP))
        SetFocus();
    if (bEditable)
        ModifyStyle(LVS_EDITLABELS, 0);
    const LRESULT lResult = CVzListCtrl::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
    // Handling the click can destroy the window, so it is tested before its style is changed.
    if (bEditable && ::IsWindow(m_hWnd))
        ModifyStyle(0, LVS_EDITLABELS);
    return lResult;
}

bool CVzShellListCtrl::BuildContextMenu(CPoint ptClient, CMenu& menu, UINT nFlags, bool bCtrlDown)
{
    CList<int, int> selected;
    CollectSelectedItems(selected, false);
    UINT nHitFlags = 0;
    const int nHit = HitTest(ptClient, &nHitFlags);
    m_scm.SetOwner(this);
    bool bPrepared = false;
    IShellFolder* pFolder = nullptr;
    // With at most one selected row, the spot that was clicked decides: an ordinary row gives its
    // own menu, the root row the desktop's, and empty space the current folder's, with verbs only.
    // The parent row matches no branch and gets no menu.
    if (selected.GetCount() <= 1) {
        const CVzShellItemData* pData = (nHitFlags & LVHT_ONITEM) ? GetItemRecord(nHit) : nullptr;
        if (pData != nullptr && pData->m_nKind == CVzShellItemData::kOrdinary) {
            bPrepared = PrepareContextMenuForItem(nHit, m_scm);
        } else if (pData != nullptr && pData->m_nKind == CVzShellItemData::kRoot) {
            // The root row is the desktop, whose menu the desktop folder gives.
            pFolder = CVzShellBase::stat_AcquireDesktopFolder();
            bPrepared = pFolder != nullptr && m_scm.CreateForItem(pFolder, pData->m_pidl);
        } else if (pData == nullptr && !m_pidlCurrent.IsEmpty()) {
            pFolder = m_pidlCurrent.GetParentFolder();
            bPrepared = pFolder != nullptr && m_scm.CreateForItem(pFolder, m_pidlCurrent);
            nFlags |= CMF_VERBSONLY;
        }
    } else {
        // The shell's own verbs only: renaming and exploring belong to one row.
        nFlags &= CMF_EXTENDEDVERBS;
        bPrepared = PrepareContextMenuForItems(selected, m_scm);
    }
    // Only the root-row and empty-space branches take a folder reference here; the prepare methods
    // release their own.
    if (pFolder != nullptr)
        pFolder->Release();
    if (!bPrepared)
        return false;
    const bool bQueried = m_scm.QueryContextMenu(menu, 0, CVzSCM::kFirstCommand, CVzSCM::kLastCommand, nFlags);
    // The rename command works through label editing, so it is taken out when the list does not
    // allow that.
    if (bQueried && !(GetStyle() & LVS_EDITLABELS))
        menu.DeleteMenu(kRenameCommand, MF_BYCOMMAND);
    // An empty menu would not show at all: nothing is offered then.
    if (bQueried && menu.GetMenuItemCount() > 0)
        return true;
    // With Ctrl held, a greyed placeholder is shown instead of no menu at all.
    return bCtrlDown && menu.AppendMenu(MF_STRING | MF_GRAYED, kNoCommandsItem, _T("---"));
}

void CVzShellListCtrl::OnContextMenu(CPoint ptScreen)
{
    if (m_bMenuOpen || !(m_nOptions & kContextMenu))
        return;
    if (ptScreen.x == -1 && ptScreen.y == -1) {
        // From the keyboard: at the focused row, else at the list's corner.
        CRect rcItem(0, 0, 0, 0);
        const int nFocused = GetFocusedItem();
        if (nFocused >= 0)
            GetItemRect(nFocused, &rcItem, LVIR_LABEL);
        // The rectangle stays at 0, 0 when no row has the focus, which gives the list's corner.
        ptScreen = rcItem.CenterPoint();
        ClientToScreen(&ptScreen);
    }
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    UINT nFlags = CMF_EXPLORE | CMF_CANRENAME | CMF_NODEFAULT;
    if (::GetKeyState(VK_SHIFT) < 0)
        nFlags |= CMF_EXTENDEDVERBS;
    const bool bCtrlDown = ::GetAsyncKeyState(VK_CONTROL) < 0;
    CMenu menu;
    if (menu.CreatePopupMenu() && BuildContextMenu(ptClient, menu, nFlags, bCtrlDown)) {
        // The menu runs its own message loop, in which the list may be destroyed. The saved handle
        // tells whether members may still be used afterwards.
        const HWND hWnd = m_hWnd;
        m_bMenuOpen = true;
        const UINT nId = ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x,
                                          ptScreen.y, 0, hWnd, nullptr);
        if (!::IsWindow(hWnd))
            return;
        // The command is sent, so it has run before UnhookOwner below lets go of the menu object's
        // owner.
        if (nId >= CVzSCM::kFirstCommand && nId <= CVzSCM::kLastCommand)
            SendMessage(WM_COMMAND, nId, 0);
        m_bMenuOpen = false;
    }
    m_scm.UnhookOwner();
}

// Renaming is done by the list's own label editor on the focused row; the other commands go to the
// shell menu prepared in BuildContextMenu.
void CVzShellListCtrl::OnContextMenuCommand(UINT nId)
{
    if (nId != kRenameCommand) {
        m_scm.InvokeCommand(nId);
        return;
    }
    const int nFocused = GetFocusedItem();
    if (nFocused >= 0 && (GetStyle() & LVS_EDITLABELS))
        EditLabel(nFocused);
}

bool CVzShellListCtrl::IsCurrentFolder(int nCsidl) const
{
    return ShellSpecialFolderEquals(m_hWnd, nCsidl, m_pidlCurrent);
}

// ---- Watch ----

CString CVzShellListCtrl::GetWatchPath()
{
    // The lock lasts until the returned copy has been made, so NavigateTo cannot change the path
    // halfway through.
    CSingleLock lock(&m_csWatchPath, TRUE);
    return m_strWatchPath;
}

HWND CVzShellListCtrl::GetNotifyWindow()
{
    return m_hWnd;
}

bool CVzShellListCtrl::IsWatchableLocation() const
{
    return m_pidlCurrent.IsWatchableLocation();
}

void CVzShellListCtrl::OnUpdateItemContent()
{
    // Folds a burst of change notices into one refresh. With four more notices waiting, this call
    // removes them, posts a single new one and leaves; the refresh is done when a notice finds no
    // other behind it. Posting again also lets other waiting messages go first.
    MSG msg;
    const UINT nMsg = CVzShellBase::g_nMsgUpdateItemContent;
    if (::PeekMessageW(&msg, m_hWnd, nMsg, nMsg, PM_NOREMOVE)) {
        while (::PeekMessageW(&msg, m_hWnd, nMsg, nMsg, PM_REMOVE))
            ;
        ::PostMessageW(m_hWnd, nMsg, 0, 0);
        return;
    }
    // Refreshes in place, without a reset, so rows that still exist keep their records. The copy
    // is needed for the same reason as in Refresh.
    const CVzPIDL pidl(m_pidlCurrent);
    NavigateTo(pidl, false);
}
