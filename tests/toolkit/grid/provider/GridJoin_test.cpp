// Joined cells: spans kept by the cells, which blocks may be joined, splitting back to single cells,
// and a picture of a grid with joined blocks.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/data/VzGridJoinManager.h"
#include "toolkit/grid/data/VzMDP.h"

namespace {

class GridJoin : public ProviderGridFixture
{
};

// A provider that keeps a join manager, and a grid over it.
class CJoinManagerProvider : public CVzMDP
{
public:
    CVzGridJoinManager* GetJoinManager() const override { return &m_joins; }
    mutable CVzGridJoinManager m_joins;
};

class CJoinManagerGrid : public CTestProviderGrid
{
public:
    CVzGridDataProvider* GetDataProvider() override
    {
        if (!m_pDataProvider)
            m_pDataProvider = new CJoinManagerProvider;
        return m_pDataProvider;
    }
};

// A grid that fills its inner cells' backgrounds itself, drawing no grid lines.
class COwnBackgroundGrid : public CTestProviderGrid
{
public:
    static constexpr COLORREF kFill = RGB(200, 230, 250);
    bool PaintBackgroundHook(CDC& dc, CVzGridCell*, const GridCellPlace& place) override
    {
        if (place.IsOuter())
            return false;
        dc.FillSolidRect(place.rcExtra, kFill);
        return true;
    }
};

class GridJoinOwnBackgrounds : public ProviderGridFixture
{
protected:
    std::unique_ptr<CTestProviderGrid> NewGrid() override { return std::make_unique<COwnBackgroundGrid>(); }
};

class GridJoinManager : public ProviderGridFixture
{
protected:
    std::unique_ptr<CTestProviderGrid> NewGrid() override { return std::make_unique<CJoinManagerGrid>(); }
    CVzGridJoinManager& Joins()
    {
        return static_cast<CJoinManagerProvider*>(Grid().GetDataProvider())->m_joins;
    }
};

TEST_F(GridJoin, JoinsMayContainOthersButNeverCutThrough)
{
    CTestProviderGrid& grid = MakeGrid();
    EXPECT_TRUE(grid.RangeAssignCells(3, 7, nullptr, 1, 1, 0, 0, false));
    EXPECT_EQ(grid.GetJoinSpan(3, 7, 0, 0), CSize(1, 1)) << "an empty place is an ordinary cell";

    ASSERT_TRUE(grid.JoinCells(2, 2, 1, 1, 0, 0, true, false, false));
    EXPECT_EQ(grid.GetJoinSpan(1, 1, 0, 0), CSize(2, 2));
    EXPECT_EQ(grid.GetJoinSpan(2, 1, 0, 0), CSize(-1, 0));
    EXPECT_EQ(grid.GetJoinSpan(2, 2, 0, 0), CSize(-1, -1));
    struct Case
    {
        const char* pszName;
        int nColumns, nRows, nColumn, nRow;
        bool bAllowed;
    };
    const Case cases[] = {
        {"cuts through the join", 2, 1, 0, 1, false},
        {"anchored inside the join", 1, 2, 2, 2, false},
        {"wholly contains the join", 3, 3, 0, 0, true},
        {"past the last column", 3, 1, kColumns - 2, 5, false},
        {"beside the join", 2, 2, 1, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.CanJoinCells(c.nColumns, c.nRows, c.nColumn, c.nRow, 0, 0, false, false), c.bAllowed)
            << c.pszName;
    // A hit anywhere in the block names the anchor's block.
    CRect rcAnchor, rcCovered;
    ASSERT_TRUE(grid.GetCellRects(1, 1, 0, 0, &rcAnchor));
    ASSERT_TRUE(grid.GetCellRects(2, 2, 0, 0, &rcCovered));
    EXPECT_EQ(rcAnchor.TopLeft(), rcCovered.TopLeft());
    EXPECT_EQ(rcAnchor.BottomRight(), rcCovered.BottomRight());
}

// A range grows over the joins at its first corner and at its end corner, in the direction it was
// made; a join touching another corner does not take part.
TEST_F(GridJoin, ARangeGrowsOverTheJoinsAtItsTwoCorners)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyStyle(CVzGridBaseWnd::kStyleMultiRowRange | CVzGridBaseWnd::kStyleMultiColumnRange, 0, false);
    ASSERT_TRUE(grid.JoinCells(2, 2, 2, 3, 0, 0, true, false, false));
    ASSERT_TRUE(grid.JoinCells(2, 1, 0, 0, 0, 0, true, false, false));
    struct Case
    {
        const char* pszName;
        CRect rcGiven, rcStored;
    };
    const Case cases[] = {
        {"a join at the end corner", CRect(1, 1, 2, 3), CRect(1, 1, 3, 4)},
        {"the same range made backwards", CRect(2, 3, 1, 1), CRect(3, 4, 1, 1)},
        {"a join at the first corner's far side", CRect(1, 0, 2, 1), CRect(0, 0, 2, 1)},
        {"a join at the top-right corner only", CRect(1, 3, 2, 5), CRect(1, 3, 2, 5)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.AddToSelection(c.rcGiven, true, false, false)) << c.pszName;
        EXPECT_EQ(grid.GetSelectionRange(false, 0), c.rcStored) << c.pszName;
    }
}

TEST_F(GridJoin, SplittingLeavesEveryCellOfTheOldBlockOrdinary)
{
    CTestProviderGrid& grid = MakeGrid();
    ASSERT_TRUE(grid.JoinCells(3, 3, 0, 2, 0, 0, true, false, false));
    ASSERT_TRUE(grid.JoinCells(1, 1, 0, 2, 0, 0, true, false, false));
    for (int r = 2; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.GetJoinSpan(c, r, 0, 0), CSize(1, 1)) << c << "," << r;
    // So a cell of the old anchor's row can anchor a join of its own again.
    EXPECT_TRUE(grid.JoinCells(2, 1, 1, 2, 0, 0, true, false, false));
    // Shrinking keeps the covered cells of the new block and frees the rest.
    ASSERT_TRUE(grid.JoinCells(3, 3, 0, 5, 0, 0, true, false, false));
    ASSERT_TRUE(grid.JoinCells(2, 1, 0, 5, 0, 0, true, false, false));
    EXPECT_EQ(grid.GetJoinSpan(1, 5, 0, 0), CSize(-1, 0));
    EXPECT_EQ(grid.GetJoinSpan(0, 6, 0, 0), CSize(1, 1));
    EXPECT_EQ(grid.GetJoinSpan(2, 5, 0, 0), CSize(1, 1));
}

// The manager holds the blocks in provider numbers (the header row and column count first), and
// forgets a block that a larger one swallows or that is split.
TEST_F(GridJoinManager, JoinsAreRecordedInTheProvidersManager)
{
    CTestProviderGrid& grid = MakeGrid();
    ASSERT_TRUE(grid.JoinCells(2, 2, 1, 1, 0, 0, true, false, false));
    EXPECT_EQ(Joins().GetJoin(2, 2), CSize(2, 2));
    EXPECT_EQ(grid.GetJoinSpan(1, 1, 0, 0), CSize(2, 2)) << "the cells keep the span they paint by";
    ASSERT_TRUE(grid.JoinCells(3, 3, 0, 0, 0, 0, true, false, false));
    EXPECT_EQ(Joins().GetJoin(1, 1), CSize(3, 3));
    EXPECT_EQ(Joins().GetJoin(2, 2), CSize(1, 1));
    EXPECT_EQ(Joins().GetJoinCount(), 1);
    ASSERT_TRUE(grid.JoinCells(1, 1, 0, 0, 0, 0, true, false, false));
    EXPECT_EQ(Joins().GetJoinCount(), 0);
}

TEST_F(GridJoin, PictureOfJoinedBlocksShowsEachAnchorOnce)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.GetCell(1, 1)->SetText(_T("joined 2 x 2"), false);
    grid.GetCell(1, 1)->ModifyStyle(kVzCellStyleAlignCenter, 0);
    ASSERT_TRUE(grid.JoinCells(2, 2, 1, 1, 0, 0, true, false, false));
    grid.GetTopOuterCell(2, 0)->SetText(_T("C and D"), false);
    ASSERT_TRUE(grid.JoinCells(2, 1, 2, 0, 0, -1, true, false, false));
    grid.GetCell(0, 4)->SetBkColor(0, RGB(220, 240, 255));
    ASSERT_TRUE(grid.JoinCells(4, 1, 0, 4, 0, 0, true, false, false));
    WritePicture("joined_cells");
    // The covered cells' own texts are not painted: the block shows its anchor's background everywhere.
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(grid.m_hWnd, capture));
    CRect rcLast;
    ASSERT_TRUE(grid.GetCellRects(3, 4, 0, 0, &rcLast));
    EXPECT_EQ(capture.Pixel(rcLast.right - 4, rcLast.top + 3), RGB(220, 240, 255));
}

