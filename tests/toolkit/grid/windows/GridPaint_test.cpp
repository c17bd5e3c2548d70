// The base painter over an off-screen bitmap: the lines through the empty part of the inner area and
// the look of a header cell a derived window marks as pressed.
#include "tests/toolkit/grid/windows/GridFixture.h"

#include <vector>

namespace {

class GridPaintTest : public GridFixture
{
protected:
    // Paints the grid's areas and cells over a white client-sized bitmap and keeps the pixels.
    void Paint()
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kClientWidth, -kClientHeight, 1, 32, BI_RGB};
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(hBitmap, nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
        dc.FillSolidRect(0, 0, kClientWidth, kClientHeight, RGB(255, 255, 255));
        Grid().WalkAreasPaintOrHitTest(&dc, false, nullptr);
        ::GdiFlush();
        const auto* pFirst = static_cast<const DWORD*>(pBits);
        m_pixels.assign(pFirst, pFirst + kClientWidth * kClientHeight);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteObject(hBitmap);
    }
    COLORREF Pixel(int x, int y) const
    {
        // A top-down 32-bit section holds 0x00RRGGBB.
        const DWORD rgb = m_pixels[size_t(y) * kClientWidth + x];
        return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }

    std::vector<DWORD> m_pixels;
};

TEST_F(GridPaintTest, EmptyAreaLinesContinueTheDividersOfColumnsAndRows)
{
    CTestGridWnd& grid = MakeGrid(kItems, 3, 3);
    grid.m_bEmptyAreaLines = true;
    const int w = grid.GetDefaultColumnWidth(), h = grid.GetDefaultRowHeight();
    CRect rcInner;
    grid.GetClientLayoutRect(rcInner);
    ASSERT_LT(rcInner.left + 5 * w, rcInner.right);
    ASSERT_LT(rcInner.top + 5 * h, rcInner.bottom);
    Paint();
    const COLORREF clrLine = ::GetSysColor(COLOR_3DFACE);
    const COLORREF clrEmpty = RGB(255, 255, 255);
    const int yBelow = rcInner.top + 4 * h + h / 2, xRight = rcInner.left + 4 * w + w / 2;
    for (int i = 1; i <= 5; ++i) {
        // Column dividers below the last row, then on at the default width right of the last column.
        EXPECT_EQ(clrLine, Pixel(rcInner.left + i * w - 1, yBelow)) << "column line " << i;
        EXPECT_EQ(clrLine, Pixel(rcInner.left + i * w - 1, rcInner.bottom - 1)) << "column line " << i;
        // Row dividers right of the last column, then on at the default height below the last row.
        EXPECT_EQ(clrLine, Pixel(xRight, rcInner.top + i * h - 1)) << "row line " << i;
        EXPECT_EQ(clrLine, Pixel(rcInner.right - 1, rcInner.top + i * h - 1)) << "row line " << i;
    }
    EXPECT_EQ(clrEmpty, Pixel(rcInner.left + 3 * w + 5, yBelow));
    EXPECT_EQ(clrEmpty, Pixel(xRight, rcInner.top + 3 * h + 5));
    WritePicture("empty_area_lines");

    // Without them the empty part stays as it was.
    grid.m_bEmptyAreaLines = false;
    Paint();
    EXPECT_EQ(clrEmpty, Pixel(rcInner.left + w - 1, yBelow));
    EXPECT_EQ(clrEmpty, Pixel(xRight, rcInner.top + h - 1));
}

TEST_F(GridPaintTest, PressedHeaderCellKeepsTheOuterCellFrame)
{
    CTestGridWnd& grid = MakeGrid(kItems, 3, 3);
    grid.SetOuterRowCountTop(1, true);
    grid.m_headerPaintFlags[1] = Grid::kPaintPressedRight;
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(1, 0, 0, -1, &rcCell));
    Paint();
    // The pressed fill one pixel short of the right edge, under the raised frame of every outer cell.
    EXPECT_EQ(::GetSysColor(COLOR_3DHILIGHT), Pixel(rcCell.left, rcCell.top + 2));
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), Pixel(rcCell.right - 1, rcCell.top + 2));
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), Pixel(rcCell.left + 2, rcCell.bottom - 1));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), Pixel(rcCell.left + 2, rcCell.top + 2));
}

} // namespace
