// Layout of the number and currency edits: grouping vectors, digit limits and every sign and currency
// form, checked against the system's own number and currency formatting; then real locales end to end.
#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "toolkit/controls/edits/VzEditSystemCurrency.h"
#include "toolkit/controls/edits/VzEditSystemNumber.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Number and currency edits with the locale settings replaced by a test's own.
template <class TEdit> class CLayoutEdit : public TEdit
{
public:
    // Writes fixed settings over those of the locale, so the results do not depend on the machine.
    // No window is created, because the layout methods work on strings alone. The members need
    // "this->" since the base class is a template parameter.
    CLayoutEdit(int nWhole, int nFraction, LPCTSTR lpszGrouping) : TEdit(nWhole, nFraction)
    {
        this->m_nMaxFraction = nFraction;
        this->m_groupSizes = VzParseGroupSizes(lpszGrouping);
        this->m_strDecimal = _T(".");
        this->m_strGroup = _T(",");
        this->m_strNegativeSign = _T("-");
        this->m_strSymbol = _T("$");
    }
    // The numbers are the ones that the system's format structures take for their negative and
    // positive order, so a test can give the same number to both sides.
    void SetFormats(int nNegative, int nPositive)
    {
        this->m_nNegativeFormat = nNegative;
        this->m_nPositiveFormat = nPositive;
    }
    // FormatDigits changes the text in place. The parameter is therefore a copy, and the moved
    // selection is dropped for tests that look at the text alone.
    CString Layout(CString strDigits, bool bNegative = false)
    {
        int nStart = 0, nEnd = 0;
        this->FormatDigits(strDigits, nStart, nEnd, bNegative);
        return strDigits;
    }
};

struct LayoutRow
{
    LPCTSTR lpszGrouping;
    int nWhole;
    int nFraction;
    LPCTSTR lpszDigits;
    LPCTSTR lpszExpected;
};

TEST(NumberLayoutTest, GroupsAndLimitsTheDigits)
{
    // A final 0 repeats the last group size: "3;2;0" splits 1234567 into 567, 34 and 12. Without
    // it each size is used once and the rest stays together, so "3;2" turns 1234567890 into
    // 12345,67,890. A lone "0" means no groups. For surplus digits, 12345.6 in three whole digits
    // keeps 123 and moves 45 in front of the 6, and .456 is cut to .45.
    const LayoutRow rows[] = {
        {_T("3;2;0"), 9, 2, _T("1234567"), _T("12,34,567")},
        {_T("3"), 9, 2, _T("1234567"), _T("1234,567")},
        {_T("3;2"), 10, 2, _T("1234567890"), _T("12345,67,890")},
        {_T("0"), 9, 2, _T("1234567"), _T("1234567")},
        {_T("3;0"), 9, 2, _T("1234567"), _T("1,234,567")},
        {_T("3;0"), 9, 2, _T("123"), _T("123")},
        {_T("3;0"), 9, 2, _T("1234.5"), _T("1,234.5")},
        {_T("3;0"), 9, 2, _T("1234.5678"), _T("1,234.56")},
        // Surplus whole digits move into the fraction, which is then cut.
        {_T("3;0"), 3, 2, _T("12345.6"), _T("123.45")},
        {_T("3;0"), 3, 2, _T("12345"), _T("123.45")},
        {_T("3;0"), 9, 2, _T(""), _T("")},
        // Leading zeros are no surplus whole digits: they go before any digit moves.
        {_T("3;0"), 3, 2, _T("0012.5"), _T("012.5")},
        {_T("3;0"), 3, 2, _T("0001234"), _T("123.4")},
        {_T("3;0"), 1, 2, _T("00.5"), _T("0.5")},
        // No whole digits at all: the separator stands in front of the fraction.
        {_T("3;0"), 0, 2, _T("0.5"), _T(".5")},
        {_T("3;0"), 0, 2, _T("5"), _T(".5")},
        {_T("3;0"), 0, 2, _T("0"), _T("")},
    };
    for (const LayoutRow& row : rows) {
        CLayoutEdit<CVzEditSystemNumber> edit(row.nWhole, row.nFraction, row.lpszGrouping);
        EXPECT_EQ(edit.Layout(row.lpszDigits), CString(row.lpszExpected))
            << "grouping " << CStringA(row.lpszGrouping).GetString() << ", digits "
            << CStringA(row.lpszDigits).GetString();
    }
}

