// Control bars in a frame: the array of all bars, creation texts, dock-position queries, bars placed by
// the frame's layout through WM_SIZEPARENT after resizes, hidden and opted-out bars, delayed showing,
// caption flashing, the bars context menu with its two announcements, the docking lock, the change code
// a bar keeps, the OLE control-container marks, the toolkit docking a resizable bar sets up on its
// frame, where a window in a mini frame announces its menus, and the help mode of the frames above a
// window.
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/include/afxole.h"
#include "framework/include/ole/AfxOleControlSite.h"
#include "tests/support/ScopedValue.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// A resizable bar of a fixed thickness, as a frame places it without dock bars.
class CStripBar : public CVzControlBar
{
public:
    explicit CStripBar(int nThickness) { m_sizeFloated = CSize(kWholeRowLength, nThickness); }
};

// Counts its command-UI updates; may destroy another bar when updated.
class CCountingBar : public CStripBar
{
public:
    CCountingBar() : CStripBar(10) {}
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override
    {
        ++m_nUpdates;
        if (m_pDestroyOnUpdate) {
            m_pDestroyOnUpdate->DestroyWindow();
            m_pDestroyOnUpdate = nullptr;
        }
    }
    int m_nUpdates = 0;
    CWnd* m_pDestroyOnUpdate = nullptr;
};

class ControlBarFrameTest : public BarsFrameTest
{
protected:
    CStripBar* AddBar(UINT nID, DWORD dwAlign, int nThickness, LPCTSTR lpszText)
    {
        CStripBar* pBar = new CStripBar(nThickness);
        EXPECT_TRUE(pBar->CreateBar(lpszText, m_pFrame, nID, WS_CHILD | WS_VISIBLE | dwAlign));
        return pBar;
    }
};

TEST(ControlBarTest, ArrayOfAllBarsFollowsConstructionAndDestruction)
{
    const INT_PTR nBefore = CVzControlBar::stat_GetBarCount();
    auto* pFirst = new CStripBar(10);
    auto* pSecond = new CStripBar(10);
    ASSERT_EQ(CVzControlBar::stat_GetBarCount(), nBefore + 2);
    delete pFirst;
    ASSERT_EQ(CVzControlBar::stat_GetBarCount(), nBefore + 1);
    EXPECT_EQ(CVzControlBar::stat_GetBarAt(nBefore), pSecond);
    delete pSecond;
    EXPECT_EQ(CVzControlBar::stat_GetBarCount(), nBefore);
}

TEST(ControlBarTest, DockQueriesWithoutDockSiteFollowTheStyle)
{
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        bool bTop, bBottom, bLeft, bRight, bHorz, bVert;
    };
    const Case cases[] = {
        {"top", CBRS_TOP, true, false, false, false, true, false},
        {"border top alone means bottom", CBRS_BORDER_TOP, false, true, false, false, true, false},
        {"left", CBRS_LEFT, false, false, true, false, false, true},
        {"right", CBRS_ALIGN_RIGHT, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        CStripBar bar(10);
        bar.m_dwStyle = c.dwStyle;
        EXPECT_TRUE(bar.IsDocked()) << c.pszName;
        EXPECT_FALSE(bar.IsFloating()) << c.pszName;
        EXPECT_EQ(bar.IsDockedAtTop(), c.bTop) << c.pszName;
        EXPECT_EQ(bar.IsDockedAtBottom(), c.bBottom) << c.pszName;
        EXPECT_EQ(bar.IsDockedAtLeft(), c.bLeft) << c.pszName;
        EXPECT_EQ(bar.IsDockedAtRight(), c.bRight) << c.pszName;
        EXPECT_EQ(bar.IsDockedHorizontally(), c.bHorz) << c.pszName;
        EXPECT_EQ(bar.IsDockedVertically(), c.bVert) << c.pszName;
    }
}

