// Dynamic bars in a frame that hosts a dynamic bar site: the state menu of each document mode, the
// five presentations switched through the menu commands and the state operations (a tab page of the
// documents view and back, auto-hide of the whole tab group), the caption buttons clicked with the
// mouse, the state record, the class known by name, and pictures of the buttons and of the open state
// menu.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"
#include "tests/toolkit/bars/docking/PostedNoter.h"

#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicBarNcAreaButtons.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"
#include "toolkit/bars/docking/dynamic/VzDynamicTabbedControlBar.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

#include <memory>
#include <vector>

namespace {

using Dynamic = CVzDynamicControlBar;

// A command of the frame's own menu that the state menu is appended to.
constexpr UINT kOpenCmdId = 0xE101;

class CDynamicPanel : public CVzDynamicControlBar
{
public:
    CEdit m_wndContent;
};

// The site, noting the control ids it is told are free again.
class CNotingSite : public CVzDynamicBarSite
{
public:
    using CVzDynamicBarSite::CVzDynamicBarSite;
    void OnBarIdReleased(UINT nID) override { m_released.push_back(nID); }
    std::vector<UINT> m_released;
};

class DynamicBarsTest : public DockContainersTest
{
protected:
    void SetUp() override
    {
        DockContainersTest::SetUp();
        // The documents view: a tab page container in the view's place.
        m_wndView.DestroyWindow();
        // Beta stays out of these frames' pictures.
        m_pB->ShowWindow(SW_HIDE);
        m_pPages = new CVzTabPageContainerWnd;
        ASSERT_TRUE(m_pPages->Create(m_pFrame, CRect(0, 0, 10, 10), AFX_IDW_PANE_FIRST));
        m_site = std::make_unique<CNotingSite>(m_pFrame, CVzDynamicBarSite::kModeTabPages);
        m_site->SetTabPageContainer(m_pPages);
        m_pFrame->m_pDynamicBarSite = m_site.get();
        m_pD = AddDynamic(_T("Delta"), 310);
        m_pE = AddDynamic(_T("Epsilon"), 311);
        ASSERT_TRUE(m_pD->DockControlBarInCircle(kRight, 1, nullptr, false));
        ASSERT_TRUE(m_pE->DockControlBarInCircle(kRight, 1, nullptr, false));
        Settle();
    }
    void TearDown() override
    {
        DockContainersTest::TearDown();
        m_site.reset();
    }
    CDynamicPanel* AddDynamic(LPCTSTR lpszText, UINT nID)
    {
        auto* pBar = AddPanel<CDynamicPanel>(lpszText, nID);
        m_site->AddBar(pBar);
        return pBar;
    }
    // The state menu's commands with their marks: "*" checked, "-" disabled.
    static std::string MenuText(CVzPopupMenuWnd& menu)
    {
        std::string text;
        for (int i = 0; i < menu.ItemGetCount(); ++i) {
            const CVzPopupMenuWnd::MENUITEMDATA& item = menu.ItemGetInfo(i);
            if (!text.empty())
                text += ' ';
            if (item.IsSeparator()) {
                text += '|';
                continue;
            }
            text += std::to_string(menu.ItemGetCmdID(i));
            if (item.m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked)
                text += '*';
            if (!item.IsEnabled())
                text += '-';
        }
        return text;
    }
    std::string StateMenu(Dynamic* pBar)
    {
        CVzPopupMenuWnd menu;
        EXPECT_TRUE(menu.CreateRootMenu(pBar->m_hWnd));
        EXPECT_TRUE(pBar->FillStateMenu(&menu, pBar->m_hWnd));
        return MenuText(menu);
    }
    CVzBarNcAreaButton* Button(CVzControlBar* pBar, CRuntimeClass* pClass)
    {
        for (INT_PTR i = 0; i < pBar->m_arrNcButtons.GetSize(); ++i)
            if (pBar->m_arrNcButtons[i]->IsKindOf(pClass))
                return pBar->m_arrNcButtons[i];
        return nullptr;
    }
    static void Click(CPoint pt)
    {
        WindowTest::SendMouse(pt);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    // Both dynamic bars visible and docked on the right again, for a test's next round.
    void RedockBothOnTheRight()
    {
        for (Dynamic* pBar : {static_cast<Dynamic*>(m_pD), static_cast<Dynamic*>(m_pE)})
            ASSERT_TRUE(pBar->SetBarState(Dynamic::kStateFloating, true));
        ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateDocked, true));
        ASSERT_TRUE(m_pE->SetBarState(Dynamic::kStateDocked, true));
        ASSERT_TRUE(m_pD->DockControlBarInCircle(kRight, 1, nullptr, true));
        ASSERT_TRUE(m_pE->DockControlBarInCircle(kRight, 1, nullptr, true));
        Settle();
    }

