// The toolkit status bar: the application's panes and button through resizes in two themes, adding
// panes, pane controls, disabled pane texts, the size grip's hit test and the theme's status parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/include/AfxMiniFrameWnd.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/toolkit/bars/statussplit/StatusSplitFrame.h"
#include "tests/TestPaths.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "tests/support/WindowTestHarness.h"

namespace statussplit_test {
namespace {

// The corners span 640 by 440, which is also the first entry of the sizes the resize test goes
// through.
const RECT kFrameRect = {60, 40, 700, 480};

// A theme is held as a function that makes it, not as an object. The tests hand each new manager
// to the global holder and keep no pointer of their own, so every frame loop needs a fresh one.
struct ThemeCase
{
    // Besides labelling traces and naming the picture files, the name decides expectations: tests
    // compare it with "office2007" to choose colours and separator rules, so renaming an entry
    // changes what they check.
    const char* name;
    CVzPaintManager* (*make)();
};

// The casts are needed because a lambda turns into the function pointer type only if its return
// type matches exactly; without them each would return its own derived pointer. The order matters
// too, since the zoom slider test takes entry 1 for the theme that paints a gradient skin.
const ThemeCase kThemes[] = {
    {"xp", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerXP); }},
    {"office2007", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
};

// Shared fixture with one live frame at a time. A test sets the global theme first, then calls
// MakeFrame, so the frame is created under that theme. Tests that loop over themes or positions
// destroy the frame and clear m_pFrame before the next turn, and TearDown handles whatever frame
// is left.
class StatusBarTest : public ::testing::Test
{
protected:
    // This also runs after a failed ASSERT has left the test body early, so it must cope with a
    // frame that is still open as well as with none.
    void TearDown() override
    {
        // The frame object is freed with its window, so a test that destroys it itself has to set
        // m_pFrame to null; otherwise this check would read m_hWnd from freed memory.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow(); // deletes the frame
        // Messages left over from the destruction are handled here, while the test's theme is
        // still installed.
        WindowTest::PumpUntilIdle();
        // The holder is global and outlives the fixture, so a theme left in it would carry over to
        // tests that set none.
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // Replaces m_pFrame without destroying an earlier frame, so the caller must have done that.
    // The returned reference is valid until the window is destroyed.
    CStatusSplitFrame& MakeFrame(DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        // The frame must come from new, because it deletes itself when its window goes.
        m_pFrame = new CStatusSplitFrame;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(m_pFrame->CreateFrame(kFrameRect, dwStyle));
        WindowTest::PumpUntilIdle();
        return *m_pFrame;
    }

    // The size is that of the whole window with caption and borders, not of the client area. The
    // zero position is ignored because of SWP_NOMOVE.
    void Resize(int cx, int cy)
    {
        ::SetWindowPos(m_pFrame->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        WindowTest::PumpUntilIdle();
    }

    // Gives the child's window rectangle in its parent's client coordinates, so that it can be
    // compared directly with the parent's GetClientRect or, for a control on the bar, with
    // GetItemRect.
    static CRect ChildRect(CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(rect);
        child.GetParent()->ScreenToClient(rect);
        return rect;
    }

    // Not an owning pointer: destroying the window frees the object.
    CStatusSplitFrame* m_pFrame = nullptr;
};

// The application's recipe: three panes, the button kept inside its pane's borders at every size, in
// a theme without and one with pane separators.
TEST_F(StatusBarTest, ApplicationPanesKeepTheButtonInsideItsPane)
{
    // The width of a 3D edge, the unit in which the expected button rectangle below is built.
    const int e = ::GetSystemMetrics(SM_CXEDGE);
    for (const ThemeCase& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        CStatusSplitFrame& frame = MakeFrame();
        CVzStatusControlBar& bar = frame.m_wndStatusBar;

        ASSERT_EQ(bar.GetPaneCount(), 3);
        EXPECT_EQ(bar.GetPaneId(0), 0u);
        EXPECT_EQ(bar.GetPaneId(1), kPaneMeter);
        EXPECT_EQ(bar.GetPaneId(2), kPaneButton);
        EXPECT_EQ(bar.GetPaneStyle(0), UINT(SBPS_NOBORDERS | SBPS_STRETCH));
        EXPECT_EQ(bar.GetPaneKind(0), CVzStatusControlBar::kPaneKindText);
        EXPECT_EQ(bar.GetPaneKind(2), CVzStatusControlBar::kPaneKindIndicator);
        EXPECT_EQ(bar.GetPaneKind(3), CVzStatusControlBar::kPaneKindIndicator) << "a bad index";
        CVzStatusControlBar::_STATUSBAR_PANE_ pane;
        // The calls that fill the structure are ASSERTs, as the width read after each means
        // nothing if the call failed.
        ASSERT_TRUE(bar.GetPaneInfoEx(1, pane));
        EXPECT_EQ(pane.cxText, kMeterPaneWidth);
        ASSERT_TRUE(bar.GetPaneInfoEx(2, pane));
        EXPECT_EQ(pane.cxText, kButtonPaneWidth);
        EXPECT_FALSE(bar.GetPaneInfoEx(3, pane));
        EXPECT_EQ(bar.GetPaneControlCount(), 1);
        // The button has to be a child of the bar itself, because ChildRect below measures it
        // against its parent and the result is compared with pane rectangles in the bar's
        // coordinates.
        ASSERT_EQ(frame.m_wndMeterButton.GetParent(), &bar);

        const bool bSeparators = bar.IsPaneSeparatorDrawn();
        EXPECT_EQ(bSeparators, std::string(theme.name) == "office2007");
        // The width goes up to 900, down to 520 and up again to 760, so the button has to follow
        // its pane in both directions.
        const SIZE sizes[] = {{640, 440}, {900, 520}, {520, 300}, {760, 360}};
        for (const SIZE& size : sizes) {
            SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
            Resize(size.cx, size.cy);
            CRect rectFrameClient;
            frame.GetClientRect(rectFrameClient);
            const CRect rectBar = ChildRect(bar);
            EXPECT_EQ(rectBar.bottom, rectFrameClient.bottom) << "the bar lies along the bottom";
            EXPECT_EQ(rectBar.Width(), rectFrameClient.Width());
            EXPECT_GE(rectBar.Height(), kStatusMinHeight);

            CRect rectMeter, rectButtonPane;
            bar.GetItemRect(1, rectMeter);
            bar.GetItemRect(2, rectButtonPane);
            // Strictly less, so the two panes must have a gap between them.
            EXPECT_LT(rectMeter.right, rectButtonPane.left);
            // The last pane ends after its own width; the control is inside its border.
            CRect rectExpected(rectButtonPane.left, rectButtonPane.top,
                               rectButtonPane.left + 3 * e + kButtonPaneWidth, rectButtonPane.bottom);
            // With e at 2 and a pane width of w, the rectangle starts 6 + w wide and loses 2 on
            // each side, leaving w + 2. In height it loses 1 at top and bottom where separators
            // are drawn, and e otherwise.
            rectExpected.DeflateRect(e, bSeparators ? 1 : e);
            EXPECT_EQ(ChildRect(frame.m_wndMeterButton), rectExpected);
            EXPECT_TRUE(frame.m_wndMeterButton.IsWindowVisible());
        }
        // The frame has to go before the next turn installs another theme and MakeFrame overwrites
        // the pointer.
        m_pFrame->DestroyWindow();
        WindowTest::PumpUntilIdle();
        m_pFrame = nullptr;
    }
}

TEST_F(StatusBarTest, TheButtonsCommandReachesTheFrame)
{
    CStatusSplitFrame& frame = MakeFrame();
    // Commands recorded while the frame was being set up are dropped, so the count covers only
    // what follows the click.
    frame.m_commands.clear();
    // BM_CLICK makes the button notify its parent, which is the bar, so the command arrives at the
    // frame only if the bar passes it on.
    frame.m_wndMeterButton.SendMessage(BM_CLICK);
    WindowTest::PumpUntilIdle();
    // The panes' notifications (the edit's focus change) come the same way; the click comes once.
    EXPECT_EQ(std::count(frame.m_commands.begin(), frame.m_commands.end(), kMeterButtonId), 1);
}

// A pane added anywhere keeps the other panes' ids, texts, styles, widths and icons.
TEST_F(StatusBarTest, AddPaneKeepsTheOtherPanes)
{
    // A stock system icon is shared, so it is not destroyed afterwards.
    const HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    // What one pane must still report after another was inserted beside it.
    struct Expected
    {
        UINT nID;
        CString strText;
        UINT nStyle;
        int cxWidth;
        HICON hIcon;
    };
    // The rows are in pane order before the insertion. Pane 0 is given only a text below, so its
    // style and its width of a quarter of the screen are the ones it already has from the frame's
    // setup.
    const Expected before[] = {
        {0, L"prompt", SBPS_NOBORDERS | SBPS_STRETCH, ::GetSystemMetrics(SM_CXSCREEN) / 4, nullptr},
        {kPaneMeter, L"meter text", SBPS_POPOUT, 180, hIcon},
        {kPaneButton, L"", 0, kButtonPaneWidth, nullptr}};
    const UINT kNewId = 777;
    // Position 3 equals the pane count and appends, 0 inserts in front of all panes and 2 between
    // two of them. Each turn builds a new frame, so it starts again from three panes.
    for (int nIndex : {3, 0, 2}) {
        SCOPED_TRACE(testing::Message() << "new pane at " << nIndex);
        CStatusSplitFrame& frame = MakeFrame();
        CVzStatusControlBar& bar = frame.m_wndStatusBar;
        bar.SetPaneText(0, L"prompt");
        bar.SetPaneText(1, L"meter text");
        // The style and width differ from the pane's initial ones, so an insertion that rebuilt
        // panes from defaults would be noticed.
        bar.SetPaneInfo(1, kPaneMeter, SBPS_POPOUT, 180);
        ::SendMessage(bar.m_hWnd, SB_SETICON, 1, reinterpret_cast<LPARAM>(hIcon));

        ASSERT_TRUE(bar.AddPane(kNewId, nIndex));
        ASSERT_EQ(bar.GetPaneCount(), 4);
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(testing::Message() << "pane " << i);
            CVzStatusControlBar::_STATUSBAR_PANE_ pane;
            ASSERT_TRUE(bar.GetPaneInfoEx(i, pane));
            // The icon is asked of the Windows status control itself, since it was set there by
            // message and not through the bar's methods.
            const HICON hPaneIcon = reinterpret_cast<HICON>(::SendMessage(bar.m_hWnd, SB_GETICON, i, 0));
            // The new pane has to start blank and must not pick up the text, style or icon of the
            // pane that stood at its position.
            if (i == nIndex) {
                EXPECT_EQ(pane.nID, kNewId);
                EXPECT_EQ(pane.nStyle, 0u);
                EXPECT_TRUE(pane.strText.IsEmpty());
                EXPECT_EQ(hPaneIcon, nullptr);
                continue;
            }
            // Panes behind the new one have moved up by one. With the insertion at 2, pane 1 is
            // compared with row 1 and pane 3 with row 2; with it at 0, pane 1 is compared with row
            // 0.
            const Expected& old = before[i < nIndex ? i : i - 1];
            EXPECT_EQ(pane.nID, old.nID);
            EXPECT_EQ(pane.nStyle, old.nStyle);
            EXPECT_EQ(pane.cxText, old.cxWidth);
            EXPECT_EQ(CString(pane.strText), old.strText);
            EXPECT_EQ(hPaneIcon, old.hIcon);
        }
        // The position is valid here, so the refusal can come only from the id.
        EXPECT_FALSE(bar.AddPane(kPaneMeter, 1)) << "an id already present";
        EXPECT_FALSE(bar.AddPane(9001, -1));
        // The id is unused, so the position is the reason. With four panes, 4 would append and 5
        // is the first value beyond that.
        EXPECT_FALSE(bar.AddPane(9001, 5));
        // The refused calls must not have left a pane behind.
        EXPECT_EQ(bar.GetPaneCount(), 4);
        m_pFrame->DestroyWindow();
        WindowTest::PumpUntilIdle();
        m_pFrame = nullptr;
    }
}

TEST_F(StatusBarTest, PaneControlsAreReplacedRemovedAndFollowTheirPanesState)
{
    CStatusSplitFrame& frame = MakeFrame();
    CVzStatusControlBar& bar = frame.m_wndStatusBar;
    // The bar is given the addresses of these local objects, so both must be taken off it again
    // before the function ends, which is earlier than TearDown destroys the frame.
    CWnd first, second;
    ASSERT_TRUE(first.Create(L"STATIC", L"a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &bar, 1));
    ASSERT_TRUE(second.Create(L"STATIC", L"b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &bar, 2));

    EXPECT_FALSE(bar.SetPaneControl(&first, 4242, false)) << "no pane has the id";
    ASSERT_TRUE(bar.SetPaneControl(&first, kPaneMeter, false));
    // One is the application's own button in its pane, the other the control just added.
    EXPECT_EQ(bar.GetPaneControlCount(), 2);
    // The last argument says whether the window is destroyed when it is taken off the pane: false
    // for the first control, which is used again below, and true for this one.
    ASSERT_TRUE(bar.SetPaneControl(&second, kPaneMeter, true));
    EXPECT_EQ(bar.GetPaneControlCount(), 2) << "the pane's earlier control is replaced";
    EXPECT_TRUE(::IsWindow(first.m_hWnd)) << "kept: it was not to be destroyed";
    // A replaced control that is kept must at least be hidden, or it would stay on top of its
    // successor.
    EXPECT_FALSE(first.IsWindowVisible());

    // A disabled pane disables its controls; enabling it again enables them.
    bar.SetPaneInfo(1, kPaneMeter, SBPS_DISABLED, kMeterPaneWidth);
    EXPECT_FALSE(second.IsWindowEnabled());
    bar.SetPaneInfo(1, kPaneMeter, 0, kMeterPaneWidth);
    EXPECT_TRUE(second.IsWindowEnabled());

    // The handle is copied first, because the CWnd object loses its own when the window is
    // destroyed and could no longer be asked about it.
    const HWND hSecond = second.m_hWnd;
    ASSERT_TRUE(bar.RemovePaneControl(kPaneMeter));
    EXPECT_FALSE(::IsWindow(hSecond)) << "destroyed with its pane";
    // The pane has no control any more, so a second removal reports failure.
    EXPECT_FALSE(bar.RemovePaneControl(kPaneMeter));

    // A control whose window died is skipped when the controls are placed again.
    ASSERT_TRUE(bar.SetPaneControl(&first, kPaneMeter, false));
    // The window is destroyed behind the bar's back, so the bar's entry for the pane now refers to
    // a control without a window.
    first.DestroyWindow();
    Resize(600, 400);
    // Resizing and enabling both make the bar deal with its controls, and neither may stumble over
    // the dead one or lose the button.
    bar.EnablePaneControl(1, false);
    EXPECT_TRUE(frame.m_wndMeterButton.IsWindowVisible());
    // The entry outlives its window and still counts as removable. Taking it off also ends the
    // bar's hold on the local object.
    EXPECT_TRUE(bar.RemovePaneControl(kPaneMeter));
}

// Counts the pixels of a colour inside a rectangle of a capture.
int CountColor(const WindowTest::CCapture& capture, const CRect& rect, COLORREF color)
{
    int nCount = 0;
    // The rectangle is clipped to the picture, so a pane reaching past its edge is never read
    // outside it. Right and bottom are exclusive, and the LONG values are there because std::max
    // and std::min need both arguments of one type.
    for (int y = std::max(0L, rect.top); y < std::min(LONG(capture.nHeight), rect.bottom); y++)
        for (int x = std::max(0L, rect.left); x < std::min(LONG(capture.nWidth), rect.right); x++)
            nCount += capture.Pixel(x, y) == color ? 1 : 0;
    return nCount;
}

// A disabled pane shows no text while option 0x08 is set, and its text in the disabled colour when
// it is clear; an enabled pane's text is in the enabled colour.
TEST_F(StatusBarTest, DisabledPaneTextFollowsOption0x08)
{
    // One combination of option and pane state, with whether the text must be visible.
    struct Case
    {
        bool bOption;
        bool bDisabled;
        bool bTextShown;
    };
    // All four combinations are listed; the text disappears only when the option and the disabled
    // state come together.
    const Case cases[] = {
        {true, true, false}, {false, true, true}, {true, false, true}, {false, false, true}};
    for (const ThemeCase& theme : kThemes) {
        const bool bOffice = std::string(theme.name) == "office2007";
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        CStatusSplitFrame& frame = MakeFrame();
        CVzStatusControlBar& bar = frame.m_wndStatusBar;
        // Wide letters with thick stems give far more solid pixels of the text colour than the
        // threshold of 10. The text is set once and has to survive the SetPaneInfo call of each
        // case.
        bar.SetPaneText(1, L"MMMMMMMM");
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << theme.name << (c.bOption ? " option set" : " option clear")
                                            << (c.bDisabled ? " disabled" : " enabled"));
            bar.SetPaneInfo(1, kPaneMeter, c.bDisabled ? SBPS_DISABLED : 0, kMeterPaneWidth);
            bar.SetOption0x08(c.bOption);
            WindowTest::PumpUntilIdle();
            // Office 2007 draws disabled texts grey and others black; the classic look uses the
            // theme's disabled colour and the button text colour.
            const COLORREF clrDisabled = bOffice ? RGB(0x80, 0x80, 0x80) : bar.m_clrTextDisabled;
            const COLORREF clrEnabled = bOffice ? RGB(0, 0, 0) : bar.m_clrText;
            WindowTest::CCapture capture;
            ASSERT_TRUE(WindowTest::CaptureWindow(bar.m_hWnd, capture, TRUE));
            CRect rectPane;
            bar.GetItemRect(1, rectPane);
            // Three pixels are cut from each side to keep the pane's border and any separator out
            // of the colour count.
            rectPane.DeflateRect(3, 3);
            const int nDisabledPixels = CountColor(capture, rectPane, clrDisabled);
            const int nEnabledPixels = CountColor(capture, rectPane, clrEnabled);
            if (!c.bTextShown) {
                // Neither colour may occur, so the text is really left out and not merely drawn in
                // the other colour.
                EXPECT_EQ(nDisabledPixels + nEnabledPixels, 0);
            } else if (c.bDisabled) {
                // More than 10 pixels are asked for, so that a few stray matches do not pass for
                // text.
                EXPECT_GT(nDisabledPixels, 10);
                // The opposite colour must be missing altogether, which shows that the text was
                // drawn once and in one colour.
                EXPECT_EQ(nEnabledPixels, 0);
            } else {
                EXPECT_GT(nEnabledPixels, 10);
                EXPECT_EQ(nDisabledPixels, 0);
            }
        }
        m_pFrame->DestroyWindow();
        WindowTest::PumpUntilIdle();
        m_pFrame = nullptr;
    }
}

// The corner sizes the frame only while the frame can be sized.
TEST_F(StatusBarTest, SizeGripHitTestOnlyForASizableFrame)
{
    // A way to make the frame sizable or not, with the hit code the corner must then answer.
    struct Case
    {
        const char* name;
        DWORD dwStyleRemoved;
        bool bMaximise;
        bool bFixedTrackSize;
        LRESULT expected;
    };
    const Case cases[] = {
        {"sizable", 0, false, false, HTBOTTOMRIGHT},
        {"maximised", 0, true, false, HTCLIENT},
        {"fixed border", WS_THICKFRAME | WS_MAXIMIZEBOX, false, false, HTCLIENT},
        // A sizing border but tracking sizes that allow no other size.
        {"fixed tracking size", 0, false, true, HTCLIENT},
    };
    // One frame serves all cases, so each turn undoes its changes at the end, or the next case
    // would start from the wrong state.
    CStatusSplitFrame& frame = MakeFrame();
    CVzStatusControlBar& bar = frame.m_wndStatusBar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In cases that remove no style this changes nothing. SWP_FRAMECHANGED makes Windows work
        // out the frame's borders again, which a change of style bits alone does not do.
        frame.ModifyStyle(c.dwStyleRemoved, 0, SWP_FRAMECHANGED);
        frame.m_bFixedTrackSize = c.bFixedTrackSize;
        if (c.bMaximise)
            frame.ShowWindow(SW_MAXIMIZE);
        WindowTest::PumpUntilIdle();
        CRect rect;
        bar.GetClientRect(rect);
        // Right and bottom are exclusive, so the last pixel is at minus 1 and this point lies one
        // further in, well within the grip's corner.
        CPoint ptCorner(rect.right - 2, rect.bottom - 2);
        bar.ClientToScreen(&ptCorner);
        // WM_NCHITTEST carries screen coordinates, hence the conversion above. The message is sent
        // directly, so the mouse does not have to be there.
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)), c.expected);
        CPoint ptMiddle(rect.CenterPoint());
        bar.ClientToScreen(&ptMiddle);
        // The middle must answer as plain client area in every case, which shows that the sizing
        // code is confined to the corner.
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMiddle.x, ptMiddle.y)), HTCLIENT);
        // The window is restored before the removed styles are given back, so the next case begins
        // with a normal, sizable frame.
        if (c.bMaximise)
            frame.ShowWindow(SW_RESTORE);
        frame.ModifyStyle(0, c.dwStyleRemoved, SWP_FRAMECHANGED);
        frame.m_bFixedTrackSize = false;
    }
}

