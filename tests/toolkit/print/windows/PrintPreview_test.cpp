// The preview over a grid and a property grid: pages recorded once and shown at several zooms and
// layouts, the tool bar's commands, closing with Escape, the windows' own state given back, and the
// zoom slider's part tips.
#include "tests/toolkit/print/windows/PrintFixture.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/include/afxres.h"
#include "framework/include/afxpriv.h"
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_ToolBar.h"


namespace {

// How many pixels of the rectangle (client coordinates of the capture) are dark, and whether its
// middle is white: a page shows its paper and its ink.
struct PageLook
{
    // Stays 0 when the capture fails, so a caller's check for more than 50 dark pixels fails
    // instead of passing on a missing picture.
    int nDark = 0;
    // Read from one pixel, 4 right and 4 below the top-left corner of the clipped rectangle; false
    // for an empty rectangle or a failed capture.
    bool bWhiteMiddle = false;
};

// Works on a single capture of the window, so the dark count and the paper test describe the same
// moment. The rectangle need not fit the window.
PageLook LookAt(HWND hWnd, const CRect& rcPage)
{
    WindowTest::CCapture capture;
    PageLook look;
    if (!WindowTest::CaptureWindow(hWnd, capture, TRUE))
        return look;
    // A magnified page can reach past the window, so the rectangle is cut to the capture before
    // its pixels are read.
    CRect rc = rcPage;
    rc.IntersectRect(&rc, CRect(0, 0, capture.nWidth, capture.nHeight));
    // Two pixels on each side are left out, so that whatever edges the rectangle is not counted as
    // ink.
    for (int y = rc.top + 2; y < rc.bottom - 2; ++y)
        for (int x = rc.left + 2; x < rc.right - 2; ++x) {
            const COLORREF clr = capture.Pixel(x, y);
            // Dark means that the three channels average below 128: RGB(100,100,100) sums to 300,
            // under 384, and counts; RGB(200,200,200) sums to 600 and does not.
            if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 3 * 128)
                ++look.nDark;
        }
    const CPoint ptMiddle = rc.CenterPoint();
    // The empty check stands first so that no pixel is read for a rectangle that was clipped away.
    look.bWhiteMiddle = !rc.IsRectEmpty() && capture.Pixel(rc.left + 4, rc.top + 4) == RGB(255, 255, 255);
    (void)ptMiddle;
    return look;
}

// The page slot's rectangle in the host's client area: moved by the scroll position, or centred
// where the layout is smaller than the client area, as the host draws it.
CRect PageOnScreen(CVzPPVW_HostWnd& host, int nSlot)
{
    // The record holds the slot's place in the layout, before scrolling or centring; the offset
    // added below turns it into client coordinates.
    CRect rc = host.GetPageRecord(nSlot).rcScreen, rcClient;
    host.GetClientRect(&rcClient);
    // Scrolling moves the pages the opposite way: at scroll position 120 a page whose top is 10 in
    // the layout stands at -110.
    CPoint ptOrigin = -host.GetDeviceScrollPosition();
    // Each axis is decided on its own, and centring replaces the scroll offset there. A layout 400
    // wide in a client area 640 wide starts at (640 - 400) / 2 = 120, while its height may still
    // follow the scroll position.
    const CSize sizeTotal = host.GetTotalSize();
    if (sizeTotal.cx < rcClient.Width())
        ptOrigin.x = (rcClient.Width() - sizeTotal.cx) / 2;
    if (sizeTotal.cy < rcClient.Height())
        ptOrigin.y = (rcClient.Height() - sizeTotal.cy) / 2;
    rc.OffsetRect(ptOrigin);
    return rc;
}