    std::unique_ptr<CNotingSite> m_site;
    CVzTabPageContainerWnd* m_pPages = nullptr;
    CDynamicPanel* m_pD = nullptr;
    CDynamicPanel* m_pE = nullptr;
};

TEST_F(DynamicBarsTest, TheStateMenuOffersTheDocumentFormOfTheSiteModeAndMarksThePresentState)
{
    struct Case
    {
        int nMode;
        const char* expected;
    };
    // 30380 floating, 30379 dockable, 30381 tabbed, 30382 MDI document, 30383 auto hide, 30384 hide.
    const Case kCases[] = {
        {CVzDynamicBarSite::kModeNone, "30380 30379* 30383 | 30384"},
        {CVzDynamicBarSite::kModeMdi, "30380 30379* 30382 30383 | 30384"},
        {CVzDynamicBarSite::kModeMdiTabbed, "30380 30379* 30381 30383 | 30384"},
        {CVzDynamicBarSite::kModeTabPages, "30380 30379* 30381 30383 | 30384"},
    };
    for (const Case& c : kCases) {
        CVzDynamicBarSite site(m_pFrame, c.nMode);
        site.SetTabPageContainer(m_pPages);
        m_pFrame->m_pDynamicBarSite = &site;
        m_pD->m_pBarSite = nullptr;
        EXPECT_EQ(StateMenu(m_pD), c.expected) << c.nMode;
    }
    m_pFrame->m_pDynamicBarSite = m_site.get();
    m_pD->m_pBarSite = nullptr;

    // Appended to a menu with items: after a separator, the present state auto hide, the moves disabled.
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateAutoHidden, true));
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.CreateRootMenu(m_pD->m_hWnd));
    ASSERT_TRUE(menu.ItemInsertSpecial(int(kOpenCmdId), -1, _T("Open")));
    ASSERT_TRUE(m_pD->FillStateMenu(&menu, m_pD->m_hWnd));
    EXPECT_EQ(MenuText(menu).substr(0, 7), std::to_string(kOpenCmdId) + " |");
    EXPECT_EQ(MenuText(menu).substr(8), "30380- 30379- 30381- 30383* 30384");
    EXPECT_EQ(menu.ItemGetText(2), _T("&Floating"));

    // Without a site the bar answers false and changes nothing.
    m_pFrame->m_pDynamicBarSite = nullptr;
    m_pE->m_pBarSite = nullptr;
    CVzPopupMenuWnd orphan;
    ASSERT_TRUE(orphan.CreateRootMenu(m_pE->m_hWnd));
    EXPECT_FALSE(m_pE->FillStateMenu(&orphan, m_pE->m_hWnd));
    EXPECT_FALSE(m_pE->SetBarState(Dynamic::kStateFloating, true));
    EXPECT_EQ(m_pE->GetBarState(), Dynamic::kStateDocked);
    m_pFrame->m_pDynamicBarSite = m_site.get();
}

