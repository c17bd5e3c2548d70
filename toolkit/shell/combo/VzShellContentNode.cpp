// CVzShellContentNode
//   ---- Tree ----        children, levels, look-ups by item-id list
//   ---- Shell ----       folder, display name, icon
//   ---- Filling ----     enumeration, path chain, pre-order
#include "toolkit/shell/combo/VzShellContentNode.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/shell/base/VzShellBase.h"

namespace {
CVzPIDL PrefixOf(LPCITEMIDLIST pidl, int nItems)
{
    CVzPIDL prefix;
    prefix.Attach(CVzPIDL::stat_CopyPrefix(pidl, nItems));
    return prefix;
}

// Yields a reference the caller must release, or null. An empty list stands for the desktop
// itself, so the desktop folder is returned directly instead of being asked to bind to nothing.
IShellFolder* BindFolderOfPidl(LPCITEMIDLIST pidl)
{
    IShellFolder* pDesktop = CVzShellBase::stat_AcquireDesktopFolder();
    if (pDesktop == nullptr || CVzPIDL::stat_IsEmpty(pidl))
        return pDesktop;
    IShellFolder* pFolder = nullptr;
    if (FAILED(pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder))))
        pFolder = nullptr;
    // The bound folder holds its own reference, so the desktop's can go here whether or not the
    // bind worked.
    pDesktop->Release();
    return pFolder;
}
} // namespace

CVzShellContentNode::~CVzShellContentNode()
{
    Clear();
}

// ---- Tree ----

void CVzShellContentNode::Clear()
{
    m_pidl.Empty();
    m_pParent = nullptr;
    DeleteChildren();
}

void CVzShellContentNode::DeleteChildren()
{
    // Destroying the children takes their whole subtrees along. Raw pointers obtained from
    // GetChild, the find methods or FlattenInto dangle after this and must be fetched again.
    m_children.clear();
}

int CVzShellContentNode::GetLevel() const
{
    int nLevel = 0;
    for (const CVzShellContentNode* pNode = m_pParent; pNode != nullptr; pNode = pNode->m_pParent)
        ++nLevel;
    return nLevel;
}

CVzShellContentNode* CVzShellContentNode::GetChild(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetChildCount() ? m_children[static_cast<size_t>(nIndex)].get() : nullptr;
}

// Recurses up to the top node, then appends one relative item per level on the way back. If the
// top node has no list, the failure passes down to every node below it.
bool CVzShellContentNode::GetAbsolutePidl(CVzPIDL& pidl) const
{
    if (m_pParent == nullptr) {
        pidl = m_pidl;
        return !pidl.IsEmpty();
    }
    CVzPIDL parent;
    if (!m_pParent->GetAbsolutePidl(parent))
        return false;
    pidl.AssignCombined(parent, m_pidl);
    return !pidl.IsEmpty();
}

CVzShellContentNode* CVzShellContentNode::FindChildByPidl(LPCITEMIDLIST pidlRelative) const
{
    CVzPIDL own;
    if (pidlRelative == nullptr || m_pidl.IsEmpty() || !GetAbsolutePidl(own))
        return nullptr;
    // Both sides are compared as absolute lists, so the relative item is first combined with this
    // node's own location. Grandchildren are not searched.
    const CVzPIDL target(own, pidlRelative);
    for (const auto& pChild : m_children) {
        CVzPIDL child;
        if (pChild->GetAbsolutePidl(child) && child.IsEqual(target))
            return pChild.get();
    }
    return nullptr;
}

CVzShellContentNode* CVzShellContentNode::FindNodeByPidl(LPCITEMIDLIST pidlAbsolute)
{
    CVzPIDL own;
    if (pidlAbsolute == nullptr || m_pidl.IsEmpty() || !GetAbsolutePidl(own))
        return nullptr;
    if (own.IsEqual(pidlAbsolute))
        return this;
    for (const auto& pChild : m_children) {
        if (CVzShellContentNode* pFound = pChild->FindNodeByPidl(pidlAbsolute))
            return pFound;
    }
    return nullptr;
}

// ---- Shell ----

IShellFolder* CVzShellContentNode::GetFolder() const
{
    CVzPIDL pidl;
    return GetAbsolutePidl(pidl) ? BindFolderOfPidl(pidl) : nullptr;
}

IShellFolder* CVzShellContentNode::GetParentFolder() const
{
    return m_pParent != nullptr ? m_pParent->GetFolder() : nullptr;
}

