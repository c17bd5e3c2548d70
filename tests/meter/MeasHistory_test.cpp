/*
 * Checks how the meter's history stores, summarises, trims and logs its samples. The series tests
 * append samples directly, call AggregateNew and compare the block levels and range queries with
 * results computed from the raw samples. The other tests drive CMeasHistory through a fake link
 * and clock: polls are queued in the link, and OnMeterState(3) takes them over once
 * OnMeterState(1) has announced the connection. The fixture swaps both fakes in globally and
 * restores the former ones afterwards. The log tests then compare the written files byte for byte.
 */
#include "meter/MeasHistory.h"

#include "tests/meter/MeterTestSupport.h"
#include "sensorlink/protocols/LinkClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <iterator>
#include <random>

namespace {

using metertest::ReadFileBytes;
using metertest::SourcePath;
using metertest::TempFile;

// A link that hands over prepared polls and display values.
class HistoryLink : public CMeterLink
{
public:
    // Single reads and writes are stubs that refuse or return neutral values. Test data travels
    // through the connection and sync state, the queued polls and the display values.
    bool ReadValue(const CString&, CMeasData& value) override
    {
        value = CMeasData();
        return false;
    }
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString&) override { values.clear(); }
    bool WriteValue(const CString&, double, double, double) override { return false; }
    bool WriteVariableInt(const CString&, int32_t) override { return false; }
    int32_t ReadVariableInt(const CString&) override { return 0; }
    CString ReadVariableText(const CString&) override { return CString(); }
    bool GetVariableWritable(const CString&, BYTE&) override { return false; }
    int GetConnectionInfo() override { return m_connection; }
    void RequestRefresh() override {}
    int GetSyncState() override { return m_sync; }
    void TakeValueHistory(std::map<CString, std::vector<float>>& history,
                          std::vector<uint32_t>& times) override
    {
        // The caller's containers are overwritten, not appended to. A moved-from container has an
        // unspecified content, so both are cleared; that way a poll is handed over once and the
        // next call without new polls yields nothing.
        history = std::move(m_history);
        times = std::move(m_times);
        m_history.clear();
        m_times.clear();
    }
    void GetDisplayValues(std::vector<CMeasData>& values) override { values = m_values; }

    // Queues one poll at the given time with a value per name.
    void Poll(uint32_t time, std::initializer_list<std::pair<const wchar_t*, float>> values)
    {
        // Adds one time but one value per listed name, so polls queued for the same hand-over must
        // list the same names or the vectors differ in length.
        m_times.push_back(time);
        for (const auto& [name, value] : values)
            m_history[CString(name)].push_back(value);
    }
    void AddDisplayValue(const wchar_t* name, const wchar_t* unit)
    {
        CMeasData value;
        value.m_name = name;
        value.m_unit = unit;
        m_values.push_back(value);
    }

    int m_connection = kConnected;
    // With 1 or 3 the tests expect OnMeterState(3) to make the first fill; 2 holds it back.
    int m_sync = 1;
    std::map<CString, std::vector<float>> m_history;
    std::vector<uint32_t> m_times;
    std::vector<CMeasData> m_values;
};

// Time moves when a test sets m_now or the code sleeps, and a sleep returns at once, so sample
// ages are exact and no test really waits.
class FixedClock : public CLinkClock
{
public:
    uint32_t Now() override { return m_now; }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }
    uint32_t m_now = 0;
};

// 2024-05-06 10:00:00 in the PC's local time zone, so the expected texts do not depend on it.
int64_t LocalMorning()
{
    // tm counts years from 1900 and months from 0, so 4 is May. A negative tm_isdst lets the
    // runtime work out whether daylight saving time applies.
    tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 6;
    local.tm_hour = 10;
    local.tm_isdst = -1;
    return _mktime64(&local);
}

// Calendar clock of the fixture: back from 10:00:00 to midnight, then on to 07:08:09 of the same
// day. Differing from LocalMorning, it shows which of the two clocks a text was made from.
int64_t StartClock()
{
    return LocalMorning() - 10 * 3600 + 7 * 3600 + 8 * 60 + 9;
}

class MeasHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both setters return the object they replace. It is kept because the link and clock are
        // global and the fakes die with the fixture.
        m_previousLink = SetMeterLink(&m_link);
        m_previousClock = InstallLinkClock(&m_clock);
        m_history.SetCalendarClock(&StartClock);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own CloseLogFile, so the log is closed here
        // too. Tests without a log also come through here, so the call has to work with none open.
        m_history.CloseLogFile();
        InstallLinkClock(m_previousClock);
        SetMeterLink(m_previousLink);
    }

    // Connected and filled with one poll of CO2 and RH at time 5000; wall origin 10:00:00 local.
    void ConnectAndFill()
    {
        // The order matters: state 1 announces the connection, the poll is queued, and state 3
        // then fetches it. The clock stands at the poll's own time, so the sample has no age.
        m_history.OnMeterState(1);
        m_link.Poll(5000, {{L"CO2", 400.0f}, {L"RH", 40.0f}});
        m_clock.m_now = 5000;
        m_history.OnMeterState(3);
        // A failed ASSERT in a helper returns from the helper, not from the calling test.
        ASSERT_TRUE(m_history.m_filled);
        // Replaces the origin that the fill took from StartClock, so sample time 5000 now stands
        // for 10:00:00.
        m_history.m_wallOrigin = LocalMorning();
    }

    HistoryLink m_link;
    FixedClock m_clock;
    CMeasHistory m_history;
    CMeterLink* m_previousLink = nullptr;
    CLinkClock* m_previousClock = nullptr;
};

// Reference result for the samples in [first, end), read one by one. The range must hold at least
// one sample, since samples[first] is read and the sum is divided by the count. Summing in double
// keeps rounding out of the expected average.
HistoryAggregate BruteForce(const std::vector<float>& samples, uint32_t first, uint32_t end)
{
    HistoryAggregate result{samples[first], 0.0f, samples[first]};
    double sum = 0;
    for (uint32_t i = first; i < end; ++i) {
        result.m_minimum = std::min(result.m_minimum, samples[i]);
        result.m_maximum = std::max(result.m_maximum, samples[i]);
        sum += samples[i];
    }
    result.m_average = static_cast<float>(sum / (end - first));
    return result;
}

// Appends in chunks of 1 to 700 samples, so AggregateNew is mostly called with a block half
// complete and has to carry on from there the next time.
void AppendRandom(HistorySeries& series, size_t count, std::mt19937& random)
{
    std::uniform_real_distribution<float> value(-500.0f, 1500.0f);
    std::uniform_int_distribution<size_t> chunk(1, 700);
    while (count > 0) {
        const size_t n = std::min(count, chunk(random));
        for (size_t i = 0; i < n; ++i)
            series.m_samples.push_back(value(random));
        series.AggregateNew();
        count -= n;
    }
}

// Minimum and maximum must match exactly whatever the levels argument, 0 to 5 in these tests. The
// average may differ slightly, because level entries are averages already rounded to float.
void ExpectMatchesBruteForce(const HistorySeries& series, uint32_t first, uint32_t end, int levels)
{
    const HistoryAggregate expected = BruteForce(series.m_samples, first, end);
    const HistoryAggregate actual = QueryHistoryRange(series, first, end, levels);
    SCOPED_TRACE(testing::Message() << "[" << first << ", " << end << ") levels " << levels);
    EXPECT_EQ(expected.m_minimum, actual.m_minimum);
    EXPECT_EQ(expected.m_maximum, actual.m_maximum);
    EXPECT_NEAR(expected.m_average, actual.m_average, 0.05);
}

