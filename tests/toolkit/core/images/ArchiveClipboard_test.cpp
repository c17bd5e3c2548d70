// The archive form of CVzBitmap and the clipboard exchange (own format and CF_DIB).
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/core/images/VzBitmapGlobalMemory.h"

using namespace image_test;

namespace {

// Storing goes through a non-const image because Serialize may change it: a premultiplied image
// comes back straight. The returned bytes are the whole archive form, so tests can look at its
// parts by offset.
std::vector<BYTE> Store(CVzBitmap& image)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        image.Serialize(archive);
        // The archive buffers its writes, so it is closed before the file's length is taken;
        // otherwise the last bytes could be missing from the result.
        archive.Close();
    }
    std::vector<BYTE> bytes(std::size_t(file.GetLength()));
    // Writing left the position at the end of the file, where Read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// The memory file works directly on the vector's buffer, so the vector must live until the load is
// done. Whatever Serialize throws passes through to the caller, which the truncation test relies
// on.
void Load(CVzBitmap& image, std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive archive(&file, CArchive::load);
    image.Serialize(archive);
}

// Builds an image of a given depth by filling a block by hand, writing it as a BMP and loading
// that with conversion off, so that the depth and the masks survive. The 16-bit case uses it too,
// passing its three colour masks.
CVzBitmap IndexedImage(WORD depth, int width, int height, DWORD red = 0, DWORD green = 0, DWORD blue = 0)
{
    BITMAPINFOHEADER* block = AllocImageBlock(width, height, depth, red, green, blue, 0, 0);
    for (DWORD i = 0; i < PaletteEntryCount(block); ++i)
        ImagePalette(block)[i] = {BYTE(i), BYTE(i * 3), BYTE(255 - i), 0};
    // The first 300 bytes of a row are all 7 and those after it change by 13 from byte to byte. A
    // 420-pixel 8-bit row thus has one long uniform stretch followed by 120 varying bytes, while
    // the 9-pixel rows are 7 throughout.
    for (int y = 0; y < height; ++y)
        for (DWORD i = 0; i < ImageRowStride(block); ++i)
            ImageRowPointer(block, y)[i] = i < 300 ? BYTE(7) : BYTE(i * 13 + y);
    MemorySink sink;
    WriteBmp(block, sink, false);
    FreeImageBlock(block);
    CVzBitmap image;
    image.LoadBmpFromMemory(sink.bytes.data(), UINT(sink.bytes.size()), false);
    return image;
}

// The first word of the archive form is 1 for an empty image and 0 when an image follows. The
// target holds a pixel before the load, so the last check shows that reading an empty image clears
// what was there.
TEST(ArchiveForm, EmptyImageIsOneWord)
{
    CVzBitmap empty;
    std::vector<BYTE> bytes = Store(empty);
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 0, 0}));
    CVzBitmap loaded;
    loaded.CreateFilled(RGB(1, 1, 1), SIZE{1, 1});
    Load(loaded, bytes);
    EXPECT_TRUE(loaded.IsEmpty());
}

// After the zero word comes a complete BMP file, which puts its "BM" at offset 4 of the archive.
TEST(ArchiveForm, RoundTripsKeepDepthMasksAndPixels)
{
    struct Case
    {
        const char* what;
        CVzBitmap image;
    };
    Case cases[] = {
        {"16-bit 5-6-5", IndexedImage(16, 9, 3, kRgb565RedMask, kRgb565GreenMask, kRgb565BlueMask)},
        {"8-bit with a 400-byte run", IndexedImage(8, 420, 3)},
        {"4-bit", IndexedImage(4, 9, 3)},
    };
    for (Case& c : cases) {
        ASSERT_FALSE(c.image.IsEmpty()) << c.what;
        std::vector<BYTE> bytes = Store(c.image);
        EXPECT_EQ(bytes[0], 0) << c.what;
        EXPECT_EQ(bytes[4], 'B') << c.what;
        // Offset 10 of a BMP file holds the start of the pixels. With 5-6-5 masks that is 14 bytes
        // of file header, 40 of info header and 3 x 4 of masks: 66. Without the masks it would be
        // 54, and the colours would be read as another layout.
        if (c.image.GetBitsPerPixel() == 16) {
            EXPECT_EQ(*reinterpret_cast<const DWORD*>(&bytes[4 + 10]), 66u) << c.what;
        }
        CVzBitmap loaded;
        Load(loaded, bytes);
        EXPECT_EQ(loaded.GetBitsPerPixel(), c.image.GetBitsPerPixel()) << c.what;
        EXPECT_EQ(GetImageRedMask(loaded.GetImageBlock()), GetImageRedMask(c.image.GetImageBlock()))
            << c.what;
        EXPECT_EQ(DumpImage(loaded).rgba, DumpImage(c.image).rgba) << c.what;
    }
}

