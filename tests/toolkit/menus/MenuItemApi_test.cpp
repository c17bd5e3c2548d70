// The menu item model: insertion positions, bound and unbound items, texts split at the tab, mnemonics,
// searches, states and the command-update request, removal of sub-menus and out-of-range access.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuCmdUI.h"

#include <string>

using MenuTest::CCountedMenu;
using MenuTest::CProfileWindow;
using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

namespace {

// The fixture registers kCmdKnown in the window's profile but not kCmdUnknown, so a bound insert
// of the second has nothing to refer to.
constexpr UINT kCmdKnown = 3001, kCmdUnknown = 3999;

// Gives each test a new root menu on a window with its own command profile. The menu is declared
// after the window and is therefore destroyed first, while its command target still exists.
class MenuItemApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before any item is inserted: a bound item takes its text and its accelerator
        // from this command.
        m_window.AddCommand(kCmdKnown, L"&Known", L"Ctrl+K");
        MenuTest::MakeRoot(m_menu, m_window.Get());
    }
    // Three unbound items A, B, C.
    void AddThree()
    {
        // The id follows the item count, so an empty menu gets 100, 101 and 102, and the search
        // for id 101 relies on that. Position -1 appends.
        for (LPCWSTR text : {L"&Alpha", L"&Beta", L"&Gamma"})
            ASSERT_TRUE(m_menu.ItemInsertSpecial(int(100 + m_menu.ItemGetCount()), -1, text));
    }

    CProfileWindow m_window;
    CVzPopupMenuWnd m_menu;
};

} // namespace

TEST_F(MenuItemApiTest, InsertionPositions)
{
    AddThree();
    // The rows build on each other, starting from three items. Position 3 equals the count and
    // appends; 5 is beyond the count of 4 and inserts nothing; -1 appends at 4; 0 goes to the
    // front; -7 appends at 6, as -1 does.
    const struct
    {
        int nPos;
        bool bInserted;
        int nIndexOfNew;
    } rows[] = {{3, true, 3}, {5, false, -1}, {-1, true, 4}, {0, true, 0}, {-7, true, 6}};
    for (const auto& row : rows) {
        const int nBefore = m_menu.ItemGetCount();
        // The id carries the requested position, so the row with -7 inserts id 493, and the check
        // below recognises the new item by it.
        EXPECT_EQ(m_menu.ItemInsertSpecial(500 + row.nPos, row.nPos, L"New"), row.bInserted) << row.nPos;
        EXPECT_EQ(m_menu.ItemGetCount(), nBefore + (row.bInserted ? 1 : 0)) << row.nPos;
        if (row.bInserted) {
            EXPECT_EQ(int(m_menu.ItemGetCmdID(row.nIndexOfNew)), 500 + row.nPos) << row.nPos;
        }
    }
}

TEST_F(MenuItemApiTest, BoundItemsNeedAKnownCommand)
{
    EXPECT_FALSE(m_menu.ItemInsert(kCmdUnknown));
    // A refused insert must not leave an empty item behind.
    EXPECT_EQ(m_menu.ItemGetCount(), 0);
    ASSERT_TRUE(m_menu.ItemInsert(kCmdKnown));
    EXPECT_EQ(m_menu.ItemGetText(0), L"&Known");
    EXPECT_EQ(m_menu.ItemGetAccelText(0), L"Ctrl+K");
    // An unbound item takes any positive id and its own text, never asking the command manager.
    ASSERT_TRUE(m_menu.ItemInsertSpecial(int(kCmdUnknown), -1, L"Own text", L"F9"));
    EXPECT_EQ(m_menu.ItemGetText(1), L"Own text");
    EXPECT_EQ(m_menu.ItemGetAccelText(1), L"F9");
    EXPECT_TRUE(m_menu.ItemGetInfo(1).IsUnbound());
    // A bound command's icon belongs to the command manager.
    CVzCmdIcon icon;
    ASSERT_TRUE(MenuTest::MakeSolidIcon(icon, RGB(255, 0, 0), 16));
    EXPECT_FALSE(m_menu.ItemSetIcon(0, icon));
    EXPECT_TRUE(m_menu.ItemSetIcon(1, icon));
    EXPECT_FALSE(m_menu.ItemGetIcon(1).IsEmpty());
}

