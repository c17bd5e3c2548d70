// CControlBar: the base of the frame's bars (the status bar, the toolkit's tool bars and menu bar).
// A bar joins its parent frame's bar list when created, takes its strip of the frame's client area in
// WM_SIZEPARENT, updates its items at idle time through OnUpdateCmdUI, draws its CBRS borders in the
// non-client area and passes its children's commands and notifications on to its owner. A bar that
// enables docking gets a dock context, which remembers where it was docked and floating and toggles
// between the two. CDockBar holds a frame side's docked bars in rows; CMiniDockFrameWnd floats bars.
#pragma once

#include "framework/include/AfxFrameWnd.h"
#include "framework/include/AfxMiniFrameWnd.h"

class CDockBar;
class CControlBar;

// A bar's docking state: the drag in progress and where the bar was last docked and floating. The
// drag and resize tracking of the framework's own bars is not here: the toolkit's bars track themselves.
class CDockContext
{
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext() = default;

    // The drag of a bar from pt (screen): an outline shows where the bar would dock (or float, with
    // Ctrl or away from every dock bar) and the release puts it there; Escape, a right click or a lost
    // capture cancel with nothing moved.
    virtual void StartDrag(CPoint pt);
    // The resize of a floating bar's frame from its border nHitTest (HTLEFT to HTBOTTOMRIGHT) at pt:
    // the outline follows the bar's dynamic layout for the new length, the release commits it.
    virtual void StartResize(int nHitTest, CPoint pt);
    // Docks a floating bar again at its last docked place (its dock bar's placeholder), or floats a
    // docked one at its last floating position.
    virtual void ToggleDocking();

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite = NULL;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwOverDockStyle = 0;
    DWORD m_dwStyle = 0;
    BOOL m_bFlip = FALSE;
    BOOL m_bForceFrame = FALSE;
    CDC* m_pDC = NULL;
    BOOL m_bDragging = FALSE;
    int m_nHitTest = 0;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos = CRect(0, 0, 0, 0);
    DWORD m_dwMRUFloatStyle = 0;
    // (-1, -1) until the bar has floated: ToggleDocking then floats it where it is docked.
    CPoint m_ptMRUFloatPos = CPoint(-1, -1);
    CPoint m_ptLast = CPoint(0, 0);
    CRect m_rectLast = CRect(0, 0, 0, 0);
    CSize m_sizeLast = CSize(0, 0);
    BOOL m_bDitherLast = FALSE;
    CRect m_rectDragHorz = CRect(0, 0, 0, 0);
    CRect m_rectDragVert = CRect(0, 0, 0, 0);
    CRect m_rectFrameDragHorz = CRect(0, 0, 0, 0);
    CRect m_rectFrameDragVert = CRect(0, 0, 0, 0);
    // The outline's last drawn rectangle (screen) and whether one is drawn.
    CRect m_rectDrawn = CRect(0, 0, 0, 0);
    BOOL m_bOutlineDrawn = FALSE;
    // The frame's dock bar the outline would dock into, or null for floating.
    CDockBar* m_pTargetDockBar = NULL;

protected:
    // The shared set-up and modal loop of a drag or resize; TRUE when it ended with a release.
    BOOL Track();
    void Move(CPoint pt);
    void Stretch(CPoint pt);
    void EndDrag();
    void EndResize();
    // Draws the outline at m_rectLast, or removes the drawn one (drawing twice removes it).
    void DrawFocusRect(BOOL bRemoveRect = FALSE);
    // The frame's dock bar that the rectangle (the bar's dragged shape, screen) reaches and the bar may
    // dock to, or null.
    CDockBar* FindDockBarUnder(const CRect& rect) const;
};

// Layout modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
protected:
    CControlBar();

