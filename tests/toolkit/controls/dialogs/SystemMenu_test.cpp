// The system menu of a pop-up dialog as a toolkit menu: where the caption and Alt+Space open it, what it
// holds, the command it delivers, and timer 301 that notices when it has closed; a picture of it open.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <string>
#include <vector>

using namespace dialog_test;

namespace {

// Records the system commands it receives instead of carrying them out.
class CSysCommandDialog : public CVzResizableDialog
{
public:
    // Commands in order of arrival, with the low four bits cleared so that they compare directly
    // with the SC_ constants.
    std::vector<UINT> m_commands;

protected:
    // WindowProc sees a message before the message map does, so a system command is caught before
    // any handler of the base class can act on it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            // Windows uses the low four bits of wParam internally: 0xF063, for instance, becomes
            // 0xF060, which is SC_CLOSE.
            m_commands.push_back(UINT(wParam & 0xFFF0));
            // The base class is not called, so SC_CLOSE leaves the dialog alive and the test can
            // still read what was recorded.
            return 0;
        }
        return CVzResizableDialog::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a fresh recording dialog at a fixed place, with menu shadows off. Open menus and
// the shadow option are shared by the whole process, so TearDown has to put both back.
class SystemMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the option is changed, since TearDown writes this value back.
        m_bShadows = CVzPopupMenuWnd::g_OptShadows;
        CVzPopupMenuWnd::g_OptShadows = false;
        m_pDialog = CreateShown<CSysCommandDialog>(IDD_RESIZABLE);
        ASSERT_TRUE(m_pDialog);
        m_pDialog->SetWindowPos(NULL, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void TearDown() override
    {
        // The menu has the dialog as its command target, so it is closed, and the queue emptied,
        // while that window still exists.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        m_pDialog.reset();
        CVzPopupMenuWnd::g_OptShadows = m_bShadows;
    }
    // Sends the tick directly, so the dialog's handling of timer 301 runs at once and the tests
    // need not wait for a real one.
    LRESULT Timer() { return m_pDialog->SendMessage(WM_TIMER, 301, 0); }
    static CVzPopupMenuWnd* OpenMenu() { return CVzPopupMenuWnd::GetSite().GetTopMenu(); }
    static CRect MenuRect()
    {
        // Stays empty when no menu window exists, which the picture test uses to stop early.
        CRect rect;
        if (CVzPopupMenuWnd* pMenu = OpenMenu(); pMenu != NULL && pMenu->GetSafeHwnd() != NULL)
            pMenu->GetWindowRect(&rect);
        return rect;
    }
    // The default place: under the caption, one sizing frame in from the left edge.
    CPoint DefaultPoint() const
    {
        CRect window;
        m_pDialog->GetWindowRect(&window);
        POINT clientTop = {0, 0};
        // The client area's top edge lies just under the caption, so converting the client origin
        // to screen coordinates gives the y wanted. With the window at x = 40 and a frame 4 wide,
        // x is 44.
        m_pDialog->ClientToScreen(&clientTop);
        return CPoint(window.left + ::GetSystemMetrics(SM_CXFRAME), clientTop.y);
    }

    bool m_bShadows = false;
    DialogPtr<CSysCommandDialog> m_pDialog;
};

TEST_F(SystemMenuTest, CaptionRightClickOpensTheToolkitMenuAtTheCursorUntilItCloses)
{
    POINT cursor;
    ASSERT_TRUE(::GetCursorPos(&cursor));
    // Non-client mouse messages carry screen coordinates, so the cursor position is passed on
    // without conversion.
    EXPECT_EQ(m_pDialog->SendMessage(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(cursor.x, cursor.y)), 0);
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr) << "the system menu is a toolkit menu";
    // Only the bits in the mask are compared. The Alt+Space test expects the same value plus 0x40,
    // the bit that sets a keyboard opening apart.
    EXPECT_EQ(pMenu->GetTrackFlags() & 0x4000004Fu, 0x40000004u);
    EXPECT_EQ(pMenu->GetCmdTarget(), m_pDialog->m_hWnd);
    EXPECT_TRUE(m_pDialog->IsSystemMenuOpen());

