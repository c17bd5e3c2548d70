/*
 * Gives the button tests a host window, a counting tool bar inside it and a common setup and
 * teardown. SetUp creates the host, binds it to the default command profile and only then builds
 * the bar as its child. What the buttons and their pop-ups send arrives in the host's WindowProc,
 * which stores registered messages in m_messages, and Received filters that list for the tests.
 * ShowHost is needed only by tests that use real mouse input or open pop-ups.
 */
#include "tests/toolkit/bars/bars/BarVariantsTestSupport.h"

#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

namespace {
}

std::vector<HostMessage> CRecordingHost::Received(UINT nMsg) const
{
    std::vector<HostMessage> result;
    for (const HostMessage& message : m_messages)
        if (message.nMsg == nMsg)
            result.push_back(message);
    return result;
}

LRESULT CRecordingHost::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Answered before the recording below, so this query is not found in m_messages even though it
    // is a registered message.
    if (nMsg == CVzPopupMenuWnd::g_nMsgInstantiatePopupMenu && m_bPlainMenus) {
        reinterpret_cast<CVzPopupMenuWnd::InstantiateQueryData*>(wParam)->m_pAnswer = new CVzPopupMenuWnd;
        return 0;
    }
    // RegisterWindowMessage hands out identifiers from 0xC000 to 0xFFFF, so ordinary window
    // messages stay out of the record.
    if (nMsg >= 0xC000 && nMsg <= 0xFFFF) {
        int nSelCount = -1;
        // The count is read while the message is being handled, since a test looks at the record
        // later, when the list may be closed; -1 means no list was given.
        if (nMsg == CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK && wParam) {
            auto* pNotify = reinterpret_cast<CVzPopupInplaceListBox::ListNotify*>(wParam);
            nSelCount = pNotify->pList ? pNotify->pList->GetSelCount() : -1;
        }
        m_messages.push_back({nMsg, wParam, lParam, nSelCount});
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

void BarVariantsTest::SetUp()
{
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), _T("Host"), WS_POPUP, CRect(0, 0, kBarWidth, 60),
                                nullptr, 0));
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_host.m_hWnd));
    m_pBar = new CCountingToolBar;
    ASSERT_TRUE(m_pBar->CreateBar(nullptr, &m_host, IDR_BARS_TEST_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
    // Only two of the resource's buttons stay: the variants need the room.
    while (m_pBar->GetButtonCount() > 3)
        m_pBar->RemoveButton(2, false);
}

void BarVariantsTest::TearDown()
{
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
    // Has to precede DestroyWindow, after which m_hWnd is null and would no longer name the
    // profile's window.
    g_CmdManager->ProfileWndRemove(m_host.m_hWnd);
    m_host.DestroyWindow();
}

void BarVariantsTest::LayOut()
{
    m_pBar->MoveWindow(0, 0, kBarWidth, kBarHeight);
    m_pBar->RecalcButtonLayout();
    m_pBar->Invalidate();
}

void BarVariantsTest::ShowHost()
{
    // Active, as the window the user works in: bars of other windows ignore the mouse.
    m_host.SetWindowPos(&CWnd::wndTopMost, 0, 0, kBarWidth, 60, SWP_SHOWWINDOW);
    m_host.SetActiveWindow();
    LayOut();
    WindowTest::PumpUntilIdle();
}

POINT BarVariantsTest::ToScreen(CPoint pt) const
{
    m_pBar->ClientToScreen(&pt);
    return pt;
}
