// Shared pieces of the menu bar tests: a frame with a four-item menu whose keys pass through the menu
// bar's translation, a fixture that shows it in front with the bar created from that menu, and real
// keyboard and mouse input.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "tests/support/WindowTestHarness.h"

namespace menubartest {

// Commands of the test menu: &File (&New, &Open, separator, E&xit), &Edit (&Copy, &Paste), &View
// (&Status bar), &Help (&About).
enum : UINT
{
    kCmdNew = 40101,
    kCmdOpen,
    kCmdExit,
    kCmdCopy = 40201,
    kCmdPaste,
    kCmdStatus = 40301,
    kCmdAbout = 40401,
    // A top-level command item some tests add; the profile does not know it.
    kCmdRun = 40501,
};
// The menu bar's id and the application's bar style.
constexpr UINT kMenuBarId = 0xE805;
constexpr DWORD kAppBarStyle = 0x5640283C;

// The menu site's clock in these tests: a full key-throttle period passes between two reads.
DWORD WINAPI SteppingClock();

// A new menu shaped as above (the caller owns it).
HMENU CreateTestMenu();
// The help requests the test application received (data, command), in order.
std::vector<std::pair<DWORD_PTR, UINT>>& HelpRequests();

// A frame that records the commands it receives and passes its messages to the menu bar first.
class CMenuBarTestFrame : public CFrameWnd
{
public:
    CVzMenuControlBar* m_pMenuBar = nullptr;
    std::vector<UINT> m_commands;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

// Real key input: each key down or up in order, then the queue pumped.
void Keys(const std::vector<std::pair<WORD, bool>>& keys);
// A lone Alt press and release.
void TapAlt();
// A key pressed and released, optionally with Alt held.
void Tap(WORD nKey, bool bWithAlt = false);
using WindowTest::SendMouse;
// The centre of a button in screen coordinates.
CPoint ButtonCentre(CVzToolControlBar& bar, int nIndex);

class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pumps until no pop-up menu animation or posted work is left.
    static void Settle();

    CMenuBarTestFrame* m_pFrame = nullptr;
    CVzMenuControlBar* m_pBar = nullptr;
    HWND m_hWndFrame = nullptr;
    CVzPopupMenuSite::ClockProc m_pfnOldClock = nullptr;
};

} // namespace menubartest
