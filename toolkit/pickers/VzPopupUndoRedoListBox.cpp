// CVzPopupUndoRedoListBox sections: the run from the top, the pointer with its auto-scroll timers,
// scrolling, the keys, painting.
#include "toolkit/pickers/VzPopupUndoRedoListBox.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"

#include <algorithm>
#include <iterator>

#include "framework/include/AfxWindowsX.h"

IMPLEMENT_DYNCREATE(CVzPopupUndoRedoListBox, CVzPopupInplaceListBox)

namespace {

// Auto-scroll step periods by tens of pixels outside the list: the farther, the faster.
constexpr UINT kScrollPeriods[] = {500, 300, 200, 100, 50};
constexpr int kScrollDistanceStep = 10;

} // namespace

// The period is in milliseconds. A distance of 25 pixels gives step 2 and 200 ms, and from 40
// pixels on it stays at 50 ms; the clamp keeps every distance inside the table.
UINT CVzPopupUndoRedoListBox::stat_GetScrollPeriod(int nDistance)
{
    const int nStep = std::clamp(nDistance / kScrollDistanceStep, 0, int(std::size(kScrollPeriods)) - 1);
    return kScrollPeriods[nStep];
}

// ---- The run from the top ----

void CVzPopupUndoRedoListBox::SelectRun(int nLast)
{
    const int nCount = GetCount();
    if (nCount <= 0 || nLast < 0)
        return;
    nLast = std::min(nLast, nCount - 1);
    // A first index above the last one makes this message deselect, so the old run is cleared
    // before the new one is set.
    SendMessage(LB_SELITEMRANGEEX, WPARAM(nCount - 1), 0);
    // A range from 0 to 0 is not an ascending one, so a run of one item is selected by its own
    // message.
    if (nLast == 0)
        SendMessage(LB_SETSEL, TRUE, 0);
    else
        SendMessage(LB_SELITEMRANGEEX, 0, LPARAM(nLast));
    OnSelChange();
}

void CVzPopupUndoRedoListBox::OnSelChange()
{
    // A hook that returns true takes the change over: neither the menu's count nor the registered
    // message follows.
    if (m_pSelectionHook && m_pSelectionHook(*this, m_pSelectionCookie, kSelChange))
        return;
    if (!::IsWindow(m_hWnd))
        return;
    // GetSelCount gives LB_ERR, which is -1, for a single-selection list; the caption then counts
    // 0.
    if (auto* pMenu = dynamic_cast<CVzPopupUndoRedoMenuWnd*>(GetParent()))
        pMenu->SetActionCount(std::max(GetSelCount(), 0));
    // The record lives on the stack, so a receiver may use the pointer only during the call.
    ListNotify notify = {this, GetCurSel()};
    Notify(g_nMsgPopupListBoxSelChange, WPARAM(&notify));
}

int CVzPopupUndoRedoListBox::GetBottomItem() const
{
    const int nCount = GetCount();
    if (nCount <= 0)
        return -1;
    CRect rcClient;
    GetClientRect(rcClient);
    // Items can differ in height, so each rectangle is measured. With a client height of 100 and
    // items of 30 from the top, the bottoms are 30, 60, 90 and 120, and the fourth item is
    // returned.
    for (int i = std::max(GetTopIndex(), 0); i < nCount; ++i) {
        CRect rcItem;
        if (GetItemRect(i, rcItem) != LB_ERR && rcItem.bottom >= rcClient.bottom)
            return i;
    }
    return nCount - 1;
}

// ---- Pointer and auto-scroll ----

void CVzPopupUndoRedoListBox::OnMouseMoveRun(CPoint pt)
{
    if (GetCount() <= 0)
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    BOOL bOutside = TRUE;
    // A run ending at item n holds n + 1 items, so comparing that with the selection count skips
    // moves within the same item and reports no change twice.
    const int nItem = int(ItemFromPoint(pt, bOutside));
    if (rcClient.PtInRect(pt) && !bOutside && nItem + 1 != GetSelCount())
        SelectRun(nItem);
    // The selection hook may have closed the list. Without a press that began in the list, the
    // pointer sets the run but starts no timer.
    if (!::IsWindow(m_hWnd) || !(m_nPressFlags & kPressedInside))
        return;
    if (pt.y > 0 && pt.y < rcClient.bottom)
        StopScrollTimers();
    else if (pt.y < 0)
        RunScrollTimer(kTimerScrollUp, stat_GetScrollPeriod(-pt.y));
    else if (pt.y >= rcClient.bottom)
        RunScrollTimer(kTimerScrollDown, stat_GetScrollPeriod(pt.y - rcClient.bottom));
}

