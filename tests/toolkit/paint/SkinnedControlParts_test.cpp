// The standard control parts of the Office 2007 and 2010 skinned looks: check and radio boxes, the
// progress bar, the size gripper, small metrics, disabled-icon tints, the group-box frame, the dark
// looks' control text and the caption buttons' glyph colours; each with its high-contrast fallback.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/statics/VzGroupBox.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Blue = CVzPaintManagerOffice2007_R2_LunaBlue;
using CheckData = CVzPaintManager::PAINTCHECKRADIOBUTTONDATA;
using ProgressData = CVzPaintManager::ProgressBarPaintData;

// Turns any look into its high-contrast variant by overriding the one query, so a test reaches the
// fallback branches whatever the system setting is. The look's other methods stay those of Base.
template <class Base> class HighContrast : public Base
{
public:
    bool IsHighContrast() const override { return true; }
};

// A hidden check-box window as the box's source.
class SkinnedBoxTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs with a null window.
    // TearDown is still called in that case.
    void SetUp() override
    {
        m_hWnd = ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override { ::DestroyWindow(m_hWnd); }

    // The box painters are called directly in most tests, without PaintCheckButton laying out the
    // box first, so the box rectangle is set here. FromHandle may return a temporary CWnd that MFC
    // deletes in idle processing, so a record must not be kept beyond its test.
    CheckData Box(int nBoxState, const RECT& rcBox)
    {
        CheckData data(CWnd::FromHandle(m_hWnd), nBoxState, false, false, rcBox, L"", false, false, true, false, 8,
                       nullptr, false);
        data.m_rcBox = rcBox;
        return data;
    }

    HWND m_hWnd = nullptr;
};

// Pixels of the box at (0, 0) that differ from the strip's cell.
int DifferencesFromCell(const Surface& surface, const CVzBitmap& strip, int nCell)
{
    int differences = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            RGBQUAD pixel = {};
            // The cells are stacked downwards, 13 rows each, so cell 5 starts at strip row 65.
            // RGBQUAD stores blue first, hence the rebuilding with RGB() before the comparison.
            strip.GetPixel(x, nCell * 13 + y, pixel);
            // The comparison adds 0 or 1, so the result runs from 0 (identical) to 169 (all 13 x
            // 13 pixels differ).
            differences += surface.Pixel(x, y) != RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
        }
    return differences;
}

TEST_F(SkinnedBoxTest, EveryBoxStateShowsItsCellOfTheStrip)
{
    auto theme = theme_test::MakeInstalled<Blue>();
    // The strips are the reference for the comparison below, so the test stops here if either one
    // did not load.
    ASSERT_FALSE(theme->m_bmpCheckBox.IsEmpty());
    ASSERT_FALSE(theme->m_bmpRadioButton.IsEmpty());
    // Box states: check state (unchecked, checked, indeterminate) + 3 x (normal, pressed, hot, disabled).
    // The strips: normal, hot, pressed, disabled for each check state in turn.
    const struct
    {
        const char* name;
        // Hot and pressed change places between the two orders. State 7 is 1 + 3 x 2, checked and
        // hot, and its cell is 1 x 4 + 1 = 5; state 4 is 1 + 3 x 1, checked and pressed, and its
        // cell is 1 x 4 + 2 = 6.
        int state, cell;
        bool radio;
    } rows[] = {
        {"unchecked", 0, 0, false},          {"unchecked hot", 6, 1, false},  {"unchecked pressed", 3, 2, false},
        {"unchecked disabled", 9, 3, false}, {"checked", 1, 4, false},        {"checked hot", 7, 5, false},
        {"checked pressed", 4, 6, false},    {"checked disabled", 10, 7, false},
        {"indeterminate", 2, 8, false},      {"indeterminate disabled", 11, 11, false},
        {"radio", 0, 0, true},               {"radio hot", 6, 1, true},       {"radio disabled", 9, 3, true},
        {"radio checked", 1, 4, true},       {"radio checked pressed", 4, 6, true},
    };
    for (const auto& row : rows) {
        Surface surface(20, 20);
        CheckData data = Box(row.state, {0, 0, 13, 13});
        row.radio ? theme->PaintRadioButtonBox(surface.Dc(), data) : theme->PaintCheckButtonBox(surface.Dc(), data);
        EXPECT_EQ(DifferencesFromCell(surface, row.radio ? theme->m_bmpRadioButton : theme->m_bmpCheckBox, row.cell), 0)
            << row.name;
        // The surface is 20 x 20, larger than the box, so anything painted outside the 13 x 13
        // cell widens the bounds and fails here.
        EXPECT_EQ(surface.PaintedBounds(), CRect(0, 0, 13, 13)) << row.name;
    }
}

