/*
 * Tests LogCtrl against a fake meter link that holds display values by name and a byte image of
 * the log memory. A read test fills the link, sends the connected event, starts the read and
 * answers each chunk by raising the completion flag before the next poll. The parsed result is
 * then checked through record texts, kinds, counts and parse messages, and in one test through
 * exported files. Two layouts are covered: fixed-size records closed by an end marker, and a word
 * ring stored as three parallel sections.
 */
#include "meter/LogCtrl.h"

#include "tests/meter/MeterTestSupport.h"
#include "sensorlink/TimeText.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using metertest::ReadFileBytes;
using metertest::SourcePath;
using metertest::TempFile;

// The log starts above address zero, so an address and its offset in the memory image differ:
// address 0x100 is byte 0 of m_memory.
constexpr uint32_t kStart = 0x100;

// A logger meter: display values by name and an EEPROM image served through the extra reads.
class LoggerLink : public CMeterLink
{
public:
    // An unknown name returns false and resets value to a default CMeasData, so nothing from an
    // earlier lookup is left in it.
    bool ReadValue(const CString& name, CMeasData& value) override
    {
        auto found = m_values.find(name);
        value = found == m_values.end() ? CMeasData() : found->second;
        return found != m_values.end();
    }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString&) override { values.clear(); }
    // Records the name and the first number but leaves m_values alone. A test that needs the meter
    // to show the new value must call Set itself and then refresh the control.
    bool WriteValue(const CString& name, double x, double, double) override
    {
        m_writes.emplace_back(name, x);
        return true;
    }
    bool WriteVariableInt(const CString&, int32_t) override { return false; }
    int32_t ReadVariableInt(const CString&) override { return 0; }
    CString ReadVariableText(const CString&) override { return CString(); }
    bool GetVariableWritable(const CString&, BYTE&) override { return false; }
    int GetConnectionInfo() override { return kConnected; }
    void RequestRefresh() override {}
    // Keeps the request for TakeExtraReadData and logs its length, so tests can compare the chunk
    // sizes. Clearing the flag leaves the chunk outstanding until the test sets m_complete.
    void RequestExtraRead(const CRange& request) override
    {
        m_request = request;
        m_requests.push_back(request.GetBlocks().begin()->second);
        m_complete = false;
    }
    bool IsExtraReadComplete() override { return m_complete; }
    bool IsExtraReadIdle() override { return true; }
    CRange TakeExtraReadData() override
    {
        // Just the first block of the request is served, so a request is expected to hold a single
        // contiguous range.
        const auto [address, length] = *m_request.GetBlocks().begin();
        EXPECT_EQ(LogCtrl::kEepromAddress, address & 0xFF000000u);
        // Drops the top byte, which marks the EEPROM, and then the log's start: offset 0x3FC in
        // the image is requested as 0x4FC plus the EEPROM base. The range must lie within
        // m_memory, as nothing here checks it.
        const uint32_t offset = (address & 0xFFFFFF) - kStart;
        return CRange(address, length, m_memory.data() + offset);
    }

    void Set(const wchar_t* name, double value, bool settable = true, const wchar_t* shortName = L"",
             const wchar_t* format = L"", const wchar_t* unit = L"")
    {
        CMeasData data;
        data.m_name = name;
        data.m_value = value;
        data.m_settable = settable ? 1 : 0;
        data.m_shortName = shortName;
        data.m_format = format;
        data.m_unit = unit;
        m_values[name] = data;
    }
    // A record log of the given size and record size at kStart.
    void RecordLog(uint32_t bytes, uint32_t recordSize)
    {
        Set(L"Log_AddrStart", kStart);
        // The end address is exclusive: 4096 bytes from 0x100 end at 0x1100. The image starts out
        // filled with 0xFF, which the record parser takes for an end marker.
        Set(L"Log_AddrEnd", kStart + bytes);
        Set(L"Log_RecSize", recordSize);
        m_memory.assign(bytes, 0xFF);
    }
    // Overwrites just the bytes given; the rest of the record keeps what the image held. The
    // record must fit in the image, so RecordLog has to come first.
    void Record(size_t index, size_t recordSize, std::initializer_list<BYTE> bytes)
    {
        std::copy(bytes.begin(), bytes.end(), m_memory.begin() + static_cast<ptrdiff_t>(index * recordSize));
    }

    std::map<CString, CMeasData> m_values;
    std::vector<BYTE> m_memory;
    CRange m_request;
    std::vector<uint32_t> m_requests;
    bool m_complete = false;
    std::vector<std::pair<CString, double>> m_writes;
};

