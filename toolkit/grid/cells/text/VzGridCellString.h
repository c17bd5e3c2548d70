// CVzGridCellString: a cell whose value is a text it keeps itself; the base of most text-like cells
// (password, masked, hyperlink, button, file, combo box, check box).
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellString : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellString)
public:
    explicit CVzGridCellString(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    void Empty() override;
    // Takes the text of another text cell; any other kind leaves the text empty.
    void Assign(const CVzGridCell& other) override;
    // Texts of two text cells in exact code-unit order first, then the layers and styles.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell.
    void GetText(CString& strText) const override;
    // Stores the text (null as empty) and leaves the empty state.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // Always a VT_BSTR, empty for no text.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

private:
    CString m_strText;
};
