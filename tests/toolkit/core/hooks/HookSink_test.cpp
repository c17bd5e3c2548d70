// Hook sinks on real windows: the order in which sinks and the window's own procedure see a message,
// answers that end the processing, WM_NCDESTROY with its stop bit, the window procedure restored
// whatever order sinks leave in, and handlers that change the chain or destroy the window mid-walk.
#include "toolkit/core/hooks/VzHookSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The window procedure and the sinks write to this one log, so its order is the order of calls
// across both. It lives longer than a test: a window destroyed at the end of one test still adds
// its line, which is why SetUp clears it, and tests clear it again after hooking because attaching
// logs too.
std::vector<std::string> g_log;

// WM_APP is answered with ten times its wParam, so the result tells which wParam got through: a 6
// comes back as 60. The other two messages are logged and still go on to the default procedure.
LRESULT CALLBACK LoggingWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        g_log.push_back("window " + std::to_string(wParam));
    if (message == WM_SETTEXT)
        g_log.push_back("window settext");
    if (message == WM_NCDESTROY)
        g_log.push_back("window ncdestroy");
    if (message == WM_APP)
        return LRESULT(wParam) * 10;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

const wchar_t* LoggingClass()
{
    // The static local registers the class once per process, since a second registration under the
    // same name would fail. On failure the atom is 0, the class name becomes null, no window is
    // created, and the assertion in SetUp reports it.
    static const ATOM atom = [] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = LoggingWindowProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"Zem8HookSinkTest";
        return ::RegisterClassW(&windowClass);
    }();
    return atom ? L"Zem8HookSinkTest" : nullptr;
}

// A hidden top-level window that logs WM_APP, WM_SETTEXT and WM_NCDESTROY; destroyed with the object.
class LoggingWindow
{
public:
    LoggingWindow()
        : m_hWnd(::CreateWindowExW(0, LoggingClass(), L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                   nullptr, ::GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~LoggingWindow()
    {
        // A test may have destroyed the window itself, so the handle can be dead by the time this
        // object goes.
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    HWND Get() const { return m_hWnd; }
    // Read afresh on each call, so the value tells whether the window is subclassed at that
    // moment.
    WNDPROC Procedure() const { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)); }

private:
    HWND m_hWnd;
};

// A hooked window has this procedure whichever sinks it carries, so comparing against it shows
// that the chain is in place.
const WNDPROC kSharedProcedure = &CVzHookSink::stat_HookChainsWndProc;

// Logs what it sees under its name; can answer a message, change wParam, or run an action.
class LoggingSink : public CVzHookSink
{
public:
    // The false passed to the base leaves typed handlers off. The extra flags are added to those
    // the base has set, not put in their place.
    explicit LoggingSink(std::string name, BYTE extraFlags = 0) : CVzHookSink(false), m_name(std::move(name))
    {
        m_nHookSinkFlags |= extraFlags;
    }

    // The order inside matters: the wParam is logged as it arrived, then the action runs, then the
    // wParam is changed. It is a reference, so the sum is what the rest of the chain and the
    // window get.
    bool OnHookWndMsg(LRESULT& lResult, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) override
    {
        if (message != WM_APP && message != WM_SETTEXT)
            return false;
        g_log.push_back(m_name + " pre " + std::to_string(wParam));
        // The action may unhook this sink or destroy the window, but it must not destroy the sink
        // object, because members are still read after it returns.
        if (m_onMessage)
            m_onMessage(hWnd);
        wParam += m_nAddToWParam;
        // The default of 0 never matches, as only WM_APP and WM_SETTEXT get past the filter at the
        // top.
        if (message == m_nAnswer) {
            lResult = m_nAnswerResult;
            return true;
        }
        return false;
    }
    void OnPostHookWndMsg(LRESULT lResult, HWND, UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_APP || message == WM_SETTEXT)
            g_log.push_back(m_name + " post " + std::to_string(lResult));
    }
    void OnHookWndNcDestroy() override { g_log.push_back(m_name + " ncdestroy"); }
    void OnHookWndAttach(HWND) override { g_log.push_back(m_name + " attach"); }
    void OnHookWndDetach(HWND) override { g_log.push_back(m_name + " detach"); }

