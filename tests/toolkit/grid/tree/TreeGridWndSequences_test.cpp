// Random sequences of window operations on a tree grid: inserts, removals, expanding by call and by
// key, hiding, moves and copies through the window, focus moves, sorts and header filters. After each
// step the provider must agree with a reference mirrored from its links (counters, rows, store rows),
// the window must count the displayed rows, and the focus must name a displayed node or none.
#include "tests/toolkit/grid/tree/TreeGridFixture.h"
#include "tests/toolkit/grid/tree/TreeReference.h"

#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>
#include <random>

namespace {

// The window with its cached row count in reach.
class CCountedTreeGrid : public CVzTreeGridWnd
{
public:
    int CachedRowCount() const { return m_nRowCount; }
};

// A reference tree copied from the provider's links, with the ids the nodes carry.
void Mirror(CVzTreeGridCellNode* pNode, RefNode& ref)
{
    ref.children.clear();
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CVzTreeGridCellNode* pChild = pNode->GetChildAt(i);
        auto pRef = std::make_unique<RefNode>();
        pRef->nId = IdOf(pChild);
        pRef->bExpanded = pChild->IsExpanded();
        pRef->bHidden = pChild->IsHidden();
        pRef->pParent = &ref;
        Mirror(pChild, *pRef);
        ref.children.push_back(std::move(pRef));
    }
}

class TreeGridSequences : public TreeGridFixture, public testing::WithParamInterface<unsigned>
{
protected:
    int Pick(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_random); }

    std::vector<CVzTreeGridCellNode*> Nodes()
    {
        std::vector<CVzTreeGridCellNode*> nodes;
        for (CVzTreeGridCellNode* pNode = Tree().GetNextNodeInWalk(Tree().GetRootNode(), false, false, true);
             pNode; pNode = Tree().GetNextNodeInWalk(pNode, false, false, true))
            nodes.push_back(pNode);
        return nodes;
    }
    CVzTreeGridCellNode* PickNode(bool bAllowNull)
    {
        const std::vector<CVzTreeGridCellNode*> nodes = Nodes();
        const int nIndex = Pick(bAllowNull ? -1 : 0, int(nodes.size()) - 1);
        return nIndex < 0 ? nullptr : nodes[size_t(nIndex)];
    }
    // New nodes, and the copies that carry their source's cells, get ids of their own.
    void StampNew()
    {
        for (CVzTreeGridCellNode* pNode : Nodes())
            if (IdOf(pNode) == 0)
                StampNode(*Tree().GetTreeDataProvider(), pNode, ++m_nLastId);
    }

    std::string Step()
    {
        switch (Pick(0, 10)) {
        case 0:
        case 1: {
            Tree().InsertNodes(PickNode(true), Pick(-1, 3), Pick(1, 3), true);
            return "insert";
        }
        case 2:
            Tree().RemoveNode(PickNode(false), Pick(0, 1) == 1, true);
            return "remove";
        case 3:
            Tree().ExpandNode(PickNode(false), Pick(1, 3), true);
            return "expand";
        case 4: {
            static const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_ADD, VK_SUBTRACT, VK_UP, VK_DOWN};
            PostKey(keys[Pick(0, 5)]);
            return "key";
        }
        case 5: {
            CVzTreeGridCellNode* pNode = PickNode(false);
            Tree().HideNode(pNode, pNode && Pick(0, 2) > 0 ? !pNode->IsHidden() : false, true);
            return "hide";
        }
        case 6: {
            bool bInside = false;
            Tree().MoveOrCopyNode(PickNode(false), PickNode(true), Pick(-1, 3), Pick(0, 1) == 1, true,
                                  Pick(1, 3), Pick(0, 1) == 1, true, &bInside);
            return "move or copy";
        }
        case 7:
            Tree().SetFocusedNode(PickNode(false), Pick(0, kColumns - 1), true);
            return "focus";
        case 8: {
            CVzGridDataSortOrder order;
            order.Add(0, Pick(0, 1) == 1);
            Tree().SortTree(order, false, false, Pick(0, 1) == 1, PickNode(true), true);
            return "sort";
        }
        case 9: {
            // Ids end in their last digit: a filter on it hides about a tenth of the nodes.
            CString strDigit;
            strDigit.Format(_T("%d"), Pick(0, 9));
            Filter(0)->SetCondition(CVzGridCellHeaderFilter::kNotEndsWith, Pick(0, 2) ? strDigit : CString());
            Tree().ApplyRowFilters(0, true, true);
            return "filter";
        }
        default:
            Tree().ExpandBranch(PickNode(true), Pick(1, 2), true);
            return "branch";
        }
    }

    // The node focused before a step keeps the focus while it stays displayed; hidden or closed away,
    // the focus goes to one of its ancestors or nowhere. Steps that move the focus on purpose are not
    // held to it.
    void CheckFocusFollows(int nFocusedId, const std::string& what, const std::string& context)
    {
        if (nFocusedId == 0 || what == "focus" || what == "key")
            return;
        CVzTreeGridCellNode* pWasFocused = nullptr;
        for (CVzTreeGridCellNode* pNode : Nodes())
            if (IdOf(pNode) == nFocusedId)
                pWasFocused = pNode;
        if (!pWasFocused)
            return;
        CVzTreeGridCellNode* pFocused = Tree().GetFocusedNode();
        if (pWasFocused->IsDisplayed())
            EXPECT_EQ(pFocused, pWasFocused) << context;
        else
            EXPECT_TRUE(!pFocused || pFocused->IsAncestorOf(pWasFocused)) << context;
    }

    bool Check(const std::string& context)
    {
        CVzTreeGridDataProvider& provider = *Tree().GetTreeDataProvider();
        RefNode root;
        Mirror(provider.GetRootNode(), root);
        if (!CheckAgainstReference(provider, root, 1, 0, context))
            return false;
        const auto& counted = static_cast<const CCountedTreeGrid&>(Tree());
        EXPECT_EQ(counted.CachedRowCount(), Tree().GetRowCount()) << context;
        const CPoint ptFocus = Tree().GetFocusCell();
        EXPECT_LT(ptFocus.y, Tree().GetRowCount()) << context;
        if (ptFocus.y >= 0) {
            CVzTreeGridCellNode* pFocused = Tree().GetFocusedNode();
            EXPECT_TRUE(pFocused && pFocused->IsDisplayed()) << context;
        }
        return !HasFailure();
    }

    std::mt19937 m_random{GetParam()};
    int m_nLastId = 1000;
};

TEST_P(TreeGridSequences, WindowOperationsKeepTreeRowsAndFocusConsistent)
{
    m_pTree = std::make_unique<CCountedTreeGrid>();
    MakeTree(m_pTree.get());
    // The fixture's nodes take ids too, so that every row can be checked.
    StampNew();
    constexpr int kSteps = 150;
    for (int nStep = 0; nStep < kSteps; ++nStep) {
        const int nFocusedId = IdOf(Tree().GetFocusedNode());
        const std::string what = Step();
        StampNew();
        const std::string context =
            "seed " + std::to_string(GetParam()) + " step " + std::to_string(nStep) + " " + what;
        CheckFocusFollows(nFocusedId, what, context);
        if (!Check(context))
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TreeGridSequences, testing::Values(5u, 17u, 2026u, 31337u));

} // namespace
