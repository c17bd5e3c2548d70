// Copy, cut, clear and paste through the clipboard: the text form, text pasted into place, and the
// private format carrying cells with their kind and style between places; hostile private data is
// refused without changing the grid.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellPassword.h"

#include <vector>

namespace {

// Runs the grid's edit operations and checks the clipboard, the cells, the focus and the selection
// after each. Select sets the block to copy and the focus where a paste begins, SetClipboard
// plants data as another program would, and ClipboardText reads back the text form. A copy writes
// both a text and a private form; a paste takes the private one when it is there. Scripted cells
// record each offer of an operation in the shared list g_hooks, which is cleared between two
// operations when the second is counted.
class GridClipboard : public ProviderGridFixture
{
protected:
    CTestProviderGrid& MakeClipboardGrid()
    {
        CTestProviderGrid& grid = MakeGrid();
        // The mask names the operations the grid may carry out, so the four used through
        // DoEditOperation are switched on here.
        grid.SetEditOperationsMask(CVzGridBaseWnd::kEditCopy | CVzGridBaseWnd::kEditCut |
                                   CVzGridBaseWnd::kEditPaste | CVzGridBaseWnd::kEditClear);
        return grid;
    }
    // The rectangle is inclusive: CRect(0, 0, 2, 1) means three columns and two rows, and equal
    // corners mean a single cell.
    void Select(const CRect& rc, CPoint ptFocus)
    {
        Grid().SetFocusCell(nullptr, ptFocus, false, false, false, false);
        Grid().AddToSelection(rc, true, false, false);
    }
    static std::wstring ClipboardText()
    {
        std::wstring strText;
        // A clipboard that cannot be opened gives a marker text, so that a failed comparison is
        // not mistaken for a clipboard without text, which gives an empty string.
        if (!::OpenClipboard(nullptr))
            return L"<no clipboard>";
        if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
            // The text is copied while the block is locked, because the pointer belongs to the
            // clipboard and must not be used after it is closed.
            strText = static_cast<LPCWSTR>(::GlobalLock(hData));
            ::GlobalUnlock(hData);
        }
        ::CloseClipboard();
        return strText;
    }
    static void SetClipboard(UINT nFormat, const void* pData, size_t nBytes)
    {
        // The clipboard takes movable memory only. Once SetClipboardData succeeds the system owns
        // the block, so it is not freed here.
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
        memcpy(::GlobalLock(hData), pData, nBytes);
        ::GlobalUnlock(hData);
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::SetClipboardData(nFormat, hData);
        ::CloseClipboard();
    }
};

TEST_F(GridClipboard, CopyPutsTheCellsAsTabbedRows)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    // A null cell empties the 3 by 2 block. The two GetCell calls with a class then create cells
    // at its opposite corners only.
    ASSERT_TRUE(grid.RangeAssignCells(0, 0, nullptr, 3, 2, 0, 0, false));
    grid.GetCell(0, 0, 0, 0, RUNTIME_CLASS(CScriptedCell))->SetText(_T("a"), false);
    grid.GetCell(2, 1, 0, 0, RUNTIME_CLASS(CScriptedCell))->SetText(_T("b"), false);
    Select(CRect(0, 0, 2, 1), CPoint(0, 0));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditCopy, nullptr, true));
    // Every row has all three fields, so missing cells still give their tabs, and the last row
    // ends with a line break too.
    EXPECT_EQ(ClipboardText(), L"a\t\t\r\n\t\tb\r\n");
    EXPECT_TRUE(::IsClipboardFormatAvailable(grid.GridClipboardFormat()));
    EXPECT_EQ(Text(0, 0), L"a") << "a copy leaves the cells";
    // Each copied cell is offered the copy, row by row.
    ASSERT_EQ(CScriptedCell::g_hooks.size(), 2u);
    EXPECT_EQ(CScriptedCell::g_hooks[0].ptCell, CPoint(0, 0));
    EXPECT_EQ(CScriptedCell::g_hooks[1].ptCell, CPoint(2, 1));
    for (const CScriptedCell::Hook& hook : CScriptedCell::g_hooks) {
        EXPECT_EQ(hook.dwOperation, DWORD(kVzClipboardCopy));
        EXPECT_EQ(hook.rcRanges, CRect(0, 0, 2, 1));
    }

    // An empty selection copies nothing.
    grid.ClearSelection(false, false);
    // The focus is still on a cell, so this also shows that a copy does not fall back on the
    // focused cell.
    EXPECT_FALSE(grid.DoEditOperation(CVzGridBaseWnd::kEditCopy, nullptr, true));
}

