// CVzHookSpy: registration on the kind lists and the dispatchers that turn hook data into message
// records for the handlers. A handler may unregister, even delete, its spy: after it returns the
// dispatchers touch the spy only once it is known to be still registered.
#include "toolkit/core/hooks/VzHookSpy.h"

#include "toolkit/core/hooks/VzHookSpyKindList.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// Runs the action on the kind lists in index order, passing over any index for which stat_GetList
// answers null.
template <class Action> void ForEachList(Action action)
{
    for (int nIndex = 0; nIndex < HookSpyKindList::kListCount; ++nIndex) {
        if (HookSpyKindList* pList = HookSpyKindList::stat_GetList(nIndex))
            action(*pList);
    }
}

MSG MakeRecord(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Zeroing leaves time and pt at 0; only the mouse move and click dispatchers fill in pt
    // afterwards.
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

} // namespace

CVzHookSpy::CVzHookSpy(DWORD dwMask)
{
    // Zero is kept away from stat_RegisterSpy, which takes a zero mask as a request to unregister.
    if (dwMask)
        RegisterSpy(dwMask, true);
}

CVzHookSpy::~CVzHookSpy()
{
    // No list may keep the pointer of a dead spy: RunHandlers relies on this when it asks whether
    // a spy that a handler may have deleted is still registered.
    UnregisterSpy(kAllBits);
}

// Section: registration.

DWORD CVzHookSpy::RegisterSpy(DWORD dwMask, bool bAddToHead)
{
    return stat_RegisterSpy(this, dwMask, bAddToHead);
}

DWORD CVzHookSpy::UnregisterSpy(DWORD dwMask)
{
    return stat_UnregisterSpy(this, dwMask);
}

DWORD CVzHookSpy::stat_RegisterSpy(CVzHookSpy* pSpy, DWORD dwMask, bool bAddToHead)
{
    if (!pSpy)
        return 0;
    // A zero mask here means leaving everything, whereas in stat_UnregisterSpy it changes nothing.
    if (!dwMask)
        return stat_UnregisterSpy(pSpy, kAllBits);
    ForEachList([&](HookSpyKindList& list) { list.AddSpy(pSpy, dwMask, bAddToHead); });
    // Options are stored only when the spy ends up with at least one kind. They add up over calls;
    // registering again with fewer options clears none.
    if (pSpy->m_dwHookSpyMask & kAllKinds)
        pSpy->m_dwHookSpyMask |= dwMask & kAllOptions;
    return pSpy->m_dwHookSpyMask;
}

DWORD CVzHookSpy::stat_UnregisterSpy(CVzHookSpy* pSpy, DWORD dwMask)
{
    if (!pSpy)
        return 0;
    // A zero mask only reads the present mask.
    if (!dwMask)
        return pSpy->m_dwHookSpyMask;
    ForEachList([&](HookSpyKindList& list) { list.RemoveSpy(pSpy, dwMask); });
    // Options go only with the last kind, and only those named in dwMask. Removing 0x20000010 from
    // 0x20000030 leaves the keyboard kind, so the preview bit stays and the result is 0x20000020.
    if (!(pSpy->m_dwHookSpyMask & kAllKinds))
        pSpy->m_dwHookSpyMask &= ~(dwMask & kAllOptions);
    return pSpy->m_dwHookSpyMask;
}

bool CVzHookSpy::stat_IsRegistered(const CVzHookSpy* pSpy, DWORD dwMask)
{
    if (!pSpy || !dwMask)
        return false;
    bool bFound = false;
    // Only the pointer value is handed on and nothing is read through it here, so the question can
    // be asked about a spy that may be deleted.
    ForEachList([&](HookSpyKindList& list) { bFound = bFound || list.HasSpy(pSpy); });
    return bFound;
}

// Section: dispatchers.

bool CVzHookSpy::RunHandlers(MSG& msg, Handler typedHandler)
{
    // Read before any handler runs: the spy may be gone afterwards.
    const DWORD dwOptions = m_dwHookSpyMask & kAllOptions;
    if (dwOptions & kFirstPreview) {
        // A preview that answers true ends the dispatch: neither the typed handler nor the
        // fallback sees the record.
        if (OnHookSpyFirstPreview(msg))
            return true;
        // From here on the object may be gone, so only the pointer and the local dwOptions are
        // used until the lists confirm it.
        if (!stat_IsRegistered(this, kAllBits))
            return false;
    }
    if (dwOptions & kSecondPreview) {
        if (OnHookSpySecondPreview(msg))
            return true;
        if (!stat_IsRegistered(this, kAllBits))
            return false;
    }
    // The call through the member pointer is still virtual, so a derived class's override runs.
    if ((this->*typedHandler)(msg))
        return true;
    // Registration is checked before the virtual call below, which needs a live object.
    if (!(dwOptions & kFallback) || !stat_IsRegistered(this, kAllBits))
        return false;
    return OnHookSpyFallback(msg);
}

