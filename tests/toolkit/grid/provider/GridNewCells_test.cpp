// Picture, progress, font and up-down cells in a visible grid: they paint among text cells (pictured
// as new_cells.png), the weight cell's up button steps it under a real click and stops at 900, and the
// font cell's ellipsis runs the font dialog, which offers colours only when the cell has one. The
// dialog is answered from a thread timer inside its modal loop.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/cells/choices/VzGridCellFont.h"
#include "toolkit/grid/cells/graphics/VzGridCellPicture.h"
#include "toolkit/grid/cells/graphics/VzGridCellPictureRef.h"
#include "toolkit/grid/cells/graphics/VzGridCellProgress.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDownColorPart.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDownFontWeight.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDownRectPart.h"

#include <dlgs.h>

namespace {

// Answers the font dialog once it shows: notes whether it offers colours, then clicks OK or Cancel with
// real input, which the dialog's own loop takes.
struct FontDialogScript
{
    static inline bool s_bOk = true;
    static inline bool s_bSeen = false;
    static inline bool s_bOffersColours = false;

    static void Start(bool bOk)
    {
        s_bOk = bOk;
        s_bSeen = false;
        s_bOffersColours = false;
        ::SetTimer(nullptr, 0, 50, OnTimer);
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        const HWND hDialog = ::FindWindowW(L"#32770", nullptr);
        // The dialog box shows itself only once its loop first runs idle; its controls are hidden
        // until then.
        if (hDialog == nullptr || ::GetDlgItem(hDialog, cmb1) == nullptr || !::IsWindowVisible(hDialog))
            return;
        ::KillTimer(nullptr, nTimer);
        s_bSeen = true;
        const HWND hColours = ::GetDlgItem(hDialog, cmb4);
        s_bOffersColours = hColours != nullptr && ::IsWindowVisible(hColours);
        RECT rcButton;
        ::GetWindowRect(::GetDlgItem(hDialog, s_bOk ? IDOK : IDCANCEL), &rcButton);
        const POINT pt = {(rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2};
        WindowTest::QueueMouse(pt);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    }
};

class GridNewCells : public ProviderGridFixture
{
protected:
    template <class TCell> TCell& Place(int nColumn, int nRow, const TCell& cell)
    {
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        return static_cast<TCell&>(*Grid().GetCell(nColumn, nRow));
    }
    // A real click on the screen point; the press runs the cell button's loop, which takes the
    // release queued behind it.
    static void Click(POINT pt)
    {
        WindowTest::SendMouse(pt);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    }
    // The screen centre of a button part of the cell, from the grid's layout of it.
    POINT ButtonCentre(int nColumn, int nRow, CRect GridCellLayout::*pPart)
    {
        GridCellLayout layout;
        EXPECT_TRUE(Grid().CalcCellPartRects(nColumn, nRow, 0, 0, nullptr, nullptr, &layout));
        EXPECT_FALSE((layout.*pPart).IsRectEmpty());
        CPoint pt = (layout.*pPart).CenterPoint();
        Grid().ClientToScreen(&pt);
        return pt;
    }
    GridCellPlace PlaceOf(int nColumn, int nRow)
    {
        GridCellPlace place;
        EXPECT_TRUE(Grid().MakeCellPlace(nColumn, nRow, 0, 0, place));
        return place;
    }

    CVzBitmap m_shared;
};

TEST_F(GridNewCells, PaintAmongTextCells)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellPicture picture;
    CVzBitmap& image = *picture.GetBitmap();
    ASSERT_TRUE(image.CreateFilled(RGB(250, 200, 40), {32, 16}));
    image.FillGradient(RGB(30, 90, 200), RGB(250, 200, 40), false, CRect(0, 0, 32, 16), 32);
    picture.SetDrawMode(CVzGridCellPictureBase::kDrawFit);
    Place(0, 0, picture);
    picture.SetDrawMode(CVzGridCellPictureBase::kDrawNatural);
    picture.ModifyStyle(kVzCellStyleAlignCenter, kVzCellStyleAlignHorzMask);
    Place(1, 0, picture);
    ASSERT_TRUE(m_shared.CreateFilled(RGB(200, 40, 40), {12, 12}));
    Place(2, 0, CVzGridCellPictureRef(nullptr, &m_shared));

