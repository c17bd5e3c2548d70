/*
 * Checks the fonts a theme builds from the desktop's metrics, and the DPI scaling that goes with
 * them. Each test sets up the state the theme reads, then makes a theme, then reads the fonts back
 * as LOGFONTW records. That state is global: the paint manager holder's flags, the DPI override
 * and the resource manager's interface face. It has to be in place before the fonts are made, and
 * a test that writes the holder's system flags or the interface face saves the old value and puts
 * it back.
 */
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include "tests/toolkit/paint/ThemeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// GetObjectW returns the number of bytes it copied, so a font that was never created fails the
// check here. The caller then gets a zeroed record rather than garbage.
LOGFONTW LogFontOf(const CFont& font)
{
    LOGFONTW logFont = {};
    EXPECT_EQ(::GetObjectW(font.GetSafeHandle(), sizeof(logFont), &logFont), int(sizeof(logFont)));
    return logFont;
}

// SystemParametersInfoW rejects the structure unless cbSize is filled in first.
NONCLIENTMETRICSW NonClientMetrics()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    EXPECT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    return metrics;
}

using theme_test::DpiOverride;

// Construction alone does not run the font setup here: the second call does. A test that overrides
// DPI or system flags must therefore do so before calling this helper.
template <class Theme> std::unique_ptr<Theme> MakeWithFonts()
{
    auto theme = std::make_unique<Theme>();
    theme->InitFontsAndSystemColors();
    return theme;
}

TEST(PaintFontsTest, FontsFollowTheNonClientMetrics)
{
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    for (bool xp : {false, true}) {
        SCOPED_TRACE(xp ? "XP theme" : "base theme");
        // The first arm is converted to the base pointer explicitly because the conditional
        // operator needs one type for both arms.
        std::unique_ptr<CVzPaintManager> theme =
            xp ? std::unique_ptr<CVzPaintManager>(MakeWithFonts<CVzPaintManagerXP>())
               : MakeWithFonts<CVzPaintManager>();
        const LOGFONTW normal = LogFontOf(theme->fontNormal);
        // The face and the height come from different places: Tahoma, when installed, replaces
        // only the menu font's face, and the next checks still expect the menu font's own height.
        const std::wstring expectedFace =
            CVzPaintManager::stat_FontFamilyExists(L"Tahoma") ? L"Tahoma" : metrics.lfMenuFont.lfFaceName;
        EXPECT_EQ(std::wstring(normal.lfFaceName), expectedFace);
        EXPECT_EQ(normal.lfHeight, metrics.lfMenuFont.lfHeight);

        const LOGFONTW caption = LogFontOf(theme->fontCaption);
        EXPECT_EQ(std::wstring(caption.lfFaceName), std::wstring(metrics.lfSmCaptionFont.lfFaceName));
        EXPECT_EQ(caption.lfHeight, metrics.lfSmCaptionFont.lfHeight);
        // The weights are fixed numbers, not the desktop's: a caption font that the user has made
        // bold must still come out at 400 here, and the bold variants at 900.
        EXPECT_EQ(caption.lfWeight, 400);
        EXPECT_EQ(LogFontOf(theme->fontBold).lfWeight, 900);
        EXPECT_EQ(LogFontOf(theme->fontCaptionBold).lfWeight, 900);

        const LOGFONTW marlett = LogFontOf(theme->fontMarlett);
        EXPECT_EQ(std::wstring(marlett.lfFaceName), L"Marlett");
        EXPECT_EQ(marlett.lfCharSet, SYMBOL_CHARSET);
        // The height is positive, which GDI takes as the cell height, while a negative one means
        // the character height. A menu check 15 pixels high gives 14.
        EXPECT_EQ(marlett.lfHeight, ::GetSystemMetrics(SM_CYMENUCHECK) - 1);

        // Each rotated font is compared with the upright font it is made from. Escapement is in
        // tenths of a degree counterclockwise, so 2700 makes text run down and 900 makes it run
        // up. The second row pairs the font with fontCaption, not fontNormal.
        const struct
        {
            const char* name;
            // The references bind to the theme's own members, so the table is valid only while the
            // theme lives.
            const CFont& font;
            const CFont& source;
            LONG escapement;
        } rotated[] = {
            {"normal down", theme->fontNormalVertRight, theme->fontNormal, 2700},
            {"normal up holds the caption", theme->fontNormalVertLeft, theme->fontCaption, 900},
            {"bold down", theme->fontBoldVertRight, theme->fontBold, 2700},
            {"bold up", theme->fontBoldVertLeft, theme->fontBold, 900},
            {"caption down", theme->fontCaptionVertRight, theme->fontCaption, 2700},
            {"caption bold up", theme->fontCaptionBoldVertLeft, theme->fontCaptionBold, 900},
            {"caption 2 bold down", theme->fontCaption2BoldVertRight, theme->fontCaptionBold, 2700},
            {"caption 2", theme->fontCaption2, theme->fontCaption, 0},
        };
        for (const auto& row : rotated) {
            const LOGFONTW font = LogFontOf(row.font), source = LogFontOf(row.source);
            EXPECT_EQ(font.lfEscapement, row.escapement) << row.name;
            EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(source.lfFaceName)) << row.name;
            EXPECT_EQ(font.lfHeight, source.lfHeight) << row.name;
            EXPECT_EQ(font.lfWeight, source.lfWeight) << row.name;
        }
    }
}

