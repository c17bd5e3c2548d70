// Task-pane parts: the metrics per theme (high contrast included), the pane's gradient, the caption
// bar's rounded corners and split gradient, the classic expand button and its absence on a narrow
// caption, the XP caption line, the visual-styles theme's built-in button, and the caption font.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using PaintTest::Surface;
using ThemeFactory = std::function<std::unique_ptr<CVzPaintManager>()>;

// Wraps the installation in a callable, so a table row names only a theme type and the theme is
// built when the test calls it. The release() passes ownership on to a pointer to the base class,
// which lets one column hold themes of different types.
template <class T> ThemeFactory Factory()
{
    return [] { return std::unique_ptr<CVzPaintManager>(theme_test::MakeInstalled<T>().release()); };
}

// A theme that sees the desktop in high contrast.
template <class Base> class HighContrastTheme : public Base
{
public:
    // Answers true whatever the desktop's real setting, so the high contrast metrics can be
    // checked on an ordinary desktop.
    bool IsHighContrast() const override { return true; }
};

bool EqualRects(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

TEST(TaskPaneTest, MetricsPerTheme)
{
    // Both margin columns are in RECT order: left, top, right, bottom. The group gap has no column
    // because 15 is expected of every theme listed.
    const struct
    {
        const char* name;
        ThemeFactory make;
        RECT textMargins;
        int captionHeight;
        RECT outerMargins;
    } rows[] = {
        {"base", Factory<CVzPaintManager>(), {13, 0, 2, 0}, 25, {12, 9, 12, 12}},
        {"visual styles", Factory<CVzPaintManagerNativeXP>(), {13, 0, 2, 0}, 25, {12, 9, 12, 12}},
        {"xp", Factory<CVzPaintManagerXP>(), {0, 0, 2, 0}, 18, {12, 9, 12, 12}},
        {"studio 2005", Factory<CVzPaintManagerStudio2005>(), {10, 0, 2, 0}, 18, {5, 9, 0, 7}},
        {"office 2003 high contrast", Factory<HighContrastTheme<CVzPaintManagerOffice2003>>(), {0, 0, 2, 0}, 18,
         {12, 9, 12, 12}},
    };
    for (const auto& row : rows) {
        const auto theme = row.make();
        // Only the Studio 2005 row has a left margin of 10, so that number identifies it. Its
        // figures hold outside high contrast, and the row is passed over when the desktop itself
        // is in high contrast. The last row has a left margin of 0 and is therefore still checked.
        if (row.textMargins.left == 10 && theme->IsHighContrast())
            continue;
        // No expected margin is -1, so the second comparison proves that the call filled in its
        // argument as well as returning the right rectangle.
        RECT margins = {-1, -1, -1, -1};
        EXPECT_TRUE(EqualRects(theme->GetTaskGroupCaptionTextMargins(margins), row.textMargins)) << row.name;
        EXPECT_TRUE(EqualRects(margins, row.textMargins)) << row.name;
        EXPECT_EQ(theme->GetTaskGroupCaptionHeight(), row.captionHeight) << row.name;
        EXPECT_EQ(theme->GetTaskPaneGroupGap(), 15) << row.name;
        // The variable still holds the text margins from above; this check looks at the returned
        // rectangle only.
        EXPECT_TRUE(EqualRects(theme->GetTaskPaneOuterMargins(margins), row.outerMargins)) << row.name;
    }
}

TEST(TaskPaneTest, PaneGradientAndGroupParts)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    Surface pane(20, 100);
    theme->PaintTaskPaneBackground(pane.Dc(), RECT{0, 0, 20, 100}, nullptr);
    const COLORREF top = theme->ColorByIndex(1021), bottom = theme->ColorByIndex(1022);
    // The first row may already be a small step into the gradient, hence the tolerance of 2.
    EXPECT_TRUE(PaintTest::IsNear(pane.Pixel(10, 0), top, 2));
    // The bottom can only be told from the top when the two colours differ and the screen has more
    // than 8 bits per pixel.
    if (top != bottom && CVzPaintManager::stat_GetScreenBitsPerPixel() > 8) {
        EXPECT_NE(pane.Pixel(10, 99), top);
    }
    Surface group(20, 20);
    theme->PaintTaskGroupBackground(group.Dc(), RECT{0, 0, 20, 20}, nullptr);
    // The border goes over the background on the same surface, so the pixel at (10, 10) also shows
    // that the border leaves the inside alone. The right and bottom of a RECT are exclusive, which
    // makes (19, 19) the last pixel of the frame.
    theme->PaintTaskGroupBorder(group.Dc(), RECT{0, 0, 20, 20}, nullptr);
    EXPECT_EQ(group.Pixel(10, 10), top);
    EXPECT_EQ(group.Pixel(19, 19), theme->ColorByIndex(COLOR_3DSHADOW));
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface classic(20, 20);
    base->PaintTaskGroupBorder(classic.Dc(), RECT{0, 0, 20, 20}, nullptr);
    EXPECT_EQ(classic.Pixel(19, 19), base->ColorByIndex(COLOR_WINDOW));
}

