// CVzGridWnd sections: the sort orders in inner numbers, sorting with a merged order, the header
// cells' sort arrows, a header press that sorts, and the focus following lines the provider moves.
// The provider compares and reorders; the grid translates between its numbers and the provider's.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/grid/cells/model/VzGridCell.h"

#include <cstdlib>
#include <functional>

#include "framework/include/AfxWindowsX.h"

namespace {

// The provider's reserved outer lines of the key axis: columns key the row order.
ULONG ReservedKeyLines(CVzGridDataProvider& provider, bool bColumns)
{
    // Both counts come back from one call, and the caller's flag then picks the one for the key
    // axis.
    ULONG nColumns = 0, nRows = 0;
    provider.GetOuterCellReserve(&nColumns, &nRows);
    // When columns are being ordered their keys are rows, so the row reserve is the one that
    // shifts the numbers; when rows are ordered it is the column reserve.
    return bColumns ? nRows : nColumns;
}

} // namespace

// ---- Orders ----

bool CVzGridWnd::GetSortOrder(bool bColumns, CVzGridDataSortOrder& order)
{
    // Cleared before the first exit, so a caller that gets false holds an empty order and not a
    // stale one.
    order.RemoveAll();
    CVzGridDataProvider* pProvider = GetDataProvider();
    CVzGridDataSortOrder current;
    if (!pProvider || !pProvider->CopySortOrder(current, bColumns))
        return false;
    const int nReserved = int(ReservedKeyLines(*pProvider, bColumns));
    // Provider numbers start with the reserved lines, inner numbers start after them. With 2
    // reserved lines, provider key 5 becomes inner key 3, while a key of 0 or 1 has no inner
    // number and is left out.
    for (int i = 0; i < current.GetCount(); ++i) {
        const VzGridSortItem& item = current.GetAt(i);
        if (item.m_nIndex >= nReserved)
            order.Add(item.m_nIndex - nReserved, item.IsAscending());
    }
    return true;
}

// Builds the wanted order in inner numbers, shifts it to provider numbers, lets the provider sort
// and then moves the header arrows. False means that the order named a key twice, that there was
// no provider or no readable current order, or that the provider declined.
bool CVzGridWnd::SortData(bool bColumns, const CVzGridDataSortOrder& order, bool bAdd, bool bInvert,
                          bool bRedraw)
{
    if (!order.HasNoDuplicates())
        return false;
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    const int nReserved = int(ReservedKeyLines(*pProvider, bColumns));
    CVzGridDataSortOrder current;
    // The current order is needed in both modes: to merge into or invert, and later to take the
    // arrows off the old keys.
    if (!GetSortOrder(bColumns, current))
        return false;
    CVzGridDataSortOrder merged;
    if (bAdd) {
        merged = current;
        // A key already present keeps its place and takes the new (or, inverted, the other) direction.
        CVzGridDataSortOrder rebuilt;
        // With keys 3 ascending and 5 descending in force, adding key 5 with bInvert gives 3
        // ascending, 5 ascending: the position stays, and the direction passed in for 5 is
        // ignored.
        for (int i = 0; i < merged.GetCount(); ++i) {
            VzGridSortItem item = merged.GetAt(i);
            for (int k = 0; k < order.GetCount(); ++k) {
                if (order.GetAt(k).m_nIndex == item.m_nIndex) {
                    const bool bAscending = bInvert ? !item.IsAscending() : order.GetAt(k).IsAscending();
                    item.m_nFlags = bAscending ? VzGridSortItem::kAscending : 0;
                    break;
                }
            }
            rebuilt.Add(item.m_nIndex, item.IsAscending());
        }
        // Keys that were not in the order yet go behind the existing ones, in the direction the
        // caller gave; bInvert has no effect on them.
        for (int k = 0; k < order.GetCount(); ++k)
            if (rebuilt.IndexOfColumn(order.GetAt(k).m_nIndex) < 0)
                rebuilt.Add(order.GetAt(k).m_nIndex, order.GetAt(k).IsAscending());
        merged = rebuilt;
    } else {
        merged = order;
        // A replacing sort inverts only if the old and the new order are the same single key. If
        // column 4 is sorted ascending and is asked for again, it becomes descending; with any
        // other combination the new order is taken as given.
        if (bInvert && current.GetCount() == 1 && order.GetCount() == 1 &&
            current.GetAt(0).m_nIndex == order.GetAt(0).m_nIndex) {
            merged.RemoveAll();
            merged.Add(order.GetAt(0).m_nIndex, !current.GetAt(0).IsAscending());
        }
    }
    // Back to provider numbers, the reverse of the shift in GetSortOrder: inner key 3 with 2
    // reserved lines is provider key 5.
    CVzGridDataSortOrder provided;
    for (int i = 0; i < merged.GetCount(); ++i)
        provided.Add(merged.GetAt(i).m_nIndex + nReserved, merged.GetAt(i).IsAscending());
    const bool bSorted = pProvider->ApplySortOrder(provided, bColumns, this);
    // The old keys lose their arrows before the new keys get theirs. In the other order a key
    // present in both would end up without one. If the provider declines, the arrows stay as they
    // were.
    if (bSorted) {
        OnSortOrderChanged(bColumns, current, false);
        OnSortOrderChanged(bColumns, merged, true);
    }
    if (bRedraw && m_hWnd) {
        // A tip or an expanded cell would show a cell that is no longer there.
        if (bAdd) {
            HideTips();
            CWnd::CancelToolTips(FALSE);
        }
        // This runs for a declined sort as well, since only bRedraw and the window decide it.
        UpdateScrollBars();
        Invalidate(FALSE);
        UpdateWindow();
    }
    return bSorted;
}

