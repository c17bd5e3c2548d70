// The ribbon page: the buttons a node tree builds and how the page sorts them, the layout across
// widths (groups shrink level by level from the right, collapse last, and grow back the same way),
// the step-by-step layout, bad trees, and pictures of one page at four widths in three themes.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/ribbon/RibbonPageHost.h"
#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "tests/support/WaitUntil.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Node = CVzRibbonNode;

// Home: Clipboard (Paste large with a menu, Cut, Copy, Format), Font (two tool groups), Paragraph
// (four buttons), Editing (Find, Replace, Select; never collapses); Insert: Tables. One quick access
// command and one right button.
struct SampleTree
{
    Node root;
    CVzRibbonNodeTabPageCollection* pTabs = nullptr;
    CVzRibbonNodeGroup* pEditing = nullptr;

    SampleTree()
    {
        auto* pQuick = new CVzRibbonNodeQuickAccessButtonsCollection(&root);
        new Node(900, 900, pQuick, 0, L"Save");
        new Node(901, 901, pQuick, Node::kStyleHidden, L"Undo");
        pTabs = new CVzRibbonNodeTabPageCollection(&root);
        auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
        auto* pClipboard = new CVzRibbonNodeGroup(100, pHome, 0, L"Clipboard");
        auto* pPaste = new Node(101, 101, pClipboard, Node::kStyleMenuPopup, L"Paste");
        new Node(1011, 1011, pPaste, 0, L"Paste Special");
        new Node(102, 102, pClipboard, 0, L"Cut");
        new Node(103, 103, pClipboard, 0, L"Copy");
        new Node(104, 104, pClipboard, 0, L"Format\nPainter");
        new CVzRibbonNodeDialogLauncher(105, pClipboard);
        auto* pFont = new CVzRibbonNodeGroup(110, pHome, 0, L"Font");
        auto* pFace = new CVzRibbonNodeToolGroup(111, pFont);
        for (UINT id = 112; id < 115; ++id)
            new CVzRibbonNodeToolButton(id, pFace, 0, L"Face");
        auto* pStyle = new CVzRibbonNodeToolGroup(115, pFont);
        for (UINT id = 116; id < 120; ++id)
            new CVzRibbonNodeToolButton(id, pStyle, 0, L"Style");
        auto* pParagraph = new CVzRibbonNodeGroup(120, pHome, 0, L"Paragraph");
        for (UINT id = 121; id < 125; ++id)
            new Node(id, id, pParagraph, 0,
                     id == 121   ? L"Bullets"
                     : id == 122 ? L"Numbering"
                     : id == 123 ? L"Align"
                                 : L"Indent");
        pEditing = new CVzRibbonNodeGroup(130, pHome, 0, L"Editing");
        pEditing->SetCollapseLevel(Node::kNeverCollapse);
        new Node(131, 131, pEditing, 0, L"Find");
        new Node(132, 132, pEditing, 0, L"Replace");
        new Node(133, 133, pEditing, 0, L"Select");
        auto* pInsert = new CVzRibbonNodeTabPage(20, pTabs, L"Insert");
        new Node(201, 201, new CVzRibbonNodeGroup(200, pInsert, 0, L"Tables"), 0, L"Table");
        pTabs->SetSelectedTabPage(0);
        new Node(950, 950, new CVzRibbonNodeRightButtonsCollection(&root), 0, L"Help");
    }
    void SetIcons(CVzPaintManager* pTheme) { SetIcons(pTheme, &root, 0); }

private:
    void SetIcons(CVzPaintManager* pTheme, CVzCustomizeCmdTreeNode* pParent, int nDepth)
    {
        for (INT_PTR i = 0; i < pParent->GetNodeCount(); ++i) {
            auto* pNode = DYNAMIC_DOWNCAST(CVzRibbonNode, pParent->GetNodeAt(i));
            if (!pNode)
                continue;
            const COLORREF clr = RGB(40 + 30 * (i % 5), 110 + 20 * nDepth, 200 - 25 * (i % 4));
            pNode->GetSmallIcon().Empty();
            pNode->GetLargeIcon().Empty();
            pNode->GetSmallIcon().CreateRoundBulletIcon(pTheme, clr, RGB(255, 255, 255), 16, 16);
            pNode->GetLargeIcon().CreateRoundBulletIcon(pTheme, clr, RGB(255, 255, 255), 32, 32);
            SetIcons(pTheme, pNode, nDepth + 1);
        }
    }
};

std::string Narrow(const CString& strText)
{
    std::string s;
    for (int i = 0; i < strText.GetLength(); ++i)
        s += char(strText[i]);
    return s;
}

// A page with a tab row that refuses one button, as a page out of room would, and records and adjusts
// what the tests below need.
class CRefusingPage : public ribbon_test::CTabRowPage
{
public:
    // No button has this id unless a test says so.
    UINT m_nRefused = UINT(-2);
    bool InsertButtonObject(int nPos, CVzBarButton* pButton, bool bRecalc) override
    {
        if (pButton && pButton->GetCmdID() == m_nRefused)
            return false;
        return CVzRibbonPage::InsertButtonObject(nPos, pButton, bRecalc);
    }
    // Whether the page knew a tab's command was being delivered, for each command delivered.
    std::vector<bool> m_delivering;
    bool OnButtonCommand(CVzBarButton* pButton) override
    {
        m_delivering.push_back(IsDeliveringTabCommand());
        return CVzRibbonPage::OnButtonCommand(pButton);
    }
    // The file menu items the page was asked to fill in: the item, whether its icon came empty and its
    // text blank.
    struct FileMenuQuery
    {
        UINT nItem;
        bool bFreshIcon, bBlankText;
    };
    std::vector<FileMenuQuery> m_fileMenuQueries;
    bool QueryFileMenuItem(UINT nItem, CVzCmdIcon& icon, CString& strText) override
    {
        m_fileMenuQueries.push_back({nItem, icon.IsEmpty(), strText.IsEmpty()});
        return CVzRibbonPage::QueryFileMenuItem(nItem, icon, strText);
    }
    // Extra left margin the page gives its groups and its other buttons.
    int m_nExtraGroupMargin = 0, m_nExtraButtonMargin = 0;
    CRect GetGroupMargins(const CVzRibbonButtonGroup* pGroup) const override
    {
        CRect rc = CVzRibbonPage::GetGroupMargins(pGroup);
        rc.left += m_nExtraGroupMargin;
        return rc;
    }
    CRect GetButtonMargins(const CVzRibbonButton* pButton) const override
    {
        CRect rc = CVzRibbonPage::GetButtonMargins(pButton);
        rc.left += m_nExtraButtonMargin;
        return rc;
    }
};

class RibbonPage : public testing::Test
{
protected:
    static constexpr int kParentWidth = 1000, kParentHeight = 200;

    void SetUp() override
    {
        // The pointer a test's real clicks left behind would hover over the next test's page.
        ::SetCursorPos(kParentWidth / 2, kParentHeight + 100);
        ASSERT_TRUE(m_host.Open(m_page, CRect(CPoint(10, 10), CSize(kParentWidth, kParentHeight))));
    }
    void TearDown() override { m_host.Close(m_page); }
    // Sizes the page to the width and the height it asks for, and lays it out.
    void LayOut(int nWidth)
    {
        const int nHeight = m_page.CalcLayoutSize(0, nWidth).cy;
        m_page.SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        m_page.RecalcButtonLayout();
    }
    // Each group as name, "*" when collapsed, and the visual sizes of its buttons ("[...]" a nested group).
    static std::string Describe(const CVzBarButton& button)
    {
        std::string s;
        for (CVzBarButton* pChild : button.Children()) {
            if (pChild->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonDialogLauncher)) || !pChild->IsShown())
                continue;
            if (pChild->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup)))
                s += "[" + Describe(*pChild) + "]";
            else
                s += char('0' + pChild->GetVisualSize());
        }
        return s;
    }
    std::string State() const
    {
        std::string s;
        for (int i = 0; i < m_page.GetGroupCount(); ++i) {
            const CVzRibbonButtonGroup* pGroup = m_page.GetGroup(i);
            s += (i ? " " : "") + Narrow(pGroup->GetText()) +
                 (pGroup->IsCollapsed() ? std::string("*") : ":" + Describe(*pGroup));
        }
        return s;
    }
    // How much a group shows: the sum of its buttons' visual sizes, far less when collapsed.
    static int Detail(const CVzBarButton& button)
    {
        if (button.IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup)) &&
            static_cast<const CVzRibbonButtonGroup&>(button).IsCollapsed())
            return -100;
        int nSum = 0;
        for (CVzBarButton* pChild : button.Children())
            nSum += pChild->GetChildCount() ? Detail(*pChild) : pChild->GetVisualSize();
        return nSum;
    }
    static int FirstLevel(const CVzBarButton& group)
    {
        return group.GetChildCount() ? group.GetChild(0)->GetLayoutLevel() : Node::kMaxLevel;
    }
    int ContentRight() const
    {
        int nRight = 0;
        for (int i = 0; i < m_page.GetGroupCount(); ++i)
            nRight = std::max(nRight, int(m_page.GetGroup(i)->GetRect().right));
        return nRight;
    }
    // The drop-down of a collapsed group is a menu of its own, not the menu site's tracked one.
    static CVzRibbonPopupMenuWnd* FindGroupPopup()
    {
        for (CVzPopupMenuWnd* pMenu : VzPopupMenuLiveList::All())
            if (auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pMenu))
                if (pPopup->GetSafeHwnd())
                    return pPopup;
        return nullptr;
    }
    // The page in the Office 2007 look, so narrow that a group collapses; that group.
    CVzRibbonButtonGroup* BuildNarrowWithACollapsedGroup()
    {
        auto* pTheme = new CVzPaintManagerOffice2007_R2_LunaBlue;
        EXPECT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        m_tree.SetIcons(pTheme);
        EXPECT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
        LayOut(300);
        WindowTest::PumpUntilIdle();
        for (int i = 0; i < m_page.GetGroupCount(); ++i)
            if (m_page.GetGroup(i)->IsCollapsed())
                return m_page.GetGroup(i);
        ADD_FAILURE() << State();
        return nullptr;
    }
    // Pumps, then waits for a pop-up's opening step: input in that step is swallowed.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            WindowTest::PumpUntilIdle();
        EXPECT_TRUE(WindowTest::WaitUntil([] { return CVzPopupMenuWnd::GetSite().GetAnimatingMenu() == nullptr; }))
            << "a pop-up's opening animation did not end";
    }
    // Drops the collapsed group's pop-up down; the pop-up, null when none shows.
    static CVzRibbonPopupMenuWnd* DropDown(CVzRibbonButtonGroup& group)
    {
        group.OnTrackPopup(CPoint(0, 0), false, true);
        Settle();
        CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup();
        return pPopup && pPopup->IsWindowVisible() ? pPopup : nullptr;
    }
    void WritePicture(const std::string& name)
    {
        m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_page.GetSafeHwnd(), capture, TRUE));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }

    // Clears the page before a tree of the test's own goes, since the page's buttons refer to its nodes.
    struct PageClearer
    {
        CVzRibbonPage& page;
        ~PageClearer() { page.SetButtonsFromNode(nullptr); }
    };

    ribbon_test::CRibbonPageHost m_host;
    // The tree outlives the page's buttons.
    SampleTree m_tree;
    CRefusingPage m_page;
};

} // namespace

