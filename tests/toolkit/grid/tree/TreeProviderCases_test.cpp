// Single cases of the tree provider that the random sequences do not single out: a new provider, the
// bounds error of rows past the end, counters around hidden and collapsed nodes, moves and copies at
// their edges, sorting ties and refusals, parked columns, node clones and the extent archive.
#include "tests/toolkit/grid/tree/TreeReference.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxMemFile.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <gtest/gtest.h>

namespace {

constexpr ULONG kOuterRows = 1, kOuterColumns = 1;

class TreeProviderCases : public testing::Test
{
protected:
    void SetUp() override
    {
        m_provider.SetOuterCellReserve(kOuterColumns, kOuterRows);
        ASSERT_TRUE(m_provider.InsertColumns(0, kOuterColumns + 3));
        ASSERT_TRUE(m_provider.InsertRows(0, kOuterRows));
    }
    // Children named by their ids under the parent (null: the root), each with its data cell.
    CVzTreeGridCellNode* Add(CVzTreeGridCellNode* pParent, int nId)
    {
        CVzTreeGridCellNode* pNode = m_provider.InsertNodes(pParent, -1, 1);
        EXPECT_NE(pNode, nullptr);
        StampNode(m_provider, pNode, nId);
        return pNode;
    }
    std::vector<int> Shown()
    {
        std::vector<int> ids;
        for (int r = 0; r < m_provider.GetDisplayedRowCount(); ++r)
            ids.push_back(IdOf(m_provider.GetNodeAtRow(kOuterRows + ULONG(r))));
        return ids;
    }
    std::vector<int> All()
    {
        std::vector<int> ids;
        for (CVzTreeGridCellNode* pNode =
                 CVzTreeGridCellNode::stat_NextInWalk(m_provider.GetRootNode(), false, false, true);
             pNode; pNode = CVzTreeGridCellNode::stat_NextInWalk(pNode, false, false, true))
            ids.push_back(IdOf(pNode));
        return ids;
    }
    std::wstring TextAt(CVzTreeGridCellNode* pNode, int nColumn)
    {
        CString strText;
        if (CVzGridCell* pCell = m_provider.GetNodeCell(pNode, nColumn))
            pCell->GetText(strText);
        return std::wstring(LPCWSTR(strText));
    }

