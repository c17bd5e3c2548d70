// CScrollView, in sections: sizes and positions; the scroll bars; scrolling by bar, code and wheel;
// the DC set-up.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <algorithm>
#include <climits>

// Scrolls a view over content of a set size, working in device units. The position has no member
// of its own: it lives in the scroll bars, either the window's own or the controls
// GetScrollBarCtrl returns. Bar messages go through OnScroll to OnScrollBy, and the wheel goes
// through DoMouseWheel to the same place, where the move is clamped and carried out.
// SetScrollSizes and resizing lead to UpdateBars, which sets ranges and visibility. OnPrepareDC
// turns the position into the viewport origin for drawing.
IMPLEMENT_DYNAMIC(CScrollView, CView)

namespace {
// Page and line default to these fractions of the total and of the page.
const int kPageFraction = 10;
const int kLineFraction = 10;

// A logical extent in device units of the map mode (always positive).
CSize LogicalToDevice(int nMapMode, SIZE sizeLog)
{
    HDC hDC = ::GetDC(NULL);
    if (hDC == NULL)
        return CSize(sizeLog);
    ::SetMapMode(hDC, nMapMode);
    POINT points[2] = {{0, 0}, {sizeLog.cx, sizeLog.cy}};
    ::LPtoDP(hDC, points, 2);
    ::ReleaseDC(NULL, hDC);
    // Taking the difference of two converted points cancels the origin. The metric modes count y
    // upwards, so a converted height of -96 becomes 96 here.
    return CSize(abs(points[1].x - points[0].x), abs(points[1].y - points[0].y));
}

// A point from logical to device units of the map mode (bToDevice) or back.
CPoint ConvertPoint(int nMapMode, POINT pt, BOOL bToDevice)
{
    // Logical and device units are the same in MM_TEXT, so no DC is needed. In the other modes the
    // sign is kept, unlike in LogicalToDevice: where y counts upwards, a position below the top
    // has a negative logical y.
    if (nMapMode == MM_TEXT)
        return CPoint(pt);
    HDC hDC = ::GetDC(NULL);
    if (hDC == NULL)
        return CPoint(pt);
    ::SetMapMode(hDC, nMapMode);
    if (bToDevice)
        ::LPtoDP(hDC, &pt, 1);
    else
        ::DPtoLP(hDC, &pt, 1);
    ::ReleaseDC(NULL, hDC);
    return CPoint(pt);
}
} // namespace

// Zero extents make SetScrollSizes derive the page or line itself.
const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

// ---- sizes and positions ----

CScrollView::CScrollView()
    : m_nMapMode(MM_TEXT), m_totalLog(0, 0), m_totalDev(0, 0), m_pageDev(0, 0), m_lineDev(0, 0),
      m_bCenter(FALSE), m_bInsideUpdate(FALSE)
{
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = LogicalToDevice(nMapMode, sizeTotal);
    m_pageDev = LogicalToDevice(nMapMode, sizePage);
    m_lineDev = LogicalToDevice(nMapMode, sizeLine);
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / kPageFraction;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / kPageFraction;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / kLineFraction;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / kLineFraction;
    // Before the window exists the sizes are only stored; OnSize sets up the bars from them later.
    if (m_hWnd != NULL) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetBarPos(SB_HORZ), GetBarPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    return ConvertPoint(m_nMapMode, GetDeviceScrollPosition(), FALSE);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    ScrollToDevicePosition(ConvertPoint(m_nMapMode, pt, TRUE));
}

// The positions are read back after setting because SetBarPos clamps them. From 100, a request for
// 5000 with a limit of 400 scrolls the window by 100 - 400 = -300, not by the distance asked for.
void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    const int xOld = GetBarPos(SB_HORZ);
    SetBarPos(SB_HORZ, ptDev.x);
    const int yOld = GetBarPos(SB_VERT);
    SetBarPos(SB_VERT, ptDev.y);
    ScrollWindow(xOld - GetBarPos(SB_HORZ), yOld - GetBarPos(SB_VERT));
}

// ---- the scroll bars ----

int CScrollView::GetBarPos(int nBar) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollPos();
    return CWnd::GetScrollPos(nBar);
}

void CScrollView::SetBarPos(int nBar, int nPos)
{
    nPos = std::max(0, std::min(nPos, GetBarLimit(nBar)));
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->SetScrollPos(nPos);
    else
        CWnd::SetScrollPos(nBar, nPos);
}

