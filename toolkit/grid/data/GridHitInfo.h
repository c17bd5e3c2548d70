// GridHitInfo: the record of one position in a grid (area, cell, edge and part flags, rectangles),
// filled by the grid's area walker and the cells' hit tests and passed by value to every handler.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxPoint.h"
#include "framework/include/AfxRect.h"

class GridHitInfo
{
public:
    // Area flags of m_dwWhereFlags.
    enum : DWORD
    {
        kOuterTop = 0x1,
        kOuterBottom = 0x2,
        kOuterLeft = 0x4,
        kOuterRight = 0x8,
        kEdgeTop = 0x10,
        kEdgeBottom = 0x20,
        kEdgeLeft = 0x40,
        kEdgeRight = 0x80,
        kOuter = 0x100,
        kInner = 0x200,
        kFrozenTop = 0x400,
        kFrozenBottom = 0x800,
        kFrozenLeft = 0x1000,
        kFrozenRight = 0x2000,
        kPartCheck = 0x4000,
        kPartIcon = 0x8000,
        kPartButton = 0x10000,
        kPartText = 0x20000,
        kPartOther = 0x40000,
        kPartSortArrow = 0x80000,
        kPartFocusArrow = 0x100000,
        kSecondHalf = 0x200000,
        kWalkerWidenedColumn = 0x2000000,
        kWalkerWidenedRow = 0x4000000,
    };

    explicit GridHitInfo(CPoint ptWhere = CPoint(-1, -1));

    void Reset();

    int GetColumnType() const { return stat_ColumnTypeFromFlags(m_dwWhereFlags); }
    int GetRowType() const { return stat_RowTypeFromFlags(m_dwWhereFlags); }
    static int stat_ColumnTypeFromFlags(DWORD dwFlags);
    static int stat_RowTypeFromFlags(DWORD dwFlags);
    static DWORD stat_AreaFlagsFromTypes(int nColumnType, int nRowType);

    bool IsHitNowhere() const;
    bool IsInnerCell() const;
    // An outer cell that is not a corner and has its index; *pbInOuterColumns tells which pair.
    bool IsOuterCell(bool* pbInOuterColumns = nullptr) const;
    bool IsItemRectValid(bool bStrict) const;
    bool IsSameCell(const GridHitInfo& other, bool bCompareRects, bool bRequireValidRect,
                    bool bCompareHalves) const
    {
        return stat_IsSameCell(*this, other, bCompareRects, bRequireValidRect, bCompareHalves);
    }
    static bool stat_IsSameCell(const GridHitInfo& first, const GridHitInfo& second, bool bCompareRects,
                                bool bRequireValidRect, bool bCompareHalves);

    CPoint m_ptWhere;
    int m_nCellRow;
    int m_nCellColumn;
    int m_nShownRowPos;
    int m_nShownColumnPos;
    DWORD m_dwWhereFlags;
    CRect m_rcCellInner;
    CRect m_rcCellOuter;
    CRect m_rcCellPart;
    int m_nCellPartCode;

private:
    bool IsCorner() const;
};
