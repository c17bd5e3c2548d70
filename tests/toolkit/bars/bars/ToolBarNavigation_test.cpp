// Keyboard navigation of a tool bar by its buttons' places: Tab in button order, the arrow keys to the
// nearest button in their direction, only while the bar switches navigation on.
#include <gtest/gtest.h>

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// Two rows of buttons beside a separator and a tall button:
//   0 1 2 | 6
//   3   4 | 6
const RECT kButtonRects[] = {{0, 0, 30, 22},  {30, 0, 60, 22},  {60, 0, 90, 22}, {0, 22, 45, 44},
                             {45, 22, 90, 44}, {90, 0, 96, 44}, {96, 0, 126, 44}};
constexpr int kSeparatorIndex = 5;

// A bar that can refuse the steps its navigation finds.
class CNavigationTestBar : public CVzToolControlBar
{
public:
    bool OnNavigationAccept(UINT nKey, int nPass, CVzBarButton* pFrom, CVzBarButton* pTo) override
    {
        return !m_bRefuseSteps;
    }
    bool m_bRefuseSteps = false;
};

// Shift held for the thread's key state while it lives.
class CShiftHeld
{
public:
    CShiftHeld() { SetShift(0x80); }
    ~CShiftHeld() { SetShift(0); }

private:
    static void SetShift(BYTE nState)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = nState;
        ::SetKeyboardState(keys);
    }
};

class ToolBarNavigationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < int(std::size(kButtonRects)); ++i) {
            ASSERT_TRUE(m_bar.InsertButton(-1, i == kSeparatorIndex ? 0 : 100 + i, false));
            m_bar.GetButton(i)->SetRect(kButtonRects[i]);
        }
        m_bar.m_nNavigationFlags = CVzToolControlBar::kNavigateHorizontal | CVzToolControlBar::kNavigateVertical;
    }

    CNavigationTestBar m_bar;
};

TEST_F(ToolBarNavigationTest, KeysMoveToTheNearestButtonInTheirDirection)
{
    struct Case
    {
        const char* pszName;
        UINT nKey;
        int nCurrent;
        int nExpected;
    };
    const Case cases[] = {
        {"right to the neighbour", VK_RIGHT, 0, 1},
        {"right across the separator", VK_RIGHT, 2, 6},
        {"right at the end stays", VK_RIGHT, 6, 6},
        {"left at the start stays", VK_LEFT, 0, 0},
        {"left from the tall button to the nearer row's end", VK_LEFT, 6, 2},
        {"down to the button below", VK_DOWN, 0, 3},
        {"down prefers the nearer centre in the row below", VK_DOWN, 2, 4},
        {"up prefers the nearer centre in the row above", VK_UP, 4, 2},
        {"up from the top row stays", VK_UP, 1, 1},
        {"tab to the next button", VK_TAB, 1, 2},
        {"tab skips the separator", VK_TAB, 4, 6},
        {"tab wraps round", VK_TAB, 6, 0},
        {"nothing selected: the leftmost, topmost button", VK_RIGHT, -1, 0},
        {"a separator selected: the leftmost, topmost button", VK_DOWN, kSeparatorIndex, 0},
        {"an index beyond the buttons: the leftmost, topmost button", VK_TAB, 40, 0},
        {"another key", VK_HOME, 1, -1},
        {"alt", VK_MENU, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_bar.HandleNavigationKey(c.nKey, c.nCurrent), c.nExpected) << c.pszName;
}

TEST_F(ToolBarNavigationTest, ShiftTabGoesBackwardsAndWraps)
{
    CShiftHeld shift;
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_TAB, 6), 4);
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_TAB, 0), 6);
}

TEST_F(ToolBarNavigationTest, HiddenButtonsAreSkipped)
{
    m_bar.GetButton(1)->ModifyStyle(CVzBarButton::kStyleHidden);
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_TAB, 0), 2);
    // The lower row's button faces the current one nearer than the top row's next visible one.
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_RIGHT, 0), 4);
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_LEFT, 2), 3);
}

TEST_F(ToolBarNavigationTest, EachAxisMovesOnlyWhileItsFlagIsOn)
{
    m_bar.m_nNavigationFlags = CVzToolControlBar::kNavigateHorizontal;
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_RIGHT, 0), 1);
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_DOWN, 0), 0);
    m_bar.m_nNavigationFlags = CVzToolControlBar::kNavigateVertical;
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_RIGHT, 0), 0);
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_DOWN, 0), 3);
    // Plain tool and menu bars leave navigation off: every key is theirs to handle.
    m_bar.m_nNavigationFlags = 0;
    for (UINT nKey : {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        EXPECT_EQ(m_bar.HandleNavigationKey(nKey, 0), -1) << nKey;
}

TEST_F(ToolBarNavigationTest, ARefusedStepAnswersNoButton)
{
    m_bar.m_bRefuseSteps = true;
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_RIGHT, 0), -1);
    // Staying put asks nothing.
    EXPECT_EQ(m_bar.HandleNavigationKey(VK_LEFT, 0), 0);
}

} // namespace
