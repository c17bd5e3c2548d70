/*
 * Shows a number multiplied by 100 with a per-cent sign beside it. The scaling sits in
 * AdjustValue, which works on a copy handed to it during formatting, so the cell's own value keeps
 * its size. GetNumDigits repeats the scaling on a copy of its own to find whole results, and
 * FormatValueText puts the finished number into the pattern for the sign position.
 */
#include "toolkit/grid/cells/numbers/VzGridCellPercentage.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

IMPLEMENT_SERIAL(CVzGridCellPercentage, CVzGridCellNumber, VERSIONABLE_SCHEMA | 1)

CVzGridCellPercentage::CVzGridCellPercentage(CVzGridDataProvider* pDataProvider) : CVzGridCellNumber(pDataProvider) {}

void CVzGridCellPercentage::Serialize(CArchive& ar)
{
    CVzGridCellNumber::Serialize(ar);
    VzSerializeValue(ar, m_nSignPosition);
}

void CVzGridCellPercentage::Assign(const CVzGridCell& other)
{
    CVzGridCellNumber::Assign(other);
    // The -1 given for a source of another kind makes GetSignPosition answer the default.
    m_nSignPosition = other.IsKindOf(RUNTIME_CLASS(CVzGridCellPercentage))
                          ? static_cast<const CVzGridCellPercentage&>(other).m_nSignPosition
                          : -1;
}

bool CVzGridCellPercentage::AdjustValue(VARIANT& value) const
{
    if (!CVzGridCellNumber::AdjustValue(value))
        return false;
    constexpr BYTE kPerCent = 100;
    VARIANT factor;
    VariantInit(&factor);
    // With a byte as the factor, VarMul keeps a currency or decimal value in its own type. A
    // double of 0.125 becomes 12.5.
    factor.vt = VT_UI1;
    factor.bVal = kPerCent;
    VARIANT product;
    VariantInit(&product);
    // A product that fails is no per-cent value: nothing is shown rather than the unscaled number.
    if (FAILED(VarMul(&value, &factor, &product)))
        return false;
    // The old content is released first; the assignment then passes the product's ownership to the
    // caller, so the product must not be cleared here.
    VariantClear(&value);
    value = product;
    return true;
}

int CVzGridCellPercentage::GetNumDigits(const VARIANT* pValue) const
{
    if (HasOwnDigits())
        return CVzGridCellNumber::GetNumDigits(pValue);
    // PrepareNumber passes the unscaled value, so the scaling has to be done here as well: 0.25
    // becomes 25 and gets no digits, while 0.125 becomes 12.5 and gets the number cell's count.
    const VARIANT& value = pValue ? *pValue : GetValue();
    VARIANT scaled;
    VariantInit(&scaled);
    if (value.vt == VT_DECIMAL)
        scaled = value;
    else if (FAILED(VariantCopy(&scaled, const_cast<VARIANT*>(&value))))
        return 0;
    const bool bAdjusted = AdjustValue(scaled);
    const bool bWhole = bAdjusted && VzIsWholeNumber(scaled);
    VariantClear(&scaled);
    if (!bAdjusted)
        return 0;
    return bWhole ? 0 : CVzGridCellNumber::GetNumDigits(pValue);
}

void CVzGridCellPercentage::FormatValueText(CString& strText, const VARIANT* pValue) const
{
    static const LPCTSTR kPatterns[] = {_T("%%%s"), _T("%% %s"), _T("%s%%"), _T("%s %%")};
    const int nPosition = GetSignPosition();
    // A position past the last pattern leaves the text untouched. Negative ones need no test, as
    // GetSignPosition has already replaced them.
    if (nPosition >= (int)(sizeof(kPatterns) / sizeof(kPatterns[0])))
        return;
    CString strNumber;
    CVzGridCellNumber::FormatValueText(strNumber, pValue);
    if (!strNumber.IsEmpty())
        strText.Format(kPatterns[nPosition], strNumber.GetString());
}
