// CVzPPVW_HostWnd: window messages, the mouse in magnify mode, and the preview tool bar's commands.
#include "toolkit/print/VzPPVW_HostWnd.h"

#include "framework/include/AfxPrinting.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/afxpriv.h"
#include "framework/include/afxres.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_Printable.h"
#include "toolkit/print/VzPPVW_ToolBar.h"

#include <algorithm>

namespace {
// Turns window messages, mouse clicks and tool bar commands into calls of SetDisplayMode,
// ShowPage, OnScrollBy and OnClosePreview, which change the shared view state. Vertical scrolling
// has two meanings: in FitSize it steps through pages, in the other modes it moves the view over
// the laid-out pages. Painting is taken over in WindowProc before the base classes see it. The
// update handlers test the same limits as the commands they belong to and run when the idle or
// initial update message reaches the tool bar.
constexpr LPCTSTR kWindowClass = _T("VaraZER-PrintPreview");
// The page modes' least page-range differences (maximum - minimum) and page counts.
constexpr int kPageModeMinDifference[] = {0, 1, 2, 3, 3, 5, 7};
// Must keep the order and counts of kPageModes, since the same mode number indexes both tables.
constexpr int kPageModePages[] = {1, 2, 3, 4, 4, 6, 8};
constexpr int kPageModeCount = 7;
} // namespace

// The framework's own preview command IDs share handlers with the printable's. The range entries
// need consecutive IDs, because the handlers subtract the first ID to get a mode; the view
// commands must also follow the order of ViewMode.
BEGIN_MESSAGE_MAP(CVzPPVW_HostWnd, CScrollView)
ON_WM_SIZE()
ON_WM_MOUSEACTIVATE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
ON_COMMAND(CVzPPVW_Printable::kCmdPreviousPage, OnPreviousPage)
ON_UPDATE_COMMAND_UI(CVzPPVW_Printable::kCmdPreviousPage, OnUpdatePreviousPage)
ON_COMMAND(CVzPPVW_Printable::kCmdNextPage, OnNextPage)
ON_UPDATE_COMMAND_UI(CVzPPVW_Printable::kCmdNextPage, OnUpdateNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPreviousPage)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND_RANGE(CVzPPVW_Printable::kCmdOnePage, CVzPPVW_Printable::kCmdEightPages, OnPageMode)
ON_UPDATE_COMMAND_UI_RANGE(CVzPPVW_Printable::kCmdOnePage, CVzPPVW_Printable::kCmdEightPages,
                           OnUpdatePageMode)
ON_COMMAND_RANGE(CVzPPVW_Printable::kCmdFitWidth, CVzPPVW_Printable::kCmdMagnify, OnViewMode)
ON_UPDATE_COMMAND_UI_RANGE(CVzPPVW_Printable::kCmdFitWidth, CVzPPVW_Printable::kCmdMagnify, OnUpdateViewMode)
ON_COMMAND(CVzPPVW_Printable::kCmdZoomIn, OnZoomIn)
ON_UPDATE_COMMAND_UI(CVzPPVW_Printable::kCmdZoomIn, OnUpdateZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(CVzPPVW_Printable::kCmdZoomOut, OnZoomOut)
ON_UPDATE_COMMAND_UI(CVzPPVW_Printable::kCmdZoomOut, OnUpdateZoomOut)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_COMMAND(CVzPPVW_Printable::kCmdZoomPage, OnZoomPage)
ON_UPDATE_COMMAND_UI(CVzPPVW_Printable::kCmdZoomPage, OnUpdateZoomPage)
ON_COMMAND(CVzPPVW_Printable::kCmdMargins, OnMargins)
ON_UPDATE_COMMAND_UI(CVzPPVW_Printable::kCmdMargins, OnUpdateMargins)
ON_COMMAND(CVzPPVW_Printable::kCmdPrint, OnPrint)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPrint)
ON_COMMAND(CVzPPVW_Printable::kCmdOptions, OnPrintSetup)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnPrintSetup)
ON_COMMAND(CVzPPVW_Printable::kCmdClose, OnClose)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnClose)
END_MESSAGE_MAP()

