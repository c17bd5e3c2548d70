// The connection worker against fake meters on a fake clock: connect, poll, write, lose the meter,
// reconnect, identity change, unknown product code, write protection, the address scan, and the
// fatal path.
#include "tests/sensorlink/link/LinkHarness.h"

#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ComWorker, ConnectPollWriteAndLose)
{
    CLinkHarness harness;
    harness.meter.SetWord(kCo2Address, 412);
    harness.meter.SetWord(kTargetAddress, 400);
    EXPECT_EQ(harness.link.ComGetLinkState(), 4);
    harness.link.ComConnect(2, 0, 0, 0);
    EXPECT_EQ(harness.link.ComGetLinkState(), 0) << "a pending connect reads as connecting";
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventConnected); }));
    EXPECT_EQ(harness.TakeEvents(), std::vector<int>{kEventConnected});
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].address, 254) << "the ModBus default address";
    EXPECT_EQ(harness.requests[0].port, 1);
    EXPECT_EQ(harness.Value(L"CO2_Value"), 412);
    EXPECT_EQ(harness.Value(L"ABC_Target"), 400);
    ComConnectionInfo info;
    EXPECT_EQ(harness.link.ComGetConnectionInfo(&info), 2);
    EXPECT_EQ(info.interfaceBit, 2);
    EXPECT_EQ(info.address, 254);
    EXPECT_EQ(info.syncState, 1);
    EXPECT_EQ(info.periodMs, 2000);

    // Two poll periods bring two samples; the second event waits for the acknowledgement.
    harness.meter.SetWord(kCo2Address, 500);
    harness.RunFor(4100);
    EXPECT_EQ(harness.TakeEvents(), std::vector<int>{kEventNewValues});
    std::map<CString, std::vector<float>> history;
    std::vector<uint32_t> times;
    harness.link.ComTakeValueHistory(history, times);
    ASSERT_EQ(times.size(), 2u);
    // Polls are queued on the period; they complete after the bus transactions.
    EXPECT_NEAR(double(times[1] - times[0]), 2000.0, 50.0);
    EXPECT_EQ(history[L"CO2_Value"], (std::vector<float>{500, 500}));

    // A write goes to the meter before the next poll and is read back.
    EXPECT_TRUE(harness.link.ComWriteValue(L"ABC_Target", 450, 0, 0));
    harness.RunFor(200);
    ASSERT_EQ(harness.meter.writes.size(), 1u);
    EXPECT_EQ(harness.meter.Word(kTargetAddress), 450);
    EXPECT_EQ(harness.Value(L"ABC_Target"), 450);

    // Silence: the read fails, the connection ends with error 5 and event 2, the map stays.
    harness.meter.silent = true;
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventLost); }, 500));
    EXPECT_EQ(harness.link.ComGetLinkState(), 4);
    EXPECT_EQ(harness.link.ComGetPendingError(), 5);
    EXPECT_EQ(harness.Value(L"ABC_Target"), 450) << "the last meter's map answers on";
    harness.link.ComTakeValueHistory(history, times);
    EXPECT_TRUE(times.empty());

    // Back again: a new connect clears the errors of the search and connects.
    harness.meter.silent = false;
    harness.TakeEvents();
    ASSERT_TRUE(harness.Connect());
    EXPECT_EQ(harness.link.ComGetPendingError(), 0);
    EXPECT_EQ(harness.link.ComGetLinkState(), 1);
}

TEST(ComWorker, PeriodicPollBringsWritesForwardAndRestartsWhenBehind)
{
    CLinkHarness harness;
    harness.meter.pollRate = 5000;
    ASSERT_TRUE(harness.Connect());
    harness.RunFor(1000);
    harness.TakeEvents();
    // Due in about 4 s: a queued write brings the poll to 500 ms after it.
    const uint32_t written = harness.clock.Now();
    harness.link.ComWriteValue(L"ABC_Target", 1, 0, 0);
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventNewValues); }));
    EXPECT_GE(harness.clock.Now() - written, 500u);
    EXPECT_LE(harness.clock.Now() - written, 650u);

    // Held up for longer than two periods: the next poll comes at once and the cadence restarts.
    harness.TakeEvents();
    const uint32_t base = harness.link.GetWorker().GetPoll().GetTimeBase();
    harness.clock.Advance(12000);
    harness.RunUntil([&] { return harness.Saw(kEventNewValues); });
    EXPECT_LE(harness.clock.Now() - base, 12200u);
    EXPECT_GE(harness.link.GetWorker().GetPoll().GetTimeBase() - base, 12000u)
        << "no catching up period by period";
}

TEST(ComWorker, MeterIdChangeDropsTheConnection)
{
    CLinkHarness harness;
    harness.meter.SetWord(kMeterIdAddress + 2, 1234);
    ASSERT_TRUE(harness.Connect());
    harness.meter.SetWord(kMeterIdAddress + 2, 999);
    // The identity is read with the next poll only when it lies in the poll range; a refresh of the
    // whole map does it here.
    harness.link.GetWorker().GetDevice()->QueueRead(CRange(kMeterIdAddress, 4));
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventLost); }, 200));
    EXPECT_EQ(harness.link.ComGetPendingError(), 12);
}