TEST_F(PrintFixture, GridPreviewShowsItsPagesAtThreeZooms)
{
    CTestPrintGrid& grid = MakeGrid(120, 6);
    ASSERT_TRUE(grid.CanPrint());
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    CVzPPVW_HostWnd* pHost = Host(grid);
    ASSERT_TRUE(pHost && pHost->GetSafeHwnd());
    EXPECT_GE(grid.GetPageCount(), 2) << "120 rows take more than one page";
    // The grid's own count and the range in the host's print info must agree on the last page.
    EXPECT_EQ(UINT(grid.GetPageCount()), pHost->GetPrintInfo()->GetMaxPage());
    EXPECT_FALSE(grid.GetStyle() & (WS_HSCROLL | WS_VSCROLL)) << "the grid's bars give way to the preview";
    int nLastWidth = 0;
    // The levels rise, so each pass can demand a wider page than the one before; the first is
    // compared with 0 and needs only some width.
    for (int nZoom : {3, 7, 11}) {
        SCOPED_TRACE(nZoom);
        pHost->SetDisplayMode(0, CVzPPVW_HostWnd::Magnify, nZoom);
        // Back to the origin, so that the top-left corner of the visible part, where the paper
        // test reads its pixel, is the page's own corner and not somewhere inside its content.
        pHost->ScrollToPosition(CPoint(0, 0));
        WindowTest::PumpUntilIdle();
        const CRect rcPage = PageOnScreen(*pHost, 0);
        EXPECT_GT(rcPage.Width(), nLastWidth) << "a higher zoom shows a larger page";
        nLastWidth = rcPage.Width();
        CRect rcVisible;
        pHost->GetClientRect(&rcVisible);
        rcVisible.IntersectRect(&rcVisible, &rcPage);
        WritePicture(grid.GetSafeHwnd(), "grid_preview_zoom_" + std::to_string(nZoom));
        const PageLook look = LookAt(pHost->GetSafeHwnd(), rcVisible);
        EXPECT_TRUE(look.bWhiteMiddle) << "the page is paper";
        EXPECT_GT(look.nDark, 50) << "and carries the grid's text and lines";
    }
}

// Pages run across the columns first, then down; a joined block prints once on each page it reaches,
// from its first cell there, and not once per cell it covers.
TEST_F(PrintFixture, GridPagesRunAcrossFirstAndAJoinedBlockPrintsOncePerPage)
{
    // Twelve columns of 200 come to 2400 in width, which is meant to force a second page across.
    CTestPrintGrid& grid = MakeGrid(120, 12, 200);
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    // One entry per page in print order: a page's cells are recorded one after another, so a new
    // entry starts only where the page's first row or column changes. A page printed again later
    // would add another entry and upset the count below.
    std::vector<std::pair<int, int>> pages;
    for (const CTestPrintGrid::PrintedCell& cell : grid.m_printedCells)
        if (pages.empty() || pages.back() != std::make_pair(cell.nPageRow, cell.nPageColumn))
            pages.emplace_back(cell.nPageRow, cell.nPageColumn);
    std::vector<int> rowStarts, columnStarts;
    for (const auto& page : pages) {
        rowStarts.push_back(page.first);
        columnStarts.push_back(page.second);
    }
    // Leaves the distinct first rows and first columns in ascending order; unique only drops
    // neighbours that are equal, so the sort has to come first.
    for (std::vector<int>* pStarts : {&rowStarts, &columnStarts}) {
        std::sort(pStarts->begin(), pStarts->end());
        pStarts->erase(std::unique(pStarts->begin(), pStarts->end()), pStarts->end());
    }
    ASSERT_GE(rowStarts.size(), 2u) << "120 rows take more than one page down";
    ASSERT_GE(columnStarts.size(), 2u) << "12 wide columns take more than one page across";
    // Every band of rows must meet every band of columns: 3 row starts and 2 column starts call
    // for 6 pages.
    ASSERT_EQ(pages.size(), rowStarts.size() * columnStarts.size());
    EXPECT_EQ(grid.GetPageCount(), int(pages.size()));
    // The column changes fastest. With 2 column starts, page index 3 has row start 3 / 2 = 1 and
    // column start 3 % 2 = 1, the second page of the second row of pages.
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], std::make_pair(rowStarts[i / columnStarts.size()], columnStarts[i % columnStarts.size()]))
            << "page " << i + 1;

    // One block inside the first page and one across its right edge, each 2 x 2.
    const int nEdge = columnStarts[1];
    // The points carry the column in x and the row in y. The second block covers columns nEdge - 1
    // and nEdge, one on each side of the page break. Its rows 6 and 7 stay clear of the first
    // block's rows 2 and 3, so the two cannot overlap whatever nEdge is.
    for (const CPoint ptAnchor : {CPoint(0, 2), CPoint(nEdge - 1, 6)})
        ASSERT_TRUE(grid.JoinCells(2, 2, ptAnchor.x, ptAnchor.y, 0, 0, true, false, false));
    // The pages are drawn again by a new preview.
    grid.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(nullptr, Host(grid));
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    std::vector<std::string> printedBlocks;
    // The record starts afresh with the new job, so blocks are gathered from the second preview
    // alone.
    for (const CTestPrintGrid::PrintedCell& cell : grid.m_printedCells)
        if (cell.bGrown)
            printedBlocks.push_back("page column " + std::to_string(cell.nPageColumn) + " from cell " +
                                    std::to_string(cell.nColumn) + "," + std::to_string(cell.nRow));
    // Builds the same wording as the loop above, so the lists can be compared whole and a mismatch
    // reads plainly.
    const auto Block = [](int nPageColumn, int nColumn, int nRow) {
        return "page column " + std::to_string(nPageColumn) + " from cell " + std::to_string(nColumn) + "," +
               std::to_string(nRow);
    };
    // The block inside the first page from its anchor; the cut block from its anchor on its first page and
    // from its first covered cell on the next page across.
    const std::vector<std::string> expected = {Block(columnStarts[0], 0, 2), Block(columnStarts[0], nEdge - 1, 6),
                                               Block(nEdge, nEdge, 6)};
    // Comparing whole lists checks number and order as well: a block printed once per covered cell
    // would add entries.
    EXPECT_EQ(printedBlocks, expected);
}

