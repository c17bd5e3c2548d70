// A resizable bar floating in the toolkit's mini frame: the theme's caption and borders with their hit
// codes, the bar's own close button in the frame's caption that hides the bar, a border drag that
// resizes the bar within its limits, a caption double click that docks it again at its last side, the
// frame's timers whatever the bar's control id, a focused frame coming forward, a theme change passed
// on to the theme, a caption button's tip through the frame's tip control, the caption buttons mirrored
// for right-to-left reading, the buttons timer only in customize mode, a moved frame repainting its
// caption, a border resize that closes the tips and gives up the snap style meanwhile, and a picture
// of the floating bar.
#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/WaitUntil.h"
#include "toolkit/bars/controlbar/VzFloatingFrameForward.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

class MiniDockFrameTest : public DockingFrameTest
{
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    }
    void TearDown() override
    {
        DockingFrameTest::TearDown();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }
    // The bar docked at the right, then floated at the point.
    CVzMiniDockFrameWnd* Float(UINT nID, CPoint pt)
    {
        m_pBar = AddBar(_T("Floating panel"), nID, CSize(300, 90), CSize(120, 200));
        EXPECT_TRUE(m_pBar->DockControlBarInCircle(kRight, 1, nullptr, false));
        ShowAndLayOut();
        m_pBar->FloatControlBar(pt.x, pt.y, CBRS_ALIGN_TOP);
        WindowTest::WaitForQuietDisplay();
        return DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pBar->GetParentFrame());
    }
    // A border drag: the cursor is put at the end and the move and the release are posted, then the
    // frame is told of the press on the border, so that its resize loop finds the rest of the gesture;
    // what is queued before the gesture is handled inside the loop.
    static void DragBorder(CVzMiniDockFrameWnd* pFrame, UINT nHitTest, CPoint ptFrom, CPoint ptTo,
                           const std::function<void()>& queueFirst = {})
    {
        WindowTest::SendMouse(ptFrom);
        if (queueFirst)
            queueFirst();
        ::SetCursorPos(ptTo.x, ptTo.y);
        CPoint ptClient = ptTo;
        pFrame->ScreenToClient(&ptClient);
        pFrame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        pFrame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
        pFrame->SendMessage(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(ptFrom.x, ptFrom.y));
        WindowTest::WaitForQuietDisplay();
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(rc);
        return rc;
    }

    CDockPanel* m_pBar = nullptr;
};

TEST_F(MiniDockFrameTest, TheCaptionAndBordersAnswerTheirHitCodes)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(700, 120));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetFloatingVzBar(), m_pBar);
    EXPECT_EQ(pFrame->GetFloatingBarForNcButtons(), m_pBar);
    // The caption shows the bar's close button, not one of the frame's own.
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pBar);
    ASSERT_NE(pClose, nullptr);
    EXPECT_TRUE(pFrame->m_rcSystemButton.IsRectEmpty());
    CRect rcInCaption;
    EXPECT_TRUE(rcInCaption.IntersectRect(pClose->GetRect(), pFrame->m_rcCaption));
    EXPECT_EQ(rcInCaption, pClose->GetRect());
    // The theme's frame replaces the system's caption and borders.
    EXPECT_EQ(pFrame->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
    int bx = 0, by = 0, ch = 0;
    pFrame->GetNcMetrics(bx, by, ch);
    const CRect rc = WindowRect(pFrame);
    const struct
    {
        const char* name;
        CPoint pt;
        LRESULT nHit;
    } cases[] = {
        {"caption", CPoint(rc.left + 3 * bx + 10, rc.top + by + ch / 2), HTCAPTION},
        {"left border", CPoint(rc.left, rc.CenterPoint().y), HTLEFT},
        {"right border", CPoint(rc.right - 1, rc.CenterPoint().y), HTRIGHT},
        {"bottom border", CPoint(rc.CenterPoint().x, rc.bottom - 1), HTBOTTOM},
        {"top left corner", CPoint(rc.left, rc.top), HTTOPLEFT},
        {"bottom right corner", CPoint(rc.right - 1, rc.bottom - 1), HTBOTTOMRIGHT},
        {"client area", rc.CenterPoint() + CPoint(0, ch), HTCLIENT},
        {"close button", rc.TopLeft() + pClose->GetRect().CenterPoint(), HTMINBUTTON},
        {"outside", CPoint(rc.right + 5, rc.top), HTNOWHERE},
    };
    // A frame told to move by its whole area loses that style at the first hit test.
    pFrame->ModifyStyle(0, 0x0800);
    for (const auto& c : cases)
        EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.nHit) << c.name;
    EXPECT_EQ(pFrame->GetStyle() & 0x0800, 0u);
}

