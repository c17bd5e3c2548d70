// CVzGridWnd: the grid whose cells live in a data provider. It binds the provider (created on first
// use), reaches cells by column, row and area, passes insertions and removals to the provider before
// the base, lets every cell paint, measure, hit-test and edit itself, keeps line extents in the
// header cells and runs the in-place editing loop. The richer grids of the toolkit derive from it and
// override the hooks the cells call back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"
#include "toolkit/grid/windows/VzGridBaseWnd.h"
#include "toolkit/grid/data/VzGridDataProvider.h"
#include "toolkit/paint/VzGridPaintSite.h"

class CVzContentExpandWnd;
class CVzGridCell;
class CVzGridCellHeaderFilter;
class CVzPopupInplaceListBox;
class CVzSortedStringArray;
class COleDataObject;
class COleDataSource;
class CVzGridOleDropSource;
class CVzGridOleDropTarget;
class COleDateTime;
struct GridCellEventInfo;
class COleDateTimeSpan;
struct VzCollectedCells;
struct VzLoadedCell;
struct GridCellEventInfo;

class CVzGridWnd : public CVzGridBaseWnd, public CVzGridDataProvider::IDataProviderEvents, public CVzGridPaintSite
{
    DECLARE_DYNCREATE(CVzGridWnd)
public:
    // Range walker base: visits the stored cells of a range set through the provider
    // (VzGridWndForEach.h).
    class for_each_abstract_t;

    // ---- grid style (word 1) ----
    static constexpr DWORD kEditTopRows = 0x1, kEditBottomRows = 0x2, kEditLeftColumns = 0x4,
                           kEditRightColumns = 0x8, kEditInner = 0x10, kEditorLeavesLeftRight = 0x20,
                           kEditorLeavesUpDown = 0x40;
    static constexpr DWORD kButtonsAlways = 0x80, kButtonsFocusedCell = 0x100, kButtonsFocusedRow = 0x200,
                           kButtonsFocusedColumn = 0x400, kButtonsHoveredCell = 0x800,
                           kButtonsHoveredRow = 0x1000, kButtonsHoveredColumn = 0x2000,
                           kButtonsSelectedCells = 0x4000, kButtonsSelectedRows = 0x8000,
                           kButtonsSelectedColumns = 0x10000, kButtonsMask = 0x1FF80;
    static constexpr DWORD kEditOnPress = 0x20000, kEditOnPressFocusedOnly = 0x40000,
                           kEditOnDoubleClick = 0x80000, kEditOnEnter = 0x100000,
                           kSortAddColumnsShift = 0x200000, kSortAddRowsShift = 0x400000,
                           kSortByTopRows = 0x800000, kSortByBottomRows = 0x1000000,
                           kSortByLeftColumns = 0x2000000, kSortByRightColumns = 0x4000000,
                           kEditOnTyping = 0x8000000, kEnterMovesDown = 0x10000000, kEditOnF2 = 0x20000000,
                           kEditorNoRestartLeftRight = 0x40000000, kEditorNoRestartUpDown = 0x80000000;
    static constexpr DWORD kDefaultGridStyle = 0x281E0090;
    // ---- grid style 2 ----
    static constexpr DWORD kPressedInnerColumn = 0x1, kPressedOuterColumn = 0x2, kPressedInnerRow = 0x4,
                           kPressedOuterRow = 0x8, kNoPressedLookRows = 0x10, kNoPressedLookColumns = 0x20, kDragHeaderRows = 0x40, kDragHeaderColumns = 0x100,
                           kPressedLines = 0xF, kRemoveColumnOnDrop = 0x400, kRemoveRowOnDrop = 0x800,
                           kFitColumns = 0x1000, kFitRows = 0x2000, kFitColumnFromOuter = 0x4000,
                           kFitColumnFromInner = 0x8000, kFitRowFromOuter = 0x10000,
                           kFitRowFromInner = 0x20000, kFitColumnInView = 0x40000, kFitRowInView = 0x80000,
                           kFitColumnMeasuresOuter = 0x100000, kFitColumnMeasuresInner = 0x200000,
                           kFitRowMeasuresOuter = 0x400000, kFitRowMeasuresInner = 0x800000,
                           kEmptyAreaShift = 24;
    // ---- grid style 3 ----
    static constexpr DWORD kCellsDragOut = 0x1, kAcceptDrops = 0x2;
    // Extended style bit: the provider fixes the structure (no insertion or removal by the grid).
    static constexpr DWORD kExProviderFixed = 0x10000000;
    // Extended style bit: the theme is asked first for cell backgrounds and colours.
    static constexpr DWORD kExThemeFirst = 0x80000000;
    // Paint flags the cells add to the walk's.
    static constexpr DWORD kPaintPressedColumn = 0x80, kPaintPressedRow = 0x100, kPaintDragImage = 0x200;
    // The button a header press is tracked for, in the cells' numbering (1 left, 2 right, 4 middle).
    static constexpr int kLeftButton = 1;
    // Block size of the provider made on first use.
    static constexpr int kProviderBlockSize = 32;
    // Period of the up and down buttons' auto-repeat, and the timer that drives it.
    static constexpr UINT_PTR kTimerButtonRepeat = 655;

    CVzGridWnd();
    ~CVzGridWnd() override;

