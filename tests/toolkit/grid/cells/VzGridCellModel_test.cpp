// The base cell: members and their defaults, styles, reset, text and value, ordering, clipboard
// commands, the layer members it keeps none of, and storing and loading cells with their class.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "framework/include/AfxCollArrays.h"
#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/cells/TestValueCell.h"
#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/windows/VzGridWnd.h"

namespace {

// The address points at nothing. It may be stored, copied and compared, but a call through it
// would crash, so the tests using it must stay away from work that needs an owner.
CVzGridDataProvider* const kSomeOwner = reinterpret_cast<CVzGridDataProvider*>(0x1000);

// A cell whose text comes from GetText only, as value cells without a text buffer give it.
class CTextOnlyCell : public CVzGridCell
{
public:
    explicit CTextOnlyCell(LPCTSTR pszText) : m_strText(pszText) {}
    void GetText(CString& strText) const override { strText = m_strText; }

private:
    CString m_strText;
};

// A cell that keeps its text itself, so comparing reads the buffers.
class CBufferCell : public CVzGridCell
{
public:
    explicit CBufferCell(LPCTSTR pszText) : m_strText(pszText) {}
    LPCTSTR GetTextBuffer() const override { return m_strText; }

private:
    CString m_strText;
};

TEST(VzGridCellModel, NewAndResetCellsHoldTheDefaults)
{
    CVzGridCell cell(kSomeOwner);
    EXPECT_EQ(0x40000000u, cell.GetStyle());
    // 0x80 is the empty mark: a new cell carries it, and the text test further down removes it to
    // let the text show.
    EXPECT_EQ(0x80u, cell.GetStyleEx());
    EXPECT_EQ(-1, cell.GetIconIndex());
    EXPECT_EQ(-1, cell.GetFontIndex());
    EXPECT_EQ(0u, cell.GetUserData());
    EXPECT_EQ(kSomeOwner, cell.GetDataProvider());
    EXPECT_TRUE(cell.IsEmpty());

    cell.ModifyStyle(0x20000000, 0);
    cell.ModifyStyleEx(0x8, 0x80);
    cell.SetIconIndex(3);
    EXPECT_EQ(3, cell.SetFontIndex(4) + 4);
    EXPECT_EQ(0u, cell.SetUserData(77));
    cell.Reset();
    EXPECT_EQ(0x40000000u, cell.GetStyle());
    EXPECT_EQ(0x80u, cell.GetStyleEx());
    EXPECT_EQ(-1, cell.GetIconIndex());
    EXPECT_EQ(-1, cell.GetFontIndex());
    EXPECT_EQ(0u, cell.GetUserData());
    // Reset drops the owner along with the values, unlike loading from an archive, which keeps it.
    EXPECT_EQ(nullptr, cell.GetDataProvider());
}

TEST(VzGridCellModel, ModifyStyleReturnsTheOldWord)
{
    struct Row
    {
        DWORD dwStart, dwAdd, dwRemove, dwAfter;
    };
    // Bits are removed first and added second: in the last row 1 without the bits of 3 is 0, and
    // adding 2 gives 2.
    const Row rows[] = {
        {0x40000000, 0, 0, 0x40000000},
        {0x40000000, 0x20000000, 0, 0x60000000},
        {0x60000003, 0, 0x20000000, 0x40000003},
        // The added bits win over removed ones.
        {0x00000001, 0x2, 0x3, 0x2},
    };
    for (const Row& row : rows) {
        CVzGridCell cell;
        // Removing every bit while adding the wanted ones sets the word exactly, whatever the
        // default was.
        cell.ModifyStyle(row.dwStart, 0xFFFFFFFF);
        EXPECT_EQ(row.dwStart, cell.ModifyStyle(row.dwAdd, row.dwRemove)) << std::hex << row.dwStart;
        EXPECT_EQ(row.dwAfter, cell.GetStyle()) << std::hex << row.dwStart;
        cell.ModifyStyleEx(row.dwStart, 0xFFFFFFFF);
        EXPECT_EQ(row.dwStart, cell.ModifyStyleEx(row.dwAdd, row.dwRemove));
        EXPECT_EQ(row.dwAfter, cell.GetStyleEx());
    }
    CVzGridCell cell;
    cell.ModifyStyleEx1000(true);
    EXPECT_TRUE(cell.IsStyleEx1000());
    cell.ModifyStyleEx1000(false);
    EXPECT_EQ(0x80u, cell.GetStyleEx());
}

TEST(VzGridCellModel, TextValueAndShownText)
{
    VARIANT value;
    VariantInit(&value);
    CVzGridCell base;
    base.GetVariant(value);
    // A base cell has no text, so the variant stays empty rather than getting an empty string.
    EXPECT_EQ(VT_EMPTY, value.vt);

    CTextOnlyCell cell(_T("seven"));
    // The base builds the value from the virtual GetText. The empty mark is still set here and
    // does not matter to it; the shown text is what heeds the mark.
    cell.GetVariant(value);
    ASSERT_EQ(VT_BSTR, value.vt);
    EXPECT_STREQ(L"seven", value.bstrVal);
    VariantClear(&value);

    // Shown only when the cell is neither empty, hidden nor disabled.
    CString strShown;
    cell.GetShownText(strShown);
    EXPECT_EQ(_T(""), strShown);
    cell.ModifyStyleEx(0, 0x80);
    cell.GetShownText(strShown);
    EXPECT_EQ(_T("seven"), strShown);
    // Each bit is set alone and taken off again, so that either one is seen to hide the text by
    // itself.
    for (DWORD dwHiding : {0x8u, 0x100000u}) {
        cell.ModifyStyleEx(dwHiding, 0);
        cell.GetShownText(strShown);
        EXPECT_EQ(_T(""), strShown) << dwHiding;
        cell.ModifyStyleEx(0, dwHiding);
    }

    EXPECT_FALSE(cell.IsTextValid(_T("")));
    EXPECT_FALSE(cell.IsTextValid(nullptr));
    EXPECT_TRUE(cell.IsTextValid(_T("x")));
    cell.ModifyStyleEx(0x8000, 0);
    EXPECT_FALSE(cell.IsTextValid(_T("")));
    EXPECT_EQ(E_INVALIDARG, cell.ParseText(nullptr));
    EXPECT_EQ(_T('*'), cell.GetPasswordChar());
}

// The order is found in steps: text buffers where the cells have them, otherwise the values, and
// the styles when those are equal. By code units "a" (0x61) comes after "B" (0x42), where an
// alphabetical order would say the opposite.
TEST(VzGridCellModel, OrderByBuffersValuesThenStyles)
{
    // Text buffers: exact code units, a prefix first.
    EXPECT_EQ(1, CBufferCell(_T("a")).Compare(CBufferCell(_T("B")), 0, 0));
    EXPECT_EQ(-1, CBufferCell(_T("ab")).Compare(CBufferCell(_T("abc")), 0, 0));
    EXPECT_EQ(0, CBufferCell(_T("ab")).Compare(CBufferCell(_T("ab")), 0, 0));
    // Without buffers the values decide: one empty, one text.
    EXPECT_EQ(-1, CTextOnlyCell(_T("")).Compare(CTextOnlyCell(_T("b")), 0, 0));
    EXPECT_EQ(1, CTextOnlyCell(_T("c")).Compare(CTextOnlyCell(_T("b")), 0, 0));

    // Equal values: the masked styles; a zero style mask ignores the extended mask.
    CVzGridCell writable;
    CVzGridCell readOnly;
    readOnly.ModifyStyle(0x20000000, 0);
    readOnly.ModifyStyleEx(0x8, 0);
    EXPECT_EQ(-1, writable.Compare(readOnly, 0x20000000, 0));
    EXPECT_EQ(1, readOnly.Compare(writable, 0x20000000, 0));
    EXPECT_EQ(0, readOnly.Compare(writable, 0, 0xFFFFFFFF));
    // The styles agree under 0x1, so the extended styles decide under 0x8. The style mask is not
    // zero here, since a zero one makes Compare ignore the extended mask.
    EXPECT_EQ(-1, writable.CompareEx(5, readOnly, 0x1, 0x8, 6));
    EXPECT_EQ(0, writable.Compare(readOnly, 0x1, 0x10));
}

TEST(VzGridCellModel, ClipboardCommands)
{
    struct Row
    {
        DWORD dwCommand;
        bool bApplies, bEmpties;
    };
    // Commands 0x1 and 0x8000 leave the content alone, the next four apply and empty the cell, and
    // the last two are refused without touching it.
    const Row rows[] = {
        {0x1, true, false},     {0x8000, true, false}, {0x2, true, true},    {0x200, true, true},
        {0x4, true, true},      {0x10000, true, true}, {0x8, false, false},  {0x100, false, false},
    };
    CVzGridWnd grid;
    for (const Row& row : rows) {
        CVzGridCellString cell;
        cell.SetText(_T("kept"), false);
        EXPECT_EQ(row.bApplies, cell.OnClipboardCommand(row.dwCommand, grid, 0, 0)) << std::hex << row.dwCommand;
        CString strText;
        cell.GetText(strText);
        EXPECT_EQ(row.bEmpties, cell.IsEmpty()) << std::hex << row.dwCommand;
        EXPECT_EQ(row.bEmpties ? _T("") : _T("kept"), strText) << std::hex << row.dwCommand;
    }
    EXPECT_EQ(0, CVzGridCell().QueryClipboardHook(grid, GridClipboardHookInfo()));
}

// A cell kind that sizes itself whole: the measuring family reaches its answer from any entry.
class CFixedSizeCell : public CVzGridCell
{
public:
    // MeasureCellDim takes its width or height from this, so overriding the one method is enough
    // for both answers. MeasureCellSize goes by way of MeasureCellInWnd, hence the different
    // numbers: each answer shows which override it came through.
    CSize MeasureCellFull(CDC&, const GridCellPlace&) override { return CSize(77, 33); }
    CSize MeasureCellInWnd(CVzGridWnd*, CDC&, DWORD) override { return CSize(55, 22); }
};

TEST(VzGridCellModel, TheMeasuringFamilyCanBeOverridden)
{
    CFixedSizeCell fixed;
    CVzGridCell& cell = fixed;
    CWindowDC dc(nullptr);
    const GridCellPlace place;
    EXPECT_EQ(77, cell.MeasureCellDim(dc, place, true));
    EXPECT_EQ(33, cell.MeasureCellDim(dc, place, false));
    EXPECT_EQ(CSize(55, 22), cell.MeasureCellSize(nullptr, dc));
}

TEST(VzGridCellModel, TheBaseKeepsNoLayerMembers)
{
    CVzGridCell cell;
    // Callers may use these setters without asking for the cell's kind: the base accepts the call,
    // keeps nothing and answers as if the entry were unset.
    EXPECT_EQ(CLR_INVALID, cell.SetTextColor(0, RGB(1, 2, 3)));
    EXPECT_EQ(CLR_INVALID, cell.GetTextColor(0));
    EXPECT_EQ(CLR_INVALID, cell.SetBkColor(0, RGB(1, 2, 3)));
    EXPECT_EQ(CLR_INVALID, cell.GetBkColor(0));
    cell.SetJoin(3, 4);
    int nColumns = 0;
    int nRows = 0;
    cell.GetJoin(nColumns, nRows);
    EXPECT_EQ(1, nColumns);
    EXPECT_EQ(1, nRows);
    int nValue = 9;
    EXPECT_FALSE(cell.SetExtent(5, 0));
    EXPECT_FALSE(cell.GetExtent(nValue, -1));
    EXPECT_FALSE(cell.SetExtraSpace(5, true));
    // Starts at 7 so that the 0 below proves the output is written even though the call answers
    // false.
    ULONGLONG value = 7;
    EXPECT_FALSE(cell.SetData64(5));
    EXPECT_FALSE(cell.GetData64(value));
    EXPECT_EQ(0u, value);
    LONG nHeight = 0;
    cell.SetFontHeight(12);
    EXPECT_FALSE(cell.GetFontHeight(nHeight));
    CString strFace;
    cell.SetFontFaceName(_T("Arial"));
    EXPECT_FALSE(cell.GetFontFaceName(strFace));
}

TEST(VzGridCellModel, ClonesKeepTheOwnerOnlyInTheAllocator)
{
    CVzAlloc* pAllocator = new CVzAlloc(16, false, nullptr, true, 1);
    CVzGridCellString source(kSomeOwner);
    source.SetText(_T("x"), false);
    CVzGridCell* pInAllocator = source.Clone(pAllocator);
    CVzGridCell* pOnHeap = source.Clone(nullptr);
    ASSERT_NE(nullptr, pInAllocator);
    ASSERT_NE(nullptr, pOnHeap);
    EXPECT_EQ(kSomeOwner, pInAllocator->GetDataProvider());
    EXPECT_EQ(nullptr, pOnHeap->GetDataProvider());
    EXPECT_TRUE(pOnHeap->IsKindOf(RUNTIME_CLASS(CVzGridCellString)));
    EXPECT_EQ(0, pOnHeap->Compare(source, 0xFFFFFFFF, 0xFFFFFFFF));
    // Each cell must be freed with the allocator it was made with; null names the heap.
    CVzGridCell::stat_DestroyAndFree(pInAllocator, pAllocator);
    CVzGridCell::stat_DestroyAndFree(pOnHeap, nullptr);
    pAllocator->Release();
}

TEST(VzGridCellModel, BaseArchiveIsTheFiveMembers)
{
    CVzGridCell cell;
    cell.ModifyStyle(0x20000000, 0);
    cell.SetIconIndex(2);
    cell.SetUserData(0xA1B2C3D4);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    // In order: style, extended style, icon index, font index and user data. The unset font index
    // of -1 is stored as 0xFFFFFFFF.
    EXPECT_EQ(CellBytes().Dwords({0x60000000, 0x80, 2, 0xFFFFFFFF, 0xA1B2C3D4}).Get(), bytes);

    CVzGridCell loaded(kSomeOwner);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(0, loaded.CompareStyles(cell, 0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_EQ(2, loaded.GetIconIndex());
    EXPECT_EQ(0xA1B2C3D4u, loaded.GetUserData());
    // The owner is not part of the archive, so loading leaves the one given at construction.
    EXPECT_EQ(kSomeOwner, loaded.GetDataProvider());
}

TEST(VzGridCellModel, StoreAndLoadCellsWithTheirClass)
{
    CVzGridCellString first;
    first.SetText(_T("one"), false);
    CVzGridCellString second;
    second.SetText(_T("two"), false);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) {
        EXPECT_TRUE(CVzGridCell::stat_StoreCell(&first, ar, false));
        EXPECT_TRUE(CVzGridCell::stat_StoreCell(&second, ar, false));
        // A null cell is stored as well, and storing it counts as success. Two are written because
        // the loading below reads one without and one with the throw flag.
        EXPECT_TRUE(CVzGridCell::stat_StoreCell(nullptr, ar, false));
        EXPECT_TRUE(CVzGridCell::stat_StoreCell(nullptr, ar, false));
    });
    // The class name is written once.
    const std::string raw(bytes.begin(), bytes.end());
    // The first and last places found are the same when the name occurs once: MFC's archive writes
    // a class at its first use and a short reference later.
    EXPECT_EQ(raw.find("CVzGridCellString"), raw.rfind("CVzGridCellString"));

    CVzAlloc* pAllocator = new CVzAlloc(16, false, nullptr, true, 1);
    LoadFromBytes(bytes, [&](CArchive& ar) {
        for (LPCTSTR pszExpected : {_T("one"), _T("two")}) {
            CVzGridCell* pCell = CVzGridCell::stat_LoadCell(ar, pAllocator, false);
            ASSERT_NE(nullptr, pCell);
            EXPECT_TRUE(pCell->IsKindOf(RUNTIME_CLASS(CVzGridCellString)));
            CString strText;
            pCell->GetText(strText);
            EXPECT_EQ(pszExpected, strText);
            CVzGridCell::stat_DestroyAndFree(pCell, pAllocator);
        }
        EXPECT_EQ(nullptr, CVzGridCell::stat_LoadCell(ar, pAllocator, false));
        try {
            CVzGridCell::stat_LoadCell(ar, pAllocator, true);
            ADD_FAILURE() << "a null cell loads only without the throw flag";
        } catch (CArchiveException* pException) {
            EXPECT_EQ(CArchiveException::badClass, pException->m_cause);
            pException->Delete();
        }
    });
    pAllocator->Release();
}

TEST(VzGridCellModel, AFailedLoadLeavesNoCellBehind)
{
    CVzGridCellString cell;
    cell.SetText(_T("truncated"), false);
    std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { CVzGridCell::stat_StoreCell(&cell, ar, true); });
    // Cuts into the end of the stored text, so the class and the base members load and the failure
    // comes with a cell already made.
    bytes.resize(bytes.size() - 4);

