// Header filters in a grid: filter cells in the top row hide the rows their column's values fail,
// reset brings them back, an edited value that fails hides its row at once, the filter states go to
// an archive and back, and the filter menu (value list, sort and clear commands) works under real
// input. Steps inside the menu's modal loop run from a thread timer (PopupSteps).
#include "tests/toolkit/grid/provider/PopupGridFixture.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

using namespace PopupSteps;
using Filter = CVzGridCellHeaderFilter;

// Column 1's values: three colours in turn.
constexpr LPCTSTR kColours[] = {_T("red"), _T("green"), _T("blue")};

class GridHeaderFilter : public PopupGridFixture
{
protected:
    // The fixture's grid with filter cells in the header row and colours in column 1.
    CTestProviderGrid& MakeFilterGrid()
    {
        CTestProviderGrid& grid = MakeGrid();
        grid.ModifyGridStyle(CVzGridWnd::kSortByTopRows | CVzGridWnd::kSortByBottomRows, 0, false);
        for (int c = 0; c < kColumns; ++c) {
            Filter filter;
            filter.SetDataProvider(grid.GetDataProvider());
            filter.SetText(CString(_T("Column ")) + CString(TCHAR(_T('A') + c)), false);
            filter.SetExtent(90, 0);
            EXPECT_TRUE(grid.RangeAssignCells(c, 0, &filter, 1, 1, 0, -1, false));
        }
        for (int r = 0; r < kRows; ++r)
            grid.GetCell(1, r)->SetText(kColours[r % 3], false);
        grid.Invalidate();
        WindowTest::PumpUntilIdle();
        return grid;
    }
    Filter& FilterOf(int nColumn)
    {
        auto* pFilter = dynamic_cast<Filter*>(Grid().GetCell(nColumn, 0, 0, -1));
        EXPECT_NE(pFilter, nullptr);
        return *pFilter;
    }
    // Column 0's texts of the rows shown, which name the rows.
    std::wstring ShownRows()
    {
        std::wstring strRows;
        for (int r = 0; r < Grid().GetRowCount(); ++r)
            strRows += Text(0, r).substr(1, 1);
        return strRows;
    }
    std::wstring Column(int nColumn)
    {
        std::wstring strAll;
        for (int r = 0; r < Grid().GetRowCount(); ++r)
            strAll += Text(nColumn, r).substr(0, 1);
        return strAll;
    }
    // Opens column nColumn's filter menu with a click on its button and runs the steps inside it.
    void RunMenu(int nColumn, std::initializer_list<std::function<void()>> steps)
    {
        GridCellLayout layout;
        ASSERT_TRUE(Grid().CalcCellPartRects(nColumn, 0, 0, -1, nullptr, nullptr, &layout));
        ASSERT_FALSE(layout.rcDropDown.IsRectEmpty()) << "the filter cell shows its button";
        CPoint ptButton = layout.rcDropDown.CenterPoint();
        Grid().ClientToScreen(&ptButton);
        ASSERT_NO_FATAL_FAILURE(FocusGrid());
        g_steps.assign(steps.begin(), steps.end());
        StartSteps();
        ASSERT_NE(g_nTimer, 0u);
        ClickAt(ptButton);
        WindowTest::PumpUntilIdle();
    }
    // The screen centre of an item of the open root menu found by its text; (-1, -1) when missing.
    static POINT MenuItemCenter(LPCTSTR pszText)
    {
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        while (pMenu && pMenu->GetParentMenu())
            pMenu = pMenu->GetParentMenu();
        const int nIndex = pMenu ? pMenu->ItemFindByText(pszText) : -1;
        RECT rc;
        if (nIndex < 0 || !pMenu->GetItemRect(nIndex, rc))
            return {-1, -1};
        pMenu->ClientToScreen(&rc);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // The value list, null while its sub-menu is not open.
    static CVzPopupInplaceListBox* OpenList()
    {
        CVzPopupMenuWnd* pRoot = CVzPopupMenuWnd::stat_GetTrackedMenu();
        const int nIndex = pRoot ? pRoot->ItemFindByText(_T("&Value Filters")) : -1;
        auto* pMenu =
            nIndex >= 0 ? dynamic_cast<CVzPopupListBoxMenuWnd*>(pRoot->ItemGetSubMenu(nIndex)) : nullptr;
        CVzPopupInplaceListBox* pList = pMenu && pMenu->IsAlive() ? pMenu->GetListBox() : nullptr;
        return pList && pList->GetSafeHwnd() ? pList : nullptr;
    }
    static POINT EntryCenter(CVzPopupInplaceListBox& list, int nIndex)
    {
        CRect rc;
        list.GetItemRect(nIndex, rc);
        list.ClientToScreen(rc);
        return rc.CenterPoint();
    }
    // A step that lets the menu's loop run until the value list is open (its sub-menu opens on a timer).
    static std::function<void()> WaitForList(int nTries = 200)
    {
        return [nTries] {
            if (!OpenList() && nTries > 0)
                g_steps.push_front(WaitForList(nTries - 1));
        };
    }
    // The grid's window and the open menus as a PNG under the build tree: the picture spans them all
    // (a menu clamped to the screen's edge may reach past the grid's left), and the screen between
    // them, which belongs to neither, is painted white.
    void WriteScreenPicture(const std::string& name)
    {
        // The screen shows what was painted: let every window paint first.
        WindowTest::PumpUntilIdle();
        Grid().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
        std::vector<CRect> shown(1);
        ASSERT_TRUE(::GetWindowRect(m_hParent, shown[0]));
        for (CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu(); pMenu;
             pMenu = pMenu->GetParentMenu()) {
            CRect rcMenu;
            if (pMenu->GetSafeHwnd() && pMenu->IsWindowVisible() && ::GetWindowRect(pMenu->m_hWnd, rcMenu))
                shown.push_back(rcMenu);
        }
        CRect rc = shown[0];
        for (const CRect& rcShown : shown)
            rc.UnionRect(rc, rcShown);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
        for (int y = 0; y < capture.nHeight; ++y)
            for (int x = 0; x < capture.nWidth; ++x) {
                const CPoint pt(rc.left + x, rc.top + y);
                if (std::none_of(shown.begin(), shown.end(), [&](const CRect& r) { return r.PtInRect(pt); }))
                    capture.pixels[size_t(y) * size_t(capture.nWidth) + size_t(x)] = 0x00FFFFFF;
            }
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/grid/provider/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
};

TEST_F(GridHeaderFilter, AnActiveFilterHidesRowsAndResetShowsThemAgain)
{
    CTestProviderGrid& grid = MakeFilterGrid();
    int nFound = -2;
    bool bNear = false;
    EXPECT_FALSE(grid.FindHeaderFilterCell(true, -1, true, nFound, bNear)) << "no filter is active yet";
    EXPECT_EQ(nFound, 0);
    EXPECT_TRUE(bNear);

    FilterOf(1).SetCondition(Filter::kEqualTo, _T("red"));
    grid.ApplyRowFilters(0, true, true);
    EXPECT_EQ(ShownRows(), L"036");
    EXPECT_TRUE(grid.FindHeaderFilterCell(true, -1, true, nFound, bNear));
    std::vector<int> active;
    grid.GetActiveFilterColumns(0, true, active);
    EXPECT_EQ(active, std::vector<int>{1});

    // Two filters must both pass.
    FilterOf(0).SetCondition(Filter::kNotEqualTo, _T("r3c0"));
    grid.ApplyRowFilters(0, true, true);
    EXPECT_EQ(ShownRows(), L"06");

    // One that rejects everything leaves no inner rows; the reset brings all back.
    FilterOf(2).SetCondition(Filter::kBeginsWith, _T("none"));
    grid.ApplyRowFilters(0, true, true);
    EXPECT_EQ(grid.GetRowCount(), 0);
    grid.ResetHeaderFilters(true, false, false, false);
    EXPECT_EQ(ShownRows(), L"01234567");
    EXPECT_FALSE(FilterOf(1).IsFilterActive());
    EXPECT_EQ(grid.GetFocusCell(), CPoint(-1, -1));
    EXPECT_EQ(grid.GetSelectionRangeCount(), 0);
}

TEST_F(GridHeaderFilter, AnEditedValueThatFailsItsFilterHidesItsRowAtOnce)
{
    CTestProviderGrid& grid = MakeFilterGrid();
    FilterOf(1).SetCondition(Filter::kNotEqualTo, _T("gone"));
    grid.ApplyRowFilters(0, true, true);
    ASSERT_EQ(grid.GetRowCount(), kRows);
    grid.SetFocusCell(nullptr, CPoint(1, 2), false, false, true, true);
    Script([] {
        PostChars(_T("gone"));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_EQ(ShownRows(), L"0134567");
    // A value that still passes changes nothing.
    grid.SetFocusCell(nullptr, CPoint(1, 0), false, false, true, true);
    Script([] {
        PostChars(_T("kept"));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 0));
    EXPECT_EQ(ShownRows(), L"0134567");
    EXPECT_EQ(Text(1, 0), L"kept");
}

TEST_F(GridHeaderFilter, FilterStatesGoToAnArchiveAndBack)
{
    CTestProviderGrid& grid = MakeFilterGrid();
    FilterOf(1).SetCondition(Filter::kEqualTo, _T("blue"));
    const std::vector<BYTE> bytes =
        StoredBytes([&](CArchive& ar) { EXPECT_TRUE(grid.SerializeRowFilters(ar, true, 0, true, false)); });
    ASSERT_GE(bytes.size(), 24u);
    const DWORD* pHead = reinterpret_cast<const DWORD*>(bytes.data());
    EXPECT_EQ(std::vector<DWORD>(pHead, pHead + 6), (std::vector<DWORD>{0, 4, 0, 1, 2, 3}));

    FilterOf(1).ResetFilter();
    LoadFromBytes(bytes,
                  [&](CArchive& ar) { EXPECT_TRUE(grid.SerializeRowFilters(ar, true, 0, true, false)); });
    EXPECT_EQ(FilterOf(1).GetCondition(Filter::kEqualTo), CString(_T("blue")));
    EXPECT_EQ(ShownRows(), L"25") << "loading applies the filters";

    // Another set of filter cells: refused before any state changes.
    grid.ResetHeaderFilters(true, true, true, true);
    CVzGridCellHeader plain;
    plain.SetDataProvider(grid.GetDataProvider());
    plain.SetExtent(90, 0);
    ASSERT_TRUE(grid.RangeAssignCells(3, 0, &plain, 1, 1, 0, -1, false));
    LoadFromBytes(bytes,
                  [&](CArchive& ar) { EXPECT_FALSE(grid.SerializeRowFilters(ar, true, 0, true, false)); });
    EXPECT_FALSE(FilterOf(1).IsFilterActive());
    EXPECT_EQ(grid.GetRowCount(), kRows);
    bool bThrown = false;
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { grid.SerializeRowFilters(ar, true, 0, true, true); });
    } catch (CException* pException) {
        bThrown = true;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown) << "with the throw flag the mismatch raises";
    // An outer row that does not exist.
    LoadFromBytes(bytes,
                  [&](CArchive& ar) { EXPECT_FALSE(grid.SerializeRowFilters(ar, true, 1, true, false)); });
}

TEST_F(GridHeaderFilter, TheValueListUnchecksAValueAndTheRowsGoAtOnce)
{
    CTestProviderGrid& grid = MakeFilterGrid();
    std::vector<std::wstring> entries;
    int nRowsWhileOpen = -1;
    RunMenu(1, {[&] { ClickAt(MenuItemCenter(_T("&Value Filters"))); }, WaitForList(),
                [&] {
                    CVzPopupInplaceListBox* pList = OpenList();
                    ASSERT_NE(pList, nullptr) << "the value list opened";
                    for (int i = 0; i < pList->GetCount(); ++i) {
                        CString strEntry;
                        pList->GetText(i, strEntry);
                        entries.push_back(LPCWSTR(strEntry));
                    }
                    ClickAt(EntryCenter(*pList, 1));
                },
                [&] {
                    nRowsWhileOpen = grid.GetRowCount();
                    WriteScreenPicture("header_filter_open");
                    SendKeys({VK_ESCAPE});
                },
                [] { SendKeys({VK_ESCAPE}); }});
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"(Show All)", L"blue", L"green", L"red"}));
    EXPECT_EQ(nRowsWhileOpen, 6) << "the blue rows went while the list was open";
    EXPECT_EQ(ShownRows(), L"013467");
    EXPECT_TRUE(FilterOf(1).IsFilterActive());
    EXPECT_FALSE(FilterOf(1).GetFilterFlags() & Filter::kShowAll);
    EXPECT_EQ(FilterOf(1).GetSelectedValues().GetCount(), 2);
    WritePicture("header_filter_active");

    // Opened again, the hidden value is still on offer; checking it shows everything again.
    bool bBlueUnchecked = false, bShowAllUnchecked = false;
    RunMenu(1, {[&] { ClickAt(MenuItemCenter(_T("&Value Filters"))); }, WaitForList(),
                [&] {
                    CVzPopupInplaceListBox* pList = OpenList();
                    ASSERT_NE(pList, nullptr);
                    ASSERT_EQ(pList->GetCount(), 4);
                    bShowAllUnchecked = pList->GetItemData(0) == 0;
                    bBlueUnchecked = pList->GetItemData(1) == 0;
                    ClickAt(EntryCenter(*pList, 1));
                },
                [] { SendKeys({VK_ESCAPE}); }, [] { SendKeys({VK_ESCAPE}); }});
    EXPECT_TRUE(bShowAllUnchecked);
    EXPECT_TRUE(bBlueUnchecked);
    EXPECT_EQ(ShownRows(), L"01234567");
    EXPECT_FALSE(FilterOf(1).IsFilterActive());
}

