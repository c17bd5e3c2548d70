// The ribbon bar's rows as each theme paints them on a themed frame: the bottom lines of a minimised
// ribbon in the theme's page colours, the round file button placed in the caption by the skinned
// releases, and pictures of the ribbon in each theme, normal and maximised.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using ribbon_test::RibbonFrameTest;
using MakeTheme = std::function<CVzPaintManager*()>;

template <class Theme> MakeTheme Maker()
{
    return [] { return new Theme; };
}

class RibbonFramePaint : public RibbonFrameTest
{
protected:
    void OpenIn(CVzPaintManager* pTheme)
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        Open();
        Relayout();
    }
    void Relayout()
    {
        m_pFrame->RecalcLayout();
        Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
    }
    // With the quick access toolbar above and below the ribbon: a frame caption the bar shares shows
    // the frame's title and buttons as the frame paints them, and the file button keeps its place.
    void CheckBothPlacements(const std::string& name, const CRect& rcFile)
    {
        for (const bool bAbove : {true, false}) {
            SCOPED_TRACE(bAbove ? "toolbar above" : "toolbar below");
            Bar().SetQuickAccessToolbarAbove(bAbove, true);
            Relayout();
            m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            WindowTest::PumpUntilIdle();
            WindowTest::WaitForQuietDisplay();
            if (Bar().IsCaptionIntegrated()) {
                EXPECT_EQ(ribbon_test::CaptionDifference(Bar()), "");
            }
            EXPECT_EQ(Bar().GetFileButton()->GetRect(), rcFile);
            WritePicture(bAbove ? name : name + "_below");
        }
        Bar().SetQuickAccessToolbarAbove(true, true);
        Relayout();
    }
    bool Skinned() const
    {
        return !g_PaintManagerHolder.GetPaintManager()->IsHighContrast();
    }
    // The frame as the screen shows it.
    void WritePicture(const std::string& name)
    {
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        CRect rcShot;
        m_pFrame->GetWindowRect(&rcShot);
        CRect rcScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        rcShot.IntersectRect(rcShot, rcScreen);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/frame_" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
};