    CVzAlloc* pAllocator = new CVzAlloc(16, false, nullptr, true, 1);
    // Without the throw flag the failure is turned into null; with it the archive exception
    // reaches the caller.
    LoadFromBytes(bytes, [&](CArchive& ar) { EXPECT_EQ(nullptr, CVzGridCell::stat_LoadCell(ar, pAllocator, false)); });
    LoadFromBytes(bytes, [&](CArchive& ar) {
        EXPECT_THROW(CVzGridCell::stat_LoadCell(ar, pAllocator, true), CArchiveException*);
    });
    // Gives back the pages that hold nothing; a count of 0 then shows that the half-loaded cells
    // were freed.
    pAllocator->HeapMinimize();
    EXPECT_EQ(0u, pAllocator->GetPageCount());
    pAllocator->Release();

    // A class outside the cell family is refused.
    const std::vector<BYTE> foreign = StoredBytes([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CObArray)); });
    // CObArray is a class that an archive can create, so it takes a check of the cell family to
    // keep it out.
    LoadFromBytes(foreign, [](CArchive& ar) { EXPECT_EQ(nullptr, CVzGridCell::stat_LoadCell(ar, nullptr, false)); });
}

} // namespace

namespace {

// Names itself as the cell whose drop-down list is open, as a kind with its own pop-up does.
class CDropDownOpenCell : public CVzGridCell
{
public:
    void OpenList() { stat_SetDropDownCell(this); }
    static void CloseList() { stat_SetDropDownCell(nullptr); }
};

} // namespace

