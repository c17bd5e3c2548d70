// The base cell's part painting against a theme that records what it is asked: the check-mark size asked
// with the state the mark is painted in, the plain button face of the print and drag passes, and the
// sort arrow offered to the theme only in an ordinary pass.
#include <gtest/gtest.h>

#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vector>

namespace {

// A theme whose check box is as wide as its state number plus 10, and which notes the sort arrows it
// paints.
class CRecordingTheme : public CVzPaintManager
{
public:
    SIZE GetCheckButtonBoxSize(SIZE& size, CDC&, const PAINTCHECKRADIOBUTTONDATA& data) override
    {
        // The width carries the state back to the test: a measured width of 17 means the theme was
        // asked about state 7. The size is both stored in the argument and returned, so either way
        // of reading it works.
        size = SIZE{10 + data.m_nBoxState, 13};
        return size;
    }
    SIZE GetRadioButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data) override
    {
        // Radio buttons use the same coding, so one expected-size formula serves both kinds of
        // mark.
        return GetCheckButtonBoxSize(size, dc, data);
    }
    bool PaintGridSortArrow(CDC&, const RECT&, bool, bool, const COLORREF*, CObject*, LPARAM) override
    {
        // Only counts and draws nothing, so a test has to reset the counter before the pass it
        // wants to measure.
        ++m_nSortArrows;
        return true;
    }
    int m_nSortArrows = 0;
};

class VzGridCellPaint : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture never deletes the theme itself; it hands the pointer to the holder and uses
        // m_pTheme only while that theme is installed.
        m_pTheme = new CRecordingTheme;
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(m_pTheme));
        m_place.pGrid = &m_grid;
        m_place.rcCell = CRect(0, 0, 60, 20);
        // The visible part equals the whole cell, so no part of it is cut off.
        m_place.rcVisible = m_place.rcCell;
    }
    // The theme is global, so without this later tests in the same process would go on asking the
    // recorder.
    void TearDown() override { g_PaintManagerHolder.SetGlobalTheme(nullptr); }

    CRecordingTheme* m_pTheme = nullptr;
    CVzGridWnd m_grid;
    GridCellPlace m_place;
};

TEST_F(VzGridCellPaint, TheCheckMarkIsMeasuredInTheStateItIsPaintedIn)
{
    struct Row
    {
        const char* pszName;
        DWORD dwStyle;
        bool bHidden, bHover, bEnabled;
        int nState;
    };
    // A hidden value must not show in the mark: a checked check box is measured as state 2, like
    // the third state, and a checked radio button as 0, like a clear one. The disabled row also
    // sets bHover, and its 10 instead of 7 shows that being disabled wins over hovering.
    const Row rows[] = {
        {"clear", kVzCellStyleCheckBox, false, false, true, 0},
        {"checked", kVzCellStyleCheckBox | kVzCellStyleChecked, false, false, true, 1},
        {"third state", kVzCellStyleCheckKindMask, false, false, true, 2},
        {"hidden value", kVzCellStyleCheckBox | kVzCellStyleChecked, true, false, true, 2},
        {"checked, hovered", kVzCellStyleCheckBox | kVzCellStyleChecked, false, true, true, 7},
        {"checked, disabled", kVzCellStyleCheckBox | kVzCellStyleChecked, false, true, false, 10},
        {"radio, checked", kVzCellStyleRadio | kVzCellStyleChecked, false, false, true, 1},
        {"radio, hidden value", kVzCellStyleRadio | kVzCellStyleChecked, true, false, true, 0},
    };
    PaintTest::Surface surface;
    for (const Row& row : rows) {
        CVzGridCell cell;
        cell.ModifyStyle(row.dwStyle, 0);
        if (row.bHidden)
            cell.ModifyStyleEx(kVzCellStyleExValueHidden, 0);
        EXPECT_EQ(CSize(10 + row.nState, 13),
                  cell.MeasureCheck(surface.Dc(), m_place, row.bHover, row.bEnabled))
            << row.pszName;
    }
}

TEST_F(VzGridCellPaint, APrintPassFramesTheButtonTwoPixelsIn)
{
    PaintTest::Surface surface(20, 20);
    m_place.dwPaintFlags = 0x400;
    CVzGridCell cell;
    cell.PaintButton(surface.Dc(), m_place, CRect(0, 0, 20, 20), kVzCellButtonDropDown, false, false, false,
                     true);
    // The colours are asked from the grid, not written as constants, because they can differ
    // between systems.
    const COLORREF face = m_grid.GetItemColor(COLOR_3DFACE), light = m_grid.GetItemColor(COLOR_3DHILIGHT),
                   shadow = m_grid.GetItemColor(COLOR_BTNSHADOW);
    // Were two of these colours equal, the pixel checks could not tell the frame from the face and
    // would pass without proving anything.
    ASSERT_NE(face, light);
    ASSERT_NE(face, shadow);
    EXPECT_EQ(face, surface.Pixel(0, 0));
    EXPECT_EQ(face, surface.Pixel(1, 10));
    // The frame starts two pixels in on each side: 2 at the left and top, and 20 - 1 - 2 = 17 at
    // the right and bottom. Pixels 0, 1 and 19 lie outside it and keep the face colour.
    EXPECT_EQ(light, surface.Pixel(2, 2));
    EXPECT_EQ(light, surface.Pixel(2, 10));
    EXPECT_EQ(shadow, surface.Pixel(17, 17));
    EXPECT_EQ(face, surface.Pixel(19, 19));
    // Pressed, the light and the shadow change sides.
    cell.PaintButton(surface.Dc(), m_place, CRect(0, 0, 20, 20), kVzCellButtonDropDown, true, false, false,
                     true);
    EXPECT_EQ(shadow, surface.Pixel(2, 2));
    EXPECT_EQ(light, surface.Pixel(17, 17));
}

TEST_F(VzGridCellPaint, OnlyAnOrdinaryPassOffersTheSortArrowToTheTheme)
{
    m_grid.ModifyExStyle(CVzGridWnd::kExThemeFirst, 0, false);
    CVzGridCell header;
    header.ModifyStyle(kVzCellStyleSortArrow, 0);
    m_place.nRowType = -1;
    PaintTest::Surface surface(60, 20);
    // Flags of 0 are the ordinary pass; each of the three bits alone is enough to keep the theme
    // from being asked.
    for (const DWORD dwPass : {0x0u, 0x1000u, 0x400u, 0x800u}) {
        m_pTheme->m_nSortArrows = 0;
        m_place.dwPaintFlags = dwPass;
        header.PaintSortArrow(surface.Dc(), m_place, CRect(40, 3, 54, 17));
        // Asks for exactly one call, so an arrow offered twice in one pass fails as well.
        EXPECT_EQ(dwPass == 0 ? 1 : 0, m_pTheme->m_nSortArrows) << "paint flags " << dwPass;
    }
    // The pass with 0x1000 alone still paints the built-in glyph.
    PaintTest::Surface glyph(60, 20);
    m_place.dwPaintFlags = 0x1000;
    header.PaintSortArrow(glyph.Dc(), m_place, CRect(40, 3, 54, 17));
    // Shows only that something was drawn in the shadow colour; the shape and place of the glyph
    // are not checked.
    EXPECT_GT(glyph.Count(m_grid.GetItemColor(COLOR_BTNSHADOW)), 0);
}

} // namespace
