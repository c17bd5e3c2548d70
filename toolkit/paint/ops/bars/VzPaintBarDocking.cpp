/*
 * Tells where a bar lies by comparing its dock bar's control ID with the range of the frame's edge
 * dock bars; a null dock bar counts as ID 0, which lies outside it. The floating test builds on
 * that answer, and the choice of gradient option builds on the floating test. Nothing here keeps
 * state or changes a bar.
 */
#include "toolkit/paint/ops/bars/VzPaintBarDocking.h"

#include "framework/include/afxwin.h"
#include "framework/include/afxext.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

bool VzPaintBars::IsEdgeDockBar(const CWnd* pDockBar)
{
    const int nId = pDockBar ? ::GetDlgCtrlID(pDockBar->GetSafeHwnd()) : 0;
    return nId >= AFX_IDW_DOCKBAR_TOP && nId <= AFX_IDW_DOCKBAR_BOTTOM;
}

bool VzPaintBars::IsFloatingInDockBar(const CControlBar& bar)
{
    return bar.m_pDockBar && !IsEdgeDockBar(bar.m_pDockBar) && bar.GetParentFrame();
}

bool VzPaintBars::IsToolBarDockedInRow(const CVzToolControlBar& bar)
{
    if ((bar.m_nBarFlags & CVzToolControlBar::kBarPanelMode) || bar.IsFloating())
        return false;
    return (bar.m_pDockSite && !bar.IsInFixedMode()) || (bar.m_nBarFlags & CVzToolControlBar::kBarThemedBackground);
}

bool VzPaintBars::IsDockedToolBarWithGradient(CObject* pSource)
{
    const auto* pBar = pSource ? DYNAMIC_DOWNCAST(CVzToolControlBar, pSource) : nullptr;
    return pBar && pBar->m_pDockBar && pBar->HasDockedGradient();
}

bool VzPaintBars::HasGradientLook(const CVzToolControlBar& bar)
{
    // The conditional takes the whole || expression as its test.
    return !bar.m_pDockBar || IsFloatingInDockBar(bar) ? bar.HasFloatingGradient() : bar.HasDockedGradient();
}
