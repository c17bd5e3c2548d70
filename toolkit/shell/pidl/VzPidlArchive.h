// The archive and registry forms of an item-id list: a presence byte, then the 32-bit size and the
// raw bytes with their terminator. The file and folder-browse dialogs remember their last folder this
// way under the profile section "ShellItem".
#pragma once

#include "framework/include/afx.h"
#include <shlobj.h>

// A stored list is refused past this size or below the bare terminator: the registry value can be
// written by anyone, and a list's items must chain to its terminator inside the block.
constexpr DWORD kPidlArchiveMaxBytes = 64 * 1024;

// Stores *ppidl or loads into it (freeing what it held first). A null pointer, a bad stored size or
// a list whose items do not end at its terminator fail; bThrow re-raises, else the answer is false.
bool SerializePidl(LPITEMIDLIST* ppidl, CArchive& ar, bool bThrow);
bool TransferPidlThroughRegistry(LPITEMIDLIST* ppidl, LPCTSTR lpszProfileName, LPCTSTR lpszCompany,
                                 LPCTSTR lpszProduct, bool bSave, HKEY hRoot, bool bThrow);

CString MakeShellItemStateKey(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct);
bool ShellItemStateStore(CMemFile& file, LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                         HKEY hRoot, bool bThrow);
bool ShellItemStateLoad(CMemFile& file, LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                        HKEY hRoot, bool bThrow);
