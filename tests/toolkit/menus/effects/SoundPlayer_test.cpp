/*
 * Tests the menu sound player with its play and thread functions replaced, so nothing is audible
 * and every call can be examined. A request starts a worker thread, the worker calls the fake play
 * function, and the test waits until the player is idle before it reads the record. Two events let
 * a test hold a synchronous sound in the middle of playing and send further requests meanwhile.
 * The replaced functions are free functions without a context, so they find the fixture's data
 * through one global pointer.
 */
#include "toolkit/menus/sound/VzSoundPlayer.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <string>
#include <vector>

namespace {

// A fake sound system: records every call; a synchronous sound (the command sound) holds its worker
// until the test releases it.
struct FakeSound
{
    struct Call
    {
        std::wstring name;
        DWORD flags;
        int priority;
    };
    // Guards the call list, which workers extend while the test thread copies it.
    CCriticalSection lock;
    std::vector<Call> calls;
    // Both start unset and are reset only by hand: once release is set, all later synchronous
    // sounds pass straight through.
    CEvent entered{FALSE, TRUE}, release{FALSE, TRUE};
    int threadsCreated = 0;
    bool failThreads = false;
};
FakeSound* g_fake = nullptr;

BOOL WINAPI FakePlaySound(LPCWSTR pszSound, HMODULE, DWORD fdwSound)
{
    {
        // The lock ends with this block, before the wait below; held any longer, it would block
        // Calls() while a sound is being held.
        CSingleLock hold(&g_fake->lock, TRUE);
        g_fake->calls.push_back(
            {pszSound ? pszSound : L"", fdwSound, ::GetThreadPriority(::GetCurrentThread())});
    }
    // Stop calls and asynchronous sounds return at once, as the real function would.
    if (pszSound && !(fdwSound & SND_ASYNC)) {
        g_fake->entered.SetEvent();
        ::WaitForSingleObject(g_fake->release, INFINITE);
    }
    return TRUE;
}

HANDLE WINAPI FakeCreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stack, LPTHREAD_START_ROUTINE start,
                               LPVOID parameter, DWORD flags, LPDWORD id)
{
    // Counted before the failure check, so a refused attempt counts too.
    ++g_fake->threadsCreated;
    if (g_fake->failThreads) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return ::CreateThread(attributes, stack, start, parameter, flags, id);
}

class SoundPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_fake = &fake;
        oldPlay = CVzSoundPlayer::stat_SetPlaySoundProc(FakePlaySound);
        oldCreate = CVzSoundPlayer::stat_SetCreateThreadProc(FakeCreateThread);
    }
    void TearDown() override
    {
        // Must come first: a worker still held by the fake would make the endless wait below never
        // return. The global pointer is cleared last, because a running worker still uses it.
        fake.release.SetEvent();
        CVzSoundPlayer::stat_WaitUntilIdle(INFINITE);
        CVzSoundPlayer::stat_SetPlaySoundProc(oldPlay);
        CVzSoundPlayer::stat_SetCreateThreadProc(oldCreate);
        g_fake = nullptr;
    }
    std::vector<FakeSound::Call> Calls()
    {
        CSingleLock hold(&fake.lock, TRUE);
        return fake.calls;
    }

    FakeSound fake;
    CVzSoundPlayer::PlaySoundProc oldPlay = nullptr;
    CVzSoundPlayer::CreateThreadProc oldCreate = nullptr;
};

TEST_F(SoundPlayerTest, KindsPickAliasAndFlagsOnABelowNormalWorker)
{
    const struct
    {
        int kind;
        const wchar_t* alias;
        // The two flag values differ only in the lowest bit, SND_ASYNC: popup sounds are
        // asynchronous, the command sound is not.
        DWORD flags;
    } rows[] = {
        {1, L"MenuPopup", 0x12003},
        {2, L"MenuPopup", 0x12003},
        {3, L"MenuCommand", 0x12002},
        {0, nullptr, 0},
        {4, nullptr, 0},
        {-1, nullptr, 0},
    };
    // Set in advance, or the command sound would hold its worker and the wait in the loop would
    // not end.
    fake.release.SetEvent();
    for (const auto& row : rows) {
        // No lock is needed here, since no worker runs between the rounds.
        fake.calls.clear();
        fake.threadsCreated = 0;
        g_SoundPlayer->PlayMenuSound(row.kind);
        ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(INFINITE));
        const std::vector<FakeSound::Call> calls = Calls();
        if (!row.alias) {
            EXPECT_TRUE(calls.empty()) << row.kind;
            EXPECT_EQ(fake.threadsCreated, 0) << "no worker for kind " << row.kind;
            continue;
        }
        ASSERT_FALSE(calls.empty()) << row.kind;
        EXPECT_EQ(calls.back().name, row.alias) << row.kind;
        EXPECT_EQ(calls.back().flags, row.flags) << row.kind;
        EXPECT_EQ(calls.back().priority, THREAD_PRIORITY_BELOW_NORMAL) << row.kind;
        // An asynchronous sound first stops whatever still plays.
        const bool async = (row.flags & SND_ASYNC) != 0;
        ASSERT_EQ(calls.size(), async ? 2u : 1u) << row.kind;
        if (async) {
            EXPECT_TRUE(calls[0].name.empty());
            EXPECT_EQ(calls[0].flags, DWORD(SND_PURGE));
        }
    }
}

TEST_F(SoundPlayerTest, RequestsWhileASoundPlaysAreDroppedNotQueued)
{
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuCommand);
    // Makes sure the worker is inside the play function, so that the next two requests really meet
    // a busy player.
    ASSERT_EQ(::WaitForSingleObject(fake.entered, INFINITE), WAIT_OBJECT_0);
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuCommand);
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuPopup);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(fake.threadsCreated, 1);

    fake.release.SetEvent();
    ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(INFINITE));
    EXPECT_EQ(Calls().size(), 1u) << "nothing was queued";
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuPopup);
    ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(INFINITE));
    // The command sound, then the stop call and the popup sound: 1 + 2 = 3.
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls().back().name, L"MenuPopup");
}

TEST_F(SoundPlayerTest, AFailedWorkerLeavesThePlayerIdle)
{
    fake.release.SetEvent();
    fake.failThreads = true;
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuCommand);
    EXPECT_EQ(fake.threadsCreated, 1);
    EXPECT_TRUE(Calls().empty());
    fake.failThreads = false;
    // This request would be dropped if the failed thread had left the player marked as busy.
    g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuCommand);
    ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(INFINITE));
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].name, L"MenuCommand");
}

TEST(SoundRequestTest, OverlongNamesAreCutWithTheirTerminator)
{
    const std::wstring name(2000, L'x');
    CVzSoundPlayer::SoundRequest request(name.c_str(), nullptr, 0);
    // The string constructor reads up to the first null, so this length also proves that the
    // terminator is in place.
    EXPECT_EQ(std::wstring(request.m_sSoundName).size(), size_t(CVzSoundPlayer::kSoundNameLength - 1));
}

} // namespace
