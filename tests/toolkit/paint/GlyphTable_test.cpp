/*
 * Checks the theme's built-in glyphs as data, without painting them. Glyphs are reached by code or
 * as named members, and their cells are compared with pictures written as rows of digits. Some are
 * copies of others turned by a multiple of 90 degrees, so the tests also fix the direction of the
 * turn and that four quarter turns lead back to the start. The last tests turn glyphs into window
 * regions, with a filter function deciding which cells are left out.
 */
#include "toolkit/paint/VzPaintManagerGlyph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Glyph = CVzPaintManager::GLYPHDATA;

// The glyph's cells as rows of digits, top to bottom.
std::vector<std::string> Rows(const Glyph& glyph)
{
    // One digit per cell is enough because the cell values are colour indices and no glyph in the
    // table has more than four colours.
    std::vector<std::string> rows;
    for (int y = 0; y < glyph.m_nHeight; ++y) {
        std::string row;
        for (int x = 0; x < glyph.m_nWidth; ++x)
            row += char('0' + glyph.GetAt(x, y));
        rows.push_back(row);
    }
    return rows;
}

// The size and colour count of a glyph are relied on wherever its cells are read, so they are
// fixed for each code.
TEST(GlyphTableTest, EveryCodeHasItsSizeAndColourCount)
{
    struct Row
    {
        int code, width, height, colors;
    };
    // Turned copies swap width and height for 90 and 270 degrees.
    const Row rows[] = {
        {0, 9, 9, 2},    {1, 9, 9, 2},    {2, 9, 9, 2},    {3, 9, 9, 2},    {4, 9, 9, 2},    {5, 9, 9, 2},
        {6, 9, 9, 2},    {7, 9, 9, 2},    {8, 9, 9, 2},    {9, 9, 9, 2},    {10, 9, 9, 2},   {11, 9, 9, 2},
        {12, 9, 9, 2},   {13, 9, 9, 2},   {14, 9, 9, 2},   {15, 9, 9, 2},   {16, 9, 9, 2},   {17, 9, 9, 2},
        {18, 9, 9, 2},   {19, 9, 9, 2},   {20, 9, 9, 2},   {21, 9, 9, 2},   {22, 9, 9, 2},   {23, 9, 9, 2},
        {24, 9, 9, 2},   {25, 9, 9, 2},   {26, 9, 9, 2},   {27, 9, 9, 2},   {28, 11, 11, 2}, {29, 11, 11, 2},
        {30, 11, 11, 2}, {31, 11, 11, 2}, {32, 11, 11, 2}, {33, 11, 11, 2}, {34, 11, 11, 2}, {35, 11, 11, 2},
        {36, 5, 3, 2},   {37, 5, 3, 2},   {38, 3, 5, 2},   {39, 3, 5, 2},   {40, 9, 3, 2},   {41, 10, 10, 4},
        {42, 10, 10, 4}, {43, 10, 10, 4}, {44, 10, 10, 4}, {45, 7, 7, 2},   {46, 7, 12, 2},  {47, 5, 3, 2},
        {48, 7, 8, 2},   {49, 7, 8, 2},   {50, 9, 9, 3},   {51, 9, 9, 3},   {52, 7, 7, 2},   {53, 7, 7, 2},
        {54, 7, 7, 2},   {55, 7, 7, 2},   {56, 9, 5, 2},   {57, 9, 5, 2},   {58, 5, 9, 2},   {59, 5, 9, 2},
    };
    // A code added to the table without a row here fails at once, before the single glyphs are
    // compared.
    ASSERT_EQ(std::size(rows), size_t(CVzPaintManager::kGlyphCount));
    for (const Row& row : rows) {
        const Glyph& glyph = CVzPaintManager::stat_GetGlyph(row.code);
        EXPECT_EQ(glyph.GetSize(), CSize(row.width, row.height)) << "glyph " << row.code;
        EXPECT_EQ(glyph.m_nColorCount, row.colors) << "glyph " << row.code;
        ASSERT_NE(glyph.m_pCells, nullptr) << "glyph " << row.code;
    }
}

