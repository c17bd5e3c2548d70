// CVzShellDialogFile: the toolkit's own file dialog (template 30720): the folder tree beside the folder
// content list, the location combo with the navigation buttons (back, forward, up one level, delete,
// new folder, refresh, view menu), the file-name edit and the file-type combo. Typed names are resolved
// against the list's folder and the chosen type; saving asks before it overwrites; changing the type
// swaps the typed extension; the dialog can collapse to its name and type rows; the last folder, the
// layout and the window placement are kept in the profile. Options are set between construction and
// DoModal, results are read after IDOK.
#pragma once

#include "toolkit/shell/res/ShellDialogResource.h"
#include "toolkit/shell/pidl/VzArrayOfPIDLs.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/buttons/VzIconButton.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/shell/combo/VzShellComboBox.h"
#include "toolkit/shell/combo/VzShellExtensionsComboBox.h"
#include "toolkit/shell/list/ShellListScrollBars.h"
#include "toolkit/shell/tree/VzShellTreeCtrl.h"
#include "toolkit/bars/splitter/VzSplitterWnd.h"

#include "framework/include/afxwin.h"

#include <vector>

class CVzShellDialogFile : public CVzNCW<CVzResizableDialog>, public CVzShellLock
{
public:
    enum FileDialogMode { OpenSingle = 0, OpenMultiple = 1, Save = 2, SaveAs = 3 };
    using Mode = FileDialogMode;

    // Control ids of template 30720.
    static constexpr UINT kIdNameLabel = IDC_VZ_SHELL_NAME_LABEL, kIdNameEdit = IDC_VZ_SHELL_NAME_EDIT,
                          kIdTypeLabel = IDC_VZ_SHELL_TYPE_LABEL, kIdTypeCombo = IDC_VZ_SHELL_TYPE_COMBO,
                          kIdBack = IDC_VZ_SHELL_BACK, kIdForward = IDC_VZ_SHELL_FORWARD,
                          kIdLocationLabel = IDC_VZ_SHELL_LOCATION_LABEL, kIdLocation = IDC_VZ_SHELL_LOCATION,
                          kIdUp = IDC_VZ_SHELL_UP, kIdDelete = IDC_VZ_SHELL_DELETE,
                          kIdNewFolder = IDC_VZ_SHELL_NEW_FOLDER, kIdRefresh = IDC_VZ_SHELL_REFRESH,
                          kIdViewMenu = IDC_VZ_SHELL_VIEW_MENU, kIdList = IDC_VZ_SHELL_LIST,
                          kIdTree = IDC_VZ_SHELL_TREE, kIdCollapse = IDC_VZ_SHELL_COLLAPSE,
                          kIdExpand = IDC_VZ_SHELL_EXPAND;
    // The view menu's commands: tiles, icons, list, details.
    static constexpr UINT kIdViewTiles = ID_VZ_SHELL_VIEW_TILES, kIdViewIcons = ID_VZ_SHELL_VIEW_ICONS,
                          kIdViewList = ID_VZ_SHELL_VIEW_LIST, kIdViewDetails = ID_VZ_SHELL_VIEW_DETAILS;
    // Typing settles for this long before the typed names are resolved and OK follows them; a changed
    // list selection is taken into the name edit once the list's notices are through.
    static constexpr UINT_PTR kNameTimerId = 999, kSelectionTimerId = 998;
    // The file types of a dialog given none.
    static constexpr LPCTSTR kAllFilesFilter = _T("All files (*.*)|*.*||");
    static constexpr UINT kNameTimerDelay = 100, kSelectionTimerDelay = 1;

    // The splitter's own id and style (child, visible, clipping siblings and children, tab stop).
    static constexpr UINT kIdSplitter = 0x7FFE;
    static constexpr DWORD kSplitterStyle = 0x56010000;

    // The tree and the list side by side with a draggable bar. The two panes' notices reach the dialog
    // as if they were still its own children: with their own control ids, and the shell controls'
    // registered messages passed on unchanged.
    class SplitterWndForTreeAndList : public CVzSplitterWnd
    {
    public:
        SplitterWndForTreeAndList();
        // False when the splitter exists already, a window is missing or the splitter cannot be made.
        virtual bool CreateForTreeAndList(CWnd* pTree, CWnd* pList, CWnd* pParent, bool bShowTree, DWORD dwStyle,
                                          UINT nId);

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        // The panes' control ids before they became panes.
        UINT m_nLeftId = 0;
        UINT m_nRightId = 0;
    };

    explicit CVzShellDialogFile(FileDialogMode eMode = OpenSingle, CWnd* pParent = nullptr);
    ~CVzShellDialogFile() override;

    // The shell objects are COM objects: the run sets COM up for the thread itself.
    INT_PTR DoModal() override;

