/*
 * Checks which themes paint a progress bar themselves and where the filled part lies when they do.
 * PaintProgressBar reports through its return value whether the theme took the job; on false the
 * surface must be untouched. To find the fill, the helper paints the same bar twice, once at
 * position 0, and compares the middle rows, so the tests need to know nothing of the visual
 * style's colours. The geometry is checked only when the controls are themed.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;
using Data = CVzPaintManager::ProgressBarPaintData;

TEST(ProgressBarTest, ClassicThemesLeaveTheBarToTheControl)
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes;
    themes.push_back(theme_test::MakeInstalled<CVzPaintManager>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerXP>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerStudio2010>());
    for (auto& theme : themes) {
        Surface surface(100, 20);
        Data data(50, 100, RECT{0, 0, 100, 20}, true, false, true, nullptr, 0);
        // A false result and an untouched surface belong together: a theme that declined after
        // drawing something would leave its remains under the control's own bar.
        EXPECT_FALSE(theme->PaintProgressBar(surface.Dc(), data));
        EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty());
    }
}

// The columns of the middle row whose colour differs from the empty bar's.
std::pair<int, int> FilledColumns(CVzPaintManager& theme, Data data)
{
    // The track looks the same on both surfaces and drops out of the comparison. Row 10 is the
    // middle of the 20 rows, and the result is (-1, -1) when nothing is filled.
    Surface empty(120, 20), surface(120, 20);
    Data none = data;
    // Position 0 alone would not give an empty bar, because an endless bar shows its block there
    // too; the endless flag has to be cleared as well.
    none.m_nPos = 0;
    none.m_bEndless = 0;
    theme.PaintProgressBar(empty.Dc(), none);
    theme.PaintProgressBar(surface.Dc(), data);
    return surface.ColumnsWhere(10, [&](int x) { return surface.Pixel(x, 10) != empty.Pixel(x, 10); });
}

TEST(ProgressBarTest, VisualStylesDrawTheTrackAndTheFilledPartOrEndlessBlock)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    Surface surface(120, 20);
    Data data(0, 100, RECT{0, 0, 120, 20}, true, false, true, nullptr, 0);
    const bool painted = theme->PaintProgressBar(surface.Dc(), data);
    // Without themed controls the theme has to decline like the classic ones, and the geometry
    // below has nothing to measure.
    if (!g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false)) {
        EXPECT_FALSE(painted);
        return;
    }
    ASSERT_TRUE(painted);
    EXPECT_FALSE(surface.PaintedBounds().IsRectEmpty()); // the track

    // No fill at position 0 nor with a 0 range.
    EXPECT_EQ(FilledColumns(*theme, Data(0, 100, RECT{0, 0, 120, 20}, true, false, true, nullptr, 0)).first, -1);
    // A range of 0 gives no proportion to fill, so position 50 must count as empty.
    EXPECT_EQ(FilledColumns(*theme, Data(50, 0, RECT{0, 0, 120, 20}, true, false, true, nullptr, 0)).first, -1);
    // The fill grows from the left.
    const auto half = FilledColumns(*theme, Data(50, 100, RECT{0, 0, 120, 20}, true, false, true, nullptr, 0));
    // On 120 columns half the range may reach column 60 at most and the full range must pass
    // column 100. The slack leaves room for the track's border and for fills made of whole blocks.
    const auto full = FilledColumns(*theme, Data(100, 100, RECT{0, 0, 120, 20}, true, false, true, nullptr, 0));
    EXPECT_LT(half.first, 10);
    EXPECT_LE(half.second, 60);
    EXPECT_GT(full.second, 100);
    // The endless block (a third of the whole blocks' length, 120 -> 40) travels from one end to the other.
    std::pair<int, int> blocks[3];
    const int positions[3] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        Data endless(positions[i], 100, RECT{0, 0, 120, 20}, true, false, true, nullptr, 0);
        endless.m_bEndless = 1;
        blocks[i] = FilledColumns(*theme, endless);
        // This has to stop the test: a missing block comes back as (-1, -1), which would pass the
        // width check as 1 column and also the check that the first block starts before column 10.
        ASSERT_GE(blocks[i].first, 0) << i;
        EXPECT_LE(blocks[i].second - blocks[i].first + 1, 40) << i;
    }
    EXPECT_LT(blocks[0].first, 10);
    // A 40-pixel block centred in 120 covers columns 40 to 79, so the limits of 30 and 90 allow
    // about 10 columns of deviation on each side.
    EXPECT_GT(blocks[1].first, 30);
    EXPECT_LT(blocks[1].second, 90);
    EXPECT_GT(blocks[2].second, 100);
}

} // namespace
