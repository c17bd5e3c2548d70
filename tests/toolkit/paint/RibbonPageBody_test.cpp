// The ribbon page body and its groups by theme: the visual styles' taller body and wider bottom margin,
// the classic and Studio gradients, the first release's empty group right of the last group, the
// collapsed group's icon in its frame and room for its text, and the classic group's caption strip.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using PaintTest::IsNear;
using PaintTest::kBackground;
using PaintTest::Surface;

// The first part compares heights, the second margins. Both go by difference or by case: the extra
// height depends on the DPI, the extra margin on the level of the visual styles.
TEST(RibbonPageBodyTest, VisualStylesBodyIsTallerAboveNinetySixDpiAndKeepsMoreRoomBelow)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    for (const int dpi : {96, 120, 144}) {
        // Both heights are taken under the same override, so whatever they share cancels out and
        // only the extra remains: 0 at 96 DPI, 2 at 120 and at 144.
        theme_test::DpiOverride override(dpi, dpi);
        EXPECT_EQ(native->GetRibbonPageBodyHeight(nullptr),
                  base->GetRibbonPageBodyHeight(nullptr) + (dpi > 96 ? 2 : 0))
            << dpi << " DPI";
    }
    // Only level 0 keeps the classic bottom margin of 3; levels 1, 5 and 6 all answer 5, so the
    // level's exact value makes no difference once it is not 0.
    const struct
    {
        int level;
        int bottom;
    } rows[] = {{0, 3}, {1, 5}, {5, 5}, {6, 5}};
    for (const auto& row : rows) {
        theme_test::LevelTheme<CVzPaintManagerNativeXP> styled(row.level, row.level != 0);
        // The -9 is a value that no row expects, so a method that left the out rectangle untouched
        // would be noticed.
        RECT rcMargins = {-9, -9, -9, -9};
        EXPECT_EQ(CRect(styled.GetRibbonPageMargins(rcMargins, nullptr)), CRect(3, 3, 3, row.bottom))
            << "level " << row.level;
        EXPECT_EQ(CRect(rcMargins), CRect(3, 3, 3, row.bottom)) << "level " << row.level;
    }
}

// Returns a factory instead of a theme, so that a table can name many theme types while each theme
// is built only when its row runs. The theme is later deleted through a CVzPaintManager pointer,
// so that class must keep a virtual destructor.
template <class Theme> std::function<std::unique_ptr<CVzPaintManager>()> Maker()
{
    return [] { return std::unique_ptr<CVzPaintManager>(theme_test::MakeInstalled<Theme>().release()); };
}

