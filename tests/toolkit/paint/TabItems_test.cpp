// Tab items and the strip around them in the themes: default colours of the classic items, the Studio
// outlines point by point, the band colours, and the size, rectangle and layout answers per theme.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/ops/tabs/VzStudioTabContent.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"
#include "toolkit/bars/tabs/VzTabMdiWnd.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"
#include "toolkit/bars/tabs/VzThemedTabCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

// RGB() leaves the top byte zero, so a value with all bits set can never be a real colour and can
// stand for "none given", which leaves the choice to the theme.
constexpr COLORREF kNone = COLORREF(-1);
// 50 by 20 pixels, inset in the 70 by 30 surface, so that what a theme draws just outside the
// rectangle, such as column 9 or row 2, still lands on the surface and can be checked.
constexpr RECT kItem = {10, 4, 60, 24};

// Paints an item with no text, icon, source object or colours, so the pixels that appear are the
// theme's own shape. The helper takes bHorz before bTopLeft while PaintTabItem takes bTopLeft
// first; the compiler cannot catch a swap, both being bool.
void PaintItem(CVzPaintManager& theme, Surface& surface, bool bHorz, bool bTopLeft, bool bSelected,
               bool bGrouped, RECT rcItem = kItem)
{
    const RECT area = {0, 0, surface.Width(), surface.Height()};
    theme.PaintTabItem(surface.Dc(), area, bTopLeft, bHorz, bSelected, false, bGrouped, false, false, rcItem,
                       0, 0, &theme.fontNormal, nullptr, nullptr, nullptr, 0, kNone, kNone, kNone, kNone,
                       kNone, false);
}

TEST(TabItemTest, ClassicDefaultColoursOfTheShapes)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        bool selected, grouped;
        // The sampled pixel, in surface coordinates. The separator of kItem is at column 59, the
        // last one inside its right edge of 60, and starts at row 4 + 2 = 6.
        POINT at;
        // An index for ColorByIndex, not a COLORREF; the theme under test turns it into the
        // colour.
        int color;
    } rows[] = {
        // Unselected, ungrouped: only the separator column at the right, 2 pixels short of the ends.
        {"base separator", base.get(), false, false, {59, 6}, COLOR_3DLIGHT},
        {"xp separator", xp.get(), false, false, {59, 6}, COLOR_3DSHADOW},
        // Selected: the light outline at the left, the fill inside.
        {"base selected edge", base.get(), true, false, {9, 10}, COLOR_3DHIGHLIGHT},
        {"base selected fill", base.get(), true, false, {30, 6}, COLOR_3DFACE},
        {"xp selected fill", xp.get(), true, false, {30, 6}, 2000},
        {"xp selected dark edge", xp.get(), true, false, {59, 10}, COLOR_3DDKSHADOW},
        // Grouped: a face-coloured button framed in the shadow colour.
        {"base grouped frame", base.get(), false, true, {10, 2}, COLOR_3DSHADOW},
        {"xp grouped fill", xp.get(), false, true, {30, 10}, COLOR_3DFACE},
    };
    for (const auto& row : rows) {
        Surface surface(70, 30);
        PaintItem(*row.theme, surface, true, true, row.selected, row.grouped);
        // The expected colour is asked of the theme being painted, so the rows hold under whatever
        // system colours the test machine has.
        EXPECT_EQ(surface.Pixel(row.at.x, row.at.y), row.theme->ColorByIndex(row.color)) << row.name;
    }
    Surface separator(70, 30);
    PaintItem(*base, separator, true, true, false, false);
    // The rows above sample single pixels and would miss stray drawing; the bounds close that gap.
    // Rows 6 to 21 are the item's 4 to 24 less 2 at both ends.
    EXPECT_EQ(separator.PaintedBounds(), CRect(59, 6, 60, 22)) << "nothing but the separator";
}

