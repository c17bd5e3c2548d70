// The link end to end in process: the worker, the real Modbus interface and the simulated meter of
// the sample database behind the simulated serial line, all on the fake clock.
#include "tests/sensorlink/database/DbTestSupport.h"
#include "tests/sensorlink/TestPrinters.h"

#include "tools/metersim/FakeClock.h"
#include "tools/metersim/MeterMemory.h"
#include "tools/metersim/MeterModel.h"
#include "tools/metersim/ModbusMeter.h"
#include "sensorlink/SensorFunctions.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/link/Link.h"

#include <gtest/gtest.h>

namespace {

bool PortOne(std::vector<int>& ports, std::vector<CString>& descriptions)
{
    ports = {1};
    descriptions = {L"Simulated meter"};
    return true;
}

bool NoProbe(std::vector<int>&)
{
    return false;
}

void LoadSampleDb()
{
    InitExpressionFunctions();
    static const bool loaded = !TheDeviceDb().ReadDeviceDbBytes(dbtest::ReadSampleDb());
    ASSERT_TRUE(loaded);
}

class LinkSimulatorTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { LoadSampleDb(); }

    explicit LinkSimulatorTest(const wchar_t* model = L"QV210")
        : m_clockScope(m_clock), m_meter(*FindMeterModel(model), Memory(model), 254), m_bus(m_meter, m_clock),
          m_ports(m_bus), m_previousReport(InstallLinkReport(&m_link.GetStatusReport()))
    {
        m_sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        m_link.Prepare(m_sink);
        m_link.SetPortSources({&PortOne, &NoProbe});
        m_link.ComSetComPort(1);
        m_link.ComSetBaudRate(19200);
    }
    ~LinkSimulatorTest() override
    {
        m_link.GetWorker().Cleanup();
        InstallLinkReport(m_previousReport);
        DestroyWindow(m_sink);
    }

    static CMeterMemory Memory(const wchar_t* model)
    {
        return CMeterMemory(TheDeviceDb(), *FindMeterModel(model));
    }

    // Runs passes until the event arrives (acknowledging every event); false after the passes.
    bool RunUntilEvent(WPARAM wanted, int passes = 20000)
    {
        for (int i = 0; i < passes; ++i) {
            MSG message;
            bool seen = false;
            while (PeekMessageW(&message, m_sink, kMeterStateMessage, kMeterStateMessage, PM_REMOVE)) {
                seen = seen || message.wParam == wanted;
                m_link.ComAckValuesMessage();
            }
            if (seen)
                return true;
            m_link.GetWorker().RunPass();
        }
        return false;
    }
    double Value(const wchar_t* name)
    {
        CMeasData value;
        return m_link.ComReadValue(name, value) ? value.m_value : -1;
    }

    CFakeClock m_clock;
    CFakeClockScope m_clockScope;
    CModbusMeter m_meter;
    CSimSerialBus m_bus;
    CSimSerialBus::CPortScope m_ports;
    CLink m_link;
    CLinkReport* m_previousReport;
    HWND m_sink = nullptr;
};

TEST_F(LinkSimulatorTest, ConnectPollWriteAndLoseTheMeter)
{
    m_link.ComConnect(2, 0, 0, 0);
    ASSERT_TRUE(RunUntilEvent(kEventConnected)) << "error " << m_link.ComGetPendingError();
    EXPECT_EQ(m_link.ComGetLinkState(), 1);
    EXPECT_GT(Value(L"CO2_Value"), 0);
    ASSERT_TRUE(RunUntilEvent(kEventNewValues));

    ASSERT_TRUE(m_link.ComWriteValue(L"ABC_Target", 450, 0, 0));
    const size_t writesBefore = m_meter.GetWriteLog().size();
    ASSERT_TRUE(RunUntilEvent(kEventNewValues));
    EXPECT_GT(m_meter.GetWriteLog().size(), writesBefore);
    EXPECT_EQ(Value(L"ABC_Target"), 450);

    m_meter.Faults().Inject(MeterFault::Silence, 1000);
    ASSERT_TRUE(RunUntilEvent(kEventLost));
    EXPECT_EQ(m_link.ComGetPendingError(), 5);
}

