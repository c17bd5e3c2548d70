// CVzPIDL: holder operations, then the static operations on raw item-id lists.
//   ---- Allocation and the desktop folder ----
//   ---- Holder ----
//   ---- Queries ----
//   ---- Raw lists ----
#include "toolkit/shell/pidl/VzPIDL.h"

#include "toolkit/shell/pidl/VzPidlArchive.h"
#include "toolkit/shell/base/VzShellBase.h"

#include <cstring>

namespace {
// What a floppy drive's root answers without the drive being touched.
constexpr DWORD kFloppyAttributes = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_REMOVABLE;

// Gives the size in bytes of the item at pidl, its two-byte size field included; 0 marks the end
// of a list. The field is copied out because items may lie at unaligned addresses. pidl must not
// be null.
USHORT ItemCount(LPCITEMIDLIST pidl)
{
    USHORT cb = 0;
    std::memcpy(&cb, pidl, sizeof(cb));
    return cb;
}

bool CompareEqual(LPCITEMIDLIST pidlFirst, LPCITEMIDLIST pidlSecond)
{
    // The same bytes are the same item; the shell's comparison binds every level on the way.
    const int nSize = CVzPIDL::stat_GetSize(pidlFirst);
    if (CVzPIDL::stat_GetSize(pidlSecond) == nSize && std::memcmp(pidlFirst, pidlSecond, static_cast<size_t>(nSize)) == 0)
        return true;
    IShellFolder* pDesktop = CVzShellBase::stat_AcquireDesktopFolder();
    if (pDesktop == nullptr)
        return false;
    // A low word of 0 means the same item; a failed comparison counts as different.
    const HRESULT hr = pDesktop->CompareIDs(0, pidlFirst, pidlSecond);
    pDesktop->Release();
    return SUCCEEDED(hr) && HRESULT_CODE(hr) == 0;
}

// A copy of the block a holder owns: the list's own size covers everything any reader looks at.
LPITEMIDLIST CopyBlock(LPCITEMIDLIST pidl)
{
    return pidl == nullptr ? nullptr : CVzPIDL::stat_Clone(pidl);
}
} // namespace

// ---- Allocation and the desktop folder ----

LPITEMIDLIST CVzPIDL::stat_Alloc(int nBytes)
{
    if (nBytes <= 0)
        return nullptr;
    // stat_Free chooses between the two allocators by the same test. It also releases lists and
    // strings that the shell allocated, so the two methods must stay in step.
    IMalloc* pMalloc = CVzShellBase::g_pShellMalloc;
    return static_cast<LPITEMIDLIST>(pMalloc != nullptr ? pMalloc->Alloc(nBytes) : ::CoTaskMemAlloc(nBytes));
}

void CVzPIDL::stat_Free(void* pBlock)
{
    if (pBlock == nullptr)
        return;
    IMalloc* pMalloc = CVzShellBase::g_pShellMalloc;
    if (pMalloc != nullptr)
        pMalloc->Free(pBlock);
    else
        ::CoTaskMemFree(pBlock);
}

// The desktop folder does the parsing, so the list is absolute. The caller owns it; null stands
// for a null path, no desktop folder or a path the shell cannot parse.
LPITEMIDLIST ParsePathToPidl(LPCWSTR lpszPath, HWND hWndOwner)
{
    if (lpszPath == nullptr)
        return nullptr;
    IShellFolder* pDesktop = CVzShellBase::stat_AcquireDesktopFolder();
    if (pDesktop == nullptr)
        return nullptr;
    // ParseDisplayName takes a writable string.
    CStringW strPath(lpszPath);
    LPITEMIDLIST pidl = nullptr;
    const HRESULT hr =
        pDesktop->ParseDisplayName(hWndOwner, nullptr, strPath.GetBuffer(), nullptr, &pidl, nullptr);
    strPath.ReleaseBuffer();
    pDesktop->Release();
    if (FAILED(hr)) {
        CVzPIDL::stat_Free(pidl);
        return nullptr;
    }
    return pidl;
}

// ---- Holder ----

CVzPIDL::CVzPIDL(const CVzPIDL& other) : m_pidl(CopyBlock(other.m_pidl)) {}

CVzPIDL::CVzPIDL(LPCITEMIDLIST pidl) : m_pidl(stat_Clone(pidl)) {}

CVzPIDL::CVzPIDL(LPCITEMIDLIST pidlFirst, LPCITEMIDLIST pidlSecond) : m_pidl(stat_Combine(pidlFirst, pidlSecond)) {}

