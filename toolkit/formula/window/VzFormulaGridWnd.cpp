// CVzFormulaGridWnd
//   ---- Construction and styles ----
//   ---- Data manager ----
//   ---- Spreadsheet ----
//   ---- Formulas ----
//   ---- Recomputation ----
//   ---- Edits, clipboard and drops ----
// Columns and rows: VzFormulaGridWndLines.cpp; fill: VzFormulaGridWndFill.cpp; painting:
// VzFormulaGridWndPaint.cpp; mouse: VzFormulaGridWndMouse.cpp.
#include "toolkit/formula/window/VzFormulaGridWnd.h"

#include "toolkit/formula/window/VzFormulaGridWndWalkers.h"

#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaValue.h"
#include "toolkit/formula/data/VzFDP.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/paint/VzPaintManager.h"

// Implements the spreadsheet layer over the base grid: lazily makes the formula data manager,
// sets, shifts and removes formulas, and keeps results current after edits, pastes and drops.
// Changes reach the manager as registrations keyed by position; ComputeAndStore then computes a
// cell, stores the value and has the manager recompute the dependents. Registration comes before
// computation, since dependents are looked up among registered formulas. A change to one cell
// recomputes that cell's readers, while clipboard work, drops and erasures recompute the whole
// inner area. Most operations take a redraw flag and invalidate the window once, at the end.
IMPLEMENT_DYNCREATE(CVzFormulaGridWnd, CVzGridWnd)

namespace
{
// The styles InitializeSpreadsheet adds to the base grid: items scrolling, cell selection with
// several ranges, resizable lines, editing on typing, Enter and F2.
constexpr DWORD kSpreadsheetScrollItemStyle = 0x1F17980A;
constexpr DWORD kSpreadsheetScrollItemExStyle = 0xAEF00A83;
constexpr DWORD kSpreadsheetGridStyleAdd = 0x10000010;
constexpr DWORD kSpreadsheetGridStyleRemove = 0x100000;
constexpr DWORD kSpreadsheetGridStyle2Add = 0xFD403A;

// Answers null when the module has no such cursor; GetFillDragCursor then falls back to a system
// cursor.
HCURSOR LoadResourceCursor(UINT nId)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nId));
}

bool IsVariantOfType(const VARIANT& value, VARTYPE vt)
{
    return value.vt == vt;
}

// The first of the types the value converts to, tried on a copy: a refused conversion leaves it.
void ConvertTypedValue(CVzGridCellVariant& cell)
{
    const VARIANT& value = cell.GetValue();
    // A value that already has one of the three types stays as it is. Without this test a VT_BOOL
    // true would convert to the number -1, because VT_R8 is tried first.
    if (IsVariantOfType(value, VT_R8) || IsVariantOfType(value, VT_BOOL) || IsVariantOfType(value, VT_DATE))
        return;
    // The order decides the type: a text "12" becomes the number 12, while "True" is refused as a
    // number and becomes a truth value. When all three conversions fail, the cell keeps its text.
    for (const VARTYPE vt : {VARTYPE(VT_R8), VARTYPE(VT_BOOL), VARTYPE(VT_DATE)}) {
        VARIANT converted;
        VariantInit(&converted);
        const bool bConverted = SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, vt));
        if (bConverted)
            cell.AssignVariant(converted);
        VariantClear(&converted);
        if (bConverted)
            return;
    }
}
// Registers every formula cell of the walk with the data manager.
class CFormulaRegistration : public CVzFormulaGridWnd::for_each_base_t
{
public:
    CFormulaRegistration(CVzFormulaGridWnd& grid, const GridRangeSet& ranges) : for_each_base_t(grid, ranges, true) {}

protected:
    bool OnFormula(CVzFormulaGridCell& cell, int nColumn, int nRow, const GridRangeSet&) override
    {
        // The manager keeps the cell's address under its position, so a registration has to be
        // renewed or dropped whenever another cell takes that position.
        m_pManager->RegisterCell(nColumn, nRow, &cell);
        return true;
    }
};
} // namespace

