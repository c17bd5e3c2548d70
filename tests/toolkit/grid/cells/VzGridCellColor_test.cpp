// Colour cells: the nine text forms written and read (HLS against colorsys), names, emptiness,
// order, assigning and archive bytes.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "tests/TestPaths.h"
#include "toolkit/grid/cells/colors/VzGridCellColor.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <fstream>
#include <string>

namespace {

// Handed to VzFormatColorText and VzParseColorText directly, so the texts expected from those two
// do not depend on the machine's list separator. Writing puts one blank after it, as in "255; 0;
// 0", while reading also takes "255;0;0".
const CString kSeparator = _T(";");

CString TextOf(const CVzGridCell& cell)
{
    CString strText;
    cell.GetText(strText);
    return strText;
}

// The tables are looked up beside the built binaries, so they have to be in place there before the
// test runs; the good() checks stop the HLS test when one cannot be opened.
std::string ReferencePath(const char* pszName)
{
    return zem8test::BinaryPath(std::string("tests/toolkit/grid/references/") + pszName);
}

TEST(VzGridCellColor, NewCellIsBlackNamedByTheWebTable)
{
    CVzGridCellColor cell;
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_EQ(2, cell.GetTextForm());
    EXPECT_EQ(0u, cell.GetColor());
    EXPECT_EQ(_T("WebBlack"), TextOf(cell));
    EXPECT_EQ(0x2000000u, cell.GetStyle() & 0x2000000);
    EXPECT_EQ(0x8000u, cell.GetStyleEx() & 0x8000);
    EXPECT_EQ(CVzGridCellColor::kButtonCustom, cell.GetButtonFlags());
    EXPECT_EQ(20, cell.GetSwatchSize().cx);
    EXPECT_EQ(13, cell.GetSwatchSize().cy);
    // The default button displaces the random one.
    CVzGridCellColor both(nullptr, 0, 16, 16, true, false, true);
    // The fifth constructor argument alone gives kButtonRandom, as the archive test shows. Here
    // the seventh is set too, and the whole flag value is compared, so the random choice must have
    // given way.
    EXPECT_EQ(CVzGridCellColor::kButtonDefault, both.GetButtonFlags());
}

// Several names can share one colour, so looking up a name by colour depends on the row order of
// the table: black answers "WebBlack" although "black" is a name as well.
TEST(VzGridCellColor, NamesFirstRowWins)
{
    EXPECT_STREQ(_T("WebBlack"), VzColorNameOf(0));
    EXPECT_STREQ(_T("WebPaleGreen"), VzColorNameOf(0x98FB98));
    EXPECT_STREQ(_T("DarkTeal"), VzColorNameOf(0x5E0000));
    // The extra byte takes part in the lookup: 0x01000000 has the channels of black, yet it has no
    // name and answers null.
    EXPECT_EQ(nullptr, VzColorNameOf(0x01000000));
    EXPECT_EQ(0u, VzNamedColorOf(_T("black")));
    EXPECT_EQ(0x0000FFu, VzNamedColorOf(_T("red")));
    EXPECT_EQ(0x0000FFu, VzNamedColorOf(_T("webred")));
    // The lookup compares exactly and its names are in lower case, so a caller has to lower the
    // text first. -1 is the answer for an unknown name.
    EXPECT_EQ((COLORREF)-1, VzNamedColorOf(_T("WebRed")));

    VzColorNameMaps maps;
    CVzGridCellColor::ColorValue::BuildNameMaps(maps);
    EXPECT_STREQ(_T("WebBlack"), maps.names.at(0));
    EXPECT_STREQ(_T("WebRed"), maps.names.at(0x0000FF));
    // The two browns differ in blue only: 0x002AA5 is 165, 42, 0 and 0x2A2AA5 is 165, 42, 42.
    // Mixing up the prefixed and the plain name would therefore change the colour.
    EXPECT_EQ(0x002AA5u, maps.colours.at(_T("brown")));
    EXPECT_EQ(0x2A2AA5u, maps.colours.at(_T("webbrown")));
    // The blank at the end belongs to the key. at() throws for a key that is absent, so trimming
    // the names in the table would fail here.
    EXPECT_EQ(0x98FB98u, maps.colours.at(_T("palegreen ")));
}

TEST(VzGridCellColor, FormsWriteAndReadBack)
{
    struct Row
    {
        int nForm;
        COLORREF colour;
        LPCTSTR pszText;
    };
    // A COLORREF holds red in its lowest byte, so 0x030201 is written "1; 2; 3" and 0x563412 is
    // written "123456". Forms 2 and 5 fall back to numbers for a colour without a name. Forms 4, 5
    // and 6 also carry the top byte, 0x40 as 64 and 0x80 as hex 80. Form 8 writes each channel as
    // 255 minus its value, so red becomes "0; 255; 255".
    const Row rows[] = {
        {1, 0x0000FF, _T("255; 0; 0")},     {1, 0x0000FE, _T("254; 0; 0")},
        {2, 0x0000FF, _T("WebRed")},        {2, 0x030201, _T("1; 2; 3")},
        {3, 0x0000FF, _T("FF0000")},        {3, 0x563412, _T("123456")},
        {4, 0x40030201, _T("1; 2; 3; 64")}, {5, 0x400000FF, _T("WebRed; 64")},
        {5, 0x40030201, _T("1; 2; 3; 64")}, {6, 0x800000FF, _T("FF000080")},
        {6, 0x78563412, _T("12345678")},    {7, 0xFFFFFF, _T("0; 0; 255")},
        {8, 0x0000FF, _T("0; 255; 255")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.pszText, VzFormatColorText(row.nForm, row.colour, kSeparator)) << row.nForm;
        // A start value that no row expects, so a parse that answers true without storing a colour
        // is caught.
        COLORREF read = 0xDEADBEEF;
        ASSERT_TRUE(VzParseColorText(row.nForm, row.pszText, kSeparator, read)) << row.pszText;
        EXPECT_EQ(row.colour, read) << row.pszText;
    }
    // Form 0 is no text form; writing gives an empty text instead of an error.
    EXPECT_EQ(_T(""), VzFormatColorText(0, 0xFF, kSeparator));
}

TEST(VzGridCellColor, ReadingVariants)
{
    struct Row
    {
        int nForm;
        LPCTSTR pszText;
        bool bRead;
        COLORREF colour;
    };
    // Numbers are clamped to a byte (300 gives 255, -5 gives 0) and blanks are dropped even
    // between digits. An empty last part counts as 0, so "1; 2;" gives 0x000201, but an empty part
    // before it refuses the text. Form 4 needs its third separator, while form 5 takes a name
    // alone with an extra byte of 0. Hex digits may be split by separators, and an empty hex text
    // is 0.
    const Row rows[] = {
        {1, _T("255;0;0"), true, 0x0000FF},
        {1, _T(" 2 5 5 ;  0;0  "), true, 0x0000FF},
        {1, _T("300; 0; 0"), true, 0x0000FF},
        {1, _T("-5; 0; 0"), true, 0},
        {1, _T("1; 2;"), true, 0x000201},
        {1, _T("1;; 3"), false, 0},
        {1, _T("; 2; 3"), false, 0},
        {1, _T("1 2 3"), false, 0},
        {1, _T("1; x; 3"), false, 0},
        {2, _T("WEBRED"), true, 0x0000FF},
        {2, _T("Red"), true, 0x0000FF},
        {2, _T("Web Red"), true, 0x0000FF},
        {2, _T("nothing; 2; 3"), false, 0},
        {2, _T("9; 8; 7"), true, 0x070809},
        {3, _T("FF;00;00"), true, 0x0000FF},
        {3, _T(""), true, 0},
        {3, _T("FF00GG"), false, 0},
        {3, _T("1FF0000"), false, 0},
        {3, _T("-1"), false, 0},
        {4, _T("1; 2; 3"), false, 0},
        {4, _T("1; 2;; 4"), false, 0},
        {4, _T("1; 2; 3;"), true, 0x030201},
        {5, _T("webred"), true, 0x0000FF},
        {5, _T("red; 999"), true, 0xFF0000FF},
        {5, _T("nothing; 64"), false, 0},
        {0, _T("WebRed"), false, 0},
        {9, _T("1; 2; 3"), false, 0},
        {8, _T("255; 255; 0"), true, 0xFF0000},
    };
    for (const Row& row : rows) {
        COLORREF read = 0xDEADBEEF;
        EXPECT_EQ(row.bRead, VzParseColorText(row.nForm, row.pszText, kSeparator, read)) << row.pszText;
        // A refused text must leave the caller's colour untouched, which is why the start value is
        // expected back. The colour in a refused row is not used.
        EXPECT_EQ(row.bRead ? row.colour : 0xDEADBEEF, read) << row.pszText;
    }
}

TEST(VzGridCellColor, HlsFormMatchesColorsys)
{
    std::ifstream textTable(ReferencePath("hls_text.txt"));
    ASSERT_TRUE(textTable.good());
    int rows = 0, r, g, b, h, s, l;
    // Each row is six integers parted by white space. The loop ends at the end of the table and
    // also at the first entry that is no number, so the row count is checked afterwards.
    while (textTable >> r >> g >> b >> h >> s >> l) {
        CString strExpected;
        strExpected.Format(_T("%d; %d; %d"), h, s, l);
        ASSERT_EQ(strExpected, VzFormatColorText(7, RGB(r, g, b), kSeparator)) << r << " " << g << " " << b;
        ++rows;
    }
    // Without this an empty or early broken table would pass with nothing compared.
    EXPECT_GT(rows, 100);

    std::ifstream readTable(ReferencePath("hls_read.txt"));
    ASSERT_TRUE(readTable.good());
    rows = 0;
    // The columns stand the other way round here, the HLS values first and then the expected
    // channels. Written texts had to match exactly; colours read back may differ by 1 in each
    // channel.
    while (readTable >> h >> s >> l >> r >> g >> b) {
        CString strText;
        strText.Format(_T("%d; %d; %d"), h, s, l);
        COLORREF colour = 0;
        ASSERT_TRUE(VzParseColorText(7, strText, kSeparator, colour));
        // Our conversion truncates where colorsys's table rounds.
        ASSERT_NEAR(GetRValue(colour), r, 1) << (LPCTSTR)strText;
        ASSERT_NEAR(GetGValue(colour), g, 1) << (LPCTSTR)strText;
        ASSERT_NEAR(GetBValue(colour), b, 1) << (LPCTSTR)strText;
        ++rows;
    }
    EXPECT_GT(rows, 100);
}

// The cell asks the locale for its separator at each use, so one cell changes its text when the
// locale changes. The second block relies on the colour 4, 5, 6 set in the first.
TEST(VzGridCellColor, CellTextFollowsTheLocaleSeparator)
{
    CVzGridCellColor cell(nullptr, RGB(1, 2, 3));
    cell.SetTextForm(1);
    {
        LocaleScope locale(LocaleScope::kEnglishUs);
        CString strSeparator;
        cell.GetListSeparator(strSeparator);
        EXPECT_EQ(_T(","), strSeparator);
        EXPECT_EQ(_T("1, 2, 3"), TextOf(cell));
        cell.SetText(_T("4,5,6"), false);
        EXPECT_EQ(RGB(4, 5, 6), cell.GetColor());
    }
    {
        LocaleScope locale(LocaleScope::kGerman);
        EXPECT_EQ(_T("4; 5; 6"), TextOf(cell));
        // With the German ";" as separator the commas part nothing, so the text is not three
        // numbers and is refused.
        EXPECT_EQ(E_FAIL, cell.ParseText(_T("4,5,6")));
        EXPECT_EQ(S_OK, cell.ParseText(_T("4;5;6")));
    }
}

TEST(VzGridCellColor, UndefinedAndSystemColours)
{
    CVzGridCellColor cell(nullptr, RGB(9, 9, 9));
    cell.SetColorUndefined();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(_T(""), TextOf(cell));
    // False as the second argument drops the extra byte: 0x400000FF is kept as 0x0000FF, and the
    // cell is no longer empty.
    cell.SetColor(0x400000FF, false);
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_EQ(0x0000FFu, cell.GetColor());
    cell.Empty();
    EXPECT_TRUE(cell.IsEmpty());
    // -1 without its extra byte is no colour; kept, it is white with the extra byte.
    cell.SetColor(RGB(1, 2, 3), false);
    cell.SetColor(COLORREF(-1), false);
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(_T(""), TextOf(cell));
    cell.SetColor(COLORREF(-1), true);
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_EQ(0xFFFFFFFFu, cell.GetColorRaw());
    // The cell keeps the index of the system colour, not its current value. GetColorRaw answers
    // the index, and GetColor looks the colour up.
    cell.SetSysColor(COLOR_WINDOW);
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_TRUE(cell.IsSystemColor());
    EXPECT_EQ((DWORD)COLOR_WINDOW, cell.GetColorRaw());
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), cell.GetColor());
    VARIANT value;
    VariantInit(&value);
    cell.GetVariant(value);
    EXPECT_EQ(VT_UINT, value.vt);
    // The variant carries the looked-up colour, so its receiver need not know about system
    // indexes.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), value.uintVal);
    // Setting a text also ends the system state; otherwise the new value would be taken for an
    // index.
    cell.SetText(_T("WebRed"), false);
    EXPECT_FALSE(cell.IsSystemColor());
    EXPECT_EQ(0x0000FFu, cell.GetColor());

    for (int i = 0; i < 50; ++i) {
        cell.SetRandomColor(32, 244, 32, 244, 32, 244);
        // The shifts pick red, green and blue in turn. The upper bound is exclusive, so bounds of
        // 32 and 244 give 32 to 243.
        for (int nShift : {0, 8, 16}) {
            const int nChannel = (cell.GetColor() >> nShift) & 0xFF;
            EXPECT_GE(nChannel, 32);
            EXPECT_LE(nChannel, 243);
        }
    }
    // Equal bounds give the bound itself.
    EXPECT_EQ(RGB(0, 0, 0), stat_RandomColor(0, 0, 0, 0, 0, 0));
    for (int i = 0; i < 20; ++i) {
        // Red has equal bounds and stays 10, and blue between 5 and 6 can only be 5. Green spans
        // the whole byte, which needs 256 as its upper bound.
        const COLORREF colour = stat_RandomColor(10, 10, 0, 256, 5, 6);
        EXPECT_EQ(10, GetRValue(colour));
        EXPECT_EQ(5, GetBValue(colour));
    }
}

