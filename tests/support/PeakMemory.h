// The most memory the test process has ever held: a test of a reader that must refuse a hostile count
// before making room for it compares the peak before and after the read.
#pragma once

#include <windows.h>

#include <psapi.h>

// Zero when the process's counters cannot be read.
inline SIZE_T PeakWorkingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.PeakWorkingSetSize;
}

// How much the peak may grow over one refused read: far below the hostile counts the tests declare.
constexpr SIZE_T kMostPeakGrowthOfARefusal = SIZE_T(64) << 20;
