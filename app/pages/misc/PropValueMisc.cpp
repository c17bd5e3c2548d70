#include "app/pages/misc/PropValueMisc.h"

#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"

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
    if (auto* pNumber = static_cast<CVzGridCellNumber*>(CreateValueCell(RUNTIME_CLASS(CVzGridCellNumber)))) {
        pNumber->ModifyStyle(0, kVzCellStyleReadOnly);
        pNumber->SetNumDigits(kLocaleDigits);
        pNumber->SetFormatFlagBit1(true);
    }
    SetNumber(dValue);
}

CVzGridCellNumber* CPropValueMisc::Number()
{
    CVzGridCell* pCell = GetValueCell();
    return pCell && pCell->IsKindOf(RUNTIME_CLASS(CVzGridCellNumber)) ? static_cast<CVzGridCellNumber*>(pCell)
                                                                      : nullptr;
}

double CPropValueMisc::GetNumber()
{
    CVzGridCellNumber* pNumber = Number();
    if (!pNumber)
        return 0.0;
    VARIANT source;
    ::VariantInit(&source);
    pNumber->GetVariant(source);
    VARIANT value;
    ::VariantInit(&value);
    double dResult = 0.0;
    if (SUCCEEDED(::VariantChangeType(&value, &source, 0, VT_R8)))
        dResult = value.dblVal;
    ::VariantClear(&value);
    ::VariantClear(&source);
    return dResult;
}

void CPropValueMisc::SetNumber(double dValue)
{
    if (CVzGridCellNumber* pNumber = Number()) {
        VARIANT value;
        ::VariantInit(&value);
        value.vt = VT_R8;
        value.dblVal = dValue;
        pNumber->AssignVariant(value);
    }
    ResetDefaultFromValue();
}
