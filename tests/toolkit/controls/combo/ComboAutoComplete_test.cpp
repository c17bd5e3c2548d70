// Inline completion of the edit part and the autocomplete pop-up list.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/docking/VzDraggingStates.h"

#include "toolkit/controls/combo/VzComboBoxFilterPopupListBox.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

#include <string>

using namespace ComboTest;

namespace {

// Types into the edit part of a combo and reads back what the completion made of it: the text and
// selection for inline completion, the entries and visibility of the list for the pop-up. A new
// combo completes inline until UsePopup swaps its option bits, which has to happen before the
// typing. MakeWithPopup does this and types a "z", so the pop-up tests start with the list
// showing. Keys and mouse messages then go to the edit or the list, and some tests read the screen
// to judge the painting.
class ComboAutoCompleteTest : public ComboFixture
{
protected:
    static std::pair<int, int> EditSelection(CVzComboBox& combo)
    {
        // The start of the selection is in the low word and its end in the high word. After "ma"
        // became "Mango" the pair is {2, 5}: the added tail is selected, so the next character
        // typed replaces it.
        const DWORD dwSel = combo.GetEditSel();
        return {LOWORD(dwSel), HIWORD(dwSel)};
    }
    static std::vector<CString> PopupEntries(CVzComboBoxBase& combo)
    {
        std::vector<CString> entries;
        CVzComboBoxFilterPopupListBox* pPopup = combo.GetFilterPopup();
        // A combo that has no pop-up yet gives an empty vector, the same as a pop-up without
        // entries.
        for (int i = 0; pPopup != nullptr && i < pPopup->GetCount(); ++i) {
            CString strEntry;
            pPopup->GetText(i, strEntry);
            entries.push_back(strEntry);
        }
        return entries;
    }
    // A combo with the pop-up list instead of inline completion, focused, "z" typed.
    CVzComboBox& MakeWithPopup(std::initializer_list<LPCTSTR> items)
    {
        CVzComboBox& combo = Make(CBS_DROPDOWN, items);
        UsePopup(combo);
        combo.GetEditCtrl()->SetFocus();
        // The callers pass at least one item that begins with z, as the pop-up shows only when
        // something matches.
        TypeChars(*combo.GetEditCtrl(), _T("z"));
        return combo;
    }
    static void UsePopup(CVzComboBoxBase& combo)
    {
        // Both bits change together, so only one kind of completion is on; the other options stay.
        // The cast narrows the int that the bit operations give.
        combo.m_nOptions = BYTE((combo.m_nOptions | CVzComboBoxBase::kOptFilterPopup) &
                                ~CVzComboBoxBase::kOptInlineComplete);
    }
    static bool PopupShown(CVzComboBoxBase& combo)
    {
        // A pop-up that was hidden may still exist, so the pointer alone does not tell whether it
        // shows.
        return combo.GetFilterPopup() != nullptr && combo.GetFilterPopup()->IsWindowVisible();
    }
};

TEST_F(ComboAutoCompleteTest, TypingCompletesWithTheFirstMatchingItem)
{
    const struct
    {
        const char* name;
        bool bCaseSensitive;
        LPCTSTR typed;
        LPCTSTR expected;
        // With a match the selection runs from the end of the typed part to the end of the text.
        // Without one it is empty and stands at the end, as {2, 2} after "zz".
        std::pair<int, int> selection;
    } rows[] = {
        {"case-insensitive takes the first", false, _T("ma"), _T("Mango"), {2, 5}},
        {"case-sensitive takes the exact prefix", true, _T("ma"), _T("mango"), {2, 5}},
        {"no match keeps the text", false, _T("zz"), _T("zz"), {2, 2}},
        {"case-sensitive without exact prefix", true, _T("MAN"), _T("MAN"), {3, 3}},
    };
    for (const auto& row : rows) {
        // Each row gets a combo of its own, so the case-sensitive bit set for one row does not
        // reach the next.
        CVzComboBox& combo = Make(CBS_DROPDOWN, {_T("Apple"), _T("Mango"), _T("mango")});
        if (row.bCaseSensitive)
            combo.m_nOptions |= CVzComboBoxBase::kOptCaseSensitive;
        CWnd* pEdit = combo.GetEditCtrl();
        ASSERT_NE(pEdit, nullptr);
        TypeChars(*pEdit, row.typed);
        // Completion puts in the item's own spelling: "ma" turns into "Mango" with its capital
        // when case does not count.
        EXPECT_EQ(TextOf(combo), std::wstring(row.expected)) << row.name;
        EXPECT_EQ(EditSelection(combo), row.selection) << row.name;
    }
}

TEST_F(ComboAutoCompleteTest, DeleteAndPasteAreNotCompleted)
{
    CVzComboBox& combo = Make(CBS_DROPDOWN, {_T("Apple"), _T("Apricot")});
    CWnd* pEdit = combo.GetEditCtrl();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetFocus();
    TypeChars(*pEdit, _T("ap"));
    ASSERT_EQ(TextOf(combo), L"Apple");
    // Delete removes the completed tail; what is left is not completed again.
    PostKey(pEdit->m_hWnd, VK_DELETE);
    // The capital A shows that the completion had already replaced the typed "ap" by the item's
    // spelling before Delete took "ple" away.
    EXPECT_EQ(TextOf(combo), L"Ap");
    // After any other key typing completes again.
    PostKey(pEdit->m_hWnd, VK_SHIFT);
    TypeChars(*pEdit, _T("r"));
    // "Apr" fits only Apricot, and its tail "icot" is left selected for the WM_CLEAR that follows.
    EXPECT_EQ(TextOf(combo), L"Apricot");
    // Clearing the completed tail through the clipboard commands is not completed either.
    pEdit->SendMessage(WM_CLEAR);
    // The queue is emptied before the check, so that a completion still waiting in it would show
    // up in the text.
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(TextOf(combo), L"Apr");
}

TEST_F(ComboAutoCompleteTest, PopupOffersItemsPastAddressPrefixes)
{
    const struct
    {
        LPCTSTR typed;
        std::vector<CString> expected;
    } rows[] = {
        {_T("zeb"), {_T("http://www.zebra.org"), _T("Zebra")}},
        {_T("www."), {}},
        {_T("ftp"), {}},
        {_T("fil"), {_T("file-server")}},
    };
    for (const auto& row : rows) {
        CVzComboBox& combo =
            Make(CBS_DROPDOWN, {_T("http://www.zebra.org"), _T("Zebra"), _T("ftp://zoo"), _T("file-server")});
        UsePopup(combo);
        TypeChars(*combo.GetEditCtrl(), row.typed);
        // The typed text is converted to narrow characters so that the failure message prints it
        // as text.
        EXPECT_EQ(PopupEntries(combo), row.expected) << CStringA(row.typed).GetString();
        EXPECT_EQ(PopupShown(combo), !row.expected.empty()) << CStringA(row.typed).GetString();
    }
}

TEST_F(ComboAutoCompleteTest, ReturnAcceptsTheFirstEntryAndEscapeRemembersTheSize)
{
    CVzComboBox& combo = MakeWithPopup({_T("Apple"), _T("Zebra"), _T("Zest")});
    CWnd* pEdit = combo.GetEditCtrl();
    ASSERT_TRUE(PopupShown(combo));
    CRect rcCombo, rcPopup;
    combo.GetWindowRect(&rcCombo);
    combo.GetFilterPopup()->GetWindowRect(&rcPopup);
    // The pop-up hangs directly under the combo, with both left edges in line.
    EXPECT_EQ(rcPopup.TopLeft(), CPoint(rcCombo.left, rcCombo.bottom));
    // The list is as wide as the combo, and its height is 200 * 2 / 3 = 133.3, cut to 133.
    EXPECT_EQ(rcPopup.Width(), 200);
    EXPECT_EQ(rcPopup.Height(), 133); // two thirds of the combo's width

    // Escape hides it; a changed size is remembered for the next showing.
    combo.GetFilterPopup()->SetWindowPos(NULL, 0, 0, 180, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostKey(pEdit->m_hWnd, VK_ESCAPE);
    EXPECT_FALSE(PopupShown(combo));
    // The "e" makes the text "ze", which still matches two items. The list therefore comes back,
    // now in the size it had when Escape hid it and not in the 200 by 133 of its first showing.
    TypeChars(*pEdit, _T("e"));
    ASSERT_TRUE(PopupShown(combo));
    combo.GetFilterPopup()->GetWindowRect(&rcPopup);
    EXPECT_EQ(rcPopup.Size(), CSize(180, 90));
    EXPECT_EQ(PopupEntries(combo), (std::vector<CString>{_T("Zebra"), _T("Zest")}));

    // The codes from the typing are dropped, so that only what Return sends is compared.
    Host().codes.clear();
    PostKey(pEdit->m_hWnd, VK_RETURN);
    EXPECT_FALSE(PopupShown(combo));
    // No entry was picked in the list, so Return takes its first one. Entry 0 of the list is item
    // 1 of the combo, because Apple did not match.
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(TextOf(combo), L"Zebra");
    EXPECT_EQ(SelectionCodes(), (std::vector<UINT>{CBN_SELENDOK}));
}

TEST_F(ComboAutoCompleteTest, ArrowKeysMoveThePopupAndOutsideEventsHideIt)
{
    CVzComboBox& combo = MakeWithPopup({_T("Apple"), _T("Zebra"), _T("Zest")});
    CWnd* pEdit = combo.GetEditCtrl();
    ASSERT_TRUE(PopupShown(combo));
    PostKey(pEdit->m_hWnd, VK_DOWN);
    PostKey(pEdit->m_hWnd, VK_DOWN);
    // The first Down selects entry 0 and the second entry 1. The combo follows at once with its
    // own index, 2, since Apple comes before the two matches.
    EXPECT_EQ(combo.GetFilterPopup()->GetCurSel(), 1);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_TRUE(PopupShown(combo));
    // A message to the combo's parent such as a cancelled mode takes the pop-up away. The combo watches
    // the thread's window-procedure calls only while its pop-up shows, and again when it shows again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_NE(combo.GetHookSpyMask() & CVzHookSpy::kCallWndProc, 0u) << round;
        Host().SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(PopupShown(combo)) << round;
        EXPECT_EQ(combo.GetHookSpyMask() & CVzHookSpy::kCallWndProc, 0u) << round;
        // The arrow keys chose an item before the first round, so the edit is emptied to make the
        // typed "z" the whole text to match.
        pEdit->SetWindowText(_T(""));
        TypeChars(*pEdit, _T("z"));
        ASSERT_TRUE(PopupShown(combo)) << round;
    }
}

TEST_F(ComboAutoCompleteTest, AnOpenToolkitMenuHidesThePopup)
{
    CVzComboBox& combo = MakeWithPopup({_T("Zebra"), _T("Zest")});
    ASSERT_TRUE(PopupShown(combo));
    // WM_NULL asks the combo for nothing. It only gives it a message to handle, so if the pop-up
    // goes, the state around the combo is the reason.
    combo.SendMessage(WM_NULL);
    EXPECT_TRUE(PopupShown(combo)) << "an ordinary message leaves it";
    CVzPopupMenuWnd* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(Host().m_hWnd));
    ASSERT_TRUE(pMenu->ItemInsertSpecial(1, -1, _T("Item")));
    // The call returns while the menu is still open, so the next message finds the combo with an
    // open menu.
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, 100, 100));
    combo.SendMessage(WM_NULL);
    EXPECT_FALSE(PopupShown(combo));
    // The menu is closed here so that it does not stay open into the next test.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
}

