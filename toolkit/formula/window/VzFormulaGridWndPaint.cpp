// CVzFormulaGridWnd: what the spreadsheet paints over its cells: the frame of the single selected
// range with the fill handle, the tinted and outlined references of the formula being edited, the
// fill drag's inverted feedback, and the header labels kept in step with the alphabet.
#include "toolkit/formula/window/VzFormulaGridWnd.h"

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/formula/VzFormulaAlphabet.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"

namespace
{
// Colour indexes of the grid's item colours: the frame and handle, and the line around the handle.
constexpr int kFrameColor = COLOR_WINDOWTEXT;
constexpr int kHandleLineColor = COLOR_WINDOW;

// Both ends belong to the block, so CRect::PtInRect, which leaves out the right and bottom sides,
// would miss its last column and row.
bool Contains(const CRect& rect, int nColumn, int nRow)
{
    return nColumn >= rect.left && nColumn <= rect.right && nRow >= rect.top && nRow <= rect.bottom;
}

// The strips along the outer sides of the block that the cell lies on, each handed to the painter.
template <class TPaint>
void ForEachEdgeStrip(const CRect& rcBlock, int nColumn, int nRow, const CRect& rcCell, CSize thickness,
                      TPaint paint)
{
    // The four tests are independent: a corner cell gets two strips, a block of one cell gets all
    // four, and an inner cell gets none.
    if (nColumn == rcBlock.left)
        paint(CRect(rcCell.left, rcCell.top, rcCell.left + thickness.cx, rcCell.bottom));
    if (nColumn == rcBlock.right)
        paint(CRect(rcCell.right - thickness.cx, rcCell.top, rcCell.right, rcCell.bottom));
    if (nRow == rcBlock.top)
        paint(CRect(rcCell.left, rcCell.top, rcCell.right, rcCell.top + thickness.cy));
    if (nRow == rcBlock.bottom)
        paint(CRect(rcCell.left, rcCell.bottom - thickness.cy, rcCell.right, rcCell.bottom));
}

void FillEdgeStrips(CDC& dc, const CRect& rcBlock, int nColumn, int nRow, const CRect& rcCell, CSize thickness,
                    COLORREF clr)
{
    // Strips that meet at a corner overlap there, which does not show because both are filled with
    // the same solid colour.
    ForEachEdgeStrip(rcBlock, nColumn, nRow, rcCell, thickness, [&](const CRect& rc) { dc.FillSolidRect(rc, clr); });
}

// Dashes along one side: nPhase shifts them along, so that a redraw per tick makes them move.
void DashLine(CDC& dc, CPoint from, int nLength, bool bHorizontal, CSize dash, int nDash, int nGap, int nPhase,
              COLORREF clr)
{
    // The period must not be 0, as the phase is taken modulo it.
    const int nPeriod = nDash + nGap;
    // Starting one period early brings in a dash that is cut off at the start. With dash 4, gap 2
    // and length 10, phase 1 starts at -5 and draws 1..5 and 7..10, while phase 5 starts at -1 and
    // draws 0..3 and 5..9.
    for (int i = -nPeriod + (nPhase % nPeriod); i < nLength; i += nPeriod) {
        const int nStart = std::max(i, 0), nEnd = std::min(i + nDash, nLength);
        if (nEnd <= nStart)
            continue;
        if (bHorizontal)
            dc.FillSolidRect(from.x + nStart, from.y, nEnd - nStart, dash.cy, clr);
        else
            dc.FillSolidRect(from.x, from.y + nStart, dash.cx, nEnd - nStart, clr);
    }
}
} // namespace

void CVzFormulaGridWnd::PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType,
                                  const CRect& rcCell, const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags)
{
    // The base class paints first, since the three additions lie over the finished cell. The fill
    // feedback comes last because it inverts the pixels already there, the frame and highlights
    // included.
    CVzGridWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea, dwPaintFlags);
    // Header cells have a column or row type other than 0 and get none of the additions.
    if (nColumnType != 0 || nRowType != 0)
        return;
    PaintSelectionFrame(dc, nColumn, nRow, rcCell);
    PaintReferenceHighlights(dc, nColumn, nRow, rcCell);
    PaintFillFeedback(dc, nColumn, nRow, rcCell);
}

bool CVzFormulaGridWnd::IsCellSelected(int nColumn, int nRow) const
{
    // With this style the focus cell reports itself as not selected even inside a selected range.
    // The frame is not affected, since it is worked out from the selection's ranges.
    if ((m_dwFormulaGridStyle & kFgsFocusNotSelected) && GetFocusCell() == CPoint(nColumn, nRow))
        return false;
    return CVzGridWnd::IsCellSelected(nColumn, nRow);
}

