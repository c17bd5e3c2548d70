// CVzShellDialogBrowseFor: picks a folder in a folder tree, optionally shows the chosen folder in an edit
// and makes new folders under the chosen one. Enter on a tree item chooses it. The last folder is
// remembered in the profile.
#pragma once

#include "VzShellTreeCtrl.h"

#include <afxwin.h>

#include <vector>

class CVzShellDialogBrowseFor : public CDialog, public CVzShellLock
{
public:
    static constexpr UINT kIdTree = 30711, kIdDescription = 30712, kIdFolderLabel = 30713, kIdEdit = 30714,
                          kIdNewFolder = 30715;

    explicit CVzShellDialogBrowseFor(CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    void ShellDialogStateKeys(CString& strProfile, CString& strCompany, CString& strProduct) const;
    // Asks for a name and makes the folder under the chosen one; false when nothing was made.
    bool MakeNewFolder(LPCTSTR lpszName);

    // ---- Options ----
    // Texts that replace the dialog's own when not empty.
    CString m_strCaption;
    CString m_strOkButtonText;
    CString m_strCancelButtonText;
    CString m_strNewFolderButtonText;
    CString m_strFolderLabel;
    // Shown above the tree; empty: hidden, and the tree takes its place.
    CString m_strDescription;
    CVzPIDL m_pidlRoot;
    // The folder edit and its label; without them the tree takes their place.
    bool m_bShowFolderEdit = false;
    // Shown only together with the folder edit.
    bool m_bShowNewFolderButton = false;
    // The edit shows the chosen folder's path (its tree text when it has none) instead of its tree text.
    bool m_bEditShowsPath = false;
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
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnTreeSelChanged();
    void RememberFolder();

    std::vector<BYTE> m_template;
    CStatic m_wndDescription;
    CStatic m_wndFolderLabel;
    CButton m_wndNewFolder;
    CButton m_wndOk;
    CButton m_wndCancel;
};
