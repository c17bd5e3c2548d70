// The low-power Modbus interface against the sample database's low-power meter, which sleeps while
// RTS is set and shows on CTS that it is awake: the wake-up probe, period limits, the wake-up
// cycle's writes and reads, and reads and writes served from its caches between wake-ups.
#include "tests/sensorlink/protocols/BusFixture.h"

#include "tools/metersim/ModbusMeter.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/database/DeviceMmDb.h"
#include "sensorlink/protocols/DeviceIfModBusVQ.h"

#include <memory>
#include <string>

namespace {

using bustest::Bytes;

constexpr int kPort = 5;
constexpr int kAddress = 1;
constexpr uint32_t kCalcControl = 0x001E;
constexpr uint32_t kRetained = 0x0060;
// Must match the element in the sample database character for character, because
// MapWithCalcControl finds it by plain text search.
constexpr const char* kCalcControlData =
    R"(<data name="CalcControl" ram="" addr="0x001e" len="1" writable=""/>)";

// The low-power meter's map from the sample database with its "CalcControl" element replaced.
std::unique_ptr<CDeviceMmAny> MapWithCalcControl(const std::string& element)
{
    std::vector<uint8_t> bytes = dbtest::ReadSampleDb();
    std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find(kCalcControlData);
    EXPECT_NE(at, std::string::npos);
    // If the element was not found, the position is npos and replace throws std::out_of_range,
    // which ends the test.
    text.replace(at, std::char_traits<char>::length(kCalcControlData), element);
    // A separate database, so the process-wide one that the other tests use keeps its original
    // element.
    CDeviceDb database;
    EXPECT_FALSE(database.ReadDeviceDbBytes(dbtest::Bytes(text)));
    return std::make_unique<CDeviceMmDb>(database, 0x0c, 0x000c01, L"Quorvane", L"QV-LP4", false);
}

// Connects the low-power meter to a simulated serial bus driven by the fake clock. Meter, bus and
// port scope are declared in the order they depend on each other, so they are destroyed in reverse
// and none outlives what it refers to.
class DeviceIfModBusVQTest : public bustest::BusTest
{
protected:
    DeviceIfModBusVQTest()
    {
        const CMeterModel& model = Model(L"QV-LP4");
        m_meter = std::make_unique<CModbusMeter>(model, Memory(model), kAddress);
        m_bus = std::make_unique<CSimSerialBus>(*m_meter, m_clock);
        m_portScope = std::make_unique<CSimSerialBus::CPortScope>(*m_bus);
    }
    std::unique_ptr<CDeviceIfModBusVQ> Connect()
    {
        auto device = std::make_unique<CDeviceIfModBusVQ>(kAddress, kPort, 19200, NOPARITY, 0);
        Identify(*device);
        return device;
    }
    // Steps as the worker does (50 ms when nothing is pending) until a wake-up read completed.
    bool RunUntilReady(CDeviceIfModBusVQ& device, uint32_t limitMs = 40000)
    {
        const uint32_t start = m_clock.Now();
        while (!device.IsReady() && device.GetState() != CDeviceIfAny::kStatusFailed &&
               m_clock.Now() - start < limitMs) {
            const int32_t wait = device.Cyclic();
            // A negative wait means nothing is pending. The clock still has to move, or the next
            // wake-up would never come due and the loop would not end.
            m_clock.Sleep(wait < 0 ? 50 : static_cast<uint32_t>(wait));
        }
        const bool ready = device.IsReady();
        // Acknowledged after the flag was saved, so that the next call waits for a new wake-up
        // instead of returning on this one.
        device.AckReady();
        return ready;
    }

