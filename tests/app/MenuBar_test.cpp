// The main frame's menu bar: menus opened from the keyboard show the items of menu 130 as the frame's
// update handlers leave them, and the bars menu of the frame lists its bars.
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScopedValue.h"

#include "app/res/AppResource.h"
#include "app/pages/container/FuncChildView.h"
#include "app/pages/res/PagesResource.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "app/shell/Zem8App.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace apptest {
namespace {

DWORD g_keyClock = 0;
DWORD WINAPI SteppingClock()
{
    // Every key the menu site reads comes a full throttle period after the one before.
    return g_keyClock += 1000;
}

void KeysWithAlt(WORD key)
{
    WindowTest::SendKeys({{VK_MENU, true}, {key, true}, {key, false}, {VK_MENU, false}});
    WindowTest::PumpUntilIdle();
}

void Escape()
{
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    WindowTest::PumpUntilIdle();
}

TEST_F(MainFrameTest, MenusOpenFromTheKeyboardWithTheItemsTheUpdateHandlersLeave)
{
    // About and Exit are the application object's commands.
    CZem8App app;
    app.m_pMainWnd = m_pFrame;
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    const WindowTest::CScopedValue<CVzPopupMenuSite::ClockProc> clock(CVzPopupMenuSite::g_pfnClock,
                                                                      SteppingClock);
    struct Item
    {
        UINT id;
        bool enabledIdle;
        bool enabledConnected;
    };
    struct Menu
    {
        WORD key;
        int button;
        std::vector<Item> items;
    };
    const Menu menus[] = {
        {'F',
         0,
         {{ID_EXPORT_CONFIG, false, true}, {ID_IMPORT_CONFIG, false, true}, {ID_APP_EXIT, true, true}}},
        {'M',
         1,
         {{ID_CONNECT_ANY, true, true},
          {ID_SPECIAL_CONNECT, true, true},
          {ID_DISCONNECT, false, true},
          {ID_CONNECTION_SETTINGS, true, true},
          {ID_NON_STANDARD_REQUESTS, true, true}}},
        {'H', 2, {{ID_HELP, true, true}, {ID_CHECK_FOR_UPDATES, true, true}, {ID_APP_ABOUT, true, true}}},
    };
    for (const int connectionInfo : {0, 2}) {
        s_link.m_connectionInfo = connectionInfo;
        for (const Menu& menu : menus) {
            KeysWithAlt(menu.key);
            CVzPopupMenuWnd* popup = CVzPopupMenuWnd::stat_GetTrackedMenu();
            ASSERT_NE(popup, nullptr) << char(menu.key);
            EXPECT_EQ(m_pFrame->GetMenuBar().GetPressedButton(), menu.button) << char(menu.key);
            for (const Item& item : menu.items) {
                const int index = popup->ItemFindByCmdID(item.id);
                ASSERT_GE(index, 0) << item.id;
                EXPECT_EQ(popup->ItemIsEnabled(index),
                          connectionInfo == 2 ? item.enabledConnected : item.enabledIdle)
                    << item.id << " connection " << connectionInfo;
            }
            if (connectionInfo == 2 && menu.key == 'M')
                WriteScreenPng(m_hFrame, "main_frame_meter_menu.png");
            Escape();
            EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << char(menu.key);
        }
    }
    app.m_pMainWnd = nullptr;
}

// The menus open from the keyboard while a function page's control has the focus too.
TEST_F(MainFrameTest, AltKeysOpenTheMenusWithTheFocusInAFunctionPage)
{
    const WindowTest::CScopedValue<CVzPopupMenuSite::ClockProc> clock(CVzPopupMenuSite::g_pfnClock,
                                                                      SteppingClock);
    Post(WM_COMMAND, ID_PAGE_LOGGER);
    CWnd* pPage = m_pFrame->GetFuncView().GetPageWnd(CFuncChildView::kTabLogger);
    ASSERT_NE(pPage, nullptr);
    const HWND hTree = ::GetDlgItem(pPage->m_hWnd, IDC_LOG_TREE);
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    // Each row: where the focus is, and the keys: Alt held with the letter, or Alt alone and then the letter.
    const struct
    {
        const char* name;
        bool inPage;
        std::vector<std::pair<WORD, bool>> keys;
    } rows[] = {{"frame, Alt+M", false, {{VK_MENU, true}, {'M', true}, {'M', false}, {VK_MENU, false}}},
                {"frame, Alt then M", false, {{VK_MENU, true}, {VK_MENU, false}, {'M', true}, {'M', false}}},
                {"page, Alt+M", true, {{VK_MENU, true}, {'M', true}, {'M', false}, {VK_MENU, false}}},
                {"page, Alt then M", true, {{VK_MENU, true}, {VK_MENU, false}, {'M', true}, {'M', false}}}};
    for (const auto& row : rows) {
        if (row.inPage) {
            CRect rcTree;
            ::GetWindowRect(hTree, &rcTree);
            WindowTest::SendMouse(rcTree.CenterPoint());
            WindowTest::QueueMouse(rcTree.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
            WindowTest::QueueMouse(rcTree.CenterPoint(), MOUSEEVENTF_LEFTUP);
            WindowTest::PumpUntilIdle();
            ASSERT_EQ(::GetFocus(), hTree) << row.name;
            // A command the page leaves (Escape's cancel) goes up to the view and no further round.
            Escape();
            EXPECT_TRUE(::IsWindowVisible(pPage->m_hWnd)) << row.name;
        } else {
            m_pFrame->SetFocus();
        }
        WindowTest::SendKeys(row.keys);
        EXPECT_NE(CVzPopupMenuWnd::stat_GetTrackedMenu(), nullptr) << row.name;
        EXPECT_EQ(m_pFrame->GetMenuBar().GetPressedButton(), 1) << row.name;
        Escape();
        Escape();
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << row.name;
    }
}

// Records what a command update did.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnableChanged = TRUE;
        m_enabled = bOn != FALSE;
    }
    void SetCheck(int nCheck = 1) override { m_check = nCheck; }
    bool m_enabled = false;
    int m_check = -1;
};

TEST_F(MainFrameTest, BarCommandsAreEnabledAndCheckedByTheBarsVisibility)
{
    struct Row
    {
        const char* name;
        UINT id;
    };
    const Row rows[] = {{"menu bar", CMainFrame::kMenuBarId}, {"status bar", AFX_IDW_STATUS_BAR}};
    for (const Row& row : rows) {
        CRecordingCmdUI cmdUI;
        cmdUI.m_nID = row.id;
        cmdUI.m_nIndexMax = 1;
        cmdUI.DoUpdate(m_pFrame, TRUE);
        EXPECT_TRUE(cmdUI.m_enabled) << row.name;
        EXPECT_EQ(cmdUI.m_check, 1) << row.name;
        // The command hides the bar, and the next one shows it again.
        Post(WM_COMMAND, row.id);
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
        CRecordingCmdUI hidden;
        hidden.m_nID = row.id;
        hidden.m_nIndexMax = 1;
        hidden.DoUpdate(m_pFrame, TRUE);
        EXPECT_EQ(hidden.m_check, 0) << row.name;
        Post(WM_COMMAND, row.id);
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(m_pFrame->GetControlBar(row.id)->IsVisible()) << row.name;
    }
    // An id of the range without a bar stays disabled.
    CRecordingCmdUI none;
    none.m_nID = AFX_IDW_CONTROLBAR_LAST;
    none.m_nIndexMax = 1;
    none.DoUpdate(m_pFrame, TRUE);
    EXPECT_FALSE(none.m_enabled);
}

} // namespace
} // namespace apptest
