// CVzBarButton's hosted control: a child window of the bar that stands in the button's place, kept at
// the button's place, visibility, enabled state and check as the button changes.
#include "toolkit/bars/commandbars/VzBarButton.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"

void CVzBarButton::CtrlSet(CWnd* pCtrl, bool bNotOwned)
{
    if (m_pCtrl && m_pCtrl != pCtrl) {
        if (m_pCtrl->m_hWnd)
            m_pCtrl->DestroyWindow();
        if (!(m_nLayoutFlags & kLayoutCtrlNotOwned))
            delete m_pCtrl;
    }
    m_pCtrl = pCtrl;
    SetLayoutFlag(kLayoutCtrlNotOwned, bNotOwned);
    SyncCtrl();
}

CWnd* CVzBarButton::CtrlDetach()
{
    CWnd* pCtrl = m_pCtrl;
    m_pCtrl = nullptr;
    return pCtrl;
}


bool CVzBarButton::IsCtrlSyncAllowed() const
{
    return m_pBar && m_pBar->m_hWnd && m_pBar->IsUpdateUnlocked();
}

bool CVzBarButton::IsCtrlShown() const
{
    const CWnd* pCtrl = CtrlGet();
    return pCtrl && pCtrl->m_hWnd && (!(m_nLayoutFlags & kLayoutVertical) || IsCtrlVisibleVertically());
}

void CVzBarButton::SyncCtrl()
{
    CWnd* pCtrl = CtrlGet();
    if (!pCtrl || !pCtrl->m_hWnd || !IsCtrlSyncAllowed())
        return;
    const bool bShow = IsVisible() && !(m_dwStyle & kStyleHidden) && IsCtrlShown();
    if (bShow) {
        // At the button's start, centred across the bar.
        CRect rcCtrl;
        pCtrl->GetWindowRect(rcCtrl);
        m_pBar->ScreenToClient(rcCtrl);
        CRect rcNew(m_rc.TopLeft(), rcCtrl.Size());
        if (m_nLayoutFlags & kLayoutVertical)
            rcNew.OffsetRect((m_rc.Width() - rcCtrl.Width()) / 2, 0);
        else
            rcNew.OffsetRect(0, (m_rc.Height() - rcCtrl.Height()) / 2);
        if (rcNew != rcCtrl)
            pCtrl->MoveWindow(rcNew, FALSE);
    }
    pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    pCtrl->EnableWindow(IsEnabledNow());
    if (pCtrl->IsKindOf(RUNTIME_CLASS(CButton)))
        pCtrl->SendMessage(BM_SETCHECK, IsPressed() ? BST_CHECKED : IsIndeterminate() ? BST_INDETERMINATE : BST_UNCHECKED);
}
