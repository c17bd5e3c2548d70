// How the report grid's group rows and records behave as rows: header filters that compare records
// only and hide the groups they empty, clearing the filters of hidden columns too, and a record that
// moves to its new group when an edit changes its grouped value.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "toolkit/grid/cells/text/VzSortedStringArray.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// Lets only the listed texts through the column's value list.
void FilterValues(CVzReportGridColumn* pColumn, std::initializer_list<const wchar_t*> texts)
{
    // The show-all flag goes first, as the list is meant to decide; the old selection is emptied
    // so that exactly these texts remain. They may come in any order and twice, for the array
    // sorts them in. The rows follow once ApplyRowFilters runs.
    pColumn->ModifyFilterFlags(0, CVzGridCellHeaderFilter::kShowAll);
    pColumn->GetSelectedValues().RemoveAll();
    for (const wchar_t* text : texts)
        pColumn->GetSelectedValues().InsertSortedUnique(text);
}

class ReportRowsTest : public ReportWindowTest
{
protected:
    // The column's index among the shown ones, which the grid's calls here expect. It can shift
    // when a grouped column leaves the header, so it is asked for anew at each use.
    int ShownIndex(const wchar_t* name)
    {
        return Grid().GetReportDataProvider()->FindActiveColumn(Column(name));
    }
};

TEST_F(ReportRowsTest, AFilterComparesRecordsOnlyAndHidesTheGroupsItEmpties)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    // Norway's Bjorn and Dag are both off the list, so its group goes too, while Sweden stays for
    // Anna alone. Group rows have no name to compare; were they tested, all three would fail.
    FilterValues(Column(L"Name"), {L"Anna", L"Frida"});
    Grid().ApplyRowFilters(0, true, true);
    EXPECT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Sweden]|Anna");

    // The values offered for a filter are the records', not the group rows' empty ones.
    CVzSortedStringArray values;
    ASSERT_TRUE(Grid().CollectColumnValues(values, ShownIndex(L"Name")));
    std::wstring offered;
    // All six names are offered although the filter hides four. An empty value taken from a group
    // row would show up as a lone semicolon.
    for (int i = 0; i < values.GetCount(); ++i)
        offered += std::wstring(LPCTSTR(values.GetAt(i))) + L";";
    EXPECT_EQ(offered, L"Anna;Bjorn;Carl;Dag;Eva;Frida;");
}

TEST_F(ReportRowsTest, ClearingTheFiltersClearsThoseOfHiddenColumnsToo)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    ASSERT_FALSE(Column(L"Country")->IsActive()) << "a grouped column leaves the header";
    // Together the two filters leave only Anna, since Frida is in Denmark. The full list
    // afterwards therefore needs both cleared, the one on the hidden column included.
    FilterValues(Column(L"Country"), {L"Sweden"});
    FilterValues(Column(L"Name"), {L"Anna", L"Frida"});
    Grid().ApplyRowFilters(0, true, true);
    Grid().ResetHeaderFilters(true, false, false, false);
    EXPECT_FALSE(Column(L"Country")->IsFilterActive());
    EXPECT_FALSE(Column(L"Name")->IsFilterActive());
    EXPECT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Norway]|Bjorn|Dag|[Country : Sweden]|Anna|Carl|Eva");
    EXPECT_EQ(Grid().GetFocusCell().y, -1) << "the focus is cleared with the filters";
}

TEST_F(ReportRowsTest, AnEditedValueOfTheSortOrderMovesTheRecord)
{
    // Keeps Country among the shown columns while it is grouped, so that ShownIndex finds an index
    // for its edited cell.
    Grid().ModifyReportOptions(CVzReportGridWnd::kOptionGroupedStayVisible, 0, false);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    // The cases build on each other: Bjorn is still in Denmark in the later ones, and Anna appears
    // as Ulla from the second on, sorted behind Eva.
    struct Row
    {
        const wchar_t* record;
        const wchar_t* column;
        const wchar_t* text;
        const wchar_t* rows;
    } rows[] = {
        {L"Bjorn", L"Country", L"Denmark",
         L"[Country : Denmark]|Bjorn|Frida|[Country : Norway]|Dag|[Country : Sweden]|Anna|Carl|Eva"},
        {L"Anna", L"Name", L"Ulla",
         L"[Country : Denmark]|Bjorn|Frida|[Country : Norway]|Dag|[Country : Sweden]|Carl|Eva|Ulla"},
        // City takes no part in the order: the record stays.
        {L"Carl", L"City", L"Ystad",
         L"[Country : Denmark]|Bjorn|Frida|[Country : Norway]|Dag|[Country : Sweden]|Carl|Eva|Ulla"},
    };
    for (const Row& row : rows) {
        CVzReportGridItem* pItem = Record(row.record);
        ASSERT_NE(pItem, nullptr) << row.record;
        CVzGridCell* pCell = Grid().ItemGetCell(Column(row.column), pItem);
        ASSERT_NE(pCell, nullptr) << row.record;
        pCell->SetText(row.text, false);
        // The row index is the record's place before the move, taken while the old order still
        // stands. With Bjorn the call takes the record out of Norway, which keeps Dag, and files
        // it ahead of Frida by name.
        Grid().OnCellValueChanged(pCell, ShownIndex(row.column), Grid().GetNodeRowIndex(pItem), 0, 0, false);
        EXPECT_EQ(Rows(), row.rows) << row.record << " " << row.column;
    }
}

