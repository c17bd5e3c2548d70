// Value graph: one full redraw (new window, series build through the history's pyramid, axes, bands and
// lines) over a history of 20 values x 524288 samples, four of them graphed, and the history's memory.
// The goal for a redraw is one frame (16 ms).
//   tools/wine-session.sh build/x86_64 /usr/lib/wine/wine64 build/x86_64/bench/bench_zem8app.exe
#include "app/graph/ButtonGraph.h"
#include "meter/MeterFunctions.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kSamples = 0x80000;
constexpr int kValues = 20;
constexpr int kGraphed = 4;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;
constexpr int kRedraws = 50;

// Scales the performance counter to milliseconds; the origin is arbitrary, so only the difference
// of two calls means anything. At 10,000,000 ticks per second, 25,000 ticks make 2.5 ms.
double NowMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Builds the key both for the history's series and for the graph's columns, so the two must go
// through here to match: 3 gives "Value03".
CString ValueName(int value)
{
    CString name;
    name.Format(L"Value%02d", value);
    return name;
}

// Fills the history with repeatable data and returns its size in megabytes. The fixed seed gives
// each run the same samples, without which the picture hashes of two runs could not be compared.
// Memory is counted by capacity, so room reserved but not used is included.
double FillHistory(CMeasHistory& history)
{
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0.0f, 15.0f);
    history.m_connected = history.m_filled = 1;
    history.m_timeOrigin = history.m_firstTime = 1000;
    // Times step by 250 from 1000; the last is 1000 + 524287 * 250 = 131072750, well within 32
    // bits.
    for (uint32_t i = 0; i < kSamples; ++i)
        history.m_sampleTimes.push_back(1000 + i * 250);
    history.m_lastTime = history.m_sampleTimes.back();
    size_t bytes = history.m_sampleTimes.capacity() * sizeof(uint32_t);
    for (int value = 0; value < kValues; ++value) {
        HistorySeries& series = history.m_series[ValueName(value)];
        series.ReserveLevels();
        series.m_samples.reserve(kSamples);
        // A sine between 200 and 800 with noise on top. One period takes about 62832 samples, so
        // the history holds some 8.3 of them, and adding the value's number to the angle sets the
        // curves apart.
        for (uint32_t i = 0; i < kSamples; ++i)
            series.m_samples.push_back(500.0f + 300.0f * static_cast<float>(std::sin(i * 1e-4 + value)) +
                                       noise(random));
        // Runs once all samples are in, and before the levels' capacities are added up below.
        series.AggregateNew();
        bytes += series.m_samples.capacity() * sizeof(float);
        for (const auto& level : series.m_levels)
            bytes += level.capacity() * sizeof(HistoryAggregate);
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main()
{
    CMeterFunctions& functions = GetMeterFunctions();
    const double start = NowMs();
    const double megabytes = FillHistory(functions.m_MeasHistory);
    std::printf("history: %d values x %u samples filled in %.0f ms, %.1f MB\n", kValues, kSamples,
                NowMs() - start, megabytes);

    CWnd parent;
    CButtonGraph graph;
    // The parent is never made visible: drawing goes to a memory bitmap through DrawItem. The
    // graph is created only if the parent was.
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                         nullptr) ||
        !graph.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, kWidth, kHeight), &parent,
                      1004)) {
        std::printf("cannot create the graph window\n");
        return 1;
    }
    graph.SetMeterFunctions(&functions);
    std::vector<ValueColumn> columns;
    for (int value = 0; value < kGraphed; ++value)
        columns.push_back({ValueName(value), ValueName(value) + L" [ppm]", value + 1});
    graph.SetGraphedValues(columns);

    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with that would be monochrome too.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
    ::ReleaseDC(nullptr, screen);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    DRAWITEMSTRUCT item = {
        ODT_BUTTON, 1004, 0, ODA_DRAWENTIRE, 0, graph.m_hWnd, memory, {0, 0, kWidth, kHeight}, 0};
    // One untimed drawing first, so that one-time costs of the first call stay out of the figures.
    graph.DrawItem(&item);

    double total = 0, worst = 0, series = 0, seriesWorst = 0;
    for (int redraw = 0; redraw < kRedraws; ++redraw) {
        const double begin = NowMs();
        graph.UpdateTimeWindow(true, true, false);
        const double built = NowMs();
        graph.DrawItem(&item);
        ::GdiFlush();
        // Read after the flush, since GDI may batch calls and return before they are carried out.
        const double elapsed = NowMs() - begin;
        total += elapsed;
        worst = std::max(worst, elapsed);
        series += built - begin;
        seriesWorst = std::max(seriesWorst, built - begin);
    }
    std::printf("full redraw of %d graphed values (decimated %s): %.2f ms on average, %.2f ms at worst "
                "(goal 16 ms); of it the series build %.2f ms on average, %.2f ms at worst\n",
                kGraphed, graph.IsDecimated() ? "yes" : "no", total / kRedraws, worst, series / kRedraws,
                seriesWorst);
    // The picture's pixels summed up, so that builds drawing differently can be told apart.
    BITMAPINFO info = {};
    // The negative height asks for rows from the top down; at 32 bits a pixel, each fills one
    // element of the vector with no padding between rows.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    ::SelectObject(memory, old);
    ::GetDIBits(memory, bitmap, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    // Multiplying after each XOR makes the result depend on the pixels' order as well as their
    // colours. The mask drops the top byte, which carries no colour in this format.
    uint64_t hash = 1469598103934665603ull;
    for (const uint32_t pixel : pixels)
        hash = (hash ^ (pixel & 0xFFFFFF)) * 1099511628211ull;
    std::printf("picture hash %016llx\n", static_cast<unsigned long long>(hash));
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    parent.DestroyWindow();
    return 0;
}
