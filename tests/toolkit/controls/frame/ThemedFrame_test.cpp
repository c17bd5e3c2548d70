// The themed frame of a top-level window with the Office 2007 theme: non-client size, the hit-test
// grid, caption buttons, moving and sizing by the frame, and a picture.
#include <string>

#include "tests/toolkit/controls/frame/FrameTestSupport.h"
#include "framework/include/AfxWindowsX.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace frame_test {
namespace {

// Drives the frame with real cursor positions and non-client messages and compares its geometry,
// commands, tips and pixels with what the theme and the system report. A press on the caption or
// an edge can run a loop inside the SendMessage call, so the moves and the release are queued
// beforehand, or a helper window makes them once the loop dispatches its message. The tests share
// one frame through the fixture's static pointer and call Reset where a case needs a fresh start.
// Commands are normally just noted, and run only where a test sets the flag for it.
struct FrameCase
{
    const char* name;
    LONG styleAdd;
    LONG styleRemove;
    LONG exStyle;
    // Applied with ShowWindow after Reset and not as a style bit, so the window really goes
    // through the change of size.
    bool bMaximise;
};

// Each later row differs from the first in one respect, so a failing row names its cause.
const FrameCase kFrameCases[] = {
    {"normal", 0, 0, 0, false},
    {"maximised", 0, 0, 0, true},
    {"right-to-left", 0, 0, WS_EX_LAYOUTRTL, false},
    {"no system menu", 0, WS_SYSMENU, 0, false},
};

TEST_F(ThemedFrameTest, ThemeFramesTheWindow)
{
    EXPECT_TRUE(s_pFrame->IsThemedFrameEnabled());
    // The lookup starts from a bare window handle. The cast matters because the address of a base
    // class part may differ from that of the whole object.
    EXPECT_EQ(CVzNcFrameImpl::stat_FindNcFrameImpl(s_pFrame->m_hWnd), static_cast<CVzNcFrameImpl*>(s_pFrame));
}

TEST_F(ThemedFrameTest, ATopLevelFrameTakesItsOwnMoveAndSizeLoopsAtTheFirstPressOnItsFrame)
{
    // The last check compares with the whole mask, so gaining just one of the two loops fails.
    constexpr BYTE kLoops = CVzNcFrameImpl::kOptionOwnSizing | CVzNcFrameImpl::kOptionOwnMoving;
    const HWND hWnd = s_pFrame->m_hWnd;
    // Called by hand to bring the options to their state right after subclassing, before a press
    // has been seen.
    s_pFrame->OnSubclassFrame();
    EXPECT_EQ(s_pFrame->m_nOptions & kLoops, 0) << "desktop composition may yet draw its caption";
    // Pressed on the caption while disabled, the frame moves nothing, but the loops are its own again.
    ASSERT_TRUE(::SetCursorPos(5, 5));
    RECT rcCaption = {};
    s_pFrame->GetFramePartRect(rcCaption, HTCAPTION);
    const POINT ptCaption = ToScreen(Centre(rcCaption));
    ::EnableWindow(hWnd, FALSE);
    // Disabling a window stops real input but not sent messages, so the press arrives. No loop may
    // start here, as no release is queued that would end it.
    s_pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
    ::EnableWindow(hWnd, TRUE);
    EXPECT_EQ(s_pFrame->m_nOptions & kLoops, kLoops);
}

TEST_F(ThemedFrameTest, ClientAreaAndHitTestGrid)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    for (const FrameCase& frameCase : kFrameCases) {
        SCOPED_TRACE(frameCase.name);
        Reset(frameCase.styleAdd, frameCase.styleRemove, frameCase.exStyle);
        const HWND hWnd = s_pFrame->m_hWnd;
        if (frameCase.bMaximise) {
            ::ShowWindow(hWnd, SW_MAXIMIZE);
            WindowTest::PumpUntilIdle();
            ASSERT_TRUE(::IsZoomed(hWnd));
        }
        // These are thicknesses per side and not rectangles in a coordinate system; the second one
        // has the caption added to its top.
        RECT rcBorders = {}, rcWithCaption = {};
        pTheme->GetNcFrameBorders(rcBorders, rcWithCaption, s_pFrame);
        ASSERT_GT(rcWithCaption.top, rcBorders.top) << "the caption belongs to the top border";
        if (frameCase.bMaximise)
            EXPECT_EQ(rcBorders.left, 0) << "a maximised frame's borders lie off the screen";
        else
            EXPECT_GT(rcBorders.left, 0);

        RECT rcWindow = {}, rcClient = {};
        ::GetWindowRect(hWnd, &rcWindow);
        ::GetClientRect(hWnd, &rcClient);
        const int W = rcWindow.right - rcWindow.left, H = rcWindow.bottom - rcWindow.top;
        EXPECT_EQ(rcClient.right, W - rcWithCaption.left - rcWithCaption.right);
        EXPECT_EQ(rcClient.bottom, H - rcWithCaption.top - rcWithCaption.bottom);
        POINT ptClient = {0, 0};
        ::ClientToScreen(hWnd, &ptClient);
        // Only the vertical offset is compared, because in the right-to-left row the client's
        // origin lies at its right edge.
        EXPECT_EQ(ptClient.y - rcWindow.top, rcWithCaption.top);

        // The middle of the caption strip below the top border. With a border of 4 and a top of 30
        // including the caption, it is 30 - 26 / 2 = 17.
        const int nCaptionY = rcWithCaption.top - (rcWithCaption.top - rcBorders.top) / 2;
        const RECT rcClose = ButtonRect(SC_CLOSE);
        EXPECT_EQ(HitTest({W / 2, H / 2}), HTCLIENT);
        EXPECT_EQ(HitTest({W / 2, nCaptionY}), HTCAPTION);
        if (frameCase.bMaximise) {
            EXPECT_EQ(HitTest({0, H / 2}), HTCLIENT) << "no sizing edges when maximised";
            EXPECT_EQ(HitTest({W - 1, H - 1}), HTCLIENT);
        } else {
            // The right and bottom of a window rectangle are exclusive, so W - 1 and H - 1 are the
            // last pixels that belong to the frame.
            EXPECT_EQ(HitTest({0, H / 2}), HTLEFT);
            EXPECT_EQ(HitTest({W - 1, H / 2}), HTRIGHT);
            EXPECT_EQ(HitTest({W / 2, 0}), HTTOP);
            EXPECT_EQ(HitTest({W / 2, H - 1}), HTBOTTOM);
            EXPECT_EQ(HitTest({0, 0}), HTTOPLEFT);
            EXPECT_EQ(HitTest({W - 1, 0}), HTTOPRIGHT);
            EXPECT_EQ(HitTest({0, H - 1}), HTBOTTOMLEFT);
            EXPECT_EQ(HitTest({W - 1, H - 1}), HTBOTTOMRIGHT);
        }
        if ((frameCase.styleRemove & WS_SYSMENU) != 0) {
            EXPECT_TRUE(::IsRectEmpty(&rcClose)) << "no caption buttons without a system menu";
            EXPECT_NE(HitTest({rcBorders.left + 8, nCaptionY}), HTSYSMENU);
            // Without a system menu there is neither a button nor an icon for the remaining checks
            // to aim at.
            continue;
        }
        ASSERT_FALSE(::IsRectEmpty(&rcClose));
        EXPECT_EQ(HitTest(Centre(rcClose)), HTCAPTION) << "a caption button answers as the caption";
        // The caption icon is the system menu: at the leading edge, mirrored for right-to-left.
        const bool bRtl = (frameCase.exStyle & WS_EX_LAYOUTRTL) != 0;
        EXPECT_EQ(bRtl, Centre(rcClose).x < W / 2) << "the buttons sit at the trailing edge";
        // A point inside the icon, counted from the leading edge. With a border of 4 it is 12, and
        // in a mirrored window 400 wide the same distance from the right is 400 - 1 - 12 = 387.
        const int nIconX = rcBorders.left + 8 + (frameCase.bMaximise ? 4 : 0);
        EXPECT_EQ(HitTest({bRtl ? W - 1 - nIconX : nIconX, nCaptionY}), HTSYSMENU);
    }
}

