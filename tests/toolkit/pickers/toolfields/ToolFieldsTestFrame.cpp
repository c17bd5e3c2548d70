/*
 * Hosts a tool bar in a real frame window and drives it with real mouse and keyboard input. SetUp
 * builds the theme, frame, command texts and bar in that order, and TearDown takes them apart
 * again. Steps are queued in the shared PopupSteps state and fired by its timer, so they go on
 * while a click is still blocked inside a modal loop. What the bar sends back reaches
 * CFieldFrame::WindowProc, which logs it in vectors for the tests to read.
 */
#include "tests/toolkit/pickers/toolfields/ToolFieldsTestFrame.h"

#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/pickers/toolfields/VzBarTextFieldInPlaceEditWnd.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace ToolFieldsTest {

namespace {

// Left, top, right and bottom, so the frame is 500 wide and 200 high; SetUp uses it both to create
// the frame and to place it topmost.
constexpr RECT kFrameRect = {30, 30, 530, 230};
// Child, visible, clipping, top, tips, fly-by, dynamic size.
constexpr DWORD kBarStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr UINT kBarId = 0xE800;

struct PlainCommand
{
    UINT nCmdId;
    LPCTSTR lpszText;
};
const PlainCommand kPlainCommands[] = {{kConnectCmd, _T("Connect")}, {kReadCmd, _T("Read")}};

} // namespace

// Sees only what WindowProc logged, so asking for a message outside the registered range, such as
// WM_COMMAND, gives 0.
int CFieldFrame::CountOf(UINT nMsg) const
{
    int nCount = 0;
    for (const auto& message : m_messages)
        nCount += message.first == nMsg ? 1 : 0;
    return nCount;
}

// Logs first and then hands each message to the base class, so recording changes no handling. One
// message can land in several lists: a covering notification is in m_messages as well as in
// m_coverings.
LRESULT CFieldFrame::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessage gives out numbers from this range, so ordinary window messages stay
    // out of the log.
    if (nMsg >= 0xC000 && nMsg <= 0xFFFF)
        m_messages.emplace_back(nMsg, lParam);
    // Controls send WM_COMMAND with their window handle in lParam; zero keeps just the menu,
    // accelerator and bar commands.
    if (nMsg == WM_COMMAND && lParam == 0)
        m_commands.push_back(LOWORD(wParam));
    if (nMsg == CVzPopupMenuWnd::g_nMsgItemCoveringNotification) {
        auto* pData = reinterpret_cast<CVzPopupMenuWnd::ItemCoveringNotificationData*>(wParam);
        // The last value is true when the menu is null and the index is -1.
        m_coverings.push_back(
            {pData->m_pBarButton, pData->m_nEvent, pData->m_pMenu == nullptr && pData->m_nIndex == -1});
        // The answer goes back through the sender's own structure, next to flags already set
        // there, hence the OR.
        if (m_bSuppressTips)
            pData->m_nFlags |= CVzPopupMenuWnd::ItemCoveringNotificationData::kSuppressTip;
    }
    if (nMsg == CVzDatePickerWnd::g_nMsgSelectionNotification) {
        const auto* pNotification = reinterpret_cast<const CVzDatePickerWnd::SELECTION_NOTIFICATION*>(wParam);
        // Choices that are not final leave no day in the list.
        if (pNotification->m_bFinal)
            m_pickedDays.push_back(pNotification->m_dtBegin);
    }
    return CFrameWnd::WindowProc(nMsg, wParam, lParam);
}

void FieldBarTest::SetUp()
{
    // There is no frame yet, so this sets the global theme without any layout or repaint.
    SetTheme(new CVzPaintManagerXP);
    CVzPopupMenuSite::g_pfnClock = PopupSteps::TestClock;
    m_pFrame = new CFieldFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Fields"), WS_OVERLAPPEDWINDOW, CRect(kFrameRect)));
    // Kept apart from the frame object, because TearDown must be able to ask whether the window
    // still exists after the object may have deleted itself.
    m_hWndFrame = m_pFrame->m_hWnd;
    // Commands without handlers stay enabled, so the fields take clicks.
    m_pFrame->m_bAutoMenuEnable = FALSE;
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_hWndFrame));
    for (const PlainCommand& command : kPlainCommands)
        if (CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, command.nCmdId))
            pItem->m_sToolbarText = command.lpszText;
    m_pBar = new CVzToolControlBar;
    ASSERT_TRUE(m_pBar->CreateBar(nullptr, m_pFrame, kBarId, kBarStyle));
    const UINT ids[] = {kConnectCmd, kReadCmd};
    ASSERT_TRUE(m_pBar->SetButtons(ids, 2));
    // Real clicks go to whatever window lies on top at that point, so the frame must not be
    // covered.
    m_pFrame->SetWindowPos(&CWnd::wndTopMost, kFrameRect.left, kFrameRect.top,
                           kFrameRect.right - kFrameRect.left, kFrameRect.bottom - kFrameRect.top,
                           SWP_SHOWWINDOW);
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << "the frame did not become the foreground window";
}

