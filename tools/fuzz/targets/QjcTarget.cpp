// ".QJC" configuration files, loaded from a file as the import does. Seed: the sample export.
#include "tools/fuzz/FuzzSeeds.h"

#include "meter/ConfigFileModel.h"

#include <windows.h>

#include <cstdio>

namespace {

void RunQjc(const FuzzInput& input)
{
    // Built once per process; the process id keeps fuzzers running side by side off each other's
    // file.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        (L"zem8_fuzz_" + std::to_wstring(GetCurrentProcessId()) + L".QJC");
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr)
        return;
    // Empty input passes too: 0 bytes written equals size 0, so an empty file is loaded.
    const bool written = std::fwrite(input.data(), 1, input.size(), file) == input.size();
    // Closing flushes buffered bytes before Load, which gets only the path.
    std::fclose(file);
    if (!written)
        return;
    ConfigFileModel model;
    model.Load(path.c_str());
    // With an error_code, a failed delete does not throw; the next run's "wb" truncates any
    // leftover.
    std::error_code error;
    std::filesystem::remove(path, error);
}

std::vector<FuzzInput> QjcSeeds()
{
    return {ReadFuzzFile(FuzzTree(L"ZEM8_SOURCE_DIR") / L"tests" / L"meter" / L"data" / L"qv210.QJC")};
}

} // namespace

FuzzTarget QjcTarget()
{
    // Among the number tokens, 1e999 exceeds a double's range and 0x lacks digits.
    return {"qjc", RunQjc, QjcSeeds,
            XmlDictionary({"nan", "1e999", "0x", "-1", "<BLOCK name=\"B\" id=\"1\">", "<VAL name=\"V\">"})};
}
