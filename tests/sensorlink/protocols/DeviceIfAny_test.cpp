// The base transaction step: splitting at alignment and maximum block, writes before reads,
// read-back, write enable with compare, retries with back-off, the SCR settling wait, and states.
#include "tests/sensorlink/protocols/BusFixture.h"

#include "sensorlink/protocols/LinkClock.h"

#include <string>

namespace {

using bustest::BusTest;

// A bus whose meter is a plain byte array; reads and writes can be made to fail, and writes can be
// lost (acknowledged but not stored).
class CScriptedDevice : public CDeviceIfAny
{
public:
    struct Transfer
    {
        char kind; // 'r' read, 'w' write, 'e' write enable
        uint32_t address;
        uint32_t length;
        // Link clock time in milliseconds when the transfer was attempted; the retry and settle
        // tests compare these.
        uint32_t time;
    };

    // Starts out ready, so the tests skip identification and the first step already works on the
    // queue. The memory covers addresses 0x00 to 0xFF, all zero, and the transfers index it
    // directly, so the tests must stay inside it.
    CScriptedDevice() : CDeviceIfAny(1), m_memory(0x100, 0) { m_status = kStatusReady; }

    void Configure(uint32_t tries, uint32_t threshold, uint32_t delay, bool writeEnable = false)
    {
        SetRetryPolicy(tries, threshold, delay);
        m_writeEnable = writeEnable;
    }
    void SetScr(uint32_t address, uint32_t length) { m_scrRange = CRange(address, length); }

    // Takes only the first block of the range, because the step under test hands over one
    // contiguous piece at a time. The attempt is logged before a failure is played, so failed
    // reads count as attempts too.
    CRange Read(const CRange& range) override
    {
        const auto [start, length] = *range.GetBlocks().begin();
        m_log.push_back({'r', start, length, TheLinkClock().Now()});
        if (m_failReads > 0) {
            --m_failReads;
            // An empty range is how a read reports failure to the step.
            return CRange();
        }
        return CRange(start, length, m_memory.data() + start);
    }
    bool Write(const CRange& range) override
    {
        const auto [start, length] = *range.GetBlocks().begin();
        m_log.push_back({'w', start, length, TheLinkClock().Now()});
        // A lost write still reports success and leaves the memory as it was, so only comparing
        // the read-back can reveal it.
        if (m_loseWrites > 0) {
            --m_loseWrites;
            return true;
        }
        const std::vector<BYTE> bytes = range.GetData(start, length);
        std::copy(bytes.begin(), bytes.end(), m_memory.begin() + start);
        return true;
    }
    bool WriteEnable() override
    {
        m_log.push_back({'e', 0, 0, TheLinkClock().Now()});
        return true;
    }
    bool IsClosed() const override { return false; }

    std::vector<BYTE> m_memory;
    std::vector<Transfer> m_log;
    int m_failReads = 0;
    int m_loseWrites = 0;
};

class DeviceIfAnyTest : public BusTest
{
protected:
    // Renders the log of m_device as one string, for instance "w08+8 " for a write of 8 bytes at
    // 0x08: the address is in hex, the length in decimal, and a space follows each entry, the last
    // one included.
    std::string Transfers() const
    {
        std::string text;
        for (const auto& transfer : m_device.m_log) {
            char piece[32];
            std::snprintf(piece, sizeof(piece), "%c%02X+%u ", transfer.kind, transfer.address,
                          transfer.length);
            text += piece;
        }
        return text;
    }

