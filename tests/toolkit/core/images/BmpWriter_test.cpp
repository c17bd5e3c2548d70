// The BMP writer: round trips through our reader, the RLE8 encoder's output, and files for the
// Pillow check that runs after these tests (check_written.py).
#include "tests/toolkit/core/images/ImageTestSupport.h"

using namespace image_test;

namespace {

// An image of the given depth whose pixels follow a pattern with long runs, short runs and noise.
CVzBitmap PatternImage(WORD depth, int width, int height, DWORD redMask = 0, DWORD greenMask = 0,
                       DWORD blueMask = 0)
{
    // A mask for alpha is passed at 32 bits alone. The colour masks stay zero unless the caller
    // gives them, as the two 16-bit cases do.
    BITMAPINFOHEADER* block = AllocImageBlock(width, height, depth, redMask, greenMask, blueMask,
                                              depth == 32 ? kStandardAlphaMask : 0, 0);
    RGBQUAD* palette = ImagePalette(block);
    // Green is 255 - i, so no two entries of a palette of up to 256 colours are equal and a wrong
    // index shows up as a wrong colour.
    for (DWORD i = 0; i < PaletteEntryCount(block); ++i)
        palette[i] = {BYTE(i * 7), BYTE(255 - i), BYTE(i * 3 + 1), 0};
    const DWORD stride = ImageRowStride(block);
    for (int y = 0; y < height; ++y) {
        BYTE* row = ImageRowPointer(block, y);
        // The loop fills the whole stride, padding included. Bytes 4 to 10 form a short run in
        // each row, and on rows 0, 3, 6 and so on everything from byte 21 is one long run.
        for (DWORD i = 0; i < stride; ++i)
            row[i] = (i > 3 && i < 11) || (y % 3 == 0 && i > 20) ? BYTE(0x5A)
                                                                 : BYTE(i * 31 + y * 17 + (i * i) % 7);
        // Alpha is overwritten with a ramp, so that each pixel's alpha is known: at width 37 it
        // goes from 0 at x = 0 to 36 * 255 / 37 = 248 at the last column.
        if (depth == 32)
            for (int x = 0; x < width; ++x)
                row[4 * x + 3] = BYTE(x * 255 / width);
    }
    // The block becomes a CVzBitmap by way of an uncompressed BMP in memory. The sink holds its
    // own bytes, so the block can be freed before the load.
    MemorySink sink;
    WriteBmp(block, sink, false);
    FreeImageBlock(block);
    CVzBitmap image;
    image.LoadBmpFromMemory(sink.bytes.data(), UINT(sink.bytes.size()), false);
    return image;
}

std::vector<BYTE> WriteToMemory(const CVzBitmap& image, bool rle8)
{
    MemorySink sink;
    // EXPECT is needed here, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_TRUE(WriteBmp(image.GetImageBlock(), sink, rle8));
    return sink.bytes;
}

struct WrittenCase
{
    const char* name;
    WORD depth;
    int width;
    bool rle8;
    // Rows of the table that leave the masks out get zeros through aggregate initialisation.
    DWORD redMask, greenMask, blueMask;
};

// Width 37 makes row padding matter: at 1 bit a row takes 5 bytes and is padded to 8, at 24 bits
// 111 bytes become 112. Width 700 gives runs of 679 equal bytes, more than the 255 that one RLE8
// pair can hold.
const WrittenCase kWrittenCases[] = {
    {"ours_1bit", 1, 37, false},
    {"ours_4bit", 4, 37, false},
    {"ours_8bit", 8, 37, false},
    {"ours_8bit_rle8", 8, 37, true},
    {"ours_8bit_long_runs", 8, 700, true},
    {"ours_16bit_565", 16, 37, false, kRgb565RedMask, kRgb565GreenMask, kRgb565BlueMask},
    {"ours_16bit_555", 16, 37, false, kRgb555RedMask, kRgb555GreenMask, kRgb555BlueMask},
    {"ours_24bit", 24, 37, false},
    {"ours_32bit", 32, 37, false},
};

TEST(BmpWriter, RoundTripsEveryDepthAndWritesFilesForPillow)
{
    for (const WrittenCase& c : kWrittenCases) {
        SCOPED_TRACE(c.name);
        CVzBitmap image = PatternImage(c.depth, c.width, 9, c.redMask, c.greenMask, c.blueMask);
        ASSERT_EQ(image.GetBitsPerPixel(), c.depth);
        std::vector<BYTE> file = WriteToMemory(image, c.rle8);
        // The file header's size and offset describe the file written.
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(*reinterpret_cast<const DWORD*>(&file[2]), file.size());
        const DWORD offset = *reinterpret_cast<const DWORD*>(&file[10]);
        // The headers take 14 + 40 = 54 bytes. Three DWORD masks make it 66 at 16 bits; a palette
        // adds 4 << depth bytes, so 8 bits gives 54 + 1024 = 1078.
        EXPECT_EQ(offset, c.depth == 16 ? 66u : 54u + (c.depth <= 8 ? 4u << c.depth : 0u));
        if (c.rle8) {
            // The limit is the size of the same file uncompressed: for width 37 the pixels would
            // take 9 * 40 = 360 bytes.
            EXPECT_LT(file.size(), offset + 9u * RoundUpTo4(c.width));
        }
        CVzBitmap back;
        ASSERT_TRUE(back.LoadBmpFromMemory(file.data(), UINT(file.size()), false));
        EXPECT_EQ(back.GetBitsPerPixel(), c.depth);
        PixelDump expected = DumpImage(image), actual = DumpImage(back);
        EXPECT_EQ(actual.rgba, expected.rgba);
        if (c.depth == 16) {
            const BITMAPINFOHEADER* block = back.GetImageBlock();
            EXPECT_EQ(GetImageRedMask(block), c.redMask);
            EXPECT_EQ(GetImageGreenMask(block), c.greenMask);
        }
        WriteFileBytes(ReferencePath(std::string("written/") + c.name + ".bmp"), file);
        // The dump comes from the image before it was written, so the outside check does not
        // depend on our reader's view of this file.
        WritePixelDump(ReferencePath(std::string("written/") + c.name + ".rgba"), expected);
    }
}

// Compares the encoder's bytes exactly, so a change in how it splits runs and literals fails here
// even if the result still decodes.
TEST(BmpWriter, Rle8EncodesRunsLiteralsAndLongRuns)
{
    // One row: 300 equal bytes, then 1 2 2 3, then 9 9 9 9.
    BITMAPINFOHEADER* block = AllocImageBlock(308, 1, 8, 0, 0, 0, 0, 0);
    BYTE* row = ImagePixels(block);
    std::fill(row, row + 300, BYTE(4));
    const BYTE tail[] = {1, 2, 2, 3, 9, 9, 9, 9};
    std::copy(std::begin(tail), std::end(tail), row + 300);
    MemorySink sink;
    ASSERT_TRUE(WriteBmp(block, sink, true));
    FreeImageBlock(block);
    // The pixel data starts after 54 bytes of headers and 256 palette entries of 4 bytes.
    const std::vector<BYTE> pixels(sink.bytes.begin() + 54 + 1024, sink.bytes.end());
    // In order: 255 and 45 times 4 for the 300 bytes, a literal of four bytes (0, 4, then 1 2 2
    // 3), four times 9, end of line (0, 0), end of bitmap (0, 1). The pair 2 2 stays inside the
    // literal, whose even length needs no padding byte.
    const std::vector<BYTE> expected = {255, 4, 45, 4, 0, 4, 1, 2, 2, 3, 4, 9, 0, 0, 0, 1};
    EXPECT_EQ(pixels, expected);
}

TEST(BmpWriter, ImagesFromGdiWithoutMasksAreWrittenAs555)
{
    // No pixels are passed, so their contents are undefined and the test looks at the mask alone.
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 16, nullptr);
    CVzBitmap image;
    ASSERT_TRUE(image.AssignFromHBitmap(bitmap));
    DeleteObject(bitmap);
    std::vector<BYTE> file = WriteToMemory(image, false);
    // The masks follow the 54 bytes of headers, red first.
    EXPECT_EQ(*reinterpret_cast<const DWORD*>(&file[54]), kRgb555RedMask);
}

} // namespace
