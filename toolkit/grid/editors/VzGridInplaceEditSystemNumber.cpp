#include "VzGridInplaceEditSystemNumber.h"

#include "VzGridCellSystemNumber.h"

void VzHandCellNumberToEdit(CVzEditSystemNumberCurrencyBase& edit, const CVzGridCell* pCell)
{
    const auto* pNumber = dynamic_cast<const CVzGridCellSystemNumberCurrencyBase*>(pCell);
    if (!pNumber)
        return;
    // Missing: the six part colours; the edit is a plain edit that shows its parts in one colour.
    double dMinimum = 0.0, dMaximum = 0.0;
    pNumber->GetRange(&dMinimum, &dMaximum);
    edit.SetRange(dMinimum, dMaximum);
    edit.AllowNegative(pNumber->IsNegativeAllowed());
    edit.SetValue(pNumber->GetValue());
    edit.SetMaxWholeDigits(pNumber->GetWholeDigits());
    edit.SetMaxFractionDigits(pNumber->GetFractionDigits());
}

void CVzGridInplaceEditSystemNumber::FillEditor()
{
    // The accepted and initial texts stay the cell's shown text; the window shows the edit's format.
    m_pCell->GetShownText(m_strAccepted);
    m_strInitial = m_strAccepted;
    VzHandCellNumberToEdit(*this, m_pCell);
}
