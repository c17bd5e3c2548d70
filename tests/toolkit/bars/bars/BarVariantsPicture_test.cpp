// Pictures of the slider, colour and undo-redo buttons on a tool bar in two classic and two skinned
// themes, one of each kind hot.
#include "tests/toolkit/bars/bars/BarVariantsTestSupport.h"

#include <filesystem>
#include <string>

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarSliderButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarUndoRedoButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

namespace {

// Paints slider, colour and undo-redo buttons on a real bar once per theme, saves the capture as a
// PNG and checks a few of its pixels. The test installs the theme and allocates the command items
// before it creates the buttons, then lays the bar out, sets two buttons hot and captures.
// TearDown removes the commands and the theme again, since these are global and the next theme's
// run uses the same command ids.
constexpr UINT kSliderCmd = 5011, kColorCmd = 5012, kUndoCmd = 5013;

struct ThemeCase
{
    const char* pszName;
    // A factory rather than an instance, so a theme object is created only when its test runs.
    CVzPaintManager* (*pfnCreate)();
};

class BarVariantsPictureTest : public BarVariantsTest, public ::testing::WithParamInterface<ThemeCase>
{
protected:
    void TearDown() override
    {
        // The base teardown comes first, while the theme and the command items are still in place.
        BarVariantsTest::TearDown();
        for (UINT nCmd : {kSliderCmd, kColorCmd, kUndoCmd})
            g_CmdManager->CmdRemove(CVzCmdManager::kDefaultProfileName, nCmd);
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }
};

TEST_P(BarVariantsPictureTest, PaintsEachKindInTheTheme)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(GetParam().pfnCreate()));
    for (UINT nCmd : {kSliderCmd, kColorCmd, kUndoCmd})
        ASSERT_NE(g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, nCmd), nullptr);
    g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, kSliderCmd)->m_sToolbarText = _T("Zoom");
    auto* pSlider = new CVzBarSliderButton(m_pBar, kSliderCmd, 0, 100, 30, 10, 13, 13, 110, 110);
    auto* pGroove = new CVzBarSliderButton(m_pBar, kSliderCmd, 0, 100, 70, 0, 0, 0, 80, 80);
    auto* pColor = new CVzBarColorButton(m_pBar, kColorCmd, 0, RGB(0, 0, 0), RGB(30, 120, 220));
    pColor->SetIconKind(CVzBarColorButton::kIconFillGlyph);
    auto* pUndo = new CVzBarUndoRedoButton(m_pBar, kUndoCmd);
    int nIndex = 0;
    // The casts give the braced list one element type, which the loop needs; the buttons go in
    // from left to right at indexes 0 to 3.
    for (CVzBarButton* pButton : {static_cast<CVzBarButton*>(pSlider), static_cast<CVzBarButton*>(pGroove),
                                  static_cast<CVzBarButton*>(pColor), static_cast<CVzBarButton*>(pUndo)})
        ASSERT_TRUE(m_pBar->InsertButtonObject(nIndex++, pButton, false));
    LayOut();
    // Set after the layout and before the capture. The slider whose thumb is checked below is not
    // made hot.
    pGroove->SetHover(true);
    pColor->SetHover(true);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_pBar->m_hWnd, capture, TRUE));
    // The theme's name is part of the file name, so each theme keeps its own picture.
    const std::filesystem::path path =
        zem8test::BinaryPath(std::string("tests/toolkit/bars/barbuttons-") + GetParam().pszName + ".png");
    std::filesystem::create_directories(path.parent_path());
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    // The colour bar under the glyph shows the colour.
    const CRect rcColor = pColor->GetRect();
    // Counts exact matches only, so a blended pixel does not count; at least 56 are needed.
    int nColored = 0;
    for (int y = rcColor.top; y < rcColor.bottom; ++y)
        for (int x = rcColor.left; x < rcColor.right; ++x)
            nColored += capture.Pixel(x, y) == RGB(30, 120, 220) ? 1 : 0;
    EXPECT_GE(nColored, 14 * 4);
    // The thumb's edge stands out from the track beside it.
    const CRect rcThumb = pSlider->GetSliderPartRect(CVzBarSliderButton::kPartThumb);
    // An empty rectangle would make the pixel comparison below meaningless.
    ASSERT_FALSE(rcThumb.IsRectEmpty());
    const CRect rcTrack = pSlider->GetSliderPartRect(CVzBarSliderButton::kPartPageForward);
    // Compares the thumb's left edge at mid-height with the middle of the track part; asking only
    // for a difference suits every theme's colours.
    EXPECT_NE(capture.Pixel(rcThumb.left, rcThumb.CenterPoint().y),
              capture.Pixel(rcTrack.CenterPoint().x, rcTrack.CenterPoint().y));
}

// The last argument names each test after its theme; gtest needs these names to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    ClassicAndSkinnedThemes, BarVariantsPictureTest,
    ::testing::Values(
        ThemeCase{"xp", []() -> CVzPaintManager* { return new CVzPaintManagerXP; }},
        ThemeCase{"studio2008", []() -> CVzPaintManager* { return new CVzPaintManagerStudio2008; }},
        ThemeCase{"office2007", []() -> CVzPaintManager* { return new CVzPaintManagerOffice2007_R2_LunaBlue; }},
        ThemeCase{"office2010", []() -> CVzPaintManager* { return new CVzPaintManagerOffice2010_R2_Blue; }}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.pszName); });

} // namespace
