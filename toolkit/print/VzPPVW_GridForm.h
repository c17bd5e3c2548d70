// CVzPPVW_GridForm: the grid's renderer. It measures every cell of the grid on the printer, cuts the
// inner rows into bands that fit the page height and the inner columns into bands that fit its width,
// and records one page per pair of bands (across first, then down); the outer rows and columns are
// repeated on every page.
#pragma once

#include "toolkit/print/VzPPVW_Printable.h"
#include "toolkit/print/VzPrintBands.h"

class CVzGridCell;
class CVzGridWnd;

class CVzPPVW_GridForm : public CVzPPVW_Printable
{
public:
    static constexpr BYTE kOptFillWhite = 0x01, kOptFrameBlack = 0x02;
    // The area flags of printed cells.
    static constexpr DWORD kAreaInner = 0x200, kAreaLeft = 260, kAreaRight = 264, kAreaTopLeft = 261,
                           kAreaTop = 257, kAreaTopRight = 265, kAreaBottomLeft = 262, kAreaBottom = 258,
                           kAreaBottomRight = 266;

    // Extents of one rendering: left outer, inner and right outer columns in one list, top outer,
    // inner and bottom outer rows in the other, and the bands of the page being drawn.
    struct GridExtents
    {
        std::vector<int> widths, heights;
        // Whether each inner column and row is shown; hidden ones take no space and print nothing.
        std::vector<bool> columnShown, rowShown;
        int nLeft = 0, nColumns = 0, nRight = 0, nTop = 0, nRows = 0, nBottom = 0;
        VzPrintBand rowBand{0, -1}, columnBand{0, -1};
        int ColumnIndex(int nColumn, int nType) const;
        int RowIndex(int nRow, int nType) const;
    };

    bool CanPrint() override;
    void PrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    bool PreparePrintJob(CPrintInfo* pInfo) override;
    // Paints one cell (a joined one grown over the lines it covers, once, from its first line on the
    // page) into rcCell, which comes back grown.
    virtual void PrintCell(CVzGridWnd& grid, const GridExtents& extents, CVzGridCell* pCell, CDC& dc,
                           int nColumn, int nRow, int nColumnType, int nRowType, CRect& rcCell, DWORD dwArea,
                           DWORD dwPaintFlags);

    virtual CVzGridWnd& GetPrintGrid() = 0;

    BYTE m_nGridPrintOptions = 0;

private:
    bool MeasureRow(CVzGridWnd& grid, CDC& dc, GridExtents& extents, int nRow, int nRowType, bool bEnsure);
    void DrawRowCells(CVzGridWnd& grid, CDC& dc, const GridExtents& extents, int nRow, int nRowType, int y,
                      DWORD dwPaintFlags);
    bool RecordPages(CVzGridWnd& grid, CDC& dcPrinter, CPrintInfo* pInfo, GridExtents& extents,
                     const std::vector<VzPrintBand>& rowBands, const std::vector<VzPrintBand>& columnBands,
                     const CRect& rcFrame, bool bEnsure);
};
