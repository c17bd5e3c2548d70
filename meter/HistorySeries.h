// HistorySeries: one display value's samples and five levels of 8:1 summaries over them. Entry j of
// level L summarises samples j*8^L to (j+1)*8^L - 1; a level holds only complete blocks.
#pragma once

#include <cstdint>
#include <vector>

struct HistoryAggregate
{
    float m_minimum = 0;
    float m_average = 0;
    float m_maximum = 0;
};

class HistorySeries
{
public:
    static constexpr int kLevels = 5;
    // 8^5 samples: dropping exactly this many keeps every level aligned to the samples.
    static constexpr uint32_t kBlockSamples = 0x8000;

    void ReserveLevels();
    // Builds the summaries of the blocks completed by the samples appended since the last call.
    void AggregateNew();
    void DropOldestBlock();

    // The complete blocks of a level (1 to kLevels), and entry j of one.
    size_t EntryCount(int level) const { return m_levels[level - 1].size(); }
    const HistoryAggregate& Entry(int level, size_t j) const { return m_levels[level - 1][j]; }

    std::vector<float> m_samples;
    // m_levels[0] is level 1.
    std::vector<HistoryAggregate> m_levels[kLevels];
};
