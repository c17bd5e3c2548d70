/*
 * Drives the main frame in tests against a fake link, answers its message boxes from a script and
 * works a modal dialog from inside its own loop. The message-box handler, the hook and the timers
 * are plain callbacks without a context argument, so two file-level pointers lead them to the live
 * script object. CreateFrame puts clean settings and the link in place before it builds the frame,
 * and DestroyFrame takes the link away after the frame has gone. MainFrameTest restores that state
 * around one shared frame before a test; FreshFrameTest builds and ends a frame per test.
 */
#include "tests/app/AppTestSupport.h"

#include "app/res/AppResource.h"
#include "tests/support/PngWriter.h"
#include "sensorlink/ShowMessageBox.h"
#include "tests/TestPaths.h"
#include "app/shell/UserSettings.h"

namespace apptest {

namespace {

CMessageBoxScript* g_script = nullptr;

} // namespace

// The pointer is set before the handler and cleared after it, so the handler is not installed
// while there is no script to record a box. One script may live at a time, since a second would
// take the pointer over.
CMessageBoxScript::CMessageBoxScript()
{
    g_script = this;
    SetMessageBoxHandler(&CMessageBoxScript::Answer);
}

CMessageBoxScript::~CMessageBoxScript()
{
    SetMessageBoxHandler(nullptr);
    g_script = nullptr;
}

// With m_answers holding IDNO and IDYES, the first box gets IDNO, the second IDYES and a third
// IDOK.
int CMessageBoxScript::Answer(HWND, LPCWSTR text, LPCWSTR caption, UINT style)
{
    if (g_script == nullptr)
        return IDCANCEL;
    g_script->m_shown.push_back({text, caption, style});
    if (g_script->m_answers.empty())
        return IDOK;
    const int answer = g_script->m_answers.front();
    g_script->m_answers.erase(g_script->m_answers.begin());
    return answer;
}

// The deletion's result is ignored: a key that is not there is already the wanted state.
void ResetSettings()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    LoadSettingsAtStartup();
}

void WriteScreenPng(HWND hWnd, const std::string& name)
{
    // Other test programs share the display: the window is raised above theirs for its picture.
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture screen;
    ASSERT_TRUE(WindowTest::CaptureScreen(hWnd, screen));
    const std::string path = zem8test::BinaryPath("tests/app/" + name);
    EXPECT_TRUE(WindowTest::WritePng(screen, std::wstring(path.begin(), path.end()))) << path;
    ::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Runs a key through the frame's translation with the modifier keys of the thread's key state.
bool TranslateKey(CMainFrame* frame, UINT message, WPARAM key, bool control, bool alt)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as held down.
    keys[VK_CONTROL] = control ? 0x80 : 0;
    keys[VK_MENU] = alt ? 0x80 : 0;
    ::SetKeyboardState(keys);
    // Bit 29 of lParam is the context code, which Windows sets on key messages while ALT is held.
    MSG msg = {frame->m_hWnd, message, key, alt ? (1 << 29) : 0};
    const BOOL translated = frame->PreTranslateMessage(&msg);
    // Both modifiers are released whatever they were before, so the next key does not inherit
    // them.
    keys[VK_CONTROL] = keys[VK_MENU] = 0;
    ::SetKeyboardState(keys);
    return translated != FALSE;
}

CFakeAppLink FrameTestBase::s_link;
CMainFrame* MainFrameTest::s_pFrame = nullptr;
HWND MainFrameTest::s_hFrame = nullptr;

CMainFrame* FrameTestBase::CreateFrame()
{
    ResetSettings();
    CMainFrame::s_bUnknownMeterAsked = false;
    // Assigned in place: the address given to SetAppLink stays the same while the link's state
    // starts afresh.
    s_link = CFakeAppLink();
    SetAppLink(&s_link);
    CMainFrame* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return nullptr; // a frame whose window failed has deleted itself
    // The tests tick the frame themselves: a real tick on a loaded machine would update the status
    // panes from the fake link between a test's steps.
    ::KillTimer(frame->m_hWnd, frame->GetTimerId());
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    WindowTest::PumpUntilIdle();
    return frame;
}

// Asks the handle whether the window still exists, because the frame pointer dangles once a test
// has closed the frame. The queue is emptied before the link is removed, so messages left by the
// destruction are handled with the link still set.
void FrameTestBase::DestroyFrame(CMainFrame*& frame, HWND hFrame)
{
    if (hFrame != nullptr && ::IsWindow(hFrame))
        frame->DestroyWindow(); // deletes the frame
    frame = nullptr;
    WindowTest::PumpUntilIdle();
    SetAppLink(nullptr);
}

void FrameTestBase::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_pFrame->PostMessage(message, wParam, lParam);
    WindowTest::PumpUntilIdle();
}

// Sent, not posted: the frame has finished with one tick before the next begins, and with the last
// before this returns.
void FrameTestBase::Tick(int count)
{
    for (int i = 0; i < count; ++i)
        m_pFrame->SendMessage(WM_TIMER, m_pFrame->GetTimerId());
}

// A failed creation is not reported here; the null pointer makes SetUp fail for the tests of the
// suite.
void MainFrameTest::SetUpTestSuite()
{
    s_pFrame = CreateFrame();
    s_hFrame = s_pFrame != nullptr ? s_pFrame->m_hWnd : nullptr;
}

void MainFrameTest::TearDownTestSuite()
{
    DestroyFrame(s_pFrame, s_hFrame);
}

