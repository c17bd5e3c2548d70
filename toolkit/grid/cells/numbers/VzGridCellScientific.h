// CVzGridCellScientific: a number in exponent notation with the cell's digits after the point
// ("1.23e+004"). The editor starts from the plain number, not the rounded exponent form: an edit
// ended unchanged stores the value it began with.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellNumberBase.h"

class CVzGridCellScientific : public CVzGridCellNumberBase
{
    DECLARE_SERIAL(CVzGridCellScientific)
public:
    static constexpr int kDefaultDigits = 2;

    explicit CVzGridCellScientific(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    void FormatValueText(CString& strText, const VARIANT* pValue) const override;

    int GetDigits() const { return m_nDigits; }
    void SetDigits(int nDigits) { m_nDigits = nDigits; }

private:
    int m_nDigits = -1;
};
