// The value display: the size it chooses for its text, from the smallest to the largest, and what it
// leaves undrawn.
#include "app/pages/controls/ButtonDigit.h"

#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using namespace pagestest;

namespace {

class ButtonDigitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(700, 300));
        ASSERT_TRUE(display.Create(L"", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW,
                                   CRect(10, 10, 210, 110), &host, 1001));
        // With the unit layout off, the text is measured by itself, which is what the size checks
        // of this fixture expect.
        display.m_bUnitLayout = false;
    }
    void TearDown() override
    {
        display.DestroyWindow();
        host.DestroyWindow();
    }

    int DrawnSize(const wchar_t* text, int width, int height)
    {
        display.m_strValue = text;
        // Clearing the size first means that a result of 0 tells that this drawing chose none, and
        // not that an older size was left over.
        display.m_nPointSize = 0;
        display.MoveWindow(10, 10, width, height);
        ::RedrawWindow(display.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        WindowTest::PumpUntilIdle();
        return display.m_nPointSize;
    }

    CPageHost host;
    CButtonDigit display{true, RGB(0, 138, 201)};
};

} // namespace

TEST_F(ButtonDigitTest, ChoosesTheLargestSizeThatFits)
{
    // SetUp pumps no messages after creating the display, so it has not been painted yet at this
    // point.
    EXPECT_TRUE(display.IsColorChanged()) << "before the first drawing";
    const int medium = DrawnSize(L"450 ppm", 200, 100);
    EXPECT_FALSE(display.IsColorChanged());
    // Sizes are in tenths of a point, so the limits 40 and 1200 stand for 4 and 120 points. A
    // result strictly between them shows that the width and height decided the size, not a limit.
    EXPECT_GT(medium, 40);
    EXPECT_LT(medium, 1200);
    EXPECT_GT(DrawnSize(L"450 ppm", 600, 250), medium) << "a wider display draws the text larger";
    WriteScreenPng(host.m_hWnd, "value_display.png");
    EXPECT_EQ(DrawnSize(L"a text far too long for the display to hold at any size", 40, 100), 40)
        << "the smallest size when none fits";
    EXPECT_EQ(DrawnSize(L"7", 680, 280), 1200) << "never above the largest size";
    EXPECT_EQ(DrawnSize(L"", 200, 100), 0) << "an empty text only paints the background";
    EXPECT_EQ(DrawnSize(L"450", 4, 100), 0) << "no room for text";
}

namespace {

// The display drawn into a bitmap of its size: the pixels row by row, and the text size it chose.
struct DigitDrawing
{
    // The index runs along each row from the top, so index % width is the column: with a width of
    // 320, index 645 is column 5 of the third row.
    std::vector<COLORREF> pixels;
    int width = 0;
    int pointSize = 0;

    bool HasInkInColumns(const DigitDrawing& background, int from, int to) const
    {
        // Ink is any pixel that differs from the background drawing, in columns from up to but not
        // including to. Both drawings must have the same dimensions, since they are compared index
        // by index.
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int x = static_cast<int>(i) % width;
            if (x >= from && x < to && pixels[i] != background.pixels[i])
                return true;
        }
        return false;
    }
    // The columns outside [from, to) of both drawings are the same.
    bool SameColumns(const DigitDrawing& other, int from, int to) const
    {
        // Compares the columns from up to but not including to, and ignores differences elsewhere.
        // An empty range counts as the same.
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int x = static_cast<int>(i) % width;
            if (x >= from && x < to && pixels[i] != other.pixels[i])
                return false;
        }
        return true;
    }
};

class ButtonDigitUnitLayoutTest : public ButtonDigitTest
{
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 90;

    void SetUp() override
    {
        ButtonDigitTest::SetUp();
        display.MoveWindow(10, 10, kWidth, kHeight);
        display.m_strUnit = L"ppm";
        m_hDC = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        // The negative height stores the top row first, and 32 bits per pixel leave no padding
        // between rows, so Draw can read the pixels as one plain array.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
        // The pixel memory belongs to the bitmap: m_pBits is valid only until TearDown deletes it.
        // TearDown first selects the old bitmap back, because a bitmap still selected into a
        // device context cannot be deleted.
        m_hBitmap =
            ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        ASSERT_NE(m_hBitmap, nullptr);
        m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    }
    void TearDown() override
    {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
        ButtonDigitTest::TearDown();
    }

