// The column registry: finding by name and category, showing, moving and hiding, renaming across
// categories, the rules that keep a column visible when grouped, the group limit, and the sort order a
// header press makes.
#include "tests/toolkit/grid/report/ReportGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/report/VzReportGridDataProvider.h"

namespace {

class ReportColumnsTest : public ReportGridFixture
{
protected:
    // The shown columns' names from left to right, joined by ','.
    std::wstring Shown()
    {
        std::wstring names;
        CVzReportGridDataProvider* pProvider = Grid().GetReportDataProvider();
        for (int i = 0; i < pProvider->GetActiveColumnCount(); ++i)
            names += (i ? L"," : L"") + std::wstring(pProvider->GetActiveColumnAt(i)->GetColumnName());
        return names;
    }
};

TEST_F(ReportColumnsTest, RegisterFindAndCategories)
{
    MakeGrid();
    // The same name in another category is another column; an empty category is one of its own.
    CVzReportGridColumn* pOther = Grid().ColumnRegister(L"Name", L"Other", false, false);
    CVzReportGridColumn* pBare = Grid().ColumnRegister(L"Name", nullptr, false, false);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(Grid().ColumnFind(L"Name", L"Other"), pOther);
    EXPECT_EQ(Grid().ColumnFind(L"Name", L""), pBare);
    EXPECT_NE(Grid().ColumnFind(L"Name", L"Person"), pOther);
    EXPECT_EQ(Grid().ColumnFind(L"name", L"Person"), nullptr); // exact, case-sensitive
    EXPECT_FALSE(Grid().ColumnIsActive(L"Name", L"Other"));
    EXPECT_EQ(Grid().ColumnGetCount(true, false), 3);
    EXPECT_EQ(Grid().ColumnGetCount(false, true), 2);
    // A class that is no report column is refused and registers nothing.
    EXPECT_EQ(Grid().ColumnRegister(L"Bad", L"", true, false, RUNTIME_CLASS(CVzGridCellHeader)), nullptr);
    EXPECT_EQ(Grid().ColumnGetCount(true, true), 5);
    std::vector<CVzReportGridColumn*> place;
    Grid().ColumnCollect(L"Place", place, true, true);
    EXPECT_EQ(place.size(), 2u);
    // Renaming into a new category moves the column between the category lists.
    Column(L"City")->SetCategoryName(L"Town");
    EXPECT_EQ(Grid().ColumnFind(L"City", L"Place"), nullptr);
    EXPECT_NE(Grid().ColumnFind(L"City", L"Town"), nullptr);
    Grid().ColumnFind(L"City", L"Town")->SetColumnName(L"Municipality");
    EXPECT_NE(Grid().ColumnFind(L"Municipality", L"Town"), nullptr);
    EXPECT_TRUE(Grid().ColumnUnregister(pOther, false));
    EXPECT_FALSE(Grid().ColumnUnregister(nullptr, false));
    EXPECT_EQ(Grid().ColumnFind(L"Name", L"Other"), nullptr);
}

TEST_F(ReportColumnsTest, ShowMoveAndHide)
{
    MakeGrid();
    const struct
    {
        const char* name;
        const wchar_t* column;
        bool show;
        int position;
        const wchar_t* shown;
    } steps[] = {
        {"at its own place nothing happens", L"City", true, 1, L"Country,City,Name"},
        {"moved to the end", L"Country", true, -1, L"City,Name,Country"},
        {"moved to the front", L"Country", true, 0, L"Country,City,Name"},
        {"hidden", L"City", false, -1, L"Country,Name"},
        {"hiding a hidden column succeeds", L"City", false, -1, L"Country,Name"},
        {"shown in the middle", L"City", true, 1, L"Country,City,Name"},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(Grid().ColumnActivate(step.column, step.column == std::wstring(L"Name") ? L"Person" : L"Place",
                                          step.show, step.position, false))
            << step.name;
        EXPECT_EQ(Shown(), step.shown) << step.name;
    }
    EXPECT_FALSE(Grid().ColumnActivate(L"Missing", L"Place", true, -1, false));
    // A whole category at once lands side by side.
    EXPECT_TRUE(Grid().ColumnActivate(nullptr, L"Place", false, -1, false));
    EXPECT_EQ(Shown(), L"Name");
    EXPECT_TRUE(Grid().ColumnActivate(nullptr, L"Place", true, 0, false));
    EXPECT_EQ(Shown(), L"Country,City,Name");
}

TEST_F(ReportColumnsTest, GroupingHidesUnlessTheColumnStaysVisible)
{
    MakeGrid();
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), false, false));
    EXPECT_EQ(Shown(), L"City,Name");
    // With 0x40 grouped columns stay.
    Grid().ModifyReportOptions(CVzReportGridWnd::kOptionGroupedStayVisible, 0, false);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+City"}, 2), false, false));
    EXPECT_EQ(Shown(), L"City,Name");
    Grid().ModifyReportOptions(0, CVzReportGridWnd::kOptionGroupedStayVisible, false);
    // The only shown column stays shown when grouped (0x80 clear).
    ASSERT_TRUE(Grid().ColumnActivate(L"City", L"Place", false, -1, false));
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+City", L"+Name"}, 3), false, false));
    EXPECT_EQ(Shown(), L"Name");
}

