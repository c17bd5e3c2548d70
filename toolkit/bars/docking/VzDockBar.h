// CVzDockBar: the toolkit's dock bar. It keeps the framework's row array (null row breaks, placeholders
// of floating and hidden bars) so that the framework's docking calls work on it, and adds the toolkit's
// row layout, its docking operations and the concentric circles of dock bars: circle 0 is the frame's
// four outer dock bars (CVzDockOuterBar), inner circles of four plain dock bars hold resizable bars and
// come and go as bars dock deeper or leave. Frames reach it through CVzControlBar's docking operations.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"
#include "framework/include/afxtempl.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzDynAutoHideArea;
class CVzPopupMenuWnd;
struct VzToolBarRectRecord;

class CVzDockBar : public CDockBar, public CVzPmHolderBridge
{
    DECLARE_DYNAMIC(CVzDockBar)
public:
    static LPCTSTR const kWindowClassName;
    // Child window style of the dock bars of new circles (before the side's alignment).
    static constexpr DWORD kCircleWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    explicit CVzDockBar(int nCircleNo);
    ~CVzDockBar() override;

    static bool RegisterDockBarWindowClass();
    // The framework's creation, then a zero-thickness strip along the side of the parent's client area.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;

    // ---- Docking ----
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL) override
    {
        DockControlBar(pBar, lpRect, false, false);
    }
    // Docks the bar at the place of lpRect (screen) or in a new last row; with bMoveToRect the bar is
    // moved to the rectangle after the move, with bKeepOldDockBar its former dock bar is not tidied.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect, bool bMoveToRect, bool bKeepOldDockBar);
    // The bar in a row of its own at the far edge (front of the array, right and bottom dock bars), or
    // at the end of the array: joining the last row when it comes from elsewhere.
    void DockControlBarAtEdge(CControlBar* pBar, bool bFarSide);
    // The bar in a new row of its own just before or after the row of pRowNeighbour.
    void DockControlBarInNewRow(CControlBar* pRowNeighbour, CControlBar* pBar, bool bBefore);
    // Moves a dragged fixed-size bar into the row of rowBars at its dragged place (its extent moved by
    // nOffset along the row); false when the row has no room for it or the place touches no bar.
    bool InsertDraggedBarIntoRow(CControlBar* pBar, const CArray<CControlBar*, CControlBar*>& rowBars,
                                 int nOffset);
    // Slides a fixed-size bar along its row by nDistance, passing a neighbour once it is moved beyond
    // that neighbour's middle; bWrapped tells whether the row no longer fits on one line.
    void SlideBarInRow(CControlBar* pBar, int nDistance, bool& bWrapped);
    // The bar's whole row changes places with the next (bForward) or previous row; false when there is
    // no such row.
    bool ExchangeRowWithNeighbour(CControlBar* pBar, bool bForward);
    // Gives the bar order number 1 in its row; the row's other bars with a tool-bar rectangle record
    // follow in their old order (those without a number yet after the numbered ones, in row order).
    void BringBarToRowFront(CControlBar* pBar);
    // Exchanges two entries of the array and, when both bars have a tool-bar rectangle record, their
    // order numbers.
    void SwapRowItems(int nPos1, int nPos2);
    // Takes the bar out of the rows. Mode 1 (fixed-size bars only) leaves its control id in its place,
    // mode 0 removes the entry and the bar's placeholders in the whole frame, -1 only the entry.
    bool RemoveBarFromRows(CControlBar* pBar, int nPosExclude, int nPlaceHolderMode, bool bDelay);
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0) override
    {
        return RemoveBarFromRows(pBar, nPosExclude, nAddPlaceHolder, true) ? TRUE : FALSE;
    }
    // Removes the placeholder of the control id here, or with bSearchFrame in the first dock bar of
    // the frame that holds one; answers whether one was removed.
    bool RemovePlaceHolder(UINT nID, bool bSearchFrame);
    void RemoveAllPlaceHolders(bool bSearchFrame);
    static bool stat_RemovePlaceHolderInFrame(CFrameWnd* pFrame, CControlBar* pBar);
    // No entry but row breaks.
    bool IsRowArrayEmpty() const;
    // Notifications an outer dock bar (circle 0) passes on to its auto-hide strip.
    virtual void OnAutoHideAreaNotify1();
    virtual void OnAutoHideAreaNotify2();
    // While locked, circle optimization triggered from this dock bar does nothing.
    virtual void LockSequenceOptimization(bool bLock) { m_bLocked = bLock; }
    // The nested containers among the bars lay their inner bars out again / collapse when they hold one
    // bar or none; the inner dock bars of the containers add their own work. Nothing while locked.
    virtual void OnDynamicLayoutUpdate();
    virtual void OnDynamicLayoutOptimize();
    // The tidying after a bar left: OnDynamicLayoutOptimize with the floating frame holding this dock
    // bar, if any, not drawing meanwhile. This dock bar may be gone when it returns.
    void OptimizeWithFloatingFrameHeld();
    // The frame edge's auto-hide strip that takes this dock bar's bars, null when the frame has none.
    virtual CVzDynAutoHideArea* GetAutoHideArea() const { return m_pAutoHideArea; }

    // The add-or-remove-buttons sub-menu of a tool bar's chevron and options menus, appended to the
    // pop-up: the bars of its row (the bar alone when it floats) with their button lists and "Reset
    // Toolbar", then "Customize". False only when the bar is no tool bar; nothing is added when no
    // customize site has the bar.
    static bool stat_FillAddRemoveButtonsMenu(CVzPopupMenuWnd* pPopup, CControlBar* pBar);
    // Fills the bars context menu of the frame around the two announcements; always true.
    static bool stat_FillBarsContextMenu(CFrameWnd* pFrame, CVzPopupMenuWnd* pPopup, int nEventType,
                                         CWnd* pSource, UINT nMessage, CObject* pExtra = nullptr);

    // ---- Circles ----
    int GetCircleNo() const { return m_nCircleNo; }
    CVzDockBar* GetOuterDockBar() const { return m_pOuterBar; }
    CVzDockBar* GetInnerDockBar() const { return m_pInnerBar; }
    // Creates circle n + 1 inside the innermost circle n; its number, or -1 when a dock bar could not
    // be created (the circle is then taken apart again).
    static int stat_CreateInnerCircle(CFrameWnd* pFrame);
    // Makes room for a new circle n between circle n - 1 and the present circle n; false on failure.
    static bool stat_InsertCircle(CFrameWnd* pFrame, int nCircle);
    // The frame's dock bar of the circle and side; with bCreate inner circles are made until it exists.
    static CVzDockBar* stat_FindDockBar(CFrameWnd* pFrame, int nCircle, UINT nID, bool bCreate);
    CVzDockBar* GetCircleDockBar(int nCircle);
    CVzDockBar* GetSiblingDockBar(UINT nID, bool bCreate);
    // The inner neighbour's circle number, making the next inner circle when there is none (-1 failed).
    int EnsureInnerCircle();
    // Removes the inner circles whose four dock bars are empty and numbers the others densely.
    static void stat_OptimizeCircles(CFrameWnd* pFrame);
    void OptimizeCircles();

    // Whether the layout joins a wrapped row to the row before it again once a bar before the row break
    // would fit after that row's end (always in a floating dock bar). Off: nothing in the system turns
    // it on.
    static bool g_bJoinWrappedRows;

    // ---- Framework overrides ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void DrawBorders(CDC* pDC, CRect& rect) override;
    void DrawGripper(CDC*, const CRect&) override {}
    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

    // ---- Members after the framework's ----
    bool m_bLocked = false;
    int m_nCircleNo;
    CVzDockBar* m_pOuterBar = nullptr;
    CVzDockBar* m_pInnerBar = nullptr;
    // The zero-thickness strip along the inner edge (screen), where a new inner dock bar starts.
    CRect m_rcRemembered = CRect(0, 0, 0, 0);
    CVzDynAutoHideArea* m_pAutoHideArea = nullptr;
    // Set while the nested layout update runs: it does not nest.
    bool m_bInLayoutUpdate = false;