TEST(ComWorker, WriteIntoTheProtectedRangeFailsTheLink)
{
    CLinkHarness harness;
    ASSERT_TRUE(harness.Connect());
    EXPECT_TRUE(harness.link.ComWriteValue(L"Guard_Value", 7, 0, 0));
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventLost); }, 50));
    EXPECT_TRUE(harness.meter.writes.empty()) << "the write is not performed";
    EXPECT_EQ(harness.link.ComGetPendingError(), 13);
}

TEST(ComWorker, UnknownProductCode)
{
    CLinkHarness harness;
    harness.meter.unknownProductCode = true;
    harness.link.ComConnect(2, 0, 0, 0);
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventUnknownMeter); }));
    EXPECT_EQ(harness.TakeEvents(), std::vector<int>{kEventUnknownMeter});
    EXPECT_EQ(harness.link.ComGetPendingError(), 10) << "10 comes before 4 in the display order";
    EXPECT_TRUE(harness.link.GetStatus().IsErrorSet(4));
    EXPECT_EQ(harness.link.ComGetUnknownDeviceText(1), CString(L"K99 ?"));
    EXPECT_FALSE(harness.link.ComWriteValue(L"ABC_Target", 1, 0, 0)) << "no map was installed";
    harness.link.ComConnect(2, 0, 0, 0);
    EXPECT_EQ(harness.link.ComGetUnknownDeviceText(1), CString())
        << "a connect forgets the last unknown meter";

    // Every bus of the mask is tried, also after an unknown meter answered on a serial bus.
    harness.requests.clear();
    harness.link.ComConnect(6, 0, 0, 0);
    ASSERT_TRUE(harness.RunUntil([&] { return harness.link.GetStatus().IsErrorSet(4); }));
    ASSERT_EQ(harness.requests.size(), 2u);
    EXPECT_EQ(harness.requests[1].interfaceBit, 4);
    EXPECT_EQ(harness.link.ComGetPendingError(), 10);
}

TEST(ComWorker, AddressScanAndInterfaceOrder)
{
    struct Row
    {
        const char* name;
        uint32_t mask;
        uint32_t mode;
        int32_t address;
        std::vector<int32_t> answering;
        std::vector<std::pair<int32_t, int32_t>> tried; // interface bit, address
        bool connects;
    } rows[] = {
        {"default address", 2, 0, 0, {254}, {{2, 254}}, true},
        {"given address only", 4, 3, 230, {}, {{4, 230}}, false},
        {"from the address on", 2, 2, 252, {253}, {{2, 252}, {2, 253}}, true},
        {"beyond the last address", 4, 2, 300, {}, {{4, 300}}, false},
        {"I2C then QJ-Bus", 5, 3, 9, {}, {{1, 9}, {4, 9}}, false},
    };
    for (const Row& row : rows) {
        CLinkHarness harness;
        harness.meter.answeringAddresses = row.answering;
        harness.link.ComConnect(row.mask, row.mode, row.address, 0);
        harness.RunUntil(
            [&] { return harness.Saw(kEventConnected) || harness.link.GetStatus().IsErrorSet(4); });
        std::vector<std::pair<int32_t, int32_t>> tried;
        for (const CDeviceRequest& request : harness.requests)
            tried.emplace_back(request.interfaceBit, request.address);
        EXPECT_EQ(tried, row.tried) << row.name;
        EXPECT_EQ(harness.Saw(kEventConnected), row.connects) << row.name;
    }
}

TEST(ComWorker, FullScanFindsNothing)
{
    CLinkHarness harness;
    harness.meter.answeringAddresses = {};
    harness.link.ComConnect(6, 1, 0, 0);
    ASSERT_TRUE(harness.RunUntil([&] { return harness.link.GetStatus().IsErrorSet(4); }, 10000));
    EXPECT_EQ(harness.requests.size(), 254u + 31u);
    EXPECT_EQ(harness.requests.front().address, 1);
    EXPECT_EQ(harness.requests[253].address, 254);
    EXPECT_EQ(harness.requests[254].address, 224);
    EXPECT_EQ(harness.requests.back().address, 254);
    EXPECT_EQ(harness.link.ComGetPendingError(), 4);
    EXPECT_TRUE(harness.TakeEvents().empty()) << "no unknown meter answered";
}

TEST(ComWorker, SerialInterfaceWithoutPortIsSkipped)
{
    CLinkHarness harness;
    harness.link.ComSetComPort(7);
    harness.link.ComConnect(6, 0, 0, 0);
    ASSERT_TRUE(harness.RunUntil([&] { return harness.link.GetStatus().IsErrorSet(4); }));
    EXPECT_TRUE(harness.requests.empty());
    EXPECT_EQ(harness.link.ComGetPendingError(), 2);
}

