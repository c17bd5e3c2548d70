// The combo's tips: the toolkit tip window shown on mouse moves in the tip style's shape; with tip
// style 0 the system tool tip, one tool over the client area with the text, updated in place, wrapped
// at the maximum width only for texts of several lines; empty texts change nothing. On a tool bar the
// bar's tip for the combo becomes the combo's.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "tests/support/WindowTestHarness.h"

using namespace ComboTest;

namespace {

// Drives one combo through both ways it can show a tip and reads the outcome back from the windows
// concerned. With tip style 0 the text is set directly and the system tool tip control is queried
// with its own messages. With a balloon style a mouse move is sent and the tip window of the menu
// site is asked what it shows. The last test puts the combo on a tool bar with a scripted hit test
// and follows the text from the bar into the combo. The site's tip window is shared state, so the
// mouse test hides it before each row and at its end.
class ComboTips : public ComboFixture
{
};

// Window and tool id together name the tool, so both must match what the combo registered. The
// buffer starts zeroed, so a missing tool reads as an empty string, and it holds 255 characters
// plus the terminator.
CString ToolText(CVzComboBox& combo)
{
    TCHAR szText[256] = {};
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.hwnd = combo.m_hWnd;
    info.uId = CVzComboBoxBase::kTooltipId;
    info.lpszText = szText;
    // For this message wParam is the room in the buffer, counted in characters and not in bytes.
    combo.GetTooltipCtrl().SendMessage(TTM_GETTEXT, std::size(szText), reinterpret_cast<LPARAM>(&info));
    return szText;
}

TEST_F(ComboTips, TextGoesToOneToolOverTheCombo)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("COM1")});
    combo.m_nTipStyle = 0;
    // Both forms of "no text" come before any real one, because the check is that the tool tip
    // window has not even been created.
    combo.SetTooltipText(NULL);
    combo.SetTooltipText(_T(""));
    EXPECT_EQ(combo.GetTooltipCtrl().GetSafeHwnd(), HWND(NULL)) << "no text, no tip";

    // The rows run on the same combo in this order. The third proves that the width limit set for
    // the two-line text is taken away again: -1, then kTipMaxWidth, then -1.
    const struct
    {
        const char* name;
        LPCTSTR lpszText;
        int nMaxWidth;
    } rows[] = {
        {"one line", _T("The port the meter is on"), -1},
        {"two lines", _T("First line\r\nSecond line"), CVzComboBoxBase::kTipMaxWidth},
        {"one line again", _T("One line again"), -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        combo.SetTooltipText(row.lpszText, true);
        ASSERT_NE(combo.GetTooltipCtrl().GetSafeHwnd(), HWND(NULL));
        // Still one after the second and third text: a changed text must not add another tool.
        EXPECT_EQ(combo.GetTooltipCtrl().GetToolCount(), 1);
        EXPECT_EQ(ToolText(combo), CString(row.lpszText));
        // The control answers -1 when no maximum width is set, which keeps a single line unwrapped
        // however long it is.
        EXPECT_EQ(int(combo.GetTooltipCtrl().SendMessage(TTM_GETMAXTIPWIDTH)), row.nMaxWidth);
    }
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.hwnd = combo.m_hWnd;
    info.uId = CVzComboBoxBase::kTooltipId;
    // lpszText stays null here, so the control fills in the rectangle without copying the text.
    ASSERT_TRUE(combo.GetTooltipCtrl().SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
    CRect rcClient;
    combo.GetClientRect(&rcClient);
    EXPECT_EQ(CRect(info.rect), rcClient);
}

// A tip still waiting out its delay counts as up, so the tests can look right after the mouse
// message without waiting. The handle is tested first because the other two questions need a
// window.
bool IsTipUp(CVzPopupMenuTipWnd& tip)
{
    return tip.GetSafeHwnd() != NULL && (tip.IsWindowVisible() || tip.GetPendingDelay() > 0);
}

TEST_F(ComboTips, ToolkitTipShowsOnMouseMovesWithoutButtons)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("COM1")});
    combo.m_nTipStyle = CVzPopupMenuTipWnd::kShapeBalloonNoIcon;
    combo.SetTooltipText(_T("The port the meter is on"), true);
    EXPECT_EQ(combo.GetTooltipCtrl().GetToolCount(), 0) << "no system tool while the toolkit tip serves";
    // The site makes its tip anew after a menu closed it: never kept across a menu.
    auto tip = [] { return CVzPopupMenuWnd::GetSite().GetTipWnd(); };
    // Screen coordinates, since the tip's target is compared with the whole combo window and not
    // with its client area.
    CRect rcWindow;
    combo.GetWindowRect(&rcWindow);

    // Each row after the first changes one condition of the row that shows the tip, so a failure
    // points at that condition.
    const struct
    {
        const char* name;
        WPARAM buttons;
        bool bMenuOpen;
        bool bActive;
        bool bShown;
    } rows[] = {
        {"no button", 0, false, true, true},
        {"left button down", MK_LBUTTON, false, true, false},
        {"right button down", MK_RBUTTON, false, true, false},
        {"a toolkit menu open", 0, true, true, false},
        {"tip deactivated", 0, false, false, false},
    };
    for (const auto& row : rows) {
        // The first row leaves the tip up or pending; without this the next row would find that
        // tip and fail.
        tip()->Hide();
        // The active state stays with the combo between rows, so it is set for every row and not
        // just for the one that turns it off.
        combo.ActivateTooltip(row.bActive);
        CVzPopupMenuWnd* pMenu = NULL;
        if (row.bMenuOpen) {
            // Allocated with new and not deleted in this test; closing the open menus at the end
            // of the row is what finishes it.
            pMenu = new CVzPopupMenuWnd;
            ASSERT_TRUE(pMenu->CreateRootMenu(Host().m_hWnd));
            ASSERT_TRUE(pMenu->ItemInsertSpecial(1, -1, _T("Item")));
            ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, 100, 100));
        }
        // The held buttons travel in wParam, so a pressed button is simulated without touching the
        // real mouse.
        combo.SendMessage(WM_MOUSEMOVE, row.buttons, MAKELPARAM(5, 5));
        EXPECT_EQ(IsTipUp(*tip()), row.bShown) << row.name;
        if (row.bShown) {
            EXPECT_EQ(tip()->GetText(), CString(_T("The port the meter is on"))) << row.name;
            EXPECT_EQ(tip()->GetShapeKind(), CVzPopupMenuTipWnd::kShapeBalloonNoIcon) << row.name;
            EXPECT_EQ(tip()->GetOwnerWnd(), combo.m_hWnd) << row.name;
            EXPECT_EQ(CRect(tip()->GetTarget()), rcWindow) << row.name;
        }
        // The menu has to stay open until the checks are done and be gone before the next row,
        // which expects no menu.
        if (pMenu != NULL)
            CVzPopupMenuWnd::stat_CloseOpenMenus();
    }
    // The tip belongs to the menu site and not to this combo, so it is put away before the fixture
    // ends.
    tip()->Hide();
}

