// CSplitterWnd tracking: hit testing, the tracker rectangles, dragging a bar with the mouse or the
// keyboard, applying the new sizes, and the bar cursors.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include "framework/src/frame/SplitterAxis.h"

#include <algorithm>
#include <mutex>

namespace {
// Keyboard tracking moves the cursor this far per arrow key, one pixel with Ctrl held.
const int kKeyboardStep = 16;
const int kKeyboardFineStep = 1;
// Intersection codes count rows and columns in fifteens.
const int kIntersectionStride = 15;

bool IsRowTrack(int ht)
{
    return ht == CSplitterWnd::vSplitterBox ||
           (ht >= CSplitterWnd::vSplitterBar1 && ht <= CSplitterWnd::vSplitterBar15);
}

bool IsColumnTrack(int ht)
{
    return ht == CSplitterWnd::hSplitterBox ||
           (ht >= CSplitterWnd::hSplitterBar1 && ht <= CSplitterWnd::hSplitterBar15);
}

bool IsTwoWayTrack(int ht)
{
    return ht == CSplitterWnd::bothSplitterBox ||
           (ht >= CSplitterWnd::splitterIntersection1 && ht <= CSplitterWnd::splitterIntersection225);
}

// The cursor last set for a bar, shared by every splitter of the process.
struct SplitCursorCache
{
    std::mutex lock;
    UINT nIDLast = 0;
    HCURSOR hCursorLast = NULL;
    // The last cursor loaded from the application's resources (system cursors are never destroyed).
    HCURSOR hCursorLoaded = NULL;
};

SplitCursorCache& TheSplitCursorCache()
{
    static SplitCursorCache cache;
    return cache;
}
} // namespace

// ---- hit testing ----