// An item painted for a source object, with a text and a background colour of its caller's choosing.
std::vector<COLORREF> PaintFor(CVzPaintManager& theme, CObject* pSource, COLORREF clrBk, LPCWSTR sText = nullptr,
                               bool bSelected = false)
{
    // A new surface for every call keeps one picture from showing through in the next, so two
    // results differ only through the arguments.
    Surface surface(70, 30);
    const RECT area = {0, 0, 70, 30};
    // The item index is fixed at 0, so a strip passed as pSource is asked about its first item.
    // The 20 and 14 are the text's size as told to the painter, not measured from sText.
    theme.PaintTabItem(surface.Dc(), area, true, true, bSelected, false, false, false, false, kItem, 20, 14,
                       &theme.fontNormal, sText, nullptr, pSource, 0, kNone, clrBk, kNone, kNone, kNone, false);
    // The picture as 70 * 30 = 2100 colours, row by row, so pixel (x, y) is entry y * 70 + x.
    // Comparing two such vectors compares the pictures point for point.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 70; ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

// A bar button's own state (a ribbon tab page) reaches its tab: disabled text, the hovered frame.
TEST(TabItemTest, ABarButtonsStateReachesItsTab)
{
    // An unselected classic item's text is the highlight colour, the face colour when disabled.
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    CVzBarButton enabled, disabled;
    disabled.ModifyStyle(CVzBarButton::kStyleDisabled);
    const COLORREF face = base->ColorByIndex(COLOR_3DFACE);
    // Counts pixels of the disabled text's colour. The separator is drawn in COLOR_3DLIGHT, which
    // can equal the face colour in some schemes, so a count above zero would prove nothing; two
    // buttons have to be compared.
    const auto faceCount = [&](CVzBarButton& button) {
        const std::vector<COLORREF> pixels = PaintFor(*base, &button, kNone, L"WW");
        return std::count(pixels.begin(), pixels.end(), face);
    };
    EXPECT_GT(faceCount(disabled), faceCount(enabled)) << "disabled text";
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    // GTEST_SKIP returns from the test body, so the classic half has to stay above it to be
    // checked under high contrast as well.
    if (office->IsHighContrast())
        GTEST_SKIP() << "high contrast keeps the XP items";
    CVzBarButton resting, hovered;
    hovered.SetHover(true);
    // Makes sure the button really reports the hover; otherwise equal pictures below would point
    // at the painter instead of the button.
    ASSERT_TRUE(hovered.IsHover());
    // Compared inside EXPECT_TRUE, so a failure reports the message and not lists of pixel values;
    // the same form is used for the other picture comparisons.
    EXPECT_TRUE(PaintFor(*office, &resting, kNone) != PaintFor(*office, &hovered, kNone)) << "hovered frame";
}

// A custom background tints the items of document tabs and of docked and auto-hidden bars' tabs only.
TEST(TabItemTest, CustomBackgroundTintsTheTabsOfDocumentsAndBars)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (office->IsHighContrast())
        GTEST_SKIP() << "high contrast keeps the XP items";
    constexpr COLORREF kTint = RGB(255, 0, 0);
    CVzTabWnd plain;
    CVzTabMdiWnd documents;
    CVzDynTabWnd barTabs;
    CVzDynAutoHideArea autoHide;
    // Selected: the item shows its frame.
    const std::vector<COLORREF> untinted = PaintFor(*office, &plain, kTint, nullptr, true);
    EXPECT_TRUE(untinted == PaintFor(*office, &plain, kNone, nullptr, true)) << "a plain strip ignores the colour";
    // The element type is spelled out because the three addresses have different pointer types,
    // from which a braced list cannot deduce a common one.
    for (CObject* pSource : std::initializer_list<CObject*>{&documents, &barTabs, &autoHide})
        EXPECT_TRUE(PaintFor(*office, pSource, kTint, nullptr, true) != untinted)
            << pSource->GetRuntimeClass()->m_lpszClassName;
}

