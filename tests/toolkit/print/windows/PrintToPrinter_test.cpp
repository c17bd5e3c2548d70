// Printing through the session's real print queue: the preview's first page is pictured as the
// preview shows it, then the same page is printed; compare_printed_page.py turns the PDF the queue
// writes into a picture and compares the two.
#include "tests/toolkit/print/windows/PrintFixture.h"

#include <cstdlib>
#include <filesystem>

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// The document title, and so the name of the PDF the queue writes.
constexpr LPCTSTR kDocumentTitle = _T("Zem8 printed page check");

TEST_F(PrintFixture, PrintedPageGoesToThePrinterAsPreviewed)
{
    if (!std::getenv("ZEM8_PRINT_OUTPUT"))
        GTEST_SKIP() << "the session has no print queue";
    CTestPrintGrid& grid = MakeGrid(70, 5);
    grid.SetWindowText(kDocumentTitle);
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    CVzPPVW_HostWnd* pHost = Host(grid);
    ASSERT_NE(nullptr, pHost);
    pHost->SetDisplayMode(0, CVzPPVW_HostWnd::FitSize, pHost->GetZoomLevel());
    WindowTest::PumpUntilIdle();
    // The white paper inside the page's outline, as the host painted it.
    const CRect rcScreen = pHost->GetPageRecord(0).rcScreen;
    const CRect rcPaper(rcScreen.left + 2, rcScreen.top + 2, rcScreen.right - 3, rcScreen.bottom - 3);
    WindowTest::CCapture host;
    ASSERT_TRUE(WindowTest::CaptureWindow(pHost->GetSafeHwnd(), host, TRUE));
    ASSERT_LE(rcPaper.right, host.nWidth);
    ASSERT_LE(rcPaper.bottom, host.nHeight);
    WindowTest::CCapture page;
    page.nWidth = rcPaper.Width();
    page.nHeight = rcPaper.Height();
    for (int y = rcPaper.top; y < rcPaper.bottom; ++y)
        for (int x = rcPaper.left; x < rcPaper.right; ++x)
            page.pixels.push_back(host.pixels[size_t(y) * size_t(host.nWidth) + size_t(x)]);
    const std::string folder = zem8test::BinaryPath("tests/toolkit/print/pictures");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "\\printed_page_preview.png";
    ASSERT_TRUE(WindowTest::WritePng(page, std::wstring(path.begin(), path.end())));
    grid.EndPrintPreview();

    grid.m_nFromPage = grid.m_nToPage = 1;
    ASSERT_TRUE(grid.DoPrintPreview(false, false));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(grid.m_bLastJob);
    EXPECT_EQ(std::vector<UINT>{1}, grid.m_printedPages);
}

} // namespace
