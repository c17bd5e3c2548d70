// The report state stream: its exact bytes, a round trip into another grid, and streams that are cut
// short, foreign or no longer fitting, which leave the grid exactly as it was. Also the column filter
// stream's all-or-nothing rule, and memory running out while either loads.
#include "tests/toolkit/grid/report/ReportGridFixture.h"

#include "framework/include/AfxArchive.h"
#include "tests/support/HeapWatch.h"

#include <cstring>

namespace {

// The stream as the framework's archive writes it: little-endian words, and a wide string as 0xFF,
// 0xFFFE, then a one-byte length (short strings) and the UTF-16 code units.
struct Bytes
{
    std::vector<BYTE> data;
    // Shifting takes the lowest byte first whatever the machine's byte order: Word(0x2012) appends
    // 12 20 00 00.
    void Word(DWORD value)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(BYTE(value >> (8 * i)));
    }
    void Byte(BYTE value) { data.push_back(value); }
    void Double(double value)
    {
        BYTE raw[8];
        std::memcpy(raw, &value, 8);
        data.insert(data.end(), raw, raw + 8);
    }
    // The length takes a single byte, so the helper suits short texts only: "Place" becomes FF FE
    // FF 05 and ten bytes of code units, 14 bytes in all.
    void Str(const wchar_t* text)
    {
        const size_t n = wcslen(text);
        data.insert(data.end(), {0xFF, 0xFE, 0xFF, BYTE(n)});
        for (size_t i = 0; i < n; ++i) {
            data.push_back(BYTE(text[i] & 0xFF));
            data.push_back(BYTE(text[i] >> 8));
        }
    }
};

std::vector<BYTE> Store(CVzReportGridWnd& grid, bool bAlignment, bool bSortOrder)
{
    CMemFile file;
    {
        // The archive buffers what it is given and flushes it when it is destroyed, so it lives in
        // a block of its own: measured before that, the file could be shorter than the stream.
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(grid.ReportStateSerialize(ar, bAlignment, bSortOrder, false, nullptr));
    }
    const ULONGLONG n = file.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(n));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(n));
    return bytes;
}

bool Load(CVzReportGridWnd& grid, const std::vector<BYTE>& bytes, bool bAlignment, bool bSortOrder,
          bool* pbChanged = nullptr)
{
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return grid.ReportStateSerialize(ar, bAlignment, bSortOrder, false, pbChanged);
}

// A column takes its weight as the 64 bits of a double in an integer. memcpy carries the pattern
// over, where a cast would convert the value: 0.5 gives 0x3FE0000000000000, not 0.
ULONGLONG Bits(double value)
{
    ULONGLONG bits;
    std::memcpy(&bits, &value, 8);
    return bits;
}

class ReportStateTest : public ReportGridFixture
{
protected:
    // Widths, alignment and weights made explicit, grouped by Country, then Name descending.
    void Arrange()
    {
        const wchar_t* names[] = {L"Country", L"City", L"Name"};
        const DWORD alignments[] = {0x1, 0x2012, 0x3323};
        for (int i = 0; i < 3; ++i) {
            CVzReportGridColumn* pColumn = Column(names[i]);
            // The mask 0x3333 clears the old alignment before the new bits go in; the other way
            // round Country's 0x1 would be wiped as well.
            Grid().ColumnModifyStyle(pColumn, alignments[i], 0x3333, false, false);
            // The second argument chooses the extent: 1 the maximum, -1 the minimum, 0 the current
            // width. City, with i = 1, gets 201, 20 and 110 and the weight 1.5, the figures
            // GoldenBytes expects for it.
            pColumn->SetExtent(200 + i, 1);
            pColumn->SetExtent(20, -1);
            pColumn->SetExtent(100 + 10 * i, 0);
            pColumn->SetData64(Bits(0.5 + i));
        }
        ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"-Name"}, 1), false, false));
    }
    // What the user sees of the arrangement.
    std::wstring Snapshot()
    {
        // Active columns come first, then the sort entries and the group count. After Arrange the
        // text is "City:110:8210,Name:120:13091,Country+Name-/1", where 8210 is 0x2012 and 13091
        // is 0x3323. Width limits, weights and filters are not in it, so a test that cares for
        // them must check them separately.
        std::wstring text;
        CVzReportGridDataProvider* pProvider = Grid().GetReportDataProvider();
        for (int i = 0; i < pProvider->GetActiveColumnCount(); ++i) {
            CVzReportGridColumn* pColumn = pProvider->GetActiveColumnAt(i);
            int width = 0;
            pColumn->GetExtent(width, 0);
            text += std::wstring(pColumn->GetColumnName()) + L":" + std::to_wstring(width) + L":" +
                    std::to_wstring(pColumn->GetStyle() & 0x3333) + L",";
        }
        const CVzReportGridSortOrder& order = Grid().GetSortOrder();
        for (int i = 0; i < order.GetCount(); ++i) {
            bool ascending = true;
            CVzReportGridColumn* pColumn = order.GetAt(i, &ascending);
            text += std::wstring(pColumn->GetColumnName()) + (ascending ? L"+" : L"-");
        }
        return text + L"/" + std::to_wstring(order.GetGroupCount()) + (Grid().IsPreviewEnabled() ? L"P" : L"");
    }
};

