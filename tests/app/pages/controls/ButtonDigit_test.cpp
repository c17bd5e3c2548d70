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
        ASSERT_TRUE(display.Create(L"", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, CRect(10, 10, 210, 110),
                                   &host, 1001));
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
    EXPECT_TRUE(display.IsColorChanged()) << "before the first drawing";
    const int medium = DrawnSize(L"450 ppm", 200, 100);
    EXPECT_FALSE(display.IsColorChanged());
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
