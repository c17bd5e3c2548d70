// Whether a window of the user-interface thread is being moved or sized: by the system's loop, or by a
// loop a toolkit window runs itself between its WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE (the themed frame
// does, so that the system never draws its own frame). Focus moves inside such a loop are not the user's.
#pragma once

#include <windows.h>

class CVzMoveSizeLoop
{
public:
    // Held by a toolkit window for the time its own loop runs.
    CVzMoveSizeLoop() { ++g_nOwnLoops; }
    ~CVzMoveSizeLoop() { --g_nOwnLoops; }
    CVzMoveSizeLoop(const CVzMoveSizeLoop&) = delete;
    CVzMoveSizeLoop& operator=(const CVzMoveSizeLoop&) = delete;

    static bool stat_IsRunning();

private:
    // User-interface thread only.
    static int g_nOwnLoops;
};
