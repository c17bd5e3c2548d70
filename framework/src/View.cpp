// CView: its document, painting through OnDraw, activation within its frame, command routing to the
// document and self-deletion.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

// Ties a child window to a document and to the frame around it. OnCreate joins the document named
// in the creation context, and the destructor leaves it again. Screen painting and WM_PRINTCLIENT
// both run OnPrepareDC and then OnDraw, so one drawing routine serves both. A mouse click makes
// the view its frame's active one, OnDestroy withdraws it, and PostNcDestroy finally deletes the
// object.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CView::~CView()
{
    // Without this the document would keep a pointer to a deleted view.
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
    // Matters when the object is deleted while its window still exists; in the usual order
    // OnDestroy has already cleared the frame's pointer.
    if (CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL)
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(NULL, FALSE);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
            return FALSE;
        cs.lpszClass = _afxWndFrameOrView;
    }
    // A bordered view looks sunken instead.
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter is taken for a CCreateContext without a check, so whoever creates a
    // view must pass one or NULL.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(NULL, 0, NULL);
}

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    // The sender is left out, since it is the source of the change. OnInitialUpdate passes NULL as
    // the sender, so there the view is always repainted.
    if (pSender != this)
        Invalidate(TRUE);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The view's own handlers come first; the document sees just the commands that the view left
    // unhandled.
    return m_pDocument != NULL && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::PostNcDestroy()
{
    // A view must therefore be allocated with new, and nothing may touch it after this call.
    delete this;
}

void CView::OnPaint()
{
    // The CPaintDC must live until OnDraw returns: its destructor ends the paint and so closes the
    // WM_PAINT cycle.
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

CScrollBar* CView::GetScrollBarCtrl(int nBar) const
{
    const DWORD dwStyle = GetStyle();
    if ((nBar == SB_HORZ && (dwStyle & WS_HSCROLL)) || (nBar == SB_VERT && (dwStyle & WS_VSCROLL)))
        return NULL; // the view's own bar
    CSplitterWnd* pSplitter = DYNAMIC_DOWNCAST(CSplitterWnd, GetParent());
    if (pSplitter == NULL)
        return NULL;
    int row = 0;
    int col = 0;
    if (!pSplitter->IsChildPane(const_cast<CView*>(this), &row, &col))
        return NULL;
    const DWORD dwSplitterScroll = pSplitter->GetScrollStyle();
    // A splitter's bars are shared by a whole column or row. For the pane in row 1, column 2, the
    // horizontal bar is the first ID plus 2 and the vertical bar the first ID plus 1.
    if (nBar == SB_HORZ && (dwSplitterScroll & WS_HSCROLL))
        return static_cast<CScrollBar*>(pSplitter->GetDlgItem(AFX_IDW_HSCROLL_FIRST + col));
    if (nBar == SB_VERT && (dwSplitterScroll & WS_VSCROLL))
        return static_cast<CScrollBar*>(pSplitter->GetDlgItem(AFX_IDW_VSCROLL_FIRST + row));
    return NULL;
}

LRESULT CView::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // The device context belongs to the sender, so whatever OnPrepareDC and OnDraw select or map
    // is undone afterwards.
    const int nSavedDC = pDC->SaveDC();
    OnPrepareDC(pDC);
    OnDraw(pDC);
    pDC->RestoreDC(nSavedDC);
    return 0;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // A click that must not activate the window leaves the frame's active view alone too.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    if (CFrameWnd* pParentFrame = GetParentFrame())
        pParentFrame->SetActiveView(this);
    return nResult;
}

void CView::OnDestroy()
{
    // Done before the base class handles the message, while the parent frame can still be reached.
    if (CFrameWnd* pFrame = GetParentFrame())
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(NULL, FALSE);
    CWnd::OnDestroy();
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (!bActivate || pActivateView != this)
        return;
    // Only a frame that is active itself moves the focus into its view.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && ::GetActiveWindow() == pFrame->GetTopLevelParent()->GetSafeHwnd())
        SetFocus();
}
