// CVzToolBoxWnd: the mouse (presses and releases on nodes and on the arrows, the wheel), cancel mode
// and the in-place rename editor.
#include "toolkit/toolbox/VzToolBoxWnd.h"

#include "framework/include/AfxWindowsX.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <algorithm>

namespace
{
constexpr UINT_PTR kTimerHover = 101, kTimerArrow = 102;
constexpr UINT kHoverPeriodMs = 50;
constexpr UINT kArrowPeriodOverItemsMs = 50, kArrowPeriodEmptyMs = 20;
constexpr int kEmptyStep = 5, kTinyItemStep = 17;
} // namespace

// ---- Mouse ----

int CVzToolBoxWnd::GetScrollStep(bool bUp, int) const
{
    const TOOLBOX_ITEM_DATA* pFirst =
        m_pActiveGroup ? m_pActiveGroup->GetRelative(TOOLBOX_ITEM_DATA::kFirstChild, 0, true) : nullptr;
    const int nStep = !pFirst ? kEmptyStep : pFirst->m_size.cy < 1 ? kTinyItemStep : pFirst->m_size.cy + 1;
    return bUp ? -nStep : nStep;
}

UINT CVzToolBoxWnd::GetAutoScrollPeriod(bool) const
{
    const bool bItems = m_pActiveGroup && m_pActiveGroup->GetRelative(TOOLBOX_ITEM_DATA::kFirstChild, 0, true);
    return bItems ? kArrowPeriodOverItemsMs : kArrowPeriodEmptyMs;
}

bool CVzToolBoxWnd::HandleMouseWheel(UINT nFlags, short zDelta, bool bFromWheel)
{
    if (!m_hWnd || !IsWindowVisible() || !IsWindowEnabled())
        return false;
    const bool bTree = (m_dwToolBoxStyle & kStyleTreeMode) != 0;
    // The accordion hides a bar left over from tree mode by laying out again.
    if (!bTree && IsScrollBarVisible(false))
        InvalidateLayout(false, false);
    if (!bFromWheel) {
        CPoint pt;
        ::GetCursorPos(&pt);
        const HWND hWndUnder = ::WindowFromPoint(pt);
        if (hWndUnder != m_hWnd && hWndUnder != m_wndContentExpand.GetSafeHwnd())
            return false;
    }
    if (nFlags & MK_CONTROL) {
        SelectNextGroup(zDelta > 0);
        return true;
    }
    if (bTree)
        return false;
    int nStep;
    if (zDelta > 0 && CanScrollActive(true))
        nStep = GetScrollStep(true, 0);
    else if (zDelta < 0 && CanScrollActive(false))
        nStep = GetScrollStep(false, 0);
    else
        return false;
    if (nStep == 0)
        return true;
    SendMessage(WM_CANCELMODE);
    const int nOld = m_nActiveScroll;
    m_nActiveScroll = std::clamp(m_nActiveScroll + nStep, 0, m_nActiveScrollMax);
    if (m_nActiveScroll != nOld)
        InvalidateLayout(true, false);
    return true;
}

bool CVzToolBoxWnd::DoMouseWheel(UINT nFlags, short zDelta, int x, int y)
{
    if (HandleMouseWheel(nFlags, zDelta, true))
        return true;
    if (!CVzScrollWnd::DoMouseWheel(nFlags, zDelta, x, y))
        return false;
    // The tree's nodes follow the bar's new position.
    InvalidateLayout(true, false);
    return true;
}

void CVzToolBoxWnd::OnButtonDown(CPoint point)
{
    // With the capture held, a press in the editor reaches the toolbox: it is the editor's.
    if (m_hWndEditor) {
        CRect rcEditor;
        ::GetWindowRect(m_hWndEditor, rcEditor);
        ScreenToClient(rcEditor);
        if (rcEditor.PtInRect(point))
            return;
    }
    // The editor, losing the focus to the toolbox, applies its text.
    if (::GetFocus() != m_hWnd)
        FocusToolBox();
    DestroyItemEditor(m_hWndEditor);
    m_ptPress = CPoint(-1, -1);
    RecalcLayout(false, 0);
    if (TOOLBOX_ITEM_DATA* pItem = HitTestItem(point.x, point.y)) {
        if (m_pPressed) {
            m_pPressed->ModifyFlags(0, TOOLBOX_ITEM_DATA::kPressed);
        } else if ((pItem->m_dwFlags & (TOOLBOX_ITEM_DATA::kSelected | TOOLBOX_ITEM_DATA::kActive)) &&
                   RenameOnClick(pItem)) {
            // The editor takes the press: a capture kept meanwhile would hold every click until the
            // edit ends, and the next press would find the node still pressed.
            return;
        }
        m_ptPress = point;
        m_pPressed = pItem;
        pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kPressed, 0);
        SetCapture();
        InvalidateLayout(true, false);
        return;
    }
    const int nArrow = m_rcActiveDown.PtInRect(point) && CanScrollActive(false) ? 1
                       : m_rcActiveUp.PtInRect(point) && CanScrollActive(true)  ? -1
                                                                                : 0;
    if (nArrow) {
        m_nPressedArrow = nArrow;
        m_bArrowHeld = true;
        m_nAutoScrollTicks = 0;
        InvalidateLayout(true, false);
        SetCapture();
        SetTimer(kTimerArrow, GetAutoScrollPeriod(nArrow < 0), nullptr);
    }
}

