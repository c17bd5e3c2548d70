// CVzScrollWnd. Sections: construction and messages, layout and bars, positions, scrolling, painting.
#include "toolkit/grid/scroll/VzScrollWnd.h"

#include "framework/include/afxpriv.h"

#include <climits>
#include <utility>

#include "framework/include/AfxFrameWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/scroll/VzOwnScrollBarLook.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

// Runs a window that scrolls its content, either with the window's own bars or with scroll bar
// controls among its children. Bar messages and the wheel end in ScrollByDelta, which clamps the
// new position, moves or invalidates the content and sets the bar. A change of size leads to
// UpdateScrollBars, which asks the virtual size methods what there is to scroll, decides which
// bars are needed and gives them range and page. No separate scroll position is kept: it is read
// back from the bar each time. OnPaint shifts the origin by that position before it calls
// PaintContent, which draws nothing here and is meant for derived classes.
IMPLEMENT_DYNCREATE(CVzScrollWnd, CWnd)

BEGIN_MESSAGE_MAP(CVzScrollWnd, CWnd)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_ENABLE()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_DISPLAYCHANGE()
ON_WM_THEMECHANGED()
END_MESSAGE_MAP()

namespace {

// A wheel notch as the system counts it.
constexpr int kWheelDelta = WHEEL_DELTA;

// Whether the window's own bar shows the values already, in the visibility setting them would give it.
bool ShowsScrollInfo(HWND hWnd, int nBar, const SCROLLINFO& info)
{
    SCROLLINFO shown = {sizeof(SCROLLINFO), SIF_ALL};
    if (!::GetScrollInfo(hWnd, nBar, &shown))
        return false;
    // Values outside the caller's mask are not compared: a call that sets just the page is not
    // held up by a different range.
    if ((info.fMask & SIF_RANGE) && (shown.nMin != info.nMin || shown.nMax != info.nMax))
        return false;
    if (((info.fMask & SIF_PAGE) && shown.nPage != info.nPage) || ((info.fMask & SIF_POS) && shown.nPos != info.nPos))
        return false;
    // Setting the same values shows a bar that has something to scroll and hides one that has not:
    // only a bar already in that state is left as it is.
    const bool bScrolls = INT64(shown.nMax) - shown.nMin + 1 > INT64(shown.nPage);
    // The style bit tells whether the bar is there. With range 0 to 99 a page of 10 leaves
    // something to scroll, so the bar must be visible to count as up to date; with a page of 100
    // it must be hidden.
    const bool bVisible = (::GetWindowLongW(hWnd, GWL_STYLE) & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
    return bScrolls == bVisible;
}

} // namespace

// ---- Construction and messages ----

CVzScrollWnd::CVzScrollWnd()
{
    // Paired with UnregisterBridge in the destructor, so the registration outlives the window at
    // both ends. OnPaintManagerChanged therefore tests for a window before it touches one.
    RegisterBridge(true);
}

CVzScrollWnd::~CVzScrollWnd()
{
    UnregisterBridge();
}

void CVzScrollWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no client area worth measuring; bars and positions worked out from it
    // would be wrong once the window is restored.
    if (nType == SIZE_MINIMIZED)
        return;
    // Both states are taken before the layout and the update, since either bar may change during
    // them; the comparison further down needs the old values.
    const bool bHorzBefore = IsScrollBarVisible(true);
    const bool bVertBefore = IsScrollBarVisible(false);
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    UpdateScrollBars();
    // Showing or hiding a bar changes the client size, so the first pass may need a second.
    if (bHorzBefore != IsScrollBarVisible(true) || bVertBefore != IsScrollBarVisible(false))
        UpdateScrollBars();
    RedrawContent();
}

// Common path of both bar messages: the bar control gets the first chance at its own notification,
// messages from foreign bars are dropped, and the rest goes to DoScroll as a packed code.
void CVzScrollWnd::HandleBarMessage(bool bHorz, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && pScrollBar->m_hWnd && pScrollBar->SendChildNotifyLastMsg())
        return;
    CScrollBar* pOwnBar = GetScrollBarCtrl(bHorz ? SB_HORZ : SB_VERT);
    HWND hOwnBar = pOwnBar ? pOwnBar->m_hWnd : nullptr;
    HWND hFrom = pScrollBar ? pScrollBar->m_hWnd : nullptr;
    // For the window's own bars both handles are null and so match. A scroll bar control that is
    // not the one for this axis is ignored. SB_ENDSCROLL marks the end of a user action and moves
    // nothing.
    if (hFrom != hOwnBar || nSBCode == SB_ENDSCROLL)
        return;
    // DoScroll takes the horizontal code from the low byte and the vertical one from the next. The
    // axis not meant gets kNoScrollCode, because zero would be read as SB_LINEUP.
    const UINT nCode = bHorz ? ((kNoScrollCode << 8) | (nSBCode & 0xFF)) : ((nSBCode << 8) | kNoScrollCode);
    DoScroll(nCode, int(nPos), true);
}

void CVzScrollWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HandleBarMessage(true, nSBCode, nPos, pScrollBar);
}

void CVzScrollWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HandleBarMessage(false, nSBCode, nPos, pScrollBar);
}

BOOL CVzScrollWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return DoMouseWheel(nFlags, zDelta, pt.x, pt.y);
}

