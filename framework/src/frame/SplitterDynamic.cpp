// CSplitterWnd's dynamic side and shared scrolling: splitting off and removing rows and columns,
// double clicks on the split boxes and bars, and the scroll bars a row or column of panes share.
#include <afxext.h>
#include <afxpriv.h>

namespace {
// A scroll code's direction left alone.
const BYTE kNoScroll = 0xFF;
} // namespace

// ---- splitting and removing ----

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    if (!(GetStyle() & SPLS_DYNAMIC_SPLIT) || m_nRows >= m_nMaxRows || m_pDynamicViewClass == NULL)
        return FALSE;
    cyBefore -= m_cyBorder;
    const int rowNew = m_nRows;
    const int cyNew = m_pRowInfo[rowNew - 1].nCurSize - cyBefore - m_cySplitter;
    if (cyBefore < m_pRowInfo[rowNew - 1].nMinSize || cyNew < m_pRowInfo[rowNew].nMinSize)
        return FALSE;
    if (m_bHasVScroll && !CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + rowNew))
        return FALSE;
    m_nRows++;
    for (int col = 0; col < m_nCols; col++) {
        if (CreateView(rowNew, col, m_pDynamicViewClass, CSize(m_pColInfo[col].nCurSize, cyNew), NULL))
            continue;
        // Undo: the views made so far, the new bar, the row.
        for (int colMade = 0; colMade < col; colMade++)
            DeleteView(rowNew, colMade);
        if (HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + rowNew))
            ::DestroyWindow(hWndBar);
        m_nRows--;
        return FALSE;
    }
    m_pRowInfo[rowNew - 1].nIdealSize = cyBefore;
    m_pRowInfo[rowNew].nIdealSize = cyNew;
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    if (!(GetStyle() & SPLS_DYNAMIC_SPLIT) || m_nCols >= m_nMaxCols || m_pDynamicViewClass == NULL)
        return FALSE;
    cxBefore -= m_cxBorder;
    const int colNew = m_nCols;
    const int cxNew = m_pColInfo[colNew - 1].nCurSize - cxBefore - m_cxSplitter;
    if (cxBefore < m_pColInfo[colNew - 1].nMinSize || cxNew < m_pColInfo[colNew].nMinSize)
        return FALSE;
    if (m_bHasHScroll && !CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + colNew))
        return FALSE;
    m_nCols++;
    for (int row = 0; row < m_nRows; row++) {
        if (CreateView(row, colNew, m_pDynamicViewClass, CSize(cxNew, m_pRowInfo[row].nCurSize), NULL))
            continue;
        for (int rowMade = 0; rowMade < row; rowMade++)
            DeleteView(rowMade, colNew);
        if (HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + colNew))
            ::DestroyWindow(hWndBar);
        m_nCols--;
        return FALSE;
    }
    m_pColInfo[colNew - 1].nIdealSize = cxBefore;
    m_pColInfo[colNew].nIdealSize = cxNew;
    RecalcLayout();
    return TRUE;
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

void CSplitterWnd::DeleteRow(int rowDelete)
{
    if (m_nRows <= 1 || rowDelete < 0 || rowDelete >= m_nRows)
        return;
    int rowActive = 0;
    int colActive = 0;
    if (GetActivePane(&rowActive, &colActive) != NULL && rowActive == rowDelete) {
        if (++rowActive >= m_nRows)
            rowActive = 0;
        SetActivePane(rowActive, colActive);
    }
    HWND hWndBarDelete = m_bHasVScroll ? ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + rowDelete) : NULL;
    for (int col = 0; col < m_nCols; col++) {
        DeleteView(rowDelete, col);
        // The panes below move up one row.
        for (int row = rowDelete + 1; row < m_nRows; row++) {
            if (HWND hWndPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col)))
                ::SetWindowLongPtr(hWndPane, GWLP_ID, LONG_PTR(IdFromRowCol(row - 1, col)));
            if (m_bHasVScroll && col == m_nCols - 1)
                if (HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row))
                    ::SetWindowLongPtr(hWndBar, GWLP_ID, LONG_PTR(AFX_IDW_VSCROLL_FIRST + row - 1));
        }
    }
    for (int row = rowDelete; row < m_nRows - 1; row++)
        m_pRowInfo[row] = m_pRowInfo[row + 1];
    m_nRows--;
    if (hWndBarDelete != NULL)
        ::DestroyWindow(hWndBarDelete);
    RecalcLayout();
}

