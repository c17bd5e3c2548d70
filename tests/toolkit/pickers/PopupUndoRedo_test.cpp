// The undo/redo drop-down opened for real: the selection is always a run from the top that follows
// the pointer and the keys, the caption counts it, a click performs the run, a held press outside the
// list scrolls it, and a picture of the open pop-up.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/pickers/VzPopupUndoRedoListBox.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <vector>

namespace {

using namespace PickerTest;

constexpr int kActionCount = 30, kItemHeight = 18, kVisibleItems = 8;
constexpr POINT kAway = {700, 560};

struct Recorder
{
    std::vector<int> events;
    int nSelectedAtEnd = -1;
};

bool FillActions(CVzPopupInplaceListBox& list, LPVOID)
{
    for (int i = 1; i <= kActionCount; ++i) {
        CString strText;
        strText.Format(_T("Typing \"value %d\""), kActionCount + 1 - i);
        list.AddString(strText);
    }
    list.SetSel(0);
    return true;
}

bool MeasureAction(CVzPopupInplaceListBox&, LPVOID, LPMEASUREITEMSTRUCT pMeasure)
{
    pMeasure->itemHeight = kItemHeight;
    return true;
}

bool RecordSelection(CVzPopupInplaceListBox& list, LPVOID pCookie, int nEvent)
{
    auto& recorder = *static_cast<Recorder*>(pCookie);
    if (nEvent != CVzPopupInplaceListBox::kSelChange) {
        recorder.events.push_back(nEvent);
        recorder.nSelectedAtEnd = list.GetSelCount();
    }
    return false;
}

class PopupUndoRedo : public ::testing::Test
{
protected:
    CVzPopupUndoRedoMenuWnd* Open()
    {
        // A pointer left over the place where the list opens would select a run of its own.
        MoveTo(kAway);
        auto* pMenu = new CVzPopupUndoRedoMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
        pMenu->m_pInitContentHook = FillActions;
        pMenu->m_pMeasureItemHook = MeasureAction;
        pMenu->m_pDrawItemHook = DrawPlainEntry;
        pMenu->m_pSelectionHook = RecordSelection;
        pMenu->m_pSelectionCookie = &m_recorder;
        pMenu->m_sizeControl = {200, kItemHeight * kVisibleItems};
        EXPECT_TRUE(pMenu->TrackPopupMenuEx(0, 60, 60));
        WindowTest::PumpUntilIdle();
        PopupSteps::WaitForOpeningMenus();
        return pMenu;
    }
    static CVzPopupUndoRedoListBox* List(CVzPopupUndoRedoMenuWnd* pMenu)
    {
        return dynamic_cast<CVzPopupUndoRedoListBox*>(pMenu->GetListBox());
    }
    static bool IsOpen() { return CVzPopupMenuWnd::stat_IsTopMenuOpen(); }

    CSession m_session;
    Recorder m_recorder;
};

TEST_F(PopupUndoRedo, ThePointerSelectsARunFromTheTopAndAClickPerformsIt)
{
    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pMenu->GetActionCount(), 1) << "the count starts from the owner's selection";

