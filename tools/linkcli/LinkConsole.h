// CLinkConsole: the sensor link run from a console. It plays the main window's part: a message-only
// window receives the meter-state events and acknowledges them, a 500 ms timer watches for a dead
// worker and for new pending errors, and everything is printed: events, the display values of
// each poll, errors, and the result of one write by name once the meter is connected.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>

struct LinkConsoleOptions
{
    int32_t port = 1;
    int32_t baudRate = 19200;
    uint8_t parity = 0;
    uint32_t interfaceMask = 2;
    uint32_t addressMode = 0;
    int32_t address = 0;
    int32_t ownPeriodMs = 0;
    // "NAME=VALUE" written once after the first connection; empty for none.
    CString write;
    // 0 runs until the console is interrupted.
    uint32_t seconds = 0;
};

class CLinkConsole
{
public:
    explicit CLinkConsole(const LinkConsoleOptions& options) : m_options(options) {}
    CLinkConsole(const CLinkConsole&) = delete;
    CLinkConsole& operator=(const CLinkConsole&) = delete;

    // Runs the link until the time is up or the console is interrupted; the process exit code.
    int Run();

private:
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kTimerMs = 500;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL WINAPI ConsoleHandler(DWORD event);
    void OnMeterState(WPARAM event);
    void OnTimer();
    void PrintValues();
    void PrintConnection();
    void WriteOnce();

    LinkConsoleOptions m_options;
    HWND m_window = nullptr;
    int m_shownError = 0;
    bool m_written = false;
    ULONGLONG m_deadline = 0;
};