class LogCtrlTest : public ::testing::Test
{
protected:
    // SetMeterLink hands back the link it replaces, which TearDown reinstalls so that no later
    // test reaches this fixture's destroyed link.
    void SetUp() override { m_previous = SetMeterLink(&m_link); }
    void TearDown() override { SetMeterLink(m_previous); }

    // Starts a read and serves every chunk; returns the number of polls.
    int ReadAll()
    {
        // The connected event has to come first: it makes the control take the log's address range
        // and record size from the link, without which StartReadLog refuses.
        m_ctrl.OnMeterState(CAnyCalib::kEventConnected);
        EXPECT_TRUE(m_ctrl.StartReadLog());
        int polls = 0;
        for (;;) {
            // Set before every poll because each new chunk request clears it again. The loop ends
            // only when PollLogRead reports the read as finished.
            m_link.m_complete = true;
            ++polls;
            if (m_ctrl.PollLogRead(false))
                return polls;
        }
    }
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (size_t i = 0; i < m_ctrl.m_records.size(); ++i)
            texts.push_back(m_ctrl.GetRecordText(i));
        return texts;
    }

    // Declared before the control, so the link is destroyed after it.
    LoggerLink m_link;
    LogCtrl m_ctrl;
    CMeterLink* m_previous = nullptr;
};

TEST_F(LogCtrlTest, MemoryLimitsDecideWhetherTheLogCanBeRead)
{
    struct Row
    {
        // The rows sit on both sides of each limit: record sizes 6 and 256 pass while 5 and 257
        // fail, 0x20000 bytes pass while one more fails, and 11 bytes cannot hold one 12-byte
        // record.
        uint32_t bytes, recordSize;
        bool readable;
    } rows[] = {{4096, 12, true}, {4096, 5, false},   {4096, 257, false},  {4096, 256, true},
                {0, 12, false},   {0x20000, 6, true}, {0x20001, 6, false}, {11, 12, false}};
    for (const Row& row : rows) {
        m_link.RecordLog(row.bytes, row.recordSize);
        std::fill(m_link.m_memory.begin(), m_link.m_memory.end(), 0x00);
        m_ctrl.OnMeterState(CAnyCalib::kEventConnected);
        SCOPED_TRACE(testing::Message() << row.bytes << " " << row.recordSize);
        EXPECT_EQ(row.readable, m_ctrl.m_memoryReadable != 0);
        EXPECT_EQ(row.readable, m_ctrl.StartReadLog());
        // Completes the outstanding chunk and cancels, so that a read started by this row is over
        // before the next row reconnects.
        m_link.m_complete = true;
        m_ctrl.PollLogRead(true);
        EXPECT_FALSE(m_ctrl.m_readRunning);
    }
}

