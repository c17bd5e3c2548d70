// CRoomClimate: the air of the room a simulated meter hangs in. People come in during the working
// hours of the room's day and leave again; their breath raises the CO2 above a background that
// swings slowly over the day, and ventilation takes the excess away again. The temperature drifts
// with the day and the people in the room. Both carry a little sensor noise.
//
// The room moves on the clock it is given, in whole steps of the clock, and draws its chances from
// a generator seeded once: the same seed gives the same values at the same clock times however
// often it is asked, so tests on the fake clock stay deterministic. A steady room keeps the fixed
// values of a fresh simulated meter.
#pragma once

#include <cstdint>
#include <random>

class CRoomClimate
{
public:
    // One step of the clock is one minute of the room's day: a run of a few minutes shows the
    // morning's rise and the evening's decay, and the whole day passes in 24 minutes.
    static constexpr uint32_t kStepMs = 1000;
    static constexpr int kMinutesPerDay = 24 * 60;
    // The room's clock starts at 08:00, when the first people come in.
    static constexpr int kStartMinute = 8 * 60;
    // People come in between 08:00 and 18:00, on average this often, and stay this long on average
    // (leaving sooner in the evening); the room holds at most kMaximumOccupants.
    static constexpr int kWorkStartMinute = 8 * 60;
    static constexpr int kWorkEndMinute = 18 * 60;
    static constexpr double kArrivalsPerMinute = 0.05;
    static constexpr double kWorkStayMinutes = 90;
    static constexpr double kEveningStayMinutes = 20;
    static constexpr int kMaximumOccupants = 10;
    // Outdoor air and the daily swing of the background, highest before dawn.
    static constexpr double kOutdoorPpm = 420;
    static constexpr double kDailySwingPpm = 25;
    static constexpr int kBackgroundPeakMinute = 4 * 60;
    // Each person adds this much CO2 once the air has settled; ventilation halves the excess in
    // about 30 minutes.
    static constexpr double kPpmPerOccupant = 150;
    static constexpr double kAirChangeMinutes = 45;
    // Temperature: the daily drift around its mean, warmest in the afternoon, and each person's
    // share once the room has warmed up.
    static constexpr double kMeanCelsius = 21.5;
    static constexpr double kDailySwingCelsius = 1.2;
    static constexpr int kWarmestMinute = 15 * 60;
    static constexpr double kCelsiusPerOccupant = 0.12;
    static constexpr double kWarmingMinutes = 60;
    // The largest noise on a reading.
    static constexpr double kCo2NoisePpm = 6;
    static constexpr double kTemperatureNoiseCelsius = 0.03;

    // A room that never changes: CO2 and temperature of a fresh simulated meter.
    static CRoomClimate Steady();
    explicit CRoomClimate(uint32_t seed);

    // Moves the room to the clock time; the first call starts the room's day.
    void AdvanceTo(uint32_t nowMs);

    double GetCo2Ppm() const;
    double GetTemperatureCelsius() const;
    int GetOccupants() const { return m_occupants; }
    // Minutes since midnight of the room's day.
    int GetMinuteOfDay() const { return m_minuteOfDay; }

private:
    CRoomClimate(bool steady, uint32_t seed);
    void Step();
    // Uniform in [0, 1).
    double NextUniform();
    // Between -1 and 1, most often near 0.
    double NextNoise();

    bool m_steady;
    std::mt19937 m_random;
    bool m_started = false;
    uint32_t m_lastMs = 0;
    uint32_t m_pendingMs = 0;
    int m_minuteOfDay = kStartMinute;
    int m_occupants = 0;
    double m_co2Excess = 0;
    double m_occupantWarmth = 0;
    double m_co2Noise = 0;
    double m_temperatureNoise = 0;
};