    CVzTreeGridDataProvider m_provider;
};

TEST(TreeProviderNew, HasARootAndOnlyTheOuterRows)
{
    CVzTreeGridDataProvider provider;
    EXPECT_FALSE(provider.HasRootNode());
    EXPECT_EQ(provider.GetRowTotal(), 0u);
    EXPECT_TRUE(provider.InsertRows(0, 2)) << "outer rows of the grid";
    EXPECT_TRUE(provider.HasRootNode());
    EXPECT_EQ(provider.GetRowTotal(), 2u);
    EXPECT_FALSE(provider.InsertRows(3, 1)) << "node rows come from nodes";
    bool bRaised = false;
    try {
        provider.GetNodeAtRow(2);
    } catch (CException* e) {
        e->Delete();
        bRaised = true;
    }
    EXPECT_TRUE(bRaised) << "an inner row past the end raises the bounds error";
    EXPECT_TRUE(provider.RemoveRows(0, 2));
    EXPECT_FALSE(provider.RemoveRows(0, 1));
    EXPECT_EQ(provider.GetRootNode()->GetDepth(), 0);
}

TEST_F(TreeProviderCases, CountersAroundCollapsedAndHiddenNodes)
{
    CVzTreeGridCellNode* pA = Add(nullptr, 1);
    CVzTreeGridCellNode* pFirst = m_provider.InsertNodes(pA, -1, 3);
    EXPECT_EQ(pFirst, pA->GetFirstChild());
    EXPECT_EQ(pA->GetDescendantCount(false), 3);
    EXPECT_EQ(pA->GetDescendantCount(true), 0) << "a collapsed node shows none";
    for (int i = 0; i < 3; ++i)
        StampNode(m_provider, pA->GetChildAt(i), 10 + i);
    Add(nullptr, 2);
    EXPECT_TRUE(m_provider.ExpandNode(pA, CVzTreeGridDataProvider::kExpand));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 10, 11, 12, 2}));
    EXPECT_EQ(pA->GetChildAt(1)->GetDepth(), 2);

    // Hiding a node with displayed descendants takes its whole block; showing puts it back in place.
    pA->SetHidden(m_provider, true);
    EXPECT_EQ(Shown(), (std::vector<int>{2}));
    EXPECT_EQ(pA->GetDepth(), 0);
    pA->SetHidden(m_provider, false);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 10, 11, 12, 2}));

    // New children after hidden siblings take the place after the shown ones.
    pA->GetChildAt(2)->SetHidden(m_provider, true);
    StampNode(m_provider, m_provider.InsertNodes(pA, -1, 1), 13);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 10, 11, 13, 2}));

    // Collapsing an expanded leaf changes no row and answers true.
    CVzTreeGridCellNode* pLeaf = pA->GetFirstChild();
    EXPECT_TRUE(m_provider.ExpandNode(pLeaf, CVzTreeGridDataProvider::kExpand));
    EXPECT_TRUE(m_provider.ExpandNode(pLeaf, CVzTreeGridDataProvider::kCollapse));
    EXPECT_FALSE(m_provider.ExpandNode(pLeaf, CVzTreeGridDataProvider::kCollapse));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 10, 11, 13, 2}));
    EXPECT_FALSE(m_provider.ExpandNode(m_provider.GetRootNode(), CVzTreeGridDataProvider::kCollapse));

    // An insert under an expanded node inside a collapsed branch keeps every counter exact.
    EXPECT_TRUE(m_provider.ExpandNode(pLeaf, CVzTreeGridDataProvider::kExpand));
    EXPECT_TRUE(m_provider.ExpandNode(pA, CVzTreeGridDataProvider::kCollapse));
    StampNode(m_provider, m_provider.InsertNodes(pLeaf, -1, 1), 100);
    EXPECT_EQ(pLeaf->GetDescendantCount(true), 1);
    EXPECT_TRUE(m_provider.ExpandNode(pA, CVzTreeGridDataProvider::kExpand));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 10, 100, 11, 13, 2}));

    // Removing the root removes every other node and keeps the root.
    EXPECT_EQ(m_provider.RemoveNode(m_provider.GetRootNode(), false), 7);
    EXPECT_EQ(m_provider.GetRowTotal(), kOuterRows);
    EXPECT_EQ(m_provider.GetRootNode()->GetDescendantCount(false), 0);
}

