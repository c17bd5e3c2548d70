/*
 * Supplies the bar tests with the MFC application object, a recording frame window, the fixture
 * that owns its lifetime, and helpers for waiting and for taking pictures. BarsFrameTest creates
 * the frame, makes it the main window and binds it to the default command profile; bars then send
 * their notifications to the frame. Its WindowProc notes each one it knows in a public vector and
 * answers according to the flags a test has set, while other messages go on to CFrameWnd.
 */
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include "toolkit/menus/notify/VzPopupMenuNotifications.h"

#include "tests/support/PngWriter.h"

#include "toolkit/bars/docking/dynamic/VzDynamicTabbedControlBar.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
class CBarsTestApp : public CWinApp
{
public:
    CBarsTestApp() : CWinApp(_T("Bar tests")) {}
};

// MFC expects one global CWinApp; the fixture reaches this one through AfxGetApp.
CBarsTestApp theApp;
} // namespace

CRect RectInParent(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// The condition is tested after each round of messages and before the clock, so a bound of 0 still
// gives it one chance, and a wait that times out is followed by a last test. With a bound of 10000
// and 400 ms gone, the wait lasts at most 9600 ms and ends early when input arrives.
bool PumpWhileWaitingFor(const std::function<bool()>& done, DWORD dwBoundMs)
{
    const ULONGLONG nEnd = ::GetTickCount64() + dwBoundMs;
    for (;;) {
        WindowTest::PumpUntilIdle();
        if (done())
            return true;
        const ULONGLONG nNow = ::GetTickCount64();
        if (nNow >= nEnd)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(nEnd - nNow), QS_ALLINPUT);
    }
}

// Works in screen coordinates: a window at (100, 100)-(300, 130) with a pop-up at (120, 130)-(220,
// 230) gives the union (100, 100)-(300, 230), widened by the margin to (96, 96)-(304, 234). The
// picture is then 208 x 138, with the window pasted at (4, 4) and the pop-up at (24, 34).
bool WritePictureWithPopups(HWND hWnd, const std::vector<HWND>& popups, const std::filesystem::path& path)
{
    constexpr int kMargin = 4;
    CRect rcAll;
    ::GetWindowRect(hWnd, rcAll);
    const CPoint ptWindow = rcAll.TopLeft();
    for (HWND hPopup : popups) {
        CRect rc;
        ::GetWindowRect(hPopup, rc);
        rcAll.UnionRect(rcAll, rc);
    }
    rcAll.InflateRect(kMargin, kMargin);
    WindowTest::CCapture window;
    if (!WindowTest::CaptureWindow(hWnd, window))
        return false;
    WindowTest::CCapture all;
    all.nWidth = rcAll.Width();
    all.nHeight = rcAll.Height();
    // The window's top left pixel fills the background, or white if the capture holds no pixels.
    all.pixels.assign(size_t(all.nWidth) * all.nHeight, window.pixels.empty() ? 0xFFFFFF : window.pixels[0]);
    auto paste = [&](const WindowTest::CCapture& part, CPoint ptScreen) {
        const CPoint ptAt = ptScreen - rcAll.TopLeft();
        for (int y = 0; y < part.nHeight; ++y)
            for (int x = 0; x < part.nWidth; ++x)
                if (ptAt.x + x >= 0 && ptAt.x + x < all.nWidth && ptAt.y + y >= 0 && ptAt.y + y < all.nHeight)
                    all.pixels[size_t(ptAt.y + y) * all.nWidth + ptAt.x + x] =
                        part.pixels[size_t(y) * part.nWidth + x];
    };
    paste(window, ptWindow);
    // Pasted after the window and in the caller's order, so a later pop-up covers an earlier one.
    for (HWND hPopup : popups) {
        WindowTest::CCapture popup;
        CRect rc;
        ::GetWindowRect(hPopup, rc);
        if (!WindowTest::CaptureWindow(hPopup, popup))
            return false;
        paste(popup, rc.TopLeft());
    }
    return WindowTest::WritePng(all, path.wstring()) != FALSE;
}

