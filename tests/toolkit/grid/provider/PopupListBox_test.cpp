// The drop-down's pop-up list box: item records following the strings, disabled items that never
// become current, type-ahead, and a selection end reported exactly once through the hook or the
// registered messages.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/pickers/VzPopupInplaceListBox.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// Records the registered messages the list sends, and the cancel-mode messages its host gets.
class CRecordingWnd : public CWnd
{
public:
    std::vector<UINT> m_messages;
    int m_nCancelModes = 0;
    // Starts at -2 because -1 is a real report: a list that ends with no current item sends -1.
    int m_nLastIndex = -2;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CANCELMODE)
            ++m_nCancelModes;
        // 0xC000 to 0xFFFF is the range RegisterWindowMessage hands out, so every registered
        // message is recorded in order of arrival and answered with 0 here. WM_CANCELMODE is
        // counted too but still goes on to CWnd.
        if (message >= 0xC000 && message <= 0xFFFF) {
            m_messages.push_back(message);
            // Only for the two end messages is wParam read as a ListNotify. The index is copied
            // during the send and the pointer is not kept.
            if (message == CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK ||
                message == CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndCancel)
                m_nLastIndex = reinterpret_cast<CVzPopupInplaceListBox::ListNotify*>(wParam)->nIndex;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

bool MeasureSixteen(CVzPopupInplaceListBox&, LPVOID, LPMEASUREITEMSTRUCT pMeasure)
{
    pMeasure->itemHeight = 16;
    return true;
}

class PopupListBox : public testing::Test
{
protected:
    static constexpr DWORD kListStyle = 0x50200160;

    // One visible top-level window for the whole executable: making and destroying top-level windows
    // makes the system wait for the display.
    static CWnd* Stage()
    {
        static HWND s_hStage = nullptr;
        if (!s_hStage || !::IsWindow(s_hStage))
            s_hStage = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 450, 10,
                                         220, 220, nullptr, nullptr, nullptr, nullptr);
        // FromHandle may give a temporary wrapper that MFC deletes later, so callers use the
        // result at once and do not store it.
        return CWnd::FromHandle(s_hStage);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, _T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200),
                                    Stage(), 0));
        // The command target is a window apart from the host, so a test can tell which of the two
        // a message went to.
        ASSERT_TRUE(m_target.CreateEx(0, _T("STATIC"), _T(""), WS_CHILD, CRect(0, 0, 10, 10), Stage(), 0));
        // The fixture never deletes the list. Its window is a child of m_host and goes with it, so
        // a test must not use m_pList after destroying the host.
        m_pList = new CVzPopupInplaceListBox;
        // The hook has to be in place before Create and the first AddString, so that no item is
        // measured without it.
        m_pList->m_pMeasureItemHook = MeasureSixteen;
        m_pList->m_hWndCommandTarget = m_target.m_hWnd;
        m_pList->m_lNotifyParam = 77;
        ASSERT_TRUE(
            m_pList->Create(kListStyle, CRect(0, 0, 200, 200), &m_host, CVzPopupInplaceListBox::kControlId));
        // The tests rely on these positions: apple 0, Banana 1, cherry 2, blueberry 3, ~tilde 4.
        for (LPCTSTR pszText : {_T("apple"), _T("Banana"), _T("cherry"), _T("blueberry"), _T("~tilde")})
            m_pList->AddString(pszText);
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        // A test may have destroyed the host itself. The host goes before the target, so the list
        // inside it still has a living command target while it is destroyed.
        if (m_host.m_hWnd)
            m_host.DestroyWindow();
        if (m_target.m_hWnd)
            m_target.DestroyWindow();
        WindowTest::PumpUntilIdle();
    }
    // Static because the hook is a plain function without an object. SetUp does not clear it, so
    // each test that installs the hook clears it first.
    static std::vector<int> g_events;
    // The result tells the list whether the event was taken: with a cookie the hook claims it, and
    // the list then sends neither message nor cancel to the windows.
    static bool RecordEvent(CVzPopupInplaceListBox&, LPVOID pCookie, int nEvent)
    {
        g_events.push_back(nEvent);
        return pCookie != nullptr;
    }

    CRecordingWnd m_host, m_target;
    CVzPopupInplaceListBox* m_pList = nullptr;
};

std::vector<int> PopupListBox::g_events;

