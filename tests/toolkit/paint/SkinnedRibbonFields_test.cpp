// The skinned looks' parts of a ribbon page: the narrower drop-down buttons of its fields and buttons,
// its text and combo fields drawn from the field colours and the field button skin, and a group placed
// in the quick-access bar drawn from the quick-access (else the collapsed) group skin of its state.
#include "tests/support/ScopedValue.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PaintTest::IsNear;
using PaintTest::kBackground;
using PaintTest::Surface;
using Theme = CVzPaintManagerOffice2007_R2_LunaBlue;

// Gives null under high contrast, where the skins are not in use, so a caller has to check the
// result and skip before touching the theme. The move is needed because a unique_ptr cannot be
// copied out of the conditional.
std::unique_ptr<Theme> MakeSkinned()
{
    auto theme = theme_test::MakeInstalled<Theme>();
    return theme->IsHighContrast() ? nullptr : std::move(theme);
}

TEST(SkinnedRibbonFieldsTest, DropDownButtonsOnARibbonPageAreNarrower)
{
    auto theme = MakeSkinned();
    if (!theme)
        GTEST_SKIP() << "high contrast answers the classic width";
    CVzRibbonPage page;
    CVzToolControlBar bar;
    // The two fields are built alike except for the bar they belong to, so a difference in their
    // widths can come only from the page or the tool bar behind them.
    CVzBarTextFieldButton field(true, 100, &page), looseField(true, 100, &bar);
    CVzRibbonButtonToolGroup toolGroup(&page);
    CVzRibbonButton inToolGroup(&page), onPage(&page), elsewhere(&bar);
    // Membership is all that sets inToolGroup apart from onPage: both are built on the same page,
    // yet the table expects 10 against 13 before scaling.
    ASSERT_TRUE(toolGroup.ChildButtonInsert(-1, &inToolGroup));
    for (const int dpi : {96, 144}) {
        theme_test::DpiOverride override(dpi, dpi);
        // The table is built anew in each pass because its ScaleForDpi calls have to run while the
        // override is in force. The page's text field is the exception: its 14 is a plain number,
        // expected unchanged at 96 and at 144 DPI.
        const struct
        {
            const char* name;
            CObject* pSource;
            int nWidth;
        } rows[] = {
            {"text field on the page", &field, 14},
            {"button in a tool group", &inToolGroup, theme->ScaleForDpi(10, 0)},
            {"other button on the page", &onPage, theme->ScaleForDpi(13, 0)},
            {"text field on a tool bar", &looseField, theme->ScaleForDpi(15, 0)},
            {"button on a tool bar", &elsewhere, theme->ScaleForDpi(15, 0)},
            {"no source", nullptr, theme->ScaleForDpi(15, 0)},
        };
        for (const auto& row : rows) {
            // The button and the arrow in it are asked for separately but share one expected
            // width, so a change to one of the two answers has to be made to the other as well.
            EXPECT_EQ(theme->GetDropDownButtonExtent(row.pSource), row.nWidth) << row.name << " at " << dpi;
            EXPECT_EQ(theme->GetDropDownArrowExtent(row.pSource), row.nWidth) << row.name << " at " << dpi;
        }
    }
}

// Field colours and skins of plain colours, so that each state's choice shows in the pixels.
constexpr COLORREF kBackEnabled = RGB(250, 250, 240), kBackDisabled = RGB(200, 200, 190);
// By index: 0 at rest, 1 menu open, 2 hovered or pushed, 3 disabled. This is not the order of the
// skin rows in kRows, so an index cannot be carried from one array to the other.
constexpr COLORREF kFrames[4] = {RGB(10, 20, 200), RGB(200, 20, 10), RGB(20, 200, 10), RGB(90, 90, 90)};
// By index: 0 at rest, 1 hovered, 2 menu open, 3 pushed. A disabled field has no row here, since
// it is drawn without the button skin.
constexpr COLORREF kRows[4] = {RGB(100, 0, 0), RGB(0, 100, 0), RGB(0, 0, 100), RGB(100, 100, 0)};
constexpr COLORREF kArrow = RGB(0, 0, 0);
constexpr SIZE kCell = {15, 20};

