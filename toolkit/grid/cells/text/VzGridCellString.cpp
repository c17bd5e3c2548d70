/*
 * Stores a cell's text in the cell itself and hands it out according to the cell's state. GetText
 * answers an empty string for a disabled, hidden or empty cell, and Assign and Compare read
 * through it, so they see such a cell as having no text. Serialize and GetVariant use the stored
 * string directly, whatever the state.
 */
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellText.h"

IMPLEMENT_SERIAL(CVzGridCellString, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

CVzGridCellString::CVzGridCellString(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider) {}

void CVzGridCellString::Serialize(CArchive& ar)
{
    CVzGridCellEx::Serialize(ar);
    VzSerializeValue(ar, m_strText);
}

void CVzGridCellString::Empty()
{
    m_strText.Empty();
    CVzGridCellEx::Empty();
}

void CVzGridCellString::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    // The source's GetText is used, not its member, so a hidden or disabled source hands over an
    // empty text.
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellString)))
        other.GetText(m_strText);
    else
        m_strText.Empty();
}

int CVzGridCellString::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellString))) {
        CString strThis;
        CString strOther;
        GetText(strThis);
        other.GetText(strOther);
        // Only equal texts fall through to the base comparison.
        const int nOrder = VzCompareCodeUnits(strThis, strOther);
        if (nOrder)
            return nOrder;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellString::GetText(CString& strText) const
{
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        strText.Empty();
    else
        strText = m_strText;
}

void CVzGridCellString::SetText(LPCTSTR pszText, bool)
{
    m_strText = pszText ? pszText : _T("");
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellString::GetVariant(VARIANT& value) const
{
    VzSetVariantText(value, m_strText.GetString(), m_strText.GetLength());
}
