// CVzListCtrl: the toolkit's list view, the system list view with the toolkit header in place of its
// native one. A header click sorts the rows in the control by a multi-column order the header keeps and
// draws; a divider double-click fits a column; painting is double-buffered; Tab, Enter, Escape, the
// context-menu key and F2 behave as dialogs expect; and the column layout (widths, order, sort order,
// view mode) is saved in and loaded from the registry through the registry archiver.
#pragma once

#include "framework/include/afxcmn.h"
#include "framework/include/afxtempl.h"

#include "toolkit/controls/header/VzHeaderCtrl.h"
#include "toolkit/controls/list/VzListCtrlDataSortOrder.h"
#include "toolkit/core/hooks/VzHookSpy.h"
#include "toolkit/paint/VzPmHolderBridge.h"

// "Software\<company>\<product>\VaraZER\Profiles\<profile>\CVzListCtrl".
CString MakeListCtrlStateKey(LPCTSTR lpszCompany, LPCTSTR lpszProduct, LPCTSTR lpszProfile);

// The list is a hook spy listening to no kinds: a derived list registers the kinds it watches.
class CVzListCtrl : public CListCtrl, public CVzPmHolderBridge, public CVzHookSpy
{
    DECLARE_DYNCREATE(CVzListCtrl)
public:
    // Option bits: a header click sorts, Shift+click adds the column to the order, a divider
    // double-click fits the column to its content, or to its header item.
    static constexpr BYTE kSortOnHeaderClick = 0x01, kShiftClickAddsColumn = 0x02, kFitColumnToContent = 0x04,
                          kFitColumnToHeader = 0x08;
    // Posted to itself after creation or subclassing to take over the native header.
    static constexpr UINT kMsgSubclassHeader = WM_USER + 123;
    // A column not among the header's items reads this wide.
    static constexpr int kDefaultColumnWidth = 120;

    CVzListCtrl();
    ~CVzListCtrl() override;

    virtual bool EnsureHeaderSubclassed();
    virtual CVzHeaderCtrl* GetHeaderCtrl();
    // Every rule names a column of the header.
    virtual bool IsSortOrderValid(const CVzListCtrlDataSortOrder& order);
    // The rows' texts in the order's columns, ordinal (UTF-16 code units, case-sensitive); -1, 0 or 1.
    virtual int CompareItems(const CVzListCtrlDataSortOrder& order, int nItemA, int nItemB);
    // Exchanges the rows' texts, image, parameter and state.
    virtual void SwapItems(int nItemA, int nItemB);
    // Sorts rows first..last (-1: the last row) in place; false for an invalid order or range.
    virtual bool QuickSortItems(const CVzListCtrlDataSortOrder& order, int nFirst, int nLast);
    virtual void AutoSizeColumn(int nColumn, bool bFitContent, bool bFitHeader);
    // The column state as an archive: raises on a state that does not fit the current columns, and
    // applies nothing of a state it refuses.
    virtual void SerializeColumnState(CArchive& ar, bool bWidths, bool bOrder, bool bSortOrder,
                                      bool bViewMode);
    virtual bool LoadColumnState(LPCTSTR lpszCompany, LPCTSTR lpszProduct, LPCTSTR lpszProfile, HKEY hKeyRoot,
                                 bool bWidths, bool bOrder, bool bSortOrder, bool bViewMode);
    virtual bool SaveColumnState(LPCTSTR lpszCompany, LPCTSTR lpszProduct, LPCTSTR lpszProfile, HKEY hKeyRoot,
                                 bool bWidths, bool bOrder, bool bSortOrder, bool bViewMode);

    // kDefaultColumnWidth for a column not among the header's items.
    int GetColumnWidth(int nColumn);
    void SetColumnWidth(int nColumn, int nWidth);
    int GetFocusedItem() const;
    // Answers the item focused before.
    int FocusItem(int nItem, bool bSelect, bool bExclusive);
    void SetItemSelected(int nItem, bool bSelect);
    void CollectSelectedItems(CList<int, int>& listItems, bool bAtHead) const;
    void ModifyExtendedStyle(DWORD dwRemove, DWORD dwAdd);
    bool SortByCurrentOrder(int nFirst, int nLast);
    bool IsReadOnlyLabelEdit() const { return m_bReadOnlyLabelEdit; }

    HWND GetBridgeWindow() const override { return m_hWnd; }

    BYTE m_nOptions = kSortOnHeaderClick | kShiftClickAddsColumn | kFitColumnToHeader;
    bool m_bReadOnlyLabelEdit = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The reflected LVN_BEGINLABELEDIT: 0 lets the edit start; in read-only label mode the label
    // editor shows the text without taking changes.
    virtual LRESULT OnBeginLabelEdit(NMLVDISPINFOW& info);
    void PreSubclassWindow() override;

    CVzHeaderCtrl m_wndHeader;

private:
    // Reads a stored column state and applies it item by item; raises on a state that does not fit.
    void LoadColumnStateItems(CArchive& ar, DWORD dwMask, int nCount);
    void Paint();
    // Header notifications: true with *pResult set when handled here.
    bool OnHeaderNotify(NMHEADER& notify, LRESULT* pResult);
    void OnHeaderItemClick(int nColumn);
    // Key handling; true when the key is consumed.
    bool OnKeyDown(UINT nKey);
    // Enter and Escape press the dialog's OK or Cancel button.
    void ForwardDialogKey(UINT nKey);
};