// A resizable bar docks only on the toolkit's dock bars: creating one gives its frame those dock bars on
// every side that lacks them and the toolkit's floating frames; a fixed-size bar leaves the frame alone.
TEST(ControlBarTest, CreatingAResizableBarSetsUpToolkitDockingOnItsFrame)
{
    struct Case
    {
        const char* pszName;
        bool bFixedSize;
        DWORD dwDockingBefore;
        const char* pszSides; // top, bottom, left, right: 'T' toolkit dock bar, 'F' framework one, '-' none
    };
    const Case cases[] = {
        {"fixed-size bar", true, 0, "----"},
        {"resizable bar", false, 0, "TTTT"},
        {"resizable bar, frame docking at the top", false, CBRS_ALIGN_TOP, "TTTT"},
    };
    const UINT sides[] = {CVzControlBar::kDockBarTop, CVzControlBar::kDockBarBottom, CVzControlBar::kDockBarLeft,
                          CVzControlBar::kDockBarRight};
    for (const Case& c : cases) {
        auto* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, _T("Docking"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200))) << c.pszName;
        if (c.dwDockingBefore) {
            ASSERT_TRUE(CVzControlBar::stat_FrameEnableDocking(pFrame, c.dwDockingBefore, true)) << c.pszName;
        }
        CControlBar* pTopBefore = pFrame->GetControlBar(CVzControlBar::kDockBarTop);
        auto* pBar = new CStripBar(20);
        pBar->m_bFixedSizeBar = c.bFixedSize;
        EXPECT_TRUE(pBar->CreateBar(_T("Bar"), pFrame, 0xE820, WS_CHILD | WS_VISIBLE | CBRS_TOP)) << c.pszName;
        std::string kinds;
        for (UINT nSide : sides) {
            CControlBar* pDockBar = pFrame->GetControlBar(nSide);
            kinds += !pDockBar ? '-' : pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockBar)) ? 'T' : 'F';
        }
        EXPECT_EQ(kinds, c.pszSides) << c.pszName;
        if (pTopBefore) {
            EXPECT_EQ(pFrame->GetControlBar(CVzControlBar::kDockBarTop), pTopBefore)
                << c.pszName << ": the dock bar the frame had was replaced";
        }
        EXPECT_EQ(pFrame->m_pFloatingFrameClass, c.bFixedSize ? nullptr : RUNTIME_CLASS(CVzMiniDockFrameWnd))
            << c.pszName;
        pFrame->DestroyWindow();
    }
}

TEST_F(ControlBarFrameTest, BarInFrameWithoutDockBarCountsAsFloating)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Top"));
    EXPECT_EQ(pBar->m_pDockSite, m_pFrame);
    EXPECT_EQ(pBar->GetDockBarCtrlId(), CVzControlBar::kDockBarFloat);
    EXPECT_FALSE(pBar->IsDocked());
    EXPECT_TRUE(pBar->IsFloating());
    // Without a dock bar the whole window is client area.
    CRect rcWindow, rcClient;
    pBar->GetWindowRect(rcWindow);
    pBar->GetClientRect(rcClient);
    EXPECT_EQ(rcClient.Size(), rcWindow.Size());
}

TEST_F(ControlBarFrameTest, CreateBarTakesTheFirstLineOfItsCaption)
{
    struct Case
    {
        const char* pszName;
        LPCTSTR lpszText;
        UINT nID;
        LPCTSTR lpszExpected;
    };
    // A command of the frame's profile names a bar created without text.
    CVzCmdItem item(0xE830);
    item.m_sMenuText = _T("&Formatting");
    ASSERT_TRUE(g_CmdManager->CmdSetup(CVzCmdManager::kDefaultProfileName, item, true));
    const Case cases[] = {
        {"two lines", _T("Standard\nsecond line"), 0xE821, _T("Standard")},
        {"no text, id 0", nullptr, 0, _T("")},
        {"no text, id -1", nullptr, UINT(-1), _T("")},
        {"no text, command of the profile", nullptr, 0xE830, _T("Formatting")},
    };
    for (const Case& c : cases) {
        CStripBar* pBar = AddBar(c.nID, CBRS_TOP, 20, c.lpszText);
        CString strText;
        pBar->GetWindowText(strText);
        EXPECT_EQ(strText, CString(c.lpszExpected)) << c.pszName;
        EXPECT_EQ(pBar->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING), 0u) << c.pszName;
        pBar->DestroyWindow();
    }
}

