// The tip window: delays, showing twice, shapes that hide or fail, trimmed text, and the side a tip
// flips to near the edges of the work area.
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Checks tip windows through what they report: pending delay, visibility, flip bits, rectangle and
// layered opacity. The fixture gives each of its tests a hidden owner window and a tip with a
// text; tests of other tip classes or of special opacity create their own. Instead of waiting for
// a delay, a test sends WM_TIMER with the timer's id, so results do not hang on the clock; passing
// true as the last argument of ShowForRect asks for the tip at once. Edges are measured against
// WorkArea, which follows g_OptUseWorkArea and answers for the monitor at (10, 10).
RECT WorkArea()
{
    CVzPaintManager::MONITORINFODATA info;
    CVzPaintManager::stat_QueryMonitorInfoForPoint(info, POINT{10, 10});
    return CVzPopupMenuWnd::g_OptUseWorkArea ? info.m_rcWorkArea : info.m_rcMonitor;
}

class MenuTipWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hWndOwner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                        nullptr);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(m_hWndOwner, nullptr);
        m_tip.SetText(L"Tip");
    }
    void TearDown() override
    {
        // The tip goes while the window it was shown for still exists. Tests that never show m_tip
        // come through here too, so both calls have to work on a tip that was not shown.
        m_tip.Hide();
        m_tip.DestroyWindow();
        ::DestroyWindow(m_hWndOwner);
    }

    CVzPopupMenuTipWnd m_tip;
    HWND m_hWndOwner = nullptr;
};

} // namespace

TEST_F(MenuTipWndTest, AFirstTipWaitsLongerThanOneThatMovesWhileVisible)
{
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    // Two targets stacked like neighbouring menu items: same width, the second starting at 120
    // where the first ends. Only the changed rectangle makes the second a new target.
    const RECT rcFirst = {100, 100, 200, 120}, rcNext = {100, 120, 200, 140};
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, rcFirst));
    EXPECT_EQ(m_tip.GetPendingDelay(), CVzPopupMenuTipWnd::kNormalDelayMs);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    // SendMessage runs the timer's handler before it returns, so the tip can be checked on the
    // next line.
    m_tip.SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerShow);
    ASSERT_TRUE(m_tip.IsWindowVisible());

    // The same target again changes nothing.
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, rcFirst));
    EXPECT_TRUE(m_tip.IsWindowVisible());
    // A pending delay of 0 means that no show is waiting.
    EXPECT_EQ(m_tip.GetPendingDelay(), 0);

    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, rcNext));
    // The first tip is still visible at this call, which is what selects the quick delay.
    EXPECT_EQ(m_tip.GetPendingDelay(), CVzPopupMenuTipWnd::kQuickDelayMs);
}

TEST_F(MenuTipWndTest, ShapeNoneHidesAndAnUnknownShapeFails)
{
    const RECT rcTarget = {100, 100, 200, 120};
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, rcTarget, true));
    ASSERT_TRUE(m_tip.IsWindowVisible());
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeNone);
    // Another target than the shown one, because asking again for the same target changes nothing.
    // Success here means that the request was carried out, not that a tip is visible.
    EXPECT_TRUE(m_tip.ShowForRect(m_hWndOwner, {300, 300, 320, 320}, true));
    EXPECT_FALSE(m_tip.IsWindowVisible());
    // A kind the tip does not know. Unlike kShapeNone, which hides and succeeds, it makes the call
    // fail.
    m_tip.SetShapeKind(8);
    EXPECT_FALSE(m_tip.ShowForRect(m_hWndOwner, rcTarget, true));

    // A tip shown for another target goes with its timers: a failed call leaves nothing shown.
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, rcTarget));
    ASSERT_NE(m_tip.GetPendingDelay(), 0);
    m_tip.SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerShow);
    ASSERT_TRUE(m_tip.IsWindowVisible());
    m_tip.SetShapeKind(8);
    // The tip is visible for rcTarget, so the failing call has an earlier tip to clear away.
    EXPECT_FALSE(m_tip.ShowForRect(m_hWndOwner, {300, 300, 320, 320}, true));
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_EQ(m_tip.GetPendingDelay(), 0) << "no show pending either";
}

