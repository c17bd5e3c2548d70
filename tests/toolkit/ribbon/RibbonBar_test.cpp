// The ribbon bar on a themed frame, driven by real input under the test display: the tab row with its
// file button and quick access toolbar, tab selection by click, call and wheel, minimising with the tab
// page dropping down, the quick access commands and context menus, the file menu with its Options and
// Exit items, key tips from Alt, bad trees and narrow windows; pictures in the Office 2007 and 2010
// themes.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/WaitUntil.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/menus/track/VzPopupMenuFileButtonKeyTips.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include "framework/include/AfxThreadState.h"
#include <gtest/gtest.h>

#include <dwmapi.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Node = CVzRibbonNode;

void SetKeyTip(CVzCustomizeCmdTreeNode* pNode, LPCTSTR lpszTip)
{
    auto* pTip = new CVzCustomizeCmdKeyTip;
    pTip->SetFromText(lpszTip);
    pNode->SetKeyTip(true, pTip, false);
}

// Home (Clipboard, Editing) and Insert (Tables) with key tips H and N, the groups B and E, Copy C and
// Find D; a file menu of two commands; two quick access commands; one right button.
struct BarTree
{
    Node root;
    CVzRibbonNodeFile* pFile = nullptr;
    CVzRibbonNodeQuickAccessButtonsCollection* pQuick = nullptr;
    CVzRibbonNodeGallery* pGallery = nullptr;

    // bWideHome adds a Styles group of six commands to Home, so that a narrow frame collapses a group;
    // bGallery makes Styles a gallery shown in place instead. bRows adds a Rows group of three medium
    // and three small commands with the key tips Q, R, T and U, V, W.
    explicit BarTree(bool bPages = true, bool bWideHome = false, bool bGallery = false, bool bFileMenu = true,
                     bool bRows = false)
    {
        if (bFileMenu) {
            pFile = new CVzRibbonNodeFile(&root);
            new Node(501, 501, pFile, 0, L"New");
            new Node(502, 502, pFile, 0, L"Open");
            SetKeyTip(pFile, L"F");
        }
        pQuick = new CVzRibbonNodeQuickAccessButtonsCollection(&root);
        new Node(900, 900, pQuick, 0, L"Save");
        new Node(901, 901, pQuick, 0, L"Undo");
        if (bPages) {
            auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
            auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
            SetKeyTip(pHome, L"H");
            auto* pClipboard = new CVzRibbonNodeGroup(100, pHome, 0, L"Clipboard");
            SetKeyTip(pClipboard, L"B");
            new Node(101, 101, pClipboard, 0, L"Paste");
            new Node(102, 102, pClipboard, 0, L"Cut");
            SetKeyTip(new Node(103, 103, pClipboard, 0, L"Copy"), L"C");
            auto* pEditing = new CVzRibbonNodeGroup(130, pHome, 0, L"Editing");
            SetKeyTip(pEditing, L"E");
            SetKeyTip(new Node(131, 131, pEditing, 0, L"Find"), L"D");
            new Node(132, 132, pEditing, 0, L"Replace");
            if (bRows) {
                auto* pRows = new CVzRibbonNodeGroup(110, pHome, 0, L"Rows");
                const struct
                {
                    LPCTSTR lpszText, lpszTip;
                    int nSize;
                } commands[] = {{L"Medium one", L"Q", 1}, {L"Medium two", L"R", 1}, {L"Medium three", L"T", 1},
                                {L"Small one", L"U", 0},  {L"Small two", L"V", 0},  {L"Small three", L"W", 0}};
                UINT nId = 111;
                for (const auto& command : commands) {
                    auto* pNode = new Node(nId, nId, pRows, 0, command.lpszText);
                    ++nId;
                    SetKeyTip(pNode, command.lpszTip);
                    CDWordArray rules;
                    rules.Add(Node::MakeRule(10, command.nSize));
                    pNode->SetRuleList(rules);
                }
            }
            if (bWideHome) {
                auto* pStyles = new CVzRibbonNodeGroup(140, pHome, 0, L"Styles");
                SetKeyTip(pStyles, L"S");
                for (UINT id = 141; id < 147; ++id)
                    SetKeyTip(new Node(id, id, pStyles, 0, L"Style"), L"Y");
            } else if (bGallery) {
                // Styles: a gallery shown in place.
                pGallery = new CVzRibbonNodeGallery(300, new CVzRibbonNodeGroup(140, pHome, 0, L"Styles"), 0,
                                                    L"Styles");
                CDWordArray rules;
                rules.Add(Node::MakeRule(10, 180));
                pGallery->SetRuleList(rules);
                pGallery->m_sizeControl = CSize(220, 120);
            }
            auto* pInsert = new CVzRibbonNodeTabPage(20, pTabs, L"Insert");
            SetKeyTip(pInsert, L"N");
            new Node(201, 201, new CVzRibbonNodeGroup(200, pInsert, 0, L"Tables"), 0, L"Table");
            pTabs->SetSelectedTabPage(0);
        }
        new Node(950, 950, new CVzRibbonNodeRightButtonsCollection(&root), 0, L"Help");
        SetIcons(&root, 0);
    }

private:
    static void SetIcons(CVzCustomizeCmdTreeNode* pParent, int nDepth)
    {
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        for (INT_PTR i = 0; i < pParent->GetNodeCount(); ++i) {
            auto* pNode = DYNAMIC_DOWNCAST(CVzRibbonNode, pParent->GetNodeAt(i));
            if (!pNode)
                continue;
            const COLORREF clr = RGB(40 + 30 * (i % 5), 110 + 20 * nDepth, 200 - 25 * (i % 4));
            pNode->GetSmallIcon().CreateRoundBulletIcon(pTheme, clr, RGB(255, 255, 255), 16, 16);
            pNode->GetLargeIcon().CreateRoundBulletIcon(pTheme, clr, RGB(255, 255, 255), 32, 32);
            SetIcons(pNode, nDepth + 1);
        }
    }
};

// Runs after a page command reached the frame, when set: a frame object cannot hold it, since the
// call may end the frame.
std::function<void()> g_afterPageCommand;

// A themed main frame with the ribbon bar at its top; it passes keys to the bar, handles the file
// menu's commands and records SC_CLOSE instead of closing.
class CRibbonFrame : public CVzNCW<CFrameWnd>
{
    using Base = CVzNCW<CFrameWnd>;

public:
    // A member: the frame's object owns it, so the bar keeps its object when its window goes.
    CRibbonFrame() { m_bar.m_bKeepObjectOnDestroy = true; }
    // Counts the refreshes of the frame's composition attributes.
    void ApplyDwmRenderingPolicy() override
    {
        ++m_nDwmPolicyRefreshes;
        Base::ApplyDwmRenderingPolicy();
    }

    CVzRibbonBar m_bar;
    int m_nDwmPolicyRefreshes = 0;
    int m_nCloseRequests = 0;
    // The menus' next and previous requests that reached the frame's own handling.
    int m_nMenuNeighbourRequests = 0;
    std::vector<UINT> m_fileCommands, m_pageCommands;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_bar.GetSafeHwnd() && m_bar.TranslateMenuMessage(pMsg))
            return TRUE;
        return CVzNCW<CFrameWnd>::PreTranslateMessage(pMsg);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
            ++m_nCloseRequests;
            return 0;
        }
        if (message == CVzPopupMenuWnd::g_nMsgPopupNext || message == CVzPopupMenuWnd::g_nMsgPopupPrev)
            ++m_nMenuNeighbourRequests;
        return CVzNCW<CFrameWnd>::WindowProc(message, wParam, lParam);
    }
    afx_msg void OnFileCommand(UINT nID) { m_fileCommands.push_back(nID); }
    afx_msg void OnPageCommand(UINT nID)
    {
        m_pageCommands.push_back(nID);
        if (const std::function<void()> after = g_afterPageCommand)
            after();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRibbonFrame, Base)
ON_COMMAND_RANGE(501, 502, OnFileCommand)
ON_COMMAND_RANGE(101, 146, OnPageCommand)
END_MESSAGE_MAP()

class RibbonBar : public testing::Test
{
protected:
    static constexpr RECT kFrameRect = {40, 40, 760, 340};
    static constexpr LPCTSTR kProfile = L"RibbonBarTest";

    void SetUp() override { ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue)); }
    void TearDown() override
    {
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
        m_tree.reset();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // The frame with the bar built from the tree, shown, active and laid out.
    void Open(bool bPages = true, const RECT& rcFrame = kFrameRect)
    {
        m_tree = std::make_unique<BarTree>(bPages, m_bWideHome, m_bGallery, m_bFileMenu, m_bRows);
        m_pFrame = new CRibbonFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Ribbon frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rcFrame));
        // The frame's command profile serves the bar's menus.
        ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile, m_pFrame->m_hWnd));
        ASSERT_TRUE(Bar().CreateBar(nullptr, m_pFrame, AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        Bar().SetButtonsFromNode(&m_tree->root);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd))
            << "the ribbon frame did not become the foreground window";
        m_pFrame->SetFocus();
        WindowTest::PumpUntilIdle();
        Relayout();
    }
    void Relayout()
    {
        m_pFrame->RecalcLayout();
        Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
    }
    CVzRibbonBar& Bar() { return m_pFrame->m_bar; }
    CPoint ScreenCentre(const CVzBarButton* pButton)
    {
        CPoint pt = pButton->GetRect().CenterPoint();
        Bar().ClientToScreen(&pt);
        return pt;
    }
    void Click(const CVzBarButton* pButton, DWORD dwDown = MOUSEEVENTF_LEFTDOWN, DWORD dwUp = MOUSEEVENTF_LEFTUP)
    {
        ClickAt(ScreenCentre(pButton), dwDown, dwUp);
    }
    // A click on the button further from its centre than a double click reaches: soon after a click on
    // the centre, a second one there would be the button's double click.
    void ClickBesideCentre(const CVzBarButton* pButton)
    {
        CPoint pt = ScreenCentre(pButton);
        pt.x += ::GetSystemMetrics(SM_CXDOUBLECLK);
        ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    }
    void ClickAt(const CPoint& pt, DWORD dwDown, DWORD dwUp)
    {
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, dwDown);
        WindowTest::SendMouse(pt, dwUp);
        WindowTest::PumpUntilIdle();
    }
    int BarHeight()
    {
        CRect rc;
        Bar().GetWindowRect(&rc);
        return rc.Height();
    }
    CVzBarButton* QuickAccess(int nIndex) { return Bar().GetQuickAccessButton(nIndex, true); }
    // The screen's caption against the frame's own painting, once the frame and the bar are painted.
    std::string CaptionDifference()
    {
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        return ribbon_test::CaptionDifference(Bar());
    }
    // Narrows the frame step by step until a group of the page collapses; that group.
    CVzRibbonButtonGroup* NarrowUntilAGroupCollapses()
    {
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        for (int nWidth = rcFrame.Width(); nWidth > 120; nWidth -= 20) {
            m_pFrame->SetWindowPos(nullptr, 0, 0, nWidth, rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
            Relayout();
            for (int i = 0; i < Bar().GetGroupCount(); ++i)
                if (Bar().GetGroup(i)->IsCollapsed() && !Bar().GetGroup(i)->GetRect().IsRectEmpty())
                    return Bar().GetGroup(i);
        }
        return nullptr;
    }
    // What drops a kept pop-up down: the first tab of a minimised ribbon or a collapsed group, and the
    // finder of that pop-up while it shows.
    struct DropDownOpener
    {
        CVzBarButton* pButton = nullptr;
        std::function<CVzRibbonPopupMenuWnd*()> dropped;
    };
    // Opens the frame and minimises the ribbon (bTabPage), or, with the wide Home page, narrows the
    // frame until a group collapses; pButton is null when none did.
    DropDownOpener OpenWithDropDownOpener(bool bTabPage)
    {
        m_bWideHome = !bTabPage;
        Open();
        if (!bTabPage)
            return {NarrowUntilAGroupCollapses(), [] { return FindGroupPopup(); }};
        Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
        Relayout();
        return {Bar().GetTabButton(0), [this] { return DroppedDownTabPage(); }};
    }
    // Waits up to five seconds, with messages handled, until no menu window is visible; false when one
    // still is.
    static bool WaitForMenusToLeaveTheScreen()
    {
        return WaitUntil([] {
            for (CVzPopupMenuWnd* pMenu : VzPopupMenuLiveList::All())
                if (pMenu->GetSafeHwnd() && pMenu->IsWindowVisible())
                    return false;
            return true;
        });
    }
    static bool WaitUntil(const std::function<bool()>& condition) { return WindowTest::WaitUntil(condition); }
    // The frame's close button in screen coordinates.
    CRect CloseButtonOnScreen()
    {
        CRect rcClose, rcWindow;
        Bar().GetNcFrameImpl()->GetCaptionButtonRect(rcClose, SC_CLOSE);
        m_pFrame->GetWindowRect(&rcWindow);
        rcClose.OffsetRect(rcWindow.TopLeft());
        return rcClose;
    }
    // The drop-down of a collapsed group: a menu of its own, outside the menu site's tracking.
    static CVzRibbonPopupMenuWnd* FindGroupPopup()
    {
        for (CVzPopupMenuWnd* pMenu : VzPopupMenuLiveList::All())
            if (auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pMenu))
                if (pPopup->GetSafeHwnd() && pPopup->IsWindowVisible() && !pPopup->IsFading())
                    return pPopup;
        return nullptr;
    }
    static bool KeyTipShown(const CVzBarButton* pButton)
    {
        const CVzPopupKeyTipWnd* pTip = pButton->GetKeyTipWnd();
        return pTip && pTip->GetSafeHwnd() && pTip->IsWindowVisible();
    }
    // The minimised ribbon's dropped-down tab page while it shows, else null.
    CVzRibbonPopupMenuWnd* DroppedDownTabPage()
    {
        CVzRibbonPopupMenuWnd* pPopup = Bar().GetTabPagePopup();
        return pPopup && pPopup->GetSafeHwnd() && pPopup->IsWindowVisible() ? pPopup : nullptr;
    }
    // Ends the open menus and pop-ups and the pressed look they leave.
    void CloseMenus()
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        if (CVzRibbonPopupMenuWnd* pTabPopup = DroppedDownTabPage()) {
            if (CVzRibbonPopupMenuWnd* pInner = pTabPopup->GetPage().GetGroupPopup(); pInner && pInner->GetSafeHwnd())
                pInner->DestroyWindow();
            pTabPopup->DestroyWindow();
        }
        if (CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup())
            pPopup->DestroyWindow();
        CVzToolControlBar::stat_ReleasePressedButtons();
        WindowTest::PumpUntilIdle();
    }
    // The groups' captions in order.
    std::vector<CString> GroupTexts()
    {
        std::vector<CString> texts;
        for (int i = 0; i < Bar().GetGroupCount(); ++i)
            texts.push_back(Bar().GetGroup(i)->GetText());
        return texts;
    }
    // The frame as the screen shows it, with the open pop-up when there is one.
    void WritePicture(const std::string& name)
    {
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        CRect rcShot;
        m_pFrame->GetWindowRect(&rcShot);
        for (CWnd* pMenu : {static_cast<CWnd*>(CVzPopupMenuWnd::stat_GetTrackedMenu()),
                            static_cast<CWnd*>(m_pFrame->m_bar.GetTabPagePopup())})
            if (pMenu && pMenu->GetSafeHwnd() && pMenu->IsWindowVisible()) {
                CRect rcMenu;
                pMenu->GetWindowRect(&rcMenu);
                rcShot.UnionRect(rcShot, rcMenu);
            }
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/bar_" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }

    std::unique_ptr<BarTree> m_tree;
    CRibbonFrame* m_pFrame = nullptr;
    // Open builds Home with the Styles group of commands, or with the Styles gallery.
    bool m_bWideHome = false;
    bool m_bGallery = false;
    // Open builds the tree with its file node.
    bool m_bFileMenu = true;
    // Open builds Home with the Rows group of medium and small commands.
    bool m_bRows = false;
};

// ---- Building and the tab row ----

// Without the system's glass a bar in its frame's caption stands a frame border and a caption above the
// frame's client area, behind the frame's top rows: its caption row, tab row and groups start that much
// lower in the bar and the bar is that much taller, while on the screen its tab row still starts right
// below the caption, where the frame's client area begins one caption down.
TEST_F(RibbonBar, InTheFramesCaptionTheBarStandsABorderAndACaptionAboveTheFramesClientArea)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_FALSE(Bar().IsCaptionComposited());
    int nBorder = -1;
    const int nCaption = Bar().GetCaptionHeight(&nBorder);
    ASSERT_GT(nCaption, 0);
    ASSERT_GE(nBorder, 0);
    EXPECT_EQ(Bar().GetCaptionRowTop(), nBorder + nCaption);
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    m_pFrame->ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar.top, -(nBorder + nCaption));
    EXPECT_EQ(rcBar.Height(), Bar().CalcLayoutSize(0, rcBar.Width()).cy);
    CPoint ptTab = Bar().GetTabButton(0)->GetRect().TopLeft();
    Bar().ClientToScreen(&ptTab);
    m_pFrame->ScreenToClient(&ptTab);
    EXPECT_GE(ptTab.y, nCaption - 2) << "the tab row reaches into the caption";
    EXPECT_LE(ptTab.y, nCaption + 2) << "the tab row stands below the caption";
}

// A skinned theme that keeps the ribbon out of the frame's caption.
class CCaptionKeptOutTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    bool IsRibbonCaptionIntegrated() const override { return false; }
};

// A themed frame whose theme keeps the ribbon out of its caption (the first release among them) keeps its
// caption: the bar takes no caption rows, stands at the frame's client top and leaves the caption's
// text to the frame.
TEST_F(RibbonBar, AThemeThatKeepsTheRibbonOutOfTheCaptionLeavesTheFrameItsCaption)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
    } rows[] = {
        {"first release", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R1); }},
        {"luna blue kept out", [] { return static_cast<CVzPaintManager*>(new CCaptionKeptOutTheme); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(r.make()));
        Open();
        CVzNcFrameImpl* pFrame = Bar().GetNcFrameImpl();
        ASSERT_NE(pFrame, nullptr);
        ASSERT_TRUE(pFrame->IsThemedFrameEnabled()) << "the frame is not themed";
        EXPECT_FALSE(Bar().IsCaptionIntegrated());
        EXPECT_FALSE(Bar().IsCaptionShared());
        int nBorder = -1;
        EXPECT_EQ(Bar().GetCaptionHeight(&nBorder), 0);
        EXPECT_EQ(nBorder, 0);
        EXPECT_EQ(Bar().GetCaptionRowTop(), 0);
        EXPECT_TRUE(Bar().GetCaptionQuickAccessRect().IsRectEmpty());
        CRect rcBar;
        Bar().GetWindowRect(&rcBar);
        m_pFrame->ScreenToClient(&rcBar);
        EXPECT_EQ(rcBar.top, 0) << "the bar stands behind the frame's caption";
        RECT rcText = {40, 4, 300, 24};
        UINT nFlags = 0;
        EXPECT_TRUE(Bar().QueryTextArea(rcText, nFlags)) << "the bar took the caption text";
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
        m_tree.reset();
    }
}

TEST_F(RibbonBar, BuildsTabsFileButtonQuickAccessAndRightButtonFromTheTree)
{
    Open();
    ASSERT_EQ(Bar().GetTabButtonCount(), 2);
    ASSERT_NE(Bar().GetFileButton(), nullptr);
    EXPECT_EQ(Bar().GetFileButton()->GetText(), CString(L"File"));
    EXPECT_EQ(Bar().GetQuickAccessButtonCount(true), 3) << "two commands and the expand button";
    // Made with command 0, which marks a button as a separator; the expand button is none.
    ASSERT_NE(Bar().GetQuickAccessContentExpandButton(), nullptr);
    EXPECT_FALSE(Bar().GetQuickAccessContentExpandButton()->GetStyle() & CVzBarButton::kStyleSeparator);
    EXPECT_EQ(Bar().GetRightButtonCount(), 1);
    EXPECT_EQ(GroupTexts(), (std::vector<CString>{L"Clipboard", L"Editing"}));
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 0);
    // Office 2007 puts the round file button and the quick access buttons into the caption.
    EXPECT_TRUE(Bar().IsCaptionIntegrated());
    EXPECT_TRUE(Bar().GetFileButton()->IsPlacedInCaption());
    EXPECT_FALSE(Bar().GetCaptionQuickAccessRect().IsRectEmpty());
    // The tabs start right of the file button, the quick access buttons right of it too.
    EXPECT_GT(Bar().GetTabButton(0)->GetRect().left, Bar().GetFileButton()->GetRect().right);
    EXPECT_GE(QuickAccess(0)->GetRect().left, Bar().GetFileButton()->GetRect().right);
    // The bar's tab row is the theme's, and the tabs reach down over the groups by its overlap.
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    ASSERT_GT(pTheme->GetRibbonTabBottomOverlap(&Bar()), 0);
    EXPECT_EQ(Bar().GetTabRowHeight(), pTheme->GetRibbonCaptionRowHeight(&Bar()));
    EXPECT_EQ(Bar().GetTabOverlap(), pTheme->GetRibbonTabBottomOverlap(&Bar()));
    WritePicture("office2007");
}

// Without a file node there is no file menu to open, so the bar makes no file button: a "File" button
// in the caption or the tab row would open nothing.
TEST_F(RibbonBar, ATreeWithoutAFileNodeBuildsNoFileButton)
{
    m_bFileMenu = false;
    Open();
    EXPECT_EQ(Bar().GetFileButton(), nullptr);
    for (int i = 0; i < Bar().GetButtonCount(); ++i)
        EXPECT_FALSE(Bar().GetButton(i)->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonFile))) << "button " << i;
    EXPECT_EQ(Bar().GetTabButtonCount(), 2);
    WritePicture("no_file_node");
}

TEST_F(RibbonBar, SelectTabPageAnswersForEveryIndex)
{
    Open();
    struct Case
    {
        const char* name;
        int nIndex;
        bool bResult;
        int nSelectedAfter;
    };
    const Case cases[] = {
        {"the selected tab again", 0, true, 0},
        {"one past the last", 2, false, 0},
        {"the second tab", 1, true, 1},
        {"far out of range", 99, false, 1},
        {"back to the first", 0, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bar().SelectTabPage(c.nIndex, false), c.bResult) << c.name;
        EXPECT_EQ(Bar().GetSelectedTabIndex(), c.nSelectedAfter) << c.name;
    }
}

// A new tab page's buttons show their commands' states at once, and no button stays hot from the
// page that went.
TEST_F(RibbonBar, ANewTabPageShowsItsCommandStatesAtOnceAndNoButtonStaysHot)
{
    Open();
    ASSERT_EQ(Bar().GetSelectedTabIndex(), 0);
    Bar().TrackHover(Bar().GetTabButton(0)->GetRect().CenterPoint() + CSize(1, 1));
    ASSERT_NE(Bar().GetHotButton(), -1);
    // No message in between: the frame has no handler for Table (201).
    ASSERT_TRUE(Bar().SelectTabPage(1, false));
    const int nTable = Bar().CommandToIndex(201);
    ASSERT_GE(nTable, 0);
    EXPECT_TRUE(Bar().GetButton(nTable)->IsDisabled()) << "Table showed enabled without a handler";
    EXPECT_EQ(Bar().GetHotButton(), -1);
}

// A group that notes whether the bar held its hosted controls while the group's buttons were made.
class CLockNotingGroup : public CVzRibbonNodeGroup
{
public:
    using CVzRibbonNodeGroup::CVzRibbonNodeGroup;
    bool BuildRibbonButtons(CVzRibbonPage* pPage, CVzBarButton* pParent, bool bCreate) override
    {
        m_locked.push_back(pPage->IsUpdateLocked());
        return CVzRibbonNodeGroup::BuildRibbonButtons(pPage, pParent, bCreate);
    }
    std::vector<bool> m_locked;
};

