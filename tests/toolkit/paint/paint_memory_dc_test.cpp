#include "VzMemoryDC.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr COLORREF kSentinel = RGB(10, 200, 30);
constexpr COLORREF kPaint = RGB(220, 40, 90);

// A 32-bit top-down bitmap in a memory DC, filled with the sentinel colour, that tests read back.
class Surface
{
public:
    Surface()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc.m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits),
                                      nullptr, 0);
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, kSentinel);
    }
    ~Surface()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        ::DeleteObject(m_bitmap);
    }
    COLORREF Pixel(int x, int y)
    {
        ::GdiFlush();
        const DWORD p = m_bits[y * kWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Every pixel inside the rectangle has the colour inside, every other one the sentinel.
    void ExpectOnly(const RECT& rect, COLORREF inside)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const POINT point = {x, y};
                const COLORREF expected = ::PtInRect(&rect, point) ? inside : kSentinel;
                ASSERT_EQ(Pixel(x, y), expected) << "pixel " << x << "," << y;
            }
    }

    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

TEST(PaintMemoryDcTest, CopiesBackExactlyItsRectangle)
{
    const RECT rect = {10, 7, 41, 30};
    for (int flags : {0x001, 0x003, 0x021, 0x029, 0x0A9}) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flags);
        Surface surface;
        {
            CVzMemoryDC dc(&surface.m_dc, &rect, flags);
            ASSERT_TRUE(dc.IsBuffering());
            // Drawing over the whole surface must reach the target only inside the rectangle.
            dc.FillSolidRect(0, 0, kWidth, kHeight, kPaint);
            EXPECT_EQ(surface.Pixel(rect.left, rect.top), kSentinel)
                << "nothing reaches the target before the flush";
        }
        surface.ExpectOnly(rect, kPaint);
    }
}

TEST(PaintMemoryDcTest, TopDownDibBitsStartAtTheRectangleTop)
{
    Surface surface;
    const RECT rect = {5, 9, 25, 19};
    CVzMemoryDC dc(&surface.m_dc, &rect, 0xA9);
    ASSERT_NE(dc.GetDibBits(), nullptr);
    dc.SetPixelV(rect.left, rect.top, RGB(1, 2, 3));
    ::GdiFlush();
    EXPECT_EQ(static_cast<DWORD*>(dc.GetDibBits())[0] & 0xFFFFFF, 0x010203u);
    // The copy of the target came first: the next pixel holds the sentinel.
    EXPECT_EQ(static_cast<DWORD*>(dc.GetDibBits())[1] & 0xFFFFFF, 0x0AC81Eu);
}

TEST(PaintMemoryDcTest, UnbufferedAndUnbufferableDrawStraightOntoTheTarget)
{
    const struct
    {
        const char* name;
        RECT rect;
        int flags;
    } rows[] = {
        {"no buffer asked", {3, 3, 20, 20}, 0x000},
        // A DIB this large cannot be made: the drawing must still arrive.
        {"buffer cannot be made", {3, 3, 200000, 200000}, 0x009},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Surface surface;
        {
            CVzMemoryDC dc(&surface.m_dc, &row.rect, row.flags);
            EXPECT_FALSE(dc.IsBuffering());
            dc.FillSolidRect(4, 4, 5, 5, kPaint);
            EXPECT_EQ(surface.Pixel(4, 4), kPaint);
        }
        EXPECT_NE(surface.m_dc.m_hDC, nullptr);
        EXPECT_EQ(::GetObjectType(surface.m_dc.m_hDC), DWORD(OBJ_MEMDC)) << "the target's DC is not deleted";
        surface.ExpectOnly(RECT{4, 4, 9, 9}, kPaint);
    }
}

TEST(PaintMemoryDcTest, SecondFlushAndMissingTargetDoNothing)
{
    Surface surface;
    CVzMemoryDC dc(&surface.m_dc, nullptr, 0x001);
    EXPECT_EQ(dc.FlushToTarget(true), 1);
    EXPECT_EQ(dc.FlushToTarget(true), 0);
    CVzMemoryDC empty(nullptr, nullptr, 0x001);
    EXPECT_EQ(empty.GetSafeHdc(), nullptr);
    EXPECT_EQ(empty.FlushToTarget(true), 0);
}

} // namespace
