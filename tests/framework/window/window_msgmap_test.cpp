// Message maps: handler signatures decode their parameters, ranges and registered messages match,
// a derived map overrides its base's entries, and the creation hook hands the object the window's
// very first message.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends messages to window objects and checks which handler ran, with which values, and when the
// object was attached to its window. The dispatch windows turn handled messages into lines of
// text, which the fixture's tests compare with a table or expect to be absent. The creation tests
// record what the object and the class procedure each saw and look at the thread's hook handle.
// Later tests cover sends to descendants, a refused creation and tool tips. The recording class
// procedures are plain functions, so they write to globals that the tests clear before use.
const UINT g_nMsgRegistered = ::RegisterWindowMessage(_T("WindowTests::g_nMsgRegistered"));

// Output longer than 255 characters is cut to fit the buffer and its terminator; the log lines
// used here are far shorter.
std::string Format(const char* pszFormat, ...)
{
    char szBuffer[256];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szBuffer, sizeof(szBuffer), pszFormat, args);
    va_end(args);
    return szBuffer;
}

class CDispatchWnd : public CWnd
{
public:
    std::vector<std::string> m_log;
    HWND m_hWndKnown = NULL; // named "known" in the log when a handler receives it

    // GetThisMessageMap is not reachable from outside the class; this passes on the table of this
    // class alone, without the base's.
    static const AFX_MSGMAP* PASCAL OwnMap() { return GetThisMessageMap(); }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        m_log.push_back(Format("OnSize %u %d %d", nType, cx, cy));
    }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { m_log.push_back("OnSetFocus " + NameOf(pOldWnd)); }
    afx_msg void OnCaptureChanged(CWnd* pWnd) { m_log.push_back("OnCaptureChanged " + NameOf(pWnd)); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_log.push_back(Format("OnLButtonDown %u %ld %ld", nFlags, point.x, point.y));
    }
    afx_msg LRESULT OnNcHitTest(CPoint point)
    {
        m_log.push_back(Format("OnNcHitTest %ld %ld", point.x, point.y));
        return HTCAPTION;
    }
    // The delta is a signed short. WORD(-120) travels as 65416 in the high word and has to come
    // out as -120 again.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        m_log.push_back(Format("OnMouseWheel %u %d %ld %ld", nFlags, zDelta, pt.x, pt.y));
        return TRUE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_log.push_back(Format("OnKeyDown %u %u %u", nChar, nRepCnt, nFlags));
    }
    afx_msg LRESULT OnApp(WPARAM wParam, LPARAM lParam)
    {
        m_log.push_back(Format("OnApp %d %d", int(wParam), int(lParam)));
        // Neither 42 nor 43 is what default handling would answer, so the result proves that the
        // handler's own return value came back to the sender.
        return 42;
    }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        m_log.push_back(Format("OnRegistered %d", int(wParam)));
        return 43;
    }
    afx_msg void OnCommandRange(UINT nID) { m_log.push_back(Format("OnCommandRange %u", nID)); }
    // Disables one id from the middle of the range, so the test can tell a disabled command from
    // one that lies outside it.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID != 104); }
    afx_msg void OnNotifyRange(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_log.push_back(Format("OnNotifyRange %u %d", nID, int(pNMHDR->code)));
        *pResult = 7;
    }
    DECLARE_MESSAGE_MAP()

private:
    // Compares handles and not pointers: a window without an object of its own arrives wrapped in
    // a temporary CWnd, whose address says nothing.
    std::string NameOf(CWnd* pWnd) const
    {
        return pWnd == nullptr ? "none" : pWnd->GetSafeHwnd() == m_hWndKnown ? "known" : "other";
    }
};