TEST_F(ReportStateTest, GoldenBytes)
{
    MakeGrid();
    Arrange();
    Bytes expected;
    expected.Word(0x3); // sort order and alignment follow; no preview, no group area
    for (int i = 0; i < 4; ++i)
        expected.Word(0);
    // Every column has a record, the hidden one too, so this count is 3 while the visible list
    // further down counts 2.
    expected.Word(3);
    const struct
    {
        const wchar_t *category, *name;
        DWORD flags, alignment;
        int width, min, max;
        double weight;
    } records[] = {
        {L"Place", L"Country", 0x3F, 0x1, 100, 20, 200, 0.5},
        {L"Place", L"City", 0x1F, 0x2012, 110, 20, 201, 1.5},
        {L"Person", L"Name", 0x3F, 0x3323, 120, 20, 202, 2.5},
    };
    // The fields follow one another without padding. Country's record takes 14 + 18 bytes for its
    // two strings, 20 for five words and 8 for the weight, 60 in all.
    for (const auto& r : records) {
        expected.Str(r.category);
        expected.Str(r.name);
        expected.Word(r.flags);
        expected.Word(r.alignment);
        expected.Word(DWORD(r.width));
        expected.Word(DWORD(r.min));
        expected.Word(DWORD(r.max));
        expected.Double(r.weight);
    }
    expected.Word(2); // Country is hidden: it groups
    expected.Str(L"Place");
    expected.Str(L"City");
    expected.Str(L"Person");
    expected.Str(L"Name");
    // Two sort entries, the first of them a group column. Each entry ends in a direction byte, 1
    // for ascending and 0 for descending.
    expected.Word(2);
    expected.Word(1);
    expected.Str(L"Place");
    expected.Str(L"Country");
    expected.Byte(1);
    expected.Str(L"Person");
    expected.Str(L"Name");
    expected.Byte(0);
    EXPECT_EQ(Store(Grid(), true, true), expected.data);
}

TEST_F(ReportStateTest, RoundTripIntoAnotherGrid)
{
    MakeGrid();
    Arrange();
    Grid().EnablePreview(true, false);
    const std::wstring arranged = Snapshot();
    const std::vector<BYTE> bytes = Store(Grid(), true, true);
    MakeGrid(); // a fresh grid with the same columns
    // Without this difference the load below could do nothing and still pass.
    EXPECT_NE(Snapshot(), arranged);
    // Starts at the value the test rejects, so the load itself has to write false.
    bool changed = true;
    ASSERT_TRUE(Load(Grid(), bytes, true, true, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Snapshot(), arranged);
}

TEST_F(ReportStateTest, CutShortOrForeignStreamsChangeNothing)
{
    MakeGrid();
    Arrange();
    const std::vector<BYTE> bytes = Store(Grid(), true, true);
    MakeGrid();
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+City"}, 0), false, false));
    const std::wstring before = Snapshot();
    // Every proper prefix is tried, from the empty stream to the one that lacks a single byte, so
    // cuts fall inside every multi-byte field. The load may therefore apply nothing until it has
    // read the stream to its end.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(Load(Grid(), cut, true, true)) << n;
        ASSERT_EQ(Snapshot(), before) << "cut at " << n;
    }
    // A sort entry naming one column twice is no stream of this grid.
    Bytes twice;
    // Same layout as the golden stream: 0x1 announces a sort order without alignment, and the last
    // of the five zero words is a count of no column records.
    twice.Word(0x1);
    for (int i = 0; i < 5; ++i)
        twice.Word(0);
    twice.Word(0);
    twice.Word(2);
    twice.Word(0);
    for (int i = 0; i < 2; ++i) {
        twice.Str(L"Place");
        twice.Str(L"City");
        twice.Byte(1);
    }
    EXPECT_FALSE(Load(Grid(), twice.data, true, true));
    EXPECT_EQ(Snapshot(), before);
    // A stream naming a column the grid no longer has is accepted without it.
    EXPECT_TRUE(Grid().ColumnUnregister(Column(L"City"), false));
    EXPECT_TRUE(Load(Grid(), bytes, true, true));
}

