/*
 * Paints push buttons into off-screen surfaces and checks single pixels, spans of columns or whole
 * pictures against what the theme should give. A test takes a plain record from Button(), changes
 * the fields it is about and passes it to PaintPushButton, or directly to the text or icon step.
 * The object in the record's m_pSource matters as much as the state flags: a menu, a bar button or
 * a ribbon button each changes the look or the layout. Every theme is installed before it paints,
 * and expected colours mostly come from that theme's own colour table. Tests that depend on visual
 * styles or on screen depth skip themselves where these are not available.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/RecordingVisualStyle.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <gtest/gtest.h>

#include <vsstyle.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Data = CVzPaintManager::PAINTPUSHBUTTONDATA;

// A button record over the rectangle: enabled, not flat, with a frame.
Data Button(const RECT& rect, LPCWSTR text = L"")
{
    // The arguments go by position, so a new field in the record's constructor has to be matched
    // here. The record starts out horizontal, and its alignment is 1 | 8, where the menu text test
    // below uses 0 | 8 for left and 2 | 8 for right.
    return Data(nullptr, true, rect, text, nullptr, false, false, false, false, true, true, false, false, 1 | 8,
                nullptr, false, 0, false);
}

// Every theme whose push buttons are built, installed.
std::vector<std::unique_ptr<CVzPaintManager>> AllThemes()
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes;
    themes.push_back(theme_test::MakeInstalled<CVzPaintManager>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerXP>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerOffice2003>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerStudio2008>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerNativeXP>());
    return themes;
}

std::vector<std::string> Snapshot(const Surface& surface)
{
    // Each pixel becomes a decimal number followed by a comma, without which 1 and 23 would read
    // the same as 12 and 3. One string for each row lets a failed comparison name the rows that
    // differ.
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x)
            row += std::to_string(surface.Pixel(x, y)) + ",";
        rows.push_back(row);
    }
    return rows;
}

TEST(PushButtonTest, EmptyRectangleDrawsNothingInAnyTheme)
{
    for (auto& theme : AllThemes()) {
        Surface surface(40, 30);
        // The rectangle is 20 high but has no width. Text and focus are requested as well, since
        // either could still leave marks if only the frame and the fill respected the empty
        // rectangle.
        Data data = Button({10, 10, 10, 30}, L"Text");
        data.m_bDrawFocusRect = 1;
        data.m_nFocusMode = 1;
        theme->PaintPushButton(surface.Dc(), data);
        EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty()) << theme->GetRuntimeClass()->m_lpszClassName;
    }
}

// Two disabled buttons are painted, one with hover, indeterminate and focus set on top, and the
// pictures must match pixel for pixel. Any theme that looks at one of these flags before it looks
// at the enabled flag fails here.
TEST(PushButtonTest, DisabledButtonShowsNeitherFocusNorHoverNorIndeterminateState)
{
    for (auto& theme : AllThemes()) {
        Surface plain(60, 30), busy(60, 30);
        Data disabled = Button({2, 2, 58, 28}, L"Ab");
        disabled.m_bEnabled = 0;
        theme->PaintPushButton(plain.Dc(), disabled);
        Data everything = Button({2, 2, 58, 28}, L"Ab");
        everything.m_bEnabled = 0;
        everything.m_bHover = 1;
        everything.m_bIndeterminate = 1;
        everything.m_bDrawFocusRect = 1;
        theme->PaintPushButton(busy.Dc(), everything);
        EXPECT_EQ(Snapshot(plain), Snapshot(busy)) << theme->GetRuntimeClass()->m_lpszClassName;
    }
}

// A button without text shows its focus rectangle only if the record's focus mode is 1; in mode 0
// the picture must equal that of an unfocused button.
TEST(PushButtonTest, FocusWithoutTextOnlyInFocusModeOne)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    for (int mode : {0, 1}) {
        Surface with(40, 30), without(40, 30);
        Data focused = Button({0, 0, 40, 30});
        focused.m_bDrawFocusRect = 1;
        focused.m_nFocusMode = mode;
        theme->PaintPushButton(with.Dc(), focused);
        Data plain = Button({0, 0, 40, 30});
        theme->PaintPushButton(without.Dc(), plain);
        // The focus rectangle lies 2 pixels inside the content.
        EXPECT_EQ(Snapshot(with) != Snapshot(without), mode == 1) << mode;
        // Column 2 is where the left side of the focus rectangle should run. One changed pixel
        // between rows 2 and 27 is enough, so a dotted line counts as well as a solid one.
        bool onFocusColumn = false;
        for (int y = 2; y < 28; ++y)
            onFocusColumn |= with.Pixel(2, y) != without.Pixel(2, y);
        EXPECT_EQ(onFocusColumn, mode == 1) << mode;
    }
}

// The classic frame has two rings, read in columns 0 and 1 on the left and in column 39 on the
// right. Row 10 stays clear of the corners, where the colours of two sides meet.
TEST(PushButtonTest, BaseFramesRaisedSunkenAndHot)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    auto c = [&](int id) { return theme->ColorByIndex(id); };
    const struct
    {
        const char* name;
        bool hover, pushed;
        COLORREF outerTopLeft, outerBottomRight, innerTopLeft;
    } rows[] = {
        {"normal", false, false, c(1006), c(1009), c(1000)},
        {"pushed", false, true, c(1010), c(1007), c(1001)},
        {"hot", true, false, c(1009), c(1012), c(1006)},
    };
    for (const auto& row : rows) {
        Surface surface(40, 30);
        Data data = Button({0, 0, 40, 30});
        data.m_bHover = row.hover;
        data.m_bPushed = row.pushed;
        theme->PaintPushButton(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 10), row.outerTopLeft) << row.name;
        EXPECT_EQ(surface.Pixel(39, 10), row.outerBottomRight) << row.name;
        EXPECT_EQ(surface.Pixel(1, 10), row.innerTopLeft) << row.name;
    }
}

// The two parts don't affect each other equally: pressing the body leaves the drop-down part
// raised, but pressing the drop-down part sinks the body too. The raised and sunken colours are
// those of the "normal" and "pushed" rows in the frame test above.
TEST(PushButtonTest, BaseSplitButtonSinksItsBodyWhenEitherPartIsPressed)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    auto c = [&](int id) { return theme->ColorByIndex(id); };
    const struct
    {
        const char* name;
        bool bodyPushed, arrowPushed;
        COLORREF bodyLeft, partTop, partRight;
    } rows[] = {
        {"at rest", false, false, c(1006), c(1006), c(1009)},
        {"body pressed", true, false, c(1010), c(1006), c(1009)},
        {"drop-down part pressed", false, true, c(1010), c(1010), c(1007)},
        {"both pressed", true, true, c(1010), c(1010), c(1007)},
    };
    for (const auto& row : rows) {
        // The drop-down part (48, 0, 60, 20) shares its first column with the body (0, 0, 49, 20).
        Surface surface(60, 20);
        Data data = Button({0, 0, 60, 20});
        data.m_bDropDown = 1;
        data.m_bSeparatedDropDown = 1;
        data.m_bPushed = row.bodyPushed;
        data.m_bPushedDropDown = row.arrowPushed;
        theme->PaintPushButton(surface.Dc(), data);
        // Three pixels tell the parts apart: column 0 belongs to the body alone, column 53 lies
        // well inside the top edge of the drop-down part, and column 59 is that part's right edge.
        EXPECT_EQ(surface.Pixel(0, 10), row.bodyLeft) << row.name;
        EXPECT_EQ(surface.Pixel(53, 0), row.partTop) << row.name;
        EXPECT_EQ(surface.Pixel(59, 10), row.partRight) << row.name;
    }
}

// The columns of the arrow glyph's pixels in the row through the button's middle.
std::pair<int, int> ArrowColumns(const Surface& surface, int y, COLORREF arrow)
{
    // ColumnsWhere passes only x to the match, so the row has to be captured here and must be the
    // same as the one given to it.
    return surface.ColumnsWhere(y, [&](int x) { return surface.Pixel(x, y) == arrow; });
}

// The mirrored position is not an exact reflection. The arrow at columns 51 to 55 leaves 4 columns
// free on the right, and reflecting it in 60 columns would give 4 to 8, but the expected 3 to 7
// leaves 3 free on the left.
TEST(PushButtonTest, DropDownPartLiesAtTheEndOrTheStartWhenMirroredOrAtTheBottomWhenVertical)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF arrow = theme->ColorByIndex(1015);
    // The 5 x 3 arrow in a part of 5 + 6 pixels sharing one with the body.
    Surface ltr(60, 20);
    Data data = Button({0, 0, 60, 20});
    data.m_bDropDown = 1;
    theme->PaintPushButton(ltr.Dc(), data);
    EXPECT_EQ(ArrowColumns(ltr, 8, arrow), std::make_pair(51, 55));

    Surface rtl(60, 20);
    // The record is reused with its drop-down flag still set, so mirroring is the only difference
    // from the first picture.
    data.m_bRightToLeft = 1;
    theme->PaintPushButton(rtl.Dc(), data);
    EXPECT_EQ(ArrowColumns(rtl, 8, arrow), std::make_pair(3, 7));

    Surface vertical(20, 60);
    Data turned = Button({0, 0, 20, 60});
    turned.m_bHorz = 0;
    turned.m_bDropDown = 1;
    theme->PaintPushButton(vertical.Dc(), turned);
    // The search ends at the first row that holds an arrow pixel, which is the arrow's top. It
    // must lie in the last 11 of the 60 rows, from 49 on; if no arrow is found, top stays at -1
    // and the check fails.
    int top = -1;
    for (int y = 0; y < 60 && top < 0; ++y)
        for (int x = 0; x < 20; ++x)
            if (vertical.Pixel(x, y) == arrow)
                top = y;
    EXPECT_GE(top, 60 - 11);
}

// A menu that lays itself out mirrored, as a right-to-left menu does.
class MirroredMenu : public CVzPopupMenuWnd
{
public:
    // The answer doesn't depend on any window style, so the test needs no real right-to-left
    // window.
    bool IsRightToLeft() override { return true; }
};

// The test never sets the record's own m_bRightToLeft, so mirroring can only come from the menu in
// m_pSource. The expected columns are those of the left-to-right and right-to-left buttons in the
// test before.
TEST(PushButtonTest, AMenusButtonTakesTheMenusOwnMirroring)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF arrow = theme->ColorByIndex(1015);
    CVzPopupMenuWnd plainMenu;
    MirroredMenu mirroredMenu;
    const struct
    {
        const char* name;
        CVzPopupMenuWnd& menu;
        std::pair<int, int> arrowColumns;
    } rows[] = {{"plain menu", plainMenu, {51, 55}}, {"mirrored menu", mirroredMenu, {3, 7}}};
    for (const auto& row : rows) {
        Surface surface(60, 20);
        Data data = Button({0, 0, 60, 20});
        data.m_pSource = &row.menu;
        data.m_bDropDown = 1;
        // The record's answer and the painted arrow are checked separately, which shows whether a
        // failure lies in asking the menu or in the layout.
        EXPECT_EQ(data.IsRightToLeft(), &row.menu == &mirroredMenu) << row.name;
        theme->PaintPushButton(surface.Dc(), data);
        EXPECT_EQ(ArrowColumns(surface, 8, arrow), row.arrowColumns) << row.name;
    }
}

// Hover and pushed by themselves give the same fill and frame; only both together give the pressed
// fill 2003. The frame follows from the state even though m_bDrawBorder is cleared, and a flat
// button has none.
TEST(PushButtonTest, XpFillsAndFramesByState)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto c = [&](int id) { return xp->ColorByIndex(id); };
    const struct
    {
        const char* name;
        bool hover, pushed, flat;
        COLORREF fill, frame;
    } rows[] = {
        {"normal", false, false, false, c(COLOR_3DFACE), c(COLOR_3DSHADOW)},
        {"flat", false, false, true, c(1000), COLORREF(-1)},
        {"hot", true, false, false, c(1001), c(2004)},
        {"pressed", true, true, false, c(2003), c(2004)},
        {"pushed", false, true, false, c(1001), c(2004)},
    };
    for (const auto& row : rows) {
        Surface surface(40, 30);
        Data data = Button({0, 0, 40, 30});
        data.m_bHover = row.hover;
        data.m_bPushed = row.pushed;
        data.m_bFlat = row.flat;
        data.m_bDrawBorder = 0;
        xp->PaintPushButton(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(20, 15), row.fill) << row.name;
        // COLORREF(-1) marks a row without a frame. RGB() can't produce that value, as it leaves
        // the top byte 0, so it can't collide with a real colour; the edge pixels must then show
        // the fill.
        EXPECT_EQ(surface.Pixel(0, 15), row.frame == COLORREF(-1) ? row.fill : row.frame) << row.name;
        // The last pixel of the bottom right corner must be framed too, which fixes the frame as
        // square and as reaching the very end of the rectangle.
        EXPECT_EQ(surface.Pixel(39, 29), row.frame == COLORREF(-1) ? row.fill : row.frame) << row.name;
    }
}

// The XP look's themes keep it in high contrast: a hot button's one-colour frame from their colour table
// (which then maps it to the system's), not the classic raised frame.
TEST(PushButtonTest, XpLookThemesKeepTheirButtonsInHighContrast)
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes;
    themes.push_back(std::make_unique<theme_test::HighContrastTheme<CVzPaintManagerXP>>());
    themes.push_back(std::make_unique<theme_test::HighContrastTheme<CVzPaintManagerOffice2003>>());
    themes.push_back(std::make_unique<theme_test::HighContrastTheme<CVzPaintManagerStudio2008>>());
    themes.push_back(std::make_unique<theme_test::HighContrastTheme<CVzPaintManagerStudio2010>>());
    for (auto& theme : themes) {
        SCOPED_TRACE(theme->GetRuntimeClass()->m_lpszClassName);
        // These themes are built directly rather than by MakeInstalled, so each has to be
        // installed here before it paints.
        theme_test::Install(*theme);
        Surface surface(40, 30);
        Data data = Button({0, 0, 40, 30});
        data.m_bHover = 1;
        data.m_bDrawBorder = 0;
        theme->PaintPushButton(surface.Dc(), data);
        // The left edge and the bottom right corner must have the same colour. The classic raised
        // frame uses different colours for the two sides, so it would fail at least one of the
        // checks.
        EXPECT_EQ(surface.Pixel(0, 15), theme->ColorByIndex(2004));
        EXPECT_EQ(surface.Pixel(39, 29), theme->ColorByIndex(2004));
    }
}

// A pushed button's text moves by the pushed offset when it is horizontal; turned text stays in place.
TEST(PushButtonTest, OnlyHorizontalTextMovesWithAPushedButton)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    const CSize offset = base->GetPushedContentOffset();
    // With an offset of zero the horizontal and the vertical case would expect the same result,
    // and the test would prove nothing.
    ASSERT_NE(offset, CSize(0, 0));
    for (const bool bHorz : {true, false}) {
        // Only the text step runs, so the painted bounds are those of the text alone. Its area
        // keeps 10 pixels from every side of the surface, which leaves the shifted text room.
        const auto bounds = [&](bool bPushed) {
            Surface surface(60, 60);
            Data data = Button({0, 0, 60, 60}, L"WW");
            data.m_bHorz = bHorz;
            data.m_bPushed = bPushed;
            base->PaintPushButtonText(surface.Dc(), RECT{10, 10, 50, 50}, data);
            return surface.PaintedBounds();
        };
        const CRect rest = bounds(false), pushed = bounds(true);
        // Empty bounds start at (0, 0) in both states, so vertical text that was never drawn would
        // otherwise count as text that stayed in place.
        ASSERT_FALSE(rest.IsRectEmpty()) << bHorz;
        EXPECT_EQ(pushed.TopLeft() - rest.TopLeft(), bHorz ? offset : CSize(0, 0)) << (bHorz ? "horizontal" : "vertical");
    }
}

// The hover fill is judged by nearness: the top must be closer to the first colour of the pair and
// the bottom closer to the second. Exact values would depend on how the gradient rounds its steps.
TEST(PushButtonTest, Office2003HoveredButtonIsAGradientFromThePairsFirstColourAtTheTop)
{
    auto office = std::make_unique<theme_test::SchemeTheme<CVzPaintManagerOffice2003>>(1, true, RGB(0, 84, 227));
    theme_test::Install(*office);
    // Without a gradient pair the theme has nothing to blend, and kNoColorId would be no usable
    // index for the colour lookups below.
    ASSERT_NE(office->m_nIdPushButtonHoverStart, CVzPaintManagerXP::kNoColorId);
    if (CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "gradients need more than 8 bits per pixel";
    Surface surface(40, 30);
    Data data = Button({0, 0, 40, 30});
    data.m_bHover = 1;
    office->PaintPushButton(surface.Dc(), data);
    const COLORREF start = office->ColorByIndex(office->m_nIdPushButtonHoverStart);
    const COLORREF end = office->ColorByIndex(office->m_nIdPushButtonHoverEnd);
    ASSERT_NE(start, end);
    // The distance is the sum of the differences in red, green and blue. For example, (0, 0, 0)
    // and (10, 20, 30) are 60 apart.
    auto distance = [](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
    };
    // Rows 1 and 28 are the first and last inside the frame, which takes up rows 0 and 29 of the
    // 30.
    EXPECT_LT(distance(surface.Pixel(20, 1), start), distance(surface.Pixel(20, 1), end));
    EXPECT_LT(distance(surface.Pixel(20, 28), end), distance(surface.Pixel(20, 28), start));
}

// The XP look paints the gradient its theme gives a state whatever the screen; Studio 2008 alone keeps its
// body gradients to screens of more than 8 bits per pixel. The themes are made on a deep screen, which
// gives them their gradient pairs, and paint once the screen shows 256 colours, into a device of either
// depth: a palette device gets the gradient in its own colours, top and bottom apart, with no gap.
TEST(PushButtonTest, OnlyStudio2008AsksForADeepScreenBeforeItsBodyGradient)
{
    // The pointers are declared outside the block so that the themes outlive the deep-screen
    // override, which ends with it.
    std::unique_ptr<CVzPaintManagerXP> office, studio;
    {
        const theme_test::ScreenDepthOverride deep(32);
        auto officeScheme =
            std::make_unique<theme_test::SchemeTheme<CVzPaintManagerOffice2003>>(1, true, RGB(0, 84, 227),
                                                                                  RGB(255, 200, 91));
        auto studioScheme =
            std::make_unique<theme_test::SchemeTheme<CVzPaintManagerStudio2008>>(1, true, RGB(0, 84, 227),
                                                                                  RGB(255, 200, 91));
        // Installing has to happen while the override for 32 bits is still in force; the themes
        // get their gradient pairs on a deep screen and would otherwise reach the paint step
        // without them.
        theme_test::Install(*officeScheme);
        theme_test::Install(*studioScheme);
        office = std::move(officeScheme);
        studio = std::move(studioScheme);
    }
    if (office->IsHighContrast())
        GTEST_SKIP() << "high contrast paints the classic button";
    // This shows that Studio 2008 does have a gradient pair, so a flat fill below results from the
    // depth check while painting and not from a missing pair.
    ASSERT_NE(studio->m_nIdPushButtonHoverStart, CVzPaintManagerXP::kNoColorId);
    // From here to the end of the test the screen counts as having 8 bits, whatever depth the
    // device painted on has. The rows vary only the device, which keeps the two depths apart.
    const theme_test::ScreenDepthOverride palette(8);
    const struct
    {
        const char* name;
        CVzPaintManagerXP& theme;
        int nDeviceBits;
        bool bGradient;
    } rows[] = {
        {"Office 2003", *office, 32, true},
        {"Office 2003 on a palette device", *office, 8, true},
        {"Studio 2008", *studio, 32, false},
        {"Studio 2008 on a palette device", *studio, 8, false},
    };
    for (const auto& row : rows) {
        Surface surface(40, 30, row.nDeviceBits);
        Data data = Button({0, 0, 40, 30});
        data.m_bHover = 1;
        row.theme.PaintPushButton(surface.Dc(), data);
        const COLORREF top = surface.Pixel(20, 1), bottom = surface.Pixel(20, 28);
        EXPECT_EQ(top != bottom, row.bGradient) << row.name;
        if (!row.bGradient) {
            // A palette device shows the closest colour it has, so the expected colour goes
            // through the same mapping. On the 32-bit surface the mapping changes nothing.
            EXPECT_EQ(top, surface.Dc().GetNearestColor(row.theme.ColorByIndex(1001))) << row.name;
        }
        // The 8-bit surface keeps the background colour as a palette entry of its own, so a pixel
        // left unpainted can still be recognised there.
        EXPECT_EQ(surface.Count(kBackground), 0) << row.name;
    }
}

// Under visual styles a pop-up menu's buttons are toolbar buttons of the style, checked ones too.
TEST(PushButtonTest, VisualStylesPaintAMenusButtonAsAToolbarButton)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: the classic button";
    const RECT rect = {0, 0, 24, 22};
    CVzPopupMenuWnd menu;
    for (bool checked : {false, true}) {
        Data data = Button(rect);
        data.m_pSource = &menu;
        data.m_bChecked = checked;
        Surface button(24, 22), expected(24, 22);
        native->PaintPushButton(button.Dc(), data);
        // The expected picture is drawn by the visual style itself over the same background, so
        // the test holds for whichever style is active. In the TOOLBAR class part 1 is the plain
        // button, with state 5 for checked and 1 for normal.
        ASSERT_TRUE(g_PaintManagerHolder.m_uxTheme.DrawClassPart(nullptr, L"TOOLBAR", expected.Dc().m_hDC, 1,
                                                                 checked ? 5 : 1, rect));
        EXPECT_EQ(Snapshot(button), Snapshot(expected)) << "checked " << checked;
    }
}

// Under visual styles a bar button on a tool bar is a toolbar button of the style; away from any bar it is
// a plain push button.
TEST(PushButtonTest, VisualStylesPaintABarButtonByTheBarItStandsOn)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: the classic button";
    const RECT rect = {0, 0, 40, 22};
    CVzToolControlBar bar;
    // The bar is declared before the button that stands on it, so it is also destroyed after it.
    // The second button has no bar at all.
    CVzBarButton onBar(&bar), alone(nullptr);
    const struct
    {
        const char* name;
        CVzBarButton& button;
        LPCWSTR themeClass;
    } rows[] = {{"on a tool bar", onBar, L"TOOLBAR"}, {"away from any bar", alone, L"BUTTON"}};
    for (const auto& row : rows) {
        Data data = Button(rect);
        data.m_pSource = &row.button;
        data.m_bHover = 1;
        Surface button(40, 22), expected(40, 22);
        native->PaintPushButton(button.Dc(), data);
        // Hot is state 2 of both the toolbar button and the push button.
        ASSERT_TRUE(g_PaintManagerHolder.m_uxTheme.DrawClassPart(nullptr, row.themeClass, expected.Dc().m_hDC, 1, 2,
                                                                 rect));
        EXPECT_EQ(Snapshot(button), Snapshot(expected)) << row.name;
    }
}

// Under visual styles a checked split button keeps its check on the body only: its pressed drop-down part
// is drawn pressed, and a part that is not pressed shows the check.
TEST(PushButtonTest, VisualStylesPressTheDropDownPartOfACheckedSplitButton)
{
    // This test checks which parts and states the theme asks the visual style for, not the pixels,
    // because a style may draw two states alike.
    if (!RecordingVisualStyle::Available())
        GTEST_SKIP() << "no visual-style library";
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    CVzToolControlBar bar;
    CVzBarButton onBar(&bar);
    const struct
    {
        const char* name;
        bool pushedDropDown, hover;
        int bodyState, dropDownState;
    } rows[] = {
        // The body is hot while its drop-down part is pressed: hot checked (6).
        {"drop-down part pressed", true, false, TS_HOTCHECKED, TS_PRESSED},
        {"hovered", false, true, TS_HOTCHECKED, TS_HOTCHECKED},
        {"at rest", false, false, TS_CHECKED, TS_CHECKED},
    };
    for (const auto& row : rows) {
        // A new recorder for each row starts with an empty list, so the parts of the previous row
        // can't be counted again.
        RecordingVisualStyle style;
        Data data = Button({0, 0, 60, 22});
        data.m_pSource = &onBar;
        data.m_bChecked = 1;
        data.m_bDropDown = 1;
        data.m_bSeparatedDropDown = 1;
        data.m_bPushedDropDown = row.pushedDropDown;
        data.m_bHover = row.hover;
        Surface surface(60, 22);
        native->PaintPushButton(surface.Dc(), data);
        // The test must stop here if the count is wrong, since the checks below index both
        // entries. They also fix the order: the body comes first and the drop-down part second.
        ASSERT_EQ(style.m_parts.size(), 2u) << row.name;
        EXPECT_EQ(style.m_parts[0].nPart, TP_SPLITBUTTON) << row.name;
        EXPECT_EQ(style.m_parts[0].nState, row.bodyState) << row.name;
        EXPECT_EQ(style.m_parts[1].nPart, TP_SPLITBUTTONDROPDOWN) << row.name;
        EXPECT_EQ(style.m_parts[1].nState, row.dropDownState) << row.name;
        // The drop-down part has to run to the button's right edge at 60, leaving no strip of
        // background beside it.
        EXPECT_EQ(style.m_parts[1].rect.right, 60) << row.name;
    }
}

// The same hovered record is painted for two buttons that differ only in the bar they stand on. On
// the menu bar the frame colour moves in to row 1 behind a white outline, while on the tool bar it
// lies in row 0 and fills the square corner at (0, 0).
TEST(PushButtonTest, Studio2008MenuBarButtonIsARoundedHighlight)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    CVzMenuControlBar menuBar;
    CVzToolControlBar toolbar;
    CVzBarButton onMenuBar(&menuBar), onToolbar(&toolbar);
    Surface menu(40, 20), tool(40, 20);
    Data data = Button({0, 0, 40, 20});
    data.m_bHover = 1;
    data.m_pSource = &onMenuBar;
    studio->PaintPushButton(menu.Dc(), data);
    data.m_pSource = &onToolbar;
    studio->PaintPushButton(tool.Dc(), data);
    // The menu-bar look: white outer round rectangle, then the frame one pixel in.
    EXPECT_EQ(menu.Pixel(10, 0), RGB(255, 255, 255));
    EXPECT_EQ(menu.Pixel(10, 1), studio->ColorByIndex(2004));
    EXPECT_EQ(tool.Pixel(10, 0), studio->ColorByIndex(2004));
    EXPECT_EQ(tool.Pixel(0, 0), studio->ColorByIndex(2004));
}

TEST(PushButtonTest, TextIsEmbossedWhenDisabledInTheBaseThemeAndGreyedOnceInXp)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto colours = [](CVzPaintManager& theme) {
        Surface surface(60, 24);
        Data data = Button({0, 0, 60, 24}, L"WWW");
        data.m_bEnabled = 0;
        // With a transparent background, no border and the flat flag, the text is all that should
        // be painted, so the colours collected below are those of the text.
        data.m_bTransparentBackground = 1;
        data.m_bDrawBorder = 0;
        data.m_bFlat = 1;
        theme.PaintPushButton(surface.Dc(), data);
        std::set<COLORREF> seen;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x)
                if (surface.Pixel(x, y) != kBackground)
                    seen.insert(surface.Pixel(x, y));
        return seen;
    };
    // Disabled button text in the base theme pairs the highlight with COLOR_3DSHADOW, unlike the
    // page captions, whose second colour is 1017. The XP look draws the text once in 1017, so the
    // highlight must be missing there.
    const std::set<COLORREF> embossed = colours(*base);
    EXPECT_TRUE(embossed.count(base->ColorByIndex(COLOR_3DHIGHLIGHT)));
    EXPECT_TRUE(embossed.count(base->ColorByIndex(COLOR_3DSHADOW)));
    const std::set<COLORREF> greyed = colours(*xp);
    EXPECT_TRUE(greyed.count(xp->ColorByIndex(1017)));
    EXPECT_FALSE(greyed.count(xp->ColorByIndex(COLOR_3DHIGHLIGHT)));
}

TEST(PushButtonTest, DocumentWindowButtonShowsItsCommandGlyphInTheBarsTextColour)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    CVzMenuControlBar menuBar;
    CVzBarMdiRightButton close(&menuBar);
    Surface surface(20, 20);
    Data data = Button({0, 0, 20, 20});
    data.m_pSource = &close;
    // The command decides which glyph is drawn, as the record has no text or icon of its own.
    data.m_nCmdId = SC_CLOSE;
    data.m_clrForceTextNormal = RGB(250, 0, 0);
    data.m_bTransparentBackground = 1;
    data.m_bFlat = 1;
    base->PaintPushButton(surface.Dc(), data);
    // Nothing but the glyph is painted on the transparent, flat button, so the bounds are the
    // glyph's. It must be 8 pixels wide and have the forced colour in its own top left corner,
    // which a glyph with a blank corner would not.
    const CRect glyph = surface.PaintedBounds();
    EXPECT_EQ(glyph.Width(), 8);
    EXPECT_EQ(surface.Pixel(glyph.left, glyph.top), RGB(250, 0, 0));
}

// A menu's button keeps its text three pixels clear of the edges along its orientation.
TEST(PushButtonTest, AMenusButtonInsetsItsTextFromTheEdges)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    CVzPopupMenuWnd menu;
    // Returns the first and last column that hold the text colour in any row. Running it with and
    // without the menu as the source gives two spans that differ only by the menu's inset.
    const auto textColumns = [&](CObject* pSource, int alignment) {
        Surface surface(60, 24);
        Data data = Button({0, 0, 60, 24}, L"WW");
        data.m_pSource = pSource;
        data.m_nTextAlignment = alignment;
        data.m_bTransparentBackground = 1;
        data.m_bFlat = 1;
        base->PaintPushButton(surface.Dc(), data);
        const COLORREF text = base->ColorByIndex(COLOR_BTNTEXT);
        // The starting values lie outside the 60 columns on the opposite sides, so the first row
        // with text replaces both.
        std::pair<int, int> columns = {60, -1};
        for (int y = 0; y < 24; ++y) {
            const auto row = surface.ColumnsWhere(y, [&](int x) { return surface.Pixel(x, y) == text; });
            // Rows without text report -1, which would pull the minimum down to -1 if they were
            // merged in.
            if (row.first >= 0)
                columns = {std::min(columns.first, row.first), std::max(columns.second, row.second)};
        }
        return columns;
    };
    constexpr int kLeftMiddle = 0 | 8, kRightMiddle = 2 | 8;
    // The inset works inwards from both ends: text aligned left starts 3 columns later, and text
    // aligned right ends 3 columns earlier.
    EXPECT_EQ(textColumns(&menu, kLeftMiddle).first, textColumns(nullptr, kLeftMiddle).first + 3);
    EXPECT_EQ(textColumns(&menu, kRightMiddle).second, textColumns(nullptr, kRightMiddle).second - 3);
}

// A bar button standing on a ribbon page takes the ribbon's button look whichever theme paints it.
TEST(PushButtonTest, EveryThemeHandsAButtonOnARibbonPageToTheRibbonPainting)
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes = AllThemes();
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerStudio2005>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerStudio2010>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_Obsidian>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Black>());
    CVzRibbonPage page;
    // The page is passed as the button's bar, and this is what makes the painters treat the button
    // as part of a ribbon.
    CVzBarButton button(&page);
    for (auto& theme : themes) {
        for (bool hover : {false, true}) {
            Data data = Button({0, 0, 60, 24}, L"Ab");
            data.m_pSource = &button;
            data.m_bFlat = 1;
            data.m_bHover = hover;
            Surface pushButton(60, 24), ribbon(60, 24);
            // The copy is made before the first paint call, so whatever that call might write into
            // its record can't reach the second one. Both painters start from the same values.
            Data ribbonData = data;
            theme->PaintPushButton(pushButton.Dc(), data);
            theme->PaintRibbonButton(ribbon.Dc(), ribbonData);
            // Comparing inside EXPECT_TRUE keeps a failure down to the theme's name and the hover
            // state; EXPECT_EQ would print the pixel strings of both pictures.
            EXPECT_TRUE(Snapshot(pushButton) == Snapshot(ribbon))
                << theme->GetRuntimeClass()->m_lpszClassName << (hover ? " hovered" : " at rest");
        }
    }
}

// A large ribbon button's text goes below its icon, where the ribbon's metrics put it, whatever area the
// caller offers.
TEST(PushButtonTest, ALargeRibbonButtonsTextAreaIsTheRibbonsLargeTextArea)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    CVzRibbonButton button;
    button.SetRect(CRect(0, 0, 50, 70));
    // The large layout applies only at visual size 2, so the test stops if a newly made button has
    // another size.
    ASSERT_EQ(button.GetVisualSize(), 2);
    Surface surface(50, 70);
    Data data = Button({0, 0, 50, 70}, L"Large");
    data.m_pSource = &button;
    // Both rectangles start as the whole button, and the icon step narrows the text area in place.
    // If it left the rectangle alone, its top would still be 0 and the last check would fail.
    RECT text = {0, 0, 50, 70}, focus = text;
    base->PaintPushButtonIcon(surface.Dc(), RECT{0, 0, 50, 70}, text, focus, data);
    // The expected rectangle comes from the theme's own metrics for this button, so it follows a
    // change of the ribbon's sizes without an edit here.
    EXPECT_EQ(CRect(text), base->GetRibbonLargeButtonTextRect(&button));
    EXPECT_GT(text.top, 0);
}

} // namespace
