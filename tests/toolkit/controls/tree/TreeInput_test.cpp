/*
 * Exercises how the tree control answers mouse, keyboard, timer and cursor input, and checks the
 * caret, the selection, expansion, check states and the notifications that reach the parent
 * window. The tree is created and focused before each test, then filled with items whose handles
 * the input helpers aim at. Where a test needs other window styles it destroys that tree, creates
 * a new one and, if keys or clicks follow, focuses it again. The parent records what it receives
 * and can be given answers in advance, so a test sets the answer first, sends the input and then
 * reads both sides.
 */
#include "tests/toolkit/controls/tree/TreeTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using TreeTest::TreeFixture;
using Tree = CVzTreeCtrl;
using Record = CVzTreeCtrl::TREEITEMINFO_t;

namespace {

class TreeInputTest : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a test can rely on a
        // live window.
        ASSERT_TRUE(CreateTree());
        Focus();
    }

    // Roots A, B, C, D, E.
    void AddRoots()
    {
        for (LPCWSTR text : {L"A", L"B", L"C", L"D", L"E"})
            items.push_back(Add(text));
    }

    // Handles in insertion order, so index 0 is A and index 4 is E. They die with their items:
    // whoever empties the tree must clear this vector before calling AddRoots again, or the
    // indexes would still lead to the old handles.
    std::vector<HTREEITEM> items;
};

} // namespace

TEST_F(TreeInputTest, ClickSelectsOnPressAndAReleaseOnAnotherItemDoesNothing)
{
    AddRoots();
    // The press alone must select A. The release lands on B, so a control that selected on release
    // would show "B" here, and one that counted the release as a click of its own would report two
    // NM_CLICKs.
    Press(items[0], Tree::partLabel, WM_LBUTTONDOWN, MK_LBUTTON);
    Press(items[1], Tree::partLabel, WM_LBUTTONUP);
    EXPECT_EQ(Selection(), "A");
    EXPECT_EQ(tree.GetCaretItem(), items[0]);
    EXPECT_EQ(parent.Count(NM_CLICK), 1);
    ASSERT_FALSE(parent.delayedFocus.empty());
    EXPECT_EQ(parent.delayedFocus.back(), 3) << "a caret moved by the user";

    Click(items[2], Tree::partLabel);
    EXPECT_EQ(Selection(), "C") << "a single selection moves";
    Click(items[3], Tree::partRight);
    EXPECT_EQ(Selection(), "C") << "the right remainder selects only with full-row selection";

    // A nonzero answer to NM_CLICK means the parent has dealt with the click. C is still selected
    // from before, so an unchanged "C" shows that the click on E went no further.
    parent.clickAnswer = 1;
    Click(items[4], Tree::partLabel);
    EXPECT_EQ(Selection(), "C") << "a parent that handles NM_CLICK ends the click";

    // The timer message is sent by hand, so the delayed notification arrives at once and the test
    // need not wait for a real timer. Its value changes from 3 to 0 between the two checks.
    tree.SendMessage(WM_TIMER, Tree::kTimerDelayedFocus);
    ASSERT_FALSE(parent.delayedFocus.empty());
    EXPECT_EQ(parent.delayedFocus.back(), 0) << "the caret rested on its item";
}

TEST_F(TreeInputTest, CtrlClickTogglesWithoutMovingTheSelectionAway)
{
    tree.m_dwTreeStyle |= Tree::kStyleMultiSelect | Tree::kStyleCtrlToggle;
    AddRoots();
    Click(items[0], Tree::partLabel);
    Click(items[1], Tree::partLabel, MK_CONTROL);
    EXPECT_EQ(Selection(), "A B");
    // Ctrl on a selected item takes it out again: "A B" becomes "B". The caret goes with the click
    // and not with the selection, so it ends on an item that is no longer selected.
    Click(items[0], Tree::partLabel, MK_CONTROL);
    EXPECT_EQ(Selection(), "B");
    EXPECT_EQ(tree.GetCaretItem(), items[0]) << "the caret stays on the deselected item";
}

