// The registry archiver, in sections: names and limits; deleting sub-keys; storing; loading; archive
// round trip.
#include "toolkit/core/registry/VzRegistryArchive.h"

#include "toolkit/core/registry/VzIntegrityCheckSum.h"
#include "toolkit/core/registry/VzRegistry.h"
#include "toolkit/core/registry/VzToolkitVersion.h"

#include <algorithm>

// ---- names and limits ----

namespace {
// The line and block sizes are part of the stored layout. They are written into the key, but the
// load goes by these constants and not by the stored values, so changing them makes longer data
// stored earlier unreadable.
constexpr DWORD kLineSize = 16;
constexpr DWORD kBlockSize = 128;
constexpr DWORD kFormatRevision = 0;
constexpr DWORD kGeneratorRevision = 0;
// The memory file's growth and the archive's buffer while a state travels to or from the registry.
constexpr UINT kMemFileGrowBytes = 1024;
constexpr UINT kArchiveBufferBytes = 4096;
constexpr REGSAM kReplaceAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

const TCHAR kDataSize[] = _T("data_size");
const TCHAR kDataIntegrity[] = _T("data_integrity");
const TCHAR kDataGenerator[] = _T("data_generator");
const TCHAR kLibraryVersion[] = _T("library_version");
const TCHAR kDataLineSize[] = _T("data_line_size");
const TCHAR kDataBlockSize[] = _T("data_block_size");
const TCHAR kDataFormatRevision[] = _T("data_fmt_rev");

CString BlockPath(LPCTSTR lpszKeyPath, DWORD nLine)
{
    CString strPath;
    strPath.Format(_T("%s\\block_0x%08lX"), lpszKeyPath, static_cast<unsigned long>(nLine / kBlockSize));
    return strPath;
}

CString LineName(DWORD nLine)
{
    CString strName;
    strName.Format(_T("data_0x%08lX"), static_cast<unsigned long>(nLine));
    return strName;
}

// Gives the callers one exit for both ways of failing: it either throws or returns the false they
// pass on.
bool Fail(bool bThrow)
{
    if (bThrow)
        AfxThrowUserException();
    return false;
}

// The chain stops at the first value that cannot be written. Of these values the load reads back
// only the checksum text.
bool WriteClosingValues(CVzRegistry& key, const CVzIntegrityCheckSum& checksum)
{
    CString strIntegrity, strGenerator, strVersion, strLibrary;
    checksum.ChecksumToText(strIntegrity);
    strGenerator.Format(_T("Vara-ZER registry archiver rev. %d"), int(kGeneratorRevision));
    GetToolkitVersionTextDotted(strVersion);
    strLibrary.Format(_T("Vara-ZER v. %s"), static_cast<LPCTSTR>(strVersion));
    return key.WriteString(kDataIntegrity, strIntegrity) && key.WriteString(kDataGenerator, strGenerator) &&
           key.WriteString(kLibraryVersion, strLibrary) && key.WriteDword(kDataLineSize, kLineSize) &&
           key.WriteDword(kDataBlockSize, kBlockSize) && key.WriteDword(kDataFormatRevision, kFormatRevision);
}
} // namespace

// ---- deleting sub-keys ----

bool DeleteRegistrySubkeys(HKEY hKey)
{
    DWORD nSubKeys = 0, nMaxNameLength = 0;
    if (::RegQueryInfoKey(hKey, NULL, NULL, NULL, &nSubKeys, &nMaxNameLength, NULL, NULL, NULL, NULL, NULL,
                          NULL) != ERROR_SUCCESS)
        return false;
    CString strName;
    // Runs from the last index down, because deleting a key shifts the ones after it: with three
    // sub-keys it takes 2, 1, 0 and no remaining one is skipped.
    for (DWORD nIndex = nSubKeys; nIndex-- > 0;) {
        // The reported maximum leaves out the terminating zero, and the enumeration overwrites the
        // length with the name's own, so it is set anew on each pass.
        DWORD nLength = nMaxNameLength + 1;
        LPTSTR lpszName = strName.GetBuffer(int(nLength));
        const LONG lEnum = ::RegEnumKeyEx(hKey, nIndex, lpszName, &nLength, NULL, NULL, NULL, NULL);
        strName.ReleaseBuffer(lEnum == ERROR_SUCCESS ? int(nLength) : 0);
        if (lEnum != ERROR_SUCCESS)
            return false;
        CVzRegistry subKey;
        // RegDeleteKey refuses a key that still has sub-keys, so the children are emptied first,
        // through their own handle.
        if (!subKey.Open(hKey, strName, kReplaceAccess) || !DeleteRegistrySubkeys(subKey.GetKey()))
            return false;
        // A deleted key lingers until its last handle is closed, so this one is released before
        // the deletion.
        subKey.Close();
        if (::RegDeleteKey(hKey, strName) != ERROR_SUCCESS)
            return false;
    }
    return true;
}

// ---- storing ----

