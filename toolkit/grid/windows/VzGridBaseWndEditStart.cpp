// CVzGridBaseWnd: where in-place editing starts. The base finds the cell's geometry; the grid with
// data decides in OnBaseGridBeginEdit which editor the cell gets.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

bool CVzGridBaseWnd::EditCellAt(int nColumn, int nRow, int nColumnType, int nRowType, LPCTSTR pszInitialText)
{
    if (nColumnType != 0 && nRowType != 0)
        return false;
    if (nColumn == -1)
        nColumn = m_nFocusColumn;
    if (nRow == -1)
        nRow = m_nFocusRow;
    if (nColumn < 0 || nRow < 0)
        return false;
    if (nColumnType == 0 && !EnsureColumnVisible(nColumn, true))
        return false;
    if (nRowType == 0 && !EnsureRowVisible(nRow, true))
        return false;
    CRect rcCell, rcInner;
    CPoint ptShown;
    if (!GetCellRects(nColumn, nRow, nColumnType, nRowType, &rcCell, &rcInner, &ptShown))
        return false;
    return OnBaseGridBeginEdit(ptShown.x, ptShown.y, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner,
                               CRect(), true, pszInitialText, m_hWnd);
}
