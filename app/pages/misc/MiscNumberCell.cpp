/*
 * Stores typed text as a double or as itself: SetText asks ReadGroupedNumber, then assigns a VT_R8
 * variant or the raw string, and GetNumber later tells the two apart by the variant type alone.
 */
#include "app/pages/misc/MiscNumberCell.h"

IMPLEMENT_SERIAL(CMiscNumberCell, CVzGridCellNumber, VERSIONABLE_SCHEMA | 1)

CMiscNumberCell::CMiscNumberCell(CVzGridDataProvider* pDataProvider) : CVzGridCellNumber(pDataProvider) {}

// The number cell would drop every group separator and read "250,5" as 2505.
void CMiscNumberCell::SetText(LPCTSTR pszText, bool)
{
    // A null pointer counts as empty text, which holds no digits and so stays a string.
    const CString text(pszText ? pszText : L"");
    double number = 0.0;
    if (!ReadGroupedNumber(text, GetSeparators(), number)) {
        AssignString(text);
        return;
    }
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_R8;
    value.dblVal = number;
    AssignVariant(value);
}

bool CMiscNumberCell::GetNumber(double& value) const
{
    const VARIANT& held = GetValue();
    if (held.vt != VT_R8)
        return false;
    value = held.dblVal;
    return true;
}

NumberSeparators CMiscNumberCell::GetSeparators() const
{
    NumberSeparators separators;
    GetThousandSeparator(separators.group);
    GetDecimalSeparator(separators.decimal);
    return separators;
}
