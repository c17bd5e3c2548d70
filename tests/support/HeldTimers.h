// Holds back the system's timer ticks for one window of this thread while it lives: a test that sends
// the ticks itself is then not overtaken by the real ones, which a busy machine's slow pump lets run
// many times over before the test looks.
#pragma once

#include <windows.h>

namespace WindowTest {

class CHeldTimers
{
public:
    explicit CHeldTimers(HWND hWnd)
    {
        s_hWnd = hWnd;
        m_hHook = ::SetWindowsHookExW(WH_GETMESSAGE, &Filter, nullptr, ::GetCurrentThreadId());
    }
    CHeldTimers(const CHeldTimers&) = delete;
    CHeldTimers& operator=(const CHeldTimers&) = delete;
    ~CHeldTimers()
    {
        if (m_hHook)
            ::UnhookWindowsHookEx(m_hHook);
        s_hWnd = nullptr;
    }
    bool IsHeld() const { return m_hHook != nullptr; }

private:
    // Ticks taken from the queue become empty messages; ticks the test sends never pass here.
    static LRESULT CALLBACK Filter(int nCode, WPARAM wParam, LPARAM lParam)
    {
        auto* pMsg = reinterpret_cast<MSG*>(lParam);
        if (nCode == HC_ACTION && pMsg->message == WM_TIMER && pMsg->hwnd == s_hWnd)
            pMsg->message = WM_NULL;
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static inline HWND s_hWnd = nullptr;
    HHOOK m_hHook = nullptr;
};

} // namespace WindowTest
