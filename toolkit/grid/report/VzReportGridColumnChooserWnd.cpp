// CVzReportGridColumnChooserWnd
//   construction and the window
//   the list and its painting
//   dragging a row into the header or the group area
#include "toolkit/grid/report/VzReportGridColumnChooserWnd.h"

#include "framework/include/afxpriv.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/data/VzGridDataSortOrder.h"
#include "toolkit/grid/report/VzReportGridDragLoop.h"
#include "toolkit/grid/report/VzReportGridGroupAreaWnd.h"
#include "toolkit/grid/report/VzReportGridWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVzReportGridColumnChooserWnd, CVzGridWnd)

bool CVzReportGridColumnChooserWnd::s_bDragActive = false;

namespace {

// Vertical scrolling by pixels, uniform rows, no horizontal scrolling.
constexpr DWORD kScrollItemStyleAdd = 0x404, kScrollItemExStyleAdd = 0x2000000;
constexpr DWORD kGridStyleRemove = 0x281E0090;
constexpr int kTextColorIndex = 16;
constexpr UINT kEmptyFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

} // namespace

// ---- Construction and the window ----

CVzReportGridColumnChooserWnd::CVzReportGridColumnChooserWnd(CVzReportGridWnd* pGrid) : m_pGrid(pGrid)
{
}

CVzReportGridColumnChooserWnd::~CVzReportGridColumnChooserWnd() = default;

bool CVzReportGridColumnChooserWnd::InitAfterCreate()
{
    // The base class sets up the grid first; the styles, the scroll bar and the column below build
    // on it.
    if (!CVzGridWnd::InitAfterCreate())
        return false;
    // Rows are selected by a press, which also marks the row a drag starts from.
    ModifyStyle(kScrollItemStyleAdd | kSelectRows, kStyleSelectionMask, false);
    ModifyExStyle(kScrollItemExStyleAdd, 0, false);
    ModifyGridStyle(0, kGridStyleRemove, false);
    // No in-place editing of the copies: a press only starts a drag.
    ModifyGridStyle(0, kEditOnPress | kEditOnDoubleClick | kEditOnTyping, false);
    // The themed bar places itself at the right in every layout pass.
    m_wndScrollBar.m_eOrientation = CVzScrollBar::PaintData::kSideRight;
    if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0), this,
                               kScrollBarId))
        return false;
    // The one column that holds the list. ListCategory and GetListedColumn address it as column 0,
    // so a failure here fails the whole creation.
    return InsertColumns(0, 1, false);
}

CScrollBar* CVzReportGridColumnChooserWnd::GetScrollBarCtrl(int nBar) const
{
    // There is no horizontal bar, and the vertical one is reported only once InitAfterCreate has
    // made its window.
    if (nBar != SB_VERT || !m_wndScrollBar.m_hWnd)
        return nullptr;
    return const_cast<CVzScrollBar*>(&m_wndScrollBar);
}

int CVzReportGridColumnChooserWnd::GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const
{
    // The only column is always as wide as the client area.
    nSpaceBefore = nSpaceAfter = 0;
    CRect rcClient;
    // The comma expression fills rcClient before its width is tested. Without a window, or while
    // the client area has no width yet, the base class answers instead.
    if (nColumn == 0 && m_hWnd && (GetClientRect(&rcClient), rcClient.Width() > 0))
        return rcClient.Width();
    return CVzGridWnd::GetColumnExtent(nColumn, nSpaceBefore, nSpaceAfter);
}

void CVzReportGridColumnChooserWnd::SetDockedExtents(const RECT& rcExtents)
{
    // Extents below 1 are raised to 1, so a docked chooser keeps at least a one-pixel strip: left
    // 0 and top 150 are stored as 1 and 150.
    m_rcDockedExtents.SetRect(std::max<LONG>(rcExtents.left, 1), std::max<LONG>(rcExtents.top, 1),
                              std::max<LONG>(rcExtents.right, 1), std::max<LONG>(rcExtents.bottom, 1));
}

