// Measurement history: inserting 524288 polls of 20 values through the hand-over path, then range
// queries of every length over the full history. Prints the rates and times.
//   tools/wine-session.sh build/x86_64 /usr/lib/wine/wine64 build/x86_64/bench/bench_meter.exe
#include "meter/MeasHistory.h"
#include "meter/MeterLink.h"

#include <windows.h>

#include <cstdio>
#include <random>

namespace {

// Feeds a measurement history from a made-up link and times two things: filling it, and asking it
// for averages. Each OnMeterState(3) call makes the history fetch a batch from the link installed
// with SetMeterLink, so the link must be installed first and stay alive until it is taken out
// again. The queries then run on one series of the filled history, first over random ranges and
// then over nearly the whole length as a raw scan.
constexpr uint32_t kSamples = 0x80000 - 1;
constexpr int kValues = 20;
constexpr uint32_t kPollsPerHandOver = 16;
constexpr int kQueries = 100000;
constexpr int kFullScans = 20;

double NowMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Hands over kPollsPerHandOver polls of kValues values at each take.
class BenchLink : public CMeterLink
{
public:
    // The reads and writes of single values are refused or empty, since the benchmark uses just
    // the history hand-over.
    bool ReadValue(const CString&, CMeasData&) override { return false; }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString&) override { values.clear(); }
    bool WriteValue(const CString&, double, double, double) override { return false; }
    bool WriteVariableInt(const CString&, int32_t) override { return false; }
    int32_t ReadVariableInt(const CString&) override { return 0; }
    CString ReadVariableText(const CString&) override { return CString(); }
    bool GetVariableWritable(const CString&, BYTE&) override { return false; }
    int GetConnectionInfo() override { return kConnected; }
    void RequestRefresh() override {}
    int GetSyncState() override { return 1; }
    // Replaces the contents of both containers, so each value's vector ends up as long as times,
    // with 16 entries. The time runs on between calls: the first take gives 250 to 4000, the
    // second starts at 4250.
    void TakeValueHistory(std::map<CString, std::vector<float>>& history,
                          std::vector<uint32_t>& times) override
    {
        history.clear();
        times.clear();
        for (uint32_t poll = 0; poll < kPollsPerHandOver; ++poll) {
            times.push_back(m_time += 250);
            for (int value = 0; value < kValues; ++value) {
                CString name;
                name.Format(L"Value%02d", value);
                history[name].push_back(m_value(m_random));
            }
        }
    }

private:
    uint32_t m_time = 0;
    // The fixed seed gives the same values on each run, which keeps runs comparable.
    std::mt19937 m_random{1};
    std::uniform_real_distribution<float> m_value{0.0f, 2000.0f};
};

} // namespace

int main()
{
    BenchLink link;
    SetMeterLink(&link);
    CMeasHistory history;
    history.OnMeterState(1);
    history.OnMeterState(3);

    double start = NowMs();
    // Stops before a whole batch would pass the limit. Growing from zero in steps of 16, the
    // history ends at 524272 polls, as 16 more would make 524288. The time measured includes
    // making the names and random values.
    while (history.m_sampleTimes.size() + kPollsPerHandOver <= kSamples)
        history.OnMeterState(3);
    double elapsed = NowMs() - start;
    const double inserted = static_cast<double>(history.m_sampleTimes.size()) * kValues;
    // Samples per millisecond divided by 1000 are millions per second: 10,000,000 samples in 500
    // ms give 20.
    std::printf("insert: %.0f samples (%d values) in %.1f ms, %.1f million samples/s\n", inserted, kValues,
                elapsed, inserted / elapsed / 1000.0);

    const HistorySeries& series = history.m_series.begin()->second;
    const uint32_t size = static_cast<uint32_t>(series.m_samples.size());
    std::mt19937 random(2);
    // Needs a filled series, because a size of 0 would wrap the upper bound.
    std::uniform_int_distribution<uint32_t> position(0, size - 1);
    // Gathers the results so the compiler cannot drop the queries as unused. The printouts
    // multiply it by 0.0, so its value does not matter.
    float sink = 0;
    start = NowMs();
    for (int i = 0; i < kQueries; ++i) {
        uint32_t a = position(random), b = position(random);
        if (a > b)
            std::swap(a, b);
        // The end is exclusive: after the swap a is at most b, so b + 1 gives at least one sample
        // and at most the full size.
        sink += QueryHistoryRange(series, a, b + 1, 5).m_average;
    }
    elapsed = NowMs() - start;
    std::printf("range query: %d random ranges over %u samples in %.1f ms, %.2f us each (%g)\n", kQueries,
                size, elapsed, elapsed * 1000.0 / kQueries, static_cast<double>(sink) * 0.0);
    start = NowMs();
    // Each scan is one sample shorter than the last, so no two calls have the same arguments.
    for (int i = 0; i < kFullScans; ++i)
        sink += QueryHistoryRange(series, 0, size - static_cast<uint32_t>(i), 0).m_average;
    elapsed = NowMs() - start;
    std::printf("full range as a raw scan, for comparison: %.2f ms each (%g)\n", elapsed / kFullScans,
                static_cast<double>(sink) * 0.0);
    // Takes the link out before the local object it points to is destroyed.
    SetMeterLink(nullptr);
    return 0;
}