TEST_F(SkinnedBoxTest, BoxIsThirteenPixelsScaledAndStretchedAtHighDpi)
{
    // Declared before the theme so that the theme is created under 144 dpi and destroyed before
    // the override ends.
    const theme_test::DpiOverride dpi(144, 144);
    auto theme = theme_test::MakeInstalled<Blue>();
    Surface surface(40, 40);
    CheckData data(CWnd::FromHandle(m_hWnd), 1, false, false, {0, 0, 120, 40}, L"", false, false, true, false, 4,
                   nullptr, false);
    SIZE check, radio;
    theme->GetCheckButtonBoxSize(check, surface.Dc(), data);
    theme->GetRadioButtonBoxSize(radio, surface.Dc(), data);
    // 13 pixels at 96 dpi become 13 x 144 / 96 = 19.5 at 144, which rounds up to 20.
    EXPECT_EQ(CSize(check), CSize(20, 20));
    EXPECT_EQ(CSize(radio), CSize(20, 20));
    // No box rectangle is set on this record: PaintCheckButton works it out and writes it to
    // m_rcBox, which the next two checks read. They must therefore come after the call.
    theme->PaintCheckButton(surface.Dc(), data);
    EXPECT_EQ(CRect(data.m_rcBox).Size(), CSize(20, 20));
    EXPECT_EQ(surface.PaintedBounds(), CRect(data.m_rcBox));
}

TEST_F(SkinnedBoxTest, HighContrastAndMissingSourceLeaveTheSkin)
{
    // The Office 2003 look is the reference because the skinned look hands its boxes to it in high
    // contrast.
    auto office2003 = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    auto contrast = theme_test::MakeInstalled<HighContrast<Blue>>();
    for (bool radio : {false, true}) {
        Surface expected(20, 20), actual(20, 20);
        // Each painter gets a record of its own, so a change one of them makes to it cannot
        // influence the other's picture.
        CheckData a = Box(1, {0, 0, 13, 13}), b = Box(1, {0, 0, 13, 13});
        radio ? office2003->PaintRadioButtonBox(expected.Dc(), a) : office2003->PaintCheckButtonBox(expected.Dc(), a);
        radio ? contrast->PaintRadioButtonBox(actual.Dc(), b) : contrast->PaintCheckButtonBox(actual.Dc(), b);
        EXPECT_EQ(actual.Picture(0, 0, 20, 20, {}), expected.Picture(0, 0, 20, 20, {})) << radio;
        // Two blank surfaces would also compare equal; this makes sure that a box was drawn at
        // all.
        EXPECT_FALSE(actual.PaintedBounds().IsRectEmpty()) << radio;
    }
    auto theme = theme_test::MakeInstalled<Blue>();
    Surface surface(20, 20);
    CheckData data = Box(1, {0, 0, 13, 13});
    // Without a source the painter draws nothing, not even the fallback box, although the strip is
    // loaded and the state is valid.
    data.m_pSource = nullptr;
    theme->PaintCheckButtonBox(surface.Dc(), data);
    EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty());
}

// ---- Progress bar ----

bool IsFill(COLORREF color)
{
    // A pixel counts as fill when green leads both red and blue by more than 30. RGB(100, 140, 90)
    // passes, as 140 is above 130 and 120; a pale RGB(200, 220, 200) does not, so a faded end
    // stops counting at some point. The sums are done in int and cannot wrap at 255.
    return GetGValue(color) > GetRValue(color) + 30 && GetGValue(color) > GetBValue(color) + 30;
}

struct ProgressPicture
{
    bool painted;
    std::pair<int, int> fillColumns; // on the middle row; (-1, -1) without fill
    CRect bounds;
};

// The surface is fixed at 120 x 20 and only row 10 is searched for fill, so this serves horizontal
// bars of that size. The record is taken by value, which lets callers pass rows of a const table
// and keeps the painter's changes out of them.
ProgressPicture PaintProgress(CVzPaintManager& theme, ProgressData data)
{
    Surface surface(120, 20);
    const bool painted = theme.PaintProgressBar(surface.Dc(), data);
    return {painted, surface.ColumnsWhere(10, [&](int x) { return IsFill(surface.Pixel(x, 10)); }),
            surface.PaintedBounds()};
}

