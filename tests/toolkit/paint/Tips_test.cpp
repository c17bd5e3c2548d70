// Tip windows and screen tips in the themes: the screen tip's measured size from its parts and margins,
// the Office looks' cut corners and gradient background, and what the classic looks leave to the window.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The size DrawText measures for a text in a font, as the screen tip measures it.
SIZE Measured(CDC& dc, CFont& font, LPCWSTR text, UINT format)
{
    RECT r = {};
    CFont* old = dc.SelectObject(&font);
    dc.DrawText(text, &r, DT_CALCRECT | format);
    dc.SelectObject(old);
    return {r.right - r.left, r.bottom - r.top};
}

TEST(ScreenTipTest, MeasuredFromPartsMarginsAndSeparator)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    PaintTest::Surface surface;
    CDC& dc = surface.Dc();
    const SIZE caption = Measured(dc, theme->fontBold, L"Paste", DT_SINGLELINE);
    const SIZE text = Measured(dc, theme->fontNormal, L"Puts the clipboard here.", 0);
    const SIZE more = Measured(dc, theme->fontNormal, L"Press F1 for more.", 0);

    CVzCustomizeCmdScreenTip data;
    SIZE size = {-1, -1};
    EXPECT_EQ(theme->MeasureScreenTip(size, dc, data, nullptr).cx, 0) << "empty data";
    EXPECT_EQ(size.cy, 0);

    // Only a caption: measured, with the outer margins (a tip of a caption alone is not empty).
    CVzCustomizeCmdScreenTip captionOnly;
    captionOnly.m_sCaptionMain = L"Paste";
    theme->MeasureScreenTip(size, dc, captionOnly, nullptr);
    EXPECT_EQ(size.cx, 10 + caption.cx + 6);
    EXPECT_EQ(size.cy, 10 + caption.cy + 6);

    // Only a main text: its text margins (13 before, 3 elsewhere) and no outer margin.
    data.m_sTextMain = L"Puts the clipboard here.";
    theme->MeasureScreenTip(size, dc, data, nullptr);
    EXPECT_EQ(size.cx, text.cx + 16);
    EXPECT_EQ(size.cy, text.cy + 6);

    // Caption above the text: 5 outside on every side; the caption's margins are 3.
    data.m_sCaptionMain = L"Paste";
    theme->MeasureScreenTip(size, dc, data, nullptr);
    EXPECT_EQ(size.cx, 10 + std::max(caption.cx + 6, text.cx + 16));
    EXPECT_EQ(size.cy, 10 + caption.cy + 6 + text.cy + 6);

    // A secondary text below a separator of 11.
    data.m_sTextSecondary = L"Press F1 for more.";
    data.m_dwFlags = CVzCustomizeCmdScreenTip::kSeparator;
    theme->MeasureScreenTip(size, dc, data, nullptr);
    EXPECT_EQ(size.cx, 10 + std::max({caption.cx + 6, text.cx + 16, more.cx + 16}));
    EXPECT_EQ(size.cy, 10 + caption.cy + 6 + text.cy + 6 + 11 + more.cy + 6);
}

// Above 96 DPI the icons' room grows with the margins, but each icon is drawn at its own size, from the
// corner inside its margins.
TEST(ScreenTipTest, IconsAreDrawnAtTheirOwnSizeAtEveryDpi)
{
    constexpr COLORREF kMain = RGB(200, 0, 0), kSecondary = RGB(0, 0, 200);
    for (const int dpi : {96, 144}) {
        theme_test::DpiOverride scaled(dpi, dpi);
        auto theme = theme_test::MakeInstalled<CVzPaintManager>();
        CVzCustomizeCmdScreenTip data;
        ASSERT_TRUE(data.m_bmpMain.CreateFilled(kMain, SIZE{16, 16}));
        ASSERT_TRUE(data.m_bmpSecondary.CreateFilled(kSecondary, SIZE{12, 10}));
        PaintTest::Surface surface(120, 120);
        theme->PaintScreenTip(surface.Dc(), RECT{0, 0, 120, 120}, data, nullptr);
        const struct
        {
            COLORREF color;
            SIZE size;
        } icons[] = {{kMain, {16, 16}}, {kSecondary, {12, 10}}};
        for (const auto& icon : icons) {
            CRect bounds;
            int count = 0;
            for (int y = 0; y < surface.Height(); ++y)
                for (int x = 0; x < surface.Width(); ++x)
                    if (surface.Pixel(x, y) == icon.color) {
                        bounds |= CRect(x, y, x + 1, y + 1);
                        ++count;
                    }
            EXPECT_EQ(bounds.Size(), CSize(icon.size)) << dpi << " DPI";
            EXPECT_EQ(count, icon.size.cx * icon.size.cy) << dpi << " DPI";
        }
    }
}

