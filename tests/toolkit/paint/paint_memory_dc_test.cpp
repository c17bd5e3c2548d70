/*
 * Checks the buffered device context: drawing goes to an off-screen buffer and reaches the target
 * when the object is destroyed or flushed, and only inside its rectangle. Most tests fill a small
 * surface with a sentinel colour, draw over more than the rectangle and then compare pixels.
 * Others cover the cases with no buffer or no target. The last one paints on a real window, where
 * successive paints share a buffer.
 */
#include "toolkit/paint/VzMemoryDC.h"

#include "tests/toolkit/paint/PaintTestSurface.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr COLORREF kPaint = RGB(220, 40, 90);

using PaintTest::Surface;
constexpr COLORREF kSentinel = PaintTest::kBackground;

// Every pixel inside the rectangle has the colour inside, every other one the sentinel.
void ExpectOnly(const Surface& surface, const RECT& rect, COLORREF inside)
{
    // PtInRect leaves out the right and bottom edges, as GDI fills do: {10, 7, 41, 30} covers x 10
    // to 40 and y 7 to 29. The ASSERT stops at the first wrong pixel, so a bad copy does not
    // produce thousands of messages.
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const POINT point = {x, y};
            const COLORREF expected = ::PtInRect(&rect, point) ? inside : kSentinel;
            ASSERT_EQ(surface.Pixel(x, y), expected) << "pixel " << x << "," << y;
        }
}

TEST(PaintMemoryDcTest, CopiesBackExactlyItsRectangle)
{
    const RECT rect = {10, 7, 41, 30};
    // Each combination must behave alike as seen from the target, whatever kind of buffer it
    // selects.
    for (int flags : {0x001, 0x003, 0x021, 0x029, 0x0A9}) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flags);
        Surface surface(kWidth, kHeight);
        {
            // The inner scope matters: the destructor copies the buffer back, so the target can be
            // compared only after the closing brace.
            CVzMemoryDC dc(&surface.Dc(), &rect, flags);
            ASSERT_TRUE(dc.IsBuffering());
            // Drawing over the whole surface must reach the target only inside the rectangle.
            dc.FillSolidRect(0, 0, kWidth, kHeight, kPaint);
            EXPECT_EQ(surface.Pixel(rect.left, rect.top), kSentinel)
                << "nothing reaches the target before the flush";
        }
        ExpectOnly(surface, rect, kPaint);
    }
}

TEST(PaintMemoryDcTest, TopDownDibBitsStartAtTheRectangleTop)
{
    Surface surface(kWidth, kHeight);
    const RECT rect = {5, 9, 25, 19};
    CVzMemoryDC dc(&surface.Dc(), &rect, 0xA9);
    ASSERT_NE(dc.GetDibBits(), nullptr);
    // Drawing uses the target's coordinates, so (5, 9) lands in the first pixel of the buffer. GDI
    // batches its calls, and without the flush that follows the bits might be read before the
    // pixel is written.
    dc.SetPixelV(rect.left, rect.top, RGB(1, 2, 3));
    ::GdiFlush();
    // A COLORREF keeps red in its low byte, but a 32-bit DIB pixel keeps blue there, so RGB(1, 2,
    // 3) reads back as 0x010203. The mask drops the unused top byte.
    EXPECT_EQ(static_cast<DWORD*>(dc.GetDibBits())[0] & 0xFFFFFF, 0x010203u);
    // The copy of the target came first: the next pixel holds the sentinel.
    EXPECT_EQ(static_cast<DWORD*>(dc.GetDibBits())[1] & 0xFFFFFF, 0x0AC81Eu);
}

TEST(PaintMemoryDcTest, UnbufferedAndUnbufferableDrawStraightOntoTheTarget)
{
    const struct
    {
        const char* name;
        // The second rectangle is 199997 pixels each way, about 40 billion pixels, far more than a
        // bitmap can hold.
        RECT rect;
        int flags;
    } rows[] = {
        {"no buffer asked", {3, 3, 20, 20}, 0x000},
        // A DIB this large cannot be made: the drawing must still arrive.
        {"buffer cannot be made", {3, 3, 200000, 200000}, 0x009},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Surface surface(kWidth, kHeight);
        {
            CVzMemoryDC dc(&surface.Dc(), &row.rect, row.flags);
            EXPECT_FALSE(dc.IsBuffering());
            // The last two arguments are a width and a height, so the fill ends at 9, matching the
            // rectangle {4, 4, 9, 9} checked below. It must show at once, as there is no buffer to
            // wait for.
            dc.FillSolidRect(4, 4, 5, 5, kPaint);
            EXPECT_EQ(surface.Pixel(4, 4), kPaint);
        }
        EXPECT_NE(surface.Dc().m_hDC, nullptr);
        // GetObjectType returns 0 for a handle that no longer exists, so this finds a deleted DC
        // even if the CDC still holds its old value.
        EXPECT_EQ(::GetObjectType(surface.Dc().m_hDC), DWORD(OBJ_MEMDC)) << "the target's DC is not deleted";
        ExpectOnly(surface, RECT{4, 4, 9, 9}, kPaint);
    }
}

