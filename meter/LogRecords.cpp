// LogCtrl's record texts and export: the one-line tree text of each record, the tab-separated
// export header and rows, and the export file.
#include "meter/LogCtrl.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/TimeText.h"
#include "sensorlink/ValueFormat.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// GetRecordKind masks off the low nibble of byte 0 before comparing with these, so a first byte of
// 0x35 counts as 0x30. A new kind therefore needs a value whose low nibble is zero.
constexpr int kKindData = 0x00;
constexpr int kKindTimestamp = 0x10;
constexpr int kKindPowerOn = 0x20;
constexpr int kKindMeasurementStart = 0x30;
constexpr int kKindMeasurementEnd = 0x40;
constexpr int kKindAbc = 0x80;
constexpr int kKindZeroCalibration = 0x90;
constexpr int kKindBackgroundCalibration = 0xA0;
constexpr int kKindEndMarker = 0xF0;
// The time follows the kind and status bytes. This holds for the event kinds; a data record keeps
// its time at the timestamp column's offset instead.
constexpr size_t kTimeOffset = 2;
constexpr size_t kTimeSize = 4;

// Tree text and export type of the kinds with a status (and for some a time).
struct KindTexts
{
    int m_kind;
    const wchar_t* m_tree;
    const wchar_t* m_export;
    // Must agree with m_tree: true needs a %s after the status conversion, false must have none,
    // because GetRecordText passes the time argument by this flag alone.
    bool m_hasTime;
};

// Data, end marker and unknown kinds have no row, so FindKind returns null for them and the
// callers handle those cases themselves.
constexpr KindTexts kKindTexts[] = {
    {kKindTimestamp, L"Timestamp, stat=0x%02X, t=%s", L"Timestamp", true},
    {kKindPowerOn, L"Power On, stat=0x%02X", L"Power_On", false},
    {kKindMeasurementStart, L"Measurement Start, stat=0x%02X, t=%s", L"Measurement_Start", true},
    {kKindMeasurementEnd, L"Measurement End, stat=0x%02X, t=%s", L"Measurement_End", true},
    {kKindAbc, L"ABC Completed, stat=0x%02X", L"ABC_Completed", false},
    {kKindZeroCalibration, L"Zero Calibration Completed, stat=0x%02X", L"Zero_Cal_Completed", false},
    {kKindBackgroundCalibration, L"Background Calibration Completed, stat=0x%02X", L"Bkg_Cal_Completed",
     false},
};

const KindTexts* FindKind(int kind)
{
    for (const KindTexts& texts : kKindTexts) {
        if (texts.m_kind == kind)
            return &texts;
    }
    return nullptr;
}

CString TimeText(const LogRecord& record, size_t offset)
{
    return FormatTime2000(BytesToInt(record, false, offset, kTimeSize));
}

// The description's value serves as the scale factor of the stored integer: a raw 250 with a
// factor of 0.1 gives 25.0.
double FieldValue(const LogRecord& record, const LogColumn& column)
{
    const int32_t raw = BytesToInt(record, true, static_cast<size_t>(column.m_offset), column.GetSize());
    return column.m_description.GetValue() * raw;
}

// The description's format applied to the value; a format that is not one numeric conversion is
// replaced by a plain one, so a database text can never make the formatting read a missing argument.
CString FieldText(const LogColumn& column, const LogRecord& record)
{
    return FormatValueText(column.m_description.m_format, FieldValue(record, column));
}

} // namespace

// A missing record reads as an end marker, so a scan such as GetSelectedPartEnd stops there and a
// data-only export skips it.
int LogCtrl::GetRecordKind(size_t index) const
{
    if (!m_logLoaded || index >= m_records.size() || m_records[index].empty())
        return kKindEndMarker;
    return m_records[index][0] & 0xF0;
}

CString LogCtrl::GetRecordText(size_t index) const
{
    CString text;
    if (!m_logLoaded || index >= m_records.size())
        return text;
    const LogRecord& record = m_records[index];
    const int kind = GetRecordKind(index);
    // A record of a single byte has no status and shows 0.
    const int status = record.size() > 1 ? record[1] : 0;
    if (kind == kKindData) {
        text = L"Data";
        // Offset 0 stands for "no timestamp column"; it cannot be a real field position because
        // byte 0 holds the kind.
        if (m_timestampColumn.m_offset != 0)
            text += L", t=" + TimeText(record, static_cast<size_t>(m_timestampColumn.m_offset));
        for (const LogColumn& column : m_dataColumns)
            text += L", " + column.m_name + L"=" + FieldText(column, record) + L" " +
                    column.m_description.GetUnit();
    } else if (const KindTexts* texts = FindKind(kind)) {
        if (texts->m_hasTime)
            text.Format(texts->m_tree, status, TimeText(record, kTimeOffset).GetString());
        else
            text.Format(texts->m_tree, status);
    } else if (kind == kKindEndMarker) {
        text = L"End Marker";
    } else {
        text = L"Bad Record";
    }
    return text;
}

