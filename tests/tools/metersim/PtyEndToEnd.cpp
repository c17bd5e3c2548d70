// End-to-end over a socat pty pair mapped to two COM ports (pty_e2e.sh sets it up): the link's real
// serial code on one port, metersim.exe serving a simulated meter on the other. Identifies the
// meter, reads and writes its memory through the transaction step, on the system clock; and refuses
// answers with surplus bytes, which the simulator of the faults scenarios sends after identification.
#include "tests/sensorlink/database/DbTestSupport.h"

#include "sensorlink/SensorFunctions.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/protocols/DeviceIfModBus.h"
#include "sensorlink/protocols/DeviceIfQjBus.h"
#include "sensorlink/protocols/LinkClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kEeprom = 0x01000000;

int PortFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}

class PtyEndToEnd : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitExpressionFunctions();
        static const bool loaded = !TheDeviceDb().ReadDeviceDbBytes(dbtest::ReadSampleDb());
        ASSERT_TRUE(loaded);
    }
    void SetUp() override
    {
        m_port = PortFromEnvironment("ZEM8_PTY_PORT");
        if (m_port <= 0)
            GTEST_SKIP() << "run through pty_e2e.sh";
    }
    static void Run(CDeviceIfAny& device, int steps = 200)
    {
        for (int i = 0; i < steps; ++i) {
            const int32_t wait = device.Cyclic();
            if (device.GetState() == CDeviceIfAny::kStatusFailed ||
                (device.GetState() != CDeviceIfAny::kStatusUnidentified && wait == CDeviceIfAny::kWaitIdle))
                return;
            if (wait > 0)
                TheLinkClock().Sleep(static_cast<uint32_t>(wait));
        }
    }
    // Writes two bytes, reads them back through the step, and checks what came back.
    static void WriteAndReadBack(CDeviceIfAny& device, uint32_t address)
    {
        const BYTE data[] = {0x5A, 0xC3};
        device.QueueWrite(CRange(address, 2, data));
        Run(device);
        CRange readBack;
        while (device.HasReadResults())
            readBack.Add(device.TakeReadResult());
        EXPECT_EQ(readBack, CRange(address, 2, data));
    }

    int m_port = 0;
};

TEST_F(PtyEndToEnd, ModbusMeterIdentifiesReadsAndWrites)
{
    CDeviceIfModBus device(1, m_port, 19200, NOPARITY, 0);
    ASSERT_FALSE(device.IsClosed());
    Run(device);
    ASSERT_EQ(device.GetState(), CDeviceIfAny::kStatusReady);
    EXPECT_EQ(device.GetProductCode(), CString(L"QV210"));
    device.QueueRead(CRange(0x0000, 0x30));
    Run(device);
    CRange read;
    while (device.HasReadResults())
        read.Add(device.TakeReadResult());
    EXPECT_TRUE(read.ContainsBlock(0x0000, 0x30));
    // A steady simulator reports a fresh meter's 415 ppm and 21.50 °C.
    EXPECT_STREQ(std::getenv("ZEM8_PTY_SIMULATOR"), "--steady");
    EXPECT_EQ(read.GetData(0x0006, 4), (std::vector<BYTE>{0x01, 0x9F, 0x08, 0x66}));
    WriteAndReadBack(device, kEeprom | 0x0030);
}

TEST_F(PtyEndToEnd, QjBusMeterIdentifiesReadsAndWrites)
{
    CDeviceIfQjBus device(254, m_port);
    ASSERT_FALSE(device.IsClosed());
    Run(device);
    ASSERT_EQ(device.GetState(), CDeviceIfAny::kStatusReady);
    EXPECT_EQ(device.GetTypeCode(), 7u);
    const CRange read = device.Read(CRange(kEeprom, 64));
    EXPECT_TRUE(read.ContainsBlock(kEeprom, 64));
    WriteAndReadBack(device, 0x0050);
}

// The faults the simulator of a faults scenario plans after the identification's answers, each
// followed by a good answer (pty_e2e.sh starts it with this plan): every faulty answer must be
// refused, and the good one after it read, so no surplus is taken for the next answer.
struct SurplusRow
{
    const char* name;
    bool onModbus;
    bool onQjBus;
};
const SurplusRow kSurplusRows[] = {
    {"double acknowledgement", false, true},
    {"wrong acknowledgement", false, true},
    {"one surplus byte", true, true},
    {"surplus byte one character late", true, false},
};

void ExpectSurplusRefused(CDeviceIfAny& device, bool qjBus)
{
    for (const SurplusRow& row : kSurplusRows) {
        if (!(qjBus ? row.onQjBus : row.onModbus))
            continue;
        EXPECT_TRUE(device.Read(CRange(0x0006, 4)).IsEmpty()) << row.name;
        EXPECT_TRUE(device.Read(CRange(0x0006, 4)).ContainsBlock(0x0006, 4)) << row.name;
    }
}

TEST_F(PtyEndToEnd, ModbusAnswersWithSurplusBytesAreRefused)
{
    // The simulator of this scenario runs at 1200 baud (pty_e2e.sh).
    CDeviceIfModBus device(1, m_port, 1200, NOPARITY, 0);
    Run(device);
    ASSERT_EQ(device.GetState(), CDeviceIfAny::kStatusReady);
    ExpectSurplusRefused(device, false);
}

TEST_F(PtyEndToEnd, QjBusHandshakesAndAnswersWithSurplusBytesAreRefused)
{
    CDeviceIfQjBus device(254, m_port);
    Run(device);
    ASSERT_EQ(device.GetState(), CDeviceIfAny::kStatusReady);
    ExpectSurplusRefused(device, true);
}

} // namespace
