/*
 * Opens the tree's label and value editors through messages, clicks and keys, and checks what each
 * way of leaving them does to the stored text. The fixture makes a tree with two labels, the first
 * holding the caret, and AddValue adds items whose record asks for an edit or a combo box. A
 * typical test opens an editor, changes its content by window messages and leaves it by Enter,
 * Escape, a press elsewhere or a cancel. It then reads the item's label or record and, for labels,
 * the notices the parent has recorded.
 */
#include "tests/toolkit/controls/tree/TreeTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using TreeTest::TreeFixture;
using Tree = CVzTreeCtrl;
using Record = CVzTreeCtrl::TREEITEMINFO_t;

namespace {

void Type(HWND hWnd, LPCWSTR text)
{
    // WM_CHAR is sent straight to the editor, so the text is there on return without a message
    // loop; keys that end an editor go through Chord instead.
    for (; *text; ++text)
        ::SendMessageW(hWnd, WM_CHAR, WPARAM(*text), 1);
}

std::wstring WindowText(HWND hWnd)
{
    wchar_t buffer[256] = {};
    ::GetWindowTextW(hWnd, buffer, 256);
    return buffer;
}

class TreeEditorsTest : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        // TVS_EDITLABELS is needed for the tree to open a label editor. The caret ends on the
        // first item, and the second serves as the other item to click.
        ASSERT_TRUE(CreateTree(kBaseStyle | TVS_EDITLABELS));
        Focus();
        a = Add(L"Alpha");
        b = Add(L"Beta");
        tree.FocusItem(a, true, true, false);
    }

    HWND EditLabel(HTREEITEM item)
    {
        return reinterpret_cast<HWND>(tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)));
    }

    // An item with a value part of the editor kind.
    HTREEITEM AddValue(LPCWSTR label, int kind, LPCWSTR value, std::vector<LPCWSTR> entries = {})
    {
        const HTREEITEM item = Add(label);
        // The record is filled in place through the reference. The width gives the value part an
        // area that OpenValue can press, and an empty list of entries leaves a combo box with
        // nothing to choose from.
        Record& info = Info(item);
        info.m_nEditorKind = kind;
        info.m_nValueWidth = 90;
        info.m_nDropDownHeight = 80;
        info.m_strValue = value;
        for (LPCWSTR entry : entries)
            info.AddComboItem(Tree::COMBOBOXITEMDATA_t(entry));
        return item;
    }

    // A press on the value part; the release would reach the editor that now covers it.
    void OpenValue(HTREEITEM item)
    {
        Press(item, Tree::partValue, WM_LBUTTONDOWN, MK_LBUTTON);
        WindowTest::PumpUntilIdle();
    }

    HTREEITEM a = nullptr, b = nullptr;
};

} // namespace

TEST_F(TreeEditorsTest, LabelEditorCommitsTypedTextOnEnter)
{
    const HWND editor = EditLabel(a);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL), reinterpret_cast<LRESULT>(editor));
    EXPECT_EQ(tree.GetEditedItem(), a);
    EXPECT_EQ(::GetFocus(), editor);
    EXPECT_EQ(WindowText(editor), L"Alpha");
    RECT label = {}, window = {};
    ASSERT_TRUE(tree.GetItemPartRect(a, label, Tree::partLabel));
    ::GetWindowRect(editor, &window);
    // The part rectangle is in the tree's client coordinates and GetWindowRect gives screen
    // coordinates, so the window is converted before the comparison. It is read again further
    // down, where screen coordinates are needed.
    tree.ScreenToClient(&window);
    EXPECT_EQ(window.left, label.left);
    EXPECT_EQ(window.right, label.right + Tree::kLabelEditorExtraWidth);
    POINT origin = {0, 0};
    ::ClientToScreen(editor, &origin);
    ::GetWindowRect(editor, &window);
    EXPECT_EQ(origin.x - window.left, 3) << "the text starts inside the drawn frame";
    EXPECT_EQ(origin.y - window.top, 2);

    // No selection is made first: the editor opens with its whole text selected, so the typed text
    // replaces Alpha instead of being added to it.
    Type(editor, L"Gamma");
    Chord({VK_RETURN});
    EXPECT_FALSE(::IsWindow(editor));
    EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL), 0);
    ASSERT_EQ(parent.Count(TVN_ENDLABELEDITW), 1);
    EXPECT_TRUE(parent.Last(TVN_ENDLABELEDITW)->hasText);
    EXPECT_EQ(parent.Last(TVN_ENDLABELEDITW)->text, L"Gamma");
    EXPECT_EQ(Label(a), "Gamma");
}