TEST_F(ControlBarFrameTest, ChildBarsUpdateReachesTheParentsOwnBarsOnly)
{
    CCountingBar first, second, grandChild, elsewhere;
    ASSERT_TRUE(first.CreateBar(_T("First"), m_pFrame, 0xE820, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(second.CreateBar(_T("Second"), m_pFrame, 0xE821, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(grandChild.CreateBar(_T("Inside"), &first, 0xE822, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), _T("Other"), WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(elsewhere.CreateBar(_T("Elsewhere"), &other, 0xE823, WS_CHILD | WS_VISIBLE | CBRS_TOP));

    CVzControlBar::stat_UpdateChildBarsCmdUI(m_pFrame, true);
    EXPECT_EQ(first.m_nUpdates, 1);
    EXPECT_EQ(second.m_nUpdates, 1);
    EXPECT_EQ(grandChild.m_nUpdates, 0);
    EXPECT_EQ(elsewhere.m_nUpdates, 0);

    // Whichever of two bars is updated first destroys the other, which is then not updated.
    first.m_pDestroyOnUpdate = &second;
    second.m_pDestroyOnUpdate = &first;
    CVzControlBar::stat_UpdateChildBarsCmdUI(m_pFrame, true);
    EXPECT_EQ(first.m_nUpdates + second.m_nUpdates, 3);
    other.DestroyWindow();
}

TEST_F(ControlBarFrameTest, TwoBarsFollowTheFrameThroughResizes)
{
    CStripBar* pTop = AddBar(0xE820, CBRS_TOP, 28, _T("Top bar"));
    CStripBar* pBottom = AddBar(0xE821, CBRS_BOTTOM, 24, _T("Bottom bar"));
    const CSize sizes[] = {CSize(250, 200), CSize(640, 150), CSize(300, 420), CSize(400, 300)};
    for (const CSize& size : sizes) {
        m_pFrame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        WindowTest::PumpUntilIdle();
        CRect rcClient;
        m_pFrame->GetClientRect(rcClient);
        EXPECT_EQ(RectInParent(pTop->m_hWnd), CRect(0, 0, rcClient.right, 28)) << size.cx << "x" << size.cy;
        EXPECT_EQ(RectInParent(pBottom->m_hWnd),
                  CRect(0, rcClient.bottom - 24, rcClient.right, rcClient.bottom))
            << size.cx << "x" << size.cy;
    }
}

TEST_F(ControlBarFrameTest, HiddenAndOptedOutBarsTakeNoSpace)
{
    CStripBar* pFirst = AddBar(0xE820, CBRS_TOP, 20, _T("First"));
    CStripBar* pSecond = AddBar(0xE821, CBRS_TOP, 30, _T("Second"));
    m_pFrame->RecalcLayout();
    EXPECT_EQ(RectInParent(pSecond->m_hWnd).top, 20);

    // Out of the frame's layout: the bar keeps its place but no longer takes room.
    pFirst->m_nBarOptions &= ~CVzControlBar::kOptInFrameLayout;
    m_pFrame->RecalcLayout();
    EXPECT_EQ(RectInParent(pSecond->m_hWnd).top, 0);

    pFirst->m_nBarOptions |= CVzControlBar::kOptInFrameLayout;
    m_pFrame->ShowControlBar(pFirst, FALSE, FALSE);
    EXPECT_FALSE(pFirst->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(RectInParent(pSecond->m_hWnd).top, 0);

    // A delayed show waits for the next idle update, then the frame makes room again.
    pFirst->DelayShow(TRUE);
    EXPECT_FALSE(pFirst->GetStyle() & WS_VISIBLE);
    pFirst->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(pFirst->GetStyle() & WS_VISIBLE);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(RectInParent(pSecond->m_hWnd).top, 20);
}

TEST_F(ControlBarFrameTest, CaptionFlashesTwoTicksPerCycle)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Flash"));
    ASSERT_TRUE(pBar->FlashCaption(3, 500));
    // Ticks are sent by hand: on, off, on, off, on, off.
    const bool expected[] = {true, false, true, false, true, false};
    for (bool bHighlighted : expected) {
        bool bPhase = !bHighlighted;
        ASSERT_TRUE(pBar->IsCaptionFlashing(&bPhase));
        pBar->SendMessage(WM_TIMER, CVzControlBar::kDefaultFlashTimerId);
        const bool bStillFlashing = pBar->IsCaptionFlashing(&bPhase);
        if (bStillFlashing) {
            EXPECT_EQ(bPhase, bHighlighted);
        }
    }
    EXPECT_FALSE(pBar->IsCaptionFlashing());

    ASSERT_TRUE(pBar->FlashCaption(5, 100));
    pBar->SendMessage(WM_TIMER, CVzControlBar::kDefaultFlashTimerId);
    ASSERT_TRUE(pBar->FlashCaption(0, 0));
    EXPECT_FALSE(pBar->IsCaptionFlashing());
}

TEST_F(ControlBarFrameTest, FindBarByCookie)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Cookie"));
    pBar->SetCookie(77);
    EXPECT_EQ(CVzControlBar::stat_FindBarByCookie(m_pFrame, 77), pBar);
    EXPECT_EQ(CVzControlBar::stat_FindBarByCookie(m_pFrame, 78), nullptr);
    pBar->SetCookie(0);
    EXPECT_EQ(CVzControlBar::stat_FindBarByCookie(m_pFrame, 0), nullptr);
}

TEST_F(ControlBarFrameTest, WindowsInsideABarFindTheProfileOfItsFrame)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Host"));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, _T("Child"), WS_CHILD, CRect(0, 0, 10, 10), pBar, 1));
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(_T("bar's own")));
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(_T("bar's own"), pBar->m_hWnd));
    // From inside the bar the walk goes on at the bar's frame, past the bar's own binding.
    EXPECT_STREQ(g_CmdManager->ProfileNameFromWnd(child.m_hWnd), CVzCmdManager::kDefaultProfileName);
    EXPECT_STREQ(g_CmdManager->ProfileNameFromWnd(pBar->m_hWnd), _T("bar's own"));
    g_CmdManager->ProfileWndRemove(pBar->m_hWnd);
    g_CmdManager->ProfileDestroy(_T("bar's own"));
    child.DestroyWindow();
}

// The windows above an OLE control carry the framework's control-container mark, the others do not;
// the marks follow the control when it goes.
TEST_F(ControlBarFrameTest, TheWindowsAboveAnOleControlAreMarkedAsItsContainers)
{
    CWnd host, inner, plain, control;
    const auto create = [](CWnd& wnd, CWnd* pParent) {
        return wnd.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), pParent,
                            0) != FALSE;
    };
    ASSERT_TRUE(create(host, m_pFrame) && create(inner, &host) && create(plain, &host) && create(control, &inner));
    COleControlSite site(nullptr);
    control.m_pCtrlSite = &site;
    const auto marks = [&] {
        std::string text;
        for (CWnd* pWnd : {static_cast<CWnd*>(m_pFrame), &host, &inner, &plain, &control})
            text += (pWnd->m_nFlags & WF_OLECTLCONTAINER) ? '1' : '0';
        return text;
    };
    EXPECT_TRUE(CVzControlBar::stat_UpdateOleCtlContainerFlags(m_pFrame));
    EXPECT_EQ(marks(), "11101");
    control.m_pCtrlSite = nullptr;
    EXPECT_FALSE(CVzControlBar::stat_UpdateOleCtlContainerFlags(m_pFrame));
    EXPECT_EQ(marks(), "00000");
    host.DestroyWindow();
}