// A dynamic bar with tab colours of its own has its tab drawn in them, coloured as a selected tab, in
// every theme; a bar without them leaves its tab to the theme.
TEST(TabItemTest, ADynamicBarsOwnTabColoursColourItsTab)
{
    constexpr COLORREF kText = RGB(255, 0, 0), kBk = RGB(0, 0, 255);
    // Declared before the strip, whose item keeps the bar's address as a plain LPARAM: locals are
    // destroyed in reverse order, so the strip goes first and the address stays valid as long as
    // the item exists.
    CVzDynamicControlBar bar;
    CVzDynTabWnd barTabs;
    // The painter is handed the strip and index 0, never the bar itself, so this item's LPARAM is
    // the link through which the bar's colours are found.
    ASSERT_TRUE(barTabs.InsertItem(L"WW", CVzCmdIcon(), 0, -1, LPARAM(&bar), false));
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF selectedText = base->ColorByIndex(COLOR_BTNTEXT);
    const auto count = [](const std::vector<COLORREF>& pixels, COLORREF color) {
        return std::count(pixels.begin(), pixels.end(), color);
    };
    // An unselected classic tab has light text; a bar with colours of its own gets the selected tab's
    // text colour when it gives none, else its own.
    ASSERT_EQ(count(PaintFor(*base, &barTabs, kNone, L"WW"), selectedText), 0) << "a bar without colours";
    // Only a background is given here, which covers the case where the text colour has to fall
    // back to that of a selected tab.
    bar.SetTabColors(kNone, kBk);
    bool bUse = false;
    // Each variable starts with a value other than the expected one, so the call must write all
    // three: bUse goes from false to true, clrText from red to kNone and clrBk from kNone to blue.
    COLORREF clrText = kText, clrBk = kNone;
    ASSERT_TRUE(bar.QueryTabColors(bUse, clrText, clrBk));
    EXPECT_TRUE(bUse && clrText == kNone && clrBk == kBk);
    EXPECT_GT(count(PaintFor(*base, &barTabs, kNone, L"WW"), selectedText), 0);
    bar.SetTabColors(kText, kBk);
    EXPECT_GT(count(PaintFor(*base, &barTabs, kNone, L"WW"), kText), 0);

    const struct
    {
        const char* pszName;
        // The array owns the themes, so all five exist together until the test ends and not just
        // for their own turn in the loop.
        std::unique_ptr<CVzPaintManager> theme;
    } themes[] = {
        {"XP", theme_test::MakeInstalled<CVzPaintManagerXP>()},
        {"Studio 2008", theme_test::MakeInstalled<CVzPaintManagerStudio2008>()},
        {"Studio 2010", theme_test::MakeInstalled<CVzPaintManagerStudio2010>()},
        {"Office 2007", theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>()},
        {"NativeXP", theme_test::MakeInstalled<CVzPaintManagerNativeXP>()},
    };
    for (const auto& theme : themes) {
        // The bar is shared by all rows and still has red and blue from the step before; without
        // this reset the reference picture would be coloured too and equal the second one.
        bar.SetTabColors(kNone, kNone);
        const std::vector<COLORREF> own = PaintFor(*theme.theme, &barTabs, kNone, L"WW");
        bar.SetTabColors(kText, kBk);
        EXPECT_TRUE(PaintFor(*theme.theme, &barTabs, kNone, L"WW") != own) << theme.pszName;
    }
}

// Studio 2010 leaves a ribbon bar's tabs to the Studio 2005 look and gives another ribbon page's selected
// tab a state row of its own.
TEST(TabItemTest, Studio2010RibbonTabs)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast keeps the Studio 2005 items";
    CVzRibbonBar bar;
    CVzRibbonButtonTabPage barTab(&bar);
    // An ordinary button on the same bar, painted with the same arguments as the tab page button,
    // so a difference in the pictures comes from the kind of button alone.
    CVzBarButton barButton(&bar);
    EXPECT_TRUE(PaintFor(*theme, &barTab, kNone) != PaintFor(*theme, &barButton, kNone)) << "a ribbon bar's tab";

    CVzRibbonNodeTabPageCollection pages;
    // Both nodes are constructed with the collection as their parent, in this order, which makes
    // pFirst the page at index 0 that is selected below.
    auto* pFirst = new CVzRibbonNodeTabPage(10, &pages, L"First");
    auto* pSecond = new CVzRibbonNodeTabPage(20, &pages, L"Second");
    pages.SetSelectedTabPage(0);
    // The buttons belong to a ribbon page here and not to a ribbon bar, so they take the theme's
    // other path.
    CVzRibbonPage page;
    CVzRibbonButtonTabPage selectedTab(&page), otherTab(&page);
    selectedTab.SetCmdNode(pFirst);
    otherTab.SetCmdNode(pSecond);
    ASSERT_TRUE(selectedTab.IsSelectedTab());
    ASSERT_FALSE(otherTab.IsSelectedTab());
    // Both calls pass bSelected as true, so the painter's flag cannot explain a difference; what
    // differs is the answer of IsSelectedTab, checked just above.
    EXPECT_TRUE(PaintFor(*theme, &selectedTab, kNone, nullptr, true) !=
                PaintFor(*theme, &otherTab, kNone, nullptr, true))
        << "the selected page's row";
}

