/*
 * Adapts the property grid to the view: applied values become defaults, the first row can be
 * focused, and sorting can be switched off.
 */
#include "app/meterinfo/VzPropertyGridCtrlMeterInfo.h"

#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"
#include "toolkit/grid/property/model/VzPropertyItem.h"
#include "toolkit/grid/tree/VzTreeGridCellNode.h"

void CVzPropertyGridCtrlMeterInfo::OnItemValueApplied(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem)
{
    CVzPropertyGridCtrl::OnItemValueApplied(pGridWnd, pItem);
    // Edits applied before both the store and the view are attached keep their old default.
    if (m_pStore != nullptr && m_pView != nullptr && pItem != nullptr)
        pItem->ResetDefaultFromValue();
}

void CVzPropertyGridCtrlMeterInfo::FocusFirstRow()
{
    CVzPropertyGridWnd* pGridWnd = GetActiveGridWnd();
    CVzTreeGridCellNode* pRoot = pGridWnd != nullptr ? pGridWnd->GetRootNode() : nullptr;
    if (pRoot != nullptr && pRoot->GetChildCount() > 0)
        pGridWnd->FocusNode(pRoot->GetChildAt(0), true);
}

void CVzPropertyGridCtrlMeterInfo::KeepStoreOrder()
{
    // Clears just the two sorting bits; the window's other view flags keep their values.
    if (CVzPropertyGridWnd* pGridWnd = GetActiveGridWnd())
        pGridWnd->m_nViewFlags &=
            static_cast<BYTE>(~(CVzPropertyGridWnd::kViewSortCategories | CVzPropertyGridWnd::kViewSortValues));
}
