// CVzMDP
//   mapping: switching, translating, hiding
//   shape through the mapping
//   cells and defaults through the mapping
//   sorting, swapping and moving view positions
#include "toolkit/grid/data/VzMDP.h"

#include "toolkit/grid/data/VzSeriesMove.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVzMDP, CVzGridDataProvider)

CVzMDP::CVzMDP() : CVzGridDataProviderMemory(nullptr, nullptr, nullptr, kMappedProviderBlockSize) {}

// ---- Mapping ----

ULONG CVzMDP::DataTotal(bool bColumns) const
{
    // The base class is named explicitly: the totals are virtual and their overrides here call
    // back into DataTotal, so an unqualified call would recurse while the mapping is off.
    return bColumns ? CVzGridDataProviderMemory::GetColumnTotal() : CVzGridDataProviderMemory::GetRowTotal();
}

ULONG CVzMDP::GetColumnTotal() const
{
    // With the mapping on, only shown series count, so the total can be 0 while the data still
    // holds columns.
    return m_columns.bOn ? (ULONG)m_columns.viewToData.size() : DataTotal(true);
}

ULONG CVzMDP::GetRowTotal() const
{
    return m_rows.bOn ? (ULONG)m_rows.viewToData.size() : DataTotal(false);
}

bool CVzMDP::SetMapping(bool bColumns, bool bOn)
{
    Mapping& mapping = Axis(bColumns);
    // Asking for the state already set must not rebuild anything: Hide relies on this to keep
    // series hidden by earlier calls.
    if (bOn == mapping.bOn)
        return true;
    mapping.bOn = bOn;
    mapping.viewToData.clear();
    mapping.dataToView.clear();
    if (bOn) {
        const ULONG nTotal = DataTotal(bColumns);
        for (ULONG i = 0; i < nTotal; i++)
            mapping.viewToData.push_back((LONG)i);
        // Nothing is hidden at first, so the mapping is the identity, which is its own inverse.
        mapping.dataToView = mapping.viewToData;
    }
    return true;
}

// Accepts the position just past the last shown one too, because inserting and moving need an end
// position. Shown is the strict form for reaching an existing series.
LONG CVzMDP::ViewToData(bool bColumns, ULONG nIndex) const
{
    const Mapping& mapping = Axis(bColumns);
    if (!mapping.bOn)
        return (LONG)nIndex;
    const ULONG nCount = (ULONG)mapping.viewToData.size();
    if (nIndex > nCount)
        return -1;
    // The end lies right after the last shown series, not at the end of the data: with 0, 1 and 2
    // shown of five, position 3 gives 3, ahead of the hidden ones. This counts on viewToData
    // staying in ascending order.
    if (nIndex == nCount)
        return nCount == 0 ? 0 : mapping.viewToData.back() + 1;
    return mapping.viewToData[nIndex];
}

// A hidden series gives -1 from its own entry; with the mapping off the index comes back without a
// range check.
LONG CVzMDP::DataToView(bool bColumns, ULONG nIndex) const
{
    const Mapping& mapping = Axis(bColumns);
    if (!mapping.bOn)
        return (LONG)nIndex;
    const ULONG nCount = (ULONG)mapping.dataToView.size();
    if (nIndex > nCount)
        return -1;
    return nIndex == nCount ? (LONG)nCount : mapping.dataToView[nIndex];
}

LONG CVzMDP::Shown(bool bColumns, ULONG nView) const
{
    const Mapping& mapping = Axis(bColumns);
    // Even without a mapping the index is checked against the stored total, which ViewToData does
    // not do.
    if (!mapping.bOn)
        return nView < DataTotal(bColumns) ? (LONG)nView : -1;
    return nView < mapping.viewToData.size() ? mapping.viewToData[nView] : -1;
}

// Call this after both viewToData and the stored series have changed: each entry is used as an
// index and must lie below nDataTotal. For example, [0, 2] with a total of 3 gives [0, -1, 1].
void CVzMDP::RebuildDataToView(Mapping& mapping, ULONG nDataTotal)
{
    mapping.dataToView.assign(nDataTotal, -1);
    for (size_t nView = 0; nView < mapping.viewToData.size(); nView++)
        mapping.dataToView[mapping.viewToData[nView]] = (LONG)nView;
}

