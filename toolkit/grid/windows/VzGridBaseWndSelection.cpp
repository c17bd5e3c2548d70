// CVzGridBaseWnd: the focused cell and the selected ranges. A stored range keeps its direction: left
// and top are the anchor where it was started, right and bottom the end that Shift and dragging move.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

#include <algorithm>

namespace {

// The bounds of two normalised inclusive ranges (CRect's union treats rectangles as half-open).
CRect BoundingRange(const CRect& first, const CRect& second)
{
    // A single cell has equal edges, so its width is 0 and CRect's union would ignore it as empty.
    // Taking minimum and maximum keeps it: columns 1 to 3 and 5 to 5 give 1 to 5.
    return CRect(std::min(first.left, second.left), std::min(first.top, second.top),
                 std::max(first.right, second.right), std::max(first.bottom, second.bottom));
}

} // namespace

// ---- Focus ----

CPoint CVzGridBaseWnd::SetFocusCell(CPoint* pptOld, CPoint ptNew, bool bEnsureColumn, bool bEnsureRow,
                                    bool bSelect, bool bRedraw, bool* pbRefused)
{
    // The old cell is read before the fields change, since it is handed to both notifications and
    // returned whether or not the move goes through.
    const CPoint ptOld = GetFocusCell();
    if (pptOld)
        *pptOld = ptOld;
    if (pbRefused)
        *pbRefused = false;
    // A false answer vetoes the move before any state is touched. The return value is the old cell
    // in either case, so pbRefused is what tells a caller that the move was refused.
    if (!OnBaseGridFocusChanging(ptOld, ptNew, bEnsureColumn, bEnsureRow, bSelect, bRedraw)) {
        if (pbRefused)
            *pbRefused = true;
        return ptOld;
    }
    // The fields are set before SelectCell, because with kStyleFocusToRangeEnd AddToSelection
    // calls back into SetFocusCell. That inner call passes bSelect as false, which ends the
    // recursion.
    m_nFocusColumn = ptNew.x;
    m_nFocusRow = ptNew.y;
    if (bSelect)
        SelectCell(ptNew, true, false, false);
    if (bEnsureColumn && ptNew.x >= 0)
        EnsureColumnVisible(ptNew.x, false);
    if (bEnsureRow && ptNew.y >= 0)
        EnsureRowVisible(ptNew.y, false);
    OnBaseGridFocusChanged(ptOld, ptNew);
    if (bRedraw && ptOld != ptNew && m_hWnd)
        Invalidate(FALSE);
    return ptOld;
}

// Clearing the focus takes the normal route with -1 in both fields, so OnBaseGridFocusChanging can
// refuse it too.
void CVzGridBaseWnd::ResetFocus(bool bRedraw)
{
    SetFocusCell(nullptr, CPoint(-1, -1), false, false, false, bRedraw);
}

// ---- Adding ranges ----

bool CVzGridBaseWnd::SelectCell(CPoint ptCell, bool bReplace, bool bExtend, bool bRedraw)
{
    const DWORD dwKind = GetSelectionKind();
    // Shared exit for the cases that select nothing: it repaints if asked and yields false as
    // SelectCell's result.
    const auto Redraw = [&]() {
        if (bRedraw && m_hWnd)
            Invalidate(FALSE);
        return false;
    };
    if (dwKind == kSelectNone)
        return Redraw();
    CRect rcRange(ptCell.x, ptCell.y, ptCell.x, ptCell.y);
    const bool bUnlimited = GetHorzScrollMode() == kModeVirtual || GetVertScrollMode() == kModeVirtual;
    // Selecting whole columns or rows stretches the cell over the other axis: cell (3, 5) in a
    // grid of 10 rows becomes column 3, rows 0 to 9. If either axis scrolls in virtual mode the
    // range stays a single cell, as the counts are not used there.
    if (dwKind == kSelectColumns && !bUnlimited) {
        if (m_nRowCount <= 0)
            return Redraw();
        rcRange.top = 0;
        rcRange.bottom = m_nRowCount - 1;
    } else if (dwKind == kSelectRows && !bUnlimited) {
        if (m_nColumnCount <= 0)
            return Redraw();
        rcRange.left = 0;
        rcRange.right = m_nColumnCount - 1;
    }
    return AddToSelection(rcRange, bReplace, bExtend, bRedraw);
}

