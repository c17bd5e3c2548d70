// CVzControlBar::AutoHideModeSet: a docked resizable bar (or a tabbed container with all its tabs)
// leaves its row for a tab in its frame edge's auto-hide strip, or comes back from it.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/paint/VzPaintManager.h"

bool CVzControlBar::AutoHideModeSet(bool bOn, bool bLayoutUpdate, bool bTab)
{
    if (IsFixedMode() || IsFixedDockStyle() || IsFloating() || !m_hWnd)
        return false;
    if (IsAutoHidden() == bOn)
        return true;
    if (CVzControlBar* pContainer = GetParentTabbedBar(); pContainer && pContainer != this) {
        m_nSavedRowLength = 0;
        return pContainer->AutoHideModeSet(bOn, bLayoutUpdate, bTab || bOn);
    }
    auto* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar);
    CVzDynAutoHideArea* pArea = pDockBar ? pDockBar->GetAutoHideArea() : nullptr;
    if (!pArea || !pArea->m_hWnd || !m_pDockSite)
        return false;
    auto* pTabbed = (IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar)) ? static_cast<CVzDynTabControlBar*>(this) : nullptr);
    if (!bOn) {
        m_pDockSite->DelayRecalcLayout();
        if (bTab)
            if (CVzDynAutoHideSlider* pSlider = pArea->GetSlider(); pSlider && pSlider->m_hWnd)
                pSlider->SendMessage(WM_CANCELMODE);
        pArea->RemoveBar(this, false);
    } else {
        if (CVzDynAutoHideSlider* pSlider = pArea->GetSlider(); pSlider && pSlider->m_hWnd)
            pSlider->SendMessage(WM_CANCELMODE);
        if (IsVisible())
            m_pDockSite->ShowControlBar(this, FALSE, TRUE);
        m_pDockSite->DelayRecalcLayout();
        m_nNcButtonStates |= kNcAutoHidden;
        pArea->AddBar(this, bTab);
        if (pTabbed)
            pArea->UpdateTabWnd(true);
    }
    if (bOn)
        m_nNcButtonStates |= kNcAutoHidden;
    else
        m_nNcButtonStates &= ~kNcAutoHidden;
    stat_UpdateOleCtlContainerFlags(m_pDockSite);
    if (!bLayoutUpdate)
        return true;
    // The row shares its lengths out as for a bar shown or hidden.
    const BYTE nSavedStates = m_nNcButtonStates;
    m_nNcButtonStates &= ~kNcAutoHidden;
    const BOOL bWasInRecalc = m_pDockSite->m_bInRecalcLayout;
    m_pDockSite->m_bInRecalcLayout = TRUE;
    RedistributeRowOnShowHide();
    m_pDockSite->m_bInRecalcLayout = bWasInRecalc;
    m_nNcButtonStates = nSavedStates;
    m_pDockSite->RecalcLayout();
    if (!IsAutoHidden() && m_hWnd) {
        NcButtons_Reposition();
        PostMessage(WM_NCPAINT);
        PostMessage(WM_TIMER, kRedrawTimerId);
    }
    CVzPaintManager::stat_PassPaintMessagesAll(true, true, true);
    return true;
}
