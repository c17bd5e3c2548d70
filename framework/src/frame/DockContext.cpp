// CDockContext, in sections: the toggle between the remembered docked and floating places; the drag
// (an outline follows the cursor and shows the dock bar or the floating frame the bar would take); the
// resize of a floating bar's frame; the outline.
#include "framework/include/afxext.h"

#include <algorithm>

namespace {
// Where a dragged bar docks: its outline reaches a dock bar's window, or the frame's edge strip of a
// side whose dock bar is still empty (and zero thick), within this many pixels.
const int kDockZone = 8;
// The outline's thickness: a thin line for a docked shape, a thick one for a floating frame.
const int kDockedOutline = 1, kFloatingOutline = 3;

// The halftone frame of rect, nThickness wide, inverted on the screen: drawn twice, it is gone.
void InvertFrame(const CRect& rect, int nThickness)
{
    HDC hDC = ::GetDCEx(NULL, NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hDC == NULL)
        return;
    HGDIOBJ hOldBrush = ::SelectObject(hDC, CDC::GetHalftoneBrush()->m_hObject);
    const int t = std::min<int>(nThickness, std::min(rect.Width(), rect.Height()) / 2);
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), t, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.bottom - t, rect.Width(), t, PATINVERT);
    ::PatBlt(hDC, rect.left, rect.top + t, t, rect.Height() - 2 * t, PATINVERT);
    ::PatBlt(hDC, rect.right - t, rect.top + t, t, rect.Height() - 2 * t, PATINVERT);
    ::SelectObject(hDC, hOldBrush);
    ::ReleaseDC(NULL, hDC);
}

// A floating frame round a bar of the given window rectangle (screen).
CRect FrameAround(CRect rect)
{
    rect.InflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    rect.top -= ::GetSystemMetrics(SM_CYSMCAPTION);
    return rect;
}

bool IsHorizontalDockBar(const CDockBar* pDockBar)
{
    return (pDockBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}
} // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar->m_pDockSite) {}

void CDockContext::ToggleDocking()
{
    if (m_pDockSite == NULL)
        m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == NULL)
        return;
    if (m_pBar->IsFloating()) {
        // Back to the last docked place (the dock bar's placeholder for the bar, when it kept one).
        if ((m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY) == 0)
            return;
        CDockBar* pDockBar = CDockBar::FindPlaceHolderInFrame(m_pDockSite, m_pBar);
        if (pDockBar == NULL && m_uMRUDockID != 0)
            pDockBar = DYNAMIC_DOWNCAST(CDockBar, m_pDockSite->GetControlBar(m_uMRUDockID));
        CRect rect = m_rectMRUDockPos;
        if (pDockBar != NULL && !rect.IsRectEmpty())
            pDockBar->ClientToScreen(rect);
        if (m_pDockSite->ReDockControlBar(m_pBar, pDockBar, rect.IsRectEmpty() ? NULL : &rect))
            m_pDockSite->RecalcLayout();
        return;
    }
    CPoint ptFloat = m_ptMRUFloatPos;
    if (ptFloat.x < 0 || ptFloat.y < 0) {
        // Never floated: it floats where it is docked.
        CRect rectBar;
        m_pBar->GetWindowRect(rectBar);
        ptFloat = rectBar.TopLeft();
    }
    m_pDockSite->FloatControlBar(m_pBar, ptFloat, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP);
}

// ---- The drag ----

void CDockContext::StartDrag(CPoint pt)
{
    if (m_pDockSite == NULL)
        m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == NULL || m_pBar->m_hWnd == NULL)
        return;
    m_nHitTest = 0;
    m_ptLast = pt;
    CRect rectBar;
    m_pBar->GetWindowRect(rectBar);
    const CSize sizeHorz = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
    const CSize sizeVert = m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK);
    const CSize sizeFloat = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    m_rectDragHorz = CRect(rectBar.TopLeft(), sizeHorz);
    m_rectDragVert = CRect(rectBar.TopLeft(), sizeVert);
    m_rectFrameDragHorz = FrameAround(CRect(rectBar.TopLeft(), sizeFloat));
    m_rectFrameDragVert = m_rectFrameDragHorz;
    m_pTargetDockBar = m_pBar->IsFloating() ? NULL : m_pBar->m_pDockBar;
    m_rectLast = rectBar;
    m_bDragging = TRUE;
    if (Track())
        EndDrag();
    m_bDragging = FALSE;
}

