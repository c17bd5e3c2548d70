#include "app/frame/ConfigFileChoice.h"

#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include <shlobj.h>

#include <algorithm>

namespace {

const wchar_t* const kConfigFileFilter = L"Quorvane Config Files (*.QJC)|*.QJC|All Files (*.*)|*.*||";

bool IsFolder(const CString& path)
{
    const DWORD attributes = path.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder of the last file while it exists; else the user's documents, a folder a file can be saved
// in (without a start folder the dialog would open in My Computer, where no name can be saved).
CString StartFolder(const CString& lastFolder)
{
    if (IsFolder(lastFolder))
        return lastFolder;
    wchar_t documents[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        return documents;
    return CString();
}

} // namespace

bool ChooseConfigFile(CWnd* pParent, bool bSave, const CString& startPath, CString& chosenPath)
{
    const int separator = std::max(startPath.ReverseFind(L'\\'), startPath.ReverseFind(L'/'));
    CVzShellDialogFile dialog(bSave ? CVzShellDialogFile::Save : CVzShellDialogFile::OpenSingle, pParent);
    dialog.m_strFilter = kConfigFileFilter;
    dialog.m_nInitialFilterIndex = 0;
    dialog.m_strInitialFolder = StartFolder(separator >= 0 ? startPath.Left(separator) : CString());
    dialog.m_strInitialFileName = separator >= 0 ? startPath.Mid(separator + 1) : startPath;
    dialog.m_bPathMustExist = true;
    dialog.m_bFileMustExist = !bSave;
    dialog.m_bPromptOverwrite = bSave;
    // The dialog starts beside the last configuration file and leaves the process's current directory
    // alone: the meter database is looked up relative to it.
    dialog.m_bStartInCurrentDirectory = false;
    dialog.m_bRememberFolder = false;
    dialog.m_bFollowCurrentDirectory = false;
    // Centred over the frame wherever it is now, not where the dialog was left the last time.
    dialog.m_bSaveWindowPosition = false;
    if (dialog.DoModal() != IDOK || dialog.m_arrResultPaths.GetSize() != 1)
        return false;
    chosenPath = dialog.m_arrResultPaths[0];
    return !chosenPath.IsEmpty();
}
