// CVzReportGridWnd: a tree grid that shows records under one header row of report columns, sorts them
// by a list of columns and groups them by the first ones. The columns are registered with the grid
// (found again by name and category), the records are report items whose cells the data provider
// keeps, and every change of sorting, grouping or shown columns goes through a sort order that the
// grid validates before it rebuilds the rows. Callers save and restore the user's arrangement through
// ReportStateSerialize; the themes read its options, columns and shared header image. It scrolls by
// two themed scroll bars of its own.
#pragma once

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/grid/report/VzReportGridColumn.h"
#include "toolkit/grid/report/VzReportGridDataProvider.h"
#include "toolkit/grid/report/VzReportGridItem.h"
#include "toolkit/grid/report/VzReportGridSortOrder.h"
#include "toolkit/grid/scroll/VzNSB.h"
#include "toolkit/grid/tree/VzTreeGridWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <map>
#include <string>
#include <vector>

class CVzReportGridCategoryComboBox;
class CVzReportGridColumnChooserWnd;
class CVzReportGridGroupAreaWnd;

class CVzReportGridWnd : public CVzNSB<CVzTreeGridWnd>, public CVzReportGridDataProvider::IRefusalSink
{
    DECLARE_DYNCREATE(CVzReportGridWnd)
public:
    // ---- Report options ----
    static constexpr DWORD kOptionPreview = 0x01, kOptionStyledGroups = 0x02, kOptionExpandAfterRegroup = 0x04,
                           kOptionHeaderMenu = 0x08, kOptionColumnsMenu = 0x10, kOptionBoldCaptions = 0x20,
                           kOptionGroupedStayVisible = 0x40, kOptionLastColumnHideable = 0x80,
                           kDefaultOptions = 0x1E;
    // Paint-context bits the themes read.
    static constexpr BYTE kPaintingGroupArea = 0x01, kPaintingHeaderForGrid = 0x02;
    static constexpr int kDefaultMaxGroupCount = 0x7FFF;
    // Group rows with the styled look: space above and below, and the underline's height.
    static constexpr int kStyledGroupSpaceAbove = 12, kStyledGroupSpaceBelow = 4, kGroupUnderline = 2;
    static constexpr int kPreviewSpaceBelow = 4;
    // Cell paint flags the background hook answers: the cell paints its background itself, or it is
    // painted already.
    static constexpr DWORD kCellPaintsBackground = 0x80, kCellBackgroundPainted = 0x200;
    // The second grid style word's bit: columns share the client width.
    static constexpr DWORD kStyle2FitColumns = 0x1000;
    // Texts with their fallbacks.
    static constexpr UINT kIdsSortTip = 30500, kIdsChooserCaption = 30501, kIdsChooserEmpty = 30508,
                          kIdsGroupAreaEmpty = 30502, kIdsEmptyView = 30503, kIdsCannotGroup = 30504,
                          kIdsCannotSort = 30505, kIdsCannotGroupNamed = 30506, kIdsCannotSortNamed = 30507,
                          kIdsGroupLimit = 30509;
    // State stream option bits.
    static constexpr DWORD kStateWithSortOrder = 0x1, kStateWithAlignment = 0x2, kStatePreview = 0x4,
                           kStateGroupArea = 0x8;
    // Column record flag: the column is in the stored sort order.
    static constexpr DWORD kRecordInSortOrder = 0x20;
    static constexpr DWORD kAlignmentMask = 0x3333;
    // The "&Columns" sub-menu's first command id, one more per listed column.
    static constexpr UINT kFirstColumnMenuCommandId = 15000;
    // Control ids of the companions.
    static constexpr UINT kColumnChooserId = 7000, kGroupAreaId = 7001;
    // The drop target an empty header offers at its left edge.
    static constexpr int kEmptyHeaderTargetWidth = 10;

    CVzReportGridWnd();
    ~CVzReportGridWnd() override;