CVzPIDL::CVzPIDL(LPCWSTR lpszPath, HWND hWndOwner) : m_pidl(ParsePathToPidl(lpszPath, hWndOwner)) {}

CVzPIDL::~CVzPIDL()
{
    stat_Free(m_pidl);
}

CVzPIDL& CVzPIDL::operator=(const CVzPIDL& other)
{
    return *this = other.m_pidl;
}

CVzPIDL& CVzPIDL::operator=(LPCITEMIDLIST pidl)
{
    if (pidl == m_pidl)
        return *this;
    // Copied before the old list goes: the argument may point into it.
    LPITEMIDLIST pidlCopy = CopyBlock(pidl);
    stat_Free(m_pidl);
    m_pidl = pidlCopy;
    return *this;
}

bool CVzPIDL::operator==(const CVzPIDL& other) const
{
    return CompareEqual(m_pidl, other.m_pidl);
}

LPITEMIDLIST CVzPIDL::AssignCombined(LPCITEMIDLIST pidlFirst, LPCITEMIDLIST pidlSecond)
{
    // Built before the old list is freed, so the holder's own list may be an argument, as when an
    // item is appended to it. The returned pointer stays the holder's.
    LPITEMIDLIST pidl = stat_Combine(pidlFirst, pidlSecond);
    stat_Free(m_pidl);
    m_pidl = pidl;
    return m_pidl;
}

bool CVzPIDL::ParseFromPath(LPCWSTR lpszPath, HWND hWndOwner)
{
    // A failed parse does not keep the old list: Attach frees it and the holder becomes null.
    Attach(ParsePathToPidl(lpszPath, hWndOwner));
    return m_pidl != nullptr;
}

bool CVzPIDL::GetSpecialFolderLocation(HWND hWndOwner, int nCsidl)
{
    LPITEMIDLIST pidl = nullptr;
    const HRESULT hr = stat_GetSpecialFolderLocation(hWndOwner, nCsidl, &pidl);
    Attach(SUCCEEDED(hr) ? pidl : nullptr);
    return SUCCEEDED(hr) && m_pidl != nullptr;
}

LPITEMIDLIST CVzPIDL::Detach()
{
    // Ownership moves to the caller, who must release the list with stat_Free or give it to
    // another holder's Attach.
    LPITEMIDLIST pidl = m_pidl;
    m_pidl = nullptr;
    return pidl;
}

void CVzPIDL::Attach(LPITEMIDLIST pidl)
{
    // Attaching the list already held must not free it, or the holder would keep a dangling
    // pointer.
    if (pidl != m_pidl)
        stat_Free(m_pidl);
    m_pidl = pidl;
}

void CVzPIDL::Empty()
{
    Attach(nullptr);
}

// ---- Queries ----

CString CVzPIDL::GetDisplayName(IShellFolder* pParentFolder, DWORD dwShgdnFlags) const
{
    CString strName;
    if (m_pidl == nullptr)
        return strName;
    // A parent names its direct child, so it gets the last item; without one the desktop folder is
    // asked with the whole list, which starts at the desktop.
    if (pParentFolder != nullptr) {
        stat_StrRetToString(pParentFolder, GetLastItem(), dwShgdnFlags, strName);
        return strName;
    }
    IShellFolder* pDesktop = CVzShellBase::stat_AcquireDesktopFolder();
    if (pDesktop != nullptr) {
        stat_StrRetToString(pDesktop, m_pidl, dwShgdnFlags, strName);
        pDesktop->Release();
    }
    return strName;
}

CString CVzPIDL::GetFileSystemPath(IShellFolder* pParentFolder) const
{
    if (m_pidl == nullptr)
        return CString();
    // The desktop's empty list has no item for a parent to name, so it takes the lower branch even
    // when a parent is given.
    if (pParentFolder != nullptr && !IsDesktop()) {
        CString strPath;
        // The attribute is checked first because SHGDN_FORPARSING also gives virtual items a name,
        // one that is no file path.
        if (!(GetAttributes(SFGAO_FILESYSTEM, pParentFolder) & SFGAO_FILESYSTEM) ||
            !stat_StrRetToString(pParentFolder, GetLastItem(), SHGDN_FORPARSING, strPath))
            return CString();
        return strPath;
    }
    WCHAR szPath[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(m_pidl, szPath))
        return CString();
    return CString(szPath);
}