// A switch of tab page builds the new page with the hosted controls held until the layout and brings
// the page's commands into the profile again.
TEST_F(RibbonBar, ATabSwitchBuildsTheNewPageWithItsControlsHeldAndItsCommandsInTheProfile)
{
    Open();
    auto* pInsert = Bar().GetTabPageCollectionNode()->GetNodeAt(1);
    auto* pCharts = new CLockNotingGroup(210, pInsert, 0, L"Charts");
    new Node(211, 211, pCharts, 0, L"Chart");
    ASSERT_TRUE(g_CmdManager->CmdRemove(kProfile, 201));
    ASSERT_TRUE(Bar().SelectTabPage(1, false));
    EXPECT_EQ(pCharts->m_locked, std::vector<bool>{true}) << "the new page was built with its controls free";
    EXPECT_FALSE(Bar().IsUpdateLocked());
    const CVzCmdItem* pTable = g_CmdManager->CmdGetPtr(kProfile, 201);
    ASSERT_NE(pTable, nullptr) << "the new page's command did not join the profile";
    EXPECT_EQ(pTable->m_sToolbarText, CString(L"Table"));
    EXPECT_NE(g_CmdManager->CmdGetPtr(kProfile, 211), nullptr);
}

TEST_F(RibbonBar, ClickingAndWheelingSwitchTabs)
{
    Open();
    Click(Bar().GetTabButton(1));
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 1);
    EXPECT_EQ(GroupTexts(), (std::vector<CString>{L"Tables"}));
    // A wheel step moves one tab: a positive delta to the left, and nothing past either end.
    struct Step
    {
        short nDelta;
        bool bActs;
        int nSelectedAfter;
    };
    const Step steps[] = {{-120, false, 1}, {120, true, 0}, {120, false, 0}, {-120, true, 1}, {0, false, 1}};
    for (const Step& s : steps) {
        EXPECT_EQ(Bar().OnTabRowMouseWheel(0, s.nDelta, CPoint(0, 0)), s.bActs) << s.nDelta;
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(Bar().GetSelectedTabIndex(), s.nSelectedAfter) << s.nDelta;
    }
}

// ---- Minimising ----

// A dropped-down page registers the commands of its copy of the tab page in the ribbon's profile, as
// the ribbon does with its tree.
TEST_F(RibbonBar, ADroppedDownPageRegistersItsCommandsInTheRibbonsProfile)
{
    Open();
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    ASSERT_TRUE(g_CmdManager->CmdRemove(kProfile, 201));
    Click(Bar().GetTabButton(1));
    ASSERT_NE(DroppedDownTabPage(), nullptr);
    const CVzCmdItem* pTable = g_CmdManager->CmdGetPtr(kProfile, 201);
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->m_sToolbarText, CString(L"Table"));
}

// With tab pop-up mode off, choosing another tab of a minimised ribbon expands it and the frame lays
// the taller ribbon out again.
TEST_F(RibbonBar, AnotherTabChosenOnAMinimisedRibbonOutOfPopUpModeExpandsItInItsFrame)
{
    Open();
    const int nExpanded = BarHeight();
    Bar().SetTabPopupMode(false);
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    ASSERT_FALSE(Bar().IsExpanded());
    ASSERT_LT(BarHeight(), nExpanded);
    Click(Bar().GetTabButton(1));
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 1);
    EXPECT_TRUE(Bar().IsExpanded());
    EXPECT_EQ(BarHeight(), nExpanded) << "the frame did not lay the expanded ribbon out";
    EXPECT_EQ(DroppedDownTabPage(), nullptr);
    WritePicture("expanded_by_another_tab");
}

TEST_F(RibbonBar, MinimisedRibbonDropsTheClickedTabPageDown)
{
    Open();
    const int nExpandedHeight = BarHeight();
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    EXPECT_FALSE(Bar().IsExpanded());
    EXPECT_LT(BarHeight(), nExpandedHeight);
    WritePicture("minimized");

    // In tab pop-up mode the page drops down below the tab row and the ribbon stays minimised.
    Click(Bar().GetTabButton(1));
    auto* pPopup = DroppedDownTabPage();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(Bar().IsExpanded());
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 1);
    ASSERT_EQ(pPopup->GetPage().GetGroupCount(), 1);
    EXPECT_EQ(pPopup->GetPage().GetGroup(0)->GetText(), CString(L"Tables"));
    CRect rcPopup, rcTab = Bar().GetTabButton(1)->GetRect();
    pPopup->GetWindowRect(&rcPopup);
    Bar().ClientToScreen(&rcTab);
    EXPECT_GE(rcPopup.top, rcTab.bottom - 2);
    WritePicture("minimized_tab_dropped_down");
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    // Expanding the ribbon closes a dropped-down page.
    ClickBesideCentre(Bar().GetTabButton(1));
    pPopup = DroppedDownTabPage();
    ASSERT_NE(pPopup, nullptr);
    const HWND hWndPopup = pPopup->GetSafeHwnd();
    Bar().SetExpanded(true, true);
    EXPECT_FALSE(::IsWindow(hWndPopup) && ::IsWindowVisible(hWndPopup));
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    Bar().SetExpanded(false, true);
    Relayout();

    // Without the mode a tab click expands the ribbon again.
    Bar().SetTabPopupMode(false);
    Click(Bar().GetTabButton(0));
    Relayout();
    EXPECT_TRUE(Bar().IsExpanded());
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 0);
    EXPECT_EQ(BarHeight(), nExpandedHeight);
}

// The minimised ribbon keeps one tab-page pop-up: every drop-down shows it again with the chosen page,
// tracked on its own (outside the menu site) with its commands going to the frame; each way the user
// ends it closes its window, keeps the pop-up and leaves no tab pressed; it goes with the bar.
TEST_F(RibbonBar, AMinimisedRibbonKeepsOneTabPagePopUpTrackedOnItsOwnUntilTheBarGoes)
{
    Open();
    for (UINT nId = 101; nId <= 146; ++nId)
        g_CmdManager->CmdAllocPtr(kProfile, nId);
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    ASSERT_EQ(Bar().GetTabPagePopup(), nullptr) << "a pop-up before the first drop-down";
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    const CPoint ptBelowRibbon(rcFrame.CenterPoint().x, rcFrame.bottom - 10);
    CVzRibbonPopupMenuWnd* pKept = nullptr;
    // Drops the tab's page down (beside the tab's centre: the closing click may hit the centre) and
    // checks the pop-up it shows.
    const auto dropDown = [&](int nTab, const wchar_t* pszGroup) {
        ClickBesideCentre(Bar().GetTabButton(nTab));
        CVzRibbonPopupMenuWnd* pPopup = DroppedDownTabPage();
        EXPECT_NE(pPopup, nullptr) << "the tab did not drop its page down";
        if (!pPopup)
            return false;
        pKept = pKept ? pKept : pPopup;
        EXPECT_EQ(pPopup, pKept) << "another pop-up for a later drop-down";
        // On its own, owned by the bar, at once, showing every item, with the bar's tab row drawn into it.
        constexpr DWORD kDropDownFlags = CVzPopupMenuWnd::TPMX_STANDALONE | CVzPopupMenuWnd::TPMX_BAR_OWNED |
                                         CVzPopupMenuWnd::TPMX_NO_ANIMATION | CVzPopupMenuWnd::TPMX_SHOW_ALL |
                                         CVzPopupMenuWnd::TPMX_OWNERDRAW;
        EXPECT_EQ(pPopup->GetTrackFlags() & kDropDownFlags, kDropDownFlags);
        EXPECT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), nullptr) << "the menu site tracks the page";
        EXPECT_EQ(pPopup->GetCmdTarget(), m_pFrame->m_hWnd);
        CVzRibbonPage& page = pPopup->GetPage();
        EXPECT_TRUE(page.GetGroupCount() >= 1 && page.GetGroup(0)->GetText() == pszGroup) << "not the tab's page";
        return true;
    };
    // A click on another tab while a page is down shows that tab's page in the same pop-up.
    ASSERT_TRUE(dropDown(1, L"Tables"));
    ASSERT_TRUE(dropDown(0, L"Clipboard"));
    WritePicture("minimized_kept_popup_other_tab");

    const struct
    {
        const char* name;
        int nTab;
        const wchar_t* pszGroup;
        std::function<void(CVzRibbonPage&)> close;
        std::vector<UINT> commands;
    } cases[] = {
        {"Escape", 1, L"Tables", [](CVzRibbonPage&) { WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}}); },
         {}},
        {"its tab again", 0, L"Clipboard", [&](CVzRibbonPage&) { Click(Bar().GetTabButton(0)); }, {}},
        {"beside the page", 1, L"Tables",
         [&](CVzRibbonPage&) { ClickAt(ptBelowRibbon, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }, {}},
        {"a command on the page", 0, L"Clipboard",
         [&](CVzRibbonPage& page) {
             CVzBarButton* pPaste = page.GetGroup(0)->GetChild(0);
             CPoint pt = pPaste->GetRect().CenterPoint();
             page.ClientToScreen(&pt);
             WindowTest::SendMouse(pt);
             WindowTest::PumpUntilIdle();
             EXPECT_EQ(page.GetHotButton(), page.FindButtonIndex(pPaste)) << "the pointer lit no button";
             ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
         },
         {101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseMenus();
        WindowTest::SendMouse(ptBelowRibbon);
        WindowTest::PumpUntilIdle();
        m_pFrame->m_pageCommands.clear();
        ASSERT_TRUE(dropDown(c.nTab, c.pszGroup));
        c.close(pKept->GetPage());
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(DroppedDownTabPage(), nullptr) << "the page stayed down";
        EXPECT_EQ(Bar().GetTabPagePopup(), pKept) << "the bar let go of its pop-up";
        EXPECT_TRUE(VzPopupMenuLiveList::Contains(pKept)) << "the pop-up was deleted when it closed";
        EXPECT_EQ(Bar().GetPressedButton(), -1) << "a tab stayed pressed";
        EXPECT_FALSE(Bar().IsExpanded());
        EXPECT_EQ(m_pFrame->m_pageCommands, c.commands);
    }
    WritePicture("minimized_kept_popup_closed");
    ribbon_test::CloseFrame(m_pFrame, kProfile);
    m_pFrame = nullptr;
    EXPECT_FALSE(VzPopupMenuLiveList::Contains(pKept)) << "the pop-up outlived the bar";
}

// The buttons and collapsed groups of a page shown in a pop-up (a minimised ribbon's dropped-down page,
// a collapsed group's drop-down) light up under the pointer although the pop-up holds the menu-tracking
// flag; the ribbon's own buttons keep no hover look while a pop-up is open.
TEST_F(RibbonBar, ThePointerLightsTheButtonsOfAPageShownInAPopUp)
{
    m_bWideHome = true;
    Open();
    ASSERT_NE(NarrowUntilAGroupCollapses(), nullptr) << "no group collapsed down to the narrowest frame";
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    const CPoint ptAway(rcFrame.CenterPoint().x, rcFrame.bottom - 10);
    // The share of the button's pixels (in percent) that change when the pointer moves onto it from away.
    const auto percentChanged = [&](CVzToolControlBar& bar, CVzBarButton* pButton) {
        CRect rc = pButton->GetRect();
        bar.ClientToScreen(&rc);
        const auto shot = [&](const CPoint& pt) {
            WindowTest::SendMouse(pt);
            WindowTest::PumpUntilIdle();
            WindowTest::WaitForQuietDisplay();
            WindowTest::CCapture capture;
            EXPECT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
            return capture;
        };
        const WindowTest::CCapture rest = shot(ptAway), over = shot(rc.CenterPoint());
        int nChanged = 0;
        for (size_t i = 0; i < rest.pixels.size() && i < over.pixels.size(); ++i)
            nChanged += rest.pixels[i] != over.pixels[i];
        return nChanged * 100 / std::max(1, rc.Width() * rc.Height());
    };
    // The hover look repaints most of the button; the pointer alone changes a few pixels at most.
    constexpr int kLitPercent = 25;
    const auto expectLit = [&](CVzRibbonPage& page, CVzBarButton* pButton, const char* pszWhat) {
        const int nPercent = percentChanged(page, pButton);
        EXPECT_EQ(page.GetHotButton(), page.FindButtonIndex(pButton)) << pszWhat << ": not the hot button";
        EXPECT_GE(nPercent, kLitPercent) << pszWhat << ": no hover look under the pointer";
    };
    const auto collapsedGroup = [](CVzRibbonPage& page) -> CVzRibbonButtonGroup* {
        for (int i = 0; i < page.GetGroupCount(); ++i)
            if (page.GetGroup(i)->IsCollapsed() && !page.GetGroup(i)->GetRect().IsRectEmpty())
                return page.GetGroup(i);
        return nullptr;
    };
    // The first button the page shows inside an expanded group.
    const auto shownButton = [](CVzRibbonPage& page) -> CVzBarButton* {
        for (int i = 0; i < page.GetGroupCount(); ++i) {
            CVzRibbonButtonGroup* pGroup = page.GetGroup(i);
            if (!pGroup->IsCollapsed() && !pGroup->GetRect().IsRectEmpty() && pGroup->GetChildCount() > 0 &&
                !pGroup->GetChild(0)->GetRect().IsRectEmpty())
                return pGroup->GetChild(0);
        }
        return nullptr;
    };

    // The open ribbon: a collapsed group's drop-down.
    CVzRibbonButtonGroup* pCollapsed = collapsedGroup(Bar());
    ASSERT_NE(pCollapsed, nullptr);
    Click(pCollapsed);
    CVzRibbonPopupMenuWnd* pGroupPopup = Bar().GetGroupPopup();
    ASSERT_TRUE(pGroupPopup && pGroupPopup->GetSafeHwnd() && pGroupPopup->IsWindowVisible()) << "no drop-down";
    CVzRibbonPage& groupPage = pGroupPopup->GetPage();
    CVzBarButton* pInPopup = shownButton(groupPage);
    ASSERT_NE(pInPopup, nullptr);
    expectLit(groupPage, pInPopup, "a button of the group's drop-down");
    WritePicture("group_popup_button_lit");
    ASSERT_NE(QuickAccess(0), nullptr);
    EXPECT_LT(percentChanged(Bar(), QuickAccess(0)), kLitPercent)
        << "a button of the ribbon lit while a drop-down is open";
    EXPECT_TRUE(pGroupPopup->IsWindowVisible()) << "the pointer closed the drop-down";
    CloseMenus();

    // The minimised ribbon at that width: a collapsed group of its dropped-down page and a button of
    // that group's drop-down.
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    ClickBesideCentre(Bar().GetTabButton(0));
    CVzRibbonPopupMenuWnd* pTabPopup = DroppedDownTabPage();
    ASSERT_NE(pTabPopup, nullptr) << "the tab did not drop its page down";
    CVzRibbonPage& tabPage = pTabPopup->GetPage();
    CVzRibbonButtonGroup* pPageCollapsed = collapsedGroup(tabPage);
    ASSERT_NE(pPageCollapsed, nullptr) << "the dropped-down page collapsed no group";
    expectLit(tabPage, pPageCollapsed, "a collapsed group of the dropped-down page");
    WritePicture("minimized_popup_group_lit");
    CPoint ptGroup = pPageCollapsed->GetRect().CenterPoint();
    tabPage.ClientToScreen(&ptGroup);
    ClickAt(ptGroup, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    CVzRibbonPopupMenuWnd* pInner = tabPage.GetGroupPopup();
    ASSERT_TRUE(pInner && pInner->GetSafeHwnd() && pInner->IsWindowVisible()) << "the group did not drop down";
    CVzBarButton* pInInner = shownButton(pInner->GetPage());
    ASSERT_NE(pInInner, nullptr);
    expectLit(pInner->GetPage(), pInInner, "a button of a group's drop-down on the dropped-down page");
    WritePicture("minimized_popup_group_popup_button_lit");
    CloseMenus();

    // At full width: a button of the dropped-down page (a click apart from the last one on the tab).
    m_pFrame->SetWindowPos(nullptr, 0, 0, CRect(kFrameRect).Width(), rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    Relayout();
    Click(Bar().GetTabButton(0));
    pTabPopup = DroppedDownTabPage();
    ASSERT_NE(pTabPopup, nullptr) << "the tab did not drop its page down";
    CVzBarButton* pOnPage = shownButton(pTabPopup->GetPage());
    ASSERT_NE(pOnPage, nullptr) << "the dropped-down page shows no expanded group";
    expectLit(pTabPopup->GetPage(), pOnPage, "a button of the dropped-down page");
    WritePicture("minimized_popup_button_lit");
    CloseMenus();
}

TEST_F(RibbonBar, ClosingTheRibbonsPopUpsClosesADroppedDownPageUnlessAGroupIsOpenInIt)
{
    m_bWideHome = true;
    Open();
    ASSERT_NE(NarrowUntilAGroupCollapses(), nullptr) << "no group collapsed down to the narrowest frame";
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    for (const bool bGroupOpen : {false, true}) {
        SCOPED_TRACE(bGroupOpen ? "a group open in the page" : "the page alone");
        // Two places: a second click where the first was would be the tab's double click.
        if (bGroupOpen)
            Click(Bar().GetTabButton(0));
        else
            ClickBesideCentre(Bar().GetTabButton(0));
        auto* pPopup = DroppedDownTabPage();
        ASSERT_NE(pPopup, nullptr) << "the tab did not drop its page down";
        const HWND hWndPopup = pPopup->GetSafeHwnd();
        if (bGroupOpen) {
            CVzRibbonPage& page = pPopup->GetPage();
            CVzRibbonButtonGroup* pCollapsed = nullptr;
            for (int i = 0; i < page.GetGroupCount() && !pCollapsed; ++i)
                if (page.GetGroup(i)->IsCollapsed())
                    pCollapsed = page.GetGroup(i);
            ASSERT_NE(pCollapsed, nullptr) << "the dropped-down page collapsed no group";
            CPoint pt = pCollapsed->GetRect().CenterPoint();
            page.ClientToScreen(&pt);
            ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            ASSERT_TRUE(page.GetGroupPopup() && page.GetGroupPopup()->IsAlive()) << "the group did not drop down";
        }
        Bar().CloseRibbonPopups();
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(::IsWindow(hWndPopup) && ::IsWindowVisible(hWndPopup), bGroupOpen);
        CloseMenus();
        // Away from the tab, so that the next click on it is no double click.
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        WindowTest::SendMouse(CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 10));
        WindowTest::PumpUntilIdle();
    }
}

// A menu's end reaches the page dropped down from a minimised ribbon, or the group open inside it in
// its stead: the hot button there goes out.
TEST_F(RibbonBar, AMenusEndReachesTheDroppedDownPageOrTheGroupOpenInIt)
{
    m_bWideHome = true;
    Open();
    for (const bool bGroupOpen : {false, true}) {
        SCOPED_TRACE(bGroupOpen ? "a group open in the page" : "the page alone");
        // The page alone shows its groups whole; a group opens in the page of a narrow ribbon.
        if (bGroupOpen) {
            ASSERT_NE(NarrowUntilAGroupCollapses(), nullptr) << "no group collapsed down to the narrowest frame";
        }
        Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
        Relayout();
        ASSERT_FALSE(Bar().IsExpanded());
        ClickBesideCentre(Bar().GetTabButton(0));
        auto* pPopup = DroppedDownTabPage();
        ASSERT_NE(pPopup, nullptr) << "the tab did not drop its page down";
        CVzRibbonPage* pTarget = &pPopup->GetPage();
        if (bGroupOpen) {
            CVzRibbonPage& page = pPopup->GetPage();
            CVzRibbonButtonGroup* pCollapsed = nullptr;
            for (int i = 0; i < page.GetGroupCount() && !pCollapsed; ++i)
                if (page.GetGroup(i)->IsCollapsed())
                    pCollapsed = page.GetGroup(i);
            ASSERT_NE(pCollapsed, nullptr) << "the dropped-down page collapsed no group";
            CPoint pt = pCollapsed->GetRect().CenterPoint();
            page.ClientToScreen(&pt);
            ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            ASSERT_TRUE(page.GetGroupPopup() && page.GetGroupPopup()->IsAlive()) << "the group did not drop down";
            pTarget = &page.GetGroupPopup()->GetPage();
        }
        // A command button of the target lit as the pointer would light it (a button with a drop-down
        // would open it while the page's menu is tracked), then the notice at once.
        int nButton = -1;
        for (int i = 0; i < pTarget->GetButtonCount() && nButton < 0; ++i) {
            const CVzBarButton* pButton = pTarget->GetButton(i);
            if (pButton->IsVisible() && !(pButton->GetStyle() & CVzBarButton::kStyleHidden) &&
                !pButton->IsSeparator() && !pButton->IsDisabled() && !pButton->IsAbleToTrackMenu() &&
                !pButton->GetRect().IsRectEmpty())
                nButton = i;
        }
        ASSERT_GE(nButton, 0);
        pTarget->TrackHover(pTarget->GetButton(nButton)->GetRect().CenterPoint() + CSize(1, 1));
        ASSERT_NE(pTarget->GetHotButton(), -1) << "no button of the page lit";
        Bar().SendMessage(CVzPopupMenuWnd::g_nMsgNotifyMenuClosed, 0, 0);
        EXPECT_EQ(pTarget->GetHotButton(), -1) << "the notice did not reach the page";
        CloseMenus();
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        WindowTest::SendMouse(CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 10));
        WindowTest::PumpUntilIdle();
        Bar().SetExpandedAndRecalc(true);
        Relayout();
    }
}

// The end of a dropped-down page's window repaints the ribbon under it and releases the pressed tab.
TEST_F(RibbonBar, TheEndOfADroppedDownPageRepaintsTheRibbonAndReleasesItsPressedButton)
{
    Open();
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    Click(Bar().GetTabButton(1));
    auto* pPopup = DroppedDownTabPage();
    ASSERT_NE(pPopup, nullptr) << "the tab did not drop its page down";
    WindowTest::PumpUntilIdle();
    for (int i = 0; i < Bar().GetButtonCount(); ++i)
        if (Bar().GetButton(i) == Bar().GetTabButton(1))
            Bar().SetPressedButton(i);
    Bar().ValidateRect(nullptr);
    ASSERT_NE(Bar().GetPressedButton(), -1);
    ::DestroyWindow(pPopup->GetPage().m_hWnd);
    EXPECT_TRUE(::GetUpdateRect(Bar().m_hWnd, nullptr, FALSE)) << "the ribbon was not repainted";
    EXPECT_EQ(Bar().GetPressedButton(), -1) << "the tab stayed pressed";
    CloseMenus();
}

// An animated switch fades both tabs from their looks before it; a plain one and the theme that
// keeps the ribbon's own buttons still do not.
TEST_F(RibbonBar, AnAnimatedTabSwitchFadesTheOldAndTheNewTab)
{
    Open();
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> theme;
        bool bAnimate, bFades;
    } rows[] = {
        {"animated", [] { return new CVzPaintManagerOffice2007_R2_LunaBlue; }, true, true},
        {"not animated", [] { return new CVzPaintManagerOffice2007_R2_LunaBlue; }, false, false},
        {"a theme with still ribbon buttons", [] { return new CVzPaintManagerOffice2007_R3_LunaBlue; }, true, false},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(r.theme())) << r.name;
        Relayout();
        const int nOld = Bar().GetSelectedTabIndex(), nNew = 1 - nOld;
        CVzRibbonButtonTabPage* pOld = Bar().GetTabButton(nOld);
        CVzRibbonButtonTabPage* pNew = Bar().GetTabButton(nNew);
        ASSERT_TRUE(Bar().SelectTabPage(nNew, r.bAnimate)) << r.name;
        UINT nTimer = 0;
        EXPECT_EQ(Bar().LookupAnimationTimer(pOld, nTimer), r.bFades) << r.name << ": the old tab";
        EXPECT_EQ(Bar().LookupAnimationTimer(pNew, nTimer), r.bFades) << r.name << ": the new tab";
        if (r.bFades) {
            EXPECT_FALSE(pNew->GetStateImage(false).IsEmpty() || pNew->GetStateImage(true).IsEmpty())
                << r.name << ": the new tab fades without its two looks";
        }
        Bar().StopAllAnimations();
    }
}

// ---- Quick access toolbar ----

TEST_F(RibbonBar, QuickAccessKeyTipsFollowTheFixedTable)
{
    const std::pair<int, const wchar_t*> rows[] = {{0, L"1"},  {8, L"9"},    {9, L"09"},  {10, L"08"},
                                                   {17, L"01"}, {18, L"0A"}, {43, L"0Z"}, {44, L"1A"},
                                                   {277, L"9Z"}, {278, L""}, {-1, L""}};
    for (const auto& [nPosition, pszTip] : rows)
        EXPECT_EQ(CVzRibbonBar::stat_QuickAccessKeyTip(nPosition), CString(pszTip)) << nPosition;
}