TEST_F(DynamicBarsTest, TheMenuCommandsMoveTheChildIntoTheDocumentsViewAndBackAndFloatAndHide)
{
    const HWND hContent = m_pD->m_wndContent.m_hWnd;
    m_pD->SendMessage(WM_COMMAND, Dynamic::kCmdTabbedDocument);
    Settle();
    bool bVisible = false;
    EXPECT_EQ(m_pD->GetBarState(&bVisible), Dynamic::kStateDocument);
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(::GetParent(hContent), m_pPages->m_hWnd);
    EXPECT_EQ(m_pPages->GetPageCount(), 1);
    EXPECT_FALSE(m_pD->IsVisible());
    EXPECT_TRUE(m_site->IsDocument(m_pD));
    EXPECT_EQ(m_site->FindBarByChildWnd(hContent), m_pD);
    Picture("dynamic-document");

    m_pD->SendMessage(WM_COMMAND, Dynamic::kCmdDockable);
    Settle();
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateDocked);
    EXPECT_EQ(::GetParent(hContent), m_pD->m_hWnd);
    EXPECT_EQ(m_pPages->GetPageCount(), 0);
    EXPECT_TRUE(m_pD->IsVisible());
    EXPECT_FALSE(m_site->IsDocument(m_pD));

    m_pD->SendMessage(WM_COMMAND, Dynamic::kCmdFloating);
    Settle();
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateFloating);
    EXPECT_TRUE(m_pD->IsFloating());
    m_pD->SendMessage(WM_COMMAND, Dynamic::kCmdHide);
    Settle();
    EXPECT_EQ(m_pD->GetBarState(&bVisible), Dynamic::kStateFloating);
    EXPECT_FALSE(bVisible);
    EXPECT_FALSE(m_pD->IsVisible());

    // Auto hide from floating docks at the left first; hiding it leaves it docked and hidden.
    m_pD->SendMessage(WM_COMMAND, Dynamic::kCmdAutoHide);
    Settle();
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateAutoHidden);
    EXPECT_TRUE(m_pD->IsAutoHidden());
    EXPECT_EQ(Area(kLeft)->GetItemCount(), 1);
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateAutoHidden, false));
    Settle();
    EXPECT_EQ(m_pD->GetBarState(&bVisible), Dynamic::kStateDocked);
    EXPECT_FALSE(bVisible);
    EXPECT_FALSE(m_pD->IsAutoHidden());
    EXPECT_EQ(Area(kLeft)->GetItemCount(), 0);
}

TEST_F(DynamicBarsTest, AutoHidingOneDynamicBarOfATabGroupMarksTheWholeGroup)
{
    ASSERT_TRUE(m_pD->DockControlBarIntoTabbedContainer(m_pE, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynamicTabbedControlBar, m_pD->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr) << "the site's frame supplies the dynamic tabbed container";
    ASSERT_TRUE(m_pE->SetBarState(Dynamic::kStateAutoHidden, true));
    Settle();
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateAutoHidden);
    EXPECT_EQ(m_pE->GetBarState(), Dynamic::kStateAutoHidden);
    EXPECT_TRUE(pTabbed->IsAutoHidden());
    EXPECT_EQ(Area(kRight)->GetItemCount(), 2);
}

// Leaving auto-hide with the tab flag (as the close button does) leaves the group hidden: the slider
// gives its bar's content back, and the group's dynamic bars are docked and hidden in that state.
// Without the flag the group comes back into its row and its bars are docked and shown.
TEST_F(DynamicBarsTest, LeavingAutoHideWithTheTabFlagHidesTheGroupAndItsBarsRecordIt)
{
    for (const bool bTab : {true, false}) {
        SCOPED_TRACE(bTab ? "tab flag" : "no tab flag");
        ASSERT_TRUE(m_pD->DockControlBarIntoTabbedContainer(m_pE, -1, nullptr, true));
        Settle();
        CVzControlBar* pTabbed = m_pD->GetParentTabbedBar();
        ASSERT_NE(pTabbed, nullptr);
        ASSERT_TRUE(m_pE->SetBarState(Dynamic::kStateAutoHidden, true));
        Settle();
        m_pSlider->SlideWindow(m_pD, true, false);
        ASSERT_TRUE(m_pSlider->IsShown());

        ASSERT_TRUE(pTabbed->AutoHideModeSet(false, 0, true, bTab));
        Settle();
        EXPECT_EQ(Area(kRight)->GetItemCount(), 0);
        EXPECT_FALSE(m_pSlider->IsShown());
        EXPECT_EQ(m_pD->m_wndContent.GetParent(), m_pD) << "the content went back to its bar";
        EXPECT_FALSE(pTabbed->IsAutoHidden() || m_pD->IsAutoHidden() || m_pE->IsAutoHidden());
        EXPECT_EQ(pTabbed->IsWindowVisible() != FALSE, !bTab);
        for (Dynamic* pBar : {static_cast<Dynamic*>(m_pD), static_cast<Dynamic*>(m_pE)}) {
            bool bVisible = false;
            EXPECT_EQ(pBar->GetBarState(&bVisible), Dynamic::kStateDocked);
            EXPECT_EQ(bVisible, !bTab);
            EXPECT_EQ(pBar->IsVisible() != FALSE, !bTab);
        }
        // The next round starts from two visible docked bars again.
        ASSERT_NO_FATAL_FAILURE(RedockBothOnTheRight());
    }
}

