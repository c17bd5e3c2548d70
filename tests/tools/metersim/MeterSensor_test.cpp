// The simulated meters' sensor: measured registers that follow the room within the ranges the
// sample database declares, the writes of calibration, overrides and out-of-service values acting
// on what the meter reports, the output following its characteristic, and all of it over the
// link on the fake clock.
#include "tests/sensorlink/protocols/BusFixture.h"

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/LinkUtil.h"
#include "tools/metersim/MeterSensor.h"
#include "tools/metersim/ModbusMeter.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/protocols/DeviceIfModBus.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using bustest::Bytes;

// Serves both as a write to make and as a reading to expect, so the scenario tables can use one
// form for what goes in and what comes out.
struct NamedValue
{
    const wchar_t* name;
    int64_t value;
};

// A fresh meter of a model with its sensor, its registers found by name in the model's map.
class SensedMeter
{
public:
    // The room is moved into the sensor, so from here on its current values are reached through
    // Room().
    SensedMeter(const CMeterModel& model, CRoomClimate room)
        : m_memory(TheDeviceDb(), model), m_map(MakeModelMap(TheDeviceDb(), model)),
          m_sensor(TheDeviceDb(), model, std::move(room))
    {
    }

    // Reads what the memory holds now and does not advance the sensor, so time passes for the
    // reading only after Update or a write through Set.
    int64_t Get(const wchar_t* name) const { return Register(name).Read(m_memory); }
    // A write as the meter takes it: into the memory, then to the sensor.
    void Set(const NamedValue& value, uint32_t nowMs)
    {
        const CMeterRegister target = Register(value.name);
        // A misspelt name, or a register that this model lacks, is reported here under its own
        // name.
        EXPECT_TRUE(target.IsPresent()) << TextToAnsi(value.name);
        target.Write(m_memory, value.value);
        // The sensor gets the address and length but not the value, so the memory must already
        // hold the new bytes when it is told of the write.
        m_sensor.OnWrite(m_memory, target.address, target.length, nowMs);
    }
    void Update(uint32_t nowMs) { m_sensor.Update(m_memory, nowMs); }
    const CRoomClimate& Room() const { return m_sensor.GetRoom(); }

private:
    CMeterRegister Register(const wchar_t* name) const { return CMeterRegister::Find(*m_map, name); }

    // Both tests that use this class read and write through this one memory: the sensor puts its
    // values here and Get picks them up.
    CMeterMemory m_memory;
    std::unique_ptr<CDeviceMmAny> m_map;
    CMeterSensor m_sensor;
};

// Adds nothing to the bus fixture. It gives these tests a suite name of their own while they use
// its clock, models and link helpers.
class MeterSensorTest : public bustest::BusTest
{
};

// What output 1 of a fresh QV210 gives for a CO2 value: 0..10 V over 0..2000 ppm, in millivolts.
int64_t FactoryOutput(int64_t co2)
{
    // Five millivolts per ppm: 415 ppm gives 2075, and 2500 ppm would give 12500 but stops at
    // 10000.
    return std::clamp<int64_t>(co2 * 5, 0, 10000);
}

