// CVzGridDataProviderBL: the provider layer that keeps the default-value cells per column and per
// row, copies made in the cell allocator. The dense provider derives from it.
#pragma once

#include "framework/include/AfxMap.h"
#include "toolkit/grid/data/VzGridDataProviderSortable.h"

class CVzGridDataProviderBL : public CVzGridDataProviderSortable
{
public:
    bool SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell) override;
    bool SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell) override;
    void ClearRowDefaultCells() override;
    void ClearColumnDefaultCells() override;
    CVzGridCell* GetRowDefaultCell(ULONG nRow) const override;
    CVzGridCell* GetColumnDefaultCell(ULONG nColumn) const override;

protected:
    using DefaultCellMap = CMap<ULONG, ULONG, CVzGridCell*, CVzGridCell*>;

    CVzGridDataProviderBL(IMalloc* pTextAllocator, IMalloc* pCellAllocator, ULONG nBlockSize);
    ~CVzGridDataProviderBL() override;

    // The default bound at a stored column (bColumn) or row index, whatever a mapping shows there.
    CVzGridCell* DefaultAt(bool bColumn, ULONG nIndex) const
    {
        return FindDefault(bColumn ? m_mapColumnDefaults : m_mapRowDefaults, nIndex);
    }

private:
    bool BindDefault(DefaultCellMap& map, ULONG nIndex, const CVzGridCell* pCell);
    void ClearDefaults(DefaultCellMap& map);
    static CVzGridCell* FindDefault(const DefaultCellMap& map, ULONG nIndex);

    DefaultCellMap m_mapColumnDefaults;
    DefaultCellMap m_mapRowDefaults;
};