// A tool bar whose hit test answers one command with its tip text for every point, and keeps what it
// was asked.
class CAnsweringToolBar : public CVzToolControlBar
{
public:
    // Any value other than -1 means that the bar has a tool at the point.
    static constexpr INT_PTR kCommand = 4711;
    // Follows the MFC contract for tool hit tests: the text is a malloc block that passes to the
    // caller, who frees it. For "Baud rate of the link" that is 21 characters plus the terminator,
    // 22 in all. pTI must not be null.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        m_ptAsked = point;
        m_hWndAsked = pTI->hwnd;
        const size_t nChars = _tcslen(m_lpszTip) + 1;
        pTI->lpszText = static_cast<LPTSTR>(malloc(nChars * sizeof(TCHAR)));
        _tcscpy_s(pTI->lpszText, nChars, m_lpszTip);
        return m_nAnswer;
    }
    LPCTSTR m_lpszTip = _T("Baud rate of the link");
    INT_PTR m_nAnswer = kCommand;
    // Mutable because the overridden hit test is const and still has to record its arguments.
    mutable CPoint m_ptAsked;
    mutable HWND m_hWndAsked = NULL;
};

TEST_F(ComboTips, OnAToolBarTheBarsTipBecomesTheCombos)
{
    CAnsweringToolBar bar;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE,
                             CRect(0, 100, 280, 140), &Host(), 77));
    CVzComboBox combo;
    // CBS_DROPDOWN is needed for the edit control that the loop below hits as well; a drop-down
    // list has none.
    ASSERT_TRUE(combo.Create(CBS_DROPDOWN | WS_CHILD | WS_VISIBLE, CRect(40, 5, 160, 120), &bar, 78));
    ASSERT_NE(combo.GetEditCtrl(), nullptr);

    // The edit covers part of the combo, so the mouse may be over either window and both must lead
    // to the same tip.
    for (CWnd* pHit : {static_cast<CWnd*>(&combo), static_cast<CWnd*>(combo.GetEditCtrl())}) {
        // Emptied so that the second pass has to fetch the text itself and cannot pass on what the
        // first one left.
        combo.m_strTipText.Empty();
        TOOLINFO info = {};
        info.cbSize = sizeof(info);
        // The combo answers -1 although the bar said 4711: it shows the tip itself, and the
        // framework must not show one too.
        EXPECT_EQ(pHit->OnToolHitTest(CPoint(3, 4), &info), -1);
        CPoint ptExpected(3, 4);
        // With the combo's client corner at (40, 5) in the bar, the point (3, 4) becomes (43, 9).
        pHit->MapWindowPoints(&bar, &ptExpected, 1);
        EXPECT_EQ(bar.m_ptAsked, ptExpected) << "the bar is asked for its own point";
        EXPECT_EQ(bar.m_hWndAsked, bar.m_hWnd) << "as the tool's window during the call";
        EXPECT_EQ(info.hwnd, pHit->m_hWnd) << "and the hit window afterwards";
        EXPECT_EQ(info.lpszText, nullptr) << "the text was taken over and freed";
        EXPECT_EQ(combo.m_strTipText, CString(bar.m_lpszTip));
        EXPECT_TRUE(combo.m_bTipActive);
    }

    // The same bar now reports no tool at the point, while the combo's text is empty from the next
    // line on.
    bar.m_nAnswer = -1;
    combo.m_strTipText.Empty();
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    combo.OnToolHitTest(CPoint(3, 4), &info);
    EXPECT_TRUE(combo.m_strTipText.IsEmpty()) << "a bar without an answer gives no tip";
    // The child goes before its parent, both while their C++ objects still exist; the pump then
    // handles what the destruction left in the queue.
    combo.DestroyWindow();
    bar.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

} // namespace
