// CVzGridCellStringDM: a cell with nothing but a text, kept in its data provider's text store so that
// many cells of a large grid cost one block each. The header cells build on it.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"

class CVzGridCellStringDM : public CVzGridCell
{
    DECLARE_SERIAL(CVzGridCellStringDM)
public:
    explicit CVzGridCellStringDM(CVzGridDataProvider* pDataProvider = nullptr);
    ~CVzGridCellStringDM() override;
    CVzGridCellStringDM(const CVzGridCellStringDM&) = delete;
    CVzGridCellStringDM& operator=(const CVzGridCellStringDM&) = delete;

    // The base members, then the text.
    void Serialize(CArchive& ar) override;
    void Empty() override;
    // The base members and the other cell's text.
    void Assign(const CVzGridCell& other) override;
    void GetText(CString& strText) const override;
    // Stores the text and leaves the empty state.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // Always a VT_BSTR, empty for no text.
    void GetVariant(VARIANT& value) const override;
    // Null for a disabled, hidden or empty cell.
    LPCTSTR GetTextBuffer() const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // Keeps a copy of the text (null for none) in the owner's store, the old one given back; the text
    // pointer the cell already keeps changes nothing. A memory exception without an owner.
    void StoreText(LPCTSTR pszText);
    // Gives the text back to the owner's store.
    void ReleaseText();

private:
    CVzGridDataProvider& RequireOwner() const;

    LPWSTR m_pszText = nullptr;
};
