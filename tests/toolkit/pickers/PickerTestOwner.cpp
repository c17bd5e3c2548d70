/*
 * Sets up the window and surroundings the picker tests run in, and drives them with input. A
 * session swaps in a theme and a test clock and activates an owner window, which notes the
 * messages and commands that reach it; its end closes what is open before it takes these away. The
 * input functions send each event through PopupSteps and then pump the queue, so a test can check
 * the result as soon as they return. The remaining helpers finish animations, draw and locate list
 * entries, and save pictures.
 */
#include "tests/toolkit/pickers/PickerTestOwner.h"

#include "tests/support/PngWriter.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace PickerTest {

namespace {

constexpr RECT kOwnerRect = {20, 20, 420, 420};

} // namespace

LRESULT COwnerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessage hands out ids from this range, so ordinary window messages are not
    // recorded.
    if (message >= 0xC000 && message <= 0xFFFF)
        m_messages.push_back(message);
    // A control's notification has its window handle in lParam, while a menu command has zero
    // there and its id in the low word of wParam.
    if (message == WM_COMMAND && lParam == 0)
        m_commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

// The old clock is saved in the initializer, before the body replaces it; saved later, the
// destructor would put the test clock back.
CSession::CSession() : m_pfnOldClock(CVzPopupMenuSite::g_pfnClock)
{
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue);
    CVzPopupMenuSite::g_pfnClock = PopupSteps::TestClock;
    m_owner.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE | WS_BORDER, CRect(kOwnerRect), nullptr,
                     0);
    EXPECT_TRUE(WindowTest::Activate(m_owner.m_hWnd))
        << "the picker's owner did not become the foreground window";
    m_owner.SetFocus();
    WindowTest::PumpUntilIdle();
}

CSession::~CSession()
{
    // The menus close and their messages drain while the owner, the clock and the theme they were
    // opened with are still in place.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    if (m_owner.m_hWnd)
        m_owner.DestroyWindow();
    CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
    WindowTest::PumpUntilIdle();
}

void Keys(std::initializer_list<WORD> keys)
{
    for (WORD nKey : keys) {
        PopupSteps::SendKeys({nKey});
        WindowTest::PumpUntilIdle();
    }
}

void MoveTo(POINT ptScreen)
{
    PopupSteps::SendMouse(ptScreen, 0);
    WindowTest::PumpUntilIdle();
}

void Press(POINT ptScreen)
{
    PopupSteps::SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
    WindowTest::PumpUntilIdle();
}

void Release(POINT ptScreen)
{
    PopupSteps::SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

void Click(POINT ptScreen)
{
    MoveTo(ptScreen);
    Press(ptScreen);
    Release(ptScreen);
}

void ClickTracked(POINT ptScreen)
{
    // The release comes from a thread timer, which the press's own loop dispatches once it is idle.
    PopupSteps::g_steps.assign({[ptScreen] {
        ::KillTimer(nullptr, PopupSteps::g_nTimer);
        PopupSteps::g_nTimer = 0;
        PopupSteps::SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
    }});
    MoveTo(ptScreen);
    // The timer has to run before the press: the window's own loop holds Press until the release
    // arrives.
    PopupSteps::StartSteps();
    Press(ptScreen);
    WindowTest::PumpUntilIdle();
}

bool FinishShowing(CVzPopupMenuWnd& menu)
{
    // Every kind ends after a few steps; the limit only keeps a broken one from holding the test.
    constexpr int kMaxSteps = 100;
    // The timer message is sent directly, so the steps run without waiting for real time.
    for (int i = 0; i < kMaxSteps && !menu.IsAnimationIdle(); ++i)
        menu.SendMessage(WM_TIMER, CVzPopupBaseWnd::kTimerAnimationStep);
    WindowTest::PumpUntilIdle();
    return menu.IsAnimationIdle();
}

bool DrawPlainEntry(CVzPopupInplaceListBox& list, LPVOID, LPDRAWITEMSTRUCT pDraw)
{
    // An empty list asks for drawing with item -1; there is no text to fetch, so it counts as
    // handled.
    if (pDraw->itemID == UINT(-1))
        return true;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(&pDraw->rcItem, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CString strText;
    list.GetText(int(pDraw->itemID), strText);
    RECT rcText = pDraw->rcItem;
    rcText.left += 4;
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return true;
}

POINT EntryCenter(CListBox& list, int nIndex)
{
    CRect rc;
    list.GetItemRect(nIndex, rc);
    list.ClientToScreen(rc);
    return rc.CenterPoint();
}

bool WritePicture(const RECT& rcScreen, const char* pszName)
{
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    if (!WindowTest::CaptureScreenRect(rcScreen, capture))
        return false;
    const std::string path =
        zem8test::BinaryPath(std::string("tests/toolkit/pickers/pictures/") + pszName + ".png");
    return WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())) != FALSE;
}

} // namespace PickerTest
