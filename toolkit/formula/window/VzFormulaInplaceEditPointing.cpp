// CVzFormulaInplaceEdit: pointing at references. A click on a cell or header writes its reference at
// the caret (or over the reference the caret touches) and a drag extends it; a highlighted reference's
// handles move its corner or the whole range; afterwards point mode animates the reference's border
// and lets the arrow keys move or resize it.
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"

#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaGridWnd.h"
#include "toolkit/formula/window/VzFormulaInplaceListBox.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

namespace
{
// Characters after which a clicked reference needs no space in front (the comma is no separator: a
// space makes two references an intersection only where the user asks for it).
constexpr LPCTSTR kSeparators = _T("\t\n\r ()*+-/=");
// Handle flags of the hot handle (see the grid's mouse hook).
constexpr int kEdgeLeft = 1, kEdgeTop = 2, kEdgeRight = 4, kEdgeBottom = 8;

// Cell rectangles here include both corners, so a single cell has zero width and height, and left
// 2, top 3, right 4, bottom 3 covers three columns of one row. Normalizing swaps inverted sides,
// which a drag up or to the left of its anchor produces.
CRect Normalized(CRect rect)
{
    rect.NormalizeRect();
    return rect;
}
} // namespace

// Replaces the text between m_nCaretRefStart and m_nCaretRefEnd, so both must be set before the
// call; equal values insert without replacing anything. Afterwards the span encloses the new text,
// which lets the next mouse move or arrow key overwrite it. Item pointers taken from the tree
// earlier must not be used after the call, since the highlighting is rebuilt from the new text.
bool CVzFormulaInplaceEdit::WriteCaretReference(const CRect& rcRangeIn)
{
    CVzFormulaDataManager& manager = GetDataManager();
    const CRect rcRange = Normalized(rcRangeIn);
    const CString strReference = rcRange.Width() == 0 && rcRange.Height() == 0
                                     ? manager.GetAlphabet().CellRefToText(rcRange.left, rcRange.top)
                                     : manager.GetAlphabet().RangeToText(rcRange, &manager);
    // Without a reference text the editor's text and the span stay as they were.
    if (strReference.IsEmpty())
        return false;
    const int nStart = manager.m_nCaretRefStart;
    // The bit marks the replacement as the editor's own insertion and is set just around the
    // message. TRUE in EM_REPLACESEL keeps the change undoable.
    m_nState2 |= kStateInserting;
    SendMessage(EM_SETSEL, nStart, manager.m_nCaretRefEnd);
    SendMessage(EM_REPLACESEL, TRUE, LPARAM(LPCTSTR(strReference)));
    m_nState2 &= ~kStateInserting;
    // Replacing the two characters from 1 to 3 by a text of five gives the span 1 to 6.
    manager.m_nCaretRefEnd = nStart + strReference.GetLength();
    RebuildHighlighting();
    // The rebuild reset the caret reference's hot state; the span is kept.
    manager.m_nCaretRefStart = nStart;
    manager.m_nCaretRefEnd = nStart + strReference.GetLength();
    SendMessage(EM_SETSEL, manager.m_nCaretRefEnd, manager.m_nCaretRefEnd);
    // The item is looked up in the tree as it stands after the rebuild. When there is no tree, or
    // no reference at the span, the hot item becomes null and the caller gets false although the
    // text was changed.
    CVzFormulaItem* pItem = m_pTree ? m_pTree->FindReferenceAt(manager.m_nCaretRefStart, manager.m_nCaretRefEnd)
                                    : nullptr;
    manager.m_pHotItem = pItem;
    InvalidateGrid();
    return pItem != nullptr;
}

