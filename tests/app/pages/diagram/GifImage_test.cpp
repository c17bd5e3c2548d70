// The GIF reader: files of independent encoders decode to what Pillow reads from them, and hostile or
// truncated streams end with the reader's error texts.
#include "app/pages/diagram/GifImage.h"

#include "sensorlink/LinkUtil.h"
#include "tests/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReferencePath(const std::string& name)
{
    return zem8test::BinaryPath("tests/app/pages/references/" + name);
}

// The colour of every pixel, red, green, blue, row by row.
std::vector<BYTE> DecodedRgb(const CGifImage& image)
{
    std::vector<BYTE> rgb;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const COLORREF color = image.GetTableColor(image.GetPixel(x, y));
            rgb.insert(rgb.end(), {GetRValue(color), GetGValue(color), GetBValue(color)});
        }
    }
    return rgb;
}

// A stream of one image with a four-entry global table (black, white, red, blue) and the given LZW bytes.
std::vector<BYTE> SmallGif(int width, int height, BYTE imagePacked, std::vector<BYTE> lzw, int minimumCodeSize = 2)
{
    std::vector<BYTE> data = {'G', 'I', 'F', '8', '9', 'a', BYTE(width), 0, BYTE(height), 0, 0x81, 0, 0,
                              0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255};
    data.insert(data.end(), {0x2C, 0, 0, 0, 0, BYTE(width), 0, BYTE(height), 0, imagePacked, BYTE(minimumCodeSize)});
    data.push_back(BYTE(lzw.size()));
    data.insert(data.end(), lzw.begin(), lzw.end());
    data.insert(data.end(), {0, 0x3B});
    return data;
}

