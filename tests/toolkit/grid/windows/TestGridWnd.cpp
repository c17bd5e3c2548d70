/*
 * Answers the grid's questions about extents, joins and focus from maps and flags that a test
 * fills in, with the grid's defaults for lines that have no entry. A resize made through the grid
 * lands in the same maps, so later extent queries return it. Painting leaves the cell itself to
 * the base class and then writes its coordinates on top.
 */
#include "tests/toolkit/grid/windows/TestGridWnd.h"

int CTestGridWnd::GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const
{
    const auto space = m_columnSpaces.find(nColumn);
    nSpaceBefore = space == m_columnSpaces.end() ? 0 : space->second.cx;
    nSpaceAfter = space == m_columnSpaces.end() ? 0 : space->second.cy;
    const auto it = m_columnWidths.find(nColumn);
    return it == m_columnWidths.end() ? GetDefaultColumnWidth() : it->second;
}

int CTestGridWnd::GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const
{
    nSpaceBefore = nSpaceAfter = 0;
    const auto it = m_rowHeights.find(nRow);
    return it == m_rowHeights.end() ? GetDefaultRowHeight() : it->second;
}

void CTestGridWnd::OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent)
{
    (bColumns ? m_columnWidths : m_rowHeights)[nIndex] = nExtent;
    // A new extent changes the total size, so layout and bars are renewed before the repaint is
    // requested.
    InvalidateLayout();
    UpdateScrollBars();
    Invalidate(FALSE);
}

CSize CTestGridWnd::GetCellJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const
{
    // The map's key holds no cell types, so without this test a header cell would pick up the join
    // of an inner cell with the same numbers.
    if (nColumnType != 0 || nRowType != 0)
        return CSize(1, 1);
    const auto it = m_joins.find({nColumn, nRow});
    return it == m_joins.end() ? CSize(1, 1) : it->second;
}

void CTestGridWnd::Join(int nColumn, int nRow, int cx, int cy)
{
    // Every member cell names the offset back to the origin; the origin names the span.
    for (int c = 0; c < cx; ++c) {
        // Join(1, 2, 2, 2) stores (2, 2) at the origin (1, 2), (-1, 1) at (2, 2), (1, -1) at (1,
        // 3) and (-1, -1) at (2, 3); a 1 means no offset on that axis.
        for (int r = 0; r < cy; ++r)
            m_joins[{nColumn + c, nRow + r}] = CSize(c == 0 && r == 0 ? cx : (c == 0 ? 1 : -c),
                                                     c == 0 && r == 0 ? cy : (r == 0 ? 1 : -r));
    }
}

bool CTestGridWnd::OnBaseGridFocusChanging(CPoint, CPoint, bool&, bool&, bool&, bool&)
{
    return !m_bRefuseFocus;
}

void CTestGridWnd::PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                             const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags)
{
    const auto extra = m_headerPaintFlags.find(nColumn);
    if (nRowType < 0 && nColumnType == 0 && extra != m_headerPaintFlags.end())
        dwPaintFlags |= extra->second;
    // The extra flags must be merged before this call, as the base class paints with them.
    CVzGridBaseWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea, dwPaintFlags);
    CString text;
    // Column 27, row 4 reads "B5", since letters repeat after 26 columns. Where both types are
    // nonzero the text stays empty.
    if (nColumnType == 0 && nRowType == 0)
        text.Format(_T("%c%d"), _T('A') + nColumn % 26, nRow + 1);
    else if (nRowType != 0 && nColumnType == 0)
        text.Format(_T("%c"), _T('A') + nColumn % 26);
    else if (nColumnType != 0 && nRowType == 0)
        text.Format(_T("%d"), nRow + 1);
    CRect rcText = rcInner;
    rcText.DeflateRect(3, 0);
    dc.DrawText(text, rcText, DT_SINGLELINE | DT_VCENTER | (nColumnType == 0 && nRowType == 0 ? DT_LEFT : DT_CENTER));
}