// Pane tips come from the pane's settings: in the toolkit's tip window while the bar has a tip shape,
// through the framework's tool tips without one.
TEST_F(StatusBarTest, PaneTipsShowInTheToolkitTipWindowOrTheFrameworks)
{
    CStatusSplitFrame& frame = MakeFrame();
    CVzStatusControlBar& bar = frame.m_wndStatusBar;
    CVzStatusControlBar::_ED_ settings;
    settings.strTipText = L"Meter state";
    bar.SetPaneSettings(kPaneMeter, settings);
    CRect rectPane;
    bar.GetItemRect(1, rectPane);
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    // The framework reads -1 as no tool at this point, so it does not open a second tip beside the
    // toolkit's.
    EXPECT_EQ(bar.OnToolHitTest(rectPane.CenterPoint(), &info), -1) << "the toolkit tip is used";
    CVzPopupMenuTipWnd& tip = *CVzPopupMenuWnd::GetSite().GetTipWnd();
    // Mouse messages carry client coordinates, so the pane's rectangle can be used as it is. The
    // real cursor is not moved.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rectPane.CenterPoint().x, rectPane.CenterPoint().y));
    // A copy is converted, because the rectangle in client coordinates is needed again for the
    // framework's half of the test.
    CRect rectScreen = rectPane;
    bar.ClientToScreen(rectScreen);
    EXPECT_EQ(tip.GetOwnerWnd(), bar.m_hWnd);
    EXPECT_EQ(tip.GetText(), CString(L"Meter state"));
    EXPECT_EQ(tip.GetShapeKind(), CVzStatusControlBar::kDefaultTipShape);
    EXPECT_EQ(CRect(tip.GetTarget()), rectScreen);
    // Hidden before the next move, so that a tip found afterwards could only have been opened by
    // pane 0.
    tip.Hide();
    // A pane without a tip text shows none.
    CRect rectOther;
    bar.GetItemRect(0, rectOther);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rectOther.CenterPoint().x, rectOther.CenterPoint().y));
    EXPECT_EQ(tip.GetOwnerWnd(), nullptr);

    // Shape 0 switches the toolkit's tip off, and the same point must now be reported to the
    // framework with the pane's id.
    bar.m_nTipShape = 0;
    EXPECT_EQ(bar.OnToolHitTest(rectPane.CenterPoint(), &info), INT_PTR(kPaneMeter));
    // LPSTR_TEXTCALLBACK is a marker and not a real string, so the test has to stop here before
    // comparing or freeing it.
    ASSERT_NE(info.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_STREQ(info.lpszText, L"Meter state");
    // The framework expects a text allocated with malloc and frees it itself. The hit test is
    // called directly here, so the test has to do that.
    free(info.lpszText);
    EXPECT_EQ(CRect(info.rect), rectPane);
    // A point outside the bar gives -1, and the null pointer shows that a miss needs no structure
    // to fill.
    EXPECT_EQ(bar.OnToolHitTest(CPoint(-5, -5), nullptr), -1);
}

