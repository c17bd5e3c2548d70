// Ribbon nodes: the icon a menu shows, the rule list's sizes per level (a wrapping rule keeps its size),
// the level's effect on the current size, the kinds' fixed rules and the selected tab page, and the
// archive form: its bytes, the current size a load leaves, and every kind restored as itself.
#include "framework/include/afxpriv.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Node = CVzRibbonNode;

// Serialises one object straight into memory and returns exactly the bytes it wrote. Serialize is
// called directly rather than through WriteObject, so no class reference precedes the object's own
// data. That is what lets the archive test compare two records from their first byte.
std::vector<BYTE> Store(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        // The archive buffers its writes. Closing it flushes them into the file, so the length
        // read below covers the whole record.
        ar.Close();
    }
    const ULONGLONG nLength = file.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    // Writing left the file position at the end, so without the seek the read would return
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(nLength));
    return bytes;
}

// The counterpart of Store: builds a default-constructed T and lets it read its own record, so T
// has to be the class that wrote the bytes. If Serialize throws, the exception passes to the
// caller and the unique_ptr frees the half-loaded node.
template <class T> std::unique_ptr<T> Load(const std::vector<BYTE>& bytes)
{
    // The file is attached to the vector's buffer and doesn't copy it, so the bytes must outlive
    // this function's archive. The cast only satisfies the constructor, as a loading archive
    // doesn't write to the buffer.
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    auto pNode = std::make_unique<T>();
    pNode->Serialize(ar);
    return pNode;
}

// A stored tree of nodes, read back through the class references of the children.
std::unique_ptr<Node> CloneTree(Node& root)
{
    // The caller owns the returned tree. The result is null if the clone is not a ribbon node, so
    // it has to be checked before use.
    return std::unique_ptr<Node>(DYNAMIC_DOWNCAST(CVzRibbonNode, root.CloneBySerialize()));
}

} // namespace

// Compares icon addresses, not pictures: the menu must be handed the node's own icon object for
// the chosen size. The three colours merely make the icons distinct.
TEST(RibbonNode, AMenuShowsTheLargeIconThenTheSmallOneThenTheCommandsOwn)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pTheme, nullptr);
    CVzCmdIcon own;
    own.CreateRoundBulletIcon(pTheme, RGB(10, 20, 30), RGB(255, 255, 255), 16, 16);
    const struct
    {
        const char* name;
        bool bLarge, bSmall;
        int nExpected; // 0 the node's own icon, 1 the small, 2 the large
    } rows[] = {
        {"both", true, true, 2},
        {"small only", false, true, 1},
        {"neither", false, false, 0},
    };
    for (const auto& row : rows) {
        Node node(101, 101, nullptr, 0, L"Paste", nullptr, nullptr, 0, &own);
        if (row.bLarge)
            node.GetLargeIcon().CreateRoundBulletIcon(pTheme, RGB(200, 0, 0), RGB(255, 255, 255), 32, 32);
        if (row.bSmall)
            node.GetSmallIcon().CreateRoundBulletIcon(pTheme, RGB(0, 200, 0), RGB(255, 255, 255), 16, 16);
        const CVzCmdIcon* pIcon = node.GetMenuIcon(nullptr);
        // For the row without ribbon icons the expected pointer comes from a qualified call to the
        // base class, which bypasses the ribbon override and so gives the command's own icon.
        const CVzCmdIcon* pExpected = row.nExpected == 2   ? &node.GetLargeIcon()
                                      : row.nExpected == 1 ? &node.GetSmallIcon()
                                                           : node.CVzCustomizeCmdTreeNode::GetMenuIcon(nullptr);
        // Without this check two null pointers would compare equal and the row would pass with no
        // icon at all.
        ASSERT_NE(pIcon, nullptr) << row.name;
        EXPECT_EQ(pIcon, pExpected) << row.name;
    }
}

namespace {

// A theme that records the icons a system change asks it to rebuild.
class CIconRecordingTheme : public CVzPaintManager
{
public:
    bool CreateDisabledIconImage(CVzCmdIcon* pIcon) override
    {
        // Keeps the address and builds nothing. The order of the entries is the order in which the
        // tree asked for its icons.
        m_icons.push_back(pIcon);
        return false;
    }
    std::vector<const CVzCmdIcon*> m_icons;
};

} // namespace

