// The tree grid window driven by posted keys and presses: expanding and collapsing by key and mouse,
// the focus following a closing branch, the hit flags of the indent and the button, and the single
// expanded branch mode. Pictures of the expanded and collapsed tree.
#include "tests/toolkit/grid/tree/TreeGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using TreeGridInput = TreeGridFixture;

// The cases form one sequence: each key acts on the rows and focus left by the key before it, so
// reordering or removing a case changes what the later ones must expect.
TEST_F(TreeGridInput, KeysExpandCollapseAndClimb)
{
    MakeTree();
    EXPECT_EQ(Rows(), L"Sensors|CO2|Temperature|Outputs|Logger");
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"CO2"), 0, true));
    struct Case
    {
        UINT nKey;
        const wchar_t* pszRows;
        const wchar_t* pszFocus;
    };
    // Repeated keys check that nothing toggles back: the second right arrow finds CO2 already
    // open, and the second minus finds Sensors already closed. Both must leave rows and focus
    // alone.
    const Case cases[] = {
        {VK_RIGHT, L"Sensors|CO2|Range|Filter|Temperature|Outputs|Logger", L"CO2"},
        {VK_RIGHT, L"Sensors|CO2|Range|Filter|Temperature|Outputs|Logger", L"CO2"},
        {VK_LEFT, L"Sensors|CO2|Temperature|Outputs|Logger", L"CO2"},
        // A collapsed second-level node climbs to its parent.
        {VK_LEFT, L"Sensors|CO2|Temperature|Outputs|Logger", L"Sensors"},
        {VK_LEFT, L"Sensors|Outputs|Logger", L"Sensors"},
        // A collapsed top-level node stays: its parent is the root.
        {VK_LEFT, L"Sensors|Outputs|Logger", L"Sensors"},
        {VK_ADD, L"Sensors|CO2|Temperature|Outputs|Logger", L"Sensors"},
        {VK_SUBTRACT, L"Sensors|Outputs|Logger", L"Sensors"},
        {VK_SUBTRACT, L"Sensors|Outputs|Logger", L"Sensors"},
        {VK_DOWN, L"Sensors|Outputs|Logger", L"Outputs"},
        {VK_ADD, L"Sensors|Outputs|Analog 1|Analog 2|Logger", L"Outputs"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PostKey(cases[i].nKey);
        EXPECT_EQ(Rows(), cases[i].pszRows) << "step " << i;
        EXPECT_EQ(FocusedName(), cases[i].pszFocus) << "step " << i;
    }
}

// Closes a branch two levels above the focused node, so the focus has to pass over CO2, which is
// itself about to disappear, and land on Sensors.
TEST_F(TreeGridInput, CollapsingAroundTheFocusMovesItToTheCollapsedNode)
{
    MakeTree();
    Tree().ExpandNode(Node(L"CO2"), CVzTreeGridDataProvider::kExpand, true);
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"Filter"), 1, true));
    EXPECT_TRUE(Tree().ExpandNode(Node(L"Sensors"), CVzTreeGridDataProvider::kCollapse, true));
    EXPECT_EQ(FocusedName(), L"Sensors");
    // The point holds column and row. The focus keeps column 1 from Filter and moves to row 0,
    // where Sensors is.
    EXPECT_EQ(Tree().GetFocusCell(), CPoint(1, 0));
    // Expanding again finds the focus where it was put.
    EXPECT_TRUE(Tree().ExpandNode(Node(L"Sensors"), CVzTreeGridDataProvider::kExpand, true));
    EXPECT_EQ(FocusedName(), L"Sensors");
    // CO2 kept its expanded state while Sensors was closed, so Range and Filter come back without
    // another call.
    EXPECT_EQ(Rows(), L"Sensors|CO2|Range|Filter|Temperature|Outputs|Logger");
}

// Opening a whole branch near the bottom scrolls the node and as much of its block as fits into view.
TEST_F(TreeGridInput, ExpandingABranchScrollsItIntoView)
{
    MakeTree(nullptr, CVzGridBaseWnd::kSelectRows | CVzGridBaseWnd::kStyleHorzLines |
                          (CVzScrollItemWnd::kModeItems << 2));
    // Logger is still closed while it gets its children, so they add no rows until ExpandBranch
    // opens it.
    CVzTreeGridCellNode* pLogger = Node(L"Logger");
    for (int i = 0; i < 30; ++i) {
        const CString strName = CString(_T("Channel ")) + CString(std::to_wstring(i).c_str());
        AddNode(pLogger, strName, _T(""), _T(""));
    }
    // Rows above it, so that its branch runs past the bottom of the window.
    for (CVzTreeGridCellNode* pNode : {Node(L"Sensors"), Node(L"CO2"), Node(L"Outputs")})
        Tree().ExpandNode(pNode, CVzTreeGridDataProvider::kExpand, true);
    // The three opened nodes put eight rows above Logger: Sensors, CO2, Range, Filter,
    // Temperature, Outputs, Analog 1 and Analog 2. Logger is therefore at row 8.
    int nFirst = 0, nLast = 0, yFirst = 0;
    Tree().GetVisibleRowRange(nFirst, nLast, yFirst);
    // The view must start unscrolled, or the later check would not show that expanding moved it.
    ASSERT_EQ(nFirst, 0);
    Tree().ExpandBranch(pLogger, CVzTreeGridDataProvider::kExpand, true);
    Tree().GetVisibleRowRange(nFirst, nLast, yFirst);
    const int nRow = Tree().GetNodeRowIndex(pLogger);
    // Logger and its 30 children are taller than the window, so the best view puts row 8 at the
    // top. The next check then wants the visible range to reach past row 11.
    EXPECT_EQ(nFirst, nRow) << "the node heads the window, its children fill the rest";
    EXPECT_GT(nLast, nRow + 3);
}

