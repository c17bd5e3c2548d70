// HookSpyKindList: the seven lists, their thread hooks and the hook procedures that walk them.
#include "toolkit/core/hooks/VzHookSpyKindList.h"

namespace {

// Declared ahead because the constructor of HookSpyKindLists names these procedures before their
// bodies appear.
LRESULT CALLBACK HookProcMouse(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HookProcKeyboard(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HookProcGetMessage(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HookProcSysMsgFilter(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HookProcCallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HookProcCallWndRet(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HookProcCbt(int nCode, WPARAM wParam, LPARAM lParam);

// Set once the lists are destroyed at exit, so that spies destroyed later do not touch them.
bool g_bListsDestroyed = false;

// Holds the lists in one array, so that they are built together and destroyed together. The rows
// must stay in the order of HookSpyKindList::Index, since stat_GetList uses the index directly as
// the array position.
class HookSpyKindLists
{
public:
    // Each row gives the hook id, the spy kinds that hook serves and its procedure. The mouse hook
    // alone serves five kinds; the others serve one each.
    HookSpyKindLists()
        : m_lists{{WH_MOUSE,
                   CVzHookSpy::kMouseMove | CVzHookSpy::kNcMouseMove | CVzHookSpy::kMouseClick |
                       CVzHookSpy::kNcMouseClick | CVzHookSpy::kMouseWheel,
                   HookProcMouse},
                  {WH_KEYBOARD, CVzHookSpy::kKeyboard, HookProcKeyboard},
                  {WH_GETMESSAGE, CVzHookSpy::kGetMessage, HookProcGetMessage},
                  {WH_SYSMSGFILTER, CVzHookSpy::kSysMsgFilter, HookProcSysMsgFilter},
                  {WH_CALLWNDPROC, CVzHookSpy::kCallWndProc, HookProcCallWndProc},
                  {WH_CALLWNDPROCRET, CVzHookSpy::kCallWndProcRet, HookProcCallWndRet},
                  {WH_CBT, CVzHookSpy::kFocusChange, HookProcCbt}}
    {
    }
    // The body of a destructor runs before the members are destroyed, so stat_GetList already
    // answers null while the lists are unhooking.
    ~HookSpyKindLists() { g_bListsDestroyed = true; }

    HookSpyKindList m_lists[HookSpyKindList::kListCount];
};

// The walk of the four hooks whose spies may answer in place of the next hook.
template <class Dispatch>
LRESULT WalkPassOn(HookSpyKindList::Index index, DWORD dwKind, int nCode, WPARAM wParam, LPARAM lParam,
                   Dispatch dispatch)
{
    HookSpyKindList* pList = HookSpyKindList::stat_GetList(index);
    // The hook chain must go on even without a list. CallNextHookEx ignores its first argument, so
    // null will do.
    if (!pList)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    bool bPassOn = true;
    LRESULT lResult = 0;
    // Both answers are reset before each spy, so what counts is the answer of the last spy asked.
    // If one spy clears bPassOn but returns false and a second leaves it alone, the event is
    // passed on.
    pList->Walk(dwKind, [&](CVzHookSpy* pSpy) {
        bPassOn = true;
        lResult = 0;
        return dispatch(pSpy, bPassOn, lResult);
    });
    // The spy's result goes straight back to the system, and the hooks further down the chain do
    // not see the event.
    if (!bPassOn)
        return lResult;
    // The handle can be null by now, if a handler removed the last spy during the walk; the call
    // ignores it.
    return ::CallNextHookEx(pList->GetHook(), nCode, wParam, lParam);
}

LRESULT CALLBACK HookProcGetMessage(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkPassOn(HookSpyKindList::kGetMessage, CVzHookSpy::kGetMessage, nCode, wParam, lParam,
                      [&](CVzHookSpy* pSpy, bool& bPassOn, LRESULT& lResult) {
                          return pSpy->DispatchGetMessageHook(bPassOn, lResult, nCode, wParam, lParam);
                      });
}

LRESULT CALLBACK HookProcSysMsgFilter(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkPassOn(HookSpyKindList::kSysMsgFilter, CVzHookSpy::kSysMsgFilter, nCode, wParam, lParam,
                      [&](CVzHookSpy* pSpy, bool& bPassOn, LRESULT& lResult) {
                          return pSpy->DispatchSysMsgFilterHook(bPassOn, lResult, nCode, wParam, lParam);
                      });
}

LRESULT CALLBACK HookProcCallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkPassOn(HookSpyKindList::kCallWndProc, CVzHookSpy::kCallWndProc, nCode, wParam, lParam,
                      [&](CVzHookSpy* pSpy, bool& bPassOn, LRESULT& lResult) {
                          // For this hook wParam only tells by zero or nonzero whether the current
                          // thread sent the message, so the spy gets it as a plain BOOL.
                          return pSpy->DispatchCallWndProcHook(bPassOn, lResult, nCode, wParam ? TRUE : FALSE,
                                                               lParam);
                      });
}

LRESULT CALLBACK HookProcCallWndRet(int nCode, WPARAM wParam, LPARAM lParam)
{
    return WalkPassOn(HookSpyKindList::kCallWndProcRet, CVzHookSpy::kCallWndProcRet, nCode, wParam, lParam,
                      [&](CVzHookSpy* pSpy, bool& bPassOn, LRESULT& lResult) {
                          return pSpy->DispatchCallWndRetHook(bPassOn, lResult, nCode, wParam ? TRUE : FALSE,
                                                              lParam);
                      });
}

// Of the events the hook reports only the focus moves are offered; none is ever stopped.
LRESULT CALLBACK HookProcCbt(int nCode, WPARAM wParam, LPARAM lParam)
{
    HookSpyKindList* pList = HookSpyKindList::stat_GetList(HookSpyKindList::kFocusChange);
    if (!pList)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    // For HCBT_SETFOCUS wParam is the window gaining the focus and lParam the one losing it. The
    // result of Walk is dropped: a spy that returns true keeps the event from later spies, but
    // does not prevent the focus change.
    if (nCode == HCBT_SETFOCUS)
        pList->Walk(CVzHookSpy::kFocusChange, [&](CVzHookSpy* pSpy) {
            return pSpy->DispatchFocusChangeHook(reinterpret_cast<HWND>(wParam),
                                                 reinterpret_cast<HWND>(lParam));
        });
    return ::CallNextHookEx(pList->GetHook(), nCode, wParam, lParam);
}

// A handled key is eaten.
LRESULT CALLBACK HookProcKeyboard(int nCode, WPARAM wParam, LPARAM lParam)
{
    HookSpyKindList* pList = HookSpyKindList::stat_GetList(HookSpyKindList::kKeyboard);
    if (!pList)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    // Only HC_ACTION is offered. A message peeked without being removed arrives as HC_NOREMOVE,
    // and would otherwise reach the spies again when it is really taken. The low word of lParam is
    // the repeat count, the high word the scan code and key flags.
    if (nCode == HC_ACTION && pList->Walk(CVzHookSpy::kKeyboard, [&](CVzHookSpy* pSpy) {
            return pSpy->DispatchKeyboardHook(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        }))
        return 1;
    return ::CallNextHookEx(pList->GetHook(), nCode, wParam, lParam);
}

// The kind a mouse message needs, 0 for messages no spy sees.
DWORD MouseKindOf(UINT message)
{
    if (message == WM_MOUSEMOVE)
        return CVzHookSpy::kMouseMove;
    if (message == WM_NCMOUSEMOVE)
        return CVzHookSpy::kNcMouseMove;
    // The range covers down, up and double click of the left, right and middle buttons. The X
    // buttons lie outside it and give 0.
    if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
        return CVzHookSpy::kMouseClick;
    if (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK)
        return CVzHookSpy::kNcMouseClick;
    if (message == WM_MOUSEWHEEL)
        return CVzHookSpy::kMouseWheel;
    return 0;
}

// A handled mouse message is eaten.
LRESULT CALLBACK HookProcMouse(int nCode, WPARAM wParam, LPARAM lParam)
{
    HookSpyKindList* pList = HookSpyKindList::stat_GetList(HookSpyKindList::kMouse);
    if (!pList)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    const UINT message = UINT(wParam);
    // Kind 0 skips the walk, so the message goes directly to the next hook.
    const DWORD dwKind = nCode == HC_ACTION ? MouseKindOf(message) : 0;
    const auto* pHookData = reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam);
    if (dwKind && pList->Walk(dwKind, [&](CVzHookSpy* pSpy) {
            if (dwKind == CVzHookSpy::kMouseWheel)
                return pSpy->DispatchMouseWheelHook(message, pHookData);
            // A fresh copy for each spy, so that converting it for one does not change what the
            // next one gets.
            POINT point = pHookData->pt;
            const bool bClientArea = dwKind == CVzHookSpy::kMouseMove || dwKind == CVzHookSpy::kMouseClick;
            // The hook reports screen coordinates. Only client-area moves and clicks are
            // converted, and only for spies that ask; non-client points stay in screen coordinates
            // whatever the flag says.
            if (bClientArea && (pSpy->GetHookSpyFlags() & CVzHookSpy::kClientPoints))
                ::ScreenToClient(pHookData->hwnd, &point);
            if (dwKind == CVzHookSpy::kMouseMove || dwKind == CVzHookSpy::kNcMouseMove)
                return pSpy->DispatchMouseMoveHook(pHookData->hwnd, 0, point.x, point.y);
            return pSpy->DispatchMouseClickHook(pHookData->hwnd, message, 0, point.x, point.y);
        }))
        return 1;
    return ::CallNextHookEx(pList->GetHook(), nCode, wParam, lParam);
}

} // namespace

HookSpyKindList* HookSpyKindList::stat_GetList(int nIndex)
{
    // The flag must be tested before theLists is reached, because after its destruction the static
    // would be a dead object.
    if (g_bListsDestroyed || nIndex < 0 || nIndex >= kListCount)
        return nullptr;
    // Built on the first call. No hook is installed yet; that waits for the first AddSpy.
    static HookSpyKindLists theLists;
    return &theLists.m_lists[nIndex];
}

HookSpyKindList::HookSpyKindList(int idHook, DWORD dwKindMask, HOOKPROC pfnHookProc)
    : m_idHook(idHook), m_dwKindMask(dwKindMask), m_pfnHookProc(pfnHookProc)
{
}

HookSpyKindList::~HookSpyKindList()
{
    InstallHook(false);
}

void HookSpyKindList::AddSpy(CVzHookSpy* pSpy, DWORD dwMask, bool bAddToHead)
{
    // A caller may pass a mask with kinds of several hooks; each list picks out its own. Of
    // kKeyboard | kMouseMove the mouse list takes only kMouseMove.
    const DWORD dwKinds = dwMask & m_dwKindMask;
    if (!dwKinds)
        return;
    pSpy->m_dwHookSpyMask |= dwKinds;
    // A spy already listed just gains kinds: it keeps its place, bAddToHead has no effect and
    // running walks do not restart.
    if (!HasSpy(pSpy)) {
        if (bAddToHead)
            m_listSpies.AddHead(pSpy);
        else
            m_listSpies.AddTail(pSpy);
        // The map mirrors the list so that HasSpy needs no linear search. Only the key matters;
        // the 0 is a filler.
        m_setSpies.SetAt(pSpy, 0);
        ++m_nChangeCount;
    }
    // Also retries a hook whose installation failed before.
    if (!m_hHook)
        InstallHook(true);
}

void HookSpyKindList::RemoveSpy(CVzHookSpy* pSpy, DWORD dwMask)
{
    const DWORD dwKinds = dwMask & m_dwKindMask;
    if (!dwKinds || !(pSpy->m_dwHookSpyMask & m_dwKindMask))
        return;
    pSpy->m_dwHookSpyMask &= ~dwKinds;
    // The spy stays listed while any kind of this list is left. One with kMouseMove and
    // kMouseClick that drops kMouseMove remains for its clicks.
    if (pSpy->m_dwHookSpyMask & m_dwKindMask)
        return;
    if (POSITION position = m_listSpies.Find(pSpy))
        m_listSpies.RemoveAt(position);
    m_setSpies.RemoveKey(pSpy);
    // A walk in progress may hold the position of the node just removed; the new count makes it
    // start again from the head.
    ++m_nChangeCount;
    if (m_listSpies.IsEmpty())
        InstallHook(false);
}

bool HookSpyKindList::HasSpy(const CVzHookSpy* pSpy) const
{
    WORD wUnused = 0;
    return m_setSpies.Lookup(const_cast<CVzHookSpy*>(pSpy), wUnused) != FALSE;
}

void HookSpyKindList::InstallHook(bool bInstall)
{
    if (!bInstall) {
        if (m_hHook)
            ::UnhookWindowsHookEx(m_hHook);
        // Cleared so that a later AddSpy installs the hook again.
        m_hHook = nullptr;
        return;
    }
    // The hook watches only the thread that makes this call, so spies must be added on the thread
    // whose messages they want. On failure m_hHook stays null.
    if (!m_hHook)
        m_hHook = ::SetWindowsHookExW(m_idHook, m_pfnHookProc, nullptr, ::GetCurrentThreadId());
}
