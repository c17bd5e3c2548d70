// CVzDockDynBar: the inner dock bar of a nested docking container (CVzDynControlBar). Its row array
// holds the container's bars; it shares the container's client area out among them (rows across,
// bars along each row, a pixel at a time above the bars' minimum extents) and collapses the container
// when one bar or none is left in it. The tabbed container's inner dock bar derives from it.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/bars/docking/VzDockBar.h"

class CVzControlBar;
class CVzDynControlBar;

class CVzDockDynBar : public CVzDockBar
{
    DECLARE_DYNCREATE(CVzDockDynBar)
public:
    explicit CVzDockDynBar(int nCircleNo = 0);

    // One row of visible bars, for one layout.
    struct VisibleLayoutItem_t
    {
        std::vector<CVzControlBar*> m_arrBars;
        int m_nThickness = 0;
        int m_nMinThickness = 0;
        int m_nRequestedLength = 0;
        int m_nMinLength = 0;
        bool m_bEqualShares = false;
    };
    struct VisibleLayout_t
    {
        std::vector<std::unique_ptr<VisibleLayoutItem_t>> m_arrRows;
        int m_nSumThickness = 0;
        int m_nSumMinThickness = 0;
        int m_nMaxMinLength = 0;
        int m_nVisibleBars = 0;
        int m_nDelayedBars = 0;
        bool IsEmpty() const { return m_arrRows.empty() || (m_arrRows.size() == 1 && m_arrRows[0]->m_arrBars.empty()); }
    };

    // Rows run left to right in a horizontal inner dock bar (ids top and bottom), top to bottom else.
    bool IsHorzInner() const;
    CVzDynControlBar* GetContainer() const;
    void BuildVisibleLayout(VisibleLayout_t& layout);
    // Shares the client size out among the layout's bars and places them; only after a resize or a
    // pending delayed show or hide.
    void DistributeLayout(VisibleLayout_t& layout, CSize sizeClient);
    // Every bar entry of the array, from entry 1 on.
    virtual void CollectBars(CArray<CControlBar*, CControlBar*>& arrBars) const;
    void MarkResized() { m_bResized = true; }
    // Shows and hides the bars whose change waits for a layout (the frame's layout never reaches
    // them); true when one changed.
    bool ApplyDelayedShows();

    // ---- Overrides ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnDynamicLayoutUpdate() override;
    void OnDynamicLayoutOptimize() override;
    CVzDynAutoHideArea* GetAutoHideArea() const override;
    void LockSequenceOptimization(bool bLock) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // The collapse of the container when it holds one bar (which takes its place) or none (it goes).
    void CollapseContainer();
    // The dock bar that holds the container, null when there is none.
    CDockBar* GetHoldingDockBar() const;

    bool m_bRemovedFromFrameList = false;
    bool m_bResized = false;
};
