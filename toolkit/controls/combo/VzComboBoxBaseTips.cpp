// CVzComboBoxBase: the combo's tool tips, the toolkit tip window where there is one and the system
// tool tip otherwise.
#include "VzComboBoxBase.h"

void CVzComboBoxBase::EnsureTooltipCtrl()
{
    if (m_hWnd == NULL || m_wndToolTip.GetSafeHwnd() != NULL)
        return;
    if (m_wndToolTip.Create(this, 0))
        m_wndToolTip.Activate(FALSE);
}

void CVzComboBoxBase::SetTooltipText(LPCTSTR lpszText, bool bActivate)
{
    if (lpszText == NULL || *lpszText == 0)
        return;
    m_strTipText = lpszText;
    if (GetTipWnd() != nullptr) {
        m_bTipActive = bActivate;
        return;
    }
    EnsureTooltipCtrl();
    if (m_wndToolTip.GetSafeHwnd() == NULL)
        return;
    if (m_wndToolTip.GetToolCount() == 0) {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_wndToolTip.AddTool(this, m_strTipText, &rcClient, kTooltipId);
    }
    CancelToolTips();
    m_wndToolTip.UpdateTipText(m_strTipText, this, kTooltipId);
    // A text of several lines wraps at the tip's maximum width.
    m_wndToolTip.SetMaxTipWidth(-1);
    if (m_strTipText.Find(_T('\r')) >= 0)
        m_wndToolTip.SetMaxTipWidth(GetTipMaxWidth(m_strTipText));
    m_wndToolTip.Activate(bActivate);
}

void CVzComboBoxBase::ActivateTooltip(bool bActivate)
{
    m_bTipActive = bActivate;
    if (GetTipWnd() == nullptr && m_wndToolTip.GetSafeHwnd() != NULL && m_wndToolTip.GetToolCount() > 0)
        m_wndToolTip.Activate(bActivate);
}

void CVzComboBoxBase::OnTipMouseMove(WPARAM wParam)
{
    if (m_nTipStyle == 0 || (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) || !m_bTipActive ||
        m_strTipText.IsEmpty())
        return;
    if (CWnd* pTipWnd = GetTipWnd()) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        ShowTipWnd(pTipWnd, rcWindow);
    }
}
