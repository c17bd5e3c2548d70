// CVzFormulaGridWnd: the mouse. Without an editor: the fill handle and the border strips of the single
// selected range start the fill drag and the range move. With the formula editor open: the corner and
// edge handles of the highlighted references follow the mouse, a press on one drags that reference,
// and a press on a cell or header inserts a reference into the formula.
#include "toolkit/formula/window/VzFormulaGridWnd.h"

#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"

#include "framework/include/AfxWindowsX.h"

namespace
{
// Handle flags of the manager's hot handle: the edges, and their corners.
constexpr BYTE kEdgeLeft = 1, kEdgeTop = 2, kEdgeRight = 4, kEdgeBottom = 8;
// In each table an entry has the flags of one handle, and UpdateHotHandle walks both with the same
// index 0..3, so both must keep four entries.
constexpr BYTE kCorners[] = {kEdgeLeft | kEdgeTop, kEdgeTop | kEdgeRight, kEdgeRight | kEdgeBottom,
                             kEdgeLeft | kEdgeBottom};
constexpr BYTE kEdges[] = {kEdgeLeft, kEdgeTop, kEdgeRight, kEdgeBottom};
// Header parts that keep their own mouse (buttons, check boxes, sort and focus arrows).
constexpr DWORD kOwnMouseParts = GridHitInfo::kPartCheck | GridHitInfo::kPartIcon | GridHitInfo::kPartButton |
                                 GridHitInfo::kPartSortArrow | GridHitInfo::kPartFocusArrow;

// Callers go on to use the hit's cell rectangle, so a hit without a valid one is turned away here.
bool IsInnerPlainCell(const GridHitInfo& hit)
{
    return hit.IsInnerCell() && hit.IsItemRectValid(false);
}
} // namespace

// ---- Without an editor: fill handle and range move ----

bool CVzFormulaGridWnd::IsOnMoveStrip(const CRect& rcRange, int nColumn, int nRow, const CRect& rcCell,
                                      CPoint point) const
{
    // The strips lie inside the border cells of the range and are as thick as the fill handle.
    // With a handle width of 6 and a cell from x = 100 to 180, the left strip takes 100..105 and
    // the right strip 174..179. A range of one cell has strips on all four sides.
    const CSize size = GetSelectionFrameMetrics().handleSize;
    return (nColumn == rcRange.left && point.x < rcCell.left + size.cx) ||
           (nColumn == rcRange.right && point.x >= rcCell.right - size.cx) ||
           (nRow == rcRange.top && point.y < rcCell.top + size.cy) ||
           (nRow == rcRange.bottom && point.y >= rcCell.bottom - size.cy);
}

// Finds which part of the selection frame lies under the point. The out parameters count only
// together with the result: rcRange is meaningful for any part but kFrameNone, and rcHandle for
// kFrameFillHandle.
CVzFormulaGridWnd::FramePart CVzFormulaGridWnd::HitSelectionFrame(CPoint point, GridHitInfo& hit, CRect& rcRange,
                                                                   CRect& rcHandle)
{
    if (!GetFramedSelection(rcRange))
        return kFrameNone;
    hit = GridHitInfo(point);
    HitTest(hit, false, false, false);
    if (!IsInnerPlainCell(hit) || hit.m_nCellColumn < rcRange.left || hit.m_nCellColumn > rcRange.right ||
        hit.m_nCellRow < rcRange.top || hit.m_nCellRow > rcRange.bottom)
        return kFrameNone;
    const CRect rcCell = hit.m_rcCellOuter;
    // The fill handle is tested before the strips, because it lies in the corner where the right
    // and bottom strips meet and would otherwise be taken for a move.
    if ((m_dwFormulaGridStyle & kFgsFillHandle) && hit.m_nCellColumn == rcRange.right &&
        hit.m_nCellRow == rcRange.bottom) {
        rcHandle = FillHandleRect(rcCell);
        // Grown by the same line thickness that PaintSelectionFrame draws around the handle, so a
        // press on that line still counts as the handle.
        rcHandle.InflateRect(GetSelectionFrameMetrics().lineThickness);
        if (rcHandle.PtInRect(point))
            return kFrameFillHandle;
    }
    if ((m_dwFormulaGridStyle & kFgsRangeMove) &&
        IsOnMoveStrip(rcRange, hit.m_nCellColumn, hit.m_nCellRow, rcCell, point))
        return kFrameMoveStrip;
    return kFrameNone;
}