// The base theme leaves every status part to the bar; Office 2007 paints them.
TEST_F(StatusBarTest, ThemeStatusPartsAnswerWhetherTheyPainted)
{
    // Both themes are called directly and never given to the global holder, so they can live on
    // the stack.
    CVzPaintManagerXP base;
    CVzPaintManagerOffice2007_R2_LunaBlue office;
    CStatusSplitFrame& frame = MakeFrame();
    CVzStatusControlBar& bar = frame.m_wndStatusBar;
    CClientDC dcScreen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    CBitmap bitmap;
    // The bitmap is made to match the screen and not the memory DC, because a new memory DC is
    // monochrome and would give a bitmap without colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 200, 30));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const RECT rect = {0, 0, 200, 30};
    EXPECT_FALSE(base.PaintStatusBarBackground(dc, rect, &bar));
    EXPECT_FALSE(base.PaintStatusBarPane(dc, 1, rect, &bar));
    EXPECT_FALSE(
        base.PaintStatusBarPaneContent(dc, 1, rect, 0, nullptr, L"x", DT_SINGLELINE, COLORREF(-1), &bar));
    EXPECT_FALSE(base.PaintStatusBarSeparator(dc, 1, rect, 150, &bar));
    EXPECT_TRUE(office.PaintStatusBarBackground(dc, rect, &bar));
    // Even the Office theme answers false for the pane itself, so the bar has to look at each
    // part's answer separately.
    EXPECT_FALSE(office.PaintStatusBarPane(dc, 1, rect, &bar));
    EXPECT_TRUE(
        office.PaintStatusBarPaneContent(dc, 1, rect, 0, nullptr, L"x", DT_SINGLELINE, COLORREF(-1), &bar));
    EXPECT_TRUE(office.PaintStatusBarSeparator(dc, 1, {0, 0, 100, 30}, 104, &bar));
    // The bitmap is declared after the DC and therefore destroyed before it, and GDI does not
    // delete a bitmap that is still selected.
    dc.SelectObject(pOld);
}