// ---- Construction and styles ----

CVzFormulaGridWnd::CVzFormulaGridWnd()
{
    m_hCursorFill = LoadResourceCursor(kCursorFillHandle);
    m_hCursorFillAlternative = LoadResourceCursor(kCursorFillAlternative);
    m_hCursorCell = LoadResourceCursor(kCursorCell);
}

// Resource cursors are shared by the module and need no destruction.
CVzFormulaGridWnd::~CVzFormulaGridWnd() = default;

void CVzFormulaGridWnd::PostNcDestroy()
{
    ResetFeedback();
    CVzGridWnd::PostNcDestroy();
}

bool CVzFormulaGridWnd::InitAfterCreate()
{
    ResetFeedback();
    return CVzGridWnd::InitAfterCreate();
}

// Gives the three rectangles the same -1 values as their member initialisers, so a window made
// again on this object starts like one on a new object.
void CVzFormulaGridWnd::ResetFeedback()
{
    m_rcFillSource.SetRect(-1, -1, -1, -1);
    m_rcFillDestination.SetRect(-1, -1, -1, -1);
    m_rcFeedbackExtra.SetRect(-1, -1, -1, -1);
}

int CVzFormulaGridWnd::GetFillDragMode() const
{
    // GetKeyState answers a negative value while the key is down. Shift is tested first, so Shift
    // and Ctrl together only select.
    if (::GetKeyState(VK_SHIFT) < 0)
        return kFillSelectOnly;
    if (::GetKeyState(VK_CONTROL) < 0)
        return kFillCopies;
    return kFillShifted;
}

HCURSOR CVzFormulaGridWnd::GetFillDragCursor(int nMode, const CRect& rcSource, const CRect& rcDestination)
{
    switch (nMode) {
    case kFillShifted:
        return m_hCursorFill ? m_hCursorFill : ::LoadCursor(nullptr, IDC_SIZENWSE);
    case kFillCopies:
        return m_hCursorFillAlternative ? m_hCursorFillAlternative : ::LoadCursor(nullptr, IDC_SIZENWSE);
    case kFillSelectOnly: {
        // Counts the edges shared by source and destination. Source columns 1 to 2, rows 1 to 3,
        // dragged to rows 1 to 6, share left, right and top: the count is 3 and both side edges
        // match, so the row resize cursor shows. No movement (4) or growth on both axes (2) gives
        // the four-way cursor.
        const bool bLeft = rcSource.left == rcDestination.left, bRight = rcSource.right == rcDestination.right;
        const bool bTop = rcSource.top == rcDestination.top, bBottom = rcSource.bottom == rcDestination.bottom;
        // A selection growing along one axis shows the grid's own resize cursor of that axis.
        if (int(bLeft) + int(bRight) + int(bTop) + int(bBottom) == 3)
            return CursorOf(bLeft && bRight ? kCursorResizeRowCollapsed : kCursorResizeColumnCollapsed);
        return ::LoadCursor(nullptr, IDC_SIZEALL);
    }
    default:
        return nullptr;
    }
}

// A running gesture (a fill drag, a pointing loop) ends before the styles that drive it change.
DWORD CVzFormulaGridWnd::ModifyFormulaGridStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    // Sent rather than posted, so its handler has returned before the style word changes. Without
    // a redraw or a window nothing is sent, and a caller that passes false leaves a running
    // gesture going.
    if (bRedraw && m_hWnd)
        SendMessage(WM_CANCELMODE);
    return ModifyStyleWord(m_dwFormulaGridStyle, dwAdd, dwRemove, bRedraw);
}

DWORD CVzFormulaGridWnd::ModifyFormulaGridStyleEx(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    if (bRedraw && m_hWnd)
        SendMessage(WM_CANCELMODE);
    return ModifyStyleWord(m_dwFormulaGridStyleEx, dwAdd, dwRemove, bRedraw);
}

