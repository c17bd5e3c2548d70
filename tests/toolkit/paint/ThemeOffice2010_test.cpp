// The Office 2010 skinned themes built with the program's resources: every set runs without its own
// skins, which are absent, but for the blue set's menu resizing bars and the split-arrow overlays; their
// metrics, colours and colour maps are all set.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/themes/VzRgbHex.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;
using Skin = CVzPaintManager::SCROLLBARSKINDATA;

// Compares the four edges in one check. EqualRect answers only yes or no, so the actual edges are
// streamed to show which one is off. Callers also pass paddings, where the four numbers are
// separate widths and not corners: 0, 2, 0, 2 means two at the top and two at the bottom.
void ExpectRect(const RECT& rect, int left, int top, int right, int bottom)
{
    const RECT expected = {left, top, right, bottom};
    EXPECT_TRUE(::EqualRect(&rect, &expected))
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
}

TEST(ThemeOffice2010, BlueRunsWithItsValuesWithoutItsOwnSkins)
{
    CVzPaintManagerOffice2010_R2_Blue theme;
    // Frame skins and caption glyphs are absent, yet the glyph cells are 13 x 12.
    for (const CVzBitmap* skin :
         {&theme.m_bmpNcFrameActive, &theme.m_bmpNcFrameInactive, &theme.m_bmpCaptionButtonHover,
          &theme.m_bmpCaptionClosePressed, &theme.m_bmpGlyphHelp, &theme.m_bmpGlyphClose,
          &theme.m_bmpGlyphMaximize, &theme.m_bmpGlyphRestore, &theme.m_bmpGlyphMinimize,
          &theme.m_bmpDocumentBackground, &theme.m_bmpStatusBackground, &theme.m_arrBmpTabItem[2],
          &theme.m_bmpComboButton, &theme.m_bmpRibbonPageBody, &theme.m_bmpRibbonFrame,
          &theme.m_bmpRibbonFieldButton, &theme.m_bmpDropDownArrow, &theme.m_bmpMenuBorder,
          &theme.m_bmpRibbonFileMenuBorder, &theme.m_bmpResizingGripper})
        EXPECT_TRUE(skin->IsEmpty());
    // With the glyph images empty there is no picture to measure a cell from, so these sizes must
    // hold as plain values.
    EXPECT_EQ(13, theme.m_nCaptionGlyphWidth);
    EXPECT_EQ(12, theme.m_nCaptionGlyphHeight);
    EXPECT_EQ(4, theme.m_nGlyphRowDisabled);
    EXPECT_EQ(3, theme.m_nGlyphRowInactive);
    EXPECT_TRUE(theme.m_bSkinAllMenuItems);
    EXPECT_TRUE(theme.m_strNavPaneFontFace.IsEmpty());
    // The resizing bar skins and the split-arrow overlays are the ones the program holds.
    EXPECT_EQ(8, theme.m_bmpMenuResizeBar.GetSize().cx);
    // Among the images checked here, the two resizing bars and the overlay are non-empty by their
    // widths: an empty image would report 0 and fail.
    EXPECT_EQ(18, theme.m_bmpMenuResizeGripperVertical.GetSize().cx);
    EXPECT_EQ(42, theme.m_arrBmpRibbonSplitOverlayV[1].GetSize().cx);
    // The shared skins of the family are loaded by the base class.
    EXPECT_EQ(10, theme.m_bmpTipBackground.GetSize().cx);
    // The zoom slider keeps its track colours without its pictures.
    EXPECT_EQ(RgbHex(0x8A9CB8), theme.m_arrZoomSliderSkins[0].m_arrZoomTrackColors[1]);
    // The colours and the pictures of one slider skin are independent: the track colour above is
    // set while the hot thumb of the same skin is empty.
    EXPECT_TRUE(theme.m_arrZoomSliderSkins[0].GetPart(Skin::StateHot, Skin::PartThumb).IsEmpty());
    // The other sets find theirs absent too.
    CVzPaintManagerOffice2010_R1 first;
    // The black set is included because it differs from the blue one in the resizing bar: blue has
    // a bar 8 wide, black has none.
    CVzPaintManagerOffice2010_R2_Black black;
    EXPECT_TRUE(first.m_bmpNcFrameActive.IsEmpty());
    EXPECT_TRUE(black.m_bmpGlyphClose.IsEmpty());
    EXPECT_TRUE(black.m_bmpMenuResizeBar.IsEmpty());
}