// Works in three steps: choose the span to overwrite (the touched reference, the selection, or an
// empty span at the caret), write the clicked cell's reference there, then hand over to
// TrackPointing, which returns when the mouse loop ends and leaves point mode on.
bool CVzFormulaInplaceEdit::InsertReferenceByClick(const GridHitInfo& hit)
{
    if (!AcceptsReferenceClick())
        return false;
    if (m_pList && m_pList->GetSafeHwnd())
        m_pList->ShowWindow(SW_HIDE);
    // Read before StopPointMode clears the bit; it decides below whether the reference at the
    // caret is changed or a new one is added.
    const bool bWasPointing = IsPointMode();
    StopPointMode();
    CVzFormulaGridWnd* pGrid = GetFormulaGrid();
    CVzFormulaDataManager& manager = GetDataManager();
    const CPoint selection = GetSelection();
    // Set after StopPointMode, which resets the span to -1. A selection that touches no reference
    // is simply replaced.
    manager.m_nCaretRefStart = selection.x;
    manager.m_nCaretRefEnd = selection.y;

    const bool bColumnHeader = hit.GetRowType() < 0, bRowHeader = hit.GetColumnType() < 0;
    const int nLastColumn = pGrid->GetColumnCount() - 1, nLastRow = pGrid->GetRowCount() - 1;
    CRect rcTarget(hit.m_nCellColumn, hit.m_nCellRow, hit.m_nCellColumn, hit.m_nCellRow);
    // A header stands for its whole column or row: the header of column 2 in a grid of 100 rows
    // gives left 2, top 0, right 2, bottom 99.
    if (bColumnHeader)
        rcTarget = CRect(hit.m_nCellColumn, 0, hit.m_nCellColumn, nLastRow);
    else if (bRowHeader)
        rcTarget = CRect(0, hit.m_nCellRow, nLastColumn, hit.m_nCellRow);

    // The click changes the reference that is selected or was just pointed at; a caret merely behind
    // a typed reference gets a second one.
    bool bWrite = true;
    CVzFormulaItem* pTouched = m_pTree && (selection.x != selection.y || bWasPointing)
                                   ? m_pTree->FindReferenceAt(selection.x, selection.y)
                                   : nullptr;
    if (pTouched) {
        manager.m_nCaretRefStart = pTouched->m_nStart;
        manager.m_nCaretRefEnd = pTouched->m_nEnd;
        // Clicking the cell that the reference already names leaves the text alone, but tracking
        // still starts below, so that a drag can extend it.
        bWrite = Normalized(pTouched->m_cellRect) != rcTarget;
    } else {
        const CString strText = GetText();
        // With no parse tree the caret position is not trusted to lie between two tokens, and the
        // reference goes to the end of the text.
        if (!m_pTree) {
            manager.m_nCaretRefStart = manager.m_nCaretRefEnd = strText.GetLength();
        } else if (selection.x == selection.y && selection.x > 0 &&
                   !_tcschr(kSeparators, strText[selection.x - 1])) {
            // Two references side by side need a space between them.
            m_nState2 |= kStateInserting;
            // In "=A1" with the caret at 3 the character before it is "1", no separator, so a
            // space goes in and the reference starts at 4. Behind "=A1+" the plus already
            // separates.
            SendMessage(EM_REPLACESEL, TRUE, LPARAM(_T(" ")));
            m_nState2 &= ~kStateInserting;
            manager.m_nCaretRefStart = manager.m_nCaretRefEnd = selection.x + 1;
        }
    }
    if (bWrite)
        WriteCaretReference(rcTarget);
    // Needed when nothing was written: the caret must still end up behind the reference for the
    // next click or key to find it.
    SendMessage(EM_SETSEL, manager.m_nCaretRefEnd, manager.m_nCaretRefEnd);
    TrackPointing(rcTarget, CPoint(rcTarget.left, rcTarget.top), 0, bColumnHeader, bRowHeader);
    return true;
}

// Needs the hot item and handle that the grid's mouse hook has set; without either it does
// nothing. The cell under the mouse becomes the anchor from which a move of the whole range is
// measured.
void CVzFormulaInplaceEdit::DragReferenceHandle(const GridHitInfo& hit)
{
    CVzFormulaDataManager& manager = GetDataManager();
    CVzFormulaItem* pItem = manager.m_pHotItem;
    if (!pItem || !manager.m_nHotHandle)
        return;
    if (m_pList && m_pList->GetSafeHwnd())
        m_pList->ShowWindow(SW_HIDE);
    const int nFlags = manager.m_nHotHandle;
    const CRect rcRange = Normalized(pItem->m_cellRect);
    // A range item's span covers both corners; a cell reference's its own text.
    const CVzFormulaItem* pFirst = pItem->GetChildCount() == 2 ? pItem->GetChild(0) : pItem;
    const CVzFormulaItem* pLast = pItem->GetChildCount() == 2 ? pItem->GetChild(1) : pItem;
    // The positions are copied out first and stored only after StopPointMode, which would
    // otherwise overwrite them with -1.
    const int nStart = pFirst->m_nStart, nEnd = pLast->m_nEnd;
    StopPointMode();
    manager.m_nCaretRefStart = nStart;
    manager.m_nCaretRefEnd = nEnd;
    TrackPointing(rcRange, CPoint(hit.m_nCellColumn, hit.m_nCellRow), nFlags, false, false);
}

