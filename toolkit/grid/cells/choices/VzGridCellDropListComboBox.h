// CVzGridCellDropListComboBox: a combo box that cannot be typed into; its value is chosen from the
// list only.
#pragma once

#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

class CVzGridCellDropListComboBox : public CVzGridCellComboBox
{
    DECLARE_SERIAL(CVzGridCellDropListComboBox)
public:
    explicit CVzGridCellDropListComboBox(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // A plain press anywhere on the cell opens its list.
    bool OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags) override;
};