TEST(NumberLayoutTest, DroppedLeadingZerosAndTheSeparatorInFrontKeepTheCaretOnItsDigit)
{
    CLayoutEdit<CVzEditSystemNumber> edit(0, 2, _T("3;0"));
    // The caret is behind the 5. Dropping the zero moves it from 2 to 1, and the separator put in
    // front moves it back to 2, still behind the 5.
    CString strText = _T("05");
    int nStart = 2, nEnd = 2;
    edit.FormatDigits(strText, nStart, nEnd, false);
    EXPECT_EQ(strText, CString(_T(".5")));
    EXPECT_EQ(nStart, 2);
    EXPECT_EQ(nEnd, 2);
    // Here the separator is there already, so only the zero goes: the selection of the 5 moves
    // from 2..3 to 1..2.
    strText = _T("0.5");
    nStart = 2;
    nEnd = 3;
    edit.FormatDigits(strText, nStart, nEnd, false);
    EXPECT_EQ(strText, CString(_T(".5")));
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nEnd, 2);
}

TEST(NumberLayoutTest, StripKeepsDigitsAndTheFirstSeparatorAndMovesTheSelection)
{
    CLayoutEdit<CVzEditSystemNumber> edit(9, 2, _T("3;0"));
    CString strText = _T("(1,234.5.6)");
    // The selection covers "5.". Five kept characters stand before it, 1234 and the separator, so
    // it starts at 5; the second separator is dropped, and it ends at 6.
    int nStart = 7, nEnd = 9;
    edit.StripToDigits(strText, nStart, nEnd, false);
    EXPECT_EQ(strText, CString(_T("1234.56")));
    EXPECT_EQ(nStart, 5);
    EXPECT_EQ(nEnd, 6);
}

// Every sign form of the number edit against the system's formatting with the same settings.
TEST(NumberLayoutTest, NegativeNumberFormsMatchTheSystem)
{
    for (int nFormat = 0; nFormat <= 4; ++nFormat) {
        CLayoutEdit<CVzEditSystemNumber> edit(9, 2, _T("3;0"));
        edit.SetFormats(nFormat, 0);
        // The structure's fields are pointers to non-const text, so the strings have to be arrays.
        // Its grouping value 3 stands for the "3;0" of the edit.
        WCHAR szDecimal[] = L".", szGroup[] = L",";
        NUMBERFMTW format = {2, 1, 3, szDecimal, szGroup, UINT(nFormat)};
        WCHAR szExpected[64] = {};
        ASSERT_GT(::GetNumberFormatW(LOCALE_INVARIANT, 0, L"-1234.50", &format, szExpected, 64), 0);
        EXPECT_EQ(edit.Layout(_T("1234.50"), true), CString(szExpected)) << "format " << nFormat;
    }
}

TEST(NumberLayoutTest, CurrencyFormsMatchTheSystem)
{
    struct FormRow
    {
        bool bNegative;
        int nFormat;
    };
    std::vector<FormRow> rows;
    for (int nFormat = 0; nFormat <= 15; ++nFormat)
        rows.push_back({true, nFormat});
    for (int nFormat = 0; nFormat <= 3; ++nFormat)
        rows.push_back({false, nFormat});
    for (const FormRow& row : rows) {
        CLayoutEdit<CVzEditSystemCurrency> edit(9, 2, _T("3;0"));
        // Only the form under test varies; the other stays 0 on both sides.
        edit.SetFormats(row.bNegative ? row.nFormat : 0, row.bNegative ? 0 : row.nFormat);
        WCHAR szDecimal[] = L".", szGroup[] = L",", szSymbol[] = L"$";
        CURRENCYFMTW format = {2,
                               1,
                               3,
                               szDecimal,
                               szGroup,
                               UINT(row.bNegative ? row.nFormat : 0),
                               UINT(row.bNegative ? 0 : row.nFormat),
                               szSymbol};
        WCHAR szExpected[64] = {};
        ASSERT_GT(::GetCurrencyFormatW(LOCALE_INVARIANT, 0, row.bNegative ? L"-1234.50" : L"1234.50", &format,
                                       szExpected, 64),
                  0);
        EXPECT_EQ(edit.Layout(_T("1234.50"), row.bNegative), CString(szExpected))
            << (row.bNegative ? "negative" : "positive") << " format " << row.nFormat;
        CString strPrefix, strSuffix;
        // The affixes must agree with the prefix length for every form. In form 0, ($1,234.50),
        // two characters stand before the digits, and an offset between text and digits is off if
        // the two answers differ.
        edit.GetCurrencyAffixes(strPrefix, strSuffix, row.bNegative);
        EXPECT_EQ(edit.GetPrefixLength(row.bNegative), strPrefix.GetLength());
    }
}