    std::string m_name;
    WPARAM m_nAddToWParam = 0;
    UINT m_nAnswer = 0;
    LRESULT m_nAnswerResult = 0;
    std::function<void(HWND)> m_onMessage;
};

// Must be created with new, because the chain deletes it. The count is kept outside the object so
// that it can be read after the object is gone.
class AutoDeleteSink : public LoggingSink
{
public:
    explicit AutoDeleteSink(int* pDeleted) : LoggingSink("auto"), m_pDeleted(pDeleted) {}
    ~AutoDeleteSink() override { ++*m_pDeleted; }
    bool IsAutoDelete() const override { return true; }

private:
    int* m_pDeleted;
};

class HookSinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_window.Get(), nullptr);
        // Taken before any sink is attached, so it is the procedure that unhooking has to bring
        // back.
        m_original = m_window.Procedure();
        g_log.clear();
    }

    // Belongs to the fixture and so outlives the sinks that are locals of a test body; those leave
    // their chains while the window still exists.
    LoggingWindow m_window;
    WNDPROC m_original = nullptr;
};

TEST_F(HookSinkTest, SinksSeeMessagesInChainOrderAroundTheOriginalProcedure)
{
    LoggingSink a("A"), b("B"), c("C");
    a.m_nAddToWParam = 1; // later sinks and the window see the changed wParam
    ASSERT_TRUE(a.SetupHookWndSink(m_window.Get()));
    ASSERT_TRUE(b.SetupHookWndSink(m_window.Get()));
    // The last argument asks for the head of the chain, so C, hooked third, runs first and the
    // order becomes C, A, B.
    ASSERT_TRUE(c.SetupHookWndSink(m_window.Get(), false, true));
    ASSERT_TRUE(b.SetupHookWndSink(m_window.Get(), false, true)) << "a sink already there stays where it is";
    g_log.clear();

    // A turns 5 into 6, B and the window see 6, and the window answers 60. The post handlers then
    // run in the same order as the first pass, not in reverse, and all get 60.
    EXPECT_EQ(::SendMessageW(m_window.Get(), WM_APP, 5, 0), 60);
    const std::vector<std::string> expected = {"C pre 5",   "A pre 5",   "B pre 6",  "window 6",
                                               "C post 60", "A post 60", "B post 60"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(m_window.Procedure(), kSharedProcedure);
}

TEST_F(HookSinkTest, AnAnsweringSinkEndsTheProcessingWithItsResult)
{
    LoggingSink a("A"), b("B");
    a.m_nAnswer = WM_SETTEXT;
    a.m_nAnswerResult = 77;
    a.SetupHookWndSink(m_window.Get());
    b.SetupHookWndSink(m_window.Get());
    g_log.clear();

    // A's answer skips B, the window and the post handlers, including A's own, so a sink that
    // answers cannot count on its post call. The text is not set either, since the default
    // procedure is not reached.
    EXPECT_EQ(::SendMessageW(m_window.Get(), WM_SETTEXT, 0, LPARAM(L"x")), 77);
    EXPECT_EQ(g_log, std::vector<std::string>{"A pre 0"});
}

TEST_F(HookSinkTest, LastSinkToLeaveRestoresTheProcedureInAnyOrder)
{
    // Sinks are linked to two windows at once, so that leaving one window can be seen not to
    // disturb the other.
    struct Row
    {
        const char* name;
        std::vector<int> order; // sinks 0..2 leave in this order
    };
    const Row rows[] = {{"in order", {0, 1, 2}}, {"reversed", {2, 1, 0}}, {"middle first", {1, 2, 0}}};
    for (const Row& row : rows) {
        LoggingWindow other;
        const WNDPROC otherOriginal = other.Procedure();
        LoggingSink sinks[3] = {LoggingSink("0"), LoggingSink("1"), LoggingSink("2")};
        for (LoggingSink& sink : sinks) {
            ASSERT_TRUE(sink.SetupHookWndSink(m_window.Get())) << row.name;
            ASSERT_TRUE(sink.SetupHookWndSink(other.Get())) << row.name;
        }
        for (size_t i = 0; i < row.order.size(); ++i) {
            // The procedure may come back only with the last sink. In the middle-first row sinks 1
            // and 2 leave first, and the window must stay subclassed because sink 0 still needs
            // it.
            const bool bLast = i + 1 == row.order.size();
            LoggingSink& sink = sinks[row.order[i]];
            EXPECT_TRUE(sink.SetupHookWndSink(m_window.Get(), true)) << row.name;
            EXPECT_FALSE(sink.IsHookedToWindow(m_window.Get())) << row.name;
            EXPECT_TRUE(sink.IsHookedToWindow(other.Get())) << row.name;
            EXPECT_EQ(m_window.Procedure(), bLast ? m_original : kSharedProcedure)
                << row.name << " step " << i;
            // The chain record has to vanish in the same step that restores the procedure, neither
            // earlier nor later.
            EXPECT_EQ(CVzHookSink::stat_FindChains(m_window.Get()) == nullptr, bLast) << row.name;
        }
        // The second window has kept its three sinks through all the steps above and loses them
        // here.
        for (LoggingSink& sink : sinks)
            sink.RemoveAllWndHooks();
        EXPECT_EQ(other.Procedure(), otherOriginal) << row.name;
    }
    // Hooking again subclasses again; removing a sink that is not there is no failure.
    LoggingSink again("again");
    // At this point the window has no chain at all, and removal still reports success.
    EXPECT_TRUE(again.SetupHookWndSink(m_window.Get(), true));
    EXPECT_TRUE(again.SetupHookWndSink(m_window.Get()));
    EXPECT_EQ(m_window.Procedure(), kSharedProcedure);
    again.RemoveAllWndHooks();
    EXPECT_EQ(m_window.Procedure(), m_original);
}

TEST_F(HookSinkTest, SetupRefusesNullAndDeadWindowsAndReportsHookedWindows)
{
    LoggingSink sink("S");
    EXPECT_FALSE(sink.SetupHookWndSink(nullptr));
    // Null is refused for removal too, unlike the removal of an absent sink from a live window,
    // which succeeds.
    EXPECT_FALSE(sink.SetupHookWndSink(nullptr, true));
    // The handle is carried out of the inner scope, where the window's destructor has made it
    // stale.
    HWND dead = nullptr;
    {
        LoggingWindow gone;
        dead = gone.Get();
    }
    EXPECT_FALSE(sink.SetupHookWndSink(dead));

    LoggingWindow other;
    g_log.clear();
    sink.SetupHookWndSink(m_window.Get());
    sink.SetupHookWndSink(other.Get());
    CVzHookSink::HookedWindows_t windows;
    sink.GetHookedWindows(windows);
    EXPECT_EQ(windows.GetCount(), 2);
    EXPECT_TRUE(windows.Find(m_window.Get()) && windows.Find(other.Get()));
    EXPECT_EQ(g_log, (std::vector<std::string>{"S attach", "S attach"}));
    g_log.clear();
    sink.RemoveAllWndHooks();
    EXPECT_EQ(g_log, (std::vector<std::string>{"S detach", "S detach"}));
    // The container still holds the two windows of the first call. That it ends up empty shows the
    // call replaces the contents instead of adding to them.
    sink.GetHookedWindows(windows);
    EXPECT_TRUE(windows.IsEmpty());
}

// With the stop bit on B the walk ends before B's own notification: A is told, while B, C, the
// auto-delete sink and the window are not. Freeing the chain and deleting the auto-delete sink
// happen all the same, so cleanup must not depend on the notification.
TEST_F(HookSinkTest, NcDestroyNotifiesUpToTheStoppingSinkAndFreesTheChain)
{
    struct Row
    {
        const char* name;
        BYTE flagsOfB;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"B stops", CVzHookSink::kStopNcDestroy, {"A ncdestroy"}},
        {"nothing stops",
         0,
         {"A ncdestroy", "B ncdestroy", "C ncdestroy", "auto ncdestroy", "window ncdestroy"}},
    };
    for (const Row& row : rows) {
        LoggingWindow window;
        int nDeleted = 0;
        LoggingSink a("A"), b("B", row.flagsOfB), c("C");
        a.SetupHookWndSink(window.Get());
        b.SetupHookWndSink(window.Get());
        c.SetupHookWndSink(window.Get());
        (new AutoDeleteSink(&nDeleted))->SetupHookWndSink(window.Get());
        const HWND hWnd = window.Get();
        g_log.clear();
        ::DestroyWindow(hWnd);
        EXPECT_EQ(g_log, row.expected) << row.name;
        EXPECT_EQ(CVzHookSink::stat_FindChains(hWnd), nullptr) << row.name;
        // The sinks are unlinked without OnHookWndDetach: neither expected list has a detach line.
        // Cleanup that must also run when the window dies therefore belongs in OnHookWndNcDestroy
        // as well.
        EXPECT_FALSE(a.IsHookedToWindow(hWnd)) << row.name;
        EXPECT_EQ(nDeleted, 1) << row.name << ": the chain deletes its auto-delete sinks";
    }
}

