// Helpers of the menu tests.
#include "tests/toolkit/menus/MenuTestSupport.h"

#include "tests/toolkit/menus/MenuTestIds.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace MenuTest {

// Gives the menu tests a window with its own command profile, icons, real input, waiting, a
// stepping clock and checks on shown windows. CProfileWindow opens its profile when constructed
// and destroys it when it goes, so commands added in between belong to that object's lifetime.
// SendKey and WaitForCursor run the message loop themselves, so a caller need not pump after them.
// The helpers with ASSERT macros leave only themselves on a fatal failure: the calling test
// records it and runs on.
IMPLEMENT_DYNCREATE(CCountedMenu, CVzPopupMenuWnd)
int CCountedMenu::s_nLive = 0;

CProfileWindow::CProfileWindow(LPCTSTR lpszProfile) : m_strProfile(lpszProfile)
{
    m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The profile is opened for the window's handle, so the window has to exist first; the
    // destructor undoes the two steps in reverse order.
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
    // Stops before the null pointer would be used below.
    ASSERT_NE(pCmdItem, nullptr);
    pCmdItem->m_sMenuText = lpszMenuText;
    pCmdItem->m_sAccelText = lpszAccelText;
}

bool MakeSolidIcon(CVzCmdIcon& icon, COLORREF color, int nSize)
{
    HDC hScreen = ::GetDC(nullptr);
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and a bitmap made from it would lose the colour.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, nSize, nSize);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rc = {0, 0, nSize, nSize};
    HBRUSH hBrush = ::CreateSolidBrush(color);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    // After success the bitmap is left to the icon; only a refused one is deleted here. It was
    // deselected above, since a bitmap still selected into a DC cannot be deleted.
    if (icon.AssignFromHBitmap(hBitmap))
        return true;
    ::DeleteObject(hBitmap);
    return false;
}

void SendKey(WORD nVirtKey)
{
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = nVirtKey;
    // Press and release go in with one SendInput call, so no other input can come between them.
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    WindowTest::PumpUntilIdle();
}

void Click(POINT ptScreen)
{
    SendMouse(ptScreen);
    SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
}

bool LoadTestMenuUnbound(CVzPopupMenuWnd& menu, HWND hWndCmdTarget)
{
    MakeRoot(menu, hWndCmdTarget);
    CMenu resource;
    return resource.LoadMenu(IDR_TEST_MENU) &&
           menu.UpdateFromMenu(hWndCmdTarget, &resource, true, true, true);
}

namespace {

// Not reset between tests, so the clock keeps moving forward through a whole run.
DWORD g_dwTestClock = 0;

} // namespace

bool WaitForCursor(HCURSOR hCursor)
{
    constexpr ULONGLONG kLimitMs = 5000, kStepMs = 20;
    const ULONGLONG nEnd = ::GetTickCount64() + kLimitMs;
    while (::GetCursor() != hCursor) {
        const ULONGLONG nNow = ::GetTickCount64();
        // Leaving here also keeps the unsigned difference nEnd - nNow below from wrapping round to
        // a huge wait.
        if (nNow >= nEnd)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(std::min(nEnd - nNow, kStepMs)), QS_ALLINPUT);
        WindowTest::PumpUntilIdle();
    }
    return true;
}

DWORD WINAPI TestClock()
{
    // Answers the value after the step: 1000 on the first call, 2000 on the second.
    return g_dwTestClock += 1000;
}

void WriteMenuPicture(CVzPopupMenuWnd* pMenu, CVzPopupMenuWnd* pSub, const char* name)
{
    // Without a sub-menu rcSub stays empty, and UnionRect ignores an empty rectangle, so the shot
    // is then the menu alone with 16 pixels around it.
    RECT rcShot, rcSub = {};
    pMenu->GetWindowRect(&rcShot);
    if (pSub)
        pSub->GetWindowRect(&rcSub);
    ::UnionRect(&rcShot, &rcShot, &rcSub);
    ::InflateRect(&rcShot, 16, 16);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
    const std::filesystem::path path = zem8test::BinaryPath(std::string("tests/toolkit/menus/") + name);
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
}

void ExpectShadowWindowAround(CVzPopupMenuWnd& menu)
{
    CVzShadowCtrl& shadow = menu.GetShadowWindow();
    ASSERT_NE(shadow.GetSafeHwnd(), nullptr) << "the menu has a shadow window";
    WCHAR szClass[64] = {};
    ::GetClassNameW(shadow.m_hWnd, szClass, 64);
    EXPECT_STREQ(szClass, CVzShadowCtrl::kClassName);
    EXPECT_EQ(::GetWindow(shadow.m_hWnd, GW_OWNER), menu.m_hWnd);
    EXPECT_TRUE(shadow.IsWindowVisible());
    RECT rcMenu, rcShadow;
    menu.GetWindowRect(&rcMenu);
    shadow.GetWindowRect(&rcShadow);
    // The right extent is used for both edges: with an extent of 5, a menu ending at 300 x 200
    // needs a shadow window ending at 305 x 205, both starting at the same top left corner.
    const int e = shadow.m_rcExtents.right;
    EXPECT_GT(e, 0);
    EXPECT_EQ(rcShadow.left, rcMenu.left);
    EXPECT_EQ(rcShadow.top, rcMenu.top);
    EXPECT_EQ(rcShadow.right, rcMenu.right + e);
    EXPECT_EQ(rcShadow.bottom, rcMenu.bottom + e);
}

} // namespace MenuTest
