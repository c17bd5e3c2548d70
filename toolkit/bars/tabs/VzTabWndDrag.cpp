// CVzTabWnd drag reordering: whether an item may be dragged, and the modal loop that moves it either at
// once over its neighbours or, in marker mode, to an insertion mark when the button is released.
#include "toolkit/bars/tabs/VzTabWnd.h"

#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"
#include "toolkit/bars/docking/dynamic/VzDynamicMDIChildWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"

#include <algorithm>

namespace {

constexpr UINT kDragCursorId = 30211;
// The grab offset keeps this far inside the dragged item.
constexpr int kGrabInsetX = 5, kGrabInsetY = 3;

// Messages that end the drag once they are dispatched.
bool EndsDrag(const MSG& msg, HWND hWnd)
{
    switch (msg.message) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
    case WM_LBUTTONUP:
        return true;
    // A capture change naming the strip itself only means it took the capture again; a handover to
    // another window, or to none, ends the drag.
    case WM_CAPTURECHANGED:
        return HWND(msg.lParam) != hWnd;
    default:
        // The second range starts above WM_LBUTTONDBLCLK, so mouse moves and left presses don't
        // end the drag, while right, middle and wheel input does.
        return (msg.message >= WM_NCLBUTTONDOWN && msg.message <= WM_NCMBUTTONDBLCLK) ||
               (msg.message >= WM_RBUTTONDOWN && msg.message <= WM_MOUSEWHEEL);
    }
}

} // namespace

bool CVzTabWnd::CanStartItemDrag(int nIndex)
{
    const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    if (!pItem || !(m_dwTabWndStyle & kStyleItemDragging) || (m_dwTabWndStyle & kStyleGroupMode))
        return false;
    // Item data that is no live window handle leaves the item free to be dragged.
    HWND hWndPage = HWND(pItem->GetData());
    if (!::IsWindow(hWndPage))
        return true;
    // A dynamic bar's document: its site may refuse the drag (and tear the document out instead).
    CWnd* pPage = CWnd::FromHandlePermanent(hWndPage);
    // The bar is looked up by the frame's child window, while the site is still found from the
    // frame itself.
    if (pPage && pPage->IsKindOf(RUNTIME_CLASS(CVzDynamicMDIChildWnd))) {
        hWndPage = ::GetWindow(hWndPage, GW_CHILD);
        if (!hWndPage)
            return true;
    }
    CVzDynamicBarSite* pSite =
        pPage ? CVzDynamicBarSite::stat_FindBarSiteForWnd(pPage) : CVzDynamicBarSite::stat_FindBarSite(hWndPage);
    CVzDynamicControlBar* pBar = pSite ? pSite->FindBarByChildWnd(hWndPage) : nullptr;
    return !pBar || !pSite->IsDocumentTabDragVetoed(pBar, this, nIndex);
}