TEST_F(ComboAutoCompleteTest, AControlBarBeingDraggedHidesThePopup)
{
    CVzComboBox& combo = MakeWithPopup({_T("Zebra"), _T("Zest")});
    ASSERT_TRUE(PopupShown(combo));
    // The drag's record names the bar being dragged while the drag runs.
    CVzControlBar bar;
    // This record is shared with the toolkit and is not a copy: what is written here is what
    // stat_GetDraggingBar reads. The bar needs no window for this, its address is enough.
    CVzControlBar::InternalDraggingState_t& dragging = VzDragging::Previous();
    dragging.SetEmpty(false);
    dragging.m_pDraggedBar = &bar;
    ASSERT_EQ(CVzControlBar::stat_GetDraggingBar(), &bar);
    combo.SendMessage(WM_NULL);
    // The record points at a local bar, so it is emptied before that bar goes out of scope.
    // Resetting it ahead of the expectation leaves it clean whatever the result.
    dragging.SetEmpty();
    dragging.m_pDraggedBar = nullptr;
    EXPECT_FALSE(PopupShown(combo));
}

TEST_F(ComboAutoCompleteTest, PictureOfThePopupWithItsGrip)
{
    CVzComboBox& combo = MakeWithPopup({_T("Zebra"), _T("Zest"), _T("Zinc")});
    ASSERT_TRUE(PopupShown(combo));
    CWnd* pPopup = combo.GetFilterPopup();
    // RDW_UPDATENOW has the list painted before the call returns, so the capture does not depend
    // on a paint message still in the queue.
    pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    // The screen is read: what the display still has to carry out of the pop-up's showing and
    // painting must be done first.
    WindowTest::WaitForQuietDisplay();
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcPopup, capture));
    // The grip's lines stand out from the band's background in the bottom-right corner.
    const COLORREF clrBand = capture.Pixel(3, capture.nHeight - 4);
    // The search covers the last 12 columns and rows without the outermost one of each, 11 by 11
    // pixels in all.
    int nGripPixels = 0;
    for (int y = capture.nHeight - 12; y < capture.nHeight - 1; ++y)
        for (int x = capture.nWidth - 12; x < capture.nWidth - 1; ++x)
            nGripPixels += capture.Pixel(x, y) != clrBand ? 1 : 0;
    EXPECT_GT(nGripPixels, 0);
    // The last entry's text stays in its row although its background runs down to the band.
    RECT rcLast = {};
    // The list answers in client coordinates; entry 2 is the last of the three.
    pPopup->SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rcLast));
    CRect rcClient;
    pPopup->GetClientRect(&rcClient);
    pPopup->ClientToScreen(&rcClient);
    // The capture begins at the window's top left corner, so client positions need this offset
    // before they index its pixels.
    const CPoint ptOffset = rcClient.TopLeft() - rcPopup.TopLeft();
    // Everything from the bottom of the last row to the bottom of the client area has to have the
    // colour of the client area's bottom left pixel. A text placed in the middle of the stretched
    // background would reach in there and be counted.
    int nTextBelowRow = 0;
    for (int y = ptOffset.y + rcLast.bottom; y < ptOffset.y + rcClient.Height(); ++y)
        for (int x = ptOffset.x; x < ptOffset.x + rcClient.Width(); ++x)
            nTextBelowRow +=
                capture.Pixel(x, y) != capture.Pixel(ptOffset.x, ptOffset.y + rcClient.Height() - 1);
    EXPECT_EQ(nTextBelowRow, 0);
    // The picture is for looking at; the checks above work on the capture itself.
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/combo_autocomplete_popup.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
}

