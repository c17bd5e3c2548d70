// The themed frame changing hands: a new theme or display mode under a cover, desktop composition taking
// the frame over, and the cursor shape the frame's own hit test sets.
#include "tests/toolkit/controls/frame/FrameTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "tests/support/WindowTestHarness.h"

namespace frame_test {
namespace {

// Changes who draws the shared frame and reads what the recording frame noted meanwhile: change
// steps, size calculations with and without a cover, limits asked for and cursor shapes set. The
// reframing tests clear the notes they read, trigger the change and pump the queue, because the
// work is posted and not done on the spot. Where themes are switched, the system-framed one comes
// first and the Office one last, so the shared frame ends up themed. The composition test replaces
// two DWM entry points and must put them back.
TEST_F(ThemedFrameTest, ANewThemeFramesTheWindowUnderACover)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    for (const bool bThemed : {false, true}) {
        SCOPED_TRACE(bThemed ? "to a themed frame" : "to the system's frame");
        s_pFrame->m_changeSteps.clear();
        s_pFrame->m_nCoveredCalcSizes = s_pFrame->m_nUncoveredCalcSizes = 0;
        // No count can be -1, so a covered resize that never came is not mistaken for one with no
        // calculations before it.
        s_pFrame->m_nCalcSizesBeforeCoveredResize = -1;
        // The cast gives both arms of the conditional one type, the base class pointer.
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(bThemed ? static_cast<CVzPaintManager*>(
                                                                      new CVzPaintManagerOffice2007_R2_LunaBlue)
                                                                : new CVzPaintManagerXP));
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(s_pFrame->IsThemedFrameEnabled(), bThemed);
        // The list shows order and number at once: a second reframing would read 0, 1, 0, 1.
        EXPECT_EQ(s_pFrame->m_changeSteps, (std::vector<int>{0, 1}));
        EXPECT_GT(s_pFrame->m_nCoveredCalcSizes, 0) << "the new frame is computed while a cover hides it";
        // Once after the theme's notice and once after the re-apply, both with the cover gone.
        EXPECT_EQ(s_pFrame->m_nUncoveredCalcSizes, 2);
        if (!bThemed) {
            // Taking the region off, the first framing and the framing again before the window is widened
            // a pixel and back.
            EXPECT_EQ(s_pFrame->m_nCalcSizesBeforeCoveredResize, 3);
        }
        EXPECT_EQ(CRecordingFrame::FindCover(hWnd), nullptr) << "and the cover goes afterwards";
        EXPECT_EQ(HasRegion(), bThemed);
    }
}

// Looks at both sides of the delay: straight after the install no step has run but the notice
// waits in the window's queue, and after pumping both steps are there.
TEST_F(ThemedFrameTest, AThemeBeingInstalledFramesTheWindowOnlyAfterwards)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    for (const bool bThemed : {false, true}) {
        SCOPED_TRACE(bThemed ? "to a themed frame" : "to the system's frame");
        s_pFrame->m_changeSteps.clear();
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(bThemed ? static_cast<CVzPaintManager*>(
                                                                      new CVzPaintManagerOffice2007_R2_LunaBlue)
                                                                : new CVzPaintManagerXP));
        EXPECT_TRUE(s_pFrame->m_changeSteps.empty()) << "nothing is framed while the theme is installed";
        MSG msg = {};
        // Only a look: PM_NOREMOVE leaves the notice in the queue, since the pump below has to
        // deliver it for the frame to change.
        EXPECT_TRUE(::PeekMessageW(&msg, hWnd, g_PaintManagerHolder.m_nMsgPaintManagerChanged,
                                   g_PaintManagerHolder.m_nMsgPaintManagerChanged, PM_NOREMOVE));
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(s_pFrame->m_changeSteps, (std::vector<int>{0, 1}));
        EXPECT_EQ(s_pFrame->IsThemedFrameEnabled(), bThemed);
    }
}

