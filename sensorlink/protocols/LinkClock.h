// The millisecond clock and the sleep of the link. Every time-out, back-off, settling wait and
// wake-up delay of the bus interfaces goes through it, so tests install a fake clock and run the
// link's 200 ms time-outs and 500 ms back-offs in microseconds of real time.
#pragma once

#include <cstdint>

class CLinkClock
{
public:
    virtual ~CLinkClock() = default;
    // Milliseconds on a wrapping 32-bit counter; differences are taken unsigned.
    virtual uint32_t Now() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// The clock the link uses: the system's tick counter and Sleep unless another one is installed.
CLinkClock& TheLinkClock();
// Installs a clock (null restores the system clock); returns the previous one. The caller keeps
// ownership and must restore the previous clock before the installed one dies.
CLinkClock* InstallLinkClock(CLinkClock* clock);