    DigitDrawing Draw(const wchar_t* value, bool unitLayout)
    {
        display.m_bUnitLayout = unitLayout;
        display.m_strValue = value;
        display.m_nPointSize = 0;
        DRAWITEMSTRUCT item = {
            ODT_BUTTON, 1001, 0, ODA_DRAWENTIRE, ODS_DISABLED, display.m_hWnd, m_hDC, {0, 0, kWidth, kHeight},
            0};
        // Calling DrawItem directly puts the picture into the memory bitmap without the screen.
        // The bitmap is not cleared between calls, so each drawing relies on DrawItem painting its
        // background over the previous text.
        display.DrawItem(&item);
        ::GdiFlush();
        // GDI may batch its calls, so the pixels are read only after the flush. The mask below
        // drops the unused top byte, which carries no colour and could upset the comparisons.
        DigitDrawing drawing;
        drawing.width = kWidth;
        drawing.pointSize = display.m_nPointSize;
        for (int i = 0; i < kWidth * kHeight; ++i)
            drawing.pixels.push_back(m_pBits[i] & 0xFFFFFF);
        return drawing;
    }
    // The width of a text in the display's font at the size.
    int TextWidth(const wchar_t* text, int pointSize)
    {
        CFont font;
        // The size is in tenths of a point and is converted with the resolution of the same device
        // context that Draw uses, so the widths match the drawn text.
        EXPECT_TRUE(font.CreatePointFont(pointSize, L"", CDC::FromHandle(m_hDC)));
        const HGDIOBJ previous = ::SelectObject(m_hDC, font.m_hObject);
        SIZE extent = {};
        ::GetTextExtentPoint32W(m_hDC, text, static_cast<int>(wcslen(text)), &extent);
        ::SelectObject(m_hDC, previous);
        return extent.cx;
    }

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
};

} // namespace

// The unit layout sizes its text by "00000_ppm" whatever the value, puts the pair where "00000_ppm"
// centred would stand, ends the digits where five digits end and starts the unit after a digit and an
// underscore more.
TEST_F(ButtonDigitUnitLayoutTest, DigitsEndAtFiveDigitsAndTheUnitFollowsThePairCentred)
{
    const DigitDrawing background = Draw(L"", true);
    const DigitDrawing five = Draw(L"00000", true);
    const DigitDrawing one = Draw(L"0", true);
    // The reference picture: the whole measuring text drawn as an ordinary centred value,
    // underscore included.
    const DigitDrawing centredMeasure = Draw(L"00000_ppm", false);
    const int size = five.pointSize;
    EXPECT_EQ(one.pointSize, size) << "the size does not follow the value";
    EXPECT_EQ(centredMeasure.pointSize, size) << "sized as \"00000_ppm\" would be";
    EXPECT_GT(Draw(L"0", false).pointSize, size) << "the centred layout measures the value itself";

    const int w0 = TextWidth(L"00000_ppm", size);
    // The text is centred in the width less the inner margin, then moved 2 pixels right. If the
    // margin were 10 and the text 200 wide, left would be (320 - 10 - 200) / 2 + 2 = 57.
    const int left = (kWidth - CButtonDigit::kInnerMargin - w0) / 2 + 2;
    const int digitsEnd = left + TextWidth(L"00000", size);
    // Measuring the prefix with its underscore gives the start of the unit, so the gap between
    // digitsEnd and unitStart is the width of the underscore that is left out.
    const int unitStart = left + TextWidth(L"00000_", size);
    const int unitEnd = unitStart + TextWidth(L"ppm", size);
    const int zero = TextWidth(L"0", size);

    // The underscore's glyph reaches one column past each side of its place.
    EXPECT_TRUE(five.SameColumns(centredMeasure, 0, digitsEnd - 1))
        << "the five digits stand where those of \"00000_ppm\" centred stand";
    EXPECT_TRUE(five.SameColumns(centredMeasure, unitStart + 1, kWidth)) << "so does the unit";
    EXPECT_FALSE(five.HasInkInColumns(background, digitsEnd, unitStart)) << "no underscore drawn";
    EXPECT_FALSE(five.HasInkInColumns(background, unitEnd + 1, kWidth));

    // The range covers the cell of the fifth digit, the gap and the unit. With digitsEnd at 150
    // and a digit 20 wide, it would start at column 130.
    EXPECT_TRUE(one.SameColumns(five, digitsEnd - zero, kWidth))
        << "one digit ends where the fifth does, the unit in its place";
    EXPECT_TRUE(one.SameColumns(background, 0, digitsEnd - zero)) << "nothing left of the one digit";
    // Two blank pictures would also pass the equality checks, so these last two require that the
    // digit and the unit were really drawn.
    EXPECT_TRUE(one.HasInkInColumns(background, digitsEnd - zero, digitsEnd));
    EXPECT_TRUE(one.HasInkInColumns(background, unitStart, unitEnd));
}
