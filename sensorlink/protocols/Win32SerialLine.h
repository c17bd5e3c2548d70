// CWin32SerialLine: a COM port through the Win32 communications API, opened exclusively, without
// overlapped I/O, with 512-byte driver buffers and line errors and transmit-empty in its event mask.
#pragma once

#include "sensorlink/protocols/SerialLine.h"

class CWin32SerialLine : public CSerialLine
{
public:
    static constexpr DWORD kBufferSize = 512;

    // "COMn" for ports 1 to 9, "\\.\COMn" from 10; null when the port cannot be opened or set up.
    static std::unique_ptr<CSerialLine> Open(int port);
    ~CWin32SerialLine() override;
    CWin32SerialLine(const CWin32SerialLine&) = delete;
    CWin32SerialLine& operator=(const CWin32SerialLine&) = delete;

    bool SetLine(DWORD baudRate, BYTE parity, BYTE stopBits) override;
    bool SetTimeouts(DWORD intervalMs, DWORD totalMs) override;
    bool Purge() override;
    bool Write(const BYTE* bytes, DWORD count, DWORD& written) override;
    bool Read(BYTE* buffer, DWORD capacity, DWORD& received) override;
    bool WaitForInput(DWORD micros, bool& arrived) override;
    void ClearError() override;
    bool SetRts(bool set) override;
    bool GetCts(bool& on) override;

private:
    explicit CWin32SerialLine(HANDLE port) : m_port(port) {}

    HANDLE m_port;
};