TEST_F(ReportStateTest, ChangedPermissionsAndMissingAlignment)
{
    MakeGrid();
    Arrange();
    const std::vector<BYTE> withSort = Store(Grid(), true, true);
    const std::vector<BYTE> withoutAlignment = Store(Grid(), false, true);
    MakeGrid();
    // The stream recorded City while it could be sorted. The load compares that with the column as
    // it is now, refuses, and sets the flag behind its last argument.
    Column(L"City")->SetSortingEnabled(false);
    const std::wstring before = Snapshot();
    bool changed = false;
    EXPECT_FALSE(Load(Grid(), withSort, true, true, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Snapshot(), before);
    // Load passes the throw flag as false, so the throwing call needs a file and an archive set up
    // by hand. The framework throws pointers, hence the pointer type in the check.
    CMemFile file;
    file.Write(withSort.data(), UINT(withSort.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(Grid().ReportStateSerialize(ar, true, true, true, &changed), CException*);
    Column(L"City")->SetSortingEnabled(true);

    // Asked for alignment, a stream without it sets every found column's alignment to 0; not asked,
    // the column keeps its own.
    Grid().ColumnSetTextAlignH(Column(L"City"), 2, false);
    ASSERT_TRUE(Load(Grid(), withoutAlignment, false, true));
    EXPECT_EQ(Column(L"City")->GetStyle() & 0x3, 2u);
    ASSERT_TRUE(Load(Grid(), withoutAlignment, true, true));
    EXPECT_EQ(Column(L"City")->GetStyle() & 0x3333, 0u);
    // Without the sort order the grid keeps its own.
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+City"}, 0), false, false));
    // The stream sorts by Country and Name, but the load is told to leave that part out, so City
    // must still be the first entry.
    ASSERT_TRUE(Load(Grid(), withSort, true, false));
    EXPECT_EQ(Grid().GetSortOrder().GetAt(0), Column(L"City"));
}

TEST_F(ReportStateTest, ColumnFiltersLoadOnlyIntoTheSameColumns)
{
    MakeGrid();
    Column(L"City")->SetCondition(CVzGridCellHeaderFilter::kContains, L"lo");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(Grid().ColumnsSerialize(ar, false, false));
    }
    // One stored file serves several loads. It is rewound each time and read through a new
    // archive, since an archive buffers ahead of what it hands out.
    const auto load = [&](CVzReportGridWnd& grid) {
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        return grid.ColumnsSerialize(ar, false, false);
    };
    MakeGrid();
    ASSERT_TRUE(load(Grid()));
    EXPECT_EQ(Column(L"City")->GetCondition(CVzGridCellHeaderFilter::kContains), CString(L"lo"));
    // One column more than the stream lists is enough for a refusal. City's filter is emptied
    // before the load, so that applying "lo" before noticing the difference would show.
    Grid().ColumnRegister(L"Extra", L"", true, false);
    Column(L"City")->SetCondition(CVzGridCellHeaderFilter::kContains, L"");
    EXPECT_FALSE(load(Grid()));
    EXPECT_TRUE(Column(L"City")->GetCondition(CVzGridCellHeaderFilter::kContains).IsEmpty());
}

// Memory running out while a state or a filter stream loads is a failed load, as inside a window message
// it must be: false, or with the throw flag the framework's memory exception. The grid stays as it was.
TEST_F(ReportStateTest, MemoryRunningOutWhileLoadingIsAFailedLoad)
{
    MakeGrid();
    Arrange();
    Column(L"City")->SetCondition(CVzGridCellHeaderFilter::kContains, L"lo");
    CMemFile state, filters;
    {
        CArchive ar(&state, CArchive::store);
        ASSERT_TRUE(Grid().ReportStateSerialize(ar, true, true, false, nullptr));
    }
    {
        CArchive ar(&filters, CArchive::store);
        ASSERT_TRUE(Grid().ColumnsSerialize(ar, false, false));
    }
    MakeGrid();
    const std::wstring before = Snapshot();
    const struct
    {
        const char* name;
        CMemFile& file;
        bool (*load)(CVzReportGridWnd& grid, CArchive& ar, bool bThrow);
    } rows[] = {
        {"report state", state,
         [](CVzReportGridWnd& grid, CArchive& ar, bool bThrow) {
             return grid.ReportStateSerialize(ar, true, true, bThrow, nullptr);
         }},
        {"column filters", filters,
         [](CVzReportGridWnd& grid, CArchive& ar, bool bThrow) { return grid.ColumnsSerialize(ar, false, bThrow); }},
    };
    for (const auto& row : rows) {
        for (const bool bThrow : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (bThrow ? ", throwing" : ""));
            row.file.SeekToBegin();
            CArchive ar(&row.file, CArchive::load);
            // The outcome is kept in plain flags and judged after the failure object is gone,
            // because a failing expectation allocates memory for its message.
            bool bLoaded = false, bMemoryException = false, bBadAlloc = false;
            {
                HeapWatch::CFailingAllocation failure(0);
                try {
                    bLoaded = row.load(Grid(), ar, bThrow);
                } catch (CException* e) {
                    bMemoryException = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
                    e->Delete();
                } catch (const std::bad_alloc&) {
                    bBadAlloc = true;
                }
                // If no allocation was refused, the pass would succeed without having tested
                // anything.
                ASSERT_TRUE(failure.Happened());
            }
            EXPECT_FALSE(bBadAlloc) << "std::bad_alloc left the load";
            EXPECT_FALSE(bLoaded);
            // One line covers both passes: the memory exception must not leave the load with the
            // flag off, and must with it on.
            EXPECT_EQ(bMemoryException, bThrow);
            EXPECT_EQ(Snapshot(), before);
            // The stream holds "lo" for City, so a filter applied before the failure would be seen
            // here; the snapshot does not show filters.
            EXPECT_TRUE(Column(L"City")->GetCondition(CVzGridCellHeaderFilter::kContains).IsEmpty());
        }
    }
}

TEST_F(ReportStateTest, TwoColumnsOfOneKeyKeepFiltersOfTheirOwn)
{
    MakeGrid();
    CVzReportGridColumn* pFirst = Grid().ColumnRegister(L"Note", L"", false, false);
    CVzReportGridColumn* pSecond = Grid().ColumnRegister(L"Note", L"", false, false);
    ASSERT_TRUE(pFirst && pSecond && pFirst != pSecond);
    pFirst->SetCondition(CVzGridCellHeaderFilter::kContains, L"first");
    pSecond->SetCondition(CVzGridCellHeaderFilter::kContains, L"second");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(Grid().ColumnsSerialize(ar, false, false));
    }
    // Emptied so that the texts checked at the end can come only from the stream. Both columns
    // have an empty category and the name "Note", so a search by key alone could reach the same
    // one twice.
    pFirst->SetCondition(CVzGridCellHeaderFilter::kContains, L"");
    pSecond->SetCondition(CVzGridCellHeaderFilter::kContains, L"");
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(Grid().ColumnsSerialize(ar, false, false));
    EXPECT_EQ(pFirst->GetCondition(CVzGridCellHeaderFilter::kContains), CString(L"first"));
    EXPECT_EQ(pSecond->GetCondition(CVzGridCellHeaderFilter::kContains), CString(L"second"));
}