// A theme whose rule for the quick access buttons below the ribbon the test chooses.
class CQuickAccessBelowTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    explicit CQuickAccessBelowTheme(int nInset) : m_nInset(nInset) {}
    int GetRibbonQuickAccessBelowInset(const CVzRibbonPage*, LPARAM) const override { return m_nInset; }

private:
    int m_nInset;
};

// Building the ribbon from a tree lets its frame refresh its composition attributes.
TEST_F(RibbonBar, BuildingLetsTheFrameRefreshItsCompositionAttributes)
{
    Open();
    Bar().SetButtonsFromNode(nullptr);
    m_pFrame->m_nDwmPolicyRefreshes = 0;
    ASSERT_TRUE(Bar().SetButtonsFromNode(&m_tree->root));
    EXPECT_EQ(m_pFrame->m_nDwmPolicyRefreshes, 1);
}

TEST_F(RibbonBar, QuickAccessButtonsBelowTheRibbonFollowTheThemesRule)
{
    Open();
    const struct
    {
        const char* name;
        int nInset;
    } rows[] = {{"centred", 0}, {"from the right", 1}, {"from the left", -1}, {"from the left (any other)", 7}};
    for (const auto& r : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CQuickAccessBelowTheme(r.nInset))) << r.name;
        Bar().SetQuickAccessToolbarAbove(false, true);
        Relayout();
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        const int nCount = Bar().GetQuickAccessButtonCount(true);
        ASSERT_GE(nCount, 2) << r.name;
        const CRect rcFirst = QuickAccess(0)->GetRect(), rcLast = QuickAccess(nCount - 1)->GetRect();
        for (int i = 0; i < nCount; ++i) {
            const CRect rc = QuickAccess(i)->GetRect();
            EXPECT_GE(rc.top, rcClient.bottom - Bar().GetBottomReservedHeight()) << r.name << ": button " << i;
            if (i > 0) {
                EXPECT_EQ(rc.left, QuickAccess(i - 1)->GetRect().right) << r.name << ": button " << i;
            }
        }
        switch (r.nInset) {
        case 0:
            EXPECT_NEAR((rcFirst.left + rcLast.right) / 2, rcClient.CenterPoint().x, 1) << r.name;
            break;
        case 1:
            EXPECT_EQ(rcLast.right, rcClient.right - 2) << r.name;
            break;
        default:
            EXPECT_EQ(rcFirst.left, rcClient.left + 2) << r.name;
            break;
        }
        // The whole strip is the caption quick-access rectangle too.
        EXPECT_EQ(Bar().GetCaptionQuickAccessRect(),
                  CRect(rcClient.left, rcClient.bottom - Bar().GetBottomReservedHeight(), rcClient.right,
                        rcClient.bottom))
            << r.name;
        EXPECT_EQ(CaptionDifference(), "") << r.name;
        if (r.nInset == 1)
            WritePicture("quick_access_below_from_right");
    }
    // The strip is reserved below the ribbon with no button shown in it too.
    for (int i = 0; i < Bar().GetQuickAccessButtonCount(false); ++i)
        Bar().GetQuickAccessButton(i, false)->ModifyStyle(CVzBarButton::kStyleHidden, 0);
    Relayout();
    ASSERT_EQ(Bar().GetQuickAccessButtonCount(true), 0);
    EXPECT_GT(Bar().GetBottomReservedHeight(), 0);
    EXPECT_EQ(Bar().GetBottomReservedHeight(), Bar().GetQuickAccessBelowHeight());
}

TEST_F(RibbonBar, AddRemoveAndResetChangeOnlyWhatTheUserAdded)
{
    Open();
    const int nDefault = Bar().GetQuickAccessButtonCount(true);
    CVzRibbonButtonGroup* pClipboard = Bar().GetGroup(0);
    CVzBarButton* pCut = pClipboard->GetChild(1);
    // Added twice: the unique option keeps one copy, and the second time the item is refused.
    for (int i = 0; i < 2; ++i) {
        Bar().SetContextButtonIndex(Bar().FindButtonIndex(pCut));
        EXPECT_EQ(Bar().CanAddContextButton(), i == 0) << i;
        Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_ADD);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(Bar().GetContextButtonIndex(), -1);
    }
    ASSERT_EQ(Bar().GetQuickAccessButtonCount(true), nDefault + 1);
    EXPECT_EQ(m_tree->pQuick->GetNodeCount(), 3);
    // The expand button stays last.
    CVzBarButton* pAdded = QuickAccess(nDefault - 1);
    EXPECT_EQ(pAdded->GetCmdID(), 102u);
    EXPECT_TRUE(QuickAccess(nDefault)->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)));
    WritePicture("quick_access_added");

    // Removing a default command only hides it.
    Bar().SetContextButtonIndex(Bar().FindButtonIndex(QuickAccess(0)));
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_REMOVE);
    EXPECT_EQ(Bar().GetQuickAccessButtonCount(true), nDefault);
    EXPECT_EQ(m_tree->pQuick->GetNodeCount(), 3);

    // Reset, answered yes: the user's command goes, the hidden default comes back.
    msgbox_test::CMsgBoxDriver driver({[](CVzMsgBox& box) { msgbox_test::PostClick(box, IDYES); }});
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_RESET);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(driver.BoxesShown(), 1);
    EXPECT_EQ(Bar().GetQuickAccessButtonCount(true), nDefault);
    EXPECT_EQ(m_tree->pQuick->GetNodeCount(), 2);
    EXPECT_EQ(QuickAccess(0)->GetCmdID(), 900u);
}

TEST_F(RibbonBar, RightClickOffersTheQuickAccessItemsThatApply)
{
    Open();
    struct Case
    {
        const char* name;
        bool bQuickAccess;
        std::vector<UINT> present, absent;
    };
    const Case cases[] = {
        {"a quick access button with the toolbar above",
         true,
         {ID_VZ_RIBBON_QATB_REMOVE, ID_VZ_RIBBON_QATB_BELOW, ID_VZ_RIBBON_MINIMIZE},
         {ID_VZ_RIBBON_QATB_ADD, ID_VZ_RIBBON_QATB_ABOVE}},
        {"a group's button",
         false,
         {ID_VZ_RIBBON_QATB_ADD, ID_VZ_RIBBON_QATB_CUSTOMIZE, ID_VZ_RIBBON_MINIMIZE},
         {ID_VZ_RIBBON_QATB_REMOVE, ID_VZ_RIBBON_QATB_BELOW, ID_VZ_RIBBON_QATB_ABOVE}},
    };
    for (const Case& c : cases) {
        const CVzBarButton* pButton = c.bQuickAccess ? QuickAccess(0) : Bar().GetGroup(0)->GetChild(0);
        Click(pButton, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr) << c.name;
        for (UINT nId : c.present)
            EXPECT_GE(pMenu->ItemFindByCmdID(nId), 0) << c.name << " " << nId;
        for (UINT nId : c.absent)
            EXPECT_LT(pMenu->ItemFindByCmdID(nId), 0) << c.name << " " << nId;
        // The bar answers the items' states: a group's button may be added, minimising is offered.
        const int nMinimise = pMenu->ItemFindByCmdID(ID_VZ_RIBBON_MINIMIZE);
        EXPECT_TRUE(nMinimise >= 0 && pMenu->ItemIsEnabled(nMinimise)) << c.name;
        if (!c.bQuickAccess) {
            EXPECT_TRUE(pMenu->ItemIsEnabled(pMenu->ItemFindByCmdID(ID_VZ_RIBBON_QATB_ADD)));
            WritePicture("context_menu");
        }
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
    // Closed from outside, the menus fade out and leave the screen.
    ASSERT_TRUE(WaitForMenusToLeaveTheScreen()) << "a closed context menu stayed on the screen";
    // Moving the toolbar below the ribbon gives it a strip at the bottom of the bar.
    const int nAbove = BarHeight();
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_BELOW);
    Relayout();
    EXPECT_FALSE(Bar().IsQuickAccessToolbarAbove());
    EXPECT_GT(BarHeight(), nAbove);
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    EXPECT_GT(QuickAccess(0)->GetRect().top, Bar().GetGroup(0)->GetRect().bottom);
    EXPECT_EQ(CaptionDifference(), "") << "the caption with the toolbar below";
    WritePicture("quick_access_below");
}

TEST_F(RibbonBar, RightClickOnAGalleryOrItsScrollBarOffersTheButtonsContextMenu)
{
    m_bGallery = true;
    Open();
    CVzRibbonButtonGallery* pGallery = nullptr;
    for (int i = 0; i < Bar().GetGroupCount() && !pGallery; ++i) {
        for (int j = 0; j < Bar().GetGroup(i)->GetChildCount() && !pGallery; ++j)
            pGallery = DYNAMIC_DOWNCAST(CVzRibbonButtonGallery, Bar().GetGroup(i)->GetChild(j));
    }
    ASSERT_NE(pGallery, nullptr);
    CVzRibbonGalleryWnd& wnd = pGallery->GetInplaceGalleryWnd();
    ASSERT_TRUE(wnd.GetSafeHwnd() && wnd.IsWindowVisible()) << "the gallery stands in place";
    ASSERT_NE(wnd.GetInplaceScrollBar(), nullptr);
    // The empty gallery lays its scroll bar out when asked.
    wnd.InvalidateLayout(true, false);
    WindowTest::PumpUntilIdle();

    struct Case
    {
        const char* name;
        CWnd* pWnd;
        CPoint ptClient;
    } cases[] = {
        {"its scroll bar", wnd.GetInplaceScrollBar(),
         wnd.GetInplaceScrollBar()->GetPartRect(CVzRibbonGalleryInplaceScrollBar::kPartPopup).CenterPoint()},
        {"the gallery", &wnd, CPoint(20, 20)},
    };
    for (const Case& c : cases) {
        CPoint pt = c.ptClient;
        c.pWnd->ClientToScreen(&pt);
        ASSERT_EQ(::WindowFromPoint(pt), c.pWnd->m_hWnd) << c.name << " is not under the pointer";
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_RIGHTUP);
        WindowTest::PumpUntilIdle();
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr) << c.name;
        EXPECT_GE(pMenu->ItemFindByCmdID(ID_VZ_RIBBON_QATB_ADD), 0) << c.name;
        EXPECT_EQ(Bar().GetContextButtonIndex(), Bar().FindButtonIndex(pGallery)) << c.name;
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        WindowTest::PumpUntilIdle();
    }
}

// ---- File menu ----

TEST_F(RibbonBar, FileMenuListsTheCommandsThenOptionsAndExit)
{
    Open();
    Click(Bar().GetFileButton());
    auto* pMenu = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, CVzPopupMenuWnd::stat_GetTrackedMenu());
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(pMenu->IsGalleryBeside());
    ASSERT_EQ(pMenu->ItemGetCount(), 2);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), 501u);
    EXPECT_EQ(pMenu->ItemGetCmdID(1), 502u);
    // The frame handles the file node's commands, so they are enabled.
    EXPECT_TRUE(pMenu->ItemIsEnabled(0));
    EXPECT_TRUE(pMenu->ItemIsEnabled(1));
    // Options and Exit are the buttons at the bottom, Exit at the right.
    RECT rcOptions, rcExit;
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaFileButton1, rcOptions));
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaFileButton2, rcExit));
    EXPECT_LT(rcOptions.right, rcExit.left);
    RECT rcItem;
    ASSERT_TRUE(pMenu->GetItemRect(1, rcItem));
    EXPECT_GE(rcOptions.top, rcItem.bottom);
    // The gallery beside the items is the panel its sub-menus open over.
    RECT rcPanel, rcGallery;
    SIZE sizeMin;
    ASSERT_TRUE(pMenu->GetFileMenuPanel(rcPanel, sizeMin));
    pMenu->GetGalleryWnd().GetWindowRect(&rcGallery);
    EXPECT_TRUE(::EqualRect(&rcPanel, &rcGallery));
    WritePicture("file_menu_office2007");
    // Exit asks the frame to close.
    CRect rcScreen(rcExit);
    pMenu->ClientToScreen(&rcScreen);
    const CPoint pt = rcScreen.CenterPoint();
    WindowTest::SendMouse(pt);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_pFrame->m_nCloseRequests, 1);
    EXPECT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), nullptr);
}

// The file button lies over the top of its open menu, even in a look without a border skin for the file
// menu: the theme still paints the button there.
TEST_F(RibbonBar, TheFileButtonLiesOverItsMenuWithoutAFileMenuBorderSkin)
{
    // The third release's file menu overlaps its file button.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R3_LunaBlue));
    Open();
    Click(Bar().GetFileButton());
    auto* pMenu = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, CVzPopupMenuWnd::stat_GetTrackedMenu());
    ASSERT_NE(pMenu, nullptr);
    auto* pTheme = DYNAMIC_DOWNCAST(CVzPaintManagerOffice2007_Impl, g_PaintManagerHolder.GetPaintManager());
    ASSERT_NE(pTheme, nullptr);
    if (pTheme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the XP border";
    // Where the menu's top edge lies within the button, the button is painted over the menu.
    CRect rcWindow;
    pMenu->GetWindowRect(&rcWindow);
    pMenu->SetWindowPos(nullptr, rcWindow.left, rcWindow.top - 10, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rcMenu;
    pMenu->GetClientRect(&rcMenu);
    CRect rcButton = Bar().GetFileButton()->GetRect();
    Bar().ClientToScreen(&rcButton);
    pMenu->ScreenToClient(&rcButton);
    ASSERT_TRUE(rcButton.top < rcMenu.top && rcMenu.top < rcButton.bottom);
    const int cx = rcMenu.right - rcMenu.left, cy = rcMenu.bottom - rcMenu.top;
    PaintTest::Surface bare(cx, cy);
    pTheme->m_bmpRibbonFileMenuBorder.Empty();
    pTheme->PaintMenuBorder(bare.Dc(), rcMenu, pMenu, 0);
    const CRect rcVisible = rcButton & CRect(rcMenu);
    EXPECT_FALSE(bare.PaintedBounds().IsRectEmpty()) << "the file button is painted without the skin";
    EXPECT_TRUE((bare.PaintedBounds() | rcVisible) == rcVisible) << "nothing but the button is painted";
}

// A theme that names the file menu's Exit item itself.
class CExitNamingTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    bool QueryRibbonFileMenuItem(UINT nItem, CVzCmdIcon* pIcon, CString& strText, CVzRibbonBar*, LPARAM) override
    {
        m_bIconPassed = pIcon != nullptr;
        if (nItem != ID_VZ_RIBBON_FILE_EXIT)
            return false;
        strText = L"Leave";
        return true;
    }
    bool m_bIconPassed = false;
};

TEST_F(RibbonBar, TheThemeHasTheLastWordOnTheFileMenusBottomItems)
{
    auto* pTheme = new CExitNamingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CVzRibbonBar bar;
    const struct
    {
        UINT nItem;
        bool bAnswer;
        const wchar_t* pszText;
    } rows[] = {{ID_VZ_RIBBON_FILE_EXIT, true, L"Leave"}, {ID_VZ_RIBBON_FILE_OPTIONS, false, L"Options"}};
    for (const auto& r : rows) {
        CVzCmdIcon icon;
        CString strText;
        EXPECT_EQ(bar.QueryFileMenuItem(r.nItem, icon, strText), r.bAnswer) << r.pszText;
        EXPECT_EQ(std::wstring(LPCWSTR(strText)), r.pszText);
        EXPECT_EQ(pTheme->m_bIconPassed, !icon.IsEmpty()) << "the icon goes to the theme only when there is one";
    }
}

// A file menu narrower than its bottom buttons (a small gallery, one short command) widens for them:
// both stand inside the menu, side by side.
TEST_F(RibbonBar, ANarrowFileMenuWidensForItsBottomButtons)
{
    Open();
    m_tree->pFile->m_sizeControl = m_tree->pFile->m_sizeMin = m_tree->pFile->m_sizeMax = CSize(8, 8);
    m_tree->pFile->RemoveNodes(1);
    Click(Bar().GetFileButton());
    auto* pMenu = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, CVzPopupMenuWnd::stat_GetTrackedMenu());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->ItemGetCount(), 1);
    RECT q, rcOptions, rcExit;
    pMenu->GetPopupClientRect(q);
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaFileButton1, rcOptions));
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaFileButton2, rcExit));
    EXPECT_GT(rcOptions.left, q.left);
    EXPECT_LT(rcOptions.right, rcExit.left);
    EXPECT_LT(rcExit.right, q.right);
    WritePicture("file_menu_narrow");
}

// ---- Key tips ----

// The file menu opened from its key tip shows the file node's key tips on Options and Exit; typing
// Exit's tip chooses it. A two-key tip narrows the tips at its first key and runs nothing yet: the
// key does not reach the items' mnemonics ("New" starts with it).
TEST_F(RibbonBar, TheFileMenusBottomButtonsShowTheirKeyTipsAndTheKeysChooseThem)
{
    const struct
    {
        const char* pszCase;
        LPCTSTR pszExitTip;
        std::vector<WORD> keys;
    } cases[] = {{"one key", L"X", {'X'}}, {"two keys", L"NX", {'N', 'X'}}};
    namespace Tips = VzPopupMenuFileButtonKeyTips;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        Open();
        m_tree->pFile->GetBottomKeyTip(0)->SetFromText(L"T");
        m_tree->pFile->GetBottomKeyTip(1)->SetFromText(test.pszExitTip);
        m_tree->pFile->GetNodeAt(0)->SetMenuText(L"&New");
        WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
        ASSERT_TRUE(Bar().IsKeyTipMode());
        WindowTest::SendChord({'F'});
        auto* pMenu = DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, CVzPopupMenuWnd::stat_GetTrackedMenu());
        ASSERT_NE(pMenu, nullptr);
        ASSERT_TRUE(pMenu->IsKeyTipModeInChain());
        // The display's late focus and keyboard notices about the menu shown would land among the keys.
        WindowTest::WaitForQuietDisplay();
        // Each tip at the bottom centre of its button.
        for (int nArea : {CVzPopupMenuWnd::kAreaFileButton1, CVzPopupMenuWnd::kAreaFileButton2}) {
            CWnd* pTip = Tips::GetShownWnd(*pMenu, nArea);
            ASSERT_NE(pTip, nullptr) << nArea;
            CRect rcButton, rcTip;
            ASSERT_TRUE(pMenu->GetItemRect(nArea, rcButton));
            pMenu->ClientToScreen(&rcButton);
            pTip->GetWindowRect(&rcTip);
            EXPECT_NEAR(rcTip.CenterPoint().x, rcButton.CenterPoint().x, 2) << nArea;
            EXPECT_NEAR(rcTip.CenterPoint().y, rcButton.bottom, 2) << nArea;
        }
        if (test.keys.size() == 1)
            WritePicture("file_menu_key_tips");
        for (size_t i = 0; i + 1 < test.keys.size(); ++i) {
            WindowTest::SendChord({test.keys[i]});
            ASSERT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), pMenu) << "the menu stays open";
            EXPECT_EQ(Tips::GetShownWnd(*pMenu, CVzPopupMenuWnd::kAreaFileButton1), nullptr);
            EXPECT_NE(Tips::GetShownWnd(*pMenu, CVzPopupMenuWnd::kAreaFileButton2), nullptr);
            WritePicture("file_menu_key_tips_narrowed");
        }
        WindowTest::SendChord({test.keys.back()});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), nullptr);
        EXPECT_EQ(m_pFrame->m_nCloseRequests, 1) << "Exit asked the frame to close";
        EXPECT_TRUE(m_pFrame->m_fileCommands.empty());
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
    }
}

TEST_F(RibbonBar, AltShowsKeyTipsAndATabsKeyTipShowsItsGroups)
{
    Open();
    auto shown = [](const CVzBarButton* pButton) {
        const CVzPopupKeyTipWnd* pTip = pButton->GetKeyTipWnd();
        return pTip && pTip->GetSafeHwnd() && pTip->IsWindowVisible();
    };
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyTipMode());
    EXPECT_TRUE(shown(Bar().GetFileButton()));
    EXPECT_TRUE(shown(Bar().GetTabButton(1)));
    EXPECT_TRUE(shown(QuickAccess(0)));
    EXPECT_EQ(QuickAccess(1)->GetKeyTipText(0), CString(L"2"));
    EXPECT_FALSE(shown(Bar().GetGroup(0)->GetChild(2)));
    WritePicture("key_tips");

    // A tab's key tip chooses it; the bar's tips give way to its groups' tips.
    WindowTest::SendChord({'N'});
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 1);
    EXPECT_FALSE(shown(Bar().GetTabButton(0)));
    WindowTest::SendChord({VK_ESCAPE});
    EXPECT_FALSE(Bar().IsKeyTipMode());
    EXPECT_FALSE(shown(Bar().GetTabButton(1)));

    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyTipMode());
    WindowTest::SendChord({'H'});
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 0);
    EXPECT_TRUE(shown(Bar().GetGroup(0)->GetChild(2)));
    EXPECT_FALSE(shown(Bar().GetFileButton()));
    WritePicture("key_tips_groups");
    WindowTest::SendChord({VK_ESCAPE});
    EXPECT_FALSE(Bar().IsKeyTipMode());
    EXPECT_FALSE(shown(Bar().GetGroup(0)->GetChild(2)));
}

// Small and medium buttons stand in three rows of a group: the key tips of the top row sit on the
// buttons' top edges, those of the middle row on their middles, those of the bottom row on their bottom
// edges; a medium button's tip stands over its icon (the theme's offset from its left edge), a small
// one's at its centre. A large button keeps its tip at its bottom centre.
TEST_F(RibbonBar, KeyTipsOfSmallAndMediumButtonsFollowTheirRowInTheGroup)
{
    m_bRows = true;
    Open();
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyTipMode());
    WindowTest::SendChord({'H'});
    ASSERT_EQ(Bar().GetSelectedTabIndex(), 0);
    CVzRibbonButtonGroup* pRows = nullptr;
    for (int i = 0; i < Bar().GetGroupCount(); ++i)
        if (Bar().GetGroup(i)->GetText() == L"Rows")
            pRows = Bar().GetGroup(i);
    ASSERT_TRUE(pRows && !pRows->IsCollapsed()) << "the Rows group shows its buttons";
    ASSERT_EQ(pRows->GetChildCount(), 6);
    WritePicture("key_tips_rows");

    // The place the tip window is centred on, in bar coordinates.
    const auto tipCentre = [this](const CVzBarButton* pButton) {
        const CVzPopupKeyTipWnd* pTip = pButton->GetKeyTipWnd();
        CRect rc;
        if (!pTip || !pTip->GetSafeHwnd() || !pTip->IsWindowVisible())
            return CPoint(-1000, -1000);
        pTip->GetWindowRect(&rc);
        Bar().ScreenToClient(&rc);
        return rc.CenterPoint();
    };
    const int nOffset = g_PaintManagerHolder.GetPaintManager()->GetRibbonKeyTipOffset();
    for (int nSize = 0; nSize < 2; ++nSize) {
        std::vector<CVzBarButton*> column;
        for (int i = 0; i < 6; ++i)
            if (pRows->GetChild(i)->GetVisualSize() == nSize)
                column.push_back(pRows->GetChild(i));
        ASSERT_EQ(column.size(), 3u) << "size " << nSize;
        std::sort(column.begin(), column.end(),
                  [](const CVzBarButton* a, const CVzBarButton* b) { return a->GetRect().top < b->GetRect().top; });
        ASSERT_LT(column[0]->GetRect().bottom, column[2]->GetRect().top) << "size " << nSize << " in three rows";
        for (int nRow = 0; nRow < 3; ++nRow) {
            const CRect rc = column[nRow]->GetRect();
            const CPoint expected(nSize == 1 ? rc.left + nOffset : rc.CenterPoint().x,
                                  nRow == 0   ? rc.top
                                  : nRow == 1 ? rc.CenterPoint().y
                                              : rc.bottom);
            const CPoint actual = tipCentre(column[nRow]);
            EXPECT_NEAR(actual.x, expected.x, 1) << "size " << nSize << ", row " << nRow;
            EXPECT_NEAR(actual.y, expected.y, 1) << "size " << nSize << ", row " << nRow;
        }
    }
    const CVzBarButton* pCopy = Bar().GetGroup(0)->GetChild(2);
    ASSERT_EQ(pCopy->GetVisualSize(), 2);
    const CPoint ptCopy = tipCentre(pCopy);
    EXPECT_NEAR(ptCopy.x, pCopy->GetRect().CenterPoint().x, 1);
    EXPECT_NEAR(ptCopy.y, pCopy->GetRect().bottom, 1);
    WindowTest::SendChord({VK_ESCAPE});
    EXPECT_FALSE(Bar().IsKeyTipMode());
}