TEST(VzGridCellColor, OrderAndAssign)
{
    // The first two cells hold the same number, once as a plain colour and once as a system index,
    // so only the system state can order them. The last two show that the extra byte counts:
    // 0x01000000 comes after 0xFFFFFF.
    CVzGridCellColor plain(nullptr, COLOR_WINDOW), system, bright(nullptr, 0x01000000),
        low(nullptr, 0xFFFFFF);
    system.SetSysColor(COLOR_WINDOW);
    EXPECT_EQ(-1, plain.Compare(system, 0, 0));
    EXPECT_EQ(1, system.Compare(plain, 0, 0));
    EXPECT_EQ(1, bright.Compare(low, 0, 0));
    EXPECT_EQ(0, plain.Compare(plain, 0, 0));

    CVzGridCellColor copy;
    system.SetTextForm(6);
    copy.Assign(system);
    EXPECT_TRUE(copy.IsSystemColor());
    EXPECT_EQ(6, copy.GetTextForm());
    EXPECT_EQ(0, copy.Compare(system, 0, 0));

    CVzGridCellEx other;
    // A source of another cell type has no colour to give. The target becomes empty and falls to
    // text form 1, not to the form 2 of a new cell.
    copy.Assign(other);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(1, copy.GetTextForm());
    EXPECT_EQ(CVzGridCellColor::kButtonCustom, copy.GetButtonFlags());
}

