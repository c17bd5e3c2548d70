/*
 * Supplies a grid and a property grid that can be printed for real, and records what a print job
 * does. CTestPrintGrid overrides the steps of a job, calls the base class in each and notes pages,
 * cells and results, while a few members let a test narrow the page range or make the job fail to
 * start. PrintFixture owns the parent window and the controls in it, which a test creates on
 * demand. Its other helpers send preview commands, write pictures and find the printing dialog.
 */
#include "tests/toolkit/print/windows/PrintFixture.h"

#include <filesystem>

#include "framework/include/afxext.h"
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_PrintingDialog.h"

// ---- The printable grid ----

bool CTestPrintGrid::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    // Pages drawn while no print job is running, such as for a preview, are passed on without
    // being recorded.
    if (IsPrinting()) {
        m_printedPages.push_back(pInfo->m_nCurPage);
        // Runs before the page is drawn, so a test can act in the middle of a job, between two
        // pages.
        if (m_onPrintPage)
            m_onPrintPage(pInfo->m_nCurPage);
    }
    return CVzPPVW<CVzGridWnd>::PrintPage(pDC, pInfo);
}

// The job is counted before it starts, so m_nJobs already includes it while it runs; m_bLastJob
// changes only once it has returned.
bool CTestPrintGrid::DoPrint(bool bShowPrintDialog)
{
    ++m_nJobs;
    m_bLastJob = CVzPPVW<CVzGridWnd>::DoPrint(bShowPrintDialog);
    return m_bLastJob;
}

// The base class goes first so that the test's range overrides what it set. A zero leaves that end
// of the range alone.
void CTestPrintGrid::OnBeginJob(CDC* pDC, CPrintInfo* pInfo)
{
    CVzPPVW<CVzGridWnd>::OnBeginJob(pDC, pInfo);
    if (m_nFromPage)
        pInfo->m_pPD->m_pd.nFromPage = WORD(m_nFromPage);
    if (m_nToPage)
        pInfo->m_pPD->m_pd.nToPage = WORD(m_nToPage);
}

void CTestPrintGrid::PrintCell(CVzGridWnd& grid, const GridExtents& extents, CVzGridCell* pCell, CDC& dc,
                               int nColumn, int nRow, int nColumnType, int nRowType, CRect& rcCell, DWORD dwArea,
                               DWORD dwPaintFlags)
{
    // The base class takes the rectangle by reference and may change it; the copy lets the record
    // hold both the original and whether it was changed.
    const CRect rcBefore = rcCell;
    CVzPPVW<CVzGridWnd>::PrintCell(grid, extents, pCell, dc, nColumn, nRow, nColumnType, nRowType, rcCell, dwArea,
                                   dwPaintFlags);
    m_printedCells.push_back({extents.rowBand.first, extents.columnBand.first, nColumn, nRow, nColumnType, nRowType,
                              static_cast<bool>(rcCell != rcBefore), rcBefore});
}

bool CTestPrintGrid::PreparePrintJob(CPrintInfo* pInfo)
{
    // Cells are those of the latest job only, whereas m_printedPages is not reset here and grows
    // from job to job.
    m_printedCells.clear();
    if (!CVzPPVW<CVzGridWnd>::PreparePrintJob(pInfo))
        return false;
    // Swaps the device context after the base class has prepared everything else, so the failure
    // comes when the document is started and not earlier.
    if (m_bFailStartDoc) {
        // A memory DC measures like a device but starts no document.
        ::DeleteDC(pInfo->m_pPD->m_pd.hDC);
        pInfo->m_pPD->m_pd.hDC = ::CreateCompatibleDC(nullptr);
    }
    return true;
}

// ---- Fixture ----

void PrintFixture::SetUp()
{
    // The border takes one pixel on each side, so adding 2 leaves a client area of exactly
    // kClientWidth by kClientHeight.
    m_hParent =
        ::CreateWindowExW(0, L"STATIC", L"Print test", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN,
                          10, 10, kClientWidth + 2, kClientHeight + 2, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, m_hParent);
    ASSERT_TRUE(WindowTest::Activate(m_hParent))
        << "the print test's parent did not become the foreground window";
}

// Each control's window is destroyed before its C++ object, and the parent goes last. A test that
// made no grid or property grid has null pointers here, hence the checks.
void PrintFixture::TearDown()
{
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->DestroyWindow();
    m_pGrid.reset();
    if (m_pProperties && m_pProperties->GetSafeHwnd())
        m_pProperties->DestroyWindow();
    m_pProperties.reset();
    ::DestroyWindow(m_hParent);
    WindowTest::PumpUntilIdle();
}

