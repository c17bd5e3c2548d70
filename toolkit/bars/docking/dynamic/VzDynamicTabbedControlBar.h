// CVzDynamicTabbedControlBar: the tabbed container of dynamic bars. It shows the dynamic bars' caption
// buttons (the menu button opens the selected tab's state menu) and splits places only with bars that
// are in their dockable state.
#pragma once

#include "toolkit/bars/docking/VzDynTabControlBar.h"

class CVzDynamicTabbedControlBar : public CVzDynTabControlBar
{
    DECLARE_DYNCREATE(CVzDynamicTabbedControlBar)
public:
    CVzDynamicTabbedControlBar() = default;

    bool CanDockBesideBar(CVzControlBar* pOther) const override;
    void NcButtons_CreateDefault() override;
};