TEST_F(MiniDockFrameTest, TheBarsCloseButtonHidesTheBarAndItsFrame)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(700, 120));
    ASSERT_NE(pFrame, nullptr);
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pBar);
    ASSERT_NE(pClose, nullptr);
    m_pBar->SetBarStyle(m_pBar->GetBarStyle() | CBRS_TOOLTIPS);
    const CPoint pt = WindowRect(pFrame).TopLeft() + pClose->GetRect().CenterPoint();
    // Over the button it is hot and shows its tip at itself, pressed it shows pressed; the release hides
    // the bar.
    WindowTest::SendMouse(pt);
    WindowTest::WaitForQuietDisplay();
    EXPECT_TRUE(pClose->GetState() & CVzBarNcAreaButton::kStateHover);
    CVzPopupMenuTipWnd* pTipWnd = m_pBar->GetBarTipWindow();
    ASSERT_NE(pTipWnd, nullptr);
    EXPECT_EQ(pTipWnd->GetText(), CString(_T("Hide")));
    CRect rcButton = pClose->GetRect();
    rcButton.OffsetRect(WindowRect(pFrame).TopLeft());
    EXPECT_EQ(CRect(pTipWnd->GetTarget()), rcButton);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::WaitForQuietDisplay();
    EXPECT_TRUE(pClose->GetState() & CVzBarNcAreaButton::kStatePressed);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    WindowTest::WaitForQuietDisplay();
    EXPECT_FALSE(m_pBar->IsVisible());
    EXPECT_FALSE(m_pBar->IsWindowVisible());
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(pClose->GetState() & (CVzBarNcAreaButton::kStateHover | CVzBarNcAreaButton::kStatePressed), 0);
    // Still floating there, ready to come back with its frame.
    EXPECT_EQ(m_pBar->GetParentFrame(), pFrame);
    m_pBar->ShowBarByFrame(true, false);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_TRUE(m_pBar->IsWindowVisible());
}

// Pressed on the close button and released away from it, the bar stays.
TEST_F(MiniDockFrameTest, AReleaseAwayFromTheCloseButtonKeepsTheBar)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(700, 120));
    ASSERT_NE(pFrame, nullptr);
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pBar);
    ASSERT_NE(pClose, nullptr);
    const CPoint pt = WindowRect(pFrame).TopLeft() + pClose->GetRect().CenterPoint();
    const CPoint ptAway(pt.x - 3 * pClose->GetRect().Width(), pt.y);
    WindowTest::SendMouse(pt);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptAway);
    WindowTest::SendMouse(ptAway, MOUSEEVENTF_LEFTUP);
    WindowTest::WaitForQuietDisplay();
    EXPECT_TRUE(m_pBar->IsWindowVisible());
    EXPECT_TRUE(pFrame->IsWindowVisible());
}

TEST_F(MiniDockFrameTest, DraggingABorderResizesTheBarWithinItsLimits)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(600, 120));
    ASSERT_NE(pFrame, nullptr);
    const CRect rcBefore = WindowRect(pFrame);
    const CSize sizeFloated = m_pBar->m_sizeFloated;
    const CPoint ptRight(rcBefore.right - 1, rcBefore.CenterPoint().y);
    DragBorder(pFrame, HTRIGHT, ptRight, ptRight + CPoint(40, 0));
    CRect rcAfter = WindowRect(pFrame);
    EXPECT_EQ(rcAfter.left, rcBefore.left);
    EXPECT_EQ(rcAfter.Width(), rcBefore.Width() + 40);
    EXPECT_EQ(m_pBar->m_sizeFloated.cx, sizeFloated.cx + 40);
    EXPECT_FALSE(pFrame->IsResizing());
    // The left border far to the right: the frame keeps its least size and its right edge.
    const CPoint ptLeft(rcAfter.left, rcAfter.CenterPoint().y);
    DragBorder(pFrame, HTLEFT, ptLeft, CPoint(rcAfter.right + 100, ptLeft.y));
    const CRect rcLeast = WindowRect(pFrame);
    EXPECT_EQ(rcLeast.Width(), m_pBar->GetDefaultFloatingSize().cx);
    EXPECT_EQ(rcLeast.right, rcAfter.right);
}

