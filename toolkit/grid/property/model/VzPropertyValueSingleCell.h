// CVzPropertyValueSingleCell: a property with one cell that is value and default at once, so it is
// never modified and a reset changes nothing (the application's read-only information rows).
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

class CVzPropertyValueSingleCell : public CVzPropertyValue
{
    DECLARE_SERIAL(CVzPropertyValueSingleCell)
public:
    explicit CVzPropertyValueSingleCell(LPCTSTR pszName = nullptr, CVzGridCell* pCell = nullptr,
                                        bool bClone = false)
        : CVzPropertyValue(pszName, pCell, nullptr, bClone, false)
    {
    }

    void ResetDefaultFromValue() override {}
    void ResetValueFromDefault() override {}
    CVzGridCell* GetDefaultCell() override { return GetValueCell(); }
    bool SetDefaultCell(CVzGridCell* pCell, bool bClone) override { return SetValueCell(pCell, bClone); }
    CString GetDefaultText() override { return GetValueText(); }
    bool IsModified() override { return false; }
    bool ResetToDefault() override { return true; }
};
