/*
 * Checks the shadow a window casts through a second, layered window lying behind it. The first
 * tests need no window: they decode the built-in shadow images and ask for the measures that
 * follow from a size. The fixture then opens a bordered popup of 200 x 120 at (60, 50), and the
 * later tests attach a shadow control to it. They read the alpha values straight from the
 * control's 32-bit bitmap, so the results do not depend on what the screen shows. Where layered
 * windows are not supported, these tests skip themselves.
 */
#include "tests/toolkit/menus/effects/ShadowPicture.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/shadows/VzShadowCtrl.h"
#include "toolkit/menus/shadows/VzShadowImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ShadowImagesTest, BuiltInImagesAreSoftBlackShadowsOfTheirWidth)
{
    const struct
    {
        // The extent is the shadow's width in pixels. For size 4 it fills rows 28 to 31 of the
        // 32-pixel image, from alpha 75 at the inner row to 5 at the outer one. Size 1 has a
        // single column, so both points coincide. Size 9 expects the same numbers as size 6.
        int size, margin, extent;
        POINT outer, inner;
        int outerAlpha, innerAlpha;
    } rows[] = {
        {1, 3, 1, {31, 16}, {31, 16}, 58, 58}, {2, 4, 2, {31, 16}, {30, 16}, 5, 75},
        {4, 8, 4, {16, 31}, {16, 28}, 5, 75},  {6, 10, 6, {31, 16}, {26, 16}, 5, 75},
        {9, 10, 6, {31, 16}, {26, 16}, 5, 75},
    };
    for (const auto& row : rows) {
        const std::vector<BYTE> file = VzShadowImages::BuildBmpFile(row.size);
        // 54 bytes of bitmap headers and 32 x 32 pixels of 4 bytes: 54 + 4096 = 4150.
        EXPECT_EQ(file.size(), 4150u) << row.size;
        CVzBitmap image;
        ASSERT_TRUE(image.LoadBmpFromMemory(file.data(), UINT(file.size()))) << row.size;
        EXPECT_EQ(image.GetSize().cx, 32);
        EXPECT_EQ(VzShadowImages::NinePartMargin(row.size), row.margin) << row.size;
        EXPECT_EQ(VzShadowImages::ImageSizeFor(row.size), row.extent) << row.size;
        BYTE alpha = 0;
        EXPECT_EQ(image.GetPixelColor(row.outer.x, row.outer.y, &alpha), RGB(0, 0, 0)) << row.size;
        EXPECT_EQ(alpha, row.outerAlpha) << row.size;
        image.GetPixelColor(row.inner.x, row.inner.y, &alpha);
        EXPECT_EQ(alpha, row.innerAlpha) << row.size;
        image.GetPixelColor(10, 10, &alpha);
        EXPECT_EQ(alpha, 0) << "under the owner, size " << row.size;
        // The fading ends lie within the margins, so stretching keeps them whole.
        image.GetPixelColor(31, row.margin - row.extent - 1, &alpha);
        // For size 4 the row is 8 - 4 - 1 = 3, for size 1 it is 3 - 1 - 1 = 1.
        EXPECT_EQ(alpha, 0) << "above the right shadow, size " << row.size;
    }
    // The smallest rim's corner and ends.
    CVzBitmap rim;
    const std::vector<BYTE> file = VzShadowImages::BuildBmpFile(1);
    ASSERT_TRUE(rim.LoadBmpFromMemory(file.data(), UINT(file.size())));
    BYTE alpha = 0;
    rim.GetPixelColor(31, 31, &alpha);
    EXPECT_EQ(alpha, 43);
    // Row 2 follows the clear row 1 checked above for this size: the end begins faintly at 14,
    // while the middle of the side has 58.
    rim.GetPixelColor(31, 2, &alpha);
    EXPECT_EQ(alpha, 14);
}

