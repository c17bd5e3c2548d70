// CSoak. Sections: the run, the user's actions, the link, the figures.
#include "tools/appdriver/Soak.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr UINT kConnectCommand = 40004;
const UINT kPageCommands[] = {4034, 4035, 4036, 4041, 4042, 4049, 4050};
const UINT kGraphModeCommands[] = {4045, 4046, 4047};
// The meter-information view carries out its rows' actions on this message; action 1 starts or
// stops the PC value log.
constexpr UINT kGridActionMessage = 0x800B;
constexpr LPARAM kGridActionCheck = 0x3218;
constexpr WPARAM kActionLogStartStop = 1;
constexpr int kMeterInfoGridId = 701;

constexpr DWORD kStepMs = 1000;
// A user action every few seconds, a connection attempt while the link is down no more often.
constexpr DWORD kActionEverySteps = 5;
constexpr DWORD kConnectEveryMs = 5000;
// The log's start and stop: how long a stop may take, how long to keep trying a start, and the box that
// refuses it.
constexpr DWORD kLogStopTimeoutMs = 5000;
constexpr DWORD kLogRetryMs = 3000;
constexpr DWORD kLogTriesMs = 90000;
// How long the program may take to answer a start: a header or a refusal.
constexpr DWORD kLogAnswerMs = 20000;
constexpr DWORD kLogPollMs = 200;
const wchar_t* const kLogRefusedTitle = L"Could not start logging";

BOOL CALLBACK FindMeterInfoGrid(HWND child, LPARAM lParam)
{
    if (::GetDlgCtrlID(child) != kMeterInfoGridId)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = ::GetParent(child);
    return FALSE;
}

} // namespace

CSoak::CSoak(CAppDriver& driver, DWORD minutes, std::wstring samplesPath, std::wstring logPath,
             int expectedLosses)
    : m_driver(driver), m_minutes(minutes), m_samplesPath(std::move(samplesPath)),
      m_logPath(std::move(logPath)), m_expectedLosses(expectedLosses)
{
}

// ---- The run ----

bool CSoak::Run()
{
    if (::GetWindowThreadProcessId(m_driver.GetFrame(), &m_processId) == 0)
        return false;
    FILE* out = _wfopen(m_samplesPath.c_str(), L"w");
    if (out == nullptr)
        return false;
    std::fprintf(out, "minute\tprivate bytes\thandles\tGDI objects\tUSER objects\n");
    std::fclose(out);
    if (!SetLogRunning())
        return false;
    // Every page and span once before the first sample: what their first showing makes is no growth.
    const DWORD actions = static_cast<DWORD>(std::size(kPageCommands) + std::size(kGraphModeCommands));
    for (DWORD action = 0; action < actions; ++action) {
        Act(action);
        ::Sleep(kStepMs);
    }
    const ULONGLONG start = ::GetTickCount64();
    DWORD step = 0;
    DWORD nextMinute = 0;
    for (ULONGLONG now = start; nextMinute <= m_minutes; now = ::GetTickCount64()) {
        if (!m_driver.IsFrameAlive()) {
            std::fprintf(stderr, "zem8drive: the program ended during the soak\n");
            return false;
        }
        if (now >= start + 60000ull * nextMinute) {
            if (!TakeSample(nextMinute))
                return false;
            ++nextMinute;
        }
        FollowLink(now);
        if (m_connected && step % kActionEverySteps == 0)
            Act(step / kActionEverySteps);
        ++step;
        ::Sleep(kStepMs);
    }
    // The log is stopped, so that closing the program asks nothing; a lost link has closed it already.
    if (m_connected && !StopLog())
        return false;
    return Judge();
}

// ---- The user's actions ----

void CSoak::Act(DWORD action)
{
    // Pages and graph spans in turn: every page, then every span.
    const DWORD pages = static_cast<DWORD>(std::size(kPageCommands));
    const DWORD position = action % (pages + std::size(kGraphModeCommands));
    m_driver.PostCommand(position < pages ? kPageCommands[position] : kGraphModeCommands[position - pages]);
}

bool CSoak::StopLog()
{
    HWND view = nullptr;
    ::EnumChildWindows(m_driver.GetFrame(), &FindMeterInfoGrid, reinterpret_cast<LPARAM>(&view));
    DWORD_PTR result = 0;
    return view != nullptr && ::SendMessageTimeoutW(view, kGridActionMessage, kActionLogStartStop,
                                                    kGridActionCheck, SMTO_BLOCK, kLogStopTimeoutMs, &result);
}

bool CSoak::PostLogStart() const
{
    HWND view = nullptr;
    ::EnumChildWindows(m_driver.GetFrame(), &FindMeterInfoGrid, reinterpret_cast<LPARAM>(&view));
    return view != nullptr && ::PostMessageW(view, kGridActionMessage, kActionLogStartStop, kGridActionCheck);
}

