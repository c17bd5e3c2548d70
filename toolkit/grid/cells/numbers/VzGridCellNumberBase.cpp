/*
 * Formats a variant cell's number by the user's locale and brings typed text into a form the value
 * can take. Display runs from FormatValueText through PrepareNumber, which adjusts a copy of the
 * value, takes its plain text and settles the digit count, and then through FillFormat to the
 * resource manager's number formatting. Input runs from SetText or ParseText through
 * NormalizeInputText to the variant base class. The locale getters are virtual, so a derived kind
 * can change one part of the format without repeating either path.
 */
#include "toolkit/grid/cells/numbers/VzGridCellNumberBase.h"

#include "toolkit/grid/cells/numbers/VzNumberSettings.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

IMPLEMENT_SERIAL(CVzGridCellNumberBase, CVzGridCellVariant, VERSIONABLE_SCHEMA | 1)

namespace {

// A decimal separator is at most four characters.
constexpr int kDecimalSeparatorMax = 5;

bool IsFractionalType(VARTYPE vt)
{
    // The by-reference bit is masked off, so VT_BYREF | VT_R8 counts as fractional just as VT_R8
    // does.
    switch (vt & ~VT_BYREF) {
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL:
        return true;
    default:
        return false;
    }
}

} // namespace

CVzGridCellNumberBase::CVzGridCellNumberBase(CVzGridDataProvider* pDataProvider) : CVzGridCellVariant(pDataProvider) {}

bool CVzGridCellNumberBase::GetPlainText(const VARIANT& value, CString& strPlain) const
{
    return VzPlainNumberText(value, strPlain);
}

int CVzGridCellNumberBase::GetNumDigits(const VARIANT* pValue) const
{
    const VARIANT& value = pValue ? *pValue : GetValue();
    return IsFractionalType(value.vt) ? VzLocaleNumber(LOCALE_IDIGITS) : 0;
}

int CVzGridCellNumberBase::GetLeadingZero() const
{
    return VzLocaleNumber(LOCALE_ILZERO);
}

void CVzGridCellNumberBase::GetGrouping(CString& strGrouping) const
{
    strGrouping = VzLocaleText(LOCALE_SGROUPING);
}

void CVzGridCellNumberBase::GetDecimalSeparator(CString& strSeparator) const
{
    strSeparator = VzLocaleText(LOCALE_SDECIMAL);
}

void CVzGridCellNumberBase::GetThousandSeparator(CString& strSeparator) const
{
    strSeparator = VzLocaleText(LOCALE_STHOUSAND);
}

int CVzGridCellNumberBase::GetNegativeOrder() const
{
    return VzLocaleNumber(LOCALE_INEGNUMBER);
}

void CVzGridCellNumberBase::NormalizeInputText(CString& strText) const
{
    strText.Trim();
    // An emptied number is zero, not a text the value refuses.
    if (strText.IsEmpty()) {
        strText = _T("0");
        return;
    }
    // Either mark is typed as the decimal point. The value conversion reads the user's locale, so the
    // point becomes that locale's separator; the cell's own one would be read as grouping where they
    // differ.
    TCHAR szDecimal[kDecimalSeparatorMax] = {};
    // The size passed counts the terminating null, which leaves room for four characters.
    // GetLocaleInfoW answers 0 when it fails, and a plain point is used then.
    if (!::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, szDecimal, kDecimalSeparatorMax))
        lstrcpyW(szDecimal, L".");
    CString strNormal;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        // Under a locale with a decimal comma "1.5" becomes "1,5"; under one with a decimal point
        // "1,5" becomes "1.5".
        if (ch == _T('.') || ch == _T(','))
            strNormal += szDecimal;
        else
            strNormal += ch;
    }
    strText = strNormal;
}

// Normalises a local copy just as SetText does, so the text is judged in the same form in which
// SetText would hand it on.
HRESULT CVzGridCellNumberBase::ParseText(LPCTSTR pszText) const
{
    if (!pszText)
        return E_INVALIDARG;
    CString strText(pszText);
    NormalizeInputText(strText);
    return CVzGridCellVariant::ParseText(strText);
}

void CVzGridCellNumberBase::SetText(LPCTSTR pszText, bool bFlag)
{
    // Null counts as empty text here and so becomes "0", whereas ParseText refuses null.
    CString strText(pszText ? pszText : _T(""));
    NormalizeInputText(strText);
    CVzGridCellVariant::SetText(strText, bFlag);
}

void CVzGridCellNumberBase::GetShownText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    const VARIANT& value = GetValue();
    // A string value is returned as it stands, before the separator replacement below could alter
    // its points.
    if (value.vt == VT_BSTR) {
        strText = value.bstrVal;
        return;
    }
    CString strPlain;
    if (!GetPlainText(value, strPlain))
        return;
    CString strDecimal;
    GetDecimalSeparator(strDecimal);
    strPlain.Replace(_T("."), strDecimal);
    strText = strPlain;
}

int CVzGridCellNumberBase::AutoDigits(const VARIANT* pValue, int nLocaleDigits, BYTE flags) const
{
    CString strPlain;
    if (!(flags & VzNumberSettings::kAutoDigits) || !GetPlainText(pValue ? *pValue : GetValue(), strPlain))
        return nLocaleDigits;
    // The locale's count is the floor, and the cap applies to the value's own digits: with a
    // locale count of 2, 1.2345 gives 4 and 1.5 stays at 2.
    return std::max(nLocaleDigits, std::min(VzDigitsAfterPoint(strPlain), kVzMaxNumberDigits));
}

bool CVzGridCellNumberBase::PrepareNumber(const VARIANT* pValue, CString& strPlain, int& nDigits) const
{
    VARIANT value;
    VariantInit(&value);
    const VARIANT& source = pValue ? *pValue : GetValue();
    // A DECIMAL lies wholly inside the VARIANT and owns nothing, so plain assignment copies it.
    // Other types may own a string or an interface and need VariantCopy.
    if (source.vt == VT_DECIMAL)
        value = source;
    else if (FAILED(VariantCopy(&value, const_cast<VARIANT*>(&source))))
        return false;
    bool bReady = AdjustValue(value) && GetPlainText(value, strPlain);
    if (bReady) {
        // The digits are the unadjusted value's; a kind that scales decides on the scaled value itself.
        nDigits = GetNumDigits(&source);
        // Without fixed digits the count can only shrink to what the plain text has: a count of 2
        // becomes 1 for 2.5.
        if (!IsFixedDigits())
            nDigits = std::min(std::min(nDigits, VzDigitsAfterPoint(strPlain)), kVzMaxNumberDigits);
    }
    // The type is tested on the adjusted copy, not on the source, because AdjustValue may have
    // replaced it with another type.
    if (value.vt != VT_DECIMAL)
        VariantClear(&value);
    return bReady;
}

void CVzGridCellNumberBase::FormatValueText(CString& strText, const VARIANT* pValue) const
{
    CString strPlain;
    int nDigits = 0;
    if (!PrepareNumber(pValue, strPlain, nDigits))
        return;
    FormatTexts texts;
    NUMBERFMT format = {};
    FillFormat(format, nDigits, texts);
    TCHAR szText[kVzNumberTextMax + 1] = {};
    // The text is assigned only on success. The percentage and size cells pass in an empty string
    // and take one that is still empty as "no number".
    if (g_ResourceManager->GetNumberFormat(0, strPlain, &format, szText, kVzNumberTextMax))
        strText = szText;
}
