// CVzShellListCtrl: the toolkit list view of one folder of the shell namespace: names, system icons and
// detail columns, folders first, a file-type filter, moves into folders and up, rename in place,
// delete to the Recycle Bin, and an in-place refresh when the folder changes on disk (it is its own
// directory watch). The file dialog hosts it beside the folder tree and the location combo.
#pragma once

#include "toolkit/shell/list/ShellListColumns.h"
#include "toolkit/controls/list/VzListCtrl.h"
#include "toolkit/shell/base/VzShellBase.h"
#include "toolkit/shell/messages/VzShellDelayFocus.h"
#include "toolkit/shell/list/VzShellItemRecords.h"
#include "toolkit/shell/menu/VzSCM.h"
#include "toolkit/shell/watch/VzSWDC.h"

#include "framework/include/afxmt.h"
#include "framework/include/afxtempl.h"

class CFileFind;

class CVzShellListCtrl : public CVzListCtrl, public CVzShellLock, public CVzSWDC
{
public:
    // Option bits (m_nOptions).
    static constexpr BYTE kShowParentRow = 0x01, kShowRootRow = 0x02, kFoldersFirst = 0x04, kListFiles = 0x08,
                          kWatchFolder = 0x10, kFileSystemNames = 0x20, kExecuteDefault = 0x40,
                          kContextMenu = 0x80;
    static constexpr BYTE kDefaultOptions = kFoldersFirst | kListFiles | kWatchFolder | kFileSystemNames | kContextMenu;
    // The location filter's only bit: hide My Computer's items without a path and Network's leaves.
    static constexpr BYTE kFilterLocations = 0x01;
    static constexpr int kColumnWidth = 120;
    static constexpr UINT kCaptionBaseId = 30780;

    static const UINT g_nMsgShellLocationChanged;

    CVzShellListCtrl();
    ~CVzShellListCtrl() override;

    // ---- Moving ----
    virtual bool NavigateTo(LPCITEMIDLIST pidl, bool bReset);
    // Shows the folder that holds the first subfolder the folder enumerates: the folder itself; false
    // when it has none or cannot be enumerated.
    virtual bool NavigateToFirstFolderOf(IShellFolder* pFolder);
    void Refresh();
    bool DelayFocusPIDL(LPCITEMIDLIST pidl);
    bool OnDelayFocusPIDL(LPCITEMIDLIST pidl);
    const CVzPIDL& GetCurrentFolder() const { return m_pidlCurrent; }
    // The row showing the list (relative to the current folder with bRelative) after nStart; -1 when none.
    int FindItemByPidl(LPCITEMIDLIST pidl, bool bRelative, int nStart);
    // The first row after nStart (-1: from the first) whose display name, or its file-system path's last
    // part, is the name; -1 when none. Rows whose extension is hidden are found by their file name too.
    int FindItemByName(LPCTSTR lpszName, int nStart, bool bCaseInsensitive);
    CVzShellItemData* GetItemRecord(int nItem) const;

    // ---- Columns and filter ----
    virtual CString GetColumnCaption(int nKind);
    // The cell text of the column at that position for the row's file (none without file data), set
    // only when it is not empty.
    virtual void UpdateItemColumnText(int nItem, int nColumn, CVzShellItemData* pData,
                                      const WIN32_FIND_DATAW* pFind);
    // A date column's text in the list's date options.
    virtual CString FormatDateTime(const COleDateTime& time, const ShellListDateOptions& options);
    virtual void InsertColumns();
    virtual void SetFilePatterns(const CStringList& patterns);
    virtual void GetFilePatterns(CStringList& patterns) const;
    bool MatchesFilePatterns(const CVzPIDL& pidl) const;
    int GetColumnKind(int nColumn) const;

    // ---- Commands ----
    // The shell's rename command in the list's context menu: the list renames in place instead.
    static constexpr UINT kRenameCommand = CVzSCM::kFirstCommand + 18;
    // The greyed entry of an empty context menu; outside the shell's range, so it runs nothing.
    static constexpr UINT kNoCommandsItem = 0x8009;
    // The shell's context menu for the rows at the client point (the selection, or the current folder
    // off the rows) into an empty menu, the shell's rename left out without LVS_EDITLABELS; false when
    // the shell offers none. With Ctrl held a menu the shell adds nothing to gets the greyed "---"
    // entry, so that the click visibly did something.
    bool BuildContextMenu(CPoint ptClient, CMenu& menu, UINT nFlags, bool bCtrlDown);
    virtual bool ExecuteItem(int nItem, UINT nSource);
    virtual bool IsSpecialItem(int nItem);
    virtual void RemoveSpecialItems(CList<int, int>& items);
    virtual bool HasSpecialItems(const CList<int, int>& items) { return CountSpecialItems(items) > 0; }
    virtual int CountSpecialItems(const CList<int, int>& items);
    // The context-menu object prepared for the row's item in the folder that holds it.
    virtual bool PrepareContextMenuForItem(int nItem, CVzSCM& scm);
    // The same for several rows, all in the first row's folder: the special rows have no menu of their
    // own, so none may be among several; false for no rows.
    virtual bool PrepareContextMenuForItems(const CList<int, int>& items, CVzSCM& scm);
    virtual void DeleteSelectedItems();
    // The paths the deletion hands to the shell: special rows, rows without a file-system path and
    // volume roots are left out.
    CStringArray& CollectDeletablePaths(const CList<int, int>& items, CStringArray& paths);