TEST(RibbonPageBodyTest, PageAndGroupMetricsOfEachTheme)
{
    // One skinned theme is enough to ask, and it is a temporary that is gone before the table is
    // built.
    if (theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>()->IsHighContrast())
        GTEST_SKIP() << "the skinned themes answer as the classic ones in high contrast";
    // The order is left, top, right, bottom. The skinned popup margins are partly negative: a
    // bottom of -2 is a real answer and not a sign of failure.
    const CRect kClassic(3, 3, 3, 3), kNone(0, 0, 0, 0), kLuna(4, 3, 3, 4);
    const CRect kPopupBase(2, 2, 2, 2), kPopupFlat(1, 1, 1, 1), kPopupSkinned(-1, 0, -1, -2);
    // The columns follow the order of the checks in the loop below, except that the two rectangles
    // come last. A new theme needs a value in every column, as the fields have no defaults that
    // would make sense.
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<CVzPaintManager>()> make;
        int nMinimized;
        bool bCaptionTop, bCaptionInPopup;
        int nSideMargin, nToolTop, nRowGap;
        CRect rcPage, rcPopup;
    } rows[] = {
        {"classic", Maker<CVzPaintManager>(), 0, true, false, 1, -1, 1, kClassic, kPopupBase},
        {"XP", Maker<CVzPaintManagerXP>(), 0, true, false, 1, -1, 1, kClassic, kPopupFlat},
        {"Office 2003", Maker<CVzPaintManagerOffice2003>(), 0, true, false, 1, -1, 1, kClassic, kPopupFlat},
        {"Studio 2005", Maker<CVzPaintManagerStudio2005>(), 0, true, false, 1, -1, 1, kClassic, kPopupFlat},
        {"2007 first release", Maker<CVzPaintManagerOffice2007_R1>(), 0, true, false, 0, 0, 0, kNone,
         kPopupFlat},
        {"2007 Luna blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), 2, false, true, 1, 0, 1, kLuna,
         kPopupSkinned},
        {"2007 third Luna blue", Maker<CVzPaintManagerOffice2007_R3_LunaBlue>(), 2, false, true, 1, 0, 1,
         kLuna, kPopupSkinned},
        {"2010 Blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), 0, false, true, 0, 0, 1, kNone,
         kPopupSkinned},
        {"2010 first release", Maker<CVzPaintManagerOffice2010_R1>(), 0, false, true, 0, 0, 1, kNone,
         kPopupSkinned},
        // In high contrast a skinned theme answers as Office 2003.
        {"2007 Luna blue in high contrast",
         Maker<theme_test::HighContrastTheme<CVzPaintManagerOffice2007_R2_LunaBlue>>(), 0, true, false, 1, -1,
         1, kClassic, kPopupFlat},
    };
    for (const auto& row : rows) {
        // The theme is made inside the loop and destroyed at the end of the pass, so no two themes
        // of the table exist at the same time.
        const auto theme = row.make();
        SCOPED_TRACE(row.name);
        EXPECT_EQ(theme->GetRibbonMinimizedPageHeight(nullptr), row.nMinimized);
        EXPECT_EQ(theme->IsRibbonGroupCaptionAtTop(nullptr), row.bCaptionTop);
        EXPECT_EQ(theme->ShowRibbonGroupCaptionInPopup(nullptr), row.bCaptionInPopup);
        // Asked for both values of the flag, because the margin must be the same on either side in
        // all the themes listed.
        EXPECT_EQ(theme->GetRibbonGroupSideMargin(nullptr, true), row.nSideMargin);
        EXPECT_EQ(theme->GetRibbonGroupSideMargin(nullptr, false), row.nSideMargin);
        EXPECT_EQ(theme->GetRibbonToolGroupTopOffset(nullptr), row.nToolTop);
        EXPECT_EQ(theme->GetRibbonToolGroupRowGap(nullptr), row.nRowGap);
        // The margins come back both in the out rectangle and as the answer.
        RECT rcPage = {-9, -9, -9, -9}, rcPopup = {-9, -9, -9, -9};
        // This call fills rcPage as well, so it must come before the check of rcPage on the next
        // line, which would otherwise still see -9.
        EXPECT_EQ(CRect(theme->GetRibbonPageMargins(rcPage, nullptr)), row.rcPage);
        EXPECT_EQ(CRect(rcPage), row.rcPage);
        EXPECT_EQ(CRect(theme->GetRibbonPopupPageMargins(rcPopup, nullptr)), row.rcPopup);
        EXPECT_EQ(CRect(rcPopup), row.rcPopup);
    }
}

// A classic theme that notes the cookie of every colour request.
class CCookieTheme : public CVzPaintManager
{
public:
    // Painting code that asks for colours through this virtual method ends up here, which is how
    // the test sees the requests. The defaults repeat those that callers rely on: a caller that
    // leaves out lParam is noted with cookie 0.
    COLORREF ColorByIndex(int nIndex, CObject* pSource = nullptr, LPARAM lParam = 0) const override
    {
        m_cookies.push_back(lParam);
        // The real colour is still returned, so the painting runs as it would without the
        // recording.
        return CVzPaintManager::ColorByIndex(nIndex, pSource, lParam);
    }
    // Mutable because ColorByIndex is const and yet has to add to it.
    mutable std::vector<LPARAM> m_cookies;
};

TEST(RibbonPageBodyTest, ClassicPageAndGroupPassTheCallersCookieToEveryColour)
{
    // Must not be 0, which is the default of ColorByIndex: a request that forgot to pass the
    // cookie on could not be told apart.
    constexpr LPARAM kCookie = 0x5A17;
    CCookieTheme theme;
    theme_test::Install(theme);
    CVzRibbonNode node(100, 100);
    // Gives the group a text, so that painting it has a caption to deal with.
    node.SetToolbarText(L"Group");
    CVzRibbonButtonGroup group;
    group.SetCmdNode(&node);
    const RECT rect = {0, 0, 60, 80};
    const struct
    {
        const char* name;
        std::function<void(CDC&)> paint;
    } rows[] = {
        {"page body", [&](CDC& dc) { theme.PaintRibbonPageBackground(dc, rect, nullptr, kCookie); }},
        {"group", [&](CDC& dc) { theme.PaintRibbonGroup(dc, rect, &group, kCookie); }},
    };
    for (const auto& row : rows) {
        Surface surface(60, 80);
        // Drops the cookies of the row before and any requests made outside the painting.
        theme.m_cookies.clear();
        row.paint(surface.Dc());
        // Without this check a painter that asked for no colour at all would pass, since the loop
        // below would have nothing to compare.
        EXPECT_FALSE(theme.m_cookies.empty()) << row.name;
        for (const LPARAM lParam : theme.m_cookies)
            EXPECT_EQ(lParam, kCookie) << row.name;
    }
    // The node is a local of this test, so the group lets go of it before either is destroyed.
    group.SetCmdNode(nullptr);
}