// Runs its own message loop until a button, key, command or loss of capture ends it. The caller
// must have set the caret reference span, because each change of the range is written over it. The
// text is updated during the drag, not at its end.
void CVzFormulaInplaceEdit::TrackPointing(CRect rcRange, CPoint anchor, int nHandleFlags, bool bWholeColumns,
                                          bool bWholeRows)
{
    CVzFormulaGridWnd* pGrid = GetFormulaGrid();
    CVzFormulaDataManager& manager = GetDataManager();
    const HWND hWnd = m_hWnd, hWndGrid = pGrid->GetSafeHwnd();
    const int nLastColumn = pGrid->GetColumnCount() - 1, nLastRow = pGrid->GetRowCount() - 1;
    // The corners are left and top (3), top and right (6), left and bottom (9), right and bottom
    // (12). Other flags that are not zero move the whole range.
    const bool bCorner = nHandleFlags == 3 || nHandleFlags == 6 || nHandleFlags == 9 || nHandleFlags == 12;
    const CRect rcStart = rcRange;
    SetCapture();
    for (;;) {
        MSG msg;
        // WM_QUIT is posted again, because this loop has consumed it and the outer message loop
        // must still see it.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        const UINT m = msg.message;
        if (m == WM_MOUSEMOVE) {
            // The coordinates belong to the window the message was sent to, usually the capturing
            // editor, while the hit test expects those of the grid.
            CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::MapWindowPoints(msg.hwnd, hWndGrid, &point, 1);
            GridHitInfo hit(point);
            pGrid->HitTest(hit, false, false, false);
            // Outside the inner cells the reference keeps the last cell reached.
            if (!hit.IsInnerCell())
                continue;
            const CPoint cell(hit.m_nCellColumn, hit.m_nCellRow);
            CRect rcNew = rcRange;
            if (nHandleFlags == 0) {
                rcNew = Normalized(CRect(anchor.x, anchor.y, cell.x, cell.y));
                if (bWholeColumns) {
                    rcNew.top = 0;
                    rcNew.bottom = nLastRow;
                } else if (bWholeRows) {
                    rcNew.left = 0;
                    rcNew.right = nLastColumn;
                }
            } else if (bCorner) {
                // Each move starts from the range as it was at the button press, so growth over
                // joined cells is not carried along. Dragging the bottom right corner of 1, 1, 3,
                // 3 to cell 0, 0 gives 1, 1, 0, 0, normalized to 0, 0, 1, 1.
                rcNew = rcStart;
                (nHandleFlags & kEdgeLeft ? rcNew.left : rcNew.right) = cell.x;
                (nHandleFlags & kEdgeTop ? rcNew.top : rcNew.bottom) = cell.y;
                rcNew = Normalized(rcNew);
            } else {
                // The shift is limited so that the range keeps its size inside the grid: columns 2
                // to 4 with a last column of 9 can move by -2 to 5.
                const int dx = std::clamp(cell.x - anchor.x, -rcStart.left, nLastColumn - rcStart.right);
                const int dy = std::clamp(cell.y - anchor.y, -rcStart.top, nLastRow - rcStart.bottom);
                rcNew = rcStart;
                rcNew.OffsetRect(dx, dy);
            }
            // A joined area is covered whole.
            for (const CPoint corner : {rcNew.TopLeft(), rcNew.BottomRight()}) {
                int nColumn = corner.x, nRow = corner.y;
                pGrid->CellJoinAdjust(nColumn, nRow, 0, 0);
                const CSize span = pGrid->GetCellJoinSpan(nColumn, nRow, 0, 0);
                rcNew.left = std::min<LONG>(rcNew.left, nColumn);
                rcNew.top = std::min<LONG>(rcNew.top, nRow);
                // A span of 0 counts as one cell. A joined area starting at column 3 with a span
                // of 2 pushes the right side to at least 4.
                rcNew.right = std::max<LONG>(rcNew.right, nColumn + std::max<LONG>(span.cx, 1) - 1);
                rcNew.bottom = std::max<LONG>(rcNew.bottom, nRow + std::max<LONG>(span.cy, 1) - 1);
            }
            // Writing reparses the formula, so moves within the same cell are skipped.
            if (rcNew != rcRange) {
                rcRange = rcNew;
                WriteCaretReference(rcRange);
            }
            if (nHandleFlags)
                ::SetCursor(::LoadCursor(nullptr, bCorner ? ((nHandleFlags == 3 || nHandleFlags == 12)
                                                                  ? IDC_SIZENWSE
                                                                  : IDC_SIZENESW)
                                                           : IDC_SIZEALL));
            continue;
        }
        if (m == WM_LBUTTONUP || m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN ||
            (m == WM_CAPTURECHANGED && HWND(msg.lParam) != hWnd) || m == WM_COMMAND || m == WM_SYSCOMMAND ||
            (m >= WM_KEYFIRST && m <= WM_KEYLAST) || m == WM_CANCELMODE)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        // A dispatched message may have destroyed the editor; its members must not be touched
        // then.
        if (!::IsWindow(hWnd))
            return;
    }
    // Another window may hold the capture by now, and it must keep it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    manager.m_pHotItem = nullptr;
    manager.m_nHotHandle = 0;
    InvalidateGrid();
    StartPointMode();
}