TEST_F(ThemedFrameTest, CalcWindowRectInvertsTheClientArea)
{
    RECT rcWindow = {}, rcClient = {};
    ::GetWindowRect(s_pFrame->m_hWnd, &rcWindow);
    ::GetClientRect(s_pFrame->m_hWnd, &rcClient);
    ::MapWindowPoints(s_pFrame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    // CalcWindowRect grows a client rectangle to the window around it, so the real client area in
    // screen coordinates has to end up as the real window rectangle.
    s_pFrame->CalcWindowRect(&rcClient);
    EXPECT_TRUE(::EqualRect(&rcClient, &rcWindow));

    // Without the themed frame the system's frame is around the client, its client edge only on the
    // outside adjustment.
    const HWND hWnd = s_pFrame->m_hWnd;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    // Clearing the option switches only the calculation to the system's frame, with no theme
    // change or repaint. It is set again at the end, since the frame is shared.
    s_pFrame->m_nOptions &= ~CVzNcFrameImpl::kOptionThemed;
    // The values are CWnd::adjustBorder, 0, and CWnd::adjustOutside, 1.
    for (const UINT nAdjustType : {0u, 1u}) {
        RECT rc = {100, 100, 300, 250}, rcExpected = rc;
        ::AdjustWindowRectEx(&rcExpected, dwStyle, FALSE, nAdjustType == 0 ? 0 : WS_EX_CLIENTEDGE);
        s_pFrame->CalcWindowRect(&rc, nAdjustType);
        EXPECT_TRUE(::EqualRect(&rc, &rcExpected)) << nAdjustType;
    }
    s_pFrame->m_nOptions |= CVzNcFrameImpl::kOptionThemed;
}

void HoverAt(POINT ptWindow);

// Presses a caption button and releases over it or away from it. The release, and for the outside
// case a move, are queued first because the press does not return until the frame has consumed
// them. The press names the button's centre, while the cursor may already stand 60 to the left and
// 80 down. A failed ASSERT ends just this helper, not the calling test.
void ClickCaptionButton(UINT nSysCommand, bool bReleaseInside)
{
    // A free function does not see the fixture's members, so the static pointer gets a local name.
    CRecordingFrame* const s_pFrame = ThemedFrameTest::s_pFrame;
    RECT rcWindow = {};
    ::GetWindowRect(s_pFrame->m_hWnd, &rcWindow);
    RECT rcButton = {};
    s_pFrame->GetCaptionButtonRect(rcButton, nSysCommand);
    const POINT pt = {rcWindow.left + (rcButton.left + rcButton.right) / 2,
                      rcWindow.top + (rcButton.top + rcButton.bottom) / 2};
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    // A button is a handle of the moving loop too: moving away drags the window along.
    if (!bReleaseInside) {
        ASSERT_TRUE(::SetCursorPos(pt.x - 60, pt.y + 80));
        ::PostMessageW(s_pFrame->m_hWnd, WM_MOUSEMOVE, 0, 0);
    }
    ::PostMessageW(s_pFrame->m_hWnd, WM_LBUTTONUP, 0, 0);
    ::SendMessageW(s_pFrame->m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
}

TEST_F(ThemedFrameTest, CaptionButtonsSendTheirCommandWhenReleasedOverThem)
{
    struct Row
    {
        UINT nButton;
        bool bReleaseInside;
        // Empty where the release is outside, since leaving the button turns the click into a
        // drag.
        std::vector<UINT> expected;
    };
    const Row rows[] = {
        {SC_CLOSE, true, {SC_CLOSE}}, {SC_MINIMIZE, true, {SC_MINIMIZE}}, {SC_MAXIMIZE, true, {SC_MAXIMIZE}},
        {SC_CLOSE, false, {}},        {SC_MAXIMIZE, false, {}},
    };
    for (const Row& row : rows) {
        // Cleared for each row, or the commands of earlier rows would be compared again.
        s_pFrame->m_sysCommands.clear();
        ClickCaptionButton(row.nButton, row.bReleaseInside);
        EXPECT_EQ(s_pFrame->m_sysCommands, row.expected)
            << "button " << row.nButton << " inside " << row.bReleaseInside;
        // The button under the cursor may light again; away from it, nothing holds the mouse.
        HoverAt({200, 150});
        EXPECT_NE(::GetCapture(), s_pFrame->m_hWnd) << "the capture is released";
    }
}

TEST_F(ThemedFrameTest, MaximiseButtonMaximisesAndRestores)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    s_pFrame->m_bRunSysCommands = true;
    ClickCaptionButton(SC_MAXIMIZE, true);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(::IsZoomed(hWnd));
    EXPECT_FALSE(s_pFrame->IsLocked()) << "the lock around the command is released";
    RECT rcBorders = {}, rcWithCaption = {};
    g_PaintManagerHolder.GetPaintManager()->GetNcFrameBorders(rcBorders, rcWithCaption, s_pFrame);
    RECT rcWindow = {}, rcClient = {};
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    EXPECT_EQ(rcClient.bottom, rcWindow.bottom - rcWindow.top - rcWithCaption.top - rcWithCaption.bottom)
        << "the client area is recalculated after the command";

    // On a maximised window the same button is looked up as SC_RESTORE. The command list is not
    // cleared in between, so it must end with both commands in order.
    ClickCaptionButton(SC_RESTORE, true);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(::IsZoomed(hWnd));
    EXPECT_EQ(s_pFrame->m_sysCommands, (std::vector<UINT>{SC_MAXIMIZE, SC_RESTORE}));
    ::GetWindowRect(hWnd, &rcWindow);
    // The exact start rectangle must return, which shows that maximising did not overwrite the
    // window's normal placement.
    EXPECT_TRUE(::EqualRect(&rcWindow, &kStartRect));
}

TEST_F(ThemedFrameTest, DoubleClicks)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    ::SendMessageW(hWnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    ::SendMessageW(hWnd, WM_NCLBUTTONDBLCLK, HTSYSMENU, 0);
    // The commands are noted but not asked to run here; otherwise SC_CLOSE would close the window
    // the other tests use.
    EXPECT_EQ(s_pFrame->m_sysCommands, (std::vector<UINT>{SC_MAXIMIZE, SC_CLOSE}));
}

TEST_F(ThemedFrameTest, MaximiseIsOfferedOnlyWhenTheWindowCanGrow)
{
    struct Row
    {
        const char* name;
        LONG styleRemove;
        SIZE minTrack;
        bool bEnabled;
    };
    // The empty sizes put no demand on the window. A minimum of 40000 by 40000 is larger than the
    // maximised size, so maximising could not make the window grow.
    const Row rows[] = {
        {"maximise box, free size", 0, {}, true},
        {"no maximise box", WS_MAXIMIZEBOX, {}, false},
        {"minimum not below maximum", 0, {40000, 40000}, false},
    };
    for (const Row& row : rows) {
        Reset(0, row.styleRemove, 0);
        s_pFrame->m_sizeMinTrack = row.minTrack;
        EXPECT_EQ(s_pFrame->IsSysCommandEnabled(SC_MAXIMIZE), row.bEnabled) << row.name;
    }
    Reset(0, WS_SYSMENU, 0);
    EXPECT_FALSE(s_pFrame->IsSysCommandEnabled(SC_CLOSE)) << "no system menu, no close";
}

TEST_F(ThemedFrameTest, CloseTipComesFromTheSystemMenu)
{
    // Menu texts have the form "&Close", a tab and a shortcut; the tip must drop both the
    // ampersand and everything from the tab on.
    const CString strTip = s_pFrame->GetCaptionButtonTip(SC_CLOSE);
    EXPECT_FALSE(strTip.IsEmpty());
    EXPECT_EQ(strTip.Find(L'&'), -1);
    EXPECT_EQ(strTip.Find(L'\t'), -1);

    CString strNoMenu;
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // A plain popup without WS_SYSMENU has no system menu to read from, so the fixed text has to
    // come out.
    GetCaptionButtonDefaultTip(popup.m_hWnd, SC_CLOSE, strNoMenu);
    EXPECT_STREQ(strNoMenu, L"Close");
    popup.DestroyWindow();
}

// The caption-button tip of the frame: the live tip window owned by it, null when none.
CVzPopupMenuTipWnd* FrameTip()
{
    CList<CVzPopupMenuTipWnd*, CVzPopupMenuTipWnd*>& tips = CVzPopupMenuTipWnd::stat_GetTipList();
    // GetNext returns the current tip and moves the position on, so the loop needs no step of its
    // own and stops once the position is null after the last tip.
    for (POSITION pos = tips.GetHeadPosition(); pos != nullptr;) {
        CVzPopupMenuTipWnd* pTip = tips.GetNext(pos);
        if (pTip->GetOwnerWnd() == ThemedFrameTest::s_pFrame->m_hWnd)
            return pTip;
    }
    return nullptr;
}

// Whether the tip is shown or about to be.
bool IsTipUp(CVzPopupMenuTipWnd* pTip)
{
    // A tip still waiting for its delay counts as up, so the tests need not wait it out. The null
    // and handle checks come first because IsWindowVisible needs a real window.
    return pTip != nullptr && pTip->GetSafeHwnd() != nullptr &&
           (pTip->IsWindowVisible() || pTip->GetPendingDelay() > 0);
}

// Moves the real cursor to a window-relative point and then sends the move message itself, so no
// test waits for the system's input. Both are needed, as the hit test that the frame posts in
// answer carries the cursor's place. The message always says HTCAPTION, even for points off the
// caption, so the position decides what is hovered.
void HoverAt(POINT ptWindow)
{
    const POINT pt = ThemedFrameTest::ToScreen(ptWindow);
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    ::SendMessageW(ThemedFrameTest::s_pFrame->m_hWnd, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(pt.x, pt.y));
}

TEST_F(ThemedFrameTest, HoveredCaptionButtonShowsItsTipBelowIt)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    // The buttons are hovered in turn without leaving the frame between them, so the tip also has
    // to change its text and target from one button to the next.
    for (const UINT nButton : {UINT(SC_CLOSE), UINT(SC_MINIMIZE), UINT(SC_MAXIMIZE)}) {
        const RECT rcButton = ButtonRect(nButton);
        HoverAt(Centre(rcButton));
        // Looked up anew for each button, so the check holds whether the frame keeps one tip
        // window or makes another.
        CVzPopupMenuTipWnd* pTip = FrameTip();
        ASSERT_TRUE(IsTipUp(pTip)) << nButton;
        EXPECT_STREQ(pTip->GetText(), s_pFrame->GetCaptionButtonTip(nButton)) << nButton;
        const POINT ptButton = ToScreen({rcButton.left, rcButton.top});
        EXPECT_EQ(pTip->GetTarget().left, ptButton.x) << nButton << ": the tip's target is the button";
        EXPECT_EQ(pTip->GetTarget().top, ptButton.y) << nButton;
        EXPECT_EQ(pTip->GetShapeKind(), CVzPopupMenuTipWnd::kShapeBelowNoIcon);
        // Over a button the frame holds the mouse, so it still hears of the cursor once it has
        // left the window.
        EXPECT_EQ(::GetCapture(), hWnd);
    }
    RECT rcWindow = {};
    ::GetWindowRect(hWnd, &rcWindow);
    HoverAt({(rcWindow.right - rcWindow.left) / 3, 150});
    EXPECT_FALSE(IsTipUp(FrameTip())) << "leaving the buttons hides the tip";
    EXPECT_NE(::GetCapture(), hWnd);
}