int CScrollView::GetBarLimit(int nBar)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollLimit();
    return CWnd::GetScrollLimit(nBar);
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar resizes the client area, which comes back here through OnSize while
    // the first call is still at work.
    if (m_bInsideUpdate)
        return;
    m_bInsideUpdate = TRUE;
    // The client size as it would be without the view's own bars.
    CRect rectClient;
    GetClientRect(rectClient);
    CSize sizeClient = rectClient.Size();
    const CSize sizeBar(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    const DWORD dwStyle = GetStyle();
    // Only the window's own visible bars take client space; bar controls are separate windows, so
    // nothing is added back for them.
    if ((dwStyle & WS_VSCROLL) && GetScrollBarCtrl(SB_VERT) == NULL)
        sizeClient.cx += sizeBar.cx;
    if ((dwStyle & WS_HSCROLL) && GetScrollBarCtrl(SB_HORZ) == NULL)
        sizeClient.cy += sizeBar.cy;

    // A bar in one direction can make the other necessary.
    BOOL bNeedH = m_totalDev.cx > sizeClient.cx;
    BOOL bNeedV = m_totalDev.cy > sizeClient.cy;
    // For example, with bars 17 wide, a client area of 300 by 200 and a total of 310 by 190, the
    // width needs a horizontal bar. That leaves 183 of height, less than 190, so a vertical bar is
    // needed too.
    if (bNeedH && !bNeedV)
        bNeedV = m_totalDev.cy > sizeClient.cy - sizeBar.cy;
    if (bNeedV && !bNeedH)
        bNeedH = m_totalDev.cx > sizeClient.cx - sizeBar.cx;
    if (bNeedH && GetScrollBarCtrl(SB_HORZ) == NULL)
        sizeClient.cy -= sizeBar.cy;
    if (bNeedV && GetScrollBarCtrl(SB_VERT) == NULL)
        sizeClient.cx -= sizeBar.cx;

    const auto setBar = [this](int nBar, BOOL bNeed, int nTotal, int nPage) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_PAGE | SIF_RANGE;
        // nMax is inclusive and the page is the visible extent, not m_pageDev. A total of 1000 in
        // a client extent of 300 gives nMax 999, and Windows then lets the position run to 999 -
        // 300 + 1 = 700, which shows exactly the end.
        info.nMax = bNeed ? nTotal - 1 : 0;
        info.nPage = bNeed ? UINT(nPage) : 0;
        if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) {
            pBar->SetScrollInfo(&info, TRUE);
            // A bar control that is not needed is disabled but stays in place, while the window's
            // own bar is hidden.
            pBar->EnableWindow(bNeed);
        } else {
            CWnd::SetScrollInfo(nBar, &info, TRUE);
            ShowScrollBar(UINT(nBar), bNeed);
        }
    };
    setBar(SB_HORZ, bNeedH, m_totalDev.cx, sizeClient.cx);
    setBar(SB_VERT, bNeedV, m_totalDev.cy, sizeClient.cy);
    // Keep the position within the new limits.
    ScrollToDevicePosition(GetDeviceScrollPosition());
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

// ---- scrolling ----

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // The low byte is the horizontal code, the high byte the vertical one; 0xFF leaves a direction.
    CPoint pt = GetDeviceScrollPosition();
    // The left and right codes have the same values as the up and down ones, so one switch serves
    // both directions. The results may lie outside the range; they are clamped after both steps.
    const auto step = [&](BYTE nCode, int& nCoord, int nBar, int nLine, int nPage) {
        switch (nCode) {
        case SB_TOP:
            nCoord = 0;
            break;
        case SB_BOTTOM:
            nCoord = INT_MAX;
            break;
        case SB_LINEUP:
            nCoord -= nLine;
            break;
        case SB_LINEDOWN:
            nCoord += nLine;
            break;
        case SB_PAGEUP:
            nCoord -= nPage;
            break;
        case SB_PAGEDOWN:
            nCoord += nPage;
            break;
        // The message carries only 16 bits of position, so the full track position is asked of the
        // bar. nPos is the fallback.
        case SB_THUMBTRACK: {
            SCROLLINFO info = {};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            CScrollBar* pBar = GetScrollBarCtrl(nBar);
            const BOOL bGot = pBar != NULL ? pBar->GetScrollInfo(&info, SIF_TRACKPOS)
                                           : CWnd::GetScrollInfo(nBar, &info, SIF_TRACKPOS);
            nCoord = bGot ? info.nTrackPos : int(nPos);
            break;
        }
        // 0xFF ends up here and leaves the coordinate alone, as does SB_THUMBPOSITION, which has
        // no case of its own.
        default:
            break;
        }
    };
    int x = pt.x;
    int y = pt.y;
    step(LOBYTE(nScrollCode), x, SB_HORZ, int(m_lineDev.cx), int(m_pageDev.cx));
    step(HIBYTE(nScrollCode), y, SB_VERT, int(m_lineDev.cy), int(m_pageDev.cy));
    x = std::max(0, std::min(x, GetBarLimit(SB_HORZ)));
    y = std::max(0, std::min(y, GetBarLimit(SB_VERT)));
    return OnScrollBy(CSize(x - pt.x, y - pt.y), bDoScroll);
}