TEST_F(MenuItemApiTest, TextSplitsAtTheTabAndGivesTheMnemonic)
{
    AddThree();
    ASSERT_TRUE(m_menu.ItemSetText(0, L"Se&ttings\tCtrl+Alt+T"));
    EXPECT_EQ(m_menu.ItemGetText(0), L"Se&ttings");
    EXPECT_EQ(m_menu.ItemGetAccelText(0), L"Ctrl+Alt+T");
    // The letter after the ampersand is a small t; the mnemonic is answered in upper case.
    EXPECT_EQ(m_menu.ItemGetInfo(0).GetAccessChar(), L'T');
    // Index 3 is one past the last of the three items.
    EXPECT_FALSE(m_menu.ItemSetText(3, L"x"));
}

TEST_F(MenuItemApiTest, MnemonicRules)
{
    // A mark at the very end gives no mnemonic, a doubled ampersand gives the ampersand itself,
    // and of several marks the first counts, so "a&b&c" gives B. An unmarked text has a mnemonic
    // only with the first-letter option, and an empty text has no first letter to take.
    const struct
    {
        LPCWSTR text;
        bool bFirstLetter;
        WCHAR expected;
    } rows[] = {{L"Save&", false, 0},   {L"Tom && Jerry", false, L'&'}, {L"&open", false, L'O'},
                {L"File", false, 0},    {L"file", true, L'F'},          {L"", true, 0},
                {L"a&b&c", false, L'B'}};
    for (const auto& row : rows) {
        // The option is static and shared by all menus, so it is set for every row and put back to
        // false after the loop.
        CVzPopupMenuWnd::g_OptFirstLetterMnemonic = row.bFirstLetter;
        // A loose item that is never inserted. It needs an id other than 0, because id 0 stands
        // for a separator, and a separator ignores its text.
        ITEM item(&m_menu);
        item.m_nCmdId = 1;
        item.SetText(row.text);
        item.UpdateAccessChar();
        EXPECT_EQ(item.GetAccessChar(), row.expected) << std::wstring(row.text);
    }
    CVzPopupMenuWnd::g_OptFirstLetterMnemonic = false;
}

TEST_F(MenuItemApiTest, FindByAccessCharSkipsStartDisabledAndHidden)
{
    // Three items share the letter C, at 0, 1 and 2; P occurs only at 3.
    for (LPCWSTR text : {L"&Copy", L"&Cut", L"&Clear", L"&Paste"})
        ASSERT_TRUE(m_menu.ItemInsertSpecial(int(200 + m_menu.ItemGetCount()), -1, text));
    // The second argument is the item after which the search starts, and -1 starts before the
    // first one. A small letter finds the upper-case mnemonic.
    EXPECT_EQ(m_menu.ItemFindByAccessChar(L'c', -1), 0);
    EXPECT_EQ(m_menu.ItemFindByAccessChar(L'c', 0), 1);
    EXPECT_EQ(m_menu.ItemFindByAccessChar(L'c', 2), 0); // wraps, never the start item
    // The only match is the start item itself, so nothing is found.
    EXPECT_EQ(m_menu.ItemFindByAccessChar(L'p', 3), -1);
    m_menu.ItemEnable(1, false);
    EXPECT_EQ(m_menu.ItemFindByAccessChar(L'c', 0), 2);
    // With both display bits cleared, item 2 counts as hidden, and the last argument decides
    // whether that rules it out. If it does, nothing is left: 1 is disabled, 2 is hidden and 3 has
    // another letter.
    m_menu.ItemGetInfo(2).m_nFlagsA &= ~(ITEM::kA_Displayed | ITEM::kA_AlwaysDisplayed);
    EXPECT_EQ(m_menu.ItemFindByAccessChar(L'c', 0, true, true), -1);
    EXPECT_EQ(m_menu.ItemFindByAccessChar(L'c', 0, true, false), 2);
    EXPECT_EQ(m_menu.ItemFindByAccessChar(0, -1), -1);
}

TEST_F(MenuItemApiTest, FindByTextAndCommand)
{
    AddThree();
    EXPECT_EQ(m_menu.ItemFindByText(L"&Beta"), 1);
    // The comparison is with the whole stored text, ampersand included, and it minds the case.
    EXPECT_EQ(m_menu.ItemFindByText(L"&beta"), -1);
    // The start item is left out, but the search wraps: from 1, "&Beta" at 1 is not found, while
    // "&Alpha" at 0 is.
    EXPECT_EQ(m_menu.ItemFindByText(L"&Beta", 1), -1);
    EXPECT_EQ(m_menu.ItemFindByText(L"&Alpha", 1), 0);
    EXPECT_EQ(m_menu.ItemFindByText(L""), -1);
    EXPECT_EQ(m_menu.ItemFindByText(nullptr), -1);
    EXPECT_EQ(m_menu.ItemFindByCmdID(101), 1);
    EXPECT_EQ(m_menu.ItemFindByCmdID(101, 1), -1);
}