TEST(RibbonPageBodyTest, ClassicBodiesRunTheirGradientAndFrameByTheme)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    // The two gradients run in opposite directions: the base theme from highlight down to face,
    // Studio from face down to highlight. The top left of the frame differs too, being highlight
    // in the base theme and shadow in Studio.
    const struct
    {
        CVzPaintManager* theme;
        int top, bottom, frameTopLeft;
    } rows[] = {
        {base.get(), COLOR_BTNHIGHLIGHT, COLOR_3DFACE, COLOR_BTNHIGHLIGHT},
        {studio.get(), COLOR_3DFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
    };
    for (const auto& row : rows) {
        CVzPaintManager& theme = *row.theme;
        SCOPED_TRACE(theme.GetRuntimeClass()->m_lpszClassName);
        Surface surface(60, 40);
        theme.PaintRibbonPageBackground(surface.Dc(), RECT{0, 0, 60, 40}, nullptr);
        // With a width of 60 the body covers x = 2 to 57, so 1 and 58 are the nearest pixels
        // outside it, and 2 and 57 below belong to the frame.
        EXPECT_EQ(surface.Pixel(1, 20), kBackground) << "2 pixels left at each side";
        EXPECT_EQ(surface.Pixel(58, 20), kBackground);
        EXPECT_EQ(surface.Pixel(2, 0), theme.ColorByIndex(row.frameTopLeft));
        EXPECT_EQ(surface.Pixel(57, 39), theme.ColorByIndex(COLOR_BTNSHADOW));
        // Rows 1 and 38 lie just inside the frame. The gradient may already have moved a step from
        // its end colour there, hence the tolerance of 12.
        EXPECT_TRUE(IsNear(surface.Pixel(30, 1), theme.ColorByIndex(row.top), 12));
        EXPECT_TRUE(IsNear(surface.Pixel(30, 38), theme.ColorByIndex(row.bottom), 12));
    }
}

// A skinned look without its page body skin leaves the page's own background: nothing is drawn.
TEST(RibbonPageBodyTest, SkinnedBodyWithoutItsSkinDrawsNothing)
{
    const std::unique_ptr<CVzPaintManagerOffice2007_Impl> themes[] = {
        theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>(),
        theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>()};
    if (themes[0]->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic body";
    for (const auto& theme : themes) {
        // The theme was installed with its skins, so the body skin is emptied here to produce the
        // case under test.
        theme->m_bmpRibbonPageBody.Empty();
        Surface surface(60, 40);
        theme->PaintRibbonPageBackground(surface.Dc(), RECT{0, 0, 60, 40}, nullptr);
        EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty()) << theme->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(RibbonPageBodyTest, VisualStylesPaintTheTabPaneInsideTheSideStrips)
{
    // Without visual styles there is no tab pane to compare, and the last check would find no
    // difference from the classic gradient.
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: the classic body";
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    auto classic = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(60, 40), classicSurface(60, 40);
    native->PaintRibbonPageBackground(surface.Dc(), RECT{0, 0, 60, 40}, nullptr);
    classic->PaintRibbonPageBackground(classicSurface.Dc(), RECT{0, 0, 60, 40}, nullptr);
    const CRect painted = surface.PaintedBounds();
    EXPECT_FALSE(painted.IsRectEmpty());
    // The strips are 2 pixels wide at each side, as in the classic body. The right bound of a
    // rectangle is exclusive, so 58 means that x = 57 is the last painted pixel.
    EXPECT_GE(painted.left, 2);
    EXPECT_LE(painted.right, 58);
    // Counts pixels that differ from the classic body painted into the same rectangle; a single
    // one is enough to show that another painter ran.
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            differing += surface.Pixel(x, y) != classicSurface.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, 0) << "the tab pane, not the classic gradient";
}

TEST(RibbonPageBodyTest, FirstReleaseShowsAnEmptyGroupRightOfTheLastGroup)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R1>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic body";
    // Three flat colours replace the skins, so that the colour of a pixel tells which image it
    // came from.
    constexpr COLORREF kBody = RGB(220, 220, 220), kCaption = RGB(200, 0, 0), kGroup = RGB(0, 0, 200);
    ASSERT_TRUE(theme->m_bmpRibbonPageBody.CreateFilled(kBody, SIZE{20, 40}));
    ASSERT_TRUE(theme->m_arrBmpRibbonGroup[0].CreateFilled(kGroup, SIZE{20, 40}));
    // Marks the top of the group image as its caption strip, with the height the theme itself
    // uses, so that the strip and the rest of the group can be checked apart.
    theme->m_arrBmpRibbonGroup[0].FillRectColorAlpha(kCaption,
                                                     RECT{0, 0, 20, theme->m_nRibbonCaptionStripHeight}, 255);
    ASSERT_TRUE(theme->IsRibbonGroupCaptionAtTop(nullptr));

    CVzRibbonPage page;
    auto* pGroup = new CVzRibbonButtonGroup(&page);
    ASSERT_TRUE(page.InsertButtonObject(-1, pGroup, false));
    ASSERT_EQ(page.GetGroupCount(), 1);
    // The group covers x = 10 to 49 and y = 5 to 79 of a surface of 100 x 90. That leaves x = 50
    // onwards free on the right and a band of 10 rows below.
    pGroup->SetRect(RECT{10, 5, 50, 80});
    const int nCaption = theme->GetRibbonGroupCaptionHeight(pGroup);
    ASSERT_GT(nCaption, 4);

    Surface surface(100, 90);
    theme->PaintRibbonPageBackground(surface.Dc(), RECT{0, 0, 100, 90}, &page);
    // Half the caption's height below the group's top, so in the middle of the strip, and at x =
    // 70, right of the group.
    EXPECT_EQ(surface.Pixel(70, 5 + nCaption / 2), kCaption) << "the caption strip runs on";
    EXPECT_EQ(surface.Pixel(70, 60), kGroup) << "the free part shows an empty group";
    EXPECT_EQ(surface.Pixel(70, 85), kBody) << "below the groups";
    // The pixel lies within the group's own rectangle, where painting the page must leave the body
    // showing.
    EXPECT_EQ(surface.Pixel(30, 60), kBody) << "a group paints itself";

    // Without a visible group there is nothing to continue.
    pGroup->SetVisible(false);
    Surface none(100, 90);
    theme->PaintRibbonPageBackground(none.Dc(), RECT{0, 0, 100, 90}, &page);
    // The same pixel showed the empty group above; with the only group hidden it falls back to the
    // body.
    EXPECT_EQ(none.Pixel(70, 60), kBody);
}

