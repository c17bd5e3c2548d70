// The I2C interface through the HID transport seam against a simulated bridge with the sample
// database's I2C meter: address range, bridge set-up and supply, power-up wait and identity,
// memory commands, busy polling, missing acknowledges and short reports.
#include "tests/sensorlink/protocols/BusFixture.h"

#include "tools/metersim/I2cBridgeMeter.h"
#include "tools/metersim/SimHidBridge.h"
#include "sensorlink/protocols/DeviceIfI2C.h"

#include <memory>

namespace {

using bustest::Bytes;

// Given to both the simulated meter and the interface, which must agree for the meter to
// acknowledge.
constexpr int kAddress = 0x30;

// Puts a simulated bridge with the sample's I2C meter behind the HID transport for the length of a
// test. The scope is declared after the bridge it refers to, so it is destroyed first.
class DeviceIfI2CTest : public bustest::BusTest
{
protected:
    DeviceIfI2CTest()
    {
        const CMeterModel& model = Model(L"QV-I2C");
        m_bridge = std::make_unique<CI2cBridgeMeter>(model, Memory(model), kAddress);
        m_scope = std::make_unique<CSimHidBridge::CScope>(*m_bridge);
    }
    // Returns the device once it has left identification, whatever the outcome. Callers that
    // depend on a ready device find out through their own checks.
    std::unique_ptr<CDeviceIfI2C> Connect()
    {
        auto device = std::make_unique<CDeviceIfI2C>(kAddress);
        Identify(*device);
        return device;
    }
    // The bytes after the id of the last output report, up to the given length.
    std::vector<BYTE> LastOutput(size_t length) const
    {
        const auto& report = m_bridge->GetOutputLog().back();
        return std::vector<BYTE>(report.begin() + 1, report.begin() + 1 + length);
    }