TEST_F(LogCtrlTest, SettingsAndTheirWriters)
{
    m_link.Set(L"Log_ActiveJmp", 0, false);
    m_link.Set(L"Log_ActivePgm", 0);
    m_link.Set(L"Log_ClearLog", 0);
    m_link.Set(L"Log_LogPeriod", 60, true, L"", L"%.0f");
    // The clock counts seconds from 2000-01-01: 0x1C374A80 is 473385600, or 5479 whole days, which
    // gives 2015-01-01 00:00:00.
    m_link.Set(L"Log_LogRTC", 0x1C374A80);
    m_ctrl.OnMeterState(CAnyCalib::kEventConnected);
    EXPECT_TRUE(m_ctrl.m_periodsWritable && m_ctrl.m_clockWritable && m_ctrl.m_startStopWritable);
    EXPECT_EQ(CString(L"60"), m_ctrl.m_logPeriodText);
    EXPECT_EQ(CString(L"2015-01-01 00:00:00"), m_ctrl.m_clockText);
    EXPECT_FALSE(m_ctrl.m_memoryReadable);

    // The logger is already off, so this request returns false and leaves no entry in the list of
    // writes checked below.
    EXPECT_FALSE(m_ctrl.SetActiveByProgram(false));
    EXPECT_TRUE(m_ctrl.ClearLog());
    // The link offers just one period value, Log_LogPeriod, so the 5 is written and the 30 leaves
    // no write.
    EXPECT_TRUE(m_ctrl.SetPeriods(5, 30));
    EXPECT_TRUE(m_ctrl.SetActiveByProgram(true));
    // The fake link does not apply writes, so the value is changed by hand; m_active follows at
    // the refresh.
    m_link.Set(L"Log_ActivePgm", 1);
    m_ctrl.Refresh(false);
    EXPECT_TRUE(m_ctrl.m_active);
    // A running logger refuses the clock, the periods and clearing.
    EXPECT_FALSE(m_ctrl.ClearLog());
    EXPECT_FALSE(m_ctrl.SetClockNow());
    EXPECT_FALSE(m_ctrl.SetPeriods(1, 1));
    const std::vector<std::pair<CString, double>> writes = {
        {L"Log_ClearLog", 0}, {L"Log_LogPeriod", 5}, {L"Log_ActivePgm", 1}};
    EXPECT_EQ(writes, m_link.m_writes);
}

TEST_F(LogCtrlTest, AWrappedLogIsReadWholeAndWalkedFromAfterTheEndMarker)
{
    m_link.RecordLog(4096, 12);
    for (size_t i = 0; i < 4096 / 12; ++i)
        m_link.Record(i, 12, {0x00, 0x00});
    // A timestamp record (0x10) in the first slot marks the log as wrapped. The whole memory is
    // then read, although the end marker in slot 2 already arrives with the first chunk. Bytes 2
    // to 5 hold the time, high byte first.
    m_link.Record(0, 12, {0x10, 0x01, 0x1C, 0x37, 0x4A, 0x80});
    m_link.Record(1, 12, {0x20, 0x05});
    m_link.Record(2, 12, {0xF0});
    // The last whole record: 4096 / 12 gives 341 slots, and slot 340 covers bytes 4080 to 4091. It
    // arrives in the final 16-byte chunk, and being 337 places after slot 3 it becomes text 337.
    m_link.Record(340, 12, {0x30, 0x00, 0x1C, 0x37, 0x4A, 0x80});
    ReadAll();
    EXPECT_EQ((std::vector<uint32_t>{1020, 1020, 1020, 1020, 16}), m_link.m_requests);
    EXPECT_TRUE(m_ctrl.m_wrapped);
    EXPECT_TRUE(m_ctrl.m_logLoaded);
    EXPECT_EQ(100, m_ctrl.m_progress);
    // Records 3..340, then 0..2: the tail after the last whole record (4 bytes) is never a record.
    ASSERT_EQ(338u + 3, m_ctrl.m_records.size());
    const std::vector<CString> texts = Texts();
    EXPECT_EQ(CString(L"Measurement Start, stat=0x00, t=2015-01-01 00:00:00"), texts[337]);
    EXPECT_EQ(CString(L"Timestamp, stat=0x01, t=2015-01-01 00:00:00"), texts[338]);
    EXPECT_EQ(CString(L"Power On, stat=0x05"), texts[339]);
    EXPECT_EQ(CString(L"End Marker"), texts[340]);
    EXPECT_EQ(CString(), m_ctrl.m_parseMessage);
}