// Takes a wheel message before it is dispatched when the cursor is right over this window. If
// DoMouseWheel declines, the message goes on its normal way.
BOOL CVzScrollWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEWHEEL && m_hWnd && ::IsWindow(m_hWnd)) {
        // The window must share its top-level window with the active one, both enabled and visible,
        // and no toolkit menu may be open: the wheel then belongs to the menu.
        const bool bShares = CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, ::GetActiveWindow(), true, true, true);
        // Screen coordinates are signed: on a monitor left of the primary one x may be -100, which
        // LOWORD alone would give as 65436.
        POINT ptCursor = {short(LOWORD(pMsg->lParam)), short(HIWORD(pMsg->lParam))};
        if (bShares && ::WindowFromPoint(ptCursor) == m_hWnd &&
            DoMouseWheel(GET_KEYSTATE_WPARAM(pMsg->wParam), GET_WHEEL_DELTA_WPARAM(pMsg->wParam), ptCursor.x,
                         ptCursor.y))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CVzScrollWnd::OnEraseBkgnd(CDC* pDC)
{
    // Reporting the erase as done without drawing leaves the background to the paint pass, which
    // avoids a flash between the two.
    if (m_dwScrollPaintFlags & kEraseBkgndDone)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

// Disabling turns both bars off, and EnableScrollBarCtrl first scrolls any axis not at zero back
// to its start, so the position is not kept. Enabling works out afresh which bars are needed.
void CVzScrollWnd::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    if (bEnable)
        UpdateScrollBars();
    else
        EnableScrollBarCtrl(SB_BOTH, false);
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    ::RedrawWindow(m_hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW | RDW_ERASENOW);
}

LRESULT CVzScrollWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // Only the handle is stored. As usual with WM_SETFONT the sender still owns the font and must
    // keep it alive while this window uses it.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    if (lParam)
        Invalidate(TRUE);
    return 0;
}

LRESULT CVzScrollWnd::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

void CVzScrollWnd::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    Invalidate(TRUE);
}

void CVzScrollWnd::OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen)
{
    CWnd::OnDisplayChange(nImageDepth, cxScreen, cyScreen);
    Invalidate(TRUE);
}

void CVzScrollWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    Invalidate(TRUE);
}

LRESULT CVzScrollWnd::OnThemeChanged()
{
    const LRESULT lResult = CWnd::OnThemeChanged();
    // Theme handles opened before the change are stale afterwards, so the bar painter must let go
    // of its own before anything is drawn again.
    m_ownBarPaint.CloseTheme();
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    Invalidate(TRUE);
    return lResult;
}

void CVzScrollWnd::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    if (pTheme == GetBridgePaintManager() && m_hWnd && ::IsWindow(m_hWnd)) {
        // The size and place stay as they are; SWP_FRAMECHANGED makes the system work out the
        // non-client area again, since another theme may want another frame.
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE |
                         SWP_FRAMECHANGED);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
}

// ---- Layout and bars ----

void CVzScrollWnd::GetScrollTotalSize(CSize& size) const
{
    // With a total of zero GetScrollBarState finds nothing to scroll, so a class that does not
    // override this gets no bars.
    size = CSize(0, 0);
}

void CVzScrollWnd::GetScrollPageSize(CSize& size, int) const
{
    size = CSize(0, 0);
}

void CVzScrollWnd::GetScrollLineSize(CSize& size, int) const
{
    size = CSize(0, 0);
}

// Answers null unless the axis has a created control of the toolkit's class. The run-time check is
// what makes the cast below valid, since a plain CScrollBar may sit there as well.
CVzScrollBar* CVzScrollWnd::GetVzScrollBar(int nBar) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (!pBar || !pBar->m_hWnd || !pBar->IsKindOf(RUNTIME_CLASS(CVzScrollBar)))
        return nullptr;
    return static_cast<CVzScrollBar*>(pBar);
}

// True for bar controls only. The window's own bars lie outside the client area, so the code that
// cuts bars out of it or fills the corner need not know of them.
bool CVzScrollWnd::IsBarCtrlShown(int nBar) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    return pBar && pBar->m_hWnd && pBar->IsWindowVisible();
}

void CVzScrollWnd::SyncSiblingBars()
{
    CVzScrollBar* pHorz = GetVzScrollBar(SB_HORZ);
    CVzScrollBar* pVert = GetVzScrollBar(SB_VERT);
    if (!pHorz || !pVert)
        return;
    // Each bar is told about the other, so both directions are needed; with a single bar there is
    // nothing to match.
    pHorz->SyncSiblingBar(pVert);
    pVert->SyncSiblingBar(pHorz);
}

// Measures what the docked child bars leave of the base rectangle, or of the client area when no
// base is given. Without bWithBars nothing is moved, which GetClientLayoutRect relies on. Without
// a window the answer is the base itself or an empty rectangle, so callers need no check of their
// own.
void CVzScrollWnd::CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase)
{
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        rcLayout = pBase ? CRect(*pBase) : CRect(0, 0, 0, 0);
        return;
    }
    if (bWithBars)
        SyncSiblingBars();
    CRect rcBase;
    if (pBase)
        rcBase = *pBase;
    else
        GetClientRect(rcBase);
    // The query finds what is left over; the move pass lets the bars place themselves.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, rcLayout, rcBase, TRUE);
    if (bWithBars)
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposDefault, nullptr, rcBase, TRUE);
}

void CVzScrollWnd::GetClientLayoutRect(CRect& rcLayout)
{
    CalcClientLayout(rcLayout, false, nullptr);
}

bool CVzScrollWnd::CanHideScrollBar(bool) const
{
    return true;
}

