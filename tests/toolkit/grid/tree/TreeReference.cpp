/*
 * Checks a tree provider against a plain reference tree that a test keeps beside it. StampNode
 * puts a node's id both in its user data and in the text of its first data cell, so the links and
 * the stored cells can be checked apart from each other. CheckAgainstReference first lets
 * CheckNode compare the linked structure from the root down. Once that agrees, it goes on to the
 * flat orders, the row counts and the cells.
 */
#include "tests/toolkit/grid/tree/TreeReference.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <gtest/gtest.h>

// Searches the parent's list by address. The root gives -1, as does a node that its parent does
// not list.
int RefNode::IndexInParent() const
{
    for (size_t i = 0; pParent && i < pParent->children.size(); ++i)
        if (pParent->children[i].get() == this)
            return int(i);
    return -1;
}

// Climbs from pNode itself, so a node counts as its own ancestor; a null pNode gives false.
bool RefNode::IsAncestorOf(const RefNode* pNode) const
{
    for (; pNode; pNode = pNode->pParent)
        if (pNode == this)
            return true;
    return false;
}

// The node itself is left out: a root with two children, one of which has a child of its own,
// gives (1 + 1) + (0 + 1) = 3.
int RefNode::CountAll() const
{
    int nCount = 0;
    for (const auto& pChild : children)
        nCount += pChild->CountAll() + 1;
    return nCount;
}

// Parents come before their children. The root is not listed, and the entries are appended to
// whatever the vector already holds.
void RefAllNodes(const RefNode& root, std::vector<const RefNode*>& nodes)
{
    for (const auto& pChild : root.children) {
        nodes.push_back(pChild.get());
        RefAllNodes(*pChild, nodes);
    }
}

void RefDisplayedNodes(const RefNode& root, std::vector<const RefNode*>& nodes)
{
    for (const auto& pChild : root.children) {
        // A hidden child takes its whole subtree with it, while a collapsed one is listed without
        // its descendants. The flags of the root passed in are not looked at.
        if (pChild->bHidden)
            continue;
        nodes.push_back(pChild.get());
        if (pChild->bExpanded)
            RefDisplayedNodes(*pChild, nodes);
    }
}

std::wstring IdText(int nId)
{
    wchar_t text[16];
    // Id 42 gives "n00042".
    swprintf(text, 16, L"n%05d", nId);
    return text;
}

void StampNode(CVzTreeGridDataProvider& provider, CVzTreeGridCellNode* pNode, int nId)
{
    pNode->SetUserData(DWORD(nId));
    CVzGridCell* pCell = provider.GetNodeCell(pNode, 0, RUNTIME_CLASS(CVzGridCellString), true);
    // ASSERT_NE returns from this function only, so the calling test runs on after a failure.
    ASSERT_NE(pCell, nullptr);
    pCell->SetText(IdText(nId).c_str(), false);
}

int IdOf(const CVzTreeGridCellNode* pNode)
{
    // The -1 for null lets callers report a missing node as a wrong id.
    return pNode ? int(pNode->GetUserData()) : -1;
}

namespace {

// The counters the invariants ask for, computed from the links.
int ExpectedTotal(const CVzTreeGridCellNode* pNode)
{
    int nTotal = 0;
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        nTotal += ExpectedTotal(pNode->GetChildAt(i)) + 1;
    return nTotal;
}

// Adds up the children's own counters instead of recounting below them; CheckNode verifies those
// counters when it descends. An expanded node with shown children counting 2 and 0 and one hidden
// child gives 3 + 1 = 4.
int ExpectedDisplayed(const CVzTreeGridCellNode* pNode)
{
    if (!pNode->IsExpanded())
        return 0;
    int nShown = 0;
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        if (!pNode->GetChildAt(i)->IsHidden())
            nShown += pNode->GetChildAt(i)->GetDescendantCount(true) + 1;
    return nShown;
}

bool CheckNode(const CVzTreeGridCellNode* pNode, const RefNode& ref, const std::string& context)
{
    bool bOk = true;
    const auto Fail = [&](const std::string& what) {
        ADD_FAILURE() << context << ": node " << ref.nId << ": " << what;
        bOk = false;
    };
    // The provider's root has no parent, so its id and flags are not compared, only its counts.
    if (pNode->GetParent() && IdOf(pNode) != ref.nId)
        Fail("holds id " + std::to_string(IdOf(pNode)));
    if (pNode->GetParent() && pNode->IsExpanded() != ref.bExpanded)
        Fail("expanded state differs");
    if (pNode->GetParent() && pNode->IsHidden() != ref.bHidden)
        Fail("hidden state differs");
    if (pNode->GetChildCount() != int(ref.children.size()))
        Fail("has " + std::to_string(pNode->GetChildCount()) + " children");
    if (pNode->GetDescendantCount(false) != ExpectedTotal(pNode))
        Fail("total counter " + std::to_string(pNode->GetDescendantCount(false)));
    if (pNode->GetDescendantCount(true) != ExpectedDisplayed(pNode))
        Fail("displayed counter " + std::to_string(pNode->GetDescendantCount(true)));
    // Stops before the children are paired by index, since a differing child count could run past
    // the end of ref.children.
    if (!bOk)
        return false;
    const CVzTreeGridCellNode* pPrev = nullptr;
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        const CVzTreeGridCellNode* pChild = pNode->GetChildAt(i);
        if (pChild->GetParent() != pNode || pChild->GetSiblingIndex() != i ||
            pChild->GetPrevSibling() != pPrev || (pPrev && pPrev->GetNextSibling() != pChild))
            Fail("child " + std::to_string(i) + " has wrong links");
        pPrev = pChild;
        // After a link failure the remaining siblings still have their links checked, but nothing
        // descends any further.
        if (bOk && !CheckNode(pChild, *ref.children[size_t(i)], context))
            return false;
    }
    if (pPrev && pPrev->GetNextSibling())
        Fail("last child has a next sibling");
    return bOk;
}

} // namespace