// Storing converts the image object itself back to straight colours, not just the bytes written,
// so a caller finds its image changed afterwards.
TEST(ArchiveForm, StoringAPremultipliedImageLeavesItStraight)
{
    CVzBitmap image;
    image.CreateFilled(RGB(200, 100, 0), SIZE{2, 2}, 100);
    image.SetPreMultipliedFlag(true);
    image.PreMultiplyChannels(true);
    std::vector<BYTE> bytes = Store(image);
    EXPECT_FALSE(image.IsPreMultiplied());
    // Byte 2 of a 32-bit pixel is red. The whole-number steps lose a little: 200 x 100 / 255 gives
    // 78, and 78 x 255 / 100 gives 198, not the 200 it started from.
    EXPECT_EQ(ImageRowPointer(image.GetImageBlock(), 0)[2], 198); // 200 x 100 / 255 x 255 / 100
    CVzBitmap loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetPixelColor(1, 1), image.GetPixelColor(1, 1));
}

// Unlike a load from global memory, a load from an archive reports missing data by throwing. The
// image must be left empty then, not partly filled.
TEST(ArchiveForm, TruncatedArchiveThrows)
{
    CVzBitmap image = IndexedImage(8, 20, 4);
    std::vector<BYTE> bytes = Store(image);
    bytes.resize(bytes.size() - 10);
    CVzBitmap loaded;
    EXPECT_THROW(Load(loaded, bytes), CException*);
    EXPECT_TRUE(loaded.IsEmpty());
}

// The clipboard's memory is read in place and stays the clipboard's, whatever it holds; none of it
// makes the read throw.
TEST(ArchiveForm, LoadingFromGlobalMemoryFailsQuietlyAndKeepsTheMemory)
{
    // Copies the bytes into a moveable block, which is the kind the clipboard normally holds. For
    // an empty vector GlobalAlloc still returns a handle, but to a discarded block with no memory
    // behind it, so the copy is skipped.
    auto blockOf = [](const std::vector<BYTE>& bytes) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (memory && !bytes.empty()) {
            std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
            GlobalUnlock(memory);
        }
        return memory;
    };
    CVzBitmap image;
    image.CreateFilled(RGB(40, 50, 60), SIZE{3, 2}, 90);
    std::vector<BYTE> stored = Store(image);
    struct Row
    {
        const char* what;
        HGLOBAL memory;
        bool loads;
    };
    const Row rows[] = {
        {"an image", blockOf(stored), true},
        {"a discarded block, which cannot be locked", blockOf({}), false},
        {"zero bytes in a fixed block", GlobalAlloc(GMEM_FIXED, 0), false},
        {"a word saying an image follows, and nothing", blockOf({0, 0, 0, 0}), false},
        {"a cut image", blockOf(std::vector<BYTE>(stored.begin(), stored.end() - 7)), false},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.memory, nullptr) << row.what;
        // The size is noted before the load and compared after it. Together with GlobalFree
        // returning null at the end, this shows that the load neither freed nor resized the block.
        const SIZE_T size = GlobalSize(row.memory);
        CVzBitmap loaded;
        // The target starts with a pixel so that a failed load can be seen to empty it.
        loaded.CreateFilled(RGB(1, 1, 1), SIZE{1, 1});
        bool result = false;
        // An exception is turned into a test failure here, so the loop still reaches GlobalFree
        // and goes on to the next row.
        try {
            result = LoadBitmapFromGlobalMemory(loaded, row.memory);
        } catch (CException* caught) {
            caught->Delete();
            ADD_FAILURE() << row.what << ": exception";
        }
        EXPECT_EQ(result, row.loads) << row.what;
        EXPECT_EQ(loaded.IsEmpty(), !row.loads) << row.what;
        if (row.loads) {
            BYTE alpha;
            EXPECT_EQ(loaded.GetPixelColor(2, 1, &alpha), RGB(40, 50, 60)) << row.what;
            EXPECT_EQ(alpha, 90) << row.what;
        }
        EXPECT_EQ(GlobalSize(row.memory), size) << row.what << ": the memory is still its owner's";
        EXPECT_EQ(GlobalFree(row.memory), nullptr) << row.what;
    }
}