int CVzPIDL::GetSysIconIndex(UINT nFlags) const
{
    if (m_pidl == nullptr)
        return -1;
    // The call answers the image list's handle; the index comes in the record.
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(m_pidl), 0, &info, sizeof(info),
                         nFlags | SHGFI_SYSICONINDEX | SHGFI_PIDL) == 0)
        return -1;
    return info.iIcon;
}

DWORD CVzPIDL::GetAttributes(DWORD dwMask, IShellFolder* pParentFolder) const
{
    if (dwMask == 0 || m_pidl == nullptr)
        return 0;
    // Drives are the computer's items; the path of a deeper item costs a bind of every level.
    if (stat_GetItemCount(m_pidl) == 2) {
        // Asked without a parent, GetFileSystemPath uses SHGetPathFromIDListW and does not call
        // back into this method.
        const CString strPath = GetFileSystemPath();
        if (strPath.CompareNoCase(_T("A:\\")) == 0 || strPath.CompareNoCase(_T("B:\\")) == 0)
            return dwMask & kFloppyAttributes;
    }
    // A parent bound here is released below; one that was passed in stays the caller's.
    IShellFolder* pParent = pParentFolder != nullptr ? pParentFolder : GetParentFolder();
    if (pParent == nullptr)
        return 0;
    // Goes in as the bits wanted and comes back as the bits the item has. The shell may set others
    // too, so HasAttributes masks the answer again.
    SFGAOF attributes = dwMask;
    LPCITEMIDLIST pidlLast = GetLastItem();
    const HRESULT hr = pParent->GetAttributesOf(1, &pidlLast, &attributes);
    if (pParent != pParentFolder)
        pParent->Release();
    return FAILED(hr) ? 0 : attributes;
}

bool CVzPIDL::HasAttributes(DWORD dwMask) const
{
    // Every bit of the mask must be set; a mask of 0 is satisfied even by a null holder.
    return (GetAttributes(dwMask) & dwMask) == dwMask;
}

bool CVzPIDL::IsFolder() const
{
    return HasAttributes(SFGAO_FOLDER);
}

bool CVzPIDL::IsDesktop() const
{
    // The desktop is a list without items, not a missing list: null gives false here, but true in
    // IsDesktopOrTopLevel.
    return m_pidl != nullptr && stat_IsEmpty(m_pidl);
}

bool CVzPIDL::IsDesktopOrTopLevel() const
{
    return stat_IsEmptyOrSingle(m_pidl);
}

LPCITEMIDLIST CVzPIDL::GetLastItem() const
{
    return stat_GetLastItem(m_pidl);
}

IShellFolder* CVzPIDL::GetParentFolder() const
{
    // The caller must release the folder. A null holder gives null, because stat_BindToParent
    // refuses a null list.
    IShellFolder* pFolder = nullptr;
    if (FAILED(stat_BindToParent(m_pidl, IID_IShellFolder, reinterpret_cast<void**>(&pFolder), nullptr)))
        return nullptr;
    return pFolder;
}

bool CVzPIDL::IsEqual(LPCITEMIDLIST pidl) const
{
    // Two null lists are equal, but null and the desktop's empty list are not.
    if (m_pidl == nullptr || pidl == nullptr)
        return m_pidl == nullptr && pidl == nullptr;
    return CompareEqual(m_pidl, pidl);
}

bool CVzPIDL::IsWatchableLocation() const
{
    if (m_pidl == nullptr)
        return false;
    const CString strPath = GetFileSystemPath();
    if (strPath.IsEmpty())
        return false;
    const CString strStart = strPath.Left(2);
    return strStart.CompareNoCase(_T("A:")) != 0 && strStart.CompareNoCase(_T("B:")) != 0 &&
           strStart != _T("\\\\");
}

bool CVzPIDL::TransferThroughRegistry(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct, bool bSave,
                                      HKEY hRoot, bool bThrow)
{
    return TransferPidlThroughRegistry(&m_pidl, lpszProfileName, lpszCompany, lpszProduct, bSave, hRoot, bThrow);
}

// ---- Raw lists ----

int CVzPIDL::stat_GetDataSize(LPCITEMIDLIST pidl)
{
    // Each size is added to the address to reach the next item, until a size of 0. Items of 20 and
    // 30 bytes give 50; stat_GetSize adds the two-byte terminator and gives 52. Null gives 0 in
    // both.
    int nSize = 0;
    for (LPCITEMIDLIST pItem = pidl; pItem != nullptr && ItemCount(pItem) != 0;
         pItem = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(pItem) + ItemCount(pItem)))
        nSize += ItemCount(pItem);
    return nSize;
}