// The three cases cover an open node, a closed node and a leaf. A closed button carries the expand
// flag as well as the collapsed flag, while a leaf has only the indent.
TEST_F(TreeGridInput, ButtonHitsCarryTheirFlags)
{
    MakeTree();
    struct Case
    {
        const wchar_t* pszNode;
        DWORD dwExpected;
    };
    const Case cases[] = {
        {L"Sensors", CVzTreeGridWnd::kHitIndentArea | CVzTreeGridWnd::kHitExpandButton},
        {L"CO2", CVzTreeGridWnd::kHitIndentArea | CVzTreeGridWnd::kHitExpandButton |
                     CVzTreeGridWnd::kHitCollapsedButton},
        {L"Temperature", CVzTreeGridWnd::kHitIndentArea},
    };
    // Masks out unrelated hit flags but keeps all three tree flags, so an unexpected one fails
    // too: Sensors reported as collapsed would not match.
    const DWORD dwTreeFlags = CVzTreeGridWnd::kHitIndentArea | CVzTreeGridWnd::kHitExpandButton |
                              CVzTreeGridWnd::kHitCollapsedButton;
    for (const Case& c : cases) {
        GridHitInfo hit(ButtonCenter(Node(c.pszNode)));
        Tree().HitTest(hit, false, false, false);
        EXPECT_EQ(hit.m_dwWhereFlags & dwTreeFlags, c.dwExpected)
            << std::string(c.pszNode, c.pszNode + wcslen(c.pszNode));
    }
    // The text of the tree column lies outside the indent.
    GridHitInfo hitText(CellCenter(0, 0));
    Tree().HitTest(hitText, false, false, false);
    EXPECT_EQ(hitText.m_dwWhereFlags & dwTreeFlags, 0u);
}

// Row numbers count the rows displayed at that moment, so each press depends on the toggles before
// it.
TEST_F(TreeGridInput, PressesOnButtonsAndDoubleClicksToggle)
{
    MakeTree();
    Press(ButtonCenter(Node(L"CO2")));
    EXPECT_EQ(Rows(), L"Sensors|CO2|Range|Filter|Temperature|Outputs|Logger");
    // A press beside the button, on the text, selects without toggling.
    Press(CellCenter(0, 4));
    // With CO2 open, row 4 is Temperature, after Sensors, CO2, Range and Filter.
    EXPECT_EQ(FocusedName(), L"Temperature");
    EXPECT_EQ(Rows(), L"Sensors|CO2|Range|Filter|Temperature|Outputs|Logger");
    // A double click on a leaf changes nothing; on a row with children it toggles.
    DoubleClick(CellCenter(1, 2));
    // Row 2 is Range, which has no children.
    EXPECT_EQ(Rows(), L"Sensors|CO2|Range|Filter|Temperature|Outputs|Logger");
    // Row 5 is Outputs. Column 2 shows that a double click toggles outside the tree column too.
    DoubleClick(CellCenter(2, 5));
    EXPECT_EQ(Rows(), L"Sensors|CO2|Range|Filter|Temperature|Outputs|Analog 1|Analog 2|Logger");
    WritePicture("tree_expanded");
    Press(ButtonCenter(Node(L"Sensors")));
    // Closing Sensors takes its whole branch off the display, but Outputs keeps its own expanded
    // state.
    EXPECT_EQ(Rows(), L"Sensors|Outputs|Analog 1|Analog 2|Logger");
    Press(ButtonCenter(Node(L"Outputs")));
    EXPECT_EQ(Rows(), L"Sensors|Outputs|Logger");
    WritePicture("tree_collapsed");
}

