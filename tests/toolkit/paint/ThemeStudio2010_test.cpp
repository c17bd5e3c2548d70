/*
 * Checks the fixed colours and generated bitmaps of the Studio 2010 theme against literal values.
 * One installed theme is built for the whole suite and shared by the tests, which query its
 * colours, images and tab parts without repainting or reinstalling it. Images are checked by
 * sampling chosen pixels for colour and alpha, so the expected coordinates depend on the exact
 * bitmap sizes.
 */
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;

class ThemeStudio2010Test : public testing::Test
{
protected:
    // The raw static pointer takes ownership from the unique_ptr and is valid only until
    // TearDownTestSuite deletes it. It is static because gtest makes a new fixture object for each
    // test.
    static void SetUpTestSuite() { theme = MakeInstalled<CVzPaintManagerStudio2010>().release(); }
    static void TearDownTestSuite()
    {
        delete theme;
        theme = nullptr;
    }
    static CVzPaintManagerStudio2010* theme;
};

CVzPaintManagerStudio2010* ThemeStudio2010Test::theme = nullptr;

// One expected sample, with y counted from the top row. The alpha is compared even when the colour
// is not.
struct Pixel
{
    int x, y;
    COLORREF color; // -1: not checked
    int alpha;
};

void ExpectPixels(const CVzBitmap& image, std::initializer_list<Pixel> pixels)
{
    // A failed ASSERT returns from this helper only, so the calling test goes on to its next
    // check.
    ASSERT_FALSE(image.IsEmpty());
    for (const Pixel& pixel : pixels) {
        BYTE alpha = 0;
        const COLORREF color = image.GetPixelColor(pixel.x, pixel.y, &alpha);
        SCOPED_TRACE(testing::Message() << "pixel (" << pixel.x << ", " << pixel.y << ")");
        // RGB() leaves the high byte zero, so 0xFFFFFFFF can't collide with a real expected
        // colour.
        if (pixel.color != COLORREF(-1)) {
            EXPECT_EQ(color, pixel.color);
        }
        EXPECT_EQ(alpha, pixel.alpha);
    }
}