TEST_F(RibbonFramePaint, AMinimisedRibbonsBottomLinesTakeTheThemesPageColours)
{
    const struct
    {
        const char* name;
        MakeTheme make;
        COLORREF clrLower, clrUpper;
    } rows[] = {
        {"classic", Maker<CVzPaintManagerXP>(), PaintTest::kBackground, PaintTest::kBackground},
        {"Luna blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), RGB(0xD5, 0xE2, 0xF3), RGB(0x9B, 0xBB, 0xE3)},
        {"Obsidian", Maker<CVzPaintManagerOffice2007_R2_Obsidian>(), RGB(0x62, 0x62, 0x62), RGB(0x4F, 0x4F, 0x4F)},
        {"Silver", Maker<CVzPaintManagerOffice2007_R2_Silver>(), RGB(0xDC, 0xE1, 0xEB), RGB(0x80, 0x80, 0x80)},
        {"2010 Blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), RGB(0x80, 0x80, 0x80), RGB(0xDF, 0xEB, 0xF7)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenIn(row.make());
        if (!Skinned())
            GTEST_SKIP() << "the classic look in high contrast";
        Bar().SetExpandedAndRecalc(false);
        Relayout();
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        ASSERT_GT(rcClient.Height(), 3);
        PaintTest::Surface surface(rcClient.Width(), rcClient.Height());
        g_PaintManagerHolder.GetPaintManager()->PaintRibbonBarBottomBorder(surface.Dc(), &Bar());
        const int x = rcClient.Width() / 2;
        EXPECT_EQ(surface.Pixel(x, rcClient.Height() - 1), row.clrLower);
        EXPECT_EQ(surface.Pixel(x, rcClient.Height() - 2), row.clrUpper);
        EXPECT_EQ(surface.Pixel(x, rcClient.Height() - 3), PaintTest::kBackground);
        WritePicture(std::string("minimised_") + row.name);
        Close();
    }
}

// The skinned releases put the round button into the caption, a frame high; the first release and the
// classic themes leave a text button in the tab row. One test per theme, so that they run side by side.
struct FrameTheme
{
    const char* name;
    MakeTheme make;
    bool bRoundButton;
};

// On glass the first release and the 2010 looks draw the frame's small icon at the caption's left; the
// second release does not.
TEST_F(RibbonFramePaint, TheGlassCaptionShowsTheFramesIconInTheLooksThatHaveIt)
{
    const struct
    {
        const char* name;
        MakeTheme make;
        bool icon;
    } rows[] = {
        {"first release", Maker<CVzPaintManagerOffice2007_R1>(), true},
        {"Luna blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), false},
        {"2010 Blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), true},
    };
    constexpr COLORREF kIconColour = RGB(250, 0, 0);
    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    CVzBitmap image;
    ASSERT_TRUE(image.CreateFilled(kIconColour, SIZE{cx, cy}));
    const HICON hIcon = image.CreateHIcon(false);
    ASSERT_TRUE(hIcon);
    for (const auto& row : rows) {
        OpenIn(row.make());
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        m_pFrame->SetIcon(hIcon, FALSE);
        constexpr int kCaptionHeight = 26;
        PaintTest::Surface surface(400, kCaptionHeight);
        pTheme->PaintRibbonFrameCaption(surface.Dc(), true, 300, true, RECT{60, 0, 380, kCaptionHeight}, L"Title",
                                        &Bar(), 0);
        const int x = ::GetSystemMetrics(SM_CXFRAME) + cx / 2, y = (kCaptionHeight - cy) / 2 + cy / 2;
        EXPECT_EQ(surface.Pixel(x, y) == kIconColour, row.icon && !pTheme->IsHighContrast()) << row.name;
        m_pFrame->SetIcon(nullptr, FALSE);
        Close();
    }
    ::DestroyIcon(hIcon);
}

class RibbonFramePaintInTheme : public RibbonFramePaint, public testing::WithParamInterface<FrameTheme>
{
};

TEST_P(RibbonFramePaintInTheme, DrawsItsRibbonNormalAndMaximised)
{
    const FrameTheme& row = GetParam();
    OpenIn(row.make());
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const bool bRound = row.bRoundButton && Skinned();
    CVzRibbonButtonFile* pFile = Bar().GetFileButton();
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->IsPlacedInCaption(), bRound);
    if (bRound) {
        EXPECT_EQ(pFile->GetRect().Height(), pTheme->ScaleForDpi(45, 1));
    }
    CheckBothPlacements(row.name, pFile->GetRect());
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(::IsZoomed(m_pFrame->m_hWnd)) << "the frame did not maximise";
    Relayout();
    EXPECT_EQ(pFile->IsPlacedInCaption(), bRound);
    if (bRound) {
        CRect rcScreen = pFile->GetRect();
        Bar().ClientToScreen(&rcScreen);
        EXPECT_GE(rcScreen.bottom, 0) << "the round button stays on the screen";
    }
    CheckBothPlacements(row.name + std::string("_maximised"), pFile->GetRect());
    Close();
}

INSTANTIATE_TEST_SUITE_P(EachTheme, RibbonFramePaintInTheme,
                         testing::Values(FrameTheme{"classic", Maker<CVzPaintManagerXP>(), false},
                                         FrameTheme{"2007_first_release", Maker<CVzPaintManagerOffice2007_R1>(), false},
                                         FrameTheme{"2007_luna_blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), true},
                                         FrameTheme{"2007_obsidian", Maker<CVzPaintManagerOffice2007_R2_Obsidian>(), true},
                                         FrameTheme{"2007_silver", Maker<CVzPaintManagerOffice2007_R2_Silver>(), true},
                                         FrameTheme{"2007_third_luna_blue", Maker<CVzPaintManagerOffice2007_R3_LunaBlue>(), true},
                                         FrameTheme{"2007_third_obsidian", Maker<CVzPaintManagerOffice2007_R3_Obsidian>(), true},
                                         FrameTheme{"2007_third_silver", Maker<CVzPaintManagerOffice2007_R3_Silver>(), true},
                                         FrameTheme{"2010_blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), false},
                                         FrameTheme{"2010_silver", Maker<CVzPaintManagerOffice2010_R2_Silver>(), false},
                                         FrameTheme{"2010_black", Maker<CVzPaintManagerOffice2010_R2_Black>(), false}),
                         [](const testing::TestParamInfo<FrameTheme>& info) { return std::string(info.param.name); });

} // namespace
