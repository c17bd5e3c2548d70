// Skinned ribbon buttons: which skin a button takes by its kind, the separator the 2010 looks draw between
// tool groups of one row, the black looks' own text colours in the tab row's right-hand area, and where a
// button's one line of text sits.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Data = CVzPaintManager::PAINTPUSHBUTTONDATA;

// The constructor takes its arguments by position, so this helper fixes the ones the tests share
// and leaves the source button, rectangle, text, hover and enabled state to the caller. Whatever
// else a test needs, such as the font or the drop-down flags, it sets on the returned data before
// painting.
Data ButtonData(CObject* pSource, const RECT& rect, LPCWSTR text, bool bHover, bool bEnabled)
{
    return Data(pSource, true, rect, text, nullptr, false, bHover, false, false, bEnabled, true, false, false,
                0, nullptr, false, 0, false);
}

// Counts exact matches over the full height, in the columns from xFrom up to but not including
// xTo. A negative xTo stands for the surface width, so the defaults cover the whole surface. A
// blended pixel does not count, which is why the text tests need a font without smoothing.
int CountPixels(const Surface& surface, COLORREF color, int xFrom = 0, int xTo = -1)
{
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = xFrom; x < (xTo < 0 ? surface.Width() : xTo); ++x)
            count += surface.Pixel(x, y) == color ? 1 : 0;
    return count;
}

// A font without smoothing, so that the glyphs hold the text colour itself.
bool CreateCrispFont(CFont& font)
{
    // Zeroed first, so that the fields not set below ask for their defaults.
    LOGFONT logFont = {};
    // A negative height asks for a character height of 14 units, a positive one would mean the
    // cell height.
    logFont.lfHeight = -14;
    logFont.lfWeight = FW_BOLD;
    logFont.lfQuality = NONANTIALIASED_QUALITY;
    ::lstrcpyW(logFont.lfFaceName, L"Tahoma");
    // The caller's CFont owns the created font and has to stay alive while its handle is used for
    // painting.
    return font.CreateFontIndirect(&logFont) != FALSE;
}

// Both buttons get the same size, state and empty text, so one sampled pixel shows which skin
// family PaintRibbonButton chose. The file button has to take a medium skin although no tool group
// surrounds it, while the ordinary ribbon button takes a small one.
TEST(RibbonSkinnedButtonTest, FileButtonAloneOnThePageTakesTheMediumSkin)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic button";
    // One flat colour per skin family, so the sampled pixel names the family whichever frame of
    // the strip is drawn. The bitmaps keep the strip sizes: 4 frames of 22 make 88 pixels for a
    // small skin, 6 frames make 132 for a medium one.
    constexpr COLORREF kSmall = RGB(200, 0, 0), kMedium = RGB(0, 0, 200);
    for (auto& skin : theme->m_arrBmpRibbonSmallButton)
        ASSERT_TRUE(skin.CreateFilled(kSmall, SIZE{20, 22 * 4}));
    ASSERT_TRUE(theme->m_bmpRibbonMediumMirrored.CreateFilled(kMedium, SIZE{20, 22 * 6}));
    // The split variants get the medium colour too, so the result does not depend on which medium
    // bitmap is picked.
    for (auto& skin : theme->m_arrBmpRibbonMediumSplit)
        ASSERT_TRUE(skin.CreateFilled(kMedium, SIZE{20, 22 * 6}));
    // Declared before the buttons that point to it, so it is destroyed after them.
    CVzRibbonPage page;
    CVzRibbonButtonFile file(&page);
    CVzRibbonButton plain(&page);
    const struct
    {
        const char* name;
        CVzBarButton* pButton;
        COLORREF skin;
    } rows[] = {{"file button", &file, kMedium}, {"other button alone on the page", &plain, kSmall}};
    for (const auto& row : rows) {
        Surface surface(40, 22);
        // Hovered, because a medium button draws nothing at rest and the file button's pixel would
        // stay background.
        Data data = ButtonData(row.pButton, RECT{0, 0, 40, 22}, L"", true, true);
        theme->PaintRibbonButton(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(1, 11), row.skin) << row.name;
    }
}

