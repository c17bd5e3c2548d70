// Tracking a context menu with real input: a visible owner window opens the test menu on WM_CONTEXTMENU,
// keys and mouse go through the site's thread hooks, and the owner reads the delivered WM_COMMAND after
// every menu is gone. Sub-menu delays are driven by sending the delay timers by hand, the key throttle
// by a test clock.
#include "tests/toolkit/menus/MenuTestIds.h"
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/menus/layout/VzPopupMenuFileButtons.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/sound/VzSoundPlayer.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/WindowTestHarness.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "framework/include/AfxWindowsX.h"

#include <vector>

using MenuTest::CCountedMenu;

namespace {

// Item indexes of the test menu.
constexpr int kOpen = 0, kSave = 1, kGrid = 3, kPrint = 4, kExport = 5, kExit = 7;
// The owner covers 100 to 500 on both screen axes, so the menu position that follows works out at
// (120, 120). Screen points in the tests are built from these numbers; moving or shrinking the
// owner shifts the spots that must lie inside it but off the menu.
constexpr int kOwnerLeft = 100, kOwnerTop = 100, kOwnerSize = 400;
// Where the context menu opens, in screen coordinates.
constexpr POINT kMenuAt = {kOwnerLeft + 20, kOwnerTop + 20};
// Far beyond any test: the delay timers fire only when a test sends them.
constexpr int kNeverMs = 600000;

// Shared by both clock functions and not reset between tests. It grows by 1000 at a time, so a new
// test starts later than the last key time the site may still remember.
DWORD g_dwTestClock = 0;
DWORD WINAPI TestClock()
{
    // Every key the hook reads comes a full throttle period after the one before.
    return g_dwTestClock += 1000;
}

// A menu that missed its keys would wait for ever; this ends it so that the test fails instead.
void CALLBACK CloseMenusLate(HWND, UINT, UINT_PTR, DWORD)
{
    CVzPopupMenuWnd::stat_CloseOpenMenus();
}

// Answers the last time reached without moving it on. Two keys read under this clock are zero
// milliseconds apart, which is how a test gets the second one dropped.
DWORD WINAPI FrozenClock()
{
    return g_dwTestClock;
}

// The owner: opens the menu on WM_CONTEXTMENU and records what it receives.
class COwnerWnd : public CWnd
{
public:
    // What the owner saw at the moment a WM_COMMAND arrived. The menu state has to be captured
    // inside the handler: by the time a test looks at it, the menus may have gone anyway and the
    // order could no longer be proved.
    struct Command
    {
        UINT nId;
        bool bMenuOpen;
        int nLiveMenus;
        bool bHooks;
    };

    bool Create()
    {
        // The brush argument follows the Win32 convention of a system colour index plus one cast
        // to a brush handle, which keeps index 0 apart from a null brush.
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1));
        // WS_BORDER puts the client area one pixel inside the window, so a client coordinate is
        // the screen coordinate less the window position less 1.
        return CreateEx(0, lpszClass, L"Owner", WS_POPUP | WS_VISIBLE | WS_BORDER, kOwnerLeft, kOwnerTop,
                        kOwnerSize, kOwnerSize, nullptr, nullptr) != FALSE;
    }

    // Passed to TrackPopupMenuEx at the next WM_CONTEXTMENU. OpenMenu overwrites it on every call;
    // a test that sends WM_CONTEXTMENU itself has to set it first, or it gets the flags of the
    // menu before.
    DWORD m_dwTrackFlags = 0;
    bool m_bVeto = false;
    // The menu is given the address of this field and writes it when the tracking ends, which can
    // be long after TrackPopupMenuEx has returned. The odd start value tells "ended with 0, no
    // command" apart from "nothing was written".
    UINT m_nResult = 12345;
    bool m_bTrackResult = false;
    // In order of arrival. Tests check the size as well as the first entry, so that a command
    // delivered twice is noticed.
    std::vector<Command> m_commands;
    // Left presses that reached the owner, in its client coordinates as WM_LBUTTONDOWN carries
    // them.
    std::vector<POINT> m_clicks;
    // The message numbers of the requests for the next or previous pop-up, in order. SetUp does
    // not clear this list; the test that reads it does so itself.
    std::vector<UINT> m_barMoves;
    // The codes of the file-menu buttons chosen, with whether the watched window still existed then.
    std::vector<std::pair<DWORD, bool>> m_fileButtons;
    // Set by the test before the click. IsWindow answers false for a null handle, so forgetting to
    // set it looks the same as a window that is gone.
    HWND m_hWndWatched = nullptr;
    // The menu made by the last WM_CONTEXTMENU. It is not reset when that menu is deleted, so
    // after a close it is good for comparing addresses but must not be dereferenced.
    CVzPopupMenuWnd* m_pMenu = nullptr;
    // The tear-off: the window handed over at its start, the stages seen, whether the menus stayed open
    // when asked to close during it.
    HWND m_hWndTearOffTarget = nullptr;
    // One entry per tear-off message, in order, so the list shows both which stages ran and that
    // none was repeated.
    std::vector<int> m_tearOffStages;
    bool m_bMenuOpenAfterCloseRequest = false;
    // Run when a menu reports that it closed.
    std::function<void()> m_onMenuClosed;

protected:
    // Takes the place of a message map: the menu messages are compared one after another, and a
    // handled one answers 0 without reaching the base class. A left press is recorded and still
    // passed on. The prepare and closed messages are taken over just while a veto or a callback is
    // set; otherwise they go to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            // This call leads back into this procedure: the menu code asks the window for an
            // object with the instantiate message, answered further down, and that is why the menu
            // turns out to be a CCountedMenu although the plain class is named here.
            m_pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
            if (!m_pMenu || !MenuTest::LoadTestMenuUnbound(*m_pMenu, m_hWnd))
                return 0;
            // Without the modal flag this returns as soon as the menu is shown, so the handler is
            // finished while the user, or the test, is still choosing. The answer kept here says
            // whether tracking began, not what was chosen.
            m_bTrackResult = m_pMenu->TrackPopupMenuEx(m_dwTrackFlags, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                                                      nullptr, 0, nullptr, &m_nResult);
            return 0;
        }
        if (message == CVzPopupMenuWnd::g_nMsgInstantiatePopupMenu) {
            // Every menu of this window, sub-menus too, is a counted one.
            auto* pQuery = reinterpret_cast<CVzPopupMenuWnd::InstantiateQueryData*>(wParam);
            // The new object is handed over with the answer and the owner keeps no pointer to it
            // for deletion. The live count that TearDown checks shows whether the menu code
            // deleted it.
            pQuery->m_pAnswer = new CCountedMenu;
            return 0;
        }
        if (message == CVzPopupMenuWnd::g_nMsgPrepareMenu && m_bVeto) {
            // The flag is added with |= so that other bits already set in the request survive.
            reinterpret_cast<CVzPopupMenuWnd::PrepareMenuData*>(wParam)->m_nFlags |=
                CVzPopupMenuWnd::PrepareMenuData::kCancel;
            return 0;
        }
        if (message == WM_COMMAND) {
            // Everything is read before the handler returns. The low word of wParam is the command
            // id; the other three values record whether a menu was still open, how many menu
            // objects lived and whether the input hooks were still set at that instant.
            m_commands.push_back({LOWORD(wParam), CVzPopupMenuWnd::stat_IsTopMenuOpen(), CCountedMenu::s_nLive,
                                  CVzPopupMenuWnd::GetSite().HasHooks()});
            return 0;
        }
        if (message == CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation) {
            const auto* pInvocation = reinterpret_cast<CVzRibbonFileButtonInvocationData*>(wParam);
            // The window is tested here and not in the test body, because the question is whether
            // it was already destroyed when the owner was told.
            m_fileButtons.push_back({pInvocation->m_dwCode, ::IsWindow(m_hWndWatched) != FALSE});
            return 0;
        }
        if (message == CVzPopupMenuWnd::g_nMsgPopupNext || message == CVzPopupMenuWnd::g_nMsgPopupPrev) {
            m_barMoves.push_back(message);
            return 0;
        }
        if (message == CVzPopupMenuWnd::g_nMsgTearOff) {
            auto* pTearOff = reinterpret_cast<CVzPopupMenuWnd::TEAROFFNOTIFICATON*>(wParam);
            m_tearOffStages.push_back(pTearOff->m_nStage);
            // Naming a window at the start stage is what lets the tear-off go on. With a null
            // target the menu stays as it is and no further stage is reported.
            if (pTearOff->m_nStage == CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageStart)
                pTearOff->m_hWndTarget = m_hWndTearOffTarget;
            if (pTearOff->m_nStage == CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageTracking) {
                // Asks for the close in the middle of the tear-off and then looks at once whether
                // it had an effect. The answer has to be taken here, since a later look could not
                // tell a refused close from one never asked for.
                CVzPopupMenuWnd::stat_CloseOpenMenus();
                m_bMenuOpenAfterCloseRequest = CVzPopupMenuWnd::stat_IsTopMenuOpen();
            }
            return 0;
        }
        if (message == CVzPopupMenuWnd::g_nMsgNotifyMenuClosed && m_onMenuClosed) {
            // The callback runs inside the menu's closing code and may destroy the menu window
            // there, so nothing about the menu is touched after it.
            m_onMenuClosed();
            return 0;
        }
        if (message == WM_LBUTTONDOWN)
            m_clicks.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using MenuTest::Click;
using MenuTest::SendKey;
using MenuTest::SendMouse;

// Each test borrows an owner that outlives it, so recorded state carries over unless it is reset.
// SetUp resets the veto, commands, clicks and result. Track flags, bar moves, file buttons,
// tear-off fields and the closing callback are left alone, and the tests that use them set or
// clear them.
class MenuTrackingTest : public MenuTest::CSuiteOwnerTest<COwnerWnd>
{
protected:
    void SetUp() override
    {
        // The old settings are saved before the first ASSERT of this function. googletest runs
        // TearDown even when SetUp fails, and it would otherwise write the members' initial
        // values, a null clock among them, into the toolkit.
        m_pfnOldClock = CVzPopupMenuSite::g_pfnClock;
        CVzPopupMenuSite::g_pfnClock = TestClock;
        m_nOldOpenDelay = CVzPopupMenuWnd::g_SubMenuOpenDelay;
        m_nOldCloseDelay = CVzPopupMenuWnd::g_SubMenuCloseDelay;
        // With 600000 ms on both delays no timer of its own opens or closes a sub-menu during a
        // test. A test sends WM_TIMER at the moment it wants the delay to have ended.
        CVzPopupMenuWnd::g_SubMenuOpenDelay = CVzPopupMenuWnd::g_SubMenuCloseDelay = kNeverMs;
        m_bOldHide = CVzPopupMenuWnd::g_OptHideRarelyUsed;
        CVzPopupMenuWnd::g_OptHideRarelyUsed = false;
        // The pointer rests away from where the menus open.
        SendMouse({kOwnerLeft + kOwnerSize - 10, kOwnerTop + kOwnerSize - 10});
        ASSERT_NE(s_pOwner->GetSafeHwnd(), nullptr);
        m_owner.m_bVeto = false;
        m_owner.m_commands.clear();
        m_owner.m_clicks.clear();
        m_owner.m_nResult = 12345;
        // SendInput delivers keys to the foreground window's thread, whichever program that is.
        // Without this check the keys of the test could land in another application and the menu
        // would just wait.
        ASSERT_TRUE(WindowTest::Activate(m_owner.m_hWnd))
            << "the menu's owner did not become the foreground window";
    }
    void TearDown() override
    {
        // The order matters: the menus close first, the pump then handles what the closing posted,
        // and the clock and delays go back only when no menu is left to use them. The live count
        // comes last because deletion may wait for the pump.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
        CVzPopupMenuWnd::g_SubMenuOpenDelay = m_nOldOpenDelay;
        CVzPopupMenuWnd::g_SubMenuCloseDelay = m_nOldCloseDelay;
        CVzPopupMenuWnd::g_OptHideRarelyUsed = m_bOldHide;
        EXPECT_EQ(CCountedMenu::s_nLive, 0) << "every menu object is deleted once the menus closed";
    }

