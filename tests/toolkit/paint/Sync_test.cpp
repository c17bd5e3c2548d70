// Synchronisation sinks: peer bookkeeping, and holders keeping one theme class through streams and
// archives without leaking a theme on any path.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <gtest/gtest.h>

namespace {

int g_liveObjects = 0;
const CVzPmSynchronizeSink* g_pSinkAskedDuringApply = nullptr;
bool g_bSynchronizingDuringApply = false;
bool g_bLockedWhileStoringSettings = false;
bool g_bLockedWhileLoadingSettings = false;

DWORD WINAPI TryTakeSyncLock(LPVOID pTaken)
{
    CRITICAL_SECTION* pLock = &CVzPmSynchronizeSink::stat_GetSyncLock().m_sect;
    *static_cast<bool*>(pTaken) = ::TryEnterCriticalSection(pLock) != FALSE;
    if (*static_cast<bool*>(pTaken))
        ::LeaveCriticalSection(pLock);
    return 0;
}

// Whether the process-wide synchronisation lock is held: another thread cannot take it then.
bool SyncLockIsHeld()
{
    bool bTaken = false;
    const HANDLE hThread = ::CreateThread(nullptr, 0, TryTakeSyncLock, &bTaken, 0, nullptr);
    EXPECT_NE(hThread, nullptr);
    if (!hThread)
        return false;
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    return !bTaken;
}

class SyncTestTheme : public CVzPaintManagerXP
{
    DECLARE_SERIAL(SyncTestTheme)
public:
    SyncTestTheme() { ++g_liveObjects; }
    ~SyncTestTheme() override { --g_liveObjects; }
    void SerializeSyncState(CArchive& ar) override
    {
        if (ar.IsLoading() && g_pSinkAskedDuringApply)
            g_bSynchronizingDuringApply = g_pSinkAskedDuringApply->IsSynchronizing();
    }
    bool SerializeThemeSettings(CArchive& ar, bool bThrowOnError) override
    {
        (ar.IsStoring() ? g_bLockedWhileStoringSettings : g_bLockedWhileLoadingSettings) = SyncLockIsHeld();
        return CVzPaintManagerXP::SerializeThemeSettings(ar, bThrowOnError);
    }
};
IMPLEMENT_SERIAL(SyncTestTheme, CVzPaintManagerXP, 1)

class NotATheme : public CObject
{
    DECLARE_SERIAL(NotATheme)
public:
    NotATheme() { ++g_liveObjects; }
    ~NotATheme() override { --g_liveObjects; }
};
IMPLEMENT_SERIAL(NotATheme, CObject, 1)

// A sink that records the streams it is handed.
class RecordingSink : public CVzPmSynchronizeSink
{
public:
    IStream* CreateSyncStream(HGLOBAL) override { return nullptr; }
    void ApplySyncStream(IStream*) override { ++m_nApplied; }
    int m_nApplied = 0;
};

using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;

CRuntimeClass* ThemeClassOf(Holder& holder)
{
    CVzPaintManager* pTheme = holder.GetPaintManager();
    return pTheme ? pTheme->GetRuntimeClass() : nullptr;
}

// A stream holding one class record, as a peer of another kind might send.
IStream* StreamOfClass(CRuntimeClass* pClass)
{
    IStream* pStream = nullptr;
    EXPECT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, &pStream), S_OK);
    COleStreamFile file;
    file.Attach(pStream);
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteClass(pClass);
    }
    const LARGE_INTEGER start = {};
    pStream->Seek(start, STREAM_SEEK_SET, nullptr);
    return pStream;
}

class SyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_liveObjects = 0;
        g_pSinkAskedDuringApply = nullptr;
    }
    void TearDown() override { EXPECT_EQ(g_liveObjects, 0) << "a theme or object was leaked"; }
};

TEST_F(SyncTest, PeersAreKeptOnceAndRemovedByIdentity)
{
    RecordingSink sink, first, second;
    EXPECT_EQ(sink.GetThreadId(), ::GetCurrentThreadId());
    EXPECT_FALSE(sink.IsSynchronizing());
    EXPECT_TRUE(sink.IsSameSink(&sink));
    EXPECT_FALSE(sink.IsSameSink(&first));

    EXPECT_FALSE(sink.InstallPeerSink(nullptr, true, false));
    EXPECT_FALSE(sink.InstallPeerSink(&sink, true, false));
    EXPECT_TRUE(sink.InstallPeerSink(&first, true, false));
    EXPECT_TRUE(sink.InstallPeerSink(&second, true, false));
    EXPECT_TRUE(sink.InstallPeerSink(&first, true, false));
    EXPECT_EQ(sink.GetPeerCount(), 2);
    EXPECT_EQ(sink.FindPeerIndex(&first), 0);
    EXPECT_EQ(sink.FindPeerIndex(&second), 1);
    EXPECT_EQ(sink.FindPeerIndex(&sink), -1);

    EXPECT_TRUE(sink.InstallPeerSink(&first, false, false));
    EXPECT_FALSE(sink.InstallPeerSink(&first, false, false));
    EXPECT_EQ(sink.FindPeerIndex(&second), 0);
    EXPECT_TRUE(sink.InstallPeerSink(nullptr, false, false));
    EXPECT_EQ(sink.GetPeerCount(), 0);
}

