#include "FuzzSeeds.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

std::filesystem::path FuzzTree(const wchar_t* variable)
{
    const wchar_t* value = _wgetenv(variable);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

FuzzInput ReadFuzzFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return FuzzInput(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<FuzzInput> ReadFuzzFiles(const std::filesystem::path& folder, const wchar_t* extension)
{
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<FuzzInput> inputs;
    for (const auto& path : paths)
        inputs.push_back(ReadFuzzFile(path));
    return inputs;
}
