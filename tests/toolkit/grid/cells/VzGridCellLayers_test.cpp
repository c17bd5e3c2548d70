// The colour, font and join layers and the extended cell: entry rules, copying, the order they add,
// their archive bytes and the cursor the extended cell owns.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/windows/VzGridWnd.h"

namespace {

// A value cell whose value is a text it does not keep as a buffer.
class CValueTextCell : public CVzGridCellEx
{
public:
    explicit CValueTextCell(LPCTSTR pszText) : m_strText(pszText) {}
    void GetText(CString& strText) const override { strText = m_strText; }

private:
    CString m_strText;
};

// A small monochrome cursor made here, so the test owns what it destroys.
HCURSOR MakeCursor(int nHotX)
{
    BYTE andMask[32 * 4];
    BYTE xorMask[32 * 4];
    memset(andMask, 0xF0, sizeof(andMask));
    memset(xorMask, 0x0F, sizeof(xorMask));
    // The vertical hot spot is fixed at 2, so a caller passing another x can see whether the two
    // get swapped. The handle needs an owner: a cell that takes it, or the caller.
    return CreateCursor(GetModuleHandle(nullptr), nHotX, 2, 32, 32, andMask, xorMask);
}

TEST(VzGridCellLayers, ColourEntriesOutsideTheTableAreRefused)
{
    CVzGridCellEx cell;
    struct Row
    {
        int nIndex;
        bool bStored;
    };
    // The table has entries 0 to 9; the other indices must be refused without a write. One cell
    // serves every row.
    for (const Row& row : {Row{0, true}, Row{9, true}, Row{10, false}, Row{-1, false}, Row{12, false}}) {
        // The setter answers with the colour it replaced, which is CLR_INVALID both for an entry
        // not yet set and for one that does not exist. The getters below tell the two apart.
        EXPECT_EQ(CLR_INVALID, cell.SetBkColor(row.nIndex, RGB(1, 2, 3))) << row.nIndex;
        EXPECT_EQ(CLR_INVALID, cell.SetTextColor(row.nIndex, RGB(4, 5, 6))) << row.nIndex;
        EXPECT_EQ(row.bStored ? RGB(1, 2, 3) : CLR_INVALID, cell.GetBkColor(row.nIndex)) << row.nIndex;
        EXPECT_EQ(row.bStored ? RGB(4, 5, 6) : CLR_INVALID, cell.GetTextColor(row.nIndex)) << row.nIndex;
    }
    EXPECT_EQ(RGB(1, 2, 3), cell.SetBkColor(0, RGB(7, 7, 7)));
    cell.ResetColorTables(true, false);
    EXPECT_EQ(CLR_INVALID, cell.GetTextColor(9));
    EXPECT_EQ(RGB(1, 2, 3), cell.GetBkColor(9));
}

TEST(VzGridCellLayers, FontAttributes)
{
    CVzGridCellEx cell;
    LONG nValue = 0;
    bool bFlag = false;
    BYTE value = 0;
    CString strFace;
    EXPECT_FALSE(cell.GetFontHeight(nValue));
    EXPECT_FALSE(cell.GetFontItalic(bFlag));
    EXPECT_FALSE(cell.GetFontQuality(value));
    EXPECT_FALSE(cell.GetFontFaceName(strFace));

    cell.SetFontHeight(-13);
    cell.SetFontUnderline(true);
    // The quality is kept in one byte, so 300 becomes 300 - 256 = 44, and the setter answers with
    // what was stored.
    EXPECT_EQ(44, cell.SetFontQuality(300));
    // Null is stored as an empty name, not taken as a reset: the getter succeeds afterwards.
    cell.SetFontFaceName(nullptr);
    ASSERT_TRUE(cell.GetFontHeight(nValue));
    EXPECT_EQ(-13, nValue);
    ASSERT_TRUE(cell.GetFontUnderline(bFlag));
    EXPECT_TRUE(bFlag);
    ASSERT_TRUE(cell.GetFontQuality(value));
    EXPECT_EQ(44, value);
    ASSERT_TRUE(cell.GetFontFaceName(strFace));
    EXPECT_EQ(_T(""), strFace);

    cell.ResetFontHeight();
    EXPECT_FALSE(cell.GetFontHeight(nValue));
    // -1 cannot be a byte's value, so it can stand for a quality that is not set.
    EXPECT_EQ(-1, cell.ResetFontQuality());
    EXPECT_FALSE(cell.GetFontQuality(value));
}

TEST(VzGridCellLayers, SettingAJoinAnswersTheSpanItReplaced)
{
    CVzGridCellString cell;
    EXPECT_EQ(CSize(1, 1), cell.SetJoin(3, 2));
    EXPECT_EQ(CSize(3, 2), cell.SetJoin(-1, -4));
    EXPECT_EQ(CSize(-1, -4), cell.SetJoin(1, 1));
    CVzGridCell plain;
    EXPECT_EQ(CSize(1, 1), plain.SetJoin(3, 2));
}

TEST(VzGridCellLayers, AssignCopiesEveryLayerAndResetsWhatTheSourceLacks)
{
    CVzGridCellString source;
    source.SetText(_T("t"), false);
    source.SetBkColor(3, RGB(9, 9, 9));
    source.SetFontWeight(700);
    source.SetFontCharSet(238);
    source.SetJoin(2, 3);
    source.SetTextLimit(12);

    CVzGridCellString target;
    // Italic and the text colour are set here and absent in the source, so they show whether
    // Assign resets a layer or merely adds to it.
    target.SetFontItalic(true);
    target.SetTextColor(0, RGB(1, 1, 1));
    target.Assign(source);
    LONG nWeight = 0;
    bool bItalic = false;
    BYTE charSet = 0;
    int nColumns = 0;
    int nRows = 0;
    target.GetJoin(nColumns, nRows);
    EXPECT_EQ(RGB(9, 9, 9), target.GetBkColor(3));
    EXPECT_EQ(CLR_INVALID, target.GetTextColor(0));
    EXPECT_TRUE(target.GetFontWeight(nWeight));
    EXPECT_EQ(700, nWeight);
    EXPECT_TRUE(target.GetFontCharSet(charSet));
    EXPECT_EQ(238, charSet);
    EXPECT_FALSE(target.GetFontItalic(bItalic));
    EXPECT_EQ(2, nColumns);
    EXPECT_EQ(3, nRows);
    EXPECT_EQ(12, target.GetTextLimit());
    EXPECT_EQ(0, target.Compare(source, 0xFFFFFFFF, 0xFFFFFFFF));

    // A cell of another kind: no text, no limit.
    CVzGridCell plain;
    // Assigning from a kind without layers still changes the target: its own layers go back to
    // unset, among them the span of 2 by 3, which becomes one cell.
    target.Assign(plain);
    CString strText;
    target.GetText(strText);
    EXPECT_EQ(_T(""), strText);
    EXPECT_EQ(-1, target.GetTextLimit());
    target.GetJoin(nColumns, nRows);
    EXPECT_EQ(1, nColumns * nRows);
}

TEST(VzGridCellLayers, OrderFontBeforeTextAndColoursLast)
{
    // Each row changes one thing against a cell that is otherwise the same, which shows the
    // direction of that difference. Which difference outweighs another is shown by the pairs after
    // the loop.
    struct Row
    {
        const char* pszName;
        void (*change)(CVzGridCellString&);
        int nExpected; // changed cell against the plain one, both with text "a"
    };
    // An unset height stands between 20 and -20, as 0 would, and an unset face name comes before a
    // set one. A join takes no part in the order.
    const Row rows[] = {
        {"font height", [](CVzGridCellString& c) { c.SetFontHeight(20); }, 1},
        {"negative height", [](CVzGridCellString& c) { c.SetFontHeight(-20); }, -1},
        {"italic", [](CVzGridCellString& c) { c.SetFontItalic(true); }, 1},
        {"face", [](CVzGridCellString& c) { c.SetFontFaceName(_T("A")); }, 1},
        {"text", [](CVzGridCellString& c) { c.SetText(_T("b"), false); }, 1},
        {"background", [](CVzGridCellString& c) { c.SetBkColor(0, RGB(1, 0, 0)); }, 1},
        {"join", [](CVzGridCellString& c) { c.SetJoin(3, 1); }, 0},
    };
    for (const Row& row : rows) {
        CVzGridCellString plain;
        plain.SetText(_T("a"), false);
        CVzGridCellString changed;
        changed.SetText(_T("a"), false);
        row.change(changed);
        EXPECT_EQ(row.nExpected, changed.Compare(plain, 0, 0)) << row.pszName;
        EXPECT_EQ(-row.nExpected, plain.Compare(changed, 0, 0)) << row.pszName;
    }
    // Text cells order by their texts first; other value cells by their font before their value.
    CVzGridCellString tall;
    tall.SetText(_T("a"), false);
    // Text and font point opposite ways here, "a" with height 30 against "z" with height 10, so
    // the sign tells which was looked at first. The same values go into the other kind of cell
    // below and give 1.
    tall.SetFontHeight(30);
    CVzGridCellString later;
    later.SetText(_T("z"), false);
    later.SetFontHeight(10);
    EXPECT_EQ(-1, tall.Compare(later, 0, 0));
    CValueTextCell tallValue(_T("a"));
    tallValue.SetFontHeight(30);
    CValueTextCell laterValue(_T("z"));
    laterValue.SetFontHeight(10);
    EXPECT_EQ(1, tallValue.Compare(laterValue, 0, 0));
}

TEST(VzGridCellLayers, StringArchiveBytes)
{
    CVzGridCellString cell;
    cell.SetText(_T("ab"), false);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    // The first five numbers are the base cell's members. The second is 0 and not 0x80 because
    // setting a text cleared the empty mark.
    const CellBytes expected =
        CellBytes().Dwords({0x40000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0}).NewLayers().Dword(0xFFFFFFFF).Byte(0).Text(L"ab");
    EXPECT_EQ(expected.Get(), bytes);

    // Every layer set, then through a store and load.
    cell.ModifyStyle(0x3, 0);
    cell.SetTextColor(1, RGB(10, 20, 30));
    cell.SetBkColor(9, RGB(40, 50, 60));
    cell.SetFontHeight(-11);
    // A strike-out set to false differs from one not set, and the archive has to keep that
    // difference; the checks after loading look for both.
    cell.SetFontStrikeOut(false);
    cell.SetFontFaceName(_T("Tahoma"));
    cell.SetJoin(4, 2);
    cell.SetTextLimit(8);
    const std::vector<BYTE> full = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    CVzGridCellString loaded;
    LoadFromBytes(full, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(0, loaded.Compare(cell, 0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_EQ(8, loaded.GetTextLimit());
    // Storing the loaded cell again compares every archived byte, including members that Compare
    // passes over, such as the join.
    EXPECT_EQ(full, StoredBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
    bool bStrikeOut = true;
    ASSERT_TRUE(loaded.GetFontStrikeOut(bStrikeOut));
    EXPECT_FALSE(bStrikeOut);

    // A plain cell's archive loaded over the full one leaves nothing of its layers.
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Loading replaces rather than merges: a layer that kept its old content would make these
    // bytes differ from the plain cell's.
    EXPECT_EQ(bytes, StoredBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_FALSE(loaded.GetFontStrikeOut(bStrikeOut));
    EXPECT_EQ(CLR_INVALID, loaded.GetTextColor(1));
}

TEST(VzGridCellLayers, ColourTableCountsOtherThanTen)
{
    struct Row
    {
        DWORD dwCount;
        COLORREF lastText; // entry 9 after loading
    };
    // Twelve entries are two more than the table holds: the surplus must be read and dropped, or
    // what follows would be read from the wrong place. With 3 or 0 entries the remainder must end
    // up unset.
    for (const Row& row : {Row{12, 9}, Row{3, CLR_INVALID}, Row{0, CLR_INVALID}}) {
        CellBytes bytes;
        bytes.NewBase().Dword(row.dwCount);
        // Each entry is a text colour and then a background colour, so entry 9 gives text 9 and
        // entry 2 gives background 102.
        for (DWORD dwIndex = 0; dwIndex < row.dwCount; ++dwIndex)
            bytes.Dwords({dwIndex, 100 + dwIndex});
        bytes.Byte(1).Byte(1).Byte(1);
        for (int i = 0; i < 5; ++i)
            bytes.Word(0xFFFF);
        bytes.Byte(1).Dwords({1, 1}).Dword(0xFFFFFFFF).Byte(0).Text(L"");
        CVzGridCellString cell;
        // Set beforehand so that a short table has something to clear.
        cell.SetTextColor(9, RGB(1, 1, 1));
        LoadFromBytes(bytes.Get(), [&](CArchive& ar) { cell.Serialize(ar); });
        EXPECT_EQ(row.lastText, cell.GetTextColor(9)) << row.dwCount;
        EXPECT_EQ(row.dwCount > 2 ? 102u : CLR_INVALID, cell.GetBkColor(2)) << row.dwCount;
    }
}

TEST(VzGridCellLayers, TheCursorIsOwnedCopiedAndArchived)
{
    CVzGridCellEx source;
    HCURSOR hCursor = MakeCursor(5);
    ASSERT_NE(nullptr, hCursor);
    source.SetCursor(hCursor);

    CVzGridCellEx copy;
    copy.Assign(source);
    ASSERT_NE(nullptr, copy.GetCursor());
    // Two owners cannot share a handle, or it would be destroyed twice, so Assign has to make a
    // second cursor.
    EXPECT_NE(hCursor, copy.GetCursor());

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { source.Serialize(ar); });
    CVzGridCellEx loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(nullptr, loaded.GetCursor());
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(loaded.GetCursor(), &info));
    EXPECT_EQ(5u, info.xHotspot);
    EXPECT_EQ(2u, info.yHotspot);
    EXPECT_FALSE(info.fIcon);
    // GetIconInfo hands over copies of the bitmaps, which the caller must delete. A monochrome
    // cursor has no colour bitmap.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);

    // Assigning another kind removes the cursor.
    copy.Assign(CVzGridCell());
    EXPECT_EQ(nullptr, copy.GetCursor());
}

} // namespace

// Set font attributes make a font of their own over the grid's: the others stay the base font's, the
// character set is the default one unless set, and a long face name is cut to 31 characters.
TEST(VzGridCellLayers, FontAttributesMakeTheCellsFont)
{
    CVzGridCellString cell;
    // Starts as true, so the false below proves that QueryFont writes it even when it gives no
    // font.
    bool bDelete = true;
    EXPECT_EQ(nullptr, cell.QueryFont(GridCellPlace(), bDelete)) << "no attribute: the base's answer";
    EXPECT_FALSE(bDelete);

    cell.SetFontWeight(FW_BOLD);
    cell.SetFontItalic(true);
    const CString strLongFace = _T("A face name of far more than thirty-one characters");
    cell.SetFontFaceName(strLongFace);
    const HFONT hFont = cell.QueryFont(GridCellPlace(), bDelete);
    ASSERT_NE(nullptr, hFont);
    // True tells the caller that the font was made for it and is its to delete.
    EXPECT_TRUE(bDelete);
    LOGFONT logFont = {};
    ASSERT_TRUE(::GetObject(hFont, sizeof(logFont), &logFont));
    ::DeleteObject(hFont);
    LOGFONT base = {};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(base), &base);
    EXPECT_EQ(FW_BOLD, logFont.lfWeight);
    EXPECT_TRUE(logFont.lfItalic);
    EXPECT_FALSE(logFont.lfUnderline);
    EXPECT_EQ(base.lfHeight, logFont.lfHeight);
    EXPECT_EQ(DEFAULT_CHARSET, logFont.lfCharSet);
    EXPECT_EQ(strLongFace.Left(LF_FACESIZE - 1), CString(logFont.lfFaceName));
}

// An extended cell shows its own cursor, unless it is disabled or has none.
TEST(VzGridCellLayers, TheCellsOwnCursor)
{
    CVzGridWnd grid;
    GridHitInfo hit;
    CVzGridCellString cell;
    EXPECT_FALSE(cell.OnSetCursor(grid, hit));
    // LoadCursor answers with a shared system cursor that must not be destroyed. The cell destroys
    // what it is given, so it gets a copy.
    cell.SetCursor(HCURSOR(::CopyIcon(HICON(::LoadCursor(nullptr, IDC_HAND)))));
    EXPECT_TRUE(cell.OnSetCursor(grid, hit));
    EXPECT_EQ(cell.GetCursor(), ::GetCursor());
    cell.ModifyStyleEx(kVzCellStyleExDisabled, 0);
    EXPECT_FALSE(cell.OnSetCursor(grid, hit));
}