TEST_F(RibbonPage, BuildingSortsTheButtonsIntoTabsGroupsRightAndQuickAccessButtons)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    EXPECT_EQ(m_page.GetTabButtonCount(), 2);
    ASSERT_EQ(m_page.GetGroupCount(), 4);
    EXPECT_EQ(m_page.GetGroup(0)->GetText(), CString(L"Clipboard"));
    EXPECT_EQ(m_page.GetRightButtonCount(), 1);
    // The two quick access commands, then the expand button the first one brought.
    ASSERT_EQ(m_page.GetQuickAccessButtonCount(false), 3);
    EXPECT_EQ(m_page.GetQuickAccessButtonCount(true), 2);
    EXPECT_TRUE(m_page.GetQuickAccessButton(2, false)->IsKindOf(
        RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)));
    EXPECT_TRUE(m_page.GetQuickAccessButton(1, true)->IsKindOf(
        RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)));
    EXPECT_EQ(m_page.FindQuickAccessButton(m_page.GetQuickAccessButton(2, false), true), 1);
    for (int n : {m_page.FindGroup(nullptr), m_page.FindTabButton(nullptr), m_page.FindRightButton(nullptr),
                  m_page.FindQuickAccessButton(nullptr, false)})
        EXPECT_EQ(n, -1);
    EXPECT_EQ(m_page.GetGroup(4), nullptr);
    EXPECT_EQ(m_page.GetTabButton(-1), nullptr);
    // Children are buttons of their group, not of the page's arrays; the menu of Paste is no button.
    const CVzRibbonButtonGroup* pClipboard = m_page.GetGroup(0);
    ASSERT_EQ(pClipboard->GetChildCount(), 5);
    EXPECT_TRUE(pClipboard->GetChild(0)->IsDropDownArrowShown());
    EXPECT_TRUE(pClipboard->GetChild(4)->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonDialogLauncher)));

    // Another selected tab brings its own groups.
    m_tree.pTabs->SetSelectedTabPage(1);
    ASSERT_TRUE(m_page.SetButtonsFromNode(nullptr));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    ASSERT_EQ(m_page.GetGroupCount(), 1);
    EXPECT_EQ(m_page.GetGroup(0)->GetText(), CString(L"Tables"));
}

TEST_F(RibbonPage, GroupsShrinkFromTheRightLevelByLevelAndGrowBackTheSameWay)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    EXPECT_EQ(m_page.GetMaxLevel(), Node::kNeverCollapse);
    const std::vector<int> widths = {1000, 600, 500, 420, 380, 330, 300, 250, 200, 120};
    std::vector<std::string> narrowing;
    std::vector<int> previous(m_page.GetGroupCount(), 1000);
    for (int nWidth : widths) {
        LayOut(nWidth);
        narrowing.push_back(State());
        if (m_page.GetFitWidth() != CVzRibbonPage::kEmpty) {
            EXPECT_LE(ContentRight(), nWidth) << nWidth;
        }
        bool bAnyCollapsed = false;
        for (int i = 0; i < m_page.GetGroupCount(); ++i)
            bAnyCollapsed = bAnyCollapsed || m_page.GetGroup(i)->IsCollapsed();
        for (int i = 0; i < m_page.GetGroupCount(); ++i) {
            // No group grows while the page narrows, until the collapse pass starts again from the top
            // level; a collapsed group stays collapsed.
            const int nDetail = Detail(*m_page.GetGroup(i));
            if (!bAnyCollapsed || previous[i] < 0) {
                EXPECT_LE(nDetail, previous[i]) << nWidth << " group " << i;
            }
            previous[i] = nDetail;
        }
        // Before anything collapses, the groups on the right are reduced first.
        if (!bAnyCollapsed) {
            for (int i = 1; i < m_page.GetGroupCount(); ++i)
                EXPECT_LE(FirstLevel(*m_page.GetGroup(i)), FirstLevel(*m_page.GetGroup(i - 1))) << nWidth;
        }
    }
    for (size_t i = 0; i < widths.size(); ++i)
        std::printf("%d: %s\n", widths[i], narrowing[i].c_str());
    // Widening searches again from the top: every width shows what narrowing showed there.
    for (size_t i = widths.size(); i-- > 0;) {
        LayOut(widths[i]);
        EXPECT_EQ(State(), narrowing[i]) << widths[i];
    }
}

TEST_F(RibbonPage, StepByStepLayoutCollapsesEvenGroupsThatNeverCollapseIncrementally)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(120);
    EXPECT_FALSE(m_page.GetGroup(3)->IsCollapsed());
    m_page.SetLayoutIncremental(false);
    LayOut(120);
    std::printf("step: %s\n", State().c_str());
    EXPECT_TRUE(m_page.GetGroup(3)->IsCollapsed());
    LayOut(1000);
    EXPECT_EQ(State().find('*'), std::string::npos);
}

TEST_F(RibbonPage, BadTreesGiveAnEmptyOrPartialPage)
{
    // No ribbon node at all.
    CVzCustomizeCmdTreeNode plain;
    EXPECT_FALSE(m_page.SetButtonsFromNode(&plain));
    EXPECT_EQ(m_page.GetButtonCount(), 0);

    // A group without buttons, unknown node kinds among the children, an empty tab page.
    Node root;
    const PageClearer clearer{m_page};
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
    new CVzRibbonNodeTabPage(11, pTabs, L"Empty");
    pHome->AppendNode(new CVzCustomizeCmdTreeNode(5, 5));
    new CVzRibbonNodeGroup(100, pHome, 0, L"");
    auto* pGroup = new CVzRibbonNodeGroup(110, pHome, 0, L"Mixed");
    pGroup->AppendNode(new CVzCustomizeCmdTreeNode(111, 111, nullptr, 0, L"Unknown"));
    new Node(112, 112, pGroup, 0, L"Known");
    pTabs->SetSelectedTabPage(0);
    ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
    ASSERT_EQ(m_page.GetGroupCount(), 2);
    EXPECT_EQ(m_page.GetGroup(1)->GetChildCount(), 1);
    for (bool bIncremental : {true, false}) {
        m_page.SetLayoutIncremental(bIncremental);
        LayOut(400);
        EXPECT_EQ(m_page.GetGroup(0)->GetRect().Width(), CVzRibbonButtonGroup::kMinWidth);
        EXPECT_FALSE(m_page.GetTabButton(1)->GetRect().IsRectEmpty());
    }
    WritePicture("bad_tree");

    // A page without groups still places its tab row, in both layouts.
    pTabs->SetSelectedTabPage(1);
    ASSERT_TRUE(m_page.SetButtonsFromNode(nullptr));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
    EXPECT_EQ(m_page.GetGroupCount(), 0);
    for (bool bIncremental : {true, false}) {
        m_page.SetLayoutIncremental(bIncremental);
        LayOut(300 + (bIncremental ? 0 : 10));
        const CRect rcTab = m_page.GetTabButton(1)->GetRect();
        EXPECT_FALSE(rcTab.IsRectEmpty());
        EXPECT_GT(rcTab.left, m_page.GetTabButton(0)->GetRect().left);
    }
}

TEST_F(RibbonPage, ARefusedGroupTakesItsButtonsWithIt)
{
    // The Font group is refused after its tool groups and their buttons went in.
    m_page.m_nRefused = 110;
    EXPECT_FALSE(m_page.SetButtonsFromNode(&m_tree.root));
    for (int i = 0; i < m_page.GetButtonCount(); ++i) {
        const auto* pButton = DYNAMIC_DOWNCAST(CVzRibbonButton, m_page.GetButton(i));
        ASSERT_TRUE(pButton);
        EXPECT_TRUE(pButton->GetCmdID() < 110 || pButton->GetCmdID() >= 120) << pButton->GetCmdID();
        if (const CVzBarButton* pParent = pButton->GetParentButton()) {
            EXPECT_GE(m_page.FindButtonIndex(pParent), 0) << pButton->GetCmdID();
        }
    }
    EXPECT_EQ(m_page.GetGroupCount(), 1);
}

TEST_F(RibbonPage, EveryRowOfAToolGroupStartsAtTheSameInset)
{
    Node root;
    const PageClearer clearer{m_page};
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pGroup = new CVzRibbonNodeToolGroup(100, new CVzRibbonNodeTabPage(10, pTabs, L"Home"), 0, L"Rows");
    for (UINT id = 101; id < 107; ++id) {
        auto* pButton = new CVzRibbonNodeToolButton(id, pGroup, 0, L"B");
        pButton->GetButtonRuntimeClass();
        if (id == 103) {
            CDWordArray rules;
            rules.Add(Node::MakeRule(10, 0, true));
            pButton->SetRuleList(rules);
        }
    }
    pTabs->SetSelectedTabPage(0);
    // The tool button's rules are reset when its button is made; give the wrap after building.
    ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
    auto* pToolGroup = m_page.GetGroup(0);
    ASSERT_TRUE(pToolGroup);
    CDWordArray rules;
    rules.Add(Node::MakeRule(10, 0, true));
    pToolGroup->GetChild(2)->GetRibbonNode()->SetRuleList(rules);
    m_page.InvalidateLayout(true);
    LayOut(600);
    const CRect first = pToolGroup->GetChild(0)->GetRect(), fourth = pToolGroup->GetChild(3)->GetRect();
    EXPECT_EQ(first.left, fourth.left);
    EXPECT_GT(fourth.top, first.top);
    EXPECT_EQ(pToolGroup->GetChild(1)->GetRect().top, first.top);
}

// A row spread out and centred by a tool group is centred in the group's content, clear of its caption
// and margins, not in the whole group.
TEST_F(RibbonPage, AToolGroupCentresItsRowsWithinItsContent)
{
    Node root;
    const PageClearer clearer{m_page};
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pGroup = new CVzRibbonNodeToolGroup(100, new CVzRibbonNodeTabPage(10, pTabs, L"Home"), 0, L"Row");
    pGroup->ModifyStyle(CVzRibbonNode::kStyleCentre | CVzRibbonNode::kStyleDistribute);
    new CVzRibbonNodeToolButton(101, pGroup, 0, L"B");
    new CVzRibbonNodeToolButton(102, pGroup, 0, L"B");
    pTabs->SetSelectedTabPage(0);
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
    LayOut(600);
    auto* pToolGroup = m_page.GetGroup(0);
    ASSERT_TRUE(pToolGroup && pToolGroup->GetChildCount() == 2);
    const CRect content = pToolGroup->GetContentRect();
    ASSERT_GT(content.Height(), 0);
    ASSERT_LT(content.Height(), pToolGroup->GetRect().Height());
    const CRect first = pToolGroup->GetChild(0)->GetRect(), second = pToolGroup->GetChild(1)->GetRect();
    const CRect fm = pToolGroup->GetChild(0)->GetMargins(), sm = pToolGroup->GetChild(1)->GetMargins();
    EXPECT_EQ(first.top, second.top);
    // The theme starts spread rows a pixel higher.
    EXPECT_NEAR(first.top - content.top, content.bottom - first.bottom, 3) << first.top << " in " << content.top
                                                                           << ".." << content.bottom;
    EXPECT_NEAR((first.left - fm.left) - content.left, content.right - (second.right + sm.right), 1)
        << first.left << ".." << second.right << " in " << content.left << ".." << content.right;
}

// A launcher that counts its after-layout steps, and the node that makes it.
class CCountingLauncher : public CVzRibbonButtonDialogLauncher
{
    DECLARE_DYNCREATE(CCountingLauncher)
public:
    void OnAfterLayout(CDC& dc) override
    {
        ++m_nAfterLayouts;
        CVzRibbonButtonDialogLauncher::OnAfterLayout(dc);
    }
    int m_nAfterLayouts = 0;
};
IMPLEMENT_DYNCREATE(CCountingLauncher, CVzRibbonButtonDialogLauncher)

class CCountingLauncherNode : public CVzRibbonNodeDialogLauncher
{
public:
    using CVzRibbonNodeDialogLauncher::CVzRibbonNodeDialogLauncher;
    CRuntimeClass* GetButtonRuntimeClass() override
    {
        CVzRibbonNodeDialogLauncher::GetButtonRuntimeClass();
        return RUNTIME_CLASS(CCountingLauncher);
    }
};

// A theme that shows dialog launchers or not, as the test says.
class CLauncherTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    bool m_bShowLaunchers = true;
    bool IsRibbonDialogLauncherVisible(CVzBarButton*, LPARAM) override { return m_bShowLaunchers; }
};