// For a bar control being enabled counts, not being shown: a bar that CanHideScrollBar keeps on
// screen is merely disabled when there is nothing to scroll, and must not take part in scrolling.
// The window's own bar is judged by its style bit.
bool CVzScrollWnd::IsScrollBarVisible(bool bHorz) const
{
    CScrollBar* pBar = GetScrollBarCtrl(bHorz ? SB_HORZ : SB_VERT);
    if (pBar && pBar->m_hWnd)
        return pBar->IsWindowEnabled() != FALSE;
    if (!m_hWnd)
        return false;
    return (GetStyle() & (bHorz ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

// Switches one axis or both, by whichever means the axis has: a control is enabled and perhaps
// shown, an own bar is shown or hidden, or greyed when it may not be hidden. A disabled window
// never gets an enabled bar, whatever the caller asks.
void CVzScrollWnd::EnableScrollBarCtrl(int nBar, bool bEnable)
{
    if (!m_hWnd)
        return;
    const bool bWanted = bEnable && IsWindowEnabled();
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; ++nAxis) {
        if (nBar != SB_BOTH && nBar != nAxis)
            continue;
        const bool bHorz = nAxis == SB_HORZ;
        // The axis goes back to its start while its position can still be read: once an own bar is
        // hidden, GetScrollBarPos answers 0 and the shift of the content would be lost. The other
        // axis keeps its position.
        if (!bWanted && GetScrollBarPos(nAxis, false) != 0) {
            CPoint pt;
            GetScrollPosPoint(pt);
            ScrollToPosition(bHorz ? 0 : pt.x, bHorz ? pt.y : 0);
        }
        CScrollBar* pBar = GetScrollBarCtrl(nAxis);
        if (pBar && pBar->m_hWnd) {
            // When a control serves the axis, the window's own bar must not show beside it.
            if (GetStyle() & (bHorz ? WS_HSCROLL : WS_VSCROLL))
                ShowScrollBar(nAxis, FALSE);
            // A control already in the wanted state is left alone, which spares needless redrawing
            // when UpdateScrollBars runs again with the same result.
            if ((pBar->IsWindowEnabled() != FALSE) != bWanted) {
                pBar->EnableWindow(bWanted);
                if (CanHideScrollBar(bHorz))
                    pBar->ShowWindow(bWanted ? SW_SHOWNOACTIVATE : SW_HIDE);
                else if (bWanted && !pBar->IsWindowVisible())
                    pBar->ShowWindow(SW_SHOWNOACTIVATE);
            }
        } else if (CanHideScrollBar(bHorz)) {
            ShowScrollBar(nAxis, bWanted);
        } else {
            EnableScrollBar(nAxis, bWanted ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        }
    }
    SyncSiblingBars();
}

bool CVzScrollWnd::SetScrollBarInfo(int nBar, SCROLLINFO& info, bool bRedraw)
{
    if (!m_hWnd)
        return false;
    info.cbSize = sizeof(SCROLLINFO);
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar && pBar->m_hWnd)
        return pBar->SetScrollInfo(&info, bRedraw) != FALSE;
    // A bar given what it shows already is left alone: a system bar drawn by the visual styles costs
    // dozens of round trips to the window system per redraw.
    if (!(info.fMask & SIF_DISABLENOSCROLL) && ShowsScrollInfo(m_hWnd, nBar, info))
        return true;
    // The window's own bar answers its position, not success: it cannot fail once the window exists.
    SetOwnScrollInfo(nBar, info, bRedraw);
    return true;
}

// Stores the values without letting the system draw, then repaints through the look only where the
// bar has changed.
void CVzScrollWnd::SetOwnScrollInfo(int nBar, const SCROLLINFO& info, bool bRedraw)
{
    if (!bRedraw) {
        ::SetScrollInfo(m_hWnd, nBar, &info, FALSE);
        return;
    }
    // Redrawn only when it looks different.
    const CVzOwnScrollBarLook look(m_hWnd);
    ::SetScrollInfo(m_hWnd, nBar, &info, FALSE);
    // The look was taken before the values were set; taken afterwards it would have nothing to
    // compare with.
    RepaintChangedBars(look);
}

void CVzScrollWnd::RepaintChangedBars(const CVzOwnScrollBarLook& look)
{
    look.RepaintChanged(m_ownBarPaint, m_backBuffer);
}

bool CVzScrollWnd::SetScrollBarRange(int nBar, int nMin, int nMax, bool bRedraw)
{
    if (!m_hWnd)
        return false;
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar && pBar->m_hWnd)
        return ::SetScrollRange(pBar->m_hWnd, SB_CTL, nMin, nMax, bRedraw) != FALSE;
    return ::SetScrollRange(m_hWnd, nBar, nMin, nMax, bRedraw) != FALSE;
}

bool CVzScrollWnd::IsThumbTrackEnabled(bool) const
{
    return true;
}

// ---- Positions ----

void CVzScrollWnd::GetBarTarget(int nBar, HWND& hWnd, int& nCode) const
{
    // A control is addressed by its own handle with SB_CTL, an own bar by the window's handle with
    // SB_HORZ or SB_VERT. Mixing the pairs would reach the wrong bar.
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    const bool bControl = pBar && pBar->m_hWnd;
    hWnd = bControl ? pBar->m_hWnd : m_hWnd;
    nCode = bControl ? SB_CTL : nBar;
}

// Fills in the handle and the code even when it answers false, and callers use both for their
// fallback calls. False means that the 32-bit flag is off or the system call failed.
bool CVzScrollWnd::ReadScrollInfo32(int nBar, UINT nMask, SCROLLINFO& info, HWND& hWnd, int& nCode) const
{
    GetBarTarget(nBar, hWnd, nCode);
    info = {sizeof(SCROLLINFO), nMask};
    return (m_dwRedrawFlags & kRedrawScrollInfo32) && ::GetScrollInfo(hWnd, nCode, &info);
}

int CVzScrollWnd::GetScrollBarLimit(int nBar) const
{
    if (!m_hWnd)
        return 0;
    HWND hWnd;
    int nCode;
    SCROLLINFO info;
    if (ReadScrollInfo32(nBar, SIF_RANGE | SIF_PAGE, info, hWnd, nCode)) {
        // In 64 bits: an open-ended axis spans the whole integer range.
        const long long nLimit = (long long)info.nMax - info.nPage - info.nMin + 1;
        return nLimit < 0 ? 0 : nLimit > INT_MAX ? INT_MAX : int(nLimit);
    }
    // The framework's limit, over the bar in use: the range's end less one page, at least its start.
    info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE};
    if (!::GetScrollInfo(hWnd, nCode, &info))
        return 0;
    const int nLimit = info.nMax - (info.nPage > 0 ? int(info.nPage) - 1 : 0);
    return nLimit > info.nMin ? nLimit : info.nMin;
}