// Each of the four system changes, given to the tree as any command tree is given it, reaches the
// command's icon and the nodes below, then the small and the large icon of every ribbon node.
TEST(RibbonNode, SystemChangesReachTheCommandsIconTheNodesBelowThenTheSmallAndLargeIcons)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pTheme, nullptr);
    CVzCmdIcon own;
    own.CreateRoundBulletIcon(pTheme, RGB(10, 20, 30), RGB(255, 255, 255), 16, 16);
    Node root(101, 101, nullptr, 0, L"Group", nullptr, nullptr, 0, &own);
    // The test doesn't delete this node: once appended it belongs to the root's tree.
    auto* pChild = new Node(102, 102, nullptr, 0, L"Paste", nullptr, nullptr, 0, &own);
    root.AppendNode(pChild);
    for (Node* pNode : {&root, pChild}) {
        pNode->GetSmallIcon().CreateRoundBulletIcon(pTheme, RGB(0, 200, 0), RGB(255, 255, 255), 16, 16);
        pNode->GetLargeIcon().CreateRoundBulletIcon(pTheme, RGB(200, 0, 0), RGB(255, 255, 255), 32, 32);
    }
    // The child's three icons come before the root's three, and within a node the order is
    // command, small, large. The whole vectors are compared, so an extra, repeated or reordered
    // request fails as well as a missing one.
    const std::vector<const CVzCmdIcon*> expected = {&pChild->GetIcon(),      &pChild->GetSmallIcon(),
                                                     &pChild->GetLargeIcon(), &root.GetIcon(),
                                                     &root.GetSmallIcon(),    &root.GetLargeIcon()};
    // The notifications go through a base class reference, so they reach the ribbon icons only if
    // the ribbon node really overrides the base's virtual methods.
    CVzCustomizeCmdTreeNode& tree = root;
    const struct
    {
        const char* name;
        std::function<void(CVzPaintManager*)> notify;
    } rows[] = {
        {"colours", [&](CVzPaintManager* pPM) { tree.OnSysColorChange(pPM); }},
        {"setting", [&](CVzPaintManager* pPM) { tree.OnSettingChange(pPM, 0, 0); }},
        {"display", [&](CVzPaintManager* pPM) { tree.OnDisplayChange(pPM, 32, 800, 600); }},
        {"theme", [&](CVzPaintManager* pPM) { tree.OnThemeChanged(pPM, 0, 0); }},
    };
    for (const auto& row : rows) {
        // A new recorder for each row, so that requests from the previous change are not counted
        // again.
        CIconRecordingTheme recording;
        row.notify(&recording);
        EXPECT_EQ(recording.m_icons, expected) << row.name;
    }
}

// Unlike a menu, a list prefers the small icon, and it gets a copy in the caller's icon object, so
// the test recognises the source by its size.
TEST(RibbonNode, ListsShowTheSmallIconThenTheLargeOneAtTheirSize)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pTheme, nullptr);
    CVzCmdIcon own;
    // 24 is a side that no row expects, so the command's own icon would be noticed if it were
    // listed by mistake.
    own.CreateRoundBulletIcon(pTheme, RGB(10, 20, 30), RGB(255, 255, 255), 24, 24);
    const struct
    {
        const char* name;
        bool bLarge, bSmall;
        // A zero width or height asks for no scaling: {20, 0} leaves the small icon at 16, while
        // {20, 20} turns either the 16 or the 32 icon into 20.
        SIZE sizeImage;
        int nExpectedSide; // the shown icon's side: 16 small, 32 large, 0 none (the node's own is not listed)
    } rows[] = {
        {"both", true, true, {}, 16},
        {"large only", true, false, {}, 32},
        {"neither", false, false, {}, 0},
        {"both, at 20 x 20", true, true, {20, 20}, 20},
        {"large only, at 20 x 20", true, false, {20, 20}, 20},
        {"both, no height asked", true, true, {20, 0}, 16},
    };
    for (const auto& row : rows) {
        // The text carries a mnemonic mark and a tab to show that the list text drops the first
        // and turns the second into a space.
        Node node(101, 101, nullptr, 0, L"&Paste\tSpecial", nullptr, nullptr, 0, &own);
        if (row.bLarge)
            node.GetLargeIcon().CreateRoundBulletIcon(pTheme, RGB(200, 0, 0), RGB(255, 255, 255), 32, 32);
        if (row.bSmall)
            node.GetSmallIcon().CreateRoundBulletIcon(pTheme, RGB(0, 200, 0), RGB(255, 255, 255), 16, 16);
        CString strText;
        CVzCmdIcon icon;
        // The query succeeds even when there is no icon to show. An empty icon does not keep a
        // command out of the list.
        ASSERT_TRUE(node.QueryDisplayTextAndIcon(nullptr, nullptr, nullptr, strText, &icon, row.sizeImage.cx,
                                                 row.sizeImage.cy))
            << row.name;
        EXPECT_EQ(CStringW(strText), CStringW(L"Paste Special")) << row.name;
        ASSERT_EQ(icon.IsEmpty(), row.nExpectedSide == 0) << row.name;
        if (icon.IsEmpty())
            continue;
        EXPECT_EQ(icon.GetSize().cx, row.nExpectedSide) << row.name;
        EXPECT_EQ(icon.GetSize().cy, row.nExpectedSide) << row.name;
    }
}

