// CVzEditSystemNumberCurrencyBase: construction and locale settings, limits and range, values and
// their text, the range correction after each change and the reaction to regional-settings changes.
// The text forms are in ...Format.cpp, typing and deleting in ...Input.cpp, paste and leaving the
// field in ...Leave.cpp.
#include "toolkit/controls/edits/VzEditSystemNumberCurrencyBase.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <cfloat>
#include <cmath>
#include <oleauto.h>

IMPLEMENT_DYNAMIC(CVzEditSystemNumberCurrencyBase, CVzEditWithBehavior)

BEGIN_MESSAGE_MAP(CVzEditSystemNumberCurrencyBase, CVzEditWithBehavior)
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

namespace {

// Values are read from the invariant form, so that the locale's own separators never misread them.
const LCID kInvariantLocale = MAKELCID(MAKELANGID(LANG_INVARIANT, SUBLANG_NEUTRAL), SORT_DEFAULT);
constexpr int kCurrencyDecimals = 4;

// strValue is left alone on failure, so a caller keeps the text it had; item 0 means the kind has
// no such setting.
bool ReadLocaleString(LCTYPE nItem, CString& strValue)
{
    if (nItem == 0)
        return false;
    TCHAR szText[CVzEditSystemNumberCurrencyBase::kLocaleTextMax] = {};
    if (g_ResourceManager->GetLocaleInfo(nItem, szText, CVzEditSystemNumberCurrencyBase::kLocaleTextMax) <= 0)
        return false;
    strValue = szText;
    return true;
}

int ReadLocaleInt(LCTYPE nItem)
{
    CString strValue;
    return ReadLocaleString(nItem, strValue) ? _ttoi(strValue) : 0;
}

// An amount in 1/10000 units as an invariant number, e.g. -12.5 for -125000.
CString InvariantOfAmount(LONGLONG nAmount)
{
    const bool bNegative = nAmount < 0;
    // Negating as unsigned also holds for the smallest LONGLONG, whose magnitude does not fit the
    // signed type.
    const unsigned long long nMagnitude =
        bNegative ? 0ULL - (unsigned long long)nAmount : (unsigned long long)nAmount;
    CString strDigits;
    // Runs until there are at least five digits, so that one stands before the point: 50 gives
    // "00050" and then "0.0050". The four decimals stay; FormatInvariant trims them.
    for (unsigned long long nRest = nMagnitude; nRest != 0 || strDigits.GetLength() <= kCurrencyDecimals;
         nRest /= 10)
        strDigits.Insert(0, TCHAR(_T('0') + nRest % 10));
    strDigits.Insert(strDigits.GetLength() - kCurrencyDecimals, _T('.'));
    return bNegative ? _T("-") + strDigits : strDigits;
}

} // namespace

// ---- construction and locale ----

CVzEditSystemNumberCurrencyBase::CVzEditSystemNumberCurrencyBase(int nWholeDigits, int nFractionDigits,
                                                                 const LocaleItems& items)
    : CVzEditWithBehavior::CBehaviorBase(this), m_nMaxWhole(nWholeDigits < 0 ? -nWholeDigits : nWholeDigits),
      m_nMaxFraction(nFractionDigits), m_dMin(-DBL_MAX), m_dMax(DBL_MAX), m_items(items)
{
    // The sign of the count is only a switch: -9 means nine whole digits and no negative values.
    if (nWholeDigits < 0)
        m_dwFlags |= kNoNegative;
    m_pRoutedBehavior = this;
    ReadLocaleSettings();
}

void CVzEditSystemNumberCurrencyBase::ReadLocaleSettings()
{
    ReadLocaleString(LOCALE_SNEGATIVESIGN, m_strNegativeSign);
    ReadLocaleString(m_items.nSymbol, m_strSymbol);
    ReadLocaleString(m_items.nDecimal, m_strDecimal);
    ReadLocaleString(m_items.nGroup, m_strGroup);
    m_nNegativeFormat = ReadLocaleInt(m_items.nNegativeFormat);
    if (m_items.nPositiveFormat != 0)
        m_nPositiveFormat = ReadLocaleInt(m_items.nPositiveFormat);
    CString strGrouping;
    if (ReadLocaleString(m_items.nGrouping, strGrouping))
        m_groupSizes = VzParseGroupSizes(strGrouping);
    m_nMaxFraction = ReadLocaleInt(m_items.nFractionDigits);

    // Equal separators would make the text ambiguous, so one has to give way.
    if (m_strDecimal != m_strGroup)
        return;
    // A currency keeps its decimal separator and moves the grouping: with both "," the groups get
    // ".", in every other case ",".
    if (m_items.bCurrencyRule) {
        m_strGroup = m_strDecimal == _T(",") ? _T(".") : _T(",");
        return;
    }
    if (m_strDecimal == _T("."))
        m_strGroup = _T(",");
    else if (m_strDecimal == _T(","))
        m_strGroup = _T(".");
    // Still equal only if they were neither "." nor ",": here the decimal separator changes and
    // the grouping stays.
    if (m_strDecimal == m_strGroup)
        m_strDecimal = _T(".");
}