// Moves the focus from a nested node to another top-level branch, then down within the new one, to
// show that only leaving a branch closes it.
TEST_F(TreeGridInput, SingleExpandedBranchFollowsTheFocus)
{
    MakeTree();
    Tree().ModifyTreeFlags(CVzTreeGridWnd::kTreeSingleExpandedBranch, 0, false);
    Tree().ExpandNode(Node(L"CO2"), CVzTreeGridDataProvider::kExpand, true);
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"Range"), 0, true));
    // Into another branch: the old one closes up to the common ancestor (the root), the new node opens.
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"Outputs"), 0, true));
    EXPECT_EQ(Rows(), L"Sensors|Outputs|Analog 1|Analog 2|Logger");
    EXPECT_EQ(FocusedName(), L"Outputs");
    // Rows cannot show this, since CO2 has no row once Sensors is closed. The node's own state
    // proves that the closing went through every level between Range and the root.
    EXPECT_FALSE(Node(L"CO2")->IsExpanded());
    // Analog 1 lies inside the open branch, so the move closes nothing.
    PostKey(VK_DOWN);
    EXPECT_EQ(FocusedName(), L"Analog 1");
    EXPECT_EQ(Rows(), L"Sensors|Outputs|Analog 1|Analog 2|Logger");
}

// Contrasts hiding with collapsing: a closed ancestor can take over the focus, but a hidden one
// has no row to hold it.
TEST_F(TreeGridInput, HidingAndRemovingKeepTheFocusSensible)
{
    MakeTree();
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"Temperature"), 0, true));
    EXPECT_TRUE(Tree().HideNode(Node(L"CO2"), true, true));
    EXPECT_EQ(Rows(), L"Sensors|Temperature|Outputs|Logger");
    // Temperature moves from row 2 to row 1 when CO2 goes; the focus follows the node, not the row
    // number.
    EXPECT_EQ(FocusedName(), L"Temperature");
    EXPECT_TRUE(Tree().HideNode(Node(L"Sensors"), true, true));
    EXPECT_EQ(Rows(), L"Outputs|Logger");
    // Hiding Sensors takes the focused child off the display as well, and with no displayed
    // ancestor left there is no focused node.
    EXPECT_EQ(Tree().GetFocusedNode(), nullptr);
    EXPECT_TRUE(Tree().HideNode(Node(L"Sensors"), false, true));
    // CO2 was hidden on its own, so showing Sensors does not bring it back; it needs its own call.
    EXPECT_TRUE(Tree().HideNode(Node(L"CO2"), false, true));
    EXPECT_EQ(Rows(), L"Sensors|CO2|Temperature|Outputs|Logger");
    ASSERT_TRUE(Tree().SetFocusedNode(Node(L"Logger"), 0, true));
    // The count covers the whole branch, displayed or not: Sensors, CO2, Range, Filter and
    // Temperature.
    EXPECT_EQ(Tree().RemoveNode(Node(L"Sensors"), false, true), 5);
    EXPECT_EQ(Rows(), L"Outputs|Logger");
    EXPECT_EQ(FocusedName(), L"Logger");
    // Removing the root empties the tree but does not count the root: Outputs, its two children
    // and Logger make 4.
    EXPECT_EQ(Tree().RemoveNode(Tree().GetRootNode(), false, true), 4);
    EXPECT_EQ(Tree().GetRowCount(), 0);
    EXPECT_EQ(Tree().GetFocusedNode(), nullptr);
}

} // namespace

namespace {

TEST_F(TreeGridInput, ZeroIndentButtonsAndNodeRowHeights)
{
    MakeTree();
    CVzTreeGridCellNode* pCo2 = Node(L"CO2");
    // CO2 now adds no indent of its own, so its text starts one level in, the level that comes
    // from Sensors.
    pCo2->SetIndent(0);
    CRect rcCell, rcInner;
    ASSERT_TRUE(Tree().GetCellRects(0, 1, 0, 0, &rcCell, &rcInner));
    EXPECT_EQ(rcInner.left - rcCell.left, CVzTreeGridDataProvider::kDefaultIndent) << "only Sensors' level";
    const CPoint ptLeftOfText(rcInner.left - CVzTreeGridDataProvider::kDefaultIndent / 2,
                              rcInner.CenterPoint().y);
    const DWORD dwButton = CVzTreeGridWnd::kHitExpandButton | CVzTreeGridWnd::kHitCollapsedButton;
    // The order matters: the pass with the flag set comes last and leaves it on for the press that
    // follows.
    for (const bool bFlag : {false, true}) {
        Tree().ModifyTreeFlags(bFlag ? CVzTreeGridWnd::kTreeButtonAtZeroIndent : 0,
                               bFlag ? 0 : CVzTreeGridWnd::kTreeButtonAtZeroIndent, true);
        GridHitInfo hit(ptLeftOfText);
        Tree().HitTest(hit, false, false, false);
        // CO2 is closed, so with the flag on both button bits are expected at this point; with it
        // off, neither is.
        EXPECT_EQ(hit.m_dwWhereFlags & dwButton, bFlag ? dwButton : 0u) << bFlag;
    }
    Press(ptLeftOfText);
    EXPECT_TRUE(pCo2->IsExpanded());

    // Each row is as high as its node says.
    Node(L"Temperature")->SetExtent(40, 0);
    // Opening CO2 moved Temperature from row 2 to row 4, so the index is asked for only now.
    const int nRow = Tree().GetNodeRowIndex(Node(L"Temperature"));
    int nBefore = 0, nAfter = 0;
    EXPECT_EQ(Tree().GetRowExtent(nRow, nBefore, nAfter), 40);
    Tree().Invalidate();
    ASSERT_TRUE(Tree().GetCellRects(1, nRow, 0, 0, &rcCell));
    EXPECT_EQ(rcCell.Height(), 40);
}

} // namespace

