// CVzGDPJ: a data provider layer that joins cells: the anchor of an area keeps the span, every other
// cell of the area the (negative) offsets back to the anchor, and the join manager records the block
// so that structural changes move it.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/data/VzGridJoinManager.h"

#include <algorithm>

template <class TProvider> class CVzGDPJ : public TProvider
{
public:
    using TProvider::TProvider;

    CVzGridJoinManager* GetJoinManager() const override { return const_cast<CVzGridJoinManager*>(&m_joins); }

    virtual bool JoinSetArea(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows)
    {
        if (nColumns < 1 || nRows < 1 || !InArea(nColumn, nRow, nColumns, nRows))
            return false;
        CVzGridCell* pAnchor = JoinAreaCell(nColumn, nRow);
        if (!pAnchor)
            return false;
        pAnchor->SetJoin((int)nColumns, (int)nRows);
        for (ULONG r = nRow; r < nRow + nRows; ++r) {
            for (ULONG c = nColumn; c < nColumn + nColumns; ++c) {
                if (c == nColumn && r == nRow)
                    continue;
                if (CVzGridCell* pCell = JoinAreaCell(c, r))
                    pCell->SetJoin(-(int)(c - nColumn), -(int)(r - nRow));
            }
        }
        m_joins.SetJoin(nColumn, nRow, nColumns, nRows, this);
        return true;
    }
    virtual bool JoinResetArea(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows)
    {
        if (!InArea(nColumn, nRow, nColumns, nRows))
            return false;
        for (ULONG r = nRow; r < nRow + nRows; ++r) {
            for (ULONG c = nColumn; c < nColumn + nColumns; ++c) {
                if (CVzGridCell* pCell = this->LookupCell(c, r, nullptr, false, false))
                    pCell->SetJoin(1, 1);
            }
        }
        m_joins.SetJoin(nColumn, nRow, 1, 1, this);
        return true;
    }
    virtual bool JoinCells(const CRect& area) { return JoinSetArea(area.left, area.top, Width(area), Height(area)); }
    virtual bool UnjoinCells(const CRect& area)
    {
        return JoinResetArea(area.left, area.top, Width(area), Height(area));
    }
    // A smaller new area first releases the old one so that no cell keeps an offset outside the block.
    virtual bool RejoinCells(const CRect& oldArea, const CRect& newArea)
    {
        bool bReset = false;
        if (Width(newArea) < Width(oldArea) || Height(newArea) < Height(oldArea)) {
            UnjoinCells(oldArea);
            bReset = true;
        }
        if (JoinCells(newArea))
            return true;
        if (bReset)
            UnjoinCells(newArea);
        return false;
    }

protected:
    // The cell at a provider position, made when missing.
    virtual CVzGridCell* JoinAreaCell(ULONG nColumn, ULONG nRow) = 0;

private:
    // Areas are inclusive rectangles of provider positions.
    static ULONG Width(const CRect& area) { return (ULONG)std::max(0L, (long)(area.right - area.left + 1)); }
    static ULONG Height(const CRect& area) { return (ULONG)std::max(0L, (long)(area.bottom - area.top + 1)); }
    bool InArea(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows) const
    {
        return nColumn + nColumns <= this->GetColumnTotal() && nRow + nRows <= this->GetRowTotal();
    }

    CVzGridJoinManager m_joins;
};