    CVzGridCellProgress progress;
    progress.SetPos(60);
    progress.SetTextMode(CVzGridCellProgress::kTextPercent);
    Place(0, 1, progress);
    progress.SetBarColors(RGB(0, 150, 0), RGB(160, 230, 160));
    progress.SetTextColors(RGB(0, 0, 0), RGB(255, 255, 255));
    progress.SetText(_T("Load"), false);
    progress.SetTextMode(CVzGridCellProgress::kTextOwnAndPercent);
    Place(1, 1, progress);
    progress.SetBarFlags(CVzGridCellProgress::kBarReversed);
    progress.SetBarColors(RGB(200, 60, 0), RGB(200, 60, 0));
    progress.SetTextMode(CVzGridCellProgress::kTextPosition);
    Place(2, 1, progress);

    CVzGridCellFont font;
    LOGFONT logFont = {}, old;
    lstrcpyn(logFont.lfFaceName, _T("Tahoma"), LF_FACESIZE);
    logFont.lfHeight = -13;
    font.SetLogFont(old, logFont);
    Place(0, 2, font);
    grid.GetTopOuterCell(0, 0, RUNTIME_CLASS(CVzGridCellHeader))->SetExtent(120, 0);
    Place(1, 2, CVzGridCellUpDownFontWeight());
    CVzGridCellUpDownColorPart red;
    red.SetComponent(CVzGridCellUpDownColorPart::kComponentRed);
    red.SetText(_T("200"), false);
    Place(2, 2, red);
    CVzGridCellUpDownRectPart top;
    top.SetPartKind(CVzGridCellUpDownRectPart::kPartTop);
    top.SetText(_T("12"), false);
    Place(3, 2, top);
    grid.SetFocusCell(nullptr, CPoint(3, 4), false, false, true, true);
    WritePicture("new_cells");

    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(grid.m_hWnd, capture, TRUE));
    CRect rcBar;
    ASSERT_TRUE(grid.GetCellRects(2, 1, 0, 0, &rcBar));
    EXPECT_EQ(RGB(200, 60, 0), capture.Pixel(rcBar.right - 6, rcBar.CenterPoint().y)) << "reversed: filled from the right";
    EXPECT_NE(RGB(200, 60, 0), capture.Pixel(rcBar.left + 30, rcBar.CenterPoint().y));
    CRect rcShared;
    ASSERT_TRUE(grid.GetCellRects(2, 0, 0, 0, &rcShared));
    EXPECT_EQ(RGB(200, 40, 40), capture.Pixel(rcShared.left + 6, rcShared.CenterPoint().y));
}

TEST_F(GridNewCells, TheWeightsUpButtonStepsUnderAClickAndStopsAtTheTop)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellUpDownFontWeight weight;
    weight.SetText(_T("899"), false);
    CVzGridCellUpDownFontWeight& cell = Place(1, 2, weight);
    grid.SetFocusCell(nullptr, CPoint(1, 2), false, false, true, true);
    WindowTest::PumpUntilIdle();
    const POINT pt = ButtonCentre(1, 2, &GridCellLayout::rcUp);
    Click(pt);
    EXPECT_EQ(L"900", Text(1, 2));
    EXPECT_EQ(1, grid.m_nValueChanges);
    Click(pt);
    EXPECT_EQ(L"900", Text(1, 2));
    EXPECT_EQ(1, grid.m_nValueChanges) << "the second press finds the up button disabled";
    GridCellButtonInfo info;
    EXPECT_TRUE(cell.QueryButtonInfo(kVzCellButtonUp, PlaceOf(1, 2), info));
    EXPECT_FALSE(info.bEnabled);
    WritePicture("weight_at_top");
}

TEST_F(GridNewCells, TheFontCellsEllipsisRunsTheFontDialog)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellFont& cell = Place(2, 3, CVzGridCellFont());
    WindowTest::PumpUntilIdle();
    const POINT ptEllipsis = ButtonCentre(2, 3, &GridCellLayout::rcEllipsis);
    FontDialogScript::Start(false);
    Click(ptEllipsis);
    EXPECT_TRUE(FontDialogScript::s_bSeen);
    EXPECT_FALSE(FontDialogScript::s_bOffersColours) << "a cell without a colour offers none";
    EXPECT_EQ(0, grid.m_nValueChanges) << "Cancel changes nothing";
    EXPECT_EQ(grid.GetFocusCell(), CPoint(2, 3));

    cell.SetFontColor(RGB(0, 0, 128));
    FontDialogScript::Start(true);
    Click(ptEllipsis);
    EXPECT_TRUE(FontDialogScript::s_bSeen);
    EXPECT_TRUE(FontDialogScript::s_bOffersColours);
    EXPECT_EQ(1, grid.m_nValueChanges) << "OK tells the grid";
    WritePicture("font_after_dialog");
}

} // namespace
