#include "tools/metersim/RoomClimate.h"

#include "tools/metersim/MeterMemory.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The phase of the day, 1 at the given minute and -1 twelve hours from it.
double DailyWave(int minuteOfDay, int peakMinute)
{
    return std::cos(kTwoPi * (minuteOfDay - peakMinute) / CRoomClimate::kMinutesPerDay);
}

} // namespace

CRoomClimate::CRoomClimate(bool steady, uint32_t seed) : m_steady(steady), m_random(seed) {}

CRoomClimate::CRoomClimate(uint32_t seed) : CRoomClimate(false, seed) {}

CRoomClimate CRoomClimate::Steady()
{
    return CRoomClimate(true, 0);
}

void CRoomClimate::AdvanceTo(uint32_t nowMs)
{
    if (m_steady)
        return;
    if (!m_started) {
        m_started = true;
        m_lastMs = nowMs;
        return;
    }
    // Unsigned difference: the millisecond counter may wrap.
    m_pendingMs += nowMs - m_lastMs;
    m_lastMs = nowMs;
    for (; m_pendingMs >= kStepMs; m_pendingMs -= kStepMs)
        Step();
}

double CRoomClimate::GetCo2Ppm() const
{
    if (m_steady)
        return CMeterMemory::kCo2Ppm;
    return kOutdoorPpm + kDailySwingPpm * DailyWave(m_minuteOfDay, kBackgroundPeakMinute) + m_co2Excess +
           m_co2Noise;
}

double CRoomClimate::GetTemperatureCelsius() const
{
    if (m_steady)
        return CMeterMemory::kTemperatureHundredths / 100.0;
    return kMeanCelsius + kDailySwingCelsius * DailyWave(m_minuteOfDay, kWarmestMinute) + m_occupantWarmth +
           m_temperatureNoise;
}

// One minute of the room: people come and go, then the air follows them.
void CRoomClimate::Step()
{
    m_minuteOfDay = (m_minuteOfDay + 1) % kMinutesPerDay;
    const bool working = m_minuteOfDay >= kWorkStartMinute && m_minuteOfDay < kWorkEndMinute;
    const double leaveChance = 1.0 / (working ? kWorkStayMinutes : kEveningStayMinutes);
    int leaving = 0;
    for (int i = 0; i < m_occupants; ++i)
        leaving += NextUniform() < leaveChance ? 1 : 0;
    m_occupants -= leaving;
    if (working && m_occupants < kMaximumOccupants && NextUniform() < kArrivalsPerMinute)
        ++m_occupants;

    m_co2Excess += m_occupants * kPpmPerOccupant / kAirChangeMinutes - m_co2Excess / kAirChangeMinutes;
    m_occupantWarmth += (m_occupants * kCelsiusPerOccupant - m_occupantWarmth) / kWarmingMinutes;
    m_co2Noise = kCo2NoisePpm * NextNoise();
    m_temperatureNoise = kTemperatureNoiseCelsius * NextNoise();
}

double CRoomClimate::NextUniform()
{
    // From the generator's bits rather than a library distribution, whose values the standard
    // leaves to each library.
    return m_random() / 4294967296.0;
}

double CRoomClimate::NextNoise()
{
    return NextUniform() + NextUniform() - 1.0;
}