void MainFrameTest::SetUp()
{
    ASSERT_NE(s_pFrame, nullptr);
    // A test that closed the shared frame makes the later ones stop here instead of using a
    // deleted object.
    ASSERT_TRUE(::IsWindow(s_hFrame));
    m_pFrame = s_pFrame;
    m_hFrame = s_hFrame;
    // A clean link, settings and status as a new frame has them.
    ResetSettings();
    CMainFrame::s_bUnknownMeterAsked = false;
    s_link = CFakeAppLink();
    SetAppLink(&s_link);
    Tick(CMainFrame::kSplashTicks);
    // The ticks above ran against the link with the box script live, so whatever they left in
    // either is dropped before the test starts.
    s_link = CFakeAppLink();
    m_boxes.m_shown.clear();
}

void FreshFrameTest::SetUp()
{
    m_pFrame = CreateFrame();
    ASSERT_NE(m_pFrame, nullptr);
    m_hFrame = m_pFrame->m_hWnd;
}

void FreshFrameTest::TearDown()
{
    DestroyFrame(m_pFrame, m_hFrame);
}

namespace {

CDialogScript* g_dialogScript = nullptr;
constexpr UINT kWatchMs = 200;
constexpr DWORD kGiveUpMs = 60000;

} // namespace

// Must be constructed before the dialog opens and on the thread that will run its loop: the hook,
// the timers and the window search are all bound to the calling thread.
CDialogScript::CDialogScript(LPCWSTR title, Action action, void* context)
    : m_title(title), m_action(action), m_context(context)
{
    g_dialogScript = this;
    m_hook = ::SetWindowsHookExW(WH_CBT, &CDialogScript::CbtProc, nullptr, ::GetCurrentThreadId());
    m_dwStart = ::GetTickCount();
    m_watch = ::SetTimer(nullptr, 0, kWatchMs, &CDialogScript::WatchProc);
}

CDialogScript::~CDialogScript()
{
    if (m_hook != nullptr)
        ::UnhookWindowsHookEx(m_hook);
    if (m_timer != 0)
        ::KillTimer(nullptr, m_timer);
    if (m_watch != 0)
        ::KillTimer(nullptr, m_watch);
    g_dialogScript = nullptr;
}

// Returning TRUE goes on to the next window, FALSE ends the search at the first visible one whose
// whole title matches.
BOOL CALLBACK CDialogScript::FindTitled(HWND hWnd, LPARAM lParam)
{
    auto* script = reinterpret_cast<CDialogScript*>(lParam);
    wchar_t title[256] = {};
    ::GetWindowTextW(hWnd, title, 256);
    if (!::IsWindowVisible(hWnd) || script->m_title != title)
        return TRUE;
    script->m_hDialog = hWnd;
    return FALSE;
}

void CALLBACK CDialogScript::WatchProc(HWND, UINT, UINT_PTR, DWORD)
{
    CDialogScript* script = g_dialogScript;
    if (script == nullptr || script->m_bRun)
        return;
    // The activation can pass unseen (another window kept the foreground): a shown window will do.
    if (script->m_hDialog == nullptr) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &CDialogScript::FindTitled, reinterpret_cast<LPARAM>(script));
        if (script->m_hDialog != nullptr && script->m_timer == 0)
            script->m_timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &CDialogScript::TimerProc);
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFF000 to 0x00001000
    // it gives 0x2000, or 8192 ms.
    if (::GetTickCount() - script->m_dwStart < kGiveUpMs)
        return;
    ::KillTimer(nullptr, script->m_watch);
    script->m_watch = 0;
    ADD_FAILURE() << "the window \"" << CStringA(script->m_title).GetString() << "\" was "
                  << (script->m_hDialog != nullptr ? "shown but not handled" : "never shown") << " within "
                  << kGiveUpMs / 1000 << " s";
    // Posted, so that the dialog's own loop takes the cancel as it would a click on its button.
    if (script->m_hDialog != nullptr)
        ::PostMessageW(script->m_hDialog, WM_COMMAND, IDCANCEL, 0);
}

// Notes the first matching window about to be activated and leaves the work to the timer. The next
// hook's result is passed on, because a nonzero return here would forbid the activation.
LRESULT CALLBACK CDialogScript::CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    CDialogScript* script = g_dialogScript;
    if (script != nullptr && code == HCBT_ACTIVATE && script->m_hDialog == nullptr) {
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t title[256] = {};
        ::GetWindowTextW(hWnd, title, 256);
        if (script->m_title == title) {
            script->m_hDialog = hWnd;
            // The action runs from the dialog's own loop, after the activation has finished.
            script->m_timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &CDialogScript::TimerProc);
        }
    }
    return ::CallNextHookEx(script != nullptr ? script->m_hook : nullptr, code, wParam, lParam);
}

void CALLBACK CDialogScript::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    CDialogScript* script = g_dialogScript;
    // The modal loop shows the dialog once its queue is empty: until then the timer keeps coming.
    if (script != nullptr && !script->m_bRun && !::IsWindowVisible(script->m_hDialog))
        return;
    ::KillTimer(nullptr, id);
    if (script == nullptr || script->m_bRun)
        return;
    script->m_timer = 0;
    // Set before the action runs: the action may pump messages, and a timer arriving then must not
    // start it again.
    script->m_bRun = true;
    script->m_action(script->m_hDialog, script->m_context);
}

} // namespace apptest
