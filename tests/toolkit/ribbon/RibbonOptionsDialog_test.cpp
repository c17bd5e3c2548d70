// The ribbon options dialog with its quick access toolbar page, on a ribbon bar: opening on the
// requested page, the page's actions on its working list (a table of steps with the lists and button
// states after each), a failed copy leaving the lists as they were, OK, Cancel and Reset driven by real
// clicks, toolbar entries the list cannot show, the placement check box, pictures of the dialog,
// and the templates' layouts at 96 and 144 DPI.
// The toolbox's node members share names with the message crackers the message box driver brings.
#include "toolkit/ribbon/options/VzRibbonOptionsDialog.h"
#include "toolkit/ribbon/options/VzRibbonOptionsPageCustomizeQATB.h"

#include "tests/TestPaths.h"
#include "tests/support/DialogLayoutCheck.h"
#include "tests/support/PngWriter.h"
#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/ribbon/res/RibbonResources.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

#include <algorithm>
#include <string>
#include <vector>

// A node whose copies fail to load while the switch is on.
class CUncopyableNode : public CVzRibbonNode
{
    DECLARE_SERIAL(CUncopyableNode)
public:
    using CVzRibbonNode::CVzRibbonNode;
    static bool g_bFailCopies;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading() && g_bFailCopies)
            AfxThrowArchiveException(CArchiveException::genericException);
        CVzRibbonNode::Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CUncopyableNode, CVzRibbonNode, 1)
bool CUncopyableNode::g_bFailCopies = false;

// A command the lists show while it is one of the ribbon's, but not once it is a user-added copy.
class CUnlistedCopyNode : public CVzRibbonNode
{
    DECLARE_SERIAL(CUnlistedCopyNode)
public:
    using CVzRibbonNode::CVzRibbonNode;
    bool QueryDisplayTextAndIcon(LPCTSTR lpszProfileName, CVzCustomizeSite* pSite, const CVzCmdItem* pCmdItem,
                                 CString& strText, CVzCmdIcon* pIcon, int nWidth, int nHeight) override
    {
        return !stat_IsUserQuickAccess(this) &&
               CVzRibbonNode::QueryDisplayTextAndIcon(lpszProfileName, pSite, pCmdItem, strText, pIcon, nWidth, nHeight);
    }
};
IMPLEMENT_SERIAL(CUnlistedCopyNode, CVzRibbonNode, 1)

