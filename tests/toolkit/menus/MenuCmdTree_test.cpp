// Menus built from a command tree: what the builder makes of each kind of node, and, with real input,
// the key tips typed in key-tip mode, the split item's two parts, the rich screen tip of a bar-owned
// menu and help on a command for F1.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuCmdUI.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <memory>
#include <vector>

#include "framework/include/afxpriv.h"
#include "framework/include/AfxWindowsX.h"

using MenuTest::Click;
using MenuTest::SendKey;
using MenuTest::SendMouse;
using NODE = CVzCustomizeCmdTreeNode;

namespace {

// The same ids serve as node ids, as profile commands and as the values expected back in
// WM_COMMAND, where only the low word is recorded, so they must stay distinct and fit in 16 bits.
constexpr UINT kCmdOpen = 2301, kCmdPaste = 2302, kCmdPasteSpecial = 2303, kCmdPasteLink = 2304, kCmdGrid = 2305,
               kCmdGraph = 2306, kCmdHidden = 2307, kCmdDeep = 2308, kCmdMore = 2309;
// Item indexes of the built menu.
constexpr int kOpen = 0, kPaste = 1, kGroupSeparator = 2, kGrid = 3, kGraph = 4, kMore = 5;
constexpr LPCTSTR kProfile = L"menus-cmd-tree";
// Screen coordinates: the owner covers 100 to 500 both ways and the menu is asked for at (120,
// 120). That leaves the owner's far corner, (490, 490), as a place to park the pointer.
constexpr int kOwnerLeft = 100, kOwnerTop = 100, kOwnerSize = 400;
constexpr POINT kMenuAt = {kOwnerLeft + 20, kOwnerTop + 20};
// Ten minutes as a sub-menu delay: no sub-menu opens by itself during a test, and a test that
// wants the delay to end sends the timer message itself.
constexpr int kNeverMs = 600000;

// The nodes, key tips and screen tip are made with new and handed over to the tree; nothing here
// deletes them. The returned pointer is for adding children or settings and is good only while the
// tree lives.
NODE* AddNode(NODE& parent, UINT nCmdId, DWORD dwStyle, LPCTSTR lpszText, LPCTSTR lpszKeyTip = nullptr,
              LPCTSTR lpszSecondKeyTip = nullptr)
{
    auto* pNode = new NODE(nCmdId, nCmdId, nullptr, dwStyle, nullptr, lpszText);
    // A null tip is skipped, so a node may have no tip, one or two. The test inside compares
    // pointers, not text, to tell which argument the loop is at: for Paste, "P" is set as the
    // primary tip and "D" as the second. The two arguments must therefore not be the same pointer.
    for (LPCTSTR lpszTip : {lpszKeyTip, lpszSecondKeyTip}) {
        if (!lpszTip)
            continue;
        auto* pTip = new CVzCustomizeCmdKeyTip;
        pTip->SetFromText(lpszTip);
        pNode->SetKeyTip(lpszTip == lpszKeyTip, pTip, false);
    }
    parent.AppendNode(pNode);
    return pNode;
}

// Open; a split Paste with two commands below it; a group of Grid and Graph (with a rich tip); a hidden
// node; a recent-file placeholder; a sub-menu More.
std::unique_ptr<NODE> MakeTree()
{
    // The root gets seven nodes, but the built menu has six items: the hidden node and the
    // placeholder drop out and the group start adds a separator, 7 - 2 + 1. Adding or moving a
    // node here shifts the item indexes above.
    auto pRoot = std::make_unique<NODE>();
    AddNode(*pRoot, kCmdOpen, NODE::kStyleBold, L"&Open", L"O");
    // "P" is the tip of the command part and "D" that of the drop-down part.
    NODE* pPaste = AddNode(*pRoot, kCmdPaste, NODE::kStyleSplit, L"&Paste", L"P", L"D");
    AddNode(*pPaste, kCmdPasteSpecial, 0, L"Paste &Special");
    AddNode(*pPaste, kCmdPasteLink, 0, L"Paste &Link");
    // "G1" and "G2" share their first letter on purpose: typing G alone must leave both candidates
    // standing, and only the digit decides.
    AddNode(*pRoot, kCmdGrid, NODE::kStyleGroupStart, L"&Grid", L"G1");
    NODE* pGraph = AddNode(*pRoot, kCmdGraph, 0, L"G&raph", L"G2");
    // Graph is the one node with a screen tip; the screen tip test relies on Grid, its neighbour,
    // having none.
    auto* pScreenTip = new CVzCustomizeCmdScreenTip;
    pScreenTip->m_sCaptionMain = L"Graph";
    pScreenTip->m_sTextMain = L"Shows the values over time.";
    pGraph->SetScreenTip(true, pScreenTip, false);
    AddNode(*pRoot, kCmdHidden, NODE::kStyleHidden, L"Hidden");
    AddNode(*pRoot, CVzPopupMenuWnd::kFirstRecentFileCmd, 0, L"Recent file");
    NODE* pMore = AddNode(*pRoot, kCmdMore, 0, L"&More", L"M");
    AddNode(*pMore, kCmdDeep, 0, L"&Deep");
    return pRoot;
}

// Registers the tree's commands in the profile of the window.
void AddCommands(LPCTSTR lpszProfile)
{
    const UINT ids[] = {kCmdOpen, kCmdPaste, kCmdPasteSpecial, kCmdPasteLink, kCmdGrid, kCmdGraph, kCmdHidden,
                        kCmdDeep, kCmdMore};
    // The commands must be allocated before the settings below, which look them up by id and use
    // the result without a null check.
    for (UINT nId : ids)
        g_CmdManager->CmdAllocPtr(lpszProfile, nId);
    // The accelerator belongs to the command, not the node; the screen tip test expects it added
    // to the caption as "Graph (Ctrl+G)".
    g_CmdManager->CmdGetPtr(lpszProfile, kCmdGraph)->m_sAccelText = L"Ctrl+G";
    // Paste runs from its item while its sub-menu offers the variants.
    g_CmdManager->CmdGetPtr(lpszProfile, kCmdPaste)->SetSubMenuCommand(true);
}

} // namespace