TEST(TipWindowTest, OfficeCutsCornersKeepingTheOneAShadowJoins)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    const RECT window = {0, 0, 40, 20};
    const struct
    {
        bool shadowFlag;
        int shadowSize;
        POINT bottomRight;
        bool bottomRightKept;
    } rows[] = {{false, 0, {39, 19}, false}, {true, 0, {39, 19}, true}, {false, 4, {35, 15}, true}};
    for (const auto& row : rows) {
        HRGN rgn = ::CreateRectRgn(0, 0, 40, 20);
        office->CutTipWindowCorners(rgn, window, row.shadowFlag, row.shadowSize, nullptr);
        const int right = 39 - row.shadowSize, bottom = 19 - row.shadowSize;
        EXPECT_FALSE(::PtInRegion(rgn, 0, 0)) << row.shadowSize;
        EXPECT_FALSE(::PtInRegion(rgn, right, 0)) << row.shadowSize;
        EXPECT_FALSE(::PtInRegion(rgn, 0, bottom)) << row.shadowSize;
        EXPECT_TRUE(::PtInRegion(rgn, 1, 0)) << row.shadowSize;
        EXPECT_EQ(::PtInRegion(rgn, row.bottomRight.x, row.bottomRight.y) != FALSE, row.bottomRightKept)
            << row.shadowSize;
        ::DeleteObject(rgn);
    }
    // The classic looks leave the region alone.
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    HRGN rgn = ::CreateRectRgn(0, 0, 40, 20);
    base->CutTipWindowCorners(rgn, window, false, 0, nullptr);
    EXPECT_TRUE(::PtInRegion(rgn, 0, 0));
    ::DeleteObject(rgn);
}

TEST(TipWindowTest, BackgroundAndTextColourPerTheme)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    PaintTest::Surface surface(40, 30);
    const RECT rect = {0, 0, 40, 30};
    EXPECT_FALSE(native->PaintTipWindowBackground(surface.Dc(), rect, false, nullptr));
    EXPECT_EQ(surface.PaintedBounds(), CRect(0, 0, 0, 0));
    EXPECT_EQ(native->GetTipWindowTextColor(nullptr), COLORREF(-1));
    EXPECT_EQ(native->GetTipWindowFont(nullptr), nullptr);

    ASSERT_TRUE(office->PaintTipWindowBackground(surface.Dc(), rect, false, nullptr));
    // White at the top of the gradient, the first colour toward the bottom.
    const COLORREF top = surface.Pixel(20, 2), bottom = surface.Pixel(20, 27);
    EXPECT_GT(GetBValue(top) + GetGValue(top) + GetRValue(top),
              GetBValue(bottom) + GetGValue(bottom) + GetRValue(bottom));
    EXPECT_EQ(office->GetTipWindowTextColor(nullptr), RGB(0x40, 0x40, 0x40));
    CVzCustomizeCmdScreenTip data;
    EXPECT_EQ(office->GetScreenTipTextColor(true, true, data, nullptr), RGB(0x2D, 0x53, 0x90));
    EXPECT_EQ(native->GetScreenTipTextColor(true, true, data, nullptr), native->ColorByIndex(COLOR_INFOTEXT));
}

} // namespace
