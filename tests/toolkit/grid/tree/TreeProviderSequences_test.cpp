// Random operation sequences on the tree provider against a reference tree: inserts, removals,
// expanding, hiding, moves, copies (into the own subtree too), moves by copy and sorts, with every
// invariant checked after each step. A table of seeds; a failure names the seed, step and operation.
#include "tests/toolkit/grid/tree/TreeReference.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// The outer row and column precede the node rows and data columns, so the provider gets 1 + 2 = 3
// columns. Data column 0 holds the text of each node's id, which Copy reads back and Sort orders
// by.
constexpr ULONG kOuterRows = 1, kOuterColumns = 1, kDataColumns = 2;

// Each operation is done twice, on the provider and on the reference tree under m_root, whose
// rules are written out here independently. Pointers in m_nodes and m_refs pair up by index and
// hold only from Collect until the operation changes the trees.
class TreeSequence
{
public:
    explicit TreeSequence(unsigned nSeed) : m_random(nSeed)
    {
        m_provider.SetOuterCellReserve(kOuterColumns, kOuterRows);
        EXPECT_TRUE(m_provider.InsertColumns(0, kOuterColumns + kDataColumns));
        EXPECT_TRUE(m_provider.InsertRows(0, kOuterRows));
    }

    // One random operation; false when the provider disagreed with the reference.
    bool Step(const std::string& context)
    {
        // The previous step may have added, freed or reordered nodes, so the pairs are rebuilt
        // before anything is picked.
        Collect();
        // Of the ten equally likely values, insert and expand take two each and the other six
        // operations one each.
        const int nOperation = Pick(0, 9);
        std::string what;
        switch (nOperation) {
        case 0:
        case 1:
            what = Insert();
            break;
        case 2:
            what = Remove();
            break;
        case 3:
        case 4:
            what = Expand();
            break;
        case 5:
            what = Hide();
            break;
        case 6:
            what = Move();
            break;
        case 7:
            what = Copy(false);
            break;
        case 8:
            what = Copy(true);
            break;
        default:
            what = Sort();
            break;
        }
        // A failed EXPECT inside an operation only records itself; this answer is what ends the
        // sequence.
        return CheckAgainstReference(m_provider, m_root, kOuterRows, kOuterColumns, context + " " + what);
    }

