// Pop-up show animations: the choice of kind and the per-pixel frame composition.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/menus/window/VzPopupAnimationPixels.h"

#include <cstdlib>
#include <vector>

namespace {

// The three content channels differ, so a mixed-up channel shows in the result. With a black
// background a blend is simply the content scaled down.
constexpr DWORD kBackground = 0x000000, kContent = 0xC86432;

struct CImages
{
    // Declared ahead of the vectors because members are initialised in declaration order and the
    // vector sizes are computed from these two.
    int cx, cy;
    std::vector<DWORD> background, content, frame;
    CImages(int nWidth, int nHeight)
        : cx(nWidth), cy(nHeight), background(size_t(cx * cy), kBackground),
          content(size_t(cx * cy), kContent), frame(size_t(cx * cy), 0)
    {
    }
    bool Compose(int nKind, int p, int q)
    {
        return VzPopupAnimationPixels::Compose(nKind, p, q, cx, cy, background.data(), content.data(),
                                               frame.data());
    }
    // Pixels are stored row by row: in an image 40 wide, (5, 2) is element 85. Nothing checks the
    // range, so x and y must stay inside the image.
    DWORD At(int x, int y) const { return frame[size_t(y * cx + x)]; }
};

} // namespace

// Values such as 11 and -3 fall back to 0, while -1 and -2 are negative but valid and must survive
// AnimationInit unchanged.
TEST(PopupAnimationTest, KindsOutsideTheTableShowWithoutAnimation)
{
    const struct
    {
        int nKind, nExpected;
    } rows[] = {{11, 0}, {-3, 0}, {0, 0}, {4, 4}, {-1, -1}, {-2, -2}, {8, 8}};
    for (const auto& row : rows) {
        CVzPopupMenuWnd menu;
        menu.SetAnimationKind(row.nKind);
        menu.AnimationInit();
        EXPECT_EQ(menu.GetAnimationKind(), row.nExpected) << row.nKind;
        // Only kind 0 leaves the menu idle; the negative kinds that are kept count as animations
        // too.
        EXPECT_EQ(menu.IsAnimationIdle(), row.nExpected == 0) << row.nKind;
    }
}

TEST(PopupAnimationTest, RandomSelectNeverStaysRandom)
{
    int nFades = 0;
    // Fixed seeds make the 200 choices repeatable for a given C runtime.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        CVzPopupMenuWnd menu;
        menu.SetAnimationKind(CVzPopupBaseWnd::kAnimationRandom);
        menu.AnimationInit();
        const int nKind = menu.GetAnimationKind();
        EXPECT_TRUE(nKind >= CVzPopupBaseWnd::kAnimationRoll && nKind <= CVzPopupBaseWnd::kAnimationHoles)
            << nKind;
        // The comparison adds 1 or 0. At 2 in 11, about 36 of the 200 runs are expected to be
        // fades, and the limits below leave wide room for a different random generator.
        nFades += nKind == CVzPopupBaseWnd::kAnimationFade;
    }
    // Fade comes up about twice as often as any other kind (2 in 11).
    EXPECT_GT(nFades, 15);
    EXPECT_LT(nFades, 60);
}

// The flag is set on the root alone, yet the submenu's own request for a fade is overridden, so
// AnimationInit has to take the parent menu into account.
TEST(PopupAnimationTest, BarOwnedMenusShowInstantly)
{
    CVzPopupMenuWnd root;
    root.SetTrackFlags(CVzPopupMenuWnd::TPMX_BAR_OWNED);
    // Created with new and handed to root by the insert; the test never deletes it.
    CVzPopupMenuWnd* pSubMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(root.ItemInsertSubMenu(pSubMenu, -1, L"Sub"));
    pSubMenu->SetAnimationKind(CVzPopupBaseWnd::kAnimationFade);
    pSubMenu->AnimationInit();
    EXPECT_EQ(pSubMenu->GetAnimationKind(), CVzPopupBaseWnd::kAnimationInstant);
}

TEST(PopupAnimationTest, AnimationNames)
{
    EXPECT_EQ(CVzPopupBaseWnd::stat_GetAnimationName(4), L"Fade");
    // Zero is a real entry with a name of its own, unlike values outside the table, which give an
    // empty string.
    EXPECT_EQ(CVzPopupBaseWnd::stat_GetAnimationName(0), L"(none)");
    EXPECT_EQ(CVzPopupBaseWnd::stat_GetAnimationName(11), L"");
    EXPECT_EQ(CVzPopupBaseWnd::stat_GetAnimationName(-1), L"");
}

