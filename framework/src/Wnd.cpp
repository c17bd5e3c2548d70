// CWnd, in sections: construction and handle maps; the window procedure and the creation hook;
// creation, destruction and subclassing; message dispatch; reflection and command routing;
// pre-translation; the modal loop; layout; relations and small helpers.
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"
#include "framework/src/DialogTemplateExHeader.h"

#include <vector>

// Binds window objects to window handles and turns raw messages into handler calls. The creation
// hook or SubclassWindow enters the object in the permanent map and puts AfxWndProc in front of
// the old procedure. A message then goes through AfxCallWndProc, which records it in
// m_lastSentMsg, to WindowProc, OnWndMsg and a handler, and falls to DefWindowProc when nothing
// takes it. Default and reflection reuse that recorded message, so they make sense only while it
// is being handled. OnNcDestroy undoes the binding and calls PostNcDestroy last, since the object
// may delete itself there.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// Signed client coordinates of a mouse message.
#define GET_X_LPARAM(lp) (int(short(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (int(short(HIWORD(lp))))

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// Derived maps are searched before this one. The entries from DRAWITEM to PARENTNOTIFY offer a
// message back to the child it concerns, and NCDESTROY ends the tie between object and window.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_PARENTNOTIFY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// ---- construction and handle maps ----

CWnd::CWnd()
    : m_hWnd(NULL), m_hWndOwner(NULL), m_nFlags(0), m_pCtrlCont(NULL), m_pCtrlSite(NULL), m_nModalResult(0), m_pfnSuper(NULL)
{
}

// Only stores the handle: the object is not entered in the map, gets no messages and does not
// destroy the window in its destructor. That makes it fit for short-lived wrappers.
CWnd::CWnd(HWND hWnd)
    : m_hWnd(hWnd), m_hWndOwner(NULL), m_nFlags(0), m_pCtrlCont(NULL), m_pCtrlSite(NULL), m_nModalResult(0), m_pfnSuper(NULL)
{
}

// The derived parts are already destroyed here, so messages sent by this DestroyWindow reach
// CWnd's own virtual functions. A derived class that needs its handlers at the end must destroy
// the window in its own destructor.
CWnd::~CWnd()
{
    // A window whose object goes away goes with it; the insert-after markers and temporary objects
    // (whose m_hWnd was cleared) hold no window.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    ReleaseControls();
}

HWND CWnd::GetSafeHwnd() const
{
    return this == NULL ? NULL : m_hWnd;
}

// The result may be a temporary object that DeleteTempMap discards, so it must not be kept beyond
// the current message.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return afxMapHWND(TRUE)->FromHandle(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    // Asks for the map without having one made. NULL means that no object is attached to the
    // handle.
    CHandleMap<CWnd, HWND>* pMap = afxMapHWND();
    return pMap == NULL || hWnd == NULL ? NULL : pMap->LookupPermanent(hWnd);
}

void PASCAL CWnd::DeleteTempMap()
{
    if (CHandleMap<CWnd, HWND>* pMap = afxMapHWND())
        pMap->DeleteTemp();
}

// Keeps the tie one to one: it refuses a null handle, an object that already has a window and a
// window that already has an object. The window procedure is not touched, so Attach alone brings
// no messages.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL || m_hWnd != NULL || FromHandlePermanent(hWndNew) != NULL)
        return FALSE;
    afxMapHWND(TRUE)->SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL) {
        // The entry is removed only when it names this object; a wrapper holding the same handle
        // must not evict the real owner.
        if (CHandleMap<CWnd, HWND>* pMap = afxMapHWND())
            if (pMap->LookupPermanent(hWnd) == this)
                pMap->RemoveHandle(hWnd);
        m_hWnd = NULL;
    }
    return hWnd;
}

// ---- the window procedure and the creation hook ----

namespace {
// Turns an exception that ended a handler into the message's result. A CUserException stays
// silent, as the user has been told already, and other exceptions are reported first.
LRESULT ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION | MB_OK);
    if (pMsg->message == WM_CREATE)
        return -1; // the window is not created
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, NULL); // or WM_PAINT would come again at once
    return 0;
}

// The system calls this for a new window before that window gets its first message, so an object
// attached here sees its window's messages from the start, WM_NCCREATE and WM_CREATE included.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    if (code == HCBT_CREATEWND && pThreadState->m_pWndInit != NULL) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        const CBT_CREATEWND* pCreate = reinterpret_cast<CBT_CREATEWND*>(lParam);
        LPCTSTR lpszClass = pCreate->lpcs->lpszClass;
        // The input-method window the system makes alongside the first top-level window is not ours.
        const bool bImeWindow =
            lpszClass != NULL && !IS_INTRESOURCE(lpszClass) && lstrcmpi(lpszClass, _T("IME")) == 0;
        if (!bImeWindow) {
            CWnd* pWndInit = pThreadState->m_pWndInit;
            // Cleared before anything else runs, so that a window created from PreSubclassWindow
            // is not taken for this one. The NULL also tells AfxUnhookWindowCreate that the object
            // was taken up.
            pThreadState->m_pWndInit = NULL;
            if (pWndInit->Attach(hWnd)) {
                pWndInit->PreSubclassWindow();
                WNDPROC afxWndProc = AfxGetAfxWndProc();
                WNDPROC oldWndProc = reinterpret_cast<WNDPROC>(
                    ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(afxWndProc)));
                // When the window class already names AfxWndProc there is no older procedure to
                // keep. Storing AfxWndProc itself would make DefWindowProc call back into it
                // without end.
                if (oldWndProc != afxWndProc)
                    *pWndInit->GetSuperWndProcAddr() = oldWndProc;
            }
            // The hook has done its work: left in place, it would be called for every window the new
            // one makes while it is being created (a dialog's controls), each call a round trip to the
            // window system.
            const LRESULT lResult = ::CallNextHookEx(pThreadState->m_hHookOldCbtFilter, code, wParam, lParam);
            // Comes after CallNextHookEx, because it clears the hook handle used in that call.
            AfxUnhookWindowCreate();
            return lResult;
        }
    }
    return ::CallNextHookEx(pThreadState->m_hHookOldCbtFilter, code, wParam, lParam);
}
} // namespace

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A message can still arrive for a window whose object is already detached; it then gets the
    // system's default handling.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AFXAPI AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