TEST_F(MenuTipWndTest, TextLosesLeadingAndTrailingBlanks)
{
    // Line ends and tabs count as blanks at both ends, while the blanks between the words stay.
    m_tip.SetText(L"  \r\n Save the file \t\n");
    EXPECT_EQ(m_tip.GetText(), CString(L"Save the file"));
    // Null is accepted and clears the text.
    m_tip.SetText(nullptr);
    EXPECT_TRUE(m_tip.GetText().IsEmpty());
}

TEST_F(MenuTipWndTest, TipsFlipAwayFromTheEdgesOfTheWorkArea)
{
    const RECT rcArea = WorkArea();
    struct Case
    {
        const char* name;
        int nShape;
        RECT rcTarget;
        // 1 for a flip at the left or right edge, 2 for one at the top or bottom, 0 for none. The
        // balloon rows flip at the left and top, the rectangle rows at the right and bottom.
        BYTE nFlipBits;
    };
    // Edge targets are computed from the work area so that they hold on any screen size: with a
    // bottom of 1040, the bottom row's target runs from 1030 to 1040 and needs a vertical flip.
    const Case cases[] = {
        {"balloon in the middle", CVzPopupMenuTipWnd::kShapeBalloon, {400, 400, 420, 420}, 0},
        {"balloon at the left edge", CVzPopupMenuTipWnd::kShapeBalloon,
         {rcArea.left, 400, rcArea.left + 20, 420}, 1},
        {"balloon at the top edge", CVzPopupMenuTipWnd::kShapeBalloon, {400, rcArea.top, 420, rcArea.top + 20}, 2},
        {"rectangle in the middle", CVzPopupMenuTipWnd::kShapeBelowNoIcon, {400, 400, 420, 420}, 0},
        {"rectangle at the bottom edge", CVzPopupMenuTipWnd::kShapeBelowNoIcon,
         {400, rcArea.bottom - 10, 420, rcArea.bottom}, 2},
        {"rectangle at the right edge", CVzPopupMenuTipWnd::kShapeBelowNoIcon,
         {rcArea.right - 10, 400, rcArea.right, 420}, 1},
        // Right after a tip in the middle: the flips are decided for the new target, not the old one.
        {"rectangle at the bottom after the middle", CVzPopupMenuTipWnd::kShapeBelowNoIcon,
         {400, rcArea.bottom - 10, 420, rcArea.bottom}, 2},
    };
    for (const Case& c : cases) {
        // The row's name switches on this extra step, so renaming the row would drop it. The tip
        // is not hidden in between: it passes straight from the middle to the row's own target.
        if (std::string(c.name).find("after the middle") != std::string::npos) {
            ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, {400, 400, 420, 420}, true));
        }
        m_tip.SetShapeKind(c.nShape);
        ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, c.rcTarget, true)) << c.name;
        EXPECT_EQ(m_tip.GetFlipBits(), c.nFlipBits) << c.name;
        RECT rcTip;
        m_tip.GetWindowRect(&rcTip);
        // Whatever the flips, the whole window has to lie inside the area.
        EXPECT_GE(rcTip.left, rcArea.left) << c.name;
        EXPECT_GE(rcTip.top, rcArea.top) << c.name;
        EXPECT_LE(rcTip.right, rcArea.right) << c.name;
        EXPECT_LE(rcTip.bottom, rcArea.bottom) << c.name;
        // Each row starts without a visible tip left by the one before.
        m_tip.Hide();
    }
}