TEST_F(RibbonBar, TabAndArrowKeysMoveTheHighlightAcrossTheRibbonsAreas)
{
    Open();
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyTipMode());
    const int nQuickAccess = Bar().GetQuickAccessButtonCount(true);
    auto* pExpand = Bar().GetQuickAccessContentExpandButton();
    ASSERT_TRUE(pExpand && QuickAccess(nQuickAccess - 1) == pExpand);
    EXPECT_FALSE(pExpand->GetRect().IsRectEmpty()) << "the theme sizes the expand button";
    using Keys = std::vector<std::pair<WORD, bool>>;
    const auto press = [](WORD nKey) { return Keys{{nKey, true}, {nKey, false}}; };
    const Keys shiftTab = {{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}};
    // Each step: the keys, the button highlighted after them (looked up then: a tab's page replaces the
    // groups) and the selected tab.
    struct Step
    {
        const char* name;
        Keys keys;
        std::function<CVzBarButton*()> expected;
        int nSelectedTab;
    };
    EXPECT_EQ(Bar().GetButton(Bar().GetKeyboardSelection()), Bar().GetTabButton(0))
        << "Alt puts the highlight on the selected tab";
    const Step steps[] = {
        {"right to the next tab, which is chosen", press(VK_RIGHT), [&] { return Bar().GetTabButton(1); }, 1},
        {"past the last tab: the right button", press(VK_RIGHT), [&] { return Bar().GetRightButton(0); }, 1},
        {"left of the right button: the last tab", press(VK_LEFT), [&] { return Bar().GetTabButton(1); }, 1},
        {"left to the first tab, which is chosen", press(VK_LEFT), [&] { return Bar().GetTabButton(0); }, 0},
        {"left of the first tab, the toolbar in the caption: the file button", press(VK_LEFT),
         [&] { return Bar().GetFileButton(); }, 0},
        {"left of the file button: the caption's last quick access button", press(VK_LEFT),
         [&]() -> CVzBarButton* { return pExpand; }, 0},
        {"right of the expand button: the file button", press(VK_RIGHT), [&] { return Bar().GetFileButton(); }, 0},
        {"Tab from the file button: the first quick access button", press(VK_TAB), [&] { return QuickAccess(0); },
         0},
        {"Shift+Tab back to the file button", shiftTab, [&] { return Bar().GetFileButton(); }, 0},
        {"Shift+Tab wraps to the groups' last button", shiftTab, [&] { return Bar().GetGroup(1)->GetChild(1); },
         0},
        {"Tab wraps to the file button", press(VK_TAB), [&] { return Bar().GetFileButton(); }, 0},
        {"right of the file button: the caption's first quick access button", press(VK_RIGHT),
         [&] { return QuickAccess(0); }, 0},
        {"Tab along the quick access buttons", press(VK_TAB), [&] { return QuickAccess(1); }, 0},
        {"Tab onto the expand button", press(VK_TAB), [&]() -> CVzBarButton* { return pExpand; }, 0},
        {"Tab from the quick access buttons: the selected tab", press(VK_TAB), [&] { return Bar().GetTabButton(0); },
         0},
        {"right to the next tab, chosen again", press(VK_RIGHT), [&] { return Bar().GetTabButton(1); }, 1},
        {"down into the page", press(VK_DOWN), [&] { return Bar().GetGroup(0)->GetChild(0); }, 1},
        {"up out of the page: the selected tab", press(VK_UP), [&] { return Bar().GetTabButton(1); }, 1},
    };
    for (const Step& s : steps) {
        WindowTest::SendKeys(s.keys);
        EXPECT_FALSE(Bar().IsKeyTipMode()) << s.name;
        ASSERT_TRUE(Bar().IsKeyboardMode()) << s.name;
        EXPECT_EQ(Bar().GetButton(Bar().GetKeyboardSelection()), s.expected()) << s.name;
        EXPECT_EQ(Bar().GetSelectedTabIndex(), s.nSelectedTab) << s.name;
        if (s.expected() == pExpand)
            WritePicture("keyboard_highlight_expand");
    }
    WritePicture("keyboard_highlight_page");
    WindowTest::SendKeys(press(VK_ESCAPE));
    EXPECT_FALSE(Bar().IsKeyboardMode());
}

// Within the groups the arrow keys move the highlight where the tool bar's positional navigation moves
// it (small buttons and tool-group buttons first); a sideways move from a button inside a group onto a
// tab is refused.
TEST_F(RibbonBar, ArrowsInTheGroupsMoveByTheToolBarsPositions)
{
    m_bWideHome = true;
    Open();
    // Small buttons among large ones, so that the kind of button matters.
    for (UINT nCmdId : {102u, 103u, 132u, 142u, 144u}) {
        CVzBarButton* pButton = Bar().GetButton(Bar().CommandToIndex(nCmdId));
        ASSERT_TRUE(pButton && pButton->GetRibbonNode()) << nCmdId;
        pButton->GetRibbonNode()->SetVisualSize(0, 0);
    }
    Bar().ResetLayout();
    Relayout();
    Bar().SetKeyboardModeFlag(true);
    int nCompared = 0;
    for (int i = 0; i < Bar().GetButtonCount(); ++i) {
        CVzBarButton* pFrom = Bar().GetButton(i);
        if (!pFrom->GetParentButton() || !pFrom->IsNavigable() || pFrom->GetRect().IsRectEmpty())
            continue;
        for (UINT nKey : {UINT(VK_LEFT), UINT(VK_RIGHT), UINT(VK_UP), UINT(VK_DOWN)}) {
            const int nBase = Bar().CVzToolControlBar::HandleNavigationKey(nKey, i);
            const CVzBarButton* pBase = Bar().GetButton(nBase);
            // Moves onto the tab row and beyond follow the ribbon's own rules.
            if (!pBase || !pBase->GetParentButton())
                continue;
            Bar().SetKeyboardSelection(i);
            ASSERT_TRUE(Bar().HandleRibbonNavigationKey(nKey, false));
            EXPECT_EQ(Bar().GetKeyboardSelection(), nBase) << "from " << pFrom->GetCmdID() << " key " << nKey;
            ++nCompared;
        }
    }
    EXPECT_GT(nCompared, 8);
    CVzBarButton* pChild = Bar().GetButton(Bar().CommandToIndex(102));
    CVzBarButton* pTab = Bar().GetTabButton(1);
    EXPECT_FALSE(Bar().OnNavigationAccept(VK_RIGHT, 0, pChild, pTab));
    EXPECT_FALSE(Bar().OnNavigationAccept(VK_LEFT, 2, pChild, pTab));
    EXPECT_TRUE(Bar().OnNavigationAccept(VK_UP, 0, pChild, pTab)) << "only sideways moves are refused";
    EXPECT_TRUE(Bar().OnNavigationAccept(VK_RIGHT, 0, Bar().GetTabButton(0), pTab));
    Bar().LeaveKeyboardMode(true);
}

TEST_F(RibbonBar, ArrowsChooseTheTabsTheyReachKeepingTheKeyboardModeButLeftFromTheFileButtonOnlyHighlightsTheLastTab)
{
    Open();
    const auto press = [](WORD nKey) { WindowTest::SendKeys({{nKey, true}, {nKey, false}}); };
    const auto highlighted = [&] { return Bar().GetButton(Bar().GetKeyboardSelection()); };
    // A minimised ribbon: Tab from the file button reaches the selected tab; Right chooses the next one
    // without dropping its page down or ending the keyboard mode, so that the keys go on moving.
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_EQ(highlighted(), Bar().GetFileButton()) << "Alt puts the highlight on a minimised ribbon's file button";
    for (int nStep = 0; nStep < Bar().GetButtonCount() && highlighted() != Bar().GetTabButton(0); ++nStep)
        press(VK_TAB);
    ASSERT_EQ(highlighted(), Bar().GetTabButton(0)) << "Tab never reached the selected tab";
    press(VK_RIGHT);
    EXPECT_EQ(highlighted(), Bar().GetTabButton(1));
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 1) << "the tab the highlight reached was not chosen";
    EXPECT_FALSE(Bar().IsExpanded());
    EXPECT_EQ(Bar().GetTabPagePopup(), nullptr) << "the move dropped the page down";
    EXPECT_TRUE(Bar().IsKeyboardMode());
    press(VK_RIGHT);
    EXPECT_EQ(highlighted(), Bar().GetRightButton(0)) << "the keys stopped moving after a tab was chosen";
    press(VK_ESCAPE);
    press(VK_ESCAPE);
    Bar().SetExpandedAndRecalc(true);
    Bar().SelectTabPage(0, false);
    // Expanded, the toolbar below and no right button: Left from the file button goes round to the last
    // tab and leaves the first one chosen.
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_BELOW);
    Bar().GetRightButton(0)->ModifyStyle(CVzBarButton::kStyleHidden);
    Relayout();
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_EQ(highlighted(), Bar().GetTabButton(0)) << "Alt puts the highlight on the selected tab";
    press(VK_LEFT);
    ASSERT_EQ(highlighted(), Bar().GetFileButton());
    press(VK_LEFT);
    EXPECT_EQ(highlighted(), Bar().GetTabButton(1));
    EXPECT_EQ(Bar().GetSelectedTabIndex(), 0);
    press(VK_ESCAPE);
}

// The tool bar's navigation flags govern the ribbon's keys: without horizontal and vertical moves the
// ribbon leaves the keys alone, and the tab row's rules for Left and Right need the horizontal ones.
TEST_F(RibbonBar, TheNavigationFlagsDecideWhetherAndHowTheKeysMoveTheHighlight)
{
    Open();
    const BYTE nAll = CVzToolControlBar::kNavigateHorizontal | CVzToolControlBar::kNavigateVertical;
    ASSERT_EQ(Bar().m_nNavigationFlags & nAll, nAll);
    const struct
    {
        const char* name;
        BYTE nFlags;
        bool bHandled;
        CVzBarButton* pAfter;
    } rows[] = {
        {"both moves: along the tab row", nAll, true, Bar().GetTabButton(1)},
        {"down only: no move along the row", CVzToolControlBar::kNavigateVertical, true, Bar().GetTabButton(0)},
        {"neither: the keys are not the ribbon's", 0, false, Bar().GetTabButton(0)},
    };
    Bar().SetKeyboardModeFlag(true);
    for (const auto& r : rows) {
        Bar().SelectTabPage(0, false);
        Bar().m_nNavigationFlags = BYTE((Bar().m_nNavigationFlags & ~nAll) | r.nFlags);
        // A page's groups come and go with it: the tab's index is looked up now.
        Bar().SetKeyboardSelection(Bar().FindButtonIndex(Bar().GetTabButton(0)));
        EXPECT_EQ(Bar().HandleRibbonNavigationKey(VK_RIGHT, false), r.bHandled) << r.name;
        EXPECT_EQ(Bar().GetButton(Bar().GetKeyboardSelection()), r.pAfter) << r.name;
    }
    Bar().m_nNavigationFlags |= nAll;
    Bar().LeaveKeyboardMode(true);
}

// With neither a file button nor a tab to start from, the keys start where the tool bar's own
// navigation puts them.
TEST_F(RibbonBar, WithoutAFileButtonOrATabTheFirstKeyStartsWhereTheToolBarWould)
{
    m_bFileMenu = false;
    Open(false);
    ASSERT_EQ(Bar().GetFileButton(), nullptr);
    ASSERT_EQ(Bar().GetTabButtonCount(), 0);
    Bar().SetKeyboardModeFlag(true);
    Bar().SetKeyboardSelection(-1);
    const int nExpected = Bar().CVzToolControlBar::HandleNavigationKey(VK_TAB, -1);
    ASSERT_GE(nExpected, 0);
    EXPECT_TRUE(Bar().HandleRibbonNavigationKey(VK_TAB, false));
    EXPECT_EQ(Bar().GetKeyboardSelection(), nExpected);
    Bar().LeaveKeyboardMode(true);
}

TEST_F(RibbonBar, EnterOnAMinimisedRibbonsHighlightedTabDropsItsPageDownWithTheHighlightInIt)
{
    Open();
    const auto press = [](WORD nKey) { WindowTest::SendKeys({{nKey, true}, {nKey, false}}); };
    const auto highlighted = [&] { return Bar().GetButton(Bar().GetKeyboardSelection()); };
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    for (int nStep = 0; nStep < Bar().GetButtonCount() && highlighted() != Bar().GetTabButton(0); ++nStep)
        press(VK_TAB);
    ASSERT_EQ(highlighted(), Bar().GetTabButton(0)) << "Tab never reached the selected tab";
    press(VK_RETURN);
    auto* pPopup = DroppedDownTabPage();
    ASSERT_NE(pPopup, nullptr) << "Enter on the highlighted tab did not drop its page down";
    EXPECT_FALSE(Bar().IsExpanded());
    CVzRibbonPage& page = pPopup->GetPage();
    EXPECT_TRUE(page.IsKeyboardMode());
    CVzBarButton* pHighlighted = page.GetButton(page.GetKeyboardSelection());
    ASSERT_NE(pHighlighted, nullptr) << "the dropped-down page has no keyboard highlight";
    EXPECT_TRUE(pHighlighted->IsNavigable());
    CloseMenus();
}

// A kept pop-up dropped down by the mouse after a keyboard drop-down shows its page without the
// keyboard highlight that one had: the page follows the pointer. For a minimised ribbon's tab page
// and for a collapsed group.
TEST_F(RibbonBar, AMouseDropDownAfterAKeyboardOneLeavesNoKeyboardModeInTheKeptPopUp)
{
    const auto press = [](WORD nKey) { WindowTest::SendKeys({{nKey, true}, {nKey, false}}); };
    for (const bool bTabPage : {true, false}) {
        SCOPED_TRACE(bTabPage ? "tab page" : "collapsed group");
        const DropDownOpener opener = OpenWithDropDownOpener(bTabPage);
        CVzBarButton* pOpener = opener.pButton;
        const auto& dropped = opener.dropped;
        ASSERT_NE(pOpener, nullptr) << "no group collapsed down to the narrowest frame";
        if (bTabPage) {
            // Enter on the highlighted tab.
            WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
            for (int n = 0; n < Bar().GetButtonCount() && Bar().GetButton(Bar().GetKeyboardSelection()) != pOpener; ++n)
                press(VK_TAB);
            press(VK_RETURN);
        } else {
            pOpener->OnTrackPopup(CPoint(-1, -1), true, true);
            WindowTest::PumpUntilIdle();
            // Input during the pop-up's opening step is swallowed.
            EXPECT_TRUE(
                WindowTest::WaitUntil([] { return CVzPopupMenuWnd::GetSite().GetAnimatingMenu() == nullptr; }))
                << "the pop-up's opening animation did not end";
        }
        CVzRibbonPopupMenuWnd* pPopup = dropped();
        ASSERT_NE(pPopup, nullptr) << "the keys did not drop the page down";
        ASSERT_TRUE(pPopup->GetPage().IsKeyboardMode());
        ASSERT_NE(pPopup->GetPage().GetKeyboardSelection(), -1);
        press(VK_ESCAPE);
        ASSERT_EQ(dropped(), nullptr) << "Escape left the page down";
        CloseMenus();
        ClickBesideCentre(pOpener);
        pPopup = dropped();
        ASSERT_NE(pPopup, nullptr) << "the click did not drop the page down";
        CVzRibbonPage& page = pPopup->GetPage();
        EXPECT_FALSE(page.IsKeyboardMode());
        EXPECT_FALSE(page.IsKeyTipMode());
        EXPECT_EQ(page.GetKeyboardSelection(), -1);
        CloseMenus();
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
    }
}

// A dropped-down page hooks no window, neither its pop-up nor the frame, while the ribbon keeps its hook
// on the frame: the pop-up hands the page its keys, and the arrows still move the page's highlight.
TEST_F(RibbonBar, ADroppedDownPageHooksNoWindowAndStillTakesItsKeys)
{
    for (const bool bTabPage : {true, false}) {
        SCOPED_TRACE(bTabPage ? "tab page" : "collapsed group");
        const DropDownOpener opener = OpenWithDropDownOpener(bTabPage);
        ASSERT_NE(opener.pButton, nullptr) << "no group collapsed down to the narrowest frame";
        Click(opener.pButton);
        CVzRibbonPopupMenuWnd* pPopup = opener.dropped();
        ASSERT_NE(pPopup, nullptr) << "the click did not drop the page down";
        CVzRibbonPage& page = pPopup->GetPage();
        CVzHookSink::HookedWindows_t hooked;
        page.GetHookedWindows(hooked);
        EXPECT_TRUE(hooked.IsEmpty()) << hooked.GetCount() << " window(s) hooked by the dropped-down page";
        EXPECT_EQ(page.GetHookedParentHandle(), nullptr);
        EXPECT_TRUE(Bar().IsHookedToWindow(m_pFrame->m_hWnd)) << "the ribbon let go of the frame";
        WindowTest::SendKeys({{VK_DOWN, true}, {VK_DOWN, false}});
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(opener.dropped(), pPopup) << "the arrow closed the pop-up";
        EXPECT_TRUE(page.IsKeyboardMode());
        EXPECT_NE(page.GetKeyboardSelection(), -1) << "the arrow did not reach the page";
        CloseMenus();
        Bar().LeaveKeyboardMode(true);
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
    }
}

// The kept pop-up of a minimised ribbon's tab page or of a collapsed group closes on a cancel mode,
// as every menu does, leaves no button pressed and drops down again afterwards.
TEST_F(RibbonBar, ACancelModeClosesTheDroppedDownTabPageAndACollapsedGroupsPopUp)
{
    for (const bool bTabPage : {true, false}) {
        SCOPED_TRACE(bTabPage ? "tab page" : "collapsed group");
        const DropDownOpener opener = OpenWithDropDownOpener(bTabPage);
        CVzBarButton* pOpener = opener.pButton;
        const auto& dropped = opener.dropped;
        ASSERT_NE(pOpener, nullptr) << "no group collapsed down to the narrowest frame";
        for (int nRound = 0; nRound < 2; ++nRound) {
            SCOPED_TRACE(nRound == 0 ? "first drop-down" : "after the cancel mode");
            // Apart by more than a double click reaches: a second click there would be one.
            if (nRound == 0)
                Click(pOpener);
            else
                ClickBesideCentre(pOpener);
            CVzRibbonPopupMenuWnd* pPopup = dropped();
            ASSERT_NE(pPopup, nullptr) << "the click did not drop the page down";
            pPopup->SendMessage(WM_CANCELMODE);
            WindowTest::PumpUntilIdle();
            EXPECT_EQ(dropped(), nullptr) << "the cancel mode left the pop-up open";
            EXPECT_EQ(Bar().GetPressedButton(), -1) << "the opener stayed pressed";
            CloseMenus();
        }
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
    }
}

// A command from a dropped-down page whose handler ends the frame, and the ribbon with it: the pop-up
// that hosts the page outlives the call that is still running in its page, and goes afterwards.
TEST_F(RibbonBar, AFrameEndedByACommandOfADroppedDownPageLetsThePopUpGoOnlyAfterThatCommand)
{
    for (const bool bTabPage : {true, false}) {
        SCOPED_TRACE(bTabPage ? "tab page" : "collapsed group");
        const DropDownOpener opener = OpenWithDropDownOpener(bTabPage);
        ASSERT_NE(opener.pButton, nullptr) << "no group collapsed down to the narrowest frame";
        ClickBesideCentre(opener.pButton);
        CVzRibbonPopupMenuWnd* pPopup = opener.dropped();
        ASSERT_NE(pPopup, nullptr) << "the click did not drop the page down";
        CVzRibbonPage& page = pPopup->GetPage();
        ASSERT_GT(page.GetGroupCount(), 0);
        CVzBarButton* pButton = page.GetGroup(0)->GetChild(0);
        ASSERT_NE(pButton, nullptr);
        CPoint pt = pButton->GetRect().CenterPoint();
        page.ClientToScreen(&pt);
        bool bEnded = false, bPopupLivedOn = false;
        CRibbonFrame* pFrame = m_pFrame;
        g_afterPageCommand = [&] {
            g_afterPageCommand = nullptr;
            pFrame->DestroyWindow();
            bEnded = true;
            bPopupLivedOn = VzPopupMenuLiveList::Contains(pPopup);
        };
        m_pFrame = nullptr;
        WindowTest::SendMouse(pt);
        WindowTest::PumpUntilIdle();
        ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        g_afterPageCommand = nullptr;
        ASSERT_TRUE(bEnded) << "the page's button ran no command";
        EXPECT_TRUE(bPopupLivedOn) << "the pop-up was deleted while its page ran the command";
        EXPECT_TRUE(WaitUntil([&] { return !VzPopupMenuLiveList::Contains(pPopup); }))
            << "the pop-up was never deleted";
        ribbon_test::CloseFrame(nullptr, kProfile);
    }
}

// Records, per tab rectangle, whether the theme was asked to paint the tab chosen.
class CTabRecordingTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    int PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab, CFont* pFont,
                           const CString& strText, CVzCmdIcon* pIcon, CVzBarButton* pTab, LPARAM lParam,
                           COLORREF clrText, COLORREF clrBack, COLORREF clrLight, COLORREF clrDark,
                           COLORREF clrDarkest) override
    {
        m_painted.emplace_back(CRect(rcTab), bSelected);
        return CVzPaintManagerOffice2007_R2_LunaBlue::PaintRibbonTabItem(
            dc, rcTabRow, bSelected, rcTab, pFont, strText, pIcon, pTab, lParam, clrText, clrBack, clrLight,
            clrDark, clrDarkest);
    }
    std::vector<std::pair<CRect, bool>> m_painted;
};

TEST_F(RibbonBar, AMinimisedRibbonShowsItsTabChosenWhileTheTabIsHotOrItsPageIsDroppedDown)
{
    auto* pTheme = new CTabRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    Open();
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    // Whether the tab paints chosen, painted alone into a bitmap of the bar's size once its fade ended
    // (a tab in a fade shows the fade's frame).
    const auto paintedChosen = [&](CVzRibbonButtonTabPage* pTab) {
        EXPECT_TRUE(WaitUntil([&] {
            UINT nTimer = 0;
            return !Bar().LookupAnimationTimer(pTab, nTimer);
        })) << "the tab's fade did not end";
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        CClientDC dcBar(&Bar());
        CDC dc;
        dc.CreateCompatibleDC(&dcBar);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcBar, rcClient.Width(), rcClient.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        pTheme->m_painted.clear();
        pTab->PaintButton(dc, false, false);
        dc.SelectObject(pOld);
        const bool bPainted = pTheme->m_painted.size() == 1 && pTheme->m_painted[0].first == pTab->GetRect();
        EXPECT_TRUE(bPainted) << "the tab was not painted at its rectangle";
        return bPainted && pTheme->m_painted[0].second;
    };
    WindowTest::SendMouse(CPoint(kFrameRect.right + 40, kFrameRect.bottom + 40));
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(paintedChosen(Bar().GetTabButton(0))) << "minimised, with the pointer away";
    Click(Bar().GetTabButton(1));
    ASSERT_NE(DroppedDownTabPage(), nullptr);
    ASSERT_EQ(Bar().GetSelectedTabIndex(), 1);
    // The pointer leaves the tab: the dropped-down page alone keeps it chosen.
    WindowTest::SendMouse(CPoint(kFrameRect.right + 40, kFrameRect.bottom + 40));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(paintedChosen(Bar().GetTabButton(1))) << "its page dropped down";
    EXPECT_FALSE(paintedChosen(Bar().GetTabButton(0))) << "another tab while a page is dropped down";
    WritePicture("minimized_tab_chosen_while_dropped_down");
    CloseMenus();
    EXPECT_FALSE(paintedChosen(Bar().GetTabButton(1))) << "the page closed again";
}