int CVzPIDL::stat_GetSize(LPCITEMIDLIST pidl)
{
    return pidl == nullptr ? 0 : stat_GetDataSize(pidl) + static_cast<int>(sizeof(USHORT));
}

int CVzPIDL::stat_GetItemCount(LPCITEMIDLIST pidl)
{
    int nCount = 0;
    for (LPCITEMIDLIST pItem = pidl; pItem != nullptr && ItemCount(pItem) != 0;
         pItem = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(pItem) + ItemCount(pItem)))
        ++nCount;
    return nCount;
}

LPCITEMIDLIST CVzPIDL::stat_GetNextItem(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr || ItemCount(pidl) == 0)
        return nullptr;
    auto pNext = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(pidl) + ItemCount(pidl));
    return ItemCount(pNext) == 0 ? nullptr : pNext;
}

LPCITEMIDLIST CVzPIDL::stat_GetLastItem(LPCITEMIDLIST pidl)
{
    LPCITEMIDLIST pLast = pidl;
    // For an empty or single-item list the loop ends at once and pidl itself is returned. The
    // result points into the list and lives only as long as it does.
    for (LPCITEMIDLIST pItem = stat_GetNextItem(pidl); pItem != nullptr; pItem = stat_GetNextItem(pItem))
        pLast = pItem;
    return pLast;
}

bool CVzPIDL::stat_IsEmpty(LPCITEMIDLIST pidl)
{
    return pidl == nullptr || ItemCount(pidl) == 0;
}

bool CVzPIDL::stat_IsEmptyOrSingle(LPCITEMIDLIST pidl)
{
    return stat_IsEmpty(pidl) || stat_GetNextItem(pidl) == nullptr;
}

bool CVzPIDL::stat_RemoveLastItem(LPITEMIDLIST pidl)
{
    if (stat_IsEmpty(pidl))
        return false;
    auto pLast = const_cast<LPITEMIDLIST>(stat_GetLastItem(pidl));
    const USHORT cbZero = 0;
    // A size of 0 ends the list here. The block keeps its length, but a list of 20 and 30 byte
    // items now measures 22; removing the only item leaves the desktop's list.
    std::memcpy(pLast, &cbZero, sizeof(cbZero));
    return true;
}

LPITEMIDLIST CVzPIDL::stat_CopyParent(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return nullptr;
    // The offset of the last item is the length of all items before it: 20 for items of 20 and 30
    // bytes, so the copy takes 22. A single-item list gives 0 and so the desktop's list.
    const auto nOffset = static_cast<int>(reinterpret_cast<const BYTE*>(stat_GetLastItem(pidl)) -
                                          reinterpret_cast<const BYTE*>(pidl));
    LPITEMIDLIST pidlParent = stat_Alloc(nOffset + static_cast<int>(sizeof(USHORT)));
    if (pidlParent == nullptr)
        return nullptr;
    std::memcpy(pidlParent, pidl, nOffset);
    std::memset(reinterpret_cast<BYTE*>(pidlParent) + nOffset, 0, sizeof(USHORT));
    return pidlParent;
}

LPITEMIDLIST CVzPIDL::stat_CopyPrefix(LPCITEMIDLIST pidl, int nItems)
{
    LPITEMIDLIST pidlPrefix = stat_Clone(pidl);
    // Items are cut from the end of the copy, so pidl stays untouched; a list that is already
    // short enough is copied whole.
    while (pidlPrefix != nullptr && stat_GetItemCount(pidlPrefix) > nItems)
        stat_RemoveLastItem(pidlPrefix);
    return pidlPrefix;
}

LPITEMIDLIST CVzPIDL::stat_Combine(LPCITEMIDLIST pidlFirst, LPCITEMIDLIST pidlSecond)
{
    // These sizes leave out the terminators, and one new one closes the result: 20 and 30 bytes
    // make a block of 52. A null list adds nothing.
    const int nFirst = stat_GetDataSize(pidlFirst), nSecond = stat_GetDataSize(pidlSecond);
    constexpr int kTerminator = sizeof(USHORT);
    // A clone of null stays null, while an empty list that is not null yields a lone terminator,
    // so the desktop remains distinct from no list.
    if (nFirst == 0 && nSecond == 0 && pidlFirst == nullptr)
        return nullptr;
    LPITEMIDLIST pidl = stat_Alloc(nFirst + nSecond + kTerminator);
    if (pidl == nullptr)
        return nullptr;
    auto pBytes = reinterpret_cast<BYTE*>(pidl);
    std::memset(pBytes + nFirst + nSecond, 0, kTerminator);
    if (nFirst > 0)
        std::memcpy(pBytes, pidlFirst, nFirst);
    if (nSecond > 0)
        std::memcpy(pBytes + nFirst, pidlSecond, nSecond);
    return pidl;
}