// Packs codes of the given widths least significant bit first.
std::vector<BYTE> PackCodes(const std::vector<std::pair<int, int>>& codes)
{
    std::vector<BYTE> out;
    unsigned bits = 0;
    int count = 0;
    for (const auto& [code, width] : codes) {
        bits |= unsigned(code) << count;
        count += width;
        while (count >= 8) {
            out.push_back(BYTE(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        out.push_back(BYTE(bits));
    return out;
}

} // namespace

TEST(GifImage, DecodesFilesOfIndependentEncodersAsPillowDoes)
{
    for (const char* name : {"dot_diagram", "pil_interlaced", "im_gradient", "deferred_clear", "two_bit"}) {
        SCOPED_TRACE(name);
        const std::vector<BYTE> gif = ReadBytes(ReferencePath(std::string(name) + ".gif"));
        const std::vector<BYTE> reference = ReadBytes(ReferencePath(std::string(name) + ".rgb"));
        ASSERT_GT(reference.size(), 8u);
        int32_t size[2] = {};
        std::memcpy(size, reference.data(), sizeof(size));

        CGifImage image;
        EXPECT_TRUE(image.Load(gif));
        EXPECT_TRUE(image.GetError().IsEmpty()) << TextToAnsi(image.GetError());
        ASSERT_EQ(image.GetWidth(), size[0]);
        ASSERT_EQ(image.GetHeight(), size[1]);
        EXPECT_TRUE(DecodedRgb(image) == std::vector<BYTE>(reference.begin() + 8, reference.end()));
        EXPECT_EQ(image.GetHeader().biHeight, -size[1]) << "rows stored top-down";
        EXPECT_EQ(image.GetHeader().biClrUsed, DWORD(1) << image.GetBits());
        EXPECT_EQ(image.GetStride() % 4, 0);
    }
}

TEST(GifImage, RefusesHeadersAndTruncatedStreamsWithTheirErrors)
{
    const std::vector<BYTE> whole = ReadBytes(ReferencePath("two_bit.gif"));
    ASSERT_GT(whole.size(), 40u);
    const std::vector<BYTE> trailerless(whole.begin(), whole.end() - 1);
    struct Case
    {
        const char* name;
        std::vector<BYTE> data;
        bool loaded;
        const wchar_t* error;
    } cases[] = {
        {"five bytes", {'G', 'I', 'F', '8', '9'}, false, L"Not a GIF File"},
        {"sixth byte b", {'G', 'I', 'F', '8', '9', 'b', 0, 0, 0, 0, 0, 0, 0, 0x3B}, false, L"Not a GIF File"},
        {"ten bytes", {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0}, false, L"Unexpected end of GIF data"},
        {"global table cut", std::vector<BYTE>(whole.begin(), whole.begin() + 16), false,
         L"Unexpected end of GIF data"},
        {"descriptor cut", std::vector<BYTE>(whole.begin(), whole.begin() + 30), false, L"Unexpected end of GIF data"},
        {"sub-block cut", std::vector<BYTE>(whole.begin(), whole.begin() + 40), false, L"Unexpected end of GIF data"},
        {"no image", {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, false, L"Premature End Of File"},
        {"unknown block", {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x99}, false, L"Premature End Of File"},
        // A graphic control extension cut short ends the blocks; without an image the stream ended early.
        {"graphic control cut", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0xF9, 4, 0}, false,
         L"Premature End Of File"},
        // A complete image and then no trailer: the picture counts, the error stays.
        {"missing trailer", trailerless, true, L"Bad block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGifImage image;
        EXPECT_EQ(image.Load(c.data), c.loaded);
        EXPECT_EQ(TextToAnsi(image.GetError()), TextToAnsi(c.error));
    }
}

TEST(GifImage, DecodesTheCornerCasesOfTheStreamAndTheCodes)
{
    // Without a global table the picture's colours are a grey ramp.
    std::vector<BYTE> grey = SmallGif(2, 1, 0, PackCodes({{4, 3}, {1, 3}, {3, 3}, {5, 3}}));
    grey[10] = 0x01; // two bits of grey ramp, no table bytes
    grey.erase(grey.begin() + 13, grey.begin() + 25);
    CGifImage image;
    ASSERT_TRUE(image.Load(grey));
    EXPECT_EQ(image.GetTableColor(image.GetPixel(0, 0)), RGB(1, 1, 1));
    EXPECT_EQ(image.GetTableColor(image.GetPixel(1, 0)), RGB(3, 3, 3));

    // An interlaced picture of three rows fills rows 0, 2 and 1 in that order.
    // (The third code grows the code width to 4 bits.)
    ASSERT_TRUE(image.Load(SmallGif(1, 3, 0x40, PackCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {5, 4}}))));
    EXPECT_EQ(image.GetPixel(0, 0), 1);
    EXPECT_EQ(image.GetPixel(0, 2), 2);
    EXPECT_EQ(image.GetPixel(0, 1), 3);

    // An end code first: the picture stays as created and counts.
    EXPECT_TRUE(image.Load(SmallGif(3, 2, 0, PackCodes({{5, 3}}))));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetPixel(2, 1), 0);

    // No LZW data at all: nothing read, so no picture.
    EXPECT_FALSE(image.Load(SmallGif(3, 2, 0, {})));
    EXPECT_EQ(TextToAnsi(image.GetError()), "Premature End Of File");

    // A code beyond the next free one, and code sizes outside the standard's: corrupt, never a wild write.
    EXPECT_TRUE(image.Load(SmallGif(4, 1, 0, PackCodes({{4, 3}, {1, 3}, {7, 3}, {0, 3}}))));
    EXPECT_EQ(image.GetPixel(0, 0), 1);
    EXPECT_EQ(image.GetPixel(1, 0), 0) << "decoding stopped at the undefined code";
    for (int size : {0, 1, 9, 12, 255}) {
        EXPECT_FALSE(image.Load(SmallGif(4, 1, 0, {0xFF, 0xFF}, size))) << size;
        EXPECT_EQ(TextToAnsi(image.GetError()), "Premature End Of File") << size;
    }

    // Data that runs out before the end code and more codes than pixels both end the decoding.
    EXPECT_TRUE(image.Load(SmallGif(2, 2, 0, std::vector<BYTE>(200, 0x49))));

    // Two pictures in one stream: the second replaces the first, and the result is false.
    std::vector<BYTE> two = SmallGif(1, 1, 0, PackCodes({{4, 3}, {1, 3}, {5, 3}}));
    two.pop_back();
    const std::vector<BYTE> second = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x04, 0x00, 0, 0x3B};
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_FALSE(image.Load(two));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_FALSE(image.IsLoaded());
}

