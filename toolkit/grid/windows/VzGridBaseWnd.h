// CVzGridBaseWnd: the data-free half of every grid. A scroll-item window that knows how many inner
// columns and rows it shows and how large they are, the outer (header and footer) columns and rows
// around them, the frozen bands, the focused cell and the selected ranges; it lays out, paints and
// hit-tests its areas with one walker and moves focus and selection with the mouse and the keyboard.
// The grid with data derives from it and overrides the cell hooks.
#pragma once

#include "framework/include/afxcmn.h"
#include "framework/include/afxtempl.h"

#include "toolkit/grid/data/GridHitInfo.h"
#include "toolkit/grid/data/GridRangeSet.h"
#include "toolkit/grid/scroll/VzScrollItemWnd.h"

#include <memory>

class CVzContentExpandWnd;
class CVzPopupMenuTipWnd;

class CVzGridBaseWnd : public CVzScrollItemWnd
{
    DECLARE_DYNCREATE(CVzGridBaseWnd)
public:
    // ---- style word bits (beside the scroll modes of the scroll-item window) ----
    static constexpr DWORD kStyleUniformColumns = 0x200;
    static constexpr DWORD kStyleUniformRows = 0x400;
    static constexpr DWORD kStyleMultiRowRange = 0x800;
    static constexpr DWORD kStyleSelectionMask = 0x3000;
    static constexpr DWORD kSelectNone = 0x0000, kSelectCells = 0x1000, kSelectRows = 0x2000,
                           kSelectColumns = 0x3000;
    static constexpr DWORD kStyleMultiColumnRange = 0x8000;
    static constexpr DWORD kStyleOuterSelectsRows = 0x10000;
    static constexpr DWORD kStyleOuterSelectsColumns = 0x20000;
    static constexpr DWORD kStyleResizeOuterColumns = 0x40000;
    static constexpr DWORD kStyleResizeOuterRows = 0x100000;
    static constexpr DWORD kStyleResizeInnerColumns = 0x200000;
    static constexpr DWORD kStyleResizeInnerRows = 0x400000;
    static constexpr DWORD kStyleResizeAny = 0x740000;
    static constexpr DWORD kStyleFocusToRangeEnd = 0x800000;
    static constexpr DWORD kStyleMultipleRanges = 0x1000000;
    static constexpr DWORD kStyleKeepSelectionUnfocused = 0x2000000;
    static constexpr DWORD kStyleHorzLines = 0x4000000;
    static constexpr DWORD kStyleVertLines = 0x8000000;
    static constexpr DWORD kStyleDragSelection = 0x10000000;
    static constexpr DWORD kStyleToggleSelection = 0x20000000;
    static constexpr DWORD kStyleLiveColumnResize = 0x40000000;
    static constexpr DWORD kStyleLiveRowResize = 0x80000000;

    // ---- extended style bits the base reads ----
    static constexpr DWORD kExHoverInner = 0x0001, kExHoverOuter = 0x0002;
    static constexpr DWORD kExHeaderVisualStyle = 0x20000000;
    // Tips and content expansion by the hovered cell's area: left, right, top and bottom outer
    // cells, then inner cells.
    static constexpr DWORD kExTipLeft = 0x10000, kExTipRight = 0x20000, kExTipTop = 0x40000,
                           kExTipBottom = 0x80000, kExExpandLeft = 0x100000, kExExpandRight = 0x200000,
                           kExExpandTop = 0x400000, kExExpandBottom = 0x800000, kExTipInner = 0x1000000,
                           kExExpandInner = 0x2000000, kExTipsAndExpand = 0x3FF0000;

