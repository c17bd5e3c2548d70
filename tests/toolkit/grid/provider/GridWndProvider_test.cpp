// The grid over its provider: where cells of each area live, block assignment, inner and outer counts
// passed to the provider, and the provider-fixed structure.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/data/VzMDP.h"
#include "toolkit/paint/VzPaintManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

class GridWndProvider : public ProviderGridFixture
{
};

// A provider that records the shown ranges it is told of and may refuse them.
class CRangeProvider : public CVzMDP
{
public:
    bool OnShownRangeChanged(const CRect& rcOld, const CRect& rcNew) override
    {
        m_changes.push_back({rcOld, rcNew});
        return !m_bRefuse;
    }
    std::vector<std::pair<CRect, CRect>> m_changes;
    bool m_bRefuse = false;
};

class CRangeProviderGrid : public CTestProviderGrid
{
public:
    CVzGridDataProvider* GetDataProvider() override
    {
        if (!m_pDataProvider)
            m_pDataProvider = new CRangeProvider;
        return m_pDataProvider;
    }
    CRangeProvider& Provider() { return *static_cast<CRangeProvider*>(GetDataProvider()); }
};

class GridWndShownRange : public ProviderGridFixture
{
protected:
    std::unique_ptr<CTestProviderGrid> NewGrid() override { return std::make_unique<CRangeProviderGrid>(); }
};

// A scroll of an item axis tells the provider the items shown before and after; it may refuse the scroll.
// A pixel axis has no items: its part of both ranges is empty.
TEST_F(GridWndShownRange, TheProviderDecidesOnTheItemsShown)
{
    auto& grid = static_cast<CRangeProviderGrid&>(MakeGrid(CVzGridBaseWnd::kSelectCells | 0x1 | 0x8));
    ASSERT_EQ(CVzScrollItemWnd::kModePixels, grid.GetHorzScrollMode());
    ASSERT_EQ(CVzScrollItemWnd::kModeItems, grid.GetVertScrollMode());
    ASSERT_TRUE(grid.InsertRows(kRows, 40, true));
    CRangeProvider& provider = grid.Provider();
    provider.m_changes.clear();
    ASSERT_TRUE(grid.ScrollByDelta(0, 2, true));
    ASSERT_FALSE(provider.m_changes.empty());
    const auto& change = provider.m_changes.back();
    EXPECT_EQ(2, change.second.top - change.first.top);
    EXPECT_GT(change.second.bottom, change.second.top) << "rows in view";
    EXPECT_EQ(0, change.second.left);
    EXPECT_EQ(0, change.second.right) << "no columns told of a pixel axis";
    const int nTop = grid.GetScrollBarPos(SB_VERT, false);

    provider.m_bRefuse = true;
    EXPECT_FALSE(grid.ScrollByDelta(0, 1, true));
    EXPECT_EQ(nTop, grid.GetScrollBarPos(SB_VERT, false));
    provider.m_bRefuse = false;
}

// The six empty-area options are grid style 2's bits 24 to 29; the first two ask for the lines.
TEST_F(GridWndProvider, EmptyAreaOptionsAreBitsOfTheSecondStyle)
{
    CTestProviderGrid& grid = MakeGrid();
    for (int nOption = 0; nOption < CVzGridWnd::kEmptyAreaOptions; ++nOption) {
        grid.SetEmptyAreaOption(nOption, true, false);
        EXPECT_EQ(1u << (24 + nOption), grid.GetGridStyle2() & 0x3F000000) << nOption;
        EXPECT_TRUE(grid.GetEmptyAreaOption(nOption)) << nOption;
        grid.SetEmptyAreaOption(nOption, false, false);
        EXPECT_FALSE(grid.GetEmptyAreaOption(nOption)) << nOption;
    }
    EXPECT_FALSE(grid.GetEmptyAreaOption(6));
    grid.SetEmptyAreaOption(0, true, false);
    grid.SetEmptyAreaOption(1, true, false);
    bool bVert = false, bHorz = false;
    int nWidth = 0, nHeight = 0;
    grid.OnBaseGridQueryEmptyAreaLines(bVert, bHorz, nWidth, nHeight);
    EXPECT_TRUE(bVert && bHorz);
}