TEST(RibbonPageBodyTest, CollapsedGroupsIconSitsInTheUpperPartOfItsFrame)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic group";
    constexpr COLORREF kFrame = RGB(0, 0, 200), kIcon = RGB(200, 0, 0);
    constexpr SIZE kFrameSize = {32, 36};
    // Frame and icon get flat colours, and the frame is larger than the icon, so both can be found
    // in one column of pixels.
    ASSERT_TRUE(theme->m_bmpRibbonCollapsedIconFrame.CreateFilled(kFrame, kFrameSize));
    CVzRibbonNode node(100, 100);
    ASSERT_TRUE(node.GetSmallIcon().GetNormalImage().CreateFilled(kIcon, SIZE{16, 16}));
    CVzRibbonButtonGroup group;
    group.SetCmdNode(&node);
    group.SetCollapsed(true);
    ASSERT_TRUE(group.IsCollapsed());

    Surface surface(60, 90);
    theme->PaintRibbonGroup(surface.Dc(), RECT{0, 0, 60, 90}, &group);
    const int nFrameTop = theme->m_nRibbonCollapsedIconTop;
    int nIconTop = -1;
    // Walks down the middle column until the first icon pixel. If no icon is drawn the result
    // stays -1 and the check below fails.
    for (int y = 0; y < 90 && nIconTop < 0; ++y)
        if (surface.Pixel(30, y) == kIcon)
            nIconTop = y;
    // With a frame height of 36 and an icon height of 16 this is (36 - 16 - 8) / 2 = 6 below the
    // frame's top. Plain centring would give 10, so the icon sits 4 pixels higher.
    EXPECT_EQ(nIconTop, nFrameTop + (kFrameSize.cy - 16 - 8) / 2);
    EXPECT_EQ(surface.Pixel(30, nFrameTop), kFrame);
    group.SetCmdNode(nullptr);
}