namespace ribbon_test {
namespace {


std::vector<int> ListIds(const CVzCustomizeCommandListBox& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetNode(i) ? int(list.GetNode(i)->GetCmdID(false)) : 0);
    return ids;
}

std::vector<int> NodeIds(const CVzCustomizeCmdTreeNode& parent)
{
    std::vector<int> ids;
    for (INT_PTR i = 0; i < parent.GetNodeCount(); ++i)
        ids.push_back(int(parent.GetNodeAt(i)->GetCmdID(false)));
    return ids;
}

void RealClick(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(rc);
    const CPoint pt = rc.CenterPoint();
    WindowTest::SendMouse(pt);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

class RibbonOptions : public RibbonFrameTest
{
protected:
    void TearDown() override
    {
        CloseDialog();
        CUncopyableNode::g_bFailCopies = false;
        RibbonFrameTest::TearDown();
    }
    // The dialog made modeless over the frame, as the modal one initialises.
    bool OpenDialog(UINT nInitialPageId = 0)
    {
        m_pDialog = std::make_unique<CVzRibbonOptionsDialog>(nInitialPageId, &Bar(), m_pFrame);
        m_pDialog->m_strPlacementSection.Empty();
        const bool bOpen = m_pDialog->Create(kIddRibbonOptions, m_pFrame) && m_pDialog->IsWindowVisible();
        WindowTest::PumpUntilIdle();
        return bOpen;
    }
    void CloseDialog()
    {
        if (m_pDialog && m_pDialog->m_hWnd)
            m_pDialog->DestroyWindow();
        m_pDialog.reset();
        WindowTest::PumpUntilIdle();
    }
    CVzRibbonOptionsPageCustomizeQATB& QatbPage() { return *DYNAMIC_DOWNCAST(CVzRibbonOptionsPageCustomizeQATB, m_pDialog->GetDlgItem(int(kIddRibbonOptionsCustomizeQATB))); }
    void WritePicture(CWnd& wnd, const std::string& name)
    {
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(wnd.m_hWnd, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/options_" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    }

    std::unique_ptr<CVzRibbonOptionsDialog> m_pDialog;
};

TEST_F(RibbonOptions, OpensOnTheQuickAccessPageWithWhatTheToolbarShows)
{
    Open();
    // Undo hidden on the ribbon: the page lists what the toolbar shows.
    Bar().GetQuickAccessButton(1, false)->ModifyStyle(CVzBarButton::kStyleHidden);
    for (const UINT nInitial : {0u, UINT(kIddRibbonOptionsCustomizeQATB), 12345u}) {
        SCOPED_TRACE(nInitial);
        ASSERT_TRUE(OpenDialog(nInitial));
        CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_FALSE(m_pDialog->m_wndPlaceholder.IsWindowVisible());
        EXPECT_EQ(m_pDialog->GetTabs().FindPage(&page), 0);
        EXPECT_EQ(page.GetPageCaption(), CString(L"Customize"));
        EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 902}));
        std::vector<CString> sources;
        for (int i = 0; i < page.m_wndSource.GetCount(); ++i) {
            CString strText;
            page.m_wndSource.GetLBText(i, strText);
            sources.push_back(strText);
        }
        EXPECT_EQ(sources, (std::vector<CString>{L"Home Tab", L"Insert Tab", L"File", L"All commands"}));
        // The group on the tab page comes first: it may go on the toolbar too.
        EXPECT_EQ(ListIds(page.m_wndCommands), (std::vector<int>{100, 101, 102, 103}));
        EXPECT_EQ(page.m_wndBelow.GetCheck(), BST_UNCHECKED);
        // Both lists as the template gives them: no tab stop, heights in whole items.
        for (CWnd* pList : {static_cast<CWnd*>(&page.m_wndCommands), static_cast<CWnd*>(&page.m_wndToolbar)}) {
            const DWORD dwStyle = pList->GetStyle();
            EXPECT_EQ(dwStyle & (LBS_NOINTEGRALHEIGHT | WS_TABSTOP), 0u) << std::hex << dwStyle;
            EXPECT_EQ(dwStyle & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY),
                      DWORD(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY));
        }
        if (nInitial == 0) {
            WritePicture(*m_pDialog, "customize_page");
            // The dialog shrinks only a little.
            CRect rcWindow;
            m_pDialog->GetWindowRect(rcWindow);
            MINMAXINFO info = {};
            m_pDialog->SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&info));
            EXPECT_EQ(info.ptMinTrackSize.x, ::MulDiv(rcWindow.Width(), 5, 6));
            EXPECT_EQ(info.ptMinTrackSize.y, ::MulDiv(rcWindow.Height(), 7, 8));
        }
        CloseDialog();
    }
}

// A command list with items never erases by itself: its paints go through a buffer, so an erase would
// only flicker.
TEST_F(RibbonOptions, ACommandListWithItemsLeavesTheEraseToItsBufferedPaint)
{
    Open();
    ASSERT_TRUE(OpenDialog(0));
    CVzRibbonOptionsPage::CSimpleCommandsListBox& list = QatbPage().m_wndCommands;
    ASSERT_GT(list.GetCount(), 0);
    CClientDC dcScreen(&list);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 8, 8));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    constexpr COLORREF kMark = RGB(255, 0, 255);
    dc.FillSolidRect(0, 0, 8, 8, kMark);
    EXPECT_EQ(list.SendMessage(WM_ERASEBKGND, WPARAM(dc.GetSafeHdc())), 0);
    EXPECT_EQ(dc.GetPixel(2, 2), kMark) << "the list erased its background";
    dc.SelectObject(pOld);
    CloseDialog();
}

