// The Office 2010 skinned themes built with the program's resources: the blue, silver and black sets
// load skins of their own, the first release runs without its absent ones; their metrics, colours and
// colour maps are all set.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/themes/VzRgbHex.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;
using Skin = CVzPaintManager::SCROLLBARSKINDATA;

void ExpectRect(const RECT& rect, int left, int top, int right, int bottom)
{
    const RECT expected = {left, top, right, bottom};
    EXPECT_TRUE(::EqualRect(&rect, &expected))
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
}

TEST(ThemeOffice2010, BlueRunsWithItsValuesAndSkins)
{
    CVzPaintManagerOffice2010_R2_Blue theme;
    EXPECT_EQ(135, theme.m_bmpNcFrameActive.GetSize().cx);
    // Five rows of 13 x 12 glyph cells, on transparent ground.
    EXPECT_EQ(13, theme.m_bmpGlyphClose.GetSize().cx);
    EXPECT_EQ(60, theme.m_bmpGlyphClose.GetSize().cy);
    BYTE alpha = 255;
    theme.m_bmpGlyphClose.GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(0, alpha);
    EXPECT_EQ(13, theme.m_nCaptionGlyphWidth);
    EXPECT_EQ(12, theme.m_nCaptionGlyphHeight);
    EXPECT_EQ(4, theme.m_nGlyphRowDisabled);
    EXPECT_EQ(3, theme.m_nGlyphRowInactive);
    EXPECT_TRUE(theme.m_bSkinAllMenuItems);
    EXPECT_TRUE(theme.m_strNavPaneFontFace.IsEmpty());
    // The resizing bar skins are the ones the program holds.
    EXPECT_EQ(8, theme.m_bmpMenuResizeBar.GetSize().cx);
    EXPECT_EQ(18, theme.m_bmpMenuResizeGripperVertical.GetSize().cx);
    // The shared skins of the family are loaded by the base class.
    EXPECT_EQ(10, theme.m_bmpTipBackground.GetSize().cx);
    EXPECT_EQ(RgbHex(0x8A9CB8), theme.m_arrZoomSliderSkins[0].m_arrZoomTrackColors[1]);
    EXPECT_FALSE(theme.m_arrZoomSliderSkins[0].GetPart(Skin::StateHot, Skin::PartThumb).IsEmpty());
    // The first release's skins are not among the program's.
    CVzPaintManagerOffice2010_R1 first;
    EXPECT_TRUE(first.m_bmpNcFrameActive.IsEmpty());
}

TEST(ThemeOffice2010, EveryVariantHasEmptyMdiIconsAndItsOwnValues)
{
    CVzPaintManagerOffice2010_R1 first;
    CVzPaintManagerOffice2010_R2_Blue blue;
    CVzPaintManagerOffice2010_R2_Silver silver;
    CVzPaintManagerOffice2010_R2_Black black;
    const struct
    {
        const char* name;
        const CVzPaintManagerOffice2010_Impl* theme;
        COLORREF tabText, captionText, accent;
        int hoverFrame;
    } rows[] = {{"R1", &first, RgbHex(0x343440), RgbHex(0x454545), RgbHex(0xCDCDCD), 1},
                {"Blue", &blue, RgbHex(0x343440), RgbHex(0x454545), RgbHex(0xC0D3EB), 0},
                {"Silver", &silver, RgbHex(0x343440), RgbHex(0x454545), RgbHex(0xE9EBEE), 0},
                {"Black", &black, RgbHex(0xE2E2E2), RgbHex(0xDCDCDC), RgbHex(0xBCBCBC), 0}};
    for (const auto& row : rows) {
        for (const CVzCmdIcon& icon : row.theme->m_arrMdiButtonIcons)
            EXPECT_TRUE(icon.GetNormalImage().IsEmpty()) << row.name;
        EXPECT_EQ(row.tabText, row.theme->m_clrTabItemText) << row.name;
        EXPECT_EQ(row.captionText, row.theme->m_clrCaptionTextActive) << row.name;
        EXPECT_EQ(row.accent, row.theme->m_clrThemeAccentFirst) << row.name;
        EXPECT_EQ(row.hoverFrame, row.theme->m_nTabFrameHover) << row.name;
    }
    EXPECT_EQ(RgbHex(0xDCE2E8), first.m_clrDocumentSolid);
    EXPECT_EQ(19, first.m_sizeTabItemFrame[0].cx);
    EXPECT_EQ(13, blue.m_sizeTabItemFrame[3].cy);
}