void Drag(UINT nHitTest, POINT ptFrom, POINT ptTo);

TEST_F(ThemedFrameTest, HoverAsksTheWindowForAHitTestAtTheCursor)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    MSG msg = {};
    // Hit tests left over from earlier cursor moves are thrown away, so the one found below comes
    // from this hover.
    while (::PeekMessageW(&msg, hWnd, WM_NCHITTEST, WM_NCHITTEST, PM_REMOVE)) {
    }
    HoverAt(Centre(ButtonRect(SC_MINIMIZE)));
    POINT ptCursor = {};
    ASSERT_TRUE(::GetCursorPos(&ptCursor));
    ASSERT_TRUE(::PeekMessageW(&msg, hWnd, WM_NCHITTEST, WM_NCHITTEST, PM_REMOVE))
        << "the hover posts a hit test, so the system sets the cursor for the point";
    // GET_X_LPARAM keeps the sign, which matters on a monitor left of or above the primary one,
    // where coordinates are negative.
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), ptCursor.x);
    EXPECT_EQ(GET_Y_LPARAM(msg.lParam), ptCursor.y);
    ::SendMessageW(hWnd, WM_NCMOUSEMOVE, HTNOWHERE, 0);
}

// Moves the cursor once the frame's loop runs, then moves and lets go: the press must find the cursor
// where it pressed.
class CDragAfterPress : public CWnd
{
public:
    static constexpr UINT kMsgMove = WM_APP + 1;
    // In screen coordinates, and set before the message is posted.
    POINT m_ptTo = {};
    HWND m_hWndTarget = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Dispatched by the frame's loop. The cursor is moved first because the WM_MOUSEMOVE
        // carries zero coordinates, so the loop can learn the new place only from the cursor. The
        // release is posted last, so the move is handled before the loop ends.
        if (message == kMsgMove) {
            ::SetCursorPos(m_ptTo.x, m_ptTo.y);
            ::PostMessageW(m_hWndTarget, WM_MOUSEMOVE, 0, 0);
            ::PostMessageW(m_hWndTarget, WM_LBUTTONUP, 0, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ThemedFrameTest, DraggingFromACaptionButtonMovesTheWindowAndSendsNoCommand)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    CDragAfterPress mover;
    ASSERT_TRUE(mover.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    mover.m_hWndTarget = hWnd;
    for (const UINT nButton : {UINT(SC_CLOSE), UINT(SC_MINIMIZE)}) {
        // Each row starts from kStartRect again, because the expected rectangle is worked out from
        // it.
        Reset(0, 0, 0);
        s_pFrame->m_sysCommands.clear();
        const POINT ptButton = ToScreen(Centre(ButtonRect(nButton)));
        // 40 left and 30 down is well past the threshold, so the press turns from a click into a
        // move.
        mover.m_ptTo = {ptButton.x - 40, ptButton.y + 30};
        ASSERT_TRUE(::SetCursorPos(ptButton.x, ptButton.y));
        // Queued before the press, which blocks until the loop has dispatched this message and
        // seen the release.
        mover.PostMessage(CDragAfterPress::kMsgMove);
        ::SendMessageW(hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptButton.x, ptButton.y));
        WindowTest::PumpUntilIdle();
        RECT rc = {}, expected = kStartRect;
        ::GetWindowRect(hWnd, &rc);
        ::OffsetRect(&expected, -40, 30);
        EXPECT_TRUE(::EqualRect(&rc, &expected)) << nButton << ": the button is a handle of the window";
        EXPECT_TRUE(s_pFrame->m_sysCommands.empty()) << nButton << ": a drag is no click";
        // Hovering a button takes the capture for its tip, so the cursor is led away first; a
        // capture still held then would be a leftover of the drag.
        HoverAt({200, 150});
        EXPECT_NE(::GetCapture(), hWnd);
    }
    mover.DestroyWindow();
}

// The moving loop takes the rectangle a WM_MOVING handler changed only when the handler says so.
TEST_F(ThemedFrameTest, AMoveTakesTheRectangleWmMovingChangedOnlyWhenAnswered)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    CDragAfterPress mover;
    ASSERT_TRUE(mover.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    mover.m_hWndTarget = hWnd;
    const struct
    {
        LRESULT nAnswer;
        // With TRUE the handler's shift of 7, 9 adds to the drag of -40, 30 and the window moves
        // by -33, 39. With FALSE the changed rectangle is dropped and the plain drag remains.
        POINT ptExpectedShift;
    } rows[] = {{TRUE, {-40 + 7, 30 + 9}}, {FALSE, {-40, 30}}};
    for (const auto& row : rows) {
        Reset(0, 0, 0);
        s_pFrame->m_ptMovingShift = {7, 9};
        s_pFrame->m_nMovingAnswer = row.nAnswer;
        const POINT ptCaption = ToScreen({60, 10});
        // Should the point no longer lie on the caption, the test stops here and not with a
        // puzzling window position later.
        ASSERT_EQ(HitTest({60, 10}), HTCAPTION);
        mover.m_ptTo = {ptCaption.x - 40, ptCaption.y + 30};
        ASSERT_TRUE(::SetCursorPos(ptCaption.x, ptCaption.y));
        mover.PostMessage(CDragAfterPress::kMsgMove);
        ::SendMessageW(hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
        WindowTest::PumpUntilIdle();
        // Taken off again before the checks, so later moves of the shared frame are not shifted.
        s_pFrame->m_ptMovingShift = {};
        RECT rc = {}, expected = kStartRect;
        ::GetWindowRect(hWnd, &rc);
        ::OffsetRect(&expected, row.ptExpectedShift.x, row.ptExpectedShift.y);
        EXPECT_TRUE(::EqualRect(&rc, &expected))
            << "answer " << row.nAnswer << ": at " << rc.left << "," << rc.top;
    }
    mover.DestroyWindow();
}

// The application's end reaching the moving loop ends it and is handed on with its exit code.
TEST_F(ThemedFrameTest, TheMovingLoopHandsTheQuitMessageOnWithItsCode)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    Reset(0, 0, 0);
    const POINT ptCaption = ToScreen({60, 10});
    // The quit is already pending when the press is sent, so the loop meets it without a move or a
    // release. A loop that swallowed it would leave the application running after it had been told
    // to end.
    ASSERT_TRUE(::SetCursorPos(ptCaption.x, ptCaption.y));
    ::PostQuitMessage(7);
    ::SendMessageW(hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_NE(::GetCapture(), hWnd) << "the loop has ended";
    MSG msg = {};
    // Also removes the message, because the next pump on this thread would otherwise find it and
    // take it as its own end.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the end is handed on";
    EXPECT_EQ(msg.wParam, 7u);
}

// A child that prints itself black.
class CBlackChild : public CWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The window class has no background brush, so black pixels in the child's place can come
        // only from this handler. The target context arrives in wParam.
        if (message == WM_PRINTCLIENT) {
            RECT rc = {};
            ::GetClientRect(m_hWnd, &rc);
            ::FillRect(reinterpret_cast<HDC>(wParam), &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ThemedFrameTest, PrintingWithChildrenPrintsThem)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    CBlackChild child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 60, 60), s_pFrame,
                             1));
    RECT rcWindow = {}, rcClient = {};
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    CDC dcScreen;
    // The context comes from GetDC and must go back through ReleaseDC. It is therefore detached at
    // the end, or the CDC destructor would try to delete it.
    dcScreen.Attach(::GetDC(nullptr));
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    // Made to match the screen and not the memory context, which starts out with a monochrome
    // bitmap and would yield another one.
    bitmap.CreateCompatibleBitmap(&dcScreen, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // A new bitmap may already be black and pass for the child, so it is filled with magenta
    // first.
    dc.FillSolidRect(0, 0, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, RGB(255, 0, 255));
    ::SendMessageW(hWnd, WM_PRINT, reinterpret_cast<WPARAM>(dc.m_hDC),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    // The child covers 20 to 60 of the client area both ways, so 40, 40 is its middle; the
    // client's offset inside the window is added because the picture includes the frame.
    const POINT ptChild = {rcClient.left - rcWindow.left + 40, rcClient.top - rcWindow.top + 40};
    EXPECT_EQ(dc.GetPixel(ptChild), RGB(0, 0, 0)) << "the child is printed in its place";
    // A bitmap cannot be deleted while it is selected, and it is destroyed before the memory
    // context, being declared after it.
    dc.SelectObject(pOld);
    ::ReleaseDC(nullptr, dcScreen.Detach());
    child.DestroyWindow();
}

TEST_F(ThemedFrameTest, SystemCommandClosesMenusAndTips)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    HoverAt(Centre(ButtonRect(SC_CLOSE)));
    // The tip here and the menu below must be up before the command, or finding them closed
    // afterwards would show nothing.
    ASSERT_TRUE(IsTipUp(FrameTip()));
    CVzPopupMenuWnd* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(hWnd));
    ASSERT_TRUE(pMenu->ItemInsertSpecial(1, -1, L"Item"));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, 300, 300));
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());

    // A command that runs through the frame without a loop of the system's own.
    s_pFrame->m_bRunSysCommands = true;
    ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_ARRANGE, 0);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(IsTipUp(FrameTip()));
    EXPECT_FALSE(s_pFrame->IsLocked());
}