TEST_F(ReportRowsTest, AFittedRecordKeepsItsHeightInItsNode)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    constexpr int kTall = 60;
    CVzReportGridItem* pItem = Record(L"Anna");
    ASSERT_NE(pItem, nullptr);
    pItem->SetExtent(kTall, 0);
    const int nRow = Grid().GetNodeRowIndex(pItem);
    int nBefore = 0, nAfter = 0;
    // The row's extent is the record's own height plus the extra space before and after it: with
    // none of either, 60. The check comes first so that the shorter row below can only come from
    // the fit.
    const int nTallRow = Grid().GetRowExtent(nRow, nBefore, nAfter);
    ASSERT_EQ(nTallRow, kTall + nBefore + nAfter);
    ASSERT_TRUE(Grid().FitRowToContent(nRow, 0, true, true, false, true));
    int nExtent = 0;
    ASSERT_TRUE(pItem->GetExtent(nExtent, 0));
    EXPECT_GT(nExtent, 0);
    EXPECT_LT(nExtent, kTall) << "the record's node keeps the fitted height";
    const int nFittedRow = Grid().GetRowExtent(nRow, nBefore, nAfter);
    EXPECT_EQ(nFittedRow, nExtent + nBefore + nAfter);

    // A group row has no cells to fit to: it keeps its height.
    CVzTreeGridCellNode* pGroup = Grid().GetNodeAtRow(0);
    ASSERT_TRUE(pGroup && pGroup->GetChildCount() > 0);
    pGroup->SetExtent(kTall, 0);
    EXPECT_FALSE(Grid().FitRowToContent(0, 0, true, true, false, true));
    int nGroupExtent = 0;
    pGroup->GetExtent(nGroupExtent, 0);
    EXPECT_EQ(nGroupExtent, kTall);
}

TEST_F(ReportRowsTest, CellBackgroundsLeftToTheGridAndTheHeaderImage)
{
    // A handle from GetDC has to go back through ReleaseDC, while the destructor of CDC would
    // delete it. Detach after the loop prevents that, and the checks in between are EXPECTs, so a
    // failure cannot return early past it.
    CDC dc;
    dc.Attach(::GetDC(nullptr));
    // Only the pair 0 and -1, the inner column headers, with the styled option on counts as
    // painted already. The last two cases show the paint flags overruling this both ways.
    struct Row
    {
        DWORD dwOptions;
        int nColumnType, nRowType;
        DWORD dwPaintFlags;
        bool bPaintedAlready;
    } rows[] = {
        // Styled group rows show the header image through the inner column headers.
        {CVzReportGridWnd::kOptionStyledGroups, 0, -1, 0, true},
        {0, 0, -1, 0, false},
        {CVzReportGridWnd::kOptionStyledGroups, 0, 0, 0, false},
        {CVzReportGridWnd::kOptionStyledGroups, -1, 0, 0, false},
        // A cell that paints its background itself wins over one painted already.
        {CVzReportGridWnd::kOptionStyledGroups, 0, -1, CVzReportGridWnd::kCellPaintsBackground, false},
        {0, 0, 0, CVzReportGridWnd::kCellBackgroundPainted, true},
    };
    for (const Row& row : rows) {
        Grid().ModifyReportOptions(row.dwOptions, CVzReportGridWnd::kOptionStyledGroups & ~row.dwOptions, false);
        GridCellPlace place;
        place.pGrid = &Grid();
        place.nColumnType = row.nColumnType;
        place.nRowType = row.nRowType;
        place.dwPaintFlags = row.dwPaintFlags;
        EXPECT_EQ(Grid().PaintBackgroundHook(dc, Column(L"Name"), place), row.bPaintedAlready)
            << "options " << row.dwOptions << ", types " << row.nColumnType << "/" << row.nRowType << ", flags "
            << row.dwPaintFlags;
    }
    ::ReleaseDC(nullptr, dc.Detach());
}

