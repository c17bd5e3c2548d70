// CVzPropertyGridTipBar, in sections: construction and creation, tip texts, painting, splitter
// geometry, dragging, layout.
#include "toolkit/grid/property/bars/VzPropertyGridTipBar.h"

#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/grid/scroll/VzGlobalWindowClass.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"
#include "toolkit/grid/property/model/VzPropertyItem.h"

#include "framework/include/afxpriv.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzPropertyGridTipBar, CWnd)

BEGIN_MESSAGE_MAP(CVzPropertyGridTipBar, CWnd)
ON_WM_NCCALCSIZE()
ON_WM_PAINT()
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSEACTIVATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_ACTIVATEAPP()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

// ---- Construction and creation ----

CVzPropertyGridTipBar::CVzPropertyGridTipBar(CVzPropertyGridCtrl* pCtrl)
    : m_pCtrl(pCtrl), m_nSplitterHeight(std::min(::GetSystemMetrics(SM_CYFRAME), kMaxSplitterHeight)),
      m_hResizeCursor(LoadRawCursorResource(kResizeCursorId))
{
    // The toolkit's own resize cursor, else the system's (shared, so not destroyed).
    m_bOwnsResizeCursor = m_hResizeCursor != nullptr;
    if (!m_hResizeCursor)
        m_hResizeCursor = ::LoadCursor(nullptr, IDC_SIZENS);
    stat_RegisterWindowClass();
    RegisterBridge(true);
}

CVzPropertyGridTipBar::~CVzPropertyGridTipBar()
{
    UnregisterBridge();
    if (m_bOwnsResizeCursor)
        ::DestroyCursor(m_hResizeCursor);
}

bool CVzPropertyGridTipBar::stat_RegisterWindowClass()
{
    static bool g_bRegistered = false;
    // With CS_DBLCLKS the second press of a double click arrives as WM_LBUTTONDBLCLK, which the
    // message map does not take, so it starts no drag.
    return VzRegisterGlobalWindowClass(kWindowClassName, g_bRegistered, CS_GLOBALCLASS | CS_DBLCLKS);
}

bool CVzPropertyGridTipBar::Create(CWnd* pParent, bool bVisible)
{
    if (!stat_RegisterWindowClass())
        return false;
    const DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (bVisible ? WS_VISIBLE : 0);
    return CreateEx(0, kWindowClassName, _T(""), dwStyle, CRect(0, 0, 0, kCreateHeight), pParent,
                    CVzPropertyGridCtrl::kTipBarId) != FALSE;
}

void CVzPropertyGridTipBar::PostNcDestroy()
{
    if (m_nOptions & kOptAutoDelete)
        delete this;
}

// ---- Tip texts ----

namespace {

// Null when there is no control, no active grid window or no focused item. Both tip texts are then
// empty and PaintContent draws no text.
CVzPropertyItem* FocusedItem(CVzPropertyGridCtrl* pCtrl)
{
    CVzPropertyGridWnd* pGridWnd = pCtrl ? pCtrl->GetActiveGridWnd() : nullptr;
    return pGridWnd ? pGridWnd->GetFocusedItem() : nullptr;
}

} // namespace

CString CVzPropertyGridTipBar::GetTipName()
{
    CVzPropertyItem* pItem = FocusedItem(m_pCtrl);
    return pItem ? pItem->GetName() : CString();
}

CString CVzPropertyGridTipBar::GetTipDescription()
{
    CVzPropertyItem* pItem = FocusedItem(m_pCtrl);
    return pItem ? pItem->GetDescription() : CString();
}

// ---- Painting ----

void CVzPropertyGridTipBar::OnPaint()
{
    CPaintDC dc(this);
    PaintContent(dc);
}

