// CVzShellDialogBrowseFor: picks a folder in a folder tree, optionally shows the chosen path in an edit
// and makes new folders under the chosen one. The last folder is remembered in the profile.
#pragma once

#include "VzShellTreeCtrl.h"

#include <afxwin.h>

#include <vector>

class CVzShellDialogBrowseFor : public CDialog, public CVzShellLock
{
public:
    static constexpr UINT kIdTree = 30711, kIdDescription = 30712, kIdEdit = 30714, kIdNewFolder = 30715;

    explicit CVzShellDialogBrowseFor(CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    void ShellDialogStateKeys(CString& strProfile, CString& strCompany, CString& strProduct) const;
    // Asks for a name and makes the folder under the chosen one; false when nothing was made.
    bool MakeNewFolder(LPCTSTR lpszName);

    // ---- Options ----
    CString m_strCaption;
    CString m_strDescription;
    CVzPIDL m_pidlRoot;
    bool m_bShowFolderEdit = true;
    bool m_bShowNewFolderButton = true;
    bool m_bRememberFolder = true;
    CString m_strStateSection;
    CString m_strStateCompany;
    CString m_strStateProduct;

    // ---- In and out ----
    CVzPIDL m_pidlFolder;
    CString m_strFolderPath;
    CString m_strDisplayName;

    CVzShellTreeCtrl m_wndTree;
    CEdit m_wndEdit;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnTreeSelChanged();
    void RememberFolder();

    std::vector<BYTE> m_template;
    CStatic m_wndDescription;
    CButton m_wndNewFolder;
    CButton m_wndOk;
    CButton m_wndCancel;
};