namespace {

// A template that places the dialog itself: a position other than (0, 0) or a centring style.
bool IsPlacedByTemplate(const CDialog& dialog)
{
    // A template in memory is preferred; otherwise the named resource is looked up. When neither
    // can be read, the dialog counts as not placed and may be centred.
    LPCDLGTEMPLATE lpTemplate = dialog.m_lpDialogTemplate;
    if (lpTemplate == NULL && dialog.m_lpszTemplateName != NULL) {
        HINSTANCE hInst = AfxFindResourceHandle(dialog.m_lpszTemplateName, RT_DIALOG);
        HRSRC hResource = ::FindResource(hInst, dialog.m_lpszTemplateName, RT_DIALOG);
        HGLOBAL hTemplate = hResource != NULL ? ::LoadResource(hInst, hResource) : NULL;
        lpTemplate = hTemplate != NULL ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : NULL;
    }
    if (lpTemplate == NULL)
        return false;
    DWORD dwStyle = lpTemplate->style;
    POINT ptOrigin = {lpTemplate->x, lpTemplate->y};
    // An extended template has 0xFFFF in its second word, where a plain one has the upper half of
    // its style. The position and style lie at other offsets there, so they are read again through
    // the extended header.
    if (reinterpret_cast<const WORD*>(lpTemplate)[1] == 0xFFFF) {
        const auto* pEx = reinterpret_cast<const DLGTEMPLATEEX_HEADER*>(lpTemplate);
        dwStyle = pEx->style;
        ptOrigin = {pEx->x, pEx->y};
    }
    return (dwStyle & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) != 0 || ptOrigin.x != 0 || ptOrigin.y != 0;
}

// A modal dialog that is still hidden after WM_INITDIALOG, did not move there and whose owner is
// disabled (or which has none) is centred over its owner, so that it does not open where the template
// left it, the screen's corner.
void AutoCenterDialog(CWnd* pWnd, const RECT& rectOld, DWORD dwStyleOld)
{
    // A dialog visible before or after WM_INITDIALOG has been shown where it stands, and a child
    // window is positioned by its parent; both are left alone.
    if ((dwStyleOld & WS_VISIBLE) != 0 || (pWnd->GetStyle() & (WS_VISIBLE | WS_CHILD)) != 0)
        return;
    RECT rect = {};
    ::GetWindowRect(pWnd->m_hWnd, &rect);
    // The handler moved the dialog itself, and its choice stands. A change of size alone does not
    // count.
    if (rect.left != rectOld.left || rect.top != rectOld.top)
        return;
    const HWND hOwner = ::GetWindow(pWnd->m_hWnd, GW_OWNER);
    // A modal dialog's owner is disabled while it is open, so an enabled owner means a modeless
    // dialog.
    if (hOwner != NULL && ::IsWindowEnabled(hOwner))
        return;
    if (!pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || IsPlacedByTemplate(*static_cast<CDialog*>(pWnd)))
        return;
    pWnd->CenterWindow();
}

} // namespace

// Besides AfxWndProc, idle updates call this directly, which delivers a message to an object
// without a trip through the system.
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    // Calls nest, since handlers send further messages. If a WM_PAINT handler causes a
    // WM_ERASEBKGND, the inner call puts the outer record back, and a later Default() in the paint
    // handler again passes on WM_PAINT.
    const MSG oldState = pThreadState->m_lastSentMsg;
    pThreadState->m_lastSentMsg.hwnd = hWnd;
    pThreadState->m_lastSentMsg.message = nMsg;
    pThreadState->m_lastSentMsg.wParam = wParam;
    pThreadState->m_lastSentMsg.lParam = lParam;

    LRESULT lResult;
    // C++ exceptions cannot cross the system's window-procedure frames: they end here.
    try {
        RECT rectOld = {};
        DWORD dwStyleOld = 0;
        // Position and style are taken before the handler runs, so that AutoCenterDialog can tell
        // whether the handler moved or showed the dialog.
        if (nMsg == WM_INITDIALOG) {
            ::GetWindowRect(hWnd, &rectOld);
            dwStyleOld = DWORD(::GetWindowLong(hWnd, GWL_STYLE));
        }
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
        // The handler may have destroyed the dialog, in which case there is nothing left to
        // centre.
        if (nMsg == WM_INITDIALOG && ::IsWindow(hWnd))
            AutoCenterDialog(pWnd, rectOld, dwStyleOld);
    } catch (CException* e) {
        // m_lastSentMsg still names this call's message, because nested calls restored it on their
        // way out.
        lResult = ProcessWndProcException(e, &pThreadState->m_lastSentMsg);
        e->Delete();
    }
    pThreadState->m_lastSentMsg = oldState;
    return lResult;
}

// Announces that the next window created on this thread belongs to pWnd. The hook covers this
// thread only and is reused if already set. Each call must be followed by the creation and then by
// AfxUnhookWindowCreate.
void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    if (pThreadState->m_pWndInit == pWnd)
        return;
    if (pThreadState->m_hHookOldCbtFilter == NULL) {
        pThreadState->m_hHookOldCbtFilter =
            ::SetWindowsHookEx(WH_CBT, &CbtFilterHook, NULL, ::GetCurrentThreadId());
        if (pThreadState->m_hHookOldCbtFilter == NULL)
            AfxThrowMemoryException();
    }
    pThreadState->m_pWndInit = pWnd;
}

// TRUE means the announced object was taken up by a window. On a successful creation it runs
// twice, first from the hook and then from the creator; the second call finds both fields NULL and
// answers TRUE again.
BOOL AFXAPI AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    if (pThreadState->m_hHookOldCbtFilter != NULL) {
        ::UnhookWindowsHookEx(pThreadState->m_hHookOldCbtFilter);
        pThreadState->m_hHookOldCbtFilter = NULL;
    }
    // The object is still waiting, so no window was made for it. It is dropped here, or the next
    // window created would be given to it.
    if (pThreadState->m_pWndInit != NULL) {
        pThreadState->m_pWndInit = NULL;
        return FALSE;
    }
    return TRUE;
}

