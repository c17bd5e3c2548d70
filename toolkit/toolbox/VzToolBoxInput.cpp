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
constexpr UINT kArrowPeriodMs = 50;
constexpr int kEmptyStep = 5, kTinyItemStep = 17;
constexpr UINT kEditorId = 32766;

// The rename editor: Enter applies, Escape cancels, losing the focus to the toolbox applies and to any
// other window cancels.
class CItemTextEditWnd : public CEdit
{
public:
    explicit CItemTextEditWnd(CVzToolBoxWnd& box) : m_box(box) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                m_box.EndItemEdit(wParam == VK_RETURN);
                return 0;
            }
            if (wParam == VK_TAB)
                return 0;
            break;
        case WM_CHAR:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)
                return 0;
            break;
        case WM_KILLFOCUS:
            m_box.EndItemEdit(HWND(wParam) == m_box.GetSafeHwnd());
            break;
        default:
            break;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }

private:
    CVzToolBoxWnd& m_box;
};
} // namespace

// ---- Rename ----

bool CVzToolBoxWnd::EditItemText(TOOLBOX_ITEM_DATA* pItem)
{
    if (!pItem || pItem == &m_root || !m_hWnd || !IsWindowVisible())
        return false;
    EndItemEdit(false);
    const DWORD dwNeeded = TOOLBOX_ITEM_DATA::kEditable | TOOLBOX_ITEM_DATA::kVisible;
    const bool bListItem = pItem->IsItem() && pItem->m_pParent == m_pActiveGroup &&
                           (m_pActiveGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kList);
    if ((pItem->m_dwFlags & dwNeeded) != dwNeeded || !(pItem->IsGroup() || bListItem))
        return false;
    SetFocus();
    if (pItem->IsItem() && !(pItem->m_dwFlags & TOOLBOX_ITEM_DATA::kSelected)) {
        pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kSelected, 0);
        InvalidateLayout(true, true);
    }
    RecalcLayout(false, 0);
    CRect rect;
    if (!GetItemRect(rect, pItem))
        return false;
    rect.DeflateRect(3, 2);
    if (!pItem->m_icon.IsEmpty())
        rect.left += pItem->m_icon.GetSize().cx + 3;
    rect.IntersectRect(rect, m_rcLayout);
    if (rect.Width() <= 9 || rect.Height() <= 9)
        return false;
    auto* pEdit = new CItemTextEditWnd(*this);
    if (!pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, rect, this, kEditorId)) {
        delete pEdit;
        return false;
    }
    pEdit->SetFont(CFont::FromHandle(GetItemFont(pItem)));
    pEdit->SetWindowText(pItem->m_strText);
    pEdit->SetSel(0, -1);
    m_hWndEditor = pEdit->GetSafeHwnd();
    m_pEditedItem = pItem;
    pEdit->ShowWindow(SW_SHOW);
    pEdit->SetFocus();
    return true;
}

void CVzToolBoxWnd::EndItemEdit(bool bApply)
{
    const HWND hWndEditor = m_hWndEditor;
    TOOLBOX_ITEM_DATA* pItem = m_pEditedItem;
    if (!hWndEditor)
        return;
    // Runs once: the focus moves below, which reports the end again.
    m_hWndEditor = nullptr;
    m_pEditedItem = nullptr;
    if (bApply && pItem) {
        CString strText;
        CWnd::FromHandle(hWndEditor)->GetWindowText(strText);
        // A blank name would leave a node nobody can find again: the old name stays.
        if (!CString(strText).Trim().IsEmpty()) {
            pItem->SetText(strText);
            InvalidateLayout(true, false);
        }
    }
    if (::GetFocus() == hWndEditor)
        SetFocus();
    ::DestroyWindow(hWndEditor);
}

// ---- Mouse ----

int CVzToolBoxWnd::GetScrollStep(bool bUp) const
{
    const TOOLBOX_ITEM_DATA* pFirst =
        m_pActiveGroup ? m_pActiveGroup->GetRelative(TOOLBOX_ITEM_DATA::kFirstChild, 0, true) : nullptr;
    const int nStep = !pFirst ? kEmptyStep : pFirst->m_size.cy < 1 ? kTinyItemStep : pFirst->m_size.cy + 1;
    return bUp ? -nStep : nStep;
}

bool CVzToolBoxWnd::DoMouseWheel(UINT nFlags, short zDelta, int x, int y)
{
    if (!m_hWnd || !IsWindowVisible() || !IsWindowEnabled())
        return false;
    if (m_dwToolBoxStyle & kStyleTreeMode) {
        const bool bHandled = CVzScrollWnd::DoMouseWheel(nFlags, zDelta, x, y);
        InvalidateLayout(true, false);
        return bHandled;
    }
    const bool bUp = zDelta > 0;
    if (!CanScrollActive(bUp))
        return false;
    const int nOld = m_nActiveScroll;
    SetActiveScrollPos(m_nActiveScroll + GetScrollStep(bUp), false);
    if (m_nActiveScroll != nOld)
        InvalidateLayout(true, false);
    return true;
}

