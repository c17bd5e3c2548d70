// CVzFDP: the spreadsheet grid's data provider: a sparse provider with joins that is also the grid's
// formula data manager. Inner positions get cells of the data class on demand, the first outer column
// and row header cells with the alphabet's names.
#pragma once

#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/data/VzGDPJ.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/data/VzGridDataProviderSparse.h"

class CVzFDP : public CVzGDPJ<CVzGridDataProviderSparse>, public CVzFormulaDataManager
{
    DECLARE_DYNAMIC(CVzFDP)
public:
    static constexpr ULONG kCellBlock = 32;

    // Header extents in pixels at 96 DPI; -1 is no maximum.
    static constexpr int kColumnHeaderWidth = 64;
    static constexpr int kRowHeaderHeight = 20;
    static constexpr int kHeaderMinimum = 4;
    static constexpr int kHeaderNoMaximum = -1;

    // A null header class makes every position a data cell.
    explicit CVzFDP(CRuntimeClass* pHeaderClass = RUNTIME_CLASS(CVzGridCellHeader),
                    CRuntimeClass* pDataClass = RUNTIME_CLASS(CVzFormulaGridCell));
    ~CVzFDP() override;

    CVzGridDataProvider* GetDataProvider() override { return this; }
    bool GetCell(int nColumn, int nRow, CVzGridCell*& pCell, CRuntimeClass* pClass, bool bAutoCreate,
                 bool bUseDefault) override;
    // The grid's lookups: a class makes a cell of it as the sparse provider does; without one, and with
    // defaults allowed, a missing cell is made by position (CellGet), so that every inner place can be
    // edited and every header shows its label.
    CVzGridCell* LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bUseDefault,
                            bool bColumnDefault) override
    {
        return CellGet(nColumn, nRow, pClass, pClass || bUseDefault, bUseDefault);
    }
    // Provider coordinates. Without a class an existing cell is answered, else one made by position.
    virtual CVzGridCell* CellGet(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bAutoCreate,
                                 bool bUseDefault);

    int m_nColumnHeaderWidth = kColumnHeaderWidth;
    int m_nRowHeaderHeight = kRowHeaderHeight;
    int m_nColumnHeaderMinimum = kHeaderMinimum;
    int m_nRowHeaderMinimum = kHeaderMinimum;
    int m_nColumnHeaderMaximum = kHeaderNoMaximum;
    int m_nRowHeaderMaximum = kHeaderNoMaximum;

protected:
    CVzGridCell* JoinAreaCell(ULONG nColumn, ULONG nRow) override
    {
        return CellGet(nColumn, nRow, nullptr, true, true);
    }

private:
    CVzGridCell* CreateHeader(ULONG nColumn, ULONG nRow, bool bRowHeader, int nInnerIndex);

    CRuntimeClass* m_pHeaderClass;
    CRuntimeClass* m_pDataClass;
};
