// Sorting, header filters and joins of the tree grid window: header presses sort the children at
// every level and a second press reverses; filters hide nodes (a rejected parent hides its branch
// unvisited) and a reset brings every node back; value lists hold each text once, hidden nodes
// included; joins span following siblings, and an expanded sibling between them splits a join into
// blocks that each show the anchor. Pictures of a sorted, filtered tree and of a split join.
#include "tests/toolkit/grid/tree/TreeGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using TreeGridSortFilter = TreeGridFixture;
using Filter = CVzGridCellHeaderFilter;

DWORD SortArrow(CVzGridCell* pHeader)
{
    return pHeader->GetStyle() & (kVzCellStyleSortArrow | kVzCellStyleSortDescending);
}

TEST_F(TreeGridSortFilter, HeaderPressesSortEveryLevelAndASecondOneReverses)
{
    MakeTree();
    Tree().ExpandNode(Node(L"CO2"), CVzTreeGridDataProvider::kExpand, false);
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"Temperature"), 1, true));
    Press(CellCenter(0, 0, 0, -1));
    EXPECT_EQ(Rows(), L"Logger|Outputs|Sensors|CO2|Filter|Range|Temperature");
    EXPECT_EQ(SortArrow(Tree().GetTopOuterCell(0, 0)), DWORD(kVzCellStyleSortArrow));
    EXPECT_EQ(FocusedName(), L"Temperature");
    // A pixel aside, so that the second press is no double click.
    Press(CellCenter(0, 0, 0, -1) + CPoint(1, 0));
    EXPECT_EQ(Rows(), L"Sensors|Temperature|CO2|Range|Filter|Outputs|Logger");
    EXPECT_EQ(SortArrow(Tree().GetTopOuterCell(0, 0)),
              DWORD(kVzCellStyleSortArrow | kVzCellStyleSortDescending));
    EXPECT_EQ(FocusedName(), L"Temperature");
    // Collapsed branches are sorted too.
    Tree().ExpandNode(Node(L"Outputs"), CVzTreeGridDataProvider::kExpand, false);
    EXPECT_EQ(NameOf(Node(L"Outputs")->GetFirstChild()), L"Analog 2");

    CVzGridDataSortOrder order;
    order.Add(0, true);
    EXPECT_FALSE(Tree().SortData(true, order, false, false, true)) << "columns are not sorted";
    CVzGridDataSortOrder outside;
    outside.Add(kColumns, true);
    EXPECT_FALSE(Tree().SortTree(outside, false, false, true, nullptr, true)) << "a column past the last";
    // By the second column, one level only: the children of Sensors.
    CVzGridDataSortOrder byValue;
    byValue.Add(1, true);
    EXPECT_TRUE(Tree().SortTree(byValue, false, false, false, Node(L"Sensors"), true));
    EXPECT_EQ(NameOf(Node(L"Sensors")->GetFirstChild()), L"Temperature");
    EXPECT_EQ(SortArrow(Tree().GetTopOuterCell(0, 0)), 0u);
    EXPECT_EQ(SortArrow(Tree().GetTopOuterCell(1, 0)), DWORD(kVzCellStyleSortArrow));
}

TEST_F(TreeGridSortFilter, FiltersHideNodesAndResetShowsThemAll)
{
    MakeTree();
    Tree().ExpandNode(Node(L"CO2"), CVzTreeGridDataProvider::kExpand, false);
    Tree().ExpandNode(Node(L"Outputs"), CVzTreeGridDataProvider::kExpand, false);
    // A node the application hid comes back with the reset as well.
    Tree().HideNode(Node(L"Logger"), true, false);
    struct Case
    {
        const wchar_t* pszNotEqual;
        const wchar_t* pszRows;
    };
    const Case cases[] = {
        {L"setting", L"Sensors|CO2|Temperature|Outputs|Analog 1|Analog 2|Logger"},
        // Rejected parents hide their branches; the children are not asked.
        {L"group", L"Logger"},
        {L"", L"Sensors|CO2|Range|Filter|Temperature|Outputs|Analog 1|Analog 2|Logger"},
    };
    for (const Case& c : cases) {
        Filter(2)->SetCondition(Filter::kNotEqualTo, c.pszNotEqual);
        Tree().ApplyRowFilters(0, true, true);
        EXPECT_EQ(Rows(), c.pszRows) << "not equal to " << std::wstring(c.pszNotEqual).size();
    }
    // A value list: only groups and values pass.
    Filter(2)->ModifyFilterFlags(0, Filter::kShowAll);
    Filter(2)->GetSelectedValues().InsertSortedUnique(_T("group"));
    Filter(2)->GetSelectedValues().InsertSortedUnique(_T("value"));
    Tree().ApplyRowFilters(0, true, true);
    EXPECT_EQ(Rows(), L"Sensors|CO2|Temperature|Outputs");
    // Two filters: both must pass.
    Filter(0)->SetCondition(Filter::kNotBeginsWith, _T("T"));
    Tree().ApplyRowFilters(0, true, true);
    EXPECT_EQ(Rows(), L"Sensors|CO2|Outputs");

    Tree().ResetHeaderFilters(true, false, false, false);
    EXPECT_EQ(Rows(), L"Sensors|CO2|Range|Filter|Temperature|Outputs|Analog 1|Analog 2|Logger");
    EXPECT_FALSE(Filter(0)->IsFilterActive());
    EXPECT_FALSE(Filter(2)->IsFilterActive());
}