// Replaces the installed theme's field skins, so it has to run before anything is painted. It
// returns void because the ASSERT macros require that, and a failed one returns from this helper,
// not from the test that called it.
void PlainFieldSkins(Theme& theme)
{
    theme.m_arrRibbonFieldBackColors[0] = kBackEnabled;
    theme.m_arrRibbonFieldBackColors[1] = kBackDisabled;
    for (int i = 0; i < 4; ++i)
        theme.m_arrRibbonFieldFrameColors[i] = kFrames[i];
    theme.m_sizeRibbonFieldButtonFrame = kCell;
    // The skin is one bitmap with four cells stacked downwards, 15 x 80 in all. Creating it in the
    // first row's colour leaves three cells to fill.
    ASSERT_TRUE(theme.m_bmpRibbonFieldButton.CreateFilled(kRows[0], SIZE{kCell.cx, kCell.cy * 4}));
    // Row i takes y from i * 20 up to, but not including, (i + 1) * 20, so row 2 is 40..60. Alpha
    // 255 makes the cells opaque, so the exact colours can be compared later.
    for (int i = 1; i < 4; ++i)
        theme.m_bmpRibbonFieldButton.FillRectColorAlpha(kRows[i], RECT{0, i * kCell.cy, kCell.cx, (i + 1) * kCell.cy},
                                                        255);
    ASSERT_TRUE(theme.m_bmpDropDownArrow.CreateFilled(kArrow, SIZE{5, 3}));
}

TEST(SkinnedRibbonFieldsTest, RibbonComboFieldTakesTheFieldColoursAndSkinRowOfItsState)
{
    auto theme = MakeSkinned();
    if (!theme)
        GTEST_SKIP() << "high contrast draws the XP field";
    PlainFieldSkins(*theme);
    CVzRibbonPage page;
    CVzBarTextFieldButton field(true, 100, &page);
    // Taken from the theme so that the geometry follows its answer. With the 14 expected for a
    // text field on a page, the whole field ends at 92 + 14 = 106, well inside the 140 wide
    // surface.
    const int nButton = theme->GetDropDownButtonExtent(&field);
    // The text area 10..90 x 10..30; the work area reaches 3 left, 2 up, 2 right and 3 down from it, and
    // the button follows it.
    const RECT text = {10, 10, 90, 30};
    // The text's right edge, 90, plus the 2 pixels of the work area, plus the button. Like other
    // RECT edges it is exclusive: the last painted column is right - 1.
    const int right = 92 + nButton;
    // Hovered and pushed share the system window colour and one frame colour, so only the skin
    // row, 1 or 3, tells them apart. Disabled has its own background and frame and no skin at all.
    const struct
    {
        const char* name;
        bool hover, pushed, enabled;
        COLORREF back, frame;
        int nRow; // -1: no skin, the arrow over the background
    } rows[] = {
        {"at rest", false, false, true, kBackEnabled, kFrames[0], 0},
        {"hovered", true, false, true, ::GetSysColor(COLOR_WINDOW), kFrames[2], 1},
        {"pushed", true, true, true, ::GetSysColor(COLOR_WINDOW), kFrames[2], 3},
        {"disabled", false, false, false, kBackDisabled, kFrames[3], -1},
    };
    for (const auto& row : rows) {
        Surface surface(140, 40);
        CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA data(&field, L"", RECT{7, 8, right, 33}, text, true, row.hover,
                                                        row.pushed, row.enabled);
        theme->PaintToolBarTextField(surface.Dc(), data);
        // Columns 6 and 7 lie on either side of the left edge: the first must stay untouched and
        // the second must hold the frame. Column right is the matching untouched one at the other
        // end.
        EXPECT_EQ(surface.Pixel(6, 20), kBackground) << row.name;
        EXPECT_EQ(surface.Pixel(7, 20), row.frame) << row.name;
        EXPECT_EQ(surface.Pixel(50, 8), row.frame) << row.name;
        EXPECT_EQ(surface.Pixel(50, 32), row.frame) << row.name;
        EXPECT_EQ(surface.Pixel(right, 20), kBackground) << row.name;
        // The text is empty, so the middle of the text area shows the bare background colour.
        EXPECT_EQ(surface.Pixel(50, 20), row.back) << row.name;
        // The button's skin row covers the frame on its side; its middle holds the arrow.
        if (row.nRow >= 0) {
            // Column 94 for a 14 wide button: inside the button near its top left corner and clear
            // of the arrow, so the pixel shows the skin row or, when disabled, the field's
            // background.
            EXPECT_EQ(surface.Pixel(right - nButton + 2, 11), kRows[row.nRow]) << row.name;
            EXPECT_EQ(surface.Pixel(right - 1, 20), kRows[row.nRow]) << row.name;
        } else {
            EXPECT_EQ(surface.Pixel(right - nButton + 2, 11), row.back) << row.name;
            EXPECT_EQ(surface.Pixel(right - 1, 20), row.frame) << row.name;
        }
        // With the button at 92..106 this is column 98, the middle of the centred 5 pixel arrow.
        const COLORREF arrow = surface.Pixel(right - nButton / 2 - 1, 20);
        // An enabled arrow is opaque black. The disabled one is mixed with weight 128 of 255,
        // which over RGB(200, 200, 190) gives about RGB(100, 100, 95); the tolerance of 3 absorbs
        // rounding.
        if (row.enabled) {
            EXPECT_EQ(arrow, kArrow) << row.name;
        } else {
            // Half transparent over the background.
            EXPECT_TRUE(IsNear(arrow, CVzPaintManager::stat_BlendColors(kArrow, kBackDisabled, 128), 3))
                << row.name << ": " << std::hex << arrow;
        }
    }
}

