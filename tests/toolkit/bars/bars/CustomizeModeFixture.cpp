/*
 * Sets up the frame, two bars and site that a customize-mode test starts from, and plays scripted
 * input into whatever message loop is running. The steps wait in one file-wide queue, which a
 * thread timer empties one step per tick. As the ticks arrive as messages, the script goes on
 * inside a modal loop that has not returned to the test. The step makers only build closures;
 * nothing happens until StartSteps, directly or through Drag, has queued them. TearDown empties
 * the queue and stops the timer, so no script reaches the next test.
 */
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "framework/include/afxole.h"
#include "tests/TestPaths.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"

#include <deque>

namespace {
std::deque<std::function<void()>> g_steps;
UINT_PTR g_nTimer = 0;

void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD)
{
    // A step may dispatch messages itself and so let the timer tick again. The nested tick returns
    // at once, which keeps the steps from overlapping.
    static bool s_bInStep = false;
    if (s_bInStep)
        return;
    // The timer stops one tick after the last step, not with it, so a step that puts another one
    // in the queue is still served.
    if (g_steps.empty()) {
        ::KillTimer(nullptr, g_nTimer);
        g_nTimer = 0;
        return;
    }
    s_bInStep = true;
    // The step leaves the queue before it runs because it may change the queue itself: WaitFor
    // pushes to the front, and a pop afterwards would remove that new entry.
    auto step = std::move(g_steps.front());
    g_steps.pop_front();
    step();
    s_bInStep = false;
}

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
    // The dialog may already have been destroyed, so the handle is checked before use.
    if (m_hWndForm && ::IsWindow(m_hWndForm))
        ::DestroyWindow(m_hWndForm);
    m_hWndForm = nullptr;
    m_nState &= ~kStateCustomizeMode;
    OnEndCustomize();
}

void CustomizeModeTest::SetUpTestSuite()
{
    // OLE drag and drop works only on a thread where OLE is initialized.
    ASSERT_TRUE(AfxOleInit());
}

void CustomizeModeTest::SetUp()
{
    DockingFrameTest::SetUp();
    m_pFrame->m_bAutoMenuEnable = FALSE;
    // The frame has no handlers for the test commands; without this its command update would
    // disable the buttons.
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
    // The frame spans x from 10 to 650, and Open puts the dialog at 660, clear of the bars.
    m_pFrame->SetWindowPos(&CWnd::wndTopMost, 10, 10, 640, 300, SWP_SHOWWINDOW);
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << "the frame did not become the foreground window";
}

void CustomizeModeTest::TearDown()
{
    g_steps.clear();
    if (g_nTimer)
        ::KillTimer(nullptr, g_nTimer);
    g_nTimer = 0;
    // The site is null if SetUp stopped early at a failed assertion, and a test may have closed
    // the mode already.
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
    // An empty result can also mean that the bar has no tree.
    if (!m_pSite->GetBarInfo(&bar, &pTree, nullptr, nullptr, nullptr) || !pTree)
        return ids;
    for (INT_PTR i = 0; i < pTree->GetNodeCount(); ++i) {
        // A group start on the first node adds no 0, as there is nothing before it to separate.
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

void CustomizeModeTest::Open()
{
    const HWND hWndForm = m_pSite->OpenCustomizeMode();
    ASSERT_NE(hWndForm, nullptr);
    ::SetWindowPos(hWndForm, nullptr, 660, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // In customize mode each bar takes its dock row to itself: the drags aim at the bars' new places.
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
}

void CustomizeModeTest::StartSteps(std::initializer_list<std::function<void()>> steps)
{
    StartSteps(std::vector<std::function<void()>>(steps));
}

void CustomizeModeTest::StartSteps(const std::vector<std::function<void()>>& steps)
{
    g_steps.assign(steps.begin(), steps.end());
    // A timer still running for earlier steps would tick on through the later tests.
    if (g_nTimer)
        ::KillTimer(nullptr, g_nTimer);
    // Without a window SetTimer ignores the id passed in and returns a new one, which KillTimer
    // needs later.
    g_nTimer = ::SetTimer(nullptr, 0, 10, RunStep);
    ASSERT_NE(g_nTimer, 0u);
}

std::function<void()> CustomizeModeTest::WaitFor(const std::function<bool()>& done, int nTicks)
{
    return [done, nTicks] {
        // Pushing to the front holds back the steps behind it. With nTicks 2 the condition is
        // checked at most three times; after that the script goes on even if it never held.
        if (!done() && nTicks > 0)
            g_steps.push_front(WaitFor(done, nTicks - 1));
    };
}

void CustomizeModeTest::Drag(CPoint ptFrom, std::initializer_list<std::function<void()>> steps)
{
    // The steps are queued before the press, since the pump below may not return until the drag's
    // modal loop ends.
    StartSteps(steps);
    WindowTest::QueueMouse(ptFrom, 0);
    WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse({ptFrom.x + 4, ptFrom.y + 8}, 0);
    WindowTest::PumpUntilIdle();
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // A negative value means the button is down now, as when no step dropped; left held, it would
    // disturb later input.
    if (::GetAsyncKeyState(VK_LBUTTON) < 0)
        WindowTest::SendMouse(ptCursor, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

std::function<void()> CustomizeModeTest::MoveTo(CPoint pt)
{
    // The point is fixed when the step is made, so it does not follow a bar that shifts during the
    // drag.
    return [pt] { WindowTest::QueueMouse(pt, 0); };
}

std::function<void()> CustomizeModeTest::DropAt(CPoint pt)
{
    return [pt] { WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP); };
}
