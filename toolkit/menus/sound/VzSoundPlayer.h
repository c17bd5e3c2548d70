// The menu sound player: menus play the system's "MenuPopup" sound when they open and "MenuCommand"
// when a command is chosen, each on a short-lived worker thread so that the user interface never waits
// for the sound system. At most one sound starts or plays at a time: a request that arrives meanwhile is
// dropped, not queued. Callers reach the one player through g_SoundPlayer.
#pragma once

#include "framework/include/afxmt.h"
#include "framework/include/afxwin.h"

class CVzSoundPlayer : public CObject
{
    DECLARE_DYNCREATE(CVzSoundPlayer)
public:
    class CVzSoundPlayerAutoPtr;
    struct SoundRequest;
    // Signalled by the worker once it has copied the request from the caller's stack.
    class InternalSoundEventInitDone_t : public CEvent
    {
    public:
        InternalSoundEventInitDone_t() : CEvent(FALSE, TRUE) {}
    };

    // Sound kinds: 1 and 2 the pop-up sound, 3 the command sound; others play nothing.
    static constexpr int kSoundNone = 0, kSoundMenuPopup = 1, kSoundMenuExpand = 2, kSoundMenuCommand = 3;
    static constexpr int kSoundNameLength = 1024;

    using PlaySoundProc = BOOL(WINAPI*)(LPCWSTR pszSound, HMODULE hModule, DWORD fdwSound);
    using CreateThreadProc = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES pAttributes, SIZE_T nStackSize,
                                             LPTHREAD_START_ROUTINE pfnStart, LPVOID pParameter,
                                             DWORD dwFlags, LPDWORD pThreadId);

    CVzSoundPlayer();
    ~CVzSoundPlayer() override;

    // Starts the sound of the kind on a worker and returns once the worker has taken the request.
    virtual void PlayMenuSound(int nKind);

    static DWORD WINAPI stat_SoundThreadProc(LPVOID pParameter);
    // Waits until no sound is starting or playing (false on time-out); the player stays idle.
    static bool stat_WaitUntilIdle(DWORD dwTimeout);
    // The functions that play and that start workers (PlaySound and CreateThread); each answers the one
    // it replaces. Tests put fakes in.
    static PlaySoundProc stat_SetPlaySoundProc(PlaySoundProc pfn);
    static CreateThreadProc stat_SetCreateThreadProc(CreateThreadProc pfn);
};

// One request, on the caller's stack until the worker has copied it.
struct CVzSoundPlayer::SoundRequest
{
    InternalSoundEventInitDone_t* m_pEventInitDone = nullptr;
    WCHAR m_sSoundName[kSoundNameLength] = {};
    HMODULE m_hModule = nullptr;
    DWORD m_dwFlags = 0;
    HANDLE m_hThread = nullptr;
    DWORD m_dwThreadId = 0;

    // The name is cut to fit with its terminating zero.
    SoundRequest(LPCWSTR pszSoundName, HMODULE hModule, DWORD dwFlags);
    void PlayOnWorkerThread();
    // On the worker: copies the request, releases the caller and plays.
    void PlayNow();
};

// Creates the player at start-up and deletes it at exit.
class CVzSoundPlayer::CVzSoundPlayerAutoPtr
{
public:
    CVzSoundPlayerAutoPtr();
    ~CVzSoundPlayerAutoPtr();
    CVzSoundPlayerAutoPtr(const CVzSoundPlayerAutoPtr&) = delete;
    CVzSoundPlayerAutoPtr& operator=(const CVzSoundPlayerAutoPtr&) = delete;

    CVzSoundPlayer* operator->() const { return m_pPlayer; }
    CVzSoundPlayer* GetPlayer() const { return m_pPlayer; }

private:
    CVzSoundPlayer* m_pPlayer;
};

extern CVzSoundPlayer::CVzSoundPlayerAutoPtr g_SoundPlayer;