    std::unique_ptr<CI2cBridgeMeter> m_bridge;
    std::unique_ptr<CSimHidBridge::CScope> m_scope;
};

TEST_F(DeviceIfI2CTest, AnAddressBeyondSevenBitsFailsThisAttemptWithoutThrowing)
{
    struct Row
    {
        int address;
        bool accepted;
    };
    // 127 is the largest address that fits in seven bits and 128 the first that does not. A
    // negative address is refused as well.
    for (const Row row : {Row{127, true}, Row{128, false}, Row{-1, false}, Row{200, false}}) {
        m_report.Clear();
        std::unique_ptr<CDeviceIfI2C> device;
        ASSERT_NO_THROW(device = std::make_unique<CDeviceIfI2C>(row.address)) << row.address;
        EXPECT_EQ(device->GetState() != CDeviceIfAny::kStatusFailed, row.accepted) << row.address;
        EXPECT_EQ(Raised(LinkErrorCode::kInternalError), !row.accepted) << row.address;
        // An accepted address makes the first step ask for the power-up wait. A refused one has
        // failed in the constructor already, so its step is idle.
        EXPECT_EQ(device->Cyclic(),
                  row.accepted ? int32_t{CDeviceIfI2C::kPowerUpMs} : CDeviceIfAny::kWaitIdle)
            << row.address;
    }
}

TEST_F(DeviceIfI2CTest, IdentifiesAfterThePowerUpWaitAndSwitchesTo3V3)
{
    CDeviceIfI2C device(kAddress);
    // The constructor has switched the supply on before any step is made.
    EXPECT_EQ(m_bridge->GetSupply(), CI2cBridgeMeter::Supply::On);
    // Identify sleeps each wait on the fake clock, so the elapsed time shows that the power-up
    // wait was really requested.
    const uint32_t start = m_clock.Now();
    Identify(device);
    EXPECT_GE(m_clock.Now() - start, CDeviceIfI2C::kPowerUpMs);
    EXPECT_EQ(device.GetState(), CDeviceIfAny::kStatusReady);
    EXPECT_EQ(device.GetMapVersion(), 0x0Bu);
    EXPECT_EQ(device.GetType(), 0x000B01u);
    EXPECT_EQ(device.GetMaxBlock(), 8u);
    // Map 0x0b asks for 3.3 V.
    EXPECT_EQ(m_bridge->GetSupply(), CI2cBridgeMeter::Supply::On3V3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfI2CTest, DeletingTheObjectSwitchesTheSupplyOff)
{
    // Resetting the temporary pointer destroys the device, and its destructor has to switch the
    // supply off. The bridge belongs to the fixture and can still be asked afterwards.
    Connect().reset();
    EXPECT_EQ(m_bridge->GetSupply(), CI2cBridgeMeter::Supply::Off);
}

TEST_F(DeviceIfI2CTest, NoBridgeMeansClosed)
{
    // The simulated bridge is given up before the null opener goes in, so the end of its scope
    // cannot fall between installing that opener and restoring the previous one.
    m_scope.reset();
    const HidBridgeOpener previous = InstallHidBridgeOpener([](USHORT, USHORT) { return nullptr; });
    CDeviceIfI2C device(kAddress);
    EXPECT_TRUE(device.IsClosed());
    InstallHidBridgeOpener(previous);
}

TEST_F(DeviceIfI2CTest, MemoryCommandsCarryTheLengthInTheLowNibble)
{
    auto device = Connect();
    struct Row
    {
        uint32_t address;
        uint32_t length;
        std::vector<BYTE> payload; // empty: refused without a transfer
    };
    // The command byte's low nibble is the length modulo 16: 2 gives 0x22, and 16 wraps to 0x20.
    // The high nibble is 2 for the plain addresses and 4 for the EEPROM one. Two address bytes
    // follow, high byte first, without the EEPROM flag. A length of 17 cannot be told from 1 in a
    // nibble and is refused.
    const Row rows[] = {
        {0x0006, 2, Bytes({0x22, 0x00, 0x06})},
        {0x0010, 16, Bytes({0x20, 0x00, 0x10})},
        {bustest::kEeprom | 0x0012, 1, Bytes({0x41, 0x00, 0x12})},
        {0x0000, 17, {}},
    };
    for (const Row& row : rows) {
        const size_t reportsBefore = m_bridge->GetOutputLog().size();
        const CRange result = device->Read(CRange(row.address, row.length));
        if (row.payload.empty()) {
            EXPECT_TRUE(result.IsEmpty()) << row.length;
            EXPECT_EQ(m_bridge->GetOutputLog().size(), reportsBefore) << row.length;
            continue;
        }
        // The first report added by this read is the one carrying the command. Its byte 0 is the
        // report id, so the comparison starts at byte 1.
        const auto& write = m_bridge->GetOutputLog()[reportsBefore];
        // The count covers the meter address and the payload: three payload bytes give 4.
        EXPECT_EQ(std::vector<BYTE>(write.begin() + 1, write.begin() + 4),
                  Bytes({0x0A, static_cast<int>(row.payload.size() + 1), kAddress}))
            << row.length;
        EXPECT_EQ(std::vector<BYTE>(write.begin() + 4, write.begin() + 4 + row.payload.size()), row.payload)
            << row.length;
        EXPECT_EQ(result.GetData(row.address, row.length), m_bridge->Memory().ReadAt(row.address, row.length))
            << row.length;
    }
}

TEST_F(DeviceIfI2CTest, WritesGoThroughTheStep)
{
    auto device = Connect();
    const BYTE data[] = {0x7F, 0xFF};
    // Queued instead of written directly, so the write passes through splitting and read-back in
    // the base class.
    device->QueueWrite(CRange(0x0060, 2, data));
    RunUntilIdle(*device);
    EXPECT_EQ(m_bridge->Memory().ReadAt(0x0060, 2), Bytes({0x7F, 0xFF}));
    EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady);
}

TEST_F(DeviceIfI2CTest, TransferFaultsAreFailedTransfersWithTheirErrorCodes)
{
    struct Row
    {
        MeterFault fault;
        bool succeeds;
        std::vector<int> errors;
    };
    const Row rows[] = {
        {MeterFault::Busy, true, {}},          // polled again every 20 ms until ready
        {MeterFault::SplitWithGaps, true, {}}, // an empty report first, then the answer
        {MeterFault::WrongAddress, false, {}}, // no acknowledge: no error code
        {MeterFault::Silence, false, {}},      // read not acknowledged
        {MeterFault::BadCrc, false, {}},
        {MeterFault::GarbageBefore, false, {}},
        // A report shorter than the answer's positions: a failed transfer, not a read past its end.
        {MeterFault::ShortAnswer, false, {LinkErrorCode::kComDriver}},
    };
    // One device serves all rows, so each fault must also leave it usable for the next.
    auto device = Connect();
    for (const Row& row : rows) {
        // Errors accumulate in the report; without clearing, a row would see those of the rows
        // before it.
        m_report.Clear();
        m_bridge->Faults().Inject(row.fault);
        const CRange result = device->Read(CRange(0x0006, 2));
        EXPECT_EQ(!result.IsEmpty(), row.succeeds) << static_cast<int>(row.fault);
        EXPECT_EQ(Errors(), row.errors) << static_cast<int>(row.fault);
        // A single failed Read called directly does not fail the object. That happens in the step,
        // once its tries are used up.
        EXPECT_NE(device->GetState(), CDeviceIfAny::kStatusFailed) << static_cast<int>(row.fault);
    }
}

TEST_F(DeviceIfI2CTest, ReportsLongerThanTheBridgeTakesAreADriverFailure)
{
    auto device = Connect();
    // Shortened only after Connect, so identification still ran with full-length reports. Eight
    // data bytes plus the report's own framing cannot fit into 8 bytes.
    m_bridge->SetReportLengths(CI2cBridgeMeter::kReportLength, 8);
    const std::vector<BYTE> data(8, 1);
    EXPECT_FALSE(device->Write(CRange(0x0060, 8, data.data())));
    EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kComDriver});
}

TEST_F(DeviceIfI2CTest, ABridgeThatStopsAnsweringFailsTheObject)
{
    auto device = Connect();
    // Input reports too short for the write acknowledges: every transfer fails; the tries run out.
    m_bridge->SetReportLengths(4, CI2cBridgeMeter::kReportLength);
    // Goes through the queue because only the step counts tries; a direct Read would fail without
    // changing the state.
    ReadThrough(*device, 0x0006, 2);
    EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_TRUE(Raised(LinkErrorCode::kConnectionLost));
}

} // namespace
