/*
 * Checks the theme classes through their run-time class data, their freshly constructed members
 * and their answers to general queries, without painting anything. The first tests look classes up
 * by name and follow their base classes and string resources, and the next ones read the members
 * that the constructors set. The remaining tests ask for metrics, transparency, visual style level
 * and accent colours, some of which depend on the global g_PaintManagerHolder. That holder is
 * shared by the whole process, so a test that changes it must put the old values back before the
 * next one runs. Where an answer depends on the desktop, the expected value is worked out from the
 * same desktop settings.
 */
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace theme_test;

TEST(ThemeClassesTest, EveryThemeIsCreatableByNameWithItsDisplayName)
{
    // The base column is the direct base class, not just some ancestor. Name ids may repeat:
    // CVzPaintManagerOffice2007_Blue derives from CVzPaintManagerOffice2007_R3_LunaBlue and shows
    // the same id, 29761, and the same text.
    const struct
    {
        const wchar_t* name;
        CRuntimeClass* base;
        UINT nameId;
        const wchar_t* displayName;
    } rows[] = {
        {L"CVzPaintManager", RUNTIME_CLASS(CObject), 29750, L"Office 2000"},
        {L"CVzPaintManagerXP", RUNTIME_CLASS(CVzPaintManager), 29751, L"Office XP / Visual Studio .NET"},
        {L"CVzPaintManagerOffice2003", RUNTIME_CLASS(CVzPaintManagerXP), 29752, L"Office 2003"},
        {L"CVzPaintManagerOffice2003NoThemes", RUNTIME_CLASS(CVzPaintManagerOffice2003), 29753,
         L"Office 2003 (without Windows XP theme colors)"},
        {L"CVzPaintManagerStudio2005", RUNTIME_CLASS(CVzPaintManagerOffice2003), 29754,
         L"Visual Studio 2005"},
        {L"CVzPaintManagerStudio2008", RUNTIME_CLASS(CVzPaintManagerStudio2005), 29755,
         L"Visual Studio 2008"},
        {L"CVzPaintManagerStudio2010", RUNTIME_CLASS(CVzPaintManagerStudio2005), 29768,
         L"Visual Studio 2010"},
        {L"CVzPaintManagerNativeXP", RUNTIME_CLASS(CVzPaintManager), 29756, L"Native Windows XP / Vista / 7"},
        {L"CVzPaintManagerOffice2007_R1", RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl), 29757,
         L"Office 2007 (Release 1)"},
        {L"CVzPaintManagerOffice2007_R2_LunaBlue", RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl), 29758,
         L"Office 2007 (Release 2) Luna-Blue"},
        {L"CVzPaintManagerOffice2007_R2_Obsidian", RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl), 29759,
         L"Office 2007 (Release 2) Obsidian"},
        {L"CVzPaintManagerOffice2007_R2_Silver", RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl), 29760,
         L"Office 2007 (Release 2) Silver"},
        {L"CVzPaintManagerOffice2007_R3_LunaBlue", RUNTIME_CLASS(CVzPaintManagerOffice2007_R2_LunaBlue),
         29761, L"Office 2007 (Release 3) Luna-Blue"},
        {L"CVzPaintManagerOffice2007_R3_Obsidian", RUNTIME_CLASS(CVzPaintManagerOffice2007_R2_Obsidian),
         29762, L"Office 2007 (Release 3) Obsidian"},
        {L"CVzPaintManagerOffice2007_R3_Silver", RUNTIME_CLASS(CVzPaintManagerOffice2007_R2_Silver), 29763,
         L"Office 2007 (Release 3) Silver"},
        {L"CVzPaintManagerOffice2007_Blue", RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_LunaBlue), 29761,
         L"Office 2007 (Release 3) Luna-Blue"},
        {L"CVzPaintManagerOffice2007_Black", RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Obsidian), 29762,
         L"Office 2007 (Release 3) Obsidian"},
        {L"CVzPaintManagerOffice2007_Silver", RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Silver), 29763,
         L"Office 2007 (Release 3) Silver"},
        {L"CVzPaintManagerOffice2010_R1", RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl), 29764,
         L"Office 2010 (Release 1)"},
        {L"CVzPaintManagerOffice2010_R2_Blue", RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl), 29765,
         L"Office 2010 (Release 2) Blue"},
        {L"CVzPaintManagerOffice2010_R2_Silver", RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl), 29766,
         L"Office 2010 (Release 2) Silver"},
        {L"CVzPaintManagerOffice2010_R2_Black", RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl), 29767,
         L"Office 2010 (Release 2) Black"},
    };
    for (const auto& row : rows) {
        const std::wstring name = row.name;
        // The class names are plain ASCII, so narrowing them character by character loses nothing.
        // The narrow form is needed because m_lpszClassName is a narrow string.
        SCOPED_TRACE(testing::Message() << std::string(name.begin(), name.end()));
        // Creation by name gives null for a name that is not registered, so the check that follows
        // must end the test before the object is used.
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(row.name));
        ASSERT_NE(object, nullptr);
        CRuntimeClass* runtimeClass = object->GetRuntimeClass();
        const std::string className = runtimeClass->m_lpszClassName;
        EXPECT_EQ(className, std::string(name.begin(), name.end()));
        // MFC has the m_pBaseClass member only when it is linked statically; with the shared DLL
        // the base class is reached through a function instead. The comparison is by address, as
        // each class has one CRuntimeClass.
        EXPECT_EQ(runtimeClass->m_pBaseClass, row.base);
        // Schema 1 with the versionable bit lets a class read the stored version while loading
        // from an archive, instead of having MFC reject a different one.
        EXPECT_EQ(runtimeClass->m_wSchema, VERSIONABLE_SCHEMA | 1);
        // CreateObject returns a plain CObject, and this check is what justifies the static_cast
        // below.
        ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(CVzPaintManager)));
        const UINT nameId = static_cast<CVzPaintManager*>(object.get())->GetThemeNameStringId();
        EXPECT_EQ(nameId, row.nameId);
        wchar_t displayName[80] = {};
        // The text comes from the resources of the running executable, so the theme name strings
        // must be linked into the test program. The result is 0 when the id has no string; the
        // size of 80 counts characters, not bytes.
        EXPECT_GT(::LoadStringW(::GetModuleHandleW(nullptr), nameId, displayName, 80), 0);
        EXPECT_STREQ(displayName, row.displayName);
    }
}