    // ---- Options ----
    virtual DWORD GetReportOptions() const { return m_dwReportOptions; }
    // The old word; with redraw and a window any mouse mode ends first.
    virtual DWORD ModifyReportOptions(DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    virtual DWORD GetReportOptionsEx() const { return m_dwReportOptionsEx; }
    virtual DWORD ModifyReportOptionsEx(DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    virtual int GetMaxGroupCount() const { return m_nMaxGroupCount; }
    // Lowers the current order's group count to the new limit (the surplus stays as sort columns).
    virtual void SetMaxGroupCount(int nCount, bool bRedraw);
    virtual void ShowGroupLimitMessage();

    // ---- Sort order ----
    virtual const CVzReportGridSortOrder& GetSortOrder();
    // Validates, hides the new group columns (unless they stay visible) and regroups.
    virtual bool SetSortOrder(const CVzReportGridSortOrder& order, bool bShowMessages, bool bRedraw);
    virtual bool Regroup(bool bRedraw);
    virtual bool ValidateSortOrder(const CVzReportGridSortOrder& order, bool bShowMessages);
    void ShowColumnRefusedMessage(const CVzReportGridSortOrder& order, int nIndex, bool bGrouping) override;
    // Expands every group row with report option 0x04.
    virtual void OnRegroupDone();

    // ---- Companion windows (VzReportGridWndChooser.cpp, VzReportGridWndHeader.cpp) ----
    // Each is created on first request; null while the grid has no window.
    virtual CVzReportGridCategoryComboBox* GetCategoryComboBox();
    virtual bool IsCategoryComboBoxVisible();
    virtual void ShowCategoryComboBox(bool bShow);
    virtual CVzReportGridColumnChooserWnd* GetColumnChooser();
    virtual bool IsColumnChooserVisible();
    virtual void ShowColumnChooser(bool bShow);
    virtual CVzReportGridGroupAreaWnd* GetGroupArea();
    virtual bool IsGroupAreaVisible();
    virtual void ShowGroupArea(bool bShow);
    // Moves the chooser into its mini frame or back into the grid, as its dock position asks.
    virtual void ColumnChooserFloatOrDock();
    virtual CVzReportGridColumnChooserWnd* CreateColumnChooser();
    virtual CVzReportGridCategoryComboBox* CreateCategoryComboBox();
    virtual CVzReportGridGroupAreaWnd* CreateGroupArea();
    // The companions' texts.
    virtual CString GetSortTipText(CVzReportGridColumn* pColumn);
    virtual CString GetChooserEmptyText();
    virtual CString GetChooserCaption();
    // The drop-target hit test of the header during a drag: with no column shown the header row
    // answers a 10-pixel target at the left edge.
    virtual void SameAreaHit(GridHitInfo& hit);
    // Lays the grid and its docked companions out again; with redraw and a window, repaints.
    void RedrawAfterReportChange(bool bRedraw);
    // A companion window is being destroyed: the grid forgets it.
    void OnCompanionDestroyed(CWnd* pWnd);

    // ---- Header context menu (VzReportGridWndMenu.cpp) ----
    virtual CString GetCommandProfileName() const { return m_strCommandProfile; }
    virtual bool RegisterCommandProfile();
    virtual void UnregisterCommandProfile();
    virtual CVzReportGridColumn* GetContextColumn() const { return m_pContextColumn; }
    // The column's menu (or, without a column, the header's) at the screen point; false when refused.
    virtual bool ShowColumnContextMenu(CWnd* pWndAsking, CVzReportGridColumn* pColumn, CPoint ptScreen,
                                       const CRect* prcExclude, DWORD dwTrackFlags);
    virtual bool BuildColumnContextMenu(CVzPopupMenuWnd* pPopup);

    // ---- Columns ----
    // A new column, shown last or hidden; null when refused.
    virtual CVzReportGridColumn* ColumnRegister(LPCTSTR pszName, LPCTSTR pszCategory, bool bShow, bool bRedraw,
                                                CRuntimeClass* pCellClass = nullptr);
    // Shows (at the shown position, -1 the end) or hides (at the hidden position) the named column,
    // every column of the category without a name, or every column without both.
    virtual bool ColumnActivate(LPCTSTR pszName, LPCTSTR pszCategory, bool bShow, int nPosition, bool bRedraw);
    virtual bool ColumnIsActive(LPCTSTR pszName, LPCTSTR pszCategory);
    virtual CVzReportGridColumn* ColumnFind(LPCTSTR pszName, LPCTSTR pszCategory);
    virtual int ColumnGetCount(bool bShown, bool bHidden);
    // Enumeration in registration order; a null category matches every category.
    virtual POSITION ColumnGetStartPosition(LPCTSTR pszCategory, bool bShown, bool bHidden);
    virtual CVzReportGridColumn* ColumnGetNext(POSITION& position, LPCTSTR pszCategory, bool bShown, bool bHidden);
    virtual bool ColumnUnregister(CVzReportGridColumn* pColumn, bool bRedraw);
    virtual bool ColumnIsRegistered(const CVzReportGridColumn* pColumn) const;
    virtual void ColumnApplyStyleToCells(CVzReportGridColumn* pColumn, CVzTreeGridCellNode* pNode, DWORD dwValue,
                                         DWORD dwMask, bool bExtended, bool& bChanged);
    virtual void ColumnModifyStyle(CVzReportGridColumn* pColumn, DWORD dwValue, DWORD dwMask, bool bExtended,
                                   bool bRedraw);
    virtual void ColumnSetIconAlignH(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw);
    virtual void ColumnSetIconAlignV(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw);
    virtual void ColumnSetTextAlignH(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw);
    virtual void ColumnSetTextAlignV(CVzReportGridColumn* pColumn, DWORD dwValue, bool bRedraw);
    virtual bool ColumnStaysVisibleWhenGrouped(LPCTSTR pszName, LPCTSTR pszCategory);
    // Keep the category combo box in step with the category map.
    virtual void OnCategoryAdded(LPCTSTR pszCategory);
    virtual void OnCategoryRemoved(LPCTSTR pszCategory);

    int ColumnUnregisterAll(LPCTSTR pszName, LPCTSTR pszCategory, bool bRedraw);
    bool ColumnActivateByObject(CVzReportGridColumn* pColumn, bool bShow, int nPosition, bool bRedraw);
    bool ColumnIsActiveByObject(CVzReportGridColumn* pColumn);
    void ColumnCollect(LPCTSTR pszCategory, std::vector<CVzReportGridColumn*>& columns, bool bShown, bool bHidden);
    // Called by a column's name and category setters before they store the new values.
    bool ColumnRenameNotify(LPCTSTR pszOldName, LPCTSTR pszOldCategory, LPCTSTR pszNewName, LPCTSTR pszNewCategory,
                            bool bRedraw);
    bool IsPreviewEnabled() const { return (m_dwReportOptions & kOptionPreview) != 0; }
    void EnablePreview(bool bEnable, bool bRedraw);

    // ---- Items ----
    // nCount new items at the end of the root's children, ungrouped until the next regroup.
    virtual bool ItemInsert(int nCount, std::vector<CVzReportGridItem*>& items, bool bRegroup, bool bRedraw);
    // Removes the item and every group row that becomes empty on the way up.
    virtual bool ItemRemove(CVzReportGridItem* pItem, bool bFocusNextRow, bool bRedraw);
    virtual bool ItemRemoveEntry(CVzReportGridItem* pItem, bool bFocusNextRow, bool bRedraw)
    {
        return ItemRemove(pItem, bFocusNextRow, bRedraw);
    }
    virtual int ItemRemoveAll(bool bRedraw);
    // Adds the expanded subtree of every selected group row to the selection; pAfter is the node after
    // the selection (or before it), null when none.
    virtual bool ExtendSelectionOverGroups(bool bRedraw, CVzTreeGridCellNode** ppAfter);
    // Selects the node's row and, when expanded, its children's; the last row handled.
    virtual int SelectNodeRows(CVzTreeGridCellNode* pNode);
    virtual bool ItemRemoveSelected(bool bRedraw);
    virtual bool ItemIsOwned(CVzTreeGridCellNode* pNode);
    virtual CVzGridCell* ItemGetCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem,
                                     CRuntimeClass* pClass = nullptr, bool bCopyDefault = false,
                                     bool bColumnDefault = true);
    virtual bool ItemSetCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem, const CVzGridCell* pValue,
                             bool bReplace = true, CRuntimeClass* pClass = nullptr);
    virtual CVzReportGridItem* ItemGetFocused();
    virtual CVzReportGridItem* NodeToItem(CVzTreeGridCellNode* pNode) { return static_cast<CVzReportGridItem*>(pNode); }
    virtual void OnItemInserted(CVzReportGridItem* pItem) {}