// ---- Window ----

BOOL CVzPPVW_HostWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!VzRegisterPreviewWindowClass(kWindowClass))
        return FALSE;
    cs.lpszClass = kWindowClass;
    // The class name is set again after the base call, so that the window gets this class even if
    // the base changed it.
    return CScrollView::PreCreateWindow(cs) ? (cs.lpszClass = kWindowClass, TRUE) : FALSE;
}

CScrollBar* CVzPPVW_HostWnd::GetScrollBarCtrl(int nBar) const
{
    // The scroll bars belong to the parent. The framework's scroll functions ask here for the
    // control, so GetScrollPos and SetScrollPos act on the parent's bars.
    CWnd* pParent = GetParent();
    return pParent ? pParent->GetScrollBarCtrl(nBar) : nullptr;
}

BOOL CVzPPVW_HostWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        OnClosePreview();
        // The key is consumed, so neither the view nor an accelerator sees it.
        return TRUE;
    }
    return CVzNCSB<CScrollView>::PreTranslateMessage(pMsg);
}

LRESULT CVzPPVW_HostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // The window goes before the object, and the null pointer keeps later handlers and the
        // destructor from touching a deleted bar. The message still goes on to the base.
        if (m_pToolBar) {
            if (m_pToolBar->GetSafeHwnd())
                m_pToolBar->DestroyWindow();
            delete m_pToolBar;
            m_pToolBar = nullptr;
        }
        break;
    case WM_PAINT: {
        CPaintDC dc(this);
        PaintPreview(dc, true);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        // The caller supplies the DC in wParam, so no paint cycle is begun or ended here.
        PaintPreview(*CDC::FromHandle(reinterpret_cast<HDC>(wParam)), false);
        return 1;
    case WM_CONTEXTMENU:
        // Swallowed because the right button already zooms out in Magnify mode.
        return 0;
    case WM_ERASEBKGND:
        // Reported as erased: PaintPreview draws the background together with the pages.
        return 1;
    default:
        break;
    }
    // The base runs first, so that on WM_CREATE the toolkit's bars can be looked up afterwards; -1
    // means that creation failed.
    const LRESULT lResult = CVzNCSB<CScrollView>::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && lResult != -1) {
        // The bars show the skin's variant where the page area is not painted as a document.
        for (const bool bHorizontal : {true, false})
            if (CVzScrollBar* pBar = GetToolkitScrollBar(bHorizontal)) {
                if (m_nStyle & kStyleDocumentBackground)
                    pBar->m_dwBarFlags &= BYTE(~CVzScrollBar::kBarSkinVariant);
                else
                    pBar->m_dwBarFlags |= CVzScrollBar::kBarSkinVariant;
            }
    }
    return lResult;
}

BOOL CVzPPVW_HostWnd::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    CScrollBar* pHorz = GetScrollBarCtrl(SB_HORZ);
    CScrollBar* pVert = GetScrollBarCtrl(SB_VERT);
    const DWORD dwStyle = GetStyle();
    // An axis whose bar is disabled does not move. Without a bar control the window style decides
    // instead.
    if (pHorz ? !pHorz->IsWindowEnabled() : !(dwStyle & WS_HSCROLL))
        sizeScroll.cx = 0;
    if (pVert ? !pVert->IsWindowEnabled() : !(dwStyle & WS_VSCROLL))
        sizeScroll.cy = 0;
    const int xOld = GetScrollPos(SB_HORZ), yOld = GetScrollPos(SB_VERT);
    // Clamped to the range: from 90, a move of 30 with a limit of 100 stops at 100.
    const int x = std::max(0, std::min(xOld + int(sizeScroll.cx), GetScrollLimit(SB_HORZ)));
    const int y = std::max(0, std::min(yOld + int(sizeScroll.cy), GetScrollLimit(SB_VERT)));
    if (x == xOld && y == yOld)
        return FALSE;
    // A caller that passes FALSE only asks whether the move would change anything.
    if (!bDoScroll)
        return TRUE;
    // The whole view is repainted; no pixels are shifted.
    Invalidate();
    if (x != xOld)
        SetScrollPos(SB_HORZ, x);
    if (y != yOld)
        SetScrollPos(SB_VERT, y);
    return TRUE;
}

