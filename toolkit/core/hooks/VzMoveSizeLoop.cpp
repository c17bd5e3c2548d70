/*
 * Tells whether this thread is moving or sizing a window, checking toolkit loops first.
 */
#include "toolkit/core/hooks/VzMoveSizeLoop.h"

int CVzMoveSizeLoop::g_nOwnLoops = 0;

bool CVzMoveSizeLoop::stat_IsRunning()
{
    if (g_nOwnLoops > 0)
        return true;
    GUITHREADINFO info = {sizeof(info)};
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE) != 0;
}