bool RegistryArchiveStore(CMemFile& file, LPCTSTR lpszKeyPath, HKEY hRoot, bool bThrow)
{
    if (lpszKeyPath == NULL)
        return Fail(bThrow);

    // The whole file is stored, wherever the caller left its position.
    file.SeekToBegin();
    const ULONGLONG nLength = file.GetLength();
    // Checked before the old key is touched, so a file that is too long costs no stored data.
    if (nLength > MAXDWORD)
        return Fail(bThrow);

    CVzRegistry key;
    // A key that does not open is not a failure here; the usual case is a first store with nothing
    // to replace.
    if (key.Open(hRoot, lpszKeyPath, kReplaceAccess)) {
        const bool bEmptied = DeleteRegistrySubkeys(key.GetKey());
        key.Close();
        if (bEmptied)
            ::RegDeleteKey(hRoot, lpszKeyPath);
    }

    if (!key.Create(hRoot, lpszKeyPath, KEY_ALL_ACCESS))
        return false;
    if (!key.WriteDword(kDataSize, DWORD(nLength)))
        return Fail(bThrow);

    CVzIntegrityCheckSum checksum;
    BYTE line[kLineSize];
    // Each block's key is made once for its lines: every key call is a trip to the registry's keeper.
    CVzRegistry block;
    for (DWORD nLine = 0;; nLine++) {
        const UINT nRead = file.Read(line, kLineSize);
        if (nRead == 0)
            break;
        if (nLine % kBlockSize == 0 && !block.Create(hRoot, BlockPath(lpszKeyPath, nLine), KEY_ALL_ACCESS))
            return Fail(bThrow);
        // The last line keeps its real length: 40 bytes are stored as lines of 16, 16 and 8.
        if (!block.WriteBinary(LineName(nLine), line, nRead))
            return Fail(bThrow);
        checksum.ChecksumFeed(line, nRead);
    }
    // Written after all the lines, so a store that stops early in a new key leaves no checksum
    // text and a load of its data fails.
    if (!WriteClosingValues(key, checksum))
        return Fail(bThrow);
    return true;
}

// ---- loading ----

bool RegistryArchiveLoad(CMemFile& file, LPCTSTR lpszKeyPath, HKEY hRoot, bool bThrow)
{
    if (lpszKeyPath == NULL)
        return Fail(bThrow);
    CVzRegistry key;
    DWORD nSize = 0;
    if (!key.Open(hRoot, lpszKeyPath, KEY_READ) || !key.ReadDword(kDataSize, nSize))
        return Fail(bThrow);
    // An empty state has no lines; it loads successfully with the file untouched and the checksum
    // not compared.
    if (nSize == 0)
        return true;

    CVzIntegrityCheckSum checksum;
    BYTE line[kLineSize];
    DWORD nDone = 0;
    CVzRegistry block;
    for (DWORD nLine = 0; nDone < nSize; nLine++) {
        if (nLine % kBlockSize == 0 && !block.Open(hRoot, BlockPath(lpszKeyPath, nLine), KEY_READ))
            return Fail(bThrow);
        // For a size of 40 the third line must hold exactly min(16, 40 - 32) = 8 bytes.
        const DWORD nExpected = std::min(kLineSize, nSize - nDone);
        DWORD nStored = 0;
        // A line shorter than its share of the recorded size would hand on bytes never read.
        if (!block.ReadBinary(LineName(nLine), line, nExpected, nStored) || nStored != nExpected)
            return Fail(bThrow);
        checksum.ChecksumFeed(line, nExpected);
        // Bytes reach the file before the checksum is compared, so after a failure the caller must
        // not use what the file holds.
        file.Write(line, nExpected);
        nDone += nExpected;
    }

    CString strExpected;
    checksum.ChecksumToText(strExpected);
    // Room for the 47 characters and the zero; a longer stored text is refused by ReadValue and so
    // counts as a mismatch.
    const DWORD nCapacity = DWORD(strExpected.GetLength() + 1);
    CString strStored;
    const bool bRead = key.ReadValue(kDataIntegrity, strStored.GetBuffer(int(nCapacity)), nCapacity);
    // -1 takes the length from the terminating zero; after a failed read 0 makes the string empty.
    strStored.ReleaseBuffer(bRead ? -1 : 0);
    if (!bRead || strStored != strExpected)
        return Fail(bThrow);
    file.SeekToBegin();
    return true;
}

// ---- archive round trip ----

bool RegistryArchiveTransfer(LPCTSTR lpszKeyPath, HKEY hRoot, bool bStore, bool bThrow,
                             const std::function<bool(CArchive&)>& serialize)
{
    try {
        CMemFile file(kMemFileGrowBytes);
        if (bStore) {
            {
                CArchive ar(&file, CArchive::store, kArchiveBufferBytes);
                // A refusal here returns before the registry is touched, so the state stored
                // earlier survives.
                if (!serialize(ar))
                    return false;
                // Closing flushes the archive's buffer into the file; without it the last bytes
                // would be missing when the file is stored.
                ar.Close();
            }
            file.SeekToBegin();
            return RegistryArchiveStore(file, lpszKeyPath, hRoot, bThrow);
        }
        if (!RegistryArchiveLoad(file, lpszKeyPath, hRoot, bThrow))
            return false;
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load, kArchiveBufferBytes);
        return serialize(ar);
    } catch (CException* pException) {
        // The framework's exceptions are caught by pointer and must be deleted by the catcher.
        // Those raised through bThrow also end here as false, while exceptions of other types pass
        // on to the caller.
        pException->Delete();
        return false;
    }
}
