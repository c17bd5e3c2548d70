// CSimSerialBus: an in-process serial line between the link and a simulated meter, timed on a fake
// clock. Characters take their wire time at the line's baud rate and framing, the meter answers
// after a short turnaround, and reads end as a COM port's do: when the buffer is full, after the
// interval time-out of quiet line, or at the total time-out, moving the clock as far as they wait.
// OpenLine hands out CSerialLine handles, so the protocol code cannot tell it from a COM port.
#pragma once

#include "tools/metersim/FakeClock.h"
#include "tools/metersim/SimMeter.h"
#include "sensorlink/protocols/SerialLine.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

class CSimSerialBus
{
public:
    // The meter starts answering this long after the last request byte.
    static constexpr uint64_t kTurnaroundMicros = 1500;

    CSimSerialBus(CSerialMeter& meter, CFakeClock& clock) : m_meter(meter), m_clock(clock) {}

    std::unique_ptr<CSerialLine> OpenLine();
    // Makes OpenSerialLine hand out lines of this bus for the life of the returned scope.
    class CPortScope;

    // ---- What the line does (CSerialLine through the handle) ----
    bool SetLine(DWORD baudRate, BYTE parity, BYTE stopBits);
    bool SetTimeouts(DWORD intervalMs, DWORD totalMs);
    bool Purge();
    bool Write(const BYTE* bytes, DWORD count, DWORD& written);
    bool Read(BYTE* buffer, DWORD capacity, DWORD& received);
    bool WaitForInput(DWORD micros, bool& arrived);
    bool SetRts(bool set);
    bool GetCts(bool& on);

    // ---- Test controls ----
    // A pty has no modem lines: RTS and CTS calls fail.
    void SetModemLines(bool available) { m_modemLines = available; }
    // The driver fails the next write or read (a wait for input counts as a read).
    void FailNextWrite() { m_failNextWrite = true; }
    void FailNextRead() { m_failNextRead = true; }
    // The modem status can be read this many more times, then its reads fail.
    void FailModemStatusAfter(int reads) { m_modemStatusReadsLeft = reads; }
    // Everything the link sent, one entry per write, and the meter's answer to each (empty for
    // silence) at the same index; cleared together so the indices stay paired.
    const std::vector<std::vector<BYTE>>& GetSentBursts() const { return m_sent; }
    const std::vector<std::vector<BYTE>>& GetAnswers() const { return m_answers; }
    void ClearSentBursts()
    {
        m_sent.clear();
        m_answers.clear();
    }
    DWORD GetBaudRate() const { return m_baudRate; }
    BYTE GetParity() const { return m_parity; }
    BYTE GetStopBits() const { return m_stopBits; }
    int GetOpenCount() const { return m_openCount; }
    // Microseconds one character takes on the wire with the current line settings.
    uint64_t CharacterMicros() const;

private:
    CSerialMeter& m_meter;
    CFakeClock& m_clock;
    DWORD m_baudRate = 9600;
    BYTE m_parity = NOPARITY;
    BYTE m_stopBits = ONESTOPBIT;
    DWORD m_intervalMs = 0;
    DWORD m_totalMs = 0;
    // Bytes on their way to the PC with their arrival times.
    std::deque<std::pair<uint64_t, BYTE>> m_incoming;
    bool m_modemLines = true;
    bool m_failNextWrite = false;
    bool m_failNextRead = false;
    int m_modemStatusReadsLeft = -1;
    std::vector<std::vector<BYTE>> m_sent;
    std::vector<std::vector<BYTE>> m_answers;
    int m_openCount = 0;
};

class CSimSerialBus::CPortScope
{
public:
    explicit CPortScope(CSimSerialBus& bus);
    ~CPortScope();
    CPortScope(const CPortScope&) = delete;
    CPortScope& operator=(const CPortScope&) = delete;

private:
    SerialLineOpener m_previous;
};
