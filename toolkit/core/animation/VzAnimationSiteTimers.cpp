// CVzAnimationSite: starting and stopping client animations on the shared per-period timers, the tick,
// the timer filter and the message pump used while a window class runs its own loop.
#include "toolkit/core/animation/VzAnimationSite.h"

#include "toolkit/core/animation/VzAnimationClient.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {
constexpr UINT kFirstAnimationTimerId = 8700;
constexpr UINT kLastAnimationTimerId = 9699;
// Bounds one pump so that timers firing faster than they are handled cannot keep it going forever.
constexpr int kMaxPumpedMessagesPerKind = 64;
} // namespace

UINT CVzAnimationSite::GetFirstAnimationTimerId() const
{
    return kFirstAnimationTimerId;
}

UINT CVzAnimationSite::GetLastAnimationTimerId() const
{
    return kLastAnimationTimerId;
}

bool CVzAnimationSite::LookupAnimationTimer(const CVzAnimationClient* pClient, UINT& nTimerId) const
{
    WORD wTimerId = 0;
    if (!m_mapClientTimers.Lookup(const_cast<CVzAnimationClient*>(pClient), wTimerId))
        return false;
    nTimerId = wTimerId;
    return true;
}

bool CVzAnimationSite::LookupPeriodTimer(UINT nPeriod, UINT& nTimerId) const
{
    WORD wTimerId = 0;
    if (!m_mapPeriodTimers.Lookup(WORD(nPeriod), wTimerId))
        return false;
    nTimerId = wTimerId;
    return true;
}

bool CVzAnimationSite::IsPeriodTimer(WORD wTimerId) const
{
    POSITION position = m_mapPeriodTimers.GetStartPosition();
    while (position) {
        WORD wPeriod = 0, wId = 0;
        m_mapPeriodTimers.GetNextAssoc(position, wPeriod, wId);
        if (wId == wTimerId)
            return true;
    }
    return false;
}

bool CVzAnimationSite::FindFreeTimerId(WORD& wTimerId) const
{
    for (UINT nId = GetFirstAnimationTimerId(); nId <= GetLastAnimationTimerId(); ++nId) {
        if (!IsPeriodTimer(WORD(nId))) {
            wTimerId = WORD(nId);
            return true;
        }
    }
    return false;
}

bool CVzAnimationSite::RequestAnimationStart(CVzAnimationClient* pClient, int nType)
{
    return StartAnimation(pClient, nType);
}

// The client joins the timer of its step time, which is set now when no other client uses it.
bool CVzAnimationSite::StartAnimation(CVzAnimationClient* pClient, int nType)
{
    if (!pClient)
        return false;
    StopAnimation(pClient);
    pClient->SetAnimationType(nType);
    const HWND hWnd = GetAnimationSiteWindow();
    if (!hWnd || !::IsWindow(hWnd))
        return false;
    const WORD wPeriod = WORD(pClient->GetAnimationStepTime(nType));
    WORD wTimerId = 0;
    if (!m_mapPeriodTimers.Lookup(wPeriod, wTimerId)) {
        if (!FindFreeTimerId(wTimerId) || !::SetTimer(hWnd, wTimerId, wPeriod, nullptr))
            return false;
        m_mapPeriodTimers.SetAt(wPeriod, wTimerId);
        m_hWndTimers = hWnd;
    }
    m_mapClientTimers.SetAt(pClient, wTimerId);
    pClient->ResetAnimationStep(nType);
    return true;
}