    // ---- Options ----
    FileDialogMode m_eMode;
    // Root of the folder tree; empty: the desktop.
    CVzPIDL m_pidlRoot;
    bool m_bAllowCreateFolder = true;
    bool m_bAllowDelete = true;
    // Texts that replace the mode's own when not empty.
    CString m_strCaption;
    CString m_strOkButtonText;
    CString m_strCancelButtonText;
    CString m_strFileNameLabel;
    CString m_strFileTypeLabel;
    CString m_strInitialFileName;
    // The start folder as a path, used when m_pidlInitialFolder is not a folder. Both are rewritten to
    // the list's folder at OK, so running the same object again starts there.
    CString m_strInitialFolder;
    CVzPIDL m_pidlInitialFolder;
    // The file types, "name|patterns|...||"; empty keeps what the type combo was given.
    CString m_strFilter;
    // LVS_ICON, LVS_REPORT, LVS_SMALLICON or LVS_LIST.
    DWORD m_nListViewStyle = LVS_LIST;
    // The file type selected at start; negative: the combo's first.
    int m_nInitialFilterIndex = -1;
    bool m_bAutoComplete = true;
    DWORD m_dwAutoCompleteFlags = 0x50000009;
    CString m_strStateSection;
    CString m_strStateCompany;
    CString m_strStateProduct;

    // Collapse and expand buttons shown; forces the file name on.
    bool m_bEnableCollapse : 1;
    bool m_bStartCollapsed : 1;
    bool m_bShowFileName : 1;
    bool m_bReadOnlyFileName : 1;
    bool m_bShowFileType : 1;
    // The name check: the typed name's folder must exist, the names must be existing items.
    bool m_bPathMustExist : 1;
    bool m_bFileMustExist : 1;
    bool m_bPromptOverwrite : 1;
    // Shortcut results are replaced by their targets.
    bool m_bResolveShortcuts : 1;
    bool m_bAnimateCollapse : 1;
    bool m_bUseSplitter : 1;
    bool m_bShowFolderTree : 1;
    bool m_bStartInCurrentDirectory : 1;
    // Every move to a folder makes it the process's current directory.
    bool m_bFollowCurrentDirectory : 1;
    bool m_bRestoreDirectoryOnOK : 1;
    bool m_bRestoreDirectoryOnCancel : 1;
    // Layout archive, last folder and window placement kept in the profile.
    bool m_bSaveLayout : 1;
    bool m_bRememberFolder : 1;
    bool m_bSaveWindowPosition : 1;

    // ---- Results ----
    CStringArray m_arrResultPaths;
    // The lists of the results that are existing items.
    CVzArrayOfPIDLs m_arrSelectedPidls;
    CString m_strResultText;

    // ---- Name resolution ----
    // Rebuilds the results from the name edit; with bSelectRows the list's selection follows the names.
    // True when the names pass the must-exist checks.
    virtual bool ResolveTypedNames(bool bSelectRows);
    virtual void SyncNameFromSelection();
    // True when the name edit names a folder, which is then opened.
    virtual bool NavigateToTypedFolder();
    virtual void ResolveShortcutResults();
    // Splits the edit text into names (quoted parts keep their blanks), keyed by their lower-case form;
    // a name typed twice is kept once.
    static void SplitNames(const CString& strText, CMapStringToString& names);
    static bool stat_IsFolderOrAllFilesMask(LPCTSTR lpszPath);
    // Whether a file or folder matches the path.
    static bool stat_PathExists(LPCTSTR lpszPath);
    // The target of a shortcut file, resolved with the dialog as owner of any question, into the
    // buffer; false when the path is no shortcut or cannot be resolved.
    static bool stat_ResolveShortcut(CWnd* pDialog, LPCTSTR lpszPath, LPWSTR lpszTarget, int nTargetSize);

    // ---- Navigation and buttons ----
    virtual void NavigateBack();
    virtual void NavigateForward();
    void NavigateUp();
    virtual void ApplyFilterToList();
    void OnCreateNewFolder();
    void OnDeleteItems();
    void OnRefresh();
    void OnFileTypeChanged();
    // One of LVS_ICON, LVS_REPORT, LVS_SMALLICON, LVS_LIST.
    void SetListViewStyle(DWORD dwView);
    // The View menu's four commands: tiles show as small icons.
    void OnViewTiles();
    void OnViewIcons();
    void OnViewList();
    void OnViewDetails();
    INT_PTR GetHistoryCount() const { return m_arrHistory.GetCount(); }
    int GetHistoryPosition() const { return m_nHistoryPos; }

    // ---- Collapse ----
    void OnCollapse();
    void OnExpand();
    bool IsCollapsed() const { return !m_arrHiddenWindows.empty(); }
    virtual void SwapCollapseButtons(CWnd& wndHide, CWnd& wndShow);
    virtual bool CanRelayoutControl(bool bCollapsing, bool bHiding, HWND hWnd);
    virtual bool AnimateResize(bool bCollapsing, const CRect& rcOld, const CRect& rcNew);

