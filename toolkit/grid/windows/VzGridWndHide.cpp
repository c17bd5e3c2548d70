// CVzGridWnd sections: hiding inner columns and rows through the provider's mapping (their data is
// kept) and showing them all again, with the focus and the selection kept on the lines still shown.
#include "toolkit/grid/windows/VzGridWnd.h"

#include <algorithm>

bool CVzGridWnd::HideLines(bool bColumns, int nPos, int nCount, bool bRedraw)
{
    if ((m_dwScrollItemExStyle & kExProviderFixed) || GetScrollMode(bColumns) == kModeVirtual || nPos < 0 ||
        nCount < 0)
        return false;
    const int nInner = bColumns ? GetColumnCount() : GetRowCount();
    if (nPos + nCount > nInner)
        return false;
    if (nCount == 0)
        return true;
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    const int nOuter = bColumns ? GetOuterColumnCountLeft() + GetOuterColumnCountRight()
                                : GetOuterRowCountTop() + GetOuterRowCountBottom();
    const bool bHidden = bColumns ? pProvider->HideColumns(ULONG(nOuter + nPos), ULONG(nCount))
                                  : pProvider->HideRows(ULONG(nOuter + nPos), ULONG(nCount));
    if (!bHidden)
        return false;
    CancelHover(true);
    int& nStored = bColumns ? m_nColumnCount : m_nRowCount;
    nStored -= nCount;
    const int nNewCount = nStored;
    const int nEnd = nPos + nCount;
    // A line after the block moves back by the block; one inside it goes to the block's start.
    const auto Renumber = [&](LONG nLine) {
        return nLine >= nEnd ? nLine - nCount : nLine > nPos ? nPos : nLine;
    };
    for (int i = int(m_arrSelection.GetSize()) - 1; i >= 0; --i) {
        CRect rc = m_arrSelection[i];
        LONG& nFirst = bColumns ? rc.left : rc.top;
        LONG& nLast = bColumns ? rc.right : rc.bottom;
        const LONG nLow = std::min(nFirst, nLast), nHigh = std::max(nFirst, nLast);
        if (nLow >= nPos && nHigh < nEnd) {
            m_arrSelection.RemoveAt(i);
            continue;
        }
        nFirst = Renumber(nFirst);
        nLast = Renumber(nLast);
        if (std::min(nFirst, nLast) >= nNewCount)
            m_arrSelection.RemoveAt(i);
        else
            m_arrSelection[i] = rc;
    }
    // A focus past the new end steps back one line, one after the block's start goes to the start;
    // still past the end, the focus keeps only its other index, or goes when it has none.
    const CPoint ptFocus = GetFocusCell();
    int nFocus = bColumns ? ptFocus.x : ptFocus.y;
    if (nFocus >= nNewCount)
        --nFocus;
    else if (nFocus > nPos)
        nFocus = nPos;
    if (nFocus >= nNewCount) {
        if ((bColumns ? ptFocus.y : ptFocus.x) < 0) {
            ResetFocus(false);
            RedrawAfterChange(bRedraw);
            return true;
        }
        nFocus = -1;
    }
    CPoint ptNew = ptFocus;
    (bColumns ? ptNew.x : ptNew.y) = nFocus;
    if (ptNew != ptFocus)
        SetFocusCell(nullptr, ptNew, false, false, false, false);
    RedrawAfterChange(bRedraw);
    return true;
}

bool CVzGridWnd::ShowAllLines(bool bColumns, bool bRedraw)
{
    if ((m_dwScrollItemExStyle & kExProviderFixed) || GetScrollMode(bColumns) == kModeVirtual)
        return false;
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    if (!(bColumns ? pProvider->IsColumnMappingOn() : pProvider->IsRowMappingOn()))
        return true;
    if (!(bColumns ? pProvider->SetColumnMapping(false) : pProvider->SetRowMapping(false)))
        return false;
    if (bColumns)
        m_nColumnCount =
            int(pProvider->GetColumnTotal()) - GetOuterColumnCountLeft() - GetOuterColumnCountRight();
    else
        m_nRowCount = int(pProvider->GetRowTotal()) - GetOuterRowCountTop() - GetOuterRowCountBottom();
    m_arrSelection.RemoveAll();
    ResetFocus(false);
    RedrawAfterChange(bRedraw);
    return true;
}
