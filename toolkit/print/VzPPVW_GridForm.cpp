// CVzPPVW_GridForm: measuring the grid on the printer, banding its inner rows and columns, and
// recording the pages.
#include "toolkit/print/VzPPVW_GridForm.h"

#include "framework/include/afxext.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {
constexpr DWORD kMeasureFlags = 0x1C00;
// The largest page number that fits the 16-bit page fields of the print dialog's PRINTDLG
// structure.
constexpr int kMaxPages = 65535;

} // namespace

// Widths lie in one array: left outer, inner, then right outer columns, chosen by a negative, zero
// or positive type. With 1 left and 5 inner columns, inner column 2 is at 3 and right column 0 at
// 6.
int CVzPPVW_GridForm::GridExtents::ColumnIndex(int nColumn, int nType) const
{
    return nType < 0 ? nColumn : nType == 0 ? nLeft + nColumn : nLeft + nColumns + nColumn;
}

// The same layout for heights, top to bottom: with 2 top and 10 inner rows, inner row 3 is at 5
// and bottom row 0 at 12.
int CVzPPVW_GridForm::GridExtents::RowIndex(int nRow, int nType) const
{
    return nType < 0 ? nRow : nType == 0 ? nTop + nRow : nTop + nRows + nRow;
}

// ---- Capabilities ----

bool CVzPPVW_GridForm::CanPrint()
{
    if (!CVzPPVW_Printable::CanPrint())
        return false;
    CVzGridWnd& grid = GetPrintGrid();
    // Measuring and drawing walk rows and columns from 0 up to their counts, so a grid that is
    // virtual on either axis, or has no inner rows or columns, can't be printed.
    return grid.GetSafeHwnd() && grid.GetHorzScrollMode() != CVzGridWnd::kModeVirtual &&
           grid.GetVertScrollMode() != CVzGridWnd::kModeVirtual && grid.GetColumnCount() > 0 &&
           grid.GetRowCount() > 0;
}

void CVzPPVW_GridForm::PrepareDC(CDC* pDC, CPrintInfo*)
{
    if (!pDC || !pDC->GetSafeHdc())
        return;
    // Uses the grid window's own font, so measured and printed text agree with it. The previous
    // font isn't put back here; PreparePrintJob's SaveDC and RestoreDC pair does that.
    HFONT hFont = reinterpret_cast<HFONT>(GetPrintGrid().SendMessage(WM_GETFONT));
    if (!hFont)
        hFont = static_cast<HFONT>(g_PaintManagerHolder.GetPaintManager()->fontNormal.GetSafeHandle());
    ::SelectObject(pDC->GetSafeHdc(), hFont);
}

// ---- Measuring ----

bool CVzPPVW_GridForm::MeasureRow(CVzGridWnd& grid, CDC& dc, GridExtents& extents, int nRow, int nRowType,
                                  bool bEnsure)
{
    // A row that isn't printed keeps height 0 and adds nothing to the column widths.
    if (nRowType == 0 && !extents.rowShown[size_t(nRow)])
        return true;
    if (bEnsure && nRowType == 0)
        grid.EnsureRowVisible(nRow, false);
    // A reference into the shared array: it starts at 0 and only grows, as do the widths, so the
    // largest cell decides.
    int& nHeight = extents.heights[size_t(extents.RowIndex(nRow, nRowType))];
    const struct
    {
        int nType, nCount;
    } kColumnAreas[] = {{0, extents.nColumns}, {-1, extents.nLeft}, {1, extents.nRight}};
    for (const auto& area : kColumnAreas) {
        for (int nColumn = 0; nColumn < area.nCount; ++nColumn) {
            // A column left out keeps width 0 and therefore takes no space in a band or on a page.
            if (area.nType == 0 && !extents.columnShown[size_t(nColumn)])
                continue;
            CVzGridCell* pCell = grid.GetCell(nColumn, nRow, area.nType, nRowType);
            if (!pCell)
                continue;
            const CSize span = grid.GetCellJoinSpan(nColumn, nRow, area.nType, nRowType);
            // A span of 1 means not joined in that direction. A cell joined both ways is skipped;
            // one joined in a single direction counts only for the other. A cell spanning 3
            // columns and 1 row, measured 90 by 20, raises the row to 20 but leaves its column's
            // width alone.
            if (span.cx != 1 && span.cy != 1)
                continue;
            const CSize size = pCell->MeasureCellInWnd(&grid, dc, kMeasureFlags);
            int& nWidth = extents.widths[size_t(extents.ColumnIndex(nColumn, area.nType))];
            if (span.cx == 1)
                nWidth = std::max(nWidth, int(size.cx));
            if (span.cy == 1)
                nHeight = std::max(nHeight, int(size.cy));
        }
    }
    return true;
}