// Each output may be null. All are zeroed first, so they hold defined values without a window. In
// the fallback the page stays 0 and the tracking position equals the plain position, because the
// older calls report neither.
void CVzScrollWnd::QueryScrollBarInfo(int nBar, int* pnMin, int* pnMax, int* pnPage, int* pnPos,
                                      int* pnTrackPos) const
{
    for (int* p : {pnMin, pnMax, pnPage, pnPos, pnTrackPos}) {
        if (p)
            *p = 0;
    }
    if (!m_hWnd)
        return;
    HWND hWnd;
    int nCode;
    SCROLLINFO info;
    if (ReadScrollInfo32(nBar, SIF_ALL, info, hWnd, nCode)) {
        const std::pair<int*, int> values[] = {{pnMin, info.nMin},
                                               {pnMax, info.nMax},
                                               {pnPage, int(info.nPage)},
                                               {pnPos, info.nPos},
                                               {pnTrackPos, info.nTrackPos}};
        for (const auto& value : values) {
            if (value.first)
                *value.first = value.second;
        }
        return;
    }
    int nMin = 0, nMax = 0;
    ::GetScrollRange(hWnd, nCode, &nMin, &nMax);
    if (pnMin)
        *pnMin = nMin;
    if (pnMax)
        *pnMax = nMax;
    if (pnPos || pnTrackPos) {
        const int nPos = ::GetScrollPos(hWnd, nCode);
        if (pnPos)
            *pnPos = nPos;
        if (pnTrackPos)
            *pnTrackPos = nPos;
    }
}

int CVzScrollWnd::GetScrollBarPos(int nBar, bool bTrack) const
{
    if (!m_hWnd)
        return 0;
    HWND hWnd;
    int nCode;
    SCROLLINFO info;
    const bool bRead = ReadScrollInfo32(nBar, bTrack ? SIF_TRACKPOS : SIF_POS, info, hWnd, nCode);
    // A hidden own bar counts as position 0 even if the system still remembers another. The test
    // comes after the read because the read determines nCode.
    if (nCode != SB_CTL && !(GetStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
        return 0;
    if (bRead)
        return bTrack ? info.nTrackPos : info.nPos;
    return ::GetScrollPos(hWnd, nCode);
}

void CVzScrollWnd::SetScrollBarPos(int nBar, int nPos, bool bRedraw)
{
    if (!m_hWnd)
        return;
    HWND hWnd;
    int nCode;
    GetBarTarget(nBar, hWnd, nCode);
    if (m_dwRedrawFlags & kRedrawScrollInfo32) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_POS};
        info.nPos = nPos;
        // Only a visible change of an own bar takes the path that compares looks; controls draw
        // themselves, and a silent change needs no drawing.
        if (nCode == SB_CTL || !bRedraw)
            ::SetScrollInfo(hWnd, nCode, &info, bRedraw);
        else
            SetOwnScrollPos(nBar, nPos);
        return;
    }
    ::SetScrollPos(hWnd, nCode, nPos, bRedraw);
}

// Moves an own bar with as little drawing as possible: nothing if it looks the same, just the
// interior if the arrows are unchanged and the theme painter manages it, otherwise the system's
// full redraw.
void CVzScrollWnd::SetOwnScrollPos(int nBar, int nPos)
{
    // Read before the new position is stored, since the last fallback has to put it back.
    const int nOld = ::GetScrollPos(m_hWnd, nBar);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_POS};
    info.nPos = nPos;
    const CVzOwnScrollBarLook look(m_hWnd);
    ::SetScrollInfo(m_hWnd, nBar, &info, FALSE);
    SCROLLBARINFO now;
    if (!look.LooksDifferent(nBar, now))
        return;
    if (look.KeepsArrows(nBar, now) && m_ownBarPaint.DrawInterior(m_hWnd, nBar, now, m_backBuffer))
        return;
    // Else the system's own drawing of the moved bar, which a position set with redrawing starts: it
    // costs less than invalidating the frame for the next paint (measured: 1.6 times less per page).
    info.nPos = nOld;
    ::SetScrollInfo(m_hWnd, nBar, &info, FALSE);
    // With the old position restored, this call is a real change for the system to draw. Going
    // from 10 to 20 the bar gets 20 silently, then 10 silently, then 20 with redrawing.
    info.nPos = nPos;
    ::SetScrollInfo(m_hWnd, nBar, &info, TRUE);
}

void CVzScrollWnd::GetScrollPosPoint(CPoint& pt) const
{
    pt = CPoint(GetScrollBarPos(SB_HORZ, false), GetScrollBarPos(SB_VERT, false));
}

void CVzScrollWnd::GetScrollPosPointOut(CPoint& pt) const
{
    GetScrollPosPoint(pt);
}

void CVzScrollWnd::ScrollToPosition(int x, int y)
{
    CPoint ptOld;
    GetScrollPosPoint(ptOld);
    SetScrollBarPos(SB_HORZ, x, true);
    SetScrollBarPos(SB_VERT, y, true);
    // The content moves against the position: from 10 to 30 it shifts by -20, that is, up or to
    // the left.
    ScrollWindowContent(ptOld.x - x, ptOld.y - y, nullptr, nullptr);
}