TEST(PopupAnimationTest, BoxesAtFullProgressShowOnlyTheLowestRowOfEachBand)
{
    // A height of 70 gives two full bands of 32 rows and a last one of 6, so rows 0, 32 and 64
    // must show content and a cut-off band is covered as well.
    CImages images(40, 70);
    ASSERT_TRUE(images.Compose(CVzPopupBaseWnd::kAnimationBoxes, 100, 80));
    for (int y = 0; y < images.cy; ++y)
        EXPECT_EQ(images.At(5, y), y % 32 == 0 ? kContent : kBackground) << y;
    // Nothing changes between two equal progress values.
    EXPECT_FALSE(images.Compose(CVzPopupBaseWnd::kAnimationBoxes, 40, 40));
}

TEST(PopupAnimationTest, FadeBlendsEveryChannel)
{
    CImages images(3, 2);
    ASSERT_TRUE(images.Compose(CVzPopupBaseWnd::kAnimationFade, 40, 20));
    // The channels 200, 100 and 50 at 40 percent become 80, 40 and 20, giving 0x502814.
    // Multiplying before dividing keeps the integer arithmetic exact here.
    EXPECT_EQ(images.At(1, 1), DWORD((0xC8 * 40 / 100) << 16 | (0x64 * 40 / 100) << 8 | (0x32 * 40 / 100)));
}

TEST(PopupAnimationTest, CirclesGrowAndHolesShrink)
{
    // Centre and corner are the telling points: a circle reveals content from the middle outwards,
    // a hole keeps background in the middle until it closes.
    CImages circles(32, 32);
    ASSERT_TRUE(circles.Compose(CVzPopupBaseWnd::kAnimationCircles, 50, 30));
    EXPECT_EQ(circles.At(16, 16), kContent);
    EXPECT_EQ(circles.At(0, 0), kBackground);
    CImages holes(32, 32);
    ASSERT_TRUE(holes.Compose(CVzPopupBaseWnd::kAnimationHoles, 50, 30));
    EXPECT_EQ(holes.At(16, 16), kBackground);
    EXPECT_EQ(holes.At(0, 0), kContent);
    // At full progress a hole has no radius left: nothing is composed.
    EXPECT_FALSE(holes.Compose(CVzPopupBaseWnd::kAnimationHoles, 100, 80));
}

TEST(PopupAnimationTest, TheExpandEffectGrowsTheRevealedBandsFromTheirTopWithinOneStack)
{
    // Three bands of 20 from y = 10; the middle one is revealed by the expansion.
    CVzPopupMenuWnd::VisibleItems items;
    for (int i = 0; i < 3; ++i) {
        CVzPopupMenuWnd::VisibleItemDefinition_t item;
        item.m_nIndex = i;
        item.m_nFlags = i == 1 ? CVzPopupMenuWnd::VisibleItemDefinition_t::kRarelyUsed : 0;
        item.m_rcBand = {0, 10 + 20 * i, 100, 30 + 20 * i};
        items.Add(item);
    }
    // At 50 percent the middle band shows 10 of its 20 rows, 30 to 40. The band below then moves
    // up by the hidden 10, from 50-70 to 40-60. With bEndAtFullStack the whole stack is instead
    // shifted down by those 10, so it ends at 70 and the first band starts at 20. At 0 the middle
    // band is empty, and at 100 every band is in its final place.
    const struct
    {
        int nProgress;
        bool bEndAtFullStack;
        // The source top has no column because it must equal the band's own top in every row.
        int fromBottom[3], toTop[3], toBottom[3];
    } rows[] = {
        {50, false, {30, 40, 70}, {10, 30, 40}, {30, 40, 60}},
        {50, true, {30, 40, 70}, {20, 40, 50}, {40, 50, 70}},
        {0, false, {30, 30, 70}, {10, 30, 30}, {30, 30, 50}},
        {100, false, {30, 50, 70}, {10, 30, 50}, {30, 50, 70}},
    };
    for (const auto& row : rows) {
        CVzPopupMenuWnd::ExpandEffectRectsArray rects;
        CVzPopupMenuWnd::stat_CalcExpandEffectRects(items, row.nProgress, row.bEndAtFullStack, rects);
        // Each item needs a result, even the middle one when it is empty at 0 percent. The check
        // is fatal because the loop below indexes the array.
        ASSERT_EQ(rects.GetSize(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message()
                         << row.nProgress << "% end at full " << row.bEndAtFullStack << " band " << i);
            EXPECT_EQ(rects[i].m_rcFrom.top, items[i].m_rcBand.top) << "a band shows its upper part first";
            EXPECT_EQ(rects[i].m_rcFrom.bottom, row.fromBottom[i]);
            EXPECT_EQ(rects[i].m_rcTo.top, row.toTop[i]);
            EXPECT_EQ(rects[i].m_rcTo.bottom, row.toBottom[i]);
        }
    }
}
