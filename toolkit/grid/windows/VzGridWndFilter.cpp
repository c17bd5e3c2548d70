// CVzGridWnd sections: header filters. Finding and applying the filters of an outer line, resetting
// them, their archive, the value lists the filter cells offer, and re-filtering after a value changed.
// "Columns" below names filters that stand in an outer column and hide inner columns; the row twins
// stand in an outer row and hide inner rows.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/grid/data/VzMDP.h"
#include "toolkit/grid/cells/text/VzSortedStringArray.h"

#include <memory>

// ---- Finding filter cells ----

CVzGridCellHeaderFilter* CVzGridWnd::FilterCellAt(int nColumn, int nRow, int nColumnType, int nRowType)
{
    // Null stands both for a missing cell and for a cell of another kind, so one test by the
    // caller covers the two.
    return dynamic_cast<CVzGridCellHeaderFilter*>(GetCell(nColumn, nRow, nColumnType, nRowType));
}

// Lists, in rising order, the inner lines whose filter cell in the given outer line is active. For
// an outer column these are row numbers, for an outer row column numbers. The near side has type
// -1 and the far side 1.
void CVzGridWnd::GetActiveFilters(bool bColumns, int nOuter, bool bNear, std::vector<int>& lines)
{
    lines.clear();
    const int nSide = bNear ? -1 : 1;
    const int nCount = bColumns ? GetRowCount() : GetColumnCount();
    for (int i = 0; i < nCount; ++i) {
        const CVzGridCellHeaderFilter* pFilter =
            bColumns ? FilterCellAt(nOuter, i, nSide, 0) : FilterCellAt(i, nOuter, 0, nSide);
        if (pFilter && pFilter->IsFilterActive())
            lines.push_back(i);
    }
}

void CVzGridWnd::GetActiveFilterRows(int nOuterColumn, bool bNear, std::vector<int>& rows)
{
    GetActiveFilters(true, nOuterColumn, bNear, rows);
}

void CVzGridWnd::GetActiveFilterColumns(int nOuterRow, bool bNear, std::vector<int>& columns)
{
    GetActiveFilters(false, nOuterRow, bNear, columns);
}

// Finds an outer line with filter cells and returns whether one of them is active. nFound can be
// set even when the result is false, so a caller needs both answers.
bool CVzGridWnd::FindHeaderFilterCell(bool bInOuterRows, int nIndex, bool bNear, int& nFound,
                                      bool& bFoundNear)
{
    nFound = -1;
    bFoundNear = bNear;
    // Filters in outer rows hide rows: that axis must be able to hide.
    if ((m_dwScrollItemExStyle & kExProviderFixed) || GetScrollMode(!bInOuterRows) == kModeVirtual)
        return false;
    const auto OuterCount = [&](bool bNearSide) {
        return bInOuterRows ? (bNearSide ? GetOuterRowCountTop() : GetOuterRowCountBottom())
                            : (bNearSide ? GetOuterColumnCountLeft() : GetOuterColumnCountRight());
    };
    const int nInner = bInOuterRows ? GetColumnCount() : GetRowCount();
    // Whether the outer line holds filter cells, and whether one of them is active.
    const auto Scan = [&](bool bNearSide, int nOuter, bool& bActive) {
        bool bAny = false;
        bActive = false;
        const int nSide = bNearSide ? -1 : 1;
        // The scan stops at the first active filter, as it settles both answers. A line with
        // filter cells that are all inactive still counts as found.
        for (int i = 0; i < nInner && !bActive; ++i) {
            const CVzGridCellHeaderFilter* pFilter =
                bInOuterRows ? FilterCellAt(i, nOuter, 0, nSide) : FilterCellAt(nOuter, i, nSide, 0);
            if (pFilter) {
                bAny = true;
                bActive = pFilter->IsFilterActive();
            }
        }
        return bAny;
    };
    bool bActive = false;
    // An explicit index is looked at alone, and one beyond the outer lines of that side leaves
    // nFound at -1.
    if (nIndex >= 0) {
        if (nIndex >= OuterCount(bNear))
            return false;
        nFound = nIndex;
        Scan(bNear, nIndex, bActive);
        return bActive;
    }
    // The near side goes first, and the first line with filter cells ends the search, active or
    // not. If outer row 1 at the top holds inactive filters and a bottom row active ones, the
    // answer is false with nFound 1 and the near side.
    for (const bool bNearSide : {true, false})
        for (int nOuter = 0; nOuter < OuterCount(bNearSide); ++nOuter)
            if (Scan(bNearSide, nOuter, bActive)) {
                nFound = nOuter;
                bFoundNear = bNearSide;
                return bActive;
            }
    return false;
}

