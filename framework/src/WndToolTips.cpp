// CWnd's tool tips: one tip control per thread follows the mouse over windows with WF_TOOLTIPS,
// asking OnToolHitTest which tool is under it and relaying the mouse messages to the tip.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

namespace {
bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

void RelayToolTipMessage(CToolTipCtrl* pToolTip, const MSG* pMsg)
{
    // The tip wants client coordinates of the window under the point.
    MSG msg = *pMsg;
    msg.hwnd = reinterpret_cast<HWND>(
        pToolTip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&msg.pt)));
    POINT pt = pMsg->pt;
    if (IsMouseMessage(msg.message))
        ::ScreenToClient(msg.hwnd, &pt);
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// The thread's tip control, made on first use without an owner so that it outlives any one window.
CToolTipCtrl* ThreadToolTip()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pToolTip != NULL && pState->m_pToolTip->m_hWnd == NULL) {
        delete pState->m_pToolTip;
        pState->m_pToolTip = NULL;
    }
    if (pState->m_pToolTip == NULL) {
        CToolTipCtrl* pToolTip = new CToolTipCtrl;
        if (!pToolTip->Create(NULL, TTS_ALWAYSTIP)) {
            delete pToolTip;
            return NULL;
        }
        pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        pState->m_pToolTip = pToolTip;
    }
    return pState->m_pToolTip;
}
} // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (!bEnable) {
        if (m_nFlags & WF_TOOLTIPS) {
            CancelToolTips();
            m_nFlags &= ~WF_TOOLTIPS;
        }
        return TRUE;
    }
    // The thread's tip is made when a mouse message first needs it: making it costs a window, and
    // many windows enable tips that are never shown.
    m_nFlags |= WF_TOOLTIPS;
    return TRUE;
}

BOOL CWnd::EnableTrackingToolTips(BOOL bEnable)
{
    if (!bEnable) {
        if (m_nFlags & WF_TRACKINGTOOLTIPS) {
            CancelToolTips();
            m_nFlags &= ~WF_TRACKINGTOOLTIPS;
        }
        return TRUE;
    }
    m_nFlags |= WF_TRACKINGTOOLTIPS;
    return TRUE;
}

void PASCAL CWnd::CancelToolTips(BOOL)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pToolTip != NULL && pState->m_pToolTip->m_hWnd != NULL)
        pState->m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Disabled children count too, so no WindowFromPoint.
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (hWndChild == NULL || hWndChild == m_hWnd)
        return -1;
    const INT_PTR nHit = ::GetDlgCtrlID(hWndChild);
    if (pTI != NULL && pTI->cbSize >= TTTOOLINFOW_V1_SIZE) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        if (!(::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nHit;
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    const bool bMouseMoveOrUp = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE ||
                                message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    const bool bButtonsUp =
        ::GetKeyState(VK_LBUTTON) >= 0 && ::GetKeyState(VK_RBUTTON) >= 0 && ::GetKeyState(VK_MBUTTON) >= 0;
    if (!bMouseMoveOrUp || !bButtonsUp) {
        const bool bKeys = message >= WM_KEYFIRST && message <= WM_KEYLAST;
        if (!(m_nFlags & WF_TRACKINGTOOLTIPS) &&
            (bKeys || message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
             message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK ||
             message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN))
            CancelToolTips(bKeys);
        return;
    }
    // The innermost window with tool tips handles the message; others leave it alone.
    HWND hWndTips = pMsg->hwnd;
    for (; hWndTips != NULL; hWndTips = ::GetParent(hWndTips)) {
        CWnd* pWnd = FromHandlePermanent(hWndTips);
        if (pWnd != NULL && (pWnd->m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)))
            break;
    }
    if (hWndTips != m_hWnd)
        return;
    CToolTipCtrl* pToolTip = ThreadToolTip();
    if (pToolTip == NULL)
        return;

    CPoint point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    TOOLINFO tiHit = {};
    tiHit.cbSize = sizeof(TOOLINFO);
    const INT_PTR nHit = OnToolHitTest(point, &tiHit);
    CWnd* pHitWnd = nHit == -1 ? NULL : this;
    if (pState->m_nLastHit != nHit || pState->m_pLastHit != pHitWnd) {
        if (nHit != -1) {
            TOOLINFO ti = tiHit;
            ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            if (m_nFlags & WF_TRACKINGTOOLTIPS)
                ti.uFlags |= TTF_TRACK;
            pToolTip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
            HWND hWndTop = GetTopLevelParent()->GetSafeHwnd();
            if ((tiHit.uFlags & TTF_ALWAYSTIP) || ::GetForegroundWindow() == ::GetLastActivePopup(hWndTop)) {
                pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
                if (m_nFlags & WF_TRACKINGTOOLTIPS)
                    pToolTip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
                ::SetWindowPos(pToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                               SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
            }
        } else {
            pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        }
        RelayToolTipMessage(pToolTip, pMsg);
        // Only now is the previous tool removed, after the tip saw the message that left it.
        if (pState->m_lastInfo.cbSize != 0)
            pToolTip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&pState->m_lastInfo));
        pState->m_pLastHit = pHitWnd;
        pState->m_nLastHit = nHit;
        pState->m_lastInfo = tiHit;
        pState->m_lastInfo.lpszText = NULL;
    } else if (m_nFlags & WF_TRACKINGTOOLTIPS) {
        POINT pt;
        ::GetCursorPos(&pt);
        pToolTip->SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y));
    } else if (nHit != -1) {
        RelayToolTipMessage(pToolTip, pMsg);
    }
    // A hit test may hand back its own heap text.
    if (tiHit.lpszText != LPSTR_TEXTCALLBACK && tiHit.hinst == NULL && tiHit.lpszText != NULL)
        free(tiHit.lpszText);
}
