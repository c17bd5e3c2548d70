// CVzReportGridItem: one row of a report grid, a record or a group row the data provider built above
// the records. A tree-grid node that knows its report grid and may own a preview cell, whose text the
// grid shows in a band under the row.
#pragma once

#include "toolkit/grid/tree/VzTreeGridCellNode.h"

class CVzReportGridWnd;

class CVzReportGridItem : public CVzTreeGridCellNode
{
    DECLARE_SERIAL(CVzReportGridItem)
public:
    explicit CVzReportGridItem(CVzGridDataProvider* pDataProvider = nullptr);
    // Frees the preview cell.
    ~CVzReportGridItem() override;

    // The item's row in the store past the header: its place among its parent's children while the
    // grid groups by nothing, else its row among all nodes.
    virtual int GetItemRowIndex(bool bCountHidden = true) const;
    virtual void FreePreviewCell();
    // The preview cell; with a class one is made when missing (null without a report grid, which
    // owns the cell's texts).
    virtual CVzGridCell* GetPreviewCell(CRuntimeClass* pClass = nullptr);

    CVzReportGridWnd* GetReportGrid() const { return m_pReportGrid; }
    void SetReportGrid(CVzReportGridWnd* pGrid) { m_pReportGrid = pGrid; }

    // The extent layer, then a flag and the preview cell with its class record. Without a report grid
    // a stored preview cell is read and dropped, so that the archive stays in step.
    void Serialize(CArchive& ar) override;
    // The node part, and a copy of the other item's preview cell (none without a report grid).
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // Read from the report grid; never written.
    bool ExtraSpace(bool bSet, bool bBefore, int& nValue) override;

private:
    CVzGridCell* m_pPreviewCell = nullptr;
    CVzReportGridWnd* m_pReportGrid = nullptr;
};
