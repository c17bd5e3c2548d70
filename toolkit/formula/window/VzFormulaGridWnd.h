// CVzFormulaGridWnd: the toolkit's spreadsheet window. A grid whose inner cells are formula cells
// addressed in A1 style, with the alphabet's labels in its headers, whose formulas the formula data
// manager (its provider) keeps consistent. It sets, shifts and removes formulas, recomputes cells,
// ranges and dependents, erases and fills ranges (the fill handle at the selection's corner), moves
// references with inserted and removed columns and rows, frames the selection and outlines the
// references of the formula being typed in its in-place editor. Its scroll bars are toolkit bars; it
// prints and previews itself through the grid's renderer.
#pragma once

#include "toolkit/formula/data/VzFormulaGridCell.h"
#include "toolkit/grid/scroll/VzNSB.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/print/VzPPVW_GridWnd.h"

class CVzFDP;
class CVzFormulaDataManager;
class CVzFormulaInplaceEdit;
class CVzFormulaItem;
class CVzFormulaValue;
struct FormulaLineChange;

class CVzFormulaGridWnd : public CVzNSB<CVzPPVW<CVzGridWnd>>
{
    DECLARE_DYNCREATE(CVzFormulaGridWnd)
public:
    // ---- formula grid style ----
    static constexpr DWORD kFgsRangeMove = 0x1, kFgsFillHandle = 0x2, kFgsFocusNotSelected = 0x4,
                           kFgsRichEdit = 0x8, kFgsParameterTip = 0x10, kFgsHighlightReferences = 0x20,
                           kFgsReferenceHandles = 0x40, kFgsListFunctions = 0x80, kFgsListRangeNames = 0x100;
    static constexpr DWORD kDefaultFormulaGridStyle = 511;
    // ---- fill commands ----
    static constexpr UINT kFillUp = 59419, kFillLeft = 59420, kFillRight = 59421, kFillDown = 59422;
    // ---- fill drag modes: shifting copies, plain copies, selection only ----
    static constexpr int kFillShifted = 0, kFillCopies = 1, kFillSelectOnly = 2;
    // ---- cursor resources ----
    static constexpr UINT kCursorFillHandle = 30762, kCursorFillAlternative = 30763, kCursorSecond = 30764,
                          kCursorCell = 30287;
    // ---- selection frame metrics at 96 DPI ----
    static constexpr int kHandleOffset = 2, kFrameThickness = 2, kLineThickness = 1, kHotHandleSize = 5,
                         kHandleSize = 4;
    // Width of the header column made by InitializeSpreadsheet, at 96 DPI.
    static constexpr int kRowHeaderWidth = 80;

    // Range walkers over the stored cells of a range set (VzFormulaGridWndWalkers.h).
    class for_each_base_t;
    class for_each_erase_t;
    class for_each_compute_t;
    class for_each_compute_dc_t;
    class for_each_shift_range_formulas_t;
    class for_each_dup_rect_area_t;

    CVzFormulaGridWnd();
    ~CVzFormulaGridWnd() override;

    // ---- fill drag ----
    virtual int GetFillDragMode() const;
    // Not const: the grid loads its own cursors when first asked for them.
    virtual HCURSOR GetFillDragCursor(int nMode, const CRect& rcSource, const CRect& rcDestination);

    // ---- styles ----
    virtual DWORD GetFormulaGridStyle() const { return m_dwFormulaGridStyle; }
    virtual DWORD ModifyFormulaGridStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    virtual DWORD GetFormulaGridStyleEx() const { return m_dwFormulaGridStyleEx; }
    virtual DWORD ModifyFormulaGridStyleEx(DWORD dwAdd, DWORD dwRemove, bool bRedraw);

    // ---- spreadsheet and formulas (inner columns and rows) ----
    virtual bool InitializeSpreadsheet(int nColumns, int nRows);
    // An empty or null text removes the formula.
    virtual bool SetFormula(int nColumn, int nRow, LPCTSTR pszText, bool bCreate, bool bRecalc, bool bRedraw);
    virtual bool ShiftFormula(int nColumn, int nRow, CPoint delta, const GridRangeSet* pRanges, bool bRecompute,
                              bool bRedraw);
    virtual bool ShiftFormulaXY(int nColumn, int nRow, int nColumnDelta, int nRowDelta,
                                const GridRangeSet* pRanges, bool bRecompute, bool bRedraw);
    // A null range set erases the whole inner area; answers the number of formulas removed.
    virtual int EraseRange(const GridRangeSet* pRanges, bool bEraseValues, bool bRecalc, bool bRedraw);
    virtual bool RemoveFormula(int nColumn, int nRow, bool bRecalc, bool bRedraw);
    virtual bool FillRange(const CRect& rcSource, const CRect& rcDestination, UINT nCommand, bool bShift,
                           bool bRecalc, bool bRedraw);
    virtual bool ComputeCellEx(int nColumn, int nRow, CVzFormulaCellMap& visited);
    // A null range set recomputes the whole inner area; answers the number of formulas computed.
    virtual int RecalcRange(const GridRangeSet* pRanges, bool bRedraw);
    virtual bool ComputeCell(int nColumn, int nRow, bool bRedraw);
    virtual void RecalcRangeDependents(const GridRangeSet& ranges, bool bRedraw);
    virtual bool RecalcCellDependents(int nColumn, int nRow, bool bRedraw);

