// Dragging column headers: a drop on another header's edge moves the column there, a drop in place
// moves nothing, a drop off the header row removes the column only when the grid allows it, and
// Escape or a cancelled mode end the drag with nothing changed. The gesture is posted as messages.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "tests/support/WindowTestHarness.h"

#include <filesystem>

namespace {

// A header that notes what the grid's header tracking tells it and may take the drop over.
class CHookedHeader : public CVzGridCellHeader
{
public:
    // The header's text lives in its provider's string store: a copy needs the provider.
    explicit CHookedHeader(CVzGridDataProvider* pDataProvider = nullptr) : CVzGridCellHeader(pDataProvider) {}
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    bool OnHeaderPressBegin(CVzGridWnd&, const GridHitInfo&, int nButton, UINT) override
    {
        ++g_nPressBegins;
        return false;
    }
    bool OnHeaderDragBegin(CVzGridWnd&, const GridHitInfo&, int, UINT) override
    {
        ++g_nDragBegins;
        return false;
    }
    bool OnHeaderDragDrop(CVzGridWnd&, bool bDragged, const GridHitInfo&, const GridHitInfo&) override
    {
        g_nDropAsks += bDragged ? 1 : 10;
        return g_bTakeDrop;
    }

    static inline int g_nPressBegins = 0, g_nDragBegins = 0, g_nDropAsks = 0;
    static inline bool g_bTakeDrop = false;
};

class GridHeaderDrag : public ProviderGridFixture
{
protected:
    // The headers dragged here stand in the header row: grid style 2's bit for headers of outer rows.
    CTestProviderGrid& MakeDragGrid(DWORD dwStyle2)
    {
        CTestProviderGrid& grid = MakeGrid();
        grid.ModifyGridStyle2(dwStyle2, 0, false);
        return grid;
    }
    // The first row's texts: which column stands where.
    std::wstring Order()
    {
        std::wstring strOrder;
        for (int c = 0; c < Grid().GetColumnCount(); ++c)
            strOrder += Text(c, 0).substr(3);
        return strOrder;
    }
    // A point in the header row over column nColumn: its near (false) or far (true) half.
    CPoint HeaderPoint(int nColumn, bool bFar)
    {
        CRect rc;
        EXPECT_TRUE(Grid().GetCellRects(nColumn, 0, 0, -1, &rc));
        return CPoint(bFar ? rc.right - 8 : rc.left + 8, rc.CenterPoint().y);
    }
    // Presses column nColumn's header, moves to the point (twice: the first move starts the drag),
    // posts what comes between, and releases there.
    void Drag(int nColumn, CPoint ptTo, const std::vector<UINT>& between = {})
    {
        const CPoint ptFrom = CellCenter(nColumn, 0, 0, -1);
        CTestProviderGrid& grid = Grid();
        grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
        grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x - 1, ptTo.y));
        grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
        for (UINT message : between) {
            if (message == WM_KEYDOWN)
                grid.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
            else
                grid.PostMessage(message, 0, 0);
        }
        grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
        WindowTest::PumpUntilIdle();
    }
};

TEST_F(GridHeaderDrag, DropsMoveOrKeepTheColumn)
{
    struct Case
    {
        const char* name;
        int nDragged;
        int nDrop;
        bool bFar;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"onto its own header", 1, 1, true, L"0123"},
        {"onto the near half of the next header", 1, 2, false, L"0123"},
        {"onto the far half of the previous header", 1, 0, true, L"0123"},
        {"after the third column", 0, 2, true, L"1203"},
        {"before the first column", 3, 0, false, L"3012"},
        {"to the end", 0, 3, true, L"1230"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows);
        Drag(c.nDragged, HeaderPoint(c.nDrop, c.bFar));
        EXPECT_EQ(Order(), c.expected);
        // The caption travels with its column.
        EXPECT_EQ(Text(int(std::wstring(c.expected).find(L'0')), 0, 0, -1), L"Column A");
        EXPECT_EQ(CVzGridWnd::stat_GetDraggedHeaderCell(), nullptr);
        EXPECT_LT(grid.GetHoverHitInfo().m_nCellColumn, 0);
        grid.DestroyWindow();
    }
}