TEST(VzGridCellModel, ACellDestroyedWithItsListOpenIsNoLongerTheDropDownCell)
{
    CDropDownOpenCell other;
    {
        // The scope ends with the list still open, so the destructor is what has to clear the
        // static pointer.
        CDropDownOpenCell dying;
        dying.OpenList();
        ASSERT_EQ(&dying, CVzGridCell::stat_GetDropDownCell());
    }
    EXPECT_EQ(nullptr, CVzGridCell::stat_GetDropDownCell());

    other.OpenList();
    { CDropDownOpenCell unrelated; }
    EXPECT_EQ(&other, CVzGridCell::stat_GetDropDownCell()) << "another cell's death leaves the list's cell";
    // The pointer is static and shared with later tests, so it is put back to null.
    CDropDownOpenCell::CloseList();
}

namespace {

// An editor whose making runs out of memory.
class CStarvedEditor
{
public:
    // The constructor must accept what VzNewCellEditor passes. The other members exist for the
    // template to compile and are not reached, as no object is ever completed.
    CStarvedEditor(HWND, const GridCellPlace&, CVzGridCell*, const CRect&, int, int) { throw std::bad_alloc(); }
    bool CreateEditor() { return true; }
    HWND GetSafeHwnd() const { return nullptr; }
};

} // namespace