// The ribbon marks a combo field active (hot frame, active row) while the field's menu is open, hovered or
// not; being the ribbon's keyboard selection does not.
TEST(SkinnedRibbonFieldsTest, RibbonComboFieldIsActiveWhileItsMenuIsOpen)
{
    auto theme = MakeSkinned();
    if (!theme)
        GTEST_SKIP() << "high contrast draws the XP field";
    PlainFieldSkins(*theme);
    CVzRibbonPage page;
    auto* field = new CVzBarTextFieldButton(true, 100, &page);
    // The field has to be among the page's buttons here, because the keyboard selection below is
    // set by the index that FindButtonIndex returns for it.
    ASSERT_TRUE(page.InsertButtonObject(-1, field, false));
    const int nButton = theme->GetDropDownButtonExtent(field);
    const RECT text = {10, 10, 90, 30};
    const int right = 92 + nButton;
    // An open menu wins over hover: both of its rows expect frame 1 and skin row 2. The keyboard
    // rows expect just what a field at rest or a hovered one gets without any selection.
    const struct
    {
        const char* name;
        bool open, keyboard, hover;
        COLORREF frame;
        int nRow;
    } rows[] = {
        {"menu open", true, false, false, kFrames[1], 2},
        {"menu open, hovered", true, false, true, kFrames[1], 2},
        {"keyboard selection", false, true, false, kFrames[0], 0},
        {"keyboard selection, hovered", false, true, true, kFrames[2], 1},
    };
    for (const auto& row : rows) {
        // No menu is really opened: pointing the shared tracking pointer at the field is enough to
        // count as open. The scoped value puts the old pointer back after each row, so the state
        // cannot leak into the next one or into another test.
        WindowTest::CScopedValue<CVzBarButton*> tracked(CVzToolControlBar::g_pTrackingMenuButton,
                                                        row.open ? field : nullptr);
        // Mode flag and selected index are set together in each row; -1 clears the selection left
        // by the row before.
        page.SetKeyboardModeFlag(row.keyboard);
        page.SetKeyboardSelection(row.keyboard ? page.FindButtonIndex(field) : -1);
        Surface surface(140, 40);
        CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA data(field, L"", RECT{7, 8, right, 33}, text, true,
                                                        row.hover, false, true);
        theme->PaintToolBarTextField(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(7, 20), row.frame) << row.name;
        EXPECT_EQ(surface.Pixel(right - 1, 20), kRows[row.nRow]) << row.name;
    }
    page.SetKeyboardModeFlag(false);
    page.SetKeyboardSelection(-1);
}

TEST(SkinnedRibbonFieldsTest, RibbonTextFieldFillsItsWorkAreaAndFieldsElsewhereLookXp)
{
    auto theme = MakeSkinned();
    if (!theme)
        GTEST_SKIP() << "high contrast draws the XP field";
    PlainFieldSkins(*theme);
    CVzRibbonPage page;
    CVzToolControlBar bar;
    // The first argument is false here, where the combo fields pass true: these are plain text
    // fields with no drop-down button to the right.
    CVzBarTextFieldButton onPage(false, 100, &page), onBar(false, 100, &bar);
    const RECT text = {10, 10, 90, 30};
    Surface ribbon(120, 40), xp(120, 40), reference(120, 40);
    CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA ribbonData(&onPage, L"", text, text, false, false, false, true);
    theme->PaintToolBarTextField(ribbon.Dc(), ribbonData);
    // The data names only the text rectangle 10,10..90,30, yet the painting reaches past it: 10 -
    // 3, 10 - 2, 90 + 2 and 30 + 3 give 7,8..92,33.
    EXPECT_EQ(ribbon.PaintedBounds(), CRect(7, 8, 92, 33));
    EXPECT_EQ(ribbon.Pixel(50, 20), kBackEnabled);

    CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA xpData(&onBar, L"", text, text, false, true, false, true);
    theme->PaintToolBarTextField(xp.Dc(), xpData);
    // The qualified call bypasses virtual dispatch and runs the XP painting on the same object and
    // data, which makes it the reference for the field on the tool bar.
    theme->CVzPaintManagerXP::PaintToolBarTextField(reference.Dc(), xpData);
    // Two points just outside the text's upper left corner, one in its middle, and 90,30, the
    // first pixel past its exclusive lower right corner.
    for (const POINT point : {POINT{9, 9}, POINT{50, 20}, POINT{90, 30}, POINT{8, 8}})
        EXPECT_EQ(xp.Pixel(point.x, point.y), reference.Pixel(point.x, point.y)) << point.x << "," << point.y;
}

