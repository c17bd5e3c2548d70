// Colour cells in a grid paint their colour as a swatch beside the text, a glyph swatch without a
// colour (pictured as colour_swatch.png); choosing with the colour dialog: the ellipsis button opens it on the cell's
// colour, OK stores the choice and tells the grid, Cancel changes nothing; the drop-down's colour menu
// opens it through its custom-colour button ("More colours"). The dialog and the menu are driven inside
// their own modal loops by a thread timer, the menu's button with real input.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/color/VzColorDlg.h"
#include "toolkit/grid/cells/colors/VzGridCellColor.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"

namespace {

// What the timer does inside the modal loops: press the menu's custom-colour button when a colour menu
// is open, then answer the colour dialog once it is active.
struct ColorScript
{
    static inline COLORREF s_clrOpenedWith = 0;
    static inline LPCTSTR s_pszRed = nullptr;
    static inline bool s_bPressCustom = false;
    static inline bool s_bOk = true;

    static void Start(LPCTSTR pszRed, bool bOk, bool bPressCustom)
    {
        s_clrOpenedWith = COLORREF(-1);
        s_pszRed = pszRed;
        s_bOk = bOk;
        s_bPressCustom = bPressCustom;
        ::SetTimer(nullptr, 0, 50, OnTimer);
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        if (s_bPressCustom) {
            auto* pMenu = dynamic_cast<CVzPopupColorMenuWnd*>(CVzPopupMenuWnd::GetSite().GetTopMenu());
            if (pMenu == nullptr || pMenu->GetSafeHwnd() == nullptr)
                return;
            CRect rcClient;
            pMenu->GetClientRect(&rcClient);
            for (int y = rcClient.bottom - 1; y >= 0; --y) {
                if (pMenu->HitTestColorGrid({rcClient.Width() / 2, y}) == CVzPopupColorMenuWnd::kHotCustomButton) {
                    POINT pt = {rcClient.Width() / 2, y};
                    pMenu->ClientToScreen(&pt);
                    WindowTest::QueueMouse(pt);
                    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
                    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
                    s_bPressCustom = false;
                    return;
                }
            }
            return;
        }
        auto* pDialog = dynamic_cast<CVzColorDlg*>(CWnd::FromHandlePermanent(::FindWindowW(L"#32770", L"Select color ...")));
        if (pDialog == nullptr)
            return;
        ::KillTimer(nullptr, nTimer);
        s_clrOpenedWith = pDialog->m_clrNew;
        pDialog->m_wndEdits[0].SetWindowText(s_pszRed);
        pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(s_bOk ? IDOK : IDCANCEL, BN_CLICKED), 0);
    }
};

class GridColorCell : public ProviderGridFixture
{
protected:
    CVzGridCellColor& PlaceColorCell(int nColumn, int nRow, COLORREF colour)
    {
        CVzGridCellColor cell(nullptr, colour);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        return static_cast<CVzGridCellColor&>(*Grid().GetCell(nColumn, nRow));
    }
    GridCellPlace Place(int nColumn, int nRow)
    {
        GridCellPlace place;
        EXPECT_TRUE(Grid().MakeCellPlace(nColumn, nRow, 0, 0, place));
        return place;
    }
};

} // namespace

TEST_F(GridColorCell, TheSwatchShowsTheColourBesideTheText)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.GetTopOuterCell(1, 0)->SetExtent(160, 0);
    const COLORREF colour = RGB(20, 120, 200);
    PlaceColorCell(1, 2, colour);
    PlaceColorCell(1, 3, RGB(200, 40, 40)).SetColorUndefined();
    PlaceColorCell(1, 4, RGB(250, 200, 40));
    WindowTest::PumpUntilIdle();
    struct Row
    {
        int nRow;
        bool bColour;
    };
    for (const Row& row : {Row{2, true}, Row{3, false}}) {
        GridCellLayout layout;
        ASSERT_TRUE(grid.CalcCellPartRects(1, row.nRow, 0, 0, nullptr, nullptr, &layout));
        ASSERT_EQ(layout.rcIcon.Size(), CSize(20, 13)) << "row " << row.nRow << ": the swatch's room";
        CRect rcCell;
        ASSERT_TRUE(grid.GetCellRects(1, row.nRow, 0, 0, &rcCell));
        EXPECT_EQ(layout.rcIcon.left - rcCell.left, 3) << "the swatch keeps 3 pixels on its left";
        EXPECT_GT(layout.rcText.left, layout.rcIcon.right - 1) << "the text stands right of the swatch";
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(grid.m_hWnd, capture, TRUE));
        const CPoint ptInside(layout.rcIcon.left + 3, layout.rcIcon.top + 2);
        EXPECT_EQ(row.bColour, capture.Pixel(ptInside.x, ptInside.y) == colour) << "row " << row.nRow;
        EXPECT_EQ(capture.Pixel(layout.rcIcon.left, layout.rcIcon.top), RGB(0, 0, 0)) << "the swatch's frame";
    }
    WritePicture("colour_swatch");
}

TEST_F(GridColorCell, TheEllipsisOpensTheDialogOnTheColourAndOkStoresTheChoice)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellColor& cell = PlaceColorCell(2, 3, RGB(10, 20, 30) | 0x7F000000);
    GridCellPlace place = Place(2, 3);
    ColorScript::Start(_T("250"), true, false);
    cell.OnButtonPressed(place, kVzCellButtonEllipsis, place.rcCell);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(ColorScript::s_clrOpenedWith, RGB(10, 20, 30)) << "without the top byte";
    EXPECT_EQ(cell.GetColor(), RGB(250, 20, 30));
    EXPECT_EQ(grid.m_nValueChanges, 1);

    ColorScript::Start(_T("7"), false, false);
    cell.OnButtonPressed(place, kVzCellButtonEllipsis, place.rcCell);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(cell.GetColor(), RGB(250, 20, 30)) << "Cancel keeps the colour";
    EXPECT_EQ(grid.m_nValueChanges, 1);
}

TEST_F(GridColorCell, TheMenusCustomColourButtonOpensTheDialog)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellColor& cell = PlaceColorCell(1, 2, RGB(0, 128, 0));
    ColorScript::Start(_T("99"), true, true);
    EXPECT_TRUE(cell.TrackDropDown(Place(1, 2)));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(ColorScript::s_clrOpenedWith, RGB(0, 128, 0));
    EXPECT_EQ(cell.GetColor(), RGB(99, 128, 0));
    EXPECT_EQ(grid.m_nValueChanges, 1);
    EXPECT_EQ(CVzGridCell::stat_GetDropDownCell(), nullptr);
}