    // Opens the context menu at kMenuAt and answers the root menu.
    CVzPopupMenuWnd* OpenMenu(DWORD dwFlags = 0)
    {
        m_owner.m_dwTrackFlags = dwFlags;
        // Posted, not sent, so the menu opens from the pump below as it would in a running
        // program. MAKELPARAM packs each coordinate into 16 bits: (120, 120) travels as 0x00780078
        // and the owner unpacks it again with the signed macros.
        m_owner.PostMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()),
                            MAKELPARAM(kMenuAt.x, kMenuAt.y));
        WindowTest::PumpUntilIdle();
        // Null when no menu came up, for instance after a veto. The pointer is good until the
        // tracking ends; the object is then deleted, so a test has to fetch a new one after each
        // reopening.
        return CVzPopupMenuWnd::stat_GetTrackedMenu();
    }

    // Turns an item index into a screen point for SendMouse and Click. The rectangle comes in
    // client coordinates and is converted as a whole, then halved: edges 120 and 221 give 170. The
    // answer goes stale when the menu scrolls, so take it right before use.
    POINT ItemCentre(CVzPopupMenuWnd* pMenu, int nIndex)
    {
        RECT rc = {};
        pMenu->GetItemRect(nIndex, rc, true);
        pMenu->ClientToScreen(&rc);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    // The common ending for a menu left without a choice. It also demands an empty command list,
    // so a test that has already received a command must clear the list before calling it. The
    // checks are EXPECTs: a failure is reported and the caller carries on.
    void ExpectClosedWithout(const char* what)
    {
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << what;
        EXPECT_FALSE(CVzPopupMenuWnd::GetSite().HasHooks()) << what << ": the hooks go when the site is idle";
        EXPECT_TRUE(m_owner.m_commands.empty()) << what;
    }

    CVzPopupMenuSite::ClockProc m_pfnOldClock = nullptr;
    int m_nOldOpenDelay = 0, m_nOldCloseDelay = 0;
    bool m_bOldHide = true;
};

} // namespace

TEST_F(MenuTrackingTest, KeysChooseACommandThatArrivesAfterTheMenusAreGone)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(m_owner.m_bTrackResult);
    EXPECT_TRUE(CVzPopupMenuWnd::GetSite().HasHooks());
    EXPECT_EQ(CVzPopupMenuWnd::GetSite().GetCapturedMenu(), pMenu);

    // The test menu has separators at 2 and 6 and a disabled item at 4. A fresh menu has no
    // current item, so four Downs go 0, 1, 3, 5, and the two Ups that follow go back 3, 1, which
    // is Save.
    SendKey(VK_DOWN);
    EXPECT_EQ(pMenu->GetTrackedItem(), kOpen);
    SendKey(VK_DOWN);
    SendKey(VK_DOWN);
    EXPECT_EQ(pMenu->GetTrackedItem(), kGrid) << "the separator is skipped";
    SendKey(VK_DOWN);
    EXPECT_EQ(pMenu->GetTrackedItem(), kExport) << "the disabled item is skipped";
    SendKey(VK_UP);
    SendKey(VK_UP);
    EXPECT_EQ(pMenu->GetTrackedItem(), kSave);
    SendKey(VK_RETURN);

    // The size is asserted before the element is read, since indexing an empty vector would crash
    // the whole test program instead of failing one test.
    ASSERT_EQ(m_owner.m_commands.size(), 1u);
    const COwnerWnd::Command& command = m_owner.m_commands[0];
    EXPECT_EQ(command.nId, UINT(ID_TEST_SAVE));
    EXPECT_FALSE(command.bMenuOpen);
    EXPECT_EQ(command.nLiveMenus, 0) << "the menu and its sub-menus are deleted before the command runs";
    EXPECT_FALSE(command.bHooks);
    // This tracking was not modal, yet the id still reaches the caller's variable when the menus
    // end.
    EXPECT_EQ(m_owner.m_nResult, UINT(ID_TEST_SAVE));
}

TEST_F(MenuTrackingTest, EscapeClosesOneLevelAndAltClosesAll)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    // Four Downs lead to Export: 0, 1, then 3 past the separator, then 5 past the disabled item.
    for (int i = 0; i < 4; ++i)
        SendKey(VK_DOWN);
    ASSERT_EQ(pMenu->GetTrackedItem(), kExport);
    SendKey(VK_RIGHT);
    // The sub-menu object belongs to its item and exists before it is opened; what opening and
    // closing change is its window. That is why pSub can still be asked for its handle after
    // Escape and is used again for the second opening.
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kExport);
    ASSERT_NE(pSub, nullptr);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr) << "Right opens the sub-menu";
    EXPECT_EQ(pSub->GetTrackedItem(), 0) << "with its first item current";
    EXPECT_EQ(CVzPopupMenuWnd::GetSite().GetCapturedMenu(), pSub);

    SendKey(VK_ESCAPE);
    EXPECT_EQ(pSub->GetSafeHwnd(), nullptr) << "Escape closes the sub-menu";
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(pMenu->GetTrackedItem(), kExport) << "and the parent keeps its item";
    EXPECT_EQ(CVzPopupMenuWnd::GetSite().GetCapturedMenu(), pMenu);

    SendKey(VK_RIGHT);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr);
    // The sub-menu is open again at this point, so Alt has two levels to close in one go, where
    // Escape took away one.
    SendKey(VK_MENU);
    ExpectClosedWithout("Alt");
    // Zero was written over the 12345 from SetUp: the tracking ended properly and reported that
    // nothing was chosen.
    EXPECT_EQ(m_owner.m_nResult, 0u);

    // Alt deleted the first menu, so the root case needs a new one, and both pointers from above
    // are dead from here on.
    pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    SendKey(VK_ESCAPE);
    ExpectClosedWithout("Escape on the root");
}

namespace {

// Atomic because the play function need not run on the test's thread; the tests wait for the
// player to be idle before they read the count.
std::atomic<int> g_nCommandSounds = 0;

// Stands in for the system's PlaySound and makes no noise. The null check comes first because the
// name is turned into a string. TRUE tells the player that the sound was played; other sounds,
// such as the one at opening, pass uncounted.
BOOL WINAPI CountCommandSounds(LPCWSTR pszSound, HMODULE, DWORD)
{
    if (pszSound && std::wstring(pszSound) == L"MenuCommand")
        ++g_nCommandSounds;
    return TRUE;
}

// Counts the command sounds while it lives.
struct CCommandSoundCounter
{
    // Setting the new function answers the one before, which is kept so that the destructor can
    // put it back.
    CCommandSoundCounter() : m_pfnOld(CVzSoundPlayer::stat_SetPlaySoundProc(CountCommandSounds)) {}
    ~CCommandSoundCounter()
    {
        // Waits before the swap. A sound still in the player's hands would otherwise reach the old
        // function and be heard, or be counted after the test has moved on.
        CVzSoundPlayer::stat_WaitUntilIdle(INFINITE);
        CVzSoundPlayer::stat_SetPlaySoundProc(m_pfnOld);
    }
    const CVzSoundPlayer::PlaySoundProc m_pfnOld;
};

} // namespace

// The command sound closes every tracking that ends through a key, with a command or without one.
TEST_F(MenuTrackingTest, EveryEndByKeyPlaysTheCommandSound)
{
    // Declared first so that it is destroyed last, after everything in the test that could still
    // ask for a sound.
    const CCommandSoundCounter counter;
    const struct
    {
        const char* pszName;
        std::vector<WORD> keys;
        UINT nResult;
    } rows[] = {
        {"Escape", {VK_ESCAPE}, 0},
        {"Alt", {VK_MENU}, 0},
        {"a command", {VK_DOWN, VK_DOWN, VK_RETURN}, UINT(ID_TEST_SAVE)},
    };
    for (const auto& row : rows) {
        ASSERT_NE(OpenMenu(), nullptr) << row.pszName;
        // A sound asked for while another still plays is dropped: the opening one ends first.
        ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(10000)) << "the opening sound did not end";
        // Reset after the opening sound has ended, so the count below covers just what the keys of
        // this row caused.
        g_nCommandSounds = 0;
        for (WORD nKey : row.keys)
            SendKey(nKey);
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << row.pszName;
        EXPECT_EQ(m_owner.m_nResult, row.nResult) << row.pszName;
        // The sound may be played after the key has been handled. Reading the count without this
        // wait could find 0 where the sound was merely late.
        ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(10000)) << "the command sound did not end";
        EXPECT_EQ(g_nCommandSounds, 1) << row.pszName;
    }
}

// The window told that the menu closed may destroy it (and with it the menu object): the chosen command
// still reaches its target, by its command item where the target's profile has one, with its sound.
TEST_F(MenuTrackingTest, AChosenCommandRunsWhenTheClosingReportDestroysTheMenu)
{
    const CCommandSoundCounter counter;
    // The unbound round runs first, while the owner has no command profile; the second opens one
    // and fetches the item for Save. Both rounds must deliver the same single command, by
    // whichever way it travels.
    for (const bool bBound : {false, true}) {
        CVzCmdItem* pCmdItem = nullptr;
        if (bBound) {
            ASSERT_TRUE(g_CmdManager->OpenCommandProfile(L"menus-closing-test", m_owner.GetSafeHwnd()));
            pCmdItem = g_CmdManager->CmdAllocPtr(L"menus-closing-test", ID_TEST_SAVE);
            ASSERT_NE(pCmdItem, nullptr);
        }
        m_owner.m_commands.clear();
        CVzPopupMenuWnd* pMenu = OpenMenu();
        ASSERT_NE(pMenu, nullptr) << "bound " << bBound;
        // Sends the closing report of this menu to the owner, whose callback then destroys the
        // menu window from within the report.
        pMenu->SetNotificationWnd(m_owner.GetSafeHwnd());
        const HWND hWndMenu = pMenu->GetSafeHwnd();
        // The lambda keeps the window handle, not the menu pointer: destroying the window takes
        // the object along, and a second report would then read freed memory. With the handle,
        // IsWindow simply answers false the second time.
        m_owner.m_onMenuClosed = [hWndMenu] {
            if (::IsWindow(hWndMenu))
                ::DestroyWindow(hWndMenu);
        };
        ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(10000)) << "the opening sound did not end";
        g_nCommandSounds = 0;
        SendKey(VK_DOWN);
        SendKey(VK_DOWN);
        SendKey(VK_RETURN);
        // Dropped before the pump so that the callback cannot meet a later menu. The pump then
        // delivers whatever the closing left in the queue, and only after that is the number of
        // commands final.
        m_owner.m_onMenuClosed = nullptr;
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(hWndMenu));
        ASSERT_EQ(m_owner.m_commands.size(), 1u) << "bound " << bBound << ": the chosen command was lost";
        EXPECT_EQ(m_owner.m_commands[0].nId, UINT(ID_TEST_SAVE));
        EXPECT_EQ(m_owner.m_commands[0].nLiveMenus, 0);
        ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(10000)) << "the command sound did not end";
        EXPECT_EQ(g_nCommandSounds, 1) << "bound " << bBound;
        if (bBound) {
            // Read before the profile is destroyed on the next line, because the command item
            // belongs to the profile and goes with it. A usage of 1 shows that the item was run
            // once.
            EXPECT_EQ(pCmdItem->GetUsage(), 1u) << "the command item delivered the command";
            g_CmdManager->ProfileDestroy(L"menus-closing-test", true);
        }
    }
}