// A plain bar button that a tool group holds (a colour picker, a site-made button) is drawn as the tool
// group's ribbon buttons are: at rest the classic look gives it the flat face on the page colour.
TEST(RibbonSkinnedButtonTest, ABarButtonInAToolGroupIsDrawnAsItsNeighbours)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    CVzRibbonPage page;
    CVzRibbonButtonToolGroup toolGroup(&page);
    CVzBarButton inGroup(&page), alone(&page);
    // Membership of the group is the one difference between the two buttons; class, size and state
    // are the same.
    ASSERT_TRUE(toolGroup.ChildButtonInsert(-1, &inGroup));
    const struct
    {
        const char* name;
        CVzBarButton* pButton;
        // Colour expected at (20, 12), the centre of the 40 by 24 button. The background colour
        // means that nothing was drawn there.
        COLORREF middle;
    } rows[] = {
        {"in a tool group: the flat face", &inGroup, base->ColorByIndex(1000)},
        {"alone: a medium button, nothing at rest", &alone, kBackground},
    };
    for (const auto& row : rows) {
        Surface surface(40, 24);
        Data data = ButtonData(row.pButton, RECT{0, 0, 40, 24}, L"", false, true);
        base->PaintRibbonButton(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(20, 12), row.middle) << row.name;
    }
}

// A small button takes the skin of its place in its tool group's row, whatever its class: alone, first,
// middle or last.
TEST(RibbonSkinnedButtonTest, ToolGroupButtonsTakeTheSkinOfTheirPlaceInTheRow)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic button";
    // The index is the place in the row: 0 alone, 1 first, 2 middle, 3 last. Four distinct colours
    // make a wrong choice visible.
    constexpr COLORREF kPlaces[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(theme->m_arrBmpRibbonSmallButton[i].CreateFilled(kPlaces[i], SIZE{20, 22 * 4}));
    CVzRibbonPage page;
    CVzRibbonButtonToolGroup row(&page), single(&page);
    // Commands, not separators: a separator starts a new run of the row.
    CVzBarButton first(&page, 100), last(&page, 102), alone(&page, 103);
    // A ribbon button between two plain bar buttons: if the skin went by class instead of place,
    // this row would show a wrong colour.
    CVzRibbonButton middle(&page, 101);
    // The casts give the braced list a single element type. Index -1 appends, so the order here is
    // the order in the row.
    for (CVzBarButton* pButton : {static_cast<CVzBarButton*>(&first), static_cast<CVzBarButton*>(&middle),
                                  static_cast<CVzBarButton*>(&last)})
        ASSERT_TRUE(row.ChildButtonInsert(-1, pButton));
    ASSERT_TRUE(single.ChildButtonInsert(-1, &alone));
    // The wrap goes on the buttons that end a row, here the third of three and the single one;
    // first and middle go without it.
    last.SetWrap(2, true);
    alone.SetWrap(2, true);
    const struct
    {
        const char* name;
        CVzBarButton* pButton;
        COLORREF skin;
    } rows[] = {
        {"a bar button alone", &alone, kPlaces[0]},
        {"a bar button first", &first, kPlaces[1]},
        {"a ribbon button in the middle", &middle, kPlaces[2]},
        {"a bar button last", &last, kPlaces[3]},
    };
    // Inside this loop row is the table entry and hides the tool group of the same name.
    for (const auto& row : rows) {
        Surface surface(40, 22);
        Data data = ButtonData(row.pButton, RECT{0, 0, 40, 22}, L"", false, true);
        theme->PaintRibbonButton(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(20, 11), row.skin) << row.name;
    }
}

