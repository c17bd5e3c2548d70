// The meter functions over the real link: the process-wide link's connection worker with the real
// bus interfaces, talking through the serial or HID seam to a simulated meter of the sample
// database, all on the fake clock. The function objects reach the meter through the Com*
// operations, as in the program; the fixture plays the main window, handing every meter-state
// event to them and acknowledging it, and runs the worker's passes itself.
#pragma once

#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"

#include "tools/metersim/FakeClock.h"
#include "tools/metersim/I2cBridgeMeter.h"
#include "tools/metersim/MeterMemory.h"
#include "tools/metersim/MeterModel.h"
#include "tools/metersim/ModbusMeter.h"
#include "tools/metersim/QjBusMeter.h"
#include "sensorlink/ShowMessageBox.h"
#include "tools/metersim/SimHidBridge.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/link/ComApi.h"
#include "sensorlink/protocols/LinkReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace metertest {

constexpr uint32_t kEepromBase = 0x01000000;

// One simulated meter of the sample database on its bus, found by the link's seams while it lives.
class SimulatedMeter
{
public:
    // The worker's default addresses: 254 on the serial buses, 127 on I2C.
    static constexpr int kSerialAddress = 254;
    static constexpr int kI2cAddress = 127;

    SimulatedMeter(const CMeterModel& model, CFakeClock& clock) : m_model(model)
    {
        CMeterMemory memory(TheDeviceDb(), model);
        switch (model.bus) {
        case MeterBus::Modbus:
            AttachSerial(std::make_unique<CModbusMeter>(model, memory, kSerialAddress), clock);
            break;
        case MeterBus::QjBus:
            AttachSerial(std::make_unique<CQjBusMeter>(model, memory, kSerialAddress), clock);
            break;
        case MeterBus::I2c: {
            auto bridge = std::make_unique<CI2cBridgeMeter>(model, memory, kI2cAddress);
            m_hidScope = std::make_unique<CSimHidBridge::CScope>(*bridge);
            m_meter = std::move(bridge);
            break;
        }
        }
    }

    CSimMeter& Meter() { return *m_meter; }
    CMeterMemory& Memory() { return m_meter->Memory(); }
    // ComConnect's interface mask for the meter's bus.
    uint32_t InterfaceMask() const
    {
        switch (m_model.bus) {
        case MeterBus::Modbus:
            return 2;
        case MeterBus::QjBus:
            return 4;
        case MeterBus::I2c:
            return 1;
        }
        return 0;
    }

private:
    template <class Meter> void AttachSerial(std::unique_ptr<Meter> meter, CFakeClock& clock)
    {
        m_serialBus = std::make_unique<CSimSerialBus>(*meter, clock);
        m_portScope = std::make_unique<CSimSerialBus::CPortScope>(*m_serialBus);
        m_meter = std::move(meter);
    }

    const CMeterModel& m_model;
    // The meter outlives the transports that reach it.
    std::unique_ptr<CSimMeter> m_meter;
    std::unique_ptr<CSimSerialBus> m_serialBus;
    std::unique_ptr<CSimSerialBus::CPortScope> m_portScope;
    std::unique_ptr<CSimHidBridge::CScope> m_hidScope;
};

// Both memories of a simulated meter, to compare before and after.
struct MemoryImage
{
    std::vector<BYTE> ram;
    std::vector<BYTE> eeprom;

    static MemoryImage Of(const CMeterMemory& memory)
    {
        return {memory.ReadAt(0, CMeterMemory::kSize), memory.ReadAt(kEepromBase, CMeterMemory::kSize)};
    }
};

// The first byte in which two images differ, as "EEPROM 0x0024: 01 -> 02"; empty when they agree.
inline std::string FirstDifference(const MemoryImage& expected, const MemoryImage& actual)
{
    const struct
    {
        const char* name;
        const std::vector<BYTE>& expected;
        const std::vector<BYTE>& actual;
    } kinds[] = {{"RAM", expected.ram, actual.ram}, {"EEPROM", expected.eeprom, actual.eeprom}};
    for (const auto& kind : kinds) {
        const auto [left, right] =
            std::mismatch(kind.expected.begin(), kind.expected.end(), kind.actual.begin(), kind.actual.end());
        if (left != kind.expected.end() || right != kind.actual.end()) {
            char text[64];
            std::snprintf(text, sizeof text, "%s 0x%04X: %02X -> %02X", kind.name,
                          unsigned(left - kind.expected.begin()), left != kind.expected.end() ? *left : 0,
                          right != kind.actual.end() ? *right : 0);
            return text;
        }
    }
    return std::string();
}

// Memory written into a simulated meter behind the link's back: the link sees it at its next
// connection.
struct MemoryPoke
{
    uint32_t address;
    std::vector<BYTE> bytes;
};