TEST_F(ReportColumnsTest, GroupLimit)
{
    MakeGrid();
    Grid().SetMaxGroupCount(2, false);
    EXPECT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+City"}, 2), false, false));
    EXPECT_FALSE(Grid().SetSortOrder(Order({L"+Country", L"+City", L"+Name"}, 3), false, false));
    EXPECT_EQ(OrderText(), L"+Country,+City/2");
    // Lowering the limit keeps the surplus as sort columns.
    Grid().SetMaxGroupCount(1, false);
    EXPECT_EQ(OrderText(), L"+Country,+City/1");
    // A column that forbids grouping, or sorting, is refused and nothing changes.
    Column(L"Name")->SetGroupingEnabled(false);
    EXPECT_FALSE(Grid().SetSortOrder(Order({L"+Name"}, 1), false, false));
    EXPECT_TRUE(Grid().SetSortOrder(Order({L"+Name"}, 0), false, false));
    Column(L"City")->SetSortingEnabled(false);
    EXPECT_FALSE(Column(L"City")->IsGroupingEnabled());
    EXPECT_FALSE(Grid().SetSortOrder(Order({L"+City"}, 0), false, false));
    EXPECT_EQ(OrderText(), L"+Name/0");
}

TEST_F(ReportColumnsTest, HeaderPresses)
{
    MakeGrid();
    const UINT shift = CVzReportGridColumn::kKeyShift, ctrl = CVzReportGridColumn::kKeyControl;
    GridHitInfo hit;
    hit.m_nCellColumn = 0;
    hit.m_nCellRow = 0;
    hit.m_dwWhereFlags = CVzGridBaseWnd::kAreaTop;
    const struct
    {
        const char* name;
        const wchar_t* column;
        UINT keys;
        const wchar_t* order;
    } presses[] = {
        {"plain: the only sort column, ascending", L"Name", 0, L"+Name/0"},
        {"plain again: descending", L"Name", 0, L"-Name/0"},
        {"plain on another: replaces it", L"City", 0, L"+City/0"},
        {"shift adds", L"Name", shift, L"+City,+Name/0"},
        {"shift adds a third", L"Country", shift, L"+City,+Name,+Country/0"},
        {"shift on one of them reverses only it", L"Name", shift, L"+City,-Name,+Country/0"},
        {"ctrl changes nothing", L"City", ctrl, L"+City,-Name,+Country/0"},
    };
    for (const auto& press : presses) {
        EXPECT_TRUE(Column(press.column)->OnHeaderPressEnd(Grid(), hit, 1, press.keys, true, false)) << press.name;
        EXPECT_EQ(OrderText(), press.order) << press.name;
    }
    // A plain press on a group column keeps the groups, drops the sort columns and reverses it.
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), false, false));
    Column(L"Country")->OnHeaderPressEnd(Grid(), hit, 1, 0, true, false);
    EXPECT_EQ(OrderText(), L"-Country/1");
    EXPECT_FALSE(Column(L"City")->OnHeaderPressEnd(Grid(), hit, 1, 0, true, true)); // a drag is the grid's
}