// The menu is only built here, never tracked, so the test needs no input and can read the items
// directly.
TEST(MenuCmdTreeTest, NodesBecomeItemsByTheirKind)
{
    MenuTest::CProfileWindow window(kProfile);
    AddCommands(kProfile);
    g_CmdManager->CmdGetPtr(kProfile, kCmdOpen)->m_sAccelText = L"Ctrl+O";
    std::unique_ptr<NODE> pTree = MakeTree();
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.BuildFromCmdTreeNode(window.Get(), pTree.get()));

    struct Expected
    {
        LPCTSTR text;
        UINT nCmdId;
        bool bSubMenu, bSplit, bExecutable;
    };
    // Paste keeps its own id although it has a sub-menu, because its command part can run. More is
    // a plain sub-menu, so its id is UINT(-1) and not the kCmdMore of its node. The separator has
    // no text and id 0.
    const Expected expected[] = {{L"&Open", kCmdOpen, false, false, true},
                                 {L"&Paste", kCmdPaste, true, true, true},
                                 {L"", 0, false, false, false},
                                 {L"&Grid", kCmdGrid, false, false, true},
                                 {L"G&raph", kCmdGraph, false, false, true},
                                 {L"&More", UINT(-1), true, false, false}};
    // A fatal check, because the loop below uses the menu's count to index the expected table and
    // would run past its end if the menu had more items.
    ASSERT_EQ(menu.ItemGetCount(), int(std::size(expected))) << "the hidden node and the placeholder make no item";
    for (int i = 0; i < menu.ItemGetCount(); ++i) {
        const CVzPopupMenuWnd::MENUITEMDATA& item = menu.ItemGetInfo(i);
        EXPECT_EQ(menu.ItemGetText(i), expected[i].text) << i;
        EXPECT_EQ(menu.ItemGetCmdID(i), expected[i].nCmdId) << i;
        EXPECT_EQ(item.IsSubMenu(), expected[i].bSubMenu) << i;
        EXPECT_EQ(item.IsSplit(), expected[i].bSplit) << i;
        EXPECT_EQ(item.IsExecutable(), expected[i].bExecutable) << i;
    }
    EXPECT_TRUE(menu.ItemGetInfo(kGroupSeparator).IsSeparator()) << "a group starts with a separator";
    EXPECT_TRUE(menu.ItemIsBold(kOpen));
    EXPECT_EQ(menu.ItemGetAccelText(kOpen), L"Ctrl+O") << "the command's accelerator text";
    EXPECT_EQ(menu.ItemGetInfo(kOpen).GetAccessChar(), L'O');
    CVzPopupMenuWnd* pPasteMenu = menu.ItemGetSubMenu(kPaste);
    ASSERT_NE(pPasteMenu, nullptr);
    ASSERT_EQ(pPasteMenu->ItemGetCount(), 2);
    EXPECT_EQ(pPasteMenu->ItemGetCmdID(1), kCmdPasteLink);
    EXPECT_EQ(pPasteMenu->GetParentMenu(), &menu);
    // Node and item indexes agree only up to the separator: Paste is 1 in both, but Grid is item 3
    // and node 2.
    EXPECT_EQ(pPasteMenu->GetCmdNode(), pTree->GetNodeAt(1));

    // An update handler's text reaches the node too, for what is built from it later.
    CVzPopupMenuWnd::CVzPopupMenuCmdUI cmdUI;
    // No update pass runs in this test, so the handler object is pointed at the item by hand, as a
    // stand-alone call of an update handler.
    cmdUI.m_pItem = &menu.ItemGetInfo(kOpen);
    cmdUI.SetText(L"&Open again");
    EXPECT_EQ(menu.ItemGetText(kOpen), L"&Open again");
    // The update writes into the tree itself, so a tree used by one menu is not unchanged for the
    // next; each test therefore makes its own.
    EXPECT_EQ(pTree->GetNodeAt(0)->GetMenuText(nullptr), L"&Open again");

    // Without its command a split item's click would run nothing: it is then no command.
    g_CmdManager->CmdGetPtr(kProfile, kCmdPaste)->SetSubMenuCommand(false);
    // The table above found the same item executable and the menu has not been rebuilt since: the
    // item follows the command's current setting, not its state at build time.
    EXPECT_FALSE(menu.ItemGetInfo(kPaste).IsExecutable());

    // Rebuilding with no node empties the menu.
    ASSERT_TRUE(menu.BuildFromCmdTreeNode(nullptr, nullptr));
    EXPECT_EQ(menu.ItemGetCount(), 0);
}