// Launchers stand at the right of their group's caption, the second left of the first, and each runs
// its after-layout step there; the caption text ends over the last one. A launcher the theme does not
// show keeps that place and room, only it is not visible.
TEST_F(RibbonPage, CaptionLaunchersRunTheirAfterLayoutStepAndKeepTheirRoomWhenTheThemeHidesThem)
{
    Node root;
    const PageClearer clearer{m_page};
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pGroup = new CVzRibbonNodeGroup(100, new CVzRibbonNodeTabPage(10, pTabs, L"Home"), 0, L"Clipboard");
    new Node(101, 101, pGroup, 0, L"Paste");
    new Node(102, 102, pGroup, 0, L"Cut");
    new CCountingLauncherNode(105, pGroup);
    new CCountingLauncherNode(106, pGroup);
    pTabs->SetSelectedTabPage(0);
    for (const bool bShown : {true, false}) {
        SCOPED_TRACE(bShown ? "shown" : "hidden by the theme");
        auto* pTheme = new CLauncherTheme;
        pTheme->m_bShowLaunchers = bShown;
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
        LayOut(600);
        CVzRibbonButtonGroup* pButtons = m_page.GetGroup(0);
        ASSERT_TRUE(pButtons && pButtons->GetChildCount() == 4);
        auto* pFirst = DYNAMIC_DOWNCAST(CCountingLauncher, pButtons->GetChild(2));
        auto* pSecond = DYNAMIC_DOWNCAST(CCountingLauncher, pButtons->GetChild(3));
        ASSERT_TRUE(pFirst && pSecond);
        const CRect caption = m_page.CalcGroupCaptionRect(pButtons);
        const CRect first = pFirst->GetRect(), second = pSecond->GetRect();
        ASSERT_FALSE(first.IsRectEmpty());
        EXPECT_EQ(first.right, caption.right - 4);
        EXPECT_EQ(second.right, first.left + 8 - 4);
        EXPECT_NEAR(first.top - caption.top, caption.bottom - first.bottom, 1) << "not centred in the caption";
        EXPECT_EQ(pButtons->GetCaptionTextRect(), CRect(caption.left, caption.top, second.left + 8, caption.bottom));
        EXPECT_GT(pFirst->m_nAfterLayouts, 0);
        EXPECT_GT(pSecond->m_nAfterLayouts, 0);
        EXPECT_EQ(pFirst->IsVisible(), bShown);
        EXPECT_EQ(pSecond->IsVisible(), bShown);
    }
}

// A tab and a right button that count their after-layout steps, and the nodes that make them.
class CCountingTab : public CVzRibbonButtonTabPage
{
    DECLARE_DYNCREATE(CCountingTab)
public:
    void OnAfterLayout(CDC& dc) override
    {
        ++m_nAfterLayouts;
        CVzRibbonButtonTabPage::OnAfterLayout(dc);
    }
    int m_nAfterLayouts = 0;
};
IMPLEMENT_DYNCREATE(CCountingTab, CVzRibbonButtonTabPage)

class CCountingRightButton : public CVzRibbonButton
{
    DECLARE_DYNCREATE(CCountingRightButton)
public:
    void OnAfterLayout(CDC& dc) override
    {
        ++m_nAfterLayouts;
        CVzRibbonButton::OnAfterLayout(dc);
    }
    int m_nAfterLayouts = 0;
};
IMPLEMENT_DYNCREATE(CCountingRightButton, CVzRibbonButton)

class CCountingTabNode : public CVzRibbonNodeTabPage
{
public:
    using CVzRibbonNodeTabPage::CVzRibbonNodeTabPage;
    CRuntimeClass* GetButtonRuntimeClass() override { return RUNTIME_CLASS(CCountingTab); }
};

class CCountingRightNode : public CVzRibbonNode
{
public:
    using CVzRibbonNode::CVzRibbonNode;
    CRuntimeClass* GetButtonRuntimeClass() override { return RUNTIME_CLASS(CCountingRightButton); }
};

TEST_F(RibbonPage, TheTabRowRunsTheAfterLayoutStepOfEveryTabAndRightButtonItPlaces)
{
    Node root;
    const PageClearer clearer{m_page};
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    new Node(101, 101, new CVzRibbonNodeGroup(100, new CCountingTabNode(10, pTabs, L"Home"), 0, L"Edit"), 0,
             L"Cut");
    new CCountingTabNode(20, pTabs, L"Insert");
    pTabs->SetSelectedTabPage(0);
    new CCountingRightNode(950, 950, new CVzRibbonNodeRightButtonsCollection(&root), 0, L"Help");
    ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
    LayOut(600);
    ASSERT_EQ(m_page.GetTabButtonCount(), 2);
    ASSERT_EQ(m_page.GetRightButtonCount(), 1);
    for (int i = 0; i < 2; ++i) {
        auto* pTab = DYNAMIC_DOWNCAST(CCountingTab, m_page.GetTabButton(i));
        ASSERT_NE(pTab, nullptr) << i;
        EXPECT_GT(pTab->m_nAfterLayouts, 0) << i;
    }
    auto* pRight = DYNAMIC_DOWNCAST(CCountingRightButton, m_page.GetRightButton(0));
    ASSERT_NE(pRight, nullptr);
    EXPECT_GT(pRight->m_nAfterLayouts, 0);
}

// A tool-group node whose button is a text field.
class CTextFieldNode : public CVzRibbonNode
{
public:
    using CVzRibbonNode::CVzRibbonNode;
    CRuntimeClass* GetButtonRuntimeClass() override { return RUNTIME_CLASS(CVzBarTextFieldButton); }
};

// A theme whose spread tool-group rows start lower and stand further apart, as the test says.
class CRowOffsetTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    int m_nStart = 0, m_nGap = 0;
    int GetRibbonToolGroupTopOffset(const CVzRibbonButtonGroup*, LPARAM) const override { return m_nStart; }
    int GetRibbonToolGroupRowGap(const CVzRibbonButtonGroup*, LPARAM) const override { return m_nGap; }
};

// The rows a tool group spreads out move by the theme's start offset, and each further row by its row
// gap too, unless the group holds text fields alone.
TEST_F(RibbonPage, SpreadToolGroupRowsTakeTheThemesOffsetsUnlessTheyHoldTextFieldsAlone)
{
    for (const bool bFields : {false, true}) {
        SCOPED_TRACE(bFields ? "text fields" : "tool buttons");
        Node root;
        const PageClearer clearer{m_page};
        auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
        auto* pGroup = new CVzRibbonNodeToolGroup(100, new CVzRibbonNodeTabPage(10, pTabs, L"Home"), 0, L"Rows");
        pGroup->ModifyStyle(CVzRibbonNode::kStyleDistribute);
        for (UINT id = 101; id < 103; ++id) {
            if (bFields)
                new CTextFieldNode(id, id, pGroup, 0, L"Field");
            else
                new CVzRibbonNodeToolButton(id, pGroup, 0, L"B");
        }
        pTabs->SetSelectedTabPage(0);
        auto* pTheme = new CRowOffsetTheme;
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
        CVzRibbonButtonGroup* pToolGroup = m_page.GetGroup(0);
        ASSERT_TRUE(pToolGroup && pToolGroup->GetChildCount() == 2);
        ASSERT_EQ(pToolGroup->GetChild(0)->IsKindOf(RUNTIME_CLASS(CVzBarTextFieldButton)), bFields);
        // One button a row: the first ends its row (given after building, which resets a tool button's rules).
        CDWordArray rules;
        rules.Add(Node::MakeRule(10, 0, true));
        pToolGroup->GetChild(0)->GetRibbonNode()->SetRuleList(rules);
        m_page.InvalidateLayout(true);
        LayOut(600);
        const int nFirst = pToolGroup->GetChild(0)->GetRect().top, nSecond = pToolGroup->GetChild(1)->GetRect().top;
        ASSERT_GT(nSecond, nFirst) << "the rows did not wrap";
        pTheme->m_nStart = 5;
        pTheme->m_nGap = 7;
        m_page.InvalidateLayout(true);
        LayOut(600);
        EXPECT_EQ(pToolGroup->GetChild(0)->GetRect().top - nFirst, bFields ? 0 : 5);
        EXPECT_EQ(pToolGroup->GetChild(1)->GetRect().top - nSecond, bFields ? 0 : 5 + 7);
    }
}

// A theme that fades every button, so that only the button itself can keep still.
class CFadeEveryButtonTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    CVzAnimationParameters* GetAnimationParameters(int, CObject*, CVzAnimationClient*, LPARAM) override
    {
        return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kFiveSteps);
    }
};

TEST_F(RibbonPage, OnlyATopLevelGroupHasAnimationStepsToRun)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CFadeEveryButtonTheme));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(kParentWidth);
    CVzRibbonButtonGroup* pFont = m_page.GetGroup(1);
    ASSERT_TRUE(pFont && !pFont->IsCollapsed());
    auto* pInner = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, pFont->GetChild(0));
    ASSERT_TRUE(pInner);
    CClientDC dc(&m_page);
    for (const auto& [pGroup, bAnimates] : {std::pair{pFont, true}, std::pair{pInner, false}}) {
        SCOPED_TRACE(bAnimates ? "top-level group" : "group inside a group");
        const CRect rc = pGroup->GetRect();
        const int nType = pGroup->GetAnimationType();
        // Two looks captured, the fade not started: the steps are there to run.
        ASSERT_TRUE(pGroup->AnimationCaptureState(dc, rc, false, nType));
        ASSERT_TRUE(pGroup->AnimationCaptureState(dc, rc, false, nType));
        EXPECT_EQ(pGroup->AnimationHasMoreSteps(nType), bAnimates);
    }
}

TEST_F(RibbonPage, PicturesAtFourWidthsInThreeThemes)
{
    for (const auto& [pszName, pTheme] :
         {std::pair{"base", static_cast<CVzPaintManager*>(new CVzPaintManager)},
          std::pair{"office2007", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue)},
          std::pair{"office2010", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2010_R2_Blue)}}) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme)) << pszName;
        m_tree.SetIcons(pTheme);
        ASSERT_TRUE(m_page.SetButtonsFromNode(nullptr));
        ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
        for (int nWidth : {760, 480, 360, 220}) {
            LayOut(nWidth);
            if (nWidth == 480) {
                m_page.GetGroup(0)->GetChild(1)->SetHover(true);
                m_page.GetGroup(0)->GetChild(2)->ModifyStyle(CVzBarButton::kStylePressed);
            }
            WritePicture(std::string("page_") + pszName + "_" + std::to_string(nWidth));
            m_page.GetGroup(0)->GetChild(1)->SetHover(false);
            m_page.GetGroup(0)->GetChild(2)->ModifyStyle(0, CVzBarButton::kStylePressed);
        }
    }
}

namespace {

// A command that records the system changes its node hears.
class CRecordingNode : public CVzRibbonNode
{
public:
    using CVzRibbonNode::CVzRibbonNode;
    void OnSysColorChange(CVzPaintManager* pPM) override
    {
        m_messages.push_back(WM_SYSCOLORCHANGE);
        ++m_nColourChanges;
        CVzRibbonNode::OnSysColorChange(pPM);
    }
    void OnSettingChange(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back(WM_SETTINGCHANGE);
        CVzRibbonNode::OnSettingChange(pPM, wParam, lParam);
    }
    void OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy) override
    {
        m_messages.push_back(WM_DISPLAYCHANGE);
        m_display = {nBitsPerPixel, cx, cy};
        CVzRibbonNode::OnDisplayChange(pPM, nBitsPerPixel, cx, cy);
    }
    void OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back(WM_THEMECHANGED);
        CVzRibbonNode::OnThemeChanged(pPM, wParam, lParam);
    }
    std::vector<UINT> m_messages;
    std::vector<int> m_display;
    int m_nColourChanges = 0;
};

} // namespace