TEST_F(MiniDockFrameTest, ADoubleClickOnTheCaptionLeavesAResizableBarFloating)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(700, 120));
    ASSERT_NE(pFrame, nullptr);
    const CRect rc = WindowRect(pFrame);
    int bx = 0, by = 0, ch = 0;
    pFrame->GetNcMetrics(bx, by, ch);
    const CPoint pt(rc.left + 3 * bx + 10, rc.top + by + ch / 2);
    WindowTest::SendMouse(pt);
    pFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    WindowTest::WaitForQuietDisplay();
    // It docks again by dragging; the double click changes nothing.
    EXPECT_TRUE(m_pBar->IsFloating());
    EXPECT_EQ(m_pBar->GetParentFrame(), static_cast<CFrameWnd*>(pFrame));
    EXPECT_EQ(WindowRect(pFrame), rc);
}

TEST_F(MiniDockFrameTest, FloatedOffEveryMonitorTheFrameComesBackWhateverTheBarsControlId)
{
    // Control ids equal to the frame's own timer ids: the frame's timers still do their own jobs.
    CRect rcArea;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcArea, 0);
    for (UINT nID :
         {UINT(CVzMiniDockFrameWnd::kRefreshTimerId), UINT(CVzMiniDockFrameWnd::kCorrectionTimerId)}) {
        CVzMiniDockFrameWnd* pFrame = Float(nID, CPoint(rcArea.right + 3000, rcArea.bottom + 2000));
        ASSERT_NE(pFrame, nullptr) << nID;
        WindowTest::WaitForQuietDisplay();
        CRect rcCommon;
        EXPECT_TRUE(rcCommon.IntersectRect(WindowRect(pFrame), rcArea)) << nID;
        EXPECT_EQ(rcCommon, WindowRect(pFrame)) << nID;
        EXPECT_TRUE(m_pBar->IsWindowVisible()) << nID;
    }
}

// A theme that computes the frame's client area itself: an even 7-pixel ring, no caption.
// Whether the first window lies above the second in the z-order.
bool IsAbove(HWND hWndUpper, HWND hWndLower)
{
    for (HWND hWnd = ::GetWindow(hWndLower, GW_HWNDPREV); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDPREV))
        if (hWnd == hWndUpper)
            return true;
    return false;
}

TEST_F(MiniDockFrameTest, AFocusedFrameComesForwardOnItsBarsTimerAndOnMovesOnlyWithTheOption)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(660, 100));
    ASSERT_NE(pFrame, nullptr);
    const CRect rcFrame = WindowRect(pFrame);
    // Another window over the frame's right half; the cursor rests on the frame's uncovered left.
    HWND hWndOther = ::CreateWindowEx(WS_EX_TOOLWINDOW, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE,
                                      rcFrame.CenterPoint().x, rcFrame.top - 10, rcFrame.Width(),
                                      rcFrame.Height() + 20, nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWndOther, nullptr);
    const CPoint ptOnFrame(rcFrame.left + 12, rcFrame.CenterPoint().y);
    const CPoint ptAway(rcFrame.left - 40, rcFrame.bottom + 40);
    const auto barTimer = [&] { pFrame->SendMessage(WM_TIMER, 301); };
    const auto ncMove = [&] { pFrame->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptOnFrame.x, ptOnFrame.y)); };
    const auto barMove = [&] { m_pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); };
    struct Row
    {
        const char* pszName;
        bool bOption;
        CPoint ptCursor;
        std::function<void()> act;
        bool bForward;
    } rows[] = {
        {"the bar's timer with the cursor on the frame", false, ptOnFrame, barTimer, true},
        {"the bar's timer with the cursor away", false, ptAway, barTimer, false},
        {"a caption move without the option", false, ptOnFrame, ncMove, false},
        {"a caption move with the option", true, ptOnFrame, ncMove, true},
        {"a move over the bar without the option", false, ptOnFrame, barMove, false},
        {"a move over the bar with the option", true, ptOnFrame, barMove, true},
    };
    for (const Row& row : rows) {
        WindowTest::CScopedValue<bool> option(VzFloatingFrameForward::g_bEnabled, row.bOption);
        m_pBar->SetFocus();
        ::SetWindowPos(hWndOther, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_TRUE(IsAbove(hWndOther, pFrame->m_hWnd)) << row.pszName;
        ::SetCursorPos(row.ptCursor.x, row.ptCursor.y);
        row.act();
        EXPECT_EQ(IsAbove(pFrame->m_hWnd, hWndOther), row.bForward) << row.pszName;
    }
    ::DestroyWindow(hWndOther);
}

