// What the customize dialog's pages share.
#include "toolkit/bars/customize/VzCustomizePageSync.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"

// Passes the content message on to a page's direct child windows and shows a category's commands
// in a list, so the pages that display commands fill them the same way.
void VzCustomizeSyncChildren(CWnd& page, WPARAM wParam, LPARAM lParam)
{
    for (CWnd* pChild = page.GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
        pChild->SendMessage(CVzCustomizeSite::g_nMsgSyncContent, wParam, lParam);
}

CVzCustomizeCmdTreeNode* VzCustomizeShowCategory(CWnd& page, DWORD_PTR dwSelectedData, bool bSelected,
                                                 CVzCustomizeCommandListBox& list)
{
    page.SetDlgItemText(IDC_VZ_CUSTOMIZE_DESCRIPTION, _T(""));
    // The item data is trusted to be a node pointer stored by the page's category enumeration;
    // with no selection it is ignored and the list ends up empty.
    auto* pCategory = bSelected ? reinterpret_cast<CVzCustomizeCmdTreeNode*>(dwSelectedData) : nullptr;
    list.SetRedraw(FALSE);
    list.ResetList();
    // The category's commands, a node without a command standing for a separator.
    for (INT_PTR i = 0; pCategory && i < pCategory->GetNodeCount(); ++i)
        pCategory->GetNodeAt(i)->AddToListBox(list, -1, true, false);
    // Turning redraw back on does not repaint what changed meanwhile, hence the Invalidate.
    list.SetRedraw(TRUE);
    list.Invalidate();
    return pCategory;
}
