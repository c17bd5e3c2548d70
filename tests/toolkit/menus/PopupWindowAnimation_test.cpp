// The show animation of a menu window driven by its step timer with a frozen clock: six steps of 20
// percent, the pending sound played once at the end, instant kinds done at the first step; printing
// without a DC does nothing.
#include "tests/toolkit/menus/MenuTestSupport.h"

using MenuTest::CProfileWindow;

namespace {

DWORD WINAPI FrozenClock()
{
    return 1000;
}

int g_nSoundsPlayed = 0;
int g_nLastSound = 0;

void RecordSound(int nSoundEvent)
{
    ++g_nSoundsPlayed;
    g_nLastSound = nSoundEvent;
}

class PopupWindowAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CVzPopupBaseWnd::g_pfnAnimationClock = FrozenClock;
        CVzPopupBaseWnd::g_pfnPlayMenuSound = RecordSound;
        g_nSoundsPlayed = g_nLastSound = 0;
        MenuTest::MakeRoot(m_menu, m_window.Get());
        ASSERT_TRUE(m_menu.ItemInsertSpecial(10, -1, L"Item"));
        m_menu.SetTrackPoint({20, 20});
        m_menu.CalcTrackPosition(false);
        ASSERT_TRUE(m_menu.CreatePopupWindow(m_window.Get()));
        m_menu.ShowWindow(SW_SHOWNA);
    }
    void TearDown() override
    {
        m_menu.DestroyWindow();
        CVzPopupBaseWnd::g_pfnAnimationClock = ::GetTickCount;
        CVzPopupBaseWnd::g_pfnPlayMenuSound = nullptr;
    }
    // Steps until the animation is idle; answers how many steps it took.
    int StepToEnd()
    {
        int nSteps = 0;
        while (!m_menu.IsAnimationIdle() && nSteps < 20) {
            m_menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
            ++nSteps;
        }
        return nSteps;
    }

    CProfileWindow m_window;
    CVzPopupMenuWnd m_menu;
};

} // namespace

TEST_F(PopupWindowAnimationTest, StepsAdvanceTwentyPercentAndPlayTheSoundOnce)
{
    const struct
    {
        int nKind, nSteps;
    } rows[] = {{CVzPopupBaseWnd::kAnimationFade, 6},
                {CVzPopupBaseWnd::kAnimationBoxes, 6},
                {CVzPopupBaseWnd::kAnimationInstant, 1}};
    for (const auto& row : rows) {
        g_nSoundsPlayed = 0;
        m_menu.SetAnimationKind(row.nKind);
        m_menu.SetPendingSound(2);
        m_menu.AnimationStart();
        ASSERT_FALSE(m_menu.IsAnimationIdle()) << row.nKind;
        m_menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
        if (row.nSteps > 1) {
            EXPECT_EQ(m_menu.GetAnimationProgress(), 20) << row.nKind;
        }
        EXPECT_EQ(1 + StepToEnd(), row.nSteps) << row.nKind;
        EXPECT_EQ(g_nSoundsPlayed, 1) << row.nKind;
        EXPECT_EQ(g_nLastSound, 2) << row.nKind;
        EXPECT_EQ(m_menu.GetAnimationKind(), CVzPopupMenuWnd::g_DefaultAnimation) << row.nKind;
    }
}

TEST_F(PopupWindowAnimationTest, PrintingWithoutADcDoesNothing)
{
    EXPECT_EQ(m_menu.SendMessage(WM_PRINTCLIENT, 0, PRF_CLIENT), 0);
    EXPECT_FALSE(m_menu.IsPrinting());
}
