// The Office 2007 skinned themes built with the program's resources: the blue set loads its skins, the
// black and silver sets find theirs absent and keep all their values, the silver caption skins are grey
// copies of the blue ones, and each variant's colour map.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzRgbHex.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;
using Impl = CVzPaintManagerOffice2007_Impl;

void ExpectSize(const CVzBitmap& image, int width, int height)
{
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(width, image.GetSize().cx);
    EXPECT_EQ(height, image.GetSize().cy);
}

TEST(ThemeOffice2007, LunaBlueLoadsItsFrameAndCaptionSkins)
{
    CVzPaintManagerOffice2007_R2_LunaBlue theme;
    ExpectSize(theme.m_bmpNcFrameActive, 135, 50);
    ExpectSize(theme.m_bmpNcFrameInactive, 135, 50);
    for (const CVzBitmap* glyph : {&theme.m_bmpGlyphHelp, &theme.m_bmpGlyphClose, &theme.m_bmpGlyphMaximize,
                                   &theme.m_bmpGlyphRestore, &theme.m_bmpGlyphMinimize})
        ExpectSize(*glyph, 17, 80);
    // Each frame skin is keyed with its own colour: the active corner (0x010101) and the inactive
    // corner (magenta) are fully transparent, the middle opaque.
    BYTE alpha = 255;
    theme.m_bmpNcFrameActive.GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(0, alpha);
    theme.m_bmpNcFrameInactive.GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(0, alpha);
    theme.m_bmpNcFrameActive.GetPixelColor(60, 30, &alpha);
    EXPECT_EQ(255, alpha);
    ExpectSize(theme.m_bmpTipBackground, 10, 10);
    // The progress skins' vertical copies are the images turned a quarter.
    ExpectSize(theme.m_bmpProgressTrackVertical, 8, 182);
    ExpectSize(theme.m_bmpProgressBarVertical, 12, 90);
}

TEST(ThemeOffice2007, RotatedTabSetsTurnEachFrame)
{
    CVzPaintManagerOffice2007_R2_LunaBlue blue;
    ExpectSize(blue.m_arrBmpTabItem[0], 57, 120);
    ExpectSize(blue.m_arrBmpTabItem[1], 57, 120);
    // Five frames of 57 x 24, each turned on its own: five frames of 24 x 57 stacked.
    ExpectSize(blue.m_arrBmpTabItem[2], 24, 285);
    ExpectSize(blue.m_arrBmpTabItem[3], 24, 285);
    // The bottom copy turns each frame half round: frame 0's top-left pixel ends at its bottom-right.
    EXPECT_EQ(blue.m_arrBmpTabItem[0].GetPixelColor(1, 1), blue.m_arrBmpTabItem[1].GetPixelColor(55, 22));

    // The tab area turns as one frame of the whole image.
    ExpectSize(blue.m_arrBmpTabArea[1], 78, 89);
    ExpectSize(blue.m_arrBmpTabArea[2], 89, 78);
    ExpectSize(blue.m_arrBmpTabArea[3], 89, 78);

    // A set turned from an absent image stays empty in all four elements: the black set's.
    CVzPaintManagerOffice2007_R2_Obsidian black;
    for (Impl::RotatedSet* set : {&black.m_arrBmpTabItem, &black.m_arrBmpTabItemSelected, &black.m_arrBmpTabArea,
                                  &black.m_arrBmpTabSeparator}) {
        for (int element = 0; element < 4; ++element)
            EXPECT_TRUE((*set)[element].IsEmpty()) << element;
    }
}