// Returns whether the position changes, or would change if bDoScroll is FALSE. The amount is
// clamped here because callers may pass any: from 690 by 60 with a limit of 700, the bar goes to
// 700 and the window scrolls by -10.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CPoint ptOld = GetDeviceScrollPosition();
    const int xNew = std::max(0, std::min(int(ptOld.x + sizeScroll.cx), GetBarLimit(SB_HORZ)));
    const int yNew = std::max(0, std::min(int(ptOld.y + sizeScroll.cy), GetBarLimit(SB_VERT)));
    if (xNew == ptOld.x && yNew == ptOld.y)
        return FALSE;
    if (bDoScroll) {
        // The bars move before the window does, since OnPrepareDC reads the position from them
        // when the uncovered part is painted.
        SetBarPos(SB_HORZ, xNew);
        SetBarPos(SB_VERT, yNew);
        ScrollWindow(ptOld.x - xNew, ptOld.y - yNew);
    }
    return TRUE;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A splitter's shared bar speaks for every pane of its column.
    if (CSplitterWnd* pSplitter = DYNAMIC_DOWNCAST(CSplitterWnd, GetParent());
        pSplitter != NULL && pScrollBar != NULL && pScrollBar == GetScrollBarCtrl(SB_HORZ)) {
        // DoScroll calls OnScroll on this view and on the other panes that share the bar. It
        // passes no position, so thumb tracking relies on what the bar reports.
        pSplitter->DoScroll(this, MAKEWORD(nSBCode, 0xFF), TRUE);
        return;
    }
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

// Mirrors OnHScroll, with the code in the high byte and 0xFF in the low byte so that the
// horizontal position stays.
void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (CSplitterWnd* pSplitter = DYNAMIC_DOWNCAST(CSplitterWnd, GetParent());
        pSplitter != NULL && pScrollBar != NULL && pScrollBar == GetScrollBarCtrl(SB_VERT)) {
        pSplitter->DoScroll(this, MAKEWORD(0xFF, nSBCode), TRUE);
        return;
    }
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::DoMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // Control and shift mean zoom and sideways elsewhere: not ours.
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    // The vertical direction wins; the wheel moves sideways only when there is nothing to scroll
    // vertically.
    const BOOL bVert = GetBarLimit(SB_VERT) > 0;
    const BOOL bHorz = GetBarLimit(SB_HORZ) > 0;
    if (!bVert && !bHorz)
        return FALSE;
    // Stays at 3 if the system setting cannot be read.
    UINT nLines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    // The sign is turned because a positive delta means scrolling up. With 3 lines per notch and a
    // line of 20, a delta of -120 gives 1 * 3 * 20 = 60; a delta of -60 gives no whole notch and a
    // remainder of 60, so 60 * 3 / 120 = 1 line, or 20.
    const int nNotches = -zDelta / WHEEL_DELTA;
    const int nRemainder = -zDelta % WHEEL_DELTA;
    const int nLine = bVert ? m_lineDev.cy : m_lineDev.cx;
    const int nPage = bVert ? m_pageDev.cy : m_pageDev.cx;
    // WHEEL_PAGESCROLL means a page per notch.
    int nDisplacement = nLines == WHEEL_PAGESCROLL
                            ? nNotches * nPage
                            : (nNotches * int(nLines) + nRemainder * int(nLines) / WHEEL_DELTA) * nLine;
    // One message moves at most a page when scrolling by lines.
    if (nLines != WHEEL_PAGESCROLL)
        nDisplacement = std::max(-nPage, std::min(nDisplacement, nPage));
    return OnScrollBy(bVert ? CSize(0, nDisplacement) : CSize(nDisplacement, 0), TRUE);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // A splitter with shared bars takes the message and calls DoMouseWheel on its scroll views. It
    // does not call this method, which would send the message back to it.
    if (CSplitterWnd* pSplitter = DYNAMIC_DOWNCAST(CSplitterWnd, GetParent());
        pSplitter != NULL && pSplitter->GetScrollStyle() != 0)
        return BOOL(
            pSplitter->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y)));
    return DoMouseWheel(nFlags, zDelta, pt);
}

// ---- the DC set-up ----

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(m_nMapMode);
    CPoint ptOrg(0, 0);
    // The screen's scroll position must not shift a printed page, so printing keeps the origin at
    // zero.
    if (!pDC->IsPrinting()) {
        ptOrg = -GetDeviceScrollPosition();
        if (m_bCenter) {
            CRect rect;
            GetClientRect(rect);
            // Centring applies only in a direction where the content is smaller than the window:
            // 300 in a width of 400 starts at 50. A larger extent keeps the scrolled origin.
            if (m_totalDev.cx < rect.Width())
                ptOrg.x = (rect.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rect.Height())
                ptOrg.y = (rect.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptOrg);
    CView::OnPrepareDC(pDC, pInfo);
}
