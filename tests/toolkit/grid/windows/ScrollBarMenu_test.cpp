// The toolkit scroll bar and the toolkit's pop-up menus: a right press opens the bar's context menu
// with the texts of its direction, whose commands scroll to the pressed point, the ends, by pages and
// by lines; and a press on the bar gives way to a menu open elsewhere.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/windows/GridFixture.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "tests/toolkit/grid/support/MenuBesideWindow.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <string>
#include <vector>

namespace {

// The primary button stays down until a posted button-up message ends the press.
class CHeldScrollBar : public CVzScrollBar
{
public:
    UINT QueryMouseButtons() const override { return MK_LBUTTON; }
};

class ScrollBarMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_hParent = GridTestParentWindow(300, 240);
        ASSERT_NE(m_hParent, nullptr);
    }
    void TearDown() override
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        if (m_bar.m_hWnd)
            m_bar.DestroyWindow();
        WindowTest::PumpUntilIdle();
    }
    // A bar over 0 .. 100 with a page of 10, toolkit-drawn, its menu on.
    void MakeBar(DWORD dwStyle, const RECT& rect)
    {
        m_bar.m_dwBarFlags |= CVzScrollBar::kBarToolkitDraws;
        m_bar.m_dwMenuFlags |= CVzScrollBar::kMenuEnabled;
        ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | dwStyle, rect, CWnd::FromHandle(m_hParent), 1));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 40, 0};
        m_bar.SetScrollInfo(&info, TRUE);
    }
    std::vector<std::wstring> OpenMenuTexts(CPoint ptClient)
    {
        m_bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        WindowTest::PumpUntilIdle();
        std::vector<std::wstring> texts;
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        if (!pMenu)
            return texts;
        for (int i = 0; i < pMenu->ItemGetCount(); ++i)
            texts.push_back(pMenu->ItemGetInfo(i).IsSeparator() ? L"-" : pMenu->ItemGetText(i).GetString());
        return texts;
    }
    int Command(UINT nId)
    {
        m_bar.SendMessage(WM_COMMAND, nId, 0);
        return m_bar.GetScrollPos();
    }

    HWND m_hParent = nullptr;
    CHeldScrollBar m_bar;
};

TEST_F(ScrollBarMenuTest, ARightPressOpensTheMenuOfTheBarsDirection)
{
    MakeBar(SBS_HORZ, {0, 200, 300, 217});
    const std::vector<std::wstring> expected = {L"Scroll Here", L"-",          L"Left Edge",   L"Right Edge",
                                                L"-",           L"Page Left",  L"Page Right",  L"-",
                                                L"Scroll Left", L"Scroll Right"};
    EXPECT_EQ(OpenMenuTexts(CPoint(150, 8)), expected);
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_bar.m_ptContextMenu, CPoint(150, 8));
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    // Without the menu bit a right press opens nothing.
    m_bar.m_dwMenuFlags &= ~CVzScrollBar::kMenuEnabled;
    EXPECT_TRUE(OpenMenuTexts(CPoint(150, 8)).empty());
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(ScrollBarMenuTest, CommandsScrollToThePressedPointTheEndsPagesAndLines)
{
    MakeBar(SBS_VERT, {0, 0, 17, 220});
    const int nButton = m_bar.m_nHorzBarHeight;
    ASSERT_GT(nButton, 0);
    // The press a quarter down the track between the buttons: a quarter of the range.
    const int nTrack = 220 - 2 * nButton;
    m_bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(8, nButton + nTrack / 4));
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Command(CVzScrollBar::kCmdScrollHere), ::MulDiv(100, nTrack / 4, nTrack));
    const struct {
        UINT nId;
        int nExpected;
    } rows[] = {
        {CVzScrollBar::kCmdFirstEnd, 0},  {CVzScrollBar::kCmdPageOn, 10},  {CVzScrollBar::kCmdLineOn, 11},
        {CVzScrollBar::kCmdLineBack, 10}, {CVzScrollBar::kCmdPageBack, 0}, {CVzScrollBar::kCmdLastEnd, 91},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Command(row.nId), row.nExpected) << "command " << row.nId;
}

TEST_F(ScrollBarMenuTest, APressOnTheBarGivesWayToAMenuOpenElsewhere)
{
    MakeBar(SBS_VERT, {0, 0, 17, 220});
    const int nButton = m_bar.m_nHorzBarHeight;
    ASSERT_GT(nButton, 0);
    const CPoint ptDownArrow(8, 220 - nButton / 2);
    // A step per repeat tick queued before the release, which comes before the press's own first tick.
    const auto Press = [&]() {
        for (int i = 0; i < 3; ++i)
            m_bar.PostMessage(WM_TIMER, CVzScrollBar::kTimerRepeat);
        m_bar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDownArrow.x, ptDownArrow.y));
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDownArrow.x, ptDownArrow.y));
        WindowTest::PumpUntilIdle();
        return m_bar.GetScrollPos();
    };
    ASSERT_NO_FATAL_FAILURE(OpenMenuBesideWindow(m_hParent));
    EXPECT_EQ(Press(), 40) << "the bar stepped under an open menu";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    ASSERT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(Press(), 43);
}

} // namespace
