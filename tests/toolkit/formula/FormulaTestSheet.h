// A small sheet for the formula tests: stored cells (values or formulas), named ranges and a grid
// extent, behind the data access the formula tree asks.
#pragma once

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaDataAccess.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaParser.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

// Answers the formula tree's questions from tables in memory, so that a test can fill cells, names
// and an extent and evaluate text against them. Evaluate parses the text and runs the tree with
// the sheet itself as data access. When the tree asks for a cell, GetCellValue hands out a stored
// VARIANT or calls Evaluate again for a formula cell, so nested references recurse. Results are
// not kept: a formula cell is computed anew on each read. A formula hides a plain value stored at
// the same position.
class FormulaTestSheet : public CVzFormulaDataAccess
{
public:
    FormulaTestSheet() { m_functions.ResetToDefaults(); }

    CVzFormulaAlphabet& GetAlphabet() override { return m_alphabet; }
    CVzFormulaFunctionSet& GetFunctionSet() override { return m_functions; }
    const GridRangeSet* LookupNamedRange(LPCTSTR pszName) override
    {
        auto it = m_names.find(pszName);
        return it == m_names.end() ? nullptr : &it->second;
    }
    bool GetCellValue(void* pContext, int nColumn, int nRow, CVzFormulaValue& value, CVzFormulaItem*) override
    {
        value.Reset();
        ++m_nCellReads;
        auto formula = m_formulas.find({nColumn, nRow});
        if (formula != m_formulas.end()) {
            // Cells that refer to each other in a ring would recurse without end, so the read
            // fails once more than 20 formula cells are nested. The count is taken back on this
            // path too, or later reads would start too deep.
            if (++m_nDepth > kMaxDepth) {
                --m_nDepth;
                return false;
            }
            const int nCode = Evaluate(formula->second.c_str(), value, pContext);
            --m_nDepth;
            return nCode == kFormulaOk;
        }
        auto cell = m_cells.find({nColumn, nRow});
        if (cell == m_cells.end()) {
            // A cell that was never set reads as the number 0, and the read succeeds.
            value.SetDouble(0.0);
            return true;
        }
        value.SetVariant(cell->second);
        return true;
    }
    bool GetLastCell(int& nLastColumn, int& nLastRow) const override
    {
        nLastColumn = m_nLastColumn;
        nLastRow = m_nLastRow;
        return true;
    }
    // The sheet has no header lines: its provider coordinates are its cells' own.
    void GetHeaderCounts(ULONG& nColumns, ULONG& nRows) override { nColumns = nRows = 0; }
    bool WalkStoredCells(const GridRangeSet& ranges,
                         CVzGridDataProvider::IDataProviderForEachCallBack& walker) override
    {
        // Merging both tables by position visits a cell with a value and a formula once. The order
        // of the pairs makes the walk go down each column in turn: A1, A2, then B1.
        std::map<std::pair<int, int>, bool> stored;
        for (const auto& cell : m_cells)
            stored[cell.first] = true;
        for (const auto& formula : m_formulas)
            stored[formula.first] = true;
        ULONG nVisit = 0;
        for (const auto& entry : stored) {
            // The containment test comes first, so nVisit counts the cells handed to the walker
            // and not those skipped. A false from OnCell ends the walk and becomes the result.
            if (ranges.ContainsPoint(entry.first.first, entry.first.second) &&
                !walker.OnCell(0, nullptr, nVisit++, ULONG(entry.first.first), ULONG(entry.first.second), ranges))
                return false;
        }
        return true;
    }

    // Parses and evaluates a formula; kFormulaSyntax when it does not parse.
    int Evaluate(LPCTSTR pszFormula, CVzFormulaValue& value, void* pContext = nullptr,
                 CVzFormulaItem** ppFailing = nullptr)
    {
        CVzFormulaParser parser(pszFormula);
        if (!parser.Run())
            return kFormulaSyntax;
        std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
        // The tree now belongs to pRoot; clearing the parser's pointer leaves it with a single
        // owner.
        parser.m_pRoot = nullptr;
        CVzFormulaItem* pFailing = nullptr;
        const int nCode = pRoot->Evaluate(pContext, value, this, &pFailing);
        if (ppFailing)
            *ppFailing = pFailing;
        return nCode;
    }

    void SetNumber(int nColumn, int nRow, double dValue)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_R8;
        value.dblVal = dValue;
        m_cells[{nColumn, nRow}] = value;
    }
    void SetDate(int nColumn, int nRow, double dValue)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_DATE;
        value.date = dValue;
        m_cells[{nColumn, nRow}] = value;
    }
    void SetError(int nColumn, int nRow, SCODE nCode)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_ERROR;
        value.scode = nCode;
        m_cells[{nColumn, nRow}] = value;
    }
    void SetBool(int nColumn, int nRow, bool bValue)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BOOL;
        // Automation keeps truth as -1 (VARIANT_TRUE), not as the 1 a converted bool would give.
        value.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
        m_cells[{nColumn, nRow}] = value;
    }
    // Texts are kept in the table by the sheet; the VARIANT borrows them.
    void SetText(int nColumn, int nRow, LPCTSTR pszText)
    {
        m_texts[{nColumn, nRow}] = SysAllocString(pszText);
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = m_texts[{nColumn, nRow}];
        m_cells[{nColumn, nRow}] = value;
    }
    // The text is stored unparsed, so a syntax error first shows when the cell is read, as a
    // failed read.
    void SetFormula(int nColumn, int nRow, LPCTSTR pszFormula) { m_formulas[{nColumn, nRow}] = pszFormula; }
    void SetName(LPCTSTR pszName, const CRect& rect) { m_names[pszName] = GridRangeSet(rect); }

    ~FormulaTestSheet() override
    {
        // The VARIANTs in m_cells hold these same pointers and are not cleared, since that would
        // free the strings twice.
        for (auto& text : m_texts)
            SysFreeString(text.second);
    }

    // Both limits are zero-based and inclusive: 9 and 99 make J100 the last cell.
    int m_nLastColumn = 9;
    int m_nLastRow = 99;
    // Every cell value asked for, formula cells and plain ones.
    int m_nCellReads = 0;

private:
    static constexpr int kMaxDepth = 20;
    CVzFormulaAlphabet m_alphabet;
    CVzFormulaFunctionSet m_functions;
    std::map<std::pair<int, int>, VARIANT> m_cells;
    std::map<std::pair<int, int>, BSTR> m_texts;
    std::map<std::pair<int, int>, std::wstring> m_formulas;
    std::map<std::wstring, GridRangeSet> m_names;
    // Formula cells being read at the moment, one inside another.
    int m_nDepth = 0;
};