    std::unique_ptr<CModbusMeter> m_meter;
    std::unique_ptr<CSimSerialBus> m_bus;
    std::unique_ptr<CSimSerialBus::CPortScope> m_portScope;
};

TEST_F(DeviceIfModBusVQTest, ALowPowerMeterThatAnswersTheProbeGetsTheWakeUpCycle)
{
    auto device = Connect();
    EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady);
    EXPECT_EQ(device->GetSensorKind(), CDeviceIfModBusVQBase::kLowPowerSensor);
    EXPECT_TRUE(device->IsLowPower());
    // A new connection starts at the shortest period the meter allows.
    EXPECT_EQ(device->GetPeriod(), 16000u);
    EXPECT_EQ(device->GetMinPeriod(), 16000u);
    EXPECT_EQ(device->GetMaxPeriod(), 32000u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfModBusVQTest, PeriodsOutsideTheLimitsOrBelowThreeSecondsAreRefused)
{
    auto device = Connect();
    struct Row
    {
        uint32_t period;
        bool accepted;
    };
    // The rows sit directly on both sides of each limit. Their order matters for the check after
    // the loop: 32000 is the last accepted value, and the refused 32001 must leave it in place.
    for (const Row row :
         {Row{2999, false}, Row{15999, false}, Row{16000, true}, Row{32000, true}, Row{32001, false}}) {
        EXPECT_EQ(device->SetPeriod(row.period), row.accepted) << row.period;
    }
    EXPECT_EQ(device->GetPeriod(), 32000u);
}

TEST_F(DeviceIfModBusVQTest, WithoutModemLinesOrWithAStatusThatCannotBeReadTheProbeFails)
{
    // A pty has no RTS or CTS; a modem status that fails while waiting for CTS is no sign either.
    for (const int statusReads : {-1, 0, 1}) {
        m_report.Clear();
        auto device = std::make_unique<CDeviceIfModBusVQ>(kAddress, kPort, 19200, NOPARITY, 0);
        // Set only after the object is constructed, so the fault meets the probe made during
        // identification.
        if (statusReads < 0)
            m_bus->SetModemLines(false);
        else
            m_bus->FailModemStatusAfter(statusReads);
        Identify(*device);
        // A failed probe does not fail the object: it is ready, but not treated as low-power.
        EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady) << statusReads;
        EXPECT_EQ(device->GetSensorKind(), CDeviceIfModBusVQBase::kProbeFailed) << statusReads;
        EXPECT_FALSE(device->IsLowPower()) << statusReads;
        // Restores the bus, since the next pass reuses it with a new device.
        m_bus->SetModemLines(true);
        m_bus->FailModemStatusAfter(-1);
    }
}

TEST_F(DeviceIfModBusVQTest, TheFirstWakeUpWritesTheControlByteAloneLaterOnesTheRetainedDataToo)
{
    auto device = Connect();
    ASSERT_TRUE(RunUntilReady(*device));
    // Exactly one write: the first cycle has no retained data to give back yet.
    ASSERT_EQ(m_meter->GetWriteLog().size(), 1u);
    EXPECT_EQ(m_meter->GetWriteLog()[0].address, kCalcControl);
    EXPECT_EQ(m_meter->GetWriteLog()[0].bytes, Bytes({0x10}));
    EXPECT_EQ(device->GetWakeUpCounter() & 0xFF, 1);

    ASSERT_TRUE(RunUntilReady(*device));
    // The second cycle adds two writes to the one before: first the control byte, then the 8
    // retained bytes. The control byte went from 0x10 to 0x20, so its high nibble rose by one with
    // the wake-up.
    ASSERT_EQ(m_meter->GetWriteLog().size(), 3u);
    EXPECT_EQ(m_meter->GetWriteLog()[1].address, kCalcControl);
    EXPECT_EQ(m_meter->GetWriteLog()[1].bytes, Bytes({0x20}));
    EXPECT_EQ(m_meter->GetWriteLog()[2].address, kRetained);
    EXPECT_EQ(m_meter->GetWriteLog()[2].bytes.size(), 8u);
    EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady);
}

TEST_F(DeviceIfModBusVQTest, BetweenWakeUpsReadsComeFromTheCachesAndSyncroIsTheWakeUpCounter)
{
    auto device = Connect();
    ASSERT_TRUE(RunUntilReady(*device));
    // Empties the record of sent requests, so that finding it still empty after the two reads
    // proves that neither used the line.
    m_bus->ClearSentBursts();
    const CRange measured = device->Read(CRange(0x0006, 2));
    EXPECT_EQ(measured.GetData(0x0006, 2), m_meter->Memory().ReadAt(0x0006, 2));
    // This address is answered with the interface's own wake-up counter and not with a byte from
    // the meter.
    const CRange syncro = device->Read(CRange(0x000B, 1));
    EXPECT_EQ(syncro.GetData(0x000B, 1), std::vector<BYTE>{device->GetWakeUpCounter()});
    EXPECT_TRUE(m_bus->GetSentBursts().empty());

    // Outside every cache: the sensor is woken for 250 ms and read directly.
    const uint32_t before = m_clock.Now();
    const CRange eeprom = device->Read(CRange(bustest::kEeprom | 0x0010, 2));
    EXPECT_EQ(eeprom.GetData(bustest::kEeprom | 0x0010, 2),
              m_meter->Memory().ReadAt(bustest::kEeprom | 0x0010, 2));
    EXPECT_GE(m_clock.Now() - before, CDeviceIfModBusVQ::kDirectTransferWakeMs);
    // One request is enough: the direct read goes out once, after the wake time has passed.
    EXPECT_EQ(m_bus->GetSentBursts().size(), 1u);
}

