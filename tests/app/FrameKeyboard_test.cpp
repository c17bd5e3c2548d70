// The main frame without a mouse, with real keys: Tab and Shift+Tab walk the panes' controls as a
// dialog's keys do, F6 and Shift+F6 go from pane to pane, and a page chosen by its key takes the focus
// and the keys that follow. The application object translates its keys first, as in the program.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"
#include "app/shell/Zem8App.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace apptest {
namespace {

// Tab from the last control round to the first takes at most this many steps.
constexpr int kMaxTabSteps = 40;

// Records whether the system's keyboard menu started tracking on this thread and ends it at once, so
// that a test sees it instead of waiting in its loop for a key.
class CKeyboardMenuWatch
{
public:
    CKeyboardMenuWatch()
    {
        s_pWatch = this;
        m_hook =
            ::SetWindowsHookExW(WH_CALLWNDPROC, &CKeyboardMenuWatch::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~CKeyboardMenuWatch()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_pWatch = nullptr;
    }
    CKeyboardMenuWatch(const CKeyboardMenuWatch&) = delete;
    CKeyboardMenuWatch& operator=(const CKeyboardMenuWatch&) = delete;

    bool m_bEntered = false;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_pWatch != nullptr && pMessage->message == WM_ENTERMENULOOP) {
            s_pWatch->m_bEntered = true;
            // The menu's loop runs the timer.
            ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &CKeyboardMenuWatch::EndMenu);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK EndMenu(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        ::EndMenu();
    }

    static CKeyboardMenuWatch* s_pWatch;
    HHOOK m_hook = nullptr;
};

CKeyboardMenuWatch* CKeyboardMenuWatch::s_pWatch = nullptr;

class FrameKeyboardTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_app.m_pMainWnd = m_pFrame;
        m_app.LoadAcceleratorTable();
        ASSERT_NE(m_app.GetAcceleratorTable(), nullptr);
        s_link.m_connectionInfo = 2;
        Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
        Post(WM_COMMAND, ID_PAGE_CO2);
        ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
        Post(WM_COMMAND, ID_FOCUS_METER_INFO);
        ASSERT_TRUE(InPane(m_pFrame->GetMeterInfo()));
    }
    void TearDown() override
    {
        Post(WM_COMMAND, ID_PAGE_CO2);
        Post(WM_COMMAND, ID_FOCUS_METER_INFO);
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        s_link.m_connectionInfo = 0;
        m_app.m_pMainWnd = nullptr;
    }

    static bool InPane(const CWnd& pane)
    {
        const HWND hFocus = ::GetFocus();
        return hFocus != nullptr && (hFocus == pane.m_hWnd || ::IsChild(pane.m_hWnd, hFocus));
    }
    HWND SelectedPage()
    {
        return m_pFrame->GetFuncView().GetPageHwnd(m_pFrame->GetFuncView().GetSelectedPageIndex());
    }
    static void Press(std::vector<WORD> chord)
    {
        WindowTest::SendChord(chord);
        WindowTest::PumpUntilIdle();
    }
    static void PressWithAlt(WORD key)
    {
        WindowTest::SendKeys({{VK_MENU, true}, {key, true}, {key, false}, {VK_MENU, false}});
        WindowTest::PumpUntilIdle();
    }

    // The focus windows that pressing the chord again and again goes through, from the meter
    // information's grid until the focus is back there.
    std::vector<HWND> WalkFromMeterInfo(const std::vector<WORD>& chord)
    {
        std::vector<HWND> walk;
        for (int step = 0; step < kMaxTabSteps; ++step) {
            Press(chord);
            if (InPane(m_pFrame->GetMeterInfo()))
                return walk;
            walk.push_back(::GetFocus());
        }
        ADD_FAILURE() << "the keys never came back to the meter information";
        return walk;
    }

    CZem8App m_app;
    meterinfotest::MeterInfoLink m_meterLink;
};