TEST_F(ControlBarFrameTest, FindsTheMdiClientAmongTheChildren)
{
    AddBar(0xE820, CBRS_TOP, 20, _T("Top"));
    EXPECT_EQ(CVzControlBar::stat_FindMdiClient(m_pFrame), nullptr);
    CLIENTCREATESTRUCT ccs = {};
    HWND hWndClient = ::CreateWindowEx(0, _T("MDICLIENT"), nullptr, WS_CHILD, 0, 0, 10, 10, m_hWndFrame,
                                       HMENU(UINT_PTR(AFX_IDW_PANE_FIRST)), AfxGetInstanceHandle(), &ccs);
    ASSERT_NE(hWndClient, nullptr);
    CWnd* pFound = CVzControlBar::stat_FindMdiClient(m_pFrame);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->m_hWnd, hWndClient);
    EXPECT_EQ(CVzControlBar::stat_FindMdiClient(nullptr), nullptr);
    ::DestroyWindow(hWndClient);
}

TEST_F(ControlBarFrameTest, WmCloseNeverDestroysABar)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Stays"));
    EXPECT_EQ(pBar->SendMessage(WM_CLOSE), 0);
    EXPECT_TRUE(::IsWindow(pBar->m_hWnd));
}

// A bar that erases through the theme erases around its children, not under them.
TEST_F(ControlBarFrameTest, ErasingLeavesTheChildrenAlone)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 40, _T("Erasing"));
    pBar->SetWindowPos(nullptr, 0, 0, 200, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    // Only children on the screen are clipped out.
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 30),
                               pBar, 1));
    struct Case
    {
        const char* pszName;
        bool bThroughTheme;
        bool bChildAreaVisible;
    };
    const Case cases[] = {
        {"plain bar", false, true},
        {"bar erasing through the theme", true, false},
    };
    for (const Case& c : cases) {
        pBar->m_nBarOptions = BYTE(c.bThroughTheme ? (pBar->m_nBarOptions | CVzControlBar::kOptEraseThroughTheme)
                                                   : (pBar->m_nBarOptions & ~CVzControlBar::kOptEraseThroughTheme));
        CClientDC dcScreen(nullptr);
        CDC dc;
        CBitmap bitmap;
        ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen) && bitmap.CreateCompatibleBitmap(&dcScreen, 200, 40));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        pBar->SendMessage(WM_ERASEBKGND, WPARAM(dc.GetSafeHdc()));
        EXPECT_EQ(dc.PtVisible(20, 20) != FALSE, c.bChildAreaVisible) << c.pszName << ": the child's area";
        EXPECT_TRUE(dc.PtVisible(100, 20)) << c.pszName << ": the bar's own area";
        dc.SelectObject(pOld);
    }
    child.DestroyWindow();
}

