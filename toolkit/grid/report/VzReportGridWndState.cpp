// CVzReportGridWnd sections: the report state stream (shown columns, widths, alignment, permissions,
// sort order, preview and group area) and the column filter stream. Loading resolves the whole
// stream against the registered columns before it changes anything, so a stream that is cut short,
// foreign or no longer fitting leaves the grid as it was.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Written as 0 behind the options word and read back unchecked, so a value found in these words
// has no effect.
constexpr int kReservedWords = 4;
// These stand in for an extent or weight that a column's cell does not answer, so a record has the
// same fields whatever the column has set.
constexpr int kMissingWidth = 10, kMissingMaxWidth = 0x7FFF;
constexpr double kMissingWeight = 0.5;
// Loading compares the sorting and grouping bits with the registered column and applies neither.
// The other three are stored but not looked at again.
constexpr DWORD kRecordSorting = 0x01, kRecordGrouping = 0x02, kRecordDragDrop = 0x04, kRecordListed = 0x08,
                kRecordAlignable = 0x10;

// One column as read from the stream. pColumn stays null when no registered column has this
// category and name; such a record still counts in the check for changes but is skipped when the
// state is applied. dwAlignment stays 0 when the stream carries no alignment.
struct ColumnRecord
{
    CString strCategory, strName;
    DWORD dwFlags = 0;
    DWORD dwAlignment = 0;
    int nWidth = kMissingWidth, nMinWidth = kMissingWidth, nMaxWidth = kMissingMaxWidth;
    double dWeight = kMissingWeight;
    CVzReportGridColumn* pColumn = nullptr;
};

// Memory running out while a stream is read fails the operation as any other error does: passed on as
// the framework's memory exception, which its callers and window procedure expect, or answered false.
bool MemoryRanOut(bool bThrow)
{
    // AfxThrowMemoryException does not return, so false is the answer only when the caller asked
    // for no exceptions.
    if (bThrow)
        AfxThrowMemoryException();
    return false;
}

// At the end of the stream the archive throws, so a value returned from here was really read.
DWORD ReadWord(CArchive& ar)
{
    DWORD dw = 0;
    ar >> dw;
    return dw;
}

// nSelector picks the extent: 0 the current one, -1 the smallest, 1 the largest.
int ExtentOr(CVzGridCell& cell, int nSelector, int nMissing)
{
    int nValue = 0;
    return cell.GetExtent(nValue, nSelector) ? nValue : nMissing;
}

// A column keeps its weight as the bit pattern of a double in the cell's 64-bit data. The bytes
// are copied, not converted: 0.5 is held as 0x3FE0000000000000, and a numeric cast would give a
// huge number instead. WeightBits is the exact reverse, and the two must change together.
double WeightOf(CVzGridCell& cell)
{
    ULONGLONG bits = 0;
    if (!cell.GetData64(bits))
        return kMissingWeight;
    double dWeight = 0;
    std::memcpy(&dWeight, &bits, sizeof(dWeight));
    return dWeight;
}

ULONGLONG WeightBits(double dWeight)
{
    ULONGLONG bits = 0;
    std::memcpy(&bits, &dWeight, sizeof(bits));
    return bits;
}

// A column's key: its category and name.
CVzReportGridWnd::StringPair_t KeyOf(const CVzReportGridColumn* pColumn)
{
    return {pColumn->GetCategoryName(), pColumn->GetColumnName()};
}

// The columns in key order; columns of one key keep their registration order, so that each has a
// filter record of its own.
std::vector<CVzReportGridColumn*> ColumnsInKeyOrder(const std::vector<CVzReportGridColumn*>& columns)
{
    // Sorts a copy, so the registration order in the caller's vector is untouched.
    std::vector<CVzReportGridColumn*> sorted(columns);
    std::stable_sort(sorted.begin(), sorted.end(), [](const CVzReportGridColumn* pFirst,
                                                      const CVzReportGridColumn* pSecond) {
        return KeyOf(pFirst) < KeyOf(pSecond);
    });
    return sorted;
}

} // namespace

