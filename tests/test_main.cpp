// Test entry point shared by every test executable.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// A crash ends the run at once, failing it with the exception code. Left to Wine, the crash starts its
// debugger, whose dialog waits on the test display until the test's time-out, and the run then looks
// like a hang.
LONG WINAPI EndRunOnUnhandledException(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD& record = *pInfo->ExceptionRecord;
    const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info();
    std::fflush(stdout);
    // A call through a dangling object faults at its target: the word at the stack pointer is then the
    // caller's return address, which names the caller.
#if defined(_WIN64)
    const void* const* pStack = reinterpret_cast<const void* const*>(pInfo->ContextRecord->Rsp);
#else
    const void* const* pStack = reinterpret_cast<const void* const*>(pInfo->ContextRecord->Esp);
#endif
    std::fprintf(stderr, "Unhandled exception 0x%08lX at %p (stack top %p) in %s.%s\n", record.ExceptionCode,
                 record.ExceptionAddress, ::IsBadReadPtr(pStack, sizeof(void*)) ? nullptr : *pStack,
                 pTest != nullptr ? pTest->test_suite_name() : "(no test)", pTest != nullptr ? pTest->name() : "");
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), record.ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}
// Tests on a desktop of their own (ZEM8_DESKTOP_TEST=1) share its keyboard and pointer with the tests
// before them: each starts with no key or button held and the pointer parked in the screen's bottom
// right corner, where no test puts a window, so what one test leaves behind cannot steer the next
// (a list opening under a resting pointer takes the entry there).
class InputReset : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        ::ReleaseCapture();
        INPUT input = {};
        for (int nKey = 1; nKey < 256; ++nKey) {
            if (!(::GetAsyncKeyState(nKey) & 0x8000))
                continue;
            input = {};
            if (nKey == VK_LBUTTON || nKey == VK_RBUTTON || nKey == VK_MBUTTON) {
                input.type = INPUT_MOUSE;
                input.mi.dwFlags = nKey == VK_LBUTTON   ? MOUSEEVENTF_LEFTUP
                                   : nKey == VK_RBUTTON ? MOUSEEVENTF_RIGHTUP
                                                        : MOUSEEVENTF_MIDDLEUP;
            } else if (nKey == VK_XBUTTON1 || nKey == VK_XBUTTON2) {
                continue;
            } else {
                input.type = INPUT_KEYBOARD;
                input.ki.wVk = static_cast<WORD>(nKey);
                input.ki.dwFlags = KEYEVENTF_KEYUP;
            }
            ::SendInput(1, &input, sizeof(INPUT));
        }
        input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = 65535;
        input.mi.dy = 65535;
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &input, sizeof(INPUT));
        // The input goes to this thread's queue, if one of its windows is active: worked off here, not
        // among the test's own first input.
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(int(msg.wParam));
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
};

// ZEM8_VISUAL_STYLES=off keeps visual styles off this program's controls, as on a desktop without
// them, so that the tests of the classic look run too (Wine's prefixes have them on).
void ApplyVisualStylesChoice()
{
    const char* value = std::getenv("ZEM8_VISUAL_STYLES");
    if (value == nullptr || std::strcmp(value, "off") != 0)
        return;
    using SetProperties = void(WINAPI*)(DWORD);
    const HMODULE uxTheme = ::LoadLibraryW(L"uxtheme.dll");
    const auto set =
        uxTheme ? reinterpret_cast<SetProperties>(::GetProcAddress(uxTheme, "SetThemeAppProperties")) : nullptr;
    if (set == nullptr) {
        std::fprintf(stderr, "visual styles cannot be switched off here\n");
        std::exit(1);
    }
    constexpr DWORD kAllowNonClientOnly = 1; // STAP_ALLOW_NONCLIENT
    set(kAllowNonClientOnly);
}

bool OnDesktopOfItsOwn()
{
    const char* value = std::getenv("ZEM8_DESKTOP_TEST");
    return value != nullptr && std::strcmp(value, "1") == 0;
}
} // namespace

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(EndRunOnUnhandledException);
    testing::InitGoogleTest(&argc, argv);
    ApplyVisualStylesChoice();
    if (OnDesktopOfItsOwn())
        testing::UnitTest::GetInstance()->listeners().Append(new InputReset);
    return RUN_ALL_TESTS();
}