// A joined block is drawn as one cell: no grid line runs through it, and its border lines stay, also
// where the anchor's own painter draws none.
TEST_F(GridJoin, JoinedBlockShowsItsBorderButNoInnerGridLines)
{
    CTestProviderGrid& grid = MakeGrid();
    const COLORREF clrFill = RGB(250, 230, 200);
    grid.GetCell(1, 1)->SetBkColor(0, clrFill);
    ASSERT_TRUE(grid.JoinCells(2, 2, 1, 1, 0, 0, true, false, false));
    grid.GetCell(0, 5)->SetBkColor(0, clrFill);
    ASSERT_TRUE(grid.JoinCells(3, 1, 0, 5, 0, 0, true, false, false));
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    WritePicture("joined_cells_lines");
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(grid.m_hWnd, capture));
    const COLORREF clrLine = grid.OnBaseGridQueryGridLineColor();
    ASSERT_NE(clrLine, clrFill);
    struct Block
    {
        const char* pszName;
        int nColumn, nRow, nLastColumn, nLastRow;
    };
    const Block blocks[] = {{"2 x 2", 1, 1, 2, 2}, {"3 x 1", 0, 5, 2, 5}};
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.pszName);
        CRect rcFirst, rcLast;
        ASSERT_TRUE(grid.GetCellRects(block.nLastColumn, block.nLastRow, 0, 0, &rcLast));
        ASSERT_TRUE(grid.GetCellRects(block.nColumn, block.nRow, 0, 0, &rcFirst));
        // The anchor's rectangles cover the block.
        ASSERT_EQ(rcFirst.BottomRight(), rcLast.BottomRight());
        // Each covered cell's own lines would lie one pixel inside its left and top edges' neighbours.
        for (int c = block.nColumn; c < block.nLastColumn; ++c) {
            CRect rcColumnLine;
            ASSERT_TRUE(grid.GetCellRects(c + 1, 0, 0, -1, &rcColumnLine));
            EXPECT_EQ(capture.Pixel(rcColumnLine.left - 1, rcFirst.top + 4), clrFill) << "column line after " << c;
        }
        for (int r = block.nRow; r < block.nLastRow; ++r) {
            CRect rcRowLine;
            ASSERT_TRUE(grid.GetCellRects(0, r + 1, -1, 0, &rcRowLine));
            EXPECT_EQ(capture.Pixel(rcFirst.left + 4, rcRowLine.top - 1), clrFill) << "row line after " << r;
        }
        const int xMid = (rcFirst.left + rcFirst.right) / 2, yMid = (rcFirst.top + rcFirst.bottom) / 2;
        EXPECT_EQ(capture.Pixel(xMid, rcFirst.bottom - 1), clrLine) << "bottom border";
        EXPECT_EQ(capture.Pixel(rcFirst.right - 1, yMid), clrLine) << "right border";
        EXPECT_EQ(capture.Pixel(xMid, rcFirst.top - 1), clrLine) << "top border";
    }
}