    int CompareItems(const CVzListCtrlDataSortOrder& order, int nItemA, int nItemB) override;

    // ---- Watch ----
    CString GetWatchPath() override;
    HWND GetNotifyWindow() override;
    HWND ShellGetOwnerWindow() const override { return m_hWnd; }
    virtual bool IsWatchableLocation() const;

    BYTE m_nOptions = kDefaultOptions;
    DWORD m_dwAnyOfAttributes = SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
    DWORD m_dwRequiredAttributes = 0;
    DWORD m_dwExcludedAttributes = 0;
    BYTE m_nLocationFilter = kFilterLocations;
    ShellListDateOptions m_dateOptions;
    CArray<int, int> m_arrColumnKinds;

    // The constant alpha of a cut row's icon.
    static constexpr BYTE kCutIconAlpha = 0x48;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT OnBeginLabelEdit(NMLVDISPINFOW& info) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

private:
    // Image lists and columns, once per window.
    void InitializeView();
    struct FillContext;
    struct FileData;
    bool Enumerate(IShellFolder* pFolder, DWORD dwFlags, IEnumIDList** ppEnum) const;
    bool FillFromEnumerator(IEnumIDList* pEnum, FillContext& context);
    void IndexRowsByName(FillContext& context);
    int FindIndexedRow(const FillContext& context, const CString& strName) const;
    void PrepareItemDisplay(LVITEMW& item, CString& strText, const CVzPIDL& pidlAbsolute, IShellFolder* pFolder,
                            LPCITEMIDLIST pidlRelative, DWORD dwAttributes);
    void InsertSpecialItem(bool bRoot);
    void RemoveVanishedItems();
    void UpdateItemColumns(int nItem, CVzShellItemData* pData, bool bHasFile, CFileFind& finder);
    void ApplyItemDisplayState(int nItem, DWORD dwAttributes);
    bool ReadFileData(int nItem, FileData& data);
    void OnUpdateItemContent();
    void OpenFolderItem(const CVzPIDL& pidl);
    void FocusPreviousFolderItem();
    bool GoUp();
    bool OnEndLabelEdit(NMLVDISPINFOW& info);
    // The item records go with their rows.
    void OnDeleteItem(NMLISTVIEW& view);
    LRESULT OnDeleteAllItems();
    // Cut rows (hidden or ghosted items) and links and shares get their icon painted again, faded and
    // with the shell's overlay, since not every list view draws the cut state or the overlay images.
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    void OnContextMenu(CPoint ptScreen);
    // A command chosen in the context menu: Rename edits the focused row in place, the rest go to the shell.
    void OnContextMenuCommand(UINT nId);
    // A press on an unfocused list only focuses it: the list view would start renaming a selected row.
    LRESULT OnLeftButtonDown(WPARAM wParam, LPARAM lParam);
    // The shell's default command of the row, run through its context menu; false when it has none.
    bool RunDefaultCommand(const CVzShellItemData& data);
    bool IsCurrentFolder(int nCsidl) const;

    // A failed move goes back to the folder shown before, and when that fails too, to the desktop.
    static constexpr int kMaxFallbacks = 2;

    CVzShellDelayFocus m_delayFocus;
    CVzSCM m_scm;
    bool m_bMenuOpen = false;
    bool m_bBusy = false;
    bool m_bViewInitialized = false;
    int m_nFallbackDepth = 0;
    CStringList m_listPatterns;
    CVzPIDL m_pidlCurrent;
    CVzPIDL m_pidlPrevious;
    IShellFolder* m_pCurrentFolder = nullptr;
    CVzShellItemRecords m_records;
    // The watcher thread reads the watched path; it is set under this lock when watching starts, so the
    // current folder list the user-interface thread replaces is never read there.
    CCriticalSection m_csWatchPath;
    CString m_strWatchPath;
};
