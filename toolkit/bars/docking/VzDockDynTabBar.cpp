// CVzDockDynTabBar: the stacked layout of a tabbed container's bars, their order by the strip, and
// the strip kept in step with the bars the dock bar still holds.
#include "toolkit/bars/docking/VzDockDynTabBar.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"

// Gives the bars of a tabbed container one shared rectangle and keeps them in line with the tab
// strip. The base class's update reaches LayoutTabbedBars through the CalcFixedLayout override,
// after which the container's sizes are copied to the bars. Two orders are in use: the entry array
// serves layout and copying, the strip's order serves outside callers of CollectBars. Optimizing
// first drops stale strip items, then lets the base class collapse the container, which can
// destroy this object.
IMPLEMENT_DYNCREATE(CVzDockDynTabBar, CVzDockDynBar)

namespace {
// SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED.
constexpr UINT kPlaceFlags = 0x234;
} // namespace

// Null as well when the parent is a docking container without tabs.
CVzDynTabControlBar* CVzDockDynTabBar::GetTabContainer() const
{
    return DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetContainer());
}

CSize CVzDockDynTabBar::LayoutTabbedBars(bool bFitChildren)
{
    CRect rcClient;
    GetClientRect(rcClient);
    CArray<CControlBar*, CControlBar*> arrBars;
    // The qualified call reads the entry array, so bars the strip does not list are laid out too.
    CVzDockDynBar::CollectBars(arrBars);
    bool bDelayed = false;
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (auto* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, arrBars[i]))
            bDelayed |= (pVzBar->m_nDelayedShowFlags & CVzControlBar::kDelayPending) != 0;
    if (m_bResized || bDelayed) {
        m_bResized = false;
        HDWP hDwp = ::BeginDeferWindowPos(int(arrBars.GetSize()));
        for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
            auto* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, arrBars[i]);
            // The mark has to last until the batch has ended, because the windows are resized only
            // then; it is removed again before the child is fitted.
            if (pVzBar && bFitChildren)
                pVzBar->m_nTrackingModes |= CVzControlBar::kTrackInternalSizing;
            // All bars get the same origin and size, and their stacking order is left alone.
            HDWP hNext = hDwp ? ::DeferWindowPos(hDwp, arrBars[i]->m_hWnd, nullptr, 0, 0, rcClient.Width(),
                                                 rcClient.Height(), kPlaceFlags)
                              : nullptr;
            if (!hNext)
                arrBars[i]->SetWindowPos(nullptr, 0, 0, rcClient.Width(), rcClient.Height(), kPlaceFlags);
            hDwp = hNext;
        }
        if (hDwp)
            ::EndDeferWindowPos(hDwp);
        // Without bFitChildren the pending flags stay set, so the next call lays the bars out
        // again.
        for (INT_PTR i = 0; i < arrBars.GetSize() && bFitChildren; ++i)
            if (auto* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, arrBars[i])) {
                pVzBar->m_nTrackingModes &= ~CVzControlBar::kTrackInternalSizing;
                pVzBar->m_nDelayedShowFlags &= ~CVzControlBar::kDelayPending;
                pVzBar->FitChildWindow(-1, -1, true);
            }
    }
    CRect rcWindow;
    GetWindowRect(rcWindow);
    return rcWindow.Size();
}

// Both arguments are ignored: the bars are laid out even when no stretching is asked for.
CSize CVzDockDynTabBar::CalcFixedLayout(BOOL, BOOL)
{
    return LayoutTabbedBars(true);
}

// Adds nothing while the strip has no window, even if the entry array holds bars.
void CVzDockDynTabBar::CollectBars(CArray<CControlBar*, CControlBar*>& arrBars) const
{
    CVzDynTabControlBar* pContainer = GetTabContainer();
    CVzDynTabWnd* pTabWnd = pContainer ? pContainer->GetTabWindow() : nullptr;
    if (!pTabWnd || !pTabWnd->m_hWnd)
        return;
    for (int i = 0; i < pTabWnd->GetItemCount(); ++i)
        if (CVzControlBar* pBar = pTabWnd->GetBarAt(i))
            arrBars.Add(pBar);
}

void CVzDockDynTabBar::OnDynamicLayoutUpdate()
{
    // Tested here as well, since the base call returning early would not stop the copying below.
    if (m_bLocked)
        return;
    CVzDockDynBar::OnDynamicLayoutUpdate();
    CVzDynTabControlBar* pContainer = GetTabContainer();
    if (!pContainer)
        return;
    CArray<CControlBar*, CControlBar*> arrBars;
    CVzDockDynBar::CollectBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (auto* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, arrBars[i])) {
            // A bar that leaves the container later, or replaces it in a collapse, thus already
            // carries the container's docked and floating sizes.
            pVzBar->m_sizeDockedH = pContainer->m_sizeDockedH;
            pVzBar->m_sizeDockedV = pContainer->m_sizeDockedV;
            pVzBar->m_sizeFloated = pContainer->m_sizeFloated;
        }
}

// Strip items are checked from last to first, so a deletion does not shift those still to be
// checked. A FindBar result of 0 or less means no docked bar, entry 0 being the leading break.
void CVzDockDynTabBar::OnDynamicLayoutOptimize()
{
    if (m_bLocked)
        return;
    // Bars that left by another way than the strip (docked elsewhere, floated) lose their items.
    if (CVzDynTabControlBar* pContainer = GetTabContainer())
        if (CVzDynTabWnd* pTabWnd = pContainer->GetTabWindow(); pTabWnd && pTabWnd->m_hWnd)
            for (int i = pTabWnd->GetItemCount() - 1; i >= 0; --i)
                if (FindBar(pTabWnd->GetBarAt(i)) <= 0)
                    pTabWnd->DeleteItems(i, 1, false);
    // Handles are kept because the base call may destroy both windows and their objects. The
    // container pointer is used afterwards only if both windows still exist; a null handle fails
    // that test too.
    const HWND hWnd = m_hWnd;
    CVzDynTabControlBar* pContainer = GetTabContainer();
    const HWND hContainer = pContainer ? pContainer->m_hWnd : nullptr;
    CVzDockDynBar::OnDynamicLayoutOptimize();
    if (::IsWindow(hWnd) && ::IsWindow(hContainer))
        pContainer->SelectTopBar();
}
