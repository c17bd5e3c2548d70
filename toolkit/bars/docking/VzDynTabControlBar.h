// CVzDynTabControlBar: the tabbed docking container. Several resizable bars share one place, stacked
// in the inner dock bar (CVzDockDynTabBar), with a strip (CVzDynTabWnd) along the bottom edge; the
// selected tab's bar is on top. Made by CVzControlBar::DockControlBarIntoTabbedContainer when the frame
// supplies no container of its own; it collapses like any nested container when one bar is left.
#pragma once

#include "toolkit/bars/docking/VzDynControlBar.h"

class CVzDynTabWnd;
class CVzDockDynTabBar;

class CVzDynTabControlBar : public CVzDynControlBar
{
    DECLARE_DYNCREATE(CVzDynTabControlBar)
public:
    static constexpr UINT kTabWndId = 0x7FFE;

    CVzDynTabControlBar() = default;
    ~CVzDynTabControlBar() override;

    // ---- New virtual operations ----
    // The strip, its object made on the first call (its window in WM_CREATE).
    virtual CVzDynTabWnd* GetTabWindow();
    // Asked before a selection change (false refuses it) and told after it.
    virtual bool OnTabSelectionChange(int, int, bool) { return true; }

    // ---- Tab operations ----
    // Puts the bar (or every bar of a nested container) into the container as tabs from nIndex on.
    void InsertBar(CVzControlBar* pBar, int& nIndex);
    // InsertBar at nIndex (clamped; negative appends); with bFinish the circles are optimized and the
    // bars laid out again.
    void InsertBarAt(CVzControlBar* pBar, int nIndex, bool bRedraw, bool bFinish);
    // Preview tabs only, for a bar dragged over the container: one per bar (a nested container's bars
    // each), from nIndex on; InsertPreviewAt clamps the index as InsertBarAt does and keeps earlier ones.
    void InsertBarTab(CVzControlBar* pBar, int& nIndex);
    void InsertPreviewAt(CVzControlBar* pBar, int nIndex, bool bRedraw);
    void RemoveBarTab(CVzControlBar* pBar);
    // Deletes the selected item, when there are items.
    void RemoveSelectedTab();
    // The tab of a bar of the container dragged off its strip comes back at nIndex (clamped), selected;
    // the previews go.
    void RestoreDraggedTab(CVzControlBar* pBar, int nIndex);
    int FindBarTab(CVzControlBar* pBar);
    // Selects the nPosition-th visible item (the item at that index when fewer are visible).
    void SelectVisibleTab(int nPosition, bool bEnsureVisible, bool bRedraw);
    // With several items and none selected, the top-most bar's item.
    void SelectTopBar();
    // After the bar was shown or hidden: its item follows, the selection moves off a hidden bar.
    void UpdateBarTab(CVzControlBar* pBar);
    int CalcTabStripExtent();
    bool IsTabWindowVisible() const;
    // Invalidates (with erase) the strip while it shows.
    void InvalidateTabWindow();
    // The selected tab's bar; without a selection the first bar of the inner dock bar.
    CVzControlBar* GetSelectedBar() const;
    CVzDockDynTabBar* GetTabDockBar() const;

    // ---- Overrides ----
    CVzDockDynBar* CreateInnerDockBar() override;
    void CalcInnerMinSize(CSize& size) override;
    int GetMinExtentHorz() const override;
    int GetMinExtentVert() const override;
    bool IsBarWithGripper(bool* pbGripperAtTop = nullptr, bool* pbTextOnGripper = nullptr) const override;
    // The selected bar's text; the own caption modes 0 and 1 are asked of it as 2 and 3.
    void GetWindowTextForCaption(int nMode, CString& strText) const override;
    CVzControlBar* GetParentTabbedBar() const override { return const_cast<CVzDynTabControlBar*>(this); }
    // The selected tab's bar decides; without a selection the process-wide switch.
    bool IsTabbedNcButtonsMode() const override;
    // Hiding with bOnlySelected hides the selected tab's bar alone; everything else as any container.
    void ShowBarByFrame(bool bShow, bool bDelay, bool bOnlySelected = false) override;
    void FitChildWindow(int cx = -1, int cy = -1, bool bRepaint = true) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // The hooks of the buttons the container shows are for its selected tab's bar.
    CVzControlBar* HookedBarFor(CVzControlBar* pBar) const override;
    // The inset of a floating container's client area.
    static constexpr int kFloatingInset = 1;
    // The strip's own height when created, before the first layout.
    static constexpr int kInitialStripHeight = 14, kMinInitialStripWidth = 10;
    // The edge margin added to the strip's thickness when the theme gives none.
    static constexpr int kDefaultEdgeMargin = 4;

    CVzDynTabWnd* m_pTabWnd = nullptr;
};