// A sub-menu item the program added itself opens its sub-menu even while that has nothing to show.
TEST_F(MenuTrackingTest, AnAddedSubMenuItemOpensItsEmptySubMenu)
{
    // Built by hand, not loaded, so that the sub-menu is empty. Both objects are left to the menu
    // code to delete after the tracking; the live count in TearDown would show one left over.
    auto* pMenu = new CCountedMenu;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_owner.GetSafeHwnd()));
    auto* pSub = new CCountedMenu;
    ASSERT_TRUE(pMenu->ItemInsertSubMenu(pSub, -1, L"Empty"));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, kMenuAt.x, kMenuAt.y));
    ASSERT_TRUE(pMenu->ItemIsDisplayed(0));
    // Opens the sub-menu within the call. Resting the pointer on the item would not do, since the
    // open delay is set to ten minutes here.
    pMenu->TrackItem(0, true, true, false, false);
    EXPECT_NE(pSub->GetSafeHwnd(), nullptr) << "the empty sub-menu stayed shut";
}

TEST_F(MenuTrackingTest, MnemonicsExecuteAtOnceAndKeysFasterThanTheThrottleAreDropped)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    // Moves the clock one full period past the last key and then stops it. If it stood at 5000,
    // both Downs read 6000: the first is 1000 ms after the key before it and counts, the second is
    // 0 ms after the first and is dropped.
    g_dwTestClock += 1000;
    CVzPopupMenuSite::g_pfnClock = FrozenClock;
    SendKey(VK_DOWN);
    SendKey(VK_DOWN);
    EXPECT_EQ(pMenu->GetTrackedItem(), kOpen) << "the second key came within the throttle time";
    // The running clock is needed again before the mnemonic: its next reading is 1000 later, so X
    // is not taken for another key that came too fast.
    CVzPopupMenuSite::g_pfnClock = TestClock;
    SendKey('X');
    ASSERT_EQ(m_owner.m_commands.size(), 1u);
    EXPECT_EQ(m_owner.m_commands[0].nId, UINT(ID_TEST_EXIT)) << "a unique mnemonic runs its item";
}

TEST_F(MenuTrackingTest, ModalTrackingAnswersTheIdWithoutPosting)
{
    CVzPopupMenuWnd* pMenu = new CCountedMenu;
    ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(*pMenu, m_owner.GetSafeHwnd()));
    // The keys wait in the queue until the modal loop reads them.
    INPUT inputs[4] = {};
    // All four events start as Down presses and the lines after the loop change them to Down
    // pressed, Down released, Return pressed, Return released. They have to be queued before the
    // tracking call, because that does not return until the menu has ended.
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_DOWN;
    }
    inputs[1].ki.dwFlags = inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[2].ki.wVk = inputs[3].ki.wVk = VK_RETURN;
    ASSERT_EQ(::SendInput(4, inputs, sizeof(INPUT)), 4u);
    UINT nResult = 0;
    // The modal call runs its own message loop. Down makes Open current and Return chooses it, so
    // nResult is already filled when the call returns.
    EXPECT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::TPMX_NO_DELIVERY,
                                        kMenuAt.x, kMenuAt.y, nullptr, 0, nullptr, &nResult));
    EXPECT_EQ(nResult, UINT(ID_TEST_OPEN));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // A WM_COMMAND could still be waiting as a posted message; checking the list without pumping
    // would miss it.
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_owner.m_commands.empty()) << "no WM_COMMAND with TPMX_NO_DELIVERY";
}

namespace {

constexpr int kQuitCode = 73;
bool g_bMenuOpenAtQuit = false;

// Asks the program to end while the modal menu waits for its choice.
void CALLBACK QuitWhileTheMenuIsOpen(HWND, UINT, UINT_PTR nIdEvent, DWORD)
{
    ::KillTimer(nullptr, nIdEvent);
    // The timer has just been stopped, so the request is made once. The menu state is noted before
    // the quit is posted, which proves that the menu was really open and had not ended for some
    // other reason.
    g_bMenuOpenAtQuit = CVzPopupMenuWnd::stat_IsTopMenuOpen();
    ::PostQuitMessage(kQuitCode);
}

} // namespace

TEST_F(MenuTrackingTest, AQuitRequestWhileAModalMenuWaitsEndsTheMenuAndReachesTheOuterLoop)
{
    CVzPopupMenuWnd* pMenu = new CCountedMenu;
    ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(*pMenu, m_owner.GetSafeHwnd()));
    g_bMenuOpenAtQuit = false;
    // A thread timer has no window; its callback runs when a message loop dispatches the WM_TIMER.
    // No loop runs before the tracking call, so the callback fires inside the modal menu. An
    // elapse of 0 is raised by the system to its minimum of 10 ms.
    ASSERT_NE(::SetTimer(nullptr, 0, 0, QuitWhileTheMenuIsOpen), 0u);
    // A menu that missed the request would wait for ever; this ends it so that the test fails instead.
    const UINT_PTR nLate = ::SetTimer(nullptr, 0, 10000, CloseMenusLate);
    UINT nResult = 12345;
    const DWORD dwFlags = CVzPopupMenuWnd::TPMX_MODAL;
    EXPECT_TRUE(pMenu->TrackPopupMenuEx(dwFlags, kMenuAt.x, kMenuAt.y, nullptr, 0, nullptr, &nResult));
    ::KillTimer(nullptr, nLate);
    EXPECT_TRUE(g_bMenuOpenAtQuit) << "the request came while the menu was open";
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the request ends the menu";
    EXPECT_EQ(nResult, 0u) << "no command was chosen";
    MSG msg = {};
    // Takes the quit message out of the queue as well as checking it. This has to come before the
    // pump below: left in place, the WM_QUIT could end that pump or the message loop of a later
    // test.
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the request is left for the program's own loop";
    EXPECT_EQ(msg.wParam, WPARAM(kQuitCode));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_owner.m_commands.empty());
}

TEST_F(MenuTrackingTest, AClickOutsideClosesTheMenusAndReachesTheWindowBelow)
{
    ASSERT_NE(OpenMenu(), nullptr);
    // The point works out at (470, 470), inside the owner but well away from the menu at (120,
    // 120).
    const POINT ptOutside = {kOwnerLeft + kOwnerSize - 30, kOwnerTop + kOwnerSize - 30};
    Click(ptOutside);
    ExpectClosedWithout("a click outside");
    ASSERT_EQ(m_owner.m_clicks.size(), 1u) << "the press reaches the owner";
    // Client x is the screen x less the owner's left edge less its one-pixel border: 470 - 100 - 1
    // = 369.
    EXPECT_EQ(m_owner.m_clicks[0].x, ptOutside.x - kOwnerLeft - 1);
}

TEST_F(MenuTrackingTest, ARightOrMiddleReleaseOutsideKeepsTheMenusOpenAndAPressClosesThem)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const POINT ptOutside = {kOwnerLeft + kOwnerSize - 30, kOwnerTop + kOwnerSize - 30};
    // The release of the right press that opened a context menu elsewhere.
    SendMouse(ptOutside, MOUSEEVENTF_RIGHTUP);
    SendMouse(ptOutside, MOUSEEVENTF_MIDDLEUP);
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "a release outside closed the menu";
    // A right click would open the owner's context menu again.
    SendMouse(ptOutside, MOUSEEVENTF_MIDDLEDOWN);
    SendMouse(ptOutside, MOUSEEVENTF_MIDDLEUP);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "a middle press outside closes the menu";
}

TEST_F(MenuTrackingTest, MouseOpensSubMenusAfterTheirDelayAndRunsTheClickedItem)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    // Fetched before the sub-menu is ever opened, so that the test can watch the same object's
    // window come and go.
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kExport);
    ASSERT_NE(pSub, nullptr);

    // Across the sub-menu item before its delay: nothing opens.
    SendMouse(ItemCentre(pMenu, kExport));
    // Two states move apart here: the highlight follows the pointer at once, while the pending
    // item waits for the open delay.
    EXPECT_EQ(pMenu->GetTrackedItem(), kExport);
    EXPECT_EQ(pMenu->GetPendingItem(), kExport);
    SendMouse(ItemCentre(pMenu, kExit));
    // -1 means that no sub-menu is waiting. The timer message sent next is like one that was
    // already under way when the pointer left, and it must find nothing to open.
    EXPECT_EQ(pMenu->GetPendingItem(), -1);
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuOpen);
    EXPECT_EQ(pSub->GetSafeHwnd(), nullptr) << "the delay of a left item does not open its sub-menu";

    // Resting on it: the open delay opens it.
    SendMouse(ItemCentre(pMenu, kExport));
    // The open delay belongs to the parent menu's window, the close delay further down to the
    // sub-menu's own window. Sending either message to the other menu would test nothing.
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuOpen);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr);

    // Away and back within the close delay: it stays open.
    SendMouse(ItemCentre(pMenu, kGrid));
    EXPECT_NE(pSub->GetSafeHwnd(), nullptr) << "closing waits for its delay";
    SendMouse(ItemCentre(pMenu, kExport));
    // The same close message is sent twice in this test. Here the pointer is back on Export and
    // the message must be without effect; below, with the pointer on Grid, it has to close the
    // window.
    pSub->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuClose);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr) << "coming back cancelled the close";

    // Away for the whole delay: it closes.
    SendMouse(ItemCentre(pMenu, kGrid));
    pSub->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuClose);
    EXPECT_EQ(pSub->GetSafeHwnd(), nullptr);

    SendMouse(ItemCentre(pMenu, kExport));
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuOpen);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr);
    Click(ItemCentre(pSub, 0));
    ASSERT_EQ(m_owner.m_commands.size(), 1u);
    EXPECT_EQ(m_owner.m_commands[0].nId, UINT(ID_TEST_EXPORT_TEXT));
    EXPECT_EQ(m_owner.m_commands[0].nLiveMenus, 0);
}

TEST_F(MenuTrackingTest, ClickingADisabledItemOrASeparatorRunsNothing)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    Click(ItemCentre(pMenu, kPrint));
    // Index 2 is the separator between Save at 1 and Grid at 3; it has no constant of its own.
    Click(ItemCentre(pMenu, 2));
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_TRUE(m_owner.m_commands.empty());
}

TEST_F(MenuTrackingTest, AMenuOfAFrameInContextHelpModeOpensInHelpModeWithTheHelpCursor)
{
    for (bool bHelpMode : {false, true}) {
        // The frame deletes itself when its window goes.
        auto* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, L"Help mode frame", WS_POPUP));
        // Sets the member directly, without going through the framework's own way into help mode,
        // which would set its own capture and cursor.
        pFrame->m_bHelpMode = bHelpMode;
        CVzPopupMenuWnd* pMenu = new CCountedMenu;
        ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(*pMenu, pFrame->m_hWnd));
        ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, kMenuAt.x, kMenuAt.y)) << bHelpMode;
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(pMenu->IsHelpMode(), bHelpMode);
        SendMouse(ItemCentre(pMenu, kOpen));
        EXPECT_TRUE(MenuTest::WaitForCursor(::LoadCursor(nullptr, bHelpMode ? IDC_HELP : IDC_ARROW)))
            << "the cursor over an item, help mode " << bHelpMode;
        // The menu is closed and pumped away before the frame goes, since the frame's window is
        // the one the menu was loaded for.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        pFrame->m_bHelpMode = FALSE;
        pFrame->DestroyWindow();
    }
}

TEST_F(MenuTrackingTest, AnOwnerVetoKeepsTheMenuFromOpening)
{
    m_owner.m_bVeto = true;
    // The menu object was created and loaded before the owner refused it, so the refusal has to
    // delete it too; TearDown's live count covers that.
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_FALSE(m_owner.m_bTrackResult);
    ExpectClosedWithout("a vetoed menu");
}

