#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

TEST(ControlFrameTest, EditRingsByStateInTheBaseAndXpThemes)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    Surface probe(1, 1);
    const COLORREF window = base->ColorByIndex(COLOR_WINDOW);
    const COLORREF darkFace = probe.Dc().GetNearestColor(
        CVzPaintManager::stat_AdjustColorHLS(base->ColorByIndex(COLOR_3DFACE), 0, -0.1, 0));
    const COLORREF xpDark =
        probe.Dc().GetNearestColor(CVzPaintManager::stat_AdjustColorHLS(xp->ColorByIndex(1000), 0, -0.1, 0));
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        bool hover, focus, enabled;
        COLORREF outermost, second; // the frame's left column, at x 0 and 1
    } rows[] = {
        {"base cold", base.get(), false, false, true, darkFace, window},
        {"base hot and focused", base.get(), true, true, true, base->ColorByIndex(COLOR_3DSHADOW),
         base->ColorByIndex(COLOR_3DDKSHADOW)},
        {"base focused", base.get(), false, true, true, base->ColorByIndex(1000), base->ColorByIndex(COLOR_3DSHADOW)},
        {"base disabled", base.get(), false, false, false, base->ColorByIndex(1000), window},
        {"xp cold", xp.get(), false, false, true, xpDark, window},
        {"xp hot and focused", xp.get(), true, true, true, xp->ColorByIndex(2004), xp->ColorByIndex(2004)},
        {"xp hot", xp.get(), true, false, true, xp->ColorByIndex(1000), xp->ColorByIndex(2004)},
    };
    for (const auto& row : rows) {
        Surface surface(40, 20);
        CVzPaintManager::PAINTCONTROLFRAMEDATA data(nullptr, RECT{0, 0, 40, 20}, true, row.hover, row.enabled,
                                                    row.focus, false);
        row.theme->PaintControlFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 10), row.outermost) << row.name;
        EXPECT_EQ(surface.Pixel(1, 10), row.second) << row.name;
        EXPECT_EQ(surface.Pixel(20, 10), PaintTest::kBackground) << row.name; // the field stays untouched
    }
}

TEST(ControlFrameTest, ComboButtonLiesAtTheEndOrAtTheStartWhenMirrored)
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes;
    themes.push_back(theme_test::MakeInstalled<CVzPaintManager>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerXP>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerOffice2003>());
    for (auto& theme : themes)
        for (bool mirrored : {false, true}) {
            Surface surface(100, 22);
            CVzPaintManager::PAINTCOMBOFRAMEDATA data(nullptr, RECT{0, 0, 100, 22}, false, false, true, mirrored);
            theme->PaintComboFrame(surface.Dc(), data);
            // The arrow: the darkest pixels of the middle row.
            int darkest = 0;
            for (int x = 1; x < 99; ++x)
                if (GetRValue(surface.Pixel(x, 10)) + GetGValue(surface.Pixel(x, 10)) <
                    GetRValue(surface.Pixel(darkest, 10)) + GetGValue(surface.Pixel(darkest, 10)))
                    darkest = x;
            const int extent = theme->GetDropDownButtonExtent();
            if (mirrored)
                EXPECT_LT(darkest, 1 + extent) << theme->GetRuntimeClass()->m_lpszClassName;
            else
                EXPECT_GE(darkest, 99 - extent) << theme->GetRuntimeClass()->m_lpszClassName;
            // The field between stays as it was.
            EXPECT_EQ(surface.Pixel(50, 10), PaintTest::kBackground);
        }
}

TEST(ControlFrameTest, MetricsScaleWithTheDpiAndLineHeightIgnoresTheFlag)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    EXPECT_EQ(base->GetDropDownButtonExtent(), 15);
    EXPECT_EQ(base->GetDropDownArrowExtent(), 15);
    {
        const theme_test::DpiOverride dpi(144, 96);
        EXPECT_EQ(base->GetDropDownButtonExtent(), 23);
    }
    RECT margins;
    EXPECT_EQ(CRect(base->GetControlContentMargins(margins)), CRect(0, 3, 3, 3));
    EXPECT_EQ(CRect(native->GetControlContentMargins(margins)), CRect(0, 1, 1, 1));
    EXPECT_EQ(native->GetDropDownArrowExtent(), native->GetDropDownButtonExtent());
    EXPECT_EQ(base->GetTextLineHeight(false), base->GetTextLineHeight(true));
    EXPECT_GT(base->GetTextLineHeight(false), 2);
}

} // namespace