TEST_F(MenuItemApiTest, DefaultMakesBoldButNotTheOtherWay)
{
    AddThree();
    // Item 0 is made bold only and item 1 default only, so each effect is seen on an item that the
    // other call did not touch.
    m_menu.ItemSetBold(0, true);
    EXPECT_TRUE(m_menu.ItemIsBold(0));
    EXPECT_FALSE(m_menu.ItemIsDefault(0));
    m_menu.ItemSetDefault(1, true);
    EXPECT_TRUE(m_menu.ItemIsDefault(1));
    EXPECT_TRUE(m_menu.ItemIsBold(1));
    EXPECT_EQ(m_menu.ItemFindDefault(), 1);
    // Bold text is measured wider.
    EXPECT_GT(m_menu.ItemGetInfo(1).m_nMeasuredWidth, 0);
}

TEST_F(MenuItemApiTest, CommandUpdateCheckStates)
{
    AddThree();
    // State 2 sets both flags: an indeterminate item also counts as checked. All rows work on item
    // 0, so each starts from the flags the row before has left.
    const struct
    {
        int nCheck;
        bool bChecked, bIndeterminate;
    } rows[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& row : rows) {
        CVzPopupMenuWnd::CVzPopupMenuCmdUI cmdUI;
        cmdUI.m_pItem = &m_menu.ItemGetInfo(0);
        cmdUI.SetCheck(row.nCheck);
        const BYTE flags = m_menu.ItemGetInfo(0).m_nFlagsB;
        EXPECT_EQ((flags & ITEM::kB_Checked) != 0, row.bChecked) << row.nCheck;
        EXPECT_EQ((flags & ITEM::kB_Indeterminate) != 0, row.bIndeterminate) << row.nCheck;
    }
    CVzPopupMenuWnd::CVzPopupMenuCmdUI cmdUI;
    cmdUI.m_pItem = &m_menu.ItemGetInfo(1);
    cmdUI.Enable(FALSE);
    EXPECT_FALSE(m_menu.ItemIsEnabled(1));
    // The same Enable(FALSE) that disabled the item just before must no longer do so once this
    // flag is set.
    m_menu.ItemGetInfo(1).m_nFlagsB |= ITEM::kB_ForceEnabled;
    cmdUI.Enable(FALSE);
    EXPECT_TRUE(m_menu.ItemIsEnabled(1));
}

TEST_F(MenuItemApiTest, SeparatorsIgnoreTextAndEnabling)
{
    // Command id 0 inserts a separator.
    ASSERT_TRUE(m_menu.ItemInsert(0));
    ITEM& separator = m_menu.ItemGetInfo(0);
    separator.SetText(L"text");
    EXPECT_EQ(m_menu.ItemGetText(0), L"");
    EXPECT_FALSE(separator.SetEnabled(true));
    EXPECT_FALSE(m_menu.ItemIsEnabled(0));
    // The result is the number of separators removed, here the only item of the menu.
    EXPECT_EQ(m_menu.ItemRemoveSeparators(), 1);
    EXPECT_EQ(m_menu.ItemGetCount(), 0);
}

TEST_F(MenuItemApiTest, RemovingSubMenusDestroysThem)
{
    // The live count is static, so the totals below mean something only if it starts at zero.
    ASSERT_EQ(CCountedMenu::s_nLive, 0);
    for (int i = 0; i < 2; ++i) {
        // The parent menu takes over the sub-menu; the test deletes none itself and follows them
        // through the live count.
        CCountedMenu* pSubMenu = new CCountedMenu;
        ASSERT_TRUE(m_menu.ItemInsertSubMenu(pSubMenu, -1, L"Sub"));
        ASSERT_TRUE(pSubMenu->ItemInsertSubMenu(new CCountedMenu, -1, L"Deeper"));
    }
    // Two sub-menus with one nested menu each.
    ASSERT_EQ(CCountedMenu::s_nLive, 4);
    EXPECT_EQ(m_menu.ItemGetSubMenu(0)->GetParentMenu(), &m_menu);
    EXPECT_EQ(m_menu.FindSubMenuItem(m_menu.ItemGetSubMenu(1)), 1);
    // One sub-menu goes together with the menu nested in it, which leaves 2 of 4.
    ASSERT_TRUE(m_menu.ItemRemove(0));
    EXPECT_EQ(CCountedMenu::s_nLive, 2);
    // Index -1 removes all items.
    ASSERT_TRUE(m_menu.ItemRemove(-1));
    EXPECT_EQ(CCountedMenu::s_nLive, 0);
    EXPECT_EQ(m_menu.ItemGetCount(), 0);
}