// The answer depends on the place in the tree as well as on the class: the same group class is
// listed directly under a tab page, but not inside another group or without a parent.
TEST(RibbonNode, OnlyCommandsAndGroupsOnATabPageAppearInLists)
{
    Node root;
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
    auto* pGroup = new CVzRibbonNodeGroup(100, pHome, 0, L"Clipboard");
    auto* pNested = new CVzRibbonNodeGroup(110, pGroup, 0, L"Nested");
    auto* pCommand = new Node(101, 101, pGroup, 0, L"Paste");
    auto* pLauncher = new CVzRibbonNodeDialogLauncher(102, pGroup);
    auto* pGallery = new CVzRibbonNodeGallery(103, pGroup, 0, L"Styles");
    auto* pLabel = new CVzRibbonNodeLabel(104, pGroup, 0, L"Label");
    auto* pQuickAccess = new CVzRibbonNodeQuickAccessButtonsCollection(&root);
    auto* pRight = new CVzRibbonNodeRightButtonsCollection(&root);
    auto* pMdi = new CVzRibbonNodeMdiRightButtons(pRight);
    auto* pFile = new CVzRibbonNodeFile(&root);
    CVzRibbonNodeGroup loose(120, nullptr, 0, L"Loose");
    const struct
    {
        const char* name;
        CVzCustomizeCmdTreeNode* pNode;
        bool bListed;
    } rows[] = {
        {"command", pCommand, true},           {"group on a tab page", pGroup, true},
        {"gallery", pGallery, true},           {"label", pLabel, true},
        {"nested group", pNested, false},      {"group without a parent", &loose, false},
        {"tab page", pHome, false},            {"tab pages", pTabs, false},
        {"dialog launcher", pLauncher, false}, {"quick access collection", pQuickAccess, false},
        {"right buttons", pRight, false},      {"document buttons", pMdi, false},
        {"file button", pFile, false},
    };
    for (const auto& row : rows) {
        CString strText;
        // No icon is passed, so the query has to cope with a null icon pointer. Only its verdict
        // is checked here, not the text.
        EXPECT_EQ(row.pNode->QueryDisplayTextAndIcon(nullptr, nullptr, nullptr, strText, nullptr, 16, 16), row.bListed)
            << row.name;
    }
}

// A tab page without a command gets one when its tree is registered (its tab shows its text); other
// nodes without ids only pass the registration on to their children.
TEST(RibbonNode, ATabPageWithoutACommandIsRegisteredAsOne)
{
    constexpr LPCWSTR kProfile = L"Ribbon tab pages";
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile));
    Node root;
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    // Id 0 stands for "no command". Registration has to replace it on the page, while the
    // collection above keeps its 0.
    auto* pPage = new CVzRibbonNodeTabPage(0, pTabs, L"Home");
    EXPECT_TRUE(root.SyncWithNamedProfile(kProfile, true));
    EXPECT_NE(pPage->GetCmdID(false), 0u);
    EXPECT_NE(g_CmdManager->CmdGetPtr(kProfile, pPage->GetCmdID(false)), nullptr);
    EXPECT_EQ(pTabs->GetCmdID(false), 0u);
    // The command manager is shared by the whole test program, so the profile is removed to keep
    // it out of later tests.
    g_CmdManager->ProfileDestroy(kProfile);
}