CVzFormulaGridWnd::SelectionFrameMetrics CVzFormulaGridWnd::GetSelectionFrameMetrics() const
{
    // A null window gives the device context of the screen, so the metrics can be asked for before
    // the grid has a window.
    CClientDC dc(nullptr);
    const int nDpiX = dc.GetDeviceCaps(LOGPIXELSX), nDpiY = dc.GetDeviceCaps(LOGPIXELSY);
    // MulDiv rounds to the nearest integer: at 144 DPI the frame thickness 2 becomes 3, and the
    // hot handle size 5 becomes 7.5, rounded to 8.
    const auto Scaled = [&](int nPixels) { return CSize(MulDiv(nPixels, nDpiX, 96), MulDiv(nPixels, nDpiY, 96)); };
    SelectionFrameMetrics metrics;
    metrics.handleOffset = CSize(kHandleOffset, kHandleOffset);
    metrics.frameThickness = Scaled(kFrameThickness);
    metrics.lineThickness = Scaled(kLineThickness);
    metrics.hotHandleSize = Scaled(kHotHandleSize);
    metrics.handleSize = Scaled(kHandleSize);
    return metrics;
}

CVzFormulaInplaceEdit* CVzFormulaGridWnd::GetFormulaEditor() const
{
    const HWND hWndEditor = GetActiveEditorWindow();
    // FromHandlePermanent finds only windows already attached to a CWnd object and makes no
    // temporary one. The cast then gives null for an in-place editor of another class, so callers
    // can treat null as "no formula editor open".
    return hWndEditor ? dynamic_cast<CVzFormulaInplaceEdit*>(CWnd::FromHandlePermanent(hWndEditor)) : nullptr;
}

// ---- Data manager ----

CVzFormulaDataManager* CVzFormulaGridWnd::GetDataManager()
{
    // The provider is made on first use, so any method may be the first to ask for it. A failed
    // allocation answers null and leaves the member null, and the next call tries again.
    if (!m_pDataProvider) {
        try {
            m_pDataProvider =
                new CVzFDP(RUNTIME_CLASS(CVzGridCellHeader), RUNTIME_CLASS(CVzFormulaGridCell));
        } catch (CMemoryException* e) {
            e->Delete();
            return nullptr;
        }
    }
    // Null as well when the installed provider is not a formula data manager, so callers test the
    // result even after the provider exists.
    return dynamic_cast<CVzFormulaDataManager*>(m_pDataProvider);
}

CVzGridDataProvider* CVzFormulaGridWnd::GetDataProvider()
{
    // Goes through GetDataManager so that a base grid asking for its provider first also gets the
    // formula provider created.
    CVzFormulaDataManager* pManager = GetDataManager();
    return pManager ? pManager->GetDataProvider() : nullptr;
}

GridRangeSet CVzFormulaGridWnd::InnerArea() const
{
    GridRangeSet area;
    // The rectangle's right and bottom are inclusive cell indexes: 3 columns and 2 rows give (0,
    // 0, 2, 1). With no columns or no rows the set stays empty, which callers read as nothing to
    // do.
    if (GetColumnCount() > 0 && GetRowCount() > 0)
        area.AssignRect(CRect(0, 0, GetColumnCount() - 1, GetRowCount() - 1));
    return area;
}

// ---- Spreadsheet ----