// An entry of level k covers 8^k samples: 8, 64, 512, 4096 and 32768. So 63 samples give 7 entries
// on level 1 and none on level 2, and the 64th sample completes one on both.
TEST(HistorySeriesTest, LevelsGrowOnlyWithCompleteBlocks)
{
    struct Row
    {
        size_t samples;
        size_t level1, level2, level5;
    } rows[] = {{7, 0, 0, 0},  {15, 1, 0, 0}, {16, 2, 0, 0},
                {63, 7, 0, 0}, {64, 8, 1, 0}, {32768, 4096, 512, 1}};
    for (const Row& row : rows) {
        HistorySeries series;
        for (size_t i = 0; i < row.samples; ++i) {
            series.m_samples.push_back(static_cast<float>(i));
            // Called after every single sample, so an entry must appear with the sample that
            // completes its block, neither earlier nor twice.
            series.AggregateNew();
        }
        SCOPED_TRACE(row.samples);
        EXPECT_EQ(row.level1, series.EntryCount(1));
        EXPECT_EQ(row.level2, series.EntryCount(2));
        EXPECT_EQ(row.level5, series.EntryCount(5));
    }
}

// Every level is kept, from level 1 up, in room reserved for a full history: 0x80000 samples fill
// exactly 65536, 8192, 1024, 128 and 16 entries, and nothing moves while they are appended.
TEST(HistorySeriesTest, AFullHistoryFillsEveryLevelInItsReservedRoom)
{
    HistorySeries series;
    series.ReserveLevels();
    const size_t entries[] = {65536, 8192, 1024, 128, 16};
    ASSERT_EQ(std::size(series.m_levels), std::size(entries));
    // The addresses are taken while the vectors are still empty. One that outgrew its reserved
    // room would reallocate, and its data() would change.
    const float* const samples = series.m_samples.data();
    std::vector<const HistoryAggregate*> levels;
    for (const auto& level : series.m_levels)
        levels.push_back(level.data());
    std::mt19937 random(3);
    AppendRandom(series, 0x80000, random);
    EXPECT_EQ(series.m_samples.data(), samples);
    for (int level = 1; level <= HistorySeries::kLevels; ++level) {
        EXPECT_EQ(series.EntryCount(level), entries[level - 1]) << "level " << level;
        EXPECT_EQ(series.m_levels[level - 1].data(), levels[level - 1]) << "level " << level << " moved";
    }
}

TEST(HistorySeriesTest, RangeQueriesMatchTheRawSamples)
{
    std::mt19937 random(9);
    HistorySeries series;
    // 99538 samples: three whole level-5 blocks and a ragged rest of 1234 = 2 * 512 + 3 * 64 + 2 *
    // 8 + 2, so a range up to the end meets blocks of several sizes and loose samples.
    AppendRandom(series, 3 * 32768 + 1234, random);
    const uint32_t size = static_cast<uint32_t>(series.m_samples.size());

    // [16, 24) is exactly level-1 entry 2.
    const HistoryAggregate block = QueryHistoryRange(series, 16, 24, 5);
    EXPECT_EQ(series.Entry(1, 2).m_average, block.m_average);

    // Ranges chosen around block borders. [3, 21) has loose samples on both sides of the block [8,
    // 16); [32767, 32769) takes one sample from either side of a level-5 border; the last range
    // starts one before 4096 and ends one past 36864 = 9 * 4096.
    const std::pair<uint32_t, uint32_t> fixed[] = {{0, 1},     {3, 21},          {16, 24},
                                                   {0, 32768}, {32767, 32769},   {100, size},
                                                   {0, size},  {size - 1, size}, {4095, 4097 + 32768}};
    for (const auto& [first, end] : fixed) {
        ExpectMatchesBruteForce(series, first, end, 5);
        ExpectMatchesBruteForce(series, first, end, 0);
    }
    std::uniform_int_distribution<uint32_t> position(0, size - 1);
    for (int i = 0; i < 200; ++i) {
        uint32_t a = position(random), b = position(random);
        if (a > b)
            std::swap(a, b);
        // The end is exclusive, so b + 1 includes sample b and keeps the range from being empty
        // when a equals b. It stays within the series because b is at most size - 1.
        ExpectMatchesBruteForce(series, a, b + 1, i % 6);
    }
}

