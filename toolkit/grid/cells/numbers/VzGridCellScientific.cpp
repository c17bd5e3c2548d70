/*
 * Writes a number in exponent notation. The value is converted to a double, printed with the
 * cell's digit count and passed through VzNormalizeExponent, without the locale format the base
 * class builds. The digit count is archived and assigned with the cell.
 */
#include "toolkit/grid/cells/numbers/VzGridCellScientific.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

IMPLEMENT_SERIAL(CVzGridCellScientific, CVzGridCellNumberBase, VERSIONABLE_SCHEMA | 1)

CVzGridCellScientific::CVzGridCellScientific(CVzGridDataProvider* pDataProvider) : CVzGridCellNumberBase(pDataProvider) {}

void CVzGridCellScientific::Serialize(CArchive& ar)
{
    CVzGridCellNumberBase::Serialize(ar);
    VzSerializeValue(ar, m_nDigits);
}

void CVzGridCellScientific::Assign(const CVzGridCell& other)
{
    CVzGridCellNumberBase::Assign(other);
    m_nDigits = other.IsKindOf(RUNTIME_CLASS(CVzGridCellScientific))
                    ? static_cast<const CVzGridCellScientific&>(other).m_nDigits
                    : -1;
}

void CVzGridCellScientific::FormatValueText(CString& strText, const VARIANT* pValue) const
{
    VARIANT number;
    VariantInit(&number);
    // A value that does not convert is shown as zero. The result is a plain double that owns
    // nothing, so it needs no VariantClear.
    const double dValue = SUCCEEDED(VariantChangeType(&number, const_cast<VARIANT*>(pValue ? pValue : &GetValue()), 0, VT_R8))
                              ? number.dblVal
                              : 0.0;
    // Beyond the digits a double holds, more would only show noise and could outgrow the text.
    constexpr int kMostDigits = 30;
    // A negative count means the default of 2, so 12345 starts as 1.23; a count of 50 is cut to
    // 30.
    const int nDigits = m_nDigits < 0 ? kDefaultDigits : std::min(m_nDigits, kMostDigits);
    strText.Format(_T("%.*e"), nDigits, dValue);
    VzNormalizeExponent(strText);
}