// A row or column whose outer cell is marked not to print is not shown on paper: the row prints no cell
// and the column takes no width.
TEST_F(PrintFixture, HiddenRowsAndColumnsTakeNoSpaceOnThePage)
{
    CTestPrintGrid& grid = MakeGrid(6, 4);
    // The marks go on the header cells of row 2 and column 1, and before the preview opens,
    // because the pages are recorded then.
    grid.GetLeftOuterCell(0, 2)->ModifyStyleEx(kVzCellStyleExNoPrint, 0);
    grid.GetTopOuterCell(1, 0)->ModifyStyleEx(kVzCellStyleExNoPrint, 0);
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    ASSERT_FALSE(grid.m_printedCells.empty());
    std::map<int, CRect> columnRects;
    for (const CTestPrintGrid::PrintedCell& cell : grid.m_printedCells) {
        EXPECT_FALSE(cell.nRowType == 0 && cell.nRow == 2) << "cell " << cell.nColumn << " of the hidden row";
        // Row 0 is enough to learn each column's place. The type checks keep header cells, which
        // are recorded too, from overwriting an inner column's rectangle.
        if (cell.nRowType == 0 && cell.nColumnType == 0 && cell.nRow == 0)
            columnRects[cell.nColumn] = cell.rcGiven;
    }
    // The hidden column is still asked to print, with a rectangle of no width, so all four columns
    // appear here; the hidden row leaves no inner cells at all.
    ASSERT_EQ(columnRects.size(), 4u);
    EXPECT_EQ(0, columnRects[1].Width()) << "the hidden column";
    // Columns 0 and 2 touch, so the hidden column between them leaves no gap.
    EXPECT_EQ(columnRects[0].right, columnRects[2].left);
    EXPECT_GT(columnRects[2].Width(), 0);
}