// A one-row join keeps its top and bottom grid lines even where the cells' painter draws none.
TEST_F(GridJoinOwnBackgrounds, OneRowJoinKeepsItsBorderLines)
{
    CTestProviderGrid& grid = MakeGrid();
    ASSERT_TRUE(grid.JoinCells(3, 1, 0, 3, 0, 0, true, false, false));
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    WritePicture("joined_cells_own_backgrounds");
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(grid.m_hWnd, capture));
    CRect rcBlock, rcOrdinary;
    ASSERT_TRUE(grid.GetCellRects(0, 3, 0, 0, &rcBlock));
    ASSERT_TRUE(grid.GetCellRects(3, 1, 0, 0, &rcOrdinary));
    const COLORREF clrLine = grid.OnBaseGridQueryGridLineColor();
    ASSERT_NE(clrLine, COwnBackgroundGrid::kFill);
    EXPECT_EQ(capture.Pixel(rcOrdinary.left + 4, rcOrdinary.bottom - 1), COwnBackgroundGrid::kFill)
        << "ordinary cells of this grid draw no lines";
    for (int x : {rcBlock.left + 2, rcBlock.CenterPoint().x, rcBlock.right - 3}) {
        EXPECT_EQ(capture.Pixel(x, rcBlock.top - 1), clrLine) << "top border at " << x;
        EXPECT_EQ(capture.Pixel(x, rcBlock.bottom - 1), clrLine) << "bottom border at " << x;
        EXPECT_EQ(capture.Pixel(x, rcBlock.top + 4), COwnBackgroundGrid::kFill) << "inside at " << x;
    }
}

} // namespace