void CVzToolBoxWnd::OnButtonDown(CPoint point)
{
    if (m_hWndEditor)
        EndItemEdit(true);
    if (::GetFocus() != m_hWnd)
        FocusToolBox();
    RecalcLayout(false, 0);
    if (TOOLBOX_ITEM_DATA* pItem = HitTestItem(point.x, point.y)) {
        if (m_pPressed)
            m_pPressed->ModifyFlags(0, TOOLBOX_ITEM_DATA::kPressed);
        // A press on the selected item or the active caption renames it.
        const bool bRename = (pItem->m_dwFlags & (TOOLBOX_ITEM_DATA::kSelected | TOOLBOX_ITEM_DATA::kActive)) != 0;
        m_pPressed = pItem;
        m_ptPress = point;
        pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kPressed, 0);
        if (bRename && EditItemText(pItem)) {
            pItem->ModifyFlags(0, TOOLBOX_ITEM_DATA::kPressed);
            m_pPressed = nullptr;
            return;
        }
        SetCapture();
        InvalidateLayout(true, false);
        return;
    }
    const int nArrow = m_rcActiveUp.PtInRect(point) && CanScrollActive(true)       ? -1
                       : m_rcActiveDown.PtInRect(point) && CanScrollActive(false) ? 1
                                                                                  : 0;
    if (nArrow) {
        m_nPressedArrow = nArrow;
        InvalidateRect(nArrow < 0 ? m_rcActiveUp : m_rcActiveDown);
        SetCapture();
        OnArrowTimer();
        SetTimer(kTimerArrow, kArrowPeriodMs, nullptr);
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
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The area scrolls while the cursor stays on the pressed arrow.
    if (!(m_nPressedArrow < 0 ? m_rcActiveUp : m_rcActiveDown).PtInRect(pt))
        return;
    SetActiveScrollPos(m_nActiveScroll + GetScrollStep(m_nPressedArrow < 0), true);
}

void CVzToolBoxWnd::OnButtonUp(CPoint point)
{
    if (m_hWndEditor)
        return;
    if (m_nPressedArrow) {
        KillTimer(kTimerArrow);
        InvalidateRect(m_nPressedArrow < 0 ? m_rcActiveUp : m_rcActiveDown);
        m_nPressedArrow = 0;
    } else if (TOOLBOX_ITEM_DATA* pPressed = m_pPressed) {
        pPressed->ModifyFlags(0, TOOLBOX_ITEM_DATA::kPressed);
        m_pPressed = nullptr;
        if (HitTestItem(point.x, point.y) == pPressed) {
            const HWND hWnd = m_hWnd;
            if ((m_dwToolBoxStyle & kStyleTreeMode) && pPressed->IsGroup()) {
                ExpandGroup(pPressed, 3, true, true);
            } else {
                ActivateItem(pPressed, true, true);
                OnItemClick(pPressed);
            }
            // The click may have destroyed the window.
            if (!::IsWindow(hWnd))
                return;
        }
        InvalidateLayout(true, false);
    }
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
    const bool bOver = ::WindowFromPoint(pt) == m_hWnd;
    ScreenToClient(&pt);
    if (!bOver || HitTestItem(pt.x, pt.y) != m_pHovered) {
        KillTimer(kTimerHover);
        m_pHovered->ModifyFlags(0, TOOLBOX_ITEM_DATA::kHovered);
        Invalidate();
    }
}

void CVzToolBoxWnd::CancelTracking()
{
    EndItemEdit(false);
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
            EditItemText(pItem);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (m_pPressed && !m_hWndEditor) {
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
        // A group switch moves every node: the hover waits for its end.
        if (!m_pPressed && !m_nPressedArrow && m_nAnimationPercent < 0 && IsHoverTrackingAllowed()) {
            TOOLBOX_ITEM_DATA* pItem = HitTestItem(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (pItem != m_pHovered) {
                // The timer notices the cursor leaving the window, which sends no move.
                if (pItem && !m_pHovered)
                    SetTimer(kTimerHover, kHoverPeriodMs, nullptr);
                if (pItem)
                    pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kHovered, 0);
                else
                    m_pHovered->ModifyFlags(0, TOOLBOX_ITEM_DATA::kHovered);
                Invalidate();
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
        if (message == WM_CANCELMODE || (HWND(lParam) != m_hWnd && (m_pPressed || m_nPressedArrow)))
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
        EndItemEdit(false);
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
