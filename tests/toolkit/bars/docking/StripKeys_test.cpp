// Ctrl+Page Down on an auto-hide strip: the next tab's bar slides out in place of the shown one, and
// the framework's tips are put away before the tab changes.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"

#include "framework/include/AfxThreadState.h"
#include "framework/include/afxcmn.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using StripKeysTest = DockContainersTest;

// The thread's tip control, noting which tab the strip had selected when the tips were put away.
class CNotingTip : public CToolTipCtrl
{
public:
    explicit CNotingTip(const CVzTabWnd& strip) : m_strip(strip) {}
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == TTM_ACTIVATE && !wParam && m_nSelectedAtCancel == kNone)
            m_nSelectedAtCancel = m_strip.GetSelectedIndex();
        return CToolTipCtrl::WindowProc(nMsg, wParam, lParam);
    }
    static constexpr int kNone = -2;
    const CVzTabWnd& m_strip;
    int m_nSelectedAtCancel = kNone;
};

// Ctrl+Page Down as the thread's message loop hands it to the strip; true when the strip consumed it.
BOOL PressCtrlPageDown(CVzDynAutoHideArea* pArea)
{
    BYTE keys[256] = {};
    EXPECT_TRUE(::GetKeyboardState(keys));
    BYTE ctrlDown[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(ctrlDown));
    ctrlDown[VK_CONTROL] = 0x80;
    ::SetKeyboardState(ctrlDown);
    MSG msg = {pArea->m_hWnd, WM_KEYDOWN, VK_NEXT, 0x01510001};
    const BOOL bConsumed = pArea->PreTranslateMessage(&msg);
    ::SetKeyboardState(keys);
    return bConsumed;
}

TEST_F(StripKeysTest, CtrlPageDownSlidesTheNextBarOutAfterPuttingTheTipsAway)
{
    CVzDynAutoHideArea* pArea = AutoHideAlphaAndGammaAtLeft();
    ASSERT_EQ(pArea->GetItemCount(), 2);
    pArea->SelectItem(0);
    ASSERT_TRUE(PumpWhileWaitingFor([this] { return m_pSlider->IsShown() && m_pSlider->GetBar() == m_pA; }))
        << "Alpha did not slide out";

    CNotingTip tip(*pArea);
    ASSERT_TRUE(tip.Create(nullptr, TTS_ALWAYSTIP));
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    CToolTipCtrl* pThreadTip = std::exchange(pState->m_pToolTip, &tip);
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE ctrlDown[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(ctrlDown));
    ctrlDown[VK_CONTROL] = 0x80;
    ::SetKeyboardState(ctrlDown);
    MSG msg = {pArea->m_hWnd, WM_KEYDOWN, VK_NEXT, 0x01510001};
    const BOOL bConsumed = pArea->PreTranslateMessage(&msg);
    ::SetKeyboardState(keys);
    pState->m_pToolTip = pThreadTip;

    EXPECT_TRUE(bConsumed);
    EXPECT_EQ(pArea->GetSelectedIndex(), 1);
    EXPECT_EQ(tip.m_nSelectedAtCancel, 0) << "the tips went away before the tab changed";
    ASSERT_TRUE(PumpWhileWaitingFor([this] { return m_pSlider->IsShown() && m_pSlider->GetBar() != m_pA; }))
        << "the next bar did not slide out";
    tip.DestroyWindow();
}

// A tab that only previews a dragged bar is passed over: with no other tab left, the keys are consumed
// and the shown bar stays.
TEST_F(StripKeysTest, CtrlPageDownPassesOverAPreviewTab)
{
    CVzDynAutoHideArea* pArea = AutoHideAlphaAndGammaAtLeft();
    ASSERT_EQ(pArea->GetItemCount(), 2);
    pArea->SelectItem(0);
    ASSERT_TRUE(PumpWhileWaitingFor([this] { return m_pSlider->IsShown() && m_pSlider->GetBar() == m_pA; }))
        << "Alpha did not slide out";
    pArea->GetItemAt(1)->ModifyItemStyle(0, CVzDynTabWnd::kItemPreview);

    EXPECT_TRUE(PressCtrlPageDown(pArea));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pArea->GetSelectedIndex(), 0);
    EXPECT_EQ(m_pSlider->GetBar(), m_pA);
    pArea->GetItemAt(1)->ModifyItemStyle(CVzDynTabWnd::kItemPreview, 0);
}

} // namespace
