// The system-number cells: a double kept inside a range, shown with the locale's number or currency
// data (VzSystemNumberText.h) and parsed with the OLE conversions of the same locale.
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"

#include <cfloat>

class CVzGridCellSystemNumberCurrencyBase : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellSystemNumberCurrencyBase)
public:
    static constexpr int kDefaultWholeDigits = 9;
    static constexpr int kDefaultFractionDigits = 2;
    static constexpr COLORREF kEditorDefaultColor = (COLORREF)-1;
    // The archive layout; a newer one is refused rather than misread.
    static constexpr UINT kArchiveSchema = 1;
    static constexpr DWORD kArchiveNegativeAllowed = 0x01;
    // The editor's rich-edit parts, in the order the colours are handed over.
    enum EditorPart
    {
        kWholePart,
        kFractionPart,
        kGroupSeparator,
        kDecimalSeparator,
        kSign,
        kBrackets,
        kEditorPartCount
    };

    explicit CVzGridCellSystemNumberCurrencyBase(CVzGridDataProvider* pDataProvider = nullptr);

    // The extended cell, then value, minimum and maximum (doubles), the digit counts, the six editor
    // colours and the negatives flag (DWORD bit 0). Loading applies the range before the value.
    void Serialize(CArchive& ar) override;
    // 0 clamped into the range, marked empty.
    void Empty() override;
    void Assign(const CVzGridCell& other) override;
    // Values within the family first, then the layers.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell.
    void GetText(CString& strText) const override;
    // An empty text stores 0; a text that does not convert keeps the value.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_R8 for a number, VT_CY for a currency.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    HRESULT ParseText(LPCTSTR pszText) const override;
    // The locale edit of the cell's kind (number or currency), given the cell's range, sign rule, value
    // and digit counts.
    HWND CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                           int nPrevColumn, int nPrevRow) override;

    // 0 number, 1 currency.
    virtual int GetKind() const { return 0; }
    virtual void SetValueCurrency(CY value) { SetValue(value.int64 / 10000.0); }
    // False when the value lies outside CY's range.
    virtual bool GetValueCurrency(CY& value) const;
    // Clamped into the range; clears the empty mark.
    virtual void SetValue(double dValue);
    virtual double GetValue() const { return m_dValue; }
    virtual void SetValueInt(int nValue) { SetValue(nValue); }
    virtual int GetValueInt() const { return (int)m_dValue; }
    // A negative count also forbids negative values; 0 or more allows them.
    virtual void SetWholeDigits(int nDigits);
    virtual int GetWholeDigits() const { return m_nWholeDigits; }
    virtual void SetFractionDigits(int nDigits) { m_nFractionDigits = nDigits; }
    virtual int GetFractionDigits() const { return m_nFractionDigits; }
    virtual void SetNegativeAllowed(bool bAllowed) { m_bNegativeAllowed = bAllowed; }
    virtual bool IsNegativeAllowed() const { return m_bNegativeAllowed; }
    // Stored as given; the value is moved into it, the empty mark kept.
    virtual void SetRange(double dMinimum, double dMaximum);
    virtual void GetRange(double* pMinimum, double* pMaximum) const;
    // The editor's colour of each part of the number; -1 leaves its default colouring.
    virtual void SetWholePartColor(COLORREF colour) { m_editorColors[kWholePart] = colour; }
    virtual COLORREF GetWholePartColor() const { return m_editorColors[kWholePart]; }
    virtual void SetFractionPartColor(COLORREF colour) { m_editorColors[kFractionPart] = colour; }
    virtual COLORREF GetFractionPartColor() const { return m_editorColors[kFractionPart]; }
    virtual void SetGroupSeparatorColor(COLORREF colour) { m_editorColors[kGroupSeparator] = colour; }
    virtual COLORREF GetGroupSeparatorColor() const { return m_editorColors[kGroupSeparator]; }
    virtual void SetDecimalSeparatorColor(COLORREF colour) { m_editorColors[kDecimalSeparator] = colour; }
    virtual COLORREF GetDecimalSeparatorColor() const { return m_editorColors[kDecimalSeparator]; }
    virtual void SetSignColor(COLORREF colour) { m_editorColors[kSign] = colour; }
    virtual COLORREF GetSignColor() const { return m_editorColors[kSign]; }
    virtual void SetBracketsColor(COLORREF colour) { m_editorColors[kBrackets] = colour; }
    virtual COLORREF GetBracketsColor() const { return m_editorColors[kBrackets]; }

private:
    // The value clamped into the range; NaN takes the minimum.
    double Clamped(double dValue) const;
    HRESULT Convert(LPCTSTR pszText, double& dValue) const;

    double m_dValue = 0.0;
    double m_dMinimum = -DBL_MAX;
    double m_dMaximum = DBL_MAX;
    int m_nWholeDigits = kDefaultWholeDigits;
    int m_nFractionDigits = kDefaultFractionDigits;
    COLORREF m_editorColors[kEditorPartCount] = {kEditorDefaultColor, kEditorDefaultColor,
                                                 kEditorDefaultColor, kEditorDefaultColor,
                                                 kEditorDefaultColor, kEditorDefaultColor};
    bool m_bNegativeAllowed = true;
};

class CVzGridCellSystemNumber : public CVzGridCellSystemNumberCurrencyBase
{
    DECLARE_SERIAL(CVzGridCellSystemNumber)
public:
    using CVzGridCellSystemNumberCurrencyBase::CVzGridCellSystemNumberCurrencyBase;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
};

class CVzGridCellSystemCurrency : public CVzGridCellSystemNumberCurrencyBase
{
    DECLARE_SERIAL(CVzGridCellSystemCurrency)
public:
    using CVzGridCellSystemNumberCurrencyBase::CVzGridCellSystemNumberCurrencyBase;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    int GetKind() const override { return 1; }
};