// Most of these pictures are symmetrical about one axis and could not tell a turn from a mirror
// image. Glyph 11 has no such symmetry, so it would reveal a turned copy that was mirrored
// instead.
TEST(GlyphTableTest, TurnedGlyphsHaveTheirPictures)
{
    struct Row
    {
        int code;
        std::vector<std::string> cells;
    };
    const Row rows[] = {
        {3,
         {"000000000", "000000000", "000000000", "011111110", "001111100", "000111000", "000010000",
          "000000000", "000000000"}},
        {4,
         {"000000000", "000001000", "000011000", "000111000", "001111000", "000111000", "000011000",
          "000001000", "000000000"}},
        {5,
         {"000000000", "000100000", "000110000", "000111000", "000111100", "000111000", "000110000",
          "000100000", "000000000"}},
        {11,
         {"000000000", "000100000", "000111111", "000100001", "011100001", "000111111", "000111111",
          "000100000", "000000000"}},
        {58, {"00001", "00011", "00111", "01111", "11111", "01111", "00111", "00011", "00001"}},
        {59, {"10000", "11000", "11100", "11110", "11111", "11110", "11100", "11000", "10000"}},
        {56, {"000010000", "000111000", "001111100", "011111110", "111111111"}},
        {38, {"001", "011", "111", "011", "001"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Rows(CVzPaintManager::stat_GetGlyph(row.code)), row.cells) << "glyph " << row.code;
}

TEST(GlyphTableTest, FourQuarterTurnsGiveTheSourceBack)
{
    // The mouse pointer is the one glyph the table turns by 90 three times in a row.
    const Glyph& pointer = CVzPaintManager::stat_GetGlyph(32);
    // Code 35 is already three quarter turns from the pointer, so one more makes the full circle.
    const Glyph full(CVzPaintManager::stat_GetGlyph(35), 90);
    EXPECT_EQ(Rows(full), Rows(pointer));
    // The inner glyph is a temporary that ends with this statement, while the result is read
    // afterwards: the test relies on a turned glyph having cells of its own.
    const Glyph back(Glyph(pointer, 270), 90);
    EXPECT_EQ(Rows(back), Rows(pointer));
}

TEST(GlyphTableTest, NamedGlyphsHaveTheirPictures)
{
    struct Row
    {
        const char* name;
        // A reference, so the row looks at the theme's own glyph and not at a copy of it.
        const Glyph& glyph;
        std::vector<std::string> cells;
    };
    // The small arrow shows that turns go clockwise: its full top row 11111 becomes the right
    // column after 90 degrees, with the tip at the left, and the left column after 270. Width and
    // height change places, 5 x 3 becoming 3 x 5.
    const Row rows[] = {
        {"ArrowDownSmall", CVzPaintManager::glyphArrowDownSmall, {"11111", "01110", "00100"}},
        {"ArrowDownSmallTurned90",
         CVzPaintManager::glyphArrowDownSmallTurned90,
         {"001", "011", "111", "011", "001"}},
        {"ArrowDownSmallTurned270",
         CVzPaintManager::glyphArrowDownSmallTurned270,
         {"100", "110", "111", "110", "100"}},
        {"BarArrowDownTurned270",
         CVzPaintManager::glyphBarArrowDownTurned270,
         {"100100", "100110", "100111", "100110", "100100"}},
        {"ChevronRightTurned90",
         CVzPaintManager::glyphChevronRightTurned90,
         {"10001", "11011", "01110", "00100", "10001", "11011", "01110", "00100"}},
        {"ChevronRightSmallTurned90",
         CVzPaintManager::glyphChevronRightSmallTurned90,
         {"01110", "00100", "00000", "00000", "01110", "00100"}},
        {"DoubleChevronUp",
         CVzPaintManager::glyphDoubleChevronUp,
         {"0001000", "0011100", "0110110", "1100011", "0001000", "0011100", "0110110", "1100011"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Rows(row.glyph), row.cells) << row.name;
}

// The expected cells are computed rather than drawn. The split variant is the same triangle plus a
// line down column 0 through all 16 rows.
TEST(GlyphTableTest, SubmenuArrowsAreSixCellTrianglesAtColumnsSixToEleven)
{
    for (const Glyph* glyph :
         {&CVzPaintManager::glyphSubmenuArrow, &CVzPaintManager::glyphSubmenuArrowSplit}) {
        ASSERT_EQ(glyph->GetSize(), CSize(12, 16));
        // The glyphs are told apart by address, which works because the loop runs over pointers to
        // the members themselves.
        const bool split = glyph == &CVzPaintManager::glyphSubmenuArrowSplit;
        for (int y = 0; y < 16; ++y) {
            // Row 3 holds one cell, row 8 six, row 13 one again.
            const int length = (y < 3 || y > 13) ? 0 : 6 - std::abs(8 - y);
            for (int x = 0; x < 12; ++x) {
                const bool set = (x >= 6 && x < 6 + length) || (split && x == 0);
                EXPECT_EQ(glyph->GetAt(x, y), set ? 1u : 0u) << (split ? "split " : "") << x << "," << y;
            }
        }
    }
}

// The addresses are compared, so an unknown code must give the very glyph of code 0 and not a
// lookalike; callers always have a glyph to work with. The count itself is tested because it is
// the first code past the end.
TEST(GlyphTableTest, UnknownCodesGiveTheEmptyGlyph)
{
    for (int code : {-1, CVzPaintManager::kGlyphCount, 1000})
        EXPECT_EQ(&CVzPaintManager::stat_GetGlyph(code), &CVzPaintManager::stat_GetGlyph(0)) << code;
}

// Region and glyph must agree cell by cell, with one unit of the region for each cell.
TEST(GlyphRegionTest, CoversExactlyTheSetCells)
{
    const Glyph& cross = CVzPaintManager::stat_GetGlyph(1);
    CRgn region;
    ASSERT_NE(cross.BuildRegion(region, CVzPaintManager::stat_IsGlyphCellTransparent, nullptr), nullptr);
    int covered = 0;
    // The scan goes one cell beyond each side, so a region that spilled over the glyph's edge
    // would be noticed. The bounds are tested before GetAt, which is therefore called only for
    // cells that exist.
    for (int y = -1; y <= cross.m_nHeight; ++y)
        for (int x = -1; x <= cross.m_nWidth; ++x) {
            const bool inside = ::PtInRegion(region, x, y) != FALSE;
            const bool set =
                x >= 0 && y >= 0 && x < cross.m_nWidth && y < cross.m_nHeight && cross.GetAt(x, y);
            EXPECT_EQ(inside, set) << x << "," << y;
            covered += inside;
        }
    // The bold cross: rows of 4, 4, 4, 2, 4, 4, 4 cells.
    EXPECT_EQ(covered, 26);
}

// Separates two results that are easily confused: no region at all, for a glyph without a cell
// array, and a region that exists but covers nothing.
TEST(GlyphRegionTest, ReplacesTheOldHandleAndGivesNoneForAGlyphWithoutCells)
{
    CRgn region;
    // The region starts with a handle so that the test can see it go: after the failed build the
    // old 50 x 50 shape must not remain.
    region.CreateRectRgn(0, 0, 50, 50);
    const Glyph none;
    EXPECT_EQ(none.BuildRegion(region, CVzPaintManager::stat_IsGlyphCellTransparent, nullptr), nullptr);
    EXPECT_EQ(region.GetSafeHandle(), nullptr);

    // A glyph whose cells are all transparent gives an empty region, not none.
    ASSERT_NE(CVzPaintManager::stat_GetGlyph(0).BuildRegion(
                  region, CVzPaintManager::stat_IsGlyphCellTransparent, nullptr),
              nullptr);
    RECT box;
    // NULLREGION is the system's answer for a valid but empty region; an invalid handle would give
    // ERROR.
    EXPECT_EQ(::GetRgnBox(region, &box), NULLREGION);
}

TEST(GlyphRegionTest, TheFilterDecidesAndSeesTheCookie)
{
    // A filter that keeps out everything but colour 2 of the filled-square plus: its 7 x 7 fill less the
    // plus sign's 9 cells inside it.
    auto keepFill = [](const Glyph&, int, int, UINT value, LPVOID cookie) {
        // Returning true leaves the cell out. The cookie carries the wanted colour, since a
        // function without captures has no other way to receive it.
        return value != *static_cast<UINT*>(cookie);
    };
    UINT fill = 2;
    CRgn region;
    ASSERT_NE(CVzPaintManager::stat_GetGlyph(50).BuildRegion(region, keepFill, &fill), nullptr);
    int covered = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            covered += ::PtInRegion(region, x, y) != FALSE;
    // The frame takes the outer ring of the 9 x 9 cells and leaves 7 x 7 = 49. The plus has two
    // strokes of 5 that share their centre, 5 + 5 - 1 = 9 cells, so 40 remain.
    EXPECT_EQ(covered, 49 - 9);
}

} // namespace