namespace {

// Checks that a cell reached through its node is the same object as the one reached through its
// row, in the left outer, right outer and inner columns.
TEST_F(TreeGridInput, NodeCellsReachOuterAndInnerColumnsOfTheirRows)
{
    MakeTree();
    // The outer columns are added after the nodes already have cells, so those inner cells must
    // stay at their column numbers.
    ASSERT_EQ(Tree().SetOuterColumnCountLeft(1, false), 0);
    ASSERT_EQ(Tree().SetOuterColumnCountRight(1, false), 0);
    CVzTreeGridCellNode* pCo2 = Node(L"CO2");
    const int nRow = Tree().GetNodeRowIndex(pCo2);
    struct Case
    {
        int nColumn, nType;
    };
    // Each pair is a column and its type: -1 for left outer, 1 for right outer and 0 for inner.
    for (const Case c : {Case{0, -1}, Case{0, 1}, Case{0, 0}, Case{2, 0}}) {
        CVzGridCell* pCell =
            Tree().GetNodeCell(pCo2, c.nColumn, c.nType, RUNTIME_CLASS(CVzGridCellString), true);
        ASSERT_NE(pCell, nullptr) << c.nColumn << "," << c.nType;
        EXPECT_EQ(Tree().GetCell(c.nColumn, nRow, c.nType, 0), pCell) << c.nColumn << "," << c.nType;
    }
    EXPECT_EQ(Tree().GetNodeCell(pCo2, 1, -1), nullptr) << "past the left outer columns";
    EXPECT_EQ(Tree().GetNodeCell(pCo2, kColumns, 0), nullptr) << "past the inner columns";
    EXPECT_EQ(Tree().GetNodeCell(Tree().GetRootNode(), 0, 0), nullptr) << "the root has no row";
    EXPECT_EQ(NameOf(pCo2), L"CO2") << "the inner cells kept their places";
    // A copy set through the window lands in the row.
    CVzGridCellString value;
    value.SetText(_T("415 ppm"), false);
    // Replaces the fixture's "412 ppm", then reads it back by row to show that both ways of access
    // see the change.
    ASSERT_TRUE(Tree().SetNodeCell(pCo2, 1, 0, &value));
    CString strText;
    Tree().GetCell(1, nRow)->GetText(strText);
    EXPECT_EQ(std::wstring(LPCWSTR(strText)), L"415 ppm");
}

} // namespace

namespace {

// Counts the cells painted, and those painted while a layout change was still running (they would
// lack their indent).
class PaintCountingTree : public CVzTreeGridWnd
{
public:
    // Counts before calling the base class, which still does the painting. A cell counts as early
    // when the base's relayout counter is above zero.
    void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                   const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags) override
    {
        ++m_nPainted;
        if (m_nRelayout > 0)
            ++m_nPaintedInRelayout;
        CVzTreeGridWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea,
                                  dwPaintFlags);
    }
    int m_nPainted = 0;
    int m_nPaintedInRelayout = 0;
};

TEST_F(TreeGridInput, AColumnWidthChangePaintsOnlyOnceTheLayoutIsDone)
{
    auto* pTree = new PaintCountingTree;
    // The fixture must own the window before MakeTree runs, since a non-null argument stops it
    // from making one.
    m_pTree.reset(pTree);
    MakeTree(pTree);
    // MakeTree has already pumped messages and may have painted, so the counts start again here.
    pTree->m_nPainted = pTree->m_nPaintedInRelayout = 0;
    pTree->OnBaseGridSetExtent(true, 0, 180);
    EXPECT_EQ(pTree->m_nPaintedInRelayout, 0);
    // No messages are pumped after the width change, so a count above zero means the painting
    // happened inside the call.
    EXPECT_GT(pTree->m_nPainted, 0) << "painted at once after the change";
    int nBefore = 0, nAfter = 0;
    EXPECT_EQ(Tree().GetColumnExtent(0, nBefore, nAfter), 180);
}

} // namespace
