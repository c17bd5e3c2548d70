/*
 * Builds a number row around a CMiscNumberCell, which holds either a double or the text that was
 * refused. The row keeps no copy: each query goes through Number to the cell, and SetNumber puts a
 * double back in it.
 */
#include "app/pages/misc/PropValueMisc.h"

#include "app/pages/misc/MiscNumberCell.h"

IMPLEMENT_SERIAL(CPropValueMisc, CVzPropertyValue, VERSIONABLE_SCHEMA | 1)

namespace {

// The locale's count of digits after the decimal point.
constexpr int kLocaleDigits = -1;

} // namespace

CPropValueMisc::CPropValueMisc(LPCTSTR pszCaption, LPCTSTR pszDescription, double dValue, DWORD dwAction)
    : CVzPropertyValue(pszCaption)
{
    SetDescription(pszDescription);
    SetData(dwAction);
    if (auto* pNumber = static_cast<CMiscNumberCell*>(CreateValueCell(RUNTIME_CLASS(CMiscNumberCell)))) {
        pNumber->ModifyStyle(0, kVzCellStyleReadOnly);
        pNumber->SetNumDigits(kLocaleDigits);
        pNumber->SetFormatFlagBit1(true);
    }
    // The cell must exist by now, as SetNumber leaves the value out when Number finds none.
    SetNumber(dValue);
}

CMiscNumberCell* CPropValueMisc::Number()
{
    CVzGridCell* pCell = GetValueCell();
    return pCell && pCell->IsKindOf(RUNTIME_CLASS(CMiscNumberCell)) ? static_cast<CMiscNumberCell*>(pCell)
                                                                     : nullptr;
}

bool CPropValueMisc::HasNumber()
{
    double value = 0.0;
    CMiscNumberCell* pNumber = Number();
    return pNumber && pNumber->GetNumber(value);
}

double CPropValueMisc::GetNumber()
{
    double value = 0.0;
    CMiscNumberCell* pNumber = Number();
    // A genuine zero gives 0.0 as well, so a caller needs HasNumber to tell the two apart.
    return pNumber && pNumber->GetNumber(value) ? value : 0.0;
}

CString CPropValueMisc::NotANumberText()
{
    CMiscNumberCell* pNumber = Number();
    CString text;
    if (pNumber)
        pNumber->GetText(text);
    return GroupedNumberRefusal(GetName(), text, pNumber ? pNumber->GetSeparators() : NumberSeparators());
}

void CPropValueMisc::SetNumber(double dValue)
{
    if (CMiscNumberCell* pNumber = Number()) {
        VARIANT value;
        ::VariantInit(&value);
        value.vt = VT_R8;
        value.dblVal = dValue;
        pNumber->AssignVariant(value);
    }
    // Follows the assignment, so the new number is the default and the row does not show as
    // modified.
    ResetDefaultFromValue();
}