TEST_F(LogCtrlTest, AnUnwrappedLogStopsAtTheChunkWithTheEndMarker)
{
    m_link.RecordLog(4096, 12);
    for (size_t i = 0; i < 100; ++i)
        m_link.Record(i, 12, {0x00, 0x00});
    // Neither 0x60 nor 0xE0 ends the log. The walk goes on to slot 100, still erased to 0xFF,
    // which counts as the end marker and makes 101 records.
    m_link.Record(90, 12, {0x60});
    m_link.Record(91, 12, {0xE0});
    ReadAll();
    // Slot 100 starts at byte 1200, inside the second chunk (1020 to 2039), so no third chunk is
    // requested.
    EXPECT_EQ((std::vector<uint32_t>{1020, 1020}), m_link.m_requests);
    EXPECT_FALSE(m_ctrl.m_wrapped);
    ASSERT_EQ(101u, m_ctrl.m_records.size());
    EXPECT_EQ(CString(L"Bad Record"), m_ctrl.GetRecordText(90));
    EXPECT_EQ(CString(L" Bad record found."), m_ctrl.m_parseMessage);
}

TEST_F(LogCtrlTest, EmptyAndCorruptRecordLogs)
{
    struct Row
    {
        BYTE first;
        BYTE last;
        size_t records;
        const wchar_t* message;
    } rows[] = {
        {0xF0, 0x00, 1, L""},                              // empty: the first record is the end marker
        {0x00, 0x00, 4096 / 16, L" No end record found."}, // never ends
        {0x10, 0x00, 0, L" No end record found."},         // wrapped without an end marker
        {0x10, 0xF0, 4096 / 16, L""},                      // wrapped, marker last: walked once from 0
    };
    for (const Row& row : rows) {
        m_link.RecordLog(4096, 16);
        std::fill(m_link.m_memory.begin(), m_link.m_memory.end(), 0x00);
        m_link.m_memory[0] = row.first;
        // The last of the 256 slots. With the marker there, the slot after it is slot 0 again, so
        // a wrapped log is walked in plain order.
        m_link.m_memory[4096 - 16] = row.last;
        m_link.m_requests.clear();
        ReadAll();
        SCOPED_TRACE(testing::Message() << int(row.first) << " " << int(row.last));
        EXPECT_EQ(row.records, m_ctrl.m_records.size());
        EXPECT_EQ(CString(row.message), m_ctrl.m_parseMessage);
    }
}

TEST_F(LogCtrlTest, CancelWaitsForTheOutstandingChunkAndADisconnectEndsTheRead)
{
    m_link.RecordLog(4096, 12);
    std::fill(m_link.m_memory.begin(), m_link.m_memory.end(), 0x00);
    m_ctrl.OnMeterState(CAnyCalib::kEventConnected);
    ASSERT_TRUE(m_ctrl.StartReadLog());
    // A cancel cannot finish while the chunk is outstanding, so the poll returns false. Once the
    // chunk is complete the read ends without a further request, and nothing counts as loaded.
    EXPECT_FALSE(m_ctrl.PollLogRead(true));
    m_link.m_complete = true;
    EXPECT_TRUE(m_ctrl.PollLogRead(true));
    EXPECT_FALSE(m_ctrl.m_readRunning);
    EXPECT_FALSE(m_ctrl.m_logLoaded);
    EXPECT_EQ(1u, m_link.m_requests.size());

    m_link.m_complete = false;
    ASSERT_TRUE(m_ctrl.StartReadLog());
    // Unlike a cancel, a lost connection ends the read at the next poll although the chunk never
    // completes. The second request counted below is the one made by the second StartReadLog.
    m_ctrl.OnMeterState(CAnyCalib::kEventConnectionLost);
    EXPECT_TRUE(m_ctrl.PollLogRead(false));
    EXPECT_FALSE(m_ctrl.m_readRunning);
    EXPECT_EQ(2u, m_link.m_requests.size());
}