// Both the placeholder and Grid start a group, but the placeholder makes no item. The result must
// be Open, separator, Grid; a separator for each group start would give four items with two
// separators in a row.
TEST(MenuCmdTreeTest, AGroupAfterTheRecentFilesMeetsNoSecondSeparator)
{
    MenuTest::CProfileWindow window(kProfile);
    AddCommands(kProfile);
    NODE root;
    AddNode(root, kCmdOpen, 0, L"&Open");
    AddNode(root, CVzPopupMenuWnd::kFirstRecentFileCmd, NODE::kStyleGroupStart, L"Recent file");
    AddNode(root, kCmdGrid, NODE::kStyleGroupStart, L"&Grid");
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.BuildFromCmdTreeNode(window.Get(), &root));
    ASSERT_EQ(menu.ItemGetCount(), 3);
    EXPECT_TRUE(menu.ItemGetInfo(1).IsSeparator());
    EXPECT_EQ(menu.ItemGetCmdID(2), kCmdGrid);
}

TEST(MenuCmdTreeTest, TextFieldAndColourNodesBecomeEditItemsAndColourMenus)
{
    MenuTest::CProfileWindow window(kProfile);
    AddCommands(kProfile);
    NODE root;
    NODE* pFind = AddNode(root, kCmdGrid, NODE::kStyleTextField, L"&Find");
    // The node's extra text is what the edit field starts with.
    pFind->m_sExtraText = L"CO2";
    AddNode(root, kCmdGraph, NODE::kStyleTextField | NODE::kStyleReadOnly, L"Path");
    // Bit 16 asks for the default-colour button only.
    NODE* pColour = AddNode(root, kCmdOpen, NODE::kStyleColor | 0x10000, L"&Colour");
    AddNode(root, kCmdMore, NODE::kStyleUndoRedo, L"Undo");
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.BuildFromCmdTreeNode(window.Get(), &root));
    // Each of the four nodes makes one item and no separator is added, so from here on item and
    // node indexes are equal.
    ASSERT_EQ(menu.ItemGetCount(), 4);
    const CVzPopupMenuWnd::MENUITEMDATA& find = menu.ItemGetInfo(0);
    EXPECT_TRUE(find.IsInplaceEdit());
    EXPECT_EQ(find.GetInplaceEditText(), L"CO2");
    EXPECT_TRUE(find.IsInplaceEditAllowed());
    // The node sets no width of its own, so the item gets the default.
    EXPECT_EQ(find.m_nEditWidth, NODE::kDefaultFieldWidth);
    EXPECT_FALSE(menu.ItemGetInfo(1).IsInplaceEditAllowed()) << "read-only";

    EXPECT_EQ(menu.ItemGetText(2), L"&Colour");
    // The downcast gives null when the sub-menu is of another class, so the check below proves the
    // kind of menu as well as its presence.
    auto* pColors = DYNAMIC_DOWNCAST(CVzPopupColorMenuWnd, menu.ItemGetSubMenu(2));
    ASSERT_NE(pColors, nullptr);
    // Compared for equality and not by a bit test, so that any further option switched on would
    // fail.
    EXPECT_EQ(pColors->m_nOptions, CVzPopupColorMenuWnd::kShowDefaultButton);
    EXPECT_EQ(pColors->GetCmdNode(), pColour);
    EXPECT_EQ(pColors->GetParentMenu(), &menu);

    EXPECT_NE(dynamic_cast<CVzPopupUndoRedoMenuWnd*>(menu.ItemGetSubMenu(3)), nullptr) << "an undo list";
}