TEST_F(RibbonBar, AltOnAMinimisedRibbonHighlightsTheFileButtonAndTheExpandButtonDropsItsMenu)
{
    Open();
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyboardMode());
    EXPECT_EQ(Bar().GetButton(Bar().GetKeyboardSelection()), Bar().GetFileButton());
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});

    // The expand button's menu: the toolbar's commands, placing it below, and minimising, checked.
    Click(Bar().GetQuickAccessContentExpandButton());
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    for (UINT nId : {ID_VZ_RIBBON_QATB_CUSTOMIZE, ID_VZ_RIBBON_QATB_RESET, ID_VZ_RIBBON_QATB_BELOW})
        EXPECT_GE(pMenu->ItemFindByCmdID(nId), 0) << nId;
    for (UINT nId : {ID_VZ_RIBBON_QATB_ADD, ID_VZ_RIBBON_QATB_REMOVE, ID_VZ_RIBBON_QATB_ABOVE})
        EXPECT_LT(pMenu->ItemFindByCmdID(nId), 0) << nId;
    const int nMinimise = pMenu->ItemFindByCmdID(ID_VZ_RIBBON_MINIMIZE);
    ASSERT_GE(nMinimise, 0);
    EXPECT_TRUE(pMenu->ItemGetInfo(nMinimise).m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked);
    WritePicture("quick_access_expand_menu");
    // Choosing minimise again restores the ribbon.
    CRect rcItem;
    pMenu->GetItemRect(nMinimise, rcItem);
    pMenu->ClientToScreen(&rcItem);
    WindowTest::SendMouse(rcItem.CenterPoint());
    WindowTest::SendMouse(rcItem.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(rcItem.CenterPoint(), MOUSEEVENTF_LEFTUP);
    Relayout();
    EXPECT_TRUE(Bar().IsExpanded());
}

TEST_F(RibbonBar, TheExpandMenuShowsItsCaptionAndOpensAtTheClickMovedWithTheButtonsFace)
{
    using Theme = CVzPaintManager* (*)();
    const struct
    {
        const char* pszName;
        Theme pfnTheme;
        int nOffset;
    } rows[] = {
        {"office2007", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }, 0},
        // The R3 themes give the button room in a minimised ribbon's caption and draw its face 10 to the right.
        {"office2007_r3", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R3_LunaBlue); }, 10},
        {"office2010", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2010_R2_Blue); }, 0},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(row.pfnTheme())) << row.pszName;
        Open();
        Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
        Relayout();
        CVzBarButton* pExpand = Bar().GetQuickAccessContentExpandButton();
        ASSERT_NE(pExpand, nullptr) << row.pszName;
        CRect rcButton = pExpand->GetRect();
        Bar().ClientToScreen(&rcButton);
        const CPoint ptClick(rcButton.right - 2, rcButton.CenterPoint().y);
        WindowTest::SendMouse(ptClick);
        WindowTest::SendMouse(ptClick, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(ptClick, MOUSEEVENTF_LEFTUP);
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr) << row.pszName;
        EXPECT_EQ(pMenu->GetCaptionText(), CString(L"Customize Quick Access Toolbar")) << row.pszName;
        EXPECT_EQ(CRect(pMenu->GetExcludeArea()),
                  CRect(rcButton.left + row.nOffset, rcButton.top, rcButton.right, rcButton.bottom))
            << row.pszName;
        EXPECT_EQ(pMenu->GetTrackPoint().x, ptClick.x + row.nOffset) << row.pszName;
        CRect rcMenu;
        pMenu->GetWindowRect(&rcMenu);
        EXPECT_GE(rcMenu.top, rcButton.bottom - 1) << row.pszName;
        const int nMinimise = pMenu->ItemFindByCmdID(ID_VZ_RIBBON_MINIMIZE);
        ASSERT_GE(nMinimise, 0) << row.pszName;
        EXPECT_TRUE(pMenu->ItemGetInfo(nMinimise).m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked);
        WritePicture("quick_access_expand_menu_" + std::string(row.pszName));
        WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        EXPECT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), nullptr) << row.pszName;
        TearDown();
    }
    SetUp();

    // Opened by keyboard, with the pointer resting far away: below the button.
    Open();
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    WindowTest::SendMouse(rcFrame.BottomRight() - CSize(20, 20));
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}, {VK_LEFT, true}, {VK_LEFT, false}, {VK_LEFT, true},
                          {VK_LEFT, false}});
    CVzBarButton* pExpand = Bar().GetQuickAccessContentExpandButton();
    ASSERT_EQ(Bar().GetButton(Bar().GetKeyboardSelection()), pExpand);
    WindowTest::SendKeys({{VK_RETURN, true}, {VK_RETURN, false}});
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    CRect rcButton = pExpand->GetRect();
    Bar().ClientToScreen(&rcButton);
    EXPECT_EQ(pMenu->GetTrackPoint().x, rcButton.left);
    EXPECT_EQ(pMenu->GetTrackPoint().y, rcButton.bottom);
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    EXPECT_LT(rcMenu.left, rcButton.right);
    WritePicture("quick_access_expand_menu_keyboard");
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
}

// ---- Collapsed groups, tab double clicks, pop-up pages ----

TEST_F(RibbonBar, ACollapsedGroupIsOneKeyboardStopAndShowsOnlyItsOwnKeyTip)
{
    m_bWideHome = true;
    Open();
    CVzRibbonButtonGroup* pCollapsed = NarrowUntilAGroupCollapses();
    ASSERT_NE(pCollapsed, nullptr) << "no group collapsed down to the narrowest frame";
    const UINT nCollapsedId = pCollapsed->GetCmdID();
    WritePicture("collapsed_group");

    // The groups' key tips: a collapsed group shows its own and none of its buttons'; an expanded one
    // shows its buttons' and not its own.
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyTipMode());
    WindowTest::SendChord({'H'});
    for (int i = 0; i < Bar().GetGroupCount(); ++i) {
        CVzRibbonButtonGroup* pGroup = Bar().GetGroup(i);
        const bool bCollapsed = pGroup->IsCollapsed();
        EXPECT_EQ(KeyTipShown(pGroup), bCollapsed) << CStringA(pGroup->GetText()).GetString();
        for (int j = 0; j < pGroup->GetChildCount(); ++j) {
            if (pGroup->GetChild(j)->GetKeyTipObject()) {
                EXPECT_EQ(KeyTipShown(pGroup->GetChild(j)), !bCollapsed)
                    << CStringA(pGroup->GetChild(j)->GetText()).GetString();
            }
        }
    }
    WritePicture("collapsed_group_key_tips");
    WindowTest::SendChord({VK_ESCAPE});
    ASSERT_FALSE(Bar().IsKeyTipMode());
    WindowTest::SendChord({VK_ESCAPE});

    // Tab walks the ribbon's stops: the collapsed group is one of them, and Enter drops it down.
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    ASSERT_TRUE(Bar().IsKeyTipMode());
    CVzBarButton* pHighlighted = nullptr;
    for (int nStep = 0; nStep < Bar().GetButtonCount() && pHighlighted != pCollapsed; ++nStep) {
        WindowTest::SendChord({VK_TAB});
        pHighlighted = Bar().GetButton(Bar().GetKeyboardSelection());
        ASSERT_NE(pHighlighted, nullptr) << "Tab left the highlight nowhere";
        if (DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, pHighlighted)) {
            EXPECT_TRUE(static_cast<CVzRibbonButtonGroup*>(pHighlighted)->IsCollapsed())
                << "an expanded group is no stop of its own";
        }
    }
    ASSERT_EQ(pHighlighted, pCollapsed) << "Tab never reached the collapsed group";
    WritePicture("collapsed_group_highlighted");
    WindowTest::SendChord({VK_RETURN});
    WindowTest::PumpUntilIdle();
    CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup();
    ASSERT_NE(pPopup, nullptr) << "Enter did not drop the collapsed group down";
    ASSERT_EQ(pPopup->GetPage().GetGroupCount(), 1);
    EXPECT_EQ(pPopup->GetPage().GetGroup(0)->GetCmdID(), nCollapsedId);
    EXPECT_FALSE(pPopup->GetPage().GetGroup(0)->IsCollapsed());
    // Opened by keyboard: the highlight starts on the drop-down's first button, and the drop-down is no
    // bar menu that the mouse moves on from.
    CVzRibbonPage& popupPage = pPopup->GetPage();
    int nFirst = -1;
    for (int i = 0; i < popupPage.GetButtonCount() && nFirst < 0; ++i)
        if (popupPage.GetButton(i)->IsNavigable())
            nFirst = i;
    ASSERT_GE(nFirst, 0);
    EXPECT_EQ(popupPage.GetKeyboardSelection(), nFirst);
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking);
    WritePicture("collapsed_group_opened_by_enter");
    CloseMenus();
}

TEST_F(RibbonBar, ADoubleClickOnATabMinimisesTheRibbonOrTogglesItInTabPopUpMode)
{
    struct Case
    {
        bool bTabPopupMode, bExpandedBefore, bExpandedAfter;
    };
    // In the mode a minimised ribbon's first click drops the page down, whose menu takes the second;
    // without it the pair's first click expands a minimised ribbon, and the second minimises it.
    const Case cases[] = {
        {true, true, false},
        {true, false, true},
        {false, true, false},
        {false, false, false},
    };
    // A pair slowed by a busy machine still counts as a double click.
    struct CDoubleClickTime
    {
        const UINT nOld = ::GetDoubleClickTime();
        CDoubleClickTime() { ::SetDoubleClickTime(5000); }
        ~CDoubleClickTime() { ::SetDoubleClickTime(nOld); }
    } doubleClickTime;
    Open();
    for (const Case& c : cases) {
        const std::string name = std::string(c.bTabPopupMode ? "tab pop-up mode, " : "") +
                                 (c.bExpandedBefore ? "expanded" : "minimised");
        Bar().SetTabPopupMode(c.bTabPopupMode);
        Bar().SetExpandedAndRecalc(c.bExpandedBefore);
        Relayout();
        const CPoint pt = ScreenCentre(Bar().GetTabButton(0));
        WindowTest::SendMouse(pt);
        for (int i = 0; i < 2; ++i) {
            WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
            WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        }
        WindowTest::PumpUntilIdle();
        Relayout();
        EXPECT_EQ(Bar().IsExpanded(), c.bExpandedAfter) << name;
        EXPECT_EQ(FindGroupPopup(), nullptr) << name << ": a tab page stayed dropped down";
        CloseMenus();
        // Away from the tab, so that the next pair starts a new double click.
        WindowTest::SendMouse(pt + CSize(0, 200));
    }
}

// A minimised ribbon hides its groups; their buttons keep the places they had when last measured, some
// of them under the tabs, and take no click or hover there: the tabs do.
TEST_F(RibbonBar, AMinimisedRibbonsHiddenGroupsTakeNoClickFromTheTabs)
{
    m_bWideHome = true;
    Open();
    ASSERT_NE(NarrowUntilAGroupCollapses(), nullptr) << "no group collapsed down to the narrowest frame";
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    ASSERT_FALSE(Bar().IsExpanded());
    int nUnderTabs = 0;
    for (int i = 0; i < Bar().GetButtonCount(); ++i) {
        const CVzBarButton* pButton = Bar().GetButton(i);
        const CVzBarButton* pParent = pButton->GetParentButton();
        if (pParent && !pParent->IsVisible() && pButton->IsVisible())
            for (int t = 0; t < Bar().GetTabButtonCount(); ++t)
                nUnderTabs += CRect().IntersectRect(pButton->GetRect(), Bar().GetTabButton(t)->GetRect()) ? 1 : 0;
    }
    ASSERT_GT(nUnderTabs, 0) << "no hidden group's button lies under a tab: the case shows nothing";
    for (int t = 0; t < Bar().GetTabButtonCount(); ++t) {
        const CVzBarButton* pTab = Bar().GetTabButton(t);
        const CPoint pt = pTab->GetRect().CenterPoint();
        EXPECT_EQ(Bar().GetButton(Bar().HitTestButton(pt)), pTab) << "tab " << t;
        Bar().TrackHover(pt, false);
        EXPECT_EQ(Bar().GetButton(Bar().GetHotButton()), pTab) << "tab " << t;
    }
}

TEST_F(RibbonBar, ARightPressOnAPopUpPageOpensTheRibbonsContextMenus)
{
    m_bWideHome = true;
    Open();
    CVzRibbonButtonGroup* pCollapsed = NarrowUntilAGroupCollapses();
    ASSERT_NE(pCollapsed, nullptr) << "no group collapsed down to the narrowest frame";
    const auto rightClick = [](CPoint pt) {
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_RIGHTUP);
        WindowTest::PumpUntilIdle();
    };
    // The collapsed group's drop-down (its group fills it), or a minimised ribbon's tab page, which
    // has room beside its groups.
    const auto dropGroupDown = [&]() -> CVzRibbonPopupMenuWnd* {
        Click(pCollapsed);
        return FindGroupPopup();
    };
    const auto dropTabPageDown = [&]() -> CVzRibbonPopupMenuWnd* {
        Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
        Relayout();
        Click(Bar().GetTabButton(1));
        return DroppedDownTabPage();
    };
    // On a command or on a group: the button menu for the ribbon's button of that command (adding it
    // to the quick access toolbar); beside the buttons: the bar's menu, which adds nothing.
    struct Case
    {
        const char* name;
        std::function<CVzRibbonPopupMenuWnd*()> open;
        std::function<CVzBarButton*(CVzRibbonPage&)> button;
        std::function<CPoint(CVzRibbonPage&)> ptPress;
    };
    const auto besideTheGroups = [](CVzRibbonPage& page) {
        CRect rc;
        page.GetClientRect(&rc);
        return CPoint(rc.right - 3, rc.CenterPoint().y);
    };
    const Case cases[] = {
        {"on a command", dropGroupDown, [](CVzRibbonPage& page) { return page.GetGroup(0)->GetChild(0); },
         [](CVzRibbonPage& page) { return page.GetGroup(0)->GetChild(0)->GetRect().CenterPoint(); }},
        {"on the group beside its commands", dropGroupDown, [](CVzRibbonPage& page) { return page.GetGroup(0); },
         [](CVzRibbonPage& page) {
             const CRect rc = page.GetGroup(0)->GetRect();
             return CPoint(rc.right - 3, rc.top + 3);
         }},
        {"beside the groups", dropTabPageDown, [](CVzRibbonPage&) { return nullptr; }, besideTheGroups},
    };
    for (const Case& c : cases) {
        CVzRibbonPopupMenuWnd* pPopup = c.open();
        ASSERT_NE(pPopup, nullptr) << c.name;
        CVzRibbonPage& page = pPopup->GetPage();
        const CVzBarButton* pTarget = c.button(page);
        const UINT nCmdId = pTarget ? pTarget->GetCmdID() : 0;
        CPoint pt = c.ptPress(page);
        ASSERT_EQ(page.GetButton(page.HitTestButton(pt)), pTarget)
            << c.name << ": the press point is not where the case wants it";
        page.ClientToScreen(&pt);
        rightClick(pt);
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr) << c.name << ": no context menu";
        EXPECT_EQ(pMenu->ItemFindByCmdID(ID_VZ_RIBBON_QATB_ADD) >= 0, pTarget != nullptr) << c.name;
        EXPECT_GE(pMenu->ItemFindByCmdID(ID_VZ_RIBBON_MINIMIZE), 0) << c.name;
        if (pTarget) {
            EXPECT_EQ(Bar().GetButton(Bar().GetContextButtonIndex()), Bar().GetButton(Bar().CommandToIndex(nCmdId)))
                << c.name << ": the menu is not for the ribbon's button of the command";
        }
        EXPECT_EQ(::GetForegroundWindow(), m_pFrame->m_hWnd) << c.name << ": the frame lost the activation";
        WritePicture(std::string("popup_page_context_menu_") + (pTarget ? "button" : "bar"));
        CloseMenus();
    }
}

TEST_F(RibbonBar, APopUpPagesButtonsReachTheRibbonsCustomizeSiteAndAFieldChangeClosesThePopUp)
{
    m_bWideHome = true;
    Open();
    CVzRibbonButtonGroup* pCollapsed = NarrowUntilAGroupCollapses();
    ASSERT_NE(pCollapsed, nullptr) << "no group collapsed down to the narrowest frame";
    EXPECT_EQ(Bar().GetBarCustomizeSite(), &Bar().GetCustomizeSite()) << "the ribbon serves itself";
    Click(pCollapsed);
    CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup();
    ASSERT_NE(pPopup, nullptr) << "the collapsed group did not drop down";
    CVzRibbonPage& page = pPopup->GetPage();
    auto* pSite = dynamic_cast<CVzRibbonPageCustomizeSite*>(page.GetBarCustomizeSite());
    ASSERT_EQ(pSite, &page.GetCustomizeSite()) << "the pop-up page's buttons do not reach its site";
    EXPECT_EQ(pSite->GetOwnerSite(), &Bar().GetCustomizeSite()) << "the site does not hand on to the ribbon's";

    // A field's new text, taken on the pop-up page, ends the drop-down as a chosen command does.
    CString strField;
    pSite->SetCommandText(page.GetGroup(0)->GetChild(0), nullptr, strField, L"12");
    EXPECT_EQ(strField, CString(L"12"));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(FindGroupPopup(), nullptr) << "the drop-down stayed open after the field's change";
    CloseMenus();
}

// A page keeps one group pop-up: each drop-down of a collapsed group shows it again, closing keeps it,
// and it goes with the page.
TEST_F(RibbonBar, APageKeepsOneGroupPopUpForEveryDropDownUntilThePageGoes)
{
    m_bWideHome = true;
    Open();
    CVzRibbonButtonGroup* pCollapsed = NarrowUntilAGroupCollapses();
    ASSERT_NE(pCollapsed, nullptr) << "no group collapsed down to the narrowest frame";
    ASSERT_EQ(Bar().GetGroupPopup(), nullptr) << "a pop-up before the first drop-down";
    CVzRibbonPopupMenuWnd* pKept = nullptr;
    // Twice, the second press beside the first so that it is no double click.
    for (const int nOffset : {0, ::GetSystemMetrics(SM_CXDOUBLECLK)}) {
        SCOPED_TRACE(nOffset);
        ClickAt(ScreenCentre(pCollapsed) + CSize(nOffset, 0), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        CVzRibbonPopupMenuWnd* pPopup = FindGroupPopup();
        ASSERT_NE(pPopup, nullptr) << "the collapsed group did not drop down";
        // A mark only the first pop-up carries: a new one could take the freed one's address.
        constexpr int kMark = 4321;
        if (!pKept) {
            pKept = pPopup;
            pKept->SetMaxResizeSize(kMark, kMark);
        }
        EXPECT_TRUE(pPopup == pKept && pPopup->GetMaxResizeSize().cx == kMark) << "another pop-up for a later drop-down";
        EXPECT_EQ(Bar().GetGroupPopup(), pPopup);
        EXPECT_TRUE(pCollapsed->IsPressed()) << "the group does not show its drop-down";
        WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(FindGroupPopup(), nullptr) << "Escape left the group down";
        EXPECT_TRUE(VzPopupMenuLiveList::Contains(pKept)) << "the pop-up was deleted when it closed";
        EXPECT_FALSE(pCollapsed->IsPressed()) << "the group kept its drop-down look";
    }
    ribbon_test::CloseFrame(m_pFrame, kProfile);
    m_pFrame = nullptr;
    EXPECT_FALSE(VzPopupMenuLiveList::Contains(pKept)) << "the pop-up outlived the page";
}

TEST_F(RibbonBar, ATabsKeyTipOnAMinimisedRibbonHandsTheKeyTipsToTheDroppedDownPage)
{
    Open();
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    ASSERT_FALSE(Bar().IsExpanded());
    ASSERT_TRUE(Bar().IsTabPopupMode());
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    struct Case
    {
        const char* name;
        bool bOnButton;
    };
    // A hot quick-access button makes the ribbon hold the mouse; the key tips take it back.
    const Case cases[] = {{"mouse below the ribbon", false}, {"mouse on a quick-access button", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowTest::SendMouse(c.bOnButton ? ScreenCentre(QuickAccess(0))
                                          : CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 10));
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(::GetCapture() == Bar().m_hWnd, c.bOnButton);
        WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
        ASSERT_TRUE(Bar().IsKeyTipMode());
        EXPECT_EQ(::GetCapture(), nullptr) << "the ribbon kept the mouse in its key tips";
        WindowTest::SendChord({'H'});
        auto* pPopup = DroppedDownTabPage();
        ASSERT_NE(pPopup, nullptr) << "the tab's key tip did not drop its page down";
        CVzRibbonPage& page = pPopup->GetPage();
        EXPECT_FALSE(Bar().IsKeyTipMode()) << "the ribbon kept its key tips";
        EXPECT_FALSE(KeyTipShown(Bar().GetTabButton(1)));
        ASSERT_TRUE(page.IsKeyTipMode()) << "the dropped-down page shows no key tips";
        ASSERT_GE(page.GetGroupCount(), 1);
        EXPECT_TRUE(KeyTipShown(page.GetGroup(0)->GetChild(2))) << "Copy's key tip is not shown before a key";
        if (!c.bOnButton)
            WritePicture("minimized_tab_key_tips");
        CloseMenus();
        Bar().LeaveKeyboardMode(true);
        WindowTest::PumpUntilIdle();
    }
}

// A collapsed group dropped down inside a minimised ribbon's page takes the keys: its key tips run its
// commands.
TEST_F(RibbonBar, KeysGoToTheGroupDroppedDownInsideAMinimisedRibbonsPage)
{
    m_bWideHome = true;
    Open();
    ASSERT_NE(NarrowUntilAGroupCollapses(), nullptr) << "no group collapsed down to the narrowest frame";
    Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_MINIMIZE);
    Relayout();
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    WindowTest::SendMouse(CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 10));
    // The key reaches the dropped-down page through the keyboard, or through the page's own message
    // translation (a key sent to the page's window).
    for (const bool bThroughPage : {false, true}) {
        SCOPED_TRACE(bThroughPage ? "the page's message translation" : "the keyboard");
        m_pFrame->m_pageCommands.clear();
        WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
        WindowTest::SendChord({'H'});
        auto* pPopup = DroppedDownTabPage();
        ASSERT_NE(pPopup, nullptr) << "the tab's key tip did not drop its page down";
        CVzRibbonPage& page = pPopup->GetPage();
        CVzRibbonButtonGroup* pCollapsed = nullptr;
        for (int i = 0; i < page.GetGroupCount() && !pCollapsed; ++i)
            if (page.GetGroup(i)->IsCollapsed())
                pCollapsed = page.GetGroup(i);
        ASSERT_NE(pCollapsed, nullptr) << "the dropped-down page collapsed no group";
        ASSERT_TRUE(KeyTipShown(pCollapsed));
        // Its key tip drops the group down inside the page, which stays down under it.
        WindowTest::SendChord({WORD(pCollapsed->GetKeyTipObject()->GetKeyAt(0))});
        CVzRibbonPopupMenuWnd* pInner = page.GetGroupPopup();
        ASSERT_TRUE(pInner && pInner->GetSafeHwnd()) << "the collapsed group's key tip did not drop it down";
        ASSERT_EQ(DroppedDownTabPage(), pPopup) << "the minimised ribbon's page closed";
        CVzRibbonPage& inner = pInner->GetPage();
        ASSERT_EQ(inner.GetGroupCount(), 1);
        const CVzBarButton* pCommand = inner.GetGroup(0)->GetChild(inner.GetGroup(0)->GetChildCount() - 1);
        ASSERT_NE(pCommand->GetKeyTipObject(), nullptr);
        EXPECT_TRUE(KeyTipShown(pCommand)) << "the dropped-down group shows no key tips";
        const WORD nKey = WORD(pCommand->GetKeyTipObject()->GetKeyAt(0));
        const UINT nCmdId = pCommand->GetCmdID();
        if (bThroughPage) {
            MSG msg = {page.m_hWnd, WM_KEYDOWN, nKey, 1, 0, {0, 0}};
            EXPECT_TRUE(page.PreTranslateMessage(&msg));
        } else {
            WritePicture("minimized_inner_group_key_tips");
            WindowTest::SendChord({nKey});
        }
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(m_pFrame->m_pageCommands, std::vector<UINT>{nCmdId}) << "the inner group's key tip ran nothing";
        CloseMenus();
        Bar().LeaveKeyboardMode(true);
        WindowTest::PumpUntilIdle();
    }
}