TEST_F(ThemedFrameTest, AMaximisedFrameLosingItsThemeIsMaximisedAgainOverTheWorkArea)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    // With this flag the recording frame carries system commands out; otherwise it would only note
    // SC_MAXIMIZE and the window would stay as it is.
    s_pFrame->m_bRunSysCommands = true;
    ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(::IsZoomed(hWnd));
    s_pFrame->m_minMaxRequests.clear();
    s_pFrame->m_nRedrawOffs = 0;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(::IsZoomed(hWnd));
    EXPECT_GT(s_pFrame->m_nRedrawOffs, 0) << "the steps happen out of sight";
    RECT rcWork = {};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0));
    // The window may be asked for its limits several times with different values, so one matching
    // request is enough. On a work area of 1920 by 1040 the match has exactly that maximum size,
    // together with the system's own minimum tracking size.
    bool bWorkAreaAsked = false;
    for (const MINMAXINFO& info : s_pFrame->m_minMaxRequests)
        bWorkAreaAsked |= info.ptMaxSize.x == rcWork.right - rcWork.left &&
                          info.ptMaxSize.y == rcWork.bottom - rcWork.top &&
                          info.ptMinTrackSize.x == ::GetSystemMetrics(SM_CXMINTRACK) &&
                          info.ptMinTrackSize.y == ::GetSystemMetrics(SM_CYMINTRACK);
    EXPECT_TRUE(bWorkAreaAsked) << "the window is told the work area's limits";
    // The frame outlives this test, so the Office theme is installed again before leaving.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    WindowTest::PumpUntilIdle();
}

TEST_F(ThemedFrameTest, ADisplayChangeFramesATopLevelWindowAnew)
{
    s_pFrame->m_changeSteps.clear();
    s_pFrame->m_nCoveredCalcSizes = 0;
    // Called directly with the current screen size, so the frame goes through a display change
    // without the mode really being switched.
    g_PaintManagerHolder.OnDisplayChange(s_pFrame, 32, ::GetSystemMetrics(SM_CXSCREEN),
                                         ::GetSystemMetrics(SM_CYSCREEN));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(s_pFrame->m_changeSteps, (std::vector<int>{0, 1}));
    EXPECT_GT(s_pFrame->m_nCoveredCalcSizes, 0);
    EXPECT_TRUE(HasRegion());
}

TEST_F(ThemedFrameTest, HitTestAtTheCursorSetsItsShapeOncePerPointAndCode)
{
    RECT rcLeft = {}, rcBottom = {};
    s_pFrame->GetFramePartRect(rcLeft, HTLEFT);
    s_pFrame->GetFramePartRect(rcBottom, HTBOTTOM);
    ASSERT_FALSE(::IsRectEmpty(&rcLeft));
    const POINT ptLeft = Centre(rcLeft);
    const POINT ptClose = Centre(ButtonRect(SC_CLOSE));

    // Cleared before the cursor moves, so the list holds only what the hit tests below cause.
    s_pFrame->m_setCursorHits.clear();
    const POINT ptLeftScreen = ToScreen(ptLeft);
    ASSERT_TRUE(::SetCursorPos(ptLeftScreen.x, ptLeftScreen.y));
    EXPECT_EQ(HitTest(ptLeft), HTLEFT);
    EXPECT_EQ(s_pFrame->m_setCursorHits, (std::vector<UINT>{HTLEFT}));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZEWE));

    EXPECT_EQ(HitTest(ptLeft), HTLEFT);
    EXPECT_EQ(HitTest(Centre(rcBottom)), HTBOTTOM);
    EXPECT_EQ(s_pFrame->m_setCursorHits.size(), 1u) << "the same point again, or a probe away from the cursor";

    const POINT ptCloseScreen = ToScreen(ptClose);
    ASSERT_TRUE(::SetCursorPos(ptCloseScreen.x, ptCloseScreen.y));
    // Two codes come from one point: the caller gets HTCAPTION, so that a press can start a move,
    // while the cursor is chosen for HTCLOSE.
    EXPECT_EQ(HitTest(ptClose), HTCAPTION) << "a caption button drags like the caption";
    EXPECT_EQ(s_pFrame->m_setCursorHits, (std::vector<UINT>{HTLEFT, HTCLOSE}))
        << "but its cursor is the button's";
}

