// CVzBarButton's key tips: the label with the button's keys shown below it while its bar shows key
// tips, the typed characters matched against the keys, and the button invoked when they are complete.
#include "toolkit/bars/commandbars/VzBarButton.h"

#include <new>

#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

CString CVzBarButton::GetKeyTipText(INT_PTR nTyped) const
{
    const CVzCustomizeCmdKeyTip* pKeyTip = GetKeyTipObject();
    return pKeyTip ? pKeyTip->GetText(nTyped) : CString();
}

CWnd* CVzBarButton::GetKeyTipParentWnd() const
{
    if (!m_pBar || !m_pBar->m_hWnd)
        return nullptr;
    if (m_pBar->m_pDockSite)
        return m_pBar->GetParentFrame();
    return CVzControlBar::stat_GetNonChildAncestor(m_pBar);
}

CPoint CVzBarButton::GetKeyTipPosition() const
{
    const CRect rc = GetRect();
    CPoint pt(rc.CenterPoint().x, rc.bottom);
    // Small and medium buttons of a ribbon group stand in up to three rows: each row's key tips line up
    // along the row's top edge, its middle or its bottom edge, so that tips of stacked buttons stay apart.
    CRect rcArea, rcRows;
    const int nSize = GetVisualSize();
    if (m_pBar && nSize < 2 && m_pBar->GetKeyTipRowArea(*this, rcArea, rcRows) &&
        rcArea.PtInRect(rc.CenterPoint())) {
        const int nCentreY = rc.CenterPoint().y, nRow = rcRows.Height() / 3;
        pt.y = nCentreY < rcRows.top + nRow       ? rc.top
               : nCentreY < rcRows.top + 2 * nRow ? nCentreY
                                                  : rc.bottom;
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager(); pPM && nSize == 1)
            pt.x = rc.left + pPM->GetRibbonKeyTipOffset();
    }
    if (m_pBar && m_pBar->m_hWnd)
        m_pBar->ClientToScreen(&pt);
    return pt;
}

void CVzBarButton::ShowKeyTip(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bDelayShow, HDWP* phDwp)
{
    CString strText;
    if (bShow && m_pBar && m_pBar->m_hWnd && m_pBar->IsKeyTipMode() && IsVisible() &&
        !(m_dwStyle & kStyleHidden))
        strText = GetKeyTipText(pTyped ? pTyped->GetKeyCount() : 0);
    CWnd* pParent = strText.IsEmpty() ? nullptr : GetKeyTipParentWnd();
    if (!pParent) {
        if (m_pKeyTipWnd) {
            if (m_pKeyTipWnd->m_hWnd)
                m_pKeyTipWnd->DestroyWindow();
            delete m_pKeyTipWnd;
            m_pKeyTipWnd = nullptr;
        }
        return;
    }
    if (!m_pKeyTipWnd) {
        m_pKeyTipWnd = new (std::nothrow) CVzPopupKeyTipWnd;
        if (!m_pKeyTipWnd)
            return;
    }
    const CPoint pt = GetKeyTipPosition();
    const bool bBatch = !bDelayShow && phDwp && *phDwp;
    if (!m_pKeyTipWnd->ShowKeyTip(pParent->m_hWnd, pt.x, pt.y, strText, IsEnabledNow(), bBatch ? phDwp : nullptr)) {
        HideKeyTip();
        return;
    }
    // A delayed tip is placed now and shown later by its bar; one in a batch takes its opacity with
    // the others once the batch is done.
    if (bDelayShow)
        m_pKeyTipWnd->ShowWindow(SW_HIDE);
    else if (!bBatch)
        m_pKeyTipWnd->ReapplyLayeredAlpha();
}

void CVzBarButton::ShowKeyTipForBar(bool bDelayShow, HDWP* phDwp)
{
    ShowKeyTip(true, m_pBar ? &m_pBar->GetKeyTip() : nullptr, bDelayShow, phDwp);
}

bool CVzBarButton::OnKeyTipTranslateChar(TCHAR ch, CVzCustomizeCmdKeyTip& typed, bool bExecute, bool& bExecuted)
{
    bExecuted = false;
    const CVzCustomizeCmdKeyTip* pKeyTip = GetKeyTipObject();
    if (!m_pBar || !m_pBar->m_hWnd || !IsVisible() || (m_dwStyle & kStyleHidden) || IsDisabled() || !pKeyTip ||
        pKeyTip->IsEmpty() || !m_pKeyTipWnd || !m_pKeyTipWnd->m_hWnd || !m_pKeyTipWnd->IsWindowVisible() ||
        !pKeyTip->StartsWith(typed))
        return false;
    if (pKeyTip->GetKeyAt(typed.GetKeyCount()) != DWORD(WORD(ch)))
        return false;
    typed.AppendKey(DWORD(WORD(ch)));
    if (typed.GetKeyCount() == pKeyTip->GetKeyCount() && bExecute)
        bExecuted = OnKeyTipInvoke();
    return true;
}

void CVzBarButton::OnKeyTipFilter(const CVzCustomizeCmdKeyTip& typed)
{
    const CVzCustomizeCmdKeyTip* pKeyTip = GetKeyTipObject();
    if (!m_pBar || !m_pBar->m_hWnd || !IsVisible() || (m_dwStyle & kStyleHidden) || !pKeyTip || !m_pKeyTipWnd ||
        !m_pKeyTipWnd->m_hWnd || !m_pKeyTipWnd->IsWindowVisible())
        return;
    if (!pKeyTip->StartsWith(typed))
        m_pKeyTipWnd->Hide();
}

bool CVzBarButton::OnKeyTipInvoke()
{
    if (!IsAbleToTrackMenu()) {
        if (CWnd* pCtrl = CtrlGet(); pCtrl && pCtrl->m_hWnd && pCtrl->IsWindowVisible()) {
            if (::GetCapture() == m_pBar->m_hWnd)
                m_pBar->SendMessage(WM_CANCELMODE);
            pCtrl->SetFocus();
        } else {
            DeliverCommand();
        }
        return false;
    }
    // The bar leaves key-tip mode before the menu opens, and the menu shows its own key tips.
    CVzToolControlBar::g_bMenuExpanded = false;
    CVzToolControlBar* pBar = m_pBar;
    pBar->HideKeyTips();
    pBar->Invalidate();
    CVzPaintManager::stat_PassPaintMessages(pBar->m_hWnd);
    pBar->SetKeyTipMode(true);
    const CRect rc = GetRect();
    OnTrackPopup(CPoint(rc.right - 1, rc.bottom - 1), true, true);
    if (::IsWindow(pBar->m_hWnd))
        pBar->SetKeyTipMode(false);
    return true;
}
