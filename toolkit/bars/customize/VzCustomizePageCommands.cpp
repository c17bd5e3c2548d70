// The customize dialog's commands page.
#include "toolkit/bars/customize/VzCustomizePageCommands.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizePageSync.h"
#include "toolkit/core/commands/VzCmdItem.h"

// Fills one list with the site's command categories, a second with the commands of the selected
// category, and shows the selected command's status tip. The site's content message drives the
// refill: OnSyncContent empties both lists, has the site report its categories through
// OnCustomizeEnumCategory, then runs OnFillCommands. Each category row carries its tree node
// pointer as item data, and OnFillCommands turns the selection back into that node.
IMPLEMENT_DYNCREATE(CVzCustomizePageCommands, CVzResPP)

BEGIN_MESSAGE_MAP(CVzCustomizePageCommands, CVzResPP)
    ON_LBN_SELCHANGE(IDC_VZ_CUSTOMIZE_CATEGORIES, OnFillCommands)
    ON_LBN_SELCHANGE(IDC_VZ_CUSTOMIZE_COMMANDS, OnSelectCommand)
    ON_REGISTERED_MESSAGE(CVzCustomizeSite::g_nMsgSyncContent, OnSyncContent)
END_MESSAGE_MAP()

CVzCustomizePageCommands::CVzCustomizePageCommands()
    : CVzResPP(IDD_VZ_CUSTOMIZE_COMMANDS, IDS_VZ_CUSTOMIZE_PAGE_COMMANDS)
{
}

void CVzCustomizePageCommands::DoDataExchange(CDataExchange* pDX)
{
    CVzResPP::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_CATEGORIES, m_wndCategories);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_COMMANDS, m_wndCommands);
}

BOOL CVzCustomizePageCommands::OnInitDialog()
{
    CVzResPP::OnInitDialog();
    // OnSyncContent works on the list controls, so the message must follow the base call, where
    // dialog set-up attaches them through DoDataExchange.
    SendMessage(CVzCustomizeSite::g_nMsgSyncContent);
    return TRUE;
}

bool CVzCustomizePageCommands::OnCustomizeEnumCategory(int nIndex, CVzCustomizeCmdTreeNode* pTree, bool /*bListed*/)
{
    // InsertString keeps the position asked for even in a sorted list box.
    const int nItem = m_wndCategories.InsertString(nIndex, pTree->GetName());
    if (nItem >= 0)
        m_wndCategories.SetItemData(nItem, DWORD_PTR(pTree));
    return true;
}

LRESULT CVzCustomizePageCommands::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    m_wndCategories.ResetContent();
    m_wndCommands.ResetList();
    m_pCategory = nullptr;
    if (CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd))
        pSite->EnumCategories(*this);
    m_wndCategories.SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the command list has to be filled by a direct call.
    OnFillCommands();
    VzCustomizeSyncChildren(*this, wParam, lParam);
    return 1;
}

void CVzCustomizePageCommands::OnFillCommands()
{
    const int nCategory = m_wndCategories.GetCurSel();
    m_pCategory = VzCustomizeShowCategory(*this, nCategory >= 0 ? m_wndCategories.GetItemData(nCategory) : 0,
                                          nCategory >= 0, m_wndCommands);
}

void CVzCustomizePageCommands::OnSelectCommand()
{
    // Stays empty when there is no selected node, site or command item, which wipes the previous
    // description.
    CString strTip;
    if (const CVzCustomizeCmdTreeNode* pNode = m_wndCommands.GetSelectedNode())
        if (CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd))
            if (const CVzCmdItem* pItem = pSite->GetCmdItem(pNode->GetCmdID(false)))
                strTip = pItem->m_sTipStatus;
    SetDlgItemText(IDC_VZ_CUSTOMIZE_DESCRIPTION, strTip);
}