TEST_F(HookSinkTest, RemovingAnAutoDeleteSinkDeletesItOnce)
{
    LoggingWindow other;
    int nDeleted = 0;
    auto* pSink = new AutoDeleteSink(&nDeleted);
    pSink->SetupHookWndSink(m_window.Get());
    pSink->SetupHookWndSink(other.Get());
    // The sink is on two windows yet must be deleted once, after it has left both. The pointer is
    // dangling from here on, so the checks below use the counter and the windows alone.
    pSink->RemoveAllWndHooks();
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(m_window.Procedure(), m_original);
    EXPECT_EQ(CVzHookSink::stat_FindChains(other.Get()), nullptr);
}

TEST_F(HookSinkTest, DestroyedSinkLeavesItsChainsButTheWindowKeepsWorking)
{
    {
        // Destruction differs from removal: removing the last sink restores the procedure, while a
        // sink that is simply destroyed leaves an empty chain behind.
        LoggingSink gone("gone");
        gone.SetupHookWndSink(m_window.Get());
    }
    EXPECT_EQ(m_window.Procedure(), kSharedProcedure) << "the empty chain stays until the window goes";
    g_log.clear();
    // With no sinks left the shared procedure still has to forward: 2 reaches the window and comes
    // back as 20.
    EXPECT_EQ(::SendMessageW(m_window.Get(), WM_APP, 2, 0), 20);
    EXPECT_EQ(g_log, std::vector<std::string>{"window 2"});
}

