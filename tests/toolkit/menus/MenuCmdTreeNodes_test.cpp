// Command-tree nodes that are more than commands: combo and date fields with their drop-downs, undo-redo
// lists, captions and descriptions, the node's own fill hooks, and a customize site taking over the
// pop-ups' sizes, contents and events. The window tests open the drop-downs with real keys.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/build/VzPopupMenuNodePopups.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/pickers/VzPopupUndoRedoMenuWnd.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowTestHarness.h"

#include <map>
#include <memory>
#include <vector>

#include "framework/include/AfxWindowsX.h"

using MenuTest::SendKey;
using MenuTest::SendMouse;
using NODE = CVzCustomizeCmdTreeNode;
using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

namespace {

constexpr UINT kCmdGas = 2401, kCmdDate = 2402, kCmdUndo = 2403, kCmdFind = 2404, kCmdLog = 2405,
               kCmdExport = 2406, kCmdExportCsv = 2407, kCmdZeroCal = 2408, kCmdSpanCal = 2409, kCmdTint = 2410;
// A split node that shows the command last chosen from its drop-down.
constexpr DWORD kNodeShowsLastChosen = 0x80;
// Item indexes of the built menu.
constexpr int kFind = 0, kGas = 1, kDate = 2, kUndo = 3, kLog = 4, kExport = 5;
// The window tests and most of the others open this one profile by name, so each has to close it
// again before the next begins.
constexpr LPCTSTR kProfile = L"menus-cmd-nodes";
// The gas and undo sizes differ from each other and from the site's own size, so a size taken from
// the wrong source shows up in the checks.
constexpr int kGasFieldWidth = 120, kGasListHeight = 90, kUndoListWidth = 190, kUndoListHeight = 80;
constexpr int kOwnerLeft = 100, kOwnerTop = 100, kOwnerSize = 640;
// Screen point (120, 120), just inside the owner window, whose top left corner is at (100, 100).
constexpr POINT kMenuAt = {kOwnerLeft + 20, kOwnerTop + 20};

// Returns the node so the caller can set widths, texts and captions, or add children, once it is
// in the tree.
NODE* AddNode(NODE& parent, UINT nCmdId, DWORD dwStyle, LPCTSTR lpszText)
{
    // The constructor takes two command ids, which start out equal here. The split-item test later
    // tells them apart with GetCmdID(true) and GetCmdID(false).
    auto* pNode = new NODE(nCmdId, nCmdId, nullptr, dwStyle, nullptr, lpszText);
    parent.AppendNode(pNode);
    return pNode;
}

// A find field; a combo field for the gas (its list as wide as the field); a date field; an undo list;
// a command with a description; a sub-menu with a caption.
std::unique_ptr<NODE> MakeTree()
{
    auto pRoot = std::make_unique<NODE>();
    AddNode(*pRoot, kCmdFind, NODE::kStyleTextField, L"&Find");
    NODE* pGas = AddNode(*pRoot, kCmdGas, NODE::kStyleTextField | NODE::kStyleComboField, L"&Gas");
    // No drop-down width is set for this node, so its list has to take the width of the field,
    // 120.
    pGas->SetFieldWidth(kGasFieldWidth);
    pGas->SetDropDownHeight(kGasListHeight);
    pGas->m_sExtraText = L"CO2";
    pGas->SetCaption(L"Gases");
    NODE* pDate = AddNode(*pRoot, kCmdDate, NODE::kStyleTextField | NODE::kStyleDateField, L"&Since");
    pDate->m_sExtraText = L"12/13/2026";
    // The group start puts a separator before this item in the built menu, which moves the undo
    // item and those after it one index up.
    NODE* pUndo = AddNode(*pRoot, kCmdUndo, NODE::kStyleUndoRedo | NODE::kStyleGroupStart, L"&Undo");
    pUndo->SetDropDownWidth(kUndoListWidth);
    pUndo->SetDropDownHeight(kUndoListHeight);
    NODE* pLog = AddNode(*pRoot, kCmdLog, NODE::kStyleLarge, L"Start &logging");
    pLog->SetDescription(L"Writes every reading to the log file");
    NODE* pExport = AddNode(*pRoot, kCmdExport, NODE::kStyleDropDown, L"&Export");
    pExport->SetCaption(L"Export as");
    AddNode(*pExport, kCmdExportCsv, 0, L"&CSV");
    return pRoot;
}

// The profile must be open already, since the command items are allocated in it by name.
// Allocation comes first because the last line writes into the undo command's item.
void AddCommands(LPCTSTR lpszProfile)
{
    for (UINT nId : {kCmdGas, kCmdDate, kCmdUndo, kCmdFind, kCmdLog, kCmdExport, kCmdExportCsv, kCmdZeroCal,
                     kCmdSpanCal, kCmdTint})
        g_CmdManager->CmdAllocPtr(lpszProfile, nId);
    g_CmdManager->CmdGetPtr(lpszProfile, kCmdUndo)->m_sAccelText = L"Ctrl+Z";
}

// A customize site serving one window: it fills the lists, records their events and may size the
// drop-downs or make a date field's pop-up itself.
class CFakeSite : public CVzMenuNodeSite
{
public:
    // Takes over the static lookup from window to site. The lambda must be captureless to fit a
    // plain function pointer, so it finds the object through s_pSite; hence only one fake site may
    // exist at a time. Windows other than m_hWnd get null and so have no site.
    explicit CFakeSite(HWND hWnd) : m_hWnd(hWnd)
    {
        s_pSite = this;
        // Kept before it is overwritten, so the destructor can give the lookup back as it was.
        m_pfnOldFromWindow = pfnFromWindow;
        pfnFromWindow = [](HWND h) -> CVzMenuNodeSite* {
            return s_pSite && h == s_pSite->m_hWnd ? s_pSite : nullptr;
        };
    }
    ~CFakeSite() override
    {
        // The lookup is restored before the static pointer is cleared. Without this, later tests
        // would still go through the lambda of this site.
        pfnFromWindow = m_pfnOldFromWindow;
        s_pSite = nullptr;
    }