TEST_F(ThemedFrameTest, MaximisedFrameRefitsAChangedWorkArea)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    s_pFrame->m_bRunSysCommands = true;
    ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(::IsZoomed(hWnd));
    // Another place and size, as if the work area had been different when the window was maximised.
    ::SetWindowPos(hWnd, nullptr, 30, 40, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(hWnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(::IsZoomed(hWnd));
    MINMAXINFO info = {};
    // The expected size is asked of the frame itself, so the test fits whatever screen it runs on.
    ASSERT_TRUE(s_pFrame->GetMinMaxInfo(info));
    RECT rcWindow = {};
    ::GetWindowRect(hWnd, &rcWindow);
    EXPECT_EQ(rcWindow.right - rcWindow.left, info.ptMaxSize.x) << "the frame's maximised size again";
    EXPECT_EQ(rcWindow.bottom - rcWindow.top, info.ptMaxSize.y);
    ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    WindowTest::PumpUntilIdle();
    ::GetWindowRect(hWnd, &rcWindow);
    EXPECT_TRUE(::EqualRect(&rcWindow, &kStartRect)) << "the normal rectangle is kept";
}

TEST_F(ThemedFrameTest, ActivationRules)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    // The window's first activation went to the system when it was shown; later ones never do, so
    // the system cannot paint its caption over the theme's.
    s_pFrame->m_nSystemNcActivates = 0;
    // Answering TRUE to a deactivation lets it go ahead; FALSE would hold up the change of the
    // active window.
    EXPECT_EQ(::SendMessageW(hWnd, WM_NCACTIVATE, FALSE, 0), TRUE);
    EXPECT_EQ(::SendMessageW(hWnd, WM_NCACTIVATE, TRUE, 0), TRUE);
    EXPECT_EQ(s_pFrame->m_nSystemNcActivates, 0);

    struct Row
    {
        const char* name;
        WPARAM state;
        HWND hWndOther;
        bool bActive;
    };
    // The rows build on one another: the last expects the frame to stay active, which means
    // something only because the click before it made the frame active.
    const Row rows[] = {
        {"activated", WA_ACTIVE, nullptr, true},
        {"deactivated for another window", WA_INACTIVE, ::GetDesktopWindow(), false},
        {"clicked into", WA_CLICKACTIVE, nullptr, true},
        {"deactivated for itself", WA_INACTIVE, hWnd, true},
    };
    for (const Row& row : rows) {
        ::SendMessageW(hWnd, WM_ACTIVATE, row.state, reinterpret_cast<LPARAM>(row.hWndOther));
        EXPECT_EQ(s_pFrame->IsFrameActive(), row.bActive) << row.name;
    }
    ::EnableWindow(hWnd, FALSE);
    EXPECT_FALSE(s_pFrame->IsFrameActive()) << "a disabled frame's caption is drawn inactive";
    ::EnableWindow(hWnd, TRUE);
}

