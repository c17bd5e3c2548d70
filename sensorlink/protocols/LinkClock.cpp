/*
 * Holds the pointer to the clock in use, which starts at the system clock and is never null.
 */
#include "sensorlink/protocols/LinkClock.h"

#include <windows.h>

namespace {

class CSystemClock : public CLinkClock
{
public:
    uint32_t Now() override { return GetTickCount(); }
    void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

CSystemClock s_systemClock;
CLinkClock* s_clock = &s_systemClock;

} // namespace

CLinkClock& TheLinkClock()
{
    return *s_clock;
}

CLinkClock* InstallLinkClock(CLinkClock* clock)
{
    CLinkClock* previous = s_clock;
    s_clock = clock ? clock : &s_systemClock;
    // The system clock is reported as null, so the result can be handed straight back to restore
    // it.
    return previous == &s_systemClock ? nullptr : previous;
}
