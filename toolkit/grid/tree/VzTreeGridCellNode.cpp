// CVzTreeGridCellNode sections: construction, state, links and counters, walks.
#include "toolkit/grid/tree/VzTreeGridCellNode.h"

#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

// Keeps a tree row's links, state bits and descendant counters, and answers from them where the
// row stands and which row comes next. A change to the tree has to reach the counters of the
// ancestors, either as a delta through AddTotalCount and AddDisplayedCount or by RecountChain,
// because GetRowIndex adds up the counters of earlier siblings instead of visiting their subtrees.
// Sibling positions are stored as well, so RenumberChildren must follow a change of a child list
// before neighbours are asked for. The walks at the end read this state and change nothing.
IMPLEMENT_SERIAL(CVzTreeGridCellNode, CVzGridCell, VERSIONABLE_SCHEMA | 1)

// ---- Construction ----

CVzTreeGridCellNode::CVzTreeGridCellNode(CVzGridDataProvider* pDataProvider)
    : CVzGCE<CVzGridCell>(pDataProvider)
{
}

CVzTreeGridCellNode::~CVzTreeGridCellNode()
{
    // The static_cast rests on the class check; a node with no provider, or with one of another
    // kind, tells nobody.
    CVzGridDataProvider* pOwner = GetDataProvider();
    if (pOwner && pOwner->IsKindOf(RUNTIME_CLASS(CVzTreeGridDataProvider)))
        static_cast<CVzTreeGridDataProvider*>(pOwner)->OnNodeDestroying(this);
}

CVzGridCell* CVzTreeGridCellNode::Clone(IMalloc* pMalloc) const
{
    return CVzGridCell::stat_CloneAs(*this, pMalloc);
}

// ---- State ----

int CVzTreeGridCellNode::GetDepth() const
{
    if (IsHidden())
        return 0;
    int nDepth = 0;
    // A child of a top-level node takes two steps up to the root and gets 2. Only the node's own
    // hidden bit gives 0, so a node under a hidden ancestor still reports its full depth.
    for (const CVzTreeGridCellNode* pNode = m_pParent; pNode; pNode = pNode->m_pParent)
        ++nDepth;
    return nDepth;
}

int CVzTreeGridCellNode::GetExpandState() const
{
    if (GetChildCount() == 0)
        return kNoChildren;
    return IsExpanded() ? kExpanded : kCollapsed;
}

// The block is the node's own row plus m_nDisplayedCount: hiding an open node with 3 shown
// descendants takes 4 rows away and 4 off the counters above it, as far as AddDisplayedCount
// climbs. The node's own counters stay, so a later show puts back the whole block.
void CVzTreeGridCellNode::SetHidden(CVzTreeGridDataProvider& provider, bool bHide)
{
    if (!m_pParent || IsHidden() == bHide)
        return;
    const int nBlock = m_nDisplayedCount + 1;
    if (bHide) {
        // The rows go while the node still counts as displayed: once the hidden bit is set,
        // IsDisplayed answers false and they would stay in the provider's list.
        if (IsDisplayed())
            provider.RemoveDisplayedRows(GetRowIndex(true, false), nBlock);
        m_pParent->AddDisplayedCount(-nBlock);
        ModifyStyleEx(kStyleExHidden, 0);
        return;
    }
    ModifyStyleEx(0, kStyleExHidden);
    // Inside a collapsed or hidden branch no row appears, yet the open ancestors nearest the node
    // must count the block, so that opening the branch later gives the right number of rows.
    if (!IsDisplayed()) {
        m_pParent->AddDisplayedCount(nBlock);
        return;
    }
    RecountChain();
    provider.InsertDisplayedBlock(this);
}

bool CVzTreeGridCellNode::IsDisplayed() const
{
    if (!m_pParent)
        return true;
    if (IsHidden())
        return false;
    for (const CVzTreeGridCellNode* pNode = m_pParent; pNode->m_pParent; pNode = pNode->m_pParent) {
        if (pNode->IsHidden() || !pNode->IsExpanded())
            return false;
    }
    return true;
}

void CVzTreeGridCellNode::SetExpandedFlag(bool bExpanded)
{
    if (bExpanded)
        m_nStateFlags |= kStateExpanded;
    else
        m_nStateFlags &= BYTE(~kStateExpanded);
}

// Adds up the rows above the node level by level: the blocks of earlier siblings, then one row for
// the parent, then the same for the parent. If top-level node A shows 2 descendants, the second
// child of the next node B gets 1 for its childless sibling, 1 for B and 3 for A's block, so 5.
// Collapsed ancestors are not looked at, so a caller that needs a real displayed row must check
// IsDisplayed.
int CVzTreeGridCellNode::GetRowIndex(bool bDisplayed, bool bCountHidden) const
{
    if (!m_pParent)
        return 0;
    if (!bCountHidden && m_pParent->IsHidden())
        return -1;
    int nIndex = 0;
    for (const CVzTreeGridCellNode* pNode = this; pNode->m_pParent; pNode = pNode->m_pParent) {
        const NodeList& siblings = *pNode->m_pParent->m_pChildren;
        for (int i = 0; i < pNode->m_nSiblingIndex; ++i) {
            const CVzTreeGridCellNode* pPrev = siblings[size_t(i)];
            if (!bCountHidden && pPrev->IsHidden())
                continue;
            nIndex += (bDisplayed ? pPrev->m_nDisplayedCount : pPrev->m_nTotalCount) + 1;
        }
        const CVzTreeGridCellNode* pAncestor = pNode->m_pParent;
        if (!pAncestor->m_pParent)
            break;
        if (!bCountHidden && pAncestor->IsHidden())
            return -1;
        ++nIndex;
    }
    return nIndex;
}