TEST_F(GridWndProvider, CellsOfEachAreaLiveBehindTheOuterLines)
{
    CVzGridWnd& grid = MakeGrid();
    CVzGridDataProvider* pProvider = grid.GetDataProvider();
    ASSERT_NE(pProvider, nullptr);
    // One left column and one top row lie in front of the inner lines.
    EXPECT_EQ(pProvider->GetColumnTotal(), ULONG(1 + kColumns));
    EXPECT_EQ(pProvider->GetRowTotal(), ULONG(1 + kRows));
    EXPECT_EQ(pProvider->LookupCell(1 + 2, 1 + 3, nullptr, false, false), grid.GetCell(2, 3));
    EXPECT_EQ(pProvider->LookupCell(1 + 2, 0, nullptr, false, false), grid.GetTopOuterCell(2, 0));
    EXPECT_EQ(pProvider->LookupCell(0, 1 + 5, nullptr, false, false), grid.GetLeftOuterCell(0, 5));
    EXPECT_EQ(Text(2, 0, 0, -1), _T("Column C"));

    struct Case
    {
        int nColumn, nRow, nColumnType, nRowType;
        bool bExists;
    };
    const Case cases[] = {
        {-1, 0, 0, 0, false},
        {0, -1, 0, 0, false},
        {kColumns, 0, 0, 0, false},
        {0, kRows, 0, 0, false},
        {kColumns - 1, kRows - 1, 0, 0, true},
        {0, 1, 0, -1, false},
        {1, 0, -1, 0, false},
        {0, 0, 1, 0, false},
        {0, 0, 0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetCell(c.nColumn, c.nRow, c.nColumnType, c.nRowType) != nullptr, c.bExists)
            << c.nColumn << "," << c.nRow << " types " << c.nColumnType << "," << c.nRowType;
    // The corner has no default cell: it exists once a class is asked for.
    EXPECT_EQ(grid.GetCell(0, 0, -1, -1), nullptr);
    EXPECT_NE(grid.GetCell(0, 0, -1, -1, RUNTIME_CLASS(CVzGridCellHeader)), nullptr);
}

// The shorthands of the outer areas pass the default choice on: an emptied place stays empty when no
// default is wanted, and otherwise takes a copy of its column's or its row's default cell.
TEST_F(GridWndProvider, OuterCellShorthandsPassTheDefaultChoiceOn)
{
    CVzGridWnd& grid = MakeGrid();
    CVzGridDataProvider* pProvider = grid.GetDataProvider();
    ASSERT_NE(pProvider, nullptr);
    using Getter = CVzGridCell* (CVzGridWnd::*)(int, int, CRuntimeClass*, bool, bool);
    struct Case
    {
        const char* pszName;
        Getter get;
        int nColumn, nRow, nColumnType, nRowType;
        ULONG nProviderColumn, nProviderRow;
    };
    // One left column and one top row lie in front of the inner lines.
    const Case cases[] = {{"top", &CVzGridWnd::GetTopOuterCell, 2, 0, 0, -1, 1 + 2, 0},
                          {"left", &CVzGridWnd::GetLeftOuterCell, 0, 5, -1, 0, 0, 1 + 5}};
    // The defaults are copies of an inner cell, whose text storage the provider gives.
    CVzGridCell* pModel = grid.GetCell(kColumns - 1, kRows - 1);
    ASSERT_NE(pModel, nullptr);
    for (const Case& c : cases) {
        pModel->SetText(_T("column default"), false);
        ASSERT_TRUE(pProvider->SetColumnDefaultCell(c.nProviderColumn, pModel)) << c.pszName;
        pModel->SetText(_T("row default"), false);
        ASSERT_TRUE(pProvider->SetRowDefaultCell(c.nProviderRow, pModel)) << c.pszName;
        const auto empty = [&] {
            return grid.RangeAssignCells(c.nColumn, c.nRow, nullptr, 1, 1, c.nColumnType, c.nRowType, false);
        };
        ASSERT_TRUE(empty()) << c.pszName;
        EXPECT_EQ((grid.*c.get)(c.nColumn, c.nRow, nullptr, false, true), nullptr) << c.pszName;
        EXPECT_EQ(pProvider->LookupCell(c.nProviderColumn, c.nProviderRow, nullptr, false, false), nullptr)
            << c.pszName << ": the place stays empty";
        EXPECT_EQ(Text(c.nColumn, c.nRow, c.nColumnType, c.nRowType), L"column default") << c.pszName;
        ASSERT_TRUE(empty()) << c.pszName;
        CVzGridCell* pCell = (grid.*c.get)(c.nColumn, c.nRow, nullptr, true, false);
        ASSERT_NE(pCell, nullptr) << c.pszName;
        EXPECT_EQ(Text(c.nColumn, c.nRow, c.nColumnType, c.nRowType), L"row default") << c.pszName;
        pProvider->ClearColumnDefaultCells();
        pProvider->ClearRowDefaultCells();
    }
}

TEST_F(GridWndProvider, BlocksAreAssignedOnlyInsideTheirAreas)
{
    CVzGridWnd& grid = MakeGrid();
    CScriptedCell cell;
    cell.SetText(_T("x"), false);
    struct Case
    {
        int nColumn, nRow, nColumns, nRows, nColumnType, nRowType;
        bool bAccepted;
    };
    const Case cases[] = {
        {1, 1, 2, 2, 0, 0, true},             // inner block
        {0, 0, 1, 1, -1, -1, false},          // the corner
        {0, 0, 1, 2, -1, 0, true},            // left column, inner rows
        {0, 0, 2, 1, 0, -1, true},            // top row, inner columns
        {kColumns - 1, 0, 2, 1, 0, 0, false}, // runs past the last column
        {0, 0, 1, 2, -1, -1, false},          // outer column over outer rows
        {-1, 0, 1, 1, 0, 0, false},           // negative position
        {0, 0, 0, 5, 0, 0, true},             // nothing to do
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.RangeAssignCells(c.nColumn, c.nRow, &cell, c.nColumns, c.nRows, c.nColumnType,
                                        c.nRowType, false),
                  c.bAccepted)
            << c.nColumn << "," << c.nRow << " " << c.nColumns << "x" << c.nRows;
    EXPECT_EQ(Text(2, 2), _T("x"));
    EXPECT_EQ(Text(1, 0, 0, -1), _T("x"));
    EXPECT_EQ(Text(3, 0), _T("r0c3"));
    // Each place got its own copy.
    EXPECT_NE(grid.GetCell(1, 1), grid.GetCell(2, 1));
    // A null cell empties the places: the next read makes a fresh cell of the column's default.
    EXPECT_TRUE(grid.RangeAssignCells(1, 1, nullptr, 1, 1, 0, 0, false));
    EXPECT_EQ(grid.GetDataProvider()->LookupCell(2, 2, nullptr, false, false), nullptr);
}

TEST_F(GridWndProvider, InsertAndRemoveMoveTheProviderLinesToo)
{
    CVzGridWnd& grid = MakeGrid();
    EXPECT_TRUE(grid.InsertColumns(1, 2, false));
    EXPECT_EQ(grid.GetColumnCount(), kColumns + 2);
    EXPECT_EQ(Text(3, 0), _T("r0c1"));
    EXPECT_EQ(Text(0, 0), _T("r0c0"));
    EXPECT_FALSE(grid.InsertColumns(kColumns + 3, 1, false));
    EXPECT_FALSE(grid.InsertColumns(0, -1, false));

    EXPECT_TRUE(grid.RemoveRows(0, 2, false));
    EXPECT_EQ(grid.GetRowCount(), kRows - 2);
    EXPECT_EQ(Text(0, 0), _T("r2c0"));
    EXPECT_FALSE(grid.RemoveRows(kRows - 3, 2, false)) << "a block past the last row is refused";
    EXPECT_FALSE(grid.RemoveColumns(2, -1, false));
    EXPECT_TRUE(grid.RemoveColumns(0, -1, false));
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetDataProvider()->GetColumnTotal(), 1u) << "only the left header column is left";
}

