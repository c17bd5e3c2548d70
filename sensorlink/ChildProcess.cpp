// RunChildProcess: three pipes, one thread feeding standard input, one draining standard error,
// and the calling thread collecting standard output.
#include "sensorlink/ChildProcess.h"

#include "sensorlink/LinkUtil.h"

#include <exception>
#include <string>
#include <thread>
#include <utility>

namespace {

// Runs one command line to its end and turns the outcome into a text, empty on success.
// RunChildProcess clears the output and hands over to Run, which makes the pipes, starts the child
// and closes this side's copies of the child's ends before moving data. The streams are worked on
// at the same time and finished before the process is waited for. The exit code is judged ahead of
// the input flags.
constexpr int kMaxCommandLineChars = 1024 - 8;
constexpr DWORD kInputPipeBytes = 0xFF80;
constexpr DWORD kReadChunkBytes = 4096;
// Only the start of the error output goes into the error text.
constexpr size_t kMaxErrorTextBytes = 1024;

// Owns one Win32 handle.
class CScopedHandle
{
public:
    CScopedHandle() = default;
    ~CScopedHandle() { Close(); }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;

    // For calls that fill in a handle. A handle already held would be overwritten without being
    // closed, so this is used on an empty object.
    HANDLE* Receive() { return &m_handle; }
    HANDLE Get() const { return m_handle; }
    // Closing an empty object succeeds, so the destructor does nothing after an explicit Close.
    // The member is cleared even when CloseHandle fails, so the same handle is not closed twice.
    bool Close()
    {
        if (m_handle == nullptr)
            return true;
        const bool closed = CloseHandle(m_handle) != FALSE;
        m_handle = nullptr;
        return closed;
    }

private:
    HANDLE m_handle = nullptr;
};

// Reads a pipe until the writer closes it; appends at most limit bytes and discards the rest.
void ReadUntilClosed(HANDLE pipe, std::vector<BYTE>& bytes, size_t limit)
{
    BYTE chunk[kReadChunkBytes];
    DWORD read = 0;
    while (ReadFile(pipe, chunk, kReadChunkBytes, &read, nullptr) && read > 0) {
        // With a limit of 1024, 1000 bytes held and 4096 read, 24 are kept; at the limit, none.
        // Reading goes on regardless, so the writer does not block on a full pipe.
        const size_t keep = std::min<size_t>(read, limit - std::min(limit, bytes.size()));
        bytes.insert(bytes.end(), chunk, chunk + keep);
    }
}

bool WriteAll(HANDLE pipe, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        // WriteFile may take less than offered, so the loop advances by what was written. A text
        // of 70000 bytes is offered as 65408 and then 4592.
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(text.size() - done, kInputPipeBytes));
        DWORD written = 0;
        if (!WriteFile(pipe, text.data() + done, piece, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

CString ErrorOutputText(const std::vector<BYTE>& errorBytes)
{
    CString text = BytesToText(errorBytes.data(), errorBytes.size());
    text.Trim();
    return text;
}

CString Run(const CString& commandLine, const CString& input, std::vector<BYTE>& output)
{
    if (commandLine.GetLength() > kMaxCommandLineChars)
        return CString(L"cmdLine too long");
    const std::string inputText = TextToAnsi(input);

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    CScopedHandle inputRead, inputWrite, outputRead, outputWrite, errorRead, errorWrite;
    if (!CreatePipe(inputRead.Receive(), inputWrite.Receive(), &inheritable, kInputPipeBytes) ||
        !CreatePipe(outputRead.Receive(), outputWrite.Receive(), &inheritable, 0) ||
        !CreatePipe(errorRead.Receive(), errorWrite.Receive(), &inheritable, 0))
        return CString(L"Could not create pipes");
    // The pipes were created with both ends inheritable. A child that inherited the write end of
    // its own input would keep that pipe open and not see the input end.
    if (!SetHandleInformation(inputWrite.Get(), HANDLE_FLAG_INHERIT, 0) ||
        !SetHandleInformation(outputRead.Get(), HANDLE_FLAG_INHERIT, 0) ||
        !SetHandleInformation(errorRead.Get(), HANDLE_FLAG_INHERIT, 0))
        return CString(L"Could not set pipe information");

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead.Get();
    startup.hStdOutput = outputWrite.Get();
    startup.hStdError = errorWrite.Get();
    // CreateProcessW may modify the command line buffer, so it gets a writable copy.
    std::wstring mutableCommandLine(commandLine.GetString());
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, mutableCommandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process))
        return CString(L"Could not create process");
    CScopedHandle processHandle, threadHandle;
    *processHandle.Receive() = process.hProcess;
    *threadHandle.Receive() = process.hThread;
    threadHandle.Close();

    // The child holds its own copies now; ours would keep its pipes from ever reporting the end.
    if (!inputRead.Close() || !outputWrite.Close() || !errorWrite.Close())
        return CString(L"Could not close read handle other end");

    bool inputWritten = false;
    bool sendHandleClosed = false;
    std::vector<BYTE> errorBytes;
    // Closing the write end is what tells the child its input is complete. The threads are
    // declared after the handles and flags they use, so if an exception leaves this function they
    // are joined before those are destroyed.
    std::jthread feeder([&] {
        inputWritten = WriteAll(inputWrite.Get(), inputText);
        sendHandleClosed = inputWrite.Close();
    });
    std::jthread drainer([&] { ReadUntilClosed(errorRead.Get(), errorBytes, kMaxErrorTextBytes); });
    ReadUntilClosed(outputRead.Get(), output, SIZE_MAX);
    feeder.join();
    drainer.join();

    DWORD exitCode = 0;
    // Waiting comes after the pipes are drained; a child blocked on a full pipe would not end.
    if (WaitForSingleObject(processHandle.Get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(processHandle.Get(), &exitCode))
        return FormatSystemError(GetLastError());
    if (exitCode != 0)
        return FormatString(L"The program ended with exit code %lu: %s", static_cast<unsigned long>(exitCode),
                            ErrorOutputText(errorBytes).GetString());
    if (!inputWritten)
        return CString(L"Could not write to pipe");
    if (!sendHandleClosed)
        return CString(L"Could not close send handle");
    return CString();
}

} // namespace

CString RunChildProcess(const CString& commandLine, const CString& input, std::vector<BYTE>& output)
{
    output.clear();
    try {
        return Run(commandLine, input, output);
    } catch (const std::exception&) {
        return CString(L"Unknown error");
    }
}