bool CVzHookSpy::DispatchMouseWheelHook(UINT message, const MOUSEHOOKSTRUCTEX* pHookData)
{
    using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;
    // mouseData exists in the hook structure only from Windows 2000 on, so on older systems the
    // event is left unhandled.
    if (!(g_PaintManagerHolder.m_nOsFlagsA & Holder::kOsNt) ||
        !(g_PaintManagerHolder.m_nOsFlagsB & Holder::kOsWin2000OrLater) || !pHookData)
        return false;
    // The high word is signed: positive when the wheel turns away from the user. A zero delta
    // counts as handled without any handler being run.
    const short nDelta = short(HIWORD(pHookData->mouseData));
    if (nDelta == 0)
        return true;
    int nLines = g_PaintManagerHolder.GetWheelScrollLines();
    if (nLines > 2)
        --nLines;
    // The record carries lines, not the usual multiple of 120. With a setting of 3 lines, nLines
    // becomes 2, and a delta of 120 makes it -2, stored as 0xFFFE; handlers must read the high
    // word as a signed short. Only the sign of the delta counts, so 240 gives the same.
    if (nDelta > 0)
        nLines = -nLines;
    MSG msg = MakeRecord(pHookData->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(nLines)),
                         MAKELPARAM(WORD(pHookData->pt.x), WORD(pHookData->pt.y)));
    return RunHandlers(msg, &CVzHookSpy::OnHookSpyMouseWheelMsg);
}

// The record carries the cursor's present position, not the hook's point.
bool CVzHookSpy::DispatchMouseMoveHook(HWND hWnd, UINT nHitTest, int, int)
{
    POINT point = {};
    if (!hWnd || !::IsWindow(hWnd) || !::GetCursorPos(&point) || !::ScreenToClient(hWnd, &point))
        return false;
    // wParam holds the hit-test code where a real WM_MOUSEMOVE has key flags, and the message
    // stays WM_MOUSEMOVE whatever that code is.
    MSG msg = MakeRecord(hWnd, WM_MOUSEMOVE, nHitTest, MAKELPARAM(WORD(point.x), WORD(point.y)));
    msg.pt = point;
    return RunHandlers(msg, &CVzHookSpy::OnHookSpyMouseMoveMsg);
}

// lParam keeps the point as given; the record's point is always in client coordinates. A point the
// hook procedure already converted (kClientPoints) is not converted a second time.
bool CVzHookSpy::DispatchMouseClickHook(HWND hWnd, UINT message, UINT nHitTest, int x, int y)
{
    MSG msg = MakeRecord(hWnd, message, nHitTest, MAKELPARAM(WORD(x), WORD(y)));
    msg.pt = {x, y};
    // With the client origin at screen (100, 50), a click at (130, 70) keeps (130, 70) in lParam
    // while pt becomes (30, 20).
    if (!(m_nHookSpyFlags & kClientPoints))
        ::ScreenToClient(hWnd, &msg.pt);
    return RunHandlers(msg, &CVzHookSpy::OnHookSpyMouseClickMsg);
}

bool CVzHookSpy::DispatchKeyboardHook(UINT nVirtualKey, WORD wKeyDataLow, WORD wKeyDataHigh)
{
    constexpr WORD kTransitionBit = 0x8000;
    // Bit 15 of the high word is bit 31 of the hook's lParam, set on release: 0xC01E gives
    // WM_KEYUP and 0x001E gives WM_KEYDOWN. Alt combinations are reported with these two messages
    // as well, not as WM_SYSKEYDOWN or WM_SYSKEYUP.
    const UINT message = (wKeyDataHigh & kTransitionBit) ? WM_KEYUP : WM_KEYDOWN;
    // The record names the window with the focus at this moment, which may be null.
    MSG msg = MakeRecord(::GetFocus(), message, nVirtualKey, MAKELPARAM(wKeyDataLow, wKeyDataHigh));
    return RunHandlers(msg, &CVzHookSpy::OnHookSpyKeyMsg);
}

