// Hook spies: registration masks and the hooks they install, the handler sequence with its options,
// the records the dispatchers build, walks that survive spies leaving mid-walk (also from a nested
// walk), spies seeing input synthesized through the system's input queue, and focus moves.
#include "toolkit/core/hooks/VzHookSpy.h"
#include "toolkit/core/hooks/VzHookSpyKindList.h"
#include "toolkit/core/hooks/VzMouseCaptureSink.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Numbers are hexadecimal without a prefix, and only the message is padded: a press of A reads
// "0100 w41 l1e0001". The window and the point are left out, so tests check them separately.
std::string Describe(const MSG& msg)
{
    char text[96];
    // The lParam's own width: a 32-bit LPARAM with bit 31 set must not print sign-extended.
    std::snprintf(text, sizeof text, "%04x w%llx l%llx", msg.message, (unsigned long long)msg.wParam,
                  (unsigned long long)(ULONG_PTR)msg.lParam);
    return text;
}

// Logs every handler call as "<handler> <message>"; answers from a per-handler table.
class LoggingSpy : public CVzHookSpy
{
public:
    // The flags are assigned, not added, so they replace whatever the base constructor set.
    explicit LoggingSpy(std::string name = "", BYTE flags = 0) : m_name(std::move(name))
    {
        m_nHookSpyFlags = flags;
    }

    bool OnHookSpyFirstPreview(MSG& msg) override { return Log("first", msg); }
    bool OnHookSpySecondPreview(MSG& msg) override { return Log("second", msg); }
    bool OnHookSpyFallback(MSG& msg) override { return Log("fallback", msg); }
    bool OnHookSpyMouseWheelMsg(MSG& msg) override { return Log("wheel", msg); }
    bool OnHookSpyMouseMoveMsg(MSG& msg) override { return Log("move", msg); }
    bool OnHookSpyMouseClickMsg(MSG& msg) override { return Log("click", msg); }
    bool OnHookSpyKeyMsg(MSG& msg) override { return Log("key", msg); }
    bool OnHookSpyGetMsgProc(MSG& msg) override { return Log("get", msg); }
    bool OnHookSpyCallWindowProc(MSG& msg) override { return Log("call", msg); }
    bool OnHookSpyCallWindowProcRet(MSG& msg) override { return Log("ret", msg); }
    bool OnHookSpyFocusChangeMsg(MSG& msg) override { return Log("focus", msg); }

    std::string m_name;
    std::vector<std::string> m_calls;
    std::vector<MSG> m_records;
    // Compared with the bare handler name, without the spy's name in front.
    std::string m_answering;                         // the handler that answers true
    std::function<void(const char*, MSG&)> m_onCall; // runs inside every handler

private:
    // The call is noted before the action and the record is copied after it. A record therefore
    // shows the message as the action left it, and when an action sends another message, the
    // nested record is stored before the outer one.
    bool Log(const char* handler, MSG& msg)
    {
        m_calls.push_back((m_name.empty() ? "" : m_name + " ") + handler);
        if (m_onCall)
            m_onCall(handler, msg);
        m_records.push_back(msg);
        return m_answering == handler;
    }
};

// Spies of one kind share a list, and the list owns the system hook; null means the hook is not
// installed.
HHOOK HookOf(int index)
{
    return HookSpyKindList::stat_GetList(index)->GetHook();
}

