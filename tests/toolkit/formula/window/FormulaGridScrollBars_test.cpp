// The spreadsheet's scroll bars are two toolkit bars, its children, that scroll the sheet when clicked;
// its cursors and the name list's icons come from the program's drawn resources.
#include "tests/toolkit/formula/window/FormulaGridFixture.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

#include <filesystem>

namespace {

class FormulaGridScrollBars : public FormulaGridFixture
{
protected:
    CVzScrollBar* Bar(int nBar) { return dynamic_cast<CVzScrollBar*>(Grid().GetScrollBarCtrl(nBar)); }
    CPoint Screen(CPoint pt)
    {
        Grid().ClientToScreen(&pt);
        return pt;
    }
    // Cell (1, 1) alone selected and focused, the grid with the keyboard focus in the foreground.
    void SelectAndFocusCellOneOne()
    {
        Grid().ClearSelection(false, false);
        Grid().AddToSelection(CRect(1, 1, 1, 1), true, false, false);
        Grid().SetFocusCell(nullptr, CPoint(1, 1), false, false, false, true);
        ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the sheet's parent did not become the foreground window";
        Grid().SetFocus();
        WindowTest::PumpUntilIdle();
    }
};

} // namespace

TEST_F(FormulaGridScrollBars, ToolkitBarsReplaceTheWindowBarsAndScrollTheSheetWhenClicked)
{
    Grid().InsertRows(Grid().GetRowCount(), 48, true);
    Grid().InsertColumns(Grid().GetColumnCount(), 14, true);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Grid().GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u) << "the window's own bars are off";
    CVzScrollBar* pHorz = Bar(SB_HORZ);
    CVzScrollBar* pVert = Bar(SB_VERT);
    ASSERT_NE(pHorz, nullptr);
    ASSERT_NE(pVert, nullptr);
    EXPECT_EQ(pHorz->GetParent(), &Grid());
    EXPECT_EQ(pHorz->GetDlgCtrlID(), 2);
    EXPECT_EQ(pVert->GetDlgCtrlID(), 1);
    EXPECT_EQ(pHorz->GetStyle() & (SBS_VERT | SBS_BOTTOMALIGN), DWORD(SBS_BOTTOMALIGN));
    EXPECT_EQ(pVert->GetStyle() & (SBS_VERT | SBS_RIGHTALIGN), DWORD(SBS_VERT | SBS_RIGHTALIGN));
    EXPECT_EQ(Bar(SB_HORZ), pHorz) << "made once";

    // Both bars show along the right and bottom edges and leave the corner free of each other.
    CRect rcClient, rcHorz, rcVert;
    Grid().GetClientRect(rcClient);
    pHorz->GetWindowRect(rcHorz);
    pVert->GetWindowRect(rcVert);
    Grid().ScreenToClient(rcHorz);
    Grid().ScreenToClient(rcVert);
    EXPECT_TRUE(pHorz->IsWindowVisible() && pVert->IsWindowVisible());
    EXPECT_EQ(rcVert.right, rcClient.right);
    EXPECT_EQ(rcHorz.bottom, rcClient.bottom);
    EXPECT_GT(rcVert.Height(), rcClient.Height() / 2);
    EXPECT_GT(rcHorz.Width(), rcClient.Width() / 2);
    CRect rcOverlap;
    EXPECT_FALSE(rcOverlap.IntersectRect(rcHorz, rcVert)) << "the corner belongs to neither";
    WritePicture("scroll_bars");

    // A user's clicks on the bars' far arrows scroll the sheet down and right.
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the sheet's parent did not become the foreground window";
    // The bar tracks the press in a loop of its own; the button goes up once the first step arrived.
    CPoint ptArrow;
    Grid().m_onScroll = [&](int nCode) {
        if (nCode == SB_LINEDOWN)
            WindowTest::QueueMouse(ptArrow, MOUSEEVENTF_LEFTUP);
    };
    for (CVzScrollBar* pBar : {pVert, pHorz}) {
        ptArrow = CRect(pBar->MakePaintData().m_rcSecondButton).CenterPoint();
        pBar->ClientToScreen(&ptArrow);
        WindowTest::SendMouse(ptArrow);
        WindowTest::SendMouse(ptArrow, MOUSEEVENTF_LEFTDOWN);
        WindowTest::PumpUntilIdle();
    }
    Grid().m_onScroll = nullptr;
    EXPECT_GT(Grid().GetScrollBarPos(SB_VERT, false), 0);
    EXPECT_GT(Grid().GetScrollBarPos(SB_HORZ, false), 0);
    EXPECT_EQ(pVert->GetScrollPos(), Grid().GetScrollBarPos(SB_VERT, false)) << "the bar shows the position";
    WritePicture("scroll_bars_scrolled");
}

