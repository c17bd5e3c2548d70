/*
 * Shows a number as a whole part and a fraction. FormatValueText turns the value into a double,
 * and FormatFraction approximates it: by tolerance for kBest, by a largest denominator for the
 * other kinds. The fixed kinds then have that approximation put on their own denominator before
 * the text is made.
 */
#include "toolkit/grid/cells/numbers/VzGridCellFraction.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

IMPLEMENT_SERIAL(CVzGridCellFraction, CVzGridCellNumberBase, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr double kBestTolerance = 1e-14;
// Serves kUpTo3Digits and unknown kinds, and also the fixed kinds as the limit of their first
// approximation.
constexpr LONGLONG kDefaultLargestDenominator = 999;

LONGLONG LargestDenominator(int nKind)
{
    switch (nKind) {
    case CVzGridCellFraction::kUpTo1Digit:
        return 9;
    case CVzGridCellFraction::kUpTo2Digits:
        return 99;
    case CVzGridCellFraction::kUpTo4Digits:
        return 9999;
    default:
        return kDefaultLargestDenominator;
    }
}

// The denominator of the fixed kinds, 0 for the others.
LONGLONG FixedDenominator(int nKind)
{
    static const LONGLONG kFixed[] = {2, 4, 8, 16, 10, 100};
    // The table follows the enum from kHalves to kHundredths, and this test keeps the index within
    // it. kTenths is 9, so its index is 9 - 5 = 4 and the denominator 10.
    if (nKind < CVzGridCellFraction::kHalves || nKind > CVzGridCellFraction::kHundredths)
        return 0;
    return kFixed[nKind - CVzGridCellFraction::kHalves];
}

} // namespace

CVzGridCellFraction::CVzGridCellFraction(CVzGridDataProvider* pDataProvider) : CVzGridCellNumberBase(pDataProvider) {}

void CVzGridCellFraction::Serialize(CArchive& ar)
{
    CVzGridCellNumberBase::Serialize(ar);
    VzSerializeValue(ar, m_nKind);
}

void CVzGridCellFraction::Assign(const CVzGridCell& other)
{
    CVzGridCellNumberBase::Assign(other);
    // A source of another class has no fraction kind, so the cell returns to kBest.
    m_nKind = other.IsKindOf(RUNTIME_CLASS(CVzGridCellFraction)) ? static_cast<const CVzGridCellFraction&>(other).m_nKind
                                                                  : kBest;
}

LPTSTR CVzGridCellFraction::FormatFraction(double dValue, LPTSTR pszBuffer, int nSize) const
{
    if (!pszBuffer || nSize < 2)
        return nullptr;
    VzFraction fraction;
    if (m_nKind == kBest)
        stat_ApproximateFractionTolerance(dValue, fraction.nWhole, fraction.nNumerator, fraction.nDenominator,
                                          kBestTolerance);
    else
        stat_ApproximateFractionMaxDen(dValue, fraction.nWhole, fraction.nNumerator, fraction.nDenominator,
                                       LargestDenominator(m_nKind));
    if (const LONGLONG nFixed = FixedDenominator(m_nKind))
        fraction = VzFixDenominator(fraction, nFixed);
    // With _TRUNCATE a text that is too long is cut to nSize - 1 characters and still terminated.
    wcsncpy_s(pszBuffer, (size_t)nSize, VzFractionText(fraction), _TRUNCATE);
    return pszBuffer;
}

void CVzGridCellFraction::FormatValueText(CString& strText, const VARIANT* pValue) const
{
    VARIANT number;
    VariantInit(&number);
    // Without a value the cell's own is used. One that cannot be converted to a double is
    // formatted as 0.0. The converted VARIANT holds a plain double, so it needs no clearing.
    const double dValue = SUCCEEDED(VariantChangeType(&number, const_cast<VARIANT*>(pValue ? pValue : &GetValue()), 0, VT_R8))
                              ? number.dblVal
                              : 0.0;
    TCHAR szText[kVzNumberTextMax + 1];
    if (FormatFraction(dValue, szText, kVzNumberTextMax))
        strText = szText;
}