TEST_F(MenuItemApiTest, RemovingAnItemLeavesOneHighlightedItemAtMost)
{
    // Each row removes something from a freshly filled menu with the three items at 0 to 2 and a
    // separator at 3. The lambdas capture nothing, so they convert to plain function pointers.
    const struct
    {
        const char* pszName;
        bool (*pfnRemove)(CVzPopupMenuWnd&);
    } rows[] = {
        {"another item", [](CVzPopupMenuWnd& menu) { return menu.ItemRemove(3); }},
        {"the current item", [](CVzPopupMenuWnd& menu) { return menu.ItemRemove(0); }},
        {"the separators", [](CVzPopupMenuWnd& menu) { return menu.ItemRemoveSeparators() == 1; }},
    };
    for (const auto& row : rows) {
        // This also has to succeed in the first row, where the menu is still empty.
        ASSERT_TRUE(m_menu.ItemRemove(-1));
        AddThree();
        ASSERT_TRUE(m_menu.ItemInsert(0));
        m_menu.SetCurrentIndex(0);
        ASSERT_TRUE(row.pfnRemove(m_menu)) << row.pszName;
        // The current index is given up even when the removed item stands behind the current one.
        EXPECT_EQ(m_menu.GetCurrentIndex(), -1) << row.pszName;
        // Choosing another item shows whether an old highlight was left behind: two items would
        // then claim to be current.
        m_menu.SetCurrentIndex(1);
        int nHighlighted = 0;
        for (int i = 0; i < m_menu.ItemGetCount(); ++i)
            nHighlighted += m_menu.ItemGetInfo(i).IsCurrent() ? 1 : 0;
        EXPECT_EQ(nHighlighted, 1) << row.pszName;
        EXPECT_TRUE(m_menu.ItemGetInfo(1).IsCurrent()) << row.pszName;
    }
}

TEST_F(MenuItemApiTest, CreatingARootMenuEmptiesItAndRefusesASubMenu)
{
    ASSERT_EQ(CCountedMenu::s_nLive, 0);
    AddThree();
    CCountedMenu* pSubMenu = new CCountedMenu;
    ASSERT_TRUE(m_menu.ItemInsertSubMenu(pSubMenu, -1, L"Sub"));
    // This menu already hangs under a parent, and the refused call must leave it a sub-menu.
    EXPECT_FALSE(pSubMenu->CreateRootMenu(m_window.Get()));
    EXPECT_FALSE(pSubMenu->IsRoot());
    // Creating the root again deletes the items and the sub-menu with them, so pSubMenu must not
    // be used after this line.
    ASSERT_TRUE(m_menu.CreateRootMenu(m_window.Get()));
    EXPECT_EQ(m_menu.ItemGetCount(), 0);
    EXPECT_EQ(CCountedMenu::s_nLive, 0);
    EXPECT_TRUE(m_menu.IsRoot());
    EXPECT_EQ(m_menu.GetCmdTarget(), m_window.Get());
}

