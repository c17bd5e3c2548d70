// The measurement poll: the counter-following period rule step by step, following a sensor until
// locked, the extra read in chunks, and the sensor-ready mode of a low-power meter.
#include "tests/sensorlink/link/LinkHarness.h"

#include "sensorlink/protocols/DeviceIfModBusVQBase.h"
#include "sensorlink/protocols/SerialLine.h"
#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

namespace {

// Counter values read at the given times; what the rule answers and where the period ends up.
struct Reading
{
    // The time in ms that is handed to the rule as its third argument. The rule takes its clock
    // from the caller, so a row can place readings at chosen moments.
    uint32_t at;
    // Passed as the first argument. The row that sets it gives a counter of 0, and the period
    // still doubles, so that counter is not taken as a step back from 5.
    bool late;
    uint8_t counter;
    // In these rows 1 stands for a counter seen again and 2 for a counter that moved or a late
    // answer.
    int result;
};

TEST(ComPoll, AdjustSyncPeriodSteps)
{
    // All rows start from counter 5 and a period of 1600 ms. Counter 8 is three steps on and
    // leaves 1600 / 4 = 400. Counter 7 is two steps on and takes off 1600 / 5 = 320, which leaves
    // 1280. A late answer gives 2 * 1600 = 3200.
    struct Row
    {
        const char* name;
        std::vector<Reading> readings;
        uint32_t period;
        int32_t syncState;
    } rows[] = {
        // Seen twice before each step: the second step measures the period, the third locks.
        {"follows and locks",
         {{1500, false, 5, 1},
          {1510, false, 5, 1},
          {1520, false, 6, 2},
          {2500, false, 6, 1},
          {2510, false, 6, 1},
          {2520, false, 7, 2},
          {3400, false, 7, 1},
          {3410, false, 7, 1},
          {3420, false, 8, 2}},
         900 - 100,
         3},
        {"three missed steps cut to a quarter", {{1600, false, 8, 2}}, 400, 2},
        {"one missed step cuts a fifth", {{1600, false, 7, 2}}, 1600 - 320, 2},
        {"no answer doubles", {{3200, true, 0, 2}}, 3200, 2},
        {"a step without repeats keeps the period", {{1600, false, 6, 2}}, 1600, 2},
    };
    for (const Row& row : rows) {
        // A new harness and poll for each row, because period, state and last counter carry over
        // from one call to the next.
        CLinkHarness harness;
        CComPoll poll(harness.link);
        poll.StartConnection(0);
        // The 5 is the counter the first reading is compared with, which is why the opening 5 of
        // the first row already counts as a repeat.
        poll.SetFollowing(CRange(kSyncroAddress, 1), 5);
        for (const Reading& reading : row.readings)
            EXPECT_EQ(poll.ComAdjustSyncPeriod(reading.late, reading.counter, reading.at), reading.result)
                << row.name << " at " << reading.at;
        // In the first row the counter moves at 1520, 2520 and 3420. The last gap of 900 ms less
        // 100 gives the expected 800, so the gap of 1000 before it no longer shows in the period.
        EXPECT_EQ(poll.GetPeriod(), row.period) << row.name;
        EXPECT_EQ(poll.GetSyncState(), row.syncState) << row.name;
    }
}

TEST(ComPoll, LateCounterDoublesUpToTheLimit)
{
    CLinkHarness harness;
    CComPoll poll(harness.link);
    poll.SetFollowing(CRange(kSyncroAddress, 1), 0);
    // Ten doublings from 1600 ms would end at 1638400, so the exact match below holds only if the
    // rule caps the period.
    for (int i = 0; i < 10; ++i)
        poll.ComAdjustSyncPeriod(true, 0, 0);
    EXPECT_EQ(poll.GetPeriod(), CComPoll::kMaximumPeriodMs);
}

// A sensor measuring every 1000 ms: the poll finds its rhythm, locks, and reports the average.
TEST(ComPoll, FollowsTheSensorsCounter)
{
    CLinkHarness harness;
    harness.meter.timing = CFakeMeter::Timing::Syncro;
    harness.meter.sensorPeriodMs = 1000;
    ASSERT_TRUE(harness.Connect());
    ComConnectionInfo info;
    harness.link.ComGetConnectionInfo(&info);
    // Right after connecting the poll is still searching: state 2 with the starting period of 1600
    // ms, although the sensor measures every 1000 ms.
    EXPECT_EQ(info.syncState, 2);
    EXPECT_EQ(info.periodMs, 1600);
    // Sixty sensor periods leave time to search and lock, and still bring the more than 20 samples
    // asked for below.
    harness.RunFor(60000);
    harness.link.ComGetConnectionInfo(&info);
    EXPECT_EQ(info.syncState, 3);
    EXPECT_NEAR(info.periodMs, 1000, 30);
    std::map<CString, std::vector<float>> history;
    std::vector<uint32_t> times;
    harness.link.ComTakeValueHistory(history, times);
    // Must stay an ASSERT, as the lines below index the last two entries.
    ASSERT_GT(times.size(), 20u);
    // Locked: one poll per measurement, shortly after it.
    EXPECT_NEAR(double(times.back() - times[times.size() - 2]), 1000.0, 60.0);
    // The remainder is the delay since the last whole second of the fake clock: a time ending in
    // 080 gives 80. This relies on the sensor stepping at multiples of its 1000 ms period.
    EXPECT_LT(times.back() % 1000, 150u);
}

TEST(ComPoll, ExtraReadInChunks)
{
    CLinkHarness harness;
    // With blocks of up to 256 bytes allowed, the 128-byte chunks expected below come from the
    // extra read's own limit, while the alignment of 256 forces the cut at 0x1100.
    harness.meter.alignment = 256;
    harness.meter.maxBlock = 256;
    for (uint32_t i = 0; i < 300; ++i)
        harness.meter.SetByte(0x1050 + i, BYTE(i * 7));
    ASSERT_TRUE(harness.Connect());
    // Lets the initial read and a regular poll pass, so that clearing readPieces leaves a clean
    // record for the extra read.
    harness.RunFor(2100);
    harness.meter.readPieces.clear();
    harness.link.ComRequestExtraRead(CRange(0x1050, 300));
    EXPECT_FALSE(harness.link.ComIsExtraReadComplete());
    ASSERT_TRUE(harness.RunUntil([&] { return harness.meter.readPieces.size() >= 1; }));
    // Taking too early must also do no harm: the full 300 bytes are still expected at the end.
    EXPECT_TRUE(harness.link.ComTakeExtraReadData().IsEmpty()) << "nothing before completion";
    ASSERT_TRUE(harness.RunUntil([&] { return harness.link.ComIsExtraReadComplete(); }));
    std::vector<std::pair<uint32_t, uint32_t>> chunks;
    for (const CRange& piece : harness.meter.readPieces) {
        const auto& [start, length] = *piece.GetBlocks().begin();
        // Regular polls may fall between the chunks, so pieces outside 0x1000 to 0x1FFF are left
        // out.
        if (start >= 0x1000 && start < 0x2000)
            chunks.emplace_back(start, length);
    }
    // 0x1050 + 128 = 0x10D0, then 48 bytes reach the boundary at 0x1100, and the last 124 end at
    // 0x117C, which is 0x1050 + 300.
    EXPECT_EQ(chunks,
              (std::vector<std::pair<uint32_t, uint32_t>>{{0x1050, 128}, {0x10D0, 48}, {0x1100, 124}}));
    EXPECT_FALSE(harness.link.ComIsExtraReadIdle()) << "data waits to be taken";
    const CRange data = harness.link.ComTakeExtraReadData();
    const std::vector<BYTE> bytes = data.GetData(0x1050, 300);
    ASSERT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes[299], BYTE(299 * 7));
    EXPECT_TRUE(harness.link.ComIsExtraReadIdle());
    EXPECT_EQ(harness.Value(L"CO2_Value"), 0) << "extra reads stay out of the map";
}

