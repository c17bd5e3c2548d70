// CPropSelect: a choice row of the meter-information view ("Display mode", "On start", "Save from"): a
// combo box restricted to its entries, each with item data and an enabled mark (type-ahead skips
// entries that are not enabled). Applying a changed choice sends the row's action.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

class CVzGridCellComboBox;

class CPropSelect : public CVzPropertyValue
{
    DECLARE_SERIAL(CPropSelect)
public:
    struct Entry
    {
        LPCTSTR text;
        DWORD data;
        bool enabled;
    };

    CPropSelect(LPCTSTR pszCaption = nullptr, LPCTSTR pszDescription = nullptr, DWORD dwAction = 0,
                std::initializer_list<Entry> entries = {});

    void ApplyFromCell(CVzGridCell* pCell) override;

    // The first entry with the data becomes the selection and the value the default; none: no change.
    void SelectByData(DWORD dwData);
    // The data of the selected entry of the value, or the fallback when none is selected.
    DWORD GetSelectedData(DWORD dwFallback) const;
    DWORD GetAction() const { return GetData(); }

private:
    CVzGridCellComboBox* ValueCombo() const;
};
