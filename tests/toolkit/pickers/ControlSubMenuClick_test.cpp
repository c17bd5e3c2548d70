// Clicks outside a control sub-menu, by real input: into the field of the item that opened it, on that
// item's label, on another item of the menu above, and on a window away from every menu; a press
// beside a top-level control menu, and one on its resize gripper.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>

namespace {

using namespace PickerTest;

constexpr int kItemHeight = 18, kEditWidth = 90;
constexpr POINT kAway = {700, 560};
constexpr UINT kParityCommand = 100;
// A field inside the owner, away from the menus (the owner itself lets the pointer through).
constexpr RECT kOtherWindowRect = {40, 300, 340, 340};

bool FillRates(CVzPopupInplaceListBox& list, LPVOID)
{
    for (LPCTSTR pszRate : {_T("1200"), _T("2400"), _T("9600"), _T("19200")})
        list.AddString(pszRate);
    return true;
}

bool MeasureEntry(CVzPopupInplaceListBox&, LPVOID, LPMEASUREITEMSTRUCT pMeasure)
{
    pMeasure->itemHeight = kItemHeight;
    return true;
}

POINT Center(const RECT& rc)
{
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

bool CreateOtherWindow(CWnd& other, CWnd& owner)
{
    RECT rc = kOtherWindowRect;
    owner.ScreenToClient(&rc);
    return other.CreateEx(0, _T("EDIT"), _T(""), WS_CHILD | WS_VISIBLE | WS_BORDER, rc, &owner, 1) != FALSE;
}

class ControlSubMenuClick : public ::testing::Test
{
protected:
    // A menu whose first item edits the rate in its own field and opens the list of rates beside it;
    // its second item is a plain command. The list is open when this returns.
    void Open()
    {
        MoveTo(kAway);
        m_strRate = _T("9600");
        m_pRoot = new CVzPopupMenuWnd;
        ASSERT_TRUE(m_pRoot->CreateRootMenu(m_session.Owner().m_hWnd));
        m_pListMenu = new CVzPopupListBoxMenuWnd;
        m_pListMenu->m_pInitContentHook = FillRates;
        m_pListMenu->m_pMeasureItemHook = MeasureEntry;
        m_pListMenu->m_sizeControl = {120, kItemHeight * 4};
        ASSERT_TRUE(m_pRoot->ItemInsertSubMenu(m_pListMenu, -1, _T("Baud rate")));
        CVzPopupMenuWnd::MENUITEMDATA& item = m_pRoot->ItemGetInfo(0);
        item.m_pBoundValue = &m_strRate;
        item.m_nEditWidth = kEditWidth;
        item.MeasureItem();
        ASSERT_TRUE(m_pRoot->ItemInsertSpecial(int(kParityCommand), -1, _T("Parity")));
        ASSERT_TRUE(m_pRoot->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_SELECT_FIRST, 60, 60));
        WindowTest::PumpUntilIdle();
        Keys({VK_RIGHT});
        ASSERT_NE(m_pListMenu->GetListBox(), nullptr) << "Right opened the list";
        m_hWndList = m_pListMenu->GetSafeHwnd();
        m_session.Owner().m_commands.clear();
    }
    RECT ItemRect(int nIndex)
    {
        RECT rc;
        m_pRoot->GetItemRect(nIndex, rc, true);
        m_pRoot->ClientToScreen(&rc);
        return rc;
    }
    POINT LabelPoint()
    {
        const RECT rcItem = ItemRect(0);
        return {rcItem.left + 8, Center(rcItem).y};
    }
    RECT FieldRect()
    {
        RECT rcInner, rcField;
        m_pRoot->GetItemRect(0, rcInner, true);
        m_pRoot->ItemGetInfo(0).GetContentRect(rcField, rcInner, false);
        m_pRoot->ClientToScreen(&rcField);
        return rcField;
    }
    HWND FieldWnd()
    {
        CWnd* pField = m_pRoot->ItemGetInfo(0).m_pInplaceEdit;
        return pField ? pField->GetSafeHwnd() : nullptr;
    }

    CSession m_session;
    CString m_strRate;
    CVzPopupMenuWnd* m_pRoot = nullptr;
    CVzPopupListBoxMenuWnd* m_pListMenu = nullptr;
    HWND m_hWndList = nullptr;
};

TEST_F(ControlSubMenuClick, WhereTheClickLandsDecidesWhatCloses)
{
    CWnd other;
    ASSERT_TRUE(CreateOtherWindow(other, m_session.Owner()));
    struct Case
    {
        const char* pszWhere;
        std::function<POINT()> point;
        bool bMenuAboveStays;
        bool bFieldFocused;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        // The opening item's own field takes the keys; only the list's level goes.
        {"the opening item's field", [this] { return Center(FieldRect()); }, true, true, {}},
        // The menu above takes the press on its open item and nothing is left to choose: all close.
        {"the opening item's label", [this] { return LabelPoint(); }, false, false, {}},
        {"another item above", [this] { return Center(ItemRect(1)); }, false, false, {kParityCommand}},
        {"a window away from the menus", [] { return Center(kOtherWindowRect); }, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        Open();
        ASSERT_TRUE(::IsWindow(m_hWndList));
        // The menus may be gone after the click: only window handles are looked at then.
        const HWND hWndField = FieldWnd();
        ASSERT_NE(hWndField, nullptr);
        Click(c.point());
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(m_hWndList)) << "the list's level closed";
        EXPECT_EQ(CVzPopupMenuWnd::stat_IsTopMenuOpen(), c.bMenuAboveStays);
        if (c.bMenuAboveStays) {
            EXPECT_EQ(m_pRoot->GetTrackedItem(), 0);
            EXPECT_TRUE(::IsWindowVisible(hWndField));
            RECT rcMenu;
            m_pRoot->GetWindowRect(&rcMenu);
            EXPECT_TRUE(WritePicture(rcMenu, "control_sub_menu_field_focused"));
        }
        EXPECT_EQ(::GetFocus() == hWndField, c.bFieldFocused);
        EXPECT_EQ(m_session.Owner().m_commands, c.commands);
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
    other.DestroyWindow();
}

TEST_F(ControlSubMenuClick, APressBesideATopLevelControlMenuClosesIt)
{
    MoveTo(kAway);
    auto* pMenu = new CVzPopupListBoxMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
    pMenu->m_pInitContentHook = FillRates;
    pMenu->m_pMeasureItemHook = MeasureEntry;
    pMenu->m_sizeControl = {120, kItemHeight * 4};
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 60, 60));
    WindowTest::PumpUntilIdle();
    CWnd other;
    ASSERT_TRUE(CreateOtherWindow(other, m_session.Owner()));
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    Click(Center(kOtherWindowRect));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_TRUE(m_session.Owner().m_commands.empty());
    other.DestroyWindow();
}

} // namespace