TEST_F(RibbonBar, AScreenTipShowsItsContentWithTheCommandsShortcut)
{
    Open();
    Bar().SetBarStyle(Bar().GetBarStyle() | CBRS_TOOLTIPS);
    struct Case
    {
        const char* name;
        UINT nCmdId;
        LPCTSTR lpszCaption, lpszText, lpszShortcut, lpszShown;
        bool bCaptionCarries;
    };
    const Case cases[] = {
        {"caption and shortcut", 101, L"Paste", L"Puts the clipboard in.", L"Ctrl+V", L"Paste (Ctrl+V)", true},
        {"text only with shortcut", 102, L"", L"Cuts.", L"Ctrl+X", L"Cuts. (Ctrl+X)", false},
        {"no shortcut", 103, L"Copy", L"Copies.", L"", L"Copy", true},
    };
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    for (const Case& c : cases) {
        CVzBarButton* pButton = Bar().GetButton(Bar().CommandToIndex(c.nCmdId));
        ASSERT_NE(pButton, nullptr) << c.name;
        auto* pTip = new CVzCustomizeCmdScreenTip;
        pTip->m_sCaptionMain = c.lpszCaption;
        pTip->m_sTextMain = c.lpszText;
        pButton->GetCmdNode()->SetScreenTip(true, pTip, false);
        // The ribbon registered its tree's commands in the frame's profile.
        CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(kProfile, c.nCmdId);
        ASSERT_NE(pItem, nullptr) << c.name;
        pItem->m_sAccelText = c.lpszShortcut;
        const CPoint pt = ScreenCentre(pButton);
        WindowTest::SendMouse(pt - CSize(2, 0));
        WindowTest::SendMouse(pt);
        auto* pShown = static_cast<CVzPopupScreenTipWnd*>(Bar().GetBarTipWindow());
        ASSERT_NE(pShown, nullptr) << c.name << ": the bar has no tip window";
        ASSERT_TRUE(pShown->IsKindOf(RUNTIME_CLASS(CVzPopupScreenTipWnd))) << c.name;
        ASSERT_TRUE(WaitUntil([&] { return pShown->GetSafeHwnd() && pShown->IsWindowVisible(); }))
            << c.name << ": no tip within five seconds";
        const CString& strShown = c.bCaptionCarries ? pShown->m_content.m_sCaptionMain : pShown->m_content.m_sTextMain;
        EXPECT_EQ(strShown, CString(c.lpszShown)) << c.name;
        CRect rcTip;
        pShown->GetWindowRect(&rcTip);
        EXPECT_GE(rcTip.top, rcBar.bottom - 1) << c.name << ": a group button's screen tip is not below the ribbon";
        if (c.nCmdId == 101)
            WritePicture("screen_tip_with_shortcut");
        Bar().HideBarTip();
        WindowTest::SendMouse(CPoint(rcBar.right + 40, rcBar.bottom + 60));
        WindowTest::PumpUntilIdle();
    }
}

// ---- Bad input ----

TEST_F(RibbonBar, NoPagesAndANarrowWindowDrawAsFarAsTheyFit)
{
    Open(false);
    EXPECT_EQ(Bar().GetTabButtonCount(), 0);
    EXPECT_FALSE(Bar().SelectTabPage(0, false));
    EXPECT_FALSE(Bar().OnTabRowMouseWheel(0, 120, CPoint(0, 0)));
    WritePicture("no_pages");
    TearDown();
    SetUp();
    Open(true, CRect(40, 40, 200, 300));
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    EXPECT_LE(Bar().GetTabButton(1)->GetRect().right, rcClient.right + 1);
    WritePicture("narrow");
}

// A screen tip inside the ribbon shows below it, clear of the ribbon; a plain tip, and the screen tip
// of a quick access button, stay at their buttons.
TEST_F(RibbonBar, ScreenTipsInsideTheRibbonShowBelowItPlainAndQuickAccessTipsAtTheirButtons)
{
    Open();
    Bar().SetBarStyle(Bar().GetBarStyle() | CBRS_TOOLTIPS);
    for (UINT nId : {101u, 102u, 20u, 900u}) {
        CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(kProfile, nId);
        ASSERT_NE(pItem, nullptr) << nId;
        pItem->m_sTipTool = L"Tip";
    }
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    const struct
    {
        const char* name;
        std::function<CVzBarButton*()> button;
        bool bScreenTip, bBelowRibbon;
    } rows[] = {
        {"a button in a group", [&] { return Bar().GetGroup(0)->GetChild(0); }, true, true},
        {"a tab", [&] { return Bar().GetTabButton(1); }, true, true},
        {"a button in a group with a plain tip", [&] { return Bar().GetGroup(0)->GetChild(1); }, false, false},
        {"a quick access button", [&] { return QuickAccess(0); }, true, false},
    };
    for (const auto& r : rows)
        if (r.bScreenTip) {
            auto* pScreenTip = new CVzCustomizeCmdScreenTip;
            pScreenTip->m_sCaptionMain = L"Screen tip";
            r.button()->GetCmdNode()->SetScreenTip(true, pScreenTip, false);
        }
    const auto shownTip = [&]() -> CVzPopupMenuTipWnd* {
        for (POSITION pos = CVzPopupMenuTipWnd::stat_GetTipList().GetHeadPosition(); pos;) {
            CVzPopupMenuTipWnd* pTip = CVzPopupMenuTipWnd::stat_GetTipList().GetNext(pos);
            if (pTip->GetSafeHwnd() && pTip->IsWindowVisible() && pTip->GetOwnerWnd() == Bar().m_hWnd)
                return pTip;
        }
        return nullptr;
    };
    for (const auto& r : rows) {
        const CPoint pt = ScreenCentre(r.button());
        WindowTest::SendMouse(pt - CSize(2, 0));
        WindowTest::SendMouse(pt);
        CVzPopupMenuTipWnd* pTip = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (pTip = shownTip()) != nullptr; }))
            << r.name << ": no tip within five seconds";
        CRect rcTip;
        pTip->GetWindowRect(&rcTip);
        EXPECT_EQ(rcTip.top >= rcBar.bottom - 1, r.bBelowRibbon)
            << r.name << ": the tip's top " << rcTip.top << ", the ribbon's bottom " << rcBar.bottom;
        if (r.bBelowRibbon)
            WritePicture("tip_below_ribbon");
        Bar().HideBarTip();
        WindowTest::SendMouse(CPoint(rcBar.right + 40, rcBar.bottom + 60));
        WindowTest::PumpUntilIdle();
    }
}

// ---- Caption ----

// Columns of the screen that differ from the first column of their row by more than a faint gradient's
// step: what the caption shows there (text, icon or button) against its bare background.
int MarkedColumns(const CRect& rcScreen)
{
    WindowTest::CCapture shot;
    if (!WindowTest::CaptureScreenRect(rcScreen, shot))
        return -1;
    const auto alike = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 12;
    };
    int nMarked = 0;
    for (int x = 1; x < shot.nWidth; ++x) {
        bool bMarked = false;
        for (int y = 0; y < shot.nHeight && !bMarked; ++y)
            bMarked = !alike(shot.Pixel(x, y), shot.Pixel(0, y));
        nMarked += bMarked;
    }
    return nMarked;
}

// Records whether the frame's last paint drew its caption icon.
struct FrameIconPaint
{
    static inline bool bDrawn = false;
};

template <class TTheme>
class CFrameIconRecorder : public TTheme
{
public:
    void PaintNcFrame(CDC& dc, CVzCmdIcon* pIcon, LPCWSTR lpszText, UINT nDrawTextFlags, const RECT& rcFrame,
                      const RECT& rcClient, const RECT& rcIcon, const RECT& rcText, const RECT& rcHelp,
                      const RECT& rcMinimize, const RECT& rcMaximize, const RECT& rcClose, bool bActive,
                      bool bEnabled, bool bMaximized, int nHelpState, int nMinimizeState, int nMaximizeState,
                      int nCloseState, CWnd* pWnd, LPARAM lParam) override
    {
        FrameIconPaint::bDrawn = pIcon != nullptr && CRect(rcIcon) != CRect(CVzRibbonBar::kFarAwayRect);
        TTheme::PaintNcFrame(dc, pIcon, lpszText, nDrawTextFlags, rcFrame, rcClient, rcIcon, rcText, rcHelp,
                             rcMinimize, rcMaximize, rcClose, bActive, bEnabled, bMaximized, nHelpState,
                             nMinimizeState, nMaximizeState, nCloseState, pWnd, lParam);
    }
};

TEST_F(RibbonBar, AFrameTooNarrowForTheCaptionTextLosesItsIconAndCaptionButtons)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
    } rows[] = {
        {"office2007",
         [] { return static_cast<CVzPaintManager*>(new CFrameIconRecorder<CVzPaintManagerOffice2007_R2_LunaBlue>); }},
        {"office2010",
         [] { return static_cast<CVzPaintManager*>(new CFrameIconRecorder<CVzPaintManagerOffice2010_R2_Blue>); }},
    };
    const CRect rcFarAway(CVzRibbonBar::kFarAwayRect);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(r.make()));
        Open();
        ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
        CVzNcFrameImpl* pFrame = Bar().GetNcFrameImpl();
        ASSERT_NE(pFrame, nullptr);
        const auto paintFrame = [&] {
            m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            WindowTest::PumpUntilIdle();
        };
        const auto closeButton = [&] {
            CRect rc;
            pFrame->GetCaptionButtonRect(rc, SC_CLOSE);
            return rc;
        };
        // The caption right of the quick access buttons, as the screen shows it.
        const auto captionRest = [&] {
            CRect rc;
            Bar().GetClientRect(&rc);
            rc.top += Bar().GetCaptionRowTop();
            rc.bottom = rc.top + Bar().GetCaptionHeight(nullptr);
            rc.left = Bar().GetCaptionQuickAccessRect().right + 2;
            Bar().ClientToScreen(&rc);
            WindowTest::WaitForQuietDisplay();
            return MarkedColumns(rc);
        };
        paintFrame();
        ASSERT_FALSE(Bar().IsCaptionTextCrowdedOut());
        EXPECT_NE(closeButton(), rcFarAway);
        EXPECT_FALSE(closeButton().IsRectEmpty());
        EXPECT_GT(captionRest(), 0) << "the wide caption shows neither title nor buttons";
        EXPECT_EQ(FrameIconPaint::bDrawn, Bar().IsCaptionIconShown()) << "the frame's icon as the theme says";

        // Narrower step by step, each step painted, until the quick access buttons leave the text no room.
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        const int nWideWidth = rcFrame.Width();
        int nWidth = nWideWidth;
        for (; nWidth > 100 && !Bar().IsCaptionTextCrowdedOut(); nWidth -= 10) {
            m_pFrame->SetWindowPos(nullptr, 0, 0, nWidth, rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
            Relayout();
            paintFrame();
        }
        ASSERT_TRUE(Bar().IsCaptionTextCrowdedOut()) << "the caption text kept room down to " << nWidth;
        paintFrame();
        for (UINT nCommand : {UINT(SC_MINIMIZE), UINT(SC_MAXIMIZE), UINT(SC_CLOSE)}) {
            CRect rc;
            pFrame->GetCaptionButtonRect(rc, nCommand);
            EXPECT_EQ(rc, rcFarAway) << nCommand;
        }
        // The icon, the caption's system-menu button, goes off the screen with the other buttons; whether
        // the theme shows it is asked apart.
        RECT rcIcon = {};
        EXPECT_EQ(Bar().QueryIconArea(rcIcon), Bar().IsCaptionIconShown());
        EXPECT_TRUE(Bar().QueryCaptionButtonRect(SC_MOUSEMENU, rcIcon));
        EXPECT_EQ(CRect(rcIcon), rcFarAway);
        for (UINT nPart : {UINT(HTMINBUTTON), UINT(HTMAXBUTTON), UINT(HTCLOSE), UINT(HTSYSMENU)}) {
            CRect rc;
            pFrame->GetFramePartRect(rc, nPart);
            if (nPart != HTSYSMENU || !Bar().IsCaptionIconShown()) {
                EXPECT_EQ(rc, rcFarAway) << "frame part " << nPart;
            }
        }
        Relayout();
        paintFrame();
        EXPECT_EQ(captionRest(), 0) << "the screen still shows part of the title or a caption button";
        EXPECT_FALSE(FrameIconPaint::bDrawn) << "the frame drew its icon in a caption without room";
        WritePicture("caption_without_room_" + std::string(r.name));

        // Wide again: the frame's buttons come back.
        m_pFrame->SetWindowPos(nullptr, 0, 0, nWideWidth, rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
        Relayout();
        paintFrame();
        paintFrame();
        EXPECT_FALSE(Bar().IsCaptionTextCrowdedOut());
        EXPECT_NE(closeButton(), rcFarAway);
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
        m_tree.reset();
    }
}

// Pixels of the colour in the rectangle of the screen.
int ScreenPixelsOf(const CRect& rcScreen, COLORREF clr)
{
    WindowTest::CCapture shot;
    if (!WindowTest::CaptureScreenRect(rcScreen, shot))
        return -1;
    int nCount = 0;
    for (int y = 0; y < shot.nHeight; ++y)
        for (int x = 0; x < shot.nWidth; ++x)
            nCount += shot.Pixel(x, y) == clr;
    return nCount;
}

// The bar draws the frame's title through the theme: the document's part before " - " and the
// application's name after it in the theme's two caption colours.
TEST_F(RibbonBar, TheCaptionTextShowsTheDocumentApartFromTheApplication)
{
    Open();
    auto* pTheme = dynamic_cast<CVzPaintManagerOffice2007_Impl*>(g_PaintManagerHolder.GetPaintManager());
    ASSERT_NE(pTheme, nullptr);
    const COLORREF clrApplication = pTheme->m_arrRibbonFrameColors[1];
    ASSERT_NE(clrApplication, pTheme->m_arrRibbonFrameColors[0]);
    const struct
    {
        const wchar_t* text;
        bool bApplicationApart;
    } rows[] = {{L"Ribbon frame", false}, {L"Report.zem - Ribbon frame", true}};
    for (const auto& r : rows) {
        m_pFrame->SetWindowText(r.text);
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        CRect rcText = Bar().GetCaptionTextRect();
        ASSERT_GT(rcText.Width(), 0) << "the caption has room for its text";
        CRect rcWindow;
        m_pFrame->GetWindowRect(&rcWindow);
        rcText.OffsetRect(rcWindow.TopLeft());
        EXPECT_EQ(ScreenPixelsOf(rcText, clrApplication) > 0, r.bApplicationApart) << CStringA(r.text).GetString();
    }
    WritePicture("caption_text");
}

// The frame asks the bar for the parts of the caption it shares: where its caption begins (right of the
// round file button and the quick access buttons), whether its icon is there, and, where the theme has
// a caption corner mask, the corner's diagonal sizing band; no corner region while maximised.
TEST_F(RibbonBar, TheFrameTakesItsCaptionPartsAndCornerFromTheBar)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
        bool bRoundButton;
    } rows[] = {
        {"2007 luna blue", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); },
         true},
        {"2010 blue", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2010_R2_Blue); }, false},
    };
    const CRect rcFarAway(CVzRibbonBar::kFarAwayRect);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(r.make()));
        Open();
        Relayout();
        CVzNcFrameImpl* pFrame = Bar().GetNcFrameImpl();
        ASSERT_TRUE(pFrame && Bar().IsCaptionIntegrated());
        ASSERT_EQ(Bar().GetFileButton()->IsPlacedInCaption(), r.bRoundButton);
        CRect rcWindow;
        m_pFrame->GetWindowRect(&rcWindow);
        const auto toWindow = [&](CPoint pt) {
            Bar().ClientToScreen(&pt);
            return pt - rcWindow.TopLeft();
        };

        // The frame's top border and caption rows, a caption height down the bar, which stands that much
        // above the frame.
        CRect rcCaption;
        pFrame->GetFramePartRect(rcCaption, HTCAPTION);
        int nBorder = 0;
        const int nCaption = Bar().GetCaptionHeight(&nBorder);
        ASSERT_GT(nBorder, 0);
        const int nFileRight = r.bRoundButton ? Bar().GetFileButton()->GetRect().right : 0;
        const CPoint ptStart =
            toWindow(CPoint(std::max(nFileRight, int(Bar().GetCaptionQuickAccessRect().left)), nCaption));
        EXPECT_EQ(rcCaption.TopLeft(), ptStart) << "the caption begins beside the bar's caption buttons";
        EXPECT_EQ(ptStart.y, 0) << "the caption part starts at the frame's top";
        EXPECT_EQ(rcCaption.Height(), nCaption + nBorder);
        const CPoint ptCaption = rcCaption.CenterPoint() + rcWindow.TopLeft();
        EXPECT_EQ(m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);

        CRect rcSysMenu;
        pFrame->GetFramePartRect(rcSysMenu, HTSYSMENU);
        EXPECT_EQ(rcSysMenu == rcFarAway, r.bRoundButton) << "the frame's icon where the round button stands";

        // The corner mask's band along the top edge: diagonal sizing, beyond the frame's own corner.
        HRGN hHitRegion = Bar().GetHitRegion();
        EXPECT_EQ(hHitRegion != nullptr, r.bRoundButton);
        if (hHitRegion) {
            ::DeleteObject(hHitRegion);
            const CPoint ptBand = rcWindow.TopLeft() + CPoint(16, 1);
            EXPECT_EQ(m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptBand.x, ptBand.y)), HTTOPLEFT);
            const CPoint ptInside = rcWindow.TopLeft() + CPoint(16, 12);
            EXPECT_NE(m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptInside.x, ptInside.y)), HTTOPLEFT)
                << "the corner sizes only from its edges";
        }
        HRGN hRegion = Bar().GetRegion();
        EXPECT_EQ(hRegion != nullptr, r.bRoundButton);
        if (hRegion)
            ::DeleteObject(hRegion);
        m_pFrame->ShowWindow(SW_MAXIMIZE);
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(::IsZoomed(m_pFrame->m_hWnd)) << "the frame did not maximise";
        EXPECT_EQ(Bar().GetRegion(), nullptr) << "a maximised frame joins no corner to its region";
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
        m_tree.reset();
    }
}

// Records what the frame asks of the theme through the bar, and shows the frame's icon as told.
class CFrameQuestionsTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
    using Base = CVzPaintManagerOffice2007_R2_LunaBlue;

public:
    struct Question
    {
        int nAsked = 0;
        CVzRibbonBar* pBar = nullptr;
        HWND hWndFrame = nullptr;
    };
    HRGN GetRibbonFrameCaptionExtent(CVzRibbonBar* pBar, HWND hWndFrame, LPARAM lParam) override
    {
        m_extent = {m_extent.nAsked + 1, pBar, hWndFrame};
        return Base::GetRibbonFrameCaptionExtent(pBar, hWndFrame, lParam);
    }
    HRGN GetRibbonFrameCaptionExtent2(CVzRibbonBar* pBar, HWND hWndFrame, LPARAM lParam) override
    {
        m_extent2 = {m_extent2.nAsked + 1, pBar, hWndFrame};
        return Base::GetRibbonFrameCaptionExtent2(pBar, hWndFrame, lParam);
    }
    void OnRibbonFrameNotify(CVzRibbonBar* pBar, _MARGINS& margins, LPARAM) override
    {
        m_notify = {m_notify.nAsked + 1, pBar, nullptr};
        margins.cyTopHeight += kNotifyWidening;
    }
    bool IsRibbonCaptionIconShown(CVzRibbonBar* pBar, LPARAM) override
    {
        m_icon = {m_icon.nAsked + 1, pBar, nullptr};
        return m_bIconShown;
    }
    static constexpr int kNotifyWidening = 7;
    Question m_extent, m_extent2, m_notify, m_icon;
    bool m_bIconShown = false;
};

// The frame's questions about the caption it shares reach the theme with the bar: the two caption
// extents (the first never while maximised), the notice before the glass is extended, which may widen
// it, and whether the frame's icon shows, which the frame's icon place follows.
TEST_F(RibbonBar, TheFramesCaptionQuestionsGoToTheThemeWithTheBar)
{
    auto* pTheme = new CFrameQuestionsTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    const HWND hWndFrame = m_pFrame->m_hWnd;
    using Question = CFrameQuestionsTheme::Question;
    const auto expectAsked = [&](const Question& question, const Question& before, bool bFrameGiven,
                                 const char* name) {
        EXPECT_GT(question.nAsked, before.nAsked) << name << " not asked";
        EXPECT_EQ(question.pBar, &Bar()) << name;
        if (bFrameGiven) {
            EXPECT_EQ(question.hWndFrame, hWndFrame) << name;
        }
    };
    const auto deleteRegion = [](HRGN hRgn) {
        if (hRgn)
            ::DeleteObject(hRgn);
    };
    Question before = pTheme->m_extent;
    deleteRegion(Bar().GetRegion());
    expectAsked(pTheme->m_extent, before, true, "the caption extent");
    before = pTheme->m_extent2;
    deleteRegion(Bar().GetHitRegion());
    expectAsked(pTheme->m_extent2, before, true, "the second caption extent");
    before = pTheme->m_notify;
    MARGINS margins = {};
    Bar().QueryDwmMargins(margins);
    expectAsked(pTheme->m_notify, before, false, "the frame's notice");
    EXPECT_EQ(margins.cyTopHeight, CFrameQuestionsTheme::kNotifyWidening) << "the theme's widening was lost";

    const CRect rcFarAway(CVzRibbonBar::kFarAwayRect);
    for (const bool bShown : {true, false}) {
        pTheme->m_bIconShown = bShown;
        before = pTheme->m_icon;
        RECT rcIcon = {};
        EXPECT_EQ(Bar().QueryIconArea(rcIcon), bShown) << "icon shown " << bShown;
        expectAsked(pTheme->m_icon, before, false, "the icon");
        CRect rcSysMenu;
        Bar().GetNcFrameImpl()->GetFramePartRect(rcSysMenu, HTSYSMENU);
        EXPECT_EQ(rcSysMenu == rcFarAway, !bShown) << "icon shown " << bShown;
    }

    m_pFrame->ShowWindow(SW_MAXIMIZE);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(::IsZoomed(hWndFrame));
    before = pTheme->m_extent;
    EXPECT_EQ(Bar().GetRegion(), nullptr);
    EXPECT_EQ(pTheme->m_extent.nAsked, before.nAsked) << "a maximised frame's caption extent was asked";
    before = pTheme->m_extent2;
    deleteRegion(Bar().GetHitRegion());
    expectAsked(pTheme->m_extent2, before, true, "the second caption extent of a maximised frame");
}

// Records the non-client mouse messages a window receives.
struct CSpy
{
    static LRESULT CALLBACK Proc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        if (nMessage >= WM_NCMOUSEMOVE && nMessage <= WM_NCMBUTTONDBLCLK)
            received.push_back(nMessage);
        return ::CallWindowProcW(oldProc, hWnd, nMessage, wParam, lParam);
    }
    static inline WNDPROC oldProc = nullptr;
    static inline std::vector<UINT> received;
};

// The frame answers every hit test with the code the test gives.
struct CFrameHitTest
{
    static LRESULT CALLBACK Proc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        if (nMessage == WM_NCHITTEST)
            return nAnswer;
        return ::CallWindowProcW(oldProc, hWnd, nMessage, wParam, lParam);
    }
    static inline WNDPROC oldProc = nullptr;
    static inline LRESULT nAnswer = HTCLIENT;
};

