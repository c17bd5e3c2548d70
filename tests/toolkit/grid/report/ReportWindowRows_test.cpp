// How the report grid's group rows and records behave as rows: header filters that compare records
// only and hide the groups they empty, clearing the filters of hidden columns too, and a record that
// moves to its new group when an edit changes its grouped value.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "toolkit/grid/cells/text/VzSortedStringArray.h"

namespace {

// Lets only the listed texts through the column's value list.
void FilterValues(CVzReportGridColumn* pColumn, std::initializer_list<const wchar_t*> texts)
{
    pColumn->ModifyFilterFlags(0, CVzGridCellHeaderFilter::kShowAll);
    pColumn->GetSelectedValues().RemoveAll();
    for (const wchar_t* text : texts)
        pColumn->GetSelectedValues().Insert(text);
}

class ReportRowsTest : public ReportWindowTest
{
protected:
    int ShownIndex(const wchar_t* name)
    {
        return Grid().GetReportDataProvider()->FindActiveColumn(Column(name));
    }
};

TEST_F(ReportRowsTest, AFilterComparesRecordsOnlyAndHidesTheGroupsItEmpties)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    FilterValues(Column(L"Name"), {L"Anna", L"Frida"});
    Grid().ApplyRowFilters(0, true, true);
    EXPECT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Sweden]|Anna");

    // The values offered for a filter are the records', not the group rows' empty ones.
    CVzSortedStringArray values;
    ASSERT_TRUE(Grid().CollectColumnValues(values, ShownIndex(L"Name")));
    std::wstring offered;
    for (int i = 0; i < values.GetCount(); ++i)
        offered += std::wstring(LPCTSTR(values.GetAt(i))) + L";";
    EXPECT_EQ(offered, L"Anna;Bjorn;Carl;Dag;Eva;Frida;");
}

TEST_F(ReportRowsTest, ClearingTheFiltersClearsThoseOfHiddenColumnsToo)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    ASSERT_FALSE(Column(L"Country")->IsActive()) << "a grouped column leaves the header";
    FilterValues(Column(L"Country"), {L"Sweden"});
    FilterValues(Column(L"Name"), {L"Anna", L"Frida"});
    Grid().ApplyRowFilters(0, true, true);
    Grid().ResetHeaderFilters(true, false, false, false);
    EXPECT_FALSE(Column(L"Country")->IsFilterActive());
    EXPECT_FALSE(Column(L"Name")->IsFilterActive());
    EXPECT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Norway]|Bjorn|Dag|[Country : Sweden]|Anna|Carl|Eva");
    EXPECT_EQ(Grid().GetFocusCell().y, -1) << "the focus is cleared with the filters";
}

TEST_F(ReportRowsTest, AnEditedValueOfTheSortOrderMovesTheRecord)
{
    Grid().ModifyReportOptions(CVzReportGridWnd::kOptionGroupedStayVisible, 0, false);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    struct Row
    {
        const wchar_t* record;
        const wchar_t* column;
        const wchar_t* text;
        const wchar_t* rows;
    } rows[] = {
        {L"Bjorn", L"Country", L"Denmark",
         L"[Country : Denmark]|Bjorn|Frida|[Country : Norway]|Dag|[Country : Sweden]|Anna|Carl|Eva"},
        {L"Anna", L"Name", L"Ulla",
         L"[Country : Denmark]|Bjorn|Frida|[Country : Norway]|Dag|[Country : Sweden]|Carl|Eva|Ulla"},
        // City takes no part in the order: the record stays.
        {L"Carl", L"City", L"Ystad",
         L"[Country : Denmark]|Bjorn|Frida|[Country : Norway]|Dag|[Country : Sweden]|Carl|Eva|Ulla"},
    };
    for (const Row& row : rows) {
        CVzReportGridItem* pItem = Record(row.record);
        ASSERT_NE(pItem, nullptr) << row.record;
        CVzGridCell* pCell = Grid().ItemGetCell(Column(row.column), pItem);
        ASSERT_NE(pCell, nullptr) << row.record;
        pCell->SetText(row.text, false);
        Grid().OnCellValueChanged(pCell, ShownIndex(row.column), Grid().GetNodeRowIndex(pItem), 0, 0, false);
        EXPECT_EQ(Rows(), row.rows) << row.record << " " << row.column;
    }
}

TEST_F(ReportRowsTest, AFittedRecordKeepsItsHeightInItsNode)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    constexpr int kTall = 60;
    CVzReportGridItem* pItem = Record(L"Anna");
    ASSERT_NE(pItem, nullptr);
    pItem->SetExtent(kTall, 0);
    const int nRow = Grid().GetNodeRowIndex(pItem);
    int nBefore = 0, nAfter = 0;
    const int nTallRow = Grid().GetRowExtent(nRow, nBefore, nAfter);
    ASSERT_EQ(nTallRow, kTall + nBefore + nAfter);
    ASSERT_TRUE(Grid().FitRowToContent(nRow, 0, true, true, false, true));
    int nExtent = 0;
    ASSERT_TRUE(pItem->GetExtent(nExtent, 0));
    EXPECT_GT(nExtent, 0);
    EXPECT_LT(nExtent, kTall) << "the record's node keeps the fitted height";
    const int nFittedRow = Grid().GetRowExtent(nRow, nBefore, nAfter);
    EXPECT_EQ(nFittedRow, nExtent + nBefore + nAfter);

    // A group row has no cells to fit to: it keeps its height.
    CVzTreeGridCellNode* pGroup = Grid().GetNodeAtRow(0);
    ASSERT_TRUE(pGroup && pGroup->GetChildCount() > 0);
    pGroup->SetExtent(kTall, 0);
    EXPECT_FALSE(Grid().FitRowToContent(0, 0, true, true, false, true));
    int nGroupExtent = 0;
    pGroup->GetExtent(nGroupExtent, 0);
    EXPECT_EQ(nGroupExtent, kTall);
}

TEST_F(ReportRowsTest, CellBackgroundsLeftToTheGridAndTheHeaderImage)
{
    CDC dc;
    dc.Attach(::GetDC(nullptr));
    struct Row
    {
        DWORD dwOptions;
        int nColumnType, nRowType;
        DWORD dwPaintFlags;
        bool bPaintedAlready;
    } rows[] = {
        // Styled group rows show the header image through the inner column headers.
        {CVzReportGridWnd::kOptionStyledGroups, 0, -1, 0, true},
        {0, 0, -1, 0, false},
        {CVzReportGridWnd::kOptionStyledGroups, 0, 0, 0, false},
        {CVzReportGridWnd::kOptionStyledGroups, -1, 0, 0, false},
        // A cell that paints its background itself wins over one painted already.
        {CVzReportGridWnd::kOptionStyledGroups, 0, -1, CVzReportGridWnd::kCellPaintsBackground, false},
        {0, 0, 0, CVzReportGridWnd::kCellBackgroundPainted, true},
    };
    for (const Row& row : rows) {
        Grid().ModifyReportOptions(row.dwOptions, CVzReportGridWnd::kOptionStyledGroups & ~row.dwOptions, false);
        GridCellPlace place;
        place.pGrid = &Grid();
        place.nColumnType = row.nColumnType;
        place.nRowType = row.nRowType;
        place.dwPaintFlags = row.dwPaintFlags;
        EXPECT_EQ(Grid().PaintBackgroundHook(dc, Column(L"Name"), place), row.bPaintedAlready)
            << "options " << row.dwOptions << ", types " << row.nColumnType << "/" << row.nRowType << ", flags "
            << row.dwPaintFlags;
    }
    ::ReleaseDC(nullptr, dc.Detach());
}

} // namespace
