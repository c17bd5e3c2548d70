// Directory watchers: how the pool spreads watches over threads, registration rules, the end of a
// thread with its last watch, and one posted message per file created in a watched folder.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/watch/VzSWDC.h"
#include "toolkit/shell/watch/VzSWDC_Thread.h"
#include "toolkit/shell/base/VzShellBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using CThread = CVzSWDC_ThreadPool::CVzSWDC_Thread;

// Gives the pool the two answers CVzSWDC leaves to a derived class, the folder and the window.
// Both members are const, so neither can change while a thread of the pool holds the watch.
class CTestWatch : public CVzSWDC
{
public:
    CTestWatch(const CString& strPath, HWND hWnd) : m_strPath(strPath), m_hWnd(hWnd) {}
    // Stopping belongs in this destructor: once the base destructor runs, the two overrides and
    // the path are gone, and a thread could still be using the watch. A watch that a test has
    // already stopped is stopped again here, so StopWatching has to bear a second call.
    ~CTestWatch() override { StopWatching(); }
    CString GetWatchPath() override { return m_strPath; }
    HWND GetNotifyWindow() override { return m_hWnd; }

private:
    const CString m_strPath;
    const HWND m_hWnd;
};

// A handle of the thread's own that stays valid after the thread deletes itself.
HANDLE DuplicateThreadHandle(CThread* pThread)
{
    // A failed duplication returns NULL. The copy carries only the right to wait, and the caller
    // closes it.
    HANDLE hCopy = NULL;
    ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hCopy, SYNCHRONIZE, FALSE,
                      0);
    return hCopy;
}

} // namespace

TEST(WatchTest, CanWatchRefusesEmptyPathsAndNamespaceObjects)
{
    // The form of the path decides, not whether it exists: "::{a}" is refused with a single
    // character between the braces, while "::{}" with nothing between them and "::{abc" without
    // its closing brace pass.
    const struct {
        LPCTSTR path;
        bool bCanWatch;
    } rows[] = {
        {_T(""), false},
        {_T("C:\\data"), true},
        {_T("::{}"), true},
        {_T("::{a}"), false},
        {_T("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"), false},
        {_T("::{abc"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.path).GetString());
        CTestWatch watch(row.path, NULL);
        EXPECT_EQ(watch.CanWatch(), row.bCanWatch);
    }
    // StartWatching keeps to the same rule and reports the refusal as false.
    CTestWatch namespaceObject(_T("::{a}"), NULL);
    EXPECT_FALSE(namespaceObject.StartWatching(false, false));
}

TEST(WatchTest, PoolFillsThreadsOfSixtyThreeWatches)
{
    ShellTest::CTempFolder folder;
    ShellTest::CMessageSink sink;
    CVzSWDC_ThreadPool* pPool = GetWatchThreadPool();
    ASSERT_NE(pPool, nullptr);
    // The pool is shared by the whole program, so a thread with free slots left over from another
    // test would shift the counts below.
    ASSERT_EQ(pPool->GetFreeThreadCount(), 0);

    std::vector<std::unique_ptr<CTestWatch>> watches;
    // One more than a thread takes: watches 0 to 62 fill the first thread, and number 63 opens the
    // second.
    for (int i = 0; i < 64; ++i) {
        CString strName;
        strName.Format(_T("w%d"), i);
        ASSERT_TRUE(folder.MakeFolder(strName));
        watches.push_back(std::make_unique<CTestWatch>(folder.PathOf(strName), sink.Get()));
        ASSERT_TRUE(watches.back()->StartWatching(false, false));
    }
    CThread* pFirst = pPool->FindThreadOf(watches[0].get());
    CThread* pSecond = pPool->FindThreadOf(watches[63].get());
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(pFirst->GetWatchCount(), 63);
    EXPECT_EQ(pSecond->GetWatchCount(), 1);
    // A full thread is not in the free list, so only the second one is counted.
    ASSERT_EQ(pPool->GetFreeThreadCount(), 1);

    // Adding a watch again registers it once.
    EXPECT_TRUE(watches[5]->StartWatching(false, true));
    EXPECT_EQ(pFirst->GetWatchCount(), 63);

    // A freed slot puts the first thread at the tail of the free list; new watches go to the head.
    watches[10]->StopWatching();
    EXPECT_EQ(pPool->FindThreadOf(watches[10].get()), nullptr);
    ASSERT_EQ(pPool->GetFreeThreadCount(), 2);
    EXPECT_EQ(pPool->GetFreeThreadAt(0), pSecond);
    EXPECT_EQ(pPool->GetFreeThreadAt(1), pFirst);
    CTestWatch extra(folder.GetPath(), sink.Get());
    ASSERT_TRUE(extra.StartWatching(false, false));
    EXPECT_EQ(pPool->FindThreadOf(&extra), pSecond);

    // Removing a watch that was never added changes nothing.
    CTestWatch stranger(folder.GetPath(), sink.Get());
    // The answer is true although nothing was removed; the second thread still serves watches[63]
    // and extra.
    EXPECT_TRUE(pPool->RemoveWatch(&stranger));
    EXPECT_EQ(pSecond->GetWatchCount(), 2);

    // The thread has ended by the time its last watch is stopped.
    HANDLE hSecond = DuplicateThreadHandle(pSecond);
    ASSERT_NE(hSecond, nullptr);
    // Both watches of the second thread have to stop before it ends, this one and extra.
    watches[63]->StopWatching();
    extra.StopWatching();
    // A timeout of zero only reads the state, so the thread must have ended before StopWatching
    // returned.
    EXPECT_EQ(::WaitForSingleObject(hSecond, 0), WAIT_OBJECT_0);
    ::CloseHandle(hSecond);
    HANDLE hFirst = DuplicateThreadHandle(pFirst);
    // The destructors stop the 62 watches still on the first thread; numbers 10 and 63 were
    // stopped above.
    watches.clear();
    EXPECT_EQ(::WaitForSingleObject(hFirst, 0), WAIT_OBJECT_0);
    ::CloseHandle(hFirst);
    EXPECT_EQ(pPool->GetFreeThreadCount(), 0);
}