bool CVzFormulaGridWnd::InitializeSpreadsheet(int nColumns, int nRows)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    // At least one column is required, but zero rows are allowed and give a sheet that has only
    // columns.
    if (!m_hWnd || !pManager || nColumns < 1 || nRows < 0)
        return false;
    int nMaxColumn = 0, nMaxRow = 0;
    // The alphabet reports its highest zero-based indexes, hence the comparison with the count
    // minus one: a highest column of 255 admits 256 columns. This is checked before the old lines
    // are removed, so a size that is refused leaves the grid as it was.
    pManager->GetAlphabet().GetMaxCell(nMaxColumn, nMaxRow);
    if (nMaxColumn < nColumns - 1 || (nRows > 0 && nMaxRow < nRows - 1))
        return false;
    // Everything from here to the end runs without redraw, and the scroll bars and window are
    // refreshed once when the sheet is complete. A failed insertion below returns early, with the
    // old contents already gone.
    RemoveRows(0, GetRowCount(), false);
    RemoveColumns(0, GetColumnCount(), false);
    SetOuterRowCountTop(1, false);
    SetOuterRowCountBottom(0, false);
    SetOuterColumnCountLeft(1, false);
    SetOuterColumnCountRight(0, false);
    CClientDC dc(nullptr);
    // The header width is given at 96 DPI and scaled to the screen: 80 becomes 100 at 120 DPI.
    SetOuterColumnWidth(true, 0, MulDiv(kRowHeaderWidth, dc.GetDeviceCaps(LOGPIXELSX), 96));
    ModifyStyle(kSpreadsheetScrollItemStyle, 0, false);
    ModifyExStyle(kSpreadsheetScrollItemExStyle, 0, false);
    ModifyGridStyle(kSpreadsheetGridStyleAdd, kSpreadsheetGridStyleRemove, false);
    ModifyGridStyle2(kSpreadsheetGridStyle2Add, 0, false);
    // The base methods are called by name to bypass this class's own overrides. The grid has just
    // been emptied, so there are no formula references to move along with the new lines.
    if (!CVzGridWnd::InsertColumns(0, nColumns, false) ||
        (nRows > 0 && !CVzGridWnd::InsertRows(0, nRows, false)))
        return false;
    // The two -1 types address the outer left column and outer top row, so this asks for the
    // corner cell as a header cell.
    GetCell(0, 0, -1, -1, RUNTIME_CLASS(CVzGridCellHeader));
    UpdateScrollBars();
    Invalidate();
    return true;
}

// ---- Formulas ----

bool CVzFormulaGridWnd::SetFormula(int nColumn, int nRow, LPCTSTR pszText, bool bCreate, bool bRecalc,
                                   bool bRedraw)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    if (!pManager)
        return false;
    CVzGridCell* pGridCell = nullptr;
    if (!pManager->GetCell(nColumn, nRow, pGridCell, RUNTIME_CLASS(CVzFormulaGridCell), true, true))
        return false;
    // A cell of another class at this position gives null here. With bCreate the position is
    // reassigned and its cell fetched again, otherwise the call fails and leaves that cell in
    // place.
    auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pGridCell);
    if (!pCell) {
        if (!bCreate)
            return false;
        RangeAssignCells(nColumn, nRow, nullptr, 1, 1, 0, 0, false);
        pCell = pManager->GetFormulaCell(nColumn, nRow);
        if (!pCell)
            return false;
    }
    const bool bRemove = !pszText || !*pszText;
    // An unchanged text is not set again, but the cell is still registered and, if asked,
    // recomputed. A text the cell refuses ends the call before registration or values are touched.
    if (bRemove || pCell->GetFormulaText() != pszText) {
        CString strText(bRemove ? _T("") : pszText);
        if (!pCell->AccessFormulaText(strText, false))
            return false;
    }
    // Registration mirrors the text: a cell with a formula is registered, one without is not. It
    // precedes the recomputation, which relies on the manager's registrations.
    pManager->SetCellRegistration(nColumn, nRow, bRemove ? nullptr : pCell);
    bool bResult = true;
    if (bRecalc) {
        CVzFormulaCellMap visited;
        // The cell enters the map in advance, so that when a formula is removed the cell itself is
        // left out of the ordering of its dependents.
        visited.SetAt(CVzFormulaDataManager::MakePosition(nColumn, nRow), pCell);
        if (bRemove) {
            // The old result is cleared first, so that the dependents read an empty text rather
            // than the value of the removed formula. Without bRecalc that old value stays in the
            // cell.
            pCell->AssignString(_T(""));
            pManager->RecalcDependents(visited, nColumn, nRow, false);
        } else {
            bResult = ComputeAndStore(*pCell, nColumn, nRow, visited);
        }
    }
    if (bRedraw && m_hWnd)
        Invalidate();
    return bResult;
}

