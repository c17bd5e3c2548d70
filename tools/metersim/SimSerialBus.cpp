// CSimSerialBus. Sections: line handle, settings, transfers, modem lines.
#include "tools/metersim/SimSerialBus.h"

namespace {

// Simulates a serial line by calculating arrival times instead of waiting. Write passes a burst to
// the meter and queues the answer bytes with future time stamps; Read and WaitForInput consult
// that queue and move the fake clock as far as a real wait would last. Handles only forward to the
// bus, so those opened on one bus share its settings, queue and pending failures, and the bus must
// outlive them. Stamps are fixed at write time, so later line settings do not retime queued bytes.
class CSimSerialLine : public CSerialLine
{
public:
    explicit CSimSerialLine(CSimSerialBus& bus) : m_bus(bus) {}

    bool SetLine(DWORD baudRate, BYTE parity, BYTE stopBits) override
    {
        return m_bus.SetLine(baudRate, parity, stopBits);
    }
    bool SetTimeouts(DWORD intervalMs, DWORD totalMs) override
    {
        return m_bus.SetTimeouts(intervalMs, totalMs);
    }
    bool Purge() override { return m_bus.Purge(); }
    bool Write(const BYTE* bytes, DWORD count, DWORD& written) override
    {
        return m_bus.Write(bytes, count, written);
    }
    bool Read(BYTE* buffer, DWORD capacity, DWORD& received) override
    {
        return m_bus.Read(buffer, capacity, received);
    }
    bool WaitForInput(DWORD micros, bool& arrived) override { return m_bus.WaitForInput(micros, arrived); }
    // Nothing to reset: an injected read or write failure clears its own flag as it fails.
    void ClearError() override {}
    bool SetRts(bool set) override { return m_bus.SetRts(set); }
    bool GetCts(bool& on) override { return m_bus.GetCts(on); }

private:
    CSimSerialBus& m_bus;
};

} // namespace

// ---- Line handle ----

std::unique_ptr<CSerialLine> CSimSerialBus::OpenLine()
{
    ++m_openCount;
    return std::make_unique<CSimSerialLine>(*this);
}

// Any positive port number opens this same bus; zero or less gives no line. The opener holds a
// reference, so the bus must outlive the scope.
CSimSerialBus::CPortScope::CPortScope(CSimSerialBus& bus)
    : m_previous(InstallSerialLineOpener([&bus](int port) { return port > 0 ? bus.OpenLine() : nullptr; }))
{
}

CSimSerialBus::CPortScope::~CPortScope()
{
    // Nested scopes must end in reverse order, or an outer scope's opener comes back after that
    // scope is gone.
    InstallSerialLineOpener(std::move(m_previous));
}

// ---- Settings ----

bool CSimSerialBus::SetLine(DWORD baudRate, BYTE parity, BYTE stopBits)
{
    // Refused before anything is stored, so the previous settings stay in force.
    if (baudRate == 0)
        return false;
    m_baudRate = baudRate;
    m_parity = parity;
    m_stopBits = stopBits;
    // The link's line settings leave RTS to no flow control, which drops the line.
    if (m_modemLines)
        m_meter.OnRts(false, m_clock.Now());
    return true;
}

bool CSimSerialBus::SetTimeouts(DWORD intervalMs, DWORD totalMs)
{
    // In Read, a zero interval turns off the quiet-line cut-off, and a zero total takes only bytes
    // that have already arrived.
    m_intervalMs = intervalMs;
    m_totalMs = totalMs;
    return true;
}

uint64_t CSimSerialBus::CharacterMicros() const
{
    return ::CharacterMicros(m_baudRate, m_parity, m_stopBits);
}

// ---- Transfers ----

bool CSimSerialBus::Purge()
{
    // Bytes stamped later than now are still on the wire and survive the purge.
    while (!m_incoming.empty() && m_incoming.front().first <= m_clock.NowMicros())
        m_incoming.pop_front();
    return true;
}

