/*
 * Translates between area flags and row and column types, and answers from flags and indices what
 * kind of cell a hit is. A type is -1 for the top or left outer band, 0 for the inner area and 1
 * for the bottom or right band. A hit with flags from both a row and a column band is a corner,
 * which the tests for outer cells and for equal cells leave out.
 */
#include "toolkit/grid/data/GridHitInfo.h"

static const DWORD kRowPair = GridHitInfo::kOuterTop | GridHitInfo::kOuterBottom;
static const DWORD kColumnPair = GridHitInfo::kOuterLeft | GridHitInfo::kOuterRight;

GridHitInfo::GridHitInfo(CPoint ptWhere) : m_rcCellOuter(0, 0, 0, 0)
{
    // Reset sets the point to -1,-1 and leaves the outer rectangle alone, so the point is stored
    // after it and the rectangle is cleared in the initializer.
    Reset();
    m_ptWhere = ptWhere;
}

void GridHitInfo::Reset()
{
    // The outer rectangle is kept: the walker reuses it between hits.
    m_ptWhere = CPoint(-1, -1);
    m_nCellRow = m_nCellColumn = -1;
    m_nShownRowPos = m_nShownColumnPos = -1;
    m_dwWhereFlags = 0;
    m_rcCellInner.SetRectEmpty();
    m_rcCellPart.SetRectEmpty();
    m_nCellPartCode = -1;
}

int GridHitInfo::stat_ColumnTypeFromFlags(DWORD dwFlags)
{
    if (dwFlags & kOuterLeft)
        return -1;
    return (dwFlags & kOuterRight) ? 1 : 0;
}

int GridHitInfo::stat_RowTypeFromFlags(DWORD dwFlags)
{
    if (dwFlags & kOuterTop)
        return -1;
    return (dwFlags & kOuterBottom) ? 1 : 0;
}

DWORD GridHitInfo::stat_AreaFlagsFromTypes(int nColumnType, int nRowType)
{
    // Only the sign of each type counts. Column type -1 with row type 1 gives kOuter, kOuterLeft
    // and kOuterBottom, 0x106; two zeros give kInner alone.
    DWORD dwFlags = 0;
    if (nColumnType < 0)
        dwFlags |= kOuter | kOuterLeft;
    else if (nColumnType > 0)
        dwFlags |= kOuter | kOuterRight;
    if (nRowType < 0)
        dwFlags |= kOuter | kOuterTop;
    else if (nRowType > 0)
        dwFlags |= kOuter | kOuterBottom;
    return dwFlags != 0 ? dwFlags : DWORD(kInner);
}

bool GridHitInfo::IsCorner() const
{
    return (m_dwWhereFlags & kRowPair) != 0 && (m_dwWhereFlags & kColumnPair) != 0;
}

bool GridHitInfo::IsHitNowhere() const
{
    if (m_dwWhereFlags & kInner)
        return m_nCellRow < 0 || m_nCellColumn < 0;
    if (!(m_dwWhereFlags & kOuter))
        return true;
    if (IsCorner())
        return m_nCellRow < 0 || m_nCellColumn < 0;
    // A band needs only the index that runs along it: the left and right outer columns need a row,
    // the top and bottom outer rows a column.
    if (m_dwWhereFlags & kColumnPair)
        return m_nCellRow < 0;
    if (m_dwWhereFlags & kRowPair)
        return m_nCellColumn < 0;
    return true;
}

bool GridHitInfo::IsInnerCell() const
{
    return (m_dwWhereFlags & kInner) != 0 && m_nCellRow >= 0 && m_nCellColumn >= 0;
}

bool GridHitInfo::IsOuterCell(bool* pbInOuterColumns) const
{
    if (!(m_dwWhereFlags & kOuter) || IsCorner())
        return false;
    if (m_dwWhereFlags & kColumnPair) {
        if (m_nCellRow < 0)
            return false;
        // The output is written only when the answer is true; otherwise the caller's value stays.
        if (pbInOuterColumns)
            *pbInOuterColumns = true;
        return true;
    }
    if ((m_dwWhereFlags & kRowPair) && m_nCellColumn >= 0) {
        if (pbInOuterColumns)
            *pbInOuterColumns = false;
        return true;
    }
    return false;
}

bool GridHitInfo::IsItemRectValid(bool bStrict) const
{
    const CRect& rect = m_rcCellInner;
    // The empty rectangle that Reset leaves passes the loose test below but fails this strict one.
    if (bStrict)
        return rect.left < rect.right && rect.top < rect.bottom;
    return rect.left <= rect.right && rect.top <= rect.bottom;
}

bool GridHitInfo::stat_IsSameCell(const GridHitInfo& first, const GridHitInfo& second, bool bCompareRects,
                                  bool bRequireValidRect, bool bCompareHalves)
{
    if (bCompareRects) {
        const CRect& a = first.m_rcCellInner;
        const CRect& b = second.m_rcCellInner;
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            return false;
        // The rectangles are equal by now, so testing one covers both. Without bCompareRects,
        // bRequireValidRect has no effect.
        if (bRequireValidRect && !first.IsItemRectValid(true))
            return false;
    }
    const DWORD dwFirst = first.m_dwWhereFlags, dwSecond = second.m_dwWhereFlags;
    if ((dwFirst & kInner) != (dwSecond & kInner) || (dwFirst & kOuter) != (dwSecond & kOuter))
        return false;
    bool bSame;
    if (dwFirst & kInner) {
        bSame = !(dwFirst & kOuter) && first.m_nCellRow == second.m_nCellRow &&
                first.m_nCellColumn == second.m_nCellColumn;
    } else if (dwFirst & kOuter) {
        // The pairs being equal, the corner test on the first hit speaks for both.
        if ((dwFirst & kColumnPair) != (dwSecond & kColumnPair) ||
            (dwFirst & kRowPair) != (dwSecond & kRowPair) || first.IsCorner())
            return false;
        // Only the index along the band is compared: two hits in the left outer column at row 5
        // are the same cell whatever their column indices.
        if (dwFirst & kColumnPair)
            bSame = first.m_nCellRow == second.m_nCellRow;
        else if (dwFirst & kRowPair)
            bSame = first.m_nCellColumn == second.m_nCellColumn;
        else
            bSame = false;
    } else {
        // A hit without an area equals nothing, so two records fresh from Reset are not the same
        // cell.
        bSame = false;
    }
    if (bSame && bCompareHalves)
        bSame = (dwFirst & kSecondHalf) == (dwSecond & kSecondHalf);
    return bSame;
}
