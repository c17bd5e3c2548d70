// CMeasHistory. Sections: meter-state events and samples; range queries; variable registration;
// PC value log.
#include "meter/MeasHistory.h"

#include "meter/MeterLink.h"
#include "sensorlink/protocols/LinkClock.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;
// Added before the integer division by 1000 to round to the nearest second, with an exact half
// going down: 1500 ms gives 1 s, 1501 ms gives 2 s.
constexpr uint32_t kRoundToSecond = 499;
constexpr uint32_t kLogSizeInBytesBelow = 2048;
constexpr uint32_t kBytesPerKilobyte = 1024;

int64_t SystemCalendarNow()
{
    return _time64(nullptr);
}

// Local calendar time as text; empty when the time cannot be converted.
CString FormatLocalTime(int64_t seconds, const wchar_t* format)
{
    __time64_t time = seconds;
    tm local{};
    if (_localtime64_s(&local, &time) != 0)
        return CString();
    wchar_t text[64] = {};
    // wcsftime returns 0 when the result does not fit the buffer, whose content is then not
    // usable.
    if (wcsftime(text, sizeof text / sizeof text[0], format, &local) == 0)
        return CString();
    return CString(text);
}

} // namespace

CMeasHistory::CMeasHistory() : m_calendarClock(&SystemCalendarNow)
{
    m_sampleTimes.reserve(kMaxSamples);
}

CMeasHistory::~CMeasHistory()
{
    CloseLogFile();
}

// ---- Meter-state events and samples ----

void CMeasHistory::OnMeterState(int32_t code)
{
    // Sampling starts in two stages: new-value events call FirstFill until it succeeds and sets
    // m_filled, and from then on they call AppendSamples. The samples survive a lost connection
    // and are dropped only at the next connect, so the graph can still show them.
    switch (code) {
    case 1:
        m_connected = 1;
        m_filled = 0;
        Reset();
        break;
    case 2:
        CloseLogFile();
        m_connected = 0;
        m_filled = 0;
        break;
    case 3:
        if (m_filled) {
            AppendSamples();
        } else if (GetMeterLink().GetConnectionInfo() == CMeterLink::kConnected) {
            // While the link still follows the meter's counter the sample times are not yet final.
            const int sync = GetMeterLink().GetSyncState();
            if (sync == 1 || sync == 3)
                FirstFill();
        }
        break;
    default:
        break;
    }
}

// Leaves m_filled and m_wallOrigin alone: the callers set the flag, and FirstFill computes the
// wall origin once it has a sample.
void CMeasHistory::Reset()
{
    m_series.clear();
    m_trimmed = 0;
    m_timeOrigin = 0;
    m_firstTime = 0;
    m_lastTime = 0;
    m_visibleCount = 0;
    m_sampleTimes.clear();
    m_sampleTimes.reserve(kMaxSamples);
}

// Starts the history from the newest sample of the hand-over only; older ones are not kept. That
// sample's time becomes the origin to which later offsets refer.
void CMeasHistory::FirstFill()
{
    std::map<CString, std::vector<float>> taken;
    std::vector<uint32_t> times;
    GetMeterLink().TakeValueHistory(taken, times);
    // m_filled stays 0 here, so the next new-value event tries again.
    if (times.empty())
        return;
    Reset();
    for (const auto& [name, values] : taken) {
        HistorySeries& series = m_series[name];
        series.ReserveLevels();
        if (!values.empty())
            series.m_samples.push_back(values.back());
    }
    m_sampleTimes.push_back(times.back());
    m_timeOrigin = m_firstTime = m_lastTime = times.back();
    m_filled = 1;
    // Unsigned subtraction keeps the elapsed time right even if the link clock wrapped between the
    // sample and now.
    const uint32_t sinceOrigin = TheLinkClock().Now() - m_timeOrigin;
    // Ties the origin to calendar time by going back from now: a sample taken 2600 ms ago gives
    // (2600 + 499) / 1000 = 3 seconds to subtract.
    m_wallOrigin = m_calendarClock() - (sinceOrigin + kRoundToSecond) / kMillisecondsPerSecond;
}

