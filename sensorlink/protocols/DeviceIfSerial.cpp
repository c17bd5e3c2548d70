/*
 * Carries frames between the serial protocols and the port's line. A sender purges and writes,
 * then ReceiveFrame collects the answer in as many reads as its length rule asks for. Driver
 * failures in these three clear the line's error state and raise a link error. SetLine also fixes
 * the character time from which the surplus watch is worked out, so it has to come before the
 * first exchange.
 */
#include "sensorlink/protocols/DeviceIfSerial.h"

#include "sensorlink/protocols/LinkClock.h"
#include "sensorlink/protocols/LinkReport.h"

#include <algorithm>
#include <vector>

CDeviceIfSerial::CDeviceIfSerial(int32_t address, int32_t port)
    : CDeviceIfAny(address), m_port(port), m_line(OpenSerialLine(port))
{
}

bool CDeviceIfSerial::SetLine(DWORD baudRate, BYTE parity, BYTE stopBits)
{
    if (!m_line || !m_line->SetLine(baudRate, parity, stopBits))
        return false;
    // Stored just after the driver took the settings, so a refused change leaves the old character
    // time in force.
    m_characterMicros = CharacterMicros(baudRate, parity, stopBits);
    return true;
}

uint64_t CDeviceIfSerial::SurplusGapMicros() const
{
    // At 9600 baud, no parity and one stop bit a character takes 1041 microseconds, which gives
    // 1041 * 5 / 2 = 2602.
    return m_characterMicros * kSurplusGapHalfCharacters / 2;
}

bool CDeviceIfSerial::SetTimeouts(DWORD intervalMs, DWORD totalMs)
{
    return m_line && m_line->SetTimeouts(intervalMs, totalMs);
}

bool CDeviceIfSerial::PurgeLine()
{
    if (m_line->Purge())
        return true;
    m_line->ClearError();
    ReportLinkError(LinkErrorCode::kComDriver);
    return false;
}

bool CDeviceIfSerial::SendFrame(const CMessage& frame)
{
    const DWORD count = static_cast<DWORD>(frame.GetSize());
    DWORD written = 0;
    // A short write counts as a failure too, since the meter would see a truncated frame.
    if (m_line->Write(frame.GetData(), count, written) && written == count)
        return true;
    TheLinkClock().Sleep(kWriteFailurePauseMs);
    m_line->ClearError();
    ReportLinkError(LinkErrorCode::kComDriver);
    return false;
}

bool CDeviceIfSerial::ReceiveFrame(DWORD capacity, CMessage& answer, const FrameLength& length)
{
    std::vector<BYTE> buffer(capacity);
    DWORD total = 0;
    bool whole = false;
    for (;;) {
        // Asked again after each read, because the bytes so far may raise the length. A Modbus
        // read of two data bytes first gives 4, then 7 once the count byte is in, so the second
        // read asks for 3.
        const DWORD expected = length ? length(buffer.data(), total) : kUnknownFrameLength;
        const DWORD wanted = expected == kUnknownFrameLength ? capacity : std::min(expected, capacity);
        if (total >= wanted) {
            // An answer longer than capacity is cut there and not watched for surplus, as its own
            // remaining bytes would count as surplus.
            whole = expected != kUnknownFrameLength && expected <= capacity;
            break;
        }
        DWORD received = 0;
        if (!m_line->Read(buffer.data() + total, wanted - total, received)) {
            m_line->ClearError();
            ReportLinkError(LinkErrorCode::kComDriver);
            answer.RemoveAll();
            return false;
        }
        total += received;
        // A silent read ends the loop with what has come, so the caller may get a short or empty
        // answer together with true.
        if (received == 0 || expected == kUnknownFrameLength)
            break;
    }
    answer.RemoveAll();
    if (whole) {
        bool surplus = false;
        if (!m_line->WaitForInput(static_cast<DWORD>(SurplusGapMicros()), surplus)) {
            m_line->ClearError();
            ReportLinkError(LinkErrorCode::kComDriver);
            return false;
        }
        if (surplus) {
            CMessage rest;
            // The nested call has no length rule, so it makes one read and cannot recurse further.
            // The answer stays empty, and the result is false only if this read fails.
            return ReceiveFrame(kDrainCapacity, rest);
        }
    }
    answer.SetSize(total);
    if (total > 0)
        std::copy(buffer.begin(), buffer.begin() + total, answer.GetData());
    return true;
}