// Decides which bars are needed, how far each axis can scroll and where the position must go. A
// total of 500 by 300 in a client of 400 by 300 gives a range of 100 by 0. The horizontal bar is
// needed; if it is 17 high the vertical range becomes 17, so a vertical bar is needed too, and
// that raises the horizontal range to 117.
void CVzScrollWnd::GetScrollBarState(const CSize& sizeClient, CSize& sizeNeedBars, CSize& sizeRange,
                                     CPoint& ptMoveTo, bool bInsideClient)
{
    CSize sizeTotal, sizeBars;
    GetScrollTotalSize(sizeTotal);
    GetScrollBarSizes(sizeBars);
    sizeRange = sizeTotal - sizeClient;
    GetScrollPosPoint(ptMoveTo);
    sizeNeedBars = CSize(0, 0);
    sizeNeedBars.cx = sizeRange.cx > 0;
    if (!sizeNeedBars.cx)
        ptMoveTo.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeBars.cy;
    sizeNeedBars.cy = sizeRange.cy > 0;
    if (!sizeNeedBars.cy)
        ptMoveTo.y = 0;
    else if (bInsideClient)
        sizeRange.cx += sizeBars.cx;
    // A vertical bar can take the width that made a horizontal one unnecessary.
    if (sizeNeedBars.cy && !sizeNeedBars.cx && sizeRange.cx > 0) {
        // Total 400 by 500 in 400 by 300 with bars of 17: the first test sees a horizontal range
        // of 0, the vertical bar then makes it 17, so the horizontal bar is needed after all and
        // the vertical range grows from 200 to 217.
        sizeNeedBars.cx = 1;
        sizeRange.cy += sizeBars.cy;
    }
    // After the content has shrunk or the window has grown the old position may lie past the end;
    // it is pulled back to the last one that still fills the view.
    if (sizeRange.cx > 0 && ptMoveTo.x >= sizeRange.cx)
        ptMoveTo.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMoveTo.y >= sizeRange.cy)
        ptMoveTo.y = sizeRange.cy;
}

// The room an own bar takes from the client area. An axis with a control counts as 0, because the
// layout already leaves that control out. With a system width of 17 the result is 18, or 17 if the
// window has a border.
void CVzScrollWnd::GetScrollBarSizes(CSize& sizeBars) const
{
    const bool bBorder = m_hWnd && (GetStyle() & WS_BORDER);
    sizeBars.cx = GetScrollBarCtrl(SB_VERT) ? 0 : ::GetSystemMetrics(SM_CXVSCROLL) + 1 - (bBorder ? 1 : 0);
    sizeBars.cy = GetScrollBarCtrl(SB_HORZ) ? 0 : ::GetSystemMetrics(SM_CYHSCROLL) + 1 - (bBorder ? 1 : 0);
}

// Gives the size as if no own bar were shown, by adding back those that are. GetScrollBarState
// starts from that state; otherwise its answer would depend on the bars of the previous pass.
bool CVzScrollWnd::GetTrueClientSize(CSize& sizeClient, CSize& sizeBars)
{
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    sizeClient = rcLayout.Size();
    GetScrollBarSizes(sizeBars);
    if (sizeBars.cx != 0 && IsScrollBarVisible(false))
        sizeClient.cx += sizeBars.cx;
    if (sizeBars.cy != 0 && IsScrollBarVisible(true))
        sizeClient.cy += sizeBars.cy;
    return true;
}

// ---- Scrolling ----

int CVzScrollWnd::GetMouseWheelScrollLines(UINT, short, CPoint)
{
    return g_PaintManagerHolder.GetWheelScrollLines();
}

// Answers true only if something has moved. At the end of the range, or for a step that rounds to
// zero, the message stays unhandled and can go elsewhere.
bool CVzScrollWnd::DoMouseWheel(UINT nFlags, short zDelta, int x, int y)
{
    // Under an open toolkit menu only a window inside that menu scrolls; while the tool bars track
    // their menus nothing does.
    if (CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu()) {
        if (!::IsChild(pMenu->m_hWnd, m_hWnd))
            return false;
    } else if ((nFlags & MK_CONTROL) || CVzMenuBarsLink::IsMenuTracking()) {
        return false;
    }
    const bool bHorzBar = IsScrollBarVisible(true);
    const bool bVertBar = IsScrollBarVisible(false);
    if (!bHorzBar && !bVertBar)
        return false;
    const int nLines = GetMouseWheelScrollLines(nFlags, zDelta, CPoint(x, y));
    bool bHorz;
    // Shift selects the horizontal axis. There is no switch to the other axis if the selected one
    // has no bar.
    if (bVertBar && !(nFlags & MK_SHIFT))
        bHorz = false;
    else if (bHorzBar && (nFlags & MK_SHIFT))
        bHorz = true;
    else
        return false;
    // Turning the wheel forward gives a positive delta and must scroll towards the start, hence
    // the minus. MulDiv rounds to the nearest: three lines per notch give 3 for a delta of -120
    // and 2 for half a notch of -60.
    const int n = ::MulDiv(-zDelta, nLines, kWheelDelta);
    int nStep;
    // A line count of -1 is the system setting for one page per notch, so the page size is used
    // and only the sign of the delta matters.
    if (n == -1 || nLines == -1) {
        CSize sizePage;
        GetScrollPageSize(sizePage, -1);
        nStep = bHorz ? sizePage.cx : sizePage.cy;
        if (zDelta > 0)
            nStep = -nStep;
    } else {
        CSize sizeLine, sizePage;
        GetScrollLineSize(sizeLine, 1);
        GetScrollPageSize(sizePage, 1);
        nStep = n * (bHorz ? sizeLine.cx : sizeLine.cy);
        const int nPage = bHorz ? sizePage.cx : sizePage.cy;
        if (nStep >= nPage)
            nStep = nPage;
    }
    if (!ScrollByDelta(bHorz ? nStep : 0, bHorz ? 0 : nStep, true))
        return false;
    InvalidateContent((m_dwScrollPaintFlags & kScrollInvalidateErases) != 0);
    if (m_dwScrollPaintFlags & kScrollUpdatesNow)
        UpdateNow();
    return true;
}

