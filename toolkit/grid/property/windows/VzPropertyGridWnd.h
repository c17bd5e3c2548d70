// CVzPropertyGridWnd: a tree grid window that shows one property store as name/value rows: column 0
// holds the item names (and the tree), column 1 a copy of each value's cell. It keeps rows and items
// mapped both ways, applies finished edits to the items, keeps the focus and expansion in step with
// the control's other views, and paints categories, modified and read-only values in their own look.
// The property grid control creates its two views, CVzPropertyGridWndCategorized and
// CVzPropertyGridWndSorted, by class.
#pragma once

#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/grid/tree/VzTreeGridWnd.h"

#include "framework/include/afxtempl.h"

class CVzPropertyGridCtrl;
class CVzPropertyItem;
class CVzPropertyStore;
class CVzPropertyValue;

class CVzPropertyGridWnd : public CVzTreeGridWnd
{
    DECLARE_DYNCREATE(CVzPropertyGridWnd)
public:
    // ---- view flags ----
    static constexpr BYTE kViewAutoDelete = 0x01, kViewThemedBackground = 0x02, kViewPlainGrid = 0x04,
                          kViewPlainFocusRects = 0x08, kViewSortCategories = 0x10, kViewSortValues = 0x20,
                          kViewCategoryChecks = 0x40, kViewValueChecks = 0x80;
    static constexpr BYTE kDefaultViewFlags = kViewSortCategories;
    // ---- look flags ----
    static constexpr BYTE kLookCheckRelatives = 0x01, kLookSyncWidths = 0x02, kLookReadOnlyColors = 0x04,
                          kLookBoldModifiedName = 0x08, kLookBoldModifiedValue = 0x10;
    static constexpr BYTE kDefaultLookFlags = 0x1E;
    // ---- layout ----
    static constexpr int kNameColumn = 0, kValueColumn = 1, kColumnCount = 2;
    static constexpr int kDefaultIndent = 14, kDefaultDividerStep = 3, kMinColumnWidth = 30,
                         kInitialNameWidth = 100, kRowHeightPadding = 6, kNoFixedIndent = -1,
                         kColumnDragMargin = 3;
    // The non-client frame on every side.
    static constexpr int kFrameWidth = 1;
    // The system command that resets the focused value.
    static constexpr UINT kResetCommandId = 30390;
    // ---- paint-manager and grid colours ----
    static constexpr int kColorCategory = 1000, kGridColorCategoryText = 21, kGridColorReadOnly = 16,
                         kGridColorFocusedReadOnlyName = 14;

    explicit CVzPropertyGridWnd(CVzPropertyGridCtrl* pCtrl = nullptr);
    ~CVzPropertyGridWnd() override;

    // ---- creation and owner ----
    virtual bool Create(CWnd* pParent, UINT nId, bool bVisible);
    virtual CVzPropertyGridCtrl* SetPropertyGridCtrl(CVzPropertyGridCtrl* pCtrl);
    virtual CVzPropertyGridCtrl* GetPropertyGridCtrl() const { return m_pCtrl; }
    virtual CVzPropertyStore* GetPropertyStore();

    // ---- rows from items ----
    virtual void RebuildRows();
    virtual void FillRows(CVzPropertyItem* pItem, CVzPropertyItem* pParent);
    virtual CVzTreeGridCellNode* InsertItemRow(CVzPropertyItem* pItem, int nPosition,
                                               CVzTreeGridCellNode* pParent, bool bRedraw);
    virtual CVzTreeGridCellNode* InsertItemRowSorted(CVzPropertyItem* pItem, CVzTreeGridCellNode* pParent,
                                                     bool bRedraw);
    virtual CVzTreeGridCellNode* FindNodeOfItem(const CVzPropertyItem* pItem) const;
    // The item of the node or of its nearest ancestor that has one.
    virtual CVzPropertyItem* FindItemOfNode(CVzTreeGridCellNode* pNode);
    virtual void RemoveItemRow(CVzTreeGridCellNode* pNode, bool bRedraw);
    virtual void RemoveItemRowOfItem(CVzPropertyItem* pItem, bool bRedraw);
    virtual void RefreshMixedCompoundRows(CVzPropertyItem* pItem);
    virtual void RefreshCompoundRows(CVzPropertyItem* pItem);
    virtual void RefreshMixedCompoundParts(CVzPropertyValue* pValue);
    virtual void RefreshCompoundParts(CVzPropertyValue* pValue);
    virtual void RefreshMixedCompoundAncestors(CVzPropertyItem* pItem);
    virtual void RefreshCompoundAncestors(CVzPropertyItem* pItem);
    virtual void ShowItemContextMenu(CWnd* pWnd, CPoint ptClient, CVzPropertyItem* pItem);
    virtual void UpdateDefaultRowHeight(bool bRedraw);
    virtual void SyncColumnWidths();
    virtual void FitColumnsToRect(const CRect& rect);
    virtual bool RefreshCheckBoxes(CVzPropertyItem* pItem, bool bRecursive);
    virtual void OnItemCheckClicked(bool bChecked, CVzTreeGridCellNode* pNode);
    // Applies the edited copy in a value row to its item, the enclosing compounds and the other views.
    virtual void ApplyEditedValue(CVzGridCell* pCell, int nColumn, int nRow);

