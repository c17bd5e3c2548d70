// CPropValue: a text row of the meter-information view (identity, connection and measured values, the
// network address). Its action code lives in the item data; applying a changed value sends the action
// to the meter-information view. Measured values are always modified, so they are drawn as live values.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

class CPropValue : public CVzPropertyValue
{
public:
    CPropValue(LPCTSTR pszCaption, LPCTSTR pszDescription, DWORD dwAction = 0, bool bAlwaysModified = false);

    // The base assignment, then the action when the row is modified.
    void ApplyFromCell(CVzGridCell* pCell) override;
    bool IsModified() override;

    DWORD GetAction() const { return GetData(); }
    bool IsAlwaysModified() const { return m_bAlwaysModified; }

private:
    bool m_bAlwaysModified;
};
