/*
 * Turns an interface bit mask into a list of check boxes and back. Each item carries its bit as
 * item data, which is how reading finds the bit again without relying on names or order.
 */
#include "app/dialogs/InterfaceTree.h"

#include "app/link/AppLink.h"

void FillInterfaceTree(CTreeCtrl& tree, DWORD mask)
{
    // Switching the check-box style off and on rebuilds the state images.
    tree.ModifyStyle(TVS_CHECKBOXES, 0);
    tree.ModifyStyle(0, TVS_CHECKBOXES);
    tree.DeleteAllItems();
    CAppLink& link = GetAppLink();
    const uint32_t supported = link.GetSupportedInterfaces();
    // With supported at 5 the loop tries 1, 2 and 4, adds items for 1 and 4, and ends at 8. The
    // test for 0 ends it once the top bit has been shifted out.
    for (uint32_t bit = 1; bit != 0 && bit <= supported; bit <<= 1) {
        if ((supported & bit) == 0)
            continue;
        const HTREEITEM item = tree.InsertItem(link.GetInterfaceName(bit));
        if (item == nullptr)
            continue;
        tree.SetItemData(item, bit);
        tree.SetCheck(item, (mask & bit) != 0);
    }
}

void ReadInterfaceTree(CTreeCtrl& tree, DWORD& mask)
{
    for (HTREEITEM item = tree.GetFirstVisibleItem(); item != nullptr; item = tree.GetNextVisibleItem(item)) {
        const DWORD bit = static_cast<DWORD>(tree.GetItemData(item));
        if (bit == 0)
            continue;
        if (tree.GetCheck(item))
            mask |= bit;
        else
            mask &= ~bit;
    }
}
