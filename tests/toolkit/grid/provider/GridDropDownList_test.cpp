// A cell's answers to its drop-down list: the chosen entry becomes the cell's text (an equal one
// only when the cell asks for it), and the list is sized to its entries against the cell.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/model/VzGridCellPopupForwarders.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// A pop-up menu window with a known frame and shadow, to host a list.
class CFramedMenu : public CVzPopupMenuWnd
{
public:
    // The four sides differ, so a mix-up of sides shows in the result: left and right take 5 + 11
    // = 16 pixels of width, and the shadow another 4.
    static constexpr RECT kBorders = {5, 7, 11, 13};
    static constexpr int kShadow = 4;
    void ApplyBorderMetrics(RECT& rcMargins) override { rcMargins = kBorders; }
    int GetShadowSize() override { return kShadow; }
};

// A theme that notes the DC its check boxes are painted into.
class CCheckDcTheme : public CVzPaintManager
{
public:
    void PaintCheckButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data) override
    {
        // The DC is noted first, then the base class paints as usual, so the recording does not
        // alter the picture.
        m_hBoxDc = dc.GetSafeHdc();
        CVzPaintManager::PaintCheckButtonBox(dc, data);
    }
    // Null until a check box is painted; a test sets it back to null before a paint it wants to
    // observe.
    HDC m_hBoxDc = nullptr;
};

// Gives the work area, without the taskbar, of the monitor that holds the window or lies nearest
// to it. The list's width limit is compared with this and not with the full screen.
CRect WorkAreaOf(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(rc);
    MONITORINFO monitor = {sizeof(monitor)};
    EXPECT_TRUE(::GetMonitorInfo(::MonitorFromRect(rc, MONITOR_DEFAULTTONEAREST), &monitor));
    return CRect(monitor.rcWork);
}

class GridDropDownList : public ProviderGridFixture
{
protected:
    // A list of the given entries beside the grid (or in the given parent), measured through the cell.
    CVzPopupInplaceListBox& MakeList(GridCellEventInfo& info, std::initializer_list<LPCTSTR> entries,
                                     CWnd* pParent = nullptr)
    {
        auto* pList = new CVzPopupInplaceListBox;
        // The hook and its cookie are in place before the window is created and filled, so that
        // measuring can go through the cell from the first entry on. The cookie is the address of
        // the caller's info, which therefore has to outlive the list's window.
        pList->m_pMeasureItemHook = CVzGridCell::stat_PopupListEventForwarders.pfnListMeasureItem;
        pList->m_pItemHookCookie = &info;
        EXPECT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags, CRect(0, 0, 120, 80),
                                  pParent ? pParent : &Grid(), CVzPopupInplaceListBox::kControlId));
        for (LPCTSTR pszEntry : entries)
            pList->AddString(pszEntry);
        return *pList;
    }
    // Describes a drop-down event on the given cell. The caller owns the returned object. The
    // cell's rectangle is copied into it here, so a column must get its width before this call.
    GridCellEventInfo* MakeInfo(int nColumn, int nRow)
    {
        GridCellPlace place;
        place.pGrid = &Grid();
        place.nColumn = nColumn;
        place.nRow = nRow;
        EXPECT_TRUE(Grid().GetCellRects(nColumn, nRow, 0, 0, &place.rcCell));
        return new GridCellEventInfo(Grid().GetCell(nColumn, nRow), GridCellEventInfo::kEventDropDown,
                                     place.rcCell, place);
    }
};

TEST_F(GridDropDownList, TheChosenEntryBecomesTheCellsText)
{
    CTestProviderGrid& grid = MakeGrid();
    std::unique_ptr<GridCellEventInfo> pInfo(MakeInfo(1, 2));
    // Constructing the info makes it the current one; the end of the test checks that deleting it
    // clears that again.
    EXPECT_EQ(GridCellEventInfo::stat_GetCurrent(), pInfo.get());
    CVzPopupInplaceListBox& list = MakeList(*pInfo, {_T("low"), _T("r2c1"), _T("high")});
    CVzGridCell* pCell = grid.GetCell(1, 2);

    // Entry 1 is "r2c1", the very text that the cell in column 1, row 2 already holds.
    list.SetCurSel(1);
    pCell->OnListSelEnd(list, *pInfo);
    // The choice is recorded in the info even though the text, being equal, is not stored again.
    EXPECT_TRUE(pInfo->nOptions & GridCellEventInfo::kChosen);
    EXPECT_EQ(pInfo->nChosen, 1);
    EXPECT_EQ(grid.m_nValueChanges, 0) << "an equal text changes nothing";

    list.SetCurSel(2);
    pCell->OnListSelEnd(list, *pInfo);
    EXPECT_EQ(Text(1, 2), L"high");
    EXPECT_EQ(grid.m_nValueChanges, 1);

    // The selection is still entry 2 and the cell already reads "high", so only this style can
    // make the next call count as a change, taking the count from 1 to 2.
    pCell->ModifyStyleEx(kVzCellStyleExApplyEqualChoice, 0);
    pCell->OnListSelEnd(list, *pInfo);
    EXPECT_EQ(grid.m_nValueChanges, 2) << "the cell asked for equal choices too";
    // The list goes first, because its cookie still points at the info released on the next line.
    list.DestroyWindow();
    pInfo.reset();
    EXPECT_EQ(GridCellEventInfo::stat_GetCurrent(), nullptr);
}