bool CVzFormulaGridWnd::RemoveFormula(int nColumn, int nRow, bool bRecalc, bool bRedraw)
{
    return SetFormula(nColumn, nRow, nullptr, false, bRecalc, bRedraw);
}

bool CVzFormulaGridWnd::ShiftFormula(int nColumn, int nRow, CPoint delta, const GridRangeSet* pRanges,
                                     bool bRecompute, bool bRedraw)
{
    return ShiftFormulaXY(nColumn, nRow, delta.x, delta.y, pRanges, bRecompute, bRedraw);
}

bool CVzFormulaGridWnd::ShiftFormulaXY(int nColumn, int nRow, int nColumnDelta, int nRowDelta,
                                       const GridRangeSet* pRanges, bool bRecompute, bool bRedraw)
{
    // A zero shift succeeds at once, even where the position holds no formula; any other shift
    // fails there.
    if (nColumnDelta == 0 && nRowDelta == 0)
        return true;
    CVzFormulaDataManager* pManager = GetDataManager();
    CVzFormulaGridCell* pCell = pManager ? pManager->GetFormulaCell(nColumn, nRow) : nullptr;
    if (!pCell || !pCell->ShiftReferences(pManager, nColumnDelta, nRowDelta, pRanges))
        return false;
    bool bResult = true;
    if (bRecompute) {
        CVzFormulaCellMap visited;
        bResult = ComputeAndStore(*pCell, nColumn, nRow, visited);
    }
    if (bRedraw && m_hWnd)
        Invalidate();
    return bResult;
}

int CVzFormulaGridWnd::EraseRange(const GridRangeSet* pRanges, bool bEraseValues, bool bRecalc, bool bRedraw)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    const GridRangeSet ranges = pRanges ? *pRanges : InnerArea();
    // Returns before any recomputation or redraw when there is nothing to walk.
    if (!pManager || ranges.GetRangeCount() == 0)
        return 0;
    // Formulas are removed in either case; bEraseValues adds the values to what the walk erases.
    for_each_erase_t walker(*this, ranges,
                            BYTE(for_each_erase_t::kRemoveFormulas | (bEraseValues ? for_each_erase_t::kEraseValues : 0)));
    walker.Run();
    const int nRemoved = walker.GetCount();
    // Recomputes the whole inner area rather than only the erased ranges, because formulas outside
    // them may read the erased cells. RecalcRange also does the redraw, so the window is
    // invalidated only once.
    if (bRecalc)
        RecalcRange(nullptr, bRedraw);
    else if (bRedraw && m_hWnd)
        Invalidate();
    return nRemoved;
}

// ---- Recomputation ----

bool CVzFormulaGridWnd::ComputeAndStore(CVzFormulaGridCell& cell, int nColumn, int nRow,
                                        CVzFormulaCellMap& visited)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    CVzFormulaValue value;
    // The value is stored only on success, but the dependents are recomputed either way. The
    // answer reflects this cell's own computation, not that of its dependents.
    const bool bComputed = cell.ComputeEx(visited, nColumn, nRow, value, pManager, 0);
    if (bComputed)
        cell.AssignVariant(value.GetVariant());
    // The dependents are ordered afresh, the cell itself among them, so that a cycle through it (or a
    // formula reading its own cell) is found and marked; a map holding the cells just computed would
    // leave them out of the order and the cycle unseen.
    CVzFormulaCellMap dependents;
    pManager->RecalcDependents(dependents, nColumn, nRow, false);
    return bComputed;
}

bool CVzFormulaGridWnd::ComputeCellEx(int nColumn, int nRow, CVzFormulaCellMap& visited)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    if (!pManager)
        return false;
    CVzGridCell* pGridCell = nullptr;
    pManager->GetCell(nColumn, nRow, pGridCell, nullptr, false, false);
    auto* pCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pGridCell);
    if (!pCell) {
        // No formula cell is found here, so a registration left from an earlier one is dropped and
        // the manager no longer offers the position as a formula.
        pManager->UnregisterCell(nColumn, nRow);
        return false;
    }
    // Brings the registration in line with the current text before computing, so a cell whose text
    // was changed by other means is registered again or dropped here.
    pManager->SetCellRegistration(nColumn, nRow, pCell->GetFormulaText().IsEmpty() ? nullptr : pCell);
    visited.SetAt(CVzFormulaDataManager::MakePosition(nColumn, nRow), pCell);
    return ComputeAndStore(*pCell, nColumn, nRow, visited);
}