// The black set's own skins are absent: it runs with them empty, on all its values and its colour map.
TEST(ThemeOffice2007, ObsidianRunsWithItsOwnValuesWithoutItsOwnSkins)
{
    CVzPaintManagerOffice2007_R2_Obsidian theme;
    for (const CVzBitmap* skin :
         {&theme.m_bmpNcFrameActive, &theme.m_bmpNcFrameInactive, &theme.m_bmpCaptionButtonHover,
          &theme.m_bmpCaptionButtonPressed, &theme.m_bmpGlyphHelp, &theme.m_bmpGlyphClose,
          &theme.m_bmpGlyphMaximize, &theme.m_bmpGlyphRestore, &theme.m_bmpGlyphMinimize,
          &theme.m_bmpDocumentBackground, &theme.m_bmpStatusBackground, &theme.m_bmpCheckBox,
          &theme.m_bmpComboButton, &theme.m_bmpPushButton, &theme.m_bmpPushButtonVertical,
          &theme.m_bmpRibbonFieldButton, &theme.m_bmpDropDownArrow, &theme.m_bmpRibbonFileMenuBorder,
          &theme.m_bmpResizingGripper})
        EXPECT_TRUE(skin->IsEmpty());
    EXPECT_EQ(RgbHex(0xFFFFFF), theme.m_clrCaptionTextActive);
    EXPECT_EQ(RgbHex(0x313C42), theme.m_clrFloatingFrame);
    EXPECT_EQ(26, theme.m_nCaptionHeightActive);
    EXPECT_EQ(RgbHex(0xFFFFFF), theme.m_clrCachedText);
    EXPECT_EQ(RgbHex(0x535353), theme.m_clrObsidianFace);
    EXPECT_EQ(COLORREF(-1), CVzPaintManagerOffice2007_R2_LunaBlue().m_clrObsidianFace);
    const RECT padding = theme.m_rcNcFramePaddingActive;
    EXPECT_EQ(3, padding.left);
    EXPECT_EQ(4, padding.top);
    // The shared skins and those it takes from the blue set are there.
    ExpectSize(theme.m_bmpRadioButton, 13, 104);
    ExpectSize(theme.m_bmpMenuBorder, 12, 12);
    ExpectSize(theme.m_bmpMenuItemLeft, 90, 88);
    ExpectSize(theme.m_bmpTipBackground, 10, 10);
}

// The skinned looks answer for their own scheme: themed, with the variant's accents and no accent shadow,
// whatever the system's task band holds.
TEST(ThemeOffice2007, SkinnedLooksAnswerTheirOwnAccents)
{
    CVzPaintManagerOffice2007_R2_Obsidian black;
    CVzPaintManagerOffice2010_R2_Blue blue;
    for (CVzPaintManagerOffice2007_Impl* theme : {static_cast<CVzPaintManagerOffice2007_Impl*>(&black),
                                                  static_cast<CVzPaintManagerOffice2007_Impl*>(&blue)}) {
        SCOPED_TRACE(theme->GetRuntimeClass()->m_lpszClassName);
        ASSERT_FALSE(theme->IsHighContrast());
        EXPECT_TRUE(theme->IsThemedColorScheme());
        COLORREF first = 0, second = 0;
        EXPECT_TRUE(theme->GetThemeAccentColors(&first, &second));
        EXPECT_EQ(first, theme->m_clrThemeAccentFirst);
        EXPECT_EQ(second, theme->m_clrThemeAccentSecond);
        EXPECT_TRUE(theme->GetThemeAccentColors(nullptr, nullptr));
        EXPECT_EQ(theme->GetAccentShadowColor(), COLORREF(-1));
    }
}

TEST(ThemeOffice2007, SilverCaptionSkinsAreGreyCopiesOfTheBlueOnes)
{
    CVzPaintManagerOffice2007_R2_LunaBlue blue;
    CVzPaintManagerOffice2007_R2_Silver silver;
    const std::pair<const CVzBitmap*, const CVzBitmap*> pairs[] = {
        {&blue.m_bmpGlyphClose, &silver.m_bmpGlyphClose},
        {&blue.m_bmpGlyphRestore, &silver.m_bmpGlyphRestore},
        {&blue.m_bmpCaptionButtonHover, &silver.m_bmpCaptionButtonHover}};
    for (const auto& [source, grey] : pairs) {
        ASSERT_FALSE(source->IsEmpty());
        ASSERT_EQ(source->GetSize().cx, grey->GetSize().cx);
        int coloured = 0;
        for (int y = 0; y < source->GetSize().cy; ++y) {
            for (int x = 0; x < source->GetSize().cx; ++x) {
                const COLORREF original = source->GetPixelColor(x, y), copy = grey->GetPixelColor(x, y);
                if (original == RGB(255, 0, 255)) {
                    EXPECT_EQ(original, copy) << x << "," << y;
                    continue;
                }
                coloured += GetRValue(original) != GetBValue(original);
                EXPECT_LE(std::abs(GetRValue(copy) - GetBValue(copy)), 1) << x << "," << y;
                EXPECT_LE(std::abs(GetGValue(copy) - GetBValue(copy)), 1) << x << "," << y;
            }
        }
        EXPECT_GT(coloured, 0) << "the blue skin must have colour for the test to mean anything";
    }
    // Silver keeps its own values over the grey skins; its own frame skins are absent.
    EXPECT_EQ(RgbHex(0x5C626A), silver.m_clrCaptionTextActive);
    EXPECT_TRUE(silver.m_bmpNcFrameActive.IsEmpty());
}

