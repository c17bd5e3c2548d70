// CVzFormulaFunction::for_each_FF_t: walks the stored cells of a function's range argument. The range
// is moved past the grid's header lines into provider coordinates; every stored cell inside it (cells
// never stored are not visited) is read through the data access, computing formula cells, and handed
// as a scalar to the function's callback, which adds it to the function's accumulator. A cell that
// cannot be computed, or a code from the callback, stops the walk with that code on the argument.
#pragma once

#include "toolkit/formula/VzFormulaFunction.h"
#include "toolkit/grid/data/GridRangeSet.h"
#include "toolkit/grid/data/VzGridDataProvider.h"

class CVzFormulaFunction::for_each_FF_t : public CVzGridDataProvider::IDataProviderForEachCallBack
{
public:
    // One visited cell's value; a code other than 0 stops the walk.
    using Callback = int (*)(for_each_FF_t& walker, CVzFormulaValue& value);

    for_each_FF_t(void* pContext, CVzFormulaDataAccess* pData, CVzFormulaItem* pCall, int nArgument,
                  const GridRangeSet& ranges, Callback pfnCallback, void* pAccumulator);
    for_each_FF_t(const for_each_FF_t&) = delete;
    for_each_FF_t& operator=(const for_each_FF_t&) = delete;

    // Walks the cells; the code recorded, 10 (dependency) when the walk stopped without one.
    int Run();
    bool OnCell(LPARAM lParam, CVzGridCell* pCell, ULONG nVisit, ULONG nColumn, ULONG nRow,
                const GridRangeSet& ranges) override;

    void* GetAccumulator() const { return m_pAccumulator; }
    int GetArgumentIndex() const { return m_nArgument; }
    // The argument the walk blames, or null while nothing failed.
    CVzFormulaItem* GetFailingItem() const { return m_pFailing; }
    ULONG GetVisit() const { return m_nVisit; }
    int GetColumn() const { return m_nColumn; }
    int GetRow() const { return m_nRow; }

private:
    void* m_pContext;
    CVzFormulaDataAccess* m_pData;
    CVzFormulaItem* m_pCall;
    ULONG m_nOuterColumns = 0;
    ULONG m_nOuterRows = 0;
    // The argument's cells in provider coordinates.
    GridRangeSet m_ranges;
    Callback m_pfnCallback;
    ULONG m_nVisit = 0;
    int m_nColumn = -1;
    int m_nRow = -1;
    int m_nCode = 0;
    CVzFormulaItem* m_pFailing = nullptr;
    void* m_pAccumulator;
    int m_nArgument;
};
