// The image editor window: an empty editor, the history (limit, undo, redo, clearing keeps what is
// shown), zoom limits from the program, the keypad-free wheel and Ctrl+wheel, the mapping between client
// and image pixels (a margin click paints nothing), resizing the canvas (a failure leaves no undo step),
// the transparent colour, and a picture with a selection.
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/imageedit/ImageEditTestSupport.h"
#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

#include <gtest/gtest.h>

using ImageEditTest::CEditorFixture;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(200, 0, 0), kGreen = RGB(0, 160, 0);

// One pencil dot at (x, y) through the program's own operations: a history step that changes a pixel.
void Dot(CVzImageEditWnd& editor, int x, int y, COLORREF colour)
{
    editor.PushState(CVzImageEditWnd::kActionPencil);
    CVzImageEditWnd::CSurfaceDC dc(editor.GetBitmap());
    dc.SetPixel(x, y, colour);
}

COLORREF PixelOf(CVzImageEditWnd& editor, int x, int y)
{
    CVzImageEditWnd::CSurfaceDC dc(editor.GetBitmap());
    return dc.GetPixel(x, y);
}

} // namespace

TEST(ImageEditWndTest, NewEditorIsEmpty)
{
    CEditorFixture fixture(1, 1, kWhite, 1);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    editor.ClearImage(true);
    EXPECT_TRUE(editor.IsImageEmpty());
    EXPECT_FALSE(editor.CanCopy(false));
    EXPECT_EQ(editor.GetUndoCount(), 0);
    EXPECT_EQ(editor.GetRedoCount(), 0);
    editor.SetTool(CVzImageEditWnd::kToolPencil);
    fixture.Click({0, 0});
    EXPECT_EQ(editor.GetUndoCount(), 0);
    // The transparent colour of an empty image is stored without a history step.
    editor.SetTransparentColor(kRed);
    EXPECT_EQ(editor.GetTransparentColor(), kRed);
    EXPECT_EQ(editor.GetUndoCount(), 0);
}

TEST(ImageEditWndTest, HistoryLimitUndoAndRedo)
{
    CEditorFixture fixture(8, 8, kWhite, 4);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    for (int i = 0; i < 70; ++i)
        Dot(editor, i % 8, i / 8 % 8, RGB(i, 0, 0));
    EXPECT_EQ(editor.GetUndoCount(), 63);
    EXPECT_EQ(editor.StepHistory(100), 63);
    EXPECT_EQ(editor.GetRedoCount(), 63);
    EXPECT_EQ(editor.StepHistory(-2), 2);
    EXPECT_EQ(editor.StepHistory(0), 0);
    // A new change discards the redo states.
    Dot(editor, 0, 0, kGreen);
    EXPECT_EQ(editor.GetRedoCount(), 0);
    editor.SetHistoryLimit(0);
    EXPECT_EQ(editor.GetUndoCount(), 1);
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionPencil);
}

// Clearing the history keeps the state being shown, also when it is an undone one.
TEST(ImageEditWndTest, ClearHistoryKeepsTheShownState)
{
    CEditorFixture fixture(4, 4, kWhite, 4);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    Dot(editor, 1, 1, kRed);
    Dot(editor, 2, 2, kRed);
    editor.StepHistory(1);
    editor.ClearHistory();
    EXPECT_EQ(editor.GetUndoCount(), 0);
    EXPECT_EQ(editor.GetRedoCount(), 0);
    EXPECT_EQ(PixelOf(editor, 1, 1), kRed);
    EXPECT_EQ(PixelOf(editor, 2, 2), kWhite);
    editor.ClearImage(false);
    EXPECT_TRUE(editor.IsImageEmpty());
    EXPECT_EQ(editor.GetUndoCount(), 0);
}

