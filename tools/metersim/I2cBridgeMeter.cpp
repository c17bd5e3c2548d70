// CI2cBridgeMeter. Sections: reports, I2C transfers, meter protocol.
#include "tools/metersim/I2cBridgeMeter.h"

namespace {

// This and the next two are bridge commands, found in byte 1 of a report. kReadRam has the same
// value as this one but is looked for in the meter's payload, so the two don't clash.
constexpr BYTE kBridgeSetup = 0x20;
constexpr BYTE kI2cWrite = 0x0A;
constexpr BYTE kI2cRead = 0x0B;
constexpr BYTE kBridgeAddress = 0x80;
constexpr BYTE kAck = 0x01;
// Meter commands fill the high half of the byte; the low half carries a length.
constexpr BYTE kReadRam = 0x20;
constexpr BYTE kReadEeprom = 0x40;
constexpr BYTE kWriteRam = 0x10;
constexpr BYTE kWriteEeprom = 0x30;

// The sum wraps at 256: 0x21 and 0xF0 give 0x11. The caller must keep the range inside the vector.
BYTE Sum8(const std::vector<BYTE>& bytes, size_t from, size_t count)
{
    BYTE sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum = static_cast<BYTE>(sum + bytes[i]);
    return sum;
}

} // namespace

CI2cBridgeMeter::CI2cBridgeMeter(const CMeterModel& model, CMeterMemory memory, int address)
    : CSimMeter(model, std::move(memory), address)
{
}

// Applies to reports queued from now on; those already waiting keep their size.
void CI2cBridgeMeter::SetReportLengths(USHORT input, USHORT output)
{
    m_inputLength = input;
    m_outputLength = output;
}

// ---- Reports ----

void CI2cBridgeMeter::OnOutputReport(const std::vector<BYTE>& report)
{
    // Logged before any check, so reports too short to be answered are in the log as well.
    m_outputLog.push_back(report);
    if (report.size() < 2)
        return;
    switch (report[1]) {
    case kBridgeSetup:
        QueueReport({0x00, kBridgeSetup, kAck, kAck});
        break;
    case kI2cWrite:
        OnI2cWrite(report);
        break;
    case kI2cRead:
        OnI2cRead(report);
        break;
    default:
        QueueReport({0x00, 0x00, 0x00});
        break;
    }
}

// Returns false and leaves the argument alone when nothing waits. An empty report that was queued
// still counts as one and returns true.
bool CI2cBridgeMeter::TakeInputReport(std::vector<BYTE>& report)
{
    if (m_inputReports.empty())
        return false;
    report = std::move(m_inputReports.front());
    m_inputReports.pop_front();
    return true;
}

// Normal reports are padded with zeros or cut to the input length; a shortened one keeps at most 3
// bytes.
void CI2cBridgeMeter::QueueReport(std::vector<BYTE> report, bool shortened)
{
    // A short answer is a report that stops before the bytes the link reads.
    report.resize(shortened ? std::min<size_t>(report.size(), 3) : m_inputLength, 0);
    m_inputReports.push_back(std::move(report));
}

// ---- I2C transfers ----

void CI2cBridgeMeter::OnI2cWrite(const std::vector<BYTE>& report)
{
    // 0A, count of bytes after the address, address, those bytes.
    if (report.size() < 4 || report.size() < 4u + report[2])
        return QueueReport({0x00, 0x00});
    // Example: 00 0A 04 10 21 00 05 26 sends four bytes to address 0x10. The meter sees 21 00 05,
    // a one-byte RAM read at offset 5, and 0x26 is their sum.
    const size_t count = report[2];
    const BYTE address = report[3];
    const std::vector<BYTE> bytes(report.begin() + 4, report.begin() + 4 + count);
    // After the leading zero comes one acknowledgement for the address and one for each byte, so
    // four bytes give an answer of six.
    std::vector<BYTE> answer(count + 2, kAck);
    answer[0] = 0x00;
    if (address == kBridgeAddress) {
        // Writing to the bridge's own address switches the meter's supply: nothing or 0 is off, 2
        // is 3.3 V, other values are on. It returns before TakeFault, so no fault is used up.
        m_supply = bytes.empty() || bytes[0] == 0 ? Supply::Off : bytes[0] == 2 ? Supply::On3V3 : Supply::On;
        return QueueReport(std::move(answer));
    }
    // TakeFault is called only when the meter is powered and addressed.
    const MeterFault fault =
        m_supply == Supply::Off || address != GetAddress() ? MeterFault::WrongAddress : TakeFault();
    if (fault == MeterFault::WrongAddress) {
        // The acknowledgements turn to zero but the length stays. The answer prepared by an
        // earlier write is left as it was.
        std::fill(answer.begin() + 1, answer.end(), 0);
        return QueueReport(std::move(answer));
    }
    // The payload ends in its sum; a bad sum is ignored by the meter, which then answers nothing
    // sensible.
    if (bytes.size() < 2 || Sum8(bytes, 0, bytes.size() - 1) != bytes.back())
        m_answer.clear();
    else
        PrepareAnswer(std::vector<BYTE>(bytes.begin(), bytes.end() - 1));
    // The fault is kept for the read that follows, where most kinds take effect.
    m_answerFault = fault;
    // The next kBusyPolls reads return this command code instead of the answer, which stays ready
    // behind them.
    if (fault == MeterFault::Busy && !bytes.empty()) {
        m_busyCommand = bytes[0] & 0xF0;
        m_busyPollsLeft = kBusyPolls;
    }
    QueueReport(std::move(answer));
}

