// End-to-end: the real Zem8.exe against metersim.exe on a socat pty pair (app_pty_e2e.sh sets it up),
// worked with real input as a user would: closing it by the caption's close button, normal and maximised;
// the frame's keys while a modal dialog is up; Help in a window of its own; where the dialogs open; a
// menu title once its menu closed. Each test starts the program and ends it.
#include "tests/app/e2e/AppEndToEndSupport.h"
#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"
#include "framework/include/afxres.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/TestPaths.h"
#include "tools/appdriver/AppDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using AppEndToEnd::kSettingsKey;
using AppEndToEnd::MeterMemoryFromEnvironment;
using AppEndToEnd::PortFromEnvironment;
using AppEndToEnd::Wide;

constexpr DWORD kPollMs = 100;
constexpr DWORD kStartLimitMs = 60000;
constexpr DWORD kConnectLimitMs = 60000;
constexpr DWORD kExitLimitMs = 30000;
constexpr DWORD kWindowLimitMs = 60000;
// The help viewer waits for system services before it takes input; a machine without them makes it wait
// its time-outs out.
constexpr DWORD kHelpLimitMs = 120000;
// Each status refresh (every 500 ms) shows a link that let go of the meter as "Disconnected": six of
// them pass while a refused key is watched for.
constexpr DWORD kLinkWatchMs = 3000;
constexpr UINT kMenuBarId = 0xE805;
// The value graph's drawing surface; it is drawn again with every poll's new values.
constexpr int kGraphSurfaceId = 1004;
// Where the CO2 override register (two bytes, most significant first) lies in the meter's memory image.
constexpr size_t kCo2OverrideOffset = 0x60;
const wchar_t* const kHelpTitle = L"Zem8 Help";

// Waits until the test holds for the window or the deadline passes.
template <class Test> bool WaitFor(Test test, DWORD limitMs)
{
    for (DWORD waited = 0;; waited += kPollMs) {
        if (test())
            return true;
        if (waited >= limitMs)
            return false;
        ::Sleep(kPollMs);
    }
}

// The window in front with the keyboard: it is active on its thread and the focus lies in it, so real
// keys sent now reach it.
bool BringToFront(HWND window)
{
    const bool bFront = WaitFor(
        [window] {
            if (::GetForegroundWindow() != window)
                ::SetForegroundWindow(window);
            GUITHREADINFO thread = {sizeof(thread)};
            return ::GetForegroundWindow() == window &&
                   ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &thread) &&
                   thread.hwndActive == window &&
                   (thread.hwndFocus == window || ::IsChild(window, thread.hwndFocus));
        },
        kWindowLimitMs);
    // The display's notices of the focus change (which reset the program's key state) are handled by
    // the program's thread before keys follow: the display has answered this thread, and then the
    // program's thread has taken a message.
    WindowTest::WaitForQuietDisplay();
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kWindowLimitMs, &result);
    return bFront && ::GetForegroundWindow() == window;
}

// Once the window's thread takes messages again, it paints all it has to before the picture is taken.
void PaintNow(HWND window)
{
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kWindowLimitMs, &result);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void WritePicture(const RECT& rect, const std::string& name)
{
    WindowTest::CCapture capture;
    if (WindowTest::CaptureScreenRect(rect, capture))
        WindowTest::WritePng(capture, Wide(zem8test::BinaryPath("tests/app/" + name)));
}

