// CSoak: a long run of the program against a living simulator, worked as a user would: it switches
// the function pages and the graph's span, keeps the PC value log on, and connects again whenever the
// link is lost (soak.sh cuts the pty pair under it). Every minute it samples the program's figures
// (ProcessFigures.h) into a tab-separated file; at the end it judges their growth against fixed
// bounds and checks that each loss was shown and that the values resumed after it.
#pragma once

#include "tools/appdriver/AppDriver.h"
#include "tools/appdriver/ProcessFigures.h"

#include <string>
#include <vector>

class CSoak
{
public:
    // The growth allowed from the first sample to any later one.
    static constexpr uint64_t kPrivateBytesGrowth = 24ull * 1024 * 1024;
    static constexpr DWORD kHandleGrowth = 64;
    static constexpr DWORD kGdiGrowth = 64;
    static constexpr DWORD kUserGrowth = 32;

    CSoak(CAppDriver& driver, DWORD minutes, std::wstring samplesPath, std::wstring logPath,
          int expectedLosses);

    // Runs the soak on a connected program; true when every check held.
    bool Run();

private:
    struct Sample
    {
        DWORD minute;
        ProcessFigures figures;
    };

    void Act(DWORD step);
    void FollowLink(ULONGLONG now);
    // The Start/stop row's action on a running log, sent; false when the view did not take it in time.
    bool StopLog();
    // Posts the Start row's action; false when the view is not there.
    bool PostLogStart() const;
    // Starts the log and waits until it writes its header; says why when it does not.
    bool SetLogRunning();
    bool TakeSample(DWORD minute);
    bool Judge() const;
    uint64_t LogSize() const;

    CAppDriver& m_driver;
    DWORD m_minutes;
    std::wstring m_samplesPath;
    std::wstring m_logPath;
    int m_expectedLosses;
    DWORD m_processId = 0;
    std::vector<Sample> m_samples;
    bool m_connected = true;
    int m_losses = 0;
    int m_resumptions = 0;
    ULONGLONG m_lastConnectAttempt = 0;
    // The log's size when the link came back; the values resumed once it grows past it.
    bool m_awaitingValues = false;
    uint64_t m_logSizeAtReconnect = 0;
};