// ---- Rendering ----

bool CVzPPVW_GridForm::PreparePrintJob(CPrintInfo* pInfo)
{
    CVzGridWnd& grid = GetPrintGrid();
    // Checked again before the base class prepares the printer, so a grid that can't be printed
    // fails without any state to undo.
    if (!grid.GetSafeHwnd() || grid.GetHorzScrollMode() == CVzGridWnd::kModeVirtual ||
        grid.GetVertScrollMode() == CVzGridWnd::kModeVirtual || grid.GetColumnCount() < 1 ||
        grid.GetRowCount() < 1)
        return false;
    const bool bEnsure = (grid.GetScrollItemExStyle() & CVzGridWnd::kExProviderFixed) != 0;
    CPoint ptScroll;
    // Noted before measuring and drawing scroll rows into view; put back at the end.
    grid.GetScrollPosPoint(ptScroll);
    if (!CVzPPVW_Printable::PreparePrintJob(pInfo))
        return false;
    grid.BeginWaitCursor();
    CDC dcPrinter;
    // The DC is only borrowed from the print dialog data. It must be detached before dcPrinter
    // goes out of scope, as the destructor would delete it.
    dcPrinter.Attach(pInfo->m_pPD->m_pd.hDC);
    CSize sizePage;
    CRect rcFrame;
    // A failure here doesn't return at once; it is tested inside the try block, so that all the
    // cleanup runs on a single path.
    const bool bPageArea = MeasurePageArea(dcPrinter, sizePage, rcFrame);
    const int nSaved = dcPrinter.SaveDC();
    PrepareDC(&dcPrinter, nullptr);
    OnRenderingBegin();
    bool bSuccess = false;
    bool bRecording = false;
    try {
        GridExtents extents;
        extents.nLeft = grid.GetOuterColumnCountLeft();
        extents.nColumns = grid.GetColumnCount();
        extents.nRight = grid.GetOuterColumnCountRight();
        extents.nTop = grid.GetOuterRowCountTop();
        extents.nRows = grid.GetRowCount();
        extents.nBottom = grid.GetOuterRowCountBottom();
        extents.widths.assign(size_t(extents.nLeft + extents.nColumns + extents.nRight), 0);
        extents.heights.assign(size_t(extents.nTop + extents.nRows + extents.nBottom), 0);
        // The printable flags are read once, so measuring and drawing work with the same set of
        // rows and columns.
        for (int nColumn = 0; nColumn < extents.nColumns; ++nColumn)
            extents.columnShown.push_back(grid.IsColumnPrintable(nColumn, false));
        for (int nRow = 0; nRow < extents.nRows; ++nRow)
            extents.rowShown.push_back(grid.IsRowPrintable(nRow, false));
        for (int nRow = 0; nRow < extents.nRows; ++nRow) {
            VzPrintProgress progress;
            progress.nItemIndex = nRow;
            progress.nItemCount = extents.nRows;
            // A false answer stops the job through the exception, which leads to the cleanup
            // below.
            if (!ReportProgress(progress))
                throw RenderingStopped();
            MeasureRow(grid, dcPrinter, extents, nRow, 0, bEnsure);
        }
        // Outer rows can widen columns as well, so they must be measured before the widths are
        // split into bands.
        for (int nRow = 0; nRow < extents.nTop; ++nRow)
            MeasureRow(grid, dcPrinter, extents, nRow, -1, false);
        for (int nRow = 0; nRow < extents.nBottom; ++nRow)
            MeasureRow(grid, dcPrinter, extents, nRow, 1, false);
        const auto Sum = [](const std::vector<int>& values, int nFirst, int nCount) {
            int nSum = 0;
            for (int i = nFirst; i < nFirst + nCount; ++i)
                nSum += values[size_t(i)];
            return nSum;
        };
        // The outer columns repeat on each page, so only the remainder is available to inner ones:
        // a page 2000 wide with 150 on the left and 50 on the right leaves 1800 per band.
        const int nPageWidth = sizePage.cx - Sum(extents.widths, 0, extents.nLeft) -
                               Sum(extents.widths, extents.nLeft + extents.nColumns, extents.nRight);
        const int nPageHeight = sizePage.cy - Sum(extents.heights, 0, extents.nTop) -
                                Sum(extents.heights, extents.nTop + extents.nRows, extents.nBottom);
        // Outer rows or columns that fill the whole page leave no room for inner cells, and the
        // job stops.
        if (!bPageArea || nPageWidth < 1 || nPageHeight < 1)
            throw RenderingStopped();
        // Only the inner part is split, so the band limits are inner indices starting at 0, as
        // RecordPages expects.
        const std::vector<int> innerWidths(extents.widths.begin() + extents.nLeft,
                                           extents.widths.begin() + extents.nLeft + extents.nColumns);
        const std::vector<int> innerHeights(extents.heights.begin() + extents.nTop,
                                            extents.heights.begin() + extents.nTop + extents.nRows);
        const std::vector<VzPrintBand> rowBands = VzSplitIntoBands(innerHeights, nPageHeight);
        const std::vector<VzPrintBand> columnBands = VzSplitIntoBands(innerWidths, nPageWidth);
        // Multiplied in 64 bits, so a huge product can't wrap around and slip under the page
        // limit. 3 row bands and 2 column bands give 6 pages.
        const long long nPages = (long long)rowBands.size() * (long long)columnBands.size();
        if (nPages < 1 || nPages > kMaxPages || !BeginRecording(int(nPages)))
            throw RenderingStopped();
        // Set only after BeginRecording has succeeded, so that EndRecording below is called just
        // for a recording that was opened.
        bRecording = true;
        if (!RecordPages(grid, dcPrinter, pInfo, extents, rowBands, columnBands, rcFrame, bEnsure))
            throw RenderingStopped();
        stat_SetRecordedPageRange(pInfo, UINT(nPages));
        bSuccess = true;
    } catch (const RenderingStopped&) {
    } catch (CException* pException) {
        pException->Delete();
    }
    // The state must be restored while the handle is still attached, so this comes before Detach.
    dcPrinter.RestoreDC(nSaved);
    dcPrinter.Detach();
    if (bRecording)
        EndRecording(bSuccess);
    if (bEnsure)
        grid.SetScrollPositions(ptScroll.x, ptScroll.y, true);
    // Pairs with OnRenderingBegin, also after a stop or a caught exception; the argument is true
    // when no complete set of pages was recorded.
    OnRenderingEnd(!bSuccess);
    grid.EndWaitCursor();
    return bSuccess;
}