TEST(HookSpyTest, RegistrationSetsMaskBitsAndInstallsHooksOnlyWhileListening)
{
    struct Row
    {
        const char* step;
        bool bRegister;
        DWORD dwMask;
        DWORD dwExpectedMask;
        bool bMouseHook;
        bool bKeyboardHook;
    };
    using S = CVzHookSpy;
    // The rows are steps on one spy, each starting from the mask the previous one left, so they
    // cannot be reordered or run alone. Clicks and moves share the mouse hook, which is why it
    // survives when clicks go and falls only with moves. The fallback option stays as long as some
    // kind is left.
    const Row rows[] = {
        {"options alone listen to nothing", true, S::kFallback, 0, false, false},
        {"clicks", true, S::kMouseClick, S::kMouseClick, true, false},
        {"moves join the same list", true, S::kMouseMove | S::kFallback,
         S::kMouseMove | S::kMouseClick | S::kFallback, true, false},
        {"keyboard", true, S::kKeyboard, S::kMouseMove | S::kMouseClick | S::kKeyboard | S::kFallback, true,
         true},
        {"one mouse kind left", false, S::kMouseClick, S::kMouseMove | S::kKeyboard | S::kFallback, true,
         true},
        {"mouse gone", false, S::kMouseMove, S::kKeyboard | S::kFallback, false, true},
        {"zero mask unregisters all", true, 0, 0, false, false},
    };
    LoggingSpy spy;
    for (const Row& row : rows) {
        const DWORD dwMask = row.bRegister ? spy.RegisterSpy(row.dwMask) : spy.UnregisterSpy(row.dwMask);
        EXPECT_EQ(dwMask, row.dwExpectedMask) << row.step;
        EXPECT_EQ(spy.GetHookSpyMask(), row.dwExpectedMask) << row.step;
        // Being registered takes at least one kind of message; an option bit alone does not count,
        // as the first row shows.
        EXPECT_EQ(CVzHookSpy::stat_IsRegistered(&spy, CVzHookSpy::kAllBits),
                  (row.dwExpectedMask & CVzHookSpy::kAllKinds) != 0)
            << row.step;
        EXPECT_EQ(HookOf(HookSpyKindList::kMouse) != nullptr, row.bMouseHook) << row.step;
        EXPECT_EQ(HookOf(HookSpyKindList::kKeyboard) != nullptr, row.bKeyboardHook) << row.step;
    }
    EXPECT_EQ(CVzHookSpy::stat_RegisterSpy(nullptr, CVzHookSpy::kKeyboard, true), 0u);
    EXPECT_FALSE(CVzHookSpy::stat_IsRegistered(nullptr, CVzHookSpy::kAllBits));
    {
        // Goes out of scope without unregistering, which leaves the removal to the destructor.
        LoggingSpy temporary;
        temporary.RegisterSpy(CVzHookSpy::kCallWndProc);
        EXPECT_NE(HookOf(HookSpyKindList::kCallWndProc), nullptr);
    }
    EXPECT_EQ(HookOf(HookSpyKindList::kCallWndProc), nullptr) << "a destroyed spy leaves every list";
}

TEST(HookSpyTest, HandlersRunPreviewsTypedAndFallbackUntilOneAnswersOrTheSpyLeaves)
{
    struct Row
    {
        const char* name;
        DWORD dwOptions;
        const char* answering;
        const char* unregisterIn;
        std::vector<std::string> expected;
        bool bHandled;
    };
    // With every option on, the full sequence is first preview, second preview, typed handler,
    // fallback. Rows with fewer options show that the optional handlers are skipped unless asked
    // for.
    const DWORD kAll = CVzHookSpy::kAllOptions;
    const Row rows[] = {
        {"no options", 0, "", "", {"key"}, false},
        {"all options, nobody answers", kAll, "", "", {"first", "second", "key", "fallback"}, false},
        {"first preview answers", kAll, "first", "", {"first"}, true},
        {"typed answers", kAll, "key", "", {"first", "second", "key"}, true},
        {"fallback answers", CVzHookSpy::kFallback, "fallback", "", {"key", "fallback"}, true},
        {"left in the first preview", kAll, "", "first", {"first"}, false},
        {"left in the second preview", kAll, "", "second", {"first", "second"}, false},
        {"left in the typed handler", kAll, "", "key", {"first", "second", "key"}, false},
    };
    for (const Row& row : rows) {
        LoggingSpy spy;
        spy.RegisterSpy(CVzHookSpy::kKeyboard | row.dwOptions);
        spy.m_answering = row.answering;
        // Leaving from inside a handler ends the sequence at once but does not count as an answer.
        // Leaving in the second preview gives two calls and a result of false, where an answer in
        // the first preview gives one call and true.
        spy.m_onCall = [&](const char* handler, MSG&) {
            if (row.unregisterIn == std::string(handler))
                spy.UnregisterSpy();
        };
        // The dispatcher is called directly, so the sequence is tested without any real key input.
        EXPECT_EQ(spy.DispatchKeyboardHook('A', 1, 0x1E), row.bHandled) << row.name;
        EXPECT_EQ(spy.m_calls, row.expected) << row.name;
    }
}

// The shown, focused window at a known place that the window tests share: Wine without a window
// manager takes seconds to destroy a shown window, so there is one for the whole suite.
class SpyWindow
{
public:
    // The window is a popup without a border, so its client area starts at this corner: the screen
    // point (105, 127) is the client point (5, 7).
    static constexpr int kLeft = 100, kTop = 120, kSize = 80;