// ---- Links and counters ----

CVzTreeGridCellNode* CVzTreeGridCellNode::GetRootNode() const
{
    const CVzTreeGridCellNode* pNode = this;
    while (pNode->m_pParent)
        pNode = pNode->m_pParent;
    return const_cast<CVzTreeGridCellNode*>(pNode);
}

int CVzTreeGridCellNode::GetSiblingIndex(bool bStored) const
{
    if (!m_pParent)
        return 0;
    if (bStored)
        return m_nSiblingIndex;
    if (IsHidden())
        return -1;
    int nIndex = 0;
    for (int i = 0; i < m_nSiblingIndex; ++i)
        nIndex += m_pParent->GetChildAt(i)->IsHidden() ? 0 : 1;
    return nIndex;
}

bool CVzTreeGridCellNode::IsAncestorOf(const CVzTreeGridCellNode* pNode) const
{
    for (; pNode; pNode = pNode->m_pParent) {
        if (pNode == this)
            return true;
    }
    return false;
}

// The node's own expanded bit is not tested here: RecountChain tests it itself and ExpandNode sets
// it before the call. A collapsed child holds 0 in its counter and so adds just its own row.
int CVzTreeGridCellNode::CountDisplayedSubtree() const
{
    int nCount = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        const CVzTreeGridCellNode* pChild = GetChildAt(i);
        if (!pChild->IsHidden())
            nCount += pChild->m_nDisplayedCount + 1;
    }
    return nCount;
}

int CVzTreeGridCellNode::CountSubtree() const
{
    int nCount = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        nCount += GetChildAt(i)->m_nTotalCount + 1;
    return nCount;
}

// Works upwards because each count reads the children's counters: the changed node must be right
// before its parent adds it up. Counters further down are taken as correct, so the call has to
// start at the lowest node whose child list or bits changed.
void CVzTreeGridCellNode::RecountChain()
{
    for (CVzTreeGridCellNode* pNode = this; pNode; pNode = pNode->m_pParent) {
        if (pNode->GetChildCount() == 0 && pNode->m_pParent)
            pNode->SetExpandedFlag(false);
        pNode->m_nTotalCount = pNode->CountSubtree();
        pNode->m_nDisplayedCount = pNode->IsExpanded() ? pNode->CountDisplayedSubtree() : 0;
    }
}

void CVzTreeGridCellNode::AddTotalCount(int nDelta)
{
    for (CVzTreeGridCellNode* pNode = this; pNode; pNode = pNode->m_pParent)
        pNode->m_nTotalCount += nDelta;
}

void CVzTreeGridCellNode::AddDisplayedCount(int nDelta)
{
    for (CVzTreeGridCellNode* pNode = this; pNode; pNode = pNode->m_pParent) {
        // A collapsed node's counter is 0 and must stay 0, so the change ends here and no ancestor
        // sees it.
        if (!pNode->IsExpanded())
            break;
        pNode->m_nDisplayedCount += nDelta;
        // The hidden node takes the change itself first, so that showing it again finds a block of
        // the right size.
        if (pNode->IsHidden())
            break;
    }
}

CVzTreeGridCellNode::NodeList& CVzTreeGridCellNode::Children()
{
    if (!m_pChildren)
        m_pChildren = std::make_unique<NodeList>();
    return *m_pChildren;
}

// Neighbours are found through m_nSiblingIndex, so after an insertion or removal each child from
// the changed position on needs its number again; earlier children keep theirs.
void CVzTreeGridCellNode::RenumberChildren(int nFirst)
{
    for (int i = nFirst < 0 ? 0 : nFirst; i < GetChildCount(); ++i)
        (*m_pChildren)[size_t(i)]->m_nSiblingIndex = i;
}

// ---- Walks ----

