#include "sensorlink/protocols/Win32SerialLine.h"

#include "sensorlink/LinkUtil.h"

std::unique_ptr<CSerialLine> CWin32SerialLine::Open(int port)
{
    const CString name = ComPortDeviceName(port);
    if (name.IsEmpty())
        return nullptr;
    // No sharing: a port another program holds fails here instead of mixing two conversations.
    const HANDLE handle =
        CreateFileW(name.GetString(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    std::unique_ptr<CSerialLine> line(new CWin32SerialLine(handle));
    if (!SetCommMask(handle, EV_ERR | EV_TXEMPTY) || !SetupComm(handle, kBufferSize, kBufferSize))
        return nullptr;
    return line;
}

CWin32SerialLine::~CWin32SerialLine()
{
    CloseHandle(m_port);
}

bool CWin32SerialLine::SetLine(DWORD baudRate, BYTE parity, BYTE stopBits)
{
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    if (!GetCommState(m_port, &dcb))
        return false;
    dcb.BaudRate = baudRate;
    dcb.ByteSize = 8;
    dcb.Parity = parity;
    dcb.StopBits = stopBits;
    dcb.fBinary = TRUE;
    dcb.fTXContinueOnXoff = TRUE;
    // After a line error every transfer fails until ClearError: a corrupted frame is never half
    // taken for a good one.
    dcb.fAbortOnError = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    // Neither line does flow control: the low-power meter's wake-up drives RTS by hand.
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.XonLim = 0;
    dcb.XoffLim = 0;
    dcb.XonChar = 0;
    dcb.XoffChar = 0;
    dcb.ErrorChar = 0;
    dcb.EofChar = 0;
    dcb.EvtChar = 0;
    return SetCommState(m_port, &dcb) != FALSE;
}

bool CWin32SerialLine::SetTimeouts(DWORD intervalMs, DWORD totalMs)
{
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = intervalMs;
    timeouts.ReadTotalTimeoutConstant = totalMs;
    return SetCommTimeouts(m_port, &timeouts) != FALSE;
}

bool CWin32SerialLine::Purge()
{
    return PurgeComm(m_port, PURGE_TXCLEAR | PURGE_RXCLEAR) != FALSE;
}

bool CWin32SerialLine::Write(const BYTE* bytes, DWORD count, DWORD& written)
{
    written = 0;
    return WriteFile(m_port, bytes, count, &written, nullptr) != FALSE;
}

bool CWin32SerialLine::Read(BYTE* buffer, DWORD capacity, DWORD& received)
{
    received = 0;
    return ReadFile(m_port, buffer, capacity, &received, nullptr) != FALSE;
}

bool CWin32SerialLine::WaitForInput(DWORD micros, bool& arrived)
{
    // The waits are shorter than the port's millisecond time-outs can express (1.4 ms at 19200
    // baud), so the driver's input queue is watched on the performance counter instead of a read.
    arrived = false;
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&start))
        return false;
    const LONGLONG ticks = frequency.QuadPart * micros / 1'000'000;
    for (;;) {
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(m_port, &errors, &status))
            return false;
        // A line error is a character that came, however garbled.
        if (status.cbInQue > 0 || errors != 0) {
            arrived = true;
            return true;
        }
        LARGE_INTEGER now;
        if (!QueryPerformanceCounter(&now))
            return false;
        if (now.QuadPart - start.QuadPart >= ticks)
            return true;
        SwitchToThread();
    }
}

void CWin32SerialLine::ClearError()
{
    // Called after a failure the caller already reports; a refusal here leaves nothing to add.
    DWORD errors = 0;
    ClearCommError(m_port, &errors, nullptr);
}

bool CWin32SerialLine::SetRts(bool set)
{
    return EscapeCommFunction(m_port, set ? SETRTS : CLRRTS) != FALSE;
}

bool CWin32SerialLine::GetCts(bool& on)
{
    DWORD status = 0;
    if (!GetCommModemStatus(m_port, &status))
        return false;
    on = (status & MS_CTS_ON) != 0;
    return true;
}