TEST_F(ReportColumnsTest, TheGridsOwnRowSortDoesNothingAndSucceeds)
{
    MakeGrid();
    AddRecords({{L"Norway", L"Oslo", L"Bo"}, {L"Chile", L"Lima", L"Al"}, {L"Peru", L"Cusco", L"Cy"}});
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"-Name"}, 0), false, false));
    const std::wstring rows = Rows();
    ASSERT_EQ(rows, L"Cy|Bo|Al");
    // A one-entry order on a shown column, the form a header press hands over, and a two-entry one.
    CVzGridDataSortOrder byCountry;
    byCountry.Add(0, true);
    CVzGridDataSortOrder byCityAndName;
    byCityAndName.Add(1, true);
    byCityAndName.Add(2, true);
    for (const CVzGridDataSortOrder* pOrder : {&byCountry, &byCityAndName}) {
        EXPECT_TRUE(Grid().SortData(false, *pOrder, false, true, true));
        EXPECT_EQ(OrderText(), L"-Name/0");
        EXPECT_EQ(Rows(), rows);
    }
}

TEST_F(ReportColumnsTest, SharedHeaderImageIsExact)
{
    MakeGrid();
    const CVzBitmap& image = CVzReportGridWnd::GetSharedHeaderImage();
    ASSERT_FALSE(image.IsEmpty());
    ASSERT_EQ(image.GetSize().cx, 8);
    ASSERT_EQ(image.GetSize().cy, 22);
    for (int y = 0; y < 22; ++y) {
        const COLORREF expected = y < 19    ? RGB(236, 233, 216)
                                  : y == 19 ? RGB(220, 216, 200)
                                  : y == 20 ? RGB(210, 207, 190)
                                            : RGB(197, 194, 178);
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(image.GetPixelColor(x, y), expected) << x << "," << y;
    }
}

} // namespace

namespace {

// By active index the item's cells are those of the column shown there; a cell asked for without a
// class is made as a header cell, and a block set from one cell on fills the columns to its right.
TEST_F(ReportColumnsTest, ItemCellsByActiveIndex)
{
    MakeGrid();
    AddRecords({{L"Norway", L"Oslo", L"Ann"}, {L"Chile", nullptr, L"Bo"}});
    CVzReportGridDataProvider* pProvider = Grid().GetReportDataProvider();
    ASSERT_GE(pProvider->GetActiveColumnCount(), 3);
    CVzReportGridItem* pAnn = Record(L"Ann");
    CVzReportGridItem* pBo = Record(L"Bo");
    for (int i = 0; i < 3; ++i) {
        CVzReportGridColumn* pColumn = pProvider->GetActiveColumnAt(i);
        EXPECT_EQ(pProvider->GetItemCellAt(i, pAnn, nullptr, false, false),
                  pProvider->GetItemCell(pColumn, pAnn, nullptr, false, false))
            << i;
    }
    const int nCity = pProvider->FindActiveColumn(Column(L"City"));
    ASSERT_GE(nCity, 0);
    CVzGridCell* pMade = pProvider->GetItemCellAt(nCity, pBo, nullptr, false, false);
    ASSERT_NE(pMade, nullptr) << "a missing cell is made";
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CVzGridCellHeader)));
    EXPECT_EQ(pProvider->GetItemCellAt(pProvider->GetActiveColumnCount(), pAnn, nullptr, false, false),
              nullptr);
    EXPECT_EQ(pProvider->GetItemCellAt(-1, pAnn, nullptr, false, false), nullptr);
    EXPECT_EQ(pProvider->GetItemCellAt(0, nullptr, nullptr, false, false), nullptr);

    CVzGridCellString value;
    value.SetText(L"same", false);
    ASSERT_TRUE(pProvider->SetItemCellsAt(0, pAnn, &value, 2, 1, true, nullptr));
    for (int i = 0; i < 2; ++i) {
        CString strText;
        pProvider->GetItemCellAt(i, pAnn, nullptr, false, false)->GetText(strText);
        EXPECT_EQ(strText, CString(L"same")) << i;
    }
    EXPECT_FALSE(
        pProvider->SetItemCellsAt(pProvider->GetActiveColumnCount(), pAnn, &value, 1, 1, true, nullptr));
}

} // namespace
