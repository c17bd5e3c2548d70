// End-to-end: the real Zem8.exe against metersim.exe on a socat pty pair (app_pty_e2e.sh sets it up).
// The test points the settings at the pair's COM port, starts the program, connects it through its
// menu command, reads the connected state from the status bar's link-state button and waits for the
// value graph to draw the meter's values. A real program on a real line: it polls on the system clock,
// with generous limits.
#include "tests/app/e2e/AppEndToEndSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using AppEndToEnd::kSettingsKey;
using AppEndToEnd::PortFromEnvironment;
using AppEndToEnd::Wide;

constexpr UINT kConnectCommand = 40004;
constexpr int kStatusButtonId = 1143;
constexpr DWORD kPollMs = 100;
constexpr DWORD kStartLimitMs = 60000;
constexpr DWORD kConnectLimitMs = 60000;
constexpr DWORD kExitLimitMs = 30000;
// The link synchronises with the meter's measurement period before the first values reach the graph.
constexpr DWORD kGraphLimitMs = 60000;
constexpr int kGraphSurfaceId = 1004;
// Pixels of a value's line colour in the upper part of the graph once a curve is drawn.
constexpr int kCurvePixels = 50;
constexpr COLORREF kSeriesColours[] = {RGB(0, 138, 201), RGB(166, 198, 58), RGB(201, 0, 84),
                                       RGB(184, 184, 15)};

BOOL CALLBACK FindStatusButton(HWND child, LPARAM lParam)
{
    if (::GetDlgCtrlID(child) != kStatusButtonId)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = child;
    return FALSE;
}

CString LinkStateText(HWND frame)
{
    HWND button = nullptr;
    ::EnumChildWindows(frame, &FindStatusButton, reinterpret_cast<LPARAM>(&button));
    CString text;
    if (button != nullptr) {
        wchar_t buffer[64] = {};
        ::GetWindowTextW(button, buffer, 64);
        text = buffer;
    }
    return text;
}

BOOL CALLBACK FindGraphSurface(HWND child, LPARAM lParam)
{
    wchar_t windowClass[32] = {};
    ::GetClassNameW(child, windowClass, 32);
    if (::GetDlgCtrlID(child) != kGraphSurfaceId || lstrcmpiW(windowClass, L"Button") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = child;
    return FALSE;
}

// Pixels in a value's line colour above the graph's legend, in a picture of the frame.
int CurvePixels(HWND frame, const WindowTest::CCapture& screen)
{
    HWND graph = nullptr;
    ::EnumChildWindows(frame, &FindGraphSurface, reinterpret_cast<LPARAM>(&graph));
    RECT frameRect = {}, graphRect = {};
    if (graph == nullptr || !::GetWindowRect(frame, &frameRect) || !::GetWindowRect(graph, &graphRect))
        return 0;
    // The legend's swatches sit in the lower part, below the plot.
    const int top = graphRect.top - frameRect.top;
    const int bottom = top + (graphRect.bottom - graphRect.top) / 2;
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, screen.nHeight); ++y) {
        for (int x = graphRect.left - frameRect.left;
             x < std::min<int>(graphRect.right - frameRect.left, screen.nWidth); ++x) {
            const COLORREF colour = screen.Pixel(x, y);
            for (COLORREF series : kSeriesColours)
                count += colour == series;
        }
    }
    return count;
}

void SetSetting(HKEY key, LPCWSTR name, DWORD value)
{
    ASSERT_EQ(::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)),
              ERROR_SUCCESS);
}

class AppPtyEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_port = PortFromEnvironment();
        if (m_port <= 0)
            GTEST_SKIP() << "run through app_pty_e2e.sh";
    }
    void TearDown() override
    {
        if (m_process.hProcess != nullptr) {
            if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(m_process.hProcess, 1);
            ::CloseHandle(m_process.hProcess);
            ::CloseHandle(m_process.hThread);
        }
    }

    int m_port = 0;
    PROCESS_INFORMATION m_process = {};
};

TEST_F(AppPtyEndToEnd, ConnectsToTheSimulatedMeterAndShowsItInTheStatusBar)
{
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    SetSetting(key, L"ComN", static_cast<DWORD>(m_port));
    SetSetting(key, L"RadioCable", 1);
    SetSetting(key, L"Baud", 19200);
    SetSetting(key, L"IfMask", 2);
    ::RegCloseKey(key);

    const std::wstring program = Wide(zem8test::BinaryPath("app/Zem8.exe"));
    const std::wstring folder = Wide(zem8test::BinaryPath(""));
    STARTUPINFOW startup = {sizeof(startup)};
    std::wstring commandLine = L"\"" + program + L"\"";
    ASSERT_TRUE(::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.c_str(), &startup, &m_process))
        << ::GetLastError();

    // The frame is ready once it is shown with its status button's first text.
    HWND frame = nullptr;
    for (DWORD waited = 0; waited < kStartLimitMs; waited += kPollMs) {
        frame = ::FindWindowW(nullptr, L"Zem8");
        if (frame != nullptr && ::IsWindowVisible(frame) && !LinkStateText(frame).IsEmpty())
            break;
        ::Sleep(kPollMs);
    }
    ASSERT_NE(frame, nullptr) << "the main window did not appear";
    EXPECT_STREQ(CStringA(LinkStateText(frame)).GetString(), "Disconnected");

    ::PostMessageW(frame, WM_COMMAND, kConnectCommand, 0);
    CString state;
    for (DWORD waited = 0; waited < kConnectLimitMs; waited += kPollMs) {
        state = LinkStateText(frame);
        if (state == L"Ok")
            break;
        ::Sleep(kPollMs);
    }
    EXPECT_STREQ(CStringA(state).GetString(), "Ok");

    // A key press closes the splash (the application's key handling), before its four seconds are up.
    ::PostMessageW(frame, WM_KEYDOWN, VK_SPACE, 0);
    bool splashGone = false;
    for (DWORD waited = 0; !splashGone && waited < kStartLimitMs; waited += kPollMs) {
        const HWND splash = ::FindWindowW(L"VideRoridoSplashWnd", nullptr);
        splashGone = splash == nullptr || !::IsWindowVisible(splash);
        if (!splashGone)
            ::Sleep(kPollMs);
    }
    EXPECT_TRUE(splashGone);

    // The meter's values reach the graph once the link has synchronised.
    WindowTest::CCapture screen;
    int curve = 0;
    for (DWORD waited = 0; waited < kGraphLimitMs; waited += kPollMs) {
        ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (WindowTest::CaptureScreen(frame, screen) && (curve = CurvePixels(frame, screen)) >= kCurvePixels)
            break;
        ::Sleep(kPollMs);
    }
    EXPECT_GE(curve, kCurvePixels) << "the graph drew no curve";
    if (!screen.pixels.empty())
        WindowTest::WritePng(screen, Wide(zem8test::BinaryPath("tests/app/app_connected.png")));

    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(m_process.hProcess, kExitLimitMs), WAIT_OBJECT_0) << "the program ended";
    DWORD exitCode = 1;
    ::GetExitCodeProcess(m_process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