TEST_F(TreeGridSortFilter, ValueListsHoldEveryTextOnceHiddenNodesIncluded)
{
    MakeTree();
    Filter(2)->SetCondition(Filter::kNotEqualTo, _T("group"));
    Tree().ApplyRowFilters(0, true, true);
    ASSERT_EQ(Rows(), L"Logger");
    EXPECT_TRUE(Tree().ReloadOuterRowFilterValues(2, true, 0));
    const CVzSortedStringArray& values = Filter(2)->GetOfferedValues();
    std::wstring strAll;
    for (int i = 0; i < values.GetCount(); ++i)
        strAll += (i ? L"," : L"") + std::wstring(LPCWSTR(values.GetAt(i)));
    EXPECT_EQ(strAll, L"function,group,output,setting,value");
    CVzSortedStringArray leaves;
    Tree().CollectColumnValues(nullptr, leaves, 2, true, false);
    EXPECT_EQ(leaves.GetCount(), 1) << "only the shown leaf Logger";
    // Rows are hidden through their nodes: a row's own values are never listed.
    CVzSortedStringArray rowValues;
    EXPECT_FALSE(Tree().CollectRowValues(rowValues, 0));
    EXPECT_TRUE(rowValues.IsEmpty());
}

TEST_F(TreeGridSortFilter, JoinsSpanFollowingSiblings)
{
    MakeTree();
    CVzTreeGridCellNode* pCo2 = Node(L"CO2");
    CVzTreeGridCellNode* pTemperature = Node(L"Temperature");
    EXPECT_TRUE(Tree().CanJoinNodeCells(CSize(2, 2), pCo2, 1, 0, false));
    EXPECT_FALSE(Tree().CanJoinNodeCells(CSize(2, 2), pTemperature, 1, 0, false)) << "past the last sibling";
    EXPECT_FALSE(Tree().CanJoinNodeCells(CSize(3, 1), pCo2, 1, 0, false)) << "past the last column";
    ASSERT_TRUE(Tree().JoinNodeCells(2, 2, pCo2, 1, 0, true));
    EXPECT_EQ(Tree().GetNodeCellJoin(pCo2, 1, 0), CSize(2, 2));
    EXPECT_EQ(Tree().GetNodeCellJoin(pTemperature, 2, 0), CSize(-1, -1));
    CVzTreeGridCellNode* pNode = pTemperature;
    int nColumn = 2;
    EXPECT_TRUE(Tree().ResolveJoinedCell(pNode, nColumn, 0));
    EXPECT_EQ(pNode, pCo2);
    EXPECT_EQ(nColumn, 1);
    // A join that would cut through this one is refused; one that holds it whole is taken.
    EXPECT_FALSE(Tree().CanJoinNodeCells(CSize(1, 2), pCo2, 2, 0, false));
    EXPECT_TRUE(Tree().CanJoinNodeCells(CSize(3, 2), pCo2, 0, 0, false));
    // Back to 1 x 1: all four cells are ordinary again.
    ASSERT_TRUE(Tree().JoinNodeCells(1, 1, pCo2, 1, 0, true));
    for (CVzTreeGridCellNode* pRow : {pCo2, pTemperature})
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(Tree().GetNodeCellJoin(pRow, c, 0), CSize(1, 1)) << c;
}