void CMeasHistory::AppendSamples()
{
    std::map<CString, std::vector<float>> taken;
    std::vector<uint32_t> times;
    GetMeterLink().TakeValueHistory(taken, times);
    const uint32_t count = static_cast<uint32_t>(times.size());
    // The number of values must match the series set up by FirstFill; otherwise the batch is
    // ignored as a whole, which keeps the series and the sample times the same length.
    if (count == 0 || taken.size() != m_series.size())
        return;
    // Trimming comes first, so the indexes have finished shifting before new samples are added at
    // the end.
    TrimOldest(count);
    for (const auto& [name, values] : taken) {
        auto found = m_series.find(name);
        if (found == m_series.end())
            continue;
        found->second.m_samples.insert(found->second.m_samples.end(), values.begin(), values.end());
        // Brings the series' summaries up to date with the samples just added; QueryHistoryRange
        // reads them instead of the samples for whole blocks.
        found->second.AggregateNew();
    }
    m_sampleTimes.insert(m_sampleTimes.end(), times.begin(), times.end());
    m_lastTime = times.back();
    // Must come last, since the rows are taken from the tail of the series and of the sample
    // times.
    WriteLogRows(count);
}

void CMeasHistory::TrimOldest(uint32_t count)
{
    // The first series stands for all of them, as they grow and shrink together.
    const size_t held = m_series.empty() ? 0 : m_series.begin()->second.m_samples.size();
    if (held + count < kMaxSamples)
        return;
    for (auto& [name, series] : m_series) {
        if (series.m_samples.size() >= kTrimBlock)
            series.DropOldestBlock();
    }
    // Drops as many times as samples, so that index i keeps meaning the same moment in
    // m_sampleTimes and in each series.
    if (m_sampleTimes.size() >= kTrimBlock)
        m_sampleTimes.erase(m_sampleTimes.begin(), m_sampleTimes.begin() + kTrimBlock);
    if (!m_sampleTimes.empty()) {
        m_firstTime = m_sampleTimes.front();
        // The origin moves on by whole seconds so that both origins shift by exactly the same
        // amount. With the origin at 10000 and a new first sample at 73400, both advance 63 s, the
        // origin becomes 73000 and the sample's offset 400. Moving it along also keeps the offsets
        // of a long recording within 32 bits.
        const uint32_t seconds = (m_firstTime - m_timeOrigin) / kMillisecondsPerSecond;
        m_wallOrigin += seconds;
        m_timeOrigin += seconds * kMillisecondsPerSecond;
    }
    m_trimmed = 1;
}

// ---- Range queries ----

namespace {

// Needs first < end and end within the samples, because it reads samples[first] and divides by the
// count. QueryHistoryRange ensures both.
HistoryAggregate ScanSamples(const std::vector<float>& samples, uint32_t first, uint32_t end)
{
    HistoryAggregate result{samples[first], 0.0f, samples[first]};
    float sum = 0.0f;
    for (uint32_t i = first; i < end; ++i) {
        result.m_minimum = std::min(result.m_minimum, samples[i]);
        result.m_maximum = std::max(result.m_maximum, samples[i]);
        sum += samples[i];
    }
    result.m_average = sum / static_cast<float>(end - first);
    return result;
}

// Leaves the average out, as it can only be merged by sample count, which the caller tracks in its
// own sum and weight.
void Include(HistoryAggregate& into, const HistoryAggregate& part)
{
    into.m_minimum = std::min(into.m_minimum, part.m_minimum);
    into.m_maximum = std::max(into.m_maximum, part.m_maximum);
}

} // namespace