    static HWND Create()
    {
        static const bool bRegistered = [] {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = WindowProc;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"Zem8HookSpyTest";
            windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
            return ::RegisterClassW(&windowClass) != 0;
        }();
        if (!bRegistered)
            return nullptr;
        // Topmost matters for the synthesized click, which goes to whatever window lies under the
        // pointer.
        return ::CreateWindowExW(WS_EX_TOPMOST, L"Zem8HookSpyTest", L"", WS_POPUP | WS_VISIBLE, kLeft, kTop,
                                 kSize, kSize, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }

    // Holds only sixteen message numbers from WM_APP upward, so system traffic does not get into
    // the comparison.
    static std::vector<UINT> s_appMessages;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message >= WM_APP && message < WM_APP + 16)
            s_appMessages.push_back(message);
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
};
std::vector<UINT> SpyWindow::s_appMessages;

// Takes what is queued without waiting for more. The system calls the keyboard, mouse and
// message-retrieval hooks while messages are being fetched, so spies on those see queued input
// only once this has run.
void PumpQueue()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class HookSpyWindowTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_hWnd = SpyWindow::Create(); }
    static void TearDownTestSuite()
    {
        if (s_hWnd)
            ::DestroyWindow(s_hWnd);
        s_hWnd = nullptr;
    }
    // The steps build on each other: the window must be active before it can keep the focus, and
    // pumping clears what activation queued before a test registers its spies. The list is emptied
    // because the window is shared and earlier tests leave entries in it.
    void SetUp() override
    {
        ASSERT_NE(s_hWnd, nullptr);
        ASSERT_TRUE(WindowTest::Activate(s_hWnd)) << "the spied window did not become the foreground window";
        ::SetFocus(s_hWnd);
        PumpQueue();
        ASSERT_EQ(::GetFocus(), s_hWnd);
        SpyWindow::s_appMessages.clear();
    }

    static HWND s_hWnd;
};
HWND HookSpyWindowTest::s_hWnd = nullptr;

TEST_F(HookSpyWindowTest, DispatchersBuildTheirRecords)
{

    // Never registered: the dispatchers are called by hand, so no system hook takes part.
    LoggingSpy spy;
    // Key data: repeat count 1, scan code 0x1E, bit 31 (transition) set for a release.
    spy.DispatchKeyboardHook('A', 1, 0x001E);
    // The second number forms the high word of the lParam and the repeat count the low word:
    // 0xC01E and 1 make c01e0001. The set top bit turns WM_KEYDOWN into WM_KEYUP. No window is
    // passed in, yet the record names the focused one, which is why this test needs the focus.
    spy.DispatchKeyboardHook('A', 1, 0xC01E);
    ASSERT_EQ(spy.m_records.size(), 2u);
    EXPECT_EQ(spy.m_records[0].hwnd, s_hWnd);
    EXPECT_EQ(Describe(spy.m_records[0]), "0100 w41 l1e0001");
    EXPECT_EQ(spy.m_records[1].hwnd, s_hWnd);
    EXPECT_EQ(Describe(spy.m_records[1]), "0101 w41 lc01e0001");

    // A click's lParam keeps the screen point; its record point is in client coordinates.
    spy.m_records.clear();
    // The screen point is (105, 127). The lParam keeps it, while the record's point loses the
    // window's corner and becomes (5, 7).
    spy.DispatchMouseClickHook(s_hWnd, WM_LBUTTONDOWN, 0, SpyWindow::kLeft + 5, SpyWindow::kTop + 7);
    ASSERT_EQ(spy.m_records.size(), 1u);
    EXPECT_EQ(spy.m_records[0].lParam, MAKELPARAM(SpyWindow::kLeft + 5, SpyWindow::kTop + 7));
    EXPECT_EQ(spy.m_records[0].pt.x, 5);
    EXPECT_EQ(spy.m_records[0].pt.y, 7);
    // A spy asking for client points gets them from the hook procedure and keeps them as they are.
    LoggingSpy clientSpy("", CVzHookSpy::kClientPoints);
    clientSpy.DispatchMouseClickHook(s_hWnd, WM_LBUTTONDOWN, 0, 5, 7);
    ASSERT_EQ(clientSpy.m_records.size(), 1u);
    EXPECT_EQ(clientSpy.m_records[0].pt.x, 5);
    EXPECT_EQ(clientSpy.m_records[0].pt.y, 7);

    spy.m_records.clear();
    // A null window gives false and no handler is called.
    EXPECT_FALSE(spy.DispatchMouseMoveHook(nullptr, 0, 0, 0));
    EXPECT_TRUE(spy.m_records.empty());
}