// Under visual styles a selected Studio 2008 tab reaches 2 pixels over each neighbour it has.
TEST(TabItemTest, Studio2008SelectedTabOverlapsItsNeighbours)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    if (theme->IsHighContrast() || !CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "the plain outline";
    CVzTabMdiWnd tabs;
    // Three is the smallest count that gives every case: item 0 has a neighbour only on the right,
    // item 1 on both sides and item 2 only on the left.
    for (int i = 0; i < 3; ++i)
        tabs.InsertItem(L"", CVzCmdIcon(), 0, -1, 0, false);
    ASSERT_EQ(tabs.GetItemCount(), 3);
    const RECT area = {0, 0, 70, 30};
    // Every index is painted into the same kItem rectangle, so the bounds can be compared directly
    // although the items would lie side by side in a real strip.
    const auto bounds = [&](int nItem) {
        Surface surface(70, 30);
        theme->PaintTabItem(surface.Dc(), area, true, true, true, false, false, false, false, kItem, 0, 0,
                            &theme->fontNormal, nullptr, nullptr, &tabs, nItem, kNone, kNone, kNone, kNone, kNone,
                            false);
        return surface.PaintedBounds();
    };
    const CRect first = bounds(0), middle = bounds(1), last = bounds(2);
    ASSERT_FALSE(middle.IsRectEmpty());
    // The middle item is the measure because it overlaps on both sides. If it spans columns 8 to
    // 62, the first must span 10 to 62 and the last 8 to 60.
    EXPECT_EQ(first.left, middle.left + 2);
    EXPECT_EQ(first.right, middle.right);
    EXPECT_EQ(last.left, middle.left);
    EXPECT_EQ(last.right, middle.right - 2);
}

TEST(TabItemTest, Studio2005CompactTabOutlines)
{
    const RECT r = {10, 20, 50, 40};
    const std::vector<POINT> top = CVzPaintManagerStudio2005::TabOutlinePoints(r, 0);
    // The path runs from the open bottom up the left side, across the top and down the right, with
    // 2 pixels cut off both corners: (10, 22) to (12, 20) and (48, 20) to (50, 22).
    const std::vector<POINT> expected = {{10, 39}, {10, 22}, {12, 20}, {48, 20}, {50, 22}, {50, 40}};
    // Must stop the test on a mismatch, as the loop runs over top's size and uses the same index
    // in expected.
    ASSERT_EQ(top.size(), expected.size());
    for (size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(top[i].x, expected[i].x) << i;
        EXPECT_EQ(top[i].y, expected[i].y) << i;
    }
    const struct
    {
        int orientation;
        POINT first, last;
    } rows[] = {{1, {10, 20}, {50, 19}}, {2, {49, 20}, {50, 40}}, {3, {10, 20}, {9, 40}}};
    for (const auto& row : rows) {
        const std::vector<POINT> points = CVzPaintManagerStudio2005::TabOutlinePoints(r, row.orientation);
        EXPECT_EQ(points.front().x, row.first.x) << row.orientation;
        EXPECT_EQ(points.front().y, row.first.y) << row.orientation;
        EXPECT_EQ(points.back().x, row.last.x) << row.orientation;
        EXPECT_EQ(points.back().y, row.last.y) << row.orientation;
    }

    // Docking style 3: the selected tab is outlined with cut corners and filled near-white; an unselected
    // one shows only a separator at its right.
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    const COLORREF outline = theme->ColorByIndex(COLOR_3DSHADOW);
    Surface selected(70, 30);
    PaintItem(*theme, selected, true, true, true, false);
    // For kItem the outline comes up to (10, 4 + 2) and turns to (10 + 2, 4), so these two pixels
    // are on it and the corner (10, 4) between them stays unpainted.
    EXPECT_EQ(selected.Pixel(10, 6), outline);
    EXPECT_EQ(selected.Pixel(12, 4), outline);
    EXPECT_EQ(selected.Pixel(10, 4), kBackground) << "cut corner";
    EXPECT_EQ(selected.Pixel(30, 10), RGB(252, 252, 254));
    // Selected in a grouped strip: outlined, not filled.
    Surface grouped(70, 30);
    PaintItem(*theme, grouped, true, true, true, true);
    // Guards the next check, which an item that painted nothing would pass as well.
    EXPECT_NE(grouped.PaintedBounds(), CRect()) << "the outline";
    EXPECT_EQ(grouped.Pixel(30, 10), kBackground);
    Surface unselected(70, 30);
    PaintItem(*theme, unselected, true, true, false, false);
    // One column further right than the classic separator, at the item's right edge itself, and
    // from 3 pixels below its top to 2 above its bottom: 4 + 3 = 7 and 24 - 2 = 22.
    EXPECT_EQ(unselected.PaintedBounds(), CRect(60, 7, 61, 22));
}