bool CSoak::SetLogRunning()
{
    // The action is posted, as the button's click is: a refusal's message box holds it inside the
    // program, and a busy program takes it late, which a sent message that timed out would not tell.
    // A started log writes its header at once. Until the link has locked to the meter's period the
    // program refuses the start with the box, which the user closes; before the measurement history is
    // connected the Start button is not yet enabled and the action does nothing. Either way the user
    // tries again a little later.
    const ULONGLONG start = ::GetTickCount64();
    int tries = 0;
    const char* lastOutcome = "no try";
    while (::GetTickCount64() - start < kLogTriesMs) {
        ++tries;
        const uint64_t before = LogSize();
        if (!PostLogStart()) {
            lastOutcome = "the meter view was not found";
            break;
        }
        lastOutcome = "no answer: neither a header nor a refusal";
        for (DWORD waited = 0; waited < kLogAnswerMs; waited += kLogPollMs) {
            if (LogSize() > before)
                return true;
            if (const HWND refusal = m_driver.FindProgramWindow(kLogRefusedTitle)) {
                lastOutcome = "refused with a message box";
                ::PostMessageW(refusal, WM_COMMAND, IDOK, 0);
                break;
            }
            ::Sleep(kLogPollMs);
        }
        ::Sleep(kLogRetryMs);
    }
    std::fprintf(stderr,
                 "zem8drive: the PC value log did not start within %lu s: %d tries, the last %s; the status "
                 "bar shows \"%ls\"; the log file %ls holds %llu bytes\n",
                 kLogTriesMs / 1000, tries, lastOutcome, m_driver.LinkStateText().c_str(), m_logPath.c_str(),
                 static_cast<unsigned long long>(LogSize()));
    return false;
}

// ---- The link ----

void CSoak::FollowLink(ULONGLONG now)
{
    const std::wstring state = m_driver.LinkStateText();
    const bool ok = state == L"Ok";
    // A retrying link ("Com Error") may still recover; the loss is shown once it gives up.
    if (m_connected && state == L"Disconnected") {
        m_connected = false;
        ++m_losses;
        std::printf("zem8drive: loss %d shown: the status bar says \"%ls\"\n", m_losses, state.c_str());
        std::fflush(stdout);
    }
    if (!m_connected && ok) {
        m_connected = true;
        std::printf("zem8drive: connected again\n");
        std::fflush(stdout);
        // A lost connection closed the log; the user starts it again. The values have resumed once
        // rows follow the header the start wrote.
        m_awaitingValues = SetLogRunning();
        m_logSizeAtReconnect = LogSize();
    }
    if (m_awaitingValues && LogSize() > m_logSizeAtReconnect) {
        m_awaitingValues = false;
        ++m_resumptions;
        std::printf("zem8drive: values resumed\n");
        std::fflush(stdout);
    }
    if (!m_connected && state == L"Disconnected" && now - m_lastConnectAttempt >= kConnectEveryMs) {
        m_lastConnectAttempt = now;
        m_driver.PostCommand(kConnectCommand);
    }
}

uint64_t CSoak::LogSize() const
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(m_logPath.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// ---- The figures ----

bool CSoak::TakeSample(DWORD minute)
{
    Sample sample = {minute, {}};
    if (!ReadProcessFigures(m_processId, sample.figures)) {
        std::fprintf(stderr, "zem8drive: cannot read the program's figures\n");
        return false;
    }
    m_samples.push_back(sample);
    FILE* out = _wfopen(m_samplesPath.c_str(), L"a");
    if (out == nullptr)
        return false;
    const ProcessFigures& f = sample.figures;
    std::fprintf(out, "%lu\t%llu\t%lu\t%lu\t%lu\n", minute, static_cast<unsigned long long>(f.privateBytes),
                 f.handles, f.gdiObjects, f.userObjects);
    std::fclose(out);
    std::printf("zem8drive: minute %lu: %llu private bytes, %lu handles, %lu GDI and %lu USER objects\n",
                minute, static_cast<unsigned long long>(f.privateBytes), f.handles, f.gdiObjects,
                f.userObjects);
    std::fflush(stdout);
    return true;
}

bool CSoak::Judge() const
{
    bool held = true;
    const ProcessFigures& first = m_samples.front().figures;
    for (const Sample& sample : m_samples) {
        const ProcessFigures& f = sample.figures;
        if (f.privateBytes > first.privateBytes + kPrivateBytesGrowth ||
            f.handles > first.handles + kHandleGrowth || f.gdiObjects > first.gdiObjects + kGdiGrowth ||
            f.userObjects > first.userObjects + kUserGrowth) {
            std::fprintf(stderr, "zem8drive: minute %lu grew beyond the bounds\n", sample.minute);
            held = false;
        }
    }
    if (m_losses != m_expectedLosses || m_resumptions != m_losses) {
        std::fprintf(stderr, "zem8drive: %d losses shown (%d expected), values resumed after %d\n", m_losses,
                     m_expectedLosses, m_resumptions);
        held = false;
    }
    return held;
}
