// Anchored children of the resizable dialog: where each edge goes as the client size changes, the
// minimum track size, and the records kept for anchored children.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using namespace dialog_test;

namespace {

// Compares where the dialog puts its anchored children with rectangles worked out by hand. A table
// row holds a child's place in a 500 x 400 client, its anchor points in percent and its place at
// 701 x 451; the fixture anchors all rows, and the tests resize and compare. Each edge keeps its
// distance from its share of the client. Children must be placed first and anchored second, as the
// distances are taken at that moment. The other tests cover rounding, minimising, refused,
// repeated and outdated anchors, and the minimum track size.
struct AnchorRow
{
    const char* name;
    UINT nId;
    CRect rcAtAnchor; // client 500 x 400
    // Percent of the client's width and height that the left and top edges are tied to.
    POINT ptLeftTop;
    // The same for the right and bottom edges; {-1, -1} gives no second point, and the child then
    // moves with its left-top point and keeps its size.
    POINT ptRightBottom;
    CRect rcAfterGrow; // client 701 x 451
};

// Larger than the template, so no size is held back by the minimum track size. Shares of the grown
// client round half away from zero: 50 % of 701 is 351.
const AnchorRow kAnchorRows[] = {
    {"stays top-left", IDC_LABEL, {10, 10, 60, 30}, {0, 0}, {0, 0}, {10, 10, 60, 30}},
    {"stretches across", IDC_NAME, {70, 10, 490, 30}, {0, 0}, {100, 0}, {70, 10, 691, 30}},
    {"stretches both ways", IDC_LIST, {10, 40, 490, 350}, {0, 0}, {100, 100}, {10, 40, 691, 401}},
    {"centred at the bottom", IDC_CENTRE, {225, 360, 275, 390}, {50, 100}, {-1, -1}, {326, 411, 376, 441}},
    {"keeps to the bottom-right corner",
     IDOK,
     {430, 360, 490, 390},
     {100, 100},
     {100, 100},
     {631, 411, 691, 441}},
};

class AnchoringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDialog = CreateShown(IDD_RESIZABLE);
        ASSERT_TRUE(m_pDialog);
        SetClientSize(*m_pDialog, 500, 400);
    }

    // Expects the 500 x 400 client from SetUp. A failed ASSERT leaves this helper alone, not the
    // test that called it.
    void AnchorAllRows()
    {
        for (const AnchorRow& row : kAnchorRows) {
            m_pDialog->GetDlgItem(int(row.nId))->MoveWindow(&row.rcAtAnchor);
            ASSERT_TRUE(m_pDialog->AnchorControlById(row.nId, row.ptLeftTop, row.ptRightBottom)) << row.name;
        }
    }

    // The pointer to member picks the table column to compare with, so one loop serves both sizes.
    void ExpectRects(CRect AnchorRow::*expected, const char* stage)
    {
        for (const AnchorRow& row : kAnchorRows)
            EXPECT_EQ(ChildRect(::GetDlgItem(m_pDialog->m_hWnd, int(row.nId))), row.*expected)
                << row.name << " " << stage;
    }

    DialogPtr<> m_pDialog;
};

TEST_F(AnchoringTest, ChildrenFollowTheClientSizeAndComeBack)
{
    AnchorAllRows();
    SetClientSize(*m_pDialog, 701, 451);
    // The centred button's left edge lies 225 - 250 = -25 from half of the old width; half of 701
    // rounds to 351, which puts it at 326.
    ExpectRects(&AnchorRow::rcAfterGrow, "after growing");
    // The old rectangles must return exactly: places come from the recorded distances, so the
    // rounding at 701 may not add up.
    SetClientSize(*m_pDialog, 500, 400);
    ExpectRects(&AnchorRow::rcAtAnchor, "back at the anchoring size");
}

TEST_F(AnchoringTest, MinimisingMovesNothing)
{
    AnchorAllRows();
    // Minimising reports a 0 x 0 client. Taken as a real resize, it would pull the edges anchored
    // at 100 % back by 500 and 400 pixels.
    m_pDialog->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    ExpectRects(&AnchorRow::rcAtAnchor, "after minimising");
}