TEST(VzGridCellColor, ArchiveBytes)
{
    CVzGridCellColor cell(nullptr, 0x80563412, 16, 12, true, false, false);
    cell.SetTextForm(6);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    // The colour is stored byte by byte from the top, 0x80 0x56 0x34 0x12, after the layers of the
    // base cells. The swatch size 16 by 12 follows later, and the text form 6 closes the record. A
    // change of this order makes stored grids unreadable.
    const CellBytes expected = CellBytes()
                                   .Dwords({0x42000000, 0x8000, 0xFFFFFFFF, 0xFFFFFFFF, 0})
                                   .NewLayers()
                                   .Dword(0xFFFFFFFF)
                                   .Byte(0)
                                   .Byte(0x80)
                                   .Byte(0x56)
                                   .Byte(0x34)
                                   .Byte(0x12)
                                   .Byte(0)
                                   .Dwords({16, 12})
                                   .Byte(1)
                                   .Text(L"Random Color")
                                   .Text(L"")
                                   .Text(L"")
                                   .Dwords({0xFFFFFFFF, 6});
    EXPECT_EQ(expected.Get(), bytes);
    CVzGridCellColor loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(0x80563412u, loaded.GetColor());
    // Form 6 writes red, green, blue and then the extra byte: 0x80563412 gives 12, 34, 56, 80.
    EXPECT_EQ(_T("12345680"), TextOf(loaded));
    EXPECT_EQ(CVzGridCellColor::kButtonRandom, loaded.GetButtonFlags());
    EXPECT_EQ(16, loaded.GetSwatchSize().cx);
}

} // namespace