BEGIN_MESSAGE_MAP(CDispatchWnd, CWnd)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_CAPTURECHANGED()
ON_WM_LBUTTONDOWN()
ON_WM_NCHITTEST()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_APP + 1, OnApp)
ON_REGISTERED_MESSAGE(g_nMsgRegistered, OnRegistered)
ON_COMMAND_RANGE(100, 105, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(100, 105, OnUpdateRange)
ON_NOTIFY_RANGE(NM_CLICK, 300, 310, OnNotifyRange)
END_MESSAGE_MAP()

// Takes WM_SIZE over; everything else stays with the base class's map.
class CDerivedDispatchWnd : public CDispatchWnd
{
public:
    static const AFX_MSGMAP* PASCAL OwnMap() { return GetThisMessageMap(); }

protected:
    // Not virtual. It replaces the base's handler only because the derived map is searched first
    // and has its own WM_SIZE entry.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        m_log.push_back(Format("Derived::OnSize %u %d %d", nType, cx, cy));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedDispatchWnd, CDispatchWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

struct DispatchCase
{
    const char* pszName;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* pszExpectedLog;
    // Not compared for WM_COMMAND, whose handler here returns nothing.
    LRESULT expectedResult;
};

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), _T("dispatch"), WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                   100, NULL, NULL));
        // A foreign child: the sender of notifications the map answers.
        m_hWndChild = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_CHILD, 0, 0, 10, 10, m_wnd.m_hWnd,
                                       reinterpret_cast<HMENU>(301), NULL, NULL);
        ASSERT_NE(m_hWndChild, nullptr);
        // Set once the child exists; until then a handler would log "other" for any window it is
        // given.
        m_wnd.m_hWndKnown = m_hWndChild;
        // Creation already sends messages such as WM_SIZE through the map, and their lines must
        // not count as results.
        m_wnd.m_log.clear();
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    CDerivedDispatchWnd m_wnd;
    HWND m_hWndChild = NULL;
};

TEST_F(MessageMapTest, HandlersReceiveDecodedParameters)
{
    // The id 301 lies within the mapped 300 to 310, and NM_CLICK is -2, the number expected in the
    // log line.
    NMHDR nmhdr = {m_hWndChild, 301, UINT(NM_CLICK)};
    // The words are packed as the system would pack them: MAKELPARAM(-20, -30) has 0xFFEC in its
    // low word, which must be read as signed to give -20. For the key, VK_F5 is 116, the low word
    // is the repeat count 3 and the high word 0x3F gives the flags 63.
    const DispatchCase cases[] = {
        {"size through the derived map", WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200),
         "Derived::OnSize 0 300 200", 0},
        {"button point", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7), "OnLButtonDown 1 5 7", 0},
        {"negative screen point", WM_NCHITTEST, 0, MAKELPARAM(-20, -30), "OnNcHitTest -20 -30", HTCAPTION},
        {"wheel delta is signed", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(-120)), MAKELPARAM(10, 20),
         "OnMouseWheel 8 -120 10 20", TRUE},
        {"key repeat and flags", WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x3F), "OnKeyDown 116 3 63", 0},
        {"user message", WM_APP + 1, 5, 6, "OnApp 5 6", 42},
        {"registered message", g_nMsgRegistered, 9, 0, "OnRegistered 9", 43},
        {"command range", WM_COMMAND, MAKEWPARAM(103, 0), 0, "OnCommandRange 103", 0},
        {"notify range", WM_NOTIFY, 301, reinterpret_cast<LPARAM>(&nmhdr), "OnNotifyRange 301 -2", 7},
        // The focus messages name the other window in wParam, the capture change in lParam.
        {"focus from", WM_SETFOCUS, reinterpret_cast<WPARAM>(m_hWndChild), 0, "OnSetFocus known", 0},
        {"capture to", WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWndChild), "OnCaptureChanged known", 0},
    };
    for (const DispatchCase& row : cases) {
        m_wnd.m_log.clear();
        const LRESULT lResult = m_wnd.SendMessage(row.message, row.wParam, row.lParam);
        // Exactly one line means that no second handler ran, for example the base's OnSize after
        // the derived one. It also guards the index below.
        ASSERT_EQ(m_wnd.m_log.size(), 1u) << row.pszName;
        EXPECT_EQ(m_wnd.m_log[0], row.pszExpectedLog) << row.pszName;
        if (row.message != WM_COMMAND) {
            EXPECT_EQ(lResult, row.expectedResult) << row.pszName;
        }
    }
}

TEST_F(MessageMapTest, CommandsOutsideTheRangeOrDisabledAreNotRun)
{
    // The range ends at 105, so 106 is the first id above it.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(106, 0), 0);
    // A menu command that its update handler disables is dropped before routing.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(104, 0), 0);
    EXPECT_TRUE(m_wnd.m_log.empty());
}

