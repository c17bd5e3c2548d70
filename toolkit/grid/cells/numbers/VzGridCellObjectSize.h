// CVzGridCellObjectSize: a byte count shown in a unit (bytes, KB ... EB), chosen by the cell or,
// automatically, as the first unit that gives less than 1024.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"

class CVzGridCellObjectSize : public CVzGridCellNumber
{
    DECLARE_SERIAL(CVzGridCellObjectSize)
public:
    enum Unit { kAutomatic = 0, kBytes, kKilobytes, kMegabytes, kGigabytes, kTerabytes, kPetabytes, kExabytes };

    explicit CVzGridCellObjectSize(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    void FormatValueText(CString& strText, const VARIANT* pValue) const override;
    // No digits for a whole count in the unit unless the cell has its own count.
    int GetNumDigits(const VARIANT* pValue) const override;

    int GetUnit() const { return m_nUnit; }
    void SetUnit(int nUnit) { m_nUnit = nUnit; }
    // The unit's name from the string table (ids from kFirstUnitStringId, "bytes", "KB" ... "EB" where a
    // string is missing); empty for no unit.
    static void GetUnitName(int nUnit, CString& strName);
    static constexpr UINT kFirstUnitStringId = 30578;

private:
    int m_nUnit = kAutomatic;
};
