/*
 * Turns an item-id list into archive bytes and back, and carries those bytes to and from the
 * registry. A transfer builds the key from the profile, company and product names, then hands the
 * registry helper a callback that stores or loads one list on the archive it is given. A loaded
 * list reaches the caller only after its size and its item chain have been checked. Failures
 * travel as MFC exceptions, which SerializePidl re-raises or turns into false.
 */
#include "toolkit/shell/pidl/VzPidlArchive.h"

#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/shell/pidl/VzPIDL.h"
#include "toolkit/core/registry/VzRegistryArchive.h"

#include <cstring>

namespace {
constexpr DWORD kTerminatorBytes = sizeof(USHORT);

// True when the items of the block chain exactly to a zero count in its last two bytes.
bool ChainsToTerminator(const BYTE* pBytes, DWORD nSize)
{
    DWORD nOffset = 0;
    for (;;) {
        // Two bytes must remain before a count is read. This also stops an item that runs past the
        // block: with nSize 10 and a first count of 12 the offset becomes 12, and 12 + 2 > 10
        // fails.
        if (nOffset + kTerminatorBytes > nSize)
            return false;
        USHORT cb = 0;
        std::memcpy(&cb, pBytes + nOffset, sizeof(cb));
        if (cb == 0)
            return nOffset + kTerminatorBytes == nSize;
        // A count includes its own two bytes, so 1 cannot be an item.
        if (cb < kTerminatorBytes)
            return false;
        nOffset += cb;
    }
}

void StorePidl(LPCITEMIDLIST pidl, CArchive& ar)
{
    const BYTE bPresent = pidl != nullptr ? 1 : 0;
    ar.Write(&bPresent, sizeof(bPresent));
    if (pidl == nullptr)
        return;
    const auto nSize = static_cast<DWORD>(CVzPIDL::stat_GetSize(pidl));
    ar.Write(&nSize, sizeof(nSize));
    ar.Write(pidl, nSize);
}

void LoadPidl(LPITEMIDLIST* ppidl, CArchive& ar)
{
    // The old list is freed and the pointer cleared first, so a load that throws leaves null, not
    // a freed address.
    CVzPIDL::stat_Free(*ppidl);
    *ppidl = nullptr;
    BYTE bPresent = 0;
    if (ar.Read(&bPresent, sizeof(bPresent)) != sizeof(bPresent))
        AfxThrowUserException();
    if ((bPresent & 1) == 0)
        return;
    DWORD nSize = 0;
    if (ar.Read(&nSize, sizeof(nSize)) != sizeof(nSize) || nSize < kTerminatorBytes || nSize > kPidlArchiveMaxBytes)
        AfxThrowUserException();
    // The holder owns the block until Detach, so a throw below frees it on the way out.
    CVzPIDL holder;
    holder.Attach(CVzPIDL::stat_Alloc(static_cast<int>(nSize)));
    if (holder.IsEmpty())
        AfxThrowUserException();
    if (ar.Read(holder.m_pidl, nSize) != nSize || !ChainsToTerminator(reinterpret_cast<const BYTE*>(holder.m_pidl), nSize))
        AfxThrowUserException();
    *ppidl = holder.Detach();
}
} // namespace

bool SerializePidl(LPITEMIDLIST* ppidl, CArchive& ar, bool bThrow)
{
    try {
        if (ppidl == nullptr)
            AfxThrowUserException();
        if (ar.IsStoring())
            StorePidl(*ppidl, ar);
        else
            LoadPidl(ppidl, ar);
        return true;
    } catch (CException* pException) {
        if (bThrow)
            throw;
        pException->Delete();
        return false;
    }
}

bool TransferPidlThroughRegistry(LPITEMIDLIST* ppidl, LPCTSTR lpszProfileName, LPCTSTR lpszCompany,
                                 LPCTSTR lpszProduct, bool bSave, HKEY hRoot, bool bThrow)
{
    // The callback always throws on failure, so the registry helper sees the error and bThrow is
    // applied there.
    return RegistryArchiveTransfer(MakeShellItemStateKey(lpszProfileName, lpszCompany, lpszProduct), hRoot,
                                   bSave, bThrow,
                                   [ppidl](CArchive& ar) { return SerializePidl(ppidl, ar, true); });
}

CString MakeShellItemStateKey(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct)
{
    return MakeProfileRegistryPath(lpszCompany, lpszProduct, lpszProfileName, _T("ShellItem"));
}

bool ShellItemStateStore(CMemFile& file, LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                         HKEY hRoot, bool bThrow)
{
    return RegistryArchiveStore(file, MakeShellItemStateKey(lpszProfileName, lpszCompany, lpszProduct), hRoot,
                                bThrow);
}

bool ShellItemStateLoad(CMemFile& file, LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                        HKEY hRoot, bool bThrow)
{
    return RegistryArchiveLoad(file, MakeShellItemStateKey(lpszProfileName, lpszCompany, lpszProduct), hRoot,
                               bThrow);
}