TEST(HistorySeriesTest, DroppingTheOldestBlockKeepsTheLevelsAligned)
{
    std::mt19937 random(3);
    HistorySeries series;
    AppendRandom(series, 2 * 32768 + 500, random);
    // Dropping 32768 samples removes whole entries on every level: 4096, 512, 64, 8 and 1. The
    // remaining 33268 samples give 33268 / 8 = 4158 = 4096 + 62 entries on level 1, with four
    // samples left over.
    series.DropOldestBlock();
    ASSERT_EQ(32768u + 500, series.m_samples.size());
    EXPECT_EQ(1u, series.EntryCount(5));
    EXPECT_EQ(4096u + 62, series.EntryCount(1));
    // The next append has to complete the block of those four left-over samples, which would show
    // a level that lost its alignment in the drop.
    AppendRandom(series, 40000, random);
    const uint32_t size = static_cast<uint32_t>(series.m_samples.size());
    for (const auto& [first, end] :
         {std::pair<uint32_t, uint32_t>{0, size}, {5, 32768 * 2 + 3}, {32768, size}})
        ExpectMatchesBruteForce(series, first, end, 5);
}

// Every entry is its eight parts summarised in order (minimum, maximum, and the sum of their averages
// over eight). Checked at the first and last complete blocks of each level, and over a whole block of
// level 2, after appends in uneven chunks and a dropped block.
TEST(HistorySeriesTest, EveryEntrySummarisesItsEightPartsInOrder)
{
    std::mt19937 random(5);
    HistorySeries series;
    AppendRandom(series, 2 * 32768 + 4000, random);
    series.DropOldestBlock();
    AppendRandom(series, 40000 + 7, random);
    // Level 0 stands for the samples themselves, each its own minimum, maximum and average. The
    // sample is read before the level is looked at; j is in range for that too, since a level has
    // fewer entries than there are samples.
    const auto part = [&series](int level, size_t j) {
        const float sample = series.m_samples[j];
        return level == 0 ? HistoryAggregate{sample, sample, sample} : series.Entry(level, j);
    };
    for (int level = 1; level <= HistorySeries::kLevels; ++level) {
        const size_t count = series.EntryCount(level);
        // Shifting by three bits per level divides by 8^level: the 76775 samples give 9596 entries
        // on level 1 and 2 on level 5. Entry 1 therefore exists on every level; that count - 1
        // repeats it on level 5 does no harm.
        ASSERT_EQ(series.m_samples.size() >> (3 * level), count) << "level " << level;
        std::vector<size_t> entries = {0, 1, count - 1};
        // Entries 8 to 15 of level 1 are the eight parts of entry 1 of level 2.
        if (level == 1) {
            for (size_t j = 8; j < 16; ++j)
                entries.push_back(j);
        }
        for (const size_t j : entries) {
            HistoryAggregate expected = part(level - 1, 8 * j);
            // Averages are compared for equality below, so the sum is built in float and in
            // ascending order; another order or type could round differently. Multiplying by
            // 0.125f, a power of two, adds no rounding of its own.
            float sum = 0.0f;
            for (size_t i = 8 * j; i < 8 * j + 8; ++i) {
                expected.m_minimum = std::min(expected.m_minimum, part(level - 1, i).m_minimum);
                expected.m_maximum = std::max(expected.m_maximum, part(level - 1, i).m_maximum);
                sum += part(level - 1, i).m_average;
            }
            expected.m_average = sum * 0.125f;
            const HistoryAggregate actual = series.Entry(level, j);
            EXPECT_EQ(expected.m_minimum, actual.m_minimum) << "level " << level << " entry " << j;
            EXPECT_EQ(expected.m_maximum, actual.m_maximum) << "level " << level << " entry " << j;
            EXPECT_EQ(expected.m_average, actual.m_average) << "level " << level << " entry " << j;
        }
    }
}