TEST(WatchTest, OneMessagePerCreatedFileByTheNoticeKind)
{
    // Locals are destroyed in reverse order: the watches first, then the sink they post to, and
    // the folder last.
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFolder(_T("sub")));
    ShellTest::CMessageSink sink;
    CTestWatch content(folder.GetPath(), sink.Get());
    CTestWatch children(folder.PathOf(_T("sub")), sink.Get());
    ASSERT_TRUE(content.StartWatching(false, false));
    // The second argument is all that differs from the call above, and it decides which of the two
    // messages is posted.
    ASSERT_TRUE(children.StartWatching(false, true));
    const UINT kContent = CVzShellBase::g_nMsgUpdateItemContent, kChildren = CVzShellBase::g_nMsgChangeChildrenState;

    // The second round shows that the watch goes on after its first notification.
    for (LPCTSTR name : {_T("one.txt"), _T("two.txt")}) {
        ASSERT_TRUE(folder.MakeFile(name));
        const std::vector<MSG> messages = sink.WaitFor(kContent);
        ASSERT_EQ(messages.size(), 1u);
        // The message carries the base pointer, so the address is converted to CVzSWDC before it
        // becomes a number.
        EXPECT_EQ(messages[0].wParam, reinterpret_cast<WPARAM>(static_cast<CVzSWDC*>(&content)));
        EXPECT_EQ(messages[0].lParam, 0);
        EXPECT_TRUE(sink.TakeQueued(kChildren).empty());
    }
    // Only the children message is examined here; what the watch on the parent folder makes of a
    // change in "sub" is left open.
    ASSERT_TRUE(folder.MakeFile(_T("sub\\three.txt")));
    const std::vector<MSG> messages = sink.WaitFor(kChildren);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].wParam, reinterpret_cast<WPARAM>(static_cast<CVzSWDC*>(&children)));
}

TEST(WatchTest, AMissingFolderStaysSilentAndKeepsItsNeighbourServed)
{
    ShellTest::CTempFolder folder;
    ShellTest::CMessageSink sink;
    CTestWatch missing(folder.PathOf(_T("not-there")), sink.Get());
    CTestWatch present(folder.GetPath(), sink.Get());
    // The missing folder is no reason to refuse: the start succeeds, and the watch simply posts
    // nothing.
    ASSERT_TRUE(missing.StartWatching(false, false));
    ASSERT_TRUE(present.StartWatching(false, false));
    ASSERT_TRUE(folder.MakeFile(_T("x.txt")));
    const std::vector<MSG> messages = sink.WaitFor(CVzShellBase::g_nMsgUpdateItemContent);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].wParam, reinterpret_cast<WPARAM>(static_cast<CVzSWDC*>(&present)));
}