// A variant without a separator skin draws no separator at all.
TEST(RibbonSkinnedButtonTest, WithoutItsSkinNoSeparatorIsDrawn)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic separator";
    // Both bitmaps are emptied because the loop below paints an upright rectangle and a flat one.
    theme->m_bmpRibbonSeparatorH.Empty();
    theme->m_bmpRibbonSeparatorV.Empty();
    for (const RECT rect : {RECT{10, 0, 12, 30}, RECT{0, 10, 30, 12}}) {
        Surface surface(40, 40);
        theme->PaintRibbonSeparator(surface.Dc(), rect, nullptr);
        // The bounds cover the whole surface, so a plain line drawn in place of the skin would
        // fail here too. The message prints the width: 2 for the upright rectangle, 30 for the
        // flat one.
        EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty()) << rect.right - rect.left;
    }
}

// The split divider of a small button takes the button's alpha: faint (96) for an indeterminate button at
// rest, whole when the button is hovered.
TEST(RibbonSkinnedButtonTest, SmallSplitDividerIsFaintWithAnIndeterminateButtonAtRest)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic button";
    // A solid colour, so that full alpha leaves exactly this value on the surface and a fainter
    // alpha leaves a mixture.
    constexpr COLORREF kDivider = RGB(200, 0, 0);
    for (CVzBitmap& divider : theme->m_arrBmpRibbonSplitOverlay)
        ASSERT_TRUE(divider.CreateFilled(kDivider, SIZE{2, 22}));
    CVzRibbonPage page;
    CVzRibbonButtonToolGroup toolGroup(&page);
    CVzRibbonButton button(&page);
    ASSERT_TRUE(toolGroup.ChildButtonInsert(-1, &button));
    const RECT rect = {0, 0, 60, 22};
    // The drop-down part takes the right end of the button and the divider is sampled in the
    // column just before it. With an extent of 12, for example, that would be 60 - 12 - 1 = 47.
    // Asking the theme keeps the test in step with its extent.
    const int nDividerX = rect.right - theme->GetDropDownButtonExtent(&button) - 1;
    for (const bool bHover : {false, true}) {
        Surface surface(60, 22);
        Data data = ButtonData(&button, rect, L"", bHover, true);
        // ButtonData has no parameter for these states, so they are set before the paint call.
        data.m_bIndeterminate = 1;
        data.m_bDropDown = data.m_bSeparatedDropDown = 1;
        theme->PaintRibbonButton(surface.Dc(), data);
        // Hovered, the pixel has to be the pure divider colour; at rest it has to differ from it.
        EXPECT_EQ(surface.Pixel(nDividerX, 11) == kDivider, bHover) << (bHover ? "hovered" : "at rest");
        // Keeps the case at rest from passing merely because nothing was painted in that column.
        EXPECT_NE(surface.Pixel(nDividerX, 11), kBackground) << (bHover ? "hovered" : "at rest");
    }
}