    // ---- area codes (the area flags of GridHitInfo) ----
    enum : DWORD
    {
        kAreaTop = 0x101,
        kAreaBottom = 0x102,
        kAreaLeft = 0x104,
        kAreaRight = 0x108,
        kAreaCornerTopLeft = 0x105,
        kAreaCornerTopRight = 0x109,
        kAreaCornerBottomLeft = 0x106,
        kAreaCornerBottomRight = 0x10A,
        kAreaInner = 0x200,
        kAreaFrozenTop = 0x600,
        kAreaFrozenBottom = 0xA00,
        kAreaFrozenLeft = 0x1200,
        kAreaFrozenRight = 0x2200,
        kAreaFrozenTopLeft = 0x1600,
        kAreaFrozenTopRight = 0x2600,
        kAreaFrozenBottomLeft = 0x1A00,
        kAreaFrozenBottomRight = 0x2A00,
        kAreaTopBesideLeft = 0x1101,
        kAreaTopBesideRight = 0x2101,
        kAreaBottomBesideLeft = 0x1102,
        kAreaBottomBesideRight = 0x2102,
        kAreaLeftBesideTop = 0x504,
        kAreaLeftBesideBottom = 0x904,
        kAreaRightBesideTop = 0x508,
        kAreaRightBesideBottom = 0x908,
    };
    static constexpr int kAreaCount = 24;

    // ---- paint flags handed to PaintCell ----
    static constexpr DWORD kPaintHoverColumn = 0x1, kPaintHoverRow = 0x2, kPaintSelectedColumn = 0x4,
                           kPaintSelectedRow = 0x8, kPaintFocusColumn = 0x10, kPaintFocusRow = 0x20,
                           kPaintFocused = 0x40, kPaintPressedRight = 0x80, kPaintPressedBottom = 0x100;

    // ---- tracking modes ----
    enum TrackingMode
    {
        kTrackNone = 0,
        kTrackOuterRows = 1,
        kTrackOuterColumns = 2,
        kTrackRows = 3,
        kTrackColumns = 4,
        kTrackCellsRow = 5,
        kTrackCellsColumn = 6,
        kTrackCells = 7,
        kTrackResizeColumn = 8,
        kTrackResizeRow = 9,
        kTrackDragPending = 10
    };

    // ---- edit operation codes ----
    static constexpr DWORD kEditCopy = 0x1, kEditCut = 0x2, kEditPaste = 0x4, kEditUndo = 0x8, kEditRedo = 0x10,
                           kEditFind = 0x20, kEditReplace = 0x40, kEditDerived = 0x80, kEditSelectAll = 0x100,
                           kEditClear = 0x200, kEditRefresh = 0x400, kEditNextColumn = 0x800,
                           kEditPrevColumn = 0x1000, kEditNextRow = 0x2000, kEditPrevRow = 0x4000,
                           kEditDragCopy = 0x8000, kEditDragPaste = 0x10000;
    // Mask bit: a focus move leaves a running in-place edit closed instead of editing the new cell.
    static constexpr DWORD kEditMaskNoEditRestart = 0x80000000;

    // Timer ids.
    static constexpr UINT_PTR kTimerHover = 654, kTimerExpandDelay = 653, kTimerExpandWatch = 652,
                              kTimerReserved = 651;
    // A hovered cell is expanded after this delay; the expansion is watched this often.
    static constexpr UINT kExpandDelay = 200, kExpandWatchPeriod = 20;
    // How often a hover deferred under an open menu looks again.
    static constexpr UINT kHoverRecheckPeriod = 10;
    // The shared tip window's shape; 0 would mean no shared tip window.
    static constexpr int kDefaultTipShape = 4;
    // The drop shadow, in pixels, of a cell shown expanded over the grid.
    static constexpr int kDefaultExpandShadowSize = 3;
    // Defaults.
    static constexpr int kDefaultColumnWidth = 64, kDefaultRowHeight = 20, kMinDefaultExtent = 20;
    static constexpr int kEdgeMargin = 3;
    static constexpr int kMaxLineExtent = 32767;
    static constexpr int kNoTrackPoint = -32767;

    CVzGridBaseWnd();
    ~CVzGridBaseWnd() override;