// Mouse events of button 1 on the frame are taken from the base grid here; all other buttons and
// places go to the base class.
bool CVzFormulaGridWnd::OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point)
{
    GridHitInfo hit;
    CRect rcRange, rcHandle;
    const FramePart part = nButton == 1 ? HitSelectionFrame(point, hit, rcRange, rcHandle) : kFrameNone;
    // A press, also one the system counts as the second of a double click.
    const bool bPress = nEvent == 1 || nEvent == 2;
    if (part == kFrameFillHandle) {
        if (bPress)
            TrackFillDrag(rcRange, rcHandle, point);
        // On the fill handle releases are swallowed along with presses. On a move strip only a
        // press is taken, and other events reach the base grid.
        return true;
    }
    if (part == kFrameMoveStrip && bPress) {
        BeginRangeMoveDrag(hit);
        return true;
    }
    return CVzGridWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point);
}

// Starts the base grid's own drag for a range move, with the styles for dragging cells out and
// accepting drops switched on for the length of the call.
void CVzFormulaGridWnd::BeginRangeMoveDrag(const GridHitInfo& hit)
{
    const DWORD dwDragBits = kCellsDragOut | kAcceptDrops;
    const DWORD dwOld = ModifyGridStyle3(dwDragBits, 0, false);
    OnBaseGridDragStart(hit);
    // Puts both bits back as they were. If kCellsDragOut alone was set before, it is passed as the
    // bit to add and kAcceptDrops as the bit to remove; bits outside the pair are not touched.
    ModifyGridStyle3(dwOld & dwDragBits, dwDragBits & ~dwOld, false);
}

bool CVzFormulaGridWnd::OnBaseGridSetCursor(const GridHitInfo& hit)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    // With the editor open the cursor depends on the hot handle last stored by UpdateHotHandle;
    // the selection frame is not consulted.
    if (GetFormulaEditor()) {
        if (pManager && pManager->m_nHotHandle) {
            ::SetCursor(HotHandleCursor());
            return true;
        }
        return CVzGridWnd::OnBaseGridSetCursor(hit);
    }
    // A separate hit is used for the frame test, since HitSelectionFrame overwrites its argument
    // and the caller's hit is still needed for the base class below.
    GridHitInfo hitFrame;
    CRect rcRange, rcHandle;
    switch (HitSelectionFrame(hit.m_ptWhere, hitFrame, rcRange, rcHandle)) {
    case kFrameFillHandle:
        ::SetCursor(m_hCursorFill ? m_hCursorFill : ::LoadCursor(nullptr, IDC_SIZENWSE));
        return true;
    case kFrameMoveStrip:
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return true;
    case kFrameNone:
        break;
    }
    // The base class chooses first, and the grid's own cell cursor fills in where it set none.
    if (CVzGridWnd::OnBaseGridSetCursor(hit))
        return true;
    if (IsInnerPlainCell(hit) && m_hCursorCell) {
        ::SetCursor(m_hCursorCell);
        return true;
    }
    return false;
}

// ---- With the formula editor: reference handles and pointing ----

HCURSOR CVzFormulaGridWnd::HotHandleCursor() const
{
    // GetDataManager is not a const method, hence the cast. Without a manager the flags are 0 and
    // the plain arrow is returned.
    CVzFormulaDataManager* pManager = const_cast<CVzFormulaGridWnd*>(this)->GetDataManager();
    const BYTE nFlags = pManager ? pManager->m_nHotHandle : 0;
    switch (nFlags) {
    case 0:
        return ::LoadCursor(nullptr, IDC_ARROW);
    // Opposite corners share a diagonal: left and top give 1 | 2 = 3, right and bottom 4 | 8 = 12.
    // The other two corners give 6 and 9, and a single edge falls to the default.
    case kEdgeLeft | kEdgeTop:
    case kEdgeRight | kEdgeBottom:
        return ::LoadCursor(nullptr, IDC_SIZENWSE);
    case kEdgeTop | kEdgeRight:
    case kEdgeLeft | kEdgeBottom:
        return ::LoadCursor(nullptr, IDC_SIZENESW);
    default:
        return ::LoadCursor(nullptr, IDC_SIZEALL);
    }
}