// A rule holds from its level down to the next rule's level. With the defaults, level 10 falls
// under rule 9 and gives 2, level 8 gives 1, and level 3 falls under rule 7 and gives 0.
TEST(RibbonNode, RuleSizesPerLevel)
{
    Node node(7);
    // Default rules: 9 large, 8 with text, 7 and below icon only; the first rule covers the levels above.
    const struct
    {
        int nLevel, nSize;
    } defaults[] = {{10, 2}, {9, 2}, {8, 1}, {7, 0}, {3, 0}, {0, 0}};
    for (const auto& c : defaults)
        EXPECT_EQ(node.GetRuleSize(c.nLevel), c.nSize) << c.nLevel;

    // With no rules every level gives the node's maximum size. The wrap flag starts as true, so
    // the first pass shows that the call clears it rather than leaving it untouched.
    CDWordArray empty;
    node.SetRuleList(empty);
    bool bWrap = true;
    for (int nLevel = 0; nLevel <= 10; ++nLevel) {
        EXPECT_EQ(node.GetRuleSize(nLevel, &bWrap), node.GetVisualSize(1));
        EXPECT_FALSE(bWrap);
    }

    // A wrapping rule reports its own size, not the wrap bit read as part of it.
    CDWordArray rules;
    rules.Add(Node::MakeRule(10, 1, true));
    rules.Add(Node::MakeRule(5, 0));
    node.SetRuleList(rules);
    EXPECT_EQ(node.GetRuleSize(10, &bWrap), 1);
    EXPECT_TRUE(bWrap);
    // Level 6 lies between the two rules, so it still takes size 1 from the rule for level 10. The
    // rule for level 5 takes over only at 5.
    EXPECT_EQ(node.GetRuleSize(6, &bWrap), 1);
    EXPECT_EQ(node.GetRuleSize(5, &bWrap), 0);
    EXPECT_FALSE(bWrap);
}

// The return value tells whether the current size changed, not whether the level did: going from
// 10 to 9 stays at size 2 and returns false, and going from 9 to 8 gives size 1 and returns true.
TEST(RibbonNode, LayoutLevelSetsTheCurrentSizeFromTheRules)
{
    Node node(7);
    EXPECT_FALSE(node.SetLayoutLevel(10));
    EXPECT_FALSE(node.SetLayoutLevel(9));
    EXPECT_TRUE(node.SetLayoutLevel(8));
    EXPECT_EQ(node.GetVisualSize(0), 1);
    EXPECT_TRUE(node.SetLayoutLevel(2));
    EXPECT_EQ(node.GetVisualSize(0), 0);
    EXPECT_EQ(node.GetLayoutLevel(), 2);
    // Same rule size, but the current size was changed behind the level's back.
    node.SetVisualSize(2, 0);
    // Levels 2 and 1 both give size 0, yet the result is true because the comparison is with the
    // actual current size, which was just set to 2.
    EXPECT_TRUE(node.SetLayoutLevel(1));
    EXPECT_EQ(node.GetVisualSize(0), 0);
}

