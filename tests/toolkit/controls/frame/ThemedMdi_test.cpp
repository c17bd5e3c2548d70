// The themed frame of an MDI frame and its children: the children's own themed frames, their captions
// following the MDI activation, their system commands carried out through the placement, and a picture.
#include "framework/include/afxext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "tests/support/WindowTestHarness.h"

namespace frame_test {
namespace {

class CThemedMdiFrame : public CVzNCW<CMDIFrameWnd>
{
};

class CThemedMdiChild : public CVzNCW<CMDIChildWnd>
{
public:
    // WM_NCACTIVATE messages that reached the system's default processing.
    int m_nSystemNcActivates = 0;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The count sees only what the frame's own handling passes down: a handler that answers
        // WM_NCACTIVATE by itself never gets here.
        if (message == WM_NCACTIVATE)
            ++m_nSystemNcActivates;
        return CVzNCW<CMDIChildWnd>::DefWindowProc(message, wParam, lParam);
    }
};

class ThemedMdiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The theme is set before any window exists, so the frame and both children are created
        // under it.
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
        // Frame windows delete their own C++ object when their window is destroyed, so these
        // objects live on the heap and the tests never delete them.
        m_pFrame = new CThemedMdiFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Themed MDI frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(60, 60, 620, 480)));
        for (int i = 0; i < 2; ++i) {
            m_pChildren[i] = new CThemedMdiChild;
            // The rectangles come out as (10, 10, 260, 200) and (160, 50, 410, 240): two
            // overlapping children of 250 by 190. The second one is created last and so starts as
            // the active child.
            ASSERT_TRUE(m_pChildren[i]->Create(nullptr, i == 0 ? L"First child" : L"Second child",
                                               WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                               CRect(10 + 150 * i, 10 + 40 * i, 260 + 150 * i, 200 + 40 * i),
                                               m_pFrame));
        }
        WindowTest::PumpUntilIdle();
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, for instance before there was a frame,
        // hence the null test.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow(); // deletes the frame and its children
        WindowTest::PumpUntilIdle();
        // The theme goes last, once no window is left that could paint with it.
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    HWND Child(int i) const { return m_pChildren[i]->m_hWnd; }
    HWND Client() const { return m_pFrame->m_hWndMDIClient; }

    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // ERROR means that the window has no region at all; an empty region would still count as one.
    static bool HasRegion(HWND hWnd)
    {
        HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
        const int nKind = ::GetWindowRgn(hWnd, hRegion);
        ::DeleteObject(hRegion);
        return nKind != ERROR;
    }

    CThemedMdiFrame* m_pFrame = nullptr;
    // Plain pointers, valid only until the frame is destroyed.
    CThemedMdiChild* m_pChildren[2] = {};
};

TEST_F(ThemedMdiTest, ChildrenHaveThemedFramesAndTheClientOnlyItsEdge)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_pChildren[i]->IsThemedFrameEnabled());
        EXPECT_TRUE(HasRegion(Child(i)));
        RECT rcBorders = {}, rcWithCaption = {}, rcWindow = {}, rcClient = {};
        // The second rectangle holds border widths, not coordinates, and its top includes the
        // caption. For a child 190 high, the client height must be 190 less that top and bottom.
        pTheme->GetNcFrameBorders(rcBorders, rcWithCaption, m_pChildren[i]);
        ::GetWindowRect(Child(i), &rcWindow);
        ::GetClientRect(Child(i), &rcClient);
        EXPECT_EQ(rcClient.bottom, rcWindow.bottom - rcWindow.top - rcWithCaption.top - rcWithCaption.bottom);
        EXPECT_EQ(rcClient.right, rcWindow.right - rcWindow.left - rcWithCaption.left - rcWithCaption.right);
    }

    // A client given a border and a static edge of its own shows the client edge alone after a re-frame.
    ::SetWindowLongW(Client(), GWL_STYLE, ::GetWindowLongW(Client(), GWL_STYLE) | WS_BORDER);
    ::SetWindowLongW(Client(), GWL_EXSTYLE,
                     (::GetWindowLongW(Client(), GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE) | WS_EX_STATICEDGE);
    // Changing the style bits does not by itself bring the frame back in line; this call has to
    // drop the border and swap the static edge for the client edge.
    m_pFrame->RecalcFrame();
    EXPECT_EQ(::GetWindowLongW(Client(), GWL_STYLE) & WS_BORDER, 0);
    // Masking both edge bits and comparing with one of them proves two things: the client edge is
    // back and the static edge is gone.
    EXPECT_EQ(::GetWindowLongW(Client(), GWL_EXSTYLE) & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE), WS_EX_CLIENTEDGE);
}

TEST_F(ThemedMdiTest, CaptionsFollowTheMdiActivation)
{
    // The second child is active after SetUp, so each of the three steps is a real change, and the
    // last returns to a child that has already been active and inactive once.
    for (const int nActive : {0, 1, 0}) {
        SCOPED_TRACE(nActive);
        m_pChildren[nActive]->MDIActivate();
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(m_pChildren[nActive]->IsFrameActive());
        EXPECT_FALSE(m_pChildren[1 - nActive]->IsFrameActive());
    }
}

