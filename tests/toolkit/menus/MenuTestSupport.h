// Helpers of the menu tests: a hidden window bound to its own command profile, and a menu class that
// counts its live objects.
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace MenuTest {

// A hidden top-level window bound to a fresh command profile; both go with the object.
class CProfileWindow
{
public:
    explicit CProfileWindow(LPCTSTR lpszProfile = L"menus-test");
    ~CProfileWindow();
    HWND Get() const { return m_hWnd; }
    LPCTSTR Profile() const { return m_strProfile; }
    // Registers a command with its menu text and accelerator text.
    void AddCommand(UINT nCmdId, LPCTSTR lpszMenuText, LPCTSTR lpszAccelText = L"");

private:
    HWND m_hWnd = nullptr;
    CString m_strProfile;
};

// A fixture with one owner window of class TOwner (which creates itself) for the whole suite:
// activating a new window costs the display seconds.
template <class TOwner>
class CSuiteOwnerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pOwner = new TOwner;
        s_pOwner->Create();
    }
    static void TearDownTestSuite()
    {
        s_pOwner->DestroyWindow();
        delete s_pOwner;
        s_pOwner = nullptr;
    }

    static inline TOwner* s_pOwner = nullptr;
    TOwner& m_owner = *s_pOwner;
};

// A menu whose live objects are counted.
class CCountedMenu : public CVzPopupMenuWnd
{
    DECLARE_DYNCREATE(CCountedMenu)
public:
    CCountedMenu() { ++s_nLive; }
    ~CCountedMenu() override { --s_nLive; }
    static int s_nLive;
};

// A square opaque icon of one colour.
bool MakeSolidIcon(CVzCmdIcon& icon, COLORREF color, int nSize);

// A root menu serving the window.
inline void MakeRoot(CVzPopupMenuWnd& menu, HWND hWndCmdTarget)
{
    menu.CreateRootMenu(hWndCmdTarget);
}

// Makes the menu a root serving the window and fills it, unbound, from the test menu resource.
bool LoadTestMenuUnbound(CVzPopupMenuWnd& menu, HWND hWndCmdTarget);

// Real input, each event handled before the next: a key pressed and released, the mouse moved to a
// screen point (with button flags), a left click there.
void SendKey(WORD nVirtKey);
using WindowTest::SendMouse;
void Click(POINT ptScreen);

// Handles messages until the thread's cursor is the given one; false when it is not within a few
// seconds.
bool WaitForCursor(HCURSOR hCursor);

// The menu site's clock in tests: every key comes a full repeat-throttle period after the one before,
// so keys sent one after another are not taken for a held key.
DWORD WINAPI TestClock();

// Writes name under the build tree's tests/toolkit/menus: the screen around the menu and, when given,
// its open sub-menu or drop-down, for a person to look at.
void WriteMenuPicture(CVzPopupMenuWnd* pMenu, CVzPopupMenuWnd* pSub, const char* name);

// While it lives the system seems to have no layered windows: pop-ups paint their shadows themselves
// instead of showing the shadow window.
class CNoLayeredWindows
{
    using UpdateProc = decltype(g_PaintManagerHolder.m_pfnUpdateLayeredWindow);
    WindowTest::CScopedValue<UpdateProc> m_update{g_PaintManagerHolder.m_pfnUpdateLayeredWindow, nullptr};
};

// The shadow window stands behind its menu and reaches the built-in image's extent past its right and
// bottom edges.
void ExpectShadowWindowAround(CVzPopupMenuWnd& menu);

} // namespace MenuTest