TEST(HookSpyTest, WheelTurnsTheDeltaIntoLinesAndEatsAZeroDelta)
{
    // The expected count follows the current setting rather than a fixed number. A setting above
    // two is lowered by one, so 3 lines make the expected value 2.
    int nLines = g_PaintManagerHolder.GetWheelScrollLines();
    if (nLines > 2)
        --nLines;
    struct Row
    {
        short nDelta;
        bool bHandlerCalled;
        int nExpectedLines;
    };
    // Turning forward gives a negative count and turning back a positive one. The size does not
    // grow with the delta: -240 is expected to give as many lines as 120.
    const Row rows[] = {{120, true, -nLines}, {-240, true, nLines}, {0, false, 0}};
    for (const Row& row : rows) {
        LoggingSpy spy;
        MOUSEHOOKSTRUCTEX data = {};
        // No window is behind this handle; the test only expects it to come back in the record.
        data.hwnd = HWND(0x1234);
        data.pt = {30, 40};
        // The delta travels in the high word, so -240 is stored as 0xFF100000.
        data.mouseData = DWORD(WORD(row.nDelta)) << 16;
        const bool bHandled = spy.DispatchMouseWheelHook(WM_MOUSEWHEEL, &data);
        EXPECT_EQ(bHandled, !row.bHandlerCalled) << row.nDelta << ": a zero delta counts as handled";
        ASSERT_EQ(spy.m_records.size(), row.bHandlerCalled ? 1u : 0u) << row.nDelta;
        if (row.bHandlerCalled) {
            const MSG& msg = spy.m_records[0];
            EXPECT_EQ(msg.hwnd, data.hwnd);
            EXPECT_EQ(msg.message, UINT(WM_MOUSEWHEEL));
            // The cast to short brings back the sign, without which a negative line count would
            // read as a large positive one.
            EXPECT_EQ(short(HIWORD(msg.wParam)), row.nExpectedLines) << row.nDelta;
            EXPECT_EQ(LOWORD(msg.wParam), 0);
            EXPECT_EQ(msg.lParam, MAKELPARAM(30, 40));
        }
    }
}

TEST_F(HookSpyWindowTest, MessageHooksSeeSentAndQueuedMessagesAndMayChangeQueuedOnes)
{
    LoggingSpy calls, results, queue;
    calls.RegisterSpy(CVzHookSpy::kCallWndProc);
    results.RegisterSpy(CVzHookSpy::kCallWndProcRet);
    queue.RegisterSpy(CVzHookSpy::kGetMessage);
    queue.m_answering = "get";
    // The record is the queued message itself and not a copy, so the new number is what the window
    // receives. The condition leaves other queued messages alone.
    queue.m_onCall = [](const char*, MSG& msg) {
        if (msg.message == WM_APP + 1)
            msg.message = WM_APP + 2;
    };

    ::SendMessageW(s_hWnd, WM_APP, 7, 8);
    ::PostMessageW(s_hWnd, WM_APP + 1, 0, 0);
    // The sent message has already been handled inside SendMessageW, but the posted one meets its
    // hook and its window only here.
    PumpQueue();

    // Hooks also see messages the test did not send, so the whole text is matched and counted
    // instead of comparing complete lists.
    auto count = [](const LoggingSpy& spy, const std::string& text) {
        int n = 0;
        for (const MSG& msg : spy.m_records)
            n += Describe(msg) == text;
        return n;
    };
    EXPECT_EQ(count(calls, "8000 w7 l8"), 1);
    EXPECT_EQ(count(results, "8000 w7 l8"), 1);
    EXPECT_EQ(count(queue, "8002 w0 l0"), 1) << "the record is the queue's own message";
    // The window got WM_APP + 2 and never WM_APP + 1, which proves that the change was made before
    // dispatch.
    EXPECT_EQ(SpyWindow::s_appMessages, (std::vector<UINT>{WM_APP, WM_APP + 2}));
}

