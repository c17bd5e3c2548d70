// CPageBurst: the function pages switched as fast as a user presses the page keys, and what it costs
// the program's window thread: its processor time per switch beyond what the idle program spends,
// and the time until the thread is idle again (the last page drawn). The thread's times are read from
// outside, so the figures hold for the program as users run it.
#pragma once

#include "tools/appdriver/AppDriver.h"

class CPageBurst
{
public:
    struct Figures
    {
        double idleCpuPercent = 0;
        double cpuMsPerSwitch = 0;
        double workOffMs = 0;
    };

    CPageBurst(const CAppDriver& driver, int switches) : m_driver(driver), m_switches(switches) {}

    // false when the window thread cannot be read or does not come to rest.
    bool Run(Figures& figures);

private:
    // The thread's processor time so far, in milliseconds.
    bool ThreadCpuMs(double& ms) const;
    // Waits until the thread spends no more than the idle rate for a while; the time it came to rest.
    bool WaitForRest(double idleMsPerMs, double& restAt) const;

    const CAppDriver& m_driver;
    int m_switches;
    HANDLE m_thread = nullptr;
};