TEST_F(RibbonOptions, PageActionsEditTheWorkingListOnly)
{
    Open();
    ASSERT_TRUE(OpenDialog());
    CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
    enum Action { kSource, kCommand, kToolbar, kAdd, kRemove, kUp, kDown };
    struct Step
    {
        const char* pszStep;
        Action action;
        int nArg;
        std::vector<int> toolbar;
        int nSelected;
        // Add, Remove, Up, Down, Reset enabled.
        std::vector<bool> buttons;
    };
    const Step steps[] = {
        {"the page opens", kToolbar, 0, {900, 901, 902}, 0, {true, true, false, true, false}},
        {"add after the second", kToolbar, 1, {900, 901, 902}, 1, {true, true, true, true, false}},
        {"paste, after its group", kCommand, 1, {900, 901, 902}, 1, {true, true, true, true, false}},
        {"", kAdd, 0, {900, 901, 101, 902}, 2, {false, true, true, true, true}},
        {"a command listed once", kAdd, 0, {900, 901, 101, 902}, 2, {false, true, true, true, true}},
        {"up", kUp, 0, {900, 101, 901, 902}, 1, {false, true, true, true, true}},
        {"down and back", kDown, 0, {900, 901, 101, 902}, 2, {false, true, true, true, true}},
        {"removing restores the defaults", kRemove, 0, {900, 901, 902}, 2, {true, true, true, false, false}},
        {"nothing above the first", kToolbar, 0, {900, 901, 902}, 0, {true, true, false, true, false}},
        {"", kUp, 0, {900, 901, 902}, 0, {true, true, false, true, false}},
        {"removing the last selects the new last", kToolbar, 2, {900, 901, 902}, 2, {true, true, true, false, false}},
        {"", kRemove, 0, {900, 901}, 1, {true, true, true, false, true}},
        {"no selection appends", kToolbar, -1, {900, 901}, -1, {true, false, false, false, true}},
        {"", kAdd, 0, {900, 901, 101}, 2, {false, true, true, false, true}},
        {"all commands", kSource, 3, {900, 901, 101}, 2, {true, true, true, false, true}},
        {"the file menu's command", kCommand, 0, {900, 901, 101}, 2, {true, true, true, false, true}},
        {"", kAdd, 0, {900, 901, 101, 501}, 3, {false, true, true, false, true}},
        {"insert tab", kSource, 1, {900, 901, 101, 501}, 3, {true, true, true, false, true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszStep);
        switch (step.action) {
        case kSource:
            page.m_wndSource.SetCurSel(step.nArg);
            page.OnCommandSourceChanged();
            break;
        case kCommand:
            page.m_wndCommands.SetCurSel(step.nArg);
            page.OnListSelectionChanged();
            break;
        case kToolbar:
            page.m_wndToolbar.SetCurSel(step.nArg);
            page.OnListSelectionChanged();
            break;
        case kAdd:
            page.OnAdd();
            break;
        case kRemove:
            page.OnRemove();
            break;
        case kUp:
            page.OnMoveUp();
            break;
        case kDown:
            page.OnMoveDown();
            break;
        }
        EXPECT_EQ(ListIds(page.m_wndToolbar), step.toolbar);
        EXPECT_EQ(NodeIds(*page.GetWorkingList()), step.toolbar);
        EXPECT_EQ(page.m_wndToolbar.GetCurSel(), step.nSelected);
        const std::vector<bool> buttons = {page.m_wndAdd.IsWindowEnabled() != FALSE, page.m_wndRemove.IsWindowEnabled() != FALSE,
                                           page.m_wndUp.IsWindowEnabled() != FALSE, page.m_wndDown.IsWindowEnabled() != FALSE,
                                           page.m_wndReset.IsWindowEnabled() != FALSE};
        EXPECT_EQ(buttons, step.buttons);
    }
    EXPECT_EQ(ListIds(page.m_wndCommands), (std::vector<int>{200, 201}));
    // Added nodes are small user-added buttons; the ribbon has not changed.
    const auto* pAdded = DYNAMIC_DOWNCAST(CVzRibbonNode, page.GetWorkingList()->GetNodeAt(2));
    ASSERT_NE(pAdded, nullptr);
    EXPECT_TRUE(pAdded->GetStyle() & CVzRibbonNode::kStyleUserQuickAccess);
    EXPECT_EQ(pAdded->GetRuleList().GetSize(), 1);
    EXPECT_EQ(pAdded->GetRuleList()[0], CVzRibbonBar::kQuickAccessRule);
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, 901, 902}));
    WritePicture(*m_pDialog, "customize_page_edited");
}

