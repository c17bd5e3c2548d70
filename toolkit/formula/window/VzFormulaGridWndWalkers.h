// The formula grid's range walkers. Each visits the stored cells of a range set; the base, in
// formulas-only mode, hands every formula cell (one with a formula text) to the walker's formula
// operation and counts it, skipping the other cells, and a failing formula operation stops the walk.
#pragma once

#include "toolkit/formula/FormulaLineShift.h"
#include "toolkit/formula/window/VzFormulaGridWnd.h"
#include "toolkit/grid/windows/VzGridWndForEach.h"

class CVzFormulaGridWnd::for_each_base_t : public CVzGridWnd::for_each_abstract_t
{
public:
    for_each_base_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges, bool bFormulasOnly);
    // The formula cells handed to the formula operation so far.
    int GetCount() const { return m_nCount; }
    bool OnVisit(CVzGridCell* pCell, ULONG nVisit, int nColumn, int nRow, const GridRangeSet& ranges) override;

protected:
    static constexpr BYTE kFormulasOnly = 0x1;
    // One formula cell; false stops the walk.
    virtual bool OnFormula(CVzFormulaGridCell& cell, int nColumn, int nRow, const GridRangeSet& ranges)
    {
        return true;
    }

    CVzFormulaGridWnd& m_formulaGrid;
    CVzFormulaDataManager* m_pManager;
    int m_nCount = 0;
    BYTE m_nBaseFlags;
};

// Removes the formulas of the walked cells (a removed formula leaves its last value as a plain value)
// and, asked to, resets the values of the other cells.
class CVzFormulaGridWnd::for_each_erase_t : public for_each_base_t
{
public:
    static constexpr BYTE kRemoveFormulas = 0x1, kEraseValues = 0x2, kRecalcEachCell = 0x4;
    for_each_erase_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges, BYTE nFlags);
    bool OnVisit(CVzGridCell* pCell, ULONG nVisit, int nColumn, int nRow, const GridRangeSet& ranges) override;

protected:
    bool OnFormula(CVzFormulaGridCell& cell, int nColumn, int nRow, const GridRangeSet& ranges) override;

    BYTE m_nFlags;
};

// Computes every formula of the walk with one visited map; a formula that fails to compute keeps its
// error text and the walk goes on.
class CVzFormulaGridWnd::for_each_compute_t : public for_each_base_t
{
public:
    for_each_compute_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges);

protected:
    bool OnFormula(CVzFormulaGridCell& cell, int nColumn, int nRow, const GridRangeSet& ranges) override;

    CVzFormulaCellMap m_visited;
};

// Recomputes the dependents of every walked cell, formula or not.
class CVzFormulaGridWnd::for_each_compute_dc_t : public for_each_base_t
{
public:
    for_each_compute_dc_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges);
    bool OnVisit(CVzGridCell* pCell, ULONG nVisit, int nColumn, int nRow, const GridRangeSet& ranges) override;
};

// Moves the references of every walked formula with a change of lines: a reference at or past the
// change moves by its delta, one to removed lines becomes "#REF!"; references before it keep their text.
// A formula that does not parse keeps its text, and the walk never stops.
class CVzFormulaGridWnd::for_each_shift_range_formulas_t : public for_each_base_t
{
public:
    for_each_shift_range_formulas_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges,
                                    const FormulaLineChange& change);
    // The move of the lines past the change: (count, 0) for columns, (0, count) for rows.
    CSize GetDelta() const { return m_change.bColumns ? CSize(m_change.nCount, 0) : CSize(0, m_change.nCount); }

protected:
    bool OnFormula(CVzFormulaGridCell& cell, int nColumn, int nRow, const GridRangeSet& ranges) override;

    FormulaLineChange m_change;
};

// Copies the walked source cells to the places the offset moves them to: a formula as its text (with
// its references moved by the offset when shifting), any other cell as a copy with its join span.
class CVzFormulaGridWnd::for_each_dup_rect_area_t : public for_each_base_t
{
public:
    for_each_dup_rect_area_t(CVzFormulaGridWnd& grid, const GridRangeSet& ranges, CSize offset, bool bShift);
    bool OnVisit(CVzGridCell* pCell, ULONG nVisit, int nColumn, int nRow, const GridRangeSet& ranges) override;

protected:
    bool OnFormula(CVzFormulaGridCell& cell, int nColumn, int nRow, const GridRangeSet& ranges) override;

    CSize m_offset;
    // A shifted copy is computed after its shift, a plain one at once.
    bool m_bShift;
};