// The value goes the whole way from number to text, to bare digits, to layout. Rounding to two
// digits would give 1.24, where the layout cuts 1.239 to 1.23.
TEST(NumberLayoutTest, ValueTextIsCutNotRounded)
{
    CLayoutEdit<CVzEditSystemNumber> edit(9, 2, _T("3;0"));
    CString strText = edit.FormatValue(1.239, true);
    int nStart = 0, nEnd = 0;
    edit.StripToDigits(strText, nStart, nEnd, false);
    EXPECT_EQ(edit.Layout(strText), CString(_T("1.23")));
    // With true the trailing zeros go, and the separator too when no fraction is left. With false
    // six fraction digits stay.
    EXPECT_EQ(edit.FormatValue(2.0, true), CString(_T("2")));
    EXPECT_EQ(edit.FormatValue(2.5, false), CString(_T("2.500000")));
}

// A value is shown as it is or not at all: a whole part longer than the field allows would become
// another value (1e10 in nine whole digits would read 100,000,000.00).
TEST(NumberValueTest, ValuesTheFieldCannotHoldAreRefusedAndTheTextKept)
{
    EditTest::CScopedLocale english(0x0409);
    EditTest::CHost host;
    // Two edits have no whole digits at all, so they accept only values below 1; the third takes
    // nine.
    CVzEditSystemNumber fraction(0, 2), nine(9, 2);
    CVzEditSystemCurrency money(0, 2);
    ASSERT_TRUE(host.Add(fraction, 0));
    ASSERT_TRUE(host.Add(nine, 1));
    ASSERT_TRUE(host.Add(money, 2));
    money.SetMaxFractionDigits(2);

    EXPECT_TRUE(fraction.SetValue(0.5));
    EXPECT_EQ(EditTest::TextOf(fraction), CString(_T(".5")));
    EXPECT_DOUBLE_EQ(fraction.GetValue(), 0.5);
    // Without the refusal, the layout would move the 5 behind the separator and show .5, a
    // different value.
    EXPECT_FALSE(fraction.SetValue(5));
    EXPECT_FALSE(fraction.SetIntValue(5));
    EXPECT_EQ(EditTest::TextOf(fraction), CString(_T(".5"))) << "a refused value leaves the text";
    // Zero needs no whole digit, so it is accepted where 5 is not.
    EXPECT_TRUE(fraction.SetIntValue(0));
    EXPECT_DOUBLE_EQ(fraction.GetValue(), 0.0);

    CURRENCY amount = {};
    // A CURRENCY counts ten-thousandths: 2500 is 0.25, which fits. The 10000 below is 1.0, which
    // needs a whole digit and is refused.
    amount.int64 = 2500;
    EXPECT_TRUE(money.SetCurrencyValue(amount));
    EXPECT_DOUBLE_EQ(money.GetValue(), 0.25);
    amount.int64 = 10000;
    EXPECT_FALSE(money.SetCurrencyValue(amount));
    EXPECT_DOUBLE_EQ(money.GetValue(), 0.25);

    // The whole part uses all nine digits, the most that this edit can hold; 1e10 has eleven.
    EXPECT_TRUE(nine.SetValue(999999999.5));
    EXPECT_EQ(EditTest::TextOf(nine), CString(_T("999,999,999.5")));
    EXPECT_FALSE(nine.SetValue(1e10));
    EXPECT_DOUBLE_EQ(nine.GetValue(), 999999999.5);
}