namespace {

// The pointer's press on the gripper of a resizable control menu starts the resize loop, and the
// control grows by exactly the pointer's movement.
TEST_F(ControlSubMenuClick, APressOnTheGripperResizesTheControl)
{
    MoveTo(kAway);
    auto* pMenu = new CVzPopupListBoxMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
    pMenu->m_pInitContentHook = FillRates;
    pMenu->m_pMeasureItemHook = MeasureEntry;
    pMenu->m_sizeControl = {120, kItemHeight * 4};
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_RESIZABLE, 60, 60));
    WindowTest::PumpUntilIdle();
    const SIZE sizeBefore = pMenu->m_sizeControl;
    RECT rcWindow;
    pMenu->GetWindowRect(&rcWindow);
    // The gripper lies in the bottom right corner, inside the shadow.
    POINT ptGripper = {-1, -1};
    for (int d = 0; d < 20 && ptGripper.x < 0; ++d) {
        const POINT pt = {rcWindow.right - 1 - d, rcWindow.bottom - 1 - d};
        if (pMenu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTBOTTOMRIGHT)
            ptGripper = pt;
    }
    ASSERT_GE(ptGripper.x, 0) << "the menu has a gripper";
    constexpr SIZE kDrag = {30, 20};
    const POINT ptEnd = {ptGripper.x + kDrag.cx, ptGripper.y + kDrag.cy};
    // The resize loop runs inside the press; the thread timer brings it the drag and the release.
    PopupSteps::g_steps.assign({[ptEnd] { PopupSteps::SendMouse(ptEnd, 0); },
                                [ptEnd] {
                                    ::KillTimer(nullptr, PopupSteps::g_nTimer);
                                    PopupSteps::g_nTimer = 0;
                                    PopupSteps::SendMouse(ptEnd, MOUSEEVENTF_LEFTUP);
                                }});
    MoveTo(ptGripper);
    PopupSteps::StartSteps();
    Press(ptGripper);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "resizing keeps the menu open";
    EXPECT_EQ(pMenu->m_sizeControl.cx, sizeBefore.cx + kDrag.cx);
    EXPECT_EQ(pMenu->m_sizeControl.cy, sizeBefore.cy + kDrag.cy);
    RECT rcListWindow;
    ::GetWindowRect(pMenu->GetControlWnd(), &rcListWindow);
    EXPECT_EQ(rcListWindow.right - rcListWindow.left, sizeBefore.cx + kDrag.cx) << "the list follows";
    EXPECT_FALSE(pMenu->IsResizing());
}

} // namespace
