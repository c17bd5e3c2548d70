// CSplitterWnd's dynamic side and shared scrolling: splitting off and removing rows and columns,
// double clicks on the split boxes and bars, and the scroll bars a row or column of panes share.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include "framework/src/frame/SplitterAxis.h"

namespace {
// A scroll code's direction left alone.
const BYTE kNoScroll = 0xFF;
} // namespace

// ---- splitting and removing ----

namespace {
// Splits a new last row or column off the last one, nBefore from the splitter's edge.
BOOL SplitLine(CSplitterWnd& wnd, const SplitterAxis& axis, int nBefore)
{
    int& nCount = wnd.*axis.pnCount;
    if (!(wnd.GetStyle() & SPLS_DYNAMIC_SPLIT) || nCount >= wnd.*axis.pnMax ||
        wnd.m_pDynamicViewClass == NULL)
        return FALSE;
    CSplitterWnd::CRowColInfo* pInfo = wnd.*axis.ppInfo;
    nBefore -= wnd.*axis.pnBorder;
    const int nNew = nCount;
    const int nSizeNew = pInfo[nNew - 1].nCurSize - nBefore - wnd.*axis.pnSplitter;
    if (nBefore < pInfo[nNew - 1].nMinSize || nSizeNew < pInfo[nNew].nMinSize)
        return FALSE;
    const int nBarID = axis.nScrollFirst + nNew;
    if (wnd.*axis.pbHasScroll && !wnd.CreateScrollBarCtrl(axis.dwScrollBarStyle, UINT(nBarID)))
        return FALSE;
    nCount++;
    const SplitterAxis& across = axis.Across();
    const CSplitterWnd::CRowColInfo* pAcross = wnd.*across.ppInfo;
    for (int n = 0; n < wnd.*across.pnCount; n++) {
        const CSize size =
            axis.bRows ? CSize(pAcross[n].nCurSize, nSizeNew) : CSize(nSizeNew, pAcross[n].nCurSize);
        if (wnd.CreateView(axis.Row(nNew, n), axis.Col(nNew, n), wnd.m_pDynamicViewClass, size, NULL))
            continue;
        // Undo: the views made so far, the new bar, the line.
        for (int nMade = 0; nMade < n; nMade++)
            wnd.DeleteView(axis.Row(nNew, nMade), axis.Col(nNew, nMade));
        if (HWND hWndBar = ::GetDlgItem(wnd.m_hWnd, nBarID))
            ::DestroyWindow(hWndBar);
        nCount--;
        return FALSE;
    }
    pInfo[nNew - 1].nIdealSize = nBefore;
    pInfo[nNew].nIdealSize = nSizeNew;
    wnd.RecalcLayout();
    return TRUE;
}

void RenumberChild(HWND hWndParent, int nIDOld, int nIDNew)
{
    if (HWND hWnd = ::GetDlgItem(hWndParent, nIDOld))
        ::SetWindowLongPtr(hWnd, GWLP_ID, LONG_PTR(nIDNew));
}

// Removes row or column nDelete; the ones after it move up or left.
void DeleteLine(CSplitterWnd& wnd, const SplitterAxis& axis, int nDelete)
{
    int& nCount = wnd.*axis.pnCount;
    if (nCount <= 1 || nDelete < 0 || nDelete >= nCount)
        return;
    int rowActive = 0;
    int colActive = 0;
    if (wnd.GetActivePane(&rowActive, &colActive) != NULL) {
        int& nActive = axis.bRows ? rowActive : colActive;
        if (nActive == nDelete) {
            if (++nActive >= nCount)
                nActive = 0;
            wnd.SetActivePane(rowActive, colActive);
        }
    }
    HWND hWndBarDelete = wnd.*axis.pbHasScroll ? ::GetDlgItem(wnd.m_hWnd, axis.nScrollFirst + nDelete) : NULL;
    const int nAcross = wnd.*axis.Across().pnCount;
    for (int n = 0; n < nAcross; n++) {
        wnd.DeleteView(axis.Row(nDelete, n), axis.Col(nDelete, n));
        for (int nLine = nDelete + 1; nLine < nCount; nLine++) {
            RenumberChild(wnd.m_hWnd, wnd.IdFromRowCol(axis.Row(nLine, n), axis.Col(nLine, n)),
                          wnd.IdFromRowCol(axis.Row(nLine - 1, n), axis.Col(nLine - 1, n)));
            if (wnd.*axis.pbHasScroll && n == nAcross - 1)
                RenumberChild(wnd.m_hWnd, axis.nScrollFirst + nLine, axis.nScrollFirst + nLine - 1);
        }
    }
    CSplitterWnd::CRowColInfo* pInfo = wnd.*axis.ppInfo;
    for (int nLine = nDelete; nLine < nCount - 1; nLine++)
        pInfo[nLine] = pInfo[nLine + 1];
    nCount--;
    if (hWndBarDelete != NULL)
        ::DestroyWindow(hWndBarDelete);
    wnd.RecalcLayout();
}
} // namespace

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    return SplitLine(*this, kSplitterRows, cyBefore);
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    return SplitLine(*this, kSplitterColumns, cxBefore);
}