// A node counted again from its children closes when it has none, so that later children start in a
// collapsed branch; a displayed, expanded node whose rows go with the removal keeps its state.
TEST_F(TreeProviderCases, ChildlessNodesCloseWhenCountedAgain)
{
    using P = CVzTreeGridDataProvider;
    // An expanded leaf hidden and shown again is closed: a child inserted later shows no row.
    CVzTreeGridCellNode* pLeaf = Add(nullptr, 1);
    EXPECT_TRUE(m_provider.ExpandNode(pLeaf, P::kExpand));
    pLeaf->SetHidden(m_provider, true);
    pLeaf->SetHidden(m_provider, false);
    EXPECT_FALSE(pLeaf->IsExpanded());
    Add(pLeaf, 10);
    EXPECT_EQ(Shown(), (std::vector<int>{1}));

    // Under a collapsed ancestor: removing the last child of an expanded node closes it, while its
    // expanded sibling with children keeps the rows it shows once the ancestor opens.
    CVzTreeGridCellNode* pTop = Add(nullptr, 2);
    CVzTreeGridCellNode* pEmptied = Add(pTop, 20);
    CVzTreeGridCellNode* pKept = Add(pTop, 21);
    CVzTreeGridCellNode* pLast = Add(pEmptied, 200);
    Add(pKept, 210);
    EXPECT_TRUE(m_provider.ExpandNode(pEmptied, P::kExpand));
    EXPECT_TRUE(m_provider.ExpandNode(pKept, P::kExpand));
    EXPECT_EQ(m_provider.RemoveNode(pLast, false), 1);
    EXPECT_FALSE(pEmptied->IsExpanded());
    EXPECT_TRUE(pKept->IsExpanded());
    Add(pEmptied, 201);
    EXPECT_TRUE(m_provider.ExpandNode(pTop, P::kExpand));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 20, 21, 210}));

    // The same node emptied through a removal of its subtree that it keeps.
    EXPECT_TRUE(m_provider.ExpandNode(pTop, P::kCollapse));
    EXPECT_TRUE(m_provider.ExpandNode(pEmptied, P::kExpand));
    EXPECT_EQ(m_provider.RemoveNode(pEmptied, true), 1);
    EXPECT_FALSE(pEmptied->IsExpanded());

    // Displayed and expanded, its rows removed with it: the node and its parent stay open.
    EXPECT_TRUE(m_provider.ExpandNode(pTop, P::kExpand));
    EXPECT_EQ(m_provider.RemoveNode(pKept, true), 1);
    EXPECT_TRUE(pKept->IsExpanded());
    EXPECT_EQ(m_provider.RemoveNode(pKept, false), 1);
    EXPECT_EQ(m_provider.RemoveNode(pEmptied, false), 1);
    EXPECT_TRUE(pTop->IsExpanded());
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
}

TEST_F(TreeProviderCases, MovesKeepTotalsExactAboveCollapsedBranches)
{
    // 1 (collapsed) > 10 > 100, 101;  2 (collapsed) > 20
    CVzTreeGridCellNode* p1 = Add(nullptr, 1);
    CVzTreeGridCellNode* p10 = Add(p1, 10);
    Add(p10, 100);
    Add(p10, 101);
    CVzTreeGridCellNode* p2 = Add(nullptr, 2);
    CVzTreeGridCellNode* p20 = Add(p2, 20);
    m_provider.ExpandNode(p10, CVzTreeGridDataProvider::kExpand);
    ASSERT_TRUE(m_provider.MoveNode(p10, p20, 0));
    // Neither branch was displayed, so neither opened; the counts above both stay exact.
    EXPECT_FALSE(p1->IsExpanded());
    EXPECT_EQ(p1->GetDescendantCount(false), 0);
    EXPECT_EQ(p2->GetDescendantCount(false), 4);
    EXPECT_EQ(m_provider.GetRootNode()->GetDescendantCount(false), 6);
    EXPECT_EQ(All(), (std::vector<int>{1, 2, 20, 10, 100, 101}));
    EXPECT_EQ(TextAt(p10->GetLastChild(), 0), IdText(101)) << "rows keep their cells";
    m_provider.ExpandNode(p2, CVzTreeGridDataProvider::kExpand);
    m_provider.ExpandNode(p20, CVzTreeGridDataProvider::kExpand);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 20, 10, 100, 101}));

    // To the end of the root's children: the block ends both arrays.
    ASSERT_TRUE(m_provider.MoveNode(p10, nullptr, -1));
    EXPECT_EQ(All(), (std::vector<int>{1, 2, 20, 10, 100, 101}));
    EXPECT_EQ(p10->GetParent(), m_provider.GetRootNode());
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 20, 10, 100, 101}));
    ASSERT_TRUE(m_provider.MoveNode(p10, nullptr, 0));
    EXPECT_EQ(All(), (std::vector<int>{10, 100, 101, 1, 2, 20}));
}