    void SetNameColumnProportion(double dProportion);
    // Lays the grid out again after the header cells took new widths.
    void OnColumnWidthsChanged();
    void FitColumnsToClient();
    // Sets a column's width, limited to 0 .. the layout width - 3, plus the fixed name indent of a view
    // that has one.
    void SetColumnExtent(int nColumn, int nWidth);
    // The cell of the node's column, or null.
    CVzGridCell* GetRowCell(CVzTreeGridCellNode* pNode, int nColumn);
    // The item of the focused row, or null.
    CVzPropertyItem* GetFocusedItem();
    bool IsCategoryRow(int nRow);
    // The grid's hover highlight bits are taken away while the mouse is over a category row and given
    // back when it leaves.
    void HoldHoverHighlight(bool bHold);

    // ---- options ----
    BYTE m_nViewFlags = kDefaultViewFlags;
    BYTE m_nLookFlags = kDefaultLookFlags;
    int m_nFixedNameIndent = kNoFixedIndent;
    int m_nDividerStep = kDefaultDividerStep;
    CBrush m_brushCategory;
    CBrush m_brushIndent;

    // ---- scroll bar: the window's own embedded vertical bar; no horizontal one ----
    static constexpr UINT kScrollBarId = 1;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    bool IsScrollBarVisible(bool bHorz) const override;
    // The bar stands inside the client area: when it comes or goes, the columns are fitted again to
    // the room it leaves, which no WM_SIZE tells.
    void UpdateScrollBars() override;

    // ---- tree and grid overrides ----
    void InitTree() override;
    bool ExpandNode(CVzTreeGridCellNode* pNode, int nMode, bool bRedraw) override;
    bool QueryDrawTreeLines(CDC&, int, int, const CRect&) override { return false; }
    CPoint SetFocusCell(CPoint* pptOld, CPoint ptNew, bool bEnsureColumn, bool bEnsureRow, bool bSelect,
                        bool bRedraw, bool* pbRefused = nullptr) override;
    // The engine's input, editing and colour hooks lead to this window's own operations below.
    bool OnBaseGridKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags) override
    {
        return HandleKeyDown(bDown, nChar, nRepeat, nFlags);
    }
    bool OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point) override
    {
        return HandleMouseClick(nButton, nEvent, nFlags, point);
    }
    bool OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType,
                             int nRowType, const CRect& rcExtra, const CRect& rcCell, const CRect& rcEditor,
                             bool bRestart, LPCTSTR pszInitialText, HWND hWndParent) override
    {
        return BeginInplaceEdit(nShownColumn, nShownRow, nColumn, nRow, nColumnType, nRowType, rcExtra, rcCell,
                                rcEditor, bRestart, pszInitialText, hWndParent);
    }
    bool OnEditorMessageHook(CVzGridCell* pCell, const GridCellPlace& place, MSG& msg,
                             HWND hWndEditor) override
    {
        return OnEditorKey(pCell, place, msg, hWndEditor);
    }
    COLORREF QueryThemeHook(const CVzGridCell* pCell, const GridCellPlace& place, int nQuery,
                            bool bEnabled) override
    {
        return QueryCellColor(pCell, place, nQuery, bEnabled);
    }
    // Tab, Enter, Space, Ctrl+Left/Right and check toggling.
    virtual bool HandleKeyDown(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags);
    // Right-button focus; a double click on a value's name edits the value.
    virtual bool HandleMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point);
    // Focuses the edited row first.
    virtual bool BeginInplaceEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType,
                                  int nRowType, const CRect& rcExtra, const CRect& rcCell, const CRect& rcEditor,
                                  bool bRestart, LPCTSTR pszInitialText, HWND hWndParent);
    // Tab inside an in-place editor.
    virtual bool OnEditorKey(CVzGridCell* pCell, const GridCellPlace& place, MSG& msg, HWND hWndEditor);
    // Read-only values and category names in their own text colours.
    virtual COLORREF QueryCellColor(const CVzGridCell* pCell, const GridCellPlace& place, int nQuery,
                                    bool bEnabled);
    void OnCellValueChanged(CVzGridCell* pCell, int nColumn, int nRow, int nColumnType, int nRowType,
                            bool bAfterEdit) override;
    bool HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0, bool bDetectHalf) override;
    bool IsCellSelected(int nColumn, int nRow) const override;
    HFONT QueryCellFont(CVzGridCell* pCell, const GridCellPlace& place, bool& bDelete) override;
    void OnBaseGridAdjustCellRects(int nColumn, int nRow, int nColumnType, int nRowType, CRect& rcCell,
                                   CRect& rcInner) const override;
    void DrawFocusRectOnDc(CDC& dc, const CRect& rect) override;
    void PaintBackground(CDC& dc, bool bFocused) override;
    void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                   const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags) override;
    // Category rows have no grid lines of their own, unless in the plain grid look.
    bool HasGridLines(bool bHorz) const override;
    void OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent) override;
    // A dragged column stays within the client width, less a small margin.
    void OnBaseGridAdjustExtent(int& nExtent, int nMin, int nMax, const GridHitInfo& hit,
                                bool bColumns) override;
    // Invalidates the row of the node over the full client width.
    void InvalidateRow(CVzTreeGridCellNode* pNode);