void CVzPPVW_HostWnd::OnSize(UINT nType, int cx, int cy)
{
    // Only Magnify goes through the scroll view's sizing, with line steps of a tenth of the client
    // area: a height of 600 gives 60. The other modes depend on the client size, so their slots
    // are dropped and placed again below.
    if (m_nViewMode == Magnify) {
        m_pageDev.SetSize(cx, cy);
        m_lineDev.SetSize(cx / 10, cy / 10);
        CScrollView::OnSize(nType, cx, cy);
    } else {
        InvalidateAllSlots();
        CWnd::OnSize(nType, cx, cy);
    }
    // Placing needs the printer DC, which is not there for sizes that arrive before InitPreview.
    for (int nSlot = 0; nSlot < m_nPagesShown; ++nSlot)
        if (!m_pages[nSlot].IsPlaced() && m_dcPrinter.GetSafeHdc())
            PlacePage(nSlot);
    if (m_pPrintable)
        m_pPrintable->UpdatePreviewScrollBar();
}

int CVzPPVW_HostWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // Calls CWnd directly and passes over the view's own activation, which the code below
    // replaces.
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CWnd* pParent = GetParent();
    // Climbs until it meets a frame or a window that is not a child. If that is no frame, the cast
    // below gives null and no view is activated.
    while (pParent && (pParent->GetStyle() & WS_CHILD) && !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pParent = pParent->GetParent();
    if (CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(pParent)) {
        const HWND hFocus = ::GetFocus();
        // SetActiveView does nothing for the view that is already active, so when only the focus
        // is elsewhere the activation is called directly.
        if (pFrame->GetActiveView() == this && hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
            OnActivateView(TRUE, this, this);
        else
            pFrame->SetActiveView(this);
    }
    return nResult;
}

bool CVzPPVW_HostWnd::ScrollToThemedThumb(bool bHorizontal, UINT nSBCode, UINT nPos)
{
    // The themed bar sends its thumb's place with the message; the window's own bar tracks nothing.
    if (nSBCode != SB_THUMBTRACK || GetToolkitScrollBar(bHorizontal) == nullptr)
        return false;
    const CPoint ptNow = GetDeviceScrollPosition();
    // OnScrollBy expects a distance, not a place: a thumb at 300 with the view at 120 gives a move
    // of 180.
    const int nMove = int(nPos) - (bHorizontal ? ptNow.x : ptNow.y);
    OnScrollBy(bHorizontal ? CSize(nMove, 0) : CSize(0, nMove), TRUE);
    return true;
}

void CVzPPVW_HostWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_nViewMode == FitSize)
        return;
    Invalidate();
    if (!ScrollToThemedThumb(true, nSBCode, nPos))
        CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CVzPPVW_HostWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Without a job there are no pages to step through, so even FitSize falls back to ordinary
    // scrolling here.
    if (m_nViewMode != FitSize || !m_pPrintable || !m_pPrintInfo) {
        Invalidate();
        if (!ScrollToThemedThumb(false, nSBCode, nPos))
            CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    switch (nSBCode) {
    case SB_LINEUP:
    case SB_PAGEUP:
        // Line and page steps both move by a single page, however many are shown. ShowPage clamps
        // the result, so stepping past either end stays on the first or last page.
        ShowPage(m_nCurrentPage - 1, true);
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        ShowPage(m_nCurrentPage + 1, true);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb's position is a page number, as ShowPage sets it.
        ShowPage(int(nPos), true);
        break;
    case SB_TOP:
        ShowPage(int(m_pPrintInfo->GetMinPage()), true);
        break;
    case SB_BOTTOM:
        ShowPage(int(m_pPrintInfo->GetMaxPage()), true);
        break;
    default:
        break;
    }
}