TEST(ComWorker, DisconnectKeepsTheMap)
{
    CLinkHarness harness;
    harness.meter.SetWord(kTargetAddress, 77);
    ASSERT_TRUE(harness.Connect());
    harness.TakeEvents();
    harness.link.ComDisconnect();
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventLost); }, 20));
    EXPECT_EQ(harness.link.ComGetLinkState(), 4);
    EXPECT_EQ(harness.Value(L"ABC_Target"), 77);
    EXPECT_EQ(harness.link.ComGetPendingError(), 0);
}

TEST(ComWorker, RefreshOnlyWhileConnected)
{
    CLinkHarness harness;
    harness.link.ComRequestRefresh();
    harness.link.GetWorker().RunPass();
    ASSERT_TRUE(harness.Connect());
    EXPECT_EQ(harness.TakeEvents(), std::vector<int>{kEventConnected}) << "the early request was forgotten";
    harness.link.ComRequestRefresh();
    harness.link.GetWorker().RunPass();
    EXPECT_EQ(harness.TakeEvents(), std::vector<int>{kEventRefresh});
}

TEST(ComWorker, OwnPeriodWithoutPollRateOrSyncro)
{
    struct Row
    {
        int32_t own;
        uint32_t period;
        bool warned;
    } rows[] = {
        {0, 1000, false}, {400, 400, false}, {120000, 120000, false}, {399, 1000, true}, {-5, 1000, true}};
    for (const Row& row : rows) {
        CLinkHarness harness;
        harness.meter.timing = CFakeMeter::Timing::None;
        harness.link.ComSetOwnMeasPeriod(row.own);
        ASSERT_TRUE(harness.Connect()) << row.own;
        EXPECT_EQ(harness.link.GetWorker().GetPoll().GetPeriod(), row.period) << row.own;
        EXPECT_EQ(!CLinkHarness::Boxes().empty(), row.warned) << row.own;
    }
}

TEST(ComWorker, FatalTextEndsTheWorker)
{
    struct Row
    {
        const char* text;
        bool allocationFault;
        const wchar_t* fatal;
    } rows[] = {
        {"Expression went wrong", false, L"Expression went wrong"},
        // Only texts are shown as they are; an allocation failure is no text of the link.
        {"", true, L"Unknown exception"},
    };
    for (const Row& row : rows) {
        CLinkHarness harness;
        ASSERT_TRUE(harness.Connect());
        harness.meter.fault = row.text;
        harness.meter.allocationFault = row.allocationFault;
        EXPECT_EQ(harness.link.RunWorker(), 1u);
        EXPECT_EQ(harness.link.GetFatalText(), CString(row.fatal));
        EXPECT_EQ(harness.link.GetWorker().GetDevice(), nullptr);
        EXPECT_FALSE(harness.link.ComHasVariable(L"CO2")) << "the map went with the worker";
    }
}

// A serial bus without a port (error 2) and a bus that cannot be opened (error 3) are told when the
// bus is tried, whatever the rest of the search finds.
TEST(ComWorker, OpenErrorsAreRaisedWhenTheBusIsTried)
{
    {
        CLinkHarness harness;
        harness.link.ComSetComPort(7);
        harness.link.ComConnect(6, 0, 0, 0);
        ASSERT_TRUE(harness.RunUntil([&] { return harness.link.GetStatus().IsErrorSet(2); }));
        EXPECT_FALSE(harness.link.GetStatus().IsErrorSet(4)) << "raised before the search ended";
        EXPECT_TRUE(harness.requests.empty());
    }
    {
        CLinkHarness harness;
        harness.link.SetDeviceFactory([&](const CDeviceRequest& request) -> std::unique_ptr<CDeviceIfAny> {
            harness.requests.push_back(request);
            if (request.interfaceBit == 1)
                return nullptr;
            return std::make_unique<CFakeMeterDevice>(request.address, harness.meter);
        });
        harness.link.ComConnect(3, 0, 0, 0);
        ASSERT_TRUE(harness.RunUntil([&] { return harness.link.GetStatus().IsErrorSet(3); }));
        ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventConnected); }))
            << "the next bus is tried";
        EXPECT_EQ(harness.requests.size(), 2u);
    }
}

// A leftover extra-read chunk of an ended connection takes no result of the next initial read.
TEST(ComWorker, InitialReadFillsTheMapWhateverExtraReadWasLeft)
{
    CLinkHarness harness;
    ASSERT_TRUE(harness.Connect());
    harness.meter.silent = true;
    harness.link.ComRequestExtraRead(CRange(0, 16));
    harness.RunFor(100);
    ASSERT_FALSE(harness.link.ComIsExtraReadComplete());
    harness.link.ComDisconnect();
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Saw(kEventLost); }));
    harness.TakeEvents();
    harness.meter.silent = false;
    harness.meter.SetWord(kCo2Address, 777);
    ASSERT_TRUE(harness.Connect());
    EXPECT_EQ(harness.Value(L"CO2_Value"), 777);
}

} // namespace
