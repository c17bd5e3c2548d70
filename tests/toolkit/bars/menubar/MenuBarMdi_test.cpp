// The menu bar in an MDI frame: while the active child is maximized the bar carries the child's
// document button first and its caption buttons last, laid out by the child's boxes; restoring the
// child from the caption buttons hides both at once and the next rebuild removes them; the close
// button closes the child; Alt+minus opens the child's system menu under the document button.
// While an item is active in place the frame keeps the menu the item merged.
#include "tests/toolkit/bars/menubar/MenuBarTestSupport.h"

#include "framework/include/afxole.h"

#include <algorithm>

#include "tests/toolkit/controls/ole/TestOleControl.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace menubartest {
namespace {

class MdiMenuBarTest : public ::testing::Test
{
protected:
    class CTestMdiFrame : public CMDIFrameWnd
    {
    public:
        CVzMenuControlBar* m_pMenuBar = nullptr;
        BOOL PreTranslateMessage(MSG* pMsg) override
        {
            if (m_pMenuBar && m_pMenuBar->TranslateMenuMessage(pMsg))
                return TRUE;
            return CMDIFrameWnd::PreTranslateMessage(pMsg);
        }
    };

    void SetUp() override
    {
        m_pfnOldClock = CVzPopupMenuSite::g_pfnClock;
        CVzPopupMenuSite::g_pfnClock = SteppingClock;
        m_pFrame = new CTestMdiFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, _T("MDI"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 520, 360)));
        m_hWndFrame = m_pFrame->m_hWnd;
        AfxGetApp()->m_pMainWnd = m_pFrame;
        ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_hWndFrame));
        HMENU hMenu = CreateTestMenu();
        ASSERT_TRUE(g_CmdManager->UpdateFromMenuHandle(CVzCmdManager::kDefaultProfileName, hMenu, false, true,
                                                       false));
        ASSERT_TRUE(::SetMenu(m_hWndFrame, hMenu));
        m_pBar = new CVzMenuControlBar;
        ASSERT_TRUE(m_pBar->CreateBar(nullptr, m_pFrame, kMenuBarId, kAppBarStyle));
        m_pFrame->m_pMenuBar = m_pBar;
        EXPECT_TRUE(m_pBar->IsMdiFrame());
        m_pFrame->RecalcLayout();
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 20, 20, 500, 340, SWP_SHOWWINDOW);
        ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd))
            << "the MDI frame did not become the foreground window";
    }

    void TearDown() override
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        CVzToolControlBar::stat_ReleasePressedButtons();
        WindowTest::PumpUntilIdle();
        g_CmdManager->ProfileWndRemove(m_hWndFrame);
        AfxGetApp()->m_pMainWnd = nullptr;
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        WindowTest::PumpUntilIdle();
        CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
    }

    CMDIChildWnd* CreateChild(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        auto* pChild = new CMDIChildWnd;
        EXPECT_TRUE(pChild->Create(nullptr, _T("Document"), WS_CHILD | WS_VISIBLE | dwStyle,
                                   CRect(0, 0, 200, 150), m_pFrame));
        if (dwExStyle)
            pChild->ModifyStyleEx(0, dwExStyle, SWP_FRAMECHANGED);
        WindowTest::PumpUntilIdle();
        return pChild;
    }

    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            WindowTest::PumpUntilIdle();
    }

    CVzBarMdiRightButton* RightButton() const
    {
        CVzBarButton* pLast = m_pBar->GetButton(m_pBar->GetButtonCount() - 1);
        return pLast && pLast->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton))
                   ? static_cast<CVzBarMdiRightButton*>(pLast)
                   : nullptr;
    }

    CTestMdiFrame* m_pFrame = nullptr;
    CVzMenuControlBar* m_pBar = nullptr;
    HWND m_hWndFrame = nullptr;
    CVzPopupMenuSite::ClockProc m_pfnOldClock = nullptr;
};

