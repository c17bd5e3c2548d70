// CVzGridCellDropListComboBox: a combo box that cannot be typed into; its value is chosen from the
// list only.
#pragma once

#include "VzGridCellComboBox.h"

class CVzGridCellDropListComboBox : public CVzGridCellComboBox
{
    DECLARE_SERIAL(CVzGridCellDropListComboBox)
public:
    explicit CVzGridCellDropListComboBox(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
};
