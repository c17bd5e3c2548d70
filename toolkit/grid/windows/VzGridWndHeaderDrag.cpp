// CVzGridWnd sections: dragging a header cell. The dragged header floats in an image window that
// follows the mouse; a red marker shows where its line would go; dropping it there moves the line
// through the provider, dropping it off the header line removes the line when grid style 2 allows.
// Escape and every cancelling message end the drag with nothing changed.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

#include <cstdlib>

#include "framework/include/AfxWindowsX.h"

CVzGridCell* CVzGridWnd::g_pDraggedHeaderCell = nullptr;

namespace {

// The image window stands this far below the cursor when it is centred on it.
constexpr int kImageBelowCursor = 4;
// Thickness of the drop marker's line.
constexpr int kMarkerThickness = 2;

bool InOuterRows(const GridHitInfo& hit)
{
    return hit.GetRowType() != 0;
}

} // namespace

// ---- Permission ----

bool CVzGridWnd::IsHeaderDragAllowed(const CVzGridCell& cell, const GridHitInfo& hit) const
{
    const int nColumnType = hit.GetColumnType(), nRowType = hit.GetRowType();
    // Corners and inner cells are no headers of a line.
    if ((nColumnType != 0) == (nRowType != 0) || (cell.GetStyleEx() & kVzCellStyleExNoHeaderDrag))
        return false;
    return (m_dwGridStyle2 & (nRowType != 0 ? kDragHeaderRows : kDragHeaderColumns)) != 0;
}

// ---- The drag ----

void CVzGridWnd::DoHeaderCellDrag(CVzGridCell* pCell, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                  CPoint ptStart)
{
    if (g_pDraggedHeaderCell || !pCell || !m_hWnd || pCell->OnHeaderDragBegin(*this, hit, nButton, nKeyFlags))
        return;
    const HWND hWnd = m_hWnd;
    m_hitPressedHeader = hit;
    CRect rcImage = hit.m_rcCellOuter;
    WidenToMeasuredCell(*pCell, hit, rcImage);
    if (IsHeaderDragImageOffset())
        rcImage.OffsetRect(ptStart.x - rcImage.CenterPoint().x,
                           ptStart.y + kImageBelowCursor - rcImage.bottom);
    if (!m_pDragImageWnd)
        m_pDragImageWnd = std::make_unique<CVzContentExpandWnd>();
    if (!m_pDropMarkerWnd)
        m_pDropMarkerWnd = std::make_unique<CVzContentExpandWnd>();
    if (!m_pDragImageWnd->ShowOver(rcImage, this, CVzContentExpandWnd::kDragImageFlags)) {
        m_hitPressedHeader.Reset();
        return;
    }
    m_hitHeaderDrop.Reset();
    g_pDraggedHeaderCell = pCell;
    SetCapture();
    ::SetCursor(m_hCursorHeaderDrag);
    bool bValidDrop = false, bRemoveOnDrop = false;
    int nOutsideTarget = -1;
    const HeaderDragEnd end =
        RunHeaderDragLoop(pCell, hit, nButton, ptStart, bValidDrop, bRemoveOnDrop, nOutsideTarget);
    // Cleared before anything else: a grid destroyed during the drag must not block every later one.
    g_pDraggedHeaderCell = nullptr;
    if (!::IsWindow(hWnd))
        return;
    m_hitPressedHeader.Reset();
    const GridHitInfo hitDrop = m_hitHeaderDrop;
    m_hitHeaderDrop.Reset();
    if (m_pDragImageWnd->GetSafeHwnd())
        m_pDragImageWnd->Dismiss();
    if (m_pDropMarkerWnd->GetSafeHwnd())
        m_pDropMarkerWnd->Dismiss();
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (end == HeaderDragEnd::kDropped) {
        if (bValidDrop)
            OnHeaderDragMove(hit, hitDrop);
        else if (nOutsideTarget >= 0)
            OnHeaderDragOutside(1, nOutsideTarget, CPoint(0, 0), pCell, hit, m_pDropMarkerWnd.get(),
                                m_pDragImageWnd.get());
        else if (bRemoveOnDrop)
            OnHeaderDragRemove(hit);
    }
    if (!::IsWindow(hWnd))
        return;
    UpdateHover();
    Invalidate(FALSE);
    UpdateWindow();
}

