#include "BarsTestSupport.h"

#include "VzCmdManagerAutoPtr.h"
#include "VzPopupMenuWnd.h"

namespace {
class CBarsTestApp : public CWinApp
{
public:
    CBarsTestApp() : CWinApp(_T("Bar tests")) {}
};

CBarsTestApp theApp;
} // namespace

CRect RectInParent(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

LRESULT CBarsTestFrame::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == CVzControlBar::g_nMsgConstructPopupMenu) {
        auto* pData = reinterpret_cast<CVzControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
        const int nCount = pData->m_pPopup ? pData->m_pPopup->ItemGetCount() : -1;
        m_events.push_back({pData->m_nEventType, pData->m_bAfterFilling, nCount});
        return m_bHandleFirstAnnouncement && !pData->m_bAfterFilling ? 1 : 0;
    }
    if (nMsg == WM_COMMAND && lParam == 0) {
        m_commands.push_back(LOWORD(wParam));
        m_menuOpenAtCommand.push_back(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    }
    return CFrameWnd::WindowProc(nMsg, wParam, lParam);
}

BOOL CBarsTestFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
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
    m_hWndFrame = m_pFrame->m_hWnd;
    AfxGetApp()->m_pMainWnd = m_pFrame;
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_hWndFrame));
}

void BarsFrameTest::TearDown()
{
    CVzControlBar::stat_CloseBarMenu();
    g_CmdManager->ProfileWndRemove(m_hWndFrame);
    AfxGetApp()->m_pMainWnd = nullptr;
    if (::IsWindow(m_hWndFrame))
        ::DestroyWindow(m_hWndFrame);
    WindowTest::PumpUntilIdle();
}
