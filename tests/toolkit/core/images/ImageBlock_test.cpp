// The image block's layout and the pixel access of CVzBitmap on every depth.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include "toolkit/core/images/VzBitmapCache.h"

using namespace image_test;

namespace {

struct LayoutCase
{
    WORD depth;
    DWORD pixelOffset; // from the BITMAPINFOHEADER
};

TEST(ImageBlock, LayoutPutsAlignedRowsAfterThePalette)
{
    // The offsets are the 40-byte header plus four bytes per palette entry, rounded up to a
    // multiple of 16. Depth 1 gives 40 + 8 = 48, depth 4 gives 40 + 64 = 104 and so 112, depth 8
    // gives 40 + 1024 = 1064 and so 1072. Above 8 bits there is no palette, and 40 becomes 48.
    const LayoutCase cases[] = {{1, 48}, {4, 112}, {8, 1072}, {16, 48}, {24, 48}, {32, 48}};
    for (const LayoutCase& c : cases) {
        BITMAPINFOHEADER* image = AllocImageBlock(5, 3, c.depth, 0, 0, 0, 0, 0);
        ASSERT_NE(image, nullptr) << c.depth;
        EXPECT_EQ(DWORD(ImagePixels(image) - reinterpret_cast<BYTE*>(image)), c.pixelOffset) << c.depth;
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(image) % 16, 0u) << c.depth;
        // Up to 8 bits the palette has its full 2^depth entries, whatever the image uses; deeper
        // images report none.
        EXPECT_EQ(image->biClrUsed, c.depth <= 8 ? DWORD(1) << c.depth : 0) << c.depth;
        // A width of 5 leaves an incomplete DWORD at the end of the row at every depth but 32, so
        // the padding is exercised: 24 bits need 15 bytes and take 16, 1 bit needs a single byte
        // and takes 4.
        EXPECT_EQ(ImageRowStride(image), RoundUpTo4((5 * c.depth + 7) / 8)) << c.depth;
        // Line 0 is the top line, stored last.
        EXPECT_EQ(ImageRowPointer(image, 0), ImagePixels(image) + 2 * ImageRowStride(image)) << c.depth;
        FreeImageBlock(image);
    }
}

