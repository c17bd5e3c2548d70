// CVzPropertyItem: finishing the item's row in a property grid window.
#include "toolkit/grid/property/model/VzPropertyItem.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

namespace {

// Style bits a row's copy of the value cell never keeps: pressed buttons and the no-editor lock.
constexpr DWORD kRowCellDroppedStyle = 0x11800000;

} // namespace

bool CVzPropertyItem::UpdateGridRow(CVzPropertyGridWnd* pGridWnd, CVzTreeGridCellNode* pNode, CVzGridCell*,
                                    CVzGridCell* pValueCell)
{
    if (!pGridWnd || !pNode)
        return false;
    const bool bExpanded = pGridWnd->IsNodeExpanded(pNode);
    if (bExpanded && !GetFlagBit0()) {
        pGridWnd->ExpandNode(pNode, CVzTreeGridDataProvider::kCollapse, true);
    } else if (!bExpanded && GetFlagBit0()) {
        pGridWnd->LockUpdate(true);
        pGridWnd->ExpandNode(pNode, CVzTreeGridDataProvider::kExpand, true);
        pGridWnd->LockUpdate(false);
    }
    if (pValueCell) {
        pValueCell->ModifyStyle(0, kRowCellDroppedStyle);
        pValueCell->ModifyStyleEx(0, kVzCellStyleExValueHidden);
        if (pGridWnd->GetSafeHwnd()) {
            const CSize size = pValueCell->MeasureCell(pGridWnd);
            int nExtent = 0;
            pNode->GetExtent(nExtent, 0);
            if (nExtent < size.cy)
                pNode->SetExtent(size.cy, 0);
        }
    }
    return pGridWnd->RefreshCheckBoxes(this, false);
}
