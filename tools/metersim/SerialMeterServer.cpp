#include "tools/metersim/SerialMeterServer.h"

#include <windows.h>

#include <vector>

namespace {

constexpr DWORD kBufferSize = 512;

} // namespace

bool CSerialMeterServer::Prepare(DWORD baudRate, BYTE parity, BYTE stopBits)
{
    m_characterMicros = CharacterMicros(baudRate, parity, stopBits);
    // No total time-out: a read waits for the first byte of a request as long as it takes.
    return m_line.SetLine(baudRate, parity, stopBits) && m_line.SetTimeouts(kBurstGapMs, 0);
}

bool CSerialMeterServer::ServeOne()
{
    std::vector<BYTE> burst(kBufferSize);
    DWORD received = 0;
    if (!m_line.Read(burst.data(), kBufferSize, received)) {
        m_line.ClearError();
        return false;
    }
    if (received == 0)
        return true;
    burst.resize(received);
    const CTimedAnswer answer = m_meter.OnBurst(burst, GetTickCount());
    if (answer.bytes.empty())
        return true;
    ++m_answers;
    if (!answer.HasGap())
        return Send(answer.bytes.data(), answer.bytes.size());
    if (!Send(answer.bytes.data(), answer.gapAfter))
        return false;
    Sleep(answer.gapMs);
    WaitMicros(answer.gapCharacters * m_characterMicros);
    return Send(answer.bytes.data() + answer.gapAfter, answer.bytes.size() - answer.gapAfter);
}

void CSerialMeterServer::WaitMicros(uint64_t micros)
{
    // A character time is below a millisecond at most baud rates, finer than Sleep can wait; and a
    // thread that yields on a busy machine comes back far later than that, so this one spins.
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER now;
    if (micros == 0 || !QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&start))
        return;
    const LONGLONG ticks = static_cast<LONGLONG>(frequency.QuadPart * micros / 1'000'000);
    while (QueryPerformanceCounter(&now) && now.QuadPart - start.QuadPart < ticks)
        YieldProcessor();
}

bool CSerialMeterServer::Send(const BYTE* bytes, size_t count)
{
    DWORD written = 0;
    return m_line.Write(bytes, static_cast<DWORD>(count), written) && written == count;
}