// With both scroll bars shown, the square between them is painted in the band's colour too. The list
// stands alone here: the combo's own pop-up has no horizontal bar, and its toolkit bars would cover
// the corner.
TEST_F(ComboAutoCompleteTest, TheCornerBetweenBothScrollBarsTakesTheBandsColour)
{
    CVzComboBox& combo = Make(CBS_DROPDOWN);
    // The list gets the combo only as the source of its colours and settings; its window is
    // created by the test and not by the combo.
    CVzComboBoxFilterPopupListBox list(&combo);
    ASSERT_TRUE(
        list.CreateEx(WS_EX_TOPMOST, _T("LISTBOX"), _T(""),
                      WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                      CRect(40, 40, 200, 160), nullptr, 0));
    // Thirty rows are more than a window 120 high can show, and the extent of 2000 is far wider
    // than its 160, so both bars are needed.
    for (int i = 0; i < 30; ++i)
        list.AddString(_T("Zone"));
    list.SetHorizontalExtent(2000);
    list.ShowWindow(SW_SHOWNOACTIVATE);
    // A list box drops the style of a scroll bar it does not need. Without both bars there is no
    // corner, and the capture would show something else.
    ASSERT_EQ(list.GetStyle() & (WS_HSCROLL | WS_VSCROLL), DWORD(WS_HSCROLL | WS_VSCROLL));
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    WindowTest::WaitForQuietDisplay();
    CRect rcClient;
    list.GetClientRect(&rcClient);
    list.ClientToScreen(&rcClient);
    // The corner starts where the client area ends and is as wide as the vertical bar and as high
    // as the horizontal one.
    const CRect rcCorner(rcClient.BottomRight(),
                         CSize(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)));
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcCorner, capture));
    const COLORREF clrBand = combo.GetBridgePaintManager()->ColorByIndex(5, &combo);
    int nOther = 0;
    for (int y = 0; y < capture.nHeight; ++y)
        for (int x = 0; x < capture.nWidth; ++x)
            nOther += capture.Pixel(x, y) != clrBand ? 1 : 0;
    EXPECT_EQ(nOther, 0);
    CRect rcList;
    list.GetWindowRect(&rcList);
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcList, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/combo_popup_scroll_corner.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    // The list is a local object, so its window is destroyed while the object and the combo it
    // refers to still exist.
    list.DestroyWindow();
}