// On a vertical strip the close button ends the text only in the NativeXP placement: the Studio looks
// centre a vertical caption in the whole content.
TEST(TabItemTest, OnAVerticalStripOnlyNativeXPEndsTheTextAtTheCloseButton)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    LOGFONT lf = {};
    theme->fontNormal.GetLogFont(&lf);
    // Tenths of a degree: 2700 turns the text to run downward along the vertical strip.
    lf.lfEscapement = lf.lfOrientation = 2700;
    CFont turned;
    ASSERT_TRUE(turned.CreateFontIndirect(&lf));
    CVzCmdIcon closeIcon;
    const auto paint = [&](bool bClose, bool bCloseEndsVerticalText) {
        VzTabs::StudioContent content;
        content.rcContent = {4, 4, 24, 196};
        content.bHorz = false;
        content.bCenteredText = true;
        // The length along the text, which on a vertical strip runs down the content's 192 pixels;
        // cyText is the extent across it.
        content.cxText = 40;
        content.cyText = 14;
        content.pFont = &turned;
        content.sText = L"Readings";
        content.bNoPrefix = true;
        content.clrText = RGB(0, 0, 0);
        if (bClose) {
            // No image was put into closeIcon, so the painted bounds remain those of the caption.
            // A visible icon in rows 100 to 116 would push the bounds past the limit checked at
            // the end.
            content.pCloseIcon = &closeIcon;
            content.rcClose = {6, 100, 22, 116};
        }
        content.bCloseEndsVerticalText = bCloseEndsVerticalText;
        auto surface = std::make_unique<Surface>(30, 200);
        VzTabs::PaintStudioContent(surface->Dc(), *theme, content);
        return surface->PaintedBounds();
    };
    const CRect alone = paint(false, false);
    // If nothing were drawn, the comparison below would hold between two empty rectangles.
    ASSERT_FALSE(alone.IsRectEmpty());
    EXPECT_EQ(paint(true, false), alone) << "Studio: the caption stays centred in the content";
    const CRect ended = paint(true, true);
    // Centred between 4 and 196, a length of 40 takes about rows 80 to 120 and crosses the button;
    // centred between 4 and the button's top at 100, it takes about 32 to 72.
    EXPECT_LT(ended.bottom, 100) << "NativeXP: the caption is centred above the close button";
}

TEST(TabItemTest, Studio2008PlainOutlineMovesTowardThePage)
{
    const struct
    {
        int orientation;
        bool selected;
        POINT first, last;
    } rows[] = {
        {0, false, {10, 42}, {50, 42}}, {0, true, {10, 41}, {50, 41}},  {1, false, {10, 20}, {50, 19}},
        {1, true, {10, 19}, {50, 18}},  {2, false, {52, 20}, {52, 40}}, {3, false, {10, 20}, {9, 40}},
    };
    for (const auto& row : rows) {
        // Built anew for each row, so whatever the call does to the rectangle cannot carry over
        // into the next one.
        RECT r = {10, 20, 50, 40};
        const std::vector<POINT> points =
            CVzPaintManagerStudio2008::PlainTabOutline(r, row.orientation, row.selected, false);
        // Four points mean square corners, against six with the cut corners of the Studio 2005
        // outline.
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points.front().x, row.first.x) << row.orientation << row.selected;
        EXPECT_EQ(points.front().y, row.first.y) << row.orientation << row.selected;
        EXPECT_EQ(points.back().x, row.last.x) << row.orientation << row.selected;
        EXPECT_EQ(points.back().y, row.last.y) << row.orientation << row.selected;
    }
}