    // Over the fifth action: five selected, the caption says so.
    MoveTo(EntryCenter(*pList, 2));
    MoveTo(EntryCenter(*pList, 4));
    EXPECT_EQ(pList->GetSelCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(pList->GetSel(i), 0) << "item " << i;
    EXPECT_EQ(pMenu->GetActionCount(), 5);
    EXPECT_EQ(pMenu->GetCaptionText(), CString(_T("Undo 5 Actions")));
    // Back up to the second: the run shortens.
    MoveTo(EntryCenter(*pList, 1));
    EXPECT_EQ(pList->GetSelCount(), 2);
    EXPECT_EQ(pList->GetSel(4), 0);

    Click(EntryCenter(*pList, 3));
    EXPECT_EQ(m_recorder.events, std::vector<int>{CVzPopupInplaceListBox::kSelEndOK});
    EXPECT_EQ(m_recorder.nSelectedAtEnd, 4);
    EXPECT_FALSE(IsOpen());
}

// A move the menu catches and hands over runs the selection to the item under it.
TEST_F(PopupUndoRedo, AHandedOverMoveRunsTheSelectionToTheItemUnderIt)
{
    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    CRect rcItem;
    ASSERT_NE(pList->GetItemRect(3, rcItem), LB_ERR);
    bool bPassOn = true;
    CVzPopupControlMenuWnd::ControlInputRetranslateData move;
    move.nKind = CVzPopupControlMenuWnd::ControlInputRetranslateData::kMouseMove;
    move.nMessageOrFlags = WM_MOUSEMOVE;
    move.x = rcItem.CenterPoint().x;
    move.y = rcItem.CenterPoint().y;
    move.pbPassOn = &bPassOn;
    EXPECT_EQ(pList->SendMessage(CVzPopupControlMenuWnd::g_nMsgControlInputRetranslate,
                                 reinterpret_cast<WPARAM>(&move), 0),
              1);
    EXPECT_FALSE(bPassOn);
    EXPECT_EQ(pList->GetSelCount(), 4);
    EXPECT_EQ(pMenu->GetActionCount(), 4);
    Keys({VK_ESCAPE});
}

TEST_F(PopupUndoRedo, KeysMoveTheRunAndNeverEmptyIt)
{
    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    struct Step
    {
        WORD nKey;
        int nSelected;
        int nTop;
    };
    // The list shows eight actions: the bottom item is the first one not wholly visible.
    const Step steps[] = {
        {VK_DOWN, 2, 0},  {VK_DOWN, 3, 0},  {VK_UP, 2, 0},
        {VK_UP, 1, 0},    {VK_UP, 1, 0},    {VK_NEXT, 8, 0},
        {VK_NEXT, 15, 7}, {VK_PRIOR, 8, 7}, {VK_END, kActionCount, kActionCount - kVisibleItems},
        {VK_HOME, 1, 0},
    };
    for (const Step& step : steps) {
        Keys({step.nKey});
        EXPECT_EQ(pList->GetSelCount(), step.nSelected) << "key " << step.nKey;
        EXPECT_GT(pList->GetSel(step.nSelected - 1), 0) << "the run ends at " << step.nSelected - 1;
        EXPECT_EQ(pList->GetTopIndex(), step.nTop) << "key " << step.nKey;
        EXPECT_EQ(pMenu->GetActionCount(), step.nSelected);
    }
    Keys({VK_ESCAPE});
    EXPECT_FALSE(IsOpen());
    // Escape closes the menu itself; the list goes while still tracked, which is not a choice.
    EXPECT_EQ(m_recorder.events, std::vector<int>{CVzPopupInplaceListBox::kDestroyedWhileTracked});
}

// While a menu's opening animation runs, keys, moves and clicks are swallowed before they reach the list.
TEST_F(PopupUndoRedo, InputWaitsForAnOpeningAnimation)
{
    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    // Its own animation has ended: only the site's record holds the input back.
    CVzPopupMenuWnd::GetSite().SetAnimatingMenu(pMenu);
    const POINT ptFourth = EntryCenter(*pList, 3);
    PopupSteps::SendKeysNow({VK_DOWN});
    WindowTest::QueueMouse(ptFourth, 0);
    WindowTest::QueueMouse(ptFourth, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(ptFourth, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pList->GetSelCount(), 1);
    EXPECT_TRUE(IsOpen()) << "the click performed the run";
    EXPECT_TRUE(m_recorder.events.empty());
    CVzPopupMenuWnd::GetSite().SetAnimatingMenu(nullptr);
    Keys({VK_DOWN});
    EXPECT_EQ(pList->GetSelCount(), 2);
    Keys({VK_ESCAPE});
}

// Shift or Control held with a run key moves the run as the key alone does.
TEST_F(PopupUndoRedo, RunKeysMoveTheRunWithShiftOrControlDown)
{
    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    const struct
    {
        WORD nModifier, nKey;
        int nSelected;
    } steps[] = {{VK_SHIFT, VK_DOWN, 2}, {VK_CONTROL, VK_END, kActionCount}, {VK_SHIFT, VK_HOME, 1}};
    for (const auto& step : steps) {
        INPUT inputs[4] = {};
        const WORD keys[4] = {step.nModifier, step.nKey, step.nKey, step.nModifier};
        for (int i = 0; i < 4; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = keys[i];
            inputs[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
        }
        ::SendInput(4, inputs, sizeof(INPUT));
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(IsOpen()) << "modifier " << step.nModifier << ", key " << step.nKey;
        EXPECT_EQ(pList->GetSelCount(), step.nSelected) << "modifier " << step.nModifier << ", key " << step.nKey;
    }
    Keys({VK_ESCAPE});
}

TEST_F(PopupUndoRedo, APressHeldOutsideScrollsTheRunAndItsTimersStepByDistance)
{
    const struct
    {
        int nDistance;
        UINT nPeriod;
    } periods[] = {{0, 500}, {9, 500}, {10, 300}, {25, 200}, {39, 100}, {40, 50}, {400, 50}};
    for (const auto& row : periods)
        EXPECT_EQ(CVzPopupUndoRedoListBox::stat_GetScrollPeriod(row.nDistance), row.nPeriod) << row.nDistance;

    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    CRect rcList;
    pList->GetWindowRect(rcList);
    const POINT ptFirst = EntryCenter(*pList, 0);
    MoveTo(ptFirst);
    Press(ptFirst);
    // Only the direction the pointer lies in scrolls, at the period for its distance; a pointer that
    // jumps from one side to the other leaves no timer of the old side running.
    const struct
    {
        LONG y;
        UINT nUp, nDown;
    } places[] = {{rcList.top - 45, 50, 0}, {rcList.top - 15, 300, 0}, {rcList.bottom + 5, 0, 500},
                  {rcList.top - 2, 500, 0}, {ptFirst.y, 0, 0},         {rcList.bottom + 25, 0, 200}};
    for (const auto& place : places) {
        MoveTo({ptFirst.x, place.y});
        EXPECT_EQ(pList->GetScrollTimerPeriod(CVzPopupUndoRedoListBox::kTimerScrollUp), place.nUp) << place.y;
        EXPECT_EQ(pList->GetScrollTimerPeriod(CVzPopupUndoRedoListBox::kTimerScrollDown), place.nDown)
            << place.y;
    }
    pList->SendMessage(WM_VSCROLL, SB_TOP);
    // Held below the list: each step of the down timer scrolls by one and runs the selection to the
    // item after the one cut by the bottom edge.
    // The real timer may already have stepped while the pointer moved there.
    MoveTo({ptFirst.x, rcList.bottom + 30});
    const int nTop = pList->GetTopIndex();
    for (int i = 0; i < 3; ++i)
        pList->SendMessage(WM_TIMER, CVzPopupUndoRedoListBox::kTimerScrollDown);
    EXPECT_EQ(pList->GetTopIndex(), nTop + 3);
    EXPECT_EQ(pList->GetSelCount(), pList->GetTopIndex() + kVisibleItems);
    // Held above it: the up timer shortens the run back to the top and no further.
    MoveTo({ptFirst.x, rcList.top - 5});
    for (int i = 0; i < 10; ++i)
        pList->SendMessage(WM_TIMER, CVzPopupUndoRedoListBox::kTimerScrollUp);
    EXPECT_EQ(pList->GetTopIndex(), 0);
    EXPECT_EQ(pList->GetSelCount(), 1);
    EXPECT_TRUE(IsOpen());
    Release({ptFirst.x, rcList.top - 5});
    EXPECT_EQ(m_recorder.events, std::vector<int>{CVzPopupInplaceListBox::kSelEndOK});
    EXPECT_EQ(m_recorder.nSelectedAtEnd, 1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PopupUndoRedo, ScrollingByTheBarRunsTheSelectionToWhatShows)
{
    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    struct Step
    {
        WPARAM nCode;
        int nTop;
        int nSelected;
    };
    // Down runs the selection to the item cut by the bottom edge, up back to the top item.
    const Step steps[] = {{SB_LINEDOWN, 1, kVisibleItems + 1},
                          {SB_PAGEDOWN, 1 + kVisibleItems, 2 * kVisibleItems + 1},
                          {SB_LINEUP, kVisibleItems, kVisibleItems + 1},
                          {SB_TOP, 0, 1}};
    for (const Step& step : steps) {
        pList->SendMessage(WM_VSCROLL, step.nCode);
        EXPECT_EQ(pList->GetTopIndex(), step.nTop) << "code " << step.nCode;
        EXPECT_EQ(pList->GetSelCount(), step.nSelected) << "code " << step.nCode;
        EXPECT_EQ(pMenu->GetActionCount(), step.nSelected);
    }
    Keys({VK_ESCAPE});
}

TEST_F(PopupUndoRedo, ACaptionHookReplacesTheTextAndAPictureShowsTheCaption)
{
    CVzPopupUndoRedoMenuWnd* pMenu = Open();
    CVzPopupUndoRedoListBox* pList = List(pMenu);
    ASSERT_NE(pList, nullptr);
    MoveTo(EntryCenter(*pList, 2));
    // The caption line stands under the list, as wide as it.
    CRect rcList, rcMenu;
    pList->GetWindowRect(rcList);
    pMenu->GetWindowRect(rcMenu);
    CRect rcCaption = pMenu->GetCaptionRect();
    pMenu->ClientToScreen(rcCaption);
    EXPECT_EQ(rcCaption.top, rcList.bottom);
    EXPECT_EQ(rcCaption.Width(), rcList.Width());
    EXPECT_EQ(rcCaption.Height(), CVzPopupUndoRedoMenuWnd::kCaptionHeight);
    EXPECT_LE(rcCaption.bottom, rcMenu.bottom);
    EXPECT_TRUE(WritePicture(rcMenu, "undo_redo_list"));

    pMenu->m_pCaptionHook = [](CString& strText, CVzPopupUndoRedoMenuWnd& menu, LPVOID) {
        strText.Format(_T("Redo %d"), menu.GetActionCount());
        return true;
    };
    EXPECT_EQ(pMenu->GetCaptionText(), CString(_T("Redo 3")));
    Keys({VK_ESCAPE});
    EXPECT_FALSE(IsOpen());
}

} // namespace