// Desktop composition as a system with it would answer.
HRESULT WINAPI CompositionOn(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

// RecordExtension has the signature of a system function and no room for a context argument, so
// its results go into this global, which the test clears before use.
std::vector<MARGINS> g_extensions;

// Copies the margins, since the pointer need not outlive the call, and reports success without
// extending anything.
HRESULT WINAPI RecordExtension(HWND, const MARGINS* pMargins)
{
    g_extensions.push_back(*pMargins);
    return S_OK;
}

TEST_F(ThemedFrameTest, UnderDesktopCompositionTheSystemDrawsTheFrame)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    const int nThemedClient = ClientHeight();
    CVzDWM& dwm = g_PaintManagerHolder.m_dwm;
    // Puts both entry points back even when a failed ASSERT leaves the test early; the holder is
    // global, so later tests would otherwise run with these functions. The reference is the first
    // member because the two saved pointers are initialised through it.
    struct Restore
    {
        CVzDWM& dwm;
        decltype(dwm.m_pfnDwmIsCompositionEnabled) pfnEnabled = dwm.m_pfnDwmIsCompositionEnabled;
        decltype(dwm.m_pfnDwmExtendFrameIntoClientArea) pfnExtend = dwm.m_pfnDwmExtendFrameIntoClientArea;
        ~Restore()
        {
            dwm.m_pfnDwmIsCompositionEnabled = pfnEnabled;
            dwm.m_pfnDwmExtendFrameIntoClientArea = pfnExtend;
        }
    } restore{dwm};
    dwm.m_pfnDwmIsCompositionEnabled = CompositionOn;
    dwm.m_pfnDwmExtendFrameIntoClientArea = RecordExtension;
    g_extensions.clear();
    ::SendMessageW(hWnd, WM_DWMCOMPOSITIONCHANGED, 0, 0);
    WindowTest::PumpUntilIdle();

    EXPECT_TRUE(s_pFrame->IsDwmCaptionMode());
    EXPECT_FALSE(HasRegion());
    RECT rcWindow = {}, rcSystem = {};
    ::GetWindowRect(hWnd, &rcWindow);
    ::AdjustWindowRectEx(&rcSystem, DWORD(::GetWindowLongW(hWnd, GWL_STYLE)), FALSE,
                         DWORD(::GetWindowLongW(hWnd, GWL_EXSTYLE)));
    EXPECT_EQ(ClientHeight(), rcWindow.bottom - rcWindow.top - (rcSystem.bottom - rcSystem.top));
    // An empty list would let the loop below pass without checking a single margin.
    ASSERT_FALSE(g_extensions.empty());
    for (const MARGINS& margins : g_extensions)
        EXPECT_TRUE(margins.cxLeftWidth == 0 && margins.cxRightWidth == 0 && margins.cyTopHeight == 0 &&
                    margins.cyBottomHeight == 0)
            << "nothing draws in the caption, so the system's frame stays out of the client area";

    // The hit test is the system's: the frame sets no cursor of its own.
    s_pFrame->m_setCursorHits.clear();
    const POINT pt = ToScreen({(rcWindow.right - rcWindow.left) / 2, 2});
    ::SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(s_pFrame->m_setCursorHits.empty());

    // Put back by hand, as the notice below must already find the real answers. The destructor
    // comes too late for that and afterwards just writes the same values again.
    dwm.m_pfnDwmIsCompositionEnabled = restore.pfnEnabled;
    dwm.m_pfnDwmExtendFrameIntoClientArea = restore.pfnExtend;
    ::SendMessageW(hWnd, WM_DWMCOMPOSITIONCHANGED, 0, 0);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(s_pFrame->IsDwmCaptionMode());
    EXPECT_TRUE(HasRegion());
    // The round trip must not leave a pixel of the system's frame behind, so the height is
    // compared with the one taken at the start.
    EXPECT_EQ(ClientHeight(), nThemedClient);
}

} // namespace
} // namespace frame_test
