// The sort order as a value: insertion, replacement, removal, the group count and equality, and the
// directions it writes into its columns.
#include "toolkit/grid/report/VzReportGridColumn.h"
#include "toolkit/grid/report/VzReportGridSortOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportSortOrderTest, EditsKeepTheirInvariants)
{
    CVzReportGridColumn a, b, c;
    CVzReportGridSortOrder order;
    EXPECT_FALSE(order.InsertAt(nullptr, 0, true));
    EXPECT_TRUE(order.InsertAt(&a, -1, true));
    EXPECT_TRUE(order.InsertAt(&b, 99, false)); // beyond the count appends
    EXPECT_TRUE(order.InsertAt(&c, 0, true));
    EXPECT_FALSE(order.InsertAt(&a, 0, false)); // already present: nothing changes
    ASSERT_EQ(order.GetCount(), 3);
    EXPECT_EQ(order.GetAt(0), &c);
    EXPECT_EQ(order.GetAt(1), &a);
    EXPECT_TRUE(a.IsSortAscending());
    bool ascending = true;
    EXPECT_EQ(order.GetAt(2, &ascending), &b);
    EXPECT_FALSE(ascending);
    EXPECT_FALSE(b.IsSortAscending()); // the column carries the direction of the last order that stored it
    ascending = true;
    EXPECT_EQ(order.GetAt(3, &ascending), nullptr);
    EXPECT_TRUE(ascending); // untouched outside the entries

    EXPECT_FALSE(order.SetAt(&a, 0, true)); // a stands at another position
    EXPECT_TRUE(order.SetAt(&a, 1, false)); // same column, same place: only the direction
    EXPECT_FALSE(a.IsSortAscending());
    EXPECT_FALSE(order.SetAt(&a, 3, true));

    EXPECT_TRUE(order.SetGroupCount(0));
    EXPECT_TRUE(order.SetGroupCount(3));
    EXPECT_FALSE(order.SetGroupCount(4));
    EXPECT_FALSE(order.SetGroupCount(-1));
    EXPECT_EQ(order.GetGroupCount(), 3);

    EXPECT_TRUE(order.RemoveAt(1, 0));
    EXPECT_FALSE(order.RemoveAt(2, 2)); // fewer entries follow
    EXPECT_FALSE(order.RemoveAt(-1, 1));
    EXPECT_TRUE(order.RemoveAt(0, 2));
    EXPECT_EQ(order.GetCount(), 1);
    EXPECT_EQ(order.GetGroupCount(), 3); // left to the caller
    EXPECT_EQ(order.Find(&b), 0);
    EXPECT_EQ(order.Find(nullptr), -1);
    EXPECT_FALSE(order.RemoveColumn(&a));
}

TEST(ReportSortOrderTest, Equality)
{
    CVzReportGridColumn a, b;
    CVzReportGridSortOrder first, second;
    EXPECT_EQ(first, second);
    first.InsertAt(&a, -1, true);
    first.InsertAt(&b, -1, true);
    second = first;
    EXPECT_EQ(first, second);
    second.SetAt(&b, 1, false);
    EXPECT_NE(first, second); // one direction differs
    second.SetAt(&b, 1, true);
    second.SetGroupCount(1);
    EXPECT_NE(first, second);
    CVzReportGridSortOrder copy(second);
    EXPECT_EQ(copy, second);
    EXPECT_EQ(copy.GetGroupCount(), 1);
    copy.Empty();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetGroupCount(), 0);
}

} // namespace