TEST_F(ThemedMdiTest, OnlyAChildsFirstActivationReachesTheSystem)
{
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Both children were activated once while SetUp created them, the first before the second
        // took over, which accounts for the single message each.
        EXPECT_EQ(m_pChildren[i]->m_nSystemNcActivates, 1);
        // The answer must be TRUE even for a deactivation, since FALSE would refuse the change.
        // The frame therefore has to give that answer without the system's help.
        EXPECT_EQ(::SendMessageW(Child(i), WM_NCACTIVATE, FALSE, 0), TRUE);
        EXPECT_EQ(::SendMessageW(Child(i), WM_NCACTIVATE, TRUE, 0), TRUE);
        EXPECT_EQ(m_pChildren[i]->m_nSystemNcActivates, 1) << "the system never paints its caption again";
    }
}

TEST_F(ThemedMdiTest, PressingAnInactiveChildsFrameActivatesIt)
{
    for (const int nPressed : {0, 1}) {
        SCOPED_TRACE(nPressed);
        // The other child is activated first, so the press always meets an inactive one.
        m_pChildren[1 - nPressed]->MDIActivate();
        WindowTest::PumpUntilIdle();
        RECT rcChild = {};
        ::GetWindowRect(Child(nPressed), &rcChild);
        // On the frame's edge, away from the caption buttons.
        const POINT pt = {rcChild.left + 1, (rcChild.top + rcChild.bottom) / 2};
        // The real cursor is put where the message claims the press happened, so code that asks
        // for the cursor position gets the same point.
        ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
        ::SendMessageW(Child(nPressed), WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(Client(), WM_MDIGETACTIVE, 0, 0)), Child(nPressed));
    }
}

