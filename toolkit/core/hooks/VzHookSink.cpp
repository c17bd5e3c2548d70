// CVzHookSink: joining and leaving window chains, the shared window procedure, the calls of the
// original procedure, and the default split of messages into typed handlers.
#include "toolkit/core/hooks/VzHookSink.h"

#include "toolkit/core/hooks/VzHookChainMap.h"

#include "framework/include/AfxThreadState.h"

// Only the dispatch bit is decided here; kStopNcDestroy starts clear and has to be set in
// m_nHookSinkFlags by a derived class that wants it.
CVzHookSink::CVzHookSink(bool bEnableDetailedWndHooks)
    : m_nHookSinkFlags(bEnableDetailedWndHooks ? kDetailedDispatch : 0)
{
}

// The pointer is taken out of the arrays directly, not through LeaveChain, so no OnHookWndDetach
// is sent. A chain left empty goes on passing messages to the original procedure.
CVzHookSink::~CVzHookSink()
{
    CVzHookChainMap* pMap = CVzHookChainMap::Get();
    // Null once the map is destroyed at exit; its destructor has emptied the chains by then, so
    // there is nothing to leave.
    if (!pMap)
        return;
    for (HookChains_t* pChains : pMap->Snapshot()) {
        const INT_PTR nIndex = pChains->m_arrSinks.FindSink(this);
        // One removal per chain is enough, because SetupHookWndSink never adds a sink twice to the
        // same chain.
        if (nIndex >= 0)
            pChains->m_arrSinks.RemoveAt(nIndex);
    }
}

CVzHookSink::HookChains_t* CVzHookSink::stat_FindChains(HWND hWnd)
{
    CVzHookChainMap* pMap = CVzHookChainMap::Get();
    return pMap ? pMap->Find(hWnd) : nullptr;
}

// Section: joining and leaving chains.

bool CVzHookSink::IsAutoDelete() const
{
    // By default whoever created the sink owns it. An override may answer true only for sinks made
    // with new, since chains and removals then use delete on them.
    return false;
}

// Removal answers true for any non-null window, even one this sink never joined. Joining answers
// false when the window is dead, cannot be subclassed, or the map is already gone.
bool CVzHookSink::SetupHookWndSink(HWND hWnd, bool bRemove, bool bAddToHead)
{
    if (!hWnd)
        return false;
    if (bRemove) {
        if (!LeaveChain(hWnd))
            return true;
        // Leaving one window is enough to delete an auto-delete sink; its destructor takes it off
        // the other chains. The caller must not use the sink afterwards.
        if (IsAutoDelete())
            delete this;
        return true;
    }
    CVzHookChainMap* pMap = CVzHookChainMap::Get();
    if (!pMap || !::IsWindow(hWnd))
        return false;
    HookChains_t* pChains = pMap->Find(hWnd);
    if (!pChains) {
        pChains = new HookChains_t(hWnd);
        // A chain that failed to install the shared procedure is dropped before it reaches the
        // map, so the chains added here are all subclassed.
        if (!pChains->IsSubclassed()) {
            delete pChains;
            return false;
        }
        pMap->Add(hWnd, pChains);
    }
    // Joining again changes nothing: the sink keeps its place even if bAddToHead is set, and no
    // second attach notification is sent.
    if (pChains->m_arrSinks.FindSink(this) >= 0)
        return true;
    if (bAddToHead)
        pChains->m_arrSinks.InsertAt(0, this);
    else
        pChains->m_arrSinks.Add(this);
    OnHookWndAttach(hWnd);
    return true;
}

bool CVzHookSink::LeaveChain(HWND hWnd)
{
    HookChains_t* pChains = stat_FindChains(hWnd);
    if (!pChains || pChains->m_arrSinks.FindSink(this) < 0)
        return false;
    // Sent while the sink is still in the array, so IsHookedToWindow still answers true inside the
    // handler.
    OnHookWndDetach(hWnd);
    // The detach handler may have changed the chain, or destroyed it.
    pChains = stat_FindChains(hWnd);
    if (!pChains)
        return true;
    const INT_PTR nIndex = pChains->m_arrSinks.FindSink(this);
    if (nIndex >= 0)
        pChains->m_arrSinks.RemoveAt(nIndex);
    // The last sink to leave ends the subclassing. If a message walk of this chain is running,
    // DestroyChains puts off the delete until that walk ends.
    if (pChains->m_arrSinks.GetSize() == 0)
        pChains->DestroyChains(true);
    return true;
}

void CVzHookSink::RemoveAllWndHooks()
{
    HookedWindows_t windows;
    // The handles are collected first because each removal may destroy a chain and change the map.
    GetHookedWindows(windows);
    if (!IsAutoDelete()) {
        for (POSITION position = windows.GetHeadPosition(); position;)
            SetupHookWndSink(windows.GetNext(position), true);
        return;
    }
    // An auto-delete sink would be deleted by its first removal: it leaves every chain first and is
    // deleted once at the end.
    bool bRemoved = false;
    // LeaveChain must stay the left operand. With windows A and B, leaving A sets bRemoved; were
    // bRemoved tested first, the call for B would be skipped.
    for (POSITION position = windows.GetHeadPosition(); position;)
        bRemoved = LeaveChain(windows.GetNext(position)) || bRemoved;
    // A sink that was on no chain is not deleted, even when it is auto-delete.
    if (bRemoved)
        delete this;
}

bool CVzHookSink::IsHookedToWindow(HWND hWnd) const
{
    const HookChains_t* pChains = stat_FindChains(hWnd);
    return pChains && pChains->m_arrSinks.FindSink(this) >= 0;
}