TEST_F(LogCtrlTest, ColumnLayoutTextsAndExport)
{
    m_link.RecordLog(64, 16);
    // The upper half of an AddrSize value is the field's width in bytes, and the whole value in
    // hex names its Log_DFact entry, which supplies factor, label, format and unit. Fields follow
    // the kind and status bytes: four bytes of time at offset 2, then CO2 at 6 and T at 8.
    m_link.Set(L"Log_Data0_AddrSize", 0x00040000);
    m_link.Set(L"Log_DFact_00040000", 1.0, false, L"Timestamp");
    // A field of width zero gives no column and does not move the offsets of those after it.
    m_link.Set(L"Log_Data1_AddrSize", 0x00000001);
    m_link.Set(L"Log_Data2_AddrSize", 0x00020001);
    m_link.Set(L"Log_DFact_00020001", 0.5, false, L"CO2", L"%0.1f", L"ppm");
    m_link.Set(L"Log_Data3_AddrSize", 0x00020002);
    m_link.Set(L"Log_DFact_00020002", 1.0, false, L"T", L"%d", L"C");
    // Nine bytes from offset 10 would run past the 16-byte record, and there is no Log_DFact entry
    // for it; no column results.
    m_link.Set(L"Log_Data4_AddrSize", 0x00090003);
    m_link.Record(0, 16, {0x30, 0x00, 0x1C, 0x37, 0x4A, 0x80});
    // The time is ten seconds after the start record. CO2 is 0x033E = 830, times 0.5 = 415.0, and
    // 0xFFFE is read as signed, giving -2.
    m_link.Record(1, 16, {0x00, 0x02, 0x1C, 0x37, 0x4A, 0x8A, 0x03, 0x3E, 0xFF, 0xFE});
    m_link.Record(2, 16, {0x20, 0x05});
    m_link.Record(3, 16, {0xF0});
    ReadAll();
    EXPECT_EQ(2, m_ctrl.m_timestampColumn.m_offset);
    ASSERT_EQ(2u, m_ctrl.m_dataColumns.size());
    EXPECT_EQ(6, m_ctrl.m_dataColumns[0].m_offset);
    EXPECT_EQ(8, m_ctrl.m_dataColumns[1].m_offset);
    EXPECT_EQ((std::vector<CString>{L"Measurement Start, stat=0x00, t=2015-01-01 00:00:00",
                                    L"Data, t=2015-01-01 00:00:10, CO2=415.0 ppm, T=-2 C",
                                    L"Power On, stat=0x05", L"End Marker"}),
              Texts());
    // An index past the last record is answered with the end marker's kind and an empty text.
    EXPECT_EQ(0xF0, m_ctrl.GetRecordKind(9));
    EXPECT_EQ(CString(), m_ctrl.GetRecordText(9));
    // Records kept while no log is loaded (after a reconnect) are no log: no texts, kind 0xF0.
    m_ctrl.m_logLoaded = 0;
    EXPECT_EQ(0xF0, m_ctrl.GetRecordKind(0));
    EXPECT_EQ(CString(), m_ctrl.GetRecordText(0));
    EXPECT_EQ(CString(), m_ctrl.FormatExportRow(1));
    m_ctrl.m_logLoaded = 1;

    TempFile file(L"sensor.log");
    // The end index is exclusive: size() takes in the last record, and the selected part's end of
    // 2 below exports records 0 and 1.
    ASSERT_EQ(LogExportResult::Written, m_ctrl.ExportLog(file.Path(), L"", 0, m_ctrl.m_records.size(), false));
    EXPECT_EQ(ReadFileBytes(SourcePath("tests/meter/data/sensor_log.LOG")), ReadFileBytes(file.Path()));
    // The part ends before the power-on record.
    EXPECT_EQ(2u, m_ctrl.GetSelectedPartEnd(0));
    ASSERT_EQ(LogExportResult::Written, m_ctrl.ExportLog(file.Path(), L"QV-210", 0, m_ctrl.GetSelectedPartEnd(0), true));
    EXPECT_EQ(ReadFileBytes(SourcePath("tests/meter/data/sensor_log_data.LOG")), ReadFileBytes(file.Path()));
}

