// Tool bars as hosts of transparent windows in the Office and Studio 2010 looks: a child of a bar that
// counts as docked shows the bar's gradient, and the bar paints its own rounded gradient over its
// host's background.
#include "tests/toolkit/paint/FloatingToolBar.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using PaintTest::Surface;

bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A top-level host with a tool bar 300 x 40 at its top and a transparent child on the bar.
class BarWindows
{
public:
    explicit BarWindows(BYTE nBarFlags)
    {
        m_hHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
        m_bar.m_nBarFlags = nBarFlags;
        // The bar is a member here: its window's end must not free it.
        m_bar.m_bKeepObjectOnDestroy = true;
        if (m_hHost && m_bar.CreateBar(L"Bar", CWnd::FromHandle(m_hHost), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
            m_bar.MoveWindow(0, 0, 300, 40);
            m_hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 100, 5, 50, 30, m_bar.m_hWnd, nullptr, nullptr,
                                         nullptr);
        }
    }
    BarWindows(const BarWindows&) = delete;
    BarWindows& operator=(const BarWindows&) = delete;
    ~BarWindows()
    {
        if (m_bar.GetSafeHwnd())
            m_bar.DestroyWindow();
        if (m_hHost)
            ::DestroyWindow(m_hHost);
    }
    bool Created() const { return m_hChild != nullptr; }
    CWnd* Child() const { return CWnd::FromHandle(m_hChild); }
    CVzToolControlBar& Bar() { return m_bar; }

private:
    HWND m_hHost = nullptr, m_hChild = nullptr;
    CVzToolControlBar m_bar;
};

using PlainOffice = theme_test::SchemeTheme<CVzPaintManagerOffice2003>;

bool Usable(CVzPaintManager& theme)
{
    return !theme.IsHighContrast() &&
           CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits &&
           theme.ColorByIndex(3015) != theme.ColorByIndex(3017);
}

TEST(ToolBarHostsTest, ChildOfABarThatCountsAsDockedShowsTheBarsGradient)
{
    PlainOffice office(0, false);
    theme_test::Install(office);
    if (!Usable(office))
        GTEST_SKIP() << "the Office look needs distinct bar colours";
    BarWindows docked(CVzToolControlBar::kBarThemedBackground);
    ASSERT_TRUE(docked.Created());
    Surface child(50, 30);
    EXPECT_TRUE(office.PaintWindowBackground(true, child.Dc(), docked.Child()));
    // The bar's rows 5 to 34 of 0 to 39: 3015 at the top, 3017 at the bottom.
    EXPECT_TRUE(Near(child.Pixel(10, 0), office.ColorByIndex(3015))) << std::hex << child.Pixel(10, 0);
    EXPECT_TRUE(Near(child.Pixel(10, 29), office.ColorByIndex(3017))) << std::hex << child.Pixel(10, 29);

    // A bar without the flag and without a dock site hosts nothing: the child shows the top-level host.
    BarWindows plain(0);
    ASSERT_TRUE(plain.Created());
    Surface other(50, 30);
    EXPECT_TRUE(office.PaintWindowBackground(true, other.Dc(), plain.Child()));
    EXPECT_FALSE(Near(other.Pixel(10, 29), office.ColorByIndex(3017), 2));
}

// An Office look whose client-area gradient runs from red at the top (3000) to blue (3001), or whose colour
// map lacks the top colour.
class GradientColours : public PlainOffice
{
public:
    static constexpr COLORREF kTop = RGB(250, 0, 0), kBottom = RGB(0, 0, 250);

    explicit GradientColours(bool bTop) : PlainOffice(0, false), m_bTop(bTop) {}
    void InitColorMap() override
    {
        PlainOffice::InitColorMap();
        colorIdMap.SetAt(3001, InstallColor(kBottom));
        if (m_bTop)
            colorIdMap.SetAt(3000, InstallColor(kTop));
        else
            colorIdMap.RemoveKey(3000);
    }

private:
    bool m_bTop;
};

