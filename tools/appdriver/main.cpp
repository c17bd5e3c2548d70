// zem8drive.exe: works a running Zem8.exe for scripted runs.
//
//   zem8drive.exe [--connect] [--config-road FILE.QJC --meter-memory IMAGE] [--picture PATH.bmp]
//                 [--settle MS] [--seconds S | --close]
//                 [--soak MINUTES --samples PATH.tsv --value-log PATH --expect-losses N]
//                 [--page-burst N]
//   zem8drive.exe --launch-times RUNS COMMAND_LINE...
//
// Waits for the main window, posts "Connect to any" with --connect, waits until the status bar shows
// the meter connected. With --config-road it then walks the configuration's road (ConfigRoad.h) through
// FILE.QJC, checking the meter in the memory IMAGE metersim keeps. With --soak it then works the
// program for that many minutes (Soak.h), with the PC value log at PATH, sampling its figures into
// PATH.tsv and expecting N losses of the link. With --page-burst it switches the pages N times as fast
// as keys are pressed and prints what that cost the program's window thread (PageBurst.h). Then it waits for the splash to close
// and the settle time (default 3000 ms, so the first values are shown) and writes the window's picture.
// With --seconds it closes the window that many seconds after the start, with --close once the rest is
// done; without either, it returns once the window is gone. Exit code 0 when everything asked for
// happened. With --launch-times it starts each command line in turn, RUNS times, and prints how soon
// each showed its windows and took input (LaunchTimes.h).
#include "tools/appdriver/AppDriver.h"
#include "tools/appdriver/ConfigRoad.h"
#include "tools/appdriver/LaunchTimes.h"
#include "tools/appdriver/PageBurst.h"
#include "tools/appdriver/Soak.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr UINT kConnectCommand = 40004;
constexpr DWORD kFrameTimeoutMs = 60000;
constexpr DWORD kConnectTimeoutMs = 60000;
constexpr DWORD kDefaultSettleMs = 3000;
// The splash closes itself after about four seconds.
constexpr DWORD kSplashTimeoutMs = 10000;
// A close that asks a question (a running log) waits for an answer no script gives.
constexpr DWORD kCloseTimeoutMs = 60000;

struct Options
{
    bool connect = false;
    std::wstring picture;
    DWORD settleMs = kDefaultSettleMs;
    DWORD seconds = 0;
    bool close = false;
    std::wstring configFile;
    std::wstring meterMemory;
    DWORD soakMinutes = 0;
    std::wstring samples;
    std::wstring valueLog;
    int expectedLosses = 0;
    int pageBurst = 0;
};

