// Regrouping: the records sorted by several columns (a stable sort), cut into group rows by the group
// columns, hidden records kept hidden, and a refused rebuild that changes nothing.
#include "tests/toolkit/grid/report/ReportGridFixture.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"

namespace {

class ReportRebuildTest : public ReportGridFixture
{
};

const std::vector<ReportRecord> kPeople = {
    {L"Sweden", L"Lund", L"Anna"},  {L"Norway", L"Oslo", L"Bjorn"}, {L"Sweden", L"Malmo", L"Carl"},
    {L"Norway", L"Bergen", L"Dag"}, {L"Sweden", L"Lund", L"Eva"},
};

TEST_F(ReportRebuildTest, OrdersAndGroups)
{
    const struct
    {
        const char* name;
        std::vector<std::wstring> order;
        int groups;
        const wchar_t* rows;
    } cases[] = {
        {"empty order: flat, in insertion order", {}, 0, L"Anna|Bjorn|Carl|Dag|Eva"},
        {"one sort column, equal keys keep their order", {L"+Country"}, 0, L"Bjorn|Dag|Anna|Carl|Eva"},
        {"two sort columns, the second descending", {L"+Country", L"-City"}, 0, L"Bjorn|Dag|Carl|Anna|Eva"},
        // Each case regroups what the one before left: records equal in every key keep that order.
        {"one group column",
         {L"+Country"},
         1,
         L"[Country : Norway]|Bjorn|Dag|[Country : Sweden]|Carl|Anna|Eva"},
        {"group descending, sorted by name descending inside",
         {L"-Country", L"-Name"},
         1,
         L"[Country : Sweden]|Eva|Carl|Anna|[Country : Norway]|Dag|Bjorn"},
        {"two group levels: a new city under the same country opens one group row",
         {L"+Country", L"+City"},
         2,
         L"[Country : Norway]|[City : Bergen]|Dag|[City : Oslo]|Bjorn|[Country : Sweden]|[City : Lund]|Eva|Anna|"
         L"[City : Malmo]|Carl"},
    };
    MakeGrid();
    AddRecords(kPeople);
    for (const auto& c : cases) {
        ASSERT_TRUE(Grid().SetSortOrder(Order(c.order, c.groups), false, false)) << c.name;
        EXPECT_EQ(Rows(), c.rows) << c.name;
    }
}

TEST_F(ReportRebuildTest, KeysCompareExactlyAndMissingCellsGroupTogether)
{
    MakeGrid();
    AddRecords({{L"abc", nullptr, L"lower"}, {nullptr, nullptr, L"none1"}, {L"ABC", nullptr, L"upper"},
                {nullptr, nullptr, L"none2"}});
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), false, false));
    // Case makes two groups; records without a cell there share one, captioned with an empty value.
    EXPECT_EQ(Rows(), L"[Country : ]|none1|none2|[Country : ABC]|upper|[Country : abc]|lower");
    // Every new group row is expanded, also after the user collapsed one.
    Grid().ExpandNode(Grid().GetNodeAtRow(0), CVzTreeGridDataProvider::kCollapse, false);
    EXPECT_EQ(Grid().GetRowCount(), 5);
    ASSERT_TRUE(Grid().Regroup(false));
    EXPECT_EQ(Grid().GetRowCount(), 7);
}

TEST_F(ReportRebuildTest, HiddenRecordsStayHiddenAndEmptyGroupsHide)
{
    MakeGrid();
    AddRecords(kPeople);
    Grid().HideNode(Record(L"Bjorn"), true, false);
    Grid().HideNode(Record(L"Dag"), true, false);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), false, false));
    EXPECT_EQ(Rows(), L"[Country : Sweden]|Anna|Carl|Eva");
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"-Name"}, 0), false, false));
    EXPECT_EQ(Rows(), L"Eva|Carl|Anna");
}