TEST_F(MdiMenuBarTest, MaximizedChildAddsItsButtonsSizedByItsBoxes)
{
    const int cxCaption = CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO().m_cxCaptionButton;
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        DWORD dwExStyle;
        BYTE nFlags;
        int nWidth;
    };
    using Info = CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO;
    const Case cases[] = {
        {"close only", WS_CAPTION | WS_SYSMENU, 0, Info::kClose, cxCaption + 4},
        {"minimize and maximize", WS_OVERLAPPEDWINDOW, 0,
         Info::kClose | Info::kMinimizeBox | Info::kMaximizeBox, 3 * cxCaption + 8},
        {"maximize and help", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, WS_EX_CONTEXTHELP,
         Info::kClose | Info::kMaximizeBox | Info::kContextHelp, 3 * cxCaption + 8},
    };
    for (const Case& c : cases) {
        CMDIChildWnd* pChild = CreateChild(c.dwStyle, c.dwExStyle);
        HWND hWndChild = pChild->m_hWnd;
        pChild->MDIMaximize();
        Settle();
        ASSERT_EQ(m_pBar->GetButtonCount(), 6) << c.pszName;
        EXPECT_TRUE(m_pBar->GetButton(0)->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton))) << c.pszName;
        CVzBarMdiRightButton* pRight = RightButton();
        ASSERT_NE(pRight, nullptr) << c.pszName;
        EXPECT_EQ(pRight->GetCmdTargetWnd()->m_hWnd, hWndChild) << c.pszName;
        Info info;
        ASSERT_TRUE(m_pBar->GetMdiRightButtonsInfo(info, pRight, true)) << c.pszName;
        EXPECT_EQ(info.m_nFlags, c.nFlags | Info::kValid) << c.pszName;
        EXPECT_EQ(info.m_cxTotal, c.nWidth) << c.pszName;
        // The caption buttons sit at the bar's far end, the help button first.
        CRect rcClient;
        m_pBar->GetClientRect(rcClient);
        EXPECT_EQ(pRight->GetRect().right, rcClient.right - 1) << c.pszName;
        info.PlaceRects(pRight->GetRect(), true);
        if (c.nFlags & Info::kContextHelp) {
            EXPECT_LT(info.m_rcHelp.left, info.m_rcMaximize.left) << c.pszName;
        }
        EXPECT_EQ(info.m_rcClose.right, pRight->GetRect().left + c.nWidth - 2) << c.pszName;
        // The document button is never disabled and never navigable past the right button.
        m_pBar->GetButton(0)->ModifyStyle(CVzBarButton::kStyleDisabled);
        EXPECT_FALSE(m_pBar->GetButton(0)->IsDisabled()) << c.pszName;
        EXPECT_FALSE(pRight->IsNavigable()) << c.pszName;
        // Help on a caption button names its tip; the child's controls are not dragged and measure
        // themselves.
        const CPoint ptClose = info.m_rcClose.CenterPoint();
        EXPECT_EQ(pRight->OnHelpHitTest(ptClose), int(CVzBarMdiRightButton::kTipClose)) << c.pszName;
        auto* pDoc = static_cast<CVzBarMdiDocButton*>(m_pBar->GetButton(0));
        // The document button holds the child's system menu, borrowed: not a pop-up, not destroyed.
        EXPECT_EQ(pDoc->GetMenu(), ::GetSystemMenu(hWndChild, FALSE)) << c.pszName;
        EXPECT_FALSE(pDoc->GetMenuPopupFlag()) << c.pszName;
        EXPECT_TRUE(pDoc->IsAbleToTrackMenu()) << c.pszName;
        EXPECT_FALSE(pDoc->CanStartCommandDrag()) << c.pszName;
        EXPECT_FALSE(pRight->CanStartCommandDrag()) << c.pszName;
        CClientDC dc(m_pBar);
        EXPECT_EQ(pDoc->MeasureWithPaintManager(dc), pDoc->CalculateLayout(dc, CSize(0, 0), true)) << c.pszName;
        ::SendMessage(pChild->GetParent()->m_hWnd, WM_MDIDESTROY, WPARAM(hWndChild), 0);
        Settle();
        EXPECT_EQ(m_pBar->GetButtonCount(), 4) << c.pszName << ": no child, no MDI buttons";
    }
}

