// Ctrl+Page Down on an auto-hide strip: the next tab's bar slides out in place of the shown one, and
// the framework's tips are put away before the tab changes. On a tab group's strip the keys go round
// the tabs whose bars show, the tips put away first there too.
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

// Ctrl with Page Down (or Page Up) as the thread's message loop hands it to a strip; true when the
// strip consumed it.
BOOL PressCtrlPage(CWnd* pStrip, UINT nKey)
{
    BYTE keys[256] = {};
    EXPECT_TRUE(::GetKeyboardState(keys));
    BYTE ctrlDown[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(ctrlDown));
    ctrlDown[VK_CONTROL] = 0x80;
    ::SetKeyboardState(ctrlDown);
    MSG msg = {pStrip->m_hWnd, WM_KEYDOWN, nKey, 0x01510001};
    const BOOL bConsumed = pStrip->PreTranslateMessage(&msg);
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

    EXPECT_TRUE(PressCtrlPage(pArea, VK_NEXT));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pArea->GetSelectedIndex(), 0);
    EXPECT_EQ(m_pSlider->GetBar(), m_pA);
    pArea->GetItemAt(1)->ModifyItemStyle(CVzDynTabWnd::kItemPreview, 0);
}

// On a tab group's strip the keys select the next or previous tab whose bar shows, round the ends;
// the thread's tips go away before the tab changes.
TEST_F(StripKeysTest, CtrlPageKeysOnATabGroupsStripGoRoundTheShownBarsAfterPuttingTheTipsAway)
{
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pStrip = pTabbed->GetTabWindow();
    ASSERT_EQ(pStrip->GetItemCount(), 3);
    m_pFrame->ShowControlBar(pC, FALSE, FALSE);
    Settle();
    pStrip->SelectItem(pStrip->FindItemByData(LPARAM(m_pA)));

    CNotingTip tip(*pStrip);
    ASSERT_TRUE(tip.Create(nullptr, TTS_ALWAYSTIP));
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    CToolTipCtrl* pThreadTip = std::exchange(pState->m_pToolTip, &tip);
    const struct
    {
        const char* name;
        UINT nKey;
        CVzControlBar* pSelected;
    } cases[] = {
        {"Page Down passes over the hidden Gamma", VK_NEXT, m_pB},
        {"Page Down from the last goes round to the first", VK_NEXT, m_pA},
        {"Page Up from the first goes round to the last", VK_PRIOR, m_pB},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(PressCtrlPage(pStrip, c.nKey)) << c.name;
        EXPECT_EQ(pStrip->GetBarAt(pStrip->GetSelectedIndex()), c.pSelected) << c.name;
    }
    pState->m_pToolTip = pThreadTip;
    EXPECT_EQ(tip.m_nSelectedAtCancel, pStrip->FindItemByData(LPARAM(m_pA)))
        << "the tips went away before the tab changed";
    tip.DestroyWindow();
}

} // namespace
