// CMeasHistory: the samples of every display value since the meter was synchronized, a pyramid of
// 8:1 summaries over them for the graph, and the PC value log. The last member of CMeterFunctions;
// it hears the meter-state events after the function objects and takes the link's value history.
#pragma once

#include "meter/HistorySeries.h"
#include "meter/ValueColumn.h"

#include "framework/include/afx.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

class CMeasHistory
{
public:
    // The most samples a series holds before the oldest block is dropped, and that block's size.
    static constexpr uint32_t kMaxSamples = 0x80000;
    static constexpr uint32_t kTrimBlock = HistorySeries::kBlockSamples;
    // The calendar clock (seconds since 1970-01-01 UTC); tests install their own.
    using CalendarClock = int64_t (*)();

    CMeasHistory();
    ~CMeasHistory();
    CMeasHistory(const CMeasHistory&) = delete;
    CMeasHistory& operator=(const CMeasHistory&) = delete;

    // 1 connected, 2 connection lost, 3 new values; other codes do nothing.
    void OnMeterState(int32_t code);
    void Reset();
    void FirstFill();
    void AppendSamples();
    void TrimOldest(uint32_t count);
    // Fills the value names of the meter (name order) and those that may be graphed.
    void RegisterVariables(std::vector<CString>& names, std::vector<CString>& graphable, bool force);

    // ---- PC value log ----
    // mode 1 appends, mode 2 creates a file named with the start time, other modes replace. Returns
    // an empty text on success, else the message to show.
    CString StartFileLog(const CString& fileName, const CString& folder, int mode, bool replay,
                         const std::vector<CString>& valueNames);
    void WriteLogRows(uint32_t count);
    void CloseLogFile();
    CString GetLogSizeText() const;

    void SetCalendarClock(CalendarClock clock) { m_calendarClock = clock; }

    // ---- Graph series (MeasHistoryGraph.cpp) ----
    // Sample times as the graph counts them: milliseconds of the link clock, continued past its 32-bit
    // wrap from the time origin on, so they keep ascending.
    int64_t GraphTime(uint32_t sampleTime) const
    {
        return int64_t(m_timeOrigin) + uint32_t(sampleTime - m_timeOrigin);
    }
    // The first and last sample times; false with fewer than two samples.
    bool GetTimeRange(int64_t& first, int64_t& last) const;
    // The first sample time not before the time, else the last sample time.
    int64_t SnapTime(int64_t time) const;
    // The calendar time (seconds since 1970) of a sample time.
    int64_t GetWallTime(int64_t graphTime) const;
    // One column per display value while connected (or when forced): name, label with unit, colour code.
    void GetValueColumns(std::vector<ValueColumn>& columns, bool force) const;
    // The series of the graphed values over the window [start, end] at the pixels per millisecond: raw
    // samples while they are at most 1.5 per pixel column, else one aggregate per column (true).
    bool BuildGraphSeries(int64_t start, int64_t end, double pixelsPerMs,
                          const std::vector<ValueColumn>& columns, std::vector<int64_t>& times,
                          std::map<CString, std::vector<HistoryAggregate>>& points,
                          std::map<CString, HistoryAggregate>& extremes);

    // Read directly by the graph.
    BYTE m_connected = 0;
    BYTE m_filled = 0;
    BYTE m_trimmed = 0;
    uint32_t m_timeOrigin = 0;
    uint32_t m_firstTime = 0;
    uint32_t m_lastTime = 0;
    int64_t m_wallOrigin = 0;
    std::map<CString, HistorySeries> m_series;
    std::vector<uint32_t> m_sampleTimes;
    int32_t m_visibleCount = 0;
    // Samples in the graph's window at its last series build.
    uint32_t m_shownSamples = 0;

    BYTE m_loggingActive = 0;
    uint32_t m_logSize = 0;
    FILE* m_logFile = nullptr;
    std::vector<ValueColumn> m_loggedColumns;
    BYTE m_logError = 0;

private:
    // The index of the first sample not before the graph time.
    size_t LowerBound(int64_t graphTime) const;
    CString BuildLogRow(size_t sample) const;
    bool WriteLogText(const CString& text);
    void UpdateLogSize();

    CalendarClock m_calendarClock;
};

// The summary of samples [first, end) of a series, using the pyramid up to the given level.
HistoryAggregate QueryHistoryRange(const HistorySeries& series, uint32_t first, uint32_t end, int levels);
