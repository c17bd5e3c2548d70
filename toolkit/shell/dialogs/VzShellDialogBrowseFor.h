// CVzShellDialogBrowseFor: picks a folder in a folder tree (template 30710), optionally shows the chosen
// folder in an edit and makes the typed folder, with any missing parents, under the chosen one. Enter on
// a tree item chooses it. The last folder and the window placement are kept in the profile.
#pragma once

#include "toolkit/shell/res/ShellDialogResource.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/shell/tree/VzShellTreeCtrl.h"

class CVzShellDialogBrowseFor : public CVzNCW<CVzResizableDialog>, public CVzShellLock
{
public:
    static constexpr UINT kIdTree = IDC_VZ_SHELL_BROWSE_TREE, kIdDescription = IDC_VZ_SHELL_BROWSE_DESCRIPTION,
                          kIdFolderLabel = IDC_VZ_SHELL_BROWSE_FOLDER_LABEL, kIdEdit = IDC_VZ_SHELL_BROWSE_FOLDER_EDIT,
                          kIdNewFolder = IDC_VZ_SHELL_BROWSE_NEW_FOLDER;

    explicit CVzShellDialogBrowseFor(CWnd* pParent = nullptr);

    // The shell objects are COM objects: the run sets COM up for the thread itself.
    INT_PTR DoModal() override;
    virtual void ShellDialogStateKeys(CString& strProfile, CString& strCompany, CString& strProduct) const;
    // Makes the folder the text names, resolved in the chosen one, with its missing parents, and chooses
    // it; false, without a word, when it cannot be made.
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
    // The folder edit and its label; without them the tree takes their place.
    bool m_bShowFolderEdit : 1;
    // Shown only together with the folder edit.
    bool m_bShowNewFolderButton : 1;
    // The edit shows the chosen folder's path (its tree text when it has none) instead of its tree text.
    bool m_bEditShowsPath : 1;
    bool m_bStartInCurrentDirectory : 1;
    // Every chosen folder with a path becomes the process's current directory.
    bool m_bFollowCurrentDirectory : 1;
    bool m_bRestoreDirectoryOnOK : 1;
    bool m_bRestoreDirectoryOnCancel : 1;
    bool m_bRememberFolder : 1;
    bool m_bSaveWindowPosition : 1;
    CString m_strStateSection;
    CString m_strStateCompany;
    CString m_strStateProduct;
    // Root of the tree; empty: the desktop.
    CVzPIDL m_pidlRoot;

    // ---- In and out ----
    // In: the start folder; out: the chosen one (empty after Cancel).
    CVzPIDL m_pidlFolder;
    CString m_strDisplayName;
    CString m_strFolderPath;

    CVzLabel m_wndDescription;
    CVzLabel m_wndFolderLabel;
    CVzEdit m_wndEdit;
    CVzButton m_wndNewFolder;
    CVzButton m_wndCancel;
    CVzButton m_wndOk;
    CVzNCSB<CVzShellTreeCtrl> m_wndTree;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMakeNewFolder();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LayoutShownControls();
    void ChooseStartFolder(CVzPIDL pidlCandidate, bool bRemembered, const CString& strInitialPath);
    void OnTreeSelChanged();
    void OnTreeItemDelayedFocus();
    void StoreAtClose(bool bRestoreDirectory);

    CString m_strSavedCurrentDirectory;
};