// A child maximized while a bar is dragged gets its buttons once the drag ends; the drag's start ends
// the bar's keyboard mode.
TEST_F(MdiMenuBarTest, TheEndOfADragBringsTheChildsButtonsUpToDate)
{
    m_pBar->SetKeyboardModeFlag(true);
    m_pBar->OnDragStart();
    EXPECT_FALSE(m_pBar->IsKeyboardMode());
    m_pBar->m_nTrackingModes |= CVzControlBar::kTrackDragging;
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    pChild->MDIMaximize();
    Settle();
    EXPECT_EQ(m_pBar->GetButtonCount(), 4) << "nothing changes while the bar is dragged";
    m_pBar->m_nTrackingModes &= ~CVzControlBar::kTrackDragging;
    CVzControlBar::InternalDraggingState_t previous, current;
    m_pBar->OnDragEnd(previous, current, true);
    EXPECT_EQ(m_pBar->GetButtonCount(), 6);
    EXPECT_NE(RightButton(), nullptr);
    EXPECT_FALSE(RightButton()->GetRect().IsRectEmpty()) << "laid out";
    ::SendMessage(pChild->GetParent()->m_hWnd, WM_MDIDESTROY, WPARAM(pChild->m_hWnd), 0);
    Settle();
}

TEST_F(MdiMenuBarTest, RestoreHidesBothButtonsAtOnceAndTheRebuildRemovesThem)
{
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    pChild->MDIMaximize();
    Settle();
    ASSERT_EQ(m_pBar->GetButtonCount(), 6);
    CVzBarMdiRightButton* pRight = RightButton();
    ASSERT_NE(pRight, nullptr);
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    ASSERT_TRUE(m_pBar->GetMdiRightButtonsInfo(info, pRight, true));
    info.PlaceRects(pRight->GetRect(), true);
    const CPoint ptRestore = info.m_rcRestore.CenterPoint();
    pRight->OnClick(ptRestore, false);
    EXPECT_FALSE(pRight->IsVisible());
    EXPECT_FALSE(m_pBar->GetButton(0)->IsVisible());
    EXPECT_FALSE(::IsZoomed(pChild->m_hWnd));
    Settle();
    EXPECT_EQ(m_pBar->GetButtonCount(), 4);
    EXPECT_FALSE(m_pBar->GetButton(0)->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)));

    // Maximized again, the close caption button closes the child with a real click.
    pChild->MDIMaximize();
    Settle();
    ASSERT_NE(RightButton(), nullptr);
    const HWND hWndChild = pChild->m_hWnd;
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO infoClose;
    ASSERT_TRUE(m_pBar->GetMdiRightButtonsInfo(infoClose, RightButton(), true));
    infoClose.PlaceRects(RightButton()->GetRect(), true);
    CPoint ptClose = infoClose.m_rcClose.CenterPoint();
    m_pBar->ClientToScreen(&ptClose);
    SendMouse(ptClose);
    SendMouse(ptClose, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptClose, MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_FALSE(::IsWindow(hWndChild));
    EXPECT_EQ(m_pBar->GetButtonCount(), 4);
}

// A child with a maximize box and no minimize box shows the maximize caption button: its tip is the
// maximize tip and a click restores the child through the MDI client, which takes both buttons away.
TEST_F(MdiMenuBarTest, TheMaximizeCaptionButtonRestoresTheChild)
{
    CMDIChildWnd* pChild = CreateChild(WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX);
    pChild->MDIMaximize();
    Settle();
    CVzBarMdiRightButton* pRight = RightButton();
    ASSERT_NE(pRight, nullptr);
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    ASSERT_TRUE(m_pBar->GetMdiRightButtonsInfo(info, pRight, true));
    info.PlaceRects(pRight->GetRect(), true);
    ASSERT_FALSE(info.m_rcMaximize.IsRectEmpty());
    const CPoint ptMaximize = info.m_rcMaximize.CenterPoint();
    EXPECT_EQ(pRight->OnToolHitTest(ptMaximize, nullptr), INT_PTR(CVzBarMdiRightButton::kTipMaximize));
    TOOLINFO tip = {};
    EXPECT_EQ(pRight->OnToolHitTest(ptMaximize, &tip), INT_PTR(CVzBarMdiRightButton::kTipMaximize));
    ASSERT_NE(tip.lpszText, LPSTR_TEXTCALLBACK) << "the tip's text is in the string table";
    ASSERT_NE(tip.lpszText, nullptr);
    EXPECT_EQ(CString(tip.lpszText), CString(_T("Enlarge the window to full size")));
    EXPECT_EQ(CRect(tip.rect), info.m_rcMaximize);
    free(tip.lpszText);
    pRight->OnClick(ptMaximize, false);
    Settle();
    EXPECT_FALSE(::IsZoomed(pChild->m_hWnd));
    EXPECT_EQ(RightButton(), nullptr);
    ::SendMessage(::GetParent(pChild->m_hWnd), WM_MDIDESTROY, WPARAM(pChild->m_hWnd), 0);
    Settle();
}