TEST(ImageBlock, RefusesImpossibleSizesAndMapsUnknownDepthsTo8)
{
    EXPECT_EQ(AllocImageBlock(0, 5, 32, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(AllocImageBlock(5, -1, 32, 0, 0, 0, 0, 0), nullptr);
    // 30000 x 30000 x 4 is 3,600,000,000 bytes, which still fits in a DWORD but not in a signed
    // 32-bit size, so checking only for unsigned wrap-around would let it through.
    EXPECT_EQ(AllocImageBlock(30000, 30000, 32, 0, 0, 0, 0, 0), nullptr);
    BITMAPINFOHEADER* image = AllocImageBlock(2, 2, 7, 0, 0, 0, 0, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->biBitCount, 8);
    FreeImageBlock(image);
}

TEST(Bitmap, EmptyImageAnswersNeutrally)
{
    // Without a block each query has to give a fixed answer instead of reading a header: sizes and
    // depth are 0, pixel access fails, and conversions report false rather than creating an image.
    CVzBitmap image;
    RGBQUAD pixel;
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetSize().cx, 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 0);
    EXPECT_FALSE(image.GetPixel(0, 0, pixel));
    EXPECT_EQ(image.GetPixelColor(0, 0), kNoColor);
    EXPECT_FALSE(image.Make32());
    EXPECT_FALSE(image.Resample(4, 4, CVzBitmap::Filter()));
    // Copying an empty image is legal and gives another empty one.
    CVzBitmap copy(image);
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(Bitmap, CreateFilledStoresColourAndAlphaAndRefusesEmptySizes)
{
    CVzBitmap image;
    ASSERT_TRUE(image.CreateFilled(RGB(10, 20, 30), SIZE{3, 2}, 77));
    BYTE alpha = 0;
    // (2, 1) is the last pixel of the 3 x 2 image, so a fill that stops a column or a line short
    // is noticed.
    EXPECT_EQ(image.GetPixelColor(2, 1, &alpha), RGB(10, 20, 30));
    EXPECT_EQ(alpha, 77);
    EXPECT_EQ(image.GetAlphaMask(), kStandardAlphaMask);
    // A refused size must leave the previous image in place, so the size is checked before the old
    // block is given up.
    EXPECT_FALSE(image.CreateFilled(RGB(1, 1, 1), SIZE{0, 5}));
    EXPECT_EQ(image.GetSize().cx, 3); // kept
    // The last argument turns the false return into an exception, thrown as a pointer in the MFC
    // manner. 40000 x 40000 x 4 is 6.4 billion bytes, beyond 32 bits.
    EXPECT_THROW(image.CreateFilled(RGB(1, 1, 1), SIZE{40000, 40000}, 255, true), CUserException*);
}

TEST(Bitmap, PixelAccessPerDepth)
{
    struct Case
    {
        WORD depth;
        DWORD redMask, greenMask, blueMask;
        // RGBQUAD initialisers run blue, green, red, reserved, so the first 16-bit case writes
        // blue 255, green 130, red 65 and alpha 9.
        RGBQUAD written;
        RGBQUAD expected;
    };
    // 16-bit channels lose precision on the way in and are scaled back to 255 with truncation.
    // Green 130 is step 32 of 63 in 5-6-5 and returns as 32 x 255 / 63 = 129; in 5-5-5 it is step
    // 16 of 31 and returns as 131. Red 65 is step 8 of 31 and stays 65. Depths without an alpha
    // channel drop the 9 and read as 255.
    const Case cases[] = {
        {16, kRgb565RedMask, kRgb565GreenMask, kRgb565BlueMask, {255, 130, 65, 9}, {255, 129, 65, 255}},
        {16, kRgb555RedMask, kRgb555GreenMask, kRgb555BlueMask, {255, 130, 65, 9}, {255, 131, 65, 255}},
        {24, kStandardRedMask, kStandardGreenMask, kStandardBlueMask, {1, 2, 3, 9}, {1, 2, 3, 255}},
        {32, kStandardRedMask, kStandardGreenMask, kStandardBlueMask, {1, 2, 3, 9}, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        CVzBitmap image;
        // A 16-bit block is only reachable through a BMP; build one through the writer.
        BITMAPINFOHEADER* block = AllocImageBlock(4, 3, c.depth, c.redMask, c.greenMask, c.blueMask,
                                                  c.depth == 32 ? kStandardAlphaMask : 0, 0);
        MemorySink sink;
        ASSERT_TRUE(WriteBmp(block, sink, false));
        FreeImageBlock(block);
        ASSERT_TRUE(image.LoadBmpFromMemory(sink.bytes.data(), UINT(sink.bytes.size()), false));
        ASSERT_TRUE(image.SetPixel(3, 1, c.written)) << c.depth;
        RGBQUAD read{};
        ASSERT_TRUE(image.GetPixel(3, 1, read)) << c.depth;
        EXPECT_EQ(read.rgbBlue, c.expected.rgbBlue) << c.depth << " mask " << c.redMask;
        EXPECT_EQ(read.rgbGreen, c.expected.rgbGreen) << c.depth << " mask " << c.redMask;
        EXPECT_EQ(read.rgbRed, c.expected.rgbRed) << c.depth << " mask " << c.redMask;
        EXPECT_EQ(read.rgbReserved, c.expected.rgbReserved) << c.depth << " mask " << c.redMask;
        // x equal to the width is already outside, and a negative x must be refused rather than
        // wrap into the line before.
        EXPECT_FALSE(image.GetPixel(4, 1, read));
        EXPECT_FALSE(image.GetPixel(-1, 1, read));
        // Only the chosen channels change.
        ASSERT_TRUE(image.SetPixel(3, 1, RGBQUAD{0, 0, 0, 0}, false, true, false, false));
        // The second of the four flags selected green, so red must still have the value read
        // before although the written pixel was all zero.
        image.GetPixel(3, 1, read);
        EXPECT_EQ(read.rgbRed, c.expected.rgbRed) << c.depth;
        EXPECT_EQ(read.rgbGreen, 0) << c.depth;
    }
}

TEST(Bitmap, PalettedImagesHaveNoPixelAccessButConvertTo32)
{
    CVzBitmap image;
    // Nine pixels at 1 bit take two bytes, which puts x = 8 alone in the second byte and tests the
    // step across the byte border.
    BITMAPINFOHEADER* block = AllocImageBlock(9, 2, 1, 0, 0, 0, 0, 0);
    // Blue comes first in RGBQUAD, so this entry is RGB(30, 20, 10) in the checks below. Entry 0
    // is not set here, and the test relies on it being black.
    ImagePalette(block)[1] = RGBQUAD{10, 20, 30, 0};
    ImageRowPointer(block, 1)[1] = 0x80; // line 1, x = 8: the second byte's top bit
    ImageRowPointer(block, 0)[0] = 0x80; // line 0, x = 0
    MemorySink sink;
    WriteBmp(block, sink, false);
    FreeImageBlock(block);
    ASSERT_TRUE(image.LoadBmpFromMemory(sink.bytes.data(), UINT(sink.bytes.size()), false));
    EXPECT_EQ(image.GetBitsPerPixel(), 1);
    // kNoColor is not limited to empty images: a palette index is not a colour, so a loaded
    // paletted image gives it too, until Make32 has replaced the indices.
    EXPECT_EQ(image.GetPixelColor(0, 0), kNoColor);
    ASSERT_TRUE(image.Make32());
    EXPECT_EQ(image.GetPixelColor(0, 0), RGB(30, 20, 10));
    EXPECT_EQ(image.GetPixelColor(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(image.GetPixelColor(8, 1), RGB(30, 20, 10));
}

TEST(Bitmap, PremultipliedImagesReadAndWriteStraightColours)
{
    CVzBitmap image;
    ASSERT_TRUE(image.CreateFilled(RGB(200, 100, 50), SIZE{2, 1}, 128));
    // The flag goes first and the channels are multiplied after it. The flag tells later reads and
    // writes to convert between stored and straight values, so flag and pixels have to agree
    // before the image is used.
    image.SetPreMultipliedFlag(true);
    image.PreMultiplyChannels(true);
    const BYTE* stored = ImageRowPointer(image.GetImageBlock(), 0);
    // Byte 2 of a 32-bit pixel is red, since the bytes lie as blue, green, red, alpha. 200 x 128 /
    // 255 is stored as 100, and reading gives 100 x 255 / 128 = 199, one level less than was
    // filled in.
    EXPECT_EQ(stored[2], 200 * 128 / 255);
    EXPECT_EQ(image.GetPixelColor(0, 0), RGB(199, 99, 49)); // c x 255 / a of the truncated product
    // Writing only the alpha keeps the straight colour.
    ASSERT_TRUE(image.SetPixelColorAlpha(1, 0, kNoColor, 255));
    EXPECT_EQ(image.GetPixelColor(1, 0), RGB(199, 99, 49));
    // Writing only a colour is stored premultiplied by the pixel's alpha.
    ASSERT_TRUE(image.SetPixelColorAlpha(0, 0, RGB(255, 255, 255), -1));
    BYTE alpha;
    // White at alpha 128 is stored as 255 x 128 / 255 = 128 and comes back as exactly 255, so no
    // level is lost here.
    EXPECT_EQ(image.GetPixelColor(0, 0, &alpha), RGB(255, 255, 255));
    EXPECT_EQ(alpha, 128);
}

TEST(Bitmap, SetPixelColorAlphaNeedsSomethingToChangeAndCapsAlpha)
{
    CVzBitmap image;
    image.CreateFilled(RGB(1, 2, 3), SIZE{1, 1}, 10);
    // kNoColor means "leave the colour" and -1 "leave the alpha"; with both there is nothing to
    // write, and the call reports false.
    EXPECT_FALSE(image.SetPixelColorAlpha(0, 0, kNoColor, -1));
    // 300 must be capped before it is narrowed to a byte, or it would wrap to 300 - 256 = 44.
    ASSERT_TRUE(image.SetPixelColorAlpha(0, 0, kNoColor, 300));
    BYTE alpha;
    EXPECT_EQ(image.GetPixelColor(0, 0, &alpha), RGB(1, 2, 3));
    EXPECT_EQ(alpha, 255);
}

TEST(Bitmap, FillGradientBands)
{
    CVzBitmap image;
    image.CreateFilled(RGB(0, 0, 0), SIZE{10, 4}, 0);
    // 1000 steps over 10 columns: 10 bands of one column each.
    image.FillGradient(RGB(0, 0, 0), RGB(100, 0, 0), false, RECT{0, 0, 10, 4}, 1000, 0, 200);
    // Band x gets the start value plus x tenths of the difference: column 3 has red 30 and alpha
    // 60. The end value itself is not reached; the last column stops at red 90 and alpha 180.
    for (int x = 0; x < 10; ++x) {
        BYTE alpha;
        EXPECT_EQ(image.GetPixelColor(x, 2, &alpha), RGB(x * 10, 0, 0)) << x;
        EXPECT_EQ(alpha, x * 20) << x;
    }
    // Vertical bands run upward from the bottom line.
    image.FillGradient(RGB(0, 0, 0), RGB(0, 40, 0), true, RECT{0, 0, 10, 4}, 4);
    // Four bands of one line each: the bottom line y = 3 has the start colour and the top line y =
    // 0 has green 30.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(image.GetPixelColor(0, y), RGB(0, (3 - y) * 10, 0)) << y;
}

TEST(Bitmap, AssignFromOtherPartCopiesStraightPixelsAndChecksTheRectangle)
{
    CVzBitmap source;
    source.CreateFilled(RGB(0, 0, 0), SIZE{4, 4}, 255);
    // At alpha 100 premultiplying is lossy: red 9 is stored as 900 / 255 = 3 and reads back as 765
    // / 100 = 7. The part is therefore compared with what the source reads now, not with RGB(9, 8,
    // 7).
    source.SetPixelColorAlpha(2, 1, RGB(9, 8, 7), 100);
    source.SetPreMultipliedFlag(true);
    source.PreMultiplyChannels(true);
    CVzBitmap part;
    // Right and bottom are exclusive, so this is a 2 x 2 part, and source pixel (2, 1) lands at
    // (1, 0).
    RECT inside{1, 1, 3, 3};
    ASSERT_TRUE(part.AssignFromOtherPart(source, &inside));
    EXPECT_EQ(part.GetSize().cx, 2);
    EXPECT_FALSE(part.IsPreMultiplied());
    BYTE alpha;
    EXPECT_EQ(part.GetPixelColor(1, 0, &alpha), source.GetPixelColor(2, 1));
    EXPECT_EQ(alpha, 100);
    // Only the right edge is outside, 5 against a width of 4. The rectangle is refused as a whole,
    // not clipped, and the target ends up empty, unlike after a refused CreateFilled.
    RECT outside{2, 2, 5, 4};
    EXPECT_FALSE(part.AssignFromOtherPart(source, &outside));
    EXPECT_TRUE(part.IsEmpty());
    EXPECT_THROW(part.AssignFromOtherPart(source, &outside, true), CUserException*);
}

TEST(Bitmap, AssignFromOtherPartOfAPaletteImageReadsItsColours)
{
    const std::vector<BYTE> bytes = ReadFileBytes(ReferencePath("bmp/pil_8bit_palette.bmp"));
    CVzBitmap palette;
    ASSERT_TRUE(palette.LoadBmpFromMemory(bytes.data(), UINT(bytes.size()), false));
    ASSERT_EQ(palette.GetBitsPerPixel(), 8);
    // The fully converted copy supplies the expected colours, since the paletted image itself has
    // no pixel access.
    CVzBitmap whole(palette);
    ASSERT_TRUE(whole.Make32());
    const RECT rect{1, 1, 4, 3};
    CVzBitmap part;
    ASSERT_TRUE(part.AssignFromOtherPart(palette, &rect));
    // The source must keep its indices: the conversion needed for reading the part may not happen
    // in the source itself.
    EXPECT_EQ(palette.GetBitsPerPixel(), 8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(part.GetPixelColor(x, y), whole.GetPixelColor(x + 1, y + 1)) << x << "," << y;
}

TEST(Bitmap, Make32OfA32BitImageOnlySetsTheAlphaMask)
{
    // A 32-bit BMP with bit fields (alpha mask 0) whose alpha bytes are 7.
    BITMAPINFOHEADER* block =
        AllocImageBlock(1, 1, 32, kStandardRedMask, kStandardGreenMask, kStandardBlueMask, 0, 0);
    ImagePixels(block)[3] = 7;
    // File header, info header, three masks and one pixel: 70 bytes, with the masks at 54 and the
    // pixel at 66.
    std::vector<BYTE> file(14 + 40 + 12 + 4);
    file[0] = 'B';
    file[1] = 'M';
    // The pixel offset is a little-endian DWORD at byte 10. Its value, 70 - 4 = 66, fits in the
    // lowest byte, and the others are already zero.
    file[10] = BYTE(file.size() - 4);
    BITMAPINFOHEADER header = *block;
    // With BI_BITFIELDS and a 40-byte header the three colour masks follow the header. There is no
    // room for an alpha mask, which is why the loaded image reports 0.
    header.biCompression = BI_BITFIELDS;
    std::memcpy(&file[14], &header, 40);
    const DWORD masks[3] = {kStandardRedMask, kStandardGreenMask, kStandardBlueMask};
    std::memcpy(&file[54], masks, 12);
    std::memcpy(&file[66], ImagePixels(block), 4);
    FreeImageBlock(block);
    CVzBitmap image;
    ASSERT_TRUE(image.LoadBmpFromMemory(file.data(), UINT(file.size()), false));
    EXPECT_EQ(image.GetAlphaMask(), 0u);
    ASSERT_TRUE(image.Make32());
    EXPECT_EQ(image.GetAlphaMask(), kStandardAlphaMask);
    BYTE alpha;
    image.GetPixelColor(0, 0, &alpha);
    // The stored 7 has to survive: Make32 only declares the fourth byte to be alpha here and does
    // not fill it with 255.
    EXPECT_EQ(alpha, 7);
}

// Counts OnContentChanged calls, to see that every change notifies.
class CountingBitmap : public CVzBitmap
{
public:
    void OnContentChanged() override { ++changes; }
    int changes = 0;
};

TEST(Bitmap, ChangesNotify)
{
    CountingBitmap image;
    image.CreateFilled(RGB(1, 1, 1), SIZE{2, 2});
    int before = image.changes;
    image.SetPixelColorAlpha(0, 0, RGB(2, 2, 2), 3);
    // Only an increase is required, because one change may notify more than once.
    EXPECT_GT(image.changes, before);
    before = image.changes;
    image.Empty();
    EXPECT_GT(image.changes, before);
}

TEST(BitmapCache, CopiesTheImageWithoutTheCacheAndDropsItOnChange)
{
    CVzBitmap source;
    source.CreateFilled(RGB(10, 20, 30), SIZE{4, 4}, 128);
    CVzBitmapCache cache(source);
    // Wrapping an image does not build the cached bitmap; it exists only after RebuildCache.
    EXPECT_EQ(cache.GetCachedBitmap(), nullptr);
    EXPECT_EQ(cache.GetPixelColor(1, 1), RGB(10, 20, 30));
    cache.RebuildCache();
    ASSERT_NE(cache.GetCachedBitmap(), nullptr);
    // RebuildCache also leaves the image itself premultiplied, so direct access to its bytes sees
    // different values afterwards, while GetPixelColor still answers with straight colours.
    EXPECT_TRUE(cache.IsPreMultiplied());
    // Any cached bitmap would now show the old pixel, so the change has to discard it; the next
    // RebuildCache makes a new one.
    cache.SetPixelColorAlpha(0, 0, RGB(1, 1, 1), 255);
    EXPECT_EQ(cache.GetCachedBitmap(), nullptr);
    CVzBitmapCache copy(cache);
    EXPECT_EQ(copy.GetCachedBitmap(), nullptr);
    EXPECT_EQ(copy.GetPixelColor(0, 0), RGB(1, 1, 1));
}

} // namespace