// The tree's commands become the frame's: every node with an id is registered in the frame's profile
// with its text on one line and its own icon.
TEST_F(RibbonOptions, TheRibbonRegistersItsTreesCommandsWithTheirTextsAndIcons)
{
    Open();
    CVzCustomizeCmdTreeNode* pClipboard = m_tree->root.FindNodeByIdDeep(100);
    ASSERT_NE(pClipboard, nullptr);
    auto* pPainter = new CVzRibbonNode(104, 104, pClipboard, 0, L"Format\nPainter");
    pPainter->GetIcon().CreateRoundBulletIcon(g_PaintManagerHolder.GetPaintManager(), RGB(200, 0, 0),
                                              RGB(255, 255, 255), 16, 16);
    Bar().SetButtonsFromNode(nullptr);
    Bar().SetButtonsFromNode(&m_tree->root);
    const struct
    {
        UINT nCmdId;
        LPCTSTR lpszText;
    } rows[] = {{10, L"Home"}, {20, L"Insert"}, {100, L"Clipboard"}, {101, L"Paste"}, {104, L"Format Painter"}};
    for (const auto& row : rows) {
        const CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(kProfile, row.nCmdId);
        ASSERT_NE(pItem, nullptr) << row.nCmdId;
        EXPECT_EQ(pItem->m_sToolbarText, CString(row.lpszText)) << row.nCmdId;
    }
    const CVzCmdIcon* pIcon = g_CmdManager->CmdGetIconPtr(kProfile, 104);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FALSE(pIcon->IsEmpty());
}

// The customize dialog's categories hold the tree's commands: no tab, group, nested group or dialog
// launcher. The quick access page offers the groups placed on a tab page as well, which may go
// on the toolbar, but no nested group, launcher or tab.
TEST_F(RibbonOptions, TheListsOfferTheCommandsAndTheQuickAccessPageTheGroupsOnATabPage)
{
    Open();
    CVzCustomizeCmdTreeNode* pClipboard = m_tree->root.FindNodeByIdDeep(100);
    ASSERT_NE(pClipboard, nullptr);
    new CVzRibbonNodeDialogLauncher(105, pClipboard);
    new CVzRibbonNode(111, 111, new CVzRibbonNodeGroup(110, pClipboard, 0, L"More"), 0, L"Paste Special");
    Bar().SetButtonsFromNode(nullptr);
    Bar().SetButtonsFromNode(&m_tree->root);
    const auto categoryIds = [this](LPCTSTR lpszName) {
        const CVzCustomizeCmdTreeNode* pTree = Bar().GetCustomizeSite().FindCategoryTree(lpszName);
        return pTree ? NodeIds(*pTree) : std::vector<int>{-1};
    };
    EXPECT_EQ(categoryIds(L"Home Tab"), (std::vector<int>{101, 102, 103, 111}));
    EXPECT_EQ(categoryIds(L"Insert Tab"), (std::vector<int>{201}));
    // Every command sorted by its text; the tree's tabs, groups and launcher are no commands of their own.
    EXPECT_EQ(categoryIds(L"All commands"), (std::vector<int>{103, 102, 501, 101, 111, 902, 900, 201, 901}));
    ASSERT_TRUE(OpenDialog());
    EXPECT_EQ(ListIds(QatbPage().m_wndCommands), (std::vector<int>{100, 101, 102, 103, 111}));
    WritePicture(*m_pDialog, "customize_page_nested");
}