// Turns a scroll code into the position aimed at, without clamping; ScrollByDelta does that later.
// An unknown code answers the old position with bHandled false, which comes out as no movement.
int CVzScrollWnd::ScrollTarget(bool bHorz, UINT nCode, int nPos, int nThumbPos, bool& bHandled)
{
    bHandled = true;
    CSize sizeLine, sizePage;
    switch (nCode) {
    case SB_LINEUP:
        GetScrollLineSize(sizeLine, -1);
        return nPos - (bHorz ? sizeLine.cx : sizeLine.cy);
    case SB_LINEDOWN:
        GetScrollLineSize(sizeLine, 1);
        return nPos + (bHorz ? sizeLine.cx : sizeLine.cy);
    case SB_PAGEUP:
        GetScrollPageSize(sizePage, -1);
        return nPos - (bHorz ? sizePage.cx : sizePage.cy);
    case SB_PAGEDOWN:
        GetScrollPageSize(sizePage, 1);
        return nPos + (bHorz ? sizePage.cx : sizePage.cy);
    // With tracking disabled the drag moves nothing, and the content follows only at
    // SB_THUMBPOSITION, when the thumb is released.
    case SB_THUMBTRACK:
        if (!IsThumbTrackEnabled(bHorz))
            break;
        [[fallthrough]];
    case SB_THUMBPOSITION:
        // The message carries just 16 bits of the thumb position: 70000 would arrive as 4464. The
        // bar itself is asked for the full value where the 32-bit calls are in use.
        return (m_dwRedrawFlags & kRedrawScrollInfo32) ? GetScrollBarPos(bHorz ? SB_HORZ : SB_VERT, true)
                                                       : nThumbPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return INT_MAX;
    default:
        break;
    }
    bHandled = false;
    return nPos;
}

// Handles both axes from one packed code. With bDoScroll false it only tells whether the code
// would move anything.
bool CVzScrollWnd::DoScroll(UINT nScrollCode, int nPos, bool bDoScroll)
{
    CPoint ptOld;
    GetScrollPosPoint(ptOld);
    CPoint ptNew = ptOld;
    bool bHandled = false;
    const UINT nHorzCode = nScrollCode & 0xFF;
    const UINT nVertCode = (nScrollCode >> 8) & 0xFF;
    if (nHorzCode != kNoScrollCode)
        ptNew.x = ScrollTarget(true, nHorzCode, ptOld.x, nPos, bHandled);
    if (nVertCode < 8)
        ptNew.y = ScrollTarget(false, nVertCode, ptOld.y, nPos, bHandled);
    // Deltas are taken in 64 bits: SB_BOTTOM aims at the largest integer.
    const auto Delta = [](int nTo, int nFrom) {
        // A negative old position would overflow an int here: INT_MAX minus -5 is cut to INT_MAX,
        // and the later clamping brings it down to the limit.
        const long long d = (long long)nTo - nFrom;
        return int(d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : d);
    };
    const bool bMoved = ScrollByDelta(Delta(ptNew.x, ptOld.x), Delta(ptNew.y, ptOld.y), bDoScroll);
    if (bMoved && bDoScroll && (m_dwScrollPaintFlags & kScrollUpdatesNow))
        UpdateNow();
    return bMoved;
}

// Adds in 64 bits and keeps the result between 0 and the limit: from 10 with a limit of 117, a
// delta of INT_MAX gives 117 and one of -30 gives 0. Zero is applied last, so it wins over a
// negative limit.
int CVzScrollWnd::ClampedPosition(int nOld, int nDelta, int nLimit)
{
    long long n = (long long)nOld + nDelta;
    if (n > nLimit)
        n = nLimit;
    return int(n < 0 ? 0 : n);
}

// An axis without a usable bar is left out, whatever delta it gets. The answer compares positions
// after clamping, so pushing against either end counts as no movement.
bool CVzScrollWnd::ScrollByDelta(int dx, int dy, bool bDoScroll)
{
    CPoint ptOld;
    GetScrollPosPoint(ptOld);
    CPoint ptNew = ptOld;
    if (dx != 0 && IsScrollBarVisible(true))
        ptNew.x = ClampedPosition(ptOld.x, dx, GetScrollBarLimit(SB_HORZ));
    if (dy != 0 && IsScrollBarVisible(false))
        ptNew.y = ClampedPosition(ptOld.y, dy, GetScrollBarLimit(SB_VERT));
    if (ptNew == ptOld)
        return false;
    if (bDoScroll) {
        ScrollWindowContent(ptOld.x - ptNew.x, ptOld.y - ptNew.y, nullptr, nullptr);
        if (ptNew.x != ptOld.x)
            SetScrollBarPos(SB_HORZ, ptNew.x, true);
        if (ptNew.y != ptOld.y)
            SetScrollBarPos(SB_VERT, ptNew.y, true);
    }
    return true;
}