// Runs the four variants through one table. A column holds a value that differs for at least one
// variant, so a set that picked up a sibling's colours fails under its own name.
TEST(ThemeOffice2010, EveryVariantHasEmptyMdiIconsAndItsOwnValues)
{
    CVzPaintManagerOffice2010_R1 first;
    CVzPaintManagerOffice2010_R2_Blue blue;
    CVzPaintManagerOffice2010_R2_Silver silver;
    CVzPaintManagerOffice2010_R2_Black black;
    const struct
    {
        const char* name;
        // The pointer to the common base lets one loop read the same members from four different
        // classes. The rows own nothing; the themes are the locals above.
        const CVzPaintManagerOffice2010_Impl* theme;
        COLORREF tabText, captionText, accent;
        // Only R1 uses frame 1 for the hovered tab; the three R2 sets use frame 0.
        int hoverFrame;
    } rows[] = {{"R1", &first, RgbHex(0x343440), RgbHex(0x454545), RgbHex(0xCDCDCD), 1},
                {"Blue", &blue, RgbHex(0x343440), RgbHex(0x454545), RgbHex(0xC0D3EB), 0},
                {"Silver", &silver, RgbHex(0x343440), RgbHex(0x454545), RgbHex(0xE9EBEE), 0},
                {"Black", &black, RgbHex(0xE2E2E2), RgbHex(0xDCDCDC), RgbHex(0xBCBCBC), 0}};
    for (const auto& row : rows) {
        // The loop visits each icon the array has, so it needs no change if the array's length
        // does.
        for (const CVzCmdIcon& icon : row.theme->m_arrMdiButtonIcons)
            EXPECT_TRUE(icon.GetNormalImage().IsEmpty()) << row.name;
        EXPECT_EQ(row.tabText, row.theme->m_clrTabItemText) << row.name;
        EXPECT_EQ(row.captionText, row.theme->m_clrCaptionTextActive) << row.name;
        EXPECT_EQ(row.accent, row.theme->m_clrThemeAccentFirst) << row.name;
        EXPECT_EQ(row.hoverFrame, row.theme->m_nTabFrameHover) << row.name;
    }
    // These last values have no column in the table and are checked on a single variant each.
    EXPECT_EQ(RgbHex(0xDCE2E8), first.m_clrDocumentSolid);
    EXPECT_EQ(19, first.m_sizeTabItemFrame[0].cx);
    EXPECT_EQ(13, blue.m_sizeTabItemFrame[3].cy);
}

// Checks the ribbon values in three layers for each variant: the table's columns for what differs,
// literals for what the four share, and a list of skins that must be empty.
TEST(ThemeOffice2010, RibbonValuesPerVariant)
{
    CVzPaintManagerOffice2010_R1 r1;
    CVzPaintManagerOffice2010_R2_Blue blue;
    CVzPaintManagerOffice2010_R2_Silver silver;
    CVzPaintManagerOffice2010_R2_Black black;
    // Each column sets some variant apart: page1 differs only for Blue, frame0 only for Black,
    // groupRight only for R1, and extra0 is different in all four rows.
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
        // The alias is const because the checks only read; the skin list below binds its
        // references through it.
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
        // Counting six entries to a group, 23 is the last of the fourth group (18 to 23) and 38
        // the third of the seventh (36 to 41). Entries 0 and 5 are the two ends of the first
        // group.
        EXPECT_EQ(-1, t.m_arrRibbonStateTables[23]) << row.name;
        EXPECT_EQ(5, t.m_arrRibbonStateTables[38]) << row.name;
        // Of the ribbon's skins only the split-arrow overlays are among the program's: every other one
        // stays empty, and the ribbon draws without it.
        EXPECT_EQ(42, t.m_arrBmpRibbonSplitOverlayV[1].GetSize().cx) << row.name;
        EXPECT_EQ(2, t.m_arrBmpRibbonSplitOverlayV[1].GetSize().cy) << row.name;
        // The list is built anew for each variant because its references bind to that variant's
        // images. Holding references also avoids copying the bitmaps.
        const struct
        {
            const char* name;
            const CVzBitmap& skin;
        } absent[] = {
            {"tab row glass", t.m_bmpRibbonExtra},
            {"quick access below", t.m_bmpRibbonSmallSkin},
            {"page body", t.m_bmpRibbonPageBody},
            {"group", t.m_arrBmpRibbonGroup[0]},
            {"group hovered", t.m_arrBmpRibbonGroup[1]},
            {"collapsed open", t.m_arrBmpRibbonCollapsedGroup[3]},
            {"quick access group open", t.m_arrBmpRibbonQatGroup[3]},
            {"separator H", t.m_bmpRibbonSeparatorH},
            {"split divider", t.m_arrBmpRibbonSplitOverlay[1]},
            {"small", t.m_arrBmpRibbonSmallButton[3]},
            {"medium mirrored", t.m_bmpRibbonMediumMirrored},
            {"large upper", t.m_bmpRibbonLargeUpper},
            {"drop-down arrow", t.m_bmpDropDownArrow},
            {"file button", t.m_bmpRibbonFrame},
            {"gallery scroll", t.m_bmpRibbonSkinC1},
        };
        // The message joins the variant's name with the skin's, since the same fifteen skin names
        // come round for each of the four variants.
        for (const auto& skin : absent)
            EXPECT_TRUE(skin.skin.IsEmpty()) << row.name << " " << skin.name;
        // These entries have fixed values although the button skins are absent. They agree with
        // entry 2, checked above as 66: the upper and lower parts add up to it (39 + 27), and so
        // do three small heights (3 x 22). Each entry is checked on its own, so a change to one
        // calls for a look at the others.
        const int small = t.m_arrRibbonMetrics[0];
        const int upper = t.m_arrRibbonMetrics[3], lower = t.m_arrRibbonMetrics[4];
        EXPECT_EQ(22, small) << row.name;
        EXPECT_EQ(39, upper) << row.name;
        EXPECT_EQ(27, lower) << row.name;
    }
}