    // ---- style words: add, remove, redraw; the old word ----
    DWORD GetGridStyle() const { return m_dwGridStyle; }
    virtual DWORD ModifyGridStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    DWORD GetGridStyle2() const { return m_dwGridStyle2; }
    virtual DWORD ModifyGridStyle2(DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    // The six empty-area options of grid style 2 (bits 24 to 29), by their place 0 to 5: 0 vertical lines,
    // 1 horizontal lines past the last column and row; the others are handed on as they are.
    static constexpr int kEmptyAreaOptions = 6;
    bool GetEmptyAreaOption(int nOption) const;
    void SetEmptyAreaOption(int nOption, bool bSet, bool bRedraw);
    DWORD GetGridStyle3() const { return m_dwGridStyle3; }
    virtual DWORD ModifyGridStyle3(DWORD dwAdd, DWORD dwRemove, bool bRedraw);

    // ---- provider and cells ----
    virtual CVzGridDataProvider* GetDataProvider();
    virtual CVzGridCell* GetCell(int nColumn, int nRow, int nColumnType = 0, int nRowType = 0,
                                 CRuntimeClass* pClass = nullptr, bool bUseDefault = true,
                                 bool bColumnDefault = true);
    CVzGridCell* GetCellAtHit(const GridHitInfo& hit);
    // GetCell with all of its arguments, for callers that must not reach an override's defaults.
    CVzGridCell* GetCellForward(int nColumn, int nRow, int nColumnType, int nRowType, CRuntimeClass* pClass,
                                bool bUseDefault, bool bColumnDefault)
    {
        return GetCell(nColumn, nRow, nColumnType, nRowType, pClass, bUseDefault, bColumnDefault);
    }
    // The provider's icon list; no icons without a provider.
    int GetProviderIconCount()
    {
        CVzGridDataProvider* pProvider = GetDataProvider();
        return pProvider ? pProvider->GetIconCount() : 0;
    }
    CVzCmdIcon* GetProviderIcon(int nIndex)
    {
        CVzGridDataProvider* pProvider = GetDataProvider();
        return pProvider ? pProvider->GetIcon(nIndex) : nullptr;
    }
    // The index the icon got; -1 without a provider.
    int AddProviderIcon(CVzCmdIcon* pIcon, int nPosition, bool bCopy)
    {
        CVzGridDataProvider* pProvider = GetDataProvider();
        return pProvider ? pProvider->AddIcon(pIcon, nPosition, bCopy) : -1;
    }
    CVzGridCell* GetTopOuterCell(int nColumn, int nRow, CRuntimeClass* pClass = nullptr, bool bUseDefault = true,
                                  bool bColumnDefault = true)
    {
        return GetCell(nColumn, nRow, 0, -1, pClass, bUseDefault, bColumnDefault);
    }
    CVzGridCell* GetBottomOuterCell(int nColumn, int nRow, CRuntimeClass* pClass = nullptr, bool bUseDefault = true,
                                  bool bColumnDefault = true)
    {
        return GetCell(nColumn, nRow, 0, 1, pClass, bUseDefault, bColumnDefault);
    }
    CVzGridCell* GetLeftOuterCell(int nColumn, int nRow, CRuntimeClass* pClass = nullptr, bool bUseDefault = true,
                                  bool bColumnDefault = true)
    {
        return GetCell(nColumn, nRow, -1, 0, pClass, bUseDefault, bColumnDefault);
    }
    CVzGridCell* GetRightOuterCell(int nColumn, int nRow, CRuntimeClass* pClass = nullptr, bool bUseDefault = true,
                                  bool bColumnDefault = true)
    {
        return GetCell(nColumn, nRow, 1, 0, pClass, bUseDefault, bColumnDefault);
    }
    // Gives every place of the block its own copy of the cell (null empties them).
    virtual bool RangeAssignCells(int nColumn, int nRow, const CVzGridCell* pCell, int nColumns, int nRows,
                                  int nColumnType, int nRowType, bool bRedraw);

    // ---- counts (overrides) ----
    int GetColumnCount() const override;
    int GetRowCount() const override;
    bool InsertColumns(int nPos, int nCount, bool bRedraw) override;
    int RemoveColumns(int nPos, int nCount, bool bRedraw) override;
    bool InsertRows(int nPos, int nCount, bool bRedraw) override;
    int RemoveRows(int nPos, int nCount, bool bRedraw) override;
    // A negative count, or one the provider refuses, leaves everything as it was and answers -1;
    // otherwise the previous count.
    int SetOuterColumnCountLeft(int nCount, bool bRedraw) override;
    int SetOuterColumnCountRight(int nCount, bool bRedraw) override;
    int SetOuterRowCountTop(int nCount, bool bRedraw) override;
    int SetOuterRowCountBottom(int nCount, bool bRedraw) override;
    bool HasItemRangeBegin(bool bHorz) const override;
    bool HasItemRangeEnd(bool bHorz) const override;
    bool IsColumnOutOfRange(int nColumn, DWORD dwFlags) const override;
    bool IsRowOutOfRange(int nRow, DWORD dwFlags) const override;
    // The provider decides on a new scroll situation of its virtual axes; the other axes' parts are cleared.
    bool OnViewStateChanging(const CVzScrollItemViewState& stateNew, const CVzScrollItemViewState& stateOld) override;
    // A new theme makes the provider's icons build their generated state images again.
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;
    // A window attached registers the drop target its style asks for; a window gone revokes it, and
    // neither keeps drag state from an earlier window.
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

    // ---- provider notifications ----
    void OnSortEnter(bool bColumns) override {}
    void OnSortLeave(bool bColumns) override;
    void OnSeriesSwap(bool bColumns, ULONG nFirst, ULONG nSecond, ULONG nSwapCounter) override;
    void OnSeriesMove(bool bColumns, ULONG nFrom, ULONG nTo) override;

    // ---- sorting: bColumns false sorts the inner rows by column keys, true the columns by row keys ----
    // The current order in inner numbers; false when the provider keeps none.
    virtual bool GetSortOrder(bool bColumns, CVzGridDataSortOrder& order);
    // Sorts by the order, or by the current one with these keys merged in (bAdd); bInvert reverses a
    // key clicked again.
    virtual bool SortData(bool bColumns, const CVzGridDataSortOrder& order, bool bAdd, bool bInvert,
                          bool bRedraw);
    // Sets (or clears) the sort arrows of the order's header cells.
    virtual void OnSortOrderChanged(bool bColumns, const CVzGridDataSortOrder& order, bool bSet);
    // The header cell being pressed while its press is tracked; names no cell otherwise.
    const GridHitInfo& GetHoverHitInfo() const { return m_hitPressedHeader; }
    // Tracks a press of the mouse button (1 left, 2 right, 4 middle) on a header cell until that button
    // is released; released on it, the data is sorted by the order.
    virtual bool TrackHeaderCellClick(CVzGridCell* pCell, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                      const CVzGridDataSortOrder& order, bool bAdd, bool bColumns);

    // ---- header filters (VzGridWndFilter.cpp) ----
    // A filter cell in an outer row filters the inner rows by its column; one in an outer column the
    // inner columns by its row. Lines are hidden through the provider's mapping.
    // Resets every active filter cell of the chosen outer areas and shows every line again.
    virtual void ResetHeaderFilters(bool bTopRows, bool bBottomRows, bool bLeftColumns, bool bRightColumns);
    // Stores or loads the filter states of one outer column (row); a stored set of filter cells other
    // than the grid's fails before any state changes. bThrow passes archive errors on.
    virtual bool SerializeColumnFilters(CArchive& ar, bool bNear, int nOuterColumn, bool bRedraw, bool bThrow);
    virtual bool SerializeRowFilters(CArchive& ar, bool bNear, int nOuterRow, bool bRedraw, bool bThrow);
    // Index -1 finds the first outer row (column) holding filter cells; true when one of its filters is
    // active. nFound is -1 when there is none.
    virtual bool FindHeaderFilterCell(bool bInOuterRows, int nIndex, bool bNear, int& nFound, bool& bFoundNear);
    // A filter cell's filter changed: its outer line's filters are applied again.
    virtual void OnHeaderFilterChanged(bool bRedraw, GridCellEventInfo& info);
    // The inner rows (columns) whose cell in the outer column (row) is an active filter, ascending.
    virtual void GetActiveFilterRows(int nOuterColumn, bool bNear, std::vector<int>& rows);
    virtual void GetActiveFilterColumns(int nOuterRow, bool bNear, std::vector<int>& columns);
    // Shows every inner column (row), then hides those an active filter of the outer line rejects.
    virtual void ApplyColumnFilters(int nOuterColumn, bool bNear, bool bRedraw);
    virtual void ApplyRowFilters(int nOuterRow, bool bNear, bool bRedraw);
    // Adds the distinct texts of an inner column's (row's) cells to the list, hidden lines included;
    // a missing cell is made by the grid's default-cell rule.
    static void CollectColumnTexts(CVzSortedStringArray& values, CVzGridWnd& grid, int nColumn);
    static void CollectRowTexts(CVzSortedStringArray& values, CVzGridWnd& grid, int nRow);
    // CollectColumnTexts (CollectRowTexts) over this grid; true.
    virtual bool CollectColumnValues(CVzSortedStringArray& values, int nColumn);
    virtual bool CollectRowValues(CVzSortedStringArray& values, int nRow);
    // A filter cell's sort command, before the cell sorts through SortData; true handles it.
    virtual bool HeaderFilterSortHook(int nKey, bool bColumns, bool bAscending, bool bAdd) { return false; }
    // Refills the offered values of the filter cells of an outer column (row), making filter cells
    // where the places are empty; -1 does every inner line. The last collect's answer.
    virtual bool ReloadOuterColumnFilterValues(int nRow, bool bNear, int nOuterColumn);
    virtual bool ReloadOuterRowFilterValues(int nColumn, bool bNear, int nOuterRow);
    // Whether the print leaves the line in: its first header cell decides.
    virtual bool IsColumnPrintable(int nColumn, bool bSkip);
    virtual bool IsRowPrintable(int nRow, bool bSkip);

    // ---- header drag (VzGridWndHeaderDrag.cpp): a dragged header moves its line, or removes it when
    // dropped off the header line and grid style 2 allows ----
    // A press must move this far on either axis to become a drag.
    static constexpr int kDragStartDistance = 4;
    static CSize GetDragStartDistance() { return CSize(kDragStartDistance, kDragStartDistance); }
    // Whether the header cell at the hit may be dragged: grid style 2 and the cell's extended style.
    bool IsHeaderDragAllowed(const CVzGridCell& cell, const GridHitInfo& hit) const;
    // Drags the header cell from the press point until the mouse button (1, 2 or 4) is released.
    virtual void DoHeaderCellDrag(CVzGridCell* pCell, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                  CPoint ptStart);
    // The header cell under the point in the dragged header's line; names no cell elsewhere.
    virtual void HitTestHeaderDrop(const GridHitInfo& hitDragged, GridHitInfo& hitDrop, int x, int y);
    virtual void OnHeaderDragMove(const GridHitInfo& hitDragged, const GridHitInfo& hitDrop);
    virtual void OnHeaderDragRemove(const GridHitInfo& hitDragged);
    // A drop target outside the header line (phase 0 moving, 1 dropped); -1: none, which the grid answers.
    virtual int OnHeaderDragOutside(int nPhase, int nTarget, CPoint point, CVzGridCell* pCell,
                                    const GridHitInfo& hit, CVzContentExpandWnd* pMarker,
                                    CVzContentExpandWnd* pImage)
    {
        return -1;
    }
    // Paints a cell as the dragged image shows it.
    virtual void PaintCellForDragImage(CDC& dc, int x, int y, int nColumn, int nRow, const CRect& rcCell,
                                       DWORD dwArea);
    // The dragged header's image, else the expanded cell.
    bool OnBaseGridPaintExpand(CDC& dc, const CRect& rcItem) override;
    bool OnBaseGridShowTip(const GridHitInfo& hit) override;
    bool OnBaseGridStartExpandTimer(const GridHitInfo& hit, UINT nDelay) override;
    // True centres the drag image on the cursor.
    virtual bool IsHeaderDragImageOffset() const { return false; }
    // The header being dragged and the marked drop place; each names no cell outside a drag.
    const GridHitInfo& GetHeaderDropHit() const { return m_hitHeaderDrop; }
    // The floating image of a dragged header; null before the first drag.
    const CVzContentExpandWnd* GetHeaderDragImageWnd() const { return m_pDragImageWnd.get(); }
    static CVzGridCell* stat_GetDraggedHeaderCell() { return g_pDraggedHeaderCell; }
    static CVzGridCell* stat_GetTrackedHeaderCell() { return g_pTrackedHeaderCell; }
    HCURSOR GetHeaderRemoveCursor() const { return m_hCursorHeaderRemove; }

    // ---- cell paint, extents and fitting ----
    void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                   const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags) override;
    COLORREF OnBaseGridQueryCellBackColor(int nColumn, int nRow, int nColumnType,
                                          int nRowType) const override;
    // ---- what the Office looks read to paint the grid's backgrounds (VzGridWndThemeSite.cpp) ----
    COLORREF QueryCellBackgroundColor(LONG nColumn, LONG nRow, int nColumnArea, int nRowArea, DWORD dwAreaCode,
                                      DWORD dwStateFlags) const override;
    HBRUSH GetStateBrush(int nBrushIndex) const override;
    COLORREF GetGridColor(int nColorIndex) const override;
    LONG GetGroupColumnCount(bool bSecondGroup) const override;
    bool OnBaseGridQueryEmptyAreaLines(bool& bVert, bool& bHorz, int& nWidth, int& nHeight) const override;
    int GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const override;
    int GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const override;
    bool GetColumnExtentRange(int nColumn, int& nMin, int& nMax) const override;
    bool GetRowExtentRange(int nRow, int& nMin, int& nMax) const override;
    void OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent) override;
    void OnBaseGridAdjustResizeHit(GridHitInfo& hit) override;
    void CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase) override;
    void GetVisibleRangeOffset(CRect& rcOffset) const override;
    // The cell's rectangles and the parts its layout divides it into; false when it is not laid out.
    virtual bool CalcCellPartRects(int nColumn, int nRow, int nColumnType, int nRowType, CRect* prcCell,
                                   CRect* prcExtra, GridCellLayout* pLayout, CPoint* pptShown = nullptr);
    // Spreads the available extent over the inner lines after the kept one (-1: all) by their weights.
    virtual void FitExtentsToClient(int nAvailable, bool bColumns, int nKept);
    virtual bool FitColumnToContent(int nColumn, int nColumnType, bool bOuter, bool bInner, bool bInViewOnly,
                                    bool bRedraw);
    virtual bool FitRowToContent(int nRow, int nRowType, bool bOuter, bool bInner, bool bInViewOnly,
                                 bool bRedraw);
    // The width the cells of the inner column need to show whole, without the column's spaces: what
    // FitColumnToContent gives it. 0 when no cell is measured.
    int MeasureColumnContent(int nColumn, bool bInViewOnly);
    virtual void AdjustFitColumnCell(int& nSize, CVzGridCell* pCell, int nColumn, int nRow, int nColumnType,
                                     int nRowType)
    {
    }
    virtual void AdjustFitRowCell(int& nSize, CVzGridCell* pCell, int nColumn, int nRow, int nColumnType,
                                  int nRowType)
    {
    }
    // The header cell that holds the extent of an inner column (row); null when there is none.
    CVzGridCell* GetExtentCell(bool bColumns, int nIndex) const;
    // Where a cell stands, with its rectangles when it is laid out; false when it is not.
    bool MakeCellPlace(int nColumn, int nRow, int nColumnType, int nRowType, GridCellPlace& place);
    // The paint flags the walk would give the cell now.
    DWORD CellPaintFlags(int nColumn, int nRow, int nColumnType, int nRowType) const;

    // ---- hidden lines: the data stays in the provider ----
    bool HideColumns(int nPos, int nCount, bool bRedraw) { return HideLines(true, nPos, nCount, bRedraw); }
    bool HideRows(int nPos, int nCount, bool bRedraw) { return HideLines(false, nPos, nCount, bRedraw); }
    bool ShowAllColumns(bool bRedraw) { return ShowAllLines(true, bRedraw); }
    bool ShowAllRows(bool bRedraw) { return ShowAllLines(false, bRedraw); }
    virtual bool HideLines(bool bColumns, int nPos, int nCount, bool bRedraw);
    virtual bool ShowAllLines(bool bColumns, bool bRedraw);

    // ---- joined cells ----
    // The cell's span; (1, 1) where there is no cell.
    CSize GetJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const;
    CSize GetCellJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const override;
    virtual bool CanJoinCells(int nColumns, int nRows, int nColumn, int nRow, int nColumnType, int nRowType,
                              bool bVerifyFully, bool bRespectFrozen);
    // Joins the block anchored at the cell; (1, 1) splits a join.
    virtual bool JoinCells(int nColumns, int nRows, int nColumn, int nRow, int nColumnType, int nRowType,
                           bool bCheck, bool bVerifyFully, bool bRespectFrozen);
    // Splits the inner join that covers the cell, if any, back into single cells.
    void SplitJoinAt(int nColumn, int nRow);

    // ---- cell event routing ----
    bool HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0, bool bDetectHalf) override;
    bool OnBaseGridSetCursor(const GridHitInfo& hit) override;
    void OnBaseGridHoverChanged(const GridHitInfo& hitNew, const GridHitInfo& hitOld,
                                bool bHideTips) override;
    bool OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point) override;
    bool OnBaseGridSysKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags) override;
    bool OnBaseGridKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags) override;
    bool OnBaseGridKeyStartEdit(UINT nFlags, UINT nChar) override;
    bool OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType,
                             int nRowType, const CRect& rcExtra, const CRect& rcCell, const CRect& rcEditor,
                             bool bRestart, LPCTSTR pszInitialText, HWND hWndParent) override;
    // Whether a divider hit may fit its line's extent.
    virtual bool IsOnDivider(bool bColumns, const GridHitInfo& hit) const;
    // A double click on a divider fits the line before it to its content; true when it was one.
    bool FitByDivider(const GridHitInfo& hit);
    // Tracks a pressed cell button until it is released; true when the tracking ran.
    virtual bool TrackCellButton(CVzGridCell* pCell, const GridHitInfo& hit);
    // Tells the grid a cell's value changed: an edit it hears of as ended by Enter moves the focus down.
    virtual void OnCellValueChanged(CVzGridCell* pCell, int nColumn, int nRow, int nColumnType, int nRowType,
                                    bool bAfterEdit);
    // The cell whose editor runs, the cell whose button is tracked; null when none.
    static CVzGridCell* stat_GetEditedCell() { return g_pEditedCell; }
    static CVzGridCell* stat_GetPressedButtonCell() { return g_pPressedButtonCell; }
    CPoint GetEditedCellPosition() const { return CPoint(m_nEditedColumn, m_nEditedRow); }
    UINT GetEditorExitKey() const { return m_nEditorExitKey; }
    void SetEditorExitKey(UINT nKey) { m_nEditorExitKey = nKey; }

    // ---- clipboard ----
    // Copy, cut, clear and paste; other codes go to the base.
    bool DoEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw) override;
    // The private format's id, registered on first use; 0 with no name.
    UINT GridClipboardFormat();
    const CString& GetClipboardFormatName() const { return m_strClipboardFormatName; }

    // ---- cell drag and drop (VzGridWndDragDrop.cpp): grid style 3 bit 0 drags the selected cells out,
    // bit 1 accepts drops; the cells travel in the private format ----
    // Drag flags.
    static constexpr DWORD kDragRunning = 0x1, kDragDroppedHere = 0x2, kDragDroppedInSource = 0x4,
                           kDragDroppedOnItself = 0x8;
    bool OnBaseGridIsDragEnabled() const override { return (m_dwGridStyle3 & kCellsDragOut) != 0; }
    void OnBaseGridDragStart(const GridHitInfo& hit) override;
    // A drag started here ended with the effect; bNothingDone when it neither copied nor moved.
    virtual void OnDragEndHook(DWORD dwEffect, bool bNothingDone) {}
    // The drop source's questions: begin-drag asks the framework's own (the window is invalidated when
    // the drag starts), continue-drag too; feedback answers standard cursors.
    virtual BOOL OnDropSourceBeginDrag(CVzGridOleDropSource& source, CWnd* pWnd);
    virtual SCODE OnDropSourceQueryContinue(CVzGridOleDropSource& source, BOOL bEscapePressed,
                                            DWORD dwKeyState);
    virtual SCODE OnDropSourceFeedback(CVzGridOleDropSource& source, DWORD dwEffect);
    virtual DWORD OnDropTargetDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDropTargetDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual bool OnDropTargetDrop(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwEffect, CPoint point);
    // (DWORD)-1: the drop is left to OnDropTargetDrop.
    virtual DWORD OnDropTargetDropEx(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwDefault, DWORD dwList,
                                     CPoint point);
    virtual void OnDropTargetDragLeave(CWnd* pWnd);
    // No scrolling while cells are dragged over.
    virtual DWORD OnDropTargetDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);
    DWORD GetDragFlags() const { return m_dwDragFlags; }
    // The inner cell a drop would land on; (-1, -1) when none.
    CPoint GetDropPosition() const { return m_ptDrop; }

    // ---- hooks the cells call back; no answer leaves the cell its own behaviour ----
    virtual bool PaintTextHook(CDC& dc, CVzGridCell* pCell, const GridCellPlace& place, const CRect& rcText,
                               int nPhase)
    {
        return false;
    }
    virtual bool PaintBackgroundHook(CDC& dc, CVzGridCell* pCell, const GridCellPlace& place)
    {
        return false;
    }
    virtual bool PaintHook(CDC& dc, CVzGridCell* pCell, const GridCellPlace& place) { return false; }
    virtual bool OnInplaceEditorLoopMessage(CVzGridCell* pCell, HWND hWndEditor, MSG& msg, bool& bRemove)
    {
        return false;
    }
    virtual void OnEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                    LPCTSTR pszText, bool bApply);
    // The value editors ended; each, as OnEditCompleteHook, tells of an applied value.
    virtual void OnDateTimeEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                            const COleDateTime& value, bool bApply);
    virtual void OnDurationEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                            const COleDateTimeSpan& span, bool bApply);
    virtual void OnHotKeyEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                          DWORD dwHotKey, bool bApply);
    virtual void OnSliderEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                          int nPosition, bool bApply);
    virtual void OnIPAddressEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                             DWORD dwAddress, bool bApply);
    // A date-time cell's calendar reports a pick while the cell's drop-down record lives; true: the grid
    // took the pick and the cell keeps its value.
    virtual bool DateTimeCellHook(CVzGridCell* pCell, const GridCellEventInfo& info,
                                  const CVzDatePickerWnd::SELECTION_NOTIFICATION& selection)
    {
        return false;
    }
    virtual void AdjustInplaceEditorRect(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndParent,
                                         CRect& rcEditor);
    virtual HWND CreateInplaceEditorHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndParent,
                                         const CRect& rcEditor)
    {
        return nullptr;
    }
    virtual bool OnEditorMessageHook(CVzGridCell* pCell, const GridCellPlace& place, MSG& msg,
                                     HWND hWndEditor)
    {
        return false;
    }
    virtual bool OnEditNotifyHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                  LPCTSTR pszInitial, LPCTSTR pszPrevious, CString& strNew, bool bEnding)
    {
        return true;
    }
    virtual bool OnHotKeyEditNotifyHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                        DWORD dwInitial, DWORD dwPrevious, DWORD& dwNew, bool bEnding)
    {
        return true;
    }
    virtual bool OnSliderEditNotifyHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                        int nInitial, int nPrevious, int& nNew, bool bEnding)
    {
        return true;
    }
    virtual bool OnIPAddressEditNotifyHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                           DWORD dwInitial, DWORD dwPrevious, DWORD& dwNew, bool bEnding)
    {
        return true;
    }
    virtual bool OnDateTimeEditNotifyHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                          const COleDateTime& initial, const COleDateTime& previous,
                                          COleDateTime& newValue, bool bEnding)
    {
        return true;
    }
    virtual bool OnDurationEditNotifyHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                          const COleDateTimeSpan& initial, const COleDateTimeSpan& previous,
                                          COleDateTimeSpan& newValue, bool bEnding)
    {
        return true;
    }
    virtual bool OnEditorWindowProcHook(CVzGridCell* pCell, const GridCellPlace& place, LRESULT& lResult,
                                        UINT message, WPARAM wParam, LPARAM lParam, HWND hWndEditor)
    {
        return false;
    }
    virtual void QueryEditorOptionsHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                        bool& bReadOnly, bool& bPassword, COLORREF& clrBack,
                                        COLORREF& clrText);
    virtual void SetCheckHook(CVzGridCell* pCell, const GridCellPlace& place, int nState) {}
    virtual HFONT QueryCellFont(CVzGridCell* pCell, const GridCellPlace& place, bool& bDelete)
    {
        bDelete = false;
        return nullptr;
    }
    // Query 112 asks for the editor's text colour; -1 leaves the colour to the cell.
    virtual COLORREF QueryThemeHook(const CVzGridCell* pCell, const GridCellPlace& place, int nQuery,
                                    bool bEnabled);
    virtual COLORREF GetBkColorHook(const CVzGridCell* pCell, const GridCellPlace& place)
    {
        return COLORREF(-1);
    }
    virtual bool OnButtonStepHook(CVzGridCell* pCell, const GridCellPlace& place, int nKind, bool bPressed,
                                  int nStep)
    {
        return false;
    }
    virtual bool OnButtonPressedHook(CVzGridCell* pCell, const GridCellPlace& place, int nKind)
    {
        return false;
    }
    // The hover tip's text of a cell; true when the hook wrote it.
    virtual bool GetHoverTipTextHook(CVzGridCell* pCell, const GridHitInfo& hit, CString& strText) { return false; }
    virtual bool CanStepUpHook(CVzGridCell* pCell, const GridCellPlace& place, bool& bAnswer)
    {
        return false;
    }
    virtual bool CanStepDownHook(CVzGridCell* pCell, const GridCellPlace& place, bool& bAnswer)
    {
        return false;
    }
    virtual bool StepUpHook(CVzGridCell* pCell, const GridCellPlace& place) { return false; }
    virtual bool StepDownHook(CVzGridCell* pCell, const GridCellPlace& place) { return false; }
    virtual bool QueryButtonInfoHook(CVzGridCell* pCell, const GridCellPlace& place, int nKind,
                                     GridCellButtonInfo& info)
    {
        return false;
    }
    // Drop-down list hooks: sizes answer -1 x -1, the others false, for no answer.
    virtual CSize GetListItemMarginsHook(CVzGridCell* pCell, GridCellEventInfo& info, int nIndex)
    {
        return CSize(-1, -1);
    }
    virtual CSize GetListDefaultSizeHook(CVzGridCell* pCell, GridCellEventInfo& info,
                                         CVzPopupInplaceListBox& list)
    {
        return CSize(-1, -1);
    }
    virtual CSize GetListWindowSizeHook(CVzGridCell* pCell, GridCellEventInfo& info,
                                        CVzPopupInplaceListBox& list)
    {
        return CSize(-1, -1);
    }
    virtual CSize AdjustListSizeHook(CVzGridCell* pCell, GridCellEventInfo& info,
                                     CVzPopupInplaceListBox& list)
    {
        return CSize(-1, -1);
    }
    virtual bool OnListInitHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list)
    {
        return false;
    }
    // For a derived grid's own lists: a cell's drop-down list reports its end without a choice as its
    // event 2 (OnListKeyHook) or, when the menu closed it, event 3 (OnListMouseHook).
    virtual bool OnListCancelHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list)
    {
        return false;
    }
    virtual bool OnListSelEndHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list)
    {
        return false;
    }
    virtual bool OnListKeyHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list)
    {
        return false;
    }
    virtual bool OnListMouseHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list)
    {
        return false;
    }
    virtual bool OnListItemEventHook(CVzGridCell* pCell, GridCellEventInfo& info,
                                     CVzPopupInplaceListBox& list)
    {
        return false;
    }
    virtual bool PaintListItemHook(CVzGridCell* pCell, GridCellEventInfo& info, CVzPopupInplaceListBox& list,
                                   LPDRAWITEMSTRUCT pDraw)
    {
        return false;
    }
    virtual bool MeasureListItemHook(CVzGridCell* pCell, GridCellEventInfo& info,
                                     CVzPopupInplaceListBox& list, LPMEASUREITEMSTRUCT pMeasure)
    {
        return false;
    }

