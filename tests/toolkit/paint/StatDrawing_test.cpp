/*
 * Checks the paint manager's static drawing helpers, which need no theme object: text measuring,
 * colour mixing, bitmap recolouring, lines and outlines, checker bitmaps, keyed blits and icons.
 * Most tests paint on a small Surface and compare its pixels, often as rows of characters in which
 * a legend gives each colour a letter. Helpers that return a bitmap are read back through a memory
 * DC instead, and icons are first drawn onto a Surface. Handles created by the helpers belong to
 * the test, which deletes them once their pixels have been read.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManager.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

// The three colours differ from one another, so that each can have its own letter in a picture.
constexpr COLORREF kInk = RGB(200, 10, 10), kOther = RGB(10, 10, 200), kLine = RGB(250, 250, 0);

// ---- Text measuring ----

TEST(StatTextTest, TabsAreExpandedAndTheRectangleStartsAtTheOrigin)
{
    // The surface only lends its DC for measuring; its 8 x 8 size does not limit the text.
    Surface surface(8, 8);
    HFONT font = HFONT(::GetStockObject(DEFAULT_GUI_FONT));
    RECT withTab, withSpace;
    const RECT returned = CVzPaintManager::stat_CalcTextRect(withTab, surface.Dc(), font, L"a\tb", DT_SINGLELINE);
    CVzPaintManager::stat_CalcTextRect(withSpace, surface.Dc(), font, L"a b", DT_SINGLELINE);
    // The measured rectangle comes back twice, through the first argument and as the return value,
    // and the two must agree.
    EXPECT_TRUE(::EqualRect(&returned, &withTab));
    EXPECT_EQ(withTab.left, 0);
    EXPECT_EQ(withTab.top, 0);
    // An expanded tab reaches the next tab stop, far wider than a space.
    EXPECT_GT(withTab.right, withSpace.right + 10);
    // The width equals the right edge only because the rectangle starts at 0.
    EXPECT_EQ(CVzPaintManager::stat_CalcTextWidth(surface.Dc(), font, L"a b"), withSpace.right);
    // The DC's own font is back afterwards.
    EXPECT_NE(::GetCurrentObject(surface.Dc().m_hDC, OBJ_FONT), HGDIOBJ(font));
}

// ---- Colour arithmetic ----

TEST(StatColorsTest, BlendWeightsAndTheirLimits)
{
    // The weight is the first colour's share of 255, and values outside 0..255 act like the nearer
    // limit. Weight 51 is one fifth: red is 200 / 5 + 10 * 4 / 5 = 48, green stays 10, and blue is
    // 10 / 5 + 200 * 4 / 5 = 162.
    const struct
    {
        int weight;
        COLORREF expected;
    } rows[] = {{255, kInk}, {0, kOther}, {300, kInk}, {-5, kOther}, {51, RGB(48, 10, 162)}};
    for (const auto& row : rows)
        EXPECT_EQ(CVzPaintManager::stat_BlendColors(kInk, kOther, row.weight), row.expected) << row.weight;
}

// A 3 x 1 24-bit bitmap: key colour, a red and a grey pixel.
CBitmap* MakeStrip(CBitmap& bitmap, COLORREF key)
{
    // The single row holds 9 bytes of pixels, padded by the format to 12. With just one row the
    // padding never has to be skipped, and it makes no difference whether the rows run upwards or
    // downwards.
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 1, 1, 24, BI_RGB};
    void* bits = nullptr;
    HBITMAP handle = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    BYTE* p = static_cast<BYTE*>(bits);
    const COLORREF colors[3] = {key, RGB(200, 0, 0), RGB(100, 100, 100)};
    // A 24-bit DIB stores each pixel as blue, green, red, the reverse of the byte order in a
    // COLORREF.
    for (COLORREF c : colors) {
        *p++ = GetBValue(c);
        *p++ = GetGValue(c);
        *p++ = GetRValue(c);
    }
    // From here on the CBitmap owns the handle and deletes it, so the caller must keep the object
    // alive while it uses the bitmap.
    bitmap.Attach(handle);
    return &bitmap;
}

// Reads one pixel of the top row. A bitmap can be selected into only one DC at a time, so the old
// one is put back before the DC is deleted; that leaves the bitmap free for the next call.
COLORREF PixelOf(HBITMAP bitmap, int x)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const COLORREF color = ::GetPixel(dc, x, 0);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return color;
}

TEST(StatColorsTest, AdjustBitmapKeepsKeyRangeAndReplacesTheBitmapByA32BitCopy)
{
    constexpr COLORREF kKey = RGB(255, 0, 255);
    EXPECT_FALSE(CVzPaintManager::stat_AdjustBitmapHLS(nullptr, kKey, 0, 0, 0.5, 0));
    // A CBitmap without a handle is refused just like a null pointer.
    CBitmap empty;
    EXPECT_FALSE(CVzPaintManager::stat_AdjustBitmapHLS(&empty, kKey, 0, 0, 0.5, 0));

    CBitmap bitmap;
    MakeStrip(bitmap, RGB(250, 0, 250));
    // Kept to tell whether a call replaced the bitmap. With all three adjustments at zero the call
    // succeeds and leaves this handle in place.
    HGDIOBJ original = bitmap.GetSafeHandle();
    EXPECT_TRUE(CVzPaintManager::stat_AdjustBitmapHLS(&bitmap, kKey, 0, 0, 0, 0));
    EXPECT_EQ(bitmap.GetSafeHandle(), original);

    // The key pixel lies within key - 5 .. key + tolerance 10 per channel only with a low bound of 250.
    ASSERT_TRUE(CVzPaintManager::stat_AdjustBitmapHLS(&bitmap, RGB(250, 0, 250), RGB(10, 10, 10), 0, 0.5, 0));
    EXPECT_NE(bitmap.GetSafeHandle(), original);
    // The strip was made with 24 bits per pixel, so a depth of 32 shows that the object now holds
    // a new bitmap.
    BITMAP info = {};
    ASSERT_TRUE(::GetObject(bitmap.GetSafeHandle(), sizeof(info), &info));
    EXPECT_EQ(info.bmBitsPixel, 32);
    // Fetched only after the adjustment, because the object's handle has changed by then.
    const HBITMAP handle = HBITMAP(bitmap.GetSafeHandle());
    EXPECT_EQ(PixelOf(handle, 0), RGB(250, 0, 250));
    // The expected colours come from the same arithmetic applied to the source colours, so this
    // checks which pixels are adjusted and with what values, not the arithmetic itself.
    EXPECT_EQ(PixelOf(handle, 1), AdjustRgbByHls(RGB(200, 0, 0), 0, 0.5, 0));
    EXPECT_EQ(PixelOf(handle, 2), AdjustRgbByHls(RGB(100, 100, 100), 0, 0.5, 0));
}

TEST(StatColorsTest, CloneTakesTheTintsHueAndSaturationAtEachPixelsLightness)
{
    constexpr COLORREF kKey = RGB(255, 0, 255), kTint = RGB(0, 0, 255);
    CBitmap bitmap;
    MakeStrip(bitmap, kKey);
    // The source stays as it is and is read again below for its lightness. The clone is a bare
    // handle, so it has to be deleted by hand.
    HBITMAP clone = CVzPaintManager::stat_CloneBitmapAsDib32(HBITMAP(bitmap.GetSafeHandle()), kKey, kTint);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(PixelOf(clone, 0), kKey);
    // Lightness is midway between the largest and the smallest channel: 100 of 255 for RGB(200, 0,
    // 0) as well as for the grey pixel. With a pure blue tint both should therefore come out close
    // to RGB(0, 0, 200).
    for (int x : {1, 2}) {
        double hue, saturation, lightness, tintHue, tintSaturation, tintLightness, sourceLightness, ignored;
        RgbToHls(PixelOf(clone, x), &hue, &saturation, &lightness);
        RgbToHls(kTint, &tintHue, &tintSaturation, &tintLightness);
        // Only the source's lightness counts, so hue and saturation go into the same unused
        // variable.
        RgbToHls(PixelOf(HBITMAP(bitmap.GetSafeHandle()), x), &ignored, &ignored, &sourceLightness);
        EXPECT_NEAR(hue, tintHue, 0.01) << x;
        EXPECT_NEAR(saturation, tintSaturation, 0.02) << x;
        EXPECT_NEAR(lightness, sourceLightness, 0.01) << x;
    }
    ::DeleteObject(clone);
    EXPECT_EQ(CVzPaintManager::stat_CloneBitmapAsDib32(nullptr, kKey, kTint), nullptr);
}

// ---- Lines and outlines ----

TEST(StatLinesTest, DottedLinesSetEveryEvenPixelBeforeTheEnd)
{
    // Parity is that of the coordinate, not of the distance from the start. The horizontal line
    // from 3 to 9 sets x = 4, 6 and 8, and the vertical one from 4 to 9 sets y = 4, 6 and 8,
    // including its even start. The column picture begins at y = 2, so its marks appear at
    // positions 2, 4 and 6.
    Surface surface(12, 12);
    CVzPaintManager::stat_PaintDottedLineH(surface.Dc(), 3, 9, 1, kInk);
    CVzPaintManager::stat_PaintDottedLineV(surface.Dc(), 1, 4, 9, kInk);
    const std::map<COLORREF, char> legend = {{kInk, '#'}};
    EXPECT_EQ(surface.Picture(0, 1, 11, 1, legend)[0], "....#.#.#..");
    std::string column;
    for (const std::string& row : surface.Picture(1, 2, 1, 9, legend))
        column += row;
    EXPECT_EQ(column, "..#.#.#..");
}

TEST(StatLinesTest, Outline3dLeavesOutTheCorners)
{
    // Right and bottom are exclusive, so the outline runs over columns 1..5 and rows 1..4. The
    // first colour takes the top and left sides, the second the bottom and right, and the four
    // corner pixels stay background.
    Surface surface(8, 8);
    CVzPaintManager::stat_Draw3dRectNoCorners(surface.Dc(), RECT{1, 1, 6, 5}, kInk, kOther);
    const std::vector<std::string> expected = {
        ".......", "..###..", ".#...o.", ".#...o.", "..ooo..", ".......", ".......",
    };
    EXPECT_EQ(surface.Picture(0, 0, 7, 7, {{kInk, '#'}, {kOther, 'o'}}), expected);
}

TEST(StatLinesTest, EdgeLineRunsAlongTheCodedSideOfTheInnerRectangle)
{
    // The inner rectangle covers columns 2..4 and rows 1..3, and the line takes the one row or
    // column of it on the named side. The value 7 is none of the four sides, and there the line
    // colour fills the whole inner rectangle.
    const struct
    {
        int edge;
        bool outerOnly;
        std::vector<std::string> expected;
    } rows[] = {
        {CVzPaintManager::kEdgeTop, false, {"oooooo", "o#LLLo", "o#iiio", "o#iiio", "oooooo"}},
        {CVzPaintManager::kEdgeBottom, false, {"oooooo", "o#iiio", "o#iiio", "o#LLLo", "oooooo"}},
        {CVzPaintManager::kEdgeLeft, false, {"oooooo", "o#Liio", "o#Liio", "o#Liio", "oooooo"}},
        {CVzPaintManager::kEdgeRight, false, {"oooooo", "o#iiLo", "o#iiLo", "o#iiLo", "oooooo"}},
        {7, false, {"oooooo", "o#LLLo", "o#LLLo", "o#LLLo", "oooooo"}},
        {CVzPaintManager::kEdgeTop, true, {"oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}},
    };
    for (const auto& row : rows) {
        Surface surface(8, 8);
        // The second rectangle of the drawing's signature is not used; here the outer one holds a column
        // that only the outer fill reaches.
        surface.Dc().FillSolidRect(1, 1, 1, 3, kInk);
        CVzPaintManager::stat_PaintRectWithEdgeLine(surface.Dc(), RECT{0, 0, 6, 5}, RECT{2, 1, 5, 4}, row.edge,
                                                    row.outerOnly, kOther, RGB(0, 255, 255), kLine);
        // The outer fill has covered the ink column, so it is painted again for the rows that
        // expect '#'. With outerOnly the height is 0 and nothing is painted, so the picture of
        // nothing but 'o' proves that the fill went over the earlier ink.
        surface.Dc().FillSolidRect(1, 1, 1, row.outerOnly ? 0 : 3, kInk);
        EXPECT_EQ(surface.Picture(0, 0, 6, 5, {{kOther, 'o'}, {RGB(0, 255, 255), 'i'}, {kLine, 'L'}, {kInk, '#'}}),
                  row.expected)
            << row.edge << " " << row.outerOnly;
    }
}

TEST(StatLinesTest, ShadedEllipseRunsFromColourAAtTheUpperLeftToBAtTheLowerRight)
{
    Surface surface(40, 30);
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    CVzPaintManager::stat_PaintShadedEllipseOutline(surface.Dc().m_hDC, POINT{20, 15}, 12, 8, white, black);
    // Centre 20,15 with radii 12 and 8 reaches columns 8..32 and rows 7..23; the rectangle's right
    // and bottom are one past those.
    EXPECT_EQ(surface.PaintedBounds(), CRect(8, 7, 33, 24));
    // The four extreme points and the outline's symmetry.
    for (POINT p : {POINT{8, 15}, POINT{32, 15}, POINT{20, 7}, POINT{20, 23}})
        EXPECT_NE(surface.Pixel(p.x, p.y), kBackground) << p.x << "," << p.y;
    // Half a turn about the centre takes x to 40 - x and y to 30 - y, so a pixel and its opposite
    // must both be painted or both be bare. Colours are left out because they differ by design.
    for (int y = 7; y < 24; ++y)
        for (int x = 8; x < 33; ++x)
            EXPECT_EQ(surface.Pixel(x, y) == kBackground, surface.Pixel(40 - x, 30 - y) == kBackground)
                << x << "," << y;
    // No pixel inside the outline.
    EXPECT_EQ(surface.Pixel(20, 15), kBackground);
    // Light at the upper left, dark at the lower right, in between at the other corners.
    const int upperLeft = GetRValue(surface.Pixel(20 - 8, 15 - 6));
    const int lowerRight = GetRValue(surface.Pixel(20 + 8, 15 + 6));
    EXPECT_GT(upperLeft, 240);
    EXPECT_LT(lowerRight, 15);
    const int upperRight = GetRValue(surface.Pixel(20 + 8, 15 - 6));
    EXPECT_GT(upperRight, 60);
    EXPECT_LT(upperRight, 200);
}

// ---- Bitmaps ----

std::string CheckerRow(HBITMAP bitmap, int y, COLORREF a, COLORREF b, COLORREF hole)
{
    // Spells the first 8 pixels of a row as '1', '2' or 'h' for a hole; a colour that is none of
    // these shows as '?', so it cannot pass unnoticed.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    std::string row;
    for (int x = 0; x < 8; ++x) {
        const COLORREF c = ::GetPixel(dc, x, y);
        row += c == a ? '1' : c == b ? '2' : c == hole ? 'h' : '?';
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return row;
}

TEST(StatBitmapsTest, CheckerMasksAndHoles)
{
    const COLORREF a = RGB(200, 0, 0), b = RGB(0, 200, 0), hole = RGB(0, 0, 200);
    // The expected rows follow from the bits of the coordinates. A pixel is a hole when x & holeX
    // or y & holeY is not zero; otherwise it takes the second colour when just one of x & maskX
    // and y & maskY is not zero. With hole masks of 2, x = 2 and 3 are holes in row 0, and all of
    // row 2 is. A hole colour of -1 turns the holes off, even with a hole mask set.
    const struct
    {
        int maskX, maskY, holeX, holeY;
        COLORREF holeColor;
        std::string row0, row1, row2;
    } rows[] = {
        {1, 1, 0, 0, hole, "12121212", "21212121", "12121212"},
        {1, 1, 1, 1, hole, "1h1h1h1h", "hhhhhhhh", "1h1h1h1h"},
        {1, 1, 2, 2, hole, "12hh12hh", "21hh21hh", "hhhhhhhh"},
        {0, 0, 1, 0, COLORREF(-1), "11111111", "11111111", "11111111"},
        {2, 0, 0, 0, hole, "11221122", "11221122", "11221122"},
    };
    for (const auto& row : rows) {
        HBITMAP bitmap = CVzPaintManager::stat_CreateCheckerBitmap(a, b, row.maskX, row.maskY, row.holeX,
                                                                   row.holeY, row.holeColor);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info = {};
        ::GetObject(bitmap, sizeof(info), &info);
        // The bitmap is 16 x 16 whatever the masks are, so the 8 columns read back are only half
        // of its width.
        EXPECT_EQ(info.bmWidth, 16);
        EXPECT_EQ(info.bmHeight, 16);
        EXPECT_EQ(CheckerRow(bitmap, 0, a, b, hole), row.row0) << row.maskX << row.holeX;
        EXPECT_EQ(CheckerRow(bitmap, 1, a, b, hole), row.row1) << row.maskX << row.holeX;
        EXPECT_EQ(CheckerRow(bitmap, 2, a, b, hole), row.row2) << row.maskX << row.holeX;
        ::DeleteObject(bitmap);
    }
    // -1 stands for the button face and highlight.
    HBITMAP bitmap = CVzPaintManager::stat_CreateCheckerBitmap(COLORREF(-1), COLORREF(-1));
    EXPECT_EQ(CheckerRow(bitmap, 0, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNHIGHLIGHT), hole),
              "12121212");
    ::DeleteObject(bitmap);
}

TEST(StatBitmapsTest, TransparentBltLeavesTheKeyColourOutAndStretchesOnlyWhenTheSizesDiffer)
{
    constexpr COLORREF kKey = RGB(255, 0, 255);
    // The source reads "k#ko" over "k#kk", with k for the key colour. The two rows differ so that
    // a copy turned upside down would show.
    Surface source(4, 2);
    source.Dc().FillSolidRect(0, 0, 4, 2, kKey);
    source.Dc().FillSolidRect(1, 0, 1, 2, kInk);
    source.Dc().FillSolidRect(3, 0, 1, 1, kOther);
    // The key has a letter of its own, so a key pixel that was copied by mistake stands out from
    // the untouched background.
    const std::map<COLORREF, char> legend = {{kInk, '#'}, {kOther, 'o'}, {kKey, 'k'}};

    Surface copy(8, 4);
    // Copied to 2,1 at its own size, the source's columns 1 and 3 land on columns 3 and 5.
    ASSERT_TRUE(CVzPaintManager::stat_TransparentBlt(copy.Dc().m_hDC, 2, 1, 4, 2, source.Dc().m_hDC, 0, 0, 4, 2,
                                                     kKey));
    EXPECT_EQ(copy.Picture(0, 0, 8, 4, legend), (std::vector<std::string>{"........", "...#.o..", "...#....",
                                                                          "........"}));
    // A negative target extent takes the source's: no stretching either.
    Surface natural(8, 4);
    ASSERT_TRUE(CVzPaintManager::stat_TransparentBlt(natural.Dc().m_hDC, 2, 1, -1, -1, source.Dc().m_hDC, 0, 0, 4,
                                                     2, kKey));
    EXPECT_EQ(natural.Picture(0, 0, 8, 4, legend), copy.Picture(0, 0, 8, 4, legend));

    // Twice the size in both directions turns each source pixel into a 2 x 2 block: the ink column
    // 1 becomes columns 2 and 3, and the key blocks still leave the background showing.
    Surface stretched(8, 4);
    ASSERT_TRUE(CVzPaintManager::stat_TransparentBlt(stretched.Dc().m_hDC, 0, 0, 8, 4, source.Dc().m_hDC, 0, 0,
                                                     4, 2, kKey));
    EXPECT_EQ(stretched.Picture(0, 0, 8, 4, legend),
              (std::vector<std::string>{"..##..oo", "..##..oo", "..##....", "..##...."}));
}

// ---- Icons ----

// The icon drawn over the background: '#' for the colour, 'A' for black, '.' where it is transparent.
std::vector<std::string> IconPicture(HICON icon, COLORREF color)
{
    // DI_NORMAL applies the icon's mask together with its image, so the surface's background
    // survives wherever the icon is transparent.
    Surface surface(16, 16);
    ::DrawIconEx(surface.Dc().m_hDC, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    return surface.Picture(0, 0, 16, 16, {{color, '#'}, {RGB(0, 0, 0), 'A'}});
}

TEST(StatIconsTest, ColourIconsShowTheirShapesOverTransparency)
{
    HICON box = CVzPaintManager::stat_CreateColorBoxIcon(kInk);
    ASSERT_NE(box, nullptr);
    for (const std::string& row : IconPicture(box, kInk))
        EXPECT_EQ(row, std::string(16, '#'));
    ::DestroyIcon(box);

    HICON frame = CVzPaintManager::stat_CreateColorFrameIcon(kInk);
    ASSERT_NE(frame, nullptr);
    // The frame spans columns 1..14 and rows 2..13 of the 16 x 16 icon. Row 4 shows that its sides
    // are two pixels thick and its inside is transparent.
    const std::vector<std::string> picture = IconPicture(frame, kInk);
    EXPECT_EQ(picture[1], std::string(16, '.'));
    EXPECT_EQ(picture[2], "." + std::string(14, '#') + ".");
    EXPECT_EQ(picture[4], ".##..........##.");
    EXPECT_EQ(picture[13], "." + std::string(14, '#') + ".");
    EXPECT_EQ(picture[14], std::string(16, '.'));
    ::DestroyIcon(frame);

    // The given colour goes to the bar below the letter, while the letter itself is black. The
    // font is a stock object and does not have to be deleted.
    HICON letter = CVzPaintManager::stat_CreateTextColorIconA(kInk, HFONT(::GetStockObject(DEFAULT_GUI_FONT)));
    ASSERT_NE(letter, nullptr);
    const std::vector<std::string> text = IconPicture(letter, kInk);
    EXPECT_EQ(text[12], std::string(16, '.'));
    // The bar fills columns 2..13 of the last three rows, and the empty row 12 keeps it apart from
    // the letter.
    for (int y = 13; y < 16; ++y)
        EXPECT_EQ(text[y], ".." + std::string(12, '#') + "..") << y;
    // The letter's shape depends on the font installed, so its black pixels are only counted, not
    // compared with a fixed picture.
    int letterPixels = 0;
    for (int y = 0; y < 12; ++y)
        letterPixels += int(std::count(text[y].begin(), text[y].end(), 'A'));
    EXPECT_GT(letterPixels, 6);
    ::DestroyIcon(letter);
}

} // namespace
