// CVzDockDynTabBar: the inner dock bar of a tabbed docking container. Its bars are stacked over its
// whole client area (the container's strip decides which is on top), it lists them in the strip's
// order and keeps the strip's items in step with the bars it still holds.
#pragma once

#include "toolkit/bars/docking/VzDockDynBar.h"

class CVzDynTabControlBar;

class CVzDockDynTabBar : public CVzDockDynBar
{
    DECLARE_DYNCREATE(CVzDockDynTabBar)
public:
    explicit CVzDockDynTabBar(int nCircleNo = 0) : CVzDockDynBar(nCircleNo) {}

    CVzDynTabControlBar* GetTabContainer() const;
    // Moves every bar over the whole client area when the dock bar was resized or a delayed show or hide
    // waits; with bFitChildren each bar fits its child window afterwards. Answers the window size.
    CSize LayoutTabbedBars(bool bFitChildren);

    // ---- Overrides ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void CollectBars(CArray<CControlBar*, CControlBar*>& arrBars) const override;
    void OnDynamicLayoutUpdate() override;
    void OnDynamicLayoutOptimize() override;
};
