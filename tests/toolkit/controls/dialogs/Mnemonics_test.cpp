// Keys a page dialog gives its toolkit buttons without Alt, and a focused control of a page inside a
// scroll container scrolled into view.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/grid/scroll/VzScrollContainerWnd.h"
#include "toolkit/controls/dialogs/VzSubclassChildControls.h"
#include "tests/support/WindowTestHarness.h"

#include <vector>

using namespace dialog_test;

namespace {

// Records the ids of the buttons that report a click.
class CClickRecordingDialog : public CVzResizableDialog
{
public:
    // One entry per click in order of arrival, so a doubled click shows up as well as a missing
    // one.
    std::vector<UINT> m_clicks;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word is the notification code and the low word the button's id. The base class
        // still gets the command afterwards, so recording changes nothing in how the dialog
        // reacts.
        if (HIWORD(wParam) == BN_CLICKED)
            m_clicks.push_back(LOWORD(wParam));
        return CVzResizableDialog::OnCommand(wParam, lParam);
    }
};

// Changes the calling thread's own key table, which GetKeyState reads; 0x80 is the bit for a key
// held down. The table is read first so that the other keys keep their state.
void SetModifiers(bool bShift, bool bControl)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = bShift ? 0x80 : 0;
    keys[VK_CONTROL] = bControl ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class MnemonicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOuter = CreateShown(IDD_OUTER);
        ASSERT_TRUE(m_pOuter);
        m_pPage = CreateShown<CClickRecordingDialog>(IDD_MNEMONIC_PAGE, m_pOuter.get());
        ASSERT_TRUE(m_pPage);
        // The template creates plain system buttons; this turns them into toolkit buttons, and the
        // next line makes sure of it before any key is tried.
        SubclassChildControls(m_pPage->m_hWnd);
        ASSERT_TRUE(m_pPage->GetDlgItem(IDC_MNEMONIC_SAVE)->IsKindOf(RUNTIME_CLASS(CVzButton)));
        m_pPage->SetWindowPos(NULL, 10, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Focus is decided by GetFocus in these tests, which needs the dialog to be active.
        ASSERT_TRUE(WindowTest::Activate(m_pOuter->m_hWnd))
            << "the dialog did not become the foreground window";
    }
    void TearDown() override
    {
        // Clears modifiers that a test stopped halfway may have left, then closes the page before
        // the dialog that contains it.
        SetModifiers(false, false);
        m_pPage.reset();
        m_pOuter.reset();
    }
    // The key's press and release through the page's pre-translation; the answer to the press. The
    // characters the dialog manager makes of keys it passes on are dropped: its own mnemonic rules
    // are the system's, not the page's.
    bool Press(UINT nKey, bool bAlt)
    {
        // Bit 29 of a key message's lParam says that Alt is down; the scan code starts at bit 16
        // and the low word is the repeat count, here 1.
        const LPARAM lAlt = bAlt ? LPARAM(1) << 29 : 0;
        const LPARAM lScan = LPARAM(::MapVirtualKey(nKey, MAPVK_VK_TO_VSC)) << 16;
        MSG down = {::GetFocus(), UINT(bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN), nKey, lAlt | lScan | 1};
        const bool bTaken = m_pPage->PreTranslateMessage(&down) != FALSE;
        DropCharacters();
        // The focus is asked for again because the press may have moved it to another control.
        // 0xC0000001 sets bits 30 and 31, which mark a release of a key that was down.
        MSG up = {::GetFocus(), UINT(bAlt ? WM_SYSKEYUP : WM_KEYUP), nKey, lAlt | lScan | LPARAM(0xC0000001)};
        m_pPage->PreTranslateMessage(&up);
        DropCharacters();
        WindowTest::PumpUntilIdle();
        return bTaken;
    }
    static void DropCharacters()
    {
        MSG msg;
        // The range runs from WM_CHAR to WM_SYSDEADCHAR and so also takes out queued system key
        // messages, which lie between them. NULL covers all windows of this thread.
        while (::PeekMessage(&msg, NULL, WM_CHAR, WM_SYSDEADCHAR, PM_REMOVE))
            continue;
    }

    DialogPtr<> m_pOuter;
    DialogPtr<CClickRecordingDialog> m_pPage;
};