    CVzPopupMenuWnd* CreateFieldPopup(NODE& node, HWND hWndCmdTarget) override
    {
        // Null means that the builder makes the usual picker for the field. Only date nodes are
        // taken over, and only when the test asks for it.
        if (!m_bOwnDatePopup || !(node.GetStyle() & NODE::kStyleDateField))
            return nullptr;
        auto* pMenu = new CVzPopupMenuWnd;
        pMenu->SetCmdTarget(hWndCmdTarget);
        // Kept only to compare with the item's sub-menu later; the site does not delete it. Its
        // parent menu is left unset here, and the test checks that the builder sets it.
        m_pMadePopup = pMenu;
        return pMenu;
    }
    bool QueryDropDownSize(NODE&, SIZE& size) override
    {
        // False leaves the size to the node's own settings; true makes kSiteSize win for each
        // drop-down that asks.
        if (!m_bSizes)
            return false;
        size = kSiteSize;
        return true;
    }
    bool OnListInitContent(NODE& node, CVzPopupInplaceListBox& list) override
    {
        m_initialised.push_back(&node);
        // One hook fills both kinds of list, so the node's style decides between the undo actions
        // and the gases.
        const bool bUndo = (node.GetStyle() & NODE::kStyleUndoRedo) != 0;
        for (LPCTSTR lpszText : bUndo ? kActions : kGases)
            list.AddString(lpszText);
        // The gas list starts with entry 0 selected, so a single Down key leads to entry 1. An
        // undo list gets no selection, for it marks a run of entries from the top.
        if (!bUndo)
            list.SetCurSel(0);
        return true;
    }
    bool OnListSelection(NODE& node, CVzPopupInplaceListBox& list, int nEvent) override
    {
        // Records the event with the selection at that moment, then returns false so that the menu
        // goes on with its own handling.
        m_selections.push_back({&node, nEvent, list.GetCurSel()});
        return false;
    }
    bool OnListItemClick(NODE& node, CVzPopupInplaceListBox& list) override
    {
        // A click carries no selection event, so -1 stands in its place. The return value decides
        // whether the list still treats the click as a choice.
        m_clicks.push_back({&node, -1, list.GetCurSel()});
        return m_bConsumeClicks;
    }
    // Answers the probe; notes a re-entry message, which must never come back to it.
    bool OnListMessage(NODE&, CVzPopupInplaceListBox&, LRESULT& lResult, UINT nMessage, WPARAM, LPARAM) override
    {
        // The count is kept apart from the answer: the test sends this message on purpose and
        // expects the count to stay 0.
        if (nMessage == kMsgReentry)
            ++m_nReentrySeen;
        if (nMessage != kMsgProbe)
            return false;
        // An answer other than zero, which a list box would not give for a message it does not
        // know, shows that the reply came from the site.
        lResult = kProbeAnswer;
        return true;
    }
    // Tells the list which message to keep from OnListMessage.
    UINT GetListReentryMessage() const override { return kMsgReentry; }
    // Digits are refused; a commit is seen and, unless m_bTakeCommits, left to the menu.
    bool OnFieldTextChanging(NODE&, LPCTSTR, LPCTSTR lpszNew) override
    {
        // The whole new text is searched, not only the typed character. "COx" passes and "CO2" is
        // refused, and a field already holding a digit would refuse each change that leaves the
        // digit in.
        return !wcspbrk(lpszNew, L"0123456789");
    }
    bool OnFieldTextCommit(NODE&, LPCTSTR lpszOld, LPCTSTR lpszNew) override
    {
        // Old and new text are joined into one string, such as "CO>COx", so one comparison checks
        // both.
        m_commits.push_back(CString(lpszOld) + L">" + lpszNew);
        return m_bTakeCommits;
    }
    // The find field shows the site's text; question marks typed into a field stop at the site.
    void QueryNodeFieldText(NODE& node, CString& strText) override
    {
        // Other fields, and the find field while the flag is off, keep the text they came with
        // because strText is not touched.
        if (m_bFieldTexts && node.GetCmdID(false) == kCmdFind)
            strText = L"Ozone";
    }
    bool OnNodeFieldEditMessage(NODE&, LRESULT& lResult, UINT nMessage, WPARAM wParam, LPARAM, CWnd*) override
    {
        // Each message but a typed question mark goes on to the edit control. Returning true stops
        // the character before it reaches the text.
        if (nMessage != WM_CHAR || wParam != '?')
            return false;
        ++m_nSwallowed;
        lResult = 0;
        return true;
    }
    bool RenderNodeColorIcon(NODE&, COLORREF clr, CVzCmdIcon& icon) override
    {
        return MenuTest::MakeSolidIcon(icon, clr, 16);
    }
    bool QueryUndoRedoCaption(NODE&, CVzPopupUndoRedoMenuWnd& menu, CString& strText) override
    {
        // The count comes from the menu, so the caption follows the run under the pointer: two
        // marked actions give "Undo 2 changes".
        strText.Format(L"Undo %d changes", menu.GetActionCount());
        return true;
    }
    bool IsCustomizeMode() const override { return m_bCustomizeMode; }
    bool QueryCmdCheckState(UINT nCmdId, int& nCheck) override
    {
        // A command missing from the map returns false and is updated in the ordinary way. One
        // found in the map takes its state from here, and 2 stands for indeterminate.
        const auto it = m_checkStates.find(nCmdId);
        if (it == m_checkStates.end())
            return false;
        nCheck = it->second;
        return true;
    }
    bool AcceptChosenNode(NODE& node) override
    {
        // Noted before the answer is given, so a test sees the offer even when the site declines
        // it.
        m_chosen.push_back(&node);
        return m_bAcceptChosen;
    }
    bool HandleChosenNode(NODE&) override { return true; }