TEST_F(FormulaGridScrollBars, DrawnCursorsShowOverTheCellsAndTheFillHandle)
{
    // The cursors as drawn, each on a grey square, written as one picture.
    struct DrawnCursor
    {
        UINT nId;
        CPoint hotSpot;
    };
    const DrawnCursor cursors[] = {{30762, {10, 10}}, {30763, {10, 10}}, {30764, {0, 0}}, {30287, {9, 9}}};
    WindowTest::CCapture capture;
    capture.nWidth = 40 * int(std::size(cursors));
    capture.nHeight = 40;
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, capture.nWidth, capture.nHeight);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, capture.nWidth, capture.nHeight, RGB(160, 160, 160));
    for (size_t i = 0; i < std::size(cursors); ++i) {
        const HCURSOR hCursor = ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(cursors[i].nId));
        ASSERT_NE(hCursor, nullptr) << cursors[i].nId;
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(hCursor, &info));
        EXPECT_EQ(CPoint(int(info.xHotspot), int(info.yHotspot)), cursors[i].hotSpot) << cursors[i].nId;
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        ::DrawIconEx(dc, int(i) * 40 + 4, 4, hCursor, 32, 32, 0, nullptr, DI_NORMAL);
    }
    for (int y = 0; y < capture.nHeight; ++y)
        for (int x = 0; x < capture.nWidth; ++x) {
            const COLORREF clr = dc.GetPixel(x, y);
            capture.pixels.push_back(DWORD(GetRValue(clr)) << 16 | DWORD(GetGValue(clr)) << 8 | GetBValue(clr));
        }
    dc.SelectObject(pOld);
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/formula/window/cursors.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

    // The pointer over a cell shows the cell cursor, over the selection's fill handle the fill cursor.
    ASSERT_NE(Grid().GetCellCursor(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SelectAndFocusCellOneOne());
    // Each move is looked at once the display has delivered it; the grid holds the capture while a
    // cell is hovered, so the cursor follows the moves without the system's WM_SETCURSOR.
    WindowTest::SendMouse(Screen(CellCenter(3, 3)));
    WindowTest::WaitForQuietDisplay();
    EXPECT_EQ(::GetCursor(), Grid().GetCellCursor());
    CRect rcCell;
    Grid().GetCellRects(1, 1, 0, 0, &rcCell);
    WindowTest::SendMouse(Screen(CPoint(rcCell.right - 4, rcCell.bottom - 4)));
    WindowTest::WaitForQuietDisplay();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(30762)));
}

TEST_F(FormulaGridScrollBars, AShiftFillDragShowsTheGridsResizeCursorOfItsAxis)
{
    const HCURSOR hAlongRows = Grid().GridCursor(CTestFormulaGrid::kCursorResizeRowCollapsed);
    const HCURSOR hAlongColumns = Grid().GridCursor(CTestFormulaGrid::kCursorResizeColumnCollapsed);
    ASSERT_NE(hAlongRows, ::LoadCursor(nullptr, IDC_SIZENS)) << "the grid's own picture, not the system's";
    ASSERT_NE(hAlongColumns, ::LoadCursor(nullptr, IDC_SIZEWE)) << "the grid's own picture, not the system's";
    ASSERT_NO_FATAL_FAILURE(SelectAndFocusCellOneOne());
    CRect rcCell;
    Grid().GetCellRects(1, 1, 0, 0, &rcCell);
    const CPoint ptHandle = Screen(CPoint(rcCell.right - 4, rcCell.bottom - 4));
    WindowTest::SendMouse(ptHandle);
    WindowTest::WaitForQuietDisplay();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(30762)));

    // With Shift held the drag only selects; its cursor follows the axis the selection grows along.
    WindowTest::SendKeys({{VK_SHIFT, true}});
    Step([&] { WindowTest::QueueMouse(ptHandle, MOUSEEVENTF_LEFTDOWN); });
    Step([&] { WindowTest::QueueMouse(Screen(CellCenter(1, 3))); });
    StepWhen([&] { return Grid().GetFillDestinationFeedback() == CRect(1, 1, 1, 3); }, "the drag down to B4",
             [&] {
                 EXPECT_EQ(::GetCursor(), hAlongRows) << "growing along the rows";
                 WindowTest::QueueMouse(Screen(CellCenter(3, 1)));
             });
    StepWhen([&] { return Grid().GetFillDestinationFeedback() == CRect(1, 1, 3, 1); }, "the drag right to D2",
             [&] {
                 EXPECT_EQ(::GetCursor(), hAlongColumns) << "growing along the columns";
                 WindowTest::QueueMouse(Screen(CellCenter(3, 1)), MOUSEEVENTF_LEFTUP);
             });
    StepWhen([&] { return Grid().GetFillDestinationFeedback() == CRect(-1, -1, -1, -1); }, "the drag's end",
             [] {});
    RunWithRealInput();
    WindowTest::SendKeys({{VK_SHIFT, false}});
    EXPECT_TRUE(Grid().IsCellSelected(2, 1)) << "the Shift drag selected B2:D2";
    EXPECT_EQ(Grid().GetFocusCell(), CPoint(3, 1));
}