bool CVzMDP::Hide(bool bColumns, ULONG nFirst, ULONG nCount)
{
    const ULONG nShown = bColumns ? GetColumnTotal() : GetRowTotal();
    // Subtracting after the first test keeps nFirst + nCount from wrapping around. With 3 shown,
    // hiding 2 from position 2 fails, as 2 > 1.
    if (nFirst > nShown || nCount > nShown - nFirst)
        return false;
    if (nCount == 0)
        return true;
    // Switches the mapping on for the first hiding; if it is on already, the entries stay, so
    // hidings add up.
    SetMapping(bColumns, true);
    Mapping& mapping = Axis(bColumns);
    mapping.viewToData.erase(mapping.viewToData.begin() + nFirst,
                             mapping.viewToData.begin() + nFirst + nCount);
    RebuildDataToView(mapping, DataTotal(bColumns));
    return true;
}

// ---- Shape ----

bool CVzMDP::InsertData(bool bColumns, ULONG nPosition, ULONG nCount)
{
    // Qualified calls again, since the class's own InsertColumns and InsertRows lead back to
    // Insert and would translate the position a second time.
    return bColumns ? CVzGridDataProviderMemory::InsertColumns(nPosition, nCount)
                    : CVzGridDataProviderMemory::InsertRows(nPosition, nCount);
}

bool CVzMDP::RemoveData(bool bColumns, ULONG nFirst, ULONG nCount)
{
    return bColumns ? CVzGridDataProviderMemory::RemoveColumns(nFirst, nCount)
                    : CVzGridDataProviderMemory::RemoveRows(nFirst, nCount);
}

bool CVzMDP::Insert(bool bColumns, ULONG nPosition, ULONG nCount)
{
    Mapping& mapping = Axis(bColumns);
    if (!mapping.bOn)
        return InsertData(bColumns, nPosition, nCount);
    // Taken before the data changes, as both the stored insertion and the shifting of entries need
    // the old index.
    const LONG nData = ViewToData(bColumns, nPosition);
    if (nData < 0)
        return false;
    const bool bInserted = InsertData(bColumns, nData, nCount);
    if (!bInserted || nCount == 0)
        return bInserted;
    // Entries naming later data series follow them; the new view positions name the new series.
    for (LONG& nEntry : mapping.viewToData) {
        if (nEntry >= nData)
            nEntry += (LONG)nCount;
    }
    std::vector<LONG> added;
    for (ULONG i = 0; i < nCount; i++)
        added.push_back(nData + (LONG)i);
    // The new series take the data indexes from nData on, so placing them at nPosition keeps
    // viewToData ascending. Inserting one at view 1 of [0, 2, 3] shifts the entries to [0, 3, 4]
    // and gives [0, 2, 3, 4].
    mapping.viewToData.insert(mapping.viewToData.begin() + nPosition, added.begin(), added.end());
    RebuildDataToView(mapping, DataTotal(bColumns));
    return true;
}

bool CVzMDP::Remove(bool bColumns, ULONG nFirst, ULONG nCount)
{
    Mapping& mapping = Axis(bColumns);
    if (!mapping.bOn)
        return RemoveData(bColumns, nFirst, nCount);
    const Removal removal = CheckRemoval(nFirst, nCount, (ULONG)mapping.viewToData.size());
    if (removal != Removal::kValid)
        return removal == Removal::kNothing;
    // One series at a time, since hidden series may lie between the shown ones and must survive.
    // Removing views 0 and 1 of [0, 2, 3] first deletes data 2, leaving [0, 2], then data 0,
    // leaving [1]; the hidden series, once at 1, is now at 0.
    for (ULONG nView = nFirst + nCount; nView-- > nFirst;) {
        const LONG nData = mapping.viewToData[nView];
        if (!RemoveData(bColumns, nData, 1))
            return false;
        mapping.viewToData.erase(mapping.viewToData.begin() + nView);
        // The stored series behind the removed one have each moved down by one, and their entries
        // must follow before the next pass reads its data index.
        for (LONG& nEntry : mapping.viewToData) {
            if (nEntry > nData)
                nEntry--;
        }
    }
    RebuildDataToView(mapping, DataTotal(bColumns));
    // Once no shown series is left beyond the outer ones, switching the mapping off brings the
    // hidden series back into view.
    const ULONG nOuter = bColumns ? m_nOuterColumns : m_nOuterRows;
    if (mapping.bDropWhenOuterOnly && mapping.viewToData.size() <= nOuter)
        SetMapping(bColumns, false);
    return true;
}

// ---- Cells and defaults ----

bool CVzMDP::SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell)
{
    // Shown rather than ViewToData, so that the end position is refused instead of reaching a
    // hidden series stored there.
    const LONG nData = Shown(false, nRow);
    return nData >= 0 && CVzGridDataProviderMemory::SetRowDefaultCell(nData, pCell);
}