    CScriptedDevice m_device;
};

TEST_F(DeviceIfAnyTest, SplitsAtAlignmentAndMaximumWritesFirstAndReadsBackEachPiece)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> reads;
        std::pair<uint32_t, uint32_t> write; // length 0: none
        const char* transfers;
    };
    // In the first row the write runs from 0x08 to 0x2F. It is cut at 0x10 and 0x20, giving 8 + 16
    // + 16 = 40 bytes, and each piece is read back before the next is written. In the second row
    // the block at 0x00 is read first although it was queued last.
    const Row rows[] = {
        {"40-byte write at 0x08 before a queued read",
         {{0x80, 4}},
         {0x08, 40},
         "w08+8 r08+8 w10+16 r10+16 w20+16 r20+16 r80+4 "},
        {"two read blocks in ascending order", {{0x40, 4}, {0x00, 0x20}}, {0, 0}, "r00+16 r10+16 r40+4 "},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh device so that no queue or memory carries over.
        CScriptedDevice device;
        for (const auto& [address, length] : row.reads)
            device.QueueRead(CRange(address, length));
        if (row.write.second != 0) {
            const std::vector<BYTE> data(row.write.second, 0xA5);
            device.QueueWrite(CRange(row.write.first, row.write.second, data.data()));
        }
        RunUntilIdle(device);
        // Transfers reads the fixture's device, so the row's log is copied there.
        m_device.m_log = device.m_log;
        EXPECT_EQ(Transfers(), row.transfers) << row.name;
        EXPECT_EQ(device.GetState(), CDeviceIfAny::kStatusReady) << row.name;
    }
}

TEST_F(DeviceIfAnyTest, ReadBackOfAWriteGoesToTheResultsWithTheMetersBytes)
{
    const BYTE data[] = {1, 2, 3};
    m_device.QueueWrite(CRange(0x30, 3, data));
    RunUntilIdle(m_device);
    ASSERT_TRUE(m_device.HasReadResults());
    EXPECT_EQ(m_device.TakeReadResult(), CRange(0x30, 3, data));
    EXPECT_FALSE(m_device.HasReadResults());
}

TEST_F(DeviceIfAnyTest, RetriesQuicklyThreeTimesThenEveryHalfSecondAndFailsWithConnectionLost)
{
    m_device.Configure(CDeviceIfAny::kBusTries, CDeviceIfAny::kBusBackOffThreshold,
                       CDeviceIfAny::kBusBackOffDelayMs);
    // More failures than there are tries, so no attempt succeeds.
    m_device.m_failReads = 100;
    m_device.QueueRead(CRange(0, 4));
    const uint32_t start = m_clock.Now();
    // The caller sleeps only when a step made no attempt (a back-off wait).
    for (int i = 0; i < 1000 && m_device.GetState() != CDeviceIfAny::kStatusFailed; ++i) {
        // A step that attempted a read has grown the log. Only a kWaitRetry from a step that left
        // the log alone is a back-off wait and gets slept; sleeping after each failed attempt as
        // well would spoil the times checked below.
        const size_t attempts = m_device.m_log.size();
        if (m_device.Cyclic() == CDeviceIfAny::kWaitRetry && m_device.m_log.size() == attempts)
            m_clock.Sleep(CDeviceIfAny::kWaitRetry);
    }
    ASSERT_EQ(m_device.m_log.size(), 11u);
    for (size_t i = 0; i < m_device.m_log.size(); ++i) {
        // Attempts 0 to 2 come at once, attempt 3 after 500 ms, attempt 4 after 1000 ms, and so on
        // up to attempt 10 after 4000 ms. Each may be up to 50 ms late.
        const uint32_t expected = i < 3 ? 0 : 500 * static_cast<uint32_t>(i - 2);
        EXPECT_GE(m_device.m_log[i].time - start, expected) << "attempt " << i;
        EXPECT_LT(m_device.m_log[i].time - start, expected + 50) << "attempt " << i;
    }
    EXPECT_EQ(m_device.GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kConnectionLost});
    // A failed object does nothing more: further steps report idle instead of trying again.
    EXPECT_EQ(m_device.Cyclic(), CDeviceIfAny::kWaitIdle);
}