protected:
    // The visible resizable nested containers among the bars lay their contents out again / collapse
    // when emptied.
    void UpdateNestedContainers();
    void OptimizeNestedContainers();
    // WM_SIZEPARENT: takes the dock bar's strip of the remaining area and remembers its inner edge.
    LRESULT OnSizeParent(AFX_SIZEPARENTPARAMS* lpLayout);
    // Gives every bar back to its dock site before the window goes; the lock holds meanwhile.
    void DetachAllBars();
    void UnlinkNeighbours();
    // Isolates a bar that wants a row of its own.
    void IsolateOnOwnRow(CControlBar* pBar);
    // The rectangle a new inner dock bar of this side starts from.
    CRect InnerStartRect() const;
    // The space the rows may take: the frame's offer during its layout, else the parent's client size.
    CSize GetAvailableSize() const;
    // Lays the rows out at once in the dock bar's own length, outside the frame's layout.
    void LayOutRowsNow();
    // The dock bar's size from its rows: its own borders are not taken off, one pixel closes the rows.
    static void AddBorderAllowance(CSize& size, BOOL bStretch, BOOL bHorz);
    // The CalcDynamicLayout mode of a docked bar: by its style's floating, dynamic and orientation bits.
    static DWORD stat_DockedLayoutMode(const CControlBar& bar);
    // The bar's tool-bar rectangle record; null for other bars.
    static VzToolBarRectRecord* stat_RectRecordOf(CControlBar* pBar);

    // ---- Mouse menus (VzDockBarMenu.cpp) ----
    // The first bar of the row array, null when the dock bar holds none.
    CControlBar* GetFirstDockedBar() const;
    // WM_CONTEXTMENU: the bars context menu at the point (-1, -1: the cursor), for the first bar's owner.
    void OnDockBarContextMenu(CPoint ptScreen);
    // WM_CANCELMODE after the default handling: open menus close and tips go, unless in help mode.
    void OnDockBarCancelMode();
};
