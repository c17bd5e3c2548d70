// Building a menu from a command tree: each child node of the given node becomes an item (a group
// start adds a separator before it, a hidden node adds nothing), nodes with children become sub-menus
// built the same way, and a recent-file node marks where the recent files go. A node may fill its item
// itself; field, colour and undo-redo nodes get their pickers as drop-downs (VzPopupMenuNodePopups.h).
//
// Sections: the menu, one item, one text field.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/menus/build/VzPopupMenuNodePopups.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;
using NODE = CVzCustomizeCmdTreeNode;

// The colour node's buttons of its colour menu.
constexpr DWORD kNodeDefaultColorButton = 0x10000, kNodeCustomColorButton = 0x20000;

bool IsRecentFileCmd(UINT nId)
{
    return nId >= CVzPopupMenuWnd::kFirstRecentFileCmd && nId <= CVzPopupMenuWnd::kLastRecentFileCmd;
}

} // namespace

// ---- The menu ----

bool CVzPopupMenuWnd::BuildFromCmdTreeNode(HWND hWndCmdTarget, CVzCustomizeCmdTreeNode* pNode, bool bRoot)
{
    m_pCmdNode = pNode;
    if (hWndCmdTarget)
        m_hWndCmdTarget = hWndCmdTarget;
    DestroyAllItems();
    if (!pNode)
        return true;
    SetRoot(bRoot);
    // Outside customize mode recent-file nodes are placeholders for the recent-file list; in it they are
    // items like the others.
    const bool bCustomizeMode = CVzMenuNodeSite::stat_For(m_hWndCmdTarget).IsCustomizeMode();
    int nPlaceholderPos = -1;
    for (INT_PTR nChild = 0; nChild < pNode->GetNodeCount(); ++nChild) {
        NODE* pChild = pNode->GetNodeAt(nChild);
        if (pChild->GetStyle() & NODE::kStyleHidden)
            continue;
        if ((pChild->GetStyle() & NODE::kStyleGroupStart) &&
            !(ItemGetCount() > 0 && m_arrItems[ItemGetCount() - 1].IsSeparator()))
            ItemInsert(0, -1);
        if (!bCustomizeMode && IsRecentFileCmd(pChild->GetCmdID(true))) {
            if (nPlaceholderPos < 0)
                nPlaceholderPos = ItemGetCount();
            continue;
        }
        ITEM item(this);
        item.m_hWndCmdTarget = m_hWndCmdTarget;
        bool bFilledByNode = false;
        // What the node's own hook filled stays as the hook left it.
        if (item.InitFromCmdTreeNode(m_hWndCmdTarget, pChild, ItemGetCount(), this, &bFilledByNode) &&
            !bFilledByNode && !item.IsSeparator()) {
            // Colour menus and undo-redo lists have no items of their own to build.
            const bool bOwnContent = (pChild->GetStyle() & (NODE::kStyleColor | NODE::kStyleUndoRedo)) != 0;
            if (item.IsSubMenu() && item.m_pSubMenu && !item.IsInplaceEdit() && !bOwnContent) {
                item.m_pSubMenu->SetCmdTarget(m_hWndCmdTarget);
                item.m_pSubMenu->BuildFromCmdTreeNode(m_hWndCmdTarget, pChild, false);
                item.m_pSubMenu->SetParentMenu(this);
            }
            const CVzCmdItem* pCmdItem = item.GetCmdItem();
            if (!item.IsSubMenu() && pCmdItem)
                item.m_sAccelText = pCmdItem->m_sAccelText;
            item.m_sText = pChild->GetMenuText(pCmdItem);
            item.UpdateAccessChar();
            item.MeasureItem();
        }
        m_arrItems.Add(item);
    }
    if (nPlaceholderPos >= 0) {
        const int nBefore = ItemGetCount();
        if (!ExpandRecentFileList(nPlaceholderPos))
            return false;
        // No recent file: the group separators of both sides would meet.
        if (ItemGetCount() == nBefore && nPlaceholderPos > 0 && nPlaceholderPos < ItemGetCount() &&
            m_arrItems[nPlaceholderPos - 1].IsSeparator() && m_arrItems[nPlaceholderPos].IsSeparator())
            m_arrItems.RemoveAt(nPlaceholderPos);
    }
    PrepareItems();
    return true;
}