void CSplitterWnd::DeleteRow(int rowDelete)
{
    DeleteLine(*this, kSplitterRows, rowDelete);
}

void CSplitterWnd::DeleteColumn(int colDelete)
{
    DeleteLine(*this, kSplitterColumns, colDelete);
}

void CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pPane = GetPane(row, col);
    if (pPane == NULL)
        return;
    if (GetActivePane() == pPane)
        ActivateNext(FALSE);
    pPane->DestroyWindow();
}

void CSplitterWnd::OnLButtonDblClk(UINT, CPoint pt)
{
    // Only a dynamic splitter splits and joins.
    if (!(GetStyle() & SPLS_DYNAMIC_SPLIT))
        return;
    const int ht = HitTest(pt);
    StopTracking(FALSE);
    int rowActive = -1;
    int colActive = -1;
    GetActivePane(&rowActive, &colActive);
    if (ht == vSplitterBox) {
        SplitRow(m_pRowInfo[0].nCurSize / 2);
    } else if (ht == hSplitterBox) {
        SplitColumn(m_pColInfo[0].nCurSize / 2);
    } else if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        const int row = ht - vSplitterBar1;
        DeleteRow(row == rowActive ? row + 1 : row);
    } else if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        const int col = ht - hSplitterBar1;
        DeleteColumn(col == colActive ? col + 1 : col);
    } else if (ht >= splitterIntersection1 && ht <= splitterIntersection225) {
        const int row = (ht - splitterIntersection1) / 15;
        const int col = (ht - splitterIntersection1) % 15;
        DeleteRow(row == rowActive ? row + 1 : row);
        DeleteColumn(col == colActive ? col + 1 : col);
    }
}

// ---- shared scrolling ----

