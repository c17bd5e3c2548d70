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
    pBar->DelayShow(bShow);
    if (pParentFrame == NULL)
        return;
    if (bDelay)
        pParentFrame->DelayRecalcLayout();
    else
        pParentFrame->RecalcLayout();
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