bool CVzPPVW_GridForm::RecordPages(CVzGridWnd& grid, CDC& dcPrinter, CPrintInfo* pInfo, GridExtents& extents,
                                   const std::vector<VzPrintBand>& rowBands,
                                   const std::vector<VzPrintBand>& columnBands, const CRect& rcFrame,
                                   bool bEnsure)
{
    const int nPages = int(rowBands.size() * columnBands.size());
    const DWORD dwPaintFlags = RenderingPaintFlags() | kPaintPrintedCell;
    // Inner rows start below the top outer rows, whose heights are added up here since those rows
    // are drawn later.
    int nTopTotal = 0;
    for (int i = 0; i < extents.nTop; ++i)
        nTopTotal += extents.heights[size_t(i)];
    for (int nPage = 0; nPage < nPages; ++nPage) {
        // Pages run across the columns first, then down. With 2 column bands, page 3 shows row
        // band 1 and column band 1 (all counted from 0).
        extents.rowBand = rowBands[size_t(nPage) / columnBands.size()];
        extents.columnBand = columnBands[size_t(nPage) % columnBands.size()];
        const auto DrawPage = [&](CDC& dcPage) {
            int y = nTopTotal;
            for (int nRow = extents.rowBand.first; nRow <= extents.rowBand.second; ++nRow) {
                // Comes before the test for hidden rows, so progress moves on and a stop is
                // noticed there as well.
                if (!ReportRowProgress(nPage, nPages, int(columnBands.size()), nRow, extents.nRows,
                                       extents.rowBand))
                    return false;
                if (!extents.rowShown[size_t(nRow)])
                    continue;
                // Measuring has scrolled on to other rows since, so the row must be brought into
                // view again before its cells are read.
                if (bEnsure)
                    grid.EnsureRowVisible(nRow, false);
                DrawRowCells(grid, dcPage, extents, nRow, 0, y, dwPaintFlags);
                y += extents.heights[size_t(extents.RowIndex(nRow, 0))];
            }
            int yTop = 0;
            // Drawn after the inner rows, so that the top rows lie over a joined cell which began
            // on an earlier page and reaches up into their strip.
            for (int nRow = 0; nRow < extents.nTop; ++nRow) {
                DrawRowCells(grid, dcPage, extents, nRow, -1, yTop, dwPaintFlags);
                yTop += extents.heights[size_t(extents.RowIndex(nRow, -1))];
            }
            // y still stands below the last inner row, so the bottom rows follow directly after it
            // and not at the foot of the page.
            for (int nRow = 0; nRow < extents.nBottom; ++nRow) {
                DrawRowCells(grid, dcPage, extents, nRow, 1, y, dwPaintFlags);
                y += extents.heights[size_t(extents.RowIndex(nRow, 1))];
            }
            return true;
        };
        // When drawing or recording stops on one page, the remaining pages are given up and the
        // caller discards the job.
        if (!RecordPage(dcPrinter, pInfo, nPage, rcFrame, DrawPage))
            return false;
    }
    return true;
}