LRESULT CVzPropertyGridTipBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Draws into the caller's device context instead of a paint one. OnNcCalcSize leaves no
    // non-client border, so the client content is the whole bar.
    if (message == WM_PRINT || message == WM_PRINTCLIENT) {
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            PaintContent(*pDC);
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVzPropertyGridTipBar::PaintContent(CDC& dcTarget)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    CVzPaintManager* pPM = GetBridgePaintManager();
    CVzMemoryDC dc(&dcTarget, &rcClient);
    // The theme paints the background only if it reports transparency for this window and its
    // painting succeeds; in every other case the solid colour fills it.
    if (!pPM->QueryBackgroundTransparency(this, 0) || !pPM->PaintWindowBackground(true, dc, this))
        dc.FillSolidRect(&rcClient, pPM->ColorByIndex(kColorBackground));

    CRect rcText(rcClient);
    // The text area starts below the splitter strip. With a bar 60 high and a splitter of 3, the
    // frame spans 3 to 60 and the text 6 to 57.
    rcText.top += m_nSplitterHeight;
    if (!rcText.IsRectEmpty()) {
        pPM->PaintFrame3dRect(dc, rcText, this);
        rcText.DeflateRect(kTextMarginX, kTextMarginY);
    }
    const CString strName = GetTipName();
    if (!rcText.IsRectEmpty() && !strName.IsEmpty()) {
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        // The theme's label colour first: dark themes give their light text there.
        COLORREF clrText = pPM->GetCustomTextColor(dc, 0, IsWindowEnabled() != FALSE, false, false, this);
        if (clrText == COLORREF(-1))
            clrText = pPM->ColorByIndex(kColorText);
        const COLORREF clrOld = dc.SetTextColor(clrText);
        CFont* pOldFont = dc.SelectObject(&pPM->fontBold);
        CRect rcName(rcText);
        // Measures only, to get the height of the bold line. The drawing below uses the full text
        // width instead, so that a long name ends in an ellipsis.
        dc.DrawText(strName, &rcName, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
        CRect rcDrawName(rcText.left, rcText.top, rcText.right, rcText.top + rcName.Height());
        dc.DrawText(strName, &rcDrawName, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_TOP | DT_LEFT);
        const CString strDescription = GetTipDescription();
        if (!strDescription.IsEmpty()) {
            // With the text top at 6 and a name 13 high, the description starts at 22. In a bar
            // too low for it the rectangle is empty and the description is left out.
            rcText.top += rcName.Height() + kDescriptionGap;
            if (!rcText.IsRectEmpty()) {
                dc.SelectObject(&pPM->fontNormal);
                dc.DrawText(strDescription, &rcText, DT_WORDBREAK | DT_NOPREFIX | DT_TOP | DT_LEFT);
            }
        }
        // pOldFont is the font from before the bold one was selected, so this single call undoes
        // both font selections.
        dc.SelectObject(pOldFont);
        dc.SetTextColor(clrOld);
        dc.SetBkMode(nOldMode);
    }
}

// ---- Splitter geometry ----

bool CVzPropertyGridTipBar::IsResizable() const
{
    return m_nSplitterHeight > 0 && m_nMinHeight != m_nMaxHeight;
}

int CVzPropertyGridTipBar::GetLargestAllowedHeight()
{
    // The maximum alone applies when there is no control or no grid window to measure.
    int nLargest = m_nMaxHeight;
    if (!m_pCtrl)
        return nLargest;
    CTypedPtrArray<CPtrArray, CVzPropertyGridWnd*> arrWindows;
    m_pCtrl->GetGridWindows(arrWindows);
    if (arrWindows.IsEmpty() || !arrWindows[0]->GetSafeHwnd())
        return nLargest;
    CRect rcBar, rcGrid;
    GetWindowRect(&rcBar);
    arrWindows[0]->GetWindowRect(&rcGrid);
    // The bar's bottom stays put while it grows upwards, so the room runs from the top of the
    // first grid window to that bottom, less the kept height. With the bottom at 500, the grid top
    // at 100 and 20 kept, the limit is 380, or the maximum if that is smaller.
    nLargest = std::min(nLargest, static_cast<int>(rcBar.bottom - m_nKeptGridHeight - rcGrid.top));
    // The kept height also serves as the least limit for the bar itself, so a very low control
    // gives no zero or negative result.
    return std::max(nLargest, m_nKeptGridHeight);
}

CRect CVzPropertyGridTipBar::GetSplitterRect()
{
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    // During a drag the strip lies where the bar's top edge would be, not where it is. With a bar
    // 60 high and 100 pending, the top is 60 - 100 = -40, above the bar and over the grid.
    if (m_nPendingHeight != kNoPendingHeight)
        rect.top = rect.bottom - m_nPendingHeight;
    if (rect.Height() < m_nMinHeight)
        rect.top = rect.bottom - m_nMinHeight;
    // The upper limit is applied after the minimum, so it wins when the two conflict.
    const int nLargest = GetLargestAllowedHeight();
    if (rect.Height() > nLargest)
        rect.top = rect.bottom - nLargest;
    rect.bottom = rect.top + m_nSplitterHeight + 1;
    return rect;
}

bool CVzPropertyGridTipBar::SetCursorIfOverSplitter(int x, int y)
{
    // During a drag the resize cursor stays wherever the pointer is, since the pointer may be far
    // from the strip.
    if (!IsDragging() && !GetSplitterRect().PtInRect(CPoint(x, y)))
        return false;
    if (!m_hResizeCursor)
        return false;
    ::SetCursor(m_hResizeCursor);
    return true;
}

BOOL CVzPropertyGridTipBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // WM_SETCURSOR carries no pointer position, so it is fetched and converted here.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (SetCursorIfOverSplitter(point.x, point.y))
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Dragging ----

void CVzPropertyGridTipBar::ToggleTracker()
{
    // The strip is drawn by inverting pixels, so drawing it a second time at the same place erases
    // it. m_nPendingHeight must therefore not change while the strip is shown; OnMouseMove hides
    // it first.
    m_nStateBits ^= kStateTrackerShown;
    if (!m_pCtrl || !m_pCtrl->GetSafeHwnd())
        return;
    CRect rect = GetSplitterRect();
    ClientToScreen(&rect);
    m_pCtrl->ScreenToClient(&rect);
    // The control's device context is used because the strip can lie above the bar.
    // DCX_CLIPCHILDREN is left out, so the drawing also covers the grid windows.
    HDC hDC = ::GetDCEx(m_pCtrl->m_hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (!hDC)
        return;
    CDC* pDC = CDC::FromHandle(hDC);
    // The halftone brush is shared by the framework, so it is only deselected and not deleted.
    CBrush* pOldBrush = pDC->SelectObject(CDC::GetHalftoneBrush());
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    pDC->SelectObject(pOldBrush);
    ::ReleaseDC(m_pCtrl->m_hWnd, hDC);
}

void CVzPropertyGridTipBar::HideTracker()
{
    if (IsTrackerShown())
        ToggleTracker();
}

void CVzPropertyGridTipBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsDragging()) {
        // A further press during a drag ends that drag and does not start another.
        SendMessage(WM_CANCELMODE);
        return;
    }
    if (!GetSplitterRect().PtInRect(point)) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The pending height must be set before ToggleTracker, which takes the strip's place from it.
    // Starting from the present height puts the strip on the bar's own edge.
    m_nTracking = kTrackingSplitter;
    m_nPendingHeight = rcWindow.Height();
    // With the capture, moves and the release still arrive when the pointer is over the grid
    // above.
    SetCapture();
    ToggleTracker();
    SetCursorIfOverSplitter(point.x, point.y);
}

void CVzPropertyGridTipBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsDragging()) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // The window keeps its size until the drag is over, so point.y stays relative to the same top
    // edge. With a bar 60 high, y = -40 gives 100, while y = 50 gives 10, which the minimum of 20
    // raises to 20.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Moving up grows the bar.
    int nHeight = std::max(static_cast<int>(rcWindow.Height() - point.y), m_nMinHeight);
    nHeight = std::min(nHeight, GetLargestAllowedHeight());
    // Nothing is redrawn while the height stays the same, for instance when the pointer moves
    // sideways or past a limit.
    if (nHeight == m_nPendingHeight)
        return;
    HideTracker();
    m_nPendingHeight = nHeight;
    ToggleTracker();
}

void CVzPropertyGridTipBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsDragging()) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // Cancel-mode erases the strip and ends the drag but leaves m_nPendingHeight set. The next
    // OnSizeParent takes it as the chosen height, so this has to come before RecalcLayout.
    SendMessage(WM_CANCELMODE);
    if (m_pCtrl)
        m_pCtrl->RecalcLayout();
    Invalidate();
    UpdateWindow();
    SetCursorIfOverSplitter(point.x, point.y);
}

void CVzPropertyGridTipBar::OnCancelMode()
{
    CWnd::OnCancelMode();
    // ReleaseCapture sends WM_CAPTURECHANGED at once. OnCaptureChanged still sees a drag, as
    // m_nTracking is reset last, and sends WM_CANCELMODE again; the flag stops that nested call
    // here.
    if (m_nStateBits & kStateInCancelMode) {
        ::ReleaseCapture();
        return;
    }
    m_nStateBits |= kStateInCancelMode;
    HideTracker();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nStateBits &= ~kStateInCancelMode;
    m_nTracking = kTrackingIdle;
}

