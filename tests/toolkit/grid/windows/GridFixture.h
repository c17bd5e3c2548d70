// A visible top-level window holding one test grid, with helpers that post keys and mouse presses
// to the grid, pump them, and picture the window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/toolkit/grid/windows/TestGridWnd.h"

// One visible top-level window for all window tests of this executable, made on first use: hiding
// and destroying a top-level window makes the system wait for the display each time.
HWND GridTestParentWindow(int nClientWidth, int nClientHeight);

class GridFixture : public testing::Test
{
protected:
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 240;
    static constexpr UINT kGridId = 100;

    void SetUp() override;
    void TearDown() override;

    // A new grid over the whole client area with the given scroll-item style.
    CTestGridWnd& MakeGrid(DWORD dwStyle, int nColumns, int nRows);
    CTestGridWnd& Grid() { return *m_pGrid; }

    // Posted input: the key goes down with the modifiers held in the keyboard state, then up.
    void PressKey(UINT nKey, bool bShift = false, bool bCtrl = false);
    void Click(CPoint pt, UINT nKeyFlags = 0);
    void Drag(CPoint ptFrom, CPoint ptTo);
    // The centre of a cell's rectangle.
    CPoint CellCenter(int nColumn, int nRow, int nColumnType = 0, int nRowType = 0);
    // Writes what the screen shows of the window as tests/toolkit/grid/windows/<name>.png under the build tree.
    void WritePicture(const std::string& name);

    HWND m_hParent = nullptr;
    std::unique_ptr<CTestGridWnd> m_pGrid;
};
