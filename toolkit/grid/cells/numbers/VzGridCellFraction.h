// CVzGridCellFraction: a number shown as a whole part and a vulgar fraction, approximated or on a
// fixed denominator by the cell's fraction kind.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellNumberBase.h"

class CVzGridCellFraction : public CVzGridCellNumberBase
{
    DECLARE_SERIAL(CVzGridCellFraction)
public:
    // 0 best within 1e-14; 1 to 4 up to one to four-digit denominators; 5 halves, 6 quarters,
    // 7 eighths, 8 sixteenths, 9 tenths, 10 hundredths; any other kind as 3.
    enum Kind { kBest = 0, kUpTo1Digit, kUpTo2Digits, kUpTo3Digits, kUpTo4Digits, kHalves, kQuarters,
                kEighths, kSixteenths, kTenths, kHundredths };

    explicit CVzGridCellFraction(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    void FormatValueText(CString& strText, const VARIANT* pValue) const override;

    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    // The text of a value in this cell's kind into the buffer; null for no buffer or one below two.
    LPTSTR FormatFraction(double dValue, LPTSTR pszBuffer, int nSize) const;

private:
    int m_nKind = kBest;
};
