// Push buttons of the skinned looks: the skin state by the button's state, split buttons' parts, the
// parts' places (never mirrored, turned on vertical buttons) and the black look's light resting text.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;
using Button = CVzPaintManager::PAINTPUSHBUTTONDATA;
using Impl = CVzPaintManagerOffice2007_Impl;

bool Skinned(const CVzPaintManager& theme)
{
    return !theme.IsHighContrast() &&
           CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

Button Record(CObject* pSource, const RECT& rect, bool bHover, bool bPushed, bool bEnabled, bool bDefault)
{
    return Button(pSource, true, rect, L"", nullptr, false, bHover, bPushed, false, bEnabled, true, false,
                  bDefault, 9, nullptr, false, 0, false);
}

TEST(SkinnedPushButtonTest, StateRowsOfThePushButtonSkin)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "the skinned look needs colours";
    ASSERT_FALSE(theme->m_bmpPushButton.IsEmpty());
    const int width = theme->m_bmpPushButton.GetSize().cx;
    const int height = Impl::PushButtonStateHeight(theme->m_bmpPushButton, theme->m_arrPushButtonMetrics[0]);
    ASSERT_EQ(height * Impl::kPushButtonStates, theme->m_bmpPushButton.GetSize().cy);
    CWnd window;
    const struct
    {
        const char* name;
        bool hover, pushed, enabled, isDefault;
        int row;
    } cases[] = {{"normal", false, false, true, false, 0},
                 {"hover", true, false, true, false, 1},
                 {"pushed", true, true, true, false, 2},
                 {"default", false, false, true, true, 3},
                 {"disabled", true, false, false, false, 4}};
    for (const auto& row : cases) {
        // One state's size: the skin lands pixel for pixel.
        Surface surface(width, height);
        Button data =
            Record(&window, RECT{0, 0, width, height}, row.hover, row.pushed, row.enabled, row.isDefault);
        theme->PaintPushButton(surface.Dc(), data);
        for (const POINT pt : {POINT{width / 2, height / 2}, POINT{1, 1}, POINT{width - 2, height - 2}})
            EXPECT_EQ(surface.Pixel(pt.x, pt.y),
                      theme->m_bmpPushButton.GetPixelColor(pt.x, row.row * height + pt.y))
                << row.name << " at " << pt.x << "," << pt.y;
    }
}

TEST(SkinnedPushButtonTest, SplitPartsKeepTheirSidesAndShowTheUnpressedPart)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "the skinned look needs colours";
    CWnd window;
    const int bodyRow = Impl::PushButtonStateHeight(theme->m_bmpSplitBody, theme->m_arrPushButtonMetrics[2]);
    const int arrowRow =
        Impl::PushButtonStateHeight(theme->m_bmpSplitArrow, theme->m_arrPushButtonMetrics[4]);
    const struct
    {
        const char* name;
        bool rightToLeft, arrowPushed;
        int bodyState, arrowState;
    } cases[] = {{"body pushed", false, false, 2, 5},
                 {"arrow pushed", false, true, 5, 2},
                 {"mirrored, arrow pushed", true, true, 5, 2}};
    for (const auto& row : cases) {
        // 60 wide: the drop-down part is the last 11 pixels, mirrored or not.
        Surface surface(60, 22);
        Button data = Record(&window, RECT{0, 0, 60, 22}, false, !row.arrowPushed, true, false);
        data.m_bDropDown = 1;
        data.m_bSeparatedDropDown = 1;
        data.m_bPushedDropDown = row.arrowPushed;
        data.m_bRightToLeft = row.rightToLeft;
        theme->PaintPushButton(surface.Dc(), data);
        // Row 1 lies in both skins' top padding: the same colour all along each part.
        EXPECT_EQ(surface.Pixel(20, 1), theme->m_bmpSplitBody.GetPixelColor(11, row.bodyState * bodyRow + 1))
            << row.name;
        EXPECT_EQ(surface.Pixel(54, 1),
                  theme->m_bmpSplitArrow.GetPixelColor(5, row.arrowState * arrowRow + 1))
            << row.name;
    }
}

