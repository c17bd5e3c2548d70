// Shortcut-bar parts: each theme's option bits and background, the classic scroll button's sunken
// look against the push-button one, and one item's icon highlight, caption and rename field per look.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/VzPaintShortcutBarItemData.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace {

using PaintTest::Surface;
using ItemData = CVzPaintManager::PAINTSHORTCUTBARITEMDATA;
using ThemeFactory = std::function<std::unique_ptr<CVzPaintManager>()>;

// Wraps the making of a theme in a function, so a table row can name a theme without building it.
// release() passes the object to a pointer of the base type, which then owns it; T must derive
// from CVzPaintManager.
template <class T> ThemeFactory Factory()
{
    return [] { return std::unique_ptr<CVzPaintManager>(theme_test::MakeInstalled<T>().release()); };
}

// Short names for the option bits. The rows combine them and the test compares the whole byte, so
// an unexpected extra bit fails as well as a missing one.
constexpr BYTE kPushScroll = CVzPaintManager::kShortcutBarPushScrollButtons,
               kParent = CVzPaintManager::kShortcutBarParentBackground,
               kPushItems = CVzPaintManager::kShortcutBarPushItems;

TEST(ShortcutBarTest, OptionBitsAndBackgroundPerTheme)
{
    const struct
    {
        const char* name;
        ThemeFactory make;
        BYTE flags;
        // An index for ColorByIndex, not a colour, so the expected value comes from the theme
        // being tested.
        int fill;
    } rows[] = {
        {"base", Factory<CVzPaintManager>(), 0, COLOR_3DSHADOW},
        {"visual styles", Factory<CVzPaintManagerNativeXP>(), kPushScroll | kParent | kPushItems, COLOR_3DSHADOW},
        {"xp", Factory<CVzPaintManagerXP>(), 0, 1000},
        {"office 2003", Factory<CVzPaintManagerOffice2003>(), kPushScroll | kPushItems, 1000},
        {"office 2007 r1", Factory<CVzPaintManagerOffice2007_R1>(), kPushScroll | kPushItems, 1000},
        {"office 2007 r2 obsidian", Factory<CVzPaintManagerOffice2007_R2_Obsidian>(),
         kPushScroll | kParent | kPushItems, 1000},
        {"office 2007 r3 silver", Factory<CVzPaintManagerOffice2007_R3_Silver>(), kPushScroll | kParent | kPushItems,
         1000},
        {"office 2010 blue", Factory<CVzPaintManagerOffice2010_R2_Blue>(), kPushScroll | kPushItems, 1000},
    };
    for (const auto& row : rows) {
        // Built here and destroyed at the end of the row, so the themes in this table do not exist
        // side by side.
        const auto theme = row.make();
        EXPECT_EQ(theme->m_nShortcutBarFlags, row.flags) << row.name;
        Surface surface(20, 10);
        // Without a window as the source no parent can paint: the theme's own colour.
        EXPECT_TRUE(theme->PaintShortcutBarBackground(surface.Dc(), RECT{0, 0, 20, 10}, nullptr)) << row.name;
        EXPECT_EQ(surface.Pixel(10, 5), theme->ColorByIndex(row.fill)) << row.name;
        // Left and right are both 5, so the rectangle is empty although it is 4 high, and the
        // answer must be false.
        EXPECT_FALSE(theme->PaintShortcutBarBackground(surface.Dc(), RECT{5, 5, 5, 9}, nullptr)) << row.name;
    }
}

