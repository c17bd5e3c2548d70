// CVzGridCellButtonMessageSender: a button cell that reports its press to the meter-information view
// as a grid action. The action code is the cell's user data, one of the base members every copy of the
// cell carries, so the grid's copies of the cell send the same action.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellButton.h"

class CVzGridCellButtonMessageSender : public CVzGridCellButton
{
    DECLARE_SERIAL(CVzGridCellButtonMessageSender)
public:
    explicit CVzGridCellButtonMessageSender(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The toolkit's press first, then the action; a read-only or disabled button is not pressed.
    void OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton) override;
};
