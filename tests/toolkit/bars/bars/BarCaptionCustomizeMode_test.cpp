// Real presses on a docked resizable bar's caption area while customize mode runs; a press on a floating
// frame's caption buttons deselects the bar being customized.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

namespace {

class BarCaptionCustomizeModeTest : public CustomizeModeTest
{
protected:
    void SetUp() override
    {
        CustomizeModeTest::SetUp();
        m_pPanel = AddBar(_T("Panel"), 0xE870, CSize(200, 100), CSize(150, 200));
        ASSERT_TRUE(m_pPanel->DockControlBarInCircle(kLeft, 1, nullptr, true));
        WindowTest::PumpUntilIdle();
    }
    CDockPanel* m_pPanel = nullptr;
};

// The presses a user makes on a docked bar's caption area while customizing: the left button on the
// caption's buttons or the bar's separators takes up work with the frame again and ends the mode (the
// button still does its work); the right button opens no bar menu and leaves the mode on.
TEST_F(BarCaptionCustomizeModeTest, LeftPressesOnTheCaptionAreaEndTheModeRightClicksDoNothing)
{
    enum Target { kCaption, kSeparator, kCloseButton };
    struct Case
    {
        const char* pszName;
        Target target;
        DWORD dwDown, dwUp;
        bool bModeAfter, bVisibleAfter;
    };
    // The close button hides the bar: it comes last.
    const Case cases[] = {
        {"right click on the caption", kCaption, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, true, true},
        {"press on the separator", kSeparator, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false, true},
        {"click on the close button", kCloseButton, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false, false},
    };
    for (const Case& c : cases) {
        // Customize mode gives the tool bars rows of their own: the targets are taken after it began.
        Open();
        ASSERT_TRUE(m_pSite->IsCustomizeMode()) << c.pszName;
        const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pPanel);
        ASSERT_NE(pClose, nullptr) << c.pszName;
        const CRect rcTarget = c.target == kCaption     ? CRect(CPoint(16, pClose->GetRect().top), pClose->GetRect().Size())
                               : c.target == kSeparator ? m_pPanel->GetRowResizeRect()
                                                        : pClose->GetRect();
        ASSERT_FALSE(rcTarget.IsRectEmpty()) << c.pszName;
        const CPoint pt = ScreenCentre(m_pPanel, rcTarget);
        ASSERT_EQ(::WindowFromPoint(pt), m_pPanel->m_hWnd) << c.pszName << ": the point is covered";

        WindowTest::SendMouse(pt);
        WindowTest::QueueMouse(pt, c.dwDown);
        WindowTest::QueueMouse(pt, c.dwUp);
        EXPECT_TRUE(PumpWhileWaitingFor(
            [&] { return m_pSite->IsCustomizeMode() == c.bModeAfter && ::GetCapture() == nullptr; }, 5000))
            << c.pszName << (c.bModeAfter ? " ended customize mode" : " left customize mode on");
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(m_pSite->IsCustomizeMode(), c.bModeAfter) << c.pszName;
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr) << c.pszName << " opened a bar menu";
        EXPECT_EQ(m_pPanel->IsWindowVisible() != FALSE, c.bVisibleAfter) << c.pszName;
        CVzControlBar::stat_CloseBarMenu();
        // The test's site ends the mode without closing its dialog: that is closed here.
        m_pSite->CloseCustomizeMode();
        WindowTest::PumpUntilIdle();
    }
}

// The context-menu key (point (-1, -1)) with the cursor on the caption opens the bars menu, but not while
// customizing: the mode keeps the bar's menus closed whichever way they are asked for.
TEST_F(BarCaptionCustomizeModeTest, TheContextMenuKeyOpensTheBarsMenuOnlyOutsideCustomizeMode)
{
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pPanel);
    ASSERT_NE(pClose, nullptr);
    WindowTest::SendMouse(
        ScreenCentre(m_pPanel, CRect(CPoint(16, pClose->GetRect().top), pClose->GetRect().Size())));
    for (bool bCustomizing : {false, true}) {
        if (bCustomizing)
            Open();
        ASSERT_EQ(m_pSite->IsCustomizeMode(), bCustomizing);
        m_pPanel->SendMessage(WM_CONTEXTMENU, WPARAM(m_pPanel->m_hWnd), MAKELPARAM(-1, -1));
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu() != nullptr, !bCustomizing)
            << (bCustomizing ? "a bars menu opened in customize mode" : "no bars menu opened");
        EXPECT_EQ(m_pSite->IsCustomizeMode(), bCustomizing);
        CVzControlBar::stat_CloseBarMenu();
        WindowTest::PumpUntilIdle();
    }
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
}

TEST_F(BarCaptionCustomizeModeTest, APressOnAFloatingFramesCaptionLeavesNoBarSelected)
{
    Open();
    m_pPanel->FloatControlBar(420, 220, CBRS_ALIGN_TOP);
    WindowTest::PumpUntilIdle();
    auto* pFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pPanel->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    m_pSite->SetActiveBar(m_pSecond);
    // A caption button's press does nothing more until its release.
    CRect rcWindow;
    pFrame->GetWindowRect(rcWindow);
    pFrame->SendMessage(WM_NCLBUTTONDOWN, HTMINBUTTON, MAKELPARAM(rcWindow.left + 4, rcWindow.top + 4));
    EXPECT_EQ(m_pSite->GetActiveBar(), nullptr);
    EXPECT_TRUE(m_pSite->IsCustomizeMode());
}

// Customize mode beginning while an auto-hidden bar is slid out puts the slider away at its next poll.
TEST_F(BarCaptionCustomizeModeTest, CustomizeModeSlidesAnAutoHiddenBarBack)
{
    auto* pSlider = new CVzDynAutoHideSlider;
    ASSERT_TRUE(pSlider->Create(m_pFrame));
    for (UINT nEdge : {kTop, kBottom, kLeft, kRight})
        ASSERT_TRUE((new CVzDynAutoHideArea)->Create(m_pFrame, pSlider, nEdge));
    ASSERT_TRUE(m_pPanel->AutoHideModeSet(true, 0, true, true));
    WindowTest::PumpUntilIdle();
    pSlider->SlideWindow(m_pPanel, true, false);
    ASSERT_TRUE(pSlider->IsShown());
    // The cursor rests on the slider: only the mode can put it away.
    CRect rcSlider;
    pSlider->GetWindowRect(rcSlider);
    WindowTest::SendMouse(rcSlider.CenterPoint());
    pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerPoll);
    ASSERT_TRUE(pSlider->IsShown());
    Open();
    ASSERT_TRUE(m_pSite->IsCustomizeMode());
    pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerPoll);
    EXPECT_FALSE(pSlider->IsShown());
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
}

} // namespace