// Presses the frame at a window point and drags to another with the cursor there, then lets go.
void Drag(UINT nHitTest, POINT ptFrom, POINT ptTo)
{
    CRecordingFrame* const s_pFrame = ThemedFrameTest::s_pFrame;
    // Both points are converted before the press, while the window still stands where they were
    // measured.
    const POINT from = ThemedFrameTest::ToScreen(ptFrom);
    const POINT to = ThemedFrameTest::ToScreen(ptTo);
    // The cursor waits at the end point before the press, whose own coordinates name the start.
    // The loop thus sees the full distance with its first move, and the queued release ends it.
    ASSERT_TRUE(::SetCursorPos(to.x, to.y));
    ::PostMessageW(s_pFrame->m_hWnd, WM_MOUSEMOVE, 0, 0);
    ::PostMessageW(s_pFrame->m_hWnd, WM_LBUTTONUP, 0, 0);
    ::SendMessageW(s_pFrame->m_hWnd, WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(from.x, from.y));
    WindowTest::PumpUntilIdle();
}

TEST_F(ThemedFrameTest, MovingByTheCaption)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    RECT rc = {};
    // 3 across and 2 down still counts as a click, whereas the 40 and 30 of the next drag shift
    // the window by exactly that much.
    Drag(HTCAPTION, {200, 10}, {203, 12});
    ::GetWindowRect(hWnd, &rc);
    EXPECT_TRUE(::EqualRect(&rc, &kStartRect)) << "a move under the threshold leaves the window";

    Drag(HTCAPTION, {200, 10}, {240, 40});
    ::GetWindowRect(hWnd, &rc);
    RECT expected = kStartRect;
    ::OffsetRect(&expected, 40, 30);
    EXPECT_TRUE(::EqualRect(&rc, &expected));
    EXPECT_EQ(s_pFrame->m_nOptions &
                  (CVzNcFrameImpl::kOptionMovingRunning | CVzNcFrameImpl::kOptionSizingRunning),
              0);

    Reset(0, 0, 0);
    ::ShowWindow(hWnd, SW_MAXIMIZE);
    WindowTest::PumpUntilIdle();
    RECT rcMaximised = {};
    ::GetWindowRect(hWnd, &rcMaximised);
    // 60 pixels each way would move a normal window, so it is the maximised state that holds this
    // one in place.
    Drag(HTCAPTION, {200, 10}, {260, 70});
    ::GetWindowRect(hWnd, &rc);
    EXPECT_TRUE(::EqualRect(&rc, &rcMaximised)) << "a maximised window is not moved by its frame";
}