TEST_F(ControlBarFrameTest, BarsMenuListsNamedBarsBetweenTwoAnnouncements)
{
    AddBar(0xE820, CBRS_TOP, 20, _T("Standard"));
    AddBar(0xE821, CBRS_TOP, 20, nullptr);
    CStripBar* pUnlisted = AddBar(0xE822, CBRS_TOP, 20, _T("Unlisted"));
    pUnlisted->m_nBarOptions &= ~CVzControlBar::kOptInBarsMenu;
    CStripBar* pStatus = AddBar(0xE823, CBRS_BOTTOM, 20, _T("Status"));

    pStatus->SendMessage(WM_NCRBUTTONUP, HTCAPTION, 0);
    const std::vector<MenuEvent> expected = {{CVzControlBar::POPUP_MENU_EVENT_DATA::kBarNcMenu, false, 0},
                                             {CVzControlBar::POPUP_MENU_EVENT_DATA::kBarNcMenu, true, 2}};
    EXPECT_EQ(m_pFrame->m_events, expected);
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->ItemGetCount(), 2);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), 0xE820u);
    EXPECT_EQ(pMenu->ItemGetText(0), CString(_T("Standard")));
    EXPECT_EQ(pMenu->ItemGetCmdID(1), 0xE823u);
    EXPECT_TRUE(::IsWindowVisible(pMenu->m_hWnd));
    CVzControlBar::stat_CloseBarMenu();
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
}

TEST_F(ControlBarFrameTest, TheDockingLockKeepsTheUserFromMovingResizingClosingAndListingBars)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Standard"));
    using Query = bool (CVzControlBar::*)() const;
    const std::pair<const char*, Query> queries[] = {
        {"row resizing", &CVzControlBar::IsRowResizingAllowed},
        {"in-row resizing", &CVzControlBar::IsInRowResizingAllowed},
        {"dragging", &CVzControlBar::IsDragAllowed},
        {"moving", &CVzControlBar::CanBeMovedByUser},
        {"the options menu", &CVzControlBar::CanShowOptionsMenu},
        {"closing", &CVzControlBar::CanBeClosedByUser},
        {"auto-hiding", &CVzControlBar::CanBeAutoHiddenByUser},
    };
    for (bool bLocked : {false, true}) {
        WindowTest::CScopedValue<bool> lock(CVzControlBar::g_bDockingLocked, bLocked);
        for (const auto& [pszName, pfnQuery] : queries)
            EXPECT_EQ((pBar->*pfnQuery)(), !bLocked) << pszName << (bLocked ? " locked" : "");
        m_pFrame->m_events.clear();
        pBar->SendMessage(WM_NCRBUTTONUP, HTCAPTION, 0);
        ASSERT_EQ(m_pFrame->m_events.size(), 2u);
        EXPECT_EQ(m_pFrame->m_events[1].nItemCount, bLocked ? 0 : 1) << "the bars menu";
        CVzControlBar::stat_CloseBarMenu();
    }
}

