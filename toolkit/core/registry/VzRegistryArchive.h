// The registry archiver: the whole content of a memory file (an archive's bytes: command usage,
// column layouts, dialog states) stored under one registry key in 16-byte binary lines, 128 lines per
// "block_0x%08lX" sub-key, with the data size and an integrity checksum the load verifies.
#pragma once

#include "framework/include/afx.h"

#include <functional>

// Replaces whatever the key held; a file longer than its DWORD size value can record fails and leaves
// the key as it was. With bThrow a failure raises the framework's user exception, except a key that cannot be created,
// which always gives false.
bool RegistryArchiveStore(CMemFile& file, LPCTSTR lpszKeyPath, HKEY hRoot, bool bThrow);
// Writes the stored bytes at the file's position and rewinds it on success. A failure (missing or
// damaged lines, a size or checksum mismatch) gives false or, with bThrow, the user exception.
bool RegistryArchiveLoad(CMemFile& file, LPCTSTR lpszKeyPath, HKEY hRoot, bool bThrow);
// Runs serialize on an archive that stores into the key (bStore) or loads from it. serialize answers
// false for a failure it has already dealt with; any failure, thrown or answered, gives false.
bool RegistryArchiveTransfer(LPCTSTR lpszKeyPath, HKEY hRoot, bool bStore, bool bThrow,
                             const std::function<bool(CArchive&)>& serialize);
// Deletes every sub-key of the open key, recursively.
bool DeleteRegistrySubkeys(HKEY hKey);