protected:
    // The item's row takes a copy of its value cell, the edit mark cleared, and is repainted; the row's
    // cell, or null when the item has no value cell or no row.
    CVzGridCell* CopyValueCellToRow(CVzPropertyItem* pItem);
    // The item's row shows its value text, the edit mark cleared and the text hidden while the values
    // under it differ, and is repainted.
    void ShowMixedValueTextInRow(CVzPropertyItem* pItem);
    // Whether the row's item is a modified value, whose name and value are painted bold.
    bool IsRowItemModified(int nRow);
    // Whether the row's item is a part of a compound or mixed compound that stands in the store itself.
    bool IsRowInStoreLevelCompound(int nRow);
    void PaintCategoryFocus(CDC& dc, int nRow, const CRect& rcText);
    // Moves the focus one row for Tab; starts editing a value row unless an edit just failed.
    void TabToRow(bool bBack, bool bFromEditor);
    void DropPendingClickMessages();
    bool MoveDivider(bool bRight);
    // Sets the same cell into the item's row in every view of the control, this one included.
    void AssignRowCellEverywhere(CVzPropertyItem* pItem, const CVzGridCell* pCell, bool bMixedHides);

    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnResetCommand();
    DECLARE_MESSAGE_MAP()

    CVzPropertyGridCtrl* m_pCtrl = nullptr;
    CVzScrollBar m_wndScrollBar;
    CMap<CVzTreeGridCellNode*, CVzTreeGridCellNode*, CVzPropertyItem*, CVzPropertyItem*> m_mapNodeToItem;
    CMap<const CVzPropertyItem*, const CVzPropertyItem*, CVzTreeGridCellNode*, CVzTreeGridCellNode*>
        m_mapItemToNode;
    bool m_bFocusSyncGuard = false;
    bool m_bEditFailed = false;
    // A Tab pressed in an editor, carried out once the editing loop has ended.
    enum : int
    {
        kNoEditorTab,
        kEditorTab,
        kEditorShiftTab
    };
    int m_nPendingEditorTab = kNoEditorTab;
    // The layout width the columns were last fitted to.
    int m_nFittedWidth = -1;
    // Extended style bits that highlight hovered inner and outer cells, and those of them held back.
    static constexpr DWORD kExHoverHighlightCells = 0xC0;
    DWORD m_dwHeldHoverBits = 0;
    // The inner row whose cell is being painted, -1 otherwise: its grid lines depend on the row.
    int m_nPaintedRow = -1;

private:
    void PaintBorder(CDC& dc);
};
