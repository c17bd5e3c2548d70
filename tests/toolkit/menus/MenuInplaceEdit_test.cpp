// In-place edit items: the field is created hidden with the menu, checks every change, commits on
// Enter (the menu then closes), and puts the bound text back on Escape.
#include "tests/toolkit/menus/MenuTestIds.h"
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/menus/edit/VzPopupMenuInplaceEdit.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// Index of the item that Open turns into an edit item. The tests pass the same index to
// GetItemRect, TrackItem and GetTrackedItem, so the loaded test menu must have an item there.
constexpr int kEditItem = 0;

// Accepts a new text that holds only the characters 0 to 9. An empty text passes, since the loop
// finds nothing to refuse; "427" passes and "42x" is refused at the x. The cookie must point to an
// int.
bool DigitsOnly(CEdit*, LPVOID pCookie, LPCTSTR, LPCTSTR lpszNew)
{
    // Counted before the check, so refused changes count as well.
    ++*static_cast<int*>(pCookie);
    for (; *lpszNew; ++lpszNew)
        if (*lpszNew < L'0' || *lpszNew > L'9')
            return false;
    return true;
}

// Refuses every change, even one that leaves the text as it was, which is what lets a test see a
// mere caret move refused.
bool RefuseAll(CEdit*, LPVOID pCookie, LPCTSTR, LPCTSTR)
{
    if (pCookie)
        ++*static_cast<int*>(pCookie);
    return false;
}