TEST_F(ControlBarFrameTest, ABarKeepsTheFirstChangeCodeBegunUntilThatChangeEnds)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Standard"));
    struct Row
    {
        int nCode;
        bool bBegin, bEnd;
        int nPending;
    } rows[] = {
        {2, true, false, 2}, // a change begins
        {3, true, false, 2}, // another does not take its place
        {2, false, false, 2}, // a step
        {3, false, true, 2}, // the end of the other change
        {2, false, true, 0}, // the end of the first
    };
    for (const Row& row : rows) {
        pBar->OnBarChangeNotify(pBar, row.nCode, row.bBegin, row.bEnd);
        EXPECT_EQ(pBar->GetPendingChangeCode(), row.nPending) << row.nCode << row.bBegin << row.bEnd;
    }
}

// A bar that names a set help context and counts the cancel-mode messages it gets.
class CHelpContextBar : public CStripBar
{
public:
    CHelpContextBar() : CStripBar(10) {}
    int GetHelpContextId(int, int) override { return m_nContext; }
    int m_nContext = -1;
    int m_nCancelModes = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_CANCELMODE)
            ++m_nCancelModes;
        return CStripBar::WindowProc(nMsg, wParam, lParam);
    }
};

// The help hit test maps the bar's help context: -3 no help, -2 no context, -1 the default answer,
// any other value a command's help; a bar holding the mouse lets it go first.
TEST_F(ControlBarFrameTest, TheHelpHitTestMapsTheBarsHelpContext)
{
    auto* pBar = new CHelpContextBar;
    ASSERT_TRUE(pBar->CreateBar(_T("Help"), m_pFrame, 0xE830, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const struct {
        int nContext;
        LRESULT nAnswer;
    } cases[] = {{-3, 0}, {-2, -1}, {-1, 0}, {0, 0x10000}, {57670, 0x10000 + 57670}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nContext);
        pBar->m_nContext = c.nContext;
        pBar->m_nCancelModes = 0;
        EXPECT_EQ(pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(4, 4)), c.nAnswer);
        EXPECT_EQ(pBar->m_nCancelModes, 0);
    }
    pBar->SetCapture();
    pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(pBar->m_nCancelModes, 1);
    ::ReleaseCapture();
}

TEST_F(ControlBarFrameTest, FrameThatFillsTheMenuItselfGetsNoToolkitItems)
{
    CStripBar* pBar = AddBar(0xE820, CBRS_TOP, 20, _T("Standard"));
    m_pFrame->m_bHandleFirstAnnouncement = true;
    pBar->SendMessage(WM_NCRBUTTONUP, HTCAPTION, 0);
    ASSERT_EQ(m_pFrame->m_events.size(), 2u);
    EXPECT_EQ(m_pFrame->m_events[1].nItemCount, 0);
    // An empty menu is destroyed, never shown.
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
}

TEST(ControlBarTest, MenuEventPointFallsBackToTheCursor)
{
    POINT ptCursor = {};
    ASSERT_TRUE(::GetCursorPos(&ptCursor));
    for (const CPoint pt : {CPoint(-1, -1), CPoint(-5, 100)}) {
        CVzControlBar::POPUP_MENU_EVENT_DATA data(1, nullptr, nullptr, pt, WM_RBUTTONUP);
        EXPECT_EQ(data.m_ptScreen, CPoint(ptCursor));
    }
    CVzControlBar::POPUP_MENU_EVENT_DATA kept(1, nullptr, nullptr, CPoint(5, 6), WM_RBUTTONUP);
    EXPECT_EQ(kept.m_ptScreen, CPoint(5, 6));
    EXPECT_TRUE(kept.IsBarsListEvent());
    EXPECT_FALSE(
        CVzControlBar::POPUP_MENU_EVENT_DATA(12, nullptr, nullptr, CPoint(0, 0), 0).IsBarsListEvent());
}

} // namespace