// Choosing Docked or Floating for one bar of an auto-hidden tab group brings the other bars of the
// group back into their row, shown; Docked and hidden leaves them hidden with it.
TEST_F(DynamicBarsTest, OneBarOfAnAutoHiddenGroupDockedOrFloatedBringsTheGroupBack)
{
    const struct
    {
        const char* name;
        int nState;
        bool bShow;
    } cases[] = {{"docked", Dynamic::kStateDocked, true},
                 {"floating", Dynamic::kStateFloating, true},
                 {"docked, hidden", Dynamic::kStateDocked, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_pD->DockControlBarIntoTabbedContainer(m_pE, -1, nullptr, true));
        Settle();
        ASSERT_TRUE(m_pE->SetBarState(Dynamic::kStateAutoHidden, true));
        Settle();
        ASSERT_TRUE(m_pD->IsAutoHidden());

        ASSERT_TRUE(m_pD->SetBarState(c.nState, c.bShow));
        Settle();
        EXPECT_EQ(Area(kRight)->GetItemCount(), 0);
        EXPECT_FALSE(m_pD->IsAutoHidden() || m_pE->IsAutoHidden());
        EXPECT_EQ(m_pD->IsVisible() != FALSE, c.bShow);
        EXPECT_EQ(m_pE->IsVisible() != FALSE, c.bShow) << "the other bar of the group";
        EXPECT_FALSE(m_pE->IsFloating());
        bool bVisible = !c.bShow;
        EXPECT_EQ(m_pE->GetBarState(&bVisible), Dynamic::kStateDocked);
        EXPECT_EQ(bVisible, c.bShow);

        // The next round starts from two visible docked bars again.
        ASSERT_NO_FATAL_FAILURE(RedockBothOnTheRight());
    }
}

TEST_F(DynamicBarsTest, CaptionButtonsClickedWithTheMouseHideAutoHideAndOpenTheStateMenu)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    Settle();
    CVzBarNcAreaButton* pMenu = Button(m_pD, RUNTIME_CLASS(CVzDynamicBarNcAreaButtonMenu));
    CVzBarNcAreaButton* pPin = Button(m_pD, RUNTIME_CLASS(CVzDynamicBarNcAreaButtonAutoHide));
    CVzBarNcAreaButton* pClose = Button(m_pD, RUNTIME_CLASS(CVzDynamicBarNcAreaButtonClose));
    ASSERT_TRUE(pMenu && pPin && pClose);
    ASSERT_TRUE(pMenu->OnQueryVisibility() && pPin->OnQueryVisibility() && pClose->OnQueryVisibility());
    Picture("dynamic-caption-buttons");

    Click(ScreenCentre(m_pD, pMenu->GetRect()));
    CVzPopupMenuWnd* pShown = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pShown, nullptr);
    EXPECT_EQ(MenuText(*pShown), "30380 30379* 30381 30383 | 30384");
    Picture("dynamic-state-menu", pShown->m_hWnd);
    // The menu's "Floating" chosen with its access key.
    WindowTest::SendKeys({{'F', true}, {'F', false}});
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateFloating);
    m_pD->SetBarState(Dynamic::kStateDocked, true);
    ASSERT_TRUE(m_pD->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();

    ASSERT_TRUE(pPin->OnQueryVisibility());
    Click(ScreenCentre(m_pD, pPin->GetRect()));
    Settle();
    EXPECT_TRUE(m_pD->IsAutoHidden());
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateAutoHidden);
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateDocked, true));
    Settle();

    Click(ScreenCentre(m_pE, Button(m_pE, RUNTIME_CLASS(CVzDynamicBarNcAreaButtonClose))->GetRect()));
    Settle();
    bool bVisible = true;
    EXPECT_EQ(m_pE->GetBarState(&bVisible), Dynamic::kStateDocked);
    EXPECT_FALSE(bVisible);
    EXPECT_TRUE(m_pE->IsHiddenInState());
}

