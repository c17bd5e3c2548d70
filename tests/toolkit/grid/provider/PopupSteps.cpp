// Shared by the window tests that open pop-ups: the steps run inside a pop-up's modal loop and the
// real input they send.
#include "tests/toolkit/grid/provider/PopupSteps.h"

#include "tests/support/WaitUntil.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"

#include <gtest/gtest.h>

#include <vector>

namespace PopupSteps {

std::deque<std::function<void()>> g_steps;
UINT_PTR g_nTimer = 0;
int g_nForcedCloses = 0;

namespace {

DWORD g_dwTestClock = 0;

} // namespace

DWORD WINAPI TestClock()
{
    // Every key the menu site reads comes a full repeat-throttle period after the one before.
    return g_dwTestClock += 1000;
}

void CALLBACK RunStep(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    // A tick queued before its timer was killed still reaches this procedure: left to run, it would
    // close the pop-up of whichever test comes next.
    if (nTimer != g_nTimer)
        return;
    // A step that pumps messages itself (a picture) must not see the next step start inside it.
    static bool s_bInStep = false;
    if (s_bInStep)
        return;
    if (g_steps.empty()) {
        ::KillTimer(nullptr, g_nTimer);
        g_nTimer = 0;
        // An exhausted script closes what is still open, so a test never hangs in the loop; the
        // tests expect their input to have closed the list already.
        if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
            ++g_nForcedCloses;
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        return;
    }
    auto step = std::move(g_steps.front());
    g_steps.pop_front();
    s_bInStep = true;
    step();
    s_bInStep = false;
}

void StartSteps()
{
    if (g_nTimer)
        ::KillTimer(nullptr, g_nTimer);
    g_nTimer = ::SetTimer(nullptr, 0, 1, RunStep);
}

namespace {

void KeyInput(std::vector<INPUT>& inputs, WORD nVirtKey, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = nVirtKey;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
}

} // namespace

void WaitForOpeningMenus()
{
    EXPECT_TRUE(WindowTest::WaitUntil([] { return CVzPopupMenuWnd::GetSite().GetAnimatingMenu() == nullptr; }))
        << "a menu's opening animation did not end";
}

void SendKeys(std::initializer_list<WORD> keys)
{
    WaitForOpeningMenus();
    SendKeysNow(keys);
}

void SendKeysNow(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD nKey : keys) {
        KeyInput(inputs, nKey, false);
        KeyInput(inputs, nKey, true);
    }
    ::SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendAltDown()
{
    WaitForOpeningMenus();
    std::vector<INPUT> inputs;
    KeyInput(inputs, VK_MENU, false);
    KeyInput(inputs, VK_DOWN, false);
    KeyInput(inputs, VK_DOWN, true);
    KeyInput(inputs, VK_MENU, true);
    ::SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendMouse(POINT ptScreen, DWORD dwButtons)
{
    WaitForOpeningMenus();
    WindowTest::QueueMouse(ptScreen, dwButtons);
}

void ClickAt(POINT ptScreen)
{
    SendMouse(ptScreen, 0);
    SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
}

void StopSteps()
{
    g_steps.clear();
    if (g_nTimer)
        ::KillTimer(nullptr, g_nTimer);
    g_nTimer = 0;
}

void StopAndReleaseAtCursor()
{
    ::KillTimer(nullptr, g_nTimer);
    g_nTimer = 0;
    POINT pt;
    ::GetCursorPos(&pt);
    SendMouse(pt, MOUSEEVENTF_LEFTUP);
}

} // namespace PopupSteps
