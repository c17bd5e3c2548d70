// The customize site's command categories: trees of commands named by their category, made from
// menus, from lists of ids, and the two built-in ones ("All commands", "New Menu"), for the lists of
// the customize dialog.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include <algorithm>
#include <vector>

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

using NODE = CVzCustomizeCmdTreeNode;

// CategoryAddCommands drops these ids before it asks the profile for them, whether its filter is
// on or off. Both ranges include their ends, so each covers sixteen ids.
bool IsRecentFileOrWindowCommand(UINT nCmdId)
{
    return (nCmdId >= 0xE110 && nCmdId <= 0xE11F) || (nCmdId >= 0xE210 && nCmdId <= 0xE21F) ||
           CVzCmdItem::IsSystemCommand(nCmdId) || CVzCmdItem::IsMdiWindowListCommand(nCmdId);
}

// The parameter is a copy, so the caller's text keeps its ampersands: "&File" comes back as
// "File". Category names and the sort keys of BuildAllCommandsCategory are both made this way.
CString WithoutAmpersands(CString strText)
{
    strText.Remove(_T('&'));
    return strText;
}

// Every command id below the menu, at any depth, separators and pop-ups left out.
void CollectMenuCommands(HMENU hMenu, CArray<UINT, UINT>& arrIds)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    // A failed count is -1, so an invalid handle adds nothing. Ids are added in menu order, and an
    // id met twice is added twice.
    for (int i = 0; i < nCount; ++i) {
        if (HMENU hSubMenu = ::GetSubMenu(hMenu, i)) {
            CollectMenuCommands(hSubMenu, arrIds);
            continue;
        }
        const UINT nId = ::GetMenuItemID(hMenu, i);
        // Windows reports 0 for a separator and -1 for an item without an id of its own.
        if (nId != 0 && nId != UINT(-1))
            arrIds.Add(nId);
    }
}

} // namespace

// The name is kept by the root node of the tree, not by the category record. A null name is looked
// up as an empty one, the comparison is case-sensitive, and the first match wins.
CVzCustomizeSite::CATEGORY* CVzCustomizeSite::FindCategory(LPCTSTR lpszName) const
{
    const CString strName = lpszName ? lpszName : L"";
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i)
        if (m_arrCategories[i]->m_pTree->GetName() == strName)
            return m_arrCategories[i];
    return nullptr;
}

// Does not look for an existing category, so callers search by name or by kind first. The site
// owns the record and its tree until RemoveCategory or RemoveAllCategories deletes both.
CVzCustomizeSite::CATEGORY* CVzCustomizeSite::AddCategory(LPCTSTR lpszName, int nKind)
{
    auto* pCategory = new CATEGORY;
    pCategory->m_nKind = nKind;
    pCategory->m_pTree = CreateCmdTreeNode(0, 0, nullptr, 0, nullptr, nullptr, lpszName);
    m_arrCategories.Add(pCategory);
    return pCategory;
}

CVzCustomizeCmdTreeNode* CVzCustomizeSite::GetCategoryTreeAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCategoryCount() ? m_arrCategories[nIndex]->m_pTree : nullptr;
}

CVzCustomizeCmdTreeNode* CVzCustomizeSite::FindCategoryTree(LPCTSTR lpszName) const
{
    CATEGORY* pCategory = FindCategory(lpszName);
    return pCategory ? pCategory->m_pTree : nullptr;
}

// Returns how many categories the callback accepted. A refusal ends the walk and is not counted:
// if the callback returns false at index 2, the result is 2.
int CVzCustomizeSite::EnumCategories(ICustomizeCategoryEnumSite& callback)
{
    int nAnswered = 0;
    for (int i = 0; i < GetCategoryCount(); ++i) {
        if (!callback.OnCustomizeEnumCategory(i, m_arrCategories[i]->m_pTree, m_arrCategories[i]->m_bListed))
            break;
        ++nAnswered;
    }
    return nAnswered;
}

// Counting changes the tree: of top-level nodes with the same id the first stays and the later
// ones are removed. Ids 5, 7, 5 become 5, 7 and the result is 2. An unknown category counts as 0.
int CVzCustomizeSite::GetCategoryCommandCount(LPCTSTR lpszName)
{
    NODE* pTree = FindCategoryTree(lpszName);
    if (!pTree)
        return 0;
    for (INT_PTR i = 0; i < pTree->GetNodeCount(); ++i) {
        const UINT nId = pTree->GetNodeAt(i)->GetCmdID(false);
        // Runs from the end, so that a removal does not shift the nodes still to be compared.
        for (INT_PTR j = pTree->GetNodeCount() - 1; j > i; --j)
            if (pTree->GetNodeAt(j)->GetCmdID(false) == nId)
                pTree->RemoveNodes(j, 1);
    }
    return int(pTree->GetNodeCount());
}