// The clipboard is shared by the whole session, so each test empties it afterwards and leaves
// nothing for the next one to paste. If it cannot be opened, it is left as it is.
class Clipboard : public testing::Test
{
protected:
    void TearDown() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};

TEST_F(Clipboard, OwnFormatCarriesAlphaAndTheStandardFormatIsOpaque)
{
    CVzBitmap image;
    image.CreateFilled(RGB(10, 20, 30), SIZE{3, 2}, 60);
    image.SetPixelColorAlpha(0, 0, RGB(250, 0, 0), 255);
    EXPECT_STREQ(image.GetClipboardFormatName(), L"VaraZER-VzBitmap");
    EXPECT_NE(image.GetClipboardFormatId(), 0u);
    // In the copy and paste calls the first of the two flags chooses the standard format and the
    // second the own format.
    EXPECT_TRUE(image.CanCopyToClipboard(false, true));
    ASSERT_TRUE(image.CopyToClipboard(nullptr, true, true));
    EXPECT_TRUE(image.CanPasteFromClipboard(nullptr, false, true));

    CVzBitmap own;
    ASSERT_TRUE(own.PasteFromClipboard(nullptr, false, true));
    BYTE alpha;
    EXPECT_EQ(own.GetPixelColor(1, 1, &alpha), RGB(10, 20, 30));
    EXPECT_EQ(alpha, 60);

    // The pixel read here was opaque in the source, so its colour must come through the standard
    // format unchanged.
    CVzBitmap standard;
    ASSERT_TRUE(standard.PasteFromClipboard(nullptr, true, false));
    EXPECT_EQ(standard.GetPixelColor(0, 0, &alpha), RGB(250, 0, 0));
    EXPECT_EQ(alpha, 255);
    // With neither format chosen there is nothing to place, and the copy reports failure.
    EXPECT_FALSE(image.CopyToClipboard(nullptr, false, false));
}

// Copying an empty image still replaces what the clipboard held: the own format carries the empty image,
// which pastes back as nothing.
TEST_F(Clipboard, AnEmptyImageReplacesTheClipboardWithItsOwnFormat)
{
    CVzBitmap image;
    image.CreateFilled(RGB(1, 2, 3), SIZE{2, 2}, 255);
    ASSERT_TRUE(image.CopyToClipboard(nullptr, true, false));

    CVzBitmap empty;
    // The two answers differ on purpose of the check: an empty image is reported as not copyable,
    // yet copying it succeeds when the own format is chosen.
    EXPECT_FALSE(empty.CanCopyToClipboard(true, true));
    EXPECT_TRUE(empty.CopyToClipboard(nullptr, true, true));
    EXPECT_TRUE(empty.CanPasteFromClipboard(nullptr, false, true));
    CVzBitmap pasted;
    EXPECT_FALSE(pasted.PasteFromClipboard(nullptr, true, true)) << "the image copied before is gone";
    EXPECT_TRUE(pasted.IsEmpty());

    // An image is put back first, so that the last paste can tell an emptied clipboard from an
    // untouched one: the failing copy has still removed it.
    ASSERT_TRUE(image.CopyToClipboard(nullptr, true, false));
    EXPECT_FALSE(empty.CopyToClipboard(nullptr, true, false)) << "no standard form of an empty image";
    EXPECT_FALSE(pasted.PasteFromClipboard(nullptr, true, false)) << "the clipboard was emptied";
}