// ---- Magnify mode ----

void CVzPPVW_HostWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_nViewMode != Magnify || HitTestPage(point) < 0)
        return;
    // Clicking wraps around, from level 14 back to 0, whereas OnZoomIn stops at the limit.
    // HitTestPage rewrites the point, which is only a local copy here.
    SetDisplayMode(m_nPageMode, m_nViewMode, m_nZoomLevel >= kMaxZoomLevel ? 0 : m_nZoomLevel + 1);
}

void CVzPPVW_HostWnd::OnRButtonDown(UINT, CPoint point)
{
    if (m_nViewMode != Magnify || HitTestPage(point) < 0)
        return;
    // The reverse of the left button: level 0 wraps to the highest.
    SetDisplayMode(m_nPageMode, m_nViewMode, m_nZoomLevel <= 0 ? kMaxZoomLevel : m_nZoomLevel - 1);
}

BOOL CVzPPVW_HostWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT || m_nViewMode != Magnify)
        return CScrollView::OnSetCursor(pWnd, nHitTest, message);
    // WM_SETCURSOR carries no coordinates, so the position is asked for.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    HCURSOR hCursor = NULL;
    // At the highest level the limit cursor shows over the whole client area, not just over pages.
    // A cursor that failed to load falls back to the arrow.
    if (m_nZoomLevel >= kMaxZoomLevel)
        hCursor = m_hCursorLimit;
    else if (HitTestPage(point) >= 0)
        hCursor = m_hCursorMagnify;
    ::SetCursor(hCursor ? hCursor : ::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
}

LRESULT CVzPPVW_HostWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The bar's command update takes a frame as its target; the host answers the same routing calls.
    if (IsWindowVisible() && m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(static_cast<CWnd*>(this)), FALSE);
    return 0;
}

LRESULT CVzPPVW_HostWnd::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    // TRUE disables buttons whose command has no handler; the idle update passes FALSE and leaves
    // those alone.
    if (IsWindowVisible() && m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(static_cast<CWnd*>(this)), TRUE);
    return 0;
}

// ---- Commands ----

void CVzPPVW_HostWnd::OnPreviousPage()
{
    ShowPage(m_nCurrentPage - 1, true);
}

void CVzPPVW_HostWnd::OnUpdatePreviousPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPrintInfo && m_nCurrentPage > int(m_pPrintInfo->GetMinPage()));
}

void CVzPPVW_HostWnd::OnNextPage()
{
    ShowPage(m_nCurrentPage + 1, true);
}

void CVzPPVW_HostWnd::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Off once the last shown page reaches the maximum: with four shown and ten pages, page 6
    // allows a step (9 < 10) but page 7 does not (10).
    pCmdUI->Enable(m_pPrintInfo && m_nCurrentPage + m_nPagesShown - 1 < int(m_pPrintInfo->GetMaxPage()));
}

void CVzPPVW_HostWnd::OnPageMode(UINT nID)
{
    const int nMode = int(nID - CVzPPVW_Printable::kCmdOnePage);
    if (nMode < 0 || nMode >= kPageModeCount)
        return;
    // Set before SetDisplayMode, because the page label and the scroll bar test it calls both read
    // this count.
    m_nPagesPerScreen = kPageModePages[nMode];
    if (m_pPrintInfo && m_pPrintInfo->m_nNumPreviewPages != 0)
        m_nPagesShown = std::min(int(m_pPrintInfo->m_nNumPreviewPages), kPageModePages[nMode]);
    else
        m_nPagesShown = 1;
    SetDisplayMode(nMode, m_nViewMode, m_nZoomLevel);
}

void CVzPPVW_HostWnd::OnUpdatePageMode(CCmdUI* pCmdUI)
{
    const int nMode = int(pCmdUI->m_nID - CVzPPVW_Printable::kCmdOnePage);
    // Without a job, -1 lies below every entry of the table and disables all modes. Pages 1 to 3
    // give 2, which enables the modes for one, two and three pages.
    const int nDifference =
        m_pPrintInfo ? int(m_pPrintInfo->GetMaxPage()) - int(m_pPrintInfo->GetMinPage()) : -1;
    const bool bEnabled =
        nMode >= 0 && nMode < kPageModeCount && nDifference >= kPageModeMinDifference[nMode];
    pCmdUI->Enable(bEnabled);
    pCmdUI->SetCheck(bEnabled && nMode == m_nPageMode ? 1 : 0);
}