void CVzReportGridColumnChooserWnd::SetDockPosition(UINT nPosition)
{
    if (nPosition == m_nDockPosition)
        return;
    // Stored before the grid is called, because GetDockPosition and OnSizeParent must already give
    // the new place while the grid moves the chooser. Without a grid window the position is just
    // kept.
    m_nDockPosition = nPosition;
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->ColumnChooserFloatOrDock();
}

LRESULT CVzReportGridColumnChooserWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A quick second press drags like the first.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    // The parent sends this during its layout, and lParam carries the rectangle that is still
    // free. The message ends here and does not reach the base class.
    if (message == WM_SIZEPARENT)
        return OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
    // The grid is told while this object still exists; the message then goes on to the base class
    // as usual.
    if (message == WM_DESTROY && m_pGrid)
        m_pGrid->OnCompanionDestroyed(this);
    // The drag image asks this window for its content. The group area draws it, so the dragged
    // column looks like a group button. The result is 1 even when there is no group area and
    // nothing was drawn. Outside a drag m_pDraggedColumn is null and the base class gets the
    // message.
    if (message == CVzContentExpandWnd::g_nMsgPaintItemContent && m_pDraggedColumn && m_pGrid) {
        auto* pData = reinterpret_cast<CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
        if (CVzReportGridGroupAreaWnd* pArea = m_pGrid->GetGroupArea())
            pArea->PaintDragImage(*pData->m_pDC, pData->m_rcItem, m_pDraggedColumn);
        return 1;
    }
    return CVzGridWnd::WindowProc(message, wParam, lParam);
}

