/*
 * Translates the grid's file and folder requests into settings of the toolkit's own dialogs and
 * the choice back into cell text. VzRegisterShellPathDialogs hands the two run functions to the
 * grid. A run builds its dialog, prepares it from the request and the cell's text, shows it
 * modally and takes the result after OK. The text parameter is both input and output, and it keeps
 * its value when the user cancels or nothing usable was chosen.
 */
#include "toolkit/shell/dialogs/ShellGridPathDialogs.h"

#include "toolkit/shell/combo/VzShellExtensionsComboBox.h"

#include <stdlib.h>

namespace {

// OPENFILENAME and BROWSEINFO bits the cells pass on.
constexpr DWORD kOfnOverwritePrompt = 0x2, kOfnAllowMultiSelect = 0x200, kOfnPathMustExist = 0x800,
                kOfnFileMustExist = 0x1000;
constexpr DWORD kBifReturnOnlyFsDirs = 0x1, kBifEditBox = 0x10, kBifNoNewFolderButton = 0x200,
                kBifBrowseIncludeFiles = 0x4000;
constexpr LPCTSTR kPathTrim = _T(" \r\n\t\"");

// The multiple-selection bit counts for open cells alone; a save request that carries it is still
// a save of one name.
bool IsMultiple(const VzGridFileDialogRequest& request)
{
    return request.bOpen && (request.dwFlags & kOfnAllowMultiSelect) != 0;
}

HWND OwnerOf(CWnd* pParent)
{
    return pParent ? pParent->GetSafeHwnd() : nullptr;
}

} // namespace

void VzRegisterShellPathDialogs()
{
    VzGridPathDialogs dialogs;
    dialogs.pfnFile = &VzRunShellFileDialog;
    dialogs.pfnFolder = &VzRunShellFolderDialog;
    VzSetGridPathDialogs(dialogs);
}

// ---- File cells ----

CVzShellDialogFile::FileDialogMode VzShellFileDialogModeFor(const VzGridFileDialogRequest& request)
{
    if (!request.bOpen)
        return CVzShellDialogFile::Save;
    return IsMultiple(request) ? CVzShellDialogFile::OpenMultiple : CVzShellDialogFile::OpenSingle;
}

void VzPrepareShellFileDialog(CVzShellDialogFile& dialog, const VzGridFileDialogRequest& request,
                              const CString& strPath)
{
    if (request.pszFilter && *request.pszFilter) {
        dialog.m_strFilter = request.pszFilter;
        if (request.pszDefExt && *request.pszDefExt) {
            // A temporary combo box serves as the filter parser, so the index comes from the same
            // class that understands the filter text. Without a default extension the dialog's own
            // initial index stands.
            CVzShellExtensionsComboBox types;
            types.ParseFilterString(request.pszFilter);
            dialog.m_nInitialFilterIndex = types.FindFilterIndex(request.pszDefExt);
        }
    }
    dialog.m_bPathMustExist = (request.dwFlags & kOfnPathMustExist) != 0;
    dialog.m_bFileMustExist = (request.dwFlags & kOfnFileMustExist) != 0;
    dialog.m_bPromptOverwrite = (request.dwFlags & kOfnOverwritePrompt) != 0;
    // The text may be a quoted list such as VzTakeShellFileDialogChoice builds, which cannot be
    // split as one path. It goes in whole as the name, and the start folder settings stay as they
    // are.
    if (IsMultiple(request)) {
        dialog.m_strInitialFileName = strPath;
        return;
    }
    CString strTrimmed(strPath);
    strTrimmed.Trim(kPathTrim);
    TCHAR szDrive[_MAX_DRIVE] = {}, szFolder[MAX_PATH] = {}, szName[MAX_PATH] = {}, szExt[MAX_PATH] = {};
    // A text the parts cannot hold starts the dialog without a folder or a name.
    if (_tsplitpath_s(strTrimmed, szDrive, _MAX_DRIVE, szFolder, MAX_PATH, szName, MAX_PATH, szExt,
                      MAX_PATH) != 0)
        return;
    dialog.m_strInitialFolder = CString(szDrive) + szFolder;
    dialog.m_strInitialFileName = CString(szName) + szExt;
    // The cell's own folder, not where the process or the last run stood.
    if (!dialog.m_strInitialFolder.IsEmpty()) {
        dialog.m_bStartInCurrentDirectory = false;
        dialog.m_bRememberFolder = false;
    }
}