TEST_F(TreeInputTest, ShiftClickSelectsFromTheAnchor)
{
    // Both rows run the same clicks from anchor B. Shift on D gives B to D. Shift on A then gives
    // the range A to B: with plain multi-selection it is added to the old range, making "A B C D",
    // while with the Ctrl-toggle style it replaces that range, leaving "A B".
    struct Case
    {
        const char* name;
        DWORD style;
        // Down and up mean the direction from the anchor, first to D below it and then to A above
        // it, not the mouse button.
        const char* afterDown;
        const char* afterUp;
    } cases[] = {
        {"extending", Tree::kStyleMultiSelect, "B C D", "A B C D"},
        {"with Ctrl toggling the old range goes", Tree::kStyleMultiSelect | Tree::kStyleCtrlToggle, "B C D",
         "A B"},
    };
    for (const Case& row : cases) {
        // The rows share one window. Items and handles are thrown away together, and the style is
        // assigned rather than added to, so that no bit of the previous row carries over.
        tree.DeleteAllItems();
        items.clear();
        tree.m_dwTreeStyle = row.style;
        AddRoots();
        Click(items[1], Tree::partLabel);
        Click(items[3], Tree::partLabel, MK_SHIFT);
        EXPECT_EQ(Selection(), row.afterDown) << row.name;
        Click(items[0], Tree::partLabel, MK_SHIFT);
        EXPECT_EQ(Selection(), row.afterUp) << row.name;
        EXPECT_EQ(tree.GetSelectionAnchor(), items[1]) << row.name << ": Shift leaves the anchor";
    }
}

TEST_F(TreeInputTest, ASingleSelectionClearsEveryOtherSelectedItem)
{
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a), b = Add(L"B"), b1 = Add(L"B1", b);
    // B1 sits in a collapsed parent where no click can reach it, so it is marked through the
    // model. Clearing must therefore walk hidden items as well as the visible rows.
    tree.MarkItemSelected(b1, true);
    Click(b, Tree::partLabel);
    EXPECT_EQ(Selection(), "B") << "also an item hidden in a collapsed parent";
    tree.Expand(a, TVE_EXPAND);
    // The second half covers the opposite nesting: A1 is selected first, then its parent. A
    // clearing walk that stopped at the newly selected A would leave A1 selected below it.
    Click(a1, Tree::partLabel);
    Click(a, Tree::partLabel);
    EXPECT_EQ(Selection(), "A") << "also an item nested inside the newly selected one";
}