// A zoom slider in a themed status bar's pane shows the bar's background behind itself.
TEST_F(StatusBarTest, ZoomSliderShowsTheBarsBackground)
{
    // Entry 1 is the Office 2007 theme.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(kThemes[1].make()));
    CStatusSplitFrame& frame = MakeFrame();
    Resize(900, 300);
    CVzStatusControlBar& bar = frame.m_wndStatusBar;
    // The pictures are taken from the screen, so another window lying over the bar would end up in
    // them.
    frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Both pictures are taken through this one function, with a complete repaint of the bar and
    // its children first, so that they differ only by the slider.
    const auto capture = [&bar](WindowTest::CCapture& picture) {
        ::RedrawWindow(bar.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        return WindowTest::CaptureScreen(bar.m_hWnd, picture);
    };
    // The reference has to be taken before the slider exists, since afterwards its area can no
    // longer be seen bare.
    WindowTest::CCapture barAlone;
    ASSERT_TRUE(capture(barAlone));

    // Allocated with new and never deleted here; the delete-on-destroy flag set next is meant for
    // such a control.
    auto* pSlider = new CVzZoomScrollBar;
    pSlider->m_dwBarFlags =
        (pSlider->m_dwBarFlags & ~CVzScrollBar::kBarPlacesItself) | CVzScrollBar::kBarDeleteOnDestroy;
    // The small rectangle is only a start: SetPaneControl puts the slider into its pane, and its
    // real place is read back afterwards.
    ASSERT_TRUE(pSlider->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 10, 10), &bar, kPaneMeter));
    pSlider->SetScrollRange(0, 100, FALSE);
    pSlider->SetScrollPos(50, FALSE);
    ASSERT_TRUE(bar.SetPaneControl(pSlider, kPaneMeter, true));
    WindowTest::CCapture withSlider;
    ASSERT_TRUE(capture(withSlider));
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);
    bar.ScreenToClient(rectSlider);
    // Between the zoom-out button and the thumb, off the groove, the slider shows what the bar showed
    // there (a gradient skin, which a plain fill would not match).
    const int x = rectSlider.left + rectSlider.Width() / 4;
    // Four rows on either side of the middle and the middle itself, nine in all, are left out
    // because the groove is drawn there.
    const int yGroove = rectSlider.top + rectSlider.Height() / 2, kGrooveRows = 4;
    for (int y = rectSlider.top; y < rectSlider.bottom; y++) {
        if (y >= yGroove - kGrooveRows && y <= yGroove + kGrooveRows)
            continue;
        EXPECT_EQ(withSlider.Pixel(x, y), barAlone.Pixel(x, y)) << "row " << y;
    }
    const std::string path = zem8test::BinaryPath("tests/toolkit/bars/status_bar_zoom_slider.png");
    // The picture is for looking at. Its path is widened character by character, so it has to be
    // plain ASCII.
    EXPECT_TRUE(WindowTest::WritePng(withSlider, std::wstring(path.begin(), path.end()))) << path;
}

