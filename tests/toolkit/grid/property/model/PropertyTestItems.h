// Builders of property items for the model tests: values made the way the application makes them
// (no cells, a value cell from a class, configured, then the default taken from the value).
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"

// A value whose apply is counted, as the application's override does its own work after the base.
class CCountingValue : public CVzPropertyValue
{
public:
    explicit CCountingValue(LPCTSTR pszName) : CVzPropertyValue(pszName) {}
    void ApplyFromCell(CVzGridCell* pCell) override
    {
        CVzPropertyValue::ApplyFromCell(pCell);
        ++m_nApplied;
    }
    int m_nApplied = 0;
};

inline CString CellText(CVzGridCell* pCell)
{
    CString strText;
    if (pCell)
        pCell->GetText(strText);
    return strText;
}

template <class Value = CVzPropertyValue> Value* NewTextValue(LPCTSTR pszName, LPCTSTR pszText)
{
    auto* pValue = new Value(pszName);
    pValue->CreateValueCell(RUNTIME_CLASS(CVzGridCellString))->SetText(pszText, false);
    pValue->ResetDefaultFromValue();
    return pValue;
}

template <class Value = CVzPropertyValue> Value* NewNumberValue(LPCTSTR pszName, LPCTSTR pszText)
{
    auto* pValue = new Value(pszName);
    auto* pCell = static_cast<CVzGridCellNumber*>(pValue->CreateValueCell(RUNTIME_CLASS(CVzGridCellNumber)));
    // Whole numbers, so the texts read the same in every locale's digit count.
    pCell->SetNumDigits(0);
    // A floating value, as the application's number values hold, so typed texts must be numbers.
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_R8;
    number.dblVal = 0;
    pCell->AssignVariant(number);
    pCell->SetText(pszText, false);
    pValue->ResetDefaultFromValue();
    return pValue;
}

inline CVzPropertyCategory* NewCategory(LPCTSTR pszName, std::initializer_list<CVzPropertyItem*> children)
{
    auto* pCategory = new CVzPropertyCategory(pszName);
    for (CVzPropertyItem* pChild : children)
        pCategory->InsertItem(pChild, -1);
    return pCategory;
}

inline CVzPropertyValueCompound* NewCompound(LPCTSTR pszName, std::initializer_list<CVzPropertyItem*> parts)
{
    auto* pCompound = new CVzPropertyValueCompound(pszName);
    for (CVzPropertyItem* pPart : parts)
        pCompound->InsertItem(pPart, -1);
    return pCompound;
}