// The shared skinned looks are run-time classes the variants derive from, never themes of their own.
TEST(ThemeClassesTest, SharedSkinnedLooksCannotBeCreatedByName)
{
    const struct
    {
        const wchar_t* name;
        CRuntimeClass* runtimeClass;
        CRuntimeClass* base;
    } rows[] = {
        {L"CVzPaintManagerOffice2007_Impl", RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl),
         RUNTIME_CLASS(CVzPaintManagerOffice2003)},
        {L"CVzPaintManagerOffice2010_Impl", RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl),
         RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl)},
    };
    for (const auto& row : rows) {
        const std::wstring name = row.name;
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        // The run-time class is taken from the type itself, because no object of these classes can
        // be had by name to ask for it.
        EXPECT_EQ(row.runtimeClass->m_pBaseClass, row.base);
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(row.name));
        EXPECT_EQ(object, nullptr);
    }
    // The Office 2010 look itself derives from the Office 2007 look, so a 2010 variant is a kind
    // of both. Code that tests for the 2007 class therefore also accepts the 2010 themes.
    CVzPaintManagerOffice2010_R2_Blue variant;
    EXPECT_TRUE(variant.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl)));
    EXPECT_TRUE(variant.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_Impl)));
}

TEST(ThemeClassesTest, ConstructorsSetFlagsGlyphsAndColourIds)
{
    // These objects are constructed but never installed, so the values are those of the
    // constructors alone.
    CVzPaintManagerXP xp;
    EXPECT_EQ(xp.m_nXpStyleFlags, CVzPaintManagerXP::kXpShadowHotIcons | CVzPaintManagerXP::kXpGripperFlag);
    EXPECT_EQ(xp.m_pGlyphExpandArrow, &CVzPaintManager::glyphArrowDownSmall);
    EXPECT_EQ(xp.m_pGlyphExpandChevronVertical, &CVzPaintManager::glyphChevronRightTurned90);
    // Here -1 means that no colour id is set; the Office 2003 constructor below replaces it with
    // 3015.
    EXPECT_EQ(xp.m_nIdMenuGradient1Start, -1);
    EXPECT_EQ(xp.m_nStyleFlags, 0x08);
    EXPECT_EQ(xp.m_nBackgroundFlags, 0);

    // Until it is installed the Office 2003 theme has its own glyphs and menu ids but no button gradients.
    CVzPaintManagerOffice2003 office;
    EXPECT_EQ(office.m_nXpStyleFlags, CVzPaintManagerXP::kXpExpandButtonFlag);
    EXPECT_EQ(office.m_pGlyphExpandArrow, &CVzPaintManager::glyphBarArrowDown);
    EXPECT_EQ(office.m_pGlyphExpandChevron, &CVzPaintManager::glyphChevronRightSmall);
    EXPECT_EQ(office.m_pGlyphExpandArrowVertical, &CVzPaintManager::glyphBarArrowDownTurned270);
    EXPECT_EQ(office.m_pGlyphExpandChevronVertical, &CVzPaintManager::glyphChevronRightSmallTurned90);
    // The ids are listed as start and end pairs, and the expected array must keep the same order.
    // The third pair runs downwards, from 3020 to 3019, unlike the first two.
    const int menuIds[] = {office.m_nIdMenuGradient1Start, office.m_nIdMenuGradient1End,
                           office.m_nIdMenuGradient2Start, office.m_nIdMenuGradient2End,
                           office.m_nIdMenuGradient3Start, office.m_nIdMenuGradient3End};
    const int expectedMenuIds[] = {3015, 3017, 3016, 3018, 3020, 3019};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(menuIds[i], expectedMenuIds[i]) << "menu id " << i;
    for (int id :
         {office.m_nIdPushButtonHoverStart, office.m_nIdPushButtonHoverEnd, office.m_nIdPushButtonPushedStart,
          office.m_nIdPushButtonPushedEnd, office.m_nIdPushButtonHoverPushedStart,
          office.m_nIdPushButtonHoverPushedEnd, office.m_nIdAccentDark})
        EXPECT_EQ(id, -1);
    EXPECT_EQ(office.m_nBackgroundFlags, 0x0A);
    // Office 2003 adds the bits 0x02 and 0x04 to the 0x08 that the XP theme has.
    EXPECT_EQ(office.m_nStyleFlags, 0x0E);
    // COLORREF(-1) has its high byte set, which no RGB() result has, so it cannot be mistaken for
    // a real colour.
    EXPECT_EQ(office.m_clrArrowEnabled, COLORREF(-1));

    CVzPaintManagerNativeXP native;
    // Compared with the 0x0A of Office 2003, the background flags here also have the bit 0x04.
    EXPECT_EQ(native.m_nBackgroundFlags, 0x0E);
    EXPECT_EQ(native.m_nStyleFlags, 0x0E);
}