CDockBar* CDockContext::FindDockBarUnder(const CRect& rect) const
{
    if (m_pDockSite == NULL)
        return NULL;
    CRect rectClient;
    m_pDockSite->GetClientRect(rectClient);
    m_pDockSite->ClientToScreen(rectClient);
    static const UINT kSides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                  AFX_IDW_DOCKBAR_RIGHT};
    for (UINT nID : kSides) {
        CDockBar* pDockBar = DYNAMIC_DOWNCAST(CDockBar, m_pDockSite->GetControlBar(nID));
        if (pDockBar == NULL || pDockBar->m_hWnd == NULL || !(m_pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY))
            continue;
        CRect rectZone;
        pDockBar->GetWindowRect(rectZone);
        const bool bHorz = IsHorizontalDockBar(pDockBar);
        // An empty dock bar is a line along its side of the client area.
        if (bHorz && rectZone.Height() <= 1) {
            rectZone.left = rectClient.left;
            rectZone.right = rectClient.right;
        } else if (!bHorz && rectZone.Width() <= 1) {
            rectZone.top = rectClient.top;
            rectZone.bottom = rectClient.bottom;
        }
        rectZone.InflateRect(kDockZone, kDockZone);
        CRect rectCommon;
        if (rectCommon.IntersectRect(rectZone, rect))
            return pDockBar;
    }
    return NULL;
}

void CDockContext::Move(CPoint pt)
{
    const CSize offset = pt - m_ptLast;
    m_ptLast = pt;
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    // Ctrl keeps the bar from docking.
    m_pTargetDockBar = ::GetKeyState(VK_CONTROL) < 0 ? NULL : FindDockBarUnder(m_rectDragHorz);
    if (m_pTargetDockBar == NULL)
        m_rectLast = m_rectFrameDragHorz;
    else
        m_rectLast = IsHorizontalDockBar(m_pTargetDockBar) ? m_rectDragHorz : m_rectDragVert;
    DrawFocusRect();
}

void CDockContext::EndDrag()
{
    DrawFocusRect(TRUE);
    if (m_pTargetDockBar != NULL) {
        const CRect rect = IsHorizontalDockBar(m_pTargetDockBar) ? m_rectDragHorz : m_rectDragVert;
        m_uMRUDockID = UINT(m_pTargetDockBar->GetDlgCtrlID());
        m_pDockSite->DockControlBar(m_pBar, m_pTargetDockBar, &rect);
        m_pDockSite->RecalcLayout();
        return;
    }
    m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP);
    m_pDockSite->RecalcLayout();
}

// ---- The resize of a floating frame ----

void CDockContext::StartResize(int nHitTest, CPoint pt)
{
    CFrameWnd* pFrame = m_pBar->m_hWnd != NULL ? m_pBar->GetParentFrame() : NULL;
    if (pFrame == NULL || !m_pBar->IsFloating())
        return;
    m_nHitTest = nHitTest;
    m_ptLast = pt;
    pFrame->GetWindowRect(m_rectFrameDragHorz);
    m_rectLast = m_rectFrameDragHorz;
    m_rectDragHorz = m_rectFrameDragHorz;
    m_pTargetDockBar = NULL;
    if (Track())
        EndResize();
}