// A window on a floating tool bar shows the bar's vertical gradient, 3000 at the top and 3001 at the
// bottom; a theme without colour 3000 fills it with 3001 alone.
TEST(ToolBarHostsTest, AFloatingToolBarHostIsItsGradientOrItsBottomColourAlone)
{
    GradientColours office(true), withoutTop(false);
    theme_test::Install(office);
    theme_test::Install(withoutTop);
    if (!Usable(office))
        GTEST_SKIP() << "the Office look needs distinct bar colours";
    // In the fixed mode the bar's rows have no gradient of their own: the window shows its host.
    PaintTest::FloatingToolBar<> windows(0, CVzControlBar::kOptFixedMode);
    ASSERT_TRUE(windows.Created());
    CWnd* pChild = CWnd::FromHandle(windows.Child());
    CRect rcBar;
    windows.Bar().GetClientRect(rcBar);
    ASSERT_GT(rcBar.Height(), 4);
    Surface gradient(50, 40), solid(50, 40);
    EXPECT_TRUE(office.PaintWindowBackground(true, gradient.Dc(), pChild));
    EXPECT_TRUE(withoutTop.PaintWindowBackground(true, solid.Dc(), pChild));
    EXPECT_TRUE(Near(gradient.Pixel(10, 0), GradientColours::kTop, 24)) << std::hex << gradient.Pixel(10, 0);
    EXPECT_TRUE(Near(gradient.Pixel(10, rcBar.Height() - 1), GradientColours::kBottom, 24))
        << std::hex << gradient.Pixel(10, rcBar.Height() - 1);
    for (const int y : {0, rcBar.Height() / 2, rcBar.Height() - 1})
        EXPECT_EQ(solid.Pixel(10, y), GradientColours::kBottom) << y;
}

TEST(ToolBarHostsTest, DockedLookBarPaintsItsRoundedGradient)
{
    PlainOffice office(0, false);
    theme_test::Install(office);
    if (!Usable(office))
        GTEST_SKIP() << "the Office look needs distinct bar colours";
    BarWindows windows(CVzToolControlBar::kBarThemedBackground);
    ASSERT_TRUE(windows.Created());
    Surface bar(300, 40);
    EXPECT_TRUE(office.PaintControlBarClientArea(bar.Dc(), RECT{0, 0, 300, 40}, &windows.Bar()));
    EXPECT_TRUE(Near(bar.Pixel(150, 1), office.ColorByIndex(3015)));
    EXPECT_TRUE(Near(bar.Pixel(150, 37), office.ColorByIndex(3017)));
    // The rounded corner keeps the host's background painted first.
    EXPECT_FALSE(Near(bar.Pixel(299, 39), office.ColorByIndex(3017), 2));
    EXPECT_NE(bar.Pixel(299, 39), PaintTest::kBackground);
}

// On the 9x line a small corner ellipse grows by 3, so more of the corner keeps the host's background.
TEST(ToolBarHostsTest, DockedLookBarsCornerIsRounderOnThe9xLine)
{
    PlainOffice office(0, false);
    theme_test::Install(office);
    if (!Usable(office))
        GTEST_SKIP() << "the Office look needs distinct bar colours";
    BarWindows windows(CVzToolControlBar::kBarThemedBackground);
    ASSERT_TRUE(windows.Created());
    Surface host(300, 40);
    EXPECT_TRUE(office.PaintWindowBackground(true, host.Dc(), &windows.Bar()));
    const auto hostPixelsInCorner = [&](BYTE osFlagsA) {
        const BYTE saved = g_PaintManagerHolder.m_nOsFlagsA;
        g_PaintManagerHolder.m_nOsFlagsA = osFlagsA;
        Surface bar(300, 40);
        EXPECT_TRUE(office.PaintControlBarClientArea(bar.Dc(), RECT{0, 0, 300, 40}, &windows.Bar()));
        g_PaintManagerHolder.m_nOsFlagsA = saved;
        EXPECT_NE(bar.Pixel(150, 1), host.Pixel(150, 1)) << "the bar's gradient";
        int count = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                count += bar.Pixel(x, y) == host.Pixel(x, y) ? 1 : 0;
        return count;
    };
    const int nt = hostPixelsInCorner(CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt);
    const int win9x = hostPixelsInCorner(CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin9x);
    EXPECT_GT(nt, 0);
    EXPECT_GT(win9x, nt);
}

