// CVzSplitterBaseWnd, in sections: construction and creation; painting; dialog navigation. Layout,
// tracking, splitting and scrolling are the framework splitter's.
#include "toolkit/bars/splitter/VzSplitterBaseWnd.h"

#include "framework/include/afxpriv.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

IMPLEMENT_DYNCREATE(CVzSplitterBaseWnd, CSplitterWnd)

namespace {
// Colour index of the theme's window background.
constexpr int kColorBackground = 1000;
} // namespace

BEGIN_MESSAGE_MAP(CVzSplitterBaseWnd, CSplitterWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_MESSAGE(WM_NEXTDLGCTL, OnNextDlgCtl)
END_MESSAGE_MAP()

// ---- construction and creation ----

CVzSplitterBaseWnd::CVzSplitterBaseWnd() : m_clrBackground(COLORREF(-1))
{
    RegisterBridge(true);
}

CVzSplitterBaseWnd::~CVzSplitterBaseWnd()
{
    UnregisterBridge();
}

BOOL CVzSplitterBaseWnd::CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID)
{
    if (!CSplitterWnd::CreateCommon(pParentWnd, sizeMin, dwStyle, nID))
        return FALSE;
    // Dialog keys walk on into the controls of the panes.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    return TRUE;
}

BOOL CVzSplitterBaseWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                                    CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == NULL ||
        !pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return FALSE;
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;
    // Without a context the new view shows the active view's document and is initialised here.
    BOOL bSendInitialUpdate = FALSE;
    CCreateContext contextActive;
    if (pContext == NULL) {
        if (CView* pOldView = DYNAMIC_DOWNCAST(CView, GetActivePane())) {
            contextActive.m_pCurrentFrame = pOldView->GetParentFrame();
            contextActive.m_pCurrentDoc = pOldView->GetDocument();
            if (contextActive.m_pCurrentDoc != NULL)
                contextActive.m_pNewDocTemplate = contextActive.m_pCurrentDoc->GetDocTemplate();
        }
        bSendInitialUpdate = TRUE;
        pContext = &contextActive;
    }
    CWnd* pWnd = static_cast<CWnd*>(pViewClass->CreateObject());
    if (pWnd == NULL)
        return FALSE;
    // A view that fails to be created deletes itself in PostNcDestroy.
    if (!pWnd->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), sizeInit), this,
                      UINT(IdFromRowCol(row, col)), pContext))
        return FALSE;
    if (bSendInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

// ---- painting ----

void CVzSplitterBaseWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintSplitter(&dc);
}

LRESULT CVzSplitterBaseWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    PaintSplitter(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CVzSplitterBaseWnd::PaintSplitter(CDC* pDC)
{
    CRect rectAll;
    GetClientRect(rectAll);
    const int nSaved = pDC->SaveDC();
    // The panes paint themselves; the buffer is not copied over them.
    CVzPaintManager::stat_ExcludeChildAreas(pDC->m_hDC, m_hWnd);
    {
        CVzMemoryDC dc(pDC, &rectAll);
        CVzPaintManager* pTheme = GetBridgePaintManager();
        if (pTheme == nullptr || !pTheme->PaintWindowBackground(true, dc, this)) {
            COLORREF clrBackground = GetBackgroundColor();
            if (clrBackground == COLORREF(-1) && pTheme != nullptr)
                clrBackground = pTheme->ColorByIndex(kColorBackground, this);
            if (clrBackground != COLORREF(-1))
                dc.FillSolidRect(rectAll, clrBackground);
        }
        CRect rectClient(rectAll);
        rectClient.DeflateRect(m_cxBorder, m_cyBorder);
        CRect rectInside;
        GetInsideRect(rectInside);
        if (m_bHasVScroll && m_nRows < m_nMaxRows)
            OnDrawSplitter(
                &dc, splitBox,
                CRect(rectInside.right, rectClient.top, rectClient.right, rectClient.top + m_cySplitter));
        if (m_bHasHScroll && m_nCols < m_nMaxCols)
            OnDrawSplitter(
                &dc, splitBox,
                CRect(rectClient.left, rectInside.bottom, rectClient.left + m_cxSplitter, rectClient.bottom));
        DrawAllSplitBars(&dc, rectInside.right, rectInside.bottom);
    }
    pDC->RestoreDC(nSaved);
}

void CVzSplitterBaseWnd::OnDrawSplitter(CDC* pDC, ESplitType, const CRect& rect)
{
    if (pDC == NULL)
        ::RedrawWindow(m_hWnd, rect, NULL, RDW_INVALIDATE | RDW_NOCHILDREN);
}

// ---- dialog navigation ----

LRESULT CVzSplitterBaseWnd::OnNextDlgCtl(WPARAM wParam, LPARAM lParam)
{
    // Only "next" or "previous" moves are the splitter's: a window handle in wParam is not.
    if (LOWORD(lParam) != 0)
        return 1;
    const HWND hWndParent = ::GetParent(m_hWnd);
    const HWND hWndFocus = ::GetFocus();
    if (hWndParent == NULL || hWndFocus == NULL)
        return 1;
    const HWND hWndNext =
        CVzResizableDialog::stat_FindNextTabStop(hWndParent, hWndParent, hWndFocus, wParam != 0);
    if (hWndNext != NULL)
        ::SetFocus(hWndNext);
    return 0;
}
