// CVzGridCellBool: a true/false value shown as one of two texts; the value is the style word's
// checked bit, so a check-box look needs nothing more.
#pragma once

#include "toolkit/grid/cells/text/VzCheckState.h"
#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellBool : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellBool)
public:
    explicit CVzGridCellBool(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    bool IsCellObject() const override { return false; }
    // False, marked empty.
    void Empty() override;
    // The value travels with the style word; the texts only from another Boolean cell.
    void Assign(const CVzGridCell& other) override;
    // False before true, then the layers with the value bit left out of the style mask.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell, else the text of the value.
    void GetText(CString& strText) const override;
    // The full texts, their first letters and "1"/"0" select the value (see ParseText).
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_BOOL.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    HRESULT ParseText(LPCTSTR pszText) const override;

    virtual bool GetValue() const { return (GetStyle() & kVzCheckChecked) != 0; }
    // Stores the value, leaves the empty state and answers the previous value.
    virtual bool SetValue(bool bValue);
    virtual CString GetValueText(bool bValue) const { return bValue ? m_strTrue : m_strFalse; }
    virtual void SetValueText(bool bValue, LPCTSTR pszText);

private:
    // The value a text names: 1 true, 0 false, -1 none.
    int ValueOfText(LPCTSTR pszText) const;

    CString m_strTrue = g_pszVzTrueText;
    CString m_strFalse = g_pszVzFalseText;
};