void CSplitterWnd::DeleteColumn(int colDelete)
{
    if (m_nCols <= 1 || colDelete < 0 || colDelete >= m_nCols)
        return;
    int rowActive = 0;
    int colActive = 0;
    if (GetActivePane(&rowActive, &colActive) != NULL && colActive == colDelete) {
        if (++colActive >= m_nCols)
            colActive = 0;
        SetActivePane(rowActive, colActive);
    }
    HWND hWndBarDelete = m_bHasHScroll ? ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + colDelete) : NULL;
    for (int row = 0; row < m_nRows; row++) {
        DeleteView(row, colDelete);
        for (int col = colDelete + 1; col < m_nCols; col++) {
            if (HWND hWndPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col)))
                ::SetWindowLongPtr(hWndPane, GWLP_ID, LONG_PTR(IdFromRowCol(row, col - 1)));
            if (m_bHasHScroll && row == m_nRows - 1)
                if (HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col))
                    ::SetWindowLongPtr(hWndBar, GWLP_ID, LONG_PTR(AFX_IDW_HSCROLL_FIRST + col - 1));
        }
    }
    for (int col = colDelete; col < m_nCols - 1; col++)
        m_pColInfo[col] = m_pColInfo[col + 1];
    m_nCols--;
    if (hWndBarDelete != NULL)
        ::DestroyWindow(hWndBarDelete);
    RecalcLayout();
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

BOOL CSplitterWnd::DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll)
{
    int rowFrom = 0;
    int colFrom = 0;
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return FALSE;
    CScrollBar* pBarVert = pViewFrom->GetScrollBarCtrl(SB_VERT);
    CScrollBar* pBarHorz = pViewFrom->GetScrollBarCtrl(SB_HORZ);
    const int nOldVert = pBarVert != NULL ? pBarVert->GetScrollPos() : 0;
    const int nOldHorz = pBarHorz != NULL ? pBarHorz->GetScrollPos() : 0;
    BOOL bResult = pViewFrom->OnScroll(nScrollCode, 0, bDoScroll);
    // The row shares the vertical bar, the column the horizontal one: each pane scrolls from the same
    // position the first one started from.
    if (pBarVert != NULL) {
        for (int col = 0; col < m_nCols; col++) {
            CView* pView = DYNAMIC_DOWNCAST(CView, GetPane(rowFrom, col));
            if (col == colFrom || pView == NULL)
                continue;
            pBarVert->SetScrollPos(nOldVert, FALSE);
            bResult |= pView->OnScroll(MAKEWORD(kNoScroll, HIBYTE(nScrollCode)), 0, bDoScroll);
        }
    }
    if (pBarHorz != NULL) {
        for (int row = 0; row < m_nRows; row++) {
            CView* pView = DYNAMIC_DOWNCAST(CView, GetPane(row, colFrom));
            if (row == rowFrom || pView == NULL)
                continue;
            pBarHorz->SetScrollPos(nOldHorz, FALSE);
            bResult |= pView->OnScroll(MAKEWORD(LOBYTE(nScrollCode), kNoScroll), 0, bDoScroll);
        }
    }
    return bResult;
}

BOOL CSplitterWnd::DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll)
{
    int rowFrom = 0;
    int colFrom = 0;
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return FALSE;
    CScrollBar* pBarVert = pViewFrom->GetScrollBarCtrl(SB_VERT);
    CScrollBar* pBarHorz = pViewFrom->GetScrollBarCtrl(SB_HORZ);
    const int nOldVert = pBarVert != NULL ? pBarVert->GetScrollPos() : 0;
    const int nOldHorz = pBarHorz != NULL ? pBarHorz->GetScrollPos() : 0;
    BOOL bResult = pViewFrom->OnScrollBy(sizeScroll, bDoScroll);
    if (pBarVert != NULL) {
        for (int col = 0; col < m_nCols; col++) {
            CView* pView = DYNAMIC_DOWNCAST(CView, GetPane(rowFrom, col));
            if (col == colFrom || pView == NULL)
                continue;
            pBarVert->SetScrollPos(nOldVert, FALSE);
            bResult |= pView->OnScrollBy(CSize(0, sizeScroll.cy), bDoScroll);
        }
    }
    if (pBarHorz != NULL) {
        for (int row = 0; row < m_nRows; row++) {
            CView* pView = DYNAMIC_DOWNCAST(CView, GetPane(row, colFrom));
            if (row == rowFrom || pView == NULL)
                continue;
            pBarHorz->SetScrollPos(nOldHorz, FALSE);
            bResult |= pView->OnScrollBy(CSize(sizeScroll.cx, 0), bDoScroll);
        }
    }
    return bResult;
}

void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL)
        return;
    const int col = pScrollBar->GetDlgCtrlID() - AFX_IDW_HSCROLL_FIRST;
    const int nOldPos = pScrollBar->GetScrollPos();
    for (int row = 0; row < m_nRows; row++) {
        if (CWnd* pPane = GetPane(row, col))
            pPane->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(pScrollBar->m_hWnd));
        if (row < m_nRows - 1)
            pScrollBar->SetScrollPos(nOldPos, FALSE);
    }
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL)
        return;
    const int row = pScrollBar->GetDlgCtrlID() - AFX_IDW_VSCROLL_FIRST;
    const int nOldPos = pScrollBar->GetScrollPos();
    for (int col = 0; col < m_nCols; col++) {
        if (CWnd* pPane = GetPane(row, col))
            pPane->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(pScrollBar->m_hWnd));
        if (col < m_nCols - 1)
            pScrollBar->SetScrollPos(nOldPos, FALSE);
    }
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