inline void Poke(CMeterMemory& memory, const std::vector<MemoryPoke>& pokes)
{
    for (const MemoryPoke& poke : pokes)
        memory.WriteAt(poke.address, poke.bytes);
}

class LinkedMeterTest : public testing::Test
{
protected:
    // A connection's worth of passes, far more than a connection or a batch of writes needs.
    static constexpr int kMaximumPasses = 20000;

    static void SetUpTestSuite()
    {
        InitExpressionFunctions();
        static const bool loaded = [] {
            const std::string text = ReadFileBytes(SourcePath("data/zem8db.xml"));
            return !TheDeviceDb().ReadDeviceDbBytes(std::vector<uint8_t>(text.begin(), text.end()));
        }();
        ASSERT_TRUE(loaded);
    }

    LinkedMeterTest()
        : m_clockScope(m_clock), m_previousReport(InstallLinkReport(&TheLink().GetStatusReport())),
          m_previousBox(SetMessageBoxHandler(&RecordBox)), m_previousLink(SetMeterLink(nullptr))
    {
        Boxes().clear();
        m_sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        EXPECT_NE(m_sink, nullptr);
        TheLink().Prepare(m_sink);
        TheLink().SetPortSources({&PortOne, &NoProbe});
        EXPECT_EQ(ComSetComPort(1), 0);
        EXPECT_EQ(ComSetBaudRate(19200), 0);
    }
    ~LinkedMeterTest() override
    {
        // The process-wide link goes back to idle without a meter for the next test.
        Disconnect();
        TheLink().GetWorker().Cleanup();
        TheLink().Prepare(nullptr);
        DestroyWindow(m_sink);
        SetMeterLink(m_previousLink);
        SetMessageBoxHandler(m_previousBox);
        InstallLinkReport(m_previousReport);
    }

    // Replaces the simulated meter; the link must not be connected to the old one.
    SimulatedMeter& UseMeter(const wchar_t* name)
    {
        m_meter.reset();
        const CMeterModel* model = FindMeterModel(name);
        EXPECT_NE(model, nullptr) << TextToAnsi(name);
        m_meter = std::make_unique<SimulatedMeter>(*model, m_clock);
        return *m_meter;
    }

    // Hands the posted meter-state events to the function objects, as the main window does.
    void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, m_sink, kMeterStateMessage, kMeterStateMessage, PM_REMOVE)) {
            EXPECT_EQ(message.lParam, kMeterStateCheck);
            m_events.push_back(int(message.wParam));
            m_functions.OnMeterState(int32_t(message.wParam));
            ComAckValuesMessage();
        }
    }
    // Runs worker passes until the condition holds; false when it did not within the passes.
    bool RunUntil(const std::function<bool()>& condition, int passes = kMaximumPasses)
    {
        for (int i = 0; i < passes; ++i) {
            Pump();
            if (condition())
                return true;
            TheLink().GetWorker().RunPass();
        }
        Pump();
        return condition();
    }
    bool Saw(int event) const { return std::find(m_events.begin(), m_events.end(), event) != m_events.end(); }
    // Runs passes for this much link time.
    void RunFor(uint32_t milliseconds)
    {
        const uint32_t end = m_clock.Now() + milliseconds;
        RunUntil([&] { return int32_t(m_clock.Now() - end) >= 0; }, kMaximumPasses * 10);
    }

    bool Connect()
    {
        m_events.clear();
        ComConnect(m_meter->InterfaceMask(), 0, 0, 0);
        return RunUntil([&] { return Saw(kEventConnected); });
    }
    void Disconnect()
    {
        ComDisconnect();
        EXPECT_TRUE(RunUntil([] { return ComGetConnectionInfo(nullptr) == 0; }));
    }
    // After an apply: the worker has taken the refresh request (and the queued writes with it) and
    // the bus interface has finished every write.
    bool RunUntilWritten()
    {
        m_events.clear();
        return RunUntil(
            [&] { return Saw(kEventRefresh) && ComGetLinkState() == CDeviceIfAny::kStatusReady; });
    }

    static std::vector<std::wstring>& Boxes()
    {
        static std::vector<std::wstring> boxes;
        return boxes;
    }

    CFakeClock m_clock;
    CFakeClockScope m_clockScope;
    std::unique_ptr<SimulatedMeter> m_meter;
    CMeterFunctions m_functions;
    std::vector<int> m_events;

private:
    static bool PortOne(std::vector<int>& ports, std::vector<CString>& descriptions)
    {
        ports = {1};
        descriptions = {L"Simulated meter"};
        return true;
    }
    static bool NoProbe(std::vector<int>&) { return false; }
    static int RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        Boxes().push_back(text);
        return IDOK;
    }

    CLinkReport* m_previousReport;
    MessageBoxHandler m_previousBox;
    CMeterLink* m_previousLink;
    HWND m_sink = nullptr;
};

} // namespace metertest