class MenuInplaceEditTest : public ::testing::Test
{
protected:
    // The application is active while its menus are open: a field taking the focus must not deactivate
    // it. One owner for the suite, brought to the foreground before each test.
    static void SetUpTestSuite()
    {
        s_hWndOwner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite() { ::DestroyWindow(s_hWndOwner); }

    void SetUp() override
    {
        ASSERT_NE(m_hWndOwner, nullptr);
        // A failed assertion in SetUp keeps the test body from running, so no test judges the
        // focus handling from an inactive application.
        ASSERT_TRUE(WindowTest::Activate(m_hWndOwner))
            << "the menu's owner did not become the foreground window";
    }
    void TearDown() override
    {
        // Closes a menu the test left open, as the Escape test does, and lets pending messages run
        // while m_strValue and m_nValidations, to which the item points, still exist.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }

    // A menu whose first item edits m_strValue, opened; answers the item's field.
    CEdit* Open(CVzPopupMenuWnd::MENUITEMDATA::ValidateProc pfnValidate)
    {
        // The fixture keeps a plain pointer and deletes nothing itself; the tests use it only
        // while the menu is open.
        m_pMenu = new CVzPopupMenuWnd;
        if (!MenuTest::LoadTestMenuUnbound(*m_pMenu, m_hWndOwner))
            return nullptr;
        CVzPopupMenuWnd::MENUITEMDATA& item = m_pMenu->ItemGetInfo(kEditItem);
        // The item edits the fixture's own string, so a commit shows up in m_strValue. The binding
        // has to be complete before the menu opens, because the field is created along with it.
        item.m_pBoundValue = &m_strValue;
        item.m_nEditWidth = 60;
        item.m_pfnValidate = pfnValidate;
        item.m_pHandlerCookie = &m_nValidations;
        // Measuring comes after the edit width is set and before the layout, so that the layout
        // works with a size that takes the field into account.
        item.MeasureItem();
        m_pMenu->RelayoutMenuTree();
        if (!m_pMenu->TrackPopupMenuEx(0, 100, 100))
            return nullptr;
        // Read only now, since the item has no field window before the menu is open.
        return static_cast<CEdit*>(m_pMenu->ItemGetInfo(kEditItem).m_pInplaceEdit);
    }
    CString Text(CEdit* pEdit)
    {
        CString strText;
        pEdit->GetWindowText(strText);
        return strText;
    }

    static HWND s_hWndOwner;
    // Copied when the fixture object is made, which is after SetUpTestSuite has run; null here
    // therefore means that the owner window could not be created.
    HWND m_hWndOwner = s_hWndOwner;
    CVzPopupMenuWnd* m_pMenu = nullptr;
    CString m_strValue = L"42";
    int m_nValidations = 0;
};

HWND MenuInplaceEditTest::s_hWndOwner = nullptr;

} // namespace

TEST_F(MenuInplaceEditTest, TheFieldIsCreatedHiddenAndChecksEveryChange)
{
    CEdit* pEdit = Open(DigitsOnly);
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pEdit->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(pEdit->IsWindowVisible());
    EXPECT_EQ(Text(pEdit), CString(L"42"));
    RECT rcEdit, rcItem;
    pEdit->GetWindowRect(&rcEdit);
    ASSERT_TRUE(m_pMenu->GetItemRect(kEditItem, rcItem, true));
    // GetWindowRect answered screen coordinates, so the item's client rectangle is converted
    // before the two are compared.
    m_pMenu->ClientToScreen(&rcItem);
    EXPECT_EQ(rcEdit.right, rcItem.right - 1) << "the field sits at the item's end";
    EXPECT_EQ(rcEdit.right - rcEdit.left, 60);

    // With the caret behind "42", a typed x would give "42x", which DigitsOnly refuses, while 7
    // gives "427".
    pEdit->SetSel(2, 2);
    pEdit->SendMessage(WM_CHAR, 'x', 1);
    EXPECT_EQ(Text(pEdit), CString(L"42")) << "a refused change is undone";
    pEdit->SendMessage(WM_CHAR, '7', 1);
    EXPECT_EQ(Text(pEdit), CString(L"427"));
    EXPECT_GE(m_nValidations, 2);

    // Delete with an empty selection takes the character after the caret; at the end nothing.
    pEdit->SetSel(0, 0);
    // The caret stands before the 4 of "427", so the validation is offered "27" and accepts it.
    pEdit->SendMessage(CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection);
    EXPECT_EQ(Text(pEdit), CString(L"27"));
    pEdit->SetSel(2, 2);
    pEdit->SendMessage(CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection);
    EXPECT_EQ(Text(pEdit), CString(L"27"));

    // Sent rather than posted, so the commit can be checked as soon as the call returns; the
    // closing is checked only after the pump.
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(m_strValue, CString(L"27")) << "Enter commits into the bound text";
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "and the menu closes";
}

TEST_F(MenuInplaceEditTest, EnterWithARefusingValidationCommitsNothingButCloses)
{
    CEdit* pEdit = Open(RefuseAll);
    ASSERT_NE(pEdit, nullptr);
    // A text other than the bound one, so that a commit despite the refusal would show as "99" in
    // m_strValue.
    pEdit->SetWindowText(L"99");
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(m_strValue, CString(L"42"));
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MenuInplaceEditTest, EscapeAndFocusLossPutTheBoundTextBackAndKeepTheItem)
{
    CEdit* pEdit = Open(nullptr);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SendMessage(CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection);
    EXPECT_EQ(Text(pEdit), CString(L"42")) << "without a validation Delete does nothing";
    // Makes the item the tracked one, so that the check on GetTrackedItem can tell whether leaving
    // the field gave it up.
    m_pMenu->TrackItem(kEditItem, false, false, false, false);
    // The field starts hidden; it is shown by hand here, without activation, so that its hiding
    // can be seen below.
    pEdit->ShowWindow(SW_SHOWNA);
    pEdit->SetWindowText(L"1000");
    // Escape and the loss of focus follow each other directly, so the checks below hold for the
    // state after both and not for either alone.
    pEdit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    pEdit->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(Text(pEdit), CString(L"42"));
    EXPECT_FALSE(pEdit->IsWindowVisible());
    EXPECT_EQ(m_pMenu->GetTrackedItem(), kEditItem);
    EXPECT_EQ(m_strValue, CString(L"42"));
    EXPECT_EQ(pEdit->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pEdit->GetSafeHwnd()), 0), 0)
        << "no context menu in the field";
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MenuInplaceEditTest, KeysThatLeaveTheTextAsItWasAreCheckedTooAndARefusalKeepsTheSelection)
{
    CEdit* pEdit = Open(RefuseAll);
    ASSERT_NE(pEdit, nullptr);
    struct Case
    {
        const char* what;
        UINT message;
        WPARAM wParam;
        int nSelStart, nSelEnd;
    };
    const Case cases[] = {
        {"a caret move", WM_KEYDOWN, VK_LEFT, 1, 2},
        {"Home", WM_KEYDOWN, VK_HOME, 2, 2},
        {"Delete at the end", CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection, 0, 2, 2}};
    for (const Case& c : cases) {
        pEdit->SetSel(c.nSelStart, c.nSelEnd);
        // The count is compared with its value just before the message, so validations from
        // opening the menu, from SetSel or from an earlier case do not matter.
        const int nBefore = m_nValidations;
        pEdit->SendMessage(c.message, c.wParam, 1);
        EXPECT_EQ(m_nValidations, nBefore + 1) << c.what << " reaches the validation";
        int nStart = -1, nEnd = -1;
        pEdit->GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, c.nSelStart) << c.what << ": the refusal puts the selection back";
        EXPECT_EQ(nEnd, c.nSelEnd) << c.what;
        EXPECT_EQ(Text(pEdit), CString(L"42")) << c.what;
    }
}