// ---- Applying ----

void CVzGridWnd::ApplyFilters(bool bColumns, int nOuter, bool bNear, bool bRedraw)
{
    // All lines come back first. A filter that has been loosened can then release lines hidden
    // earlier, and the loop below numbers the full set. If they cannot be shown, nothing is
    // filtered.
    if (!ShowAllLines(bColumns, false))
        return;
    std::vector<int> filters;
    GetActiveFilters(bColumns, nOuter, bNear, filters);
    const int nSide = bNear ? -1 : 1;
    // From the last line back, so that hiding one leaves the numbers of those still to test.
    for (int nLine = (bColumns ? GetColumnCount() : GetRowCount()) - 1; nLine >= 0; --nLine) {
        for (const int nFilterLine : filters) {
            const CVzGridCellHeaderFilter* pFilter = bColumns ? FilterCellAt(nOuter, nFilterLine, nSide, 0)
                                                              : FilterCellAt(nFilterLine, nOuter, 0, nSide);
            const CVzGridCell* pCell = bColumns ? GetCell(nLine, nFilterLine) : GetCell(nFilterLine, nLine);
            // A missing cell is tested as an empty text, in step with the value lists, which offer
            // an empty entry for it.
            if (pFilter && (pCell ? pFilter->IsCellFilteredOut(*pCell) : pFilter->IsTextFilteredOut(_T("")))) {
                HideLines(bColumns, nLine, 1, false);
                // One reject is enough. Going on could hide a second line, because after the
                // hiding this number belongs to the next one.
                break;
            }
        }
    }
    RedrawAfterChange(bRedraw);
}

void CVzGridWnd::ApplyColumnFilters(int nOuterColumn, bool bNear, bool bRedraw)
{
    ApplyFilters(true, nOuterColumn, bNear, bRedraw);
}

void CVzGridWnd::ApplyRowFilters(int nOuterRow, bool bNear, bool bRedraw)
{
    ApplyFilters(false, nOuterRow, bNear, bRedraw);
}

// Called with the place of a filter cell. A non-zero column type means it stands in an outer
// column and hides columns, a non-zero row type that it hides rows; the sign gives the side. An
// inner place, with both types 0, applies nothing.
void CVzGridWnd::OnHeaderFilterChanged(bool bRedraw, GridCellEventInfo& info)
{
    if (info.nColumnType != 0)
        ApplyColumnFilters(info.nColumn, info.nColumnType < 0, bRedraw);
    else if (info.nRowType != 0)
        ApplyRowFilters(info.nRow, info.nRowType < 0, bRedraw);
    if (!m_hWnd)
        return;
    CRect rcCell;
    // The rectangle is asked for after the filters have been applied, since the hiding may have
    // moved the filter cell itself.
    if (GetCellRects(info.nColumn, info.nRow, info.nColumnType, info.nRowType, &rcCell))
        InvalidateRect(rcCell, FALSE);
    UpdateWindow();
}

// Resets the filters of the chosen areas. If none of them was active, the grid is left as it is,
// with its selection, focus and scroll position.
void CVzGridWnd::ResetHeaderFilters(bool bTopRows, bool bBottomRows, bool bLeftColumns, bool bRightColumns)
{
    bool bAnyReset = false;
    const auto ResetArea = [&](bool bInOuterRows, int nSide) {
        const int nOuterCount = bInOuterRows
                                    ? (nSide < 0 ? GetOuterRowCountTop() : GetOuterRowCountBottom())
                                    : (nSide < 0 ? GetOuterColumnCountLeft() : GetOuterColumnCountRight());
        const int nInner = bInOuterRows ? GetColumnCount() : GetRowCount();
        for (int nOuter = 0; nOuter < nOuterCount; ++nOuter)
            for (int i = 0; i < nInner; ++i) {
                CVzGridCellHeaderFilter* pFilter =
                    bInOuterRows ? FilterCellAt(i, nOuter, 0, nSide) : FilterCellAt(nOuter, i, nSide, 0);
                if (pFilter && pFilter->IsFilterActive()) {
                    pFilter->ResetFilter();
                    bAnyReset = true;
                }
            }
    };
    if (bTopRows)
        ResetArea(true, -1);
    if (bBottomRows)
        ResetArea(true, 1);
    if (bLeftColumns)
        ResetArea(false, -1);
    if (bRightColumns)
        ResetArea(false, 1);
    if (!bAnyReset)
        return;
    ShowAllColumns(false);
    ShowAllRows(false);
    // Lines that come back shift the numbers of those behind them. Selection and focus are emptied
    // so that they do not end up on other cells than the user chose.
    m_arrSelection.RemoveAll();
    ResetFocus(false);
    if (m_hWnd) {
        UpdateScrollBars();
        Invalidate(FALSE);
        UpdateWindow();
    }
}

