#include "ConfigFileChoice.h"

#include <afxdlgs.h>

#include <algorithm>

namespace {

const wchar_t* const kConfigFileFilter = L"Quorvane Config Files (*.QJC)|*.QJC|All Files (*.*)|*.*||";
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

} // namespace

bool ChooseConfigFile(CWnd* pParent, bool bSave, const CString& startPath, CString& chosenPath)
{
    const int separator = std::max(startPath.ReverseFind(L'\\'), startPath.ReverseFind(L'/'));
    const CString folder = separator >= 0 ? startPath.Left(separator) : CString();
    const CString name = separator >= 0 ? startPath.Mid(separator + 1) : startPath;
    CFileDialog dialog(bSave ? FALSE : TRUE, nullptr, name.IsEmpty() ? nullptr : static_cast<LPCWSTR>(name),
                       bSave ? kSaveFlags : kOpenFlags, kConfigFileFilter, pParent);
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return false;
    chosenPath = dialog.GetPathName();
    return !chosenPath.IsEmpty();
}