// A theme named as given that paints every report column background in one colour and counts the asks.
class CColumnBackgroundTheme : public CVzPaintManager
{
public:
    static constexpr COLORREF kFill = RGB(10, 200, 30);
    // The name id is how the grid tells one theme from another, so this one class plays both the
    // skinnable theme and the other.
    explicit CColumnBackgroundTheme(UINT nName) : m_nName(nName) {}
    UINT GetThemeNameStringId() const override { return m_nName; }
    bool PaintReportColumnBackground(CDC& dc, const RECT& rect, int nColumn, int nRow, DWORD dwPaintFlags,
                                     CObject* pGrid) override
    {
        ++m_nAsked;
        m_ptCell = CPoint(nColumn, nRow);
        m_dwFlags = dwPaintFlags;
        m_pGrid = pGrid;
        dc.FillSolidRect(&rect, kFill);
        return true;
    }

    int m_nAsked = 0;
    CPoint m_ptCell;
    DWORD m_dwFlags = 0;
    CObject* m_pGrid = nullptr;

private:
    UINT m_nName;
};

// A theme that counts the sort arrows it is asked to paint.
class CSortArrowTheme : public CVzPaintManager
{
public:
    bool PaintReportSortArrow(CDC&, const RECT&, bool, CObject*, LPARAM) override
    {
        ++m_nAsked;
        return true;
    }
    int m_nAsked = 0;
};

// The column's guards come before the theme: a hidden rectangle, or an arrow its cell keeps off a pressed
// row, is not asked for.
TEST_F(ReportRowsTest, TheThemeIsAskedForASortArrowOnlyPastTheColumnsGuards)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Name"}, 0), true, true));
    CVzReportGridColumn* pColumn = Column(L"Name");
    ASSERT_TRUE(pColumn->GetStyle() & CVzReportGridColumn::kStyleSorted);
    // Installs a plain theme when the test ends, also after a failed ASSERT, so that the counting
    // theme does not stay global for later tests.
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager); }
    } defaultThemeAfter;
    Grid().ModifyExStyle(CVzGridWnd::kExThemeFirst, 0, false);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // A new memory device context has a bitmap of one pixel, in which even the visible arrow would
    // lie outside. The 40 x 20 bitmap sets the visible area, and it is made from the screen
    // because one made from the fresh context would be monochrome.
    CBitmap bitmap;
    {
        CClientDC screen(nullptr);
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 20));
    }
    // Put back at the end, because the bitmap is destroyed before the device context and must not
    // be selected in it by then.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The last two cases share the style and differ in the paint flag 0x100: it takes both to hold
    // the arrow back. The second fails on its rectangle alone, which begins at x 100 in a bitmap
    // 40 wide.
    const struct
    {
        const char* pszCase;
        CRect rcArrow;
        DWORD dwStyleEx, dwPaintFlags;
        bool bAsked;
    } cases[] = {
        {"visible", CRect(10, 5, 20, 15), 0, 0, true},
        {"outside the device context", CRect(100, 5, 110, 15), 0, 0, false},
        {"kept off a pressed row", CRect(10, 5, 20, 15), kVzCellStyleExNoOuterSortArrow, 0x100, false},
        {"kept off, row not pressed", CRect(10, 5, 20, 15), kVzCellStyleExNoOuterSortArrow, 0, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        // A new theme for each case starts the count at 0. The test does not delete it: the holder
        // has it from here on, and the pointer is used only while it is the global one.
        auto* pTheme = new CSortArrowTheme;
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        pColumn->ModifyStyleEx(test.dwStyleEx, kVzCellStyleExNoOuterSortArrow & ~test.dwStyleEx);
        GridCellPlace place;
        place.pGrid = &Grid();
        place.nRowType = -1;
        place.rcCell = place.rcVisible = CRect(0, 0, 40, 20);
        place.dwPaintFlags = test.dwPaintFlags;
        pColumn->PaintSortArrow(dc, place, test.rcArrow);
        EXPECT_EQ(pTheme->m_nAsked, test.bAsked ? 1 : 0);
    }
    pColumn->ModifyStyleEx(0, kVzCellStyleExNoOuterSortArrow);
    Grid().ModifyExStyle(0, CVzGridWnd::kExThemeFirst, false);
    dc.SelectObject(pOld);
}

