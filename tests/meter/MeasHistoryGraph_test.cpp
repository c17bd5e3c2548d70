// The history's series for the value graph: raw samples or one aggregate per pixel column, windows
// across the link clock's 32-bit wrap, snapping and wall-clock times.
#include "meter/MeasHistory.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A history of one value "CO2" with a sample every step milliseconds from the first time on.
void Fill(CMeasHistory& history, uint32_t firstTime, uint32_t step, const std::vector<float>& samples)
{
    history.m_timeOrigin = history.m_firstTime = firstTime;
    history.m_sampleTimes.clear();
    HistorySeries& series = history.m_series[L"CO2"];
    // Assigning a fresh series discards what an earlier call left. All samples go in before
    // AggregateNew folds the complete blocks into the levels.
    series = HistorySeries();
    series.ReserveLevels();
    for (size_t i = 0; i < samples.size(); ++i) {
        // Unsigned addition wraps at 2^32 like the link clock: from 0xFFFFFF00 in steps of 100,
        // sample 2 is still 0xFFFFFFC8, but sample 3 is stored as 44.
        history.m_sampleTimes.push_back(firstTime + static_cast<uint32_t>(i) * step);
        series.m_samples.push_back(samples[i]);
    }
    series.AggregateNew();
    // back() needs at least one element, so samples must not be empty.
    history.m_lastTime = history.m_sampleTimes.back();
}

// A sample's value equals its index, so a minimum or maximum names the sample it came from.
std::vector<float> Ramp(size_t count)
{
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(i);
    return samples;
}

const std::vector<ValueColumn> kCo2 = {{L"CO2", L"CO2 [ppm]", 1}};

// Receives the outputs of BuildGraphSeries: the points of a value run parallel to times, while
// extremes holds one aggregate per value for the whole window.
struct Series
{
    std::vector<int64_t> times;
    std::map<CString, std::vector<HistoryAggregate>> points;
    std::map<CString, HistoryAggregate> extremes;
};

TEST(MeasHistoryGraphTest, RawUpToOneAndAHalfSamplesPerColumnThenOnePointPerColumn)
{
    // The 42 ms row has 43 samples, both ends included, for the same 28 columns (42 * 85 / 128 =
    // 27.9). That is one more than 28 * 1.5 = 42, so it is decimated.
    struct Row
    {
        int64_t end;
        bool decimated;
        size_t points;
    };
    // 85/128 pixels per ms: 41 ms give 28 columns, so 42 samples (42 = 28 + 14) are still drawn raw.
    const Row rows[] = {{41, false, 42}, {42, true, 28}};
    CMeasHistory history;
    Fill(history, 1000, 1, Ramp(100));
    for (const Row& row : rows) {
        Series series;
        EXPECT_EQ(history.BuildGraphSeries(1000, 1000 + row.end, 85.0 / 128, kCo2, series.times,
                                           series.points, series.extremes),
                  row.decimated)
            << row.end;
        EXPECT_EQ(series.points[L"CO2"].size(), row.points) << row.end;
        // Raw samples are counted even when decimated: 43 for the second row, although it has 28
        // points.
        EXPECT_EQ(history.m_shownSamples, static_cast<uint32_t>(row.end + 1)) << row.end;
        EXPECT_FLOAT_EQ(series.extremes[L"CO2"].m_minimum, 0.0f) << row.end;
    }
}

