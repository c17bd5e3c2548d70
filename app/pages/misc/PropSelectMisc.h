// CPropSelectMisc: a row of the miscellaneous parameters page that chooses one of the parameter's texts:
// the meter-information view's choice row made editable, right-aligned and filled from the parameter.
// An edit sends nothing: it stays in the row (shown as modified) until the page writes it to the meter.
#pragma once

#include "app/meterinfo/PropSelect.h"

#include <vector>

struct MiscChoice
{
    CString m_text;
    DWORD m_dwData = 0;
    bool m_bEnabled = true;
};

class CPropSelectMisc : public CPropSelect
{
    DECLARE_SERIAL(CPropSelectMisc)
public:
    // The entry at nSelected is selected when there is one; the value is then the default.
    CPropSelectMisc(LPCTSTR pszCaption, LPCTSTR pszDescription, const std::vector<MiscChoice>& entries,
                    int nSelected, DWORD dwAction);

    // Only the assignment: the page writes edits on Set.
    void ApplyFromCell(CVzGridCell* pCell) override;

    // The entries as the value cell lists them, so that a row loaded from an archive answers alike.
    std::vector<MiscChoice> GetEntries();
    bool HasSelection();

protected:
    CPropSelectMisc() = default;

private:
    CVzGridCellComboBox* Combo();
};