// Relies on the caret reference span being set. SetTimer with the same id replaces a running
// timer, so a second start does not double the animation.
void CVzFormulaInplaceEdit::StartPointMode()
{
    m_nState2 |= kStatePointMode;
    SetTimer(kAnimationTimer, GetDataManager().m_nDashInterval, nullptr);
    UpdateParameterTip(false);
}

// Resets the span even when point mode was off, so callers that need it store it after this call.
void CVzFormulaInplaceEdit::StopPointMode()
{
    const bool bWasOn = IsPointMode();
    m_nState2 &= ~kStatePointMode;
    if (m_hWnd)
        KillTimer(kAnimationTimer);
    CVzFormulaDataManager& manager = GetDataManager();
    manager.m_nCaretRefStart = manager.m_nCaretRefEnd = -1;
    if (bWasOn)
        InvalidateGrid();
}

// The item returned belongs to the parse tree and is valid until the next rebuild. With bAdvance
// false this is a mere lookup, though it still ends point mode when the reference is gone.
CVzFormulaItem* CVzFormulaInplaceEdit::AdvancePointAnimation(bool bAdvance)
{
    CVzFormulaDataManager& manager = GetDataManager();
    CVzFormulaItem* pItem = m_pTree && manager.m_nCaretRefStart >= 0
                                ? m_pTree->FindReferenceAt(manager.m_nCaretRefStart, manager.m_nCaretRefEnd)
                                : nullptr;
    if (!pItem || pItem->m_cellRect.left < 0) {
        StopPointMode();
        return nullptr;
    }
    if (bAdvance) {
        // A dash of 4 and a gap of 2 give the phases 0 to 5; the minimum of 1 prevents a division
        // by zero.
        const int nPeriod = std::max(manager.m_nDashLength + manager.m_nDashGap, 1);
        m_nAnimationPhase = (m_nAnimationPhase + 1) % nPeriod;
        InvalidateGrid();
    }
    return pItem;
}

// Ctrl shifts the whole reference, Shift resizes it, and a plain arrow replaces it by one
// neighbouring cell. False means that no reference was written.
bool CVzFormulaInplaceEdit::HandlePointModeKey(UINT nKey)
{
    if (nKey != VK_LEFT && nKey != VK_RIGHT && nKey != VK_UP && nKey != VK_DOWN)
        return false;
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0, bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    if (::GetKeyState(VK_MENU) < 0) {
        StopPointMode();
        return false;
    }
    if (bShift && bCtrl)
        return false;
    CVzFormulaItem* pItem = AdvancePointAnimation(false);
    if (!pItem)
        return false;
    CVzFormulaGridWnd* pGrid = GetFormulaGrid();
    const int nLastColumn = pGrid->GetColumnCount() - 1, nLastRow = pGrid->GetRowCount() - 1;
    const int dx = nKey == VK_LEFT ? -1 : nKey == VK_RIGHT ? 1 : 0;
    const int dy = nKey == VK_UP ? -1 : nKey == VK_DOWN ? 1 : 0;
    const CRect rcOld = Normalized(pItem->m_cellRect);
    CRect rcNew = rcOld;
    if (bCtrl) {
        // A shift that would cross the grid's edge is dropped as a whole, so the range does not
        // shrink.
        rcNew.OffsetRect(dx, dy);
        if (rcNew.left < 0 || rcNew.top < 0 || rcNew.right > nLastColumn || rcNew.bottom > nLastRow)
            rcNew = rcOld;
    } else if (bShift) {
        // The bottom-right corner moves; the top-left stays.
        rcNew.right = std::clamp<LONG>(rcNew.right + dx, rcNew.left, nLastColumn);
        rcNew.bottom = std::clamp<LONG>(rcNew.bottom + dy, rcNew.top, nLastRow);
    } else {
        // The step starts at the bottom right corner: from 1, 1, 3, 3 the right arrow leads to the
        // single cell 4, 3.
        const int nColumn = std::clamp<int>(rcOld.right + dx, 0, nLastColumn);
        const int nRow = std::clamp<int>(rcOld.bottom + dy, 0, nLastRow);
        rcNew = CRect(nColumn, nRow, nColumn, nRow);
    }
    if (rcNew == rcOld)
        return false;
    // The whole written reference is replaced: for a range both corners.
    CVzFormulaDataManager& manager = GetDataManager();
    if (pItem->GetParent() && pItem->GetParent()->m_nKind == CVzFormulaItem::kRange) {
        manager.m_nCaretRefStart = pItem->GetParent()->GetChild(0)->m_nStart;
        manager.m_nCaretRefEnd = pItem->GetParent()->GetChild(1)->m_nEnd;
    } else if (pItem->GetChildCount() == 2) {
        manager.m_nCaretRefStart = pItem->GetChild(0)->m_nStart;
        manager.m_nCaretRefEnd = pItem->GetChild(1)->m_nEnd;
    }
    if (!WriteCaretReference(rcNew))
        StopPointMode();
    return true;
}
