// Mapped provider: translations both ways, hiding, inserting at the end of a mapped dimension,
// dropping the mapping when only outer lines are left, defaults and sort orders through the mapping.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/TestValueCell.h"
#include "toolkit/grid/data/VzMDP.h"

#include <vector>

namespace {

// A mapped provider of nColumns x 1 whose cell in column c holds c.
void Fill(CVzMDP& provider, ULONG nColumns)
{
    provider.InsertColumns(0, nColumns);
    provider.InsertRows(0, 1);
    for (ULONG c = 0; c < nColumns; c++)
        static_cast<CTestValueCell*>(provider.LookupCell(c, 0, RUNTIME_CLASS(CTestValueCell), false, false))
            ->m_nValue = (int)c;
}

std::vector<int> Row(CVzMDP& provider)
{
    std::vector<int> values;
    for (ULONG c = 0; c < provider.GetColumnTotal(); c++)
        values.push_back(ValueOf(provider.LookupCell(c, 0, nullptr, false, false)));
    return values;
}

TEST(VzMDP, HidingKeepsDataAndTranslatesBothWays)
{
    CVzMDP provider;
    Fill(provider, 6);
    EXPECT_FALSE(provider.IsColumnMappingOn());
    EXPECT_EQ(4, provider.ColumnViewToData(4));
    EXPECT_FALSE(provider.HideColumns(5, 2));
    EXPECT_TRUE(provider.HideColumns(1, 0));
    EXPECT_FALSE(provider.IsColumnMappingOn());

    ASSERT_TRUE(provider.HideColumns(1, 2));
    EXPECT_TRUE(provider.IsColumnMappingOn());
    EXPECT_EQ((std::vector<int>{0, 3, 4, 5}), Row(provider));
    struct Translation
    {
        ULONG nIndex;
        LONG nViewToData, nDataToView;
    } rows[] = {{0, 0, 0}, {1, 3, -1}, {2, 4, -1}, {3, 5, 1}, {4, 6, 2}, {5, -1, 3}, {6, -1, 6}, {7, -1, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.nViewToData, provider.ColumnViewToData(row.nIndex)) << row.nIndex;
        EXPECT_EQ(row.nDataToView, provider.ColumnDataToView(row.nIndex)) << row.nIndex;
    }

    // Inserting at the end of the view appends after the last mapped data column.
    ASSERT_TRUE(provider.InsertColumns(4, 1));
    EXPECT_EQ(7u, provider.CVzGridDataProviderMemory::GetColumnTotal());
    EXPECT_EQ(6, provider.ColumnViewToData(4));
    // Inserting in front of a shown column goes before its data, behind the hidden ones.
    ASSERT_TRUE(provider.InsertColumns(1, 1));
    EXPECT_EQ((std::vector<int>{0, -1, 3, 4, 5, -1}), Row(provider));
    EXPECT_EQ(3, provider.ColumnViewToData(1));

    EXPECT_TRUE(provider.SetColumnMapping(false));
    EXPECT_EQ((std::vector<int>{0, 1, 2, -1, 3, 4, 5, -1}), Row(provider)) << "everything shown again";
}

TEST(VzMDP, MappingGoesWhenOnlyOuterLinesAreLeft)
{
    CVzMDP provider;
    Fill(provider, 5);
    provider.SetOuterCellReserve(1, 0);
    ASSERT_TRUE(provider.HideColumns(1, 1));
    ASSERT_TRUE(provider.RemoveColumns(2, 2));
    EXPECT_TRUE(provider.IsColumnMappingOn());
    EXPECT_EQ((std::vector<int>{0, 2}), Row(provider));
    ASSERT_TRUE(provider.RemoveColumns(1, 1));
    EXPECT_FALSE(provider.IsColumnMappingOn());
    EXPECT_EQ((std::vector<int>{0, 1}), Row(provider));
    EXPECT_FALSE(provider.RemoveColumns(2, 1));
}

TEST(VzMDP, DefaultsAndSortOrdersGoThroughTheMapping)
{
    CVzMDP provider;
    Fill(provider, 4);
    provider.HideColumns(0, 2);
    CTestValueCell fallback(40);
    ASSERT_TRUE(provider.SetColumnDefaultCell(1, &fallback));
    EXPECT_EQ(40, ValueOf(provider.GetColumnDefaultCell(1)));
    EXPECT_EQ(40, ValueOf(provider.CVzGridDataProviderMemory::GetColumnDefaultCell(3)))
        << "bound to data column 3";
    EXPECT_EQ(nullptr, provider.GetColumnDefaultCell(0));
    EXPECT_FALSE(provider.SetColumnDefaultCell(2, &fallback)) << "no such view column";

    CVzGridDataSortOrder order;
    order.Add(1, false);
    ASSERT_TRUE(provider.ApplySortOrder(order, false, nullptr));
    CVzGridDataSortOrder stored;
    provider.CVzGridDataProviderMemory::CopySortOrder(stored, false);
    EXPECT_EQ(3, stored.GetAt(0).m_nIndex) << "kept in data indexes";
    CVzGridDataSortOrder shown;
    ASSERT_TRUE(provider.CopySortOrder(shown, false));
    EXPECT_TRUE(shown.IsEqual(order));

    // An order naming a column that is hidden afterwards cannot be given out in view indexes.
    provider.HideColumns(1, 1);
    EXPECT_FALSE(provider.CopySortOrder(shown, false));
    order.RemoveAll();
    order.Add(1, true);
    EXPECT_FALSE(provider.ApplySortOrder(order, false, nullptr)) << "no view column 1 any more";
}

// A sort or a move made while lines are hidden moves the data, so showing every line keeps it.
TEST(VzMDP, ASortOrMoveMadeWhileLinesAreHiddenOutlivesShowingThem)
{
    CVzMDP provider;
    provider.InsertColumns(0, 5);
    provider.InsertRows(0, 2);
    const int keys[] = {3, 1, 4, 1, 5};
    for (ULONG c = 0; c < 5; c++)
        static_cast<CTestValueCell*>(provider.LookupCell(c, 1, RUNTIME_CLASS(CTestValueCell), false, false))
            ->m_nValue = keys[c];
    provider.HideColumns(2, 1);
    CVzGridDataSortOrder order;
    order.Add(1, true);
    ASSERT_TRUE(provider.ApplySortOrder(order, true, nullptr));
    const auto values = [&provider] {
        std::vector<int> shown;
        for (ULONG c = 0; c < provider.GetColumnTotal(); c++)
            shown.push_back(ValueOf(provider.LookupCell(c, 1, nullptr, false, false)));
        return shown;
    };
    EXPECT_EQ((std::vector<int>{1, 1, 3, 5}), values());
    EXPECT_EQ(3, provider.ColumnViewToData(2)) << "the mapping keeps its data indexes";
    provider.SetColumnMapping(false);
    EXPECT_EQ((std::vector<int>{1, 1, 4, 3, 5}), values()) << "the hidden column kept its place";

    // Moving the last shown column to the front past a hidden one; the order naming rows is not
    // touched, the one naming columns follows the data.
    CVzGridDataSortOrder byColumn;
    byColumn.Add(4, true);
    ASSERT_TRUE(provider.ApplySortOrder(byColumn, false, nullptr));
    provider.HideColumns(1, 1);
    ASSERT_TRUE(provider.SeriesMove(true, 3, 0, nullptr));
    EXPECT_EQ((std::vector<int>{5, 1, 4, 3}), values());
    CVzGridDataSortOrder followed;
    ASSERT_TRUE(provider.CopySortOrder(followed, false));
    EXPECT_EQ(0, followed.GetAt(0).m_nIndex) << "the order names the moved column where it is shown";
    provider.SetColumnMapping(false);
    EXPECT_EQ((std::vector<int>{5, 1, 1, 4, 3}), values());
}

} // namespace
