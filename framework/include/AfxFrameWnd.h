// CFrameWnd: a top-level frame with menu, icon, title and accelerators loaded from one resource id,
// a client area laid out around its control bars (RecalcLayout, WM_SIZEPARENT), command routing to
// the active view first, then itself, then the application, menu command updates, and status prompts
// for the message bar. CCreateContext tells OnCreateClient which view to make. The frame keeps the
// list of its control bars, which add and remove themselves.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxcoll.h"
#include "framework/include/AfxWnd.h"

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CDockBar;
class CMiniDockFrameWnd;
class CPrintInfo;
class CPreviewView;
struct CPrintPreviewState;

// Frame styles in the low word of the window style (meaningless to the system for frames).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// Standard child ids of frames.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10
#define AFX_IDW_SIZE_BOX 0xEA20
#define AFX_IDW_PANE_SAVE 0xEA21
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

// Control bar styles (CControlBar::m_dwStyle), the sides of docking and floating.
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

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

struct CCreateContext
{
    CCreateContext()
        : m_pNewViewClass(NULL), m_pCurrentDoc(NULL), m_pNewDocTemplate(NULL), m_pLastView(NULL),
          m_pCurrentFrame(NULL)
    {
    }
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;
    CDocTemplate* m_pNewDocTemplate;
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL,
                DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
    // Title (first part of string nIDResource), icon, menu and accelerators all from nIDResource;
    // without a context the children get WM_INITIALUPDATE.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    virtual CView* GetActiveView() const { return m_pViewActive; }
    // The active view's document, or null.
    virtual CDocument* GetActiveDocument();
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void ActivateFrame(int nCmdShow = -1);

    // Lays the control bars and the pane out in the client area (minus m_rectBorder).
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }

    // ---- control bars ----
    // The bar of this frame with control id nID, or null.
    CControlBar* GetControlBar(UINT nID);
    // Shows or hides the bar; with bDelay the change waits for the next idle layout.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // Print preview hides the frame's bars (tempHide) and shows them again when it ends; the preview
    // itself is the printing layer's.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    // ---- docking ----
    // Creates the dock bars of the sides dwDockStyle names (CBRS_ALIGN_*), keeping existing ones, and
    // floats bars in m_pFloatingFrameClass; FALSE when a dock bar cannot be created.
    BOOL EnableDocking(DWORD dwDockStyle);
    // Docks the bar into the dock bar nDockBarID (0: the first side that the bar's alignment and dock
    // style allow), at lpRect (screen) or in a new last row. FALSE, and nothing moves, for a bar without
    // window or dock context, or a side without dock bar or not allowed by the bar's dock style.
    BOOL DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    BOOL DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL);
    // Docks the bar back at its placeholder (the place it floated or was hidden from).
    BOOL ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL);
    // Floats the bar in a new floating frame whose top-left corner is at point (screen); a bar alone
    // in its floating frame only moves it.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // A floating frame of m_pFloatingFrameClass, created for the bar style dwStyle; null on failure.
    virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);

    // Status prompts: the first line of string nID; the message bar is the descendant AFX_IDW_STATUS_BAR.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();

    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }

    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    // "<document> - <title>" (or the other way round without FWS_PREFIXTITLE) when there is a document.
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    CString GetTitle() const { return m_strTitle; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Frames live on the heap and delete themselves when their window is gone.
    void PostNcDestroy() override;

    enum IdleFlags
    {
        idleMenu = 1,
        idleTitle = 2,
        idleNotify = 4,
        idleLayout = 8
    };

    // Disable commands without a handler in menus.
    BOOL m_bAutoMenuEnable;
    // The frame's control bars, in docking order; bars add and remove themselves.
    CPtrList m_listControlBars;
    HMENU m_hMenuDefault;
    HACCEL m_hAccelTable;
    UINT m_nIDHelp;
    UINT m_nIDTracking;
    UINT m_nIDLastMessage;
    CView* m_pViewActive;
    CString m_strTitle;
    CRect m_rectBorder;
    BOOL m_bInRecalcLayout;
    int m_nIdleFlags;
    // Context-help mode; this layer never enters it.
    BOOL m_bHelpMode;
    // The frame's number among the frames showing its document (CDocument::UpdateFrameCounts): -1 not
    // known, 0 the only one, 1 and up one of several, which its title shows as ":n".
    int m_nWindow;
    // The class of the frames that float this frame's bars (CMiniDockFrameWnd or a derived class).
    CRuntimeClass* m_pFloatingFrameClass;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // The class LoadFrame makes the window with: the usual one with the resource's icon, or NULL for
    // the class PreCreateWindow chooses.
    virtual LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};

// The view: a child window of a frame that shows its document, draws with OnDraw and takes
// commands before its document, which takes them before the frame.
class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
protected:
    CView() = default;

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* pDC) = 0;
    // By default an update of the whole view.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {}
    // Sets the DC up before OnDraw (map mode, scroll origin in scroll views).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) {}
    // Scrolling asked for by a splitter's shared scroll bars; plain views do not scroll.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) { return FALSE; }
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) { return FALSE; }
    // In a splitter with shared scroll bars, the splitter's bar of this pane's row or column.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    // The print job's steps, run by the printing layer: a view that prints prepares the job (FALSE
    // cancels it), and by default a page is what the view draws.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return FALSE; }
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnDraw(pDC); }
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {}

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Set by CDocument::AddView.
    CDocument* m_pDocument = NULL;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM);

    DECLARE_MESSAGE_MAP()
};