TEST(PaintMemoryDcTest, SecondFlushAndMissingTargetDoNothing)
{
    Surface surface(kWidth, kHeight);
    // A null rectangle is accepted. The first flush returns 1 and uses up the buffer's one copy;
    // later ones return 0.
    CVzMemoryDC dc(&surface.Dc(), nullptr, 0x001);
    EXPECT_EQ(dc.FlushToTarget(true), 1);
    EXPECT_EQ(dc.FlushToTarget(true), 0);
    CVzMemoryDC empty(nullptr, nullptr, 0x001);
    EXPECT_EQ(empty.GetSafeHdc(), nullptr);
    EXPECT_EQ(empty.FlushToTarget(true), 0);
}

// Paints on a window share one kept buffer, larger than most of them: each paint still reaches the
// window only inside its rectangle, starts from the window's background colour, never from an
// earlier paint, and a paint inside another gets a buffer of its own.
TEST(PaintMemoryDcTest, WindowPaintsInTurnAndNestedShowOnlyTheirOwnDrawing)
{
    // Topmost, so that other windows are less likely to cover it: GetPixel cannot read a clipped
    // pixel of a window DC.
    const HWND hWnd = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, 40, 40,
                                        kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    ::ValidateRect(hWnd, nullptr);
    CClientDC target(CWnd::FromHandle(hWnd));
    target.FillSolidRect(0, 0, kWidth, kHeight, kSentinel);
    // Set after the fill, since FillSolidRect itself works through the DC's background colour. The
    // value differs from the sentinel, so an untouched buffer can be told from an untouched
    // window.
    target.SetBkColor(RGB(250, 250, 250));
    const auto expectArea = [&](const RECT& rect, COLORREF color) {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                ASSERT_EQ(::GetPixel(target.m_hDC, x, y), color) << "pixel " << x << "," << y;
    };

    const RECT first = {10, 7, 41, 30};
    {
        CVzMemoryDC dc(&target, &first);
        ASSERT_TRUE(dc.IsBuffering());
        dc.FillSolidRect(0, 0, kWidth, kHeight, kPaint);
    }
    expectArea(first, kPaint);
    expectArea({0, 0, kWidth, first.top}, kSentinel);
    expectArea({first.right, first.top, kWidth, first.bottom}, kSentinel);

    // Overlaps the first rectangle in x 30 to 40 and y 20 to 29. Nothing is drawn this time, so
    // any of the first paint left in the shared buffer would show up there.
    const RECT second = {30, 20, 60, 44};
    {
        CVzMemoryDC dc(&target, &second);
        ASSERT_TRUE(dc.IsBuffering());
    }
    expectArea(second, RGB(250, 250, 250));
    expectArea({first.left, first.top, second.left, first.bottom}, kPaint);

    const RECT outerRect = {0, 0, 32, kHeight}, innerRect = {40, 0, kWidth, kHeight};
    {
        // The outer paint still holds the shared buffer while the inner one is made. Were both
        // given the same one, the inner fill would spoil the outer picture.
        CVzMemoryDC outer(&target, &outerRect);
        outer.FillSolidRect(&outerRect, RGB(0, 0, 200));
        {
            CVzMemoryDC inner(&target, &innerRect);
            ASSERT_TRUE(inner.IsBuffering());
            EXPECT_NE(inner.GetSafeHdc(), outer.GetSafeHdc());
            inner.FillSolidRect(&innerRect, RGB(0, 160, 0));
        }
        // The inner paint arrives as soon as its own scope ends, while the outer one is still
        // open.
        expectArea(innerRect, RGB(0, 160, 0));
        EXPECT_EQ(::GetPixel(target.m_hDC, 0, 0), kSentinel) << "the outer paint shows only when it ends";
    }
    expectArea(outerRect, RGB(0, 0, 200));
    expectArea(innerRect, RGB(0, 160, 0));
    ::DestroyWindow(hWnd);
}

} // namespace