// Floating alone, the bar shows its buttons in the floating frame's caption: the state menu opens right
// under the menu button there.
TEST_F(DynamicBarsTest, TheMenuButtonInAFloatingFramesCaptionOpensTheMenuUnderIt)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateFloating, true));
    Settle();
    auto* pFloatingFrame = CVzMiniDockFrameWnd::stat_FindCaptionFrame(m_pD);
    ASSERT_NE(pFloatingFrame, nullptr) << "the bar does not float alone";
    CVzBarNcAreaButton* pMenu = Button(m_pD, RUNTIME_CLASS(CVzDynamicBarNcAreaButtonMenu));
    ASSERT_TRUE(pMenu && pMenu->OnQueryVisibility());
    CRect rcButton = pMenu->GetRect();
    CRect rcFrame;
    pFloatingFrame->GetWindowRect(rcFrame);
    rcButton.OffsetRect(rcFrame.TopLeft());
    Click(rcButton.CenterPoint());
    CVzPopupMenuWnd* pShown = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pShown, nullptr);
    CRect rcMenu;
    pShown->GetWindowRect(rcMenu);
    EXPECT_GE(rcMenu.top, rcButton.bottom) << "the menu covers the button";
    EXPECT_LE(rcMenu.top, rcButton.bottom + 3) << "the menu opens below the button, not under it";
    EXPECT_GE(rcMenu.left, rcButton.left - 2);
    EXPECT_LE(rcMenu.left, rcButton.right);
    Picture("dynamic-floating-state-menu", pShown->m_hWnd);
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

// Before its menu takes the input, the menu button lets the messages already queued run.
TEST_F(DynamicBarsTest, TheMenuButtonLetsQueuedMessagesRunBeforeItsMenuShows)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    Settle();
    CVzBarNcAreaButton* pMenu = Button(m_pD, RUNTIME_CLASS(CVzDynamicBarNcAreaButtonMenu));
    ASSERT_TRUE(pMenu && pMenu->OnQueryVisibility());
    CPostedNoter noter;
    ASSERT_TRUE(noter.Create());
    noter.PostMessage(CPostedNoter::kMsgNoted);
    EXPECT_TRUE(pMenu->OnNcAreaClicked(pMenu->GetRect().CenterPoint()));
    EXPECT_EQ(noter.m_nNoted, 1);
    EXPECT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    CVzControlBar::stat_CloseBarMenu();
    noter.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