HistoryAggregate QueryHistoryRange(const HistorySeries& series, uint32_t first, uint32_t end, int levels)
{
    // A range reaching past the samples is cut to them, so a stale graph range reads nothing foreign.
    end = std::min<uint32_t>(end, static_cast<uint32_t>(series.m_samples.size()));
    // An empty range gives a default aggregate, so callers need not check beforehand.
    if (first >= end)
        return HistoryAggregate{};
    levels = std::clamp(levels, 0, HistorySeries::kLevels);
    // Each level summarises blocks of 8^level samples. The search goes from the coarsest level
    // down to the first whose blocks split the range; there whole blocks come from the pyramid and
    // the ragged ends recurse one level lower. For [5, 30) at level 1: head [5, 8) weighs 3,
    // blocks 1 and 2 weigh 16, tail [24, 30) weighs 6, together 25 samples.
    for (int level = levels; level >= 1; --level) {
        const uint32_t block = 1u << (3 * level);
        if (first / block != (end - 1) / block) {
            // Inverted limits, so that the first part included replaces both.
            HistoryAggregate result{1e30f, 0.0f, -1e30f};
            float sum = 0.0f;
            uint32_t weight = 0;
            uint32_t j = first / block;
            const uint32_t e = end / block;
            if (first % block != 0) {
                ++j;
                const HistoryAggregate head = QueryHistoryRange(series, first, j * block, level - 1);
                weight = j * block - first;
                sum = head.m_average * static_cast<float>(weight);
                Include(result, head);
            }
            // May run zero times: [5, 12) crosses the boundary at 8 but holds no whole block, so
            // head and tail cover it.
            for (uint32_t m = j; m < e; ++m) {
                const HistoryAggregate entry = series.Entry(level, m);
                Include(result, entry);
                sum += entry.m_average * static_cast<float>(block);
                weight += block;
            }
            if (end % block != 0) {
                const HistoryAggregate tail = QueryHistoryRange(series, e * block, end, level - 1);
                Include(result, tail);
                sum += tail.m_average * static_cast<float>(end - e * block);
                weight += end - e * block;
            }
            result.m_average = sum / static_cast<float>(weight);
            return result;
        }
        // The range lies within one block here, so aligned ends mean it is exactly that block: [8,
        // 16) is entry 1 of level 1.
        if (first % block == 0 && end % block == 0)
            return series.Entry(level, first / block);
    }
    // With at least one level in use, what gets here is part of a single block of 8, at most 7
    // samples. With levels at 0 the whole range is scanned.
    return ScanSamples(series.m_samples, first, end);
}

// ---- Variable registration ----

void CMeasHistory::RegisterVariables(std::vector<CString>& names, std::vector<CString>& graphable, bool force)
{
    names.clear();
    graphable.clear();
    if (!m_connected && !force)
        return;
    std::vector<CMeasData> values;
    GetMeterLink().GetDisplayValues(values);
    for (const CMeasData& value : values) {
        names.push_back(value.m_name);
        if (!value.m_noGraph)
            graphable.push_back(value.m_name);
    }
}

// ---- PC value log ----

CString CMeasHistory::StartFileLog(const CString& fileName, const CString& folder, int mode, bool replay,
                                   const std::vector<CString>& valueNames)
{
    // Both refusals return before anything is changed, so a log already running continues.
    if (!m_connected)
        return CString(L"Could not start logging. Not connected to a meter.");
    if (!m_filled)
        return CString(L"Could not start logging. Not yet synchronized to device.");

    CString path = folder + L"\\";
    if (mode == 2) {
        const CString stamp = FormatLocalTime(m_calendarClock(), L"_%Y-%m-%d_%H.%M.%S");
        // The stamp goes before the last dot to preserve the extension: "a.b.txt" becomes "a.b",
        // the stamp, then ".txt". A name without a dot gets it at the end.
        const int dot = fileName.ReverseFind(L'.');
        if (dot < 0)
            path += fileName + stamp;
        else
            path += fileName.Left(dot) + stamp + fileName.Mid(dot);
    } else {
        path += fileName;
    }

    CString header(L"Time\tOffset [ms]");
    std::vector<CMeasData> values;
    GetMeterLink().GetDisplayValues(values);
    m_loggedColumns.clear();
    // A name is logged only if it has both a series and a display value. BuildLogRow looks the
    // series up with at(), which throws for a missing name, and the header cells must match
    // m_loggedColumns in number and order.
    for (const CString& name : valueNames) {
        if (m_series.find(name) == m_series.end())
            continue;
        auto value = std::find_if(values.begin(), values.end(),
                                  [&name](const CMeasData& candidate) { return candidate.m_name == name; });
        if (value == values.end())
            continue;
        m_loggedColumns.push_back(ValueColumn{name, value->GetLabelWithUnit(), value->m_colour});
        header += L"\t" + name + L" [" + value->GetUnit() + L"]";
    }
    header += L"\n";

    // CloseLogFile clears m_loggedColumns, so the new list is set aside while the previous log is
    // closed.
    std::vector<ValueColumn> columns = std::move(m_loggedColumns);
    CloseLogFile();
    m_loggedColumns = std::move(columns);
    // Binary mode: the line ends and the one byte per character are written here, not by the runtime.
    if (_wfopen_s(&m_logFile, path.GetString(), mode == 1 ? L"ab" : L"wb") != 0 || m_logFile == nullptr) {
        m_logFile = nullptr;
        m_logError = 1;
        CString message;
        message.Format(L"Could not open/create file: %s", path.GetString());
        return message;
    }
    // The seek is needed because the position after opening for append need not be the end yet. A
    // file with content gets an empty line between the old log and the new header.
    if (mode == 1 && _fseeki64(m_logFile, 0, SEEK_END) == 0 && _ftelli64(m_logFile) > 0)
        header = L"\n" + header;
    if (!WriteLogText(header))
        m_logError = 1;
    UpdateLogSize();
    m_loggingActive = 1;
    // Replay writes the samples still held, from the oldest on, before new ones follow.
    if (replay)
        WriteLogRows(static_cast<uint32_t>(m_sampleTimes.size()));
    return CString();
}