// Sets or clears the arrow on every outer cell that heads one of the order's keys. Keys are inner
// numbers, so the call must come after the shift from provider numbers has been undone.
void CVzGridWnd::OnSortOrderChanged(bool bColumns, const CVzGridDataSortOrder& order, bool bSet)
{
    // The row order's keys are columns, shown by the cells of the top and bottom rows.
    const int nNear = bColumns ? GetOuterColumnCountLeft() : GetOuterRowCountTop();
    const int nFar = bColumns ? GetOuterColumnCountRight() : GetOuterRowCountBottom();
    if (order.IsEmpty() || nNear + nFar == 0)
        return;
    for (int i = 0; i < order.GetCount(); ++i) {
        const VzGridSortItem& item = order.GetAt(i);
        // An ascending key gets the arrow bit alone and a descending key gets both bits. Clearing
        // adds nothing, and both bits are named for removal either way, so a former descending
        // mark does not survive a change to ascending.
        const DWORD dwAdd =
            !bSet ? 0 : kVzCellStyleSortArrow | (item.IsAscending() ? 0 : DWORD(kVzCellStyleSortDescending));
        // The step of 2 visits -1, the left or top group, and 1, the right or bottom group, and
        // passes over 0, which stands for the inner area.
        for (int nSide = -1; nSide <= 1; nSide += 2) {
            const int nCount = nSide < 0 ? nNear : nFar;
            for (int nOuter = 0; nOuter < nCount; ++nOuter) {
                CVzGridCell* pCell = bColumns ? GetCell(nOuter, item.m_nIndex, nSide, 0)
                                              : GetCell(item.m_nIndex, nOuter, 0, nSide);
                if (pCell)
                    pCell->ModifyStyle(dwAdd, kVzCellStyleSortArrow | kVzCellStyleSortDescending);
            }
        }
    }
}

// ---- A header press that sorts ----

CVzGridCell* CVzGridWnd::g_pTrackedHeaderCell = nullptr;

// Runs a whole header press, from button down to its outcome, before returning. True means the
// press was dealt with, even if nothing was sorted; false means there was nothing to track.
bool CVzGridWnd::TrackHeaderCellClick(CVzGridCell* pCell, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                      const CVzGridDataSortOrder& order, bool bAdd, bool bColumns)
{
    const bool bDragAllowed = pCell && IsHeaderDragAllowed(*pCell, hit);
    // A press with no order to apply is still tracked if the header may be dragged.
    if (!pCell || !m_hWnd || (order.IsEmpty() && !bDragAllowed))
        return false;
    // One press at a time in the process: a press inside a press's loop is ignored.
    if (g_pTrackedHeaderCell)
        return true;
    g_pTrackedHeaderCell = pCell;
    // The cell may take the whole press over here. The static pointer has to be cleared on this
    // exit too, or later header presses would all be ignored.
    if (pCell->OnHeaderPressBegin(*this, hit, nButton, nKeyFlags)) {
        g_pTrackedHeaderCell = nullptr;
        return true;
    }
    // Kept in a local because the messages handled below can destroy the grid, after which no
    // member may be read.
    const HWND hWnd = m_hWnd;
    const bool bInOuterRows = hit.GetRowType() != 0;
    const bool bPressedLook = !(m_dwGridStyle2 & (bInOuterRows ? kNoPressedLookRows : kNoPressedLookColumns));
    m_hitPressedHeader = hit;
    if (m_dwGridStyle2 & kPressedLines)
        Invalidate(FALSE);
    // With the capture, moves and the release reach the grid even when the pointer has left it;
    // losing the capture ends the loop.
    SetCapture();
    const CPoint ptStart = hit.m_ptWhere;
    bool bReleasedInside = false, bDragStarted = false;
    const PressEnd end = RunHeaderPressLoop(pCell, hit, nButton, nKeyFlags, bDragAllowed, bPressedLook,
                                            bReleasedInside, bDragStarted);
    // The pointer is static, so it can be cleared even when the grid is gone; the members cannot
    // be touched until the result has been checked.
    g_pTrackedHeaderCell = nullptr;
    if (end == PressEnd::kGridGone)
        return true;
    // Something else may have taken the capture during the loop, and that one must be left alone.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    // The cell is asked first, and true from it suppresses both outcomes. Otherwise a started drag
    // wins, and a sort needs a release inside the cell. Sorting passes bInvert, so pressing the
    // same header again flips its direction.
    if (!pCell->OnHeaderPressEnd(*this, hit, nButton, nKeyFlags, bReleasedInside, bDragStarted)) {
        if (bDragStarted)
            DoHeaderCellDrag(pCell, hit, nButton, nKeyFlags, ptStart);
        else if (bReleasedInside && !order.IsEmpty())
            SortData(bColumns, order, bAdd, true, true);
    }
    // The cell's handler, the drag or the sort may have closed the window, so it is tested before
    // the member is read.
    if (::IsWindow(hWnd) && m_hitPressedHeader.m_nCellColumn >= 0) {
        m_hitPressedHeader.Reset();
        Invalidate(FALSE);
    }
    return true;
}