void CVzPropertyGridTipBar::OnCaptureChanged(CWnd* pWnd)
{
    CWnd::OnCaptureChanged(pWnd);
    // Another window taking the capture ends the drag, since the button release would no longer
    // arrive here.
    if (IsDragging() && pWnd != this)
        SendMessage(WM_CANCELMODE);
}

int CVzPropertyGridTipBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // Create sets no WS_TABSTOP, so by default a click does not activate the window. MA_NOACTIVATE
    // still lets the press through, so a drag can start.
    if (!(GetStyle() & WS_TABSTOP))
        return MA_NOACTIVATE;
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CVzPropertyGridTipBar::OnActivateApp(BOOL bActive, DWORD dwThreadId)
{
    CWnd::OnActivateApp(bActive, dwThreadId);
    if (!bActive)
        SendMessage(WM_CANCELMODE);
}

// ---- Layout ----

LRESULT CVzPropertyGridTipBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The height left by a drag becomes the lasting choice. Clearing the pending one makes
    // GetSplitterRect follow the real window again.
    if (m_nPendingHeight != kNoPendingHeight) {
        m_nChosenHeight = m_nPendingHeight;
        m_nPendingHeight = kNoPendingHeight;
    }
    // Not the window's height: that is what the last layout could give, and a control that was low for
    // a while would keep the bar squeezed when it has room again.
    int nHeight = std::min(std::max(m_nChosenHeight, m_nMinHeight), m_nMaxHeight);
    CRect rcLayout(pLayout->rect);
    // The grid's share comes first, then the bar's own least height. With 70 pixels of room and 60
    // chosen, the bar gets 50; with 30 it would get 10 and is raised to 20.
    if (rcLayout.Height() - nHeight < m_nKeptGridHeight)
        nHeight = rcLayout.Height() - m_nKeptGridHeight;
    nHeight = std::max(nHeight, m_nKeptGridHeight);
    pLayout->rect.bottom -= nHeight;
    pLayout->sizeTotal.cy += nHeight;
    if (pLayout->hDWP) {
        // rcLayout still holds the bottom from before the bar's height was taken off, so the bar
        // lands just below the room left for the others.
        const CRect rcBar(rcLayout.left, rcLayout.bottom - nHeight, rcLayout.right, rcLayout.bottom);
        AfxRepositionWindow(pLayout, m_hWnd, &rcBar);
    }
    return 0;
}
