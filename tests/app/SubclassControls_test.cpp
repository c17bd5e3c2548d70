// The application's control wrapping: a dialog's direct plain statics, edits, combo boxes and buttons of
// the four themed kinds become self-deleting toolkit controls; every other child stays as it is. The
// wrapped group boxes go beneath the other children, which they would hide otherwise.
#include "app/shell/SubclassControls.h"

#include "toolkit/controls/dialogs/VzDynamicControls.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Child
{
    const wchar_t* className;
    DWORD style;
    const CRuntimeClass* wrapper; // null: stays plain
};

std::vector<HWND> ChildrenInZOrder(HWND hParent)
{
    std::vector<HWND> children;
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    return children;
}

TEST(SubclassControlsTest, WrapsThePlainControlsOfTheFourClassesAndPutsGroupBoxesBeneath)
{
    const Child children[] = {
        {L"Button", BS_GROUPBOX, RUNTIME_CLASS(CVzGroupBoxDynamic)},
        {L"Static", SS_LEFT, RUNTIME_CLASS(CVzLabelDynamic)},
        {L"Edit", ES_AUTOHSCROLL, RUNTIME_CLASS(CVzEditDynamic)},
        {L"ComboBox", CBS_DROPDOWNLIST, RUNTIME_CLASS(CVzComboBoxDynamic)},
        {L"Button", BS_PUSHBUTTON, RUNTIME_CLASS(CVzButtonDynamic)},
        {L"Button", BS_DEFPUSHBUTTON, RUNTIME_CLASS(CVzButtonDynamic)},
        {L"Button", BS_CHECKBOX, RUNTIME_CLASS(CVzCheckBoxDynamic)},
        {L"Button", BS_AUTO3STATE, RUNTIME_CLASS(CVzCheckBoxDynamic)},
        {L"Button", BS_RADIOBUTTON, RUNTIME_CLASS(CVzRadioButtonDynamic)},
        {L"Button", BS_AUTORADIOBUTTON, RUNTIME_CLASS(CVzRadioButtonDynamic)},
        {L"Button", BS_OWNERDRAW, nullptr},
        {PROGRESS_CLASSW, 0, nullptr},
        {L"ScrollBar", SBS_HORZ, nullptr},
        {UPDOWN_CLASSW, 0, nullptr},
        {L"SysListView32", 0, nullptr},
    };
    const INITCOMMONCONTROLSEX classes = {sizeof(classes),
                                          ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS | ICC_LISTVIEW_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&classes));
    const HWND hDialog = ::CreateWindowExW(0, L"Static", L"dialog", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                           nullptr, nullptr);
    ASSERT_NE(hDialog, nullptr);
    for (const Child& child : children)
        ASSERT_NE(::CreateWindowExW(0, child.className, L"x", WS_CHILD | WS_VISIBLE | child.style, 0, 0, 40, 20,
                                    hDialog, nullptr, nullptr, nullptr),
                  nullptr)
            << CStringA(child.className).GetString();
    // A control bound by the dialog keeps its own object; a control inside a child window is not visited.
    const HWND hBound = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD, 0, 0, 40, 20, hDialog, nullptr, nullptr, nullptr);
    CEdit bound;
    ASSERT_TRUE(bound.SubclassWindow(hBound));
    const HWND hInner = ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 40, 20, hDialog, nullptr, nullptr,
                                          nullptr);
    const HWND hGrandchild =
        ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 10, 10, hInner, nullptr, nullptr, nullptr);
    const std::vector<HWND> before = ChildrenInZOrder(hDialog);
    const int liveBefore = CVzDynamicControl::stat_GetLiveCount();

    SubclassAllControlsDynamically(hDialog);
    // The group box, first, goes last; the others keep their order.
    std::vector<HWND> expected(before.begin() + 1, before.end());
    expected.push_back(before.front());
    EXPECT_EQ(ChildrenInZOrder(hDialog), expected);
    ASSERT_GE(before.size(), std::size(children));
    int wrapped = 0;
    for (size_t i = 0; i < std::size(children); ++i) {
        const Child& child = children[i];
        CWnd* pObject = CWnd::FromHandlePermanent(before[i]);
        SCOPED_TRACE(::testing::Message() << CStringA(child.className).GetString() << " style " << child.style);
        if (child.wrapper == nullptr) {
            EXPECT_EQ(pObject, nullptr);
            continue;
        }
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), child.wrapper);
        ++wrapped;
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(hBound), &bound);
    EXPECT_NE(CWnd::FromHandlePermanent(hInner), nullptr) << "a direct static child";
    EXPECT_EQ(CWnd::FromHandlePermanent(hGrandchild), nullptr);
    ++wrapped;
    EXPECT_EQ(CVzDynamicControl::stat_GetLiveCount(), liveBefore + wrapped);

    // Everything is bound now: a second walk wraps and moves nothing.
    SubclassAllControlsDynamically(hDialog);
    EXPECT_EQ(CVzDynamicControl::stat_GetLiveCount(), liveBefore + wrapped);
    EXPECT_EQ(ChildrenInZOrder(hDialog), expected);
    SubclassAllControlsDynamically(nullptr);

    bound.UnsubclassWindow();
    ::DestroyWindow(hDialog);
    EXPECT_EQ(CVzDynamicControl::stat_GetLiveCount(), liveBefore) << "the wrappers go with their windows";
}

} // namespace
