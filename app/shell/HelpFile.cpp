#include "app/shell/HelpFile.h"

#include "app/shell/ProgramFolder.h"

#include <utility>
#include <vector>

namespace {

// The system's HTML Help viewer in the Windows folder, and its option that opens a help context.
const wchar_t* const kViewerName = L"\\hh.exe";
const wchar_t* const kContextOption = L"-mapid";

// The viewer process the program started last; closed with the program, as the help windows of the
// program's own process would be.
class CHelpViewer
{
public:
    CHelpViewer() = default;
    CHelpViewer(const CHelpViewer&) = delete;
    CHelpViewer& operator=(const CHelpViewer&) = delete;
    ~CHelpViewer() { Close(); }

    bool Show(const CString& path, DWORD context);

private:
    bool IsRunning() const
    {
        return m_process != nullptr && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
    }
    bool Start(const CString& path, DWORD context);
    // Asks the viewer's windows to close and lets go of the process.
    void Close();
    // The viewer's visible top-level window, null while it has none.
    HWND FindViewerWindow() const;

    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
    DWORD m_context = 0;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId == search.first)
        search.second.push_back(window);
    return TRUE;
}

// The top-level windows of the process, from the top of the Z order.
std::vector<HWND> WindowsOfProcess(DWORD processId)
{
    std::pair<DWORD, std::vector<HWND>> search(processId, {});
    ::EnumWindows(&CollectWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

bool CHelpViewer::Show(const CString& path, DWORD context)
{
    if (IsRunning() && context == m_context) {
        if (const HWND window = FindViewerWindow()) {
            ::SetForegroundWindow(window);
            return true;
        }
        // A viewer still starting shows its window soon. One past its start without a window had it
        // closed and is on its way out: a new one shows the topic, else the request showed nothing.
        if (::WaitForInputIdle(m_process, 0) == WAIT_TIMEOUT)
            return true;
    }
    Close();
    return Start(path, context);
}

bool CHelpViewer::Start(const CString& path, DWORD context)
{
    wchar_t windowsFolder[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    const CString viewer = CString(windowsFolder) + kViewerName;
    CString commandLine = L"\"" + viewer + L"\" ";
    if (context != kHelpContents) {
        CString option;
        option.Format(L"%s %lu ", kContextOption, static_cast<unsigned long>(context));
        commandLine += option;
    }
    commandLine += L"\"" + path + L"\"";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    const BOOL started = ::CreateProcessW(viewer.GetString(), commandLine.GetBuffer(), nullptr, nullptr,
                                          FALSE, 0, nullptr, ProgramFolder.GetString(), &startup, &process);
    commandLine.ReleaseBuffer();
    if (!started)
        return false;
    ::CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_processId = process.dwProcessId;
    m_context = context;
    return true;
}

void CHelpViewer::Close()
{
    if (m_process == nullptr)
        return;
    if (IsRunning())
        for (const HWND window : WindowsOfProcess(m_processId))
            ::PostMessageW(window, WM_CLOSE, 0, 0);
    ::CloseHandle(m_process);
    m_process = nullptr;
    m_processId = 0;
}

HWND CHelpViewer::FindViewerWindow() const
{
    for (const HWND window : WindowsOfProcess(m_processId))
        if (::IsWindowVisible(window))
            return window;
    return nullptr;
}

} // namespace

bool OpenHelpTopic(DWORD context)
{
    if (ProgramFolder.IsEmpty())
        return false;
    const CString path = ProgramFolder + L"\\" + kHelpFileName;
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    static CHelpViewer viewer;
    return viewer.Show(path, context);
}