TEST_F(HookSinkTest, HandlersMayChangeTheChainOrDestroyTheWindowMidWalk)
{
    LoggingSink a("A"), b("B"), c("C");
    // A takes B out and puts a new sink at the head: B is not called, the newcomer waits for the next
    // message, and C still runs.
    LoggingSink d("D");
    // B is next in line when A removes it, so a walk that had already fetched its next sink would
    // call one that has left. D goes in ahead of the current position and gets neither a first
    // call nor a post call for this message. The chain is then D, A, C, as the second message
    // shows.
    a.m_onMessage = [&](HWND hWnd) {
        b.SetupHookWndSink(hWnd, true);
        d.SetupHookWndSink(hWnd, false, true);
    };
    a.SetupHookWndSink(m_window.Get());
    b.SetupHookWndSink(m_window.Get());
    c.SetupHookWndSink(m_window.Get());
    g_log.clear();
    ::SendMessageW(m_window.Get(), WM_APP, 1, 0);
    const std::vector<std::string> expected = {"A pre 1",  "B detach",  "D attach", "C pre 1",
                                               "window 1", "A post 10", "C post 10"};
    EXPECT_EQ(g_log, expected);

    // C destroys the window: neither the original procedure nor any post handler gets the message.
    a.m_onMessage = nullptr;
    // WM_NCDESTROY arrives while C's handler for WM_APP is still running. That nested walk covers
    // D, A, C and the window and frees the chain, so the outer walk must notice this on return and
    // stop.
    c.m_onMessage = [](HWND hWnd) { ::DestroyWindow(hWnd); };
    g_log.clear();
    const HWND hWnd = m_window.Get();
    ::SendMessageW(hWnd, WM_APP, 2, 0);
    const std::vector<std::string> destroyed = {
        "D pre 2", "A pre 2", "C pre 2", "D ncdestroy", "A ncdestroy", "C ncdestroy", "window ncdestroy"};
    EXPECT_EQ(g_log, destroyed);
    EXPECT_EQ(CVzHookSink::stat_FindChains(hWnd), nullptr);
}