// A group whose state the test sets.
class CStateGroup : public CVzRibbonButtonGroup
{
public:
    using CVzRibbonButtonGroup::CVzRibbonButtonGroup;
    // These virtuals answer from plain members, so a test can set hover and press without a mouse
    // or a window.
    bool IsHover() const override { return m_bHover; }
    bool IsPressed() const override { return m_bPressed; }
    bool m_bHover = false, m_bPressed = false;
};

TEST(SkinnedRibbonFieldsTest, QuickAccessGroupTakesTheSkinOfItsState)
{
    auto theme = MakeSkinned();
    if (!theme)
        GTEST_SKIP() << "high contrast paints the group as a bar button";
    // By index: 0 at rest, 1 hovered, 2 pushed, 3 menu open. Pushed and open are the other way
    // round from the rows of the field button skin.
    constexpr COLORREF kQuick[4] = {RGB(1, 2, 3), RGB(40, 50, 60), RGB(70, 80, 90), RGB(100, 110, 120)};
    constexpr COLORREF kCollapsed[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    CVzRibbonPage page;
    CStateGroup group(&page);
    enum State
    {
        Normal,
        Hover,
        Pushed,
        Open
    };
    const struct
    {
        const char* name;
        State state;
        bool bQuickSkin;
        COLORREF expected; // kBackground: nothing painted, the answer false
    } rows[] = {
        {"at rest", Normal, true, kQuick[0]},
        {"hovered", Hover, true, kQuick[1]},
        {"pushed", Pushed, true, kQuick[2]},
        {"menu open", Open, true, kQuick[3]},
        {"hovered, collapsed skin", Hover, false, kCollapsed[1]},
        {"menu open, collapsed skin", Open, false, kCollapsed[3]},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 4; ++i) {
            // The bitmaps outlive a row, so they are emptied first; otherwise a row without the
            // quick-access skin would still find the one from the row before. The collapsed skins
            // are filled for each row, so the rows with both skins also show that the quick-access
            // one is preferred.
            theme->m_arrBmpRibbonQatGroup[i].Empty();
            if (row.bQuickSkin) {
                ASSERT_TRUE(theme->m_arrBmpRibbonQatGroup[i].CreateFilled(kQuick[i], SIZE{12, 12}));
            }
            ASSERT_TRUE(theme->m_arrBmpRibbonCollapsedGroup[i].CreateFilled(kCollapsed[i], SIZE{12, 12}));
        }
        // At most one of the two flags is set. For Open both stay false, and the tracking pointer
        // alone tells that the menu is open.
        group.m_bHover = row.state == Hover;
        group.m_bPressed = row.state == Pushed;
        WindowTest::CScopedValue<CVzBarButton*> tracked(CVzToolControlBar::g_pTrackingMenuButton,
                                                        row.state == Open ? &group : nullptr);
        Surface surface(40, 30);
        EXPECT_TRUE(theme->PaintRibbonQuickAccessGroup(surface.Dc(), RECT{5, 3, 31, 25}, &group)) << row.name;
        // The place is 26 x 22 and the skin 12 x 12, so equal bounds show that the skin is spread
        // over the whole place instead of being drawn at its own size.
        EXPECT_EQ(surface.PaintedBounds(), CRect(5, 3, 31, 25)) << row.name;
        EXPECT_EQ(surface.Pixel(6, 4), row.expected) << row.name;
    }

    // Without either skin the group paints as a bar button; an empty place needs nothing.
    for (int i = 0; i < 4; ++i) {
        theme->m_arrBmpRibbonQatGroup[i].Empty();
        theme->m_arrBmpRibbonCollapsedGroup[i].Empty();
    }
    Surface surface(40, 30);
    EXPECT_FALSE(theme->PaintRibbonQuickAccessGroup(surface.Dc(), RECT{5, 3, 31, 25}, &group));
    // Left equals right, so the place has no width. The answer is true although both skins are
    // gone, so emptiness has to be decided before the skins are looked up.
    EXPECT_TRUE(theme->PaintRibbonQuickAccessGroup(surface.Dc(), RECT{5, 3, 5, 25}, &group));
    // Both calls above painted on this one surface, so the empty bounds hold for the refused call
    // and for the empty place alike.
    EXPECT_EQ(surface.PaintedBounds(), CRect());
}

} // namespace