// Off the glass the bar answers the frame's sizing codes as its own, so that a press there sizes the
// frame, and every other code as its client area.
TEST_F(RibbonBar, TheBarAnswersTheFramesSizingCodesAndTakesEverythingElseAsClient)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_FALSE(Bar().IsCaptionComposited());
    CPoint pt(40, 4);
    Bar().ClientToScreen(&pt);
    const struct
    {
        LRESULT nFrameAnswer, nExpected;
    } rows[] = {{HTTOPLEFT, HTTOPLEFT}, {HTTOP, HTTOP},         {HTLEFT, HTLEFT},
                {HTBORDER, HTBORDER},   {HTCAPTION, HTCLIENT},  {HTCLIENT, HTCLIENT},
                {HTSYSMENU, HTCLIENT},  {HTCLOSE, HTCLIENT},    {HTNOWHERE, HTCLIENT}};
    CFrameHitTest::oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CFrameHitTest::Proc)));
    for (const auto& r : rows) {
        CFrameHitTest::nAnswer = r.nFrameAnswer;
        EXPECT_EQ(Bar().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), r.nExpected)
            << "the frame answered " << r.nFrameAnswer;
    }
    ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CFrameHitTest::oldProc));
}

// A caption button the pointer lit stays lit only while a hit test of the bar finds the pointer over
// it: a point in the frame's client area turns it off and lets the mouse go.
TEST_F(RibbonBar, AHitTestOffTheLitCaptionButtonTurnsItOff)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_FALSE(Bar().IsCaptionComposited());
    const HWND hWndFrame = m_pFrame->m_hWnd;
    const CRect rcClose = CloseButtonOnScreen();
    ASSERT_FALSE(rcClose.IsRectEmpty());
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    CPoint ptInside = Bar().GetTabButton(1)->GetRect().CenterPoint();
    Bar().ClientToScreen(&ptInside);
    ASSERT_EQ(m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptInside.x, ptInside.y)), HTCLIENT);
    const struct
    {
        const char* name;
        CPoint pt;
        bool bStaysLit;
    } rows[] = {{"over the button", rcClose.CenterPoint(), true}, {"in the client area", ptInside, false}};
    for (const auto& r : rows) {
        WindowTest::SendMouse(rcClose.CenterPoint());
        ASSERT_TRUE(WaitUntil([&] { return ::GetCapture() == hWndFrame; }))
            << r.name << ": the close button did not light under the pointer";
        Bar().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.pt.x, r.pt.y));
        EXPECT_EQ(::GetCapture() == hWndFrame, r.bStaysLit) << r.name;
    }
    // The pointer leaves the caption; the button goes cold by its own path.
    WindowTest::SendMouse(CPoint(rcWindow.CenterPoint().x, rcWindow.bottom - 10));
    EXPECT_TRUE(WaitUntil([&] { return ::GetCapture() != hWndFrame; }));
}

TEST_F(RibbonBar, TheFileButtonTakesOnlyPointsTheFrameLeavesToItsClientArea)
{
    Open();
    ASSERT_FALSE(Bar().IsCaptionComposited());
    CVzRibbonButtonFile* pFile = Bar().GetFileButton();
    ASSERT_NE(pFile, nullptr);
    const CPoint ptFile = pFile->GetRect().CenterPoint();
    const CPoint ptTab = Bar().GetTabButton(1)->GetRect().CenterPoint();
    // Away from the bar, so that moves of the real pointer do not interfere.
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    WindowTest::SendMouse(CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 10));
    WindowTest::PumpUntilIdle();
    const struct
    {
        const char* name;
        LRESULT nFrameAnswer;
        bool bFileTakesIt;
    } rows[] = {{"client area", HTCLIENT, true}, {"sizing edge", HTTOP, false}, {"caption", HTCAPTION, false}};
    CFrameHitTest::oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CFrameHitTest::Proc)));
    for (const auto& r : rows) {
        CFrameHitTest::nAnswer = r.nFrameAnswer;
        CPoint pt = ptFile;
        Bar().ResolvePoint(pt);
        EXPECT_EQ(pt, r.bFileTakesIt ? ptFile : CPoint(CVzToolControlBar::kNoLimit, CVzToolControlBar::kNoLimit))
            << r.name;
        pt = ptTab;
        Bar().ResolvePoint(pt);
        EXPECT_EQ(pt, ptTab) << r.name << ": only the file button's points are tested";
        // A press there opens the file menu only where the point counts.
        pFile->OnClick(ptFile, true);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu() != nullptr, r.bFileTakesIt) << r.name;
        CloseMenus();
    }
    ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CFrameHitTest::oldProc));
}

// A ribbon in its frame's caption follows the mouse as the caption does, active or not; a ribbon
// outside it only while its window is the active one's.
TEST_F(RibbonBar, OnlyACaptionRibbonFollowsTheMouseWhileAnotherWindowIsActive)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
        bool bIntegrated;
    } rows[] = {
        {"in the caption", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); },
         true},
        {"below the caption", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerXP); }, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(r.make()));
        Open();
        ASSERT_EQ(Bar().IsCaptionIntegrated(), r.bIntegrated);
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        CWnd other;
        ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                   CRect(rcFrame.left, rcFrame.bottom + 10, rcFrame.left + 200, rcFrame.bottom + 90),
                                   nullptr, 0));
        ASSERT_TRUE(WindowTest::Activate(other.m_hWnd)) << "the other window did not become active";
        WindowTest::SendMouse(ScreenCentre(Bar().GetTabButton(1)));
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(Bar().GetHotButton() >= 0, r.bIntegrated);
        WindowTest::SendMouse(CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 10));
        WindowTest::PumpUntilIdle();
        other.DestroyWindow();
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
        m_tree.reset();
    }
}

TEST_F(RibbonBar, TheFramesSystemMenuOpensBelowTheCaptionRow)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_TRUE(Bar().TrackSystemMenu(m_pFrame, nullptr, true, nullptr, -1, false));
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_TRUE(pMenu && pMenu->GetSafeHwnd()) << "no system menu";
    // Below the caption row, where the frame's own caption would have had it.
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    CPoint ptCaptionBottom(0, Bar().GetCaptionHeight(nullptr));
    Bar().ClientToScreen(&ptCaptionBottom);
    EXPECT_GE(rcMenu.top, ptCaptionBottom.y) << "the menu covers the caption row";
    WritePicture("system_menu");
    CloseMenus();
}

// The mnemonic of the window's system-menu item, upper case; 0 without one.
WORD SystemMenuMnemonic(HWND hWnd, UINT nCommand)
{
    WCHAR szText[64] = {};
    ::GetMenuStringW(::GetSystemMenu(hWnd, FALSE), nCommand, szText, 64, MF_BYCOMMAND);
    const WCHAR* pAmpersand = std::wcschr(szText, L'&');
    return pAmpersand && pAmpersand[1] ? WORD(std::towupper(pAmpersand[1])) : 0;
}

// The frame's system menu as a user opens it: a click on the frame's icon in the caption, Alt+Space, a
// right click on the caption. From the icon and the keyboard it opens below the caption's first square;
// from the right click at the pointer. It never animates; Escape closes it leaving no menu, capture or
// pressed button behind, and an item's key sends the frame its command.
TEST_F(RibbonBar, TheFramesSystemMenuOpensFromTheIconTheKeysAndTheCaptionAndSendsTheFrameItsCommand)
{
    // The theme that shows the frame's icon in the caption, left of the quick access buttons.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2010_R2_Blue));
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_TRUE(Bar().IsCaptionIconShown());
    const HWND hWndFrame = m_pFrame->m_hWnd;
    const int nCaption = Bar().GetCaptionHeight(nullptr), nCaptionTop = Bar().GetCaptionRowTop();
    CRect rcSquare(0, nCaptionTop, nCaption, nCaptionTop + nCaption);
    Bar().ClientToScreen(&rcSquare);

    CRect rcIcon;
    Bar().GetNcFrameImpl()->GetFramePartRect(rcIcon, HTSYSMENU);
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    const CPoint ptIcon = rcIcon.CenterPoint() + rcWindow.TopLeft();
    // Two clicks in a row on one spot of the icon are a double click, which closes the frame: the next
    // click lands beside the first, outside the double-click square.
    const CPoint ptIconAgain = ptIcon + CSize(::GetSystemMetrics(SM_CXDOUBLECLK), 0);
    for (const CPoint& pt : {ptIcon, ptIconAgain}) {
        ASSERT_EQ(m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTSYSMENU)
            << "the frame's icon is not at " << pt.x << "," << pt.y;
    }
    // In the caption, right of the quick access buttons, where the title is.
    CPoint ptCaption(Bar().GetCaptionQuickAccessRect().right + 40, nCaptionTop + nCaption / 2);
    Bar().ClientToScreen(&ptCaption);
    ASSERT_EQ(m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);
    const WORD nCloseKey = SystemMenuMnemonic(hWndFrame, SC_CLOSE);
    ASSERT_NE(nCloseKey, 0) << "the system menu's Close has no mnemonic";

    const auto click = [](CPoint pt, DWORD dwDown, DWORD dwUp) {
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, dwDown);
        WindowTest::SendMouse(pt, dwUp);
    };
    const struct
    {
        const char* name;
        std::function<void(bool)> open; // whether it is the way's second time
        bool bBelowTheSquare;
    } ways[] = {
        {"icon", [&](bool bAgain) { click(bAgain ? ptIconAgain : ptIcon, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); },
         true},
        {"alt_space", [](bool) { WindowTest::SendChord({VK_MENU, VK_SPACE}); }, true},
        {"caption_right_click", [&](bool) { click(ptCaption, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }, false},
    };
    // An animation every other menu would run.
    WindowTest::CScopedValue<int> animation(CVzPopupMenuWnd::g_DefaultAnimation, CVzPopupBaseWnd::kAnimationSlide);
    for (const auto& way : ways) {
        for (const bool bChoose : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (bChoose ? ", Close chosen" : ", Escape"));
            ASSERT_TRUE(WindowTest::Activate(hWndFrame)) << "the ribbon frame did not become the foreground window";
            m_pFrame->m_nCloseRequests = 0;
            way.open(bChoose);
            CVzPopupMenuWnd* pMenu = nullptr;
            ASSERT_TRUE(WaitUntil([&] {
                pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
                return pMenu && pMenu->GetSafeHwnd() && pMenu->IsWindowVisible();
            })) << "no system menu opened";
            EXPECT_TRUE(Bar().IsSystemMenuTracked());
            EXPECT_EQ(pMenu->GetAnimationKind(), CVzPopupBaseWnd::kAnimationNone);
            CRect rcMenu;
            pMenu->GetWindowRect(&rcMenu);
            if (way.bBelowTheSquare) {
                EXPECT_GE(rcMenu.top, rcSquare.bottom) << "the menu covers the caption's first square";
                EXPECT_LT(rcMenu.left, rcSquare.right) << "the menu left the square's column";
            } else {
                CPoint ptCursor;
                ::GetCursorPos(&ptCursor);
                EXPECT_TRUE(rcMenu.PtInRect(ptCursor + CSize(2, 2))) << "the menu is not at the pointer";
            }
            if (!bChoose)
                WritePicture("system_menu_" + std::string(way.name));
            WindowTest::SendChord({bChoose ? nCloseKey : WORD(VK_ESCAPE)});
            EXPECT_TRUE(WaitForMenusToLeaveTheScreen()) << "the system menu stayed on the screen";
            if (bChoose) {
                EXPECT_TRUE(WaitUntil([&] { return m_pFrame->m_nCloseRequests == 1; }))
                    << "the frame got no SC_CLOSE";
            }
            WindowTest::PumpUntilIdle();
            EXPECT_EQ(m_pFrame->m_nCloseRequests, bChoose ? 1 : 0);
            EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
            EXPECT_FALSE(Bar().IsSystemMenuTracked());
            EXPECT_EQ(::GetCapture(), nullptr);
            EXPECT_LT(Bar().GetPressedButton(), 0);
            EXPECT_FALSE(Bar().IsKeyboardMode());
        }
    }
}

TEST_F(RibbonBar, TheBarsNonClientMouseMessagesGoToTheFrame)
{
    Open();
    // The frame answers these (a right press on its caption opens its system menu): they must arrive
    // there. At no part of the frame, so that the frame acts on none of them.
    CSpy::received.clear();
    CSpy::oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSpy::Proc)));
    const std::vector<UINT> messages = {WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN,
                                        WM_NCRBUTTONUP};
    for (UINT nMessage : messages)
        Bar().SendMessage(nMessage, HTNOWHERE, MAKELPARAM(-5000, -5000));
    EXPECT_EQ(CSpy::received, messages);
    // A right release that ends the bar's own tracking stays with the bar.
    CSpy::received.clear();
    Bar().m_nTrackingModes |= CVzControlBar::kTrackInRowResize;
    Bar().SendMessage(WM_NCRBUTTONUP, HTNOWHERE, MAKELPARAM(-5000, -5000));
    ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CSpy::oldProc));
    EXPECT_FALSE(Bar().IsInRowResizing()) << "the bar's tracking went on";
    EXPECT_TRUE(CSpy::received.empty()) << "the release ending the bar's tracking reached the frame";
    CloseMenus();
}

// The strip a caption and a border high, a caption and a border down the bar: the caption row with
// the round file button, and the border's height of the tab row below it; not the quick access buttons.
TEST_F(RibbonBar, EveryMouseButtonInTheCaptionStripGoesToTheFrame)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_FALSE(Bar().IsCaptionComposited()) << "on the glass the frame has its caption itself";
    int nBorder = 0;
    const int nCaption = Bar().GetCaptionHeight(&nBorder);
    ASSERT_GT(nBorder, 0);
    ASSERT_TRUE(Bar().GetFileButton()->IsPlacedInCaption());
    const int nStripTop = nCaption + nBorder, nStripBottom = nStripTop + nCaption + nBorder;
    const int x = Bar().GetCaptionQuickAccessRect().right + 40;
    const struct
    {
        const char* name;
        CPoint pt;
        bool bForwarded;
    } points[] = {
        {"caption", CPoint(x, nStripTop + nCaption / 2), true},
        {"round file button", Bar().GetFileButton()->GetRect().CenterPoint(), true},
        {"below the caption row", CPoint(x, nStripBottom - 1), true},
        {"below the strip", CPoint(x, nStripBottom), false},
        {"quick access button", QuickAccess(0)->GetRect().CenterPoint(), false},
    };
    const std::pair<UINT, UINT> rows[] = {{WM_RBUTTONDBLCLK, WM_NCRBUTTONDBLCLK},
                                          {WM_MBUTTONDOWN, WM_NCMBUTTONDOWN},
                                          {WM_MBUTTONUP, WM_NCMBUTTONUP},
                                          {WM_MBUTTONDBLCLK, WM_NCMBUTTONDBLCLK}};
    CSpy::oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSpy::Proc)));
    for (const auto& point : points) {
        CSpy::received.clear();
        std::vector<UINT> expected;
        for (const auto& [nMessage, nNcMessage] : rows) {
            Bar().SendMessage(nMessage, 0, MAKELPARAM(point.pt.x, point.pt.y));
            if (point.bForwarded)
                expected.push_back(nNcMessage);
        }
        EXPECT_EQ(CSpy::received, expected) << point.name;
    }
    ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CSpy::oldProc));
}

// The frame's caption buttons stand over the bar: a move or a left release the bar hands on lights the
// button at the message's point, wherever the pointer went since.
TEST_F(RibbonBar, AMoveOrReleaseOverTheBarLightsTheFramesCaptionButtonAtItsPoint)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_FALSE(Bar().IsCaptionComposited());
    const HWND hWndFrame = m_pFrame->m_hWnd;
    const CRect rcClose = CloseButtonOnScreen();
    ASSERT_FALSE(rcClose.IsRectEmpty());
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    CPoint pt = rcClose.CenterPoint();
    Bar().ScreenToClient(&pt);
    CPoint ptAway(rcWindow.CenterPoint().x, rcWindow.bottom - 10);
    // The pointer moves each time, so that the frame sees it leave.
    const auto moveAway = [&] {
        ptAway.x += 5;
        WindowTest::SendMouse(ptAway);
    };
    for (const UINT nMessage : {UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONUP)}) {
        moveAway();
        ASSERT_TRUE(WaitUntil([&] { return ::GetCapture() != hWndFrame; })) << "a caption button stayed lit";
        Bar().SendMessage(nMessage, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(::GetCapture(), hWndFrame) << "message " << nMessage << " lit no caption button";
    }
    moveAway();
    EXPECT_TRUE(WaitUntil([&] { return ::GetCapture() != hWndFrame; }));
}

// A theme change lights the caption button under the pointer only where the pointer is over the frame:
// under a window that covers the button, the button stays dark and the mouse stays with that window.
TEST_F(RibbonBar, AThemeChangeLightsNoCaptionButtonUnderAWindowCoveringIt)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    ASSERT_FALSE(Bar().IsCaptionComposited());
    const HWND hWndFrame = m_pFrame->m_hWnd;
    const CRect rcClose = CloseButtonOnScreen();
    ASSERT_FALSE(rcClose.IsRectEmpty());
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    const CPoint ptAway(rcWindow.CenterPoint().x, rcWindow.bottom - 10);
    // The pointer comes onto the frame away from its buttons first: straight from outside the frame, its
    // arrival at the close button could reach the frame past the cover and light the button, which only
    // the theme change may do here.
    WindowTest::SendMouse(ptAway);
    ASSERT_TRUE(WaitUntil([&] { return ::GetCapture() != hWndFrame; })) << "the close button stayed lit";
    CRect rcCover = rcClose;
    rcCover.InflateRect(8, 8);
    CWnd cover;
    ASSERT_TRUE(cover.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), L"Cover",
                               WS_POPUP, rcCover, nullptr, 0));
    cover.ShowWindow(SW_SHOWNOACTIVATE);
    WindowTest::SendMouse(rcClose.CenterPoint());
    ASSERT_TRUE(WaitUntil([&] { return ::WindowFromPoint(rcClose.CenterPoint()) == cover.m_hWnd; }))
        << "the window did not come over the close button";
    ASSERT_NE(::GetCapture(), hWndFrame);
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_Obsidian));
    WindowTest::PumpUntilIdle();
    EXPECT_NE(::GetCapture(), hWndFrame) << "the covered close button lit and took the mouse";
    cover.DestroyWindow();
    WindowTest::SendMouse(ptAway);
    EXPECT_TRUE(WaitUntil([&] { return ::GetCapture() != hWndFrame; }));
}

// ---- Office 2010 ----

// Watches this thread's window creations for the cover of a frame: a disabled "Static" pop-up it owns.
struct CoverWatch
{
    static LRESULT CALLBACK Watch(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND) {
            const CREATESTRUCTW* pCreate = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            const bool bStatic =
                !IS_INTRESOURCE(pCreate->lpszClass) && ::lstrcmpiW(pCreate->lpszClass, L"Static") == 0;
            if (bStatic && pCreate->hwndParent == s_hWndFrame && (pCreate->style & WS_POPUP) &&
                (pCreate->style & WS_DISABLED)) {
                s_hWndCover = HWND(wParam);
                ++s_nCreated;
            }
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static inline HWND s_hWndFrame = nullptr, s_hWndCover = nullptr;
    static inline int s_nCreated = 0;
};

// A theme change covers the visible frame with a blank, disabled pop-up while the frame changes, and
// takes the cover away before it ends.
TEST_F(RibbonBar, AThemeChangeCoversTheFrameWhileItChanges)
{
    Open();
    CoverWatch::s_hWndFrame = m_pFrame->m_hWnd;
    CoverWatch::s_nCreated = 0;
    const HHOOK hHook = ::SetWindowsHookExW(WH_CBT, &CoverWatch::Watch, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    const bool bChanged = g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_Obsidian);
    WindowTest::PumpUntilIdle();
    ::UnhookWindowsHookEx(hHook);
    ASSERT_TRUE(bChanged);
    EXPECT_GE(CoverWatch::s_nCreated, 1) << "the frame was not covered while it changed";
    EXPECT_FALSE(::IsWindow(CoverWatch::s_hWndCover)) << "the cover outlived the change";
}

// ---- Caption on the glass ----

// Composition as a test wants it: on or off, the system's hit-test answer, and its caption buttons;
// the frame extensions and window attributes asked of it are recorded.
class CInjectedComposition : public IVzRibbonComposition
{
public:
    bool IsCompositionEnabled() override { return m_bEnabled; }
    bool DefWindowProc(HWND, UINT nMessage, WPARAM, LPARAM, LRESULT& lResult) override
    {
        if (nMessage != WM_NCHITTEST || m_nSystemHit == HTNOWHERE)
            return false;
        lResult = m_nSystemHit;
        return true;
    }
    bool GetCaptionButtonBounds(HWND, RECT& rcBounds) override
    {
        rcBounds = m_rcButtons;
        return !::IsRectEmpty(&m_rcButtons);
    }
    bool ExtendFrameIntoClientArea(HWND hWnd, const MARGINS& margins) override
    {
        m_extensions.push_back({hWnd, margins});
        return true;
    }
    bool SetWindowAttribute(HWND hWnd, DWORD dwAttribute, const void* pValue, DWORD cbValue) override
    {
        DWORD dwValue = 0;
        std::memcpy(&dwValue, pValue, std::min(DWORD(sizeof(dwValue)), cbValue));
        m_attributes.push_back({hWnd, dwAttribute, dwValue});
        return true;
    }

    struct Extension
    {
        HWND hWnd;
        MARGINS margins;
    };
    struct Attribute
    {
        HWND hWnd;
        DWORD dwAttribute, dwValue;
        bool operator==(const Attribute& other) const
        {
            return hWnd == other.hWnd && dwAttribute == other.dwAttribute && dwValue == other.dwValue;
        }
    };
    std::vector<Extension> m_extensions;
    std::vector<Attribute> m_attributes;
    bool m_bEnabled = true;
    LRESULT m_nSystemHit = HTNOWHERE;
    RECT m_rcButtons = {};
};

// The bar takes the injected composition for the test's length.
struct CompositionScope
{
    CompositionScope(CVzRibbonBar& bar, IVzRibbonComposition& composition) : m_bar(bar)
    {
        m_bar.SetComposition(&composition);
    }
    ~CompositionScope() { m_bar.SetComposition(nullptr); }
    CVzRibbonBar& m_bar;
};

TEST_F(RibbonBar, OnTheGlassTheCaptionTakesTheSystemsRowsAndHandsItsButtonsAndEdgesToTheFrame)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    CInjectedComposition composition;
    CompositionScope scope(Bar(), composition);
    const int nFrame = ::GetSystemMetrics(SM_CYFRAME), nCaptionRow = ::GetSystemMetrics(SM_CYCAPTION);

    composition.m_bEnabled = false;
    EXPECT_FALSE(Bar().IsCaptionComposited()) << "composited without composition";
    composition.m_bEnabled = true;
    ASSERT_TRUE(Bar().IsCaptionComposited());
    int nBorder = -1;
    EXPECT_EQ(Bar().GetCaptionHeight(&nBorder), nCaptionRow + nFrame);
    EXPECT_EQ(nBorder, nFrame);

    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    const int x = rcFrame.CenterPoint().x;
    const struct
    {
        const char* name;
        LRESULT nSystemHit;
        CPoint pt;
        LRESULT nExpected;
    } rows[] = {
        {"the frame's top edge", HTNOWHERE, CPoint(x, rcFrame.top + nFrame / 2), HTTOP},
        {"the caption row", HTNOWHERE, CPoint(x, rcFrame.top + nFrame + nCaptionRow / 2), HTCAPTION},
        {"the system's close button", HTCLOSE, CPoint(x, rcFrame.top + nFrame + 2), HTTRANSPARENT},
        {"the system's sizing corner", HTTOPRIGHT, CPoint(x, rcFrame.top + 1), HTTRANSPARENT},
        {"the system's border", HTBORDER, CPoint(x, rcFrame.top + 1), HTTRANSPARENT},
        {"the system's caption", HTCAPTION, CPoint(x, rcFrame.top + nFrame + 2), HTCAPTION},
        {"below the caption rows", HTNOWHERE, CPoint(x, rcBar.bottom - 3), HTCLIENT},
    };
    for (const auto& r : rows) {
        composition.m_nSystemHit = r.nSystemHit;
        EXPECT_EQ(Bar().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.pt.x, r.pt.y)), r.nExpected) << r.name;
    }

    // Maximised, the caption row sits one frame edge lower and the edge is gone.
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Bar().GetCaptionHeight(&nBorder), nCaptionRow + 2 * nFrame);
    EXPECT_EQ(nBorder, 0);
    m_pFrame->ShowWindow(SW_RESTORE);
    WindowTest::PumpUntilIdle();
}