void CVzEditSystemNumberCurrencyBase::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    Default();
    if (lpszSection == NULL || _tcscmp(lpszSection, _T("intl")) != 0)
        return;
    // The value crosses over as its invariant text: a currency amount or a printed double would
    // round away fraction digits a locale of more than four can show.
    const CString strInvariant = InvariantText();
    // InvariantText has to run before this: the field still shows the old separators, and "1,5"
    // read with new ones could turn the comma into a grouping mark.
    ReadLocaleSettings();
    SetWindowText(FormatInvariant(strInvariant.IsEmpty() ? CString(_T("0")) : strInvariant, true));
    SetSel(-1, -1);
}

// ---- limits ----

void CVzEditSystemNumberCurrencyBase::SetMaxWholeDigits(int nCount)
{
    const int nMagnitude = nCount < 0 ? -nCount : nCount;
    if (nMagnitude == m_nMaxWhole && (nCount < 0) == !IsNegativeAllowed())
        return;
    m_nMaxWhole = nMagnitude;
    if (!ModifyFlags(nCount < 0 ? kNoNegative : 0, nCount < 0 ? 0 : kNoNegative))
        Reapply();
}

void CVzEditSystemNumberCurrencyBase::SetMaxFractionDigits(int nCount)
{
    if (nCount == m_nMaxFraction)
        return;
    m_nMaxFraction = nCount;
    Reapply();
}

void CVzEditSystemNumberCurrencyBase::AllowNegative(bool bAllow)
{
    ModifyFlags(bAllow ? 0 : kNoNegative, bAllow ? kNoNegative : 0);
}

void CVzEditSystemNumberCurrencyBase::SetRange(double dMin, double dMax)
{
    m_dMin = dMin;
    m_dMax = dMax;
    OnTextChanged();
    Reapply();
}

void CVzEditSystemNumberCurrencyBase::GetRange(double* pMin, double* pMax) const
{
    if (pMin != NULL)
        *pMin = m_dMin;
    if (pMax != NULL)
        *pMax = m_dMax;
}

bool CVzEditSystemNumberCurrencyBase::IsValueInRange()
{
    // Both ends belong to the range. An empty field reads as 0 and so lies outside a range such as
    // 1 to 10, which OnTextChanged has to allow for.
    const double dValue = GetValue();
    return m_dMin <= dValue && dValue <= m_dMax;
}

// ---- values ----

CString CVzEditSystemNumberCurrencyBase::InvariantText()
{
    CString strText, strInvariant;
    TextGet(strText);
    NormalizeText(strInvariant, strText, true);
    // A lone sign or point is what a half-typed number leaves; with no digit in it the text counts
    // as empty, and the readers below return 0.
    if (strInvariant == _T("-"))
        strInvariant.Empty();
    if (strInvariant.IsEmpty() || strInvariant == _T(".") || strInvariant == _T("-."))
        return CString();
    return strInvariant;
}

// Returns false only when the conversion fails; an empty field is a valid 0. CY has four decimals,
// so further fraction digits are not kept.
bool CVzEditSystemNumberCurrencyBase::GetAmount(CY& amount)
{
    amount.int64 = 0;
    const CString strInvariant = InvariantText();
    if (strInvariant.IsEmpty())
        return true;
    return SUCCEEDED(
        VarCyFromStr(const_cast<LPOLESTR>(static_cast<LPCTSTR>(strInvariant)), kInvariantLocale, 0, &amount));
}

double CVzEditSystemNumberCurrencyBase::GetValue()
{
    const CString strInvariant = InvariantText();
    double dValue = 0;
    if (strInvariant.IsEmpty() ||
        FAILED(VarR8FromStr(const_cast<LPOLESTR>(static_cast<LPCTSTR>(strInvariant)), kInvariantLocale, 0,
                            &dValue)))
        return 0;
    return dValue;
}

// A value that does not fit a LONG fails the conversion and gives 0, like an empty field.
int CVzEditSystemNumberCurrencyBase::GetIntValue()
{
    const CString strInvariant = InvariantText();
    LONG nValue = 0;
    if (strInvariant.IsEmpty() ||
        FAILED(VarI4FromStr(const_cast<LPOLESTR>(static_cast<LPCTSTR>(strInvariant)), kInvariantLocale, 0,
                            &nValue)))
        return 0;
    return int(nValue);
}

void CVzEditSystemNumberCurrencyBase::GetCurrencyValue(CURRENCY& value)
{
    // Rounded to the nearest unit: truncating value x 10000 loses a unit for many amounts.
    if (FAILED(VarCyFromR8(GetValue(), &value)))
        value.int64 = 0;
}

