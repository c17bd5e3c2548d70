/*
 * Checks the colours that the paint themes give for numeric ids under different visual style
 * levels, with themed colours on or off and in high contrast. A test builds a theme whose level
 * and themed state are forced, installs it, then compares ids with expected values through
 * ExpectColors. Expectations are fixed literals, live system colours, or blends computed by the
 * shared test helpers, so derived rows hold on a desktop with other system colours. The fixture
 * supplies those system colours and stops a test early on a desktop where the standard tables
 * would not apply.
 */
#include "tests/support/ScopedValue.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;

// One expectation: a colour id and its COLORREF. Ids below 1000 in these tables are the Windows
// COLOR_ constants, which share the lookup with the themes' own ids.
struct ColorRow
{
    int index;
    COLORREF expected;
};

// Takes the array by reference so that N is deduced and a table needs no count or end marker.
// EXPECT_EQ carries on after a mismatch, so one run lists each wrong id of a table, named by its
// index.
template <size_t N> void ExpectColors(const CVzPaintManager& theme, const ColorRow (&rows)[N])
{
    for (const ColorRow& row : rows)
        EXPECT_EQ(theme.ColorByIndex(row.index), row.expected) << "index " << row.index;
}

// The system colours and the XP map's blends the Office 2003 maps start from.
struct SystemColors
{
    COLORREF W = ::GetSysColor(COLOR_WINDOW), F = ::GetSysColor(COLOR_3DFACE),
             S = ::GetSysColor(COLOR_3DSHADOW), L = ::GetSysColor(COLOR_3DLIGHT),
             H = ::GetSysColor(COLOR_3DHIGHLIGHT), D = ::GetSysColor(COLOR_3DDKSHADOW),
             HL = ::GetSysColor(COLOR_HIGHLIGHT), T = ::GetSysColor(COLOR_BTNTEXT);
    // Default member initialisers run in declaration order, so these blends must stay below W, F
    // and HL. Moved above them, they would read members that are not yet set.
    COLORREF xpBar = BlendRgbByPercent(W, F, 165), xpMenu = BlendRgbByPercent(F, W, 143),
             xpHot = BlendRgbByPercent(HL, W, 50), xpPressed = BlendRgbByPercent(HL, W, 30);
};

// GoogleTest builds a new fixture object for each test, so sys is read from the desktop again
// every time rather than shared between tests.
class ThemeColorsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. An unsuitable desktop
        // therefore gives one clear message instead of a long list of colour mismatches.
        ASSERT_FALSE(CVzPaintManager().IsHighContrast()) << "the test desktop uses the standard colours";
        ASSERT_GT(CVzPaintManager::stat_GetScreenBitsPerPixel(), CVzPaintManager::kPaletteScreenMaxBits);
    }
    SystemColors sys;
};

TEST_F(ThemeColorsTest, Office2003WithoutThemedColoursBlendsTheSystemColours)
{
    // Level 0 with themed colours off: the expected rows below come from system colours alone,
    // with no accent involved.
    SchemeTheme<CVzPaintManagerOffice2003> theme(0, false);
    Install(theme);
    // Kept in a variable because three rows depend on it: 3017 and 3044 are this colour, and 3020
    // applies the same -.04 shift to it a second time.
    const COLORREF bar3017 = Hls(sys.xpBar, 0, -.04, 0);
    const ColorRow rows[] = {
        {3000, BlendRgbByPercent(sys.F, sys.W, 222)},
        {3001, sys.F},
        {3002, sys.W},
        {3003, Hls(sys.S, 0, .2, 0)},
        {3005, Hls(sys.S, 0, -.05, 0)},
        {3007, Hls(sys.xpHot, 0, .3, 0)},
        {3009, Hls(sys.xpHot, 0, .6, 0)},
        {3011, Hls(sys.W, 0, -.36, -.8)},
        {3013, sys.T},
        {3015, sys.xpMenu},
        {3016, Hls(sys.xpBar, 0, .4, 0)},
        {3017, bar3017},
        {3018, BlendRgbByPercent(sys.W, sys.xpBar, 500)},
        {3020, Hls(bar3017, 0, -.04, 0)},
        {3022, sys.xpPressed},
        {3026, sys.xpHot},
        {3031, sys.L},
        {3032, sys.H},
        {3034, sys.S},
        {3038, BlendRgbByPercent(sys.W, sys.F, 550)},
        {3039, sys.F},
        {3044, bar3017},
        {1021, BlendRgbByPercent(sys.F, sys.W, 50)},
        {1022, sys.F},
        {1025, ::GetSysColor(COLOR_WINDOWTEXT)},
        {1028, BlendRgbByPercent(sys.F, sys.W, 70)},
        {1030, BlendRgbByPercent(sys.F, sys.W, 39)},
        {2001, sys.xpMenu},
    };
    ExpectColors(theme, rows);
    // With themed colours off there are no push button or dark accent ids, and -1 marks that. The
    // themed case further down expects real ids such as 3021 and 3042.
    EXPECT_EQ(theme.m_nIdPushButtonHoverStart, -1);
    EXPECT_EQ(theme.m_nIdAccentDark, -1);
    // COLORREF(-1) is 0xFFFFFFFF. RGB() leaves the top byte zero, so this marker cannot be
    // confused with a real colour.
    EXPECT_EQ(theme.GetAccentShadowColor(), COLORREF(-1));
    EXPECT_FALSE(theme.GetThemeAccentColors(nullptr, nullptr));
}

