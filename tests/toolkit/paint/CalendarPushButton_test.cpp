// The skinned looks give the month calendar's and the tool box's buttons a drop-down part two pixels
// narrower than any other button's, and paint no window background behind them.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"
#include "toolkit/toolbox/VzToolBoxWnd.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;
using Button = CVzPaintManager::PAINTPUSHBUTTONDATA;

// Painted as a split button with its body pushed: the part's left edge and the body's right edge
// stand two pixels further right for the calendar, and look the same as for any other button.
void PaintSplit(CVzPaintManager& theme, Surface& surface, CObject* pSource)
{
    Button data(pSource, true, RECT{0, 0, surface.Width(), surface.Height()}, L"", nullptr, false, false,
                true, false, true, true, false, false, 9, nullptr, false, 0, false);
    data.m_bDropDown = 1;
    data.m_bSeparatedDropDown = 1;
    theme.PaintPushButton(surface.Dc(), data);
}

TEST(CalendarPushButtonTest, TheCalendarsAndToolBoxsDropDownPartIsNarrower)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "the skinned look needs colours";
    constexpr int kWidth = 60, kHeight = 22;
    // The arrow glyph is 5 wide: the part takes 6 more pixels on other buttons, 4 on the narrow kinds'.
    constexpr int kOtherPart = 5 + 6, kNarrowPart = 5 + 4;
    CWnd window;
    Surface other(kWidth, kHeight);
    PaintSplit(*theme, other, &window);
    CVzDatePickerWnd calendar;
    CVzToolBoxWnd toolBox;
    const struct
    {
        const char* name;
        CObject* pSource;
    } kinds[] = {{"calendar", &calendar}, {"tool box", &toolBox}};
    for (const auto& kind : kinds) {
        Surface own(kWidth, kHeight);
        PaintSplit(*theme, own, kind.pSource);
        bool bDiffers = false;
        for (int y = 0; y < kHeight; ++y) {
            EXPECT_EQ(own.Pixel(kWidth - kNarrowPart, y), other.Pixel(kWidth - kOtherPart, y))
                << kind.name << ": part edge, row " << y;
            EXPECT_EQ(own.Pixel(kWidth - kNarrowPart - 1, y), other.Pixel(kWidth - kOtherPart - 1, y))
                << kind.name << ": body edge, row " << y;
            bDiffers = bDiffers || own.Pixel(kWidth - kOtherPart, y) != other.Pixel(kWidth - kOtherPart, y);
        }
        EXPECT_TRUE(bDiffers) << kind.name << ": the body goes on where another button's part begins";
    }
}

} // namespace