TEST(SkinnedProgressBarTest, BorderTrackAndFillByPosition)
{
    auto theme = theme_test::MakeInstalled<Blue>();
    const auto bar = [](int pos, int range, bool border = true) {
        return ProgressData(pos, range, RECT{0, 0, 120, 20}, true, false, border, nullptr, 0);
    };
    // The border takes 2 pixels on each side; the fill is the position's share of the 116 inside plus
    // its 10-pixel rounded end, which fades out.
    const struct
    {
        const char* name;
        ProgressData data;
        // The end is given as a range because the rounded end fades and the column where it stops
        // passing IsFill is not exact. Half of the 116 inside ends near 2 + 58 = 60, or up to 70
        // with the rounded end. A full bar cannot pass column 117, the last one inside the right
        // border.
        int fillFrom, fillToMin, fillToMax; // fillFrom -1: no fill
    } rows[] = {
        {"empty", bar(0, 100), -1, 0, 0},
        {"no range", bar(50, 0), -1, 0, 0},
        {"half", bar(50, 100), 2, 2 + 58, 2 + 58 + 10},
        {"full", bar(100, 100), 2, 110, 117},
        {"half without border", bar(50, 100, false), 0, 60, 70},
    };
    for (const auto& row : rows) {
        const ProgressPicture picture = PaintProgress(*theme, row.data);
        // True means that the look has drawn the bar. An empty bar and one with a range of 0 count
        // as drawn too: they show the track without fill.
        EXPECT_TRUE(picture.painted) << row.name;
        EXPECT_EQ(picture.bounds, CRect(0, 0, 120, 20)) << row.name; // the track (and border) at least
        EXPECT_EQ(picture.fillColumns.first, row.fillFrom) << row.name;
        // Without fill both columns are -1, and the check of the first one has already covered
        // that.
        if (row.fillFrom >= 0) {
            EXPECT_GE(picture.fillColumns.second, row.fillToMin) << row.name;
            EXPECT_LE(picture.fillColumns.second, row.fillToMax) << row.name;
        }
    }
}

TEST(SkinnedProgressBarTest, EndlessBlockTravelsAndVerticalBarsFillFromTheBottom)
{
    auto theme = theme_test::MakeInstalled<Blue>();
    // A third of the 120 pixels, placed along the rest by the position.
    int previous = -1;
    for (int pos : {0, 50, 100}) {
        ProgressData data(pos, 100, RECT{0, 0, 120, 20}, true, false, false, nullptr, 0);
        data.m_bEndless = 1;
        const ProgressPicture picture = PaintProgress(*theme, data);
        ASSERT_TRUE(picture.painted) << pos;
        // The block is 40 wide, which leaves 80 pixels of travel: it starts at 0, 40 and 80 for
        // positions 0, 50 and 100. One pixel of rounding is allowed.
        EXPECT_NEAR(picture.fillColumns.first, ::MulDiv(80, pos, 100), 1) << pos;
        EXPECT_LE(picture.fillColumns.second - picture.fillColumns.first + 1, 40) << pos;
        // This also catches a missing block. Its first column would be -1, which passes the
        // tolerance at position 0 but is not greater than the initial -1.
        EXPECT_GT(picture.fillColumns.first, previous) << pos;
        previous = picture.fillColumns.first;
    }

    Surface surface(20, 120);
    ProgressData vertical(50, 100, RECT{0, 0, 20, 120}, false, false, false, nullptr, 0);
    ASSERT_TRUE(theme->PaintProgressBar(surface.Dc(), vertical));
    // Half of 120 rows filled from the bottom covers about rows 60 to 119, so row 110 is well
    // inside the fill and row 20 well above it.
    EXPECT_TRUE(IsFill(surface.Pixel(10, 110)));
    EXPECT_FALSE(IsFill(surface.Pixel(10, 20)));
}

