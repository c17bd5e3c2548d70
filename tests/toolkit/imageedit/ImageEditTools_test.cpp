// The image editor's drawing tools driven with real mouse input, each result compared pixel by pixel
// with GDI drawing the same figure into a DIB: the shapes in both directions and with either button,
// pen and brush stamps, pencil, fill, airbrush, colour picker, zoom, and Escape during a stroke.
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/imageedit/ImageEditTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using ImageEditTest::CEditorFixture;
using ImageEditTest::Differences;
using ImageEditTest::Reference;

namespace {

constexpr int kWidth = 24, kHeight = 20, kZoom = 8;
constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200);

// The shape GDI draws for the inclusive rectangle of two points: what the tool's pen, brush and call are.
void DrawShapeReference(HDC hDC, int nTool, POINT a, POINT b, bool bRight)
{
    RECT rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    const bool bFillOnly = nTool >= 62;
    const int k = nTool - 32;
    const bool bOutlineOnly = !bFillOnly && k % 10 < 5;
    const COLORREF clrOutline = bRight ? kBlue : kRed;
    const COLORREF clrFill = bFillOnly ? (bRight ? kBlue : kRed) : (bRight ? kRed : kBlue);
    HPEN hPen = bFillOnly ? nullptr : ::CreatePen(PS_SOLID, bOutlineOnly ? k % 10 + 1 : k % 10 - 4, clrOutline);
    HBRUSH hBrush = bOutlineOnly ? nullptr : ::CreateSolidBrush(clrFill);
    const HGDIOBJ hOldPen = ::SelectObject(hDC, hPen ? HGDIOBJ(hPen) : ::GetStockObject(NULL_PEN));
    const HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush ? HGDIOBJ(hBrush) : ::GetStockObject(NULL_BRUSH));
    if (bFillOnly) {
        ++rect.right;
        ++rect.bottom;
    }
    const int nShape = bFillOnly ? nTool - 62 : k / 10;
    if (nShape == 0)
        ::Rectangle(hDC, rect.left, rect.top, rect.right, rect.bottom);
    else if (nShape == 1)
        ::RoundRect(hDC, rect.left, rect.top, rect.right, rect.bottom, (rect.right - rect.left) / 2,
                    (rect.bottom - rect.top) / 2);
    else
        ::Ellipse(hDC, rect.left, rect.top, rect.right, rect.bottom);
    ::SelectObject(hDC, hOldPen);
    ::SelectObject(hDC, hOldBrush);
    if (hPen)
        ::DeleteObject(hPen);
    if (hBrush)
        ::DeleteObject(hBrush);
}

// One stamp of a brush or line pen shape at a point, as GDI draws it.
void DrawStampReference(HDC hDC, int nTool, POINT p, COLORREF colour)
{
    const bool bLine = nTool >= 20;
    const int nShape = bLine ? nTool - 20 : nTool - 5;
    const int nStep = nShape % 3;
    if (nShape < 3) {
        const HPEN hPen = ::CreatePen(PS_SOLID, bLine ? nStep + 1 : 2 + 2 * nStep, colour);
        const HGDIOBJ hOld = ::SelectObject(hDC, hPen);
        ::MoveToEx(hDC, p.x, p.y, nullptr);
        ::LineTo(hDC, p.x, p.y);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hPen);
        if (nTool == 20)
            ::SetPixel(hDC, p.x, p.y, colour);
        return;
    }
    if (nShape < 6) {
        const int nSize = 2 + 2 * nStep;
        const RECT rect = {p.x, p.y, p.x + nSize, p.y + nSize};
        const HBRUSH hBrush = ::CreateSolidBrush(colour);
        ::FillRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
        return;
    }
    const int h = nStep + 1;
    const int hx = nShape >= 9 ? -h : h, hy = -h;
    const HPEN hPen = ::CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, p.x - hx, p.y - hy, nullptr);
    ::LineTo(hDC, p.x + hx, p.y + hy);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

class ImageEditToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.IsReady());
        fixture.m_editor.SetForegroundColor(kRed);
        fixture.m_editor.SetBackgroundColor(kBlue);
    }
    CEditorFixture fixture{kWidth, kHeight, kWhite, kZoom, CVzImageEditWnd::kStyleMargin};
};

} // namespace

// Every shape tool in both drag directions and with either button equals GDI's figure for the
// inclusive rectangle of the two points; each drag is one undo step.
TEST_F(ImageEditToolsTest, ShapesMatchGdi)
{
    struct Drag
    {
        POINT from, to;
        bool bRight;
    };
    const Drag drags[] = {{{2, 3}, {14, 11}, false}, {{14, 11}, {2, 3}, false}, {{3, 2}, {9, 15}, true}};
    for (int nTool = CVzImageEditWnd::kToolShapeFirst; nTool <= CVzImageEditWnd::kToolLast; ++nTool) {
        for (const Drag& drag : drags) {
            fixture.m_editor.SetTool(nTool);
            const int nUndo = fixture.m_editor.GetUndoCount();
            fixture.Drag(drag.from, drag.to, drag.bRight);
            const auto expected = Reference(kWidth, kHeight, kWhite,
                                            [&](HDC hDC) { DrawShapeReference(hDC, nTool, drag.from, drag.to, drag.bRight); });
            EXPECT_EQ(Differences(fixture.Pixels(), expected, kWidth), "")
                << "tool " << nTool << " from " << drag.from.x << "," << drag.from.y << (drag.bRight ? " right" : "");
            EXPECT_EQ(fixture.m_editor.GetUndoCount(), nUndo + 1) << "tool " << nTool;
            EXPECT_EQ(fixture.m_editor.GetStateAction(-1), CVzImageEditWnd::stat_ToolAction(nTool));
            fixture.m_editor.StepHistory(1);
        }
    }
}

// The figures the editor's users count on, stated without GDI.
TEST_F(ImageEditToolsTest, ShapeCornerCases)
{
    fixture.m_editor.SetTool(32);
    fixture.Drag({5, 4}, {2, 2});
    const auto pixels = fixture.Pixels();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool bEdge = x >= 2 && x <= 5 && y >= 2 && y <= 4 && (x == 2 || x == 5 || y == 2 || y == 4);
            EXPECT_EQ(pixels[size_t(y * kWidth + x)], bEdge ? kRed : kWhite) << x << "," << y;
        }
    }
    fixture.m_editor.StepHistory(1);
    fixture.m_editor.SetTool(62);
    fixture.Click({0, 0});
    const auto single = fixture.Pixels();
    EXPECT_EQ(single[0], kRed);
    EXPECT_EQ(single[1], kWhite);
    EXPECT_EQ(single[size_t(kWidth)], kWhite);
}

// A click of every brush and line pen leaves exactly one stamp; a horizontal stroke leaves the stamps
// of every pixel it passes.
TEST_F(ImageEditToolsTest, PenStampsMatchGdi)
{
    const POINT click = {10, 9};
    for (int nTool : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}) {
        fixture.m_editor.SetTool(nTool);
        fixture.Click(click);
        auto expected = Reference(kWidth, kHeight, kWhite, [&](HDC hDC) { DrawStampReference(hDC, nTool, click, kRed); });
        EXPECT_EQ(Differences(fixture.Pixels(), expected, kWidth), "") << "click, tool " << nTool;
        fixture.m_editor.StepHistory(1);
        if (nTool < 8 || (nTool >= 20 && nTool < 23))
            continue;
        fixture.Drag({4, 9}, {14, 9}, true);
        expected = Reference(kWidth, kHeight, kWhite, [&](HDC hDC) {
            for (int x = 4; x <= 14; ++x)
                DrawStampReference(hDC, nTool, POINT{x, 9}, kBlue);
        });
        EXPECT_EQ(Differences(fixture.Pixels(), expected, kWidth), "") << "stroke, tool " << nTool;
        fixture.m_editor.StepHistory(1);
    }
}

