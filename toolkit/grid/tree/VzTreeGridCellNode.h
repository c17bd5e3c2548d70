// CVzTreeGridCellNode: one row of a tree grid. The node is itself a grid cell (stored in the tree
// provider's node column) that keeps the row's height limits, its expanded and hidden state and its
// links to parent, siblings and children, with two descendant counters that make row lookups cheap.
// The tree data provider changes the structure; everything else only reads it.
#pragma once

#include "toolkit/grid/cells/model/VzGCE.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

class CVzTreeGridDataProvider;

class CVzTreeGridCellNode : public CVzGCE<CVzGridCell>
{
    DECLARE_SERIAL(CVzTreeGridCellNode)
public:
    // Extended style bit of a hidden node.
    static constexpr DWORD kStyleExHidden = 0x400;
    // Answers of GetExpandState.
    enum : int
    {
        kNoChildren = 0,
        kExpanded = 1,
        kCollapsed = 2
    };
    // Indent that stands for the provider's default indent.
    static constexpr int kDefaultIndent = -1;

    explicit CVzTreeGridCellNode(CVzGridDataProvider* pDataProvider = nullptr);
    // Tells the owning tree provider, then frees the child list (the children are cells of the
    // provider's store and go with their rows).
    ~CVzTreeGridCellNode() override;

    // A node without links, counters or expand state: those belong to a place in a tree.
    CVzGridCell* Clone(IMalloc* pMalloc) const override;

    // ---- State ----
    // Ancestors: 0 for the root and for a hidden node, 1 for a top-level node.
    virtual int GetDepth() const;
    virtual int GetIndent() const { return m_nIndent; }
    // Kept in 16 bits: an indent is a width in pixels, and the grid caps every extent at 32767.
    virtual void SetIndent(int nIndent) { m_nIndent = SHORT(std::clamp(nIndent, SHRT_MIN, SHRT_MAX)); }
    virtual int GetExpandState() const;
    virtual bool IsHidden() const { return (GetStyleEx() & kStyleExHidden) != 0; }
    // Hides or shows the node with its subtree, keeping the provider's displayed rows in step.
    virtual void SetHidden(CVzTreeGridDataProvider& provider, bool bHide);
    // Not hidden, and every ancestor expanded and not hidden.
    virtual bool IsDisplayed() const;
    // Only the bit; the provider's ExpandNode keeps the rows in step.
    virtual void SetExpandedFlag(bool bExpanded);
    virtual bool IsExpanded() const { return !m_pParent || (m_nStateFlags & kStateExpanded) != 0; }
    // bDisplayed: the displayed row (hidden nodes not counted); else the index among all nodes
    // (bCountHidden set). -1 for a node under a hidden ancestor when hidden ones are not counted.
    virtual int GetRowIndex(bool bDisplayed, bool bCountHidden) const;

    // ---- Links ----
    CVzTreeGridCellNode* GetParent() const { return m_pParent; }
    int GetChildCount() const { return m_pChildren ? int(m_pChildren->size()) : 0; }
    // Null for a node without children; an index outside the list raises the bounds error.
    CVzTreeGridCellNode* GetChildAt(int nIndex) const
    {
        const int nCount = GetChildCount();
        if (nCount == 0)
            return nullptr;
        if (nIndex < 0 || nIndex >= nCount)
            AfxThrowInvalidArgException();
        return (*m_pChildren)[size_t(nIndex)];
    }
    CVzTreeGridCellNode* GetFirstChild() const { return GetChildAt(0); }
    CVzTreeGridCellNode* GetLastChild() const { return GetChildAt(GetChildCount() - 1); }
    CVzTreeGridCellNode* GetFirstSibling() const { return m_pParent ? m_pParent->GetFirstChild() : nullptr; }
    CVzTreeGridCellNode* GetLastSibling() const { return m_pParent ? m_pParent->GetLastChild() : nullptr; }
    CVzTreeGridCellNode* GetNextSibling() const { return SiblingAt(m_nSiblingIndex + 1); }
    CVzTreeGridCellNode* GetPrevSibling() const { return SiblingAt(m_nSiblingIndex - 1); }
    CVzTreeGridCellNode* GetRootNode() const;
    // bStored: the position in the parent's child list; else among the siblings that are not
    // hidden (-1 for a hidden node). 0 for the root.
    int GetSiblingIndex(bool bStored = true) const;
    int GetDescendantCount(bool bDisplayed) const { return bDisplayed ? m_nDisplayedCount : m_nTotalCount; }
    // True when this node lies on the path from the node up to the root (the node itself included).
    bool IsAncestorOf(const CVzTreeGridCellNode* pNode) const;
    // Counts the node and every ancestor again from their children. A node left without children
    // (the root aside) is closed, so that nodes inserted under it later start hidden in a collapsed
    // branch. The displayed counter follows the expanded bit alone, so an expanded node under a
    // collapsed ancestor keeps the rows it shows once that ancestor opens.
    void RecountChain();