// A theme whose caption colours the test chooses.
class CaptionColorTheme : public CVzPaintManager
{
public:
    // Public and changeable, so that the test can make both ends equal between two paintings with
    // the same theme object.
    COLORREF left = RGB(200, 0, 0), right = RGB(0, 0, 200);
    COLORREF ColorByIndex(int nIndex, CObject* pSource = nullptr, LPARAM lParam = 0) const override
    {
        // Each pair of ids answers one colour, so the bar has the same ends whichever id of the
        // pair is asked for. Other ids go on to the base theme.
        if (nIndex == 1027 || nIndex == 1028)
            return left;
        if (nIndex == 1029 || nIndex == 1030)
            return right;
        return CVzPaintManager::ColorByIndex(nIndex, pSource, lParam);
    }
};

TEST(TaskPaneTest, CaptionBarCornersAndGradients)
{
    if (CVzPaintManager::stat_GetScreenBitsPerPixel() <= 8)
        GTEST_SKIP() << "a palette screen";
    CaptionColorTheme theme;
    theme_test::Install(theme);
    const struct
    {
        const char* name;
        bool special, roundLeft, roundRight, split, equal;
    } rows[] = {
        {"plain", false, false, false, false, false},
        {"rounded", false, true, true, false, false},
        {"split", false, false, false, true, false},
        {"special ignores the split", true, false, false, true, false},
        {"equal colours", false, false, false, true, true},
    };
    for (const auto& row : rows) {
        // The theme outlives the rows, so the right colour is set anew each time; otherwise the
        // equal colours of one row would carry over to a later one.
        theme.right = row.equal ? theme.left : RGB(0, 0, 200);
        Surface surface(150, 10);
        theme.PaintTaskGroupCaptionBackground(surface.Dc(), RECT{0, 0, 150, 10}, false, false, row.special,
                                              row.roundLeft, row.roundRight, row.split, nullptr);
        // A rounded corner leaves three pixels unpainted: (0, 0), (1, 0) and (0, 1) on the left,
        // and their mirror images at 149 and 148 on the right. The checks of (2, 0) and (1, 1)
        // make sure that the left cut is no larger.
        const bool cutLeft = row.roundLeft, cutRight = row.roundRight;
        EXPECT_EQ(surface.Pixel(0, 0) == PaintTest::kBackground, cutLeft) << row.name;
        EXPECT_EQ(surface.Pixel(1, 0) == PaintTest::kBackground, cutLeft) << row.name;
        EXPECT_EQ(surface.Pixel(0, 1) == PaintTest::kBackground, cutLeft) << row.name;
        EXPECT_EQ(surface.Pixel(149, 0) == PaintTest::kBackground, cutRight) << row.name;
        EXPECT_EQ(surface.Pixel(148, 0) == PaintTest::kBackground, cutRight) << row.name;
        EXPECT_EQ(surface.Pixel(149, 1) == PaintTest::kBackground, cutRight) << row.name;
        EXPECT_NE(surface.Pixel(2, 0), PaintTest::kBackground) << row.name;
        EXPECT_NE(surface.Pixel(1, 1), PaintTest::kBackground) << row.name;
        // Solid left colour over 7/15 of a split normal caption (70 of 150 pixels), a gradient otherwise.
        const bool solidStart = row.equal || (row.split && !row.special);
        // Column 60 lies before the split at 70, so it has the exact left colour there, while a
        // gradient over all 150 pixels has already moved on. Column 145 is past the split, so it
        // keeps the left colour only when both ends are equal.
        EXPECT_EQ(surface.Pixel(60, 5) == theme.left, solidStart) << row.name;
        EXPECT_EQ(surface.Pixel(145, 5) == theme.left, row.equal) << row.name;
    }
}

// The classic chevron's cells inside the button box.
int ChevronPixels(const Surface& surface, const RECT& box, COLORREF color)
{
    // Counts every pixel of the given colour in the box, so the colour must not occur in the
    // button's face or edges. The comparison adds 0 or 1.
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            count += surface.Pixel(x, y) == color;
    return count;
}