TEST_F(MenuTrackingTest, OpeningAMenuClosesTheOpenOneAndSharedAncestorsFailWhileOpen)
{
    CVzPopupMenuWnd* pFirst = OpenMenu();
    ASSERT_NE(pFirst, nullptr);
    const HWND hWndOwner = m_owner.GetSafeHwnd();
    // The two calls differ in the last argument alone. The same window is trivially its own
    // relative, so the first answer can be false only because a menu is open and that argument
    // asks for it to matter.
    EXPECT_FALSE(CVzPopupMenuWnd::stat_WindowsShareAncestor(hWndOwner, hWndOwner, false, false, true));
    EXPECT_TRUE(CVzPopupMenuWnd::stat_WindowsShareAncestor(hWndOwner, hWndOwner, false, false, false));
    // The count is taken while the first root and its sub-menu are alive. An equal count after the
    // second opening means the first pair was deleted: 2 before and 2 after, where a leftover
    // first menu would give 4.
    const int nLive = CCountedMenu::s_nLive;
    CVzPopupMenuWnd* pSecond = OpenMenu();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(CCountedMenu::s_nLive, nLive) << "the first menu and its sub-menu are deleted";
    EXPECT_TRUE(pSecond->IsAnimationIdle()) << "the replacing menu opens without animation";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    ExpectClosedWithout("closing the open menus");
}

namespace {

// A standalone menu that may host a page of its own, which the menus it opens must leave open.
class CPageHostMenu : public CVzPopupMenuWnd
{
public:
    // The menu code asks this when another menu opens. The override answers from a field so that
    // one class can play both roles in the test.
    bool IsClosedByNewMenus() const override { return m_bClosedByNewMenus; }
    bool m_bClosedByNewMenus = true;
};

} // namespace

TEST_F(MenuTrackingTest, AStandaloneMenuClosesWhenAnotherOpensUnlessItHostsAPage)
{
    for (const bool bClosed : {true, false}) {
        SCOPED_TRACE(bClosed ? "plain standalone menu" : "page host");
        // A local object, so the test itself takes its window and items down at the end of each
        // round and does not leave this to the tracking.
        CPageHostMenu standalone;
        standalone.m_bClosedByNewMenus = bClosed;
        ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(standalone, m_owner.GetSafeHwnd()));
        ASSERT_TRUE(standalone.TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_STANDALONE, kMenuAt.x + 150, kMenuAt.y));
        ASSERT_NE(standalone.GetSafeHwnd(), nullptr);
        ASSERT_NE(OpenMenu(), nullptr);
        // One line covers both rounds: the window must be gone exactly when the menu said it may
        // be closed.
        EXPECT_EQ(standalone.GetSafeHwnd() == nullptr, bClosed);
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        // In the first round the window is already gone; CWnd::DestroyWindow then just answers
        // FALSE.
        standalone.DestroyWindow();
        standalone.ItemRemove(-1);
        WindowTest::PumpUntilIdle();
    }
}

TEST_F(MenuTrackingTest, ARootMenuJoinedToItsButtonCastsTheButtonsShadowBesideTheButton)
{
    // Joined below a button narrower than the menu: the button's shadow falls right of the button,
    // where the window leaves room for it; further right lies the owner's background. The shadows are
    // painted ones: the system has no layered windows for a shadow window.
    const MenuTest::CNoLayeredWindows noLayered;
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(*pMenu, m_owner.GetSafeHwnd()));
    // In screen coordinates the button spans 140 to 170 across and 140 to 164 down, 30 pixels wide
    // and thus narrower than the menu. No real button exists; the rectangle alone stands for it.
    const RECT rcButton = {kOwnerLeft + 40, kOwnerTop + 40, kOwnerLeft + 70, kOwnerTop + 64};
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_COMBINE_DEFAULT | CVzPopupMenuWnd::kAlignBelow,
                                        rcButton.left, rcButton.bottom, &rcButton));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), pMenu);
    ASSERT_TRUE(pMenu->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined);
    const int s = pMenu->GetShadowSize();
    ASSERT_GT(s, 1);
    RECT rcWindow;
    pMenu->GetWindowRect(&rcWindow);
    // The menu was asked to open at the button's bottom, 164, but the joined window starts at the
    // button's top, 140, because it takes the button's area in.
    EXPECT_EQ(rcWindow.top, rcButton.top);

    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_owner.GetSafeHwnd(), capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/menu-joined-to-button.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    // Two pixels of one row are compared, both relative to the owner's corner. With a shadow size
    // of 4, y is 140 + 8 + 3 - 100 = 51, which is beside the button and below the upper end of its
    // shadow. The first x is 71, one pixel right of the button; the second is 78, past the 4-pixel
    // strip.
    const int y = rcButton.top + 2 * s + 3 - kOwnerTop;
    const COLORREF clrShadow = capture.Pixel(rcButton.right + 1 - kOwnerLeft, y);
    const COLORREF clrOwner = capture.Pixel(rcButton.right + s + 4 - kOwnerLeft, y);
    // The channel sums must differ by more than 30, so that a slight difference in shade does not
    // pass for a shadow. On a white owner with a sum of 765 the shadow pixel has to be below 735.
    EXPECT_LT(GetRValue(clrShadow) + GetGValue(clrShadow) + GetBValue(clrShadow),
              GetRValue(clrOwner) + GetGValue(clrOwner) + GetBValue(clrOwner) - 30)
        << "the button casts a shadow beside it";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    ExpectClosedWithout("closing the joined menu");
}

// While a joined menu comes in by a per-pixel animation, its opener shows as it will be from the
// first frame: the frame, still empty, leaves it alone.
TEST_F(MenuTrackingTest, AJoinedMenuShowsItsOpenerAtOnceWhileItsPixelsComeIn)
{
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(*pMenu, m_owner.GetSafeHwnd()));
    const RECT rcButton = {kOwnerLeft + 40, kOwnerTop + 40, kOwnerLeft + 70, kOwnerTop + 64};
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_COMBINE_DEFAULT | CVzPopupMenuWnd::kAlignBelow,
                                        rcButton.left, rcButton.bottom, &rcButton));
    ASSERT_TRUE(pMenu->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined);
    // Chosen after the menu is up and started again by hand, so that the test gets the first frame
    // of a known per-pixel animation whatever the opening used.
    pMenu->SetAnimationKind(CVzPopupBaseWnd::kAnimationBoxes);
    pMenu->AnimationStart();
    ASSERT_FALSE(pMenu->IsAnimationIdle());
    RECT rcClient, rcOpener = rcButton;
    // The opener is moved from screen to client coordinates, because the frame is painted into a
    // bitmap whose origin is the client corner.
    pMenu->GetClientRect(&rcClient);
    pMenu->ScreenToClient(&rcOpener);
    CClientDC dcWindow(pMenu);
    CDC dc;
    dc.CreateCompatibleDC(&dcWindow);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcWindow, rcClient.right, rcClient.bottom));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    constexpr COLORREF kScreen = RGB(0, 0, 255);
    // The bitmap is filled with a colour that stands for the screen below the menu. After the
    // frame is painted, blue at the opener means that nothing was drawn there and black means the
    // frame's empty buffer was copied over it.
    dc.FillSolidRect(&rcClient, kScreen);
    pMenu->PaintAnimationFrame(dc);
    const COLORREF clrOpener = dc.GetPixel(rcOpener.left + 3, (rcOpener.top + rcOpener.bottom) / 2);
    // The old bitmap goes back before the locals are destroyed, since GDI does not delete a bitmap
    // that is still selected into a device context.
    dc.SelectObject(pOld);
    EXPECT_NE(clrOpener, RGB(0, 0, 0)) << "not the empty frame";
    EXPECT_NE(clrOpener, kScreen) << "not what lay below";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    ExpectClosedWithout("closing the joined menu");
}

namespace {

// Whether window A lies above window B in the z-order.
bool IsAbove(HWND hWndA, HWND hWndB)
{
    // GW_HWNDNEXT steps to the next lower window, so the walk starts right below A and goes down.
    // It answers false when B is above A, when both are the same window, and when they are not
    // siblings.
    for (HWND hWnd = ::GetWindow(hWndA, GW_HWNDNEXT); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (hWnd == hWndB)
            return true;
    return false;
}

} // namespace

namespace {

// Notes the objects the theme is asked whether a menu dropped from them is drawn joined to them.
class COpenerNotingTheme : public CVzPaintManagerOffice2010_R2_Blue
{
public:
    // Notes the pointer and then lets the real theme decide, so watching does not change how the
    // menu opens. The pointers are kept for comparison alone.
    bool IsMenuCombinedWithButton(CObject* pOpener) override
    {
        m_openers.push_back(pOpener);
        return CVzPaintManagerOffice2010_R2_Blue::IsMenuCombinedWithButton(pOpener);
    }
    std::vector<CObject*> m_openers;
};

} // namespace

TEST_F(MenuTrackingTest, ASubMenuThatOpensBesideItsButtonAsksTheThemeAboutTheMenuItDropsFrom)
{
    // A tool bar's chevron menu in the button layout: the buttons with a drop-down hold sub-menus that
    // open joined to their button when the theme says so.
    auto* pTheme = new COpenerNotingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    // Puts the default theme back when the test ends, also when an ASSERT leaves it early. pTheme
    // must not be used after that.
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    ASSERT_FALSE(pTheme->IsHighContrast());
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_GT(kExport, 0) << "not the first item, whose index would pass for no object";
    pMenu->ItemGetInfo(kExport).m_nFlagsA |= CVzPopupMenuWnd::MENUITEMDATA::kA_CombinedSubMenu;
    // Opening the root menu may already have asked the theme. Clearing here leaves just the
    // question for the sub-menu, and the comparison below expects exactly one entry.
    pTheme->m_openers.clear();

    // The pointer rests on the button until the open delay ends.
    SendMouse(ItemCentre(pMenu, kExport));
    ASSERT_EQ(pMenu->GetTrackedItem(), kExport);
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuOpen);
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kExport);
    ASSERT_NE(pSub, nullptr);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr) << "the sub-menu opens";
    EXPECT_EQ(pTheme->m_openers, std::vector<CObject*>{pMenu})
        << "the theme hears of the menu it drops from, not of the item index";
    EXPECT_TRUE(pSub->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined)
        << "the theme joins a menu dropped from a menu";
    EXPECT_TRUE(pSub->IsCombinedWithParentItem());
    WindowTest::PumpUntilIdle();
    MenuTest::WriteMenuPicture(pMenu, pSub, "menu-button-layout-joined-sub-menu.png");
    // The joined window covers the button: it paints the button, caption and all, where it stands.
    WindowTest::CCapture capture;
    // The area a sub-menu keeps clear of is its button; for a joined window the button's picture
    // is painted by the sub-menu itself, so the capture shows that window's work.
    ASSERT_TRUE(WindowTest::CaptureScreenRect(pSub->GetExcludeArea(), capture));
    int nTextPixels = 0;
    for (int y = 0; y < capture.nHeight; ++y)
        for (int x = 0; x < capture.nWidth; ++x) {
            const COLORREF clr = capture.Pixel(x, y);
            // Adds 1 for each dark pixel: the comparison's true or false is added as a number.
            // Black text has a channel sum of 0 and counts, a mid-grey of 3 * 128 = 384 does not.
            nTextPixels += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 200;
        }
    EXPECT_GT(nTextPixels, 10) << "the button's caption shows inside the joined window";
    SendKey(VK_MENU);
    ExpectClosedWithout("Alt");
}