// The vertical bar is the horizontal one turned: an empty track shows no fill at its end, and a half
// bar fills as many rows up from the bottom as the horizontal one fills columns.
TEST(SkinnedProgressBarTest, VerticalBarIsTheHorizontalOneTurned)
{
    auto theme = theme_test::MakeInstalled<Blue>();
    for (const int pos : {0, 50}) {
        Surface horizontal(120, 20), vertical(20, 120);
        ProgressData across(pos, 100, RECT{0, 0, 120, 20}, true, false, false, nullptr, 0);
        ProgressData up(pos, 100, RECT{0, 0, 20, 120}, false, false, false, nullptr, 0);
        ASSERT_TRUE(theme->PaintProgressBar(horizontal.Dc(), across)) << pos;
        ASSERT_TRUE(theme->PaintProgressBar(vertical.Dc(), up)) << pos;
        int columns = 0, rows = 0;
        // Only the number of fill pixels along each middle line is compared, not their places,
        // since one bar grows from the left and the other from the bottom.
        for (int i = 0; i < 120; ++i) {
            columns += IsFill(horizontal.Pixel(i, 10)) ? 1 : 0;
            rows += IsFill(vertical.Pixel(10, i)) ? 1 : 0;
        }
        EXPECT_EQ(rows, columns) << pos;
        // Equal counts alone would also hold if both empty bars showed the same stray fill, so
        // position 0 must give none.
        if (pos == 0) {
            EXPECT_EQ(rows, 0);
        }
    }
}

TEST(SkinnedProgressBarTest, HighContrastLeavesTheBarToTheControl)
{
    auto theme = theme_test::MakeInstalled<HighContrast<Blue>>();
    const ProgressPicture picture =
        PaintProgress(*theme, ProgressData(50, 100, RECT{0, 0, 120, 20}, true, false, true, nullptr, 0));
    // False tells the caller that the look did not draw the bar. Nothing may have been painted by
    // then, as the control still has its own bar to draw.
    EXPECT_FALSE(picture.painted);
    EXPECT_TRUE(picture.bounds.IsRectEmpty());
}

// ---- Size gripper and metrics ----

TEST(SkinnedGripperTest, SkinSitsInTheCornerAndHighContrastDrawsTheBaseLines)
{
    auto theme = theme_test::MakeInstalled<Blue>();
    ASSERT_FALSE(theme->m_bmpResizingGripper.IsEmpty());
    const CSize skin = theme->m_bmpResizingGripper.GetSize();
    Surface surface(40, 40);
    theme->PaintResizingGripper(surface.Dc(), {4, 4, 36, 36}, nullptr);
    const CRect bounds = surface.PaintedBounds();
    ASSERT_FALSE(bounds.IsRectEmpty());
    EXPECT_EQ(bounds.BottomRight(), CPoint(36, 36));
    // The skin's size is only a limit here: the painted bounds may be smaller than the skin, but
    // must not reach further left or up than it does from the corner.
    EXPECT_GE(bounds.left, 36 - skin.cx);
    EXPECT_GE(bounds.top, 36 - skin.cy);

    // The fallback of the gripper is the base paint manager itself, not the Office 2003 look that
    // serves as reference for the boxes and the group box.
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto contrast = theme_test::MakeInstalled<HighContrast<Blue>>();
    Surface expected(40, 40), actual(40, 40);
    base->PaintResizingGripper(expected.Dc(), {4, 4, 36, 36}, nullptr);
    contrast->PaintResizingGripper(actual.Dc(), {4, 4, 36, 36}, nullptr);
    EXPECT_EQ(actual.Picture(0, 0, 40, 40, {}), expected.Picture(0, 0, 40, 40, {}));
}

TEST(SkinnedGripperTest, VerticalMetricsScaleWithTheDpiAndHighContrastGivesTheBaseOnes)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    auto contrast = theme_test::MakeInstalled<HighContrast<Blue>>();
    const struct
    {
        int dpi;
        // The second row is the first times 1.5: 8 gives 12, 27 gives 40.5 and rounds up to 41,
        // and 20 gives 30.
        int small, large, medium;
    } rows[] = {{96, 8, 27, 20}, {144, 12, 41, 30}};
    for (const auto& row : rows) {
        // The theme was created before this override, so the metrics have to follow the DPI in
        // force when they are asked for. The override ends with each pass.
        const theme_test::DpiOverride dpi(row.dpi, row.dpi);
        EXPECT_EQ(theme->GetSmallVerticalMetric(), row.small) << row.dpi;
        EXPECT_EQ(theme->GetLargeVerticalMetric(), row.large) << row.dpi;
        EXPECT_EQ(theme->GetMediumVerticalMetric(), row.medium) << row.dpi;
    }
    const theme_test::DpiOverride dpi(96, 96);
    EXPECT_EQ(contrast->GetSmallVerticalMetric(), 6);
    EXPECT_EQ(contrast->GetLargeVerticalMetric(), 24);
    EXPECT_EQ(contrast->GetMediumVerticalMetric(), 19);
}

// ---- Disabled icons ----