CString CMeasHistory::BuildLogRow(size_t sample) const
{
    const uint32_t offset = m_sampleTimes[sample] - m_timeOrigin;
    // Rounded to the nearest second, while the next column has the exact offset: 2600 ms shows as
    // the origin plus 3 s and as 2600.
    CString row = FormatLocalTime(m_wallOrigin + (offset + kRoundToSecond) / kMillisecondsPerSecond,
                                  L"%Y-%m-%d %H:%M:%S");
    row.AppendFormat(L"\t%u", offset);
    for (const ValueColumn& column : m_loggedColumns)
        row.AppendFormat(L"\t%.2f", static_cast<double>(m_series.at(column.m_name).m_samples[sample]));
    row += L"\n";
    return row;
}

void CMeasHistory::WriteLogRows(uint32_t count)
{
    // After an error no more rows are written until CloseLogFile clears the flag, so the file has
    // no gap in its middle.
    if (count == 0 || m_logFile == nullptr || m_logError)
        return;
    const size_t held = m_sampleTimes.size();
    if (count > held) {
        m_logError = 1;
        return;
    }
    // Every series grows with the sample times; one that lags would be read past its end, so such a
    // hand-over counts as missing rows.
    for (const ValueColumn& column : m_loggedColumns) {
        auto series = m_series.find(column.m_name);
        if (series == m_series.end() || series->second.m_samples.size() < held) {
            m_logError = 1;
            return;
        }
    }
    // Writes the newest rows: with 100 held and a count of 3, indexes 97 to 99.
    for (size_t i = held - count; i < held; ++i) {
        if (!WriteLogText(BuildLogRow(i))) {
            m_logError = 1;
            return;
        }
    }
    UpdateLogSize();
}

// Converts the whole text first, so a character above 255 fails the call before any byte is
// written.
bool CMeasHistory::WriteLogText(const CString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.GetLength()) + 8);
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c > 0xFF)
            return false;
        if (c == L'\n')
            bytes += '\r';
        bytes += static_cast<char>(c);
    }
    // Flushed on every call, so that finished rows do not wait in the runtime's buffer and a write
    // error shows up at the row that caused it.
    return fwrite(bytes.data(), 1, bytes.size(), m_logFile) == bytes.size() && fflush(m_logFile) == 0;
}

void CMeasHistory::UpdateLogSize()
{
    const int64_t position = _ftelli64(m_logFile);
    m_logSize = position < 0 ? 0 : static_cast<uint32_t>(position);
}

// Also valid with no file open, when it only resets the state. Clearing m_logError lets the next
// log start afresh.
void CMeasHistory::CloseLogFile()
{
    if (m_logFile != nullptr)
        fclose(m_logFile);
    m_logFile = nullptr;
    m_logSize = 0;
    m_loggedColumns.clear();
    m_loggingActive = 0;
    m_logError = 0;
}

CString CMeasHistory::GetLogSizeText() const
{
    CString text;
    if (!m_connected || !m_loggingActive)
        return text;
    // Exact bytes below 2048, then kilobytes rounded to the nearest: 2560 gives "2 k" and 2561
    // gives "3 k".
    if (m_logSize < kLogSizeInBytesBelow)
        text.Format(L"%d", static_cast<int>(m_logSize));
    else
        text.Format(L"%d k", static_cast<int>((m_logSize + 511) / kBytesPerKilobyte));
    return text;
}
