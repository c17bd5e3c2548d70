#include "toolkit/paint/ops/bars/VzPaintBarDocking.h"

#include "framework/include/afxwin.h"
#include "framework/include/afxext.h"

bool VzPaintBars::IsEdgeDockBar(const CWnd* pDockBar)
{
    const int nId = pDockBar ? ::GetDlgCtrlID(pDockBar->GetSafeHwnd()) : 0;
    return nId >= AFX_IDW_DOCKBAR_TOP && nId <= AFX_IDW_DOCKBAR_BOTTOM;
}

bool VzPaintBars::IsFloatingInDockBar(const CControlBar& bar)
{
    return bar.m_pDockBar && !IsEdgeDockBar(bar.m_pDockBar) && bar.GetParentFrame();
}