bool CVzToolBoxWnd::IsHoverTrackingAllowed() const
{
    return !m_hWndEditor && m_hWnd &&
           CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, ::GetActiveWindow(), true, true, true);
}

void CVzToolBoxWnd::OnArrowTimer()
{
    if (!m_nPressedArrow) {
        KillTimer(kTimerArrow);
        return;
    }
    const bool bUp = m_nPressedArrow < 0;
    const CRect rcArrow = bUp ? m_rcActiveUp : m_rcActiveDown;
    if (rcArrow.IsRectEmpty()) {
        KillTimer(kTimerArrow);
        SendMessage(WM_CANCELMODE);
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // Off the arrow the area rests and the arrow looks raised; back on it the steps resume with the
    // next tick.
    if (!rcArrow.PtInRect(pt)) {
        if (m_bArrowHeld) {
            m_bArrowHeld = false;
            m_nAutoScrollTicks = 0;
            InvalidateLayout(true, false);
        }
        return;
    }
    if (!m_bArrowHeld) {
        m_bArrowHeld = true;
        InvalidateLayout(true, false);
        return;
    }
    const int nOld = m_nActiveScroll;
    m_nActiveScroll = std::clamp(m_nActiveScroll + GetScrollStep(bUp, m_nAutoScrollTicks), 0, m_nActiveScrollMax);
    ++m_nAutoScrollTicks;
    if (m_nActiveScroll != nOld)
        InvalidateLayout(true, false);
}

void CVzToolBoxWnd::OnButtonUp(CPoint point)
{
    if (m_hWndEditor)
        return;
    if (TOOLBOX_ITEM_DATA* pPressed = m_pPressed) {
        pPressed->ModifyFlags(0, TOOLBOX_ITEM_DATA::kPressed);
        m_pPressed = nullptr;
        if (HitTestItem(point.x, point.y) == pPressed) {
            const HWND hWnd = m_hWnd;
            if ((m_dwToolBoxStyle & kStyleTreeMode) && pPressed->IsGroup()) {
                ExpandGroup(pPressed, 3, true, !IsScrollBarVisible(false));
            } else {
                ActivateItem(pPressed, true, true);
                OnItemClick(pPressed);
            }
            // The click may have destroyed the window.
            if (!::IsWindow(hWnd))
                return;
        } else {
            InvalidateLayout(true, false);
        }
    } else if (m_nPressedArrow) {
        KillTimer(kTimerArrow);
        m_nPressedArrow = 0;
        m_bArrowHeld = false;
        m_nAutoScrollTicks = 0;
        InvalidateLayout(true, false);
    } else {
        // A release that no press here began renames the selected item or the active caption.
        TOOLBOX_ITEM_DATA* pItem = HitTestItem(point.x, point.y);
        if (pItem && (pItem->m_dwFlags & (TOOLBOX_ITEM_DATA::kSelected | TOOLBOX_ITEM_DATA::kActive)) &&
            m_nAnimationPercent < 0)
            RenameOnClick(pItem);
    }
    m_ptPress = CPoint(-1, -1);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CVzToolBoxWnd::OnHoverTimer()
{
    if (!m_pHovered) {
        KillTimer(kTimerHover);
        return;
    }
    if (m_pPressed || m_nPressedArrow)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!m_rcLayout.PtInRect(pt) || HitTestItem(pt.x, pt.y) != m_pHovered) {
        KillTimer(kTimerHover);
        SendMessage(WM_CANCELMODE);
    }
}

void CVzToolBoxWnd::CancelTracking()
{
    DestroyItemEditor(m_hWndEditor);
    const bool bReset = m_pHovered || m_pPressed || m_nPressedArrow;
    if (m_pHovered)
        m_pHovered->ModifyFlags(0, TOOLBOX_ITEM_DATA::kHovered);
    if (m_pPressed) {
        m_pPressed->ModifyFlags(0, TOOLBOX_ITEM_DATA::kPressed);
        m_pPressed = nullptr;
    }
    if (m_nPressedArrow) {
        KillTimer(kTimerArrow);
        m_nPressedArrow = 0;
        m_bArrowHeld = false;
        m_nAutoScrollTicks = 0;
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_ptPress = CPoint(-1, -1);
    HideTips();
    InvalidateLayout(false, false);
    Invalidate();
    if (bReset && m_hWnd)
        StartFrameRedraw();
}

void CVzToolBoxWnd::ForgetHover()
{
    if (m_pHovered)
        m_pHovered->ModifyFlags(0, TOOLBOX_ITEM_DATA::kHovered);
}

void CVzToolBoxWnd::StopNodeAnimations()
{
    for (INT_PTR i = 0; i < m_animationSite.GetAnimationClientCount(); ++i) {
        CVzAnimationClient* pClient = m_animationSite.GetAnimationClientAt(i);
        m_animationSite.StopAnimation(pClient);
        pClient->EmptyStateImages();
    }
}

void CVzToolBoxWnd::StartFrameRedraw()
{
    SetTimer(kTimerFrameRedraw, 1, nullptr);
}

bool CVzToolBoxWnd::IsTracking() const
{
    return m_pHovered || m_pPressed || m_nPressedArrow;
}

LRESULT CVzToolBoxWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        OnButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONDBLCLK:
        if (TOOLBOX_ITEM_DATA* pItem = HitTestItem(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            RenameOnClick(pItem);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        // A group switch moves every node under the cursor: moves wait for its end, as for the editor's.
        if (m_hWndEditor || m_nAnimationPercent >= 0)
            return 0;
        if (m_pPressed) {
            const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            TOOLBOX_ITEM_DATA* pPressed = m_pPressed;
            const CPoint ptPress = m_ptPress;
            if (IsItemDragStart(pPressed, ptPress.x, ptPress.y, point.x, point.y, UINT(wParam))) {
                m_ptPress = CPoint(-1, -1);
                SendMessage(WM_CANCELMODE);
                OnItemDragStart(pPressed, ptPress.x, ptPress.y, point.x, point.y, UINT(wParam));
            }
            return 0;
        }
        if (!m_nPressedArrow && IsHoverTrackingAllowed()) {
            TOOLBOX_ITEM_DATA* pItem = HitTestItem(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (pItem != m_pHovered) {
                // The timer notices the cursor leaving the window, which sends no move.
                if (pItem && !m_pHovered)
                    SetTimer(kTimerHover, kHoverPeriodMs, nullptr);
                if (pItem) {
                    pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kHovered, 0);
                    Invalidate();
                } else {
                    m_pHovered->ModifyFlags(0, TOOLBOX_ITEM_DATA::kHovered);
                    SendMessage(WM_CANCELMODE);
                }
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam == kTimerArrow) {
            OnArrowTimer();
            return 0;
        }
        if (wParam == kTimerHover) {
            OnHoverTimer();
            return 0;
        }
        if (wParam == kTimerFrameRedraw) {
            // A floating palette's frame shows the state of its toolbox once the change is over.
            KillTimer(kTimerFrameRedraw);
            RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return 0;
        }
        if (m_animationSite.OnAnimationTimer(UINT(wParam)))
            return 0;
        break;
    case WM_ACTIVATEAPP:
        if (!wParam)
            SendMessage(WM_CANCELMODE);
        break;
    case WM_KILLFOCUS:
        // Focus kept inside the toolbox (its editor) leaves the tracking alone.
        if (IsTracking() && !(wParam && (::IsChild(m_hWnd, HWND(wParam)) ||
                                        (m_hWndEditor && ::IsChild(m_hWndEditor, HWND(wParam))))))
            SendMessage(WM_CANCELMODE);
        break;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        // Another window taking the mouse ends the hover too: no move reaches the toolbox meanwhile.
        if (message == WM_CANCELMODE || (HWND(lParam) != m_hWnd && IsTracking()))
            CancelTracking();
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_NOTIFY:
        // The own tip shows above every other window.
        if (reinterpret_cast<NMHDR*>(lParam)->hwndFrom == m_wndToolTip.GetSafeHwnd() &&
            reinterpret_cast<NMHDR*>(lParam)->code == TTN_SHOW)
            m_wndToolTip.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    case WM_KEYDOWN:
        if (HandleKeyDown(UINT(wParam)))
            return 0;
        break;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW: {
        const LRESULT lResult = CVzScrollWnd::WindowProc(message, wParam, lParam);
        // Nodes under a pointer that stays put move away: the tracking ends with the old places.
        if (m_hWnd && IsWindowVisible()) {
            SendMessage(WM_CANCELMODE);
            InvalidateLayout(true, message != WM_SHOWWINDOW);
        }
        return lResult;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // The nodes move: their fades, captured where they were, end.
        ForgetHover();
        StopNodeAnimations();
        const LRESULT lResult = CVzScrollWnd::WindowProc(message, wParam, lParam);
        DestroyItemEditor(m_hWndEditor);
        InvalidateLayout(false, false);
        return lResult;
    }
    case WM_DESTROY:
    case WM_NCDESTROY:
        ForgetHover();
        StopNodeAnimations();
        if (message == WM_DESTROY)
            CancelTracking();
        break;
    default:
        break;
    }
    // The content-expand pop-up asks for the hovered node's picture.
    if (message == CVzContentExpandWnd::g_nMsgPaintItemContent) {
        if (!m_pHovered)
            return 0;
        auto* pData = reinterpret_cast<CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
        PaintItem(m_pHovered, pData->m_rcItem, *pData->m_pDC);
        return 1;
    }
    return CVzScrollWnd::WindowProc(message, wParam, lParam);
}