TEST_F(GridWndProvider, OuterCountsMoveLinesInFrontOfTheInnerOnes)
{
    CVzGridWnd& grid = MakeGrid();
    EXPECT_EQ(grid.SetOuterRowCountTop(1, false), 1) << "no change answers the count";
    EXPECT_EQ(grid.SetOuterRowCountBottom(2, false), 0);
    EXPECT_EQ(grid.GetDataProvider()->GetRowTotal(), ULONG(1 + 2 + kRows));
    EXPECT_EQ(Text(0, 0), _T("r0c0"));
    EXPECT_EQ(Text(0, 0, 0, -1), _T("Column A"));
    grid.GetBottomOuterCell(1, 1, RUNTIME_CLASS(CScriptedCell))->SetText(_T("sum"), false);
    EXPECT_EQ(grid.SetOuterRowCountTop(0, false), 1);
    EXPECT_EQ(Text(1, 1, 0, 1), _T("sum"));
    EXPECT_EQ(Text(0, 0), _T("r0c0"));

    // A negative count is refused and reaches the provider as nothing.
    const ULONG nRows = grid.GetDataProvider()->GetRowTotal();
    EXPECT_EQ(grid.SetOuterRowCountBottom(-1, false), -1);
    EXPECT_EQ(grid.SetOuterColumnCountLeft(-3, false), -1);
    EXPECT_EQ(grid.GetOuterRowCountBottom(), 2);
    EXPECT_EQ(grid.GetOuterColumnCountLeft(), 1);
    EXPECT_EQ(grid.GetDataProvider()->GetRowTotal(), nRows);
}