TEST_F(GridClipboard, APasswordIsMaskedInTheTextFormButTravelsInThePrivateOne)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    CVzGridCellPassword password;
    password.SetText(_T("secret"), false);
    ASSERT_TRUE(grid.RangeAssignCells(1, 1, &password, 1, 1, 0, 0, false));
    Select(CRect(1, 1, 1, 1), CPoint(1, 1));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditCopy, nullptr, true));
    // One asterisk stands for each of the six letters.
    EXPECT_EQ(ClipboardText(), L"******\r\n");
    Select(CRect(3, 6, 3, 6), CPoint(3, 6));
    // Both forms are on the clipboard now. The real text and the password class arriving below
    // show that the private one was used.
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true));
    EXPECT_EQ(Text(3, 6), L"secret");
    EXPECT_NE(dynamic_cast<CVzGridCellPassword*>(grid.GetCell(3, 6)), nullptr);
}

TEST_F(GridClipboard, TextIsPastedFieldByFieldFromTheFocus)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    const wchar_t text[] = L"1\t2\r\n3";
    // The size of the array includes the closing zero, which CF_UNICODETEXT needs to mark its end.
    SetClipboard(CF_UNICODETEXT, text, sizeof(text));
    Select(CRect(1, 5, 1, 5), CPoint(1, 5));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true));
    EXPECT_EQ(Text(1, 5), L"1");
    EXPECT_EQ(Text(2, 5), L"2");
    EXPECT_EQ(Text(1, 6), L"3");
    // The second line has one field only, so the cell beside it keeps its text, and below it also
    // stays out of the selection.
    EXPECT_EQ(Text(2, 6), L"r6c2");
    EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 5));
    EXPECT_TRUE(grid.GetSelectionForCell(2, 5));
    EXPECT_TRUE(grid.GetSelectionForCell(1, 6));
    EXPECT_FALSE(grid.GetSelectionForCell(2, 6));

    // Fields past the last column are skipped, rows past the last row end the paste.
    const wchar_t wide[] = L"x\ty\tz\r\np\tq\tr\r\ns\tt\tu";
    // Starting from column 2, row 6, the fields z and r would fall on column 4 and the line with s
    // on row 8, both just outside the grid.
    SetClipboard(CF_UNICODETEXT, wide, sizeof(wide));
    Select(CRect(2, 6, 2, 6), CPoint(2, 6));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true));
    EXPECT_EQ(Text(2, 6), L"x");
    EXPECT_EQ(Text(3, 6), L"y");
    EXPECT_EQ(Text(3, 7), L"q");
    // A line that is too long does not wrap: the first column of the last row is untouched.
    EXPECT_EQ(Text(0, 7), L"r7c0");
}