TEST_F(DeviceIfModBusVQTest, AWriteIntoTheWritableRangeWaitsForEveryFollowingWakeUp)
{
    auto device = Connect();
    ASSERT_TRUE(RunUntilReady(*device));
    m_bus->ClearSentBursts();
    const BYTE command = 0x01;
    // Succeeds at once although nothing is sent; the byte is only held for the coming wake-ups.
    EXPECT_TRUE(device->Write(CRange(0x0052, 1, &command)));
    EXPECT_TRUE(m_bus->GetSentBursts().empty());
    // Two rounds, because the held byte has to go out at each wake-up and not just at the next
    // one.
    for (int wakeUp = 0; wakeUp < 2; ++wakeUp) {
        // Remembers the log's length so that only writes made during this wake-up are searched.
        const size_t logged = m_meter->GetWriteLog().size();
        ASSERT_TRUE(RunUntilReady(*device));
        bool sent = false;
        for (size_t i = logged; i < m_meter->GetWriteLog().size(); ++i)
            sent = sent || m_meter->GetWriteLog()[i].address == 0x0052;
        EXPECT_TRUE(sent) << wakeUp;
    }
    EXPECT_EQ(m_meter->Memory().ReadAt(0x0052, 1), Bytes({0x01}));
}

TEST_F(DeviceIfModBusVQTest, ASensorThatNeverRaisesCtsFailsTheCycle)
{
    auto device = Connect();
    // Removed after Connect, because the probe needs CTS to recognise the meter as low-power. The
    // wake-up cycle then waits for a CTS that does not come.
    m_bus->SetModemLines(false);
    RunUntilReady(*device);
    EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kHardwareDriver});
}

// A write answered from the caches has not reached the sensor until a wake-up wrote it: a sensor
// that is pulled before then leaves it among the writes the failed object never made.
TEST_F(DeviceIfModBusVQTest, AHeldWriteIsUnfinishedUntilAWakeUpWritesIt)
{
    // Three courses after the writes are held: the sensor works on, it no longer signals that it
    // is awake, or it signals but does not hear the requests.
    enum class Sensor
    {
        Stays,
        NeverRaisesCts,
        Unheard,
    };
    for (const Sensor sensor : {Sensor::Stays, Sensor::NeverRaisesCts, Sensor::Unheard}) {
        SCOPED_TRACE(static_cast<int>(sensor));
        m_report.Clear();
        auto device = Connect();
        ASSERT_TRUE(RunUntilReady(*device));
        const BYTE command = 0x01;
        const BYTE retained[] = {0x12, 0x34};
        // The 7 and 8 are the numbers under which GetUnfinishedWrites lists these writes. One goes
        // into the writable range, the other into the retained data, so both kinds of held write
        // are covered.
        device->QueueWrite(CRange(0x0052, 1, &command), 7);
        device->QueueWrite(CRange(kRetained, 2, retained), 8);
        RunUntilIdle(*device);
        ASSERT_EQ(device->GetState(), CDeviceIfAny::kStatusReady);
        // The queue has run empty and the object is ready, yet both writes still count as
        // unfinished, because so far they have only reached the caches.
        EXPECT_EQ(device->GetUnfinishedWrites(), (std::vector<uint32_t>{7, 8}));

        if (sensor == Sensor::NeverRaisesCts)
            m_bus->SetModemLines(false);
        if (sensor == Sensor::Unheard)
            m_meter->Faults().Inject(MeterFault::Unheard, 100000);
        // Only a completed wake-up empties the list. In the two failing cases both numbers stay,
        // so the caller can tell which writes never reached the sensor.
        EXPECT_EQ(RunUntilReady(*device), sensor == Sensor::Stays);
        EXPECT_EQ(device->GetUnfinishedWrites(),
                  (sensor == Sensor::Stays ? std::vector<uint32_t>{} : std::vector<uint32_t>{7, 8}));
        // The next pass connects again, and its probe needs working modem lines and a meter
        // without faults.
        m_bus->SetModemLines(true);
        m_meter->Faults().Clear();
    }
}

// A "CalcControl" without an address gives no control byte to write: the wake-up fails instead of
// writing the byte somewhere else.
TEST_F(DeviceIfModBusVQTest, ACalcControlWithoutAnAddressFailsTheWakeUp)
{
    // Two ways to have no address: an element that is a constant instead of data, and a data
    // element whose address is -1.
    for (const char* element : {R"(<const name="CalcControl" str="none"/>)",
                                R"(<data name="CalcControl" ram="" addr="-1" len="1" writable=""/>)"}) {
        SCOPED_TRACE(element);
        m_report.Clear();
        auto device = Connect();
        // Replaced after identification, which ran with the sample's own map, and before the first
        // wake-up, which is the first to need the control byte's address.
        device->SetMap(MapWithCalcControl(element));
        // The new map must still count as low-power, otherwise no wake-up cycle would run and the
        // test would show nothing.
        ASSERT_TRUE(device->IsLowPower());
        const size_t logged = m_meter->GetWriteLog().size();
        EXPECT_FALSE(RunUntilReady(*device));
        EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusFailed);
        EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kHardwareDriver});
        // An unchanged log shows that the control byte was not written at any address. The message
        // is evaluated only when the check fails, and then the log has grown and holds a last
        // entry.
        EXPECT_EQ(m_meter->GetWriteLog().size(), logged)
            << "written at " << m_meter->GetWriteLog().back().address;
    }
}

} // namespace