// Moves the cursor far away once the child's moving loop runs, then lets go.
class CFarMover : public CWnd
{
public:
    static constexpr UINT kMsgMove = WM_APP + 2;
    POINT m_ptTo = {};
    HWND m_hWndTarget = nullptr;

protected:
    // The drag runs a modal loop inside the SendMessage call that starts it, so the test body
    // cannot act meanwhile. That loop dispatches this window's posted message, which is how the
    // cursor gets moved in the middle of a drag. The cursor moves before the move and release are
    // posted, so it is in place when they are handled; both carry zero as their position.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgMove) {
            ::SetCursorPos(m_ptTo.x, m_ptTo.y);
            ::PostMessageW(m_hWndTarget, WM_MOUSEMOVE, 0, 0);
            ::PostMessageW(m_hWndTarget, WM_LBUTTONUP, 0, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The cursor that moves a child by its caption counts only as far as the MDI client reaches.
TEST_F(ThemedMdiTest, AChildDraggedByItsCaptionFollowsTheCursorOnlyInsideTheClient)
{
    m_pChildren[0]->MDIActivate();
    WindowTest::PumpUntilIdle();
    RECT rcChild = {}, rcClient = {};
    ::GetWindowRect(Child(0), &rcChild);
    ::GetWindowRect(Client(), &rcClient);
    const POINT ptPress = {rcChild.left + 40, rcChild.top + 8};
    // Makes sure the press point, 40 right and 8 down from the corner, really lies on the caption;
    // otherwise no move would start.
    ASSERT_EQ(::SendMessageW(Child(0), WM_NCHITTEST, 0, MAKELPARAM(ptPress.x, ptPress.y)), HTCAPTION);
    CFarMover mover;
    // The window is never shown; it exists only to receive the message.
    ASSERT_TRUE(mover.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    mover.m_hWndTarget = Child(0);
    mover.m_ptTo = {rcClient.right + 200, ptPress.y + 20};
    ASSERT_TRUE(::SetCursorPos(ptPress.x, ptPress.y));
    // Posted before the press is sent, because the send returns only when the drag is over. In the
    // other order nothing would ever release the button.
    mover.PostMessage(CFarMover::kMsgMove);
    ::SendMessageW(Child(0), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptPress.x, ptPress.y));
    WindowTest::PumpUntilIdle();
    mover.DestroyWindow();
    RECT rcMoved = {};
    ::GetWindowRect(Child(0), &rcMoved);
    // The right side of a rectangle is exclusive, so the last usable column is right - 1. With a
    // client ending at 600 and a press at 110, the child moves 489, not the 690 that the cursor
    // travelled.
    EXPECT_EQ(rcMoved.left - rcChild.left, rcClient.right - 1 - ptPress.x)
        << "stopped at the client's right edge";
    EXPECT_EQ(rcMoved.top - rcChild.top, 20) << "and followed downwards inside it";
}

TEST_F(ThemedMdiTest, SystemCommandsOfAChildGoThroughItsPlacement)
{
    enum State
    {
        kNormal,
        kMinimised,
        kMaximised
    };
    struct Step
    {
        UINT nCommand;
        State expected;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // All cases run on the same child, so each must end in the normal state for the next to start
    // from. In the third, the first restore only undoes the minimising, and a second one is needed
    // to leave the maximised state.
    const Case cases[] = {
        {"minimise and restore", {{SC_MINIMIZE, kMinimised}, {SC_RESTORE, kNormal}}},
        {"maximise and restore", {{SC_MAXIMIZE, kMaximised}, {SC_RESTORE, kNormal}}},
        {"a maximised child minimised comes back maximised",
         {{SC_MAXIMIZE, kMaximised}, {SC_MINIMIZE, kMinimised}, {SC_RESTORE, kMaximised}, {SC_RESTORE, kNormal}}},
    };
    const HWND hChild = Child(0);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (const Step& step : testCase.steps) {
            ::SendMessageW(hChild, WM_SYSCOMMAND, step.nCommand, 0);
            WindowTest::PumpUntilIdle();
            // Minimised is tested first, so an iconic child counts as minimised whatever state it
            // will return to.
            const State state = ::IsIconic(hChild) ? kMinimised : ::IsZoomed(hChild) ? kMaximised : kNormal;
            EXPECT_EQ(state, step.expected) << "after command " << std::hex << step.nCommand;
            // This holds for minimised children too: they must keep a region.
            EXPECT_EQ(HasRegion(hChild), state != kMaximised) << "a maximised child has no frame to shape";
        }
    }
}

// Has the signature of the DWM query it replaces and reports composition as on, whatever the
// desktop's real setting.
HRESULT WINAPI CompositionOn(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

// Without placement mode (desktop composition on) a minimised child hands the activation to the next one,
// which takes over the client area maximised, and no cover stays behind.
TEST_F(ThemedMdiTest, AMinimisedChildHandsTheActivationOn)
{
    CVzDWM& dwm = g_PaintManagerHolder.m_dwm;
    // The paint manager holder is global, so a changed pointer would leak into later tests. The
    // old pointer is saved when this object is built, which must happen before the assignment
    // below, and its destructor puts it back even when an ASSERT leaves the test early. The
    // reference is declared first because the saved pointer is read through it.
    struct Restore
    {
        CVzDWM& dwm;
        decltype(dwm.m_pfnDwmIsCompositionEnabled) pfnEnabled = dwm.m_pfnDwmIsCompositionEnabled;
        ~Restore() { dwm.m_pfnDwmIsCompositionEnabled = pfnEnabled; }
    } restore{dwm};
    dwm.m_pfnDwmIsCompositionEnabled = CompositionOn;
    // The first round leaves one child minimised and the other maximised, so every round begins by
    // restoring both.
    for (const bool bMaximised : {false, true}) {
        SCOPED_TRACE(bMaximised ? "maximised" : "restored");
        ::SendMessageW(Client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(Child(0)), 0);
        ::SendMessageW(Client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(Child(1)), 0);
        m_pChildren[0]->MDIActivate();
        if (bMaximised)
            m_pChildren[0]->MDIMaximize();
        WindowTest::PumpUntilIdle();
        // The rest of the test means something only outside placement mode, so this stops it if
        // the replaced query had no effect.
        ASSERT_FALSE(m_pChildren[0]->IsPlacementSysCommandMode());
        ::SendMessageW(Child(0), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(::IsIconic(Child(0)));
        EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(Client(), WM_MDIGETACTIVE, 0, 0)), Child(1));
        EXPECT_TRUE(::IsZoomed(Child(1)));
        int nChildren = 0;
        // A cover would be another direct child of the MDI client, so counting the siblings finds
        // one left behind.
        for (HWND hWnd = ::GetWindow(Client(), GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
            ++nChildren;
        EXPECT_EQ(nChildren, 2) << "the cover is gone";
    }
}

TEST_F(ThemedMdiTest, PictureOfTheMdiFrame)
{
    const HWND hWnd = m_pFrame->m_hWnd;
    // The active child is the one sampled below, and it lies on top of the other.
    m_pChildren[1]->MDIActivate();
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture screen;
    ASSERT_TRUE(WindowTest::CaptureScreen(hWnd, screen));
    // The child's caption is the theme's, not the system's.
    RECT rcChild = {}, rcFrame = {};
    ::GetWindowRect(Child(1), &rcChild);
    ::GetWindowRect(hWnd, &rcFrame);
    // The capture begins at the frame's top left corner, so screen coordinates are made relative
    // to it. The offset of 40 and 8 then picks a point inside the child's caption.
    const COLORREF clrCaption = screen.Pixel(rcChild.left - rcFrame.left + 40, rcChild.top - rcFrame.top + 8);
    EXPECT_NE(clrCaption, ::GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_NE(clrCaption, ::GetSysColor(COLOR_INACTIVECAPTION));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/themed_mdi_frame.png");
    EXPECT_TRUE(WindowTest::WritePng(screen, std::wstring(path.begin(), path.end()))) << path;
    ::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace
} // namespace frame_test