void CVzPPVW_GridForm::DrawRowCells(CVzGridWnd& grid, CDC& dc, const GridExtents& extents, int nRow,
                                    int nRowType, int y, DWORD dwPaintFlags)
{
    const int nHeight = extents.heights[size_t(extents.RowIndex(nRow, nRowType))];
    // The row type picks the band of area flags and the column type picks among left, inner and
    // right, so each cell is told which of the nine areas it lies in.
    const DWORD dwLeft = nRowType < 0 ? kAreaTopLeft : nRowType > 0 ? kAreaBottomLeft : kAreaLeft;
    const DWORD dwInner = nRowType < 0 ? kAreaTop : nRowType > 0 ? kAreaBottom : kAreaInner;
    const DWORD dwRight = nRowType < 0 ? kAreaTopRight : nRowType > 0 ? kAreaBottomRight : kAreaRight;
    int x = 0;
    const auto DrawCell = [&](int nColumn, int nColumnType, DWORD dwArea) {
        const int nWidth = extents.widths[size_t(extents.ColumnIndex(nColumn, nColumnType))];
        CRect rcCell(x, y, x + nWidth, y + nHeight);
        PrintCell(grid, extents, grid.GetCell(nColumn, nRow, nColumnType, nRowType), dc, nColumn, nRow,
                  nColumnType, nRowType, rcCell, dwArea, dwPaintFlags);
        // Moves on by the column's own width even when PrintCell painted nothing or enlarged its
        // rectangle for a join, so later cells keep their places.
        x += nWidth;
    };
    for (int nColumn = 0; nColumn < extents.nLeft; ++nColumn)
        DrawCell(nColumn, -1, dwLeft);
    for (int nColumn = extents.columnBand.first; nColumn <= extents.columnBand.second; ++nColumn)
        DrawCell(nColumn, 0, dwInner);
    for (int nColumn = 0; nColumn < extents.nRight; ++nColumn)
        DrawCell(nColumn, 1, dwRight);
}

// ---- One cell ----