// A group added from the quick access page sits on the toolbar as one button that drops its commands down.
// Without an icon the button shows the group's text: a button with neither icon nor text would be blank.
TEST_F(RibbonOptions, AGroupWithoutAnIconOnTheQuickAccessToolbarShowsItsTextNotABlankButtonAndDropsDown)
{
    Open();
    ASSERT_TRUE(OpenDialog());
    ASSERT_EQ(ListIds(QatbPage().m_wndCommands).front(), 100);
    QatbPage().m_wndCommands.SetCurSel(0);
    QatbPage().OnListSelectionChanged();
    RealClick(QatbPage().m_wndAdd);
    RealClick(m_pDialog->m_wndOk);
    CloseDialog();
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{-900, -901, -902, 900, 100, 901, 902}));
    CVzBarButton* pGroup = Bar().GetQuickAccessButton(4, false);
    ASSERT_TRUE(pGroup->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup)));
    CRect rc = pGroup->GetRect();
    Bar().ClientToScreen(&rc);
    // The group has no icon: its button shows the text it was measured around.
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
    int nTextPixels = 0;
    for (int y = 0; y < capture.nHeight; ++y)
        for (int x = 0; x < capture.nWidth; ++x) {
            const COLORREF clr = capture.Pixel(x, y);
            nTextPixels += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 300;
        }
    EXPECT_GT(nTextPixels, 20) << "the group's button shows nothing";
    WindowTest::SendMouse(rc.CenterPoint());
    WindowTest::SendMouse(rc.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(rc.CenterPoint(), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    CVzRibbonPopupMenuWnd* pPopup = Bar().GetGroupPopup();
    ASSERT_TRUE(pPopup && pPopup->IsAlive()) << "the group dropped nothing down";
    WritePicture(*m_pFrame, "group_on_quick_access_dropped_down");
    std::vector<int> shown;
    for (int i = 0; i < pPopup->GetPage().GetButtonCount(); ++i)
        shown.push_back(int(pPopup->GetPage().GetButton(i)->GetCmdID(false)));
    EXPECT_EQ(shown, (std::vector<int>{101, 102, 103, 100}));
}

TEST_F(RibbonOptions, AMoveWhoseCopyFailsLeavesBothListsAsTheyWere)
{
    Open();
    new CUncopyableNode(103, 103, m_tree->pQuick, 0, L"Copy");
    Bar().SetButtonsFromNode(nullptr);
    Bar().SetButtonsFromNode(&m_tree->root);
    ASSERT_TRUE(OpenDialog());
    CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
    ASSERT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 902, 103}));
    CUncopyableNode::g_bFailCopies = true;
    page.m_wndToolbar.SetCurSel(3);
    page.OnMoveUp();
    EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 902, 103}));
    EXPECT_EQ(NodeIds(*page.GetWorkingList()), (std::vector<int>{900, 901, 902, 103}));
    EXPECT_EQ(page.m_wndToolbar.GetCurSel(), 3);
    CUncopyableNode::g_bFailCopies = false;
    page.OnMoveUp();
    EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 103, 902}));
    EXPECT_EQ(NodeIds(*page.GetWorkingList()), (std::vector<int>{900, 901, 103, 902}));
}

// A group without a command id, put on the quick access toolbar by the ribbon's "Add to Quick Access
// Toolbar", is a toolbar entry the page's list cannot show: Remove and the moves act on the command
// selected in the list, and OK keeps that entry on the toolbar.
TEST_F(RibbonOptions, AToolbarEntryTheListCannotShowLeavesRemoveAndMoveOnTheSelectedCommand)
{
    Open();
    auto* pHome = m_tree->root.FindNodeByIdDeep(10);
    ASSERT_NE(pHome, nullptr);
    auto* pMisc = new CVzRibbonNodeGroup(0, pHome, 0, L"Misc");
    new CVzRibbonNode(201, 201, pMisc, 0, L"Table");
    Bar().SetButtonsFromNode(nullptr);
    Bar().SetButtonsFromNode(&m_tree->root);
    CVzBarButton* pMiscButton = nullptr;
    for (int i = 0; i < Bar().GetButtonCount(); ++i)
        if (Bar().GetButton(i)->GetCmdNode() == pMisc)
            pMiscButton = Bar().GetButton(i);
    ASSERT_NE(pMiscButton, nullptr);
    for (CVzBarButton* pButton : {pMiscButton, ButtonOf(102)}) {
        Bar().SetContextButtonIndex(Bar().FindButtonIndex(pButton));
        Bar().SendMessage(WM_COMMAND, ID_VZ_RIBBON_QATB_ADD);
        WindowTest::PumpUntilIdle();
    }
    ASSERT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, 901, 902, 0, 102}));

    ASSERT_TRUE(OpenDialog());
    CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
    EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 902, 102}));
    // Cut chosen with the mouse, moved up, down again and removed by clicks on the page's buttons.
    CRect rcItem;
    ASSERT_NE(page.m_wndToolbar.GetItemRect(3, rcItem), LB_ERR);
    page.m_wndToolbar.ClientToScreen(rcItem);
    WindowTest::SendMouse(rcItem.CenterPoint());
    WindowTest::SendMouse(rcItem.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(rcItem.CenterPoint(), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(page.m_wndToolbar.GetCurSel(), 3);
    RealClick(page.m_wndUp);
    EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 102, 902}));
    EXPECT_EQ(NodeIds(*page.GetWorkingList()), (std::vector<int>{900, 901, 102, 902, 0}));
    EXPECT_EQ(page.m_wndToolbar.GetCurSel(), 2);
    WritePicture(*m_pDialog, "customize_page_moved_past_an_unlisted_entry");
    // Down again: right after the command below it.
    RealClick(page.m_wndDown);
    EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 902, 102}));
    EXPECT_EQ(NodeIds(*page.GetWorkingList()), (std::vector<int>{900, 901, 902, 102, 0}));
    EXPECT_EQ(page.m_wndToolbar.GetCurSel(), 3);
    RealClick(page.m_wndRemove);
    EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 902}));
    EXPECT_EQ(NodeIds(*page.GetWorkingList()), (std::vector<int>{900, 901, 902, 0}));
    RealClick(m_pDialog->m_wndOk);
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{-900, -901, -902, 900, 901, 902, 0}));
}