TEST(HistorySeriesTest, ARangePastTheSamplesIsCutToThem)
{
    HistorySeries series;
    for (int i = 0; i < 10; ++i)
        series.m_samples.push_back(static_cast<float>(i));
    series.AggregateNew();
    // The end 100 is cut to 10, so the maximum is the last sample, 9. A range that starts past the
    // samples holds none and gives 0.
    EXPECT_EQ(9.0f, QueryHistoryRange(series, 4, 100, 5).m_maximum);
    EXPECT_EQ(0.0f, QueryHistoryRange(series, 50, 60, 5).m_maximum);
}

TEST_F(MeasHistoryTest, FirstFillKeepsTheNewestValueOnlyAndWaitsWhileFollowingTheMeter)
{
    m_history.OnMeterState(1);
    // Sync state 2 holds back the first fill even though a poll is waiting.
    m_link.m_sync = 2;
    m_link.Poll(1000, {{L"CO2", 1.0f}});
    m_history.OnMeterState(3);
    EXPECT_FALSE(m_history.m_filled);

    m_link.m_sync = 3;
    m_link.Poll(2000, {{L"CO2", 2.0f}});
    m_link.Poll(3000, {{L"CO2", 3.0f}});
    // The newest poll, at 3000, is 2600 ms old at this time. That rounds to 3 s, so the wall
    // origin below is the calendar clock less 3, where cutting off would give 2.
    m_clock.m_now = 5600;
    m_history.OnMeterState(3);
    ASSERT_TRUE(m_history.m_filled);
    EXPECT_EQ(std::vector<float>{3.0f}, m_history.m_series[L"CO2"].m_samples);
    EXPECT_EQ(std::vector<uint32_t>{3000}, m_history.m_sampleTimes);
    EXPECT_EQ(3000u, m_history.m_timeOrigin);
    EXPECT_EQ(StartClock() - 3, m_history.m_wallOrigin);

    // Once filled, all queued polls are appended, not just the newest.
    m_link.Poll(4000, {{L"CO2", 4.0f}});
    m_link.Poll(5000, {{L"CO2", 5.0f}});
    m_history.OnMeterState(3);
    EXPECT_EQ((std::vector<float>{3.0f, 4.0f, 5.0f}), m_history.m_series[L"CO2"].m_samples);
    EXPECT_EQ(5000u, m_history.m_lastTime);

    // A hand-over whose names differ from the series is dropped whole.
    m_link.Poll(6000, {{L"CO2", 6.0f}, {L"RH", 1.0f}});
    m_history.OnMeterState(3);
    EXPECT_EQ(3u, m_history.m_sampleTimes.size());

    // State 2 ends the filled state but leaves the samples in place.
    m_history.OnMeterState(2);
    EXPECT_FALSE(m_history.m_filled);
    EXPECT_EQ(3u, m_history.m_series[L"CO2"].m_samples.size());
}

TEST_F(MeasHistoryTest, AFullHistoryDropsItsOldestBlockAndMovesTheOriginInWholeSeconds)
{
    ConnectAndFill();
    HistorySeries& co2 = m_history.m_series[L"CO2"];
    HistorySeries& rh = m_history.m_series[L"RH"];
    // The fill left one sample, so starting at 1 brings all three vectors to exactly kMaxSamples.
    // CO2 values equal their index, which lets the front value tell how many were dropped. The
    // times are shared by both series and must stay as long as they are.
    for (uint32_t i = 1; i < CMeasHistory::kMaxSamples; ++i) {
        co2.m_samples.push_back(static_cast<float>(i));
        rh.m_samples.push_back(1.0f);
        m_history.m_sampleTimes.push_back(5000 + i * 250);
    }
    co2.AggregateNew();
    rh.AggregateNew();
    const int64_t wall = m_history.m_wallOrigin;

    // One poll more than fits: the oldest 32768 samples go and this one is added.
    m_link.Poll(5000 + CMeasHistory::kMaxSamples * 250, {{L"CO2", -1.0f}, {L"RH", 1.0f}});
    m_history.OnMeterState(3);
    EXPECT_TRUE(m_history.m_trimmed);
    ASSERT_EQ(CMeasHistory::kMaxSamples - 32768 + 1, co2.m_samples.size());
    EXPECT_EQ(32768.0f, co2.m_samples.front());
    EXPECT_EQ(m_history.m_sampleTimes.size(), co2.m_samples.size());
    // 32768 polls of 250 ms: exactly 8192 s.
    EXPECT_EQ(5000u + 8192000, m_history.m_timeOrigin);
    EXPECT_EQ(wall + 8192, m_history.m_wallOrigin);
    // The new sample is the only negative one, so finding -1 shows that the query still reaches
    // the end after the drop.
    EXPECT_EQ(-1.0f, QueryHistoryRange(co2, 0, static_cast<uint32_t>(co2.m_samples.size()), 5).m_minimum);
}