TEST_F(HookSpyWindowTest, SpyLeavingInANestedWalkRestartsTheOuterWalk)
{
    std::vector<std::string> log;
    LoggingSpy x("X"), y("Y"), z("Z");
    bool bSent = false;
    // X starts the nested walk from inside its own call for WM_APP. The flag limits this to one
    // nested message however often X is called.
    x.m_onCall = [&](const char*, MSG& msg) {
        if (msg.message == WM_APP && msg.hwnd == s_hWnd && !bSent) {
            bSent = true;
            ::SendMessageW(s_hWnd, WM_APP + 1, 0, 0);
        }
    };
    // Y leaves during the inner message, while the outer walk is still inside X and has Y ahead of
    // it.
    y.m_onCall = [&](const char*, MSG& msg) {
        if (msg.message == WM_APP + 1)
            y.UnregisterSpy();
    };
    // X is already listening while Y and Z register, so anything recorded so far is dropped before
    // the message that counts.
    for (LoggingSpy* pSpy : {&x, &y, &z}) {
        pSpy->RegisterSpy(CVzHookSpy::kCallWndProc, false);
        pSpy->m_calls.clear();
        pSpy->m_records.clear();
    }

    ::SendMessageW(s_hWnd, WM_APP, 0, 0);

    auto seen = [&](const LoggingSpy& spy, UINT message) {
        int n = 0;
        for (const MSG& msg : spy.m_records)
            n += msg.message == message && msg.hwnd == s_hWnd;
        return n;
    };
    EXPECT_EQ(seen(y, WM_APP + 1), 1);
    EXPECT_EQ(seen(y, WM_APP), 0) << "Y left in the nested walk; the outer walk must not reach it";
    // Z is last in line and must get both messages exactly once: Y's leaving may make the outer
    // walk neither skip Z nor call it twice.
    EXPECT_EQ(seen(z, WM_APP + 1), 1);
    EXPECT_EQ(seen(z, WM_APP), 1);
}

TEST_F(HookSpyWindowTest, SpiesSeeSynthesizedInput)
{
    // The pointer starts away from the target point, or the move to it would be no move at all.
    ASSERT_TRUE(::SetCursorPos(SpyWindow::kLeft + SpyWindow::kSize + 40, SpyWindow::kTop));
    PumpQueue();
    // One spy per kind, so that each record list shows whether another kind has leaked into it.
    LoggingSpy keys("", 0), clicks("", CVzHookSpy::kClientPoints), moves;
    keys.RegisterSpy(CVzHookSpy::kKeyboard);
    clicks.RegisterSpy(CVzHookSpy::kMouseClick);
    moves.RegisterSpy(CVzHookSpy::kMouseMove);

    INPUT inputs[5] = {};
    inputs[0].type = INPUT_MOUSE;
    // Absolute mouse input counts from 0 to 65535 across the primary screen. On a screen 1024
    // pixels wide, pixel 110 becomes 110 * 65535 / 1023 = 7046.
    inputs[0].mi.dx = (SpyWindow::kLeft + 10) * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[0].mi.dy = (SpyWindow::kTop + 20) * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].type = INPUT_MOUSE;
    // No position is given, so the button goes down and up where the first input has put the
    // pointer.
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].type = INPUT_MOUSE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    inputs[3].type = INPUT_KEYBOARD;
    inputs[3].ki.wVk = 'Q';
    inputs[4].type = INPUT_KEYBOARD;
    inputs[4].ki.wVk = 'Q';
    inputs[4].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(5, inputs, sizeof(INPUT)), 5u);
    // Until the queue is pumped the spies have recorded none of the five inputs.
    PumpQueue();

    std::vector<std::string> keyRecords;
    for (const MSG& msg : keys.m_records) {
        EXPECT_EQ(msg.hwnd, s_hWnd);
        // Eight characters cover the message and the key, as in "0100 w51". The rest is the
        // lParam, whose scan code this test does not set and so does not check.
        keyRecords.push_back(Describe(msg).substr(0, 8));
    }
    EXPECT_EQ(keyRecords, (std::vector<std::string>{"0100 w51", "0101 w51"}));

    std::vector<UINT> clickMessages;
    for (const MSG& msg : clicks.m_records) {
        EXPECT_EQ(msg.hwnd, s_hWnd);
        EXPECT_EQ(msg.pt.x, 10);
        EXPECT_EQ(msg.pt.y, 20);
        clickMessages.push_back(msg.message);
    }
    EXPECT_EQ(clickMessages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP})) << "and no move";
    // The number of moves is not fixed, so only the last one is compared. Its point is in client
    // coordinates although this spy did not ask for client points.
    ASSERT_FALSE(moves.m_records.empty());
    EXPECT_EQ(moves.m_records.back().message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(moves.m_records.back().pt.x, 10);
    EXPECT_EQ(moves.m_records.back().pt.y, 20);
}