// The separator appears while a button is painted, in the gap to the right of its tool group.
// Three groups share the top row with gaps at 30 to 36 and 60 to 66, and the fourth starts again
// at x = 0, y = 24. Of these the middle group alone is expected to draw one: the first has a
// neighbour on its row but gets none, and the third has its next group a row below.
TEST(RibbonSkinnedButtonTest, Office2010SeparatesAToolGroupFromTheNextOneOnItsRow)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R1>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic button";
    constexpr COLORREF kSeparator = RGB(200, 0, 0);
    ASSERT_TRUE(theme->m_bmpRibbonSeparatorV.CreateFilled(kSeparator, SIZE{2, 10}));
    // The look's small-button skins are absent; blank frames stand in, so the skinned button is drawn.
    for (CVzBitmap& skin : theme->m_arrBmpRibbonSmallButton)
        ASSERT_TRUE(skin.CreateFilled(RGB(255, 255, 255), SIZE{20, 4 * 22}));
    // No padding, so the look's own values cannot move the separator away from the sampled height.
    theme->m_rcRibbonSeparatorVPadding = {0, 0, 0, 0};
    CVzRibbonPage page;
    CVzRibbonButtonGroup group(&page);
    CVzRibbonButtonToolGroup first(&page), middle(&page), last(&page), nextRow(&page);
    CVzRibbonButton inFirst(&page), inMiddle(&page), inLast(&page);
    CVzBarButton plainInMiddle(&page, 100);
    for (CVzRibbonButtonToolGroup* pToolGroup : {&first, &middle, &last, &nextRow})
        ASSERT_TRUE(group.ChildButtonInsert(-1, pToolGroup));
    ASSERT_TRUE(first.ChildButtonInsert(-1, &inFirst));
    ASSERT_TRUE(middle.ChildButtonInsert(-1, &inMiddle));
    // The second child is a plain bar button, to show that the separator depends on the tool group
    // and not on the button's class.
    ASSERT_TRUE(middle.ChildButtonInsert(-1, &plainInMiddle));
    ASSERT_TRUE(last.ChildButtonInsert(-1, &inLast));
    first.SetRect(RECT{0, 0, 30, 22});
    middle.SetRect(RECT{36, 0, 60, 22});
    last.SetRect(RECT{66, 0, 90, 22});
    nextRow.SetRect(RECT{0, 24, 30, 46});
    const struct
    {
        const char* name;
        CVzBarButton* pButton;
        // Columns to search, gapLeft included and gapRight not. For the third group they run from
        // its right edge at 90 to the edge of the surface.
        int gapLeft, gapRight;
        bool separated;
    } rows[] = {
        {"a middle tool group and the next on its row", &inMiddle, 60, 66, true},
        {"a plain bar button of a middle tool group", &plainInMiddle, 60, 66, true},
        {"the first tool group", &inFirst, 30, 36, false},
        {"a tool group whose next one is on another row", &inLast, 90, 100, false},
    };
    for (const auto& row : rows) {
        Surface surface(100, 50);
        // The button is painted with its tool group's rectangle, so the group's right edge is
        // where the gap begins. This relies on the insertions and SetRect calls above.
        const CRect rc = row.pButton->GetParentButton()->GetRect();
        Data data = ButtonData(row.pButton, rc, L"", false, true);
        theme->PaintRibbonButton(surface.Dc(), data);
        int found = 0;
        for (int x = row.gapLeft; x < row.gapRight; ++x)
            found += surface.Pixel(x, 11) == kSeparator ? 1 : 0;
        // One matching column is enough: the test fixes the gap, not the exact position within it.
        EXPECT_EQ(found > 0, row.separated) << row.name;
    }
}

