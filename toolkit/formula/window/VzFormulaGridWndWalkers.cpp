/*
 * Carries out what the formula grid does to the cells of a range: erasing, computing, moving
 * references or copying. A visit enters through OnVisit; the base version picks out the formula
 * cells and passes them to the virtual OnFormula, so a walker concerned with formulas alone
 * overrides just that, and one that also handles other cells overrides OnVisit too. The bool
 * results travel back the same way, and false ends the walk. What a walker needs between visits,
 * such as flags, an offset or the visited map, stays in its members.
 */
#include "toolkit/formula/window/VzFormulaGridWndWalkers.h"

#include "toolkit/formula/data/VzFormulaDataManager.h"

namespace
{
CVzFormulaGridCell* AsFormula(CVzGridCell* pCell)
{
    // The downcast gives null for a null cell as well as for another class, so callers may pass a
    // place without a stored cell.
    auto* pFormula = DYNAMIC_DOWNCAST(CVzFormulaGridCell, pCell);
    return pFormula && !pFormula->GetFormulaText().IsEmpty() ? pFormula : nullptr;
}
} // namespace

// ---- for_each_base_t ----

CVzFormulaGridWnd::for_each_base_t::for_each_base_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges,
                                                    bool bFormulasOnly)
    : for_each_abstract_t(grid, ranges), m_formulaGrid(grid), m_pManager(grid.GetDataManager()),
      m_nBaseFlags(bFormulasOnly ? kFormulasOnly : 0)
{
}

bool CVzFormulaGridWnd::for_each_base_t::OnVisit(CVzGridCell* pCell, ULONG, int nColumn, int nRow,
                                                 const GridRangeSet& ranges)
{
    if (!(m_nBaseFlags & kFormulasOnly))
        return true;
    CVzFormulaGridCell* pFormula = AsFormula(pCell);
    if (!pFormula)
        return true;
    if (!OnFormula(*pFormula, nColumn, nRow, ranges))
        return false;
    // Reached only after OnFormula has succeeded, so a formula that stops the walk is not in the
    // count.
    ++m_nCount;
    return true;
}

// ---- for_each_erase_t ----

CVzFormulaGridWnd::for_each_erase_t::for_each_erase_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges,
                                                      BYTE nFlags)
    : for_each_base_t(grid, ranges, true), m_nFlags(nFlags)
{
}

bool CVzFormulaGridWnd::for_each_erase_t::OnVisit(CVzGridCell* pCell, ULONG nVisit, int nColumn, int nRow,
                                                  const GridRangeSet& ranges)
{
    const int nCounted = m_nCount;
    if (!for_each_base_t::OnVisit(pCell, nVisit, nColumn, nRow, ranges))
        return false;
    // An unchanged count means the base took the cell for no formula. With both flags set, "=A1"
    // raises the count from 4 to 5 and keeps the value its removal left, while a plain cell leaves
    // it at 4 and is reset. Testing the cell itself here would be too late, as its formula may
    // just have been removed.
    if ((m_nFlags & kEraseValues) && m_nCount == nCounted)
        if (auto* pVariant = DYNAMIC_DOWNCAST(CVzGridCellVariant, pCell))
            pVariant->ResetValue();
    return true;
}

bool CVzFormulaGridWnd::for_each_erase_t::OnFormula(CVzFormulaGridCell&, int nColumn, int nRow,
                                                    const GridRangeSet&)
{
    // Without kRemoveFormulas the formula stays but still counts, which keeps it out of the value
    // reset in OnVisit.
    return !(m_nFlags & kRemoveFormulas) ||
           m_formulaGrid.RemoveFormula(nColumn, nRow, (m_nFlags & kRecalcEachCell) != 0, false);
}

// ---- for_each_compute_t ----

CVzFormulaGridWnd::for_each_compute_t::for_each_compute_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges)
    : for_each_base_t(grid, ranges, true)
{
}