    // Counts the nodes below the root, without the root itself.
    int NodeCount() const { return m_root.CountAll(); }

private:
    // Both bounds can be drawn, and nLow must not exceed nHigh.
    int Pick(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_random); }

    // Both trees' nodes in the same depth-first order, the root first.
    void Collect()
    {
        // Index 0 is the root in both lists. Pairing by position works because the check after the
        // previous step found the trees alike.
        m_nodes.assign(1, m_provider.GetRootNode());
        m_refs.assign(1, &m_root);
        // A std::function, since the lambda calls itself by name. A child is listed before its own
        // children, which matches the provider's walk.
        std::function<void(RefNode&)> Add = [&](RefNode& ref) {
            for (auto& pChild : ref.children) {
                m_refs.push_back(pChild.get());
                Add(*pChild);
            }
        };
        Add(m_root);
        for (CVzTreeGridCellNode* pNode =
                 CVzTreeGridCellNode::stat_NextInWalk(m_nodes[0], false, false, true);
             pNode; pNode = CVzTreeGridCellNode::stat_NextInWalk(pNode, false, false, true))
            m_nodes.push_back(pNode);
    }
    // An index into the collected nodes; bAllowRoot lets it be 0.
    size_t PickNode(bool bAllowRoot)
    {
        // With the root alone there is nothing else to pick, and Pick(1, 0) would be an invalid
        // range. Callers that cannot work on the root must therefore still test for 0.
        if (m_nodes.size() == 1)
            return 0;
        return size_t(Pick(bAllowRoot ? 0 : 1, int(m_nodes.size()) - 1));
    }
    static bool IsDisplayed(const RefNode* pRef)
    {
        if (pRef->bHidden)
            return false;
        // The climb stops below the root, whose own flags do not count. The node's own bExpanded
        // does not matter either, as it only governs the rows beneath it.
        for (const RefNode* pUp = pRef->pParent; pUp && pUp->pParent; pUp = pUp->pParent)
            if (pUp->bHidden || !pUp->bExpanded)
                return false;
        return true;
    }

    std::string Insert()
    {
        const size_t nParent = PickNode(true);
        RefNode& parent = *m_refs[nParent];
        // The range runs one past the end on purpose. With 2 children it is -1 to 3, where -1, 2
        // and 3 all append at index 2.
        const int nPosition = Pick(-1, int(parent.children.size()) + 1);
        const int nCount = Pick(1, 3);
        CVzTreeGridCellNode* pFirst =
            m_provider.InsertNodes(nParent ? m_nodes[nParent] : nullptr, nPosition, nCount);
        EXPECT_NE(pFirst, nullptr);
        const size_t nAt = nPosition < 0 || size_t(nPosition) > parent.children.size()
                               ? parent.children.size()
                               : size_t(nPosition);
        CVzTreeGridCellNode* pNode = pFirst;
        // The new nodes are consecutive siblings starting at pFirst, so the k-th one pairs with
        // reference index nAt + k and ids rise from left to right.
        for (int k = 0; k < nCount && pNode; ++k, pNode = pNode->GetNextSibling()) {
            auto pRef = std::make_unique<RefNode>();
            pRef->nId = ++m_nLastId;
            pRef->pParent = &parent;
            parent.children.insert(parent.children.begin() + long(nAt) + k, std::move(pRef));
            StampNode(m_provider, pNode, m_nLastId);
        }
        return "insert " + std::to_string(nCount) + " under " + std::to_string(parent.nId) + " at " +
               std::to_string(nPosition);
    }

    std::string Remove()
    {
        // The root rarely: it empties the tree.
        const size_t nIndex = Pick(0, 20) == 0 ? 0 : PickNode(false);
        RefNode& ref = *m_refs[nIndex];
        const bool bKeep = Pick(0, 1) == 1;
        // CountAll leaves out the node itself. A node with two children and one grandchild gives 3
        // when it is kept and 4 when it goes too; the root stays in either case.
        const int nExpected = ref.CountAll() + (bKeep || nIndex == 0 ? 0 : 1);
        EXPECT_EQ(m_provider.RemoveNode(m_nodes[nIndex], bKeep), nExpected) << "removal count";
        // The removal shows a hidden node first, even one that is kept. This has to come before
        // the children are cleared, because Show closes a displayed node that has none, and before
        // IsDisplayed reads bHidden below.
        if (ref.bHidden)
            Show(ref);
        // A node whose rows were not on show is counted again, and closes once it has no children.
        if (nIndex != 0 && !ref.children.empty() && !(IsDisplayed(&ref) && ref.bExpanded))
            ref.bExpanded = false;
        ref.children.clear();
        if (!bKeep && nIndex != 0)
            Unlink(ref);
        return "remove " + std::to_string(ref.nId) + (bKeep ? " below" : "");
    }

    // A node shown where it is displayed is counted again: without children it closes.
    static void Show(RefNode& ref)
    {
        // The flag is cleared first because IsDisplayed reads it. A node shown under a collapsed
        // ancestor is still not displayed and keeps its expanded state.
        ref.bHidden = false;
        if (IsDisplayed(&ref) && ref.children.empty())
            ref.bExpanded = false;
    }

    // Takes a removed node out of its parent (the node shown first); a parent that did not show it is
    // counted again and closes when it is left without children.
    static void Unlink(RefNode& ref)
    {
        ref.bHidden = false;
        // Taken while the node is still linked, as the answer depends on its ancestors. An open,
        // displayed parent that loses its only child stays open; the same parent inside a
        // collapsed branch closes. The root is exempt.
        const bool bDisplayed = IsDisplayed(&ref);
        RefNode* pParent = ref.pParent;
        pParent->children.erase(pParent->children.begin() + ref.IndexInParent());
        if (!bDisplayed && pParent->pParent && pParent->children.empty())
            pParent->bExpanded = false;
    }

    std::string Expand()
    {
        const size_t nIndex = PickNode(false);
        if (nIndex == 0)
            return "nothing";
        RefNode& ref = *m_refs[nIndex];
        const int nMode = Pick(1, 3);
        // Mode 1 collapses, 2 expands and 3 toggles. ExpandNode should answer true only when the
        // state changes, and nodes without children follow the same rule.
        const bool bNew = nMode == 3 ? !ref.bExpanded : nMode == 2;
        EXPECT_EQ(m_provider.ExpandNode(m_nodes[nIndex], nMode), bNew != ref.bExpanded) << "expand answer";
        ref.bExpanded = bNew;
        return "expand " + std::to_string(ref.nId) + " mode " + std::to_string(nMode);
    }

    std::string Hide()
    {
        const size_t nIndex = PickNode(false);
        if (nIndex == 0)
            return "nothing";
        RefNode& ref = *m_refs[nIndex];
        // Two times in three the flag flips; otherwise the present state is set again, which must
        // change nothing in either tree.
        const bool bHide = Pick(0, 2) > 0 ? !ref.bHidden : ref.bHidden;
        m_nodes[nIndex]->SetHidden(m_provider, bHide);
        if (bHide)
            ref.bHidden = true;
        else if (ref.bHidden)
            Show(ref);
        return std::string(bHide ? "hide " : "show ") + std::to_string(ref.nId);
    }

    // The provider's rule: a node may not stay where it is, nor go into its own subtree unless allowed.
    static bool MayMove(const RefNode& ref, const RefNode& parent, int nPosition, bool bAllow)
    {
        // Under the same parent only the position counts, whatever bAllow says. With children A,
        // B, C the last index is 2, so C is refused at -1, 2 and 3, and A is refused at 0. Copies
        // go through this rule as well.
        if (ref.pParent == &parent) {
            const int nLast = int(parent.children.size()) - 1;
            return ref.IndexInParent() != (nPosition < 0 || nPosition > nLast ? nLast : nPosition);
        }
        return bAllow || !ref.IsAncestorOf(&parent);
    }

    std::string Move()
    {
        const size_t nIndex = PickNode(false), nParent = PickNode(true);
        if (nIndex == 0)
            return "nothing";
        RefNode& ref = *m_refs[nIndex];
        RefNode& parent = *m_refs[nParent];
        const int nPosition = Pick(-1, int(parent.children.size()) + 1);
        const bool bMay = MayMove(ref, parent, nPosition, false);
        CVzTreeGridCellNode* pResult =
            m_provider.MoveOrCopyNode(m_nodes[nIndex], nParent ? m_nodes[nParent] : nullptr, nPosition, true,
                                      false, false, 3, false, nullptr);
        // An allowed move keeps the node object, so the very same pointer comes back; a refused
        // one returns null and leaves both trees as they were.
        EXPECT_EQ(pResult, bMay ? m_nodes[nIndex] : nullptr) << "move answer";
        const std::string what = "move " + std::to_string(ref.nId) + " under " + std::to_string(parent.nId) +
                                 " at " + std::to_string(nPosition);
        if (!bMay)
            return what;
        // Tested before the node is relinked, because it asks about the place being left. A node
        // that had a row must still have one afterwards, so the new parent and its ancestors open;
        // a node without a row opens nothing.
        if (IsDisplayed(&ref)) {
            for (RefNode* pUp = ref.pParent; pUp->pParent; pUp = pUp->pParent)
                pUp->bExpanded = true;
            for (RefNode* pUp = &parent; pUp->pParent; pUp = pUp->pParent)
                pUp->bExpanded = true;
        }
        size_t nAt = nPosition < 0 || size_t(nPosition) > parent.children.size() ? parent.children.size()
                                                                                 : size_t(nPosition);
        RefNode* pOldParent = ref.pParent;
        const size_t nOld = size_t(ref.IndexInParent());
        // nAt was counted with the node still in its old place. Moving A of A, B, C to 3 gives nAt
        // 3 and nOld 0, hence 2, and inserting at 2 into B, C yields B, C, A.
        if (pOldParent == &parent && nAt > nOld)
            --nAt;
        // Ownership is taken out before the erase, so the node and its subtree survive with their
        // addresses unchanged.
        std::unique_ptr<RefNode> pMoved = std::move(pOldParent->children[nOld]);
        pOldParent->children.erase(pOldParent->children.begin() + long(nOld));
        pMoved->pParent = &parent;
        parent.children.insert(parent.children.begin() + long(nAt), std::move(pMoved));
        return what;
    }

    // The reference copy: the provider's rule, the top of the copy not copied again.
    RefNode* CopyRef(const RefNode& source, RefNode& parent, RefNode* pTop, size_t nAt, int nMode,
                     std::vector<std::pair<RefNode*, int>>& made)
    {
        auto pCopy = std::make_unique<RefNode>();
        RefNode* pRaw = pCopy.get();
        pRaw->pParent = &parent;
        // Mode 1 makes every copy collapsed, 2 expanded, and 3 takes over the source's state. The
        // source's bHidden is not carried over.
        pRaw->bExpanded = nMode == 2 || (nMode == 3 && source.bExpanded);
        // The copy is linked in before its children are made, so when the target lies inside the
        // source, the source's subtree already contains it.
        parent.children.insert(parent.children.begin() + long(nAt), std::move(pCopy));
        made.emplace_back(pRaw, source.nId);
        // Only the outermost call gets null; deeper calls receive the top, whichever level it is
        // met at.
        pTop = pTop ? pTop : pRaw;
        size_t nChild = 0;
        for (size_t i = 0; i < source.children.size(); ++i) {
            // Without this skip a copy into its own subtree would go on copying itself without
            // end.
            if (source.children[i].get() == pTop)
                continue;
            // nChild counts only the children copied. If the top of the copy is child 0 and X is
            // child 1, X must go to index 0 of the still empty list.
            CopyRef(*source.children[i], *pRaw, pTop, nChild++, nMode, made);
        }
        return pRaw;
    }

    std::string Copy(bool bMoveByCopy)
    {
        const size_t nIndex = PickNode(false), nParent = PickNode(true);
        if (nIndex == 0)
            return "nothing";
        RefNode& ref = *m_refs[nIndex];
        RefNode& parent = *m_refs[nParent];
        const int nPosition = Pick(-1, int(parent.children.size()) + 1);
        const int nMode = Pick(1, 3);
        // A move by copy may never enter its own subtree, since removing the source would take the
        // copy along.
        const bool bAllow = !bMoveByCopy && Pick(0, 1) == 1;
        const bool bMay = MayMove(ref, parent, nPosition, bAllow);
        bool bInside = false;
        CVzTreeGridCellNode* pCopy =
            m_provider.MoveOrCopyNode(m_nodes[nIndex], nParent ? m_nodes[nParent] : nullptr, nPosition,
                                      bMoveByCopy, bMoveByCopy, true, nMode, bAllow, &bInside);
        const std::string what = std::string(bMoveByCopy ? "move by copy " : "copy ") +
                                 std::to_string(ref.nId) + " under " + std::to_string(parent.nId) + " at " +
                                 std::to_string(nPosition) + " mode " + std::to_string(nMode);
        EXPECT_EQ(pCopy != nullptr, bMay) << what;
        // The flag reports a target inside the source whether the call was allowed or refused.
        EXPECT_EQ(bInside, ref.pParent != &parent && ref.IsAncestorOf(&parent)) << what;
        if (!bMay || !pCopy)
            return what;
        const size_t nAt = nPosition < 0 || size_t(nPosition) > parent.children.size()
                               ? parent.children.size()
                               : size_t(nPosition);
        std::vector<std::pair<RefNode*, int>> made;
        // Unlike in Move, nAt needs no correction, because the source still stands. A move by copy
        // of A in A, B, C to 2 gives A, B, A, C, and removing the source leaves B, A, C.
        CopyRef(ref, parent, nullptr, nAt, nMode, made);
        // The copy's rows carry the source's cells; then each copy gets an id of its own (a move by copy
        // keeps the source's, the source going).
        CVzTreeGridCellNode* pNode = pCopy;
        // made was filled parent first, which is the order of the provider's walk from pCopy, so
        // both advance together. The text is read before StampNode overwrites it.
        for (auto& [pRefCopy, nSourceId] : made) {
            CString strText;
            if (CVzGridCell* pCell = m_provider.GetNodeCell(pNode, 0))
                pCell->GetText(strText);
            EXPECT_EQ(std::wstring(LPCWSTR(strText)), IdText(nSourceId)) << what;
            pRefCopy->nId = bMoveByCopy ? nSourceId : ++m_nLastId;
            StampNode(m_provider, pNode, pRefCopy->nId);
            pNode = CVzTreeGridCellNode::stat_NextInWalk(pNode, false, false, true);
        }
        // Done last, since the copied texts are compared with the source's ids first. Until then
        // those ids stand twice in the tree.
        if (bMoveByCopy)
            Unlink(ref);
        return what;
    }

    std::string Sort()
    {
        const size_t nIndex = PickNode(true);
        RefNode& ref = *m_refs[nIndex];
        const bool bAscending = Pick(0, 1) == 1;
        CVzGridDataSortOrder order;
        order.Add(0, bAscending);
        EXPECT_TRUE(m_provider.SortChildren(m_nodes[nIndex], order, nullptr));
        // Only direct children change order, each taking its subtree along. The provider compares
        // the cells of column 0 and the reference the numbers, so the texts from IdText must sort
        // as the ids do. Ids are unique, so no ties arise.
        std::stable_sort(ref.children.begin(), ref.children.end(), [&](const auto& a, const auto& b) {
            return bAscending ? a->nId < b->nId : a->nId > b->nId;
        });
        return std::string("sort ") + std::to_string(ref.nId) + (bAscending ? " up" : " down");
    }

    std::mt19937 m_random;
    CVzTreeGridDataProvider m_provider;
    RefNode m_root;
    // Counts up over inserts and plain copies and never goes back, so a removed node's id is not
    // used again.
    int m_nLastId = 0;
    std::vector<CVzTreeGridCellNode*> m_nodes;
    std::vector<RefNode*> m_refs;
};

class TreeSequences : public testing::TestWithParam<unsigned>
{
};

TEST_P(TreeSequences, EveryInvariantHoldsAfterEveryStep)
{
    constexpr int kSteps = 400;
    TreeSequence sequence(GetParam());
    int nLargest = 0;
    for (int nStep = 0; nStep < kSteps; ++nStep) {
        // Once the trees differ, Collect would pair the wrong nodes and later failures would mean
        // nothing, so the first disagreement ends this seed.
        if (!sequence.Step("seed " + std::to_string(GetParam()) + " step " + std::to_string(nStep)))
            return;
        // The peak is kept rather than the final size, because removing the root can empty the
        // tree at any step.
        nLargest = std::max(nLargest, sequence.NodeCount());
    }
    // The sequence reached trees deep and wide enough to move blocks across collapsed branches.
    EXPECT_GE(nLargest, 25);
}

// Eight fixed seeds of up to 400 steps each make a failure repeatable. The standard leaves the
// results of uniform_int_distribution to the library, so another standard library may draw other
// sequences from the same seeds.
INSTANTIATE_TEST_SUITE_P(Seeds, TreeSequences,
                         testing::Values(1u, 2u, 3u, 7u, 42u, 1234u, 99991u, 20261212u));

} // namespace
