// CVzPopupListBoxMenuWnd sections: the hosted list's creation and size, F4, and the end of a list
// whose menu is destroyed.
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"

#include "toolkit/controls/ncscroll/VzNCSB.h"

IMPLEMENT_DYNCREATE(CVzPopupListBoxMenuWnd, CVzPopupControlMenuWnd)

CVzPopupListBoxMenuWnd::CVzPopupListBoxMenuWnd(LPARAM lNotifyParam, DWORD dwListStyle)
    : m_lNotifyParam(lNotifyParam), m_dwListStyle(dwListStyle)
{
}

// CreateControl reads both values, so a list that already exists keeps the ones it was created
// with; call this before the menu makes its list.
void CVzPopupListBoxMenuWnd::SetNotifyParamAndStyle(LPARAM lNotifyParam, DWORD dwListStyle)
{
    m_lNotifyParam = lNotifyParam;
    m_dwListStyle = dwListStyle;
}

CVzPopupInplaceListBox* CVzPopupListBoxMenuWnd::GetListBox() const
{
    if (!IsControlAlive())
        return nullptr;
    // The permanent map is searched without making a temporary wrapper, and the cast gives null
    // for a control of another class.
    return dynamic_cast<CVzPopupInplaceListBox*>(CWnd::FromHandlePermanent(GetControlWnd()));
}

void CVzPopupListBoxMenuWnd::ResetHooks()
{
    m_pSelectionHook = nullptr;
    m_pSelectionCookie = nullptr;
    m_pItemClickHook = nullptr;
    m_pItemClickCookie = nullptr;
    m_pInitContentHook = nullptr;
    m_pInitContentCookie = nullptr;
    m_pDrawItemHook = nullptr;
    m_pMeasureItemHook = nullptr;
    m_pItemHookCookie = nullptr;
    m_pMessageHook = nullptr;
    m_pMessageCookie = nullptr;
    m_pSizeHook = nullptr;
    m_pSizeCookie = nullptr;
    // The menu's own copies feed the next list it creates, while a living list works from copies
    // of its own, so both sets have to go. The size hook has no counterpart in the list, because
    // GetControlSize calls it from the menu.
    if (CVzPopupInplaceListBox* pList = GetListBox()) {
        pList->m_pSelectionHook = nullptr;
        pList->m_pSelectionCookie = nullptr;
        pList->m_pItemClickHook = nullptr;
        pList->m_pItemClickCookie = nullptr;
        pList->m_pInitContentHook = nullptr;
        pList->m_pInitContentCookie = nullptr;
        pList->m_pDrawItemHook = nullptr;
        pList->m_pMeasureItemHook = nullptr;
        pList->m_pItemHookCookie = nullptr;
        pList->m_pMessageHook = nullptr;
        pList->m_pMessageCookie = nullptr;
    }
}

void CVzPopupListBoxMenuWnd::OnHostedListReset()
{
    if (m_nListOptions & kResetHooksWhenAsked)
        ResetHooks();
}

HWND CVzPopupListBoxMenuWnd::CreateControl(const RECT& rect)
{
    // The themed scroll bars are created on the list's first paint, once it stands in the menu.
    auto* pList = new CVzNCSB<CVzPopupInplaceListBox>(true, false);
    // The hooks go in before Create, because the window already receives messages while it is
    // being made.
    pList->m_pSelectionHook = m_pSelectionHook;
    pList->m_pSelectionCookie = m_pSelectionCookie;
    pList->m_pItemClickHook = m_pItemClickHook;
    pList->m_pItemClickCookie = m_pItemClickCookie;
    pList->m_pInitContentHook = m_pInitContentHook;
    pList->m_pInitContentCookie = m_pInitContentCookie;
    pList->m_pDrawItemHook = m_pDrawItemHook;
    pList->m_pMeasureItemHook = m_pMeasureItemHook;
    pList->m_pItemHookCookie = m_pItemHookCookie;
    pList->m_pMessageHook = m_pMessageHook;
    pList->m_pMessageCookie = m_pMessageCookie;
    pList->m_lNotifyParam = m_lNotifyParam;
    pList->m_hWndCommandTarget = GetCmdTarget();
    // A window that cannot be made ends with its post-destroy step too: the object is deleted here, once.
    pList->m_bAutoDelete = false;
    if (!pList->Create(m_dwListStyle, rect, this, CVzPopupInplaceListBox::kControlId)) {
        delete pList;
        return nullptr;
    }
    // From here on the list belongs to its window and deletes itself with it.
    pList->m_bAutoDelete = true;
    if (IsRightToLeft()) {
        pList->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // The changed extended style reaches the frame only through SWP_FRAMECHANGED; position,
        // size and order stay as they are.
        pList->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return pList->GetSafeHwnd();
}

SIZE CVzPopupListBoxMenuWnd::GetControlSize()
{
    CVzPopupInplaceListBox* pList = GetListBox();
    if (pList && m_pSizeHook) {
        // The hook gets a copy, so it may change it and return its address without touching
        // m_sizeControl. A null result falls back to the base size.
        SIZE size = m_sizeControl;
        if (const SIZE* pSize = m_pSizeHook(size, *pList, m_pSizeCookie))
            return *pSize;
    }
    return CVzPopupControlMenuWnd::GetControlSize();
}

bool CVzPopupListBoxMenuWnd::HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn)
{
    // F4 closes the drop-down, but the translate notification goes out first and a receiver that
    // takes it also decides whether the key is passed on. During a resize F4 goes to the base like
    // other keys.
    if (IsAlive() && !IsResizing() && nVirtKey == VK_F4) {
        TranslateKeyboardEventData translate(this, bPassOn, nVirtKey, nRepCnt, nFlags);
        if (translate.Notify(g_nMsgTranslateKeyboardEvent)) {
            bPassOn = translate.IsPassOn();
            return true;
        }
        bPassOn = false;
        EndTracking(0);
        return true;
    }
    return CVzPopupControlMenuWnd::HandleKeyboard(nVirtKey, nRepCnt, nFlags, bPassOn);
}

BOOL CVzPopupListBoxMenuWnd::DestroyWindow()
{
    // The cancel is reported while the list's window still exists. Its handler may destroy this
    // menu, so the handle is tested again before the base is called.
    if (CVzPopupInplaceListBox* pList = GetListBox())
        pList->OnSelEndCancel(true);
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return FALSE;
    return CVzPopupControlMenuWnd::DestroyWindow();
}