TEST_F(TreeInputTest, CollapsingAroundTheCaretMovesItToTheCollapsedItem)
{
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a);
    Add(L"B");
    tree.Expand(a, TVE_EXPAND);
    Click(a1, Tree::partLabel);
    // Drops what the setup and the first click reported, so the counts below belong to the
    // collapse alone.
    parent.notices.clear();
    // The collapse would hide A1, which holds both caret and selection. Both have to move to A,
    // since otherwise keys would act on an item the user cannot see.
    Press(a, Tree::partButton, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_FALSE(tree.IsItemExpanded(a));
    EXPECT_EQ(tree.GetCaretItem(), a);
    EXPECT_EQ(Selection(), "A");
    EXPECT_EQ(parent.Count(TVN_ITEMEXPANDINGW), 1);
    EXPECT_EQ(parent.Count(TVN_ITEMEXPANDEDW), 1);

    // A is collapsed at this point, so the next press on its button asks to expand it. The answer
    // 1 to the expanding notice refuses that.
    parent.expandingAnswer = 1;
    Press(a, Tree::partButton, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_FALSE(tree.IsItemExpanded(a)) << "the parent vetoed the expansion";
}

TEST_F(TreeInputTest, CheckBoxesToggleOnReleaseOfEnabledItems)
{
    // Each row gets a new item whose state starts at 0. The three-state box runs 0, 1, 2 and back
    // to 0; a radio button stays at 1 however often it is clicked, because a click never clears
    // it.
    struct Case
    {
        const char* name;
        int kind;
        bool disabled;
        std::vector<int> states; // after each click
    } cases[] = {
        {"check box", Tree::checkBox, false, {1, 0, 1}},
        {"three-state", Tree::checkThreeState, false, {1, 2, 0}},
        {"disabled three-state", Tree::checkThreeState, true, {0, 0, 0}},
        {"radio", Tree::checkRadio, false, {1, 1, 1}},
    };
    for (const Case& row : cases) {
        const HTREEITEM item = Add(L"Item");
        Record& info = Info(item);
        info.m_nCheckKind = row.kind;
        info.SetFlag(Record::kDisabled, row.disabled);
        for (int expected : row.states) {
            Click(item, Tree::partCheck);
            EXPECT_EQ(Info(item).m_nCheckState, expected) << row.name;
        }
        // A press without its release must leave the state of the third click in place. The
        // release follows after the check, so the next row does not start in the middle of a
        // click.
        Press(item, Tree::partCheck, WM_LBUTTONDOWN, MK_LBUTTON);
        EXPECT_EQ(Info(item).m_nCheckState, row.states.back()) << row.name << ": a press changes nothing";
        Press(item, Tree::partCheck, WM_LBUTTONUP);
        tree.DeleteItem(item);
    }
}

TEST_F(TreeInputTest, WithFullRowSelectionTheCaretItemsCheckBoxTogglesInsteadOfStartingAnEdit)
{
    tree.DestroyWindow();
    // These styles are chosen when the window is created, hence the new tree. Destroying the old
    // one also loses the focus, which has to be set again.
    ASSERT_TRUE(CreateTree(kBaseStyle | TVS_FULLROWSELECT | TVS_EDITLABELS));
    Focus();
    const HTREEITEM item = Add(L"Option");
    Info(item).m_nCheckKind = Tree::checkBox;
    // The caret must already be on the item: a click on the caret item is the one that can start a
    // label edit. Without this line the first click would merely move the caret there and miss the
    // case.
    tree.FocusItem(item, true, true, false);
    Click(item, Tree::partCheck);
    EXPECT_EQ(Info(item).m_nCheckState, 1);
    Click(item, Tree::partCheck);
    EXPECT_EQ(Info(item).m_nCheckState, 0);
}

TEST_F(TreeInputTest, SingleExpandOpensTheClickedItemAndAPressOnTheCaretToggles)
{
    tree.DestroyWindow();
    ASSERT_TRUE(CreateTree(kBaseStyle | TVS_SINGLEEXPAND));
    Focus();
    const HTREEITEM a = Add(L"A"), b = Add(L"B");
    Add(L"A1", a);
    Add(L"B1", b);
    // The first click brings the caret to A and opens it. The second finds the caret already there
    // and closes it again.
    Click(a, Tree::partLabel);
    EXPECT_TRUE(tree.IsItemExpanded(a)) << "the caret's item opens";
    Click(a, Tree::partLabel);
    EXPECT_FALSE(tree.IsItemExpanded(a)) << "a press on the caret toggles";
    // B has never been opened, so a double click that toggled as it does in other modes would
    // leave it expanded.
    Press(b, Tree::partLabel, WM_LBUTTONDBLCLK, MK_LBUTTON);
    EXPECT_FALSE(tree.IsItemExpanded(b)) << "double clicks do not toggle in this mode";
}

TEST_F(TreeInputTest, RadioGroupResetStopsAtAnotherGroupText)
{
    const HTREEITEM group = Add(L"Group");
    std::vector<HTREEITEM> radios;
    for (LPCWSTR text : {L"r1", L"r2", L"other", L"r3", L"r4"}) {
        const HTREEITEM item = Add(text, group);
        Info(item).m_nCheckKind = Tree::checkRadio;
        // The radios form two runs of "g" with one "h" between them. Equal text is not enough to
        // share a group; the items must also follow each other without a different text in
        // between.
        Info(item).m_strRadioGroup = std::wstring(text) == L"other" ? L"h" : L"g";
        radios.push_back(item);
    }
    // The radios must be visible before a click can land on them.
    tree.Expand(group, TVE_EXPAND);
    // States are set directly to start from 10110 in the order r1, r2, other, r3, r4. Clicking r2
    // clears r1 and stops at "other", giving 01110. Clicking r4 then clears r3 and stops there
    // too, giving 01101.
    Info(radios[0]).m_nCheckState = 1;
    Info(radios[3]).m_nCheckState = 1;
    Info(radios[2]).m_nCheckState = 1;
    Click(radios[1], Tree::partCheck);
    std::string states;
    for (HTREEITEM item : radios)
        states += char('0' + Info(item).m_nCheckState);
    EXPECT_EQ(states, "01110") << "r1 reset; the run after \"other\" is its own group";
    Click(radios[4], Tree::partCheck);
    states.clear();
    for (HTREEITEM item : radios)
        states += char('0' + Info(item).m_nCheckState);
    EXPECT_EQ(states, "01101");
}

TEST_F(TreeInputTest, KeysMoveTheCaretAndExtendTheSelection)
{
    tree.m_dwTreeStyle |= Tree::kStyleMultiSelect;
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a), b = Add(L"B"), c = Add(L"C"), d = Add(L"D");
    Info(c).SetFlag(Record::kDisabled, true);
    Click(a, Tree::partLabel);
    // The steps form one sequence: each starts from the caret, selection, anchor and expansion the
    // one before it left, so a step inserted or moved changes the expectations after it.
    struct Step
    {
        // Keys held together; the last one is the key under test and those before it are
        // modifiers.
        std::vector<WORD> keys;
        HTREEITEM caret;
        const char* selection;
    } steps[] = {
        {{VK_DOWN}, b, "B"},
        {{VK_DOWN}, d, "D"}, // C is disabled
        {{VK_HOME}, a, "A"},
        {{VK_RIGHT}, a, "A"},               // expands
        {{VK_RIGHT}, a1, "A1"},             // into the first child
        {{VK_SHIFT, VK_DOWN}, b, "A1 B"},   // extends from the anchor A1
        {{VK_SHIFT, VK_END}, d, "A1 B D"},  // the disabled C stays out
        {{VK_CONTROL, VK_UP}, b, "A1 B D"}, // the caret alone
        {{VK_BACK}, b, "A1 B D"},           // a root has no parent
        {{VK_END}, d, "D"},
        {{VK_LEFT}, d, "D"}, // no parent, nothing expanded
    };
    for (const Step& step : steps) {
        Chord(step.keys);
        EXPECT_EQ(tree.GetCaretItem(), step.caret) << "after key " << step.keys.back();
        EXPECT_EQ(Selection(), step.selection) << "after key " << step.keys.back();
    }
    EXPECT_TRUE(tree.IsItemExpanded(a));
    // The table ends with the caret on D, so it is put on A1 by hand. The first Left goes up to
    // the parent, the second, now on an expanded item, collapses it.
    tree.FocusItem(a1, true, true, false);
    Chord({VK_LEFT});
    EXPECT_EQ(tree.GetCaretItem(), a);
    Chord({VK_LEFT});
    EXPECT_FALSE(tree.IsItemExpanded(a));
    // Eleven steps and two Left keys make 13 chords. The test asks for at least that many, which
    // leaves room for notices about the modifier keys.
    EXPECT_GE(parent.Count(NM_KEYDOWN), 13);
}

