// The ribbon options dialog's page list.
#include "toolkit/ribbon/options/VzRibbonOptionsTabsWnd.h"

#include "toolkit/ribbon/options/VzRibbonOptionsDialog.h"
#include "toolkit/ribbon/options/VzRibbonOptionsPage.h"

// Keeps one gallery item per options page, with the page's pointer as the item's data: a page is
// found by comparing that data and shown by casting it back. The items sit under a single group,
// the root's first child, which the first added page creates. A selection made through SelectPage
// ends in OnSelectionChanged, which asks the parent dialog to show the page.
IMPLEMENT_DYNCREATE(CVzRibbonOptionsTabsWnd, CVzRibbonGalleryWnd)

namespace {

using ITEM = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;

} // namespace

void CVzRibbonOptionsTabsWnd::PreSubclassWindow()
{
    CVzRibbonGalleryWnd::PreSubclassWindow();
    RemoveAllPages();
    // The nonzero last argument makes MFC follow the style change with SetWindowPos, so the frame
    // is recalculated for the new border.
    ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    ModifyToolBoxStyle(kTabsStyle, 0, false);
}

LRESULT CVzRibbonOptionsTabsWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        RemoveAllPages();
    return CVzRibbonGalleryWnd::WindowProc(message, wParam, lParam);
}

ITEM* CVzRibbonOptionsTabsWnd::FindPageItem(const CVzRibbonOptionsPage* pPage)
{
    ITEM* pGroup = GetRootItem()->GetFirstChild();
    if (!pPage || !pGroup)
        return nullptr;
    for (ITEM* pItem = pGroup->GetFirstChild(); pItem; pItem = pItem->GetNextSibling())
        if (pItem->GetData() == DWORD_PTR(pPage))
            return pItem;
    return nullptr;
}

bool CVzRibbonOptionsTabsWnd::AddPage(CVzRibbonOptionsPage* pPage, const CVzCmdIcon* pIcon, bool bSelect)
{
    if (!pPage || FindPageItem(pPage))
        return false;
    ITEM* pGroup = GetRootItem()->GetFirstChild();
    if (!pGroup) {
        pGroup = InsertItem(nullptr, _T("Gallery group"), nullptr, -1, false);
        if (!pGroup)
            return false;
        ExpandGroup(pGroup, 2, false, false);
        ActivateItem(pGroup, false, false);
    }
    ITEM* pItem = InsertItem(pGroup, pPage->GetPageCaption(), pIcon, -1, false);
    if (!pItem)
        return false;
    pItem->SetData(DWORD_PTR(pPage));
    // Only marks the item. Unlike SelectPage, this does not itself call OnSelectionChanged, so the
    // dialog is not asked here to show the page.
    if (bSelect)
        pItem->ModifyFlags(ITEM::kSelected, 0);
    return true;
}

int CVzRibbonOptionsTabsWnd::FindPage(const CVzRibbonOptionsPage* pPage)
{
    ITEM* pItem = FindPageItem(pPage);
    // A listed page whose item is hidden also gives -1, since the index counts visible items only.
    return pItem && (pItem->GetFlags() & ITEM::kVisible) ? pItem->GetSiblingIndex(true) : -1;
}

bool CVzRibbonOptionsTabsWnd::SelectPage(CVzRibbonOptionsPage* pPage)
{
    ITEM* pItem = FindPageItem(pPage);
    if (!pItem)
        return false;
    pItem->ModifyFlags(ITEM::kSelected, 0);
    // Called directly, with no old item, so the dialog is asked to show the page even if its item
    // was selected already.
    OnSelectionChanged(nullptr, pItem);
    if (m_hWnd)
        Invalidate();
    return true;
}

void CVzRibbonOptionsTabsWnd::RemoveAllPages()
{
    RemoveAllItems(false);
}

void CVzRibbonOptionsTabsWnd::OnSelectionChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew)
{
    CVzRibbonGalleryWnd::OnSelectionChanged(pOld, pNew);
    // Without a window there is no parent to ask, so a selection made that early reaches only the
    // base class.
    if (!pNew || !m_hWnd)
        return;
    if (auto* pDialog = DYNAMIC_DOWNCAST(CVzRibbonOptionsDialog, GetParent()))
        pDialog->ShowPage(reinterpret_cast<CVzRibbonOptionsPage*>(pNew->GetData()));
}
