// CVzMiniDockFrameWnd, in sections: the window class and creation; the bar it floats; non-client
// metrics and painting; hit test, presses, double clicks and the caption's close button; the resize
// loop; staying on the screen; timers. The caption shows the caption buttons of the bar it names (its
// close hides that bar); only a frame without a toolkit bar has a close button of its own.
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "toolkit/bars/controlbar/VzBarWindowClass.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/controlbar/VzFloatingFrameForward.h"
#include "toolkit/bars/controlbar/VzModalLoop.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzNcAreaButtonTip.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

// Floats docking bars in a frame whose caption, borders and buttons are drawn by the theme instead
// of the system. WindowProc routes the messages: hit testing turns a point into a border, caption
// or button code, and the press handlers use that code to start a drag, a resize loop or a button
// click. LayoutCaption keeps the caption and button rectangles that painting and hit testing
// share. Size and position changes made by the frame itself are marked by a flag and two
// process-wide guards, so that the corrections that keep it on the screen do not answer their own
// moves.
IMPLEMENT_DYNCREATE(CVzMiniDockFrameWnd, CMiniDockFrameWnd)

LPCTSTR const CVzMiniDockFrameWnd::kWindowClassName = _T("VaraZER-MiniDockFrameWnd");

namespace {
// The system's caption and frame styles and extended styles the theme's own frame replaces.
constexpr DWORD kSystemFrameStyles = WS_CAPTION | WS_THICKFRAME | 0x00000200L;
constexpr DWORD kSystemFrameExStyles = WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
constexpr DWORD kRightToLeftExStyles = WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR;
// The framework's mini-frame style that makes the whole frame a place to move it by (MFS_MOVEFRAME).
constexpr DWORD kMoveFrameStyle = 0x0800;
// The mini-frame style a resizable bar's frame gives up while it is resized (MFS_BLOCKSYSMENU, the bit of
// FWS_SNAPTOBARS).
constexpr DWORD kBlockSysMenuStyle = 0x2000;
// Moves and sizes nothing; SWP_FRAMECHANGED makes the window recompute its non-client area,
// without which changed frame styles or theme metrics would not take effect.
constexpr UINT kFrameChanged = SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
// RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW.
constexpr UINT kRedrawWithChildren = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
// Theme colour of a floating frame's client background.
constexpr int kClientBackgroundColor = 1000;

// Held during ResizeStep, whose SetWindowPos and layout calls send messages that could lead back
// into it.
bool g_bInResizeStep = false;
// Held during OnPositionChanged, which moves the window and so triggers the very message that
// calls it.
bool g_bInCorrection = false;

// The single visible bar among a dock bar's, looked for inside nested containers; a tabbed container
// answers its selected tab's bar. Null when there is none or more than one.
CVzControlBar* FindSingleVisibleBar(CDockBar& dockBar)
{
    CVzControlBar* pFound = nullptr;
    for (INT_PTR nPos = 0; nPos < dockBar.m_arrBars.GetSize(); ++nPos) {
        CControlBar* pBar = dockBar.GetDockedControlBar(int(nPos));
        // Empty places in the dock bar's array come back as null and are passed over, like hidden
        // bars.
        if (!pBar || !pBar->IsVisible())
            continue;
        auto* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar);
        // A second visible bar ends the search with null, and so does a visible bar that is not a
        // toolkit bar, even when it is the sole one.
        if (pFound || !pVzBar)
            return nullptr;
        pFound = pVzBar;
    }
    // The tabbed container is tested first because it derives from CVzDynControlBar and would
    // match the next test too. With nothing found, both casts give null and null is returned at
    // the end.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pFound))
        return pTabbed->GetSelectedBar();
    if (auto* pNested = DYNAMIC_DOWNCAST(CVzDynControlBar, pFound))
        return pNested->GetInnerDockBar() ? FindSingleVisibleBar(*pNested->GetInnerDockBar()) : nullptr;
    return pFound;
}

bool IsBorderCode(UINT nHitTest)
{
    // The eight border and corner codes are consecutive values in the Windows headers, from HTLEFT
    // to HTBOTTOMRIGHT, so a range test covers them.
    return nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT;
}

// These four predicates split a hit code into the edges that move. A corner answers for two of
// them: HTTOPLEFT is true in MovesLeft and MovesTop, so both edges follow the cursor. Opposite
// edges exclude each other, and mode 0 moves none.
bool MovesLeft(int nMode)
{
    return nMode == HTLEFT || nMode == HTTOPLEFT || nMode == HTBOTTOMLEFT;
}
bool MovesRight(int nMode)
{
    return nMode == HTRIGHT || nMode == HTTOPRIGHT || nMode == HTBOTTOMRIGHT;
}
bool MovesTop(int nMode)
{
    return nMode == HTTOP || nMode == HTTOPLEFT || nMode == HTTOPRIGHT;
}
bool MovesBottom(int nMode)
{
    return nMode == HTBOTTOM || nMode == HTBOTTOMLEFT || nMode == HTBOTTOMRIGHT;
}
} // namespace

// ---- Window class and creation ----

bool CVzMiniDockFrameWnd::RegisterMiniDockFrameWindowClass()
{
    static bool s_bRegistered = false;
    return VzBarWindowClass::Register(kWindowClassName, CS_GLOBALCLASS | CS_DBLCLKS, s_bRegistered);
}

CVzMiniDockFrameWnd::CVzMiniDockFrameWnd()
{
    RegisterBridge(true);
}

CVzMiniDockFrameWnd::~CVzMiniDockFrameWnd()
{
    UnregisterBridge();
}

BOOL CVzMiniDockFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterMiniDockFrameWindowClass())
        return FALSE;
    cs.lpszClass = kWindowClassName;
    if (!CMiniDockFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set again after the base call, so that the class registered above is used whatever the base
    // left in the structure.
    cs.lpszClass = kWindowClassName;
    // Mirroring is taken off because the code here works with window-relative rectangles that
    // count from the left edge.
    cs.dwExStyle = (cs.dwExStyle & ~kRightToLeftExStyles) | WS_EX_TOOLWINDOW;
    return TRUE;
}

