#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "framework/include/afxole.h"
#include "tests/TestPaths.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"

namespace {
constexpr COLORREF kTransparent = RGB(0xC0, 0xC0, 0xC0);
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
const UINT kFileCommands[] = {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE, ID_BARS_LOG, ID_BARS_ABOUT};
} // namespace

HWND CTestCustomizeSite::OpenCustomizeMode()
{
    m_nState |= kStateCustomizeMode;
    OnBeginCustomize();
    m_hWndForm = CreateCustomizeForm();
    return m_hWndForm;
}

void CTestCustomizeSite::CloseCustomizeMode()
{
    if (m_hWndForm && ::IsWindow(m_hWndForm))
        ::DestroyWindow(m_hWndForm);
    m_hWndForm = nullptr;
    m_nState &= ~kStateCustomizeMode;
    OnEndCustomize();
}

void CustomizeModeTest::SetUpTestSuite()
{
    ASSERT_TRUE(AfxOleInit());
}

void CustomizeModeTest::SetUp()
{
    DockingFrameTest::SetUp();
    m_pFrame->m_bAutoMenuEnable = FALSE;
    m_pFrame->m_bEnableAllCommands = true;
    for (CVzToolControlBar** ppBar : {&m_pFirst, &m_pSecond}) {
        *ppBar = new CVzToolControlBar;
        (*ppBar)->m_bAutoDelete = TRUE;
        const UINT nId = ppBar == &m_pFirst ? kFirstBarId : kSecondBarId;
        ASSERT_TRUE((*ppBar)->CreateBar(ppBar == &m_pFirst ? _T("First") : _T("Second"), m_pFrame, nId, kBarStyle));
        ASSERT_TRUE((*ppBar)->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        (*ppBar)->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE((*ppBar)->DockControlBarInCircle(kTop, 1, nullptr, false));
    }
    // The second bar: New, a separator, Connect.
    const UINT secondIds[] = {ID_BARS_NEW, 0, ID_BARS_CONNECT};
    ASSERT_TRUE(m_pSecond->SetButtons(secondIds, int(std::size(secondIds))));
    m_pSite = std::make_unique<CTestCustomizeSite>();
    ASSERT_NE(m_pSite->AddAccelTable(L"Default", true), nullptr);
    ASSERT_TRUE(m_pSite->InstallCustomizeSite(m_pFrame, kAllPages));
    ASSERT_TRUE(m_pSite->CategoryAddCommands(L"File", kFileCommands, int(std::size(kFileCommands)), false));
    ASSERT_TRUE(m_pSite->BuildAllCommandsCategory());
    m_pFrame->SetWindowPos(&CWnd::wndTopMost, 10, 10, 640, 300, SWP_SHOWWINDOW);
    m_pFrame->RecalcLayout();
    ::SetForegroundWindow(m_hWndFrame);
    WindowTest::PumpUntilIdle();
}

void CustomizeModeTest::TearDown()
{
    if (m_pSite && m_pSite->IsCustomizeMode())
        m_pSite->CloseCustomizeMode();
    DockingFrameTest::TearDown();
    m_pSite.reset();
}

std::vector<UINT> CustomizeModeTest::BarIds(const CVzToolControlBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        if (bar.GetButton(i) != bar.GetContentExpandButton())
            ids.push_back(bar.GetButton(i)->GetCmdID());
    return ids;
}

std::vector<UINT> CustomizeModeTest::TreeIds(CVzToolControlBar& bar) const
{
    CVzCustomizeCmdTreeNode* pTree = nullptr;
    std::vector<UINT> ids;
    if (!m_pSite->GetBarInfo(&bar, &pTree, nullptr, nullptr, nullptr) || !pTree)
        return ids;
    for (INT_PTR i = 0; i < pTree->GetNodeCount(); ++i) {
        if (i > 0 && (pTree->GetNodeAt(i)->GetStyle() & CVzCustomizeCmdTreeNode::kStyleGroupStart))
            ids.push_back(0);
        ids.push_back(pTree->GetNodeAt(i)->GetCmdID(false));
    }
    return ids;
}

CPoint CustomizeModeTest::ButtonPoint(const CVzToolControlBar& bar, int nIndex, int nOffset)
{
    CPoint pt = bar.GetButton(nIndex)->GetRect().CenterPoint();
    pt.x += nOffset;
    bar.ClientToScreen(&pt);
    return pt;
}

std::filesystem::path CustomizeModeTest::PicturePath(const char* pszName)
{
    const std::filesystem::path path = std::filesystem::path(zem8test::BinaryPath("tests/toolkit/bars/bars/customize")) / pszName;
    std::filesystem::create_directories(path.parent_path());
    return path;
}