// Left and Right give the caret to a parent or first child that may take it, selected exclusively, as
// Backspace does: a disabled one too when disabled items take the caret.
TEST_F(TreeInputTest, LeftAndRightSelectTheDisabledItemTheyGiveTheCaretTo)
{
    tree.m_dwTreeStyle |= Tree::kStyleCaretOnDisabled;
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a);
    Info(a).SetFlag(Record::kDisabled, true);
    Info(a1).SetFlag(Record::kDisabled, true);
    tree.Expand(a, TVE_EXPAND);
    tree.FocusItem(a1, true, true, false);
    Chord({VK_LEFT});
    EXPECT_EQ(tree.GetCaretItem(), a);
    EXPECT_EQ(Selection(), "A");
    // A is still expanded, so Right goes straight to its child. On a collapsed item the same key
    // would expand it and leave the caret where it is.
    Chord({VK_RIGHT});
    EXPECT_EQ(tree.GetCaretItem(), a1);
    EXPECT_EQ(Selection(), "A1");
}

TEST_F(TreeInputTest, SpaceChangesChecksAlsoOfDisabledItemsAndArrowsCheckRadios)
{
    const HTREEITEM box = Add(L"box"), r1 = Add(L"r1"), r2 = Add(L"r2");
    Info(box).m_nCheckKind = Tree::checkThreeState;
    Info(box).SetFlag(Record::kDisabled, true);
    // Without this style the caret could not rest on the disabled box, and Space would have
    // nothing to act on. The mouse, in contrast, leaves a disabled box unchanged.
    tree.m_dwTreeStyle |= Tree::kStyleCaretOnDisabled;
    for (HTREEITEM radio : {r1, r2})
        Info(radio).m_nCheckKind = Tree::checkRadio;
    tree.FocusItem(box, false, true, false);
    Chord({VK_SPACE});
    Chord({VK_SPACE});
    EXPECT_EQ(Info(box).m_nCheckState, 2) << "the keyboard cycles a disabled three-state box";
    // Moving the caret onto a radio button with an arrow checks it. Both radios keep their default
    // group text and so share a group, which is why r2 clears r1 on the next key.
    Chord({VK_DOWN});
    EXPECT_EQ(Info(r1).m_nCheckState, 1);
    Chord({VK_DOWN});
    EXPECT_EQ(Info(r1).m_nCheckState, 0);
    EXPECT_EQ(Info(r2).m_nCheckState, 1);
    Chord({VK_SPACE});
    EXPECT_EQ(Info(r2).m_nCheckState, 1) << "Space leaves radio buttons alone";
}