// A focus move comes as the losing window's WM_KILLFOCUS and the gaining one's WM_SETFOCUS, each naming
// the other, while the focus has not moved yet; a spy of other kinds sees nothing of it.
TEST_F(HookSpyWindowTest, FocusMovesComeAsKillAndSetRecordsBeforeTheMove)
{
    const HWND hChild = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, s_hWnd,
                                          nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hChild, nullptr);
    LoggingSpy spy, other;
    // The preview option makes every record arrive twice, first in the preview and then in the
    // typed handler.
    spy.RegisterSpy(CVzHookSpy::kFocusChange | CVzHookSpy::kSecondPreview);
    // This spy has the preview on as well, so a focus record that reached it by mistake would show
    // up.
    other.RegisterSpy(CVzHookSpy::kKeyboard | CVzHookSpy::kSecondPreview);
    EXPECT_NE(HookOf(HookSpyKindList::kFocusChange), nullptr);
    std::vector<HWND> focusAtCall;
    // The focus has to be read inside the handler; once SetFocus has returned, it has already
    // moved.
    spy.m_onCall = [&](const char*, MSG&) { focusAtCall.push_back(::GetFocus()); };

    ::SetFocus(hChild);
    ::SetFocus(s_hWnd);
    ::SetFocus(s_hWnd);

    struct Row
    {
        const char* call;
        HWND hWnd;
        UINT message;
        HWND hOther;
        HWND hFocus;
    };
    // Two real moves times two records times two handlers make eight calls; the third SetFocus
    // adds none. While a move is reported, the last column stays at the losing window, even for
    // the WM_SETFOCUS record.
    const Row rows[] = {
        {"second", s_hWnd, WM_KILLFOCUS, hChild, s_hWnd}, {"focus", s_hWnd, WM_KILLFOCUS, hChild, s_hWnd},
        {"second", hChild, WM_SETFOCUS, s_hWnd, s_hWnd},  {"focus", hChild, WM_SETFOCUS, s_hWnd, s_hWnd},
        {"second", hChild, WM_KILLFOCUS, s_hWnd, hChild}, {"focus", hChild, WM_KILLFOCUS, s_hWnd, hChild},
        {"second", s_hWnd, WM_SETFOCUS, hChild, hChild},  {"focus", s_hWnd, WM_SETFOCUS, hChild, hChild},
    };
    ASSERT_EQ(spy.m_records.size(), std::size(rows)) << "a focus set where it is moves nothing";
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(spy.m_calls[i], rows[i].call) << i;
        EXPECT_EQ(spy.m_records[i].hwnd, rows[i].hWnd) << i;
        EXPECT_EQ(spy.m_records[i].message, rows[i].message) << i;
        // For both messages the wParam names the window at the other end of the move.
        EXPECT_EQ(reinterpret_cast<HWND>(spy.m_records[i].wParam), rows[i].hOther) << i;
        EXPECT_EQ(focusAtCall[i], rows[i].hFocus) << i;
    }
    EXPECT_TRUE(other.m_records.empty());
    spy.UnregisterSpy();
    EXPECT_EQ(HookOf(HookSpyKindList::kFocusChange), nullptr);
    ::DestroyWindow(hChild);
    // The shared window must have the focus back once the child is gone.
    EXPECT_EQ(::GetFocus(), s_hWnd);
}

TEST_F(HookSpyWindowTest, MouseCaptureSinkTakesTheCaptureAndAnswersTheFormerHolder)
{
    // The capture is released before the first call so that the former holder is null; the second
    // call then answers the window itself. The release at the end keeps the shared window from
    // carrying the capture into another test.
    CVzMouseCaptureSink capture;
    ::ReleaseCapture();
    EXPECT_EQ(capture.SetMouseCapture(s_hWnd), nullptr);
    EXPECT_EQ(::GetCapture(), s_hWnd);
    EXPECT_EQ(capture.SetMouseCapture(s_hWnd), s_hWnd);
    ::ReleaseCapture();
}

} // namespace
