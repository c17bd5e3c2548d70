// CVzGridJoinManager: the register of joined (merged) cell blocks a data provider may own. Each
// block is kept under its top-left cell with its extent; inserting and removing columns or rows
// moves, grows, shrinks or drops blocks, and the provider hears of every change.
#pragma once

#include "framework/include/afx.h"

#include "toolkit/grid/data/VzHashMapT.h"

class CVzGridDataProvider;

class CVzGridJoinManager : public CObject
{
    DECLARE_DYNCREATE(CVzGridJoinManager)
public:
    CVzGridJoinManager() = default;

    // Sets or clears (a 1 x 1 extent) the block at a cell.
    virtual void SetJoin(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                         CVzGridDataProvider* pProvider);
    // The stored extent, (1, 1) when the cell anchors no block.
    virtual CSize GetJoin(ULONG nColumn, ULONG nRow) const;
    virtual void OnColumnsInserted(ULONG nPosition, ULONG nCount, CVzGridDataProvider* pProvider);
    virtual void OnRowsInserted(ULONG nPosition, ULONG nCount, CVzGridDataProvider* pProvider);
    virtual void OnColumnsRemoved(ULONG nFirst, ULONG nCount, CVzGridDataProvider* pProvider);
    virtual void OnRowsRemoved(ULONG nFirst, ULONG nCount, CVzGridDataProvider* pProvider);
    virtual void NotifyJoined(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                              CVzGridDataProvider* pProvider);
    virtual void NotifyUnjoined(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                CVzGridDataProvider* pProvider);
    virtual void NotifyMoved(ULONG nOldColumn, ULONG nOldRow, ULONG nNewColumn, ULONG nNewRow, ULONG nColumns,
                             ULONG nRows, CVzGridDataProvider* pProvider);
    virtual void NotifyResized(ULONG nColumn, ULONG nRow, ULONG nOldColumns, ULONG nOldRows,
                               ULONG nNewColumns, ULONG nNewRows, CVzGridDataProvider* pProvider);

    INT_PTR GetJoinCount() const { return m_mapJoins.GetCount(); }

private:
    // One block as the structural changes see it: along the changed axis (start, length) and across.
    struct Block
    {
        ULONG nColumn, nRow, nColumns, nRows;
    };
    void OnInserted(bool bColumns, ULONG nPosition, ULONG nCount, CVzGridDataProvider* pProvider);
    void OnRemoved(bool bColumns, ULONG nFirst, ULONG nCount, CVzGridDataProvider* pProvider);
    void Store(const Block& block);

    CVzHashMapT<__int64, __int64, CSize, const CSize&> m_mapJoins;
};