TEST_F(PrintFixture, ToolBarCommandsPageAndLayoutThePreview)
{
    CTestPrintGrid& grid = MakeGrid(200, 6);
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    CVzPPVW_HostWnd* pHost = Host(grid);
    ASSERT_NE(nullptr, pHost);
    const int nPages = grid.GetPageCount();
    ASSERT_GE(nPages, 3);
    CVzPPVW_ToolBar* pBar = pHost->GetToolBar();
    ASSERT_TRUE(pBar && pBar->GetSafeHwnd());
    EXPECT_TRUE(pBar->HasZoomSlider());
    // A negative index means that the bar has no button for the command.
    EXPECT_LT(pBar->CommandToIndex(CVzPPVW_Printable::kCmdOptions), 0) << "the preview shows no Options";

    EXPECT_EQ(pHost, pBar->GetOwner()) << "the bar's commands go to the host";
    // A real click on Next Page.
    const int nNext = pBar->CommandToIndex(CVzPPVW_Printable::kCmdNextPage);
    ASSERT_GE(nNext, 0);
    CRect rcNext = pBar->GetButtonRect(nNext);
    // The button's rectangle is in the bar's client area, while the simulated mouse works in
    // screen coordinates.
    pBar->ClientToScreen(&rcNext);
    WindowTest::SendMouse(rcNext.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(rcNext.CenterPoint(), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(2, pHost->GetCurrentPage());

    // Returns to page 1 first, so that the two-page layout starts there and the label's range is
    // known.
    PreviewCommand(grid, CVzPPVW_Printable::kCmdPreviousPage);
    // The page layouts have consecutive command ids, so one past the one-page command shows two
    // pages.
    PreviewCommand(grid, CVzPPVW_Printable::kCmdOnePage + 1);
    EXPECT_EQ(1, pHost->GetCurrentPage());
    EXPECT_EQ(2, pHost->GetPagesShown());
    CString strLabel;
    // Shown pages before the slash, the whole range after it: a document of 5 pages gives
    // "1-2/1-5".
    strLabel.Format(_T("1-2/1-%d"), nPages);
    EXPECT_EQ(strLabel, pHost->FormatPageNumberText());
    // The text has to reach the command item in the grid's own profile too, not just the host's
    // formatter.
    const CVzCmdItem* pLabel =
        g_CmdManager->CmdGetPtr(grid.GetCommandProfileName(), CVzPPVW_Printable::kCmdPageNumber);
    ASSERT_NE(nullptr, pLabel);
    EXPECT_EQ(strLabel, pLabel->m_sToolbarText);
    PreviewCommand(grid, CVzPPVW_Printable::kCmdFitSize);
    EXPECT_EQ(CVzPPVW_HostWnd::FitSize, pHost->GetViewMode());
    EXPECT_FALSE(pHost->GetPageRecord(0).rcScreen.IsRectEmpty());
    WritePicture(grid.GetSafeHwnd(), "grid_preview_two_pages");
    PreviewCommand(grid, CVzPPVW_Printable::kCmdMargins);
    // The option is kept in the printable window, not in the host, so it is read from the grid.
    EXPECT_TRUE(grid.m_nOptions & CVzPPVW_Printable::kOptMarginLines);
    WritePicture(grid.GetSafeHwnd(), "grid_preview_margins");

    // Magnify: a click on a page zooms in, from the last level back to the first.
    PreviewCommand(grid, CVzPPVW_Printable::kCmdMagnify);
    pHost->SetDisplayMode(0, CVzPPVW_HostWnd::Magnify, CVzPPVW_HostWnd::kMaxZoomLevel);
    WindowTest::PumpUntilIdle();
    CRect rcPage = PageOnScreen(*pHost, 0);
    CRect rcClient;
    pHost->GetClientRect(&rcClient);
    // At the last zoom level the centre of the whole page can lie outside the window. Cutting the
    // page to the client area first keeps the click on the part that shows.
    rcPage.IntersectRect(&rcPage, &rcClient);
    CPoint ptClick = rcPage.CenterPoint();
    pHost->ClientToScreen(&ptClick);
    WindowTest::SendMouse(ptClick, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptClick, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(0, pHost->GetZoomLevel());
}

TEST_F(PrintFixture, EscapeClosesThePreviewAndGivesTheWindowBack)
{
    CTestPrintGrid& grid = MakeGrid(40, 4);
    // Only the two scroll bar bits are remembered, since the preview takes them away and closing
    // must restore exactly these.
    const DWORD dwStyle = grid.GetStyle() & (WS_HSCROLL | WS_VSCROLL);
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    ASSERT_NE(nullptr, Host(grid));
    EXPECT_TRUE(grid.m_nOptions & CVzPPVW_Printable::kOptPreviewActive);
    EXPECT_TRUE(grid.DoPrintPreview(true, false)) << "a second preview is the open one";
    // Simulated keys go to the window that has the focus, so the display has to settle before
    // Escape is sent.
    WindowTest::WaitForQuietDisplay();
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(nullptr, Host(grid));
    EXPECT_EQ(nullptr, grid.GetPreviewContainer());
    EXPECT_FALSE(grid.m_nOptions & CVzPPVW_Printable::kOptPreviewActive);
    EXPECT_EQ(dwStyle, grid.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(0, grid.GetPageCount()) << "closing drops the pages";
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetFocus());
}

// A host that counts how often its own scroll bars are brought up to date.
class CCountingHost : public CVzPPVW_HostWnd
{
    // Gives the class the run-time information and default construction that let the preview
    // create its host from RUNTIME_CLASS.
    DECLARE_DYNCREATE(CCountingHost)
public:
    void UpdateScrollBars() override
    {
        // Counts and then passes the call on, so the host behaves as it would without the counter.
        ++m_nScrollBarUpdates;
        CVzPPVW_HostWnd::UpdateScrollBars();
    }
    int m_nScrollBarUpdates = 0;
};
IMPLEMENT_DYNCREATE(CCountingHost, CVzPPVW_HostWnd)

// The window's preview scroll bar brings its host's own bars up to date too, as resizing the window does.
TEST_F(PrintFixture, ThePreviewScrollBarOfTheWindowUpdatesTheHostsBars)
{
    CTestPrintGrid& grid = MakeGrid(120, 6);
    ASSERT_TRUE(grid.DoPrintPreview(true, false, RUNTIME_CLASS(CCountingHost)));
    WindowTest::PumpUntilIdle();
    // The cast gives null for a host of another class, so the check below also proves that the
    // requested class was used.
    auto* pHost = dynamic_cast<CCountingHost*>(Host(grid));
    ASSERT_TRUE(pHost && pHost->GetSafeHwnd());
    // Opening the preview may have updated the bars already, so only the change from here on is
    // compared.
    int nBefore = pHost->m_nScrollBarUpdates;
    grid.UpdatePreviewScrollBar();
    EXPECT_EQ(pHost->m_nScrollBarUpdates, nBefore + 1);
    CRect rcGrid;
    grid.GetWindowRect(&rcGrid);
    nBefore = pHost->m_nScrollBarUpdates;
    // SWP_NOMOVE makes the zero position ignored; only the size changes. Resizing may update the
    // bars several times, hence the looser check after it.
    grid.SetWindowPos(nullptr, 0, 0, rcGrid.Width() - 20, rcGrid.Height() - 20, SWP_NOMOVE | SWP_NOZORDER);
    WindowTest::PumpUntilIdle();
    EXPECT_GT(pHost->m_nScrollBarUpdates, nBefore) << "resizing the window";
}

// The host scrolls under the toolkit's themed bars, which stand over its own; dragging their thumb
// scrolls the magnified page.
TEST_F(PrintFixture, TheHostScrollsUnderThemedBars)
{
    CTestPrintGrid& grid = MakeGrid(120, 6);
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    CVzPPVW_HostWnd* pHost = Host(grid);
    ASSERT_TRUE(pHost && pHost->GetSafeHwnd());
    pHost->SetDisplayMode(0, CVzPPVW_HostWnd::Magnify, CVzPPVW_HostWnd::kMaxZoomLevel);
    WindowTest::PumpUntilIdle();
    CVzScrollBar* pBar = pHost->GetToolkitScrollBar(false);
    ASSERT_NE(pBar, nullptr) << "a themed vertical bar";
    EXPECT_TRUE(pBar->IsWindowVisible());
    // The page area is painted as a document, so the bars do not take the skin's variant.
    EXPECT_FALSE(pBar->m_dwBarFlags & CVzScrollBar::kBarSkinVariant);
    ASSERT_EQ(pHost->GetDeviceScrollPosition().y, 0);
    // The bar's parent gets the message a dragged thumb sends: the code in the low word, the
    // position in the high word. The position is absolute, so 120 followed by 60 scrolls back up
    // to 60 and not on to 180.
    pBar->GetParent()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 120), 0);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pHost->GetDeviceScrollPosition().y, 120);
    pBar->GetParent()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 60), 0);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pHost->GetDeviceScrollPosition().y, 60);
    // The size of a line step is left open; the page only has to move down from 60.
    pBar->GetParent()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    WindowTest::PumpUntilIdle();
    EXPECT_GT(pHost->GetDeviceScrollPosition().y, 60);
    WritePicture(grid.GetSafeHwnd(), "grid_preview_themed_bars");
}