TEST_F(GridHeaderFilter, SortAndClearCommandsOfTheMenu)
{
    CTestProviderGrid& grid = MakeFilterGrid();
    std::wstring strClearText;
    RunMenu(1, {[&] {
                CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
                ASSERT_NE(pMenu, nullptr);
                const int nClear = pMenu->ItemFindByCmdID(Filter::kCmdClearFilter);
                ASSERT_GE(nClear, 0);
                strClearText = LPCWSTR(pMenu->ItemGetText(nClear));
                // Each command shows the toolkit's bitmap of its id.
                for (const UINT nCmdId :
                     {Filter::kCmdSortAscending, Filter::kCmdSortDescending, Filter::kCmdClearFilter}) {
                    const int nItem = pMenu->ItemFindByCmdID(nCmdId);
                    ASSERT_GE(nItem, 0) << nCmdId;
                    const SIZE size = pMenu->ItemGetIcon(nItem).GetSize();
                    EXPECT_EQ(size.cx, 16) << nCmdId;
                    EXPECT_EQ(size.cy, 16) << nCmdId;
                }
                WriteScreenPicture("header_filter_menu_commands");
                ClickAt(MenuItemCenter(_T("S&ort Z to A")));
            }});
    EXPECT_EQ(strClearText, L"&Clear Filter From Column B");
    EXPECT_EQ(Column(1), L"rrrgggbb");
    EXPECT_TRUE(FilterOf(1).GetStyle() & kVzCellStyleSortDescending);

    FilterOf(1).SetCondition(Filter::kContains, _T("e"));
    grid.ApplyRowFilters(0, true, true);
    ASSERT_EQ(Column(1), L"rrrgggbb") << "every colour has an e";
    FilterOf(1).SetCondition(Filter::kContains, _T("d"));
    grid.ApplyRowFilters(0, true, true);
    ASSERT_EQ(grid.GetRowCount(), 3);
    RunMenu(1, {[&] { ClickAt(MenuItemCenter(_T("&Clear Filter From Column B"))); }});
    EXPECT_EQ(grid.GetRowCount(), kRows);
    EXPECT_FALSE(FilterOf(1).IsFilterActive());

    // The menu sorts from the top rows only with the bit it shares with the bottom rows: the top rows'
    // own bit alone offers no sort items.
    ASSERT_TRUE(grid.GetGridStyle() & CVzGridWnd::kSortByTopRows);
    grid.ModifyGridStyle(0, CVzGridWnd::kSortByBottomRows, false);
    int nSortItems = -1;
    RunMenu(1, {[&] {
                CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
                nSortItems = pMenu && pMenu->ItemFindByCmdID(Filter::kCmdSortAscending) >= 0 ? 1 : 0;
                SendKeys({VK_ESCAPE});
            }});
    EXPECT_EQ(nSortItems, 0);
}

} // namespace