CString LogCtrl::FormatExportHeader()
{
    CString header;
    if (!m_logLoaded)
        return header;
    header = m_timestampColumn.m_offset != 0 ? L"Date               \tStatus\tType              "
                                             : L"Status\tType              ";
    for (LogColumn& column : m_dataColumns) {
        CString cell;
        cell.Format(L"\t%s(%s)", column.m_name.GetString(), column.m_description.GetUnit().GetString());
        // The width includes the leading tab, as does the cell that FormatExportRow pads, so the
        // two lengths compare directly.
        column.m_width = cell.GetLength();
        header += cell;
    }
    return header;
}

CString LogCtrl::FormatExportRow(size_t index) const
{
    CString row;
    if (!m_logLoaded || index >= m_records.size())
        return row;
    const LogRecord& record = m_records[index];
    const int kind = GetRecordKind(index);
    const int status = record.size() > 1 ? record[1] : 0;
    const bool hasTimestamp = m_timestampColumn.m_offset != 0;
    // Blank date cell for records without a time, so that their status still falls under the
    // Status heading. It is empty when the log has no date column.
    const CString date = hasTimestamp ? L"                   \t" : L"";
    const KindTexts* texts = FindKind(kind);
    if (kind == kKindData) {
        if (hasTimestamp)
            row.Format(L"%s\t0x%02X",
                       TimeText(record, static_cast<size_t>(m_timestampColumn.m_offset)).GetString(), status);
        else
            row.Format(L"0x%02X", status);
        row += L"\tData              ";
        for (const LogColumn& column : m_dataColumns) {
            CString cell = L"\t" + FieldText(column, record);
            // Pads to the header cell but never cuts a longer value. With the header cell
            // "\tCO2(ppm)", 9 characters wide, the cell "\t415" gets five blanks.
            while (cell.GetLength() < column.m_width)
                cell += L" ";
            row += cell;
        }
    } else if (texts != nullptr && texts->m_hasTime) {
        const CString time = TimeText(record, kTimeOffset);
        // Without a date column the time would have no place, so it is appended to the type text
        // as ",t=".
        if (hasTimestamp)
            row.Format(L"%s\t0x%02X\t%s", time.GetString(), status, texts->m_export);
        else
            row.Format(L"0x%02X\t%s,t=%s", status, texts->m_export, time.GetString());
    } else if (texts != nullptr) {
        row.Format(L"%s0x%02X\t%s", date.GetString(), status, texts->m_export);
    } else {
        // These rows carry no status: the tab right after the date cell leaves the Status column
        // empty.
        row = date + (kind == kKindEndMarker ? L"\tEnd_Marker" : L"\tBad_Record");
    }
    return row;
}

// The search begins one past the given record, since that record is itself a measurement start and
// would end the part at once. The result is exclusive. For start, data, data, measurement end,
// start and first = 0 it is 4: a measurement end does not stop the scan and stays in the part.
size_t LogCtrl::GetSelectedPartEnd(size_t first) const
{
    size_t end = first + 1;
    while (end < m_records.size()) {
        const int kind = GetRecordKind(end);
        if (kind == kKindPowerOn || kind == kKindMeasurementStart || kind == kKindEndMarker)
            break;
        ++end;
    }
    // Needed when first is already at or past the last index, where first + 1 could exceed the
    // record count.
    return std::min(end, m_records.size());
}

// The whole text is built and converted in memory before the file is opened, so a text that cannot
// be encoded leaves an existing file at the path untouched.
LogExportResult LogCtrl::ExportLog(const CString& path, const CString& meterId, size_t first, size_t end,
                                   bool dataOnly)
{
    CString text = L"MeterID\t" + (meterId.IsEmpty() ? CString(L"Unknown") : meterId) + L"\n";
    // Must come before the rows: it stores the column widths that FormatExportRow pads to.
    text += FormatExportHeader() + L"\n";
    for (size_t i = first; i < end && i < m_records.size(); ++i) {
        if (!dataOnly || GetRecordKind(i) == kKindData)
            text += FormatExportRow(i) + L"\n";
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.GetLength()) * 2);
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // One byte per character: a code above 255 cannot be written.
        if (c > 0xFF)
            return LogExportResult::NotEncoded;
        // The file is opened in binary mode, so the carriage return is added here; text mode would
        // add a second one.
        if (c == L'\n')
            bytes += '\r';
        bytes += static_cast<char>(c);
    }
    FILE* file = nullptr;
    if (_wfopen_s(&file, path.GetString(), L"wb") != 0 || file == nullptr)
        return LogExportResult::NotCreated;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed in its own statement so that it happens even after a short write. Its result counts
    // too, because buffered bytes may reach the disk only now and fail there.
    const bool closed = fclose(file) == 0;
    return written && closed ? LogExportResult::Written : LogExportResult::NotWritten;
}