// Only the skinnable theme, and only for a grid that paints themed outside the print and drag passes,
// paints a column's header background first.
TEST_F(ReportRowsTest, TheSkinnableThemePaintsColumnBackgroundsFirst)
{
    constexpr UINT kSkinTheme = 29769, kOtherTheme = 29758;
    // Each refused case differs from the first in one point: the theme's id, the grid's style, or
    // the paint flag 0x400 in place of 0x40.
    const struct
    {
        const char* pszCase;
        UINT nTheme;
        bool bThemedGrid;
        DWORD dwPaintFlags;
        bool bAsked;
    } cases[] = {
        {"skinnable theme, themed grid", kSkinTheme, true, 0x40, true},
        {"another theme", kOtherTheme, true, 0x40, false},
        {"a grid that does not paint themed", kSkinTheme, false, 0x40, false},
        {"the print pass", kSkinTheme, true, 0x400, false},
    };
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager); }
    } defaultThemeAfter;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    {
        CClientDC screen(nullptr);
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 20));
    }
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        auto* pTheme = new CColumnBackgroundTheme(test.nTheme);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        Grid().ModifyExStyle(test.bThemedGrid ? CVzGridWnd::kExThemeFirst : 0,
                             test.bThemedGrid ? 0 : CVzGridWnd::kExThemeFirst, false);
        // The bitmap is shared by the cases, so the fill of an earlier one is blacked out before
        // the pixel check.
        dc.FillSolidRect(0, 0, 40, 20, RGB(0, 0, 0));
        GridCellPlace place;
        place.pGrid = &Grid();
        place.nColumn = 2;
        place.nRow = 0;
        place.nRowType = -1;
        place.rcCell = place.rcVisible = CRect(0, 0, 40, 20);
        place.dwPaintFlags = test.dwPaintFlags;
        const bool bPainted = Column(L"Name")->PaintBackground(dc, place);
        // Painting by the theme has to be reported as true. Where the theme is not asked, either
        // answer passes.
        EXPECT_TRUE(bPainted || !test.bAsked);
        EXPECT_EQ(pTheme->m_nAsked, test.bAsked ? 1 : 0);
        EXPECT_EQ(dc.GetPixel(20, 10) == CColumnBackgroundTheme::kFill, test.bAsked);
        if (test.bAsked) {
            EXPECT_EQ(pTheme->m_ptCell, CPoint(2, 0));
            EXPECT_EQ(pTheme->m_dwFlags, test.dwPaintFlags);
            EXPECT_EQ(pTheme->m_pGrid, &Grid());
        }
    }
    Grid().ModifyExStyle(0, CVzGridWnd::kExThemeFirst, false);
    dc.SelectObject(pOld);
}

} // namespace

TEST_F(ReportRowsTest, RemovingTheSelectionFocusesWhatFollowedItInTheFocusedColumn)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), false, true));
    ASSERT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Norway]|Bjorn|Dag|[Country : Sweden]|Anna|Carl|Eva");
    // Row 3 is Bjorn, counting group rows from 0; focusing the row also selects it, which is what
    // the removal goes by. Afterwards Dag has moved up from row 4, so the same cell stays right.
    Grid().SetFocusCell(nullptr, CPoint(1, 3), false, false, true, false);
    ASSERT_TRUE(Grid().ItemRemoveSelected(true));
    EXPECT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Norway]|Dag|[Country : Sweden]|Anna|Carl|Eva");
    EXPECT_EQ(Grid().GetFocusCell(), CPoint(1, 3)) << "Dag, in the column that had the focus";
}

TEST_F(ReportRowsTest, InsertingItemsSelectsTheFocusedRowAgain)
{
    Grid().SetFocusCell(nullptr, CPoint(0, 1), false, false, true, false);
    // The rectangle is a range of cells with its last column and row included: 2 to 3 takes in row
    // 3, as the next check shows.
    Grid().AppendSelectionRange(CRect(0, 2, Grid().GetColumnCount() - 1, 3));
    ASSERT_TRUE(Grid().IsCellSelected(0, 3));
    AddRecord({L"Norway", L"Oslo", L"Finn"});
    EXPECT_TRUE(Grid().IsCellSelected(0, 1));
    EXPECT_FALSE(Grid().IsCellSelected(0, 2));
    EXPECT_FALSE(Grid().IsCellSelected(0, 3));
}