namespace {

// The owner: opens the tree's menu on WM_CONTEXTMENU and records the commands it receives.
class CTreeOwnerWnd : public CWnd
{
public:
    bool Create()
    {
        // COLOR_WINDOW + 1 is the Win32 convention for passing a system colour as a class
        // background brush.
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1));
        return CreateEx(0, lpszClass, L"Tree owner", WS_POPUP | WS_VISIBLE | WS_BORDER, kOwnerLeft, kOwnerTop,
                        kOwnerSize, kOwnerSize, nullptr, nullptr) != FALSE;
    }

    // OpenMenu sets the flags before it posts the message that reads them. The tree is borrowed
    // from the fixture, which must keep it alive while a menu is open.
    DWORD m_dwTrackFlags = 0;
    NODE* m_pTree = nullptr;
    // The owner is shared by the tests of the suite, so its records outlast a single test. SetUp
    // empties the commands; the help requests are emptied by the test that reads them.
    std::vector<UINT> m_commands;
    std::vector<LPARAM> m_helpRequests;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            CVzPopupMenuWnd* pMenu =
                CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
            // Tracking is tried only after a successful build, and the menu is deleted here only
            // if one of the two fails. A tracked menu goes on living after this handler returns,
            // and the tests work with it then. The GET_ macros keep the sign of the coordinates,
            // which can be negative with several monitors.
            if (pMenu && (!pMenu->BuildFromCmdTreeNode(m_hWnd, m_pTree) ||
                          !pMenu->TrackPopupMenuEx(m_dwTrackFlags, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
                delete pMenu;
            return 0;
        }
        if (message == WM_COMMAND) {
            // The low word is the command id. The message ends here, so MFC's own command routing
            // never sees it.
            m_commands.push_back(LOWORD(wParam));
            return 0;
        }
        if (message == WM_COMMANDHELP) {
            // The lParam is kept whole because it names the command that help is wanted for; TRUE
            // tells the sender that the request was handled.
            m_helpRequests.push_back(lParam);
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// One owner window serves the suite, while each test gets a fresh profile and tree. The menu
// options changed here are process-wide, so SetUp saves them and TearDown puts them back.
class MenuCmdTreeTrackingTest : public MenuTest::CSuiteOwnerTest<CTreeOwnerWnd>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(s_pOwner->GetSafeHwnd(), nullptr);
        ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile, s_pOwner->GetSafeHwnd()));
        AddCommands(kProfile);
        m_pTree = MakeTree();
        m_owner.m_pTree = m_pTree.get();
        m_owner.m_commands.clear();
        m_pfnOldClock = CVzPopupMenuSite::g_pfnClock;
        // Tracking then takes its time from the test clock, not from how fast the test runs.
        CVzPopupMenuSite::g_pfnClock = MenuTest::TestClock;
        m_nOldOpenDelay = CVzPopupMenuWnd::g_SubMenuOpenDelay;
        CVzPopupMenuWnd::g_SubMenuOpenDelay = kNeverMs;
        m_bOldHide = CVzPopupMenuWnd::g_OptHideRarelyUsed;
        CVzPopupMenuWnd::g_OptHideRarelyUsed = false;
        // Parks the pointer in the owner's far corner, away from where the menu opens, so that no
        // item is tracked just because the pointer happened to lie over it.
        SendMouse({kOwnerLeft + kOwnerSize - 10, kOwnerTop + kOwnerSize - 10});
        // Real key input goes to the foreground window, so without activation the keys would reach
        // some other program and the checks would mean nothing.
        ASSERT_TRUE(WindowTest::Activate(m_owner.m_hWnd))
            << "the menu's owner did not become the foreground window";
    }
    void TearDown() override
    {
        // The order matters: the menus close and their remaining messages are handled while the
        // test clock, the options and the profile are still in place. The tree is a member and
        // goes only after this method.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
        CVzPopupMenuWnd::g_SubMenuOpenDelay = m_nOldOpenDelay;
        CVzPopupMenuWnd::g_OptHideRarelyUsed = m_bOldHide;
        g_CmdManager->ProfileDestroy(kProfile, true);
    }

    // The owner has no command handlers: the items keep their states instead of being refreshed.
    CVzPopupMenuWnd* OpenMenu(DWORD dwFlags)
    {
        m_owner.m_dwTrackFlags = dwFlags | CVzPopupMenuWnd::TPMX_NO_CMD_UI;
        // Posted rather than sent, so that the menu opens from the message loop, as it does after
        // a real right click. The pump below delivers the message and whatever follows from it.
        m_owner.PostMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()),
                            MAKELPARAM(kMenuAt.x, kMenuAt.y));
        WindowTest::PumpUntilIdle();
        // Null if the menu failed to build or track, so callers check the result before using it.
        return CVzPopupMenuWnd::stat_GetTrackedMenu();
    }

    // Gives screen coordinates, the ones SendMouse needs. The menu must have its window already,
    // as the conversion goes through it.
    static RECT ItemRect(CVzPopupMenuWnd* pMenu, int nIndex)
    {
        RECT rc = {};
        pMenu->GetItemRect(nIndex, rc, true);
        pMenu->ClientToScreen(&rc);
        return rc;
    }

    // An item without a tip, a tip whose window does not exist and a hidden tip all count as not
    // shown. For a split item, bPrimary false asks for the drop-down part's tip.
    static bool IsKeyTipShown(CVzPopupMenuWnd* pMenu, int nIndex, bool bPrimary = true)
    {
        const CVzPopupKeyTipWnd* pWnd = pMenu->ItemGetInfo(nIndex).GetKeyTipWnd(bPrimary);
        return pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowVisible();
    }

    std::unique_ptr<NODE> m_pTree;
    CVzPopupMenuSite::ClockProc m_pfnOldClock = nullptr;
    int m_nOldOpenDelay = 0;
    bool m_bOldHide = true;
};

} // namespace