// Finds the reference handle under the point and stores item, flags and rectangle in the data
// manager, where the cursor code and the painter read them. The caller must have made sure that a
// manager exists.
void CVzFormulaGridWnd::UpdateHotHandle(CPoint point)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    // The old result is cleared first, so each early return below leaves the state "no hot
    // handle".
    pManager->m_pHotItem = nullptr;
    pManager->m_nHotHandle = 0;
    pManager->m_rcHotHandle.SetRect(CVzFormulaDataManager::kNoHandle, CVzFormulaDataManager::kNoHandle,
                                    CVzFormulaDataManager::kNoHandle, CVzFormulaDataManager::kNoHandle);
    if (!(m_dwFormulaGridStyle & kFgsReferenceHandles) || pManager->m_highlightItems.IsEmpty())
        return;
    GridHitInfo hit(point);
    HitTest(hit, false, false, false);
    if (!IsInnerPlainCell(hit))
        return;
    const SelectionFrameMetrics metrics = GetSelectionFrameMetrics();
    const CSize size = metrics.hotHandleSize;
    const CRect rcCell = hit.m_rcCellOuter;
    // The square for a corner sits inside the cell: with the cell's right side at 180 and a width
    // of 8, a right corner covers x = 172..179.
    const auto Square = [&](BYTE nCorner) {
        const int x = (nCorner & kEdgeLeft) ? rcCell.left : rcCell.right - size.cx;
        const int y = (nCorner & kEdgeTop) ? rcCell.top : rcCell.bottom - size.cy;
        return CRect(x, y, x + size.cx, y + size.cy);
    };
    const auto Strip = [&](BYTE nEdge) {
        const CSize t = metrics.handleSize;
        switch (nEdge) {
        case kEdgeLeft:
            return CRect(rcCell.left, rcCell.top, rcCell.left + t.cx, rcCell.bottom);
        case kEdgeTop:
            return CRect(rcCell.left, rcCell.top, rcCell.right, rcCell.top + t.cy);
        case kEdgeRight:
            return CRect(rcCell.right - t.cx, rcCell.top, rcCell.right, rcCell.bottom);
        default:
            return CRect(rcCell.left, rcCell.bottom - t.cy, rcCell.right, rcCell.bottom);
        }
    };
    // Each flag that is set demands that the cell lies on that side of the reference; clear flags
    // demand nothing. For a reference over columns 2..5 and rows 3..8, top plus right fits cell
    // (5, 3) alone.
    const auto OnEdge = [&](const CRect& rcRef, BYTE nFlags) {
        return (!(nFlags & kEdgeLeft) || hit.m_nCellColumn == rcRef.left) &&
               (!(nFlags & kEdgeRight) || hit.m_nCellColumn == rcRef.right) &&
               (!(nFlags & kEdgeTop) || hit.m_nCellRow == rcRef.top) &&
               (!(nFlags & kEdgeBottom) || hit.m_nCellRow == rcRef.bottom);
    };
    POSITION pos = pManager->m_highlightItems.GetHeadPosition();
    while (pos) {
        CVzFormulaItem* pItem = pManager->m_highlightItems.GetNext(pos);
        const CRect& rcRef = pItem->m_cellRect;
        // Items with a named range have no handles, and a negative left side marks an item without
        // a cell rectangle. The range test includes both end cells.
        if (pItem->m_namedRange.GetRangeCount() > 0 || rcRef.left < 0 || hit.m_nCellColumn < rcRef.left ||
            hit.m_nCellColumn > rcRef.right || hit.m_nCellRow < rcRef.top || hit.m_nCellRow > rcRef.bottom)
            continue;
        // Corners go before edges, since an edge strip runs the full length of the cell side and
        // so covers corner pixels too. Where references overlap, the first in the list wins.
        for (const BYTE* pSet : {kCorners, kEdges})
            for (int i = 0; i < 4; ++i) {
                const BYTE nFlags = pSet[i];
                const CRect rcHandle = pSet == kCorners ? Square(nFlags) : Strip(nFlags);
                if (OnEdge(rcRef, nFlags) && rcHandle.PtInRect(point)) {
                    pManager->m_pHotItem = pItem;
                    pManager->m_nHotHandle = nFlags;
                    pManager->m_rcHotHandle = rcHandle;
                    return;
                }
            }
    }
}

