// The fuzz loop of one target: seeds first, then mutated inputs until the time is up. Before each
// run the input is written to "current-<target>.bin" in the output folder, so a crash or a killed
// process leaves its reproducer; a watchdog thread ends the process when one input runs past the
// time limit or the process past the memory limit, saving the input as "hang-" or "memory-<target>.bin".
#pragma once

#include "tools/fuzz/FuzzTarget.h"

#include <filesystem>

struct FuzzOptions
{
    static constexpr unsigned kDefaultSeconds = 60;
    static constexpr unsigned kDefaultTimeLimitMs = 5000;
    static constexpr unsigned kDefaultMemoryLimitMb = 1536;
    // The longest input the mutator makes: room for thousands of nested elements.
    static constexpr size_t kMaxInputBytes = 1 << 20;

    unsigned seconds = kDefaultSeconds;
    std::uint32_t seed = 1;
    unsigned timeLimitMs = kDefaultTimeLimitMs;
    unsigned memoryLimitMb = kDefaultMemoryLimitMb;
    std::filesystem::path outFolder = L".";
};

// Process exit codes of the findings the watchdog ends the process for.
constexpr int kFuzzExitHang = 70;
constexpr int kFuzzExitMemory = 71;
constexpr int kFuzzExitCrash = 72;

struct FuzzSummary
{
    size_t seeds = 0;
    unsigned long long runs = 0;
};

// Runs the target for the options' time.
FuzzSummary FuzzTargetFor(const FuzzTarget& target, const FuzzOptions& options);
// Runs the target once over each file, as a reproducer is checked.
void ReplayFuzzInputs(const FuzzTarget& target, const FuzzOptions& options,
                      const std::vector<std::filesystem::path>& files);