// Compares by character code, so case counts: "Date" comes before "date". The name decides only
// between equal categories: ("A", "Z") comes before ("B", "A"). ColumnsSerialize lays out its
// stream by this order, so another comparison would make stored filter streams mismatch.
bool CVzReportGridWnd::StringPair_t::operator<(const StringPair_t& other) const
{
    const int nCategory = std::wcscmp(strCategory, other.strCategory);
    return nCategory != 0 ? nCategory < 0 : std::wcscmp(strName, other.strName) < 0;
}

bool CVzReportGridWnd::StringPair_t::operator==(const StringPair_t& other) const
{
    return std::wcscmp(strCategory, other.strCategory) == 0 && std::wcscmp(strName, other.strName) == 0;
}

// ---- Report state ----

bool CVzReportGridWnd::ReportStateSerialize(CArchive& ar, bool bWithAlignment, bool bWithSortOrder, bool bThrow,
                                            bool* pbChanged)
{
    // Cleared before anything can fail, so true afterwards means one thing: the stream was
    // readable but no longer fits the columns or their sort order.
    if (pbChanged)
        *pbChanged = false;
    try {
        CVzReportGridDataProvider* pProvider = GetReportDataProvider();
        // Storing and loading share this method, and the stream has no field tags, so both halves
        // must keep the same order: options, reserved words, column records, shown columns, sort
        // order.
        if (ar.IsStoring()) {
            const CVzReportGridSortOrder& order = GetSortOrder();
            // The options go first because the loader needs them to know whether alignment words
            // and a sort order follow.
            const DWORD dwOptions = (bWithSortOrder ? kStateWithSortOrder : 0) |
                                    (bWithAlignment ? kStateWithAlignment : 0) |
                                    (IsPreviewEnabled() ? kStatePreview : 0) |
                                    (IsGroupAreaVisible() ? kStateGroupArea : 0);
            ar << dwOptions;
            for (int i = 0; i < kReservedWords; ++i)
                ar << DWORD(0);
            ar << DWORD(m_registered.size());
            for (CVzReportGridColumn* pColumn : m_registered) {
                ar << pColumn->GetCategoryName() << pColumn->GetColumnName();
                const DWORD dwFlags = (pColumn->IsSortingEnabled() ? kRecordSorting : 0) |
                                      (pColumn->IsGroupingEnabled() ? kRecordGrouping : 0) |
                                      (pColumn->IsDragDropEnabled() ? kRecordDragDrop : 0) |
                                      (pColumn->IsListedInColumnMenu() ? kRecordListed : 0) |
                                      (pColumn->IsAlignmentChangeable() ? kRecordAlignable : 0) |
                                      (bWithSortOrder && order.Find(pColumn) >= 0 ? kRecordInSortOrder : 0);
                ar << dwFlags;
                if (bWithAlignment)
                    ar << DWORD(pColumn->GetStyle() & kAlignmentMask);
                // Behind the two strings a record takes 24 bytes, or 28 with alignment: flags, the
                // optional alignment word, width, smallest and largest width, then the weight as
                // an 8-byte double.
                ar << DWORD(ExtentOr(*pColumn, 0, kMissingWidth)) << DWORD(ExtentOr(*pColumn, -1, kMissingWidth))
                   << DWORD(ExtentOr(*pColumn, 1, kMissingMaxWidth)) << WeightOf(*pColumn);
            }
            ar << DWORD(pProvider->GetActiveColumnCount());
            // Written in the order of their active positions, which is the order in which loading
            // activates them again.
            for (int i = 0; i < pProvider->GetActiveColumnCount(); ++i) {
                CVzReportGridColumn* pColumn = pProvider->GetActiveColumnAt(i);
                ar << pColumn->GetCategoryName() << pColumn->GetColumnName();
            }
            if (bWithSortOrder) {
                ar << DWORD(order.GetCount()) << DWORD(order.GetGroupCount());
                for (int i = 0; i < order.GetCount(); ++i) {
                    bool bAscending = true;
                    CVzReportGridColumn* pColumn = order.GetAt(i, &bAscending);
                    ar << pColumn->GetCategoryName() << pColumn->GetColumnName() << BYTE(bAscending ? 1 : 0);
                }
            }
            return true;
        }

        // Read and resolve everything first.
        const DWORD dwOptions = ReadWord(ar);
        for (int i = 0; i < kReservedWords; ++i)
            ReadWord(ar);
        // What is read depends on the stream's own options, not on the caller's flags; the flags
        // decide only what is checked and applied. Following the caller here would misplace every
        // later field.
        const bool bStreamAlignment = (dwOptions & kStateWithAlignment) != 0;
        bool bChanged = false;
        std::vector<ColumnRecord> records;
        // Records are read one by one: a foreign count runs into the end of the stream, not into memory.
        for (DWORD n = ReadWord(ar); n > 0; --n) {
            ColumnRecord record;
            ar >> record.strCategory >> record.strName;
            record.dwFlags = ReadWord(ar);
            if (bStreamAlignment)
                record.dwAlignment = ReadWord(ar);
            record.nWidth = int(ReadWord(ar));
            record.nMinWidth = int(ReadWord(ar));
            record.nMaxWidth = int(ReadWord(ar));
            ar >> record.dWeight;
            record.pColumn = ColumnFind(record.strName, record.strCategory);
            if (record.pColumn) {
                // A column whose sorting or grouping permission differs from the stored one
                // rejects the whole state, even when no sort order was asked for.
                const bool bSorting = (record.dwFlags & kRecordSorting) != 0;
                const bool bGrouping = (record.dwFlags & kRecordGrouping) != 0;
                if (record.pColumn->IsSortingEnabled() != bSorting || record.pColumn->IsGroupingEnabled() != bGrouping)
                    bChanged = true;
            } else if (bWithSortOrder && (record.dwFlags & kRecordInSortOrder)) {
                // A column that is gone matters only if it had a place in the stored sort order
                // and the caller wants that order. Otherwise its record is passed over.
                bChanged = true;
            }
            records.push_back(record);
        }
        std::vector<CVzReportGridColumn*> shown;
        for (DWORD n = ReadWord(ar); n > 0; --n) {
            CString strCategory, strName;
            ar >> strCategory >> strName;
            // Names without a registered column drop out, and the rest keep their relative order.
            if (CVzReportGridColumn* pColumn = ColumnFind(strName, strCategory))
                shown.push_back(pColumn);
        }
        CVzReportGridSortOrder order;
        if (dwOptions & kStateWithSortOrder) {
            const DWORD nEntries = ReadWord(ar);
            const DWORD nGroups = ReadWord(ar);
            // Counts the group columns that survive. Groups are the leading entries: with entries
            // A, B, C and nGroups 2, losing A leaves B (i = 1) counted and C (i = 2) not, so the
            // order becomes B, C with one group. Keeping the stored 2 would turn C into a group
            // column.
            int nGroupsFound = 0;
            for (DWORD i = 0; i < nEntries; ++i) {
                CString strCategory, strName;
                BYTE nAscending = 1;
                ar >> strCategory >> strName >> nAscending;
                CVzReportGridColumn* pColumn = ColumnFind(strName, strCategory);
                // A column named twice makes no order: the stream is not this grid's.
                if (pColumn && order.Find(pColumn) >= 0)
                    AfxThrowArchiveException(CArchiveException::badIndex);
                if (pColumn && order.InsertAt(pColumn, -1, nAscending != 0) && i < nGroups)
                    ++nGroupsFound;
            }
            // Group columns no longer registered leave their places to nothing.
            order.SetGroupCount(nGroupsFound);
        }
        // Without a stored sort order this checks, and later sets, an empty one.
        if (bWithSortOrder && !bChanged && !ValidateSortOrder(order, false))
            bChanged = true;
        if (bChanged) {
            if (pbChanged)
                *pbChanged = true;
            // Leaves through the handler below like any other failure; pbChanged is set first so
            // that the caller can tell this case apart.
            AfxThrowArchiveException(CArchiveException::genericException);
        }

        // Apply: every column named above exists, so nothing below can fail half-way.
        for (int i = pProvider->GetActiveColumnCount() - 1; i >= 0; --i)
            ActivateOne(pProvider->GetActiveColumnAt(i), false, 0);
        for (const ColumnRecord& record : records) {
            if (!record.pColumn)
                continue;
            // Asked for alignment, a stream without it sets the four fields to 0.
            if (bWithAlignment) {
                // The alignment word holds four fields of two bits each. For example, 0x0211 gives
                // 0x200 for the horizontal icon alignment, 0 for the vertical one, 0x1 for the
                // horizontal text alignment and 0x10 for the vertical one.
                ColumnSetIconAlignH(record.pColumn, record.dwAlignment & 0x300, false);
                ColumnSetIconAlignV(record.pColumn, record.dwAlignment & 0x3000, false);
                ColumnSetTextAlignH(record.pColumn, record.dwAlignment & 0x3, false);
                ColumnSetTextAlignV(record.pColumn, record.dwAlignment & 0x30, false);
            }
            record.pColumn->SetExtent(record.nMinWidth, -1);
            record.pColumn->SetExtent(record.nMaxWidth, 1);
            record.pColumn->SetExtent(record.nWidth, 0);
            record.pColumn->SetData64(WeightBits(record.dWeight));
        }
        for (CVzReportGridColumn* pColumn : shown)
            ActivateOne(pColumn, true, -1);
        // When no sort order is asked for, the grid's own stays and the rows are only regrouped by
        // it.
        if (bWithSortOrder)
            SetSortOrder(order, false, true);
        else
            Regroup(true);
        // Preview and group area follow the stream whatever the caller's two flags say.
        EnablePreview((dwOptions & kStatePreview) != 0, true);
        ShowGroupArea((dwOptions & kStateGroupArea) != 0);
        RedrawAfterReportChange(true);
        return true;
    } catch (CException* e) {
        if (bThrow)
            throw;
        // An MFC exception that is not passed on has to be deleted by the handler that ends it.
        e->Delete();
        return false;
    } catch (const std::bad_alloc&) {
        // Thrown from inside a handler, the memory exception is not caught by the CException
        // clause above but goes on to the caller.
        return MemoryRanOut(bThrow);
    }
}

