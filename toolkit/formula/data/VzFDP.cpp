#include "VzFDP.h"

IMPLEMENT_DYNAMIC(CVzFDP, CVzGridDataProviderSparse)

CVzFDP::CVzFDP() : CVzGridDataProviderSparse(nullptr, nullptr, kCellBlock) {}

// The formula cells go with the provider; drop the registrations that point at them first.
CVzFDP::~CVzFDP()
{
    GridRangeSet all(CRect(0, 0, INT_MAX - 1, INT_MAX - 1));
    UnregisterRange(all);
}

bool CVzFDP::GetCell(int nColumn, int nRow, CVzGridCell*& pCell, CRuntimeClass* pClass, bool bAutoCreate,
                     bool bUseDefault)
{
    pCell = nullptr;
    if (nColumn < 0 || nRow < 0)
        return false;
    ULONG nOuterColumns = 0, nOuterRows = 0;
    GetOuterCellReserve(&nOuterColumns, &nOuterRows);
    const ULONG nProviderColumn = (ULONG)nColumn + nOuterColumns, nProviderRow = (ULONG)nRow + nOuterRows;
    if (nProviderColumn >= GetColumnTotal() || nProviderRow >= GetRowTotal())
        return false;
    pCell = CellGet(nProviderColumn, nProviderRow, pClass, bAutoCreate, bUseDefault);
    return true;
}

// Header cells of the outer area are not made here; the grid window's header setup owns them.
CVzGridCell* CVzFDP::CellGet(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bAutoCreate,
                             bool bUseDefault)
{
    if (!pClass) {
        if (CVzGridCell* pCell = LookupCell(nColumn, nRow, nullptr, false, false))
            return pCell;
    }
    CVzGridCell* pCell = LookupCell(nColumn, nRow, bAutoCreate ? pClass : nullptr, bUseDefault, false);
    if (pCell || pClass || !bAutoCreate)
        return pCell;
    ULONG nOuterColumns = 0, nOuterRows = 0;
    GetOuterCellReserve(&nOuterColumns, &nOuterRows);
    if (nColumn < nOuterColumns || nRow < nOuterRows)
        return nullptr;
    return LookupCell(nColumn, nRow, RUNTIME_CLASS(CVzFormulaGridCell), false, false);
}