// The record is the queue's own message, so handlers may change it; a handled one is answered here.
bool CVzHookSpy::DispatchGetMessageHook(bool& bPassOn, LRESULT&, int nCode, WPARAM wParam, LPARAM lParam)
{
    // Messages only peeked at stay in the queue and come by again, so just the removing call is
    // dispatched.
    if (nCode != HC_ACTION || wParam != PM_REMOVE || !lParam)
        return false;
    if (!RunHandlers(*reinterpret_cast<MSG*>(lParam), &CVzHookSpy::OnHookSpyGetMsgProc))
        return false;
    // Stops the call of the next hook; lResult stays as the caller set it.
    bPassOn = false;
    return true;
}

bool CVzHookSpy::DispatchSysMsgFilterHook(bool&, LRESULT&, int, WPARAM, LPARAM)
{
    return false;
}

bool CVzHookSpy::DispatchCallWndProcHook(bool&, LRESULT&, int nCode, WPARAM, LPARAM lParam)
{
    if (nCode != HC_ACTION || !lParam)
        return false;
    const auto* pData = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The record is a copy, so a handler's changes do not reach the window procedure about to be
    // called.
    MSG msg = MakeRecord(pData->hwnd, pData->message, pData->wParam, pData->lParam);
    return RunHandlers(msg, &CVzHookSpy::OnHookSpyCallWindowProc);
}

bool CVzHookSpy::DispatchCallWndRetHook(bool&, LRESULT&, int nCode, WPARAM, LPARAM lParam)
{
    if (nCode != HC_ACTION || !lParam)
        return false;
    const auto* pData = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // The structure's lResult is not carried over, so handlers cannot see what the window
    // procedure answered.
    MSG msg = MakeRecord(pData->hwnd, pData->message, pData->wParam, pData->lParam);
    return RunHandlers(msg, &CVzHookSpy::OnHookSpyCallWindowProcRet);
}

bool CVzHookSpy::DispatchFocusChangeHook(HWND hWndGaining, HWND hWndLosing)
{
    if (hWndLosing) {
        MSG msg = MakeRecord(hWndLosing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWndGaining), 0);
        // If the handler takes the losing half, the move counts as handled and no WM_SETFOCUS
        // record follows.
        if (RunHandlers(msg, &CVzHookSpy::OnHookSpyFocusChangeMsg))
            return true;
        if (!stat_IsRegistered(this, kAllBits))
            return false;
    }
    if (!hWndGaining)
        return false;
    // As in the real messages, wParam names the other window of the move, null if no window had
    // the focus.
    MSG msg = MakeRecord(hWndGaining, WM_SETFOCUS, reinterpret_cast<WPARAM>(hWndLosing), 0);
    return RunHandlers(msg, &CVzHookSpy::OnHookSpyFocusChangeMsg);
}

// Section: handlers.

bool CVzHookSpy::OnHookSpyFirstPreview(MSG&)
{
    // The base handlers all answer false, so a spy reacts only to what its class overrides.
    return false;
}

bool CVzHookSpy::OnHookSpySecondPreview(MSG&)
{
    return false;
}

bool CVzHookSpy::OnHookSpyFallback(MSG&)
{
    return false;
}

bool CVzHookSpy::OnHookSpyMouseWheelMsg(MSG&)
{
    return false;
}

bool CVzHookSpy::OnHookSpyMouseMoveMsg(MSG&)
{
    return false;
}

bool CVzHookSpy::OnHookSpyMouseClickMsg(MSG&)
{
    return false;
}

bool CVzHookSpy::OnHookSpyKeyMsg(MSG&)
{
    return false;
}

// Unlike the other handlers, this one gets the queue's own message, so what it writes is what the
// thread goes on to process.
bool CVzHookSpy::OnHookSpyGetMsgProc(MSG&)
{
    return false;
}

bool CVzHookSpy::OnHookSpyCallWindowProc(MSG&)
{
    return false;
}

bool CVzHookSpy::OnHookSpyCallWindowProcRet(MSG&)
{
    return false;
}

// May run twice for one focus move; msg.message tells the losing half from the gaining one.
bool CVzHookSpy::OnHookSpyFocusChangeMsg(MSG&)
{
    return false;
}