// The round pens draw GDI's wide line with round ends; the line tools keep only the last segment.
TEST_F(ImageEditToolsTest, RoundPensAndPencilMatchGdi)
{
    const POINT from = {3, 4}, to = {17, 12}, middle = {10, 8};
    for (int nTool : {4, 5, 6, 7, 20, 21, 22}) {
        fixture.m_editor.SetTool(nTool);
        fixture.Drag(from, to);
        const auto expected = Reference(kWidth, kHeight, kWhite, [&](HDC hDC) {
            const bool bLine = nTool >= 20;
            const int nWidthPen = nTool == 4 ? 1 : bLine ? nTool - 19 : 2 * (nTool - 4);
            const HPEN hPen = ::CreatePen(PS_SOLID, nWidthPen, kRed);
            const HGDIOBJ hOld = ::SelectObject(hDC, hPen);
            if (bLine) {
                ::MoveToEx(hDC, from.x, from.y, nullptr);
                ::LineTo(hDC, to.x, to.y);
            } else {
                ::MoveToEx(hDC, from.x, from.y, nullptr);
                ::LineTo(hDC, from.x, from.y);
                ::LineTo(hDC, middle.x, middle.y);
                ::LineTo(hDC, to.x, to.y);
            }
            ::SelectObject(hDC, hOld);
            ::DeleteObject(hPen);
            if (nTool == 4) {
                for (POINT p : {from, middle, to})
                    ::SetPixel(hDC, p.x, p.y, kRed);
            }
            if (nTool == 20)
                ::SetPixel(hDC, to.x, to.y, kRed);
        });
        EXPECT_EQ(Differences(fixture.Pixels(), expected, kWidth), "") << "tool " << nTool;
        fixture.m_editor.StepHistory(1);
    }
    fixture.m_editor.SetTool(4);
    fixture.Click({6, 6});
    const auto pixels = fixture.Pixels();
    int nRed = 0;
    for (COLORREF colour : pixels)
        nRed += colour == kRed;
    EXPECT_EQ(nRed, 1);
    EXPECT_EQ(pixels[size_t(6 * kWidth + 6)], kRed);
}

// Fill replaces exactly the region of the clicked colour reachable from the click, as ExtFloodFill does.
TEST_F(ImageEditToolsTest, FillMatchesFloodFill)
{
    fixture.m_editor.SetTool(32);
    fixture.Drag({4, 4}, {12, 10});
    fixture.m_editor.SetTool(CVzImageEditWnd::kToolFill);
    fixture.Click({6, 6}, true);
    const auto expected = Reference(kWidth, kHeight, kWhite, [&](HDC hDC) {
        DrawShapeReference(hDC, 32, {4, 4}, {12, 10}, false);
        const HBRUSH hBrush = ::CreateSolidBrush(kBlue);
        const HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
        ::ExtFloodFill(hDC, 6, 6, kWhite, FLOODFILLSURFACE);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBrush);
    });
    EXPECT_EQ(Differences(fixture.Pixels(), expected, kWidth), "");
    EXPECT_EQ(fixture.Pixels()[0], kWhite);
    EXPECT_EQ(fixture.m_editor.GetStateAction(-1), CVzImageEditWnd::kActionFill);
}

// The picker takes the pixel's colour for the button's colour and goes back to the tool before it.
TEST_F(ImageEditToolsTest, ColourPickerReturnsToPreviousTool)
{
    fixture.m_editor.SetTool(32);
    fixture.Drag({1, 1}, {5, 5});
    fixture.m_editor.SetTool(CVzImageEditWnd::kToolPencil);
    fixture.m_editor.SetTool(CVzImageEditWnd::kToolPicker);
    fixture.Click({1, 3}, true);
    EXPECT_EQ(fixture.m_editor.GetBackgroundColor(), kRed);
    EXPECT_EQ(fixture.m_editor.GetForegroundColor(), kRed);
    EXPECT_EQ(fixture.m_editor.GetTool(), CVzImageEditWnd::kToolPencil);
}