TEST_F(DynamicBarsTest, AFloatingOnlyBarDraggedOverDockPlacesStaysFloatingWhereADockableOneDocks)
{
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateFloating, true));
    Settle();
    ASSERT_TRUE(m_pD->IsFloating());
    // Neither side of a tab group takes a floating-only bar.
    EXPECT_FALSE(m_pD->CanDockTo(m_pA));
    EXPECT_FALSE(m_pE->CanDockTo(m_pD));
    EXPECT_TRUE(m_pE->CanDockTo(m_pA));

    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    m_pFrame->ClientToScreen(rcClient);
    const std::string before = Left();
    const struct
    {
        const char* name;
        CPoint ptTo;
    } cases[] = {
        {"Alpha's caption band", CPoint(0, 10)},
        {"the frame's outermost top row", CPoint(rcClient.CenterPoint().x, rcClient.top + 1)},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        CRect rcA;
        m_pA->GetWindowRect(rcA);
        const CPoint ptTo = c.ptTo.x == 0 ? CPoint(rcA.CenterPoint().x, rcA.top + c.ptTo.y) : c.ptTo;
        // Each press lands at another place of the caption: two presses at one place would be a double
        // click, which docks.
        CRect rcBefore;
        m_pD->GetParentFrame()->GetWindowRect(rcBefore);
        Drag(FloatingCaptionPoint(m_pD) + CPoint(8 * nCase++, 0), ptTo);
        Settle();
        ASSERT_TRUE(m_pD->IsFloating()) << c.name;
        CRect rcAfter;
        m_pD->GetParentFrame()->GetWindowRect(rcAfter);
        EXPECT_NE(rcAfter, rcBefore) << c.name << ": the frame follows the drag";
        EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateFloating) << c.name;
        EXPECT_EQ(Left(), before) << c.name;
        EXPECT_EQ(m_pD->m_nTrackingModes & CVzControlBar::kTrackDragging, 0) << c.name;
    }

    // Dockable, floated by hand, the same drag onto Alpha's caption joins it in a tab group.
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateDocked, true));
    m_pD->FloatControlBar(rcClient.CenterPoint().x, rcClient.CenterPoint().y, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(m_pD->IsFloating());
    CRect rcA;
    m_pA->GetWindowRect(rcA);
    Drag(FloatingCaptionPoint(m_pD), CPoint(rcA.CenterPoint().x, rcA.top + 10));
    Settle();
    EXPECT_FALSE(m_pD->IsFloating());
    EXPECT_EQ(Left(), "| {T | Alpha | Delta |} |");
}

TEST(DynamicBarClassTest, TheDynamicBarsClassIsKnownByNameAsSerializableWithVersion1)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CVzDynamicControlBar");
    ASSERT_EQ(pClass, RUNTIME_CLASS(CVzDynamicControlBar));
    EXPECT_EQ(pClass->m_wSchema, UINT(VERSIONABLE_SCHEMA | 1));
}

TEST_F(DynamicBarsTest, TheStateRecordRoundTripsAndADamagedOneChangesNothing)
{
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateDocument, true));
    m_pD->m_nDocumentMenuId = 130;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_pD->SerializeState(ar);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        m_pE->SerializeState(ar);
    }
    Settle();
    EXPECT_EQ(m_pE->GetBarState(), Dynamic::kStateDocument);
    EXPECT_EQ(m_pE->m_nDocumentMenuId, 130);
    EXPECT_EQ(::GetParent(m_pE->m_wndContent.m_hWnd), m_pPages->m_hWnd);
    EXPECT_FALSE(m_pE->m_nBarOptions & CVzControlBar::kOptInBarsMenu);

    // A state beyond the four is refused before anything changes.
    CMemFile damaged;
    {
        CArchive ar(&damaged, CArchive::store);
        ar << DWORD(7) << DWORD(0) << DWORD(0) << DWORD(0);
    }
    damaged.SeekToBegin();
    CArchive ar(&damaged, CArchive::load);
    bool bThrown = false;
    try {
        m_pD->SerializeState(ar);
    } catch (CArchiveException* pException) {
        pException->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateDocument);
    EXPECT_EQ(m_pD->m_nDocumentMenuId, 130);
}

