// The colour palette window on a visible host: its grid for several widths, the header's swatches,
// scrolling a long palette, picking with real clicks of the three buttons, the tips' texts, a swatch
// opening the colour dialog, and pictures in two themes.
#include "tests/toolkit/color/ColorTestSupport.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/color/VzColorDlg.h"
#include "toolkit/color/VzColorPaletteWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The distance from one cell to the next: 15 pixels of cell and 3 of gap, the same sizes CellRect
// passes on.
constexpr int kLine = 18;

// Gives a repeatable colour for each index: 0 is RGB(0, 0, 40) and 7 is RGB(3, 125, 155). The
// factors are odd, so the colours differ for 256 indices and then start again.
COLORREF ColourAt(int i)
{
    return RGB((i * 37) & 0xFF, (i * 91) & 0xFF, (i * 53 + 40) & 0xFF);
}

CPoint Centre(const RECT& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Written by the timer procedure and read by the test once the dialog has closed; both run on the
// same thread.
COLORREF g_clrOpenedWith = 0;

// The dialog's script, run by a thread timer inside its modal loop: note the colour it opened with,
// type a red and press OK.
void CALLBACK AnswerColorDialog(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    // Until the dialog exists and its CWnd is attached, the cast gives null and the timer is left
    // running, so the next tick tries again.
    auto* pDialog = dynamic_cast<CVzColorDlg*>(CWnd::FromHandlePermanent(::FindWindowW(L"#32770", L"Select color ...")));
    if (pDialog == nullptr)
        return;
    ::KillTimer(nullptr, nTimer);
    // Must be read before the edit is changed, since typing a red is meant to change the dialog's
    // new colour.
    g_clrOpenedWith = pDialog->m_clrNew;
    pDialog->m_wndEdits[0].SetWindowText(_T("250"));
    pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

class ColorPaletteWndTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.CreateShown(400, 300)); }
    void TearDown() override
    {
        // The palette is a child of the host, so it goes first, while its parent still exists. The
        // check covers a test that stopped before Create made the window.
        if (palette.m_hWnd != nullptr)
            palette.DestroyWindow();
        host.DestroyWindow();
        WindowTest::PumpUntilIdle();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests");
    }
    // The palette style goes in the low word of the window style.
    void Create(int nWidth, int nHeight, DWORD dwPaletteStyle = CVzColorPaletteWnd::kDefaultStyle, int nColours = 48)
    {
        // The palette style shares one DWORD with the window style, so palette styles must fit
        // into the low 16 bits.
        ASSERT_TRUE(palette.Create(CVzColorPaletteWnd::kWindowClassName, _T(""), WS_CHILD | WS_VISIBLE | dwPaletteStyle,
                                   CRect(10, 10, 10 + nWidth, 10 + nHeight), &host, 200));
        CArray<COLORREF, COLORREF> colours;
        for (int i = 0; i < nColours; ++i)
            colours.Add(ColourAt(i));
        palette.SetColors(colours, true, true);
        // Lets the layout and the scroll bar settle, because the tests measure the client area
        // right after this call.
        WindowTest::PumpUntilIdle();
    }
    // The cell's rectangle in client coordinates, scrolled.
    CRect CellRect(int nIndex)
    {
        CRect rect;
        // The result is in content coordinates, as if nothing were scrolled. Subtracting the
        // scroll position gives the place on screen: with 36 scrolled, a top of 39 becomes 3.
        palette.CalcCellRect(nIndex, rect, ColumnCount(), CSize(15, 15), CSize(3, 3), CSize(3, 3));
        CPoint ptScroll;
        palette.GetScrollPosPoint(ptScroll);
        rect.OffsetRect(-ptScroll);
        return rect;
    }
    // Depends on the client width and the column limits, so it has to be asked again after either
    // changes.
    int ColumnCount() { return palette.CalcColumnCount(palette.GetMinColumns(), palette.GetMaxColumns()); }

    ColorTest::CHostWnd host;
    CVzColorPaletteWnd palette;
};

} // namespace