    // One report from a list: the node it belongs to, the event, or -1 for a click, and the list's
    // current index when the report was made.
    struct Selection
    {
        NODE* pNode;
        int nEvent, nIndex;
    };
    // Unlike both the gas size of 120 by 90 and the undo size of 190 by 80, so a match can only
    // come from the site.
    static constexpr SIZE kSiteSize = {210, 70};
    // Both lie in the range from WM_APP up, which Windows leaves to applications, so they do not
    // collide with list box messages.
    static constexpr UINT kMsgProbe = WM_APP + 40, kMsgReentry = WM_APP + 41;
    static constexpr LRESULT kProbeAnswer = 4242;
    static constexpr LPCTSTR kGases[3] = {L"CO2", L"CH4", L"Calibration gas"};
    static constexpr LPCTSTR kActions[3] = {L"Set alarm 1000 ppm", L"Set span 2000 ppm", L"Rename meter"};
    HWND m_hWnd;
    // With the flags off, sizes, date pop-ups, commits, field texts and clicks are left to the
    // menu; a test turns on just what it examines.
    bool m_bSizes = false, m_bOwnDatePopup = false, m_bTakeCommits = false, m_bCustomizeMode = false,
         m_bAcceptChosen = false, m_bFieldTexts = false, m_bConsumeClicks = false;
    // Counts question marks held back from a field and re-entry messages that reached the site.
    int m_nSwallowed = 0, m_nReentrySeen = 0;
    std::vector<Selection> m_clicks;
    std::map<UINT, int> m_checkStates;
    std::vector<NODE*> m_chosen;
    std::vector<CString> m_commits;
    CVzPopupMenuWnd* m_pMadePopup = nullptr;
    std::vector<NODE*> m_initialised;
    std::vector<Selection> m_selections;

private:
    // The way from the captureless lookup to the object; null while no fake site exists.
    static CFakeSite* s_pSite;
    CVzMenuNodeSite* (*m_pfnOldFromWindow)(HWND) = nullptr;
};

CFakeSite* CFakeSite::s_pSite = nullptr;

// Fills its item in place of the builder: a sub-menu of its own with one command.
class CSelfFillingNode : public NODE
{
public:
    using NODE::NODE;
    bool OnMenuItemFill(ITEM& item, HWND, int nPos, CVzPopupMenuWnd* pParentMenu) override
    {
        // This call has to come first: it creates m_pSubMenu, which the next two lines use.
        item.SetSubMenu(nPos, L"&Recent meters", nullptr, nullptr);
        item.m_pSubMenu->SetParentMenu(pParentMenu);
        item.m_pSubMenu->ItemInsertSpecial(int(kCmdExportCsv), -1, L"Meter 7");
        // True tells the builder that the item is complete, so it adds neither the node's text nor
        // its children.
        return true;
    }
};

// Lets the builder fill its item, then marks it checked.
class CCheckingNode : public NODE
{
public:
    using NODE::NODE;
    void OnMenuItemFilled(ITEM& item, HWND, int, CVzPopupMenuWnd*) override
    {
        // The count lets a test tell a hook that ran once from one that ran twice or not at all,
        // which the check mark alone could not show.
        ++m_nCalls;
        item.SetChecked(true);
    }
    int m_nCalls = 0;
};

} // namespace

TEST(MenuCmdTreeNodesTest, FieldAndUndoRedoNodesDropDownTheirPickers)
{
    MenuTest::CProfileWindow window(kProfile);
    AddCommands(kProfile);
    // The tree is declared before the menu, so it outlives the menu's drop-downs, which point back
    // to its nodes.
    std::unique_ptr<NODE> pTree = MakeTree();
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.BuildFromCmdTreeNode(window.Get(), pTree.get()));
    ASSERT_EQ(menu.ItemGetCount(), 7) << "the undo node's group adds a separator";
    // The separator takes index 3, so undo moves from 3 to 4, the log command from 4 to 5 and the
    // export pop-up from 5 to 6. Indexes into the tree itself do not move.
    constexpr int kUndoItem = kUndo + 1, kLogItem = kLog + 1, kExportItem = kExport + 1;

    const ITEM& find = menu.ItemGetInfo(kFind);
    EXPECT_TRUE(find.IsInplaceEdit());
    EXPECT_EQ(find.m_pSubMenu, nullptr) << "a plain text field drops nothing down";
    EXPECT_EQ(menu.ItemGetCmdID(kFind), kCmdFind);

    const ITEM& gas = menu.ItemGetInfo(kGas);
    EXPECT_TRUE(gas.IsInplaceEdit());
    EXPECT_TRUE(gas.IsSubMenu());
    EXPECT_EQ(gas.GetInplaceEditText(), L"CO2");
    EXPECT_EQ(menu.ItemGetText(kGas), L"&Gas");
    // The cast proves the kind of drop-down as well as its presence, for it gives null when the
    // sub-menu is of another class.
    auto* pList = dynamic_cast<CVzPopupListBoxMenuWnd*>(gas.m_pSubMenu);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetCmdNode(), pTree->GetNodeAt(kGas));
    EXPECT_EQ(pList->GetParentMenu(), &menu);
    EXPECT_EQ(pList->GetCmdTarget(), window.Get());
    EXPECT_EQ(pList->GetCaptionText(), L"Gases");
    EXPECT_EQ(pList->m_sizeControl.cx, kGasFieldWidth) << "the list is as wide as the field";
    EXPECT_EQ(pList->m_sizeControl.cy, kGasListHeight);
    // No site exists in this test, yet the hooks are in place: they are attached when the
    // drop-down is made, not when a site turns up.
    EXPECT_NE(pList->m_pInitContentHook, nullptr);
    EXPECT_NE(pList->m_pDrawItemHook, nullptr);

    const ITEM& date = menu.ItemGetInfo(kDate);
    EXPECT_TRUE(date.IsInplaceEdit());
    auto* pCalendar = dynamic_cast<CVzPopupDatePickerMenuWnd*>(date.m_pSubMenu);
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ(pCalendar->GetCmdNode(), pTree->GetNodeAt(kDate));
    EXPECT_NE(pCalendar->m_pSelectionHook, nullptr);

    const ITEM& undo = menu.ItemGetInfo(kUndoItem);
    EXPECT_FALSE(undo.IsInplaceEdit());
    EXPECT_EQ(menu.ItemGetText(kUndoItem), L"&Undo");
    EXPECT_EQ(menu.ItemGetAccelText(kUndoItem), L"Ctrl+Z");
    EXPECT_EQ(menu.ItemGetCmdID(kUndoItem), kCmdUndo) << "the node's command";
    auto* pUndoList = dynamic_cast<CVzPopupUndoRedoMenuWnd*>(undo.m_pSubMenu);
    ASSERT_NE(pUndoList, nullptr);
    // The undo actions belong to the list box inside the pop-up and not to the menu's items.
    EXPECT_EQ(pUndoList->ItemGetCount(), 0) << "no items are built into the list's menu";
    EXPECT_EQ(pUndoList->m_sizeControl.cx, kUndoListWidth);
    EXPECT_EQ(pUndoList->m_sizeControl.cy, kUndoListHeight);

    EXPECT_STREQ(menu.ItemGetInfo(kLogItem).GetExtendedText(), L"Writes every reading to the log file");
    EXPECT_EQ(menu.ItemGetInfo(kGas).GetExtendedText(), nullptr) << "no description";
    CVzPopupMenuWnd* pExport = menu.ItemGetSubMenu(kExportItem);
    ASSERT_NE(pExport, nullptr);
    EXPECT_EQ(pExport->GetCaptionText(), L"Export as");
    EXPECT_EQ(pExport->ItemGetCount(), 1);
}

