// CMeasHistory's operations for the value graph: the time range, snapping, wall-clock times, the value
// columns and the series for a time window.
#include "meter/MeasHistory.h"

#include "meter/MeterLink.h"

#include <algorithm>

namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr int64_t kRoundToSecond = 499;
// The coarsest level asked for; its blocks cover 8^5 = 32768 samples.
constexpr int kPyramidLevels = 5;
// Up to one and a half samples per pixel column the graph draws the samples themselves.
constexpr int64_t kRawSamplesDenominator = 2;

} // namespace

// A binary search, which relies on GraphTime ascending over the sample times; the raw 32-bit
// values may drop at a clock wrap. Returns the sample count when every sample is earlier, so
// callers must clamp before indexing.
size_t CMeasHistory::LowerBound(int64_t graphTime) const
{
    const auto found = std::partition_point(m_sampleTimes.begin(), m_sampleTimes.end(),
                                            [&](uint32_t sample) { return GraphTime(sample) < graphTime; });
    return static_cast<size_t>(found - m_sampleTimes.begin());
}

bool CMeasHistory::GetTimeRange(int64_t& first, int64_t& last) const
{
    if (m_sampleTimes.size() < 2)
        return false;
    first = GraphTime(m_sampleTimes.front());
    last = GraphTime(m_sampleTimes.back());
    return true;
}

// With samples at 1000, 2000 and 3000, a time of 1500 snaps to 2000 and 3500 to 3000. Without
// samples the time comes back unchanged.
int64_t CMeasHistory::SnapTime(int64_t time) const
{
    if (m_sampleTimes.empty())
        return time;
    const size_t index = LowerBound(time);
    return GraphTime(m_sampleTimes[std::min(index, m_sampleTimes.size() - 1)]);
}

int64_t CMeasHistory::GetWallTime(int64_t graphTime) const
{
    // The same origin and rounding as in BuildLogRow, so the graph and the log file show the same
    // second for a sample.
    return m_wallOrigin + (graphTime - int64_t(m_timeOrigin) + kRoundToSecond) / kMillisecondsPerSecond;
}

void CMeasHistory::GetValueColumns(std::vector<ValueColumn>& columns, bool force) const
{
    columns.clear();
    if (m_connected == 0 && !force)
        return;
    std::vector<CMeasData> values;
    GetMeterLink().GetDisplayValues(values);
    for (const CMeasData& value : values)
        columns.push_back({value.m_name, value.GetLabelWithUnit(), value.m_colour});
}

bool CMeasHistory::BuildGraphSeries(int64_t start, int64_t end, double pixelsPerMs,
                                    const std::vector<ValueColumn>& columns, std::vector<int64_t>& times,
                                    std::map<CString, std::vector<HistoryAggregate>>& points,
                                    std::map<CString, HistoryAggregate>& extremes)
{
    times.clear();
    points.clear();
    extremes.clear();
    if (columns.empty() || end < start)
        return false;
    // The added 1 counts the starting column: 5000 ms at 0.1 pixels per ms gives 501. A result of
    // 1 means the window is narrower than one pixel.
    const int64_t pixels = static_cast<int64_t>(static_cast<double>(end - start) * pixelsPerMs + 1);
    if (pixels <= 1)
        return false;
    const size_t first = LowerBound(start);
    // Takes in the first sample at or after the end, so the line reaches the window's edge. With
    // samples every 100 ms from 0, the window 150 to 420 yields 200, 300, 400 and 500.
    const size_t stop = std::min(LowerBound(end) + 1, m_sampleTimes.size());
    const size_t count = stop > first ? stop - first : 0;
    if (count < 2) {
        m_shownSamples = 0;
        return false;
    }
    m_shownSamples = static_cast<uint32_t>(count);

    // Integer form of the 1.5 limit: 501 pixels allow 501 + 250 = 751 raw samples.
    const bool raw = static_cast<int64_t>(count) <= pixels + pixels / kRawSamplesDenominator;
    if (raw) {
        for (size_t i = first; i < stop; ++i)
            times.push_back(GraphTime(m_sampleTimes[i]));
        for (const ValueColumn& column : columns) {
            const auto series = m_series.find(column.m_name);
            // A column without a series gets no entry in points or extremes, so the caller must
            // look names up rather than expect each one.
            if (series == m_series.end())
                continue;
            std::vector<HistoryAggregate>& line = points[column.m_name];
            // Only the minimum and maximum are tracked for raw samples; the average stays 0.
            HistoryAggregate range = {series->second.m_samples[first], 0, series->second.m_samples[first]};
            for (size_t i = first; i < stop; ++i) {
                const float v = series->second.m_samples[i];
                line.push_back({v, v, v});
                range.m_minimum = std::min(range.m_minimum, v);
                range.m_maximum = std::max(range.m_maximum, v);
            }
            extremes[column.m_name] = range;
        }
        return false;
    }

    // One bucket per pixel column: boundaries by time, each summarised through the pyramid.
    std::vector<size_t> bounds = {first};
    int64_t previousEnd = start;
    // Stops early once a bound has passed the last sample, so there can be fewer times than
    // pixels. bounds always holds one entry more than times.
    for (int64_t g = 1; g <= pixels && bounds.back() != m_sampleTimes.size(); ++g) {
        // Computed from the window start each time, so that truncation to whole milliseconds does
        // not add up across the columns.
        const int64_t bucketEnd = start + static_cast<int64_t>(static_cast<double>(g) / pixelsPerMs);
        bounds.push_back(LowerBound(bucketEnd));
        times.push_back((previousEnd + bucketEnd) / 2);
        previousEnd = bucketEnd;
    }
    for (const ValueColumn& column : columns) {
        const auto series = m_series.find(column.m_name);
        if (series == m_series.end())
            continue;
        std::vector<HistoryAggregate>& line = points[column.m_name];
        for (size_t g = 1; g < bounds.size(); ++g) {
            // Every bucket yields one point, which keeps the line as long as times. A bucket with
            // one sample shows that sample; an empty one, such as bounds 10 and 10, shows sample
            // 10, the next to come. The clamp covers a left bound past the last sample.
            if (bounds[g] >= bounds[g - 1] + 2) {
                line.push_back(QueryHistoryRange(series->second, static_cast<uint32_t>(bounds[g - 1]),
                                                 static_cast<uint32_t>(bounds[g]), kPyramidLevels));
            } else {
                const float v = series->second.m_samples[std::min(bounds[g - 1], m_sampleTimes.size() - 1)];
                line.push_back({v, v, v});
            }
        }
        // Queried over the full span, so the extremes include peaks from every bucket.
        extremes[column.m_name] = QueryHistoryRange(series->second, static_cast<uint32_t>(bounds.front()),
                                                    static_cast<uint32_t>(bounds.back()), kPyramidLevels);
    }
    return true;
}