// Runs each model through a whole room day and compares the registers with the room itself minute
// by minute, so the expected values need no knowledge of the room's curve.
TEST_F(MeterSensorTest, ValuesFollowTheRoomWithinTheDeclaredRanges)
{
    struct Row
    {
        const wchar_t* model;
        const wchar_t* co2;
        const wchar_t* temperature;
        // The limits are written out here rather than looked up, so a change in the ranges the
        // sensor applies shows up as a failure.
        int64_t co2Lowest, co2Highest;
        int64_t temperatureLowest, temperatureHighest;
        // Calibrated at the start to this far below the top of the CO2 range, so that the day's
        // rise runs into it; 0 for no calibration.
        int64_t calibrateBelowTop;
    };
    // J58 meters declare no ranges: the registers' own limits hold.
    const Row rows[] = {
        {L"QV210", L"CO2Raw", L"TempRaw", 0, 10000, -4000, 8500, 0},
        {L"QV210", L"CO2Raw", L"TempRaw", 0, 10000, -4000, 8500, 100},
        {L"QV-LP4", L"CO2Raw", L"TempRaw", 0, 5000, -4000, 8500, 0},
        {L"QV-LP4", L"CO2Raw", L"TempRaw", 0, 5000, -4000, 8500, 100},
        {L"QV-I2C", L"CO2Raw", L"TempRaw", 0, 10000, -4000, 8500, 0},
        {L"QV-QJ5", L"Chan_0", L"Chan_1", 0, 5000, -32768, 32767, 100},
        {L"QV58", L"Chan_0", L"Chan_1", -32768, 32767, -32768, 32767, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(TextToAnsi(row.model) + (row.calibrateBelowTop ? " calibrated" : ""));
        SensedMeter meter(Model(row.model), CRoomClimate(7));
        // Time is counted in this local variable from here on; the fixture's clock is read once
        // and does not move during the day.
        uint32_t now = m_clock.Now();
        meter.Update(now);
        // Kept unrounded because rounding comes after the sum. With a target of 9900 and a room at
        // 420.4 the offset is 9479.6; at 420.7 the sum 9900.3 rounds to 9900, while an offset
        // rounded to 9480 would give 9901.
        double offset = 0;
        if (row.calibrateBelowTop != 0) {
            const int64_t target = row.co2Highest - row.calibrateBelowTop;
            // Taken before the calibration is written and at the same moment, so it is the exact
            // distance from the room's value to the target.
            offset = target - meter.Room().GetCo2Ppm();
            meter.Set({L"CO2CalTarget", target}, now);
            // Models with a CO2Raw register need the command after the target; for the Chan_0
            // model the target alone is enough. The CString on one side makes this compare the
            // text and not the two pointers.
            if (row.co2 == CString(L"CO2Raw"))
                meter.Set({L"CO2CalCmd", CMeterSensor::kCalibrateToTarget}, now);
            // There is no Update between the write and this reading, so the write itself has to
            // bring the register up to date.
            ASSERT_EQ(meter.Get(row.co2), target);
        }
        std::set<int64_t> co2Seen;
        std::set<int64_t> temperatureSeen;
        for (int minute = 0; minute < CRoomClimate::kMinutesPerDay; ++minute) {
            // One step of the sensor's time stands for one minute of the room.
            now += CRoomClimate::kStepMs;
            meter.Update(now);
            const int64_t co2 = meter.Get(row.co2);
            const int64_t temperature = meter.Get(row.temperature);
            // The room's value, moved by the calibration, within the range.
            ASSERT_EQ(co2, std::clamp(std::llround(meter.Room().GetCo2Ppm() + offset), row.co2Lowest,
                                      row.co2Highest))
                << "minute " << minute;
            // In hundredths of a degree, so 21.5 becomes 2150. No offset is added even in the
            // calibrated rows: calibrating the CO2 must leave the temperature alone.
            ASSERT_EQ(temperature, std::clamp(std::llround(meter.Room().GetTemperatureCelsius() * 100),
                                              row.temperatureLowest, row.temperatureHighest))
                << "minute " << minute;
            // FactoryOutput describes this model's output. In its calibrated row the CO2 starts at
            // 9900, far above 2000 ppm, so the output is then at its 10000 limit.
            if (row.model == CString(L"QV210")) {
                ASSERT_EQ(meter.Get(L"Out1Raw"), FactoryOutput(co2)) << "minute " << minute;
            }
            co2Seen.insert(co2);
            temperatureSeen.insert(temperature);
        }
        // The comparisons above would also hold for a room that stood still; this shows that the
        // values really moved. In a calibrated row it also shows that the CO2 was not stuck at the
        // top all day.
        EXPECT_GT(co2Seen.size(), 50u);
        EXPECT_GT(temperatureSeen.size(), 50u);
        if (row.calibrateBelowTop != 0) {
            // The set is sorted, so its last element is the day's highest value.
            EXPECT_EQ(*co2Seen.rbegin(), row.co2Highest) << "the day's rise reaches the top and stops there";
        }
    }
}

// Each row is a scenario on a fresh meter: the writes are made in order, then the listed registers
// are checked. Registers a row does not list are not checked.
TEST_F(MeterSensorTest, WritesActOnWhatTheMeterReports)
{
    struct Row
    {
        const char* what;
        const wchar_t* model;
        std::vector<NamedValue> writes;
        std::vector<NamedValue> expected;
    };
    // A steady room: 415 ppm and 21.50 °C.
    const int64_t off = CMeterMemory::kOverrideOff;
    // The output rows follow from a straight line between break points and levels. Inverted, 415
    // ppm gives 10000 - 2075 = 7925; 21.50 °C on 0..50 °C gives 4300; levels 2..10 V give 2000 +
    // 1660 = 3660; break points 400..1000 give 15 * 10000 / 600 = 250.
    const Row rows[] = {
        {"fresh",
         L"QV210",
         {},
         {{L"CO2Raw", 415},
          {L"TempRaw", 2150},
          {L"Out1Raw", FactoryOutput(415)},
          {L"CO2Override", off},
          {L"CO2Oos", off},
          {L"TempOos", off},
          {L"Out1Override", CMeterMemory::kOutputOverrideOff}}},
        {"CO2 calibrated",
         L"QV210",
         {{L"CO2CalTarget", 600}, {L"CO2CalCmd", 1}},
         {{L"CO2Raw", 600}, {L"Out1Raw", FactoryOutput(600)}, {L"CO2CalCmd", 0}}},
        {"CO2 calibration restored",
         L"QV210",
         {{L"CO2CalTarget", 600}, {L"CO2CalCmd", 1}, {L"CO2CalTarget", 0}, {L"CO2CalCmd", 2}},
         {{L"CO2Raw", 415}, {L"CO2CalCmd", 0}}},
        {"a target waits for its command", L"QV210", {{L"CO2CalTarget", 600}}, {{L"CO2Raw", 415}}},
        {"an unknown command does nothing",
         L"QV210",
         {{L"CO2CalTarget", 600}, {L"CO2CalCmd", 7}},
         {{L"CO2Raw", 415}, {L"CO2CalCmd", 7}}},
        {"temperature calibrated",
         L"QV210",
         {{L"TempCalTarget", 2000}},
         {{L"TempRaw", 2000}, {L"CO2Raw", 415}}},
        {"temperature calibration restored",
         L"QV210",
         {{L"TempCalTarget", 2000}, {L"TempCalTarget", off}},
         {{L"TempRaw", 2150}}},
        {"CO2 override",
         L"QV210",
         {{L"CO2Override", 800}},
         {{L"CO2Raw", 800}, {L"Out1Raw", FactoryOutput(800)}}},
        {"CO2 override cleared",
         L"QV210",
         {{L"CO2Override", 800}, {L"CO2Override", off}},
         {{L"CO2Raw", 415}, {L"Out1Raw", FactoryOutput(415)}}},
        {"an override hides a calibration until cleared",
         L"QV210",
         {{L"CO2Override", 800}, {L"CO2CalTarget", 600}, {L"CO2CalCmd", 1}},
         {{L"CO2Raw", 800}}},
        {"the calibration shows once the override is cleared",
         L"QV210",
         {{L"CO2Override", 800}, {L"CO2CalTarget", 600}, {L"CO2CalCmd", 1}, {L"CO2Override", off}},
         {{L"CO2Raw", 600}}},
        {"out-of-service value while in service", L"QV210", {{L"CO2Oos", 900}}, {{L"CO2Raw", 415}}},
        {"out of service",
         L"QV210",
         {{L"CO2Oos", 900}, {L"TempOos", 1500}, {L"ErrorStatus", CMeterSensor::kFatalErrorBit}},
         {{L"CO2Raw", 900}, {L"TempRaw", 1500}, {L"Out1Raw", FactoryOutput(900)}}},
        {"an error other than the fatal one",
         L"QV210",
         {{L"CO2Oos", 900}, {L"ErrorStatus", 0x02}},
         {{L"CO2Raw", 415}}},
        {"out of service without an out-of-service value",
         L"QV210",
         {{L"ErrorStatus", CMeterSensor::kFatalErrorBit}},
         {{L"CO2Raw", 415}}},
        {"an override before the out-of-service value",
         L"QV210",
         {{L"CO2Oos", 900}, {L"ErrorStatus", CMeterSensor::kFatalErrorBit}, {L"CO2Override", 800}},
         {{L"CO2Raw", 800}}},
        {"output override 50 %", L"QV210", {{L"Out1Override", 5000}}, {{L"Out1Raw", 5000}, {L"CO2Raw", 415}}},
        {"output override cleared",
         L"QV210",
         {{L"Out1Override", 5000}, {L"Out1Override", CMeterMemory::kOutputOverrideOff}},
         {{L"Out1Raw", FactoryOutput(415)}}},
        {"output inverted", L"QV210", {{L"Out1Spec", 1}}, {{L"Out1Raw", 10000 - FactoryOutput(415)}}},
        {"output on the temperature (0..50 °C)", L"QV210", {{L"Out1Src", 1}}, {{L"Out1Raw", 2150 * 2}}},
        {"output levels 2..10 V", L"QV210", {{L"Out1Min", 2000}}, {{L"Out1Raw", 2000 + 415 * 4}}},
        {"output break points 400..1000 ppm",
         L"QV210",
         {{L"Out1Low1", 400}, {L"Out1High1", 1000}},
         {{L"Out1Raw", (415 - 400) * 10000 / 600}}},
        {"CO2 beyond the top break point", L"QV210", {{L"CO2Override", 2500}}, {{L"Out1Raw", 10000}}},
        {"CO2 below the bottom break point",
         L"QV210",
         {{L"Out1Low1", 500}, {L"Out1Min", 1000}},
         {{L"Out1Raw", 1000}}},
        {"J58: the target alone calibrates",
         L"QV-QJ5",
         {{L"CO2CalTarget", 700}},
         {{L"Chan_0", 700}, {L"Chan_1", 2150}}},
        {"temperature override",
         L"QV-LP4",
         {{L"TempOverride", 1800}},
         {{L"TempRaw", 1800}, {L"CO2Raw", 415}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // With a steady room, any change in a reading comes from the writes and not from the time
        // that passes.
        SensedMeter meter(Model(row.model), CRoomClimate::Steady());
        uint32_t now = m_clock.Now();
        meter.Update(now);
        // Each write comes one step after the one before, and now is left at the time of the last,
        // which is where the checks begin. Order matters: a calibration command acts on the target
        // written before it.
        for (const NamedValue& write : row.writes)
            meter.Set(write, now += CRoomClimate::kStepMs);
        // An hour later nothing has changed.
        for (const uint32_t later : {0u, 60 * CRoomClimate::kStepMs}) {
            // The first pass updates at the moment of the last write and the second an hour of
            // steps later, so an effect that the next recalculation would wipe out is caught.
            meter.Update(now + later);
            for (const NamedValue& expected : row.expected)
                EXPECT_EQ(meter.Get(expected.name), expected.value)
                    << TextToAnsi(expected.name) << " +" << later;
        }
    }
}

// Over the link on the fake clock: the values move, an override holds them, clearing it lets them
// move again.
TEST_F(MeterSensorTest, OverTheLinkAnOverrideHoldsTheMovingValues)
{
    // The simulated meter and the device that talks to it must share this address.
    constexpr int kAddress = 1;
    const CMeterModel& model = Model(L"QV210");
    CModbusMeter meter(model, Memory(model), kAddress);
    // The meter takes ownership of the sensor. The test no longer calls it directly and sees its
    // values through the link alone.
    meter.AttachSensor(std::make_unique<CMeterSensor>(TheDeviceDb(), model, CRoomClimate(11)));
    // Meter, bus, scope and device are declared in this order so that they are destroyed in
    // reverse, the device first and the meter it talks to last.
    CSimSerialBus bus(meter, m_clock);
    CSimSerialBus::CPortScope scope(bus);
    CDeviceIfModBus device(kAddress, 1, 19200, NOPARITY, 0);
    Identify(device);
    // The readings below need an identified device, so the test stops here without one.
    ASSERT_EQ(device.GetState(), CDeviceIfAny::kStatusReady);

    struct Reading
    {
        // In ppm, hundredths of a degree and millivolts, as the registers hold them.
        int64_t co2, temperature, output;
    };
    // Every quarter of a room hour, for the given number of room hours.
    const auto readHours = [&](int hours) {
        std::vector<Reading> readings;
        for (int quarter = 0; quarter < hours * 4; ++quarter) {
            // Moving the shared fake clock is what lets the room change. Eight hours make 32
            // readings.
            m_clock.Sleep(15 * CRoomClimate::kStepMs);
            // Twelve bytes from 0x0006 reach to 0x0011, which takes in the CO2 at 0x0006, the
            // temperature at 0x0008 and the output at 0x0010.
            const CRange read = ReadThrough(device, 0x0006, 12);
            const std::vector<BYTE> measured = read.GetData(0x0006, 4);
            const std::vector<BYTE> output = read.GetData(0x0010, 2);
            // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
            // The check after it leaves the loop before missing bytes would be decoded.
            EXPECT_EQ(measured.size(), 4u);
            EXPECT_EQ(output.size(), 2u);
            if (measured.size() != 4u || output.size() != 2u)
                break;
            readings.push_back({BytesToInt(measured, true, 0, 2), BytesToInt(measured, true, 2, 2),
                                BytesToInt(output, false, 0, 2)});
        }
        return readings;
    };
    const auto distinctCo2 = [](const std::vector<Reading>& readings) {
        std::set<int64_t> values;
        for (const Reading& reading : readings)
            values.insert(reading.co2);
        return values.size();
    };
    // Returns once the device is idle again, so the queued write is done before the next reading
    // starts.
    const auto write = [&](uint32_t address, std::initializer_list<int> bytes) {
        const std::vector<BYTE> data = Bytes(bytes);
        device.QueueWrite(CRange(address, static_cast<uint32_t>(data.size()), data.data()));
        RunUntilIdle(device);
    };

    const std::vector<Reading> morning = readHours(8);
    for (const Reading& reading : morning) {
        EXPECT_GE(reading.co2, 0);
        EXPECT_LE(reading.co2, 10000);
        EXPECT_GE(reading.temperature, -4000);
        EXPECT_LE(reading.temperature, 8500);
        // Output and CO2 come in two answers, between which the room may move.
        EXPECT_LE(reading.output, 10000);
    }
    // Also fails if no reading was made, in which case the loop above would have had nothing to
    // check.
    EXPECT_GT(distinctCo2(morning), 10u);

    // The high byte comes first: 0x0320 is 800 ppm.
    write(0x0060, {0x03, 0x20});
    for (const Reading& reading : readHours(2)) {
        EXPECT_EQ(reading.co2, 800);
        // The output can be compared exactly here, since a held CO2 is the same in both answers:
        // 800 ppm gives 4000.
        EXPECT_EQ(reading.output, FactoryOutput(800));
    }

    // 0x7FFF, or 32767, is the value that clears the override.
    write(0x0060, {0x7F, 0xFF});
    // Two hours give eight readings, of which at least four must differ.
    EXPECT_GT(distinctCo2(readHours(2)), 3u);
}

} // namespace