namespace {

// Counts the nodes it is asked to focus that are no longer in its tree (freed with their rows); those
// are looked for among the tree's nodes, never read.
class CFocusCheckedGrid : public CVzReportGridWnd
{
public:
    // A node that has left the tree is counted and refused before the base class could read it. A
    // null node is passed on unchecked.
    bool SetFocusedNode(CVzTreeGridCellNode* pNode, int nColumn, bool bRedraw) override
    {
        if (pNode && !InTree(pNode)) {
            ++m_nGoneNodes;
            return false;
        }
        return CVzReportGridWnd::SetFocusedNode(pNode, nColumn, bRedraw);
    }
    int m_nGoneNodes = 0;

private:
    bool InTree(const CVzTreeGridCellNode* pNode)
    {
        // Walks from the root and compares addresses only, so pNode may already be freed.
        for (const CVzTreeGridCellNode* pWalk = GetRootNode(); pWalk;
             pWalk = CVzTreeGridCellNode::stat_NextInWalk(pWalk, false, false, true)) {
            if (pWalk == pNode)
                return true;
        }
        return false;
    }
};

class ReportRemoveFocusedTest : public ReportRowsTest
{
protected:
    // Gives the fixture a CFocusCheckedGrid, which is what makes the static_cast in Checked valid.
    std::unique_ptr<CVzReportGridWnd> NewGrid() override { return std::make_unique<CFocusCheckedGrid>(); }
    CFocusCheckedGrid& Checked() { return static_cast<CFocusCheckedGrid&>(Grid()); }
    // Gives the first row with this text, or -1. Group captions carry brackets, as in Rows(), so a
    // group is not taken for a record.
    int RowOf(const std::wstring& text)
    {
        for (int i = 0; i < Grid().GetRowCount(); ++i) {
            if (RowText(i) == text)
                return i;
        }
        return -1;
    }
    std::wstring RowText(int nRow)
    {
        CVzTreeGridCellNode* pNode = Grid().GetNodeAtRow(nRow);
        if (!pNode || pNode->GetChildCount() == 0)
            return NameOf(pNode);
        CString caption;
        Grid().GetGroupRowCaption(pNode, caption, pNode->GetDepth() - 1);
        return L"[" + std::wstring(caption) + L"]";
    }
};

// A focused row that the removal takes with it, the emptied group of the removed record or a record
// inside the removed group, is not focused again: the focus falls back to the last row.
TEST_F(ReportRemoveFocusedTest, AFocusedRowTheRemovalTakesGivesTheFocusToTheLastRow)
{
    // In the first case removing Frida empties Denmark, and its focused group row goes too; seven
    // rows stay and the focus lands on row 6, Eva. In the second the Sweden group takes Anna
    // along; five rows stay and the focus lands on row 4, Dag.
    const struct
    {
        const char* name;
        const wchar_t* focused;
        const wchar_t* removed;
        const wchar_t* rowsAfter;
    } rows[] = {
        {"the group of its only record", L"[Country : Denmark]", L"Frida",
         L"[Country : Norway]|Bjorn|Dag|[Country : Sweden]|Anna|Carl|Eva"},
        {"a record of the removed group", L"Anna", L"[Country : Sweden]",
         L"[Country : Denmark]|Frida|[Country : Norway]|Bjorn|Dag"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Grid().ItemRemoveAll(false);
        AddRecords(kPeople);
        ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), false, true));
        // Set to 0 only after the refill and the sort, whose own focus changes are not what is
        // being tested.
        Checked().m_nGoneNodes = 0;
        const int nFocused = RowOf(row.focused);
        const int nRemoved = RowOf(row.removed);
        ASSERT_TRUE(nFocused >= 0 && nRemoved >= 0);
        Grid().SetFocusCell(nullptr, CPoint(1, nFocused), false, false, true, false);
        ASSERT_TRUE(Grid().ItemRemove(Grid().NodeToItem(Grid().GetNodeAtRow(nRemoved)), true, true));
        EXPECT_EQ(Checked().m_nGoneNodes, 0) << "a removed row was focused";
        EXPECT_EQ(Rows(), row.rowsAfter);
        EXPECT_EQ(Grid().GetFocusCell(), CPoint(1, Grid().GetRowCount() - 1));
    }
}

} // namespace
