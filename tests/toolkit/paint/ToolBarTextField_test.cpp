/*
 * Paints tool-bar text fields onto small surfaces and reads single pixels back, so that colour and
 * position are checked together. A paint record carries the field rectangle, the text rectangle
 * and the state flags, and the theme's PaintToolBarTextField draws from it. A pixel that still
 * holds kBackground was left alone. For a combo field the theme also calls its virtual
 * PaintComboFrame, which the last test overrides to see the request.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Data = CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA;

TEST(ToolBarTextFieldTest, DisabledBaseFieldHasAWindowFrameAndAFaceTextArea)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(80, 24);
    // The last flag is the enabled state. The text rectangle lies two pixels inside the field, so
    // column 1 belongs to the frame and column 0 to neither.
    Data data(nullptr, L"", RECT{0, 0, 80, 24}, RECT{2, 2, 78, 22}, false, false, false, false);
    base->PaintToolBarTextField(surface.Dc(), data);
    EXPECT_EQ(surface.Pixel(1, 12), base->ColorByIndex(COLOR_WINDOW)); // the frame, one pixel in
    EXPECT_EQ(surface.Pixel(0, 12), kBackground);
    EXPECT_EQ(surface.Pixel(40, 12), base->ColorByIndex(COLOR_3DFACE));
    EXPECT_EQ(surface.Pixel(40, 2), kBackground); // the text area loses a pixel at top and bottom
}

TEST(ToolBarTextFieldTest, TextIsDrawnIndentedInTheStateColour)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    for (bool enabled : {true, false}) {
        Surface surface(80, 24);
        Data data(nullptr, L"WWW", RECT{0, 0, 80, 24}, RECT{2, 2, 78, 22}, false, false, false, enabled);
        base->PaintToolBarTextField(surface.Dc(), data);
        const COLORREF ink = ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        const auto columns = surface.ColumnsWhere(12, [&](int x) { return surface.Pixel(x, 12) == ink; });
        // The text rectangle starts at column 2 and the indent is 5, so no ink of the state's
        // colour may show before column 7.
        EXPECT_GE(columns.first, 2 + 5) << enabled;
    }
}

// High contrast changes only the colours the XP look asks for, not the look itself.
TEST(ToolBarTextFieldTest, XpColdComboShowsNoFrameAndOnlyTheArrow)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto contrast = theme_test::MakeInstalled<theme_test::HighContrastTheme<CVzPaintManagerXP>>();
    for (CVzPaintManagerXP* theme : {xp.get(), static_cast<CVzPaintManagerXP*>(contrast.get())}) {
        theme_test::Install(*theme);
        const bool hc = theme->IsHighContrast();
        Surface cold(100, 24), hot(100, 24);
        // The text ends at column 83 of 100, which leaves columns 83 to 99 for the button. The
        // probe at (88, 4) lies in the button but clear of the arrow.
        const RECT field = {0, 0, 100, 24}, text = {2, 2, 83, 22};
        Data coldData(nullptr, L"", field, text, true, false, false, true);
        theme->PaintToolBarTextField(cold.Dc(), coldData);
        const COLORREF frame = theme->ColorByIndex(2004);
        // No frame anywhere; the button's inner area keeps what was there, apart from the arrow.
        EXPECT_EQ(cold.Pixel(1, 12), kBackground) << hc;
        EXPECT_EQ(cold.Pixel(40, 1), kBackground) << hc;
        EXPECT_EQ(cold.Pixel(88, 4), kBackground) << hc;
        EXPECT_EQ(cold.Pixel(40, 12), ::GetSysColor(COLOR_WINDOW)) << hc;
        const COLORREF arrow = theme->ColorByIndex(COLOR_WINDOWTEXT);
        // The field's text is empty, so window-text ink on row 13 can come from the arrow alone
        // and must start inside the button.
        EXPECT_GE(cold.ColumnsWhere(13, [&](int x) { return cold.Pixel(x, 13) == arrow; }).first, 83) << hc;

        Data hotData(nullptr, L"", field, text, true, true, false, true);
        theme->PaintToolBarTextField(hot.Dc(), hotData);
        // Hot: the field grows by a pixel and is framed, the button painted.
        EXPECT_EQ(hot.Pixel(1, 12), frame) << hc;
        EXPECT_NE(hot.Pixel(88, 4), kBackground) << hc;
    }
}

// Records the combo frames the field asks for.
class CComboSpyTheme : public CVzPaintManager
{
public:
    void PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data) override
    {
        // The base method is not called, so the request is recorded and no frame is painted.
        ++m_nCalls;
        m_bToolBarField = data.m_bToolBarField;
    }
    int m_nCalls = 0;
    bool m_bToolBarField = false;
};

TEST(ToolBarTextFieldTest, ComboFieldMarksItsFrameAsAToolBarFields)
{
    CComboSpyTheme theme;
    theme_test::Install(theme);
    Surface surface(80, 24);
    Data data(nullptr, L"", RECT{0, 0, 80, 24}, RECT{2, 2, 78, 22}, true, false, false, true);
    theme.PaintToolBarTextField(surface.Dc(), data);
    EXPECT_EQ(theme.m_nCalls, 1);
    EXPECT_TRUE(theme.m_bToolBarField);
    // A frame record built directly has the mark off, so the true seen above was set on the way
    // through PaintToolBarTextField.
    const CVzPaintManager::PAINTCOMBOFRAMEDATA plain(nullptr, RECT{}, false, false, true, false);
    EXPECT_FALSE(plain.m_bToolBarField);
}

} // namespace