TEST_F(DeviceIfAnyTest, WithOneTryAFailedReadFailsAtTheNextStep)
{
    // Configure is not called, so the retry policy the device was constructed with applies.
    m_device.m_failReads = 1;
    m_device.QueueRead(CRange(0, 4));
    EXPECT_EQ(m_device.Cyclic(), CDeviceIfAny::kWaitNone);  // pick
    EXPECT_EQ(m_device.Cyclic(), CDeviceIfAny::kWaitRetry); // failed attempt
    EXPECT_EQ(m_device.GetState(), CDeviceIfAny::kStatusRetrying);
    EXPECT_TRUE(Errors().empty());
    // The failed attempt only moved the object to retrying. This step finds the tries used up,
    // sets the failed state and reports the error.
    m_device.Cyclic();
    EXPECT_EQ(m_device.GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kConnectionLost});
}

TEST_F(DeviceIfAnyTest, WithWriteEnableALostWriteIsRepeatedUntilTheReadBackMatches)
{
    m_device.Configure(4, 0, 0, true);
    // Two lost writes fit into the four tries: the first two read-backs still show zeros, the
    // third matches. Each repetition sends the write enable again, hence three groups of e, w and
    // r.
    m_device.m_loseWrites = 2;
    const BYTE data[] = {7, 8};
    m_device.QueueWrite(CRange(0x10, 2, data));
    RunUntilIdle(m_device);
    EXPECT_EQ(Transfers(), "e00+0 w10+2 r10+2 e00+0 w10+2 r10+2 e00+0 w10+2 r10+2 ");
    EXPECT_EQ(m_device.GetState(), CDeviceIfAny::kStatusReady);
    EXPECT_EQ(m_device.m_memory[0x10], 7);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfAnyTest, WithoutWriteEnableALostWriteIsNotNoticed)
{
    m_device.m_loseWrites = 1;
    const BYTE data[] = {7};
    m_device.QueueWrite(CRange(0x10, 1, data));
    RunUntilIdle(m_device);
    EXPECT_EQ(Transfers(), "w10+1 r10+1 ");
    // The result holds the meter's byte, 0, and not the 7 that was queued. Without write enable
    // the read-back is passed on but not compared.
    EXPECT_EQ(m_device.TakeReadResult().GetData(0x10, 1), std::vector<BYTE>{0});
}

TEST_F(DeviceIfAnyTest, AWriteIntoTheScrRangeWaitsTheSettleTimeBeforeTheReadBack)
{
    m_device.SetScr(0x1F, 1);
    const BYTE data[] = {1};
    // The first address lies in the one-byte SCR range and must show the settle time between write
    // and read-back; the second lies outside and must show no gap at all.
    for (const uint32_t address : {0x1Fu, 0x40u}) {
        // Leaves only this pass's write and read-back in the log, so entries 0 and 1 are the pair
        // to compare.
        m_device.m_log.clear();
        m_device.QueueWrite(CRange(address, 1, data));
        RunUntilIdle(m_device);
        ASSERT_EQ(m_device.m_log.size(), 2u);
        const uint32_t gap = m_device.m_log[1].time - m_device.m_log[0].time;
        EXPECT_EQ(gap, address == 0x1F ? m_device.GetSettleTime() : 0u) << address;
    }
}

TEST_F(DeviceIfAnyTest, StatesWhileWorkIsQueuedAndWhenNothingIsLeft)
{
    EXPECT_EQ(m_device.Cyclic(), CDeviceIfAny::kWaitIdle);
    EXPECT_EQ(m_device.GetState(), CDeviceIfAny::kStatusReady);
    EXPECT_TRUE(m_device.IsIdle());
    m_device.QueueRead(CRange(0, 2));
    // Queuing alone makes the object busy; no step has run yet.
    EXPECT_EQ(m_device.GetState(), CDeviceIfAny::kStatusBusy);
    EXPECT_FALSE(m_device.IsIdle());
    RunUntilIdle(m_device);
    EXPECT_TRUE(m_device.IsIdle());
    m_device.SetFailed();
    EXPECT_EQ(m_device.GetState(), CDeviceIfAny::kStatusFailed);
}

} // namespace