TEST_F(TreeEditorsTest, LabelEditorEndings)
{
    // The endings differ in three things: whether a notice is sent, whether it carries a text, and
    // whether the parent's answer lets the label change. Escape sends no notice; Enter on an
    // unchanged text sends one without a text; an answer of 0 to Zeta comes after a notice with
    // the text and still keeps Alpha.
    struct Case
    {
        const char* name;
        LPCWSTR typed;
        WORD key;       // 0: the editor loses the focus to a click on another item
        LRESULT answer; // the parent's answer to TVN_ENDLABELEDITW
        int endNotices;
        bool withText;
        const char* label;
    } cases[] = {
        {"Escape keeps the label", L"Zeta", VK_ESCAPE, 1, 0, false, "Alpha"},
        {"unchanged text: no text, label kept", L"", VK_RETURN, 0, 1, false, "Alpha"},
        {"a refused text is dropped", L"Zeta", VK_RETURN, 0, 1, true, "Alpha"},
        {"a click elsewhere commits first", L"Zeta", 0, 1, 1, true, "Zeta"},
    };
    for (const Case& row : cases) {
        tree.SetItemText(a, L"Alpha");
        tree.FocusItem(a, true, true, false);
        parent.Reset();
        parent.endEditAnswer = row.answer;
        const HWND editor = EditLabel(a);
        ASSERT_NE(editor, nullptr) << row.name;
        if (*row.typed) {
            ::SendMessageW(editor, EM_SETSEL, 0, -1);
            Type(editor, row.typed);
        }
        if (row.key) {
            Chord({row.key});
        } else {
            Click(b, Tree::partLabel);
            EXPECT_EQ(tree.GetCaretItem(), b) << row.name << ": the click goes on";
        }
        EXPECT_FALSE(::IsWindow(editor)) << row.name;
        EXPECT_EQ(parent.Count(TVN_ENDLABELEDITW), row.endNotices) << row.name;
        if (row.endNotices) {
            EXPECT_EQ(parent.Last(TVN_ENDLABELEDITW)->hasText, row.withText) << row.name;
        }
        EXPECT_EQ(Label(a), row.label) << row.name;
    }
}

TEST_F(TreeEditorsTest, ReadOnlyLabelEditorRefusesTyping)
{
    tree.m_bReadOnlyLabelEditor = true;
    const HWND editor = EditLabel(a);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(::GetWindowLong(editor, GWL_STYLE) & ES_READONLY);
    // WM_CHAR reaches the edit control here too, and ES_READONLY makes the control itself drop the
    // character.
    Type(editor, L"x");
    EXPECT_EQ(WindowText(editor), L"Alpha");
    Chord({VK_RETURN});
    EXPECT_EQ(Label(a), "Alpha");
}

