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
    return m_line && m_line->SetLine(baudRate, parity, stopBits);
}

bool CDeviceIfSerial::SetTimeouts(DWORD intervalMs, DWORD totalMs)
{
    if (!m_line || !m_line->SetTimeouts(intervalMs, totalMs))
        return false;
    m_intervalMs = intervalMs;
    m_totalMs = totalMs;
    return true;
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
    for (;;) {
        const DWORD expected = length ? length(buffer.data(), total) : kUnknownFrameLength;
        const DWORD wanted = expected == kUnknownFrameLength ? capacity : std::min(expected, capacity);
        if (total >= wanted)
            break;
        DWORD received = 0;
        if (!m_line->Read(buffer.data() + total, wanted - total, received)) {
            m_line->ClearError();
            ReportLinkError(LinkErrorCode::kComDriver);
            answer.RemoveAll();
            return false;
        }
        total += received;
        if (received == 0 || expected == kUnknownFrameLength)
            break;
    }
    answer.SetSize(total);
    if (total > 0)
        std::copy(buffer.begin(), buffer.begin() + total, answer.GetData());
    return true;
}

bool CDeviceIfSerial::LineStaysQuiet(DWORD quietMs)
{
    if (!m_line->SetTimeouts(quietMs, quietMs))
        return false;
    BYTE stray = 0;
    DWORD received = 0;
    const bool read = m_line->Read(&stray, 1, received);
    if (!m_line->SetTimeouts(m_intervalMs, m_totalMs) || !read) {
        m_line->ClearError();
        return false;
    }
    if (received == 0)
        return true;
    CMessage rest;
    ReceiveFrame(kDrainCapacity, rest);
    return false;
}
