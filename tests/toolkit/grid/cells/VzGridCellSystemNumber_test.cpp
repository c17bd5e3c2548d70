// System number and currency cells: range and digit settings, the hand-built locale text (grouping,
// truncation, sign and symbol formats), parsing, VARIANT forms, assigning and archive round trips.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"
#include "toolkit/grid/cells/numbers/VzSystemNumberText.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemNumber.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <cmath>

namespace {

// Takes the base class, so number and currency cells share it. The text follows the locale in
// force at the call, so the callers below hold a LocaleScope while they compare it.
CString TextOf(const CVzGridCell& cell)
{
    CString strText;
    cell.GetText(strText);
    return strText;
}

// Sets the fields by hand instead of reading them from the system, so the expected texts do not
// depend on the machine's regional settings.
VzSystemNumberFormat UsNumber()
{
    VzSystemNumberFormat format;
    format.strNegativeSign = _T("-");
    format.strDecimal = _T(".");
    format.strThousand = _T(",");
    format.strGrouping = _T("3;0");
    format.nNegativeOrder = 1;
    return format;
}

TEST(VzGridCellSystemNumber, NewCellAndRange)
{
    CVzGridCellSystemNumber cell;
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(0.0, cell.GetValue());
    double dMinimum = 0, dMaximum = 0;
    cell.GetRange(&dMinimum, &dMaximum);
    EXPECT_EQ(-1.7976931348623157e308, dMinimum);
    EXPECT_EQ(1.7976931348623157e308, dMaximum);
    EXPECT_EQ(9, cell.GetWholeDigits());
    EXPECT_EQ(2, cell.GetFractionDigits());
    EXPECT_TRUE(cell.IsNegativeAllowed());
    for (const COLORREF colour : {cell.GetWholePartColor(), cell.GetFractionPartColor(), cell.GetGroupSeparatorColor(),
                                  cell.GetDecimalSeparatorColor(), cell.GetSignColor(), cell.GetBracketsColor()})
        EXPECT_EQ((COLORREF)-1, colour);

    cell.SetValue(5);
    cell.Empty();
    // SetRange lifts a value below the new minimum up to it without counting as a set value: the
    // cell reads 10 and is still empty.
    cell.SetRange(10, 20);
    EXPECT_EQ(10.0, cell.GetValue());
    EXPECT_TRUE(cell.IsEmpty());
    // A value outside the range is clamped, not refused: 25 becomes 20, and storing it ends the
    // empty state.
    cell.SetValue(25);
    EXPECT_EQ(20.0, cell.GetValue());
    EXPECT_FALSE(cell.IsEmpty());
    // NaN compares false with both limits, so clamping by comparison alone would let it through.
    // The cell takes the minimum instead.
    cell.SetValue(std::nan(""));
    EXPECT_EQ(10.0, cell.GetValue());
    cell.Empty();
    EXPECT_EQ(10.0, cell.GetValue());
    EXPECT_TRUE(cell.IsEmpty());

    // The sign of the count carries a second setting: -6 means six whole digits with negatives
    // forbidden, and 6 allows them again.
    cell.SetWholeDigits(-6);
    EXPECT_EQ(6, cell.GetWholeDigits());
    EXPECT_FALSE(cell.IsNegativeAllowed());
    cell.SetWholeDigits(6);
    EXPECT_TRUE(cell.IsNegativeAllowed());
}

TEST(VzGridCellSystemNumber, TextFromLocaleData)
{
    struct Row
    {
        LPCTSTR pszConverted;
        bool bCurrency;
        // Selects from a different list of forms depending on bCurrency: order 0 gives (5) for a
        // number but (EUR5) for a currency.
        int nNegativeOrder;
        bool bNegativeAllowed;
        LPCTSTR pszGrouping;
        int nWhole;
        LPCTSTR pszText;
    };
    // Groups are counted from the right. A closing 0 repeats the last size, so 3;2;0 turns
    // 12345678 into 1,23,45,678. Without it the remaining digits stay together, as in 123,45,678,
    // and a 0 before another size ends the grouping: 3;0;2 gives 12345,678. Extra fraction digits
    // are cut, not rounded: 1.239 shows as 1.23. With a limit of three whole digits 12345 shows as
    // 123.45, the digits past the limit following the decimal separator.
    const Row rows[] = {
        {_T("-1234567.891"), false, 1, true, _T("3;0"), 9, _T("-1,234,567.89")},
        {_T("-1234567.891"), false, 1, false, _T("3;0"), 9, _T("1,234,567.89")},
        {_T("12345678"), false, 1, true, _T("3;2;0"), 9, _T("1,23,45,678")},
        {_T("12345678"), false, 1, true, _T("3;2"), 9, _T("123,45,678")},
        {_T("12345678"), false, 1, true, _T("3;0;2"), 9, _T("12345,678")},
        {_T("1.5"), false, 1, true, _T("3;0"), 9, _T("1.5")},
        {_T("1.239"), false, 1, true, _T("3;0"), 9, _T("1.23")},
        {_T("123"), false, 1, true, _T("3;0"), 9, _T("123")},
        {_T("12345"), false, 1, true, _T("3;0"), 3, _T("123.45")},
        {_T("-5"), false, 0, true, _T("3;0"), 9, _T("(5)")},
        {_T("-5"), false, 2, true, _T("3;0"), 9, _T("- 5")},
        {_T("-5"), false, 3, true, _T("3;0"), 9, _T("5-")},
        {_T("-5"), false, 4, true, _T("3;0"), 9, _T("5 -")},
        {_T("-5"), true, 8, true, _T("3;0"), 9, _T("-5 EUR")},
        {_T("-5"), true, 0, true, _T("3;0"), 9, _T("(EUR5)")},
        {_T("-5"), true, 12, true, _T("3;0"), 9, _T("EUR -5")},
        {_T("-5"), true, 15, true, _T("3;0"), 9, _T("(5 EUR)")},
        {_T("-5"), true, 9, false, _T("3;0"), 9, _T("-EUR 5")},
        // Only a leading '-' makes the value negative: an exponent's sign stays where it is.
        {_T("1E-05"), false, 1, true, _T("0"), 9, _T("1E-05")},
        {_T("-1E-05"), false, 1, true, _T("0"), 9, _T("-1E-05")},
    };
    for (const Row& row : rows) {
        VzSystemNumberFormat format = UsNumber();
        format.bCurrency = row.bCurrency;
        format.strSymbol = _T("EUR");
        format.nNegativeOrder = row.nNegativeOrder;
        format.bNegativeAllowed = row.bNegativeAllowed;
        format.strGrouping = row.pszGrouping;
        format.nWholeDigits = row.nWhole;
        EXPECT_EQ(row.pszText, VzSystemNumberTextOf(row.pszConverted, format)) << row.pszText;
    }
    // Every negative currency format on -5 with the symbol "EUR".
    const LPCTSTR negativeCurrency[] = {
        _T("(EUR5)"), _T("-EUR5"),  _T("EUR-5"),   _T("EUR5-"),   _T("(5EUR)"), _T("-5EUR"),
        _T("5-EUR"),  _T("5EUR-"),  _T("-5 EUR"),  _T("-EUR 5"),  _T("5 EUR-"), _T("EUR 5-"),
        _T("EUR -5"), _T("5- EUR"), _T("(EUR 5)"), _T("(5 EUR)"), _T("5"),
    };
    VzSystemNumberFormat currency = UsNumber();
    currency.bCurrency = true;
    currency.strSymbol = _T("EUR");
    // The order is the index into the table. Orders 0 to 15 are the Windows negative currency
    // forms; 16 lies past them and yields the bare digits, without sign or symbol.
    for (int nOrder = 0; nOrder <= 16; ++nOrder) {
        currency.nNegativeOrder = nOrder;
        EXPECT_EQ(negativeCurrency[nOrder], VzSystemNumberTextOf(_T("-5"), currency)) << nOrder;
    }
    VzSystemNumberFormat positive = UsNumber();
    positive.bCurrency = true;
    positive.strSymbol = _T("$");
    const LPCTSTR positiveTexts[] = {_T("$5"), _T("5$"), _T("$ 5"), _T("5 $")};
    for (int nOrder = 0; nOrder < 4; ++nOrder) {
        positive.nPositiveOrder = nOrder;
        EXPECT_EQ(positiveTexts[nOrder], VzSystemNumberTextOf(_T("5"), positive));
    }
    // Equal separators: the thousands one becomes the other of "." and ",".
    VzSystemNumberFormat same = UsNumber();
    // With a comma in both roles 1234.5 would read 1,234,5. The decimal separator is kept and the
    // thousands separator gives way.
    same.strDecimal = same.strThousand = _T(",");
    EXPECT_EQ(_T("1.234,5"), VzSystemNumberTextOf(_T("1234.5"), same));
}

TEST(VzGridCellSystemNumber, CellTextAndParsingInTwoLocales)
{
    CVzGridCellSystemNumber number;
    CVzGridCellSystemCurrency currency;
    number.SetValue(-1234.567);
    currency.SetValue(-1234.5);
    {
        LocaleScope locale(LocaleScope::kEnglishUs);
        // The fraction digits are an upper limit: -1234.567 is cut to two, while the currency's
        // -1234.5 is not padded to two.
        EXPECT_EQ(_T("-1,234.56"), TextOf(number));
        EXPECT_EQ(_T("($1,234.5)"), TextOf(currency));
        number.SetText(_T("2,345.75"), false);
        EXPECT_EQ(2345.75, number.GetValue());
        EXPECT_EQ(S_OK, number.ParseText(_T("")));
        EXPECT_TRUE(FAILED(number.ParseText(_T("abc"))));
        // Text that does not parse leaves the earlier value in place, so a mistyped entry does not
        // reset the cell to zero.
        number.SetText(_T("abc"), false);
        EXPECT_EQ(2345.75, number.GetValue());
        currency.SetText(_T("$12.50"), false);
        EXPECT_EQ(12.5, currency.GetValue());
    }
    {
        LocaleScope locale(LocaleScope::kGerman);
        // The stored double carries no locale: the value typed as 2,345.75 under the US locale is
        // shown here with point and comma in swapped roles.
        EXPECT_EQ(_T("2.345,75"), TextOf(number));
        number.SetText(_T("1,5"), false);
        EXPECT_EQ(1.5, number.GetValue());
    }
    number.Empty();
    // Setting empty text counts as storing a value: the cell reads 0 but is no longer empty.
    number.SetText(_T(""), false);
    EXPECT_EQ(0.0, number.GetValue());
    EXPECT_FALSE(number.IsEmpty());
}

// A CY holds ten-thousandths in a 64-bit integer, so 12.5 becomes 125000, and digits beyond the
// fourth are cut towards zero: -1.23456 gives -12345. The cut has to work on the shortest decimal
// form. The double nearest 0.57 lies just below it, so cutting the binary value would give 5699
// instead of 5700.
TEST(VzGridCellSystemNumber, CurrencyTruncatesTheShortestDecimal)
{
    struct Row
    {
        double dValue;
        LONGLONG nCurrency;
    };
    const Row rows[] = {
        {12.5, 125000}, {1.23456, 12345}, {0.00009, 0}, {0.57, 5700}, {-0.57, -5700}, {-1.23456, -12345},
    };
    CVzGridCellSystemCurrency cell;
    for (const Row& row : rows) {
        cell.SetValue(row.dValue);
        VARIANT value;
        VariantInit(&value);
        cell.GetVariant(value);
        EXPECT_EQ(VT_CY, value.vt);
        EXPECT_EQ(row.nCurrency, value.cyVal.int64) << row.dValue;
    }
    // A CY ends near 9.2e14, so the conversion reports failure for 1e300.
    cell.SetValue(1e300);
    CY cy = {};
    EXPECT_FALSE(cell.GetValueCurrency(cy));

    CVzGridCellSystemNumber number;
    number.SetValue(2.5);
    VARIANT value;
    VariantInit(&value);
    number.GetVariant(value);
    EXPECT_EQ(VT_R8, value.vt);
    EXPECT_EQ(2.5, value.dblVal);
}

TEST(VzGridCellSystemNumber, AssignAndArchive)
{
    CVzGridCellSystemNumber source;
    source.SetRange(-5, 50);
    // Forbids negatives through the digit count although the range admits -5. The two are separate
    // settings, and both come back from the archive below.
    source.SetWholeDigits(-4);
    source.SetFractionDigits(3);
    source.SetValue(7.25);
    source.SetSignColor(RGB(1, 2, 3));
    CVzGridCellSystemCurrency copy;
    copy.Assign(source);
    EXPECT_EQ(7.25, copy.GetValue());
    EXPECT_EQ(4, copy.GetWholeDigits());
    EXPECT_FALSE(copy.IsNegativeAllowed());
    EXPECT_EQ(RGB(1, 2, 3), copy.GetSignColor());
    EXPECT_EQ(0, copy.Compare(source, 0, 0));
    copy.SetValue(8);
    EXPECT_EQ(1, copy.Compare(source, 0, 0));

    {
        LocaleScope locale(LocaleScope::kEnglishUs);
        CVzGridCellString text;
        text.SetText(_T("1,234.5"), false);
        CVzGridCellSystemNumber fromText;
        // Assigning from a text cell parses its text in the current locale, hence the scope. Text
        // that does not parse leaves the earlier value, here 3.
        fromText.Assign(text);
        EXPECT_EQ(1234.5, fromText.GetValue());
        text.SetText(_T("plain words"), false);
        fromText.SetValue(3);
        fromText.Assign(text);
        EXPECT_EQ(3.0, fromText.GetValue());
    }

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { source.Serialize(ar); });
    // A new cell has two fraction digits and allows negatives, so the 3 and the ban checked below
    // must come from the archive.
    CVzGridCellSystemNumber loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(7.25, loaded.GetValue());
    EXPECT_EQ(3, loaded.GetFractionDigits());
    EXPECT_FALSE(loaded.IsNegativeAllowed());
    double dMinimum = 0, dMaximum = 0;
    loaded.GetRange(&dMinimum, &dMaximum);
    EXPECT_EQ(-5.0, dMinimum);
    EXPECT_EQ(50.0, dMaximum);
    EXPECT_EQ(RGB(1, 2, 3), loaded.GetSignColor());
}

} // namespace