TEST(ShadowCtrlTest, SupportNeedsLayeredWindowsAndMoreThanFourteenBits)
{
    const struct
    {
        int bits;
        bool layered, supported;
    } rows[] = {{4, true, false}, {8, true, false}, {15, true, true},
                {16, true, true}, {32, true, true}, {32, false, false}};
    // Both facts are passed in, so every combination can be tried whatever the real display
    // offers.
    for (const auto& row : rows)
        EXPECT_EQ(CVzShadowCtrl::IsSupportedFor(row.bits, row.layered), row.supported) << row.bits;
}

class ShadowOwnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1));
        ASSERT_TRUE(owner.CreateEx(0, cls, L"owner", WS_POPUP | WS_BORDER | WS_VISIBLE, 60, 50, 200, 120,
                                   nullptr, nullptr));
        ::UpdateWindow(owner.m_hWnd);
    }
    void TearDown() override
    {
        // The window may be missing when SetUp failed halfway.
        if (owner.GetSafeHwnd())
            owner.DestroyWindow();
    }
    CWnd owner;
};

TEST_F(ShadowOwnerTest, LayeredWindowSitsBehindTheOwnerGrownByTheExtent)
{
    // A local control is gone before TearDown destroys its owner.
    CVzShadowCtrl shadow;
    if (!shadow.IsSupported())
        GTEST_SKIP() << "no layered windows on this display";
    ASSERT_TRUE(shadow.Create(&owner, 4));
    ASSERT_TRUE(::IsWindow(shadow.m_hWnd));
    WCHAR name[64] = {};
    ::GetClassNameW(shadow.m_hWnd, name, 64);
    EXPECT_STREQ(name, L"Professional Shadow");
    CRect rcShadow;
    ::GetWindowRect(shadow.m_hWnd, &rcShadow);
    // The left and top edges stay the owner's; only right and bottom grow by 4: 60 + 200 + 4 = 264
    // and 50 + 120 + 4 = 174.
    EXPECT_EQ(rcShadow, CRect(60, 50, 264, 174));
    // Created topmost; placing it beside the owner in the z-order may take that away, as the system does.
    const LONG_PTR exStyle = ::GetWindowLongPtr(shadow.m_hWnd, GWL_EXSTYLE);
    // The mask leaves the other style bits out of the comparison, the topmost bit among them.
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    EXPECT_TRUE(::IsWindowVisible(shadow.m_hWnd));
    EXPECT_EQ(shadow.m_hWndOwner, owner.m_hWnd);
    EXPECT_EQ(shadow.m_rcExtents.right, 4);
    EXPECT_EQ(shadow.m_rcNineParts.left, 8);

    // The layered picture: transparent under the owner, shadow beyond its right edge.
    BITMAP info = {};
    // GetObject fills in bmBits only for a DIB section; the direct reads below depend on that.
    ASSERT_TRUE(::GetObject(shadow.m_bmpLayered.GetSafeHandle(), sizeof(info), &info));
    ASSERT_EQ(info.bmBitsPixel, 32);
    const DWORD* bits = static_cast<const DWORD*>(info.bmBits);
    // Alpha is the top byte of each pixel. Rows of 32-bit pixels have no padding, so y * width + x
    // finds the pixel, with row 0 at the top.
    auto alpha = [&](int x, int y) { return int(bits[y * info.bmWidth + x] >> 24); };
    EXPECT_EQ(alpha(100, 60), 0);
    // The owner covers columns 0 to 199 and rows 0 to 119, so column 200 and row 120 are the first
    // ones outside it.
    EXPECT_GT(alpha(200, 60), 0);
    EXPECT_GT(alpha(100, 120), 0);
    EXPECT_EQ(alpha(100, 1), 0) << "nothing above the owner";
    EXPECT_EQ(alpha(1, 60), 0) << "nothing left of the owner";
    EXPECT_EQ(alpha(203, 2), 0) << "the right shadow starts below the owner's top";

    // The picture a person sees: the layered bitmap blended over a light screen, the owner on top.
    PaintTest::Surface picture(250, 170);
    picture.Dc().FillSolidRect(0, 0, 250, 170, RGB(236, 236, 236));
    CDC memory;
    memory.CreateCompatibleDC(&picture.Dc());
    CBitmap* pOld = memory.SelectObject(&shadow.m_bmpLayered);
    // The constant alpha of 255 leaves the bitmap's own alpha values in sole charge of the
    // blending.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(picture.Dc().m_hDC, 20, 20, info.bmWidth, info.bmHeight, memory.m_hDC, 0, 0, info.bmWidth,
                 info.bmHeight, blend);
    memory.SelectObject(pOld);
    WindowTest::CCapture ownerPicture;
    ASSERT_TRUE(WindowTest::CaptureWindow(owner.m_hWnd, ownerPicture));
    for (int y = 0; y < ownerPicture.nHeight; ++y)
        for (int x = 0; x < ownerPicture.nWidth; ++x)
            picture.Dc().SetPixelV(20 + x, 20 + y, ownerPicture.Pixel(x, y));
    EXPECT_TRUE(ShadowTest::WritePicture(picture, "layered-shadow"));
    // Column 202 is the third one past the owner's right edge, so its colour can come only from
    // the shadow.
    EXPECT_NE(picture.Pixel(20 + 202, 20 + 60), RGB(236, 236, 236)) << "the right shadow darkens the screen";

    // Destroying forgets the owner and the layered bitmap; the image stays for the next showing.
    shadow.DestroyWindow();
    EXPECT_EQ(shadow.m_hWndOwner, nullptr);
    EXPECT_EQ(shadow.m_bmpLayered.GetSafeHandle(), nullptr);
    EXPECT_FALSE(shadow.m_bmpShadow.IsEmpty());
    EXPECT_TRUE(shadow.Create(&owner, 0)) << "size 0 reuses the loaded image";
}