// Decides whether there is a frame at all. Painting and HitSelectionFrame both ask here, so the
// handle and strips react to the mouse under the same conditions under which the frame is drawn.
bool CVzFormulaGridWnd::GetFramedSelection(CRect& rcRange) const
{
    if (!(m_dwFormulaGridStyle & (kFgsRangeMove | kFgsFillHandle)) || GetActiveEditorWindow() ||
        GetSelectionRangeCount() != 1)
        return false;
    // Without the focus the frame disappears, unless the grid is set to keep its selection
    // visible.
    if (::GetFocus() != m_hWnd && !(GetScrollItemStyle() & kStyleKeepSelectionUnfocused))
        return false;
    rcRange = GetSelectionRange(true, 0);
    // A range with a negative side is rejected, but rcRange has been written by then, so callers
    // may use it only after a true result.
    return rcRange.left >= 0 && rcRange.top >= 0;
}

CRect CVzFormulaGridWnd::FillHandleRect(const CRect& rcCell) const
{
    const SelectionFrameMetrics metrics = GetSelectionFrameMetrics();
    // The handle is measured from the cell's bottom right corner. With the cell ending at (180,
    // 40), an offset of 1 and a size of 6 in both directions, it spans 173..179 by 33..39. The
    // painter and the hit test share this calculation.
    const CPoint corner(rcCell.right - metrics.handleOffset.cx, rcCell.bottom - metrics.handleOffset.cy);
    return CRect(corner.x - metrics.handleSize.cx, corner.y - metrics.handleSize.cy, corner.x, corner.y);
}

// Runs once per cell and draws just the part of the frame that belongs to this cell, so the whole
// frame comes together as the cells of the range are painted.
void CVzFormulaGridWnd::PaintSelectionFrame(CDC& dc, int nColumn, int nRow, const CRect& rcCell)
{
    CRect rcRange;
    if (!GetFramedSelection(rcRange) || !Contains(rcRange, nColumn, nRow))
        return;
    const SelectionFrameMetrics metrics = GetSelectionFrameMetrics();
    const COLORREF clrFrame = GetItemColor(kFrameColor);
    // A copy is moved in, because the handle below is placed from the original cell rectangle and
    // would otherwise be shifted by the offset twice.
    CRect rcFramed = rcCell;
    // The right and bottom strips stand in by the handle offset, flush with the fill handle's outer sides.
    if (nColumn == rcRange.right)
        rcFramed.right -= metrics.handleOffset.cx;
    if (nRow == rcRange.bottom)
        rcFramed.bottom -= metrics.handleOffset.cy;
    FillEdgeStrips(dc, rcRange, nColumn, nRow, rcFramed, metrics.frameThickness, clrFrame);
    if (!(m_dwFormulaGridStyle & kFgsFillHandle) || nColumn != rcRange.right || nRow != rcRange.bottom)
        return;
    CRect rcHandle = FillHandleRect(rcCell);
    CRect rcLine = rcHandle;
    rcLine.InflateRect(metrics.lineThickness);
    // The larger rectangle goes first and the handle is painted over its middle, which leaves a
    // thin line that sets the handle off from the frame. The reverse order would cover the handle.
    dc.FillSolidRect(rcLine, GetItemColor(kHandleLineColor));
    dc.FillSolidRect(rcHandle, clrFrame);
}