// The preview host deletes its tool bar after destroying the bar's window, so the window's end must
// leave the object alone.
TEST_F(PrintFixture, ThePreviewToolBarOutlivesItsWindow)
{
    class CWatchedToolBar : public CVzPPVW_ToolBar
    {
    public:
        explicit CWatchedToolBar(bool& bDeleted) : m_bDeleted(bDeleted) {}
        ~CWatchedToolBar() override { m_bDeleted = true; }
        // Refers to a flag in the test's own frame, so the deletion can be seen without touching
        // an object that may be gone.
        bool& m_bDeleted;
    };
    CTestPrintGrid& grid = MakeGrid(20, 3);
    bool bDeleted = false;
    auto* pBar = new CWatchedToolBar(bDeleted);
    ASSERT_TRUE(pBar->CreateBar(_T(""), &grid, CVzPPVW_Printable::kToolBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    // Destroying the window runs its last messages, the point at which a window object that owns
    // itself would delete itself. From here on the flag is read before the pointer is used.
    pBar->DestroyWindow();
    EXPECT_FALSE(bDeleted) << "the window's end deleted the object its owner deletes";
    // Deletes the bar only if it still exists, so a failing test does not delete it twice.
    if (!bDeleted)
        delete pBar;
}

TEST_F(PrintFixture, MagnifyCursorsComeWithTheToolkit)
{
    for (UINT nId : {CVzPPVW_HostWnd::kCursorMagnify, CVzPPVW_HostWnd::kCursorLimit}) {
        HCURSOR hCursor = CVzPPVW_HostWnd::stat_LoadPreviewCursor(nId);
        EXPECT_NE(nullptr, hCursor) << nId;
        // The loaded cursor is the caller's to destroy.
        if (hCursor)
            ::DestroyCursor(hCursor);
    }
}

TEST_F(PrintFixture, PreviewCommandTogglesThePreview)
{
    CTestPrintGrid& grid = MakeGrid(20, 3);
    // The same command opens and then closes the preview; messages are pumped after each so that
    // both steps finish before the host is looked at.
    grid.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    WindowTest::PumpUntilIdle();
    ASSERT_NE(nullptr, Host(grid));
    grid.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(nullptr, Host(grid));
}

TEST_F(PrintFixture, PropertyGridPreviewShowsItsRowsAtThreeZooms)
{
    CTestPrintPropertyGrid& ctrl = MakePropertyGrid();
    ASSERT_TRUE(ctrl.CanPrint());
    ASSERT_TRUE(ctrl.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    CVzPPVW_HostWnd* pHost = Host(ctrl);
    ASSERT_TRUE(pHost && pHost->GetSafeHwnd());
    EXPECT_EQ(1, ctrl.GetPageCount()) << "the demo store fits one page";
    for (int nZoom : {5, 8, 11}) {
        SCOPED_TRACE(nZoom);
        pHost->SetDisplayMode(0, CVzPPVW_HostWnd::Magnify, nZoom);
        pHost->ScrollToPosition(CPoint(0, 0));
        WindowTest::PumpUntilIdle();
        CRect rcPage = PageOnScreen(*pHost, 0);
        CRect rcClient;
        pHost->GetClientRect(&rcClient);
        // Cut to the client area, as a page at the higher zooms can be larger than the window.
        rcPage.IntersectRect(&rcPage, &rcClient);
        const PageLook look = LookAt(pHost->GetSafeHwnd(), rcPage);
        EXPECT_TRUE(look.bWhiteMiddle);
        EXPECT_GT(look.nDark, 50) << "the names and values are printed";
        WritePicture(ctrl.GetSafeHwnd(), "property_preview_zoom_" + std::to_string(nZoom));
    }
    // PreviewCommand pumps after posting, so the host must be gone by the time it returns.
    PreviewCommand(ctrl, CVzPPVW_Printable::kCmdClose);
    EXPECT_EQ(nullptr, Host(ctrl));
}

TEST_F(PrintFixture, PropertyGridToolBarCarriesQuickPrintAndPreview)
{
    CTestPrintPropertyGrid& ctrl = MakePropertyGrid();
    // A search that finds nothing gives null, which the cast keeps, so the assertion below catches
    // it.
    auto* pBar =
        static_cast<CVzToolControlBar*>(ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridToolBar)));
    ASSERT_NE(nullptr, pBar);
    EXPECT_GE(pBar->CommandToIndex(CVzPPVW_Printable::kCmdQuickPrint), 0);
    const int nPreview = pBar->CommandToIndex(CVzPPVW_Printable::kCmdPrintPreview);
    ASSERT_GE(nPreview, 0);
    CRect rcButton = pBar->GetButtonRect(nPreview);
    pBar->ClientToScreen(&rcButton);
    WindowTest::SendMouse(rcButton.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(rcButton.CenterPoint(), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ASSERT_NE(nullptr, Host(ctrl)) << "the control's own Print Preview button opens the preview";
    WritePicture(ctrl.GetSafeHwnd(), "property_preview_from_tool_bar");
    // Closes the preview the button opened, so the fixture does not tear down a control that is
    // still previewing.
    ctrl.EndPrintPreview();
}


// Runs this thread's messages until the tip shows for the owner, for at most two seconds (the tip
// waits for its timer).
bool WaitForTip(CVzPopupMenuTipWnd& tip, HWND hWndOwner)
{
    const DWORD dwEnd = ::GetTickCount() + 2000;
    // Being visible is not enough: the tip window comes from the menu site, not from the slider,
    // so it also has to belong to the expected owner.
    while (!(tip.GetSafeHwnd() && tip.IsWindowVisible() && tip.GetOwnerWnd() == hWndOwner)) {
        // Read once, so the check and the wait use the same time; a later reading could pass the
        // end and turn the unsigned wait into a huge one.
        const DWORD dwNow = ::GetTickCount();
        // The signed difference survives the tick counter's wrap: an end of 5 with the clock at
        // 0xFFFFFFFB leaves 10 ms, and an end of 5 with the clock at 8 gives -3 and stops.
        if (int(dwEnd - dwNow) <= 0)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, dwEnd - dwNow, QS_ALLINPUT);
        // The wait ends on a new message or when the time is up; the pump then handles what
        // arrived, including the timer that brings up the tip.
        WindowTest::PumpUntilIdle();
    }
    return true;
}

TEST_F(PrintFixture, ZoomSliderPartsShowTheirTips)
{
    CTestPrintGrid& grid = MakeGrid(40, 4);
    ASSERT_TRUE(grid.DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    CVzPPVW_ToolBar* pBar = Host(grid)->GetToolBar();
    ASSERT_TRUE(pBar && pBar->HasZoomSlider());
    CVzZoomScrollBar& slider = pBar->GetZoomSlider();
    CVzPopupMenuTipWnd& tip = *CVzPopupMenuWnd::GetSite().GetTipWnd();
    struct Row
    {
        int nPart;
        const wchar_t* text;
    };
    const Row rows[] = {{CVzPaintManager::PAINTSCROLLBARDATA::PartFirstButton, L"Zoom Out"},
                        {CVzPaintManager::PAINTSCROLLBARDATA::PartSecondButton, L"Zoom In"},
                        {CVzPaintManager::PAINTSCROLLBARDATA::PartThumb, L"Zoom"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nPart);
        // The part's rectangle comes from the slider's own paint data, so the pointer goes where
        // the part is drawn.
        CRect rcPart = slider.MakePaintData().GetPartRect(row.nPart);
        slider.ClientToScreen(&rcPart);
        // Two points one pixel apart make the pointer really move over the part, even if it
        // already stood at its centre.
        WindowTest::SendMouse(rcPart.CenterPoint() + CPoint(1, 0));
        WindowTest::SendMouse(rcPart.CenterPoint());
        ASSERT_TRUE(WaitForTip(tip, slider.GetSafeHwnd())) << "hovering the part shows its tip";
        EXPECT_EQ(std::wstring(row.text), std::wstring(LPCTSTR(tip.GetText())));
        // The tip's target is in screen coordinates, like the part's rectangle after the
        // conversion above.
        EXPECT_EQ(rcPart, CRect(tip.GetTarget()));
        EXPECT_EQ(CVzPopupMenuTipWnd::kShapeAboveNoIcon, tip.GetShapeKind()) << "a bottom-aligned bar: the tip above";
        CRect rcTip, rcShot;
        tip.GetWindowRect(&rcTip);
        pBar->GetWindowRect(&rcShot);
        // Bar and tip are separate windows, so the picture is taken from the screen over the
        // rectangle that holds both, with a margin of 4.
        rcShot.UnionRect(&rcShot, &rcTip);
        rcShot.InflateRect(4, 4);
        // The tip above a bar at the top of the screen sits on the screen's edge.
        rcShot.IntersectRect(&rcShot, CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
        const std::string folder = zem8test::BinaryPath("tests/toolkit/print/pictures");
        std::filesystem::create_directories(folder);
        const std::string path = folder + "\\zoom_slider_tip_" + std::to_string(row.nPart) + ".png";
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())));
    }
    // Leaving the slider hides its tip.
    CRect rcSlider;
    slider.GetWindowRect(&rcSlider);
    // A point 40 left of the slider and 60 below it lies outside the slider's window.
    WindowTest::SendMouse(CPoint(rcSlider.left - 40, rcSlider.bottom + 60));
    WindowTest::PumpUntilIdle();
    // Fails only when the tip is both visible and still the slider's; a tip shown for another
    // window does not matter here.
    EXPECT_FALSE(tip.IsWindowVisible() && tip.GetOwnerWnd() == slider.GetSafeHwnd());
}

} // namespace
