/*
 * Ties one report row to its preview cell, the only thing the item owns; the grid is merely
 * pointed to. The preview cell is made on request, loaded from an archive or cloned from another
 * item. All three paths need a report grid, because its data provider must be set on the cell.
 * Loading and assigning therefore give no preview cell until SetReportGrid has run.
 */
#include "toolkit/grid/report/VzReportGridItem.h"

#include "toolkit/grid/report/VzReportGridDataProvider.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

IMPLEMENT_SERIAL(CVzReportGridItem, CVzTreeGridCellNode, 1 | VERSIONABLE_SCHEMA)

CVzReportGridItem::CVzReportGridItem(CVzGridDataProvider* pDataProvider) : CVzTreeGridCellNode(pDataProvider)
{
}

CVzReportGridItem::~CVzReportGridItem()
{
    if (m_pPreviewCell)
        stat_DestroyAndFree(m_pPreviewCell, nullptr);
}

int CVzReportGridItem::GetItemRowIndex(bool bCountHidden) const
{
    // Without grouping, a row with a parent is numbered by its place among its siblings; otherwise
    // by its row among all nodes.
    if (m_pReportGrid && m_pReportGrid->GetSortOrder().GetGroupCount() == 0 && GetParent())
        return GetSiblingIndex(true);
    return GetRowIndex(false, bCountHidden);
}

void CVzReportGridItem::FreePreviewCell()
{
    if (!m_pPreviewCell)
        return;
    CVzGridCell* pCell = m_pPreviewCell;
    // Cleared before the cell is destroyed, so the member never points at a dying cell.
    m_pPreviewCell = nullptr;
    stat_DestroyAndFree(pCell, nullptr);
}

CVzGridCell* CVzReportGridItem::GetPreviewCell(CRuntimeClass* pClass)
{
    if (m_pPreviewCell || !pClass || !m_pReportGrid)
        return m_pPreviewCell;
    CVzGridCell* pCell = stat_InstantiateCell(pClass, nullptr, false);
    if (!pCell)
        return nullptr;
    pCell->SetDataProvider(m_pReportGrid->GetReportDataProvider());
    pCell->ModifyStyleEx(0, kVzCellStyleExEmpty);
    m_pPreviewCell = pCell;
    return pCell;
}

void CVzReportGridItem::Serialize(CArchive& ar)
{
    CVzGCE<CVzGridCell>::Serialize(ar);
    if (ar.IsStoring()) {
        // The flag tells the loader whether a cell record follows, so both branches must keep this
        // order.
        ar << DWORD(m_pPreviewCell ? 1 : 0);
        if (m_pPreviewCell)
            stat_StoreCell(m_pPreviewCell, ar, true);
        return;
    }
    FreePreviewCell();
    DWORD dwHasPreview = 0;
    ar >> dwHasPreview;
    if (!dwHasPreview)
        return;
    CVzGridCell* pCell = stat_LoadCell(ar, nullptr, true);
    if (!pCell)
        return;
    if (!m_pReportGrid) {
        stat_DestroyAndFree(pCell, nullptr);
        return;
    }
    pCell->SetDataProvider(m_pReportGrid->GetReportDataProvider());
    m_pPreviewCell = pCell;
}

void CVzReportGridItem::Assign(const CVzGridCell& other)
{
    FreePreviewCell();
    CVzTreeGridCellNode::Assign(other);
    const auto* pOther = dynamic_cast<const CVzReportGridItem*>(&other);
    if (!pOther || !pOther->m_pPreviewCell || !m_pReportGrid)
        return;
    // The clone is given this item's provider, since the other item may belong to another grid.
    m_pPreviewCell = pOther->m_pPreviewCell->Clone(nullptr);
    if (m_pPreviewCell)
        m_pPreviewCell->SetDataProvider(m_pReportGrid->GetReportDataProvider());
}

bool CVzReportGridItem::ExtraSpace(bool bSet, bool bBefore, int& nValue)
{
    if (bSet || !m_pReportGrid)
        return false;
    // The grids read a line's space with bBefore clear as the space above it.
    nValue = m_pReportGrid->GetItemExtraSpace(this, bBefore);
    return true;
}
