// CVzRibbonPage section: what the customize site offers for the page's node tree: the keyboard table
// "Default" and the command categories, one per tab page (and per group straight under the root)
// holding the commands below it, for the customize and keyboard pages.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/res/RibbonResources.h"

namespace {

// The image size a command list shows.
constexpr int kCategoryIconSize = 16;

// A node a command list shows as a command: no tab page or group, and no node that keeps out of lists.
bool IsListedCommand(CVzCustomizeCmdTreeNode& node)
{
    if (node.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeTabPage)) || node.IsKindOf(RUNTIME_CLASS(CVzRibbonNodeGroup)))
        return false;
    CString strText;
    return node.QueryDisplayTextAndIcon(nullptr, nullptr, nullptr, strText, nullptr);
}

// Counts the subtree's nodes that carry the id, and among them the listed commands.
void CountNodesOfCommand(CVzCustomizeCmdTreeNode& node, UINT nCmdId, int& nNodes, int& nCommands)
{
    if (node.GetCmdID(false) == nCmdId || node.GetCmdID(true) == nCmdId) {
        ++nNodes;
        nCommands += IsListedCommand(node) ? 1 : 0;
    }
    for (INT_PTR i = 0; i < node.GetNodeCount(); ++i)
        CountNodesOfCommand(*node.GetNodeAt(i), nCmdId, nNodes, nCommands);
}

} // namespace

CString CVzRibbonPage::stat_TabCategoryText(const CVzCustomizeCmdTreeNode& node)
{
    CString strFormat;
    if (!g_ResourceManager->LoadString(strFormat, kIdsRibbonOptionsTabFormat) || strFormat.IsEmpty())
        strFormat = _T("%s Tab");
    CString strText = node.GetOwnToolbarText();
    if (strText.IsEmpty())
        strText = node.GetOwnMenuText();
    CString strCategory;
    strCategory.Format(strFormat, strText.GetString());
    return strCategory;
}

void CVzRibbonPage::RegisterCommandCategories(CVzCustomizeCmdTreeNode* pNode, LPCTSTR lpszCategory)
{
    if (!pNode || IsPopupPage())
        return;
    CString strCategory = lpszCategory ? lpszCategory : _T("");
    const bool bGroup = pNode->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeGroup));
    if (strCategory.IsEmpty() || bGroup) {
        if (pNode->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeTabPage)) || (bGroup && pNode->GetParent() == m_pRootNode))
            strCategory = stat_TabCategoryText(*pNode);
    } else if (const UINT nCmdId = pNode->GetCmdID(false); int(nCmdId) > 0 && m_hWnd) {
        // Only what a command list would show: launchers and the tree's structure stay out.
        const LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
        const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nCmdId) : nullptr;
        CString strText;
        CVzCmdIcon icon;
        if (pItem && pNode->QueryDisplayTextAndIcon(lpszProfile, &m_customizeSite, pItem, strText, &icon,
                                                    kCategoryIconSize, kCategoryIconSize))
            m_customizeSite.CategoryAddCommands(strCategory, &nCmdId, 1, false);
    }
    for (INT_PTR i = 0; i < pNode->GetNodeCount(); ++i)
        RegisterCommandCategories(pNode->GetNodeAt(i), strCategory);
}

bool CVzRibbonPage::IsTreeStructureCommand(UINT nCmdId) const
{
    if (!m_pRootNode || int(nCmdId) <= 0)
        return false;
    int nNodes = 0, nCommands = 0;
    CountNodesOfCommand(*m_pRootNode, nCmdId, nNodes, nCommands);
    return nNodes > 0 && nCommands == 0;
}

void CVzRibbonPage::RebuildKeysAndCategories()
{
    m_customizeSite.RemoveAccelTables(0);
    m_customizeSite.RemoveAllCategories();
    if (!m_pRootNode || IsPopupPage())
        return;
    m_customizeSite.AddAccelTable(kDefaultAccelTable, true);
    RegisterCommandCategories(m_pRootNode, nullptr);
    // Each category without repeated commands, "All commands" after them.
    for (int i = 0; i < m_customizeSite.GetCategoryCount(); ++i)
        m_customizeSite.GetCategoryCommandCount(m_customizeSite.GetCategoryTreeAt(i)->GetName());
    m_customizeSite.BuildAllCommandsCategory();
    m_customizeSite.GetTotalCategoryCommandCount();
    m_customizeSite.SyncAccelTables(true);
}
