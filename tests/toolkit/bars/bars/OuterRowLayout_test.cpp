// The outer dock bar's layout of one row on plain records: bars and lengths in, rectangles out. Bars
// keep places further along, run-over bars are pushed back, squeezed from the last toward the first,
// or wrap; lengths come back by order number; bars move toward their remembered places; lines share
// a common thickness; the records are completed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/bars/controlbar/VzToolBarRectRecord.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/docking/VzRowAxis.h"

namespace {

using Items = CVzDockOuterBar::OuterLayoutItems;

// A bar of a horizontal row: its preferred length, minimum length and current start; 24 thick.
struct BarSpec
{
    // Runs along the row and also gives the current rectangle its width, so a bar starts out at
    // its preferred length.
    LONG nLength;
    LONG nMin;
    LONG nCurrent;
    // With a record: its order number and remembered start (-1: none) and length.
    int nOrder = -1;
    // A start of 0 is a real place at the row's beginning, so a missing place needs a negative
    // value.
    LONG nRemembered = -1;
    // Goes into the record's nLengthHorz, where 0 stands for a length the layout has yet to fill
    // in.
    int nRememberedLength = 0;
    bool bFitsRow = true;
    LONG nThickness = 24;
};

// The items point into records, so the two must stay together. Returning a Row by value works
// because a moved vector keeps its buffer; the items of a copied Row would still point at the
// source's records.
struct Row
{
    std::vector<VzToolBarRectRecord> records;
    Items items;
};

// Builds the input of one layout call. Order -1 gives a plain bar without a record, 0 gives a tool
// bar whose record still lacks its number, and a positive order gives a numbered record.
Row MakeRow(const std::vector<BarSpec>& specs)
{
    Row row;
    // Items keep the addresses of their records, so the vector must not reallocate while the loop
    // adds to it. A spec adds at most one record, which makes this capacity enough.
    row.records.reserve(specs.size());
    for (const BarSpec& spec : specs) {
        CVzDockOuterBar::OuterLayoutItemData item;
        item.sizePreferred = CSize(spec.nLength, spec.nThickness);
        item.sizeMin = CSize(spec.nMin, spec.nThickness);
        item.rcCurrent = CRect(spec.nCurrent, 0, spec.nCurrent + spec.nLength, spec.nThickness);
        item.bFitsRow = spec.bFitsRow;
        // Having a record is what makes a bar share its line's thickness here; a plain bar stays
        // out of the evening.
        item.bCommonThickness = spec.nOrder >= 0;
        if (spec.nOrder >= 0) {
            VzToolBarRectRecord record;
            record.nOrder = spec.nOrder;
            if (spec.nRemembered >= 0)
                record.rcRemembered =
                    CRect(spec.nRemembered, 0, spec.nRemembered + spec.nLength, spec.nThickness);
            record.nLengthHorz = spec.nRememberedLength;
            row.records.push_back(record);
            item.pRectRecord = &row.records.back();
        }
        row.items.push_back(item);
    }
    return row;
}

// "left-right" of every bar, and "/" between lines.
std::string Placed(const Items& items)
{
    std::string strResult;
    LONG nTop = items.empty() ? 0 : items.front().rcComputed.top;
    for (const auto& item : items) {
        // A changed top marks a new line, which works for horizontal rows; the vertical test
        // compares whole rectangles instead. Tops of 0, 0 and 24 put the slash before the third
        // bar.
        if (!strResult.empty())
            strResult += item.rcComputed.top != nTop ? " / " : " ";
        nTop = item.rcComputed.top;
        strResult += std::to_string(item.rcComputed.left) + "-" + std::to_string(item.rcComputed.right);
    }
    return strResult;
}

// These bars have no records, so the result follows from preferred, minimum and current values
// alone.
TEST(OuterRowLayoutTest, PlacesFitsAndWrapsARow)
{
    struct Case
    {
        const char* pszName;
        std::vector<BarSpec> bars;
        LONG nAvailable;
        std::string strPlaced;
        bool bWrapped;
        // The extent along the row, and across it one less than the lines' summed thickness: 23
        // for one line of 24, 47 for two.
        CSize sizeResult;
    };
    // In the squeezed row 300 must fit into 150: the last bar gives 80 down to its minimum of 20,
    // the middle one gives the other 70 and ends at 30, and the first keeps 100. In the wrapping
    // row the bars can give 10 each, 30 of the 50 needed, so the third moves to a second line and
    // the first two have their full 100.
    const Case cases[] = {
        {"one after another", {{100, 20, 0}, {80, 20, 0}}, 400, "0-100 100-180", false, CSize(180, 23)},
        {"a bar keeps a place further along",
         {{100, 20, 0}, {80, 20, 250}},
         400,
         "0-100 250-330",
         false,
         CSize(330, 23)},
        {"a bar further along that runs past the end is pushed back",
         {{100, 20, 0}, {80, 20, 350}},
         400,
         "0-100 320-400",
         false,
         CSize(400, 23)},
        {"pushed back, it pushes the bar before it",
         {{100, 20, 250}, {100, 20, 350}},
         300,
         "100-200 200-300",
         false,
         CSize(300, 23)},
        {"squeezed from the last bar toward the first",
         {{100, 20, 0}, {100, 20, 0}, {100, 20, 0}},
         150,
         "0-100 100-130 130-150",
         false,
         CSize(150, 23)},
        {"what cannot be squeezed wraps onto a second line",
         {{100, 90, 0}, {100, 90, 0}, {100, 90, 0}},
         250,
         "0-100 100-200 / 0-100",
         true,
         CSize(200, 47)},
        {"a bar alone on its line is cut at the end, not below its minimum",
         {{300, 280, 0}},
         250,
         "0-280",
         false,
         CSize(280, 23)},
        {"a resizable bar never wraps: it is cut at the end",
         {{100, 20, 0}, {300, 50, 200, -1, -1, 0, false}},
         400,
         "0-100 200-400",
         false,
         CSize(400, 23)},
    };
    for (const Case& c : cases) {
        // The layout writes into items and records, so each case gets a fresh row.
        Row row = MakeRow(c.bars);
        LONG nOffset = 0;
        CSize sizeResult(0, 0);
        EXPECT_EQ(CVzDockOuterBar::LayoutRow(row.items, true, c.nAvailable, nOffset, sizeResult), c.bWrapped)
            << c.pszName;
        EXPECT_EQ(Placed(row.items), c.strPlaced) << c.pszName;
        EXPECT_EQ(sizeResult, c.sizeResult) << c.pszName;
        // The offset is passed by reference and moves past the lines just laid out, ready for the
        // next row: 24 for each line.
        EXPECT_EQ(nOffset, c.bWrapped ? 48 : 24) << c.pszName;
    }
}

// The bar with the lowest order number is the front bar: its length and its remembered place win
// over those of its neighbours.
TEST(OuterRowLayoutTest, OrderNumbersAndRememberedPlacesDecide)
{
    struct Case
    {
        const char* pszName;
        std::vector<BarSpec> bars;
        LONG nAvailable;
        std::string strPlaced;
    };
    // In the first case the row is 50 too long. The bar numbered 1 gets its full 100, and the 50
    // comes from the bar numbered 3, which stands first. In the second case the last bar in the
    // row also has the highest number, so it stays at 50. When the front bar wants to start at 20
    // but its neighbour needs 100 before it, the neighbour goes to 0 and the front bar stops at
    // 100; toward the end, 280 becomes 200 in the same way.
    const Case cases[] = {
        {"a squeezed row gives the front bar its length back from the last in the order",
         {{100, 20, 0, 3, 0, 100}, {100, 20, 100, 2, 100, 100}, {100, 20, 200, 1, 200, 100}},
         250,
         "0-50 50-150 150-250"},
        {"without order numbers the last bar stays squeezed",
         {{100, 20, 0, 1, 0, 100}, {100, 20, 100, 2, 100, 100}, {100, 20, 200, 3, 200, 100}},
         250,
         "0-100 100-200 200-250"},
        {"a bar goes back to its remembered place when there is room",
         {{100, 20, 0, 2, 0, 100}, {100, 20, 100, 1, 250, 100}},
         400,
         "0-100 250-350"},
        {"the front bar pushes its neighbour toward the row start",
         {{100, 20, 150, 2, 150, 100}, {100, 20, 250, 1, 20, 100}},
         400,
         "0-100 100-200"},
        {"the front bar pushes its neighbour up to the row end",
         {{100, 20, 0, 1, 280, 100}, {100, 20, 100, 2, 120, 100}},
         400,
         "200-300 300-400"},
        {"a wrapped row keeps its bars packed",
         {{100, 90, 0, 2, 0, 100}, {100, 90, 100, 3, 100, 100}, {100, 90, 200, 1, 150, 100}},
         250,
         "0-100 100-200 / 0-100"},
    };
    for (const Case& c : cases) {
        Row row = MakeRow(c.bars);
        LONG nOffset = 0;
        CSize sizeResult(0, 0);
        CVzDockOuterBar::LayoutRow(row.items, true, c.nAvailable, nOffset, sizeResult);
        EXPECT_EQ(Placed(row.items), c.strPlaced) << c.pszName;
    }
}

TEST(OuterRowLayoutTest, RecordsAreCompletedOnce)
{
    // Two tool bars without numbers, places or lengths, and a plain bar between them.
    Row row = MakeRow({{100, 20, 10, 0}, {60, 20, 120}, {90, 20, 200, 0}});
    // The third bar now measures 120 while it asks for 90, which puts the cap on the remembered
    // length to the test.
    row.items[2].rcCurrent.right = row.items[2].rcCurrent.left + 120;
    LONG nOffset = 0;
    CSize sizeResult(0, 0);
    CVzDockOuterBar::LayoutRow(row.items, true, 400, nOffset, sizeResult);
    // Numbered after the row's own count, in row order; the current place is remembered; the current
    // length too, but never more than the bar asks for.
    EXPECT_EQ(row.records[0].nOrder, 4);
    // The plain bar has no record, so records[1] belongs to items[2]. It still counts in the row's
    // three bars, which is why numbering starts at 4, but it uses up no number itself.
    EXPECT_EQ(row.records[1].nOrder, 5);
    EXPECT_EQ(row.records[0].rcRemembered, CRect(10, 0, 110, 24));
    EXPECT_EQ(row.records[0].nLengthHorz, 100);
    EXPECT_EQ(row.records[1].nLengthHorz, 90);
    // A horizontal layout fills in the horizontal length alone; the vertical one waits for a
    // vertical row.
    EXPECT_EQ(row.records[0].nLengthVert, 0);
    EXPECT_FALSE(row.records[0].bDefault);
    // A second layout keeps what the first gave.
    const std::vector<VzToolBarRectRecord> first = row.records;
    // The offset is not reset, so this layout starts at 24, below the first one. The remembered
    // places must not follow it.
    CVzDockOuterBar::LayoutRow(row.items, true, 400, nOffset, sizeResult);
    EXPECT_EQ(row.records[0].nOrder, first[0].nOrder);
    EXPECT_EQ(row.records[1].rcRemembered, first[1].rcRemembered);
}

TEST(OuterRowLayoutTest, ToolBarsOfALineShareTheThickestOnesThickness)
{
    struct Case
    {
        const char* pszName;
        std::vector<BarSpec> bars;
        std::vector<LONG> thicknesses;
    };
    // In the second case the plain bar of 30 neither shrinks to the tool bar's 22 nor raises it,
    // so a plain bar has no say in the shared thickness.
    const Case cases[] = {
        {"tool bars take the thickest",
         {{100, 20, 0, 0, -1, 0, true, 22}, {100, 20, 0, 0, -1, 0, true, 26}},
         {26, 26}},
        {"other bars keep their own",
         {{100, 20, 0, 0, -1, 0, true, 22}, {100, 20, 0, -1, -1, 0, true, 30}},
         {22, 30}},
        {"a bar alone keeps its own", {{100, 20, 0, 0, -1, 0, true, 22}}, {22}},
    };
    for (const Case& c : cases) {
        Row row = MakeRow(c.bars);
        // A start other than 0 shows that the row is placed at the offset it is given.
        LONG nOffset = 10;
        CSize sizeResult(0, 0);
        CVzDockOuterBar::LayoutRow(row.items, true, 400, nOffset, sizeResult);
        for (size_t i = 0; i < row.items.size(); ++i) {
            EXPECT_EQ(row.items[i].rcComputed.top, 10) << c.pszName;
            EXPECT_EQ(row.items[i].rcComputed.Height(), c.thicknesses[i]) << c.pszName << " bar " << i;
        }
    }
}

// A wrapped row evens each line on its own: the line that wrapped keeps its thickness, the next line
// starts below it and takes its own bars' thickness.
TEST(OuterRowLayoutTest, EachLineOfAWrappedRowSharesItsOwnThickness)
{
    // Three bars need at least 270 of the 250 available, so the row breaks after two. The thickest
    // bars are then 26 on the first line and 30 on the second.
    Row row = MakeRow({{100, 90, 0, 0, -1, 0, true, 22},
                       {100, 90, 0, 0, -1, 0, true, 26},
                       {100, 90, 0, 0, -1, 0, true, 30},
                       {100, 90, 0, 0, -1, 0, true, 20}});
    LONG nOffset = 0;
    CSize sizeResult(0, 0);
    // The rectangles below are matched by index and presume two bars on each line, so a different
    // split stops the test here.
    ASSERT_TRUE(CVzDockOuterBar::LayoutRow(row.items, true, 250, nOffset, sizeResult));
    ASSERT_EQ(Placed(row.items), "0-100 100-200 / 0-100 100-200");
    const CRect expected[] = {CRect(0, 0, 100, 26), CRect(100, 0, 200, 26), CRect(0, 26, 100, 56),
                              CRect(100, 26, 200, 56)};
    for (size_t i = 0; i < row.items.size(); ++i)
        EXPECT_EQ(row.items[i].rcComputed, expected[i]) << "bar " << i;
    // The two lines add up to 26 + 30 = 56, and the reported size is again one less.
    EXPECT_EQ(nOffset, 56);
    EXPECT_EQ(sizeResult, CSize(200, 55));
}

TEST(OuterRowLayoutTest, VerticalRowsRunTopToBottom)
{
    Row row = MakeRow({{100, 20, 0, 0}, {100, 20, 0, 0}, {100, 20, 0, 0}});
    // MakeRow describes horizontal bars, so sizes are turned round: cy becomes the length along
    // the row and cx the thickness.
    for (auto& item : row.items) {
        item.sizePreferred = CSize(item.sizePreferred.cy, item.sizePreferred.cx);
        item.sizeMin = CSize(item.sizeMin.cy, item.sizeMin.cx);
        item.rcCurrent = CRect(0, 0, 24, 100);
    }
    LONG nOffset = 0;
    CSize sizeResult(0, 0);
    // The bars need 300 of 250, and the last one gives the missing 50, ending at 200-250.
    EXPECT_FALSE(CVzDockOuterBar::LayoutRow(row.items, false, 250, nOffset, sizeResult));
    EXPECT_EQ(row.items[0].rcComputed, CRect(0, 0, 24, 100));
    EXPECT_EQ(row.items[1].rcComputed, CRect(0, 100, 24, 200));
    EXPECT_EQ(row.items[2].rcComputed, CRect(0, 200, 24, 250));
    EXPECT_EQ(sizeResult, CSize(23, 250));
    // The length recorded is the one the bar had before the squeeze, 100, not the 50 it was laid
    // out with.
    EXPECT_EQ(row.records[2].nLengthVert, 100);
}

// The bars a slid bar passed stand on its other side, the last one passed next to it, none beyond the
// row's ends: forward and backward, horizontal and vertical.
TEST(OuterRowLayoutTest, BarsASlideHasPassedStandBehindTheSlidBarInsideTheRow)
{
    const struct
    {
        const char* name;
        bool bForward;
        // The slid bar's place after its slide. Forward at 200, the bar of 40 passed last goes to
        // 160 and the one of 60 before it to 100. With the slid bar at 50 those would be 10 and
        // -50, and the latter is held at 0. Backward from 100 with length 50, the last one passed
        // starts at 150.
        LONG nSlidStart, nSlidLength, nAvail;
        std::vector<LONG> lengths;  // in passing order
        std::vector<LONG> starts;
    } cases[] = {
        {"forward", true, 200, 50, 300, {60, 40}, {100, 160}},
        {"forward, held at the row's start", true, 50, 50, 300, {60, 40}, {0, 10}},
        {"backward", false, 100, 50, 300, {40, 30}, {180, 150}},
        {"backward, held at the row's end", false, 100, 50, 200, {40, 30}, {160, 150}},
    };
    for (const auto& c : cases) {
        for (const bool bHorz : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (bHorz ? ", horizontal" : ", vertical"));
            // The rectangles start at 7 along the row and span 3 to 27 across it. The call changes
            // them in place and may touch just the position along the row.
            std::vector<CRect> places;
            for (const LONG nLength : c.lengths)
                places.push_back(bHorz ? CRect(7, 3, 7 + nLength, 27) : CRect(3, 7, 27, 7 + nLength));
            VzRowAxis::PlacePassedBehind(places, bHorz, c.bForward, c.nSlidStart, c.nSlidLength, c.nAvail);
            for (size_t i = 0; i < places.size(); ++i) {
                const CRect expected = bHorz ? CRect(c.starts[i], 3, c.starts[i] + c.lengths[i], 27)
                                             : CRect(3, c.starts[i], 27, c.starts[i] + c.lengths[i]);
                EXPECT_EQ(places[i], expected) << "bar passed " << i + 1 << ". ";
            }
        }
    }
}

} // namespace