TEST_F(ThemeColorsTest, Office2003WithoutThemesKeepsTheSystemEntries)
{
    // Themed state as the desktop reports it: the class must ignore it.
    auto theme = MakeInstalled<CVzPaintManagerOffice2003NoThemes>();
    EXPECT_FALSE(theme->IsThemedColorScheme());
    // These are the entries that the themed Office 2003 look replaces with accent colours, so any
    // themed state leaking in would show up here first.
    for (int index : {COLOR_3DFACE, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT})
        EXPECT_EQ(theme->ColorByIndex(index), ::GetSysColor(index)) << "index " << index;
    // The same blend that the unthemed CVzPaintManagerOffice2003 gives for 3000, so the two
    // classes agree on this id.
    EXPECT_EQ(theme->ColorByIndex(3000), BlendRgbByPercent(sys.F, sys.W, 222));
}

TEST_F(ThemeColorsTest, Office2003ThemedColoursFollowTheAccentsAndTheScheme)
{
    // Royale takes fixed accents and the blue tables.
    SchemeTheme<CVzPaintManagerOffice2003> royale(4, true);
    COLORREF A = 0, B = 0;
    // Fatal on failure, since most of the rows below are computed from A and B. The accents are
    // available before Install, so they do not depend on the colour table being built.
    ASSERT_TRUE(royale.GetThemeAccentColors(&A, &B));
    EXPECT_EQ(A, Hex(0x83AFEB));
    EXPECT_EQ(B, Hex(0xFFC85B));
    // Both output pointers may be null: the call then only answers whether the scheme has accents.
    // The unthemed theme above answers false to the same call.
    EXPECT_TRUE(royale.GetThemeAccentColors(nullptr, nullptr));
    Install(royale);
    // Intermediate tint of the accent. It is not looked up itself but feeds r, the value expected
    // for id 2001.
    const COLORREF b = Hls(A, 0, .95, -.05);
    // Moves red 40 percent and green 20 percent of the way to 255 and leaves blue alone, then
    // applies one more Hls shift. For a channel of 205 the gap is 50, so 40 percent adds 20 and
    // gives 225, while 20 percent adds 10 and gives 215.
    const COLORREF r = Hls(RGB(GetRValue(b) + ::MulDiv(255 - GetRValue(b), 40, 100),
                               GetGValue(b) + ::MulDiv(255 - GetGValue(b), 20, 100), GetBValue(b)),
                           0, .06, .05);
    // The scaled rows 2002 and 2006 use integer arithmetic that drops the fraction: a channel of
    // 131 becomes 131 * 857 / 1000 = 112. Keep the multiplication before the division, because 857
    // / 1000 alone is 0. Row 2004 is a chain that starts from the value of id 1000.
    const ColorRow blue[] = {
        {1000, Hls(A, 0, .2, 0)},
        {1001, Hls(B, .02, .6, .45)},
        {1009, Hls(A, 0, -.25, 0)},
        {1018, RGB(0, 0, 0)},
        {2001, r},
        {2002, RGB(GetRValue(A) * 857 / 1000, GetGValue(A) * 857 / 1000, GetBValue(A) * 857 / 1000)},
        {2004, Hls(Hls(Hls(A, 0, .2, 0), 0, -.25, .1), 0, -.5, 0)},
        {2006, RGB(GetRValue(A) * 999 / 1000, GetGValue(A) * 995 / 1000, GetBValue(A) * 995 / 1000)},
        {2008, Hex(0x002D96)},
        {3000, Hls(A, 0, .43, 0)},
        {3001, Hls(A, .02, .07, 0)},
        {3009, Hls(B, 0, -.3, 0)},
        {3014, Hls(A, 0, -.45, .1)}, // entry 16, overwritten by the accent
        {3019, Hex(0xA1C4F8)},
        {3021, Hls(B, .05, .75, 0)},
        {3024, Hls(B, -.07, -.31, 0)},
        {3033, Hls(A, 0, 0, 0)},
        {3037, Hex(0xE3EFFF)},
        {3038, Hex(0x87ADE4)},
        {3042, Hex(0x3B619C)},
        {COLOR_3DFACE, A},
        {COLOR_3DSHADOW, Hls(A, 0, -.45, .1)},
        {COLOR_3DDKSHADOW, Hls(A, 0, -.75, 0)},
        {1021, Hex(0xDDECFE)},
        {1026, Hex(0x002D86)},
        {1029, Hex(0x658FE0)},
        {1030, Hex(0xC4DBF9)},
    };
    ExpectColors(royale, blue);
    EXPECT_EQ(royale.m_nIdPushButtonHoverStart, 3021);
    EXPECT_EQ(royale.m_nIdPushButtonHoverPushedEnd, 3026);
    EXPECT_EQ(royale.m_nIdAccentDark, 3042);
    // Derived from the first accent here, where the unthemed theme returns the -1 marker.
    EXPECT_EQ(royale.GetAccentShadowColor(), Hls(A, 0, -.6, .5));

    // Unlike level 4, which got its accents without being given any, level 3 is handed a pair by
    // the test. The derived rows can then be computed without knowing the desktop's own scheme.
    const COLORREF silverAccent = Hex(0xC0C0D0), silverSecond = Hex(0xF0D080);
    SchemeTheme<CVzPaintManagerOffice2003> silver(3, true, silverAccent, silverSecond);
    Install(silver);
    const ColorRow silverRows[] = {
        {3000, Hls(silverAccent, 0, .845, .1)},
        {3001, Hls(silverAccent, 0, .45, .1)},
        {3039, Hex(0xF3F4FA)},
        {3044, Hex(0xACAAC2)},
        {1029, RGB(169, 168, 191)},
        {1023, Hex(0x5C5B79)},
    };
    ExpectColors(silver, silverRows);

    // A level outside the known schemes derives the scheme colours from the accent.
    SchemeTheme<CVzPaintManagerOffice2003> other(7, true, silverAccent, silverSecond);
    Install(other);
    // Read back from the theme instead of being computed, so the rows using it check how 3017 and
    // 3016 relate to id 2000, not whether 2000 itself is right.
    const COLORREF bar = other.ColorByIndex(2000);
    // The task-pane colours blend the face after the accent overwrote it.
    const COLORREF face = silverAccent;
    // Ids 3039 and 3017 show the difference from the known schemes: level 3 expects a literal for
    // 3039, while here it is a shift of the accent. 3016 is built on the already darkened 3017,
    // not on bar directly.
    const ColorRow otherRows[] = {
        {3039, Hls(silverAccent, 0, .75, .15)},      {3017, Hls(bar, 0, -.1, 0)},
        {3016, Hls(Hls(bar, 0, -.1, 0), 0, .55, 0)}, {2008, Hls(silverAccent, 0, -.68, 0)},
        {1021, BlendRgbByPercent(face, sys.W, 50)},  {1022, face},
        {1028, BlendRgbByPercent(face, sys.W, 70)},
    };
    ExpectColors(other, otherRows);
}

