// CVzResizableDialog, in sections: construction; anchoring by id; the window procedure and idle
// updates; the hook spy (focus memory, scrolling the focused control into view); key translation (bars,
// Tab, mnemonics without Alt). The tab-stop search is in VzResizableDialogTabStops.cpp.
#include "toolkit/controls/dialogs/VzResizableDialog.h"

#include "framework/include/afxole.h"
#include "framework/include/afxpriv.h"

#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/core/hooks/VzMoveSizeLoop.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/grid/scroll/VzScrollContainerWnd.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"

IMPLEMENT_DYNCREATE(CVzResizableDialog, CVzResDlg)

namespace {

// While a Tab press moves the focus: the dialog that receives it looks for its first (or last) tab
// stop instead of restoring its remembered control.
bool g_bTabNavigationInProgress = false;
bool g_bTabNavigationBackwards = false;

CVzControlBar* ControlBarOf(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd != NULL ? DYNAMIC_DOWNCAST(CVzControlBar, pWnd) : NULL;
}

CWnd* WindowOfKind(HWND hWnd, CRuntimeClass* pClass)
{
    CWnd* pWnd = hWnd != NULL ? CWnd::FromHandlePermanent(hWnd) : NULL;
    return pWnd != NULL && pWnd->IsKindOf(pClass) ? pWnd : NULL;
}

bool IsKeyDown(int nVirtualKey)
{
    return ::GetKeyState(nVirtualKey) < 0;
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
    m_bInSizeMove = false;
    CBaseLayers::PreSubclassWindow();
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
    // An ActiveX control's window need not carry its id: its container knows it.
    HWND hWndChild = NULL;
    if (m_pCtrlCont != NULL)
        m_pCtrlCont->GetDlgItem(int(nID), &hWndChild);
    else
        hWndChild = ::GetDlgItem(m_hWnd, int(nID));
    if (hWndChild == NULL || !::IsWindow(hWndChild))
        return false;
    return AnchorControl(hWndChild, ptLeftTop, ptRightBottom);
}

// ---- the window procedure and idle updates ----

// The dialog's own move or size loop, or any other of the thread's: the focus moves it causes are not
// the user's.
bool CVzResizableDialog::IsInMoveSizeLoop() const
{
    return m_bInSizeMove || CVzMoveSizeLoop::stat_IsRunning();
}

bool CVzResizableDialog::IsVisibleAndEnabled() const
{
    return ::IsWindowVisible(m_hWnd) && ::IsWindowEnabled(m_hWnd);
}

// The dialog window itself got the focus: hand it on to a control.
bool CVzResizableDialog::OnSetFocusToDialog()
{
    if (m_bTabNavigation && g_bTabNavigationInProgress) {
        // The Tab key decides where the focus goes: without a tab stop it stays on the dialog.
        if (const HWND hNext = stat_FindNextTabStop(m_hWnd, m_hWnd, NULL, g_bTabNavigationBackwards))
            ::SetFocus(hNext);
        return true;
    }
    if (m_hWndRememberedFocus != NULL && ::IsWindow(m_hWndRememberedFocus) &&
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
    CVzControlBar::stat_UpdateChildBarsCmdUI(this, true);
}

LRESULT CVzResizableDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
        m_bInSizeMove = message == WM_ENTERSIZEMOVE;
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

// Sees every hooked message of the thread, whatever window it is for; never takes one. The focus moves
// come as records of the messages they send, before the focus moves.
bool CVzResizableDialog::OnHookSpySecondPreview(MSG& msg)
{
    if (m_hWnd == NULL || (msg.message != WM_SETFOCUS && msg.message != WM_KILLFOCUS))
        return false;
    // Whether a move or size loop runs is asked last: the answer costs the window manager a round
    // trip, and most of the thread's focus moves concern other dialogs.
    if (msg.message == WM_SETFOCUS) {
        ScrollIntoView(msg.hwnd);
        return false;
    }
    // The control that takes the focus, else the one that loses it, whichever is inside this dialog.
    const HWND hGaining = reinterpret_cast<HWND>(msg.wParam);
    HWND hRemembered = NULL;
    if (IsInside(m_hWnd, hGaining))
        hRemembered = hGaining;
    else if (IsInside(m_hWnd, msg.hwnd))
        hRemembered = msg.hwnd;
    if (hRemembered != NULL && !IsInMoveSizeLoop())
        m_hWndRememberedFocus = hRemembered;
    return false;
}

// A control of this dialog taking the focus while the dialog sits in a scroll container, outside a
// move or size loop: the container scrolls so that the control and a scroll bar's width round it are
// in view, the top-left corner winning.
void CVzResizableDialog::ScrollIntoView(HWND hWndFocus)
{
    if (hWndFocus == NULL || ::GetParent(hWndFocus) != m_hWnd || !::IsWindow(m_hWnd) ||
        !IsVisibleAndEnabled() || IsInMoveSizeLoop())
        return;
    auto* pContainer = static_cast<CVzScrollContainerWnd*>(
        WindowOfKind(::GetParent(m_hWnd), RUNTIME_CLASS(CVzScrollContainerWnd)));
    if (pContainer == NULL)
        return;
    CRect rcLayout;
    pContainer->GetClientLayoutRect(rcLayout);
    CRect rcControl;
    ::GetWindowRect(hWndFocus, &rcControl);
    pContainer->ScreenToClient(&rcControl);
    rcControl.InflateRect(::GetSystemMetrics(SM_CXVSCROLL) + kScrollIntoViewMargin,
                          ::GetSystemMetrics(SM_CYHSCROLL) + kScrollIntoViewMargin);
    const bool bInside = rcLayout.PtInRect(rcControl.TopLeft()) &&
                         rcLayout.PtInRect(CPoint(rcControl.right - 1, rcControl.bottom - 1));
    if (bInside)
        return;
    // The bottom-right corner first, then the top-left, which wins when the control is larger than the
    // view. The margin covers a bar that lies over the client area's edge; the second corner is where the
    // first scroll took it.
    CPoint ptBefore, ptAfter;
    pContainer->GetScrollPosPoint(ptBefore);
    pContainer->EnsurePointVisible(rcControl.right, rcControl.bottom);
    pContainer->GetScrollPosPoint(ptAfter);
    pContainer->EnsurePointVisible(rcControl.left - (ptAfter.x - ptBefore.x),
                                  rcControl.top - (ptAfter.y - ptBefore.y));
    pContainer->CalcClientLayout(rcLayout, true, NULL);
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
        // A nested dialog or a tab page container asks for Tab only to pass it round its own controls;
        // this walk does that.
        if (WindowOfKind(hFocus, RUNTIME_CLASS(CDialog)) == NULL &&
            WindowOfKind(hFocus, RUNTIME_CLASS(CVzTabPageContainerWnd)) == NULL)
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

// A key of a toolkit button's mnemonic, pressed without Alt while a sibling that takes no characters has
// the focus, focuses the button on the press and performs the mnemonic on the release.
bool CVzResizableDialog::TranslateMnemonicWithoutAlt(MSG& msg)
{
    const HWND hFocus = ::GetFocus();
    if (hFocus == NULL || ::GetParent(hFocus) != m_hWnd || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT))
        return false;
    MSG query = msg;
    const LRESULT nCode = ::SendMessage(hFocus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&query));
    const bool bAlt = (msg.lParam & kAltContextBit) != 0;
    if ((nCode & DLGC_WANTALLKEYS) || ((nCode & DLGC_WANTCHARS) && !bAlt))
        return false;
    BYTE keyState[256] = {};
    WCHAR szChars[4] = {};
    if (!::GetKeyboardState(keyState) ||
        ::ToUnicodeEx(UINT(msg.wParam), (UINT(msg.lParam) >> 16) & 0xFF, keyState, szChars, _countof(szChars),
                      0, ::GetKeyboardLayout(0)) != 1)
        return false;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        auto* pButton = static_cast<CVzButton*>(WindowOfKind(hChild, RUNTIME_CLASS(CVzButton)));
        if (pButton == NULL || !::IsWindowVisible(hChild) || !::IsWindowEnabled(hChild) ||
            !(pButton->m_nMnemonicOptions & CVzButton::kMnemonicHandled) ||
            !pButton->IsMnemonicKey(UINT(msg.wParam), true))
            continue;
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (hFocus != hChild)
                ::SetFocus(hChild);
        } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
            pButton->PreTranslateMessage(&msg);
        }
        return true;
    }
    return false;
}