// ---- real locales ----

struct LocaleCase
{
    WORD wLanguage;
    const char* pszName;
};

// The three locales differ in their separators and in where the currency symbol stands, so a form
// fixed in the code would fail in at least one of them.
const LocaleCase kLocales[] = {{0x0409, "en-US"}, {0x0407, "de-DE"}, {0x041D, "sv-SE"}};
// At most six whole digits: Wine's own formatting applies a locale's "3;0" grouping only once.
const LPCWSTR kValues[] = {L"234567.25", L"-1234.5", L"0.75", L"-0.5", L"42"};

TEST(NumberLocaleTest, TextsMatchTheSystemFormattingAndReadBackExactly)
{
    for (const LocaleCase& locale : kLocales) {
        EditTest::CScopedLocale scoped(locale.wLanguage);
        // The system gets the same language that the scope has given to the resource manager;
        // otherwise the two texts would come from different settings.
        const LCID lcid = MAKELCID(locale.wLanguage, SORT_DEFAULT);
        // Host and edits are made anew for each locale, after the switch, so nothing read under
        // the previous one is left in them.
        EditTest::CHost host;
        CVzEditSystemNumber number;
        CVzEditSystemCurrency currency;
        ASSERT_TRUE(host.Add(number, 0));
        ASSERT_TRUE(host.Add(currency, 1));
        for (LPCWSTR lpszValue : kValues) {
            const double dValue = _wtof(lpszValue);
            WCHAR szNumber[64] = {}, szCurrency[64] = {};
            ASSERT_GT(::GetNumberFormatW(lcid, 0, lpszValue, NULL, szNumber, 64), 0);
            ASSERT_GT(::GetCurrencyFormatW(lcid, 0, lpszValue, NULL, szCurrency, 64), 0);
            // With false the trailing zeros stay, as in the system's text: -1234.5 is shown with
            // the fraction 50.
            number.SetValue(dValue, false);
            currency.SetValue(dValue, false);
            EXPECT_EQ(EditTest::TextOf(number), CString(szNumber))
                << locale.pszName << " number " << CStringA(lpszValue).GetString();
            EXPECT_EQ(EditTest::TextOf(currency), CString(szCurrency))
                << locale.pszName << " currency " << CStringA(lpszValue).GetString();
            // The fractions .25, .5 and .75 are exact in binary, so a difference here comes from
            // the edit and not from the representation of the value.
            EXPECT_DOUBLE_EQ(number.GetValue(), dValue) << locale.pszName;
            EXPECT_DOUBLE_EQ(currency.GetValue(), dValue) << locale.pszName;
            CURRENCY amount = {};
            currency.GetCurrencyValue(amount);
            // Rounded rather than cut, since a product with 10000 can lie just below the whole
            // number meant.
            EXPECT_EQ(amount.int64, std::llround(dValue * 10000)) << locale.pszName;
        }
    }
}

TEST(NumberLocaleTest, RegionalSettingsChangeShowsTheSameValueInTheNewForm)
{
    EditTest::CHost host;
    CVzEditSystemCurrency currency;
    {
        // This scope ends before the German one begins, so the edit goes through a real change of
        // locale while it keeps its content.
        EditTest::CScopedLocale english(0x0409);
        ASSERT_TRUE(host.Add(currency, 0));
        currency.SetValue(1234.5, true);
        EXPECT_EQ(EditTest::TextOf(currency), CString(_T("$1,234.5")));
    }
    EditTest::CScopedLocale german(0x0407);
    // The name "intl" is what the system sends when regional settings change. Sent directly, the
    // message reaches this edit alone, and its new text is ready when the call returns.
    currency.SendMessage(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(_T("intl")));
    WCHAR szExpected[64] = {};
    ASSERT_GT(::GetCurrencyFormatW(MAKELCID(0x0407, SORT_DEFAULT), 0, L"1234.5", NULL, szExpected, 64), 0);
    CString strExpected(szExpected);
    // The edit was told to leave out trailing zeros and must still do so, while the system writes
    // two digits. Only that zero is removed, so the symbol and its spacing are still the system's.
    strExpected.Replace(_T("1.234,50"), _T("1.234,5"));
    EXPECT_EQ(EditTest::TextOf(currency), strExpected);
    EXPECT_DOUBLE_EQ(currency.GetValue(), 1234.5);
}

