#include "tests/toolkit/ribbon/RibbonFrameFixture.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

namespace ribbon_test {

RibbonTree::RibbonTree()
{
    auto* pFile = new CVzRibbonNodeFile(&root);
    pFile->SetToolbarText(L"File");
    new CVzRibbonNode(501, 501, pFile, 0, L"New");
    pQuick = new CVzRibbonNodeQuickAccessButtonsCollection(&root);
    new CVzRibbonNode(900, 900, pQuick, 0, L"Save");
    new CVzRibbonNode(901, 901, pQuick, 0, L"Undo");
    new CVzRibbonNode(902, 902, pQuick, 0, L"Redo");
    auto* pTabs = new CVzRibbonNodeTabPageCollection(&root);
    auto* pHome = new CVzRibbonNodeTabPage(10, pTabs, L"Home");
    auto* pClipboard = new CVzRibbonNodeGroup(100, pHome, 0, L"Clipboard");
    new CVzRibbonNode(101, 101, pClipboard, 0, L"Paste");
    new CVzRibbonNode(102, 102, pClipboard, 0, L"Cut");
    new CVzRibbonNode(103, 103, pClipboard, 0, L"Copy");
    auto* pInsert = new CVzRibbonNodeTabPage(20, pTabs, L"Insert");
    new CVzRibbonNode(201, 201, new CVzRibbonNodeGroup(200, pInsert, 0, L"Tables"), 0, L"Table");
    pTabs->SetSelectedTabPage(0);
}

std::vector<int> QuickAccessState(const CVzRibbonBar& bar)
{
    std::vector<int> state;
    for (int i = 0; i < bar.GetQuickAccessButtonCount(false); ++i) {
        const CVzBarButton* pButton = bar.GetQuickAccessButton(i, false);
        if (pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)))
            continue;
        const int nId = int(pButton->GetCmdID());
        state.push_back((pButton->GetStyle() & CVzBarButton::kStyleHidden) ? -nId : nId);
    }
    return state;
}

void RibbonFrameTest::SetUp()
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
}

void RibbonFrameTest::TearDown()
{
    Close();
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

void RibbonFrameTest::Open()
{
    m_tree = std::make_unique<RibbonTree>();
    m_pFrame = new CRibbonFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Ribbon frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 700, 300)));
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(kProfile, m_pFrame->m_hWnd));
    const LPCTSTR texts[] = {L"Paste", L"Cut", L"Copy", L"Table", L"New", L"Save", L"Undo", L"Redo"};
    for (size_t i = 0; i < std::size(kCommands); ++i)
        g_CmdManager->CmdAllocPtr(kProfile, kCommands[i])->m_sMenuText = texts[i];
    ASSERT_TRUE(Bar().CreateBar(nullptr, m_pFrame, AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    Bar().SetButtonsFromNode(&m_tree->root);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    // Real keys and clicks follow: the frame of an earlier test or case must have let go of the focus.
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd)) << "the ribbon frame did not become the foreground window";
}

void CloseFrame(CWnd* pFrame, LPCTSTR lpszProfile)
{
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CVzToolControlBar::stat_ReleasePressedButtons();
    WindowTest::PumpUntilIdle();
    if (pFrame && ::IsWindow(pFrame->m_hWnd))
        pFrame->DestroyWindow();
    WindowTest::PumpUntilIdle();
    g_CmdManager->ProfileDestroy(lpszProfile, true);
}

void RibbonFrameTest::Close()
{
    CloseFrame(m_pFrame, kProfile);
    m_pFrame = nullptr;
    m_tree.reset();
}

CVzBarButton* RibbonFrameTest::ButtonOf(UINT nCmdId)
{
    for (int i = 0; i < Bar().GetButtonCount(); ++i)
        if (Bar().GetButton(i)->GetCmdID() == nCmdId)
            return Bar().GetButton(i);
    return nullptr;
}

} // namespace ribbon_test
