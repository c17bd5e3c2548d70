// Number cells: texts in an English and a comma-decimal locale, fractions, exponents, currency
// orders, typed text, assigning, step limits and archive bytes.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "tests/toolkit/grid/cells/VariantValues.h"
#include "toolkit/grid/cells/numbers/VzGridCellCurrency.h"
#include "toolkit/grid/cells/numbers/VzGridCellFraction.h"
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/grid/cells/numbers/VzGridCellObjectSize.h"
#include "toolkit/grid/cells/numbers/VzGridCellPercentage.h"
#include "toolkit/grid/cells/numbers/VzGridCellScientific.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <functional>
#include <string>

namespace {

// Reads a cell's text into a fresh, empty string, so an empty result cannot be text left over from
// an earlier call.
CString TextOf(const CVzGridCell& cell)
{
    CString strText;
    cell.GetText(strText);
    return strText;
}

// One case of the two-locale test. Each row carries its own factory because the settings made by
// setUp would otherwise leak into the next row or the second locale.
struct TextRow
{
    const char* pszName;
    std::function<void(CVzGridCellVariant&)> setUp;
    std::function<CVzGridCellVariant*()> make;
    // Held by plain copy and never cleared. That works because the rows hold only doubles and
    // longs; a BSTR here would need an owner.
    VARIANT value;
    const wchar_t* pszEnglish;
    const wchar_t* pszGerman;
};

// Returns a factory rather than a cell, since a row is run once per locale and needs a new object
// each time. The caller owns what the factory returns.
template <class T> std::function<CVzGridCellVariant*()> Make()
{
    return [] { return new T; };
}

// Stands in where a row needs no settings. The loop calls setUp unconditionally, and calling an
// empty std::function would throw std::bad_function_call.
void Nothing(CVzGridCellVariant&) {}

TEST(VzGridCellNumbers, TextsInTwoLocales)
{
    // The static_cast in a setUp must name the type its own make creates, as nothing checks it at
    // run time. Some expected texts worked out: 500 / 1024 = 0.488, shown as 0.49 KB, so the
    // automatic unit does not fall back to bytes; 0.125 * 100 = 12.5 gets two digits, while 0.5 *
    // 100 = 50 is whole and gets none.
    const TextRow rows[] = {
        {"number", Nothing, Make<CVzGridCellNumber>(), DoubleVariant(1234.5), L"1,234.50", L"1.234,50"},
        {"number, digits not fixed",
         [](CVzGridCellVariant& c) { static_cast<CVzGridCellNumber&>(c).SetFixedDigits(false); },
         Make<CVzGridCellNumber>(), DoubleVariant(1234.5), L"1,234.5", L"1.234,5"},
        {"integer", Nothing, Make<CVzGridCellNumber>(), LongVariant(-1234567), L"-1,234,567", L"-1.234.567"},
        {"automatic digits, as the Misc page shows its numbers",
         [](CVzGridCellVariant& c) {
             auto& n = static_cast<CVzGridCellNumber&>(c);
             n.SetNumDigits(-1);
             // The first call answers false because the bit starts clear. This also holds in the
             // second locale only because the row gets a new cell there.
             EXPECT_FALSE(n.SetFormatFlagBit1(true));
             EXPECT_TRUE(n.SetFormatFlagBit1(true)) << "the previous state is answered";
         },
         Make<CVzGridCellNumber>(), DoubleVariant(0.123456), L"0.123456", L"0,123456"},
        {"own digits and separators",
         [](CVzGridCellVariant& c) {
             auto& n = static_cast<CVzGridCellNumber&>(c);
             n.SetNumDigits(3);
             n.SetThousandSeparator(_T("'"));
         },
         Make<CVzGridCellNumber>(), DoubleVariant(98765.4321), L"98'765.432", L"98'765,432"},
        {"own digits win over automatic digits",
         [](CVzGridCellVariant& c) {
             auto& n = static_cast<CVzGridCellNumber&>(c);
             n.SetFormatFlagBit1(true);
             // Here -1 is the previous count, the default of a new cell. The -1 answered for 10
             // below means refusal instead: the count before it was 1, and the expected text 0.1
             // shows that it stayed 1.
             EXPECT_EQ(-1, n.SetNumDigits(1));
             EXPECT_EQ(1, n.SetNumDigits(1)) << "the previous count is answered";
             EXPECT_EQ(-1, n.SetNumDigits(10)) << "a count beyond nine is refused";
         },
         Make<CVzGridCellNumber>(), DoubleVariant(0.123456), L"0.1", L"0,1"},
        {"automatic currency digits",
         [](CVzGridCellVariant& c) { static_cast<CVzGridCellCurrency&>(c).SetFormatFlagBit1(true); },
         Make<CVzGridCellCurrency>(), DoubleVariant(1.2345), L"$1.2345", L"1,2345 \x20AC"},
        {"percentage", Nothing, Make<CVzGridCellPercentage>(), DoubleVariant(0.125), L"12.50%", L"12,50%"},
        {"whole percentage", Nothing, Make<CVzGridCellPercentage>(), DoubleVariant(0.5), L"50%", L"50%"},
        {"sign first", [](CVzGridCellVariant& c) { static_cast<CVzGridCellPercentage&>(c).SetSignPosition(1); },
         Make<CVzGridCellPercentage>(), DoubleVariant(0.5), L"% 50", L"% 50"},
        {"object size", Nothing, Make<CVzGridCellObjectSize>(), LongVariant(500), L"0.49 KB", L"0,49 KB"},
        {"object size, whole unit", Nothing, Make<CVzGridCellObjectSize>(), LongVariant(1048576), L"1 MB", L"1 MB"},
        {"object size in bytes",
         [](CVzGridCellVariant& c) { static_cast<CVzGridCellObjectSize&>(c).SetUnit(CVzGridCellObjectSize::kBytes); },
         Make<CVzGridCellObjectSize>(), LongVariant(1048576), L"1,048,576 bytes", L"1.048.576 bytes"},
        {"object size in KB",
         [](CVzGridCellVariant& c) { static_cast<CVzGridCellObjectSize&>(c).SetUnit(CVzGridCellObjectSize::kKilobytes); },
         Make<CVzGridCellObjectSize>(), LongVariant(1536), L"1.5 KB", L"1,5 KB"},
        {"currency", Nothing, Make<CVzGridCellCurrency>(), DoubleVariant(1234.5), L"$1,234.50", L"1.234,50 \x20AC"},
        {"negative currency", Nothing, Make<CVzGridCellCurrency>(), DoubleVariant(-2), L"($2.00)", L"-2,00 \x20AC"},
        {"currency of an integer", Nothing, Make<CVzGridCellCurrency>(), LongVariant(7), L"$7.00", L"7,00 \x20AC"},
    };
    struct Locale
    {
        WORD wLanguage;
        bool bEnglish;
    };
    for (const Locale& locale : {Locale{LocaleScope::kEnglishUs, true}, Locale{LocaleScope::kGerman, false}}) {
        // Lives for one pass of the outer loop, so the cells of a locale are both filled and read
        // while that locale is set.
        LocaleScope scope(locale.wLanguage);
        for (const TextRow& row : rows) {
            std::unique_ptr<CVzGridCellVariant> pCell(row.make());
            // The value goes in before the settings, so each expected text also shows that a
            // setting made later still affects a value already held.
            pCell->AssignVariant(row.value);
            row.setUp(*pCell);
            // EXPECT_STREQ compares the characters; EXPECT_EQ on two wide pointers would compare
            // addresses.
            EXPECT_STREQ(locale.bEnglish ? row.pszEnglish : row.pszGerman, TextOf(*pCell).GetString())
                << row.pszName << " in " << std::hex << locale.wLanguage;
        }
    }
}

// A per-cent value whose product overflows is shown as nothing, not as the unscaled number.
TEST(VzGridCellNumbers, PercentagesScaleOrShowNothing)
{
    LocaleScope scope(LocaleScope::kEnglishUs);
    CVzGridCellPercentage percentage;
    percentage.AssignVariant(DoubleVariant(0.25));
    // With nullptr the count is worked out for the cell's own value, here 0.25 * 100 = 25; with a
    // pointer it is worked out for the value passed in, and the cell's 0.25 plays no part.
    EXPECT_EQ(0, percentage.GetNumDigits(nullptr)) << "25 per cent is whole";
    const VARIANT eighth = DoubleVariant(0.125);
    EXPECT_EQ(2, percentage.GetNumDigits(&eighth));
    // Whole only when the product is a 64-bit integer too: beyond that range it takes the number rule.
    const VARIANT huge = DoubleVariant(1e20);
    EXPECT_EQ(2, percentage.GetNumDigits(&huge));

    VARIANT largest;
    VariantInit(&largest);
    largest.vt = VT_CY;
    // VT_CY stores its amount times 10000 in a 64-bit integer, so LLONG_MAX is the largest
    // currency value, 922337203685477.5807. A hundred times that has no currency representation.
    largest.cyVal.int64 = LLONG_MAX;
    percentage.AssignVariant(largest);
    EXPECT_EQ(_T(""), TextOf(percentage));
    EXPECT_EQ(0, percentage.GetNumDigits(nullptr)) << "a failed scaling answers no digits";
    // AdjustValue works on the variant it is given and reports the failed scaling by its return
    // value, so it gets a copy here.
    VARIANT copy = largest;
    EXPECT_FALSE(percentage.AdjustValue(copy));
}

// With currency input the editor starts from the currency text; with number input from the number.
TEST(VzGridCellNumbers, CurrencyEditorText)
{
    LocaleScope scope(LocaleScope::kEnglishUs);
    CVzGridCellCurrency currency;
    currency.AssignVariant(DoubleVariant(1234.5));
    CString strEditor;
    // Number input is the state of a new currency cell: the editor gets neither symbol nor
    // grouping, and 1234.5 is not padded to two decimals.
    currency.GetShownText(strEditor);
    EXPECT_EQ(_T("1234.5"), strEditor);
    currency.SetNumberInput(false);
    currency.GetShownText(strEditor);
    EXPECT_EQ(_T("$1,234.50"), strEditor);
    // strEditor still holds the currency text from the call before, so the empty result shows that
    // GetShownText clears its argument for a hidden value and does not just return early.
    currency.ModifyStyleEx(kVzCellStyleExValueHidden, 0);
    currency.GetShownText(strEditor);
    EXPECT_EQ(_T(""), strEditor);
}

// Booleans and errors have plain numbers, a value by reference is read through it; texts show as
// they are and hidden values not at all.
VARIANT FloatVariant(float fValue)
{
    VARIANT value;
    VariantInit(&value);
    // The tag decides which union member a reader takes, so vt and fltVal have to be set as a
    // pair. With VT_R8 the same bytes would be read as part of a double.
    value.vt = VT_R4;
    value.fltVal = fValue;
    return value;
}

TEST(VzGridCellNumbers, PlainNumbersOfBooleansErrorsAndReferences)
{
    LocaleScope scope(LocaleScope::kEnglishUs);
    // The by-reference row stores only the address of this variable, so it has to outlive the
    // rows.
    LONG nReferenced = -7;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &nReferenced;
    struct Row
    {
        const char* pszName;
        VARIANT value;
        bool bPlain;
        const wchar_t* pszPlain;
    };
    // VARIANT_TRUE is -1, not 1, hence the first text. The error code is read as a signed 32-bit
    // number: 0x80004005 is 2147500037, and less 4294967296 that is -2147467259. 0.1f widened to a
    // double is about 0.10000000149, which is what the float rows must not show; small values are
    // written out without an exponent.
    const Row rows[] = {
        {"true", VariantOf(VT_BOOL, VARIANT_TRUE), true, L"-1"},
        {"false", VariantOf(VT_BOOL, 0), true, L"0"},
        {"error", VariantOf(VT_ERROR, LONG(0x80004005)), true, L"-2147467259"},
        {"by reference", reference, true, L"-7"},
        {"empty", VariantOf(VT_EMPTY, 0), false, L""},
        // A float shows the digits it was given, not those its widening to a double adds.
        {"float tenth", FloatVariant(0.1f), true, L"0.1"},
        {"float below six decimals", FloatVariant(1.5e-7f), true, L"0.00000015"},
        {"negative float", FloatVariant(-2.25f), true, L"-2.25"},
        {"whole float", FloatVariant(16777216.0f), true, L"16777216"},
    };
    CVzGridCellNumber number;
    for (const Row& row : rows) {
        // The preset text shows that the string is overwritten even when the answer is false: the
        // empty value must leave "" and not "old".
        CString strPlain = _T("old");
        EXPECT_EQ(row.bPlain, number.GetPlainText(row.value, strPlain)) << row.pszName;
        EXPECT_EQ(CString(row.pszPlain), strPlain) << row.pszName;
    }
    VARIANT flag = VariantOf(VT_BOOL, VARIANT_TRUE);
    number.AssignVariant(flag);
    EXPECT_EQ(_T("-1"), TextOf(number));
    // A text that is no number is kept as it is and shown unformatted, even in a number cell.
    number.AssignString(_T("n/a"));
    EXPECT_EQ(_T("n/a"), TextOf(number));
    number.AssignVariant(DoubleVariant(1.5));
    // The cell has just been given 1.5, so the empty text below comes from this style bit and not
    // from a missing value.
    number.ModifyStyleEx(0x8, 0);
    EXPECT_EQ(_T(""), TextOf(number));
}

TEST(VzGridCellNumbers, Fractions)
{
    struct Row
    {
        // Selects how the denominator is found. In the rows, 1 to 3 search for a near fraction
        // under a growing limit, while 5, 6, 7, 9 and 10 fix it at 2, 4, 8, 10 and 100. The
        // unlisted 42 still gives 1/2.
        int nKind;
        double dValue;
        const wchar_t* pszText;
    };
    // A whole part and its fraction are separated by two spaces, and the sign stands on the whole
    // part if there is one, else on the numerator. Kind 1 worked out: 0.09 is 0.021 from 1/9 but
    // 0.09 from 0, so 1/9 wins; 0.05 is 0.061 from 1/9 and 0.05 from 0, so 0 wins. Fixed
    // denominators round the scaled fraction: 0.3 * 4 = 1.2 gives 1/4, 0.99 * 8 = 7.92 gives 8/8.
    const Row rows[] = {
        {0, 2.5, L"2  1/2"},
        {0, -0.5, L"-1/2"},
        {0, 3, L"3"},
        {0, 0, L"0"},
        {0, -2.75, L"-2  3/4"},
        {0, 0.1, L"1/10"},
        {1, 0.333, L"1/3"},
        // No convergent fits the largest denominator: one over it, or nothing when that is nearer.
        {1, 0.09, L"1/9"},
        {1, 0.05, L"0"},
        {1, 2.07, L"2  1/9"},
        {2, 3.14159265, L"3  1/7"},
        {3, 3.14159265, L"3  16/113"},
        {5, 0.2, L"0"},
        {6, 0.3, L"1/4"},
        {9, 0.35, L"4/10"},
        {10, 1.005, L"1  1/100"},
        // A numerator that reaches its fixed denominator stays a fraction, never carried into the whole.
        {5, 0.9, L"2/2"},
        {5, 1.9, L"1  2/2"},
        {5, -0.9, L"-2/2"},
        {7, 2.99, L"2  8/8"},
        // A signed numerator rounds half up towards the larger value: -1/4 in halves is 0.
        {5, -0.25, L"0"},
        {6, -0.125, L"0"},
        {5, -0.3, L"-1/2"},
        {5, 0.25, L"1/2"},
        {42, 0.5, L"1/2"},
    };
    for (const Row& row : rows) {
        CVzGridCellFraction cell;
        cell.SetKind(row.nKind);
        cell.AssignVariant(DoubleVariant(row.dValue));
        EXPECT_STREQ(row.pszText, TextOf(cell).GetString()) << row.nKind << " " << row.dValue;
    }
    // The approximations themselves: a maximum of 0 stands for the tolerance form.
    const struct
    {
        double x;
        // The sign sits in nWhole when that is not 0, else in nNumerator: -1.5 is -1 with 1/2,
        // -0.25 is 0 with -1/4. A denominator of 0 means there is no fraction, as for
        // 0.9999999999999999, which lies within the tolerance of 1. Code that divides by it has to
        // check first.
        LONGLONG nMax, nWhole, nNumerator, nDenominator;
    } approximations[] = {
        {0.75, 0, 0, 3, 4},   {2.5, 0, 2, 1, 2},    {-0.25, 0, 0, -1, 4}, {-1.5, 0, -1, 1, 2},
        {0.333333, 9, 0, 1, 3}, {0.1234, 9, 0, 1, 8}, {0.9999999999999999, 0, 1, 0, 0},
    };
    for (const auto& a : approximations) {
        // No row expects 99, so an output the function forgets to write fails the comparison.
        LONGLONG nWhole = 99, nNumerator = 99, nDenominator = 99;
        if (a.nMax)
            stat_ApproximateFractionMaxDen(a.x, nWhole, nNumerator, nDenominator, a.nMax);
        else
            stat_ApproximateFractionTolerance(a.x, nWhole, nNumerator, nDenominator, 1e-14);
        EXPECT_EQ(a.nWhole, nWhole) << a.x;
        EXPECT_EQ(a.nNumerator, nNumerator) << a.x;
        EXPECT_EQ(a.nDenominator, nDenominator) << a.x;
    }
    // Halves go towards the larger value, so -2.5 becomes -2, where std::round would give -3. The
    // fixed denominators depend on this: -0.25 in halves is -0.5, which rounds to 0.
    EXPECT_EQ(3.0, stat_RoundHalfUp(2.5));
    EXPECT_EQ(-2.0, stat_RoundHalfUp(-2.5));
    EXPECT_EQ(2.0, stat_RoundHalfUp(2.49));
    CVzGridCellFraction cell;
    TCHAR szSmall[2];
    // A count of 1 has room for the terminator only, so 1.5 cannot be written and nullptr is the
    // answer. A missing buffer gives the same answer even though a count of 10 is claimed.
    EXPECT_EQ(nullptr, cell.FormatFraction(1.5, szSmall, 1));
    EXPECT_EQ(nullptr, cell.FormatFraction(1.5, nullptr, 10));
}

TEST(VzGridCellNumbers, ScientificTextsHaveThreeExponentDigits)
{
    struct Row
    {
        // Digits after the decimal point; -1 leaves the choice to the cell, which then shows two.
        int nDigits;
        double dValue;
        const wchar_t* pszText;
    };
    // The mantissa is rounded, not cut: 1.23456 with three digits becomes 1.235. The exponent is
    // padded to three digits, where the standard printf form would write e+04, so the expected
    // texts do not follow from a plain %e.
    const Row rows[] = {
        {-1, 12345.678, L"1.23e+004"},
        {3, 0.000123456, L"1.235e-004"},
        {0, 5, L"5e+000"},
        {2, -1e100, L"-1.00e+100"},
        {1, 1e-300, L"1.0e-300"},
    };
    for (const Row& row : rows) {
        CVzGridCellScientific cell;
        cell.SetDigits(row.nDigits);
        cell.AssignVariant(DoubleVariant(row.dValue));
        EXPECT_STREQ(row.pszText, TextOf(cell).GetString()) << row.dValue;
    }
}

// The editor starts from the value's plain number: ending it unchanged keeps the value, where the
// rounded exponent form would store 12300.
TEST(VzGridCellNumbers, AnUnchangedScientificEditKeepsTheValue)
{
    LocaleScope scope(LocaleScope::kEnglishUs);
    CVzGridCellScientific cell;
    cell.AssignVariant(DoubleVariant(12345.678));
    CString strEditor;
    // This is not the cell's shown text, which would be 1.23e+004 with the default digits.
    cell.GetShownText(strEditor);
    EXPECT_EQ(_T("12345.678"), strEditor);
    // Hands back exactly the text the editor was given, as an edit ended without typing does.
    cell.OnEditComplete(GridCellPlace(), nullptr, strEditor, true);
    EXPECT_EQ(VT_R8, cell.GetValue().vt);
    // The value has travelled through decimal text and back, so the comparison allows the few
    // units in the last place that EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(12345.678, cell.GetValue().dblVal);
}

TEST(VzGridCellNumbers, EveryCurrencyNegativeOrder)
{
    LocaleScope scope(LocaleScope::kEnglishUs);
    // The index is the order number, and the sequence is that of the Windows setting
    // LOCALE_INEGCURR. An entry moved here would test the wrong order.
    const wchar_t* const kTexts[] = {
        L"($1.50)", L"-$1.50", L"$-1.50", L"$1.50-", L"(1.50$)", L"-1.50$", L"1.50-$", L"1.50$-",
        L"-1.50 $", L"-$ 1.50", L"1.50 $-", L"$ 1.50-", L"$ -1.50", L"1.50- $", L"($ 1.50)", L"(1.50 $)",
    };
    for (int nOrder = 0; nOrder < 16; ++nOrder) {
        CVzGridCellCurrency cell;
        cell.SetNegativeOrder(nOrder);
        cell.AssignVariant(DoubleVariant(-1.5));
        EXPECT_STREQ(kTexts[nOrder], TextOf(cell).GetString()) << nOrder;
    }
    CVzGridCellCurrency positive;
    // Order 3 puts the symbol after the number with a space between. The symbol is the cell's own,
    // while the two decimals still come without any setting on the cell.
    positive.SetPositiveOrder(3);
    positive.SetCurrencySymbol(_T("kr"));
    positive.AssignVariant(DoubleVariant(10));
    EXPECT_EQ(_T("10.00 kr"), TextOf(positive));
}

TEST(VzGridCellNumbers, TypedText)
{
    LocaleScope scope(LocaleScope::kEnglishUs);
    CVzGridCellNumber number;
    // Makes the value a double first, because the answer for "." depends on the type the cell
    // holds.
    number.AssignVariant(DoubleVariant(1));
    struct Row
    {
        const wchar_t* pszText;
        bool bValid;
    };
    // A lone "-" or "." is accepted because it can be the start of a number being typed. "1,234.5"
    // is refused: both characters count as a decimal point, so it would have two.
    for (const Row& row : {Row{L"1,234.5", false}, Row{L"-", true}, Row{L".", true}, Row{L"12abc", false},
                           Row{L"", false}}) {
        EXPECT_EQ(row.bValid, number.IsTextValid(row.pszText)) << row.pszText;
    }
    // "." and "," both stand for the decimal point, whatever the locale groups with.
    for (WORD wLanguage : {LocaleScope::kEnglishUs, LocaleScope::kGerman}) {
        LocaleScope language(wLanguage);
        for (LPCTSTR pszTyped : {_T("1.5"), _T("1,5"), _T(" 1.5 ")}) {
            // Puts another number in first. Otherwise a text that was not taken over would pass
            // unnoticed, since the round before had already left 1.5 in the cell.
            number.SetText(_T("7"), false);
            number.SetText(pszTyped, false);
            EXPECT_DOUBLE_EQ(1.5, number.GetValue().dblVal) << pszTyped << " in " << wLanguage;
        }
    }
    // A forwarded text is a number too, whatever flag it comes with.
    number.SetTextForward(_T("2.5"), true);
    EXPECT_EQ(VT_R8, number.GetValue().vt);
    EXPECT_DOUBLE_EQ(2.5, number.GetValue().dblVal);
    number.SetText(_T("2500.25"), false);
    EXPECT_EQ(VT_R8, number.GetValue().vt);
    EXPECT_DOUBLE_EQ(2500.25, number.GetValue().dblVal);
    CString strShown;
    // The editor text has no thousands separator. With one, as in "2,500.25", it would have the
    // form that IsTextValid refuses above.
    number.GetShownText(strShown);
    EXPECT_EQ(_T("2500.25"), strShown);
    // A blank input is zero.
    for (LPCTSTR pszBlank : {_T(""), _T("   ")}) {
        // The 7 makes sure that the zero comes from the blank text and not from the round before.
        // IsTextValid refuses "", yet SetText still stores it as a zero double.
        number.SetText(_T("7"), false);
        number.SetText(pszBlank, false);
        EXPECT_EQ(VT_R8, number.GetValue().vt);
        EXPECT_EQ(0.0, number.GetValue().dblVal) << "\"" << pszBlank << "\"";
    }

    // "." stands for a number only in floating and currency values.
    CVzGridCellNumber whole;
    whole.AssignVariant(LongVariant(3));
    EXPECT_FALSE(whole.IsTextValid(_T(".")));
    EXPECT_EQ(DISP_E_TYPEMISMATCH, whole.ParseText(_T("x")));

    CVzGridCellCurrency currency;
    currency.AssignVariant(DoubleVariant(1));
    // With number input off the cell parses currency text, so "$12.00" is taken; a number followed
    // by a word still fails.
    currency.SetNumberInput(false);
    EXPECT_TRUE(FAILED(currency.ParseText(_T("12 dollars"))));
    EXPECT_EQ(S_OK, currency.ParseText(_T("$12.00")));
}

TEST(VzGridCellNumbers, AssignAndOrder)
{
    CVzGridCellNumber source;
    source.AssignVariant(DoubleVariant(2.5));
    source.SetNumDigits(4);
    source.SetFixedDigits(false);
    CVzGridCellPercentage percentage;
    percentage.SetSignPosition(0);
    // A plain number has no sign position to hand over, so Assign puts the percentage's own back
    // to its default, while the fixed-digits setting comes from the source.
    percentage.Assign(source);
    EXPECT_EQ(CVzGridCellPercentage::kDefaultSignPosition, percentage.GetSignPosition());
    EXPECT_FALSE(percentage.IsFixedDigits());
    CVzGridCellNumber copy;
    copy.Assign(source);
    EXPECT_EQ(0, copy.Compare(source, 0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_FALSE(copy.IsFixedDigits());

    // Another kind: its text as a string value; an empty one leaves the cell empty.
    CVzGridCellString text;
    text.SetText(_T("abc"), false);
    // The copy held a double until now. Assigning from a text cell replaces the value's type as
    // well, so code that reads dblVal after an Assign must look at vt first.
    copy.Assign(text);
    EXPECT_EQ(VT_BSTR, copy.GetValue().vt);
    EXPECT_EQ(_T("abc"), TextOf(copy));
    CVzGridCellString emptyText;
    copy.Assign(emptyText);
    EXPECT_EQ(VT_EMPTY, copy.GetValue().vt);
    EXPECT_TRUE(copy.IsEmpty());

    CVzGridCellNumber smaller;
    smaller.AssignVariant(LongVariant(2));
    // A long is compared with a double by value, 2 against 2.5, and swapping the two sides swaps
    // the sign of the answer.
    EXPECT_EQ(-1, smaller.Compare(source, 0, 0));
    EXPECT_EQ(1, source.Compare(smaller, 0, 0));

    // Emptying keeps a number's type.
    source.Empty();
    EXPECT_EQ(VT_R8, source.GetValue().vt);
    EXPECT_EQ(0.0, source.GetValue().dblVal);
    EXPECT_TRUE(source.IsEmpty());
}

// Checks whether a value may go one step up or down without leaving the range of its type. A
// string allows neither.
TEST(VzGridCellNumbers, StepLimits)
{
    struct Row
    {
        VARTYPE vt;
        LONGLONG nValue;
        bool bUp, bDown;
    };
    const Row rows[] = {
        {VT_I2, 32767, false, true},
        {VT_I2, -32768, true, false},
        {VT_I4, 0, true, true},
        // A 64-bit integer steps down only while it is above 0.
        {VT_I8, 0, true, false},
        {VT_I8, -7, true, false},
        {VT_I8, 1, true, true},
        {VT_I8, LLONG_MAX, false, true},
        {VT_CY, 0, true, true},
        {VT_CY, LLONG_MIN, true, false},
        {VT_UI1, 0, true, false},
        {VT_UI1, 255, false, true},
        {VT_UI4, 0xFFFFFFFF, false, true},
        {VT_BSTR, 0, false, false},
    };
    for (const Row& row : rows) {
        VARIANT value;
        VariantInit(&value);
        value.vt = row.vt;
        // Writing the widest member fills the narrower ones too, since they share the low bytes on
        // a little-endian machine: -32768 ends in 0x8000, which iVal reads as -32768 again.
        value.llVal = row.nValue;
        // A null BSTR counts as an empty string and leaves nothing to free.
        if (row.vt == VT_BSTR)
            value.bstrVal = nullptr;
        CVzGridCellVariant cell(value);
        EXPECT_EQ(row.bUp, cell.CanIncrease(nullptr)) << row.vt << " " << row.nValue;
        EXPECT_EQ(row.bDown, cell.CanDecrease(nullptr)) << row.vt << " " << row.nValue;
        // With this style bit set a step up is refused whatever the value, including rows that
        // allowed it just before.
        cell.ModifyStyle(0x20000000, 0);
        EXPECT_FALSE(cell.CanIncrease(nullptr));
    }
    VARIANT decimal;
    VariantInit(&decimal);
    // In a VARIANT the DECIMAL covers the whole structure, and its reserved first word is vt. The
    // parts are therefore set one at a time; assigning a complete DECIMAL would overwrite the
    // type.
    decimal.vt = VT_DECIMAL;
    // Hi32 and Lo64 together form the 96-bit integer of a decimal. All bits set is its largest
    // value, so only a step down is left.
    decimal.decVal.Hi32 = 0xFFFFFFFF;
    decimal.decVal.Lo64 = ~0ull;
    CVzGridCellVariant largest(decimal);
    EXPECT_FALSE(largest.CanIncrease(nullptr));
    EXPECT_TRUE(largest.CanDecrease(nullptr));
    decimal.decVal.Hi32 = 1;
    CVzGridCellVariant large(decimal);
    EXPECT_TRUE(large.CanIncrease(nullptr));
    EXPECT_TRUE(large.CanDecrease(nullptr));
    // The limits read the high 32 bits only, whatever the sign: a high word of 0 cannot step down.
    decimal.decVal.Hi32 = 0;
    decimal.decVal.Lo64 = 5;
    CVzGridCellVariant small(decimal);
    EXPECT_FALSE(small.CanDecrease(nullptr));
    EXPECT_TRUE(small.CanIncrease(nullptr));
    // Lo64 is still 5 here, so the answer rests on the full high word alone. The negative sign
    // does not turn the limits round: up stays refused and down allowed.
    decimal.decVal.Hi32 = 0xFFFFFFFF;
    decimal.decVal.sign = DECIMAL_NEG;
    CVzGridCellVariant mostNegative(decimal);
    EXPECT_FALSE(mostNegative.CanIncrease(nullptr));
    EXPECT_TRUE(mostNegative.CanDecrease(nullptr));
}

TEST(VzGridCellNumbers, AStepFromTheEditorStopsAtAChangedTextThatIsNoNumber)
{
    // A plain edit window stands for the in-place editor: the step reads and writes only its text.
    const HWND hWndEditor =
        ::CreateWindowEx(0, _T("EDIT"), _T(""), WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
    // Fatal, because every later step sends its text through this window.
    ASSERT_NE(nullptr, hWndEditor);
    struct Row
    {
        const wchar_t* pszTyped;
        LONG nStored;
        const wchar_t* pszEditorAfter;
    };
    // The cell holds 5 throughout. An unchanged "5" steps to 6; a changed "7" is read first and
    // then stepped, giving 8 and not 6. A text that is no number stops the step and leaves both
    // the stored value and the typed text alone.
    const Row rows[] = {
        {L"", 5, L""}, {L"abc", 5, L"abc"}, {L"-", 5, L"-"}, {L"5", 6, L"6"}, {L"7", 8, L"8"},
    };
    for (const Row& row : rows) {
        // A new cell per row, so that each step starts from 5 and not from the result of the row
        // before.
        CVzGridCellNumber cell;
        cell.ModifyStyle(kVzCellStyleUpDown, 0);
        cell.AssignVariant(LongVariant(5));
        ::SetWindowText(hWndEditor, row.pszTyped);
        cell.StepFromEditor(GridCellPlace(), hWndEditor, true, true);
        // The typed text must be converted back to the type the cell had; a step that left a
        // double would make lVal meaningless.
        EXPECT_EQ(VT_I4, cell.GetValue().vt) << "typed " << row.pszTyped;
        EXPECT_EQ(row.nStored, cell.GetValue().lVal) << "typed " << row.pszTyped;
        WCHAR szAfter[32] = {};
        ::GetWindowText(hWndEditor, szAfter, 32);
        EXPECT_STREQ(row.pszEditorAfter, szAfter) << "typed " << row.pszTyped;
    }
    ::DestroyWindow(hWndEditor);
}

TEST(VzGridCellNumbers, ArchiveBytesAndRoundTrips)
{
    CVzGridCellNumber number;
    // Four different bytes, so a wrong byte order or a shifted field shows up in the comparison.
    number.AssignVariant(LongVariant(0x01020304));
    number.SetNumDigits(2);
    number.SetGrouping(_T("3;0"));
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { number.Serialize(ar); });
    // Fixes the stored form byte by byte. The type word comes before the value, because a reader
    // needs it to know how many bytes follow; the 2 is the digit count set above, and "3;0" the
    // grouping. Changing the order or width of a field would make archives written earlier
    // unreadable, even if a round trip still passed.
    const CellBytes expected = CellBytes()
                                   .Dwords({0x40000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0})
                                   .NewLayers()
                                   .Dword(0xFFFFFFFF)
                                   .Byte(0)
                                   .Word(VT_I4)
                                   .Dword(0x01020304)
                                   .Byte(1)
                                   .Byte(0)
                                   .Dwords({2, 0xFFFFFFFF, 0xFFFFFFFF})
                                   .Text(L"3;0")
                                   .Text(L"")
                                   .Text(L"");
    EXPECT_EQ(expected.Get(), bytes);

    CVzGridCellCurrency currency;
    currency.SetFixedDigits(false);
    currency.SetNumberInput(false);
    currency.SetCurrencySymbol(_T("kr"));
    currency.AssignVariant(DoubleVariant(-3.25));
    const std::vector<BYTE> stored = StoredBytes([&](CArchive& ar) { currency.Serialize(ar); });
    CVzGridCellCurrency loaded;
    LoadFromBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_FALSE(loaded.IsFixedDigits());
    EXPECT_FALSE(loaded.IsNumberInput());
    // Storing the loaded cell again and comparing bytes covers the members that are not asked for
    // one by one, such as the symbol "kr".
    EXPECT_EQ(stored, StoredBytes([&](CArchive& ar) { loaded.Serialize(ar); }));

    // Each kind's own member travels with it.
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"12.5");
    CVzGridCellObjectSize size;
    size.SetUnit(CVzGridCellObjectSize::kGigabytes);
    size.AssignVariant(text);
    // Frees the string before the cell is stored. The text "12.5" expected further down therefore
    // has to come from the cell's own copy.
    VariantClear(&text);
    CVzGridCellObjectSize sizeLoaded;
    LoadFromBytes(StoredBytes([&](CArchive& ar) { size.Serialize(ar); }), [&](CArchive& ar) { sizeLoaded.Serialize(ar); });
    EXPECT_EQ(CVzGridCellObjectSize::kGigabytes, sizeLoaded.GetUnit());
    // A string value is shown as it is, without the unit name, although the unit is gigabytes.
    EXPECT_EQ(_T("12.5"), TextOf(sizeLoaded));

    // A truncated value raises the archive's end of file.
    std::vector<BYTE> truncated = bytes;
    // Cuts 3 * 8 + 12 + 2 + 2 = 40 bytes from the end. The count is tied to the layout expected
    // above, so a new or resized field moves the point where reading breaks off.
    truncated.resize(expected.Get().size() - 3 * 8 - 12 - 2 - 2);
    CVzGridCellNumber broken;
    // MFC throws its exceptions as pointers, hence the pointer type; a plain CArchiveException
    // would not match.
    EXPECT_THROW(LoadFromBytes(truncated, [&](CArchive& ar) { broken.Serialize(ar); }), CArchiveException*);
}

} // namespace

// Unit names come from the toolkit's string table; every unit has its string there.
TEST(VzGridCellObjectSize, UnitNamesFromTheStringTable)
{
    const LPCTSTR names[] = {_T("bytes"), _T("KB"), _T("MB"), _T("GB"), _T("TB"), _T("PB"), _T("EB")};
    // The loop needs the units to be consecutive, and names[nUnit - 1] needs kBytes to be 1. A
    // unit added at the end needs an entry in names too, or the index runs past it.
    for (int nUnit = CVzGridCellObjectSize::kBytes; nUnit <= CVzGridCellObjectSize::kExabytes; ++nUnit) {
        CString strName, strString;
        CVzGridCellObjectSize::GetUnitName(nUnit, strName);
        EXPECT_EQ(strName, CString(names[nUnit - 1])) << nUnit;
        // Looks up the string directly, with ids that run in the order of the units: bytes uses
        // the first id, KB the next, EB the first plus 6. This catches a name that GetUnitName
        // supplies without a matching string in the table.
        EXPECT_TRUE(g_ResourceManager->LoadString(strString, CVzGridCellObjectSize::kFirstUnitStringId +
                                                                 UINT(nUnit - CVzGridCellObjectSize::kBytes)))
            << nUnit;
        EXPECT_EQ(strString, strName) << nUnit;
    }
    // The automatic choice is not a unit of its own, 8 lies one past the last unit and -1 below
    // the first. For these the caller's string must be emptied, not left at its old content.
    for (const int nUnit : {int(CVzGridCellObjectSize::kAutomatic), 8, -1}) {
        CString strName = _T("left");
        CVzGridCellObjectSize::GetUnitName(nUnit, strName);
        EXPECT_TRUE(strName.IsEmpty()) << nUnit;
    }
}