TEST_F(GridDropDownList, TheListIsSizedToItsEntriesAgainstTheCell)
{
    CTestProviderGrid& grid = MakeGrid();
    // The extent of the top outer cell is the width of column 1. It is set before MakeInfo, which
    // copies the cell's rectangle.
    grid.GetTopOuterCell(1, 0)->SetExtent(300, 0);
    std::unique_ptr<GridCellEventInfo> pInfo(MakeInfo(1, 2));
    CVzPopupInplaceListBox& list = MakeList(*pInfo, {_T("a"), _T("bb"), _T("ccc")});
    // Zeroed, so a width above 12 below can only come from the cell's own measuring of entry 2,
    // "ccc".
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_LISTBOX;
    measure.itemID = 2;
    pInfo->pCell->MeasureListItem(list, *pInfo, &measure);
    EXPECT_GT(measure.itemWidth, 12u);
    const int nEntryHeight = int(measure.itemHeight);

    // Three entries in a 300-pixel cell open as wide as the cell, as high as the entries.
    const CSize size = pInfo->pCell->AdjustListSize(list, *pInfo);
    EXPECT_EQ(size.cx, 300);
    EXPECT_EQ(size.cy, 3 * nEntryHeight);
    // At most as wide as the cell, and no longer at least: as narrow as the entries.
    pInfo->nOptions =
        GridCellEventInfo::kFitWidth | GridCellEventInfo::kFitHeight | GridCellEventInfo::kAtMostCellWidth;
    EXPECT_LT(pInfo->pCell->AdjustListSize(list, *pInfo).cx, 100);
    list.DestroyWindow();
}