TEST(ToolBarHostsTest, Studio2010ToolBarHostGradient)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (studio->IsHighContrast())
        GTEST_SKIP() << "high contrast paints the classic way";
    BarWindows windows(0);
    ASSERT_TRUE(windows.Created());
    Surface child(50, 30);
    EXPECT_TRUE(studio->PaintWindowBackground(true, child.Dc(), windows.Child()));
    // A bar without a dock site is a horizontal tool-bar host: its last row keeps the frame colour.
    EXPECT_TRUE(Near(child.Pixel(10, 0), studio->m_clrToolBar1, 12));
    Surface whole(300, 40);
    EXPECT_TRUE(studio->PaintWindowBackground(true, whole.Dc(), &windows.Bar()));
    EXPECT_EQ(whole.Pixel(150, 39), studio->m_clrFrameBase);
}

// A Studio 2010 bar's client area shows what the bar's window background shows (a bar counting as docked
// is a panel host there), not the Office 2003 rounded gradient over it.
TEST(ToolBarHostsTest, Studio2010BarClientAreaIsItsWindowBackground)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (studio->IsHighContrast())
        GTEST_SKIP() << "high contrast paints the classic way";
    BarWindows windows(CVzToolControlBar::kBarThemedBackground);
    ASSERT_TRUE(windows.Created());
    Surface client(300, 40), background(300, 40);
    EXPECT_TRUE(studio->PaintControlBarClientArea(client.Dc(), RECT{0, 0, 300, 40}, &windows.Bar()));
    EXPECT_TRUE(studio->PaintWindowBackground(true, background.Dc(), &windows.Bar()));
    for (const POINT point : {POINT{0, 0}, POINT{150, 1}, POINT{150, 20}, POINT{150, 38}, POINT{299, 39}})
        EXPECT_EQ(client.Pixel(point.x, point.y), background.Pixel(point.x, point.y)) << point.x << "," << point.y;
}

TEST(ToolBarHostsTest, Office2003GripDotsAlongTheClientArea)
{
    PlainOffice office(0, false);
    theme_test::Install(office);
    if (!Usable(office))
        GTEST_SKIP() << "the Office look needs distinct bar colours";
    BarWindows windows(CVzToolControlBar::kBarThemedBackground);
    ASSERT_TRUE(windows.Created());
    CVzToolControlBar& bar = windows.Bar();
    // A client area 40 pixels high beside a vertical grip strip: a dot line of 30 pixels, 7 dots.
    CRect rcWindow, rcClient;
    bar.GetWindowRect(&rcWindow);
    bar.GetClientRect(&rcClient);
    bar.MoveWindow(0, 0, 300, 40 + rcWindow.Height() - rcClient.Height());
    bar.GetWindowRect(&rcWindow);
    bar.GetClientRect(&rcClient);
    ASSERT_EQ(rcClient.Height(), 40);
    bar.ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    const RECT strip = {0, rcClient.top, 12, rcClient.bottom};
    CVzPaintManager::PAINTBARCAPTIONDATA data(&bar, strip, strip, false, false, true, false, L"", false);
    Surface surface(rcWindow.Width(), rcWindow.Height());
    office.PaintBarGripper(surface.Dc(), data);
    const COLORREF dot = office.ColorByIndex(3003);
    int dots = 0;
    for (int y = 0; y < rcWindow.Height(); ++y)
        if (surface.Pixel(6, y) == dot && (y == 0 || surface.Pixel(6, y - 1) != dot))
            ++dots;
    EXPECT_EQ(dots, 7);
    EXPECT_EQ(surface.Pixel(8, rcClient.bottom - 8), office.ColorByIndex(3002)) << "the last dot's shade";

    // Studio 2010 keeps its line 4 pixels off each end and 2 more at the top: 28 pixels, 7 dots, the last
    // one 9 pixels above the client area's bottom.
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    Surface studioSurface(rcWindow.Width(), rcWindow.Height());
    CVzPaintManager::PAINTBARCAPTIONDATA studioData(&bar, strip, strip, false, false, true, false, L"", false);
    studio->PaintBarGripper(studioSurface.Dc(), studioData);
    const COLORREF studioDot = studio->ColorByIndex(3003);
    int studioDots = 0, lastRow = -1;
    for (int y = 0; y < rcWindow.Height(); ++y)
        if (studioSurface.Pixel(6, y) == studioDot && (y == 0 || studioSurface.Pixel(6, y - 1) != studioDot)) {
            ++studioDots;
            lastRow = y;
        }
    EXPECT_EQ(studioDots, 7);
    EXPECT_EQ(lastRow, rcClient.bottom - 9);
}

} // namespace