// Tab leaves the property view for the shown page, walks the page's fields and buttons and comes back;
// Shift+Tab walks the same way backwards, and Ctrl+Tab as Tab (the pages switch with Ctrl+Page Down).
TEST_F(FrameKeyboardTest, TabWalksFromThePropertyViewThroughThePageAndBack)
{
    const std::vector<HWND> forward = WalkFromMeterInfo({VK_TAB});
    ASSERT_FALSE(forward.empty()) << "Tab never left the property view";
    const HWND hPage = SelectedPage();
    for (HWND hFocus : forward) {
        EXPECT_TRUE(::IsChild(hPage, hFocus)) << "Tab went outside the page: " << ::GetDlgCtrlID(hFocus);
        EXPECT_TRUE(::GetWindowLong(hFocus, GWL_STYLE) & WS_TABSTOP) << ::GetDlgCtrlID(hFocus);
    }
    std::vector<int> ids;
    for (HWND hFocus : forward)
        ids.push_back(::GetDlgCtrlID(hFocus));
    for (const int id : {IDC_CALIB_OVERRIDE_VALUE, IDC_CALIB_TARGET, IDC_CALIB_CALIBRATE})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "Tab never reached control " << id;

    const std::vector<HWND> backward = WalkFromMeterInfo({VK_SHIFT, VK_TAB});
    EXPECT_EQ(backward, std::vector<HWND>(forward.rbegin(), forward.rend()));
    const std::vector<HWND> withControl = WalkFromMeterInfo({VK_CONTROL, VK_TAB});
    EXPECT_EQ(withControl, forward);
    EXPECT_EQ(m_pFrame->GetFuncView().GetSelectedPageIndex(), CFuncChildView::kTabCO2);

    Press({VK_TAB});
    Press({VK_TAB});
    WriteScreenPng(m_hFrame, "frame_keyboard_tab.png");
}

// F6 goes from the property view to the graph, to the page and back; Shift+F6 the other way. A pane
// keeps the control it had: the page gets its field back.
TEST_F(FrameKeyboardTest, F6GoesFromPaneToPane)
{
    const CWnd& meterInfo = m_pFrame->GetMeterInfo();
    const CWnd& graph = m_pFrame->GetGraph();
    const CWnd& pages = m_pFrame->GetFuncView();
    struct Row
    {
        std::vector<WORD> chord;
        const CWnd* pane;
    };
    const Row rows[] = {
        {{VK_F6}, &graph},           {{VK_F6}, &pages},           {{VK_F6}, &meterInfo},
        {{VK_SHIFT, VK_F6}, &pages}, {{VK_SHIFT, VK_F6}, &graph}, {{VK_SHIFT, VK_F6}, &meterInfo},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        Press(rows[i].chord);
        EXPECT_TRUE(InPane(*rows[i].pane)) << "row " << i;
    }

    const HWND hTarget = ::GetDlgItem(SelectedPage(), IDC_CALIB_TARGET);
    ::SetFocus(hTarget);
    Press({VK_F6});
    EXPECT_TRUE(InPane(meterInfo)) << "F6 from a field of the page";
    Press({VK_SHIFT, VK_F6});
    EXPECT_EQ(::GetFocus(), hTarget) << "the page's field has the focus again";
}

// A page chosen by its key (Alt and its letter, or Ctrl+Page Down) takes the focus from wherever it was,
// and the keys after it reach the page: neither the menu bar nor the system's keyboard menu takes them.
TEST_F(FrameKeyboardTest, APageChosenByItsKeyTakesTheFocusAndTheKeysAfterIt)
{
    CKeyboardMenuWatch menuWatch;
    struct Row
    {
        WORD key;
        int tab;
    };
    const Row rows[] = {{'A', CFuncChildView::kTabABC},    {'R', CFuncChildView::kTabFRAC},
                        {'T', CFuncChildView::kTabTemp},   {'O', CFuncChildView::kTabOutputs},
                        {'L', CFuncChildView::kTabLogger}, {'C', CFuncChildView::kTabCO2}};
    CFuncChildView& view = m_pFrame->GetFuncView();
    for (const Row& row : rows) {
        Post(WM_COMMAND, ID_FOCUS_METER_INFO);
        PressWithAlt(row.key);
        EXPECT_EQ(view.GetSelectedPageIndex(), row.tab) << char(row.key);
        const HWND hPage = view.GetPageHwnd(row.tab);
        EXPECT_TRUE(::IsChild(hPage, ::GetFocus())) << "Alt+" << char(row.key) << " left the focus behind";
        EXPECT_FALSE(m_pFrame->GetMenuBar().IsKeyboardMode()) << "Alt+" << char(row.key);
        EXPECT_FALSE(menuWatch.m_bEntered)
            << "Alt+" << char(row.key) << " left the keyboard to the system menu";
        menuWatch.m_bEntered = false;
        Press({VK_F6});
        EXPECT_TRUE(InPane(m_pFrame->GetMeterInfo())) << "the key after Alt+" << char(row.key);
    }

    // The key after the page's own goes to the page's controls.
    PressWithAlt('C');
    const HWND hFocus = ::GetFocus();
    ASSERT_TRUE(::IsChild(view.GetPageHwnd(CFuncChildView::kTabCO2), hFocus));
    Press({VK_TAB});
    EXPECT_NE(::GetFocus(), hFocus) << "Tab after Alt+C";

    Press({VK_CONTROL, VK_NEXT});
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabABC);
    EXPECT_TRUE(::IsChild(view.GetPageHwnd(CFuncChildView::kTabABC), ::GetFocus())) << "Ctrl+Page Down";
}

