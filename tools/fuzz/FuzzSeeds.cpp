/*
 * Collects starting bytes for the targets from two sources, files under a tree named by an
 * environment variable and objects written through an archive. FuzzTree gives the root, callers
 * append a subfolder, and the readers load from there. Files that cannot be opened yield empty
 * inputs, not errors.
 */
#include "tools/fuzz/FuzzSeeds.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

// A host path ("/work/...") is opened through Wine's Z: drive, which maps the host's root.
std::filesystem::path FuzzTree(const wchar_t* variable)
{
    const wchar_t* value = _wgetenv(variable);
    if (value == nullptr)
        return std::filesystem::path();
    std::wstring path = value;
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    // "/work/src" has become "\work\src" by now and leaves as "Z:\work\src"; "C:\src" passes
    // unchanged.
    return !path.empty() && path[0] == L'\\' ? L"Z:" + path : path;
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
    // With the error code, a folder that cannot be opened gives an end iterator instead of
    // throwing, so the result is empty.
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

std::vector<std::string> XmlDictionary(std::initializer_list<std::string> ownPieces)
{
    std::vector<std::string> pieces = {"<a>", "</a>", "<?x>", "<!x>", "<!--", "-->", "<![CDATA[", "]]>",
                                       "&#x", "x1;", "\"", "'", "=", "\r\n", "\xE0", "\xEF\xBB\xBF",
                                       "<?xml version='1.0'?>"};
    pieces.insert(pieces.end(), ownPieces);
    return pieces;
}

FuzzInput StoredArchive(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The inner scope destroys the archive, which flushes its buffer; GetLength would
        // otherwise miss bytes.
        CArchive archive(&file, CArchive::store);
        write(archive);
    }
    FuzzInput bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}