void CVzReportGridColumnChooserWnd::PostNcDestroy()
{
    CVzGridWnd::PostNcDestroy();
    // Must stay the last step, since no member may be touched after the deletion.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CVzReportGridColumnChooserWnd::OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout)
{
    // Floating or hidden, it takes nothing of its parent's area.
    if (m_nDockPosition == kDockFloat || !(GetStyle() & WS_VISIBLE))
        return 0;
    // Each case cuts a strip off one side, no larger than what is left, shrinks the free rectangle
    // by it and adds it to the total size. Docked left with extent 150 in a free area of
    // 0,0,400,300, the chooser takes 0,0,150,300 and leaves 150,0,400,300. If just 100 pixels were
    // left in width, it would take those 100.
    CRect rcTake(pLayout->rect);
    switch (m_nDockPosition) {
    case kDockTop:
        rcTake.bottom = std::min<LONG>(rcTake.top + m_rcDockedExtents.top, rcTake.bottom);
        pLayout->rect.top = rcTake.bottom;
        pLayout->sizeTotal.cy += rcTake.Height();
        break;
    case kDockBottom:
        rcTake.top = std::max<LONG>(rcTake.bottom - m_rcDockedExtents.bottom, rcTake.top);
        pLayout->rect.bottom = rcTake.top;
        pLayout->sizeTotal.cy += rcTake.Height();
        break;
    case kDockLeft:
        rcTake.right = std::min<LONG>(rcTake.left + m_rcDockedExtents.left, rcTake.right);
        pLayout->rect.left = rcTake.right;
        pLayout->sizeTotal.cx += rcTake.Width();
        break;
    case kDockRight:
        rcTake.left = std::max<LONG>(rcTake.right - m_rcDockedExtents.right, rcTake.left);
        pLayout->rect.right = rcTake.left;
        pLayout->sizeTotal.cx += rcTake.Width();
        break;
    default:
        return 0;
    }
    AfxRepositionWindow(pLayout, m_hWnd, &rcTake);
    return 0;
}

// ---- The list ----

void CVzReportGridColumnChooserWnd::ListCategory(LPCTSTR pszCategory)
{
    if (!m_hWnd)
        return;
    // The list is refilled from nothing, so copies from the previous category cannot remain, and a
    // null category simply stops after this step.
    if (GetRowCount() > 0)
        RemoveRows(0, GetRowCount(), false);
    if (pszCategory && m_pGrid) {
        std::vector<CVzReportGridColumn*> columns;
        m_pGrid->ColumnCollect(pszCategory, columns, false, true);
        if (!columns.empty() && InsertRows(0, int(columns.size()), false)) {
            for (size_t i = 0; i < columns.size(); ++i) {
                // The cell is made as a report column, which GetListedColumn relies on when it
                // casts the cell back.
                CVzGridCell* pCell = GetCell(0, int(i), 0, 0, RUNTIME_CLASS(CVzReportGridColumn));
                if (!pCell)
                    continue;
                // Assign copies the column's state, its sorted mark included. The next line clears
                // that mark on the copy; the grid's column keeps its own.
                pCell->Assign(*columns[i]);
                pCell->ModifyStyle(0, CVzReportGridColumn::kStyleSorted);
            }
            // ColumnCollect delivers the columns in its own order, so the rows are sorted after
            // filling, by the single column 0.
            CVzGridDataSortOrder byName;
            byName.Add(0, true);
            SortData(false, byName, false, false, false);
        }
    }
    // Also runs when the list ended up empty, so that the old rows vanish from the layout, the
    // scroll bar and the screen.
    InvalidateLayout();
    UpdateScrollBars();
    Invalidate(FALSE);
}

CVzReportGridColumn* CVzReportGridColumnChooserWnd::GetListedColumn(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return nullptr;
    // Gives the copy in the list, not the grid's own column; a cell of another class comes back as
    // null.
    return dynamic_cast<CVzReportGridColumn*>(GetCell(0, nRow, 0, 0, nullptr, false));
}

void CVzReportGridColumnChooserWnd::PaintAreaBackground(CDC& dc, const CRect& rect, DWORD dwArea)
{
    // The same colour PaintItems fills the window with, so the rows' area and the empty space
    // around it look alike.
    if (dwArea & kAreaInner)
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    else
        CVzGridWnd::PaintAreaBackground(dc, rect, dwArea);
}

void CVzReportGridColumnChooserWnd::PaintItems(CDC& dc, bool bFocused)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Painted before the base class draws the rows, which would otherwise be covered.
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    CVzGridWnd::PaintItems(dc, bFocused);
    if (GetRowCount() > 0 || !m_pGrid)
        return;
    // The inset can use up a small window: a client area 10 pixels wide loses 5 on both sides,
    // becomes empty and gets no text.
    CRect rcText = rcClient;
    rcText.DeflateRect(kEmptyTextInset, kEmptyTextInset);
    const CString strText = m_pGrid->GetChooserEmptyText();
    if (rcText.IsRectEmpty() || strText.IsEmpty())
        return;
    // SaveDC and RestoreDC bring back the old font, colour and background mode together, so the
    // font replaced below need not be remembered.
    const int nSaved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g_PaintManagerHolder.GetPaintManager()->ColorByIndex(kTextColorIndex));
    ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    dc.DrawText(strText, &rcText, kEmptyFormat);
    dc.RestoreDC(nSaved);
}

// ---- Dragging a row ----

bool CVzReportGridColumnChooserWnd::OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point)
{
    // Calls the base of CVzGridWnd directly, which skips the click handling at the CVzGridWnd
    // level. Other buttons go the normal way.
    if (nButton == 1)
        return CVzGridBaseWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point);
    return CVzGridWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point);
}

bool CVzReportGridColumnChooserWnd::OnBaseGridDragTest(const GridHitInfo& hit)
{
    // Only a press on a listed row starts a drag (after the grid's threshold), the first press too:
    // the grid selects the row and remembers it as the drag start.
    if (hit.GetColumnType() != 0 || hit.GetRowType() != 0 || hit.m_nCellRow < 0 || hit.m_nCellRow >= GetRowCount())
        return false;
    // The base test comes first. Where it refuses, a row that is selected by now may still be
    // dragged.
    return CVzGridWnd::OnBaseGridDragTest(hit) || IsCellSelected(hit.m_nCellColumn, hit.m_nCellRow);
}