TEST_F(ColorPaletteWndTest, TheGridLeavesTheHeaderItsFourPlaces)
{
    // Without centring the grid starts at the 3 pixel margin, which the fixed rectangles below
    // count on.
    Create(200, 200, CVzColorPaletteWnd::kDefaultStyle & ~CVzColorPaletteWnd::kStyleCentered);
    EXPECT_EQ(palette.GetPaletteStyle(), CVzColorPaletteWnd::kDefaultStyle & ~CVzColorPaletteWnd::kStyleCentered)
        << "the style came from the window's low word";
    // The palette takes its style out of the window style and clears those bits.
    EXPECT_EQ(palette.GetStyle() & 0xFFFF, 0u);
    CRect rcClient;
    palette.GetClientRect(&rcClient);
    const int nColumns = ColumnCount();
    // The width lost to the scroll bar is measured rather than assumed, so the test holds with or
    // without one.
    const int nScrollBar = 200 - rcClient.Width();
    // Two margins of 3 are taken off and one gap is added back, since the last column needs none
    // after it: 200 without a scroll bar gives 197 / 18 = 10 columns.
    EXPECT_EQ(nColumns, (200 - nScrollBar - 6 + 3) / kLine);
    // The header takes the first two places of rows 0 and 1. With 10 columns, cell 0 is at place
    // 2, cell 7 ends the row at 9, cell 8 skips to 12, cell 15 is at 19 and cell 16 opens row 2 at
    // 20.
    const struct
    {
        int nIndex;
        int nPlace;
    } places[] = {{0, 2}, {nColumns - 3, nColumns - 1}, {nColumns - 2, nColumns + 2}, {2 * nColumns - 5, 2 * nColumns - 1},
                  {2 * nColumns - 4, 2 * nColumns}};
    for (const auto& p : places) {
        const CRect rect = CellRect(p.nIndex);
        EXPECT_EQ(rect.TopLeft(), CPoint((p.nPlace % nColumns) * kLine + 3, (p.nPlace / nColumns) * kLine + 3))
            << "cell " << p.nIndex;
    }
    RECT rcHeader, rcForeground, rcBackground;
    palette.CalcHeaderRects(rcHeader, rcForeground, rcBackground);
    // Two places without the last gap are 2 * 18 - 3 = 33 pixels, from 3 to 36. The 15 pixel
    // swatches overlap from 17 to 22, where the foreground wins.
    EXPECT_EQ(CRect(rcHeader), CRect(3, 3, 36, 36));
    EXPECT_EQ(CRect(rcForeground), CRect(7, 7, 22, 22));
    EXPECT_EQ(CRect(rcBackground), CRect(17, 17, 32, 32));
    EXPECT_EQ(palette.HitTest(9, 9, nullptr, nullptr), CVzColorPaletteWnd::kHitForeground);
    EXPECT_EQ(palette.HitTest(19, 19, nullptr, nullptr), CVzColorPaletteWnd::kHitForeground) << "it lies on top";
    EXPECT_EQ(palette.HitTest(30, 30, nullptr, nullptr), CVzColorPaletteWnd::kHitBackground);
    EXPECT_EQ(palette.HitTest(4, 34, nullptr, nullptr), CVzColorPaletteWnd::kHitNothing) << "the header's corner";
    EXPECT_EQ(palette.HitTest(Centre(CellRect(5)).x, Centre(CellRect(5)).y, nullptr, nullptr), 5);
    // The right edge of a rectangle is not part of it, so one pixel further is inside the 3 pixel
    // gap.
    EXPECT_EQ(palette.HitTest(CellRect(5).right + 1, CellRect(5).top, nullptr, nullptr), -1) << "the gap";
    EXPECT_EQ(palette.IndexOfColor(RGB(0, 0, 0)), CVzColorPaletteWnd::kHitForeground);
    EXPECT_EQ(palette.IndexOfColor(RGB(255, 255, 255)), CVzColorPaletteWnd::kHitBackground);
    EXPECT_EQ(palette.IndexOfColor(ColourAt(7)), 7);
}

TEST_F(ColorPaletteWndTest, WithTwoColumnsTheFirstColourStandsInRowTwo)
{
    Create(60, 200, CVzColorPaletteWnd::kDefaultStyle & ~CVzColorPaletteWnd::kStyleCentered, 5);
    palette.SetColumnLimits(1, 2);
    ASSERT_EQ(ColumnCount(), 2);
    int nFirst = 0, nLast = 0;
    // With two columns the header fills rows 0 and 1 completely, so these rows have no items and
    // the call returns false.
    EXPECT_FALSE(palette.GetRowItems(0, nFirst, nLast));
    EXPECT_FALSE(palette.GetRowItems(1, nFirst, nLast));
    ASSERT_TRUE(palette.GetRowItems(2, nFirst, nLast));
    EXPECT_EQ(nFirst, 0);
    EXPECT_EQ(CellRect(0).top, 2 * kLine + 3);
    // Five colours and the header's four places are 9, which takes 5 rows of two. The height is 5
    // * 18 + 6 - 3 = 93, as the last row has no gap below it.
    EXPECT_EQ(palette.CalcContentHeight(), 5 * kLine + 6 - 3) << "5 rows, the last not full";
}

