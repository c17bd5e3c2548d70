// CVzShellDialogFile: the toolkit's own file dialog: the folder tree beside the folder content list,
// the file-name edit and the file-type combo. Typed names are resolved against the list's folder and
// the chosen type; saving asks before it overwrites; changing the type swaps the typed extension; the
// last folder and the layout are kept in the profile. Options are set between construction and DoModal,
// results are read after IDOK.
#pragma once

#include "VzArrayOfPIDLs.h"
#include "VzShellComboBox.h"
#include "VzShellExtensionsComboBox.h"
#include "VzShellListCtrl.h"
#include "VzShellTreeCtrl.h"

#include <afxwin.h>

#include <vector>

class CVzShellDialogFile : public CDialog, public CVzShellLock
{
public:
    enum Mode { OpenSingle = 0, OpenMultiple = 1, Save = 2, SaveAs = 3 };
    // Control ids.
    static constexpr UINT kIdNameEdit = 30722, kIdTypeCombo = 30724, kIdList = 30734, kIdTree = 30735,
                          kIdNameLabel = 30723, kIdTypeLabel = 30725, kIdCollapse = 30736, kIdLocation = 30726,
                          kIdLocationLabel = 30727;

    explicit CVzShellDialogFile(Mode eMode = OpenSingle, CWnd* pParent = nullptr);
    ~CVzShellDialogFile() override;

    INT_PTR DoModal() override;

    // ---- Options ----
    Mode m_eMode;
    CString m_strFilter;
    int m_nInitialFilterIndex = 0;
    CString m_strInitialFolder;
    CString m_strInitialFileName;
    CString m_strTitle;
    bool m_bPathMustExist = true;
    bool m_bFileMustExist = false;
    bool m_bPromptOverwrite = true;
    bool m_bEnableCollapse = true;
    bool m_bSaveRestoreState = true;
    CString m_strStateSection;
    CString m_strStateCompany;
    CString m_strStateProduct;

    // ---- Results ----
    CVzArrayOfPIDLs m_arrSelectedPidls;
    CStringArray m_arrResultPaths;

    // ---- Name resolution ----
    bool ResolveTypedNames(bool bSelectRows);
    void SyncNameFromSelection();
    bool NavigateToTypedFolder();
    // Splits the edit text into names (quoted parts keep their blanks).
    static void SplitNames(const CString& strText, CStringArray& names);
    static bool stat_IsFolderOrAllFilesMask(LPCTSTR lpszPath);

    // ---- Layout and state ----
    void SetCollapsed(bool bCollapsed);
    bool IsCollapsed() const { return m_bCollapsed; }
    void ShellDialogStateKeys(CString& strProfile, CString& strCompany, CString& strProduct) const;
    bool SerializeState(CArchive& ar, bool bThrow);
    bool TransferStateThroughRegistry(bool bStore);

    CVzShellListCtrl m_wndList;
    CVzShellTreeCtrl m_wndTree;
    CVzShellExtensionsComboBox m_wndTypes;
    CVzShellComboBox m_wndLocation;
    CEdit m_wndName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    bool IsSaveMode() const { return m_eMode == Save || m_eMode == SaveAs; }
    void CreateControls();
    void Layout();
    void OnTypeChanged();
    void ApplyTypePatterns();
    bool AddExistingResult(const CString& strPath);
    CString ListFolderPath() const;
    bool SaveState();
    void LoadState();

    std::vector<BYTE> m_template;
    int m_nPreviousType = -1;
    bool m_bResolving = false;
    bool m_bSyncingName = false;
    bool m_bSyncingLocation = false;
    bool m_bCollapsed = false;
    int m_nTreeWidth = 0;
    // The height the panes took when the dialog was collapsed, given back when it expands.
    int m_nCollapsedPanes = 0;
    CStatic m_wndLocationLabel;
    CStatic m_wndNameLabel;
    CStatic m_wndTypeLabel;
    CButton m_wndOk;
    CButton m_wndCancel;
    CButton m_wndCollapse;
};

// "Software\<company>\<product>\VaraZER\Profiles\<profile>\FileDialogInterrior".
CString MakeFileDialogStateKey(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct);