TEST_F(DynamicBarsTest, TheDocumentStripClosesADocumentAndADraggedDocumentTabTearsOutAsAFloatingBar)
{
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateDocument, true));
    ASSERT_TRUE(m_pE->SetBarState(Dynamic::kStateDocument, true));
    Settle();
    ASSERT_EQ(m_pPages->GetPageCount(), 2);
    EXPECT_EQ(m_pPages->GetDocumentSite(), m_site.get());
    // The item close of Epsilon's page (the first: new documents go first) hides that document.
    m_pPages->OnTabWndItemCloseClick(m_pPages->FindPageByHwnd(m_pE->m_wndContent.m_hWnd));
    Settle();
    bool bVisible = true;
    EXPECT_EQ(m_pE->GetBarState(&bVisible), Dynamic::kStateDocument);
    EXPECT_FALSE(bVisible);
    ASSERT_EQ(m_pPages->GetPageCount(), 1);

    // Pulling Delta's tab: the strip's own drag is refused and the bar floats under the cursor instead.
    CVzTabWnd* pStrip = m_pPages->GetTabWindow();
    pStrip->ModifyStyle(0, CVzTabWnd::kStyleItemDragging);
    CRect rcTab = pStrip->GetItemClientRect(pStrip->GetItemAt(0));
    pStrip->ClientToScreen(rcTab);
    const CPoint ptTo = rcTab.CenterPoint() + CPoint(120, -150);
    WindowTest::SendMouse(rcTab.CenterPoint());
    WindowTest::SendMouse(rcTab.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(ptTo);
    WindowTest::QueueMouse(ptTo, MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(pStrip->CanStartItemDrag(0));
    WindowTest::PumpUntilIdle();
    Settle();
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateDocked);
    EXPECT_TRUE(m_pD->IsFloating());
    EXPECT_TRUE(m_pD->IsVisible() && m_pD->GetParentFrame()->IsWindowVisible());
    EXPECT_EQ(::GetParent(m_pD->m_wndContent.m_hWnd), m_pD->m_hWnd);
    EXPECT_EQ(m_pPages->GetPageCount(), 0);
    Picture("dynamic-tab-torn-out");
}