CVzGridWnd::HeaderDragEnd CVzGridWnd::RunHeaderDragLoop(CVzGridCell* pCell, const GridHitInfo& hit, int nButton,
                                                        CPoint ptStart, bool& bValidDrop, bool& bRemoveOnDrop,
                                                        int& nOutsideTarget)
{
    const HWND hWnd = m_hWnd;
    const bool bShiftHeld = ::GetKeyState(VK_SHIFT) < 0, bControlHeld = ::GetKeyState(VK_CONTROL) < 0;
    CRect rcImageWindow;
    m_pDragImageWnd->GetWindowRect(rcImageWindow);
    CPoint ptLastOffset(0, 0);
    for (;;) {
        MSG msg;
        if (!NextGestureMessage(msg))
            return HeaderDragEnd::kCancelled;
        if (!::IsWindow(hWnd) || g_pDraggedHeaderCell != pCell)
            return HeaderDragEnd::kCancelled;
        const UINT m = msg.message;
        if (IsButtonRelease(m, nButton) && msg.hwnd == hWnd) {
            // The queue keeps only the last of several moves: a fast gesture's release point may be
            // the first news of where the drop goes.
            const CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            if (CPoint(point - ptStart) != ptLastOffset)
                TrackHeaderDrop(pCell, hit, point, bValidDrop, bRemoveOnDrop, nOutsideTarget);
            return HeaderDragEnd::kDropped;
        }
        if (m == WM_MOUSEMOVE && msg.hwnd == hWnd) {
            const CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            const CPoint offset = point - ptStart;
            if (offset == ptLastOffset)
                continue;
            ptLastOffset = offset;
            TrackHeaderDrop(pCell, hit, point, bValidDrop, bRemoveOnDrop, nOutsideTarget);
            m_pDragImageWnd->SetWindowPos(nullptr, rcImageWindow.left + offset.x,
                                          rcImageWindow.top + offset.y, 0, 0,
                                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_pDragImageWnd->UpdateWindow();
            if (m_pDropMarkerWnd->GetSafeHwnd())
                m_pDropMarkerWnd->UpdateWindow();
            continue;
        }
        if (m == WM_MOUSEWHEEL || m == WM_MOUSEHWHEEL)
            continue;
        if ((m == WM_KEYDOWN || m == WM_KEYUP) &&
            ((msg.wParam == VK_SHIFT && bShiftHeld) || (msg.wParam == VK_CONTROL && bControlHeld)))
            continue;
        // Keys (Escape among them) and every message that takes the gesture away cancel the drag:
        // switching to another application must never drop, let alone remove, a line.
        if (IsGestureEndingMessage(msg, hWnd, nButton)) {
            bValidDrop = bRemoveOnDrop = false;
            nOutsideTarget = -1;
            if (!(m >= WM_KEYFIRST && m <= WM_KEYLAST)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            return HeaderDragEnd::kCancelled;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        if (::GetCapture() != hWnd && ::IsWindow(hWnd))
            SetCapture();
    }
}

void CVzGridWnd::TrackHeaderDrop(CVzGridCell* pCell, const GridHitInfo& hit, CPoint point, bool& bValidDrop,
                                 bool& bRemoveOnDrop, int& nOutsideTarget)
{
    GridHitInfo hitDrop;
    HitTestHeaderDrop(hit, hitDrop, point.x, point.y);
    if (hitDrop.m_nCellColumn < 0 || hitDrop.m_nCellRow < 0) {
        const int nTarget = OnHeaderDragOutside(0, nOutsideTarget, point, pCell, hit, m_pDropMarkerWnd.get(),
                                                m_pDragImageWnd.get());
        if (nTarget != nOutsideTarget)
            bValidDrop = bRemoveOnDrop = false;
        nOutsideTarget = nTarget;
        if (nTarget < 0) {
            bValidDrop = false;
            bRemoveOnDrop = true;
            m_hitHeaderDrop.Reset();
            if (m_pDropMarkerWnd->GetSafeHwnd())
                m_pDropMarkerWnd->Dismiss();
        }
    } else if (!hitDrop.IsSameCell(m_hitHeaderDrop, false, false, true) || !m_pDropMarkerWnd->IsShown()) {
        nOutsideTarget = -1;
        bValidDrop = bRemoveOnDrop = false;
        m_hitHeaderDrop = hitDrop;
        if (IsDropInPlace(hit, hitDrop)) {
            if (m_pDropMarkerWnd->GetSafeHwnd())
                m_pDropMarkerWnd->Dismiss();
        } else {
            bValidDrop = true;
            // A line along the near or far edge of the drop cell, across the header line.
            const bool bFar = (hitDrop.m_dwWhereFlags & GridHitInfo::kSecondHalf) != 0;
            CRect rcMarker = hitDrop.m_rcCellOuter;
            if (InOuterRows(hit)) {
                const int x = bFar ? rcMarker.right : rcMarker.left;
                rcMarker.left = x - kMarkerThickness / 2;
                rcMarker.right = rcMarker.left + kMarkerThickness;
            } else {
                const int y = bFar ? rcMarker.bottom : rcMarker.top;
                rcMarker.top = y - kMarkerThickness / 2;
                rcMarker.bottom = rcMarker.top + kMarkerThickness;
            }
            if (m_pDropMarkerWnd->ShowOver(rcMarker, this, CVzContentExpandWnd::kDropMarkerFlags))
                m_pDropMarkerWnd->SetWindowPos(m_pDragImageWnd.get(), 0, 0, 0, 0,
                                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    // The remove cursor only where the drop would remove: the grid style allows it for this header.
    const bool bMayRemove = (m_dwGridStyle2 & (InOuterRows(hit) ? kRemoveColumnOnDrop : kRemoveRowOnDrop)) != 0;
    const bool bRemoveCursor = bRemoveOnDrop && nOutsideTarget < 0 && bMayRemove;
    ::SetCursor(bRemoveCursor ? m_hCursorHeaderRemove : m_hCursorHeaderDrag);
}

void CVzGridWnd::WidenToMeasuredCell(CVzGridCell& cell, const GridHitInfo& hit, CRect& rcImage)
{
    // A header whose text is cut off floats whole.
    GridCellPlace place;
    if (!MakeCellPlace(hit.m_nCellColumn, hit.m_nCellRow, hit.GetColumnType(), hit.GetRowType(), place))
        return;
    CClientDC dc(this);
    const HGDIOBJ hOldFont = GetItemFont() ? ::SelectObject(dc.GetSafeHdc(), GetItemFont()) : nullptr;
    const CSize measured = cell.MeasureCellFull(dc, place);
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (measured.cx > rcImage.Width())
        rcImage.right = rcImage.left + measured.cx;
}

bool CVzGridWnd::IsDropInPlace(const GridHitInfo& hitDragged, const GridHitInfo& hitDrop)
{
    const bool bRows = !InOuterRows(hitDragged);
    const int nDragged = bRows ? hitDragged.m_nCellRow : hitDragged.m_nCellColumn;
    const int nDrop = bRows ? hitDrop.m_nCellRow : hitDrop.m_nCellColumn;
    const bool bFar = (hitDrop.m_dwWhereFlags & GridHitInfo::kSecondHalf) != 0;
    // Its own cell, the far half of the line before it or the near half of the line after it.
    return nDrop == nDragged || (nDrop == nDragged - 1 && bFar) || (nDrop == nDragged + 1 && !bFar);
}

void CVzGridWnd::HitTestHeaderDrop(const GridHitInfo& hitDragged, GridHitInfo& hitDrop, int x, int y)
{
    hitDrop.Reset();
    if (hitDragged.m_nCellColumn < 0 || hitDragged.m_nCellRow < 0)
        return;
    GridHitInfo hit(CPoint(x, y));
    HitTest(hit, false, false, true);
    if (hit.GetColumnType() != hitDragged.GetColumnType() || hit.GetRowType() != hitDragged.GetRowType())
        return;
    const bool bCorner = hitDragged.GetColumnType() != 0 && hitDragged.GetRowType() != 0;
    const bool bSameLine = InOuterRows(hitDragged) ? hit.m_nCellRow == hitDragged.m_nCellRow
                                                   : hit.m_nCellColumn == hitDragged.m_nCellColumn;
    if ((bCorner || bSameLine) && hit.m_nCellColumn >= 0 && hit.m_nCellRow >= 0)
        hitDrop = hit;
}

// ---- What a drop does ----

void CVzGridWnd::OnHeaderDragMove(const GridHitInfo& hitDragged, const GridHitInfo& hitDrop)
{
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return;
    CVzGridCell* pDragged = GetCellAtHit(hitDragged);
    if (pDragged && pDragged->OnHeaderDragDrop(*this, true, hitDragged, hitDrop))
        return;
    CVzGridCell* pDrop = GetCellAtHit(hitDrop);
    if (pDrop && pDrop->OnHeaderDragDrop(*this, false, hitDragged, hitDrop))
        return;
    const bool bColumns = InOuterRows(hitDragged);
    const int nFrom = bColumns ? hitDragged.m_nCellColumn : hitDragged.m_nCellRow;
    int nTo = bColumns ? hitDrop.m_nCellColumn : hitDrop.m_nCellRow;
    if (hitDrop.m_dwWhereFlags & GridHitInfo::kSecondHalf)
        ++nTo;
    const int nOuter = OuterLineCount(bColumns);
    pProvider->SeriesMove(bColumns, ULONG(nOuter + nFrom), ULONG(nOuter + nTo), this);
    SendMessage(WM_CANCELMODE);
}

void CVzGridWnd::OnHeaderDragRemove(const GridHitInfo& hitDragged)
{
    if (CVzGridCell* pDragged = GetCellAtHit(hitDragged))
        if (pDragged->OnHeaderDragRemove(*this, hitDragged))
            return;
    const bool bColumns = InOuterRows(hitDragged);
    if (!(m_dwGridStyle2 & (bColumns ? kRemoveColumnOnDrop : kRemoveRowOnDrop)))
        return;
    const int nLine = bColumns ? hitDragged.m_nCellColumn : hitDragged.m_nCellRow;
    // Columns key the row order: a removed key leaves the remaining keys to sort by.
    CVzGridDataSortOrder order;
    const bool bHadOrder = GetSortOrder(!bColumns, order);
    if (RemoveLines(bColumns, nLine, 1, true) < 0)
        return;
    if (!bHadOrder || order.GetCount() < 2 || order.IndexOfColumn(nLine) < 0)
        return;
    CVzGridDataSortOrder remaining;
    for (int i = 0; i < order.GetCount(); ++i) {
        const VzGridSortItem& item = order.GetAt(i);
        if (item.m_nIndex != nLine)
            remaining.Add(item.m_nIndex > nLine ? item.m_nIndex - 1 : item.m_nIndex, item.IsAscending());
    }
    SortData(!bColumns, remaining, false, false, true);
}

// ---- The dragged image ----

void CVzGridWnd::PaintCellForDragImage(CDC& dc, int x, int y, int nColumn, int nRow, const CRect& rcCell,
                                       DWORD dwArea)
{
    if (rcCell.IsRectEmpty())
        return;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const HGDIOBJ hOldFont = GetItemFont() ? ::SelectObject(dc.GetSafeHdc(), GetItemFont()) : nullptr;
    const int nColumnType = GridHitInfo::stat_ColumnTypeFromFlags(dwArea);
    const int nRowType = GridHitInfo::stat_RowTypeFromFlags(dwArea);
    CRect rc = rcCell;
    rc.OffsetRect(x - rc.left, y - rc.top);
    // The image shows the header as it is, without the pressed look its drag gives it in the grid.
    PaintCellInState(dc, nColumn, nRow, nColumnType, nRowType, rc, rc, dwArea, kPaintDragImage);
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SetBkMode(nOldMode);
}

bool CVzGridWnd::PaintDraggedHeader(CDC& dc, const CRect& rcItem)
{
    if (!g_pDraggedHeaderCell || m_hitPressedHeader.m_nCellColumn < 0)
        return false;
    const GridHitInfo& hit = m_hitPressedHeader;
    PaintCellForDragImage(dc, rcItem.left, rcItem.top, hit.m_nCellColumn, hit.m_nCellRow, rcItem,
                          GridHitInfo::stat_AreaFlagsFromTypes(hit.GetColumnType(), hit.GetRowType()));
    return true;
}