// Anchoring and arranging round alike: at an odd width a centred child stays where it was.
TEST_F(AnchoringTest, AnchoringTruncatesTheShareWhileArrangingRoundsIt)
{
    // An odd width makes half of the client 250.5, the case where truncating and rounding differ.
    SetClientSize(*m_pDialog, 501, 400);
    CWnd* pButton = m_pDialog->GetDlgItem(IDC_CENTRE);
    pButton->MoveWindow(20, 20, 30, 10);
    ASSERT_TRUE(m_pDialog->AnchorControlById(IDC_CENTRE, {50, 50}));
    RDI_t record;
    ASSERT_TRUE(m_pDialog->LookupAnchor(pButton->m_hWnd, record));
    EXPECT_EQ(record.nLeftOffset, 20 - 250) << "501 x 50 / 100, truncated";
    // No resize comes between, so the shift below is due to rounding alone: 251 + (20 - 250) = 21.
    // The height is even, half of it is 200 both times, and the top stays at 20.
    m_pDialog->ArrangeAnchoredControls(-1, -1);
    EXPECT_EQ(ChildRect(pButton->m_hWnd), CRect(21, 20, 51, 30)) << "250.5 rounds to 251: a pixel to the right";
}

TEST_F(AnchoringTest, RefusedAnchors)
{
    CWnd other;
    // A pop-up without a parent, so its handle is valid but it is no child of the dialog.
    ASSERT_TRUE(other.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    EXPECT_FALSE(m_pDialog->AnchorControlById(IDC_NAME, {-1, -1}, {100, 100})) << "no left-top point";
    EXPECT_FALSE(m_pDialog->AnchorControlById(4711, {0, 0})) << "no such child";
    EXPECT_FALSE(m_pDialog->AnchorControl(other.m_hWnd, {0, 0}, {0, 0})) << "not inside the dialog";
    // None of the refused calls may leave a record behind.
    EXPECT_EQ(m_pDialog->GetAnchorCount(), 0);
    other.DestroyWindow();
    // A dialog object without a window has no children to look up and must refuse too.
    CVzResizableDialog noWindow;
    EXPECT_FALSE(noWindow.AnchorControlById(IDC_NAME, {0, 0}));
}

TEST_F(AnchoringTest, AnchoringAgainReplacesTheRecord)
{
    const HWND hName = ::GetDlgItem(m_pDialog->m_hWnd, IDC_NAME);
    ASSERT_TRUE(m_pDialog->AnchorControlById(IDC_NAME, {0, 0}));
    ASSERT_TRUE(m_pDialog->AnchorControlById(IDC_NAME, {100, 0}, {100, 100}));
    RDI_t record;
    ASSERT_TRUE(m_pDialog->LookupAnchor(hName, record));
    // Records are kept per child window, so the second call overwrites the first and the
    // percentages below are its own.
    EXPECT_EQ(m_pDialog->GetAnchorCount(), 1);
    EXPECT_EQ(record.nLeftTopPercentX, 100);
    EXPECT_EQ(record.nRightBottomPercentY, 100);
}

TEST_F(AnchoringTest, DestroyedChildLeavesTheMapAtTheNextResize)
{
    AnchorAllRows();
    const INT_PTR nAnchored = m_pDialog->GetAnchorCount();
    ::DestroyWindow(::GetDlgItem(m_pDialog->m_hWnd, IDC_LIST));
    // The size has to differ from the present one, or no WM_SIZE arrives and the outdated record
    // stays. The five records become four.
    SetClientSize(*m_pDialog, 550, 420);
    EXPECT_EQ(m_pDialog->GetAnchorCount(), nAnchored - 1);
}

// The first WM_SIZE fixes the smallest size the user can drag the dialog to.
TEST(AnchoringMinimumSize, MinimumTrackSizeIsTheFirstSize)
{
    DialogPtr<> pDialog(new CVzResizableDialog());
    ASSERT_TRUE(pDialog->Create(IDD_RESIZABLE));
    CRect first;
    // Measured before the resize below; the minimum must stay at this size and not follow the
    // later, different one.
    pDialog->GetWindowRect(&first);
    SetClientSize(*pDialog, 600, 400);
    MINMAXINFO info = {};
    // The message is sent by hand, so the values the system would supply are filled in here: a
    // minimum small enough to need raising and a large maximum that must survive.
    info.ptMinTrackSize = {1, 1};
    info.ptMaxTrackSize = {5000, 5000};
    EXPECT_EQ(pDialog->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.ptMinTrackSize.x, first.Width());
    EXPECT_EQ(info.ptMinTrackSize.y, first.Height());
    EXPECT_GT(info.ptMaxTrackSize.x, first.Width()) << "no maximum was set";
}

} // namespace

TEST(ResizableDialogName, TheResizableDialogNamesItsKind)
{
    CVzResDlg plain;
    EXPECT_EQ(plain.GetDialogName(), nullptr);
    CVzResizableDialog dialog;
    // Asked through the base class, so the name arrives only if the call is virtual.
    const CVzResDlg& asResourceDialog = dialog;
    EXPECT_STREQ(asResourceDialog.GetDialogName(), _T("Dialog"));
}
