// CVzGridDataProviderBL: the provider layer that keeps the default-value cells per column and per
// row (copies made in the cell allocator) and the outer-cell reservation. The dense provider derives
// from it; a class below gives the cell allocator.
#pragma once

#include "AfxMap.h"
#include "VzGDPF.h"
#include "VzGridDataProvider.h"

class CVzGridDataProviderBL : public CVzGDPF<CVzGDPI<CVzGridDataProvider>>
{
public:
    bool SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell) override;
    bool SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell) override;
    void ClearRowDefaultCells() override;
    void ClearColumnDefaultCells() override;
    CVzGridCell* GetRowDefaultCell(ULONG nRow) const override;
    CVzGridCell* GetColumnDefaultCell(ULONG nColumn) const override;

    bool SetOuterCellReserve(ULONG nOuterColumns, ULONG nOuterRows) override;
    void GetOuterCellReserve(ULONG* pnOuterColumns, ULONG* pnOuterRows) const override;

    // The allocator from which cells are made and into which they are deleted.
    virtual IMalloc* GetCellAllocator() const = 0;

protected:
    using DefaultCellMap = CMap<ULONG, ULONG, CVzGridCell*, CVzGridCell*>;

    CVzGridDataProviderBL();
    // The destructor of the class that gives the allocator clears the defaults: here it is gone.
    ~CVzGridDataProviderBL() override = default;

    ULONG m_nOuterColumns = 0;
    ULONG m_nOuterRows = 0;

private:
    bool BindDefault(DefaultCellMap& map, ULONG nIndex, const CVzGridCell* pCell);
    void ClearDefaults(DefaultCellMap& map);
    static CVzGridCell* FindDefault(const DefaultCellMap& map, ULONG nIndex);

    DefaultCellMap m_mapColumnDefaults;
    DefaultCellMap m_mapRowDefaults;
};