// A command listed in two categories counts twice, because repeats are removed within one tree and
// not across trees.
int CVzCustomizeSite::GetTotalCategoryCommandCount()
{
    int nTotal = 0;
    for (int i = 0; i < GetCategoryCount(); ++i)
        nTotal += GetCategoryCommandCount(m_arrCategories[i]->m_pTree->GetName());
    return nTotal;
}

CVzCustomizeCmdTreeNode* CVzCustomizeSite::CategoryFromNode(const CVzCustomizeCmdTreeNode& node, LPCTSTR lpszName)
{
    // Only a null name falls back to the node's own name; an empty one is used as given.
    const CString strName = lpszName ? CString(lpszName) : node.GetName();
    CATEGORY* pCategory = FindCategory(strName);
    if (!pCategory)
        pCategory = AddCategory(strName, CATEGORY::kOrdinary);
    pCategory->m_pTree->CloneChildrenFrom(this, node);
    return pCategory->m_pTree;
}

// Each sub-menu directly below the menu becomes a category named by its text, with the commands of
// deeper levels flattened into it. Plain commands at the top level are passed over.
bool CVzCustomizeSite::CategoriesFromMenu(HMENU hMenu, bool bFirstSubMenu)
{
    // For a menu whose real content sits in its first pop-up. If the first item has no sub-menu,
    // the handle becomes null and the call fails below.
    if (hMenu && bFirstSubMenu)
        hMenu = ::GetSubMenu(hMenu, 0);
    if (!hMenu || !::IsMenu(hMenu))
        return false;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        if (!hSubMenu)
            continue;
        CString strName;
        // Without a buffer the call returns the text length; the second call needs one more
        // character for the terminator.
        const int nLength = ::GetMenuString(hMenu, UINT(i), nullptr, 0, MF_BYPOSITION);
        if (nLength > 0) {
            ::GetMenuString(hMenu, UINT(i), strName.GetBuffer(nLength + 1), nLength + 1, MF_BYPOSITION);
            strName.ReleaseBuffer();
        }
        strName = WithoutAmpersands(strName);
        if (strName.IsEmpty())
            continue;
        CArray<UINT, UINT> arrIds;
        CollectMenuCommands(hSubMenu, arrIds);
        // Adds without FilterCategoryCommand. A sub-menu with no commands still gets a category,
        // since a count of zero is valid there.
        CategoryAddCommands(strName, arrIds.GetData(), int(arrIds.GetSize()), true);
    }
    return true;
}

// Adds to the named category, making it if needed. Ids that are excluded, unknown to the profile
// or filtered out are skipped without failing the call, and repeats stay until
// GetCategoryCommandCount removes them.
bool CVzCustomizeSite::CategoryAddCommands(LPCTSTR lpszName, const UINT* pIds, int nCount, bool bNoFilter)
{
    CVzCmdProfile* pProfile = GetFrameProfile();
    if (nCount < 0 || (nCount > 0 && !pIds) || !pProfile)
        return false;
    CATEGORY* pCategory = FindCategory(lpszName);
    if (!pCategory)
        pCategory = AddCategory(lpszName, CATEGORY::kOrdinary);
    for (int i = 0; i < nCount; ++i) {
        const UINT nId = pIds[i];
        // The signed test drops 0 and ids from 0x80000000 up before the profile is asked.
        const CVzCmdItem* pItem = int(nId) > 0 && !IsRecentFileOrWindowCommand(nId) ? pProfile->CmdGetPtr(nId) : nullptr;
        if (!pItem || (!bNoFilter && !FilterCategoryCommand(*pItem)))
            continue;
        NODE* pNode = CreateCmdTreeNode(nId, nId);
        pNode->AssignFromCmdItem(*pItem);
        pCategory->m_pTree->InsertNode(pNode, -1, this);
    }
    return true;
}

