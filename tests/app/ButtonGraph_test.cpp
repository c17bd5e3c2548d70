// The value graph over a synthetic two-hour history: the window of each display mode, raw points or
// per-column aggregates with their bands, axes and time labels; a picture of each mode.
#include "app/graph/ButtonGraph.h"

#include "tests/app/GraphTestHistory.h"
#include "meter/MeterFunctions.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "app/theme/VzPaintManagerQj.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kBackgroundBandHeight = 32;
constexpr uint32_t kFirstTime = 10000;
using graphtest::kSamples;
using graphtest::kStepMs;

// Gives each test its own parent window and graph over a freshly filled history. The history
// belongs to the global meter functions, so it is shared state that TearDown has to empty again.
// The parent is created without WS_VISIBLE, and the tests paint by calling DrawItem through Render
// instead of waiting for the screen.
class ButtonGraphTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerQj); }

    void SetUp() override
    {
        graphtest::FillTwoHours(GetMeterFunctions().m_MeasHistory, kFirstTime);
        const LPCTSTR windowClass = AfxRegisterWndClass(0);
        ASSERT_TRUE(
            m_parent.CreateEx(0, windowClass, L"graph", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr));
        ASSERT_TRUE(m_graph.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, kWidth, kHeight),
                                   &m_parent, 1004));
        m_graph.SetMeterFunctions(&GetMeterFunctions());
        // The last number of a column is its colour code; the slot test below shows how codes
        // become slots.
        m_graph.SetGraphedValues({{L"CO2", L"CO2 [ppm]", 1}, {L"Temp", L"Temp [C]", 3}});
    }
    void TearDown() override
    {
        // Destroying the parent takes the child graph's window with it, before the history it
        // draws from is reset.
        m_parent.DestroyWindow();
        GetMeterFunctions().m_MeasHistory.Reset();
    }

    // Paints the graph into a bitmap through its owner-draw entry.
    WindowTest::CCapture Render()
    {
        WindowTest::CCapture capture;
        BITMAPINFO info = {};
        // A negative height stores the top row first, the order in which the pixels are copied
        // into the capture below.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
        void* bits = nullptr;
        const HDC screen = ::GetDC(nullptr);
        const HDC memory = ::CreateCompatibleDC(screen);
        const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ::ReleaseDC(nullptr, screen);
        // EXPECT, because gtest's ASSERT macros return without a value and do not compile here.
        // The empty capture returned on failure has no pixels to look at.
        EXPECT_NE(bitmap, nullptr);
        if (bitmap == nullptr)
            return capture;
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        DRAWITEMSTRUCT item = {
            ODT_BUTTON, 1004, 0, ODA_DRAWENTIRE, 0, m_graph.m_hWnd, memory, {0, 0, kWidth, kHeight}, 0};
        m_graph.DrawItem(&item);
        ::GdiFlush();
        capture.nWidth = kWidth;
        capture.nHeight = kHeight;
        // Reading the bits directly is sound only after GdiFlush, as GDI may still hold drawing
        // calls in its batch.
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        capture.pixels.assign(pixels, pixels + kWidth * kHeight);
        // GDI does not keep the top byte of a 32-bit pixel meaningful, so it is cleared and pixels
        // differ by colour alone.
        for (DWORD& pixel : capture.pixels)
            pixel &= 0x00FFFFFF;
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        return capture;
    }

    void WritePicture(const WindowTest::CCapture& capture, const std::string& name)
    {
        const std::string path = zem8test::BinaryPath("tests/app/" + name);
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    }

    // Pixels of the plot in a colour other than the background, the grid and the black lines; the rows
    // the theme's background picture covers at the top are left out.
    int ColouredPlotPixels(const WindowTest::CCapture& capture) const
    {
        const CRect& plot = m_graph.GetPlotRect();
        int count = 0;
        for (int y = kBackgroundBandHeight; y < plot.bottom; ++y) {
            for (int x = plot.left; x < plot.right; ++x) {
                const COLORREF colour = capture.Pixel(x, y);
                const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
                // Counts a pixel when its strongest and weakest channels lie more than 40 apart.
                // Any grey has a spread of 0 and is passed over; RGB(166, 198, 58) has 198 - 58 =
                // 140 and counts.
                count += std::max({r, g, b}) - std::min({r, g, b}) > 40;
            }
        }
        return count;
    }

    CWnd m_parent;
    CButtonGraph m_graph;
};

// One display mode and what it must show: span is the widest window allowed in milliseconds, and
// minimumColoured the least number of pixels that ColouredPlotPixels must find.
struct ModeCase
{
    int mode;
    const char* picture;
    int64_t span;
    bool decimated;
    int minimumColoured;
};