TEST_F(MenuTrackingTest, AClickIntoACustomizedMenuBringsItsOpenChainUpWithEachSubMenuAboveItsParent)
{
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(menu, m_owner.GetSafeHwnd()));
    ASSERT_TRUE(menu.TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_CUSTOMIZE_MODE, kMenuAt.x, kMenuAt.y));
    // Opens the sub-menu directly, without a pointer move or delay.
    menu.TrackItem(kExport, true, true, false, false);
    CVzPopupMenuWnd* pSub = menu.ItemGetSubMenu(kExport);
    ASSERT_TRUE(pSub && pSub->GetSafeHwnd() && pSub->IsWindowVisible());
    // A window over both menus; the click goes to the parent menu.
    const HWND hWndOver = ::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, kMenuAt.x,
                                            kMenuAt.y, 300, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWndOver, nullptr);
    ASSERT_TRUE(IsAbove(hWndOver, menu.GetSafeHwnd()));
    // Sent as the system would on a press: the top-level window in wParam, the hit test and the
    // mouse message packed in lParam. The menu reorders the windows during the call yet answers
    // that it does not want to be activated, so the focus stays where it was.
    EXPECT_EQ(menu.SendMessage(WM_MOUSEACTIVATE, WPARAM(m_owner.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    // Together the two checks fix the whole order from the top: sub-menu, menu, covering window.
    // Raising just the clicked menu would put it above its own sub-menu.
    EXPECT_TRUE(IsAbove(pSub->GetSafeHwnd(), menu.GetSafeHwnd()));
    EXPECT_TRUE(IsAbove(menu.GetSafeHwnd(), hWndOver));
    ::DestroyWindow(hWndOver);
    // The menu is a local of the test, so its chain is closed and its window destroyed before the
    // object goes out of scope.
    menu.CloseMenuTree(false);
    menu.DestroyWindow();
}

namespace {

// A thread of its own that lets a tear-off record pump its waiting message and notes its idle calls;
// its idle work wants two more rounds after the first.
class CIdleNotingThread : public CWinThread
{
public:
    CIdleNotingThread(CVzPopupMenuWnd& menu, bool bRunIdle) : m_menu(menu), m_bRunIdle(bRunIdle)
    {
        // An MFC thread object deletes itself when the thread ends unless this is off. Here it is
        // a local of the test, which also waits on its handle and reads its results afterwards.
        m_bAutoDelete = FALSE;
    }
    BOOL InitInstance() override
    {
        // The whole experiment runs in InitInstance on the new thread. Returning FALSE at the end
        // stops MFC from entering its message loop, which would otherwise take messages and call
        // OnIdle by itself and spoil the record.
        CVzPopupMenuWnd::TEAROFFNOTIFICATON tearOff(&m_menu, POINT{});
        ::PostThreadMessage(::GetCurrentThreadId(), WM_NULL, 0, 0);
        tearOff.PumpPendingMessages(m_bRunIdle);
        MSG msg;
        // PM_NOREMOVE looks without taking, and a false answer means that the posted WM_NULL was
        // consumed by the pump.
        m_bQueueEmpty = !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        return FALSE;
    }
    BOOL OnIdle(LONG lCount) override
    {
        // A nonzero answer asks for another round. Counts 0 and 1 answer true and 2 answers false,
        // so a full idle run leaves 0, 1, 2 in the list. The base class is not called, which keeps
        // MFC's own idle work out of it.
        m_counts.push_back(lCount);
        return lCount < 2;
    }

    CVzPopupMenuWnd& m_menu;
    const bool m_bRunIdle;
    bool m_bQueueEmpty = false;
    std::vector<LONG> m_counts;
};

} // namespace

TEST(MenuTearOffPump, ThePumpEmptiesTheQueueAndRunsTheIdleWorkOnlyWhenAsked)
{
    CVzPopupMenuWnd menu;
    for (const bool bRunIdle : {false, true}) {
        SCOPED_TRACE(bRunIdle ? "with idle work" : "without idle work");
        CIdleNotingThread thread(menu, bRunIdle);
        ASSERT_TRUE(thread.CreateThread());
        // The thread's members are read after it has ended, so they need no lock. The limit of 30
        // seconds turns a pump that hangs into a failed test.
        ASSERT_EQ(::WaitForSingleObject(thread.m_hThread, 30000), WAIT_OBJECT_0) << "the pumping thread ended";
        EXPECT_TRUE(thread.m_bQueueEmpty);
        const std::vector<LONG> expected = bRunIdle ? std::vector<LONG>{0, 1, 2} : std::vector<LONG>{};
        EXPECT_EQ(thread.m_counts, expected);
    }
}

TEST_F(MenuTrackingTest, ABarOwnedMenuFadesOutAfterItsCommandButNotAfterCancelMode)
{
    const int nOldStepTime = CVzPopupMenuWnd::g_FadeOutStepTime;
    // The steps run when the test sends them.
    CVzPopupMenuWnd::g_FadeOutStepTime = kNeverMs;
    // Opened by a sent message with no pump after it: a pump on a busy machine could run the first
    // animation step, due 30 ms after the opening, before the check below.
    m_owner.m_dwTrackFlags = CVzPopupMenuWnd::TPMX_BAR_OWNED;
    m_owner.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()),
                        MAKELPARAM(kMenuAt.x, kMenuAt.y));
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    // Put back before the first ASSERT, so that a failure from here on cannot leave the ten-minute
    // step time to later tests.
    CVzPopupMenuWnd::g_FadeOutStepTime = nOldStepTime;
    ASSERT_NE(pMenu, nullptr);
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    // A bar-owned menu shows at the first animation step; keys wait for it. The message describes the
    // menu, for the rare busy run that has found it idle here.
    EXPECT_FALSE(pMenu->IsAnimationIdle())
        << "the menu opened by this test: " << (pMenu == m_owner.m_pMenu) << ", animation kind "
        << pMenu->GetAnimationKind() << ", track flags 0x" << std::hex << pMenu->GetTrackFlags() << std::dec
        << ", menus alive " << CCountedMenu::s_nLive << ", tracking answered " << m_owner.m_bTrackResult;
    // One step ends the show animation at once. It has to come before the keys, which the menu
    // does not take while it is still coming in.
    pMenu->SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
    ASSERT_TRUE(pMenu->IsAnimationIdle());
    SendKey(VK_DOWN);
    SendKey(VK_RETURN);

    ASSERT_EQ(m_owner.m_commands.size(), 1u);
    EXPECT_EQ(m_owner.m_commands[0].nId, UINT(ID_TEST_OPEN));
    EXPECT_FALSE(m_owner.m_commands[0].bMenuOpen) << "the site lets go of a fading menu";
    EXPECT_FALSE(CVzPopupMenuWnd::GetSite().HasHooks());
    // The command has been delivered and the site has let go of the menu, yet its window is still
    // there. From here on the window lives by its fade timer alone, which the test plays.
    ASSERT_TRUE(::IsWindow(hWndMenu)) << "the menu fades instead of disappearing";
    EXPECT_TRUE(pMenu->IsFading());
    // The values fit 255 * (8 - n) / 8 rounded to the nearest whole number: after step 1 it is
    // 223.125, so 223; after step 4 it is 127.5, so 128; after step 8 it is 0.
    const BYTE kAlphas[] = {223, 191, 159, 128, 96, 64, 32, 0};
    for (BYTE nExpected : kAlphas) {
        ::SendMessage(hWndMenu, WM_TIMER, CVzPopupMenuWnd::kTimerFadeOut, 0);
        BYTE nAlpha = 0;
        DWORD dwFlags = 0;
        // The call succeeds just for a layered window whose alpha was set as a whole, so this also
        // shows that the fade made the window a layered one.
        ASSERT_TRUE(::GetLayeredWindowAttributes(hWndMenu, nullptr, &nAlpha, &dwFlags));
        EXPECT_EQ(nAlpha, nExpected);
    }
    ::SendMessage(hWndMenu, WM_TIMER, CVzPopupMenuWnd::kTimerFadeOut, 0);
    // The eighth step leaves an invisible window with alpha 0; the next one destroys it and
    // deletes the menu object. pMenu is dead from here on.
    EXPECT_FALSE(::IsWindow(hWndMenu)) << "the ninth step ends the menu";
    EXPECT_EQ(CCountedMenu::s_nLive, 0);

    // ExpectClosedWithout demands an empty list, and the command from the first half is still in
    // it.
    m_owner.m_commands.clear();
    pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_BAR_OWNED);
    ASSERT_NE(pMenu, nullptr);
    pMenu->SendMessage(WM_CANCELMODE);
    ExpectClosedWithout("cancel mode");
    EXPECT_EQ(CCountedMenu::s_nLive, 0) << "a menu closed by cancel mode does not fade";
}

// A bar-owned file menu fades out after its first bottom button; the second (the ribbon's exit) closes
// it at once, before its owner hears of the button.
TEST_F(MenuTrackingTest, TheFileMenusSecondButtonClosesItAtOnceWhereTheFirstLetsItFade)
{
    WindowTest::CScopedValue<int> stepTime(CVzPopupMenuWnd::g_FadeOutStepTime, kNeverMs);
    const DWORD dwFileMenu = CVzPopupMenuWnd::TPMX_BAR_OWNED | CVzPopupMenuWnd::TPMX_NO_ANIMATION |
                             CVzPopupMenuWnd::TPMX_FILE_MENU | CVzPopupMenuWnd::TPMX_FILE_BUTTON_1 |
                             CVzPopupMenuWnd::TPMX_FILE_BUTTON_2;
    for (int nArea : {CVzPopupMenuWnd::kAreaFileButton1, CVzPopupMenuWnd::kAreaFileButton2}) {
        SCOPED_TRACE(nArea);
        m_owner.m_fileButtons.clear();
        CVzPopupMenuWnd* pMenu = OpenMenu(dwFileMenu);
        ASSERT_NE(pMenu, nullptr);
        // A bar-owned menu shows itself at the first animation step, so this is sent before its
        // buttons are measured and clicked.
        pMenu->SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
        // The handle is kept twice: the owner uses its copy to see, at the moment it is told,
        // whether the window still exists, and the test looks again after the click.
        const HWND hWndMenu = m_owner.m_hWndWatched = pMenu->GetSafeHwnd();
        RECT rcButton;
        ASSERT_TRUE(pMenu->GetItemRect(nArea, rcButton, false));
        pMenu->ClientToScreen(&rcButton);
        Click({(rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2});
        ASSERT_EQ(m_owner.m_fileButtons.size(), 1u);
        EXPECT_EQ(m_owner.m_fileButtons[0].first, VzPopupMenuFileButtons::CodeOfArea(nArea));
        // True stands for "fades" in the two checks below: the first button's window must outlast
        // both the report to the owner and the click, the second button's must be gone by the time
        // of the report.
        const bool bFirst = nArea == CVzPopupMenuWnd::kAreaFileButton1;
        EXPECT_EQ(m_owner.m_fileButtons[0].second, bFirst) << "the window is gone before the owner is told";
        EXPECT_EQ(::IsWindow(hWndMenu) != FALSE, bFirst) << "only the first button's menu fades";
        // Up to nine steps, the number a fade takes to end its window. For the second button the
        // window is already gone and the loop does not run.
        for (int nStep = 0; nStep <= 8 && ::IsWindow(hWndMenu); ++nStep)
            ::SendMessage(hWndMenu, WM_TIMER, CVzPopupMenuWnd::kTimerFadeOut, 0);
        EXPECT_FALSE(::IsWindow(hWndMenu));
    }
}

TEST_F(MenuTrackingTest, ABarThatSuppressesFadingClosesItsMenusAtOnce)
{
    // Static because the link is a plain function pointer, to which a lambda converts only if it
    // captures nothing; the window to compare with has to be reachable without a capture.
    static HWND s_hWndSuppressing = nullptr;
    WindowTest::CScopedValue<bool (*)(HWND)> link(CVzMenuBarsLink::pfnSuppressesMenuFade,
                                                  [](HWND hWnd) { return hWnd == s_hWndSuppressing; });
    for (bool bSuppressed : {false, true}) {
        s_hWndSuppressing = bSuppressed ? m_owner.GetSafeHwnd() : nullptr;
        CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_BAR_OWNED);
        ASSERT_NE(pMenu, nullptr);
        // Ties the menu to the owner's window, the one for which the link function answers true in
        // the second round.
        pMenu->SetNotificationWnd(m_owner.GetSafeHwnd());
        EXPECT_EQ(pMenu->IsFadeOutWanted(), !bSuppressed) << "suppressed " << bSuppressed;
        pMenu->SendMessage(WM_CANCELMODE);
        ExpectClosedWithout("cancel mode");
    }
    s_hWndSuppressing = nullptr;
}