TEST_F(TreeInputTest, TypingALetterSelectsTheItemTheSearchFinds)
{
    AddRoots();
    tree.FocusItem(items[0], true, true, false);
    // The virtual-key code of a letter is its capital character, so 'D' serves as the key itself.
    Chord({'D'});
    EXPECT_EQ(tree.GetCaretItem(), items[3]);
    EXPECT_EQ(Selection(), "D");
}

TEST_F(TreeInputTest, EnterAndEscapeReachTheTopLevelWindow)
{
    AddRoots();
    tree.FocusItem(items[0], true, true, false);
    Chord({VK_RETURN});
    Chord({VK_ESCAPE});
    EXPECT_EQ(parent.commands, (std::vector<WORD>{IDOK, IDCANCEL}));
    parent.commands.clear();
    // Shift+Enter must not be passed on as IDOK. The list was emptied first, so anything found in
    // it comes from this chord.
    Chord({VK_SHIFT, VK_RETURN});
    EXPECT_TRUE(parent.commands.empty()) << "not with a modifier";
}

TEST_F(TreeInputTest, RightClickAsksForOneContextMenu)
{
    AddRoots();
    // The native control clears a drop highlight only while some item has the caret.
    Click(items[0], Tree::partLabel);
    // Pressed and released on C while the caret stays on A. The later context-menu key opens for
    // A, which shows that a right click does not take the caret along.
    Press(items[2], Tree::partLabel, WM_RBUTTONDOWN, MK_RBUTTON);
    Press(items[2], Tree::partLabel, WM_RBUTTONUP);
    ASSERT_EQ(tree.contextMenus.size(), 1u);
    EXPECT_EQ(tree.contextMenus[0].first, items[2]);
    EXPECT_EQ(tree.contextMenus[0].second, Tree::kHitLabel);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr) << "the drop highlight is only for the menu's time";
    EXPECT_EQ(parent.Count(NM_RCLICK), 1);
    Chord({VK_APPS});
    ASSERT_EQ(tree.contextMenus.size(), 2u);
    EXPECT_EQ(tree.contextMenus[1].first, items[0]) << "the context-menu key opens it for the caret item";
}