TEST_F(HookSinkTest, RemovingTheLastSinkDuringItsOwnMessageLeavesTheOriginalProcedureToFinish)
{
    LoggingSink a("A");
    // A is alone, so unhooking restores the procedure and drops the chain while the shared
    // procedure is still handling the message. The message must still reach the window, 3 giving
    // 30, and A gets no post call.
    a.m_onMessage = [&](HWND hWnd) { a.SetupHookWndSink(hWnd, true); };
    a.SetupHookWndSink(m_window.Get());
    g_log.clear();
    EXPECT_EQ(::SendMessageW(m_window.Get(), WM_APP, 3, 0), 30);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A pre 3", "A detach", "window 3"}));
    EXPECT_EQ(m_window.Procedure(), m_original);
}

// Calls the original procedure itself with another wParam and answers for it.
class ForwardingSink : public CVzHookSink
{
public:
    ForwardingSink() : CVzHookSink(false) {}
    bool OnHookWndMsg(LRESULT& lResult, HWND, UINT message, WPARAM& wParam, LPARAM&) override
    {
        if (message != WM_APP)
            return false;
        // For a wParam of 4 the parts are 1040 from 104, 40 from the unchanged message and 10000
        // from 1000. The call without arguments takes its values from the message being processed.
        lResult = CallOriginalWndProcWithParams(wParam + 100, 0) + CallOriginalWndProc() +
                  CallOriginalWndProcWithMessage(WM_APP, 1000, 0);
        // Answering keeps the chain from passing the message on to the window once more after the
        // three calls made here.
        return true;
    }
};

TEST_F(HookSinkTest, CallOriginalReachesTheProcedureOfTheWindowBeingProcessed)
{
    ForwardingSink sink;
    LoggingWindow other;
    sink.SetupHookWndSink(m_window.Get());
    // One sink serves both windows, and the CallOriginal functions take no window handle, so the
    // target has to come from the message in progress.
    sink.SetupHookWndSink(other.Get());
    g_log.clear();
    EXPECT_EQ(::SendMessageW(other.Get(), WM_APP, 4, 0), 1040 + 40 + 10000);
    EXPECT_EQ(g_log, (std::vector<std::string>{"window 104", "window 4", "window 1000"}));
    EXPECT_EQ(sink.CallOriginalWndProc(), 0) << "outside the shared procedure there is no window to call";
}

// Records the typed handler a message reached.
class DetailedSink : public CVzHookSink
{
public:
    // The flag decides whether messages are split into the typed handlers below. These answer
    // true, so the made-up messages of the test do not reach the window.
    explicit DetailedSink(bool bDetailed) : CVzHookSink(bDetailed) {}
    bool OnHookCmdMsg(LRESULT&, HWND, WORD wNotifyCode, WORD wID, HWND hWndCtrl) override
    {
        // The WM_COMMAND wParam carries the ID in its low word and the code in its high word, so
        // MAKEWPARAM(12, 3) logs as "cmd 3 12 ctrl".
        m_seen = "cmd " + std::to_string(wNotifyCode) + " " + std::to_string(wID) + (hWndCtrl ? " ctrl" : "");
        return true;
    }
    bool OnHookNotifyMsg(LRESULT&, HWND, INT nIdCtrl, LPNMHDR) override
    {
        m_seen = "notify " + std::to_string(nIdCtrl);
        return true;
    }
    bool OnHookEraseBackgroundMsg(LRESULT& lResult, HWND, HDC hDC) override
    {
        m_seen = hDC ? "erase dc" : "erase";
        lResult = 1;
        return true;
    }
    bool OnHookPrintMsg(LRESULT&, HWND, HDC) override
    {
        m_seen = "print";
        return true;
    }
    bool OnHookNcPaintMsg(LRESULT&, HWND, HRGN) override
    {
        m_seen = "ncpaint";
        return true;
    }
    std::string m_seen;
};

