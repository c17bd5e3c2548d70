// CVzShellDialogFile: the toolkit's own file dialog: the folder tree beside the folder content list,
// the location combo with the navigation buttons (back, forward, up one level, delete, new folder,
// refresh, view menu), the file-name edit and the file-type combo. Typed names are resolved against the list's folder and
// the chosen type; saving asks before it overwrites; changing the type swaps the typed extension; the
// last folder and the layout are kept in the profile. Options are set between construction and DoModal,
// results are read after IDOK.
#pragma once

#include "VzArrayOfPIDLs.h"
#include "VzEdit.h"
#include "VzIconButton.h"
#include "VzLabel.h"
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
    static constexpr UINT kIdNameLabel = 30721, kIdNameEdit = 30722, kIdTypeLabel = 30723, kIdTypeCombo = 30724,
                          kIdBack = 30725, kIdForward = 30726, kIdLocationLabel = 30727, kIdLocation = 30728,
                          kIdUp = 30729, kIdDelete = 30730, kIdNewFolder = 30731, kIdRefresh = 30732,
                          kIdViewMenu = 30733, kIdList = 30734, kIdTree = 30735, kIdCollapse = 30736;
    // The view menu's commands: tiles, icons, list, details.
    static constexpr UINT kIdViewTiles = 30701, kIdViewIcons = 30702, kIdViewList = 30703, kIdViewDetails = 30704;

    explicit CVzShellDialogFile(Mode eMode = OpenSingle, CWnd* pParent = nullptr);
    ~CVzShellDialogFile() override;

    INT_PTR DoModal() override;

    // ---- Options ----
    Mode m_eMode;
    CString m_strFilter;
    int m_nInitialFilterIndex = 0;
    CString m_strInitialFolder;
    CString m_strInitialFileName;
    // Texts that replace the mode's own when not empty.
    CString m_strCaption;
    CString m_strOkButtonText;
    CString m_strCancelButtonText;
    CString m_strFileNameLabel;
    CString m_strFileTypeLabel;
    bool m_bAllowCreateFolder = true;
    bool m_bAllowDelete = true;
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

    // ---- Navigation and buttons ----
    void NavigateBack();
    void NavigateForward();
    void NavigateUp();
    void OnCreateNewFolder();
    void OnDeleteItems();
    void OnRefresh();
    // One of LVS_ICON, LVS_REPORT, LVS_SMALLICON, LVS_LIST.
    void SetListViewStyle(DWORD dwView);
    INT_PTR GetHistoryCount() const { return m_arrHistory.GetCount(); }
    int GetHistoryPosition() const { return m_nHistoryPos; }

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
    CVzEdit m_wndName;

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
    void SetTexts();
    void SetupNavigationButtons();
    void OnListLocationChanged();
    void OnListSelectionChanged();
    void MoveToHistoryEntry();
    void ShowViewMenu();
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
    CVzLabel m_wndLocationLabel;
    CVzLabel m_wndNameLabel;
    CVzLabel m_wndTypeLabel;
    CVzButton m_wndOk;
    CVzButton m_wndCancel;
    CVzButton m_wndCollapse;
    CVzIconButton m_btnBack;
    CVzIconButton m_btnForward;
    CVzIconButton m_btnUp;
    CVzIconButton m_btnDelete;
    CVzIconButton m_btnNewFolder;
    CVzIconButton m_btnRefresh;
    CVzIconButton m_btnViewMenu;
    // The folders visited and the place of the current one in them.
    CVzArrayOfPIDLs m_arrHistory;
    int m_nHistoryPos = -1;
    bool m_bHistoryNavigating = false;
};

// "Software\<company>\<product>\VaraZER\Profiles\<profile>\FileDialogInterrior".
CString MakeFileDialogStateKey(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct);
