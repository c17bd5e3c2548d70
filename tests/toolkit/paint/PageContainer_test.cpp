// Page-container parts: the scroll thumb's geometry, caption size limits, the page frame of expanded pages
// only, and embossed versus flat disabled caption text.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using PaintTest::Surface;
using Page = CVzPaintManager::PAGE_ITEM_INFO;

// Each row paints one thumb on a fresh surface and compares the rectangle of changed pixels with
// the expected one. The container's style alone chooses the axis: the side-by-side row has the
// numbers of "half" with x and y exchanged. For "minimum at end", a thumb 10 long starting at 91
// would end at 101, so it stops at 99 and only 8 pixels remain.
TEST(PageContainerTest, ScrollThumbGeometry)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    CVzPageContainerWnd stacked, sideBySide;
    sideBySide.SetPageContainerStyle(CVzPageContainerWnd::kStyleSideBySide);
    const struct
    {
        const char* name;
        CVzPageContainerWnd* container;
        RECT rect;
        int pos, range;
        CRect thumb;
    } rows[] = {
        // 100 long: the thumb area is 98 long from 1; 50 % of range 100 is a 50-pixel thumb at 1 + 25.
        {"half", &stacked, {0, 0, 12, 100}, 50, 100, {1, 26, 11, 76}},
        {"side by side", &sideBySide, {0, 0, 100, 12}, 50, 100, {26, 1, 76, 11}},
        // A thumb computed at 9 pixels is drawn 10 long.
        {"minimum at start", &stacked, {0, 0, 12, 100}, 0, 1000, {1, 1, 11, 11}},
        // At the end it would reach past the rectangle: cut one pixel before its end.
        {"minimum at end", &stacked, {0, 0, 12, 100}, 1000, 1000, {1, 91, 11, 99}},
        {"no range", &stacked, {0, 0, 12, 100}, 5, 0, {1, 1, 11, 99}},
        {"too thin", &stacked, {0, 0, 3, 100}, 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        // The surface is larger than every row's rectangle, so a thumb that ran past the rectangle
        // would widen the bounds instead of being clipped away unseen.
        Surface surface(110, 110);
        theme->PaintPageContainerScrollThumb(surface.Dc(), row.rect, row.pos, row.range, row.container);
        EXPECT_EQ(surface.PaintedBounds(), row.thumb) << row.name;
        // The "too thin" row expects no painting at all, so it has no inside pixel to read. The
        // other rows are sampled 3 pixels in from the top left corner, which still lies inside the
        // shortest thumb, 8 pixels long.
        if (!row.thumb.IsRectEmpty()) {
            EXPECT_EQ(surface.Pixel(row.thumb.left + 3, row.thumb.top + 3), theme->ColorByIndex(COLOR_3DFACE))
                << row.name;
        }
    }
}

// A caption 4 pixels wide or 4 pixels high gets neither background nor text, while one 5 wide and
// 20 high gets both. The limit therefore holds for each dimension by itself and lies between 4 and
// 5.
TEST(PageContainerTest, SmallCaptionsAreLeftAlone)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    CVzPageContainerWnd container;
    Page page;
    page.m_pContainer = &container;
    page.m_strCaptionText = L"Page";
    const struct
    {
        RECT rect;
        bool background, caption;
    } rows[] = {{{0, 0, 4, 20}, false, false}, {{0, 0, 20, 4}, false, false}, {{0, 0, 5, 20}, true, true}};
    for (const auto& row : rows) {
        // The background and the caption go to separate surfaces, so pixels left by one call can't
        // pass for the work of the other.
        Surface background(30, 30), caption(30, 30);
        theme->PaintPageCaptionBackground(background.Dc(), page, row.rect, &container);
        theme->PaintPageCaption(caption.Dc(), page, row.rect, &container);
        EXPECT_EQ(!background.PaintedBounds().IsRectEmpty(), row.background) << row.rect.right;
        EXPECT_EQ(!caption.PaintedBounds().IsRectEmpty(), row.caption) << row.rect.right;
    }
}

// The frame needs both the container's style and the page's expanded flag; the second and third
// rows each take away one of the two and expect an untouched surface.
TEST(PageContainerTest, OnlyExpandedPagesOfFramingContainersGetAFrame)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    CVzPageContainerWnd framing, plain;
    framing.SetPageContainerStyle(CVzPageContainerWnd::kStylePageFrames);
    const struct
    {
        const char* name;
        CVzPageContainerWnd* container;
        BYTE flags;
        bool framed;
    } rows[] = {{"expanded", &framing, Page::kFlagExpanded, true},
                {"collapsed", &framing, 0, false},
                {"no frame style", &plain, Page::kFlagExpanded, false}};
    for (const auto& row : rows) {
        Page page;
        page.m_pContainer = row.container;
        page.m_nFlags = row.flags;
        Surface surface(40, 40);
        // With the outer edge at 0 and the inner at 10 the frame starts at 5, and on the far side,
        // between 40 and 30, it ends at 35.
        const RECT outer = {0, 0, 40, 40}, inner = {10, 10, 30, 30};
        theme->PaintPageFrame(surface.Dc(), page, outer, outer, inner, row.container);
        // The frame runs halfway between the outer and inner rectangles.
        EXPECT_EQ(surface.PaintedBounds(), row.framed ? CRect(5, 5, 35, 35) : CRect()) << row.name;
    }
}

// The colours inside a disabled page's caption, its edges left out.
std::set<COLORREF> DisabledCaptionTextColors(CVzPaintManager& theme)
{
    // The page's flags stay as constructed, and the test relies on such a page counting as
    // disabled.
    CVzPageContainerWnd container;
    Page page;
    page.m_pContainer = &container;
    page.m_strCaptionText = L"WWWW";
    Surface surface(120, 30);
    theme.PaintPageCaption(surface.Dc(), page, RECT{0, 0, 120, 30}, &container);
    std::set<COLORREF> colors;
    // A rim of two pixels is skipped, so an edge line drawn in the highlight colour can't be taken
    // for embossed text.
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 118; ++x)
            if (surface.Pixel(x, y) != PaintTest::kBackground)
                colors.insert(surface.Pixel(x, y));
    return colors;
}

// Embossed text leaves two colours, the highlight and colour 1017, while flat text must show 1017
// without the highlight. Finding 1017 in both cases also proves that text was drawn, so the
// missing highlight isn't just the result of an empty caption.
TEST(PageContainerTest, DisabledCaptionTextIsEmbossedOnlyWithoutTheFlatTextFlag)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const std::set<COLORREF> embossed = DisabledCaptionTextColors(*base);
    EXPECT_TRUE(embossed.count(base->ColorByIndex(COLOR_3DHIGHLIGHT)));
    EXPECT_TRUE(embossed.count(base->ColorByIndex(1017)));
    const std::set<COLORREF> flat = DisabledCaptionTextColors(*xp);
    EXPECT_TRUE(flat.count(xp->ColorByIndex(1017)));
    // Where the system colours make the highlight equal to the text colour, its absence can't be
    // tested, because the text itself would supply it.
    if (xp->ColorByIndex(COLOR_3DHIGHLIGHT) != xp->ColorByIndex(1017)) {
        EXPECT_FALSE(flat.count(xp->ColorByIndex(COLOR_3DHIGHLIGHT)));
    }
}

} // namespace