TEST_F(GridClipboard, ThePrivateFormatCarriesCellsWithTheirKindAndStyle)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    grid.GetCell(1, 1)->ModifyStyle(kVzCellStyleCheckBox | kVzCellStyleChecked, 0);
    grid.GetCell(0, 1)->SetTextColor(0, RGB(200, 0, 0));
    Select(CRect(0, 0, 1, 1), CPoint(0, 0));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditCut, nullptr, true));
    EXPECT_TRUE(grid.GetCell(1, 1)->IsEmpty()) << "a cut empties the cells once they are on the clipboard";
    ASSERT_EQ(CScriptedCell::g_hooks.size(), 4u) << "each cut cell is offered the cut";
    // The offers go row by row and are counted from 0, so the last of the four has counter 3.
    EXPECT_EQ(CScriptedCell::g_hooks[3].dwOperation, DWORD(kVzClipboardCut));
    EXPECT_EQ(CScriptedCell::g_hooks[3].nCounter, 3);
    // Cleared so that the four offers counted later are the paste's own.
    CScriptedCell::g_hooks.clear();

    Select(CRect(2, 4, 2, 4), CPoint(2, 4));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true));
    EXPECT_EQ(Text(2, 4), L"r0c0");
    EXPECT_EQ(Text(3, 4), L"r0c1");
    EXPECT_EQ(Text(2, 5), L"r1c0");
    EXPECT_EQ(Text(3, 5), L"r1c1");
    EXPECT_TRUE(grid.GetCell(3, 5)->IsKindOf(RUNTIME_CLASS(CScriptedCell)));
    EXPECT_EQ(grid.GetCell(3, 5)->GetStyle() & (kVzCellStyleCheckBox | kVzCellStyleChecked),
              DWORD(kVzCellStyleCheckBox | kVzCellStyleChecked));
    // The block moves by 2 columns and 4 rows, so the coloured cell from 0, 1 is now at 2, 5.
    EXPECT_EQ(grid.GetCell(2, 5)->GetTextColor(0), RGB(200, 0, 0));
    EXPECT_EQ(grid.GetFocusCell(), CPoint(2, 4));
    EXPECT_TRUE(grid.GetSelectionForCell(3, 5));
    // Each placed cell is offered the paste with where the block landed.
    ASSERT_EQ(CScriptedCell::g_hooks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const CScriptedCell::Hook& hook = CScriptedCell::g_hooks[i];
        EXPECT_EQ(hook.dwOperation, DWORD(kVzClipboardPaste)) << i;
        // The offset is the distance from the copied place to the pasted one, here from 0, 0 to 2,
        // 4, while the ranges are given where they landed.
        EXPECT_EQ(hook.offset, CSize(2, 4)) << i;
        EXPECT_EQ(hook.nCounter, i);
        EXPECT_EQ(hook.rcRanges, CRect(2, 4, 3, 5)) << i;
        EXPECT_TRUE(grid.GetSelectionForCell(hook.ptCell.x, hook.ptCell.y)) << i;
    }
}

