// CVzGridCellCurrency: an amount shown in the user's currency format, each monetary locale value
// replaceable by the cell's own. Typed text is read as a plain number, or as a currency text.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellNumberBase.h"
#include "toolkit/grid/cells/numbers/VzNumberSettings.h"

class CVzGridCellCurrency : public CVzGridCellNumberBase
{
    DECLARE_SERIAL(CVzGridCellCurrency)
public:
    explicit CVzGridCellCurrency(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // With number input (or no text) as a number; otherwise the conversion of a currency text.
    HRESULT ParseText(LPCTSTR pszText) const override;
    void FormatValueText(CString& strText, const VARIANT* pValue) const override;
    // With number input the plain number; otherwise the currency text as shown.
    void GetShownText(CString& strText) const override;
    // The cell's count, else the locale's currency digits for every type of value, raised by the
    // auto-digits flag.
    int GetNumDigits(const VARIANT* pValue) const override;
    int GetLeadingZero() const override;
    bool IsFixedDigits() const override { return (m_settings.flags & VzNumberSettings::kFixedDigits) != 0; }
    void GetGrouping(CString& strGrouping) const override;
    void GetDecimalSeparator(CString& strSeparator) const override;
    void GetThousandSeparator(CString& strSeparator) const override;
    int GetNegativeOrder() const override;
    // Only typed plain numbers are normalised; currency texts go to the conversion as typed.
    void NormalizeInputText(CString& strText) const override;

    virtual void GetCurrencySymbol(CString& strSymbol) const;
    virtual int GetPositiveOrder() const;
    virtual bool IsNumberInput() const { return m_bNumberInput; }

    void SetNumDigits(int nDigits) { m_settings.nDigits = nDigits; }
    void SetFixedDigits(bool bFixed) { m_settings.SetFlag(VzNumberSettings::kFixedDigits, bFixed); }
    // The auto-digits flag, as the number cell's; answers its previous state.
    bool SetFormatFlagBit1(bool bAuto)
    {
        const bool bWas = (m_settings.flags & VzNumberSettings::kAutoDigits) != 0;
        m_settings.SetFlag(VzNumberSettings::kAutoDigits, bAuto);
        return bWas;
    }
    void SetNegativeOrder(int nOrder) { m_settings.nNegativeOrder = nOrder; }
    void SetPositiveOrder(int nOrder) { m_nPositiveOrder = nOrder; }
    void SetCurrencySymbol(LPCTSTR pszSymbol) { m_strCurrencySymbol = pszSymbol; }
    void SetNumberInput(bool bNumberInput) { m_bNumberInput = bNumberInput; }

private:
    static constexpr BYTE kArchivedNumberInput = 0x2;

    VzNumberSettings m_settings;
    int m_nPositiveOrder = -1;
    CString m_strCurrencySymbol;
    bool m_bNumberInput = true;
};