RECT WindowRect(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

// Where the pointer presses the close button, as the user finds it: the middle of the rightmost mark on
// the caption band of the frame.
bool FindCloseButton(HWND frame, POINT& point)
{
    // The caption between the borders: from the top border down to the client area, over the client's width.
    const RECT window = WindowRect(frame);
    RECT client = {};
    ::GetClientRect(frame, &client);
    ::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const LONG border = client.left - window.left;
    RECT band = {std::max<LONG>(client.left, 0), std::max<LONG>(window.top + border, 0),
                 std::min<LONG>(client.right, ::GetSystemMetrics(SM_CXSCREEN)), client.top};
    WindowTest::CCapture capture;
    if (band.bottom <= band.top || !WindowTest::CaptureScreenRect(band, capture))
        return false;
    const auto isMark = [&capture](int x, int y) {
        const COLORREF colour = capture.Pixel(x, y);
        return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 110;
    };
    const auto columnHasMark = [&](int x) {
        for (int y = 0; y < capture.nHeight; ++y)
            if (isMark(x, y))
                return true;
        return false;
    };
    int right = capture.nWidth - 1;
    while (right >= 0 && !columnHasMark(right))
        --right;
    int left = right;
    while (left > 0 && columnHasMark(left - 1))
        --left;
    if (right < 0)
        return false;
    int top = capture.nHeight, bottom = -1;
    for (int y = 0; y < capture.nHeight; ++y)
        for (int x = left; x <= right; ++x)
            if (isMark(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    point = {band.left + (left + right) / 2, band.top + (top + bottom) / 2};
    return true;
}

// A pop-up menu of the program open under the menu bar.
struct MenuSearch
{
    DWORD processId;
    RECT bar;
    HWND found;
};

BOOL CALLBACK FindMenuUnderTheBar(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<MenuSearch*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    const RECT rect = WindowRect(window);
    if (processId != search->processId || !::IsWindowVisible(window) ||
        (::GetWindowLongW(window, GWL_STYLE) & WS_POPUP) == 0 || rect.top < search->bar.top - 2 ||
        rect.top > search->bar.bottom + 4 || rect.left > search->bar.left + 40)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND MenuOpenUnder(HWND bar)
{
    MenuSearch search = {0, WindowRect(bar), nullptr};
    ::GetWindowThreadProcessId(bar, &search.processId);
    ::EnumWindows(&FindMenuUnderTheBar, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether two pictures of the same place show the same pixels.
bool SamePixels(const WindowTest::CCapture& one, const WindowTest::CCapture& other)
{
    return one.nWidth == other.nWidth && one.nHeight == other.nHeight && one.pixels == other.pixels;
}

// A menu takes keys once it has faded in: its picture then stays as it is.
bool WaitForMenuShown(HWND bar)
{
    WindowTest::CCapture last;
    return WaitFor(
        [bar, &last] {
            const HWND menu = MenuOpenUnder(bar);
            WindowTest::CCapture now;
            if (menu == nullptr || !WindowTest::CaptureScreenRect(WindowRect(menu), now))
                return false;
            const bool steady = SamePixels(now, last);
            last = now;
            return steady;
        },
        kWindowLimitMs);
}

class AppWindowsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_port = PortFromEnvironment();
        if (m_port <= 0)
            GTEST_SKIP() << "run through app_pty_e2e.sh";
        ::GetCursorPos(&m_cursorBefore);
    }

    void TearDown() override
    {
        EndProgram();
        ::SetCursorPos(m_cursorBefore.x, m_cursorBefore.y);
    }

    // Starts the program set to the simulator's port and waits for its frame with the splash gone.
    void StartProgram()
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                    nullptr),
                  ERROR_SUCCESS);
        const std::pair<const wchar_t*, DWORD> settings[] = {
            {L"ComN", static_cast<DWORD>(m_port)}, {L"RadioCable", 1}, {L"Baud", 19200}, {L"IfMask", 2}};
        for (const auto& [name, value] : settings)
            ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        ::RegCloseKey(key);

        const std::wstring program = Wide(zem8test::BinaryPath("app/Zem8.exe"));
        const std::wstring folder = Wide(zem8test::BinaryPath(""));
        STARTUPINFOW startup = {sizeof(startup)};
        std::wstring commandLine = L"\"" + program + L"\"";
        ASSERT_TRUE(::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     folder.c_str(), &startup, &m_process))
            << ::GetLastError();
        ASSERT_TRUE(m_driver.FindFrame(kStartLimitMs)) << "the main window did not appear";
        m_frame = m_driver.GetFrame();
        ASSERT_TRUE(WaitFor([this] { return !m_driver.LinkStateText().empty(); }, kStartLimitMs));
        // A key press closes the splash before its four seconds are up.
        ::PostMessageW(m_frame, WM_KEYDOWN, VK_SPACE, 0);
        ASSERT_TRUE(m_driver.WaitForSplashGone(kStartLimitMs)) << "the splash stayed";
    }

    void Connect()
    {
        ASSERT_TRUE(m_driver.PostCommand(ID_CONNECT_ANY));
        ASSERT_TRUE(m_driver.WaitForLinkState(L"Ok", kConnectLimitMs)) << "the meter was not connected";
    }

    bool ProgramRunning() const
    {
        return m_process.hProcess != nullptr && ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
    }

    bool WaitForProgramEnd() const
    {
        return ::WaitForSingleObject(m_process.hProcess, kExitLimitMs) == WAIT_OBJECT_0;
    }

    void EndProgram()
    {
        if (m_process.hProcess == nullptr)
            return;
        if (ProgramRunning()) {
            m_driver.PostClose();
            if (!WaitForProgramEnd())
                ::TerminateProcess(m_process.hProcess, 1);
        }
        ::CloseHandle(m_process.hProcess);
        ::CloseHandle(m_process.hThread);
        m_process = {};
        m_frame = nullptr;
    }

    HWND WaitForDialog(const std::wstring& title) const
    {
        return m_driver.WaitForWindow(title, kWindowLimitMs);
    }

    // The dialog lies centred over the frame, within a pixel.
    void ExpectCentredOverTheFrame(HWND dialog) const
    {
        const RECT own = WindowRect(dialog), frame = WindowRect(m_frame);
        EXPECT_LE(std::abs((own.left + own.right) / 2 - (frame.left + frame.right) / 2), 1);
        EXPECT_LE(std::abs((own.top + own.bottom) / 2 - (frame.top + frame.bottom) / 2), 1);
    }

    // Cancels the dialog and waits until it is gone.
    static bool CancelDialog(HWND dialog)
    {
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return WaitFor([dialog] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); },
                       kWindowLimitMs);
    }

    int m_port = 0;
    PROCESS_INFORMATION m_process = {};
    CAppDriver m_driver;
    HWND m_frame = nullptr;
    POINT m_cursorBefore = {};
};