namespace {

TEST_F(GridHeaderFilter, OfferedValuesAreReloadedAndHiddenHeadersLeaveThePrint)
{
    CTestProviderGrid& grid = MakeFilterGrid();
    FilterOf(1).ModifyFilterFlags(0, Filter::kCollectValues);
    FilterOf(1).GetOfferedValues().InsertSortedUnique(_T("stale"));
    EXPECT_TRUE(grid.ReloadOuterRowFilterValues(1, true, 0));
    const CVzSortedStringArray& offered = FilterOf(1).GetOfferedValues();
    ASSERT_EQ(offered.GetCount(), 3);
    EXPECT_EQ(offered.GetAt(0), CString(_T("blue")));
    EXPECT_EQ(offered.GetAt(2), CString(_T("red")));
    // Collecting adds to the list it is given; only the reload empties it first.
    CVzSortedStringArray collected;
    collected.InsertSortedUnique(_T("amber"));
    CVzGridWnd::CollectColumnTexts(collected, grid, 1);
    ASSERT_EQ(collected.GetCount(), 4);
    EXPECT_EQ(collected.GetAt(0), CString(_T("amber")));
    EXPECT_EQ(collected.GetAt(1), CString(_T("blue")));
    collected.RemoveAll();
    CVzGridWnd::CollectRowTexts(collected, grid, 0);
    EXPECT_GE(collected.Find(kColours[0]), 0);
    // -1 reloads every column; a grid without inner columns reloads nothing.
    EXPECT_TRUE(grid.ReloadOuterRowFilterValues(-1, true, 0));
    EXPECT_EQ(FilterOf(3).GetOfferedValues().GetCount(), kRows);
    EXPECT_FALSE(grid.ReloadOuterRowFilterValues(0, true, 1)) << "no such outer row";

    EXPECT_TRUE(grid.IsColumnPrintable(2, false));
    FilterOf(2).ModifyStyleEx1000(true);
    EXPECT_FALSE(grid.IsColumnPrintable(2, false));
    EXPECT_TRUE(grid.IsColumnPrintable(2, true)) << "skip answers true";
}

// A grid without data adds nothing to the value list, and says so as a success.
TEST(GridHeaderFilterValues, AGridWithoutDataAddsNothing)
{
    CVzGridWnd grid;
    for (const bool bColumn : {true, false}) {
        CVzSortedStringArray values;
        values.InsertSortedUnique(_T("kept"));
        EXPECT_TRUE(bColumn ? grid.CollectColumnValues(values, 0) : grid.CollectRowValues(values, 0)) << bColumn;
        EXPECT_EQ(values.GetCount(), 1) << bColumn;
    }
}

// Where no layered shadow can be shown the menu goes without one rather than with a painted one.
TEST(GridHeaderFilterMenuFlags, NoShadowWithoutALayeredOne)
{
    for (const bool bLayered : {true, false}) {
        const DWORD dwFlags = Filter::stat_GetFilterMenuTrackFlags(bLayered);
        EXPECT_EQ((dwFlags & CVzPopupMenuWnd::TPMX_NO_SHADOW) != 0, !bLayered) << bLayered;
        EXPECT_TRUE(dwFlags & CVzPopupMenuWnd::TPMX_MODAL) << bLayered;
        EXPECT_TRUE(dwFlags & CVzPopupMenuWnd::TPMX_NO_DELIVERY) << bLayered;
    }
}

} // namespace