TEST_F(TreeEditorsTest, SecondClickOnTheCaretLabelEditsAfterTheDoubleClickTime)
{
    Click(a, Tree::partLabel);
    EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL), 0) << "the first click only selects";
    Click(a, Tree::partLabel);
    EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL), 0) << "nothing before the timer";
    // The timer message is sent by hand, so the test does not have to wait for the double click
    // time.
    tree.SendMessage(WM_TIMER, Tree::kTimerDelayedEdit);
    const HWND editor = reinterpret_cast<HWND>(tree.SendMessage(TVM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    Chord({VK_ESCAPE});
    EXPECT_FALSE(::IsWindow(editor));
    Chord({VK_F2});
    EXPECT_NE(tree.SendMessage(TVM_GETEDITCONTROL), 0) << "F2 starts it at once";
    Chord({VK_ESCAPE});
}

TEST_F(TreeEditorsTest, ValueEditCommitsOnEnterAndEscapeLeavesTheValue)
{
    const HTREEITEM item = AddValue(L"Address", Tree::editorEdit, L"1");
    // Escape has to come first: it leaves 1 in the record, and the second pass expects to find 1
    // in the editor before Enter stores 42.
    for (WORD key : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
        OpenValue(item);
        const HWND editor = tree.GetEditorWindow();
        ASSERT_TRUE(::IsWindow(editor));
        EXPECT_EQ(tree.GetEditedItem(), item);
        RECT value = {}, window = {};
        ASSERT_TRUE(tree.GetItemPartRect(item, value, Tree::partValue));
        ::GetWindowRect(editor, &window);
        tree.ScreenToClient(&window);
        EXPECT_EQ(window.left, value.left);
        EXPECT_EQ(window.right, value.right);
        EXPECT_EQ(WindowText(editor), L"1");
        ::SendMessageW(editor, EM_SETSEL, 0, -1);
        Type(editor, L"42");
        Chord({key});
        EXPECT_FALSE(::IsWindow(editor));
        EXPECT_EQ(Info(item).m_strValue, key == VK_RETURN ? L"42" : L"1");
    }
    EXPECT_EQ(parent.Count(TVN_ENDLABELEDITW), 0) << "values are not labels";
}

TEST_F(TreeEditorsTest, APressOnAnotherValuePartCommitsTheOpenEditorFirst)
{
    const HTREEITEM first = AddValue(L"First", Tree::editorEdit, L"a"),
                    second = AddValue(L"Second", Tree::editorEdit, L"b");
    OpenValue(first);
    const HWND editor = tree.GetEditorWindow();
    ::SendMessageW(editor, EM_SETSEL, 0, -1);
    Type(editor, L"x");
    // The first editor is still open with x typed. Its text has to be stored before the second
    // editor takes its place as the tree's one open editor.
    OpenValue(second);
    EXPECT_FALSE(::IsWindow(editor));
    EXPECT_EQ(Info(first).m_strValue, L"x");
    EXPECT_EQ(tree.GetEditedItem(), second);
    EXPECT_TRUE(::IsWindow(tree.GetEditorWindow()));
    Chord({VK_ESCAPE});
    EXPECT_EQ(Info(second).m_strValue, L"b");
}

TEST_F(TreeEditorsTest, APressOnTheValuePartOfAnOpenComboEndsItWithoutReopening)
{
    const HTREEITEM item = AddValue(L"Parity", Tree::editorDropDownList, L"None", {L"None", L"Even", L"Odd"});
    OpenValue(item);
    const HWND editor = tree.GetEditorWindow();
    ::SendMessageW(editor, CB_SETCURSEL, 2, 0);
    // The same press that ends the editor must not open a new one; the choice at index 2 is
    // committed on the way.
    OpenValue(item);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(editor));
    EXPECT_FALSE(::IsWindow(tree.GetEditorWindow())) << "no second editor over the same part";
    EXPECT_EQ(Info(item).m_strValue, L"Odd");
}

TEST_F(TreeEditorsTest, ComboValueEditorsChooseTheirStartingEntry)
{
    struct Case
    {
        const char* name;
        int kind;
        LPCWSTR value;
        std::vector<LPCWSTR> entries;
        // -1 is CB_ERR, the answer of CB_GETCURSEL when no entry is chosen.
        int selection;
        LPCWSTR shown;
        LPCWSTR stored; // after leaving by a click elsewhere
    } cases[] = {
        {"exact entry", Tree::editorDropDownList, L"9600", {L"4800", L"9600", L"96000"}, 1, L"9600", L"9600"},
        {"first entry starting with the value",
         Tree::editorDropDownList,
         L"96",
         {L"4800", L"96000", L"9600"},
         1,
         L"96000",
         L"96000"},
        // A list with nothing chosen commits nothing: the value is neither erased nor replaced.
        {"no match: nothing chosen", Tree::editorDropDownList, L"x", {L"4800", L"9600"}, -1, L"", L"x"},
        {"no value: nothing chosen", Tree::editorDropDownList, L"", {L"4800", L"9600"}, -1, L"", L""},
        {"no entries: nothing chosen", Tree::editorDropDownList, L"x", {}, -1, L"", L"x"},
        {"editable: a free value stays",
         Tree::editorDropDown,
         L"12345",
         {L"4800", L"9600"},
         -1,
         L"12345",
         L"12345"},
        {"editable without entries", Tree::editorDropDown, L"7", {}, -1, L"7", L"7"},
    };
    // With the value 96 the first entry in list order that starts with it is taken, so 96000 at
    // index 1 is chosen although 9600 follows. Nothing is changed in the editor, yet leaving it
    // stores 96000. In an editable combo box a value without a match stays as text, with the
    // selection at -1, and is stored again as it was.
    for (const Case& row : cases) {
        const HTREEITEM item = AddValue(L"Baud", row.kind, row.value, row.entries);
        OpenValue(item);
        const HWND editor = tree.GetEditorWindow();
        ASSERT_TRUE(::IsWindow(editor)) << row.name;
        EXPECT_EQ(::SendMessageW(editor, CB_GETCOUNT, 0, 0), LRESULT(row.entries.size())) << row.name;
        EXPECT_EQ(::SendMessageW(editor, CB_GETCURSEL, 0, 0), row.selection) << row.name;
        EXPECT_EQ(WindowText(editor), row.shown) << row.name;
        RECT window = {}, value = {};
        ::GetWindowRect(editor, &window);
        tree.GetItemPartRect(item, value, Tree::partValue);
        tree.ScreenToClient(&window);
        EXPECT_EQ(window.top, value.top) << row.name;
        // Leaving by a click elsewhere commits what the editor shows, when it shows a choice.
        Click(a, Tree::partLabel);
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(editor)) << row.name;
        EXPECT_EQ(std::wstring(Info(item).m_strValue), row.stored) << row.name;
        // The item is removed so that the next row starts with the same two labels and no value
        // part left in the tree.
        tree.DeleteItem(item);
    }
}

