// CLinkConsole. Sections: running, events, the timer, printing.
#include "tools/linkcli/LinkConsole.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/link/ComApi.h"

#include <cstdio>

namespace {

const wchar_t* const kWindowClass = L"Zem8LinkConsole";
// Set at the start of Run, before the console handler is installed, because the handler reads it
// from another thread to find the message loop.
DWORD g_mainThread = 0;

const wchar_t* EventName(WPARAM event)
{
    switch (event) {
    case kEventConnected:
        return L"connected";
    case kEventLost:
        return L"connection ended";
    case kEventNewValues:
        return L"new values";
    case kEventUnknownMeter:
        return L"meter not in the database";
    case kEventRefresh:
        return L"refresh";
    default:
        return L"unknown event";
    }
}

// Flushed after every line, so the output appears at once even when it goes to a pipe or a file.
void Print(const CString& text)
{
    std::printf("%s\n", TextToAnsi(text).c_str());
    std::fflush(stdout);
}

} // namespace

// ---- Running ----

int CLinkConsole::Run()
{
    g_mainThread = GetCurrentThreadId();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &CLinkConsole::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassW(&windowClass) == 0) {
        Print(L"zem8link: cannot register the window class: " + FormatSystemError(GetLastError()));
        return 1;
    }
    // A message-only window is never shown and gets no broadcasts. The this pointer travels in the
    // creation data and is picked up by WindowProc while this call is still running.
    m_window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this);
    // The timer is asked for only once the window exists; with a null window SetTimer would make a
    // timer that belongs to no window.
    if (m_window == nullptr || SetTimer(m_window, kTimerId, kTimerMs, nullptr) == 0) {
        Print(L"zem8link: cannot create the message window: " + FormatSystemError(GetLastError()));
        return 1;
    }
    SetConsoleCtrlHandler(&CLinkConsole::ConsoleHandler, TRUE);

    // The window must exist by now, as the link is given its handle. A true result only prints a
    // warning and the run goes on.
    if (ComStartThread(m_window))
        Print(L"warning: the installed database requires a newer version of Zem8");
    // The three settings are tried in order and the first refusal skips the rest. The link has
    // already been started, so this exit has to stop it; code 2 sets it apart from the window
    // failures above.
    if (ComSetComPort(m_options.port) != 0 || ComSetBaudRate(m_options.baudRate) != 0 ||
        ComSetParity(m_options.parity) != 0) {
        Print(L"zem8link: port, baud rate or parity refused");
        ComStopThread();
        return 2;
    }
    ComSetOwnMeasPeriod(m_options.ownPeriodMs);
    Print(FormatString(L"connecting: %s on %s", ComGetInterfaceName(m_options.interfaceMask).GetString(),
                       ComGetPortText().GetString()));
    ComConnect(m_options.interfaceMask, m_options.addressMode, m_options.address, 0);
    // The ull suffix keeps the product in 64 bits; 5000000 seconds would overflow 32. The deadline
    // is checked only on the 500 ms timer, so a run of 10 seconds may end about half a second
    // late.
    m_deadline = m_options.seconds != 0 ? GetTickCount64() + 1000ull * m_options.seconds : 0;

    MSG message;
    // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Print(L"stopping");
    // The link is stopped while its window still exists, and only then do the timer and the window
    // go.
    ComStopThread();
    KillTimer(m_window, kTimerId);
    DestroyWindow(m_window);
    return 0;
}

LRESULT CALLBACK CLinkConsole::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that come before this one find no stored pointer and go to the default handling.
    // This one goes there too, since its result lets the creation continue.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* console = reinterpret_cast<CLinkConsole*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (console != nullptr && message == kMeterStateMessage && lParam == kMeterStateCheck) {
        console->OnMeterState(wParam);
        return 0;
    }
    if (console != nullptr && message == WM_TIMER && wParam == kTimerId) {
        console->OnTimer();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL WINAPI CLinkConsole::ConsoleHandler(DWORD)
{
    // The handler runs on a thread of its own; the loop ends on the main thread.
    PostThreadMessageW(g_mainThread, WM_QUIT, 0, 0);
    // TRUE keeps the default handler from ending the process on Ctrl+C, which leaves Run time to
    // stop the link.
    return TRUE;
}

// ---- Events ----

void CLinkConsole::OnMeterState(WPARAM event)
{
    Print(FormatString(L"event %u: %s", static_cast<unsigned>(event), EventName(event)));
    if (event == kEventConnected) {
        // The values are printed before the write, so the output shows the state it started from.
        PrintConnection();
        PrintValues();
        WriteOnce();
    } else if (event == kEventNewValues) {
        PrintValues();
    } else if (event == kEventUnknownMeter) {
        Print(L"  product code " + ComGetUnknownDeviceText(1) + L", serial number " +
              ComGetUnknownDeviceText(2));
    }
    // Every event is acknowledged, unknown ones too, and only after its values have been read.
    ComAckValuesMessage();
}

// ---- The timer ----

void CLinkConsole::OnTimer()
{
    ComCheckFatalError();
    const int error = ComGetPendingError();
    // An error is printed when it first appears or changes, not on each tick. Zero resets the
    // memory: 5, 5, 0, 5 prints twice.
    if (error != m_shownError && error != 0)
        Print(FormatString(L"error %d: %s", error, ComGetErrorText(error).GetString()));
    m_shownError = error;
    if (m_deadline != 0 && GetTickCount64() >= m_deadline)
        PostQuitMessage(0);
}

// ---- Printing ----

void CLinkConsole::PrintConnection()
{
    ComConnectionInfo info;
    // Only a result of 2 counts as a connection worth printing; otherwise the structure isn't
    // used.
    if (ComGetConnectionInfo(&info) != 2)
        return;
    Print(FormatString(L"  %s address %d, sync state %d, period %d ms",
                       ComGetInterfaceName(static_cast<uint32_t>(info.interfaceBit)).GetString(),
                       info.address, info.syncState, info.periodMs));
}

void CLinkConsole::PrintValues()
{
    std::vector<CMeasData> values;
    ComGetDisplayValues(values);
    for (const CMeasData& value : values)
        Print(FormatString(L"  %s = %s %s", value.m_name.GetString(), value.FormatValue(true).GetString(),
                           value.GetUnit().GetString()));
}

void CLinkConsole::WriteOnce()
{
    if (m_written || m_options.write.IsEmpty())
        return;
    // Set before the attempt, so neither a refusal nor a later reconnection leads to a second
    // write.
    m_written = true;
    // "SETP=2.5" gives the name "SETP" and the value 2.5. The split is at the first equals sign;
    // without one the whole text is the name and the value is 0.
    const int equals = m_options.write.Find(L'=');
    const CString name = equals < 0 ? m_options.write : m_options.write.Left(equals);
    const double value = equals < 0 ? 0.0 : _wtof(m_options.write.Mid(equals + 1).GetString());
    // True means the write was queued, not that the meter has taken it.
    const bool written = ComWriteValue(name, value, 0.0, 0.0);
    Print(FormatString(L"write %s = %g: %s", name.GetString(), value, written ? L"queued" : L"refused"));
}
