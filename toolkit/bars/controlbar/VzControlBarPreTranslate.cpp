// CVzControlBar's keyboard pre-translation and the OLE-control flags it relies on: a bar offers a
// message to the nested container that holds it, to the OLE controls it hosts (their accelerators) and
// to the frames that own it but do not hold it (a floating bar's main frame keeps its accelerators).
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "framework/include/afxole.h"
#include "framework/include/ole/AfxOleControlSite.h"

#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

namespace {
bool IsKeyboardMessage(UINT nMessage)
{
    return nMessage >= WM_KEYFIRST && nMessage <= WM_KEYLAST;
}

// The OLE control a window hosts takes its accelerators.
bool TranslateControlAccelerator(CWnd& wnd, MSG* pMsg)
{
    LPUNKNOWN pUnknown = wnd.m_pCtrlSite ? wnd.m_pCtrlSite->GetObjectUnknown() : nullptr;
    if (!pUnknown)
        return false;
    IOleInPlaceActiveObject* pActive = nullptr;
    if (FAILED(pUnknown->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&pActive))) ||
        !pActive)
        return false;
    const bool bTranslated = pActive->TranslateAccelerator(pMsg) == S_OK;
    pActive->Release();
    return bTranslated;
}
} // namespace

BOOL CVzControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CControlBar::PreTranslateMessage(pMsg))
        return TRUE;
    if (CVzControlBar* pContainer = GetParentDynBar(); pContainer && pContainer->PreTranslateMessage(pMsg))
        return TRUE;
    if (stat_PreTranslateForControls(this, pMsg))
        return TRUE;
    if (IsInFixedMode() || stat_IsFrameInHelpMode(this))
        return FALSE;
    // The windows the bar sits in get the message from the framework's walk up the parents; only the
    // owner and its frames that do not hold the bar are asked here.
    CWnd* pOwner = GetOwner() ? GetOwner() : GetParent();
    for (CWnd* pWnd = pOwner; pWnd && pWnd->m_hWnd && CWnd::FromHandlePermanent(pWnd->m_hWnd) == pWnd;
         pWnd = pWnd->GetParentFrame()) {
        if (!::IsChild(pWnd->m_hWnd, m_hWnd) && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

bool CVzControlBar::stat_PreTranslateForControls(CWnd* pHost, MSG* pMsg)
{
    if (!pHost || !pHost->m_hWnd || !(pHost->m_nFlags & WF_OLECTLCONTAINER) || !IsKeyboardMessage(pMsg->message))
        return false;
    const HWND hHost = pHost->m_hWnd;
    const HWND hFocus = ::GetFocus();
    if (!hFocus || (hFocus != hHost && !::IsChild(hHost, hFocus)))
        return false;
    for (HWND hWnd = hFocus; hWnd && hWnd != hHost; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (!pWnd || !pWnd->m_pCtrlSite)
            continue;
        if (pWnd->PreTranslateMessage(pMsg) || TranslateControlAccelerator(*pWnd, pMsg))
            return true;
    }
    return false;
}

bool CVzControlBar::stat_PreTranslateChildBars(CWnd* pParent, MSG* pMsg)
{
    if (!pParent || !pParent->m_hWnd)
        return false;
    for (HWND hWnd = ::GetWindow(pParent->m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(hWnd));
        if (pBar && pBar->PreTranslateMessage(pMsg))
            return true;
    }
    return false;
}

bool CVzControlBar::stat_UpdateOleCtlContainerFlags(CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return false;
    bool bHoldsControl = pWnd->m_pCtrlSite != nullptr;
    for (HWND hChild = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        bHoldsControl = stat_UpdateOleCtlContainerFlags(CWnd::FromHandle(hChild)) || bHoldsControl;
    if (bHoldsControl)
        pWnd->m_nFlags |= WF_OLECTLCONTAINER;
    else
        pWnd->m_nFlags &= ~WF_OLECTLCONTAINER;
    // A frame's floating bars live in frames of their own, outside its window tree.
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(pWnd->m_hWnd));
    if (!pFrame || pFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
        return bHoldsControl;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        CFrameWnd* pFloating = pBar && pBar->m_hWnd ? pBar->GetParentFrame() : nullptr;
        if (pFloating && pFloating != pFrame && pFloating->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            stat_UpdateOleCtlContainerFlags(pFloating);
    }
    return bHoldsControl;
}
