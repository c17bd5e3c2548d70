// The synchronisation objects: two threads sequenced through a semaphore with CSingleLock (the
// link locks' pattern), and CMultiLock's wait for any or all objects. Events order the threads;
// nothing waits on the clock.
#include "framework/include/afx.h"
#include "framework/include/AfxWinThread.h"
#include "framework/include/afxmt.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct LockRace
{
    CSemaphore lock{1, 1};
    CEvent tried{FALSE, TRUE};
    std::string log;
    BOOL tryWhileHeld = TRUE;
};

UINT AFX_CDECL SecondHolder(LPVOID pParam)
{
    auto* race = static_cast<LockRace*>(pParam);
    CSingleLock singleLock(&race->lock);
    race->tryWhileHeld = singleLock.Lock(0);
    race->tried.SetEvent();
    singleLock.Lock();
    race->log += 'W';
    return 0;
}

template <typename Function>
bool ThrowsInvalidArgument(Function function)
{
    try {
        function();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}
} // namespace

TEST(SingleLock, SemaphoreOrdersTwoThreads)
{
    LockRace race;
    {
        CSingleLock held(&race.lock, TRUE);
        ASSERT_TRUE(held.IsLocked());
        CWinThread* second = AfxBeginThread(SecondHolder, &race, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(second, nullptr);
        second->m_bAutoDelete = FALSE;
        second->ResumeThread();
        ASSERT_EQ(::WaitForSingleObject(race.tried, INFINITE), WAIT_OBJECT_0);
        // The second thread could not take the lock and now waits for it.
        EXPECT_FALSE(race.tryWhileHeld);
        race.log += 'M';
        EXPECT_TRUE(held.Unlock());
        EXPECT_FALSE(held.IsLocked());
        ASSERT_EQ(::WaitForSingleObject(second->m_hThread, INFINITE), WAIT_OBJECT_0);
        delete second;
    }
    EXPECT_EQ(race.log, "MW");
    // The second thread's lock gave its count back when its scope ended.
    CSingleLock again(&race.lock);
    EXPECT_TRUE(again.Lock(0));
    // Locking a held lock again keeps the one count it has instead of waiting for a second.
    EXPECT_TRUE(again.Lock(0));
    EXPECT_TRUE(again.Unlock());
    CSingleLock last(&race.lock);
    EXPECT_TRUE(last.Lock(0));
    EXPECT_FALSE(CSingleLock(&race.lock).Lock(0));
}

TEST(SingleLock, CountsAndRefusals)
{
    CSemaphore pool(2, 3);
    CSingleLock first(&pool, TRUE);
    CSingleLock second(&pool, TRUE);
    CSingleLock third(&pool);
    EXPECT_TRUE(first.IsLocked());
    EXPECT_TRUE(second.IsLocked());
    EXPECT_FALSE(third.Lock(0));
    LONG previousCount = -1;
    EXPECT_TRUE(first.Unlock(1, &previousCount));
    EXPECT_EQ(previousCount, 0);
    EXPECT_TRUE(third.Lock(0));

    EXPECT_TRUE(ThrowsInvalidArgument([] { CSingleLock nothing(nullptr); }));
    CCriticalSection section;
    CSingleLock sectionLock(&section, TRUE);
    EXPECT_TRUE(sectionLock.IsLocked());
    EXPECT_TRUE(ThrowsInvalidArgument([&] { section.Lock(100); }));
}

TEST(MultiLock, WaitForAnyAcquiresTheSignalledObject)
{
    CEvent autoEvent;
    CEvent manualEvent(FALSE, TRUE);
    CSemaphore semaphore(0, 2);
    CSyncObject* objects[] = {&autoEvent, &manualEvent, &semaphore};
    {
        CMultiLock multiLock(objects, 3);
        EXPECT_EQ(multiLock.Lock(0, FALSE), DWORD(WAIT_TIMEOUT));
        EXPECT_FALSE(multiLock.IsLocked(0) || multiLock.IsLocked(1) || multiLock.IsLocked(2));

        ASSERT_TRUE(semaphore.Unlock());
        EXPECT_EQ(multiLock.Lock(INFINITE, FALSE), WAIT_OBJECT_0 + 2);
        EXPECT_TRUE(multiLock.IsLocked(2));
        EXPECT_FALSE(multiLock.IsLocked(0));
        EXPECT_FALSE(semaphore.Lock(0)) << "the wait took the only count";

        ASSERT_TRUE(manualEvent.SetEvent());
        EXPECT_EQ(multiLock.Lock(INFINITE, FALSE), WAIT_OBJECT_0 + 1);
        EXPECT_TRUE(multiLock.IsLocked(1));
        EXPECT_TRUE(ThrowsInvalidArgument([&] { multiLock.IsLocked(3); }));
    }
    // Leaving the scope gave the semaphore's count back.
    EXPECT_TRUE(semaphore.Lock(0));
}

TEST(MultiLock, WaitForAllAcquiresEveryObject)
{
    CEvent first(TRUE);
    CMutex mutex;
    CSyncObject* objects[] = {&first, &mutex};
    CMultiLock multiLock(objects, 2);
    EXPECT_EQ(multiLock.Lock(), WAIT_OBJECT_0);
    EXPECT_TRUE(multiLock.IsLocked(0));
    EXPECT_TRUE(multiLock.IsLocked(1));
    EXPECT_TRUE(multiLock.Unlock());
    EXPECT_FALSE(multiLock.IsLocked(1));
    // The auto-reset event was consumed by the wait for all.
    EXPECT_EQ(multiLock.Lock(0), DWORD(WAIT_TIMEOUT));

    CCriticalSection section;
    CSyncObject* withSection[] = {&first, &section};
    EXPECT_TRUE(ThrowsInvalidArgument([&] { CMultiLock refused(withSection, 2); }));
}