TEST_F(ComboAutoCompleteTest, PopupMouseChoosesOnReleaseButNeverADisabledEntry)
{
    CVzComboBox& combo = MakeWithPopup({_T("Zebra"), _T("Zest")});
    // The flag is cleared in the combo's record after the pop-up was filled, so the list has to
    // consult the record at the time of the click.
    combo.GetItemRecord(0)->m_nFlags &= BYTE(~CVzComboBoxBase::LB_ITEM::kEnabled);
    CVzComboBoxFilterPopupListBox* pPopup = combo.GetFilterPopup();
    ASSERT_TRUE(PopupShown(combo));
    CRect rcFirst, rcSecond;
    pPopup->GetItemRect(0, &rcFirst);
    pPopup->GetItemRect(1, &rcSecond);

    // No button press comes before the release, so the release alone makes the choice. The point
    // lies a few pixels inside the row.
    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcFirst.left + 5, rcFirst.top + 2));
    EXPECT_TRUE(PopupShown(combo));
    EXPECT_EQ(combo.GetCurSel(), -1);

    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcSecond.left + 5, rcSecond.top + 2));
    EXPECT_FALSE(PopupShown(combo));
    EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST_F(ComboAutoCompleteTest, PopupHotTracksEveryEntryAndItsKeysSkipDisabledOnes)
{
    CVzComboBox& combo = MakeWithPopup({_T("Zebra"), _T("Zest"), _T("Zinc"), _T("Zone")});
    // Entries 1 and 3 are disabled, which leaves 0 and 2 for the keys.
    for (int nItem : {1, 3})
        combo.GetItemRecord(nItem)->m_nFlags &= BYTE(~CVzComboBoxBase::LB_ITEM::kEnabled);
    CVzComboBoxFilterPopupListBox* pPopup = combo.GetFilterPopup();
    ASSERT_TRUE(PopupShown(combo));
    ASSERT_EQ(::GetActiveWindow(), Host().m_hWnd) << "hot tracking follows the active window's tree";
    CRect rcDisabled;
    pPopup->GetItemRect(1, &rcDisabled);
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcDisabled.left + 5, rcDisabled.top + 2));
    EXPECT_EQ(pPopup->GetCurSel(), 1) << "a move selects a disabled entry too";
    EXPECT_EQ(combo.GetCurSel(), -1) << "the combo's own selection waits for a choice";

    // Down from 0 passes entry 1 and reaches 2; Down from 2 finds only the disabled entry 3 and
    // stays. End gives 2 for the same reason. With nothing selected, Right goes to the first
    // enabled entry and Left to the last.
    const struct
    {
        int nFrom;
        UINT nKey;
        int nExpected;
    } rows[] = {
        {-1, VK_HOME, 0}, {-1, VK_END, 2},  {2, VK_PRIOR, 0}, {0, VK_NEXT, 2},  {0, VK_DOWN, 2},
        {2, VK_UP, 0},    {-1, VK_RIGHT, 0}, {-1, VK_LEFT, 2}, {2, VK_DOWN, 2}, {0, VK_UP, 0},
    };
    for (const auto& row : rows) {
        // The start is set anew for each row, with -1 for no selection, so the rows do not depend
        // on each other.
        pPopup->SetCurSel(row.nFrom);
        pPopup->SendMessage(WM_KEYDOWN, row.nKey, 0);
        EXPECT_EQ(pPopup->GetCurSel(), row.nExpected) << "from " << row.nFrom << " key " << row.nKey;
    }
}

