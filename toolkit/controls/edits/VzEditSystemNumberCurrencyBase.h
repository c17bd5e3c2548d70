// The shared base of the locale number and currency edits: an edit that is its own input behaviour and
// holds a decimal value written the locale's way (separators, grouping, sign and currency forms). It
// keeps the text laid out at every change, keeps the caret out of the affixes, corrects values
// outside its range and re-reads the locale when the regional settings change. The grid's number and
// currency cells edit through the two classes built on it.
#pragma once

#include "toolkit/controls/edits/VzEditWithBehavior.h"
#include "toolkit/controls/edits/VzNumberGrouping.h"

#include <vector>

class CVzEditSystemNumberCurrencyBase : public CVzEditWithBehavior, public CVzEditWithBehavior::CBehaviorBase
{
    DECLARE_DYNAMIC(CVzEditSystemNumberCurrencyBase)
public:
    // Behaviour flags.
    static constexpr DWORD kPadWholeOnLeave = 0x10;
    static constexpr DWORD kPadFractionOnLeave = 0x20;
    static constexpr DWORD kKeepEmptyOnLeave = 0x40;
    static constexpr DWORD kTrimLeadingZerosOnLeave = 0x80;
    static constexpr DWORD kNoNegative = 0x1000;
    static constexpr DWORD kContinueInFraction = 0x2000;
    // State bits.
    static constexpr BYTE kStateSwallowChar = 0x01;
    static constexpr BYTE kStateRevalidating = 0x02;
    static constexpr int kLocaleTextMax = 260;

    // The locale items a kind of edit reads; 0 for an item the kind does not have.
    struct LocaleItems
    {
        LCTYPE nDecimal;
        LCTYPE nGroup;
        LCTYPE nNegativeFormat;
        LCTYPE nPositiveFormat;
        LCTYPE nGrouping;
        LCTYPE nFractionDigits;
        LCTYPE nSymbol;
        // Equal separators: the currency rule changes only the group separator.
        bool bCurrencyRule;
    };

    // ---- values ----
    // The setters answer false, and leave the text as it was, when there is no window or the value has
    // more whole digits than the field allows: laid out, its surplus digits would move into the
    // fraction and show another value.
    virtual bool SetCurrencyValue(CURRENCY value);
    virtual void GetCurrencyValue(CURRENCY& value);
    virtual bool SetValue(double dValue, bool bTrimZeros = true);
    virtual double GetValue();
    virtual bool SetIntValue(int nValue);
    virtual int GetIntValue();
    virtual void SetMaxWholeDigits(int nCount);
    virtual int GetMaxWholeDigits() const { return m_nMaxWhole; }
    virtual void SetMaxFractionDigits(int nCount);
    virtual int GetMaxFractionDigits() const { return m_nMaxFraction; }
    virtual void AllowNegative(bool bAllow);
    virtual bool IsNegativeAllowed() const { return (m_dwFlags & kNoNegative) == 0; }
    virtual void SetRange(double dMin, double dMax);
    virtual void GetRange(double* pMin, double* pMax) const;
    // Rich mode only, -1 = none; a change recolours the text.
    virtual void SetWholePartColor(COLORREF clr) { SetPartColor(m_clrWholePart, clr); }
    virtual COLORREF GetWholePartColor() const { return m_clrWholePart; }
    virtual void SetFractionPartColor(COLORREF clr) { SetPartColor(m_clrFractionPart, clr); }
    virtual COLORREF GetFractionPartColor() const { return m_clrFractionPart; }
    virtual void SetGroupSeparatorColor(COLORREF clr) { SetPartColor(m_clrGroupSeparator, clr); }
    virtual COLORREF GetGroupSeparatorColor() const { return m_clrGroupSeparator; }
    virtual void SetDecimalSeparatorColor(COLORREF clr) { SetPartColor(m_clrDecimalSeparator, clr); }
    virtual COLORREF GetDecimalSeparatorColor() const { return m_clrDecimalSeparator; }
    virtual void SetSignColor(COLORREF clr) { SetPartColor(m_clrSign, clr); }
    virtual COLORREF GetSignColor() const { return m_clrSign; }
    virtual void SetBracketsColor(COLORREF clr) { SetPartColor(m_clrBrackets, clr); }
    virtual COLORREF GetBracketsColor() const { return m_clrBrackets; }
    virtual bool IsValueInRange();