// Stores a range as a replacement, an extension of the last range or an addition. The focus and
// the scroll position follow before the change is announced, so the handler sees the finished
// state.
bool CVzGridBaseWnd::AddToSelection(const CRect& rcRange, bool bReplace, bool bExtendLast, bool bRedraw)
{
    if (!IsSelectionEnabled())
        return false;
    // Without kStyleMultipleRanges the old ranges go on each call, even when extending. The array
    // is then empty, so the extend test below fails and the range is appended instead.
    if (!(m_dwScrollItemStyle & kStyleMultipleRanges) || bReplace)
        m_arrSelection.RemoveAll();
    CRect rc = rcRange;
    NormalizeSelectionRange(rc);
    if (bExtendLast && m_arrSelection.GetSize() > 0)
        m_arrSelection[m_arrSelection.GetSize() - 1] = rc;
    else
        AppendSelectionRange(rc);
    // The focus follows the moving end (right, bottom), not the anchor. bSelect is false because
    // selecting here would replace the range just stored.
    if (m_dwScrollItemStyle & kStyleFocusToRangeEnd)
        SetFocusCell(nullptr, CPoint(rc.right, rc.bottom), true, true, false, bRedraw);
    if (bRedraw) {
        if (m_nFocusColumn >= 0)
            EnsureColumnVisible(m_nFocusColumn, false);
        if (m_nFocusRow >= 0)
            EnsureRowVisible(m_nFocusRow, false);
    }
    OnBaseGridSelectionChanged();
    if (bRedraw && m_hWnd)
        Invalidate(FALSE);
    return true;
}

void CVzGridBaseWnd::AppendSelectionRange(const CRect& rcRange)
{
    CRect rc = rcRange;
    NormalizeSelectionRange(rc);
    // A range with both edges negative on one axis names no cell, as when the focus of (-1, -1) is
    // selected, and is dropped.
    if ((rc.left < 0 && rc.right < 0) || (rc.top < 0 && rc.bottom < 0))
        return;
    // An equal older range is removed so the new one stands last, where a later extension looks
    // for it. While toggling duplicates must stay, because two equal ranges cancel each other. The
    // comparison includes direction, so columns 2 to 5 and 5 to 2 count as different.
    if (!(m_dwScrollItemStyle & kStyleToggleSelection)) {
        for (INT_PTR i = m_arrSelection.GetSize() - 1; i >= 0; --i) {
            if (m_arrSelection[i] == rc)
                m_arrSelection.RemoveAt(i);
        }
    }
    m_arrSelection.Add(rc);
}

// Widens a range so that it takes in the joined cells at its two corners. Joins in between are not
// looked up, and a single cell is left as it is.
void CVzGridBaseWnd::NormalizeSelectionRange(CRect& rcRange) const
{
    if (rcRange.left == rcRange.right && rcRange.top == rcRange.bottom)
        return;
    // The joins of the first corner and of the end corner grow the edges they stand at, keeping the
    // stored direction.
    const CSize spanFirst = GetCellJoinSpan(rcRange.left, rcRange.top, 0, 0);
    // Both spans are read before either axis grows, so the second Grow call still works from the
    // original corners.
    const CSize spanEnd = GetCellJoinSpan(rcRange.right, rcRange.bottom, 0, 0);
    const auto Grow = [&](bool bColumns) {
        LONG& nFirst = bColumns ? rcRange.left : rcRange.top;
        LONG& nLast = bColumns ? rcRange.right : rcRange.bottom;
        const int nSpanFirst = bColumns ? spanFirst.cx : spanFirst.cy;
        const int nSpanEnd = bColumns ? spanEnd.cx : spanEnd.cy;
        const bool bForward = nFirst <= nLast;
        // nLow and nHigh refer to the edges of rcRange itself, so growing them keeps a backward
        // range backward. With columns 7 to 4, nHigh is the left edge; a span of 3 there moves it
        // to 9, and a span of -2 at the right edge moves that to 2.
        LONG& nLow = bForward ? nFirst : nLast;
        LONG& nHigh = bForward ? nLast : nFirst;
        const int nSpanLow = bForward ? nSpanFirst : nSpanEnd;
        const int nSpanHigh = bForward ? nSpanEnd : nSpanFirst;
        if (nSpanHigh > 1)
            nHigh += nSpanHigh - 1;
        if (nSpanLow < 0)
            nLow += nSpanLow;
    };
    Grow(true);
    Grow(false);
}