// ---- Archive ----

bool CVzGridWnd::SerializeFilters(CArchive& ar, bool bColumns, bool bNear, int nOuter, bool bRedraw,
                                  bool bThrow)
{
    const int nOuterCount = bColumns ? (bNear ? GetOuterColumnCountLeft() : GetOuterColumnCountRight())
                                     : (bNear ? GetOuterRowCountTop() : GetOuterRowCountBottom());
    // One place for both ways of failing: an exception if the caller asked for one, false
    // otherwise. Thrown inside the try block below, it passes through the catch, which throws it
    // on because bThrow is set.
    const auto Refuse = [bThrow] {
        if (bThrow)
            AfxThrowUserException();
        return false;
    };
    if (nOuter < 0 || nOuter >= nOuterCount)
        return Refuse();
    const int nSide = bNear ? -1 : 1;
    // The filter cells present now serve both directions: they are what gets written, and what an
    // archive must match exactly to be loaded.
    std::vector<int> lines;
    const int nInner = bColumns ? GetRowCount() : GetColumnCount();
    for (int i = 0; i < nInner; ++i)
        if (bColumns ? FilterCellAt(nOuter, i, nSide, 0) : FilterCellAt(i, nOuter, 0, nSide))
            lines.push_back(i);
    const auto FilterOf = [&](int nLine) {
        return bColumns ? FilterCellAt(nOuter, nLine, nSide, 0) : FilterCellAt(nLine, nOuter, 0, nSide);
    };
    try {
        if (ar.IsStoring()) {
            ar << DWORD(0) << DWORD(lines.size());
            for (const int nLine : lines)
                ar << DWORD(nLine);
            for (const int nLine : lines)
                FilterOf(nLine)->SerializeFilterState(ar);
            return true;
        }
        DWORD dwLeading = 0, dwCount = 0;
        ar >> dwLeading >> dwCount;
        // An archive fits if its filters stand in the same lines as here. A different count or
        // line number is refused before any state is read, as the states could not be matched to
        // cells.
        if (dwLeading != 0 || dwCount != DWORD(lines.size()))
            return Refuse();
        for (const int nLine : lines) {
            DWORD dwLine = 0;
            ar >> dwLine;
            if (dwLine != DWORD(nLine))
                return Refuse();
        }
        // Every state is read before any filter changes, so a broken archive changes nothing.
        std::vector<std::unique_ptr<CVzGridCellHeaderFilter>> states;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The states go into temporary filter cells that the vector owns, so they are freed
            // too when reading throws halfway.
            states.push_back(std::make_unique<CVzGridCellHeaderFilter>());
            states.back()->SerializeFilterState(ar);
        }
        for (size_t i = 0; i < lines.size(); ++i)
            FilterOf(lines[i])->TakeFilterState(*states[i]);
    } catch (CException* pException) {
        if (bThrow)
            throw;
        // A caught MFC exception that is not thrown on must be released through Delete, which
        // knows how it was allocated.
        pException->Delete();
        return false;
    }
    // Reached after loading alone, as storing has returned above. The cells hold the new states by
    // now, but the lines are still shown by the old ones.
    ApplyFilters(bColumns, nOuter, bNear, true);
    if (bRedraw && m_hWnd) {
        UpdateScrollBars();
        Invalidate(FALSE);
    }
    return true;
}

bool CVzGridWnd::SerializeColumnFilters(CArchive& ar, bool bNear, int nOuterColumn, bool bRedraw, bool bThrow)
{
    return SerializeFilters(ar, true, bNear, nOuterColumn, bRedraw, bThrow);
}

bool CVzGridWnd::SerializeRowFilters(CArchive& ar, bool bNear, int nOuterRow, bool bRedraw, bool bThrow)
{
    return SerializeFilters(ar, false, bNear, nOuterRow, bRedraw, bThrow);
}

// ---- Value lists ----

