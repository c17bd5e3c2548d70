// CVzFormulaGridWnd: filling ranges. FillRange copies a source block tile by tile into a destination
// beside it (formulas with their references moved by each tile's offset, or as plain copies);
// TrackFillDrag runs the fill handle's drag loop and ApplyFill turns its result into fills and erases.
#include "toolkit/formula/window/VzFormulaGridWnd.h"

#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaGridWndWalkers.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

namespace
{
// Cell ranges here include both of their end cells, so after this left <= right and top <= bottom
// hold and a single cell has left == right. The tile arithmetic below depends on that order.
CRect Normalized(CRect rect)
{
    rect.NormalizeRect();
    return rect;
}

// TrackFillDrag asks this about a message it has merely peeked at. On true the drag ends without a
// fill and the message stays in the queue, to be handled normally afterwards.
bool IsGestureEnd(UINT message)
{
    switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        // The non-client mouse codes are consecutive, so one range test covers moves and the left,
        // right and middle buttons outside the client area.
        return message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK;
    }
}
} // namespace

// ---- FillRange ----

bool CVzFormulaGridWnd::FillRange(const CRect& rcSourceIn, const CRect& rcDestinationIn, UINT nCommand,
                                  bool bShift, bool bRecalc, bool bRedraw)
{
    // Copies the source again and again, walking away from it along one axis. The tiles move on
    // that axis alone, so the destination is expected to have the source's extent on the other
    // one, as the ranges from ApplyFill do.
    if (nCommand != kFillUp && nCommand != kFillLeft && nCommand != kFillRight && nCommand != kFillDown)
        return false;
    CVzFormulaDataManager* pManager = GetDataManager();
    if (!pManager)
        return false;
    const CRect rcSource = Normalized(rcSourceIn), rcDestination = Normalized(rcDestinationIn);
    // Overlapping, the destination's erase and the first tiles would overwrite source cells before they
    // are copied.
    const CRect rcOverlap(std::max(rcSource.left, rcDestination.left), std::max(rcSource.top, rcDestination.top),
                          std::min(rcSource.right, rcDestination.right),
                          std::min(rcSource.bottom, rcDestination.bottom));
    // Both ends belong to a range, hence <=. A source in columns 2..4 and a destination in 5..8
    // give an overlap of 5..4, which is empty, so neighbours pass, while a shared column 4 gives
    // 4..4 and is refused.
    if (rcOverlap.left <= rcOverlap.right && rcOverlap.top <= rcOverlap.bottom)
        return false;
    const GridRangeSet destination(rcDestination);
    // The destination is emptied before the first tile is copied, and it stays erased where a
    // later tile fails.
    EraseRange(&destination, true, false, false);

    const bool bVertical = nCommand == kFillUp || nCommand == kFillDown;
    const bool bForward = nCommand == kFillDown || nCommand == kFillRight;
    // Width and Height are one short of the cell count for inclusive ranges: rows 2..4 have a
    // Height() of 2 but need a step of 3.
    const int nStep = bVertical ? rcSource.Height() + 1 : rcSource.Width() + 1;
    const int nFirst = bVertical ? (bForward ? rcDestination.top : rcDestination.bottom)
                                 : (bForward ? rcDestination.left : rcDestination.right);
    const int nLast = bVertical ? (bForward ? rcDestination.bottom : rcDestination.top)
                                : (bForward ? rcDestination.right : rcDestination.left);
    // Filling rows 5..9 downwards from source rows 2..4 visits edges 5 and 8, for tiles 5..7 and
    // 8..10. Filling rows 1..4 upwards from source rows 5..7 visits edges 4 and 1, for tiles 2..4
    // and -1..1.
    for (int nEdge = nFirst; bForward ? nEdge <= nLast : nEdge >= nLast; nEdge += bForward ? nStep : -nStep) {
        // The tile starts at the edge next to the source (or, backwards, ends there) and is clipped
        // to the destination; so is the part of the source copied into it.
        CRect rcTile = rcSource;
        if (bVertical)
            rcTile.OffsetRect(0, bForward ? nEdge - rcSource.top : nEdge - rcSource.bottom);
        else
            rcTile.OffsetRect(bForward ? nEdge - rcSource.left : nEdge - rcSource.right, 0);
        CRect rcClipped;
        rcClipped.left = std::max(rcTile.left, rcDestination.left);
        rcClipped.top = std::max(rcTile.top, rcDestination.top);
        rcClipped.right = std::min(rcTile.right, rcDestination.right);
        rcClipped.bottom = std::min(rcTile.bottom, rcDestination.bottom);
        // The offset comes from the unclipped tile. In the upward example the last tile is clipped
        // to row 1 but still has offset -6, so row 1 is taken from source row 7 and the pattern
        // stays aligned with the source.
        const CSize offset(rcTile.left - rcSource.left, rcTile.top - rcSource.top);
        CRect rcCopied = rcClipped;
        rcCopied.OffsetRect(-offset.cx, -offset.cy);
        const GridRangeSet copied(rcCopied);
        for_each_dup_rect_area_t walker(*this, copied, offset, bShift);
        // A failing tile stops the fill at once: tiles already copied remain, and neither the
        // recalculation nor the redraw below takes place.
        if (!walker.Run())
            return false;
    }
    // One recalculation after the loop, when all tiles are in place, so that a formula referring
    // to a cell of another tile finds it filled.
    if (bRecalc)
        RecalcRange(&destination, false);
    if (bRedraw && m_hWnd)
        Invalidate();
    return true;
}

