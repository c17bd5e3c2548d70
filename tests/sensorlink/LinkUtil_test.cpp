/*
 * Pins down the edge cases of the small helpers for rounding, number parsing, token lists, text
 * formatting, paths, bit masks and byte order. The cases are independent of each other and mostly
 * run as tables of input and expected result. Many rows fix what a helper returns for empty,
 * malformed or out-of-range input, which callers get as an ordinary value; only getToken is shown
 * to throw.
 */
#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The rows fit adding 0.4999 away from zero and then truncating: 0.5001 reaches 1, 0.50005 stops
// at 0.99995 and gives 0, and 2.5 gives 2. NaN and values beyond 32 bits give INT32_MIN.
TEST(LinkUtilTest, RoundToIntUsesFourNinesNotAHalf)
{
    const struct
    {
        double x;
        int32_t expected;
    } rows[] = {{2.5, 2},          {-2.5, -2},
                {0.5001, 1},       {0.50005, 0},
                {-2.6, -3},        {2.6, 3},
                {0.0, 0},          {-0.4, 0},
                {1e11, INT32_MIN}, {std::numeric_limits<double>::quiet_NaN(), INT32_MIN}};
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, RoundToInt(row.x)) << row.x;
}

// Here the fraction must reach about 0.8 to round away from zero: 2.79 + 0.2 is 2.99 and gives 2,
// 2.85 + 0.2 is 3.05 and gives 3.
TEST(LinkUtilTest, RoundDisplayIntAddsTwoTenths)
{
    const struct
    {
        double x;
        int32_t expected;
    } rows[] = {{2.79, 2}, {-2.79, -2}, {2.85, 3}, {-2.85, -3}};
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, RoundDisplayInt(row.x)) << row.x;
}

TEST(LinkUtilTest, ParseInteger)
{
    // Leading white space, a sign and a hex prefix in either case are accepted; parsing stops at
    // the first character that does not fit, and no digits at all give 0.
    const struct
    {
        const wchar_t* text;
        int expected;
    } rows[] = {{L" -0x1A", -26}, {L"0X10", 16}, {L"12abc", 12}, {L"abc", 0},
                {L"0x", 0},       {L"\t42", 42}, {L"-7", -7},    {L"", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, ParseInteger(row.text)) << TextToAnsi(row.text);
}

TEST(LinkUtilTest, TokenLists)
{
    // Empty tokens count, so a lone separator makes two, but an empty text has none.
    EXPECT_EQ(4, CountTokens(L"a,,b,c", L','));
    EXPECT_EQ(2, CountTokens(L",", L','));
    EXPECT_EQ(0, CountTokens(L"", L','));

    EXPECT_EQ(CString(L"b"), getToken(L"a|b", 1, L'|'));
    // Indexes start at 0, and a trailing separator opens one more, empty token; without it, index
    // 2 is past the end and throws.
    EXPECT_EQ(CString(L""), getToken(L"a|b|", 2, L'|'));
    try {
        getToken(L"a|b", 2, L'|');
        FAIL() << "no throw";
    } catch (const CLinkError& error) {
        EXPECT_STREQ("getToken: Not enough tokens in string", error.what());
    }

    EXPECT_TRUE(IsInTokenList(L"ab", L"x|ab|y", L'|'));
    // Only a whole token in the same case matches.
    EXPECT_FALSE(IsInTokenList(L"AB", L"x|ab|y", L'|'));
    EXPECT_FALSE(IsInTokenList(L"a", L"x|ab|y", L'|'));
}

TEST(LinkUtilTest, FormatStringKeepsLongTexts)
{
    const CString piece(L'x', 1500);
    const CString formatted = FormatString(L"%s|%d", piece.GetString(), 42);
    // 1500 characters plus "|42" make 1503, so nothing was cut off.
    EXPECT_EQ(1503, formatted.GetLength());
    EXPECT_EQ(CString(L"|42"), formatted.Right(3));
    EXPECT_TRUE(FormatString(L"").IsEmpty());
}

TEST(LinkUtilTest, FormatSystemErrorIsOneLine)
{
    const CString text = FormatSystemError(ERROR_FILE_NOT_FOUND);
    // The message itself depends on the system language, so only the frame around it and the
    // absence of line breaks are checked.
    EXPECT_EQ(0, text.Find(L"Error 2 ("));
    EXPECT_EQ(L')', text[text.GetLength() - 1]);
    EXPECT_LT(text.Find(L'\n'), 0);
}

TEST(LinkUtilTest, PathsAndPortNames)
{
    EXPECT_EQ(CString(L"zem8db.bin"), PathFileName(L"C:\\data\\zem8db.bin"));
    EXPECT_EQ(CString(L"plain"), PathFileName(L"plain"));
    EXPECT_EQ(CString(L"C:\\data\\"), PathDirectory(L"C:\\data\\zem8db.bin"));
    EXPECT_TRUE(PathDirectory(L"plain").IsEmpty());

    EXPECT_EQ(CString(L"COM3"), ComPortDeviceName(3));
    // Windows opens ports above COM9 only through the device prefix.
    EXPECT_EQ(CString(L"\\\\.\\COM12"), ComPortDeviceName(12));
    EXPECT_TRUE(ComPortDeviceName(0).IsEmpty());
    EXPECT_TRUE(ComPortDeviceName(-1).IsEmpty());
}

TEST(LinkUtilTest, BitHelpers)
{
    // An empty mask has no bit, which BitIndex reports as 32, one past the last valid index. For
    // 0x28, bits 3 and 5 are set: lowest value 8, index 3, highest value 0x20.
    const struct
    {
        uint32_t mask, lowest, index, highest;
    } rows[] = {{0, 0, 32, 0}, {1, 1, 0, 1}, {0x28, 8, 3, 0x20}, {0x80000000u, 0x80000000u, 31, 0x80000000u}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.lowest, LowestSetBit(row.mask)) << row.mask;
        EXPECT_EQ(row.index, BitIndex(row.mask)) << row.mask;
        EXPECT_EQ(row.highest, HighestSetBit(row.mask)) << row.mask;
    }
}

