// CVzGridCellNumberBase: a variant cell that shows its number formatted for the user's locale. Each
// locale value has a getter a kind may answer itself; the base reads the locale every time.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

class CVzGridCellNumberBase : public CVzGridCellVariant
{
    DECLARE_SERIAL(CVzGridCellNumberBase)
public:
    explicit CVzGridCellNumberBase(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The plain number with the locale's decimal separator and no grouping, as an editor starts from.
    void GetShownText(CString& strText) const override;
    // E_INVALIDARG for null; else the normalised text against the value's type.
    HRESULT ParseText(LPCTSTR pszText) const override;
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // Always as a number of the value's type: a forwarded text never turns the value into a string.
    void SetTextForward(LPCTSTR pszText, bool) override { SetText(pszText, false); }
    // The locale's number form of the value; the text is left as it was for values that are no numbers.
    void FormatValueText(CString& strText, const VARIANT* pValue) const override;

    virtual bool GetPlainText(const VARIANT& value, CString& strPlain) const;
    // Adjusts a copy of the value before it is formatted; false refuses the value.
    virtual bool AdjustValue(VARIANT& value) const { return value.vt != VT_NULL; }
    // Digits after the point: the locale's for floating, currency, date and decimal values, else 0.
    virtual int GetNumDigits(const VARIANT* pValue) const;
    virtual int GetLeadingZero() const;
    virtual bool IsFixedDigits() const { return true; }
    virtual void GetGrouping(CString& strGrouping) const;
    virtual void GetDecimalSeparator(CString& strSeparator) const;
    virtual void GetThousandSeparator(CString& strSeparator) const;
    virtual int GetNegativeOrder() const;
    // Typed text as the value conversion reads it: trimmed, "0" when blank, and "." and "," both taken
    // as the decimal point.
    virtual void NormalizeInputText(CString& strText) const;

protected:
    // The separators a format points to, kept alive while it is used.
    struct FormatTexts
    {
        CString strGrouping;
        CString strDecimal;
        CString strThousand;
    };
    // The locale's count, raised with the auto-digits flag to the digits the value's plain text has
    // (at most nine).
    int AutoDigits(const VARIANT* pValue, int nLocaleDigits, BYTE flags) const;
    // Steps shared by the number and currency texts: the prepared value, its plain text and digits.
    bool PrepareNumber(const VARIANT* pValue, CString& strPlain, int& nDigits) const;
    // The members NUMBERFMT and CURRENCYFMT share, from this cell's getters.
    template <class TFormat> void FillFormat(TFormat& format, int nDigits, FormatTexts& texts) const
    {
        GetGrouping(texts.strGrouping);
        GetDecimalSeparator(texts.strDecimal);
        GetThousandSeparator(texts.strThousand);
        format.NumDigits = (UINT)nDigits;
        format.LeadingZero = (UINT)GetLeadingZero();
        format.Grouping = VzGroupingNumber(texts.strGrouping);
        // The formatting calls only read the separators.
        format.lpDecimalSep = const_cast<LPTSTR>(texts.strDecimal.GetString());
        format.lpThousandSep = const_cast<LPTSTR>(texts.strThousand.GetString());
        format.NegativeOrder = (UINT)GetNegativeOrder();
    }
};
