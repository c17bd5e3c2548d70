// The themed frame: a subclassed plain combo loses its sunken edge, and the hover look follows the
// cursor or the focus.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include "tests/support/WindowTestHarness.h"

using namespace ComboTest;

namespace {

using ComboFrameTest = ComboFixture;

TEST_F(ComboFrameTest, SubclassedComboIsHookedAndLosesItsEdge)
{
    // Made through the plain API, so the combo has its sunken edge and its child windows before
    // any toolkit object knows of it.
    const HWND hWnd =
        ::CreateWindowEx(WS_EX_CLIENTEDGE, _T("COMBOBOX"), _T(""), WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 8, 8,
                         200, 120, Host().m_hWnd, HMENU(90), ::GetModuleHandle(NULL), NULL);
    ASSERT_NE(hWnd, HWND(NULL));
    // Not made by Make, so the fixture does not destroy it and the test does so itself.
    CVzComboBox combo;
    ASSERT_TRUE(combo.SubclassWindow(hWnd));
    EXPECT_NE(combo.GetEditCtrl(), nullptr);
    EXPECT_NE(combo.GetStyle() & WS_CLIPCHILDREN, 0u);
    combo.AddString(_T("one"));
    EXPECT_EQ(combo.GetItemRecordCount(), 1);
    combo.Invalidate();
    // Forces a paint at once; the edge is checked only after it.
    combo.UpdateWindow();
    EXPECT_EQ(combo.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    combo.DestroyWindow();
}

TEST_F(ComboFrameTest, HoverLookStaysWhileTheFocusIsWithin)
{
    CVzComboBox& combo = Make(CBS_DROPDOWN, {_T("a")});
    ::SetCursorPos(0, 0);
    combo.GetEditCtrl()->SetFocus();
    // The timer message is sent directly instead of waiting for it. With the cursor in the
    // screen's corner, away from the host, only the focus can keep the hover look.
    combo.SendMessage(WM_TIMER, CVzComboBox::kTimerHover);
    EXPECT_TRUE(combo.IsHoverPainted());
    // A second tick shows that the look holds and is not just toggled.
    combo.SendMessage(WM_TIMER, CVzComboBox::kTimerHover);
    EXPECT_TRUE(combo.IsHoverPainted());
    Host().SetFocus();
    combo.SendMessage(WM_TIMER, CVzComboBox::kTimerHover);
    EXPECT_FALSE(combo.IsHoverPainted());
}

} // namespace