void CVzPPVW_HostWnd::OnViewMode(UINT nID)
{
    const int nViewMode = int(nID - CVzPPVW_Printable::kCmdFitWidth);
    // Magnify starts from where the slider stands; the other modes carry the current level along
    // unchanged.
    int nLevel = m_nZoomLevel;
    if (nViewMode == Magnify && m_pToolBar && m_pToolBar->HasZoomSlider())
        nLevel = m_pToolBar->GetZoomSlider().GetScrollPosition(false);
    SetDisplayMode(m_nPageMode, nViewMode, nLevel);
}

void CVzPPVW_HostWnd::OnUpdateViewMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(int(pCmdUI->m_nID - CVzPPVW_Printable::kCmdFitWidth) == m_nViewMode ? 1 : 0);
}

void CVzPPVW_HostWnd::OnZoomIn()
{
    if (m_nViewMode == Magnify && m_nZoomLevel < kMaxZoomLevel)
        SetDisplayMode(m_nPageMode, m_nViewMode, m_nZoomLevel + 1);
}

void CVzPPVW_HostWnd::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nViewMode == Magnify && m_nZoomLevel < kMaxZoomLevel);
}

void CVzPPVW_HostWnd::OnZoomOut()
{
    if (m_nViewMode == Magnify && m_nZoomLevel > 0)
        SetDisplayMode(m_nPageMode, m_nViewMode, m_nZoomLevel - 1);
}

void CVzPPVW_HostWnd::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nViewMode == Magnify && m_nZoomLevel > 0);
}

void CVzPPVW_HostWnd::OnZoomPage()
{
    PostMessage(WM_IDLEUPDATECMDUI);
}

void CVzPPVW_HostWnd::OnUpdateZoomPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nViewMode == Magnify);
}

void CVzPPVW_HostWnd::OnMargins()
{
    if (!m_pPrintable)
        return;
    // Flips the bit on the printable, so the choice outlives a rebuild of the job. The page layout
    // is not touched, so a repaint is enough.
    m_pPrintable->m_nOptions ^= CVzPPVW_Printable::kOptMarginLines;
    Invalidate();
}

void CVzPPVW_HostWnd::OnUpdateMargins(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPrintable != nullptr);
    pCmdUI->SetCheck(m_pPrintable && (m_pPrintable->m_nOptions & CVzPPVW_Printable::kOptMarginLines) ? 1 : 0);
}

void CVzPPVW_HostWnd::OnPrint()
{
    if (!m_pPrintable)
        return;
    // Copied to locals because printing can end with this host destroyed. After DoPrint, members
    // may be used only if the window still exists.
    CVzPPVW_Printable* pPrintable = m_pPrintable;
    const HWND hWnd = m_hWnd;
    if (CWnd* pContainer = GetParent())
        pContainer->ShowWindow(SW_HIDE);
    pPrintable->DoPrint((pPrintable->m_nOptions & CVzPPVW_Printable::kOptDialogFromPreview) != 0);
    if (::IsWindow(hWnd))
        OnClosePreview();
}

void CVzPPVW_HostWnd::OnPrintSetup()
{
    if (!m_pPrintInfo)
        return;
    // Cancelling leaves the current job as it is. After OK, RebuildPreview deletes the print
    // information and creates another, so pointers into the old one must not be kept.
    if (CVzPPVW_Printable::stat_DoPrintDialog(m_pPrintInfo->m_pPD) != IDOK)
        return;
    CVzPaintManager::stat_PassPaintMessagesAll();
    RebuildPreview();
}

void CVzPPVW_HostWnd::OnClose()
{
    OnClosePreview();
}