    // ---- Layout and state ----
    virtual void SetupAnchors();
    virtual void OnDialogClosing();
    virtual void ShellDialogStateKeys(CString& strProfile, CString& strCompany, CString& strProduct) const;
    virtual bool SerializeState(CArchive& ar, bool bThrow);
    bool TransferStateThroughRegistry(LPCTSTR lpszProfile, LPCTSTR lpszCompany, LPCTSTR lpszProduct, bool bStore,
                                      HKEY hRoot, bool bThrow);
    // The checksum text of the type combo's entries, fed in the order of a 17-bucket hash map of the
    // names, so that the profile name depends on the set of types.
    static CString stat_ChecksumFilterSet(const CVzShellExtensionsComboBox& types);
    void ArrangeAnchoredControls(int cx, int cy) override;
    bool FillMinMaxInfo(MINMAXINFO* pInfo) override;

    // The tree, the list and the location combo with the toolkit's themed scroll bars.
    CVzNCSB<CVzShellListCtrl> m_wndList;
    CVzNCSB<CVzShellTreeCtrl> m_wndTree;
    SplitterWndForTreeAndList m_wndSplitter;
    CVzShellExtensionsComboBox m_wndTypes;
    CVzNCSB<CVzShellComboBox> m_wndLocation;
    CVzEdit m_wndName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    // Navigation guard bits: a handler that would echo a move sees its origin's bit and returns.
    static constexpr BYTE kGuardTree = 0x01, kGuardList = 0x02, kGuardCombo = 0x04, kGuardHistory = 0x08,
                          kGuardFilling = 0x10;
    // Busy bits: resolving names, filling the name from the selection.
    static constexpr BYTE kBusyResolving = 0x01, kBusyFillingName = 0x02;

    bool IsSaveMode() const { return m_eMode == Save || m_eMode == SaveAs; }
    bool IsGuarded(BYTE nAllowed) const { return (m_nGuards & ~nAllowed) != 0; }
    void SetTexts();
    void SetupIconButtons();
    void SetupViewMenu();
    void ChooseStartFolder(CVzPIDL pidlCandidate, bool bRemembered, const CString& strInitialPath);
    void FocusFirstListRow(bool bSelectAlone);
    void UpdateOkFromNames(bool bSelectRows);
    void StoreStateAtClose(bool bRestoreDirectory);
    void FollowCurrentDirectory(const CVzPIDL& pidl) const;
    void OnListLocationChanged();
    void OnComboLocationChanged();
    void OnTreeItemDelayedFocus();
    void OnListSelectionChanged();
    void OnShellItemExecute(LPARAM lParam);
    void OnFileNameChanged();
    void OnTimer(UINT_PTR nId);
    void MoveToHistoryEntry();
    bool AddExistingResult(const CString& strPath);
    bool OnEnterInNameEdit();
    // The name edit's text, one name where several are not allowed (a blank does not split it).
    CString TypedNameText() const;
    static bool IsResultRow(const CVzShellItemData* pData);
    bool TypedTextNamesExistingFolder(const CString& strTyped) const;
    CString ListFolderPath() const;
    void MoveChildren(const std::vector<HWND>& windows, int dy, bool bCollapsing);

    CVzLabel m_wndNameLabel;
    CVzLabel m_wndTypeLabel;
    CVzLabel m_wndLocationLabel;
    CVzButton m_wndOk;
    CVzButton m_wndCancel;
    CVzIconButton m_btnCollapse;
    CVzIconButton m_btnExpand;
    CVzIconButton m_btnRefresh;
    CVzIconButton m_btnForward;
    CVzIconButton m_btnBack;
    CVzIconButton m_btnViewMenu;
    CVzIconButton m_btnNewFolder;
    CVzIconButton m_btnDelete;
    CVzIconButton m_btnUp;

    CString m_strCommandProfileName;
    CString m_strSavedCurrentDirectory;
    BYTE m_nGuards = 0;
    BYTE m_nBusy = 0;
    // The folders visited and the place of the current one in them.
    CVzArrayOfPIDLs m_arrHistory;
    int m_nHistoryPos = -1;
    // Collapse state: the dialog is collapsed exactly while windows are hidden.
    std::vector<HWND> m_arrHiddenWindows;
    std::vector<HWND> m_arrMovedWindows;
    int m_nCollapseDistance = 0;
    int m_nCollapsedHeight = 0;
    bool m_bAnimating = false;
    // Set while collapse and expand move the children themselves.
    bool m_bAnchorsSuspended = false;
    bool GetMinMaxInfo(MINMAXINFO& info) override;
    void LimitCollapsedSize(MINMAXINFO& info) const;
};

// "Software\<company>\<product>\VaraZER\Profiles\<profile>\FileDialogInterrior".
CString MakeFileDialogStateKey(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct);
// The layout archive's bytes stored under, or loaded from, that key (the registry archiver's integrity
// checked lines); false on failure or, with bThrow, the user exception.
bool ShellDialogStateStore(CMemFile& file, LPCTSTR lpszProfile, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                           HKEY hRoot, bool bThrow);
bool ShellDialogStateLoad(CMemFile& file, LPCTSTR lpszProfile, LPCTSTR lpszCompany, LPCTSTR lpszProduct,
                          HKEY hRoot, bool bThrow);