// Regional settings with six fraction digits and a decimal comma, installed for a test's life.
class CSixDigitLocale
{
public:
    CSixDigitLocale() { g_ResourceManager.InstallResourceManager(new CManager); }
    ~CSixDigitLocale() { g_ResourceManager.InstallResourceManager(nullptr); }

private:
    // Answers six settings itself and leaves all others to the base class. The type is compared as
    // a whole, so a request with an extra flag in it goes to the base class as well.
    class CManager : public CVzResourceManager
    {
    public:
        int GetLocaleInfo(LCTYPE lcType, LPTSTR lpszData, int nSize) const override
        {
            const LPCTSTR lpszValue = lcType == LOCALE_IDIGITS       ? _T("6")
                                      : lcType == LOCALE_SDECIMAL    ? _T(",")
                                      : lcType == LOCALE_STHOUSAND   ? _T(".")
                                      : lcType == LOCALE_SGROUPING   ? _T("3;0")
                                      : lcType == LOCALE_INEGNUMBER  ? _T("1")
                                      : lcType == LOCALE_SNEGATIVESIGN ? _T("-")
                                                                     : nullptr;
            if (!lpszValue)
                return CVzResourceManager::GetLocaleInfo(lcType, lpszData, nSize);
            ::lstrcpyn(lpszData, lpszValue, nSize);
            // The count includes the terminator, as in the system function of the same name: "6"
            // gives 2.
            return ::lstrlen(lpszValue) + 1;
        }
    };
};

TEST(NumberLocaleTest, RegionalSettingsChangeKeepsEveryFractionDigitTheNewFormShows)
{
    EditTest::CHost host;
    CVzEditSystemNumber number;
    {
        EditTest::CScopedLocale english(0x0409);
        ASSERT_TRUE(host.Add(number, 0));
        // The limit is raised before the value is set, because digits beyond it would be cut at
        // once and could not come back with the new settings.
        number.SetMaxFractionDigits(6);
        number.SetValue(-1234.567891, true);
        ASSERT_EQ(EditTest::TextOf(number), CString(_T("-1,234.567891")));
    }
    // The English scope must have ended by now: its destructor writes the old language to the
    // manager in use at that moment, which has to be the one it was read from.
    CSixDigitLocale sixDigits;
    number.SendMessage(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(_T("intl")));
    // All six digits must survive. Passing the value through a form with two fraction digits on
    // the way would leave only ,56 of them.
    EXPECT_EQ(EditTest::TextOf(number), CString(_T("-1.234,567891")));
    EXPECT_EQ(number.GetMaxFractionDigits(), 6);
}

TEST(NumberLocaleTest, CurrencyAmountsRoundTripToTheUnit)
{
    // 0.0029 x 10000 is 28.999... in binary: truncation would answer 28.
    EditTest::CHost host;
    CVzEditSystemNumber number;
    ASSERT_TRUE(host.Add(number, 0));
    // One unit is 0.0001, so four fraction digits are needed: with two, 0.0029 would be cut to
    // 0.00 and read back as 0.
    number.SetMaxFractionDigits(4);
    // The amounts are 0.0029, 0.0057, 1234.5678 and -0.1001. The last one shows that a negative
    // amount also returns to its exact unit.
    for (LONGLONG nUnits : {29LL, 57LL, 12345678LL, -1001LL}) {
        CURRENCY amount = {};
        amount.int64 = nUnits;
        number.SetCurrencyValue(amount);
        CURRENCY back = {};
        number.GetCurrencyValue(back);
        EXPECT_EQ(back.int64, nUnits) << CStringA(EditTest::TextOf(number)).GetString();
    }
}

} // namespace