void CI2cBridgeMeter::OnI2cRead(const std::vector<BYTE>& report)
{
    if (report.size() < 4 || report[3] != GetAddress() || m_supply == Supply::Off)
        return QueueReport({0x00, 0x00});
    const size_t count = report[2];
    std::vector<BYTE> answer = {0x00, kAck};
    // A copy, so faults spoil only this read; reading again returns the same answer intact.
    std::vector<BYTE> data = m_answer;
    // Must be read here, before the fault is cleared below.
    const bool shortened = m_answerFault == MeterFault::ShortAnswer;
    if (m_busyPollsLeft > 0) {
        --m_busyPollsLeft;
        data.assign(count, 0);
        data[0] = m_busyCommand;
    } else {
        switch (m_answerFault) {
        case MeterFault::Silence:
            answer[1] = 0x00;
            break;
        case MeterFault::BadCrc:
            // Flips bits in the last byte of the answer, its sum, before any padding is added:
            // 0xCB becomes 0x91.
            if (!data.empty())
                data.back() ^= 0x5A;
            break;
        case MeterFault::GarbageBefore:
            // The answer moves back one place and the resize below cuts its end: 21 AA CB read as
            // three bytes gives 55 21 AA.
            data.insert(data.begin(), 0x55);
            break;
        default:
            break;
        }
        // Split: an empty report comes first, as from a bridge not yet done with the transfer.
        if (m_answerFault == MeterFault::SplitWithGaps)
            m_inputReports.push_back({});
        m_answerFault = MeterFault::None;
    }
    data.resize(count, 0);
    answer.insert(answer.end(), data.begin(), data.end());
    QueueReport(std::move(answer), shortened);
}

// ---- Meter protocol ----

void CI2cBridgeMeter::PrepareAnswer(const std::vector<BYTE>& payload)
{
    // Cleared first, so a request that is refused leaves no old answer to be read.
    m_answer.clear();
    if (payload.size() < 3)
        return;
    const BYTE command = payload[0] & 0xF0;
    // A low half of 0 stands for 16: 0x24 asks for 4 bytes and 0x20 for 16.
    const uint32_t length = (payload[0] & 0x0F) == 0 ? 16 : payload[0] & 0x0F;
    const uint32_t kind = command == kReadEeprom || command == kWriteEeprom ? 1 : 0;
    // High byte first: 01 2C is offset 300.
    const uint32_t offset = (payload[1] << 8) | payload[2];
    if (command == kReadRam || command == kReadEeprom) {
        std::vector<BYTE> data;
        if (!Memory().Read(kind, offset, length, data))
            return;
        m_answer = {static_cast<BYTE>(command + 1)};
        m_answer.insert(m_answer.end(), data.begin(), data.end());
    } else if (command == kWriteRam || command == kWriteEeprom) {
        // The data must match the length exactly: 12 00 10 AA BB has 3 + 2 bytes and is taken.
        if (payload.size() != 3 + length)
            return;
        TakeWrite(kind, offset, std::vector<BYTE>(payload.begin() + 3, payload.end()));
        m_answer = {static_cast<BYTE>(command + 1)};
    } else {
        return;
    }
    // Reached only by accepted requests. A RAM write is answered with 11 11, the code and its sum.
    m_answer.push_back(Sum8(m_answer, 0, m_answer.size()));
}