// A write the silent meter never takes goes with the connection: the link names it and the map shows the
// meter's value again. A write the meter takes after a few silent requests still goes out.
TEST_F(LinkSimulatorTest, AWriteTheMeterNeverTookIsDroppedWithTheConnectionALateOneGoesOut)
{
    struct Row
    {
        const char* name;
        int silentAnswers;
        bool written;
    };
    const Row rows[] = {{"late", 4, true}, {"never", 100000, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_link.ComConnect(2, 0, 0, 0);
        ASSERT_TRUE(RunUntilEvent(kEventConnected)) << "error " << m_link.ComGetPendingError();
        ASSERT_TRUE(RunUntilEvent(kEventNewValues));
        const double before = Value(L"ABC_Target");
        const size_t writesBefore = m_meter.GetWriteLog().size();

        m_meter.Faults().Inject(MeterFault::Unheard, row.silentAnswers);
        ASSERT_TRUE(m_link.ComWriteValue(L"ABC_Target", before + 50, 0, 0));
        EXPECT_EQ(Value(L"ABC_Target"), before + 50) << "shown at once";
        if (row.written) {
            for (int pass = 0; pass < 20000 && m_meter.GetWriteLog().size() == writesBefore; ++pass)
                m_link.GetWorker().RunPass();
            ASSERT_TRUE(RunUntilEvent(kEventNewValues));
        } else {
            ASSERT_TRUE(RunUntilEvent(kEventLost));
        }
        EXPECT_EQ(m_meter.GetWriteLog().size() > writesBefore, row.written);
        const std::vector<CString> dropped = m_link.ComTakeDroppedWrites();
        EXPECT_EQ(dropped, row.written ? std::vector<CString>() : std::vector<CString>{L"ABC_Target"});
        EXPECT_EQ(Value(L"ABC_Target"), row.written ? before + 50 : before);
        if (!row.written) {
            EXPECT_FALSE(m_link.ComWriteValue(L"ABC_Target", before, 0, 0))
                << "a write into the map of the lost meter was taken";
        }

        m_meter.Faults().Clear();
        m_link.ComDisconnect();
        for (int pass = 0; pass < 20000 && m_link.ComGetConnectionInfo(nullptr) != 0; ++pass)
            RunUntilEvent(kEventLost, 1);
        ASSERT_EQ(m_link.ComGetConnectionInfo(nullptr), 0);
        m_link.ComTakeDroppedWrites();
    }
}

// A low-power sensor takes a write at its next wake-up: when it is pulled before, the write is dropped
// with the connection as any other the meter never took; once written it is not.
class LowPowerLinkTest : public LinkSimulatorTest
{
protected:
    LowPowerLinkTest() : LinkSimulatorTest(L"QV-LP4") {}
};

TEST_F(LowPowerLinkTest, AWriteHeldForAWakeUpThatFailsIsDropped)
{
    for (const bool pulled : {true, false}) {
        SCOPED_TRACE(pulled ? "pulled" : "stays");
        m_link.ComConnect(2, 0, 0, 0);
        ASSERT_TRUE(RunUntilEvent(kEventConnected)) << "error " << m_link.ComGetPendingError();
        ASSERT_TRUE(RunUntilEvent(kEventNewValues));
        const double before = Value(L"CO2_Override");
        const size_t writesBefore = m_meter.GetWriteLog().size();

        ASSERT_TRUE(m_link.ComWriteValue(L"CO2_Override", 400, 0, 0));
        for (int pass = 0; pass < 10; ++pass)
            m_link.GetWorker().RunPass();
        m_bus.SetModemLines(!pulled);
        ASSERT_TRUE(RunUntilEvent(pulled ? kEventLost : kEventNewValues));
        EXPECT_EQ(m_meter.GetWriteLog().size() > writesBefore, !pulled);
        if (!pulled) {
            m_link.ComDisconnect();
            for (int pass = 0; pass < 20000 && m_link.ComGetConnectionInfo(nullptr) != 0; ++pass)
                RunUntilEvent(kEventLost, 1);
            ASSERT_EQ(m_link.ComGetConnectionInfo(nullptr), 0);
        }
        EXPECT_EQ(m_link.ComTakeDroppedWrites(),
                  pulled ? std::vector<CString>{L"CO2_Override"} : std::vector<CString>());
        EXPECT_EQ(Value(L"CO2_Override"), pulled ? before : 400);
        m_bus.SetModemLines(true);
    }
}

// A meter of a kind the database does not know, found by the first bus of the search. It runs its own
// link over its own line, since the fixture's meter is a known one.
class UnknownMeterTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { LoadSampleDb(); }
    static CMeterModel UnknownModel()
    {
        CMeterModel model = *FindMeterModel(L"QV210");
        model.productCode = L"QV999";
        return model;
    }

    UnknownMeterTest()
        : m_clockScope(m_clock), m_model(UnknownModel()),
          m_meter(m_model, CMeterMemory(TheDeviceDb(), *FindMeterModel(L"QV210")), 254),
          m_bus(m_meter, m_clock), m_ports(m_bus),
          m_previousReport(InstallLinkReport(&m_link.GetStatusReport()))
    {
        m_sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        m_link.Prepare(m_sink);
        m_link.SetPortSources({&PortOne, &NoProbe});
        m_link.ComSetComPort(1);
        m_link.ComSetBaudRate(19200);
    }
    ~UnknownMeterTest() override
    {
        m_link.GetWorker().Cleanup();
        InstallLinkReport(m_previousReport);
        DestroyWindow(m_sink);
    }

    // Runs passes until the search has ended (the link idle again after it started).
    bool RunSearch(int passes = 20000)
    {
        bool started = false;
        for (int i = 0; i < passes; ++i) {
            MSG message;
            while (PeekMessageW(&message, m_sink, kMeterStateMessage, kMeterStateMessage, PM_REMOVE))
                m_link.ComAckValuesMessage();
            m_link.GetWorker().RunPass();
            const int state = m_link.ComGetConnectionInfo(nullptr);
            if (state != 0)
                started = true;
            else if (started)
                return true;
        }
        return false;
    }

    CFakeClock m_clock;
    CFakeClockScope m_clockScope;
    CMeterModel m_model;
    CModbusMeter m_meter;
    CSimSerialBus m_bus;
    CSimSerialBus::CPortScope m_ports;
    CLink m_link;
    CLinkReport* m_previousReport;
    HWND m_sink = nullptr;
};

// Whatever buses the search takes in, the user is told what the reached line found: a meter of
// unknown kind, or none; the absent I2C bridge (mask 7) is told first, as it comes first in the
// report order.
TEST_F(UnknownMeterTest, SearchEndsWithWhatTheLineFoundOnEveryBusMask)
{
    constexpr int kOpeningHardware = 3;
    constexpr int kNoMeter = 4;
    constexpr int kUnknownProductCode = 10;
    for (const bool silent : {false, true}) {
        for (const int mask : {2, 6, 7}) {
            const std::string row =
                std::string(silent ? "silent" : "unknown") + " meter, mask " + std::to_string(mask);
            if (silent)
                m_meter.Faults().Inject(MeterFault::Silence, 100000);
            m_link.ComConnect(mask, 0, 0, 0);
            ASSERT_TRUE(RunSearch()) << row;
            m_meter.Faults().Clear();
            const int expected = mask == 7 ? kOpeningHardware : silent ? kNoMeter : kUnknownProductCode;
            EXPECT_EQ(m_link.ComGetPendingError(), expected) << row;
            EXPECT_TRUE(m_link.GetStatus().IsErrorSet(silent ? kNoMeter : kUnknownProductCode)) << row;
        }
    }
}

} // namespace
