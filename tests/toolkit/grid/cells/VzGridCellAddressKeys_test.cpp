// IP-address and hot-key cells: address texts both ways, unsigned ordering, the VARIANT forms, copying,
// emptying and the archive form (the extended cell, then the 32-bit value).
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/grid/cells/text/VzGridCellHotKey.h"
#include "toolkit/grid/cells/text/VzGridCellIPAddress.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <string>
#include <vector>

namespace {

// The first part lands in the top byte: Address(10, 20, 30, 40) is 0x0A141E28.
constexpr DWORD Address(int a, int b, int c, int d)
{
    // Each part is widened to DWORD before its shift; as an int, 200 << 24 would run into the sign
    // bit.
    return (DWORD(a) << 24) | (DWORD(b) << 16) | (DWORD(c) << 8) | DWORD(d);
}

TEST(VzGridCellIPAddress, ParsesDottedTexts)
{
    struct Row
    {
        LPCTSTR pszText;
        bool bParsed;
        DWORD dwAddress;
    };
    // Four parts are what make a text an address: "1.2.3" has three and is refused, while "1.2.3."
    // has an empty fourth that reads as 0. A part above 255 is cut to 255, blanks around a part
    // are skipped, and letters read as 0, so "a.b.c.d" parses to address 0.
    const Row rows[] = {
        {_T("10.20.30.40"), true, Address(10, 20, 30, 40)},
        {_T(" 192. 168 .0.1 "), true, Address(192, 168, 0, 1)},
        {_T("300.1.2.3"), true, Address(255, 1, 2, 3)},
        {_T("1..2.3"), true, Address(1, 0, 2, 3)},
        {_T("1.2.3."), true, Address(1, 2, 3, 0)},
        {_T("1.2.3"), false, 0},
        {_T(""), false, 0},
        {nullptr, false, 0},
        {_T("a.b.c.d"), true, 0},
    };
    for (const Row& row : rows) {
        // A start value that no row expects, so a parse that reports success without writing the
        // address fails even in the row whose address is 0.
        DWORD dwAddress = 0xDEADBEEF;
        const bool bParsed = CVzGridCellIPAddress::stat_ParseIPAddress(row.pszText, dwAddress);
        const std::wstring strText = row.pszText ? row.pszText : L"(null)";
        EXPECT_EQ(row.bParsed, bParsed) << strText;
        // The output of a refused text is left unchecked; callers may rely on it only after a true
        // result.
        if (row.bParsed) {
            EXPECT_EQ(row.dwAddress, dwAddress) << strText;
        }
        CVzGridCellIPAddress cell;
        // The cell's own check has to accept exactly the texts that the static parser accepts.
        EXPECT_EQ(row.bParsed, cell.IsTextValid(row.pszText)) << strText;
    }
}

TEST(VzGridCellIPAddress, TextVariantAndEmpty)
{
    CVzGridCellIPAddress cell;
    CString strText;
    cell.GetText(strText);
    EXPECT_TRUE(strText.IsEmpty()) << "a new cell is empty";
    cell.SetValue(Address(10, 20, 30, 40));
    cell.GetText(strText);
    EXPECT_EQ(CString(_T("10.20.30.40")), strText);
    VARIANT value;
    ::VariantInit(&value);
    cell.GetVariant(value);
    EXPECT_EQ(VT_UINT, value.vt);
    EXPECT_EQ(Address(10, 20, 30, 40), DWORD(value.uintVal));

    cell.SetText(_T("not an address"), false);
    EXPECT_EQ(Address(10, 20, 30, 40), cell.GetValue()) << "a text that does not parse changes nothing";
    // Emptying clears the value as well as setting the mark, and a later text that parses takes
    // the mark away again.
    cell.Empty();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(0u, cell.GetValue());
    cell.SetText(_T("10.0.0.1"), false);
    EXPECT_FALSE(cell.IsEmpty());
    cell.GetText(strText);
    EXPECT_EQ(CString(_T("10.0.0.1")), strText);
}

TEST(VzGridCellIPAddress, OrdersAsUnsignedAndCopiesOnlyAddresses)
{
    CVzGridCellIPAddress low, high;
    low.SetValue(Address(10, 0, 0, 1));
    high.SetValue(Address(200, 0, 0, 1));
    EXPECT_EQ(-1, low.Compare(high, 0, 0));
    EXPECT_EQ(1, high.Compare(low, 0, 0)) << "200.x is above 10.x although its top bit is set";
    CVzGridCellIPAddress copy;
    copy.Assign(high);
    EXPECT_EQ(0, copy.Compare(high, 0, 0));
    // The string cell holds a text that would parse as an address, which shows that Assign goes by
    // the kind of the source and does not read its text.
    CVzGridCellString text;
    text.SetText(_T("10.0.0.1"), false);
    copy.Assign(text);
    EXPECT_EQ(0u, copy.GetValue()) << "another kind gives 0";
}

TEST(VzGridCellIPAddress, ArchiveIsTheExtendedCellAndTheAddress)
{
    CVzGridCellIPAddress cell;
    cell.SetValue(Address(10, 20, 30, 40));
    CVzGridCellEx plain;
    // A new cell carries the empty mark and the address cell lost it when its value was set, so
    // the mark is removed here to make the base bytes of both equal.
    plain.ModifyStyleEx(0, kVzCellStyleExEmpty);
    std::vector<BYTE> expected = StoredBytes([&](CArchive& ar) { plain.Serialize(ar); });
    // Little-endian, so the address ends the archive as 28 1E 14 0A.
    const std::vector<BYTE> tail = CellBytes().Dword(Address(10, 20, 30, 40)).Get();
    expected.insert(expected.end(), tail.begin(), tail.end());
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    EXPECT_EQ(expected, bytes);
    CVzGridCellIPAddress loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(cell.GetValue(), loaded.GetValue());
    EXPECT_FALSE(loaded.IsEmpty());
}

TEST(VzGridCellHotKey, ModifiersOrderFirstAndTheTextNamesTheKeys)
{
    CVzGridCellHotKey ctrlA, shiftZ;
    ctrlA.SetValue(CVzGridCellHotKey::stat_MakeValue('A', FVIRTKEY | FCONTROL));
    shiftZ.SetValue(CVzGridCellHotKey::stat_MakeValue('Z', FVIRTKEY | FSHIFT));
    // By key alone 'A' (0x41) would come before 'Z' (0x5A). The order comes from the modifiers,
    // where FCONTROL (8) is above FSHIFT (4).
    EXPECT_EQ(1, ctrlA.Compare(shiftZ, 0, 0)) << "Ctrl+A sorts after Shift+Z";
    EXPECT_EQ(-1, shiftZ.Compare(ctrlA, 0, 0));

    CString strText;
    ctrlA.GetText(strText);
    ACCEL accel = {FVIRTKEY | FCONTROL, 'A', 0};
    // The cell's text has to match what the hot-key edit control shows for the same keys.
    EXPECT_EQ(CVzEditHotKeyBase::stat_FormatAccelText(accel), strText);
    EXPECT_GT(strText.GetLength(), 1);
    EXPECT_EQ(_T('A'), strText[strText.GetLength() - 1]) << "the key comes after the modifiers";
    VARIANT value;
    ::VariantInit(&value);
    ctrlA.GetVariant(value);
    EXPECT_EQ(VT_UI4, value.vt);
    EXPECT_EQ(ctrlA.GetValue(), DWORD(value.ulVal));

    CVzGridCellHotKey copy;
    copy.Assign(ctrlA);
    EXPECT_EQ(0, copy.Compare(ctrlA, 0, 0));
    // As with addresses, a source of another kind resets the value to 0 instead of keeping the old
    // one.
    copy.Assign(CVzGridCellIPAddress());
    EXPECT_EQ(0u, copy.GetValue());
    ctrlA.Empty();
    ctrlA.GetText(strText);
    EXPECT_TRUE(strText.IsEmpty());

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { shiftZ.Serialize(ar); });
    CVzGridCellHotKey loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(shiftZ.GetValue(), loaded.GetValue());
}

} // namespace