    // ---- Painting (VzReportGridWndPaint.cpp) ----
    virtual void PaintGroupRow(CDC& dc, CVzTreeGridCellNode* pNode, int nRow, const CRect& rcCell,
                               const CRect& rcContent, DWORD dwPaintFlags);
    virtual void GetGroupRowCaption(CVzTreeGridCellNode* pNode, CString& strCaption, int nGroupLevel);
    virtual CString GetGroupAreaEmptyText();
    virtual CString GetEmptyViewText();
    // Extra height above (bBelow false) or below an item or group row.
    virtual int GetItemExtraSpace(CVzReportGridItem* pItem, bool bBelow);
    // True only when the theme painted.
    virtual bool PaintHeaderBackground(CDC& dc, const CRect& rect, CObject* pSource, DWORD dwPaintFlags);
    virtual void PaintItemPreview(CDC& dc, const CRect& rect, CVzReportGridItem* pItem, CVzGridCell* pPreview);
    virtual COLORREF GetItemPreviewTextColor(CVzReportGridItem* pItem, CVzGridCell* pPreview);

    // ---- Persistence (VzReportGridWndState.cpp) ----
    // A column named outside memory. Pairs order by category, then name, each by UTF-16 code units.
    struct StringPair_t
    {
        CString strCategory, strName;
        bool operator<(const StringPair_t& other) const;
        bool operator==(const StringPair_t& other) const;
    };
    virtual bool ReportStateSerialize(CArchive& ar, bool bWithAlignment, bool bWithSortOrder, bool bThrow,
                                      bool* pbChanged);
    virtual bool ColumnsSerialize(CArchive& ar, bool bRedraw, bool bThrow);

