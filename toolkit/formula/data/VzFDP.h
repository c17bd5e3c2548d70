// CVzFDP: the spreadsheet grid's data provider: a sparse provider that is also the grid's formula
// data manager. Inner positions get formula cells on demand.
#pragma once

#include "VzFormulaDataManager.h"
#include "VzGridDataProviderSparse.h"

class CVzFDP : public CVzGridDataProviderSparse, public CVzFormulaDataManager
{
    DECLARE_DYNAMIC(CVzFDP)
public:
    static constexpr ULONG kCellBlock = 32;

    CVzFDP();
    ~CVzFDP() override;

    CVzGridDataProvider* GetDataProvider() override { return this; }
    bool GetCell(int nColumn, int nRow, CVzGridCell*& pCell, CRuntimeClass* pClass, bool bAutoCreate,
                 bool bUseDefault) override;
    // Provider coordinates. Without a class an existing cell is answered, else one made by position.
    virtual CVzGridCell* CellGet(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bAutoCreate,
                                 bool bUseDefault);
};