bool CheckAgainstReference(CVzTreeGridDataProvider& provider, const RefNode& root, ULONG nOuterRows,
                           ULONG nOuterColumns, const std::string& context)
{
    CVzTreeGridCellNode* pRoot = provider.GetRootNode();
    if (!CheckNode(pRoot, root, context))
        return false;
    std::vector<const RefNode*> all, shown;
    RefAllNodes(root, all);
    RefDisplayedNodes(root, shown);
    bool bOk = true;
    const auto Fail = [&](const std::string& what) {
        ADD_FAILURE() << context << ": " << what;
        bOk = false;
    };
    // The row total includes the outer rows, the displayed row count below does not.
    if (provider.GetRowTotal() != nOuterRows + shown.size())
        Fail("row total " + std::to_string(provider.GetRowTotal()));
    if (provider.GetDisplayedRowCount() != int(shown.size()))
        Fail("displayed rows " + std::to_string(provider.GetDisplayedRowCount()));
    if (!bOk)
        return false;
    // Every node's all-nodes index, walking the links depth-first.
    int nIndex = 0;
    // The walk starts after the root, so the root's first child has index 0, as in the reference
    // list.
    for (CVzTreeGridCellNode* pNode = CVzTreeGridCellNode::stat_NextInWalk(pRoot, false, false, true); pNode;
         pNode = CVzTreeGridCellNode::stat_NextInWalk(pNode, false, false, true), ++nIndex) {
        // The size test comes first, so a walk that is too long fails here instead of reading past
        // the list.
        if (nIndex >= int(all.size()) || IdOf(pNode) != all[size_t(nIndex)]->nId ||
            pNode->GetRowIndex(false, true) != nIndex) {
            Fail("all-nodes entry " + std::to_string(nIndex) + " differs");
            return false;
        }
        // The store row of the node holds its own cells.
        CString strText;
        // Without a cell the text stays empty, which matches no id text, so a lost cell is
        // reported too.
        if (CVzGridCell* pCell = provider.GetNodeCell(pNode, 0))
            pCell->GetText(strText);
        if (std::wstring(LPCWSTR(strText)) != IdText(IdOf(pNode))) {
            Fail("node " + std::to_string(IdOf(pNode)) + " lost its cells");
            return false;
        }
    }
    // Catches a walk that ends too early; one that runs too long has already failed inside the
    // loop.
    if (nIndex != int(all.size()))
        Fail("walk ends after " + std::to_string(nIndex) + " nodes");
    for (size_t r = 0; bOk && r < shown.size(); ++r) {
        CVzTreeGridCellNode* pNode = provider.GetNodeAtRow(ULONG(nOuterRows + r));
        if (IdOf(pNode) != shown[r]->nId || !pNode->IsDisplayed() ||
            pNode->GetRowIndex(true, false) != int(r)) {
            Fail("displayed row " + std::to_string(r) + " shows node " + std::to_string(IdOf(pNode)));
            break;
        }
        CString strText;
        // Here the cell is looked up by grid position: the outer columns and rows come first, so
        // with one outer row, displayed row 2 is grid row 3.
        if (CVzGridCell* pCell =
                provider.LookupCell(nOuterColumns, ULONG(nOuterRows + r), nullptr, false, false))
            pCell->GetText(strText);
        if (std::wstring(LPCWSTR(strText)) != IdText(shown[r]->nId))
            Fail("the grid's cell of displayed row " + std::to_string(r) + " holds another text");
    }
    return bOk;
}