TEST_F(TreeInputTest, DraggingAPressedItemStartsADrag)
{
    AddRoots();
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit of a key's byte marks it as held. Sent mouse messages do not change this state,
    // so the test sets it for the press to look like a button that stays down.
    keys[VK_LBUTTON] |= 0x80;
    ::SetKeyboardState(keys);
    const CPoint start = PartCentre(items[1], Tree::partLabel);
    // Posted before the press is sent, so the move already waits in the queue when the control
    // handles the press. Forty pixels each way are far beyond the usual drag threshold of a few
    // pixels.
    tree.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 40, start.y + 40));
    Press(items[1], Tree::partLabel, WM_LBUTTONDOWN, MK_LBUTTON);
    // The button has to be let go in the key state as well; otherwise the plain click further down
    // would still look like a held one.
    keys[VK_LBUTTON] &= ~0x80;
    ::SetKeyboardState(keys);
    ASSERT_EQ(parent.Count(TVN_BEGINDRAGW), 1);
    EXPECT_EQ(parent.Last(TVN_BEGINDRAGW)->item, items[1]);
    EXPECT_EQ(parent.Last(TVN_BEGINDRAGW)->text, L"B");
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);

    Click(items[2], Tree::partLabel);
    EXPECT_EQ(parent.Count(TVN_BEGINDRAGW), 1) << "a click without the button held starts nothing";
}

TEST_F(TreeInputTest, WithFullRowSelectionAReleaseOnTheExpandButtonSelectsTheItem)
{
    // The same click on B's expand button, with and without full-row selection. The press expands
    // B in both cases; the release then selects B with the style, and without it leaves A
    // selected.
    struct Case
    {
        DWORD dwStyle;
        const char* selection;
    } cases[] = {
        {kBaseStyle | TVS_FULLROWSELECT, "B"},
        {kBaseStyle, "A"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.selection);
        tree.DestroyWindow();
        ASSERT_TRUE(CreateTree(testCase.dwStyle));
        Focus();
        const HTREEITEM a = Add(L"A"), b = Add(L"B");
        Add(L"B1", b);
        Click(a, Tree::partLabel);
        Click(b, Tree::partButton);
        EXPECT_TRUE(tree.IsItemExpanded(b)) << "the press expands";
        EXPECT_EQ(Selection(), testCase.selection);
    }
}

TEST_F(TreeInputTest, AKeyWithoutACaretItemGivesItToTheFirstRootsFirstChild)
{
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a);
    Add(L"B");
    ASSERT_EQ(tree.GetCaretItem(), nullptr);
    // The key is used up by giving the tree a caret. Had Down also moved on, the caret would be on
    // B. A1 gets it although A starts out collapsed.
    Chord({VK_DOWN});
    EXPECT_EQ(tree.GetCaretItem(), a1);
    EXPECT_EQ(Selection(), "A1") << "the key does nothing more";

    tree.DeleteAllItems();
    Add(L"Leaf");
    ASSERT_EQ(tree.GetCaretItem(), nullptr);
    Chord({VK_DOWN});
    EXPECT_EQ(tree.GetCaretItem(), nullptr) << "a first root without children takes no caret";
}