// Pulls messages itself until the button is released, a drag starts, another message ends the
// press or the capture is lost. The two output flags are set only on the release and the drag
// path, so they are never both true.
CVzGridWnd::PressEnd CVzGridWnd::RunHeaderPressLoop(CVzGridCell* pCell, const GridHitInfo& hit, int nButton,
                                                    UINT nKeyFlags, bool bDragAllowed, bool bPressedLook,
                                                    bool& bReleasedInside, bool& bDragStarted)
{
    const HWND hWnd = m_hWnd;
    const CPoint ptStart = hit.m_ptWhere;
    const bool bShiftHeld = ::GetKeyState(VK_SHIFT) < 0, bControlHeld = ::GetKeyState(VK_CONTROL) < 0;
    bool bInside = true;
    for (;;) {
        MSG msg;
        if (!NextGestureMessage(msg))
            return PressEnd::kEnded;
        // Idle work or a sent message may have run while waiting, so the window and the tracked
        // cell are checked again before the message is looked at.
        if (!::IsWindow(hWnd) || g_pTrackedHeaderCell != pCell)
            return ::IsWindow(hWnd) ? PressEnd::kEnded : PressEnd::kGridGone;
        const UINT m = msg.message;
        if (IsButtonRelease(m, nButton) && msg.hwnd == hWnd) {
            // The macros give signed values, which matters under capture: left of or above the
            // client area the coordinates are negative.
            bReleasedInside =
                hit.m_rcCellOuter.PtInRect(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam))) != FALSE;
            return PressEnd::kEnded;
        }
        if (m == WM_MOUSEMOVE && msg.hwnd == hWnd) {
            const CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            const bool bNowInside = hit.m_rcCellOuter.PtInRect(pt) != FALSE;
            // Only crossing the cell's edge changes the look and notifies the cell; moves that
            // stay on one side cause no repaint.
            if (bNowInside != bInside) {
                if (bPressedLook) {
                    if (bNowInside) {
                        m_hitPressedHeader = hit;
                        m_hitPressedHeader.m_ptWhere = pt;
                    } else {
                        m_hitPressedHeader.Reset();
                    }
                }
                pCell->OnHeaderPressChanged(*this, hit, nButton, nKeyFlags, bNowInside);
                if (!::IsWindow(hWnd))
                    return PressEnd::kGridGone;
                Invalidate(FALSE);
                UpdateWindow();
                bInside = bNowInside;
            }
            // The distance is measured from the press point, not from the last move, and reaching
            // it on one axis is enough.
            if (bDragAllowed && (std::abs(pt.x - ptStart.x) >= kDragStartDistance ||
                                 std::abs(pt.y - ptStart.y) >= kDragStartDistance)) {
                bDragStarted = true;
                return PressEnd::kEnded;
            }
            continue;
        }
        // Wheel messages are dropped, so the lines do not scroll away under the held header.
        if (m == WM_MOUSEWHEEL || m == WM_MOUSEHWHEEL)
            continue;
        // An auto-repeating modifier held for a Shift+click sort must not end the press.
        if (m == WM_KEYDOWN && ((msg.wParam == VK_SHIFT && bShiftHeld) || (msg.wParam == VK_CONTROL && bControlHeld)))
            continue;
        // The test only marks the message; it is still dispatched, so its own window handles it
        // before the press ends.
        const bool bEnds = IsGestureEndingMessage(msg, hWnd, nButton);
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        if (!::IsWindow(hWnd))
            return PressEnd::kGridGone;
        if (bEnds || ::GetCapture() != hWnd)
            return PressEnd::kEnded;
    }
}

