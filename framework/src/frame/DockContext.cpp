// CDockContext: a bar's remembered docked and floating places and the toggle between them.
#include "framework/include/afxext.h"

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar->m_pDockSite) {}

void CDockContext::ToggleDocking()
{
    if (m_pDockSite == NULL)
        m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == NULL)
        return;
    if (m_pBar->IsFloating()) {
        // Back to the last docked place (the dock bar's placeholder for the bar, when it kept one).
        if ((m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY) == 0)
            return;
        CDockBar* pDockBar = CDockBar::FindPlaceHolderInFrame(m_pDockSite, m_pBar);
        if (pDockBar == NULL && m_uMRUDockID != 0)
            pDockBar = DYNAMIC_DOWNCAST(CDockBar, m_pDockSite->GetControlBar(m_uMRUDockID));
        CRect rect = m_rectMRUDockPos;
        if (pDockBar != NULL && !rect.IsRectEmpty())
            pDockBar->ClientToScreen(rect);
        if (AfxReDockControlBar(m_pDockSite, m_pBar, pDockBar, rect.IsRectEmpty() ? NULL : &rect))
            m_pDockSite->RecalcLayout();
        return;
    }
    CPoint ptFloat = m_ptMRUFloatPos;
    if (ptFloat.x < 0 || ptFloat.y < 0) {
        // Never floated: it floats where it is docked.
        CRect rectBar;
        m_pBar->GetWindowRect(rectBar);
        ptFloat = rectBar.TopLeft();
    }
    AfxFloatControlBar(m_pDockSite, m_pBar, ptFloat, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP);
}