TEST_F(AppWindowsEndToEnd, CloseButtonEndsTheProgramNormalAndMaximised)
{
    struct Row
    {
        const char* name;
        bool maximised;
        bool connected;
    };
    const Row rows[] = {{"normal, idle", false, false}, {"maximised, connected", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartProgram();
        ASSERT_FALSE(HasFatalFailure());
        if (row.connected) {
            Connect();
            ASSERT_FALSE(HasFatalFailure());
        }
        if (row.maximised) {
            ::PostMessageW(m_frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            ASSERT_TRUE(WaitFor([this] { return ::IsZoomed(m_frame) != FALSE; }, kWindowLimitMs));
        }
        ASSERT_TRUE(BringToFront(m_frame));
        ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
        POINT close = {};
        ASSERT_TRUE(FindCloseButton(m_frame, close)) << "no close button on the caption";

        WindowTest::QueueMouse(close);
        WindowTest::QueueMouse(close, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(close, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(WaitForProgramEnd()) << "the close button did not end the program";
        DWORD exitCode = 1;
        ::GetExitCodeProcess(m_process.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0u) << "the program ended by a fault";
        EndProgram();
    }
}

TEST_F(AppWindowsEndToEnd, FrameKeysStayOutOfAModalDialog)
{
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    Connect();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_driver.PostCommand(ID_APP_ABOUT));
    const HWND about = WaitForDialog(L"About Zem8");
    ASSERT_NE(about, nullptr) << "the About box did not open";
    ASSERT_TRUE(BringToFront(about));
    WindowTest::SendChord({VK_CONTROL, 'D'});
    WindowTest::SendChord({VK_MENU, VK_F4});
    // Keys are taken in order: once Alt+F4 closed the box, Ctrl+D had been handled before it.
    EXPECT_TRUE(WaitFor([about] { return !::IsWindow(about); }, kWindowLimitMs))
        << "Alt+F4 left the box open";
    ASSERT_TRUE(ProgramRunning()) << "Alt+F4 in the About box ended the program";
    EXPECT_TRUE(::IsWindowVisible(m_frame));
    const bool letGo = WaitFor([this] { return m_driver.LinkStateText() != L"Ok"; }, kLinkWatchMs);
    EXPECT_FALSE(letGo) << "Ctrl+D in the About box reached the frame: "
                        << CStringA(m_driver.LinkStateText().c_str()).GetString();

    // In the frame itself the key does disconnect.
    ASSERT_TRUE(BringToFront(m_frame));
    WindowTest::SendChord({VK_CONTROL, 'D'});
    EXPECT_TRUE(m_driver.WaitForLinkState(L"Disconnected", kConnectLimitMs));
}

TEST_F(AppWindowsEndToEnd, HelpShowsInAWindowOfItsOwnThatClosesAlone)
{
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    ::PostMessageW(m_frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(WaitFor([this] { return ::IsZoomed(m_frame) != FALSE; }, kWindowLimitMs));
    ASSERT_TRUE(BringToFront(m_frame));
    ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
    // The caption's logo, where the icon would be, before Help was ever used.
    POINT client = {0, 0};
    ::ClientToScreen(m_frame, &client);
    const RECT logo = {0, 0, 120, client.y};
    WindowTest::CCapture logoBefore;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(logo, logoBefore));

    ASSERT_TRUE(m_driver.PostCommand(ID_HELP));
    HWND help = nullptr;
    ASSERT_TRUE(
        WaitFor([&help] { return (help = ::FindWindowW(nullptr, kHelpTitle)) != nullptr; }, kHelpLimitMs))
        << "no Help window";
    DWORD helpProcessId = 0, programProcessId = 0;
    ::GetWindowThreadProcessId(help, &helpProcessId);
    ::GetWindowThreadProcessId(m_frame, &programProcessId);
    EXPECT_NE(helpProcessId, programProcessId) << "the Help window shares the program's thread";
    DWORD_PTR result = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(help, WM_NULL, 0, 0, SMTO_BLOCK, kHelpLimitMs, &result))
        << "the Help window never took input";
    PaintNow(help);
    WritePicture(WindowRect(m_frame), "e2e_help_window.png");

    ASSERT_TRUE(BringToFront(help));
    WindowTest::SendChord({VK_MENU, VK_F4});
    EXPECT_TRUE(WaitFor([help] { return !::IsWindow(help); }, kWindowLimitMs)) << "Alt+F4 left Help open";
    ASSERT_TRUE(ProgramRunning()) << "Alt+F4 in Help ended the program";
    ASSERT_TRUE(BringToFront(m_frame));
    ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
    ::RedrawWindow(m_frame, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    WindowTest::CCapture logoAfter;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(logo, logoAfter));
    EXPECT_TRUE(SamePixels(logoBefore, logoAfter)) << "the caption's logo changed after Help";
    WritePicture(logo, "e2e_caption_logo_after_help.png");

    // A viewer still open goes with the program.
    ASSERT_TRUE(m_driver.PostCommand(ID_HELP));
    ASSERT_TRUE(
        WaitFor([&help] { return (help = ::FindWindowW(nullptr, kHelpTitle)) != nullptr; }, kHelpLimitMs));
    ::GetWindowThreadProcessId(help, &helpProcessId);
    const HANDLE viewer = ::OpenProcess(SYNCHRONIZE, FALSE, helpProcessId);
    ASSERT_NE(viewer, nullptr);
    m_driver.PostClose();
    EXPECT_TRUE(WaitForProgramEnd());
    EXPECT_EQ(::WaitForSingleObject(viewer, kHelpLimitMs), WAIT_OBJECT_0) << "the Help viewer stayed";
    ::CloseHandle(viewer);
}

TEST_F(AppWindowsEndToEnd, DialogsOpenCentredOverTheFrame)
{
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    Connect();
    ASSERT_FALSE(HasFatalFailure());
    // Away from the screen's centre, where a dialog centred on the screen would show.
    ::SetWindowPos(m_frame, nullptr, 20, 40, 900, 680, SWP_NOZORDER);
    ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
    struct Row
    {
        const char* name;
        UINT command;
        const wchar_t* title;
        bool maximised;
    };
    const Row rows[] = {
        {"connection settings", ID_CONNECTION_SETTINGS, L"Connect Configuration", false},
        {"special connect", ID_SPECIAL_CONNECT, L"Connection to meter", false},
        {"import file", ID_IMPORT_CONFIG, L"Open", false},
        {"import file over the maximised frame", ID_IMPORT_CONFIG, L"Open", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.maximised) {
            ::PostMessageW(m_frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            ASSERT_TRUE(WaitFor([this] { return ::IsZoomed(m_frame) != FALSE; }, kWindowLimitMs));
        }
        ASSERT_TRUE(m_driver.PostCommand(row.command));
        const HWND dialog = WaitForDialog(row.title);
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
        ExpectCentredOverTheFrame(dialog);
        PaintNow(dialog);
        WritePicture(WindowRect(m_frame), std::string("e2e_dialog_") + (row.maximised ? "maximised_" : "") +
                                              std::to_string(row.command) + ".png");
        ASSERT_TRUE(CancelDialog(dialog));
    }
}

TEST_F(AppWindowsEndToEnd, MenuTitleShowsPlainOnceItsMenuClosed)
{
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(BringToFront(m_frame));
    const HWND bar = ::GetDlgItem(m_frame, kMenuBarId);
    ASSERT_NE(bar, nullptr);
    const RECT barRect = WindowRect(bar);
    // The first title, "File", lies at the bar's leading end.
    const POINT title = {barRect.left + 20, (barRect.top + barRect.bottom) / 2};
    const RECT frame = WindowRect(m_frame);
    const POINT away = {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    WindowTest::QueueMouse(away);
    ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
    WindowTest::CCapture plain;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(barRect, plain));

    const auto barShows = [&barRect](const WindowTest::CCapture& picture) {
        return WaitFor(
            [&] {
                WindowTest::CCapture now;
                return WindowTest::CaptureScreenRect(barRect, now) && SamePixels(now, picture);
            },
            kWindowLimitMs);
    };
    struct Row
    {
        const char* name;
        bool escape;
    };
    for (const Row& row : {Row{"Escape", true}, Row{"click elsewhere", false}}) {
        SCOPED_TRACE(row.name);
        WindowTest::QueueMouse(title);
        WindowTest::QueueMouse(title, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(title, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(WaitForMenuShown(bar)) << "no menu opened";
        if (row.escape) {
            WindowTest::SendChord({VK_ESCAPE});
            WindowTest::QueueMouse(away);
        } else {
            WindowTest::QueueMouse(away);
            WindowTest::QueueMouse(away, MOUSEEVENTF_LEFTDOWN);
            WindowTest::QueueMouse(away, MOUSEEVENTF_LEFTUP);
        }
        ASSERT_TRUE(WaitFor([bar] { return MenuOpenUnder(bar) == nullptr; }, kWindowLimitMs))
            << "the menu stayed open";
        EXPECT_TRUE(barShows(plain)) << "the title stayed framed";
    }
    WritePicture(barRect, "e2e_menu_bar_after_menus.png");
}

// The two bytes at the offset of the simulated meter's memory image, as it last wrote it; empty while it
// cannot be read.
std::vector<BYTE> MeterMemoryAt(size_t offset)
{
    std::vector<BYTE> bytes;
    FILE* file = _wfopen(Wide(MeterMemoryFromEnvironment()).c_str(), L"rb");
    if (file == nullptr)
        return bytes;
    bytes.resize(2);
    if (std::fseek(file, long(offset), SEEK_SET) != 0 || std::fread(bytes.data(), 1, 2, file) != 2)
        bytes.clear();
    std::fclose(file);
    return bytes;
}

void Type(const std::wstring& digits)
{
    for (wchar_t digit : digits)
        WindowTest::SendChord({WORD(digit)});
}

// Clicks the point: the pointer moves there, presses and lets go.
void ClickAt(POINT point)
{
    WindowTest::QueueMouse(point);
    WindowTest::QueueMouse(point, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(point, MOUSEEVENTF_LEFTUP);
}

// The CO2 page's override as a user works it while the meter is polled: the meter's value is typed and
// Set; a click puts the caret after it; once polls have come (the graph has drawn new values twice) a
// "0" is typed and Set clicked. The bytes the simulator then holds are those of the number the field
// shows: 5000, not 500 from a "0500" that a rewrite of the field would have made.
TEST_F(AppWindowsEndToEnd, PollsLeaveTheFieldBeingTypedInAlone)
{
    if (MeterMemoryFromEnvironment().empty())
        GTEST_SKIP() << "run through app_pty_e2e.sh, which keeps the meter's memory image";
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    Connect();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_driver.SendCommand(ID_PAGE_CO2, kWindowLimitMs));
    HWND edit = nullptr, set = nullptr, graph = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            edit = m_driver.FindVisibleControl(IDC_CALIB_OVERRIDE_VALUE, L"Edit");
            set = m_driver.FindVisibleControl(IDC_CALIB_OVERRIDE_SET, L"Button");
            graph = m_driver.FindVisibleControl(kGraphSurfaceId, L"Button");
            return edit != nullptr && set != nullptr && graph != nullptr && ::IsWindowEnabled(edit);
        },
        kConnectLimitMs))
        << "no override field on the CO2 page";
    ASSERT_TRUE(BringToFront(m_frame));
    const RECT field = WindowRect(edit);
    // Right of the text, inside the border: the caret goes after the text.
    const POINT end = {field.right - 4, (field.top + field.bottom) / 2};
    const POINT setButton = {(WindowRect(set).left + WindowRect(set).right) / 2,
                             (WindowRect(set).top + WindowRect(set).bottom) / 2};
    const auto meterHolds = [](BYTE high, BYTE low) {
        return WaitFor(
            [&] {
                return MeterMemoryAt(kCo2OverrideOffset) == std::vector<BYTE>{high, low};
            },
            kConnectLimitMs);
    };

    ClickAt(end);
    ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    Type(L"500");
    ClickAt(setButton);
    ASSERT_TRUE(meterHolds(0x01, 0xF4)) << "the override of 500 did not reach the meter";
    std::wstring shown;
    ASSERT_TRUE(
        WaitFor([&] { return CAppDriver::GetControlText(edit, shown) && shown == L"500"; }, kWindowLimitMs));

    ClickAt(end);
    ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
    WindowTest::CCapture before;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(WindowRect(graph), before));
    for (int poll = 0; poll < 2; ++poll) {
        ASSERT_TRUE(WaitFor(
            [&] {
                WindowTest::CCapture now;
                if (!WindowTest::CaptureScreenRect(WindowRect(graph), now) || SamePixels(now, before))
                    return false;
                before = now;
                return true;
            },
            kConnectLimitMs))
            << "no poll drew new values";
    }
    Type(L"0");
    ASSERT_TRUE(m_driver.WaitUntilResponsive(kWindowLimitMs));
    CAppDriver::GetControlText(edit, shown);
    EXPECT_EQ(shown, std::wstring(L"5000")) << "a poll rewrote the field being typed in";
    PaintNow(m_frame);
    WritePicture(WindowRect(m_frame), "e2e_override_typed_while_polled.png");
    ClickAt(setButton);
    EXPECT_TRUE(meterHolds(0x13, 0x88)) << "the meter did not get 5000";
}

} // namespace