class RingTheme : public CVzPaintManagerStudio2005
{
public:
    bool MiniFrameNcCalcSize(NCCALCSIZE_PARAMS& params, CWnd* pMiniFrame, CObject* pBar, LPARAM lParam) override
    {
        ::InflateRect(&params.rgrc[0], -kRing, -kRing);
        return true;
    }
    static constexpr int kRing = 7;
};

TEST_F(MiniDockFrameTest, AThemeMayComputeTheClientArea)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(660, 100));
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new RingTheme));
    pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CRect rcClient;
    pFrame->GetClientRect(rcClient);
    const CRect rcWindow = WindowRect(pFrame);
    EXPECT_EQ(rcClient.Width(), rcWindow.Width() - 2 * RingTheme::kRing);
    EXPECT_EQ(rcClient.Height(), rcWindow.Height() - 2 * RingTheme::kRing);
}

// A key pressed in a floating bar reaches the accelerators of the frame the bar floats for, which is
// no parent of the bar's and so is not asked by the framework's walk up the parents.
TEST_F(MiniDockFrameTest, AFloatingBarPassesKeysToTheAcceleratorsOfItsFrame)
{
    constexpr UINT kCommand = 0x8123;
    ASSERT_NE(Float(0xE830, CPoint(300, 200)), nullptr);
    ACCEL accel = {FVIRTKEY, VK_F7, kCommand};
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
    ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
    m_pFrame->m_commands.clear();
    MSG msg = {m_pBar->m_hWnd, WM_KEYDOWN, VK_F7, 0x00410001};
    EXPECT_TRUE(m_pBar->PreTranslateMessage(&msg));
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCommand});
    msg.wParam = VK_F8;
    EXPECT_FALSE(m_pBar->PreTranslateMessage(&msg));
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = nullptr;
}

// A theme that counts the theme changes it is told of.
class CountingTheme : public CVzPaintManagerStudio2005
{
public:
    void OnThemeChanged(WPARAM wParam, LPARAM lParam) override
    {
        ++m_nThemeChanges;
        CVzPaintManagerStudio2005::OnThemeChanged(wParam, lParam);
    }
    int m_nThemeChanges = 0;
};

// A floating frame of no docking frame (nothing else of its frame passes system changes on) tells the
// theme of a theme change.
TEST_F(MiniDockFrameTest, AThemeChangeReachesTheThemeThroughAFloatingFrameOfItsOwn)
{
    auto* pTheme = new CountingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    auto* pFrame = new CVzMiniDockFrameWnd;
    ASSERT_TRUE(pFrame->Create(&host, CBRS_ALIGN_TOP));
    pFrame->SendMessage(WM_THEMECHANGED);
    EXPECT_EQ(pTheme->m_nThemeChanges, 1);
    pFrame->DestroyWindow();
    host.DestroyWindow();
}

// With the bars' own tip windows off, the tip of a caption button shows through the frame's tip control.
TEST_F(MiniDockFrameTest, ACaptionButtonsTipGoesToTheFramesTipControl)
{
    WindowTest::CScopedValue<bool> noBarTips(CVzControlBar::g_bBarTips, false);
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(660, 100));
    ASSERT_NE(pFrame, nullptr);
    m_pBar->SetBarStyle(m_pBar->GetBarStyle() | CBRS_TOOLTIPS);
    CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pBar);
    ASSERT_NE(pClose, nullptr);
    ASSERT_NE(pFrame->m_wndToolTip.m_hWnd, nullptr);
    CPoint pt = WindowRect(pFrame).TopLeft() + pClose->GetRect().CenterPoint();
    pFrame->ScreenToClient(&pt);
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(pFrame->OnToolHitTest(pt, &info), -1) << "the framework shows no tip of its own";
    ASSERT_EQ(pFrame->m_wndToolTip.GetToolCount(), 1);
    CString strTip;
    pFrame->m_wndToolTip.GetText(strTip, pFrame, CVzMiniDockFrameWnd::kBarToolId);
    EXPECT_FALSE(strTip.IsEmpty());
    // Away from the buttons no tool is given.
    pFrame->m_wndToolTip.DelTool(pFrame, CVzMiniDockFrameWnd::kBarToolId);
    EXPECT_EQ(pFrame->OnToolHitTest(CPoint(5, 40), &info), -1);
    EXPECT_EQ(pFrame->m_wndToolTip.GetToolCount(), 0);
}