void CVzPopupUndoRedoListBox::RunScrollTimer(UINT_PTR nTimer, UINT nPeriod)
{
    const bool bUp = nTimer == kTimerScrollUp;
    const BYTE nRunning = bUp ? kScrollUpRunning : kScrollDownRunning;
    const BYTE nOther = bUp ? kScrollDownRunning : kScrollUpRunning;
    UINT& nLastPeriod = bUp ? m_nScrollUpPeriod : m_nScrollDownPeriod;
    // A pointer that jumped to the other side stops the other direction: both would fight.
    if (m_nTimerFlags & nOther) {
        KillTimer(bUp ? kTimerScrollDown : kTimerScrollUp);
        m_nTimerFlags &= BYTE(~nOther);
    }
    // SetTimer on a running timer starts its wait again. Moves that keep the same period must not
    // reach it, or a steadily moving pointer could hold off the next step.
    if ((m_nTimerFlags & nRunning) && nLastPeriod == nPeriod)
        return;
    if (SetTimer(nTimer, nPeriod, nullptr) == 0)
        return;
    nLastPeriod = nPeriod;
    m_nTimerFlags |= nRunning;
}

UINT CVzPopupUndoRedoListBox::GetScrollTimerPeriod(UINT_PTR nTimer) const
{
    if (nTimer == kTimerScrollUp)
        return (m_nTimerFlags & kScrollUpRunning) ? m_nScrollUpPeriod : 0;
    if (nTimer == kTimerScrollDown)
        return (m_nTimerFlags & kScrollDownRunning) ? m_nScrollDownPeriod : 0;
    return 0;
}

void CVzPopupUndoRedoListBox::StopScrollTimers()
{
    if (m_nTimerFlags & kScrollUpRunning)
        KillTimer(kTimerScrollUp);
    if (m_nTimerFlags & kScrollDownRunning)
        KillTimer(kTimerScrollDown);
    // The stored periods stay behind, but they are read only while their running flag is set.
    m_nTimerFlags = 0;
}

void CVzPopupUndoRedoListBox::OnScrollTimer(UINT_PTR nTimer)
{
    // Each step makes the item just above the top the end of the run and then brings it into view.
    // At item 0 nothing moves, though the timer runs on until the pointer returns or the button is
    // released.
    if (nTimer == kTimerScrollUp) {
        const int nTop = GetTopIndex() - 1;
        if (nTop < 0)
            return;
        SelectRun(nTop);
        if (::IsWindow(m_hWnd))
            SetTopIndex(nTop);
        return;
    }
    const int nBottom = GetBottomItem();
    if (nBottom < 0 || nBottom + 1 >= GetCount())
        return;
    SelectRun(nBottom + 1);
    if (::IsWindow(m_hWnd))
        SetTopIndex(GetTopIndex() + 1);
}

// ---- Scrolling ----

void CVzPopupUndoRedoListBox::FollowScroll(bool bDown)
{
    // After scrolling down the run ends at the bottom item, after scrolling up at the top one.
    // With items 3 to 12 showing, that is a run of 13 or of 4 items.
    const int nLast = bDown ? GetBottomItem() : GetTopIndex();
    if (nLast >= 0 && nLast + 1 != GetSelCount())
        SelectRun(nLast);
}

LRESULT CVzPopupUndoRedoListBox::ScrollWithRun(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle is copied because the calls below can end the list. Redrawing stays off so that
    // the scroll and the new run appear in one paint.
    const HWND hWnd = m_hWnd;
    const int nBefore = GetTopIndex();
    SetRedraw(FALSE);
    const LRESULT lResult = CVzPopupInplaceListBox::WindowProc(message, wParam, lParam);
    if (!::IsWindow(hWnd))
        return lResult;
    const int nAfter = GetTopIndex();
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
    case SB_PAGEUP:
    case SB_TOP:
        FollowScroll(false);
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
    case SB_BOTTOM:
        FollowScroll(true);
        break;
    default:
        // Thumb positions carry no direction, so the change of the top index supplies it; an
        // unmoved list keeps its run.
        if (nAfter != nBefore)
            FollowScroll(nAfter > nBefore);
        break;
    }
    if (!::IsWindow(hWnd))
        return lResult;
    SetRedraw(TRUE);
    Invalidate();
    return lResult;
}

// ---- Keys ----