TEST_F(MenuCmdTreeTrackingTest, TypedKeysNarrowTheKeyTipsAndACompletedTipRunsItsItem)
{
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_KEY_TIPS);
    ASSERT_NE(pMenu, nullptr);
    // The separator's index is left out, as it has no tip.
    for (int nIndex : {kOpen, kPaste, kGrid, kGraph, kMore})
        EXPECT_TRUE(IsKeyTipShown(pMenu, nIndex)) << nIndex;
    EXPECT_TRUE(IsKeyTipShown(pMenu, kPaste, false)) << "the split item's second tip";
    // The item's lower left corner; moved right by the icon column it becomes the point where the
    // text starts, which the tip's rectangle must cover.
    const POINT ptGrid = {ItemRect(pMenu, kGrid).left, ItemRect(pMenu, kGrid).bottom};
    RECT rcTip;
    pMenu->ItemGetInfo(kGrid).GetKeyTipWnd(true)->GetWindowRect(&rcTip);
    EXPECT_TRUE(::PtInRect(&rcTip, {ptGrid.x + pMenu->ItemGetInfo(kGrid).m_nIconColumnWidth, ptGrid.y}))
        << "the tip is centred below the item's text start";

    MenuTest::WriteMenuPicture(pMenu, nullptr, "menu-key-tips.png");

    // G begins both "G1" and "G2" but completes neither, so the menu stays open, the two tips
    // remain and no command is sent.
    SendKey('G');
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(IsKeyTipShown(pMenu, kOpen)) << "tips that do not begin with G go";
    EXPECT_TRUE(IsKeyTipShown(pMenu, kGrid));
    EXPECT_TRUE(IsKeyTipShown(pMenu, kGraph));
    EXPECT_EQ(pMenu->GetTypedKeyTip().GetText(), L"G");
    EXPECT_TRUE(m_owner.m_commands.empty());

    // The typed keys now read "G2", a complete tip: Graph runs and the menu closes, so pMenu must
    // not be used from here on.
    SendKey('2');
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    ASSERT_EQ(m_owner.m_commands.size(), 1u);
    EXPECT_EQ(m_owner.m_commands[0], kCmdGraph);
}

