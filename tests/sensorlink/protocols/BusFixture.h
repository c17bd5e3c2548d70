// Shared by the bus interface tests: the sample device database loaded as the process-wide one (the
// bus interfaces build their maps from it), a fake clock, a recording link report and message box,
// and helpers that make simulated meters of the sample's models.
#pragma once

#include "tests/sensorlink/database/DbTestSupport.h"

#include "tools/metersim/FakeClock.h"
#include "tools/metersim/MeterMemory.h"
#include "tools/metersim/MeterModel.h"
#include "sensorlink/SensorFunctions.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/protocols/DeviceIfAny.h"
#include "sensorlink/protocols/DeviceIfSerial.h"
#include "sensorlink/protocols/LinkReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace bustest {

constexpr uint32_t kEeprom = 0x01000000;

class BusTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitExpressionFunctions();
        static const bool loaded = !TheDeviceDb().ReadDeviceDbBytes(dbtest::ReadSampleDb());
        ASSERT_TRUE(loaded);
    }

    BusTest() : m_clockScope(m_clock), m_previousReport(InstallLinkReport(&m_report)) {}
    ~BusTest() override { InstallLinkReport(m_previousReport); }

    static const CMeterModel& Model(const wchar_t* name)
    {
        const CMeterModel* model = FindMeterModel(name);
        EXPECT_NE(model, nullptr);
        return *model;
    }
    static CMeterMemory Memory(const CMeterModel& model) { return CMeterMemory(TheDeviceDb(), model); }

    const std::vector<int>& Errors() const { return m_report.GetErrors(); }
    bool Raised(int code) const
    {
        for (int error : m_report.GetErrors()) {
            if (error == code)
                return true;
        }
        return false;
    }

    // One step as the worker makes it: the wait the device asks for is slept on the fake clock.
    int32_t Step(CDeviceIfAny& device)
    {
        const int32_t wait = device.Cyclic();
        if (wait > 0)
            m_clock.Sleep(static_cast<uint32_t>(wait));
        return wait;
    }
    // Steps the device until it leaves identification (status other than 0) or steps run out.
    void Identify(CDeviceIfAny& device, int steps = 50)
    {
        for (int i = 0; i < steps && device.GetState() == CDeviceIfAny::kStatusUnidentified; ++i)
            Step(device);
    }
    // Steps the device until nothing is left to do or it failed.
    void RunUntilIdle(CDeviceIfAny& device, int steps = 500)
    {
        for (int i = 0; i < steps; ++i) {
            if (Step(device) == CDeviceIfAny::kWaitIdle || device.GetState() == CDeviceIfAny::kStatusFailed)
                return;
        }
    }
    // Queues a read, runs it and returns every result.
    CRange ReadThrough(CDeviceIfAny& device, uint32_t address, uint32_t length)
    {
        device.QueueRead(CRange(address, length));
        RunUntilIdle(device);
        CRange all;
        while (device.HasReadResults())
            all.Add(device.TakeReadResult());
        return all;
    }

    CFakeClock m_clock;
    CLinkReport m_report;
    dbtest::MessageBoxRecorder m_boxes;

private:
    CFakeClockScope m_clockScope;
    CLinkReport* m_previousReport;
};

inline std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int value : values)
        bytes.push_back(static_cast<BYTE>(value));
    return bytes;
}

// The time an exchange takes when every read ends with its answer's last byte: each request and
// answer on the wire, and the meter's turnaround before each answer.
inline uint64_t WireMicros(const CSimSerialBus& bus)
{
    uint64_t characters = 0;
    for (const auto& burst : bus.GetSentBursts())
        characters += burst.size();
    for (const auto& answer : bus.GetAnswers())
        characters += answer.size();
    return characters * bus.CharacterMicros() + bus.GetAnswers().size() * CSimSerialBus::kTurnaroundMicros;
}

// How long the link watches a whole answer for surplus characters on this bus's line.
inline uint64_t SurplusGapMicros(const CSimSerialBus& bus)
{
    return bus.CharacterMicros() * CDeviceIfSerial::kSurplusGapHalfCharacters / 2;
}

} // namespace bustest