// Unlike AppendSelectionRange this keeps equal ranges, and an index outside the array means the
// end.
bool CVzGridBaseWnd::InsertSelectionRange(int nIndex, const CRect& rcRange, bool bRedraw)
{
    if (!IsSelectionEnabled() || (rcRange.left < 0 && rcRange.right < 0) || (rcRange.top < 0 && rcRange.bottom < 0))
        return false;
    CRect rc = rcRange;
    NormalizeSelectionRange(rc);
    if (nIndex < 0 || nIndex > m_arrSelection.GetSize())
        m_arrSelection.Add(rc);
    else
        m_arrSelection.InsertAt(nIndex, rc);
    OnBaseGridSelectionChanged();
    if (bRedraw && m_hWnd)
        Invalidate(FALSE);
    return true;
}

bool CVzGridBaseWnd::SetSelectionRange(int nIndex, const CRect& rcRange, bool bRedraw)
{
    if (!IsSelectionEnabled() || nIndex < 0 || nIndex >= m_arrSelection.GetSize())
        return false;
    CRect rc = rcRange;
    NormalizeSelectionRange(rc);
    m_arrSelection[nIndex] = rc;
    OnBaseGridSelectionChanged();
    if (bRedraw && m_hWnd)
        Invalidate(FALSE);
    return true;
}

bool CVzGridBaseWnd::RemoveSelectionRange(int nIndex, bool bRedraw)
{
    if (!IsSelectionEnabled() || nIndex < 0 || nIndex >= m_arrSelection.GetSize())
        return false;
    m_arrSelection.RemoveAt(nIndex);
    OnBaseGridSelectionChanged();
    if (bRedraw && m_hWnd)
        Invalidate(FALSE);
    return true;
}

bool CVzGridBaseWnd::ClearSelection(bool bSelectFocus, bool bRedraw)
{
    if (!IsSelectionEnabled())
        return false;
    m_arrSelection.RemoveAll();
    if (bSelectFocus)
        SelectCell(GetFocusCell(), true, false, false);
    else
        OnBaseGridSelectionChanged();
    if (bRedraw && m_hWnd)
        Invalidate(FALSE);
    return true;
}

bool CVzGridBaseWnd::SetSelectionRangeSet(const GridRangeSet& set, bool bRedraw)
{
    if (!IsSelectionEnabled())
        return false;
    m_arrSelection.RemoveAll();
    // The set's ranges are stored as they come, with no growth for joins and no search for
    // duplicates.
    for (int i = 0; i < set.GetRangeCount(); ++i)
        m_arrSelection.Add(set.GetRangeAt(i));
    OnBaseGridSelectionChanged();
    if (bRedraw && m_hWnd)
        Invalidate(FALSE);
    return true;
}

// Cuts each range into one-line ranges along the chosen axes. With both flags the second pass cuts
// the lines left by the first, which yields single cells.
void CVzGridBaseWnd::SplitSelection(bool bByColumns, bool bByRows)
{
    const auto Split = [&](bool bColumns) {
        // Going backwards keeps the inserted pieces clear of the indexes still to be visited.
        // Columns 2 to 4 at index i become column 2 at i, 3 at i + 1 and 4 at i + 2.
        for (INT_PTR i = m_arrSelection.GetSize() - 1; i >= 0; --i) {
            CRect rc = m_arrSelection[i];
            NormalizeRangeRect(rc);
            const int nFirst = bColumns ? rc.left : rc.top;
            const int nLast = bColumns ? rc.right : rc.bottom;
            if (nFirst == nLast)
                continue;
            for (int nLine = nFirst; nLine <= nLast; ++nLine) {
                CRect rcLine = rc;
                (bColumns ? rcLine.left : rcLine.top) = nLine;
                (bColumns ? rcLine.right : rcLine.bottom) = nLine;
                if (nLine == nFirst)
                    m_arrSelection[i] = rcLine;
                else
                    m_arrSelection.InsertAt(i + (nLine - nFirst), rcLine);
            }
        }
    };
    if (bByColumns)
        Split(true);
    if (bByRows)
        Split(false);
}

