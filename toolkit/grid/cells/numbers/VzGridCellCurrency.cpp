/*
 * Shows an amount as currency text and reads typed text back. Each format getter lets the cell's
 * own setting take the place of the user's locale value, and FormatValueText gathers the results
 * into a CURRENCYFMT for the resource manager to apply. The number input flag switches the editing
 * side: when set, the base class normalises, parses and shows a plain number; when clear, typed
 * text is converted to VT_CY and the formatted text is shown.
 */
#include "toolkit/grid/cells/numbers/VzGridCellCurrency.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellText.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

IMPLEMENT_SERIAL(CVzGridCellCurrency, CVzGridCellNumberBase, VERSIONABLE_SCHEMA | 1)

CVzGridCellCurrency::CVzGridCellCurrency(CVzGridDataProvider* pDataProvider) : CVzGridCellNumberBase(pDataProvider) {}

void CVzGridCellCurrency::Serialize(CArchive& ar)
{
    CVzGridCellNumberBase::Serialize(ar);
    // The flags are packed before the direction is known. When storing, these bytes are written;
    // when loading, they are overwritten by the archive and unpacked at the end. The sequence of
    // the calls below is the archive format and must stay the same for both directions.
    BYTE flags = (BYTE)((IsFixedDigits() ? VzNumberSettings::kFixedDigits : 0) |
                        (m_bNumberInput ? kArchivedNumberInput : 0));
    BYTE automatic = (m_settings.flags & VzNumberSettings::kAutoDigits) ? 1 : 0;
    VzSerializeValue(ar, flags);
    VzSerializeValue(ar, automatic);
    VzSerializeValue(ar, m_settings.nDigits);
    VzSerializeValue(ar, m_settings.nLeadingZero);
    VzSerializeValue(ar, m_settings.nNegativeOrder);
    VzSerializeValue(ar, m_nPositiveOrder);
    VzSerializeValue(ar, m_settings.strGrouping);
    VzSerializeValue(ar, m_settings.strDecimalSeparator);
    VzSerializeValue(ar, m_settings.strThousandSeparator);
    VzSerializeValue(ar, m_strCurrencySymbol);
    if (ar.IsLoading()) {
        // The flags are rebuilt from the two archived bytes alone, so no bit from before the load
        // survives.
        m_settings.flags = (BYTE)((flags & VzNumberSettings::kFixedDigits) |
                                  ((automatic & 1) ? VzNumberSettings::kAutoDigits : 0));
        m_bNumberInput = (flags & kArchivedNumberInput) != 0;
    }
}

void CVzGridCellCurrency::Assign(const CVzGridCell& other)
{
    CVzGridCellNumberBase::Assign(other);
    if (&other == this)
        return;
    // A cell of another class has no currency settings to give, so the cell's own are reset;
    // m_bNumberInput is left as it was.
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellCurrency))) {
        m_settings.Clear();
        m_nPositiveOrder = -1;
        m_strCurrencySymbol.Empty();
        return;
    }
    const CVzGridCellCurrency& source = static_cast<const CVzGridCellCurrency&>(other);
    m_settings = source.m_settings;
    m_nPositiveOrder = source.m_nPositiveOrder;
    m_strCurrencySymbol = source.m_strCurrencySymbol;
    m_bNumberInput = source.m_bNumberInput;
}

HRESULT CVzGridCellCurrency::ParseText(LPCTSTR pszText) const
{
    // Null or empty text goes to the base class in both modes, so the currency conversion gets
    // only text with characters.
    if (m_bNumberInput || !pszText || !*pszText)
        return CVzGridCellNumberBase::ParseText(pszText);
    return VzConvertTextTo(pszText, VT_CY);
}

void CVzGridCellCurrency::NormalizeInputText(CString& strText) const
{
    // With currency input the text must keep its symbol and separators, because the conversion in
    // ParseText reads them.
    if (m_bNumberInput)
        CVzGridCellNumberBase::NormalizeInputText(strText);
}

void CVzGridCellCurrency::GetShownText(CString& strText) const
{
    if (IsNumberInput()) {
        CVzGridCellNumberBase::GetShownText(strText);
        return;
    }
    // Emptied first, so a disabled, hidden or empty cell shows no text rather than what the
    // caller's string held.
    strText.Empty();
    if (!IsDisabled() && !IsValueHidden() && !IsEmpty())
        GetText(strText);
}

int CVzGridCellCurrency::GetNumDigits(const VARIANT* pValue) const
{
    // Zero is a count of its own and means no decimals; only a negative value turns to the locale
    // and the auto-digits flag.
    if (m_settings.nDigits >= 0)
        return m_settings.nDigits;
    return AutoDigits(pValue, VzLocaleNumber(LOCALE_ICURRDIGITS), m_settings.flags);
}

int CVzGridCellCurrency::GetLeadingZero() const
{
    return VzNumberSettings::Choose(m_settings.nLeadingZero, VzLocaleNumber(LOCALE_ILZERO));
}

void CVzGridCellCurrency::GetGrouping(CString& strGrouping) const
{
    // The locale's monetary grouping, which may differ from that of plain numbers, goes in first,
    // and Choose then applies the cell's own. The separators and the symbol are resolved in the
    // same way.
    strGrouping = VzLocaleText(LOCALE_SMONGROUPING);
    VzNumberSettings::Choose(m_settings.strGrouping, strGrouping);
}

void CVzGridCellCurrency::GetDecimalSeparator(CString& strSeparator) const
{
    strSeparator = VzLocaleText(LOCALE_SMONDECIMALSEP);
    VzNumberSettings::Choose(m_settings.strDecimalSeparator, strSeparator);
}

void CVzGridCellCurrency::GetThousandSeparator(CString& strSeparator) const
{
    strSeparator = VzLocaleText(LOCALE_SMONTHOUSANDSEP);
    VzNumberSettings::Choose(m_settings.strThousandSeparator, strSeparator);
}

int CVzGridCellCurrency::GetNegativeOrder() const
{
    return VzNumberSettings::Choose(m_settings.nNegativeOrder, VzLocaleNumber(LOCALE_INEGCURR));
}

int CVzGridCellCurrency::GetPositiveOrder() const
{
    return VzNumberSettings::Choose(m_nPositiveOrder, VzLocaleNumber(LOCALE_ICURRENCY));
}

void CVzGridCellCurrency::GetCurrencySymbol(CString& strSymbol) const
{
    strSymbol = VzLocaleText(LOCALE_SCURRENCY);
    VzNumberSettings::Choose(m_strCurrencySymbol, strSymbol);
}

void CVzGridCellCurrency::FormatValueText(CString& strText, const VARIANT* pValue) const
{
    CString strPlain;
    int nDigits = 0;
    // When no number can be prepared, strText keeps what the caller had in it.
    if (!PrepareNumber(pValue, strPlain, nDigits))
        return;
    FormatTexts texts;
    CURRENCYFMT format = {};
    FillFormat(format, nDigits, texts);
    CString strSymbol;
    GetCurrencySymbol(strSymbol);
    format.PositiveOrder = (UINT)GetPositiveOrder();
    // CURRENCYFMT holds only a pointer to the symbol, so strSymbol must stay alive and unchanged
    // until the format call returns.
    format.lpCurrencySymbol = const_cast<LPTSTR>(strSymbol.GetString());
    // The buffer is one element longer than the size passed on and starts as zeros, so its text is
    // terminated in any case.
    TCHAR szText[kVzNumberTextMax + 1] = {};
    if (g_ResourceManager->GetCurrencyFormat(0, strPlain, &format, szText, kVzNumberTextMax))
        strText = szText;
}