TEST_F(HookSinkTest, DetailedDispatchSplitsMessagesIntoTypedHandlers)
{
    struct Row
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
    };
    // The header's ID and the wParam of the WM_NOTIFY row are both 9, so the row does not tell
    // which of them the handler is given.
    NMHDR header = {m_window.Get(), 9, 0};
    const Row rows[] = {
        {WM_COMMAND, MAKEWPARAM(12, 3), LPARAM(m_window.Get()), "cmd 3 12 ctrl"},
        {WM_NOTIFY, 9, LPARAM(&header), "notify 9"},
        {WM_ERASEBKGND, 0, 0, "erase"},
        {WM_PRINTCLIENT, 0, 0, "print"},
        {WM_PRINT, 0, 0, "print"},
        {WM_NCPAINT, 1, 0, "ncpaint"},
        {WM_APP, 0, 0, ""},
    };
    DetailedSink detailed(true), plain(false);
    // The plain sink has to be hooked first. Behind the detailed one it would be cut off by that
    // sink's answers, and its empty record would prove nothing.
    plain.SetupHookWndSink(m_window.Get());
    detailed.SetupHookWndSink(m_window.Get());
    for (const Row& row : rows) {
        // Without the reset the WM_APP row, which has no typed handler, would still show the text
        // of the row before it.
        detailed.m_seen.clear();
        plain.m_seen.clear();
        ::SendMessageW(m_window.Get(), row.message, row.wParam, row.lParam);
        EXPECT_EQ(detailed.m_seen, row.expected) << std::hex << row.message;
        EXPECT_EQ(plain.m_seen, "") << std::hex << row.message;
    }
}

} // namespace

namespace {

// A framework window whose message map answers WM_APP; sinks sit in front of the framework's procedure.
class FrameworkWindow : public CWnd
{
public:
    // Kept apart from the sinks' log, so that calls of the message map can be checked on their
    // own.
    std::vector<std::string> m_log;

protected:
    afx_msg LRESULT OnApp(WPARAM wParam, LPARAM)
    {
        m_log.push_back("map " + std::to_string(wParam));
        return LRESULT(wParam) + 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FrameworkWindow, CWnd)
ON_MESSAGE(WM_APP, OnApp)
END_MESSAGE_MAP()

TEST(HookSinkFrameworkTest, FrameworkWindowKeepsItsMessageMapBehindTheChain)
{
    FrameworkWindow window;
    // The window is created before hooking, so the procedure the chain saves and calls is the
    // framework's own.
    ASSERT_TRUE(
        window.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    const HWND hWnd = window.GetSafeHwnd();
    LoggingSink sink("S");
    ForwardingSink forwarder;
    ASSERT_TRUE(sink.SetupHookWndSink(hWnd));
    g_log.clear();
    EXPECT_EQ(window.SendMessage(WM_APP, 5, 0), 6);
    EXPECT_EQ(g_log, (std::vector<std::string>{"S pre 5", "S post 6"}));
    // Placed at the head, the forwarder answers before S gets its turn.
    ASSERT_TRUE(forwarder.SetupHookWndSink(hWnd, false, true));
    // The map adds one to each wParam: 105 gives 106, 5 gives 6 and 1000 gives 1001. The first
    // "map 5" in the log below is from the earlier message.
    EXPECT_EQ(window.SendMessage(WM_APP, 5, 0), 106 + 6 + 1001);
    EXPECT_EQ(window.m_log, (std::vector<std::string>{"map 5", "map 105", "map 5", "map 1000"}));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &window);
    // Destroyed while both sinks are still hooked, so WM_NCDESTROY has to pass through the chain
    // to reach the framework.
    ASSERT_TRUE(window.DestroyWindow());
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr) << "the framework saw WM_NCDESTROY and let go";
    EXPECT_EQ(CVzHookSink::stat_FindChains(hWnd), nullptr);
}

} // namespace