TEST(RibbonNode, IdsKindsAndSelectedTabPage)
{
    // With a first id of 0, both forms of the query fall back to the second id.
    const Node node(0, 5);
    EXPECT_EQ(node.GetCmdID(false), 5u);
    EXPECT_EQ(node.GetCmdID(true), 5u);

    // The small kinds keep the plain rules until their button is made, then their own.
    CVzRibbonNodeToolButton tool(9);
    EXPECT_EQ(tool.GetRuleList().GetSize(), 3);
    EXPECT_EQ(tool.GetVisualSize(0), 0);
    // The call matters for its side effect: it replaces the three default rules with the kind's
    // single one. The checks of the plain rules therefore have to come before it.
    EXPECT_EQ(tool.GetButtonRuntimeClass(), nullptr);
    ASSERT_EQ(tool.GetRuleList().GetSize(), 1);
    EXPECT_EQ(tool.GetRuleList()[0], Node::MakeRule(10, 0));
    CVzRibbonNodeLabel label(10);
    label.GetButtonRuntimeClass();
    EXPECT_EQ(label.GetRuleList()[0], Node::MakeRule(10, 1));
    EXPECT_EQ(label.GetLayoutLevel(), 0);

    CVzRibbonNodeTabPageCollection tabs;
    new CVzRibbonNodeTabPage(1, &tabs, L"Home");
    new CVzRibbonNodeTabPage(2, &tabs, L"Insert");
    const struct
    {
        // Two pages make 0 and 1 the valid indexes. Anything outside, above or below, becomes -1
        // rather than being clamped, and the last case shows that a valid index still works
        // afterwards.
        int nSet, nExpected;
    } cases[] = {{1, 1}, {0, 0}, {2, -1}, {-3, -1}, {1, 1}};
    for (const auto& c : cases) {
        tabs.SetSelectedTabPage(c.nSet);
        EXPECT_EQ(tabs.GetSelectedTabPage(), c.nExpected) << c.nSet;
    }
}

// Pins the stored format byte by byte. Reordering, widening or dropping a field breaks this test,
// and would also make existing records unreadable.
TEST(RibbonNode, ArchiveBytesOfTheRibbonPart)
{
    Node node(42, 43, nullptr, 0, L"Paste");
    node.SetVisualSize(1, 0);
    node.SetCollapseLevel(4);
    // A plain command node with the same ids, style and text supplies the bytes of the base part.
    // The last three arguments have to match what a ribbon node hands to its base, or the prefix
    // comparison below fails.
    CVzCustomizeCmdTreeNode plain(42, 43, nullptr, node.GetStyle(), L"Paste", nullptr, nullptr, 0, nullptr,
                                  100, -2, 250);
    const std::vector<BYTE> base = Store(plain), bytes = Store(node);
    ASSERT_GT(bytes.size(), base.size());
    ASSERT_TRUE(std::equal(base.begin(), base.end(), bytes.begin()));
    // Minimum, current and maximum size, layout level, collapse level, flags, rule count and rules.
    const std::vector<BYTE> expected = {0, 0, 0,    0, 1, 0, 0, 0, 2,    0, 0, 0, 10,   0, 0, 0, 4, 0, 0, 0,
                                        0, 0, 0x10, 0, 3, 0, 0, 0, 0x49, 0, 0, 0, 0x28, 0, 0, 0, 7, 0, 0, 0};
    // Keeps the comparison from reading past the end. The record may continue after the rules, and
    // those bytes are not checked here.
    ASSERT_GE(bytes.size(), base.size() + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + ptrdiff_t(base.size())));
}

TEST(RibbonNode, LoadingGivesTheCurrentSizeTheMaximumUntilTheLevelIsAppliedAgain)
{
    Node node(42, 42, nullptr, 0, L"Paste");
    node.SetLayoutLevel(8);
    ASSERT_EQ(node.GetVisualSize(0), 1);
    const auto pLoaded = Load<Node>(Store(node));
    // The stored level meets no rules yet, so the current size becomes the maximum.
    EXPECT_EQ(pLoaded->GetVisualSize(0), 2);
    EXPECT_EQ(pLoaded->GetVisualSize(1), 2);
    EXPECT_EQ(pLoaded->GetLayoutLevel(), 8);
    EXPECT_EQ(pLoaded->GetRuleList().GetSize(), 3);
    // The page's next layout at that level gives it the rule's size again.
    EXPECT_TRUE(pLoaded->SetLayoutLevel(8));
    EXPECT_EQ(pLoaded->GetVisualSize(0), 1);
}