    // ---- Walks ----
    // Next in display order: with bSiblingsOnly the next sibling; else the first child (when
    // bEnterChildren is set, and with bDisplayedOrder only into an expanded node), else the next
    // sibling, else (bDisplayedOrder) the next sibling of the nearest ancestor below the root.
    // Hidden nodes are skipped unless bIncludeHidden. Null at the end.
    static CVzTreeGridCellNode* stat_NextNode(const CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                              bool bDisplayedOrder, bool bEnterChildren, bool bIncludeHidden);
    // The mirror: a previous sibling is entered down to its last descendant; else the parent (never
    // the root).
    static CVzTreeGridCellNode* stat_PrevNode(const CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                              bool bDisplayedOrder, bool bEnterChildren, bool bIncludeHidden);
    // Plain depth-first order; bSkipCollapsed does not enter collapsed nodes.
    static CVzTreeGridCellNode* stat_NextInWalk(const CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                bool bSkipCollapsed, bool bIncludeHidden);
    static CVzTreeGridCellNode* stat_PrevInWalk(const CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                bool bSkipCollapsed, bool bIncludeHidden);

private:
    friend class CVzTreeGridDataProvider;
    enum : BYTE
    {
        kStateExpanded = 0x01
    };
    using NodeList = std::vector<CVzTreeGridCellNode*>;

    // Rows the children that are not hidden show below this node while it is expanded.
    int CountDisplayedSubtree() const;
    // Nodes below this one, from the children's total counters.
    int CountSubtree() const;
    // Adds to the total counter of this node and of every ancestor.
    void AddTotalCount(int nDelta);
    // Adds to the displayed counter of this node and up the chain while each node is expanded; the
    // walk stops above a hidden node, whose rows its parent does not count.
    void AddDisplayedCount(int nDelta);
    // The parent's child at the position, null outside its list.
    CVzTreeGridCellNode* SiblingAt(int nIndex) const
    {
        if (!m_pParent || nIndex < 0 || nIndex >= m_pParent->GetChildCount())
            return nullptr;
        return (*m_pParent->m_pChildren)[size_t(nIndex)];
    }
    // The child list, made with the first child.
    NodeList& Children();
    void ClearChildren() { m_pChildren.reset(); }
    // Tells the children from nFirst on their positions, which give their neighbours.
    void RenumberChildren(int nFirst);

    // A node is a cell of the store and one is made for every row of the tree, so it keeps what a row
    // needs only: leaves have no child list, neighbours come from the parent's list.
    int m_nTotalCount = 0;
    int m_nDisplayedCount = 0;
    std::unique_ptr<NodeList> m_pChildren;
    CVzTreeGridCellNode* m_pParent = nullptr;
    int m_nSiblingIndex = 0;
    // The index among all nodes and among the displayed rows as the provider last numbered them;
    // trusted only below the provider's count of still valid numbers.
    int m_nNumberedIndex = -1;
    int m_nDisplayedIndex = -1;
    SHORT m_nIndent = kDefaultIndent;
    BYTE m_nStateFlags = 0;
};