TEST_F(MenuCmdTreeTrackingTest, KeyTipsOfASplitItemRunItsCommandOrOpenItsSubMenu)
{
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_KEY_TIPS);
    ASSERT_NE(pMenu, nullptr);
    SendKey('D');
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kPaste);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr) << "the second tip opens the drop-down part";
    // The sub-menu now takes the input, which is why the first Escape below closes it alone and a
    // second one is needed for the top menu.
    EXPECT_EQ(CVzPopupMenuWnd::GetSite().GetCapturedMenu(), pSub);
    EXPECT_TRUE(m_owner.m_commands.empty());
    SendKey(VK_ESCAPE);
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    SendKey(VK_ESCAPE);

    // A new menu is needed for each tip, since the pointer from the last one is stale once that
    // menu has closed.
    pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_KEY_TIPS);
    ASSERT_NE(pMenu, nullptr);
    SendKey('P');
    ASSERT_EQ(m_owner.m_commands.size(), 1u) << "the first tip runs the command";
    EXPECT_EQ(m_owner.m_commands[0], kCmdPaste);

    pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_KEY_TIPS);
    ASSERT_NE(pMenu, nullptr);
    // This menu is left open on purpose; TearDown closes it.
    SendKey('M');
    ASSERT_NE(pMenu->ItemGetSubMenu(kMore)->GetSafeHwnd(), nullptr) << "a sub-menu's tip opens it";
}