bool CSimSerialBus::Write(const BYTE* bytes, DWORD count, DWORD& written)
{
    written = 0;
    if (m_failNextWrite) {
        m_failNextWrite = false;
        return false;
    }
    written = count;
    std::vector<BYTE> burst(bytes, bytes + count);
    m_sent.push_back(burst);
    const uint64_t character = CharacterMicros();
    // Write leaves the clock alone. From time 0, 8 bytes at 1000 us each end at 8000, and the
    // first answer byte arrives at 8000 + 1500 + 1000 = 10500.
    const uint64_t requestEnd = m_clock.NowMicros() + count * character;
    const CTimedAnswer answer = m_meter.OnBurst(burst, static_cast<uint32_t>(requestEnd / 1000));
    m_answers.push_back(answer.bytes);
    // Starting after the last queued byte keeps the stamps in ascending order, which Purge and
    // Read rely on.
    uint64_t arrival =
        std::max(requestEnd, m_incoming.empty() ? 0 : m_incoming.back().first) + kTurnaroundMicros;
    for (size_t i = 0; i < answer.bytes.size(); ++i) {
        if (answer.HasGap() && i == answer.gapAfter)
            arrival += uint64_t{answer.gapMs} * 1000 + answer.gapCharacters * character;
        arrival += character;
        m_incoming.emplace_back(arrival, answer.bytes[i]);
    }
    return true;
}

bool CSimSerialBus::Read(BYTE* buffer, DWORD capacity, DWORD& received)
{
    // A COM port's read: full buffer, quiet interval after a character, or total time-out.
    received = 0;
    if (m_failNextRead) {
        m_failNextRead = false;
        return false;
    }
    const uint64_t start = m_clock.NowMicros();
    const uint64_t deadline = start + uint64_t{m_totalMs} * 1000;
    const uint64_t interval = uint64_t{m_intervalMs} * 1000;
    uint64_t last = start;
    while (received < capacity && !m_incoming.empty()) {
        // A byte that was already waiting counts as arriving at the start, so its time in the
        // queue is not taken for a quiet interval.
        const uint64_t arrival = std::max(m_incoming.front().first, start);
        if (arrival > deadline || (received > 0 && interval != 0 && arrival - last > interval))
            break;
        buffer[received++] = m_incoming.front().second;
        m_incoming.pop_front();
        last = arrival;
    }
    // A zero capacity also ends here, without waiting. Otherwise, with a last byte at 10500 us and
    // a 5 ms interval, a partial read ends at 15500, or at the deadline if that is sooner.
    if (received == capacity)
        m_clock.AdvanceTo(last);
    else if (received > 0 && interval != 0)
        m_clock.AdvanceTo(std::min(last + interval, deadline));
    else
        m_clock.AdvanceTo(deadline);
    return true;
}

bool CSimSerialBus::WaitForInput(DWORD micros, bool& arrived)
{
    arrived = false;
    if (m_failNextRead) {
        m_failNextRead = false;
        return false;
    }
    const uint64_t deadline = m_clock.NowMicros() + micros;
    // The byte stays queued for Read to collect.
    if (!m_incoming.empty() && m_incoming.front().first <= deadline) {
        arrived = true;
        m_clock.AdvanceTo(m_incoming.front().first);
    } else {
        m_clock.AdvanceTo(deadline);
    }
    return true;
}

// ---- Modem lines ----

bool CSimSerialBus::SetRts(bool set)
{
    if (!m_modemLines)
        return false;
    m_meter.OnRts(set, m_clock.Now());
    return true;
}

bool CSimSerialBus::GetCts(bool& on)
{
    // A negative count means no limit. A count of 2 allows two reads, and the third fails with the
    // output untouched.
    if (m_modemStatusReadsLeft == 0)
        return false;
    if (m_modemStatusReadsLeft > 0)
        --m_modemStatusReadsLeft;
    return m_modemLines && m_meter.GetCts(m_clock.Now(), on);
}
