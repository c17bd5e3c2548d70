// The fuzz loop, in sections: the input being run (saved and watched); the watchdog; crash
// reports; the loop.
#include "tools/fuzz/FuzzEngine.h"

#include "tools/fuzz/FuzzMutator.h"
#include "tools/fuzz/FuzzSeeds.h"

#include <windows.h>

#include <psapi.h>

#include <atomic>
#include <cstdio>
#include <exception>

namespace {

// Corpus entries kept beyond the seeds; a mutated input joins now and then, so edits accumulate.
constexpr size_t kMaxGrownCorpus = 256;
constexpr size_t kJoinCorpusOneIn = 16;
constexpr DWORD kWatchIntervalMs = 50;

// ---- The input being run ----

// The state the watchdog and the crash handlers read; one target runs at a time.
struct RunState
{
    // Atomic because the thread running the target writes it while the watchdog polls it.
    std::atomic<ULONGLONG> startTick{0}; // 0 between runs
    std::atomic<bool> watching{false};
    // Written before the watchdog thread starts and left alone until it has been joined, so this
    // and the fields below need no lock. The target is the caller's and must outlive the
    // WatchedRuns.
    const FuzzTarget* target = nullptr;
    FuzzOptions options;
    HANDLE currentFile = INVALID_HANDLE_VALUE;
};
RunState g_run;

// "<kind>-<target>.bin" in the output folder: the current input, or a finding's.
std::filesystem::path OutputPath(const char* kind)
{
    return g_run.options.outFolder / (std::string(kind) + "-" + g_run.target->name + ".bin");
}

// The input lands in the file system cache before the run, which outlives a crashed process.
void SaveCurrentInput(const FuzzInput& input)
{
    DWORD written = 0;
    // The handle stays open across runs, so each input overwrites the last from offset 0.
    // SetEndOfFile then cuts off what a longer predecessor left: without it, a 10-byte input after
    // a 100-byte one would be kept as 100 bytes.
    if (SetFilePointer(g_run.currentFile, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !WriteFile(g_run.currentFile, input.data(), static_cast<DWORD>(input.size()), &written, nullptr) ||
        written != input.size() || !SetEndOfFile(g_run.currentFile)) {
        std::fprintf(stderr, "fuzz: cannot save the current input (error %lu)\n", GetLastError());
        ExitProcess(1);
    }
}

// Keeps the current input under the finding's name and ends the process.
[[noreturn]] void ReportFinding(const char* kind, int exitCode)
{
    const std::filesystem::path kept = OutputPath(kind);
    const std::filesystem::path current = OutputPath("current");
    // Replaces an earlier finding of the same kind and target. If the copy fails, the message
    // names the current-input file instead.
    const bool copied = CopyFileW(current.c_str(), kept.c_str(), FALSE) != 0;
    std::fprintf(stderr, "fuzz: %s in target %s; the input is %ls\n", kind, g_run.target->name,
                 copied ? kept.c_str() : current.c_str());
    std::fflush(stderr);
    // Runs no static destructors or DLL detach code, which could block on a lock the stuck or
    // crashed thread holds.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
    ExitProcess(static_cast<UINT>(exitCode));
}

// ---- The watchdog ----

SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    // A failed query counts as 0 bytes, so it never passes for a memory finding.
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return counters.PrivateUsage;
}

DWORD WINAPI Watch(LPVOID)
{
    while (g_run.watching) {
        Sleep(kWatchIntervalMs);
        // Read once: a run that ends between the two checks below would otherwise turn the start
        // into 0 and the whole system uptime into its running time.
        const ULONGLONG start = g_run.startTick;
        // Polled every 50 ms, so with the default limit of 5000 ms a hang is reported roughly 5000
        // to 5050 ms after its start.
        if (start != 0 && GetTickCount64() - start > g_run.options.timeLimitMs)
            ReportFinding("hang", kFuzzExitHang);
        // Checked between runs too, since memory that earlier inputs left behind counts as well.
        // The cast comes first so that a 64-bit build multiplies in 64 bits; 4096 MB would wrap to
        // 0 in 32.
        if (PrivateBytes() > SIZE_T(g_run.options.memoryLimitMb) * 1024 * 1024)
            ReportFinding("memory", kFuzzExitMemory);
    }
    return 0;
}

// ---- Crash reports ----

LONG WINAPI OnCrash(EXCEPTION_POINTERS* pointers)
{
    std::fprintf(stderr, "fuzz: exception 0x%08lX\n", pointers->ExceptionRecord->ExceptionCode);
    // Does not return, so no disposition is handed back to the system.
    ReportFinding("crash", kFuzzExitCrash);
}

[[noreturn]] void OnTerminate()
{
    std::fprintf(stderr, "fuzz: an exception the target does not expect escaped\n");
    ReportFinding("crash", kFuzzExitCrash);
}

// Opens the current-input file and starts the watchdog for one target; stops it when it goes.
class WatchedRuns
{
public:
    WatchedRuns(const FuzzTarget& target, const FuzzOptions& options)
    {
        // Target and options must be set before OutputPath, which builds the file name from them.
        g_run.target = &target;
        g_run.options = options;
        std::error_code error;
        // The error is not looked at here: a folder that could not be made shows up when the file
        // is created in it.
        std::filesystem::create_directories(options.outFolder, error);
        const std::filesystem::path current = OutputPath("current");
        g_run.currentFile = CreateFileW(current.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (g_run.currentFile == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "fuzz: cannot create %ls (error %lu)\n", current.c_str(), GetLastError());
            ExitProcess(1);
        }
        SetUnhandledExceptionFilter(OnCrash);
        std::set_terminate(OnTerminate);
        // Must be set before the thread starts, or Watch could find it false and return at once.
        g_run.watching = true;
        m_watchdog = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
        if (m_watchdog == nullptr) {
            std::fprintf(stderr, "fuzz: cannot start the watchdog (error %lu)\n", GetLastError());
            ExitProcess(1);
        }
    }
    ~WatchedRuns()
    {
        // The order matters: the watchdog leaves its loop at the next poll, and only once it has
        // been joined are the file closed and the shared state free for the next target.
        g_run.watching = false;
        WaitForSingleObject(m_watchdog, INFINITE);
        CloseHandle(m_watchdog);
        CloseHandle(g_run.currentFile);
        g_run.currentFile = INVALID_HANDLE_VALUE;
    }
    WatchedRuns(const WatchedRuns&) = delete;
    WatchedRuns& operator=(const WatchedRuns&) = delete;