    // A tick while the menu is open must change nothing; only the tick after closing clears the
    // dialog's state.
    EXPECT_EQ(Timer(), 0);
    EXPECT_TRUE(m_pDialog->IsSystemMenuOpen()) << "the menu is still open";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    EXPECT_EQ(Timer(), 0);
    EXPECT_FALSE(m_pDialog->IsSystemMenuOpen());
    // KillTimer fails when the window has no such timer, so FALSE here shows that the dialog had
    // already stopped it.
    EXPECT_FALSE(m_pDialog->KillTimer(301)) << "the timer was killed with the menu";
}

TEST_F(SystemMenuTest, HoldsTheSystemMenuEntriesWithTheWindowsStates)
{
    ASSERT_TRUE(m_pDialog->TrackSystemMenu(NULL, false));
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    // With FALSE the call returns the window's current system menu instead of resetting it to the
    // default.
    const HMENU hSystemMenu = ::GetSystemMenu(m_pDialog->m_hWnd, FALSE);
    ASSERT_NE(hSystemMenu, nullptr);
    const struct
    {
        UINT nCommand;
        bool bEnabled;
    } rows[] = {
        {SC_MOVE, true},
        {SC_SIZE, true},
        {SC_CLOSE, true},
        // The template has neither a minimise nor a maximise box.
        {SC_MINIMIZE, false},
        {SC_MAXIMIZE, false},
    };
    for (const auto& row : rows) {
        const int nIndex = pMenu->ItemFindByCmdID(row.nCommand);
        // GetMenuState returns -1 for a command the menu lacks. The toolkit menu must then lack it
        // too, so a row holds whether or not Windows put that entry in the system menu.
        if (::GetMenuState(hSystemMenu, row.nCommand, MF_BYCOMMAND) == UINT(-1)) {
            EXPECT_LT(nIndex, 0) << std::hex << row.nCommand;
            continue;
        }
        // Has to stop the test on failure, because a negative index must not reach the two item
        // calls below.
        ASSERT_GE(nIndex, 0) << std::hex << row.nCommand;
        EXPECT_EQ(pMenu->ItemIsEnabled(nIndex), row.bEnabled) << std::hex << row.nCommand;
        EXPECT_FALSE(pMenu->ItemGetText(nIndex).IsEmpty()) << std::hex << row.nCommand;
    }
}

TEST_F(SystemMenuTest, ChosenEntryArrivesAsSystemCommand)
{
    ASSERT_TRUE(m_pDialog->TrackSystemMenu(NULL, false));
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    // Looked up by command, so the test does not depend on the order of the entries.
    const int nClose = pMenu->ItemFindByCmdID(SC_CLOSE);
    ASSERT_GE(nClose, 0);
    pMenu->ExecuteItem(nClose);
    // Empties the queue first, so a command that arrives by post is recorded before the checks.
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // Exactly one command: a second would mean double delivery, and with none the element read
    // next would not exist.
    ASSERT_EQ(m_pDialog->m_commands.size(), 1u) << "a window without a command profile gets WM_SYSCOMMAND";
    EXPECT_EQ(m_pDialog->m_commands[0], UINT(SC_CLOSE));
}

