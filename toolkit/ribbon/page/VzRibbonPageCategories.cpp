// CVzRibbonPage section: what the customize site offers for the page's node tree: the keyboard table
// "Default" and the command categories, one per tab page (and per group straight under the root)
// holding the commands below it, for the customize and keyboard pages.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/res/RibbonResources.h"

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
    } else if (const UINT nCmdId = pNode->GetCmdID(false); int(nCmdId) > 0) {
        // The site leaves out what its profile lacks and what may not be customized.
        m_customizeSite.CategoryAddCommands(strCategory, &nCmdId, 1, false);
    }
    for (INT_PTR i = 0; i < pNode->GetNodeCount(); ++i)
        RegisterCommandCategories(pNode->GetNodeAt(i), strCategory);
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