TEST(MeasHistoryGraphTest, DecimatedPointsSummariseTheirColumnsSamples)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(300.0f, 2000.0f);
    std::vector<float> samples(200000);
    for (float& sample : samples)
        sample = noise(random);
    CMeasHistory history;
    Fill(history, 0, 1, samples);
    // One column spans 1 / scale = 399.998 ms, so about 400 samples share a point.
    const double scale = 500.0 / 199999.0;
    Series series;
    ASSERT_TRUE(
        history.BuildGraphSeries(0, 199999, scale, kCo2, series.times, series.points, series.extremes));
    const std::vector<HistoryAggregate>& points = series.points[L"CO2"];
    ASSERT_EQ(points.size(), series.times.size());
    ASSERT_GE(points.size(), 500u);
    // Column g holds the samples from the end time of column g - 1 up to its own (the last column may
    // hold a single sample).
    for (size_t g : {size_t(1), size_t(137), points.size() - 2}) {
        // With one sample per millisecond from 0, time and index coincide. Cutting the column's
        // start time to an integer gives its first sample: 399 for column 1 and 799 for column 2.
        const auto bound = [&](size_t column) {
            return static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(column / scale), 200000));
        };
        const size_t from = g == 0 ? 0 : bound(g);
        const size_t to = std::min(bound(g + 1), samples.size());
        ASSERT_LT(from + 1, to) << g;
        float low = samples[from], high = samples[from];
        double sum = 0;
        for (size_t i = from; i < to; ++i) {
            low = std::min(low, samples[i]);
            high = std::max(high, samples[i]);
            sum += samples[i];
        }
        EXPECT_FLOAT_EQ(points[g].m_minimum, low) << g;
        EXPECT_FLOAT_EQ(points[g].m_maximum, high) << g;
        // Minimum and maximum are picked samples, but the average is a float checked against a
        // double sum, hence the tolerance.
        EXPECT_NEAR(points[g].m_average, sum / (to - from), 0.05) << g;
    }
    EXPECT_LT(series.times.front(), series.times.back());
}

TEST(MeasHistoryGraphTest, TimesKeepAscendingAcrossTheClockWrap)
{
    CMeasHistory history;
    const uint32_t beforeWrap = 0xFFFFFF00u;
    Fill(history, beforeWrap, 100, Ramp(10));
    int64_t first = 0, last = 0;
    ASSERT_TRUE(history.GetTimeRange(first, last));
    EXPECT_EQ(first, int64_t(beforeWrap));
    EXPECT_EQ(last, int64_t(beforeWrap) + 900) << "past 2^32, not back at the clock's start";
    // 150 ms lies midway between the samples at 100 and 200; the later one is expected.
    EXPECT_EQ(history.SnapTime(first + 150), first + 200);
    EXPECT_EQ(history.SnapTime(last + 5000), last) << "beyond the end: the last sample";

    Series series;
    // False means raw points here: seven samples are far fewer than the 650 columns. The extremes
    // below must cover the window, not the whole history, whose minimum is 0.
    EXPECT_FALSE(
        history.BuildGraphSeries(first + 250, last, 1.0, kCo2, series.times, series.points, series.extremes));
    ASSERT_EQ(series.times.size(), 7u) << "samples 3 to 9";
    EXPECT_EQ(series.times.front(), first + 300);
    EXPECT_FLOAT_EQ(series.extremes[L"CO2"].m_minimum, 3.0f);
    EXPECT_FLOAT_EQ(series.extremes[L"CO2"].m_maximum, 9.0f);
}

TEST(MeasHistoryGraphTest, WallTimeRoundsToTheNearestSecondFromTheOrigin)
{
    CMeasHistory history;
    Fill(history, 5000, 1000, Ramp(3));
    history.m_wallOrigin = 1700000000;
    EXPECT_EQ(history.GetWallTime(5000), 1700000000);
    // Exactly half a second past the origin still rounds down; one millisecond more rounds up.
    EXPECT_EQ(history.GetWallTime(5500), 1700000000);
    EXPECT_EQ(history.GetWallTime(5501), 1700000001);
    EXPECT_EQ(history.GetWallTime(7000), 1700000002);
}

TEST(MeasHistoryGraphTest, TooFewSamplesOrColumnsGiveNoSeries)
{
    CMeasHistory history;
    Fill(history, 0, 10, Ramp(50));
    Series series;
    // A stale count, so that the 0 below can come from the call alone.
    history.m_shownSamples = 9;
    EXPECT_FALSE(history.BuildGraphSeries(101, 105, 1.0, kCo2, series.times, series.points, series.extremes));
    EXPECT_EQ(history.m_shownSamples, 0u) << "one sample in the window";
    EXPECT_FALSE(
        history.BuildGraphSeries(0, 490, 0.0001, kCo2, series.times, series.points, series.extremes));
    // False is also the result for raw points, so the empty map is what shows that no series was
    // built (490 * 0.0001 = 0.049 columns).
    EXPECT_TRUE(series.points.empty()) << "a single pixel column";
    EXPECT_FALSE(history.BuildGraphSeries(0, 490, 1.0, {}, series.times, series.points, series.extremes));
}

} // namespace