TEST(MenuCmdTreeNodesTest, TheNodesListSizeFallsBackToTheDefaults)
{
    // Expected values are written in terms of this constant, so a change of the default size does
    // not break the cases.
    constexpr SIZE kDefault = CVzPopupControlMenuWnd::kDefaultControlSize;
    struct Case
    {
        int nFieldWidth, nDropDownWidth, nDropDownHeight;
        SIZE expected;
    };
    // Row one takes the field's 120 as its width. Row two has a width of 300, which wins over the
    // field, and a height of 0, which gives the default. Row three shows negative values falling
    // back on both sides. In row four the width should follow the field, but a field width of 0
    // offers none, so the default serves.
    const Case cases[] = {
        {120, NODE::kDropDownWidthOfField, 90, {120, 90}},
        {120, 300, 0, {300, kDefault.cy}},
        {120, -1, -5, kDefault},
        {0, NODE::kDropDownWidthOfField, 40, {kDefault.cx, 40}},
    };
    for (const Case& c : cases) {
        NODE node(1, 1, nullptr, NODE::kStyleTextField | NODE::kStyleComboField, nullptr, L"Field", nullptr,
                  0, nullptr, c.nFieldWidth, c.nDropDownWidth, c.nDropDownHeight);
        // The size is worked out from the node and the default alone, so this test needs no
        // window, profile or menu.
        const SIZE size = VzPopupMenuNodePopups::NodeListSize(node, kDefault);
        EXPECT_EQ(size.cx, c.expected.cx) << c.nFieldWidth << " " << c.nDropDownWidth;
        EXPECT_EQ(size.cy, c.expected.cy) << c.nDropDownHeight;
    }
}

TEST(MenuCmdTreeNodesTest, TheNodesOwnHooksFillOrFinishTheItem)
{
    MenuTest::CProfileWindow window(kProfile);
    AddCommands(kProfile);
    NODE root;
    root.AppendNode(new CSelfFillingNode(kCmdExport, kCmdExport, nullptr, 0, nullptr, L"&Export"));
    auto* pChecking = new CCheckingNode(kCmdLog, kCmdLog, nullptr, 0, nullptr, L"&Log");
    root.AppendNode(pChecking);
    // A command without a command item is still filled and finished by its hook.
    auto* pUnknown =
        new CCheckingNode(kCmdLog + 100, kCmdLog + 100, nullptr, NODE::kStyleTextField, nullptr, L"&Note");
    root.AppendNode(pUnknown);

    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.BuildFromCmdTreeNode(window.Get(), &root));
    // The third node's id, 2405 + 100 = 2505, was never allocated in the profile, and the node
    // still yields an item.
    ASSERT_EQ(menu.ItemGetCount(), 3);
    // What the hook made stays: neither its text nor its sub-menu's items are rebuilt from the node.
    EXPECT_EQ(menu.ItemGetText(0), L"&Recent meters");
    CVzPopupMenuWnd* pSub = menu.ItemGetSubMenu(0);
    ASSERT_NE(pSub, nullptr);
    // Exactly one item: the hook's entry is there and nothing was added after it.
    ASSERT_EQ(pSub->ItemGetCount(), 1);
    EXPECT_EQ(pSub->ItemGetText(0), L"Meter 7");

    EXPECT_EQ(pChecking->m_nCalls, 1);
    EXPECT_TRUE(menu.ItemGetInfo(1).m_nFlagsB & ITEM::kB_Checked) << "the after-fill hook marked it";
    EXPECT_EQ(menu.ItemGetText(1), L"&Log");
    EXPECT_EQ(pUnknown->m_nCalls, 0) << "a text field is no plain command: the after-fill hook is not run";
}

TEST(MenuCmdTreeNodesTest, ASiteSizesTheListsAndMayMakeTheFieldPopupItself)
{
    MenuTest::CProfileWindow window(kProfile);
    AddCommands(kProfile);
    std::unique_ptr<NODE> pTree = MakeTree();
    // The site has to be in place before the build, because sizes and field pop-ups are asked for
    // while the items are made.
    CFakeSite site(window.Get());
    site.m_bSizes = true;
    site.m_bOwnDatePopup = true;
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.BuildFromCmdTreeNode(window.Get(), pTree.get()));
    auto* pList = dynamic_cast<CVzPopupListBoxMenuWnd*>(menu.ItemGetSubMenu(kGas));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->m_sizeControl.cx, CFakeSite::kSiteSize.cx) << "the site's size wins over the node's";
    EXPECT_EQ(pList->m_sizeControl.cy, CFakeSite::kSiteSize.cy);
    auto* pUndoList = dynamic_cast<CVzPopupUndoRedoMenuWnd*>(menu.ItemGetSubMenu(kUndo + 1));
    ASSERT_NE(pUndoList, nullptr);
    EXPECT_EQ(pUndoList->m_sizeControl.cx, CFakeSite::kSiteSize.cx);
    ASSERT_NE(site.m_pMadePopup, nullptr);
    EXPECT_EQ(menu.ItemGetSubMenu(kDate), site.m_pMadePopup);
    // The site left the parent unset, so this link was made by the builder.
    EXPECT_EQ(site.m_pMadePopup->GetParentMenu(), &menu);

    // Another window has no site: the node's sizes serve.
    MenuTest::CProfileWindow other(L"menus-cmd-nodes-other");
    AddCommands(other.Profile());
    CVzPopupMenuWnd plain;
    // The same tree is built again for a window the lookup answers with null. The site's size and
    // pop-up from the first build must not have stuck to the nodes.
    ASSERT_TRUE(plain.BuildFromCmdTreeNode(other.Get(), pTree.get()));
    auto* pPlainList = dynamic_cast<CVzPopupListBoxMenuWnd*>(plain.ItemGetSubMenu(kGas));
    ASSERT_NE(pPlainList, nullptr);
    EXPECT_EQ(pPlainList->m_sizeControl.cx, kGasFieldWidth);
    EXPECT_NE(dynamic_cast<CVzPopupDatePickerMenuWnd*>(plain.ItemGetSubMenu(kDate)), nullptr);
}