// The bounds of the arrow inside the frames, in the glyph colour.
CRect ArrowBounds(const Surface& surface, COLORREF color)
{
    // Starts inside out, so the first matching pixel sets all four sides: one at (8, 6) gives (8,
    // 6, 9, 7). With no match it stays inside out and IsRectEmpty is true. The start of 100
    // assumes surfaces smaller than that.
    CRect bounds(100, 100, -1, -1);
    // Skips the two outer pixels on each side, where the frames lie and could share the glyph's
    // colour.
    for (int y = 2; y < surface.Height() - 2; ++y)
        for (int x = 2; x < surface.Width() - 2; ++x)
            if (surface.Pixel(x, y) == color) {
                bounds.left = std::min<LONG>(bounds.left, x), bounds.top = std::min<LONG>(bounds.top, y);
                // Right and bottom are exclusive, as in other rectangles, hence the added 1.
                bounds.right = std::max<LONG>(bounds.right, x + 1), bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    return bounds;
}

TEST(ShortcutBarTest, ClassicScrollButtonFramesAndSunkenArrow)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const auto color = [&](int index) { return theme->ColorByIndex(index); };
    const struct
    {
        const char* name;
        bool hover, pressed;
        // Colour indices for two nested one-pixel frames. Pressing swaps the light and dark sides
        // of the outer one, which makes the button look sunken.
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    } rows[] = {
        {"normal", false, false, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DFACE, COLOR_3DFACE},
        {"hovered", true, false, COLOR_3DFACE, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
        {"pressed", true, true, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DFACE},
    };
    // Kept outside the loop because the pressed row compares its arrow with an earlier one. The
    // pressed row must therefore stay last in the table.
    CRect normalArrow;
    for (const auto& row : rows) {
        Surface surface(20, 16);
        theme->PaintShortcutBarScrollButton(surface.Dc(), false, RECT{0, 0, 20, 16}, false, row.hover, row.pressed,
                                            nullptr);
        // On a 20 x 16 button the outer frame's corners are (0, 0) and (19, 15), the inner one's
        // (1, 1) and (18, 14).
        EXPECT_EQ(surface.Pixel(0, 0), color(row.outerTopLeft)) << row.name;
        EXPECT_EQ(surface.Pixel(19, 15), color(row.outerBottomRight)) << row.name;
        EXPECT_EQ(surface.Pixel(1, 1), color(row.innerTopLeft)) << row.name;
        EXPECT_EQ(surface.Pixel(18, 14), color(row.innerBottomRight)) << row.name;
        const CRect arrow = ArrowBounds(surface, color(COLOR_BTNTEXT));
        // An empty arrow would make the size and offset checks below meaningless, so the test
        // stops here.
        ASSERT_FALSE(arrow.IsRectEmpty()) << row.name;
        if (!row.pressed) {
            normalArrow = arrow;
            // A vertical bar's down button: a downward triangle, wider than tall.
            EXPECT_GT(arrow.Width(), arrow.Height()) << row.name;
        } else {
            // The pressed arrow moves one pixel right and one down with its size unchanged: (7, 6,
            // 14, 10) would become (8, 7, 15, 11).
            EXPECT_EQ(arrow, CRect(normalArrow.left + 1, normalArrow.top + 1, normalArrow.right + 1,
                                   normalArrow.bottom + 1));
        }
    }
}

// Paints the scroll button and an ordinary push button of the same size and compares them, so the
// test holds whatever the theme's button face looks like.
TEST(ShortcutBarTest, PushButtonScrollButtonIsThePushButtonFace)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    const RECT rect = {0, 0, 24, 18};
    Surface button(24, 18), face(24, 18);
    theme->PaintShortcutBarScrollButton(button.Dc(), true, rect, true, true, false, nullptr);
    CVzPaintManager::PAINTPUSHBUTTONDATA data(nullptr, true, rect, L"", nullptr, false, true, false, false, true,
                                              true, false, false, 1, nullptr, false, 0, false);
    theme->PaintPushButton(face.Dc(), data);
    // Two opposite corners and two points near the sides, clear of the arrow in the middle, which
    // the plain face does not have.
    for (const POINT pt : {POINT{0, 0}, POINT{23, 17}, POINT{2, 9}, POINT{21, 2}})
        EXPECT_EQ(button.Pixel(pt.x, pt.y), face.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
    // The left arrow over the face.
    EXPECT_FALSE(ArrowBounds(button, theme->ColorByIndex(COLOR_BTNTEXT)).IsRectEmpty());
}

// A 60 x 60 item: a 16 x 16 icon at (20, 10) with its highlight ring two pixels round it, and a
// caption below.
ItemData MakeItem(CVzCmdIcon* pIcon, BYTE state)
{
    ItemData data;
    data.m_pIcon1 = pIcon;
    // The flag makes the painter prefer m_pIcon1, the one icon set here. The cast is needed
    // because | on two bytes yields an int.
    data.m_nStateFlags = BYTE(state | ItemData::kStatePreferFirstIcon);
    data.m_rcItem = {0, 0, 60, 60};
    // Grown by two pixels, this gives the highlight ring (18, 8, 38, 28), from which the tests
    // take their sample points.
    data.m_rcIcon = {20, 10, 36, 26};
    data.m_rcCaption = {5, 32, 55, 46};
    // The clip is the whole item, so the caption is not cut unless a test narrows it.
    data.m_rcCaptionClip = {0, 0, 60, 60};
    return data;
}

TEST(ShortcutBarTest, ItemHighlightAndRenameFieldPerLook)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const COLORREF red = RGB(200, 0, 0);
    // A solid red 16 x 16 icon, keyed with magenta which it does not use.
    DWORD pixels[16 * 16];
    // In a 32-bit bitmap red is the third byte, so 0x00C80000 is the same colour as RGB(200, 0,
    // 0).
    std::fill(std::begin(pixels), std::end(pixels), DWORD(0x00C80000));
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.AssignFromHBitmap(::CreateBitmap(16, 16, 1, 32, pixels), RGB(255, 0, 255)));
    // Pressed includes the hover bit, as for an item held down under the mouse.
    constexpr BYTE hover = ItemData::kStateHover, pressed = ItemData::kStateHover | ItemData::kStatePressed;
    // Both bits are needed for the field to appear; the end of this test shows that editing alone
    // draws nothing.
    constexpr BYTE rename = ItemData::kStateEditingCaption | ItemData::kStateSelectedCaption;
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        BYTE state;
        int frameTopLeft, frameBottomRight, fill; // -1: the background stays
        bool iconShown;
    } rows[] = {
        {"base idle", base.get(), 0, -1, -1, -1, true},
        {"base hovered", base.get(), hover, COLOR_3DFACE, COLOR_3DDKSHADOW, COLOR_3DSHADOW, true},
        {"base pressed", base.get(), pressed, COLOR_3DDKSHADOW, COLOR_3DFACE, COLOR_3DSHADOW, true},
        {"xp hovered", xp.get(), hover, 2004, 2004, 1001, true},
        {"xp pressed", xp.get(), pressed, 2004, 2004, 2003, true},
        {"base renaming", base.get(), rename, -1, -1, -1, false},
    };
    for (const auto& row : rows) {
        Surface surface(60, 60);
        ItemData data = MakeItem(&icon, row.state);
        row.theme->PaintShortcutBarItem(surface.Dc(), data);
        // Compares one pixel with a colour index, or with the untouched background when the index
        // is negative.
        const auto expect = [&](int x, int y, int index) {
            EXPECT_EQ(surface.Pixel(x, y), index < 0 ? PaintTest::kBackground : row.theme->ColorByIndex(index))
                << row.name << " at " << x << "," << y;
        };
        // (18, 8) is the ring's first pixel and (37, 27) its last, since the right and bottom
        // sides of 38 and 28 are exclusive.
        expect(18, 8, row.frameTopLeft);
        expect(37, 27, row.frameBottomRight);
        // Inside the one-pixel frame but still outside the icon, which starts at (20, 10), so the
        // fill shows here.
        expect(19, 9, row.fill);
        // The middle of the icon, 8 pixels in from its corner. Comparing two truth values also
        // checks that the icon is gone while renaming.
        EXPECT_EQ(surface.Pixel(28, 18) == red, row.iconShown) << row.name;
    }
    // Renaming: the caption grown by two pixels, framed, and nothing else.
    Surface field(60, 60);
    ItemData data = MakeItem(&icon, rename);
    data.m_strCaption = L"Inbox";
    base->PaintShortcutBarItem(field.Dc(), data);
    // The caption (5, 32, 55, 46) with two pixels added on each side. The exact bounds also prove
    // that neither icon nor highlight was painted.
    EXPECT_EQ(field.PaintedBounds(), CRect(3, 30, 57, 48));
    EXPECT_EQ(field.Pixel(3, 30), base->ColorByIndex(COLOR_3DDKSHADOW));
    EXPECT_EQ(field.Pixel(30, 40), base->ColorByIndex(COLOR_INFOBK));
    // Renaming an item whose caption is not the selected one draws nothing at all.
    Surface none(60, 60);
    // Assigned, not combined, so the selected bit that the field needs is dropped.
    data.m_nStateFlags = ItemData::kStateEditingCaption;
    base->PaintShortcutBarItem(none.Dc(), data);
    EXPECT_TRUE(none.PaintedBounds().IsRectEmpty());
}