TEST(PaintFontsTest, ExtraFontsAndScalingAt96And144Dpi)
{
    // Both conditions are needed: on an older system the extra fonts are expected to follow
    // fontNormal even if someone has installed Segoe UI.
    const bool segoe =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater) &&
        CVzPaintManager::stat_FontFamilyExists(L"Segoe UI");
    const struct
    {
        int dpi;
        int scaled16;
        // The heights do not scale with the DPI ratio: 11 times 1.5 would be 16.5, yet 13 is
        // expected at 144 DPI.
        LONG segoeHeight;
    } rows[] = {{96, 16, -11}, {144, 24, -13}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dpi << " DPI");
        // Declared before the theme so that the fonts are built under the overridden DPI.
        DpiOverride dpi(row.dpi, row.dpi);
        auto theme = MakeWithFonts<CVzPaintManagerXP>();
        // With the same DPI on both axes, all three axis values must agree: 16 * 144 / 96 = 24.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(theme->ScaleForDpi(16, axis), row.scaled16) << "axis " << axis;
        // An axis outside 0 to 2 gives the value back unscaled, even at 144 DPI.
        EXPECT_EQ(theme->ScaleForDpi(16, 3), 16);
        const LOGFONTW extra = LogFontOf(theme->fontExtra3);
        if (segoe) {
            EXPECT_EQ(std::wstring(extra.lfFaceName), L"Segoe UI");
            EXPECT_EQ(extra.lfHeight, row.segoeHeight);
        } else
            EXPECT_EQ(extra.lfHeight, LogFontOf(theme->fontNormal).lfHeight);
        EXPECT_EQ(extra.lfQuality, CLEARTYPE_QUALITY);
    }
}

// Makes a theme believe in high contrast without touching the desktop's setting. MakeWithFonts
// runs the font setup after construction, when virtual calls already reach this override.
template <class Base> class HighContrastTheme : public Base
{
public:
    bool IsHighContrast() const override { return true; }
};

// The first Office 2007 release makes its third extra font 13 pixels high; the other two, and all three
// in high contrast, stay as every theme makes them.
TEST(PaintFontsTest, FirstOffice2007ReleaseHasALargerThirdExtraFont)
{
    DpiOverride dpi(96, 96);
    auto theme = MakeWithFonts<CVzPaintManagerOffice2007_R1>();
    auto contrast = MakeWithFonts<HighContrastTheme<CVzPaintManagerOffice2007_R1>>();
    auto xp = MakeWithFonts<CVzPaintManagerXP>();
    const LOGFONTW common = LogFontOf(xp->fontExtra3);
    // If the common height were -13 too, the checks below could not tell the enlarged font from
    // the ordinary ones.
    ASSERT_NE(common.lfHeight, -13) << "the desktop's extra fonts are 13 pixels high already";
    EXPECT_EQ(LogFontOf(theme->fontExtra3).lfHeight, -13);
    // Width 0 lets the font mapper pick the width that suits the height, so the glyphs keep their
    // proportions.
    EXPECT_EQ(LogFontOf(theme->fontExtra3).lfWidth, 0);
    EXPECT_EQ(std::wstring(LogFontOf(theme->fontExtra3).lfFaceName), std::wstring(common.lfFaceName));
    EXPECT_EQ(LogFontOf(theme->fontExtra1).lfHeight, common.lfHeight);
    EXPECT_EQ(LogFontOf(contrast->fontExtra3).lfHeight, common.lfHeight);
}

TEST(PaintFontsTest, ScalingPerAxisAndSwitchedOff)
{
    // Different DPI values tell the axes apart: 16 * 120 / 96 = 20 for axis 0, 16 for axis 1, and
    // 18, the mean of the two, for axis 2.
    DpiOverride dpi(120, 96);
    CVzPaintManager theme;
    EXPECT_EQ(theme.ScaleForDpi(16, 0), 20);
    EXPECT_EQ(theme.ScaleForDpi(16, 1), 16);
    EXPECT_EQ(theme.ScaleForDpi(16, 2), 18);
    // The theme already exists when the bit is cleared, so this also shows that scaling looks at
    // the holder's flags on each call: the same request now gives 16 instead of 20.
    g_PaintManagerHolder.m_nScalingFlags &= ~1;
    EXPECT_FALSE(theme.IsDpiScalingEnabled(0));
    EXPECT_EQ(theme.ScaleForDpi(16, 0), 16);
    // An axis out of range counts as not scaled, in line with ScaleForDpi handing such values back
    // unchanged.
    EXPECT_FALSE(theme.IsDpiScalingEnabled(5));
}