TEST_F(GridWndProvider, AProviderFixedStructureRefusesChangesAndGivesTheCounts)
{
    CVzGridWnd& grid = MakeGrid();
    grid.GetDataProvider()->InsertRows(ULONG(1 + kRows), 3);
    grid.ModifyExStyle(CVzGridWnd::kExProviderFixed, 0, false);
    EXPECT_EQ(grid.GetRowCount(), kRows + 3);
    EXPECT_EQ(grid.GetColumnCount(), kColumns);
    EXPECT_FALSE(grid.InsertRows(0, 1, false));
    EXPECT_FALSE(grid.RemoveColumns(0, 1, false));
}

// A theme change drops the disabled looks the old theme built for the provider's icons; the icons'
// own explicit looks stay.
TEST_F(GridWndProvider, AThemeChangeDropsTheGeneratedLooksOfTheProvidersIcons)
{
    CVzGridWnd& grid = MakeGrid();
    CVzPaintManager theme;
    CVzCmdIcon icon;
    icon.GetNormalImage().CreateFilled(RGB(200, 0, 0), SIZE{4, 4}, 255);
    CVzBitmap explicitLook;
    explicitLook.CreateFilled(RGB(0, 0, 99), SIZE{4, 4}, 255);
    CVzCmdIcon* pGenerated = grid.GetProviderIcon(grid.AddProviderIcon(&icon, -1, true));
    CVzCmdIcon* pExplicit = grid.GetProviderIcon(grid.AddProviderIcon(&icon, -1, true));
    ASSERT_TRUE(pGenerated && pExplicit);
    ASSERT_TRUE(pExplicit->SetExplicitStateImage(CVzCmdIcon::stateDisabled, explicitLook));
    pGenerated->GetStateImage(CVzCmdIcon::stateDisabled, &theme);
    ASSERT_FALSE(pGenerated->StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
    grid.OnPaintManagerChanged(&theme);
    EXPECT_TRUE(pGenerated->StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
    EXPECT_FALSE(pExplicit->StateImage(CVzCmdIcon::stateDisabled).IsEmpty());
}

} // namespace