// Takes the text by value because StripToDigits reduces it in place. Leading zeros do not use up
// the whole-digit limit: with a decimal point, "007.50" counts as one whole digit and two fraction
// digits.
void CVzEditSystemNumberCurrencyBase::CountTextDigits(CString strText, int& nWhole, int& nFraction) const
{
    int nStart = 0, nEnd = 0;
    StripToDigits(strText, nStart, nEnd, false);
    const int nDecimalAt = m_strDecimal.IsEmpty() ? -1 : strText.Find(m_strDecimal);
    CString strWhole = nDecimalAt >= 0 ? strText.Left(nDecimalAt) : strText;
    strWhole.TrimLeft(_T('0'));
    nWhole = strWhole.GetLength();
    nFraction = nDecimalAt >= 0 ? strText.GetLength() - nDecimalAt - m_strDecimal.GetLength() : 0;
}

// Refuses rather than shortens: with too many whole digits, or without a window, it returns false
// and the old text stays. An accepted text may still be changed by the range correction.
bool CVzEditSystemNumberCurrencyBase::SetValueText(const CString& strText)
{
    int nWhole = 0, nFraction = 0;
    CountTextDigits(strText, nWhole, nFraction);
    if (GetSafeHwnd() == NULL || nWhole > m_nMaxWhole)
        return false;
    SetWindowText(strText);
    return true;
}

bool CVzEditSystemNumberCurrencyBase::SetCurrencyValue(CURRENCY value)
{
    return SetValueText(FormatInvariant(InvariantOfAmount(value.int64), true));
}

bool CVzEditSystemNumberCurrencyBase::SetValue(double dValue, bool bTrimZeros)
{
    return SetValueText(FormatValue(dValue, bTrimZeros));
}

bool CVzEditSystemNumberCurrencyBase::SetIntValue(int nValue)
{
    CString strNumber;
    strNumber.Format(_T("%d"), nValue);
    return SetValueText(FormatInvariant(strNumber, false));
}

// ---- range correction ----

BOOL CVzEditSystemNumberCurrencyBase::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                                    LRESULT* pResult)
{
    // An edit sends EN_CHANGE to its parent, and MFC offers it back to the control here, so the
    // range check needs no help from the parent.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
        OnTextChanged();
    return CVzEditWithBehavior::OnChildNotify(message, wParam, lParam, pResult);
}

void CVzEditSystemNumberCurrencyBase::OnTextChanged()
{
    // m_bCorrecting stops the recursion: Reapply and SetValue below can change the text, and such
    // a change would come back here.
    if (m_bCorrecting || GetSafeHwnd() == NULL || IsValueInRange())
        return;
    // The number edit leaves its text alone while the rich set-up or the colouring changes it.
    if (!IsCurrencyKind() && IsColorizing())
        return;
    CString strText;
    TextGetTrimmed(strText);
    // An empty field stays empty: correcting it would change the text, whose change comes back here.
    if (strText.IsEmpty())
        return;
    m_bCorrecting = true;
    Reapply();
    // Read again because Reapply may have changed the text, and with it the value.
    const double dValue = GetValue();
    if (dValue < m_dMin)
        SetValue(m_dMin, true);
    else if (dValue > m_dMax)
        SetValue(m_dMax, true);
    m_bCorrecting = false;
    if (!IsCurrencyKind())
        TextColorize();
    if (IsColorizing())
        return;
    TextGet(strText);
    CString strPrefix, strSuffix;
    TextAffixes(strText, strPrefix, strSuffix);
    // The caret goes behind the number and before the suffix: "5.00 $" has six characters, two of
    // them suffix, so it lands at 4.
    const int nCaret = strText.GetLength() - strSuffix.GetLength();
    SetSel(nCaret, nCaret);
}

// ---- formatting of numbers ----

CString CVzEditSystemNumberCurrencyBase::FormatValue(double dValue, bool bTrimZeros) const
{
    CString strNumber;
    // Prints six decimals, so 12.5 becomes "12.500000" and finer fractions are rounded off.
    strNumber.Format(_T("%lf"), dValue);
    return FormatInvariant(strNumber, bTrimZeros);
}

// Applies the decimal separator and the affixes; no group separators are inserted here.
CString CVzEditSystemNumberCurrencyBase::FormatInvariant(CString strNumber, bool bTrimZeros) const
{
    const bool bNegative = !strNumber.IsEmpty() && strNumber[0] == _T('-');
    if (bNegative)
        strNumber.Delete(0);
    const int nPoint = strNumber.Find(_T('.'));
    // Trimming needs the point, or 100 would become 1. "12.00" is cut to "12.", whose length 3 is
    // one more than the point's index 2, so the point goes too.
    if (nPoint >= 0 && bTrimZeros) {
        strNumber.TrimRight(_T('0'));
        if (strNumber.GetLength() == nPoint + 1)
            strNumber.Delete(nPoint);
    }
    if (strNumber.Find(_T('.')) >= 0)
        strNumber.Replace(_T("."), m_strDecimal);
    CString strPrefix, strSuffix;
    // Where IsCurrencyKind holds and negatives are not allowed, -5 is written in the positive form
    // as 5; otherwise the negative form is kept.
    GetAffixes(bNegative && (IsNegativeAllowed() || !IsCurrencyKind()), strPrefix, strSuffix);
    return strPrefix + strNumber + strSuffix;
}