TEST_F(TreeGridSortFilter, AnExpandedSiblingSplitsAJoinIntoBlocksOfAdjacentRows)
{
    MakeTree();
    // Sensors (expanded: CO2, Temperature), Outputs, Logger; Value and Kind joined over the three.
    CVzTreeGridCellNode* pSensors = Node(L"Sensors");
    for (CVzTreeGridCellNode* pNode : {Node(L"Outputs"), Node(L"Logger")})
        for (int c = 1; c <= 2; ++c)
            Tree().GetNodeCell(pNode, c)->SetText(_T(""), false);
    Tree().GetNodeCell(pSensors, 1)->SetText(_T("joined"), false);
    ASSERT_TRUE(Tree().JoinNodeCells(2, 3, pSensors, 1, 0, true));
    ASSERT_EQ(Rows(), L"Sensors|CO2|Temperature|Outputs|Logger");
    struct Case
    {
        int nColumn, nRow;
        CSize span;
    };
    const Case expanded[] = {
        {1, 0, CSize(2, 1)}, {2, 0, CSize(-1, 1)}, {1, 1, CSize(1, 1)},  {2, 2, CSize(1, 1)},
        {1, 3, CSize(2, 2)}, {2, 3, CSize(-1, 2)}, {1, 4, CSize(2, -1)}, {2, 4, CSize(-1, -1)},
    };
    for (const Case& c : expanded)
        EXPECT_EQ(Tree().GetCellJoinSpan(c.nColumn, c.nRow, 0, 0), c.span) << c.nColumn << "," << c.nRow;
    // The lower block covers the Outputs and Logger rows only.
    CRect rcOutputs, rcLogger, rcBlock;
    ASSERT_TRUE(Tree().GetCellRects(1, 3, 0, 0, &rcOutputs, nullptr));
    ASSERT_TRUE(Tree().GetCellRects(2, 4, 0, 0, &rcBlock, nullptr));
    CRect rcTemperature;
    ASSERT_TRUE(Tree().GetCellRects(1, 2, 0, 0, &rcTemperature, nullptr));
    EXPECT_EQ(rcBlock, rcOutputs);
    EXPECT_EQ(rcBlock.top, rcTemperature.bottom);
    WritePicture("tree_join_split_by_children");

    // Collapsed, the siblings' rows follow each other: one block again.
    Tree().ExpandNode(pSensors, CVzTreeGridDataProvider::kCollapse, true);
    EXPECT_EQ(Tree().GetCellJoinSpan(1, 0, 0, 0), CSize(2, 3));
    EXPECT_EQ(Tree().GetCellJoinSpan(2, 2, 0, 0), CSize(-1, -2));
}

TEST_F(TreeGridSortFilter, PictureOfASortedFilteredTree)
{
    MakeTree();
    Tree().ExpandNode(Node(L"CO2"), CVzTreeGridDataProvider::kExpand, false);
    Tree().ExpandNode(Node(L"Outputs"), CVzTreeGridDataProvider::kExpand, false);
    Press(CellCenter(0, 0, 0, -1));
    Filter(2)->SetCondition(Filter::kNotEqualTo, _T("function"));
    Tree().ApplyRowFilters(0, true, true);
    EXPECT_EQ(Rows(), L"Outputs|Analog 1|Analog 2|Sensors|CO2|Filter|Range|Temperature");
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"Filter"), 0, true));
    WritePicture("tree_sorted_filtered");
}

} // namespace

namespace {

TEST_F(TreeGridSortFilter, AMergedSortTakesTheCellTipAway)
{
    // Tip shape 0: the window's own tool tip control holds the cell tip.
    m_pTree = std::make_unique<CVzTreeGridWnd>();
    m_pTree->SetTipShape(0);
    MakeTree(m_pTree.get());
    CToolTipCtrl* pTips = Tree().GetToolTipCtrl();
    ASSERT_NE(pTips, nullptr);
    ASSERT_TRUE(pTips->AddTool(&Tree(), _T("Sensors"), CRect(0, 0, 40, 20), CVzGridBaseWnd::kToolTipToolId));
    ASSERT_EQ(pTips->GetToolCount(), 1);
    CVzGridDataSortOrder order;
    order.Add(0, true);
    EXPECT_TRUE(Tree().SortTree(order, true, false, true, nullptr, true));
    EXPECT_EQ(pTips->GetToolCount(), 0) << "the tip of the cell that moved away stays registered";
}

} // namespace