bool CVzMDP::SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell)
{
    const LONG nData = Shown(true, nColumn);
    return nData >= 0 && CVzGridDataProviderMemory::SetColumnDefaultCell(nData, pCell);
}

CVzGridCell* CVzMDP::GetRowDefaultCell(ULONG nRow) const
{
    const LONG nData = Shown(false, nRow);
    return nData >= 0 ? DefaultAt(false, nData) : nullptr;
}

CVzGridCell* CVzMDP::GetColumnDefaultCell(ULONG nColumn) const
{
    const LONG nData = Shown(true, nColumn);
    return nData >= 0 ? DefaultAt(true, nData) : nullptr;
}

CVzGridCell* CVzMDP::LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bUseDefault,
                                bool bColumnDefault)
{
    // Both indexes are translated before the base lookup, so a position beyond the shown ones on
    // either axis gives null.
    const LONG nDataColumn = Shown(true, nColumn), nDataRow = Shown(false, nRow);
    if (nDataColumn < 0 || nDataRow < 0)
        return nullptr;
    return CVzGridDataProviderMemory::LookupCell(nDataColumn, nDataRow, pClass, bUseDefault, bColumnDefault);
}

CVzGridCell* CVzMDP::LookupCellWithDefaults(ULONG nColumn, ULONG nRow, bool bColumns)
{
    // Only the named index is a view index; the other is a data index already.
    const LONG nDataColumn = bColumns ? Shown(true, nColumn) : (LONG)nColumn;
    const LONG nDataRow = bColumns ? (LONG)nRow : Shown(false, nRow);
    if (nDataColumn < 0 || nDataRow < 0)
        return nullptr;
    return CVzGridDataProviderMemory::LookupCell(nDataColumn, nDataRow, nullptr, true, true);
}

bool CVzMDP::FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows, const CVzGridCell* pCell,
                           bool bReplace, CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault,
                           ULONG* pnChanged)
{
    // Without any mapping, view and data indexes are the same and the base can fill the whole
    // block at once.
    if (!m_columns.bOn && !m_rows.bOn)
        return CVzGridDataProviderMemory::FillCellBlock(nColumn, nRow, nColumns, nRows, pCell, bReplace,
                                                        pClass, bUseDefault, bColumnDefault, pnChanged);
    // Cleared before the bounds test, so a refused block reports no changes.
    if (pnChanged)
        *pnChanged = 0;
    if (!IsBlockInside(nColumn, nRow, nColumns, nRows, GetColumnTotal(), GetRowTotal()))
        return false;
    // Cell by cell: the block's view positions need not be neighbours in the data.
    ULONG nChanged = 0;
    for (ULONG c = nColumn; c < nColumn + nColumns; c++) {
        for (ULONG r = nRow; r < nRow + nRows; r++) {
            ULONG nCellChanged = 0;
            const bool bDone = CVzGridDataProviderMemory::FillCellBlock(Shown(true, c), Shown(false, r), 1, 1,
                                                                        pCell, bReplace, pClass, bUseDefault,
                                                                        bColumnDefault, &nCellChanged);
            nChanged += nCellChanged;
            if (!bDone) {
                // Cells filled before the failure stay filled, so the caller is told how many of
                // them changed.
                if (pnChanged)
                    *pnChanged = nChanged;
                return false;
            }
        }
    }
    if (pnChanged)
        *pnChanged = nChanged;
    return true;
}

// ---- Sorting, swapping and moving ----

bool CVzMDP::TranslateOrder(CVzGridDataSortOrder& order, bool bColumns, bool bToData) const
{
    // Sorting columns, the items name rows; sorting rows, columns.
    const bool bItemsNameColumns = !bColumns;
    // Built apart from the order passed in, which stays untouched if any item fails to translate.
    CVzGridDataSortOrder translated;
    for (int i = 0; i < order.GetCount(); i++) {
        const VzGridSortItem& item = order.GetAt(i);
        // A negative index is caught first, because the translators take unsigned values. Towards
        // the data, positions past the shown ones fail; towards the view, hidden series do.
        const LONG nIndex = item.m_nIndex < 0 ? -1
                            : bToData         ? Shown(bItemsNameColumns, item.m_nIndex)
                                              : DataToView(bItemsNameColumns, item.m_nIndex);
        if (nIndex < 0)
            return false;
        translated.Add(nIndex, item.IsAscending());
    }
    order = translated;
    return true;
}