    // ---- What the themes read ----
    CVzReportGridDataProvider* GetReportDataProvider();
    BYTE GetPaintContext() const { return m_nPaintContext; }
    void ModifyPaintContext(BYTE nAdd, BYTE nRemove) { m_nPaintContext = BYTE((m_nPaintContext & ~nRemove) | nAdd); }
    bool HasHeaderFrameOption() const { return (m_dwReportOptions & kOptionStyledGroups) != 0; }
    // Either of the two options the flat header looks read: the preview rows or the styled groups.
    bool HasPreviewOrStyledGroups() const
    {
        return (m_dwReportOptions & (kOptionPreview | kOptionStyledGroups)) != 0;
    }
    bool FitsColumnsToClient() const { return (m_dwGridStyle2 & kStyle2FitColumns) != 0; }
    bool IsLastColumn(const CVzReportGridColumn* pColumn);
    bool PaintsThemed() const { return (m_dwScrollItemExStyle & kExThemeFirst) != 0; }
    // The header image shared by every report grid, drawn in nine parts with this padding.
    static CVzBitmap& GetSharedHeaderImage();
    static RECT GetSharedHeaderPadding();

    // ---- Grid overrides ----
    CVzGridDataProvider* GetDataProvider() override;
    bool InitAfterCreate() override;
    int GetColumnCount() const override;
    bool IsTreeColumn(int nColumn) const override;
    bool QueryDrawTreeLines(CDC&, int, int, const CRect&) override { return false; }
    void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                   const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags) override;
    void OnBaseGridPaintRowBand(CDC& dc, int nRow, DWORD dwArea, const CRect& rcBand, bool bAfter) override;
    void PaintExpandButton(CDC& dc, CVzTreeGridCellNode* pNode, bool bExpanded, const CRect& rcButton) override;
    // The header row's background under and beside its columns.
    void PaintAreaBackground(CDC& dc, const CRect& rect, DWORD dwArea) override;
    // Styled group rows keep the header image under the column headers.
    bool PaintBackgroundHook(CDC& dc, CVzGridCell* pCell, const GridCellPlace& place) override;
    // No horizontal lines through a group row, and none at all around a styled one.
    bool HasGridLines(bool bHorz) const override;
    bool EnsureColumnVisible(int nColumn, bool bRedraw) override;
    bool EnsureRowVisible(int nRow, bool bRedraw) override;
    // Skipped while a regroup runs: the rows are half built.
    void UpdateScrollBars() override;
    // Does nothing: the rows' order comes only from regrouping.
    bool SortData(bool bColumns, const CVzGridDataSortOrder& order, bool bAdd, bool bInvert, bool bRedraw) override;
    bool OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType, int nRowType,
                             const CRect& rcExtra, const CRect& rcCell, const CRect& rcEditor, bool bRestart,
                             LPCTSTR pszInitialText, HWND hWndParent) override;
    void OnHeaderDragRemove(const GridHitInfo& hitDragged) override;
    void HitTestHeaderDrop(const GridHitInfo& hitDragged, GridHitInfo& hitDrop, int x, int y) override;
    bool OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point) override;
    // The header-filter menu's sort commands change a copy of the sort order.
    bool HeaderFilterSortHook(int nKey, bool bColumns, bool bAscending, bool bAdd) override;
    int OnHeaderDragOutside(int nPhase, int nTarget, CPoint point, CVzGridCell* pCell, const GridHitInfo& hit,
                            CVzContentExpandWnd* pMarker, CVzContentExpandWnd* pImage) override;

    // ---- Row behaviour (VzReportGridWndRows.cpp) ----
    // Filters compare and collect items only; while grouped, a group row left without a shown item
    // is hidden.
    void ApplyValueFilter(CVzTreeGridCellNode* pNode, const std::vector<int>& columns, int nOuterRow, bool bTop,
                          int nDepth, bool bLeavesOnly) override;
    using CVzTreeGridWnd::CollectColumnValues;
    void CollectColumnValues(CVzTreeGridCellNode* pNode, CVzSortedStringArray& values, int nColumn, bool bLeavesOnly,
                             bool bIncludeHidden) override;
    // Every registered column's filter, shown or hidden.
    void ResetHeaderFilters(bool bTopRows, bool bBottomRows, bool bLeftColumns, bool bRightColumns) override;
    // An edit in a column of the sort order regroups, so that the item moves to its place.
    void OnCellValueChanged(CVzGridCell* pCell, int nColumn, int nRow, int nColumnType, int nRowType,
                            bool bAfterEdit) override;
    bool CanCollapseByKey(CVzTreeGridCellNode* pNode, int nColumn) override;
    bool CanFocusParentByKey(CVzTreeGridCellNode* pNode, int nColumn) override;
    bool UsesGridRowExtents() const override;
    // A fitted record or group row keeps its new height in its node.
    bool FitRowToContent(int nRow, int nRowType, bool bOuter, bool bInner, bool bInViewOnly,
                         bool bRedraw) override;
    // Selection is by whole rows: a cell is selected when column 0 of its row is.
    void NormalizeSelectionRange(CRect& rcRange) const override;
    bool IsCellSelected(int nColumn, int nRow) const override;
    bool GetSelectionForCell(int nColumn, int nRow) const override;
    // The focused cell's text takes theme colour 18 where the theme gives none.
    COLORREF QueryThemeHook(const CVzGridCell* pCell, const GridCellPlace& place, int nQuery,
                            bool bEnabled) override;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    afx_msg void OnDestroy();
    // Context-menu commands on the context column.
    afx_msg void OnSortCommand(UINT nId);
    afx_msg void OnUpdateSortCommand(CCmdUI* pCmdUI);
    afx_msg void OnGroupBy();
    afx_msg void OnUpdateGroupBy(CCmdUI* pCmdUI);
    afx_msg void OnGroupBox();
    afx_msg void OnUpdateGroupBox(CCmdUI* pCmdUI);
    afx_msg void OnFieldChooser();
    afx_msg void OnUpdateFieldChooser(CCmdUI* pCmdUI);
    afx_msg void OnBestFit();
    afx_msg void OnUpdateBestFit(CCmdUI* pCmdUI);
    afx_msg void OnRemoveColumn();
    afx_msg void OnUpdateRemoveColumn(CCmdUI* pCmdUI);
    afx_msg void OnAlignCommand(UINT nId);
    afx_msg void OnUpdateAlignCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // A click on a column's item of the "&Columns" sub-menu.
    static void OnColumnMenuToggle(CVzPopupMenuWnd* pMenu, CVzPopupMenuWnd::MENUITEMDATA* pItem);
    bool FillColumnsSubMenu(CVzPopupMenuWnd* pPopup, int nPosition, LPCTSTR pszText);
    bool CanBestFit(CVzReportGridColumn* pColumn);
    // Shows or hides a companion whose parent is the grid, or (another parent) with its frame.
    void ShowCompanion(CWnd* pWnd, bool bShow, bool bRelayout);
    void PaintEmptyView(CDC& dc);
    // The group levels left of an item's first column: styled as one band, classic as a strip per level.
    void PaintIndentArea(CDC& dc, CVzTreeGridCellNode* pNode, const CRect& rcCell, const CRect& rcInner);
    // The selection across an inset cell and the focused cell's own fill, before the cell paints.
    void PaintItemCellFills(CDC& dc, int nColumn, int nRow, const CRect& rcCell, const CRect& rcInner);
    void PaintItemCellLines(CDC& dc, const CRect& rcCell, const CRect& rcInner);
    // A group row's cell as one band over the cell rectangle: its underline, selection, indent, button and
    // caption.
    void PaintGroupRowCell(CDC& dc, int nColumn, int nRow, const CRect& rcCell, const CRect& rcInner, DWORD dwArea,
                           DWORD dwPaintFlags);
    bool IsBelowGroupRow(int nRow);
    // One focus rectangle around the focused row, from its indent to its last column.
    void PaintRowFocus(CDC& dc, int nRow, const CRect& rcBand);
    // Suppressed while a cell paints: the row draws its own.
    void DrawFocusRectOnDc(CDC& dc, const CRect& rect) override;
    void PaintItems(CDC& dc, bool bFocused) override;
    DWORD ModifyOptionWord(DWORD& dwWord, DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    // Shows or hides one registered column; false when refused.
    bool ActivateOne(CVzReportGridColumn* pColumn, bool bShow, int nPosition);
    // ActivateOne, then the chooser lists the column's category again when the combo box shows it.
    bool ActivateAndRelist(CVzReportGridColumn* pColumn, bool bShow, int nPosition);
    CString LoadText(UINT nId, LPCTSTR pszFallback);
    // Hides the group rows below pNode that have no shown item; true when pNode shows something.
    bool HideEmptiedGroupRows(CVzTreeGridCellNode* pNode);
    // The focus is a cell of its own rather than the whole row.
    bool FocusesSingleCells() const;
    std::vector<CVzReportGridColumn*>* CategoryColumns(LPCTSTR pszCategory);
    // Gives back the layout and scroll locks a regroup holds.
    void ReleaseRegroupLocks();

    DWORD m_dwReportOptions = kDefaultOptions;
    DWORD m_dwReportOptionsEx = 0;
    BYTE m_nPaintContext = 0;
    // Non-zero while a cell paints.
    int m_nPaintNesting = 0;
    // Non-zero while a group row's band paints.
    int m_nGroupRowPainting = 0;
    // Set by the first post-create initialisation of the window.
    bool m_bInitialised = false;
    int m_nLayoutLock = 0;
    int m_nColumnScrollLock = 0;
    int m_nRowScrollLock = 0;
    int m_nMaxGroupCount = kDefaultMaxGroupCount;
    std::map<std::wstring, std::vector<CVzReportGridColumn*>> m_categories;
    // Registration order: the enumeration and the state stream follow it.
    std::vector<CVzReportGridColumn*> m_registered;
    CVzReportGridCategoryComboBox* m_pCategoryCombo = nullptr;
    CVzReportGridColumnChooserWnd* m_pColumnChooser = nullptr;
    CVzReportGridGroupAreaWnd* m_pGroupArea = nullptr;
    CVzReportGridItem* m_pMeasuredRow = nullptr;
    CString m_strCommandProfile;
    CVzReportGridColumn* m_pContextColumn = nullptr;
    UINT m_nFirstColumnMenuCommandId = kFirstColumnMenuCommandId;
};