// ---- Column filters ----

bool CVzReportGridWnd::ColumnsSerialize(CArchive& ar, bool bRedraw, bool bThrow)
{
    try {
        // Storing and loading both go by key order, so registering the same columns in another
        // order still matches an older stream.
        const std::vector<CVzReportGridColumn*> columns = ColumnsInKeyOrder(m_registered);
        if (ar.IsStoring()) {
            ar << DWORD(0) << DWORD(columns.size());
            for (const CVzReportGridColumn* pColumn : columns)
                ar << pColumn->GetCategoryName() << pColumn->GetColumnName();
            for (CVzReportGridColumn* pColumn : columns)
                pColumn->SerializeFilterState(ar);
            return true;
        }
        // The words are read left to right: the leading 0, then the column count. The count must
        // be exact: a stream of five columns is refused by a grid of six.
        if (ReadWord(ar) != 0 || ReadWord(ar) != columns.size())
            AfxThrowUserException();
        for (const CVzReportGridColumn* pColumn : columns) {
            StringPair_t read;
            ar >> read.strCategory >> read.strName;
            // The keys are compared position by position, because the filter data that follows
            // carries no names and is matched by position alone.
            if (!(read == KeyOf(pColumn)))
                AfxThrowUserException();
        }
        // Every filter is read into a blank filter first: a stream cut short changes no column.
        std::vector<std::unique_ptr<CVzGridCellHeaderFilter>> loaded;
        for (CVzReportGridColumn* pColumn : columns) {
            loaded.push_back(std::make_unique<CVzGridCellHeaderFilter>(pColumn->GetDataProvider()));
            loaded.back()->SerializeFilterState(ar);
        }
        // Reached only after every filter was read, so the columns take their new filters
        // together.
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i]->TakeFilterState(*loaded[i]);
        ApplyRowFilters(0, true, bRedraw);
        RedrawAfterReportChange(bRedraw);
        return true;
    } catch (CException* e) {
        if (bThrow)
            throw;
        e->Delete();
        return false;
    } catch (const std::bad_alloc&) {
        return MemoryRanOut(bThrow);
    }
}