bool CVzScrollWnd::QueryBarClientSize(CSize& sizeClient, CSize& sizeBars, bool& bParentAnswered)
{
    CRect rcParent;
    CWnd* pParent = GetParent();
    // A parent that answers WM_RECALCPARENT sets the size itself. The caller needs to know this,
    // since such a size lies outside the bars and must not be corrected for them in
    // GetScrollBarState.
    bParentAnswered =
        pParent && pParent->SendMessage(WM_RECALCPARENT, 0, reinterpret_cast<LPARAM>(&rcParent)) != 0;
    if (!bParentAnswered)
        return GetTrueClientSize(sizeClient, sizeBars);
    sizeClient = rcParent.Size();
    GetScrollBarSizes(sizeBars);
    return true;
}

// Runs the whole bar set-up: measure, decide, move to a valid position, then switch each axis and
// give it range and page. The level must be lowered on each way out, or later updates would be
// ignored.
void CVzScrollWnd::UpdateScrollBars()
{
    // Showing or hiding a bar resizes the client area, and OnSize calls back into this method. One
    // nested run is let through for the new size; a deeper one would risk an endless exchange of
    // bars appearing and vanishing.
    if (m_nUpdateScrollBarsLevel >= 2 || !m_hWnd)
        return;
    ++m_nUpdateScrollBarsLevel;
    CSize sizeClient, sizeBars;
    bool bParentAnswered = false;
    if (!QueryBarClientSize(sizeClient, sizeBars, bParentAnswered)) {
        CRect rcLayout;
        GetClientLayoutRect(rcLayout);
        if (rcLayout.Width() > 0 && rcLayout.Height() > 0) {
            EnableScrollBarCtrl(SB_BOTH, false);
            CalcClientLayout(rcLayout, true, nullptr);
        }
        --m_nUpdateScrollBarsLevel;
        return;
    }
    CSize sizeNeed, sizeRange;
    CPoint ptMoveTo;
    GetScrollBarState(sizeClient, sizeNeed, sizeRange, ptMoveTo, !bParentAnswered);
    // A horizontal bar costs height and a vertical one width. What is left is the page, the part
    // of the content seen at once.
    if (sizeNeed.cx)
        sizeClient.cy -= sizeBars.cy;
    if (sizeNeed.cy)
        sizeClient.cx -= sizeBars.cx;
    ScrollToPosition(ptMoveTo.x, ptMoveTo.y);
    CSize sizeTotal;
    GetScrollTotalSize(sizeTotal);
    for (int nAxis = SB_HORZ; nAxis <= SB_VERT; ++nAxis) {
        const bool bHorz = nAxis == SB_HORZ;
        const bool bNeed = (bHorz ? sizeNeed.cx : sizeNeed.cy) != 0;
        EnableScrollBarCtrl(nAxis, bNeed);
        if (!bNeed)
            continue;
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE};
        info.nMin = 0;
        // The end is inclusive. A total of 500 gives 499, and with a client of 400 less a bar of
        // 17 the page is 383, so GetScrollBarLimit finds 117, the same range that
        // GetScrollBarState worked out.
        info.nMax = (bHorz ? sizeTotal.cx : sizeTotal.cy) - 1;
        info.nPage = UINT(bHorz ? sizeClient.cx : sizeClient.cy);
        if (!SetScrollBarInfo(nAxis, info, true))
            SetScrollBarRange(nAxis, 0, bHorz ? sizeRange.cx : sizeRange.cy, true);
    }
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    --m_nUpdateScrollBarsLevel;
}

// The paint flags decide how the view follows: shifting the pixels already drawn, invalidating the
// content, painting at once, or a mix of these. With none of them set the caller has to see to the
// drawing.
void CVzScrollWnd::ScrollWindowContent(int dx, int dy, const RECT* pScroll, const RECT* pClip)
{
    if (!m_hWnd)
        return;
    if (m_dwScrollPaintFlags & kScrollMovesContent)
        ScrollWindow(dx, dy, pScroll, pClip);
    if (m_dwScrollPaintFlags & kScrollInvalidates)
        InvalidateContent((m_dwScrollPaintFlags & kScrollInvalidateErases) != 0);
    if (m_dwScrollPaintFlags & kScrollUpdatesNow)
        UpdateNow();
}

// Scrolls by the least amount that brings a point, given in client coordinates, into view. An axis
// without a usable bar keeps its position.
void CVzScrollWnd::EnsurePointVisible(int x, int y)
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    const bool bHorzBar = IsScrollBarVisible(true);
    const bool bVertBar = IsScrollBarVisible(false);
    if (!bHorzBar && !bVertBar)
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    CSize sizeTotal;
    GetScrollTotalSize(sizeTotal);
    CPoint ptOld;
    GetScrollPosPoint(ptOld);
    CPoint ptNew = ptOld;
    // From position 50 with an extent of 200, a coordinate of 230 lies 30 past the edge and gives
    // 80, while -20 gives 30. A point inside the extent leaves the position alone.
    const auto Move = [](int nPos, int nCoord, int nExtent, int nTotal) {
        if (nCoord < 0)
            nPos += nCoord;
        else if (nCoord > nExtent)
            nPos += nCoord - nExtent;
        return nPos < 0 ? 0 : nPos > nTotal ? nTotal : nPos;
    };
    if (bHorzBar)
        ptNew.x = Move(ptOld.x, x, rcClient.Width(), sizeTotal.cx);
    if (bVertBar)
        ptNew.y = Move(ptOld.y, y, rcClient.Height(), sizeTotal.cy);
    if (ptNew != ptOld)
        ScrollToPosition(ptNew.x, ptNew.y);
}

// ---- Painting ----