TEST_F(ComboAutoCompleteTest, DraggingTheCornerResizesDownToTheMinimum)
{
    CVzComboBox& combo = MakeWithPopup({_T("Zebra")});
    CVzComboBoxFilterPopupListBox* pPopup = combo.GetFilterPopup();
    ASSERT_TRUE(PopupShown(combo));
    CRect rcWindow;
    pPopup->GetWindowRect(&rcWindow);
    // The point lies 3 pixels inside the corner. It is then turned into client coordinates, which
    // both the hit test and the mouse messages take.
    CPoint ptCorner(rcWindow.right - 3, rcWindow.bottom - 3);
    pPopup->ScreenToClient(&ptCorner);
    EXPECT_EQ(pPopup->HitTestSizingZone(ptCorner), UINT(HTBOTTOMRIGHT));

    pPopup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCorner.x, ptCorner.y));
    pPopup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptCorner.x + 30, ptCorner.y + 20));
    CRect rcGrown;
    pPopup->GetWindowRect(&rcGrown);
    // The size follows the pointer's movement exactly: 30 to the right and 20 down add 30 and 20.
    EXPECT_EQ(rcGrown.Size(), rcWindow.Size() + CSize(30, 20));
    // Leftwards the width follows down to a client x of 41, then stops.
    pPopup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(45, ptCorner.y + 20));
    CRect rcShrunk;
    pPopup->GetWindowRect(&rcShrunk);
    // The pointer went from ptCorner.x + 30 to 45, and the width loses just that distance.
    EXPECT_EQ(rcShrunk.Width(), rcGrown.Width() - (ptCorner.x + 30 - 45));
    // A move to 10 is beyond the limit and changes nothing: the width stays as it was for 45 and
    // is not brought down to what 41 would give.
    pPopup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, ptCorner.y + 20));
    CRect rcStopped;
    pPopup->GetWindowRect(&rcStopped);
    EXPECT_EQ(rcStopped.Width(), rcShrunk.Width());
    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, ptCorner.y + 20));
    // The drag held the mouse capture; the release has to give it back, or later clicks would go
    // on reaching the list.
    EXPECT_NE(::GetCapture(), pPopup->m_hWnd);
}

} // namespace