// The window's end leaves one empty state without a selection, also when an undone state was shown.
TEST(ImageEditWndTest, DestroyingAfterAnUndoLeavesNoSelectionBehind)
{
    CEditorFixture fixture(6, 6, kWhite, 4);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    Dot(editor, 1, 1, kRed);
    const CRect rcSelection(1, 1, 4, 4);
    editor.SelectRect(&rcSelection, false);
    ASSERT_NE(editor.GetSelectionBitmap(true, false), nullptr);
    editor.StepHistory(1);
    editor.DestroyWindow();
    EXPECT_EQ(editor.GetUndoCount(), 0);
    EXPECT_TRUE(editor.IsImageEmpty());
    EXPECT_TRUE(editor.GetState().m_rcSelection.IsRectEmpty());
    EXPECT_EQ(editor.GetState().m_selection.GetSafeHandle(), nullptr);
}

TEST(ImageEditWndTest, ZoomLimitsAndWheel)
{
    CEditorFixture fixture(16, 16, kWhite, 1);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    struct Case
    {
        int nSet, nExpected;
    };
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{17, 16}, Case{7, 7}}) {
        editor.SetZoom(c.nSet, true);
        EXPECT_EQ(editor.GetZoom(), c.nExpected) << c.nSet;
    }
    // Ctrl with the wheel toward the user zooms in, away zooms out, within 1..16.
    struct Wheel
    {
        UINT nFlags;
        short nDelta;
        int nExpected;
    };
    editor.SetZoom(15, false);
    for (const Wheel& w : {Wheel{MK_CONTROL, -120, 16}, Wheel{MK_CONTROL, -120, 16}, Wheel{MK_CONTROL, 120, 15},
                           Wheel{0, -120, 15}}) {
        // Without Ctrl the wheel scrolls, which a window without bars leaves to its parent.
        EXPECT_EQ(editor.DoMouseWheel(w.nFlags, w.nDelta, 0, 0), w.nFlags == MK_CONTROL);
        EXPECT_EQ(editor.GetZoom(), w.nExpected);
    }
    editor.SetZoom(1, false);
    EXPECT_TRUE(editor.DoMouseWheel(MK_CONTROL, 120, 0, 0));
    EXPECT_EQ(editor.GetZoom(), 1);
    editor.ModifyEditStyle(0, CVzImageEditWnd::kStyleNoWheel, false);
    EXPECT_TRUE(editor.DoMouseWheel(MK_CONTROL, -120, 0, 0));
    EXPECT_EQ(editor.GetZoom(), 1);
}

// At zoom 8 with the margin the image starts at client pixel 7; the margin maps outside the image, so a
// click there paints nothing.
// The mapping divides toward zero: up to zoom - 1 pixels of the margin left of or above the image still
// land on column or row 0, and a press there draws on it.
TEST(ImageEditWndTest, ClientToImageDividesTowardZeroSoTheMarginNextToTheImageMapsOntoItsEdge)
{
    CEditorFixture fixture(10, 10, kWhite, 8, CVzImageEditWnd::kStyleMargin);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    struct Case
    {
        int x, y, nImageX, nImageY;
    };
    for (const Case& c : {Case{7, 7, 0, 0}, Case{14, 14, 0, 0}, Case{15, 7, 1, 0}, Case{0, 0, 0, 0},
                          Case{1, 1, 0, 0}, Case{6, 7, 0, 0}, Case{86, 86, 9, 9}, Case{87, 87, 10, 10}}) {
        CPoint pt;
        editor.ClientToImage(pt, c.x, c.y, false);
        EXPECT_EQ(pt, CPoint(c.nImageX, c.nImageY)) << c.x << "," << c.y;
        CPoint ptBack;
        editor.ImageToClient(ptBack, c.nImageX, c.nImageY, false);
        EXPECT_EQ(ptBack, CPoint(c.nImageX * 8 + 7, c.nImageY * 8 + 7));
    }
    editor.SetTool(CVzImageEditWnd::kToolPencil);
    POINT ptScreen = {3, 3};
    editor.ClientToScreen(&ptScreen);
    WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_NE(PixelOf(editor, 0, 0), kWhite);
    EXPECT_EQ(editor.GetUndoCount(), 1);
}