TEST_F(ThemeStudio2010Test, FixedPaletteWhateverTheSystemColours)
{
    const COLORREF menuEdge = BlendRgbByAlpha(Hex(0xE9ECEE), Hex(0x9BA7B7), 128);
    // System colour indices and the theme's own indices go through the same lookup, and several
    // share a colour: COLOR_3DFACE, 1000 and 2001 must all give D8DEE6.
    const struct
    {
        int index;
        COLORREF expected;
    } rows[] = {
        {COLOR_3DFACE, Hex(0xD8DEE6)},   {COLOR_3DHIGHLIGHT, Hex(0xE9ECEE)},
        {COLOR_3DSHADOW, Hex(0x9BA7B7)}, {COLOR_3DDKSHADOW, Hex(0x495B66)},
        {COLOR_BTNTEXT, Hex(0x1B293E)},  {COLOR_MENUTEXT, Hex(0x1B293E)},
        {COLOR_GRAYTEXT, Hex(0x909090)}, {1000, Hex(0xD8DEE6)},
        {1005, Hex(0xE9ECEE)},           {1010, Hex(0x9BA7B7)},
        {1013, Hex(0x495B66)},           {1019, Hex(0x1B293E)},
        {1020, Hex(0x909090)},           {2000, Hex(0x9BA7B7)},
        {2001, Hex(0xD8DEE6)},           {2002, Hex(0x8591A2)},
        {2003, Hex(0xFFECB5)},           {2005, Hex(0xE5C365)},
        {2006, Hex(0x495B66)},           {2008, menuEdge},
        {3002, Hex(0xBCC7D8)},           {3003, Hex(0x60728C)},
        {3016, Hex(0xE9ECEE)},           {3019, menuEdge},
        {3021, Hex(0xFFFBF0)},           {3024, Hex(0xFFF5D3)},
        {3026, Hex(0xE5C365)},           {3027, Hex(0xA2A6AB)},
        {3032, RGB(169, 193, 222)},      {3036, Hex(0xE1E3E6)},
        {1031, Hex(0x656D75)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(theme->ColorByIndex(row.index), row.expected) << "index " << row.index;
    // The brushes stay the system's.
    EXPECT_EQ(theme->BrushByIndex(COLOR_3DFACE), ::GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(theme->m_clrCaptionActive[2], Hex(0xFFEDBA));
    EXPECT_EQ(theme->m_clrCaptionButtonGlyph[1], Hex(0xCED4DD));
}

TEST_F(ThemeStudio2010Test, GeneratedImages)
{
    // In these samples even columns are opaque and odd ones transparent, while the row's parity
    // picks the colour. The last two repeat this at x 798 and 799, the right edge of the 800 wide
    // image.
    ExpectPixels(theme->m_bmpDocumentPattern, {{0, 0, Hex(0x293955), 255},
                                               {1, 0, COLORREF(-1), 0},
                                               {0, 1, Hex(0x35496A), 255},
                                               {2, 2, Hex(0x293955), 255},
                                               {798, 799, Hex(0x35496A), 255},
                                               {799, 799, COLORREF(-1), 0}});
    EXPECT_EQ(theme->m_bmpDocumentPattern.GetSize().cx, 800);

    const COLORREF edge = Hex(0xBCC7D8), inner = Hex(0xD5DCE8);
    // Pixel (1, 1) is fully transparent, yet its colour is still compared, so cutting a corner
    // must change the alpha and keep the colour beneath.
    ExpectPixels(theme->m_bmpToolBarPattern, {{0, 5, COLORREF(-1), 0},
                                              {1, 1, edge, 0},
                                              {1, 2, edge, 255},
                                              {1, 4, inner, 255},
                                              {2, 2, BlendRgbByAlpha(edge, inner, 128), 255},
                                              {5, 5, edge, 255}});

    ExpectPixels(theme->m_bmpMenuSelection, {{0, 0, COLORREF(-1), 0},
                                             {1, 1, Hex(0xE5C365), 128},
                                             {24, 0, Hex(0xE5C365), 255},
                                             {24, 32, Hex(0xFFECB5), 255},
                                             {46, 33, Hex(0xE5C365), 128}});

    // The colour at row 6 is the one m_clrCaptionActive[2] is held to in the palette test.
    ExpectPixels(theme->m_bmpCaptionActive, {{0, 0, COLORREF(-1), 64},
                                             {62, 0, COLORREF(-1), 128},
                                             {30, 6, Hex(0xFFEDBA), 255},
                                             {30, 12, Hex(0xFFE8A6), 255}});
    EXPECT_EQ(theme->m_bmpCaptionInactive.GetSize().cy, 13);

    // Horizontal expand buttons 12 x 32 with a soft left edge; vertical ones turned.
    ExpectPixels(theme->m_bmpExpandButton[0], {{5, 10, inner, 255}, {0, 10, inner, 0}, {1, 10, inner, 128}});
    ExpectPixels(theme->m_bmpExpandButton[1], {{5, 31, Hex(0xFFECB5), 255}, {11, 0, edge, 0}});
    // Buttons 0 to 2 are 12 x 32, and from index 3 on the sides are swapped to 32 x 12.
    for (int i = 0; i < CVzPaintManagerStudio2010::kExpandButtonCount; ++i) {
        const SIZE size = theme->m_bmpExpandButton[i].GetSize();
        EXPECT_EQ(size.cx, i < 3 ? 12 : 32) << "button " << i;
        EXPECT_EQ(size.cy, i < 3 ? 32 : 12) << "button " << i;
    }
}

TEST_F(ThemeStudio2010Test, TabPartsByRowAndOrientation)
{
    // Disabled and normal items have no skin, only a text colour.
    EXPECT_TRUE(theme->GetTabPart(0, 0).bmpSkin.IsEmpty());
    EXPECT_TRUE(theme->GetTabPart(1, 3).bmpSkin.IsEmpty());
    // Written raw because Hex() would clear the high byte, which is FF here and zero for the
    // normal item below.
    EXPECT_EQ(theme->GetTabPart(0, 2).clrText, 0xFFC0C0C0u);
    EXPECT_EQ(theme->GetTabPart(1, 0).clrText, 0x00FFFFFFu);

    // A hovered item: gradient, a border on top and sides, rounded top corners.
    const CVzBitmap& hovered = theme->GetTabPart(3, 0).bmpSkin;
    // Later samples read column 37, the last of 38, so a wrong width stops the test here.
    ASSERT_EQ(hovered.GetSize().cx, 38);
    // The bottom row at (5, 37) has the gradient's colour instead of the border's 9BA7B7, which
    // shows that the border leaves the bottom open.
    ExpectPixels(hovered, {{0, 0, COLORREF(-1), 64},
                           {1, 0, COLORREF(-1), 128},
                           {5, 0, Hex(0x9BA7B7), 255},
                           {0, 20, Hex(0x9BA7B7), 255},
                           {37, 37, Hex(0x9BA7B7), 255},
                           {5, 37, Hex(0x4F5F74), 255}});
    // A selected item: two gradients meeting halfway, no border.
    ExpectPixels(theme->GetTabPart(4, 0).bmpSkin, {{5, 1, COLORREF(-1), 255}, {5, 19, Hex(0xCED4DF), 255}});

    // The bottom orientation is the top one turned over: its rounded corners are at the bottom.
    const CVzPaintManagerStudio2010::TabPartRecord& bottom = theme->GetTabPart(3, 1);
    // Row y of the top orientation lands on row 37 - y: the 4F5F74 seen at (5, 37) above is now at
    // (5, 0), and the corner alpha of 64 moves from (0, 0) to (0, 37).
    ExpectPixels(bottom.bmpSkin,
                 {{37, 37, COLORREF(-1), 64}, {0, 37, COLORREF(-1), 64}, {5, 0, Hex(0x4F5F74), 255}});
    EXPECT_EQ(bottom.clrBorder, theme->GetTabPart(3, 0).clrBorder);
}

} // namespace