CString CVzShellContentNode::GetDisplayName(DWORD dwShgdnFlags) const
{
    // An item is relative to its parent, so the parent's folder has to name it. The top node has
    // no parent and asks the desktop folder.
    IShellFolder* pFolder =
        m_pParent != nullptr ? GetParentFolder() : CVzShellBase::stat_AcquireDesktopFolder();
    if (pFolder == nullptr)
        return CString();
    const CString strName = m_pidl.GetDisplayName(pFolder, dwShgdnFlags);
    pFolder->Release();
    return strName;
}

bool CVzShellContentNode::GetIcon(CVzBitmap& bitmap, bool bLarge) const
{
    bitmap.Empty();
    CVzPIDL pidl;
    if (m_pidl.IsEmpty() || !GetAbsolutePidl(pidl))
        return false;
    SHFILEINFOW info{};
    // SHGFI_PIDL makes the shell read the first argument as an item list, which is why the list is
    // cast to a string pointer below.
    const UINT nFlags = SHGFI_ICON | SHGFI_PIDL | (bLarge ? 0 : SHGFI_SMALLICON);
    if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(LPCITEMIDLIST(pidl)), 0, &info, sizeof(info), nFlags) ==
            0 ||
        info.hIcon == NULL)
        return false;
    // The shell hands over ownership of the icon, so it is destroyed right after the copy, even
    // when the copy failed.
    const bool bFilled = bitmap.AssignFromHIcon(info.hIcon, false);
    ::DestroyIcon(info.hIcon);
    return bFilled && !bitmap.IsEmpty();
}

// ---- Filling ----

void CVzShellContentNode::Reset(const Filter& filter, int nDepthLimit, CVzShellContentNode* pParent,
                                LPCITEMIDLIST pidlRelative, bool bAddAtEnd)
{
    // A negative limit leaves the node untouched, with its old list and children; a limit of 0
    // rebuilds the node without enumerating.
    if (nDepthLimit < 0)
        return;
    // This empties the node's own list before Init copies pidlRelative, so pidlRelative must not
    // point into that list.
    Clear();
    Init(filter, nDepthLimit, pParent, pidlRelative, 0, bAddAtEnd);
}

void CVzShellContentNode::Expand(const Filter& filter, int nDepthLimit, bool bAddAtEnd)
{
    if (nDepthLimit <= 0)
        return;
    IShellFolder* pFolder = GetFolder();
    if (pFolder == nullptr)
        pFolder = CVzShellBase::stat_AcquireDesktopFolder();
    if (pFolder == nullptr)
        return;
    // Depth counts from this node, not from the top: with a limit of 1 a node at level 3 gets its
    // children at level 4 and nothing below them.
    EnumerateChildren(filter, nDepthLimit, 0, bAddAtEnd, pFolder);
    pFolder->Release();
}

void CVzShellContentNode::Init(const Filter& filter, int nDepthLimit, CVzShellContentNode* pParent,
                               LPCITEMIDLIST pidlRelative, int nDepth, bool bAddAtEnd)
{
    DeleteChildren();
    // Parent and list must be set before GetFolder is called further down, because it builds the
    // absolute location from both.
    m_pParent = pParent;
    if (pParent != nullptr)
        m_pidl = pidlRelative;
    else
        m_pidl.Attach(CVzPIDL::stat_Clone(CVzShellBase::g_pidlDesktop));
    // Ends the recursion. With a limit of 2, the node at depth 0 and its children at depth 1
    // enumerate; the grandchildren at depth 2 stop here.
    if (nDepth >= nDepthLimit)
        return;
    IShellFolder* pFolder = pParent != nullptr ? GetFolder() : CVzShellBase::stat_AcquireDesktopFolder();
    if (pFolder == nullptr)
        return;
    EnumerateChildren(filter, nDepthLimit, nDepth, bAddAtEnd, pFolder);
    pFolder->Release();
}

