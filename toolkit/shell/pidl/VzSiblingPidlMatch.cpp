/*
 * Decides whether two absolute item-id lists name the same item, trying the cheap answers first.
 * Matches goes from equal bytes to equal folders to one CompareIDs call on the two last items;
 * lists of another depth, or a folder that cannot be bound, take the whole comparison. The folder
 * answer and the bound folder are kept in mutable members, so one object carries state from call
 * to call. The list given to the constructor is kept by pointer and must outlive the object.
 */
#include "toolkit/shell/pidl/VzSiblingPidlMatch.h"

#include <cstring>

namespace {

// The bytes ahead of the last item are the folder's items without a terminator: for items of 20,
// 30 and 16 bytes the result is 50.
size_t FolderBytes(LPCITEMIDLIST pidl, LPCITEMIDLIST pidlLast)
{
    return static_cast<size_t>(reinterpret_cast<const BYTE*>(pidlLast) - reinterpret_cast<const BYTE*>(pidl));
}

bool SameBytes(LPCITEMIDLIST pidlFirst, size_t nFirst, LPCITEMIDLIST pidlSecond, size_t nSecond)
{
    return nFirst == nSecond && std::memcmp(pidlFirst, pidlSecond, nFirst) == 0;
}

CVzPIDL FolderOf(LPCITEMIDLIST pidl)
{
    CVzPIDL folder;
    folder.Attach(CVzPIDL::stat_CopyParent(pidl));
    return folder;
}

} // namespace

CVzSiblingPidlMatch::CVzSiblingPidlMatch(LPCITEMIDLIST pidl, IShellFolder* pFolder) : m_pidl(pidl)
{
    if (pFolder != nullptr) {
        m_pFolder = pFolder;
        m_pFolder->AddRef();
        m_bFolderTried = true;
    }
    if (m_pidl != nullptr) {
        m_pidlLast = CVzPIDL::stat_GetLastItem(m_pidl);
        m_nSize = CVzPIDL::stat_GetSize(m_pidl);
        m_nItems = CVzPIDL::stat_GetItemCount(m_pidl);
    }
}

CVzSiblingPidlMatch::~CVzSiblingPidlMatch()
{
    if (m_pFolder != nullptr)
        m_pFolder->Release();
}

bool CVzSiblingPidlMatch::IsInSameFolder(LPCITEMIDLIST pidlOther, LPCITEMIDLIST pidlOtherLast) const
{
    const size_t nOther = FolderBytes(pidlOther, pidlOtherLast);
    if (SameBytes(m_pidl, FolderBytes(m_pidl, m_pidlLast), pidlOther, nOther))
        return true;
    // Lists of one folder made apart (parsed, enumerated) may differ in bytes, not in meaning.
    const LPCITEMIDLIST pidlChecked = m_pidlCheckedFolder;
    // The kept answer holds only for the folder it was worked out for, so a list from another
    // folder replaces both.
    if (pidlChecked == nullptr ||
        !SameBytes(pidlChecked, static_cast<size_t>(CVzPIDL::stat_GetDataSize(pidlChecked)), pidlOther, nOther)) {
        m_pidlCheckedFolder = FolderOf(pidlOther);
        m_bCheckedSame = FolderOf(m_pidl).IsEqual(m_pidlCheckedFolder);
    }
    return m_bCheckedSame;
}

IShellFolder* CVzSiblingPidlMatch::Folder() const
{
    if (!m_bFolderTried) {
        // Set before the bind, so a folder that fails to bind is not tried again for each item.
        m_bFolderTried = true;
        if (FAILED(CVzPIDL::stat_BindToParent(m_pidl, IID_IShellFolder, reinterpret_cast<void**>(&m_pFolder),
                                              nullptr)))
            m_pFolder = nullptr;
    }
    return m_pFolder;
}

bool CVzSiblingPidlMatch::Matches(LPCITEMIDLIST pidlOther) const
{
    if (m_pidl == nullptr || pidlOther == nullptr)
        return m_pidl == nullptr && pidlOther == nullptr;
    if (SameBytes(m_pidl, static_cast<size_t>(m_nSize), pidlOther, static_cast<size_t>(CVzPIDL::stat_GetSize(pidlOther))))
        return true;
    // The desktop, and lists of another depth, take the whole comparison.
    if (m_nItems == 0 || CVzPIDL::stat_GetItemCount(pidlOther) != m_nItems)
        return CVzPIDL(m_pidl).IsEqual(pidlOther);
    const LPCITEMIDLIST pidlOtherLast = CVzPIDL::stat_GetLastItem(pidlOther);
    if (!IsInSameFolder(pidlOther, pidlOtherLast))
        return false;
    IShellFolder* pFolder = Folder();
    if (pFolder == nullptr)
        return CVzPIDL(m_pidl).IsEqual(pidlOther);
    const HRESULT hr = pFolder->CompareIDs(0, m_pidlLast, pidlOtherLast);
    // On success the low 16 bits hold the order: 0 is equal, while 0xFFFF (sorts before) is a
    // success code too, so SUCCEEDED alone is not enough.
    return SUCCEEDED(hr) && HRESULT_CODE(hr) == 0;
}