// With right-to-left reading the bar's buttons in the floating frame's caption line up from the
// caption's left end, each the mirror of its left-to-right place.
TEST_F(MiniDockFrameTest, RightToLeftReadingMirrorsTheCaptionButtonsInTheFramesCaption)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(660, 100));
    ASSERT_NE(pFrame, nullptr);
    CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pBar);
    ASSERT_NE(pClose, nullptr);
    const CRect rcCaption = pFrame->m_rcCaption;
    const CRect rcLeftToRight = pClose->GetRect();
    ASSERT_GT(rcLeftToRight.left, rcCaption.CenterPoint().x);
    const int nOverride = g_ResourceManager->SetRightToLeftOverride(1);
    m_pBar->NcButtons_Reposition();
    const CRect rcRightToLeft = pClose->GetRect();
    g_ResourceManager->SetRightToLeftOverride(nOverride);
    m_pBar->NcButtons_Reposition();
    EXPECT_EQ(rcRightToLeft, CRect(rcCaption.left + rcCaption.right - rcLeftToRight.right, rcLeftToRight.top,
                                   rcCaption.left + rcCaption.right - rcLeftToRight.left, rcLeftToRight.bottom));
}

// Outside customize mode a caption button under the cursor starts no timer of the frame's: the timer
// that takes the buttons' hover away runs only in customize mode.
TEST_F(MiniDockFrameTest, OutsideCustomizeModeACaptionButtonHitStartsNoButtonsTimer)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(660, 100));
    ASSERT_NE(pFrame, nullptr);
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pBar);
    ASSERT_NE(pClose, nullptr);
    const CPoint pt = WindowRect(pFrame).TopLeft() + pClose->GetRect().CenterPoint();
    ASSERT_FALSE(m_pBar->IsCustomizeMode());
    EXPECT_NE(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTCLIENT);
    EXPECT_FALSE(::KillTimer(pFrame->m_hWnd, CVzMiniDockFrameWnd::kButtonsTimerId));
}

// The fixture's theme, noting every window whose painting it is told of.
class CPaintNotingTheme : public CVzPaintManagerStudio2005
{
public:
    void NotifyAfterPaint(CObject* pObject, LPARAM lParam) override
    {
        m_painted.push_back(pObject);
        CVzPaintManagerStudio2005::NotifyAfterPaint(pObject, lParam);
    }
    std::vector<CObject*> m_painted;
};

// Moved, even without redrawing, the frame places its bar's caption buttons again and repaints its
// non-client area at once.
TEST_F(MiniDockFrameTest, AMovedFrameRepaintsItsCaptionAtOnce)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(600, 120));
    ASSERT_NE(pFrame, nullptr);
    auto* pTheme = new CPaintNotingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    WindowTest::PumpUntilIdle();
    pTheme->m_painted.clear();
    const CRect rc = WindowRect(pFrame);
    pFrame->SetWindowPos(nullptr, rc.left + 20, rc.top + 10, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    EXPECT_NE(std::find(pTheme->m_painted.begin(), pTheme->m_painted.end(), pFrame), pTheme->m_painted.end());
}

// The fixture's theme, counting the bar frames it paints and noting the second state flag of the last
// caption button.
class CFrameCountingTheme : public CVzPaintManagerStudio2005
{
public:
    void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data) override
    {
        ++m_nFrames;
        CVzPaintManagerStudio2005::PaintBarFrame(dc, data);
    }
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override
    {
        m_nTracked = data.m_bTracked;
        CVzPaintManagerStudio2005::PaintDockingCaptionButton(dc, data);
    }
    int m_nFrames = 0;
    int m_nTracked = -1;
};

