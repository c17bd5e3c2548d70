#include "app/frame/ConfigFileChoice.h"

#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include <algorithm>

namespace {

const wchar_t* const kConfigFileFilter = L"Quorvane Config Files (*.QJC)|*.QJC|All Files (*.*)|*.*||";

} // namespace

bool ChooseConfigFile(CWnd* pParent, bool bSave, const CString& startPath, CString& chosenPath)
{
    const int separator = std::max(startPath.ReverseFind(L'\\'), startPath.ReverseFind(L'/'));
    CVzShellDialogFile dialog(bSave ? CVzShellDialogFile::Save : CVzShellDialogFile::OpenSingle, pParent);
    dialog.m_strFilter = kConfigFileFilter;
    dialog.m_nInitialFilterIndex = 0;
    dialog.m_strInitialFolder = separator >= 0 ? startPath.Left(separator) : CString();
    dialog.m_strInitialFileName = separator >= 0 ? startPath.Mid(separator + 1) : startPath;
    dialog.m_bPathMustExist = true;
    dialog.m_bFileMustExist = !bSave;
    dialog.m_bPromptOverwrite = bSave;
    // The dialog starts beside the last configuration file and leaves the process's current directory
    // alone: the meter database is looked up relative to it.
    dialog.m_bStartInCurrentDirectory = false;
    dialog.m_bRememberFolder = false;
    dialog.m_bFollowCurrentDirectory = false;
    if (dialog.DoModal() != IDOK || dialog.m_arrResultPaths.GetSize() != 1)
        return false;
    chosenPath = dialog.m_arrResultPaths[0];
    return !chosenPath.IsEmpty();
}
