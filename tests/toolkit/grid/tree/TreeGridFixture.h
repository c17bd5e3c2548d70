// A visible tree grid with a header row, three columns and a small tree like the meter views':
//   Sensors (expanded)        Outputs (collapsed)   Logger
//     CO2 (collapsed)           Analog 1
//       Range                   Analog 2
//       Filter
//     Temperature
// The header row holds header-filter cells; presses on them sort. Helpers post keys and presses, find
// nodes by name and picture the window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/grid/tree/VzTreeGridWnd.h"

class CVzGridCellHeaderFilter;

class TreeGridFixture : public testing::Test
{
protected:
    static constexpr int kClientWidth = 360;
    static constexpr int kClientHeight = 260;
    static constexpr UINT kGridId = 102;
    static constexpr int kColumns = 3;

    void SetUp() override;
    void TearDown() override;

    // pTree: a window made by the test (held in m_pTree), else a plain tree grid.
    CVzTreeGridWnd& MakeTree(CVzTreeGridWnd* pTree = nullptr,
                             DWORD dwScrollItemStyle = CVzGridBaseWnd::kSelectRows |
                                                       CVzGridBaseWnd::kStyleHorzLines |
                                                       CVzGridBaseWnd::kStyleVertLines);
    CVzTreeGridWnd& Tree() { return *m_pTree; }
    CVzTreeGridCellNode* AddNode(CVzTreeGridCellNode* pParent, LPCTSTR pszName, LPCTSTR pszValue,
                                 LPCTSTR pszKind);
    CVzTreeGridCellNode* Node(LPCWSTR pszName);
    std::wstring NameOf(CVzTreeGridCellNode* pNode);
    // The names of the displayed rows, joined by '|'.
    std::wstring Rows();
    std::wstring FocusedName() { return NameOf(Tree().GetFocusedNode()); }

    // The header-filter cell over a column.
    CVzGridCellHeaderFilter* Filter(int nColumn);

    void PostKey(UINT nKey);
    void Press(CPoint pt);
    void DoubleClick(CPoint pt);
    CPoint CellCenter(int nColumn, int nRow, int nColumnType = 0, int nRowType = 0);
    // The centre of the expand button of a displayed node.
    CPoint ButtonCenter(CVzTreeGridCellNode* pNode);
    // Writes what the screen shows as tests/toolkit/grid/tree/<name>.png under the build tree.
    void WritePicture(const std::string& name);

    HWND m_hParent = nullptr;
    std::unique_ptr<CVzTreeGridWnd> m_pTree;
};
