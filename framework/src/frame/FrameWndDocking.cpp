// The frame's docking: the dock bars of its sides, docking a bar into one (or back to its placeholder)
// and floating it in a mini frame.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

namespace {
// The dock bars of the four sides, in the order they are created and searched, with their styles.
struct DockBarSide
{
    UINT nID;
    DWORD dwStyle;
};
const DockBarSide kDockBarSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};
const DWORD kDockBarWindowStyle = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE;

// Whether the bar may go into the dock bar: a live bar with a dock context whose dock style allows
// the dock bar's side (the floating dock bar takes any bar).
bool CanDockInto(CControlBar* pBar, CDockBar* pDockBar)
{
    if (pBar == NULL || pBar->m_hWnd == NULL || pBar->m_pDockContext == NULL || pDockBar == NULL ||
        pDockBar->m_hWnd == NULL)
        return false;
    return pDockBar->m_bFloating || (pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY) != 0;
}

// The first side's dock bar that the bar's alignment and dock style allow.
CDockBar* FindDockBarFor(CFrameWnd* pFrame, CControlBar* pBar)
{
    for (const DockBarSide& side : kDockBarSides) {
        if ((side.dwStyle & pBar->m_dwStyle & CBRS_ALIGN_ANY) == 0)
            continue;
        CDockBar* pDockBar = DYNAMIC_DOWNCAST(CDockBar, pFrame->GetControlBar(side.nID));
        if (CanDockInto(pBar, pDockBar))
            return pDockBar;
    }
    return NULL;
}

// The dock bar that takes the bar (the given one, or the first side that allows it), or null when the
// bar may not dock there.
CDockBar* DockBarToTake(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar)
{
    if (pFrame == NULL || pBar == NULL || pBar->m_hWnd == NULL)
        return NULL;
    if (pDockBar == NULL)
        pDockBar = FindDockBarFor(pFrame, pBar);
    return CanDockInto(pBar, pDockBar) ? pDockBar : NULL;
}
} // namespace

BOOL CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    if (m_hWnd == NULL)
        return FALSE;
    if (m_pFloatingFrameClass == NULL)
        m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const DockBarSide& side : kDockBarSides) {
        if ((side.dwStyle & dwDockStyle & CBRS_ALIGN_ANY) == 0 || GetControlBar(side.nID) != NULL)
            continue;
        CDockBar* pDockBar = new CDockBar;
        pDockBar->m_bAutoDelete = TRUE;
        if (!pDockBar->Create(this, kDockBarWindowStyle | side.dwStyle, side.nID)) {
            delete pDockBar;
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* pDockBar = NULL;
    if (nDockBarID != 0) {
        pDockBar = DYNAMIC_DOWNCAST(CDockBar, GetControlBar(nDockBarID));
        if (pDockBar == NULL)
            return FALSE;
    }
    return DockControlBar(pBar, pDockBar, lpRect);
}

BOOL CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    pDockBar = DockBarToTake(this, pBar, pDockBar);
    if (pDockBar == NULL)
        return FALSE;
    pDockBar->DockControlBar(pBar, lpRect);
    return TRUE;
}

BOOL CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    pDockBar = DockBarToTake(this, pBar, pDockBar);
    if (pDockBar == NULL)
        return FALSE;
    pDockBar->ReDockControlBar(pBar, lpRect);
    return TRUE;
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    CRuntimeClass* pClass = m_pFloatingFrameClass != NULL ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CMiniDockFrameWnd* pDockFrame = static_cast<CMiniDockFrameWnd*>(pClass->CreateObject());
    if (pDockFrame == NULL)
        return NULL;
    if (!pDockFrame->Create(this, dwStyle)) {
        // A frame whose window was made deletes itself with it.
        if (pDockFrame->m_hWnd != NULL)
            pDockFrame->DestroyWindow();
        else
            delete pDockFrame;
        return NULL;
    }
    return pDockFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == NULL || pBar->m_hWnd == NULL || pBar->m_pDockContext == NULL)
        return;
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    // Alone in a floating frame already: the frame only moves.
    if (pOldDockBar != NULL && pOldDockBar->m_bFloating && pOldDockBar->GetDockedCount() == 1 &&
        (dwStyle & pOldDockBar->m_dwStyle & CBRS_ALIGN_ANY) != 0) {
        CFrameWnd* pOldFrame = pOldDockBar->GetParentFrame();
        pOldFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pOldFrame->RecalcLayout();
        pBar->m_pDockContext->m_ptMRUFloatPos = point;
        return;
    }
    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
        dwStyle |= CBRS_SIZE_DYNAMIC;
        if (dwStyle & CBRS_ORIENT_VERT)
            dwStyle = (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    CMiniDockFrameWnd* pDockFrame = CreateFloatingFrame(dwStyle);
    if (pDockFrame == NULL)
        return;
    pDockFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pDockFrame->m_wndDockBar.DockControlBar(pBar);
    pDockFrame->RecalcLayout();
    if (pBar->GetStyle() & WS_VISIBLE) {
        pDockFrame->ShowWindow(SW_SHOWNA);
        pDockFrame->UpdateWindow();
    }
    pBar->m_pDockContext->m_ptMRUFloatPos = point;
    pBar->m_pDockContext->m_dwMRUFloatStyle = dwStyle & CBRS_ALIGN_ANY;
    if (pOldDockBar != NULL && !pOldDockBar->m_bFloating)
        DelayRecalcLayout();
}
