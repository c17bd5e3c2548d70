// CVzFormulaGridWnd: inserting and removing columns and rows. The base grid moves the cells; then
// every formula of the grid has its references moved with them (references to removed cells become
// "#REF!"), and all formulas are registered at their new places and recomputed.
#include "toolkit/formula/window/VzFormulaGridWnd.h"

#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaGridWndWalkers.h"

#include <vector>

bool CVzFormulaGridWnd::InsertColumns(int nPos, int nCount, bool bRedraw)
{
    if (!CVzGridWnd::InsertColumns(nPos, nCount, false))
        return false;
    FollowLineChange({true, nPos, nCount}, bRedraw);
    return true;
}

bool CVzFormulaGridWnd::InsertRows(int nPos, int nCount, bool bRedraw)
{
    if (!CVzGridWnd::InsertRows(nPos, nCount, false))
        return false;
    FollowLineChange({false, nPos, nCount}, bRedraw);
    return true;
}

int CVzFormulaGridWnd::RemoveColumns(int nPos, int nCount, bool bRedraw)
{
    const int nRemoved = CVzGridWnd::RemoveColumns(nPos, nCount, false);
    if (nRemoved > 0)
        FollowLineChange({true, nPos, -nRemoved}, bRedraw);
    return nRemoved;
}

int CVzFormulaGridWnd::RemoveRows(int nPos, int nCount, bool bRedraw)
{
    const int nRemoved = CVzGridWnd::RemoveRows(nPos, nCount, false);
    if (nRemoved > 0)
        FollowLineChange({false, nPos, -nRemoved}, bRedraw);
    return nRemoved;
}

void CVzFormulaGridWnd::FollowLineChange(const FormulaLineChange& change, bool bRedraw)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    if (!pManager)
        return;
    // The registration keys name the old places: forget them all, the recomputation registers anew.
    std::vector<__int64> stale;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nPosition;
    CVzFormulaGridCell* pRegistered;
    while (pManager->GetNextRegistered(pos, nPosition, pRegistered))
        stale.push_back(nPosition);
    pManager->UnregisterCells(stale);

    const GridRangeSet area = InnerArea();
    if (area.GetRangeCount() > 0) {
        for_each_shift_range_formulas_t walker(*this, area, change);
        walker.Run();
    }
    RecalcRange(nullptr, false);
    if (bRedraw && m_hWnd) {
        UpdateScrollBars();
        Invalidate();
    }
}
