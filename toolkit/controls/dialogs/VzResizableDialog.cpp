// CVzResizableDialog, in sections: construction; anchoring by id; the window procedure and idle
// updates; the hook spy (focus memory); key translation (bars, Tab). The tab-stop search is in
// VzResizableDialogTabStops.cpp.
#include "VzResizableDialog.h"

#include <afxpriv.h>

#include <afxext.h>

IMPLEMENT_DYNCREATE(CVzResizableDialog, CVzResDlg)

namespace {

// While a Tab press moves the focus: the dialog that receives it looks for its first (or last) tab
// stop instead of restoring its remembered control.
bool g_bTabNavigationInProgress = false;
bool g_bTabNavigationBackwards = false;

CControlBar* ControlBarOf(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(pWnd)
                                                                      : NULL;
}

// The framework's idle test without its bookkeeping (which belongs to the message loop): a mouse move
// to where the cursor already was, a paint or a caret blink is no reason for an update.
bool IsIdleMessage(const MSG& msg)
{
    constexpr UINT kCaretBlink = 0x0118;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        const _AFX_THREAD_STATE* pState = AfxGetThreadState();
        return !(pState->m_ptCursorLast == CPoint(msg.pt) && pState->m_nMsgLast == msg.message);
    }
    return msg.message != WM_PAINT && msg.message != kCaretBlink;
}

bool IsInside(HWND hWndAncestor, HWND hWnd)
{
    return hWnd != NULL && ::IsChild(hWndAncestor, hWnd);
}

} // namespace

bool CVzResizableDialog::g_bTabNavigationDefault = true;

// ---- construction ----

CVzResizableDialog::CVzResizableDialog() : m_bTabNavigation(g_bTabNavigationDefault)
{
    m_bGripperShown = true;
}

CVzResizableDialog::CVzResizableDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CBaseLayers(nIDTemplate, pParentWnd), m_bTabNavigation(g_bTabNavigationDefault)
{
    m_bGripperShown = true;
}

void CVzResizableDialog::PreSubclassWindow()
{
    CBaseLayers::PreSubclassWindow();
    m_bInSizeMove = false;
    RegisterSpy(kHookSpyMask, true);
    m_bIdleUpdateEnabled = true;
    EnableToolTips(TRUE);
}

void CVzResizableDialog::PostNcDestroy()
{
    m_bInSizeMove = false;
    UnregisterSpy(kAllBits);
    CBaseLayers::PostNcDestroy();
}

// An embedded page is never ended by Enter or Esc.
void CVzResizableDialog::OnOK()
{
    if (!(GetStyle() & WS_CHILD))
        CBaseLayers::OnOK();
}

void CVzResizableDialog::OnCancel()
{
    if (!(GetStyle() & WS_CHILD))
        CBaseLayers::OnCancel();
}

// ---- anchoring by id ----

// The framework hosts no ActiveX controls, so children are found with GetDlgItem alone.
bool CVzResizableDialog::AnchorControlById(UINT nID, POINT ptLeftTop, POINT ptRightBottom)
{
    if ((ptLeftTop.x == -1 && ptLeftTop.y == -1) || m_hWnd == NULL || !::IsWindow(m_hWnd))
        return false;
    const HWND hWndChild = ::GetDlgItem(m_hWnd, int(nID));
    if (hWndChild == NULL || !::IsWindow(hWndChild))
        return false;
    return AnchorControl(hWndChild, ptLeftTop, ptRightBottom);
}

// ---- the window procedure and idle updates ----

bool CVzResizableDialog::IsVisibleAndEnabled() const
{
    return ::IsWindowVisible(m_hWnd) && ::IsWindowEnabled(m_hWnd);
}

// The dialog window itself got the focus: hand it on to a control.
bool CVzResizableDialog::OnSetFocusToDialog()
{
    if (m_bTabNavigation && g_bTabNavigationInProgress) {
        if (const HWND hNext = stat_FindNextTabStop(m_hWnd, m_hWnd, NULL, g_bTabNavigationBackwards)) {
            ::SetFocus(hNext);
            return true;
        }
    } else if (m_hWndRememberedFocus != NULL && ::IsWindow(m_hWndRememberedFocus) &&
               IsInside(m_hWnd, m_hWndRememberedFocus) && ::GetFocus() != m_hWndRememberedFocus) {
        const HWND hRemembered = m_hWndRememberedFocus;
        m_hWndRememberedFocus = NULL;
        ::SetFocus(hRemembered);
        return true;
    }
    m_hWndRememberedFocus = NULL;
    return false;
}