namespace {

// The owner: opens the tree's menu on WM_CONTEXTMENU.
class CNodesOwnerWnd : public CWnd
{
public:
    // A pop-up window at a fixed place and size, so the screen points used by the tests always
    // fall inside it.
    bool Create()
    {
        LPCTSTR lpszClass =
            AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1));
        return CreateEx(0, lpszClass, L"Nodes owner", WS_POPUP | WS_VISIBLE | WS_BORDER, kOwnerLeft,
                        kOwnerTop, kOwnerSize, kOwnerSize, nullptr, nullptr) != FALSE;
    }

    // Not owned: the fixture holds the tree. Whoever replaces that tree must set this pointer
    // again before the next menu is opened.
    NODE* m_pTree = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            CVzPopupMenuWnd* pMenu =
                CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
            // The build must succeed before tracking is tried. If either step fails the menu is
            // deleted here; once tracking has started it is no longer this window's to delete.
            if (pMenu && (!pMenu->BuildFromCmdTreeNode(m_hWnd, m_pTree) ||
                          !pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_CMD_UI |
                                                       CVzPopupMenuWnd::TPMX_NO_ANIMATION,
                                                   GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
                delete pMenu;
            // The message counts as handled even when no menu came up; OpenMenu then finds no
            // tracked menu and returns null.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test gets a fresh profile, tree and site on an owner window that is reached through
// s_pOwner and m_owner. A test opens the menu with OpenMenu, opens one drop-down with OpenDropDown
// and then sends keys or mouse input. One that needs another tree replaces m_pTree and the owner's
// pointer together.
class MenuCmdTreeNodesWindowTest : public MenuTest::CSuiteOwnerTest<CNodesOwnerWnd>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(s_pOwner->GetSafeHwnd(), nullptr);
        // The profile is opened before AddCommands, which allocates its items in it.
        ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile, s_pOwner->GetSafeHwnd()));
        AddCommands(kProfile);
        m_pTree = MakeTree();
        m_owner.m_pTree = m_pTree.get();
        // The site is tied to the owner's window handle, so the window must exist by now. It is
        // made before any menu, because the build already asks it.
        m_pSite = std::make_unique<CFakeSite>(m_owner.GetSafeHwnd());
        // Keys sent one after another are not taken for a held key.
        m_pfnOldClock = CVzPopupMenuSite::g_pfnClock;
        CVzPopupMenuSite::g_pfnClock = MenuTest::TestClock;
        // None of the commands has run yet: full menus, as the application shows them.
        m_bOldHide = CVzPopupMenuWnd::g_OptHideRarelyUsed;
        CVzPopupMenuWnd::g_OptHideRarelyUsed = false;
        // Parks the pointer at (730, 730), the far corner of the owner, so it does not rest on a
        // menu opened at (120, 120) and select an item by itself.
        SendMouse({kOwnerLeft + kOwnerSize - 10, kOwnerTop + kOwnerSize - 10});
        ASSERT_TRUE(WindowTest::Activate(m_owner.m_hWnd))
            << "the menu's owner did not become the foreground window";
    }
    void TearDown() override
    {
        // Open menus still refer to the site and to the tree's nodes, so they are closed, and the
        // messages that follow are run, before the site is removed.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        m_pSite.reset();
        // The clock and the option below are static and shared by all menus, so they go back to
        // the values that SetUp saved.
        CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
        CVzPopupMenuWnd::g_OptHideRarelyUsed = m_bOldHide;
        g_CmdManager->ProfileDestroy(kProfile, true);
    }

    // Posts the message, as Windows would for a right click, and runs the queue until the owner
    // has built and shown the menu. Returns null if none is being tracked.
    CVzPopupMenuWnd* OpenMenu()
    {
        m_owner.PostMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()),
                            MAKELPARAM(kMenuAt.x, kMenuAt.y));
        WindowTest::PumpUntilIdle();
        return CVzPopupMenuWnd::stat_GetTrackedMenu();
    }

    // Makes the item current and opens its drop-down.
    static CVzPopupMenuWnd* OpenDropDown(CVzPopupMenuWnd* pMenu, int nIndex)
    {
        pMenu->TrackItem(nIndex, true, true, false, false);
        WindowTest::PumpUntilIdle();
        CVzPopupMenuWnd* pSub = pMenu->ItemGetSubMenu(nIndex);
        // An item may have a sub-menu whose window was never created. That counts as not opened,
        // so callers need only one null check.
        return pSub && pSub->GetSafeHwnd() ? pSub : nullptr;
    }

    std::unique_ptr<NODE> m_pTree;
    std::unique_ptr<CFakeSite> m_pSite;
    CVzPopupMenuSite::ClockProc m_pfnOldClock = nullptr;
    bool m_bOldHide = true;
};

} // namespace

TEST_F(MenuCmdTreeNodesWindowTest, TheComboListIsFilledByTheSiteAndReportsTheChoiceToIt)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    auto* pList = dynamic_cast<CVzPopupListBoxMenuWnd*>(OpenDropDown(pMenu, kGas));
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pList->GetListBox(), nullptr);
    // The list is filled once per opening; a second call would double its entries.
    ASSERT_EQ(m_pSite->m_initialised.size(), 1u);
    EXPECT_EQ(m_pSite->m_initialised[0], m_pTree->GetNodeAt(kGas));
    EXPECT_EQ(pList->GetListBox()->GetCount(), 3);
    WindowTest::WaitForQuietDisplay();
    MenuTest::WriteMenuPicture(pMenu, pList, "menu-node-combo-list.png");

    // The site selected entry 0 when it filled the list, so Down moves to entry 1 and Enter takes
    // it.
    SendKey(VK_DOWN);
    SendKey(VK_RETURN);
    ASSERT_FALSE(m_pSite->m_selections.empty());
    // Moving through the list may report events too, so the final choice is looked for in the last
    // report.
    const CFakeSite::Selection& last = m_pSite->m_selections.back();
    EXPECT_EQ(last.pNode, m_pTree->GetNodeAt(kGas));
    EXPECT_EQ(last.nEvent, CVzPopupInplaceListBox::kSelEndOK);
    EXPECT_EQ(last.nIndex, 1);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the choice ends the menus";
}