// ---- creation, destruction and subclassing ----

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Plain windows made by Create are always children.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(UINT_PTR(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rectangle's edges become a position and a size: {10, 20, 110, 70} is passed on as x 10,
    // y 20, width 100, height 50.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(UINT_PTR(nID)), lpParam);
}

// The window is attached by the hook while CreateWindowEx runs, so m_hWnd is valid in the
// WM_CREATE handler, before this returns. On FALSE the object may already have deleted itself in
// PostNcDestroy, and callers must not rely on it.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != NULL) {
        ::SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    // The override may change any field, and CreateWindowEx below uses the changed values. A
    // refusal still leads to PostNcDestroy, so that objects which delete themselves there are not
    // leaked.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                                 cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Read at once, because removing the hook and PostNcDestroy may change the last error.
    const DWORD dwError = ::GetLastError();
    // A window never created leaves the hook pending: the object gets its PostNcDestroy all the same.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // If the window was attached but creation failed later, for example because WM_CREATE answered
    // -1, OnNcDestroy has already called PostNcDestroy. The object may be gone in either case, so
    // no member is used from here on.
    if (hWnd == NULL) {
        ::SetLastError(dwError);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without a class name the window gets the framework's default class, which is registered on
    // first need. An override that sets its own class should do so before calling this, or replace
    // the value afterwards.
    if (cs.lpszClass == NULL) {
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = _afxWnd;
    }
    return TRUE;
}

// The last call an object gets for its window, also when creation failed. A class whose objects
// live on the heap can override it with delete this.
void CWnd::PostNcDestroy() {}

// Called with m_hWnd already attached but the old window procedure still in place. For a window
// being created this comes before WM_CREATE.
void CWnd::PreSubclassWindow() {}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    // Handed out by address because callers both read and set it. While it is NULL, DefWindowProc
    // uses the system's default procedure.
    return &m_pfnSuper;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    HWND hWndOrig = m_hWnd;
    CHandleMap<CWnd, HWND>* pMap = afxMapHWND();
    // Determined before the call, since OnNcDestroy removes the map entry while the window is
    // being destroyed.
    const bool bPermanent = pMap != NULL && pMap->LookupPermanent(hWndOrig) == this;
    const BOOL bResult = ::DestroyWindow(hWndOrig);
    // 'this' may be deleted now (PostNcDestroy) when it was permanent; only then is the map asked.
    if (bPermanent) {
        if (CWnd* pStill = pMap->LookupPermanent(hWndOrig))
            pStill->Detach(); // the window went away without WM_NCDESTROY reaching us
    } else {
        // An object outside the map gets no WM_NCDESTROY, so nothing else would clear its handle.
        m_hWnd = NULL;
    }
    return bResult;
}

// Takes over an existing window: attach, tell the derived class, then swap the procedure. Since
// the window was created earlier, the object does not see its WM_CREATE. On failure the swap and
// the attachment are undone.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC afxWndProc = AfxGetAfxWndProc();
    WNDPROC oldWndProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(afxWndProc)));
    if (oldWndProc == NULL || oldWndProc == afxWndProc) {
        // Not a window of this process, or already a framework window of another object.
        if (oldWndProc != NULL)
            ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldWndProc));
        Detach();
        return FALSE;
    }
    // An old procedure that was stored before is kept; only an empty slot is filled.
    if (*GetSuperWndProcAddr() == NULL)
        *GetSuperWndProcAddr() = oldWndProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), int(nID));
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    // NULL when there is no window or no procedure to put back. The slot is emptied afterwards,
    // because SubclassWindow fills only an empty one and the object could otherwise carry a stale
    // procedure to its next window.
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    if (m_hWnd == NULL || *lplpfn == NULL)
        return NULL;
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*lplpfn));
    *lplpfn = NULL;
    return Detach();
}

// Handles the last message a window receives. The order matters: other references to this object
// go first, then the old procedure has its turn, then the handle is detached, and PostNcDestroy
// comes at the very end.
void CWnd::OnNcDestroy()
{
    if (CWinThread* pThread = AfxGetThread()) {
        if (pThread->m_pMainWnd == this) {
            // The application ends with its main window; another thread's main window ends that thread.
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        // This pointer and the ones below would otherwise outlive the object.
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    if (pThreadState->m_pLastHit == this) {
        CancelToolTips();
        pThreadState->m_pLastHit = NULL;
        pThreadState->m_nLastHit = -1;
    }

    ReleaseControls();
    // Let the original procedure see WM_NCDESTROY, then restore it unless someone subclassed after us.
    WNDPROC pfnWndProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
    // Passes on the recorded WM_NCDESTROY. The old procedure may change the window's procedure
    // while handling it, which is why the value was read just before and is compared right after.
    Default();
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == pfnWndProc) {
        WNDPROC pfnSuper = *GetSuperWndProcAddr();
        if (pfnSuper != NULL)
            ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnSuper));
    }
    // Detached first, so that an object deleted in PostNcDestroy has no window left for its
    // destructor to destroy.
    Detach();
    PostNcDestroy();
}

// ---- message dispatch ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An override of WindowProc sees messages before the message maps do. The result is OnWndMsg's
    // when it says TRUE, and the default procedure's otherwise.
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // For a subclassed control the old procedure holds the control's own behaviour, so it must get
    // what the handlers leave over.
    WNDPROC pfnSuper = *GetSuperWndProcAddr();
    if (pfnSuper != NULL)
        return ::CallWindowProc(pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, nMsg, wParam, lParam);
}