TEST(SkinnedDisabledIconTest, TintAndTransparencyComeFromTheVariant)
{
    const struct
    {
        const char* name;
        std::unique_ptr<CVzPaintManager> theme;
        // COLORREF(-1) is no colour that RGB() can produce, as RGB() leaves the top byte zero. It
        // stands for no tint.
        COLORREF tint;
        double factor;
    } rows[] = {
        {"first release", theme_test::MakeInstalled<CVzPaintManagerOffice2007_R1>(), RGB(114, 121, 138), -0.5},
        {"Luna blue", theme_test::MakeInstalled<Blue>(), RGB(191, 219, 255), -0.5},
        {"Obsidian", theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_Obsidian>(), COLORREF(-1), -0.5},
        {"2010 blue", theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>(), RGB(114, 121, 138), -0.5},
        {"high contrast", theme_test::MakeInstalled<HighContrast<Blue>>(), COLORREF(-1), 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.theme->GetDisabledIconTintColor(), row.tint) << row.name;
        // Comparing doubles exactly works here because -0.5 and 0 both have exact binary forms.
        EXPECT_EQ(row.theme->GetDisabledIconAlphaFactor(), row.factor) << row.name;
    }
}

// ---- Group box and control text ----

TEST(SkinnedGroupBoxTest, FrameIsRoundedInTheGroupColourAndEtchedInHighContrast)
{
    auto theme = theme_test::MakeInstalled<Blue>();
    Surface rounded(40, 30);
    // COLORREF(-1) asks for the look's own frame colour, which is read back below by its index. A
    // real colour, as in the second call, replaces it.
    theme->PaintGroupBoxFrame(rounded.Dc(), {0, 0, 40, 30}, COLORREF(-1), nullptr);
    const COLORREF frame = theme->ColorByIndex(1032);
    EXPECT_EQ(rounded.Pixel(20, 0), frame);
    EXPECT_EQ(rounded.Pixel(0, 15), frame);
    EXPECT_EQ(rounded.Pixel(0, 0), kBackground); // the corner is cut
    EXPECT_EQ(rounded.Pixel(20, 15), kBackground); // nothing filled

    Surface coloured(40, 30);
    theme->PaintGroupBoxFrame(coloured.Dc(), {0, 0, 40, 30}, RGB(200, 0, 0), nullptr);
    EXPECT_EQ(coloured.Pixel(20, 29), RGB(200, 0, 0));

    // High contrast: the look below (etched, or the visual style's), not the rounded frame.
    auto contrast = theme_test::MakeInstalled<HighContrast<Blue>>();
    auto office2003 = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    Surface expected(40, 30), actual(40, 30);
    office2003->PaintGroupBoxFrame(expected.Dc(), {0, 0, 40, 30}, COLORREF(-1), nullptr);
    contrast->PaintGroupBoxFrame(actual.Dc(), {0, 0, 40, 30}, COLORREF(-1), nullptr);
    EXPECT_EQ(actual.Picture(0, 0, 40, 30, {}), expected.Picture(0, 0, 40, 30, {}));
    // Guards the comparison above: it would also pass if both looks drew the rounded frame.
    EXPECT_NE(actual.Picture(0, 0, 40, 30, {}), rounded.Picture(0, 0, 40, 30, {}));
}