TEST_F(TreeProviderCases, MoveAndCopyRefusalsAndTheirEdges)
{
    CVzTreeGridCellNode* p1 = Add(nullptr, 1);
    CVzTreeGridCellNode* p10 = Add(p1, 10);
    Add(p1, 11);
    Add(nullptr, 2);
    bool bInside = false;
    EXPECT_FALSE(m_provider.CanMoveNode(p10, p1, 0, false, &bInside)) << "its own place";
    EXPECT_FALSE(m_provider.CanMoveNode(p1->GetNextSibling(), nullptr, -1, false, nullptr))
        << "the last to the end";
    EXPECT_TRUE(m_provider.CanMoveNode(p1, nullptr, -1, false, nullptr));
    EXPECT_FALSE(m_provider.CanMoveNode(m_provider.GetRootNode(), nullptr, 0, true, nullptr));
    EXPECT_FALSE(m_provider.CanMoveNode(p1, p10, 0, false, &bInside));
    EXPECT_TRUE(bInside);
    EXPECT_TRUE(m_provider.CanMoveNode(p1, p10, 0, true, &bInside));
    EXPECT_EQ(m_provider.MoveOrCopyNode(p1, p10, 0, true, false, false, 3, true, nullptr), nullptr)
        << "a move never goes into its own subtree";

    // A copy into its own subtree ends at the top of the copy.
    CVzTreeGridCellNode* pCopy =
        m_provider.MoveOrCopyNode(p1, p10, -1, false, false, true, 2, true, &bInside);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetParent(), p10);
    EXPECT_EQ(pCopy->GetChildCount(), 2) << "10 (with the copy under it left out) and 11";
    EXPECT_EQ(TextAt(pCopy, 0), IdText(1));
    EXPECT_EQ(TextAt(pCopy->GetChildAt(0), 0), IdText(10));
    EXPECT_EQ(pCopy->GetChildAt(0)->GetChildCount(), 0);
    EXPECT_TRUE(pCopy->IsExpanded());
    EXPECT_EQ(p1->GetDescendantCount(false), 5);

    // A move by copy leaves a new node at the target and removes the source.
    CVzTreeGridCellNode* p2 = p1->GetNextSibling();
    CVzTreeGridCellNode* pMoved = m_provider.MoveOrCopyNode(p10, p2, -1, true, true, true, 3, false, nullptr);
    ASSERT_NE(pMoved, nullptr);
    EXPECT_NE(pMoved, p10);
    EXPECT_EQ(pMoved->GetParent(), p2);
    EXPECT_EQ(TextAt(pMoved, 0), IdText(10));
    EXPECT_EQ(p1->GetChildCount(), 1);
    EXPECT_EQ(m_provider.GetRootNode()->GetDescendantCount(false), 7);
}

TEST_F(TreeProviderCases, SortingTiesRefusalsAndTrivialCases)
{
    CVzTreeGridCellNode* pParent = Add(nullptr, 1);
    CVzTreeGridCellNode* pOnly = Add(pParent, 2);
    CVzGridDataSortOrder byColumn1;
    byColumn1.Add(1, true);
    EXPECT_TRUE(m_provider.SortChildren(pParent, byColumn1, nullptr)) << "one child";
    EXPECT_TRUE(m_provider.SortChildren(pParent, CVzGridDataSortOrder(), nullptr)) << "an empty order";
    CVzTreeGridCellNode* pSecond = Add(pParent, 3);
    CVzGridDataSortOrder outside;
    outside.Add(3, true);
    EXPECT_FALSE(m_provider.SortChildren(pParent, outside, nullptr)) << "column 3 is past the data columns";
    EXPECT_EQ(pParent->GetFirstChild(), pOnly);

    // Equal texts in column 1: the cells' addresses decide, both ways round.
    for (CVzTreeGridCellNode* pNode : {pOnly, pSecond})
        m_provider.GetNodeCell(pNode, 1, RUNTIME_CLASS(CVzGridCellString), true)->SetText(_T("same"), false);
    const bool bFirstLower = m_provider.GetNodeCell(pOnly, 1) < m_provider.GetNodeCell(pSecond, 1);
    ASSERT_TRUE(m_provider.SortChildren(pParent, byColumn1, nullptr));
    EXPECT_EQ(pParent->GetFirstChild(), bFirstLower ? pOnly : pSecond);
    CVzGridDataSortOrder descending;
    descending.Add(1, false);
    ASSERT_TRUE(m_provider.SortChildren(pParent, descending, nullptr));
    EXPECT_EQ(pParent->GetFirstChild(), bFirstLower ? pOnly : pSecond) << "ties keep address order";
    EXPECT_EQ(m_provider.CompareCells(nullptr, nullptr), 0);
    EXPECT_LT(m_provider.CompareCells(nullptr, m_provider.GetNodeCell(pOnly, 1)), 0);
}