TEST(ThemeOffice2010, RibbonValuesPerVariant)
{
    CVzPaintManagerOffice2010_R1 r1;
    CVzPaintManagerOffice2010_R2_Blue blue;
    CVzPaintManagerOffice2010_R2_Silver silver;
    CVzPaintManagerOffice2010_R2_Black black;
    const struct
    {
        const char* name;
        CVzPaintManagerOffice2010_Impl* theme;
        COLORREF extra0, page1, frame0;
        int groupRight;
    } rows[] = {
        {"R1", &r1, RgbHex(0xE3E6E8), RgbHex(0x808080), RgbHex(0x505050), 2},
        {"Blue", &blue, RgbHex(0xC0D3EB), RgbHex(0xDFEBF7), RgbHex(0x505050), 4},
        {"Silver", &silver, RgbHex(0xE9EBEE), RgbHex(0x808080), RgbHex(0x505050), 4},
        {"Black", &black, RgbHex(0x757575), RgbHex(0x808080), RgbHex(0xD2D2D2), 4},
    };
    for (const auto& row : rows) {
        const CVzPaintManagerOffice2010_Impl& t = *row.theme;
        EXPECT_EQ(row.extra0, t.m_arrRibbonExtraColors[0]) << row.name;
        EXPECT_EQ(row.page1, t.m_arrRibbonPageColors[1]) << row.name;
        EXPECT_EQ(row.frame0, t.m_arrRibbonFrameColors[0]) << row.name;
        EXPECT_EQ(row.groupRight, t.m_rcRibbonGroupPadding.right) << row.name;
        EXPECT_EQ(0, t.m_rcRibbonPageMargins.left) << row.name;
        EXPECT_EQ(66, t.m_arrRibbonMetrics[2]) << row.name;
        EXPECT_EQ(22, t.m_nRibbonSkinAHeight) << row.name;
        EXPECT_EQ(RgbHex(0x343440), t.m_clrRibbonCaptionText) << row.name;
        // The state tables: every group of six starts with no frame; entry 23 keeps the base value.
        EXPECT_EQ(-1, t.m_arrRibbonStateTables[0]) << row.name;
        EXPECT_EQ(4, t.m_arrRibbonStateTables[5]) << row.name;
        EXPECT_EQ(-1, t.m_arrRibbonStateTables[23]) << row.name;
        EXPECT_EQ(5, t.m_arrRibbonStateTables[38]) << row.name;
        // The ribbon's skins are loaded, in the shapes the painters cut them by: the state strips hold
        // a frame for every row their state tables reach (small and medium 4 rows, large 6), groups and
        // collapsed groups keep room for the caption strip and their nine-part paddings.
        const int small = t.m_arrRibbonMetrics[0], medium = t.m_arrRibbonMetrics[1];
        const int upper = t.m_arrRibbonMetrics[3], lower = t.m_arrRibbonMetrics[4];
        const struct
        {
            const char* name;
            const CVzBitmap& skin;
            SIZE size;
        } skins[] = {
            {"split overlay V", t.m_arrBmpRibbonSplitOverlayV[1], {42, 2}},
            {"tab row glass", t.m_bmpRibbonExtra, {80, 40}},
            {"quick access below", t.m_bmpRibbonSmallSkin, {19, 22}},
            {"page body", t.m_bmpRibbonPageBody, {80, 92}},
            {"group", t.m_arrBmpRibbonGroup[0], {20, 85}},
            {"group hovered", t.m_arrBmpRibbonGroup[1], {20, 85}},
            {"collapsed", t.m_arrBmpRibbonCollapsedGroup[0], {20, 85}},
            {"collapsed hovered", t.m_arrBmpRibbonCollapsedGroup[1], {20, 85}},
            {"collapsed pushed", t.m_arrBmpRibbonCollapsedGroup[2], {20, 85}},
            {"collapsed open", t.m_arrBmpRibbonCollapsedGroup[3], {20, 85}},
            {"quick access group", t.m_arrBmpRibbonQatGroup[0], {22, 22}},
            {"quick access group hovered", t.m_arrBmpRibbonQatGroup[1], {22, 22}},
            {"quick access group pushed", t.m_arrBmpRibbonQatGroup[2], {22, 22}},
            {"quick access group open", t.m_arrBmpRibbonQatGroup[3], {22, 22}},
            {"separator H", t.m_bmpRibbonSeparatorH, {22, 2}},
            {"separator V", t.m_bmpRibbonSeparatorV, {2, 22}},
            {"split divider pushed", t.m_arrBmpRibbonSplitOverlay[0], {2, 22}},
            {"split divider", t.m_arrBmpRibbonSplitOverlay[1], {2, 22}},
            {"small", t.m_arrBmpRibbonSmallButton[3], {20, 4 * small}},
            {"medium", t.m_arrBmpRibbonMediumSplit[0], {23, 4 * medium}},
            {"medium mirrored", t.m_bmpRibbonMediumMirrored, {23, 4 * medium}},
            {"medium arrow", t.m_arrBmpRibbonMediumSplit[1], {11, 4 * medium}},
            {"large upper", t.m_bmpRibbonLargeUpper, {43, 6 * upper}},
            {"large lower", t.m_bmpRibbonLargeLower, {43, 6 * lower}},
            {"drop-down arrow", t.m_bmpDropDownArrow, {5, 4}},
            {"file button: at rest, hovered, pushed", t.m_bmpRibbonFrame, {54, 3 * 25}},
        };
        for (const auto& skin : skins) {
            const SIZE size = skin.skin.GetSize();
            EXPECT_EQ(skin.size.cx, size.cx) << row.name << " " << skin.name;
            EXPECT_EQ(skin.size.cy, size.cy) << row.name << " " << skin.name;
        }
        EXPECT_EQ(22, small) << row.name;
        EXPECT_EQ(39, upper) << row.name;
        EXPECT_EQ(27, lower) << row.name;
    }
}

