// The share-out of a dock-bar row: one bar takes the row, growth spreads one pixel at a time, a row of
// contracted bars gives everything to its last resizable bar, and a row that no longer fits breaks.
#include <gtest/gtest.h>

#include "toolkit/bars/controlbar/VzBarRowLayout.h"

namespace {

// Checks how a dock-bar row's length is shared among its bars, using plain entries and no windows.
// Resizable and Fixed build the entries. One test runs LayoutBarRow over a table of rows and
// compares the lengths it writes back and the place of the break; the other checks the offsets
// PlaceBarRow works out.
VzBarRowEntry Resizable(int nLength, int nMin)
{
    VzBarRowEntry entry;
    entry.bResizable = true;
    entry.nLength = nLength;
    entry.nMinLength = nMin;
    return entry;
}

VzBarRowEntry Fixed(int nExtent)
{
    VzBarRowEntry entry;
    entry.nExtent = nExtent;
    return entry;
}

TEST(BarRowLayoutTest, SharesTheRowOut)
{
    struct Case
    {
        const char* pszName;
        std::vector<VzBarRowEntry> row;
        int nAvailable;
        int nThis;
        // Holds one value per entry so that the indexes match the row's; the 0 under a fixed entry
        // is a filler that is not compared.
        std::vector<int> lengths;
        int nBreakBefore;
        bool bAbandoned;
    };
    // With 90 available, three minimums of 40 need 120 but two need 80: the break comes before
    // entry 2, and the first two get 45 each. With 50, the break comes before entry 1, ahead of
    // asking entry 2, so the lengths stay at 100.
    const Case cases[] = {
        {"single bar takes the row", {Resizable(200, 30)}, 1000, 0, {1000}, -1, false},
        {"single bar never below its minimum", {Resizable(200, 30)}, 12, 0, {30}, -1, false},
        {"growth of 101 shared 51 and 50",
         {Resizable(300, 30), Resizable(200, 30)},
         601,
         0,
         {351, 250},
         -1,
         false},
        {"shrink shared one pixel at a time",
         {Resizable(300, 30), Resizable(200, 30)},
         400,
         0,
         {250, 150},
         -1,
         false},
        {"shrink stops at the minimum",
         {Resizable(300, 30), Resizable(40, 30)},
         300,
         0,
         {270, 30},
         -1,
         false},
        {"contracted bars give all to the last",
         {Resizable(30, 30), Resizable(30, 30), Fixed(50)},
         200,
         0,
         {30, 120, 0},
         -1,
         false},
        {"fixed entries keep their extent",
         {Resizable(100, 30), Fixed(60), Resizable(100, 30)},
         360,
         0,
         {150, 0, 150},
         -1,
         false},
        {"row breaks before the entry that does not fit",
         {Resizable(100, 40), Resizable(100, 40), Resizable(100, 40)},
         90,
         0,
         {45, 45, 100},
         2,
         false},
        {"entries before the asking bar no longer fit",
         {Resizable(100, 40), Resizable(100, 40), Resizable(100, 40)},
         50,
         2,
         {100, 100, 100},
         1,
         true},
    };
    for (const Case& c : cases) {
        // LayoutBarRow changes the lengths in place, so it works on a copy of the const case.
        std::vector<VzBarRowEntry> row = c.row;
        const VzBarRowResult result = LayoutBarRow(row, c.nAvailable, c.nThis);
        EXPECT_EQ(result.nBreakBefore, c.nBreakBefore) << c.pszName;
        EXPECT_EQ(result.bAbandoned, c.bAbandoned) << c.pszName;
        for (size_t i = 0; i < row.size(); ++i) {
            if (row[i].bResizable) {
                EXPECT_EQ(row[i].nLength, c.lengths[i]) << c.pszName << " entry " << i;
            }
        }
    }
}

TEST(BarRowLayoutTest, PlacesEntriesSideBySide)
{
    const std::vector<VzBarRowEntry> row = {Resizable(120, 30), Fixed(40), Resizable(80, 30)};
    // Offsets add up the extents before each entry: 0, 120, then 120 + 40 = 160.
    EXPECT_EQ(PlaceBarRow(row), (std::vector<int>{0, 120, 160}));
    EXPECT_EQ(PlaceBarRow(row, 2), (std::vector<int>{0, 120}));
}

} // namespace