    // ---- overrides of the scroll windows ----
    void GetScrollTotalSize(CSize& size) const override;
    void CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase) override;
    void GetClientLayoutRect(CRect& rcLayout) override;
    bool DoMouseWheel(UINT nFlags, short zDelta, int x, int y) override;
    bool ScrollByDelta(int dx, int dy, bool bDoScroll) override;
    void UpdateScrollBars() override;
    DWORD ModifyStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw) override;
    bool InitAfterCreate() override;
    void GetDefaultItemExtent(CSize& size) const override;
    void GetItemsPerPage(CSize& size, int nDirection = 0) const override;
    void GetVisibleRangeOffset(CRect& rcOffset) const override;
    int GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const override;
    int GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const override;
    void PaintItems(CDC& dc, bool bFocused) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    // ---- hit testing (walker) ----
    virtual bool HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0, bool bDetectHalf);

    // ---- outer counts and extents ----
    virtual int GetOuterColumnCountLeft() const { return m_nOuterColumnsLeft; }
    virtual int GetOuterColumnCountRight() const { return m_nOuterColumnsRight; }
    virtual int SetOuterColumnCountLeft(int nCount, bool bRedraw);
    virtual int SetOuterColumnCountRight(int nCount, bool bRedraw);
    virtual int GetOuterRowCountTop() const { return m_nOuterRowsTop; }
    virtual int GetOuterRowCountBottom() const { return m_nOuterRowsBottom; }
    virtual int SetOuterRowCountTop(int nCount, bool bRedraw);
    virtual int SetOuterRowCountBottom(int nCount, bool bRedraw);
    virtual int GetOuterColumnWidth(bool bNear, int nIndex, bool bZeroWhenEmpty) const;
    virtual int GetOuterRowHeight(bool bNear, int nIndex, bool bZeroWhenEmpty) const;
    virtual void SetOuterColumnWidth(bool bNear, int nIndex, int nWidth);
    virtual void SetOuterRowHeight(bool bNear, int nIndex, int nHeight);
    virtual void RemoveAllOuterExtents(bool bLeft, bool bRight, bool bTop, bool bBottom);

    // ---- inner counts ----
    virtual int GetColumnCount() const { return m_nColumnCount; }
    virtual int SetColumnCount(int nCount, bool bRedraw);
    virtual bool InsertColumns(int nPos, int nCount, bool bRedraw);
    virtual int RemoveColumns(int nPos, int nCount, bool bRedraw);
    virtual int GetRowCount() const { return m_nRowCount; }
    virtual int SetRowCount(int nCount, bool bRedraw);
    virtual bool InsertRows(int nPos, int nCount, bool bRedraw);
    virtual int RemoveRows(int nPos, int nCount, bool bRedraw);
    virtual int GetDefaultColumnWidth() const { return m_nDefaultColumnWidth; }
    virtual void SetDefaultColumnWidth(int nWidth, bool bRedraw);
    virtual int GetDefaultRowHeight() const { return m_nDefaultRowHeight; }
    virtual void SetDefaultRowHeight(int nHeight, bool bRedraw);

    // ---- scrolling into view ----
    virtual bool EnsureColumnVisible(int nColumn, bool bRedraw);
    virtual bool EnsureRowVisible(int nRow, bool bRedraw);
    virtual void LockEnsureColumnVisible() { ++m_nEnsureColumnLock; }
    virtual void UnlockEnsureColumnVisible() { --m_nEnsureColumnLock; }
    virtual bool IsEnsureColumnVisibleLocked() const { return m_nEnsureColumnLock > 0; }
    virtual void LockEnsureRowVisible() { ++m_nEnsureRowLock; }
    virtual void UnlockEnsureRowVisible() { --m_nEnsureRowLock; }
    virtual bool IsEnsureRowVisibleLocked() const { return m_nEnsureRowLock > 0; }

    // ---- selection ----
    virtual int GetSelectionRangeCountFor(int nColumn, int nRow) const;
    virtual bool GetSelectionForCell(int nColumn, int nRow) const;
    virtual bool IsCellSelected(int nColumn, int nRow) const;
    virtual int GetSelectionRangeCount() const { return int(m_arrSelection.GetSize()); }
    virtual CRect GetSelectionRange(bool bNormalize = true, int nIndex = -1) const;
    virtual bool RemoveSelectionRange(int nIndex, bool bRedraw);
    virtual bool SetSelectionRange(int nIndex, const CRect& rcRange, bool bRedraw);
    virtual bool InsertSelectionRange(int nIndex, const CRect& rcRange, bool bRedraw);
    virtual bool AddToSelection(const CRect& rcRange, bool bReplace, bool bExtendLast, bool bRedraw);
    virtual bool CompactSelection();
    virtual bool ClearSelection(bool bSelectFocus, bool bRedraw);
    virtual void GetSelectionRangeSet(GridRangeSet& set) const;
    virtual bool SetSelectionRangeSet(const GridRangeSet& set, bool bRedraw);
    virtual int FindNextSelected(bool bInColumns, bool bForward, int nColumn, int nRow) const;
    bool IsSelectionEmpty() const { return m_arrSelection.GetSize() == 0; }
    int GetNextSelectedRow(int nColumn, int nRow) const { return FindNextSelected(false, true, nColumn, nRow); }
    int GetFirstSelectedRow(int nColumn) const { return FindNextSelected(false, true, nColumn, -1); }
    bool SelectCell(CPoint ptCell, bool bReplace, bool bExtend, bool bRedraw);

    // ---- joins (none in the base) ----
    virtual CSize GetCellJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const;
    virtual bool CellJoinAdjust(int& nColumn, int& nRow, int nColumnType, int nRowType) const;

    // ---- focus ----
    virtual CPoint GetFocusCell() const { return CPoint(m_nFocusColumn, m_nFocusRow); }
    virtual CPoint SetFocusCell(CPoint* pptOld, CPoint ptNew, bool bEnsureColumn, bool bEnsureRow, bool bSelect,
                                bool bRedraw, bool* pbRefused = nullptr);
    void ResetFocus(bool bRedraw);
    // After a size, position or scroll change: a focus on an unlimited axis that no longer names a
    // line with data, or one cut by the view's far edge, steps back (or goes when none is left).
    void RefreshAfterResize(bool bRedraw);
    virtual void SplitSelection(bool bByColumns, bool bByRows);

    // ---- geometry ----
    virtual bool GetCellRects(int nColumn, int nRow, int nColumnType, int nRowType, CRect* prcCell,
                              CRect* prcInner = nullptr, CPoint* pptShown = nullptr);
    // The cached rectangle of an area code; empty when absent.
    CRect GetAreaRect(DWORD dwArea);
    // The resize tracker's line over the inner area: one pixel at the tracker, [x, x+1) (or [y, y+1)
    // for a row), one pixel before it for a non-zero offset, moved on by the offset.
    CRect& GetTrackingClipRect(CRect& rc, int nOffset);
    // Inverts the rectangle with the halftone brush; inverting it again restores the screen.
    void InvertTrackerRect(const CRect& rc);

    // ---- walker and painting ----
    virtual bool WalkAreasPaintOrHitTest(CDC* pDC, bool bFocused, GridHitInfo* pHit);
    virtual void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                           const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags);
    virtual COLORREF OnBaseGridQueryCellBackColor(int nColumn, int nRow, int nColumnType, int nRowType) const;
    virtual COLORREF OnBaseGridQueryGridLineColor() const;
    virtual bool HasGridLines(bool bHorz) const;
    virtual bool OnBaseGridQueryEmptyAreaLines(bool& bVert, bool& bHorz, int& nWidth, int& nHeight) const;
    virtual void OnBaseGridAdjustCellRects(int nColumn, int nRow, int nColumnType, int nRowType, CRect& rcCell,
                                           CRect& rcInner) const;
    virtual void OnBaseGridPaintRowBand(CDC& dc, int nRow, DWORD dwArea, const CRect& rcBand, bool bAfter) {}
    virtual void OnBaseGridPaintColumnBand(CDC& dc, int nColumn, DWORD dwArea, const CRect& rcBand, bool bAfter) {}

    // ---- frozen counts ----
    virtual int GetFixedColumnCountLeft() const { return m_nFrozenLeft; }
    virtual int GetFixedColumnCountRight() const { return m_nFrozenRight; }
    virtual int GetFixedRowCountTop() const { return m_nFrozenTop; }
    virtual int GetFixedRowCountBottom() const { return m_nFrozenBottom; }
    virtual void SetFixedColumnCountLeft(int nCount, bool bRedraw);
    virtual void SetFixedColumnCountRight(int nCount, bool bRedraw);
    virtual void SetFixedRowCountTop(int nCount, bool bRedraw);
    virtual void SetFixedRowCountBottom(int nCount, bool bRedraw);
    // The frozen counts the layout and the walker use: left columns, top rows, right columns, bottom rows.
    CRect GetFrozenCountsInUse() const;

    virtual void GetVisibleColumnRange(int& nFirst, int& nLast, int& xFirst);
    virtual void GetVisibleRowRange(int& nFirst, int& nLast, int& yFirst);
    virtual void PaintAreaBackground(CDC& dc, const CRect& rect, DWORD dwArea);
    void PaintSeparatorEdges(CDC& dc, const CRect& rect, DWORD dwArea);
    // With kExHeaderVisualStyle, the visual styles' header part; false when they draw nothing.
    bool DrawHeaderPart(CDC& dc, const CRect& rect, int nPart, int nState);
    // With kExStyleThemeColors, the theme's grid background operation; false when it leaves it to the grid.
    bool PaintThroughThemeHook(CDC& dc, const CRect& rect, int nColumn, int nRow, int nColumnType, int nRowType,
                               DWORD dwArea, DWORD dwPaintFlags);
    virtual CRect GetEdgeMargins() const { return m_rcEdgeMargins; }
    virtual int GetColumnOffset(int nColumn) const;
    virtual int GetRowOffset(int nRow) const;

    // ---- mouse ----
    virtual bool OnBaseGridSetCursor(const GridHitInfo& hit);
    // Hit-tests a client point, an edge taken as the one after the cell, and lets the hit set the cursor.
    bool HoverFromPoint(CPoint point);
    virtual bool GetColumnExtentRange(int nColumn, int& nMin, int& nMax) const;
    virtual bool GetRowExtentRange(int nRow, int& nMin, int& nMax) const;
    virtual bool OnBaseGridIsHoverSuspended() const { return false; }
    // A toolkit menu is open and the grid is not inside it: the hover waits.
    bool IsUnderOpenMenu() const;
    virtual void CancelHover(bool bRelease);
    virtual bool UpdateHover(const CPoint* pPoint = nullptr);
    virtual void OnBaseGridHoverChanged(const GridHitInfo& hitNew, const GridHitInfo& hitOld, bool bHideTips);
    virtual bool OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point);
    virtual bool OnBaseGridSysKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags);
    virtual bool OnBaseGridKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags);
    virtual DWORD GetEditOperationsMask() const { return m_dwEditOperations; }
    // Performs an edit operation, or with pCmdUI only enables its command where it would act.
    virtual bool DoEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw);
    // Starts in-place editing of a cell; the base has no cells to edit.
    virtual bool OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType,
                                     int nRowType, const CRect& rcExtra, const CRect& rcCell, const CRect& rcEditor,
                                     bool bRestart, LPCTSTR pszInitialText, HWND hWndParent)
    {
        return false;
    }
    // Edits a cell (-1: the focused column or row), scrolled into view first; the initial text is what
    // was typed to start, or null.
    bool EditCellAt(int nColumn, int nRow, int nColumnType, int nRowType, LPCTSTR pszInitialText);
    // The running in-place editor's window; null when none runs.
    HWND GetActiveEditorWindow() const { return m_hWndEditor && ::IsWindow(m_hWndEditor) ? m_hWndEditor : nullptr; }
    virtual bool OnBaseGridKeyStartEdit(UINT, UINT) { return false; }

    // ---- tips and content expansion (VzGridBaseWndTips.cpp) ----
    // The shared tip window of the pop-up menus while the tip shape is not 0; null otherwise.
    CVzPopupMenuTipWnd* GetTipWindow() const;
    // Shows the tip window for a target rectangle in screen coordinates, with the grid as its owner.
    bool ShowTipWindow(CVzPopupMenuTipWnd& tip, const CRect& rcTarget);
    int GetTipShape() const { return m_nTipShape; }
    void SetTipShape(int nShape) { m_nTipShape = nShape; }
    int GetExpandShadowSize() const { return m_nExpandShadowSize; }
    void SetExpandShadowSize(int nSize) { m_nExpandShadowSize = nSize; }
    // The window that shows a clipped cell in full; null before the first expansion.
    CVzContentExpandWnd* GetContentExpandWnd() const { return m_pContentExpandWnd.get(); }
    // Made on first use.
    CVzContentExpandWnd& ContentExpandWnd();
    // The cell whose tip or expansion is shown or pending.
    const GridHitInfo& GetToolTipHit() const { return m_hitTip; }
    // The grid itself, its content-expand window or the shared tip window.
    bool IsGridOrItsPopup(HWND hWnd) const;
    // The window's own tool tip control, made at creation when the tip shape is 0; null otherwise.
    CToolTipCtrl* GetToolTipCtrl() { return m_wndToolTip.GetSafeHwnd() ? &m_wndToolTip : nullptr; }
    // The tool the hovered cell's tip is registered as in the window's own tool tip control.
    static constexpr UINT_PTR kToolTipToolId = 1;
    // Hides the shared tip window, the own tool tip and the expansion and forgets the tip's cell.
    void HideTips();
    // The cell at the hit shows its tip; the base has no cells.
    virtual bool OnBaseGridShowTip(const GridHitInfo& hit) { return false; }
    // A delay starts the expansion timer; 0 expands now, which the base cannot.
    virtual bool OnBaseGridStartExpandTimer(const GridHitInfo& hit, UINT nDelay);
    // Paints the expanded (or dragged) item into the content-expand window; false leaves it blank.
    virtual bool OnBaseGridPaintExpand(CDC& dc, const CRect& rcItem) { return false; }
    virtual bool IsSelectionEnabled() const { return true; }
    virtual void OnBaseGridSelectionChanged() {}
    virtual bool OnBaseGridFocusChanging(CPoint ptOld, CPoint ptNew, bool& bEnsureColumn, bool& bEnsureRow,
                                         bool& bSelect, bool& bRedraw)
    {
        return true;
    }
    virtual void OnBaseGridFocusChanged(CPoint ptOld, CPoint ptNew) {}
    virtual void OnBaseGridAdjustExtent(int& nExtent, int nMin, int nMax, const GridHitInfo& hit, bool bColumns);
    virtual void ResizeTrack(bool bStart, bool bFinish, const CPoint* pPoint);
    virtual void OnBaseGridAdjustResizeHit(GridHitInfo&) {}
    virtual void OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent) {}
    virtual void NormalizeSelectionRange(CRect& rcRange) const;
    virtual void AppendSelectionRange(const CRect& rcRange);
    virtual void InvalidateHoverHighlight(const GridHitInfo& hit);
    virtual bool OnBaseGridIsDragEnabled() const { return false; }
    virtual CSize OnBaseGridGetDragThreshold() const { return CSize(3, 3); }
    virtual bool OnBaseGridDragTest(const GridHitInfo& hit);
    virtual void OnBaseGridDragStart(const GridHitInfo&) {}

    int GetTrackingMode() const { return m_nTrackingMode; }
    const GridHitInfo& GetHoverHit() const { return m_hitHover; }
    void SetEditOperationsMask(DWORD dwMask) { m_dwEditOperations = dwMask; }
    DWORD GetSelectionKind() const { return m_dwScrollItemStyle & kStyleSelectionMask; }

    int m_nMouseActivate = MA_ACTIVATE;
    int m_nSavedHorzMode = kModeItems;
    int m_nSavedVertMode = kModeItems;
    CRect m_rcEdgeMargins;