TEST_F(ShadowOwnerTest, RefusesChildOwnersAndSizeZeroWithoutAnImage)
{
    CVzShadowCtrl shadow;
    if (!shadow.IsSupported())
        GTEST_SKIP() << "no layered windows on this display";
    EXPECT_FALSE(shadow.Create(nullptr, 4));
    // This needs a control that has never loaded an image; after a successful Create, size 0 would
    // be accepted.
    EXPECT_FALSE(shadow.Create(&owner, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20,
                               owner.m_hWnd, nullptr));
    EXPECT_FALSE(shadow.Create(&child, 4));
    // None of the refused calls may leave a window behind.
    EXPECT_EQ(shadow.GetSafeHwnd(), nullptr);
}

} // namespace

namespace {

TEST_F(ShadowOwnerTest, CombinedMenuCastsNoShadowOnItsButton)
{
    // The owner holds a button (60, 50)-(120, 70) above its menu (60, 70)-(260, 170).
    CVzShadowCtrl shadow;
    if (!shadow.IsSupported())
        GTEST_SKIP() << "no layered windows on this display";
    // The areas are set before Create, which builds the layered bitmap read below.
    shadow.SetCombinedAreas({60, 50, 120, 70}, {60, 70, 260, 170});
    ASSERT_TRUE(shadow.Create(&owner, 4));
    BITMAP info = {};
    ASSERT_TRUE(::GetObject(shadow.m_bmpLayered.GetSafeHandle(), sizeof(info), &info));
    const DWORD* bits = static_cast<const DWORD*>(info.bmBits);
    // Takes screen coordinates and subtracts the owner's corner: (110, 66) becomes column 50, row
    // 16 of the bitmap.
    auto alpha = [&](int x, int y) { return int(bits[(y - 50) * info.bmWidth + (x - 60)] >> 24); };
    EXPECT_EQ(alpha(110, 66), 0) << "on the button";
    EXPECT_EQ(alpha(200, 100), 0) << "on the menu";
    // The button ends at column 120 and the menu at row 170, so both shadow points lie just
    // outside their own area yet inside the layered window.
    EXPECT_GT(alpha(121, 62), 0) << "the button's shadow beside it";
    EXPECT_GT(alpha(200, 171), 0) << "the menu's shadow below it";
}

} // namespace
