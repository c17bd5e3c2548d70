// CVzAnimationSite: construction, the bridge, the client list and the hook on the site window.
// The timers and ticks are in VzAnimationSiteTimers.cpp.
#include "toolkit/core/animation/VzAnimationSite.h"

#include "toolkit/core/animation/VzAnimationClient.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// How many map entries are allocated at a time, not a limit on their number.
constexpr INT_PTR kMapBlockSize = 10;
}

// Section: construction.

CVzAnimationSite::CVzAnimationSite(bool bEnabled)
    : m_mapClientTimers(kMapBlockSize), m_mapPeriodTimers(kMapBlockSize),
      m_nSiteFlags(bEnabled ? kSiteEnabled : 0), m_hookSink(nullptr)
{
    // The sink starts with a null site so that SetSite sees a change and stores this one. No
    // window is hooked: during construction GetAnimationSiteWindow answers null, so hooking takes
    // a later HookAnimationSite(true).
    m_hookSink.SetSite(this, false);
    RegisterBridge(true);
}

CVzAnimationSite::~CVzAnimationSite()
{
    UnregisterBridge();
    UnhookAnimationSite();
    // The window class's GetAnimationSiteWindow is gone by now: the timers die on the window they
    // were set on.
    if (m_hWndTimers && ::IsWindow(m_hWndTimers)) {
        POSITION position = m_mapPeriodTimers.GetStartPosition();
        while (position) {
            WORD wPeriod = 0, wTimerId = 0;
            m_mapPeriodTimers.GetNextAssoc(position, wPeriod, wTimerId);
            ::KillTimer(m_hWndTimers, wTimerId);
        }
    }
    // StopAnimation may kill the same timers again here, which merely fails. The clients are not
    // deleted, only cut loose from the site.
    RemoveAnimationClients(0, -1, false);
    // The sink member is destroyed after this body; with a null site its destructor no longer
    // calls back here.
    m_hookSink.SetSite(nullptr, false);
}

// Section: bridge.

HWND CVzAnimationSite::GetBridgeWindow() const
{
    return GetAnimationSiteWindow();
}

void CVzAnimationSite::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    for (INT_PTR i = 0; i < m_arrClients.GetSize(); ++i) {
        CVzAnimationClient* pClient = m_arrClients[i];
        // Stopping comes first because it sets the step to the end, and emptying then puts it back
        // to 0. The images show the old theme and must not be faded from.
        StopAnimation(pClient);
        pClient->EmptyStateImages();
    }
    CVzPmBridge::OnPaintManagerChanged(pTheme);
}

// Section: enabling and the client list.

bool CVzAnimationSite::IsAnimationSiteEnabled() const
{
    return (m_nSiteFlags & kSiteEnabled) != 0;
}

void CVzAnimationSite::EnableAnimationSite(bool bEnable)
{
    // Clearing the flag does not end running animations, since the ticks do not look at it;
    // PumpAnimationMessages does.
    if (bEnable)
        m_nSiteFlags |= kSiteEnabled;
    else
        m_nSiteFlags &= ~kSiteEnabled;
}

bool CVzAnimationSite::IsAnimationSiteActive() const
{
    const HWND hWnd = GetAnimationSiteWindow();
    return IsAnimationSiteEnabled() && hWnd && ::IsWindow(hWnd);
}

// Callers pass both flags set; with either clear the count is 0.
INT_PTR CVzAnimationSite::GetAnimationClientCount(bool bFlag1, bool bFlag2) const
{
    return bFlag1 && bFlag2 ? m_arrClients.GetSize() : 0;
}

CVzAnimationClient* CVzAnimationSite::GetAnimationClientAt(INT_PTR nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrClients.GetSize() ? m_arrClients[nIndex] : nullptr;
}

bool CVzAnimationSite::InsertAnimationClient(INT_PTR nIndex, CVzAnimationClient* pClient)
{
    // An index equal to the size appends. A client already listed is refused, so no client is
    // stepped twice in a tick. The client's m_pSite is not set here; SetAnimationSite takes care
    // of both sides.
    if (!pClient || nIndex < 0 || nIndex > m_arrClients.GetSize() || FindAnimationClient(pClient) >= 0)
        return false;
    m_arrClients.InsertAt(nIndex, pClient);
    return true;
}

bool CVzAnimationSite::AddAnimationClient(CVzAnimationClient* pClient)
{
    return InsertAnimationClient(m_arrClients.GetSize(), pClient);
}

INT_PTR CVzAnimationSite::FindAnimationClient(const CVzAnimationClient* pClient) const
{
    if (!pClient)
        return -1;
    for (INT_PTR i = 0; i < m_arrClients.GetSize(); ++i) {
        if (m_arrClients[i] == pClient)
            return i;
    }
    return -1;
}

INT_PTR CVzAnimationSite::RemoveAnimationClients(INT_PTR nFirst, INT_PTR nCount, bool bDelete)
{
    const INT_PTR nSize = m_arrClients.GetSize();
    if (nFirst < 0 || nFirst >= nSize)
        return 0;
    // With 5 clients and nFirst 3, a count of -1 or 10 becomes 2.
    if (nCount < 0 || nCount > nSize - nFirst)
        nCount = nSize - nFirst;
    // The clients are taken off the list before any of their code runs, so callbacks that change
    // the list cannot disturb this loop. StopAnimation still finds them, as the timer map is keyed
    // by pointer.
    CTypedPtrArray<CPtrArray, CVzAnimationClient*> removed;
    for (INT_PTR i = 0; i < nCount; ++i)
        removed.Add(m_arrClients[nFirst + i]);
    m_arrClients.RemoveAt(nFirst, nCount);
    for (INT_PTR i = 0; i < removed.GetSize(); ++i) {
        CVzAnimationClient* pClient = removed[i];
        // Runs while the client's m_pSite is still set, so that its last repaint request reaches
        // the window.
        StopAnimation(pClient);
        // A client that outlives its site must not call back into it.
        if (pClient->m_pSite == this)
            pClient->m_pSite = nullptr;
        // With m_pSite cleared above, the client's destructor does not call back into this
        // removal.
        if (bDelete)
            delete pClient;
    }
    return nCount;
}

bool CVzAnimationSite::RemoveAnimationClient(CVzAnimationClient* pClient, bool bDelete)
{
    const INT_PTR nIndex = FindAnimationClient(pClient);
    return nIndex >= 0 && RemoveAnimationClients(nIndex, 1, bDelete) == 1;
}

// Section: the site window and its hook.

HWND CVzAnimationSite::GetAnimationSiteWindow() const
{
    // Calls made while this class is being constructed or destroyed end here too, whatever a
    // derived class answers.
    return nullptr;
}

bool CVzAnimationSite::HookAnimationSite(bool bHook)
{
    // Every chain is left first, so a repeated call does not join twice. With bHook false no chain
    // is joined again.
    m_hookSink.DetachFromSite();
    const HWND hWnd = GetAnimationSiteWindow();
    if (hWnd && ::IsWindow(hWnd))
        m_hookSink.AttachToSiteWindow(bHook);
    return hWnd && m_hookSink.IsHookedToWindow(hWnd);
}

void CVzAnimationSite::UnhookAnimationSite()
{
    // Only the hook goes; timers and client entries stay, and ticks then have to reach
    // FilterAnimationTimerMessage through the window's own message handling.
    m_hookSink.DetachFromSite();
}

void CVzAnimationSite::OnAnimationHookAttached() {}

void CVzAnimationSite::OnAnimationHookDetached() {}

void CVzAnimationSite::OnAnimationTimerKilled(UINT) {}
