// CGraphvizRenderer. Sections: Wine helpers, the private work folder, rendering.
#include "sensorlink/GraphvizRenderer.h"

#include "sensorlink/ChildProcess.h"
#include "sensorlink/LinkUtil.h"

#include <atomic>
#include <string>

namespace {

constexpr DWORD kRenderTimeoutMs = 60000;
constexpr DWORD kStatusPollMs = 10;
// The shell's customary status for a missing command. The script writes it itself when its lookup
// fails, and RenderWithHostProgram turns it into the not-installed text.
constexpr DWORD kExitCommandNotFound = 127;
constexpr size_t kMaxErrorTextBytes = 1024;
constexpr wchar_t kNotInstalledWindows[] = L"Graphviz is not installed: %s was not found on the program path";
constexpr wchar_t kNotInstalledAnywhere[] =
    L"Graphviz is not installed: neither %s on the program path nor %s on the host system was found";

// ---- Wine helpers ----

using UnixFileNameFunction = char*(CDECL*)(const wchar_t*);
using DosFileNameFunction = wchar_t*(CDECL*)(const char*);

// Wine's ntdll exports this function and the one in Windows does not, so its presence tells the
// two apart.
bool IsRunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Looks the function up at run time, because the path conversions exist only in Wine's kernel32;
// importing them directly would keep the program from loading on Windows. Null tells the callers
// to give an empty path.
FARPROC Kernel32Function(const char* name)
{
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    return kernel32 == nullptr ? nullptr : GetProcAddress(kernel32, name);
}

// The host path of a Windows path; empty when it has none.
std::string UnixPathOf(const CString& windowsPath)
{
    const auto toUnix = reinterpret_cast<UnixFileNameFunction>(Kernel32Function("wine_get_unix_file_name"));
    if (toUnix == nullptr)
        return {};
    char* unixPath = toUnix(windowsPath.GetString());
    if (unixPath == nullptr)
        return {};
    // The text is copied before its buffer is released. Wine allocates that buffer on the process
    // heap, so it goes back through HeapFree and not through free or delete.
    std::string result(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// The Windows path of a host path; empty when it has none.
CString WindowsPathOf(const char* unixPath)
{
    const auto toDos = reinterpret_cast<DosFileNameFunction>(Kernel32Function("wine_get_dos_file_name"));
    if (toDos == nullptr)
        return CString();
    wchar_t* dosPath = toDos(unixPath);
    if (dosPath == nullptr)
        return CString();
    CString result(dosPath);
    HeapFree(GetProcessHeap(), 0, dosPath);
    return result;
}

// A shell word holding the text literally.
std::string ShellQuote(const std::string& text)
{
    // Inside single quotes the shell treats everything but a single quote literally. Each one
    // therefore closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool FileExists(const CString& path)
{
    return GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteWholeFile(const CString& path, const std::string& bytes)
{
    const HANDLE file = CreateFileW(path.GetString(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool complete =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    // CloseHandle stands first so that the file is closed even after a failed or short write.
    return CloseHandle(file) && complete;
}

bool ReadWholeFile(const CString& path, std::vector<BYTE>& bytes, size_t limit)
{
    bytes.clear();
    const HANDLE file = CreateFileW(path.GetString(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BYTE chunk[4096];
    DWORD read = 0;
    bool ok = true;
    // A successful read of 0 bytes is the end of the file. The last chunk is cut to the limit:
    // with a limit of 1024, a first read of 4096 bytes keeps 1024. Reaching the limit still counts
    // as success.
    while ((ok = ReadFile(file, chunk, sizeof(chunk), &read, nullptr) != FALSE) && read > 0 &&
           bytes.size() < limit)
        bytes.insert(bytes.end(), chunk, chunk + std::min<size_t>(read, limit - bytes.size()));
    return CloseHandle(file) && ok;
}

// ---- The private work folder ----

// A fresh folder under the temporary path, deleted with the files named to it.
class CWorkFolder
{
public:
    CWorkFolder()
    {
        // The process id separates running programs and the counter separates renderings within
        // one, so simultaneous calls get different folders.
        static std::atomic<unsigned> sequence{0};
        wchar_t temp[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
        if (length == 0 || length > MAX_PATH)
            return;
        const CString folder = FormatString(L"%szem8-dot-%lu-%u", temp, GetCurrentProcessId(), sequence++);
        // Creation fails when the folder already exists, so leftovers are not reused. m_path then
        // stays empty, which IsValid reports and the destructor respects. The trailing backslash
        // lets File simply append a name.
        if (CreateDirectoryW(folder.GetString(), nullptr))
            m_path = folder + L"\\";
    }
    ~CWorkFolder()
    {
        if (m_path.IsEmpty())
            return;
        // RemoveDirectoryW removes only an empty folder, so every file the rendering creates there
        // must be named in this list.
        for (const wchar_t* name : {L"in.dot", L"out.gif", L"err.txt", L"status", L"status.tmp"})
            DeleteFileW((m_path + name).GetString());
        RemoveDirectoryW(m_path.GetString());
    }
    // A copy would delete the folder while the other object still uses it.
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    bool IsValid() const { return !m_path.IsEmpty(); }
    CString File(const wchar_t* name) const { return m_path + name; }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// Waits for the status file the shell writes last; its number is dot's exit status.
bool WaitForStatus(const CWorkFolder& folder, DWORD& status)
{
    // The 64-bit tick count does not wrap in practice, so the deadline can be compared directly.
    const ULONGLONG deadline = GetTickCount64() + kRenderTimeoutMs;
    const CString statusFile = folder.File(L"status");
    while (!FileExists(statusFile)) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(kStatusPollMs);
    }
    std::vector<BYTE> text;
    if (!ReadWholeFile(statusFile, text, 32))
        return false;
    // strtoul needs a terminating zero, which the file does not contain; it stops at the newline
    // that echo wrote, so "0\n" gives 0.
    text.push_back(0);
    status = static_cast<DWORD>(strtoul(reinterpret_cast<const char*>(text.data()), nullptr, 10));
    return true;
}

} // namespace

// ---- Rendering ----

CGraphvizRenderer::CGraphvizRenderer(const CString& windowsProgram, const CString& hostProgram)
    : m_windowsProgram(windowsProgram), m_hostProgram(hostProgram)
{
}

// Tries the Windows program first and falls back to the host's program only under Wine. An empty
// return value means success and gif then holds the image; otherwise the text says what failed and
// gif is empty.
CString CGraphvizRenderer::RenderGif(const CString& diagramText, std::vector<BYTE>& gif) const
{
    gif.clear();
    wchar_t found[MAX_PATH];
    const DWORD length =
        SearchPathW(nullptr, m_windowsProgram.GetString(), nullptr, MAX_PATH, found, nullptr);
    // A result of MAX_PATH or more means that the path did not fit and found is not usable; it is
    // handled like a program that was not found.
    if (length > 0 && length < MAX_PATH) {
        const CString error = RunChildProcess(FormatString(L"\"%s\" -Tgif", found), diagramText, gif);
        if (!error.IsEmpty())
            gif.clear();
        return error;
    }
    if (!IsRunningUnderWine())
        return FormatString(kNotInstalledWindows, m_windowsProgram.GetString());
    return RenderWithHostProgram(diagramText, gif);
}

// Runs the host's program through its shell and exchanges everything by files in a work folder:
// the diagram goes in as in.dot, while the image, the error text and the exit status come back as
// out.gif, err.txt and status. Files are used because Wine gives no process handle to wait on or
// to ask for an exit code.
CString CGraphvizRenderer::RenderWithHostProgram(const CString& diagramText, std::vector<BYTE>& gif) const
{
    const CString notInstalled =
        FormatString(kNotInstalledAnywhere, m_windowsProgram.GetString(), m_hostProgram.GetString());
    const CString shell = WindowsPathOf("/bin/sh");
    if (shell.IsEmpty() || !FileExists(shell))
        return notInstalled;

    // Must outlive the reading of the results below: its destructor deletes the files on every
    // return path.
    CWorkFolder folder;
    if (!folder.IsValid())
        return FormatString(L"Could not create a temporary folder: %s",
                            FormatSystemError(GetLastError()).GetString());
    if (!WriteWholeFile(folder.File(L"in.dot"), TextToAnsi(diagramText)))
        return FormatString(L"Could not write the diagram file: %s",
                            FormatSystemError(GetLastError()).GetString());
    const std::string unixFolder = UnixPathOf(folder.Path());
    if (unixFolder.empty())
        return notInstalled;

    // The status file appears last and whole (renamed into place), so its presence means done.
    const std::string program = ShellQuote(TextToAnsi(m_hostProgram));
    // The exit status is echoed directly after the program ends, since any command in between
    // would replace $?. The script's fixed text uses single quotes only, because the whole script
    // is passed inside one double-quoted argument.
    const std::string script =
        "cd " + ShellQuote(unixFolder) + " || exit 1; if command -v " + program + " >/dev/null 2>&1; then " +
        program + " -Tgif < in.dot > out.gif 2> err.txt; echo $? > status.tmp; else echo " +
        std::to_string(kExitCommandNotFound) + " > status.tmp; fi; mv status.tmp status";
    CString commandLine =
        FormatString(L"\"%s\" -c \"%s\"", shell.GetString(), AnsiToText(script).GetString());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may modify the command line it is given, so it gets a writable copy.
    std::wstring mutableCommandLine(commandLine.GetString());
    if (!CreateProcessW(nullptr, mutableCommandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
        return FormatString(L"Could not start %s: %s", shell.GetString(),
                            FormatSystemError(GetLastError()).GetString());
    // Wine gives no handles for a host process; whatever it does give is not needed.
    if (process.hThread != nullptr)
        CloseHandle(process.hThread);
    if (process.hProcess != nullptr)
        CloseHandle(process.hProcess);

    DWORD status = 0;
    if (!WaitForStatus(folder, status))
        return FormatString(L"%s did not finish within %lu seconds", m_hostProgram.GetString(),
                            static_cast<unsigned long>(kRenderTimeoutMs / 1000));
    if (status == kExitCommandNotFound)
        return notInstalled;
    // The program's own error output, up to kMaxErrorTextBytes, explains the failure to the user.
    if (status != 0) {
        std::vector<BYTE> errorText;
        ReadWholeFile(folder.File(L"err.txt"), errorText, kMaxErrorTextBytes);
        CString message = BytesToText(errorText.data(), errorText.size());
        message.Trim();
        return FormatString(L"%s ended with exit code %lu: %s", m_hostProgram.GetString(),
                            static_cast<unsigned long>(status), message.GetString());
    }
    // The shell creates out.gif before the program starts, so its existence proves nothing and an
    // empty file counts as failure. Clearing gif afterwards drops what a failed read may have
    // left.
    if (!ReadWholeFile(folder.File(L"out.gif"), gif, SIZE_MAX) || gif.empty()) {
        gif.clear();
        return FormatString(L"%s produced no image", m_hostProgram.GetString());
    }
    return CString();
}