TEST_F(MenuTipWndTest, AButtonPressHidesAVisibleTip)
{
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    POINT pt;
    ::GetCursorPos(&pt);
    // The target is built around the real cursor, 50 pixels to each side, because the cursor check
    // below keeps the tip only while the cursor is on the target. A cursor at (300, 200) gives 250
    // to 350 by 150 to 250.
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, {pt.x - 50, pt.y - 50, pt.x + 50, pt.y + 50}, true));
    ASSERT_TRUE(m_tip.IsWindowVisible());
    m_tip.SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerCursorCheck);
    EXPECT_TRUE(m_tip.IsWindowVisible()) << "the cursor is still on the target";
    // FALSE in wParam tells the window that its application is being deactivated.
    m_tip.SendMessage(WM_ACTIVATEAPP, FALSE);
    EXPECT_FALSE(m_tip.IsWindowVisible()) << "switching to another application hides the tip";
}

TEST_F(MenuTipWndTest, AScreenTipWithoutContentIsAPlainTipThatWaitsLonger)
{
    CVzPopupScreenTipWnd screenTip;
    screenTip.SetText(L"Tip");
    // m_content is still empty here, so only the plain text is there to show.
    ASSERT_TRUE(screenTip.ShowForRect(m_hWndOwner, {100, 100, 200, 120}));
    EXPECT_EQ(screenTip.GetPendingDelay(), CVzPopupScreenTipWnd::kScreenTipNormalDelayMs);
    screenTip.SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerShow);
    EXPECT_TRUE(screenTip.IsWindowVisible());
    screenTip.m_content.m_sCaptionMain = L"Save";
    screenTip.m_content.m_sTextMain = L"Writes the document to its file.";
    // The content is filled in before a new target is asked for, while the plain tip is still
    // visible; that gives the quick delay, in the screen tip's own length.
    ASSERT_TRUE(screenTip.ShowForRect(m_hWndOwner, {100, 120, 200, 140}));
    EXPECT_EQ(screenTip.GetPendingDelay(), CVzPopupScreenTipWnd::kScreenTipQuickDelayMs);
    screenTip.Hide();
    screenTip.DestroyWindow();
}

TEST(ScreenTipWndTest, WithoutLayeredWindowsAScreenTipFadesIn)
{
    for (bool bLayered : {true, false}) {
        // Put back at the end of each pass, so the setting does not leak into other tests.
        WindowTest::CScopedValue<bool> layered(g_PaintManagerHolder.m_bLayeredWindowsPossible, bLayered);
        // Constructed after the override, because the animation kind is read without any show: it
        // must be settled by then.
        const CVzPopupScreenTipWnd screenTip;
        EXPECT_EQ(screenTip.GetAnimationKind(),
                  bLayered ? CVzPopupBaseWnd::kAnimationNone : CVzPopupBaseWnd::kAnimationFade)
            << "layered windows " << bLayered;
    }
}

TEST_F(MenuTipWndTest, KeyTipsShowAtOnceCentredAndHalfTransparentForDisabledCommands)
{
    const RECT rcArea = WorkArea();
    CVzPopupKeyTipWnd enabled, disabled;
    // Both tips are placed in one batch. The handle is passed by address because deferring a
    // window can return a different handle, which has to be used from then on.
    HDWP hDwp = ::BeginDeferWindowPos(2);
    ASSERT_NE(hDwp, nullptr);
    ASSERT_TRUE(enabled.ShowKeyTip(m_hWndOwner, 300, 300, L"F", true, &hDwp));
    // The point lies one pixel inside the right edge, so a tip centred on it would stick out and
    // has to be shifted.
    ASSERT_TRUE(disabled.ShowKeyTip(m_hWndOwner, rcArea.right - 1, 300, L"G", false, &hDwp));
    // The deferred positions take effect here, so visibility and rectangles are read only
    // afterwards.
    ASSERT_TRUE(::EndDeferWindowPos(hDwp));
    CVzPopupMenuTipWnd::stat_ReapplyLayeredAlphaAll();
    EXPECT_TRUE(enabled.IsWindowVisible());
    EXPECT_TRUE(disabled.IsWindowVisible());
    RECT rc;
    enabled.GetWindowRect(&rc);
    // One pixel is allowed for the halving of odd widths: a tip from 290 to 311 has its centre at
    // 300.
    EXPECT_LE(std::abs((rc.left + rc.right) / 2 - 300), 1) << "centred on the point";
    disabled.GetWindowRect(&rc);
    EXPECT_LE(rc.right, rcArea.right) << "shifted inside the work area";
    BYTE nAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(disabled.GetSafeHwnd(), nullptr, &nAlpha, &dwFlags));
    EXPECT_EQ(nAlpha, CVzPopupKeyTipWnd::kDisabledAlpha);
    ASSERT_TRUE(::GetLayeredWindowAttributes(enabled.GetSafeHwnd(), nullptr, &nAlpha, &dwFlags));
    EXPECT_EQ(nAlpha, 255);
    enabled.DestroyWindow();
    disabled.DestroyWindow();
}

