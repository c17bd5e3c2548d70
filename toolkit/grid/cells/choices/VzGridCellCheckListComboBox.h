// CVzGridCellCheckListComboBox: a combo box whose items carry check marks; its text lists the checked
// items, joined by the locale's list separator and a blank.
#pragma once

#include "VzGridCellComboBox.h"

class CVzGridCellCheckListComboBox : public CVzGridCellComboBox
{
    DECLARE_SERIAL(CVzGridCellCheckListComboBox)
public:
    explicit CVzGridCellCheckListComboBox(CVzGridDataProvider* pDataProvider = nullptr);

    // Unchecks every item, then empties as a combo box does.
    void Empty() override;
    // "X; Z" for the checked items X and Z; empty for a disabled, hidden or empty cell.
    void GetText(CString& strText) const override;
    // Checks exactly the items the pieces between separators name (case-insensitive, blanks trimmed);
    // the text itself is not kept.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // The locale's list separator, ";" when it has none.
    virtual CString GetSeparator() const;
};