TEST_F(MnemonicsTest, ButtonMnemonicsWithoutAlt)
{
    // A key that is taken must focus the Save button and click it once; any other must leave focus
    // and clicks as they were.
    const struct
    {
        const char* name;
        UINT nFocus;
        UINT nKey;
        bool bAlt, bShift, bControl;
        bool bTaken;
    } rows[] = {
        {"S on a push button", IDC_MNEMONIC_OPEN, 'S', false, false, false, true},
        {"S on the list, which asks for characters", IDC_MNEMONIC_LIST, 'S', false, false, false, false},
        {"Alt+S on the list", IDC_MNEMONIC_LIST, 'S', true, false, false, true},
        {"Shift+S", IDC_MNEMONIC_OPEN, 'S', false, true, false, false},
        {"Ctrl+S", IDC_MNEMONIC_OPEN, 'S', false, false, true, false},
        {"a key no button marks", IDC_MNEMONIC_OPEN, 'X', false, false, false, false},
    };
    for (const auto& row : rows) {
        m_pPage->m_clicks.clear();
        m_pPage->GetDlgItem(row.nFocus)->SetFocus();
        SetModifiers(row.bShift, row.bControl);
        const bool bTaken = Press(row.nKey, row.bAlt);
        // Released before the checks, so that the simulated modifiers do not reach anything that
        // follows.
        SetModifiers(false, false);
        if (row.bTaken) {
            EXPECT_TRUE(bTaken) << row.name;
            EXPECT_EQ(::GetFocus(), m_pPage->GetDlgItem(IDC_MNEMONIC_SAVE)->m_hWnd) << row.name;
            EXPECT_EQ(m_pPage->m_clicks, std::vector<UINT>{IDC_MNEMONIC_SAVE}) << row.name;
        } else {
            // The answer to the press is not checked here, as the dialog manager may handle the
            // key in its own way; what counts is that no button reacted.
            EXPECT_EQ(::GetFocus(), m_pPage->GetDlgItem(row.nFocus)->m_hWnd) << row.name;
            EXPECT_TRUE(m_pPage->m_clicks.empty()) << row.name;
        }
    }
}

TEST(ScrollIntoView, FocusedControlOfAPageInAScrollContainerIsScrolledIntoView)
{
    DialogPtr<> pOuter = CreateShown(IDD_OUTER);
    ASSERT_TRUE(pOuter);
    ASSERT_TRUE(WindowTest::Activate(pOuter->m_hWnd)) << "the dialog did not become the foreground window";
    auto* pContainer = new CVzScrollContainerWnd;
    // The container deletes itself once its window is destroyed, so there is no delete here and
    // the pointer is dead after DestroyWindow.
    pContainer->m_dwContainerFlags |= CVzScrollContainerWnd::kDeleteAfterDestroy;
    ASSERT_TRUE(pContainer->Create(pOuter.get(), CRect(10, 30, 170, 130), 77));
    DialogPtr<> pPage = CreateShown(IDD_TALL_PAGE, pContainer);
    ASSERT_TRUE(pPage);
    pContainer->m_sizeContent = CSize(0, 0);
    CRect rcLayout;
    pContainer->CalcClientLayout(rcLayout, true, nullptr);
    ASSERT_TRUE(pContainer->IsScrollBarVisible(false)) << "the page is taller than the container";

    // The control and its scroll-bar-wide margin inside the container's client area (where the page
    // reaches that far: the bottom margin here); the margin is what a bar over the edge may cover, so the
    // control itself stays clear of the bars.
    const auto ControlInView = [&](UINT nId) {
        CRect rc;
        pPage->GetDlgItem(int(nId))->GetWindowRect(&rc);
        pContainer->ScreenToClient(&rc);
        CRect rcView;
        pContainer->GetClientLayoutRect(rcView);
        // PtInRect leaves out the right and bottom edges, so the last pixel inside, one less in
        // each direction, is the one tested.
        const bool bClearOfTheBars =
            rcView.PtInRect(rc.TopLeft()) && rcView.PtInRect(CPoint(rc.right - 1, rc.bottom - 1));
        // From here on the rectangle includes the margin below the control, and it is held against
        // the full client area, bars included.
        rc.bottom += ::GetSystemMetrics(SM_CYHSCROLL) + 2;
        CRect rcClient;
        pContainer->GetClientRect(&rcClient);
        return bClearOfTheBars && rcClient.PtInRect(rc.TopLeft()) &&
               rcClient.PtInRect(CPoint(rc.right - 1, rc.bottom - 1));
    };
    pPage->GetDlgItem(IDC_TALL_BOTTOM)->SetFocus();
    WindowTest::PumpUntilIdle();
    CPoint ptScroll;
    pContainer->GetScrollPosPoint(ptScroll);
    EXPECT_GT(ptScroll.y, 0);
    EXPECT_TRUE(ControlInView(IDC_TALL_BOTTOM));
    CRect rcBottom, rcClient;
    pPage->GetDlgItem(IDC_TALL_BOTTOM)->GetWindowRect(&rcBottom);
    pContainer->ScreenToClient(&rcBottom);
    pContainer->GetClientRect(&rcClient);
    // Equality and not just "in view": scrolling further than needed would leave the margin's end
    // above the client's bottom edge.
    EXPECT_EQ(rcBottom.bottom + ::GetSystemMetrics(SM_CYHSCROLL) + 2, rcClient.bottom)
        << "scrolled by the least amount that shows the margin";

    // The opposite direction: focus on the top control has to undo the scrolling completely.
    pPage->GetDlgItem(IDC_TALL_TOP)->SetFocus();
    WindowTest::PumpUntilIdle();
    pContainer->GetScrollPosPoint(ptScroll);
    EXPECT_EQ(ptScroll, CPoint(0, 0)) << "back to the top-left corner";
    // The page is released while its parent still exists; destroying the container first would
    // take the page's window with it.
    pPage.reset();
    pContainer->DestroyWindow();
}

} // namespace
