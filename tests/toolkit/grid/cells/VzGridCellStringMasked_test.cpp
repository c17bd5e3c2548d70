// Masked text cells: copying mask settings only between masked cells, the archive form (text, options,
// prompt, mask, rules) and rules that check again after a load.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/cells/text/VzGridCellStringMasked.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <vector>

namespace {

TEST(VzGridCellStringMasked, AssignTakesMaskSettingsOnlyFromMaskedCells)
{
    CVzGridCellStringMasked source;
    source.SetMask(_T("##/@@"));
    source.SetPromptChar(L'*');
    source.SetFlag1(true);
    source.SetText(_T("12/ab"), false);
    CVzGridCellStringMasked copy;
    copy.Assign(source);
    EXPECT_EQ(CString(_T("##/@@")), copy.GetMask());
    EXPECT_EQ(L'*', copy.GetPromptChar());
    EXPECT_TRUE(copy.GetFlag1());
    CString strText;
    copy.GetText(strText);
    EXPECT_EQ(CString(_T("12/ab")), strText);

    CVzGridCellString plain;
    plain.SetText(_T("plain"), false);
    copy.Assign(plain);
    copy.GetText(strText);
    EXPECT_EQ(CString(_T("plain")), strText);
    EXPECT_EQ(CString(_T("##/@@")), copy.GetMask()) << "a plain text cell leaves the mask";
    EXPECT_TRUE(copy.IsTextValid(_T("x")));
    EXPECT_FALSE(copy.IsTextValid(_T("")));
}

TEST(VzGridCellStringMasked, ArchiveFormAndRulesThatCheckAgain)
{
    CVzGridCellStringMasked cell;
    cell.SetMask(_T("#-@"));
    cell.SetFlag2(true);
    cell.SetPromptChar(L'_');
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    CVzGridCellString text;
    std::vector<BYTE> expected = StoredBytes([&](CArchive& ar) { text.Serialize(ar); });
    CellBytes tail;
    ASSERT_TRUE(cell.GetFlag1()) << "prompts are shown by default";
    tail.Dwords({CVzGridCellStringMasked::kArchivedSelectNextGroup |
                     CVzGridCellStringMasked::kArchivedShowPrompts,
                 L'_'})
        .Text(L"#-@")
        .Dword(3);
    for (const wchar_t ch : {L'#', L'@', L'$'})
        tail.Dwords({DWORD(ch), 0xFFFFFFFF});
    expected.insert(expected.end(), tail.Get().begin(), tail.Get().end());
    EXPECT_EQ(expected, bytes);

    CVzGridCellStringMasked loaded;
    loaded.SetMask(_T("other"));
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(CString(_T("#-@")), loaded.GetMask());
    EXPECT_TRUE(loaded.GetFlag2());
    auto& rules = loaded.RulesRef();
    ASSERT_EQ(3, rules.GetSize());
    EXPECT_TRUE(rules[0].Check(L'7'));
    EXPECT_FALSE(rules[0].Check(L'x')) << "the digit rule checks digits again after a load";
    EXPECT_FALSE(rules[1].Check(L'7'));
}

// A stored rule count is outside input: one the data cannot hold is refused before room is made for
// it (a fuzzed cell of 204 bytes asked for four billion rules and hung the loader).
TEST(VzGridCellStringMasked, ARuleCountTheArchiveCannotHoldIsRefused)
{
    CVzGridCellString text;
    std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { text.Serialize(ar); });
    CellBytes tail;
    tail.Dwords({0, L'_'}).Text(L"#").Dword(0xFFFFFFFF).Dwords({DWORD(L'#'), 0});
    bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
    CVzGridCellStringMasked loaded;
    bool refused = false;
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

} // namespace