LPITEMIDLIST CVzPIDL::stat_Clone(LPCITEMIDLIST pidl)
{
    return stat_Combine(pidl, nullptr);
}

HRESULT CVzPIDL::stat_BindToParent(LPCITEMIDLIST pidl, REFIID riid, void** ppv, LPITEMIDLIST* ppidlLast)
{
    if (pidl == nullptr || ppv == nullptr)
        return E_INVALIDARG;
    *ppv = nullptr;
    if (ppidlLast != nullptr)
        *ppidlLast = nullptr;
    // The parent of a top-level item, and of the desktop itself, is the desktop folder, which
    // needs no binding.
    if (stat_IsEmptyOrSingle(pidl)) {
        if (ppidlLast != nullptr)
            *ppidlLast = stat_Clone(pidl);
        IShellFolder* pDesktop = nullptr;
        const HRESULT hr = ::SHGetDesktopFolder(&pDesktop);
        *ppv = pDesktop;
        return hr;
    }
    LPITEMIDLIST pidlLast = stat_Clone(stat_GetLastItem(pidl));
    LPITEMIDLIST pidlParent = stat_Clone(pidl);
    stat_RemoveLastItem(pidlParent);
    IShellFolder* pDesktop = nullptr;
    HRESULT hr = ::SHGetDesktopFolder(&pDesktop);
    if (SUCCEEDED(hr)) {
        hr = pDesktop->BindToObject(pidlParent, nullptr, riid, ppv);
        pDesktop->Release();
    }
    // On success the caller takes over the last item and must free it; otherwise it is freed here
    // and *ppidlLast stays null.
    if (SUCCEEDED(hr) && ppidlLast != nullptr)
        *ppidlLast = pidlLast;
    else
        stat_Free(pidlLast);
    stat_Free(pidlParent);
    return hr;
}

bool CVzPIDL::stat_PathParses(LPCWSTR lpszPath)
{
    // The length leaves out the terminating null, so 259 characters is the longest path passed to
    // the shell.
    if (lpszPath == nullptr || std::wcslen(lpszPath) >= MAX_PATH)
        return false;
    LPITEMIDLIST pidl = ParsePathToPidl(lpszPath, NULL);
    stat_Free(pidl);
    return pidl != nullptr;
}

bool CVzPIDL::stat_PidlPathParses(LPCITEMIDLIST pidl)
{
    WCHAR szPath[MAX_PATH] = {};
    // An item without a file system path has nothing to parse and counts as passing, as does a
    // null list.
    if (pidl == nullptr || !::SHGetPathFromIDListW(pidl, szPath) || szPath[0] == 0)
        return true;
    return stat_PathParses(szPath);
}

bool CVzPIDL::stat_StrRetToString(IShellFolder* pFolder, LPCITEMIDLIST pidlItem, DWORD dwShgdnFlags,
                                  CString& strResult)
{
    if (pFolder == nullptr)
        return false;
    STRRET strret{};
    if (FAILED(pFolder->GetDisplayNameOf(pidlItem, dwShgdnFlags, &strret)))
        return false;
    // The shell picks the form: a string it allocated, freed here, an offset in bytes from the
    // start of pidlItem, or characters inside the record. The last two are ANSI and are converted.
    // An unknown form leaves strResult as it was.
    switch (strret.uType) {
    case STRRET_WSTR:
        strResult = strret.pOleStr;
        stat_Free(strret.pOleStr);
        return true;
    case STRRET_OFFSET:
        strResult = CString(CStringA(reinterpret_cast<const char*>(pidlItem) + strret.uOffset));
        return true;
    case STRRET_CSTR:
        strResult = CString(CStringA(strret.cStr));
        return true;
    default:
        return false;
    }
}

HRESULT CVzPIDL::stat_GetSpecialFolderLocation(HWND hWndOwner, int nCsidl, LPITEMIDLIST* ppidl)
{
    return ::SHGetSpecialFolderLocation(hWndOwner, nCsidl, ppidl);
}