public:
    ~CControlBar() override;

    // Pending visibility changes and the print preview's temporary hiding (m_nStateFlags).
    enum StateFlags
    {
        delayHide = 0x01,
        delayShow = 0x02,
        tempHide = 0x04,
        statusSet = 0x08
    };

    // The bar's size: by default the full length along a stretched side, nothing across it.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    virtual void DoPaint(CDC* pDC);
    // Draw the CBRS borders and the gripper into rect (window coordinates) and take them off it.
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    // Shows or hides the bar at the next layout or idle update.
    virtual void DelayShow(BOOL bShow);
    // Visible, counting a pending show or hide.
    virtual BOOL IsVisible() const;
    virtual DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
    virtual void SetBarStyle(DWORD dwStyle);
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) {}
    virtual BOOL IsDockBar() const { return FALSE; }
    // The sides (CBRS_ALIGN_*) the bar may dock to; creates the dock context.
    void EnableDocking(DWORD dwDockStyle);
    // The element array of derived bars: nElements records of cbElement bytes, zeroed.
    virtual BOOL AllocElements(int nElements, int cbElement);

    // Takes the borders and the gripper off rect (a client-sized rectangle).
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    DWORD GetBarStyle() const { return m_dwStyle; }
    int GetCount() const { return m_nCount; }
    BOOL IsFloating() const;
    CFrameWnd* GetDockingFrame() const;
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    int m_cxLeftBorder;
    int m_cxRightBorder;
    int m_cyTopBorder;
    int m_cyBottomBorder;
    int m_cxDefaultGap;
    UINT m_nMRUWidth;
    // Deleted with its window (PostNcDestroy).
    BOOL m_bAutoDelete;
    UINT m_nStateFlags;
    DWORD m_dwStyle;
    DWORD m_dwDockStyle;
    CFrameWnd* m_pDockSite;
    CDockBar* m_pDockBar;
    // Owned: the bar deletes it.
    CDockContext* m_pDockContext;
    // The element array: m_nCount records kept by the derived bar.
    int m_nCount;
    void* m_pData;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The dock bar of one frame side: its bars in rows. m_arrBars starts with a null entry and every row
// ends with one; values up to 0xFFFF are placeholders, the control ids of bars that floated or were
// hidden away from this place and come back to it.
class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);

    // A child of the frame (the floating one is moved into its mini frame afterwards).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // ---- the row array ----
    // The bar at nPos; null for a row break or a placeholder.
    CControlBar* GetDockedControlBar(int nPos) const;
    // The index of the entry equal to pBar (a bar or a placeholder value) other than nPosExclude, or -1.
    int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
    int GetDockedCount() const;
    virtual int GetDockedVisibleCount() const;
    // Inserts pBar into the row under ptMid (client coordinates) after the visible bars that start
    // before rect; a point past the last row opens a new row. Answers the bar's index.
    int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);
    // Docks pBar here: at the place of lpRect (screen coordinates) or in a new last row.
    virtual void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL);
    // Docks pBar at its placeholder when this dock bar holds one, else as DockControlBar.
    void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL);
    // Takes pBar's entry (other than nPosExclude) out of the rows: nAddPlaceHolder 1 leaves its control
    // id in its place, 0 removes the entry and the bar's placeholders in the whole frame, -1 only the
    // entry. A floating dock bar left without visible bars hides its mini frame, without any bars
    // destroys it. FALSE when the bar is not here or has no dock context (the frame is closing).
    virtual BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    // Removes the placeholder of pBar's control id from this dock bar.
    void RemovePlaceHolder(CControlBar* pBar);
    // Removes the placeholder of pBar from every dock bar of the frame.
    static void RemovePlaceHolderInFrame(CFrameWnd* pFrame, CControlBar* pBar);
    // The frame's dock bar that holds pBar's placeholder, or null.
    static CDockBar* FindPlaceHolderInFrame(CFrameWnd* pFrame, CControlBar* pBar);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL IsDockBar() const override { return TRUE; }

    BOOL m_bFloating;
    CPtrArray m_arrBars;
    // Set during a layout that only measures (WM_SIZEPARENT without deferred positioning).
    BOOL m_bLayoutQuery;
    // The space the frame's layout offers; empty outside a layout.
    CRect m_rectLayout;

protected:
    // Removes a row break left doubled at nPos (the entry before it is a break too).
    void RemoveDoubledRowBreak(int nPos);

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The frame of bars that float: a small tool window holding one floating dock bar (id 0xE81F). With
// FWS_SNAPTOBARS it takes the size of its bars; closing it hides them instead of destroying anything.
class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    // Owned by the frame pParent; dwBarStyle chooses the dock bar's orientation and CBRS_FLOAT_MULTI.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar;

protected:
    afx_msg void OnClose();
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    DECLARE_MESSAGE_MAP()
};