TEST_F(ThemedFrameTest, SizingFromTheLeftStopsAtTheMinimumWidth)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    s_pFrame->m_sizeMinTrack = {300, 200};
    RECT rc = {};
    Drag(HTLEFT, {0, 150}, {-50, 150});
    ::GetWindowRect(hWnd, &rc);
    EXPECT_EQ(rc.left, kStartRect.left - 50);
    EXPECT_EQ(rc.right, kStartRect.right);

    // The points are relative to the window as it now stands, 50 pixels further left. Following
    // the cursor for 400 pixels would leave less than the minimum width, so the left edge stops
    // 300 pixels short of the fixed right one.
    Drag(HTLEFT, {0, 150}, {400, 150});
    ::GetWindowRect(hWnd, &rc);
    EXPECT_EQ(rc.right, kStartRect.right) << "the right edge stays";
    EXPECT_EQ(rc.right - rc.left, 300);
    EXPECT_EQ(rc.bottom - rc.top, kStartRect.bottom - kStartRect.top);
}

TEST_F(ThemedFrameTest, ThemeChangesFrameTheWindowAnew)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    ASSERT_TRUE(HasRegion()) << "the themed frame shapes the window";
    const int nThemedClient = ClientHeight();

    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP));
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(s_pFrame->IsThemedFrameEnabled());
    EXPECT_FALSE(HasRegion()) << "the system's frame is not cut by the old theme's region";
    RECT rcWindow = {};
    ::GetWindowRect(hWnd, &rcWindow);
    RECT rcSystem = {0, 0, 0, 0};
    ::AdjustWindowRectEx(&rcSystem, DWORD(::GetWindowLongW(hWnd, GWL_STYLE)), FALSE,
                         DWORD(::GetWindowLongW(hWnd, GWL_EXSTYLE)));
    // The adjusted empty rectangle is as high as the system's top and bottom frame together, so
    // what remains of the window must be the client area.
    EXPECT_EQ(ClientHeight(), rcWindow.bottom - rcWindow.top - (rcSystem.bottom - rcSystem.top))
        << "the client area is the system's";
    EXPECT_EQ(HitTest({(rcWindow.right - rcWindow.left) / 2, (rcWindow.bottom - rcWindow.top) / 2}),
              HTCLIENT);

    // Besides testing the way back, this leaves the shared frame with its Office theme for later
    // tests.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(s_pFrame->IsThemedFrameEnabled());
    EXPECT_TRUE(HasRegion());
    EXPECT_EQ(ClientHeight(), nThemedClient);
}

