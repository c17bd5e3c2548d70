// Conversions to GDI objects, icons and regions; alpha editing; mirroring and rotation.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include "framework/include/afxwin.h"

using namespace image_test;

namespace {

// Copies the rectangles that make up a region. A failed query gives size 0 and so an empty vector.
std::vector<RECT> RegionRects(HRGN region)
{
    std::vector<RECT> rects;
    // With a null buffer GetRegionData returns the number of bytes needed, so it is called twice.
    DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<BYTE> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    // The RECTs follow the header in the buffer. They are copied out because the buffer goes away
    // on return.
    if (size && GetRegionData(region, size, data))
        rects.assign(reinterpret_cast<RECT*>(data->Buffer),
                     reinterpret_cast<RECT*>(data->Buffer) + data->rdh.nCount);
    return rects;
}

TEST(Regions, ColorRangeCutsOutKeyedPixelsAndMirrors)
{
    CVzBitmap image;
    image.CreateFilled(RGB(255, 0, 255), SIZE{6, 2}); // all key
    // Right and bottom are exclusive, so this paints pixels 1 and 2 of the first row.
    image.FillRectColorAlpha(RGB(10, 20, 30), RECT{1, 0, 3, 1}, 255);
    image.SetPixelColorAlpha(5, 1, RGB(250, 0, 255), -1); // outside a tolerance of 0 only
    for (bool mirror : {false, true}) {
        // Mirroring maps x to 5 - x in this image of width 6: the painted pixels 1 and 2 move to 4
        // and 3, and the near-key pixel 5 moves to 0. Each probe below names both positions.
        HRGN region = image.CreateRegionFromColorRange(mirror, RGB(255, 0, 255), RGB(0, 0, 0));
        ASSERT_NE(region, nullptr);
        EXPECT_TRUE(PtInRegion(region, mirror ? 4 : 1, 0));
        EXPECT_TRUE(PtInRegion(region, mirror ? 3 : 2, 0));
        EXPECT_FALSE(PtInRegion(region, mirror ? 5 : 0, 0));
        EXPECT_TRUE(PtInRegion(region, mirror ? 0 : 5, 1));
        EXPECT_FALSE(PtInRegion(region, mirror ? 2 : 3, 1));
        // The caller owns the region and must delete it on each pass.
        DeleteObject(region);
    }
    // Red is compared with red: a key of pure red must not cut out blue pixels.
    CVzBitmap blue;
    blue.CreateFilled(RGB(0, 0, 255), SIZE{2, 2});
    HRGN all = blue.CreateRegionFromColorRange(false, RGB(255, 0, 0), RGB(0, 0, 0));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(PtInRegion(all, 1, 1));
    DeleteObject(all);
    // A tolerance widens the key range.
    HRGN none = image.CreateRegionFromColorRange(false, RGB(0, 0, 0), RGB(255, 255, 255));
    // A tolerance of 255 per channel takes in every colour, so no pixel is left. The result is
    // then null and not an empty region.
    EXPECT_EQ(none, nullptr);
}

// Builds a region with far more rectangles than a simple shape needs and checks that none is lost
// or counted twice.
TEST(Regions, LargeImagesBuildInBatches)
{
    CVzBitmap image;
    image.CreateFilled(RGB(0, 0, 0), SIZE{200, 100});
    for (int y = 0; y < 100; ++y)
        for (int x = y % 2; x < 200; x += 2)
            image.SetPixelColorAlpha(x, y, RGB(255, 0, 255), -1); // 10000 single-pixel runs
    HRGN region = image.CreateRegionFromColorRange(false, RGB(255, 0, 255), RGB(0, 0, 0));
    ASSERT_NE(region, nullptr);
    // In the checkerboard each of the 100 rows keeps 100 pixels. No two of them share an edge and
    // neighbouring rows differ, so GDI cannot merge any, and the count must be exactly 100 * 100.
    EXPECT_EQ(RegionRects(region).size(), 10000u);
    DeleteObject(region);
}

// The region follows the skin's corners, which keep their size, while the destination is larger
// than the skin.
TEST(Regions, SkinFrameCutsTransparentCornerPixels)
{
    CVzBitmap skin;
    skin.CreateFilled(RGB(1, 1, 1), SIZE{6, 6}, 255);
    skin.SetPixelColorAlpha(0, 0, kNoColor, 0); // top-left corner pixel transparent
    skin.SetPixelColorAlpha(5, 5, kNoColor, 0); // bottom-right
    const RECT destination{10, 10, 30, 20}, padding{2, 2, 2, 2};
    // The destination covers x 10 to 29 and y 10 to 19. Skin pixel (0, 0) lands on (10, 10) and
    // (5, 5) on (29, 19); (11, 10) is skin pixel (1, 0), which is opaque.
    HRGN frame = skin.CreateSkinFrameRegionWhole(false, destination, padding, 0, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(PtInRegion(frame, 10, 10));
    EXPECT_FALSE(PtInRegion(frame, 29, 19));
    EXPECT_TRUE(PtInRegion(frame, 11, 10));
    EXPECT_TRUE(PtInRegion(frame, 20, 15));
    DeleteObject(frame);
    // Mirrored, the top-left skin pixel lands at the top right, on (29, 10), and (10, 10) shows
    // the opaque pixel (5, 0).
    HRGN mirrored = skin.CreateSkinFrameRegionWhole(true, destination, padding, 0, 0);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_FALSE(PtInRegion(mirrored, 29, 10));
    EXPECT_TRUE(PtInRegion(mirrored, 10, 10));
    DeleteObject(mirrored);
    CVzBitmap opaque;
    opaque.CreateFilled(RGB(1, 1, 1), SIZE{6, 6}, 255);
    // With no transparent pixel there is nothing to cut, and the answer is null. Null therefore
    // does not by itself mean that the call failed.
    EXPECT_EQ(opaque.CreateSkinFrameRegionWhole(false, destination, padding, 0, 0), nullptr);
}

TEST(Conversions, DibSectionsKeepPixelsAndFlatteningBlendsOverTheBackground)
{
    CVzBitmap image;
    // Blue with alpha 0 everywhere except one opaque red pixel: the two extremes, where blending
    // has an exact result.
    image.CreateFilled(RGB(0, 0, 255), SIZE{3, 2}, 0);
    image.SetPixelColorAlpha(1, 0, RGB(255, 0, 0), 255);
    HBITMAP section = image.CreateDibSection(false);
    ASSERT_NE(section, nullptr);
    CVzBitmap back;
    ASSERT_TRUE(back.AssignFromHBitmap(section, false, true));
    // The image has taken its pixels from the section by now; the handle belongs to the test and
    // is deleted here.
    DeleteObject(section);
    BYTE alpha;
    EXPECT_EQ(back.GetPixelColor(1, 0, &alpha), RGB(255, 0, 0));
    EXPECT_EQ(alpha, 255);
    back.GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(alpha, 0);

    void* bits = nullptr;
    // Each pixel is blended over green: alpha 0 leaves pure green whatever the colour beneath,
    // alpha 255 leaves the pixel's own red.
    HBITMAP flat = image.CreateFlattenedDibSection(&bits, RGB(0, 255, 0));
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(bits, nullptr);
    CVzBitmap flattened;
    ASSERT_TRUE(flattened.AssignFromHBitmap(flat));
    DeleteObject(flat);
    EXPECT_EQ(flattened.GetPixelColor(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(flattened.GetPixelColor(1, 0), RGB(255, 0, 0));
}

// The image already uses magenta for an opaque pixel, so magenta cannot mark transparency and
// another colour must be found.
TEST(Conversions, ColorKeyedBitmapPicksAnUnusedKey)
{
    CVzBitmap image;
    image.CreateFilled(RGB(255, 0, 255), SIZE{2, 1}, 255);
    image.SetPixelColorAlpha(1, 0, RGB(9, 9, 9), 0);
    HBITMAP keyed = nullptr;
    COLORREF key = 0;
    void* bits = nullptr;
    CArray<COLORREF, COLORREF> colours;
    ASSERT_TRUE(image.CreateColorKeyedHBitmap(&keyed, &key, &colours, &bits));
    EXPECT_EQ(key, RGB(0, 255, 0));
    // The image has two colours and the list three entries: the chosen key is put in front of
    // them, at index 0.
    ASSERT_EQ(colours.GetSize(), 3);
    EXPECT_EQ(colours[0], key);
    CVzBitmap result;
    ASSERT_TRUE(result.AssignFromHBitmap(keyed));
    DeleteObject(keyed);
    EXPECT_EQ(result.GetPixelColor(1, 0), key); // the transparent pixel shows the key
    EXPECT_EQ(result.GetPixelColor(0, 0), RGB(255, 0, 255));
}

// The same 16x16 picture as an icon without an alpha channel: a square of RGB(0, 0, 200) in 4..12, the
// rest transparent by the mask.
HICON MaskedSquareIcon()
{
    HDC screen = GetDC(nullptr);
    // The bitmap must be made compatible with the screen. A new memory DC holds a monochrome
    // bitmap, and a bitmap made from it would have one bit per pixel.
    HBITMAP colour = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colour);
    RECT all{0, 0, 16, 16}, square{4, 4, 12, 12};
    // The area outside the square must be black: an icon's colours are XORed onto what the mask
    // keeps, and black leaves that unchanged.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    FillRect(dc, &square, blue);
    DeleteObject(blue);
    // The bitmap has to be out of the DC before the icon is made from it and before it can be
    // deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // A 16-pixel row of a 1-bit bitmap is exactly one WORD, the alignment CreateBitmap expects. A
    // set bit means transparent, a clear one shows the colour.
    WORD rows[16];
    for (int y = 0; y < 16; ++y)
        rows[y] = y >= 4 && y < 12 ? WORD(0x0ff0) : WORD(0xffff); // bytes 0xf0 0x0f: columns 4..11 clear
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, rows);
    // TRUE makes an icon and not a cursor; the hot spot fields are then ignored.
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here. The icon itself passes to
    // the caller, who destroys it.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

// The same picture is read from an icon with real alpha and from one with a mask, each with both
// values of the second argument. All four results must agree.
TEST(Conversions, IconRoundTripKeepsOpaqueAndTransparentPixels)
{
    CVzBitmap image;
    image.CreateFilled(RGB(255, 0, 255), SIZE{16, 16}, 0);
    image.FillRectColorAlpha(RGB(0, 0, 200), RECT{4, 4, 12, 12}, 255);
    const struct
    {
        const char* kind;
        HICON icon;
    } icons[] = {{"alpha channel", image.CreateHIcon(false)}, {"mask", MaskedSquareIcon()}};
    for (const auto& row : icons) {
        ASSERT_NE(row.icon, nullptr) << row.kind;
        for (bool direct : {false, true}) {
            CVzBitmap back;
            ASSERT_TRUE(back.AssignFromHIcon(row.icon, direct)) << row.kind << direct;
            EXPECT_EQ(back.GetSize().cx, 16) << row.kind << direct;
            BYTE alpha = 0;
            EXPECT_EQ(back.GetPixelColor(6, 6, &alpha), RGB(0, 0, 200)) << row.kind << direct;
            EXPECT_EQ(alpha, 255) << row.kind << direct;
            // The points lie at the corner, to the right of the square and below it, so a mask
            // shifted or swapped between rows and columns is noticed.
            for (POINT outside : {POINT{0, 0}, POINT{13, 6}, POINT{6, 13}}) {
                back.GetPixelColor(outside.x, outside.y, &alpha);
                EXPECT_EQ(alpha, 0) << row.kind << direct << " at " << outside.x << "," << outside.y;
            }
        }
        DestroyIcon(row.icon);
    }
    CVzBitmap none;
    // A null icon counts as success and leaves the image empty, unlike a null HBITMAP, which gives
    // false.
    EXPECT_TRUE(none.AssignFromHIcon(nullptr));
    EXPECT_TRUE(none.IsEmpty());
}

TEST(Conversions, IconReplacesGreysWithSystemColours)
{
    CVzBitmap image;
    image.CreateFilled(RGB(192, 192, 192), SIZE{4, 4}, 255);
    HICON icon = image.CreateHIcon(true);
    ASSERT_NE(icon, nullptr);
    CVzBitmap back;
    ASSERT_TRUE(back.AssignFromHIcon(icon, true));
    DestroyIcon(icon);
    // The expected colour is asked for at run time, since it depends on the user's colour scheme.
    EXPECT_EQ(back.GetPixelColor(1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST(Conversions, DcAreaAndBitmapRectangles)
{
    MemoryCanvas canvas(6, 6, RGB(1, 2, 3));
    RECT red{2, 2, 4, 4};
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(canvas.Dc(), &red, brush);
    DeleteObject(brush);
    CVzBitmap area;
    // The area starts at (1, 1), so canvas pixel (2, 2), the first red one, becomes pixel (1, 1)
    // of the image.
    ASSERT_TRUE(area.AssignFromDcArea(canvas.Dc(), RECT{1, 1, 5, 5}));
    BYTE alpha;
    EXPECT_EQ(area.GetPixelColor(1, 1, &alpha), RGB(200, 0, 0));
    // The copy is opaque, although FillRect knows nothing of alpha.
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(area.GetPixelColor(0, 0), RGB(1, 2, 3));
    EXPECT_FALSE(area.AssignFromHBitmap(nullptr));
    // The second argument turns the failure into an exception, thrown as a pointer in the MFC
    // manner.
    EXPECT_THROW(area.AssignFromHBitmap(nullptr, true), CUserException*);
}

TEST(Conversions, CopyHBitmapAreaAndBitmapRectangles)
{
    CVzBitmap image;
    image.CreateFilled(RGB(1, 2, 3), SIZE{5, 5});
    image.SetPixelColorAlpha(3, 2, RGB(90, 80, 70), -1);
    HBITMAP whole = image.CreateDibSection(false);
    ASSERT_NE(whole, nullptr);
    for (bool withBits : {true, false}) {
        void* bits = nullptr;
        // The area begins at (2, 1) and is 3 x 3, so the marked pixel (3, 2) turns up at (1, 1).
        RECT area{2, 1, 5, 4};
        HBITMAP copy = CopyHBitmapArea(whole, &area, withBits ? &bits : nullptr);
        ASSERT_NE(copy, nullptr) << withBits;
        EXPECT_EQ(bits != nullptr, withBits);
        CVzBitmap back;
        ASSERT_TRUE(back.AssignFromHBitmap(copy)) << withBits;
        DeleteObject(copy);
        EXPECT_EQ(back.GetSize().cx, 3) << withBits;
        EXPECT_EQ(ColorText(back.GetPixelColor(1, 1)), ColorText(RGB(90, 80, 70))) << withBits;
    }
    CBitmap source, target, none;
    // A null area stands for the whole bitmap. The CBitmap objects own the attached handles and
    // delete them, while the plain handle in whole is deleted at the end.
    source.Attach(CopyHBitmapArea(whole, nullptr, nullptr));
    // The target starts as a single pixel. A GDI bitmap cannot change its size, so the width of 2
    // found below shows that the target received a new bitmap.
    target.Attach(CreateBitmap(1, 1, 1, 32, nullptr));
    RECT area{3, 2, 5, 4};
    ASSERT_TRUE(CopyBitmapIntoGdiObject(target, source, &area, nullptr));
    CVzBitmap copied;
    ASSERT_TRUE(copied.AssignFromHBitmap(static_cast<HBITMAP>(target.GetSafeHandle())));
    EXPECT_EQ(copied.GetSize().cx, 2);
    EXPECT_EQ(copied.GetPixelColor(0, 0), RGB(90, 80, 70));
    // A source without a bitmap is refused.
    EXPECT_FALSE(CopyBitmapIntoGdiObject(target, none, nullptr, nullptr));

    CVzBitmap part;
    // The second rectangle reaches x = 6 in a bitmap 5 wide. It is refused and not cut to fit.
    RECT inside{3, 2, 4, 3}, outside{3, 2, 6, 3};
    ASSERT_TRUE(part.AssignFromHBitmapRect(whole, &inside));
    EXPECT_EQ(part.GetPixelColor(0, 0), RGB(90, 80, 70));
    EXPECT_FALSE(part.AssignFromHBitmapRect(whole, &outside));
    DeleteObject(whole);
}

// Without a bits pointer the copy keeps the source's own format, whatever the screen's: the same depth,
// and for indexed images the same colour table, so that every pixel keeps its value.
TEST(Conversions, CopyHBitmapAreaWithoutBitsKeepsTheSourceFormat)
{
    // The area starts at column 8 and is 16 wide. At 1 bit both are whole bytes, so the rows can
    // be compared byte by byte without shifting.
    const int width = 24, height = 6;
    const RECT area{8, 2, 24, 5};
    for (WORD depth : {WORD(1), WORD(8), WORD(16)}) {
        // BITMAPINFO declares room for one colour; this gives it the 256 that an 8-bit section
        // reads.
        struct
        {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        // A positive height makes the section's rows run bottom-up in memory. The comparison below
        // reads both bitmaps through GetBitmapBits and so does not depend on that.
        info.header = {sizeof(BITMAPINFOHEADER), width, height, 1, depth, BI_RGB};
        for (int i = 0; i < 256; ++i)
            info.colors[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
        void* bits = nullptr;
        HBITMAP source = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                          &bits, nullptr, 0);
        ASSERT_NE(source, nullptr) << depth;
        const std::size_t sectionBytes = std::size_t(ImageRowStride(width, depth)) * height;
        // The factor 37 is odd, so the values repeat only after 256 bytes. The 1-bit and 8-bit
        // sections are shorter than that, and a copy taken from the wrong place cannot match by
        // chance.
        for (std::size_t k = 0; k < sectionBytes; ++k) // 5-5-5 pixels leave their top bit clear
            static_cast<BYTE*>(bits)[k] = BYTE((k * 37 + 11) & (depth == 16 && k % 2 ? 0x7F : 0xFF));
        HBITMAP copy = CopyHBitmapArea(source, &area, nullptr);
        ASSERT_NE(copy, nullptr) << depth;
        BITMAP copied{};
        GetObjectW(copy, sizeof copied, &copied);
        EXPECT_EQ(copied.bmBitsPixel, depth);
        EXPECT_EQ(copied.bmWidth, area.right - area.left) << depth;
        EXPECT_EQ(copied.bmHeight, area.bottom - area.top) << depth;
        // With another depth the line lengths below would not fit the copy, so the comparison is
        // skipped after the failure has been reported.
        if (copied.bmBitsPixel == depth) {
            // Both read as top-down rows of their own format, each padded to a word.
            auto lineBytes = [depth](int pixels) { return (pixels * depth + 15) / 16 * 2; };
            auto lines = [](HBITMAP bitmap, int lineBytes, int count) {
                std::vector<BYTE> bytes(std::size_t(lineBytes) * count);
                GetBitmapBits(bitmap, LONG(bytes.size()), bytes.data());
                return bytes;
            };
            // At 1 bit the source's 24 pixels need (24 + 15) / 16 * 2 = 4 bytes and the copy's 16
            // pixels need 2. A DIB row would be padded to 4 bytes in both.
            const int sourceLine = lineBytes(width), copyLine = lineBytes(copied.bmWidth);
            const std::vector<BYTE> whole = lines(source, sourceLine, height);
            const std::vector<BYTE> part = lines(copy, copyLine, copied.bmHeight);
            // For depths 1, 8 and 16 the area is 2, 16 and 32 bytes wide and starts at byte 1, 8
            // and 16.
            const int areaBytes = (area.right - area.left) * depth / 8, areaStart = area.left * depth / 8;
            for (int y = 0; y < copied.bmHeight; ++y) {
                const BYTE* expected = &whole[std::size_t(y + area.top) * sourceLine + areaStart];
                EXPECT_EQ(std::vector<BYTE>(&part[std::size_t(y) * copyLine],
                                            &part[std::size_t(y) * copyLine] + areaBytes),
                          std::vector<BYTE>(expected, expected + areaBytes))
                    << depth << " bits, line " << y;
            }
        }
        DeleteObject(copy);
        DeleteObject(source);
    }
}

// The steps build on each other: each one starts from the alpha values the last one left.
TEST(AlphaEditing, RangesRectsFramesAndAdjustment)
{
    CVzBitmap image;
    image.CreateFilled(RGB(255, 0, 255), SIZE{4, 4}, 255);
    image.SetPixelColorAlpha(1, 1, RGB(10, 10, 10), 100);
    // Magenta pixels get alpha 0; the single dark pixel lies outside the range and keeps 100.
    ASSERT_TRUE(image.SetAlphaInColorRange(RGB(255, 0, 255), RGB(0, 0, 0), 0));
    BYTE alpha;
    image.GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(alpha, 0);
    image.GetPixelColor(1, 1, &alpha);
    EXPECT_EQ(alpha, 100);

    // An adjustment of 1 lifts 100 to 255, and -1 takes it down to 0.
    ASSERT_TRUE(image.AdjustAlpha(1));
    image.GetPixelColor(1, 1, &alpha);
    EXPECT_EQ(alpha, 255);
    image.GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(alpha, 0); // zero stays zero
    ASSERT_TRUE(image.AdjustAlpha(-1));
    image.GetPixelColor(1, 1, &alpha);
    EXPECT_EQ(alpha, 0);

    // The two colours override the alpha of 50: pixels of the first become fully transparent,
    // those of the second fully opaque. Each pixel of this image has one of the two.
    ASSERT_TRUE(image.SetAlphaInRect(RECT{0, 0, 4, 4}, 50, RGB(10, 10, 10), RGB(255, 0, 255)));
    image.GetPixelColor(1, 1, &alpha);
    EXPECT_EQ(alpha, 0);
    image.GetPixelColor(2, 2, &alpha);
    EXPECT_EQ(alpha, 255);

    // Clears everything first, so that any alpha found afterwards comes from the frame.
    image.SetAlphaInRect(RECT{0, 0, 4, 4}, 0);
    // The frame is one pixel wide on each side: (0, 3) lies in it and gets 200, (1, 1) lies inside
    // and stays at 0.
    ASSERT_TRUE(image.SetAlphaInFrame(RECT{0, 0, 4, 4}, RECT{1, 1, 1, 1}, 200));
    image.GetPixelColor(0, 3, &alpha);
    EXPECT_EQ(alpha, 200);
    image.GetPixelColor(1, 1, &alpha);
    EXPECT_EQ(alpha, 0);
}

TEST(Geometry, FlipExchangesColumnsAndRowsInTheRectangle)
{
    CVzBitmap image;
    image.CreateFilled(RGB(0, 0, 0), SIZE{3, 2});
    for (int x = 0; x < 3; ++x)
        image.SetPixelColorAlpha(x, 0, RGB(x * 50, 0, 0), -1);
    // The first row holds reds of 0, 50 and 100, which become 100, 50 and 0. The middle column
    // stays where it is.
    ASSERT_TRUE(image.FlipHorizontally());
    EXPECT_EQ(image.GetPixelColor(0, 0), RGB(100, 0, 0));
    EXPECT_EQ(image.GetPixelColor(1, 0), RGB(50, 0, 0));
    EXPECT_EQ(image.GetPixelColor(2, 0), RGB(0, 0, 0));
    // The vertical flip works on the result of the first one, so the red of 100 moves from row 0
    // to row 1 in the same column.
    ASSERT_TRUE(image.Flip(false, true));
    EXPECT_EQ(image.GetPixelColor(0, 1), RGB(100, 0, 0));
    // With neither direction asked for the call returns false.
    EXPECT_FALSE(image.Flip(false, false));
}

TEST(Geometry, RotatedFrames)
{
    // Three 4 x 2 frames side by side; frame f has its pixel (x, y) coloured (f, x, y).
    CVzBitmap source;
    source.CreateFilled(RGB(0, 0, 0), SIZE{12, 2});
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                source.SetPixelColorAlpha(f * 4 + x, y, RGB(f, x, y), -1);
    struct Case
    {
        int angle;
        bool sideBySide;
        SIZE size;
        int x, y; // where frame 1's pixel (1, 0) lands
    };
    // Within a 4 x 2 frame, pixel (1, 0) turns clockwise to (1, 1) at 90 degrees, to (2, 1) at 180
    // and to (0, 2) at 270. The start of frame 1 is added: x = 2 for the turned frames side by
    // side, y = 2 for the stacked ones, and x = 4 for the unturned ones.
    const Case cases[] = {{90, true, {6, 4}, 2 + 1, 1},
                          {180, false, {4, 6}, 2, 2 + 1},
                          {270, true, {6, 4}, 2 + 0, 2},
                          {360, true, {12, 2}, 4 + 1, 0}};
    for (const Case& c : cases) {
        CVzBitmap rotated;
        ASSERT_TRUE(rotated.AssignRotatedFrames(source, c.angle, 3, 4, 2, true, c.sideBySide)) << c.angle;
        EXPECT_EQ(rotated.GetSize().cx, c.size.cx) << c.angle;
        EXPECT_EQ(rotated.GetSize().cy, c.size.cy) << c.angle;
        EXPECT_EQ(ColorText(rotated.GetPixelColor(c.x, c.y)), ColorText(RGB(1, 1, 0))) << c.angle;
    }
    CVzBitmap rotated;
    // Angles that are not quarter turns are refused, and so is an empty source.
    EXPECT_FALSE(rotated.AssignRotatedFrames(source, 45, 3, 4, 2, true, true));
    EXPECT_FALSE(rotated.AssignRotatedFrames(CVzBitmap(), 90, 3, 4, 2, true, true));
}

} // namespace

// Systems before NT 5 get an icon built from a monochrome mask: the transparent colour is clear
// whatever alpha the image holds, drawn or read back.
TEST(Conversions, OldSystemsBuildTheIconFromAMonochromeMask)
{
    CVzBitmap image;
    // Every pixel is opaque, so a transparent one in the result can come only from its magenta
    // colour.
    image.CreateFilled(RGB(255, 0, 255), SIZE{16, 16}, 255);
    image.FillRectColorAlpha(RGB(0, 0, 200), RECT{4, 4, 12, 12}, 255);
    // One grey pixel inside the square checks that the change to system colours also works on this
    // path.
    image.SetPixelColorAlpha(5, 4, RGB(192, 192, 192), 255);
    // The flags are global and other code reads them, so the real value is kept for restoring.
    const BYTE saved = g_PaintManagerHolder.m_nOsFlagsA;
    for (BYTE flags : {CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin9x,
                       BYTE(CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt | CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt4)}) {
        g_PaintManagerHolder.m_nOsFlagsA = flags;
        HICON icon = image.CreateHIcon(true);
        // Restored straight after the call and before the ASSERT, which may leave the test; later
        // tests would otherwise run with the altered flags.
        g_PaintManagerHolder.m_nOsFlagsA = saved;
        ASSERT_NE(icon, nullptr) << int(flags);
        for (bool direct : {true, false}) {
            CVzBitmap back;
            ASSERT_TRUE(back.AssignFromHIcon(icon, direct));
            // Starts at 255, so a call that left the variable untouched could not pass for a
            // transparent pixel.
            BYTE alpha = 255;
            back.GetPixelColor(0, 0, &alpha);
            EXPECT_EQ(alpha, 0) << int(flags) << direct;
            EXPECT_EQ(back.GetPixelColor(6, 6, &alpha), RGB(0, 0, 200)) << int(flags) << direct;
            EXPECT_EQ(alpha, 255) << int(flags) << direct;
            EXPECT_EQ(back.GetPixelColor(5, 4), GetSysColor(COLOR_BTNFACE)) << int(flags) << direct;
        }
        DestroyIcon(icon);
    }
}