void CVzPPVW_GridForm::PrintCell(CVzGridWnd& grid, const GridExtents& extents, CVzGridCell* pCell, CDC& dc,
                                 int nColumn, int nRow, int nColumnType, int nRowType, CRect& rcCell,
                                 DWORD dwArea, DWORD dwPaintFlags)
{
    // Reads the join state: 1 is an ordinary cell, more than 1 the anchor of a join, less than 1 a
    // cell covered by one.
    const CSize span = grid.GetCellJoinSpan(nColumn, nRow, nColumnType, nRowType);
    int nPaintColumn = nColumn, nPaintRow = nRow;
    if (span.cx < 1 || span.cy < 1) {
        int nOriginColumn = nColumn, nOriginRow = nRow;
        // Moves the indices from the covered cell back to the join's anchor. If there is no cell
        // at the anchor, the covered cell is painted as itself.
        grid.CellJoinAdjust(nOriginColumn, nOriginRow, nColumnType, nRowType);
        CVzGridCell* pOrigin = grid.GetCell(nOriginColumn, nOriginRow, nColumnType, nRowType);
        if (pOrigin) {
            // A join cut by the page is painted once, from the first of its cells the page shows: the
            // page's first column (row) stands in for the anchor's when the anchor lies before the page.
            // A covered cell's offset of 0 puts it in the anchor's row (column).
            const bool bStartColumn = span.cx == 0 || (nColumnType == 0 && nColumn == extents.columnBand.first);
            const bool bStartRow = span.cy == 0 || (nRowType == 0 && nRow == extents.rowBand.first);
            if (!bStartColumn || !bStartRow)
                return;
            // Moves the corner back to where the anchor would begin, even off the page. With
            // columns 40 wide, an anchor at column 3 and a page starting at column 5 at x = 100,
            // the left edge becomes 20.
            for (int c = nOriginColumn; c < nColumn; ++c)
                rcCell.left -= extents.widths[size_t(extents.ColumnIndex(c, nColumnType))];
            for (int r = nOriginRow; r < nRow; ++r)
                rcCell.top -= extents.heights[size_t(extents.RowIndex(r, nRowType))];
            pCell = pOrigin;
            nPaintColumn = nOriginColumn;
            nPaintRow = nOriginRow;
        }
    }
    // Read again because the cell to paint may now be the anchor, whose span gives the full size.
    const CSize spanPaint = grid.GetCellJoinSpan(nPaintColumn, nPaintRow, nColumnType, nRowType);
    if (spanPaint.cx > 1 || spanPaint.cy > 1) {
        // The rectangle is rebuilt from the moved corner over the whole span: 4 columns of 40 from
        // x = 20 end at 180, so the columns on this page show their proper part of the cell.
        rcCell.right = rcCell.left;
        for (int c = nPaintColumn; c < nPaintColumn + spanPaint.cx; ++c)
            rcCell.right += extents.widths[size_t(extents.ColumnIndex(c, nColumnType))];
        rcCell.bottom = rcCell.top;
        for (int r = nPaintRow; r < nPaintRow + spanPaint.cy; ++r)
            rcCell.bottom += extents.heights[size_t(extents.RowIndex(r, nRowType))];
    }
    // The white fill goes under the cell and the black frame further down goes over it, so the
    // order of these steps matters.
    if (m_nGridPrintOptions & kOptFillWhite)
        stat_FillOrFrame(dc, rcCell, true);
    if (pCell) {
        // The place carries the anchor's indices for a join, with the area of the cell that
        // triggered the painting; the three rectangles are equal, as nothing is clipped or set
        // aside here.
        GridCellPlace place;
        place.pGrid = &grid;
        place.nShownColumn = place.nColumn = nPaintColumn;
        place.nShownRow = place.nRow = nPaintRow;
        place.nColumnType = nColumnType;
        place.nRowType = nRowType;
        place.rcExtra = place.rcCell = place.rcVisible = rcCell;
        place.dwArea = dwArea;
        place.dwPaintFlags = dwPaintFlags;
        pCell->PaintBackground(dc, place);
        pCell->Paint(dc, place);
    }
    if (m_nGridPrintOptions & kOptFrameBlack)
        stat_FillOrFrame(dc, rcCell, false);
}
