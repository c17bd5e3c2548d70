/*
 * Keeps two maps from a line's index to an owned cell, one for columns and one for rows, and
 * serves both through the same private helpers; the public methods just pick the map. Binding
 * looks up the index first, so that BindDefaultCell is given the cell already there along with the
 * steps that store or remove an entry. The maps hold bare pointers, so dropping an entry does not
 * free its cell.
 */
#include "toolkit/grid/data/VzGridDataProviderBL.h"

#include "toolkit/grid/cells/model/VzGridCell.h"

// Node blocks of the default maps.
static const INT_PTR kDefaultMapBlock = 10;

CVzGridDataProviderBL::CVzGridDataProviderBL(IMalloc* pTextAllocator, IMalloc* pCellAllocator,
                                             ULONG nBlockSize)
    : CVzGridDataProviderSortable(pTextAllocator, pCellAllocator, nBlockSize),
      m_mapColumnDefaults(kDefaultMapBlock), m_mapRowDefaults(kDefaultMapBlock)
{
}

CVzGridDataProviderBL::~CVzGridDataProviderBL()
{
    // The maps would drop their pointers without freeing the cells, so this must come before they
    // are destroyed.
    ClearColumnDefaultCells();
    ClearRowDefaultCells();
}

bool CVzGridDataProviderBL::BindDefault(DefaultCellMap& map, ULONG nIndex, const CVzGridCell* pCell)
{
    return BindDefaultCell(
        FindDefault(map, nIndex), pCell,
        [&](CVzGridCell* pCopy) {
            // Adding a key may allocate; a framework exception becomes false, which tells
            // BindDefaultCell that the copy was not stored.
            try {
                map.SetAt(nIndex, pCopy);
            } catch (CException* e) {
                e->Delete();
                return false;
            }
            return true;
        },
        [&] { map.RemoveKey(nIndex); });
}

void CVzGridDataProviderBL::ClearDefaults(DefaultCellMap& map)
{
    POSITION pos = map.GetStartPosition();
    while (pos) {
        ULONG nIndex;
        CVzGridCell* pCell;
        map.GetNextAssoc(pos, nIndex, pCell);
        // The map keeps the dead pointer until RemoveAll below.
        DestroyCell(pCell);
    }
    map.RemoveAll();
}

CVzGridCell* CVzGridDataProviderBL::FindDefault(const DefaultCellMap& map, ULONG nIndex)
{
    CVzGridCell* pCell = nullptr;
    return map.Lookup(nIndex, pCell) ? pCell : nullptr;
}

bool CVzGridDataProviderBL::SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell)
{
    return BindDefault(m_mapRowDefaults, nRow, pCell);
}

bool CVzGridDataProviderBL::SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell)
{
    return BindDefault(m_mapColumnDefaults, nColumn, pCell);
}

void CVzGridDataProviderBL::ClearRowDefaultCells()
{
    ClearDefaults(m_mapRowDefaults);
}

void CVzGridDataProviderBL::ClearColumnDefaultCells()
{
    ClearDefaults(m_mapColumnDefaults);
}

CVzGridCell* CVzGridDataProviderBL::GetRowDefaultCell(ULONG nRow) const
{
    return FindDefault(m_mapRowDefaults, nRow);
}

CVzGridCell* CVzGridDataProviderBL::GetColumnDefaultCell(ULONG nColumn) const
{
    return FindDefault(m_mapColumnDefaults, nColumn);
}
