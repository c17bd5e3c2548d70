/*
 * Builds the world the menu bar tests run in and records what comes out of it. Injected keys pass
 * through the frame's PreTranslateMessage to the bar, and a command that results comes back to the
 * frame's WindowProc, which notes its id for the test to compare. MenuBarTest makes a new frame,
 * menu and bar for each test, while the application object, its help list and the key clock live
 * on for the whole process. SetUp swaps in the stepping clock before anything else, and TearDown
 * puts the old one back last.
 */
#include "tests/toolkit/bars/menubar/MenuBarTestSupport.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
class CMenuBarTestApp : public CWinApp
{
public:
    CMenuBarTestApp() : CWinApp(_T("Menu bar tests")) {}

    // The help engine is not started: the request is recorded.
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override { m_helpRequests.emplace_back(dwData, nCmd); }

    // Kept in the application object, so entries outlast a test unless it clears them through
    // HelpRequests().
    std::vector<std::pair<DWORD_PTR, UINT>> m_helpRequests;
};

// MFC expects one application object per program. Its constructor makes it the one AfxGetApp()
// returns, so it has to exist before any test runs.
CMenuBarTestApp theApp;

DWORD g_dwKeyClock = 0;
} // namespace

namespace menubartest {

// The first read gives 1000, the second 2000. Nothing resets the count between tests.
DWORD WINAPI SteppingClock()
{
    // Every key the menu site reads comes a full throttle period after the one before.
    return g_dwKeyClock += 1000;
}

std::vector<std::pair<DWORD_PTR, UINT>>& HelpRequests()
{
    return theApp.m_helpRequests;
}

// The pop-ups belong to the returned menu once appended, so destroying it frees them too. Tests
// rely on the order: File, Edit, View and Help are buttons 0 to 3, and the separator takes
// position 2 in File.
HMENU CreateTestMenu()
{
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu(), hEdit = ::CreatePopupMenu(), hView = ::CreatePopupMenu(),
          hHelp = ::CreatePopupMenu();
    ::AppendMenu(hFile, MF_STRING, kCmdNew, _T("&New"));
    ::AppendMenu(hFile, MF_STRING, kCmdOpen, _T("&Open..."));
    ::AppendMenu(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(hFile, MF_STRING, kCmdExit, _T("E&xit"));
    ::AppendMenu(hEdit, MF_STRING, kCmdCopy, _T("&Copy\tCtrl+C"));
    ::AppendMenu(hEdit, MF_STRING, kCmdPaste, _T("&Paste\tCtrl+V"));
    ::AppendMenu(hView, MF_STRING, kCmdStatus, _T("&Status bar"));
    ::AppendMenu(hHelp, MF_STRING, kCmdAbout, _T("&About..."));
    ::AppendMenu(hMenu, MF_POPUP, UINT_PTR(hFile), _T("&File"));
    ::AppendMenu(hMenu, MF_POPUP, UINT_PTR(hEdit), _T("&Edit"));
    ::AppendMenu(hMenu, MF_POPUP, UINT_PTR(hView), _T("&View"));
    ::AppendMenu(hMenu, MF_POPUP, UINT_PTR(hHelp), _T("&Help"));
    return hMenu;
}

BOOL CMenuBarTestFrame::PreTranslateMessage(MSG* pMsg)
{
    // The bar pointer is null until SetUp has created the bar; until then messages go straight to
    // the frame.
    if (m_pMenuBar && m_pMenuBar->TranslateMenuMessage(pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMenuBarTestFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Every test command is enabled, as a frame with a handler for each would have it.
    if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra && !pHandlerInfo && nID >= kCmdNew && nID <= kCmdRun) {
        // Without this, MFC would disable commands that have no handler. A call with pHandlerInfo
        // set only asks who the handler is, so it is left to the base class.
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMenuBarTestFrame::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means a menu or accelerator, not a control. Noting the id here, ahead of MFC's
    // routing, needs no handler.
    if (nMsg == WM_COMMAND && lParam == 0 && LOWORD(wParam) >= kCmdNew && LOWORD(wParam) <= kCmdRun)
        m_commands.push_back(LOWORD(wParam));
    return CFrameWnd::WindowProc(nMsg, wParam, lParam);
}

void Keys(const std::vector<std::pair<WORD, bool>>& keys)
{
    WindowTest::SendKeys(keys);
    WindowTest::PumpUntilIdle();
}

void TapAlt()
{
    Keys({{VK_MENU, true}, {VK_MENU, false}});
}

void Tap(WORD nKey, bool bWithAlt)
{
    // Alt goes down first and comes up last, so it is held for the whole key press.
    if (bWithAlt)
        Keys({{VK_MENU, true}, {nKey, true}, {nKey, false}, {VK_MENU, false}});
    else
        Keys({{nKey, true}, {nKey, false}});
}

CPoint ButtonCentre(CVzToolControlBar& bar, int nIndex)
{
    CPoint pt = bar.GetButtonRect(nIndex).CenterPoint();
    bar.ClientToScreen(&pt);
    return pt;
}

void MenuBarTest::SetUp()
{
    // Saved before the first ASSERT, because googletest runs TearDown even when SetUp stops early.
    m_pfnOldClock = CVzPopupMenuSite::g_pfnClock;
    CVzPopupMenuSite::g_pfnClock = SteppingClock;
    m_pFrame = new CMenuBarTestFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Menu bar"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 500, 320)));
    m_hWndFrame = m_pFrame->m_hWnd;
    AfxGetApp()->m_pMainWnd = m_pFrame;
    // The window joins the profile first, since the next step fills that same profile from the
    // menu.
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_hWndFrame));
    HMENU hMenu = CreateTestMenu();
    ASSERT_TRUE(
        g_CmdManager->UpdateFromMenuHandle(CVzCmdManager::kDefaultProfileName, hMenu, false, true, false));
    ASSERT_TRUE(::SetMenu(m_hWndFrame, hMenu));
    m_pBar = new CVzMenuControlBar;
    ASSERT_TRUE(m_pBar->CreateBar(nullptr, m_pFrame, kMenuBarId, kAppBarStyle));
    m_pFrame->m_pMenuBar = m_pBar;
    m_pFrame->RecalcLayout();
    m_pFrame->SetWindowPos(&CWnd::wndTopMost, 20, 20, 480, 300, SWP_SHOWWINDOW);
    ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << "the frame did not become the foreground window";
    // A static flag that outlives a test, so it is cleared last, after activation.
    CVzMenuControlBar::g_bAltUsed = false;
}

void MenuBarTest::TearDown()
{
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CVzToolControlBar::stat_ReleasePressedButtons();
    WindowTest::PumpUntilIdle();
    g_CmdManager->ProfileWndRemove(m_hWndFrame);
    // Cleared before the frame is destroyed: MFC posts a quit message when the main window goes,
    // and that would reach later pumping.
    AfxGetApp()->m_pMainWnd = nullptr;
    // Uses the saved handle because a CFrameWnd deletes itself when its window is destroyed, which
    // may leave m_pFrame dangling.
    if (::IsWindow(m_hWndFrame))
        ::DestroyWindow(m_hWndFrame);
    WindowTest::PumpUntilIdle();
    CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
}

void MenuBarTest::Settle()
{
    // Handling one batch of messages can post more, so pumping is repeated a fixed three times.
    for (int i = 0; i < 3; ++i)
        WindowTest::PumpUntilIdle();
}

} // namespace menubartest