BOOL CVzResizableDialog::PreTranslateMessage(MSG* pMsg)
{
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    if (bKey && (pMsg->hwnd == m_hWnd || IsInside(m_hWnd, pMsg->hwnd)) && IsVisibleAndEnabled()) {
        if (pMsg->wParam != VK_TAB) {
            // A page inside a bar or an auto-hide slider hands its keys to that parent first.
            const DWORD dwStyle = GetStyle();
            const HWND hParent = ::GetParent(m_hWnd);
            CWnd* pKeyParent = ControlBarOf(hParent);
            if (pKeyParent == NULL)
                pKeyParent = WindowOfKind(hParent, RUNTIME_CLASS(CVzDynAutoHideSlider));
            if ((dwStyle & WS_CHILD) && (dwStyle & WS_VISIBLE) && pKeyParent != NULL &&
                pKeyParent->PreTranslateMessage(pMsg))
                return TRUE;
        } else if (m_bTabNavigation) {
            if (TranslateTabKey(*pMsg))
                return TRUE;
        }
        if (pMsg->wParam != VK_TAB || !m_bTabNavigation)
            if (TranslateMnemonicWithoutAlt(*pMsg))
                return TRUE;
    }
    if (::IsWindowVisible(m_hWnd)) {
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (CVzControlBar* pBar = ControlBarOf(hChild))
                if (pBar->PreTranslateMessage(pMsg))
                    return TRUE;
    }
    if (pMsg->message == WM_LBUTTONDOWN)
        return FALSE;
    return CBaseLayers::PreTranslateMessage(pMsg);
}
