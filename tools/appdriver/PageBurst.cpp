/*
 * Measures what the window's thread spends while idle, posts a run of page commands, and watches
 * the thread's processor time until it falls back to about that rate. The idle rate is used twice:
 * as the threshold for rest, and as the share taken off the burst's cost. Run opens the thread
 * handle the other methods read through, so they work only while Run holds it.
 */
#include "tools/appdriver/PageBurst.h"

#include <algorithm>

namespace {

// The page commands in the order of their keys.
constexpr UINT kPageCommands[] = {4035, 4034, 4036, 4041, 4042, 4049, 4050};
constexpr DWORD kIdleMeasureMs = 3000;
constexpr DWORD kSampleMs = 50;
// Quiet samples in a row that tell the thread is at rest.
constexpr int kRestSamples = 6;
constexpr DWORD kRestTimeoutMs = 60000;
// Above the idle rate, this much processor time in a sample still counts as quiet.
constexpr double kQuietSlackMs = 2.0;

double NowMs()
{
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * double(counter.QuadPart) / double(frequency.QuadPart);
}

// FILETIME counts in units of 100 nanoseconds, 10,000 to the millisecond.
double FileTimeMs(const FILETIME& time)
{
    return double((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000.0;
}

} // namespace

bool CPageBurst::ThreadCpuMs(double& ms) const
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(m_thread, &created, &exited, &kernel, &user))
        return false;
    ms = FileTimeMs(kernel) + FileTimeMs(user);
    return true;
}

// restAt is the end of the last busy sample, not the end of the wait, so the six quiet samples of
// 50 ms that prove the rest are not counted as work.
bool CPageBurst::WaitForRest(double idleMsPerMs, double& restAt) const
{
    const double start = NowMs();
    double last = 0;
    if (!ThreadCpuMs(last))
        return false;
    restAt = start;
    int quiet = 0;
    while (quiet < kRestSamples) {
        ::Sleep(kSampleMs);
        double now = 0;
        if (!ThreadCpuMs(now) || NowMs() - start > kRestTimeoutMs)
            return false;
        // At an idle rate of 0.02, a sample may use 0.02 * 50 + 2 = 3 ms and still be quiet.
        const bool busy = now - last > idleMsPerMs * kSampleMs + kQuietSlackMs;
        last = now;
        quiet = busy ? 0 : quiet + 1;
        if (busy)
            restAt = NowMs();
    }
    return true;
}

bool CPageBurst::Run(Figures& figures)
{
    const DWORD threadId = ::GetWindowThreadProcessId(m_driver.GetFrame(), nullptr);
    m_thread = ::OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId);
    if (m_thread == nullptr)
        return false;
    bool done = false;
    double idleStart = 0, idleEnd = 0, burstEnd = 0, restAt = 0;
    const double idleFrom = NowMs();
    if (ThreadCpuMs(idleStart)) {
        ::Sleep(kIdleMeasureMs);
        const double idleTo = NowMs();
        if (ThreadCpuMs(idleEnd)) {
            const double idleRate = std::max(0.0, (idleEnd - idleStart) / (idleTo - idleFrom));
            const double burstFrom = NowMs();
            for (int i = 0; i < m_switches; ++i)
                m_driver.PostCommand(kPageCommands[i % std::size(kPageCommands)]);
            if (WaitForRest(idleRate, restAt) && ThreadCpuMs(burstEnd)) {
                figures.idleCpuPercent = 100.0 * idleRate;
                figures.workOffMs = restAt - burstFrom;
                // burstEnd includes the quiet samples, so the idle share is taken off for that
                // whole span: 400 ms spent in 2000 ms at a rate of 0.02 leaves 360 ms.
                const double spent = burstEnd - idleEnd - idleRate * (NowMs() - burstFrom);
                figures.cpuMsPerSwitch = std::max(0.0, spent) / m_switches;
                done = true;
            }
        }
    }
    ::CloseHandle(m_thread);
    m_thread = nullptr;
    return done;
}