// Returns false only when the drag never began; a drag that moved nothing still returns true.
// nIndex follows the item as it moves.
bool CVzTabWnd::TrackItemDrag(int nIndex)
{
    if (IsItemDragging() || !GetItemAt(nIndex))
        return false;
    const bool bMarker = (m_dwTabWndStyleEx & kStyleExDragMarker) != 0;
    const bool bDragWindow = bMarker && (m_dwTabWndStyleEx & kStyleExDragWindow);
    CVzContentExpandWnd wndDrag, wndMarker;
    const CRect rcItem = GetItemClientRect(GetItemAt(nIndex));
    CPoint ptGrab;
    ::GetCursorPos(&ptGrab);
    {
        CRect rcScreen = rcItem;
        ClientToScreen(&rcScreen);
        ptGrab -= rcScreen.TopLeft();
        // Example: in an item 80 wide, a grab at x 2 becomes 5 and one at 79 becomes 75.
        ptGrab.x = std::min(std::max(ptGrab.x, LONG(kGrabInsetX)), LONG(rcItem.Width() - kGrabInsetX));
        ptGrab.y = std::min(std::max(ptGrab.y, LONG(kGrabInsetY)), LONG(rcItem.Height() - kGrabInsetY));
    }
    HCURSOR hCursor = nullptr;
    if (bDragWindow) {
        // Fails before the capture and m_bItemDragging are set, so there is nothing to undo.
        if (!wndDrag.ShowOver(rcItem, this, CVzContentExpandWnd::kDragImageFlags))
            return false;
    } else {
        hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kDragCursorId));
    }
    // Dispatched messages may destroy the strip, so the handle is kept in a local and tested
    // before members are used again.
    const HWND hWnd = m_hWnd;
    SetMouseCapture(hWnd);
    m_bItemDragging = true;
    int nInsertPos = -1;
    CPoint ptLastScreen(-1, -1);
    for (;;) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        // The quit message is posted again with its exit code so that the outer message loop ends
        // too.
        if (msg.message == WM_QUIT) {
            ::GetMessage(&msg, nullptr, 0, 0);
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        if (!::IsWindow(hWnd) || ::GetCapture() != hWnd) {
            break;
        }
        if (msg.message == WM_SETCURSOR && hCursor) {
            ::PeekMessage(&msg, msg.hwnd, WM_SETCURSOR, WM_SETCURSOR, PM_REMOVE);
            ::SetCursor(hCursor);
            continue;
        }
        // Everything but the strip's own mouse moves is dispatched as usual, which keeps painting
        // and the scroll timer running during the drag.
        if (msg.message != WM_MOUSEMOVE || msg.hwnd != hWnd) {
            ::GetMessage(&msg, nullptr, 0, 0);
            const bool bEnd = EndsDrag(msg, hWnd);
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            if (bEnd)
                break;
            continue;
        }
        ::PeekMessage(&msg, hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
        if (hCursor)
            ::SetCursor(hCursor);
        // The casts keep the sign: under capture a point left of the strip arrives as 0xFFFB and
        // must read as -5, not 65531.
        CPoint point(short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)));
        Invalidate();
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (bDragWindow && ptScreen != ptLastScreen && wndDrag.GetSafeHwnd()) {
            wndDrag.SetWindowPos(&wndTop, ptScreen.x - ptGrab.x, ptScreen.y - ptGrab.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOACTIVATE);
            ::RedrawWindow(wndDrag.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        ptLastScreen = ptScreen;
        CRect rcClient;
        GetClientRect(&rcClient);
        const bool bHorz = IsHorizontal();
        const int nAlong = bHorz ? point.x : point.y;
        const int nStart = bHorz ? rcClient.left : rcClient.top;
        const int nEnd = bHorz ? rcClient.right : rcClient.bottom;
        bool bScrollStarted = false;
        // Past either end the strip scrolls towards the cursor; coming back inside drops the
        // scrolling still pending.
        if (nAlong < nStart || nAlong >= nEnd) {
            if (!IsAutoScrolling()) {
                ScrollStrip(nAlong < nStart ? -1 : 1, true);
                bScrollStarted = IsAutoScrolling();
            }
        } else if (IsAutoScrolling()) {
            m_nScrollPending = 0;
            KillTimer(kTimerScroll);
        }
        const int nTarget = HitTest(point);
        if (!bMarker) {
            if (bScrollStarted || nTarget < 0 || nTarget == nIndex)
                continue;
            // Stops two unequal neighbours from swapping back and forth. Say a 40 wide item at 0
            // passes a 100 wide one at 40 with the cursor at 50: the wide one now covers 0 to 100
            // and is hit again, but 50 still lies in its old place, 40 to 140, so nothing moves.
            if (m_rcLastDragSwap.PtInRect(point) && std::abs(nTarget - nIndex) < 2)
                continue;
            // Read before the move, while the target still stands in its old place.
            m_rcLastDragSwap = GetItemClientRect(GetItemAt(nTarget));
            if (MoveItem(nIndex, nTarget, true)) {
                nIndex = nTarget;
                SelectItem(nTarget, false, false);
            } else {
                m_rcLastDragSwap.SetRectEmpty();
            }
            continue;
        }
        int nPos = -1;
        CRect rcMarker;
        if (!bScrollStarted && nTarget >= 0 && nTarget != nIndex) {
            const CRect rcTarget = GetItemClientRect(GetItemAt(nTarget));
            const int nMiddle = bHorz ? rcTarget.CenterPoint().x : rcTarget.CenterPoint().y;
            const bool bAfter = nAlong >= nMiddle;
            // A position names the gap before the item of that index, so the item count means the
            // end. Over item 3, the first half gives 3 and the second half 4.
            nPos = bAfter ? nTarget + 1 : nTarget;
            rcMarker = rcTarget;
            if (bHorz)
                rcMarker.left = rcMarker.right = bAfter ? rcTarget.right : rcTarget.left;
            else
                rcMarker.top = rcMarker.bottom = bAfter ? rcTarget.bottom : rcTarget.top;
            // Right before or after the dragged item the order would not change.
            if (nPos == nIndex || nPos == nIndex + 1)
                nPos = -1;
        }
        if (nPos < 0) {
            wndMarker.Dismiss();
        } else if (nPos != nInsertPos) {
            wndMarker.ShowOver(rcMarker, this, CVzContentExpandWnd::kDropMarkerFlags);
            // The marker has just been shown, so the drag window is raised above it again.
            if (wndDrag.GetSafeHwnd())
                wndDrag.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        nInsertPos = nPos;
    }
    wndDrag.Dismiss();
    wndMarker.Dismiss();
    if (::IsWindow(hWnd)) {
        int nFinal = nIndex;
        if (bMarker && nInsertPos >= 0) {
            // Taking the item out shifts later ones down by one: item 1 dropped at gap 4 ends at
            // index 3, while item 3 dropped at gap 0 ends at 0.
            nFinal = nIndex < nInsertPos ? nInsertPos - 1 : nInsertPos;
            MoveItem(nIndex, nFinal, false);
        }
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        m_nPressCode = -1;
        m_nScrollPending = 0;
        m_rcLastDragSwap.SetRectEmpty();
        KillTimer(kTimerScroll);
        m_nStateFlags |= kStateLayoutDirty;
        UpdateTabWnd(true);
        // The clamp covers items removed while the loop ran; with none left it yields -1, which
        // clears the selection.
        if (bMarker && nInsertPos >= 0)
            SelectItem(std::min(nFinal, GetItemCount() - 1), false, false);
        m_bItemDragging = false;
    }
    return true;
}
