// CVzSoundPlayer: sections
//   process-wide state, the kinds of sound, starting a worker, the worker, the global holder.
#include "toolkit/menus/sound/VzSoundPlayer.h"

#include <mmsystem.h>

IMPLEMENT_DYNCREATE(CVzSoundPlayer, CObject)

// ---- Process-wide state ----

namespace {

// Serialises the starting of workers.
CCriticalSection g_soundLock;
// Auto-reset and signalled while no sound is starting or playing: a zero time-out wait both tests and
// claims it.
CEvent g_soundIdle(TRUE, FALSE);

CVzSoundPlayer::PlaySoundProc g_pfnPlaySound = ::PlaySoundW;
CVzSoundPlayer::CreateThreadProc g_pfnCreateThread = ::CreateThread;

constexpr LPCWSTR kMenuPopupAlias = L"MenuPopup", kMenuCommandAlias = L"MenuCommand";
// The pop-up sound returns at once; the command sound plays to its end on the worker.
constexpr DWORD kMenuPopupFlags = SND_ALIAS | SND_NOWAIT | SND_NODEFAULT | SND_ASYNC;
constexpr DWORD kMenuCommandFlags = SND_ALIAS | SND_NOWAIT | SND_NODEFAULT;

} // namespace

CVzSoundPlayer::PlaySoundProc CVzSoundPlayer::stat_SetPlaySoundProc(PlaySoundProc pfn)
{
    PlaySoundProc pfnOld = g_pfnPlaySound;
    g_pfnPlaySound = pfn ? pfn : ::PlaySoundW;
    return pfnOld;
}

CVzSoundPlayer::CreateThreadProc CVzSoundPlayer::stat_SetCreateThreadProc(CreateThreadProc pfn)
{
    CreateThreadProc pfnOld = g_pfnCreateThread;
    g_pfnCreateThread = pfn ? pfn : ::CreateThread;
    return pfnOld;
}

bool CVzSoundPlayer::stat_WaitUntilIdle(DWORD dwTimeout)
{
    if (::WaitForSingleObject(g_soundIdle, dwTimeout) != WAIT_OBJECT_0)
        return false;
    g_soundIdle.SetEvent();
    return true;
}

// ---- The kinds of sound ----

CVzSoundPlayer::CVzSoundPlayer() = default;

CVzSoundPlayer::~CVzSoundPlayer() = default;

void CVzSoundPlayer::PlayMenuSound(int nKind)
{
    switch (nKind) {
    case kSoundMenuPopup:
    case kSoundMenuExpand: {
        SoundRequest request(kMenuPopupAlias, nullptr, kMenuPopupFlags);
        request.PlayOnWorkerThread();
        break;
    }
    case kSoundMenuCommand: {
        SoundRequest request(kMenuCommandAlias, nullptr, kMenuCommandFlags);
        request.PlayOnWorkerThread();
        break;
    }
    default:
        break;
    }
}

// ---- Starting a worker ----

CVzSoundPlayer::SoundRequest::SoundRequest(LPCWSTR pszSoundName, HMODULE hModule, DWORD dwFlags)
    : m_hModule(hModule), m_dwFlags(dwFlags)
{
    if (pszSoundName)
        ::lstrcpynW(m_sSoundName, pszSoundName, kSoundNameLength);
}

void CVzSoundPlayer::SoundRequest::PlayOnWorkerThread()
{
    CSingleLock lock(&g_soundLock, TRUE);
    // Not signalled: a sound is still starting or playing, and this one is dropped.
    if (::WaitForSingleObject(g_soundIdle, 0) != WAIT_OBJECT_0)
        return;
    InternalSoundEventInitDone_t eventInitDone;
    m_pEventInitDone = &eventInitDone;
    m_hThread = g_pfnCreateThread(nullptr, 0, stat_SoundThreadProc, this, CREATE_SUSPENDED, &m_dwThreadId);
    if (m_hThread) {
        ::SetThreadPriority(m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
        ::ResumeThread(m_hThread);
        ::WaitForSingleObject(eventInitDone, INFINITE);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
    } else {
        // No worker will signal it: later sounds must still play.
        g_soundIdle.SetEvent();
    }
    m_pEventInitDone = nullptr;
}

// ---- The worker ----

void CVzSoundPlayer::SoundRequest::PlayNow()
{
    WCHAR sSoundName[kSoundNameLength];
    ::lstrcpynW(sSoundName, m_sSoundName, kSoundNameLength);
    const HMODULE hModule = m_hModule;
    const DWORD dwFlags = m_dwFlags;
    // From here on the caller's request may be gone.
    m_pEventInitDone->SetEvent();
    if (dwFlags & SND_ASYNC)
        g_pfnPlaySound(nullptr, nullptr, SND_PURGE);
    g_pfnPlaySound(sSoundName, hModule, dwFlags);
}

DWORD WINAPI CVzSoundPlayer::stat_SoundThreadProc(LPVOID pParameter)
{
    static_cast<SoundRequest*>(pParameter)->PlayNow();
    g_soundIdle.SetEvent();
    return 0;
}

// ---- The global holder ----

CVzSoundPlayer::CVzSoundPlayerAutoPtr::CVzSoundPlayerAutoPtr() : m_pPlayer(new CVzSoundPlayer) {}

CVzSoundPlayer::CVzSoundPlayerAutoPtr::~CVzSoundPlayerAutoPtr()
{
    delete m_pPlayer;
}

CVzSoundPlayer::CVzSoundPlayerAutoPtr g_SoundPlayer;