// Fills the grid with text that tells its own position: row index 2 and column index 1 hold "Value
// 3.2". Headers read "Column A" onwards, so letters last for 26 columns. The reference is valid
// until the next MakeGrid or TearDown.
CTestPrintGrid& PrintFixture::MakeGrid(int nRows, int nColumns, int nColumnWidth)
{
    m_pGrid = std::make_unique<CTestPrintGrid>();
    CTestPrintGrid& grid = *m_pGrid;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method must return a
    // reference.
    EXPECT_TRUE(grid.Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kClientWidth, kClientHeight), kGridId,
                            CVzGridBaseWnd::kSelectCells | CVzGridBaseWnd::kStyleHorzLines |
                                CVzGridBaseWnd::kStyleVertLines,
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL));
    grid.SetWindowText(_T("Printed grid"));
    grid.SetOuterRowCountTop(1, false);
    grid.SetOuterColumnCountLeft(1, false);
    grid.InsertColumns(0, nColumns, false);
    // With no rows the grid keeps its column headers and has no data cells.
    if (nRows > 0)
        grid.InsertRows(0, nRows, false);
    for (int c = 0; c < nColumns; ++c) {
        CVzGridCell* pHeader = grid.GetTopOuterCell(c, 0, RUNTIME_CLASS(CVzGridCellHeader));
        pHeader->SetText(CString(_T("Column ")) + CString(TCHAR(_T('A') + c)), false);
        pHeader->SetExtent(nColumnWidth, 0);
    }
    for (int r = 0; r < nRows; ++r) {
        CString strRow;
        strRow.Format(_T("%d"), r + 1);
        grid.GetLeftOuterCell(0, r, RUNTIME_CLASS(CVzGridCellHeader))->SetText(strRow, false);
        for (int c = 0; c < nColumns; ++c) {
            CString strText;
            strText.Format(_T("Value %d.%d"), r + 1, c + 1);
            grid.GetCell(c, r, 0, 0, RUNTIME_CLASS(CVzGridCellString))->SetText(strText, false);
        }
    }
    grid.SetOuterColumnWidth(true, 0, 36);
    grid.SetOuterRowHeight(true, 0, 22);
    grid.SetFocus();
    WindowTest::PumpUntilIdle();
    return grid;
}

CTestPrintPropertyGrid& PrintFixture::MakePropertyGrid()
{
    m_pProperties = std::make_unique<CTestPrintPropertyGrid>();
    CTestPrintPropertyGrid& ctrl = *m_pProperties;
    EXPECT_TRUE(
        ctrl.Create(CWnd::FromHandle(m_hParent), kPropertyId, CRect(0, 0, kClientWidth, kClientHeight)));
    ctrl.SetWindowText(_T("Meter information"));
    // The raw pointer hands over no ownership from pStore, which stays in m_demo.
    ctrl.SetPropertyStore(m_demo.pStore.get());
    WindowTest::PumpUntilIdle();
    return ctrl;
}

// The command is posted and then pumped, so it has been handled from the message queue by the time
// this returns. A missing preview fails the test but leaves only this helper, not the calling
// test.
void PrintFixture::PreviewCommand(CVzPPVW_Printable& printable, UINT nCmdId)
{
    CVzPPVW_ContainerWnd* pContainer = printable.GetPreviewContainer();
    ASSERT_TRUE(pContainer && pContainer->GetSafeHwnd());
    pContainer->PostMessage(WM_COMMAND, nCmdId);
    WindowTest::PumpUntilIdle();
}

void PrintFixture::WritePicture(HWND hWnd, const std::string& name)
{
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(hWnd, capture, TRUE));
    const std::string folder = zem8test::BinaryPath("tests/toolkit/print/pictures");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "\\" + name + ".png";
    // The path is widened one char at a time, which suits plain ASCII names only.
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
}

// Looks through the top-level windows of the calling thread, so it must run on the thread that
// shows the dialog. The dialog is recognised by its page control and not by its title; null means
// that none is visible.
HWND PrintFixture::FindStatusDialog()
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd) &&
                ::GetDlgItem(hWnd, CVzPPVW_Printable::_PrintingDialog::kPageId) != nullptr) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                // Stops the search at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}