LRESULT CVzPopupUndoRedoListBox::HandleRunKey(UINT nVirtKey, UINT nRepeat, UINT nFlags)
{
    // The run keys move the run whatever modifier is down; the rest are the plain list's.
    const int nCount = GetCount(), s = GetSelCount(), t = GetTopIndex(), v = GetBottomItem();
    // The run's last item is s - 1, and t and v are the top and bottom items before any change. A
    // run key returns 1 even when the run cannot move, so the pop-up sees it as taken.
    switch (nVirtKey) {
    case VK_PRIOR:
        if (s >= 2) {
            // The run's end moves up by v - t items. With s = 12, t = 5 and v = 14 the new end is
            // item 2, which lies above the top and becomes the new top.
            const int n = std::max(s - (v - t + 1), 0);
            SelectRun(n);
            if (::IsWindow(m_hWnd) && n < t)
                SetTopIndex(n);
        }
        return 1;
    case VK_NEXT:
        if (s < nCount) {
            // The end moves down by v - t items. With s = 3, t = 0 and v = 9 it becomes item 11,
            // and a top index of 2 puts that item at the bottom of the page.
            const int n = std::min(s + (v - t) - 1, nCount - 1);
            SelectRun(n);
            if (::IsWindow(m_hWnd) && n > v)
                SetTopIndex(n - (v - t + 1) + 1);
        }
        return 1;
    case VK_END:
        if (s < nCount) {
            SelectRun(nCount - 1);
            if (::IsWindow(m_hWnd))
                SetTopIndex(nCount - 1);
        }
        return 1;
    case VK_HOME:
        SelectRun(0);
        if (::IsWindow(m_hWnd))
            SetTopIndex(0);
        return 1;
    case VK_UP:
        // The last remaining item stays selected.
        if (s - 2 >= 0) {
            SelectRun(s - 2);
            if (::IsWindow(m_hWnd) && s - 2 < t)
                SetTopIndex(s - 2);
        }
        return 1;
    case VK_DOWN:
        if (s < nCount) {
            // Item s is the first one after the run. When it lies below v, the top moves so that
            // the page keeps its length: s = 10, t = 0 and v = 9 give a top of 1.
            SelectRun(s);
            if (::IsWindow(m_hWnd) && s > v)
                SetTopIndex(s + t - v);
        }
        return 1;
    default:
        return HandleKey(nVirtKey, nRepeat, nFlags);
    }
}

// ---- Window procedure ----

LRESULT CVzPopupUndoRedoListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message number is known only at run time, so it is tested here and not in the
    // switch.
    if (message == CVzPopupControlMenuWnd::g_nMsgControlInputRetranslate && wParam) {
        using Data = CVzPopupControlMenuWnd::ControlInputRetranslateData;
        const auto& data = *reinterpret_cast<const Data*>(wParam);
        if (data.nKind == Data::kKeyDown)
            return HandleRunKey(data.nVirtKey, data.nRepeat, data.nMessageOrFlags);
        if (data.nKind == Data::kMouseMove)
            return HandleMove(data);
        if (data.nKind != Data::kMouseWheel)
            return 0;
        // The wheel scrolls only; the pointer's item, taken afterwards, sets the run.
        const HWND hWnd = m_hWnd;
        SetRedraw(FALSE);
        const LRESULT lResult = HandleWheel(data);
        if (::IsWindow(hWnd)) {
            SetRedraw(TRUE);
            Invalidate();
        }
        return lResult;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The list's own press would toggle items; the run follows the pointer instead.
        if (GetCount() > 0) {
            // Capture keeps the moves and the release coming while the pointer is outside, which
            // the auto-scroll depends on.
            SetCapture();
            m_nPressFlags |= kPressedInside;
        }
        return 0;
    case WM_MOUSEMOVE:
        // The signed macros matter: a captured pointer above or left of the list has negative
        // coordinates.
        OnMouseMoveRun(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP: {
        StopScrollTimers();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The flag is read and cleared before the selection ends, because OnSelEndOK can close the
        // list. A release without a press in the list ends nothing.
        const bool bPressed = (m_nPressFlags & kPressedInside) != 0;
        m_nPressFlags = 0;
        if (bPressed && GetCount() > 0)
            OnSelEndOK();
        return 0;
    }
    case WM_TIMER:
        if (wParam == kTimerScrollUp || wParam == kTimerScrollDown) {
            OnScrollTimer(wParam);
            return 0;
        }
        break;
    case WM_CANCELMODE:
        StopScrollTimers();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        OnSelEndCancel(false);
        return 0;
    case WM_DESTROY:
        StopScrollTimers();
        OnSelEndCancel(true);
        break;
    case WM_VSCROLL:
        // SB_ENDSCROLL moves nothing, so the run has nothing to follow.
        if (LOWORD(wParam) != SB_ENDSCROLL)
            return ScrollWithRun(message, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area, so erasing first would only flicker.
        return 1;
    case WM_PAINT: {
        // The list's own painting, over the theme's window colour, without flicker.
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(rcClient);
        CVzMemoryDC memory(&dc, &rcClient);
        CVzPaintManager* pPM = GetPaintManager();
        memory.FillSolidRect(rcClient,
                             pPM ? pPM->ColorByIndex(COLOR_WINDOW, this) : ::GetSysColor(COLOR_WINDOW));
        // Given a device context in wParam, the system list box draws its items into it and starts
        // no paint of its own.
        DefWindowProc(WM_PAINT, WPARAM(memory.GetSafeHdc()), 0);
        return 0;
    }
    default:
        break;
    }
    return CVzPopupInplaceListBox::WindowProc(message, wParam, lParam);
}
