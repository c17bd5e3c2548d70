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
    // Whether the container keeps a row length when hidden and takes it back when shown, as a bar does;
    // a container's length follows its bars instead.
    virtual bool IsSeparatorLeaveHandled() const { return false; }
    virtual CVzDockDynBar* CreateInnerDockBar();

    CVzDockDynBar* GetInnerDockBar() const { return m_pInnerDockBar; }
    // The toolkit bars of the inner dock bar, in array order.
    void CollectInnerBars(CArray<CVzControlBar*, CVzControlBar*>& arrBars) const;

    // ---- Overrides ----
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    bool IsBarWithGripper(bool* pbGripperAtTop = nullptr, bool* pbTextOnGripper = nullptr) const override;
    void ShowBarByFrame(bool bShow, bool bDelay, bool bOnlySelected = false) override;
    // Outside a toolkit dock bar (floating) the container paints its client and non-client areas as
    // the theme's window background, else in the window colour (VzDynControlBarPaint.cpp).
    void DoPaint(CDC* pDC) override;
    void PaintBarBackground(CDC& dc) override;
    void PaintNonClientArea(CDC& dc) override;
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
    // The container shows no caption buttons of its own: the hooks of the buttons it shows go to its
    // inner bars, in array order, named for the bar HookedBarFor gives.
    bool NcButtons_HandleClick(CVzBarNcAreaButton* pButton, CPoint point, CVzControlBar* pBar,
                               LPARAM lParam) override;
    void NcButtons_PostClick(CVzBarNcAreaButton* pButton, CPoint point, CVzControlBar* pBar, LPARAM lParam) override;
    bool NcButtons_HandleQueryVisibility(bool& bVisible, const CVzBarNcAreaButton* pButton, CVzControlBar* pBar,
                                         LPARAM lParam) override;
    bool NcButtons_HandleDraw(CDC& dc, CVzBarNcAreaButton* pButton, CVzControlBar* pBar, LPARAM lParam) override;
    bool NcButtons_HandleHitTest(int& nHitCode, CPoint point, CVzBarNcAreaButton* pButton, CVzControlBar* pBar,
                                 LPARAM lParam) override;
    bool NcButtons_HandleQueryCursor(HCURSOR& hCursor, CPoint point, const CVzBarNcAreaButton* pButton,
                                     CVzControlBar* pBar, LPARAM lParam) override;
    bool NcButtons_HandleReposition(const CVzBarNcAreaButton* pPrevious, CVzBarNcAreaButton* pButton,
                                    CVzControlBar* pBar, LPARAM lParam) override;
    bool NcButtons_HandleToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                     const CVzBarNcAreaButton* pButton, CVzControlBar* pBar,
                                     LPARAM lParam) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    bool IsInToolkitDockBar() const;
    void PaintFloatingBackground(CDC& dc, bool bClientArea, const CRect& rcArea);
    // WM_CREATE: the inner dock bar, made in the container's parent and moved into the container.
    int CreateInner();
    // Whether every inner toolkit bar answers the query true.
    bool AllInnerBars(bool (CVzControlBar::*pfnQuery)() const) const;
    // The bar a forwarded caption-button hook is for: the one the caller named.
    virtual CVzControlBar* HookedBarFor(CVzControlBar* pBar) const { return pBar; }
    // Whether the container and its inner dock bar still live (a hook may destroy them).
    bool IsAliveWithInner(HWND hWndSelf, HWND hWndInner) const;
    // Asks the inner bars one after the other until one answers true.
    template <typename Ask> bool AskInnerBars(Ask ask) const;

    CVzDockDynBar* m_pInnerDockBar = nullptr;
};