int CVzFormulaGridWnd::RecalcRange(const GridRangeSet* pRanges, bool bRedraw)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    const GridRangeSet ranges = pRanges ? *pRanges : InnerArea();
    int nComputed = 0;
    if (pManager && ranges.GetRangeCount() > 0) {
        // Registered first, so that every formula of the range finds the others as dependents.
        CFormulaRegistration registration(*this, ranges);
        registration.Run();
        // A second, separate walk: computing during the registration walk would miss dependents
        // that had not been reached yet.
        for_each_compute_t walker(*this, ranges);
        walker.Run();
        nComputed = walker.GetCount();
    }
    if (bRedraw && m_hWnd)
        Invalidate();
    return nComputed;
}

bool CVzFormulaGridWnd::ComputeCell(int nColumn, int nRow, bool bRedraw)
{
    // Each call starts with an empty map, so nothing computed by an earlier call is taken as
    // already visited.
    CVzFormulaCellMap visited;
    const bool bResult = ComputeCellEx(nColumn, nRow, visited);
    if (bRedraw && m_hWnd)
        Invalidate();
    return bResult;
}

void CVzFormulaGridWnd::RecalcRangeDependents(const GridRangeSet& ranges, bool bRedraw)
{
    if (ranges.GetRangeCount() == 0)
        return;
    for_each_compute_dc_t walker(*this, ranges);
    walker.Run();
    // The walk meets stored cells only: a formula that reads an empty position of the set is recomputed
    // as well, with its own dependents.
    if (CVzFormulaDataManager* pManager = GetDataManager()) {
        // The positions are collected first and computed afterwards, because ComputeCell changes
        // registrations and would disturb the manager's walk over them.
        std::vector<__int64> readers;
        GridRangeSet referenced;
        POSITION pos = BEFORE_START_POSITION;
        __int64 nPosition;
        CVzFormulaGridCell* pCell;
        while (pManager->GetNextRegistered(pos, nPosition, pCell)) {
            pCell->GetReferencedRanges(pManager, referenced);
            // What remains is the part of the formula's references inside the set: a formula
            // reading A1:A5 against the set A5:B9 keeps A5 and counts as a reader, while one
            // reading only A1:A4 keeps nothing.
            referenced.IntersectWithSet(ranges);
            if (referenced.GetRangeCount() > 0)
                readers.push_back(nPosition);
        }
        // ComputeCell uses a fresh map for each reader, so a formula that also depends on another
        // reader may be computed more than once. Redraw is left to the end.
        for (const __int64 nReader : readers)
            ComputeCell(CVzFormulaDataManager::PositionColumn(nReader), CVzFormulaDataManager::PositionRow(nReader),
                        false);
    }
    if (bRedraw && m_hWnd)
        Invalidate();
}

bool CVzFormulaGridWnd::RecalcCellDependents(int nColumn, int nRow, bool bRedraw)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    if (!pManager)
        return false;
    // The map starts empty, so the cell itself is not excluded from the order if it turns out to
    // be part of a cycle.
    CVzFormulaCellMap visited;
    const bool bResult = pManager->RecalcDependents(visited, nColumn, nRow, false);
    if (bRedraw && m_hWnd)
        Invalidate();
    return bResult;
}

// ---- Edits, clipboard and drops ----

