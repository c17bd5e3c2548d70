// Tool bars docked in a circle of dock bars: the gripper runs down the side of a horizontal bar, and
// the bar's size leaves its client area room for every button, none cut and none pushed behind the
// content-expand button; a docked bar resized outside the frame's layout hands its new size to the
// frame; a separator's double click floats a docked bar; customize mode leaves hosted controls usable.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "tests/toolkit/bars/bars/BarsTestResources.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

TEST_F(CustomizeModeTest, ToolBarsDockedInACircleShowEveryButtonWhole)
{
    for (CVzToolControlBar* pBar : {m_pFirst, m_pSecond}) {
        CRect rcClient, rcWindow;
        pBar->GetClientRect(rcClient);
        pBar->GetWindowRect(rcWindow);
        EXPECT_LT(rcClient.Width(), rcWindow.Width()) << "the gripper takes the side";
        EXPECT_GE(rcClient.Height(), rcWindow.Height() - 2) << "and leaves the height to the buttons";
        const CVzBarContentExpandButton* pExpand = pBar->GetContentExpandButton();
        EXPECT_TRUE(!pExpand || pExpand->m_arrHidden.GetSize() == 0) << "no button is hidden";
        for (int i = 0; i < pBar->GetButtonCount(); ++i) {
            const CVzBarButton* pButton = pBar->GetButton(i);
            if (pButton == pExpand || !pButton->IsVisible())
                continue;
            CRect rcBoth;
            rcBoth.IntersectRect(pButton->GetRect(), rcClient);
            EXPECT_EQ(rcBoth, pButton->GetRect()) << "button " << i << " lies whole in the client area";
        }
    }
}

TEST_F(CustomizeModeTest, ADockedBarResizedOutsideTheFramesLayoutAsksTheFrameToLayOutAgain)
{
    m_pFrame->RecalcLayout();
    m_pFrame->m_nIdleFlags &= ~CFrameWnd::idleLayout;
    CRect rc;
    m_pFirst->GetWindowRect(rc);
    m_pFrame->ScreenToClient(rc);
    m_pFirst->SetWindowPos(nullptr, 0, 0, 60, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_NE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout, 0) << "the frame lays out when it is idle";
    const CVzBarContentExpandButton* pExpand = m_pFirst->GetContentExpandButton();
    ASSERT_NE(pExpand, nullptr);
    EXPECT_GT(pExpand->m_arrHidden.GetSize(), 0) << "the buttons were placed in the narrow bar at once";

    // The frame's own layout sizes the bar without asking again.
    m_pFrame->RecalcLayout();
    m_pFrame->m_nIdleFlags &= ~CFrameWnd::idleLayout;
    m_pFirst->SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->m_bInRecalcLayout = TRUE;
    m_pFirst->SetWindowPos(nullptr, 0, 0, 60, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->m_bInRecalcLayout = FALSE;
    EXPECT_EQ(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout, 0);
}

TEST_F(CustomizeModeTest, TheContentExpandButtonIsMarkedNeededOnlyWhileButtonsAreHidden)
{
    CVzBarContentExpandButton* pExpand = m_pFirst->GetContentExpandButton();
    ASSERT_NE(pExpand, nullptr);
    struct Case {
        int nLength;
        bool bNeeded;
    };
    for (const Case& c : {Case{40, true}, Case{2000, false}, Case{40, true}}) {
        CRect rc;
        m_pFirst->GetClientRect(rc);
        m_pFirst->SetWindowPos(nullptr, 0, 0, c.nLength, rc.Height() + 4,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pFirst->CalcLayoutSize(LM_HORZ | LM_STRETCH, c.nLength);
        EXPECT_EQ(pExpand->m_bMayBeNeeded, c.bNeeded) << "length " << c.nLength;
        EXPECT_EQ(pExpand->m_arrHidden.GetSize() > 0, c.bNeeded) << "length " << c.nLength;
    }
}

// A double click on a separator of a docked bar floats the bar; the bar docks again through its dock
// context, the floating frame it leaves hidden, and each time the frame lays out once it is idle.
TEST_F(CustomizeModeTest, ADoubleClickOnASeparatorFloatsADockedBarWhichDocksAgain)
{
    ASSERT_TRUE(m_pSecond->GetButton(1)->IsSeparator());
    m_pFrame->m_nIdleFlags &= ~(CFrameWnd::idleLayout | CFrameWnd::idleNotify);
    const CPoint pt = m_pSecond->GetButton(1)->GetRect().CenterPoint();
    m_pSecond->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(m_pSecond->IsFloating()) << "the separator's double click floats the bar";
    CFrameWnd* pFloatingFrame = m_pSecond->GetParentFrame();
    ASSERT_NE(pFloatingFrame, m_pFrame);
    EXPECT_EQ(m_pFrame->m_nIdleFlags & (CFrameWnd::idleLayout | CFrameWnd::idleNotify),
              CFrameWnd::idleLayout | CFrameWnd::idleNotify);
    const HWND hWndFloatingFrame = pFloatingFrame->m_hWnd;
    WindowTest::PumpUntilIdle();

    m_pFrame->m_nIdleFlags &= ~(CFrameWnd::idleLayout | CFrameWnd::idleNotify);
    m_pSecond->ToggleDockState();
    EXPECT_TRUE(m_pSecond->IsDocked());
    EXPECT_EQ(m_pSecond->GetParentFrame(), m_pFrame);
    EXPECT_FALSE(::IsWindow(hWndFloatingFrame) && ::IsWindowVisible(hWndFloatingFrame)) << "the frame left";
    EXPECT_EQ(m_pFrame->m_nIdleFlags & (CFrameWnd::idleLayout | CFrameWnd::idleNotify),
              CFrameWnd::idleLayout | CFrameWnd::idleNotify);
}

// When customize mode begins, a docked bar that hides buttons is repainted (they come back in the mode).
TEST_F(CustomizeModeTest, ABarHidingButtonsIsRepaintedWhenCustomizeModeBegins)
{
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    CRect rc;
    m_pFirst->GetWindowRect(rc);
    m_pFirst->SetWindowPos(nullptr, 0, 0, 60, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_GT(m_pFirst->GetContentExpandButton()->m_arrHidden.GetSize(), 0);
    m_pFirst->ValidateRect(nullptr);
    m_pFirst->DisableChildWindow();
    CRect rcUpdate;
    EXPECT_TRUE(m_pFirst->GetUpdateRect(rcUpdate));
    m_pFirst->ValidateRect(nullptr);
    m_pFrame->RecalcLayout();
}

// Customize mode leaves a tool bar's hosted control usable (the bar takes dropped commands instead).
TEST_F(CustomizeModeTest, AToolBarsHostedControlStaysEnabledInCustomizeMode)
{
    CEdit edit;
    const int nIndex = m_pFirst->CommandToIndex(ID_BARS_OPEN);
    ASSERT_GE(nIndex, 0);
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 18), m_pFirst, ID_BARS_OPEN));
    ASSERT_TRUE(m_pFirst->SetButtonCtrl(nIndex, &edit, false));
    // The control is the window a bar's content would be.
    ASSERT_EQ(m_pFirst->GetContentWindow()->GetSafeHwnd(), edit.m_hWnd);
    m_pFirst->DisableChildWindow();
    EXPECT_TRUE(edit.IsWindowEnabled()) << "told of customize mode";
    Open();
    EXPECT_TRUE(edit.IsWindowEnabled()) << "in customize mode";
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(edit.IsWindowEnabled()) << "after customize mode";
    ASSERT_TRUE(m_pFirst->SetButtonCtrl(nIndex, nullptr, false));
}

} // namespace