TEST_F(ButtonGraphTest, EachModeShowsItsWindowWithLinesAndBands)
{
    const int64_t first = kFirstTime;
    // kSamples points have kSamples - 1 steps between them. The cast comes first so that the
    // product is worked out in 64 bits.
    const int64_t last = kFirstTime + int64_t(kSamples - 1) * kStepMs;
    const ModeCase cases[] = {
        {CButtonGraph::kModeAllData, "graph_all_data.png", last - first, true, 20000},
        {CButtonGraph::kModeLastHour, "graph_last_hour.png", CButtonGraph::kLastHourMs, true, 20000},
        {CButtonGraph::kModeLastMinute, "graph_last_minute.png", CButtonGraph::kLastMinuteMs, false, 300},
        {CButtonGraph::kModeUserZoom, "graph_user_zoom.png", 1800000, true, 20000},
    };
    // The rows run on one graph in turn, so a mode is also tested after a switch from the one
    // before it.
    for (const ModeCase& row : cases) {
        m_graph.SetMode(row.mode);
        // The zoom covers the second half hour of the history, 3600000 - 1800000 = 1800000 ms,
        // which is the span in its row.
        if (row.mode == CButtonGraph::kModeUserZoom)
            m_graph.SetZoomWindow(first + 1800000, first + 3600000);
        Render(); // the first paint lays the graph out
        m_graph.UpdateTimeWindow(row.mode != CButtonGraph::kModeUserZoom, true, false);
        const WindowTest::CCapture capture = Render();
        // Written before the checks, so a failing mode still leaves its picture to look at.
        WritePicture(capture, row.picture);

        ASSERT_TRUE(m_graph.HasData()) << row.picture;
        EXPECT_LE(m_graph.GetWindowLast() - m_graph.GetWindowStart(), row.span) << row.picture;
        // The window may fall short of the span by up to two sample steps but, by the check above,
        // never exceed it.
        EXPECT_GE(m_graph.GetWindowLast() - m_graph.GetWindowStart(), row.span - 2 * int64_t(kStepMs))
            << row.picture;
        // A zoom ends where it was set, inside the history; the other modes must reach the newest
        // sample.
        if (row.mode != CButtonGraph::kModeUserZoom) {
            EXPECT_EQ(m_graph.GetWindowLast(), last) << row.picture;
        }
        EXPECT_EQ(m_graph.IsDecimated(), row.decimated) << row.picture;
        EXPECT_GE(ColouredPlotPixels(capture), row.minimumColoured) << row.picture;
        const GraphAxis* co2 = m_graph.FindAxis(L"CO2");
        ASSERT_NE(co2, nullptr) << row.picture;
        EXPECT_LT(co2->m_minimum, co2->m_maximum) << row.picture;
        EXPECT_TRUE(m_graph.IsDateShown()) << row.picture;
        EXPECT_FALSE(m_graph.GetTimeLabel(6).time.IsEmpty()) << row.picture;
    }
}

// In these rows a code from 1 to 3 takes the slot one below it, and equal codes share it. Code 0
// takes a free slot, counted down from the number of columns less one. For {0, 2, 0} the 2 takes
// slot 1, leaving 2 for the first column and 0 for the last; for {1, 0, 0, 0} the 1 takes slot 0
// and the others get 3, 2 and 1.
TEST_F(ButtonGraphTest, ColourSlotsFollowTheDatabaseColoursThenTheFreeOnes)
{
    struct Row
    {
        std::vector<int> codes;
        std::vector<int> slots;
    };
    const Row rows[] = {{{3, 3, 3, 3}, {2, 2, 2, 2}}, {{0, 2, 0}, {2, 1, 0}}, {{1, 0, 0, 0}, {0, 3, 2, 1}}};
    for (const Row& row : rows) {
        std::vector<ValueColumn> columns;
        for (int code : row.codes)
            columns.push_back({L"v", L"v []", code});
        m_graph.SetGraphedValues(columns);
        EXPECT_EQ(m_graph.GetSlots(), row.slots);
    }
}

TEST_F(ButtonGraphTest, WithoutSamplesTheGraphSaysSo)
{
    CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    history.Reset();
    // Set after Reset, so that this value stands whatever Reset does to the field.
    history.m_connected = 0;
    Render();
    m_graph.UpdateTimeWindow(true, true, false);
    const WindowTest::CCapture capture = Render();
    WritePicture(capture, "graph_not_connected.png");
    EXPECT_FALSE(m_graph.HasData());
    // The count ignores greys and black, so a status text in those shades does not disturb the
    // zero.
    EXPECT_EQ(ColouredPlotPixels(capture), 0) << "no lines, no bands";
}

TEST_F(ButtonGraphTest, TheWaitTextIsOneLineBelowNotSynchronized)
{
    CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    history.Reset();
    history.m_connected = 1;
    Render();
    m_graph.UpdateTimeWindow(true, true, false);
    const WindowTest::CCapture capture = Render();
    WritePicture(capture, "graph_not_synchronized.png");
    ASSERT_FALSE(m_graph.HasData());
    // The grey of the status text, antialiased, on the light background: where its rows reach.
    const CRect& plot = m_graph.GetPlotRect();
    // These starting values mean that nothing was found: -1 lies left of the first column and
    // kHeight below the last row. The check after the loops catches that case before the positions
    // are compared.
    int rightmost = -1, topmost = kHeight;
    for (int y = kBackgroundBandHeight; y < plot.bottom - 8; ++y) {
        // Runs to the bitmap's edge, not the plot's, because the text is expected to reach the
        // plot's right side and may pass it.
        for (int x = plot.left + 8; x < kWidth; ++x) {
            const COLORREF colour = capture.Pixel(x, y);
            const int r = GetRValue(colour);
            // Takes equal channels darker than 200: RGB(150, 150, 150) is text, while RGB(235,
            // 235, 235) and tinted pixels are not.
            if (r == GetGValue(colour) && r == GetBValue(colour) && r < 200) {
                rightmost = std::max(rightmost, x);
                topmost = std::min(topmost, y);
            }
        }
    }
    ASSERT_GE(rightmost, 0) << "the text shows";
    // The request stays on one line, however narrow the graph: here it runs past the frame.
    EXPECT_GE(rightmost, plot.right - 4) << "the request is drawn on one line";
    // Two lines 20 pixels apart do not reach this high; a wrapped request would.
    EXPECT_GE(topmost, plot.bottom - 3 * 20) << "only the two status lines";
}

} // namespace
