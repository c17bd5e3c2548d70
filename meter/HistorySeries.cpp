#include "meter/HistorySeries.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr size_t kFanOut = 8;
constexpr float kEighth = 0.125f;

// A sample is its own summary.
float MinimumOf(float sample)
{
    return sample;
}
float MinimumOf(const HistoryAggregate& part)
{
    return part.m_minimum;
}
float MaximumOf(float sample)
{
    return sample;
}
float MaximumOf(const HistoryAggregate& part)
{
    return part.m_maximum;
}
float AverageOf(float sample)
{
    return sample;
}
float AverageOf(const HistoryAggregate& part)
{
    return part.m_average;
}

// Eight consecutive summaries or samples as one, summed in order.
template <typename Part> HistoryAggregate Combine(const Part* parts)
{
    HistoryAggregate entry{MinimumOf(parts[0]), 0.0f, MaximumOf(parts[0])};
    float sum = 0.0f;
    for (size_t i = 0; i < kFanOut; ++i) {
        entry.m_minimum = std::min(entry.m_minimum, MinimumOf(parts[i]));
        entry.m_maximum = std::max(entry.m_maximum, MaximumOf(parts[i]));
        sum += AverageOf(parts[i]);
    }
    entry.m_average = sum * kEighth;
    return entry;
}

} // namespace

void HistorySeries::ReserveLevels()
{
    size_t entries = kBlockSamples * 16;
    m_samples.reserve(entries);
    for (auto& level : m_levels) {
        entries /= kFanOut;
        level.reserve(entries);
    }
}

void HistorySeries::AggregateNew()
{
    // Level 1 holds every complete block, so the next block to summarise starts right after them;
    // this is the block holding the first new sample or an earlier, still incomplete one.
    size_t p = m_levels[0].size() * kFanOut;
    while (m_samples.size() - p >= kFanOut) {
        m_levels[0].push_back(Combine(m_samples.data() + p));
        p += kFanOut;
        for (size_t level = 0; level + 1 < std::size(m_levels) && m_levels[level].size() % kFanOut == 0;
             ++level)
            m_levels[level + 1].push_back(Combine(m_levels[level].data() + m_levels[level].size() - kFanOut));
    }
}

void HistorySeries::DropOldestBlock()
{
    m_samples.erase(m_samples.begin(), m_samples.begin() + std::min<size_t>(kBlockSamples, m_samples.size()));
    if (m_levels[std::size(m_levels) - 1].empty())
        return;
    size_t entries = kBlockSamples;
    for (auto& level : m_levels) {
        entries /= kFanOut;
        level.erase(level.begin(), level.begin() + std::min(entries, level.size()));
    }
}
