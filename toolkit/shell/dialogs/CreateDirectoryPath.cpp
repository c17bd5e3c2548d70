/*
 * Splits the path into a root and levels, then makes and checks the levels from the top down, so
 * that a parent is in place before its child. The first level that is not a folder ends the run;
 * levels made before it stay.
 */
#include "toolkit/shell/dialogs/CreateDirectoryPath.h"

namespace {
bool IsSeparator(WCHAR ch)
{
    return ch == L'\\' || ch == L'/';
}

// Works on its own copy, so "C:\a\" can be asked about as "C:\a"; a lone "\" is kept.
bool IsExistingFolder(CString strPath)
{
    if (strPath.GetLength() > 1 && IsSeparator(strPath[strPath.GetLength() - 1]))
        strPath.Truncate(strPath.GetLength() - 1);
    const DWORD dw = ::GetFileAttributesW(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace

bool CreateDirectoryPath(LPCWSTR lpszPath)
{
    if (lpszPath == nullptr)
        return false;
    const CString strPath(lpszPath);
    if (strPath.IsEmpty())
        return true;
    int nRest = 0;
    if (strPath.GetLength() >= 2 && IsSeparator(strPath[0]) && IsSeparator(strPath[1])) {
        // "\\server\share": the root ends before the separator after the share.
        int nSeparators = 0;
        nRest = 2;
        while (nRest < strPath.GetLength() && !(IsSeparator(strPath[nRest]) && ++nSeparators == 2))
            ++nRest;
    } else if (strPath.GetLength() >= 2 && strPath[1] == L':') {
        nRest = 2;
    }
    CString strSoFar = strPath.Left(nRest);
    // For "C:\a\b" nRest is 2: the separator there is just appended, "C:\a" is made at index 4 and
    // the whole path at the end, index 6.
    for (int i = nRest; i <= strPath.GetLength(); ++i) {
        const bool bEnd = i == strPath.GetLength();
        if (bEnd || (IsSeparator(strPath[i]) && i != nRest)) {
            ::CreateDirectoryW(strSoFar, nullptr);
            // CreateDirectoryW also fails for a folder that exists already, so its result is
            // passed over and the attributes decide.
            if (!IsExistingFolder(strSoFar))
                return false;
            if (bEnd)
                return true;
        }
        strSoFar += strPath[i];
    }
    return true;
}
