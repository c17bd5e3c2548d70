// A visible printable grid (header row, header column, text cells) in a pop-up parent, and a
// printable property grid control over the demo store, with hooks that let a test act while a page
// prints and helpers that picture a window into a PNG under the build tree.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/toolkit/grid/property/windows/PropertyDemoStore.h"
#include "toolkit/grid/property/print/VzPPVW_PropertyGridCtrl.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/print/VzPPVW.h"
#include "toolkit/print/VzPPVW_HostWnd.h"

// The printable grid the tests drive: it counts the pages it prints, runs a test's step while a page
// prints and keeps the print job's answer.
class CTestPrintGrid : public CVzPPVW<CVzGridWnd>
{
public:
    bool PrintPage(CDC* pDC, CPrintInfo* pInfo) override;
    bool DoPrint(bool bShowPrintDialog) override;
    void OnBeginJob(CDC* pDC, CPrintInfo* pInfo) override;
    bool PreparePrintJob(CPrintInfo* pInfo) override;
    bool QueryPrinterAvailable() override
    {
        return m_bPrinterInstalled && CVzPPVW<CVzGridWnd>::QueryPrinterAvailable();
    }

    // The page each recorded cell belongs to: the first inner row and column of its bands.
    struct PrintedCell
    {
        int nPageRow, nPageColumn, nColumn, nRow, nColumnType, nRowType;
        // The cell was printed over a joined block: its rectangle grew to the block.
        bool bGrown;
        // The rectangle the page gave the cell.
        CRect rcGiven;
    };
    void PrintCell(CVzGridWnd& grid, const GridExtents& extents, CVzGridCell* pCell, CDC& dc, int nColumn, int nRow,
                   int nColumnType, int nRowType, CRect& rcCell, DWORD dwArea, DWORD dwPaintFlags) override;
    // The cells asked to print since the last job began recording, in order.
    std::vector<PrintedCell> m_printedCells;

    std::vector<UINT> m_printedPages;
    std::function<void(UINT nPage)> m_onPrintPage;
    // Applied to the job's print range when it begins (from, to; 0 keeps it).
    UINT m_nFromPage = 0, m_nToPage = 0;
    // Replaces the printer DC with one that refuses to start a document.
    bool m_bFailStartDoc = false;
    bool m_bPrinterInstalled = true;
    int m_nJobs = 0;
    bool m_bLastJob = false;
};

class CTestPrintPropertyGrid : public CVzPPVW<CVzPropertyGridCtrl>
{
};

class PrintFixture : public testing::Test
{
protected:
    static constexpr int kClientWidth = 640, kClientHeight = 560;
    static constexpr UINT kGridId = 300, kPropertyId = 301;

    void SetUp() override;
    void TearDown() override;

    // The grid with rows x columns text cells; every column is the given width.
    CTestPrintGrid& MakeGrid(int nRows, int nColumns, int nColumnWidth = 90);
    CTestPrintPropertyGrid& MakePropertyGrid();
    CVzPPVW_HostWnd* Host(CVzPPVW_Printable& printable) { return printable.GetPreviewHost(); }
    // Posts the command to the preview's container, as the tool bar's buttons do, and pumps.
    static void PreviewCommand(CVzPPVW_Printable& printable, UINT nCmdId);
    // The window pictured (with its children) into pictures/NAME.png under the build tree.
    static void WritePicture(HWND hWnd, const std::string& name);
    // The status dialog of the running print job, else null.
    static HWND FindStatusDialog();

    HWND m_hParent = nullptr;
    std::unique_ptr<CTestPrintGrid> m_pGrid;
    std::unique_ptr<CTestPrintPropertyGrid> m_pProperties;
    PropertyDemoStore m_demo;
};