TEST_F(MenuItemApiTest, OutOfRangeAccess)
{
    AddThree();
    // With three items, 3 is the first index out of range. The calls that answer a value give a
    // neutral one, such as 0 or an empty text, and the removal is refused.
    EXPECT_EQ(m_menu.ItemGetCmdID(3), 0u);
    EXPECT_EQ(m_menu.ItemGetText(-2), L"");
    EXPECT_TRUE(m_menu.ItemGetIcon(9).IsEmpty());
    EXPECT_FALSE(m_menu.ItemIsEnabled(3));
    EXPECT_FALSE(m_menu.ItemRemove(3));
    bool bThrown = false;
    try {
        // ItemGetInfo answers a reference, so it has no neutral value to give and throws instead.
        // An MFC exception caught by pointer is released with its own Delete.
        m_menu.ItemGetInfo(3);
    } catch (CNotSupportedException* pException) {
        bThrown = true;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(MenuItemApiTest, TipTextOfTheCloseCommandIsTheStandardPrompt)
{
    ASSERT_TRUE(m_menu.ItemInsertSpecial(SC_CLOSE, -1, L"&Close"));
    CString strTip;
    m_menu.ItemGetInfo(0).BuildTipText(strTip);
    EXPECT_EQ(strTip, L"Close the active window and prompts to save the documents");
    // An item's own tip text goes before the prompt derived from its command id.
    m_menu.ItemGetInfo(0).SetTipText(L"Own tip");
    m_menu.ItemGetInfo(0).BuildTipText(strTip);
    EXPECT_EQ(strTip, L"Own tip");
}

TEST_F(MenuItemApiTest, ExportShowsAcceleratorsUnlessHidden)
{
    ASSERT_TRUE(m_menu.ItemInsert(kCmdKnown));
    ASSERT_TRUE(m_menu.ItemInsert(0));
    ASSERT_TRUE(m_menu.ItemInsertSubMenu(new CVzPopupMenuWnd, -1, L"&More"));
    for (bool bHidden : {false, true}) {
        m_menu.SetTrackFlags(bHidden ? CVzPopupMenuWnd::TPMX_HIDE_ACCEL_TEXT : 0);
        // The caller owns the exported menu. The DestroyMenu at the end of the loop also destroys
        // the sub-menu inside it.
        HMENU hMenu = m_menu.ExportToHMENU(true);
        ASSERT_NE(hMenu, nullptr);
        EXPECT_EQ(::GetMenuItemCount(hMenu), 3);
        WCHAR szText[64] = {};
        ::GetMenuStringW(hMenu, 0, szText, 64, MF_BYPOSITION);
        EXPECT_EQ(CString(szText), bHidden ? L"&Known" : L"&Known\tCtrl+K");
        EXPECT_EQ(::GetMenuItemID(hMenu, 0), kCmdKnown);
        // Position 2 comes after the command and the separator. The sub-menu is exported although
        // it has no items.
        EXPECT_NE(::GetSubMenu(hMenu, 2), nullptr);
        ::DestroyMenu(hMenu);
    }
}

namespace {

// A hidden window with its own command profile whose update handler gives the known command a state.
class CUpdatingTarget : public CWnd
{
public:
    // The order matters: the profile is opened for the window's handle, so the window comes first,
    // and the command is allocated in the profile, so the profile comes before it.
    CUpdatingTarget(LPCTSTR lpszProfile, bool bEnable, int nCheck)
        : m_strProfile(lpszProfile), m_bEnable(bEnable), m_nCheck(nCheck)
    {
        CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        g_CmdManager->OpenCommandProfile(m_strProfile, m_hWnd);
        if (CVzCmdItem* pCmdItem = g_CmdManager->CmdAllocPtr(m_strProfile, kCmdKnown))
            pCmdItem->m_sMenuText = L"&Known";
    }
    ~CUpdatingTarget() override
    {
        // The profile is removed while the window it was opened for still exists.
        g_CmdManager->ProfileDestroy(m_strProfile, true);
        DestroyWindow();
    }
    // Takes the place of a message map entry: it answers the update request of the known command
    // itself, where TRUE means handled, and passes everything else on to CWnd.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // MFC defines CN_UPDATE_COMMAND_UI as unsigned while nCode is signed, hence the cast.
        if (nID != kCmdKnown || nCode != int(CN_UPDATE_COMMAND_UI))
            return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->Enable(m_bEnable);
        pCmdUI->SetCheck(m_nCheck);
        return TRUE;
    }

private:
    CString m_strProfile;
    bool m_bEnable;
    int m_nCheck;
};

} // namespace

// An item serving another window than its menu takes its state from that window's update handler.
TEST(MenuItemCmdUI, AnItemTakesItsStateFromItsOwnCommandTarget)
{
    // The two targets give opposite answers, one disabled and unchecked, the other enabled and
    // checked, so an item that asked the wrong window would fail both of its checks.
    CUpdatingTarget menuTarget(L"menus-test-menu-target", false, 0);
    CUpdatingTarget itemTarget(L"menus-test-item-target", true, 1);
    CVzPopupMenuWnd menu;
    MenuTest::MakeRoot(menu, menuTarget.m_hWnd);
    ASSERT_TRUE(menu.ItemInsert(kCmdKnown));
    // The same command as item 0, without an icon; only the window given last differs, so any
    // difference in state comes from the target.
    ASSERT_TRUE(menu.ItemInsert(kCmdKnown, -1, nullptr, static_cast<const CVzCmdIcon*>(nullptr), itemTarget.m_hWnd));
    ASSERT_EQ(menu.ItemGetInfo(1).m_hWndCmdTarget, itemTarget.m_hWnd);
    menu.UpdateItemsCmdUI();
    EXPECT_FALSE(menu.ItemIsEnabled(0)) << "the menu's target disables the command";
    EXPECT_FALSE(menu.ItemGetInfo(0).m_nFlagsB & ITEM::kB_Checked);
    EXPECT_TRUE(menu.ItemIsEnabled(1)) << "the item's own target enables it";
    EXPECT_TRUE(menu.ItemGetInfo(1).m_nFlagsB & ITEM::kB_Checked);
}