// A zoom slider on a themed status bar that has no pane for its id covers the bar's background with its
// own: it looks as it does on a bar that does not theme its children.
TEST_F(StatusBarTest, ZoomSliderWithoutAPaneShowsItsOwnBackground)
{
    constexpr UINT kIdWithoutPane = 0x7123;
    for (const ThemeCase& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        CStatusSplitFrame& frame = MakeFrame();
        Resize(900, 300);
        CVzStatusControlBar& bar = frame.m_wndStatusBar;
        // The test rests on this: with a pane for the id, the slider would show the bar's
        // background, as in the test above.
        ASSERT_EQ(bar.CommandToIndex(kIdWithoutPane), -1);
        frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        CRect rectBar;
        bar.GetClientRect(rectBar);
        // No pane places this slider, so it gets a fixed position, 120 wide and 2 in from the
        // bar's top and bottom.
        const CRect rectSlider(300, rectBar.top + 2, 420, rectBar.bottom - 2);
        auto* pSlider = new CVzZoomScrollBar;
        pSlider->m_dwBarFlags =
            (pSlider->m_dwBarFlags & ~CVzScrollBar::kBarPlacesItself) | CVzScrollBar::kBarDeleteOnDestroy;
        ASSERT_TRUE(pSlider->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, rectSlider, &bar, kIdWithoutPane));
        pSlider->SetScrollRange(0, 100, FALSE);
        pSlider->SetScrollPos(50, FALSE);
        // Sets or clears the themed option on the same bar and repaints only the slider, so that
        // option is the one difference between the two pictures. The cast is needed because the
        // bit operations give an int.
        const auto capture = [&](bool bThemed, WindowTest::CCapture& picture) {
            bar.m_nOptions = BYTE(bThemed ? bar.m_nOptions | CVzStatusControlBar::kOptionThemed
                                          : bar.m_nOptions & ~CVzStatusControlBar::kOptionThemed);
            ::RedrawWindow(pSlider->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            WindowTest::PumpUntilIdle();
            return WindowTest::CaptureScreen(pSlider->m_hWnd, picture);
        };
        WindowTest::CCapture plain, themed;
        // The picture without theming is the reference, and the second call leaves the option set
        // again.
        ASSERT_TRUE(capture(false, plain));
        ASSERT_TRUE(capture(true, themed));
        // The loop reads both pictures at the same positions, so they must be of equal size.
        ASSERT_EQ(themed.nWidth, plain.nWidth);
        ASSERT_EQ(themed.nHeight, plain.nHeight);
        int nDiffering = 0;
        for (int y = 0; y < themed.nHeight; y++)
            for (int x = 0; x < themed.nWidth; x++)
                nDiffering += themed.Pixel(x, y) != plain.Pixel(x, y) ? 1 : 0;
        // No tolerance: a single differing pixel means that the bar's background shows through.
        EXPECT_EQ(nDiffering, 0);
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        WindowTest::PumpUntilIdle();
    }
}

