#include "ThemeTestSupport.h"
#include "VzPaintManagerNativeXP.h"
#include "VzPaintManagerOffice2003NoThemes.h"
#include "VzPaintManagerStudio2008.h"
#include "VzPaintManagerStudio2010.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace theme_test;

TEST(ThemeClassesTest, EveryThemeIsCreatableByNameWithItsDisplayName)
{
    const struct
    {
        const wchar_t* name;
        CRuntimeClass* base;
        UINT nameId;
    } rows[] = {
        {L"CVzPaintManager", RUNTIME_CLASS(CObject), 29750},
        {L"CVzPaintManagerXP", RUNTIME_CLASS(CVzPaintManager), 29751},
        {L"CVzPaintManagerOffice2003", RUNTIME_CLASS(CVzPaintManagerXP), 29752},
        {L"CVzPaintManagerOffice2003NoThemes", RUNTIME_CLASS(CVzPaintManagerOffice2003), 29753},
        {L"CVzPaintManagerStudio2005", RUNTIME_CLASS(CVzPaintManagerOffice2003), 29754},
        {L"CVzPaintManagerStudio2008", RUNTIME_CLASS(CVzPaintManagerStudio2005), 29755},
        {L"CVzPaintManagerStudio2010", RUNTIME_CLASS(CVzPaintManagerStudio2005), 29768},
        {L"CVzPaintManagerNativeXP", RUNTIME_CLASS(CVzPaintManager), 29756},
    };
    for (const auto& row : rows) {
        const std::wstring name = row.name;
        SCOPED_TRACE(testing::Message() << std::string(name.begin(), name.end()));
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(row.name));
        ASSERT_NE(object, nullptr);
        CRuntimeClass* runtimeClass = object->GetRuntimeClass();
        const std::string className = runtimeClass->m_lpszClassName;
        EXPECT_EQ(className, std::string(name.begin(), name.end()));
        EXPECT_EQ(runtimeClass->m_pBaseClass, row.base);
        EXPECT_EQ(runtimeClass->m_wSchema, VERSIONABLE_SCHEMA | 1);
        ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(CVzPaintManager)));
        EXPECT_EQ(static_cast<CVzPaintManager*>(object.get())->GetThemeNameStringId(), row.nameId);
    }
    EXPECT_EQ(CRuntimeClass::CreateObject(L"CVzPaintManagerOffice2007_Impl"), nullptr);
}

TEST(ThemeClassesTest, ConstructorsSetFlagsGlyphsAndColourIds)
{
    CVzPaintManagerXP xp;
    EXPECT_EQ(xp.m_nXpStyleFlags, CVzPaintManagerXP::kXpShadowHotIcons | CVzPaintManagerXP::kXpGripperFlag);
    EXPECT_EQ(xp.m_pGlyphExpandArrow, &CVzPaintManager::glyphArrowDownSmall);
    EXPECT_EQ(xp.m_pGlyphExpandChevronVertical, &CVzPaintManager::glyphChevronRightTurned90);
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
    EXPECT_EQ(office.m_nStyleFlags, 0x0E);
    EXPECT_EQ(office.m_clrArrowEnabled, COLORREF(-1));

    CVzPaintManagerNativeXP native;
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
    const bool highContrast = face == RGB(255, 255, 255) || face == RGB(0, 0, 0);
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
    EXPECT_EQ(native.GetSeparatorItemHeight(), 6);
    EXPECT_TRUE(native.QueryBackgroundTransparency(nullptr, 0));
    const bool controlsThemed = g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false);
    EXPECT_EQ(native.GetPushedContentOffset(), controlsThemed ? CSize(0, 0) : CSize(1, 1));
}

} // namespace
