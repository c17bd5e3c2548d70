// CVzGridCellPercentage: a number shown a hundred times larger with a per-cent sign placed by the
// cell's sign position (0 "%x", 1 "% x", 2 "x%", 3 "x %").
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"

class CVzGridCellPercentage : public CVzGridCellNumber
{
    DECLARE_SERIAL(CVzGridCellPercentage)
public:
    static constexpr int kDefaultSignPosition = 2;

    explicit CVzGridCellPercentage(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    void FormatValueText(CString& strText, const VARIANT* pValue) const override;
    bool AdjustValue(VARIANT& value) const override;
    // No digits for a whole per-cent value unless the cell has its own count.
    int GetNumDigits(const VARIANT* pValue) const override;

    // The held position, the default for a negative one.
    int GetSignPosition() const { return m_nSignPosition < 0 ? kDefaultSignPosition : m_nSignPosition; }
    void SetSignPosition(int nPosition) { m_nSignPosition = nPosition; }

private:
    int m_nSignPosition = -1;
};