// Advances by 1000 with each reading and not with real time, so successive readings give 1000,
// 2000, 3000 and no test has to wait. It is not reset between tests; only the differences matter.
DWORD g_dwKeyClock = 0;
DWORD WINAPI SteppingClock()
{
    // Every key the menu site reads comes a full throttle period after the one before.
    return g_dwKeyClock += 1000;
}

// A right click on the status bar, or the context-menu key there, opens the bars context menu of its
// frame through the menu site; Escape closes it without a command.
TEST_F(StatusBarTest, ContextMenuListsTheFramesBars)
{
    // The replacement clock is in force for this test body only, also when an ASSERT ends it
    // early.
    const WindowTest::CScopedValue<CVzPopupMenuSite::ClockProc> clock(CVzPopupMenuSite::g_pfnClock,
                                                                      SteppingClock);
    CStatusSplitFrame& frame = MakeFrame();
    // The frame's commands, the bars among them, live in the default command profile.
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, frame.m_hWnd));
    constexpr UINT kBarId = 0xE820;
    auto* pBar = new CVzControlBar;
    ASSERT_TRUE(pBar->CreateBar(L"Standard", &frame, kBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    frame.RecalcLayout();
    frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Injected keys go to the foreground window, so without activation the Escape below would
    // reach another program.
    ASSERT_TRUE(WindowTest::Activate(frame.m_hWnd)) << "the frame did not become the foreground window";
    CVzStatusControlBar& bar = frame.m_wndStatusBar;
    CRect rcPane;
    bar.GetItemRect(0, rcPane);
    // The centre of pane 0, converted to screen coordinates, is where both ways of opening the
    // menu are expected to show it.
    CPoint pt = rcPane.CenterPoint();
    bar.ClientToScreen(&pt);
    struct Case
    {
        const char* name;
        bool bByKey;
    };
    for (const Case& c : {Case{"menu key", true}, Case{"right click", false}}) {
        SCOPED_TRACE(c.name);
        ::SetCursorPos(pt.x, pt.y);
        if (c.bByKey) {
            // Windows reports the context-menu key with the coordinates -1, -1 and so gives no
            // position. The cursor was put on the pane beforehand, so the same point is expected
            // as for the click.
            bar.SendMessage(WM_CONTEXTMENU, WPARAM(bar.m_hWnd), MAKELPARAM(-1, -1));
        } else {
            // Real input is injected here, so the click takes the whole way through Windows: it
            // goes to the window under the cursor, and the release of the button leads to the
            // context menu message.
            INPUT inputs[2] = {};
            inputs[0].type = inputs[1].type = INPUT_MOUSE;
            inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
            inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
            ::SendInput(2, inputs, sizeof(INPUT));
        }
        WindowTest::PumpUntilIdle();
        CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
        // An ASSERT, because the pointer is used by every check that follows.
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(CVzPopupMenuWnd::stat_GetTrackedMenu(), pMenu) << "the menu site tracks it";
        // The frame has one toolkit bar, so the menu has one item, and its command id is the bar's
        // own id.
        ASSERT_EQ(pMenu->ItemGetCount(), 1);
        EXPECT_EQ(pMenu->ItemGetCmdID(0), kBarId);
        EXPECT_EQ(pMenu->ItemGetText(0), CString(L"Standard"));
        CRect rcMenu;
        pMenu->GetWindowRect(rcMenu);
        // Two pixels further in, so that the check does not depend on whether the menu's corner
        // lies exactly on the point.
        EXPECT_TRUE(rcMenu.PtInRect(pt + CSize(2, 2))) << "opens at the point";
        WindowTest::SendChord({VK_ESCAPE});
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    }
    // Escape must close the menu without choosing anything. A command with the bar's id would mean
    // that the item had been run.
    EXPECT_EQ(std::count(frame.m_commands.begin(), frame.m_commands.end(), kBarId), 0);
    // The window is taken out of the profile while its handle is still valid, before TearDown
    // destroys it.
    g_CmdManager->ProfileWndRemove(frame.m_hWnd);
}

// A status bar in a mini frame that floats no bars offers that frame's bars, which it has none of: the
// menu is not taken from the frame above, which only a floating bar's frame passes on to.
TEST_F(StatusBarTest, AStatusBarInAPlainMiniFrameOpensNoBarsMenuOfTheFrameAbove)
{
    CStatusSplitFrame& frame = MakeFrame();
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, frame.m_hWnd));
    auto* pBar = new CVzControlBar;
    // The frame above gets a bar it could list, so that an empty result really shows its menu was
    // not borrowed.
    ASSERT_TRUE(pBar->CreateBar(L"Standard", &frame, 0xE820, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    frame.RecalcLayout();
    // A framework mini frame deletes itself with its window, so it is made with new.
    auto* pMini = new CMiniFrameWnd;
    ASSERT_TRUE(pMini->Create(nullptr, L"Tool", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(40, 40, 240, 140), &frame));
    CVzStatusControlBar status;
    ASSERT_TRUE(status.Create(pMini, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    // The bars menu belongs to the parent frame, so the bar must really see the mini frame and not
    // the application's frame.
    ASSERT_EQ(status.GetParentFrame(), pMini);
    status.SendMessage(WM_CONTEXTMENU, WPARAM(status.m_hWnd), MAKELPARAM(-1, -1));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // Nothing should be open, but the checks above do not stop the test, so a menu opened by
    // mistake is closed before its windows go.
    CVzControlBar::stat_CloseBarMenu();
    // Destroyed from the inside out: the local bar first, then the mini frame, and the main frame
    // in TearDown.
    status.DestroyWindow();
    pMini->DestroyWindow();
    g_CmdManager->ProfileWndRemove(frame.m_hWnd);
}

// Every pixel of the bar is its own once painted: its borders' rows too, where the screen's pixels from
// before (the frame made smaller, or restored) would otherwise stay.
TEST_F(StatusBarTest, PaintingCoversTheWholeBar)
{
    // A bright magenta that the bar is not expected to draw itself, so any pixel of it left over
    // was not painted.
    constexpr COLORREF kStale = RGB(255, 0, 255);
    for (const ThemeCase& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        CStatusSplitFrame& frame = MakeFrame();
        CVzStatusControlBar& bar = frame.m_wndStatusBar;
        // The window rectangle and not the client area, because the border rows are part of what
        // is checked.
        CRect rectWindow;
        bar.GetWindowRect(rectWindow);
        {
            // A window DC reaches the borders too, with its origin at the window's corner. The
            // braces release it before the bar is repainted.
            CWindowDC dc(&bar);
            dc.FillSolidRect(0, 0, rectWindow.Width(), rectWindow.Height(), kStale);
        }
        ::RedrawWindow(bar.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(bar.m_hWnd, capture));
        // The count runs over the whole picture, so one missed border row is enough to fail.
        EXPECT_EQ(CountColor(capture, CRect(0, 0, capture.nWidth, capture.nHeight), kStale), 0);
        m_pFrame->DestroyWindow();
        WindowTest::PumpUntilIdle();
        m_pFrame = nullptr;
    }
}

// Pictures of the application's bar in both themes.
TEST_F(StatusBarTest, Pictures)
{
    // The pictures are not compared with anything. The test fails only if a step such as
    // activation, capture or writing the file does.
    for (const ThemeCase& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        CStatusSplitFrame& frame = MakeFrame();
        Resize(900, 300);
        CVzStatusControlBar& bar = frame.m_wndStatusBar;
        // Example texts fill the first two panes, so the pictures show each theme's text drawing
        // too.
        bar.SetPaneText(0, L"Ready");
        bar.SetPaneText(1, L"Connected: COM3, 19200 baud");
        frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ASSERT_TRUE(WindowTest::Activate(frame.m_hWnd)) << "the frame did not become the foreground window";
        ::RedrawWindow(bar.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(bar.m_hWnd, capture));
        // The theme's name is part of the file name, so the second picture does not overwrite the
        // first.
        const std::string path =
            zem8test::BinaryPath(std::string("tests/toolkit/bars/status_bar_") + theme.name + ".png");
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
        m_pFrame->DestroyWindow();
        WindowTest::PumpUntilIdle();
        m_pFrame = nullptr;
    }
}

} // namespace
} // namespace statussplit_test