TEST_F(GridHeaderDrag, TheHeaderCellsHearOfPressDragAndDropAndMayTakeTheDropOver)
{
    struct Case
    {
        const char* name;
        bool bTakeDrop;
        int nDropAsks;
        const wchar_t* expected;
    };
    // The dragged cell is asked first, then the one dropped on.
    const Case cases[] = {{"left to the grid", false, 11, L"1203"}, {"taken by the dragged cell", true, 1, L"0123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows);
        for (int nColumn = 0; nColumn < kColumns; ++nColumn) {
            CHookedHeader header(grid.GetDataProvider());
            header.Assign(*grid.GetTopOuterCell(nColumn, 0));
            EXPECT_TRUE(grid.RangeAssignCells(nColumn, 0, &header, 1, 1, 0, -1, false));
        }
        CHookedHeader::g_nPressBegins = CHookedHeader::g_nDragBegins = CHookedHeader::g_nDropAsks = 0;
        CHookedHeader::g_bTakeDrop = c.bTakeDrop;
        Drag(0, HeaderPoint(2, true));
        EXPECT_EQ(CHookedHeader::g_nPressBegins, 1);
        EXPECT_EQ(CHookedHeader::g_nDragBegins, 1);
        EXPECT_EQ(CHookedHeader::g_nDropAsks, c.nDropAsks);
        EXPECT_EQ(Order(), c.expected);
        grid.DestroyWindow();
    }
}

TEST_F(GridHeaderDrag, ADropOffTheHeaderRowRemovesOnlyWhenAllowed)
{
    CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows);
    const CPoint ptInner = CellCenter(1, 4);
    // The grid's remove cursor shows only while the drop would remove.
    HCURSOR hCursorAtDrop = nullptr;
    grid.m_onProbe = [&] { hCursorAtDrop = ::GetCursor(); };
    Drag(1, ptInner, {CTestProviderGrid::kProbeMessage});
    EXPECT_EQ(Order(), L"0123") << "without the remove bit nothing happens";
    EXPECT_NE(hCursorAtDrop, nullptr);
    EXPECT_NE(hCursorAtDrop, grid.GetHeaderRemoveCursor());

    grid.ModifyGridStyle2(CVzGridWnd::kRemoveColumnOnDrop, 0, false);
    Drag(1, ptInner, {CTestProviderGrid::kProbeMessage});
    EXPECT_EQ(hCursorAtDrop, grid.GetHeaderRemoveCursor());
    EXPECT_EQ(Order(), L"023");
    EXPECT_EQ(grid.GetColumnCount(), kColumns - 1);
}

TEST_F(GridHeaderDrag, EscapeAndCancelledModesDropNothing)
{
    CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows | CVzGridWnd::kRemoveColumnOnDrop);
    Drag(0, HeaderPoint(2, true), {WM_KEYDOWN});
    EXPECT_EQ(Order(), L"0123");
    // Losing the mode (another application, a menu) while the drop would remove: the column stays.
    Drag(0, CellCenter(1, 4), {WM_CANCELMODE});
    EXPECT_EQ(Order(), L"0123");
    Drag(0, CellCenter(1, 4), {WM_ACTIVATEAPP});
    EXPECT_EQ(grid.GetColumnCount(), kColumns);
}

// A grid destroyed in the middle of a header drag leaves no dragged header behind to block the next
// grid's drags.
TEST_F(GridHeaderDrag, AGridDestroyedDuringADragLeavesNoDragBehind)
{
    CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows);
    const HWND hGrid = grid.m_hWnd;
    Drag(0, HeaderPoint(2, true), {WM_CLOSE});
    EXPECT_FALSE(::IsWindow(hGrid));
    EXPECT_EQ(CVzGridWnd::stat_GetDraggedHeaderCell(), nullptr);
    MakeDragGrid(CVzGridWnd::kDragHeaderRows);
    Drag(0, HeaderPoint(2, true));
    EXPECT_EQ(Order(), L"1203");
}

// A header whose text its column cuts off floats whole while it is dragged.
TEST_F(GridHeaderDrag, TheDraggedImageIsAsWideAsTheWholeHeader)
{
    CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows);
    grid.GetTopOuterCell(1, 0)->SetText(_T("a caption far wider than its column can show"), false);
    CRect rcHeader;
    ASSERT_TRUE(grid.GetCellRects(1, 0, 0, -1, &rcHeader));
    int nImageWidth = 0;
    grid.m_onProbe = [&] {
        CRect rcImage;
        ASSERT_NE(grid.GetHeaderDragImageWnd(), nullptr);
        grid.GetHeaderDragImageWnd()->GetWindowRect(rcImage);
        nImageWidth = rcImage.Width();
    };
    Drag(1, HeaderPoint(3, true), {CTestProviderGrid::kProbeMessage});
    EXPECT_GT(nImageWidth, rcHeader.Width() + 40);
}