TEST_F(ReportStateTest, ColumnKeysOrderByCategoryThenNameInCodeUnits)
{
    using Pair = CVzReportGridWnd::StringPair_t;
    const struct
    {
        Pair first, second;
        bool bLess;
    } cases[] = {
        {{L"A", L"z"}, {L"B", L"a"}, true},         // category first
        {{L"P", L"City"}, {L"P", L"Country"}, true}, // then name
        {{L"", L"Z"}, {L"", L"b"}, true},            // code units: capitals before small letters
        {{L"", L"\u00E9"}, {L"", L"f"}, false},      // no collation: e-acute stands after f
        {{L"P", L"N"}, {L"P", L"N"}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].first < cases[i].second, cases[i].bLess) << i;
        // Equality has to agree with the order: two pairs are equal exactly when neither is less.
        // For e-acute and f, 0xE9 is greater than 0x66, so the second is less and equality is
        // ruled out; in the last row neither is less, so they must be equal.
        EXPECT_EQ(cases[i].first == cases[i].second, !cases[i].bLess && !(cases[i].second < cases[i].first)) << i;
    }
    // The filter stream lists every registered column by those keys.
    MakeGrid();
    // Registered as b, then Z, the reverse of the expected order, so the stream must have sorted
    // them: 0x5A comes before 0x62.
    Grid().ColumnRegister(L"b", L"", false, false);
    Grid().ColumnRegister(L"Z", L"", false, false);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(Grid().ColumnsSerialize(ar, false, false));
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // The first variable starts at 1, so the 0 has to come from the stream. All keys stand
    // together right after the count and can be read without knowing the filter data.
    DWORD dwReserved = 1, nCount = 0;
    ar >> dwReserved >> nCount;
    EXPECT_EQ(dwReserved, 0u);
    std::wstring keys;
    for (DWORD i = 0; i < nCount; ++i) {
        CString strCategory, strName;
        ar >> strCategory >> strName;
        keys += std::wstring(strCategory) + L"/" + std::wstring(strName) + L";";
    }
    EXPECT_EQ(keys, L"/Z;/b;Person/Name;Place/City;Place/Country;");
}

} // namespace