// Draws this cell's share of each highlighted reference. References may overlap, so the loop goes
// through the whole list, and later items are painted over earlier ones.
void CVzFormulaGridWnd::PaintReferenceHighlights(CDC& dc, int nColumn, int nRow, const CRect& rcCell)
{
    CVzFormulaInplaceEdit* pEditor = GetFormulaEditor();
    CVzFormulaDataManager* pManager = GetDataManager();
    if (!(m_dwFormulaGridStyle & kFgsHighlightReferences) || !pEditor || !pManager ||
        pManager->m_highlightItems.IsEmpty())
        return;
    const SelectionFrameMetrics metrics = GetSelectionFrameMetrics();
    POSITION pos = pManager->m_highlightItems.GetHeadPosition();
    while (pos) {
        const CVzFormulaItem* pItem = pManager->m_highlightItems.GetNext(pos);
        // A colour of -1 means that the item has none of its own, and the frame colour is used
        // instead.
        const COLORREF clr = pItem->m_nColor == -1 ? GetItemColor(kFrameColor) : COLORREF(pItem->m_nColor);
        CVzBitmapCache* pTint = pManager->GetTintBitmap(clr);
        // Items with a named range may cover several separate blocks, so they are tested cell by
        // cell and never reach the rectangle code further down, with its dashes and corner
        // squares.
        if (pItem->m_namedRange.GetRangeCount() > 0) {
            const GridRangeSet& ranges = pItem->m_namedRange;
            if (!ranges.ContainsPoint(nColumn, nRow))
                continue;
            // An alpha of 0 switches the tint off, as does a missing tint bitmap; the border is
            // still drawn.
            if (pTint && pManager->m_nRangeSetFillAlpha)
                pTint->AlphaBlendWhole(dc.GetSafeHdc(), rcCell, pManager->m_nRangeSetFillAlpha);
            if (pManager->m_nHighlightOptions & CVzFormulaDataManager::kHighlightRangeSetBorder) {
                const CSize t = metrics.frameThickness;
                // A side gets a line only where the neighbouring cell is outside the set. If (3,
                // 2) and (4, 2) both belong to it, no line appears between them, so a set of any
                // shape gets one outer outline.
                if (!ranges.ContainsPoint(nColumn - 1, nRow))
                    dc.FillSolidRect(rcCell.left, rcCell.top, t.cx, rcCell.Height(), clr);
                if (!ranges.ContainsPoint(nColumn + 1, nRow))
                    dc.FillSolidRect(rcCell.right - t.cx, rcCell.top, t.cx, rcCell.Height(), clr);
                if (!ranges.ContainsPoint(nColumn, nRow - 1))
                    dc.FillSolidRect(rcCell.left, rcCell.top, rcCell.Width(), t.cy, clr);
                if (!ranges.ContainsPoint(nColumn, nRow + 1))
                    dc.FillSolidRect(rcCell.left, rcCell.bottom - t.cy, rcCell.Width(), t.cy, clr);
            }
            continue;
        }
        const CRect& rcRef = pItem->m_cellRect;
        if (rcRef.left < 0 || !Contains(rcRef, nColumn, nRow))
            continue;
        if (pTint && pManager->m_nRectFillAlpha)
            pTint->AlphaBlendWhole(dc.GetSafeHdc(), rcCell, pManager->m_nRectFillAlpha);
        // The caret's reference is recognised by its start and end positions. The test for >= 0
        // keeps a negative start from matching an item whose own start is negative too.
        const bool bCaret = pManager->m_nCaretRefStart == pItem->m_nStart &&
                            pManager->m_nCaretRefEnd == pItem->m_nEnd && pManager->m_nCaretRefStart >= 0;
        const bool bHot = pItem == pManager->m_pHotItem;
        // While the user is pointing at cells, the reference at the caret gets moving dashes
        // instead of a solid line; the editor's animation phase shifts them with each repaint.
        if (bCaret && pEditor->IsPointMode()) {
            const CSize dash(pManager->m_nDashWidth, pManager->m_nDashHeight);
            const int nPhase = pEditor->GetAnimationPhase();
            const COLORREF clrDash = clr;
            if (nColumn == rcRef.left)
                DashLine(dc, rcCell.TopLeft(), rcCell.Height(), false, dash, pManager->m_nDashLength,
                         pManager->m_nDashGap, nPhase, clrDash);
            // On the right and bottom sides the line starts its own thickness further in, so that
            // it stays inside the cell.
            if (nColumn == rcRef.right)
                DashLine(dc, CPoint(rcCell.right - dash.cx, rcCell.top), rcCell.Height(), false, dash,
                         pManager->m_nDashLength, pManager->m_nDashGap, nPhase, clrDash);
            if (nRow == rcRef.top)
                DashLine(dc, rcCell.TopLeft(), rcCell.Width(), true, dash, pManager->m_nDashLength,
                         pManager->m_nDashGap, nPhase, clrDash);
            if (nRow == rcRef.bottom)
                DashLine(dc, CPoint(rcCell.left, rcCell.bottom - dash.cy), rcCell.Width(), true, dash,
                         pManager->m_nDashLength, pManager->m_nDashGap, nPhase, clrDash);
        } else if ((pManager->m_nHighlightOptions & CVzFormulaDataManager::kHighlightRectBorder) || bCaret) {
            // The caret's reference is outlined even when the border option is off. The hot
            // reference differs in line thickness and, below, in the size of its corner squares.
            FillEdgeStrips(dc, rcRef, nColumn, nRow, rcCell, bHot ? metrics.lineThickness : metrics.frameThickness,
                           clr);
        }
        if (!(m_dwFormulaGridStyle & kFgsReferenceHandles))
            continue;
        const CSize size = bHot ? metrics.hotHandleSize : metrics.handleSize;
        const auto Corner = [&](int x, int y) {
            // The square is centred on the given point, and callers round so that it ends flush
            // with the cell. For a right side at 180 and width 7, the centre is 180 - 4 = 176 and
            // the square runs from 173 to 180; with width 6 it runs from 174 to 180. For the hot
            // reference this matches the squares tested in UpdateHotHandle.
            dc.FillSolidRect(x - size.cx / 2, y - size.cy / 2, size.cx, size.cy, clr);
        };
        if (nColumn == rcRef.left && nRow == rcRef.top)
            Corner(rcCell.left + size.cx / 2, rcCell.top + size.cy / 2);
        if (nColumn == rcRef.right && nRow == rcRef.top)
            Corner(rcCell.right - (size.cx + 1) / 2, rcCell.top + size.cy / 2);
        if (nColumn == rcRef.left && nRow == rcRef.bottom)
            Corner(rcCell.left + size.cx / 2, rcCell.bottom - (size.cy + 1) / 2);
        if (nColumn == rcRef.right && nRow == rcRef.bottom)
            Corner(rcCell.right - (size.cx + 1) / 2, rcCell.bottom - (size.cy + 1) / 2);
    }
}