TEST(SkinnedPushButtonTest, VerticalSplitButtonHasItsDropDownPartAtTheBottom)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "the skinned look needs colours";
    CWnd window;
    Surface surface(22, 60);
    Button data = Record(&window, RECT{0, 0, 22, 60}, true, false, true, false);
    data.m_bHorz = 0;
    data.m_bDropDown = 1;
    data.m_bSeparatedDropDown = 1;
    theme->PaintPushButton(surface.Dc(), data);
    // The turned arrow skin's first column (its top padding before the turn) along the bottom part's
    // left edge; the body above in the turned body skin.
    const CVzBitmap& arrow = theme->m_bmpSplitArrowVertical;
    const int arrowState = arrow.GetSize().cy / Impl::kPushButtonStates;
    EXPECT_EQ(surface.Pixel(1, 54), arrow.GetPixelColor(1, 5 * arrowState + arrowState / 2))
        << "unpressed part";
    const CVzBitmap& body = theme->m_bmpSplitBodyVertical;
    const int bodyState = body.GetSize().cy / Impl::kPushButtonStates;
    EXPECT_EQ(surface.Pixel(1, 20), body.GetPixelColor(1, 1 * bodyState + bodyState / 2)) << "hovered body";
}

TEST(SkinnedPushButtonTest, BarButtonsKeepTheXpLook)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "the skinned look needs colours";
    CVzToolControlBar bar;
    CVzBarButton button(&bar);
    Surface surface(62, 70);
    Button data = Record(&button, RECT{0, 0, 62, 70}, true, false, true, false);
    theme->PaintPushButton(surface.Dc(), data);
    // The XP look's one-colour frame in the hovered frame colour.
    EXPECT_EQ(surface.Pixel(0, 35), theme->ColorByIndex(2004));
    EXPECT_EQ(surface.Pixel(61, 35), theme->ColorByIndex(2004));
}

// The skins serve a window's buttons on a screen of more than 8 bits per pixel; a palette screen, a
// button without a source and a menu's button outside the ribbon's menus keep the XP look.
TEST(SkinnedPushButtonTest, PaletteScreensSourcelessAndPlainMenuButtonsKeepTheXpLook)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "the skinned look needs colours";
    CWnd window;
    CVzPopupMenuWnd menu;
    const struct
    {
        const char* name;
        CObject* pSource;
        int screenBits;
        bool xpLook;
    } rows[] = {
        {"window", &window, 32, false},
        {"window on a palette screen", &window, 8, true},
        {"no source", nullptr, 32, true},
        {"plain menu", &menu, 32, true},
    };
    for (const auto& row : rows) {
        theme_test::ScreenDepthOverride depth(row.screenBits);
        Surface surface(62, 70);
        Button data = Record(row.pSource, RECT{0, 0, 62, 70}, true, false, true, false);
        theme->PaintPushButton(surface.Dc(), data);
        // The XP look's one-colour frame in the hovered frame colour, all round.
        const COLORREF frame = theme->ColorByIndex(2004);
        const bool framed = surface.Pixel(0, 35) == frame && surface.Pixel(61, 35) == frame &&
                            surface.Pixel(31, 0) == frame && surface.Pixel(31, 69) == frame;
        EXPECT_EQ(framed, row.xpLook) << row.name;
    }
}

// The black look's resting text is light only where a bar's button at rest leaves the dark bar showing;
// on a face of the button's own (a window's skinned button, an XP face, a hovered, checked or
// indeterminate one) it stays dark, so the text always stands out from what is behind it. The black
// look's own push-button skin is absent; the blue look's stands in for it.
TEST(SkinnedPushButtonTest, BlackLookTextContrastsWithWhatIsBehindIt)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_Obsidian>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "high contrast keeps the XP colours";
    ASSERT_TRUE(theme->m_bmpPushButton.IsEmpty());
    ASSERT_TRUE(theme->m_bmpPushButton.LoadBmpResource(MAKEINTRESOURCEW(29099)));
    constexpr COLORREF kDarkBar = RGB(0x53, 0x53, 0x53);
    CWnd window;
    const struct
    {
        const char* name;
        CObject* source;
        bool flat, transparent, hover, checked, isDefault, indeterminate;
        bool light;
    } cases[] = {
        {"flat, resting on the bar", nullptr, true, true, false, false, false, false, true},
        {"flat, checked on the bar", nullptr, true, true, false, true, false, false, true},
        {"flat, indeterminate", nullptr, true, true, false, false, false, true, false},
        {"flat, hovered", nullptr, true, false, true, false, false, false, false},
        {"flat with its face, resting", nullptr, true, false, false, false, false, false, false},
        {"flat with its face, default", nullptr, true, false, false, false, true, false, false},
        {"framed, resting", nullptr, false, false, false, false, false, false, false},
        {"window button, resting", &window, false, false, false, false, false, false, false},
        {"window button, default", &window, false, false, false, false, true, false, false},
        {"flat window button, resting", &window, true, true, false, false, false, false, false},
    };
    for (const auto& row : cases) {
        Surface surface(80, 24);
        surface.Dc().FillSolidRect(0, 0, 80, 24, kDarkBar);
        Button data(row.source, true, RECT{0, 0, 80, 24}, L"WWWW", nullptr, row.flat, row.hover, false,
                    row.indeterminate, true, true, false, row.isDefault, 9, nullptr, false, 0,
                    row.transparent);
        data.m_bChecked = row.checked;
        theme->PaintPushButton(surface.Dc(), data);
        // The face at the button's left end, where no text is.
        const COLORREF face = surface.Pixel(4, 12);
        const auto lightness = [](COLORREF c) {
            return (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10;
        };
        int white = 0, dark = 0;
        for (int y = 2; y < 22; ++y) {
            for (int x = 2; x < 78; ++x) {
                white += surface.Pixel(x, y) == RGB(255, 255, 255);
                dark += lightness(surface.Pixel(x, y)) < 64 && surface.Pixel(x, y) != kDarkBar;
            }
        }
        EXPECT_EQ(white > 0, row.light) << row.name;
        EXPECT_GT(std::abs(lightness(face) - (row.light ? 255 : 0)), 96) << row.name << ": text on its face";
        if (!row.light) {
            EXPECT_GT(dark, 0) << row.name << ": dark text";
        }
    }
}