namespace {

CRect ScreenRectOf(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

TEST_F(ComboAutoCompleteTest, PopupScrollsWithAToolkitBar)
{
    std::vector<CString> items;
    // All forty names begin with Z, so each one is an entry and the list is longer than its
    // window.
    for (int i = 0; i < 40; ++i) {
        CString strItem;
        strItem.Format(_T("Zone %02d"), i);
        items.push_back(strItem);
    }
    CVzComboBox& combo = Make(CBS_DROPDOWN);
    for (const CString& strItem : items)
        combo.AddString(strItem);
    UsePopup(combo);
    // Activated before the pop-up shows: a host activated later would come up over it.
    ASSERT_TRUE(WindowTest::Activate(Host().m_hWnd));
    combo.GetEditCtrl()->SetFocus();
    TypeChars(*combo.GetEditCtrl(), _T("z"));
    ASSERT_TRUE(PopupShown(combo));
    WindowTest::PumpUntilIdle();
    // The cast succeeds only if the combo created its list inside the wrapper that replaces the
    // system's scroll bars, which is what gives access to the bar.
    auto* pPopup = dynamic_cast<CVzNCSB<CVzComboBoxFilterPopupListBox>*>(combo.GetFilterPopup());
    ASSERT_NE(pPopup, nullptr);
    CVzNCSB_ScrollContainer* pBar =
        pPopup->GetNcScrollPart(CVzNCSB<CVzComboBoxFilterPopupListBox>::kPartVertBar);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    CRect rcClient, rcBar;
    pPopup->GetClientRect(&rcClient);
    pPopup->ClientToScreen(&rcClient);
    pBar->GetWindowRect(&rcBar);
    // Both rectangles are in screen coordinates. The bar begins exactly where the client area
    // ends, so it covers none of the entries.
    EXPECT_EQ(rcBar.left, rcClient.right);
    EXPECT_EQ(rcBar.top, rcClient.top);
    // The entries of a combo without CBS_AUTOHSCROLL show their texts: the first row holds dark pixels.
    ::RedrawWindow(pPopup->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(pPopup->m_hWnd, capture));
    CRect rcEntry;
    pPopup->GetItemRect(0, &rcEntry);
    // The item's rectangle is moved from client coordinates to those of the capture, which begins
    // at the window's corner.
    rcEntry.OffsetRect(rcClient.TopLeft() - ScreenRectOf(pPopup->m_hWnd).TopLeft());
    // A red part below 128 counts as dark. Asking for more than 10 such pixels keeps a few stray
    // ones from passing as text.
    int nDark = 0;
    for (int y = rcEntry.top; y < rcEntry.bottom; ++y)
        for (int x = rcEntry.left; x < rcEntry.right; ++x)
            nDark += GetRValue(capture.Pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(nDark, 10) << "the entry's text is painted";
    // The bar's pop-up does not take the activation from the dialog that holds the combo.
    EXPECT_EQ(pBar->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(pPopup->m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

} // namespace

namespace {

// CountPopupDrawItems is a plain function with no object behind it, so the procedure it replaced
// and its count are kept here.
WNDPROC g_pfnPopupProc = nullptr;
int g_nPopupDrawItems = 0;

// Counts the message and then hands it on, so the list still paints as usual while it is watched.
LRESULT CALLBACK CountPopupDrawItems(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM)
        ++g_nPopupDrawItems;
    return ::CallWindowProc(g_pfnPopupProc, hWnd, message, wParam, lParam);
}

TEST_F(ComboAutoCompleteTest, PopupPaintsEachEntryInSightThroughADrawItemMessageToItself)
{
    CVzComboBox& combo = Make(CBS_DROPDOWN);
    for (int i = 0; i < 40; ++i) {
        CString strItem;
        strItem.Format(_T("Zone %02d"), i);
        combo.AddString(strItem);
    }
    UsePopup(combo);
    combo.GetEditCtrl()->SetFocus();
    TypeChars(*combo.GetEditCtrl(), _T("z"));
    ASSERT_TRUE(PopupShown(combo));
    CListBox* pPopup = combo.GetFilterPopup();
    CRect rcClient;
    pPopup->GetClientRect(&rcClient);
    // An entry counts as in sight when its top is above the bottom of the client area, so a last
    // row that is cut off counts too.
    int nInSight = 0;
    for (CRect rcEntry; nInSight < pPopup->GetCount(); ++nInSight)
        if (pPopup->GetItemRect(nInSight, &rcEntry) == LB_ERR || rcEntry.top >= rcClient.bottom)
            break;
    ASSERT_LT(nInSight, 40) << "the list must reach below its window for the test to mean anything";
    // The procedure is put in only after the list has shown, which keeps the painting of its first
    // appearance out of the count.
    g_pfnPopupProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
        pPopup->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountPopupDrawItems)));
    // The redraw that follows paints before it returns, so the count is complete when the old
    // procedure is put back.
    g_nPopupDrawItems = 0;
    ::RedrawWindow(pPopup->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ::SetWindowLongPtr(pPopup->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnPopupProc));
    // Equality rules out both an entry painted twice and a message for one below the window.
    EXPECT_EQ(g_nPopupDrawItems, nInSight);
}

} // namespace
