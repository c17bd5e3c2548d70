/*
 * Adapts the tabbed container to dynamic bars: it decides which bars may share a place with it and
 * supplies the caption buttons.
 */
#include "toolkit/bars/docking/dynamic/VzDynamicTabbedControlBar.h"

#include "toolkit/bars/docking/dynamic/VzDynamicBarNcAreaButtons.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"

IMPLEMENT_DYNCREATE(CVzDynamicTabbedControlBar, CVzDynTabControlBar)

bool CVzDynamicTabbedControlBar::CanDockBesideBar(CVzControlBar* pOther) const
{
    // A bar of another class fails the cast and is accepted.
    auto* pDynamic = DYNAMIC_DOWNCAST(CVzDynamicControlBar, pOther);
    return !pDynamic || pDynamic->GetBarState() == CVzDynamicControlBar::kStateDocked;
}

void CVzDynamicTabbedControlBar::NcButtons_CreateDefault()
{
    // A filled array is kept, so repeated calls add no duplicates.
    if (m_arrNcButtons.GetSize() != 0)
        return;
    m_arrNcButtons.Add(new CVzDynamicBarNcAreaButtonClose(this));
    m_arrNcButtons.Add(new CVzDynamicBarNcAreaButtonAutoHide(this));
    m_arrNcButtons.Add(new CVzDynamicBarNcAreaButtonMenu(this));
}