// ---- One item ----

bool CVzPopupMenuWnd::MENUITEMDATA::InitFromCmdTreeNode(HWND hWndCmdTarget, CVzCustomizeCmdTreeNode* pNode,
                                                        int nPos, CVzPopupMenuWnd* pParentMenu,
                                                        bool* pbFilledByNode)
{
    m_nPosition = nPos;
    if (pbFilledByNode)
        *pbFilledByNode = false;
    if (!pNode)
        return false;
    if (pNode->OnMenuItemFill(*this, hWndCmdTarget, nPos, pParentMenu)) {
        if (pbFilledByNode)
            *pbFilledByNode = true;
        return true;
    }
    const DWORD dwStyle = pNode->GetStyle();
    if (dwStyle & NODE::kStyleBold)
        m_nFlagsA |= kA_Bold;
    if (dwStyle & NODE::kStyleLarge)
        m_nFlagsB |= kB_Large;
    m_sExtendedText = pNode->GetDescription();
    m_hWndCmdTarget = hWndCmdTarget;
    if (dwStyle & NODE::kStyleColor) {
        // A colour node opens a colour menu whose colours and button texts the customize site may give.
        CVzPopupMenuWnd* pColorMenu =
            stat_InstantiateForWindow(hWndCmdTarget, RUNTIME_CLASS(CVzPopupColorMenuWnd), 0, 0);
        auto* pColors = DYNAMIC_DOWNCAST(CVzPopupColorMenuWnd, pColorMenu);
        if (!pColors) {
            delete pColorMenu;
            return false;
        }
        pColors->SetCmdTarget(hWndCmdTarget);
        pColors->SetParentMenu(pParentMenu);
        pColors->SetCmdNode(pNode);
        if (!pNode->GetCaption().IsEmpty())
            pColors->SetCaptionText(pNode->GetCaption());
        pColors->m_nOptions =
            BYTE(((dwStyle & kNodeDefaultColorButton) ? CVzPopupColorMenuWnd::kShowDefaultButton : 0) |
                 ((dwStyle & kNodeCustomColorButton) ? CVzPopupColorMenuWnd::kShowCustomButton : 0));
        CVzMenuNodeSite& site = CVzMenuNodeSite::stat_For(hWndCmdTarget);
        site.GetColorButtonColors(*pNode, pColors->m_clrSelected, true);
        site.GetColorButtonColors(*pNode, pColors->m_clrDefault, false);
        site.QueryColorDefaultText(*pNode, pColors->m_sDefaultButtonText);
        site.QueryColorCustomText(*pNode, pColors->m_sCustomButtonText);
        CVzCmdIcon icon;
        if (site.RenderNodeColorIcon(*pNode, pColors->m_clrSelected, icon) && !icon.IsEmpty())
            m_icon = icon;
        m_pCmdNode = pNode;
        m_pSubMenu = pColors;
        m_nCmdId = kCmdSubMenu;
        if (const CVzCmdItem* pCmdItem = GetCmdItem())
            m_sAccelText = pCmdItem->m_sAccelText;
        MeasureItem();
        return true;
    }
    if (dwStyle & NODE::kStyleUndoRedo) {
        CVzPopupMenuWnd* pUndoRedo = VzPopupMenuNodePopups::CreateUndoRedoPopup(*pNode, hWndCmdTarget);
        if (!pUndoRedo)
            return false;
        pUndoRedo->SetParentMenu(pParentMenu);
        m_pCmdNode = pNode;
        m_pSubMenu = pUndoRedo;
        m_nCmdId = kCmdSubMenu;
        const CVzCmdItem* pCmdItem = GetCmdItem();
        m_sText = pNode->GetMenuText(pCmdItem);
        if (pCmdItem)
            m_sAccelText = pCmdItem->m_sAccelText;
        MeasureItem();
        return true;
    }
    if (dwStyle & NODE::kStyleTextField)
        return InitTextField(hWndCmdTarget, *pNode, pParentMenu);
    if (pNode->GetNodeCount() > 0 || (dwStyle & NODE::kStyleDropDown)) {
        m_pCmdNode = pNode;
        if (!CreateSubMenu())
            return false;
        m_pSubMenu->SetParentMenu(pParentMenu);
        m_pSubMenu->SetCmdNode(pNode);
        if (!pNode->GetCaption().IsEmpty())
            m_pSubMenu->SetCaptionText(pNode->GetCaption());
        m_nCmdId = kCmdSubMenu;
        m_sText = pNode->GetMenuText(GetCmdItem());
        MeasureItem();
        return true;
    }
    const int nCmdId = int(pNode->GetCmdID(true));
    if (nCmdId == 0) {
        SetSeparator(nPos);
        return true;
    }
    if (nCmdId < 0)
        return false;
    m_pCmdNode = pNode;
    m_nCmdId = nCmdId;
    const CVzCmdItem* pCmdItem = GetCmdItem();
    m_sText = pNode->GetMenuText(pCmdItem);
    if (pCmdItem)
        m_sAccelText = pCmdItem->m_sAccelText;
    pNode->OnMenuItemFilled(*this, hWndCmdTarget, nPos, pParentMenu);
    MeasureItem();
    return true;
}