// Copies a tree holding many of the node kinds and checks class, order and nesting, along with
// some of the state that belongs to particular kinds.
TEST(RibbonNode, TreesRestoreEveryKindAsItself)
{
    Node root;
    auto* pFile = new CVzRibbonNodeFile(&root);
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pPage = new CVzRibbonNodeTabPage(1, pTabs, L"Home");
    auto* pGroup = new CVzRibbonNodeGroup(2, pPage, 0, L"Clipboard");
    auto* pTools = new CVzRibbonNodeToolGroup(3, pGroup);
    new CVzRibbonNodeToolButton(4, pTools, 0, L"Bold");
    new CVzRibbonNodeDialogLauncher(5, pGroup);
    auto* pGallery = new CVzRibbonNodeGallery(6, pGroup, 0, L"Styles");
    pGallery->m_sizeControl = CSize(200, 100);
    new CVzRibbonNodeQuickAccessButtonsCollection(&root);
    // The inner collection is attached to the root, and the document buttons are attached to that
    // collection. It therefore counts as the root's fourth child, with one child of its own.
    new CVzRibbonNodeMdiRightButtons(new CVzRibbonNodeRightButtonsCollection(&root));
    pTabs->SetSelectedTabPage(0);
    pFile->GetBottomKeyTip(1);

    const auto pCopy = CloneTree(root);
    ASSERT_TRUE(pCopy);
    const CRuntimeClass* expected[] = {RUNTIME_CLASS(CVzRibbonNodeFile),
                                       RUNTIME_CLASS(CVzRibbonNodeTabPageCollection),
                                       RUNTIME_CLASS(CVzRibbonNodeQuickAccessButtonsCollection),
                                       RUNTIME_CLASS(CVzRibbonNodeRightButtonsCollection)};
    // The count is asserted before the nodes are indexed, so a short copy stops the test here
    // instead of reading beyond the children.
    ASSERT_EQ(pCopy->GetNodeCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pCopy->GetNodeAt(i)->GetRuntimeClass(), expected[i]) << i;
    ASSERT_EQ(pCopy->GetNodeAt(3)->GetNodeCount(), 1);
    EXPECT_EQ(pCopy->GetNodeAt(3)->GetNodeAt(0)->GetRuntimeClass(),
              RUNTIME_CLASS(CVzRibbonNodeMdiRightButtons));
    auto* pCopyTabs = DYNAMIC_DOWNCAST(CVzRibbonNodeTabPageCollection, pCopy->GetNodeAt(1));
    ASSERT_TRUE(pCopyTabs);
    EXPECT_EQ(pCopyTabs->GetSelectedTabPage(), 0);
    CVzCustomizeCmdTreeNode* pCopyGroup = pCopyTabs->GetNodeAt(0)->GetNodeAt(0);
    // Three, not four: the tool button hangs below the tool group, so it is not a direct child of
    // this group.
    ASSERT_EQ(pCopyGroup->GetNodeCount(), 3);
    EXPECT_TRUE(pCopyGroup->GetNodeAt(0)->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeToolGroup)));
    EXPECT_TRUE(pCopyGroup->GetNodeAt(0)->GetNodeAt(0)->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeToolButton)));
    EXPECT_TRUE(pCopyGroup->GetNodeAt(1)->IsKindOf(RUNTIME_CLASS(CVzRibbonNodeDialogLauncher)));
    auto* pCopyGallery = DYNAMIC_DOWNCAST(CVzRibbonNodeGallery, pCopyGroup->GetNodeAt(2));
    ASSERT_TRUE(pCopyGallery);
    EXPECT_EQ(pCopyGallery->m_sizeControl, CSize(200, 100));
    // This size was never set on the original, so the copy must keep the (-1, -1) default next to
    // the control size that was set.
    EXPECT_EQ(pCopyGallery->m_sizeMax, CSize(-1, -1));
}

TEST(RibbonNode, ATruncatedGalleryRecordRaisesAnArchiveError)
{
    CVzRibbonNodeGallery gallery(6, nullptr, 0, L"Styles");
    std::vector<BYTE> bytes = Store(gallery);
    // Cuts the last four bytes off the record, so the load runs out of data inside the gallery's
    // record.
    bytes.resize(bytes.size() - 4);
    // MFC throws a pointer to an exception object that the catcher must delete. The inner handler
    // does so and throws an int in its place, which is what the macro expects. A load that
    // succeeds, or that throws something else, still fails the test.
    EXPECT_THROW(
        {
            try {
                Load<CVzRibbonNodeGallery>(bytes);
            } catch (CArchiveException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
}
