/*
 * Decides which shell items may be deleted and sends paths to the Recycle Bin. DeletableShellPath
 * turns an item's id list into a path, or into an empty string when the item is a special place or
 * a volume root. DeleteToRecycleBin takes plain paths and does not repeat those checks, so a path
 * has to pass through DeletableShellPath first.
 */
#include "toolkit/shell/base/ShellDeletion.h"

#include <vector>

namespace {
constexpr FILEOP_FLAGS kDeleteFlags = FOF_ALLOWUNDO | FOF_SIMPLEPROGRESS;
} // namespace

bool ShellSpecialFolderEquals(HWND hWnd, int nCsidl, LPCITEMIDLIST pidl)
{
    CVzPIDL special;
    return pidl != nullptr && special.GetSpecialFolderLocation(hWnd, nCsidl) && special.IsEqual(pidl);
}

bool IsSpecialShellLocation(HWND hWnd, LPCITEMIDLIST pidl)
{
    for (int nCsidl : {CSIDL_DRIVES, CSIDL_NETWORK, CSIDL_CONNECTIONS, CSIDL_BITBUCKET, CSIDL_CONTROLS}) {
        if (ShellSpecialFolderEquals(hWnd, nCsidl, pidl))
            return true;
    }
    CVzPIDL parent;
    parent.Attach(CVzPIDL::stat_CopyParent(pidl));
    return ShellSpecialFolderEquals(hWnd, CSIDL_DRIVES, parent);
}

bool IsVolumeRoot(const CString& strPath)
{
    if (strPath.GetLength() <= 3 && strPath.GetLength() >= 2 && strPath[1] == _T(':'))
        return true;
    if (strPath.Left(2) != _T("\\\\"))
        return false;
    CString strRest = strPath.Mid(2);
    strRest.TrimRight(_T('\\'));
    // In "server\share" the first and last backslash are the same one, at 6, so it is a root;
    // "server\share\dir" gives 6 and 12. A server alone gives -1 twice and counts as a root too.
    return strRest.Find(_T('\\')) == strRest.ReverseFind(_T('\\'));
}

CString DeletableShellPath(HWND hWnd, const CVzPIDL& pidl)
{
    if (pidl.IsEmpty() || pidl.IsDesktop() || IsSpecialShellLocation(hWnd, pidl))
        return CString();
    const CString strPath = pidl.GetFileSystemPath();
    return IsVolumeRoot(strPath) ? CString() : strPath;
}

bool DeleteToRecycleBin(HWND hWndOwner, const CStringArray& paths)
{
    if (paths.IsEmpty())
        return false;
    // A list of zero-terminated paths ended by one more zero.
    std::vector<WCHAR> source;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        source.insert(source.end(), paths[i].GetString(), paths[i].GetString() + paths[i].GetLength());
        source.push_back(0);
    }
    source.push_back(0);
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = hWndOwner;
    operation.wFunc = FO_DELETE;
    operation.pFrom = source.data();
    operation.fFlags = kDeleteFlags;
    // The shell can return 0 although the user cancelled part of the work, so the abort flag is
    // checked as well.
    return ::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}
