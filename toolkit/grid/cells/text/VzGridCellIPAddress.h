// CVzGridCellIPAddress: an IPv4 address, first octet in the top byte, shown and parsed as four
// dotted decimals.
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellIPAddress : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellIPAddress)
public:
    explicit CVzGridCellIPAddress(CVzGridDataProvider* pDataProvider = nullptr);

    // The extended cell, then the address.
    void Serialize(CArchive& ar) override;
    // Address 0, marked empty.
    void Empty() override;
    // The address of another address cell, else 0.
    void Assign(const CVzGridCell& other) override;
    // Addresses as unsigned numbers; equal ones and other kinds go to the layers.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell.
    void GetText(CString& strText) const override;
    // A text that does not parse changes nothing.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_UINT holding the address.
    void GetVariant(VARIANT& value) const override;
    bool IsTextValid(LPCTSTR pszText) const override { return SUCCEEDED(ParseText(pszText)); }
    HRESULT ParseText(LPCTSTR pszText) const override;
    // An address, or a lone 0, 1 or 2: that first octet with the cell's other three.
    bool AcceptTypedText(CString& strText) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // No editor for a disabled, read-only or editor-less cell; the grid's hook first; else the
    // IP-address editor.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override;
    // The editor ended: applying stores the address; then the grid hears of it as of any edit.
    void OnIPAddressEditComplete(const GridCellPlace& place, HWND hWndEditor, DWORD dwAddress,
                                 bool bApply) override;

    // "%d.%d.%d.%d" of the four bytes, the top byte first.
    virtual void FormatAddress(CString& strText, DWORD dwAddress) const;
    DWORD GetValue() const { return m_dwValue; }
    // Stores the value and clears the empty mark.
    void SetValue(DWORD dwValue);

    // Spaces removed, four decimal parts between three dots, each held to 0..255; false when a dot is
    // missing or there is no text.
    static bool stat_ParseIPAddress(LPCTSTR pszText, DWORD& dwAddress);

protected:
    DWORD m_dwValue = 0;
};