TEST_F(RibbonPage, QueuedThemeChangesAreHandledOnce)
{
    // The page's own handling counted, through a page that counts.
    struct CCountingPage : public CVzRibbonPage
    {
        int m_nChanges = 0;
        void OnPaintManagerChanged(CVzPaintManager* pTheme) override
        {
            ++m_nChanges;
            CVzRibbonPage::OnPaintManagerChanged(pTheme);
        }
    };
    ribbon_test::CRibbonPageHost host;
    CCountingPage page;
    ASSERT_TRUE(host.Open(page, CRect(CPoint(10, 10), CSize(400, 150))));
    for (int i = 0; i < 3; ++i)
        page.PostMessage(g_PaintManagerHolder.m_nMsgPaintManagerChanged);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(page.m_nChanges, 1);
    host.Close(page);
}

TEST_F(RibbonPage, SystemChangesReachTheCommandTree)
{
    // Deep in the tree: inside a group of a tab page.
    auto* pNode = new CRecordingNode(119, 119, m_tree.pEditing, 0, L"Recorder");
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    PageClearer clearer{m_page};
    LayOut(800);
    const std::vector<UINT> messages = {WM_SYSCOLORCHANGE, WM_SETTINGCHANGE, WM_DISPLAYCHANGE, WM_THEMECHANGED};
    for (UINT nMessage : messages)
        m_page.SendMessage(nMessage, nMessage == WM_DISPLAYCHANGE ? 32 : 0,
                           nMessage == WM_DISPLAYCHANGE ? MAKELPARAM(1024, 768) : 0);
    EXPECT_EQ(pNode->m_messages, messages);
    EXPECT_EQ(pNode->m_display, (std::vector<int>{32, 1024, 768}));
    // A new theme reaches the tree too.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2010_R2_Blue));
    WindowTest::PumpUntilIdle();
    EXPECT_GE(pNode->m_nColourChanges, 1);
}

TEST_F(RibbonPage, ACollapsedGroupDropsItsContentDownBelowIt)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);

    // A user's click on the collapsed group.
    CRect rcScreenGroup = pCollapsed->GetRect();
    m_page.ClientToScreen(&rcScreenGroup);
    const CPoint ptClick = rcScreenGroup.CenterPoint();
    WindowTest::SendMouse(ptClick);
    WindowTest::SendMouse(ptClick, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptClick, MOUSEEVENTF_LEFTUP);
    Settle();
    CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup();
    ASSERT_TRUE(pPopup);
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_TRUE(pCollapsed->IsPressed());
    // The pop-up's page shows the group expanded at level 10 below the collapsed group.
    CVzRibbonPage& page = pPopup->GetPage();
    ASSERT_TRUE(page.GetSafeHwnd());
    ASSERT_EQ(page.GetGroupCount(), 1);
    EXPECT_FALSE(page.GetGroup(0)->IsCollapsed());
    EXPECT_EQ(page.GetGroup(0)->GetText(), pCollapsed->GetText());
    EXPECT_EQ(FirstLevel(*page.GetGroup(0)), Node::kMaxLevel);
    // The group lies in the pop-up by the theme's margins of a pop-up page (and its own spacing).
    RECT rcMargins = {};
    const CRect margins = g_PaintManagerHolder.GetPaintManager()->GetRibbonPopupPageMargins(rcMargins, &page);
    CRect rcPageClient;
    page.GetClientRect(&rcPageClient);
    const CRect rcGroup = page.GetGroup(0)->GetRect();
    EXPECT_EQ(rcGroup.left - rcPageClient.left, margins.left + page.GetGroupSpacing(page.GetGroup(0), true));
    EXPECT_EQ(rcGroup.top - rcPageClient.top, margins.top);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    EXPECT_GE(rcPopup.top, rcScreenGroup.bottom - 1);
    CRect rcShot;
    m_page.GetWindowRect(&rcShot);
    rcShot.UnionRect(rcShot, rcPopup);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
    const std::filesystem::path path =
        zem8test::BinaryPath("tests/toolkit/ribbon/collapsed_group_dropped_down.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

    // Closing the drop-down (it fades out on its own timer) ends the group's pressed look.
    pPopup->DestroyWindow();
    CVzToolControlBar::stat_ReleasePressedButtons();
    Settle();
    EXPECT_FALSE(pCollapsed->IsPressed());
}

// A window in a group's place that notes the group's requests to open its drop-down.
class CDropDownCtrl : public CWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_requests;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == CVzToolControlBar::g_nMsgContinueTrackMenu)
            m_requests.emplace_back(wParam, lParam);
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

// A window on a button that counts the times it was moved.
class CMoveCountingCtrl : public CWnd
{
public:
    int m_nMoves = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_WINDOWPOSCHANGED && !(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOMOVE))
            ++m_nMoves;
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

TEST_F(RibbonPage, AHostedControlMovesOnceALayoutOntoItsButtonsFinalPlace)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(1000);
    CVzRibbonButtonGroup* pEditing = m_page.GetGroup(m_page.GetGroupCount() - 1);
    ASSERT_TRUE(pEditing && pEditing->GetChildCount() > 0);
    CVzBarButton* pFind = pEditing->GetChild(0);
    CMoveCountingCtrl ctrl;
    ASSERT_TRUE(ctrl.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 12, 12), &m_page, 0));
    pFind->CtrlSet(&ctrl, true);
    // Narrowing tries several levels, each measured with the buttons in trial places.
    for (int nWidth : {600, 420, 330}) {
        ctrl.m_nMoves = 0;
        LayOut(nWidth);
        EXPECT_LE(ctrl.m_nMoves, 1) << nWidth << ": moved to trial places";
        CRect rcCtrl;
        ctrl.GetWindowRect(rcCtrl);
        m_page.ScreenToClient(rcCtrl);
        const CRect rcButton = pFind->GetRect();
        EXPECT_EQ(rcCtrl.left, rcButton.left) << nWidth;
        EXPECT_EQ(rcCtrl.top, rcButton.top + (rcButton.Height() - rcCtrl.Height()) / 2) << nWidth;
        EXPECT_TRUE(ctrl.IsWindowVisible()) << nWidth;
    }
    pFind->CtrlDetach();
}

TEST_F(RibbonPage, ACollapsedGroupHostingAControlLetsTheControlDropDown)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    CDropDownCtrl ctrl;
    ASSERT_TRUE(ctrl.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 40, 16), &m_page, 0));
    pCollapsed->CtrlSet(&ctrl, true);
    EXPECT_EQ(pCollapsed->OnTrackPopup(CPoint(1, 1), true, false), -1);
    Settle();
    ASSERT_EQ(ctrl.m_requests.size(), 1u) << "the control was not asked";
    EXPECT_EQ(ctrl.m_requests[0].first, WPARAM(pCollapsed));
    EXPECT_EQ(ctrl.m_requests[0].second, LPARAM(1)) << "select the first item";
    EXPECT_EQ(FindGroupPopup(), nullptr) << "the group dropped its own content down";
    pCollapsed->CtrlDetach();
}

TEST_F(RibbonPage, AClickOnTheCollapsedGroupOrOutsideClosesItsDropDown)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    CRect rcGroup = pCollapsed->GetRect();
    m_page.ClientToScreen(&rcGroup);
    CRect rcParent;
    ::GetWindowRect(m_host.GetParentHwnd(), &rcParent);
    const auto click = [](CPoint pt) {
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        Settle();
    };
    // The group itself toggles the drop-down shut (it does not open again); a click beside the page
    // closes it too, and so does a command chosen in it, as in a menu. A moved pointer keeps the second
    // click from being a double click.
    struct Case
    {
        const char* name;
        std::function<CPoint(CVzRibbonPopupMenuWnd&)> ptClose;
    };
    const Case cases[] = {
        {"on the group", [&](CVzRibbonPopupMenuWnd&) { return rcGroup.CenterPoint() + CSize(3, 2); }},
        {"outside", [&](CVzRibbonPopupMenuWnd&) { return CPoint(rcParent.right - 20, rcParent.bottom - 10); }},
        {"on a command in it",
         [](CVzRibbonPopupMenuWnd& popup) {
             CVzRibbonPage& page = popup.GetPage();
             CPoint pt = page.GetGroup(0)->GetChild(0)->GetRect().CenterPoint();
             page.ClientToScreen(&pt);
             return pt;
         }},
    };
    for (const Case& c : cases) {
        click(rcGroup.CenterPoint());
        CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup();
        ASSERT_TRUE(pPopup && pPopup->IsWindowVisible()) << c.name;
        ASSERT_TRUE(pCollapsed->IsPressed()) << c.name;
        click(c.ptClose(*pPopup));
        // Gone, or fading out as bar menus do.
        pPopup = FindGroupPopup();
        EXPECT_FALSE(pPopup && pPopup->IsWindowVisible() && !pPopup->IsFading()) << c.name;
        EXPECT_FALSE(pCollapsed->IsPressed()) << c.name;
        EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking) << c.name;
        // Far from the group, so that the next press is no double click.
        WindowTest::SendMouse(CPoint(rcParent.right - 60, rcParent.top + 5));
        Settle();
    }
}

TEST_F(RibbonPage, ArrowKeysMoveBetweenButtonsPreferringSmallOnesAndToolGroupButtons)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(kParentWidth);
    const int nCut = m_page.CommandToIndex(102);
    ASSERT_GE(nCut, 0);
    EXPECT_GE(m_page.HandleNavigationKey(VK_DOWN, nCut), 0) << "the page navigates by its buttons' places";
    EXPECT_EQ(m_page.HandleNavigationKey('A', nCut), -1) << "only Tab and the arrows";
    // Small and medium buttons are targets, large ones not, unless they sit in a tool group.
    const struct
    {
        UINT nCmdId;
        int nVisualSize;
        bool bTarget;
    } rows[] = {{103, 0, true}, {103, 1, true}, {103, 2, false}, {112, 2, true}};
    for (const auto& r : rows) {
        CVzBarButton* pButton = m_page.GetButton(m_page.CommandToIndex(r.nCmdId));
        ASSERT_TRUE(pButton && pButton->GetRibbonNode()) << r.nCmdId;
        pButton->GetRibbonNode()->SetVisualSize(r.nVisualSize, 0);
        EXPECT_EQ(m_page.IsArrowKeyTarget(pButton, VK_RIGHT), r.bTarget) << r.nCmdId << " at " << r.nVisualSize;
    }
}

TEST_F(RibbonPage, ClosingMenusClosesTheGroupPopUpAndOnlyAPopUpPageCountsAsHostedInAPopUp)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    EXPECT_FALSE(m_page.IsHostedInPopup());
    EXPECT_FALSE(pCollapsed->IsDropDownBlocked());
    pCollapsed->ModifyStyle(CVzBarButton::kStyleDisabled);
    EXPECT_FALSE(pCollapsed->IsDropDownBlocked()) << "a collapsed group opens while disabled";
    pCollapsed->ModifyStyle(0, CVzBarButton::kStyleDisabled);
    CVzRibbonPopupMenuWnd* pPopup = DropDown(*pCollapsed);
    ASSERT_TRUE(pPopup);
    CVzRibbonPage& popupPage = pPopup->GetPage();
    EXPECT_TRUE(popupPage.IsHostedInPopup()) << "its buttons keep their hover while menus open";
    // An expanded group in the pop-up has no drop-down to open, disabled or not.
    CVzRibbonButtonGroup* pShown = popupPage.GetGroup(0);
    ASSERT_TRUE(pShown);
    pShown->ModifyStyle(CVzBarButton::kStyleDisabled);
    EXPECT_TRUE(pShown->IsDropDownBlocked());
    pShown->ModifyStyle(0, CVzBarButton::kStyleDisabled);
    CVzToolControlBar::stat_BroadcastClosePopups();
    Settle();
    pPopup = FindGroupPopup();
    EXPECT_FALSE(pPopup && pPopup->IsWindowVisible() && !pPopup->IsFading());
}