TEST_F(MenuCmdTreeTrackingTest, AMenusKeyTipsHideWhileItsSubMenuOpensAndShowAgainWhenItsItemIsLeft)
{
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_KEY_TIPS);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(IsKeyTipShown(pMenu, kOpen));
    SendKey('M');
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kMore);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr);
    for (int nIndex : {kOpen, kGrid, kMore})
        EXPECT_FALSE(IsKeyTipShown(pMenu, nIndex)) << nIndex << ": the sub-menu's tips stand alone";
    EXPECT_TRUE(pMenu->GetTypedKeyTip().GetText().IsEmpty()) << "hiding empties the typed keys";

    // The pointer leaves More for Open: the item is released and the menu's tips come back.
    const RECT rcOpen = ItemRect(pMenu, kOpen);
    // The middle of the item, well clear of its borders. The move is real input, so it goes
    // through the menu's own hit testing.
    SendMouse({(rcOpen.left + rcOpen.right) / 2, (rcOpen.top + rcOpen.bottom) / 2});
    ASSERT_EQ(pMenu->GetTrackedItem(), kOpen);
    for (int nIndex : {kOpen, kGrid, kMore})
        EXPECT_TRUE(IsKeyTipShown(pMenu, nIndex)) << nIndex;
}

TEST_F(MenuCmdTreeTrackingTest, TheSplitItemRunsOnItsCommandPartAndOpensOnItsDropDownPart)
{
    CVzPopupMenuWnd* pMenu = OpenMenu(0);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_FALSE(IsKeyTipShown(pMenu, kOpen)) << "no key tips outside key-tip mode";
    const RECT rcPaste = ItemRect(pMenu, kPaste);
    const int yMid = (rcPaste.top + rcPaste.bottom) / 2;
    // Twenty pixels from the left edge lies in the command part; half the drop-down width in from
    // the right edge is the middle of the drop-down part.
    const POINT ptCommand = {rcPaste.left + 20, yMid};
    const POINT ptDropDown = {rcPaste.right - CVzPopupMenuWnd::kSplitDropDownWidth / 2, yMid};

    SendMouse(ptCommand);
    EXPECT_EQ(pMenu->GetTrackedItem(), kPaste);
    // -1 means that no item is waiting for its sub-menu to open.
    EXPECT_EQ(pMenu->GetPendingItem(), -1) << "the command part does not ask for the sub-menu";
    SendMouse(ptDropDown);
    EXPECT_EQ(pMenu->GetPendingItem(), kPaste) << "the drop-down part opens it after the delay";
    Click(ptDropDown);
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "a click on the drop-down part runs nothing";
    EXPECT_TRUE(m_owner.m_commands.empty());
    // The real delay never runs out here, so the timer message is sent by hand; it opens the
    // sub-menu of the pending item.
    pMenu->SendMessage(WM_TIMER, CVzPopupMenuWnd::kTimerSubMenuOpen);
    CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(kPaste);
    ASSERT_NE(pSub->GetSafeHwnd(), nullptr);
    WindowTest::PumpUntilIdle();
    MenuTest::WriteMenuPicture(pMenu, pSub, "menu-split-item.png");

    SendMouse(ptCommand);
    EXPECT_EQ(pSub->GetSafeHwnd(), nullptr) << "back on the command part the sub-menu closes";
    Click(ptCommand);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    ASSERT_EQ(m_owner.m_commands.size(), 1u);
    EXPECT_EQ(m_owner.m_commands[0], kCmdPaste);

    // From the keyboard: Right opens the drop-down part, Enter runs the command.
    SendMouse({kOwnerLeft + kOwnerSize - 10, kOwnerTop + kOwnerSize - 10});
    pMenu = OpenMenu(0);
    ASSERT_NE(pMenu, nullptr);
    // With the pointer parked no item is tracked, so the first Down reaches Open and the second
    // Paste.
    SendKey(VK_DOWN);
    SendKey(VK_DOWN);
    ASSERT_EQ(pMenu->GetTrackedItem(), kPaste);
    SendKey(VK_RIGHT);
    ASSERT_NE(pMenu->ItemGetSubMenu(kPaste)->GetSafeHwnd(), nullptr);
    // Left returns from the sub-menu to Paste, so Enter runs Paste itself and not the first
    // command below it.
    SendKey(VK_LEFT);
    SendKey(VK_RETURN);
    // Two, because the command from the mouse click above is still in the record.
    ASSERT_EQ(m_owner.m_commands.size(), 2u);
    EXPECT_EQ(m_owner.m_commands[1], kCmdPaste);
}