    // ---- selection frame and reference outlines ----
    struct SelectionFrameMetrics
    {
        CSize handleOffset, frameThickness, lineThickness, hotHandleSize, handleSize;
    };
    virtual SelectionFrameMetrics GetSelectionFrameMetrics() const;
    // True when the grid colours a reference of the edited formula itself.
    virtual bool QueryReferenceHook(CVzFormulaItem& item, CVzFormulaInplaceEdit& editor) { return false; }

    // ---- data manager ----
    virtual CVzFormulaDataManager* GetDataManager();
    CVzGridDataProvider* GetDataProvider() override;
    // Removes a formula cell left empty by an edit and recomputes its dependents; true when removed.
    virtual bool OnCellEmptied(CVzGridCell* pCell, int nColumn, int nRow);

    // ---- fill and range drags ----
    // Lets a subclass consume a message of the fill drag's loop.
    virtual bool PreFillDragMessageHook(const CRect& rcSource, const CRect& rcHandle, CPoint point, MSG& msg,
                                        bool& bRemove)
    {
        return false;
    }
    virtual void BeginRangeMoveDrag(const GridHitInfo& hit);
    virtual bool TrackFillDrag(const CRect& rcSource, const CRect& rcHandle, CPoint point);
    virtual void ApplyFill(const CRect& rcSource, const CRect& rcDestination, int nMode);
    virtual void SetDragFeedback(const CRect& rcSource, const CRect& rcDestination, bool bShow);
    CRect GetFillSourceFeedback() const { return m_rcFillSource; }
    CRect GetFillDestinationFeedback() const { return m_rcFillDestination; }

    // ---- overrides of the grid ----
    bool InsertColumns(int nPos, int nCount, bool bRedraw) override;
    int RemoveColumns(int nPos, int nCount, bool bRedraw) override;
    bool InsertRows(int nPos, int nCount, bool bRedraw) override;
    int RemoveRows(int nPos, int nCount, bool bRedraw) override;
    // A window made again on this object starts without the last one's fill feedback.
    bool InitAfterCreate() override;
    bool IsCellSelected(int nColumn, int nRow) const override;
    void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                   const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags) override;
    bool OnBaseGridSetCursor(const GridHitInfo& hit) override;
    bool OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point) override;
    bool DoEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw) override;
    // Header labels follow the alphabet after columns or rows moved.
    bool PaintTextHook(CDC& dc, CVzGridCell* pCell, const GridCellPlace& place, const CRect& rcText,
                       int nPhase) override;
    bool OnInplaceEditorLoopMessage(CVzGridCell* pCell, HWND hWndEditor, MSG& msg, bool& bRemove) override;
    bool FindHeaderFilterCell(bool bInOuterRows, int nIndex, bool bNear, int& nFound, bool& bFoundNear) override
    {
        return false;
    }
    void OnEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText,
                            bool bApply) override;
    void OnDragEndHook(DWORD dwEffect, bool bNothingDone) override;
    bool OnDropTargetDrop(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwEffect, CPoint point) override;

    // The open formula editor of this grid, or null.
    CVzFormulaInplaceEdit* GetFormulaEditor() const;
    // The cell cursor shown over inner cells; null when not loaded.
    HCURSOR GetCellCursor() const { return m_hCursorCell; }

protected:
    void PostNcDestroy() override;

    // Recomputes one cell into a fresh value with the visited map, stores it, recomputes its
    // dependents; false when the computation failed.
    bool ComputeAndStore(CVzFormulaGridCell& cell, int nColumn, int nRow, CVzFormulaCellMap& visited);
    // Moves the references of every formula of the grid after a change of lines, then registers and
    // recomputes them all.
    void FollowLineChange(const FormulaLineChange& change, bool bRedraw);
    // The inner area as a range set; empty without columns or rows.
    GridRangeSet InnerArea() const;
    // Whether the click handler's and painter's selection-frame conditions hold; the range when they do.
    bool GetFramedSelection(CRect& rcRange) const;
    // The fill handle square of the bottom-right cell of the framed selection, in client pixels.
    CRect FillHandleRect(const CRect& rcCell) const;
    // What of the framed selection lies under the point, with the hit cell, the range and the fill
    // handle's rectangle (widened by the line around it).
    enum FramePart
    {
        kFrameNone,
        kFrameFillHandle,
        kFrameMoveStrip
    };
    FramePart HitSelectionFrame(CPoint point, GridHitInfo& hit, CRect& rcRange, CRect& rcHandle);
    // The range-move strips (left, top, right, bottom) of an edge cell of the selection.
    bool IsOnMoveStrip(const CRect& rcRange, int nColumn, int nRow, const CRect& rcCell, CPoint point) const;
    void ResetFeedback();
    // ---- painting ----
    void PaintSelectionFrame(CDC& dc, int nColumn, int nRow, const CRect& rcCell);
    void PaintReferenceHighlights(CDC& dc, int nColumn, int nRow, const CRect& rcCell);
    void PaintFillFeedback(CDC& dc, int nColumn, int nRow, const CRect& rcCell);
    // ---- pointing at references while the editor runs ----
    // Finds the highlighted reference handle under the point and stores it as the manager's hot handle.
    void UpdateHotHandle(CPoint point);
    HCURSOR HotHandleCursor() const;

    DWORD m_dwFormulaGridStyle = kDefaultFormulaGridStyle;
    DWORD m_dwFormulaGridStyleEx = 0;
    HCURSOR m_hCursorFill = nullptr;
    HCURSOR m_hCursorFillAlternative = nullptr;
    HCURSOR m_hCursorCell = nullptr;
    CRect m_rcFillSource{-1, -1, -1, -1};
    CRect m_rcFillDestination{-1, -1, -1, -1};
    CRect m_rcFeedbackExtra{-1, -1, -1, -1};
};