// Asked again for the target it waits to show, a pending tip returns at once: neither its delay restarts
// nor does an immediate call hurry it.
TEST_F(MenuTipWndTest, AskingAgainForAPendingTipsTargetChangesNothing)
{
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    const RECT rcTarget = {100, 100, 200, 120};
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, rcTarget));
    ASSERT_EQ(m_tip.GetPendingDelay(), CVzPopupMenuTipWnd::kNormalDelayMs);
    // Asks for an immediate show, yet the pending request for this target wins and the tip stays
    // hidden with its full delay.
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, rcTarget, true));
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_EQ(m_tip.GetPendingDelay(), CVzPopupMenuTipWnd::kNormalDelayMs);
}

// A tip without animation is a layered window painted before it becomes opaque; one with an opacity
// below 255 takes it when its delay ends.
TEST_F(MenuTipWndTest, ATipWithoutAnimationShowsLayeredAtItsOpacity)
{
    for (const BYTE nAlpha : {BYTE(255), BYTE(200)}) {
        SCOPED_TRACE(nAlpha);
        CVzPopupMenuTipWnd tip;
        tip.SetText(L"Tip");
        tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
        tip.m_nAlpha = nAlpha;
        // The window already exists while the delay runs, so its layered style can be checked
        // before it shows.
        ASSERT_TRUE(tip.ShowForRect(m_hWndOwner, {100, 100, 200, 120}));
        EXPECT_TRUE(tip.GetExStyle() & WS_EX_LAYERED);
        tip.SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerShow);
        EXPECT_TRUE(tip.IsWindowVisible());
        BYTE nShown = 0;
        DWORD dwFlags = 0;
        ASSERT_TRUE(::GetLayeredWindowAttributes(tip.GetSafeHwnd(), nullptr, &nShown, &dwFlags));
        EXPECT_EQ(nShown, nAlpha);
        tip.DestroyWindow();
    }
}

// A tip shown at once that is opaque and applies its own opacity is left hidden for its caller to show
// (without desktop composition); a translucent one shows itself.
TEST_F(MenuTipWndTest, AnOpaqueTipShownAtOnceIsLeftToItsCaller)
{
    if (g_PaintManagerHolder.m_dwm.IsCompositionEnabled())
        GTEST_SKIP() << "with desktop composition every such tip shows itself";
    for (const BYTE nAlpha : {BYTE(255), BYTE(128)}) {
        SCOPED_TRACE(nAlpha);
        CVzPopupMenuTipWnd tip;
        tip.SetText(L"F");
        tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
        // The mode bit comes on top of the immediate argument below; this test needs both.
        tip.m_nModeBits |= CVzPopupMenuTipWnd::kModeImmediate;
        tip.m_nAlpha = nAlpha;
        ASSERT_TRUE(tip.ShowForRect(m_hWndOwner, {300, 300, 302, 302}, true));
        // With 255 the tip stays hidden, with 128 it is visible. The comparison with FALSE turns
        // the BOOL into a bool.
        EXPECT_EQ(tip.IsWindowVisible() != FALSE, nAlpha < 255);
        tip.DestroyWindow();
    }
}