// ---- ApplyFill ----

void CVzFormulaGridWnd::ApplyFill(const CRect& rcSourceIn, const CRect& rcDestinationIn, int nMode)
{
    const CRect s = Normalized(rcSourceIn), d = Normalized(rcDestinationIn);
    // Exactly one side may differ. With no change there is nothing to do, and with two the fill
    // would have no single direction; in both cases cells, selection and focus stay as they are.
    const int nChanged = int(d.left != s.left) + int(d.top != s.top) + int(d.right != s.right) +
                         int(d.bottom != s.bottom);
    if (nChanged != 1)
        return;
    // With a mode other than these two no cell is changed, but the new range is still selected
    // below.
    if (nMode == kFillShifted || nMode == kFillCopies) {
        const bool bShift = nMode == kFillShifted;
        const auto Erase = [&](const CRect& rect) {
            const GridRangeSet ranges(rect);
            EraseRange(&ranges, true, true, false);
        };
        // The destination stops one cell before the source, because FillRange refuses overlapping
        // ranges. For s in columns 2..4 and d in 0..4 it is columns 0..1.
        if (d.left < s.left)
            FillRange(s, CRect(d.left, s.top, s.left - 1, s.bottom), kFillLeft, bShift, true, true);
        if (d.top < s.top)
            FillRange(s, CRect(s.left, d.top, s.right, s.top - 1), kFillUp, bShift, true, true);
        // Dragging back into the source clears the cells that were left out: with s in columns
        // 2..6 and d in 2..4, columns 5..6 are erased.
        if (d.right < s.right)
            Erase(CRect(d.right + 1, s.top, s.right, s.bottom));
        if (d.bottom < s.bottom)
            Erase(CRect(s.left, d.bottom + 1, s.right, s.bottom));
        if (d.right > s.right)
            FillRange(s, CRect(s.right + 1, s.top, d.right, s.bottom), kFillRight, bShift, true, true);
        if (d.bottom > s.bottom)
            FillRange(s, CRect(s.left, s.bottom + 1, s.right, d.bottom), kFillDown, bShift, true, true);
    }
    ClearSelection(false, false);
    AddToSelection(d, true, false, false);
    // The focus goes to the bottom right cell of the new range, the cell that also carries the
    // fill handle.
    SetFocusCell(nullptr, CPoint(d.right, d.bottom), true, true, false, true);
    Invalidate();
}

