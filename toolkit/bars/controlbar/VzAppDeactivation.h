// Whether the application is being left: key tips are not shown while it is.
#pragma once

#include "framework/include/afxwin.h"

namespace VzAppDeactivation {
// True when a WM_ACTIVATEAPP that deactivates the application waits in this thread's queue. A peek
// answers a waiting WM_QUIT whatever range it asks for, so the message itself is checked.
inline bool IsQueued()
{
    MSG msg;
    return ::PeekMessage(&msg, nullptr, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_NOREMOVE) &&
           msg.message == WM_ACTIVATEAPP && msg.wParam == 0;
}
} // namespace VzAppDeactivation
