// CFakeClock: a link clock that only moves when told to. Sleeping advances it at once, so the
// link's time-outs and back-offs cost nothing in tests; the simulated serial line moves it by the
// microseconds that characters take on the wire.
#pragma once

#include "sensorlink/protocols/LinkClock.h"

#include <cstdint>

class CFakeClock : public CLinkClock
{
public:
    explicit CFakeClock(uint64_t startMicros = 1'000'000) : m_micros(startMicros) {}

    uint32_t Now() override { return static_cast<uint32_t>(m_micros / 1000); }
    void Sleep(uint32_t milliseconds) override { m_micros += uint64_t{milliseconds} * 1000; }

    uint64_t NowMicros() const { return m_micros; }
    void AdvanceMicros(uint64_t micros) { m_micros += micros; }
    // Moves the clock forward to the given time; never backward.
    void AdvanceTo(uint64_t micros)
    {
        if (micros > m_micros)
            m_micros = micros;
    }

private:
    uint64_t m_micros;
};

// Installs a fake clock for the life of the scope.
class CFakeClockScope
{
public:
    explicit CFakeClockScope(CFakeClock& clock) : m_previous(InstallLinkClock(&clock)) {}
    ~CFakeClockScope() { InstallLinkClock(m_previous); }
    CFakeClockScope(const CFakeClockScope&) = delete;
    CFakeClockScope& operator=(const CFakeClockScope&) = delete;

private:
    CLinkClock* m_previous;
};