// A document button on a bar other than the menu bar stands for the MDI frame's active child too.
TEST_F(MdiMenuBarTest, ADocumentButtonOnAnotherBarStandsForTheFramesActiveChild)
{
    constexpr UINT kToolBarId = AFX_IDW_TOOLBAR, kDocCmd = 0xE140;
    auto* pTools = new CVzToolControlBar; // deleted with its window
    ASSERT_TRUE(pTools->CreateBar(nullptr, m_pFrame, kToolBarId, kAppBarStyle));
    auto* pDoc = new CVzBarMdiDocButton(pTools, kDocCmd);
    ASSERT_TRUE(pTools->InsertButtonObject(0, pDoc, false));
    EXPECT_EQ(pDoc->GetMdiActiveWnd(), nullptr) << "no child yet";
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(pDoc->GetMdiActiveWnd(), pChild->m_hWnd);
    EXPECT_EQ(pDoc->GetCmdTargetWnd(), pChild);
    ::SendMessage(::GetParent(pChild->m_hWnd), WM_MDIDESTROY, WPARAM(pChild->m_hWnd), 0);
    Settle();
}

// In the content-expand menu the document button is the child's system menu under "Active document",
// the right button the child's caption commands; every item serves the child.
TEST_F(MdiMenuBarTest, MdiButtonsPutTheChildsCommandsIntoAMenu)
{
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        std::vector<UINT> captionCmds;
    };
    const Case cases[] = {
        {"minimize and maximize", WS_OVERLAPPEDWINDOW, {SC_MINIMIZE, SC_RESTORE, SC_MAXIMIZE, SC_CLOSE}},
        {"maximize only", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, {SC_RESTORE, SC_CLOSE}},
    };
    for (const Case& c : cases) {
        CMDIChildWnd* pChild = CreateChild(c.dwStyle);
        const HWND hWndChild = pChild->m_hWnd;
        pChild->MDIMaximize();
        Settle();
        CVzBarButton* pDoc = m_pBar->GetButton(0);
        CVzBarMdiRightButton* pRight = RightButton();
        ASSERT_TRUE(pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton))) << c.pszName;
        ASSERT_NE(pRight, nullptr) << c.pszName;

        auto* pPopup = new CVzPopupMenuWnd;
        ASSERT_TRUE(pPopup->CreateRootMenu(m_hWndFrame)) << c.pszName;
        ASSERT_TRUE(pDoc->PutToPopupMenu(pPopup)) << c.pszName;
        ASSERT_TRUE(pRight->PutToPopupMenu(pPopup)) << c.pszName;
        ASSERT_EQ(pPopup->ItemGetCount(), 2 + int(c.captionCmds.size())) << c.pszName;
        ASSERT_TRUE(pPopup->ItemGetInfo(0).IsSubMenu()) << c.pszName;
        EXPECT_EQ(pPopup->ItemGetText(0), CString(_T("Active document"))) << c.pszName;
        const CVzPopupMenuWnd* pSystemMenu = pPopup->ItemGetSubMenu(0);
        ASSERT_NE(pSystemMenu, nullptr) << c.pszName;
        const int nClose = pSystemMenu->ItemFindByCmdID(SC_CLOSE);
        ASSERT_GE(nClose, 0) << c.pszName;
        EXPECT_EQ(pSystemMenu->ItemGetInfo(nClose).m_hWndCmdTarget, hWndChild) << c.pszName;
        EXPECT_TRUE(pPopup->ItemGetInfo(1).IsSeparator()) << c.pszName;
        for (size_t i = 0; i < c.captionCmds.size(); ++i) {
            const int nItem = 2 + int(i);
            EXPECT_EQ(pPopup->ItemGetCmdID(nItem), c.captionCmds[i]) << c.pszName << " " << i;
            EXPECT_EQ(pPopup->ItemGetInfo(nItem).m_hWndCmdTarget, hWndChild) << c.pszName << " " << i;
            EXPECT_FALSE(pPopup->ItemGetText(nItem).IsEmpty()) << c.pszName << " " << i;
        }
        delete pPopup;
        ::SendMessage(::GetParent(hWndChild), WM_MDIDESTROY, WPARAM(hWndChild), 0);
        Settle();
    }
}

