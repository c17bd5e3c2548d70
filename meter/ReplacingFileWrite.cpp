#include "meter/ReplacingFileWrite.h"

#include <algorithm>
#include <io.h>
#include <windows.h>

namespace {

constexpr const wchar_t* kTempPrefix = L"qjc";

CString FolderOf(const CString& path)
{
    const int separator = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    if (separator < 0)
        return L".";
    // "C:\file" keeps its root's separator.
    return path.Left(separator == 2 && path[1] == L':' ? separator + 1 : separator);
}

// Every byte through the stream's buffer and the system's cache onto the disk, then the stream closed;
// false when any of it failed. The stream is closed either way.
bool FlushAndClose(FILE* file)
{
    const bool flushed = std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    return flushed && closed;
}

} // namespace

bool WriteFileReplacing(const CString& path, const std::function<bool(FILE*)>& write)
{
    // A read-only file or a folder is not replaced, as opening it for writing would be refused: not
    // every system's replacing move refuses it.
    const DWORD attributes = ::GetFileAttributesW(path.GetString());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    wchar_t temp[MAX_PATH] = {};
    if (::GetTempFileNameW(FolderOf(path).GetString(), kTempPrefix, 0, temp) == 0)
        return false;
    // Text mode, as the XML library writes its own files: lines end in CR LF.
    FILE* file = _wfopen(temp, L"w");
    const bool written = file != nullptr && write(file) && std::ferror(file) == 0;
    const bool whole =
        file != nullptr && FlushAndClose(file) && written &&
        ::MoveFileExW(temp, path.GetString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!whole)
        ::DeleteFileW(temp);
    return whole;
}
