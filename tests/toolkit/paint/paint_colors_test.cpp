/*
 * Checks the colours and brushes that the base and XP themes derive from the desktop's system
 * colours. The expected values are computed here from GetSysColor with the same rounding, so most
 * rows hold under whatever colour scheme is active. MakeInitialised builds a theme of the test's
 * own, and the tests then query it by colour id, by brush or by tab state. Further tests cover the
 * growth of the colour table, the checker brushes of palette screens and creation by class name.
 */
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A theme built as the holder installs one, without replacing the holder's current theme.
template <class Theme> std::unique_ptr<Theme> MakeInitialised()
{
    auto theme = std::make_unique<Theme>();
    theme->InitFontsAndSystemColors();
    theme->InitColorMap();
    theme->InitDerivedColorsAndBrushes();
    return theme;
}

TEST(PaintColorsTest, BaseThemeAnswersSystemColoursAndItsExtendedIds)
{
    auto theme = MakeInitialised<CVzPaintManager>();
    for (int i = 0; i < CVzPaintManager::kSystemColorCount; ++i) {
        EXPECT_EQ(theme->ColorByIndex(i), ::GetSysColor(i)) << "index " << i;
        // GetSysColorBrush returns handles owned by the system, so equal handles show that the
        // theme passes these on instead of creating its own.
        EXPECT_EQ(theme->BrushByIndex(i), ::GetSysColorBrush(i)) << "index " << i;
    }
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    const struct
    {
        // Ids without a colour of their own fall back to the face colour: -1, 50, 999 and 1999 lie
        // outside the mapped ranges, and 2001 is an id that the XP theme maps but the base theme
        // does not.
        int index;
        COLORREF expected;
    } rows[] = {
        {-1, face},
        {50, face},
        {999, face},
        {1999, face},
        {2001, face},
        {1000, face},
        {1004, ::GetSysColor(COLOR_3DLIGHT)},
        {1007, ::GetSysColor(COLOR_3DHIGHLIGHT)},
        {1011, ::GetSysColor(COLOR_3DSHADOW)},
        {1013, ::GetSysColor(COLOR_3DDKSHADOW)},
        {1016, ::GetSysColor(COLOR_WINDOWTEXT)},
        {1017, ::GetSysColor(COLOR_GRAYTEXT)},
        {1019, ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {1022, ::GetSysColor(COLOR_WINDOW)},
        {1026, ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {1028, ::GetSysColor(COLOR_HIGHLIGHT)},
        {1029, face},
        {1031, ::GetSysColor(COLOR_WINDOW)},
        {1033, ::GetSysColor(COLOR_3DSHADOW)},
        {1034, face},
    };
    for (const auto& row : rows)
        EXPECT_EQ(theme->ColorByIndex(row.index), row.expected) << "index " << row.index;
    EXPECT_EQ(theme->BrushByIndex(60), ::GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(theme->BrushByIndex(-3), ::GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(theme->GetMenuBackgroundColor(), face);
    // All bits set is no RGB value, whose top byte is zero, so it can stand for having no such
    // colour.
    EXPECT_EQ(theme->GetAccentShadowColor(), COLORREF(-1));
    EXPECT_EQ(theme->GetThemeNameStringId(), 29750u);
    EXPECT_EQ(theme->GetPushedContentOffset(), CSize(1, 1));
}

// Per channel (a * w + b * (100 - w) + 50) / 100, or per mille for w of 100 and more.
COLORREF Blend(COLORREF a, COLORREF b, int w)
{
    // Adding d / 2 rounds to the nearest value. With w = 165, channels 255 and 240 give (255 * 165
    // + 240 * 835 + 500) / 1000 = 242.
    const int d = w < 100 ? 100 : 1000;
    auto mix = [w, d](int x, int y) { return (x * w + y * (d - w) + d / 2) / d; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

TEST(PaintColorsTest, XpThemeMapsItsBlendedColours)
{
    ASSERT_FALSE(CVzPaintManagerXP().IsHighContrast()) << "the test desktop uses the standard colours";
    ASSERT_GE(CVzPaintManager::stat_GetScreenBitsPerPixel(), 9);
    auto theme = MakeInitialised<CVzPaintManagerXP>();
    const COLORREF W = ::GetSysColor(COLOR_WINDOW), F = ::GetSysColor(COLOR_BTNFACE),
                   S = ::GetSysColor(COLOR_BTNSHADOW), D = ::GetSysColor(COLOR_3DDKSHADOW),
                   T = ::GetSysColor(COLOR_BTNTEXT), HL = ::GetSysColor(COLOR_HIGHLIGHT);
    // One quarter dark shadow and three quarters shadow, cut off instead of rounded: channels 105
    // and 160 give 585 / 4 = 146.
    const COLORREF edge = RGB((GetRValue(D) + 3 * GetRValue(S)) / 4, (GetGValue(D) + 3 * GetGValue(S)) / 4,
                              (GetBValue(D) + 3 * GetBValue(S)) / 4);
    const struct
    {
        // The order of the arguments matters, since the weight belongs to the first colour.
        // Blend(W, F, 165) is 16.5 per cent window and so close to the face, while Blend(F, W,
        // 143) is 14.3 per cent face and close to the window.
        int id;
        COLORREF expected;
    } rows[] = {
        {1000, Blend(W, F, 165)},
        {1001, Blend(HL, W, 30)},
        {1002, F},
        {1003, edge},
        {1014, edge},
        {1016, RGB(0, 0, 0)},
        {1019, RGB(0, 0, 0)},
        {2000, Blend(W, F, 165)},
        {2001, Blend(F, W, 143)},
        {2002, Blend(S, W, 70)},
        {2003, Blend(HL, W, 50)},
        {2004, HL},
        {2006, Blend(F, S, 90)},
        {2007, ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {2008, Blend(T, S, 20)},
        {2009, Blend(F, W, 143)},
        {2010, Blend(W, F, 165)},
        {2011, F},
        {2013, Blend(S, W, 50)},
        {1021, Blend(F, W, 143)},
        {1025, ::GetSysColor(COLOR_WINDOWTEXT)},
        {3000, F},
    };
    for (const auto& row : rows)
        EXPECT_EQ(theme->ColorByIndex(row.id), row.expected) << "id " << row.id;
    EXPECT_EQ(theme->GetMenuBackgroundColor(), Blend(F, W, 143));
    EXPECT_EQ(theme->m_nColorMapLevel, 128);
    EXPECT_EQ(theme->GetSeparatorItemHeight(), 1);
}

TEST(PaintColorsTest, SystemChangesDoNotGrowTheColourTable)
{
    auto theme = MakeInitialised<CVzPaintManagerXP>();
    const int size = theme->GetColorTableSize();
    const COLORREF menu = theme->ColorByIndex(2001);
    for (int i = 0; i < 10; ++i)
        theme->OnSysColorChange();
    // A system change computes the colours again. If it appended them instead of reusing their
    // slots, ten changes would lengthen the table.
    EXPECT_EQ(theme->GetColorTableSize(), size);
    EXPECT_EQ(theme->ColorByIndex(2001), menu);
    // An explicit index overwrites that slot and returns it. The table keeps its length, which is
    // why the call without an index below lands at the old size.
    EXPECT_EQ(theme->InstallColor(RGB(1, 2, 3), 7), 7);
    EXPECT_EQ(theme->ColorByIndex(7), RGB(1, 2, 3));
    EXPECT_EQ(theme->InstallColor(RGB(4, 5, 6)), size);
}

TEST(PaintColorsTest, DerivedBrushesBlendFaceTowardHighlight)
{
    auto theme = MakeInitialised<CVzPaintManager>();
    const COLORREF F = ::GetSysColor(COLOR_3DFACE), H = ::GetSysColor(COLOR_3DHIGHLIGHT),
                   S = ::GetSysColor(COLOR_3DSHADOW);
    auto brushColor = [](const CBrush& brush) {
        LOGBRUSH logBrush = {};
        ::GetObjectW(brush.GetSafeHandle(), sizeof(logBrush), &logBrush);
        return logBrush.lbColor;
    };
    auto move = [](COLORREF a, COLORREF b, int k, int n) {
        // Halving cuts off while MulDiv rounds, so the two cases differ by one on odd distances.
        // From 240 to 255, a half gives 240 + 15 / 2 = 247, where MulDiv would give 248; three
        // fifths give 240 + 9 = 249.
        auto channel = [k, n](int x, int y) { return n == 2 ? x + (y - x) / 2 : x + ::MulDiv(y - x, k, n); };
        return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
                   channel(GetBValue(a), GetBValue(b)));
    };
    EXPECT_EQ(brushColor(theme->brushLightFace), move(F, H, 1, 2));
    EXPECT_EQ(brushColor(theme->brushLighterFace), move(F, H, 3, 5));
    EXPECT_EQ(brushColor(theme->brushLightestFaceSys), move(F, H, 4, 5));
    EXPECT_EQ(brushColor(theme->brushLighterShadow), move(S, F, 2, 5));
    EXPECT_EQ(brushColor(theme->brushDarkShadow), move(S, F, 1, 5));
}

// The colour a brush paints at (x, y) of a 4 x 4 surface.
COLORREF PaintedPixel(const CBrush& brush, int x, int y)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // The bitmap is made from the screen's context, because a new memory context holds a
    // monochrome bitmap and one compatible with it would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 4, 4);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rect = {0, 0, 4, 4};
    ::FillRect(hDC, &rect, static_cast<HBRUSH>(brush.GetSafeHandle()));
    const COLORREF color = ::GetPixel(hDC, x, y);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    return color;
}

// On palette screens the derived brushes are checkers. The lighter shadow keeps the face in one pixel of
// four (taken literally, its pattern would be a plain shadow brush), and a checker that cannot be made
// leaves its brush empty instead of painting black.
TEST(PaintColorsTest, PaletteScreensGetCheckerBrushes)
{
    // The override has to be in place before the theme is initialised, since the derived brushes
    // are built then.
    const theme_test::ScreenDepthOverride palette(8);
    auto theme = MakeInitialised<CVzPaintManager>();
    const COLORREF F = ::GetSysColor(COLOR_3DFACE), H = ::GetSysColor(COLOR_3DHIGHLIGHT),
                   S = ::GetSysColor(COLOR_3DSHADOW);
    EXPECT_EQ(PaintedPixel(theme->brushLightFace, 0, 0), F);
    EXPECT_EQ(PaintedPixel(theme->brushLightFace, 1, 0), H);
    EXPECT_EQ(PaintedPixel(theme->brushLighterShadow, 0, 0), F);
    EXPECT_EQ(PaintedPixel(theme->brushLighterShadow, 1, 0), S);
    // This pixel tells the two patterns apart: in an even checker (1, 1) would match (0, 0) and
    // show the face.
    EXPECT_EQ(PaintedPixel(theme->brushLighterShadow, 1, 1), S);

    struct Exposed : CVzPaintManager
    {
        using CVzPaintManager::RebuildBrush;
    };
    CBrush brush;
    brush.CreateSolidBrush(RGB(1, 2, 3));
    // The brush starts with a valid handle, so a null handle afterwards shows that the old brush
    // was released too. With the last flag true the missing pattern leaves it empty; with false
    // the same call yields a brush from the colour.
    Exposed::RebuildBrush(brush, RGB(9, 9, 9), nullptr, true);
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    Exposed::RebuildBrush(brush, RGB(9, 9, 9), nullptr, false);
    EXPECT_NE(brush.GetSafeHandle(), nullptr);
}

TEST(PaintColorsTest, HighContrastIsAWhiteOrBlackFace)
{
    // Only the face colour decides; the answer for this desktop matches its face.
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    EXPECT_EQ(CVzPaintManager().IsHighContrast(), face == RGB(255, 255, 255) || face == RGB(0, 0, 0));
}

TEST(PaintColorsTest, ThemesAreCreatableByRuntimeClassName)
{
    // The lookup by name gives null for an unknown class. The caller owns the object, and
    // CObject's virtual destructor lets it be deleted through this pointer.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(L"CVzPaintManagerXP"));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CVzPaintManager)));
    EXPECT_EQ(static_cast<CVzPaintManager*>(object.get())->GetThemeNameStringId(), 29751u);
}

} // namespace

namespace {

TEST(PaintColorsTest, TabItemColoursOfTheClassicThemes)
{
    auto theme = MakeInitialised<CVzPaintManagerXP>();
    const COLORREF disabled = theme->ColorByIndex(1017);
    const struct
    {
        // The third row sets hover on a disabled tab: it keeps the face background and the
        // disabled text instead of taking the dark blue hover colours of the first row.
        bool selected, hover, enabled;
        COLORREF background, border, start, end, text;
    } oneNote[] = {
        {true, true, true, RGB(0, 0, 0x80), RGB(0, 0, 0x80), RGB(0xE9, 0xE9, 0xF4), RGB(0xB3, 0xB3, 0xD9),
         RGB(0, 0, 0x80)},
        {true, false, true, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_3DSHADOW),
         ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_BTNTEXT)},
        {false, true, false, ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DSHADOW),
         ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DFACE), disabled},
    };
    for (const auto& row : oneNote) {
        // These start without values, so the theme has to fill in all five, whatever the state.
        COLORREF background, border, start, end, text;
        theme->GetOneNoteTabItemColors(row.selected, row.hover, row.enabled, background, border, start, end,
                                       text);
        SCOPED_TRACE(testing::Message() << "selected " << row.selected << " hover " << row.hover);
        EXPECT_EQ(background, row.background);
        EXPECT_EQ(border, row.border);
        EXPECT_EQ(start, row.start);
        EXPECT_EQ(end, row.end);
        EXPECT_EQ(text, row.text);
    }

    const struct
    {
        bool selected, enabled;
        COLORREF background, text;
    } tabs[] = {
        {true, true, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT)},
        {false, true, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNTEXT)},
        {false, false, ::GetSysColor(COLOR_3DLIGHT), disabled},
    };
    for (const auto& row : tabs) {
        COLORREF border, light, background, text;
        theme->GetTabItemColors(row.selected, false, row.enabled, border, light, background, text);
        SCOPED_TRACE(testing::Message() << "selected " << row.selected << " enabled " << row.enabled);
        EXPECT_EQ(border, ::GetSysColor(COLOR_3DSHADOW));
        // The light edge has the same colour as the tab's background, so one expected value serves
        // both.
        EXPECT_EQ(light, row.background);
        EXPECT_EQ(background, row.background);
        EXPECT_EQ(text, row.text);
    }
}

} // namespace