// Sends on the recorded message, not the handler's arguments: a handler that changes its
// parameters and then calls Default still passes on the original values.
LRESULT CWnd::Default()
{
    const MSG* pMsg = &AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

// TRUE means handled, with the answer in *pResult if the caller gave one. FALSE sends the message
// on to the default procedure. Commands and notifications take their own routes; the rest is
// looked up in the maps.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // A notification that names no sender cannot be reflected or routed, so it is left to the
        // default procedure.
        if (pNMHDR == NULL || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        // The control colour messages, from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC, share one map
        // entry. The original number is kept for the dispatch, which derives the control type from
        // it.
        const UINT nLookup =
            message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? UINT(WM_CTLCOLOR) : message;
        const AFX_MSGMAP_ENTRY* lpEntry = NULL;
        // Goes from the most derived map to the base and stops at the first entry found, so a
        // derived handler hides the base one. The base handler runs only if the derived handler
        // calls it.
        for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL && lpEntry == NULL;
             pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
            lpEntry = AfxFindMessageEntry(pMap->lpEntries, nLookup, 0, 0);
        if (lpEntry == NULL || !DispatchWindowMessage(lpEntry, message, wParam, lParam, &lResult))
            return FALSE;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

// Decodes wParam and lParam for the handler's signature. FALSE only where the handler's answer
// says "not handled" (a null brush from a reflected WM_CTLCOLOR).
BOOL CWnd::DispatchWindowMessage(const AFX_MSGMAP_ENTRY* lpEntry, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* pResult)
{
    AFX_PMSGW pfn = reinterpret_cast<AFX_PMSGW>(lpEntry->pfn);
    // Entries marked 0xC000 are for registered messages; their nSig is no signature, and the
    // handler takes WPARAM and LPARAM and returns an LRESULT.
    const UINT_PTR nSig = lpEntry->nMessage == 0xC000 ? UINT_PTR(AfxSig_l_w_l) : lpEntry->nSig;
    // The words are read as signed, because points left of or above the origin are negative: a low
    // word of 0xFFF6 is x = -10, not 65526.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    LRESULT& r = *pResult;
#define AFX_CALL(type) (this->*reinterpret_cast<type>(pfn))
    switch (nSig) {
    case AfxSig_l_w_l:
        r = AFX_CALL(LRESULT(CWnd::*)(WPARAM, LPARAM))(wParam, lParam);
        break;
    case AfxSig_v_v:
        // Handlers without a return value leave the result at the 0 that OnWndMsg started with.
        AFX_CALL(void(CWnd::*)())();
        break;
    case AfxSig_b_v:
        r = AFX_CALL(BOOL(CWnd::*)())();
        break;
    case AfxSig_u_v:
        r = AFX_CALL(UINT(CWnd::*)())();
        break;
    case AfxSig_l_v:
        r = AFX_CALL(LRESULT(CWnd::*)())();
        break;
    case AfxSig_i_CREATE:
        r = AFX_CALL(int(CWnd::*)(LPCREATESTRUCT))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_b_CREATE:
        r = AFX_CALL(BOOL(CWnd::*)(LPCREATESTRUCT))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_v_u_ii:
        // These words are sizes and stay unsigned, while the next case treats them as signed
        // positions: 0xFFFF is 65535 here and -1 there.
        AFX_CALL(void(CWnd::*)(UINT, int, int))(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_v_ii:
        AFX_CALL(void(CWnd::*)(int, int))(short(LOWORD(lParam)), short(HIWORD(lParam)));
        break;
    case AfxSig_v_u_pt:
        AFX_CALL(void(CWnd::*)(UINT, CPoint))(UINT(wParam), point);
        break;
    case AfxSig_b_u_s_pt:
        // The upper word is signed: a wheel turned back one notch brings 0xFF88, which is -120.
        r = AFX_CALL(BOOL(CWnd::*)(UINT, short, CPoint))(LOWORD(wParam), short(HIWORD(wParam)), point);
        break;
    case AfxSig_v_u_s_pt:
        AFX_CALL(void(CWnd::*)(UINT, short, CPoint))(LOWORD(wParam), short(HIWORD(wParam)), point);
        break;
    case AfxSig_v_u_u_u:
        AFX_CALL(void(CWnd::*)(UINT, UINT, UINT))(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_v_W: {
        // The capture change names the new owner in lParam; the focus and palette messages use wParam.
        const WPARAM hWndOther = message == WM_CAPTURECHANGED ? WPARAM(lParam) : wParam;
        AFX_CALL(void(CWnd::*)(CWnd*))(CWnd::FromHandle(reinterpret_cast<HWND>(hWndOther)));
        break;
    }
    case AfxSig_b_D:
        r = AFX_CALL(BOOL(CWnd::*)(CDC*))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_h_D_W_u:
        // The control type is the distance from WM_CTLCOLORMSGBOX, so WM_CTLCOLOREDIT arrives as 1
        // and WM_CTLCOLORSTATIC as 6.
        r = reinterpret_cast<LRESULT>(AFX_CALL(HBRUSH(CWnd::*)(CDC*, CWnd*, UINT))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
            message - WM_CTLCOLORMSGBOX));
        break;
    case AfxSig_h_D_u: {
        const AFX_CTLCOLOR* pCtl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
        // Lends the caller's device context to a local object for the time of the call. The
        // handles are cleared afterwards, so that the destructor does not release a context that
        // belongs to someone else.
        CDC dcTemp;
        dcTemp.m_hDC = dcTemp.m_hAttribDC = pCtl->hDC;
        HBRUSH hBrush = AFX_CALL(HBRUSH(CWnd::*)(CDC*, UINT))(&dcTemp, pCtl->nCtlType);
        dcTemp.m_hDC = dcTemp.m_hAttribDC = NULL;
        if (hBrush == NULL)
            return FALSE;
        r = reinterpret_cast<LRESULT>(hBrush);
        break;
    }
    case AfxSig_v_u_W_b:
        AFX_CALL(void(CWnd::*)(UINT, CWnd*, BOOL))
        (LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case AfxSig_v_b_dw:
        AFX_CALL(void(CWnd::*)(BOOL, DWORD))(BOOL(wParam), DWORD(lParam));
        break;
    case AfxSig_i_W_u_u:
        r = AFX_CALL(int(CWnd::*)(CWnd*, UINT, UINT))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                                                      LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_b_W_u_u:
        r = AFX_CALL(BOOL(CWnd::*)(CWnd*, UINT, UINT))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                                                       LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_l_pt:
        r = AFX_CALL(LRESULT(CWnd::*)(CPoint))(point);
        break;
    case AfxSig_v_b_NCCALC:
        AFX_CALL(void(CWnd::*)(BOOL, NCCALCSIZE_PARAMS*))
        (BOOL(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        break;
    case AfxSig_b_b:
        r = AFX_CALL(BOOL(CWnd::*)(BOOL))(BOOL(wParam));
        break;
    case AfxSig_v_b:
        AFX_CALL(void(CWnd::*)(BOOL))(BOOL(wParam));
        break;
    case AfxSig_v_MINMAX:
        AFX_CALL(void(CWnd::*)(MINMAXINFO*))(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_v_POS:
        AFX_CALL(void(CWnd::*)(WINDOWPOS*))(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case AfxSig_v_b_u:
        AFX_CALL(void(CWnd::*)(BOOL, UINT))(BOOL(wParam), UINT(lParam));
        break;
    case AfxSig_v_u_u_SB:
        AFX_CALL(void(CWnd::*)(UINT, UINT, CScrollBar*))
        (LOWORD(wParam), HIWORD(wParam),
         reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    case AfxSig_v_u_u:
        AFX_CALL(void(CWnd::*)(UINT, UINT))(LOWORD(wParam), HIWORD(wParam));
        break;
    case AfxSig_v_i_DRAW:
        AFX_CALL(void(CWnd::*)(int, LPDRAWITEMSTRUCT))
        (int(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // The handler returns nothing, so TRUE is filled in to tell the sender that the message
        // was processed. The measure and delete cases do the same.
        r = TRUE;
        break;
    case AfxSig_v_i_MEASURE:
        AFX_CALL(void(CWnd::*)(int, LPMEASUREITEMSTRUCT))
        (int(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case AfxSig_i_i_COMPARE:
        r = AFX_CALL(int(CWnd::*)(int, LPCOMPAREITEMSTRUCT))(int(wParam),
                                                             reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_v_i_DELETE:
        AFX_CALL(void(CWnd::*)(int, LPDELETEITEMSTRUCT))
        (int(wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case AfxSig_v_DRAW:
        AFX_CALL(void(CWnd::*)(LPDRAWITEMSTRUCT))(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case AfxSig_v_MEASURE:
        AFX_CALL(void(CWnd::*)(LPMEASUREITEMSTRUCT))(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case AfxSig_i_COMPARE:
        r = AFX_CALL(int(CWnd::*)(LPCOMPAREITEMSTRUCT))(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_v_DELETE:
        AFX_CALL(void(CWnd::*)(LPDELETEITEMSTRUCT))(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case AfxSig_v_W_pt:
        AFX_CALL(void(CWnd::*)(CWnd*, CPoint))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), point);
        break;
    case AfxSig_v_u_sz:
        AFX_CALL(void(CWnd::*)(UINT, LPCTSTR))(UINT(wParam), reinterpret_cast<LPCTSTR>(lParam));
        break;
    case AfxSig_v_u_l:
        AFX_CALL(void(CWnd::*)(UINT, LPARAM))(UINT(wParam), lParam);
        break;
    case AfxSig_v_M_u_b:
        AFX_CALL(void(CWnd::*)(CMenu*, UINT, BOOL))
        (CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_v_M:
        AFX_CALL(void(CWnd::*)(CMenu*))(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        break;
    case AfxSig_v_u_u_hM:
        AFX_CALL(void(CWnd::*)(UINT, UINT, HMENU))
        (LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case AfxSig_l_u_u_M:
        r = AFX_CALL(LRESULT(CWnd::*)(UINT, UINT, CMenu*))(
            LOWORD(wParam), HIWORD(wParam), CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
        break;
    case AfxSig_v_u_W:
        AFX_CALL(void(CWnd::*)(UINT, CWnd*))(UINT(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        break;
    case AfxSig_v_up:
        AFX_CALL(void(CWnd::*)(UINT_PTR))(UINT_PTR(wParam));
        break;
    case AfxSig_v_u_RECT:
        AFX_CALL(void(CWnd::*)(UINT, LPRECT))(UINT(wParam), reinterpret_cast<LPRECT>(lParam));
        r = TRUE;
        break;
    case AfxSig_v_i_STYLE:
        AFX_CALL(void(CWnd::*)(int, LPSTYLESTRUCT))(int(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam));
        break;
    case AfxSig_b_HELPINFO:
        r = AFX_CALL(BOOL(CWnd::*)(HELPINFO*))(reinterpret_cast<HELPINFO*>(lParam));
        break;
    case AfxSig_b_W_COPY:
        r = AFX_CALL(BOOL(CWnd::*)(CWnd*, COPYDATASTRUCT*))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                                                            reinterpret_cast<COPYDATASTRUCT*>(lParam));
        break;
    case AfxSig_v_DROP:
        AFX_CALL(void(CWnd::*)(HDROP))(reinterpret_cast<HDROP>(wParam));
        break;
    default:
        // A command signature in a window-message entry is a fault of the table.
        AfxThrowNotSupportedException();
    }
#undef AFX_CALL
    return TRUE;
}

// ---- reflection and command routing ----

namespace {
// Records whether an update handler disabled a command, without touching any menu or control.
class CTestCmdUI : public CCmdUI
{
public:
    // Starts as enabled, so that a command without an update handler counts as allowed.
    CTestCmdUI() : m_bEnabled(TRUE) {}
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        // Marks that a handler has decided, as a real command object would.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL m_bEnabled;
};
} // namespace

// The low word of wParam is the command id, the high word the notification code, and lParam the
// control, or NULL for menus and accelerators. TRUE stops the search for a handler.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);

    if (hWndCtrl == NULL) {
        // A menu command or accelerator: a command that has become disabled meanwhile is dropped.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // Runs the command's update handler now, because the state shown in the menu may be out of
        // date and an accelerator does not show any.
        OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, NULL);
        if (!state.m_bEnabled)
            return TRUE;
        // The high word only tells a menu (0) from an accelerator (1), so it is replaced by the
        // code that command handlers are entered under.
        nCode = CN_COMMAND;
    } else {
        // A control notification goes to the control first.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    // Handlers get both the notification and the place for their answer through this one
    // structure.
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // Packs two numbers into one code: NM_CLICK (-2) gives the low word 0xFFFE, WM_NOTIFY the high
    // word 0x004E, together 0x004EFFFE. The message in the high word keeps notification entries
    // apart from command entries.
    return OnCmdMsg(UINT(pNMHDR->idFrom), int(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, NULL);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only a child with an attached object can take its message back; for another window the
    // answer is FALSE and the parent goes on.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != NULL && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Gives the child the message its parent is handling right now, so it must be called from
    // within that handling. It is copied because handlers may send messages that overwrite the
    // record.
    const MSG msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

// The place for a control class to override and take its reflected messages before the message map
// is asked.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the child. Messages are moved up by WM_REFLECT_BASE, so that a control's handler for its
// own reflected message is not confused with the same message sent by its children. FALSE leaves
// the message to the parent.
BOOL CWnd::ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (uMsg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // Called with the class name, so an override of OnWndMsg is bypassed; the derived message
        // maps are still searched.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + uMsg, wParam, lParam, pResult);
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        // The id is 0 because the control answers for itself, whatever id it has in the parent.
        // Naming CCmdTarget keeps the search in this object's maps and off any derived routing.
        if (!CCmdTarget::OnCmdMsg(0, int(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)), NULL, NULL))
            return FALSE;
        if (pResult != NULL)
            *pResult = 1;
        return TRUE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // Gives handlers a place to write to when the caller wants no result.
        LRESULT lResultUnused = 0;
        AFX_NOTIFY notify = {pResult != NULL ? pResult : &lResultUnused, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, int(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                    NULL);
    }
    default:
        if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC) {
            // Packs the values into one structure that travels in lParam. m_hWnd is the control
            // itself, since this code runs on the child.
            AFX_CTLCOLOR ctl = {m_hWnd, reinterpret_cast<HDC>(wParam), uMsg - WM_CTLCOLORMSGBOX};
            return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), pResult);
        }
        return FALSE;
    }
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT lResult = 0;
    // TRUE here means that the child supplied a brush; a null brush counts as not handled and
    // leads to the default colours.
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg(&lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // For a menu, hwndItem holds the menu handle instead of a window. Only a menu with an
        // attached object can draw itself.
        if (CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The struct names the control only by id; during its own creation the control may not be a
        // child yet, but then it is the window the creation hook attached last.
        CWnd* pChild = GetDescendantWindow(int(lpMeasureItemStruct->CtlID), TRUE);
        if (pChild != NULL && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    // Unlike the drawing messages this one needs an answer, the order of the two items, so the
    // child's result is carried back.
    LRESULT lResult = 0;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return int(lResult);
    return int(Default());
}

void CWnd::OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // A null pScrollBar stands for the window's own scroll bar, which has no child window to
    // reflect to.
    if (pScrollBar != NULL && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // Only for creation and destruction does lParam hold the child's handle. For mouse clicks it
    // holds coordinates, which must not be taken for a window.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

// ---- pre-translation ----

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // Lets the tool tips see the message without using it up: the answer stays FALSE and the walk
    // goes on to the parents.
    if (m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS))
        FilterToolTipMessage(pMsg);
    return FALSE;
}

// Offers a message to its target window and then to each parent, so the innermost window decides
// first. hWndStop is still asked itself; when it is NULL or not among the parents, the walk goes
// up to the top.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Only keyboard and mouse messages go to the system's dialog handling. Others return FALSE and are
// dispatched normally.
BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
        (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
        return FALSE;
    return IsDialogMessage(lpMsg);
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg)
{
    return ::IsDialogMessage(m_hWnd, lpMsg);
}

namespace {
// With bOnlyPerm the object is called directly and windows without one are skipped. Otherwise
// every window gets the message through the system.
void SendMessageToOne(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bOnlyPerm)
{
    if (bOnlyPerm) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd))
            AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
    } else {
        ::SendMessage(hWnd, message, wParam, lParam);
    }
}

BOOL CALLBACK CollectDescendant(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    // TRUE keeps the enumeration going.
    return TRUE;
}
} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    if (!bDeep) {
        // Only direct children, in z-order from the top. The next sibling is asked for after the
        // send, so a child should not destroy itself in answer to this message.
        for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
             hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
            SendMessageToOne(hWndChild, message, wParam, lParam, bOnlyPerm);
        return;
    }
    // Every descendant, each before its own children, listed first: walked by GetWindow, each window
    // cost two requests to the window system, listed it costs one. The idle update walks them all
    // after every burst of input.
    std::vector<HWND> descendants;
    ::EnumChildWindows(m_hWnd, &CollectDescendant, reinterpret_cast<LPARAM>(&descendants));
    // The list is a snapshot: handling the message in one window may destroy others that are still
    // listed, so each is checked before use.
    for (HWND hWnd : descendants)
        if (::IsWindow(hWnd))
            SendMessageToOne(hWnd, message, wParam, lParam, bOnlyPerm);
}

// Refreshes the state of each child control. The control itself is asked first, then this window's
// own maps, and only then pTarget through DoUpdate. The first two end the search if they handle
// the update.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        // One wrapper is reused for all children; it is never attached, so it only lends the
        // handle to the update handlers.
        wndTemp.m_hWnd = hWndChild;
        state.m_nID = UINT(::GetDlgCtrlID(hWndChild));
        state.m_pOther = &wndTemp;
        // A control may update itself (ON_UPDATE_COMMAND_UI_REFLECT), asked directly without routing.
        CWnd* pCtrl = FromHandlePermanent(hWndChild);
        if (pCtrl != NULL &&
            pCtrl->CCmdTarget::OnCmdMsg(0, int(MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE)), &state, NULL))
            continue;
        if (CCmdTarget::OnCmdMsg(state.m_nID, int(CN_UPDATE_COMMAND_UI), &state, NULL))
            continue;
        // Only push buttons and plain check boxes or radio buttons are disabled for lack of a handler.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            // Edit fields, lists and the like do not report DLGC_BUTTON and are never disabled for
            // lack of a handler.
            if ((::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
                bDisable = FALSE;
            } else {
                // The low four bits of a button's style are its kind.
                const UINT nStyle = UINT(::GetWindowLongPtr(hWndChild, GWL_STYLE) & 0x0F);
                if (nStyle == UINT(BS_AUTOCHECKBOX) || nStyle == UINT(BS_AUTO3STATE) ||
                    nStyle == UINT(BS_GROUPBOX) || nStyle == UINT(BS_AUTORADIOBUTTON))
                    bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
    }
    // Drops the borrowed handle before the wrapper is destroyed.
    wndTemp.m_hWnd = NULL;
}

// ---- the modal loop ----

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Showing is put off until the queue is first empty, so that the window appears after its
    // start-up messages have been handled. A window already visible needs no showing.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    // WF_MODALLOOP marks that the loop is running, WF_CONTINUEMODAL that it should go on. Only the
    // second is cleared by EndModalLoop; the loop clears both when it leaves.
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;

    for (;;) {
        // Idle work while the queue is empty: show the window, tell the parent, kick idle handlers.
        while (bIdle && !::PeekMessage(pMsg, NULL, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The parent hears of each idle period once, as the count is 0 only in its first
            // round.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // Idle work goes on as long as the window answers WM_KICKIDLE with nonzero, and each
            // round passes a higher count.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        // Pump while messages are there.
        do {
            if (!AfxPumpMessage()) {
                // WM_QUIT ends the loop and is passed on to the outer loop.
                AfxPostQuitMessage(int(pMsg->wParam));
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // System messages such as these can keep the queue from running empty, so the window
            // is shown now without waiting for idle time.
            if (bShowIdle && (pMsg->message == 0x118 || pMsg->message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Tested after each message, since a handler may have called EndModalLoop. Messages
            // still queued then are left for the outer loop.
            if (!ContinueModal()) {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            // Paint messages and repeated mouse moves do not start another round of idle work.
            if (AfxIsIdleMessage(pMsg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(pMsg, NULL, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored before the flag is cleared, so the loop finds the result when it leaves. A second
    // call changes the result but posts no further wake-up.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wakes the loop if it waits in GetMessage.
        PostMessage(WM_NULL);
    }
}

// ---- layout ----

void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    HWND hWndParent = ::GetParent(hWnd);
    // Without a deferred-move handle the layout is only being measured, or an earlier
    // DeferWindowPos failed; no window is moved then.
    if (lpLayout != NULL && lpLayout->hDWP == NULL)
        return;
    // The old rectangle is converted to the parent's client coordinates, the system lpRect uses. A
    // window already in place is skipped, which saves a move and a repaint.
    CRect rectOld;
    ::GetWindowRect(hWnd, rectOld);
    ::MapWindowPoints(NULL, hWndParent, reinterpret_cast<LPPOINT>(&rectOld), 2);
    if (::EqualRect(rectOld, lpRect))
        return;
    // DeferWindowPos may return a different handle, so the new one must replace the old for the
    // next call.
    if (lpLayout != NULL)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, NULL, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(hWnd, NULL, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
}

namespace {
// The one child WM_SIZEPARENT goes to (a window object of this thread with an id in the range) and the
// left-over child, found among the thread's window objects: walking the children asks the window
// manager once per child. False when two or more bars take part, or two left-over children: then
// their z-order, which only the window manager knows, decides, and the caller walks the children. A
// left-over child that is no window object is looked up only when it is to be placed.
bool FindRepositionChildren(HWND hWndParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver,
                            bool bPlaceLeftOver, HWND& hWndBar, HWND& hWndLeftOver)
{
    hWndBar = hWndLeftOver = NULL;
    int nBars = 0, nLeftOvers = 0;
    if (CHandleMap<CWnd, HWND>* pMap = afxMapHWND())
        pMap->ForEachPermanent([&](HWND hWnd, CWnd*) {
            // GetAncestor gives the true parent. GetParent would also give the owner of a popup,
            // which takes no part in the layout.
            if (::GetAncestor(hWnd, GA_PARENT) != hWndParent)
                return;
            const UINT nIDC = UINT(::GetDlgCtrlID(hWnd));
            // The left-over id is tested first, so it may lie inside the range of bar ids without
            // being taken for a bar.
            if (nIDC == nIDLeftOver) {
                hWndLeftOver = hWnd;
                ++nLeftOvers;
            } else if (nIDC >= nIDFirst && nIDC <= nIDLast) {
                hWndBar = hWnd;
                ++nBars;
            }
        });
    if (nBars > 1 || nLeftOvers > 1)
        return false;
    // The left-over child need not be a window object.
    if (hWndLeftOver == NULL && bPlaceLeftOver)
        hWndLeftOver = ::GetDlgItem(hWndParent, int(nIDLeftOver));
    return true;
}
} // namespace

// Shares the client area out among the bars and gives the remainder to one window. The bars work
// one after another on the same layout structure: if a bar at the top takes 30 from {0, 0, 400,
// 300}, the next one finds {0, 30, 400, 300}. Their order therefore decides who gets the corners.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    HWND hWndLeftOver = NULL;
    layout.bStretch = bStretch;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // The flag for leaving the left-over window alone can be combined with a mode, so it is taken
    // out before modes are compared.
    const UINT nMode = nFlags & ~reposNoPosLeftOver;
    const bool bPlaceLeftOver = nMode != reposQuery && !(nFlags & reposNoPosLeftOver);
    HWND hWndBar = NULL;
    const bool bFound =
        FindRepositionChildren(m_hWnd, nIDFirst, nIDLast, nIDLeftOver, bPlaceLeftOver, hWndBar, hWndLeftOver);
    // No batch is opened for a mere query or when nothing is there to move. The 8 is only a first
    // estimate; the batch grows as needed.
    if (nMode != reposQuery && (!bFound || hWndBar != NULL || hWndLeftOver != NULL))
        layout.hDWP = ::BeginDeferWindowPos(8);

    if (bFound) {
        if (hWndBar != NULL)
            ::SendMessage(hWndBar, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    } else {
        // The search may have stopped with one of several candidates, so the walk starts afresh.
        // If several children have the left-over id, the lowest in z-order is used.
        hWndLeftOver = NULL;
        for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
             hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
            const UINT nIDC = UINT(::GetDlgCtrlID(hWndChild));
            if (nIDC == nIDLeftOver)
                hWndLeftOver = hWndChild;
            else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hWndChild) != NULL)
                ::SendMessage(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
    }

    // Nothing has been moved. With bStretch the caller gets the area left over by the bars;
    // without it, the space the bars need: a total of 400 by 30 gives {0, 0, 400, 30}. lpRectParam
    // must not be null here.
    if (nMode == reposQuery) {
        if (bStretch) {
            ::CopyRect(lpRectParam, &layout.rect);
        } else {
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }
    // The four values are border widths, not a rectangle: {2, 2, 2, 2} turns {0, 30, 400, 300}
    // into {2, 32, 398, 298}.
    if (nMode == reposExtra && lpRectParam != NULL) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (hWndLeftOver != NULL && bPlaceLeftOver) {
        CRect rect(layout.rect);
        // The left-over window's client area takes the rest: its frame goes around it.
        CWnd wndLeftOver(hWndLeftOver);
        wndLeftOver.CalcWindowRect(rect);
        // The wrapper only borrowed the handle.
        wndLeftOver.m_hWnd = NULL;
        AfxRepositionWindow(&layout, hWndLeftOver, rect);
    }
    // The windows collected so far all move here in one step, which avoids repainting between the
    // single moves.
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

// Widens a client rectangle in place to the window rectangle around it, from the window's own
// styles. With nAdjustType 0 the sunken client edge is not counted. A menu bar is not allowed for.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    // Without an alternate, a child is centred over its parent and a top-level window over its
    // owner.
    if (hWndCenter == NULL)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rectDlg, rectArea, rectCenter;
    GetWindowRect(rectDlg);
    if (dwStyle & WS_CHILD) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, rectArea);
        if (hWndCenter != NULL)
            ::GetClientRect(hWndCenter, rectCenter);
        else
            rectCenter = rectArea;
        // A child's position is given in its parent's client coordinates, so the centring window's
        // area must be converted to them.
        if (hWndCenter != NULL)
            ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rectCenter), 2);
    } else {
        // A top-level window is kept within the work area of one monitor, without the taskbar: the
        // one that holds the centring window, or failing that the window itself.
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        HMONITOR hMonitor =
            ::MonitorFromWindow(hWndCenter != NULL ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        ::GetMonitorInfo(hMonitor, &info);
        rectArea = info.rcWork;
        // A hidden or minimized owner has no useful place on the screen, so the middle of the work
        // area is used.
        if (hWndCenter != NULL && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, rectCenter);
        else
            rectCenter = rectArea;
    }
    // An owner from 100 to 500 has its middle at 300; a dialog 200 wide then starts at 200.
    int xLeft = (rectCenter.left + rectCenter.right) / 2 - rectDlg.Width() / 2;
    int yTop = (rectCenter.top + rectCenter.bottom) / 2 - rectDlg.Height() / 2;
    if (xLeft + rectDlg.Width() > rectArea.right)
        xLeft = rectArea.right - rectDlg.Width();
    // The left and top limits are applied last, so a window larger than the area keeps its upper
    // left corner, and with it the caption, in view.
    if (xLeft < rectArea.left)
        xLeft = rectArea.left;
    if (yTop + rectDlg.Height() > rectArea.bottom)
        yTop = rectArea.bottom - rectDlg.Height();
    if (yTop < rectArea.top)
        yTop = rectArea.top;
    // The size of -1 is ignored because of SWP_NOSIZE.
    SetWindowPos(NULL, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- relations and small helpers ----

HWND PASCAL CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop)
{
    // Finds a window fit to own a dialog or message box. If pWndTop is given, it may also disable
    // the topmost window; the caller must enable the window returned in *pWndTop again afterwards.
    HWND hWnd = hParent;
    if (hWnd == NULL) {
        // The thread's main window when it belongs to this thread (an owner on another thread would tie
        // the two threads' input together), else this thread's active window.
        CWnd* pMainWnd = AfxGetMainWnd();
        HWND hMainWnd = pMainWnd->GetSafeHwnd();
        if (hMainWnd != NULL && ::GetWindowThreadProcessId(hMainWnd, NULL) == ::GetCurrentThreadId())
            hWnd = hMainWnd;
        else
            hWnd = ::GetActiveWindow();
    }
    // A child window cannot own a popup, so the search climbs to the first window that is not a
    // child.
    while (hWnd != NULL && (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    for (HWND hWndTemp = hWnd; hWndTemp != NULL; hWndTemp = ::GetParent(hWndTemp))
        hWndTop = hWndTemp;
    // When the caller named no parent, a popup already open over the main window becomes the
    // owner, so that the new dialog comes in front of it.
    if (hParent == NULL && hWnd != NULL)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop != NULL) {
        // The system disables only the direct owner of a modal dialog. If the chain has a
        // different window at its top, that one is disabled here; NULL tells the caller that there
        // is nothing to enable again.
        if (hWndTop != NULL && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        } else {
            *pWndTop = NULL;
        }
    }
    return hWnd;
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    return CWnd::FromHandle(GetSafeOwner_(pParent->GetSafeHwnd(), pWndTop));
}

CWnd* CWnd::GetOwner() const
{
    // An owner set in the object takes precedence over the system's. A window with neither, such
    // as an ordinary child, counts its parent as owner.
    if (m_hWndOwner != NULL)
        return CWnd::FromHandle(m_hWndOwner);
    HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    return hWndOwner != NULL ? CWnd::FromHandle(hWndOwner) : GetParent();
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWndParent = m_hWnd;
    // GetParent gives the owner for a popup, so this climbs through owners as well as parents.
    // GetTopLevelOwner follows owners only, and for a child window ends at the window itself.
    for (HWND hWndT = ::GetParent(hWndParent); hWndT != NULL; hWndT = ::GetParent(hWndT))
        hWndParent = hWndT;
    return CWnd::FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    HWND hWndOwner = m_hWnd;
    for (HWND hWndT = ::GetWindow(hWndOwner, GW_OWNER); hWndT != NULL; hWndT = ::GetWindow(hWndT, GW_OWNER))
        hWndOwner = hWndT;
    return CWnd::FromHandle(hWndOwner);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts at the parent, so a frame does not find itself. GetTopLevelFrame relies on this to
    // climb without looping.
    for (CWnd* pParentWnd = GetParent(); pParentWnd != NULL; pParentWnd = pParentWnd->GetParent())
        if (pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParentWnd);
    return NULL;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* pFrameWnd = IsKindOf(RUNTIME_CLASS(CFrameWnd))
                               ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                               : GetParentFrame();
    // Climbs from frame to enclosing frame until none is left. The result is NULL if the window is
    // neither a frame nor inside one.
    while (pFrameWnd != NULL) {
        CFrameWnd* pTemp = pFrameWnd->GetParentFrame();
        if (pTemp == NULL)
            break;
        pFrameWnd = pTemp;
    }
    return pFrameWnd;
}

// Searches by id, direct children first and then each child's subtree. With bOnlyPerm the result
// is NULL for a matching window that has no attached object.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    HWND hWndChild = ::GetDlgItem(m_hWnd, nID);
    if (hWndChild != NULL) {
        if (::GetTopWindow(hWndChild) != NULL) {
            // A child with this id that has children of its own may be a pane holding the real target.
            CWnd wndChild(hWndChild);
            CWnd* pWnd = wndChild.GetDescendantWindow(nID, bOnlyPerm);
            // Unlike the real window, the wrapper goes away here, so it must let go of the handle
            // first.
            wndChild.m_hWnd = NULL;
            if (pWnd != NULL)
                return pWnd;
        }
        return bOnlyPerm ? FromHandlePermanent(hWndChild) : CWnd::FromHandle(hWndChild);
    }
    for (hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        CWnd wndChild(hWndChild);
        CWnd* pWnd = wndChild.GetDescendantWindow(nID, bOnlyPerm);
        wndChild.m_hWnd = NULL;
        if (pWnd != NULL)
            return pWnd;
    }
    return NULL;
}

// Removes first and then adds, so a bit in both masks ends up set: style 0x5 with remove 0x4 and
// add 0x6 becomes 0x7. FALSE means that nothing needed changing, not that something failed.
BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = DWORD(::GetWindowLongPtr(hWnd, GWL_STYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtr(hWnd, GWL_STYLE, LONG_PTR(dwNewStyle));
    // Some styles show only after SetWindowPos has been called; callers pass SWP_FRAMECHANGED for
    // that. With 0 the style is changed silently.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Works as ModifyStyle does, on the extended style.
BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = DWORD(::GetWindowLongPtr(hWnd, GWL_EXSTYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtr(hWnd, GWL_EXSTYLE, LONG_PTR(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length may exceed the text's real length, so ReleaseBuffer afterwards cuts the
    // string at its terminator. The extra 1 in the call is room for that terminator.
    const int nLength = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBufferSetLength(nLength), nLength + 1);
    rString.ReleaseBuffer();
}

// The result is the number of characters. Both a missing control and an empty one give 0 and an
// empty string.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == NULL)
        return 0;
    const int nLength = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, rString.GetBufferSetLength(nLength), nLength + 1);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

// The ids must be consecutive and both ends are included. 0 means that no button is checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++)
        if (IsDlgButtonChecked(nID))
            return nID;
    return 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszCaption == NULL)
        lpszCaption = AfxGetAppName();
    return ::MessageBox(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

// Sets the size and mask itself, so a caller need not fill the structure. Only the fields named by
// nMask are valid afterwards.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// The caller must set fMask. The system call returns the scroll position, which may well be 0 and
// says nothing about success, so it is not passed on.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The thumb stops before nMax when it has a page size: a range of 0 to 100 with a page of 10
    // gives 100 - 9 = 91.
    const int nLimit = info.nMax - (info.nPage > 0 ? int(info.nPage) - 1 : 0);
    // A page larger than the range would give a limit below the minimum; nothing can be scrolled
    // then.
    return nLimit > info.nMin ? nLimit : info.nMin;
}

// Moves data between controls and members, from the controls when bSaveAndValidate is TRUE. A
// field that fails ends the exchange by an exception, so fields before it may already be stored
// when this returns FALSE.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        // The user has been told already; the failing control has the focus.
        e->Delete();
    } catch (CException* e) {
        if (bSaveAndValidate)
            e->ReportError(MB_ICONEXCLAMATION | MB_OK);
        e->Delete();
    }
    return FALSE;
}