TEST(VzGridCellModel, AnEditorThatCannotBeMadeIsNone)
{
    CVzGridCellString cell;
    // The template catches the exception and answers null, so running out of memory means no
    // editor rather than an exception in the caller.
    EXPECT_EQ(nullptr, VzNewCellEditor<CStarvedEditor>(&cell, GridCellPlace(), nullptr, CRect(), -1, -1));
}

namespace {

// Has a tip for every cell.
class CTippingGrid : public CVzGridWnd
{
public:
    bool GetHoverTipTextHook(CVzGridCell*, const GridHitInfo&, CString& strText) override
    {
        // Answers true for whatever cell or place it is asked about, so an empty tip can only be
        // the cell's own decision.
        strText = _T("from the grid");
        return true;
    }
};

} // namespace

TEST(VzGridCellModel, AButtonHasNoTipWhateverTheGridSays)
{
    CTippingGrid grid;
    CVzGridCellString cell;
    cell.SetText(_T("text"), false);
    GridHitInfo hit;
    CString strTip;
    cell.GetHoverTipText(grid, hit, strTip);
    EXPECT_EQ(_T("from the grid"), strTip);
    hit.m_dwWhereFlags |= GridHitInfo::kPartButton;
    // strTip still holds the grid's text, so the empty result shows that the method clears it for
    // a button.
    cell.GetHoverTipText(grid, hit, strTip);
    EXPECT_EQ(_T(""), strTip);
}