TEST_F(ThemedFrameTest, PictureOfTheFrame)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    ::SetWindowTextW(hWnd, L"Zem8 - themed frame");
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(hWnd, capture));
    RECT rcBorders = {}, rcWithCaption = {};
    g_PaintManagerHolder.GetPaintManager()->GetNcFrameBorders(rcBorders, rcWithCaption, s_pFrame);
    // One sample from the caption band and one from the middle of the client area. With a top of
    // 30 including the caption, the first is taken at row 15.
    const COLORREF clrCaption = capture.Pixel(capture.nWidth / 3, rcWithCaption.top / 2);
    const COLORREF clrClient = capture.Pixel(capture.nWidth / 2, capture.nHeight / 2);
    EXPECT_NE(clrCaption, clrClient) << "the caption is painted";
    EXPECT_NE(clrCaption, ::GetSysColor(COLOR_ACTIVECAPTION)) << "by the theme, not the system";
    const std::string printed = zem8test::BinaryPath("tests/toolkit/controls/themed_frame_printed.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(printed.begin(), printed.end()))) << printed;

    // What the screen shows: the frame as its own non-client painting drew it. Other test programs share
    // the display, so the frame is raised above their windows first.
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture screen;
    ASSERT_TRUE(WindowTest::CaptureScreen(hWnd, screen));
    EXPECT_EQ(screen.Pixel(screen.nWidth / 3, rcWithCaption.top / 2), clrCaption);
    // The screen's frame is painted band by band round the client, the printed one in one piece: every
    // frame pixel inside the window's shape is the same in both.
    ASSERT_EQ(screen.nWidth, capture.nWidth);
    ASSERT_EQ(screen.nHeight, capture.nHeight);
    // The captures start at the window's corner, so the client rectangle is mapped to the screen
    // and then shifted by the window's origin.
    RECT rcWindow = {}, rcClient = {};
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    CRgn shape;
    // GetWindowRgn copies into an existing region, so an empty one is made first. ERROR means that
    // the window has no region, and then the shape rules out no pixel.
    shape.CreateRectRgn(0, 0, 0, 0);
    const bool bShaped = ::GetWindowRgn(hWnd, shape) != ERROR;
    int nDiffering = 0;
    POINT ptFirst = {-1, -1};
    for (int y = 0; y < screen.nHeight; ++y)
        for (int x = 0; x < screen.nWidth; ++x) {
            const POINT pt = {x, y};
            // Client pixels are skipped, and so are those cut off by the shape, where the screen
            // shows whatever lies behind the window.
            if (::PtInRect(&rcClient, pt) || (bShaped && !shape.PtInRegion(pt)) ||
                screen.Pixel(x, y) == capture.Pixel(x, y))
                continue;
            // Keeps the first difference, row by row from the top, and counts the rest, so a
            // failure names a place without a message for each pixel.
            if (nDiffering++ == 0)
                ptFirst = pt;
        }
    // A mismatch does not end the test, so the picture below is still written and the window still
    // loses its topmost place.
    EXPECT_EQ(nDiffering, 0) << "first at " << ptFirst.x << "," << ptFirst.y;
    const std::string shown = zem8test::BinaryPath("tests/toolkit/controls/themed_frame.png");
    EXPECT_TRUE(WindowTest::WritePng(screen, std::wstring(shown.begin(), shown.end()))) << shown;
    ::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace
} // namespace frame_test