TEST(ThemeClassesTest, Studio2010StartsWithEmptyImagesAndBlankTabParts)
{
    CVzPaintManagerStudio2010 theme;
    EXPECT_TRUE(theme.m_bmpDocumentPattern.IsEmpty());
    EXPECT_TRUE(theme.m_bmpExpandButton[5].IsEmpty());
    EXPECT_EQ(theme.m_clrDocument1, COLORREF(-1));
    for (const auto& part : theme.m_arrTabParts) {
        // The tab parts start as real white, with a zero high byte, whereas m_clrDocument1 above
        // starts as the unset value -1.
        EXPECT_EQ(part.clrTop, 0x00FFFFFFu);
        EXPECT_EQ(part.clrBorder, 0x00FFFFFFu);
        EXPECT_TRUE(part.bmpSkin.IsEmpty());
        const RECT padding = {3, 3, 3, 3};
        EXPECT_TRUE(::EqualRect(&part.rcPadding, &padding));
    }
}

TEST(ThemeClassesTest, GeneralQueriesOfEachTheme)
{
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    // High contrast is judged by a pure white or pure black button face. The table below holds
    // only for standard colours, so the test stops here on such a desktop instead of reporting a
    // mismatch for each theme.
    const bool highContrast = face == RGB(255, 255, 255) || face == RGB(0, 0, 0);
    // From Office 2003 on, the themes in the table report a transparent background only on a
    // screen deeper than the palette limit, so that column follows the screen.
    const bool deep = CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
    ASSERT_FALSE(highContrast) << "the test desktop uses the standard colours";
    const struct
    {
        const char* name;
        std::unique_ptr<CVzPaintManager> theme;
        int separatorHeight;
        CSize pushedOffset;
        bool transparent;
    } rows[] = {
        {"base", std::make_unique<CVzPaintManager>(), 6, CSize(1, 1), false},
        {"XP", std::make_unique<CVzPaintManagerXP>(), 1, CSize(0, 0), false},
        {"Office 2003", std::make_unique<CVzPaintManagerOffice2003>(), 1, CSize(0, 0), deep},
        {"no themes", std::make_unique<CVzPaintManagerOffice2003NoThemes>(), 1, CSize(0, 0), deep},
        {"Studio 2008", std::make_unique<CVzPaintManagerStudio2008>(), 1, CSize(0, 0), deep},
        {"Studio 2010", std::make_unique<CVzPaintManagerStudio2010>(), 1, CSize(0, 0), deep},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.theme->GetSeparatorItemHeight(), row.separatorHeight);
        EXPECT_EQ(row.theme->GetPushedContentOffset(), row.pushedOffset);
        EXPECT_EQ(row.theme->QueryBackgroundTransparency(nullptr, 0), row.transparent);
    }

    CVzPaintManagerNativeXP native;
    // This theme derives straight from the base theme and shares its separator height of 6, not
    // the 1 of the XP line. Its transparency is expected whatever the colour depth.
    EXPECT_EQ(native.GetSeparatorItemHeight(), 6);
    EXPECT_TRUE(native.QueryBackgroundTransparency(nullptr, 0));
    // Themed controls do not shift their content when pushed; without theming the base theme's
    // offset of one pixel each way applies. The expected value therefore follows the state of the
    // desktop.
    const bool controlsThemed = g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false);
    EXPECT_EQ(native.GetPushedContentOffset(), controlsThemed ? CSize(0, 0) : CSize(1, 1));
}

