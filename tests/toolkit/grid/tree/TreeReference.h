// A plain reference tree for the tree provider tests, and the check that a provider agrees with it in
// every invariant: counters, sibling links and indexes, the all-nodes and displayed-row orders, and
// the store rows (each node's cell in data column 0 holds its id, so rows that lose their cells show).
#pragma once

#include "toolkit/grid/tree/VzTreeGridCellNode.h"
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

#include <memory>
#include <string>
#include <vector>

struct RefNode
{
    int nId = 0;
    bool bExpanded = false;
    bool bHidden = false;
    RefNode* pParent = nullptr;
    std::vector<std::unique_ptr<RefNode>> children;

    int IndexInParent() const;
    bool IsAncestorOf(const RefNode* pNode) const;
    int CountAll() const;
};

// Depth-first lists of the reference: every node, and the displayed ones.
void RefAllNodes(const RefNode& root, std::vector<const RefNode*>& nodes);
void RefDisplayedNodes(const RefNode& root, std::vector<const RefNode*>& nodes);

// The id a test gives a node: its user data, and the text of its data column 0 cell.
std::wstring IdText(int nId);
void StampNode(CVzTreeGridDataProvider& provider, CVzTreeGridCellNode* pNode, int nId);
int IdOf(const CVzTreeGridCellNode* pNode);

// Adds a gtest failure (with the context) for every disagreement; answers whether all agreed.
bool CheckAgainstReference(CVzTreeGridDataProvider& provider, const RefNode& root, ULONG nOuterRows,
                           ULONG nOuterColumns, const std::string& context);