// A child created hidden and activated before it is shown is active for the MDI client only: the bar
// sees no active child until the child is shown.
TEST_F(MdiMenuBarTest, AChildStillHiddenDoesNotCountAsTheActiveOne)
{
    CreateChild(WS_OVERLAPPEDWINDOW);
    Settle();
    auto* pHidden = new CMDIChildWnd;
    ASSERT_TRUE(pHidden->Create(nullptr, _T("Hidden"), WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                                m_pFrame));
    // Activated through the MDI client before anybody shows it.
    pHidden->MDIActivate();
    const HWND hWndClient = ::GetParent(pHidden->m_hWnd);
    ASSERT_EQ(HWND(::SendMessage(hWndClient, WM_MDIGETACTIVE, 0, 0)), pHidden->m_hWnd);
    ASSERT_FALSE(::IsWindowVisible(pHidden->m_hWnd));
    EXPECT_TRUE(pHidden->m_bPseudoInactive);
    EXPECT_EQ(m_pBar->GetActiveMdiChild(nullptr), nullptr);

    pHidden->ActivateFrame(SW_SHOWMAXIMIZED);
    Settle();
    EXPECT_FALSE(pHidden->m_bPseudoInactive);
    bool bMaximized = false;
    EXPECT_EQ(m_pBar->GetActiveMdiChild(&bMaximized), pHidden->m_hWnd);
    EXPECT_TRUE(bMaximized);
    ASSERT_NE(RightButton(), nullptr);
    EXPECT_EQ(RightButton()->GetCmdTargetWnd()->m_hWnd, pHidden->m_hWnd);
}

TEST_F(MdiMenuBarTest, AltMinusOpensTheChildsSystemMenuUnderTheDocumentButton)
{
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    pChild->MDIMaximize();
    Settle();
    ASSERT_EQ(m_pBar->GetButtonCount(), 6);
    Tap(VK_OEM_MINUS, true);
    Settle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), 0);
    EXPECT_TRUE(m_pBar->IsSystemMenuTracked());
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_GE(pMenu->ItemFindByCmdID(SC_CLOSE), 0);
    // Right from the child's system menu opens the first menu of the bar.
    Tap(VK_RIGHT);
    Settle();
    EXPECT_EQ(m_pBar->GetPressedButton(), 1);
    Tap(VK_ESCAPE);
    Settle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MdiMenuBarTest, AChildsMenuReplacesTheFramesAndItsWindowMenuListsTheChildren)
{
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    // The child's menu: &File and &Window; the bar knows the window menu by its name, "&" and blanks aside.
    HMENU hChildMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu(), hWindow = ::CreatePopupMenu();
    ::AppendMenu(hFile, MF_STRING, kCmdNew, _T("&New"));
    ::AppendMenu(hWindow, MF_STRING, ID_WINDOW_CASCADE, _T("&Cascade"));
    ::AppendMenu(hChildMenu, MF_POPUP, UINT_PTR(hFile), _T("&File"));
    ::AppendMenu(hChildMenu, MF_POPUP, UINT_PTR(hWindow), _T("&Window"));
    m_pBar->SetMdiWindowPopupName(_T(" &Window "));
    EXPECT_EQ(m_pBar->GetMdiWindowPopupName(), CString(_T("Window")));
    const HMENU hFrameMenu = m_pBar->GetCurrentMenu();
    const LRESULT lOld = ::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDISETMENU, WPARAM(hChildMenu), 0);
    EXPECT_EQ(HMENU(lOld), nullptr) << "no child menu before";
    Settle();
    EXPECT_EQ(m_pBar->GetCurrentMenu(), hChildMenu);
    EXPECT_EQ(::GetMenu(m_hWndFrame), nullptr);
    ASSERT_EQ(m_pBar->GetButtonCount(), 2);
    EXPECT_EQ(m_pBar->GetButton(1)->GetText(), CString(_T("&Window")));
    EXPECT_TRUE(m_pBar->GetButton(1)->IsAppendMdiWindowsMenu());
    EXPECT_FALSE(m_pBar->GetButton(0)->IsAppendMdiWindowsMenu());
    // The opened window menu lists the child after its own items.
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd))
        << "the MDI frame did not become the foreground window";
    Tap('W', true);
    Settle();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_GE(pMenu->ItemFindByCmdID(ID_WINDOW_CASCADE), 0);
    EXPECT_GE(pMenu->ItemFindByCmdID(CVzPopupMenuWnd::kFirstMdiChildCmd), 0);
    Tap(VK_ESCAPE);
    Settle();
    // Back to the frame's menu: the child's comes back as the answer.
    EXPECT_EQ(HMENU(::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDISETMENU, 0, 0)), hChildMenu);
    Settle();
    EXPECT_EQ(m_pBar->GetCurrentMenu(), hFrameMenu);
    EXPECT_EQ(m_pBar->GetButtonCount(), 4);
    ::DestroyMenu(hChildMenu);
    pChild->MDIDestroy();
    Settle();
}

