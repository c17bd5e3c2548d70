// Shared by the graph tests: a synthetic two-hour history of CO2 and temperature at one sample a second,
// and a meter link that offers the display values the graph columns are made of.
#pragma once

#include "meter/MeasHistory.h"
#include "meter/MeterLink.h"

#include <cmath>

namespace graphtest {

constexpr uint32_t kStepMs = 1000;
constexpr size_t kSamples = 7200;
// 2024-05-06 00:00:00 UTC: an earlier day than today, so dates show under the times.
constexpr int64_t kWallOrigin = 1714953600;

// CO2 rising and falling through the working day with a fast ripple, and a slowly drifting temperature,
// from the first sample time on.
inline void FillTwoHours(CMeasHistory& history, uint32_t firstTime, size_t samples = kSamples)
{
    history.Reset();
    history.m_connected = 1;
    history.m_filled = 1;
    history.m_timeOrigin = history.m_firstTime = firstTime;
    history.m_wallOrigin = kWallOrigin;
    HistorySeries& co2 = history.m_series[L"CO2"];
    HistorySeries& temperature = history.m_series[L"Temp"];
    co2.ReserveLevels();
    temperature.ReserveLevels();
    for (size_t i = 0; i < samples; ++i) {
        const double hours = static_cast<double>(i) / 3600.0;
        history.m_sampleTimes.push_back(firstTime + static_cast<uint32_t>(i) * kStepMs);
        co2.m_samples.push_back(
            static_cast<float>(600 + 400 * std::sin(hours * 2.5) + 60 * std::sin(i * 0.9)));
        temperature.m_samples.push_back(
            static_cast<float>(21.5 + 1.5 * std::cos(hours * 1.7) + 0.3 * std::sin(i * 0.37)));
    }
    co2.AggregateNew();
    temperature.AggregateNew();
    history.m_lastTime = history.m_sampleTimes.back();
}

// More samples at one a second after the last one.
inline void AppendSeconds(CMeasHistory& history, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        history.m_sampleTimes.push_back(history.m_sampleTimes.back() + kStepMs);
        for (auto& [name, series] : history.m_series)
            series.m_samples.push_back(series.m_samples.back());
    }
    for (auto& [name, series] : history.m_series)
        series.AggregateNew();
    history.m_lastTime = history.m_sampleTimes.back();
}

// Display values CO2 (blue), Temp (red) and a status word that is never graphed; nothing else.
class CGraphMeterLink : public CMeterLink
{
public:
    bool ReadValue(const CString&, CMeasData&) override { return false; }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString&) override { values.clear(); }
    bool WriteValue(const CString&, double, double, double) override { return false; }
    bool WriteVariableInt(const CString&, int32_t) override { return false; }
    int32_t ReadVariableInt(const CString&) override { return 0; }
    CString ReadVariableText(const CString&) override { return CString(); }
    bool GetVariableWritable(const CString&, BYTE&) override { return false; }
    int GetConnectionInfo() override { return kConnected; }
    void RequestRefresh() override {}
    void GetDisplayValues(std::vector<CMeasData>& values) override
    {
        values.clear();
        const struct
        {
            const wchar_t* name;
            const wchar_t* unit;
            int32_t colour;
            BYTE noGraph;
        } rows[] = {{L"CO2", L"ppm", 1, 0}, {L"Temp", L"C", 3, 0}, {L"Status", L"", 0, 1}};
        for (const auto& row : rows) {
            CMeasData value;
            value.m_name = row.name;
            value.m_unit = row.unit;
            value.m_colour = row.colour;
            value.m_noGraph = row.noGraph;
            values.push_back(value);
        }
    }
};

} // namespace graphtest
