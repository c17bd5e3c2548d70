// What the customize dialog's pages share.
#include "toolkit/bars/customize/VzCustomizePageSync.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"

void VzCustomizeSyncChildren(CWnd& page, WPARAM wParam, LPARAM lParam)
{
    for (CWnd* pChild = page.GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
        pChild->SendMessage(CVzCustomizeSite::g_nMsgSyncContent, wParam, lParam);
}

void VzCustomizeFillCommandList(CVzCustomizeCommandListBox& list, CVzCustomizeCmdTreeNode* pCategory)
{
    list.ResetList();
    if (!pCategory)
        return;
    for (INT_PTR i = 0; i < pCategory->GetNodeCount(); ++i) {
        CVzCustomizeCmdTreeNode* pNode = pCategory->GetNodeAt(i);
        // A node without a command stands for a separator.
        list.AddNode(int(pNode->GetCmdID(false)) > 0 ? pNode : nullptr);
    }
}