// The site sees the messages of the visible list except its own re-entry message, and each click on an
// entry: a click it consumes keeps the list open, the next one it leaves ends the choice.
TEST_F(MenuCmdTreeNodesWindowTest, TheComboListShowsTheSiteItsMessagesAndClicks)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    auto* pList = dynamic_cast<CVzPopupListBoxMenuWnd*>(OpenDropDown(pMenu, kGas));
    ASSERT_NE(pList, nullptr);
    CVzPopupInplaceListBox* pListBox = pList->GetListBox();
    ASSERT_NE(pListBox, nullptr);
    ASSERT_TRUE(pListBox->IsWindowVisible());
    EXPECT_EQ(pListBox->SendMessage(CFakeSite::kMsgProbe), CFakeSite::kProbeAnswer);
    pListBox->SendMessage(CFakeSite::kMsgReentry);
    EXPECT_EQ(m_pSite->m_nReentrySeen, 0);
    pListBox->ShowWindow(SW_HIDE);
    EXPECT_NE(pListBox->SendMessage(CFakeSite::kMsgProbe), CFakeSite::kProbeAnswer) << "a hidden list keeps them";
    // Shown again without being activated, so the focus stays where the open menus had it.
    pListBox->ShowWindow(SW_SHOWNA);
    // Showing the list again is not enough for a click: the animation must be over and the mouse
    // capture must be with this drop-down, or the click would not reach the entry.
    ASSERT_TRUE(WindowTest::WaitUntil([pList] {
        CVzPopupMenuSite& site = CVzPopupMenuWnd::GetSite();
        return site.GetAnimatingMenu() == nullptr && site.GetCapturedMenu() == pList;
    })) << "the shown drop-down takes the mouse";

    RECT rcEntry;
    // Entry 2 is the last of the three gases. Its rectangle is in the list's client coordinates,
    // while the mouse helpers take screen points.
    ASSERT_NE(pListBox->GetItemRect(2, &rcEntry), LB_ERR);
    pListBox->ClientToScreen(&rcEntry);
    const POINT ptEntry = {(rcEntry.left + rcEntry.right) / 2, (rcEntry.top + rcEntry.bottom) / 2};
    m_pSite->m_bConsumeClicks = true;
    MenuTest::Click(ptEntry);
    // Stops the test here if no click came, since the next lines read the first entry.
    ASSERT_EQ(m_pSite->m_clicks.size(), 1u);
    EXPECT_EQ(m_pSite->m_clicks[0].pNode, m_pTree->GetNodeAt(kGas));
    EXPECT_EQ(m_pSite->m_clicks[0].nIndex, 2);
    EXPECT_TRUE(pList->GetSafeHwnd() && pList->IsWindowVisible()) << "a consumed click keeps the list open";
    // Other selection events are allowed after a consumed click; only the one that ends the choice
    // must be absent.
    for (const CFakeSite::Selection& selection : m_pSite->m_selections)
        EXPECT_NE(selection.nEvent, CVzPopupInplaceListBox::kSelEndOK);

    m_pSite->m_bConsumeClicks = false;
    MenuTest::Click(ptEntry);
    // Still two and not three: each click is offered to the site once, including the one it leaves
    // to the list.
    EXPECT_EQ(m_pSite->m_clicks.size(), 2u);
    ASSERT_FALSE(m_pSite->m_selections.empty());
    EXPECT_EQ(m_pSite->m_selections.back().nEvent, CVzPopupInplaceListBox::kSelEndOK);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "a click left to the list ends the choice";
}

TEST_F(MenuCmdTreeNodesWindowTest, TheUndoListCountsItsRunAndReportsItToTheSite)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    WindowTest::WaitForQuietDisplay();
    MenuTest::WriteMenuPicture(pMenu, nullptr, "menu-node-fields.png");

    // One above the tree index, because of the separator before the undo item.
    auto* pUndo = dynamic_cast<CVzPopupUndoRedoMenuWnd*>(OpenDropDown(pMenu, kUndo + 1));
    ASSERT_NE(pUndo, nullptr);
    CVzPopupInplaceListBox* pList = pUndo->GetListBox();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 3);
    CRect rcSecond;
    // The second entry is used because pointing at it must mark two entries, which a plain single
    // selection would not do.
    pList->GetItemRect(1, rcSecond);
    pList->ClientToScreen(rcSecond);
    // Input during the list's opening step is swallowed.
    ASSERT_TRUE(WindowTest::WaitUntil([] { return CVzPopupMenuWnd::GetSite().GetAnimatingMenu() == nullptr; }))
        << "the list's opening animation did not end";
    // Only moves the pointer. Entries 0 and 1 are marked by that alone, and nothing is chosen
    // until the click further down.
    SendMouse(rcSecond.CenterPoint());
    EXPECT_EQ(pList->GetSelCount(), 2) << "the run from the top to the pointer";
    EXPECT_EQ(pUndo->GetCaptionText(), L"Undo 2 changes") << "the site writes the caption";
    WindowTest::WaitForQuietDisplay();
    MenuTest::WriteMenuPicture(pMenu, pUndo, "menu-node-undo-list.png");

    MenuTest::Click(rcSecond.CenterPoint());
    ASSERT_FALSE(m_pSite->m_selections.empty());
    EXPECT_EQ(m_pSite->m_selections.back().pNode, m_pTree->GetNodeAt(kUndo));
    EXPECT_EQ(m_pSite->m_selections.back().nEvent, CVzPopupInplaceListBox::kSelEndOK);
}