bool VzTakeShellFileDialogChoice(const CVzShellDialogFile& dialog, CString& strPath)
{
    const INT_PTR nCount = dialog.m_arrResultPaths.GetSize();
    if (nCount == 0)
        return false;
    CString strChosen;
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (i > 0)
            strChosen += _T(' ');
        // A single path is stored bare, even with blanks in it; two become "C:\a.txt" "C:\b.txt",
        // quotes included.
        if (nCount > 1)
            strChosen += _T('"') + dialog.m_arrResultPaths[i] + _T('"');
        else
            strChosen += dialog.m_arrResultPaths[i];
    }
    strPath = strChosen;
    return true;
}

bool VzRunShellFileDialog(const VzGridFileDialogRequest& request, CString& strPath)
{
    CVzShellDialogFile dialog(VzShellFileDialogModeFor(request), request.pParent);
    VzPrepareShellFileDialog(dialog, request, strPath);
    // The choice is taken after IDOK alone, so Cancel leaves strPath as it was.
    return dialog.DoModal() == IDOK && VzTakeShellFileDialogChoice(dialog, strPath);
}

// ---- Folder cells ----

void VzPrepareShellFolderDialog(CVzShellDialogBrowseFor& dialog, const VzGridFolderDialogRequest& request,
                                const CString& strPath)
{
    if (request.pszCaption)
        dialog.m_strCaption = request.pszCaption;
    // The dialog starts at the cell's folder and leaves the process's current directory alone.
    dialog.m_bStartInCurrentDirectory = false;
    // With following left on, the dialog would set the process's directory to the folder under the
    // caret.
    dialog.m_bFollowCurrentDirectory = false;
    dialog.m_bRestoreDirectoryOnOK = false;
    dialog.m_bRestoreDirectoryOnCancel = false;
    const HWND hOwner = OwnerOf(request.pParent);
    CVzPIDL pidlStart;
    // An empty text, one that does not parse or one that names a file leaves the dialog's start
    // folder and m_bRememberFolder alone, so the last run's folder can still be used.
    if (!strPath.IsEmpty() && pidlStart.ParseFromPath(strPath, hOwner) && pidlStart.IsFolder()) {
        dialog.m_pidlFolder = pidlStart;
        // A remembered folder would replace this candidate in the dialog's OnInitDialog, so
        // remembering is switched off for the run.
        dialog.m_bRememberFolder = false;
    }
    CVzPIDL pidlRoot;
    if (request.pszRoot && *request.pszRoot && pidlRoot.ParseFromPath(request.pszRoot, hOwner) &&
        pidlRoot.IsFolder())
        dialog.m_pidlRoot = pidlRoot;
    dialog.m_bShowFolderEdit = (request.dwBrowseFlags & kBifEditBox) != 0;
    // This bit is a negative: its absence asks for the button. The dialog still hides the button
    // when the edit box is not shown.
    dialog.m_bShowNewFolderButton = (request.dwBrowseFlags & kBifNoNewFolderButton) == 0;
    // The file system restriction wins over including files: 0x4000 changes the tree, 0x4001 does
    // not.
    if ((request.dwBrowseFlags & kBifBrowseIncludeFiles) && !(request.dwBrowseFlags & kBifReturnOnlyFsDirs))
        dialog.m_wndTree.SetFlag0AndRebuild(true, false);
}

bool VzTakeShellFolderDialogChoice(const CVzShellDialogBrowseFor& dialog, CString& strPath)
{
    if (dialog.m_pidlFolder.IsEmpty())
        return false;
    // A virtual folder such as My Computer can be chosen but has no path; the cell then keeps its
    // text.
    const CString strChosen = dialog.m_pidlFolder.GetFileSystemPath();
    if (strChosen.IsEmpty())
        return false;
    strPath = strChosen;
    return true;
}

bool VzRunShellFolderDialog(const VzGridFolderDialogRequest& request, CString& strPath)
{
    CVzShellDialogBrowseFor dialog(request.pParent);
    VzPrepareShellFolderDialog(dialog, request, strPath);
    return dialog.DoModal() == IDOK && VzTakeShellFolderDialogChoice(dialog, strPath);
}