TEST_F(MessageMapTest, UnmappedMessagesReachTheWindowClass)
{
    // WM_SETTEXT has no entry in either map and goes on to the window's default procedure, which
    // stores the text.
    m_wnd.SetWindowText(_T("changed"));
    CString strText;
    m_wnd.GetWindowText(strText);
    EXPECT_EQ(strText, _T("changed"));
    EXPECT_TRUE(m_wnd.m_log.empty());
}

TEST(MessageMapOwnEntries, ClassMapAnswersOnlyForItsOwnEntries)
{
    EXPECT_NE(AfxFindMessageEntry(CDerivedDispatchWnd::OwnMap()->lpEntries, WM_SIZE, 0, 0), nullptr);
    // The base class does map WM_LBUTTONDOWN, but the search covers only the entries it is given
    // and does not go on to the base map.
    EXPECT_EQ(AfxFindMessageEntry(CDerivedDispatchWnd::OwnMap()->lpEntries, WM_LBUTTONDOWN, 0, 0), nullptr);
    // A registered id is known only at run time, so the entry refers to the variable and the
    // lookup compares the message with its current value.
    EXPECT_NE(AfxFindMessageEntry(CDispatchWnd::OwnMap()->lpEntries, g_nMsgRegistered, 0, 0), nullptr);
    EXPECT_EQ(AfxFindMessageEntry(CDispatchWnd::OwnMap()->lpEntries, WM_PAINT, 0, 0), nullptr);
}

// ---- the creation hook ----

std::vector<UINT> g_classProcMessages;

LRESULT CALLBACK RecordingClassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the default procedure runs, because that may send further messages, which
    // would otherwise be listed ahead of this one.
    g_classProcMessages.push_back(message);
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

class CRecordingWnd : public CWnd
{
public:
    std::vector<UINT> m_messages;
    bool m_bAttachedAtFirstMessage = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // An empty list marks the first message. By then the handle must be set and the permanent
        // map must lead back to this object.
        if (m_messages.empty())
            m_bAttachedAtFirstMessage = m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this;
        // Noted before the message is passed down, so messages nested inside it follow it, just as
        // in the class procedure's list.
        m_messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(CreationHook, ObjectSeesEveryMessageFromTheFirst)
{
    WNDCLASS wndcls = {};
    wndcls.lpfnWndProc = &RecordingClassProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.lpszClassName = _T("WindowTests.Recording");
    ASSERT_TRUE(AfxRegisterClass(&wndcls));

    g_classProcMessages.clear();
    CRecordingWnd wnd;
    // An overlapped window gets WM_GETMINMAXINFO before WM_NCCREATE, so attaching the object at
    // WM_NCCREATE would miss its first message.
    ASSERT_TRUE(wnd.CreateEx(0, wndcls.lpszClassName, _T("recording"), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                             NULL, NULL));
    ASSERT_FALSE(wnd.m_messages.empty());
    EXPECT_TRUE(wnd.m_bAttachedAtFirstMessage);
    // Every message the class procedure saw passed through the object first, in the same order.
    EXPECT_EQ(wnd.m_messages, g_classProcMessages);
    EXPECT_NE(std::find(wnd.m_messages.begin(), wnd.m_messages.end(), UINT(WM_NCCREATE)),
              wnd.m_messages.end());
    EXPECT_NE(std::find(wnd.m_messages.begin(), wnd.m_messages.end(), UINT(WM_CREATE)), wnd.m_messages.end());
    // The hook is gone after creation: a window made now by plain Win32 stays foreign.
    HWND hWndPlain =
        ::CreateWindowEx(0, wndcls.lpszClassName, _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndPlain), nullptr);
    ::DestroyWindow(hWndPlain);
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

// While the new window's own creation runs (a dialog making its controls), the hook is already gone,
// and a window made then by a window object is still taken by its object.
class CParentMakingChildWnd : public CWnd
{
public:
    // Starts as a non-null marker; a null value later shows that OnCreate ran and found no hook.
    HHOOK m_hHookDuringCreate = HHOOK(1);
    CRecordingWnd m_child;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        m_hHookDuringCreate = AfxGetThreadState()->m_hHookOldCbtFilter;
        // Runs while the parent's CreateEx has not returned yet, so the child needs a hook of its
        // own. The -1 given on failure makes the parent's creation fail as well.
        return m_child.CreateEx(0, AfxRegisterWndClass(0), _T("child"), WS_CHILD, 0, 0, 10, 10, m_hWnd, NULL)
                   ? 0
                   : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentMakingChildWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHook, GoesOnceItHasTakenTheWindow)
{
    CParentMakingChildWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    EXPECT_EQ(wnd.m_hHookDuringCreate, nullptr);
    EXPECT_TRUE(wnd.m_child.m_bAttachedAtFirstMessage);
    // Checked again after both creations, since the child's creation installed a hook in between.
    EXPECT_EQ(AfxGetThreadState()->m_hHookOldCbtFilter, nullptr);
    wnd.DestroyWindow();
    // Destroying the parent destroys the child window too, and the child object lets go of its
    // handle on the way.
    EXPECT_EQ(wnd.m_child.m_hWnd, nullptr);
}

// ---- messages to descendants ----

const UINT kDescendantsMessage = ::RegisterWindowMessageW(L"WindowTests.Descendants");
std::vector<HWND> g_reached;

// Windows with an object reach this procedure through their default handling and plain ones
// directly, so both kinds are noted in the same list.
LRESULT CALLBACK ReachedClassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDescendantsMessage)
        g_reached.push_back(hWnd);
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