// Checks the choice through PickIcon by itself, then paints an item that has no usable icon.
TEST(ShortcutBarTest, PreferredIconFallsBackToTheOther)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    // The third icon is deliberately left without an image, to differ from a null pointer; both
    // must count as missing.
    CVzCmdIcon first, second, empty;
    ASSERT_TRUE(first.CreateBlankIcon(theme.get(), RGB(1, 2, 3), 4, 4));
    ASSERT_TRUE(second.CreateBlankIcon(theme.get(), RGB(4, 5, 6), 4, 4));
    const struct
    {
        const char* name;
        CVzCmdIcon *icon1, *icon2;
        bool preferFirst;
        // Compared by address, so the choice must be the very icon passed in; null means that
        // neither can be used.
        CVzCmdIcon* expected;
    } rows[] = {
        {"first preferred", &first, &second, true, &first},
        {"second preferred", &first, &second, false, &second},
        {"second empty", &first, &empty, false, &first},
        {"first missing", nullptr, &second, true, &second},
        {"both empty", &empty, nullptr, true, nullptr},
    };
    for (const auto& row : rows) {
        ItemData data;
        data.m_pIcon1 = row.icon1;
        data.m_pIcon2 = row.icon2;
        // Without the flag the second icon is preferred, so 0 is a real choice and not a neutral
        // state.
        data.m_nStateFlags = row.preferFirst ? ItemData::kStatePreferFirstIcon : 0;
        EXPECT_EQ(data.PickIcon(), row.expected) << row.name;
    }
    // With no icon the highlight is still drawn.
    Surface surface(60, 60);
    ItemData data = MakeItem(&empty, ItemData::kStateHover);
    theme->PaintShortcutBarItem(surface.Dc(), data);
    // This point would be the middle of the icon. With none to cover it, the highlight's fill
    // shows through.
    EXPECT_EQ(surface.Pixel(28, 18), theme->ColorByIndex(COLOR_3DSHADOW));
}