// Push buttons, ribbon fields, navigation-pane items and scroll bars of every variant take the 2010
// metrics and paddings; their skins are absent from the program, so every part stays empty.
TEST(ThemeOffice2010, PushButtonFieldPaneAndScrollBarMetricsWithoutSkins)
{
    CVzPaintManagerOffice2010_R1 r1;
    CVzPaintManagerOffice2010_R2_Blue blue;
    CVzPaintManagerOffice2010_R2_Silver silver;
    CVzPaintManagerOffice2010_R2_Black black;
    const struct
    {
        const char* name;
        CVzPaintManagerOffice2010_Impl* theme;
    } rows[] = {{"R1", &r1}, {"Blue", &blue}, {"Silver", &silver}, {"Black", &black}};
    // The first five entries are equal and only the last differs, so the loop prints the index to
    // tell which one failed.
    const int pushButtonMetrics[6] = {43, 43, 43, 43, 43, 9};
    for (const auto& row : rows) {
        // Adds the variant's name to each failure in this pass of the loop, including those raised
        // inside ExpectRect, which is not told the variant.
        SCOPED_TRACE(row.name);
        const CVzPaintManagerOffice2010_Impl& t = *row.theme;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pushButtonMetrics[i], t.m_arrPushButtonMetrics[i]) << i;
        EXPECT_TRUE(t.m_bmpPushButton.IsEmpty());
        EXPECT_TRUE(t.m_bmpPushButtonVertical.IsEmpty());
        EXPECT_TRUE(t.m_bmpRibbonFieldButton.IsEmpty());
        ExpectRect(t.m_rcRibbonFieldButtonPadding, 2, 2, 2, 2);
        // The first index of the padding array tells two sets apart: set 0 has two at the top and
        // bottom in each of the five states, set 1 has no padding at all. Images are checked for
        // set 0 only.
        for (int state = 0; state < 5; ++state) {
            ExpectRect(t.m_arrNavPaneImagePadding[0][state], 0, 2, 0, 2);
            ExpectRect(t.m_arrNavPaneImagePadding[1][state], 0, 0, 0, 0);
            EXPECT_TRUE(t.m_arrNavPaneImages[0][state].IsEmpty());
        }
        for (int skin = 0; skin < 4; ++skin) {
            // Only the first button in the hot and pressed states is sampled for each of the four
            // skins; the other parts and states are not covered here.
            for (int state : {Skin::StateHot, Skin::StatePressed})
                EXPECT_TRUE(t.m_arrScrollBarSkins[skin].m_arrPartImages[state][Skin::PartFirstButton].IsEmpty())
                    << "skin " << skin << " state " << state;
        }
    }
}

// Looks colours up by number through ColorByIndex, where system entries such as COLOR_MENUTEXT and
// the toolkit's own ids in the 2000s and 3000s share one lookup.
TEST(ThemeOffice2010, ColourMaps)
{
    // The table below keeps raw pointers taken with get(), so these owners have to stay in scope
    // until the loop has finished.
    const auto blue = MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    const auto black = MakeInstalled<CVzPaintManagerOffice2010_R2_Black>();
    const auto first = MakeInstalled<CVzPaintManagerOffice2010_R1>();
    const struct
    {
        const char* name;
        const CVzPaintManagerOffice2010_Impl* theme;
        int id;
        // An expected colour may repeat one from another row on purpose: 2005 is looked up for the
        // colour of 2004, as the row's name says.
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