bool CVzCustomizeSite::BuildAllCommandsCategory()
{
    CVzCmdProfile* pProfile = GetFrameProfile();
    if (!pProfile)
        return false;
    CString strName;
    if (!g_ResourceManager->LoadString(strName, kStrAllCommands) || strName.IsEmpty())
        strName = _T("All commands");
    // Found by kind rather than by name, so a rebuild reuses the category even if the loaded name
    // has changed since; the name is then set again and the old nodes are removed.
    CATEGORY* pCategory = nullptr;
    for (INT_PTR i = 0; i < m_arrCategories.GetSize() && !pCategory; ++i)
        if (m_arrCategories[i]->m_nKind == CATEGORY::kAllCommands)
            pCategory = m_arrCategories[i];
    if (!pCategory)
        pCategory = AddCategory(strName, CATEGORY::kAllCommands);
    pCategory->m_pTree->SetName(strName);
    pCategory->m_pTree->RemoveNodes(0, -1);
    // Sorted by the text without "&", by UTF-16 code units; a text equal to one listed goes before it.
    std::vector<std::pair<CString, const CVzCmdItem*>> sorted;
    std::vector<const CVzCmdItem*> untitled;
    for (POSITION pos = pProfile->GetFirstCmdPosition(); pos;) {
        const CVzCmdItem* pItem = pProfile->GetNextCmd(pos);
        if (!pItem || !FilterCategoryCommand(*pItem))
            continue;
        CString strText;
        pItem->GetPreferredText(strText);
        strText = WithoutAmpersands(strText);
        if (strText.IsEmpty()) {
            untitled.push_back(pItem);
            continue;
        }
        // Finds the first entry not less than the text: with "Copy" and "Paste" listed, "Cut" goes
        // in at index 1. Comparing code units puts capitals before small letters, so "Zoom"
        // precedes "about".
        auto it = std::lower_bound(sorted.begin(), sorted.end(), strText,
                                   [](const std::pair<CString, const CVzCmdItem*>& entry, const CString& text) {
                                       return wcscmp(entry.first.GetString(), text.GetString()) < 0;
                                   });
        sorted.insert(it, {strText, pItem});
    }
    for (const auto& [strText, pItem] : sorted) {
        NODE* pNode = CreateCmdTreeNode(pItem->m_nCmdId, pItem->m_nCmdId);
        pNode->AssignFromCmdItem(*pItem);
        // The node shows the text it was sorted by, in place of the item's own text with its
        // ampersands.
        pNode->SetToolbarText(strText);
        pNode->SetMenuText(strText);
        pCategory->m_pTree->InsertNode(pNode, -1, this);
    }
    // Commands without a text follow the sorted ones in profile order and keep what the item gave
    // them.
    for (const CVzCmdItem* pItem : untitled) {
        NODE* pNode = CreateCmdTreeNode(pItem->m_nCmdId, pItem->m_nCmdId);
        pNode->AssignFromCmdItem(*pItem);
        pCategory->m_pTree->InsertNode(pNode, -1, this);
    }
    return true;
}

bool CVzCustomizeSite::BuildNewMenuCategory()
{
    CVzCmdProfile* pProfile = GetFrameProfile();
    if (!pProfile)
        return false;
    {
        // The helper is confined to this block, so the toolkit's resources are selected just while
        // the menu is read. The command is looked up afterwards because the menu may be what
        // brings it into the profile.
        CVzLocalResourceHelper resources;
        if (!pProfile->UpdateFromMenu(kMenuBarsCommands))
            return false;
    }
    const CVzCmdItem* pItem = pProfile->CmdGetPtr(kCmdNewMenu);
    if (!pItem)
        return false;
    CATEGORY* pCategory = nullptr;
    for (INT_PTR i = 0; i < m_arrCategories.GetSize() && !pCategory; ++i)
        if (m_arrCategories[i]->m_nKind == CATEGORY::kNewMenu)
            pCategory = m_arrCategories[i];
    if (!pCategory)
        pCategory = AddCategory(pItem->m_sMenuText, CATEGORY::kNewMenu);
    // EnumCategories hands this flag to its callback, which can thus leave the category out of a
    // list.
    pCategory->m_bListed = false;
    pCategory->m_pTree->SetName(pItem->m_sMenuText);
    pCategory->m_pTree->RemoveNodes(0, -1);
    NODE* pNode = CreateCmdTreeNode(kCmdNewMenu, kCmdNewMenu);
    pNode->AssignFromCmdItem(*pItem);
    pNode->ModifyStyle(NODE::kStyleDropDown | NODE::kStyleMenuPopup);
    pCategory->m_pTree->InsertNode(pNode, -1, this);
    return true;
}

// Deletes the tree with the category, so pointers obtained earlier from FindCategoryTree or
// GetCategoryTreeAt are no longer valid.
bool CVzCustomizeSite::RemoveCategory(LPCTSTR lpszName)
{
    CATEGORY* pCategory = FindCategory(lpszName);
    if (!pCategory)
        return false;
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i)
        if (m_arrCategories[i] == pCategory)
            m_arrCategories.RemoveAt(i);
    delete pCategory->m_pTree;
    delete pCategory;
    return true;
}

void CVzCustomizeSite::RemoveAllCategories()
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i) {
        delete m_arrCategories[i]->m_pTree;
        delete m_arrCategories[i];
    }
    m_arrCategories.RemoveAll();
}
