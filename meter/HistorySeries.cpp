#include "meter/HistorySeries.h"

#include <algorithm>

namespace {

constexpr size_t kFanOut = 8;
constexpr float kEighth = 0.125f;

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
        HistoryAggregate entry{m_samples[p], 0.0f, m_samples[p]};
        float sum = 0.0f;
        for (size_t i = p; i < p + kFanOut; ++i) {
            entry.m_minimum = std::min(entry.m_minimum, m_samples[i]);
            entry.m_maximum = std::max(entry.m_maximum, m_samples[i]);
            sum += m_samples[i];
        }
        entry.m_average = sum * kEighth;
        m_levels[0].push_back(entry);
        p += kFanOut;
        for (int level = 0; level + 1 < kLevels && m_levels[level].size() % kFanOut == 0; ++level) {
            const HistoryAggregate* last = m_levels[level].data() + m_levels[level].size() - kFanOut;
            HistoryAggregate up{last[0].m_minimum, 0.0f, last[0].m_maximum};
            float averages = 0.0f;
            for (size_t i = 0; i < kFanOut; ++i) {
                up.m_minimum = std::min(up.m_minimum, last[i].m_minimum);
                up.m_maximum = std::max(up.m_maximum, last[i].m_maximum);
                averages += last[i].m_average;
            }
            up.m_average = averages * kEighth;
            m_levels[level + 1].push_back(up);
        }
    }
}

void HistorySeries::DropOldestBlock()
{
    m_samples.erase(m_samples.begin(), m_samples.begin() + std::min<size_t>(kBlockSamples, m_samples.size()));
    if (m_levels[kLevels - 1].empty())
        return;
    size_t entries = kBlockSamples;
    for (auto& level : m_levels) {
        entries /= kFanOut;
        level.erase(level.begin(), level.begin() + std::min(entries, level.size()));
    }
}