namespace {
// Scrolls pViewFrom (scroll(view, 0)), then the other panes of its row through the shared vertical
// bar (scroll(view, SB_VERT)) and those of its column through the shared horizontal one
// (scroll(view, SB_HORZ)), each from the position the bar had before the first pane moved it.
template <typename ScrollPane> BOOL ScrollTogether(CSplitterWnd& wnd, CView* pViewFrom, ScrollPane scroll)
{
    int rowFrom = 0;
    int colFrom = 0;
    if (!wnd.IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return FALSE;
    struct SharedBar
    {
        int nBar;
        CScrollBar* pBar;
        int nOldPos;
    };
    SharedBar bars[] = {{SB_VERT, pViewFrom->GetScrollBarCtrl(SB_VERT), 0},
                        {SB_HORZ, pViewFrom->GetScrollBarCtrl(SB_HORZ), 0}};
    for (SharedBar& bar : bars)
        bar.nOldPos = bar.pBar != NULL ? bar.pBar->GetScrollPos() : 0;
    BOOL bResult = scroll(pViewFrom, 0);
    for (const SharedBar& bar : bars) {
        if (bar.pBar == NULL)
            continue;
        // The vertical bar is shared along the row, the horizontal one down the column.
        const SplitterAxis& along = bar.nBar == SB_VERT ? kSplitterColumns : kSplitterRows;
        const int nFrom = bar.nBar == SB_VERT ? colFrom : rowFrom;
        const int nFixed = bar.nBar == SB_VERT ? rowFrom : colFrom;
        for (int n = 0; n < wnd.*along.pnCount; n++) {
            CView* pView = DYNAMIC_DOWNCAST(CView, wnd.GetPane(along.Row(n, nFixed), along.Col(n, nFixed)));
            if (n == nFrom || pView == NULL)
                continue;
            bar.pBar->SetScrollPos(bar.nOldPos, FALSE);
            bResult |= scroll(pView, bar.nBar);
        }
    }
    return bResult;
}

// A shared bar's scroll message to every pane of its row or column, the bar's position put back
// between panes.
void ForwardSharedScroll(CSplitterWnd& wnd, UINT nMsg, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL)
        return;
    const SplitterAxis& across = nMsg == WM_HSCROLL ? kSplitterRows : kSplitterColumns;
    const int nLine =
        pScrollBar->GetDlgCtrlID() - (nMsg == WM_HSCROLL ? AFX_IDW_HSCROLL_FIRST : AFX_IDW_VSCROLL_FIRST);
    const int nOldPos = pScrollBar->GetScrollPos();
    const int nCount = wnd.*across.pnCount;
    for (int n = 0; n < nCount; n++) {
        if (CWnd* pPane = wnd.GetPane(across.Row(n, nLine), across.Col(n, nLine)))
            pPane->SendMessage(nMsg, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(pScrollBar->m_hWnd));
        if (n < nCount - 1)
            pScrollBar->SetScrollPos(nOldPos, FALSE);
    }
}
} // namespace

BOOL CSplitterWnd::DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll)
{
    return ScrollTogether(*this, pViewFrom, [&](CView* pView, int nBar) {
        UINT nCode = nScrollCode;
        if (nBar == SB_VERT)
            nCode = MAKEWORD(kNoScroll, HIBYTE(nScrollCode));
        else if (nBar == SB_HORZ)
            nCode = MAKEWORD(LOBYTE(nScrollCode), kNoScroll);
        return pView->OnScroll(nCode, 0, bDoScroll);
    });
}

BOOL CSplitterWnd::DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll)
{
    return ScrollTogether(*this, pViewFrom, [&](CView* pView, int nBar) {
        CSize size = sizeScroll;
        if (nBar == SB_VERT)
            size.cx = 0;
        else if (nBar == SB_HORZ)
            size.cy = 0;
        return pView->OnScrollBy(size, bDoScroll);
    });
}

void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ForwardSharedScroll(*this, WM_HSCROLL, nSBCode, nPos, pScrollBar);
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ForwardSharedScroll(*this, WM_VSCROLL, nSBCode, nPos, pScrollBar);
}

BOOL CSplitterWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Every scroll view scrolls, each from the shared bars' position before the wheel moved them.
    for (int row = 0; row < m_nRows; row++) {
        for (int col = 0; col < m_nCols; col++) {
            CScrollView* pView = DYNAMIC_DOWNCAST(CScrollView, GetPane(row, col));
            if (pView == NULL)
                continue;
            CScrollBar* pBarVert = pView->GetScrollBarCtrl(SB_VERT);
            CScrollBar* pBarHorz = pView->GetScrollBarCtrl(SB_HORZ);
            if (pBarVert == NULL && pBarHorz == NULL)
                continue;
            CScrollBar* pBar = pBarVert != NULL ? pBarVert : pBarHorz;
            const int nOldPos = pBar->GetScrollPos();
            pView->DoMouseWheel(nFlags, zDelta, pt);
            if (col < m_nCols - 1)
                pBar->SetScrollPos(nOldPos, FALSE);
        }
    }
    return TRUE;
}
