/*
 * Paints the backgrounds of several looks into off-screen surfaces and checks the painted bounds
 * and single pixels. The classic and XP looks fill with one colour; the Office look draws a
 * gradient over the leading 686 columns and a solid colour after them, and a transparent child has
 * to show the piece of its host that lies behind it. Expected colours are mostly asked from the
 * theme by index, so the tests hold under different system colours. Tests of gradients skip
 * themselves where the display or colour scheme does not give the look they need.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using PaintTest::Surface;

// Gradient bands are quantised: a colour counts when every channel is within a few steps.
bool Near(COLORREF a, COLORREF b, int tolerance = 6)
{
    // With the default tolerance, a channel of 100 matches 94 to 106; a tolerance of 0 demands the
    // exact colour.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A top-level host 900 pixels wide with two transparent children, at its left edge and past the gradient.
class HostWindows
{
public:
    HostWindows()
    {
        m_host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 900, 60, nullptr, nullptr, nullptr, nullptr);
        m_left = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 10, 100, 30, m_host, nullptr, nullptr, nullptr);
        // Starts at column 700 of the host, beyond the 686 columns of the Office gradient, so this
        // child has one plain colour behind it.
        m_right = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 700, 10, 100, 30, m_host, nullptr, nullptr, nullptr);
    }
    // A copy would destroy the same host window a second time.
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;
    // Destroying the host takes both children with it.
    ~HostWindows() { ::DestroyWindow(m_host); }
    bool Created() const { return m_host && m_left && m_right; }
    // FromHandle may return a temporary object that MFC deletes later, so the pointer is fetched
    // anew for each use and not stored.
    CWnd* Host() const { return CWnd::FromHandle(m_host); }
    CWnd* Left() const { return CWnd::FromHandle(m_left); }
    CWnd* Right() const { return CWnd::FromHandle(m_right); }

private:
    HWND m_host = nullptr, m_left = nullptr, m_right = nullptr;
};

// The Office look with background transparency refused for every source, to reach the branch where
// the painter declines.
class OpaqueOffice : public CVzPaintManagerOffice2003
{
public:
    bool QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const override { return false; }
};

bool OfficeColorsUsable(CVzPaintManager& theme)
{
    // All three must hold for a visible gradient: no high contrast, more colours than a palette
    // screen has, and two different end colours.
    return !theme.IsHighContrast() &&
           CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits &&
           theme.ColorByIndex(3000) != theme.ColorByIndex(3001);
}

TEST(BackgroundsTest, ClassicLooksFillPlainly)
{
    std::unique_ptr<CVzPaintManager> themes[] = {theme_test::MakeInstalled<CVzPaintManager>(),
                                                 theme_test::MakeInstalled<CVzPaintManagerXP>()};
    HostWindows windows;
    ASSERT_TRUE(windows.Created());
    for (auto& theme : themes) {
        const COLORREF window = theme->ColorByIndex(1000);
        Surface client(40, 20);
        // The rectangle keeps clear of the surface's edges, so painting too much would show in the
        // bounds.
        EXPECT_TRUE(theme->PaintClientAreaBackground(true, client.Dc(), RECT{2, 3, 30, 15}, RECT{}));
        EXPECT_EQ(client.PaintedBounds(), CRect(2, 3, 30, 15));
        EXPECT_EQ(client.Pixel(10, 10), window);

        Surface document(120, 40);
        EXPECT_TRUE(theme->PaintDocumentBackground(document.Dc(), windows.Left()));
        // The fill follows the 100 x 30 client area of the window, not the larger surface.
        EXPECT_EQ(document.PaintedBounds(), CRect(0, 0, 100, 30));
        EXPECT_EQ(document.Pixel(50, 10), theme->ColorByIndex(COLOR_3DFACE));

        Surface bar(40, 20);
        // A rectangle without width, like the one without height below, is answered with false and
        // leaves the surface untouched.
        EXPECT_FALSE(theme->PaintControlBarClientArea(bar.Dc(), RECT{5, 5, 5, 15}, nullptr));
        EXPECT_FALSE(theme->PaintDockBarClientArea(bar.Dc(), RECT{5, 5, 15, 5}, nullptr));
        EXPECT_EQ(bar.PaintedBounds(), CRect());
        EXPECT_TRUE(theme->PaintDockBarClientArea(bar.Dc(), RECT{1, 2, 11, 12}, nullptr));
        EXPECT_EQ(bar.PaintedBounds(), CRect(1, 2, 11, 12));
        EXPECT_EQ(bar.Pixel(5, 5), window);

        Surface whole(120, 40);
        EXPECT_TRUE(theme->PaintWindowBackground(false, whole.Dc(), windows.Right()));
        EXPECT_EQ(whole.PaintedBounds(), CRect(0, 0, 100, 30));
        // Without a window there is no area to fill, so the answer is false.
        EXPECT_FALSE(theme->PaintWindowBackground(true, whole.Dc(), nullptr));
    }
}

TEST(BackgroundsTest, OfficeClientAreaGradientCoversOnlyTheLeadingPixels)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (!OfficeColorsUsable(*office))
        GTEST_SKIP() << "the Office look needs distinct gradient colours";
    const COLORREF leading = office->ColorByIndex(3001), trailing = office->ColorByIndex(3000);
    const struct
    {
        int width;
        int plainFrom; // the first column of exact colour 3000, -1: none
    } rows[] = {{100, -1}, {685, -1}, {686, -1}, {800, 686}};
    // The widths lie round the limit: 685 and 686 are gradient throughout, while 800 leaves
    // columns 686 to 799 plain.
    for (const auto& row : rows) {
        Surface surface(row.width, 4);
        EXPECT_TRUE(office->PaintClientAreaBackground(true, surface.Dc(), RECT{0, 0, row.width, 4}, RECT{}));
        EXPECT_TRUE(Near(surface.Pixel(0, 1), leading)) << row.width;
        // Width 100 gives column 99, width 800 gives column 685. Both must be near the trailing
        // colour, so a narrow area gets the whole gradient squeezed in rather than cut off.
        const int lastGradient = row.plainFrom < 0 ? row.width - 1 : row.plainFrom - 1;
        EXPECT_TRUE(Near(surface.Pixel(lastGradient, 1), trailing)) << row.width;
        // The exact comparison rules out a plain fill with the leading colour.
        EXPECT_FALSE(Near(surface.Pixel(lastGradient / 2, 1), leading, 0)) << row.width;
        if (row.plainFrom >= 0) {
            EXPECT_EQ(surface.Pixel(row.plainFrom, 1), trailing) << row.width;
        }
    }
}

TEST(BackgroundsTest, OfficeTransparentChildShowsItsHostsGradientAtItsPlace)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (!OfficeColorsUsable(*office))
        GTEST_SKIP() << "the Office look needs distinct gradient colours";
    HostWindows windows;
    ASSERT_TRUE(windows.Created());
    Surface left(100, 30), right(100, 30);
    EXPECT_TRUE(office->PaintWindowBackground(true, left.Dc(), windows.Left()));
    EXPECT_TRUE(office->PaintWindowBackground(true, right.Dc(), windows.Right()));
    // The left child starts at the host's column 0, so it begins with the leading colour.
    EXPECT_TRUE(Near(left.Pixel(0, 5), office->ColorByIndex(3001)));
    // The host's pixels 700 to 799 lie past the gradient.
    EXPECT_EQ(right.Pixel(0, 5), office->ColorByIndex(3000));
    EXPECT_EQ(right.Pixel(99, 29), office->ColorByIndex(3000));

    // Without background transparency the caller erases.
    OpaqueOffice opaque;
    theme_test::Install(opaque);
    Surface refused(100, 30);
    // Refusing means both: the answer is false, and no pixel has been touched.
    EXPECT_FALSE(opaque.PaintWindowBackground(true, refused.Dc(), windows.Left()));
    EXPECT_EQ(refused.PaintedBounds(), CRect());
}

TEST(BackgroundsTest, Studio2010PlainHostAndDocument)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (studio->IsHighContrast())
        GTEST_SKIP() << "high contrast paints the classic way";
    HostWindows windows;
    ASSERT_TRUE(windows.Created());
    Surface host(900, 60);
    EXPECT_TRUE(studio->PaintWindowBackground(true, host.Dc(), windows.Host()));
    const COLORREF base = studio->m_clrFrameBase;
    // The host is shaded from top to bottom: its first row is the base colour adjusted by 0.3, its
    // last row by 0.1.
    EXPECT_TRUE(Near(host.Pixel(400, 0), CVzPaintManager::stat_AdjustColorHLS(base, 0.0, 0.3, 0.0)));
    EXPECT_TRUE(Near(host.Pixel(400, 59), CVzPaintManager::stat_AdjustColorHLS(base, 0.0, 0.1, 0.0)));

    Surface document(120, 40);
    EXPECT_TRUE(studio->PaintDocumentBackground(document.Dc(), windows.Left()));
    EXPECT_EQ(document.PaintedBounds(), CRect(0, 0, 100, 30));
}

TEST(BackgroundsTest, OfficeEditFrameKeepsItsRingsAndRepaintsTheHostRoundThem)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (!OfficeColorsUsable(*office))
        GTEST_SKIP() << "the Office look needs distinct gradient colours";
    HostWindows windows;
    ASSERT_TRUE(windows.Created());
    // The edit sits on the right child, where the host shows plain colour 3000; that is why the
    // rings can be compared exactly.
    const COLORREF host = office->ColorByIndex(3000), window = office->ColorByIndex(COLOR_WINDOW);
    const COLORREF hot = office->ColorByIndex(2004);
    const struct
    {
        const char* name;
        bool hover, enabled, focus;
        // An edge of -1 marks the row where only a difference from the host's colour is asked.
        // Focus shows in the outer ring: hovering alone leaves it in the host's colour, hovering
        // with focus gives it the hot colour.
        COLORREF edge, second; // columns 0 and 1 of the middle row; kBackground: left alone
    } rows[] = {
        {"cold", false, true, false, COLORREF(-1), window},
        {"hot", true, true, false, host, hot},
        {"hot and focused", true, true, true, hot, hot},
        {"disabled", false, false, false, host, window},
    };
    for (const auto& row : rows) {
        Surface surface(100, 30);
        CVzPaintManager::PAINTCONTROLFRAMEDATA data(windows.Right(), RECT{0, 0, 100, 30}, true, row.hover,
                                                    row.enabled, row.focus, false);
        office->PaintControlFrame(surface.Dc(), data);
        if (row.edge != COLORREF(-1)) {
            EXPECT_EQ(surface.Pixel(0, 15), row.edge) << row.name;
        } else {
            EXPECT_NE(surface.Pixel(0, 15), host) << row.name;
        }
        EXPECT_EQ(surface.Pixel(1, 15), row.second) << row.name;
        // The middle keeps the surface's own colour, so the frame painting must leave the inside
        // of the control alone.
        EXPECT_EQ(surface.Pixel(50, 15), PaintTest::kBackground) << row.name;
    }
}

// A tab window whose tabs sit where the test says.
class CPlacedTabs : public CVzTabWnd
{
public:
    explicit CPlacedTabs(int nOrientation) : m_nOrientation(nOrientation) {}
    // Answers from the stored number, so no tab window has to be created to test a placement.
    int GetOrientation() const override { return m_nOrientation; }

private:
    int m_nOrientation;
};

// The gradient runs along the strip from colour 20 to 22, turned round for tabs at the bottom or right;
// colour 1 of the toolkit's gradient lies at the left or bottom.
TEST(BackgroundsTest, OfficeTabWindowGradientRunsAlongItsStrip)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    const COLORREF first = office->ColorByIndex(20), second = office->ColorByIndex(22);
    // The limit of 12 is twice the default tolerance of 6: with the ends further apart than that,
    // no pixel can pass as near to both, and a reversed gradient is noticed.
    if (office->IsHighContrast() || CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits ||
        Near(first, second, 12))
        GTEST_SKIP() << "the gradient needs two distinct colours";
    CPlacedTabs top(0), bottom(1), left(2), right(3);
    const struct
    {
        const char* name;
        CObject* pTabs;
        COLORREF leftOrBottom, rightOrTop;
        bool bVertical;
    } rows[] = {
        {"no tab window", nullptr, first, second, false}, {"top", &top, first, second, false},
        {"bottom", &bottom, second, first, false},        {"left", &left, first, second, true},
        {"right", &right, second, first, true},
    };
    for (const auto& row : rows) {
        Surface surface(64, 64);
        office->PaintTabWindowBackground(surface.Dc(), RECT{0, 0, 64, 64}, row.pTabs, 0);
        // A vertical strip starts at its bottom row 63, a horizontal one at its left column 0. For
        // tabs at the bottom, column 0 must therefore show colour 22 and column 63 colour 20.
        const COLORREF start = row.bVertical ? surface.Pixel(32, 63) : surface.Pixel(0, 32);
        const COLORREF end = row.bVertical ? surface.Pixel(32, 0) : surface.Pixel(63, 32);
        EXPECT_TRUE(Near(start, row.leftOrBottom)) << row.name << ": " << std::hex << start;
        EXPECT_TRUE(Near(end, row.rightOrTop)) << row.name << ": " << std::hex << end;
        // Across the strip the colour stays.
        EXPECT_EQ(row.bVertical ? surface.Pixel(0, 20) : surface.Pixel(20, 0),
                  row.bVertical ? surface.Pixel(63, 20) : surface.Pixel(20, 63))
            << row.name;
    }
    // The classic looks fill with the face colour.
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    // Two opposite corners of the same colour show that the tab placement brings no gradient here.
    Surface plain(20, 20);
    xp->PaintTabWindowBackground(plain.Dc(), RECT{0, 0, 20, 20}, &top, 0);
    EXPECT_EQ(plain.Pixel(0, 0), xp->ColorByIndex(COLOR_3DFACE));
    EXPECT_EQ(plain.Pixel(19, 19), xp->ColorByIndex(COLOR_3DFACE));
}

} // namespace