TEST_F(PopupListBox, RecordsFollowTheStringsAndDisabledItemsAreSkipped)
{
    CVzPopupInplaceListBox& list = *m_pList;
    list.EnableItem(1, false);
    list.SetItemTextColor(2, RGB(1, 2, 3));
    // Inserting at 0 pushes Banana from 1 to 2 and cherry from 2 to 3; the disabled flag and the
    // colour must be found at the new places.
    list.InsertString(0, _T("first"));
    EXPECT_FALSE(list.IsItemEnabled(2)) << "Banana's record moved with it";
    EXPECT_EQ(list.GetItemTextColor(3), RGB(1, 2, 3));
    EXPECT_FALSE(list.IsItemEnabled(99));
    list.DeleteString(0);
    EXPECT_FALSE(list.IsItemEnabled(1));

    struct Step
    {
        UINT nKey;
        int nExpected;
    };
    // Navigation and type-ahead from no current item: B finds blueberry (Banana is disabled).
    const Step steps[] = {{VK_HOME, 0}, {VK_DOWN, 2}, {VK_UP, 0}, {'B', 3},
                          {'B', 3},     {VK_END, 4},  {'A', 0},   {VK_NEXT, 4}};
    // Each step starts from the item the one before left. Down from 0 jumps over disabled Banana
    // to 2, and Up from 2 returns to 0. The second B searches round and ends on 3 again, the only
    // enabled match. Page Down from 0 reaches 4, since five items of 16 pixels fill just 80 of the
    // 200.
    for (const Step& step : steps) {
        list.HandleKey(step.nKey, 1, 0);
        EXPECT_EQ(list.GetCurSel(), step.nExpected) << "key " << step.nKey;
    }
    // A press on the disabled item changes nothing.
    CRect rcItem;
    // GetItemRect answers in client coordinates, as the mouse messages expect, and 4 pixels
    // inwards is well within a 16-pixel item.
    list.GetItemRect(1, &rcItem);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcItem.left + 4, rcItem.top + 4));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcItem.left + 4, rcItem.top + 4));
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_FALSE(list.HasEnded());
}

TEST_F(PopupListBox, OnlyTheFirstEndIsReportedAndGoesToTheCommandTarget)
{
    CVzPopupInplaceListBox& list = *m_pList;
    CRect rcItem;
    list.GetItemRect(2, &rcItem);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcItem.left + 4, rcItem.top + 4));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcItem.left + 4, rcItem.top + 4));
    EXPECT_TRUE(list.HasEnded());
    EXPECT_EQ(m_target.m_nLastIndex, 2);
    EXPECT_EQ(m_host.m_nCancelModes, 1) << "the host is closed once";
    // The count is taken after the OK. Escape, a cancel-mode message and the destruction of the
    // host then each try to end the list again, and none may add to it.
    const size_t nMessages = m_target.m_messages.size();
    list.HandleKey(VK_ESCAPE, 1, 0);
    list.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(m_target.m_messages.size(), nMessages) << "a cancel after OK reports nothing";
    m_host.DestroyWindow();
    EXPECT_EQ(m_target.m_messages.size(), nMessages);
}

TEST_F(PopupListBox, AHookThatTakesTheEndKeepsTheHostOpen)
{
    CVzPopupInplaceListBox& list = *m_pList;
    g_events.clear();
    list.m_pSelectionHook = RecordEvent;
    list.m_pSelectionCookie = this;
    m_target.m_messages.clear();
    // Down comes first so that there is a selection change to report before Enter ends the list.
    list.HandleKey(VK_DOWN, 1, 0);
    list.HandleKey(VK_RETURN, 1, 0);
    EXPECT_EQ(g_events,
              (std::vector<int>{CVzPopupInplaceListBox::kSelChange, CVzPopupInplaceListBox::kSelEndOK}));
    EXPECT_EQ(m_host.m_nCancelModes, 0);
    // Other registered messages may still arrive; just the two that match the events the hook took
    // are ruled out.
    for (const UINT nMessage : m_target.m_messages) {
        EXPECT_NE(nMessage, CVzPopupInplaceListBox::g_nMsgPopupListBoxSelChange);
        EXPECT_NE(nMessage, CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK);
    }
}

TEST_F(PopupListBox, AnEmptyListStillEndsAndADestroyedOneReportsOnce)
{
    CVzPopupInplaceListBox& list = *m_pList;
    list.ResetContent();
    EXPECT_FALSE(list.IsItemEnabled(0));
    // With no items Down has nothing to select, so Enter ends the list with index -1.
    list.HandleKey(VK_DOWN, 1, 0);
    list.HandleKey(VK_RETURN, 1, 0);
    EXPECT_EQ(m_target.m_nLastIndex, -1);

    // A second list whose window goes while its pop-up is tracked reports code 3 to its hook.
    auto* pOther = new CVzPopupInplaceListBox;
    pOther->m_pMeasureItemHook = MeasureSixteen;
    ASSERT_TRUE(pOther->Create(kListStyle, CRect(0, 0, 100, 100), &m_host, 1));
    g_events.clear();
    pOther->m_pSelectionHook = RecordEvent;
    // The single event expected below means that the cancel and the destruction together report
    // once, with no separate cancel event.
    pOther->OnSelEndCancel(true);
    pOther->DestroyWindow();
    EXPECT_EQ(g_events, (std::vector<int>{CVzPopupInplaceListBox::kDestroyedWhileTracked}));
}

} // namespace
