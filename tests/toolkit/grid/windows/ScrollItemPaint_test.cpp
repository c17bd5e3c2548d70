// The scroll-item window's own paint walker: visible items row by row or column by column, lines of
// extent 0 skipped without ending the walk, and a stop from the item painter honoured.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/toolkit/grid/windows/GridFixture.h"
#include "toolkit/grid/scroll/VzScrollItemWnd.h"

namespace {

// Stands for 4 columns by 6 rows of 50 x 20 items, with row 1 collapsed to height 0. PaintItem
// draws nothing and logs its arguments instead; the three vectors grow together, so one index
// describes one call as long as they are cleared together.
class CRecordingItemWnd : public CVzScrollItemWnd
{
public:
    void GetScrollTotalSize(CSize& size) const override { size = CSize(4, 6); }
    void GetDefaultItemExtent(CSize& size) const override { size = CSize(50, 20); }
    int GetColumnExtent(int, int& nBefore, int& nAfter) const override
    {
        nBefore = nAfter = 0;
        return 50;
    }
    int GetRowExtent(int nRow, int& nBefore, int& nAfter) const override
    {
        nBefore = nAfter = 0;
        return nRow == 1 ? 0 : 20;
    }
    bool PaintItem(CDC&, LPARAM, int nVisibleColumn, int nVisibleRow, int nColumn, int nRow, const CRect& rcOuter,
                   const CRect&, const CRect&, bool& bStopRow, bool&, DWORD, bool) override
    {
        m_visits.push_back({nColumn, nRow});
        m_places.push_back({nVisibleColumn, nVisibleRow});
        m_rects.push_back(rcOuter);
        // Set after the item is recorded, so the stopping column itself still counts; the default
        // -1 matches no column and lets the walk run through.
        bStopRow = nColumn == m_nStopAtColumn;
        return false;
    }

    std::vector<std::pair<int, int>> m_visits, m_places;
    std::vector<CRect> m_rects;
    int m_nStopAtColumn = -1;
};

class ScrollItemPaintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The items take 4 * 50 = 200 by 5 * 20 = 100 pixels, so the window shows them all without
        // scrolling.
        ASSERT_TRUE(m_wnd.Create(CWnd::FromHandle(GridTestParentWindow(400, 240)), CRect(0, 0, 400, 240), 5,
                                 0x2 | 0x8, WS_CHILD | WS_VISIBLE));
    }
    void TearDown() override { m_wnd.DestroyWindow(); }
    void Paint()
    {
        CDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        bitmap.Attach(::CreateBitmap(400, 240, 1, 32, nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        m_wnd.PaintContent(dc);
        // The bitmap is destroyed before the DC, and GDI does not delete a bitmap that is still
        // selected.
        dc.SelectObject(pOld);
    }

    CRecordingItemWnd m_wnd;
};

TEST_F(ScrollItemPaintTest, RowWalkSkipsEmptyRowsAndStopsWhereAsked)
{
    Paint();
    // Rows 0, 2, 3, 4, 5 (row 1 has no height) across the 4 columns.
    ASSERT_EQ(20u, m_wnd.m_visits.size());
    EXPECT_EQ(std::make_pair(0, 0), m_wnd.m_visits[0]);
    EXPECT_EQ(std::make_pair(0, 2), m_wnd.m_visits[4]);
    // The visible row number counts only painted rows: row 2 comes second, so its place is 1.
    EXPECT_EQ(std::make_pair(0, 1), m_wnd.m_places[4]);
    EXPECT_EQ(CRect(50, 20, 100, 40), m_wnd.m_rects[5]);
    m_wnd.m_visits.clear();
    m_wnd.m_nStopAtColumn = 1;
    Paint();
    // The stop ends the current row, not the walk: 5 rows of 2 items each.
    EXPECT_EQ(10u, m_wnd.m_visits.size());
}

TEST_F(ScrollItemPaintTest, ColumnMajorWalk)
{
    m_wnd.ModifyStyle(CVzScrollItemWnd::kStyleColumnMajorPaint, 0, false);
    Paint();
    // Columns are the outer lines now; only an outer line of extent 0 is skipped.
    ASSERT_EQ(24u, m_wnd.m_visits.size());
    EXPECT_EQ(std::make_pair(0, 0), m_wnd.m_visits[0]);
    EXPECT_EQ(std::make_pair(0, 1), m_wnd.m_visits[1]);
    EXPECT_EQ(std::make_pair(1, 0), m_wnd.m_visits[6]);
    // Visit 8 is column 1, row 2 (6 + 2). Row 1 was visited this time but adds no height, so the
    // top is still 20.
    EXPECT_EQ(CRect(50, 20, 100, 40), m_wnd.m_rects[8]);
}

} // namespace