TEST(LinkUtilTest, MostSignificantByteFirstIntegers)
{
    const std::vector<BYTE> bytes = {0xFF, 0xFE, 0x12, 0x34};
    // The arguments after the bytes are signedness, offset and length: 0xFFFE is -2 signed and
    // 65534 unsigned.
    EXPECT_EQ(-2, BytesToInt(bytes, true, 0, 2));
    EXPECT_EQ(65534, BytesToInt(bytes, false, 0, 2));
    EXPECT_EQ(0x1234, BytesToInt(bytes, true, 2, 2));
    // Four bytes fill the result, so it is negative even when read as unsigned.
    EXPECT_EQ(static_cast<int32_t>(0xFFFE1234), BytesToInt(bytes, false, 0, 4));
    EXPECT_EQ(-1, BytesToInt(bytes, true, 0, 1));
    EXPECT_EQ(0, BytesToInt(bytes, true, 3, 2)) << "bytes do not reach";
    EXPECT_EQ(0, BytesToInt(bytes, true, 0, 0));
    EXPECT_EQ(0, BytesToInt({1, 2, 3, 4, 5}, true, 0, 5));

    EXPECT_EQ((std::vector<BYTE>{0x01, 0x91}), IntToBytes(401, 2));
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFF, 0xFE}), IntToBytes(-2, 3));
    // Lengths outside 1 to 4 give no bytes.
    EXPECT_TRUE(IntToBytes(1, 0).empty());
    EXPECT_TRUE(IntToBytes(1, 5).empty());
}

TEST(LinkUtilTest, BytesToTextStopsAtZero)
{
    const BYTE bytes[] = {'S', 'e', 'n', 0, 'x'};
    EXPECT_EQ(CString(L"Sen"), BytesToText(bytes, sizeof(bytes)));
    EXPECT_EQ(CString(L"Se"), BytesToText(bytes, 2));
}