// Records what an exchange reports.
struct ExchangeLog : CVzTreeGridDataProvider::ITreeDataProviderEvents
{
    void OnSortBegin() override {}
    void OnSortEnd() override {}
    void OnChildrenExchanged(CVzTreeGridCellNode* pFirst, CVzTreeGridCellNode* pSecond, ULONG nCounter) override
    {
        entries.push_back({IdOf(pFirst), IdOf(pSecond), int(nCounter)});
    }
    std::vector<std::vector<int>> entries;
};

TEST_F(TreeProviderCases, ExchangingChildrenSwapsTheirWholeBlocks)
{
    // 1 (expanded) holds 10, 20 (expanded, with 21) and 30; 20's block and 10 change places, 30 stays.
    CVzTreeGridCellNode* p1 = Add(nullptr, 1);
    Add(p1, 10);
    CVzTreeGridCellNode* p20 = Add(p1, 20);
    Add(p20, 21);
    Add(p1, 30);
    Add(nullptr, 2);
    ASSERT_TRUE(m_provider.ExpandNode(p20, CVzTreeGridDataProvider::kExpand));
    ASSERT_TRUE(m_provider.ExpandNode(p1, CVzTreeGridDataProvider::kExpand));
    ExchangeLog log;
    ULONG nCounter = 4;
    ASSERT_TRUE(m_provider.ExchangeChildren(0, 1, nCounter, &log, p1));
    EXPECT_EQ(nCounter, 5u);
    EXPECT_EQ(log.entries, (std::vector<std::vector<int>>{{10, 20, 4}}));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 20, 21, 10, 30, 2}));
    EXPECT_EQ(All(), (std::vector<int>{1, 20, 21, 10, 30, 2}));
    for (CVzTreeGridCellNode* pNode = p1->GetFirstChild(); pNode; pNode = pNode->GetNextSibling())
        EXPECT_EQ(TextAt(pNode, 0), IdText(IdOf(pNode))) << "the cells follow node " << IdOf(pNode);
    EXPECT_EQ(p20->GetSiblingIndex(), 0);

    // The later child first, and the root's children when no node is named.
    ASSERT_TRUE(m_provider.ExchangeChildren(2, 0, nCounter, nullptr, p1));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 30, 10, 20, 21, 2}));
    ASSERT_TRUE(m_provider.ExchangeChildren(1, 0, nCounter, nullptr, nullptr));
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 30, 10, 20, 21}));
    EXPECT_EQ(nCounter, 7u);
    EXPECT_FALSE(m_provider.ExchangeChildren(0, 0, nCounter, &log, p20->GetFirstChild())) << "no children";
}

