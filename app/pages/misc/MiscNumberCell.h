// CMiscNumberCell: the value cell of a number row of the miscellaneous parameters page. It shows its
// number grouped as the locale writes it; typed text becomes the number only when it reads one way
// (GroupedNumber.h), else the cell keeps the text as typed, for the page to refuse on Set rather than
// write a number the user did not mean.
#pragma once

#include "app/pages/misc/GroupedNumber.h"
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"

class CMiscNumberCell : public CVzGridCellNumber
{
    DECLARE_SERIAL(CMiscNumberCell)
public:
    explicit CMiscNumberCell(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    void SetText(LPCTSTR pszText, bool bFlag) override;

    // The number the cell holds; false while it holds a text that is no number.
    bool GetNumber(double& value) const;
    NumberSeparators GetSeparators() const;
};
