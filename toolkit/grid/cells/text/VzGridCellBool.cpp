/*
 * Keeps a true/false value in the checked bit of the cell's style word and translates it to and
 * from text, a VARIANT and an archive. ParseText and SetText both rely on ValueOfText, so SetText
 * stores exactly the texts that ParseText accepts. SetText and Empty change the value through
 * SetValue, which also takes the cell out of the empty state.
 */
#include "toolkit/grid/cells/text/VzGridCellBool.h"

#include "framework/include/AfxArchive.h"

#include <cwctype>

IMPLEMENT_SERIAL(CVzGridCellBool, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

wint_t FirstLetter(LPCTSTR pszText)
{
    return std::towlower((wint_t)pszText[0]);
}

bool StartsWithDigitValue(const CString& strText)
{
    return !strText.IsEmpty() && (strText[0] == _T('0') || strText[0] == _T('1'));
}

} // namespace

CVzGridCellBool::CVzGridCellBool(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
    ModifyStyle(kVzStyleDropDownButton, 0);
}

void CVzGridCellBool::Serialize(CArchive& ar)
{
    // The base data comes first, then the true text, then the false text. Loading and storing
    // share these lines, so a new order would make existing archives unreadable.
    CVzGridCellEx::Serialize(ar);
    VzSerializeValue(ar, m_strTrue);
    VzSerializeValue(ar, m_strFalse);
}

bool CVzGridCellBool::SetValue(bool bValue)
{
    const bool bOld = GetValue();
    ModifyStyle(bValue ? kVzCheckChecked : 0, bValue ? 0 : kVzCheckChecked);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return bOld;
}

void CVzGridCellBool::SetValueText(bool bValue, LPCTSTR pszText)
{
    (bValue ? m_strTrue : m_strFalse) = pszText ? pszText : _T("");
}

void CVzGridCellBool::Empty()
{
    // SetValue clears the empty mark, so it has to run before the base class sets that mark.
    SetValue(false);
    CVzGridCellEx::Empty();
}

void CVzGridCellBool::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellBool))) {
        const CVzGridCellBool& source = static_cast<const CVzGridCellBool&>(other);
        m_strTrue = source.m_strTrue;
        m_strFalse = source.m_strFalse;
    } else {
        m_strTrue = g_pszVzTrueText;
        m_strFalse = g_pszVzFalseText;
    }
}

int CVzGridCellBool::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellBool))) {
        const bool bOther = static_cast<const CVzGridCellBool&>(other).GetValue();
        if (GetValue() != bOther)
            return GetValue() ? 1 : -1;
        dwStyleMask &= ~kVzCheckChecked;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellBool::GetText(CString& strText) const
{
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        strText.Empty();
    else
        strText = GetValueText(GetValue());
}

void CVzGridCellBool::GetVariant(VARIANT& value) const
{
    // Frees whatever the caller's VARIANT still holds, so it must be an initialised one.
    VariantClear(&value);
    value.vt = VT_BOOL;
    value.boolVal = GetValue() ? VARIANT_TRUE : VARIANT_FALSE;
}

// Whole texts are tried first, then first letters, then digits. With "Yes" and "No", "y" gives 1,
// "nothing" gives 0 and "1" gives 1. With "1st" and "Second", "1" gives 1 by its first letter, but
// "0" gives -1. The text must not be null; both callers check that.
int CVzGridCellBool::ValueOfText(LPCTSTR pszText) const
{
    if (VzSameTextNoCase(pszText, m_strTrue))
        return 1;
    if (VzSameTextNoCase(pszText, m_strFalse))
        return 0;
    // Letters decide only where the two texts start differently.
    if (m_strTrue.IsEmpty() || m_strFalse.IsEmpty() || !*pszText || FirstLetter(m_strTrue) == FirstLetter(m_strFalse))
        return -1;
    if (FirstLetter(pszText) == FirstLetter(m_strTrue))
        return 1;
    if (FirstLetter(pszText) == FirstLetter(m_strFalse))
        return 0;
    // "1" and "0" stand for the values unless a text itself starts with one of them.
    if (StartsWithDigitValue(m_strTrue) || StartsWithDigitValue(m_strFalse))
        return -1;
    if (pszText[0] == _T('1'))
        return 1;
    if (pszText[0] == _T('0'))
        return 0;
    return -1;
}

HRESULT CVzGridCellBool::ParseText(LPCTSTR pszText) const
{
    if (!pszText)
        return E_INVALIDARG;
    return ValueOfText(pszText) < 0 ? E_FAIL : S_OK;
}

void CVzGridCellBool::SetText(LPCTSTR pszText, bool)
{
    if (!pszText)
        return;
    const int nValue = ValueOfText(pszText);
    // A text that names no value leaves both the value and the empty mark as they were.
    if (nValue >= 0)
        SetValue(nValue != 0);
}