// A black look lights a bar button's resting text by the bar's gradient options: a bar outside a frame's
// docking unless its floating-gradient option is set, a docked bar only when its docked-gradient option is.
TEST(SkinnedPushButtonTest, BlackLookLightsABarButtonsTextByItsBarsGradientOptions)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_Obsidian>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "high contrast keeps the XP colours";
    CFrameWnd site;
    CVzToolControlBar bar;
    CVzBarButton button(&bar);
    constexpr BYTE kFloating = CVzControlBar::kGradientFloating, kDocked = CVzControlBar::kGradientDocked;
    const struct
    {
        const char* name;
        bool docked;
        BYTE options;
        bool light;
    } rows[] = {
        {"outside docking", false, 0, true},
        {"outside docking, floating-gradient option", false, kFloating, false},
        {"outside docking, docked-gradient option only", false, kDocked, true},
        {"docked", true, 0, false},
        {"docked, floating-gradient option only", true, kFloating, false},
        {"docked, docked-gradient option", true, kDocked, true},
    };
    for (const auto& row : rows) {
        bar.m_pDockSite = row.docked ? &site : nullptr;
        bar.m_nGradientOptions = row.options;
        Surface surface(80, 24);
        Button data(&button, true, RECT{0, 0, 80, 24}, L"WWWW", nullptr, true, false, false, false, true,
                    true, false, false, 9, nullptr, false, 0, true);
        theme->PaintPushButton(surface.Dc(), data);
        int white = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                white += surface.Pixel(x, y) == RGB(255, 255, 255);
        EXPECT_EQ(white > 0, row.light) << row.name;
    }
    bar.m_pDockSite = nullptr;
}

} // namespace

// Without its push-button skin (the Office 2010 looks ship none) a skinned look draws the button in the XP
// look rather than leave it without a face, which would hide a slider's thumb or a window's button; the
// black look's resting text then stays dark on that light face.
TEST(SkinnedPushButtonTest, WithoutItsSkinAButtonKeepsAVisibleFaceInTheXpLookWithDarkText)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_Obsidian>();
    if (!Skinned(*theme))
        GTEST_SKIP() << "high contrast keeps the XP colours";
    // A push-button skin that failed to load.
    theme->m_bmpPushButton.Empty();
    CWnd window;
    Surface surface(80, 24);
    surface.Dc().FillSolidRect(0, 0, 80, 24, RGB(0x53, 0x53, 0x53));
    Button data(&window, true, RECT{0, 0, 80, 24}, L"WWWW", nullptr, false, false, false, false, true, true, false,
                false, 9, nullptr, false, 0, false);
    theme->PaintPushButton(surface.Dc(), data);
    EXPECT_NE(surface.Pixel(40, 2), RGB(0x53, 0x53, 0x53)) << "a face is drawn";
    EXPECT_EQ(surface.Pixel(0, 12), theme->ColorByIndex(COLOR_3DSHADOW)) << "framed";
    int white = 0, dark = 0;
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 77; ++x) {
            white += surface.Pixel(x, y) == RGB(255, 255, 255);
            dark += surface.Pixel(x, y) == theme->ColorByIndex(COLOR_BTNTEXT);
        }
    EXPECT_EQ(white, 0);
    EXPECT_GT(dark, 0);
}
