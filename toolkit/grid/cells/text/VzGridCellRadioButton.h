// CVzGridCellRadioButton: a text cell with a radio mark; the mark is the style word's checked bit.
#pragma once

#include "toolkit/grid/cells/text/VzCheckState.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellRadioButton : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellRadioButton)
public:
    explicit CVzGridCellRadioButton(CVzGridDataProvider* pDataProvider = nullptr);

    // VT_UI4 with 0 or 1.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    int GetCheck() const { return (GetStyle() & kVzCheckChecked) ? kVzChecked : kVzUnchecked; }
};