void FieldBarTest::TearDown()
{
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    g_CmdManager->ProfileWndRemove(m_hWndFrame);
    // The profile outlives the test: the next one starts without these commands.
    for (UINT nCmdId : {kConnectCmd, kReadCmd, kTextFieldCmd, kComboFieldCmd, kDateFieldCmd})
        g_CmdManager->CmdRemove(CVzCmdManager::kDefaultProfileName, nCmdId);
    // The frame deletes itself with its window.
    if (::IsWindow(m_hWndFrame))
        ::DestroyWindow(m_hWndFrame);
    // Cleared before SetTheme below, which would otherwise reach into the deleted frame.
    m_pFrame = nullptr;
    m_pBar = nullptr;
    WindowTest::PumpUntilIdle();
    SetTheme(new CVzPaintManagerXP);
}

void FieldBarTest::SetTheme(CVzPaintManager* pTheme)
{
    g_PaintManagerHolder.SetGlobalTheme(pTheme);
    if (m_pFrame && m_pFrame->m_hWnd) {
        m_pFrame->RecalcLayout();
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        WindowTest::PumpUntilIdle();
    }
}

void FieldBarTest::AddButton(CVzBarButton* pButton)
{
    // With an expand button, which is taken to be the last one, the new button goes in front of
    // it: of 3 buttons, the index is 2. Without one, -1 is passed.
    const int nBeforeExpand = m_pBar->GetContentExpandButton() ? m_pBar->GetButtonCount() - 1 : -1;
    ASSERT_TRUE(m_pBar->InsertButtonObject(nBeforeExpand, pButton, true));
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
}

POINT FieldBarTest::ScreenPoint(CPoint ptClient) const
{
    m_pBar->ClientToScreen(&ptClient);
    return ptClient;
}

void FieldBarTest::RunWithSteps(const std::function<void()>& call, std::vector<std::function<void()>> steps)
{
    PopupSteps::g_steps.assign(steps.begin(), steps.end());
    // Runs after the caller's steps. Posting lets this step return before the editor handles the
    // cancel.
    PopupSteps::g_steps.push_back([] {
        if (CVzBarTextFieldButton::g_pEditWnd)
            CVzBarTextFieldButton::g_pEditWnd->PostMessage(CVzBarTextFieldButton::kMsgCancelEdit);
    });
    // The timer must be running before the call, which may not return until a step has ended its
    // modal loop.
    PopupSteps::StartSteps();
    call();
    WindowTest::PumpUntilIdle();
    PopupSteps::g_steps.clear();
    // A timer still running here would otherwise fire into the next run's steps.
    if (PopupSteps::g_nTimer) {
        ::KillTimer(nullptr, PopupSteps::g_nTimer);
        PopupSteps::g_nTimer = 0;
    }
    WindowTest::PumpUntilIdle();
}

void FieldBarTest::ClickWithSteps(CPoint ptClient, std::vector<std::function<void()>> steps)
{
    const POINT ptScreen = ScreenPoint(ptClient);
    // Sent without pumping: the steps' timer fires only once the input is handled and a loop waits.
    RunWithSteps([ptScreen] { PopupSteps::ClickAt(ptScreen); }, std::move(steps));
}

bool FieldBarTest::WritePicture(const char* pszName, const std::vector<HWND>& popups)
{
    CRect rcAll;
    m_pFrame->GetWindowRect(rcAll);
    for (HWND hPopup : popups) {
        CRect rc;
        ::GetWindowRect(hPopup, rc);
        // Pop-ups may reach outside the frame, so the picture grows to take them in.
        rcAll.UnionRect(rcAll, rc);
    }
    return PickerTest::WritePicture(rcAll, pszName);
}

void TypeKeys(std::initializer_list<WORD> keys)
{
    PopupSteps::SendKeys(keys);
}

void ClickScreen(POINT ptScreen)
{
    PopupSteps::ClickAt(ptScreen);
}

} // namespace ToolFieldsTest
