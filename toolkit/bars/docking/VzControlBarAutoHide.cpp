// CVzControlBar::AutoHideModeSet: a docked resizable bar (or a tabbed container with all its tabs)
// leaves its row for a tab in its frame edge's auto-hide strip, or comes back from it.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {
// Unless bAlways, the frame's slider is closed only while it shows the bar or one of the bar's tab
// group: its content would otherwise stay in the slider.
void CancelSlider(const CVzDynAutoHideArea& area, const CVzControlBar& bar, bool bAlways)
{
    CVzDynAutoHideSlider* pSlider = area.GetSlider();
    if (!pSlider || !pSlider->m_hWnd)
        return;
    if (!bAlways) {
        CVzControlBar* pShown = pSlider->IsShown() ? pSlider->GetBar() : nullptr;
        if (!pShown || (pShown != &bar && pShown->GetParentTabbedBar() != &bar))
            return;
    }
    pSlider->SendMessage(WM_CANCELMODE);
}

// A tabbed container out of auto-hide: with bHide its visible bars are hidden through the dock site;
// its dynamic bars record the state they are left in.
void LeaveGroup(CVzDynTabControlBar& tabbed, CFrameWnd& dockSite, bool bHide)
{
    CVzDynTabWnd* pTabWnd = tabbed.GetTabWindow();
    for (int i = 0; pTabWnd && pTabWnd->m_hWnd && i < pTabWnd->GetItemCount(); ++i) {
        CVzControlBar* pBar = pTabWnd->GetBarAt(i);
        if (!pBar || !pBar->m_hWnd)
            continue;
        if (bHide && pBar->IsVisible())
            dockSite.ShowControlBar(pBar, FALSE, TRUE);
        if (auto* pDynamic = DYNAMIC_DOWNCAST(CVzDynamicControlBar, pBar))
            pDynamic->RecordStateOutOfAutoHide();
    }
}
} // namespace

bool CVzControlBar::AutoHideModeSet(bool bOn, LPARAM lPassedOn, bool bLayoutUpdate, bool bTab)
{
    if (IsFixedMode() || IsFixedDockStyle() || IsFloating() || !m_hWnd)
        return false;
    if (IsAutoHidden() == bOn)
        return true;
    if (CVzControlBar* pContainer = GetParentTabbedBar(); pContainer && pContainer != this) {
        m_nSavedRowLength = 0;
        return pContainer->AutoHideModeSet(bOn, lPassedOn, bLayoutUpdate, bTab || bOn);
    }
    auto* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar);
    CVzDynAutoHideArea* pArea = pDockBar ? pDockBar->GetAutoHideArea() : nullptr;
    if (!pArea || !pArea->m_hWnd || !m_pDockSite)
        return false;
    auto* pTabbed = (IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar)) ? static_cast<CVzDynTabControlBar*>(this) : nullptr);
    if (!bOn) {
        m_pDockSite->DelayRecalcLayout();
        pArea->RemoveBar(this, bTab);
        CancelSlider(*pArea, *this, bTab);
        if (pTabbed)
            LeaveGroup(*pTabbed, *m_pDockSite, bTab);
    } else {
        if (IsVisible())
            m_pDockSite->ShowControlBar(this, FALSE, TRUE);
        m_pDockSite->DelayRecalcLayout();
        m_nNcButtonStates |= kNcAutoHidden;
        pArea->AddBar(this, bTab);
        // The tab the strip shows for this place (a group's selected bar's) takes its new state.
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