namespace {

bool IsSkipped(const CVzTreeGridCellNode* pNode, bool bIncludeHidden)
{
    return !bIncludeHidden && pNode->IsHidden();
}

CVzTreeGridCellNode* NextSibling(const CVzTreeGridCellNode* pNode, bool bIncludeHidden)
{
    CVzTreeGridCellNode* pNext = pNode->GetNextSibling();
    while (pNext && IsSkipped(pNext, bIncludeHidden))
        pNext = pNext->GetNextSibling();
    return pNext;
}

CVzTreeGridCellNode* PrevSibling(const CVzTreeGridCellNode* pNode, bool bIncludeHidden)
{
    CVzTreeGridCellNode* pPrev = pNode->GetPrevSibling();
    while (pPrev && IsSkipped(pPrev, bIncludeHidden))
        pPrev = pPrev->GetPrevSibling();
    return pPrev;
}

// The first child the walk may enter, null when none.
CVzTreeGridCellNode* FirstEnterable(const CVzTreeGridCellNode* pNode, bool bIncludeHidden)
{
    CVzTreeGridCellNode* pChild = pNode->GetFirstChild();
    return pChild && IsSkipped(pChild, bIncludeHidden) ? NextSibling(pChild, bIncludeHidden) : pChild;
}

CVzTreeGridCellNode* LastEnterable(const CVzTreeGridCellNode* pNode, bool bIncludeHidden)
{
    CVzTreeGridCellNode* pChild = pNode->GetLastChild();
    return pChild && IsSkipped(pChild, bIncludeHidden) ? PrevSibling(pChild, bIncludeHidden) : pChild;
}

} // namespace

// A hidden node's children are never entered by a walk that skips hidden nodes: they are not shown.
CVzTreeGridCellNode* CVzTreeGridCellNode::stat_NextNode(const CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                        bool bDisplayedOrder, bool bEnterChildren,
                                                        bool bIncludeHidden)
{
    if (!pNode)
        return nullptr;
    if (bSiblingsOnly)
        return NextSibling(pNode, bIncludeHidden);
    if (bEnterChildren && (!bDisplayedOrder || pNode->IsExpanded()) && !IsSkipped(pNode, bIncludeHidden)) {
        if (CVzTreeGridCellNode* pChild = FirstEnterable(pNode, bIncludeHidden))
            return pChild;
    }
    if (CVzTreeGridCellNode* pNext = NextSibling(pNode, bIncludeHidden))
        return pNext;
    if (!bDisplayedOrder)
        return nullptr;
    // Climbs from a last child until some ancestor has a further sibling. The root ends the climb,
    // since pUp must itself have a parent.
    for (const CVzTreeGridCellNode* pUp = pNode->GetParent(); pUp && pUp->GetParent();
         pUp = pUp->GetParent()) {
        if (CVzTreeGridCellNode* pNext = NextSibling(pUp, bIncludeHidden))
            return pNext;
    }
    return nullptr;
}

CVzTreeGridCellNode* CVzTreeGridCellNode::stat_PrevNode(const CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                        bool bDisplayedOrder, bool bEnterChildren,
                                                        bool bIncludeHidden)
{
    if (!pNode)
        return nullptr;
    if (bSiblingsOnly)
        return PrevSibling(pNode, bIncludeHidden);
    if (CVzTreeGridCellNode* pPrev = PrevSibling(pNode, bIncludeHidden)) {
        if (!bEnterChildren)
            return pPrev;
        // Down to the last descendant the walk may enter.
        while (!bDisplayedOrder || pPrev->IsExpanded()) {
            CVzTreeGridCellNode* pLast = LastEnterable(pPrev, bIncludeHidden);
            if (!pLast)
                break;
            pPrev = pLast;
        }
        return pPrev;
    }
    // The parent stands directly above its first child; for a top-level node that would be the
    // root, which has no row, so the walk ends with null.
    CVzTreeGridCellNode* pParent = pNode->GetParent();
    return pParent && pParent->GetParent() ? pParent : nullptr;
}

CVzTreeGridCellNode* CVzTreeGridCellNode::stat_NextInWalk(const CVzTreeGridCellNode* pNode,
                                                          bool bSiblingsOnly, bool bSkipCollapsed,
                                                          bool bIncludeHidden)
{
    if (!pNode)
        return nullptr;
    if (bSiblingsOnly)
        return NextSibling(pNode, bIncludeHidden);
    if ((!bSkipCollapsed || pNode->IsExpanded()) && !IsSkipped(pNode, bIncludeHidden)) {
        if (CVzTreeGridCellNode* pChild = FirstEnterable(pNode, bIncludeHidden))
            return pChild;
    }
    for (const CVzTreeGridCellNode* pUp = pNode; pUp && pUp->GetParent(); pUp = pUp->GetParent()) {
        if (CVzTreeGridCellNode* pNext = NextSibling(pUp, bIncludeHidden))
            return pNext;
    }
    return nullptr;
}

CVzTreeGridCellNode* CVzTreeGridCellNode::stat_PrevInWalk(const CVzTreeGridCellNode* pNode,
                                                          bool bSiblingsOnly, bool bSkipCollapsed,
                                                          bool bIncludeHidden)
{
    if (!pNode)
        return nullptr;
    if (bSiblingsOnly)
        return PrevSibling(pNode, bIncludeHidden);
    if (CVzTreeGridCellNode* pPrev = PrevSibling(pNode, bIncludeHidden)) {
        while (!bSkipCollapsed || pPrev->IsExpanded()) {
            CVzTreeGridCellNode* pLast = LastEnterable(pPrev, bIncludeHidden);
            if (!pLast)
                break;
            pPrev = pLast;
        }
        return pPrev;
    }
    // Unlike stat_PrevNode, this walk may stop at the root: the first top-level node leads to it,
    // and the root itself then gives null.
    return pNode->GetParent();
}