bool CVzGridWnd::NextGestureMessage(MSG& msg)
{
    // Command states and other idle work stay current while a button is held.
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (CWinThread* pThread = AfxGetThread())
            for (LONG nIdle = 0; pThread->OnIdle(nIdle); ++nIdle) {
            }
    }
    // GetMessage returns 0 for WM_QUIT. The quit is posted again so that the outer message loop
    // sees it too.
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
        ::PostQuitMessage(int(msg.wParam));
        return false;
    }
    return true;
}

bool CVzGridWnd::IsButtonRelease(UINT message, int nButton)
{
    // Button 2 is the right one and 4 the middle one; any other value counts as the left.
    return message == (nButton == 2 ? WM_RBUTTONUP : nButton == 4 ? WM_MBUTTONUP : WM_LBUTTONUP);
}

bool CVzGridWnd::IsGestureEndingMessage(const MSG& msg, HWND hWnd, int nButton)
{
    const UINT m = msg.message;
    // The other buttons' presses end the gesture; the held button's own cannot come before its release.
    const bool bOtherButtonDown = (m == WM_LBUTTONDOWN && nButton != 1) || (m == WM_RBUTTONDOWN && nButton != 2) ||
                                  (m == WM_MBUTTONDOWN && nButton != 4);
    // Any key message counts here, so the loop must filter held modifiers before asking. For
    // WM_COMMAND a high word of 0 or 1 covers menu and accelerator commands, while control
    // notifications with higher codes pass.
    return (m == WM_KILLFOCUS && msg.hwnd == hWnd) || m == WM_SYSCOLORCHANGE || m == WM_SETTINGCHANGE ||
           m == WM_ACTIVATEAPP || m == WM_CANCELMODE || m == WM_CONTEXTMENU ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) || m == WM_SYSCOMMAND ||
           (m >= WM_KEYFIRST && m <= WM_KEYLAST) || bOtherButtonDown || m == WM_LBUTTONDBLCLK ||
           m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK || (m == WM_COMMAND && HIWORD(msg.wParam) <= 1) ||
           (m == WM_CAPTURECHANGED && HWND(msg.lParam) != hWnd);
}

// ---- Lines the provider moves ----

void CVzGridWnd::FollowMovedLine(bool bColumns, const std::function<int(int)>& newIndexOf)
{
    // Provider numbers count the outer lines first.
    const int nOuter = bColumns ? GetOuterColumnCountLeft() + GetOuterColumnCountRight()
                                : GetOuterRowCountTop() + GetOuterRowCountBottom();
    const auto Follow = [&](LONG nInner) {
        if (nInner < 0)
            return nInner;
        const int nMoved = newIndexOf(int(nInner) + nOuter) - nOuter;
        return nMoved >= 0 ? LONG(nMoved) : nInner;
    };
    int& nFocus = bColumns ? m_nFocusColumn : m_nFocusRow;
    nFocus = int(Follow(nFocus));
    // Ranges within one line move with it; the others were split into such ranges first.
    for (int i = 0; i < m_arrSelection.GetSize(); ++i) {
        CRect rc = m_arrSelection[i];
        LONG& nFirst = bColumns ? rc.left : rc.top;
        LONG& nLast = bColumns ? rc.right : rc.bottom;
        // A range over several lines cannot follow a single line, so callers split the selection
        // first.
        if (nFirst != nLast)
            continue;
        nFirst = nLast = Follow(nFirst);
        m_arrSelection[i] = rc;
    }
}

void CVzGridWnd::OnSeriesSwap(bool bColumns, ULONG nFirst, ULONG nSecond, ULONG nSwapCounter)
{
    // Each line's part of a range follows its data.
    if (nSwapCounter == 0)
        SplitSelection(bColumns, !bColumns);
    // Both directions must be mapped, since either line may carry the focus or a range; all other
    // lines keep their number.
    FollowMovedLine(bColumns, [nFirst, nSecond](int nIndex) {
        return nIndex == int(nFirst) ? int(nSecond) : nIndex == int(nSecond) ? int(nFirst) : nIndex;
    });
}

void CVzGridWnd::OnSeriesMove(bool bColumns, ULONG nFrom, ULONG nTo)
{
    // There is no counter to mark a first call here, so the selection is split on every move.
    SplitSelection(bColumns, !bColumns);
    FollowMovedLine(bColumns, [nFrom, nTo](int nIndex) {
        return CVzGridDataSortOrder::MovedIndex(nIndex, int(nFrom), int(nTo));
    });
}