bool CVzFormulaGridWnd::for_each_compute_t::OnFormula(CVzFormulaGridCell&, int nColumn, int nRow,
                                                      const GridRangeSet&)
{
    m_formulaGrid.ComputeCellEx(nColumn, nRow, m_visited);
    return true;
}

// ---- for_each_compute_dc_t ----

CVzFormulaGridWnd::for_each_compute_dc_t::for_each_compute_dc_t(CVzFormulaGridWnd& grid,
                                                                const GridRangeSet& ranges)
    : for_each_base_t(grid, ranges, false)
{
}

bool CVzFormulaGridWnd::for_each_compute_dc_t::OnVisit(CVzGridCell*, ULONG, int nColumn, int nRow,
                                                       const GridRangeSet&)
{
    // The base is not called, so GetCount stays 0 for this walker and the cell pointer may be
    // null.
    m_formulaGrid.RecalcCellDependents(nColumn, nRow, false);
    return true;
}

// ---- for_each_shift_range_formulas_t ----

CVzFormulaGridWnd::for_each_shift_range_formulas_t::for_each_shift_range_formulas_t(
    CVzFormulaGridWnd& grid, const GridRangeSet& ranges, const FormulaLineChange& change)
    : for_each_base_t(grid, ranges, true), m_change(change)
{
}

bool CVzFormulaGridWnd::for_each_shift_range_formulas_t::OnFormula(CVzFormulaGridCell& cell, int, int,
                                                                   const GridRangeSet&)
{
    // Parses only when the cell holds no item yet; the item is needed below for the places of the
    // references.
    if (!m_pManager || (!cell.GetFormulaItem() && !cell.ParseFormula(m_pManager)))
        return true;
    const CString strMoved = MoveFormulaReferences(*cell.GetFormulaItem(), *m_pManager, cell.GetFormulaText(), m_change);
    // A formula without moved references is not written back, so its cell stays untouched.
    if (strMoved != cell.GetFormulaText())
        cell.SetFormulaText(strMoved);
    return true;
}

// ---- for_each_dup_rect_area_t ----

CVzFormulaGridWnd::for_each_dup_rect_area_t::for_each_dup_rect_area_t(CVzFormulaGridWnd& grid,
                                                                      const GridRangeSet& ranges, CSize offset,
                                                                      bool bShift)
    : for_each_base_t(grid, ranges, true), m_offset(offset), m_bShift(bShift)
{
}

bool CVzFormulaGridWnd::for_each_dup_rect_area_t::OnVisit(CVzGridCell* pCell, ULONG nVisit, int nColumn, int nRow,
                                                          const GridRangeSet& ranges)
{
    if (AsFormula(pCell))
        return for_each_base_t::OnVisit(pCell, nVisit, nColumn, nRow, ranges);
    int nSpanColumns = 1, nSpanRows = 1;
    if (pCell)
        pCell->GetJoin(nSpanColumns, nSpanRows);
    // Places without a stored cell, or with a join span below 1 in either direction, are skipped,
    // and their targets keep what they hold.
    if (!pCell || nSpanColumns < 1 || nSpanRows < 1)
        return true;
    return m_formulaGrid.RangeAssignCells(nColumn + m_offset.cx, nRow + m_offset.cy, pCell, 1, 1, 0, 0, false);
}

bool CVzFormulaGridWnd::for_each_dup_rect_area_t::OnFormula(CVzFormulaGridCell& cell, int nColumn, int nRow,
                                                            const GridRangeSet&)
{
    // An offset of (1, 10) takes the formula at column 2, row 3 to column 3, row 13.
    const int nTargetColumn = nColumn + m_offset.cx, nTargetRow = nRow + m_offset.cy;
    if (!m_formulaGrid.SetFormula(nTargetColumn, nTargetRow, cell.GetFormulaText(), true, !m_bShift, false))
        return false;
    // Must follow SetFormula, because the shift works on the formula text already standing in the
    // target cell.
    if (m_bShift)
        m_formulaGrid.ShiftFormulaXY(nTargetColumn, nTargetRow, m_offset.cx, m_offset.cy, nullptr, true, false);
    return true;
}
