// The tool bar's wrapped rows and its content-expand button: which looks paint a row's background, where
// the button's arrow and chevron go, the disabled looks, and the skinned end of a docked Studio 2010 bar.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using PaintTest::Surface;

// Pixels of the colour in the rows [top, bottom) of the surface.
int CountInRows(const Surface& surface, COLORREF color, int top, int bottom)
{
    int count = 0;
    // The bottom row is left out, so counting rows 0 to 12 and then 12 to 24 splits a surface of
    // 24 rows without taking row 12 twice.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Pixel(x, y) == color;
    return count;
}

TEST(ToolBarRowTest, OnlyTheOfficeAndStudioLooksPaintARowsBackground)
{
    // All six themes of the table are made first and stay alive to the end of the test, because
    // the rows hold plain pointers into these owners.
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    auto officeContrast = theme_test::MakeInstalled<theme_test::HighContrastTheme<CVzPaintManagerOffice2003>>();
    auto studioContrast = theme_test::MakeInstalled<theme_test::HighContrastTheme<CVzPaintManagerStudio2010>>();
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        bool painted;
    } rows[] = {
        {"base", base.get(), false},
        {"XP", xp.get(), false},
        {"visual styles", native.get(), false},
        {"Office 2003", office.get(), true},
        {"Office 2003, high contrast", officeContrast.get(), false},
        {"Studio 2010, high contrast", studioContrast.get(), false},
    };
    for (const auto& row : rows) {
        // The theme made last is not the one this row paints with, so the row's own theme is put
        // in place again before it is used.
        theme_test::Install(*row.theme);
        Surface surface(30, 40);
        row.theme->PaintToolBarRowBackground(surface.Dc(), nullptr, 0, RECT{0, 0, 30, 40});
        // An untouched surface holds 30 * 40 = 1200 background pixels. One pixel of another colour
        // brings the count to 1199 and the row counts as painted.
        EXPECT_EQ(CountInRows(surface, PaintTest::kBackground, 0, 40) < 30 * 40, row.painted) << row.name;
    }
    // Studio 2010 runs its own pair from the first colour at the top to the second at the bottom.
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    Surface surface(30, 40);
    studio->PaintToolBarRowBackground(surface.Dc(), nullptr, 0, RECT{0, 0, 30, 40});
    // A gradient need not hit its end colours exactly, so each channel may be off by 4: 100
    // against 104 passes, 100 against 105 does not. The channel values are promoted to int before
    // the subtraction, so a negative difference reaches abs intact.
    const auto nearly = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 4;
    };
    // Rows 0 and 39 are the first and last of the 40, where the gradient comes nearest to its two
    // end colours. Column 15 keeps away from the sides.
    EXPECT_TRUE(nearly(surface.Pixel(15, 0), studio->m_clrToolBar1));
    EXPECT_TRUE(nearly(surface.Pixel(15, 39), studio->m_clrToolBar2));
}

TEST(ContentExpandButtonTest, ArrowAtTheBottomAndChevronAtTheTopOnlyWhenButtonsAreHidden)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    // The arrow and the chevron share this colour, so they can be told apart only by where it
    // turns up: below row 12 or above it.
    const COLORREF glyph = base->ColorByIndex(1015);
    for (bool allShown : {true, false}) {
        Surface surface(13, 24);
        // Of the flags after the rectangle, the second says that all buttons are shown, the third
        // that the button is enabled, and the next two are pushed and hover. Swapping two of them
        // still compiles.
        base->PaintContentExpandButton(surface.Dc(), RECT{0, 0, 13, 24}, true, allShown, true, false, false,
                                       nullptr, 0, true);
        EXPECT_GT(CountInRows(surface, glyph, 12, 24), 0) << allShown << ": the arrow";
        // Both sides are bools: with all buttons shown the upper half must hold no glyph pixel,
        // and with some hidden it must hold at least one.
        EXPECT_EQ(CountInRows(surface, glyph, 0, 12) > 0, !allShown) << allShown << ": the chevron";
    }
}

TEST(ContentExpandButtonTest, DisabledArrowIsEmbossedInTheBaseAndFlatInXp)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        bool embossed;
    } cases[] = {{"base", base.get(), true}, {"xp", xp.get(), false}};
    for (const auto& row : cases) {
        Surface surface(13, 24);
        // The flag for all buttons shown is false here, which would bring up the chevron on an
        // enabled button. Its absence below therefore comes from the disabled state alone.
        row.theme->PaintContentExpandButton(surface.Dc(), RECT{0, 0, 13, 24}, true, false, false, false,
                                            false, nullptr, 0, true);
        const COLORREF shadow = row.theme->ColorByIndex(COLOR_3DSHADOW);
        const COLORREF light = row.theme->ColorByIndex(COLOR_3DHIGHLIGHT);
        EXPECT_GT(CountInRows(surface, shadow, 12, 24), 0) << row.name;
        EXPECT_EQ(CountInRows(surface, shadow, 0, 12), 0) << row.name << ": no chevron when disabled";
        // The embossed light copy sits one pixel down and right of the arrow.
        bool lightBelowRight = false;
        // The bounds stop one short in both directions, since each step also reads the pixel at x
        // + 1, y + 1. The test for light != shadow keeps two neighbouring arrow pixels from
        // passing for arrow and light copy where both colours are the same.
        for (int y = 12; y + 1 < 24; ++y)
            for (int x = 0; x + 1 < 13; ++x)
                lightBelowRight |=
                    surface.Pixel(x, y) == shadow && surface.Pixel(x + 1, y + 1) == light && light != shadow;
        EXPECT_EQ(lightBelowRight, row.embossed) << row.name;
    }
}