namespace {

// A frame of the given class that counts the bar menu announcements it hears.
template <class TFrame> class CAnnouncementCounter : public TFrame
{
public:
    int m_nAnnouncements = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == CVzControlBar::g_nMsgConstructPopupMenu) {
            ++m_nAnnouncements;
            return 0;
        }
        return TFrame::WindowProc(nMsg, wParam, lParam);
    }
};

// A tab strip or page strip in a plain mini frame announces its menus to that mini frame; in a floating
// bar's frame (a mini dock frame) to the frame it floats for.
TEST_F(ControlBarFrameTest, AMenuOfAWindowInAMiniFrameIsAnnouncedThereUnlessItFloatsABar)
{
    auto* pMini = new CAnnouncementCounter<CMiniFrameWnd>;
    ASSERT_TRUE(pMini->Create(nullptr, _T("Tool"), WS_POPUP | WS_CAPTION, CRect(20, 20, 200, 120), m_pFrame));
    auto* pDock = new CAnnouncementCounter<CMiniDockFrameWnd>;
    ASSERT_TRUE(pDock->Create(m_pFrame, CBRS_ALIGN_TOP));
    for (CFrameWnd* pHost : {static_cast<CFrameWnd*>(pMini), static_cast<CFrameWnd*>(pDock)}) {
        const bool bFloatsBars = pHost == pDock;
        SCOPED_TRACE(bFloatsBars ? "mini dock frame" : "mini frame");
        CWnd strip;
        ASSERT_TRUE(strip.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), pHost, 1));
        m_pFrame->m_events.clear();
        pMini->m_nAnnouncements = pDock->m_nAnnouncements = 0;
        CVzControlBar::POPUP_MENU_EVENT_DATA data(CVzControlBar::POPUP_MENU_EVENT_DATA::kTabbedStripMenu, nullptr,
                                                  &strip, CPoint(5, 5), WM_CONTEXTMENU);
        data.NotifyTarget(false);
        EXPECT_EQ(m_pFrame->m_events.size(), bFloatsBars ? 1u : 0u);
        EXPECT_EQ(pMini->m_nAnnouncements, bFloatsBars ? 0 : 1);
        EXPECT_EQ(pDock->m_nAnnouncements, 0);
        strip.DestroyWindow();
    }
    pMini->DestroyWindow();
    pDock->DestroyWindow();
}

// A frame of the given class that counts the prompts written to it.
template <class TFrame> class CPromptCounter : public TFrame
{
public:
    int m_nPrompts = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_SETMESSAGESTRING)
            ++m_nPrompts;
        return TFrame::WindowProc(nMsg, wParam, lParam);
    }
};

class CItemView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

// A document whose item is active in place in any view.
class CActiveItemDocument : public COleDocument
{
public:
    CActiveItemDocument() { m_bAutoDelete = FALSE; }
    COleClientItem* GetInPlaceActiveItem(CWnd*) override { return &m_item; }
    COleClientItem m_item;
};