int CSplitterWnd::HitTest(CPoint pt) const
{
    CRect rectClient;
    GetClientRect(rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    CRect rectInside;
    GetInsideRect(rectInside);
    if (m_bHasVScroll && m_nRows < m_nMaxRows &&
        CRect(rectInside.right, rectClient.top, rectClient.right, rectClient.top + m_cySplitter - 1)
            .PtInRect(pt))
        return vSplitterBox;
    if (m_bHasHScroll && m_nCols < m_nMaxCols &&
        CRect(rectClient.left, rectInside.bottom, rectClient.left + m_cxSplitter - 1, rectClient.bottom)
            .PtInRect(pt))
        return hSplitterBox;

    // The gap after each pane but the last, across the whole client; none hit gives the last.
    const auto hitGap = [&](const SplitterAxis& axis) {
        CRect rect(rectClient);
        LONG& nStart = axis.bRows ? rect.top : rect.left;
        LONG& nEnd = axis.bRows ? rect.bottom : rect.right;
        int n = 0;
        for (; n < this->*axis.pnCount - 1; n++) {
            nStart += (this->*axis.ppInfo)[n].nCurSize;
            nEnd = nStart + this->*axis.pnGap;
            if (rect.PtInRect(pt))
                break;
            nStart = nEnd;
        }
        return n;
    };
    const int col = hitGap(kSplitterColumns);
    const int row = hitGap(kSplitterRows);
    if (col != m_nCols - 1)
        return row != m_nRows - 1 ? splitterIntersection1 + row * kIntersectionStride + col
                                  : hSplitterBar1 + col;
    return row != m_nRows - 1 ? vSplitterBar1 + row : noHit;
}

void CSplitterWnd::GetHitRect(int ht, CRect& rectHit)
{
    CRect rectClient;
    GetClientRect(rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    int x = rectClient.left;
    int y = rectClient.top;
    int cx = rectClient.Width();
    int cy = rectClient.Height();
    m_ptTrackOffset = CPoint(0, 0);
    const bool bRowBar = ht >= vSplitterBar1 && ht <= vSplitterBar15;
    const bool bColumnBar = ht >= hSplitterBar1 && ht <= hSplitterBar15;
    if (ht != vSplitterBox && ht != hSplitterBox && !bRowBar && !bColumnBar) {
        rectHit.SetRect(x, y, x + cx, y + cy);
        return;
    }
    // A row box or bar tracks up and down, a column box or bar left and right; the tracker is
    // thinner than the bar and centred on the cursor.
    const bool bRows = ht == vSplitterBox || bRowBar;
    int& nPos = bRows ? y : x;
    int& nExtent = bRows ? cy : cx;
    nExtent = bRows ? m_cySplitter - (2 * m_cyBorder - 1) : m_cxSplitter - (2 * m_cxBorder - 1);
    (bRows ? m_ptTrackOffset.y : m_ptTrackOffset.x) = -(nExtent / 2);
    if (bRowBar || bColumnBar) {
        // The bar moves between the start of its row or column and the end of the splitter.
        const CRowColInfo* pInfo = bRows ? m_pRowInfo : m_pColInfo;
        const int nGap = bRows ? m_cySplitterGap : m_cxSplitterGap;
        const int nBar = ht - (bRows ? vSplitterBar1 : hSplitterBar1);
        int n = 0;
        for (; n < nBar; n++)
            nPos += pInfo[n].nCurSize + nGap;
        (bRows ? m_rectLimit.top : m_rectLimit.left) = nPos;
        nPos += pInfo[n].nCurSize + (bRows ? m_cyBorderShare : m_cxBorderShare) + 1;
    }
    (bRows ? m_rectLimit.bottom : m_rectLimit.right) -= nExtent;
    rectHit.SetRect(x, y, x + cx, y + cy);
}

// ---- tracking ----

void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit)
        return;
    GetInsideRect(m_rectLimit); // GetHitRect narrows it
    if (ht >= splitterIntersection1 && ht <= splitterIntersection225) {
        const int row = (ht - splitterIntersection1) / kIntersectionStride;
        const int col = (ht - splitterIntersection1) % kIntersectionStride;
        GetHitRect(row + vSplitterBar1, m_rectTracker);
        const int yTrackOffset = m_ptTrackOffset.y;
        m_bTracking2 = TRUE;
        GetHitRect(col + hSplitterBar1, m_rectTracker2);
        m_ptTrackOffset.y = yTrackOffset;
    } else if (ht == bothSplitterBox) {
        GetHitRect(vSplitterBox, m_rectTracker);
        const int yTrackOffset = m_ptTrackOffset.y;
        m_bTracking2 = TRUE;
        GetHitRect(hSplitterBox, m_rectTracker2);
        m_ptTrackOffset.y = yTrackOffset;
        m_rectTracker.OffsetRect(0, m_rectLimit.Height() / 2);
        m_rectTracker2.OffsetRect(m_rectLimit.Width() / 2, 0);
    } else {
        GetHitRect(ht, m_rectTracker);
    }
    // The active view keeps what it needs before the splitter takes the focus.
    if (CView* pView = DYNAMIC_DOWNCAST(CView, GetActivePane()))
        pView->OnActivateFrame(WA_INACTIVE, GetParentFrame());
    SetCapture();
    SetFocus();
    // Pending paints now, or they would wipe the inverted tracker.
    ::RedrawWindow(m_hWnd, NULL, NULL, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_bTracking = TRUE;
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
    m_htTrack = ht;
    SetSplitCursor(ht);
}

void CSplitterWnd::MoveTrackers(CPoint pt)
{
    pt.Offset(m_ptTrackOffset);
    pt.x = std::max(m_rectLimit.left, std::min(pt.x, m_rectLimit.right));
    pt.y = std::max(m_rectLimit.top, std::min(pt.y, m_rectLimit.bottom));
    const auto moveVertically = [this](CRect& rectTracker, int y) {
        if (rectTracker.top == y)
            return;
        OnInvertTracker(rectTracker);
        rectTracker.OffsetRect(0, y - rectTracker.top);
        OnInvertTracker(rectTracker);
    };
    const auto moveHorizontally = [this](CRect& rectTracker, int x) {
        if (rectTracker.left == x)
            return;
        OnInvertTracker(rectTracker);
        rectTracker.OffsetRect(x - rectTracker.left, 0);
        OnInvertTracker(rectTracker);
    };
    if (IsRowTrack(m_htTrack)) {
        moveVertically(m_rectTracker, pt.y);
    } else if (IsColumnTrack(m_htTrack)) {
        moveHorizontally(m_rectTracker, pt.x);
    } else if (IsTwoWayTrack(m_htTrack)) {
        moveVertically(m_rectTracker, pt.y);
        moveHorizontally(m_rectTracker2, pt.x);
    }
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    ReleaseCapture();
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
    m_bTracking = m_bTracking2 = FALSE;
    CWnd* pOldActivePane = GetActivePane();
    // The tracker's edge is one pixel inside the new bar position.
    m_rectTracker.OffsetRect(-1, -1);
    m_rectTracker2.OffsetRect(-1, -1);
    if (bAccept) {
        if (m_htTrack == vSplitterBox) {
            SplitRow(m_rectTracker.top);
        } else if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
            TrackRowSize(m_rectTracker.top, m_htTrack - vSplitterBar1);
            RecalcLayout();
        } else if (m_htTrack == hSplitterBox) {
            SplitColumn(m_rectTracker.left);
        } else if (m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15) {
            TrackColumnSize(m_rectTracker.left, m_htTrack - hSplitterBar1);
            RecalcLayout();
        } else if (m_htTrack >= splitterIntersection1 && m_htTrack <= splitterIntersection225) {
            const int row = (m_htTrack - splitterIntersection1) / kIntersectionStride;
            const int col = (m_htTrack - splitterIntersection1) % kIntersectionStride;
            TrackRowSize(m_rectTracker.top, row);
            TrackColumnSize(m_rectTracker2.left, col);
            RecalcLayout();
        } else if (m_htTrack == bothSplitterBox) {
            SplitRow(m_rectTracker.top);
            SplitColumn(m_rectTracker2.left);
        }
    }
    if (pOldActivePane != NULL && pOldActivePane == GetActivePane()) {
        SetActivePane(-1, -1, pOldActivePane);
        pOldActivePane->SetFocus();
    }
}

