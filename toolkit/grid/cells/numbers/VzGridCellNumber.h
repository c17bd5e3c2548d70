// CVzGridCellNumber: a number shown with digit grouping in the user's locale, each locale value
// replaceable by the cell's own. The percentage and object-size cells derive from it.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellNumberBase.h"
#include "toolkit/grid/cells/numbers/VzNumberSettings.h"

class CVzGridCellNumber : public CVzGridCellNumberBase
{
    DECLARE_SERIAL(CVzGridCellNumber)
public:
    explicit CVzGridCellNumber(CVzGridDataProvider* pDataProvider = nullptr);

    void Serialize(CArchive& ar) override;
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    int GetNumDigits(const VARIANT* pValue) const override;
    int GetLeadingZero() const override;
    bool IsFixedDigits() const override { return (m_settings.flags & VzNumberSettings::kFixedDigits) != 0; }
    void GetGrouping(CString& strGrouping) const override;
    void GetDecimalSeparator(CString& strSeparator) const override;
    void GetThousandSeparator(CString& strSeparator) const override;
    int GetNegativeOrder() const override;

    // 0 to 9 digits after the point, or -1 for the locale's; answers the previous count, or -1 (and
    // changes nothing) for any other count.
    int SetNumDigits(int nDigits);
    void SetFixedDigits(bool bFixed) { m_settings.SetFlag(VzNumberSettings::kFixedDigits, bFixed); }
    // Format flag bit 1: the digit count grows to the digits the value has (at most nine). Answers the
    // flag's previous state.
    bool SetFormatFlagBit1(bool bAuto)
    {
        const bool bWas = (m_settings.flags & VzNumberSettings::kAutoDigits) != 0;
        m_settings.SetFlag(VzNumberSettings::kAutoDigits, bAuto);
        return bWas;
    }
    void SetLeadingZero(int nLeadingZero) { m_settings.nLeadingZero = nLeadingZero; }
    void SetNegativeOrder(int nOrder) { m_settings.nNegativeOrder = nOrder; }
    void SetGrouping(LPCTSTR pszGrouping) { m_settings.strGrouping = pszGrouping; }
    void SetDecimalSeparator(LPCTSTR pszSeparator) { m_settings.strDecimalSeparator = pszSeparator; }
    void SetThousandSeparator(LPCTSTR pszSeparator) { m_settings.strThousandSeparator = pszSeparator; }

protected:
    // Whether a digit count of the cell's own was set.
    bool HasOwnDigits() const { return m_settings.nDigits >= 0; }

private:
    VzNumberSettings m_settings;
};