bool CVzFormulaGridWnd::OnCellEmptied(CVzGridCell* pCell, int nColumn, int nRow)
{
    // Plain cells and formula cells that still hold something are refused, which lets the edit
    // handler continue with its normal path.
    auto* pFormulaCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pCell);
    if (!pFormulaCell || !pFormulaCell->IsEmptyFormulaCell())
        return false;
    // The registration refers to the cell by address, so it is dropped before the position is
    // reassigned below.
    if (CVzFormulaDataManager* pManager = GetDataManager())
        pManager->UnregisterCell(nColumn, nRow);
    if (!RangeAssignCells(nColumn, nRow, nullptr, 1, 1, 0, 0, true))
        return false;
    // Formulas that read this position still hold results based on its former content.
    RecalcCellDependents(nColumn, nRow, true);
    return true;
}

void CVzFormulaGridWnd::OnEditCompleteHook(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndEditor,
                                           LPCTSTR pszText, bool bApply)
{
    CVzGridWnd::OnEditCompleteHook(pCell, place, hWndEditor, pszText, bApply);
    // Nonzero types mark outer cells, the headers, which formulas do not address. A cancelled edit
    // changes no value, so it needs no recomputation either.
    if (!bApply || place.nColumnType != 0 || place.nRowType != 0)
        return;
    // The emptied cell has been replaced and its dependents recomputed already, so pCell must not
    // be used after this point.
    if (OnCellEmptied(pCell, place.nColumn, place.nRow))
        return;
    // A typed value becomes a number, a truth value or a date when it reads as one, before the formulas
    // reading it are recomputed: MIN and MAX would skip it as a text. A formula's result keeps the type
    // the formula gave it (a text of digits stays a text until the next computation and after it).
    auto* pFormulaCell = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pCell);
    if (pFormulaCell && pFormulaCell->GetFormulaText().IsEmpty())
        ConvertTypedValue(*pFormulaCell);
    // Any cell, a plain one pasted from another grid too, may be read by formulas.
    RecalcCellDependents(place.nColumn, place.nRow, true);
}

bool CVzFormulaGridWnd::DoEditOperation(DWORD dwCode, CCmdUI* pCmdUI, bool bRedraw)
{
    switch (dwCode) {
    case kEditCut:
    case kEditPaste:
    case kEditClear:
    case kEditDragPaste:
        // The cells change without a redraw; the recomputation of every formula redraws when asked.
        if (!CVzGridWnd::DoEditOperation(dwCode, pCmdUI, false))
            return false;
        // A non-null pCmdUI means the command's state is only being queried, for a menu or
        // toolbar. Nothing has changed then, and recomputing on each such query would be wasted
        // work.
        if (!pCmdUI)
            RecalcRange(nullptr, bRedraw);
        return true;
    case kEditNextColumn:
    case kEditPrevColumn:
    case kEditNextRow:
    case kEditPrevRow: {
        const CVzFormulaInplaceEdit* pEditor = GetFormulaEditor();
        // While the function list is open, moving to another cell is refused, for state queries as
        // well as for the command itself.
        if (pEditor && pEditor->IsFunctionListVisible())
            return false;
        return CVzGridWnd::DoEditOperation(dwCode, pCmdUI, bRedraw);
    }
    default:
        return CVzGridWnd::DoEditOperation(dwCode, pCmdUI, bRedraw);
    }
}

void CVzFormulaGridWnd::OnDragEndHook(DWORD dwEffect, bool bNothingDone)
{
    CVzGridWnd::OnDragEndHook(dwEffect, bNothingDone);
    // Recomputes everything, since a move changes both the cells it leaves and the cells it fills.
    // A drag that did nothing, or ended with neither copy nor move, skips this.
    if (!bNothingDone && (dwEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)))
        RecalcRange(nullptr, true);
}

bool CVzFormulaGridWnd::OnDropTargetDrop(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwEffect, CPoint point)
{
    // Read before the base class handles the drop, so that changes to the flags during the drop do
    // not matter. Nonzero flags mean this grid has a drag of its own running, whose end is handled
    // by OnDragEndHook; only other drops are recomputed here, whatever the base class answers.
    const bool bDragging = m_dwDragFlags != 0;
    const bool bResult = CVzGridWnd::OnDropTargetDrop(pWnd, pDataObject, dwEffect, point);
    if (!bDragging)
        RecalcRange(nullptr, true);
    return bResult;
}