TEST_F(MenuCmdTreeTrackingTest, ABarOwnedMenuShowsTheNodesScreenTipWithTheAcceleratorText)
{
    CVzPopupMenuWnd* pMenu = OpenMenu(CVzPopupMenuWnd::TPMX_BAR_OWNED);
    ASSERT_NE(pMenu, nullptr);
    // A bar-owned menu shows at once, at the first animation step.
    pMenu->SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
    const RECT rcGraph = ItemRect(pMenu, kGraph);
    SendMouse({(rcGraph.left + rcGraph.right) / 2, (rcGraph.top + rcGraph.bottom) / 2});
    ASSERT_EQ(pMenu->GetTrackedItem(), kGraph);
    CVzPopupScreenTipWnd* pScreenTip = pMenu->GetScreenTipWnd();
    // The node supplies "Graph" and the command "Ctrl+G"; the menu joins them as "Graph (Ctrl+G)".
    EXPECT_EQ(pScreenTip->m_content.m_sCaptionMain, L"Graph (Ctrl+G)");
    EXPECT_EQ(pScreenTip->m_content.m_sTextMain, L"Shows the values over time.");
    EXPECT_TRUE(::EqualRect(&pScreenTip->GetTarget(), &rcGraph));
    // The tip is checked while it is still waiting to appear: its content, target and delay are
    // set as soon as the item is tracked.
    EXPECT_EQ(pScreenTip->GetPendingDelay(), CVzPopupScreenTipWnd::kScreenTipNormalDelayMs);

    const RECT rcGrid = ItemRect(pMenu, kGrid);
    SendMouse({(rcGrid.left + rcGrid.right) / 2, (rcGrid.top + rcGrid.bottom) / 2});
    EXPECT_FALSE(::EqualRect(&pScreenTip->GetTarget(), &rcGrid)) << "Grid's node has no screen tip";
}

TEST_F(MenuCmdTreeTrackingTest, F1AsksTheOwnerForHelpOnTheCurrentCommand)
{
    // SetUp does not empty this record, and the count below must be that of this test alone.
    m_owner.m_helpRequests.clear();
    const bool bOldHelpKey = CVzPopupMenuWnd::g_OptItemHelpKey;
    CVzPopupMenuWnd* pMenu = OpenMenu(0);
    ASSERT_NE(pMenu, nullptr);
    SendKey(VK_F1);
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "off by default";

    CVzPopupMenuWnd::g_OptItemHelpKey = true;
    // Three steps reach index 3 because the separator is passed over: Open, Paste, Grid.
    for (int i = 0; i < 3; ++i)
        SendKey(VK_DOWN);
    ASSERT_EQ(pMenu->GetTrackedItem(), kGrid);
    SendKey(VK_F1);
    CVzPopupMenuWnd::g_OptItemHelpKey = bOldHelpKey;
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_TRUE(m_owner.m_commands.empty()) << "the command does not run";
    ASSERT_EQ(m_owner.m_helpRequests.size(), 1u);
    // The request carries the plain command id, with no help base added.
    EXPECT_EQ(m_owner.m_helpRequests[0], LPARAM(kCmdGrid));
}
