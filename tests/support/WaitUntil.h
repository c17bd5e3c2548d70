// Waits for a condition a window test needs, with this thread's messages handled, up to a deadline:
// the display and the windows hand things on in their own time.
#pragma once

#include "tests/support/WindowTestHarness.h"

#include <functional>

namespace WindowTest {

// True once the condition holds; false when it still did not after the limit.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD dwLimitMs = 5000)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - dwStart > dwLimitMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpUntilIdle();
    }
    return true;
}

} // namespace WindowTest