// A command whose toolbar entry the list refuses is not added to the working list either.
TEST_F(RibbonOptions, ACommandTheToolbarListRefusesIsNotAdded)
{
    Open();
    new CUnlistedCopyNode(103, 103, m_tree->root.FindNodeByIdDeep(100), 0, L"Copy");
    Bar().SetButtonsFromNode(nullptr);
    Bar().SetButtonsFromNode(&m_tree->root);
    ASSERT_TRUE(OpenDialog());
    CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
    const std::vector<int> commands = ListIds(page.m_wndCommands);
    const auto it = std::find(commands.rbegin(), commands.rend(), 103);
    ASSERT_NE(it, commands.rend());
    page.m_wndCommands.SetCurSel(int(commands.rend() - it) - 1);
    page.OnListSelectionChanged();
    page.m_wndToolbar.SetCurSel(0);
    RealClick(page.m_wndAdd);
    EXPECT_EQ(ListIds(page.m_wndToolbar), (std::vector<int>{900, 901, 902}));
    EXPECT_EQ(NodeIds(*page.GetWorkingList()), (std::vector<int>{900, 901, 902}));
    RealClick(m_pDialog->m_wndOk);
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, 901, 902}));
}

TEST_F(RibbonOptions, OkPutsTheWorkingListOnTheToolbarAndCancelChangesNothing)
{
    Open();
    ASSERT_TRUE(OpenDialog());
    // Cut (after the Clipboard group and Paste) added by a real click on Add, then Cancel: nothing changes.
    QatbPage().m_wndCommands.SetCurSel(2);
    QatbPage().OnListSelectionChanged();
    RealClick(QatbPage().m_wndAdd);
    ASSERT_EQ(ListIds(QatbPage().m_wndToolbar), (std::vector<int>{900, 102, 901, 902}));
    RealClick(m_pDialog->m_wndCancel);
    EXPECT_FALSE(m_pDialog->IsWindowVisible());
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, 901, 902}));
    CloseDialog();

    // The same with OK: the defaults hide behind the working list's user-added buttons.
    ASSERT_TRUE(OpenDialog());
    QatbPage().m_wndCommands.SetCurSel(2);
    QatbPage().OnListSelectionChanged();
    RealClick(QatbPage().m_wndAdd);
    RealClick(m_pDialog->m_wndOk);
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{-900, -901, -902, 900, 102, 901, 902}));
    const CVzBarButton* pLast = Bar().GetQuickAccessButton(Bar().GetQuickAccessButtonCount(false) - 1, false);
    EXPECT_TRUE(pLast->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)));
    CloseDialog();

    // Opened again, the page lists what the toolbar shows; OK without a change re-creates them.
    ASSERT_TRUE(OpenDialog());
    EXPECT_EQ(ListIds(QatbPage().m_wndToolbar), (std::vector<int>{900, 102, 901, 902}));
    RealClick(m_pDialog->m_wndOk);
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{-900, -901, -902, 900, 102, 901, 902}));
    EXPECT_EQ(m_tree->pQuick->GetNodeCount(), 7);
    CloseDialog();

    // Reset, answered yes, and OK: the defaults are back and every user-added button is gone.
    ASSERT_TRUE(OpenDialog());
    msgbox_test::CMsgBoxDriver driver({[](CVzMsgBox& box) { msgbox_test::PostClick(box, IDYES); }});
    RealClick(QatbPage().m_wndReset);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(driver.BoxesShown(), 1);
    EXPECT_EQ(ListIds(QatbPage().m_wndToolbar), (std::vector<int>{900, 901, 902}));
    EXPECT_FALSE(QatbPage().m_wndReset.IsWindowEnabled());
    RealClick(m_pDialog->m_wndOk);
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, 901, 902}));
    EXPECT_EQ(m_tree->pQuick->GetNodeCount(), 3);
}