TEST_F(MeasHistoryTest, RegisterVariablesNeedsAConnectionOrForce)
{
    m_link.AddDisplayValue(L"CO2", L"ppm");
    m_link.AddDisplayValue(L"Raw", L"");
    m_link.m_values.back().m_noGraph = 1;
    std::vector<CString> names{L"old"}, graphable{L"old"};
    // The link reports a connection, but the history has had no OnMeterState yet, so it refuses.
    // Even then the old names are cleared.
    m_history.RegisterVariables(names, graphable, false);
    EXPECT_TRUE(names.empty() && graphable.empty());
    // Force lists the values all the same; m_noGraph keeps a value out of the graphable names but
    // not out of the full list.
    m_history.RegisterVariables(names, graphable, true);
    EXPECT_EQ((std::vector<CString>{L"CO2", L"Raw"}), names);
    EXPECT_EQ(std::vector<CString>{L"CO2"}, graphable);
}

// ---- PC value log ----

TEST_F(MeasHistoryTest, LogWritesTheGoldenFileAndAppendsWithAnEmptyLine)
{
    m_link.AddDisplayValue(L"CO2", L"ppm");
    m_link.AddDisplayValue(L"RH", L"%");
    TempFile file(L"values.txt");
    // The folder is the path up to its last backslash, without it; StartFileLog takes name and
    // folder separately.
    const CString folder = file.Path().Left(file.Path().ReverseFind(L'\\'));

    // Errors come back as text and an empty string means success. Both refusals are provoked in
    // turn: first without a connection, then connected but before the first fill.
    EXPECT_EQ(CString(L"Could not start logging. Not connected to a meter."),
              m_history.StartFileLog(L"values.txt", folder, 0, false, {L"CO2"}));
    m_history.OnMeterState(1);
    EXPECT_EQ(CString(L"Could not start logging. Not yet synchronized to device."),
              m_history.StartFileLog(L"values.txt", folder, 0, false, {L"CO2"}));
    ConnectAndFill();

    // A name the meter does not have does not stop the log from starting.
    ASSERT_EQ(CString(), m_history.StartFileLog(L"values.txt", folder, 0, true, {L"CO2", L"Missing", L"RH"}));
    // The polls lie 1500 and 1501 ms after the origin, on the two sides of the half second where
    // GetWallTime goes on to the next second.
    m_link.Poll(6500, {{L"CO2", 401.256f}, {L"RH", -3.5f}});
    m_link.Poll(6501, {{L"CO2", 1e6f}, {L"RH", 0.004f}});
    m_history.OnMeterState(3);
    const std::string once = ReadFileBytes(file.Path());
    EXPECT_EQ(ReadFileBytes(SourcePath("tests/meter/data/pc_log.txt")), once);
    EXPECT_EQ(once.size(), m_history.m_logSize);

    // Losing the connection stops the log by itself, so a new connection and fill are needed
    // before it can start again.
    m_history.OnMeterState(2);
    EXPECT_FALSE(m_history.m_loggingActive);
    ConnectAndFill();
    // The third argument, 1, keeps the existing rows and adds an empty line and a new header. No
    // poll is queued after the start, so no row follows.
    ASSERT_EQ(CString(), m_history.StartFileLog(L"values.txt", folder, 1, false, {L"RH"}));
    EXPECT_EQ(once + "\r\nTime\tOffset [ms]\tRH [%]\r\n", ReadFileBytes(file.Path()));
    // The TempFile goes out of scope before TearDown runs, so the log has to be closed here.
    m_history.CloseLogFile();
}