// The Windows 9x line and NT 4 turn text only in TrueType faces: every rotated font is Arial there,
// and keeps its source's face everywhere else.
TEST(PaintFontsTest, RotatedFontsTakeArialOnlyOnTheOldSystems)
{
    using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;
    const BYTE saved = g_PaintManagerHolder.m_nOsFlagsA;
    const struct
    {
        BYTE osFlagsA;
        bool arial;
    } rows[] = {{Holder::kOsNt | Holder::kOsWin2000, false},
                {Holder::kOsWin9x | Holder::kOsWin98 | Holder::kOsWin9xAbove95, true},
                {Holder::kOsNt | Holder::kOsNt4, true}};
    for (const auto& row : rows) {
        // The face is chosen while the fonts are made, so the pretended system must be set before
        // the theme is built.
        g_PaintManagerHolder.m_nOsFlagsA = row.osFlagsA;
        auto theme = MakeWithFonts<CVzPaintManager>();
        const CFont* rotated[] = {&theme->fontNormalVertRight, &theme->fontBoldVertRight, &theme->fontBoldVertLeft,
                                  &theme->fontCaptionVertRight, &theme->fontCaptionBoldVertLeft,
                                  &theme->fontNormalVertLeft, &theme->fontCaption2BoldVertRight};
        for (const CFont* font : rotated)
            EXPECT_EQ(std::wstring(LogFontOf(*font).lfFaceName) == L"Arial", row.arial)
                << int(row.osFlagsA) << " " << CStringA(LogFontOf(*font).lfFaceName).GetString();
        // The upright font must not change with the system, which shows that the substitution is
        // confined to rotated fonts.
        EXPECT_NE(std::wstring(LogFontOf(theme->fontNormal).lfFaceName), L"Arial");
    }
    // The checks above are EXPECTs, which do not leave the test, so a failure still gets here and
    // later tests see the real system.
    g_PaintManagerHolder.m_nOsFlagsA = saved;
}

// Carries the face to avoid into the enumeration callback and the face found back out, through the
// LPARAM.
struct FamilySearch
{
    std::wstring menuFace, found;
};

// A font-enumeration callback must be stdcall in the 32-bit program, which a lambda is not.
int CALLBACK TakeFamilyOtherThanMenuFace(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<FamilySearch*>(lParam);
    // Faces starting with @ are the vertical variants of East Asian fonts, not families of their
    // own. Returning 1 continues the enumeration and 0 ends it, so the first match wins.
    if (pFont->lfFaceName[0] == L'@' || pSearch->menuFace == pFont->lfFaceName)
        return 1;
    pSearch->found = pFont->lfFaceName;
    return 0;
}

// An installed family other than the menu font's, or empty when there is none.
std::wstring OtherInstalledFamily()
{
    // If the callback accepts nothing, found keeps its initial empty string, which the caller uses
    // to skip the test.
    FamilySearch search{NonClientMetrics().lfMenuFont.lfFaceName, {}};
    HDC hScreen = ::GetDC(nullptr);
    ::EnumFontFamiliesW(hScreen, nullptr, TakeFamilyOtherThanMenuFace, reinterpret_cast<LPARAM>(&search));
    ::ReleaseDC(nullptr, hScreen);
    return search.found;
}

TEST(PaintFontsTest, ResourceManagersInterfaceFaceWinsWhenInstalled)
{
    const std::wstring installed = OtherInstalledFamily();
    if (installed.empty())
        GTEST_SKIP() << "only one font family is installed";
    const CString saved = g_ResourceManager->GetUiFontFaceName();
    // The rows run through the order of preference: an installed interface face beats Tahoma even
    // when Tahoma is preferred, an unknown face is passed over, and with neither the menu font's
    // face is used.
    const struct
    {
        LPCWSTR uiFace;
        bool preferTahoma;
        std::wstring expected;
    } rows[] = {
        {installed.c_str(), true, installed},
        {L"No Such Face Anywhere", true,
         CVzPaintManager::stat_FontFamilyExists(L"Tahoma") ? L"Tahoma" : NonClientMetrics().lfMenuFont.lfFaceName},
        {L"", false, NonClientMetrics().lfMenuFont.lfFaceName},
    };
    for (const auto& row : rows) {
        g_ResourceManager->SetUiFontFaceName(row.uiFace);
        CFont font;
        // Attach makes the CFont the owner of the new handle, so each pass deletes its font when
        // the loop body ends.
        font.Attach(CVzPaintManager::stat_CreateNonClientFont(row.preferTahoma, false));
        EXPECT_EQ(std::wstring(LogFontOf(font).lfFaceName), row.expected) << CStringA(row.uiFace).GetString();
    }
    g_ResourceManager->SetUiFontFaceName(saved);
}

} // namespace
