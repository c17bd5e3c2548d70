// CVzShellDialogFile: typed names to result paths and back, Enter in the name edit, typed folders and
// shortcut results.
//   ---- Paths ----
//   ---- Typed names ----
//   ---- Name from the selection ----
//   ---- Typed folders and Enter ----
//   ---- Shortcuts ----
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include <io.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>

namespace {
const LPCTSTR kTrimBlanks = _T(" \r\n\t");

bool IsFolderPath(const CString& strPath)
{
    const DWORD dw = strPath.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsAbsolutePath(const CString& strName)
{
    return strName.Left(1) == _T("\\") || strName.Left(1) == _T("/") ||
           (strName.GetLength() >= 2 && _istalpha(strName[0]) && strName[1] == _T(':'));
}

// A typed name as a full path, the list's folder standing for the current directory: a relative name
// lies in that folder, a name from the root ("\dir\file") on the folder's drive or share, and a drive
// with a relative path ("d:file") in that drive's current folder (the list's folder on its own drive).
// The name as given when it cannot be made full.
CString FullPathInFolder(const CString& strName, const CString& strFolder)
{
    const auto IsSlash = [](TCHAR ch) { return ch == _T('\\') || ch == _T('/'); };
    const bool bDrive = strName.GetLength() >= 2 && _istalpha(strName[0]) && strName[1] == _T(':');
    const bool bFolderDrive = strFolder.GetLength() >= 2 && _istalpha(strFolder[0]) && strFolder[1] == _T(':');
    CString strPath;
    if (bDrive && (strName.GetLength() == 2 || !IsSlash(strName[2]))) {
        if (bFolderDrive && _totupper(strFolder[0]) == _totupper(strName[0]))
            strPath = strFolder + _T("\\") + strName.Mid(2);
        else
            strPath = strName;
    } else if (bDrive || (strName.GetLength() >= 2 && IsSlash(strName[0]) && IsSlash(strName[1]))) {
        strPath = strName;
    } else if (!strName.IsEmpty() && IsSlash(strName[0])) {
        // The folder's root: its drive, or the server and share of a network folder.
        int nRootLength = bFolderDrive ? 2 : 0;
        if (!bFolderDrive && strFolder.Left(2) == _T("\\\\")) {
            const int nShare = strFolder.Find(_T('\\'), 2);
            const int nEnd = nShare < 0 ? -1 : strFolder.Find(_T('\\'), nShare + 1);
            nRootLength = nEnd < 0 ? strFolder.GetLength() : nEnd;
        }
        strPath = strFolder.Left(nRootLength) + strName;
    } else {
        strPath = strFolder + _T("\\") + strName;
    }
    WCHAR szFull[MAX_PATH] = {};
    const DWORD nLength = ::GetFullPathNameW(strPath, MAX_PATH, szFull, nullptr);
    return nLength > 0 && nLength < MAX_PATH ? CString(szFull) : strPath;
}

// A drive alone ("c:") is never taken as a folder relative to the list's.
bool IsDriveAlone(const CString& strText)
{
    CString strLower = strText;
    strLower.MakeLower();
    return strLower.GetLength() == 2 && strLower[0] >= _T('a') && strLower[0] <= _T('z') && strLower[1] == _T(':');
}
} // namespace

// ---- Paths ----

CString CVzShellDialogFile::ListFolderPath() const
{
    CString strPath = m_wndList.GetCurrentFolder().GetFileSystemPath();
    if (strPath.IsEmpty()) {
        WCHAR szCurrent[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
        strPath = szCurrent;
    }
    strPath.TrimRight(_T('\\'));
    return strPath;
}

bool CVzShellDialogFile::stat_IsFolderOrAllFilesMask(LPCTSTR lpszPath)
{
    WIN32_FIND_DATAW find{};
    HANDLE hFind = ::FindFirstFileW(lpszPath, &find);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(hFind);
    return (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || CString(lpszPath).Right(3) == _T("*.*");
}

// ---- Typed names ----

void CVzShellDialogFile::SplitNames(const CString& strText, CMapStringToString& names)
{
    names.RemoveAll();
    CString strName;
    bool bQuoted = false;
    auto flush = [&]() {
        strName.Trim(_T(" \r\n\t\""));
        if (!strName.IsEmpty()) {
            CString strKey = strName;
            strKey.MakeLower();
            CString strKnown;
            if (!names.Lookup(strKey, strKnown))
                names.SetAt(strKey, strName);
        }
        strName.Empty();
    };
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        if (ch == _T('"')) {
            if (bQuoted)
                flush();
            bQuoted = !bQuoted;
        } else if (!bQuoted && (ch == _T(' ') || ch == _T('\t'))) {
            flush();
        } else {
            strName += ch;
        }
    }
    flush();
}

bool CVzShellDialogFile::AddExistingResult(const CString& strPath)
{
    // Wildcards are never results: such text is a mask, not a name.
    if (strPath.FindOneOf(_T("*?")) >= 0 || !stat_PathExists(strPath) || IsFolderPath(strPath))
        return false;
    m_arrResultPaths.Add(strPath);
    const CVzPIDL pidl(strPath, m_hWnd);
    m_arrSelectedPidls.InsertAt(-1, pidl);
    return true;
}

CString CVzShellDialogFile::TypedNameText() const
{
    CString strText;
    m_wndName.GetWindowText(strText);
    strText.Trim(kTrimBlanks);
    if (m_eMode != OpenMultiple && strText.Find(_T(' ')) >= 0) {
        strText.Remove(_T('"'));
        strText = _T("\"") + strText + _T("\"");
    }
    return strText;
}

bool CVzShellDialogFile::ResolveTypedNames(bool bSelectRows)
{
    if (m_nBusy != 0)
        return false;
    const CString strText = TypedNameText();
    if (strText.IsEmpty())
        return false;
    if (!m_bPathMustExist && !m_bFileMustExist)
        return true;
    m_nBusy |= kBusyResolving;
    m_arrSelectedPidls.RemoveAll();
    m_arrResultPaths.RemoveAll();
    bool bAllResolved = true;
    CMapStringToString names;
    SplitNames(strText, names);

    // Selected rows first: a row whose name was typed is taken as it is.
    for (int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
         nRow = m_wndList.GetNextItem(nRow, LVNI_SELECTED)) {
        const CVzShellItemData* pData = m_wndList.GetItemRecord(nRow);
        CString strKey, strTyped;
        if (pData != nullptr) {
            strKey = pData->m_pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
            strKey.MakeLower();
        }
        if (!IsResultRow(pData) || strKey.IsEmpty() || !names.Lookup(strKey, strTyped)) {
            if (bSelectRows)
                m_wndList.SetItemState(nRow, 0, LVIS_SELECTED);
            continue;
        }
        names.RemoveKey(strKey);
        m_arrSelectedPidls.InsertAt(-1, pData->m_pidl);
        m_arrResultPaths.Add(pData->m_pidl.GetFileSystemPath());
    }

    CStringList patterns;
    m_wndTypes.GetFilterPatterns(nullptr, patterns);
    const CString strFolder = ListFolderPath();
    for (POSITION posName = names.GetStartPosition(); posName != nullptr;) {
        CString strKey, strName;
        names.GetNextAssoc(posName, strKey, strName);
        // A row shown under the name, also one whose extension is hidden.
        const int nRow = m_wndList.FindItemByName(strName, -1, true);
        if (nRow >= 0) {
            const CVzShellItemData* pData = m_wndList.GetItemRecord(nRow);
            if (!IsResultRow(pData)) {
                bAllResolved = false;
                continue;
            }
            m_arrSelectedPidls.InsertAt(-1, pData->m_pidl);
            m_arrResultPaths.Add(pData->m_pidl.GetFileSystemPath());
            if (bSelectRows)
                m_wndList.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
            continue;
        }
        const CString strPath = IsAbsolutePath(strName) ? strName : strFolder + _T("\\") + strName;
        const CString strFullPath = FullPathInFolder(strName, strFolder);
        bool bFound = AddExistingResult(strFullPath);
        for (POSITION pos = patterns.GetHeadPosition(); pos != nullptr && !bFound;) {
            const CString strExtension = ShellPatternExtension(patterns.GetNext(pos));
            if (!strExtension.IsEmpty())
                bFound = AddExistingResult(strFullPath + strExtension);
        }
        if (bFound) {
            // A file whose item-id list did not parse has no row to select.
            const CVzPIDL* pFound = m_arrSelectedPidls.GetAt(m_arrSelectedPidls.GetCount() - 1);
            const int nFound = bSelectRows && pFound != nullptr ? m_wndList.FindItemByPidl(*pFound, false, -1) : -1;
            if (nFound >= 0)
                m_wndList.SetItemState(nFound, LVIS_SELECTED, LVIS_SELECTED);
            continue;
        }
        bAllResolved = false;
        CString strNew = strPath;
        const CString strExtension = m_wndTypes.GetDefaultExtension();
        if (!strExtension.IsEmpty() && !(strNew.GetLength() > strExtension.GetLength() &&
                                         strNew.Right(strExtension.GetLength()).CompareNoCase(strExtension) == 0))
            strNew += strExtension;
        m_arrResultPaths.Add(strNew);
    }

    bool bAccepted = true;
    if (!m_bPathMustExist) {
        bAccepted = !m_bFileMustExist || bAllResolved;
    } else if (bAllResolved) {
        // Several results only where several are asked for.
        bAccepted = m_eMode == OpenMultiple ? m_arrResultPaths.GetSize() >= 1 : m_arrResultPaths.GetSize() == 1;
    } else {
        bAccepted = TypedTextNamesExistingFolder(strText);
    }
    m_nBusy &= ~kBusyResolving;
    return bAccepted;
}

// A row that can be a result: a file of the file system, not a folder and not the desktop.
bool CVzShellDialogFile::IsResultRow(const CVzShellItemData* pData)
{
    if (pData == nullptr || pData->m_pidl.IsEmpty() || pData->m_pidl.IsDesktop())
        return false;
    const DWORD dw = pData->m_pidl.GetAttributes(CVzShellItemData::kAttributeMask);
    return (dw & SFGAO_FILESYSTEM) && !(dw & SFGAO_FOLDER);
}

// Whether unresolved names may still go: the text is a folder or a "*.*" mask that finds something, or
// its folder part is empty or such a folder (also as "<folder>\*.*"). The quotes that keep a name with
// blanks whole are no part of its path, and a relative folder part lies in the list's folder.
bool CVzShellDialogFile::TypedTextNamesExistingFolder(const CString& strTyped) const
{
    CString strText = strTyped;
    strText.Remove(_T('"'));
    const auto InListFolder = [this](const CString& strPath) {
        return IsAbsolutePath(strPath) ? strPath : ListFolderPath() + _T("\\") + strPath;
    };
    if (stat_IsFolderOrAllFilesMask(InListFolder(strText)))
        return true;
    WCHAR szDrive[_MAX_DRIVE] = {}, szDirectory[_MAX_DIR] = {};
    if (_wsplitpath_s(strText, szDrive, _MAX_DRIVE, szDirectory, _MAX_DIR, nullptr, 0, nullptr, 0) != 0)
        return false;
    const CString strFolder = CString(szDrive) + szDirectory;
    if (strFolder.IsEmpty())
        return true;
    if (stat_IsFolderOrAllFilesMask(InListFolder(strFolder)))
        return true;
    CString strBare = strFolder;
    strBare.TrimRight(_T("\\/"));
    return stat_IsFolderOrAllFilesMask(InListFolder(strBare + _T("\\*.*")));
}

// ---- Name from the selection ----

void CVzShellDialogFile::SyncNameFromSelection()
{
    if (m_nBusy != 0)
        return;
    m_nBusy |= kBusyFillingName;
    int nNameColumn = 0;
    for (int nColumn = 0; nColumn < m_wndList.m_arrColumnKinds.GetSize(); ++nColumn) {
        if (m_wndList.GetColumnKind(nColumn) == -1) {
            nNameColumn = nColumn;
            break;
        }
    }
    CStringArray texts;
    for (int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
         nRow = m_wndList.GetNextItem(nRow, LVNI_SELECTED)) {
        const CVzShellItemData* pData = m_wndList.GetItemRecord(nRow);
        if (pData == nullptr || pData->m_nKind != CVzShellItemData::kOrdinary || pData->m_pidl.IsDesktop())
            continue;
        const DWORD dw = pData->m_pidl.GetAttributes(SFGAO_FILESYSTEM | SFGAO_FOLDER);
        if ((dw & SFGAO_FILESYSTEM) && !(dw & SFGAO_FOLDER))
            texts.Add(m_wndList.GetItemText(nRow, nNameColumn));
    }
    CString strNew;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CString strText = texts[i];
        if (texts.GetSize() > 1 || strText.Find(_T(' '), 1) > 0) {
            strText.Trim(_T("\" "));
            strText = _T("\"") + strText + _T("\"");
            if (i + 1 < texts.GetSize())
                strText += _T(" ");
        }
        strNew += strText;
    }
    CString strOld;
    m_wndName.GetWindowText(strOld);
    if (strNew.CompareNoCase(strOld) != 0) {
        if (!strNew.IsEmpty()) {
            // Only a selection the user makes in the list is written over what may be typed.
            if (::GetFocus() == m_wndList.m_hWnd)
                m_wndName.SetWindowText(strNew);
        } else {
            if (m_strInitialFileName.IsEmpty() || strOld.CompareNoCase(m_strInitialFileName) != 0)
                m_wndName.SetWindowText(_T(""));
            m_wndOk.EnableWindow(FALSE);
            m_arrSelectedPidls.RemoveAll();
        }
        m_wndName.SetSel(-1, -1);
    }
    m_nBusy &= ~kBusyFillingName;
}

// ---- Typed folders and Enter ----

bool CVzShellDialogFile::NavigateToTypedFolder()
{
    CString strText;
    m_wndName.GetWindowText(strText);
    strText.Trim(_T(" \r\n\t\""));
    if (strText.IsEmpty())
        return false;
    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = strText;
    const int nRow = static_cast<int>(
        m_wndList.SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    CVzPIDL pidl;
    if (const CVzShellItemData* pData = m_wndList.GetItemRecord(nRow);
        pData != nullptr && pData->m_nKind == CVzShellItemData::kOrdinary) {
        pidl = pData->m_pidl;
    } else {
        const CString strPath = IsAbsolutePath(strText) ? strText : ListFolderPath() + _T("\\") + strText;
        pidl.ParseFromPath(strPath, m_hWnd);
    }
    if (pidl.IsEmpty() || !pidl.IsFolder())
        return false;
    // The tree leads; the list and the combo follow it, and the list's move clears the name.
    m_wndTree.DelayFocusPIDL(pidl);
    return true;
}

// ".." goes up, "\" or "/" to the top, "." only clears the edit; a typed folder path opens that folder.
// False lets the key run OK.
bool CVzShellDialogFile::OnEnterInNameEdit()
{
    CString strText;
    m_wndName.GetWindowText(strText);
    strText.Trim(kTrimBlanks);
    CString strBare = strText;
    strBare.Trim(_T("\""));
    bool bEaten = strBare == _T(".");
    HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    if (strBare == _T("..")) {
        bEaten = true;
        if (hCaret != NULL && m_wndTree.GetParentItem(hCaret) != NULL)
            m_wndTree.FocusItem(m_wndTree.GetParentItem(hCaret), true, true, false);
    } else if (strBare == _T("\\") || strBare == _T("/")) {
        bEaten = true;
        HTREEITEM hTop = hCaret;
        while (hTop != NULL && m_wndTree.GetParentItem(hTop) != NULL)
            hTop = m_wndTree.GetParentItem(hTop);
        if (hTop != NULL)
            m_wndTree.FocusItem(hTop, true, true, false);
    } else if (!bEaten && !strBare.IsEmpty() && !IsDriveAlone(strBare)) {
        const CString strPath = IsAbsolutePath(strBare) ? strBare : ListFolderPath() + _T("\\") + strBare;
        bEaten = IsFolderPath(strPath) && m_wndTree.SelectPath(strPath);
    }
    if (!bEaten)
        return false;
    m_wndName.SetWindowText(_T(""));
    m_wndOk.EnableWindow(FALSE);
    m_arrSelectedPidls.RemoveAll();
    return true;
}

// ---- Shortcuts ----

bool CVzShellDialogFile::stat_PathExists(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == 0)
        return false;
    _wfinddata_t data;
    const intptr_t hFind = ::_wfindfirst(lpszPath, &data);
    if (hFind == -1)
        return false;
    ::_findclose(hFind);
    return true;
}

bool CVzShellDialogFile::stat_ResolveShortcut(CWnd* pDialog, LPCTSTR lpszPath, LPWSTR lpszTarget,
                                              int nTargetSize)
{
    SHFILEINFOW info{};
    info.dwAttributes = SFGAO_LINK;
    if (lpszPath == nullptr || *lpszPath == 0 || lpszTarget == nullptr || nTargetSize < 1 ||
        ::SHGetFileInfoW(lpszPath, 0, &info, sizeof(info), SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED) == 0 ||
        !(info.dwAttributes & SFGAO_LINK))
        return false;
    IShellLinkW* pLink = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&pLink))))
        return false;
    bool bResolved = false;
    IPersistFile* pFile = nullptr;
    if (SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile)))) {
        lpszTarget[0] = 0;
        bResolved = SUCCEEDED(pFile->Load(lpszPath, 0)) &&
                    SUCCEEDED(pLink->Resolve(pDialog->GetSafeHwnd(), SLR_ANY_MATCH)) &&
                    SUCCEEDED(pLink->GetPath(lpszTarget, nTargetSize, nullptr, 0)) && lpszTarget[0] != 0;
        pFile->Release();
    }
    pLink->Release();
    return bResolved;
}

void CVzShellDialogFile::ResolveShortcutResults()
{
    if (!m_bResolveShortcuts)
        return;
    for (INT_PTR i = 0; i < m_arrSelectedPidls.GetCount(); ++i) {
        CVzPIDL* pPidl = m_arrSelectedPidls.GetAt(i);
        WCHAR szTarget[MAX_PATH] = {};
        CVzPIDL pidlTarget;
        if (pPidl != nullptr && stat_ResolveShortcut(this, pPidl->GetFileSystemPath(), szTarget, MAX_PATH) &&
            pidlTarget.ParseFromPath(szTarget, m_hWnd))
            *pPidl = pidlTarget;
    }
    for (INT_PTR i = 0; i < m_arrResultPaths.GetSize(); ++i) {
        WCHAR szTarget[MAX_PATH] = {};
        if (stat_ResolveShortcut(this, m_arrResultPaths[i], szTarget, MAX_PATH))
            m_arrResultPaths[i] = szTarget;
    }
}