void CVzGridWnd::CollectTexts(bool bColumns, CVzSortedStringArray& values, CVzGridWnd& grid, int nIndex)
{
    CVzGridDataProvider* pProvider = grid.GetDataProvider();
    if (!pProvider || nIndex < 0)
        return;
    // A missing cell adds an empty text: the filters test such a cell as one, so its line must stay
    // reachable from the list.
    const auto Add = [&](const CVzGridCell* pCell) {
        CString strText;
        if (pCell)
            pCell->GetText(strText);
        values.InsertSortedUnique(strText);
    };
    // The filtered axis may hide lines; their values must stay on offer, or a value once unchecked
    // could never be checked again.
    auto* pMapped = dynamic_cast<CVzMDP*>(pProvider);
    const bool bWalkedMapped = bColumns ? pProvider->IsColumnMappingOn() : pProvider->IsRowMappingOn();
    // Without a mapping on the walked axis no line is hidden behind one, so the grid's own count
    // covers everything and the plain walk is enough.
    if (!pMapped || !bWalkedMapped) {
        const int nCount = bColumns ? grid.GetColumnCount() : grid.GetRowCount();
        for (int i = 0; i < nCount; ++i)
            Add(bColumns ? grid.GetCellForward(i, nIndex, 0, 0, nullptr, true, true)
                         : grid.GetCellForward(nIndex, i, 0, 0, nullptr, true, true));
        return;
    }
    // The fixed line in data numbers; the walked axis over every stored series but the outer ones.
    const ULONG nFixedView = ULONG(grid.OuterLineCount(!bColumns) + nIndex);
    const bool bFixedMapped = bColumns ? pProvider->IsRowMappingOn() : pProvider->IsColumnMappingOn();
    const LONG nFixed = !bFixedMapped ? LONG(nFixedView)
                        : bColumns    ? pProvider->RowViewToData(nFixedView)
                                      : pProvider->ColumnViewToData(nFixedView);
    // A negative number means that the fixed line has no data behind it, so there is nothing to
    // collect.
    if (nFixed < 0)
        return;
    const LONG nOuterWalked = grid.OuterLineCount(bColumns);
    const ULONG nTotal = pMapped->GetDataTotal(bColumns);
    for (ULONG nData = 0; nData < nTotal; ++nData) {
        const LONG nView = bColumns ? pProvider->ColumnDataToView(nData) : pProvider->RowDataToView(nData);
        // Outer lines are skipped by their view number. With 2 of them, numbers 0 and 1 are left
        // out, 2 and above are taken, and so is a negative one, which marks a line hidden at the
        // moment.
        if (nView >= 0 && nView < nOuterWalked)
            continue;
        Add(bColumns ? pMapped->LookupDataCell(nData, ULONG(nFixed), true)
                     : pMapped->LookupDataCell(ULONG(nFixed), nData, true));
    }
}

// The texts of a column are met by walking the rows, hence the false. CollectRowTexts is the
// reverse.
void CVzGridWnd::CollectColumnTexts(CVzSortedStringArray& values, CVzGridWnd& grid, int nColumn)
{
    CollectTexts(false, values, grid, nColumn);
}

void CVzGridWnd::CollectRowTexts(CVzSortedStringArray& values, CVzGridWnd& grid, int nRow)
{
    CollectTexts(true, values, grid, nRow);
}

bool CVzGridWnd::CollectColumnValues(CVzSortedStringArray& values, int nColumn)
{
    CollectColumnTexts(values, *this, nColumn);
    return true;
}

bool CVzGridWnd::CollectRowValues(CVzSortedStringArray& values, int nRow)
{
    CollectRowTexts(values, *this, nRow);
    return true;
}

bool CVzGridWnd::ReloadFilterValues(bool bColumns, int nIndex, bool bNear, int nOuter)
{
    const int nSide = bNear ? -1 : 1;
    // A negative index stands for all inner lines: the method calls itself once for each.
    if (nIndex < 0) {
        bool bResult = false;
        const int nCount = bColumns ? GetRowCount() : GetColumnCount();
        for (int i = 0; i < nCount; ++i)
            bResult = ReloadFilterValues(bColumns, i, bNear, nOuter);
        return bResult;
    }
    CVzGridCell* pCell = bColumns ? GetCell(nOuter, nIndex, nSide, 0, RUNTIME_CLASS(CVzGridCellHeaderFilter))
                                  : GetCell(nIndex, nOuter, 0, nSide, RUNTIME_CLASS(CVzGridCellHeaderFilter));
    auto* pFilter = dynamic_cast<CVzGridCellHeaderFilter*>(pCell);
    if (!pFilter)
        return false;
    // The collectors only add, so without this step values no longer in the grid would stay on
    // offer.
    pFilter->GetOfferedValues().RemoveAll();
    // A filter in an outer column tests the cells of its own row, so it is offered the values of
    // that row; one in an outer row gets those of its column.
    return bColumns ? CollectRowValues(pFilter->GetOfferedValues(), nIndex)
                    : CollectColumnValues(pFilter->GetOfferedValues(), nIndex);
}