// A floating fixed-size bar paints its frame, except while a menu is being torn off into it; its caption
// buttons go without the resizable bars' flag.
TEST_F(MiniDockFrameTest, AFixedSizeBarAMenuIsTornOffIntoPaintsNoFrame)
{
    CDockPanel* pBar = AddBar(_T("Torn"), 320, CSize(200, 40), CSize(40, 200));
    pBar->m_bFixedSizeBar = true;
    ASSERT_TRUE(pBar->DockControlBarInCircle(kTop, 0, nullptr, false));
    ShowAndLayOut();
    pBar->FloatControlBar(600, 120, CBRS_ALIGN_TOP);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(pBar->IsFloating());
    auto* pTheme = new CFrameCountingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CClientDC dcScreen(nullptr);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 300, 300));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CVzPopupMenuWnd menu;
    CVzPopupMenuWnd::TEAROFFNOTIFICATON tearOff(&menu, CPoint(0, 0));
    CDockPanel* pOther = AddBar(_T("Other"), 321, CSize(200, 40), CSize(40, 200));
    const struct
    {
        const char* name;
        bool bTearOff;
        CVzControlBar* pTornInto;
        int nFrames;
    } cases[] = {{"no tear-off", false, nullptr, 1},
                 {"a tear-off into another bar", true, pOther, 1},
                 {"a tear-off into it", true, pBar, 0}};
    for (const auto& c : cases) {
        tearOff.m_pTargetBar = c.pTornInto;
        CVzPopupMenuWnd::g_CurrentTearOff = c.bTearOff ? &tearOff : nullptr;
        pTheme->m_nFrames = 0;
        pBar->PaintNonClientArea(dc);
        EXPECT_EQ(pTheme->m_nFrames, c.nFrames) << c.name;
    }
    CVzPopupMenuWnd::g_CurrentTearOff = nullptr;
    CVzBarNcAreaButton* pClose = VisibleCloseButton(*pBar);
    ASSERT_NE(pClose, nullptr);
    pClose->OnNcAreaDraw(dc);
    EXPECT_EQ(pTheme->m_nTracked, 0);
    dc.SelectObject(pOld);
}

// A probe that notes a window's style when a message posted to it is handled.
class CStyleProbe : public CWnd
{
public:
    static constexpr UINT kMsgProbe = WM_APP + 7;
    HWND m_hWndWatched = nullptr;
    std::vector<DWORD> m_styles;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == kMsgProbe) {
            m_styles.push_back(DWORD(::GetWindowLongPtr(m_hWndWatched, GWL_STYLE)));
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

// A border resize closes the bar's tip first; while it runs a resizable bar's frame gives up the style
// that would snap it back to its bar (MFS_BLOCKSYSMENU, the bit of FWS_SNAPTOBARS), and has it again after.
TEST_F(MiniDockFrameTest, ABorderResizeClosesTheTipAndHoldsTheSnapStyleOffWhileItRuns)
{
    constexpr DWORD kBlockSysMenu = 0x2000;
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(600, 120));
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->GetStyle() & kBlockSysMenu, 0u);
    // The close button's tip shows while the cursor rests on the button.
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pBar);
    ASSERT_NE(pClose, nullptr);
    m_pBar->SetBarStyle(m_pBar->GetBarStyle() | CBRS_TOOLTIPS);
    const CRect rcBefore = WindowRect(pFrame);
    WindowTest::SendMouse(rcBefore.TopLeft() + pClose->GetRect().CenterPoint());
    CVzPopupMenuTipWnd* pTipWnd = nullptr;
    ASSERT_TRUE(WindowTest::WaitUntil([&] {
        pTipWnd = m_pBar->GetBarTipWindow();
        return pTipWnd && pTipWnd->m_hWnd && pTipWnd->IsWindowVisible();
    })) << "the close button's tip never showed";
    CStyleProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    probe.m_hWndWatched = pFrame->m_hWnd;
    const CPoint ptRight(rcBefore.right - 1, rcBefore.CenterPoint().y);
    DragBorder(pFrame, HTRIGHT, ptRight, ptRight + CPoint(30, 0),
               [&probe] { probe.PostMessage(CStyleProbe::kMsgProbe); });
    EXPECT_FALSE(pTipWnd->m_hWnd && pTipWnd->IsWindowVisible());
    ASSERT_EQ(probe.m_styles.size(), 1u);
    EXPECT_EQ(probe.m_styles[0] & kBlockSysMenu, 0u) << "during the resize";
    EXPECT_NE(pFrame->GetStyle() & kBlockSysMenu, 0u) << "after the resize";
    EXPECT_EQ(WindowRect(pFrame).Width(), rcBefore.Width() + 30);
    probe.DestroyWindow();
}

TEST_F(MiniDockFrameTest, PictureOfAFloatingBar)
{
    CVzMiniDockFrameWnd* pFrame = Float(301, CPoint(660, 100));
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(WindowTest::Activate(pFrame->m_hWnd))
        << "the floating bar's frame did not become the foreground window";
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(WindowRect(pFrame), capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/pictures/floating-bar.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
}

} // namespace