TEST_F(MenuTrackingTest, PictureOfAMenuWithItsSubMenuAndATip)
{
    struct Theme
    {
        const char* name;
        // A factory in place of an object, so that a theme is created when its round begins and
        // handed straight to the holder.
        std::function<CVzPaintManager*()> create;
    };
    const Theme themes[] = {{"xp", [] { return new CVzPaintManagerXP; }},
                            {"office2010", [] { return new CVzPaintManagerOffice2010_R2_Blue; }}};
    for (const Theme& theme : themes) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.create()));
        CVzPopupMenuWnd* pMenu = OpenMenu();
        ASSERT_NE(pMenu, nullptr) << theme.name;
        // Four Downs reach Export and Right opens its sub-menu with the first item current, which
        // the picture and the colour check below rely on.
        for (int i = 0; i < 4; ++i)
            SendKey(VK_DOWN);
        SendKey(VK_RIGHT);
        CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kExport);
        ASSERT_NE(pSub->GetSafeHwnd(), nullptr) << theme.name;
        RECT rcItem;
        ASSERT_TRUE(pSub->GetItemRect(0, rcItem, true));
        // The tip is placed by a screen rectangle, so the item is converted first; the same
        // converted rectangle later serves for the pixel position in the capture.
        pSub->ClientToScreen(&rcItem);
        CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
        pTip->SetShapeKind(CVzPopupMenuTipWnd::kShapeBelow);
        pTip->SetText(L"Plain text");
        ASSERT_TRUE(pTip->ShowForRect(pSub->GetSafeHwnd(), rcItem, true)) << theme.name;
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(pTip->IsWindowVisible()) << theme.name;

        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(m_owner.GetSafeHwnd(), capture));
        const std::filesystem::path path =
            zem8test::BinaryPath(std::string("tests/toolkit/menus/menu-tracking-") + theme.name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
        // The sub-menu's current item is highlighted: its colour differs from the plain menu background.
        RECT rcSub;
        pSub->GetWindowRect(&rcSub);
        RECT rcOwner;
        m_owner.GetWindowRect(&rcOwner);
        // The capture starts at the owner's window corner, so that corner is subtracted from the
        // screen coordinates. The point is 8 pixels in from the item's right edge, halfway down.
        const COLORREF clrItem = capture.Pixel(rcItem.right - 8 - rcOwner.left, (rcItem.top + rcItem.bottom) / 2 - rcOwner.top);
        const COLORREF clrTip = capture.Pixel(0, 0);
        EXPECT_NE(clrItem, clrTip) << theme.name;
        SendKey(VK_MENU);
        ExpectClosedWithout(theme.name);
    }
}

TEST_F(MenuTrackingTest, TheEditContextMenuRunsItsCommandAfterTheMenuClosed)
{
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(L"menus-edit-test", m_owner.GetSafeHwnd()));
    CVzEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 200, 200, 224), &m_owner,
                            1));
    edit.SetWindowText(L"selected by the menu");
    // Starts with nothing selected, so that a full selection at the end must come from the
    // command.
    edit.SetSel(0, 0);
    // The mnemonic of "Select &All" waits in the queue for the modal menu.
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = 'A';
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(2, inputs, sizeof(INPUT)), 2u);
    // The WM_CONTEXTMENU below is sent and does not return while the modal menu is open. If the
    // mnemonic went astray, this timer, dispatched by the menu's own loop, closes the menu after 5
    // seconds.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 5000, CloseMenusLate);
    // Coordinates of -1, -1 are the system's sign for a context menu asked for by keyboard, with
    // no pointer position to open at.
    edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.GetSafeHwnd()), MAKELPARAM(-1, -1));
    ::KillTimer(nullptr, nTimer);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // The command runs after the menu has closed, so the selection is read after a pump.
    WindowTest::PumpUntilIdle();
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    // The edit text has 20 characters, 8 + 1 + 2 + 1 + 3 + 1 + 4, so a selection from 0 to 20 is
    // all of it.
    EXPECT_EQ(nEnd, 20) << "Select All ran on the edit";
    edit.DestroyWindow();
    g_CmdManager->ProfileDestroy(L"menus-edit-test", true);
}

TEST_F(MenuTrackingTest, AButtonDropsItsMenuAndAdoptsTheChosenCommand)
{
    CVzButton button;
    ASSERT_TRUE(button.Create(L"Drop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(150, 20, 250, 44), &m_owner,
                              5000));
    ASSERT_TRUE(button.m_menu.LoadMenu(IDR_TEST_MENU));
    button.m_bMenuUnbound = true;

    // A plain drop-down opens below the button and sends nothing itself.
    button.OnClicked(false, false);
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    RECT rcButton, rcMenu;
    button.GetWindowRect(&rcButton);
    pMenu->GetWindowRect(&rcMenu);
    // Joined to the button, the menu's window may take in the button's own area.
    EXPECT_GT(rcMenu.bottom, rcButton.bottom + 50) << "the menu drops below the button";
    EXPECT_LE(rcMenu.left, rcButton.left);
    // Eight items, indexes 0 to 7. The attached resource is a menu bar, and it is its first pop-up
    // that drops, not the bar's own entries.
    EXPECT_EQ(pMenu->ItemGetCount(), 8) << "the first pop-up of the attached menu";
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_owner.GetSafeHwnd(), capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/button-dropdown.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(m_owner.m_commands.empty());

    // With the menu selecting the command, the button takes the chosen id and reports it.
    button.SetMenuSelectsCommand(true);
    // This time the click does not return before a choice is made, because the button has to learn
    // the chosen id. The keys are therefore queued first, in the order Down pressed, Down
    // released, Return pressed, Return released, and a timer stands by in case they are missed.
    INPUT inputs[4] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_DOWN;
    }
    inputs[1].ki.dwFlags = inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[2].ki.wVk = inputs[3].ki.wVk = VK_RETURN;
    ASSERT_EQ(::SendInput(4, inputs, sizeof(INPUT)), 4u);
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 5000, CloseMenusLate);
    button.OnClicked(false, false);
    ::KillTimer(nullptr, nTimer);
    // The control was created with the id 5000; the choice has replaced it by the id of the first
    // item.
    EXPECT_EQ(button.GetDlgCtrlID(), ID_TEST_OPEN);
    ASSERT_EQ(m_owner.m_commands.size(), 1u) << "the command is reported once, not delivered as well";
    EXPECT_EQ(m_owner.m_commands[0].nId, UINT(ID_TEST_OPEN));
    // Counted again after a pump, since a second delivery of the same command would come as a
    // posted message.
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_owner.m_commands.size(), 1u);
    button.DestroyWindow();
}

TEST_F(MenuTrackingTest, ALabelShowsItsTipInTheSharedTipWindowButNotWhileAMenuIsOpen)
{
    CVzLabel label;
    ASSERT_TRUE(label.Create(L"Label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(150, 300, 250, 320), &m_owner));
    label.m_sTipText = L"What the label means";
    CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
    ASSERT_NE(OpenMenu(), nullptr);
    // The move is sent straight to the label, so the pointer's real position and the menu's mouse
    // handling play no part.
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_NE(CVzPopupMenuWnd::GetSite().GetTipWnd()->GetOwnerWnd(), label.GetSafeHwnd());
    SendKey(VK_ESCAPE);
    // With the menu gone, the same move must now reach the tip window. The pointer to that window
    // is fetched from the site again, not reused from before the menu.
    pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pTip->GetText(), CString(L"What the label means"));
    EXPECT_EQ(pTip->GetOwnerWnd(), label.GetSafeHwnd());
    // The tip window is shared and outlives the label, so it is hidden before the label it names
    // as its owner is destroyed.
    pTip->Hide();
    label.DestroyWindow();
}

TEST_F(MenuTrackingTest, AButtonShowsItsTipInTheSharedTipWindow)
{
    CVzButton button;
    ASSERT_TRUE(button.Create(L"Tip", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(150, 20, 250, 44), &m_owner,
                              5001));
    button.SetTooltipText(L"Runs the test");
    RECT rcButton;
    button.GetWindowRect(&rcButton);
    // The real pointer is put on the button first, and the move message follows by hand, so the
    // button is asked while the pointer is truly over it.
    SendMouse({(rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2});
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
    EXPECT_EQ(pTip->GetText(), CString(L"Runs the test"));
    EXPECT_EQ(pTip->GetOwnerWnd(), button.GetSafeHwnd());
    // A pending delay means that the tip has been given its text and owner but is still waiting to
    // show.
    EXPECT_EQ(pTip->GetPendingDelay(), CVzPopupMenuTipWnd::kNormalDelayMs);
    pTip->Hide();
    button.DestroyWindow();
}

namespace {

// Records the scroll buttons the menus paint: (up button, pressed).
class CScrollButtonSpy : public CVzPaintManagerXP
{
public:
    void PaintMenuScrollButton(CDC& dc, bool bHover, bool bPushed, bool bTop, const RECT& rect, CObject* pSource,
                               LPARAM lParam) override
    {
        // The base class paints after the note is taken, so the menu looks as usual and can be
        // captured for the picture.
        m_painted.emplace_back(bTop, bPushed);
        CVzPaintManagerXP::PaintMenuScrollButton(dc, bHover, bPushed, bTop, rect, pSource, lParam);
    }
    // The buttons painted by a repaint of the menu.
    std::vector<std::pair<bool, bool>> Repaint(CVzPopupMenuWnd* pMenu)
    {
        m_painted.clear();
        // RDW_UPDATENOW has the menu painted before RedrawWindow returns. Without it the paint
        // message would wait for the pump and the list would still be empty.
        pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return m_painted;
    }

    std::vector<std::pair<bool, bool>> m_painted;
};

} // namespace

TEST_F(MenuTrackingTest, ATallMenuScrollsWhileThePointerRestsOnAScrollAreaAndStopsAtTheEnds)
{
    auto* pSpy = new CScrollButtonSpy;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pSpy));
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    using Painted = std::vector<std::pair<bool, bool>>;
    auto* pMenu = new CCountedMenu;
    // 120 equal items with ids 1000 to 1119, each appended by the index -1, so that the menu
    // cannot fit the screen and has to scroll.
    pMenu->CreateRootMenu(m_owner.GetSafeHwnd());
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(pMenu->ItemInsertSpecial(1000 + i, -1, L"A long list of items"));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, kMenuAt.x, kMenuAt.y));
    ASSERT_TRUE(pMenu->GetMenuState() & CVzPopupMenuWnd::kStateScrolling) << "taller than the work area";
    EXPECT_EQ(pMenu->GetScrollOffset(), 0);

    RECT rcDown;
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaScrollDown, rcDown, true));
    pMenu->ClientToScreen(&rcDown);
    SendMouse({(rcDown.left + rcDown.right) / 2, (rcDown.top + rcDown.bottom) / 2});
    EXPECT_EQ(pMenu->GetTrackedItem(), CVzPopupMenuWnd::kAreaScrollDown);
    // Offsets run from 0 at the first item down to this negative value at the last, so scrolling
    // down makes the offset smaller.
    const int nMin = pMenu->GetMinScrollOffset();
    ASSERT_LT(nMin, 0);
    // One timer step moves the menu off the top. Both buttons are painted from then on: up because
    // there is now something above, and down, pressed, because the pointer rests on it.
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerScroll);
    EXPECT_EQ(pSpy->Repaint(pMenu), (Painted{{true, false}, {false, true}})) << "the down button shows pressed";
    WindowTest::WaitForQuietDisplay();
    // The menu fills the screen's height: the picture is of its window alone.
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(pMenu->GetSafeHwnd(), capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/menu-scroll-down-pressed.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    int nSteps = 0;
    // The limit of 1000 steps ends the loop if the offset stops short, and the check after it then
    // fails instead of the test hanging.
    while (pMenu->GetScrollOffset() > nMin && nSteps++ < 1000)
        pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerScroll);
    EXPECT_EQ(pMenu->GetScrollOffset(), nMin) << "scrolling stops at the last item";
    // One step more at the end, to show that the offset is held there and does not run past the
    // last item.
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerScroll);
    EXPECT_EQ(pMenu->GetScrollOffset(), nMin);
    EXPECT_EQ(pSpy->Repaint(pMenu), (Painted{{true, false}})) << "only the up button, not pressed";

    RECT rcUp;
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaScrollUp, rcUp, true));
    pMenu->ClientToScreen(&rcUp);
    SendMouse({(rcUp.left + rcUp.right) / 2, (rcUp.top + rcUp.bottom) / 2});
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerScroll);
    // After one step up from the end the down button is back, not pressed, and the up button under
    // the pointer shows pressed.
    EXPECT_EQ(pSpy->Repaint(pMenu), (Painted{{true, true}, {false, false}})) << "the up button shows pressed";
    nSteps = 0;
    while (pMenu->GetScrollOffset() < 0 && nSteps++ < 1000)
        pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerScroll);
    EXPECT_EQ(pMenu->GetScrollOffset(), 0) << "and at the first";
    SendKey(VK_ESCAPE);
    ExpectClosedWithout("Escape");
}