void CVzShellContentNode::EnumerateChildren(const Filter& filter, int nDepthLimit, int nDepth, bool bAddAtEnd,
                                            IShellFolder* pFolder)
{
    // The old children go first, so a failed enumeration leaves the node childless rather than
    // with outdated entries.
    DeleteChildren();
    CVzPIDL own;
    if (!GetAbsolutePidl(own))
        return;
    const DWORD dwFlags = SHCONTF_FOLDERS | (filter.bIncludeHidden ? SHCONTF_INCLUDEHIDDEN : 0);
    IEnumIDList* pEnum = nullptr;
    // EnumObjects may report success (S_FALSE) without giving an enumerator, hence the extra null
    // test.
    if (FAILED(pFolder->EnumObjects(filter.hWndOwner, dwFlags, &pEnum)) || pEnum == nullptr)
        return;
    LPITEMIDLIST pidlItem = nullptr;
    while (pEnum->Next(1, &pidlItem, nullptr) == S_OK) {
        CVzPIDL item;
        // The item takes over the list allocated by the enumerator, so skipping a folder below
        // needs no cleanup of its own.
        item.Attach(pidlItem);
        const CVzPIDL pidl(own, item);
        const DWORD dwAttributes = pidl.GetAttributes(kAttributeQuery);
        // With dwRequired 0x20000000, dwExcluded 0x00080000 and dwAnyOf 0x70000000, attributes
        // 0x60000000 pass, while 0x60080000 fail on the excluded bit. Zero for required or
        // excluded demands nothing, but a zero dwAnyOf rejects every folder except the desktop.
        const bool bKept = pidl.IsDesktop() ||
                           ((dwAttributes & filter.dwRequired) == filter.dwRequired &&
                            (dwAttributes & filter.dwExcluded) == 0 && (dwAttributes & filter.dwAnyOf) != 0);
        if (!bKept)
            continue;
        auto pChild = std::make_unique<CVzShellContentNode>();
        // The child fills its subtree before it joins m_children. That works because locations are
        // resolved through parent pointers alone.
        pChild->Init(filter, nDepthLimit, this, item, nDepth + 1, bAddAtEnd);
        AddChild(std::move(pChild), bAddAtEnd);
    }
    pEnum->Release();
}

void CVzShellContentNode::AddChild(std::unique_ptr<CVzShellContentNode> pChild, bool bAddAtEnd)
{
    // Adding at the front reverses the order: A, B, C enumerated in turn are stored as C, B, A.
    if (bAddAtEnd)
        m_children.push_back(std::move(pChild));
    else
        m_children.insert(m_children.begin(), std::move(pChild));
}

void CVzShellContentNode::AddPathNodes(LPCITEMIDLIST pidlAbsolute)
{
    if (pidlAbsolute == nullptr || CVzPIDL::stat_IsEmpty(pidlAbsolute))
        return;
    CVzShellContentNode* pCurrent = this;
    const int nItems = CVzPIDL::stat_GetItemCount(pidlAbsolute);
    // For a location of three items the prefixes of 1, 2 and 3 items are handled in turn, and each
    // step goes one level down. Nodes already present are reused, so a location below an
    // enumerated folder creates no duplicates. The filter is not applied to the nodes added.
    for (int nDepth = 1; nDepth <= nItems; ++nDepth) {
        const CVzPIDL prefix = PrefixOf(pidlAbsolute, nDepth);
        const LPCITEMIDLIST pidlLast = prefix.GetLastItem();
        CVzShellContentNode* pFound = pCurrent->FindChildByPidl(pidlLast);
        if (pFound == nullptr) {
            auto pChild = std::make_unique<CVzShellContentNode>();
            pChild->m_pParent = pCurrent;
            // pidlLast belongs to prefix, which ends with this pass of the loop, so the node needs
            // its own clone.
            pChild->m_pidl.Attach(CVzPIDL::stat_Clone(pidlLast));
            // The raw pointer is taken before the move below, which leaves pChild empty.
            pFound = pChild.get();
            pCurrent->AddChild(std::move(pChild), true);
        }
        pCurrent = pFound;
    }
}

void CVzShellContentNode::FlattenInto(std::vector<CVzShellContentNode*>& nodes, bool bAddAtEnd)
{
    nodes.clear();
    CollectNodes(nodes, bAddAtEnd);
}

// A top node T with stored children A, B gives T, A, B at the end and B, A, T at the front. The
// vector borrows the nodes; the tree keeps owning them.
void CVzShellContentNode::CollectNodes(std::vector<CVzShellContentNode*>& nodes, bool bAddAtEnd)
{
    if (bAddAtEnd)
        nodes.push_back(this);
    else
        nodes.insert(nodes.begin(), this);
    for (const auto& pChild : m_children)
        pChild->CollectNodes(nodes, bAddAtEnd);
}