// Each airbrush tick sets its dots within radius - 1 of the pointer, in the button's colour.
TEST_F(ImageEditToolsTest, AirbrushDotsStayInsideItsRadius)
{
    const POINT centre = {12, 10};
    fixture.m_editor.SetTool(19);
    fixture.MouseAtPixel(centre, 0);
    fixture.MouseAtPixel(centre, MOUSEEVENTF_LEFTDOWN);
    for (int i = 0; i < 5; ++i)
        fixture.m_editor.SendMessage(WM_TIMER, CVzImageEditWnd::kAirbrushTimerId);
    fixture.MouseAtPixel(centre, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    const auto pixels = fixture.Pixels();
    int nDots = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (pixels[size_t(y * kWidth + x)] != kRed)
                continue;
            ++nDots;
            EXPECT_LE(std::hypot(x - centre.x, y - centre.y), 12.0) << x << "," << y;
        }
    }
    EXPECT_GT(nDots, 5);
    EXPECT_EQ(fixture.m_editor.GetUndoCount(), 1);
    EXPECT_EQ(fixture.m_editor.GetStateAction(-1), CVzImageEditWnd::kActionAirbrush);
}

// Escape while the button is still down takes the whole stroke back (it stays as a redo step).
TEST_F(ImageEditToolsTest, EscapeDuringStrokeRemovesIt)
{
    fixture.m_editor.SetTool(10);
    fixture.m_editor.SetFocus();
    fixture.MouseAtPixel({3, 3}, 0);
    fixture.MouseAtPixel({3, 3}, MOUSEEVENTF_LEFTDOWN);
    fixture.MouseAtPixel({12, 8}, 0);
    EXPECT_EQ(fixture.m_editor.GetUndoCount(), 1);
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    fixture.MouseAtPixel({12, 8}, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(fixture.m_editor.GetUndoCount(), 0);
    EXPECT_EQ(fixture.m_editor.GetStateAction(0), CVzImageEditWnd::kActionBrush);
    for (COLORREF colour : fixture.Pixels())
        ASSERT_EQ(colour, kWhite);
}

// The zoom tool zooms to the largest factor at which the dragged pixels fit; its right click steps back
// one and does nothing at zoom 1.
TEST_F(ImageEditToolsTest, ZoomToolFitsTheDraggedRectangle)
{
    fixture.m_editor.SetTool(CVzImageEditWnd::kToolZoom);
    fixture.Drag({4, 4}, {5, 5});
    EXPECT_EQ(fixture.m_editor.GetZoom(), 16);
    fixture.Click({4, 4}, true);
    EXPECT_EQ(fixture.m_editor.GetZoom(), 15);
    fixture.m_editor.SetZoom(1, true);
    WindowTest::PumpUntilIdle();
    fixture.Click({4, 4}, true);
    EXPECT_EQ(fixture.m_editor.GetZoom(), 1);
    EXPECT_EQ(fixture.m_editor.GetUndoCount(), 0);
}

// Each tool shows its cursor and pushes its history action (none for selection, picker and zoom).
TEST(ImageEditToolTable, EachToolHasItsCursorAndHistoryAction)
{
    struct Case
    {
        int nFirst, nLast;
        UINT nCursor;
        int nAction;
    };
    for (const Case& c : {Case{0, 0, 30186, 0}, Case{1, 1, 30181, 0}, Case{2, 2, 30178, 4}, Case{3, 3, 30182, 0},
                          Case{4, 4, 30180, 5}, Case{5, 16, 30185, 6}, Case{17, 19, 30183, 7}, Case{20, 31, 30179, 8},
                          Case{32, 36, 30176, 9}, Case{37, 41, 30176, 10}, Case{62, 62, 30176, 11},
                          Case{42, 46, 30184, 12}, Case{47, 51, 30184, 13}, Case{63, 63, 30184, 14},
                          Case{52, 56, 30177, 15}, Case{57, 61, 30177, 16}, Case{64, 64, 30177, 17}}) {
        for (int nTool = c.nFirst; nTool <= c.nLast; ++nTool) {
            EXPECT_EQ(CVzImageEditWnd::stat_ToolCursorId(nTool), c.nCursor) << nTool;
            EXPECT_EQ(CVzImageEditWnd::stat_ToolAction(nTool), c.nAction) << nTool;
        }
    }
}