TEST_F(MenuTrackingTest, ItemsOfAScrolledMenuAreHitAndPaintedWhereTheyNowStand)
{
    auto* pMenu = new CCountedMenu;
    pMenu->CreateRootMenu(m_owner.GetSafeHwnd());
    constexpr int kItems = 120, kFirstId = 1000;
    // The texts are numbered so that the pictures show which items are in view; item i has the id
    // 1000 + i.
    for (int i = 0; i < kItems; ++i) {
        CString strText;
        strText.Format(L"Item %d", i);
        ASSERT_TRUE(pMenu->ItemInsertSpecial(kFirstId + i, -1, strText));
    }
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, kMenuAt.x, kMenuAt.y));
    ASSERT_TRUE(pMenu->GetMenuState() & CVzPopupMenuWnd::kStateScrolling) << "taller than the work area";
    WindowTest::PumpUntilIdle();
    // The item lies inside the window, and the pointer on its middle is on it, not on a scroll area.
    const auto ExpectReachable = [pMenu](int nIndex, const char* what) {
        RECT rcClient, rcItem;
        pMenu->GetClientRect(&rcClient);
        // An ASSERT inside the lambda leaves the lambda alone, not the test, so a failure here is
        // reported and the test goes on.
        ASSERT_TRUE(pMenu->GetItemRect(nIndex, rcItem, false)) << what;
        EXPECT_GE(rcItem.top, rcClient.top) << what;
        EXPECT_LE(rcItem.bottom, rcClient.bottom) << what;
        const POINT ptCentre = {(rcItem.left + rcItem.right) / 2, (rcItem.top + rcItem.bottom) / 2};
        // The hit test takes client coordinates, as the rectangle here is. An item lying under a
        // scroll area would answer with that area's code in place of its index.
        EXPECT_EQ(pMenu->HitTestItem(ptCentre), nIndex) << what;
    };

    // The keyboard walks from the first item back to the last: the menu scrolls to show it.
    SendKey(VK_DOWN);
    SendKey(VK_UP);
    ASSERT_EQ(pMenu->GetTrackedItem(), kItems - 1);
    EXPECT_EQ(pMenu->GetScrollOffset(), pMenu->GetMinScrollOffset());
    ExpectReachable(kItems - 1, "the last item, chosen by key");
    SendKey(VK_DOWN);
    ASSERT_EQ(pMenu->GetTrackedItem(), 0);
    EXPECT_EQ(pMenu->GetScrollOffset(), 0);
    ExpectReachable(0, "the first item, chosen by key");

    // The pointer on the scroll-down area scrolls to the end; the last item then takes a click.
    RECT rcDown;
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaScrollDown, rcDown, true));
    pMenu->ClientToScreen(&rcDown);
    SendMouse({(rcDown.left + rcDown.right) / 2, (rcDown.top + rcDown.bottom) / 2});
    const int nMin = pMenu->GetMinScrollOffset();
    for (int nSteps = 0; pMenu->GetScrollOffset() > nMin && nSteps < 1000; ++nSteps)
        pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerScroll);
    ASSERT_EQ(pMenu->GetScrollOffset(), nMin);
    ExpectReachable(kItems - 1, "the last item after scrolling");
    ExpectReachable(kItems - 2, "the item above it");
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(pMenu->GetSafeHwnd(), capture));
    const std::filesystem::path path =
        zem8test::BinaryPath("tests/toolkit/menus/menu-scrolled-to-the-end.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    // The point is worked out after the scrolling, since ItemCentre answers where the item stands
    // now.
    Click(ItemCentre(pMenu, kItems - 1));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(m_owner.m_commands.size(), 1u) << "the click reaches the item below the first screen";
    // The last id is 1000 + 120 - 1 = 1119. An item hit at its unscrolled place would report
    // another one.
    EXPECT_EQ(m_owner.m_commands[0].nId, UINT(kFirstId + kItems - 1));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MenuTrackingTest, SystemCommandsTakeTheirStateAndTextFromTheWindowTheyActOn)
{
    // A maximized window with minimize and maximize boxes; hidden, so that nothing else changes.
    const HWND hWndFrame = ::CreateWindowExW(0, L"STATIC", L"Frame", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 0, 300,
                                             200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWndFrame, nullptr);
    ASSERT_TRUE(::IsZoomed(hWndFrame));
    struct Case
    {
        UINT nCmd;
        bool bEnabled;
    };
    // What a maximized window allows: it can be restored, minimized and closed, but not moved,
    // sized or maximized again.
    const Case cases[] = {{SC_RESTORE, true}, {SC_MOVE, false},     {SC_SIZE, false},
                          {SC_MINIMIZE, true}, {SC_MAXIMIZE, false}, {SC_CLOSE, true}};
    auto* pMenu = new CCountedMenu;
    pMenu->CreateRootMenu(hWndFrame);
    // The system command numbers serve as item ids. The text is one that no system menu has, so
    // the comparison below shows that it was replaced.
    for (const Case& c : cases)
        ASSERT_TRUE(pMenu->ItemInsertSpecial(int(c.nCmd), -1, L"placeholder"));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, kMenuAt.x, kMenuAt.y));
    HMENU hSysMenu = ::GetSystemMenu(hWndFrame, FALSE);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(pMenu->ItemIsEnabled(i), cases[i].bEnabled) << std::hex << cases[i].nCmd;
        WCHAR szText[128] = {};
        // GetMenuString answers 0 when the entry is missing. The text comparison is then left out
        // for that command, while its enabled state is still checked.
        if (hSysMenu && ::GetMenuStringW(hSysMenu, cases[i].nCmd, szText, 128, MF_BYCOMMAND) > 0) {
            CString strText(szText);
            // The system text carries its shortcut behind a tab, as in "Close", tab, "Alt+F4"; the
            // part before the tab is compared.
            const int nTab = strText.Find(L'\t');
            if (nTab >= 0)
                strText = strText.Left(nTab);
            strText.Trim();
            EXPECT_EQ(pMenu->ItemGetText(i), strText) << "the text of the window's own system menu";
        }
    }
    // The menu was created for this frame, so it is closed before the frame's window is destroyed.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    ::DestroyWindow(hWndFrame);
}

TEST_F(MenuTrackingTest, LeftAndRightPastTheEndsMoveAlongTheMenuBarWhileItTracks)
{
    m_owner.m_barMoves.clear();
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    // Open has no sub-menu, so Right has nothing to open and Left, on the root, nothing to close.
    // These are the keys that a running menu bar would take over.
    SendKey(VK_DOWN);
    SendKey(VK_RIGHT);
    SendKey(VK_LEFT);
    EXPECT_TRUE(m_owner.m_barMoves.empty()) << "no menu bar runs this menu";

    // Pretends that a menu bar is running. The link is taken back right after the two keys, before
    // any check, so that it cannot reach later tests.
    CVzMenuBarsLink::pfnIsMenuTracking = [] { return true; };
    SendKey(VK_RIGHT);
    SendKey(VK_LEFT);
    CVzMenuBarsLink::pfnIsMenuTracking = nullptr;
    EXPECT_EQ(m_owner.m_barMoves,
              (std::vector<UINT>{CVzPopupMenuWnd::g_nMsgPopupNext, CVzPopupMenuWnd::g_nMsgPopupPrev}));
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the bar decides what happens next";
    SendKey(VK_ESCAPE);
}

TEST_F(MenuTrackingTest, TheTearOffBarStartsATearOffThatAsksTheOwnerForItsWindow)
{
    m_owner.m_tearOffStages.clear();
    m_owner.m_hWndTearOffTarget = nullptr;
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_TEAROFF);
    ASSERT_NE(pMenu, nullptr);
    RECT rcBar, rcFirst;
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaTearOffBar, rcBar, false));
    ASSERT_TRUE(pMenu->GetItemRect(kOpen, rcFirst, false));
    EXPECT_GE(rcFirst.top, rcBar.bottom) << "the items start below the bar";
    // Converted after the comparison with the first item, which needs both rectangles in client
    // coordinates.
    pMenu->ClientToScreen(&rcBar);
    const POINT ptBar = {(rcBar.left + rcBar.right) / 2, (rcBar.top + rcBar.bottom) / 2};

    SendKey(VK_DOWN);
    ASSERT_EQ(pMenu->GetTrackedItem(), kOpen);
    SendMouse(ptBar);
    EXPECT_EQ(pMenu->GetTrackedItem(), -1) << "the bar takes the highlight away";
    CVzPopupScreenTipWnd* pTip = pMenu->GetScreenTipWnd();
    EXPECT_EQ(pTip->GetText(), L"Drag to make this menu float");
    EXPECT_TRUE(::EqualRect(&pTip->GetTarget(), &rcBar));
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_owner.GetSafeHwnd(), capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/menu-tear-off-bar.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

    // An owner that names no window: nothing tears off and the menu stays.
    Click(ptBar);
    // Stage 0 alone: the owner was asked for a window, named none, and the tear-off ended there.
    EXPECT_EQ(m_owner.m_tearOffStages, std::vector<int>({0}));
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the release on the bar runs nothing";
    EXPECT_TRUE(m_owner.m_commands.empty());

    // An owner that names a window is told of every stage; the menus cannot be closed meanwhile.
    m_owner.m_tearOffStages.clear();
    m_owner.m_hWndTearOffTarget = m_owner.GetSafeHwnd();
    m_owner.m_bMenuOpenAfterCloseRequest = false;
    // The same click with a window named runs all three stages. It returns when the tear-off is
    // over, so the checks below see its end state.
    Click(ptBar);
    EXPECT_EQ(m_owner.m_tearOffStages, std::vector<int>({0, 1, 2}));
    EXPECT_TRUE(m_owner.m_bMenuOpenAfterCloseRequest);
    // No tear-off is left current. While one is, requests to close the menus are refused, and a
    // leftover would keep them open for good.
    EXPECT_EQ(CVzPopupMenuWnd::g_CurrentTearOff, nullptr);
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the menu is still shown: it stays open";
    EXPECT_TRUE(m_owner.m_commands.empty());
    m_owner.m_hWndTearOffTarget = nullptr;
}

