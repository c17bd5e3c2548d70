// The spreadsheet prints through the grid's renderer: the print preview command opens the preview over
// the sheet with its computed values on the page, and closing it gives the sheet back with its bars.
#include "tests/toolkit/formula/window/FormulaGridFixture.h"

#include "framework/include/afxres.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/print/VzPPVW_HostWnd.h"

namespace {

using FormulaGridPrint = FormulaGridFixture;

TEST_F(FormulaGridPrint, PreviewCommandShowsTheSheetAndClosesBackToIt)
{
    SetNumber(0, 0, 21);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, true));
    EXPECT_EQ(CellText(1, 0), L"42");
    // A sheet longer than the window, so that its vertical bar shows.
    Grid().InsertRows(Grid().GetRowCount(), 48, true);
    WindowTest::PumpUntilIdle();
    CWnd* pVert = Grid().GetScrollBarCtrl(SB_VERT);
    ASSERT_NE(pVert, nullptr);
    ASSERT_TRUE(pVert->IsWindowVisible());

    // The command as a menu or tool bar routes it to the focused window.
    Grid().SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    WindowTest::PumpUntilIdle();
    CVzPPVW_HostWnd* pHost = Grid().GetPreviewHost();
    ASSERT_TRUE(pHost && pHost->GetSafeHwnd()) << "the preview opens over the sheet";
    EXPECT_GE(Grid().GetPageCount(), 1);
    EXPECT_FALSE(pVert->IsWindowVisible()) << "the sheet's own bars give way to the preview";
    WritePicture("formula_grid_preview");

    Grid().EndPrintPreview();
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Grid().GetPreviewHost(), nullptr);
    EXPECT_TRUE(pVert->IsWindowVisible()) << "the bars are back";
    EXPECT_EQ(CellText(1, 0), L"42");
    WritePicture("formula_grid_after_preview");
}

} // namespace
