#include "VzGridInplaceEditSystemCurrency.h"

#include "VzGridInplaceEditSystemNumber.h"

void CVzGridInplaceEditSystemCurrency::FillEditor()
{
    m_pCell->GetShownText(m_strAccepted);
    m_strInitial = m_strAccepted;
    VzHandCellNumberToEdit(*this, m_pCell);
}