TEST_F(ThemeColorsTest, Studio2005ColoursByScheme)
{
    // Luna blue: the Studio accents, its own face and edge colours and the caption colours.
    SchemeTheme<CVzPaintManagerStudio2005> luna(1, true);
    Install(luna);
    // No accents are passed to the theme, so these two literals are what the Studio look must
    // choose by itself at this level.
    const COLORREF A = Hex(0xE1E1D2), B = Hex(0x316AC5);
    const COLORREF b = Hls(A, 0, .95, -.05);
    // The same 40 and 20 percent lift as for Office 2003, but without the closing Hls shift. Ids
    // 1003 and 1014 both take the result.
    const COLORREF r = RGB(GetRValue(b) + ::MulDiv(255 - GetRValue(b), 40, 100),
                           GetGValue(b) + ::MulDiv(255 - GetGValue(b), 20, 100), GetBValue(b));
    // Needed twice: as the COLOR_3DSHADOW entry and as the base of 1022. The Studio look blends
    // 1022 from the shadow, where the Office look uses the face unchanged.
    const COLORREF shadow = Hls(A, 0, -.3, -.5);
    const ColorRow lunaRows[] = {
        {1000, A},
        {1001, Hls(B, 0, .7, 0)},
        {1003, r},
        {1009, Hls(A, 0, -.25, 0)},
        {1014, r},
        {2003, Hls(B, 0, .5, 0)},
        {2004, B},
        {3005, Hls(A, 0, -.4, -.4)},
        {3039, Hex(0xFAF9F5)},
        {3016, Hex(0xF6F4EC)},
        {3020, Hex(0xA5A57F)},
        {2008, Hex(0x8A867A)},
        {3044, Hex(0xF7F5EF)},
        {3022, Hls(B, 0, .7, 0)},
        {3026, Hls(B, 0, .5, 0)},
        {4000, Hex(0xCCC7BA)},
        {4001, Hex(0x3B80ED)},
        {4002, Hex(0x316AC5)},
        {COLOR_3DFACE, A},
        {COLOR_3DLIGHT, Hls(A, 0, .1, 0)},
        {COLOR_3DSHADOW, shadow},
        {1022, BlendRgbByPercent(shadow, sys.W, 60)},
        {1025, ::GetSysColor(COLOR_WINDOWTEXT)},
        {1027, BlendRgbByPercent(A, sys.W, 39)},
    };
    ExpectColors(luna, lunaRows);
    // The dark accent id moves with the scheme: 3005 for Luna blue, but 3042 for silver below, as
    // in the Office 2003 look.
    EXPECT_EQ(luna.m_nIdAccentDark, 3005);
    EXPECT_EQ(luna.m_nIdPushButtonPushedStart, 3023);

    // Luna silver keeps the Office 2003 face and edges and takes its own Studio colours.
    const COLORREF silverAccent = Hex(0xC0C0D0), silverSecond = Hex(0xF0D080);
    SchemeTheme<CVzPaintManagerStudio2005> silver(3, true, silverAccent, silverSecond);
    Install(silver);
    const ColorRow silverRows[] = {
        {1000, Hls(silverAccent, 0, .2, 0)},
        {1003, Hls(silverAccent, 0, -.25, 0)},
        {4000, Hex(0xF0F0F5)},
        {4001, Hex(0xD3D4DD)},
        {4002, Hex(0xA6A5BF)},
        {COLOR_3DSHADOW, Hls(silverAccent, 0, -.45, .1)},
    };
    ExpectColors(silver, silverRows);
    EXPECT_EQ(silver.m_nIdAccentDark, 3042);

    // Vista and later: the grey Studio colours.
    SchemeTheme<CVzPaintManagerStudio2005> aero(6, true);
    Install(aero);
    // A is still the Luna blue accent declared above. Level 6 has fixed greys for the first ids,
    // yet 3043, 4000 and 4002 are derived from that same accent.
    const ColorRow aeroRows[] = {
        {3004, Hex(0xECECEC)},      {3001, Hex(0xF0F0F0)},
        {3041, Hex(0xF2F2F2)},      {3018, Hls(Hex(0xFCFCFC), 0, -.1, 0)},
        {3043, Hls(A, 0, .98, 0)},  {4000, Hls(A, 0, .8, 0)},
        {4002, Hls(A, 0, -.15, 0)},
    };
    ExpectColors(aero, aeroRows);

    // Without themed colours the caption ids fall back to the system caption colours.
    SchemeTheme<CVzPaintManagerStudio2005> plain(0, false);
    Install(plain);
    EXPECT_EQ(plain.ColorByIndex(4000), ::GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(plain.ColorByIndex(4001), ::GetSysColor(COLOR_ACTIVECAPTION));
    // Same formula as in the themed case, 60 percent on the shadow entry, but with the system
    // shadow because no accent has replaced it.
    EXPECT_EQ(plain.ColorByIndex(1022), BlendRgbByPercent(sys.S, sys.W, 60));
}

TEST_F(ThemeColorsTest, Studio2008CaptionAndTabColoursByScheme)
{
    // The OS flags are part of a case because level 0 appears twice with the same level and
    // differs only in 1019, the highlight text colour before Vista and the window text colour from
    // Vista on.
    const struct
    {
        int level;
        BYTE osFlagsB;
        // Give exactly four rows per case. Fewer would compile, and the zero-filled remainder
        // would then check index 0 against black.
        ColorRow rows[4];
    } cases[] = {
        {2,
         CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater,
         {{3015, Hex(0xF7F6EF)},
          {3018, Hls(Hex(0xF7F6EF), 0, -.1, 0)},
          {5000, Hex(0xC5C2B8)},
          {1019, ::GetSysColor(COLOR_WINDOWTEXT)}}},
        {5,
         CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater,
         {{3004, Hex(0xC3CADA)},
          {3042, Hex(0xB5BECE)},
          {3020, Hls(Hex(0xD5D9E7), 0, -.1, 0)},
          {5001, Hex(0xFCFCFC)}}},
        // The classic look before Vista selects menu text in the highlight text colour.
        {0,
         CVzPaintManager::CVzPaintManagerAutoPtr::kOsWinXPOrLater,
         {{5000, sys.S},
          {5001, sys.W},
          {1019, ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
          {3000, BlendRgbByPercent(sys.F, sys.W, 222)}}},
        {0,
         CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater,
         {{5000, sys.S},
          {5001, sys.W},
          {1019, ::GetSysColor(COLOR_WINDOWTEXT)},
          {3000, BlendRgbByPercent(sys.F, sys.W, 222)}}},
    };
    for (const auto& testCase : cases) {
        // The cast to int makes the flags print as a number; a BYTE would be streamed as a
        // character.
        SCOPED_TRACE(testing::Message()
                     << "level " << testCase.level << " OS flags " << int(testCase.osFlagsB));
        // Declared before the theme so that the flags are in force while the theme is built and
        // installed, and are still in place when it is destroyed.
        OsFlagsOverride flags(testCase.osFlagsB);
        // Only level 0 runs without themed colours; the second argument is true for levels 2 and
        // 5.
        SchemeTheme<CVzPaintManagerStudio2008> theme(testCase.level, testCase.level != 0);
        Install(theme);
        ExpectColors(theme, testCase.rows);
    }
}

TEST_F(ThemeColorsTest, NativeThemeTaskPaneColoursByScheme)
{
    const struct
    {
        int level;
        // Element i belongs to id 1021 + i, so order matters: in the level 1 row, element 3 is
        // 0x428EFF and is checked against id 1024. Level 6 repeats the level 1 values, so both
        // must be edited together.
        DWORD expected[10];
    } cases[] = {
        {1,
         {0x7BA2E7, 0x6375D6, 0x215DC6, 0x428EFF, 0xFFFFFF, 0x428EFF, 0xFFFFFF, 0x0049B5, 0xC6D3F7,
          0x295DCE}},
        {2,
         {0xCCD9AD, 0xA5BD84, 0x56662D, 0x72921D, 0xFFFFFF, 0xE0E7B8, 0xFFFCEC, 0x778C40, 0xE0E7B8,
          0x96A867}},
        {3,
         {0xC4C8D4, 0xB1B3C8, 0x3F3D3D, 0x7E7C7C, 0xFFFFFF, 0xE6E6E6, 0xFFFFFF, 0x777792, 0xD6D7E0,
          0xB4B6C7}},
        {6,
         {0x7BA2E7, 0x6375D6, 0x215DC6, 0x428EFF, 0xFFFFFF, 0x428EFF, 0xFFFFFF, 0x0049B5, 0xC6D3F7,
          0x295DCE}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "level " << testCase.level);
        LevelTheme<CVzPaintManagerNativeXP> theme(testCase.level, true);
        Install(theme);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(theme.ColorByIndex(1021 + i), Hex(testCase.expected[i])) << "id " << 1021 + i;
        EXPECT_EQ(theme.m_clrCachedText, ::GetSysColor(COLOR_BTNTEXT));
    }
    // An unknown scheme derives the colours from the system entries.
    LevelTheme<CVzPaintManagerNativeXP> other(9, true);
    Install(other);
    EXPECT_EQ(other.ColorByIndex(1021), BlendRgbByAlpha(::GetSysColor(COLOR_INACTIVECAPTION), sys.W, 128));
    EXPECT_EQ(other.ColorByIndex(1024), BlendRgbByAlpha(sys.HL, ::GetSysColor(COLOR_WINDOWTEXT), 240));
    EXPECT_EQ(other.ColorByIndex(1030), BlendRgbByAlpha(::GetSysColor(COLOR_ACTIVECAPTION), sys.W, 92));
    // Without themed colours the base map stands.
    LevelTheme<CVzPaintManagerNativeXP> plain(0, false);
    Install(plain);
    // Plain system colours, unblended: window for 1021 and highlight for 1028. The scheme tables
    // must leave them alone when themed colours are off.
    EXPECT_EQ(plain.ColorByIndex(1021), sys.W);
    EXPECT_EQ(plain.ColorByIndex(1028), sys.HL);
}

TEST_F(ThemeColorsTest, Office2003TabItemColoursByScheme)
{
    const COLORREF disabled = ::GetSysColor(COLOR_GRAYTEXT);
    // A tab that is both selected and hovered uses one dark colour for background and border plus
    // a gradient from start to end. In the other rows start and end are both the face colour, so
    // no gradient shows. The disabled row differs in its text, which becomes the grey text colour.
    const struct
    {
        int level;
        bool selected, hover, enabled;
        COLORREF background, border, start, end, text;
    } oneNote[] = {
        {2, true, true, true, Hex(0x3F5D38), Hex(0x3F5D38), Hex(0xFFF9ED), Hex(0xFFEEC2), RGB(0, 0, 0)},
        {3, true, true, true, Hex(0x4B4B6F), Hex(0x4B4B6F), Hex(0xFFF9ED), Hex(0xFFEEC2), RGB(0, 0, 0)},
        {5, true, true, true, Hex(0x000080), Hex(0x000080), Hex(0xFFF9ED), Hex(0xFFEEC2), RGB(0, 0, 0)},
        {0, true, true, true, Hex(0x000080), Hex(0x000080), Hex(0xE9E9F4), Hex(0xB3B3D9), Hex(0x000080)},
        {2, false, false, true, sys.W, Hex(0x60776B), sys.F, sys.F, sys.T},
        {1, false, true, false, sys.W, Hex(0x00359A), sys.F, sys.F, disabled},
        {0, false, false, true, sys.F, sys.S, sys.F, sys.F, sys.T},
        {0, true, false, true, sys.W, sys.S, sys.F, sys.F, sys.T},
    };
    for (const auto& row : oneNote) {
        SCOPED_TRACE(testing::Message()
                     << "level " << row.level << " selected " << row.selected << " hover " << row.hover);
        // Themed colours stay off although the level varies: the item colours follow the level
        // alone.
        SchemeTheme<CVzPaintManagerOffice2003NoThemes> theme(row.level, false);
        Install(theme);
        // Left unset on purpose of the check: the method has to write all five outputs, since each
        // is compared below.
        COLORREF background, border, start, end, text;
        theme.GetOneNoteTabItemColors(row.selected, row.hover, row.enabled, background, border, start, end,
                                      text);
        EXPECT_EQ(background, row.background);
        EXPECT_EQ(border, row.border);
        EXPECT_EQ(start, row.start);
        EXPECT_EQ(end, row.end);
        EXPECT_EQ(text, row.text);
    }

    // The Studio look keeps the classic item colours.
    SchemeTheme<CVzPaintManagerStudio2005> studio(2, false);
    Install(studio);
    COLORREF background, border, start, end, text;
    studio.GetOneNoteTabItemColors(false, false, true, background, border, start, end, text);
    EXPECT_EQ(background, sys.F);
    EXPECT_EQ(border, sys.S);

    // A selected tab is window-coloured throughout. For an unselected one the scheme changes only
    // the light edge, from 3D light at level 0 to 3D highlight at level 2.
    const struct
    {
        int level;
        bool selected;
        COLORREF light, background;
    } tabs[] = {
        {2, true, sys.W, sys.W},
        {2, false, sys.H, sys.L},
        {0, false, sys.L, sys.L},
    };
    for (const auto& row : tabs) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << " selected " << row.selected);
        SchemeTheme<CVzPaintManagerOffice2003NoThemes> theme(row.level, false);
        Install(theme);
        COLORREF tabBorder, light, tabBackground, tabText;
        // The outputs come in another order than in GetOneNoteTabItemColors: border, light edge,
        // background, text. All four are COLORREF references, so the compiler would not notice a
        // swap.
        theme.GetTabItemColors(row.selected, false, true, tabBorder, light, tabBackground, tabText);
        EXPECT_EQ(tabBorder, sys.S);
        EXPECT_EQ(light, row.light);
        EXPECT_EQ(tabBackground, row.background);
    }
}

} // namespace