// A tool bar that counts as docked, on a hidden host, with its chevron.
class DockedBar
{
public:
    DockedBar()
    {
        // The host is created without WS_VISIBLE, so nothing appears on the desktop while the bar
        // still gets a real parent window.
        m_host =
            ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 60, nullptr, nullptr, nullptr, nullptr);
        m_bar.m_nBarFlags |= CVzToolControlBar::kBarThemedBackground;
        // The bar is a member here: its window's end must not free it.
        m_bar.m_bKeepObjectOnDestroy = true;
        // A constructor cannot hold a fatal gtest assertion. A failure here just leaves the bar's
        // m_hWnd null, and the tests must assert IsReady() before they use the bar.
        if (m_host &&
            m_bar.CreateBar(L"Bar", CWnd::FromHandle(m_host), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP))
            m_bar.MoveWindow(0, 0, 120, 26);
    }
    ~DockedBar()
    {
        // The bar's window goes first, while m_bar is still whole. Destroying the host first would
        // take its child window along with it.
        if (m_bar.m_hWnd)
            m_bar.DestroyWindow();
        if (m_host)
            ::DestroyWindow(m_host);
    }
    bool IsReady() const { return m_bar.m_hWnd != nullptr; }
    CRect Client()
    {
        CRect rc;
        m_bar.GetClientRect(&rc);
        return rc;
    }
    CVzToolControlBar m_bar;
    // The button is built with the address of m_bar, so it must stay declared after it. Members
    // end in reverse order, which means the button goes before the bar it points to.
    CVzBarContentExpandButton m_button{&m_bar};

private:
    HWND m_host = nullptr;
};

TEST(ContentExpandButtonTest, Studio2010SkinsTheEndOfADockedBar)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (studio->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "high contrast draws the Office 2003 button";
    DockedBar docked;
    ASSERT_TRUE(docked.IsReady());
    const CRect client = docked.Client();
    // The button below is 4 pixels high; in a client area no taller than that, stretching could
    // not be seen.
    ASSERT_GT(client.Height(), 4);
    const struct
    {
        const char* name;
        bool hover, pushed;
        // Index of this state's colour in m_clrExpandGlyph.
        int state;
    } cases[] = {{"normal", false, false, 0}, {"hot", true, false, 1}, {"pushed", false, true, 2}};
    for (const auto& row : cases) {
        // Two spare pixels on the right and at the bottom let painting beyond the bar show up in
        // PaintedBounds instead of being cut off at the surface's edge.
        Surface surface(client.Width() + 2, client.Height() + 2);
        // A button of 13 pixels, 4 high in the middle of the bar: stretched across the bar less one pixel
        // and moved one pixel toward the bar's end.
        const RECT button = {client.right - 14, 10, client.right - 1, 14};
        studio->PaintContentExpandButton(surface.Dc(), button, true, false, true, row.pushed, row.hover,
                                         &docked.m_button, 0, false);
        // For a client area of 120 by 26 the button is (106, 10, 119, 14) and the painted area
        // must be (107, 0, 120, 25): one pixel to the right, and all rows but the last.
        EXPECT_EQ(surface.PaintedBounds(),
                  CRect(client.right - 13, client.top, client.right, client.bottom - 1))
            << row.name;
        EXPECT_GT(CountInRows(surface, studio->m_clrExpandGlyph[row.state], 0, client.Height()), 0)
            << row.name;
    }
    // A button of no bar is the Office 2003 one: nothing stretched.
    Surface loose(40, 40);
    studio->PaintContentExpandButton(loose.Dc(), RECT{10, 10, 23, 34}, true, false, true, false, false,
                                     nullptr, 0, true);
    const CRect painted = loose.PaintedBounds();
    EXPECT_FALSE(painted.IsRectEmpty());
    // The button takes rows 10 to 33. Stretching as on a docked bar would break one of these two
    // limits.
    EXPECT_GE(painted.top, 10);
    EXPECT_LE(painted.bottom, 34);
}

// On the 9x line the Office 2003 bar end reaches 3 pixels further back for an outset of up to 5.
TEST(ContentExpandButtonTest, Office2003BarEndReachesFurtherOnThe9xLine)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (office->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "high contrast draws the XP button";
    SIZE outset = {};
    office->GetContentExpandButtonOutset(outset);
    // The 3 extra pixels belong to outsets of up to 5, so an outset outside 1 to 5 would make the
    // comparison at the end meaningless.
    ASSERT_GE(outset.cx, 1);
    ASSERT_LE(outset.cx, 5);
    DockedBar docked;
    ASSERT_TRUE(docked.IsReady());
    const CRect client = docked.Client();
    const RECT button = {client.right - 14, 10, client.right - 1, 14};
    // Paints the same button under the given system flags and returns the left edge of what was
    // painted. The flags are a global shared with other tests, so the old value goes back before
    // the return, and no assertion that could leave early may stand between the two writes.
    const auto paintedLeft = [&](BYTE osFlagsA) {
        const BYTE saved = g_PaintManagerHolder.m_nOsFlagsA;
        g_PaintManagerHolder.m_nOsFlagsA = osFlagsA;
        Surface surface(client.Width() + 2, client.Height() + 2);
        office->PaintContentExpandButton(surface.Dc(), button, true, false, true, false, false,
                                         &docked.m_button, 0, false);
        g_PaintManagerHolder.m_nOsFlagsA = saved;
        return surface.PaintedBounds().left;
    };
    const BYTE nt = CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt;
    const BYTE win9x = CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin9x;
    // The flags are the one thing that differs between the two paintings. If the NT one starts at
    // x = 100, the 9x one must start at 97.
    EXPECT_EQ(paintedLeft(win9x), paintedLeft(nt) - 3);
}

} // namespace
