// Real input and scripted steps for window tests that open modal pop-ups (drop-down lists, menus):
// a thread timer runs one step per idle time of the pop-up's loop, and an exhausted script closes
// whatever is still open so that a test never hangs.
#pragma once

#include "tests/support/WindowTestHarness.h"

#include <deque>
#include <functional>
#include <initializer_list>

namespace PopupSteps {

// Steps to take while a pop-up is open, and the timer that runs them.
extern std::deque<std::function<void()>> g_steps;
extern UINT_PTR g_nTimer;
// Pop-ups the exhausted script had to close.
extern int g_nForcedCloses;

// The menu site's clock in tests: every key comes a full repeat-throttle period after the one before.
DWORD WINAPI TestClock();
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD);
// Starts the timer that runs g_steps (g_nTimer, 0 when it could not be set). A timer still running for
// earlier steps stops first: abandoned, it would tick on through every later test.
void StartSteps();
// Waits until the menu site records no menu whose opening animation runs: until then every menu
// swallows input, and even an instant animation lasts until its first timer step.
void WaitForOpeningMenus();
// Presses and releases each key in turn, once no menu is opening.
void SendKeys(std::initializer_list<WORD> keys);
// The same at once, whatever is opening.
void SendKeysNow(std::initializer_list<WORD> keys);
void SendAltDown();
// Steps run inside the pop-up's own loop, so pointer input is only queued; it waits for no menu opening.
void SendMouse(POINT ptScreen, DWORD dwButtons);
void ClickAt(POINT ptScreen);
// Drops the steps still waiting and stops their timer, so that none runs into the next test.
void StopSteps();
// The last step of a held press: stops the steps' timer and releases the left button where the pointer is.
void StopAndReleaseAtCursor();

} // namespace PopupSteps