// A floating bar's frame stands for the frame it floats for: a prompt of a window in the toolkit's
// floating frame goes there; the in-place state is asked of the frame above any mini dock frame. A plain
// mini frame, and for prompts the framework's mini dock frame, answers for itself.
TEST_F(ControlBarFrameTest, PromptsAndInPlaceStateMoveUpOnlyFromAFloatingBarsFrame)
{
    CActiveItemDocument document;
    auto* pView = new CItemView; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), m_pFrame,
                              AFX_IDW_PANE_FIRST));
    document.AddView(pView);
    m_pFrame->SetActiveView(pView, FALSE);
    ASSERT_TRUE(CVzControlBar::stat_IsOleInPlaceActive(m_pFrame));

    auto* pMini = new CPromptCounter<CMiniFrameWnd>;
    ASSERT_TRUE(pMini->Create(nullptr, _T("Tool"), WS_POPUP | WS_CAPTION, CRect(20, 20, 200, 120), m_pFrame));
    auto* pDock = new CPromptCounter<CMiniDockFrameWnd>;
    ASSERT_TRUE(pDock->Create(m_pFrame, CBRS_ALIGN_TOP));
    auto* pFloat = new CPromptCounter<CVzMiniDockFrameWnd>;
    ASSERT_TRUE(pFloat->Create(m_pFrame, CBRS_ALIGN_TOP));
    const struct
    {
        const char* name;
        CFrameWnd* pHost;
        int* pPrompts;
        bool bPromptMovesUp, bOleMovesUp;
    } cases[] = {{"mini frame", pMini, &pMini->m_nPrompts, false, false},
                 {"framework mini dock frame", pDock, &pDock->m_nPrompts, false, true},
                 {"floating frame", pFloat, &pFloat->m_nPrompts, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd inner;
        ASSERT_TRUE(
            inner.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), c.pHost, 1));
        CVzControlBar::stat_SetMessageText(&inner, CVzControlBar::kIdlePromptId);
        EXPECT_EQ(*c.pPrompts, c.bPromptMovesUp ? 0 : 1);
        EXPECT_EQ(CVzControlBar::stat_IsOleInPlaceActive(c.pHost), c.bOleMovesUp);
        inner.DestroyWindow();
    }
    pMini->DestroyWindow();
    pDock->DestroyWindow();
    pFloat->DestroyWindow();
    m_pFrame->SetActiveView(nullptr, FALSE);
    pView->DestroyWindow();
}

// Without a dock site a bar docks for its parent frame; only a floating bar's frame hands that on to the
// frame above it.
TEST_F(ControlBarFrameTest, ABarWithoutDockSiteDocksForItsFrameUnlessThatFloatsBars)
{
    auto* pMini = new CMiniFrameWnd;
    ASSERT_TRUE(pMini->Create(nullptr, _T("Tool"), WS_POPUP | WS_CAPTION, CRect(20, 20, 200, 120), m_pFrame));
    auto* pDock = new CMiniDockFrameWnd;
    ASSERT_TRUE(pDock->Create(m_pFrame, CBRS_ALIGN_TOP));
    for (CFrameWnd* pHost : {static_cast<CFrameWnd*>(pMini), static_cast<CFrameWnd*>(pDock)}) {
        SCOPED_TRACE(pHost == pMini ? "mini frame" : "mini dock frame");
        CStripBar bar(10);
        ASSERT_TRUE(bar.CreateBar(_T("Strip"), pHost, 0xE830, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        CFrameWnd* pDockSite = std::exchange(bar.m_pDockSite, nullptr);
        EXPECT_EQ(CVzControlBar::stat_GetDockingFrame(&bar), pHost == pMini ? pHost : m_pFrame);
        bar.m_pDockSite = pDockSite;
        bar.DestroyWindow();
    }
    pMini->DestroyWindow();
    pDock->DestroyWindow();
}

// Help mode is the state of the frame that entered it: a window inside a child frame (an MDI child)
// is in help mode while the frame above is, as while its own frame is.
TEST_F(ControlBarFrameTest, AWindowIsInHelpModeWhileAnyFrameAboveItIs)
{
    auto* pChildFrame = new CFrameWnd;
    ASSERT_TRUE(pChildFrame->Create(nullptr, _T("Child"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 150), m_pFrame));
    CWnd inner;
    ASSERT_TRUE(inner.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), pChildFrame, 1));
    const struct
    {
        const char* name;
        bool bOuter, bInner, bExpected;
    } cases[] = {{"neither", false, false, false},
                 {"the frame above", true, false, true},
                 {"its own frame", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowTest::CScopedValue<BOOL> outer(m_pFrame->m_bHelpMode, c.bOuter);
        WindowTest::CScopedValue<BOOL> own(pChildFrame->m_bHelpMode, c.bInner);
        EXPECT_EQ(CVzControlBar::stat_IsFrameInHelpMode(&inner), c.bExpected);
    }
    inner.DestroyWindow();
    pChildFrame->DestroyWindow();
}

} // namespace
