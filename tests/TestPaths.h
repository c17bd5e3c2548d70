// Where tests and benchmarks find the source and build trees. ctest hands both over in the
// environment, so no compiled object holds a checkout's own path and the compiler cache serves
// every clone; without the variables, paths are taken from the current folder.
#pragma once

#include <cstdlib>
#include <string>

namespace zem8test {

// A host path as Wine opens it: the Z: drive maps the host's root.
inline std::string ToWinePath(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return !path.empty() && path[0] == '\\' ? "Z:" + path : path;
}

inline std::string TreePath(const char* rootVariable, const std::string& relative)
{
    const char* root = std::getenv(rootVariable);
    return ToWinePath(root && *root ? std::string(root) + "/" + relative : relative);
}

// A file of the source tree (ZEM8_SOURCE_DIR).
inline std::string SourcePath(const std::string& relative)
{
    return TreePath("ZEM8_SOURCE_DIR", relative);
}

// A file of the build tree (ZEM8_BINARY_DIR).
inline std::string BinaryPath(const std::string& relative)
{
    return TreePath("ZEM8_BINARY_DIR", relative);
}

} // namespace zem8test
