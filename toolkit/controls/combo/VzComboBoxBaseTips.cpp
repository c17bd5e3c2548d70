// CVzComboBoxBase: the combo's tool tips, the toolkit tip window where there is one and the system
// tool tip otherwise, and the tips of a combo on a tool bar.
#include "toolkit/controls/combo/VzComboBoxBase.h"

#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

// Shows the combo's tip through one of two windows, chosen by this method: a non-null result means
// the toolkit's tip window, null the system control. SetTooltipText stores the text for both. The
// toolkit tip then waits for OnTipMouseMove, while the system control gets the text at once and
// works from the messages relayed to it. On a tool bar, OnToolHitTest fetches the bar's text and
// feeds it into the same path.
CVzPopupMenuTipWnd* CVzComboBoxBase::GetTipWnd()
{
    return m_nTipStyle != 0 ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

void CVzComboBoxBase::ShowTipWnd(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcWindow)
{
    pTipWnd->SetText(m_strTipText);
    pTipWnd->SetShapeKind(m_nTipStyle);
    pTipWnd->ShowForRect(m_hWnd, rcWindow);
}

// May be called repeatedly; it creates the control once and leaves it inactive until
// SetTooltipText has given it a tool.
void CVzComboBoxBase::EnsureTooltipCtrl()
{
    if (m_hWnd == NULL || m_wndToolTip.GetSafeHwnd() != NULL)
        return;
    if (m_wndToolTip.Create(this, 0))
        m_wndToolTip.Activate(FALSE);
}

// NULL or empty text is ignored, so the previous tip stays in place.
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
    // The tool is added once, under a fixed id; later calls just replace its text.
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
    // A pressed button or an open menu suppresses the tip, so it does not cover a drag or the
    // menu.
    if (m_nTipStyle == 0 || (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) || !m_bTipActive ||
        m_strTipText.IsEmpty() || CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return;
    if (CVzPopupMenuTipWnd* pTipWnd = GetTipWnd()) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        ShowTipWnd(pTipWnd, rcWindow);
    }
}

bool CVzComboBoxBase::TakeToolBarTip(const CWnd& wndHit, CPoint point, TOOLINFO* pTI) const
{
    CWnd* pParent = GetParent();
    CVzToolControlBar* pBar = pParent != NULL ? DYNAMIC_DOWNCAST(CVzToolControlBar, pParent) : NULL;
    if (pBar == NULL || pTI == NULL)
        return false;
    // The bar answers for its own client point, with the window's rectangle in its coordinates.
    CPoint ptBar = point;
    wndHit.MapWindowPoints(pBar, &ptBar, 1);
    wndHit.GetClientRect(&pTI->rect);
    wndHit.MapWindowPoints(pBar, &pTI->rect);
    // The bar is asked as if the hit were its own, then hwnd is set back to the window that was
    // really hit.
    pTI->hwnd = pBar->m_hWnd;
    const INT_PTR nHit = pBar->OnToolHitTest(ptBar, pTI);
    pTI->hwnd = wndHit.m_hWnd;
    if (pTI->lpszText == NULL || pTI->lpszText == LPSTR_TEXTCALLBACK)
        return false;
    if (nHit != -1 && (m_wndToolTip.GetSafeHwnd() == NULL || !m_wndToolTip.IsWindowVisible())) {
        CVzComboBoxBase* pThis = const_cast<CVzComboBoxBase*>(this);
        pThis->SetTooltipText(pTI->lpszText, true);
        pThis->ActivateTooltip(true);
    }
    // The text from the hit test belongs to the caller, and SetTooltipText has made its copy by
    // now.
    free(pTI->lpszText);
    pTI->lpszText = NULL;
    return nHit != -1;
}

INT_PTR CVzComboBoxBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Once the bar's text is taken, -1 reports no tool, so MFC does not show a second tip of its
    // own.
    return TakeToolBarTip(*this, point, pTI) ? -1 : CComboBox::OnToolHitTest(point, pTI);
}