TEST_F(SystemMenuTest, NonClientClicks)
{
    // Computed once for the whole table, as no row moves the dialog.
    const CPoint ptDefault = DefaultPoint();
    // With the left button the press already opens the menu; with the right button the press does
    // nothing and the release opens it.
    const struct
    {
        const char* name;
        UINT message;
        UINT nHitTest;
        bool bOpens;
    } rows[] = {
        {"left click on the icon", WM_NCLBUTTONDOWN, HTSYSMENU, true},
        {"right press on the icon", WM_NCRBUTTONDOWN, HTSYSMENU, false},
        {"right release on the icon", WM_NCRBUTTONUP, HTSYSMENU, true},
    };
    for (const auto& row : rows) {
        // Closes the menu of the row before; otherwise a row that must open nothing would find
        // that one still open.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        // A zero lParam stands for the screen point (0, 0), yet the menu is expected at the
        // default place: clicks on the icon do not use the mouse position as the caption's right
        // click does.
        EXPECT_EQ(m_pDialog->SendMessage(row.message, row.nHitTest, 0), 0) << row.name;
        EXPECT_EQ(CVzPopupMenuWnd::stat_IsTopMenuOpen(), row.bOpens) << row.name;
        if (!row.bOpens)
            continue;
        WindowTest::PumpUntilIdle();
        const CRect menu = MenuRect();
        EXPECT_EQ(menu.TopLeft(), ptDefault) << row.name << ": under the caption";
    }
}

TEST_F(SystemMenuTest, AltSpaceOpensItFromTheKeyboardOnlyInPopups)
{
    ASSERT_TRUE(WindowTest::Activate(m_pDialog->m_hWnd)) << "the dialog did not become the foreground window";
    // Bit 29 of lParam is the context code, set while Alt is held down; that makes the space key
    // an Alt+Space.
    MSG msg = {m_pDialog->m_hWnd, WM_SYSKEYDOWN, VK_SPACE, LPARAM(1) << 29};
    // Called directly instead of through the message loop, so the result shows whether the dialog
    // consumed the key.
    EXPECT_TRUE(m_pDialog->PreTranslateMessage(&msg));
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetTrackFlags() & 0x4000004Fu, 0x40000044u) << "from the keyboard";
    // Closed before the page is tried, so that a menu open at the end could only be the page's.
    CVzPopupMenuWnd::stat_CloseOpenMenus();

    DialogPtr<> pPage = CreateShown(IDD_PAGE, m_pDialog.get());
    ASSERT_TRUE(pPage);
    // The same key message is reused with only its target changed, so the different outcome comes
    // from the dialog being a child.
    msg.hwnd = pPage->m_hWnd;
    EXPECT_FALSE(pPage->PreTranslateMessage(&msg)) << "a child dialog leaves Alt+Space alone";
    EXPECT_FALSE(pPage->TrackSystemMenu(NULL, true));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(SystemMenuTest, PictureOfTheOpenMenu)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2003()));
    ASSERT_TRUE(WindowTest::Activate(m_pDialog->m_hWnd)) << "the dialog did not become the foreground window";
    // The theme changed after the dialog was shown, so frame, background and children are all
    // repainted at once, before the menu opens over them.
    m_pDialog->RedrawWindow(NULL, NULL,
                            RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    ASSERT_TRUE(m_pDialog->TrackSystemMenu(NULL, true));
    WindowTest::PumpUntilIdle();
    const CRect menu = MenuRect();
    // An empty rectangle means that no menu window was found, and the point computed from it below
    // would be meaningless.
    ASSERT_FALSE(menu.IsRectEmpty());
    CRect window;
    m_pDialog->GetWindowRect(&window);
    CRect both;
    // The menu may reach beyond the dialog, so the picture covers the smallest rectangle holding
    // both. Its pixel (0, 0) is the corner of that union, which is why the point below is taken
    // relative to it.
    both.UnionRect(&window, &menu);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(both, capture));
    // The menu paints its own face over the dialog: its middle is not the dialog's background.
    const CPoint ptMenuInside(menu.left - both.left + menu.Width() / 2,
                              menu.top - both.top + menu.Height() / 2);
    EXPECT_NE(capture.Pixel(ptMenuInside.x, ptMenuInside.y), RGB(0, 0, 0));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/dialog_system_menu_open.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
}

} // namespace