// A press on the document button closes the menus; when the open menu is the child's system menu, which
// that button opened, the press does not open it again.
TEST_F(MdiMenuBarTest, APressOnTheDocumentButtonClosesItsOwnSystemMenuForGood)
{
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    pChild->MDIMaximize();
    Settle();
    ASSERT_EQ(m_pBar->GetButtonCount(), 6);
    const CPoint ptDoc = ButtonCentre(*m_pBar, 0);
    SendMouse(ptDoc);
    SendMouse(ptDoc, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptDoc, MOUSEEVENTF_LEFTUP);
    Settle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the press opens the child's system menu";
    EXPECT_TRUE(m_pBar->IsSystemMenuTracked());
    SendMouse(ptDoc, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptDoc, MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the second press closes it";
}

TEST_F(MdiMenuBarTest, DoubleClickOnTheDocumentButtonClosesTheChild)
{
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    const HWND hWndChild = pChild->m_hWnd;
    pChild->MDIMaximize();
    Settle();
    ASSERT_EQ(m_pBar->GetButtonCount(), 6);
    const CPoint ptDoc = ButtonCentre(*m_pBar, 0);
    CPoint ptClient = ptDoc;
    m_pBar->ScreenToClient(&ptClient);
    m_pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
    Settle();
    EXPECT_FALSE(::IsWindow(hWndChild));
    EXPECT_EQ(m_pBar->GetButtonCount(), 4);
}

class CInPlaceView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

class CInPlaceDocument : public COleDocument
{
public:
    CInPlaceDocument() { m_bAutoDelete = FALSE; }
};

// While an item is active in place in the child's view, the menu it merges goes on the frame's own
// window and stays there, the bar's buttons stay the container's until a rebuild, which adds no
// document or caption buttons, and the next child is not activated.
TEST_F(MdiMenuBarTest, AnItemActiveInPlaceKeepsItsMergedMenuOnTheFrameAndItsChildActive)
{
    ASSERT_TRUE(AfxOleInit());
    ole_test::CTestOleControlClass itemClass;
    ASSERT_TRUE(itemClass.IsRegistered());
    CMDIChildWnd* pOther = CreateChild(WS_OVERLAPPEDWINDOW);
    CMDIChildWnd* pChild = CreateChild(WS_OVERLAPPEDWINDOW);
    pChild->MDIMaximize();
    Settle();
    ASSERT_EQ(m_pFrame->MDIGetActive(), pChild);
    ASSERT_EQ(m_pBar->GetButtonCount(), 6) << "the menu's four and the child's two";
    CInPlaceDocument document;
    auto* pView = new CInPlaceView; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 80), pChild,
                              AFX_IDW_PANE_FIRST));
    document.AddView(pView);
    pChild->SetActiveView(pView, FALSE);
    auto* pItem = new COleClientItem(&document); // the document deletes it
    ASSERT_TRUE(pItem->CreateNewItem(ole_test::CLSID_TestOleControl));
    pItem->Activate(OLEIVERB_INPLACEACTIVATE, pView);
    ASSERT_TRUE(CVzControlBar::stat_IsOleInPlaceActive(m_pFrame));

    HMENU hMerged = ::CreateMenu();
    ::AppendMenu(hMerged, MF_POPUP, UINT_PTR(::CreatePopupMenu()), _T("&Item"));
    const HWND hWndClient = m_pFrame->m_hWndMDIClient;
    ::SendMessage(hWndClient, WM_MDISETMENU, WPARAM(hMerged), 0);
    Settle();
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMerged) << "the merged menu is the frame's window menu";
    EXPECT_EQ(m_pBar->GetButtonCount(), 6) << "no rebuild is posted";
    m_pBar->DropFrameWindowMenu();
    EXPECT_EQ(::GetMenu(m_hWndFrame), hMerged) << "the bar leaves the merged menu to the frame";
    m_pBar->RebuildMenuBar(true);
    ASSERT_EQ(m_pBar->GetButtonCount(), 1) << "the merged menu's one item, no MDI buttons";
    EXPECT_FALSE(m_pBar->GetButton(0)->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)));
    ::SendMessage(hWndClient, WM_MDINEXT, 0, 0);
    Settle();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pChild) << "the item's child stays active";

    pItem->Deactivate();
    ASSERT_FALSE(CVzControlBar::stat_IsOleInPlaceActive(m_pFrame));
    EXPECT_EQ(HMENU(::SendMessage(hWndClient, WM_MDISETMENU, 0, 0)), hMerged);
    Settle();
    EXPECT_EQ(::GetMenu(m_hWndFrame), nullptr) << "the frame's menu is the bar's again";
    EXPECT_EQ(m_pBar->GetButtonCount(), 6);
    ::DestroyMenu(hMerged);
    pChild->SetActiveView(nullptr, FALSE);
    pView->DestroyWindow();
    pChild->MDIDestroy();
    pOther->MDIDestroy();
    Settle();
}