TEST_F(ColorPaletteWndTest, VisibleRowsFollowTheScrollAndTheHeaderLeavesWithRowTwo)
{
    Create(200, 120, CVzColorPaletteWnd::kDefaultStyle, 100);
    CRect rcClient;
    palette.GetClientRect(&rcClient);
    const int nColumns = ColumnCount();
    // Rounded up, with the header's four places counted in: 10 columns give (104 + 9) / 10 = 11
    // rows.
    const int nRows = (100 + 4 + nColumns - 1) / nColumns;
    // The extra row covers one that is only partly visible at the bottom.
    const int nShown = (rcClient.Height() - 6) / kLine + 1;
    const struct
    {
        int nScroll;
        int nFirst;
        bool bHeader;
    } rows[] = {{0, 0, true}, {kLine, 1, true}, {2 * kLine + 5, 2, false}, {100 * kLine, nRows - 1, false}};
    for (const auto& row : rows) {
        palette.ScrollToPosition(0, row.nScroll);
        CPoint ptScroll;
        // The position is read back because the window may stop short of the one asked for, as it
        // must for the last case, far beyond the end.
        palette.GetScrollPosPoint(ptScroll);
        int nFirst = -1, nLast = -1;
        bool bHeader = false;
        ASSERT_TRUE(palette.CalcVisibleRows(nFirst, nLast, bHeader)) << row.nScroll;
        EXPECT_EQ(nFirst, std::min(int(ptScroll.y) / kLine, nRows - 1)) << row.nScroll;
        EXPECT_EQ(nLast, std::min(nShown + int(ptScroll.y) / kLine, nRows - 1)) << row.nScroll;
        // The last case is left out here: where the scroll stops depends on the client height, so
        // only the formulas above can judge it.
        if (row.nScroll < 100 * kLine) {
            EXPECT_EQ(nFirst, row.nFirst) << row.nScroll;
            EXPECT_EQ(bHeader, row.bHeader) << row.nScroll;
        }
    }
    // The rows' items: the header's two rows hold two fewer each; the last row ends at the last colour.
    const struct
    {
        int nRow;
        bool bAny;
        int nFirst, nLast;
    } items[] = {{-1, false, 0, 0},
                 {0, true, 0, nColumns - 3},
                 {1, true, nColumns - 2, 2 * nColumns - 5},
                 {2, true, 2 * nColumns - 4, 3 * nColumns - 5},
                 {nRows - 1, true, (nRows - 1) * nColumns - 4, 99},
                 {nRows, false, 0, 0}};
    // With 10 columns, row 0 holds items 0 to 7, row 1 holds 8 to 15, row 2 holds 16 to 25 and the
    // last row, 10, holds 96 to 99. Rows before the first and after the last have none.
    for (const auto& item : items) {
        int nFirst = -1, nLast = -1;
        EXPECT_EQ(palette.GetRowItems(item.nRow, nFirst, nLast), item.bAny) << "row " << item.nRow;
        if (item.bAny) {
            EXPECT_EQ(nFirst, item.nFirst) << "row " << item.nRow;
            EXPECT_EQ(nLast, item.nLast) << "row " << item.nRow;
        }
    }
    palette.SetColors(CArray<COLORREF, COLORREF>(), true, true);
    int nFirst = 0, nLast = 0;
    bool bHeader = false;
    EXPECT_FALSE(palette.CalcVisibleRows(nFirst, nLast, bHeader)) << "an empty palette shows no rows";
    EXPECT_EQ(palette.HitTest(9, 9, nullptr, nullptr), CVzColorPaletteWnd::kHitNothing) << "nor its swatches";
}