TEST(TabStripTest, ClassicClientAreaIsDarkWithAFaceBandAndItsEdgeLine)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    // The items take rows 0 to 19 and the band rows 20 to 29. The strip tests sample row 5 for the
    // items' background, row 20 for the edge line, which is the band's first row, and row 25 for
    // the band's inside.
    const RECT client = {0, 0, 60, 30}, items = {0, 0, 60, 20}, band = {0, 20, 60, 30};
    Surface surface(60, 30);
    base->PaintTabClientArea(surface.Dc(), client, items, band, 0, false, nullptr);
    EXPECT_EQ(surface.Pixel(5, 5), base->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(surface.Pixel(5, 20), base->ColorByIndex(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(surface.Pixel(5, 25), base->ColorByIndex(COLOR_3DFACE));
    Surface grouped(60, 30);
    base->PaintTabClientArea(grouped.Dc(), client, items, band, 0, true, nullptr);
    // In a grouped strip both the dark background and the light edge line give way to the face
    // colour.
    EXPECT_EQ(grouped.Pixel(5, 5), base->ColorByIndex(COLOR_3DFACE));
    EXPECT_EQ(grouped.Pixel(5, 20), base->ColorByIndex(COLOR_3DFACE));
}

TEST(TabStripTest, Studio2010BandIgnoresTheStoredAlpha)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    CVzTabMdiWnd tabs;
    const RECT client = {0, 0, 60, 30}, items = {0, 0, 60, 20}, band = {0, 20, 60, 30};
    Surface surface(60, 30);
    theme->PaintTabClientArea(surface.Dc(), client, items, band, 0, false, &tabs);
    EXPECT_EQ(surface.Pixel(5, 25), RGB(206, 212, 223));
    Surface grouped(60, 30);
    theme->PaintTabClientArea(grouped.Dc(), client, items, band, 0, true, &tabs);
    // A grouped strip gets no band: the surface shows through at a point where the ungrouped one
    // has the band's colour.
    EXPECT_EQ(grouped.Pixel(5, 25), kBackground);
}

// The system tab control's themed wrapper gets the Studio 2010 strip too: the band in the theme's colour.
TEST(TabStripTest, Studio2010GivesTheThemedTabControlItsBand)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast keeps the Studio 2005 strip";
    CVzThemedTabCtrl tabs;
    const RECT client = {0, 0, 60, 30}, items = {0, 0, 60, 20}, band = {0, 20, 60, 30};
    Surface surface(60, 30);
    theme->PaintTabClientArea(surface.Dc(), client, items, band, 0, false, &tabs);
    EXPECT_EQ(surface.Pixel(5, 25), RGB(206, 212, 223));
}