TEST_F(TreeEditorsTest, ComboValueEditorCommitsOnEnterOnly)
{
    const HTREEITEM item = AddValue(L"Parity", Tree::editorDropDownList, L"None", {L"None", L"Even", L"Odd"});
    OpenValue(item);
    HWND editor = tree.GetEditorWindow();
    ::SendMessageW(editor, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL changes the choice without sending CBN_SELCHANGE to the parent, so the way of
    // leaving the editor decides whether it is stored. Escape comes first and leaves None for the
    // second opening.
    Chord({VK_ESCAPE});
    EXPECT_FALSE(::IsWindow(editor));
    EXPECT_EQ(Info(item).m_strValue, L"None");
    OpenValue(item);
    editor = tree.GetEditorWindow();
    ::SendMessageW(editor, CB_SETCURSEL, 1, 0);
    Chord({VK_RETURN});
    EXPECT_FALSE(::IsWindow(editor));
    EXPECT_EQ(Info(item).m_strValue, L"Even");
}

TEST_F(TreeEditorsTest, ADropDownListWithNothingChosenKeepsTheValueOnEnterAndOnCancel)
{
    const HTREEITEM item = AddValue(L"Baud", Tree::editorDropDownList, L"x", {L"4800", L"9600"});
    for (const bool bEnter : {true, false}) {
        if (bEnter) {
            // Opened by a real press on the value part (a second one would make a double click).
            POINT pt = PartCentre(item, Tree::partValue);
            tree.ClientToScreen(&pt);
            WindowTest::SendMouse(pt);
            WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
            WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        } else {
            OpenValue(item);
        }
        const HWND editor = tree.GetEditorWindow();
        ASSERT_TRUE(::IsWindow(editor));
        EXPECT_EQ(::SendMessageW(editor, CB_GETCURSEL, 0, 0), CB_ERR);
        if (bEnter) {
            EXPECT_NE(TreeTest::WritePicture(parent.m_hWnd, L"tree_list_editor_nothing_chosen"), L"");
            Chord({VK_RETURN});
        }
        else
            tree.SendMessage(WM_CANCELMODE);
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(editor));
        // Both endings must leave x: with no entry chosen the combo box shows an empty text, and
        // storing that would erase the value.
        EXPECT_EQ(std::wstring(Info(item).m_strValue), L"x") << (bEnter ? "Enter" : "cancel mode");
    }
}

TEST_F(TreeEditorsTest, AnEditorWhoseWindowCannotBeMadeOpensNothing)
{
    // Every edit window of this thread is refused at creation.
    static HHOOK hook = nullptr;
    // The hook handle is static because the callback has to be a lambda without captures to
    // convert to a plain function pointer, and it still needs the handle for CallNextHookEx.
    hook = ::SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // At HCBT_CREATEWND wParam is the new window's handle, already good for asking its
            // class name. A return value other than 0 makes the system destroy the window, and its
            // creation returns NULL.
            if (code == HCBT_CREATEWND) {
                wchar_t name[32] = {};
                ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 32);
                if (::lstrcmpiW(name, L"Edit") == 0)
                    return 1;
            }
            return ::CallNextHookEx(hook, code, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // From here to the removal of the hook the test body has no ASSERT, so an early return cannot
    // leave the hook in place for later tests. The label editor's handle is kept and checked after
    // the removal.
    const HWND editor = EditLabel(a);
    const HTREEITEM item = AddValue(L"Value", Tree::editorEdit, L"v");
    OpenValue(item);
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(tree.GetEditorWindow(), nullptr);
    // A failed opening must leave no edited item behind, or the tree would go on reporting an
    // editor that does not exist.
    EXPECT_EQ(tree.GetEditedItem(), nullptr);
    EXPECT_EQ(Label(a), "Alpha");
    EXPECT_NE(EditLabel(a), nullptr) << "the next editor opens as usual";
    Chord({VK_ESCAPE});
}
