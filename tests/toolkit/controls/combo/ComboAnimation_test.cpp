// The combo as its own animation element: it is the site of its client, keeps the client's default of
// 5 steps of 40 ms, but its frame's state changes run with the zero-step set and so are never animated.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include "tests/support/WindowTestHarness.h"

using namespace ComboTest;

namespace {

class ComboAnimation : public ComboFixture
{
};

TEST_F(ComboAnimation, StateChangesAreCapturedButNeverAnimated)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("COM1"), _T("COM2")});
    EXPECT_EQ(combo.GetAnimationSiteWindow(), combo.m_hWnd);
    EXPECT_EQ(combo.GetAnimationSite(), static_cast<CVzAnimationSite*>(&combo));
    EXPECT_EQ(combo.GetDefaultStepCount(), CVzComboBoxBase::kAnimationStepCount);
    EXPECT_EQ(combo.GetDefaultStepTime(), CVzComboBoxBase::kAnimationStepTime);
    for (int nType = 0; nType < 4; ++nType)
        EXPECT_EQ(combo.GetAnimationStepCount(nType), 0) << nType;

    combo.UpdateWindow();
    const int nBefore = combo.GetLastVisualState();
    combo.SetFocus();
    combo.UpdateWindow();
    WindowTest::PumpUntilIdle();
    EXPECT_NE(combo.GetLastVisualState(), nBefore) << "the focus changes the look";
    EXPECT_FALSE(combo.GetStateImage(true).IsEmpty()) << "the new look was captured";
    CClientDC dc(&combo);
    EXPECT_FALSE(combo.PaintAnimationFrame(dc)) << "no animation frame stands in for the frame";
}

TEST_F(ComboAnimation, AStateChangeLeavesNoTimerRunning)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("COM1"), _T("COM2")});
    // What a change of the frame's look does from the second change on.
    ASSERT_TRUE(combo.StartAnimation(&combo, 0));
    UINT nTimerId = 0;
    ASSERT_TRUE(combo.LookupAnimationTimer(&combo, nTimerId));
    // The zero-step animation ends at its first tick; before, its timer ran for the combo's whole life.
    const DWORD dwDeadline = ::GetTickCount() + 5000;
    while (combo.LookupAnimationTimer(&combo, nTimerId) && LONG(::GetTickCount() - dwDeadline) < 0) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        WindowTest::PumpUntilIdle();
    }
    EXPECT_FALSE(combo.LookupAnimationTimer(&combo, nTimerId))
        << "the animation timer " << nTimerId << " still runs";
}

} // namespace