bool ParseOptions(int argc, wchar_t** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == L"--connect")
            options.connect = true;
        else if (name == L"--picture" && hasValue)
            options.picture = argv[++i];
        else if (name == L"--settle" && hasValue)
            options.settleMs = static_cast<DWORD>(_wtoi(argv[++i]));
        else if (name == L"--seconds" && hasValue)
            options.seconds = static_cast<DWORD>(_wtoi(argv[++i]));
        else if (name == L"--close")
            options.close = true;
        else if (name == L"--config-road" && hasValue)
            options.configFile = argv[++i];
        else if (name == L"--meter-memory" && hasValue)
            options.meterMemory = argv[++i];
        else if (name == L"--soak" && hasValue)
            options.soakMinutes = static_cast<DWORD>(_wtoi(argv[++i]));
        else if (name == L"--samples" && hasValue)
            options.samples = argv[++i];
        else if (name == L"--value-log" && hasValue)
            options.valueLog = argv[++i];
        else if (name == L"--expect-losses" && hasValue)
            options.expectedLosses = _wtoi(argv[++i]);
        else if (name == L"--page-burst" && hasValue)
            options.pageBurst = _wtoi(argv[++i]);
        else
            return false;
    }
    // The road needs a connected meter and its memory; a timed close and an immediate one contradict.
    const bool road = !options.configFile.empty() || !options.meterMemory.empty();
    // The soak needs a connected meter, where its samples and the value log go.
    const bool soak = options.soakMinutes != 0;
    return (!road || (options.connect && !options.configFile.empty() && !options.meterMemory.empty())) &&
           (!soak || (options.connect && !options.samples.empty() && !options.valueLog.empty())) &&
           !(options.close && options.seconds != 0);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 4 && std::wstring(argv[1]) == L"--launch-times") {
        const int runs = _wtoi(argv[2]);
        return runs > 0 && CompareLaunches(std::vector<std::wstring>(argv + 3, argv + argc), runs) ? 0 : 1;
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: zem8drive [--connect] [--config-road FILE.QJC --meter-memory IMAGE] "
                             "[--picture PATH.bmp] [--settle MS] [--seconds S | --close] [--soak MINUTES "
                             "--samples PATH.tsv --value-log PATH --expect-losses N] [--page-burst N]\n"
                             "       zem8drive --launch-times RUNS COMMAND_LINE...\n");
        return 2;
    }
    const ULONGLONG start = ::GetTickCount64();
    CAppDriver driver;
    if (!driver.FindFrame(kFrameTimeoutMs)) {
        std::fprintf(stderr, "zem8drive: the main window did not appear\n");
        return 1;
    }
    int status = 0;
    if (options.connect) {
        driver.PostCommand(kConnectCommand);
        if (driver.WaitForLinkState(L"Ok", kConnectTimeoutMs)) {
            std::printf("zem8drive: meter connected\n");
        } else {
            std::fprintf(stderr, "zem8drive: no meter connected; the status bar shows \"%ls\"\n",
                         driver.LinkStateText().c_str());
            status = 1;
        }
    }
    if (!options.configFile.empty() && status == 0) {
        CConfigRoad road(driver, options.configFile, options.meterMemory);
        if (!driver.WaitForSplashGone(kSplashTimeoutMs) || !road.Run())
            status = 1;
    }
    if (options.soakMinutes != 0 && status == 0) {
        CSoak soak(driver, options.soakMinutes, options.samples, options.valueLog, options.expectedLosses);
        if (!driver.WaitForSplashGone(kSplashTimeoutMs) || !soak.Run())
            status = 1;
    }
    if (options.pageBurst > 0 && status == 0) {
        CPageBurst burst(driver, options.pageBurst);
        CPageBurst::Figures figures;
        if (driver.WaitForSplashGone(kSplashTimeoutMs) && burst.Run(figures)) {
            std::printf("zem8drive: %d page switches: %.1f ms of window-thread time each, worked off in %.0f ms "
                        "(idle thread %.1f %%)\n",
                        options.pageBurst, figures.cpuMsPerSwitch, figures.workOffMs, figures.idleCpuPercent);
        } else {
            std::fprintf(stderr, "zem8drive: the page burst could not be measured\n");
            status = 1;
        }
    }
    if (!options.picture.empty() && driver.WaitForSplashGone(kSplashTimeoutMs) &&
        WaitWhileAlive(driver, options.settleMs)) {
        if (driver.CaptureToBmp(options.picture)) {
            std::printf("zem8drive: picture written\n");
        } else {
            std::fprintf(stderr, "zem8drive: cannot write the picture\n");
            status = 1;
        }
    }
    std::fflush(stdout);
    if (options.seconds != 0) {
        const ULONGLONG end = start + 1000ull * options.seconds;
        const ULONGLONG now = ::GetTickCount64();
        WaitWhileAlive(driver, now < end ? static_cast<DWORD>(end - now) : 0);
        driver.PostClose();
    } else if (options.close) {
        driver.PostClose();
    }
    if (options.seconds != 0 || options.close) {
        if (!driver.WaitForFrameGone(kCloseTimeoutMs)) {
            std::fprintf(stderr, "zem8drive: the main window did not close within %lu s; the program shows: %ls\n",
                         kCloseTimeoutMs / 1000, driver.ShownWindowTitles().c_str());
            status = 1;
        }
    } else {
        while (driver.IsFrameAlive())
            ::Sleep(100);
    }
    return status;
}