// The same two buttons go through three looks; what tells them apart is the parent of their
// command node. The Luna blue rows are the control: there the right area gets the ordinary text
// colour.
TEST(RibbonSkinnedButtonTest, BlackLooksRightAreaButtonsAtRestTakeTheirOwnTextColours)
{
    auto obsidian = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_Obsidian>();
    auto black = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Black>();
    auto blue = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (blue->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic button";
    // The collection owns the node appended to it.
    // Medium skins of the test's own, whatever the program holds for each look (nothing is drawn at rest).
    for (CVzPaintManagerOffice2007_Impl* theme :
         {static_cast<CVzPaintManagerOffice2007_Impl*>(obsidian.get()),
          static_cast<CVzPaintManagerOffice2007_Impl*>(black.get()),
          static_cast<CVzPaintManagerOffice2007_Impl*>(blue.get())}) {
        ASSERT_TRUE(theme->m_bmpRibbonMediumMirrored.CreateFilled(RGB(0, 0, 200), SIZE{20, 22 * 6}));
        for (auto& skin : theme->m_arrBmpRibbonMediumSplit)
            ASSERT_TRUE(skin.CreateFilled(RGB(0, 0, 200), SIZE{20, 22 * 6}));
    }
    CVzRibbonNodeRightButtonsCollection rightArea;
    // Giving the collection as parent is what places the button's command in the right-hand area.
    auto* pInRightArea = new CVzRibbonNode(100, 100, &rightArea);
    CVzRibbonNode elsewhere(101, 101);
    // Without this parent the right-area rows would be testing an ordinary node.
    ASSERT_EQ(pInRightArea->GetParent(), &rightArea);
    CVzRibbonPage page;
    CVzRibbonButton right(&page), other(&page);
    right.SetCmdNode(pInRightArea);
    other.SetCmdNode(&elsewhere);
    const struct
    {
        const char* name;
        CVzPaintManagerOffice2007_Impl* theme;
        CVzRibbonButton* pButton;
        bool bEnabled;
        // The special colours are written out as literals, while the ordinary ones are read from
        // the theme and so follow its own scheme.
        COLORREF text;
    } rows[] = {
        {"Obsidian, right area", obsidian.get(), &right, true, RGB(0xFF, 0xFF, 0xFF)},
        {"Obsidian, right area, disabled", obsidian.get(), &right, false, RGB(0xB7, 0xB7, 0xB7)},
        {"Obsidian, elsewhere", obsidian.get(), &other, true, obsidian->m_clrRibbonButtonText},
        {"2010 black, right area", black.get(), &right, true, RGB(0xDC, 0xDC, 0xDC)},
        {"2010 black, right area, disabled", black.get(), &right, false, RGB(0xC8, 0xC8, 0xC8)},
        {"Luna blue, right area", blue.get(), &right, true, blue->m_clrRibbonButtonText},
        {"Luna blue, elsewhere, disabled", blue.get(), &other, false, blue->m_clrRibbonTextDisabled},
    };
    CFont font;
    ASSERT_TRUE(CreateCrispFont(font));
    for (const auto& row : rows) {
        Surface surface(80, 22);
        Data data = ButtonData(row.pButton, RECT{0, 0, 80, 22}, L"WWW", false, row.bEnabled);
        // A bare handle: the CFont declared outside the loop keeps the font alive for every row.
        data.m_hFont = HFONT(font.GetSafeHandle());
        row.theme->PaintRibbonButton(surface.Dc(), data);
        // One pixel of exactly the expected colour is enough, which works because the glyphs are
        // not smoothed.
        EXPECT_GT(CountPixels(surface, row.text), 0) << row.name;
    }
    // The buttons let go of their nodes while both nodes still exist, before the locals are
    // destroyed.
    right.SetCmdNode(nullptr);
    other.SetCmdNode(nullptr);
}

// On a button 120 wide a centred W lies around x = 60, well clear of the first 40 columns, while a
// line kept at the left puts pixels there. The test therefore needs no exact glyph widths.
TEST(RibbonSkinnedButtonTest, OnlyRibbonButtonsCentreTheirLineOtherBarButtonsKeepItAtTheLeft)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic button";
    // Small and medium skins are both supplied, so the skinned drawing does not depend on the
    // bitmaps the look holds for them.
    for (auto& skin : theme->m_arrBmpRibbonSmallButton)
        ASSERT_TRUE(skin.CreateFilled(RGB(0, 0, 200), SIZE{20, 22 * 4}));
    ASSERT_TRUE(theme->m_bmpRibbonMediumMirrored.CreateFilled(RGB(0, 0, 200), SIZE{20, 22 * 6}));
    CVzRibbonPage page;
    CVzRibbonButton ribbon(&page);
    CVzBarCheckBoxButton box(&page);
    const struct
    {
        const char* name;
        CVzBarButton* pButton;
        bool centred;
    } rows[] = {{"ribbon button", &ribbon, true}, {"check box of the bar", &box, false}};
    CFont font;
    ASSERT_TRUE(CreateCrispFont(font));
    for (const auto& row : rows) {
        Surface surface(120, 22);
        Data data = ButtonData(row.pButton, RECT{0, 0, 120, 22}, L"W", false, true);
        data.m_hFont = HFONT(font.GetSafeHandle());
        theme->PaintRibbonButton(surface.Dc(), data);
        const COLORREF text = theme->m_clrRibbonButtonText;
        // Has to come first: with no text drawn at all, the zero count below would pass for a
        // centred line.
        ASSERT_GT(CountPixels(surface, text), 0) << row.name;
        EXPECT_EQ(CountPixels(surface, text, 0, 40) == 0, row.centred) << row.name;
    }
}

} // namespace