BOOL CVzMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    if (!CMiniDockFrameWnd::Create(pParent, dwBarStyle))
        return FALSE;
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_wndDockBar.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_wndDockBar.ModifyStyleEx(kRightToLeftExStyles, 0, SWP_FRAMECHANGED);
    // The theme draws the caption and the borders: the system's go.
    ModifyStyle(kSystemFrameStyles, 0);
    ModifyStyleEx(kSystemFrameExStyles | kRightToLeftExStyles, 0);
    // The style changes above do not by themselves recompute the frame; this call does.
    SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
    // The caption is laid out a little later by the timer, as the frame holds no bar yet at this
    // point.
    SetTimer(kRefreshTimerId, kRefreshDelayMs, nullptr);
    EnableToolTips(TRUE);
    if (m_wndToolTip.Create(this))
        m_wndToolTip.Activate(TRUE);
    return TRUE;
}

BOOL CVzMiniDockFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndToolTip.m_hWnd)
        m_wndToolTip.RelayEvent(pMsg);
    return CMiniDockFrameWnd::PreTranslateMessage(pMsg);
}

// Returns -1 on all paths, so the framework shows no tip of its own. The useful result is a side
// effect: the tool that the bar reports under the cursor is registered with m_wndToolTip, to which
// PreTranslateMessage relays the mouse messages.
INT_PTR CVzMiniDockFrameWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CVzControlBar* pBar = GetFloatingVzBar();
    if (!pBar || !(pBar->m_dwStyle & CBRS_TOOLTIPS) || !m_wndToolTip.m_hWnd)
        return -1;
    CPoint ptBar = point;
    ClientToScreen(&ptBar);
    pBar->ScreenToClient(&ptBar);
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    if (pBar->OnToolHitTest(ptBar, &info) == -1 || !info.lpszText)
        return -1;
    // The callback value is a marker, not a string, so it must neither be registered as text here
    // nor freed.
    if (info.lpszText != LPSTR_TEXTCALLBACK) {
        // The bar gives the rectangle in this frame's client coordinates (its caption shows the tool).
        auto& tip = const_cast<CToolTipCtrl&>(m_wndToolTip);
        auto* pThis = const_cast<CVzMiniDockFrameWnd*>(this);
        // One tool id is used over and over; the old tool goes first so that the tip holds the
        // text and rectangle of the latest one.
        tip.DelTool(pThis, kBarToolId);
        tip.AddTool(pThis, info.lpszText, &info.rect, kBarToolId);
        // By the framework's convention the text from OnToolHitTest is allocated with malloc and
        // belongs to the caller. The tip has its own copy by now.
        free(info.lpszText);
    }
    return -1;
}

// ---- The floating bar ----

CControlBar* CVzMiniDockFrameWnd::GetFloatingBar() const
{
    // Walks two levels of windows: the frame's first child is taken as the dock bar and that one's
    // first child as the bar. A missing window at either level, or a child that is no permanent
    // control bar, gives null.
    const HWND hDockBar = m_hWnd ? ::GetWindow(m_hWnd, GW_CHILD) : nullptr;
    const HWND hBar = hDockBar ? ::GetWindow(hDockBar, GW_CHILD) : nullptr;
    return hBar ? DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(hBar)) : nullptr;
}

CVzControlBar* CVzMiniDockFrameWnd::GetFloatingVzBar() const
{
    CControlBar* pBar = GetFloatingBar();
    return pBar ? DYNAMIC_DOWNCAST(CVzControlBar, pBar) : nullptr;
}

CVzControlBar* CVzMiniDockFrameWnd::GetFloatingBarForNcButtons()
{
    // Answers for a floating dock bar alone; a dock bar with another id gives null, and
    // GetCaptionButtonsBar then falls back to the first bar.
    if (!m_wndDockBar.m_hWnd || m_wndDockBar.GetDlgCtrlID() != AFX_IDW_DOCKBAR_FLOAT)
        return nullptr;
    return FindSingleVisibleBar(m_wndDockBar);
}

// The single visible bar comes first, found even inside nested containers. When several bars show,
// that search gives null and the frame's first bar supplies the buttons, provided it is a toolkit
// bar; otherwise the result is null and the frame uses its own close button.
CVzControlBar* CVzMiniDockFrameWnd::GetCaptionButtonsBar()
{
    CVzControlBar* pBar = GetFloatingBarForNcButtons();
    return pBar ? pBar : GetFloatingVzBar();
}

CVzMiniDockFrameWnd* CVzMiniDockFrameWnd::stat_FindCaptionFrame(const CVzControlBar* pBar)
{
    auto* pFrame =
        pBar && pBar->m_hWnd ? DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pBar->GetParentFrame()) : nullptr;
    // A bar may float in this frame without being the one whose buttons the caption shows; such a
    // bar gets null.
    return pFrame && pFrame->m_hWnd && pFrame->GetCaptionButtonsBar() == pBar ? pFrame : nullptr;
}

void CVzMiniDockFrameWnd::GetCaptionText(CString& strText)
{
    if (CVzControlBar* pBar = GetCaptionButtonsBar())
        pBar->GetWindowTextForCaption(CVzControlBar::kCaptionModeFloating, strText);
    else
        GetWindowText(strText);
}

// ---- Non-client metrics and painting ----

void CVzMiniDockFrameWnd::GetNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight)
{
    // The system's sizes are the starting values; the theme receives them by reference and may
    // replace them.
    nBorderWidth = ::GetSystemMetrics(SM_CXFRAME);
    nBorderHeight = ::GetSystemMetrics(SM_CYFRAME);
    nCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->GetMiniFrameNcMetrics(nBorderWidth, nBorderHeight, nCaptionHeight, this, GetFloatingVzBar());
}

// Grows a client rectangle to the window rectangle, the reverse of OnNcCalcSize. With borders of 4
// and a caption of 16, a client of (0, 0)-(200, 100) becomes (-4, -20)-(204, 104).
void CVzMiniDockFrameWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    int nBorderWidth = 0, nBorderHeight = 0, nCaptionHeight = 0;
    GetNcMetrics(nBorderWidth, nBorderHeight, nCaptionHeight);
    ::InflateRect(lpClientRect, nBorderWidth, nBorderHeight);
    lpClientRect->top -= nCaptionHeight;
}

void CVzMiniDockFrameWnd::OnNcCalcSize(NCCALCSIZE_PARAMS* lpncsp)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // A theme that computes the client area itself ends the work here; the arithmetic below is the
    // fallback.
    if (pPM && pPM->MiniFrameNcCalcSize(*lpncsp, this, GetFloatingVzBar()))
        return;
    int nBorderWidth = 0, nBorderHeight = 0, nCaptionHeight = 0;
    GetNcMetrics(nBorderWidth, nBorderHeight, nCaptionHeight);
    RECT& rc = lpncsp->rgrc[0];
    ::InflateRect(&rc, -nBorderWidth, -nBorderHeight);
    // Keeps the client from turning inside out in a tiny window. With a height of 20, borders of 4
    // and a caption of 16, the client spans 4 to 16 and its top would land on 20; it is held at
    // 16, leaving a height of zero.
    rc.top = std::min(rc.bottom, rc.top + nCaptionHeight);
    rc.right = std::max(rc.left, rc.right);
}

