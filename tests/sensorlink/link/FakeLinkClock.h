// A link clock that only moves when told to or when someone sleeps on it.
#pragma once

#include "sensorlink/protocols/LinkClock.h"

class CFakeLinkClock : public CLinkClock
{
public:
    CFakeLinkClock() : m_previous(InstallLinkClock(this)) {}
    ~CFakeLinkClock() override { InstallLinkClock(m_previous); }
    CFakeLinkClock(const CFakeLinkClock&) = delete;
    CFakeLinkClock& operator=(const CFakeLinkClock&) = delete;

    uint32_t Now() override { return m_now; }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }
    void Advance(uint32_t milliseconds) { m_now += milliseconds; }

private:
    CLinkClock* m_previous;
    uint32_t m_now = 100000;
};