TEST_F(DynamicBarsTest, TheDocumentStripsHelpButtonClickedAsksTheFrameForContextHelp)
{
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateDocument, true));
    Settle();
    CVzTabWnd* pStrip = m_pPages->GetTabWindow();
    pStrip->ModifyStyle(0, CVzTabWnd::kStyleShowHelp | CVzTabWnd::kStyleEnableHelp);
    Settle();
    CRect rcStrip;
    pStrip->GetClientRect(rcStrip);
    CPoint ptHelp(-1, -1);
    for (int x = rcStrip.right - 1; x >= rcStrip.left && ptHelp.x < 0; --x)
        if (pStrip->HitTest(CPoint(x, rcStrip.CenterPoint().y)) == CVzTabWnd::kHitHelp)
            ptHelp = CPoint(x - 3, rcStrip.CenterPoint().y);
    ASSERT_GE(ptHelp.x, 0);
    pStrip->ClientToScreen(&ptHelp);
    // The frame's system commands are noted and kept from entering any mode.
    static std::vector<WPARAM> s_commands;
    static HWND s_hWndFrame;
    s_commands.clear();
    s_hWndFrame = m_pFrame->m_hWnd;
    HHOOK hHook = ::SetWindowsHookEx(
        WH_GETMESSAGE,
        [](int nCode, WPARAM wParam, LPARAM lParam) -> LRESULT {
            auto* pMsg = reinterpret_cast<MSG*>(lParam);
            if (nCode == HC_ACTION && pMsg->hwnd == s_hWndFrame && pMsg->message == WM_SYSCOMMAND) {
                s_commands.push_back(pMsg->wParam & 0xFFF0);
                pMsg->message = WM_NULL;
            }
            return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    // A press alone does nothing; the release over the button asks for help, once.
    WindowTest::SendMouse(ptHelp);
    WindowTest::SendMouse(ptHelp, MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(s_commands.empty());
    WindowTest::SendMouse(ptHelp, MOUSEEVENTF_LEFTUP);
    ::UnhookWindowsHookEx(hHook);
    EXPECT_EQ(s_commands, std::vector<WPARAM>{SC_CONTEXTHELP});
    // The document stays.
    EXPECT_EQ(m_pD->GetBarState(), Dynamic::kStateDocument);
    EXPECT_EQ(m_pPages->GetPageCount(), 1);
}

TEST_F(DynamicBarsTest, ADestroyedDocumentBarLeavesTheSiteAndTakesItsPage)
{
    ASSERT_TRUE(m_pD->SetBarState(Dynamic::kStateDocument, true));
    Settle();
    ASSERT_EQ(m_pPages->GetPageCount(), 1);
    m_pD->DestroyWindow();
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_pPages->GetPageCount(), 0);
    POSITION pos = m_site->GetFirstBarPosition();
    EXPECT_EQ(m_site->NextBar(pos), m_pE);
    EXPECT_EQ(m_site->NextBar(pos), nullptr);
    Settle();
}

// The site lets a bar go wherever it is: out of auto-hide, out of its tab group, out of its dock bar and
// the frame; its window (a floating one's frame) goes, and its control id is free again. So does a bar
// that was never docked.
TEST_F(DynamicBarsTest, TheSiteLetsABarGoFromWhereverItIsAndDestroysIt)
{
    enum Place { kDocked, kFloating, kTabbed, kAutoHidden, kNeverDocked };
    const struct
    {
        const char* name;
        Place place;
    } cases[] = {{"docked", kDocked}, {"floating", kFloating}, {"in a tab group", kTabbed}, {"auto-hidden", kAutoHidden},
                 {"never docked", kNeverDocked}};
    // The fixture's Epsilon first, then a new one each time.
    UINT nID = UINT(m_pE->GetDlgCtrlID());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!m_pE) {
            m_pE = AddDynamic(_T("Epsilon"), nID);
            if (c.place != kNeverDocked) {
                ASSERT_TRUE(m_pE->DockControlBarInCircle(kRight, 1, nullptr, true));
            }
            Settle();
        }
        if (c.place == kFloating) {
            m_pE->FloatControlBar(300, 200, CBRS_ALIGN_TOP);
        } else if (c.place == kTabbed) {
            ASSERT_TRUE(m_pD->DockControlBarIntoTabbedContainer(m_pE, -1, nullptr, true));
        } else if (c.place == kAutoHidden) {
            ASSERT_TRUE(m_pE->AutoHideModeSet(true, 0, true, true));
        }
        Settle();
        if (c.place == kNeverDocked) {
            ASSERT_EQ(m_pE->m_pDockBar, nullptr);
        }
        const HWND hWndBar = m_pE->m_hWnd;
        // Without a dock bar the bar counts as floating but has no floating frame of its own.
        CWnd* pFloatingFrame = m_pE->m_pDockBar && m_pE->IsFloating() ? m_pE->GetParentFrame() : nullptr;
        const HWND hWndFloatingFrame = pFloatingFrame ? pFloatingFrame->m_hWnd : nullptr;
        m_site->m_released.clear();

        m_site->RemoveBar(m_pE, false, false);
        Settle();
        EXPECT_FALSE(::IsWindow(hWndBar));
        EXPECT_FALSE(hWndFloatingFrame && ::IsWindow(hWndFloatingFrame));
        EXPECT_EQ(m_pFrame->GetControlBar(nID), nullptr);
        EXPECT_EQ(m_site->m_released, std::vector<UINT>{nID});
        POSITION pos = m_site->GetFirstBarPosition();
        EXPECT_EQ(m_site->NextBar(pos), m_pD);
        EXPECT_EQ(m_site->NextBar(pos), nullptr);
        EXPECT_EQ(Area(kRight)->GetItemCount(), 0);
        EXPECT_EQ(m_pD->GetParentTabbedBar(), nullptr);
        EXPECT_TRUE(m_pD->IsWindowVisible());
        m_pE = nullptr;
        ++nID;
    }
}

// A floating bar destroyed on its own (not through the site) takes its emptied floating frame with it,
// and the site and the frame forget it.
TEST_F(DynamicBarsTest, AFloatingBarDestroyedOnItsOwnTakesItsEmptiedFloatingFrameWithIt)
{
    const UINT nID = UINT(m_pE->GetDlgCtrlID());
    m_pE->FloatControlBar(300, 200, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(m_pE->IsFloating());
    const HWND hWndFloatingFrame = m_pE->GetParentFrame()->m_hWnd;

    ASSERT_TRUE(m_pE->DestroyWindow());
    m_pE = nullptr;
    Settle();
    EXPECT_FALSE(::IsWindow(hWndFloatingFrame));
    EXPECT_EQ(m_pFrame->GetControlBar(nID), nullptr);
    POSITION pos = m_site->GetFirstBarPosition();
    EXPECT_EQ(m_site->NextBar(pos), m_pD);
    EXPECT_EQ(m_site->NextBar(pos), nullptr);
    EXPECT_TRUE(m_pD->IsWindowVisible());
}

} // namespace