void CDockContext::Stretch(CPoint pt)
{
    CFrameWnd* pFrame = m_pBar->GetParentFrame();
    CRect rectWindow, rectClient;
    pFrame->GetWindowRect(rectWindow);
    pFrame->GetClientRect(rectClient);
    const CSize sizeFrame = rectWindow.Size() - rectClient.Size();
    CRect rect = m_rectFrameDragHorz;
    const bool bAlongX = m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT;
    CSize size;
    if (bAlongX) {
        const int nWidth = m_nHitTest == HTLEFT ? rect.right - pt.x : pt.x - rect.left;
        size = m_pBar->CalcDynamicLayout(std::max<int>(1, nWidth - sizeFrame.cx), LM_HORZ);
    } else {
        const int nHeight = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT
                                ? rect.bottom - pt.y
                                : pt.y - rect.top;
        size = m_pBar->CalcDynamicLayout(std::max<int>(1, nHeight - sizeFrame.cy), LM_HORZ | LM_LENGTHY);
    }
    size += sizeFrame;
    // The frame keeps the side opposite the dragged edge.
    CRect rectNew(rect.TopLeft(), size);
    if (m_nHitTest == HTLEFT)
        rectNew.OffsetRect(rect.right - rectNew.right, 0);
    if (m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT)
        rectNew.OffsetRect(0, rect.bottom - rectNew.bottom);
    m_sizeLast = size - sizeFrame;
    m_rectLast = rectNew;
    DrawFocusRect();
}

void CDockContext::EndResize()
{
    DrawFocusRect(TRUE);
    CFrameWnd* pFrame = m_pBar->GetParentFrame();
    if (pFrame == NULL || m_sizeLast == CSize(0, 0))
        return;
    const bool bAlongX = m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT;
    m_pBar->CalcDynamicLayout(bAlongX ? m_sizeLast.cx : m_sizeLast.cy,
                              LM_HORZ | LM_COMMIT | (bAlongX ? 0 : LM_LENGTHY));
    pFrame->SetWindowPos(NULL, m_rectLast.left, m_rectLast.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->RecalcLayout();
    m_ptMRUFloatPos = m_rectLast.TopLeft();
}

// ---- The modal loop and the outline ----

BOOL CDockContext::Track()
{
    const HWND hWnd = m_pBar->m_hWnd;
    m_bOutlineDrawn = FALSE;
    m_sizeLast = CSize(0, 0);
    ::SetCapture(hWnd);
    BOOL bReleased = FALSE;
    bool bButtonDown = ::GetKeyState(VK_LBUTTON) < 0;
    for (;;) {
        if (!::IsWindow(hWnd) || ::GetCapture() != hWnd)
            break;
        MSG msg;
        if (!::GetMessage(&msg, NULL, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONDOWN)
            bButtonDown = true;
        if (msg.message == WM_MOUSEMOVE && !(msg.wParam & MK_LBUTTON)) {
            // Once the button was down, a move without it means it went up unseen: that is the release.
            if (bButtonDown) {
                bReleased = TRUE;
                break;
            }
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            CPoint pt;
            ::GetCursorPos(&pt);
            if (m_nHitTest == 0)
                Move(pt);
            else
                Stretch(pt);
        } else if (msg.message == WM_LBUTTONUP) {
            bReleased = TRUE;
            break;
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
            if (msg.wParam == VK_ESCAPE)
                break;
            // Ctrl pressed or let go: the place is looked at again where the cursor is.
            if (msg.wParam == VK_CONTROL && m_nHitTest == 0) {
                CPoint pt;
                ::GetCursorPos(&pt);
                Move(pt);
            }
        } else if (msg.message == WM_RBUTTONDOWN || msg.message == WM_CANCELMODE) {
            break;
        } else {
            ::DispatchMessage(&msg);
        }
    }
    DrawFocusRect(TRUE);
    if (::IsWindow(hWnd) && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    return bReleased && ::IsWindow(hWnd);
}

void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    if (m_bOutlineDrawn) {
        InvertFrame(m_rectDrawn, m_bDitherLast ? kFloatingOutline : kDockedOutline);
        m_bOutlineDrawn = FALSE;
    }
    if (bRemoveRect)
        return;
    m_bDitherLast = m_pTargetDockBar == NULL;
    m_rectDrawn = m_rectLast;
    InvertFrame(m_rectDrawn, m_bDitherLast ? kFloatingOutline : kDockedOutline);
    m_bOutlineDrawn = TRUE;
}