// Push buttons, ribbon fields and navigation-pane items of every variant take the 2010 metrics and
// paddings; their skins are absent from the program. The scroll bars' button strips are cut at 16 pixels
// for the horizontal bars of the three second-release sets, which draw them with all four frames.
TEST(ThemeOffice2010, PushButtonFieldPaneAndScrollStripMetrics)
{
    CVzPaintManagerOffice2010_R1 r1;
    CVzPaintManagerOffice2010_R2_Blue blue;
    CVzPaintManagerOffice2010_R2_Silver silver;
    CVzPaintManagerOffice2010_R2_Black black;
    const struct
    {
        const char* name;
        CVzPaintManagerOffice2010_Impl* theme;
        int horizontalStrip, verticalStrip;
    } rows[] = {
        {"R1", &r1, 0, 0}, {"Blue", &blue, 16, 17}, {"Silver", &silver, 16, 17}, {"Black", &black, 16, 17}};
    const int pushButtonMetrics[6] = {43, 43, 43, 43, 43, 9};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CVzPaintManagerOffice2010_Impl& t = *row.theme;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pushButtonMetrics[i], t.m_arrPushButtonMetrics[i]) << i;
        EXPECT_TRUE(t.m_bmpPushButton.IsEmpty());
        EXPECT_TRUE(t.m_bmpPushButtonVertical.IsEmpty());
        // Five states of the field button's frame, stacked.
        EXPECT_EQ(t.m_sizeRibbonFieldButtonFrame.cx, t.m_bmpRibbonFieldButton.GetSize().cx);
        EXPECT_EQ(5 * t.m_sizeRibbonFieldButtonFrame.cy, t.m_bmpRibbonFieldButton.GetSize().cy);
        ExpectRect(t.m_rcRibbonFieldButtonPadding, 2, 2, 2, 2);
        for (int state = 0; state < 5; ++state) {
            ExpectRect(t.m_arrNavPaneImagePadding[0][state], 0, 2, 0, 2);
            ExpectRect(t.m_arrNavPaneImagePadding[1][state], 0, 0, 0, 0);
            EXPECT_TRUE(t.m_arrNavPaneImages[0][state].IsEmpty());
        }
        for (int skin = 0; skin < 4; ++skin) {
            const int height = skin % 2 == 0 ? row.horizontalStrip : row.verticalStrip;
            for (int state : {Skin::StateHot, Skin::StatePressed})
                EXPECT_EQ(
                    height,
                    t.m_arrScrollBarSkins[skin].m_arrPartImages[state][Skin::PartFirstButton].GetSize().cy)
                    << "skin " << skin << " state " << state;
        }
    }
}

TEST(ThemeOffice2010, ColourMaps)
{
    const auto blue = MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    const auto black = MakeInstalled<CVzPaintManagerOffice2010_R2_Black>();
    const auto first = MakeInstalled<CVzPaintManagerOffice2010_R1>();
    const struct
    {
        const char* name;
        const CVzPaintManagerOffice2010_Impl* theme;
        int id;
        COLORREF expected;
    } cases[] = {
        {"blue 3000", blue.get(), 3000, RgbHex(0xEDF5FD)},
        {"blue shared 3006", blue.get(), 3006, RgbHex(0xFFFBD6)},
        {"blue 3030", blue.get(), 3030, RGB(169, 193, 222)},
        {"blue system entry 7", blue.get(), COLOR_MENUTEXT, RgbHex(0x393C3F)},
        {"blue 2005 as 2004", blue.get(), 2005, RgbHex(0xFFBD69)},
        {"blue 2012 last field frame", blue.get(), 2012, RgbHex(0xE4E7EB)},
        {"black 3003", black.get(), 3003, RgbHex(0x4E4E4E)},
        {"black 3010", black.get(), 3010, RgbHex(0xBCBCBC)},
        {"first release 3039", first.get(), 3039, RgbHex(0xEBEDF0)},
        {"first release 2011", first.get(), 2011, RgbHex(0xD4D6D9)},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.expected, row.theme->ColorByIndex(row.id)) << row.name;
}

} // namespace