TEST_F(Clipboard, PastingOnlyADibGivesAnOpaqueImage)
{
    CVzBitmap image;
    image.CreateFilled(RGB(0, 90, 0), SIZE{4, 3}, 10);
    HBITMAP bitmap = image.CreateDibSection(false);
    HGLOBAL dib = CreateDibFromHBitmap(bitmap, nullptr);
    DeleteObject(bitmap);
    ASSERT_NE(dib, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // On success the system owns the DIB, so it is not freed here. The source's alpha of 10 does
    // not survive this route; the paste reads 255.
    ASSERT_NE(SetClipboardData(CF_DIB, dib), nullptr);
    CloseClipboard();
    CVzBitmap pasted;
    EXPECT_FALSE(pasted.CanPasteFromClipboard(nullptr, false, true));
    ASSERT_TRUE(pasted.PasteFromClipboard(nullptr, true, true));
    BYTE alpha;
    EXPECT_EQ(pasted.GetPixelColor(3, 2, &alpha), RGB(0, 90, 0));
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(pasted.GetSize().cx, 4);
}

// Running out of memory while making the standard format neither throws nor loses the own format.
TEST_F(Clipboard, TheStandardFormatRunningOutOfMemoryKeepsTheOwnFormat)
{
    // Stands in for an allocation failure: CopyToClipboard calls this virtual method while it
    // makes the standard format, and the exception must not leave that call.
    class KeyingFails : public CVzBitmap
    {
    public:
        bool CreateColorKeyedHBitmap(HBITMAP*, COLORREF*, CArray<COLORREF, COLORREF>*, void**) override
        {
            AfxThrowMemoryException();
        }
    };
    KeyingFails image;
    image.CreateFilled(RGB(5, 6, 7), SIZE{2, 2}, 255);
    bool copied = false;
    try {
        copied = image.CopyToClipboard(nullptr, true, true);
    } catch (CException* caught) {
        caught->Delete();
        ADD_FAILURE() << "exception";
    }
    EXPECT_TRUE(copied);
    CVzBitmap pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard(nullptr, false, true));
    EXPECT_EQ(pasted.GetPixelColor(1, 1), RGB(5, 6, 7));
    EXPECT_FALSE(image.CopyToClipboard(nullptr, true, false)) << "nothing was placed";
}

// What another program leaves under the own format is outside input: a block with no image fails
// the paste without an exception, the standard format is taken instead, and the clipboard keeps its
// data.
TEST_F(Clipboard, ZeroSizeOwnFormatFailsQuietly)
{
    CVzBitmap source;
    source.CreateFilled(RGB(0, 0, 120), SIZE{2, 2}, 255);
    HBITMAP bitmap = source.CreateDibSection(false);
    HGLOBAL dib = CreateDibFromHBitmap(bitmap, nullptr);
    DeleteObject(bitmap);
    ASSERT_NE(dib, nullptr);
    const UINT own = source.GetClipboardFormatId();
    ASSERT_NE(own, 0u);
    HGLOBAL nothing = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(nothing, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The result is kept and asserted after CloseClipboard, since an assertion that returned
    // earlier would leave the clipboard open.
    const bool placed = SetClipboardData(own, nothing) != nullptr && SetClipboardData(CF_DIB, dib) != nullptr;
    CloseClipboard();
    ASSERT_TRUE(placed);

    CVzBitmap pasted;
    pasted.CreateFilled(RGB(1, 1, 1), SIZE{1, 1});
    // With the own format alone there is no fallback: the paste fails and the pixel set before is
    // gone. With both flags the next paste goes on to the DIB.
    EXPECT_FALSE(pasted.PasteFromClipboard(nullptr, false, true));
    EXPECT_TRUE(pasted.IsEmpty());
    ASSERT_TRUE(pasted.PasteFromClipboard(nullptr, true, true));
    EXPECT_EQ(pasted.GetPixelColor(1, 1), RGB(0, 0, 120));
    EXPECT_TRUE(pasted.CanPasteFromClipboard(nullptr, false, true)) << "the clipboard keeps its data";
}

} // namespace