TEST(ShortcutBarTest, CaptionColourClipAndTurnedText)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF custom = RGB(250, 0, 250);
    const struct
    {
        const char* name;
        BYTE state;
        RECT clip;
        // COLORREF(-1) stands for no colour set, and the state then decides. It cannot clash with
        // a real colour, because RGB() leaves the top byte zero.
        COLORREF barText;
        COLORREF expected; // -1: no text at all
    } rows[] = {
        {"default", 0, {0, 0, 60, 60}, COLORREF(-1), theme->ColorByIndex(COLOR_3DHIGHLIGHT)},
        {"selected", ItemData::kStateSelectedCaption, {0, 0, 60, 60}, COLORREF(-1), theme->ColorByIndex(COLOR_INFOTEXT)},
        {"bar colour", ItemData::kStateSelectedCaption, {0, 0, 60, 60}, custom, custom},
        {"no room", 0, {30, 0, 31, 60}, COLORREF(-1), COLORREF(-1)},
    };
    for (const auto& row : rows) {
        Surface surface(60, 60);
        // With no icon and no hover bit, what gets painted can be put down to the caption alone.
        ItemData data = MakeItem(nullptr, row.state);
        data.m_strCaption = L"Mail";
        data.m_rcCaptionClip = row.clip;
        data.m_hFont = HFONT(theme->fontBold.GetSafeHandle());
        // Set again for each row because the field belongs to the theme, which the rows share.
        theme->m_clrShortcutBarText = row.barText;
        theme->PaintShortcutBarItem(surface.Dc(), data);
        // Smoothed glyph edges may blend with the background, so a few pixels of the exact colour
        // are enough proof.
        if (row.expected == COLORREF(-1))
            EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty()) << row.name;
        else
            EXPECT_GT(surface.Count(row.expected), 4) << row.name;
    }
    // Puts back the unset value, so the colour of an earlier row cannot reach the turned captions.
    theme->m_clrShortcutBarText = COLORREF(-1);
    // A turned caption stays within its rectangle widened by three pixels, in either direction.
    for (const BYTE direction : {BYTE(0), ItemData::kDirectionTopDown}) {
        Surface surface(60, 60);
        ItemData data = MakeItem(nullptr, ItemData::kStateVerticalCaption);
        data.m_rcItem = {0, 0, 60, 60};
        // The caption is 16 wide and 56 high, room for a word that runs down or up but not across.
        data.m_rcCaption = {20, 2, 36, 58};
        data.m_strCaption = L"Calendar";
        data.m_nDirectionFlags = direction;
        // The font has to match the direction: the right-turned one for text running down, the
        // left-turned one for text running up.
        data.m_hFont = HFONT((direction ? theme->fontBoldVertRight : theme->fontBoldVertLeft).GetSafeHandle());
        theme->PaintShortcutBarItem(surface.Dc(), data);
        const CRect bounds = surface.PaintedBounds();
        ASSERT_FALSE(bounds.IsRectEmpty()) << int(direction);
        // The limits follow from the caption's sides: 20 - 3 = 17 and 36 + 3 = 39.
        EXPECT_GE(bounds.left, 17) << int(direction);
        EXPECT_LE(bounds.right, 39) << int(direction);
        // The text runs along the caption: taller than wide.
        EXPECT_GT(bounds.Height(), bounds.Width()) << int(direction);
    }
}

} // namespace