TEST(SkinnedControlTextTest, DarkLooksGiveLightTextAndTheControlsOwnColoursFirst)
{
    auto obsidian = theme_test::MakeInstalled<CVzPaintManagerOffice2007_Black>();
    auto black2010 = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Black>();
    auto blue = theme_test::MakeInstalled<Blue>();
    auto contrast = theme_test::MakeInstalled<HighContrast<CVzPaintManagerOffice2007_R2_Obsidian>>();
    // None of these controls is created as a window. The look can only go by the source's class
    // and the colours stored in the object.
    CVzButton plain, coloured;
    coloured.SetTextColorNormal(RGB(1, 2, 3));
    // No pressed colour is set, which is what the pressed row below relies on.
    coloured.SetTextColorHover(RGB(4, 5, 6));
    CVzGroupBox group;
    group.m_clrCaptionDisabled = RGB(7, 8, 9);
    CVzTabWnd tabs;
    CVzBarNcAreaButton other;
    // COLORREF(-1) is the answer when the look has no text colour to give for that source and
    // state.
    const COLORREF none = COLORREF(-1), grey = RGB(141, 141, 141);
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        CObject* source;
        bool enabled, hover, pressed;
        // A control's own colour for the state comes first, then the look's. The disabled group
        // box thus gives its caption colour instead of the grey, while the enabled one has none
        // and gets white. The tab window gets a colour only when disabled. The high-contrast row
        // is a disabled button, which would be grey without the override.
        COLORREF expected;
    } rows[] = {
        {"button", obsidian.get(), &plain, true, false, false, RGB(255, 255, 255)},
        {"2010 button", black2010.get(), &plain, true, false, false, RGB(220, 220, 220)},
        {"disabled button", obsidian.get(), &plain, false, false, false, grey},
        {"own normal colour", obsidian.get(), &coloured, true, false, false, RGB(1, 2, 3)},
        {"own hover colour", obsidian.get(), &coloured, true, true, false, RGB(4, 5, 6)},
        // Pressed without a pressed colour: the normal one, not the hover one.
        {"pressed", obsidian.get(), &coloured, true, true, true, RGB(1, 2, 3)},
        {"group box", obsidian.get(), &group, true, false, false, RGB(255, 255, 255)},
        {"disabled group box", obsidian.get(), &group, false, false, false, RGB(7, 8, 9)},
        {"tab window", obsidian.get(), &tabs, true, false, false, none},
        {"disabled tab window", obsidian.get(), &tabs, false, false, false, grey},
        {"other source", obsidian.get(), &other, true, false, false, RGB(255, 255, 255)},
        {"no source", obsidian.get(), nullptr, true, false, false, none},
        {"light look", blue.get(), &plain, true, false, false, none},
        {"high contrast", contrast.get(), &plain, false, false, false, none},
    };
    // Only supplies a device context for the calls; no pixel of it is checked.
    Surface surface(4, 4);
    for (const auto& row : rows)
        EXPECT_EQ(row.theme->GetControlTextColor(surface.Dc(), row.enabled, false, row.hover, row.pressed, row.source),
                  row.expected)
            << row.name;
}

// ---- Caption buttons ----

class TestBar : public CVzControlBar
{
public:
    // Replaces the real activity check with a flag, so a test can switch the bar between active
    // and inactive without any window having the focus.
    bool IsBarActive() const override { return m_bActive; }
    bool m_bActive = false;
};

TEST(SkinnedCaptionButtonTest, GlyphColourFollowsTheStateAndTheBarsActivity)
{
    auto theme = theme_test::MakeInstalled<Blue>();
    // Gives the eight entries colours that differ in red only, from 10 to 150 in steps of 20;
    // entry 5 becomes RGB(110, 0, 100). A colour found on the surface then names the entry it came
    // from.
    for (int i = 0; i < 8; ++i)
        theme->m_arrCaptionButtonGlyphColors[i] = RGB(10 + 20 * i, 0, 100);
    TestBar bar;
    CVzBarNcAreaButton button(&bar);
    const struct
    {
        const char* name;
        bool enabled, pushed, hover, active;
        // The entries come in pairs, active bar first: disabled, pushed, hovered, normal. A
        // hovered button on an inactive bar takes 2 x 2 + 1 = 5. The pushed row sets hover as
        // well, so it also shows that pushed wins.
        int entry;
    } rows[] = {
        {"disabled, active bar", false, false, false, true, 0},
        {"disabled, inactive bar", false, false, false, false, 1},
        {"pushed", true, true, true, true, 2},
        {"hovered, inactive bar", true, false, true, false, 5},
        {"normal, active bar", true, false, false, true, 6},
        {"normal, inactive bar", true, false, false, false, 7},
    };
    for (const auto& row : rows) {
        // One bar serves all rows, so its activity is set before each painting. The record below
        // carries the same fact inverted, and the two must agree.
        bar.m_bActive = row.active;
        Surface surface(30, 30);
        CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA data(&button, {8, 8, 22, 22}, 3, row.hover, row.pushed,
                                                            row.enabled, !row.active, false, false);
        theme->PaintDockingCaptionButton(surface.Dc(), data);
        // The whole surface is collected because the test does not depend on where the glyph's
        // pixels fall, only on its exact colour being present.
        std::set<COLORREF> colours;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                colours.insert(surface.Pixel(x, y));
        EXPECT_TRUE(colours.count(theme->m_arrCaptionButtonGlyphColors[row.entry])) << row.name;
        // Finding the expected colour is not enough: a second glyph colour on the surface would
        // mean that another state's entry was used as well.
        for (int i = 0; i < 8; ++i) {
            if (i != row.entry) {
                EXPECT_FALSE(colours.count(theme->m_arrCaptionButtonGlyphColors[i])) << row.name << " " << i;
            }
        }
    }
}

} // namespace