// A low-power sensor on the Modbus interface: woken once per period, read when it says so.
class CFakeLowPowerDevice : public CDeviceIfModBusVQBase
{
public:
    CFakeLowPowerDevice(int32_t address, CFakeMeter& meter, int32_t kind)
        : CDeviceIfModBusVQBase(address, 1, 9600, 0, 0), m_inner(address, meter), m_kind(kind)
    {
    }

    // No real line stands behind the fake, so it reports itself open whatever the base class would
    // say.
    bool IsClosed() const override { return false; }
    // The first call lets the inner meter identify itself, takes over its map and sets the
    // low-power fields by hand. Later calls go straight to CDeviceIfAny::Cyclic, past any handling
    // in the Modbus base class.
    int32_t Cyclic() override
    {
        if (m_status == kStatusUnidentified) {
            m_inner.Cyclic();
            CDeviceIfAny::SetMap(m_inner.TakeMap());
            m_sensorKind = m_kind;
            // A failed probe and an unusable map both leave this false; m_sensorKind is what tells
            // the two apart.
            m_lowPower = m_kind == kLowPowerSensor && m_usable;
            // The limits decide what happens to an own period: 20000 lies inside and is taken,
            // 1000 lies below and ends up as 15000.
            m_minPeriod = 15000;
            m_maxPeriod = 600000;
            m_period = 16000;
            m_status = kStatusReady;
            return 0;
        }
        return CDeviceIfAny::Cyclic();
    }
    CRange Read(const CRange& piece) override { return m_inner.Read(piece); }
    bool Write(const CRange& piece) override { return m_inner.Write(piece); }
    void MarkReady() { m_ready = true; }
    // Without "Syncro" or period limits in its map the sensor cannot be woken.
    bool m_usable = true;

private:
    CFakeMeterDevice m_inner;
    int32_t m_kind;
};

class LowPowerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The opener is shared by the whole process, so the previous one is kept for TearDown.
        // This one yields no line, which keeps the tests off real ports.
        m_previousOpener = InstallSerialLineOpener([](int) { return std::unique_ptr<CSerialLine>(); });
        // kind and usable are read when the link asks for a device, so a test has to set them
        // before it connects.
        harness.link.SetDeviceFactory([this](const CDeviceRequest& request) -> std::unique_ptr<CDeviceIfAny> {
            auto device = std::make_unique<CFakeLowPowerDevice>(request.address, harness.meter, kind);
            device->m_usable = usable;
            // The link owns the device; this pointer is for looking in from the test and is valid
            // only as long as the link keeps the device.
            this->device = device.get();
            return device;
        });
    }
    void TearDown() override { InstallSerialLineOpener(m_previousOpener); }

    CLinkHarness harness;
    int32_t kind = CDeviceIfModBusVQBase::kLowPowerSensor;
    bool usable = true;
    CFakeLowPowerDevice* device = nullptr;

private:
    SerialLineOpener m_previousOpener;
};

TEST_F(LowPowerTest, PollsWhenTheSensorIsReady)
{
    harness.link.ComSetOwnMeasPeriod(20000);
    ASSERT_TRUE(harness.Connect());
    EXPECT_EQ(harness.link.GetWorker().GetPoll().GetMode(), CComPoll::kModeSensorReady);
    EXPECT_EQ(harness.link.GetWorker().GetPoll().GetPeriod(), 20000u);
    harness.TakeEvents();
    // Three full periods of 20000 ms go by, so a poll driven by time alone would have shown up.
    harness.RunFor(60000);
    EXPECT_TRUE(harness.TakeEvents().empty()) << "no poll before the sensor is ready";
    device->MarkReady();
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventNewValues); }, 20));
    EXPECT_FALSE(device->IsReady()) << "the poll acknowledged it";
}

TEST_F(LowPowerTest, RefusedPeriodFallsBackToTheMinimum)
{
    harness.link.ComSetOwnMeasPeriod(1000);
    ASSERT_TRUE(harness.Connect());
    ASSERT_EQ(CLinkHarness::Boxes().size(), 1u);
    EXPECT_EQ(CLinkHarness::Boxes()[0].caption, L"Warning");
    EXPECT_EQ(harness.link.GetWorker().GetPoll().GetPeriod(), 15000u);
}

// A sensor that did not answer its wake-up probe cannot be read: it is dropped once connected, with
// the driver error, and its map stays.
TEST_F(LowPowerTest, SensorThatDidNotAnswerTheProbeIsDropped)
{
    kind = CDeviceIfModBusVQBase::kProbeFailed;
    harness.link.ComConnect(2, 0, 0, 0);
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventLost); }, 200));
    // Saw leaves the events in place, so both can still be taken here and their order checked.
    EXPECT_EQ(harness.TakeEvents(), (std::vector<int>{kEventConnected, kEventLost}));
    EXPECT_EQ(harness.link.ComGetLinkState(), 4);
    EXPECT_EQ(harness.link.ComGetPendingError(), 1);
    EXPECT_TRUE(harness.link.ComHasVariable(L"CO2"));
}

// A low-power sensor whose map gives no way to wake it is still connected in the sensor-ready mode.
TEST_F(LowPowerTest, SensorWithoutWakeUpMeansConnectsInSensorReadyMode)
{
    usable = false;
    ASSERT_TRUE(harness.Connect());
    // m_lowPower is false here, so the mode has to follow from the sensor kind.
    EXPECT_EQ(harness.link.GetWorker().GetPoll().GetMode(), CComPoll::kModeSensorReady);
    EXPECT_EQ(harness.link.ComGetPendingError(), 0);
}

} // namespace