// The windows below hWnd as a walk child by child meets them, each before its own children.
void WalkDescendants(HWND hWnd, bool bDeep, bool bOnlyPerm, std::vector<HWND>& order)
{
    // Starts at the top of the sibling order and reads each next sibling only after the subtree of
    // the current one is done.
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!bOnlyPerm || CWnd::FromHandlePermanent(hChild) != nullptr)
            order.push_back(hChild);
        // Descends even below a child that was left out of the list, so a window object underneath
        // a plain window is still found.
        if (bDeep)
            WalkDescendants(hChild, bDeep, bOnlyPerm, order);
    }
}

// Each descendant hears the message once, each before its own children and in the order of the
// system's window list, only window objects' windows when asked, and only children unless deep.
TEST(SendMessageToDescendants, ReachesEachWindowOnceInTreeOrder)
{
    WNDCLASS wndcls = {};
    wndcls.lpfnWndProc = &ReachedClassProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.lpszClassName = _T("WindowTests.Reached");
    ASSERT_TRUE(AfxRegisterClass(&wndcls));
    // The finished tree has three children under the parent: first with firstChild below it,
    // hPlain with hPlainChild below it, and last. Three of the five descendants have window
    // objects.
    CWnd parent, first, firstChild, last;
    ASSERT_TRUE(parent.CreateEx(0, wndcls.lpszClassName, _T(""), WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    ASSERT_TRUE(first.CreateEx(0, wndcls.lpszClassName, _T(""), WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, NULL));
    ASSERT_TRUE(
        firstChild.CreateEx(0, wndcls.lpszClassName, _T(""), WS_CHILD, 0, 0, 5, 5, first.m_hWnd, NULL));
    const HWND hPlain = ::CreateWindowEx(0, wndcls.lpszClassName, _T(""), WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                        NULL, AfxGetInstanceHandle(), NULL);
    ASSERT_NE(hPlain, nullptr);
    const HWND hPlainChild = ::CreateWindowEx(0, wndcls.lpszClassName, _T(""), WS_CHILD, 0, 0, 5, 5, hPlain, NULL,
                                             AfxGetInstanceHandle(), NULL);
    ASSERT_NE(hPlainChild, nullptr);
    ASSERT_TRUE(last.CreateEx(0, wndcls.lpszClassName, _T(""), WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, NULL));

    for (const bool bDeep : {true, false})
        for (const bool bOnlyPerm : {true, false}) {
            SCOPED_TRACE(testing::Message() << "deep " << bDeep << ", only window objects " << bOnlyPerm);
            std::vector<HWND> expected;
            WalkDescendants(parent.m_hWnd, bDeep, bOnlyPerm, expected);
            // Cleared right before the send, so the list holds only this combination's windows;
            // the parent itself must not appear in it.
            g_reached.clear();
            parent.SendMessageToDescendants(kDescendantsMessage, 0, 0, bDeep, bOnlyPerm);
            EXPECT_EQ(g_reached, expected);
            // Counts that do not depend on the walk: 5 windows deep or 3 with objects, and 3
            // direct children or 2 with objects. An empty walk matching an empty send would be
            // caught here.
            EXPECT_EQ(g_reached.size(), size_t(bDeep ? (bOnlyPerm ? 3 : 5) : (bOnlyPerm ? 2 : 3)));
        }
    parent.DestroyWindow();
}

class CFailingCreateWnd : public CWnd
{
public:
    int m_nPostNcDestroy = 0;

protected:
    // Answering -1 to WM_CREATE makes the system destroy the half-made window and CreateWindowEx
    // return NULL.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    void PostNcDestroy() override { m_nPostNcDestroy++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingCreateWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHook, FailedCreationLeavesNoWindowAndEndsTheObjectOnce)
{
    CFailingCreateWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // Both the destruction of the window and the failed CreateEx could end the object; a heap
    // object that deletes itself there relies on this happening once.
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
}

} // namespace

namespace {

TEST(ToolTips, HitTestNamesTheChildUnderThePoint)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("tips"), WS_POPUP, 0, 0, 200, 100, NULL, NULL));
    CButton button;
    ASSERT_TRUE(button.Create(_T("b"), WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 40), &parent, 321));
    CStatic label;
    ASSERT_TRUE(label.Create(_T("l"), WS_VISIBLE, CRect(100, 10, 150, 40), &parent, 322));

    TOOLINFO ti = {};
    // The size tells the callee which version of the structure it may fill, so it is set before
    // the call.
    ti.cbSize = sizeof(ti);
    // The point is in the parent's client coordinates and falls inside the button's 10 to 60 by 10
    // to 40; the answer is the child's control id.
    EXPECT_EQ(parent.OnToolHitTest(CPoint(20, 20), &ti), 321);
    EXPECT_EQ(ti.hwnd, parent.m_hWnd);
    // With TTF_IDISHWND the tool is identified by the child's window handle, while hwnd names the
    // parent that owns the tool.
    EXPECT_EQ(ti.uId, reinterpret_cast<UINT_PTR>(button.m_hWnd));
    EXPECT_EQ(ti.uFlags & (TTF_IDISHWND | TTF_NOTBUTTON), UINT(TTF_IDISHWND));
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);

    TOOLINFO tiLabel = {};
    tiLabel.cbSize = sizeof(tiLabel);
    EXPECT_EQ(parent.OnToolHitTest(CPoint(120, 20), &tiLabel), 322);
    // A static control is no button, and the flag records that; for the button above the same bit
    // had to be clear.
    EXPECT_NE(tiLabel.uFlags & TTF_NOTBUTTON, 0u);
    // No child lies at this point, which gives -1, and NULL is accepted when only the hit is
    // wanted.
    EXPECT_EQ(parent.OnToolHitTest(CPoint(80, 80), NULL), -1);

    // The thread's tip is made by the first mouse message that needs it, not by enabling tips.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // The tip belongs to the thread, not to one window, so one made earlier would spoil the null
    // check below. The pointer is reset after the delete so that the framework makes a new tip.
    if (pState->m_pToolTip != nullptr) {
        pState->m_pToolTip->DestroyWindow();
        delete pState->m_pToolTip;
        pState->m_pToolTip = nullptr;
    }
    EXPECT_TRUE(parent.EnableToolTips());
    EXPECT_NE(parent.m_nFlags & WF_TOOLTIPS, 0u);
    EXPECT_EQ(pState->m_pToolTip, nullptr);
    POINT ptScreen = {20, 20};
    ::ClientToScreen(parent.m_hWnd, &ptScreen);
    // Built by hand because no message loop runs here: lParam holds client coordinates, while the
    // last member needs the same point on the screen.
    MSG move = {parent.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), 0, ptScreen};
    parent.FilterToolTipMessage(&move);
    ASSERT_NE(pState->m_pToolTip, nullptr);
    EXPECT_NE(pState->m_pToolTip->m_hWnd, nullptr);
    parent.EnableToolTips(FALSE);
    EXPECT_EQ(parent.m_nFlags & WF_TOOLTIPS, 0u);
    parent.DestroyWindow();
}

} // namespace
