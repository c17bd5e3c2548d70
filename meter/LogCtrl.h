// LogCtrl: the sensor's own data logger. It mirrors the logger settings, changes them by name,
// clears the log, reads the whole log memory in chunks through the link's extra reads and cuts it
// into records, and gives each record's tree text and export line. It has no descriptor table and
// so adds nothing to configuration files. Called by the logger page, its read-progress dialog and
// its export command.
#pragma once

#include "meter/AnyCalib.h"
#include "meter/LogColumn.h"
#include "sensorlink/Range.h"

#include <vector>

// A record: kind in the high nibble of byte 0, status in byte 1, then a time or the data fields.
using LogRecord = std::vector<BYTE>;

// How an export ended: a file that could not be created is told apart from a failed write, which
// leaves a partial file behind, and from a text the one-byte file cannot carry.
enum class LogExportResult
{
    Written,
    NotCreated,
    NotWritten,
    NotEncoded,
};

class LogCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = -1;
    // Memory kind 1 (EEPROM) in an address's top byte.
    static constexpr uint32_t kEepromAddress = 0x1000000;

    LogCtrl() : CAnyCalib(kKind, nullptr) {}

    void Refresh(bool full) override;

    // ---- Settings ----
    bool ClearLog();
    bool SetActiveByProgram(bool on);
    bool SetClockNow();
    bool SetPeriods(double startDelay, double period);

    // ---- Log reading ----
    bool StartReadLog();
    // One step of the read; true when it has ended (finished, cancelled or the meter went away).
    bool PollLogRead(bool cancel);
    void ReadNextChunk();
    void ParseLog();

    // ---- Records, texts and export (LogRecords.cpp) ----
    CString GetRecordText(size_t index) const;
    // Sets the columns' widths, which the rows build on: make the header first.
    CString FormatExportHeader();
    CString FormatExportRow(size_t index) const;
    int GetRecordKind(size_t index) const;
    // The end of the part that starts at a measurement start: the next power on, measurement start
    // or end marker (or the end of the log).
    size_t GetSelectedPartEnd(size_t first) const;
    // Writes "MeterID", the header and the rows of records [first, end) (data records only when
    // asked) as 8-bit text with CR LF line ends.
    LogExportResult ExportLog(const CString& path, const CString& meterId, size_t first, size_t end, bool dataOnly);

    BYTE m_periodsPresent = 0;
    BYTE m_clockPresent = 0;
    BYTE m_periodsWritable = 0;
    BYTE m_clockWritable = 0;
    BYTE m_startStopWritable = 0;
    BYTE m_memoryReadable = 0;
    BYTE m_clearWritable = 0;
    BYTE m_active = 0;
    BYTE m_activeByProgram = 0;
    BYTE m_activeByJumper = 0;
    CString m_startDelayText;
    CString m_logPeriodText;
    CString m_clockText;
    int32_t m_logType = 0;
    uint32_t m_startAddress = 0;
    uint32_t m_endAddress = 0;
    uint32_t m_recordSize = 0;
    uint32_t m_readStart = 0;
    uint32_t m_readEnd = 0;
    uint32_t m_readRecordSize = 0;
    std::vector<LogColumn> m_dataColumns;
    LogColumn m_timestampColumn;
    BYTE m_readRunning = 0;
    // Records from a finished read are available; a new connection withdraws them.
    BYTE m_logLoaded = 0;
    BYTE m_chunkOutstanding = 0;
    BYTE m_wrapped = 0;
    int32_t m_progress = 0;
    CRange m_loadedMemory;
    uint32_t m_chunkSize = 0;
    uint32_t m_chunkAddress = 0;
    uint32_t m_nextAddress = 0;
    std::vector<LogRecord> m_records;
    CString m_parseMessage;

private:
    void ReadColumnLayout();
    void FinishRead();
    void ParseRecordLog(const std::vector<BYTE>& bytes);
    void ParseWordRingLog(const std::vector<BYTE>& bytes);
    bool ChunkHoldsEndMarker(const std::vector<BYTE>& chunk) const;
    void AddMessageOnce(const wchar_t* message, bool& added);
};