// ---- One text field ----

bool CVzPopupMenuWnd::MENUITEMDATA::InitTextField(HWND hWndCmdTarget, CVzCustomizeCmdTreeNode& node,
                                                  CVzPopupMenuWnd* pParentMenu)
{
    // An in-place edit item bound to the node's current text; a combo or date field also drops down
    // its list or calendar as the item's sub-menu.
    const DWORD dwStyle = node.GetStyle();
    CVzPopupMenuWnd* pDropDown = nullptr;
    if (dwStyle & NODE::kStyleComboField)
        pDropDown = VzPopupMenuNodePopups::CreateComboPopup(node, hWndCmdTarget);
    else if (dwStyle & NODE::kStyleDateField)
        pDropDown = VzPopupMenuNodePopups::CreateDatePopup(node, hWndCmdTarget);
    if (pDropDown) {
        pDropDown->SetParentMenu(pParentMenu);
        if (!node.GetCaption().IsEmpty())
            pDropDown->SetCaptionText(node.GetCaption());
        m_pSubMenu = pDropDown;
        m_nCmdId = kCmdSubMenu;
    } else if (dwStyle & (NODE::kStyleComboField | NODE::kStyleDateField)) {
        return false;
    } else {
        if (int(node.GetCmdID(true)) <= 0)
            return false;
        m_nCmdId = int(node.GetCmdID(true));
    }
    m_pCmdNode = &node;
    CVzMenuNodeSite::stat_For(hWndCmdTarget).QueryNodeFieldText(node, node.m_sExtraText);
    m_pBoundValue = &node.m_sExtraText;
    m_pfnValidate = VzPopupMenuNodePopups::ValidateFieldText;
    m_pfnCommit = VzPopupMenuNodePopups::CommitFieldText;
    m_pfnMessage = VzPopupMenuNodePopups::FieldEditMessage;
    m_pHandlerCookie = &node;
    m_nEditWidth = node.GetFieldWidth();
    m_nInplaceFlags = (dwStyle & NODE::kStyleReadOnly) ? 0 : kEditAllowed;
    m_nFlagsA |= kA_Displayed;
    m_sAccelText.Empty();
    MeasureItem();
    return true;
}
