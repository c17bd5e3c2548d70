/*
 * Launches a program, then polls the desktop's top-level windows until one of the new process's
 * windows has a caption. One WindowSearch is carried from poll to poll, so the first window's time
 * and the main window's time come out of the same loop. All times count from a counter reading
 * taken just before the process is created. Each measured program is closed again before the next
 * starts, and a failed launch ends the comparison before any median is printed.
 */
#include "tools/appdriver/LaunchTimes.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr DWORD kMainWindowTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 20000;
constexpr UINT kAnswerTimeoutMs = 60000;

// Handed through EnumWindows as its parameter: processId goes in and must be set before the first
// poll, the two handles come out. They are not reset between polls, so anyVisible stays the first
// window found.
struct WindowSearch
{
    DWORD processId = 0;
    HWND anyVisible = nullptr;
    HWND main = nullptr;
};

// FALSE ends the enumeration and makes EnumWindows return FALSE too, so the caller goes by
// search.main and not by that result.
BOOL CALLBACK FindProcessWindows(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !::IsWindowVisible(window))
        return TRUE;
    if (search.anyVisible == nullptr)
        search.anyVisible = window;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked style is compared with the
    // whole value: a window with a mere border would pass a test for nonzero.
    if ((::GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        search.main = window;
        return FALSE;
    }
    return TRUE;
}

double MsSince(const LARGE_INTEGER& start, const LARGE_INTEGER& frequency)
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    // Multiplied as double before the division, so fractions survive: 25,000 ticks at 10,000,000 a
    // second give 2.5 ms.
    return double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Takes a copy because sorting reorders it. The list must hold at least one value. An even count
// averages the middle pair: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Closes the program through its main window, as a user would; a program that will not end is
// stopped so that the next launch starts clean.
bool CloseProgram(HWND main, HANDLE process)
{
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process, kExitTimeoutMs) == WAIT_OBJECT_0)
        return true;
    std::fprintf(stderr, "zem8drive: the program did not end after its window was closed\n");
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, kExitTimeoutMs);
    return false;
}

} // namespace

bool MeasureLaunch(const std::wstring& commandLine, LaunchFigures& figures)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    ::QueryPerformanceFrequency(&frequency);
    // CreateProcessW may write into the command line it is given, so it gets a writable copy with
    // its own terminator and not the caller's const string.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ::QueryPerformanceCounter(&start);
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "zem8drive: cannot start %ls (error %lu)\n", commandLine.c_str(), ::GetLastError());
        return false;
    }
    ::CloseHandle(process.hThread);
    WindowSearch search;
    search.processId = process.dwProcessId;
    bool sawFirst = false;
    // Ends on a main window, on the time limit, or when the process is gone; a wait of 0 that
    // returns WAIT_TIMEOUT means it still runs. The last two leave search.main null and share the
    // failure branch below.
    while (search.main == nullptr && MsSince(start, frequency) < kMainWindowTimeoutMs &&
           ::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        ::EnumWindows(FindProcessWindows, reinterpret_cast<LPARAM>(&search));
        if (!sawFirst && search.anyVisible != nullptr) {
            sawFirst = true;
            figures.firstWindowMs = MsSince(start, frequency);
        }
        if (search.main == nullptr)
            ::Sleep(1);
    }
    if (search.main == nullptr) {
        std::fprintf(stderr, "zem8drive: %ls showed no main window\n", commandLine.c_str());
        ::TerminateProcess(process.hProcess, 1);
        ::CloseHandle(process.hProcess);
        return false;
    }
    figures.mainWindowMs = MsSince(start, frequency);
    DWORD_PTR answer = 0;
    // WM_NULL asks nothing of the window; the call returns once its thread has got round to
    // handling messages, and that moment is the responsive time.
    const bool answered = ::SendMessageTimeoutW(search.main, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &answer) != 0;
    figures.responsiveMs = MsSince(start, frequency);
    // Closed even when no answer came, so that no program is left running beside the next launch.
    const bool closed = CloseProgram(search.main, process.hProcess);
    ::CloseHandle(process.hProcess);
    if (!answered)
        std::fprintf(stderr, "zem8drive: %ls did not answer\n", commandLine.c_str());
    return answered && closed;
}

bool CompareLaunches(const std::vector<std::wstring>& commandLines, int runs)
{
    std::vector<std::vector<LaunchFigures>> results(commandLines.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < commandLines.size(); ++i) {
            LaunchFigures figures;
            if (!MeasureLaunch(commandLines[i], figures))
                return false;
            std::printf("run %d  %-40ls first window %7.1f ms  main window %7.1f ms  answers %7.1f ms\n", run + 1,
                        commandLines[i].c_str(), figures.firstWindowMs, figures.mainWindowMs,
                        figures.responsiveMs);
            std::fflush(stdout);
            results[i].push_back(figures);
        }
    }
    double baseMain = 0;
    for (size_t i = 0; i < commandLines.size(); ++i) {
        std::vector<double> first;
        std::vector<double> main;
        std::vector<double> responsive;
        for (const LaunchFigures& figures : results[i]) {
            first.push_back(figures.firstWindowMs);
            main.push_back(figures.mainWindowMs);
            responsive.push_back(figures.responsiveMs);
        }
        // The first program's median is set before its own line is printed, so that line shows
        // 1.00x; 300 ms against a base of 200 ms shows 1.50x.
        if (i == 0)
            baseMain = Median(main);
        std::printf("median %-40ls first window %7.1f ms  main window %7.1f ms (%.2fx the first program's)  "
                    "answers %7.1f ms\n",
                    commandLines[i].c_str(), Median(first), Median(main), Median(main) / baseMain,
                    Median(responsive));
    }
    return true;
}