bool CVzGridWnd::ReloadOuterColumnFilterValues(int nRow, bool bNear, int nOuterColumn)
{
    return ReloadFilterValues(true, nRow, bNear, nOuterColumn);
}

bool CVzGridWnd::ReloadOuterRowFilterValues(int nColumn, bool bNear, int nOuterRow)
{
    return ReloadFilterValues(false, nColumn, bNear, nOuterRow);
}

// ---- Printing ----

bool CVzGridWnd::IsColumnPrintable(int nColumn, bool bSkip)
{
    if (bSkip)
        return true;
    for (const int nSide : {-1, 1}) {
        const int nCount = nSide < 0 ? GetOuterRowCountTop() : GetOuterRowCountBottom();
        for (int nOuter = 0; nOuter < nCount; ++nOuter)
            if (const CVzGridCell* pCell = GetCell(nColumn, nOuter, 0, nSide, nullptr, false))
                return !pCell->IsStyleEx1000();
    }
    return true;
}

// The row twin looks through the left outer columns before the right ones, with the same rule that
// the first cell found settles it.
bool CVzGridWnd::IsRowPrintable(int nRow, bool bSkip)
{
    if (bSkip)
        return true;
    for (const int nSide : {-1, 1}) {
        const int nCount = nSide < 0 ? GetOuterColumnCountLeft() : GetOuterColumnCountRight();
        for (int nOuter = 0; nOuter < nCount; ++nOuter)
            if (const CVzGridCell* pCell = GetCell(nOuter, nRow, nSide, 0, nullptr, false))
                return !pCell->IsStyleEx1000();
    }
    return true;
}

// ---- A changed value ----

bool CVzGridWnd::RefilterChangedCell(int nColumn, int nRow)
{
    const CVzGridCell* pChanged = GetCell(nColumn, nRow);
    // A missing cell stands for an empty text.
    const auto rejects = [pChanged](const CVzGridCellHeaderFilter* pFilter) {
        return pFilter && (pChanged ? pFilter->IsCellFilteredOut(*pChanged) : pFilter->IsTextFilteredOut(_T("")));
    };
    // Both decisions are taken before either applies: applying renumbers the lines.
    int nRowFilters = -1, nColumnFilters = -1;
    bool bRowsNear = true, bColumnsNear = true;
    if (FindHeaderFilterCell(true, -1, true, nRowFilters, bRowsNear) && nRowFilters >= 0) {
        // The filter that matters is the one in the cell's own column. It may be missing although
        // the outer row has filters elsewhere, and a missing filter rejects nothing.
        const CVzGridCellHeaderFilter* pFilter = FilterCellAt(nColumn, nRowFilters, 0, bRowsNear ? -1 : 1);
        if (!rejects(pFilter))
            nRowFilters = -1;
    } else {
        // The search can report a line whose filters are all inactive. The number is cleared so
        // that it is not taken for a reject below.
        nRowFilters = -1;
    }
    if (FindHeaderFilterCell(false, -1, true, nColumnFilters, bColumnsNear) && nColumnFilters >= 0) {
        const CVzGridCellHeaderFilter* pFilter = FilterCellAt(nColumnFilters, nRow, bColumnsNear ? -1 : 1, 0);
        if (!rejects(pFilter))
            nColumnFilters = -1;
    } else {
        nColumnFilters = -1;
    }
    if (nRowFilters >= 0)
        ApplyRowFilters(nRowFilters, bRowsNear, true);
    // Hiding rows first does no harm to this call: nColumnFilters numbers an outer column, and
    // hiding inner rows does not move it.
    if (nColumnFilters >= 0)
        ApplyColumnFilters(nColumnFilters, bColumnsNear, true);
    const bool bApplied = nRowFilters >= 0 || nColumnFilters >= 0;
    return bApplied;
}
