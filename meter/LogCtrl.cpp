// LogCtrl. Sections: settings; log reading; parsing. The record texts and the export are in
// LogRecords.cpp.
#include "meter/LogCtrl.h"

#include "meter/MeterLink.h"
#include "meter/MeterValueAccess.h"
#include "sensorlink/TimeText.h"

#include <algorithm>

namespace {

// A minimum above kFirstFieldOffset keeps the unsigned subtraction in ReadColumnLayout from
// wrapping, and a nonzero size is needed for the division in StartReadLog.
constexpr uint32_t kMinRecordSize = 6;
constexpr uint32_t kMaxRecordSize = 256;
constexpr uint32_t kMaxLogBytes = 0x20000;
constexpr uint32_t kChunkTarget = 1024;
constexpr int kMaxColumns = 16;
// Bytes 0 and 1 of every record are kind and status.
constexpr uint32_t kFirstFieldOffset = 2;
constexpr uint32_t kTimestampSize = 4;

// The kind sits in the high four bits of a record's first byte; the low four are ignored when
// kinds are compared.
constexpr BYTE kKindMask = 0xF0;
constexpr BYTE kEndMarker = 0xF0;
constexpr BYTE kTimestampKind = 0x10;

// The word ring log: three parallel sections, each a ring of 673 words.
constexpr size_t kSectionBytes = 1536;
// Byte position of word 672, the last of a section's 673 words. The bytes from 1346 up to the next
// section at 1536 are not parsed.
constexpr size_t kLastWordPosition = 1344;
constexpr size_t kRingLogBytes = 3 * kSectionBytes;
// 2015-01-01 00:00:00 in seconds since 2000, the ring log's fixed start.
constexpr BYTE kRingStartRecord[] = {0x30, 0xFF, 0x1C, 0x37, 0x4A, 0x80, 0x00, 0x00};

// The messages begin with a blank because they are appended to one another in m_parseMessage.
const wchar_t* const kNoEndRecord = L" No end record found.";
const wchar_t* const kNoData = L" No data in log.";
const wchar_t* const kBadRecord = L" Bad record found.";

// Hands back the number and also leaves the value with the caller, who can then tell an absent
// variable from a zero.
uint32_t ValueUInt(const CString& name, CMeasData& value)
{
    ReadValueByName(name, value);
    return value.GetValueUInt();
}

bool IsBadKind(BYTE kind)
{
    switch (kind) {
    case 0x50:
    case 0x60:
    case 0x70:
    case 0xB0:
    case 0xC0:
    case 0xD0:
    case 0xE0:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Settings ----

void LogCtrl::Refresh(bool)
{
    if (!m_connected) {
        m_periodsPresent = m_clockPresent = m_periodsWritable = m_clockWritable = 0;
        m_startStopWritable = m_memoryReadable = m_clearWritable = 0;
        m_active = m_activeByProgram = m_activeByJumper = 0;
        // A read cannot go on without the meter; the progress dialog sees it end at its next poll.
        m_readRunning = 0;
        m_chunkOutstanding = 0;
        m_progress = 0;
        m_startDelayText.Empty();
        m_logPeriodText.Empty();
        m_clockText.Empty();
        return;
    }
    CMeasData jumper, program, clear, startSleep, period, clock, start, end, recordSize, type;
    ReadValueByName(L"Log_ActiveJmp", jumper);
    ReadValueByName(L"Log_ActivePgm", program);
    ReadValueByName(L"Log_ClearLog", clear);
    ReadValueByName(L"Log_StartSleep", startSleep);
    ReadValueByName(L"Log_LogPeriod", period);
    ReadValueByName(L"Log_LogRTC", clock);
    ReadValueByName(L"Log_AddrStart", start);
    ReadValueByName(L"Log_AddrEnd", end);
    ReadValueByName(L"Log_RecSize", recordSize);
    ReadValueByName(L"Log_LogType", type);

    m_periodsPresent = IsValuePresent(startSleep) || IsValuePresent(period);
    m_clockPresent = IsValuePresent(clock);
    m_periodsWritable = m_periodsPresent && IsValueWritable(period);
    m_clockWritable = m_clockPresent && IsValueWritable(clock);
    m_startStopWritable = IsValueWritable(program);
    m_clearWritable = IsValueWritable(clear);
    m_startDelayText = IsValuePresent(startSleep) ? ValueText(startSleep) : CString();
    m_logPeriodText = IsValuePresent(period) ? ValueText(period) : CString();

    m_activeByJumper = jumper.GetValueUInt() != 0;
    m_activeByProgram = program.GetValueUInt() != 0;
    m_active = m_activeByJumper || m_activeByProgram;
    m_clockText = m_clockPresent ? FormatTime2000(static_cast<int32_t>(clock.GetValueUInt())) : CString();
    // A missing type, or one of 2 and above, falls back to 0, which selects the record log parser.
    m_logType =
        IsValuePresent(type) && type.GetValueUInt() < 2 ? static_cast<int32_t>(type.GetValueUInt()) : 0;

    m_memoryReadable = IsValuePresent(start) && IsValuePresent(end) && IsValuePresent(recordSize);
    if (m_memoryReadable) {
        m_startAddress = start.GetValueUInt();
        m_endAddress = end.GetValueUInt();
        m_recordSize = recordSize.GetValueUInt();
        // The order of the tests matters: the unsigned difference of the addresses is taken only
        // once start is known to be below end. At least one whole record must fit.
        m_memoryReadable = m_recordSize >= kMinRecordSize && m_recordSize <= kMaxRecordSize &&
                           m_startAddress < m_endAddress && m_endAddress - m_startAddress >= m_recordSize &&
                           m_endAddress - m_startAddress <= kMaxLogBytes;
    }
}

bool LogCtrl::ClearLog()
{
    if (!m_clearWritable || m_active || m_readRunning)
        return false;
    return WriteAndRefresh(L"Log_ClearLog", 0.0);
}

bool LogCtrl::SetActiveByProgram(bool on)
{
    // Asking for the state already set is refused too, so false does not always mean that a write
    // failed.
    if (!m_startStopWritable || (on == (m_activeByProgram != 0)))
        return false;
    return WriteAndRefresh(L"Log_ActivePgm", on ? 1.0 : 0.0);
}

bool LogCtrl::SetClockNow()
{
    if (!m_clockWritable || m_active)
        return false;
    return WriteAndRefresh(L"Log_LogRTC", static_cast<double>(static_cast<uint32_t>(SecondsSince2000())));
}

bool LogCtrl::SetPeriods(double startDelay, double period)
{
    if (!m_periodsWritable || m_active)
        return false;
    return WriteAndRefresh(WriteLabels{L"Start sleep", L"Log period"}, L"Log_LogPeriod", startDelay, period);
}

// ---- Log reading ----

bool LogCtrl::StartReadLog()
{
    // The log must be stopped, no other read of this control may run and the link's extra read
    // must be idle, since the chunks travel through that one channel.
    if (!m_connected || !m_memoryReadable || m_active || m_readRunning || !GetMeterLink().IsExtraReadIdle())
        return false;
    m_readRunning = 1;
    m_logLoaded = 0;
    m_loadedMemory.Clear();
    // Range and record size are copied because a Refresh during the read may change the originals,
    // while chunking and parsing must keep to one set of values.
    m_readStart = m_startAddress;
    m_readEnd = m_endAddress;
    m_readRecordSize = m_recordSize;
    m_progress = 0;
    ReadColumnLayout();
    // Rounds the 1024-byte target to the nearest whole number of records: size 200 gives 5 records
    // or 1000 bytes, size 6 gives 171 records or 1026 bytes. Whole records let ChunkHoldsEndMarker
    // start each chunk on a record boundary.
    m_chunkSize = ((m_readRecordSize / 2 + kChunkTarget) / m_readRecordSize) * m_readRecordSize;
    m_chunkAddress = m_nextAddress = m_readStart;
    ReadNextChunk();
    return true;
}

void LogCtrl::ReadColumnLayout()
{
    m_dataColumns.clear();
    m_timestampColumn.Reset();
    uint32_t offset = kFirstFieldOffset;
    for (int i = 0; i < kMaxColumns; ++i) {
        CString layoutName;
        layoutName.Format(L"Log_Data%d_AddrSize", i);
        CMeasData layoutValue;
        const uint32_t layout = ValueUInt(layoutName, layoutValue);
        if (!IsValuePresent(layoutValue))
            break;
        const uint32_t size = layout >> 16;
        // The offset never passes the record size, so the subtraction cannot wrap. In an 8-byte
        // record a 4-byte field at 2 and a 2-byte field at 6 fill it, and any further nonzero size
        // ends the scan.
        if (size > m_readRecordSize - offset)
            break;
        if (size == 0)
            continue;
        LogColumn column;
        column.m_layout = layout;
        column.m_offset = static_cast<int32_t>(offset);
        CString descriptionName;
        descriptionName.Format(L"Log_DFact_%08X", layout);
        ReadValueByName(descriptionName, column.m_description);
        column.m_name = column.m_description.GetShownName();
        // Name and size must both match; a "Timestamp" of another size is kept as an ordinary data
        // column.
        if (column.m_name == L"Timestamp" && size == kTimestampSize)
            m_timestampColumn = column;
        else
            m_dataColumns.push_back(column);
        offset += size;
    }
}

void LogCtrl::ReadNextChunk()
{
    // The last chunk is cut at the end of the range and may be shorter than m_chunkSize.
    const uint32_t n = std::min(m_readEnd - m_nextAddress, m_chunkSize);
    if (n == 0)
        return;
    // Stays below 100 here because the next address is still short of the end; FinishRead sets the
    // 100.
    m_progress = static_cast<int32_t>(static_cast<uint64_t>(m_nextAddress - m_readStart) * 100 /
                                      (m_readEnd - m_readStart));
    GetMeterLink().RequestExtraRead(CRange(m_nextAddress | kEepromAddress, n));
    m_chunkAddress = m_nextAddress;
    m_nextAddress += n;
    m_chunkOutstanding = 1;
}

// Called repeatedly until it returns true, which means the read has ended, whether finished,
// cancelled or disconnected. Each call takes in at most one chunk and requests at most one more.
bool LogCtrl::PollLogRead(bool cancel)
{
    // A disconnect ends the read: no requested chunk will come any more.
    if (!m_readRunning)
        return true;
    if (m_chunkOutstanding) {
        // A cancel also waits here until the requested chunk has arrived, so the link is not left
        // with data nobody takes.
        if (!GetMeterLink().IsExtraReadComplete())
            return false;
        const CRange chunk = GetMeterLink().TakeExtraReadData();
        // Decided once, on the first chunk: a record log whose first record is a timestamp, such
        // as first byte 0x13, counts as wrapped.
        if (m_logType == 0 && m_loadedMemory.IsEmpty()) {
            const std::vector<BYTE> first = chunk.GetData(m_readStart | kEepromAddress, 1);
            m_wrapped = !first.empty() && (first[0] & kKindMask) == kTimestampKind;
        }
        m_loadedMemory.Add(chunk);
        m_chunkOutstanding = 0;
        // Without a wrap nothing after the end marker matters, so the read can stop early. A
        // wrapped log continues past its marker with older records and has to be read to the end.
        if (m_logType == 0 && !m_wrapped &&
            ChunkHoldsEndMarker(
                chunk.GetData(m_chunkAddress | kEepromAddress, m_nextAddress - m_chunkAddress))) {
            FinishRead();
            return true;
        }
    }
    if (cancel) {
        m_progress = 0;
        m_readRunning = 0;
        return true;
    }
    if (m_nextAddress >= m_readEnd) {
        FinishRead();
        return true;
    }
    ReadNextChunk();
    return false;
}

bool LogCtrl::ChunkHoldsEndMarker(const std::vector<BYTE>& chunk) const
{
    // A trailing piece shorter than a record is not examined.
    for (size_t at = 0; at + m_readRecordSize <= chunk.size(); at += m_readRecordSize) {
        if ((chunk[at] & kKindMask) == kEndMarker)
            return true;
    }
    return false;
}

void LogCtrl::FinishRead()
{
    ParseLog();
    m_readRunning = 0;
    m_logLoaded = 1;
    m_progress = 100;
}

// ---- Parsing ----

void LogCtrl::ParseLog()
{
    m_parseMessage.Empty();
    m_records.clear();
    // Measured to m_nextAddress rather than to the range's end, because an early stop leaves the
    // rest unread.
    const std::vector<BYTE> bytes =
        m_loadedMemory.GetData(m_readStart | kEepromAddress, m_nextAddress - m_readStart);
    if (m_logType == 0)
        ParseRecordLog(bytes);
    else
        ParseWordRingLog(bytes);
}

void LogCtrl::AddMessageOnce(const wchar_t* message, bool& added)
{
    if (!added)
        m_parseMessage += message;
    added = true;
}

// Collects records up to and including the end marker. In a wrapped log it starts just behind the
// marker and passes the end of the memory once.
void LogCtrl::ParseRecordLog(const std::vector<BYTE>& bytes)
{
    const size_t size = m_readRecordSize;
    if (size == 0 || bytes.size() < size)
        return;
    auto fits = [&bytes, size](size_t at) { return at + size <= bytes.size(); };
    size_t at = 0;
    bool wrapPending = false;
    if (m_wrapped) {
        size_t marker = 0;
        while (fits(marker) && (bytes[marker] & kKindMask) != kEndMarker)
            marker += size;
        if (!fits(marker)) {
            m_parseMessage += kNoEndRecord;
            return;
        }
        at = marker + size;
        // With 8-byte records in 32 bytes and the marker at 16, parsing visits 24, 0, 8 and 16. If
        // the marker is the last record, nothing follows it, so parsing starts at 0 with no wrap
        // left to make.
        wrapPending = fits(at);
        if (!wrapPending)
            at = 0;
    }
    bool badReported = false;
    for (;;) {
        const LogRecord record(bytes.begin() + static_cast<ptrdiff_t>(at),
                               bytes.begin() + static_cast<ptrdiff_t>(at + size));
        m_records.push_back(record);
        const BYTE kind = record[0] & kKindMask;
        if (kind == kEndMarker)
            return;
        // A bad record is reported once but kept in the list, and parsing goes on with the next
        // one.
        if (IsBadKind(kind))
            AddMessageOnce(kBadRecord, badReported);
        at += size;
        if (!fits(at)) {
            // Running off the end a second time, or at all without a wrap, means no marker was
            // met; the records gathered so far remain.
            if (!wrapPending) {
                m_parseMessage += kNoEndRecord;
                return;
            }
            wrapPending = false;
            at = 0;
        }
    }
}

// Turns the ring into the same kind of record list as ParseRecordLog, walking from high positions
// to low and framing the words with a start and an end record.
void LogCtrl::ParseWordRingLog(const std::vector<BYTE>& bytes)
{
    // The three sections must all have arrived; reading a shorter memory would run past the bytes.
    if (bytes.size() < kRingLogBytes) {
        m_parseMessage += kNoEndRecord;
        return;
    }
    m_wrapped = 1;
    size_t p = 0;
    // The word 0x7FFE marks the ring's boundary and is searched for in the first section only; the
    // other sections are read at the same positions.
    while (p <= kLastWordPosition && !(bytes[p] == 0x7F && bytes[p + 1] == 0xFE))
        p += 2;
    if (p > kLastWordPosition) {
        m_parseMessage += kNoEndRecord;
        return;
    }
    // A position counts as erased only when its word is 0xFFFF in all three sections.
    auto erased = [&bytes](size_t at) {
        for (size_t section = 0; section < 3; ++section) {
            const size_t base = section * kSectionBytes + at;
            if (bytes[base] != 0xFF || bytes[base + 1] != 0xFF)
                return false;
        }
        return true;
    };
    // An erased word just below the marker shows that the ring has not gone round. Position 0 is
    // tested first because p - 2 would wrap below zero.
    if (p == 0 || erased(p - 2))
        m_wrapped = 0;
    size_t q = 0;
    if (m_wrapped) {
        q = p - 2;
    } else {
        // Unwrapped data lies between the marker and the top position, so a marker at the top
        // leaves no words.
        if (p == kLastWordPosition) {
            m_parseMessage += kNoData;
            return;
        }
        q = kLastWordPosition;
    }
    // Bytes 2 to 5 hold 0x1C374A80, high byte first: 473385600 seconds, or 5479 days.
    m_records.emplace_back(std::begin(kRingStartRecord), std::end(kRingStartRecord));
    for (;;) {
        // Kind 0x00 and status 0xFF come first, then the word at q from each of the three
        // sections.
        m_records.push_back(LogRecord{0x00, 0xFF, bytes[q], bytes[q + 1], bytes[q + kSectionBytes],
                                      bytes[q + kSectionBytes + 1], bytes[q + 2 * kSectionBytes],
                                      bytes[q + 2 * kSectionBytes + 1]});
        // Steps down and jumps from 0 to the top until the marker is reached. Wrapped with p = 4,
        // the walk is 2, 0, 1344 and on down to 6; unwrapped with p = 1340 it is 1344 and 1342.
        q = q == 0 ? kLastWordPosition : q - 2;
        if (q == p)
            break;
    }
    // The closing record carries the computer's time at parsing, not a time stored in the log.
    const uint32_t now = static_cast<uint32_t>(SecondsSince2000());
    m_records.push_back(LogRecord{0x40, 0xFF, static_cast<BYTE>(now >> 24), static_cast<BYTE>(now >> 16),
                                  static_cast<BYTE>(now >> 8), static_cast<BYTE>(now), 0x00, 0x00});
}
