// CVzDynControlBar: the nested docking container. When a resizable bar docks beside another inside its
// place, the two move into a container that takes that place in the dock bar; its inner dock bar
// (CVzDockDynBar) lays them out to fill the container. Containers nest, and collapse when one bar or
// none is left. Made by CVzControlBar::DockBesideInNewContainer; the tabbed container derives from it.
#pragma once

#include "toolkit/bars/controlbar/VzControlBar.h"

class CVzDockDynBar;

class CVzDynControlBar : public CVzControlBar
{
    DECLARE_DYNCREATE(CVzDynControlBar)
public:
    CVzDynControlBar();

    // ---- New virtual operations ----
    // The minimum size of the inner layout: across, the rows' minimum thicknesses summed; along, the
    // largest row minimum length.
    virtual void CalcInnerMinSize(CSize& size);
    virtual CVzDockDynBar* CreateInnerDockBar();

    CVzDockDynBar* GetInnerDockBar() const { return m_pInnerDockBar; }
    // The toolkit bars of the inner dock bar, in array order.
    void CollectInnerBars(CArray<CVzControlBar*, CVzControlBar*>& arrBars) const;

    // ---- Overrides ----
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    bool IsBarWithGripper(bool* pbGripperAtTop = nullptr, bool* pbTextOnGripper = nullptr) const override;
    void ShowBarByFrame(bool bShow, bool bDelay) override;
    int GetMinExtentHorz() const override;
    int GetMinExtentVert() const override;
    CSize GetDefaultFloatingSize() const override;
    void FitChildWindow(int cx = -1, int cy = -1, bool bRepaint = true) override;
    bool IsRowResizingAllowed() const override;
    bool IsInRowResizingAllowed() const override;
    bool IsDragAllowed() const override;
    bool CanBeMovedByUser() const override;
    bool CanShowOptionsMenu() const override;
    bool CanBeClosedByUser() const override;
    bool CanBeAutoHiddenByUser() const override;
    bool CanDockTo(CVzControlBar* pOther) const override;
    void OnBarChangeNotify(CVzControlBar* pBar, int nCode, bool bBegin, bool bEnd) override;
    void OnFrameBarCheckUpdate(bool bCheck) override;
    bool IsLayoutResetPending() const override;
    void SetLayoutResetPending(bool bPending) override;
    LPARAM GetCookie() const override { return 0; }
    void SetCookie(LPARAM) override {}

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // WM_CREATE: the inner dock bar, made in the container's parent and moved into the container.
    int CreateInner();
    // Whether every inner toolkit bar answers the query true.
    bool AllInnerBars(bool (CVzControlBar::*pfnQuery)() const) const;

    CVzDockDynBar* m_pInnerDockBar = nullptr;
};
