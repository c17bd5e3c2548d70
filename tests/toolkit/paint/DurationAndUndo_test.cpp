// The duration field's margins, button widths and buttons, and the undo list's caption line.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using PaintTest::Surface;

// The base and Office themes keep one pixel on every side of both the field and its buttons. The
// native theme gives the field none and the buttons a single pixel at the left.
TEST(DurationTest, MarginsAndWidthsPerTheme)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        CRect field, buttons;
    } rows[] = {
        {"base", base.get(), {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"office", office.get(), {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"native", native.get(), {0, 0, 0, 0}, {1, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        // Starting at -5, a value no row expects, shows up a side that the getter fails to write.
        RECT field = {-5, -5, -5, -5}, buttons = {-5, -5, -5, -5};
        // The field's margins are checked twice, as the returned value and as the filled argument,
        // since callers may use either.
        EXPECT_EQ(CRect(row.theme->GetDurationMargins(field, nullptr)), row.field) << row.name;
        EXPECT_EQ(CRect(field), row.field) << row.name;
        EXPECT_EQ(CRect(row.theme->GetDurationButtonMargins(buttons, nullptr)), row.buttons) << row.name;
    }
    EXPECT_EQ(base->GetDurationSpinButtonWidth(nullptr), 15);
    EXPECT_EQ(office->GetDurationDropDownButtonWidth(nullptr), 15);
    // Only the equality of the two widths is required here, not a number as for the other themes.
    EXPECT_EQ(native->GetDurationDropDownButtonWidth(nullptr), native->GetDurationSpinButtonWidth(nullptr));
}

// The colours a button leaves, its face and frame included.
std::set<COLORREF> Colors(const Surface& surface)
{
    // A set drops positions and counts, so the tests can ask whether a colour occurs at all
    // without fixing where an arrow or a letter falls.
    std::set<COLORREF> colors;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            colors.insert(surface.Pixel(x, y));
    return colors;
}

// The same button is painted enabled and at rest, then disabled with both state flags set. The
// arrow tells them apart: the button text colour must occur in the first and be wholly absent from
// the second, where colour 1017 takes part instead.
TEST(DurationTest, ClassicButtonsAreSpinButtonsWithEngravedArrowsWhenDisabled)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    Surface enabled(15, 20), disabled(15, 20);
    theme->PaintDurationDropDownButton(enabled.Dc(), RECT{0, 0, 15, 20}, true, false, false, nullptr);
    theme->PaintDurationDropDownButton(disabled.Dc(), RECT{0, 0, 15, 20}, false, true, true, nullptr);
    // This pixel lies inside the frame and clear of the arrow, so it shows the plain face.
    EXPECT_EQ(enabled.Pixel(3, 2), theme->ColorByIndex(COLOR_3DFACE));
    EXPECT_TRUE(Colors(enabled).count(theme->ColorByIndex(COLOR_BTNTEXT)));
    const std::set<COLORREF> engraved = Colors(disabled);
    EXPECT_FALSE(engraved.count(theme->ColorByIndex(COLOR_BTNTEXT)));
    EXPECT_TRUE(engraved.count(theme->ColorByIndex(1017)));
    // Disabled counts as neither pressed nor hovered: the raised frame, not the sunken one.
    EXPECT_EQ(disabled.Pixel(0, 10), theme->ColorByIndex(1006));
}

// The pixel at (3, 4) separates the two looks: in the classic one it is on the left edge of the
// sunken field, in the XP one it is ordinary menu background. Both must still draw the text.
TEST(UndoCaptionTest, ClassicSunkenFieldAndFlatXpLine)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const RECT rect = {0, 0, 120, 24};
    Surface classic(120, 24), flat(120, 24), empty(120, 24);
    base->PaintUndoRedoCaption(classic.Dc(), rect, L"Undo 3 Actions", nullptr);
    xp->PaintUndoRedoCaption(flat.Dc(), rect, L"Undo 3 Actions", nullptr);
    xp->PaintUndoRedoCaption(empty.Dc(), rect, nullptr, nullptr);
    // The field: 3 pixels in, one down; shadow at its top left, window colour at its bottom right.
    EXPECT_EQ(classic.Pixel(3, 4), base->ColorByIndex(COLOR_3DSHADOW));
    // The field ends three pixels short of the right side, so its last column is 120 - 3 - 1 =
    // 116.
    EXPECT_EQ(classic.Pixel(116, 21), base->ColorByIndex(COLOR_WINDOW));
    EXPECT_EQ(classic.Pixel(1, 1), base->GetMenuBackgroundColor());
    EXPECT_TRUE(Colors(classic).count(base->ColorByIndex(COLOR_WINDOWTEXT)));
    EXPECT_EQ(flat.Pixel(3, 4), xp->GetMenuBackgroundColor());
    EXPECT_TRUE(Colors(flat).count(xp->ColorByIndex(COLOR_WINDOWTEXT)));
    // A set of one colour means that all 120 x 24 pixels are menu background: without a text the
    // XP line is still filled, and nothing else is drawn.
    EXPECT_EQ(Colors(empty), std::set<COLORREF>{xp->GetMenuBackgroundColor()});
    // No text in the classic look: the fill and the field, nothing measured.
    Surface classicEmpty(120, 24);
    base->PaintUndoRedoCaption(classicEmpty.Dc(), rect, nullptr, nullptr);
    EXPECT_FALSE(Colors(classicEmpty).count(base->ColorByIndex(COLOR_WINDOWTEXT)));
    EXPECT_EQ(classicEmpty.Pixel(3, 4), base->ColorByIndex(COLOR_3DSHADOW));
}

} // namespace
