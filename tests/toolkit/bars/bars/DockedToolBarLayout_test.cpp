// Tool bars docked in a circle of dock bars: the gripper runs down the side of a horizontal bar, and
// the bar's size leaves its client area room for every button, none cut and none pushed behind the
// content-expand button; a docked bar resized outside the frame's layout hands its new size to the
// frame.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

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

} // namespace