// The client shows its final look; its timer goes when no other client uses it.
void CVzAnimationSite::StopAnimation(CVzAnimationClient* pClient)
{
    WORD wTimerId = 0;
    if (!pClient || !m_mapClientTimers.Lookup(pClient, wTimerId))
        return;
    m_mapClientTimers.RemoveKey(pClient);
    bool bTimerInUse = false;
    POSITION position = m_mapClientTimers.GetStartPosition();
    while (position && !bTimerInUse) {
        CVzAnimationClient* pOther = nullptr;
        WORD wOtherId = 0;
        m_mapClientTimers.GetNextAssoc(position, pOther, wOtherId);
        bTimerInUse = wOtherId == wTimerId;
    }
    if (!bTimerInUse) {
        // The period entry is found by its timer, not by the client's step time now: the theme may
        // have changed that since the start.
        position = m_mapPeriodTimers.GetStartPosition();
        while (position) {
            WORD wPeriod = 0, wId = 0;
            m_mapPeriodTimers.GetNextAssoc(position, wPeriod, wId);
            if (wId == wTimerId) {
                m_mapPeriodTimers.RemoveKey(wPeriod);
                break;
            }
        }
        if (m_hWndTimers)
            ::KillTimer(m_hWndTimers, wTimerId);
    }
    pClient->InvalidateAnimationRect();
    pClient->FinishAnimationSteps(pClient->GetAnimationType());
    if (!bTimerInUse)
        OnAnimationTimerKilled(wTimerId);
}

// Clients are visited last to first: those on this timer advance a step and are repainted, at most
// kMaxRepaintsPerTick of them; the rest of the tick, and any client out of steps, finish at once.
bool CVzAnimationSite::OnAnimationTimer(UINT nTimerId)
{
    const HWND hWnd = GetAnimationSiteWindow();
    if (!hWnd || nTimerId > 0xFFFF || !IsPeriodTimer(WORD(nTimerId)))
        return false;
    int nRepainted = 0;
    for (INT_PTR i = m_arrClients.GetSize() - 1; i >= 0; --i) {
        // Handlers may have removed clients meanwhile.
        if (i >= m_arrClients.GetSize())
            continue;
        CVzAnimationClient* pClient = m_arrClients[i];
        WORD wClientTimer = 0;
        if (!m_mapClientTimers.Lookup(pClient, wClientTimer))
            continue;
        const int nType = pClient->GetAnimationType();
        if (!pClient->AnimationHasMoreSteps(nType)) {
            StopAnimation(pClient);
            continue;
        }
        if (wClientTimer != nTimerId)
            continue;
        pClient->SetAnimationStep(pClient->GetAnimationStep() + 1);
        if (pClient->AnimationHasMoreSteps(nType) && nRepainted < kMaxRepaintsPerTick) {
            pClient->InvalidateAnimationRect();
            ++nRepainted;
        } else {
            StopAnimation(pClient);
        }
    }
    return true;
}

bool CVzAnimationSite::FilterAnimationTimerMessage(LRESULT& lResult, HWND hWnd, UINT message, WPARAM wParam,
                                                   LPARAM)
{
    if (message != WM_TIMER || hWnd != GetAnimationSiteWindow() || !OnAnimationTimer(UINT(wParam)))
        return false;
    lResult = 0;
    return true;
}

// Runs the site window's pending timers and mouse messages, then the thread's pending paints.
int CVzAnimationSite::PumpAnimationMessages()
{
    const HWND hWnd = GetAnimationSiteWindow();
    if (!IsAnimationSiteEnabled() || !hWnd)
        return 0;
    bool bDispatched = false;
    const auto pump = [&](UINT nFirst, UINT nLast) {
        MSG msg;
        for (int n = 0;
             n < kMaxPumpedMessagesPerKind && ::PeekMessageW(&msg, hWnd, nFirst, nLast, PM_NOREMOVE); ++n) {
            if (::GetMessageW(&msg, hWnd, nFirst, nLast) <= 0)
                break;
            ::DispatchMessageW(&msg);
            bDispatched = true;
        }
    };
    pump(WM_TIMER, WM_TIMER);
    pump(WM_MOUSEMOVE, WM_MBUTTONDBLCLK);
    return bDispatched ? CVzPaintManager::stat_PassPaintMessagesAll(true, true, true) : 0;
}