// Works on a copy, so the caller's order keeps its view indexes, and the base sort runs only if
// each item could be translated.
bool CVzMDP::ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns, IDataProviderEvents* pEvents)
{
    CVzGridDataSortOrder translated(order);
    return TranslateOrder(translated, bColumns, true) &&
           CVzGridDataProviderMemory::ApplySortOrder(translated, bColumns, pEvents);
}

bool CVzMDP::CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const
{
    // The base fills a local order with data indexes, so a failed translation never leaves them in
    // the caller's order.
    CVzGridDataSortOrder stored;
    CVzGridDataProviderMemory::CopySortOrder(stored, bColumns);
    if (!TranslateOrder(stored, bColumns, false))
        return false;
    order = stored;
    return true;
}

// Hidden series pass here. With three stored rows and one hidden, a column order naming row 2 is
// valid although GetRowTotal gives 2.
bool CVzMDP::ValidateSortOrder(const CVzGridDataSortOrder& order, bool bColumns) const
{
    // Stored orders hold data indexes, valid against the stored counts.
    const ULONG nOther = DataTotal(!bColumns);
    for (int i = 0; i < order.GetCount(); i++) {
        if (order.GetAt(i).m_nIndex < 0 || (ULONG)order.GetAt(i).m_nIndex >= nOther)
            return false;
    }
    return true;
}

bool CVzMDP::ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter, IDataProviderEvents* pEvents,
                            bool bColumns)
{
    if (!Axis(bColumns).bOn)
        return CVzGridDataProviderMemory::ExchangeSeries(nFirst, nSecond, nSwapCounter, pEvents, bColumns);
    const LONG nDataFirst = Shown(bColumns, nFirst), nDataSecond = Shown(bColumns, nSecond);
    if (nDataFirst < 0 || nDataSecond < 0)
        return false;
    // The event goes out before the contents change and carries view positions, not the data
    // indexes used below.
    if (pEvents)
        pEvents->OnSeriesSwap(bColumns, nFirst, nSecond, nSwapCounter);
    // The view positions keep their data indexes, whose contents change places.
    SwapStored(bColumns, nDataFirst, nDataSecond);
    // The sort order whose items name this dimension holds data indexes, so it must follow the
    // swapped series.
    NamingOrder(bColumns).SwapIndices((int)nDataFirst, (int)nDataSecond);
    nSwapCounter++;
    return true;
}

// Moves the stored series as well as the view. nTo is the position to land in front of, so it may
// equal the shown count to move to the end.
bool CVzMDP::SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents)
{
    Mapping& mapping = Axis(bColumns);
    if (!mapping.bOn)
        return CVzGridDataProviderMemory::SeriesMove(bColumns, nFrom, nTo, pEvents);
    const ULONG nShown = (ULONG)mapping.viewToData.size();
    if (nFrom >= nShown || nTo > nShown)
        return false;
    // Landing before itself or before its next neighbour changes nothing, so neither the data nor
    // the listener is touched.
    if (nFrom == nTo || nFrom + 1 == nTo)
        return true;
    const ULONG nDataFrom = (ULONG)mapping.viewToData[nFrom];
    // ViewToData is used because nTo may be the end position. Both data indexes must be read
    // before viewToData is cleared below.
    const ULONG nDataTo = (ULONG)ViewToData(bColumns, nTo);
    // The shown series stay in data order, so the moved one lands before the data series of nTo and
    // the hidden ones keep their places among the rest.
    std::vector<char> shown(DataTotal(bColumns), 0);
    // One flag per stored series marks it as shown, so that visibility can travel with the series
    // through the move.
    for (LONG nData : mapping.viewToData)
        shown[nData] = 1;
    MoveStored(bColumns, nDataFrom, nDataTo);
    // The flags make the same move as the stored series. With [0, 2, 3, 4] shown of five, moving
    // view 0 before view 3 is data 0 before 4: the flags 1 0 1 1 1 become 0 1 1 1 1, and the shown
    // entries [1, 2, 3, 4].
    VzMoveSeries(shown.begin(), nDataFrom, nDataTo);
    NamingOrder(bColumns).UpdateOnMove((int)nDataFrom, (int)nDataTo);
    mapping.viewToData.clear();
    // Collecting the flags in data order keeps viewToData ascending, which the end position in
    // ViewToData depends on.
    for (size_t nData = 0; nData < shown.size(); nData++) {
        if (shown[nData])
            mapping.viewToData.push_back((LONG)nData);
    }
    RebuildDataToView(mapping, DataTotal(bColumns));
    // Unlike the swap event, this one follows the change, when both mapping tables already
    // describe the new order.
    if (pEvents)
        pEvents->OnSeriesMove(bColumns, nFrom, nTo);
    return true;
}