// The classic group draws its caption strip whether or not it stands on a bar.
TEST(RibbonPageBodyTest, ClassicGroupDrawsItsCaptionStripOffABarToo)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    CVzRibbonNode node(100, 100, nullptr, 0, L"Clipboard");
    CVzRibbonButtonGroup group;
    group.SetCmdNode(&node);
    ASSERT_EQ(group.GetText(), CString(L"Clipboard"));
    // This is the premise of the test: the group has a text and a node but no bar.
    ASSERT_EQ(group.GetBar(), nullptr);
    const int nCaption = theme->GetRibbonGroupCaptionHeight(&group);
    ASSERT_GT(nCaption, 4);
    ASSERT_TRUE(theme->IsRibbonGroupCaptionAtTop(&group));

    Surface surface(120, 90);
    theme->PaintRibbonGroup(surface.Dc(), RECT{0, 0, 120, 90}, &group);
    const COLORREF clrStrip = theme->ColorByIndex(COLOR_BTNSHADOW);
    // Sampled near the left edge at half the caption's height, where the fill of the strip shows.
    EXPECT_EQ(surface.Pixel(3, nCaption / 2), clrStrip);
    // Ten pixels below the caption the surface is untouched, so the strip does not run on into the
    // group.
    EXPECT_EQ(surface.Pixel(3, nCaption + 10), kBackground);
    group.SetCmdNode(nullptr);
}

// Records the area each text goes to.
template <class Base> class TextAreaProbe : public Base
{
public:
    CRect m_rcLastText;

    // Overrides the virtual text method, so the theme's own group painting hands over the
    // rectangle it worked out. Only the last call is kept, and the text is then drawn as usual.
    void PaintRibbonButtonText(CDC& dc, const CString& strText, const RECT& rect, UINT nFormat, bool bArrow,
                               CVzBitmap* pArrow, CVzBarButton* pButton) override
    {
        m_rcLastText = rect;
        Base::PaintRibbonButtonText(dc, strText, rect, nFormat, bArrow, pArrow, pButton);
    }
};

TEST(RibbonPageBodyTest, CollapsedGroupsTextGetsMoreRoomBelowOnLargerScreensButInTheFirstReleaseMovesUp)
{
    auto r2 = theme_test::MakeInstalled<TextAreaProbe<CVzPaintManagerOffice2007_R2_LunaBlue>>();
    auto r1 = theme_test::MakeInstalled<TextAreaProbe<CVzPaintManagerOffice2007_R1>>();
    if (r2->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the classic group";
    // Without an icon the text starts 16 below the group's top, else 2 below the icon frame (at 2, 4 high).
    constexpr SIZE kFrameSize = {32, 4};
    const CRect kGroup(0, 0, 60, 90);
    const struct
    {
        const char* name;
        CVzPaintManagerOffice2007_Impl* theme;
        CRect* pArea;
        bool bFrame;
        int dpi;
        CRect text;
    } rows[] = {
        {"second release, 96 DPI", r2.get(), &r2->m_rcLastText, false, 96, CRect(0, 16, 60, 90)},
        {"second release, 144 DPI", r2.get(), &r2->m_rcLastText, false, 144, CRect(0, 16, 60, 100)},
        {"second release, icon frame, 96 DPI", r2.get(), &r2->m_rcLastText, true, 96, CRect(0, 8, 60, 90)},
        {"second release, icon frame, 144 DPI", r2.get(), &r2->m_rcLastText, true, 144, CRect(0, 8, 60, 100)},
        {"first release, 144 DPI", r1.get(), &r1->m_rcLastText, false, 144, CRect(0, 11, 60, 85)},
    };
    CVzRibbonNode node(100, 100);
    node.SetToolbarText(L"Group");
    CVzRibbonButtonGroup group;
    group.SetCmdNode(&node);
    group.SetCollapsed(true);
    ASSERT_TRUE(group.IsCollapsed());
    for (const auto& row : rows) {
        // Lasts for one pass, so the DPI of one row does not reach the next.
        theme_test::DpiOverride override(row.dpi, row.dpi);
        // Four rows share one theme object, so each row has to set or remove the frame itself and
        // may not rely on what the row before left.
        if (row.bFrame) {
            ASSERT_TRUE(row.theme->m_bmpRibbonCollapsedIconFrame.CreateFilled(RGB(0, 0, 200), kFrameSize));
            row.theme->m_nRibbonCollapsedIconTop = 2;
        } else {
            row.theme->m_bmpRibbonCollapsedIconFrame.Empty();
        }
        Surface surface(kGroup.Width(), kGroup.Height());
        *row.pArea = CRect();
        // The text area may reach below this surface, to 100 with a height of 90. That does no
        // harm, as the check reads the recorded rectangle and not the pixels. The area was cleared
        // first, so a row that draws no text fails instead of showing an old result.
        row.theme->PaintRibbonGroup(surface.Dc(), kGroup, &group);
        EXPECT_EQ(*row.pArea, row.text) << row.name;
    }
    group.SetCmdNode(nullptr);
}

} // namespace
