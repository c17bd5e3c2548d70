// CVzShellContentNode: one folder of the location combo's small folder tree. A node holds its item
// relative to its parent node (the top node holds the desktop's empty list) and owns its children in
// display order; the combo shows the tree flattened in pre-order, indented by each node's level.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"

#include <memory>
#include <vector>

class CVzBitmap;

class CVzShellContentNode
{
public:
    // Which child folders an enumeration keeps, and the window the shell may prompt over.
    struct Filter
    {
        HWND hWndOwner = NULL;
        bool bIncludeHidden = false;
        // A folder is kept when it has one of the any-of bits, all required bits and no excluded bit.
        DWORD dwAnyOf = 0;
        DWORD dwRequired = 0;
        DWORD dwExcluded = 0;
    };
    // The attributes the filter is tested against.
    static constexpr DWORD kAttributeQuery = 0x720F0000;

    CVzShellContentNode() = default;
    CVzShellContentNode(const CVzShellContentNode&) = delete;
    CVzShellContentNode& operator=(const CVzShellContentNode&) = delete;
    virtual ~CVzShellContentNode();

    // Frees the list, forgets the parent and deletes the children.
    void Clear();
    void DeleteChildren();

    int GetLevel() const;
    const CVzPIDL& GetPidl() const { return m_pidl; }
    CVzShellContentNode* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CVzShellContentNode* GetChild(int nIndex) const;

    // The parent chain's lists combined; false when no list can be made.
    bool GetAbsolutePidl(CVzPIDL& pidl) const;
    // The first child whose absolute list equals this node's list combined with the relative one.
    CVzShellContentNode* FindChildByPidl(LPCITEMIDLIST pidlRelative) const;
    // This node or the first node of its subtree, in pre-order, whose absolute list equals the list.
    CVzShellContentNode* FindNodeByPidl(LPCITEMIDLIST pidlAbsolute);

    // The node's folder (the caller releases it); null when it cannot be bound.
    IShellFolder* GetFolder() const;
    // The parent node's folder; null for the top node.
    IShellFolder* GetParentFolder() const;
    CString GetDisplayName(DWORD dwShgdnFlags) const;
    // The node's shell icon; false (and an empty bitmap) when the shell gives none.
    bool GetIcon(CVzBitmap& bitmap, bool bLarge) const;

    // Makes the node anew under pParent (the top node for null) and enumerates nDepthLimit levels below
    // it; nothing for a negative limit.
    void Reset(const Filter& filter, int nDepthLimit, CVzShellContentNode* pParent,
               LPCITEMIDLIST pidlRelative, bool bAddAtEnd);
    // Enumerates the node's children anew, nDepthLimit levels deep.
    void Expand(const Filter& filter, int nDepthLimit, bool bAddAtEnd);
    // Adds the missing ancestors of the location and the location itself below this (top) node, each
    // under its parent, without enumerating them.
    void AddPathNodes(LPCITEMIDLIST pidlAbsolute);
    // The subtree in pre-order; without bAddAtEnd each node goes to the front instead.
    void FlattenInto(std::vector<CVzShellContentNode*>& nodes, bool bAddAtEnd);

private:
    void Init(const Filter& filter, int nDepthLimit, CVzShellContentNode* pParent, LPCITEMIDLIST pidlRelative,
              int nDepth, bool bAddAtEnd);
    void EnumerateChildren(const Filter& filter, int nDepthLimit, int nDepth, bool bAddAtEnd,
                           IShellFolder* pFolder);
    void AddChild(std::unique_ptr<CVzShellContentNode> pChild, bool bAddAtEnd);
    void CollectNodes(std::vector<CVzShellContentNode*>& nodes, bool bAddAtEnd);

    CVzPIDL m_pidl;
    std::vector<std::unique_ptr<CVzShellContentNode>> m_children;
    CVzShellContentNode* m_pParent = nullptr;
};