// Must run before the rectangles are used for painting or hit tests, and again after the size,
// theme or named bar changes. The frame has either the bar's buttons or its own close button, not
// both.
void CVzMiniDockFrameWnd::LayoutCaption()
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !pPM->CalcMiniFrameCaptionRect(m_rcCaption, this, GetFloatingVzBar()))
        m_rcCaption.SetRectEmpty();
    CVzControlBar* pButtonsBar = GetCaptionButtonsBar();
    if (!pButtonsBar) {
        // With a caption ending at 200, spanning 4 to 20 in height, and a system button width of
        // 17, the button covers 183 to 197 across and 6 to 18 down.
        m_rcSystemButton = CRect(m_rcCaption.right - ::GetSystemMetrics(SM_CXSMSIZE), m_rcCaption.top + 2,
                                 m_rcCaption.right - 3, m_rcCaption.bottom - 2);
        return;
    }
    // Emptied so that the own button is neither painted nor hit while a bar supplies the buttons.
    m_rcSystemButton.SetRectEmpty();
    pButtonsBar->NcButtons_CreateDefault();
    pButtonsBar->NcButtons_Reposition();
}

void CVzMiniDockFrameWnd::PaintNonClientArea(CDC& dc)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return;
    CVzControlBar* pBar = GetFloatingVzBar();
    const HWND hFocus = ::GetFocus();
    // Active here means that the keyboard focus lies in the frame or one of its children, which
    // can differ from the window's activation state.
    const bool bActive = hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    const bool bResizable = pBar && !pBar->IsFixedMode();
    CRect rcWindow, rcClient;
    GetWindowRect(rcWindow);
    GetClientRect(rcClient);
    ClientToScreen(rcClient);
    // The client rectangle is shifted first: the next line moves the window rectangle to 0, 0,
    // after which its top left corner no longer gives the offset.
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    CVzPaintManager::PAINTGRIPPERDATA frame(this, rcWindow, rcClient, bActive, true, bResizable, false);
    const int nSaved = dc.SaveDC();
    pPM->PaintBarFrame(dc, frame);
    dc.RestoreDC(nSaved);

    CVzControlBar* pButtonsBar = GetCaptionButtonsBar();
    CString strText;
    GetCaptionText(strText);
    // Laid out before the text rectangle is taken from it, because the room for the text ends
    // where the buttons begin.
    LayoutCaption();
    CRect rcText = m_rcCaption;
    if (pButtonsBar)
        pButtonsBar->NcButtons_CalcGripperTextLocation(rcText);
    else
        rcText.right = m_rcSystemButton.left;
    rcText.DeflateRect(2, 0);
    CObject* pSource = pButtonsBar ? static_cast<CObject*>(pButtonsBar) : static_cast<CObject*>(this);
    CVzPaintManager::PAINTBARCAPTIONDATA caption(pSource, m_rcCaption, rcText, bActive, true, false,
                                                 bResizable, strText.IsEmpty() ? nullptr : LPCTSTR(strText),
                                                 g_ResourceManager->IsRightToLeftLanguage());
    bool bHighlighted = false;
    // In the highlighted phase of a flash the caption is painted as active in the bar's flash
    // colours, whatever the focus says.
    if (pButtonsBar && pButtonsBar->IsCaptionFlashing(&bHighlighted) && bHighlighted) {
        caption.m_bActive = true;
        caption.m_bCustomColors = true;
        caption.m_clrCustomText = pButtonsBar->m_clrFlashText;
        caption.m_clrCustomBackground = pButtonsBar->m_clrFlashBack;
    }
    pPM->PaintBarGripper(dc, caption);
    if (pButtonsBar) {
        for (INT_PTR i = 0; i < pButtonsBar->m_arrNcButtons.GetSize(); ++i)
            if (pButtonsBar->m_arrNcButtons[i]->OnQueryVisibility())
                pButtonsBar->m_arrNcButtons[i]->OnNcAreaDraw(dc);
    } else if (!m_rcSystemButton.IsRectEmpty()) {
        // Pressed needs the hover, the capture and the left button together; the capture alone
        // remains while the cursor is off the button.
        const bool bPressed =
            m_bSystemButtonHover && ::GetCapture() == m_hWnd && ::GetKeyState(VK_LBUTTON) < 0;
        CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA button(
            this, m_rcSystemButton, CVzBarNcAreaButton::kGlyphClose, m_bSystemButtonHover, bPressed, true,
            !bActive, false, false);
        pPM->PaintDockingCaptionButton(dc, button);
    }
}

void CVzMiniDockFrameWnd::OnNcPaint()
{
    CWindowDC dcWindow(this);
    CRect rcWindow, rcClient;
    GetWindowRect(rcWindow);
    GetClientRect(rcClient);
    ClientToScreen(rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    // Clips the client area away, so that drawing the whole window rectangle from the buffer
    // cannot cover the dock bar.
    dcWindow.ExcludeClipRect(rcClient);
    {
        CVzMemoryDC dc(&dcWindow, &rcWindow);
        PaintNonClientArea(dc);
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            pPM->NotifyAfterPaint(this);
    }
}

void CVzMiniDockFrameWnd::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
    CRect rcClient;
    GetClientRect(rcClient);
    if (!rcClient.IsRectEmpty() && pDC->RectVisible(rcClient)) {
        // Child windows are cut from the clip region before the buffer is made, so the background
        // does not flash over them.
        CVzPaintManager::stat_ExcludeChildAreas(pDC->m_hDC, m_hWnd);
        CVzMemoryDC dc(pDC, &rcClient);
        CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        // The theme's own background is used when it reports transparency for this window and then
        // really paints it; if either answer is false, a solid colour fills the area.
        const bool bPainted =
            pPM && pPM->QueryBackgroundTransparency(this, 0) && pPM->PaintWindowBackground(true, dc, this);
        if (!bPainted)
            dc.FillSolidRect(rcClient,
                             pPM ? pPM->ColorByIndex(kClientBackgroundColor) : ::GetSysColor(COLOR_3DFACE));
    }
    ::EndPaint(m_hWnd, &ps);
}

void CVzMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Laying out can resize the frame and ask for another layout; the flag turns that nested call
    // away.
    if (!m_hWnd || m_bInRecalcLayout)
        return;
    CMiniDockFrameWnd::RecalcLayout(bNotify);
    CVzControlBar* pNamed = GetFloatingBarForNcButtons();
    const HWND hWndNamed = pNamed ? pNamed->m_hWnd : nullptr;
    // The bar named by the caption can change with a layout, for instance when a second bar
    // becomes visible. Both the former and the new one then recompute their frames. Handles are
    // compared and kept, not pointers, since the former bar may be destroyed by now; IsWindow
    // filters out such a handle and null.
    if (hWndNamed != m_hWndCaptionBar) {
        const HWND hWndFormer = std::exchange(m_hWndCaptionBar, hWndNamed);
        for (HWND hWnd : {hWndFormer, hWndNamed})
            if (::IsWindow(hWnd))
                ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, kFrameChanged);
    }
    SendMessage(WM_NCPAINT);
}

// ---- Hit test and presses ----

LRESULT CVzMiniDockFrameWnd::OnNcHitTest(CPoint ptScreen)
{
    // The framework's mini frame would move itself by its whole area: the theme's borders and caption
    // decide instead.
    if (GetStyle() & kMoveFrameStyle)
        ModifyStyle(kMoveFrameStyle, 0);
    CVzControlBar* pBar = GetFloatingVzBar();
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // While a bar is being dragged, or when this bar may not be moved, the frame reports no part
    // at all, so presses on it start nothing.
    if (CVzControlBar::stat_GetDraggingBar() || (pBar && !pBar->CanBeMovedByUser()) ||
        !rcWindow.PtInRect(ptScreen))
        return HTNOWHERE;
    const CPoint pt = ptScreen - rcWindow.TopLeft();
    if (CVzControlBar* pButtonsBar = GetCaptionButtonsBar()) {
        const int nButtonHit = pButtonsBar->HitTestNcButtons(ptScreen);
        // HTCLIENT is the answer of HitTestNcButtons for "no button"; any other code is passed on
        // as the result for the frame.
        if (nButtonHit != HTCLIENT) {
            pButtonsBar->m_nNcButtonStates |= CVzControlBar::kNcOverButton;
            // In customize mode the buttons' hover is taken away by the timer once the cursor left them.
            if (pButtonsBar->IsCustomizeMode())
                SetTimer(kButtonsTimerId, kButtonsPeriodMs, nullptr);
            return nButtonHit;
        }
        // Off the buttons the hover bit goes and the caption is repainted by a posted message,
        // after this hit test has returned.
        pButtonsBar->m_nNcButtonStates &= ~CVzControlBar::kNcOverButton;
        PostMessage(WM_NCPAINT);
    } else if (m_rcSystemButton.PtInRect(pt)) {
        return HTCLOSE;
    }
    int bx = 0, by = 0, ch = 0;
    GetNcMetrics(bx, by, ch);
    const int cx = rcWindow.Width(), cy = rcWindow.Height();
    // Borders are tested before the caption, and near the ends of an edge they turn into corners.
    // With borders of 4, a caption of 16 and a window of 200 by 100, the point (10, 2) gives
    // HTTOPLEFT since 10 < 16, (2, 50) gives HTLEFT, (100, 10) gives HTCAPTION since 10 < 20, and
    // (100, 50) stays HTCLIENT.
    int nHit = HTCLIENT;
    if (pt.y < by)
        nHit = pt.x < ch ? HTTOPLEFT : pt.x >= cx - by ? HTTOPRIGHT : HTTOP;
    else if (pt.y >= cy - by)
        nHit = pt.x < ch ? HTBOTTOMLEFT : pt.x >= cx - by ? HTBOTTOMRIGHT : HTBOTTOM;
    else if (pt.x < bx)
        nHit = pt.y < ch ? HTTOPLEFT : pt.y >= cy - ch ? HTBOTTOMLEFT : HTLEFT;
    else if (pt.x >= cx - bx)
        nHit = pt.y < ch ? HTTOPRIGHT : pt.y >= cy - ch ? HTBOTTOMRIGHT : HTRIGHT;
    else if (pt.y < by + ch)
        nHit = HTCAPTION;
    if (pBar && pBar->IsFixedMode() && IsBorderCode(nHit)) {
        // A fixed-size bar is resized at its edges only.
        if (nHit == HTTOPLEFT || nHit == HTTOPRIGHT)
            nHit = HTTOP;
        else if (nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT)
            nHit = HTBOTTOM;
    }
    return nHit;
}

void CVzMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint ptScreen)
{
    if (nHitTest == HTCLOSE) {
        // The press just arms the button: the capture brings the release here wherever it happens,
        // and closing is decided in OnNcLButtonUp.
        m_bSystemButtonHover = true;
        SetCapture();
        SendMessage(WM_NCPAINT);
        return;
    }
    // While customizing, a press on the frame leaves nothing of the bars selected.
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    const bool bCustomizing = pSite && pSite->IsCustomizeMode();
    if (bCustomizing)
        pSite->SetActiveBar(nullptr);
    CVzControlBar* pBar = GetFloatingVzBar();
    if (nHitTest == HTCAPTION) {
        SetActiveWindow();
        if (!bCustomizing)
            SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        CControlBar* pFirst = GetFloatingBar();
        // A frame that can hold several bars is moved as a window by the framework; dragging one
        // bar out of it by the caption would be ambiguous.
        if ((m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) || !pFirst) {
            CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
            return;
        }
        // Bars without toolkit dragging go through the framework's dock context, which may be
        // missing; then the press does nothing.
        if (!pBar || (pBar->IsFixedMode() && !pBar->IsUsingDockMarkers())) {
            if (pFirst->m_pDockContext)
                pFirst->m_pDockContext->StartDrag(ptScreen);
            return;
        }
        CRect rcWindow;
        GetWindowRect(rcWindow);
        // The grab point is made relative to the frame and moved back by the grip's smaller side.
        // For a press at (30, 8) and a grip of 12 by 40, the offset is (30 - 12, 8 - 6) = (18, 2).
        const CRect rcGrip = pBar->GetGripRect();
        const int g = std::min(rcGrip.Width(), rcGrip.Height());
        pBar->RunDragLoop(ptScreen, ptScreen - rcWindow.TopLeft() - CPoint(g, g / 2), 1, 1);
        return;
    }
    if (nHitTest == HTSIZE || nHitTest == HTMINBUTTON || nHitTest == HTMAXBUTTON) {
        // A caption button acts on the release; held down now, it shows pressed.
        if (CVzControlBar* pButtonsBar = GetCaptionButtonsBar())
            pButtonsBar->HitTestNcButtons(ptScreen);
        return;
    }
    if (IsBorderCode(nHitTest)) {
        SetActiveWindow();
        if (pBar && pBar->IsFixedMode() && !pBar->IsUsingDockMarkers()) {
            if (pBar->m_pDockContext)
                pBar->m_pDockContext->StartResize(int(nHitTest), ptScreen);
            return;
        }
        // Without a toolkit bar there is nothing to size here, and the press falls through to the
        // framework's handling.
        if (pBar) {
            RunResizeLoop(nHitTest, ptScreen);
            return;
        }
    }
    CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
}