// Set and Revert disable themselves when pressed: pressed from the keyboard, the focus moves on to the
// next control instead of going nowhere, so Tab, Shift+Tab, typing and the page keys still work.
TEST_F(FrameKeyboardTest, SetOrRevertPressedFromTheKeyboardHandsTheFocusOn)
{
    struct Row
    {
        const char* name;
        UINT pageCommand;
        int tab;
        int editId;
        const wchar_t* typed;
        // Tabs from the field to the button.
        int tabsToButton;
        int buttonId;
    };
    const Row rows[] = {
        {"CO2 override Set", ID_PAGE_CO2, CFuncChildView::kTabCO2, IDC_CALIB_OVERRIDE_VALUE, L"500", 1,
         IDC_CALIB_OVERRIDE_SET},
        {"CO2 override Revert", ID_PAGE_CO2, CFuncChildView::kTabCO2, IDC_CALIB_OVERRIDE_VALUE, L"600", 2,
         IDC_CALIB_OVERRIDE_REVERT},
        {"ABC target Set", ID_PAGE_ABC, CFuncChildView::kTabABC, IDC_ABC_TARGET, L"420", 1,
         IDC_ABC_TARGET_SET},
        {"ABC target Revert", ID_PAGE_ABC, CFuncChildView::kTabABC, IDC_ABC_TARGET, L"430", 2,
         IDC_ABC_TARGET_REVERT},
    };
    CFuncChildView& view = m_pFrame->GetFuncView();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Post(WM_COMMAND, row.pageCommand);
        const HWND hPage = view.GetPageHwnd(row.tab);
        const HWND hEdit = ::GetDlgItem(hPage, row.editId);
        const HWND hButton = ::GetDlgItem(hPage, row.buttonId);
        ::SetFocus(hEdit);
        Press({VK_HOME});
        Press({VK_SHIFT, VK_END});
        for (const wchar_t* key = row.typed; *key; ++key)
            Press({WORD(*key)});
        for (int i = 0; i < row.tabsToButton; ++i)
            Press({VK_TAB});
        ASSERT_EQ(::GetFocus(), hButton);
        Press({VK_SPACE});
        ASSERT_FALSE(::IsWindowEnabled(hButton)) << "the button stayed enabled";
        if (row.buttonId == IDC_CALIB_OVERRIDE_SET)
            WriteScreenPng(m_hFrame, "frame_keyboard_after_set.png");

        const HWND hNext = ::GetFocus();
        ASSERT_NE(hNext, nullptr) << "the focus went nowhere";
        EXPECT_TRUE(::IsChild(hPage, hNext)) << "the focus left the page: " << ::GetDlgCtrlID(hNext);
        EXPECT_TRUE(::IsWindowEnabled(hNext)) << ::GetDlgCtrlID(hNext);
        // Tab and Shift+Tab walk from there, and back past the greyed buttons to the field, where typing
        // lands.
        Press({VK_TAB});
        EXPECT_NE(::GetFocus(), hNext) << "Tab stayed";
        EXPECT_NE(::GetFocus(), nullptr) << "Tab went nowhere";
        Press({VK_SHIFT, VK_TAB});
        EXPECT_EQ(::GetFocus(), hNext) << "Shift+Tab did not come back";
        for (int step = 0; step < kMaxTabSteps && ::GetFocus() != hEdit; ++step)
            Press({VK_SHIFT, VK_TAB});
        ASSERT_EQ(::GetFocus(), hEdit) << "Shift+Tab never reached the field";
        Press({VK_END});
        Press({'7'});
        wchar_t text[32] = {};
        ::GetWindowTextW(hEdit, text, 32);
        EXPECT_EQ(CString(text).Right(1), CString(L"7")) << "typing did not reach the field";
        // The page keys work from there.
        PressWithAlt('L');
        EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabLogger);
        EXPECT_TRUE(::IsChild(view.GetPageHwnd(CFuncChildView::kTabLogger), ::GetFocus())) << "Alt+L";
        // Leaves the page as the meter shows it.
        Post(CMainFrame::kMeterStateMessage, 5, CMainFrame::kMeterStateCheck);
    }
}

} // namespace
} // namespace apptest