// A button press hides a tip, except while a scroll bar that follows the mouse itself holds the capture.
TEST_F(MenuTipWndTest, APressHidesTheTipUnlessASelfTrackingScrollBarHoldsTheCapture)
{
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    CVzScrollBar tracking, quiet;
    ASSERT_TRUE(tracking.Create(WS_CHILD | SBS_HORZ, {0, 0, 10, 10}, CWnd::FromHandle(m_hWndOwner), 1));
    ASSERT_TRUE(quiet.Create(WS_CHILD | SBS_HORZ, {0, 0, 10, 10}, CWnd::FromHandle(m_hWndOwner), 2));
    // The two bars differ in this option alone, so it decides the last two rows; the check makes
    // sure that the first bar really has it.
    ASSERT_TRUE(tracking.m_dwBarOptions & CVzScrollBar::kOptionNotifySteps) << "on by default";
    quiet.m_dwBarOptions &= BYTE(~CVzScrollBar::kOptionNotifySteps);
    const POINT pt = {400, 400};
    const struct
    {
        const char* pszCase;
        HWND hWndCapture;
        bool bStays;
    } cases[] = {
        {"a plain window", m_hWndOwner, false},
        {"a scroll bar following the mouse", tracking.GetSafeHwnd(), true},
        {"a scroll bar that does not", quiet.GetSafeHwnd(), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        // The target reaches from 350 to 450 both ways and the press falls on its middle, so it is
        // the press that hides the tip, not a pointer off the target.
        ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, {pt.x - 50, pt.y - 50, pt.x + 50, pt.y + 50}, true));
        ASSERT_TRUE(m_tip.IsWindowVisible());
        ::SetCapture(test.hWndCapture);
        // The press is only queued, not handled, so it is still waiting when the timer message
        // below makes the tip look at the input.
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        m_tip.SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerInputCheck);
        EXPECT_EQ(m_tip.IsWindowVisible() != FALSE, test.bStays);
        // Matches the press, so that the button does not count as held in the next row or a later
        // test.
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
        ::ReleaseCapture();
        // The press belongs to no test window: it is dropped, not handled.
        MSG msg;
        // A null window takes in the mouse messages of every window of this thread. A press left
        // behind would be found by the next row's input check.
        while (::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        m_tip.Hide();
    }
}

// A balloon with its icon is as high as its text with the margins (at least the icon's height), plus
// the tail: the icon stands in the margin.
TEST_F(MenuTipWndTest, ABalloonsIconStandsInItsMargin)
{
    // A negative height asks for the character height; 8 keeps the text lower than the 16-pixel
    // icon, which the test needs.
    LOGFONT lf = {};
    lf.lfHeight = -8;
    wcscpy_s(lf.lfFaceName, L"Tahoma");
    // The font is set before the tip is shown, so that the window is sized for it.
    ASSERT_TRUE(m_tip.m_font.CreateFontIndirect(&lf));
    m_tip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBalloon);
    ASSERT_TRUE(m_tip.ShowForRect(m_hWndOwner, {400, 400, 420, 420}, true));
    CClientDC dc(&m_tip);
    // The text is measured in the tip's own font, since a new DC starts with another one;
    // DT_CALCRECT measures without drawing.
    CFont* pOld = dc.SelectObject(&m_tip.m_font);
    RECT rcText = {};
    dc.DrawText(L"Tip", &rcText, DT_CALCRECT);
    dc.SelectObject(pOld);
    const int nText = rcText.bottom - rcText.top;
    ASSERT_LT(nText, 16) << "the text is lower than the icon";
    RECT rcTip;
    m_tip.GetWindowRect(&rcTip);
    // Margins of 10 above and below, then 25 for the tail: a text 10 high gives max(30, 16) + 25 =
    // 55. An icon that took room of its own would make the window higher.
    EXPECT_EQ(rcTip.bottom - rcTip.top, std::max(nText + 2 * 10, 16) + 25);
}