void CVzResizableDialog::UpdateChildBarsAtIdle()
{
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (ControlBarOf(hChild) != NULL)
            ::SendMessage(hChild, WM_IDLEUPDATECMDUI, TRUE, 0);
}

LRESULT CVzResizableDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENTERSIZEMOVE:
        m_bInSizeMove = true;
        break;
    case WM_EXITSIZEMOVE:
        m_bInSizeMove = false;
        break;
    case WM_DESTROY:
        m_bIdleUpdateEnabled = false;
        break;
    case WM_SETFOCUS:
        if (OnSetFocusToDialog())
            return 0;
        break;
    default:
        break;
    }
    const bool bIdle = m_bIdleUpdateEnabled && IsIdleMessage(AfxGetThreadState()->m_msgCur);
    const HWND hWnd = m_hWnd;
    const LRESULT lResult = CBaseLayers::WindowProc(message, wParam, lParam);
    if (bIdle && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this && !m_bIdleUpdateRunning) {
        m_bIdleUpdateRunning = true;
        UpdateChildBarsAtIdle();
        m_bIdleUpdateRunning = false;
    }
    return lResult;
}

// ---- the hook spy: focus memory ----

// Sees every hooked message of the thread, whatever window it is for; never takes one.
bool CVzResizableDialog::OnHookSpySecondPreview(MSG& msg)
{
    if (msg.message == WM_ENTERSIZEMOVE)
        m_bInSizeMove = true;
    else if (msg.message == WM_EXITSIZEMOVE)
        m_bInSizeMove = false;
    if (m_bInSizeMove || msg.message != WM_KILLFOCUS || m_hWnd == NULL)
        return false;
    // The control that takes the focus, else the one that loses it, whichever is inside this dialog.
    const HWND hGaining = reinterpret_cast<HWND>(msg.wParam);
    if (IsInside(m_hWnd, hGaining))
        m_hWndRememberedFocus = hGaining;
    else if (IsInside(m_hWnd, msg.hwnd))
        m_hWndRememberedFocus = msg.hwnd;
    return false;
}

// ---- key translation ----

bool CVzResizableDialog::TranslateTabKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN)
        return true;
    const HWND hFocus = ::GetFocus();
    if (hFocus == NULL)
        return true;
    MSG query = msg;
    if (::SendMessage(hFocus, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&query)) & DLGC_WANTTAB) {
        // A nested dialog asks for Tab only to pass it round its own controls; this walk does that.
        CWnd* pFocus = CWnd::FromHandlePermanent(hFocus);
        if (pFocus == NULL || !pFocus->IsKindOf(RUNTIME_CLASS(CDialog)))
            return false;
    }
    HWND hTop = m_hWnd;
    while (hTop != NULL && (::GetWindowLong(hTop, GWL_STYLE) & WS_CHILD))
        hTop = ::GetParent(hTop);
    if (hTop == NULL)
        return true;
    const bool bBackwards = ::GetKeyState(VK_SHIFT) < 0;
    const HWND hNext = stat_FindNextTabStop(hTop, m_hWnd, hFocus, bBackwards);
    if (hNext == NULL)
        return true;
    g_bTabNavigationInProgress = true;
    g_bTabNavigationBackwards = bBackwards;
    ::SetFocus(hNext);
    MSG nextQuery = msg;
    if (::SendMessage(hNext, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&nextQuery)) != 0)
        ::SendMessage(hNext, EM_SETSEL, 0, -1);
    g_bTabNavigationInProgress = false;
    return true;
}

BOOL CVzResizableDialog::PreTranslateMessage(MSG* pMsg)
{
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    if (bKey && (pMsg->hwnd == m_hWnd || IsInside(m_hWnd, pMsg->hwnd)) && IsVisibleAndEnabled()) {
        if (pMsg->wParam != VK_TAB) {
            const DWORD dwStyle = GetStyle();
            if ((dwStyle & WS_CHILD) && (dwStyle & WS_VISIBLE))
                if (CControlBar* pBar = ControlBarOf(::GetParent(m_hWnd)))
                    if (pBar->PreTranslateMessage(pMsg))
                        return TRUE;
        } else if (m_bTabNavigation) {
            if (TranslateTabKey(*pMsg))
                return TRUE;
        }
    }
    if (::IsWindowVisible(m_hWnd)) {
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (CControlBar* pBar = ControlBarOf(hChild))
                if (pBar->PreTranslateMessage(pMsg))
                    return TRUE;
    }
    if (pMsg->message == WM_LBUTTONDOWN)
        return FALSE;
    return CBaseLayers::PreTranslateMessage(pMsg);
}
