// Window-frame answers: the unskinned looks leave every window to the system's frame, the skinned look
// takes its borders from the active frame skin and its caption band above them, high contrast and
// maximised windows fall back; floating-frame captions and the styled chevron.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Skinned = CVzPaintManagerOffice2007_R2_LunaBlue;

// Overriding this one query sends the skinned theme down its high-contrast path whatever the
// desktop is set to, so the tests need not change a system setting. Everything else is inherited,
// which ties any difference from Skinned to this answer alone.
class HighContrastSkinned : public Skinned
{
public:
    bool IsHighContrast() const override { return true; }
};

// A top-level window with the frame a themed frame window has, placed where the test says.
class FrameWindow
{
public:
    // The default rectangle is 200 x 100 (230 - 30 by 140 - 40), and the caption test passes the
    // same size. Without WS_VISIBLE the window stays hidden until a test shows it. GoogleTest's
    // fatal assertions cannot be used in a constructor, so a failed creation is recorded here and
    // the test body still runs on.
    explicit FrameWindow(DWORD style = WS_OVERLAPPEDWINDOW, RECT rect = {30, 40, 230, 140})
    {
        EXPECT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"frame", style, CRect(rect), nullptr, 0));
    }
    ~FrameWindow() { m_wnd.DestroyWindow(); }
    CWnd* operator->() { return &m_wnd; }
    CWnd* Get() { return &m_wnd; }

private:
    CWnd m_wnd;
};

TEST(NcFrameTest, UnskinnedThemesLeaveTheFrameToTheSystem)
{
    const std::function<std::unique_ptr<CVzPaintManager>()> makers[] = {
        [] { return std::make_unique<CVzPaintManager>(); },
        [] { return std::make_unique<CVzPaintManagerXP>(); },
        [] { return std::make_unique<CVzPaintManagerNativeXP>(); },
        [] { return std::make_unique<CVzPaintManagerOffice2003>(); },
        [] { return std::make_unique<CVzPaintManagerOffice2003NoThemes>(); },
        [] { return std::make_unique<CVzPaintManagerStudio2005>(); },
        [] { return std::make_unique<CVzPaintManagerStudio2008>(); },
        [] { return std::make_unique<CVzPaintManagerStudio2010>(); },
        [] { return std::make_unique<HighContrastSkinned>(); },
    };
    FrameWindow window;
    for (const auto& make : makers) {
        auto theme = make();
        // HighContrastSkinned declares no runtime class of its own, so a failure in its row is
        // labelled with the name of an ancestor class.
        const char* name = theme->GetRuntimeClass()->m_lpszClassName;
        EXPECT_FALSE(theme->IsNcFrameSupported(window.Get())) << name;
        EXPECT_EQ(theme->GetFrameVerticalMetric(true, window.Get()), 0) << name;
        // Both rectangles start as non-zero so that a theme which merely leaves them alone fails:
        // the zeros have to be written by the call.
        RECT borders = {1, 1, 1, 1}, withCaption = {1, 1, 1, 1};
        theme->GetNcFrameBorders(borders, withCaption, window.Get());
        EXPECT_EQ(CRect(borders), CRect(0, 0, 0, 0)) << name;
        EXPECT_EQ(CRect(withCaption), CRect(0, 0, 0, 0)) << name;
        EXPECT_FALSE(theme->IsStatusBarSkinned(nullptr)) << name;
        EXPECT_EQ(theme->GetControlBarSeparatorWidth(nullptr), -1) << name;
        EXPECT_EQ(theme->GetControlBarGripperHeight(nullptr), -1) << name;
        EXPECT_EQ(theme->NcReservedQuery(1, 2, 3), 0) << name;
    }
}

TEST(NcFrameTest, SkinnedBordersComeFromTheActiveFramePaddingWithTheCaptionOnTop)
{
    Skinned theme;
    // Four different sides would expose a swapped edge, and the inactive values differ from the
    // active ones, so reading the wrong set shows up in the results.
    theme.m_rcNcFramePaddingActive = {4, 5, 6, 7};
    theme.m_rcNcFramePaddingInactive = {1, 1, 1, 1};
    theme.m_nCaptionHeightActive = 26;
    theme.m_nCaptionHeightInactive = 20;
    FrameWindow window;
    EXPECT_TRUE(theme.IsNcFrameSupported(window.Get()));
    // Support needs a window that really exists: a null pointer and a CWnd without a handle are
    // both refused. The status bar answer below has no such condition and holds for null.
    EXPECT_FALSE(theme.IsNcFrameSupported(nullptr));
    CWnd unattached;
    EXPECT_FALSE(theme.IsNcFrameSupported(&unattached));
    EXPECT_TRUE(theme.IsStatusBarSkinned(nullptr));

    // Caption heights scale with the DPI while the paddings do not. At 144 DPI the factor is 144 /
    // 96 = 1.5, so 26 becomes 39 and 20 becomes 30, yet the borders stay 4, 5, 6, 7.
    const struct
    {
        int dpi;
        int captionActive, captionInactive;
    } cases[] = {{96, 26, 20}, {144, 39, 30}};
    for (const auto& c : cases) {
        // The override object lives for one pass of the loop, so every DPI-dependent call has to
        // stay inside this body.
        const theme_test::DpiOverride dpi(c.dpi, c.dpi);
        EXPECT_EQ(theme.GetFrameVerticalMetric(true, window.Get()), c.captionActive) << c.dpi;
        EXPECT_EQ(theme.GetFrameVerticalMetric(false, window.Get()), c.captionInactive) << c.dpi;
        RECT borders, withCaption;
        theme.GetNcFrameBorders(borders, withCaption, window.Get());
        // The inactive padding never sets the borders: the frame keeps its size when it loses focus.
        EXPECT_EQ(CRect(borders), CRect(4, 5, 6, 7)) << c.dpi;
        // Only the top edge differs from the plain borders: the scaled active caption is added to
        // the padding, giving 5 + 26 = 31 at 96 DPI and 5 + 39 = 44 at 144.
        EXPECT_EQ(CRect(withCaption), CRect(4, 5 + c.captionActive, 6, 7)) << c.dpi;
    }
}

