// Command icons from icon resources (made by make_references.py, ids as the test resource script has
// them): a 32-bit image with alpha is read straight from the resource, every other icon through the
// system, and both give the picture the system's icon conversion gives.
#include "toolkit/core/commands/VzCmdIconResource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr WORD kAlphaIcon = 2;    // 16 x 16 and 32 x 32, 32-bit with alpha
constexpr WORD kMaskOnlyIcon = 3; // 16 x 16, 32-bit, all alpha 0, the AND mask transparent on the left
constexpr WORD kPaletteIcon = 4;  // 16 x 16, 8-bit
constexpr WORD kMissingIcon = 99;

// The alpha icon's pixel as make_references.py writes it.
RGBQUAD AlphaIconPixel(int x, int y, int size)
{
    const int last = size - 1;
    const BYTE alpha = BYTE(std::min(255, (x + y) * 255 / last));
    return RGBQUAD{128, BYTE(y * 255 / last), BYTE(x * 255 / last), alpha};
}

// The picture as the system loads and converts the icon.
CVzBitmap SystemPicture(WORD id, SIZE size)
{
    CVzCmdIcon icon;
    const HICON hIcon = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size.cx, size.cy, 0));
    if (hIcon != nullptr)
        icon.AssignFromHIcon(hIcon, false);
    return icon.GetNormalImage();
}

void ExpectSamePicture(const CVzBitmap& actual, const CVzBitmap& expected, const char* row)
{
    ASSERT_EQ(actual.GetSize().cx, expected.GetSize().cx) << row;
    ASSERT_EQ(actual.GetSize().cy, expected.GetSize().cy) << row;
    for (int y = 0; y < expected.GetSize().cy; ++y)
        for (int x = 0; x < expected.GetSize().cx; ++x) {
            BYTE actualAlpha = 0;
            BYTE expectedAlpha = 0;
            const COLORREF actualColour = actual.GetPixelColor(x, y, &actualAlpha);
            const COLORREF expectedColour = expected.GetPixelColor(x, y, &expectedAlpha);
            ASSERT_EQ(actualAlpha, expectedAlpha) << row << " at " << x << "," << y;
            // A fully transparent pixel's colour is never seen.
            if (expectedAlpha != 0) {
                ASSERT_EQ(actualColour, expectedColour) << row << " at " << x << "," << y;
            }
        }
}

TEST(CmdIconResourceTest, ReadsStraightWhereItCanAndShowsWhatTheSystemShows)
{
    const struct
    {
        const char* row;
        WORD id;
        SIZE size;
        bool read;
    } rows[] = {
        {"32-bit with alpha, 16", kAlphaIcon, {16, 16}, true},
        {"32-bit with alpha, 32", kAlphaIcon, {32, 32}, true},
        {"no image of the size", kAlphaIcon, {24, 24}, false},
        {"32-bit mask icon", kMaskOnlyIcon, {16, 16}, false},
        {"8-bit", kPaletteIcon, {16, 16}, false},
    };
    const HMODULE module = ::GetModuleHandleW(nullptr);
    for (const auto& row : rows) {
        CVzBitmap image;
        EXPECT_EQ(LoadIconResourceImage(image, module, MAKEINTRESOURCEW(row.id), row.size), row.read)
            << row.row;
        EXPECT_EQ(image.IsEmpty(), !row.read) << row.row;
        CVzCmdIcon icon;
        ASSERT_TRUE(LoadCmdIconResource(icon, module, MAKEINTRESOURCEW(row.id), row.size)) << row.row;
        ExpectSamePicture(icon.GetNormalImage(), SystemPicture(row.id, row.size), row.row);
    }
}

TEST(CmdIconResourceTest, TheStraightReadKeepsTheIconsOwnPixels)
{
    for (const int size : {16, 32}) {
        CVzBitmap image;
        ASSERT_TRUE(LoadIconResourceImage(image, ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAlphaIcon),
                                          {size, size}));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const RGBQUAD expected = AlphaIconPixel(x, y, size);
                BYTE alpha = 0;
                const COLORREF colour = image.GetPixelColor(x, y, &alpha);
                ASSERT_EQ(alpha, expected.rgbReserved) << size << " at " << x << "," << y;
                ASSERT_EQ(colour, RGB(expected.rgbRed, expected.rgbGreen, expected.rgbBlue))
                    << size << " at " << x << "," << y;
            }
    }
}

TEST(CmdIconResourceTest, AMissingIconLeavesTheIconEmpty)
{
    CVzCmdIcon icon;
    icon.GetNormalImage().CreateFilled(RGB(1, 2, 3), SIZE{4, 4});
    CVzBitmap image;
    image.CreateFilled(RGB(1, 2, 3), SIZE{4, 4});
    const HMODULE module = ::GetModuleHandleW(nullptr);
    EXPECT_FALSE(LoadIconResourceImage(image, module, MAKEINTRESOURCEW(kMissingIcon), {16, 16}));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_FALSE(LoadCmdIconResource(icon, module, MAKEINTRESOURCEW(kMissingIcon), {16, 16}));
    EXPECT_TRUE(icon.IsEmpty());
}

} // namespace
