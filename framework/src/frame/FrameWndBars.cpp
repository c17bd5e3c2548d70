// CFrameWnd's control-bar list: bars enter it when created and leave it when destroyed; the frame
// finds them by id, shows and hides them, and hides them all during print preview.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (m_listControlBars.Find(pBar) == NULL)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (POSITION pos = m_listControlBars.Find(pBar))
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return NULL;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (UINT(::GetDlgCtrlID(pBar->m_hWnd)) == nID)
            return pBar;
    }
    return NULL;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    CFrameWnd* pParentFrame = pBar->GetDockingFrame();
    if (bDelay || pBar->m_hWnd == NULL) {
        pBar->DelayShow(bShow);
        if (pParentFrame != NULL)
            pParentFrame->DelayRecalcLayout();
    } else {
        pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                               (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // Clears a delayed show or hide that would contradict this one.
        pBar->DelayShow(bShow);
        if (pParentFrame != NULL && (bShow || !pBar->IsFloating()))
            pParentFrame->RecalcLayout(FALSE);
    }
    // A floating bar's own frame shows with its first visible bar and hides with its last one: the
    // docking frame's layout does not reach it. Floating frames have no delayed show here: the frame
    // follows at once, its own layout applying the bar's delayed change.
    if (pBar->m_hWnd == NULL || !pBar->IsFloating())
        return;
    CFrameWnd* pFloatingFrame = pBar->GetParentFrame();
    if (pFloatingFrame == NULL)
        return;
    const int nVisible = pBar->m_pDockBar != NULL ? pBar->m_pDockBar->GetDockedVisibleCount() : bShow ? 1 : 0;
    if (nVisible == 0) {
        pFloatingFrame->ShowWindow(SW_HIDE);
        return;
    }
    pFloatingFrame->RecalcLayout(FALSE);
    if (bShow && nVisible == 1)
        pFloatingFrame->ShowWindow(SW_SHOWNA);
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState*)
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (bPreview && pBar->IsVisible()) {
            pBar->m_nStateFlags |= CControlBar::tempHide;
            pBar->DelayShow(FALSE);
        } else if (!bPreview && (pBar->m_nStateFlags & CControlBar::tempHide)) {
            pBar->m_nStateFlags &= ~CControlBar::tempHide;
            pBar->DelayShow(TRUE);
        }
    }
    RecalcLayout();
}