LRESULT CBarsTestFrame::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == CVzControlBar::g_nMsgConstructPopupMenu) {
        auto* pData = reinterpret_cast<CVzControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
        const int nCount = pData->m_pPopup ? pData->m_pPopup->ItemGetCount() : -1;
        m_events.push_back({pData->m_nEventType, pData->m_bAfterFilling, nCount});
        // Only the announcement before filling can be claimed as handled; the one after filling
        // gets 0 whatever the flag says.
        return m_bHandleFirstAnnouncement && !pData->m_bAfterFilling ? 1 : 0;
    }
    if (nMsg == CVzControlBar::g_nMsgDrawTrackedArea) {
        auto* pRecord = reinterpret_cast<VzTrackedArea::Record*>(wParam);
        // The record is copied before kDrawn is set, so tests see the flags as the bar sent them.
        m_trackedAreas.push_back(*pRecord);
        if (m_bDrawTrackedAreas)
            pRecord->m_nFlags |= VzTrackedArea::Record::kDrawn;
        return 0;
    }
    if (nMsg == CVzPopupMenuWnd::g_nMsgItemCoveringNotification) {
        auto* pData = reinterpret_cast<CVzPopupMenuWnd::ItemCoveringNotificationData*>(wParam);
        if (pData && pData->m_pBarButton) {
            m_buttonCoveringEvents.push_back(pData->m_nEvent);
            if (m_bSuppressButtonTips)
                pData->m_nFlags |= CVzPopupMenuWnd::ItemCoveringNotificationData::kSuppressTip;
        }
        return 0;
    }
    if (m_pDynamicBarSite && m_pDynamicBarSite->AnswerFindMessage(nMsg, wParam))
        return 1;
    // The site's frame groups its dynamic bars in the tabbed container that shows their buttons.
    if (m_pDynamicBarSite && nMsg == CVzControlBar::g_nMsgCreateTabbedBar && wParam) {
        *reinterpret_cast<CVzDynTabControlBar**>(wParam) = new CVzDynamicTabbedControlBar;
        return 1;
    }
    // A zero lParam means a menu or accelerator command; control notifications carry the control's
    // handle there. Both vectors grow together, so the same index describes one command.
    if (nMsg == WM_COMMAND && lParam == 0) {
        m_commands.push_back(LOWORD(wParam));
        m_menuOpenAtCommand.push_back(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    }
    return CFrameWnd::WindowProc(nMsg, wParam, lParam);
}

BOOL CBarsTestFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With pHandlerInfo set, MFC is only asking who handles the command, so that case goes to the
    // base class. Returning TRUE reports the update as handled, which keeps MFC from disabling the
    // item for lack of a handler.
    if (m_bEnableAllCommands && nCode == int(CN_UPDATE_COMMAND_UI) && pExtra && !pHandlerInfo) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void BarsFrameTest::SetUp()
{
    m_pFrame = new CBarsTestFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, _T("Bars"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    // Kept apart from m_pFrame because a CFrameWnd deletes itself when its window is destroyed;
    // TearDown therefore works with the handle alone, even if a test has already closed the frame.
    m_hWndFrame = m_pFrame->m_hWnd;
    AfxGetApp()->m_pMainWnd = m_pFrame;
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_hWndFrame));
}

void BarsFrameTest::TearDown()
{
    CVzControlBar::stat_CloseBarMenu();
    g_CmdManager->ProfileWndRemove(m_hWndFrame);
    // Must come before DestroyWindow, since MFC compares the dying window with m_pMainWnd.
    AfxGetApp()->m_pMainWnd = nullptr;
    if (::IsWindow(m_hWndFrame))
        ::DestroyWindow(m_hWndFrame);
    // A frame destroyed while it was the main window posts a quit, which the next test would meet.
    MSG msg;
    // PM_REMOVE also takes the message out of the queue, so a failure here stays with the test
    // that caused it.
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "a quit message was left queued";
    WindowTest::PumpUntilIdle();
}