    void Run(const FuzzInput& input)
    {
        // Saved before the clock starts, so the write is not charged to the target's time limit.
        SaveCurrentInput(input);
        g_run.startTick = GetTickCount64();
        g_run.target->run(input);
        g_run.startTick = 0;
    }

private:
    HANDLE m_watchdog = nullptr;
};

} // namespace

// ---- The loop ----

FuzzSummary FuzzTargetFor(const FuzzTarget& target, const FuzzOptions& options)
{
    WatchedRuns runs(target, options);
    std::vector<FuzzInput> corpus = target.seeds();
    FuzzSummary summary;
    summary.seeds = corpus.size();
    // Mutation needs at least one entry to pick from. The summary has already taken its count, so
    // it still reports 0 seeds.
    if (corpus.empty())
        corpus.emplace_back();
    const size_t seedCount = corpus.size();
    // A reference into the summary, so the counting below fills in the returned figure.
    unsigned long long& count = summary.runs;
    for (const FuzzInput& seed : corpus) {
        runs.Run(seed);
        ++count;
    }
    FuzzMutator mutator(options.seed, target.dictionary, FuzzOptions::kMaxInputBytes);
    // Taken after the seeds have run, so their time does not shorten the mutation phase.
    const ULONGLONG end = GetTickCount64() + ULONGLONG(options.seconds) * 1000;
    while (GetTickCount64() < end) {
        // Refers into the corpus, so it must not be used after the push_back below, which may move
        // the entries.
        const FuzzInput& base = corpus[mutator.Below(corpus.size())];
        FuzzInput input = mutator.Mutate(base, corpus[mutator.Below(corpus.size())]);
        runs.Run(input);
        ++count;
        if (mutator.Below(kJoinCorpusOneIn) != 0)
            continue;
        // Seeds keep the first seedCount slots for good; only grown entries are replaced. With 10
        // seeds the corpus stops at 266 entries, and later inputs overwrite one of slots 10 to
        // 265.
        if (corpus.size() < seedCount + kMaxGrownCorpus)
            corpus.push_back(std::move(input));
        else
            corpus[seedCount + mutator.Below(kMaxGrownCorpus)] = std::move(input);
    }
    return summary;
}

// Uses the same limits and reports as the loop, but neither the options' seconds nor their seed.
// The first finding ends the process, so the files after it are not run.
void ReplayFuzzInputs(const FuzzTarget& target, const FuzzOptions& options,
                      const std::vector<std::filesystem::path>& files)
{
    WatchedRuns runs(target, options);
    for (const std::filesystem::path& file : files)
        runs.Run(ReadFuzzFile(file));
}