// A gallery item chosen on a page closes the menus and the ribbons' own pop-ups with them: the open
// drop-down of a collapsed group goes too.
TEST_F(RibbonPage, AChosenGalleryItemClosesTheCollapsedGroupsDropDown)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    CVzRibbonPopupMenuWnd* pPopup = DropDown(*pCollapsed);
    ASSERT_TRUE(pPopup);
    CVzRibbonGalleryWnd gallery;
    m_page.OnGalleryItemClick(gallery, nullptr, nullptr, nullptr);
    Settle();
    pPopup = FindGroupPopup();
    EXPECT_FALSE(pPopup && pPopup->IsWindowVisible() && !pPopup->IsFading());
}

// A theme that widens the ribbon pop-ups' left border and records the page it was asked for.
class CWideBorderTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    static constexpr int kExtra = 7;
    void GetRibbonPopupBorders(RECT& rc, const CVzRibbonPage* pPage, LPARAM) const override
    {
        rc.left += kExtra;
        m_pAsked = pPage;
    }
    mutable const CVzRibbonPage* m_pAsked = nullptr;
};

TEST_F(RibbonPage, TheThemeGivesTheGroupPopUpItsBorders)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    auto* pTheme = new CWideBorderTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    Settle();
    CVzRibbonPopupMenuWnd* pPopup = DropDown(*pCollapsed);
    ASSERT_TRUE(pPopup);
    RECT rcBorders, rcMenuBorders;
    pPopup->ApplyBorderMetrics(rcBorders);
    pPopup->CVzPopupControlMenuWnd::ApplyBorderMetrics(rcMenuBorders);
    EXPECT_EQ(pTheme->m_pAsked, &pPopup->GetPage());
    EXPECT_EQ(rcBorders.left, rcMenuBorders.left + CWideBorderTheme::kExtra);
    EXPECT_EQ(rcBorders.top, rcMenuBorders.top);
}

TEST_F(RibbonPage, TheFileMenusExitClosesTheTopLevelWindowAndOptionsIsTheRibbonsToOpen)
{
    const HWND hParent = m_host.GetParentHwnd();
    m_page.OnFileMenuCommand(ID_VZ_RIBBON_FILE_OPTIONS);
    EXPECT_FALSE(m_page.ShowOptionsDialog()) << "a page has no options dialog of its own";
    EXPECT_TRUE(::IsWindow(hParent));
    m_page.OnFileMenuCommand(ID_VZ_RIBBON_FILE_EXIT);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(hParent)) << "SC_CLOSE closed the page's top-level parent";
}

// The file menu's bottom buttons reach any page, not only the ribbon bar: the menu's query asks the
// page for the button's item with a fresh icon and a blank text and has the theme measure it; a click
// on Exit closes the top-level window once the menu has returned.
TEST_F(RibbonPage, TheFileMenusBottomButtonsAskThePageForTheirItemsAndRunThem)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    const struct
    {
        DWORD dwCode;
        UINT nItem;
    } rows[] = {{CVzPopupMenuWnd::TPMX_FILE_BUTTON_1, ID_VZ_RIBBON_FILE_OPTIONS},
                {CVzPopupMenuWnd::TPMX_FILE_BUTTON_2, ID_VZ_RIBBON_FILE_EXIT}};
    for (const auto& r : rows) {
        m_page.m_fileMenuQueries.clear();
        CVzRibbonFileButtonQueryData query(nullptr, r.dwCode, nullptr);
        EXPECT_EQ(m_page.SendMessage(CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery, WPARAM(&query)), 0);
        ASSERT_EQ(m_page.m_fileMenuQueries.size(), 1u) << r.nItem;
        EXPECT_EQ(m_page.m_fileMenuQueries[0].nItem, r.nItem);
        EXPECT_TRUE(m_page.m_fileMenuQueries[0].bFreshIcon) << r.nItem;
        EXPECT_TRUE(m_page.m_fileMenuQueries[0].bBlankText) << r.nItem;
        EXPECT_TRUE(query.m_nFlags & CVzRibbonFileButtonQueryData::kAnswered) << r.nItem << ": the theme measured it";
    }
    const HWND hParent = m_host.GetParentHwnd();
    CVzRibbonFileButtonInvocationData exit(CVzPopupMenuWnd::TPMX_FILE_BUTTON_2, m_page.m_hWnd, nullptr);
    EXPECT_EQ(m_page.SendMessage(CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation, WPARAM(&exit)), 0);
    EXPECT_TRUE(exit.m_nFlags & CVzRibbonFileButtonInvocationData::kHandled);
    EXPECT_TRUE(::IsWindow(hParent)) << "Exit waits until the menu has returned";
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(hParent)) << "SC_CLOSE closed the page's top-level parent";
}

// A theme that counts its end-of-paint notices per object.
class CPaintNoticeTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    void NotifyAfterPaint(CObject* pObject, LPARAM lParam) override
    {
        if (pObject == m_pWatched)
            ++m_nNotices;
        CVzPaintManagerOffice2007_R2_LunaBlue::NotifyAfterPaint(pObject, lParam);
    }
    CObject* m_pWatched = nullptr;
    int m_nNotices = 0;
};

TEST_F(RibbonPage, APaintOfThePageEndsWithTheThemesNotice)
{
    auto* pTheme = new CPaintNoticeTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(kParentWidth);
    WindowTest::PumpUntilIdle();
    pTheme->m_pWatched = &m_page;
    m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(pTheme->m_nNotices, 1);
}

// A theme that records where it paints the quick access row below the ribbon.
class CQuickAccessRowTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    void PaintRibbonQuickAccessBelowBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                               LPARAM lParam) override
    {
        m_painted.emplace_back(rect);
        CVzPaintManagerOffice2007_R2_LunaBlue::PaintRibbonQuickAccessBelowBackground(dc, rect, pPage, lParam);
    }
    std::vector<CRect> m_painted;
};

// Any page, not only the ribbon bar, paints the theme's quick access row along its bottom while the
// toolbar is below the ribbon, and none while it is above.
TEST_F(RibbonPage, APagePaintsTheQuickAccessRowAlongItsBottomOnlyWhileTheToolbarIsBelow)
{
    auto* pTheme = new CQuickAccessRowTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    for (const bool bAbove : {false, true}) {
        m_page.SetQuickAccessToolbarAbove(bAbove, false);
        LayOut(kParentWidth);
        WindowTest::PumpUntilIdle();
        pTheme->m_painted.clear();
        m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (bAbove) {
            EXPECT_TRUE(pTheme->m_painted.empty()) << "toolbar above";
            continue;
        }
        CRect rcClient;
        m_page.GetClientRect(&rcClient);
        ASSERT_GT(m_page.GetQuickAccessBelowHeight(), 0);
        ASSERT_EQ(pTheme->m_painted.size(), 1u) << "toolbar below";
        EXPECT_EQ(pTheme->m_painted[0], CRect(rcClient.left, rcClient.bottom - m_page.GetQuickAccessBelowHeight(),
                                              rcClient.right, rcClient.bottom));
        WritePicture("page_quick_access_below");
    }
}

// A file button whose fade stands in for its face: the frame is a plain fill.
class CFadingFileButton : public CVzRibbonButtonFile
{
public:
    static constexpr COLORREF kFrameColour = RGB(0x12, 0xC4, 0x56);
    using CVzRibbonButtonFile::CVzRibbonButtonFile;
    bool PaintAnimationFrame(CDC& dc) override
    {
        ++m_nFrames;
        if (m_bFading)
            dc.FillSolidRect(&m_rc, kFrameColour);
        return m_bFading;
    }
    bool m_bFading = false;
    int m_nFrames = 0;
};

TEST_F(RibbonPage, AFileButtonInItsFadeLeavesItsFaceToTheAnimationFrame)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    CFadingFileButton file(&m_page);
    file.SetVisible(true);
    const CRect rcButton(0, 0, 60, 24);
    file.SetRect(rcButton);
    CDC screen, dc;
    CBitmap bitmap;
    ASSERT_TRUE(screen.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen) && bitmap.CreateCompatibleBitmap(&screen, 60, 24));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (const bool bFading : {false, true}) {
        SCOPED_TRACE(bFading ? "fading" : "at rest");
        file.m_bFading = bFading;
        file.m_nFrames = 0;
        dc.FillSolidRect(rcButton, RGB(0, 0, 0));
        file.PaintButton(dc, true, true);
        EXPECT_EQ(file.m_nFrames, 1) << "the paint did not ask for the animation frame";
        // The face's text runs through the centre: the frame alone covers it.
        const CPoint ptCentre = rcButton.CenterPoint();
        EXPECT_EQ(dc.GetPixel(ptCentre) == CFadingFileButton::kFrameColour, bFading);
        int nFramePixels = 0;
        for (int y = 0; y < rcButton.Height(); ++y)
            for (int x = 0; x < rcButton.Width(); ++x)
                nFramePixels += dc.GetPixel(x, y) == CFadingFileButton::kFrameColour;
        EXPECT_EQ(nFramePixels, bFading ? rcButton.Width() * rcButton.Height() : 0)
            << "the face was painted over the frame, or the frame without a fade";
    }
    dc.SelectObject(pOld);
}

// A button of the kind whose fade stands in for its face: the frame is a plain fill.
template <class TButton> class CFading : public TButton
{
public:
    using TButton::TButton;
    bool PaintAnimationFrame(CDC& dc) override
    {
        ++m_nFrames;
        if (m_bFading)
            dc.FillSolidRect(&this->m_rc, CFadingFileButton::kFrameColour);
        return m_bFading;
    }
    bool m_bFading = false;
    int m_nFrames = 0;
};

// A tab, a dialog launcher and the quick access expand button in a fade show the animation's frame
// alone, as every ribbon button does: a tab switch and a hover blend rather than jump.
TEST_F(RibbonPage, TabsLaunchersAndTheExpandButtonInAFadeLeaveTheirFaceToTheAnimationFrame)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    CFading<CVzRibbonButtonTabPage> tab(&m_page);
    CFading<CVzRibbonButtonDialogLauncher> launcher(&m_page);
    CFading<CVzRibbonButtonQuickAccessContentExpand> expand(&m_page);
    struct Row
    {
        const char* name;
        CVzBarButton& button;
        bool& bFading;
        int& nFrames;
    } rows[] = {{"tab", tab, tab.m_bFading, tab.m_nFrames},
                {"dialog launcher", launcher, launcher.m_bFading, launcher.m_nFrames},
                {"quick access expand button", expand, expand.m_bFading, expand.m_nFrames}};
    const CRect rcButton(0, 0, 60, 24);
    CDC screen, dc;
    CBitmap bitmap;
    ASSERT_TRUE(screen.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen) && bitmap.CreateCompatibleBitmap(&screen, 60, 24));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (Row& r : rows) {
        r.button.SetVisible(true);
        r.button.SetRect(rcButton);
        for (const bool bFading : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (bFading ? ", fading" : ", at rest"));
            r.bFading = bFading;
            r.nFrames = 0;
            dc.FillSolidRect(rcButton, RGB(0, 0, 0));
            r.button.PaintButton(dc, false, true);
            EXPECT_EQ(r.nFrames, 1) << "the paint did not ask for the animation frame";
            int nFramePixels = 0;
            for (int y = 0; y < rcButton.Height(); ++y)
                for (int x = 0; x < rcButton.Width(); ++x)
                    nFramePixels += dc.GetPixel(x, y) == CFadingFileButton::kFrameColour;
            EXPECT_EQ(nFramePixels, bFading ? rcButton.Width() * rcButton.Height() : 0)
                << "the face was painted over the frame, or the frame without a fade";
        }
    }
    dc.SelectObject(pOld);
}

// Counts the WM_CANCELMODE messages a window receives.
struct CCancelModeSpy
{
    static inline int nReceived = 0;
    static inline WNDPROC oldProc = nullptr;
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CANCELMODE)
            ++nReceived;
        return ::CallWindowProcW(oldProc, hWnd, message, wParam, lParam);
    }
};