TEST_F(GridClipboard, HostilePrivateDataChangesNothing)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    struct Case
    {
        const char* pszName;
        // The private block as 32-bit words. Words 3 to 6 are the bounds as left, right, top and
        // bottom, and word 10 is the number of ranges. The first range follows with its own four
        // bounds in words 11 to 14 and its cell count in word 15.
        std::vector<INT32> words;
    };
    const Case cases[] = {
        {"a non-zero header word", {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a range count past the block", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7FFFFFFF}},
        {"a cell count past the block", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 100000}},
        {"a cell without its class", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
        {"a negative cell count", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -5}},
        {"bounds no grid place is that far from", {0, 0, 0, INT_MIN, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    Select(CRect(1, 1, 1, 1), CPoint(1, 1));
    for (const Case& c : cases) {
        // SetClipboard empties the clipboard first, so there is no text form beside the block that
        // the paste could use instead.
        SetClipboard(grid.GridClipboardFormat(), c.words.data(), c.words.size() * sizeof(INT32));
        EXPECT_FALSE(grid.DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true)) << c.pszName;
        // This is the focused cell, where a paste would have begun writing.
        EXPECT_EQ(Text(1, 1), L"r1c1") << c.pszName;
    }
}

// A block from another program may name ranges far past the grid: the pasted area, which becomes the
// selection, is only what lies in the grid, so deleting or copying it walks the grid's cells alone.
TEST_F(GridClipboard, APastedAreaIsClippedToTheGrid)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    // It fits an INT32, but the distance from -kFar to kFar is 4000000000, which does not, so both
    // the width and the moved right edge exceed 32 bits.
    constexpr INT32 kFar = 2000000000;
    struct Case
    {
        const char* pszName;
        INT32 nLeft, nRight, nTop, nBottom;
        CRect rcSelected;
    };
    // The range's top left corner is moved to the focus at 1, 1 and the rest is cut at the grid's
    // last column and row. In the second case the left edge -kFar becomes 1, and the right edge
    // would land at 4000000001.
    const Case cases[] = {
        {"rows to two thousand million", 0, 0, 1, kFar, CRect(1, 1, 1, kRows - 1)},
        {"columns and rows far both ways", -kFar, kFar, -kFar, kFar, CRect(1, 1, kColumns - 1, kRows - 1)},
    };
    for (const Case& c : cases) {
        // The bounds are the range's own; the block holds no cells.
        const std::vector<INT32> words = {0, 0, 0, c.nLeft, c.nRight, c.nTop, c.nBottom, 0,
                                          0, 0, 1, c.nLeft, c.nRight, c.nTop, c.nBottom, 0};
        SetClipboard(grid.GridClipboardFormat(), words.data(), words.size() * sizeof(INT32));
        // The last case's paste left a larger selection behind, so a single cell is selected again
        // each time.
        Select(CRect(1, 1, 1, 1), CPoint(1, 1));
        ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true)) << c.pszName;
        ASSERT_EQ(grid.GetSelectionRangeCount(), 1) << c.pszName;
        ASSERT_EQ(grid.GetSelectionRange(true, 0), c.rcSelected) << c.pszName;
        EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 1)) << c.pszName;
    }
    // Delete walks the selection's cells.
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditClear, nullptr, true));
    // The selection left by the second case begins at column 1, so the last cell is emptied and
    // the one in column 0 keeps its text.
    EXPECT_EQ(Text(3, 7), L"");
    EXPECT_EQ(Text(0, 7), L"r7c0");
}

} // namespace

namespace {

TEST_F(GridClipboard, AJoinedBlockIsJoinedAgainWhereItIsPasted)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    // Joins three columns of one row, starting at 0, 1. The text r1c0 of that first cell is what
    // the block carries along.
    ASSERT_TRUE(grid.JoinCells(3, 1, 0, 1, 0, 0, true, false, false));
    Select(CRect(0, 1, 2, 1), CPoint(0, 1));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditCut, nullptr, true));
    // A span of 1 by 1 is a cell joined to nothing.
    EXPECT_EQ(grid.GetJoinSpan(0, 1, 0, 0), CSize(1, 1)) << "a cut splits the block";
    EXPECT_EQ(grid.GetJoinSpan(1, 1, 0, 0), CSize(1, 1));

    Select(CRect(1, 4, 1, 4), CPoint(1, 4));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true));
    EXPECT_EQ(grid.GetJoinSpan(1, 4, 0, 0), CSize(3, 1));
    // A covered cell holds the way back to the block's first cell as zero or negative steps: two
    // columns left of column 3 is column 1.
    EXPECT_EQ(grid.GetJoinSpan(3, 4, 0, 0), CSize(-2, 0));
    EXPECT_EQ(Text(1, 4), L"r1c0");
}

} // namespace

namespace {

// A cell that refuses every clipboard command, noting where it was asked.
class CRefusingCell : public CScriptedCell
{
    DECLARE_DYNCREATE(CRefusingCell)
public:
    // Returning false is the refusal. The place is kept in static members so that the test can
    // read it without holding the cell that was asked.
    bool OnClipboardCommand(DWORD, CVzGridWnd& grid, int nColumn, int nRow) override
    {
        g_pAskingGrid = &grid;
        g_ptAsked = CPoint(nColumn, nRow);
        return false;
    }
    static inline CVzGridWnd* g_pAskingGrid = nullptr;
    static inline CPoint g_ptAsked{-1, -1};
    // Cloning as its own class keeps the refusal in the copy.
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
};
IMPLEMENT_DYNCREATE(CRefusingCell, CScriptedCell)

class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    // -1 until Enable is called, then 0 or 1, so an operation that reports nothing can be told
    // from one that reports disabled.
    int m_nEnabled = -1;
};

