/*
 * Checks how printf-style formats for one number are classified and used to print a double. A
 * format counts as integer, real or invalid, and the printed text follows that kind, falling back
 * to six decimals for an invalid format.
 */
#include "tests/sensorlink/TestPrinters.h"
#include "sensorlink/ValueFormat.h"

#include <gtest/gtest.h>

TEST(ValueFormatTest, IsIntegerFormatLooksAtTheFirstConversion)
{
    const struct
    {
        const wchar_t* format;
        // A "%%" is a printed percent sign and is skipped, so "%%f %d" is decided by its "%d". A
        // format without a conversion counts as integer.
        bool integer;
    } rows[] = {{L"%5.2f", false},        {L"%04X", true}, {L"%%f %d", true}, {L"%%%g", false},
                {L"no conversion", true}, {L"%E", false},  {L"%#G", false},   {L"%d then %f", true}};
    for (const auto& row : rows)
        EXPECT_EQ(row.integer, IsIntegerFormat(row.format)) << TextToAnsi(row.format);
}

TEST(ValueFormatTest, AtMostOneNumericConversionIsAccepted)
{
    const struct
    {
        const wchar_t* format;
        // Width and precision may have up to four digits, so 9999 passes and 10000 does not. A "*"
        // is refused; in printf it would read a further argument. An empty format is invalid
        // although plain text is not.
        ValueFormatKind kind;
    } rows[] = {
        {L"%d", ValueFormatKind::Integer},      {L"%04X", ValueFormatKind::Integer},
        {L"%ld ppm", ValueFormatKind::Integer}, {L"%.1f %%", ValueFormatKind::Real},
        {L"%lf", ValueFormatKind::Real},        {L"%+-8.3e", ValueFormatKind::Real},
        {L"", ValueFormatKind::Invalid},        {L"ppm", ValueFormatKind::Integer},
        {L"%%", ValueFormatKind::Integer},      {L"%s", ValueFormatKind::Invalid},
        {L"%n", ValueFormatKind::Invalid},      {L"%d %d", ValueFormatKind::Invalid},
        {L"%*d", ValueFormatKind::Invalid},     {L"%.*f", ValueFormatKind::Invalid},
        {L"%I64d", ValueFormatKind::Invalid},   {L"%lld", ValueFormatKind::Invalid},
        {L"%Lf", ValueFormatKind::Invalid},     {L"%hf", ValueFormatKind::Invalid},
        {L"%123d", ValueFormatKind::Integer},   {L"%.100f", ValueFormatKind::Real},
        {L"%9999.9999e", ValueFormatKind::Real}, {L"%10000d", ValueFormatKind::Invalid},
        {L"%.999999999f", ValueFormatKind::Invalid}, {L"100%", ValueFormatKind::Invalid},
        {L"%-", ValueFormatKind::Invalid},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.kind, ClassifyValueFormat(row.format)) << TextToAnsi(row.format);
}

TEST(ValueFormatTest, FormatValueTextUsesTheFormatAsGivenAndFallsBackWhenInvalid)
{
    const struct
    {
        const wchar_t* format;
        double value;
        // Integer formats print a whole number: 400.6 gives 401 and 400.5 gives 400.
        const wchar_t* expected;
    } rows[] = {
        {L"%d ppm", 400.5, L"400 ppm"}, {L"%d", 400.6, L"401"},     {L"%04X", 26, L"001A"},
        {L"%.1f %%", 21.46, L"21.5 %"}, {L"%lf", 1.5, L"1.500000"}, {L"%s", 2.5, L"2.500000"},
        {L"%d %d", 3, L"3.000000"},     {L"%n", 1, L"1.000000"},    {L"ppm", 415.2, L"ppm"},
        {L"100 %%", 7, L"100 %"},       {L"%7.3d", 4.6, L"    005"}, {L"100%", 7, L"7.000000"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CString(row.expected), FormatValueText(row.format, row.value)) << TextToAnsi(row.format);
    // Wide fields are printed whole.
    EXPECT_EQ(FormatValueText(L"%123d", 42).GetLength(), 123);
    // One digit, the point and 100 decimals make 102 characters.
    const CString precise = FormatValueText(L"%.100f", 0.5);
    EXPECT_EQ(precise.GetLength(), 102);
    EXPECT_EQ(precise.Left(4), CString(L"0.50"));
    // The extra 8 are the minus sign, the leading digit, the point and the five characters of
    // "e+300".
    EXPECT_EQ(FormatValueText(L"%9999.9999e", -1e300).GetLength(), 9999 + 8);
}