TEST_F(MenuCmdTreeNodesWindowTest, TheDateFieldDropsDownTheCalendar)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    auto* pCalendar = dynamic_cast<CVzPopupDatePickerMenuWnd*>(OpenDropDown(pMenu, kDate));
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_NE(pCalendar->GetDatePicker(), nullptr);
    // The calendar hangs in the open menu's chain and does not stand as a menu of its own.
    EXPECT_EQ(pCalendar->GetParentMenu(), pMenu);
    WindowTest::WaitForQuietDisplay();
    MenuTest::WriteMenuPicture(pMenu, pCalendar, "menu-node-calendar.png");
}

TEST_F(MenuCmdTreeNodesWindowTest, AFieldsTypingGoesThroughTheSiteAndItsTextStaysWithTheNode)
{
    NODE* pFind = m_pTree->GetNodeAt(kFind);
    // In the first round the site only watches the commit and the node keeps the new text. In the
    // second it takes the commit and the node's text must stay as it was.
    for (bool bSiteTakes : {false, true}) {
        m_pSite->m_bTakeCommits = bSiteTakes;
        // Set again in each round, since the first one leaves "COx" in the node. It has to happen
        // before the menu opens, for the edit control gets its text from the node. It holds no
        // digit, which the site would refuse.
        pFind->m_sExtraText = L"CO";
        CVzPopupMenuWnd* pMenu = OpenMenu();
        ASSERT_NE(pMenu, nullptr);
        auto* pEdit = static_cast<CEdit*>(pMenu->ItemGetInfo(kFind).m_pInplaceEdit);
        ASSERT_NE(pEdit, nullptr);
        // Puts the caret behind the two letters, so typed characters are appended and replace
        // nothing.
        pEdit->SetSel(2, 2);
        // This would make the text "CO2", which OnFieldTextChanging refuses; the x after it gives
        // "COx" and passes.
        pEdit->SendMessage(WM_CHAR, '2', 1);
        pEdit->SendMessage(WM_CHAR, 'x', 1);
        CString strText;
        pEdit->GetWindowText(strText);
        EXPECT_EQ(strText, L"COx") << "the site refused the digit";
        // Enter commits the field's text and closes the menus.
        pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
        ASSERT_FALSE(m_pSite->m_commits.empty());
        EXPECT_EQ(m_pSite->m_commits.back(), L"CO>COx");
        EXPECT_EQ(pFind->m_sExtraText, bSiteTakes ? L"CO" : L"COx")
            << "a commit the site leaves is kept by the node";
    }
}

// The site gives a field its text and sees its keys first, and draws the icon of a colour node's item.
TEST_F(MenuCmdTreeNodesWindowTest, TheSiteFillsAFieldSeesItsKeysAndDrawsAColourItemsIcon)
{
    // Must be set before the menu opens, because the site is asked for the text while the menu is
    // built.
    m_pSite->m_bFieldTexts = true;
    // Appended to the tree from SetUp, so its item is the last one and is found below by the item
    // count less one.
    AddNode(*m_pTree, kCmdTint, NODE::kStyleColor, L"&Tint");
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    // The site's text is written to the node as well as shown in the edit control.
    EXPECT_EQ(m_pTree->GetNodeAt(kFind)->m_sExtraText, L"Ozone");
    auto* pEdit = static_cast<CEdit*>(pMenu->ItemGetInfo(kFind).m_pInplaceEdit);
    ASSERT_NE(pEdit, nullptr);
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, L"Ozone");
    // The caret goes behind the five letters of "Ozone", so the x is added at the end.
    pEdit->SetSel(5, 5);
    pEdit->SendMessage(WM_CHAR, '?', 1);
    pEdit->SendMessage(WM_CHAR, 'x', 1);
    pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, L"Ozonex") << "the site took the question mark";
    EXPECT_EQ(m_pSite->m_nSwallowed, 1);
    const ITEM& tint = pMenu->ItemGetInfo(pMenu->ItemGetCount() - 1);
    ASSERT_TRUE(tint.IsSubMenu());
    const CVzCmdIcon* pIcon = tint.GetIcon();
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FALSE(pIcon->IsEmpty());
}

namespace {

// Calibrate: a split item showing the last chosen of zero and span calibration; the log command; an
// export pop-up without a command of its own.
std::unique_ptr<NODE> MakeSplitTree()
{
    auto pRoot = std::make_unique<NODE>();
    // The split node starts with the same command as its first child, so the change to the second
    // child can be seen in its id and its text.
    NODE* pCalibrate = AddNode(*pRoot, kCmdZeroCal, NODE::kStyleSplit | kNodeShowsLastChosen, L"&Zero calibration");
    AddNode(*pCalibrate, kCmdZeroCal, 0, L"&Zero calibration");
    AddNode(*pCalibrate, kCmdSpanCal, 0, L"&Span calibration");
    AddNode(*pRoot, kCmdLog, 0, L"Start &logging");
    NODE* pExport = AddNode(*pRoot, kCmdExport, NODE::kStyleDropDown, L"&Export");
    AddNode(*pExport, kCmdExportCsv, 0, L"&CSV");
    return pRoot;
}

} // namespace

TEST_F(MenuCmdTreeNodesWindowTest, ASplitItemTakesTheCommandChosenFromItsDropDown)
{
    // Assigning the new tree destroys the one from SetUp. No menu is open yet, and the owner's
    // pointer is renewed in the next line before it is used again.
    m_pTree = MakeSplitTree();
    m_owner.m_pTree = m_pTree.get();
    NODE* pCalibrate = m_pTree->GetNodeAt(0);
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(pMenu->ItemGetInfo(0).IsSplit());
    CVzPopupMenuWnd* pSub = OpenDropDown(pMenu, 0);
    ASSERT_NE(pSub, nullptr);
    CRect rcSpan;
    // Item 1 is the span calibration, the one the split item does not show yet.
    ASSERT_TRUE(pSub->GetItemRect(1, rcSpan, true));
    pSub->ClientToScreen(rcSpan);
    MenuTest::Click(rcSpan.CenterPoint());
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the choice ends the menus";
    EXPECT_EQ(pCalibrate->GetCmdID(true), kCmdSpanCal) << "the split node runs the chosen command now";
    EXPECT_EQ(pCalibrate->GetCmdID(false), kCmdZeroCal) << "its own command stays";
    EXPECT_EQ(pCalibrate->GetOwnMenuText(), L"&Span calibration");

    // The first menu ended with the choice, so its pointer must not be used any more; the changed
    // node shows in a newly built menu.
    pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->ItemGetText(0), L"&Span calibration") << "the menu built again shows the choice";
    EXPECT_EQ(pMenu->ItemGetCmdID(0), int(kCmdSpanCal));
    WindowTest::WaitForQuietDisplay();
    MenuTest::WriteMenuPicture(pMenu, nullptr, "menu-node-split-last-chosen.png");
}