TEST_F(TreeProviderCases, BlocksOverDisplayedRowsFillEachNodesRow)
{
    // Displayed rows 0 and 1 are nodes 1 and 2; the store holds 1's collapsed children between them.
    CVzTreeGridCellNode* p1 = Add(nullptr, 1);
    CVzTreeGridCellNode* p10 = Add(p1, 10);
    CVzTreeGridCellNode* p2 = Add(nullptr, 2);
    CVzGridCellString fill;
    fill.SetText(_T("filled"), false);
    ASSERT_TRUE(
        m_provider.FillCellBlock(kOuterColumns + 2, kOuterRows, 1, 2, &fill, true, nullptr, false, false));
    EXPECT_EQ(TextAt(p1, 2), L"filled");
    EXPECT_EQ(TextAt(p2, 2), L"filled");
    EXPECT_EQ(TextAt(p10, 2), L"") << "a hidden row between stays as it was";
    EXPECT_FALSE(
        m_provider.FillCellBlock(kOuterColumns, kOuterRows + 1, 1, 2, &fill, true, nullptr, false, false));
}

TEST_F(TreeProviderCases, ParkedColumnsComeBackWithTheirCells)
{
    CVzTreeGridCellNode* pNode = Add(nullptr, 1);
    for (int c = 1; c < 3; ++c)
        m_provider.GetNodeCell(pNode, c, RUNTIME_CLASS(CVzGridCellString), true)
            ->SetText(c == 1 ? _T("b") : _T("c"), false);
    const ULONG nColumns = m_provider.GetColumnTotal();
    // Data column 1 is provider column 2 (past the outer column).
    ASSERT_TRUE(m_provider.HideColumns(int(kOuterColumns) + 1, 1, 1));
    EXPECT_EQ(m_provider.GetColumnTotal(), nColumns - 1);
    EXPECT_EQ(m_provider.GetReservedColumnCount(), 2);
    EXPECT_EQ(TextAt(pNode, 1), L"c");
    EXPECT_FALSE(m_provider.HideColumns(0, 1, 3)) << "a place past the reserved area";
    EXPECT_FALSE(m_provider.ShowColumns(1, 2, 0)) << "more columns than parked";
    ASSERT_TRUE(m_provider.ShowColumns(1, 1, int(kOuterColumns) + 1));
    EXPECT_EQ(m_provider.GetColumnTotal(), nColumns);
    EXPECT_EQ(TextAt(pNode, 1), L"b");
    EXPECT_EQ(TextAt(pNode, 2), L"c");
    EXPECT_EQ(TextAt(pNode, 0), IdText(1));

    ASSERT_TRUE(m_provider.SetReservedRowCount(3));
    EXPECT_EQ(m_provider.GetRowTotal(), kOuterRows + 1);
    EXPECT_EQ(IdOf(m_provider.GetNodeAtRow(kOuterRows)), 1);
    ASSERT_TRUE(m_provider.SetReservedRowCount(1));
    EXPECT_FALSE(m_provider.SetReservedRowCount(0));
    EXPECT_EQ(TextAt(pNode, 0), IdText(1));
}

TEST_F(TreeProviderCases, RowIndentsAddTheLevelsAndWideOnesAreCapped)
{
    CVzTreeGridCellNode* pParent = Add(nullptr, 1);
    CVzTreeGridCellNode* pChild = Add(pParent, 2);
    ASSERT_TRUE(m_provider.ExpandNode(pParent, CVzTreeGridDataProvider::kExpand));
    pParent->SetIndent(25);
    struct Row
    {
        int nSet, nKept, nRowIndent;
    } rows[] = {
        {CVzTreeGridCellNode::kDefaultIndent, -1, 25 + CVzTreeGridDataProvider::kDefaultIndent},
        {0, 0, 25},
        {300, 300, 325},
        {40000, 32767, 25 + 32767},
        {-40000, -32768, 25 + CVzTreeGridDataProvider::kDefaultIndent},
    };
    for (const Row& row : rows) {
        pChild->SetIndent(row.nSet);
        EXPECT_EQ(pChild->GetIndent(), row.nKept) << row.nSet;
        EXPECT_EQ(m_provider.GetRowIndent(1), row.nRowIndent) << row.nSet;
    }
    EXPECT_EQ(m_provider.GetRowIndent(0), 25);
}