// Merges pairs of ranges until no pair qualifies and returns whether anything changed. A merged
// range is stored normalised, so its anchor direction is lost.
bool CVzGridBaseWnd::CompactSelection()
{
    if (m_arrSelection.GetSize() < 2)
        return false;
    const bool bToggle = (m_dwScrollItemStyle & kStyleToggleSelection) != 0;
    bool bChanged = false;
    // Two ranges join along an axis when the other axis matches and they overlap or touch (exactly
    // touch while toggling, where an overlap would change what is selected).
    const auto Joins = [&](LONG nLowR, LONG nHighR, LONG nLowS, LONG nHighS) {
        if (bToggle)
            return nHighR + 1 == nLowS || nHighS + 1 == nLowR;
        // Rows 0 to 3 and 4 to 6 join because 4 <= 3 + 1; rows 0 to 3 and 5 to 6 leave a gap and
        // do not.
        return nLowS <= nHighR + 1 && nLowR <= nHighS + 1;
    };
    bool bRestart = true;
    // Each change leaves R and the indexes stale, and a merged range may now meet one already
    // passed, so the search starts over. Every restart has removed at least one range, so the loop
    // ends.
    while (bRestart) {
        bRestart = false;
        for (INT_PTR r = 0; r < m_arrSelection.GetSize() && !bRestart; ++r) {
            CRect R = m_arrSelection[r];
            NormalizeRangeRect(R);
            for (INT_PTR s = r + 1; s < m_arrSelection.GetSize(); ++s) {
                CRect S = m_arrSelection[s];
                NormalizeRangeRect(S);
                if (S == R) {
                    // While toggling, an equal pair selects nothing and both go. The later index s
                    // is removed first so that r stays valid.
                    m_arrSelection.RemoveAt(s);
                    if (bToggle)
                        m_arrSelection.RemoveAt(r);
                    bChanged = bRestart = true;
                    break;
                }
                // Containment is ignored while toggling, since there an inner range deselects
                // cells of the outer one.
                const bool bInside = !bToggle && S.left >= R.left && S.right <= R.right && S.top >= R.top &&
                                     S.bottom <= R.bottom;
                const bool bSameColumns = S.left == R.left && S.right == R.right && Joins(R.top, R.bottom, S.top, S.bottom);
                const bool bSameRows = S.top == R.top && S.bottom == R.bottom && Joins(R.left, R.right, S.left, S.right);
                if (bInside) {
                    m_arrSelection.RemoveAt(s);
                    bChanged = bRestart = true;
                    break;
                }
                if (bSameColumns || bSameRows) {
                    R = BoundingRange(R, S);
                    m_arrSelection[r] = R;
                    m_arrSelection.RemoveAt(s);
                    bChanged = bRestart = true;
                    break;
                }
            }
        }
    }
    return bChanged;
}

// ---- Reading ----

CRect CVzGridBaseWnd::GetSelectionRange(bool bNormalize, int nIndex) const
{
    const CRect rcNone(-1, -1, -1, -1);
    if (m_arrSelection.GetSize() == 0 || nIndex >= m_arrSelection.GetSize())
        return rcNone;
    // A negative index asks for the bounds of all ranges, which come back normalised whatever
    // bNormalize says.
    if (nIndex < 0) {
        CRect rcBound = m_arrSelection[0];
        NormalizeRangeRect(rcBound);
        for (INT_PTR i = 1; i < m_arrSelection.GetSize(); ++i) {
            CRect rc = m_arrSelection[i];
            NormalizeRangeRect(rc);
            rcBound = BoundingRange(rcBound, rc);
        }
        return rcBound;
    }
    CRect rc = m_arrSelection[nIndex];
    NormalizeSelectionRange(rc);
    if (bNormalize)
        NormalizeRangeRect(rc);
    return rc;
}