TEST_F(RibbonOptions, TheCheckBoxPlacesTheToolbarOnOk)
{
    Open();
    ASSERT_TRUE(OpenDialog());
    RealClick(QatbPage().m_wndBelow);
    EXPECT_EQ(QatbPage().m_wndBelow.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(Bar().IsQuickAccessToolbarAbove());
    RealClick(m_pDialog->m_wndOk);
    EXPECT_FALSE(Bar().IsQuickAccessToolbarAbove());
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, 901, 902}));
    CloseDialog();
    ASSERT_TRUE(OpenDialog());
    EXPECT_EQ(QatbPage().m_wndBelow.GetCheck(), BST_CHECKED);
    RealClick(QatbPage().m_wndBelow);
    RealClick(m_pDialog->m_wndOk);
    EXPECT_TRUE(Bar().IsQuickAccessToolbarAbove());
}

// A theme that paints option pages in its own style but leaves their background to its colour.
class CThemedOptionsPages : public CVzPaintManagerOffice2007_R2_LunaBlue
{
public:
    bool IsRibbonOptionsPageThemed() const override { return true; }
    bool PaintWindowBackground(bool, CDC&, CWnd*, LPARAM) override { return false; }
};

TEST_F(RibbonOptions, AThemeThatPaintsOptionPagesFillsThemWithItsBackgroundColour)
{
    Open();
    ASSERT_TRUE(OpenDialog());
    CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
    CRect rcClient;
    page.GetClientRect(rcClient);
    const auto Corner = [&] {
        CClientDC dcWindow(&page);
        CDC dc;
        dc.CreateCompatibleDC(&dcWindow);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcWindow, rcClient.Width(), rcClient.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        page.PaintPageBackground(dc, rcClient);
        const COLORREF clr = dc.GetPixel(rcClient.right - 2, rcClient.bottom - 2);
        dc.SelectObject(pOld);
        return clr;
    };
    EXPECT_EQ(Corner(), RGB(255, 255, 255)) << "the page's own white";
    auto* pTheme = new CThemedOptionsPages;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    WindowTest::PumpUntilIdle();
    const COLORREF clrTheme = pTheme->ColorByIndex(1000, &page);
    ASSERT_NE(clrTheme, RGB(255, 255, 255));
    EXPECT_EQ(Corner(), clrTheme);
}