TEST_F(RibbonPage, AGroupPopUpsEndCancelsThePagesMouseModeAndRepaintsThePage)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    CVzRibbonPopupMenuWnd* pPopup = DropDown(*pCollapsed);
    ASSERT_TRUE(pPopup);
    ASSERT_TRUE(pCollapsed->IsDropDownShown());
    m_page.ValidateRect(nullptr);
    CCancelModeSpy::nReceived = 0;
    CCancelModeSpy::oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_page.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCancelModeSpy::Proc)));
    pPopup->DestroyWindow();
    ::SetWindowLongPtrW(m_page.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CCancelModeSpy::oldProc));
    EXPECT_EQ(CCancelModeSpy::nReceived, 1) << "the page was not told to end its mouse mode";
    // The pop-up forgets its group before its window goes: the whole page repaints.
    CRect rcUpdate, rcClient;
    m_page.GetUpdateRect(&rcUpdate);
    m_page.GetClientRect(&rcClient);
    EXPECT_EQ(rcUpdate, rcClient);
    EXPECT_FALSE(pCollapsed->IsDropDownShown());
    EXPECT_FALSE(pCollapsed->IsPressed());
}

// A collapsed group dropped down by keyboard or from a key tip takes the page out of keyboard mode, at
// the latest when its pop-up closes: the mouse works on the page again.
TEST_F(RibbonPage, AGroupPopUpOpenedByKeyboardOrKeyTipLeavesThePageOutOfKeyboardMode)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    for (const bool bKeyTip : {false, true}) {
        SCOPED_TRACE(bKeyTip ? "from a key tip" : "by keyboard");
        m_page.SetKeyboardModeFlag(true);
        if (bKeyTip)
            m_page.ShowKeyTips();
        ASSERT_EQ(m_page.IsKeyTipMode(), bKeyTip);
        pCollapsed->OnTrackPopup(CPoint(0, 0), !bKeyTip, true);
        Settle();
        CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup();
        ASSERT_TRUE(pPopup && pPopup->IsWindowVisible());
        if (bKeyTip) {
            EXPECT_FALSE(m_page.IsKeyboardMode()) << "the bar stayed in key-tip mode under its pop-up";
            EXPECT_FALSE(m_page.IsKeyTipMode());
            EXPECT_TRUE(pPopup->GetPage().IsKeyTipMode()) << "the key tips did not move on to the pop-up";
        }
        pPopup->DestroyWindow();
        Settle();
        EXPECT_FALSE(m_page.IsKeyboardMode());
        EXPECT_FALSE(m_page.IsKeyTipMode());
    }
}

// Counts the paints a window receives.
struct CPaintSpy
{
    static inline int nReceived = 0;
    static inline WNDPROC oldProc = nullptr;
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT)
            ++nReceived;
        return ::CallWindowProcW(oldProc, hWnd, message, wParam, lParam);
    }
};

// The tool bar's immediate repaint leaves a page alone: nothing invalidated, nothing painted.
TEST_F(RibbonPage, TheToolBarsImmediateRepaintLeavesThePageAlone)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(600);
    WindowTest::PumpUntilIdle();
    m_page.ValidateRect(nullptr);
    CPaintSpy::nReceived = 0;
    CPaintSpy::oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_page.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CPaintSpy::Proc)));
    m_page.RedrawToolBar();
    CRect rcUpdate;
    const bool bInvalid = m_page.GetUpdateRect(&rcUpdate) != FALSE;
    ::SetWindowLongPtrW(m_page.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CPaintSpy::oldProc));
    EXPECT_FALSE(bInvalid);
    EXPECT_EQ(CPaintSpy::nReceived, 0);
}

// A theme that gives tool bars borders and gripper room of its own.
class CBarBordersTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    bool GetToolbarBorderMetrics(RECT& rcBorders, int& nGripperWidth, int& nGripperHeight, CObject*, LPARAM) override
    {
        rcBorders = {3, 4, 5, 6};
        nGripperWidth = 7;
        nGripperHeight = 9;
        return true;
    }
};

// The page draws its own edges from the start: no borders, no gripper room and no non-client area,
// even under a theme that gives tool bars all three.
TEST_F(RibbonPage, APageDrawsItsOwnEdgesWithNoBordersOrGripperRoom)
{
    const auto expectNone = [](const CVzRibbonPage& page, const char* pszWhen) {
        EXPECT_EQ(CRect(page.m_cxLeftBorder, page.m_cyTopBorder, page.m_cxRightBorder, page.m_cyBottomBorder),
                  CRect(0, 0, 0, 0))
            << pszWhen;
        EXPECT_EQ(page.GetGripperWidthAtLeft(), 0) << pszWhen;
        EXPECT_EQ(page.GetGripperHeightAtTop(), 0) << pszWhen;
    };
    const CVzRibbonPage fresh;
    expectNone(fresh, "after construction");

    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CBarBordersTheme));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    m_page.SetBarStyle((m_page.GetBarStyle() & ~CBRS_BORDER_ANY) | CBRS_GRIPPER);
    EXPECT_TRUE(m_page.QueryBorderMetrics());
    expectNone(m_page, "under a theme with borders");
    m_page.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    LayOut(600);
    CRect rcWindow, rcClient;
    m_page.GetWindowRect(&rcWindow);
    m_page.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), rcWindow.Size());
    CRect rcInside(0, 0, 600, 100);
    m_page.CalcInsideRect(rcInside, true);
    EXPECT_EQ(rcInside, CRect(0, 0, 600, 100));
}

// The window a page's customize site serves: the page's own, and on a pop-up page the one the owning
// ribbon's site serves; none before the page has a window.
TEST_F(RibbonPage, APopUpPagesSiteServesTheWindowOfTheRibbonsSite)
{
    CVzRibbonPage fresh;
    EXPECT_EQ(fresh.GetCustomizeSite().GetFrame(), nullptr);
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    EXPECT_EQ(m_page.GetCustomizeSite().GetFrame(), &m_page);
    CVzRibbonPopupMenuWnd* pPopup = DropDown(*pCollapsed);
    ASSERT_TRUE(pPopup);
    EXPECT_EQ(pPopup->GetPage().GetCustomizeSite().GetFrame(), &m_page);
}

// A colour button that counts the renewals of its icon.
class CCountingColorButton : public CVzBarColorButton
{
public:
    using CVzBarColorButton::CVzBarColorButton;
    int m_nRefreshes = 0;
    void RefreshIcon() override
    {
        ++m_nRefreshes;
        CVzBarColorButton::RefreshIcon();
    }
};

// Updating one command's buttons goes through the page's own buttons, on a pop-up page too: every
// shown one is redrawn, a colour button renews its icon first, hidden ones are left alone, and the
// page is painted at once only when asked.
TEST_F(RibbonPage, UpdatingACommandsButtonsRedrawsThePagesShownButtonsOfIt)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    constexpr UINT kColorCmd = 777;
    auto* pColor = new CCountingColorButton(&m_page, kColorCmd);
    ASSERT_TRUE(m_page.InsertButtonObject(m_page.GetButtonCount(), pColor, false));
    pColor->SetRect(CRect(2, 2, 30, 30));
    pColor->m_nRefreshes = 0;
    CVzCustomizeSite& site = m_page.GetCustomizeSite();
    WindowTest::PumpUntilIdle();

    m_page.ValidateRect(nullptr);
    EXPECT_EQ(site.RedrawCommandButtons(kColorCmd, false), 1);
    EXPECT_EQ(pColor->m_nRefreshes, 1);
    CRect rcUpdate;
    EXPECT_TRUE(m_page.GetUpdateRect(&rcUpdate)) << "the button waits for the next paint";
    EXPECT_TRUE(rcUpdate.PtInRect(pColor->GetRect().CenterPoint()));
    EXPECT_EQ(site.RedrawCommandButtons(kColorCmd, true), 1);
    EXPECT_FALSE(m_page.GetUpdateRect(&rcUpdate)) << "the page was painted at once";

    // The hidden quick access command has a button, but no shown one.
    EXPECT_EQ(site.RedrawCommandButtons(901, true), 0);
    pColor->ModifyStyle(CVzBarButton::kStyleHidden);
    EXPECT_EQ(site.RedrawCommandButtons(kColorCmd, true), 0);
    EXPECT_EQ(pColor->m_nRefreshes, 2);

    // A pop-up page's site redraws the buttons of the page it serves.
    CVzRibbonPopupMenuWnd* pPopup = DropDown(*pCollapsed);
    ASSERT_TRUE(pPopup);
    CVzRibbonPage& popupPage = pPopup->GetPage();
    ASSERT_GT(popupPage.GetGroupCount(), 0);
    CVzBarButton* pInPopup = popupPage.GetGroup(0)->GetChild(0);
    ASSERT_TRUE(pInPopup);
    EXPECT_EQ(popupPage.GetCustomizeSite().RedrawCommandButtons(pInPopup->GetCmdID(true), true), 1);
}

// Refreshing all command states gives the page's buttons their commands' states at once; a page
// without a window has none to refresh.
TEST_F(RibbonPage, RefreshingTheCommandStatesUpdatesThePagesButtonsNow)
{
    CVzRibbonPage fresh;
    EXPECT_FALSE(fresh.GetCustomizeSite().RefreshCommandStates());
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(900);
    WindowTest::PumpUntilIdle();
    // No window handles the command: the update disables its button.
    CVzBarButton* pCut = m_page.GetButton(m_page.CommandToIndex(102));
    ASSERT_TRUE(pCut);
    pCut->ModifyStyle(0, CVzBarButton::kStyleDisabled);
    ASSERT_FALSE(pCut->IsDisabled());
    EXPECT_TRUE(m_page.GetCustomizeSite().RefreshCommandStates());
    EXPECT_TRUE(pCut->IsDisabled());
    CRect rcUpdate;
    EXPECT_FALSE(m_page.GetUpdateRect(&rcUpdate)) << "the page was painted at once";
}

TEST_F(RibbonPage, ASplitButtonsCommandPartEndsWhereItsArrowPartBegins)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    // Paste with its menu as a split button.
    CVzCustomizeCmdTreeNode* pPaste = m_tree.root.FindNodeByIdDeep(101);
    ASSERT_TRUE(pPaste);
    pPaste->ModifyStyle(CVzCustomizeCmdTreeNode::kStyleSplit);
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(kParentWidth);
    auto* pButton = DYNAMIC_DOWNCAST(CVzRibbonButton, m_page.GetButton(m_page.CommandToIndex(101)));
    ASSERT_TRUE(pButton);
    ASSERT_TRUE(pButton->IsSeparatedDropDown());
    auto* pNode = static_cast<Node*>(pButton->GetRibbonNode());
    const struct
    {
        const char* name;
        int nSize;
    } rows[] = {{"large", 2}, {"small with text", 1}};
    for (const auto& row : rows) {
        pNode->SetVisualSize(row.nSize, 0);
        const CRect rcButton = pButton->GetRect(), rcArrow = pButton->GetDropDownRect(),
                    rcCommand = pButton->GetCommandPartRect();
        ASSERT_FALSE(rcArrow.IsRectEmpty()) << row.name;
        CRect rcExpected = rcButton;
        if (row.nSize == 2)
            rcExpected.bottom = rcArrow.top;
        else
            rcExpected.right = rcArrow.left;
        EXPECT_EQ(rcCommand, rcExpected) << row.name;
        EXPECT_FALSE(rcCommand.IsRectEmpty()) << row.name;
    }
}

