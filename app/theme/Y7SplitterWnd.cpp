// CY7SplitterWnd. Sections: layout, mouse, painting.
#include "app/theme/Y7SplitterWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

BEGIN_MESSAGE_MAP(CY7SplitterWnd, CVzSplitterWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CY7SplitterWnd::CY7SplitterWnd()
{
    m_cxSplitter = m_cySplitter = kBarSize;
    m_cxSplitterGap = m_cySplitterGap = kBarSize;
}

// ---- Layout ----

bool CY7SplitterWnd::KeepMinimums(int bar, int& c0, int m0, int& c1, int m1)
{
    if (c0 >= m0 && c1 >= m1)
        return false;
    if (bar + c0 + c1 < m0 + m1) {
        // Not room for both minimums: the first pane gets half of what there is. The second keeps its
        // size; the layout gives the last pane whatever is left.
        c0 = (c0 + c1) / 2;
        return true;
    }
    if (c0 < m0) {
        if (c0 == 0)
            c1 -= bar;
        c1 -= m0 - c0;
        c0 = m0;
    }
    if (c1 < m1) {
        if (c1 == 0)
            c0 -= bar;
        c0 -= m1 - c1;
        c1 = m1;
    }
    return true;
}

void CY7SplitterWnd::RecalcLayout()
{
    CVzSplitterWnd::RecalcLayout();
    if (!m_bKeepMinimums || (m_bColumns ? GetColumnCount() : GetRowCount()) < 2)
        return;
    int c0 = 0, m0 = 0, c1 = 0, m1 = 0;
    if (m_bColumns) {
        GetColumnInfo(0, c0, m0);
        GetColumnInfo(1, c1, m1);
    } else {
        GetRowInfo(0, c0, m0);
        GetRowInfo(1, c1, m1);
    }
    if (!KeepMinimums(kBarSize, c0, m0, c1, m1))
        return;
    if (c0 >= 0 && c1 >= 0 && m0 >= 0 && m1 >= 0) {
        if (m_bColumns) {
            SetColumnInfo(0, c0, m0);
            SetColumnInfo(1, c1, m1);
        } else {
            SetRowInfo(0, c0, m0);
            SetRowInfo(1, c1, m1);
        }
    }
    CVzSplitterWnd::RecalcLayout();
}

void CY7SplitterWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CVzSplitterWnd::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize = {kMinTrackSize.cx, kMinTrackSize.cy};
}

// ---- Mouse ----

LRESULT CY7SplitterWnd::OnNcHitTest(CPoint point)
{
    // A splitter inside another is laid 2 pixels into the outer one's bar, over the border it is taken to
    // draw there; it draws none, and where the outer splitter has its bar the outer splitter takes the
    // mouse, so that the whole bar drags.
    if (const CSplitterWnd* pOuter = DYNAMIC_DOWNCAST(CSplitterWnd, GetParent())) {
        CPoint inOuter = point;
        pOuter->ScreenToClient(&inOuter);
        if (pOuter->HitTest(inOuter) != noHit)
            return HTTRANSPARENT;
    }
    return CVzSplitterWnd::OnNcHitTest(point);
}

// ---- Painting ----

void CY7SplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (pDC == nullptr) {
        ::RedrawWindow(m_hWnd, &rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CRect client;
    GetClientRect(&client);
    CRect inner = client;
    inner.DeflateRect(2, 2);
    CRect screen = client;
    ClientToScreen(&screen);
    if (nType == splitBorder || nType == splitBox) {
        if (nType == splitBorder)
            pDC->ExcludeClipRect(&inner);
        if (pTheme != nullptr)
            pTheme->PaintClientAreaBackground(true, *pDC, rect, screen);
        if (nType == splitBorder) {
            ::SelectClipRgn(pDC->GetSafeHdc(), nullptr);
            return;
        }
    }
    CRect bar = rect;
    bar.right = bar.left + m_cySplitter;
    pDC->FillSolidRect(&bar, pTheme != nullptr ? pTheme->ColorByIndex(kBarColorIndex, this)
                                               : ::GetSysColor(COLOR_3DFACE));
}
