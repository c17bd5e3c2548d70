// Registered shell messages: delayed focus drops older requests, and the execute notice reaches the
// parent and reports whether it took the item over.
#include "toolkit/shell/messages/ShellItemExecuteData.h"
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/base/VzShellBase.h"
#include "toolkit/shell/messages/VzShellDelayFocus.h"

#include <gtest/gtest.h>

TEST(ShellMessagesTest, ABurstOfDelayedFocusRequestsLeavesOnePostForTheLast)
{
    CVzShellLock lock;
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFolder(_T("a")) && folder.MakeFolder(_T("b")) && folder.MakeFolder(_T("c")));
    ShellTest::CMessageSink sink;
    CVzShellDelayFocus focus;
    CVzPIDL pidlA(folder.PathOf(_T("a")), NULL), pidlB(folder.PathOf(_T("b")), NULL),
        pidlC(folder.PathOf(_T("c")), NULL);
    // Each of these names a location other than the one pending, so each is accepted and replaces
    // it.
    EXPECT_TRUE(focus.Request(sink.Get(), pidlA));
    EXPECT_TRUE(focus.Request(sink.Get(), pidlB));
    EXPECT_TRUE(focus.Request(sink.Get(), pidlC));
    // The location is already the pending one, so the request is turned down and adds no post.
    EXPECT_FALSE(focus.Request(sink.Get(), pidlC));
    EXPECT_EQ(sink.TakeQueued(CVzShellBase::g_nMsgDelayFocusPIDL).size(), 1u);
    CVzPIDL target;
    // Taking hands over the last target, C, and ends the pending state. That is why the same
    // location is accepted again below.
    ASSERT_TRUE(focus.Take(target));
    EXPECT_TRUE(target.IsEqual(pidlC));
    // Once taken, asking for the same location again moves again.
    EXPECT_TRUE(focus.Request(sink.Get(), pidlC));
    EXPECT_EQ(sink.TakeQueued(CVzShellBase::g_nMsgDelayFocusPIDL).size(), 1u);
    // Without a window to post to, the request fails.
    EXPECT_FALSE(focus.Request(NULL, pidlA));
}

namespace {
// Stands in for a parent that takes over item 7 and leaves the rest. The answer travels back in
// bHandled, inside the sender's own structure, and not in the return value, which is 0 either way.
LRESULT CALLBACK HandlingParentProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == CVzShellBase::g_nMsgShellItemExecute) {
        auto pData = reinterpret_cast<ShellItemExecuteData*>(lParam);
        if (pData->nItem == 7)
            pData->bHandled |= 1;
        return 0;
    }
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}
} // namespace

TEST(ShellMessagesTest, ExecuteNoticeGoesToTheParent)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = HandlingParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Zem8ShellExecuteParent";
    ::RegisterClassW(&wc);
    HWND hParent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                     wc.hInstance, nullptr);
    ASSERT_NE(hParent, nullptr);
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, hParent, nullptr, nullptr, nullptr);
    // A popup made without a parent has nobody to notify.
    HWND hOrphan = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Item 7 is taken over by the parent. Item 3 reaches it but is left alone, while the orphan
    // and the null window have no parent to ask, so all three give false.
    EXPECT_TRUE(SendShellItemExecute(hChild, 7, 0, 0));
    EXPECT_FALSE(SendShellItemExecute(hChild, 3, 0, 0));
    EXPECT_FALSE(SendShellItemExecute(hOrphan, 7, 0, 0));
    EXPECT_FALSE(SendShellItemExecute(NULL, 7, 0, 0));
    ::DestroyWindow(hOrphan);
    ::DestroyWindow(hParent);
}