// A group holds whatever buttons its nodes make: a label its label button, and a node without a button
// class of its own the button the customize site makes for the command's kind. Each is the group's child,
// carries its node, goes onto the page before the group and is laid out inside it.
TEST_F(RibbonPage, ALabelAndNodesWithoutAButtonClassBecomeChildrenOfTheirGroup)
{
    auto* pTheme = new CVzPaintManagerOffice2007_R2_LunaBlue;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    constexpr DWORD kCheckBoxStyle = 0x2000000;
    Node root;
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pGroup = new CVzRibbonNodeGroup(300, new CVzRibbonNodeTabPage(30, pTabs, L"View"), 0, L"Show");
    auto* pLabel = new CVzRibbonNodeLabel(301, pGroup, 0, L"Zoom:");
    auto* pPlain = new Node(302, 302, pGroup, 0, L"Ruler");
    auto* pTool = new CVzRibbonNodeToolButton(303, pGroup, 0, L"Grid");
    auto* pBox = new Node(304, 304, pGroup, kCheckBoxStyle, L"Gridlines");
    for (Node* pNode : {pPlain, static_cast<Node*>(pTool)}) {
        pNode->GetSmallIcon().CreateRoundBulletIcon(pTheme, RGB(40, 130, 200), RGB(255, 255, 255), 16, 16);
        pNode->GetLargeIcon().CreateRoundBulletIcon(pTheme, RGB(40, 130, 200), RGB(255, 255, 255), 32, 32);
    }
    pTabs->SetSelectedTabPage(0);
    PageClearer clearer{m_page};
    ASSERT_TRUE(m_page.SetButtonsFromNode(&root));
    LayOut(kParentWidth);
    ASSERT_EQ(m_page.GetGroupCount(), 1);
    CVzRibbonButtonGroup* pGroupButton = m_page.GetGroup(0);
    const struct
    {
        const char* name;
        CVzRibbonNode* pNode;
        CRuntimeClass* pClass;
    } rows[] = {
        {"label", pLabel, RUNTIME_CLASS(CVzBarLabelButton)},
        {"plain command", pPlain, RUNTIME_CLASS(CVzRibbonButton)},
        {"tool button", pTool, RUNTIME_CLASS(CVzRibbonButton)},
        {"check box command", pBox, RUNTIME_CLASS(CVzBarCheckBoxButton)},
    };
    ASSERT_EQ(pGroupButton->GetChildCount(), int(std::size(rows)));
    const CRect rcGroup = pGroupButton->GetRect();
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const auto& row = rows[i];
        const CVzBarButton* pChild = pGroupButton->GetChild(i);
        EXPECT_EQ(pChild->GetRuntimeClass(), row.pClass) << row.name;
        EXPECT_EQ(pChild->GetCmdNode(), row.pNode) << row.name;
        EXPECT_EQ(pChild->GetCmdNode(true), row.pNode) << row.name;
        EXPECT_EQ(pChild->GetRibbonNode(), row.pNode) << row.name;
        EXPECT_EQ(pChild->GetCmdID(), row.pNode->GetCmdID()) << row.name;
        EXPECT_EQ(pChild->GetParentButton(), pGroupButton) << row.name;
        const int nIndex = m_page.FindButtonIndex(pChild);
        EXPECT_GE(nIndex, 0) << row.name;
        EXPECT_LT(nIndex, m_page.FindButtonIndex(pGroupButton)) << row.name;
        const CRect rc = pChild->GetRect();
        EXPECT_FALSE(rc.IsRectEmpty()) << row.name;
        CRect rcInside;
        rcInside.IntersectRect(rc, rcGroup);
        EXPECT_EQ(rcInside, rc) << row.name;
        for (int j = 0; j < i; ++j) {
            CRect rcBoth;
            EXPECT_FALSE(rcBoth.IntersectRect(rc, pGroupButton->GetChild(j)->GetRect())) << row.name << " and " << j;
        }
    }
    // Making its button gave the label its own rule: level 10 at size 1.
    ASSERT_EQ(pLabel->GetRuleList().GetSize(), 1);
    EXPECT_EQ(pLabel->GetRuleList()[0], Node::MakeRule(10, 1));
    WritePicture("page_label_and_site_buttons");
}

TEST_F(RibbonPage, AGroupWithoutACommandIdKeepsItsNodeAndWithItsCaptionAndLevels)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    Node root;
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pGroup = new CVzRibbonNodeGroup(0, new CVzRibbonNodeTabPage(10, pTabs, L"Home"), 0, L"Clipboard");
    new Node(101, 101, pGroup, 0, L"Paste");
    pGroup->SetCollapseLevel(3);
    pTabs->SetSelectedTabPage(0);
    // The page lets go of the tree before it ends, whatever the checks find.
    EXPECT_TRUE(m_page.SetButtonsFromNode(&root));
    LayOut(kParentWidth);
    EXPECT_EQ(m_page.GetGroupCount(), 1);
    if (const CVzRibbonButtonGroup* pButton = m_page.GetGroupCount() > 0 ? m_page.GetGroup(0) : nullptr) {
        EXPECT_EQ(pButton->GetRibbonNode(), pGroup);
        EXPECT_EQ(pButton->GetText(), CString(L"Clipboard"));
        EXPECT_EQ(pButton->GetCollapseLevel(), 3);
    }
    m_page.SetButtonsFromNode(nullptr);
}

// At visual size 0 a plain button shows no text, while a group keeps its caption unless it sits in a tab.
// An icon does not take a ribbon button's text, as it does a plain bar button's.
TEST(RibbonButtonText, AtVisualSizeZeroAButtonAndAGroupInATabHaveNoText)
{
    Node pasteNode(101, 101, nullptr, 0, L"Paste"), cutNode(102, 102, nullptr, 0, L"Cut");
    CVzRibbonNodeGroup groupNode(100, nullptr, 0, L"Clipboard");
    CVzRibbonButton paste(nullptr, 101, 0), cut(nullptr, 102, 0);
    CVzRibbonButtonGroup group;
    paste.SetCmdNode(&pasteNode);
    cut.SetCmdNode(&cutNode);
    group.SetCmdNode(&groupNode);
    cutNode.GetIcon().CreateRoundBulletIcon(g_PaintManagerHolder.GetPaintManager(), RGB(0, 90, 200),
                                            RGB(255, 255, 255), 16, 16);
    ASSERT_NE(cutNode.GetToolbarIcon(nullptr, false), nullptr);
    CVzRibbonButtonTabPage tab;
    CVzRibbonButtonGroup outer;
    const struct
    {
        const char* name;
        CVzRibbonButton& button;
        CVzRibbonButton* pParent;
        int nSize;
        LPCTSTR lpszText;
    } rows[] = {
        {"a button at size 0", paste, nullptr, 0, L""},
        {"a button at size 1", paste, nullptr, 1, L"Paste"},
        {"a button with an icon at size 1", cut, nullptr, 1, L"Cut"},
        {"a group at size 0", group, nullptr, 0, L"Clipboard"},
        {"a group at size 0 in a group", group, &outer, 0, L"Clipboard"},
        {"a group at size 0 in a tab", group, &tab, 0, L""},
        {"a group at size 1 in a tab", group, &tab, 1, L"Clipboard"},
    };
    for (const auto& r : rows) {
        static_cast<CVzRibbonNode*>(r.button.GetCmdNode())->SetVisualSize(r.nSize, 0);
        if (r.pParent)
            ASSERT_TRUE(r.pParent->ChildButtonInsert(-1, &r.button)) << r.name;
        else if (CVzBarButton* pOld = r.button.GetParentButton())
            pOld->ChildButtonRemove(pOld->ChildButtonGetIndexOf(&r.button), 1, false);
        ASSERT_EQ(r.button.GetVisualSize(), r.nSize) << r.name;
        EXPECT_EQ(r.button.GetText(), CString(r.lpszText)) << r.name;
    }
}

// A page shows its tips in a screen tip window of its own, not in the menus' shared one, and has none
// while its tips are off: the process's switch, the bar's own and the bar style's.
TEST_F(RibbonPage, APageShowsItsTipsInItsOwnWindowAndNoneWhileItsTipsAreOff)
{
    m_page.SetBarStyle(m_page.GetBarStyle() | CBRS_TOOLTIPS);
    CVzPopupMenuTipWnd* pOwn = m_page.GetBarTipWindow();
    ASSERT_NE(pOwn, nullptr);
    EXPECT_TRUE(pOwn->IsKindOf(RUNTIME_CLASS(CVzPopupScreenTipWnd)));
    EXPECT_NE(pOwn, CVzPopupMenuWnd::GetSite().GetTipWnd());
    const DWORD dwStyle = m_page.GetBarStyle();
    const struct
    {
        const char* name;
        std::function<void(bool)> switchOff;
    } rows[] = {
        {"the process's tips off", [](bool bOff) { CVzControlBar::g_bBarTips = !bOff; }},
        {"the bar's tips suppressed", [&](bool bOff) { m_page.m_bSuppressTips = bOff; }},
        {"no tool tips in the bar's style",
         [&](bool bOff) { m_page.SetBarStyle(bOff ? dwStyle & ~CBRS_TOOLTIPS : dwStyle); }},
    };
    for (const auto& r : rows) {
        r.switchOff(true);
        EXPECT_EQ(m_page.GetBarTipWindow(), nullptr) << r.name;
        r.switchOff(false);
        EXPECT_EQ(m_page.GetBarTipWindow(), pOwn) << r.name;
    }
}

TEST_F(RibbonPage, ThePageGivesItsGroupsAndButtonsTheirMargins)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    // The first button's offset in the first group, laid out wide enough for every group to stay whole.
    const auto Offset = [&] {
        m_page.ResetLayout();
        LayOut(kParentWidth);
        const CVzRibbonButtonGroup* pGroup = m_page.GetGroup(0);
        return pGroup->GetChild(0)->GetRect().left - pGroup->GetRect().left;
    };
    const int nPlain = Offset();
    const struct
    {
        const char* name;
        int nGroup, nButton;
    } rows[] = {{"the group's margin", 10, 0}, {"the button's margin", 0, 10}};
    for (const auto& r : rows) {
        m_page.m_nExtraGroupMargin = r.nGroup;
        m_page.m_nExtraButtonMargin = r.nButton;
        EXPECT_EQ(Offset(), nPlain + 10) << r.name;
    }
    m_page.m_nExtraGroupMargin = m_page.m_nExtraButtonMargin = 0;
}

// A group measured on its own takes the room the page gives it: its width with its outer spacing on
// both sides.
TEST_F(RibbonPage, AGroupMeasuredAloneCountsItsOuterSpacing)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(kParentWidth);
    CVzRibbonButtonGroup* pGroup = m_page.GetGroup(0);
    ASSERT_FALSE(pGroup->IsCollapsed());
    const int nSpacing = m_page.GetGroupSpacing(pGroup, true) + m_page.GetGroupSpacing(pGroup, false);
    ASSERT_GT(nSpacing, 0);
    CClientDC dc(&m_page);
    EXPECT_EQ(pGroup->MeasureWithPaintManager(dc).cx, pGroup->GetRect().Width() + nSpacing);
}

// A page is no ribbon bar: no tab to select, one font across and down, and the quick access row
// below it when the toolbar is there.
TEST_F(RibbonPage, APageAloneSelectsNoTabAndReservesTheQuickAccessRowOnlyBelow)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(900);
    ASSERT_GT(m_page.GetTabButtonCount(), 0);
    EXPECT_EQ(m_page.GetSelectedTabIndex(), -1);
    EXPECT_FALSE(m_page.SelectTabPage(1, false));
    EXPECT_FALSE(m_page.OnTabRowMouseWheel(0, -120, CPoint(0, 0)));
    EXPECT_EQ(m_page.GetButtonFont(false), m_page.GetButtonFont(true));
    // Only a bar has a tab row: the page's own answers are none, though this theme gives one.
    ASSERT_GT(g_PaintManagerHolder.GetPaintManager()->GetRibbonTabBottomOverlap(&m_page), 0);
    EXPECT_EQ(m_page.CVzRibbonPage::GetTabRowHeight(), 0);
    EXPECT_EQ(m_page.CVzRibbonPage::GetTabOverlap(), 0);
    EXPECT_EQ(m_page.GetBottomReservedHeight(), 0);
    m_page.SetQuickAccessToolbarAbove(false, false);
    ASSERT_GT(m_page.GetQuickAccessBelowHeight(), 0);
    EXPECT_EQ(m_page.GetBottomReservedHeight(), m_page.GetQuickAccessBelowHeight());
}

