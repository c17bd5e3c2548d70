/*
 * Checks how the themes paint header items by drawing on a test surface and comparing probe pixels
 * with colours read from the same theme. Most tests fill a PAINTHEADERITEMDATA and call its
 * PaintWith, which passes the parts on to the theme's PaintHeaderItem. Themes that really paint go
 * through theme_test::Install before their colours are read or anything is drawn. For NativeXP a
 * scoped helper swaps the process-wide visual style functions, so the result does not hang on the
 * desktop's own style. The last test uses a theme that records its arguments instead of painting.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintHeaderItemData.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

// Reads the colour back from GDI, so a test can compare a pixel with whatever the theme put into
// its brush. This holds for solid brushes; for a pattern brush lbColor does not carry the painted
// colour.
COLORREF BrushColor(CBrush& brush)
{
    LOGBRUSH logBrush = {};
    brush.GetLogBrush(&logBrush);
    return logBrush.lbColor;
}

TEST(HeaderItem, BackgroundOfEachLook)
{
    CVzPaintManager base;
    CVzPaintManagerXP xp;
    CVzPaintManagerOffice2003 office2003;
    CVzPaintManagerOffice2007_Blue office2007;
    theme_test::Install(base);
    theme_test::Install(xp);
    theme_test::Install(office2003);
    theme_test::Install(office2007);
    const COLORREF bar2003 = office2003.ColorByIndex(2001);
    // Equal top and bottom colours stand for a flat fill, different ones for a vertical gradient.
    // Both ends of the Office 2003 gradient derive from one bar colour: 0.05 lighter at the top,
    // 0.25 darker at the bottom.
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        COLORREF top, bottom;
    } rows[] = {
        {"base", &base, base.ColorByIndex(1000), base.ColorByIndex(1000)},
        {"XP", &xp, xp.ColorByIndex(2000), xp.ColorByIndex(2000)},
        {"Office 2003", &office2003, CVzPaintManager::stat_AdjustColorHLS(bar2003, 0, 0.05, 0),
         CVzPaintManager::stat_AdjustColorHLS(bar2003, 0, -0.25, 0)},
        {"Office 2007", &office2007, office2007.m_arrScrollHeaderColors[0],
         office2007.m_arrScrollHeaderColors[1]},
    };
    for (const auto& row : rows) {
        // High contrast leaves out the one theme concerned; the remaining rows are still checked.
        if (row.theme->IsHighContrast())
            continue;
        // The probes are the first and the last row, 0 and 255, because the end colours of a
        // gradient are expected there exactly, without a tolerance.
        PaintTest::Surface surface(40, 256);
        row.theme->PaintHeaderBackground(surface.Dc(), RECT{0, 0, 40, 256}, nullptr);
        EXPECT_EQ(surface.Pixel(20, 0), row.top) << row.name;
        EXPECT_EQ(surface.Pixel(20, 255), row.bottom) << row.name;
    }
}

// The hot and pressed flags describe either the item or its button, and m_bButtonStates decides
// which. The fill must stay within its own part: with an item state the button probe at x = 50
// keeps the background although m_rcItem reaches to 60, and with a button state the item probe at
// x = 20 keeps it.
TEST(HeaderItem, StateFillsBelongToTheItemOrToItsButton)
{
    CVzPaintManager base;
    CVzPaintManagerXP xp;
    theme_test::Install(base);
    theme_test::Install(xp);
    // An item 0..60 with a button 40..60; the probe points lie inside both edges.
    CVzPaintManager::PAINTHEADERITEMDATA data;
    data.m_rcItem = RECT{0, 0, 60, 20};
    data.m_rcButton = RECT{40, 0, 60, 20};
    const POINT itemProbe = {20, 10}, buttonProbe = {50, 10};
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        bool hot, pressed, onButton;
        CBrush* itemFill; // null: nothing filled
        // Null again means that the probe must still show the surface's background.
        CBrush* buttonFill;
    } rows[] = {
        {"base hot", &base, true, false, false, &base.brushLightFace, nullptr},
        {"base pressed under the mouse", &base, true, true, false, &base.brushLighterShadow, nullptr},
        {"base pressed, mouse gone", &base, false, true, false, &base.brushLightShadow, nullptr},
        {"base hot button", &base, true, false, true, nullptr, &base.brushLightFace},
        {"XP hot", &xp, true, false, false, &xp.brushLighterFace, nullptr},
        {"XP pressed button", &xp, true, true, true, nullptr, &xp.brushLighterShadow},
    };
    // One data object serves all rows, so each row has to set all three flags, or a state would
    // carry over from the row before.
    for (const auto& row : rows) {
        PaintTest::Surface surface(60, 20);
        data.m_bHot = row.hot;
        data.m_bPressed = row.pressed;
        data.m_bButtonStates = row.onButton;
        data.PaintWith(*row.theme, surface.Dc());
        EXPECT_EQ(surface.Pixel(itemProbe.x, itemProbe.y),
                  row.itemFill ? BrushColor(*row.itemFill) : PaintTest::kBackground)
            << row.name;
        EXPECT_EQ(surface.Pixel(buttonProbe.x, buttonProbe.y),
                  row.buttonFill ? BrushColor(*row.buttonFill) : PaintTest::kBackground)
            << row.name;
    }
}

// Ascending must point up and descending down. The direction is told from the width of two rows:
// the tip is one column wide, the base seven.
TEST(HeaderItem, SortArrowPointsByDirection)
{
    CVzPaintManagerXP xp;
    theme_test::Install(xp);
    CVzPaintManager::PAINTHEADERITEMDATA data;
    data.m_rcItem = RECT{0, 0, 40, 20};
    data.m_rcSortArrow = RECT{20, 2, 35, 18};
    data.m_bSorted = true;
    const COLORREF arrow = xp.ColorByIndex(COLOR_3DSHADOW);
    // The filled triangle (7 wide, 4 high) centred in the arrow area: tip at row 7 and base at row 10 when
    // it points up, base at row 8 and tip at row 11 when it points down.
    for (bool ascending : {true, false}) {
        PaintTest::Surface surface(40, 20);
        data.m_bAscending = ascending;
        data.PaintWith(xp, surface.Dc());
        auto arrowColumns = [&](int y) {
            // Limiting x to the arrow area, 20 to 34, keeps shadow-coloured pixels elsewhere in
            // the item out of the measurement.
            return surface.ColumnsWhere(
                y, [&](int x) { return x >= 20 && x < 35 && surface.Pixel(x, y) == arrow; });
        };
        const auto tip = arrowColumns(ascending ? 7 : 11), wide = arrowColumns(ascending ? 10 : 8);
        // The pair holds the first and last matching column, both inclusive, so a difference of 0
        // is one pixel and 6 is the full width of seven.
        EXPECT_EQ(tip.second - tip.first, 0) << (ascending ? "up" : "down");
        EXPECT_EQ(wide.second - wide.first, 6) << (ascending ? "up" : "down");
    }
}

// A visual style for controls that draws the header parts it is asked for in one colour, left of a given
// x only; right of it the drawing fails. Put back when it goes.
class PartialHeaderStyle
{
    // Returns a tuple of references to the live function pointers. Copying it into m_saved takes
    // their values, while assigning to it writes through to the process-wide holder; saving,
    // replacing and restoring therefore share one list, whose order must match m_saved and the
    // make_tuple call.
    static auto Functions()
    {
        CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
        return std::tie(ux.m_pfnIsThemeActive, ux.m_pfnGetThemeAppProperties, ux.m_pfnOpenThemeData,
                        ux.m_pfnCloseThemeData, ux.m_pfnDrawThemeBackground);
    }

public:
    static constexpr COLORREF kStyled = RGB(200, 190, 180);

    explicit PartialHeaderStyle(int nFailFromX) : m_saved(Functions())
    {
        s_nFailFromX = nFailFromX;
        // Done before the swap, so that a theme handle opened by the real functions is not later
        // passed to the fake Close.
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = std::make_tuple(Yes, AllowControls, Open, Close, Draw);
    }
    // A copy would restore the saved pointers a second time, possibly while another style is in
    // place.
    PartialHeaderStyle(const PartialHeaderStyle&) = delete;
    PartialHeaderStyle& operator=(const PartialHeaderStyle&) = delete;
    ~PartialHeaderStyle()
    {
        // Again before the swap: the made-up handle from Open must go to the fake Close and never
        // reach the real one.
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = m_saved;
    }

private:
    static BOOL WINAPI Yes() { return TRUE; }
    static DWORD WINAPI AllowControls() { return STAP_ALLOW_CONTROLS; }
    // The handle just has to be non-null to count as an opened theme; Draw and Close ignore its
    // value.
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(INT_PTR(1)); }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    // The left edge of the part decides. With a limit of 40, an item starting at 0 is drawn and a
    // button starting at 40 fails; with a limit of 0 both fail. The opaque text call without any
    // text fills the rectangle with the background colour.
    static HRESULT WINAPI Draw(HTHEME, HDC hDC, int, int, const RECT* pRect, const RECT*)
    {
        if (pRect->left >= s_nFailFromX)
            return E_FAIL;
        ::SetBkColor(hDC, kStyled);
        ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, pRect, nullptr, 0, nullptr);
        return S_OK;
    }

    // Static because the replaced functions are plain callbacks without an object. The value is
    // shared, so one style should live at a time.
    static inline int s_nFailFromX = 0;
    std::tuple<decltype(CVzUxTheme::m_pfnIsThemeActive), decltype(CVzUxTheme::m_pfnGetThemeAppProperties),
               decltype(CVzUxTheme::m_pfnOpenThemeData), decltype(CVzUxTheme::m_pfnCloseThemeData),
               decltype(CVzUxTheme::m_pfnDrawThemeBackground)>
        m_saved;
};

// NativeXP: each part the visual style cannot draw, item or button, is drawn the XP way; the sort arrow
// stays in the shadow colour on a pressed item.
TEST(HeaderItem, NativeXpDrawsEachPartTheStyleCannotTheXpWay)
{
    CVzPaintManagerNativeXP native;
    theme_test::Install(native);
    if (native.IsHighContrast())
        GTEST_SKIP() << "high contrast paints the classic items";
    CVzPaintManager::PAINTHEADERITEMDATA data;
    data.m_rcItem = RECT{0, 0, 60, 20};
    data.m_rcButton = RECT{40, 0, 60, 20};
    data.m_rcSortArrow = RECT{20, 2, 35, 18};
    data.m_bSorted = true;
    data.m_bAscending = true;
    const COLORREF shadow = native.ColorByIndex(COLOR_3DSHADOW);
    // Counts the shadow-coloured pixels inside m_rcSortArrow, whose bounds the loops repeat;
    // change them together.
    const auto arrowPixels = [&](const PaintTest::Surface& surface) {
        int count = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = 20; x < 35; ++x)
                count += surface.Pixel(x, y) == shadow;
        return count;
    };
    {
        // No part drawn by the style: a pressed item.
        PartialHeaderStyle style(0);
        PaintTest::Surface surface(60, 20);
        data.m_bHot = data.m_bPressed = true;
        data.PaintWith(native, surface.Dc());
        EXPECT_EQ(surface.Pixel(10, 10), BrushColor(native.brushLighterShadow)) << "XP's pressed item";
        EXPECT_GT(arrowPixels(surface), 0) << "the arrow in the shadow colour";
    }
    {
        // The item drawn by the style, its hot button not.
        PartialHeaderStyle style(40);
        PaintTest::Surface surface(60, 20);
        data.m_bHot = true;
        data.m_bPressed = false;
        // Moves the hot state from the item to its button, so the item itself is painted in its
        // normal state.
        data.m_bButtonStates = true;
        data.PaintWith(native, surface.Dc());
        EXPECT_EQ(surface.Pixel(10, 10), PartialHeaderStyle::kStyled) << "the styled item";
        EXPECT_EQ(surface.Pixel(50, 10), BrushColor(native.brushLighterFace)) << "XP's hot button";
    }
}

// A theme that keeps what it was asked to paint.
class CRecordingHeaderTheme : public CVzPaintManager
{
public:
    // Draws nothing and packs the separate arguments back into one structure, in the order in
    // which they arrive.
    void PaintHeaderItem(CDC&, const RECT& rcItem, const RECT& rcContent, const RECT& rcIcon,
                         const RECT& rcText, const RECT& rcSortArrow, const RECT& rcButton,
                         const RECT& rcButtonIcon, bool bSortArrow, bool bAscending, int nItem, int nCount,
                         CVzCmdIcon* pIcon, CVzCmdIcon* pButtonIcon, bool bHot, bool bPressed,
                         bool bButtonStates, LPCWSTR lpszText, CObject* pSource, LPARAM lParam) override
    {
        m_seen = PAINTHEADERITEMDATA(rcItem, rcContent, rcIcon, rcText, rcSortArrow, rcButton, rcButtonIcon,
                                     bSortArrow, bAscending, nItem, nCount, pIcon, pButtonIcon, bHot,
                                     bPressed, bButtonStates, lpszText, pSource, lParam);
    }
    PAINTHEADERITEMDATA m_seen;
};

// Every part of a laid-out item reaches the theme in its own argument.
TEST(HeaderItem, ThemeGetsEachPartOfTheItemInItsOwnArgument)
{
    CRecordingHeaderTheme theme;
    CVzCmdIcon icon, buttonIcon;
    CWnd source;
    // Each rectangle gets four different numbers, for example 10, 11, 12, 13 for the item, and no
    // two rectangles are equal, so swapped arguments show up.
    const auto rectOf = [](int n) { return RECT{n, n + 1, n + 2, n + 3}; };
    CVzPaintManager::PAINTHEADERITEMDATA data(rectOf(10), rectOf(20), rectOf(30), rectOf(40), rectOf(50),
                                              rectOf(60), rectOf(70), true, false, 4, 9, &icon, &buttonIcon,
                                              false, true, true, L"Name", &source, 0x5A17);
    PaintTest::Surface surface(20, 20);
    data.PaintWith(theme, surface.Dc());
    const auto& seen = theme.m_seen;
    // Pairs each received rectangle with the given one. The left edge in the failure message names
    // the part: 30 is the icon, 60 the button.
    const std::pair<const RECT*, const RECT*> rects[] = {{&seen.m_rcItem, &data.m_rcItem},
                                                         {&seen.m_rcContent, &data.m_rcContent},
                                                         {&seen.m_rcIcon, &data.m_rcIcon},
                                                         {&seen.m_rcText, &data.m_rcText},
                                                         {&seen.m_rcSortArrow, &data.m_rcSortArrow},
                                                         {&seen.m_rcButton, &data.m_rcButton},
                                                         {&seen.m_rcButtonIcon, &data.m_rcButtonIcon}};
    for (const auto& [pSeen, pGiven] : rects)
        EXPECT_TRUE(::EqualRect(pSeen, pGiven)) << "rectangle from " << pGiven->left;
    EXPECT_TRUE(seen.m_bSorted);
    EXPECT_FALSE(seen.m_bAscending);
    EXPECT_EQ(seen.m_nItem, 4);
    EXPECT_EQ(seen.m_nCount, 9);
    EXPECT_EQ(seen.m_pIcon, &icon);
    EXPECT_EQ(seen.m_pButtonIcon, &buttonIcon);
    EXPECT_FALSE(seen.m_bHot);
    EXPECT_TRUE(seen.m_bPressed);
    EXPECT_TRUE(seen.m_bButtonStates);
    EXPECT_STREQ(seen.m_lpszText, L"Name");
    EXPECT_EQ(seen.m_pSource, &source);
    EXPECT_EQ(seen.m_lParam, LPARAM(0x5A17));
}

} // namespace