// The editor gets the cell's settings so that none undoes another: a cell that forbids negatives
// opens an editor that forbids them, and part colours go to a rich editor only.
TEST(VzGridCellSystemNumber, TheEditorTakesTheCellsSettings)
{
    CVzGridCellSystemNumber cell;
    cell.SetWholeDigits(6);
    cell.SetFractionDigits(3);
    // Has to follow SetWholeDigits: a positive digit count allows negatives again and would undo
    // this.
    cell.SetNegativeAllowed(false);
    cell.SetSignColor(RGB(1, 2, 3));
    CVzEditSystemNumber plain;
    VzHandCellNumberToEdit(plain, &cell);
    EXPECT_FALSE(plain.IsNegativeAllowed());
    EXPECT_EQ(6, plain.GetMaxWholeDigits());
    EXPECT_EQ(3, plain.GetMaxFractionDigits());
    EXPECT_NE(RGB(1, 2, 3), plain.GetSignColor()) << "a plain edit shows no part colours";

    // Both editors are of the same class; the rich editor style on the cell is what lets the sign
    // colour through.
    cell.ModifyStyleEx(kVzCellStyleExRichNumberEditor, 0);
    cell.SetNegativeAllowed(true);
    CVzEditSystemNumber rich(-9, 2);
    VzHandCellNumberToEdit(rich, &cell);
    EXPECT_TRUE(rich.IsNegativeAllowed());
    EXPECT_EQ(RGB(1, 2, 3), rich.GetSignColor());
}