// SetDragFeedback stores the blocks and invalidates the grid, and each cell then adds its part
// here after its normal painting. Since that painting has restored the cell, the inversion starts
// from fresh pixels each time.
void CVzFormulaGridWnd::PaintFillFeedback(CDC& dc, int nColumn, int nRow, const CRect& rcCell)
{
    const SelectionFrameMetrics metrics = GetSelectionFrameMetrics();
    const auto InvertFrame = [&](const CRect& rcBlock) {
        // A left side of -1 is how SetDragFeedback switches a block off.
        if (rcBlock.left < 0 || !Contains(rcBlock, nColumn, nRow))
            return;
        ForEachEdgeStrip(rcBlock, nColumn, nRow, rcCell, metrics.frameThickness, [&](const CRect& rc) {
            dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), DSTINVERT);
        });
    };
    // Inverting the same pixels twice restores them. Sides shared by source and destination
    // therefore cancel out, and when both blocks are equal, as at the start of a drag, their
    // frames do not show.
    InvertFrame(m_rcFillSource);
    InvertFrame(m_rcFillDestination);
    InvertFrame(m_rcFeedbackExtra);
    // Cells that the drag adds are inverted as a whole, those of the source are not. For source
    // columns 2..4 and destination 2..7, that is columns 5..7.
    if (m_rcFillDestination.left >= 0 && Contains(m_rcFillDestination, nColumn, nRow) &&
        !Contains(m_rcFillSource, nColumn, nRow))
        dc.PatBlt(rcCell.left, rcCell.top, rcCell.Width(), rcCell.Height(), DSTINVERT);
}

bool CVzFormulaGridWnd::PaintTextHook(CDC& dc, CVzGridCell* pCell, const GridCellPlace& place,
                                      const CRect& rcText, int nPhase)
{
    CVzFormulaDataManager* pManager = GetDataManager();
    // Phase 0 is used to bring the header's text up to date before the base class paints it, so
    // labels follow inserted or removed lines at the next repaint without a separate renumbering.
    if (nPhase == 0 && pManager && pCell) {
        const bool bRowFirst = pManager->GetAlphabet().IsRowFirst();
        // Just the first header line on each side takes part: a negative type with index 0 on one
        // axis and an inner line on the other.
        const bool bColumnHeader = place.nRowType < 0 && place.nRow == 0 && place.nColumnType == 0;
        const bool bRowHeader = place.nColumnType < 0 && place.nColumn == 0 && place.nRowType == 0;
        // The alphabet's letters belong to the columns or, when it is row first, to the rows. The
        // headers of the other axis keep their text.
        if ((bColumnHeader && !bRowFirst) || (bRowHeader && bRowFirst)) {
            const CString strLabel =
                pManager->GetAlphabet().ColumnToText(bColumnHeader ? place.nColumn : place.nRow);
            CString strText;
            pCell->GetText(strText);
            // The text is set only when it differs, so an ordinary repaint does not write to the
            // cells.
            if (strText != strLabel)
                pCell->SetText(strLabel, false);
        }
    }
    return CVzGridWnd::PaintTextHook(dc, pCell, place, rcText, nPhase);
}
