// What the formula tree and its functions need of the formula data manager: the column alphabet, the
// function set, named ranges, cell values, the grid's extent and a walk over its stored cells. The data manager implements it; tests
// implement it over a small table of cells.
#pragma once

#include "framework/include/afx.h"

#include "toolkit/grid/data/VzGridDataProvider.h"

class CVzFormulaAlphabet;
class CVzFormulaFunctionSet;
class CVzFormulaItem;
class CVzFormulaValue;
class GridRangeSet;

class CVzFormulaDataAccess
{
public:
    virtual ~CVzFormulaDataAccess() = default;

    virtual CVzFormulaAlphabet& GetAlphabet() = 0;
    virtual CVzFormulaFunctionSet& GetFunctionSet() = 0;
    // The cells of the named range of exactly this name, or null.
    virtual const GridRangeSet* LookupNamedRange(LPCTSTR pszName) = 0;
    // Fills value as a scalar with the cell's value (an absent cell gives the number 0.0); false when
    // the cell cannot be computed.
    virtual bool GetCellValue(void* pContext, int nColumn, int nRow, CVzFormulaValue& value,
                              CVzFormulaItem* pRequester) = 0;
    // The last inner column and row of the grid (formula coordinates, headers excluded); false when
    // the grid has none.
    virtual bool GetLastCell(int& nLastColumn, int& nLastRow) const = 0;
    // The grid's outer (header) column and row counts: provider coordinates lie past them.
    virtual void GetHeaderCounts(ULONG& nColumns, ULONG& nRows) = 0;
    // Has the walker visit every stored cell inside the ranges, given and reported in provider
    // coordinates (cells never stored are skipped). Answers false when the walker stopped the walk.
    virtual bool WalkStoredCells(const GridRangeSet& ranges,
                                 CVzGridDataProvider::IDataProviderForEachCallBack& walker) = 0;
};