TEST_F(TreeInputTest, TheHandShowsOverLabelsOfTrackedItemsAndOverDisabledOnesOnlyWhenAsked)
{
    // Both are shared system cursors, so loading one again yields the same handle. That lets the
    // test compare handles, and they must not be destroyed.
    const HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW), hHand = ::LoadCursor(nullptr, IDC_HAND);
    ASSERT_NE(hHand, nullptr);
    struct Case
    {
        const char* name;
        bool bTrackSelect;
        DWORD dwExStyle;
        bool bDisabled;
        UINT nHit;
        bool bHand;
    } cases[] = {
        {"label of a tracked item", true, 0, false, Tree::kHitLabel, true},
        {"without hot tracking", false, 0, false, Tree::kHitLabel, false},
        {"beside the label", true, 0, false, Tree::kHitRight, false},
        {"disabled item", true, 0, true, Tree::kHitLabel, false},
        {"disabled item with the hand asked for", true, Tree::kExStyleHandOnDisabled, true, Tree::kHitLabel, true},
    };
    const HTREEITEM item = Add(L"Item");
    for (const Case& row : cases) {
        // The first argument removes style bits and the second adds them, so each row sets hot
        // tracking one way or the other whatever the row before it left.
        tree.ModifyStyle(row.bTrackSelect ? 0 : TVS_TRACKSELECT, row.bTrackSelect ? TVS_TRACKSELECT : 0);
        tree.m_dwTreeStyleEx = row.dwExStyle;
        Info(item).SetFlag(Record::kDisabled, row.bDisabled);
        ::SetCursor(nullptr);
        // The cursor was cleared just before, so a call that set nothing could not pass on the
        // cursor of an earlier row.
        tree.SetItemCursor(item, row.nHit);
        EXPECT_EQ(::GetCursor(), row.bHand ? hHand : hArrow) << row.name;
    }
    // The cursor over the control is the one of the part under it; over another window the control
    // leaves it alone.
    tree.ModifyStyle(0, TVS_TRACKSELECT);
    tree.m_dwTreeStyleEx = 0;
    Info(item).SetFlag(Record::kDisabled, false);
    CPoint point = PartCentre(item, Tree::partLabel);
    tree.ClientToScreen(&point);
    ASSERT_TRUE(::SetCursorPos(point.x, point.y));
    ::SetCursor(nullptr);
    // WM_SETCURSOR names the window under the cursor in wParam. With the tree's own handle it sets
    // the hand and returns true; with the parent's it returns false, so that normal handling goes
    // on.
    EXPECT_TRUE(tree.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(tree.m_hWnd), HTCLIENT));
    EXPECT_EQ(::GetCursor(), hHand);
    EXPECT_FALSE(tree.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(parent.m_hWnd), HTCLIENT));
}

TEST_F(TreeInputTest, TheHoverWatchEndsTheLabelTipOnceTheCursorLeftTheControl)
{
    tree.DestroyWindow();
    // The client area is kept narrow so that the label is cut off, which is what brings up the tip
    // with the full text.
    ASSERT_TRUE(CreateTree(kBaseStyle | TVS_TRACKSELECT | TVS_INFOTIP, 120, 100));
    const HTREEITEM item = Add(L"A label far too long for this narrow tree");
    const RECT label = [&] {
        RECT rect = {};
        tree.GetItemPartRect(item, rect, Tree::partLabel);
        return rect;
    }();
    // Hover tracking is called directly with a point inside the label, ten pixels in and at half
    // height, so the start does not depend on where the real cursor is.
    tree.OnTrackHover(0, label.left + 10, (label.top + label.bottom) / 2);
    ASSERT_EQ(tree.GetHoverItem(), item);
    ASSERT_TRUE(tree.GetContentExpandWnd().IsShown());
    // Far from the control and its tip: the watch hands the cursor's place to the hover tracking.
    ASSERT_TRUE(::SetCursorPos(1100, 850));
    tree.SendMessage(WM_TIMER, Tree::kTimerHoverWatch);
    EXPECT_EQ(tree.GetHoverItem(), nullptr);
    EXPECT_FALSE(tree.GetContentExpandWnd().IsShown());
    EXPECT_EQ(::GetCapture(), nullptr);
}