namespace {

// A page that records the wheel turns offered to its tab row and takes them when told to.
class CWheelPage : public CVzRibbonPage
{
public:
    bool m_bTake = true;
    std::vector<std::pair<short, CPoint>> m_turns;
    bool OnTabRowMouseWheel(UINT, short nDelta, CPoint ptScreen) override
    {
        m_turns.emplace_back(nDelta, ptScreen);
        return m_bTake;
    }
};

} // namespace

// The wheel reaches the tab row over the page or its parent, whichever window has the focus, while the
// page's window is the active one's; a turn the tab row leaves goes on as usual.
TEST(RibbonPageWheel, AWheelOverThePageOrItsParentGoesToTheTabRowWhereverTheFocusIs)
{
    CWheelPage page;
    ribbon_test::CRibbonPageHost host;
    ASSERT_TRUE(host.Open(page, CRect(100, 100, 700, 400)));
    page.SetWindowPos(nullptr, 0, 0, 600, 120, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WindowTest::Activate(host.GetParentHwnd()));
    struct Case
    {
        const char* where;
        CPoint ptScreen;
        bool bTake, bOffered, bEaten;
    };
    const Case cases[] = {
        {"on the page", CPoint(300, 150), true, true, true},
        {"on the parent below the page", CPoint(300, 350), true, true, true},
        {"on the page, left by the tab row", CPoint(300, 150), false, true, false},
        {"beside the parent", CPoint(900, 600), true, false, false},
    };
    for (const Case& c : cases) {
        page.m_turns.clear();
        page.m_bTake = c.bTake;
        MSG msg = {host.GetParentHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WORD(short(-120))),
                   MAKELPARAM(c.ptScreen.x, c.ptScreen.y), 0, {c.ptScreen.x, c.ptScreen.y}};
        EXPECT_EQ(page.TranslateMenuMessage(&msg), c.bEaten) << c.where;
        ASSERT_EQ(page.m_turns.size(), c.bOffered ? 1u : 0u) << c.where;
        if (c.bOffered) {
            EXPECT_EQ(page.m_turns[0].first, -120) << c.where;
            EXPECT_EQ(page.m_turns[0].second, c.ptScreen) << c.where;
        }
    }
    host.Close(page);
}

TEST_F(RibbonPage, TheMouseMovesNothingWhileTheKeysDriveThePageAndItsHoverWaitsForThePaint)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(900);
    Settle();
    CVzBarButton* pPaste = m_page.GetGroup(0)->GetChild(0);
    const CPoint ptPaste = pPaste->GetRect().CenterPoint();
    // With the keys in charge, a move over Paste neither takes the selection there nor opens its menu.
    m_page.SetKeyboardModeFlag(true);
    m_page.SetKeyboardSelection(-1);
    m_page.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptPaste.x, ptPaste.y));
    Settle();
    EXPECT_EQ(m_page.GetKeyboardSelection(), -1);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_LT(m_page.GetHotButton(), 0);
    m_page.SetKeyboardModeFlag(false);
    // A hover asked to show at once still waits for the page's own paint.
    ASSERT_TRUE(m_page.TrackHover(ptPaste, true));
    EXPECT_EQ(m_page.GetHotButton(), m_page.FindButtonIndex(pPaste));
    EXPECT_TRUE(m_page.GetUpdateRect(nullptr));
}

// A tab measures as a plain bar button and 16 pixels more: its text in the page's font with text
// margins of 2 and the menu bar's 10 (the page is a menu bar), its command's icon with icon margins
// of 2, and content margins of 1 on each side.
TEST_F(RibbonPage, ATabMeasuresAsABarButtonWithItsIconAndSixteenMore)
{
    constexpr LPCTSTR kProfile = _T("RibbonPageProfile");
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile));
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(kProfile, m_host.GetParentHwnd()));
    struct ProfileEnd
    {
        ~ProfileEnd() { g_CmdManager->ProfileDestroy(kProfile, true); }
    } profileEnd;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const auto homeTabWidth = [this] {
        PageClearer clearer{m_page};
        EXPECT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
        LayOut(900);
        return m_page.GetTabButton(0)->GetRect().Width();
    };
    CRect rcText(0, 0, 0, 0);
    {
        CClientDC dc(&m_page);
        CFont* pOld = dc.SelectObject(m_page.GetButtonFont(true));
        dc.DrawText(CString(L"Home"), &rcText, DT_CALCRECT | DT_SINGLELINE);
        dc.SelectObject(pOld);
    }
    const int nTextOnly = rcText.Width() + 2 + 2 + 10 + 1 + 1 + pTheme->ScaleForDpi(16, 0);
    EXPECT_EQ(homeTabWidth(), nTextOnly) << "text only";

    m_tree.pTabs->GetNodeAt(0)->GetIcon().CreateRoundBulletIcon(pTheme, RGB(0, 90, 200), RGB(255, 255, 255), 16, 16);
    EXPECT_EQ(homeTabWidth(), nTextOnly + 2 + 16 + 2) << "text and icon";
}

// The ribbon's own buttons are ribbon style; tabs, launchers and the quick access expand button are
// not, and only a ribbon style button (or a tool group's) is an arrow key's preferred target.
TEST_F(RibbonPage, TheKindsOfButtonsAnswerWhatTheyAre)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(900);
    int nChecked = 0;
    for (int i = 0; i < m_page.GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_page.GetButton(i);
        const bool bTab = pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonTabPage));
        const bool bLauncher = pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonDialogLauncher));
        const bool bExpand = pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand));
        EXPECT_EQ(pButton->IsRibbonStyle(), !bTab && !bLauncher && !bExpand) << i;
        EXPECT_EQ(pButton->IsLauncherKind(), bLauncher) << i;
        if (bTab || bLauncher) {
            EXPECT_FALSE(m_page.IsArrowKeyTarget(pButton, VK_RIGHT)) << i;
            ++nChecked;
        }
    }
    EXPECT_GE(nChecked, 3) << "two tabs and a launcher";
}

// A tab's delivery is known to the page while it lasts; another button's is not.
TEST_F(RibbonPage, ThePageKnowsWhileATabDeliversItsCommand)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
    LayOut(900);
    m_page.GetTabButton(1)->DeliverCommand();
    m_page.GetGroup(0)->GetChild(1)->DeliverCommand();
    EXPECT_EQ(m_page.m_delivering, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m_page.IsDeliveringTabCommand());
}

// A tab's command may take the page away, window and object; the page's memory is left alone after it.
TEST_F(RibbonPage, ATabCommandThatEndsThePageLeavesItsMemoryAlone)
{
    // Ends its window and object at its tab's command; the storage is filled with a mark afterwards.
    struct CEndingPage : CVzRibbonPage
    {
        std::function<void()> fnEnd;
        bool OnButtonCommand(CVzBarButton*) override
        {
            // Out of the object first: the object goes while it runs.
            const std::function<void()> fn = std::move(fnEnd);
            fn();
            return true;
        }
    };
    static constexpr unsigned char kMark = 0xA5;
    // Outlives the page's buttons.
    SampleTree tree;
    alignas(CEndingPage) unsigned char storage[sizeof(CEndingPage)];
    auto* pPage = new (storage) CEndingPage;
    pPage->m_bKeepObjectOnDestroy = true;
    // Ends the page once: at its command, or when the test stops before it.
    struct Ending
    {
        CEndingPage* pPage;
        bool bEnded = false;
        void operator()()
        {
            if (std::exchange(bEnded, true))
                return;
            if (pPage->GetSafeHwnd())
                pPage->DestroyWindow();
            pPage->~CEndingPage();
        }
        ~Ending() { (*this)(); }
    } ending{pPage};
    pPage->fnEnd = [&ending, &storage] {
        ending();
        std::fill(std::begin(storage), std::end(storage), kMark);
    };
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(pPage->CreateBar(nullptr, CWnd::FromHandle(m_host.GetParentHwnd()), 101, WS_CHILD | CBRS_TOP));
    ASSERT_TRUE(pPage->SetButtonsFromNode(&tree.root));
    CVzRibbonButtonTabPage* pTab = pPage->GetTabButton(1);
    ASSERT_NE(pTab, nullptr);
    pTab->DeliverCommand();
    EXPECT_EQ(std::count(std::begin(storage), std::end(storage), kMark), std::ptrdiff_t(sizeof(storage)));
}

// A page kept after its window goes, whose window a tab's command ends, is not left delivering it.
TEST_F(RibbonPage, AKeptPageWhoseWindowATabCommandEndsIsNotLeftDelivering)
{
    struct CClosingPage : CVzRibbonPage
    {
        bool OnButtonCommand(CVzBarButton*) override { return DestroyWindow() != FALSE; }
    };
    // Outlives the page's buttons.
    SampleTree tree;
    CClosingPage page;
    page.m_bKeepObjectOnDestroy = true;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    ASSERT_TRUE(page.CreateBar(nullptr, CWnd::FromHandle(m_host.GetParentHwnd()), 101, WS_CHILD | CBRS_TOP));
    ASSERT_TRUE(page.SetButtonsFromNode(&tree.root));
    CVzRibbonButtonTabPage* pTab = page.GetTabButton(1);
    ASSERT_NE(pTab, nullptr);
    pTab->DeliverCommand();
    EXPECT_EQ(page.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(page.IsDeliveringTabCommand());
}

// A look in the 2010 style switches tabs without a fade; other looks give the tab the theme's fade.
TEST_F(RibbonPage, TabsSwitchWithoutAFadeInThe2010Style)
{
    struct C2010Styled : CVzPaintManagerOffice2007_R2_LunaBlue
    {
        bool IsRibbonOffice2010Style() const override { return true; }
    };
    EXPECT_TRUE(CVzPaintManagerOffice2010_R2_Blue().IsRibbonOffice2010Style());
    EXPECT_FALSE(CVzPaintManagerOffice2007_R2_LunaBlue().IsRibbonOffice2010Style());
    const auto tabSteps = [this](CVzPaintManager* pTheme) {
        PageClearer clearer{m_page};
        EXPECT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        EXPECT_TRUE(m_page.SetButtonsFromNode(&m_tree.root));
        LayOut(900);
        const CVzAnimationParameters* pParams =
            m_page.GetTabButton(1)->GetAnimationParameters(CVzRibbonButtonTabPage::kAnimSwitchToAfter);
        return pParams ? pParams->GetStepCount() : -1;
    };
    EXPECT_GT(tabSteps(new CVzPaintManagerOffice2007_R2_LunaBlue), 0);
    EXPECT_EQ(tabSteps(new C2010Styled), 0);
}

// Groups stand side by side, each after the spacing behind the one before and its own spacing before
// it; a collapsed group takes its spacing once as an expanded one does, leaving no gap after it.
TEST_F(RibbonPage, ACollapsedGroupIsFollowedByTheNextGroupAfterTheSpacingAlone)
{
    CVzRibbonButtonGroup* pCollapsed = BuildNarrowWithACollapsedGroup();
    ASSERT_TRUE(pCollapsed);
    int nPairsAfterCollapsed = 0;
    for (int nWidth : {300, 250, 380}) {
        LayOut(nWidth);
        WindowTest::PumpUntilIdle();
        const CVzRibbonButtonGroup* pPrev = nullptr;
        for (int i = 0; i < m_page.GetGroupCount(); ++i) {
            const CVzRibbonButtonGroup* pGroup = m_page.GetGroup(i);
            if (!pGroup->IsShown())
                continue;
            if (pPrev) {
                const int nSpacing =
                    m_page.GetGroupSpacing(pPrev, false) + m_page.GetGroupSpacing(pGroup, true);
                EXPECT_EQ(pGroup->GetRect().left - pPrev->GetRect().right, nSpacing)
                    << nWidth << ": " << State() << ", group " << i;
                nPairsAfterCollapsed += pPrev->IsCollapsed() ? 1 : 0;
            }
            pPrev = pGroup;
        }
    }
    EXPECT_GT(nPairsAfterCollapsed, 0) << "no collapsed group had a group after it";
}