// The MDI client's own messages reach the bar's menu keyboard before XP only; from XP on only the frame's
// and the active child's do. (A focus message is one the keyboard takes note of and lets pass.)
TEST_F(MdiMenuBarTest, BeforeXpTheMdiClientsMessagesGoThroughTheMenuKeyboard)
{
    using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;
    struct OsFlagsGuard
    {
        BYTE nBefore = g_PaintManagerHolder.m_nOsFlagsB;
        ~OsFlagsGuard() { g_PaintManagerHolder.m_nOsFlagsB = nBefore; }
    } guard;
    const struct
    {
        const char* name;
        BYTE nOsFlags;
        bool bTranslated;
    } rows[] = {
        {"XP", BYTE(guard.nBefore | Holder::kOsWinXPOrLater), false},
        {"before XP", BYTE(guard.nBefore & ~Holder::kOsWinXPOrLater), true},
    };
    const HWND hWndClient = m_pFrame->m_hWndMDIClient;
    for (const auto& row : rows) {
        g_PaintManagerHolder.m_nOsFlagsB = row.nOsFlags;
        CVzMenuControlBar::g_bAltUsed = false;
        ::SendMessage(hWndClient, WM_SETFOCUS, 0, 0);
        EXPECT_EQ(CVzMenuControlBar::g_bAltUsed, row.bTranslated) << row.name;
    }
    // Before XP an activation is translated and still reaches the client.
    CMDIChildWnd* pFirst = CreateChild(WS_OVERLAPPEDWINDOW);
    CMDIChildWnd* pSecond = CreateChild(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(m_pFrame->MDIGetActive(), pSecond);
    ::SendMessage(hWndClient, WM_MDIACTIVATE, WPARAM(pFirst->m_hWnd), 0);
    Settle();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pFirst);
    pSecond->MDIDestroy();
    pFirst->MDIDestroy();
    Settle();
}

