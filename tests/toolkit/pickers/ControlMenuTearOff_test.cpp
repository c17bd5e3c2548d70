// The tear-off bar of a control menu, by real input: the control stands below the bar, hovering the
// bar shows the drag cursor and the tip, leaving the menu ends the bar's hot look, a left press there
// starts a tear-off whose release chooses nothing, and other buttons on the bar do nothing; a picture of
// the menu with its bar.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <algorithm>
#include <vector>

namespace {

using namespace PickerTest;

constexpr int kItemHeight = 18, kEntries = 5;
constexpr POINT kAway = {700, 560};

bool FillPorts(CVzPopupInplaceListBox& list, LPVOID)
{
    for (LPCTSTR pszPort : {_T("COM1"), _T("COM2"), _T("COM3"), _T("COM4"), _T("Cable")})
        list.AddString(pszPort);
    return true;
}

bool MeasureEntry(CVzPopupInplaceListBox&, LPVOID, LPMEASUREITEMSTRUCT pMeasure)
{
    pMeasure->itemHeight = kItemHeight;
    return true;
}

bool RecordEnd(CVzPopupInplaceListBox&, LPVOID pCookie, int nEvent)
{
    if (nEvent != CVzPopupInplaceListBox::kSelChange)
        static_cast<std::vector<int>*>(pCookie)->push_back(nEvent);
    return false;
}

POINT Center(const RECT& rc)
{
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

class ControlMenuTearOff : public ::testing::Test
{
protected:
    void Open()
    {
        MoveTo(kAway);
        m_pMenu = new CVzPopupListBoxMenuWnd;
        ASSERT_TRUE(m_pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
        m_pMenu->m_pInitContentHook = FillPorts;
        m_pMenu->m_pMeasureItemHook = MeasureEntry;
        m_pMenu->m_pDrawItemHook = DrawPlainEntry;
        m_pMenu->m_pSelectionHook = RecordEnd;
        m_pMenu->m_pSelectionCookie = &m_ends;
        m_pMenu->m_sizeControl = {140, kItemHeight * kEntries};
        ASSERT_TRUE(m_pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_TEAROFF, 60, 60));
        ASSERT_TRUE(FinishShowing(*m_pMenu));
        ASSERT_NE(m_pMenu->GetListBox(), nullptr);
    }
    RECT BarRect()
    {
        RECT rc = {};
        EXPECT_TRUE(m_pMenu->GetItemRect(CVzPopupMenuWnd::kAreaTearOffBar, rc, false));
        m_pMenu->ClientToScreen(&rc);
        return rc;
    }
    size_t TearOffsAsked()
    {
        const std::vector<UINT>& messages = m_session.Owner().m_messages;
        return size_t(std::count(messages.begin(), messages.end(), CVzPopupMenuWnd::g_nMsgTearOff));
    }
    static bool CursorIs(LPCTSTR pszCursor) { return ::GetCursor() == ::LoadCursor(nullptr, pszCursor); }

    CSession m_session;
    CVzPopupListBoxMenuWnd* m_pMenu = nullptr;
    std::vector<int> m_ends;
};

TEST_F(ControlMenuTearOff, TheBarStandsAboveTheControlAndShowsItsCursorAndTip)
{
    Open();
    CVzPopupInplaceListBox* pList = m_pMenu->GetListBox();
    const RECT rcBar = BarRect();
    ASSERT_FALSE(::IsRectEmpty(&rcBar));
    RECT rcList, rcMenu;
    pList->GetWindowRect(&rcList);
    m_pMenu->GetWindowRect(&rcMenu);
    // The bar's last row is the free line below its strip; the list may start there.
    EXPECT_GE(rcList.top, rcBar.bottom - 1) << "the list starts below the bar";
    EXPECT_LE(rcList.bottom, rcMenu.bottom) << "the menu grew by the bar: the list still fits";

    MoveTo(EntryCenter(*pList, 1));
    MoveTo(Center(rcBar));
    EXPECT_TRUE(CursorIs(IDC_SIZEALL));
    CVzPopupScreenTipWnd* pTip = m_pMenu->GetScreenTipWnd();
    EXPECT_EQ(pTip->GetText(), CString(_T("Drag to make this menu float")));
    EXPECT_TRUE(::EqualRect(&pTip->GetTarget(), &rcBar));
    EXPECT_TRUE(WritePicture(rcMenu, "control_menu_tear_off_bar"));

    // Onto the menu's frame beside the list, away from the bar and the control (the first column right
    // of the list: a menu whose shadow is a window of its own has no shadow strips to its right).
    ASSERT_GT(rcMenu.right, rcList.right);
    MoveTo({rcList.right, rcList.bottom - 2});
    EXPECT_TRUE(CursorIs(IDC_ARROW));
    Keys({VK_ESCAPE});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(ControlMenuTearOff, TheBarStopsLookingHotWhenThePointerLeavesTheMenu)
{
    // A window of this thread outside the menu: the moves over it reach the menu.
    constexpr RECT kElsewhere = {300, 300, 380, 340};
    CWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, _T("BUTTON"), _T(""), WS_POPUP,
                                   kElsewhere, nullptr, 0));
    elsewhere.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Open();
    const RECT rcBar = BarRect();
    auto barOnScreen = [&] {
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureScreenRect(rcBar, capture));
        return capture.pixels;
    };
    const std::vector<DWORD> plain = barOnScreen();
    MoveTo(Center(rcBar));
    // Painted while the pointer is over it, the bar looks hot.
    m_pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(barOnScreen(), plain);
    MoveTo(Center(kElsewhere));
    EXPECT_EQ(barOnScreen(), plain) << "away from the menu the bar is plain again";
    Keys({VK_ESCAPE});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    elsewhere.DestroyWindow();
}

TEST_F(ControlMenuTearOff, OnlyALeftPressOnTheBarStartsATearOffAndNoClickThereChooses)
{
    Open();
    const POINT ptBar = Center(BarRect());
    struct Case
    {
        const char* pszButton;
        DWORD dwDown, dwUp;
        size_t nTearOffs;
    };
    const Case cases[] = {
        {"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
        {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0},
        {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0},
    };
    MoveTo(ptBar);
    for (const Case& c : cases) {
        m_session.Owner().m_messages.clear();
        PopupSteps::SendMouse(ptBar, c.dwDown);
        WindowTest::PumpUntilIdle();
        PopupSteps::SendMouse(ptBar, c.dwUp);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(TearOffsAsked(), c.nTearOffs) << c.pszButton;
        // The owner named no window to float: the menu stays, and the release ran nothing.
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << c.pszButton;
        EXPECT_TRUE(m_ends.empty()) << c.pszButton;
        EXPECT_TRUE(m_session.Owner().m_commands.empty()) << c.pszButton;
    }
    // The list still takes its clicks.
    Click(EntryCenter(*m_pMenu->GetListBox(), 2));
    EXPECT_EQ(m_ends, std::vector<int>{CVzPopupInplaceListBox::kSelEndOK});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

} // namespace