// A copy for dragging keeps the private block in the grid, not on the clipboard, and a paste from the
// drag data reads it back at the focus.
TEST_F(GridClipboard, ACopyForDraggingIsKeptInTheGridAndPastedFromIt)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    const wchar_t before[] = L"before";
    SetClipboard(CF_UNICODETEXT, before, sizeof(before));
    CRecordingCmdUI cmdUI;
    // With a CCmdUI the operation only reports whether it is available. It returns true even when
    // the answer is disabled, so the result has to be read from m_nEnabled.
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditDragPaste, &cmdUI, true));
    EXPECT_EQ(cmdUI.m_nEnabled, 0) << "no drag data yet";

    Select(CRect(0, 0, 1, 0), CPoint(0, 0));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditDragCopy, nullptr, true));
    EXPECT_EQ(ClipboardText(), L"before") << "the clipboard is not touched";
    EXPECT_EQ(Text(0, 0), L"r0c0");
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditDragPaste, &cmdUI, true));
    EXPECT_EQ(cmdUI.m_nEnabled, 1);
    // The copy has put its own offers in the list, so they are dropped before the paste is
    // counted.
    CScriptedCell::g_hooks.clear();

    Select(CRect(2, 5, 2, 5), CPoint(2, 5));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditDragPaste, nullptr, true));
    EXPECT_EQ(Text(2, 5), L"r0c0");
    EXPECT_EQ(Text(3, 5), L"r0c1");
    ASSERT_EQ(CScriptedCell::g_hooks.size(), 2u);
    EXPECT_EQ(CScriptedCell::g_hooks[0].dwOperation, DWORD(kVzClipboardDragPaste));
    // A second paste reads the same block again.
    Select(CRect(0, 7, 0, 7), CPoint(0, 7));
    ASSERT_TRUE(grid.DoEditOperation(CVzGridBaseWnd::kEditDragPaste, nullptr, true));
    // The block is two cells wide, so the second one lands beside the focus, and it comes from the
    // same stored block as before.
    EXPECT_EQ(Text(1, 7), L"r0c1");
}

// A cell may refuse to be copied: the copy stops and the clipboard keeps what it had.
TEST_F(GridClipboard, ACellThatRefusesTheCopyStopsIt)
{
    CTestProviderGrid& grid = MakeClipboardGrid();
    const wchar_t before[] = L"before";
    SetClipboard(CF_UNICODETEXT, before, sizeof(before));
    CRefusingCell refusing;
    ASSERT_TRUE(grid.RangeAssignCells(1, 1, &refusing, 1, 1, 0, 0, true));
    ASSERT_TRUE(grid.GetCell(1, 1)->IsKindOf(RUNTIME_CLASS(CRefusingCell)));
    // The refusing cell is in the middle of the block, with willing cells before and after it in
    // row order.
    Select(CRect(0, 0, 2, 2), CPoint(0, 0));
    EXPECT_FALSE(grid.DoEditOperation(CVzGridBaseWnd::kEditCopy, nullptr, true));
    EXPECT_EQ(ClipboardText(), L"before");
    // Even the cells before the refusing one were offered nothing, so permission is settled for
    // the block before the first offer is made.
    EXPECT_TRUE(CScriptedCell::g_hooks.empty());
    // The cell was asked with its grid and its own place.
    EXPECT_EQ(CRefusingCell::g_pAskingGrid, &grid);
    EXPECT_EQ(CRefusingCell::g_ptAsked, CPoint(1, 1));
}

} // namespace
