// zem8_fuzz: the project's in-process mutation fuzzers, one target per parser of outside input.
//
//   zem8_fuzz [--target NAME|all] [--seconds N] [--seed N] [--time-limit-ms N] [--memory-limit-mb N]
//             [--out FOLDER]
//   zem8_fuzz --target NAME [options] --replay FILE... [options]
//
// Exit code 0 when no target found anything; see FuzzEngine.h for the findings' codes.
#include "tools/fuzz/FuzzEngine.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

std::vector<FuzzTarget> AllTargets()
{
    return {ExprTarget(),         DbXmlTarget(),           QjcTarget(), BmpTarget(),
            ArchiveTarget(),      RegistryArchiveTarget(), GifTarget(), GridCellTarget(),
            PropertyGridTarget(), GridTransferTarget(),    FormulaTarget(),
            ReportStateTarget(),  CustomizeStateTarget(), RibbonStateTarget()};
}

int Usage()
{
    std::fprintf(stderr, "usage: zem8_fuzz [--target NAME|all] [--seconds N] [--seed N] [--time-limit-ms N]\n"
                         "                 [--memory-limit-mb N] [--out FOLDER]\n"
                         "       zem8_fuzz --target NAME [options] --replay FILE... [options]\n"
                         "targets:");
    for (const FuzzTarget& target : AllTargets())
        std::fprintf(stderr, " %s", target.name);
    std::fprintf(stderr, "\n");
    return 2;
}

bool ParseNumber(const wchar_t* text, unsigned long& value)
{
    wchar_t* end = nullptr;
    value = std::wcstoul(text, &end, 10);
    return end != text && *end == L'\0';
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    FuzzOptions options;
    std::wstring targetName = L"all";
    std::vector<std::filesystem::path> replay;
    bool replaying = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long number = 0;
        if (argument == L"--replay") {
            // The files run up to the next option, so a limit given after them still counts.
            replaying = true;
            while (i + 1 < argc && std::wcsncmp(argv[i + 1], L"--", 2) != 0)
                replay.emplace_back(argv[++i]);
        } else if (argument == L"--target" && hasValue) {
            targetName = argv[++i];
        } else if (argument == L"--out" && hasValue) {
            options.outFolder = argv[++i];
        } else if (hasValue && ParseNumber(argv[i + 1], number)) {
            ++i;
            if (argument == L"--seconds")
                options.seconds = number;
            else if (argument == L"--seed")
                options.seed = number;
            else if (argument == L"--time-limit-ms")
                options.timeLimitMs = number;
            else if (argument == L"--memory-limit-mb")
                options.memoryLimitMb = number;
            else
                return Usage();
        } else {
            return Usage();
        }
    }

    if (replaying && (replay.empty() || targetName == L"all"))
        return Usage();
    // A path that names no file would replay as an empty input and pass unnoticed.
    for (const std::filesystem::path& file : replay) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            std::fprintf(stderr, "fuzz: no input file %ls\n", file.c_str());
            return 2;
        }
    }
    bool matched = false;
    for (const FuzzTarget& target : AllTargets()) {
        const std::wstring name(target.name, target.name + std::strlen(target.name));
        if (targetName != L"all" && targetName != name)
            continue;
        matched = true;
        if (replaying) {
            ReplayFuzzInputs(target, options, replay);
            std::printf("%s: %zu inputs replayed, no finding\n", target.name, replay.size());
            continue;
        }
        const FuzzSummary summary = FuzzTargetFor(target, options);
        std::printf("%s: %zu seeds, %llu inputs in %u s, no finding\n", target.name, summary.seeds,
                    summary.runs, options.seconds);
        std::fflush(stdout);
    }
    if (!matched)
        return Usage();
    return 0;
}
