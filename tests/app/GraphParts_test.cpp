// The value graph's parts that need no window: the y axis's scaling rules and the band image's colour
// table and column writing.
#include "app/graph/GrVzBitmap.h"
#include "app/graph/GraphAxis.h"
#include "toolkit/core/images/VzGdiSupport.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One call to Update: its two bounds and whether zero must lie in the range. The bounds may come
// in either order; the reversed row passes 25 before 20.
struct AxisStep
{
    double lo;
    double hi;
    bool zero;
};

// The steps run in order on one axis, and the expected values hold after the last step only. In a
// two-step row the first step just sets the range the second one widens or narrows.
struct AxisCase
{
    const char* name;
    std::vector<AxisStep> steps;
    float minimum;
    float maximum;
    const wchar_t* format;
};

TEST(GraphAxisTest, UpdateWidensAtOnceNarrowsByAFifthAndKeepsAMinimumSpan)
{
    // In the first row 10.0 to 10.5 is centred on 10.25; padded to a span of 1.2 it runs from 9.65
    // to 10.85, and rounded out to tenths from 9.6 to 10.9. For narrowing, 70 of 100 units unused
    // is over a fifth and moves the minimum, while 15 of 100 leaves it at 0.
    const AxisCase cases[] = {
        {"half a unit padded to 1.2 and rounded out", {{10.0, 10.5, false}}, 9.6f, 10.9f, L"%0.1f"},
        {"a span of 150 has no decimals", {{0.0, 150.0, false}}, 0.0f, 150.0f, L"%0.0f"},
        {"a span of 5 has one", {{20.0, 25.0, false}}, 20.0f, 25.0f, L"%0.1f"},
        {"zero included", {{5.0, 8.0, true}}, 0.0f, 8.0f, L"%0.1f"},
        {"reversed bounds", {{25.0, 20.0, false}}, 20.0f, 25.0f, L"%0.1f"},
        {"narrows when 70 % lies unused",
         {{0.0, 100.0, false}, {70.0, 100.0, false}},
         70.0f,
         100.0f,
         L"%0.0f"},
        {"keeps a range a fifth at most unused",
         {{0.0, 100.0, false}, {15.0, 100.0, false}},
         0.0f,
         100.0f,
         L"%0.0f"},
        {"widens at once", {{20.0, 25.0, false}, {18.0, 30.0, false}}, 18.0f, 30.0f, L"%0.0f"},
    };
    // Each row needs a new axis, because Update weighs the new bounds against the range kept from
    // the call before.
    for (const AxisCase& row : cases) {
        GraphAxis axis;
        for (const AxisStep& step : row.steps)
            axis.Update(200, step.lo, step.hi, step.zero);
        EXPECT_NEAR(axis.m_minimum, row.minimum, 1e-4) << row.name;
        EXPECT_NEAR(axis.m_maximum, row.maximum, 1e-4) << row.name;
        EXPECT_EQ(axis.m_format, row.format) << row.name;
        // The scale is pixels per unit: a height of 200 over the span 9.6 to 10.9 gives about
        // 153.85.
        EXPECT_NEAR(axis.m_scale, 200.0 / (row.maximum - row.minimum), 1e-3) << row.name;
    }
}

// The argument is a height in pixels, not a value: with 200 pixels for 0 to 100 the scale is 2, so
// pixel 100 is labelled 50.
TEST(GraphAxisTest, FormatValueLabelsThePixelLevel)
{
    GraphAxis axis;
    EXPECT_EQ(axis.FormatValue(10), L"") << "no label before the first update";
    axis.Update(200, 0.0, 100.0, false);
    EXPECT_EQ(axis.FormatValue(0), L"0");
    EXPECT_EQ(axis.FormatValue(100), L"50");
    EXPECT_EQ(axis.FormatValue(200), L"100");
    axis.Update(0, 0.0, 100.0, false);
    EXPECT_EQ(axis.FormatValue(100), L"0") << "a zero height gives no scale";
}

constexpr COLORREF kBlue = RGB(0, 138, 201);
constexpr COLORREF kRed = RGB(201, 0, 84);

// The table index is a bit mask of the series covering a pixel: bit 0 is the blue one, bit 1 the
// red one, so entry 3 is both. Entries are laid out as alpha, red, green, blue from the top byte,
// the reverse colour order of a COLORREF.
TEST(GrVzBitmapTest, ColourTableAveragesTheCoveringSeries)
{
    CGrVzBitmap bitmap;
    const COLORREF colours[] = {kBlue, kRed};
    bitmap.SetColors(2, 127, colours);
    EXPECT_EQ(bitmap.GetTableEntry(0, false), 0u) << "nothing covered is transparent";
    EXPECT_EQ(bitmap.GetTableEntry(1, false), 0x7F008AC9u);
    EXPECT_EQ(bitmap.GetTableEntry(2, false), 0x7FC90054u);
    EXPECT_EQ(bitmap.GetTableEntry(3, false), 0x7F64458Eu) << "(0+201)/2, (138+0)/2, (201+84)/2";
    // Fractions are dropped: 100 * 127 / 255 is 49.8 and gives 0x31, 69 gives 34 (0x22) and 142
    // gives 70 (0x46).
    EXPECT_EQ(bitmap.GetTableEntry(3, true), 0x7F312246u) << "each channel times 127/255";
    EXPECT_EQ(bitmap.GetTableEntry(4, false), 0u) << "outside the table";
}