// Sees the messages of the editor's loop before they are dispatched. True means the message was
// dealt with, and bRemove is cleared where it has already been taken out of the queue here.
bool CVzFormulaGridWnd::OnInplaceEditorLoopMessage(CVzGridCell* pCell, HWND hWndEditor, MSG& msg, bool& bRemove)
{
    CVzFormulaInplaceEdit* pEditor = GetFormulaEditor();
    CVzFormulaDataManager* pManager = GetDataManager();
    if (!pEditor || !pManager)
        return CVzGridWnd::OnInplaceEditorLoopMessage(pCell, hWndEditor, msg, bRemove);
    if (pEditor->IsFunctionListMessage(msg)) {
        ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
        bRemove = false;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        return true;
    }
    const UINT m = msg.message;
    if ((m != WM_SETCURSOR && m != WM_MOUSEACTIVATE && m != WM_MOUSEMOVE && m != WM_LBUTTONDOWN) ||
        (msg.hwnd != m_hWnd && msg.hwnd != ::GetParent(m_hWnd)))
        return false;
    // WM_SETCURSOR and WM_MOUSEACTIVATE carry no position, so the current cursor position stands
    // in for them; the two mouse messages bring their own.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN)
        point = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    GridHitInfo hit(point);
    HitTest(hit, false, false, false);
    // Headers can be pointed at as well, except on the parts listed in kOwnMouseParts, which the
    // function leaves to others by returning false.
    const bool bHeader = hit.IsOuterCell() && !(hit.m_dwWhereFlags & kOwnMouseParts);
    if (hit.m_nCellColumn < 0 || hit.m_nCellRow < 0 || (!hit.IsInnerCell() && !bHeader))
        return false;
    // The old item and rectangle are saved before UpdateHotHandle overwrites them; the mouse move
    // case compares them with the new ones.
    CVzFormulaItem* pOldItem = pManager->m_pHotItem;
    const CRect rcOldHandle = pManager->m_rcHotHandle;
    UpdateHotHandle(point);
    const bool bHot = pManager->m_nHotHandle != 0;
    switch (m) {
    case WM_SETCURSOR:
        ::SetCursor(HotHandleCursor());
        return true;
    case WM_MOUSEMOVE:
        // The rectangle is compared as well as the item, because the mouse can pass from one
        // handle to another of the same reference. Leaving a handle also counts as a change, so
        // its highlight is repainted.
        if (pOldItem != pManager->m_pHotItem || rcOldHandle != pManager->m_rcHotHandle) {
            Invalidate();
            ::SetCursor(HotHandleCursor());
            return true;
        }
        return bHot;
    case WM_MOUSEACTIVATE:
        return bHot;
    default:
        break;
    }
    // A press: drag the hot reference, or point at a cell or header to insert a reference. The press
    // leaves the queue first: the pointing loops that follow must not see it again.
    if (!bHot && !pEditor->AcceptsReferenceClick())
        return false;
    ::PeekMessage(&msg, msg.hwnd, m, m, PM_REMOVE);
    // The press is already out of the queue, so the caller must not remove it a second time.
    bRemove = false;
    if (bHot) {
        if (hit.IsInnerCell())
            pEditor->DragReferenceHandle(hit);
        return true;
    }
    pEditor->InsertReferenceByClick(hit);
    return true;
}
