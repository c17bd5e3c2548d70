/*
 * Holds, converts and compares the results of formula evaluation. The numeric and Boolean setters
 * build a VARIANT and pass it through SetVariant, while SetString hands its text straight to the
 * cell; both ways set the kind together with the content. ChangeType and DateToNumber rewrite the
 * held scalar in place, so a caller that still needs the original must copy it first. Reset is the
 * one place here that drops the ranges.
 */
#include "toolkit/formula/VzFormulaValue.h"

namespace {

constexpr double kFirstJanuary1900 = 2.0;
constexpr DWORD kCompareStyleMask = 0xB0000;
constexpr DWORD kCompareStyleExMask = 0x80;

bool IsBlankText(LPCWSTR pszText)
{
    // A null pointer ends the loop at once, so a null BSTR, which stands for an empty string,
    // counts as blank.
    for (; pszText && *pszText; ++pszText) {
        if (*pszText != L' ' && *pszText != L'\r' && *pszText != L'\n' && *pszText != L'\t')
            return false;
    }
    return true;
}

bool TakesBlankAsZero(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DECIMAL:
    case VT_DATE:
    case VT_BOOL:
    case VT_ERROR:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CVzFormulaValue::DateToNumber()
{
    if (GetType() != VT_DATE)
        return false;
    double dValue = GetVariant().date;
    // The range is half open: 2.25 becomes 0.25, while 3.25, a time on the next day, keeps its day
    // number.
    if (dValue >= kFirstJanuary1900 && dValue < kFirstJanuary1900 + 1.0)
        dValue -= kFirstJanuary1900;
    SetDouble(dValue);
    return true;
}

int CVzFormulaValue::Compare(const CVzFormulaValue& other) const
{
    return m_cell.Compare(other.m_cell, kCompareStyleMask, kCompareStyleExMask);
}

void CVzFormulaValue::Assign(const CVzFormulaValue& other)
{
    if (&other == this)
        return;
    m_nKind = other.m_nKind;
    // The target's own m_ranges stay as they were, so ranges from earlier use remain until Reset.
    m_cell.Assign(other.m_cell);
}

void CVzFormulaValue::Reset()
{
    m_nKind = kNone;
    m_cell.ClearValue();
    m_cell.ModifyStyleEx(0, kVzCellStyleExEmpty);
    m_ranges.RemoveAll();
}

bool CVzFormulaValue::ChangeType(VARTYPE vt)
{
    // The zero then takes the ordinary conversion: for VT_R8 a text of two spaces becomes the
    // integer 0 and then 0.0.
    if (GetType() == VT_BSTR && TakesBlankAsZero(vt) && IsBlankText(GetVariant().bstrVal)) {
        VARIANT zero;
        VariantInit(&zero);
        zero.vt = VT_I4;
        zero.lVal = 0;
        m_cell.AssignVariant(zero);
    }
    if (GetType() == vt)
        return true;
    return m_cell.ChangeType(vt);
}

void CVzFormulaValue::SetVariant(const VARIANT& value)
{
    m_nKind = kScalar;
    m_cell.AssignVariant(value);
}

void CVzFormulaValue::SetDouble(double dValue, VARTYPE vt)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = vt;
    if (vt == VT_DATE)
        value.date = dValue;
    else
        value.dblVal = dValue;
    SetVariant(value);
}

void CVzFormulaValue::SetLong(long nValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = nValue;
    SetVariant(value);
}

void CVzFormulaValue::SetBool(bool bValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    // VARIANT_TRUE is -1, all bits set, so the C++ value 1 must not be stored in its place.
    value.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    SetVariant(value);
}

void CVzFormulaValue::SetString(LPCTSTR pszText)
{
    m_nKind = kScalar;
    m_cell.AssignString(pszText);
}

double CVzFormulaValue::GetDouble() const
{
    // Nothing is converted here: the value must already be VT_R8 or VT_DATE, or dblVal reads bytes
    // that belong to another member of the union.
    return GetType() == VT_DATE ? GetVariant().date : GetVariant().dblVal;
}

CString CVzFormulaValue::GetString() const
{
    return GetType() == VT_BSTR && GetVariant().bstrVal ? CString(GetVariant().bstrVal) : CString();
}