TEST_F(MenuCmdTreeNodesWindowTest, AColourSplitItemsButtonPartIsOfferedToTheSite)
{
    // Four rounds: the site declines or accepts, each by click and by key. The result is the same
    // in all of them, for the menus close and the node is offered once.
    for (bool bAccept : {false, true}) {
        for (bool bByKey : {false, true}) {
            SCOPED_TRACE(bByKey ? "Enter" : "click");
            // A new tree for each round, so nothing a choice may have left in the node reaches the
            // next one.
            m_pTree = std::make_unique<NODE>();
            NODE* pTint = AddNode(*m_pTree, kCmdTint, NODE::kStyleColor | NODE::kStyleSplit, L"&Tint");
            m_owner.m_pTree = m_pTree.get();
            // The record must be empty at the start of a round, since the check at its end expects
            // exactly one node.
            m_pSite->m_chosen.clear();
            m_pSite->m_bAcceptChosen = bAccept;
            CVzPopupMenuWnd* pMenu = OpenMenu();
            ASSERT_NE(pMenu, nullptr);
            ASSERT_TRUE(pMenu->ItemGetInfo(0).IsSplit());
            if (bByKey) {
                // Enter on the current item takes its button part, as a click there does.
                SendKey(VK_DOWN);
                // Makes sure the colour item is current, or Enter would have nothing to take.
                ASSERT_EQ(pMenu->GetTrackedItem(), 0);
                SendKey(VK_RETURN);
            } else {
                CRect rcTint;
                ASSERT_TRUE(pMenu->GetItemRect(0, rcTint, true));
                pMenu->ClientToScreen(rcTint);
                // The button part: the item's near end, away from the drop-down arrow.
                MenuTest::Click({rcTint.left + rcTint.Height(), rcTint.CenterPoint().y});
            }
            EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << bAccept;
            EXPECT_EQ(m_pSite->m_chosen, std::vector<NODE*>{pTint}) << bAccept;
        }
    }
}

TEST_F(MenuCmdTreeNodesWindowTest, TheCursorIsAnIBeamOverAFieldAndAnArrowOnTheRestOfItsItem)
{
    CVzPopupMenuWnd* pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    CRect rcItem, rcField;
    ASSERT_TRUE(pMenu->GetItemRect(kFind, rcItem, true));
    // Gives the part of the item that holds the field; the rest, with the label, must show the
    // arrow.
    pMenu->ItemGetInfo(kFind).GetContentRect(rcField, rcItem, false);
    ASSERT_FALSE(rcField.IsRectEmpty());
    struct Case
    {
        const char* name;
        POINT ptClient;
        LPCTSTR lpszCursor;
    };
    // The field is visited twice with the label in between, so the cursor has to change in both
    // directions and cannot pass by staying as it was.
    const Case cases[] = {
        {"field", rcField.CenterPoint(), IDC_IBEAM},
        {"label", {rcItem.left + 4, rcItem.CenterPoint().y}, IDC_ARROW},
        {"field again", {rcField.left + 2, rcField.CenterPoint().y}, IDC_IBEAM},
    };
    for (const Case& c : cases) {
        // Copied because ClientToScreen changes the point in place and the case is constant.
        POINT pt = c.ptClient;
        pMenu->ClientToScreen(&pt);
        SendMouse(pt);
        EXPECT_TRUE(MenuTest::WaitForCursor(::LoadCursor(nullptr, c.lpszCursor))) << "over the " << c.name;
    }
}

TEST_F(MenuCmdTreeNodesWindowTest, TheStateRefreshReachesNodeDropDownsAndTakesTheSitesCheckStates)
{
    m_pTree = MakeSplitTree();
    // State 2 sets both the checked and the indeterminate flag, which the end of the loop looks
    // for.
    m_pSite->m_checkStates[kCmdLog] = 2;
    const CVzCmdItem* pLogItem = g_CmdManager->CmdGetPtr(kProfile, kCmdLog);
    ASSERT_NE(pLogItem, nullptr);
    // The owner has no handlers: outside customize mode every command ends disabled.
    for (bool bCustomizeMode : {false, true}) {
        m_pSite->m_bCustomizeMode = bCustomizeMode;
        // A new menu in each round, never shown: the refresh is called directly, so no window or
        // input has a part in the result.
        CVzPopupMenuWnd menu;
        ASSERT_TRUE(menu.BuildFromCmdTreeNode(m_owner.GetSafeHwnd(), m_pTree.get()));
        ASSERT_EQ(menu.ItemGetCount(), 3);
        // One call has to update the top items and those in the drop-downs, for no sub-menu is
        // refreshed on its own here.
        menu.UpdateItemsCmdUI();
        EXPECT_EQ(menu.ItemIsEnabled(0), bCustomizeMode) << "the split item, customize mode " << bCustomizeMode;
        CVzPopupMenuWnd* pSub = menu.ItemGetSubMenu(0);
        ASSERT_NE(pSub, nullptr);
        EXPECT_EQ(pSub->ItemIsEnabled(1), bCustomizeMode) << "its drop-down, customize mode " << bCustomizeMode;
        EXPECT_TRUE(menu.ItemIsEnabled(2)) << "a pop-up without a command is left alone";
        const BYTE nLogFlags = menu.ItemGetInfo(1).m_nFlagsB;
        EXPECT_TRUE((nLogFlags & ITEM::kB_Checked) && (nLogFlags & ITEM::kB_Indeterminate)) << "the site's state";
        EXPECT_TRUE(menu.ItemIsEnabled(1)) << "no handler is asked for a command the site keeps a state for";
        // The state is written to the shared command item as well as to this menu's own item.
        EXPECT_TRUE(pLogItem->IsIndeterminate());
    }
}