void CVzReportGridColumnChooserWnd::OnBaseGridDragStart(const GridHitInfo& hit)
{
    CVzReportGridColumn* pCopy = GetListedColumn(hit.m_nCellRow);
    // The flag is shared by all choosers, so a second drag cannot start from a message that the
    // loop of a running one dispatches.
    if (s_bDragActive || !pCopy || !pCopy->IsDragDropEnabled() || !m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    // The listed row is a copy, and the drop needs the grid's own column, so it is looked up by
    // name and category. If the grid has no such column, no drag starts.
    CVzReportGridColumn* pColumn = m_pGrid->ColumnFind(pCopy->GetColumnName(), pCopy->GetCategoryName());
    if (!pColumn)
        return;
    RunDrag(pColumn, hit);
}

void CVzReportGridColumnChooserWnd::RunDrag(CVzReportGridColumn* pColumn, const GridHitInfo& hitPress)
{
    // Kept in a local variable, because the loop below can end with this object deleted, and the
    // check after it must not read a member.
    const HWND hWnd = m_hWnd;
    const CRect& rcRow = hitPress.m_rcCellOuter;
    const CPoint ptPress = hitPress.m_ptWhere;
    int nWidth = 0;
    pColumn->GetExtent(nWidth, 0);
    CSize sizeNeeded;
    pColumn->MeasureGroupButton(sizeNeeded);
    // The image is as wide as the column or its group button, whichever is wider, and is centred
    // on the press. With widths 100 and 120 and a press at x 80 it spans 20 to 140. The right edge
    // is computed from the left one, so an odd width loses no pixel.
    const int nImageWidth = std::max<int>(nWidth, sizeNeeded.cx);
    CRect rcImage(ptPress.x - nImageWidth / 2, rcRow.top, ptPress.x - nImageWidth / 2 + nImageWidth, rcRow.bottom);
    // Set before the image is shown, because WindowProc answers the image's paint request only
    // while this is not null.
    m_pDraggedColumn = pColumn;
    m_pDragImage = std::make_unique<CVzContentExpandWnd>();
    m_pMarker = std::make_unique<CVzContentExpandWnd>();
    m_pDragImage->ShowOver(rcImage, this, CVzContentExpandWnd::kDragImageFlags);
    CRect rcImageWindow;
    // The starting place in screen coordinates. Each move adds the whole distance from the press
    // to it, so no error builds up: from 300,200 a move by 15,30 puts the image at 315,230.
    m_pDragImage->GetWindowRect(&rcImageWindow);
    MarkDragSource(hitPress.m_nCellColumn, hitPress.m_nCellRow);
    s_bDragActive = true;
    SetMouseCapture(hWnd);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    DropTarget target = DropTarget::kNone;
    int nTarget = -1;
    GridHitInfo hitLast;
    CPoint ptLast = ptPress;
    auto track = [&](CPoint pt) {
        // Repeated positions cost nothing. As ptLast starts at the press, a drag that never leaves
        // that point keeps the target kNone.
        if (pt == ptLast)
            return;
        ptLast = pt;
        TrackDropTarget(pt, target, nTarget, hitLast);
        const CPoint offset = pt - ptPress;
        if (m_pDragImage->GetSafeHwnd())
            m_pDragImage->SetWindowPos(nullptr, rcImageWindow.left + offset.x, rcImageWindow.top + offset.y, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Windows delivers paint messages only when the queue holds nothing else, so the windows
        // touched by the move are painted at once here and below. Otherwise traces of the image
        // could stay during a fast drag.
        if (m_pMarker->GetSafeHwnd())
            m_pMarker->UpdateWindow();
        if (m_pDragImage->GetSafeHwnd())
            m_pDragImage->UpdateWindow();
        UpdateWindow();
        if (CVzReportGridGroupAreaWnd* pArea = m_pGrid->GetGroupArea(); pArea && pArea->GetSafeHwnd())
            pArea->UpdateWindow();
        m_pGrid->UpdateWindow();
    };
    // The move that started the drag may already stand over a target (moves arrive merged).
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // The loop works with client coordinates of this window, as mouse messages carry them, while
    // GetCursorPos gives screen coordinates.
    ScreenToClient(&ptCursor);
    track(ptCursor);
    for (bool bDone = false; !bDone;) {
        MSG msg;
        if (!VzReportGridDragLoop::PeekNext(msg) || !::IsWindow(hWnd) || !s_bDragActive)
            break;
        bool bRemove = false;
        // The message is still in the queue at this point; the branches below take it out with
        // Remove where they consume it. An ending message for which bRemove stays false is left
        // there for normal handling.
        const VzReportGridDragLoop::Step step = VzReportGridDragLoop::Classify(msg, hWnd, true, bRemove);
        if (step == VzReportGridDragLoop::Step::kTrack) {
            VzReportGridDragLoop::Remove(msg);
            track(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
            continue;
        }
        // A fast drag is released where the button comes up.
        if (step == VzReportGridDragLoop::Step::kRelease && msg.hwnd == hWnd)
            track(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
        if (step == VzReportGridDragLoop::Step::kIgnore) {
            VzReportGridDragLoop::Remove(msg);
            continue;
        }
        if (step == VzReportGridDragLoop::Step::kPump) {
            VzReportGridDragLoop::Remove(msg);
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        // A key ends the drag without a drop; every other end drops at the current target.
        if (!VzReportGridDragLoop::EndsWithDrop(msg, true))
            target = DropTarget::kNone;
        if (bRemove)
            VzReportGridDragLoop::Remove(msg);
        bDone = true;
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    // A static member, so it can be cleared even when the object is already gone.
    s_bDragActive = false;
    // A message pumped above may have ended the window, and with it this object (its marker and drag
    // image went with it): nothing of it is touched any more.
    if (!::IsWindow(hWnd))
        return;
    ResetDragState();
    if (m_pMarker && m_pMarker->GetSafeHwnd())
        m_pMarker->Dismiss();
    if (m_pDragImage && m_pDragImage->GetSafeHwnd())
        m_pDragImage->Dismiss();
    m_pMarker.reset();
    m_pDragImage.reset();
    m_pDraggedColumn = nullptr;
    UpdateHover();
    // Runs after the drag windows and the drag state are cleared away, because the grid may
    // rearrange itself in the drop and this window may end with it. That is why the window is
    // checked once more afterwards; pColumn, target and nTarget are passed as local values.
    ApplyDrop(pColumn, target, nTarget);
    if (!::IsWindow(hWnd))
        return;
    // The row under the press was hovered when the drag began; the drop leaves nothing hovered.
    CancelHover(false);
    Invalidate(FALSE);
}

void CVzReportGridColumnChooserWnd::TrackDropTarget(CPoint point, DropTarget& target, int& nTarget,
                                                    GridHitInfo& hitLast)
{
    // The point arrives in the chooser's client coordinates and is converted separately for the
    // grid and for the group area.
    CPoint ptGrid = point;
    MapWindowPoints(m_pGrid, &ptGrid, 1);
    GridHitInfo hit(ptGrid);
    m_pGrid->SameAreaHit(hit);
    // A negative row type together with column type 0 is a header cell above the data columns.
    if (hit.m_nCellColumn >= 0 && hit.GetRowType() < 0 && hit.GetColumnType() == 0) {
        // The half of the cell decides the side: over column 2 the first half gives insert
        // position 2, the second half gives 3.
        const bool bAfter = (hit.m_dwWhereFlags & GridHitInfo::kSecondHalf) != 0;
        const bool bSame = target == DropTarget::kHeader && hit.IsSameCell(hitLast, false, false, true);
        // The marker is placed anew only when the target changed or it is not on screen, not for
        // each mouse step.
        if (!bSame || !m_pMarker->IsShown()) {
            CRect rcMarker = hit.m_rcCellOuter;
            // Both edges collapse onto the insert border and are then widened by one pixel each: a
            // border at 120 gives a line from 119 to 121.
            rcMarker.left = rcMarker.right = bAfter ? rcMarker.right : rcMarker.left;
            rcMarker.InflateRect(1, 0);
            if (m_pMarker->ShowOver(rcMarker, m_pGrid, CVzContentExpandWnd::kDropMarkerFlags))
                m_pMarker->SetWindowPos(m_pDragImage.get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        hitLast = hit;
        target = DropTarget::kHeader;
        nTarget = hit.m_nCellColumn + (bAfter ? 1 : 0);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    // Away from the header the last cell is forgotten, so that coming back to the same cell shows
    // the marker again.
    hitLast.Reset();
    CVzReportGridGroupAreaWnd* pArea = m_pGrid->IsGroupAreaVisible() ? m_pGrid->GetGroupArea() : nullptr;
    if (pArea) {
        CPoint ptArea = point;
        MapWindowPoints(pArea, &ptArea, 1);
        const int nIndex = pArea->HitTestInsertPosition(ptArea);
        CPoint ptTop;
        int nHeight = 0;
        // Acts only on a new insert position that the area can mark. With the same position as
        // before, target and marker stay untouched.
        if (nIndex >= 0 && (target != DropTarget::kGroup || nIndex != nTarget) &&
            pArea->GetInsertMarker(nIndex, ptTop, nHeight)) {
            if (m_pMarker->ShowOver(CRect(ptTop.x - 1, ptTop.y, ptTop.x + 1, ptTop.y + nHeight), pArea,
                                    CVzContentExpandWnd::kDropMarkerFlags))
                m_pMarker->SetWindowPos(m_pDragImage.get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            target = DropTarget::kGroup;
            nTarget = nIndex;
        } else if (nIndex < 0 && target == DropTarget::kGroup) {
            target = DropTarget::kNone;
        }
        if (target == DropTarget::kGroup) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            return;
        }
    }
    // Neither a header cell nor a group position is under the cursor: the marker goes and a
    // release here drops nothing.
    target = DropTarget::kNone;
    if (m_pMarker->GetSafeHwnd())
        m_pMarker->Dismiss();
    ::SetCursor(::LoadCursor(nullptr, IDC_NO));
}

void CVzReportGridColumnChooserWnd::ApplyDrop(CVzReportGridColumn* pColumn, DropTarget target, int nTarget)
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    if (target == DropTarget::kHeader) {
        m_pGrid->ColumnActivateByObject(pColumn, true, nTarget, true);
        return;
    }
    if (target != DropTarget::kGroup)
        return;
    // Works on a copy of the order and hands it over in one call at the end, so the grid does not
    // see the steps in between.
    CVzReportGridSortOrder order = m_pGrid->GetSortOrder();
    const int nPosition = order.Find(pColumn);
    if (nPosition >= 0) {
        // A column that is already a group is taken out first, and positions behind it move down
        // by one. With groups A, B, C and A dropped at position 3, the count falls to 2 and the
        // target to 2, B and C remain, and A goes in at 2: B, C, A. A column used just for sorting
        // stands behind the groups, so its removal shifts neither.
        if (nPosition < order.GetGroupCount()) {
            order.SetGroupCount(order.GetGroupCount() - 1);
            if (nPosition < nTarget)
                --nTarget;
        }
        order.RemoveAt(nPosition);
    }
    // The column keeps its current sort direction; the count raised below makes the new entry a
    // group.
    order.InsertAt(pColumn, nTarget, pColumn->IsSortAscending());
    order.SetGroupCount(order.GetGroupCount() + 1);
    m_pGrid->SetSortOrder(order, true, true);
}