void CVzScrollWnd::InvalidateContent(bool bErase)
{
    if (!m_hWnd || !IsWindowVisible())
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    // Bar controls are cut out of the region so that scrolling the content does not make them
    // repaint and flicker. If a region call fails, the whole client area is invalidated: more
    // drawing, but nothing missed.
    CRgn rgn;
    bool bRegion = false;
    if (IsBarCtrlShown(SB_HORZ) || IsBarCtrlShown(SB_VERT)) {
        bRegion = rgn.CreateRectRgnIndirect(rcClient) != FALSE;
        for (int nAxis = SB_HORZ; bRegion && nAxis <= SB_VERT; ++nAxis) {
            if (!IsBarCtrlShown(nAxis))
                continue;
            CRect rcBar;
            GetScrollBarCtrl(nAxis)->GetWindowRect(rcBar);
            ScreenToClient(rcBar);
            CRgn rgnBar;
            bRegion = rgnBar.CreateRectRgnIndirect(rcBar) && rgn.CombineRgn(&rgn, &rgnBar, RGN_DIFF) != ERROR;
        }
    }
    if (bRegion)
        InvalidateRgn(&rgn, bErase);
    else
        Invalidate(bErase);
}

void CVzScrollWnd::UpdateNow()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        UpdateWindow();
}

void CVzScrollWnd::RedrawContent()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    if (m_dwRedrawFlags & kRedrawInvalidates)
        InvalidateContent((m_dwRedrawFlags & kRedrawErases) != 0);
    if (m_dwScrollPaintFlags & kRedrawUpdatesNow)
        UpdateNow();
}

void CVzScrollWnd::PaintContent(CDC&) {}

void CVzScrollWnd::PaintSizeBoxCorner(CDC& dc, const CRect& rect)
{
    // Both fills go to a buffer over the corner, so the first plain fill is not seen on screen
    // before the final background covers it.
    CVzMemoryDC dcBuffer(&dc, rect);
    dcBuffer.FillSolidRect(rect, dc.GetBkColor());
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme && pTheme->GetTransparentBackgroundFlag() && pTheme->PaintInheritedBackground(true, dcBuffer, this))
        return;
    dcBuffer.FillSolidRect(rect, pTheme ? pTheme->ColorByIndex(CVzPaintManager::kFirstExtendedColorId, this)
                                        : ::GetSysColor(COLOR_3DFACE));
}

// The square where two bar controls meet belongs to neither and has to be filled here. It takes
// its columns from the vertical bar and its rows from the horizontal one. With fewer than two
// shown controls it is empty, which callers take as nothing to paint.
CRect CVzScrollWnd::GetSizeBoxCornerRect() const
{
    if (!IsBarCtrlShown(SB_HORZ) || !IsBarCtrlShown(SB_VERT))
        return CRect(0, 0, 0, 0);
    CRect rcHorz, rcVert;
    GetScrollBarCtrl(SB_HORZ)->GetWindowRect(rcHorz);
    GetScrollBarCtrl(SB_VERT)->GetWindowRect(rcVert);
    ScreenToClient(rcHorz);
    ScreenToClient(rcVert);
    return CRect(rcVert.left, rcHorz.top, rcVert.right, rcHorz.bottom);
}

// With the origin moved, PaintContent can draw in content coordinates: at position 30 the
// content's row 30 lands on client row 0. The origin is put back before the corner is painted, as
// that is given in client coordinates and does not scroll.
void CVzScrollWnd::PaintContentAndCorner(CDC& dc, const CPoint& ptOffset, const CRect& rcCorner)
{
    const CPoint ptOldOrigin = dc.OffsetViewportOrg(-ptOffset.x, -ptOffset.y);
    PaintContent(dc);
    dc.SetViewportOrg(ptOldOrigin);
    if (!rcCorner.IsRectEmpty() && dc.RectVisible(rcCorner))
        PaintSizeBoxCorner(dc, rcCorner);
}

void CVzScrollWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    // Done before anything is drawn, because it narrows the clipping of the paint DC; child
    // windows would otherwise be painted over.
    CVzPaintManager::stat_ExcludeChildAreas(dcPaint.GetSafeHdc(), m_hWnd,
                                            CVzPaintManager::stat_FilterTransparentChildren);
    const CRect rcCorner = GetSizeBoxCornerRect();
    CPoint ptOffset;
    GetScrollPosPointOut(ptOffset);
    // Buffered painting covers either the whole client area or just the part being updated. The
    // back buffer is a member, so it can serve one paint after another; WindowProc frees it on
    // WM_DESTROY.
    if (m_dwScrollPaintFlags & kPaintBuffered) {
        CRect rcBuffer;
        if (m_dwScrollPaintFlags & kBufferWholeClient)
            GetClientRect(rcBuffer);
        else
            rcBuffer = dcPaint.m_ps.rcPaint;
        CVzMemoryDC dcBuffer(&dcPaint, rcBuffer, m_backBuffer);
        PaintContentAndCorner(dcBuffer, ptOffset, rcCorner);
        return;
    }
    PaintContentAndCorner(dcPaint, ptOffset, rcCorner);
}

LRESULT CVzScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The buffer and the theme handle are let go while the window still exists, and the message
    // then takes its normal course.
    if (message == WM_DESTROY) {
        m_backBuffer.Free();
        m_ownBarPaint.CloseTheme();
    }
    // Print requests are answered here in full and never reach the base class. The flags in lParam
    // select the parts: the content with its corner, the child windows, or both.
    if (message != WM_PRINT && message != WM_PRINTCLIENT)
        return CWnd::WindowProc(message, wParam, lParam);
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (lParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
        PaintContent(*pDC);
        const CRect rcCorner = GetSizeBoxCornerRect();
        if (!rcCorner.IsRectEmpty() && pDC->RectVisible(rcCorner))
            PaintSizeBoxCorner(*pDC, rcCorner);
    }
    if (lParam & PRF_CHILDREN)
        CVzPaintManager::stat_PrintChildWindows(m_hWnd, message, pDC->GetSafeHdc(), UINT(lParam), true);
    return 1;
}