TEST_F(GridDropDownList, AListInAPopupMenuLeavesRoomForTheMenusFrameAndShadow)
{
    MakeGrid();
    std::unique_ptr<GridCellEventInfo> pInfo(MakeInfo(1, 2));
    CFramedMenu menu;
    ASSERT_TRUE(
        menu.CreateEx(0, AfxRegisterWndClass(0), _T("menu"), WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    // One entry wider than the screen.
    const CString strWide(_T('W'), 2000);
    CVzPopupInplaceListBox& list = MakeList(*pInfo, {strWide, _T("entry")}, &menu);
    // With the fit flags alone the cell's width is no bound, so the limit that remains is the
    // screen. On a work area 1920 pixels wide, the expected list is 1920 - 5 - 11 - 4 = 1900.
    pInfo->nOptions = GridCellEventInfo::kFitWidth | GridCellEventInfo::kFitHeight;
    const CSize size = pInfo->pCell->AdjustListSize(list, *pInfo);
    EXPECT_EQ(size.cx, WorkAreaOf(Grid()).Width() - 5 - 11 - CFramedMenu::kShadow);
    list.DestroyWindow();
    menu.DestroyWindow();
}

TEST_F(GridDropDownList, AFilterValueShowsItsOwnColoursAndIsDrawnOffScreen)
{
    MakeGrid();
    auto* pTheme = new CCheckDcTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    // The destructor puts the default theme back on any way out of the test, a failed ASSERT
    // included, so later tests do not paint with this one. Being declared before the filter, the
    // info and the surfaces, it runs after they are gone.
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    CVzGridCellHeaderFilter filter;
    std::unique_ptr<GridCellEventInfo> pInfo(MakeInfo(1, 2));
    // The filter cell is a local that is not in the grid. The info was made for a grid cell and is
    // pointed at the filter here, so the list's measure hook works through the filter too.
    pInfo->pCell = &filter;
    CVzPopupInplaceListBox& list = MakeList(*pInfo, {_T("(Show All)"), _T("red"), _T("blue")});
    constexpr COLORREF kOwnBack = RGB(20, 120, 220), kOwnText = RGB(200, 10, 30);
    // Entry 1, "red", gets a back and a text colour of its own; the loop below draws this entry
    // alone.
    list.SetItemBkColor(1, kOwnBack);
    list.SetItemTextColor(1, kOwnText);

    struct Row
    {
        UINT nState;
        bool bOwnColours;
    };
    // The same entry is drawn plain and then selected. Its own colours must show in the first case
    // and give way to the selection's in the second.
    for (const Row row : {Row{0, true}, Row{ODS_SELECTED, false}}) {
        PaintTest::Surface surface(160, 20);
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.itemID = 1;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = row.nState;
        draw.hDC = surface.Dc().GetSafeHdc();
        draw.rcItem = {0, 0, 160, 20};
        // Cleared for each round, or the DC noted in the first would let the second pass without a
        // check box being painted.
        pTheme->m_hBoxDc = nullptr;
        filter.PaintListItem(list, *pInfo, &draw);
        EXPECT_NE(pTheme->m_hBoxDc, nullptr);
        EXPECT_NE(pTheme->m_hBoxDc, draw.hDC) << "the check box is drawn into the buffer";
        // The pixel at x = 150 of 160 lies near the right end, well past the short text, so it
        // shows the entry's background.
        EXPECT_EQ(surface.Pixel(150, 10) == kOwnBack, row.bOwnColours) << row.nState;
        bool bOwnText = false;
        // Searches the band where the text stands for one pixel of exactly the entry's text colour
        // and stops at the first hit. One hit is enough, as the strokes' edges may be blended.
        for (int x = 20; x < 80 && !bOwnText; ++x)
            for (int y = 2; y < 18 && !bOwnText; ++y)
                bOwnText = surface.Pixel(x, y) == kOwnText;
        EXPECT_EQ(bOwnText, row.bOwnColours) << row.nState;
    }
    list.DestroyWindow();
}

TEST_F(GridDropDownList, AFilterValueIsTheEntryWithItsCheckBoxAndFourPixels)
{
    MakeGrid();
    CVzGridCellHeader header;
    CVzGridCellHeaderFilter filter;
    std::unique_ptr<GridCellEventInfo> pInfo(MakeInfo(1, 2));
    CVzPopupInplaceListBox& list = MakeList(*pInfo, {_T("(Show All)"), _T("a longer value")});
    const CSize check = filter.MeasureCheckInDC(&Grid(), nullptr);
    for (UINT nItem : {0u, 1u}) {
        MEASUREITEMSTRUCT entry = {ODT_LISTBOX, 0, nItem};
        // The entry is measured twice, and the info has to name the cell that measures: first a
        // plain header for the bare entry, then the filter for the entry with its check box.
        pInfo->pCell = &header;
        header.MeasureListItem(list, *pInfo, &entry);
        MEASUREITEMSTRUCT value = {ODT_LISTBOX, 0, nItem};
        pInfo->pCell = &filter;
        filter.MeasureListItem(list, *pInfo, &value);
        // With a bare entry 50 pixels wide and a check box of 13, the filter must report 50 + 13 +
        // 4 = 67.
        EXPECT_EQ(value.itemWidth, entry.itemWidth + UINT(check.cx) + 4u) << "item " << nItem;
        // The taller of the two decides: a text 16 high beside a box of 13 gives 16, beside a box
        // of 20 it gives 20.
        EXPECT_EQ(value.itemHeight, std::max(entry.itemHeight, UINT(check.cy))) << "item " << nItem;
    }
    list.DestroyWindow();
}

TEST_F(GridDropDownList, PictureOfAnOpenList)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.GetCell(2, 3)->ModifyStyle(kVzCellStyleDropDown, 0);
    std::unique_ptr<GridCellEventInfo> pInfo(MakeInfo(2, 3));
    CVzPopupInplaceListBox& list = MakeList(*pInfo, {_T("Modbus RTU"), _T("QJ-Bus"), _T("I2C bridge")});
    // Hands the drawing of entries to the cell. The lambda captures nothing and finds the cell
    // through the cookie, which MakeList set to the info.
    list.m_pDrawItemHook = [](CVzPopupInplaceListBox& owner, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw) {
        GridCellEventInfo& info = *static_cast<GridCellEventInfo*>(pCookie);
        info.pCell->PaintListItem(owner, info, pDraw);
        return true;
    };
    // With entry 1 selected and entry 2 disabled, the picture shows a plain, a selected and a
    // disabled entry at once.
    list.EnableItem(2, false);
    list.SetCurSel(1);
    const CSize size = pInfo->pCell->AdjustListSize(list, *pInfo);
    list.SetWindowPos(&CWnd::wndTop, pInfo->rcCell.left, pInfo->rcCell.bottom, size.cx, size.cy + 2,
                      SWP_SHOWWINDOW);
    WritePicture("open_drop_down");
    list.DestroyWindow();
}

} // namespace