namespace {

using namespace theme_test;

// A theme that believes the desktop is in high contrast.
template <class Base> class HighContrastTheme : public Base
{
public:
    bool IsHighContrast() const override { return true; }
    // Level 4 normally brings fixed accents, so the tests below show that high contrast wins over
    // an otherwise valid scheme.
    int QueryVisualStyleLevel() const override { return 4; }
};

// A system change makes every theme look at the visual style's colour scheme again, so the XP looks,
// which do not ask for it when building their colours, do not keep a scheme that is gone.
TEST_F(ThemeColorsTest, XpLooksFollowASchemeChange)
{
    // Refreshes the holder first, so that nCurrent is what the desktop reports now and not a value
    // left by an earlier test.
    g_PaintManagerHolder.DetectXpVisualStyle();
    const int nCurrent = g_PaintManagerHolder.m_nXpColorScheme;
    auto xp = MakeInstalled<CVzPaintManagerXP>();
    auto native = MakeInstalled<CVzPaintManagerNativeXP>();
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (CVzPaintManager* theme : {static_cast<CVzPaintManager*>(xp.get()), static_cast<CVzPaintManager*>(native.get())}) {
        // Plants a scheme that is sure to differ from the real one: 3 normally, or 1 when the
        // desktop is already at 3. It is planted again for each theme, so the second cannot pass
        // on the first one's refresh.
        WindowTest::CScopedValue<int> stale(g_PaintManagerHolder.m_nXpColorScheme, nCurrent == 3 ? 1 : 3);
        theme->OnSysColorChange();
        EXPECT_EQ(g_PaintManagerHolder.m_nXpColorScheme, nCurrent) << theme->GetRuntimeClass()->m_lpszClassName;
    }
}

// Stands outside the fixture because the themes claim high contrast themselves; system colours are
// therefore read directly instead of through sys.
TEST(ThemeHighContrastTest, ThemesFallBackToTheirParentsLook)
{
    HighContrastTheme<CVzPaintManagerXP> xp;
    Install(xp);
    const ColorRow xpRows[] = {
        {2004, RGB(255, 255, 255)},          {2005, RGB(0, 0, 0)},
        {2008, RGB(255, 255, 255)},          {1001, ::GetSysColor(COLOR_HIGHLIGHT)},
        {2001, ::GetSysColor(COLOR_3DFACE)},
    };
    ExpectColors(xp, xpRows);

    HighContrastTheme<CVzPaintManagerOffice2003NoThemes> office;
    Install(office);
    EXPECT_EQ(office.GetAccentShadowColor(), COLORREF(-1));
    EXPECT_FALSE(office.QueryBackgroundTransparency(nullptr, 0)) << "only the background flag decides";
    COLORREF background, border, start, end, text;
    // Level 4 is reported, yet the expected values are those of level 0 in the table of the
    // previous tab test: 0x000080 with a gradient starting at 0xE9E9F4.
    office.GetOneNoteTabItemColors(true, true, true, background, border, start, end, text);
    EXPECT_EQ(background, Hex(0x000080));
    EXPECT_EQ(start, Hex(0xE9E9F4));
    COLORREF light;
    // Reuses border, background and text from the call above, in this method's own argument order.
    // Only the light edge is checked.
    office.GetTabItemColors(false, false, true, border, light, background, text);
    EXPECT_EQ(light, ::GetSysColor(COLOR_3DLIGHT)) << "no scheme light edge in high contrast";
}

} // namespace