void CVzHookSink::GetHookedWindows(HookedWindows_t& windows) const
{
    windows.RemoveAll();
    CVzHookChainMap* pMap = CVzHookChainMap::Get();
    if (!pMap)
        return;
    for (const HookChains_t* pChains : pMap->Snapshot()) {
        if (pChains->m_arrSinks.FindSink(this) >= 0)
            windows.AddTail(pChains->m_hWndHooked);
    }
}

// Section: the shared window procedure and the original procedure.

LRESULT CALLBACK CVzHookSink::stat_HookChainsWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    // Kept for nested calls: a handler that sends a message to another hooked window re-enters
    // here, and restoring the record lets CallOriginalWndProc work for the outer message again.
    const MSG savedMessage = pThreadState->m_lastSentMsg;
    pThreadState->m_lastSentMsg.hwnd = hWnd;
    pThreadState->m_lastSentMsg.message = message;
    pThreadState->m_lastSentMsg.wParam = wParam;
    // The record keeps the parameters as they arrived; changes handlers make through the wParam
    // and lParam references do not show up in it.
    pThreadState->m_lastSentMsg.lParam = lParam;

    LRESULT lResult;
    if (HookChains_t* pChains = stat_FindChains(hWnd))
        lResult = pChains->HookChainsWindowProc(message, wParam, lParam);
    else
        // Reached only through a procedure that subclassed the window after a chain did and still
        // calls the chain's procedure: the window keeps its default behaviour rather than answering 0.
        lResult = ::DefWindowProcW(hWnd, message, wParam, lParam);

    // A window that went away without its chain seeing WM_NCDESTROY must not leave the chain behind.
    if (message == WM_NCDESTROY || !::IsWindow(hWnd)) {
        // Looked up afresh, because the walk above may have removed and deleted the chain, as
        // RunNcDestroy does.
        if (HookChains_t* pChains = stat_FindChains(hWnd))
            pChains->DestroyChains(true);
    }
    pThreadState->m_lastSentMsg = savedMessage;
    return lResult;
}

LRESULT CVzHookSink::CallOriginalWndProcWithMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window comes from the thread's record, not from this sink, so the call makes sense only
    // inside a handler. A handler that uses it should answer true, or the walk will run the
    // original procedure a second time.
    const HookChains_t* pChains = stat_FindChains(AfxGetThreadState()->m_lastSentMsg.hwnd);
    return pChains ? pChains->CallOriginal(message, wParam, lParam) : 0;
}

LRESULT CVzHookSink::CallOriginalWndProcWithParams(WPARAM wParam, LPARAM lParam)
{
    return CallOriginalWndProcWithMessage(AfxGetThreadState()->m_lastSentMsg.message, wParam, lParam);
}

LRESULT CVzHookSink::CallOriginalWndProc()
{
    const MSG& current = AfxGetThreadState()->m_lastSentMsg;
    return CallOriginalWndProcWithMessage(current.message, current.wParam, current.lParam);
}

// Section: handlers.

bool CVzHookSink::OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam)
{
    if (!(m_nHookSinkFlags & kDetailedDispatch))
        return false;
    switch (nMessage) {
    case WM_COMMAND:
        // For example, wParam 0x00010064 gives notification code 1 and id 100; the window is null
        // for menu commands and accelerators.
        return OnHookCmdMsg(lResult, hWndHooked, HIWORD(wParam), LOWORD(wParam),
                            reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY:
        return OnHookNotifyMsg(lResult, hWndHooked, INT(wParam), reinterpret_cast<LPNMHDR>(lParam));
    case WM_PAINT:
        // WM_PAINT from the system carries no device context, so the handler must expect null and
        // use BeginPaint itself.
        return OnHookPaintMsg(lResult, hWndHooked, reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
        return OnHookEraseBackgroundMsg(lResult, hWndHooked, reinterpret_cast<HDC>(wParam));
    case WM_PRINT:
    case WM_PRINTCLIENT:
        // Both print messages share one handler, which is not told which of them came and does not
        // get the drawing flags in lParam.
        return OnHookPrintMsg(lResult, hWndHooked, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT:
        // The value may be 1, meaning the whole frame, and is then not a usable region handle.
        return OnHookNcPaintMsg(lResult, hWndHooked, reinterpret_cast<HRGN>(wParam));
    default:
        return false;
    }
}

void CVzHookSink::OnPostHookWndMsg(LRESULT, HWND, UINT, WPARAM, LPARAM) {}

// This and the other typed defaults answer false, which lets the message go on to later sinks and
// the window's procedure.
bool CVzHookSink::OnHookCmdMsg(LRESULT&, HWND, WORD, WORD, HWND)
{
    return false;
}

bool CVzHookSink::OnHookNotifyMsg(LRESULT&, HWND, INT, LPNMHDR)
{
    return false;
}

bool CVzHookSink::OnHookPaintMsg(LRESULT&, HWND, HDC)
{
    return false;
}

bool CVzHookSink::OnHookEraseBackgroundMsg(LRESULT&, HWND, HDC)
{
    return false;
}

bool CVzHookSink::OnHookPrintMsg(LRESULT&, HWND, HDC)
{
    return false;
}

bool CVzHookSink::OnHookNcPaintMsg(LRESULT&, HWND, HRGN)
{
    return false;
}

// Called just before the chain is destroyed; a sink with kStopNcDestroy is skipped.
void CVzHookSink::OnHookWndNcDestroy() {}

// Runs after the sink has joined, so the handler can already find itself on the chain.
void CVzHookSink::OnHookWndAttach(HWND) {}

// Comes only through LeaveChain, not when the window goes away or the sink is destroyed.
void CVzHookSink::OnHookWndDetach(HWND) {}