    // ---- text forms ----
    virtual bool IsNegativeText(const CString& strText) const;
    virtual bool DeleteText(CString& strText, int& nStart, int& nEnd, bool bBackspace);
    virtual int CountGroupSeparators(const CString& strText) const;
    // Digits and the first decimal separator; invariant: "." and a leading "-", else with the affixes.
    virtual void NormalizeText(CString& strOut, const CString& strText, bool bInvariant) const;
    virtual CString FormatValue(double dValue, bool bTrimZeros) const;
    virtual void StripToDigits(CString& strText, int& nStart, int& nEnd, bool bDropDecimal) const;
    virtual void FormatDigits(CString& strText, int& nStart, int& nEnd, bool bNegative) const;
    virtual void Revalidate();
    virtual void OnTextChanged();
    virtual void OnFocusLost();
    // The affixes of a sign: the negative ones (negative true) or the positive ones (currency only).
    virtual void GetAffixes(bool bNegative, CString& strPrefix, CString& strSuffix) const = 0;
    // Whether the negative form writes brackets, so that "(" types the sign.
    virtual bool IsBracketFormat() const = 0;

    static void stat_InsertZeros(CString& strText, int nPosition, int nCount);
    // The whole digits (leading zeros aside) and the fraction digits a text of this edit's form holds.
    void CountTextDigits(CString strText, int& nWhole, int& nFraction) const;

    // ---- locale settings as read ----
    const CString& GetDecimalSeparator() const { return m_strDecimal; }
    const CString& GetGroupSeparator() const { return m_strGroup; }
    const CString& GetNegativeSign() const { return m_strNegativeSign; }
    const std::vector<int>& GetGroupSizes() const { return m_groupSizes; }
    int GetNegativeFormat() const { return m_nNegativeFormat; }
    // Re-reads every locale item (construction and regional-settings changes).
    void ReadLocaleSettings();

    // ---- behaviour ----
    void GetValidText(CString& strText, bool bApply) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam) override;
    void GetBehaviorValidText(CString& strText) override { GetValidText(strText, false); }

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Rich mode: the whole part, separators, fraction and the negative sign or brackets in their colours.
    void TextColorize() override;

protected:
    CVzEditSystemNumberCurrencyBase(int nWholeDigits, int nFractionDigits, const LocaleItems& items);

    // The number edit writes every negative value with its sign form (its valid text drops the form
    // where negatives are refused); the currency edit writes only the form it will keep.
    bool IsCurrencyKind() const { return m_items.nSymbol != 0; }
    static bool TextStartsAt(const CString& strText, int nPosition, const CString& strPart);
    // The exact amount in 1/10000 units of the text, read from its invariant form.
    bool GetAmount(CY& amount);
    // The invariant form of the text ("-" and "." as decimal point); empty when it holds no number.
    CString InvariantText();
    // The text of an invariant number ("-" optional, "." decimal point) with this edit's separator and
    // sign form; grouping is left to the valid text.
    CString FormatInvariant(CString strNumber, bool bTrimZeros) const;
    // Shows a value's text when its whole part, leading zeros aside, fits the maximum whole digits.
    bool SetValueText(const CString& strText);
    // The affixes the text shows for its sign (none for an empty text).
    void TextAffixes(const CString& strText, CString& strPrefix, CString& strSuffix) const;
    // Strips and lays out the text with the sign, then shows it with the mapped selection.
    void ShowFormatted(CString strText, int nStart, int nEnd, bool bNegative);

    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()

    int m_nMaxWhole;
    int m_nMaxFraction;
    int m_nNegativeFormat = 0;
    int m_nPositiveFormat = 0;
    CString m_strNegativeSign = _T("-");
    CString m_strSymbol = _T("$");
    CString m_strDecimal = _T(".");
    CString m_strGroup = _T(",");
    double m_dMin;
    double m_dMax;
    BYTE m_nState = 0;
    std::vector<int> m_groupSizes;

private:
    bool HandleSignKey(WCHAR ch, const CString& strText, int nStart, int nEnd);
    void TypeWholeDigit(WCHAR ch, CString strText, int nStart, int nEnd);
    void TypeFractionDigit(WCHAR ch, const CString& strText, int nStart, int nEnd);
    void InsertTyped(bool bRevalidate);
    int FindGroupSeparatorAround(const CString& strText, int nPosition, bool bBehind) const;
    int CountDigits(const CString& strText, int nFrom, int nTo) const;
    bool SeparatorHoldsFullParts(const CString& strText, int nDecimalAt) const;

    void SetPartColor(COLORREF& clrMember, COLORREF clr);
    // The colours of the text's parts over the default format, whose colouring bit the caller holds.
    void ColorizeParts();

    const LocaleItems& m_items;
    COLORREF m_clrWholePart = COLORREF(-1), m_clrFractionPart = COLORREF(-1),
             m_clrGroupSeparator = COLORREF(-1), m_clrDecimalSeparator = COLORREF(-1),
             m_clrSign = COLORREF(-1), m_clrBrackets = COLORREF(-1);
    // Set while a range correction sets the bound, so that the change it causes is not corrected again.
    bool m_bCorrecting = false;
};