// Tried in this order: a running resize ends, a running bar drag ignores the release, the bar's
// caption buttons get the click, and last comes the frame's own close button.
void CVzMiniDockFrameWnd::OnNcLButtonUp(CPoint ptScreen)
{
    if (IsResizing()) {
        EndResize();
        return;
    }
    if (CVzControlBar::stat_GetDraggingBar())
        return;
    CRect rcFrame;
    GetWindowRect(rcFrame);
    CVzControlBar* pButtonsBar = GetCaptionButtonsBar();
    if (pButtonsBar && (pButtonsBar->m_nNcButtonStates & CVzControlBar::kNcOverButton)) {
        const CPoint pt = ptScreen - rcFrame.TopLeft();
        for (INT_PTR i = 0; i < pButtonsBar->m_arrNcButtons.GetSize(); ++i) {
            CVzBarNcAreaButton* pButton = pButtonsBar->m_arrNcButtons[i];
            // Hidden buttons are skipped, and the first one that accepts the click ends the
            // search.
            if (pButton->OnQueryVisibility() && pButton->OnNcAreaClicked(pt))
                break;
        }
        if (::IsWindow(pButtonsBar->m_hWnd))
            pButtonsBar->m_nNcButtonStates &= ~CVzControlBar::kNcOverButton;
        if (m_hWnd && IsWindowVisible())
            SendMessage(WM_NCPAINT);
        return;
    }
    if (::GetCapture() != m_hWnd || !m_bSystemButtonHover)
        return;
    ::ReleaseCapture();
    // Releasing away from the button cancels the close, as with an ordinary push button.
    if (m_rcSystemButton.PtInRect(CPoint(ptScreen - rcFrame.TopLeft())))
        SendMessage(WM_CLOSE);
    if (m_hWnd)
        SendMessage(WM_NCPAINT);
}

void CVzMiniDockFrameWnd::OnNcMouseMove(CPoint ptScreen)
{
    VzFloatingFrameForward::BringForward(this);
    if (IsResizing())
        return;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    if (CVzControlBar* pButtonsBar = GetCaptionButtonsBar()) {
        // The caption shows the bar's buttons: the one under the cursor shows its tip through the bar.
        CVzPopupMenuTipWnd* pTipWnd = pButtonsBar->GetBarTipWindow();
        CVzBarNcAreaButton* pButton = nullptr;
        if (pTipWnd && pButtonsBar->HitTestNcButtons(ptScreen, &pButton) != HTCLIENT && pButton)
            ShowNcAreaButtonTip(*pButtonsBar, *pTipWnd, *pButton, rcWindow, ptScreen);
        return;
    }
    const bool bHover = m_rcSystemButton.PtInRect(CPoint(ptScreen - rcWindow.TopLeft())) != FALSE;
    // Repaints on a change alone, not for each mouse move over the caption.
    if (bHover == m_bSystemButtonHover)
        return;
    m_bSystemButtonHover = bHover;
    SendMessage(WM_NCPAINT);
    // Once the cursor has left the frame no move message arrives here, so the timer polls the
    // position and clears the hover.
    if (bHover)
        SetTimer(kHoverTimerId, kHoverPeriodMs, nullptr);
}

void CVzMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint ptScreen)
{
    if (nHitTest == HTCLOSE)
        return;
    CVzControlBar* pBar = GetFloatingVzBar();
    if (!pBar) {
        CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDBLCLK, nHitTest, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    // A double click on one of the bar's caption buttons is two presses of that button.
    if (CVzControlBar* pButtonsBar = GetCaptionButtonsBar();
        pButtonsBar && pButtonsBar->HitTestNcButtons(ptScreen) != HTCLIENT)
        return;
    // Anywhere else on the frame (its caption, its borders) the bar's double-click action runs.
    if (pBar->CanBeMovedByUser())
        pBar->ToggleDockState();
}

// ---- The resize loop ----

void CVzMiniDockFrameWnd::RunResizeLoop(UINT nHitTest, CPoint ptScreen)
{
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CancelToolTips(FALSE);
    if (m_wndToolTip.m_hWnd)
        m_wndToolTip.Pop();
    CVzControlBar* pBar = GetFloatingVzBar();
    if (pBar)
        pBar->HideBarTip();
    if (!pBar || !pBar->CanBeMovedByUser())
        return;
    // The loop dispatches messages, and one of them may destroy the frame. This copy lets the loop
    // test the window before touching it.
    const HWND hWnd = m_hWnd;
    m_nResizeMode = int(nHitTest);
    // The frame would snap back to its bar's size at each layout while the user sizes it.
    if (!pBar->IsFixedMode())
        ModifyStyle(kBlockSysMenuStyle, 0);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SetCapture();
    // All steps work from this rectangle, not from the previous step's result.
    GetWindowRect(m_rcResizeStart);
    pBar->OnBarChangeNotify(pBar, 4, true, false);
    // The first step runs at the press point itself: it records the distance between cursor and
    // edge, so the edge does not jump under the cursor.
    ResizeStep(ptScreen);
    pBar->OnBarChangeNotify(pBar, 4, false, false);
    // A normal end comes from inside: the release of the button is pumped to WindowProc, which
    // calls EndResize and so sets the mode to 0.
    while (m_nResizeMode != 0 && ::IsWindow(hWnd)) {
        MSG msg = {};
        // Messages are looked at without being removed, so a key or command that ends the resize
        // stays in the queue for its usual receiver.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            VzModalLoop::WaitForMessage();
            continue;
        }
        if (msg.message == WM_ACTIVATEAPP || msg.message == WM_COMMAND ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)) {
            EndResize();
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // Queued moves are dropped and the present cursor position is used, so a slow layout
            // does not trail behind the mouse through old positions.
            while (::PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
            }
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ResizeStep(ptCursor);
            if (::IsWindow(pBar->m_hWnd))
                pBar->OnBarChangeNotify(pBar, 4, false, false);
            continue;
        }
        // Another window took the mouse, so the release could go unnoticed; the resize ends where
        // it is.
        if (::GetCapture() != hWnd) {
            EndResize();
            break;
        }
        // A false result means WM_QUIT was taken from the queue. It is posted again below, so that
        // the application's outer loop sees it too.
        if (!AfxPumpMessage()) {
            ::PostQuitMessage(0);
            EndResize();
            break;
        }
    }
    if (::IsWindow(hWnd) && ::IsWindow(pBar->m_hWnd))
        pBar->OnBarChangeNotify(pBar, 4, false, true);
}