TEST_F(MenuTrackingTest, TheTearOffBarKeepsTheDragCursorAndOnlyALeftPressTearsOff)
{
    m_owner.m_hWndTearOffTarget = nullptr;
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_TEAROFF);
    ASSERT_NE(pMenu, nullptr);
    RECT rcBar;
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaTearOffBar, rcBar, false));
    pMenu->ClientToScreen(&rcBar);
    const POINT ptBar = {(rcBar.left + rcBar.right) / 2, (rcBar.top + rcBar.bottom) / 2};
    // Compares handles. LoadCursor with a null instance answers the system's shared cursor, the
    // same handle on every call.
    const auto cursorIs = [](LPCTSTR pszCursor) { return ::GetCursor() == ::LoadCursor(nullptr, pszCursor); };

    // The site's cursor request after the move must not put the arrow back.
    SendMouse(ItemCentre(pMenu, kOpen));
    SendMouse(ptBar);
    EXPECT_TRUE(cursorIs(IDC_SIZEALL));
    // A move by one pixel within the bar leaves the tracked area unchanged, so the cursor has to
    // be kept without a fresh arrival on the bar.
    SendMouse({ptBar.x + 1, ptBar.y});
    EXPECT_TRUE(cursorIs(IDC_SIZEALL));
    SendMouse(ItemCentre(pMenu, kOpen));
    EXPECT_TRUE(cursorIs(IDC_ARROW));
    SendMouse(ptBar);

    struct Case
    {
        const char* pszButton;
        DWORD dwDown, dwUp;
        std::vector<int> stages;
    };
    // The left row expects stage 0 alone, since the owner names no window in this test. The other
    // two expect no message at all, and all three leave the menu open without a command.
    const Case cases[] = {
        {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, {}},
        {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, {}},
        {"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {0}},
    };
    for (const Case& c : cases) {
        m_owner.m_tearOffStages.clear();
        SendMouse(ptBar, c.dwDown);
        SendMouse(ptBar, c.dwUp);
        EXPECT_EQ(m_owner.m_tearOffStages, c.stages) << c.pszButton;
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << c.pszButton;
        EXPECT_TRUE(m_owner.m_commands.empty()) << c.pszButton;
    }
    SendKey(VK_ESCAPE);
}

TEST_F(MenuTrackingTest, AMenuInTheButtonLayoutShowsRowsOfButtonsThatTheArrowsWalk)
{
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
    ASSERT_NE(pMenu, nullptr);
    RECT rcOpen, rcSave, rcGrid;
    ASSERT_TRUE(pMenu->GetItemRect(kOpen, rcOpen, true));
    ASSERT_TRUE(pMenu->GetItemRect(kSave, rcSave, true));
    ASSERT_TRUE(pMenu->GetItemRect(kGrid, rcGrid, true));
    EXPECT_EQ(rcSave.top, rcOpen.top);
    EXPECT_GT(rcSave.left, rcOpen.left);
    // Open and Save share a row, so their tops agree; Grid comes after the separator at index 2
    // and begins at or below the bottom of that row.
    EXPECT_GE(rcGrid.top, rcOpen.bottom) << "the separator ends the row";
    SendKey(VK_DOWN);
    ASSERT_EQ(pMenu->GetTrackedItem(), kOpen);
    SendKey(VK_RIGHT);
    EXPECT_EQ(pMenu->GetTrackedItem(), kSave) << "Right goes to the next button";

    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_owner.GetSafeHwnd(), capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/menu-button-layout.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
}

// Where the system has layered windows and shadows are on, a shown menu casts its shadow through the
// separate shadow window right behind it and leaves no room for a painted one; closing takes it away.
TEST_F(MenuTrackingTest, AShownMenuCastsItsShadowThroughTheShadowWindowWhereTheSystemCan)
{
    if (!CVzShadowCtrl().IsSupported())
        GTEST_SKIP() << "no layered windows on this display";
    const struct
    {
        const char* name;
        bool bShadows, bLayered, bShadowWindow;
    } rows[] = {{"layered windows", true, true, true},
                {"no layered windows", true, false, false},
                {"shadows off", false, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WindowTest::CScopedValue<bool> shadows(CVzPopupMenuWnd::g_OptShadows, row.bShadows);
        // Empty in the rows with layered windows. Where it is filled, it has to stay alive through
        // the opening and all checks of the round, and it is undone at the round's end also when
        // an ASSERT leaves early.
        std::optional<MenuTest::CNoLayeredWindows> noLayered;
        if (!row.bLayered)
            noLayered.emplace();
        CVzPopupMenuWnd* pMenu = OpenMenu();
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(pMenu->HasShadowWindow(), row.bShadowWindow);
        EXPECT_EQ(pMenu->UseShadowWindow(), row.bShadowWindow);
        // Room for a painted shadow is wanted in the middle row alone: shadows are on but there is
        // no shadow window to cast them. With shadows off both kinds are absent.
        EXPECT_EQ(pMenu->GetShadowSize() > 0, row.bShadows && !row.bLayered) << "a painted shadow's room";
        if (row.bShadowWindow) {
            MenuTest::ExpectShadowWindowAround(*pMenu);
            RECT rcClient, rcWindow;
            pMenu->GetPopupClientRect(rcClient);
            pMenu->GetWindowRect(&rcWindow);
            EXPECT_EQ(rcClient.right, rcWindow.right - rcWindow.left) << "no strips for a painted shadow";
            EXPECT_EQ(rcClient.bottom, rcWindow.bottom - rcWindow.top);
            WindowTest::WaitForQuietDisplay();
            MenuTest::WriteMenuPicture(pMenu, nullptr, "menu-shadow-window.png");
        }
        // Taken before Escape, because the menu object is deleted by the close. It is null in the
        // rows without a shadow window, and the check below allows for that.
        const HWND hWndShadow = pMenu->GetShadowWindow().GetSafeHwnd();
        SendKey(VK_ESCAPE);
        ExpectClosedWithout("Escape");
        EXPECT_FALSE(hWndShadow && ::IsWindow(hWndShadow)) << "the shadow window goes with the menu";
    }
}

// A fading menu keeps its shadow window until the last step, so that the shadow fades with it.
TEST_F(MenuTrackingTest, AFadingMenuKeepsItsShadowWindowToTheEnd)
{
    if (!CVzShadowCtrl().IsSupported())
        GTEST_SKIP() << "no layered windows on this display";
    const int nOldStepTime = CVzPopupMenuWnd::g_FadeOutStepTime;
    CVzPopupMenuWnd::g_FadeOutStepTime = kNeverMs;
    // Opened by a sent message with no pump after it, so that the test runs the show animation's step.
    m_owner.m_dwTrackFlags = CVzPopupMenuWnd::TPMX_BAR_OWNED;
    m_owner.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()),
                        MAKELPARAM(kMenuAt.x, kMenuAt.y));
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    CVzPopupMenuWnd::g_FadeOutStepTime = nOldStepTime;
    ASSERT_NE(pMenu, nullptr);
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    pMenu->SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
    ASSERT_TRUE(pMenu->IsAnimationIdle());
    const HWND hWndShadow = pMenu->GetShadowWindow().GetSafeHwnd();
    ASSERT_NE(hWndShadow, nullptr);
    SendKey(VK_DOWN);
    SendKey(VK_RETURN);
    ASSERT_TRUE(::IsWindow(hWndMenu)) << "the menu fades";
    // Runs every step that leaves the window alive and looks at the shadow after each; the single
    // message after the loop is the one that ends both windows.
    for (int nStep = 0; nStep < CVzPopupMenuWnd::g_FadeOutSteps; ++nStep) {
        ::SendMessage(hWndMenu, WM_TIMER, CVzPopupMenuWnd::kTimerFadeOut, 0);
        EXPECT_TRUE(::IsWindow(hWndShadow) && ::IsWindowVisible(hWndShadow)) << "step " << nStep;
    }
    ::SendMessage(hWndMenu, WM_TIMER, CVzPopupMenuWnd::kTimerFadeOut, 0);
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_FALSE(::IsWindow(hWndShadow));
}

// Ending the tracking from a sub-menu without a fade hides every level up the chain together with its
// shadow window, before the menus report that they closed.
TEST_F(MenuTrackingTest, EndingTheTrackingTakesEachLevelsShadowWindowWithIt)
{
    if (!CVzShadowCtrl().IsSupported())
        GTEST_SKIP() << "no layered windows on this display";
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    for (int i = 0; i < 4; ++i)
        SendKey(VK_DOWN);
    SendKey(VK_RIGHT);
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kExport);
    ASSERT_NE(pSub, nullptr);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr);
    // This root was opened without the bar-owned flag, so its sub-menu closes without a fade,
    // which is the case under test.
    ASSERT_FALSE(pSub->IsFadeOutWanted());
    const HWND hWndRootShadow = pMenu->GetShadowWindow().GetSafeHwnd();
    ASSERT_TRUE(hWndRootShadow && ::IsWindowVisible(hWndRootShadow));
    // Both start at the failing value: if no report comes, neither check can pass by accident.
    bool bNotified = false, bShadowShown = true;
    m_owner.m_onMenuClosed = [&] {
        if (bNotified)
            return; // the root's own report when the site closes
        bNotified = true;
        bShadowShown = ::IsWindow(hWndRootShadow) && ::IsWindowVisible(hWndRootShadow);
    };
    // Makes the sub-menu report its closing to the owner, whose callback then looks at the shadow
    // of the parent. The callback refers to locals of this test, so it is removed before the test
    // returns.
    pSub->SetNotificationWnd(m_owner.GetSafeHwnd());
    pSub->EndTracking(0);
    m_owner.m_onMenuClosed = nullptr;
    EXPECT_TRUE(bNotified);
    EXPECT_FALSE(bShadowShown) << "the parent menu's shadow window outlived its hidden menu";
    ExpectClosedWithout("the end of the tracking");
}

// Emptying a menu for a rebuild closes its open sub-menu at once, also where menus fade out: a fade
// started there would leave the menus marked fading for an object that is gone.
TEST_F(MenuTrackingTest, ARebuildClosesAnOpenSubMenuWithoutAFade)
{
    // Opened by a sent message with no pump after it, so that the test runs the show animation's step.
    m_owner.m_dwTrackFlags = CVzPopupMenuWnd::TPMX_BAR_OWNED;
    m_owner.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()),
                        MAKELPARAM(kMenuAt.x, kMenuAt.y));
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    pMenu->SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
    ASSERT_TRUE(pMenu->IsAnimationIdle());
    for (int i = 0; i < 4; ++i)
        SendKey(VK_DOWN);
    ASSERT_EQ(pMenu->GetTrackedItem(), kExport);
    SendKey(VK_RIGHT);
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kExport);
    ASSERT_NE(pSub, nullptr);
    // The handle is kept because the rebuild empties the menu and deletes the sub-menu with its
    // item; pSub must not be used after that call.
    const HWND hWndSub = pSub->GetSafeHwnd();
    ASSERT_NE(hWndSub, nullptr);
    ASSERT_TRUE(pSub->IsFadeOutWanted()) << "a sub-menu of a bar-owned menu fades when it closes";
    // A null menu handle leaves nothing to load, so the call comes down to the emptying that every
    // rebuild starts with.
    ASSERT_TRUE(pMenu->UpdateFromMenuHandle(nullptr, true, true));
    EXPECT_FALSE(::IsWindow(hWndSub));
    EXPECT_FALSE(pMenu->IsFading());
    EXPECT_FALSE(CVzPopupMenuWnd::GetSite().IsFadingMenu(pMenu));
    // Cancel mode closes a bar-owned menu without fading it.
    pMenu->SendMessage(WM_CANCELMODE);
    ExpectClosedWithout("cancel mode");
}

// The menu site, made before any menu, still finds its menus on the lists when the program ends and
// deletes those left fading.
TEST(MenuSiteTest, MenusLeftFadingGoWithTheProgramsEnd)
{
    // googletest runs the block in a child process and checks how that ends. The site is made
    // first, then given 64 menus, and std::exit runs the destructors of static objects, where
    // those menus are deleted. A crash during that clean-up would end the child with another exit
    // code than 0.
    EXPECT_EXIT(
        {
            CVzPopupMenuWnd::GetSite();
            for (int n = 0; n < 64; ++n)
                CVzPopupMenuWnd::GetSite().AddFadingMenu(new CVzPopupMenuWnd);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