TEST_F(RibbonOptions, TheControlsTakeThePagesColoursOnlyWhereTheThemeLeavesOptionPagesToThePage)
{
    Open();
    const struct
    {
        const char* name;
        CVzPaintManager* pTheme;
        bool bPageColours;
    } rows[] = {{"a theme that leaves pages to the page", new CVzPaintManagerOffice2007_R2_LunaBlue, true},
                {"a theme that paints option pages", new CThemedOptionsPages, false}};
    for (const auto& row : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(row.pTheme)) << row.name;
        ASSERT_TRUE(OpenDialog()) << row.name;
        CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
        const COLORREF clrBack = row.bPageColours ? page.m_clrPageBackground : COLORREF(-1);
        const COLORREF clrText = row.bPageColours ? page.m_clrHeaderText : COLORREF(-1);
        for (const CVzLabel* pLabel : {static_cast<const CVzLabel*>(&page.m_wndSourceLabel),
                                       static_cast<const CVzLabel*>(&page.m_wndTargetLabel),
                                       static_cast<const CVzLabel*>(&page.m_wndKeysLabel)}) {
            EXPECT_EQ(pLabel->GetBackgroundColor(), clrBack) << row.name << ": label " << pLabel->GetDlgCtrlID();
            EXPECT_EQ(pLabel->GetTextColor(true), clrText) << row.name << ": label " << pLabel->GetDlgCtrlID();
        }
        for (const CVzButton* pButton :
             {static_cast<const CVzButton*>(&page.m_wndBelow), static_cast<const CVzButton*>(&page.m_wndAdd),
              static_cast<const CVzButton*>(&page.m_wndRemove), static_cast<const CVzButton*>(&page.m_wndReset),
              static_cast<const CVzButton*>(&page.m_wndModify), static_cast<const CVzButton*>(&page.m_wndKeyboard)})
            EXPECT_EQ(pButton->GetBackgroundColor(), clrBack) << row.name << ": button " << pButton->GetDlgCtrlID();
        for (const COLORREF clr : {page.m_wndBelow.GetTextColorNormal(), page.m_wndBelow.GetTextColorDisabled(),
                                   page.m_wndBelow.GetTextColorHover(), page.m_wndBelow.GetTextColorPressed()})
            EXPECT_EQ(clr, clrText) << row.name << ": the check box's text";
        CloseDialog();
    }
}

TEST_F(RibbonOptions, APagesButtonShowsThePageRoundItWhereTheThemeLeavesOptionPagesToThePage)
{
    Open();
    ASSERT_TRUE(OpenDialog());
    CVzRibbonOptionsPageCustomizeQATB& page = QatbPage();
    CVzButton& button = page.m_wndReset;
    // Without the page's colour the page gave it at the start, the button's own request for a transparent
    // background is what shows.
    button.SetBackgroundColor(COLORREF(-1));
    // The button as the screen shows it over a page of the colour given (set after the buttons were made).
    const auto Print = [&](COLORREF clrPage) {
        page.m_clrPageBackground = clrPage;
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureScreen(button.m_hWnd, capture));
        return capture.pixels;
    };
    // The pixels where the page shows through follow the page's colour.
    const auto PageShows = [&] {
        const std::vector<DWORD> white = Print(RGB(255, 255, 255)), green = Print(RGB(0x30, 0xA0, 0x60));
        int nDiffer = 0;
        for (size_t i = 0; i < white.size(); ++i)
            nDiffer += white[i] != green[i];
        return nDiffer;
    };
    // The look whose buttons leave a transparent background unfilled.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP));
    WindowTest::PumpUntilIdle();
    EXPECT_GT(PageShows(), 0) << "the page shows nowhere round the button";
    WritePicture(*m_pDialog, "customize_page_xp");
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CThemedOptionsPages));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(PageShows(), 0) << "a theme that paints option pages has the button on its own background";
    page.m_clrPageBackground = RGB(255, 255, 255);
}

TEST(RibbonOptionsLayout, MarlettGlyphsTakeTwoThirdsOfTheButton)
{
    const std::pair<CSize, int> cases[] = {{{20, 14}, 9}, {{20, 6}, 6}, {{20, 8}, 6}, {{30, 30}, 20}};
    for (const auto& [size, nGlyph] : cases)
        EXPECT_EQ(CVzRibbonOptionsPage::CSimpleMarlettButton::stat_GlyphSize(size), nGlyph) << size.cx << "x" << size.cy;
}

TEST(RibbonOptionsLayout, NothingOverlapsOrIsClippedAt96And144Dpi)
{
    const CVzToolBoxWnd registersTheTabListClass;
    for (const WORD nPoints : {WORD(8), WORD(12)}) {
        for (const UINT nId : {kIddRibbonOptions, kIddRibbonOptionsCustomizeQATB}) {
            SCOPED_TRACE(testing::Message() << "template " << nId << " at " << nPoints * 12 << " DPI");
            const std::filesystem::path picture = zem8test::BinaryPath(
                "tests/toolkit/ribbon/options_layout_" + std::to_string(nId) + "_" + std::to_string(nPoints * 12) + "dpi.png");
            EXPECT_EQ(WindowTest::CheckTemplateLayout(nId, nPoints, picture), std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace ribbon_test