TEST_F(GridHeaderDrag, NoDragWithoutTheStyleOrWithTheCellsNoDragBit)
{
    CTestProviderGrid& grid = MakeDragGrid(0);
    Drag(0, HeaderPoint(2, true));
    EXPECT_EQ(Order(), L"0123");
    grid.ModifyGridStyle2(CVzGridWnd::kDragHeaderRows, 0, false);
    grid.GetTopOuterCell(0, 0)->ModifyStyleEx(kVzCellStyleExNoHeaderDrag, 0);
    Drag(0, HeaderPoint(2, true));
    EXPECT_EQ(Order(), L"0123");
    Drag(1, HeaderPoint(2, true));
    EXPECT_EQ(Order(), L"0213");
}

TEST_F(GridHeaderDrag, PictureDuringADrag)
{
    CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows);
    bool bProbed = false;
    grid.m_onProbe = [&] {
        bProbed = true;
        EXPECT_EQ(CVzGridWnd::stat_GetDraggedHeaderCell(), grid.GetTopOuterCell(0, 0));
        EXPECT_EQ(grid.GetHeaderDropHit().m_nCellColumn, 2);
        // No pumping here: the release waiting in the queue belongs to the drag's loop.
        grid.UpdateWindow();
        CRect rc;
        ::GetWindowRect(m_hParent, rc);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/grid/provider/header_drag.png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    };
    const CPoint ptFrom = CellCenter(0, 0, 0, -1);
    const CPoint ptTo = HeaderPoint(2, true) + CPoint(0, 6);
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
    grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFrom.x + 10, ptFrom.y));
    grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    grid.PostMessage(CTestProviderGrid::kProbeMessage);
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(bProbed);
    EXPECT_EQ(Order(), L"1203");
}

// The dragged image shows the header as it is: the pressed look its drag gives its column in the grid
// stays out of the image.
TEST_F(GridHeaderDrag, TheImageShowsTheHeaderWithoutThePressedLook)
{
    CTestProviderGrid& grid = MakeDragGrid(CVzGridWnd::kDragHeaderRows | CVzGridWnd::kPressedLines);
    // Pressed, the dragged header's text would be red.
    constexpr int kPressedEntry = 5;
    grid.GetTopOuterCell(0, 0)->SetTextColor(kPressedEntry, RGB(255, 0, 0));
    // Whether the header painted as the image paints it shows any red.
    const auto ImageShowsRed = [&] {
        CRect rcCell;
        EXPECT_TRUE(grid.GetCellRects(0, 0, 0, -1, &rcCell));
        CDC dc;
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        bitmap.Attach(::CreateBitmap(rcCell.Width(), rcCell.Height(), 1, 32, nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        grid.PaintCellForDragImage(dc, 0, 0, 0, 0, CRect(CPoint(0, 0), rcCell.Size()),
                                   GridHitInfo::stat_AreaFlagsFromTypes(0, -1));
        bool bRed = false;
        for (int y = 0; y < rcCell.Height() && !bRed; ++y)
            for (int x = 0; x < rcCell.Width() && !bRed; ++x)
                bRed = dc.GetPixel(x, y) == RGB(255, 0, 0);
        dc.SelectObject(pOld);
        return bRed;
    };
    bool bProbed = false, bRed = true;
    grid.m_onProbe = [&] {
        ASSERT_EQ(CVzGridWnd::stat_GetDraggedHeaderCell(), grid.GetTopOuterCell(0, 0));
        bProbed = true;
        bRed = ImageShowsRed();
    };
    const CPoint ptFrom = CellCenter(0, 0, 0, -1);
    const CPoint ptTo = HeaderPoint(2, true);
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
    grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFrom.x + 10, ptFrom.y));
    grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    grid.PostMessage(CTestProviderGrid::kProbeMessage);
    grid.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(bProbed);
    EXPECT_FALSE(bRed);
}

} // namespace