protected:
    // A focus move of the Tab edit operations; an editor that had the keyboard focus edits the new cell.
    bool MoveFocusByEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw);
    // Ends any tracking, editing, tip or hover (WM_CANCELMODE).
    void CancelAnyMode();
    void CancelModeIfExpanded();
    // Whether the grid's top-level window is the active one, which hover and expansion need.
    bool IsTopLevelActive();
    // Cursor slots.
    enum CursorSlot
    {
        kCursorDefault,
        kCursorResizeColumn,
        kCursorResizeRow,
        kCursorResizeColumnCollapsed,
        kCursorResizeRowCollapsed,
        kCursorSelectTop,
        kCursorSelectBottom,
        kCursorSelectLeft,
        kCursorSelectRight,
        // Set by derived windows only: over inner cells and over the hit parts they mark.
        kCursorInner,
        kCursorPartCheck,
        kCursorPartButton,
        kCursorPartButtonLast = kCursorPartButton + 3,
        kCursorFocusArrow,
        kCursorSortArrow,
        kCursorPartIcon,
        kCursorCount
    };
    // Gives a slot that derived windows set a cursor; the grid destroys it with the others.
    void SetHitCursor(CursorSlot slot, HCURSOR hCursor);
    // The cursor a derived window set for the hit's part or for an inner cell; null for none.
    HCURSOR HitPartCursorOf(const GridHitInfo& hit);
    // One line (column or row) of a band as the walker visits it.
    struct LineSpan
    {
        int nIndex;
        int nStart;
        int nExtent;
        int nBefore;
        int nAfter;
    };
    // Which lines a band holds along one axis.
    enum BandPart
    {
        kPartNearOuter,
        kPartFarOuter,
        kPartNearFrozen,
        kPartFarFrozen,
        kPartScrolling
    };

    // ---- layout helpers ----
    void InvalidateLayout() { m_rcInnerCache.SetRectEmpty(); }
    int AreaSlot(DWORD dwArea) const;
    void ComputeAreas(CRect rc);
    int SumInnerExtents(bool bColumns, int nFirst, int nCount) const;
    int InnerExtent(bool bColumns, int nIndex, int& nBefore, int& nAfter) const;
    bool EnsureLineVisible(bool bColumns, int nIndex, bool bRedraw);
    void GetVisibleLineRange(bool bColumns, int& nFirst, int& nLast, int& nStartAt);
    int ItemsPerPage(bool bColumns, int nDirection) const;
    void RedrawAfterChange(bool bRedraw);

    // ---- walker helpers ----
    void CollectLines(bool bColumns, BandPart part, const CRect& rcArea, CArray<LineSpan, const LineSpan&>& lines,
                      DWORD dwArea, bool bHitTest);
    bool VisitArea(CDC* pDC, GridHitInfo* pHit, DWORD dwArea, bool bFocused, bool bBackground, bool bCells);
    void PartsOfArea(DWORD dwArea, BandPart& horz, BandPart& vert) const;
    DWORD ComputePaintFlags(int nColumn, int nRow, int nColumnType, int nRowType, bool bFocused) const;
    void PaintEmptyAreaLines(CDC& dc);
    bool IsWholeColumnSelected(int nColumn) const;
    bool IsWholeRowSelected(int nRow) const;

    // ---- counts helpers ----
    bool InsertLines(bool bColumns, int nPos, int nCount, bool bRedraw);
    int RemoveLines(bool bColumns, int nPos, int nCount, bool bRedraw);
    int SetLineCount(bool bColumns, int nCount, bool bRedraw);
    int SetOuterCount(int& nField, int nCount, bool bRedraw);
    void SetFrozenCount(int& nField, int nCount, bool bRedraw);

    // ---- mouse helpers ----
    // The client point given, else the cursor's.
    CPoint PointOrCursor(const CPoint* pPoint) const;
    void OnLeftPress(UINT nFlags, CPoint point);
    void ActivateOwnMdiChild();
    bool StartResizing(GridHitInfo& hit);
    void SelectByClick(const GridHitInfo& hit, UINT nFlags, CPoint point);
    void SelectOuterLine(const GridHitInfo& hit, bool bRows, bool bReplace, bool bShiftAlone);
    void SelectInnerLine(const GridHitInfo& hit, bool bRows, bool bReplace, bool bNoModifiers, bool bShiftAlone,
                         bool bCtrlAlone);
    void SelectInnerCell(const GridHitInfo& hit, bool bReplace, bool bShiftAlone, bool bCtrlAlone);
    void TrackSelection(CPoint point);
    void BeginTracking(int nMode, CPoint point);
    void ResolvePendingClick(UINT nFlags, CPoint point);
    int ResizeEdgeStart() const;
    // The tracker's line at the resize position, drawn or taken away.
    void InvertResizeLine();
    // The slot's cursor: the toolkit's picture, else the system's stand-in.
    HCURSOR CursorOf(CursorSlot slot);
    void DestroyOwnedCursors();
    // Over an outer cell that selects its whole column or row, the arrow of that selection; else null.
    HCURSOR SelectionCursorOf(const GridHitInfo& hit);

    // ---- keyboard helpers ----
    void OnKeyMove(UINT nChar, UINT nRepeat);
    void ScrollByKey(bool bHorz, UINT nCode);
    bool FullyVisibleRows(int& nFirst, int& nLast);
    bool FullyVisibleLines(bool bColumns, int& nFirst, int& nLast);
    bool IsUnlimitedAxis(bool bColumns) const;
    bool IsLineOutOfRange(bool bColumns, int nIndex) const;
    int StepOnUnlimitedAxis(bool bColumns, int nIndex, bool bForward, int nStep);
    int LastLineOnUnlimitedAxis(bool bColumns, int nFrom);
    int ClampedUnlimitedIndex(bool bColumns, int nIndex);

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnRightButton(int nEvent, UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnPaintExpandItemContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The tip or the expansion the hovered cell's area asks for.
    void ShowTipOrExpand(const GridHitInfo& hit);
    void OnExpandDelayElapsed();
    void OnExpandWatch();
    // The hover and expansion timers, with a record of which run: hovers end far more often than
    // they start a timer, and each kill would ask the window manager.
    void StartGridTimer(UINT_PTR nId, UINT nElapse);
    void StopGridTimer(UINT_PTR nId);

    HCURSOR m_hCursors[kCursorCount] = {};
    // The slots whose cursors were made from the toolkit's pictures, destroyed with the grid; the others
    // are the system's shared ones.
    DWORD m_dwOwnedCursors = 0;
    int m_nFrozenLeft = 0, m_nFrozenTop = 0, m_nFrozenRight = 0, m_nFrozenBottom = 0;
    int m_nRowCount = 0, m_nColumnCount = 0;
    int m_nOuterRowsTop = 0, m_nOuterColumnsLeft = 0, m_nOuterRowsBottom = 0, m_nOuterColumnsRight = 0;
    int m_nDefaultColumnWidth = kDefaultColumnWidth, m_nDefaultRowHeight = kDefaultRowHeight;
    CRect m_rcAreas[kAreaCount];
    CRect m_rcInnerCache;
    int m_nFocusColumn = -1, m_nFocusRow = -1;
    int m_nResizeOffsetX = 0, m_nResizeOffsetY = 0;
    // Bit 0: WM_CANCELMODE is being handled; bits 1 and 2: the layout pass after a scroll runs for an
    // unlimited column or row direction.
    static constexpr BYTE kStateLayoutUnlimitedColumns = 0x02, kStateLayoutUnlimitedRows = 0x04;
    BYTE m_nStateFlags = 0;
    // The grid timers started and not yet stopped, one bit each (StartGridTimer).
    BYTE m_nRunningTimers = 0;
    CArray<CRect, const CRect&> m_arrSelection;
    GridHitInfo m_hitHover, m_hitResize, m_hitTip, m_hitDerived, m_hitDragStart;
    CMap<int, int, int, int> m_mapOuterWidthLeft, m_mapOuterWidthRight, m_mapOuterHeightTop, m_mapOuterHeightBottom;
    int m_nTrackingMode = kTrackNone;
    int m_nResizeMin = 0, m_nResizeMax = 0, m_nResizeExtent = 0;
    HWND m_hWndEditor = nullptr;
    int m_nExpandShadowSize = kDefaultExpandShadowSize;
    int m_nTipShape = kDefaultTipShape;
    CToolTipCtrl m_wndToolTip;
    std::unique_ptr<CVzContentExpandWnd> m_pContentExpandWnd;
    CPoint m_ptTrackStart;
    DWORD m_dwEditOperations = 0;
    int m_nEnsureColumnLock = 0, m_nEnsureRowLock = 0;
    // The tracking line drawn while resizing without live mode; -1 when none.
    int m_nResizeLineAt = -1;
};
