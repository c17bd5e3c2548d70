// The menu and status bars in customize mode: the keys the menu bar keeps from the frame and the bars
// menu the status bar no longer offers while the frame's customize site is in customize mode; the menu
// bar's context-help accelerator and the accelerator table it can give up; the command update that
// leaves a tool-bar button of a pop-up node alone; a bar that moves in customize mode clears the
// site's drop highlight.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "tests/support/ScopedValue.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"

TEST_F(CustomizeModeTest, MenuBarKeepsTheKeysFromTheFrameInCustomizeMode)
{
    auto* pMenuBar = new CVzMenuControlBar;
    pMenuBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pMenuBar->CreateBar(nullptr, m_pFrame, AFX_IDW_CONTROLBAR_FIRST + 5,
                                    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
    ASSERT_TRUE(m_pSite->RegisterBar(pMenuBar));
    MSG key = {m_hWndFrame, WM_KEYDOWN, 'A', 0, 0, {}};
    MSG character = {m_hWndFrame, WM_CHAR, 'a', 0, 0, {}};
    EXPECT_FALSE(pMenuBar->TranslateMenuMessage(&key)) << "outside customize mode";
    EXPECT_FALSE(pMenuBar->TranslateMenuMessage(&character)) << "outside customize mode";
    Open();
    EXPECT_TRUE(pMenuBar->TranslateMenuMessage(&key));
    EXPECT_TRUE(pMenuBar->TranslateMenuMessage(&character));
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(pMenuBar->TranslateMenuMessage(&key));
}

TEST_F(CustomizeModeTest, StatusBarOffersNoBarsMenuInCustomizeMode)
{
    auto* pStatus = new CVzStatusControlBar;
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR));
    const UINT nTextPane = 0;
    ASSERT_TRUE(pStatus->SetIndicatorIds(&nTextPane, 1));
    m_pFrame->RecalcLayout();
    CRect rcStatus;
    pStatus->GetWindowRect(rcStatus);
    const CPoint pt = rcStatus.CenterPoint();
    Open();
    pStatus->SendMessage(WM_CONTEXTMENU, WPARAM(pStatus->m_hWnd), MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr) << "in customize mode";
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
    pStatus->SendMessage(WM_CONTEXTMENU, WPARAM(pStatus->m_hWnd), MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr) << "outside customize mode";
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

TEST_F(CustomizeModeTest, CommandUpdateLeavesButtonsOfPopupNodesAlone)
{
    // No handlers: the frame's update disables the commands it is asked about.
    m_pFrame->m_bEnableAllCommands = false;
    m_pFrame->m_bAutoMenuEnable = TRUE;
    CVzCustomizeCmdTreeNode* pNode = m_pFirst->GetButton(0)->GetCmdNode(false);
    ASSERT_NE(pNode, nullptr);
    pNode->ModifyStyle(CVzCustomizeCmdTreeNode::kStyleMenuPopup);
    m_pFirst->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(m_pFirst->GetButton(0)->IsDisabled()) << "a pop-up node's button is not asked";
    EXPECT_TRUE(m_pFirst->GetButton(1)->IsDisabled());
    pNode->ModifyStyle(0, CVzCustomizeCmdTreeNode::kStyleMenuPopup);
    m_pFirst->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(m_pFirst->GetButton(0)->IsDisabled());
}

TEST_F(CustomizeModeTest, ABarThatMovesInCustomizeModeClearsTheDropHighlight)
{
    Open();
    m_pSite->SetDropHighlight(LPARAM(m_pFirst->GetButton(0)), m_pFirst->m_hWnd);
    ASSERT_NE(m_pSite->GetDropHighlight(), 0);
    CRect rc;
    m_pFirst->GetWindowRect(rc);
    m_pFirst->GetParent()->ScreenToClient(rc);
    m_pFirst->SetWindowPos(nullptr, rc.left + 1, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(m_pSite->GetDropHighlight(), 0);
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
}

TEST(MenuBarOperations, ContextHelpAcceleratorAndTheTableItGivesUp)
{
    CVzMenuControlBar bar;
    EXPECT_EQ(bar.GetContextHelpAccel(), nullptr) << "the option is off by default";
    {
        WindowTest::CScopedValue<bool> helpOn(CVzMenuControlBar::g_bContextHelpAccel, true);
        const ACCEL* pAccel = bar.GetContextHelpAccel();
        ASSERT_NE(pAccel, nullptr);
        EXPECT_EQ(pAccel->fVirt, BYTE(FVIRTKEY));
        EXPECT_EQ(pAccel->key, WORD(VK_F1));
        EXPECT_EQ(pAccel->cmd, WORD(ID_HELP));
    }
    CVzCustomizeSite site;
    CustomizeAccelTable* pTable = site.AddAccelTable(L"Default", true);
    ASSERT_NE(pTable, nullptr);
    bar.SetAccelTable(pTable);
    EXPECT_EQ(bar.DetachAccelTable(), pTable);
    EXPECT_EQ(bar.GetAccelTable(), nullptr);
    EXPECT_EQ(bar.DetachAccelTable(), nullptr);
}

// While customizing, the windows bars host take no input, a tool bar asked to stand ready for it shows,
// and one asked to go afterwards hides when the mode ends; the hosted windows take input again then.
TEST_F(CustomizeModeTest, CustomizeModeDisablesHostedWindowsAndShowsAndHidesTheBarsAskedTo)
{
    CDockPanel* pPanel = AddBar(_T("Panel"), AFX_IDW_CONTROLBAR_FIRST + 40, CSize(160, 60), CSize(60, 160));
    ASSERT_TRUE(pPanel->DockControlBarInCircle(kBottom, 1, nullptr, false));
    CEdit content;
    ASSERT_TRUE(content.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), pPanel, 1));
    m_pFrame->ShowControlBar(m_pFirst, FALSE, FALSE);
    m_pFirst->m_nCustomizeFlags |= CVzToolControlBar::kCustomizeShowInMode;
    m_pSecond->m_nCustomizeFlags |= CVzToolControlBar::kCustomizeHideAfterMode;
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    ASSERT_FALSE(m_pFirst->IsWindowVisible());
    Open();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(content.IsWindowEnabled()) << "in customize mode";
    EXPECT_TRUE(m_pFirst->IsWindowVisible()) << "in customize mode";
    EXPECT_TRUE(m_pSecond->IsWindowVisible()) << "in customize mode";
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(content.IsWindowEnabled()) << "after customize mode";
    EXPECT_TRUE(m_pFirst->IsWindowVisible()) << "after customize mode";
    EXPECT_FALSE(m_pSecond->IsWindowVisible()) << "after customize mode";
}

// Ending customize mode enables only what its beginning disabled: a hosted window the application had
// disabled stays disabled.
TEST_F(CustomizeModeTest, CustomizeModeLeavesAWindowTheApplicationDisabledDisabled)
{
    CDockPanel* pPanel = AddBar(_T("Panel"), AFX_IDW_CONTROLBAR_FIRST + 40, CSize(160, 60), CSize(60, 160));
    ASSERT_TRUE(pPanel->DockControlBarInCircle(kBottom, 1, nullptr, false));
    CEdit content;
    ASSERT_TRUE(content.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 0, 80, 20), pPanel, 1));
    Open();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(content.IsWindowEnabled()) << "in customize mode";
    m_pSite->CloseCustomizeMode();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(content.IsWindowEnabled()) << "after customize mode";
}