protected:
    // The provider position of a grid column (row) of an area type; -1 outside the area.
    int ProviderColumn(int nColumn, int nColumnType) const;
    int ProviderRow(int nRow, int nRowType) const;
    // Inserting and removing inner lines of either axis, through the provider.
    int OuterLineCount(bool bColumns) const;
    bool InsertLines(bool bColumns, int nPos, int nCount, bool bRedraw);
    int RemoveLines(bool bColumns, int nPos, int nCount, bool bRedraw);
    // Offers the provider the outer reserve and, when it declines, moves its lines itself.
    int ChangeOuterCount(bool bColumns, bool bNear, int nCount, bool bRedraw);
    bool LineExtentRange(bool bColumns, int nIndex, int& nMin, int& nMax) const;
    int LineExtent(bool bColumns, int nIndex, int& nSpaceBefore, int& nSpaceAfter) const;
    void SetUserExtent(bool bColumns, int nIndex, int nExtent);
    bool FitLineToContent(bool bColumns, int nIndex, int nType, bool bOuter, bool bInner, bool bInViewOnly,
                          bool bRedraw);
    // The largest extent the cells across the line need; 0 for an index outside its area.
    int MeasureLineContent(bool bColumns, int nIndex, int nType, bool bOuter, bool bInner, bool bInViewOnly);
    bool IsFitting(bool bColumns) const;
    bool AreaCounts(int nColumnType, int nRowType, int& nColumns, int& nRows) const;
    // Paints one cell (background by the grid or the cell, then the cell) in the rectangles given, with
    // the pressed look of a tracked header press.
    void PaintCellOf(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                     const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags);
    // The same in exactly the paint state given.
    void PaintCellInState(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                          const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags);
    // The pressed-column and pressed-row paint flags a cell gets while a header press is tracked.
    DWORD PressedHeaderFlags(int nColumn, int nRow, int nColumnType, int nRowType) const;
    // Paints a cell of a joined block: the anchor over the whole block, through a buffer over the cell.
    void PaintJoinedCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, CSize span,
                         const CRect& rcCell, DWORD dwArea, bool bFocused);
    // Keeps the focus and the one-line selection ranges on a line the provider moved.
    void FollowMovedLine(bool bColumns, const std::function<int(int)>& newIndexOf);
    void RecordJoinInProvider(int nColumns, int nRows, int nColumn, int nRow, int nColumnType, int nRowType,
                              CSize oldSpan);
    // Whether the plain press on a hit may start editing as the focus and the selection kind say.
    bool PressMayEdit(const GridHitInfo& hit, int nEvent, UINT nFlags) const;
    // The editing loop; returns when the editor is gone or editing was ended.
    void RunEditorLoop();
    // Editing shortcuts the loop handles itself; true when the message was one of them.
    bool HandleEditorShortcut(const MSG& msg, HWND hWndEditor);
    bool IsEditorEndingMessage(const MSG& msg, HWND hWndEditor) const;
    void HandInitialText(HWND hWndEditor, LPCTSTR pszText);
    void HandIPAddressText(HWND hWndEditor, LPCTSTR pszText);
    void RunButtonLoop(CVzGridCell* pCell, const GridHitInfo& hit, GridCellPlace& place, bool& bClicked);

    // The filter cell at a place; null when the place holds another kind.
    CVzGridCellHeaderFilter* FilterCellAt(int nColumn, int nRow, int nColumnType, int nRowType);
    bool SerializeFilters(CArchive& ar, bool bColumns, bool bNear, int nOuter, bool bRedraw, bool bThrow);
    void ApplyFilters(bool bColumns, int nOuter, bool bNear, bool bRedraw);
    void GetActiveFilters(bool bColumns, int nOuter, bool bNear, std::vector<int>& lines);
    static void CollectTexts(bool bColumns, CVzSortedStringArray& values, CVzGridWnd& grid, int nIndex);
    bool ReloadFilterValues(bool bColumns, int nIndex, bool bNear, int nOuter);
    // Re-applies the filters of the changed inner cell's lines that now reject it; true when any did.
    bool RefilterChangedCell(int nColumn, int nRow);

    // The cells of inner ranges, and clearing them (cut, clear, a moved drag) with their joins split.
    bool CollectCells(const GridRangeSet& ranges, VzCollectedCells& collected);
    bool ClearCells(const GridRangeSet& ranges, const VzCollectedCells& collected, DWORD dwCode);
    // Stores read cells moved by the offset, their joins made again, and offers each placed cell the
    // operation (a paste or a drop) with the ranges where they landed; the read cells are freed.
    void PlaceLoadedCells(std::vector<VzLoadedCell>& loaded, CSize offset, DWORD dwOperation,
                          const GridRangeSet& placed);
    bool CopyOrClearCells(DWORD dwCode, CCmdUI* pCmdUI);
    // Puts the private block and the text on the clipboard; the block is the clipboard's or freed.
    bool PlaceOnClipboard(HGLOBAL hPrivate, const CString& strText);
    void FreeDragData();
    bool PasteCells(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw);
    // Both read the open clipboard and answer the pasted area.
    bool PasteText(CPoint ptOrigin, GridRangeSet& pasted);
    bool PastePrivate(HANDLE hData, CPoint ptOrigin, DWORD dwCode, GridRangeSet& pasted);

    // The header drag's loop, and where the marker goes for a drop hit.
    enum class HeaderDragEnd { kDropped, kCancelled };
    HeaderDragEnd RunHeaderDragLoop(CVzGridCell* pCell, const GridHitInfo& hit, int nButton, CPoint ptStart,
                                    bool& bValidDrop, bool& bRemoveOnDrop, int& nOutsideTarget);
    void TrackHeaderDrop(CVzGridCell* pCell, const GridHitInfo& hit, CPoint point, bool& bValidDrop,
                         bool& bRemoveOnDrop, int& nOutsideTarget);
    // Outlines the cell's outer edges of the block a drop would land while cells are dragged over.
    void PaintDropOutline(CDC& dc, int nColumn, int nRow, const CRect& rcCell);
    // Registers or revokes the drop target as grid style 3 bit 1 says.
    void UpdateDropTarget();
    // Reads the drag data's header (origin, bounds, ranges) and, with pLoaded, the cells; false for
    // data that is not a grid's drag data.
    bool ReadDragData(COleDataObject& data, CPoint& ptOrigin, GridRangeSet& ranges,
                      std::vector<VzLoadedCell>* pLoaded);
    // The distance by which a block dragged from ptOrigin moves when dropped on ptDrop; false when the
    // drop cannot be made: a move whose block would not land whole within the inner cells.
    bool DropOffset(const GridRangeSet& ranges, CPoint ptOrigin, CPoint ptDrop, DWORD dwEffect,
                    CSize& offset) const;
    void ResetDragState();
    // Marks an inner cell as the source of a drag the window runs itself: it is outlined as a block
    // lying in its own place until ResetDragState.
    void MarkDragSource(int nColumn, int nRow);
    // Paints the dragged header into its image window; false outside a drag.
    bool PaintDraggedHeader(CDC& dc, const CRect& rcItem);
    // Whether the drop place leaves the dragged line where it is.
    static bool IsDropInPlace(const GridHitInfo& hitDragged, const GridHitInfo& hitDrop);
    // Ends a header press or drag: which messages take the gesture away.
    // The dragged header's image rectangle, widened to the cell's measured width when that is larger.
    void WidenToMeasuredCell(CVzGridCell& cell, const GridHitInfo& hit, CRect& rcImage);
    static bool IsGestureEndingMessage(const MSG& msg, HWND hWnd, int nButton);
    // The release of the mouse button 1, 2 or 4.
    static bool IsButtonRelease(UINT message, int nButton);
    // The next message of a gesture's loop, after idle work while none waits; false on WM_QUIT,
    // which is posted again.
    static bool NextGestureMessage(MSG& msg);
    enum class PressEnd
    {
        kEnded,
        kGridGone
    };
    PressEnd RunHeaderPressLoop(CVzGridCell* pCell, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                bool bDragAllowed, bool bPressedLook, bool& bReleasedInside, bool& bDragStarted);

    afx_msg void OnDestroy();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

    CVzGridDataProvider* m_pDataProvider = nullptr;
    DWORD m_dwGridStyle = kDefaultGridStyle;
    DWORD m_dwGridStyle2 = 0;
    DWORD m_dwGridStyle3 = 0;
    int m_nEditedColumn = -1, m_nEditedRow = -1;
    // The column and row edited last, handed to the next editor to place its caret.
    int m_nPrevEditedColumn = -1, m_nPrevEditedRow = -1;
    UINT m_nEditorExitKey = 0;
    GridHitInfo m_hitPressedHeader;
    CString m_strClipboardFormatName = _T("Vara-ZER-CVzGridWnd-clipboard-format");
    UINT m_nClipboardFormat = 0;
    // The cursors over a header drag: a valid place, and a drop that would remove the line.
    static constexpr UINT kCursorHeaderRemove = 30290;
    HCURSOR m_hCursorHeaderDrag = nullptr;
    HCURSOR m_hCursorHeaderRemove = nullptr;
    bool m_bOwnsHeaderRemoveCursor = false;
    // The private block of the last copy for dragging, which a paste from the drag data reads.
    HGLOBAL m_hDragData = nullptr;
    // Editing loops running in this grid; a new editor started inside one joins it.
    int m_nEditLoopDepth = 0;

    static CVzGridCell* g_pEditedCell;
    static CVzGridCell* g_pPressedButtonCell;
    // The header whose press is tracked and the one being dragged: one of each at a time.
    static CVzGridCell* g_pTrackedHeaderCell;
    static CVzGridCell* g_pDraggedHeaderCell;
    // Cell drag and drop state.
    std::unique_ptr<CVzGridOleDropTarget> m_pDropTarget;
    DWORD m_dwDragFlags = 0;
    GridRangeSet m_dragSourceRanges, m_dropRanges;
    CPoint m_ptDragOrigin{-1, -1}, m_ptPayloadOrigin{-1, -1}, m_ptDrop{-1, -1};
    // The windows of a header drag: the floating image and the drop marker, made on first use.
    std::unique_ptr<CVzContentExpandWnd> m_pDragImageWnd;
    std::unique_ptr<CVzContentExpandWnd> m_pDropMarkerWnd;
    GridHitInfo m_hitHeaderDrop;
};