// The visual-style theme answers true whatever the per-object query says, but it asks that query.
TEST(ThemeClassesTest, NativeXpAsksThePerObjectTransparencyQuery)
{
    class Watching : public CVzPaintManagerNativeXP
    {
    public:
        bool IsTransparentBackgroundFor(CObject*, LPARAM) const override
        {
            // The query is const, so the counter has to be mutable. Answering false makes sure
            // that the true result below does not come from here.
            ++m_nAsked;
            return false;
        }
        mutable int m_nAsked = 0;
    };
    Watching native;
    EXPECT_TRUE(native.QueryBackgroundTransparency(nullptr, 0));
    // The result is true either way, so only the count can show that the query was made, and made
    // once.
    EXPECT_EQ(native.m_nAsked, 1);
}

} // namespace

namespace {

using namespace theme_test;

// The holder's scheme, OS flags and task band for one test.
class HolderSchemeOverride
{
public:
    // The old values are saved in the initializer list, before the body overwrites them. The task
    // band is not covered; a test that changes it must save it itself.
    HolderSchemeOverride(int nScheme, BYTE osFlagsB)
        : m_scheme(g_PaintManagerHolder.m_nXpColorScheme), m_flagsB(g_PaintManagerHolder.m_nOsFlagsB)
    {
        g_PaintManagerHolder.m_nXpColorScheme = nScheme;
        g_PaintManagerHolder.m_nOsFlagsB = osFlagsB;
    }
    // Restoring in the destructor also works when a failed ASSERT leaves the test early.
    ~HolderSchemeOverride()
    {
        g_PaintManagerHolder.m_nXpColorScheme = m_scheme;
        g_PaintManagerHolder.m_nOsFlagsB = m_flagsB;
    }

private:
    int m_scheme;
    BYTE m_flagsB;
};

TEST(ThemeClassesTest, VisualStyleLevelFromTheHolder)
{
    using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;
    // The level expected on Vista or later when the holder has no scheme: 6 with desktop
    // composition, otherwise 5 if the application is themed, otherwise 0.
    const int vistaLevel = g_PaintManagerHolder.m_dwm.IsCompositionEnabled() ? 6
                           : g_PaintManagerHolder.m_uxTheme.IsAppThemed()    ? 5
                                                                             : 0;
    // A scheme other than 0 is the answer whatever the OS flags say, as in the first and third
    // rows. With scheme 0 the flags decide: 0 for XP, the composition and theming state for Vista.
    const struct
    {
        int scheme;
        BYTE osFlagsB;
        int expected;
    } rows[] = {
        {3, Holder::kOsWinXPOrLater, 3},
        {0, Holder::kOsWinXPOrLater, 0},
        {2, Holder::kOsVistaOrLater, 2},
        {0, Holder::kOsVistaOrLater, vistaLevel},
    };
    // One theme serves all rows, so the changing results show that the level is read from the
    // holder at each call and not kept.
    CVzPaintManager theme;
    for (const auto& row : rows) {
        // Ends with each pass of the loop, so every row starts from the holder's own values.
        HolderSchemeOverride scheme(row.scheme, row.osFlagsB);
        EXPECT_EQ(theme.QueryVisualStyleLevel(), row.expected)
            << "scheme " << row.scheme << " flags " << int(row.osFlagsB);
    }
}

TEST(ThemeClassesTest, AccentColoursFromTheTaskBand)
{
    // Edge light, edge highlight, edge shadow, edge dark shadow, edge fill, fill hint, accent hint.
    const COLORREF band[] = {RGB(200, 210, 240), 0, RGB(60, 80, 140), 0, 0, RGB(40, 90, 200),
                             RGB(250, 200, 90)};
    // Sized after the test's band, so the holder's array must have the same number of entries,
    // seven, for both copies to fit.
    COLORREF saved[std::size(band)];
    std::copy(std::begin(g_PaintManagerHolder.m_clrTaskBand), std::end(g_PaintManagerHolder.m_clrTaskBand),
              saved);
    std::copy(std::begin(band), std::end(band), g_PaintManagerHolder.m_clrTaskBand);

    // The first accent takes hue and saturation from the fill hint and its lightness from midway
    // between the light and shadow edges. On a scale of 255 those are (240 + 200) / 2 = 220 and
    // (140 + 60) / 2 = 100, which gives 160. The variable ignored takes the parts that are not
    // needed.
    double hue, saturation, fillLightness, lightLightness, shadowLightness, ignored;
    RgbToHls(band[5], &hue, &saturation, &fillLightness);
    RgbToHls(band[0], &ignored, &ignored, &lightLightness);
    RgbToHls(band[2], &ignored, &ignored, &shadowLightness);
    const COLORREF expectedFirst = HlsToRgb(hue, (lightLightness + shadowLightness) / 2, saturation);

    // The band has to be in place before the theme is asked, because the accents are derived from
    // it.
    SchemeTheme<CVzPaintManagerOffice2003> luna(1, true);
    COLORREF first = 0, second = 0;
    EXPECT_TRUE(luna.GetThemeAccentColors(&first, &second));
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(second, Hls(band[6], .01, 0, 0));
    // The shadow colour is derived from the first accent, so it changes with the band too.
    EXPECT_EQ(luna.GetAccentShadowColor(), Hls(expectedFirst, 0, -.6, .5));
    // Studio 2005 replaces the Luna accents with its own.
    SchemeTheme<CVzPaintManagerStudio2005> studio(2, true);
    EXPECT_TRUE(studio.GetThemeAccentColors(&first, &second));
    EXPECT_EQ(first, Hex(0xE1E1D2));
    EXPECT_EQ(second, Hex(0x93A070));
    // With scheme 3 the theme has no pair of its own and gives the accent from the band, as the
    // Luna case does. The null second pointer shows that a caller may ask for the first colour
    // alone.
    SchemeTheme<CVzPaintManagerStudio2005> studioSilver(3, true);
    EXPECT_TRUE(studioSilver.GetThemeAccentColors(&first, nullptr));
    EXPECT_EQ(first, expectedFirst);

    // The checks above are all EXPECT, which lets a failing test run on to this point and restore
    // the shared band.
    std::copy(std::begin(saved), std::end(saved), g_PaintManagerHolder.m_clrTaskBand);
}

} // namespace