// A OneNote-style strip keeps the classic border under visual styles.
TEST(TabStripTest, VisualStylesFrameAOneNoteStripClassically)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: every strip is framed classically";
    CVzTabOneNoteWnd oneNote;
    CVzTabMdiWnd plain;
    Surface framed(40, 20), unframed(40, 20);
    native->PaintTabNcBorder(framed.Dc(), RECT{0, 0, 40, 20}, &oneNote);
    native->PaintTabNcBorder(unframed.Dc(), RECT{0, 0, 40, 20}, &plain);
    // The left edge in the shadow and the right edge in the highlight colour make the strip look
    // sunken; column 39 is the last of the 40.
    EXPECT_EQ(framed.Pixel(0, 10), native->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(framed.Pixel(39, 10), native->ColorByIndex(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(unframed.Pixel(0, 10), kBackground);
}

// The Studio strips show a white band under a selected item, the window's face without one.
TEST(TabStripTest, StudioBandIsWhiteUnderASelectedItem)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    if (theme->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "the XP strip";
    CVzTabMdiWnd tabs;
    const RECT client = {0, 0, 60, 30}, items = {0, 0, 60, 20}, band = {0, 20, 60, 30};
    // Painted while the strip has no items, hence no selection; the same strip gets its page only
    // afterwards, so the two pictures differ by the selection alone.
    Surface empty(60, 30);
    theme->PaintTabClientArea(empty.Dc(), client, items, band, 0, false, &tabs);
    EXPECT_EQ(empty.Pixel(5, 25), theme->ColorByIndex(1000));
    tabs.InsertItem(L"Page", CVzCmdIcon(), 0, -1, 0, false);
    tabs.SelectItem(0, false, false);
    // The band's colour hangs on the selection, so a strip that did not take it has to fail here
    // and not as a wrong colour below.
    ASSERT_EQ(tabs.GetSelectedIndex(), 0);
    Surface selected(60, 30);
    theme->PaintTabClientArea(selected.Dc(), client, items, band, 0, false, &tabs);
    EXPECT_EQ(selected.Pixel(5, 25), RGB(252, 252, 254));
    EXPECT_EQ(selected.Pixel(5, 20), theme->ColorByIndex(COLOR_3DSHADOW));
}

// The Office 2003 strip continues the frame's background and draws its own band only for the strips of
// the frame's layout (and the MDI and docking strips); a tab window kept out of that layout is drawn the
// XP way.
TEST(TabStripTest, Office2003BandIsForStripsInTheFramesLayout)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (theme->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "the XP strip";
    // The edge line in row 20 tells the two looks apart by these colours; if they were equal, its
    // checks would pass for either look.
    ASSERT_NE(theme->ColorByIndex(COLOR_3DSHADOW), theme->ColorByIndex(COLOR_3DHIGHLIGHT));
    const RECT client = {0, 0, 60, 30}, items = {0, 0, 60, 20}, band = {0, 20, 60, 30};
    CVzTabWnd inLayout, apart;
    // The one setting in which the two strips differ; it takes this strip out of the frame's
    // layout.
    apart.m_bDockBySizeParent = false;
    Surface framed(60, 30), plain(60, 30);
    theme->PaintTabClientArea(framed.Dc(), client, items, band, 0, false, &inLayout);
    theme->PaintTabClientArea(plain.Dc(), client, items, band, 0, false, &apart);
    EXPECT_EQ(framed.Pixel(5, 20), theme->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(framed.Pixel(5, 25), theme->ColorByIndex(1000));
    EXPECT_EQ(plain.Pixel(5, 5), theme->ColorByIndex(2001));
    EXPECT_EQ(plain.Pixel(5, 20), theme->ColorByIndex(COLOR_3DHIGHLIGHT));
}

TEST(TabStripTest, SizesRectanglesAndLayoutPerTheme)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto studio2005 = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    auto studio2010 = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        // What each theme makes of an item of 40 by 20 pixels: Studio 2010 adds 4 and 2, Office
        // 2007 adds 6 and 6, the other two add nothing.
        SIZE grown;
        // How far the left edge of an item's rectangle moves to the right.
        int shift;
        int first, extra, margin;
        bool hover;
    } rows[] = {
        {"base", base.get(), {40, 20}, 0, 4, 2, 2, false},
        {"studio 2005", studio2005.get(), {40, 20}, 1, 0, 2, 2, false},
        {"studio 2010", studio2010.get(), {44, 22}, 1, 4, 4, 2, true},
        {"office 2007", office.get(), {46, 26}, 0, 4, 2, 2, true},
    };
    // Needed for its device context alone; nothing is painted or compared here.
    Surface surface;
    for (const auto& row : rows) {
        SIZE size = {40, 20};
        // The calls in this loop pass null for the tab window, so the answers are those a theme
        // gives without knowing the strip.
        row.theme->AdjustTabItemSize(nullptr, 1, surface.Dc(), size);
        EXPECT_EQ(size.cx, row.grown.cx) << row.name;
        EXPECT_EQ(size.cy, row.grown.cy) << row.name;
        RECT r = {10, 0, 50, 20};
        row.theme->AdjustTabItemRect(r, nullptr);
        EXPECT_EQ(r.left, 10 + row.shift) << row.name;
        int first = 0, extra = 0, margin = 0;
        row.theme->QueryTabItemLayoutMetrics(nullptr, first, extra, margin);
        EXPECT_EQ(first, row.first) << row.name;
        EXPECT_EQ(extra, row.extra) << row.name;
        EXPECT_EQ(margin, row.margin) << row.name;
        EXPECT_EQ(row.theme->IsTabItemHoverTracked(nullptr), row.hover) << row.name;
        int gap = -1;
        // The return value is what counts: false from every theme in the table, so none of them
        // sets a page gap of its own for an unknown strip.
        EXPECT_FALSE(row.theme->QueryTabStripPageGap(gap, 0, nullptr)) << row.name;
    }
}

} // namespace