// A theme that moves the caption text down and keeps what it was asked to paint.
class CCaptionTextTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    static constexpr int kShift = 3;
    void AdjustRibbonCaptionRect(RECT& rc, CVzRibbonBar*, LPARAM) override { ::OffsetRect(&rc, 0, kShift); }
    void PaintRibbonFrameCaptionText(CDC&, const CString&, const RECT& rc, const CString& strEmphasis, HWND,
                                     LPARAM) override
    {
        m_painted.push_back({CRect(rc), strEmphasis});
    }
    std::vector<std::pair<CRect, CString>> m_painted;
};

// The theme moves the caption text once: in the bar's copy of the frame's text rectangle, and as the bar
// paints the text with the document's part before the separator; the frame's rectangle keeps its place.
TEST_F(RibbonBar, TheThemeMovesTheCaptionTextOnceInTheBarsCopyAndAsItIsPainted)
{
    auto* pTheme = new CCaptionTextTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    const CRect rcAsked(rcWindow.Width() - 200, 4, rcWindow.Width() - 20, 24);
    CRect rcMoved = rcAsked;
    rcMoved.OffsetRect(0, CCaptionTextTheme::kShift);
    RECT rc = rcAsked;
    UINT nFlags = 0;
    EXPECT_FALSE(Bar().QueryTextArea(rc, nFlags)) << "the bar paints the text";
    EXPECT_EQ(CRect(rc), rcAsked);
    EXPECT_EQ(Bar().GetCaptionTextRect(), rcMoved);
    pTheme->m_painted.clear();
    PaintTest::Surface surface(rcWindow.Width(), 40);
    Bar().PaintCaptionText(surface.Dc(), L"Doc - App", rcAsked);
    ASSERT_EQ(pTheme->m_painted.size(), 1u);
    EXPECT_EQ(pTheme->m_painted[0].first, rcMoved);
    EXPECT_EQ(pTheme->m_painted[0].second, CString(L"Doc"));
}

// The caption's quick access rectangle ends 2 pixels and the theme's trailing extent past its last button
// (the second release's skins end 30 pixels short on the glass, so the rectangle reaches that far); the
// caption text starts there. Without quick access buttons the rectangle is empty and the text keeps the
// frame's place, or starts right of a round file button in the caption.
TEST_F(RibbonBar, TheCaptionTextStartsPastTheQuickAccessButtonsAndTheThemesTrailingExtent)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
        bool bGlass;
        int nTrailing;
    } rows[] = {
        {"2007 luna blue",
         [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }, false, 0},
        {"2007 luna blue on glass",
         [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }, true, 30},
        {"2010 blue on glass",
         [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2010_R2_Blue); }, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(r.make()));
        if (g_PaintManagerHolder.GetPaintManager()->IsHighContrast())
            GTEST_SKIP() << "the classic look in high contrast";
        Open();
        ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
        CInjectedComposition composition;
        composition.m_bEnabled = r.bGlass;
        CompositionScope scope(Bar(), composition);
        ASSERT_EQ(Bar().IsCaptionComposited(), r.bGlass);
        Relayout();
        int nLastRight = INT_MIN;
        for (int i = 0; i < Bar().GetQuickAccessButtonCount(true); ++i)
            if (CVzBarButton* pButton = Bar().GetQuickAccessButton(i, true); pButton->IsVisible())
                nLastRight = std::max(nLastRight, int(pButton->GetRect().right));
        ASSERT_NE(nLastRight, INT_MIN) << "no quick access button shown";
        const CRect rcQuick = Bar().GetCaptionQuickAccessRect();
        EXPECT_EQ(rcQuick.right, nLastRight + 2 + r.nTrailing);

        CRect rcWindow;
        m_pFrame->GetWindowRect(&rcWindow);
        CPoint ptQuickEnd(rcQuick.right, 0);
        Bar().ClientToScreen(&ptQuickEnd);
        const auto textLeft = [&](int nLeft) {
            RECT rc = {nLeft, 4, rcWindow.Width() - 20, 24};
            UINT nFlags = 0;
            Bar().QueryTextArea(rc, nFlags);
            return int(rc.left);
        };
        EXPECT_EQ(textLeft(2), ptQuickEnd.x - rcWindow.left) << "the text starts left of the buttons' end";
        EXPECT_EQ(textLeft(rcWindow.Width() / 2), rcWindow.Width() / 2) << "the text moved left";

        for (int i = 0; i < Bar().GetQuickAccessButtonCount(false); ++i)
            Bar().GetQuickAccessButton(i, false)->ModifyStyle(CVzBarButton::kStyleHidden, 0);
        Bar().AfterQuickAccessChange();
        Relayout();
        EXPECT_TRUE(Bar().GetCaptionQuickAccessRect().IsRectEmpty());
        // The round file button in the caption still keeps the text clear of it.
        int nExpectedLeft = 2;
        if (Bar().GetFileButton()->IsPlacedInCaption()) {
            CPoint ptFileEnd(Bar().GetFileButton()->GetRect().right, 0);
            Bar().ClientToScreen(&ptFileEnd);
            nExpectedLeft = ptFileEnd.x - rcWindow.left;
        }
        EXPECT_EQ(textLeft(2), nExpectedLeft) << "without quick access buttons";
        ribbon_test::CloseFrame(m_pFrame, kProfile);
        m_pFrame = nullptr;
        m_tree.reset();
    }
}

HRESULT WINAPI SystemComposes(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

// The frame finds the bar in its glass caption whenever the bar shares the caption, also while the bar
// itself sees no composition.
TEST_F(RibbonBar, TheFrameFindsTheBarInItsGlassCaptionWheneverTheBarSharesTheCaption)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    CVzNcFrameImpl& frame = *Bar().GetNcFrameImpl();
    WindowTest::CScopedValue<decltype(CVzDWM::m_pfnDwmIsCompositionEnabled)> composing(
        g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled, &SystemComposes);
    WindowTest::CScopedValue<BYTE> vista(
        g_PaintManagerHolder.m_nOsFlagsB,
        BYTE(g_PaintManagerHolder.m_nOsFlagsB | CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater));
    ASSERT_TRUE(frame.IsDwmCaptionMode());
    CInjectedComposition composition;
    CompositionScope scope(Bar(), composition);
    for (const bool bBarComposes : {true, false}) {
        composition.m_bEnabled = bBarComposes;
        EXPECT_EQ(Bar().IsCaptionComposited(), bBarComposes);
        EXPECT_TRUE(frame.IsBridgeInDwmCaption()) << (bBarComposes ? "composing" : "not composing");
    }
}

// The frame's non-client paint carries the bar's caption rows where the frame's client area starts and
// nothing of the page below them, nor of the rows the bar keeps behind the frame's top border and
// caption, nor of the caption's skins over the frame's edge around the bar; on the glass it carries
// nothing of the bar.
TEST_F(RibbonBar, TheFramesNonClientPaintCarriesTheBarsCaptionRowsAtItsClientAreaAndNothingOnTheGlass)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    const int nCaption = Bar().GetCaptionHeight(nullptr), nCaptionTop = Bar().GetCaptionRowTop();
    ASSERT_GT(nCaption, 0);
    ASSERT_GT(nCaptionTop, 0) << "the bar stands behind the frame's top rows";
    CRect rcWindow, rcBar;
    m_pFrame->GetWindowRect(&rcWindow);
    Bar().GetClientRect(&rcBar);
    CPoint ptClient(0, 0);
    m_pFrame->ClientToScreen(&ptClient);
    const CPoint ptOffset = ptClient - rcWindow.TopLeft();
    // The bar's own background: the caption rows over its page.
    PaintTest::Surface own(rcBar.Width(), rcBar.Height());
    Bar().PaintBarBackground(own.Dc());

    CInjectedComposition composition;
    CompositionScope scope(Bar(), composition);
    for (const bool bGlass : {false, true}) {
        composition.m_bEnabled = bGlass;
        ASSERT_EQ(Bar().IsCaptionComposited(), bGlass);
        PaintTest::Surface window(rcWindow.Width(), rcWindow.Height());
        const CRect rcFrameWindow(CPoint(0, 0), rcWindow.Size());
        const CRect rcFrameClient(ptOffset, rcBar.Size());
        Bar().PaintNcPart(window.Dc(), rcFrameWindow, rcFrameClient);
        EXPECT_EQ(window.Dc().GetViewportOrg(), CPoint(0, 0)) << "the viewport is moved back";
        int nCaptionDifferences = 0, nPaintedElsewhere = 0;
        for (int y = 0; y < window.Height(); ++y)
            for (int x = 0; x < window.Width(); ++x) {
                const CPoint pt(x - ptOffset.x, y - ptOffset.y);
                const bool bCaptionRow = pt.x >= 0 && pt.x < rcBar.Width() && pt.y >= 0 && pt.y < nCaption;
                // Within a shade: the skins the theme stretches from the frame's corner round alike only
                // where the same part of them lies inside the surface.
                if (bCaptionRow && !bGlass)
                    nCaptionDifferences +=
                        !PaintTest::IsNear(window.Pixel(x, y), own.Pixel(pt.x, pt.y + nCaptionTop), 2);
                else
                    nPaintedElsewhere += window.Pixel(x, y) != PaintTest::kBackground;
            }
        EXPECT_EQ(nCaptionDifferences, 0) << (bGlass ? "on the glass" : "themed frame");
        EXPECT_EQ(nPaintedElsewhere, 0) << (bGlass ? "on the glass" : "themed frame");
    }
}

TEST_F(RibbonBar, OnTheGlassTheCaptionTextEndsAtTheSystemsButtonsAndTheCaptionRowsStayClear)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    CInjectedComposition composition;
    CompositionScope scope(Bar(), composition);
    // On the glass the bar has its caption rows in its own top rows.
    Relayout();
    CRect rcFrame, rcFrameClient;
    m_pFrame->GetWindowRect(&rcFrame);
    m_pFrame->GetClientRect(&rcFrameClient);

    // Without the system's buttons the text spans the frame's client width right of the quick access
    // buttons; with them it ends where they start.
    const CRect rcWhole = Bar().CalcCompositedCaptionTextRect();
    EXPECT_EQ(rcWhole.right, rcFrameClient.Width());
    EXPECT_EQ(rcWhole.Height(), ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME));
    composition.m_rcButtons = {rcFrame.Width() - 110, 0, rcFrame.Width() - 8, 20};
    const CRect rcCut = Bar().CalcCompositedCaptionTextRect();
    CPoint ptButtons(rcFrame.left + rcFrame.Width() - 110, rcFrame.top);
    Bar().ScreenToClient(&ptButtons);
    EXPECT_EQ(rcCut.right, ptButtons.x) << "the text runs under the system's buttons";
    EXPECT_EQ(rcCut.left, rcWhole.left);
    m_pFrame->SetWindowText(L"");
    EXPECT_TRUE(Bar().CalcCompositedCaptionTextRect().IsRectEmpty()) << "a caption without text has a text rectangle";
    m_pFrame->SetWindowText(L"Ribbon frame");

    // The bar paints its caption rows as zero bits for the glass, and its body as ever.
    Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowTest::WaitForQuietDisplay();
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcBar, capture));
    const int nCaption = Bar().GetCaptionHeight(nullptr);
    // Away from the file button, the quick access buttons and the text.
    const int xProbe = rcBar.Width() - 4;
    EXPECT_EQ(capture.Pixel(xProbe, nCaption / 2), RGB(0, 0, 0)) << "the glass row was painted over";
    EXPECT_NE(capture.Pixel(xProbe, rcBar.Height() - 8), RGB(0, 0, 0)) << "the ribbon's body stayed unpainted";
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/bar_glass_caption_rows.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
}

// A theme change that leaves the caption off the glass gives the frame back the system's non-client
// rendering (only while composition is on), takes the glass out of its client area and repaints its
// frame; a caption that stays on the glass keeps all of that.
TEST_F(RibbonBar, AThemeChangeOffTheGlassGivesTheFrameItsOwnNonClientAreaBack)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    CInjectedComposition composition;
    CompositionScope scope(Bar(), composition);
    CVzNcFrameImpl* pFrame = Bar().GetNcFrameImpl();
    ASSERT_NE(pFrame, nullptr);
    const HWND hWndFrame = m_pFrame->m_hWnd;
    using Attribute = CInjectedComposition::Attribute;
    const struct
    {
        const char* name;
        bool bComposition, bGlassCaptionAllowed;
        std::vector<Attribute> attributes;
        bool bExtended;
    } rows[] = {
        {"without composition", false, true, {}, true},
        {"composition with a frame that keeps its caption off the glass",
         true,
         false,
         {{hWndFrame, DWMWA_NCRENDERING_POLICY, DWMNCRP_ENABLED}, {hWndFrame, DWMWA_ALLOW_NCPAINT, FALSE}},
         true},
        {"the caption on the glass", true, true, {}, false},
    };
    for (const auto& r : rows) {
        composition.m_bEnabled = r.bComposition;
        pFrame->m_nOptions = r.bGlassCaptionAllowed ? BYTE(pFrame->m_nOptions | CVzNcFrameImpl::kOptionDwmCaptionAllowed)
                                                    : BYTE(pFrame->m_nOptions & ~CVzNcFrameImpl::kOptionDwmCaptionAllowed);
        composition.m_attributes.clear();
        composition.m_extensions.clear();
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_Obsidian)) << r.name;
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(composition.m_attributes, r.attributes) << r.name;
        const bool bZeroMargins = std::any_of(composition.m_extensions.begin(), composition.m_extensions.end(),
                                              [&](const CInjectedComposition::Extension& e) {
                                                  return e.hWnd == hWndFrame && e.margins.cxLeftWidth == 0 &&
                                                         e.margins.cxRightWidth == 0 && e.margins.cyTopHeight == 0 &&
                                                         e.margins.cyBottomHeight == 0;
                                              });
        EXPECT_EQ(bZeroMargins, r.bExtended) << r.name << ": the glass taken out of the client area";
    }
}

// A theme that paints nothing of its own into the glass caption: what is there, the buttons painted.
class CBareGlassCaptionTheme : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    void PaintRibbonFrameCaption(CDC&, bool, int, bool, const RECT&, const CString&, CVzRibbonBar*, LPARAM) override {}
};

// On the glass a pixel with alpha 0 shows the glass whatever its colour: the quick access buttons in the
// caption must come out opaque where they paint and leave the glass alone elsewhere.
TEST_F(RibbonBar, OnTheGlassTheQuickAccessButtonsAreOpaqueOverTheGlass)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CBareGlassCaptionTheme));
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    CInjectedComposition composition;
    CompositionScope scope(Bar(), composition);
    Relayout();
    ASSERT_TRUE(Bar().IsCaptionComposited());
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    // As the bar paints on the glass: the page with its glass bit into zero bits.
    void* pBits = nullptr;
    const HBITMAP hBuffer = CreateDibSection32(nullptr, rcClient.Width(), rcClient.Height(), &pBits, true);
    ASSERT_TRUE(hBuffer && pBits);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBuffer);
    Bar().SetGlassPainting(true);
    Bar().DoPaint(&dc);
    Bar().SetGlassPainting(false);
    ::GdiFlush();
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    int nOpaque = 0, nColouredGlass = 0, nButtons = 0;
    for (int i = 0; i < Bar().GetQuickAccessButtonCount(true); ++i) {
        CRect rc = QuickAccess(i)->GetRect();
        if (!QuickAccess(i)->IsVisible() || rc.IsRectEmpty())
            continue;
        ++nButtons;
        rc.IntersectRect(rc, rcClient);
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const DWORD pixel = pPixels[size_t(y) * size_t(rcClient.Width()) + size_t(x)];
                nOpaque += (pixel >> 24) == 0xFF;
                nColouredGlass += (pixel >> 24) == 0 && (pixel & 0x00FFFFFF) != 0;
            }
    }
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hBuffer);
    ASSERT_GE(nButtons, 2) << "the quick access buttons in the caption";
    EXPECT_GT(nOpaque, 0) << "the buttons do not show on the glass";
    EXPECT_EQ(nColouredGlass, 0) << "pixels the buttons painted show the glass";
}

// The round button's fade on the glass: its looks are captured over black, and black becomes
// transparent, so the corners around the round face show the glass; elsewhere the looks stay opaque.
TEST_F(RibbonBar, OnTheGlassTheFileButtonsLooksAreCapturedOnATransparentBackground)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated()) << "the theme puts the ribbon into the caption";
    CVzRibbonButtonFile* pFile = Bar().GetFileButton();
    ASSERT_TRUE(pFile && pFile->IsPlacedInCaption()) << "the theme draws the round file button";
    CInjectedComposition composition;
    CompositionScope scope(Bar(), composition);
    const struct
    {
        const char* name;
        bool bGlass;
        BYTE nCornerAlpha;
    } rows[] = {{"on the glass", true, 0}, {"without composition", false, 255}};
    for (const auto& r : rows) {
        composition.m_bEnabled = r.bGlass;
        ASSERT_EQ(Bar().IsCaptionComposited(), r.bGlass) << r.name;
        // The glass gives the bar its own caption rows.
        Relayout();
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        const CRect rcFile = pFile->GetRect();
        // As the capture does it: the look rendered into a buffer over the bar's client area, then taken.
        CDC dc;
        CBitmap buffer;
        CDC screen;
        ASSERT_TRUE(screen.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr)) << r.name;
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen) &&
                    buffer.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height()))
            << r.name;
        CBitmap* pOld = dc.SelectObject(&buffer);
        dc.FillSolidRect(rcClient, RGB(0x20, 0x80, 0x20));
        pFile->RenderAnimationState(dc, rcFile, false, 0);
        CVzBitmap captured;
        ASSERT_TRUE(captured.AssignFromDcArea(dc.m_hDC, rcFile) && captured.Make32()) << r.name;
        dc.SelectObject(pOld);
        captured.SetAlphaInRect(CRect(CPoint(0, 0), rcFile.Size()), 255);
        pFile->OnAnimationStateCaptured(captured);
        BYTE nCorner = 0, nCentre = 0;
        captured.GetPixelColor(0, 0, &nCorner);
        captured.GetPixelColor(rcFile.Width() / 2, rcFile.Height() / 2, &nCentre);
        EXPECT_EQ(nCorner, r.nCornerAlpha) << r.name << ": the corner beside the round face";
        EXPECT_EQ(nCentre, 255) << r.name << ": the face";
    }
}

// The look's own file button skin is absent; a plain stand-in of its three frames gives the theme's place.
TEST_F(RibbonBar, Office2010PutsTheFileTabInTheTabRow)
{
    auto* pTheme = new CVzPaintManagerOffice2010_R2_Blue;
    ASSERT_TRUE(pTheme->m_bmpRibbonFrame.IsEmpty());
    ASSERT_TRUE(pTheme->m_bmpRibbonFrame.CreateFilled(RGB(206, 226, 250), SIZE{54, 3 * 25}));
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    Open();
    ASSERT_NE(Bar().GetFileButton(), nullptr);
    EXPECT_FALSE(Bar().GetFileButton()->IsPlacedInCaption());
    const CRect rcFile = Bar().GetFileButton()->GetRect(), rcTab = Bar().GetTabButton(0)->GetRect();
    EXPECT_LT(rcFile.top, rcTab.bottom);
    EXPECT_GT(rcFile.bottom, rcTab.top);
    EXPECT_GT(rcTab.left, rcFile.right);
    // The theme's place holds: its skin's width, 2 pixels in, on the tab row's bottom.
    ASSERT_FALSE(pTheme->m_bmpRibbonFrame.IsEmpty()) << "no file button skin";
    const int nTabRowBottom = Bar().GetCaptionRowTop() + Bar().GetCaptionHeight(nullptr) + Bar().GetTabRowHeight();
    EXPECT_EQ(rcFile.left, pTheme->ScaleForDpi(2, 0));
    EXPECT_EQ(rcFile.Width(), pTheme->ScaleForDpi(pTheme->m_bmpRibbonFrame.GetSize().cx, 0));
    EXPECT_EQ(rcFile.bottom, nTabRowBottom);
    // The quick access buttons sit in the caption from the theme's place, right of the frame's icon,
    // and the caption text follows them.
    const int nCaption = Bar().GetCaptionHeight(nullptr);
    ASSERT_GT(nCaption, 0) << "the bar shares the frame's caption";
    ASSERT_FALSE(Bar().GetCaptionQuickAccessRect().IsRectEmpty()) << "no quick access buttons in the caption";
    EXPECT_EQ(Bar().GetCaptionQuickAccessRect().left, g_PaintManagerHolder.GetPaintManager()->GetRibbonQuickAccessLeft(&Bar()));
    for (int i = 0; i < Bar().GetQuickAccessButtonCount(true); ++i) {
        const CRect rc = QuickAccess(i)->GetRect();
        if (!QuickAccess(i)->IsVisible())
            continue;
        EXPECT_GE(rc.top, Bar().GetCaptionRowTop()) << "quick access button " << i;
        EXPECT_LE(rc.bottom, Bar().GetCaptionRowTop() + nCaption)
            << "quick access button " << i << " reaches into the tab row";
    }
    RECT rcIcon = {};
    EXPECT_TRUE(Bar().QueryIconArea(rcIcon)) << "the frame shows its icon beside the quick access buttons";
    CRect rcText = Bar().GetCaptionTextRect();
    CPoint ptQuickAccessEnd(Bar().GetCaptionQuickAccessRect().right, 0);
    Bar().ClientToScreen(&ptQuickAccessEnd);
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    EXPECT_GE(rcText.left, ptQuickAccessEnd.x - rcWindow.left) << "the caption text runs under the buttons";
    WritePicture("office2010");
    Click(Bar().GetFileButton());
    ASSERT_NE(CVzPopupMenuWnd::stat_GetTrackedMenu(), nullptr);
    WritePicture("file_menu_office2010");
}

} // namespace

// The ribbon walks no menus: a menu's next and previous requests to the frame pass the page's hook;
// the frame's customize-site query is answered with the ribbon's own site.
TEST_F(RibbonBar, TheFramesMenuNeighbourRequestsPassTheRibbonAndItsSiteQueryFindsTheRibbonsSite)
{
    Open();
    m_pFrame->SendMessage(CVzPopupMenuWnd::g_nMsgPopupNext);
    m_pFrame->SendMessage(CVzPopupMenuWnd::g_nMsgPopupPrev);
    EXPECT_EQ(m_pFrame->m_nMenuNeighbourRequests, 2);
    CVzCustomizeSite* pSite = nullptr;
    EXPECT_EQ(m_pFrame->SendMessage(CVzCustomizeSite::g_nMsgQueryCustomizeSite, WPARAM(&pSite)), 1);
    EXPECT_EQ(pSite, &Bar().GetCustomizeSite());
}

// Alt typed in another top-level window of the application, whose keys the message loop also hands
// the main frame, leaves the ribbon in the frame's caption without key tips.
TEST_F(RibbonBar, AltInAnotherWindowShowsNoKeyTips)
{
    Open();
    ASSERT_TRUE(Bar().IsCaptionIntegrated());
    // The application's message loop, with the frame as its main window.
    CWinThread thread;
    thread.m_pMainWnd = m_pFrame;
    CWinThread*& pCurrent = AfxGetModuleThreadState()->m_pCurrentWinThread;
    ASSERT_EQ(pCurrent, nullptr);
    pCurrent = &thread;
    struct ThreadEnd
    {
        CWinThread*& pCurrent;
        ~ThreadEnd() { pCurrent = nullptr; }
    } threadEnd{pCurrent};
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               CRect(rcFrame.left, rcFrame.bottom + 10, rcFrame.left + 200, rcFrame.bottom + 90),
                               nullptr, 0));
    ASSERT_TRUE(WindowTest::Activate(other.m_hWnd)) << "the other window did not become active";
    other.SetFocus();
    WindowTest::SendKeys({{VK_MENU, true}, {VK_MENU, false}});
    EXPECT_FALSE(Bar().IsKeyTipMode());
    other.DestroyWindow();
    WindowTest::PumpUntilIdle();
}
