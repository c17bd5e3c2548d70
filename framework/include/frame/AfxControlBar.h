// CControlBar: the base of the frame's bars (the status bar, the toolkit's tool bars and menu bar).
// A bar joins its parent frame's bar list when created, takes its strip of the frame's client area in
// WM_SIZEPARENT, updates its items at idle time through OnUpdateCmdUI, draws its CBRS borders in the
// non-client area and passes its children's commands and notifications on to its owner. Docking is
// the toolkit's: this layer keeps the members the toolkit reads (dock site, dock bar, dock context)
// and does no docking of its own. CDockBar is declared with the row array the toolkit walks, and
// CDockContext with the drag and placement state the toolkit keeps in it.
#pragma once

#include "framework/include/AfxFrameWnd.h"

class CDockBar;
class CControlBar;

// A bar's docking state: the drag in progress and where the bar was last docked and floating.
class CDockContext
{
public:
    explicit CDockContext(CControlBar* pBar) : m_pBar(pBar) {}
    virtual ~CDockContext() = default;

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
    CPoint m_ptMRUFloatPos = CPoint(0, 0);
    CPoint m_ptLast = CPoint(0, 0);
    CRect m_rectLast = CRect(0, 0, 0, 0);
    CSize m_sizeLast = CSize(0, 0);
    BOOL m_bDitherLast = FALSE;
    CRect m_rectDragHorz = CRect(0, 0, 0, 0);
    CRect m_rectDragVert = CRect(0, 0, 0, 0);
    CRect m_rectFrameDragHorz = CRect(0, 0, 0, 0);
    CRect m_rectFrameDragVert = CRect(0, 0, 0, 0);
};

// Bar styles (m_dwStyle).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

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

// The dock bar of one frame side: its bars in rows, a null entry ending a row and values up to 0xFFFF
// standing for hidden bars' places. The toolkit lays docked bars out itself.
class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL IsDockBar() const override { return TRUE; }

    BOOL m_bFloating;
    CPtrArray m_arrBars;
    BOOL m_bLayoutQuery;
    CRect m_rectLayout;
};