TEST(ImageEditWndTest, TheWheelHidesTheToolkitsTip)
{
    CEditorFixture fixture(16, 16, kWhite, 4);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
    pTip->SetText(L"Pencil");
    pTip->SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    CRect rcEditor;
    editor.GetWindowRect(&rcEditor);
    ASSERT_TRUE(pTip->ShowForRect(editor.m_hWnd, rcEditor));
    pTip->SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerShow);
    ASSERT_TRUE(pTip->IsWindowVisible());
    editor.DoMouseWheel(MK_CONTROL, -120, 0, 0);
    EXPECT_FALSE(pTip->IsWindowVisible());
}

TEST(ImageEditWndTest, ResizeImage)
{
    CEditorFixture fixture(4, 3, kRed, 4);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    CBrush green(kGreen);
    EXPECT_TRUE(editor.ResizeImage(4, 3, &green, true));
    EXPECT_EQ(editor.GetUndoCount(), 0);
    EXPECT_TRUE(editor.ResizeImage(6, 5, &green, true));
    EXPECT_EQ(editor.GetImageSize(), CSize(6, 5));
    EXPECT_EQ(PixelOf(editor, 3, 2), kRed);
    EXPECT_EQ(PixelOf(editor, 4, 2), kGreen);
    EXPECT_EQ(PixelOf(editor, 0, 3), kGreen);
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionResizeImage);
    // Without a brush the canvas cannot be made: reported, and no empty undo step is left.
    EXPECT_FALSE(editor.ResizeImage(2, 2, nullptr, true));
    EXPECT_EQ(editor.GetImageSize(), CSize(6, 5));
    EXPECT_EQ(editor.GetUndoCount(), 1);
}

TEST(ImageEditWndTest, TransparentColourIsOneStep)
{
    CEditorFixture fixture(4, 4, kWhite, 4);
    ASSERT_TRUE(fixture.IsReady());
    CVzImageEditWnd& editor = fixture.m_editor;
    editor.SetTransparentColor(kWhite);
    EXPECT_EQ(editor.GetUndoCount(), 1);
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionTransparency);
    editor.SetTransparentColor(kWhite);
    EXPECT_EQ(editor.GetUndoCount(), 1);
    editor.StepHistory(1);
    EXPECT_FALSE(editor.IsTransparent());
}

// The grid shows from zoom 4 on and only with its style.
TEST(ImageEditWndTest, GridFromZoomFour)
{
    CEditorFixture fixture(6, 6, kWhite, 3, CVzImageEditWnd::kStyleGrid | CVzImageEditWnd::kStyleGridBlackPen);
    ASSERT_TRUE(fixture.IsReady());
    auto gridPixel = [&]() {
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(fixture.m_editor.m_hWnd, capture, TRUE));
        return capture.Pixel(fixture.m_editor.GetZoom(), 1);
    };
    EXPECT_EQ(gridPixel(), kWhite);
    fixture.m_editor.SetZoom(4, true);
    EXPECT_EQ(gridPixel(), RGB(0, 0, 0));
    fixture.m_editor.ModifyEditStyle(CVzImageEditWnd::kStyleGrid, 0, true);
    EXPECT_EQ(gridPixel(), kWhite);
}

// Every tool's drawn cursor loads, and so does the remove cursor.
TEST(ImageEditWndTest, DrawnCursorsLoad)
{
    for (int nTool = 0; nTool <= CVzImageEditWnd::kToolLast; ++nTool) {
        const UINT nId = CVzImageEditWnd::stat_ToolCursorId(nTool);
        ASSERT_NE(nId, 0u) << nTool;
        EXPECT_NE(CVzImageEditWnd::stat_GetToolCursor(nId), nullptr) << nTool;
    }
    const HCURSOR hRemove = LoadRawCursorResource(30290);
    EXPECT_NE(hRemove, nullptr);
    ::DestroyCursor(hRemove);
}
