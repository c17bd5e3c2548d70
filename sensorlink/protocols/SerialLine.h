// CSerialLine: the transport under the serial buses. CDeviceIfSerial and its protocols speak to a
// COM port only through this small interface, so the same protocol code runs over a real port
// (CWin32SerialLine), a pty mapped to a COM port under Wine, or an in-process meter simulator.
// OpenSerialLine is how a bus interface gets its line; tests replace the opener.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

class CSerialLine
{
public:
    virtual ~CSerialLine() = default;

    // 8 data bits with the given baud rate, parity (0 none .. 4 space) and stop-bit code
    // (0 one, 1 one and a half, 2 two); no flow control, RTS and DTR left to the caller.
    virtual bool SetLine(DWORD baudRate, BYTE parity, BYTE stopBits) = 0;
    // Read time-outs: quiet time between characters and the constant total for one read.
    virtual bool SetTimeouts(DWORD intervalMs, DWORD totalMs) = 0;
    // Drops what waits in the transmit and receive buffers.
    virtual bool Purge() = 0;
    // False on a driver failure; written says how many bytes were taken.
    virtual bool Write(const BYTE* bytes, DWORD count, DWORD& written) = 0;
    // One read under the time-outs: returns when capacity bytes came, the line was quiet for the
    // interval after a character, or the total time passed. False on a driver failure.
    virtual bool Read(BYTE* buffer, DWORD capacity, DWORD& received) = 0;
    // Waits at most micros for a character beyond those read so far: arrived tells whether one is in
    // the driver's input queue by then (it stays there for the next read). False on a driver failure.
    virtual bool WaitForInput(DWORD micros, bool& arrived) = 0;
    // Clears the line's error state after a failed read or write, so later transfers can work.
    virtual void ClearError() = 0;
    // Sets (true) or clears (false) the RTS line; false when the driver refuses.
    virtual bool SetRts(bool set) = 0;
    // Reads the CTS line from the modem status; false when the status cannot be read.
    virtual bool GetCts(bool& on) = 0;
};

// Microseconds one character takes on the wire: start bit, 8 data bits, the parity bit unless the
// parity is none, and the stop bits of the stop-bit code.
uint64_t CharacterMicros(DWORD baudRate, BYTE parity, BYTE stopBits);

// Opens the line of COM port number port (1 and above); null when it cannot be opened.
std::unique_ptr<CSerialLine> OpenSerialLine(int port);

using SerialLineOpener = std::function<std::unique_ptr<CSerialLine>(int port)>;
// Replaces how lines are opened (an empty opener restores the COM ports); returns the previous.
SerialLineOpener InstallSerialLineOpener(SerialLineOpener opener);