// ---- SetDragFeedback ----

void CVzFormulaGridWnd::SetDragFeedback(const CRect& rcSource, const CRect& rcDestination, bool bShow)
{
    const CRect s = Normalized(rcSource), d = Normalized(rcDestination);
    if (bShow) {
        // Mouse moves that leave both blocks unchanged return here, which spares the grid a full
        // repaint.
        if (s == m_rcFillSource && d == m_rcFillDestination)
            return;
        m_rcFillSource = s;
        m_rcFillDestination = d;
    } else {
        // A negative left side is the mark for "no block"; PaintFillFeedback skips such
        // rectangles.
        m_rcFillSource.SetRect(-1, -1, -1, -1);
        m_rcFillDestination.SetRect(-1, -1, -1, -1);
    }
    if (m_hWnd)
        Invalidate();
}

// ---- TrackFillDrag ----

bool CVzFormulaGridWnd::TrackFillDrag(const CRect& rcSourceIn, const CRect& rcHandle, CPoint point)
{
    const CRect s = Normalized(rcSourceIn);
    CRect rcCorner;
    // False means that no drag was started: the corner cell has no rectangle or the point lies
    // outside it. Once the loop has run the result is true, whether or not anything was filled.
    if (!GetCellRects(s.right, s.bottom, 0, 0, &rcCorner) || !rcCorner.PtInRect(point))
        return false;
    CRect d = s;
    CPoint ptLast(s.right, s.bottom);
    int nMode = GetFillDragMode();
    SetDragFeedback(s, d, true);
    ::SetCursor(GetFillDragCursor(nMode, s, d));
    SetCapture();
    // A message dispatched by the loop can destroy the window, so the handle is kept in a local
    // and tested with IsWindow before members are used again.
    const HWND hWnd = m_hWnd;
    bool bApply = false;
    for (bool bRunning = true; bRunning && ::IsWindow(hWnd);) {
        MSG msg;
        // Messages are looked at without being removed. Each branch below then takes its message
        // out, lets AfxPumpMessage dispatch it, or leaves it for the code that runs after the
        // drag.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Command states and other idle work stay current while the mouse is held.
            if (CWinThread* pThread = AfxGetThread())
                for (LONG nIdle = 0; pThread->OnIdle(nIdle); ++nIdle) {
                }
            // Idle work may itself have put messages into the queue or peeked at them, and
            // WaitMessage does not wake for input already seen, so the queue is checked once more
            // before sleeping.
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
                ::WaitMessage();
            continue;
        }
        bool bRemove = true;
        if (PreFillDragMessageHook(s, rcHandle, point, msg, bRemove)) {
            // A hook that clears bRemove must have taken the message out itself, or the next turn
            // would find the same one again.
            if (bRemove)
                ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
            continue;
        }
        const bool bMine = msg.hwnd == hWnd;
        const UINT m = msg.message;
        if ((m == WM_MOUSEMOVE || m == WM_LBUTTONUP || m == WM_MOUSEWHEEL || (m >= WM_KEYFIRST && m <= WM_KEYLAST)) &&
            !bMine) {
            break;
        }
        if (m == WM_MOUSEMOVE) {
            ::PeekMessage(&msg, msg.hwnd, m, m, PM_REMOVE);
            // The GET_X_LPARAM and GET_Y_LPARAM macros keep the sign. With the mouse captured,
            // positions left of or above the window are negative.
            GridHitInfo hit(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
            HitTest(hit, false, false, false);
            if (!hit.IsInnerCell() || CPoint(hit.m_nCellColumn, hit.m_nCellRow) == ptLast)
                continue;
            CPoint candidate(hit.m_nCellColumn, hit.m_nCellRow);
            if (candidate.x != s.right && candidate.y != s.bottom) {
                // Off both axes: the axis nearer to the mouse wins, so the fill follows one of them.
                CRect rcOnRow, rcOnColumn;
                GetCellRects(candidate.x, s.bottom, 0, 0, &rcOnRow);
                GetCellRects(s.right, candidate.y, 0, 0, &rcOnColumn);
                const int nHorizontal = std::abs(hit.m_ptWhere.x - rcOnRow.CenterPoint().x);
                const int nVertical = std::abs(hit.m_ptWhere.y - rcOnColumn.CenterPoint().y);
                candidate = nHorizontal < nVertical ? CPoint(s.right, candidate.y) : CPoint(candidate.x, s.bottom);
            }
            // Moving the cell onto an axis can give the previous result again: with the source's
            // corner at column 4 and the last cell at (4, 9), a mouse over (7, 9) may come out as
            // (4, 9) too.
            if (candidate == ptLast)
                continue;
            ptLast = candidate;
            // The range is rebuilt from the source on each change, so earlier positions leave no
            // trace. For source columns 2..4, column 7 gives 2..7, column 1 gives 1..4 and column
            // 3 gives 2..3. The candidate shares the corner's row or column, so at most one side
            // differs, as ApplyFill requires.
            d = s;
            if (candidate.x < s.left)
                d.left = candidate.x;
            else
                d.right = candidate.x;
            if (candidate.y < s.top)
                d.top = candidate.y;
            else
                d.bottom = candidate.y;
            SetDragFeedback(s, d, true);
            ::SetCursor(GetFillDragCursor(nMode, s, d));
            continue;
        }
        if (m >= WM_KEYFIRST && m <= WM_KEYLAST) {
            ::PeekMessage(&msg, msg.hwnd, m, m, PM_REMOVE);
            // Pressing or releasing Shift or Ctrl reads the fill mode anew, so the mode at the end
            // of the drag counts. Other keys are taken from the queue and cancel the drag.
            if (msg.wParam == VK_SHIFT || msg.wParam == VK_CONTROL) {
                nMode = GetFillDragMode();
                ::SetCursor(GetFillDragCursor(nMode, s, d));
                continue;
            }
            break;
        }
        switch (m) {
        case WM_SETCURSOR:
            ::PeekMessage(&msg, msg.hwnd, m, m, PM_REMOVE);
            ::SetCursor(GetFillDragCursor(nMode, s, d));
            continue;
        case WM_MOUSEWHEEL:
            ::PeekMessage(&msg, msg.hwnd, m, m, PM_REMOVE);
            continue;
        case WM_LBUTTONUP:
            ::PeekMessage(&msg, msg.hwnd, m, m, PM_REMOVE);
            // This is the one place that can request a fill. Releasing the button with the range
            // back at the source leaves d == s and changes nothing.
            bApply = d != s;
            bRunning = false;
            continue;
        case WM_KILLFOCUS:
            bRunning = !bMine;
            break;
        case WM_CAPTURECHANGED:
            // The lParam names the window that gains the capture; losing it to another window ends
            // the drag.
            bRunning = HWND(msg.lParam) == hWnd;
            break;
        case WM_COMMAND:
            // The high word is 0 for a menu command and 1 for an accelerator; both end the drag,
            // while control notifications with higher codes are dispatched as usual.
            bRunning = HIWORD(msg.wParam) > 1;
            break;
        default:
            bRunning = !IsGestureEnd(m);
            break;
        }
        if (!bRunning)
            break;
        // The pump removes and dispatches the message peeked at above. It returns false on
        // WM_QUIT, which ends the loop without a fill.
        if (!AfxPumpMessage())
            break;
    }
    if (!::IsWindow(hWnd))
        return true;
    // The capture may have passed to another window during the loop, and that one must keep it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    SetDragFeedback(s, d, false);
    if (bApply)
        ApplyFill(s, d, nMode);
    return true;
}