TEST(ThemeOffice2007, ColourMapsPerVariant)
{
    const auto blue = MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    const auto black = MakeInstalled<CVzPaintManagerOffice2007_R2_Obsidian>();
    const auto silver = MakeInstalled<CVzPaintManagerOffice2007_R2_Silver>();
    const auto first = MakeInstalled<CVzPaintManagerOffice2007_R1>();
    const struct
    {
        const char* name;
        const Impl* theme;
        int id;
        COLORREF expected;
    } cases[] = {
        {"blue 3000", blue.get(), 3000, RgbHex(0xBFDBFF)},
        {"blue 3001", blue.get(), 3001, RgbHex(0xBFDBFF)},
        {"blue shared 3006", blue.get(), 3006, RgbHex(0xFFFBD6)},
        {"blue shared 3009", blue.get(), 3009, RgbHex(0xFF9652)},
        {"blue 3031", blue.get(), 3031, RGB(214, 232, 255)},
        {"blue system entry 16", blue.get(), COLOR_BTNSHADOW, RgbHex(0x8D8D8D)},
        {"blue 2005 as 2004", blue.get(), 2005, RgbHex(0xFFBD69)},
        {"blue 2011 first field frame", blue.get(), 2011, RgbHex(0xABC1DE)},
        {"blue 2012 last field frame", blue.get(), 2012, RgbHex(0xABC1DE)},
        {"black 3000", black.get(), 3000, RgbHex(0x535353)},
        {"black 1031", black.get(), 1031, RgbHex(0x000000)},
        {"silver 1032", silver.get(), 1032, RGB(169, 177, 184)},
        {"silver 3020", silver.get(), 3020, RgbHex(0x807E9E)},
        {"first release 3000 from its accent", first.get(), 3000, RgbHex(0xCDCDCD)},
        {"first release 2011", first.get(), 2011, RgbHex(0xB1BBC6)},
        {"first release 3044", first.get(), 3044, RgbHex(0xEFEFEF)},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.expected, row.theme->ColorByIndex(row.id)) << row.name;
    int entry2004 = -1, entry2005 = -2;
    blue->colorIdMap.Lookup(2004, entry2004);
    blue->colorIdMap.Lookup(2005, entry2005);
    EXPECT_EQ(entry2004, entry2005);
}

TEST(ThemeOffice2007, ThirdReleaseAndPlainNamedThemesFollowTheirParents)
{
    CVzPaintManagerOffice2007_Blue blue;
    CVzPaintManagerOffice2007_R3_LunaBlue third;
    CVzPaintManagerOffice2007_Black black;
    EXPECT_TRUE(blue.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_LunaBlue)));
    EXPECT_EQ(third.GetThemeNameStringId(), blue.GetThemeNameStringId());
    EXPECT_EQ(29762u, black.GetThemeNameStringId());
    for (const Impl* theme : {static_cast<const Impl*>(&blue), static_cast<const Impl*>(&third)}) {
        EXPECT_EQ(18, theme->m_rcRibbonFileMenuMargins.top);
        ExpectSize(theme->m_bmpRibbonFileMenuBorder, 56, 390);
        ExpectSize(theme->m_bmpNcFrameActive, 135, 50);
    }
    // The black set's replacements are absent, but its values follow the third release.
    EXPECT_TRUE(black.m_bmpRibbonFileMenuBorder.IsEmpty());
    EXPECT_TRUE(black.m_bmpRibbonCaptionR3a.IsEmpty());
    EXPECT_EQ(18, black.m_rcRibbonFileMenuMargins.top);
}

TEST(ThemeOffice2007, FirstReleaseOwnValues)
{
    CVzPaintManagerOffice2007_R1 theme;
    EXPECT_EQ(21, theme.m_nCaptionGlyphWidth);
    EXPECT_TRUE(theme.m_bClientAreaFromFrameSkin);
    EXPECT_TRUE(theme.m_bmpNcFrameActive.IsEmpty());
    ExpectSize(theme.m_bmpRadioButton, 13, 104);
    ExpectSize(theme.m_bmpRibbonFileButton, 35, 44);
    ExpectSize(theme.m_bmpRibbonTabRow, 13, 26);
    EXPECT_TRUE(theme.m_arrBmpTabItem[2].IsEmpty());
}

} // namespace