TEST_F(LogCtrlTest, ExportRowsWithoutATimestampColumn)
{
    // The records are planted without a read, so the loaded flag must be set by hand; otherwise
    // every row would come out empty.
    m_ctrl.m_logLoaded = 1;
    m_ctrl.m_records = {{0x20, 0x05}, {0xF0}, {0x60}, {0x40, 0x07, 0x1C, 0x37, 0x4A, 0x80}};
    m_ctrl.FormatExportHeader();
    const wchar_t* rows[] = {L"0x05\tPower_On", L"\tEnd_Marker", L"\tBad_Record",
                             L"0x07\tMeasurement_End,t=2015-01-01 00:00:00"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(CString(rows[i]), m_ctrl.FormatExportRow(i)) << i;
}

// Word ring logs: three sections of 673 words; the marker 0x7F 0xFE is the newest free word.
class WordRingTest : public LogCtrlTest
{
protected:
    // Builds a ring whose words tell where they came from: high byte the section, low byte the
    // word index cut to eight bits, so index 672 is stored as 0xA0. With erasedBefore, marker must
    // be at least 2 and the word before it must lie inside the image in all three sections.
    void Ring(size_t marker, bool erasedBefore, size_t bytes = 4608)
    {
        m_link.Set(L"Log_LogType", 1);
        m_link.RecordLog(static_cast<uint32_t>(bytes), 8);
        for (size_t section = 0; section < 3; ++section) {
            // Sections start 1536 bytes apart and use offsets 0 to 1344. The size check keeps a
            // short image from being written past its end.
            for (size_t at = 0; at <= 1344 && section * 1536 + at + 1 < bytes; at += 2) {
                m_link.m_memory[section * 1536 + at] = static_cast<BYTE>(section);
                m_link.m_memory[section * 1536 + at + 1] = static_cast<BYTE>(at / 2);
            }
        }
        // The marker goes to one absolute offset, so for values up to 1344 it is in the first
        // section alone.
        if (marker + 1 < bytes) {
            m_link.m_memory[marker] = 0x7F;
            m_link.m_memory[marker + 1] = 0xFE;
        }
        if (erasedBefore) {
            for (size_t section = 0; section < 3; ++section)
                m_link.m_memory[section * 1536 + marker - 2] = m_link.m_memory[section * 1536 + marker - 1] =
                    0xFF;
        }
    }
};

TEST_F(WordRingTest, ParsesWrappedUnwrappedEmptyAndShortRings)
{
    struct Row
    {
        // Two of the expected records are the start and end records that frame the words. With the
        // marker at 100 and the word before it erased, offsets 102 to 1344 give 622 more. Offset
        // 4000 falls in the third section, where no marker is looked for.
        size_t marker;
        bool erasedBefore;
        size_t bytes;
        size_t records;
        const wchar_t* message;
    } rows[] = {
        {100, false, 4608, 2 + 672, L""},             // wrapped: every word but the marker
        {100, true, 4608, 2 + (1344 - 100) / 2, L""}, // not wrapped: from the ring's end down to the marker
        {0, false, 4608, 2 + 672, L""},               // marker first: not wrapped
        {1344, true, 4608, 0, L" No data in log."},
        {4000, false, 4608, 0, L" No end record found."}, // no marker in the ring
        {100, false, 3000, 0, L" No end record found."},  // short memory: never read past it
    };
    for (const Row& row : rows) {
        Ring(row.marker, row.erasedBefore, row.bytes);
        ReadAll();
        SCOPED_TRACE(testing::Message() << row.marker << " " << row.erasedBefore << " " << row.bytes);
        EXPECT_EQ(row.records, m_ctrl.m_records.size());
        EXPECT_EQ(CString(row.message), m_ctrl.m_parseMessage);
        if (row.records == 0)
            continue;
        // Neither the ring nor the link's values hold a time here, so the start record's date is
        // supplied by the control itself.
        EXPECT_EQ(CString(L"Measurement Start, stat=0xFF, t=2015-01-01 00:00:00"), m_ctrl.GetRecordText(0));
        EXPECT_EQ(0x40, m_ctrl.GetRecordKind(row.records - 1));
        // The newest word comes first: the one before the marker (wrapped) or the ring's last.
        const size_t newest = row.erasedBefore || row.marker == 0 ? 1344 : row.marker - 2;
        // One record joins the words at the same offset in all three sections behind kind 0x00 and
        // status 0xFF. With the marker at 100 and no erased word, the offset is 98, so each low
        // byte is 49.
        EXPECT_EQ((LogRecord{0x00, 0xFF, 0, static_cast<BYTE>(newest / 2), 1, static_cast<BYTE>(newest / 2),
                             2, static_cast<BYTE>(newest / 2)}),
                  m_ctrl.m_records[1]);
    }
}

} // namespace