TEST_F(ColorPaletteWndTest, CentredGridsAndDuplicatesRemovedKeepingTheFirst)
{
    Create(300, 100);
    CRect rcClient;
    palette.GetClientRect(&rcClient);
    const int nColumns = ColumnCount();
    const int gridWidth = nColumns * kLine + 6 - 3;
    // Cell 0 is at place 2, after the header, and half of the width the grid leaves over is added
    // in front.
    EXPECT_EQ(CellRect(0).left, 2 * kLine + 3 + (rcClient.Width() - gridWidth) / 2);
    CArray<COLORREF, COLORREF> colours;
    for (const COLORREF colour : {RGB(1, 1, 1), RGB(2, 2, 2), RGB(1, 1, 1), RGB(3, 3, 3), RGB(2, 2, 2)})
        colours.Add(colour);
    palette.SetColors(colours, true, true);
    // Of the five colours the third and the fifth repeat earlier ones, so 1, 2 and 3 remain in the
    // order in which they first came.
    ASSERT_EQ(palette.GetColors().GetSize(), 3);
    EXPECT_EQ(palette.GetColors()[1], RGB(2, 2, 2));
    EXPECT_EQ(palette.GetColors()[2], RGB(3, 3, 3));
}

TEST_F(ColorPaletteWndTest, AClickPicksForegroundOrBackgroundOnlyWhereItWasPressed)
{
    Create(200, 200);
    const CArray<COLORREF, COLORREF>& colours = palette.GetColors();
    ColorTest::ClickAt(palette, Centre(CellRect(3)));
    EXPECT_EQ(palette.GetForegroundColor(), colours[3]);
    ColorTest::MouseAt(palette, Centre(CellRect(4)), MOUSEEVENTF_RIGHTDOWN);
    // Checked between press and release, because the pressed index lasts only while the button is
    // down.
    EXPECT_EQ(palette.GetPressedIndex(), 4);
    ColorTest::MouseAt(palette, Centre(CellRect(4)), MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(palette.GetBackgroundColor(), colours[4]);
    // Pressed on one cell and released on another: nothing.
    ColorTest::MouseAt(palette, Centre(CellRect(6)), MOUSEEVENTF_LEFTDOWN);
    ColorTest::MouseAt(palette, Centre(CellRect(9)), MOUSEEVENTF_MOVE);
    ColorTest::MouseAt(palette, Centre(CellRect(9)), MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(palette.GetForegroundColor(), colours[3]);
    // The release clears the pressed index even when it picks nothing.
    EXPECT_EQ(palette.GetPressedIndex(), -1);
    // The middle button only tracks.
    ColorTest::MouseAt(palette, Centre(CellRect(7)), MOUSEEVENTF_MIDDLEDOWN);
    EXPECT_EQ(::GetCapture(), palette.m_hWnd);
    ColorTest::MouseAt(palette, Centre(CellRect(7)), MOUSEEVENTF_MIDDLEUP);
    EXPECT_EQ(palette.GetForegroundColor(), colours[3]);
    EXPECT_EQ(palette.GetBackgroundColor(), colours[4]);
    // The release must give the capture back, or the palette would go on receiving mouse input
    // meant for other windows.
    EXPECT_NE(::GetCapture(), palette.m_hWnd);
}

TEST_F(ColorPaletteWndTest, ALongPaletteScrollsByLinesAndTheWheel)
{
    // ColourAt repeats after 256 and duplicates are removed, so fewer than 300 colours remain. The
    // checks therefore ask the palette for its sizes and do not count on 300.
    Create(200, 120, CVzColorPaletteWnd::kDefaultStyle, 300);
    CSize total, page, line;
    palette.GetScrollTotalSize(total);
    palette.GetScrollPageSize(page, 1);
    palette.GetScrollLineSize(line, 1);
    EXPECT_EQ(total.cy, palette.CalcContentHeight());
    EXPECT_EQ(line, CSize(kLine, kLine));
    // A page is one line shorter than the window, so a line of the old page stays in view.
    EXPECT_EQ(page.cy, 120 - kLine);
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(palette.GetScrollBarCtrl(SB_VERT) != nullptr);
    palette.GetScrollBarCtrl(SB_VERT)->GetScrollInfo(&info, SIF_ALL);
    // A scroll bar's maximum is the last position and not the count, hence the 1.
    EXPECT_EQ(info.nMax + 1, total.cy);
    // The wheel moves the rows under the pointer; a click then picks a later colour.
    const CPoint ptCell = Centre(CellRect(2 * ColumnCount()));
    const int nBefore = palette.HitTest(ptCell.x, ptCell.y, nullptr, nullptr);
    POINT ptScreen = ptCell;
    palette.ClientToScreen(&ptScreen);
    // The pointer is put over the cell before the wheel turns, so that the same client point can
    // be compared before and after.
    WindowTest::SendMouse(ptScreen);
    WindowTest::QueueWheel(-WHEEL_DELTA);
    WindowTest::PumpUntilIdle();
    CPoint ptScroll;
    palette.GetScrollPosPoint(ptScroll);
    EXPECT_GT(ptScroll.y, 0);
    EXPECT_EQ(ptScroll.y % kLine, 0);
    const int nAfter = palette.HitTest(ptCell.x, ptCell.y, nullptr, nullptr);
    // Each line scrolled brings the next row under the pointer: with 10 columns, 3 lines add 30 to
    // the index.
    EXPECT_EQ(nAfter, nBefore + ptScroll.y / kLine * ColumnCount());
    ColorTest::ClickAt(palette, ptCell);
    EXPECT_EQ(palette.GetForegroundColor(), palette.GetColors()[nAfter]);
}

TEST_F(ColorPaletteWndTest, TipsGiveTheHexadecimalValueAndTheCellsPlace)
{
    Create(200, 200);
    // Changes the stored colour directly, so that the real move over cell 0 further down has a
    // known text to show.
    palette.GetColors()[0] = RGB(255, 0, 0);
    CString strTip;
    palette.GetTipText(strTip, 0, 0, 0, CRect(), RGB(255, 0, 0));
    EXPECT_EQ(strTip, CString(_T("#FF0000 (0/48)")));
    palette.GetTipText(strTip, 47, 0, 0, CRect(), RGB(1, 2, 0xAB));
    EXPECT_EQ(strTip, CString(_T("#0102AB (47/48)")));
    // A swatch has no place in the palette, so its tip is the value alone.
    palette.GetTipText(strTip, CVzColorPaletteWnd::kHitForeground, 0, 0, CRect(), RGB(0, 0, 0));
    EXPECT_EQ(strTip, CString(_T("#000000")));
    // A real move over a cell puts the text on the tip.
    ColorTest::MouseAt(palette, Centre(CellRect(0)), MOUSEEVENTF_MOVE);
    ASSERT_NE(palette.GetToolTip().m_hWnd, nullptr);
    CString strShown;
    palette.GetToolTip().GetText(strShown, &palette, CVzColorPaletteWnd::kTipToolId);
    EXPECT_EQ(strShown, CString(_T("#FF0000 (0/48)")));
}

TEST_F(ColorPaletteWndTest, ASwatchOpensTheDialogAndTheChosenColourIsAppended)
{
    Create(200, 200, CVzColorPaletteWnd::kDefaultStyle | CVzColorPaletteWnd::kStyleDialogForForeground |
                         CVzColorPaletteWnd::kStyleAppendChosen);
    palette.SetForegroundColor(RGB(10, 20, 30), true);
    RECT rcHeader, rcForeground, rcBackground;
    palette.CalcHeaderRects(rcHeader, rcForeground, rcBackground);
    // Reset so that a dialog that did not open cannot pass on a value left by an earlier run.
    g_clrOpenedWith = 0;
    ::SetTimer(nullptr, 0, 50, AnswerColorDialog);
    // The click does not return until the dialog closes, which is why the timer has to be running
    // before it.
    ColorTest::ClickAt(palette, {rcForeground.left + 2, rcForeground.top + 2});
    EXPECT_EQ(g_clrOpenedWith, RGB(10, 20, 30));
    EXPECT_EQ(palette.GetForegroundColor(), RGB(250, 20, 30));
    // The 48 first colours have the indices 0 to 47, so the new one gets 48. The foreground swatch
    // now has the same colour, so this also shows that a cell is found ahead of a swatch.
    EXPECT_EQ(palette.IndexOfColor(RGB(250, 20, 30)), 48) << "appended";
}

TEST_F(ColorPaletteWndTest, PicturesInTwoThemes)
{
    Create(220, 140, CVzColorPaletteWnd::kDefaultStyle, 120);
    palette.SetForegroundColor(RGB(200, 30, 30), true);
    palette.SetBackgroundColor(RGB(30, 160, 220), true);
    for (const auto& theme : ColorTest::kPictureThemes) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make())) << theme.name;
        // Lets the windows repaint in the new theme before the picture is taken.
        WindowTest::PumpUntilIdle();
        const std::string name = std::string("palette-") + theme.name;
        EXPECT_TRUE(ColorTest::WritePicture(palette.m_hWnd, name.c_str(), false));
    }
    // The theme is global to the process, so it is put back for the tests that run after this one.
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}
