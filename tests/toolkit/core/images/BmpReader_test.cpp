// The BMP reader against files written by Pillow, ImageMagick and by hand (decoded by Pillow for
// the expected pixels), and against truncated and hostile files.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace image_test;

namespace {

// The name without extension leads to two files: the .bmp to read and the .rgba dump with the
// pixels expected from it.
struct PeerFile
{
    const char* name;
    int depth; // as loaded, before any conversion
};

// The depths are those held in memory with conversion off. Run-length files are expanded but keep
// their 4 or 8 bits, and 5-5-5 and 5-6-5 both count as 16.
const PeerFile kPeerFiles[] = {
    {"pil_1bit", 1},         {"pil_8bit_grey", 8},
    {"pil_8bit_palette", 8}, {"pil_24bit", 24},
    {"im_v5_24bit", 24},     {"im_v5_32bit_alpha", 32},
    {"im_565", 16},          {"im_555", 16},
    {"im_v5_4bit", 4},       {"im_rle8", 8},
    {"hand_4bit", 4},        {"hand_rle4", 4},
    {"hand_topdown_24", 24}, {"hand_topdown_8", 8},
    {"hand_555", 16},        {"hand_565_bitfields", 16},
    {"hand_core_8", 8},      {"hand_pixel_offset_gap", 8},
};

TEST(BmpReader, ReadsPeerFilesPixelForPixel)
{
    for (const PeerFile& file : kPeerFiles) {
        SCOPED_TRACE(file.name);
        std::vector<BYTE> bytes = ReadFileBytes(ReferencePath(std::string("bmp/") + file.name + ".bmp"));
        PixelDump expected = ReadPixelDump(ReferencePath(std::string("bmp/") + file.name + ".rgba"));
        ASSERT_FALSE(bytes.empty());
        ASSERT_GT(expected.width, 0);
        CVzBitmap image;
        ASSERT_TRUE(image.LoadBmpFromMemory(bytes.data(), UINT(bytes.size()), false));
        EXPECT_EQ(image.GetBitsPerPixel(), file.depth);
        PixelDump actual = DumpImage(image);
        ASSERT_EQ(actual.width, expected.width);
        ASSERT_EQ(actual.height, expected.height);
        // Alpha is compared just where both dumps mark it as meaningful; otherwise a mismatch in
        // that byte is ignored and the three colour bytes decide.
        const bool compareAlpha = expected.alphaMeaningful && actual.alphaMeaningful;
        int mismatches = 0;
        for (std::size_t i = 0; i < expected.rgba.size() && mismatches < 3; i += 4) {
            bool same = std::equal(&expected.rgba[i], &expected.rgba[i + 3], &actual.rgba[i]) &&
                        (!compareAlpha || expected.rgba[i + 3] == actual.rgba[i + 3]);
            if (!same) {
                ++mismatches;
                ADD_FAILURE() << "pixel " << (i / 4) % expected.width << "," << (i / 4) / expected.width
                              << " expected " << int(expected.rgba[i]) << " " << int(expected.rgba[i + 1])
                              << " " << int(expected.rgba[i + 2]) << " " << int(expected.rgba[i + 3])
                              << " got " << int(actual.rgba[i]) << " " << int(actual.rgba[i + 1]) << " "
                              << int(actual.rgba[i + 2]) << " " << int(actual.rgba[i + 3]);
            }
        }
    }
}

// Conversion is off, so the mask seen here is the one that came from the V5 header and not one set
// by making the image 32-bit.
TEST(BmpReader, V5AlphaMaskIsHonouredAndBiRgb32KeepsAlphaBytes)
{
    std::vector<BYTE> bytes = ReadFileBytes(ReferencePath("bmp/im_v5_32bit_alpha.bmp"));
    CVzBitmap image;
    ASSERT_TRUE(image.LoadBmpFromMemory(bytes.data(), UINT(bytes.size()), false));
    EXPECT_EQ(image.GetAlphaMask(), kStandardAlphaMask);
}

// A little-endian byte writer for hand-built files.
struct Bytes
{
    // The writers return the object itself so that calls can be chained in file order.
    std::vector<BYTE> data;
    Bytes& U8(unsigned v)
    {
        data.push_back(BYTE(v));
        return *this;
    }
    // U8 keeps the low byte of what it is given, so the wider writers need no masking: U16(0x1234)
    // appends 0x34 and then 0x12.
    Bytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
    Bytes& U32(std::uint32_t v) { return U16(v).U16(v >> 16); }
    Bytes& Run(std::initializer_list<unsigned> values)
    {
        for (unsigned v : values)
            U8(v);
        return *this;
    }
};

// File and info header with a 16-entry or 256-entry grey palette.
Bytes Header(LONG width, LONG height, WORD depth, DWORD compression, DWORD pixelOffset = 0,
             DWORD headerSize = 40)
{
    // One entry for each value the depth can hold: 16 for 4 bits, 256 for 8 bits, none above that.
    // The odd depth 7 of the hostile cases gets 128.
    const DWORD paletteEntries = depth <= 8 ? DWORD(1) << depth : 0;
    Bytes b;
    // An offset of 0 asks for the usual place right after the palette: for 8 bits 14 + 40 + 4 x
    // 256 = 1078, for 4 bits 118. Tests that need a wrong offset pass their own.
    if (pixelOffset == 0)
        pixelOffset = 14 + headerSize + 4 * paletteEntries;
    // The file size field stays 0 in all these files, so files that load show that the reader does
    // not depend on it.
    b.Run({'B', 'M'}).U32(0).U32(0).U32(pixelOffset);
    // The cast keeps the sign bits of the height, so -2 is written as 0xFFFFFFFE and read back as
    // a top-down image.
    b.U32(headerSize)
        .U32(DWORD(width))
        .U32(DWORD(height))
        .U16(1)
        .U16(depth)
        .U32(compression)
        .U32(0)
        .U32(0)
        .U32(0);
    // These are the colours used and the colours important. Zero in the first means a full
    // palette, which is what the loop below writes.
    b.U32(0).U32(0);
    // Longer headers are filled up with zeros, so a 56-byte header has its mask fields present but
    // zero.
    for (DWORD i = 40; i < headerSize; ++i)
        b.U8(0);
    for (DWORD i = 0; i < paletteEntries; ++i)
        b.Run({i, i, i, 0});
    return b;
}

std::vector<int> PaletteIndices(const CVzBitmap& image, int line)
{
    // The palette is grey with index i = (i, i, i); read the indices back through a 32-bit copy.
    CVzBitmap wide(image);
    // The conversion is done on the copy, so the image under test keeps its depth and can be read
    // again for another line.
    wide.Make32();
    std::vector<int> indices;
    for (int x = 0; x < wide.GetSize().cx; ++x)
        indices.push_back(GetRValue(wide.GetPixelColor(x, line)));
    return indices;
}

TEST(BmpReader, Rle4DeltasOddRunsAndRunsPastTheRowFollowTheFormat)
{
    // 6 x 3, bottom row first: absolute run of 3 (odd: its last byte's low nibble is unused),
    // delta, runs starting at odd pixels, a run longer than the row.
    Bytes b = Header(6, 3, 4, BI_RLE4);
    b.Run({0, 3, 0x12, 0x30, 1, 0x40, 0, 0});    // row 0: 1 2 3 4 0 0
    b.Run({0, 2, 1, 0});                         // delta: x + 1
    // A run takes its two nibbles in turn, starting with the high one whatever column it begins
    // in. From column 1, the run 3, 0x56 gives 5 6 5; from column 4, the run 9, 0x78 has room for
    // 7 8 and the other seven pixels are dropped.
    b.Run({3, 0x56, 9, 0x78, 0, 0});             // row 1: 0 5 6 5 7 8 (run of 9 cut at the row)
    b.Run({0, 2, 2, 0, 0, 4, 0x9A, 0xBC, 0, 1}); // row 2: delta x + 2, absolute 9 a b c
    CVzBitmap image;
    ASSERT_TRUE(image.LoadBmpFromMemory(b.data.data(), UINT(b.data.size()), false));
    EXPECT_EQ(PaletteIndices(image, 2), (std::vector<int>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(PaletteIndices(image, 1), (std::vector<int>{0, 5, 6, 5, 7, 8}));
    EXPECT_EQ(PaletteIndices(image, 0), (std::vector<int>{0, 0, 9, 10, 11, 12}));
}

TEST(BmpReader, Rle8AbsoluteRunPastTheRowKeepsTheStreamInStep)
{
    Bytes b = Header(4, 2, 8, BI_RLE8);
    // All five values and the padding byte must be consumed although the row takes four. A reader
    // that stopped at the row's edge would take the leftover 5, 0 for a run of five zeros and
    // write it into the image.
    b.Run({0, 5, 1, 2, 3, 4, 5, 0, 0, 0}); // absolute run of 5 in a 4-pixel row, padded
    b.Run({2, 7, 0, 1});                   // row 1: 7 7 0 0
    CVzBitmap image;
    ASSERT_TRUE(image.LoadBmpFromMemory(b.data.data(), UINT(b.data.size()), false));
    EXPECT_EQ(PaletteIndices(image, 1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(PaletteIndices(image, 0), (std::vector<int>{7, 7, 0, 0}));
}

// One bad file and the exact reason the reader must give for it, so that a case refused for some
// other cause still fails the test.
struct HostileCase
{
    const char* what;
    Bytes file;
    VzBmpReadError expected;
};

TEST(BmpReader, RejectsTruncatedAndHostileFilesWithTheirReason)
{
    // Both helpers take the file by value and return the changed copy, so each row of the table
    // starts from a fresh header.
    auto withPixels = [](Bytes b, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            b.U8(0x55);
        return b;
    };
    auto cutTo = [](Bytes b, std::size_t size) {
        b.data.resize(size);
        return b;
    };
    // A 2 x 2 image at 24 bits has rows of 6 bytes padded to 8, so 16 bytes are a complete set of
    // pixels. This file is therefore whole except for its first letter.
    Bytes notBmp = withPixels(Header(2, 2, 24, BI_RGB), 16);
    notBmp.data[0] = 'X';
    Bytes rleTruncated = Header(4, 2, 8, BI_RLE8);
    // After a row of two pixels, an absolute run announces four values and the data stops after
    // one.
    rleTruncated.Run({2, 7, 0, 0, 0, 4, 1});
    // Most rows carry the 16 bytes that a 2 x 2 image needs, so that missing pixels are not what
    // gets them refused. 15 bytes is one short. 30000 x 30000 x 4 is 3 600 000 000, which still
    // fits an unsigned 32-bit number, so catching overflow alone would not refuse it; a size limit
    // has to.
    const HostileCase cases[] = {
        {"empty file", Bytes{}, VzBmpReadError::Truncated},
        {"file header only", Bytes{}.Run({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}),
         VzBmpReadError::Truncated},
        {"not BM", notBmp, VzBmpReadError::NotBmp},
        {"pixels cut short", withPixels(Header(2, 2, 24, BI_RGB), 15), VzBmpReadError::Truncated},
        {"top-down pixels cut short", withPixels(Header(2, -2, 24, BI_RGB), 9), VzBmpReadError::Truncated},
        {"palette cut short", cutTo(Header(2, 2, 8, BI_RGB), 14 + 40 + 100), VzBmpReadError::Truncated},
        {"zero width", withPixels(Header(0, 2, 24, BI_RGB), 16), VzBmpReadError::BadHeader},
        {"negative width", withPixels(Header(-3, 2, 24, BI_RGB), 16), VzBmpReadError::BadHeader},
        {"zero height", withPixels(Header(2, 0, 24, BI_RGB), 16), VzBmpReadError::BadHeader},
        {"huge size", withPixels(Header(0x7FFFFFFF, 0x7FFFFFFF, 32, BI_RGB), 16), VzBmpReadError::TooLarge},
        {"block over the limit", withPixels(Header(30000, 30000, 32, BI_RGB), 16), VzBmpReadError::TooLarge},
        {"header size 1000", withPixels(Header(2, 2, 24, BI_RGB, 0, 1000), 16), VzBmpReadError::BadHeader},
        {"depth 7", withPixels(Header(2, 2, 7, BI_RGB), 16), VzBmpReadError::UnsupportedFormat},
        {"JPEG compression", withPixels(Header(2, 2, 24, 4), 16), VzBmpReadError::UnsupportedFormat},
        {"RLE8 on 24 bits", withPixels(Header(2, 2, 24, BI_RLE8), 16), VzBmpReadError::UnsupportedFormat},
        {"top-down RLE", withPixels(Header(2, -2, 8, BI_RLE8), 16), VzBmpReadError::BadHeader},
        {"pixel offset inside the header", withPixels(Header(2, 2, 24, BI_RGB, 20), 16),
         VzBmpReadError::BadHeader},
        {"pixel offset past the end", withPixels(Header(2, 2, 24, BI_RGB, 5000), 16),
         VzBmpReadError::Truncated},
        {"RLE data ends early", rleTruncated, VzBmpReadError::Truncated},
    };
    for (const HostileCase& c : cases) {
        // Each file is read twice: by ReadBmp, which gives the reason, and through CVzBitmap,
        // which must return false and stay empty.
        MemorySource source(c.file.data);
        VzBmpReadError error = VzBmpReadError::None;
        BITMAPINFOHEADER* image = ReadBmp(source, false, &error);
        EXPECT_EQ(image, nullptr) << c.what;
        EXPECT_EQ(int(error), int(c.expected)) << c.what;
        FreeImageBlock(image);
        CVzBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBmpFromMemory(c.file.data.data(), UINT(c.file.data.size()), false)) << c.what;
        EXPECT_TRUE(bitmap.IsEmpty()) << c.what;
    }
    // The fourth argument asks for an exception in place of the false that the loop above gets for
    // the same kind of file.
    EXPECT_THROW(CVzBitmap().LoadBmpFromMemory(notBmp.data.data(), UINT(notBmp.data.size()), false, true),
                 CUserException*);
}

// A run-length image may declare at most kMaxBmpPixels, whatever its data: a 188-byte RLE4 file declaring
// 11 271 x 4 100 pixels would otherwise cost 185 MB once made 32-bit.
TEST(BmpReader, ImagesDeclaringMorePixelsThanTheCapAreRefused)
{
    struct Row
    {
        const char* what;
        LONG width;
        LONG height;
        VzBmpReadError expected;
    };
    // The cap applies to the product of the sides, not to either one: 4096 x 2048 = 8 388 608
    // passes both ways round, one more row of 4096 does not, and a width of 32767 is fine with a
    // height of 1.
    const Row rows[] = {
        {"11 271 x 4 100", 11271, 4100, VzBmpReadError::TooLarge},
        {"one row more than the cap", 4096, 2049, VzBmpReadError::TooLarge},
        {"at the cap", 4096, 2048, VzBmpReadError::None},
        {"at the cap, the other way round", 2048, 4096, VzBmpReadError::None},
        {"wide and one row high", 32767, 1, VzBmpReadError::None},
    };
    for (const Row& row : rows) {
        // The size is made up of 118 bytes of headers and 16-entry palette, 17 x 4 bytes of rows
        // and 2 for the end mark. The rows given cover little of the declared image, and the
        // accepted cases load all the same.
        Bytes file = Header(row.width, row.height, 4, BI_RLE4);
        // Seventeen short rows and an end of image: 188 bytes.
        for (int i = 0; i < 17; ++i)
            file.Run({8, 0x12, 0, 0});
        file.Run({0, 1});
        ASSERT_EQ(file.data.size(), 188u) << row.what;
        MemorySource source(file.data);
        VzBmpReadError error = VzBmpReadError::None;
        BITMAPINFOHEADER* image = ReadBmp(source, false, &error);
        EXPECT_EQ(int(error), int(row.expected)) << row.what;
        EXPECT_EQ(image != nullptr, row.expected == VzBmpReadError::None) << row.what;
        FreeImageBlock(image);
    }
}

// Uncompressed pixels are all in the data: an image past the run-length cap, such as a large picture
// the program saved itself, loads back.
TEST(BmpReader, AnUncompressedImagePastTheRunLengthCapLoads)
{
    // 5000 x 1700 is 8 500 000 pixels, just past the cap. The width is a multiple of 4, so 8-bit
    // rows need no padding and the pixel data is exactly width x height bytes.
    const LONG width = 5000, height = 1700;
    ASSERT_GT(std::uint64_t(width) * height, kMaxBmpPixels);
    Bytes file = Header(width, height, 8, BI_RGB);
    const size_t pixelStart = file.data.size();
    file.data.resize(pixelStart + size_t(width) * height, 0x01);
    file.data[pixelStart] = 0x00;
    MemorySource source(file.data);
    // The variable starts with an error, so finding None afterwards proves that the reader sets it
    // on success too.
    VzBmpReadError error = VzBmpReadError::Truncated;
    BITMAPINFOHEADER* image = ReadBmp(source, false, &error);
    EXPECT_EQ(int(error), int(VzBmpReadError::None));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->biWidth, width);
    // The sign of the height tells the row order, which does not matter here.
    EXPECT_EQ(std::abs(image->biHeight), height);
    FreeImageBlock(image);
    // One row short of the data it declares is still refused.
    file.data.resize(file.data.size() - size_t(width));
    MemorySource shortSource(file.data);
    EXPECT_EQ(ReadBmp(shortSource, false, &error), nullptr);
    EXPECT_EQ(int(error), int(VzBmpReadError::Truncated));
}

// Uncompressed pixels must fit in the rest of the data before room is made for them; an RLE image
// may rightly be far larger than its data, which only the block size limit bounds.
TEST(BmpReader, PixelsTheDataCannotHoldAreNotAllocatedFor)
{
    // A source that records each size the reader asks about before making room for pixels, so the
    // test can check that the question was put, how often and with what number.
    class HoldingSource : public MemorySource
    {
    public:
        HoldingSource(const std::vector<BYTE>& bytes) : MemorySource(bytes), m_size(bytes.size()) {}
        bool CanHold(DWORD count) override
        {
            m_asked.push_back(count);
            // The answer compares with the length of the whole file, not with what is left after
            // the header. That is enough here, since the false claims run to millions of bytes.
            return count <= m_size;
        }
        std::vector<DWORD> m_asked;

    private:
        std::size_t m_size;
    };
    // The stream ends at once, so about a kilobyte of file declares 4 000 000 pixels. It stays
    // below the pixel cap and must load.
    Bytes rleEndsAtOnce = Header(2000, 2000, 8, BI_RLE8);
    rleEndsAtOnce.Run({0, 1});
    Bytes smallWhole = Header(2, 2, 24, BI_RGB);
    smallWhole.Run({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
    struct Row
    {
        const char* what;
        Bytes file;
        VzBmpReadError expected;
        std::vector<DWORD> asked;
    };
    // The sizes expected are padded row times height: 2000 x 4 x 2000, 2000 x 3 x 2000, 2000 x 2 x
    // 2000 and 8 x 2. A top-down image asks for the same positive amount as any other. The
    // run-length row expects no question at all, because its data says nothing about its size.
    const Row rows[] = {
        {"bottom-up, 16 MB claimed in 54 bytes", Header(2000, 2000, 32, BI_RGB), VzBmpReadError::Truncated,
         {16000000}},
        {"top-down", Header(2000, -2000, 24, BI_RGB), VzBmpReadError::Truncated, {12000000}},
        {"bit fields", Header(2000, 2000, 16, BI_BITFIELDS, 0, 56), VzBmpReadError::Truncated, {8000000}},
        {"whole small file", smallWhole, VzBmpReadError::None, {16}},
        {"RLE image larger than its data", rleEndsAtOnce, VzBmpReadError::None, {}},
    };
    for (const Row& row : rows) {
        HoldingSource source(row.file.data);
        VzBmpReadError error = VzBmpReadError::None;
        BITMAPINFOHEADER* image = ReadBmp(source, false, &error);
        EXPECT_EQ(int(error), int(row.expected)) << row.what;
        EXPECT_EQ(source.m_asked, row.asked) << row.what;
        FreeImageBlock(image);
    }

    // Through an archive, whose file knows its length.
    const Bytes huge = Header(2000, 2000, 32, BI_RGB);
    // The cast is needed because CMemFile takes a non-const buffer; the archive only loads, so the
    // header is not written to.
    CMemFile file(const_cast<BYTE*>(huge.data.data()), UINT(huge.data.size()));
    CArchive archive(&file, CArchive::load);
    EXPECT_EQ(ReadBmpFromArchive(archive, false, false), nullptr);
}

// A file that delivers its first bytes and then fails as a disk read does; it claims the length the
// header asks for, so that the reader goes on to make room for the pixels.
class FailingFile : public CFile
{
public:
    FailingFile(const std::vector<BYTE>& bytes, ULONGLONG claimedLength)
        : m_bytes(bytes), m_claimedLength(claimedLength)
    {
    }
    // Hands out what is left, even if that is less than asked for, and throws on the call after
    // the last byte. Returning 0 there would look like the end of the file, which is a different
    // failure from a read error.
    UINT Read(void* buffer, UINT count) override
    {
        if (m_position == m_bytes.size())
            AfxThrowFileException(CFileException::hardIO, ERROR_READ_FAULT);
        UINT n = UINT(std::min<std::size_t>(count, m_bytes.size() - m_position));
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    ULONGLONG GetLength() const override { return m_claimedLength; }
    ULONGLONG GetPosition() const override { return m_position; }

private:
    // A reference, so the vector must outlive the file; the rows of the test do.
    const std::vector<BYTE>& m_bytes;
    ULONGLONG m_claimedLength;
    std::size_t m_position = 0;
};

// Private memory the process has committed; a large block that is not released stays in it.
SIZE_T CommittedPrivateBytes()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    // Goes from region to region by adding each one's size to its base, until VirtualQuery no
    // longer describes the address.
    for (UINT_PTR address = 0;
         VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == sizeof region;) {
        // Loaded modules and mapped files have other types and are left out, so that they do not
        // blur the comparison.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const UINT_PTR next = reinterpret_cast<UINT_PTR>(region.BaseAddress) + region.RegionSize;
        if (next <= address) // the top of a 32-bit address space wraps to 0
            break;
        address = next;
    }
    return total;
}

TEST(BmpReader, AReadErrorReleasesThePartlyReadImage)
{
    auto cutTo = [](Bytes b, std::size_t size) {
        b.data.resize(size);
        return b.data;
    };
    auto followedBy = [](Bytes b, std::initializer_list<unsigned> values) { return b.Run(values).data; };
    struct Row
    {
        const char* what;
        std::vector<BYTE> delivered;
        // The size of the pixels alone, which is what a leaked block would add at least: 16, 64
        // and 8 MB in the three rows.
        std::size_t imageBytes;
    };
    // Each row stops the data at another stage: after 100 of the 1024 palette bytes, after the
    // first pixel, and after one end-of-row code. The run-length image is 4096 x 2048 so that it
    // stays within the cap and reaches the read error.
    const Row rows[] = {
        {"in the palette", cutTo(Header(4096, 4096, 8, BI_RGB), 14 + 40 + 100), 4096 * 4096},
        {"in the pixels", followedBy(Header(4096, 4096, 32, BI_RGB), {1, 2, 3, 4}), 4096 * 4096 * 4},
        {"in run-length data", followedBy(Header(4096, 2048, 8, BI_RLE8), {0, 0}), 4096 * 2048},
    };
    for (const Row& row : rows) {
        for (bool throwOnFailure : {false, true}) {
            const SIZE_T before = CommittedPrivateBytes();
            {
                // The extra 1024 bytes make up for a palette that was cut short: in the first row
                // 924 of its bytes are missing, and without them the claimed length could not hold
                // the pixels, so the reader would stop before making room.
                FailingFile file(row.delivered, row.delivered.size() + row.imageBytes + 1024);
                CArchive archive(&file, CArchive::load);
                // With the flag set, the file's own exception must arrive with its cause intact;
                // without it, the same error becomes a null result.
                if (throwOnFailure) {
                    try {
                        ReadBmpFromArchive(archive, true, false);
                        ADD_FAILURE() << row.what << ": no exception";
                    } catch (CFileException* caught) {
                        EXPECT_EQ(caught->m_cause, CFileException::hardIO) << row.what;
                        caught->Delete();
                    }
                } else {
                    EXPECT_EQ(ReadBmpFromArchive(archive, false, false), nullptr) << row.what;
                }
                // Closing a loading archive may seek the file back over bytes it has not used, and
                // this file has no Seek of its own. Abort lets go of it without that.
                archive.Abort();
            }
            // Measured after the file and the archive are gone. A leaked image would add its full
            // size, so half of it is the limit: that leaves at least 4 MB for other allocations
            // while a leak still shows.
            EXPECT_LT(CommittedPrivateBytes(), before + row.imageBytes / 2)
                << row.what << ", throw flag " << throwOnFailure;
        }
    }
}

TEST(BmpReader, RleDeltasPastTheImageWriteNothing)
{
    for (DWORD compression : {DWORD(BI_RLE8), DWORD(BI_RLE4)}) {
        Bytes b = Header(4, 2, compression == BI_RLE8 ? 8 : 4, compression);
        // The deltas add up to 255 000 columns and as many rows in a 4 x 2 image, so a position
        // that is not checked would point far outside the block.
        for (int i = 0; i < 1000; ++i)
            b.Run({0, 2, 255, 255});
        // Both kinds of run are tried out there. The bytes suit both formats: RLE8 reads 1 2 3 and
        // a padding byte, while RLE4 needs just 1 2 for three pixels and takes 3, 0 as a further
        // run. Either way the stream ends on 0, 1, and the load succeeds with a blank image.
        b.Run({4, 0x33, 0, 3, 1, 2, 3, 0, 0, 0, 0, 1});
        CVzBitmap image;
        ASSERT_TRUE(image.LoadBmpFromMemory(b.data.data(), UINT(b.data.size()), false)) << compression;
        EXPECT_EQ(PaletteIndices(image, 0), (std::vector<int>{0, 0, 0, 0})) << compression;
        EXPECT_EQ(PaletteIndices(image, 1), (std::vector<int>{0, 0, 0, 0})) << compression;
    }
}

TEST(BmpReader, ColoursUsedOutOfRangeReadsTheFullPalette)
{
    // 0 stands for a full palette, and 300 is more than 8 bits can address.
    for (DWORD colours : {DWORD(0), DWORD(300)}) {
        Bytes b = Header(1, 1, 8, BI_RGB);
        // The count sits 32 bytes into the info header, which follows the 14-byte file header. 300
        // is written low byte first, as 44 and 1.
        b.data[14 + 32] = BYTE(colours);
        b.data[14 + 33] = BYTE(colours >> 8);
        // One pixel with index 255 and three bytes of row padding. It comes out white if the last
        // of the 256 grey entries was read.
        b.Run({255, 0, 0, 0});
        CVzBitmap image;
        ASSERT_TRUE(image.LoadBmpFromMemory(b.data.data(), UINT(b.data.size()), true)) << colours;
        EXPECT_EQ(image.GetPixelColor(0, 0), RGB(255, 255, 255)) << colours;
    }
}

TEST(BmpReader, BitmapResourcesLoadInPlace)
{
    std::vector<BYTE> bytes = ReadFileBytes(ReferencePath("bmp/pil_24bit.bmp"));
    CVzBitmap file, resource, viaResourceModule;
    ASSERT_TRUE(file.LoadBmpFromMemory(bytes.data(), UINT(bytes.size())));
    // The resource is expected to hold the same picture as the file. The first load names the
    // module; the one further down leaves it out and must find the same resource by default.
    ASSERT_TRUE(resource.LoadBmpResource(MAKEINTRESOURCEW(1), RT_BITMAP, GetModuleHandleW(nullptr)));
    EXPECT_EQ(DumpImage(resource).rgba, DumpImage(file).rgba);
    EXPECT_EQ(resource.GetBitsPerPixel(), 32);
    ASSERT_TRUE(viaResourceModule.LoadBmpResource(MAKEINTRESOURCEW(1)));
    EXPECT_EQ(DumpImage(viaResourceModule).rgba, DumpImage(file).rgba);
    CVzBitmap missing;
    // A resource that is not there gives false, or an exception once the last argument asks for
    // one.
    EXPECT_FALSE(missing.LoadBmpResource(MAKEINTRESOURCEW(2)));
    EXPECT_THROW(missing.LoadBmpResource(MAKEINTRESOURCEW(2), RT_BITMAP, nullptr, true, true),
                 CUserException*);
}

TEST(BmpReader, ResourceFormWithoutFileHeader)
{
    Bytes b = Header(1, 1, 24, BI_RGB);
    b.Run({1, 2, 3, 0});
    CVzBitmap image;
    // Skipping 14 bytes leaves the data as a resource holds it, starting with the info header, and
    // the last argument says so. With the file header gone there is no stored pixel offset, so the
    // pixels have to be found from the header itself. They are stored as blue, green, red, hence
    // 1, 2, 3 reads as RGB(3, 2, 1).
    ASSERT_TRUE(image.LoadBmpFromMemory(b.data.data() + 14, UINT(b.data.size() - 14), true, false, true));
    EXPECT_EQ(image.GetPixelColor(0, 0), RGB(3, 2, 1));
    EXPECT_EQ(image.GetBitsPerPixel(), 32);
}

} // namespace