TEST_F(SyncTest, InstallingAHolderPeerHandsItTheThemeAtOnce)
{
    Holder sender, receiver;
    ASSERT_TRUE(sender.SetGlobalTheme(new SyncTestTheme));
    g_pSinkAskedDuringApply = &receiver;
    EXPECT_TRUE(sender.InstallPeerSink(&receiver, true, true));
    EXPECT_TRUE(g_bSynchronizingDuringApply);
    EXPECT_FALSE(receiver.IsSynchronizing());
    EXPECT_EQ(ThemeClassOf(receiver), RUNTIME_CLASS(SyncTestTheme));
    EXPECT_NE(receiver.GetPaintManager(), sender.GetPaintManager());

    // Later installs travel to the peer too.
    ASSERT_TRUE(sender.SetGlobalTheme(new CVzPaintManagerXP));
    EXPECT_EQ(ThemeClassOf(receiver), RUNTIME_CLASS(CVzPaintManagerXP));
}

// A holder that receives a theme passes it on to its own peers after installing it, and also when the
// install is refused because one is running there already.
TEST_F(SyncTest, MutualPeersSettleOnOneThemeAndPassEveryReceivedThemeOn)
{
    Holder first, second;
    RecordingSink firstWatcher, secondWatcher;
    ASSERT_TRUE(first.InstallPeerSink(&second, true, false));
    ASSERT_TRUE(first.InstallPeerSink(&firstWatcher, true, false));
    ASSERT_TRUE(second.InstallPeerSink(&first, true, false));
    ASSERT_TRUE(second.InstallPeerSink(&secondWatcher, true, false));

    ASSERT_TRUE(first.SetGlobalTheme(new SyncTestTheme));
    EXPECT_EQ(ThemeClassOf(first), RUNTIME_CLASS(SyncTestTheme));
    EXPECT_EQ(ThemeClassOf(second), RUNTIME_CLASS(SyncTestTheme));
    // The second holder passes the theme on when installing it and once more after; the copy coming back
    // to the first is refused there and deleted, and still passed on (the second, receiving, ignores it).
    EXPECT_EQ(secondWatcher.m_nApplied, 2);
    EXPECT_EQ(firstWatcher.m_nApplied, 3);
    EXPECT_FALSE(first.IsSynchronizing());
    EXPECT_FALSE(second.IsSynchronizing());
    EXPECT_EQ(g_liveObjects, 2);
}

TEST_F(SyncTest, StreamsThatAreNoThemeChangeNothing)
{
    Holder holder;
    ASSERT_TRUE(holder.SetGlobalTheme(new SyncTestTheme));
    CVzPaintManager* pBefore = holder.GetPaintManager();

    IStream* pNotATheme = StreamOfClass(RUNTIME_CLASS(NotATheme));
    holder.ApplySyncStream(pNotATheme);
    pNotATheme->Release();

    IStream* pEmpty = nullptr;
    ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, &pEmpty), S_OK);
    holder.ApplySyncStream(pEmpty);
    pEmpty->Release();

    holder.ApplySyncStream(nullptr);
    EXPECT_EQ(holder.GetPaintManager(), pBefore);
    EXPECT_FALSE(holder.IsSynchronizing());
}

// Saving and restoring run under the synchronisation lock, like every exchange between holders.
TEST_F(SyncTest, ThemeIsSavedAndRestoredThroughAnArchive)
{
    g_bLockedWhileStoringSettings = g_bLockedWhileLoadingSettings = false;
    CMemFile file;
    {
        Holder source;
        ASSERT_TRUE(source.SetGlobalTheme(new SyncTestTheme));
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(source.SerializeTheme(ar, false));
    }
    EXPECT_TRUE(g_bLockedWhileStoringSettings);
    const ULONGLONG stored = file.GetLength();
    {
        file.SeekToBegin();
        Holder target;
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(target.SerializeTheme(ar, false));
        EXPECT_EQ(ThemeClassOf(target), RUNTIME_CLASS(SyncTestTheme));
    }
    EXPECT_TRUE(g_bLockedWhileLoadingSettings);
    EXPECT_FALSE(SyncLockIsHeld());

    // A cut archive: false, or the exception when asked for it; the theme stays.
    const struct
    {
        const char* name;
        ULONGLONG length;
    } cuts[] = {{"empty", 0}, {"reserved word only", 4}, {"class cut short", stored - 2}};
    for (const auto& cut : cuts) {
        file.SetLength(cut.length);
        Holder target;
        CVzPaintManager* pBefore = target.GetPaintManager();
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            EXPECT_FALSE(target.SerializeTheme(ar, false)) << cut.name;
        }
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            bool bThrown = false;
            try {
                target.SerializeTheme(ar, true);
            } catch (CException* pException) {
                bThrown = true;
                pException->Delete();
            }
            EXPECT_TRUE(bThrown) << cut.name;
        }
        EXPECT_EQ(target.GetPaintManager(), pBefore) << cut.name;
    }
}

} // namespace
