// The simulated room: a day of people coming and going moves CO2 and temperature within bounds the
// room's own parameters set; the values depend on the seed and the clock time alone, never on how
// often or when the room is asked; a steady room never moves.
#include "tools/metersim/RoomClimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Room = CRoomClimate;

struct Minute
{
    int minuteOfDay;
    int occupants;
    double co2;
    double temperature;
};

// Every room minute of the given number of days, asked once per clock step.
std::vector<Minute> LiveDays(Room room, int days, uint32_t startMs = 5000)
{
    std::vector<Minute> minutes;
    room.AdvanceTo(startMs);
    for (int step = 1; step <= days * Room::kMinutesPerDay; ++step) {
        room.AdvanceTo(startMs + step * Room::kStepMs);
        minutes.push_back(
            {room.GetMinuteOfDay(), room.GetOccupants(), room.GetCo2Ppm(), room.GetTemperatureCelsius()});
    }
    return minutes;
}

double MeanCo2(const std::vector<Minute>& minutes, int fromMinute, int toMinute)
{
    double sum = 0;
    int count = 0;
    for (const Minute& minute : minutes) {
        if (minute.minuteOfDay >= fromMinute && minute.minuteOfDay < toMinute) {
            sum += minute.co2;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

TEST(RoomClimate, PeopleRaiseTheCo2ByDayAndVentilationTakesItAwayByNight)
{
    const double lowestCo2 = Room::kOutdoorPpm - Room::kDailySwingPpm - Room::kCo2NoisePpm;
    const double highestCo2 = Room::kOutdoorPpm + Room::kDailySwingPpm + Room::kCo2NoisePpm +
                              Room::kMaximumOccupants * Room::kPpmPerOccupant;
    const double lowestCelsius =
        Room::kMeanCelsius - Room::kDailySwingCelsius - Room::kTemperatureNoiseCelsius;
    const double highestCelsius = Room::kMeanCelsius + Room::kDailySwingCelsius +
                                  Room::kMaximumOccupants * Room::kCelsiusPerOccupant +
                                  Room::kTemperatureNoiseCelsius;
    for (uint32_t seed : {1u, 2u, 77u, 123456u, 0xFFFFFFFFu}) {
        const std::vector<Minute> minutes = LiveDays(Room(seed), 3);
        int mostOccupants = 0;
        double coolest = highestCelsius;
        double warmest = lowestCelsius;
        for (const Minute& minute : minutes) {
            ASSERT_GE(minute.co2, lowestCo2) << "seed " << seed << " minute " << minute.minuteOfDay;
            ASSERT_LE(minute.co2, highestCo2) << "seed " << seed << " minute " << minute.minuteOfDay;
            ASSERT_GE(minute.temperature, lowestCelsius) << "seed " << seed;
            ASSERT_LE(minute.temperature, highestCelsius) << "seed " << seed;
            ASSERT_GE(minute.occupants, 0);
            ASSERT_LE(minute.occupants, Room::kMaximumOccupants);
            mostOccupants = std::max(mostOccupants, minute.occupants);
            coolest = std::min(coolest, minute.temperature);
            warmest = std::max(warmest, minute.temperature);
            // Nobody comes at night, and the evening has sent everyone home by 02:00.
            if (minute.minuteOfDay >= 2 * 60 && minute.minuteOfDay < Room::kWorkStartMinute) {
                ASSERT_EQ(minute.occupants, 0) << "seed " << seed << " minute " << minute.minuteOfDay;
            }
        }
        EXPECT_GE(mostOccupants, 3) << "seed " << seed;
        // The afternoon's air is well above the small hours'.
        EXPECT_GT(MeanCo2(minutes, 13 * 60, 17 * 60), MeanCo2(minutes, 3 * 60, 6 * 60) + 200)
            << "seed " << seed;
        EXPECT_GT(warmest - coolest, Room::kDailySwingCelsius) << "seed " << seed;
    }
}

TEST(RoomClimate, TheSeedAndTheClockAloneDecideTheValues)
{
    const std::vector<Minute> everyStep = LiveDays(Room(42), 1);

    // Asked at uneven times, some far apart, on a counter that wraps: the same values at the same
    // clock times.
    const uint32_t startMs = 0xFFFF0000u;
    Room uneven(42);
    uneven.AdvanceTo(startMs);
    const uint32_t gapsMs[] = {1, 999, 2500, 37, 60000, 463, 1000, 300000};
    uint32_t elapsedMs = 0;
    for (int round = 0; elapsedMs + 400000 < Room::kMinutesPerDay * Room::kStepMs; ++round) {
        elapsedMs += gapsMs[round % std::size(gapsMs)];
        uneven.AdvanceTo(startMs + elapsedMs);
        const size_t whole = elapsedMs / Room::kStepMs;
        if (whole == 0)
            continue;
        const Minute& expected = everyStep[whole - 1];
        ASSERT_EQ(uneven.GetMinuteOfDay(), expected.minuteOfDay) << elapsedMs;
        ASSERT_EQ(uneven.GetCo2Ppm(), expected.co2) << elapsedMs;
        ASSERT_EQ(uneven.GetTemperatureCelsius(), expected.temperature) << elapsedMs;
    }

    // Another seed, another day.
    const std::vector<Minute> otherSeed = LiveDays(Room(43), 1);
    size_t differing = 0;
    for (size_t i = 0; i < everyStep.size(); ++i)
        differing += everyStep[i].co2 != otherSeed[i].co2 ? 1 : 0;
    EXPECT_GT(differing, everyStep.size() / 2);
}

TEST(RoomClimate, ASteadyRoomKeepsAFreshMetersValues)
{
    for (const Minute& minute : LiveDays(Room::Steady(), 1)) {
        ASSERT_EQ(minute.co2, 415.0);
        ASSERT_EQ(minute.temperature, 21.5);
        ASSERT_EQ(minute.occupants, 0);
    }
}

} // namespace