TEST(GifImage, ALaterImageThatFailsKeepsTheFirstPicture)
{
    // A 1 x 1 picture of colour 1 (white), then a 2 x 1 image descriptor cut at the given point.
    std::vector<BYTE> first = SmallGif(1, 1, 0, PackCodes({{4, 3}, {1, 3}, {5, 3}}));
    first.pop_back();
    const std::vector<BYTE> descriptor = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0};
    struct Case
    {
        const char* name;
        std::vector<BYTE> rest;
        bool loaded;
        const char* error;
    } cases[] = {
        {"no code size byte", {}, false, "Unexpected end of GIF data"},
        {"sub-block longer than the data", {2, 5, 0x04}, false, "Unexpected end of GIF data"},
        {"no block terminator", {2, 2, 0x04, 0x00}, false, "Unexpected end of GIF data"},
        // Nothing to decode: the image does not count, and the first picture stays the answer.
        {"no codes", {9, 1, 0xFF, 0, 0x3B}, true, "GIF File Corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> data = first;
        data.insert(data.end(), descriptor.begin(), descriptor.end());
        data.insert(data.end(), c.rest.begin(), c.rest.end());
        CGifImage image;
        EXPECT_EQ(image.Load(data), c.loaded);
        EXPECT_EQ(image.IsLoaded(), c.loaded);
        EXPECT_EQ(TextToAnsi(image.GetError()), c.error);
        ASSERT_EQ(image.GetWidth(), 1);
        EXPECT_EQ(image.GetPixel(0, 0), 1);
        EXPECT_EQ(image.GetTableColor(1), RGB(255, 255, 255));
    }
}

TEST(GifImage, TrimsWhiteBordersAndDrawsTheRest)
{
    CGifImage image;
    image.Create(13, 7, 1);
    ASSERT_EQ(image.GetStride(), 16) << "rows padded to whole 32-bit words";
    const std::vector<BYTE> gif = ReadBytes(ReferencePath("dot_diagram.gif"));
    ASSERT_TRUE(image.Load(gif));
    image.TrimWhiteBorders(250);
    // Graphviz leaves a white margin round the drawing; the trimmed picture starts at a non-white pixel.
    EXPECT_GT(image.GetMarginLeft() + image.GetMarginTop() + image.GetMarginRight() + image.GetMarginBottom(), 0);
    auto isWhite = [&](int x, int y) {
        const COLORREF c = image.GetTableColor(image.GetPixel(x, y));
        return GetRValue(c) >= 250 && GetGValue(c) >= 250 && GetBValue(c) >= 250;
    };
    bool topRowHasInk = false, leftColumnHasInk = false;
    for (int x = image.GetMarginLeft(); x < image.GetWidth() - image.GetMarginRight(); ++x)
        topRowHasInk |= !isWhite(x, image.GetMarginTop());
    for (int y = image.GetMarginTop(); y < image.GetHeight() - image.GetMarginBottom(); ++y)
        leftColumnHasInk |= !isWhite(image.GetMarginLeft(), y);
    EXPECT_TRUE(topRowHasInk);
    EXPECT_TRUE(leftColumnHasInk);
    for (int y = 0; y < image.GetMarginTop(); ++y)
        EXPECT_TRUE(isWhite(image.GetWidth() / 2, y));

    // Drawing copies the trimmed picture from the scroll offset on.
    const int w = image.GetTrimmedWidth(), h = image.GetTrimmedHeight();
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_TRUE(image.Draw(dc, 0, 0, 5, 3));
    GdiFlush();
    const DWORD* rgb = static_cast<const DWORD*>(bits);
    int mismatches = 0;
    for (int y = 0; y + 3 < h; ++y) {
        for (int x = 0; x + 5 < w; ++x) {
            const COLORREF c = image.GetTableColor(image.GetPixel(image.GetMarginLeft() + 5 + x, image.GetMarginTop() + 3 + y));
            mismatches += rgb[y * w + x] != ((DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c));
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_FALSE(image.Draw(dc, 0, 0, w, 0)) << "scrolled past the picture";
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);

    // An all-white picture trims to nothing and draws nothing.
    ASSERT_TRUE(image.Load(SmallGif(1, 1, 0, PackCodes({{4, 3}, {1, 3}, {5, 3}}))));
    image.TrimWhiteBorders(250);
    EXPECT_EQ(image.GetTrimmedHeight(), 0);
    HDC screen = GetDC(nullptr);
    EXPECT_FALSE(image.Draw(screen, 0, 0, 0, 0));
    ReleaseDC(nullptr, screen);
}