TEST_F(MeasHistoryTest, LogFileNamesAndOpenFailure)
{
    m_link.AddDisplayValue(L"CO2", L"ppm");
    ConnectAndFill();
    TempFile stamped(L"values_2024-05-06_07.08.09.txt");
    TempFile bare(L"values_2024-05-06_07.08.09");
    const CString folder = stamped.Path().Left(stamped.Path().ReverseFind(L'\\'));

    // With 2 the start time goes into the name, before the extension or at the end if there is
    // none. It comes from the calendar clock, 07:08:09, not from the wall origin of 10:00:00.
    ASSERT_EQ(CString(), m_history.StartFileLog(L"values.txt", folder, 2, false, {L"CO2"}));
    EXPECT_EQ("Time\tOffset [ms]\tCO2 [ppm]\r\n", ReadFileBytes(stamped.Path()));
    ASSERT_EQ(CString(), m_history.StartFileLog(L"values", folder, 2, false, {L"CO2"}));
    EXPECT_EQ("Time\tOffset [ms]\tCO2 [ppm]\r\n", ReadFileBytes(bare.Path()));

    // A missing folder is not created: the start fails, names the full path and sets m_logError.
    const CString missing = folder + L"\\no such folder";
    EXPECT_EQ(CString(L"Could not open/create file: ") + missing + L"\\x.txt",
              m_history.StartFileLog(L"x.txt", missing, 0, false, {L"CO2"}));
    EXPECT_TRUE(m_history.m_logError);
    m_history.CloseLogFile();
}

TEST_F(MeasHistoryTest, LogNeverReadsASeriesPastItsEnd)
{
    m_link.AddDisplayValue(L"CO2", L"ppm");
    ConnectAndFill();
    TempFile file(L"short.txt");
    const CString folder = file.Path().Left(file.Path().ReverseFind(L'\\'));
    ASSERT_EQ(CString(), m_history.StartFileLog(L"short.txt", folder, 0, false, {L"CO2"}));
    // Adds a time without a sample, leaving two times for one CO2 value. The row for the second
    // time cannot be written, so the error is set and the file keeps its header alone.
    m_history.m_sampleTimes.push_back(6000);
    m_history.WriteLogRows(1);
    EXPECT_TRUE(m_history.m_logError);
    m_history.CloseLogFile();
    EXPECT_EQ("Time\tOffset [ms]\tCO2 [ppm]\r\n", ReadFileBytes(file.Path()));
}

TEST_F(MeasHistoryTest, LogSizeText)
{
    ConnectAndFill();
    // Set directly, so the text can be checked without a file.
    m_history.m_loggingActive = 1;
    // Sizes below 2048 are shown in bytes, larger ones in units of 1024 rounded to the nearest,
    // with halves going down: 2560 is 2.5 and gives 2, 2561 gives 3.
    const std::pair<uint32_t, const wchar_t*> rows[] = {
        {0, L"0"}, {2047, L"2047"}, {2048, L"2 k"}, {2560, L"2 k"}, {2561, L"3 k"}};
    for (const auto& [size, text] : rows) {
        m_history.m_logSize = size;
        EXPECT_EQ(CString(text), m_history.GetLogSizeText()) << size;
    }
    // m_logSize still holds 2561, so the empty text comes from the flag.
    m_history.m_loggingActive = 0;
    EXPECT_EQ(CString(), m_history.GetLogSizeText());
}

} // namespace