namespace {
// The new size of row or column nLine from its bar's position (splitter coordinates): below its
// minimum it goes (a dynamic splitter removes it); leaving the next one below its minimum removes
// that one in a dynamic splitter.
void TrackLineSize(CSplitterWnd& wnd, const SplitterAxis& axis, int nPos, int nLine)
{
    CWnd* pPane = wnd.GetPane(axis.Row(nLine, 0), axis.Col(nLine, 0));
    if (pPane == NULL || nLine < 0 || nLine >= wnd.*axis.pnCount)
        return;
    CPoint pt(axis.bRows ? 0 : nPos, axis.bRows ? nPos : 0);
    wnd.ClientToScreen(&pt);
    pPane->ScreenToClient(&pt);
    const int nSize = int(axis.Coordinate(pt));
    CSplitterWnd::CRowColInfo* pInfo = wnd.*axis.ppInfo;
    pInfo[nLine].nIdealSize = nSize;
    const BOOL bDynamic = (wnd.GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
    const auto deleteLine = [&](int n) {
        if (axis.bRows)
            wnd.DeleteRow(n);
        else
            wnd.DeleteColumn(n);
    };
    if (nSize < pInfo[nLine].nMinSize) {
        // Too small: the pane goes away (a static splitter keeps the line, empty).
        pInfo[nLine].nIdealSize = 0;
        if (bDynamic)
            deleteLine(nLine);
    } else if (nLine + 1 < wnd.*axis.pnCount &&
               pInfo[nLine].nCurSize + pInfo[nLine + 1].nCurSize < nSize + pInfo[nLine + 1].nMinSize) {
        if (bDynamic)
            deleteLine(nLine + 1);
    }
}
} // namespace

void CSplitterWnd::TrackRowSize(int y, int row)
{
    TrackLineSize(*this, kSplitterRows, y, row);
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    TrackLineSize(*this, kSplitterColumns, x, col);
}

// ---- mouse and keyboard ----

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over the splitter itself the mouse moves set the cursor.
    if (nHitTest == HTCLIENT && pWnd == this && !m_bTracking)
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint pt)
{
    if (m_bTracking && GetCapture() != this)
        StopTracking(FALSE);
    if (m_bTracking)
        MoveTrackers(pt);
    else
        SetSplitCursor(HitTest(pt));
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint pt)
{
    if (!m_bTracking)
        StartTracking(HitTest(pt));
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    StopTracking(TRUE);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int dx = 0;
    int dy = 0;
    switch (nChar) {
    case VK_ESCAPE:
        StopTracking(FALSE);
        return;
    case VK_RETURN:
        StopTracking(TRUE);
        return;
    case VK_LEFT:
        dx = -1;
        break;
    case VK_RIGHT:
        dx = 1;
        break;
    case VK_UP:
        dy = -1;
        break;
    case VK_DOWN:
        dy = 1;
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (IsRowTrack(m_htTrack))
        dx = 0;
    if (IsColumnTrack(m_htTrack))
        dy = 0;
    const int nStep = ::GetKeyState(VK_CONTROL) < 0 ? kKeyboardFineStep : kKeyboardStep;
    CPoint pt;
    ::GetCursorPos(&pt);
    pt.Offset(dx * nStep, dy * nStep);
    ScreenToClient(&pt);
    pt.x = std::max(m_rectLimit.left, std::min(pt.x, m_rectLimit.right));
    pt.y = std::max(m_rectLimit.top, std::min(pt.y, m_rectLimit.bottom));
    ClientToScreen(&pt);
    // The resulting mouse move moves the tracker.
    ::SetCursorPos(pt.x, pt.y);
}

BOOL CSplitterWnd::DoKeyboardSplit()
{
    int ht = noHit;
    if (m_nRows > 1 && m_nCols > 1)
        ht = splitterIntersection1;
    else if (m_nRows > 1)
        ht = vSplitterBar1;
    else if (m_nCols > 1)
        ht = hSplitterBar1;
    else if (m_nRows < m_nMaxRows && m_nCols < m_nMaxCols)
        ht = bothSplitterBox;
    else if (m_nRows < m_nMaxRows)
        ht = vSplitterBox;
    else if (m_nCols < m_nMaxCols)
        ht = hSplitterBox;
    else
        return FALSE;
    StartTracking(ht);
    // The cursor goes to the tracker, so that moving it moves the tracker from where it is.
    CPoint pt(m_rectTracker.Width() / 2, m_rectTracker.Height() / 2);
    if (m_ptTrackOffset.y != 0)
        pt.y = m_rectTracker.top;
    if (m_ptTrackOffset.x != 0)
        pt.x = m_bTracking2 ? m_rectTracker2.left : m_rectTracker.left;
    pt.Offset(-m_ptTrackOffset.x, -m_ptTrackOffset.y);
    ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    return TRUE;
}

// ---- cursors ----

void CSplitterWnd::SetSplitCursor(int ht)
{
    UINT nIDPrimary = 0;
    LPCTSTR lpszSystem = IDC_ARROW;
    if (IsRowTrack(ht)) {
        nIDPrimary = AFX_IDC_VSPLITBAR;
        lpszSystem = IDC_SIZENS;
    } else if (IsColumnTrack(ht)) {
        nIDPrimary = AFX_IDC_HSPLITBAR;
        lpszSystem = IDC_SIZEWE;
    } else if (IsTwoWayTrack(ht)) {
        nIDPrimary = AFX_IDC_SMALLARROWS;
        lpszSystem = IDC_SIZEALL;
    }
    if (nIDPrimary == 0) {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return;
    }
    SplitCursorCache& cache = TheSplitCursorCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    HCURSOR hCursorToDestroy = NULL;
    if (nIDPrimary != cache.nIDLast) {
        // The application's own cursor when it has one, else the system's.
        hCursorToDestroy = cache.hCursorLoaded;
        HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDPrimary), RT_GROUP_CURSOR);
        cache.hCursorLoaded = ::LoadCursor(hInst, MAKEINTRESOURCE(nIDPrimary));
        cache.hCursorLast =
            cache.hCursorLoaded != NULL ? cache.hCursorLoaded : ::LoadCursor(NULL, lpszSystem);
        cache.nIDLast = nIDPrimary;
    }
    ::SetCursor(cache.hCursorLast);
    if (hCursorToDestroy != NULL)
        ::DestroyCursor(hCursorToDestroy);
}