void CVzMiniDockFrameWnd::EndResize()
{
    // The marker makes the next ResizeStep measure its offset afresh. It is reset even when no
    // resize runs, so this method can be called at any time.
    m_ptLastResize = CPoint(kNoResizePoint, kNoResizePoint);
    m_sizeResizeOffset = CSize(0, 0);
    if (m_nResizeMode == 0)
        return;
    // Cleared before the capture is released, because the release sends WM_CAPTURECHANGED, whose
    // handler may come back here; with the mode at 0 that call returns above.
    m_nResizeMode = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Puts back the style that RunResizeLoop removed, under the same condition, so a fixed-size
    // bar's frame is left as it was.
    if (const CVzControlBar* pBar = GetFloatingVzBar(); pBar && !pBar->IsFixedMode())
        ModifyStyle(0, kBlockSysMenuStyle);
}

void CVzMiniDockFrameWnd::ResizeStep(CPoint ptScreen)
{
    // A step within a step and a repeated cursor position are both ignored.
    if (g_bInResizeStep || ptScreen == m_ptLastResize)
        return;
    CVzControlBar* pBar = GetFloatingVzBar();
    if (!pBar)
        return;
    g_bInResizeStep = true;
    const int nMode = m_nResizeMode;
    // First step of a resize. Pressed at x = 503 on a right edge at 500, the offset is 3; with the
    // cursor at 560 the edge goes to 557. A direction that does not move has the offset 0.
    if (m_ptLastResize == CPoint(kNoResizePoint, kNoResizePoint)) {
        m_sizeResizeOffset.cx = MovesLeft(nMode)    ? ptScreen.x - m_rcResizeStart.left
                                : MovesRight(nMode) ? ptScreen.x - m_rcResizeStart.right
                                                    : 0;
        m_sizeResizeOffset.cy = MovesTop(nMode)      ? ptScreen.y - m_rcResizeStart.top
                                : MovesBottom(nMode) ? ptScreen.y - m_rcResizeStart.bottom
                                                     : 0;
    }
    m_ptLastResize = ptScreen;
    const CPoint pt = ptScreen - CPoint(m_sizeResizeOffset.cx, m_sizeResizeOffset.cy);
    // Starting from the original rectangle each time keeps the fixed edges exact and lets the size
    // recover when the cursor returns from beyond a limit.
    CRect rcNew = m_rcResizeStart;
    if (MovesLeft(nMode))
        rcNew.left = pt.x;
    if (MovesRight(nMode))
        rcNew.right = pt.x;
    if (MovesTop(nMode))
        rcNew.top = pt.y;
    if (MovesBottom(nMode))
        rcNew.bottom = pt.y;
    CRect rcOld;
    GetWindowRect(rcOld);
    // Tells OnSizeChanged that the frame is sizing itself, so it does not start the correction
    // timer.
    m_nFlags |= kFlagMovingItself;
    if (pBar->IsFixedMode()) {
        // A tool bar wraps to the new length; the frame keeps the side opposite the dragged edge.
        int bx = 0, by = 0, ch = 0;
        GetNcMetrics(bx, by, ch);
        const bool bAlongX = MovesLeft(nMode) || MovesRight(nMode);
        // Dragging a side asks for the layout that fits a width; dragging the top or bottom passes
        // LM_LENGTHY, which makes the length a height.
        const CSize size =
            bAlongX ? pBar->CalcDynamicLayout(rcNew.Width(), LM_HORZ | LM_COMMIT)
                    : pBar->CalcDynamicLayout(rcNew.Height() - by, LM_HORZ | LM_LENGTHY | LM_COMMIT);
        // Wrapping yields steps, not a smooth range: as long as the cursor's length gives the same
        // rows, the frame stays as it is.
        if (size != pBar->m_sizeFloated) {
            pBar->m_sizeFloated = size;
            RecalcLayout();
            CRect rcNow;
            GetWindowRect(rcNow);
            // The frame's real size is known after the layout, so the position is worked out last.
            // Dragging the left edge with the start's right side at 500 and a new width of 180
            // gives x = 320, and the right side stays put.
            const int x = MovesLeft(nMode) ? m_rcResizeStart.right - rcNow.Width() : m_rcResizeStart.left;
            const int y = MovesTop(nMode) ? m_rcResizeStart.bottom - rcNow.Height() : m_rcResizeStart.top;
            SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            pBar->m_ptFloatPos = CPoint(x, y);
            pBar->RedrawWindow(nullptr, nullptr, kRedrawWithChildren);
        }
    } else {
        const CSize sizeMin = pBar->GetDefaultFloatingSize();
        const CRect rcArea = GetMonitorArea();
        // The minimum is applied first and the screen second, so the screen wins if the two
        // conflict. A wanted width of 80 with a minimum of 120 gives 120; dragged by the left edge
        // with the right side at 500, the left side then stops at 380.
        const int cx = std::min(std::max<int>(rcNew.Width(), sizeMin.cx), rcArea.Width());
        const int cy = std::min(std::max<int>(rcNew.Height(), sizeMin.cy), rcArea.Height());
        if (MovesLeft(nMode))
            rcNew.left = rcNew.right - cx;
        else
            rcNew.right = rcNew.left + cx;
        if (MovesTop(nMode))
            rcNew.top = rcNew.bottom - cy;
        else
            rcNew.bottom = rcNew.top + cy;
        // Changed by the difference rather than set to the window's size, so the bar's floating
        // size keeps its distance from the frame's. The old rectangle therefore has to be read
        // before the window is resized.
        pBar->m_sizeFloated += rcNew.Size() - rcOld.Size();
        SetWindowPos(nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RecalcLayout();
        // Setting the timer again restarts it, so the refresh of the caption waits until the steps
        // pause.
        SetTimer(kRefreshTimerId, kRefreshDelayMs, nullptr);
    }
    m_nFlags &= ~kFlagMovingItself;
    g_bInResizeStep = false;
}

// ---- Staying on the screen ----

CRect CVzMiniDockFrameWnd::GetMonitorArea() const
{
    CVzPaintManager::MONITORINFODATA info;
    CVzPaintManager::stat_QueryMonitorInfoForWnd(info, this);
    CRect rcArea(info.m_rcWorkArea);
    if (::GetSystemMetrics(SM_CMONITORS) > 1)
        rcArea = CRect(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                       CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    return rcArea;
}

void CVzMiniDockFrameWnd::OnSizeChanged()
{
    const CRect rcArea = GetMonitorArea();
    CRect rcWindow, rcCommon;
    GetWindowRect(rcWindow);
    // The frame has to fit into the area and touch it somewhere. Otherwise the correction is left
    // to a timer, as moving the window while it is handling its own size change would nest the
    // messages.
    if (rcWindow.Width() <= rcArea.Width() && rcWindow.Height() <= rcArea.Height() &&
        rcCommon.IntersectRect(rcWindow, rcArea)) {
        LayoutCaption();
        // Sized by the user's drag, the frame shows its new caption at once.
        if (::GetCapture() == m_hWnd)
            SendMessage(WM_NCPAINT);
        CVzPaintManager::stat_PassPaintMessagesAll();
        return;
    }
    if (!(m_nFlags & kFlagMovingItself))
        SetTimer(kCorrectionTimerId, kCorrectionDelayMs, nullptr);
}

// First limits the size to the area, then brings back a frame that lies wholly outside. One that
// is partly visible keeps its place.
void CVzMiniDockFrameWnd::CorrectPosition()
{
    const CRect rcArea = GetMonitorArea();
    CRect rcWindow;
    GetWindowRect(rcWindow);
    m_nFlags |= kFlagMovingItself;
    const int cx = std::min(rcWindow.Width(), rcArea.Width()),
              cy = std::min(rcWindow.Height(), rcArea.Height());
    CRect rcNew(rcWindow.TopLeft(), CSize(cx, cy));
    if (rcNew.right < rcArea.left)
        rcNew.OffsetRect(rcArea.left - rcNew.left, 0);
    if (rcNew.bottom < rcArea.top)
        rcNew.OffsetRect(0, rcArea.top - rcNew.top);
    // In an area ending at 1920, a frame 300 wide at 2000 has its right side at 2300; the shift of
    // 1920 - 2300 = -380 puts it at 1620, flush with the edge.
    if (rcNew.left > rcArea.right)
        rcNew.OffsetRect(rcArea.right - rcNew.right, 0);
    if (rcNew.top > rcArea.bottom)
        rcNew.OffsetRect(0, rcArea.bottom - rcNew.bottom);
    if (rcNew != rcWindow)
        SetWindowPos(nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // Cleared after the move, so that later size changes from outside are checked again.
    m_nFlags &= ~kFlagMovingItself;
    SendMessage(WM_NCPAINT);
}

void CVzMiniDockFrameWnd::OnPositionChanged(const WINDOWPOS* lpwp)
{
    CVzControlBar* pBar = GetFloatingVzBar();
    // A resize has its own limits, and a change without a move needs no check. The guard catches
    // the message caused by the SetWindowPos further down.
    if (IsResizing() || g_bInCorrection || (lpwp->flags & SWP_NOMOVE) || !pBar || !pBar->IsFloating())
        return;
    g_bInCorrection = true;
    // The caption stays reachable: its top not above the work area, its bottom not below it.
    const CRect rcArea = GetMonitorArea();
    CRect rcWindow;
    GetWindowRect(rcWindow);
    int bx = 0, by = 0, ch = 0;
    GetNcMetrics(bx, by, ch);
    // Just the vertical position is corrected. With the area's bottom at 1040 and a caption of 16,
    // a top of 1030 would end the caption at 1046, so it moves up to 1024; the max keeps it from
    // passing the area's top.
    int y = rcWindow.top;
    if (y < rcArea.top)
        y = rcArea.top;
    else if (y + ch > rcArea.bottom)
        y = std::max<int>(rcArea.top, rcArea.bottom - ch);
    if (y != rcWindow.top)
        SetWindowPos(nullptr, rcWindow.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CVzControlBar* pButtonsBar = GetCaptionButtonsBar())
        pButtonsBar->NcButtons_Reposition();
    SendMessage(WM_NCPAINT);
    CVzPaintManager::stat_PassPaintMessagesAll();
    g_bInCorrection = false;
}

// ---- Timers ----

void CVzMiniDockFrameWnd::OnButtonsTimer()
{
    // The timer goes on running during a drag and decides once the drag is over.
    if (CVzControlBar::stat_GetDraggingBar())
        return;
    CVzControlBar* pButtonsBar = GetCaptionButtonsBar();
    CPoint pt;
    if (pButtonsBar && ::GetCursorPos(&pt) && pButtonsBar->HitTestNcButtons(pt) != HTCLIENT)
        return;
    // Reached when the cursor is off the buttons or there are none left: polling stops and the
    // hover state goes.
    KillTimer(kButtonsTimerId);
    if (!pButtonsBar)
        return;
    pButtonsBar->m_nNcButtonStates &= ~CVzControlBar::kNcOverButton;
    SendMessage(WM_NCPAINT);
}

void CVzMiniDockFrameWnd::OnBarTimer()
{
    if (IsResizing() || CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return;
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return;
    const HWND hWndAtCursor = ::WindowFromPoint(pt);
    const HWND hWndFocus = ::GetFocus();
    // Raises the frame when both the cursor and the focus are inside it, so hovering over a frame
    // that lacks the focus does not bring it forward.
    const auto isInFrame = [this](HWND hWnd) { return hWnd && (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd)); };
    if (isInFrame(hWndAtCursor) && isInFrame(hWndFocus))
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CVzMiniDockFrameWnd::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kRefreshTimerId: {
        // Windows timers repeat, so this one is stopped first and runs once per request.
        KillTimer(kRefreshTimerId);
        CVzControlBar* pBar = GetFloatingVzBar();
        if (pBar && pBar->IsFixedMode()) {
            CRect rcWindow;
            GetWindowRect(rcWindow);
            pBar->m_sizeFloated = rcWindow.Size();
        }
        LayoutCaption();
        if (IsWindowVisible())
            SendMessage(WM_NCPAINT);
        break;
    }
    case kHoverTimerId: {
        CPoint pt;
        CRect rcWindow;
        GetWindowRect(rcWindow);
        // Still on the button: the timer keeps running and checks again next time.
        if (::GetCursorPos(&pt) && m_rcSystemButton.PtInRect(CPoint(pt - rcWindow.TopLeft())))
            break;
        KillTimer(kHoverTimerId);
        m_bSystemButtonHover = false;
        SendMessage(WM_NCPAINT);
        break;
    }
    case kButtonsTimerId:
        OnButtonsTimer();
        break;
    case kCorrectionTimerId:
        KillTimer(kCorrectionTimerId);
        CorrectPosition();
        break;
    default:
        // A timer whose id equals the floating bar's control id is treated as the bar's own.
        if (CControlBar* pBar = GetFloatingBar(); pBar && nIDEvent == UINT_PTR(pBar->GetDlgCtrlID()))
            OnBarTimer();
        break;
    }
}

// ---- Messages ----

LRESULT CVzMiniDockFrameWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The coordinates are signed, since a screen left of or above the primary one has negative
    // positions: a low word of 0xFFF6 is -10, not 65526. For messages whose lParam is no point,
    // the value goes unused.
    const CPoint ptScreen(short(LOWORD(lParam)), short(HIWORD(lParam)));
    switch (nMsg) {
    case WM_NCCALCSIZE:
        OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return OnNcHitTest(ptScreen);
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_NCACTIVATE: {
        m_nFlags = BYTE(wParam ? (m_nFlags | kFlagActive) : (m_nFlags & ~kFlagActive));
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
        CVzControlBar* pBar = GetFloatingVzBar();
        if (pBar)
            pBar->OnFrameBarCheckUpdate(wParam != 0);
        if (IsWindowVisible()) {
            // Posted, so the caption is painted after the activation has finished and the focus it
            // looks at has settled.
            PostMessage(WM_NCPAINT);
            // The bar's own active look (caption, hosted controls) follows at once.
            if (wParam && pBar && pBar->m_hWnd)
                pBar->RedrawWindow(nullptr, nullptr,
                                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        return lResult;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased; OnPaint fills it through its buffer, which avoids a
        // flicker in between.
        return 1;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (lParam & PRF_NONCLIENT)
            PaintNonClientArea(*pDC);
        if (lParam & PRF_CHILDREN)
            CVzPaintManager::stat_PrintChildWindows(m_hWnd, WM_PRINT, pDC->m_hDC, UINT(lParam), true);
        return 1;
    }
    case WM_NCLBUTTONDOWN:
        OnNcLButtonDown(UINT(wParam), ptScreen);
        return 0;
    case WM_NCLBUTTONUP:
        OnNcLButtonUp(ptScreen);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        OnNcLButtonDblClk(UINT(wParam), ptScreen);
        return 0;
    case WM_NCMOUSEMOVE:
        OnNcMouseMove(ptScreen);
        // Unlike the presses above, the move goes on to the base class after this handling.
        break;
    case WM_NCRBUTTONDOWN:
        OnNcRButtonDown(UINT(wParam));
        return 0;
    case WM_MOUSEMOVE:
        // With the capture set, moves arrive as client messages even over the border, so the
        // resize and the held close button are served here.
        if (IsResizing()) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ResizeStep(pt);
            return 0;
        }
        if (m_bSystemButtonHover && ::GetCapture() == m_hWnd) {
            // The close button held: it shows pressed only while the cursor stays on it.
            CPoint pt;
            ::GetCursorPos(&pt);
            OnNcMouseMove(pt);
            // OnNcMouseMove clears the flag when the cursor is off the button and paints it that
            // way. It is set again because this branch and the release handler take it as the sign
            // that the press is still held.
            m_bSystemButtonHover = true;
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        // The release of a captured press comes as a client message; it is passed to the
        // non-client handler with the cursor's screen position.
        if (m_bSystemButtonHover && ::GetCapture() == m_hWnd) {
            CPoint pt;
            ::GetCursorPos(&pt);
            OnNcLButtonUp(pt);
            return 0;
        }
        [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
        // The three messages share the end of a resize; a cancel also closes menus and tips first.
        if (nMsg == WM_CANCELMODE) {
            CVzPopupMenuWnd::stat_CloseOpenMenus();
            CancelToolTips(FALSE);
        }
        if (IsResizing()) {
            EndResize();
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. If it is another one, the button's release
        // would no longer come here, so the resize ends.
        if (IsResizing() && HWND(lParam) != m_hWnd)
            EndResize();
        break;
    case WM_GETMINMAXINFO: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
        const CRect rcArea = GetMonitorArea();
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        // Set after the base class has filled the structure, so that the frame can be dragged up
        // to the size of the area, across several monitors if there are any.
        pInfo->ptMaxTrackSize = CPoint(rcArea.Width(), rcArea.Height());
        return lResult;
    }
    case WM_WINDOWPOSCHANGING: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
        // The system's frame styles may have been put back since creation; they are removed again
        // before the window takes its new position.
        if ((GetStyle() & kSystemFrameStyles) || (GetExStyle() & kSystemFrameExStyles)) {
            ModifyStyle(kSystemFrameStyles, 0);
            ModifyStyleEx(kSystemFrameExStyles, 0);
        }
        return lResult;
    }
    case WM_WINDOWPOSCHANGED: {
        // The default handling of this message sends WM_SIZE, so OnSizeChanged has run before the
        // position is checked.
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
        OnPositionChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        return lResult;
    }
    case WM_SIZE: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
        OnSizeChanged();
        return lResult;
    }
    case WM_TIMER:
        OnTimer(UINT_PTR(wParam));
        return 0;
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
        // The paint and command managers learn of the new theme first, because the frame change
        // below asks the theme for its metrics.
        if (nMsg == WM_THEMECHANGED) {
            g_PaintManagerHolder.OnThemeChanged(this, wParam, lParam);
            g_CmdManager.OnThemeChanged(g_PaintManagerHolder.GetPaintManager(), this, wParam, lParam);
        }
        SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
        RecalcLayout();
        LayoutCaption();
        SetTimer(kRefreshTimerId, kRefreshDelayMs, nullptr);
        return lResult;
    }
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE: {
        const LRESULT lResult = CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
        Invalidate(TRUE);
        return lResult;
    }
    case WM_DESTROY:
        m_nFlags &= ~kFlagActive;
        break;
    case kMsgDestroyWhenEmpty:
        // The request can arrive after another bar has been docked here, so the count is taken now
        // and the frame stays if it is not empty.
        if (m_wndDockBar.m_hWnd && m_wndDockBar.GetDockedCount() == 0)
            DestroyWindow();
        return 0;
    default:
        break;
    }
    return CMiniDockFrameWnd::WindowProc(nMsg, wParam, lParam);
}