TEST(NcFrameTest, MaximisedTopLevelWindowWithoutCompositionHasNoBorders)
{
    // The result depends on the desktop the test runs on, so it is skipped where composition is
    // enabled instead of failing there.
    if (g_PaintManagerHolder.m_dwm.IsCompositionEnabled())
        GTEST_SKIP() << "desktop composition keeps the borders";
    Skinned theme;
    theme.m_rcNcFramePaddingActive = {4, 5, 6, 7};
    theme.m_nCaptionHeightActive = 26;
    FrameWindow window;
    window->ShowWindow(SW_MAXIMIZE);
    // Fatal on purpose: if the window did not really maximise, the zero borders expected below
    // would not apply.
    ASSERT_TRUE(::IsZoomed(window->GetSafeHwnd()));
    RECT borders, withCaption;
    {
        const theme_test::DpiOverride dpi(96, 96);
        theme.GetNcFrameBorders(borders, withCaption, window.Get());
    }
    EXPECT_EQ(CRect(borders), CRect(0, 0, 0, 0));
    // Maximising drops the padding but not the caption: the top is 0 + 26, not 5 + 26, and the
    // other three sides are zero.
    EXPECT_EQ(CRect(withCaption), CRect(0, 26, 0, 0));
}

TEST(NcFrameTest, RegionCutsTheSkinsTransparentCornersOnlyFromRestoredWindows)
{
    Skinned theme;
    FrameWindow window;
    const RECT rcWindow = {0, 0, 200, 100};
    // A non-null region belongs to the caller, so the test deletes it once the points are checked.
    // The three points tell a corner cut from a general inset: (0, 0) is outside, while the middle
    // of the window and the middle of its top edge, (100, 0), are inside.
    HRGN region = theme.CreateNcFrameRegion(rcWindow, window.Get());
    ASSERT_NE(region, nullptr) << "the loaded frame skin has keyed corners";
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_TRUE(::PtInRegion(region, 100, 50));
    EXPECT_TRUE(::PtInRegion(region, 100, 0));
    ::DeleteObject(region);

    EXPECT_EQ(CVzPaintManager().CreateNcFrameRegion(rcWindow, window.Get()), nullptr);
    EXPECT_EQ(HighContrastSkinned().CreateNcFrameRegion(rcWindow, window.Get()), nullptr);
    // Theme, rectangle and window are the same as in the first call, so the null answer can come
    // only from the maximised state.
    window->ShowWindow(SW_MAXIMIZE);
    EXPECT_EQ(theme.CreateNcFrameRegion(rcWindow, window.Get()), nullptr);
}

TEST(NcFrameTest, MiniFrameCaptionLiesInsideTheBordersBelowTheTopBorder)
{
    CVzPaintManager base;
    CVzPaintManagerNativeXP native;
    FrameWindow window(WS_POPUP, {30, 40, 230, 140});
    RECT caption = {};
    ASSERT_TRUE(base.CalcMiniFrameCaptionRect(caption, window.Get(), nullptr));
    // The rectangle is relative to the window's own corner, not the screen, although the window
    // stands at (30, 40). The base look uses fixed numbers: 3 pixels of border on the left, top
    // and right (200 - 3 = 197) and a caption 17 high, from 3 to 20.
    EXPECT_EQ(CRect(caption), CRect(3, 3, 197, 20));

    // The native look takes its borders and small-caption height from the system, so the expected
    // values are read at run time and not written as constants.
    const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
    ASSERT_TRUE(native.CalcMiniFrameCaptionRect(caption, window.Get(), nullptr));
    EXPECT_EQ(CRect(caption), CRect(cx, cy, 200 - cx, cy + ::GetSystemMetrics(SM_CYSMCAPTION)));

    EXPECT_FALSE(base.CalcMiniFrameCaptionRect(caption, nullptr, nullptr));
    CWnd unattached;
    EXPECT_FALSE(base.CalcMiniFrameCaptionRect(caption, &unattached, nullptr));
}

TEST(NcFrameTest, StyledChevronIsFifteenPixelsAlongTheBar)
{
    CVzPaintManager base;
    CVzPaintManagerNativeXP native;
    // A null window gives a device context for the whole screen, enough for measuring without
    // creating a window.
    CClientDC dc(nullptr);
    SIZE size = {};
    EXPECT_FALSE(base.GetChevronButtonSize(size, {20, 22}, dc, true, nullptr));
    // The native size exists only while visual styles are active. Without them the native look
    // must refuse just as the base does, and there is nothing more to check.
    if (!CVzPaintManager::AreControlsStyled()) {
        EXPECT_FALSE(native.GetChevronButtonSize(size, {20, 22}, dc, true, nullptr));
        return;
    }
    // The flag picks which side becomes 15: true keeps the height of the {20, 22} input and gives
    // 15 x 22, false keeps the width and gives 20 x 15.
    ASSERT_TRUE(native.GetChevronButtonSize(size, {20, 22}, dc, true, nullptr));
    EXPECT_EQ(CSize(size), CSize(15, 22));
    ASSERT_TRUE(native.GetChevronButtonSize(size, {20, 22}, dc, false, nullptr));
    EXPECT_EQ(CSize(size), CSize(20, 15));
}

} // namespace
