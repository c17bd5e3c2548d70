// Helpers of the menu tests.
#include "MenuTestSupport.h"

#include "VzCmdItem.h"
#include "VzCmdManagerAutoPtr.h"

namespace MenuTest {

IMPLEMENT_DYNCREATE(CCountedMenu, CVzPopupMenuWnd)
int CCountedMenu::s_nLive = 0;

CProfileWindow::CProfileWindow(LPCTSTR lpszProfile) : m_strProfile(lpszProfile)
{
    m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_CmdManager->OpenCommandProfile(m_strProfile, m_hWnd);
}

CProfileWindow::~CProfileWindow()
{
    g_CmdManager->ProfileDestroy(m_strProfile, true);
    ::DestroyWindow(m_hWnd);
}

void CProfileWindow::AddCommand(UINT nCmdId, LPCTSTR lpszMenuText, LPCTSTR lpszAccelText)
{
    CVzCmdItem* pCmdItem = g_CmdManager->CmdAllocPtr(m_strProfile, nCmdId);
    ASSERT_NE(pCmdItem, nullptr);
    pCmdItem->m_sMenuText = lpszMenuText;
    pCmdItem->m_sAccelText = lpszAccelText;
}

} // namespace MenuTest
