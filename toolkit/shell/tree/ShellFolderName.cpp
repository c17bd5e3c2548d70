/*
 * Tests a proposed folder name on a trimmed copy, so outer spaces cannot hide a trailing dot:
 * "new. " is tested as "new." and refused.
 */
#include "toolkit/shell/tree/ShellFolderName.h"

namespace {
const LPCTSTR kReservedCharacters = _T("\\/:*?\"<>|");
} // namespace

bool IsValidNewFolderName(LPCTSTR lpszName)
{
    if (lpszName == nullptr)
        return false;
    CString strName(lpszName);
    strName.Trim();
    if (strName.IsEmpty() || strName.Right(1) == _T(".") || strName.FindOneOf(kReservedCharacters) >= 0)
        return false;
    for (int i = 0; i < strName.GetLength(); ++i) {
        if (strName[i] < 32)
            return false;
    }
    return true;
}
