// CVzPIDL: the holder of one absolute item-id list, allocated and freed with the shell allocator of
// CVzShellBase, and the static operations on raw lists the shell controls share. A held empty list
// (only the 2-byte terminator) is the desktop, which differs from holding nothing.
#pragma once

#include "framework/include/afxwin.h"
#include <shlobj.h>

class CVzPIDL
{
public:
    CVzPIDL() = default;
    CVzPIDL(const CVzPIDL& other);
    explicit CVzPIDL(LPCITEMIDLIST pidl);
    CVzPIDL(LPCITEMIDLIST pidlFirst, LPCITEMIDLIST pidlSecond);
    CVzPIDL(LPCWSTR lpszPath, HWND hWndOwner);
    virtual ~CVzPIDL();

    CVzPIDL& operator=(const CVzPIDL& other);
    // Takes a copy of the raw list (null empties the holder).
    CVzPIDL& operator=(LPCITEMIDLIST pidl);
    // Both lists must be present; a caller that may hold null uses IsEqual.
    bool operator==(const CVzPIDL& other) const;

    LPITEMIDLIST AssignCombined(LPCITEMIDLIST pidlFirst, LPCITEMIDLIST pidlSecond);
    bool ParseFromPath(LPCWSTR lpszPath, HWND hWndOwner);
    bool GetSpecialFolderLocation(HWND hWndOwner, int nCsidl);
    // Gives up the held list to the caller, who frees it with the shell allocator.
    LPITEMIDLIST Detach();
    // Frees the held list and holds the given one (allocated with the shell allocator).
    void Attach(LPITEMIDLIST pidl);
    void Empty();

    CString GetDisplayName(IShellFolder* pParentFolder, DWORD dwShgdnFlags) const;
    // Given the folder that holds the item, these bind nothing: otherwise every level of the list is
    // bound (the shell reads each folder's desktop.ini), which a caller filling a folder pays per item.
    CString GetFileSystemPath(IShellFolder* pParentFolder = nullptr) const;
    DWORD GetAttributes(DWORD dwMask, IShellFolder* pParentFolder = nullptr) const;
    // The item's index in the system image list (SHGetFileInfo with SHGFI_SYSICONINDEX | SHGFI_PIDL and
    // the given flags, such as SHGFI_SMALLICON or SHGFI_OPENICON); -1 when the shell gives none.
    int GetSysIconIndex(UINT nFlags) const;
    bool HasAttributes(DWORD dwMask) const;
    bool IsFolder() const;
    bool IsEmpty() const { return m_pidl == nullptr; }
    bool IsDesktop() const;
    bool IsDesktopOrTopLevel() const;
    LPCITEMIDLIST GetLastItem() const;
    IShellFolder* GetParentFolder() const;
    bool IsEqual(LPCITEMIDLIST pidl) const;
    bool IsWatchableLocation() const;
    bool TransferThroughRegistry(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct, bool bSave,
                                 HKEY hRoot, bool bThrow);

    operator LPITEMIDLIST() const { return m_pidl; }

    // ---- Raw lists; none of these takes ownership of its arguments ----
    static int stat_GetSize(LPCITEMIDLIST pidl);
    static int stat_GetDataSize(LPCITEMIDLIST pidl);
    static int stat_GetItemCount(LPCITEMIDLIST pidl);
    static LPCITEMIDLIST stat_GetNextItem(LPCITEMIDLIST pidl);
    static LPCITEMIDLIST stat_GetLastItem(LPCITEMIDLIST pidl);
    static bool stat_IsEmpty(LPCITEMIDLIST pidl);
    static bool stat_IsEmptyOrSingle(LPCITEMIDLIST pidl);
    static bool stat_RemoveLastItem(LPITEMIDLIST pidl);
    static LPITEMIDLIST stat_CopyParent(LPCITEMIDLIST pidl);
    // A copy of the first nItems items (all of them when the list is shorter).
    static LPITEMIDLIST stat_CopyPrefix(LPCITEMIDLIST pidl, int nItems);
    static LPITEMIDLIST stat_Combine(LPCITEMIDLIST pidlFirst, LPCITEMIDLIST pidlSecond);
    static LPITEMIDLIST stat_Clone(LPCITEMIDLIST pidl);
    static HRESULT stat_BindToParent(LPCITEMIDLIST pidl, REFIID riid, void** ppv, LPITEMIDLIST* ppidlLast);
    static bool stat_PathParses(LPCWSTR lpszPath);
    static bool stat_PidlPathParses(LPCITEMIDLIST pidl);
    static bool stat_StrRetToString(IShellFolder* pFolder, LPCITEMIDLIST pidlItem, DWORD dwShgdnFlags,
                                    CString& strResult);
    static HRESULT stat_GetSpecialFolderLocation(HWND hWndOwner, int nCsidl, LPITEMIDLIST* ppidl);
    // The shell allocator's Alloc and Free (through CVzShellBase; the task allocator while no reference
    // is held, which is the same allocator).
    static LPITEMIDLIST stat_Alloc(int nBytes);
    static void stat_Free(void* pBlock);

    LPITEMIDLIST m_pidl = nullptr;
};

// The desktop folder's ParseDisplayName of a path; null when it does not parse.
LPITEMIDLIST ParsePathToPidl(LPCWSTR lpszPath, HWND hWndOwner);