TEST_F(ReportRebuildTest, RefusedRebuildChangesNothing)
{
    MakeGrid();
    AddRecords(kPeople);
    Grid().HideNode(Record(L"Eva"), true, false);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), false, false));
    const std::wstring before = Rows();
    // A column leaves the provider behind the order's back: the rebuild finds it missing.
    CVzReportGridDataProvider* pProvider = Grid().GetReportDataProvider();
    CVzReportGridSortOrder order = Order({L"+City"}, 1);
    ASSERT_TRUE(pProvider->SetSortOrder(order, false, nullptr));
    Column(L"City")->SetActive(false); // the provider now looks among the hidden columns and misses it
    EXPECT_FALSE(Grid().Regroup(false));
    EXPECT_TRUE(Column(L"Country")->GetStyle() & CVzReportGridColumn::kStyleSorted); // marks untouched
    Column(L"City")->SetActive(true);
    ASSERT_TRUE(pProvider->SetSortOrder(Order({L"+Country"}, 1), false, nullptr));
    EXPECT_EQ(Rows(), before); // the rows still grouped by country, Eva still hidden
}

TEST_F(ReportRebuildTest, RowsAreNeitherMovedNorSwappedByTheProvider)
{
    MakeGrid();
    AddRecords(kPeople);
    const std::wstring before = Rows();
    CVzReportGridDataProvider* pProvider = Grid().GetReportDataProvider();
    ULONG nSwaps = 0;
    EXPECT_FALSE(pProvider->SeriesMove(false, 1, 3, nullptr));
    EXPECT_FALSE(pProvider->ExchangeSeries(1, 3, nSwaps, nullptr, false));
    EXPECT_EQ(0u, nSwaps);
    EXPECT_EQ(Rows(), before);
    // The store's rows are sorted for the report, by its rebuild only.
    EXPECT_TRUE(pProvider->GetMemoryProvider()->GetSortPermissions() & CVzGridDataProviderSortable::kSortRows);
}

TEST_F(ReportRebuildTest, RemovingRecordsRemovesEmptyGroups)
{
    MakeGrid();
    AddRecords(kPeople);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), false, false));
    EXPECT_TRUE(Grid().ItemRemove(Record(L"Bjorn"), false, false));
    EXPECT_EQ(Rows(), L"[Country : Norway]|Dag|[Country : Sweden]|Anna|Carl|Eva");
    EXPECT_TRUE(Grid().ItemRemove(Record(L"Dag"), false, false));
    EXPECT_EQ(Rows(), L"[Country : Sweden]|Anna|Carl|Eva");
    EXPECT_FALSE(Grid().ItemRemove(nullptr, false, false));
    EXPECT_FALSE(Grid().ItemRemove(Grid().NodeToItem(Grid().GetRootNode()), false, false));
    // New records stand ungrouped below the root until the next regroup.
    AddRecord({L"Norway", L"Oslo", L"Finn"});
    EXPECT_EQ(Rows(), L"[Country : Sweden]|Anna|Carl|Eva|Finn");
    ASSERT_TRUE(Grid().Regroup(false));
    EXPECT_EQ(Rows(), L"[Country : Norway]|Finn|[Country : Sweden]|Anna|Carl|Eva");
}

TEST_F(ReportRebuildTest, ItemsWithoutAGridRefusePreviewCells)
{
    CVzReportGridItem loose;
    EXPECT_EQ(loose.GetPreviewCell(RUNTIME_CLASS(CVzGridCell)), nullptr);
    int nSpace = 0;
    EXPECT_FALSE(loose.GetExtraSpace(nSpace, false));
    MakeGrid();
    CVzReportGridItem* pItem = AddRecord({L"Norway", L"Oslo", L"Bjorn"});
    ASSERT_NE(pItem->GetPreviewCell(RUNTIME_CLASS(CVzGridCellString)), nullptr);
    pItem->GetPreviewCell()->SetText(L"preview", false);
    // Stored with its preview, loaded into an item without a grid: the cell is read and dropped, so the
    // value after it still reads right.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pItem->Serialize(ar);
        ar << DWORD(0x12345678);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    loose.Serialize(ar);
    DWORD dwAfter = 0;
    ar >> dwAfter;
    EXPECT_EQ(dwAfter, 0x12345678u);
    EXPECT_EQ(loose.GetPreviewCell(), nullptr);
}

} // namespace