// A frame whose MDI client comes after its bars: the bar keeps looking for it.
class CLateClientMenuBar : public CVzMenuControlBar
{
public:
    bool IsMdiFrame() const override { return true; }
};

TEST_F(MenuBarTest, AnMdiClientCreatedAfterTheBarIsStillHooked)
{
    auto* pBar = new CLateClientMenuBar;
    ::SetMenu(m_hWndFrame, CreateTestMenu());
    ASSERT_TRUE(pBar->CreateBar(nullptr, m_pFrame, kMenuBarId + 1, kAppBarStyle));
    EXPECT_EQ(pBar->GetMdiClientHandle(), nullptr);
    pBar->SendMessage(WM_TIMER, CVzMenuControlBar::kTimerFindMdiClient);
    CLIENTCREATESTRUCT ccs = {};
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    HWND hWndClient = ::CreateWindowEx(0, _T("MDICLIENT"), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                       m_hWndFrame, nullptr, AfxGetInstanceHandle(), &ccs);
    ASSERT_NE(hWndClient, nullptr);
    EXPECT_FALSE(pBar->IsHookedToWindow(hWndClient));
    // The next tick after the client exists hooks it.
    pBar->SendMessage(WM_TIMER, CVzMenuControlBar::kTimerFindMdiClient);
    EXPECT_EQ(pBar->GetMdiClientHandle(), hWndClient);
    EXPECT_TRUE(pBar->IsHookedToWindow(hWndClient));
    pBar->DestroyWindow();
    ::DestroyWindow(hWndClient);
}

// The child's caption buttons: from XP on, the small caption size (at least 18) less 2; before, the
// caption's own button size less 2.
TEST(MdiRightButtonsInfo, CaptionButtonsTakeTheSizeOfTheSystemsCaptions)
{
    BYTE& nOsFlags = g_PaintManagerHolder.m_nOsFlagsB;
    const BYTE nOsFlagsBefore = nOsFlags;
    nOsFlags = BYTE(nOsFlagsBefore & ~CVzPaintManager::CVzPaintManagerAutoPtr::kOsWinXPOrLater);
    const CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO old;
    nOsFlags = BYTE(nOsFlagsBefore | CVzPaintManager::CVzPaintManagerAutoPtr::kOsWinXPOrLater);
    const CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO current;
    nOsFlags = nOsFlagsBefore;
    EXPECT_EQ(old.m_cxCaptionButton, ::GetSystemMetrics(SM_CXSIZE) - 2);
    EXPECT_EQ(old.m_cyCaptionButton, ::GetSystemMetrics(SM_CYSIZE) - 2);
    const int nSide = std::max(std::max(::GetSystemMetrics(SM_CYSMSIZE), ::GetSystemMetrics(SM_CXSMSIZE)) + 1, 18);
    EXPECT_EQ(current.m_cxCaptionButton, nSide - 2);
    EXPECT_EQ(current.m_cyCaptionButton, nSide - 2);
}

// In a vertically docked bar the caption buttons stand top to bottom from 2 pixels below the button's
// top, 2 pixels apart and centred across it: help, minimize, restore, then close.
TEST(MdiRightButtonsInfo, CaptionButtonsStackTopToBottomInAVerticalBar)
{
    using Info = CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO;
    Info info;
    info.m_nFlags = Info::kValid | Info::kContextHelp | Info::kMinimizeBox | Info::kMaximizeBox | Info::kClose;
    const int cx = info.m_cxCaptionButton, cy = info.m_cyCaptionButton;
    const CRect rcButton(10, 100, 10 + cx + 7, 300);
    info.PlaceRects(rcButton, false);
    const int nLeft = rcButton.left + 7 / 2;
    const CRect* const order[] = {&info.m_rcHelp, &info.m_rcMinimize, &info.m_rcRestore, &info.m_rcClose};
    for (int i = 0; i < 4; ++i) {
        const int nTop = rcButton.top + 2 + i * (cy + 2);
        EXPECT_EQ(*order[i], CRect(nLeft, nTop, nLeft + cx, nTop + cy)) << i;
    }
    EXPECT_TRUE(info.m_rcMaximize.IsRectEmpty()) << "with a minimize box the pair is minimize and restore";
}

} // namespace
} // namespace menubartest
