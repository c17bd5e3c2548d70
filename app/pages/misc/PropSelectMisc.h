// CPropSelectMisc: a row of the miscellaneous parameters page that chooses one of the parameter's texts.
// The value cell is an editable combo box restricted to the entries; an edit stays in the row (shown as
// modified) until the page writes it to the meter.
#pragma once

#include "VzPropertyValue.h"

#include <vector>

class CVzGridCellComboBox;

struct MiscChoice
{
    CString m_text;
    DWORD m_dwData = 0;
    bool m_bEnabled = true;
};

class CPropSelectMisc : public CVzPropertyValue
{
    DECLARE_SERIAL(CPropSelectMisc)
public:
    // The entry at nSelected is selected when there is one; the value is then the default.
    CPropSelectMisc(LPCTSTR pszCaption, LPCTSTR pszDescription, const std::vector<MiscChoice>& entries,
                    int nSelected, DWORD dwAction);

    // The entries as the value cell lists them, so that a row loaded from an archive answers alike.
    std::vector<MiscChoice> GetEntries();
    // The item data of the selected entry, 0 without a selection.
    DWORD GetSelectedData();
    bool HasSelection();
    // Selects the first entry with the item data and takes the value as default; no such entry:
    // nothing changes.
    void SelectByData(DWORD dwData);

protected:
    CPropSelectMisc() = default;

private:
    CVzGridCellComboBox* Combo();
};