TEST(GrVzBitmapTest, ColumnsAreWrittenEightAtATimeAndTheRestStaysClear)
{
    CGrVzBitmap bitmap;
    const COLORREF colours[] = {kBlue, kRed};
    bitmap.SetColors(2, 127, colours);
    bitmap.Create(12, 10);
    bitmap.Reset();
    // Seven flushes only gather columns and return 0; the eighth writes all eight and returns
    // their number. The red band asks for rows 4 to 20 and is cut at row 9, the last one.
    for (int column = 0; column < 7; ++column) {
        bitmap.MarkRows(0, 2, 5);
        bitmap.MarkRows(1, 4, 20);
        EXPECT_EQ(bitmap.FlushColumns(false), 0) << column;
    }
    // Rows -5 to 0 are cut to row 0 alone, so the eighth column differs from the seven before it.
    bitmap.MarkRows(0, -5, 0);
    EXPECT_EQ(bitmap.FlushColumns(false), 8);
    EXPECT_EQ(bitmap.GetWritePosition(), 8);
    bitmap.MarkRows(1, 12, 3); // from beyond the image: nothing
    // Finish takes the write position from 8 to the full width of 12, though fewer than eight
    // columns are left.
    bitmap.Finish();
    EXPECT_EQ(bitmap.GetWritePosition(), 12);

    const auto alphaAt = [&](int x, int y) {
        RGBQUAD pixel = {};
        EXPECT_TRUE(bitmap.GetPixel(x, y, pixel));
        return pixel.rgbReserved;
    };
    const auto colourAt = [&](int x, int y) {
        RGBQUAD pixel = {};
        bitmap.GetPixel(x, y, pixel);
        return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
    };
    EXPECT_EQ(alphaAt(0, 1), 0) << "above both bands";
    EXPECT_EQ(alphaAt(0, 2), 127);
    EXPECT_EQ(alphaAt(0, 9), 127) << "the red band reaches the last row";
    // Blue covers rows 2 to 5 and red rows 4 to 9, so row 3 has table entry 1, row 4 entry 3 and
    // row 7 entry 2.
    EXPECT_NE(colourAt(0, 3), colourAt(0, 4)) << "blue alone, then blue and red";
    EXPECT_EQ(colourAt(0, 7), colourAt(3, 7));
    EXPECT_EQ(alphaAt(7, 0), 127) << "the eighth column marked only row 0";
    EXPECT_EQ(alphaAt(7, 1), 0);
    for (int x = 8; x < 12; ++x)
        EXPECT_EQ(alphaAt(x, 5), 0) << "the rest is clear, column " << x;
}

// The graph blends its bands into its own buffer: the pixels must be those the system's blend gives,
// four pixels at a time and one at a time (a row's rest), and clipped to the buffer.
TEST(GrVzBitmapTest, BlendIntoGivesTheSystemsPixelsAndClipsToTheBuffer)
{
    constexpr int kImageWidth = 24, kWidth = 32, kHeight = 256;
    // Column c covers every row with the series of c's three low bits: every colour, and none.
    CGrVzBitmap bands;
    const COLORREF colours[] = {kBlue, kRed, RGB(255, 255, 255)};
    bands.SetColors(3, 127, colours);
    bands.Create(kImageWidth, kHeight);
    bands.Reset();
    for (int column = 0; column < kImageWidth; ++column) {
        for (int slot = 0; slot < 3; ++slot) {
            // Column 5 is binary 101 and marks series 0 and 2; column 8 has its three low bits
            // clear and marks nothing. The 24 columns go through the eight combinations three
            // times.
            if ((column >> slot & 1) != 0)
                bands.MarkRows(slot, 0, kHeight - 1);
        }
        bands.FlushColumns(false);
    }
    bands.Finish();

    // Down each column, every channel (alpha too) runs through every byte value.
    std::vector<uint32_t> start(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The row steps 1, 5, 3 and 7 are odd, so over 256 rows each product modulo 256 takes
            // every byte value once; the column shift only changes where it starts.
            const auto channel = [&](int step, int shift) { return uint32_t((y * step + x * shift) & 0xFF); };
            start[size_t(y * kWidth + x)] =
                channel(1, 3) | channel(5, 1) << 8 | channel(3, 7) << 16 | channel(7, 11) << 24;
        }
    }
    void* bits = nullptr;
    CVzScopedMemoryDc memory(nullptr);
    ASSERT_TRUE(memory.SelectOwnedBitmap(CreateDibSection32(memory.GetDc(), kWidth, kHeight, &bits, true)));
    auto* system = static_cast<uint32_t*>(bits);

    struct Place
    {
        int x, y;
    };
    // Inside (rows of six fours), over the top left (rows of four fours and three more) and over the
    // bottom right (three pixels a row).
    for (const Place place : {Place{4, 0}, Place{-5, -3}, Place{29, 10}}) {
        // Both blends write in place, so both buffers go back to the same start pixels before each
        // placement.
        std::vector<uint32_t> ours = start;
        std::copy(start.begin(), start.end(), system);
        ASSERT_TRUE(bands.BlendInto(ours.data(), kWidth, kHeight, place.x, place.y));
        bands.AlphaBlendTo(memory.GetDc(), place.x, place.y, kImageWidth, kHeight, 0, 0, kImageWidth, kHeight,
                           255);
        ::GdiFlush();
        // GDI may hold drawing calls back in a batch; the pixels may be read directly only after
        // the flush above.
        for (int i = 0; i < kWidth * kHeight; ++i)
            ASSERT_EQ(ours[size_t(i)], system[i]) << "at " << i % kWidth << "," << i / kWidth
                                                  << ", image placed at " << place.x << "," << place.y;
    }
}

} // namespace