// A coordinate of -1 stands for the whole line on that axis: (-1, 4) asks about row 4. Both at -1
// asks nothing and gives false.
bool CVzGridBaseWnd::IsCellSelected(int nColumn, int nRow) const
{
    if ((nColumn == -1 && nRow == -1) || m_arrSelection.GetSize() == 0)
        return false;
    const bool bToggle = (m_dwScrollItemStyle & kStyleToggleSelection) != 0;
    if (bToggle && (nColumn == -1 || nRow == -1)) {
        // A line counts as selected when any of its cells inside a covering range reads as selected.
        for (INT_PTR i = 0; i < m_arrSelection.GetSize(); ++i) {
            CRect rc = m_arrSelection[i];
            NormalizeRangeRect(rc);
            if (nColumn == -1 && nRow >= rc.top && nRow <= rc.bottom) {
                for (int c = rc.left; c <= rc.right; ++c) {
                    if (IsCellSelected(c, nRow))
                        return true;
                }
            } else if (nRow == -1 && nColumn >= rc.left && nColumn <= rc.right) {
                for (int r = rc.top; r <= rc.bottom; ++r) {
                    if (IsCellSelected(nColumn, r))
                        return true;
                }
            }
        }
        return false;
    }
    int nCovering = 0;
    for (INT_PTR i = 0; i < m_arrSelection.GetSize(); ++i) {
        CRect rc = m_arrSelection[i];
        // Joins are looked up from the stored corners, so this must come before
        // NormalizeRangeRect. For a range from (5, 1) to (2, 4), normalising first would move the
        // corners to (2, 1) and (5, 4).
        NormalizeSelectionRange(rc);
        NormalizeRangeRect(rc);
        const bool bColumn = nColumn == -1 || (nColumn >= rc.left && nColumn <= rc.right);
        const bool bRow = nRow == -1 || (nRow >= rc.top && nRow <= rc.bottom);
        if (bColumn && bRow) {
            if (!bToggle)
                return true;
            ++nCovering;
        }
    }
    // While toggling, a cell under one or three ranges is selected and one under two is not.
    // Otherwise a hit has already returned, so the count is 0 here and the result false.
    return (nCovering % 2) == 1;
}

bool CVzGridBaseWnd::GetSelectionForCell(int nColumn, int nRow) const
{
    return IsCellSelected(nColumn, nRow);
}

// Counts the covering ranges themselves, so two overlapping ranges give 2 even where toggling
// leaves the cell unselected.
int CVzGridBaseWnd::GetSelectionRangeCountFor(int nColumn, int nRow) const
{
    if (nColumn == -1 && nRow == -1)
        return 0;
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrSelection.GetSize(); ++i) {
        CRect rc = m_arrSelection[i];
        NormalizeRangeRect(rc);
        const bool bColumn = nColumn == -1 || (nColumn >= rc.left && nColumn <= rc.right);
        const bool bRow = nRow == -1 || (nRow >= rc.top && nRow <= rc.bottom);
        if (bColumn && bRow)
            ++nCount;
    }
    return nCount;
}

int CVzGridBaseWnd::FindNextSelected(bool bInColumns, bool bForward, int nColumn, int nRow) const
{
    const int nCount = bInColumns ? m_nColumnCount : m_nRowCount;
    const int nFixed = bInColumns ? nRow : nColumn;
    const int nFixedCount = bInColumns ? m_nRowCount : m_nColumnCount;
    if (nFixed < 0 || nFixed >= nFixedCount || nCount <= 0)
        return -1;
    const int nStart = bInColumns ? nColumn : nRow;
    // A negative start includes the first or last line in the search; any other start is itself
    // skipped. Going back from 4 tests 3 down to 0, and going back from 0 finds nothing.
    int nAt = nStart < 0 ? (bForward ? 0 : nCount - 1) : nStart + (bForward ? 1 : -1);
    for (; nAt >= 0 && nAt < nCount; nAt += bForward ? 1 : -1) {
        if (bInColumns ? IsCellSelected(nAt, nFixed) : IsCellSelected(nFixed, nAt))
            return nAt;
    }
    return -1;
}

void CVzGridBaseWnd::GetSelectionRangeSet(GridRangeSet& set) const
{
    set.RemoveAll();
    const bool bToggle = (m_dwScrollItemStyle & kStyleToggleSelection) != 0;
    for (INT_PTR i = 0; i < m_arrSelection.GetSize(); ++i) {
        CRect rc = m_arrSelection[i];
        NormalizeRangeRect(rc);
        const CSize span = GetCellJoinSpan(rc.left, rc.top, 0, 0);
        // Width() is right minus left, so an inclusive range has one column more. Column 2 alone
        // with a span of 3 passes the test, 3 > 1, and becomes columns 2 to 4.
        if (span.cx > rc.Width() + 1)
            rc.right = rc.left + span.cx - 1;
        if (span.cy > rc.Height() + 1)
            rc.bottom = rc.top + span.cy - 1;
        // Toggled ranges are combined by exclusive or, matching the odd count in IsCellSelected;
        // otherwise overlaps simply merge.
        if (bToggle)
            set.XorRectNormalized(rc);
        else
            set.AddRangeUnion(rc);
    }
}