TEST(TaskPaneTest, ClassicExpandButtonAndNarrowCaption)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF text = theme->ColorByIndex(1023), hotText = theme->ColorByIndex(1024);
    // The button box: 17 x 16, six pixels in from the right edge, centred in a 25-pixel caption.
    const RECT box = {200 - 6 - 17, 4, 200 - 6, 20};
    // The box covers columns 177 to 193 and rows 4 to 19: (25 - 16) / 2 is 4 after truncation.
    Surface idle(200, 25), hovered(200, 25);
    EXPECT_TRUE(theme->PaintTaskGroupCaption(idle.Dc(), RECT{0, 0, 200, 25}, nullptr, false, false, false, true,
                                             true, nullptr));
    EXPECT_EQ(ChevronPixels(idle, box, text), 24);
    theme->PaintTaskGroupCaption(hovered.Dc(), RECT{0, 0, 200, 25}, nullptr, true, false, false, true, false, nullptr);
    EXPECT_EQ(ChevronPixels(hovered, box, hotText), 24);
    // The hovered button has a raised edge, light at the top left and dark at the bottom right.
    EXPECT_EQ(hovered.Pixel(box.left, box.top), theme->ColorByIndex(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(hovered.Pixel(box.right - 1, box.bottom - 1), theme->ColorByIndex(COLOR_3DSHADOW));
    // Too narrow for the box: no button, and the caption keeps its whole width for the text.
    Surface narrow(23, 25);
    // The width of 23 is exactly 6 + 17, so a box would begin at column 0; this already counts as
    // too narrow.
    theme->PaintTaskGroupCaption(narrow.Dc(), RECT{0, 0, 23, 25}, nullptr, true, false, false, true, true, nullptr);
    EXPECT_EQ(ChevronPixels(narrow, RECT{0, 0, 23, 25}, hotText), 0);
}

TEST(TaskPaneTest, XpCaptionIsALineUnderTheText)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerXP>();
    Surface surface(100, 18);
    EXPECT_TRUE(theme->PaintTaskGroupCaption(surface.Dc(), RECT{0, 0, 100, 18}, nullptr, false, false, false, true,
                                             true, nullptr));
    // The text is null, so the line is all that gets painted: the full width, in the last of the
    // 18 rows. The bounds also rule out an expand button.
    EXPECT_EQ(surface.PaintedBounds(), CRect(0, 17, 100, 18));
    EXPECT_EQ(surface.Pixel(50, 17), theme->ColorByIndex(COLOR_3DSHADOW));
}

TEST(TaskPaneTest, VisualStylesThemeDrawsTheBuiltInButtonWithoutLuna)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    Surface surface(200, 25);
    theme->PaintTaskGroupCaption(surface.Dc(), RECT{0, 0, 200, 25}, nullptr, false, false, true, true, false,
                                 nullptr);
    // The 19 x 19 button three pixels from the right edge, centred: its middle is neither the caption
    // bar's gradient nor the green the image is keyed with, and the chevron is drawn over it.
    const RECT box = {200 - 3 - 19, 3, 200 - 3, 22};
    EXPECT_NE(surface.Pixel(box.left + 9, box.top + 16), RGB(0, 255, 0));
    // The tint may lighten some of the image to the chevron's colour as well.
    EXPECT_GE(ChevronPixels(surface, box, theme->ColorByIndex(1025)), 24);
    // The corners of the image stay the caption bar's.
    Surface bar(200, 25);
    theme->PaintTaskGroupCaptionBackground(bar.Dc(), RECT{0, 0, 200, 25}, false, false, true, false, false, true,
                                           nullptr);
    // The bar painted alone with the same special look is the reference. An equal corner shows
    // that the image is transparent there, and a different pixel at (187, 19) shows that the image
    // was really drawn.
    EXPECT_EQ(surface.Pixel(box.left, box.top), bar.Pixel(box.left, box.top));
    EXPECT_NE(surface.Pixel(box.left + 9, box.top + 16), bar.Pixel(box.left + 9, box.top + 16));
}

TEST(TaskPaneTest, CaptionFontIsBoldAndOwnedByTheCaller)
{
    for (const ThemeFactory& make : {Factory<CVzPaintManager>(), Factory<CVzPaintManagerOffice2003>()}) {
        const auto theme = make();
        const HFONT font = theme->CreateTaskGroupCaptionFont();
        ASSERT_NE(font, nullptr);
        LOGFONTW logFont = {};
        ASSERT_TRUE(::GetObjectW(font, sizeof(logFont), &logFont));
        EXPECT_EQ(logFont.lfWeight, FW_BOLD);
        // The factories return base pointers, so the cast finds the Office 2003 row. Its face and
        // height are expected only outside high contrast.
        if (dynamic_cast<CVzPaintManagerOffice2003*>(theme.get()) && !theme->IsHighContrast()) {
            EXPECT_STREQ(logFont.lfFaceName, L"Tahoma");
            // A positive lfHeight is a cell height; a negative one would be a character height.
            EXPECT_EQ(logFont.lfHeight, 18);
        }
        EXPECT_TRUE(::DeleteObject(font));
    }
}

} // namespace