// A provider whose hook reads a watched node's cell while another node is destroyed, as an owner
// may while rows go.
class CReadingProvider : public CVzTreeGridDataProvider
{
public:
    void OnNodeDestroying(CVzTreeGridCellNode* pNode) override
    {
        CVzTreeGridDataProvider::OnNodeDestroying(pNode);
        if (pNode == m_pTrigger)
            GetNodeStoreCell(m_pWatched, 1 + kOuterColumns, nullptr, false, false);
    }
    CVzTreeGridCellNode* m_pTrigger = nullptr;
    CVzTreeGridCellNode* m_pWatched = nullptr;
};

TEST(TreeProviderHooks, ADestructionHookMayReadCellsWhileRowsGo)
{
    CReadingProvider provider;
    provider.SetOuterCellReserve(kOuterColumns, kOuterRows);
    ASSERT_TRUE(provider.InsertColumns(0, kOuterColumns + 1));
    ASSERT_TRUE(provider.InsertRows(0, kOuterRows));
    std::vector<CVzTreeGridCellNode*> top;
    for (int nId : {1, 2, 3}) {
        top.push_back(provider.InsertNodes(nullptr, -1, 1));
        StampNode(provider, top.back(), nId);
    }
    for (int nId : {20, 21, 22})
        StampNode(provider, provider.InsertNodes(top[1], -1, 1), nId);
    // After a sort no node is numbered, so the hook's read numbers them while the store empties the
    // rows of node 2's children, the last one's last.
    CVzGridDataSortOrder byId;
    byId.Add(0, false);
    ASSERT_TRUE(provider.SortChildren(nullptr, byId, nullptr));
    provider.m_pTrigger = top[1]->GetLastChild();
    provider.m_pWatched = top[2];
    EXPECT_EQ(provider.RemoveNode(top[1], true), 3);
    for (int i = 0; i < 3; ++i) {
        CString strText;
        provider.GetNodeCell(top[size_t(i)], 0)->GetText(strText);
        EXPECT_EQ(std::wstring(LPCWSTR(strText)), IdText(i + 1)) << i;
    }
}

TEST(TreeNodeCells, CloneIsANodeAndTheArchiveHoldsTheExtents)
{
    CVzTreeGridCellNode node;
    node.SetExtent(30, 0);
    node.SetExtent(12, -1);
    node.SetExtent(90, 1);
    node.SetExtraSpace(2, false);
    node.SetExtraSpace(3, true);
    // Without an allocator the clone is still a node, so that every cell clones to its own kind.
    std::unique_ptr<CVzGridCell> pClone(node.Clone(nullptr));
    ASSERT_NE(pClone, nullptr);
    EXPECT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CVzTreeGridCellNode)));
    int nValue = 0;
    EXPECT_TRUE(pClone->GetExtent(nValue, 0));
    EXPECT_EQ(nValue, 30);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        node.Serialize(ar);
    }
    CVzGridCell plain;
    CMemFile plainFile;
    {
        CArchive ar(&plainFile, CArchive::store);
        plain.Serialize(ar);
    }
    // Five DWORDs after the base cell: current, minimum, maximum, space after, space before.
    ASSERT_EQ(file.GetLength(), plainFile.GetLength() + 20);
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    const DWORD* pExtents = reinterpret_cast<const DWORD*>(bytes.data() + plainFile.GetLength());
    EXPECT_EQ(pExtents[0], 30u);
    EXPECT_EQ(pExtents[1], 12u);
    EXPECT_EQ(pExtents[2], 90u);
    EXPECT_EQ(pExtents[3], 2u);
    EXPECT_EQ(pExtents[4], 3u);
    file.SeekToBegin();
    CVzTreeGridCellNode loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_TRUE(loaded.GetExtraSpace(nValue, true));
    EXPECT_EQ(nValue, 3);
    EXPECT_TRUE(loaded.GetExtent(nValue, -1));
    EXPECT_EQ(nValue, 12);
}

} // namespace
