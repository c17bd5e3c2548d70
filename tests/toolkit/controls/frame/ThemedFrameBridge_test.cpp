// A bar taking part in the themed frame's caption through the bridge interface: registration, the
// rectangles and regions it answers, what it paints, and the DWM caption it may draw into.
#include <map>
#include <string>

#include "tests/toolkit/controls/frame/FrameTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/frame/VzNcFrameWatchMDIMF.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

namespace frame_test {
namespace {

// The tests compare this colour exactly with captured pixels, so it must differ from what the
// theme paints at the same place.
constexpr COLORREF kBarPartColour = RGB(220, 30, 30);
constexpr COLORREF kBarTextColour = RGB(30, 160, 30);

// The bar's window: a child of the frame that counts what it is asked to print.
class CBarWnd : public CWnd
{
public:
    int m_nPrintClients = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is only counted and still goes on to CWnd, so the window behaves as usual.
        if (message == WM_PRINTCLIENT)
            ++m_nPrintClients;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Answers the frame from plain fields that a test sets, and counts or records what the frame asks
// it to do. With the fields at their defaults it supplies no rectangles, regions or margins and
// leaves the icon and text to the frame, so a test changes just the answer it is about.
class CTestBridge : public CVzNcFrameImpl::IVzNcFrameImplBridge
{
public:
    CBarWnd m_wnd;
    bool m_bCaptionShared = false;
    bool m_bDrawsInDwmCaption = false;
    // One switch answers for both the icon and the text area. Set to false, it makes the frame
    // hand the caption text to PaintCaptionText.
    bool m_bFrameDrawsText = true;
    std::map<UINT, RECT> m_buttonRects;
    std::map<UINT, RECT> m_partRects;
    // An empty rectangle here or in m_rcHitRegion is answered with a null region, meaning the bar
    // has none.
    RECT m_rcRegion = {};
    RECT m_rcHitRegion = {};
    int m_nNcPartPaints = 0;
    std::vector<CString> m_captionTexts;
    int m_nBeforeExtends = 0;
    int m_nAfterExtends = 0;
    MARGINS m_margins = {0, 0, 0, 0};
    bool m_bAnswerMargins = false;

    HWND GetBridgeWindow() const override { return m_wnd.m_hWnd; }
    bool IsCaptionShared() const override { return m_bCaptionShared; }
    void PaintNcPart(CDC& dc, const RECT& rcWindow, const RECT&) override
    {
        ++m_nNcPartPaints;
        // The block is 40 pixels wide around the window's middle and covers rows 4 to 9 from its
        // top, so a sample at half the width and row 6 falls inside it.
        const int nMiddle = (rcWindow.left + rcWindow.right) / 2;
        dc.FillSolidRect(nMiddle - 20, rcWindow.top + 4, 40, 6, kBarPartColour);
    }
    bool IsDrawingInDwmCaption() const override { return m_bDrawsInDwmCaption; }
    void PaintCaptionText(CDC& dc, const CString& strText, const RECT& rcText) override
    {
        m_captionTexts.push_back(strText);
        // DrawText takes a writable rectangle, so it gets a copy of the constant one.
        RECT rc = rcText;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kBarTextColour);
        dc.DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    HRGN GetRegion() override
    {
        // Each call creates a new region and the bridge keeps no handle to it, so releasing it
        // falls to the caller.
        return ::IsRectEmpty(&m_rcRegion) ? nullptr : ::CreateRectRgnIndirect(&m_rcRegion);
    }
    HRGN GetHitRegion() override
    {
        return ::IsRectEmpty(&m_rcHitRegion) ? nullptr : ::CreateRectRgnIndirect(&m_rcHitRegion);
    }
    bool QueryCaptionButtonRect(UINT nSysCommand, RECT& rc) override
    {
        return Answer(m_buttonRects, nSysCommand, rc);
    }
    bool QueryFramePartRect(RECT& rc, UINT nHitTest, DWORD, const RECT*) override
    {
        return Answer(m_partRects, nHitTest, rc);
    }
    // The rectangle is left as it came in, so the bar agrees or refuses without moving the area.
    bool QueryIconArea(RECT&) override { return m_bFrameDrawsText; }
    bool QueryTextArea(RECT&, UINT&) override { return m_bFrameDrawsText; }
    void OnBeforeDwmExtend(WINDOWPLACEMENT&) override { ++m_nBeforeExtends; }
    void OnAfterDwmExtend(WINDOWPLACEMENT&) override { ++m_nAfterExtends; }
    void QueryDwmMargins(MARGINS& margins) override
    {
        // Unless a test asks for it, the margins the frame passed in stay unchanged.
        if (m_bAnswerMargins)
            margins = m_margins;
    }

private:
    // Looks up a rectangle by system command or hit-test code. With no entry it returns false and
    // leaves rc untouched, so the frame can fall back on the theme's rectangle.
    static bool Answer(const std::map<UINT, RECT>& rects, UINT nKey, RECT& rc)
    {
        const auto found = rects.find(nKey);
        if (found == rects.end())
            return false;
        rc = found->second;
        return true;
    }
};

// Registers a bridge with its bar window over the top of the frame's client area, and takes it off
// again with the frame framed anew.
class ThemedFrameBridgeTest : public ThemedFrameTest
{
protected:
    void SetUp() override
    {
        ThemedFrameTest::SetUp();
        ASSERT_TRUE(
            m_bridge.m_wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_WINDOW)), L"",
                                    WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), s_pFrame, 0x1234));
        // The find call also registers: it starts from the bar's window, carries the bridge's
        // address in its last argument and returns the frame that took it. The cast gives the
        // frame's CVzNcFrameImpl part, the pointer type the call returns.
        ASSERT_EQ(
            CVzNcFrameImpl::stat_FindNcFrameImpl(m_bridge.m_wnd.m_hWnd, reinterpret_cast<LPARAM>(&m_bridge)),
            static_cast<CVzNcFrameImpl*>(s_pFrame));
    }

    void TearDown() override
    {
        // The bridge is a member of the fixture and dies with the test, while the frame is shared
        // through a static pointer. It must be taken off first, or the frame would keep a pointer
        // to a destroyed object.
        CVzNcFrameImpl::stat_FindNcFrameImpl(s_pFrame->m_hWnd, 0);
        m_bridge.m_wnd.DestroyWindow();
        Reset(0, 0, 0);
    }

    // SWP_FRAMECHANGED makes Windows recalculate the client area although size and position stay
    // the same. A changed bridge answer about the frame's layout takes effect through this.
    static void Reframe()
    {
        ::SetWindowPos(s_pFrame->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        WindowTest::PumpUntilIdle();
    }

    // Takes a point relative to the window's upper left corner. GetWindowRgn copies into a region
    // that must already exist, hence the empty one. A window without a region gives ERROR and so
    // false.
    static bool WindowRegionHolds(POINT pt)
    {
        HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
        const bool bHolds =
            ::GetWindowRgn(s_pFrame->m_hWnd, hRegion) != ERROR && ::PtInRegion(hRegion, pt.x, pt.y);
        ::DeleteObject(hRegion);
        return bHolds;
    }

    CTestBridge m_bridge;
};

TEST_F(ThemedFrameBridgeTest, RegisteredThroughTheFindMessageAndTakenOffWithNone)
{
    EXPECT_NE(CVzNcFrameWatchMDIMF::g_nMsgSurface, 0u);
    // Windows returns the same number for the same string throughout a session, so equality shows
    // the message was registered under this name.
    EXPECT_EQ(CVzNcFrameWatchMDIMF::g_nMsgSurface,
              ::RegisterWindowMessageW(L"CVzNcFrameWatchMDIMF::g_nMsgSurface"));

    RECT rcWindow = {};
    ::GetWindowRect(s_pFrame->m_hWnd, &rcWindow);
    // Half the width and height give the middle relative to the window, the coordinates that the
    // hit region uses too.
    const POINT ptMiddle = {(rcWindow.right - rcWindow.left) / 2, (rcWindow.bottom - rcWindow.top) / 2};
    m_bridge.m_rcHitRegion = {ptMiddle.x - 10, ptMiddle.y - 10, ptMiddle.x + 10, ptMiddle.y + 10};
    const POINT ptCursor = ToScreen(ptMiddle);
    ASSERT_TRUE(::SetCursorPos(ptCursor.x, ptCursor.y));
    EXPECT_EQ(HitTest(ptMiddle), HTTOPLEFT) << "the bar's hit region";
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZENWSE));
    // The hit region ends 10 pixels right of the middle, so a point 30 pixels to the right lies
    // outside it and gets the ordinary answer.
    EXPECT_EQ(HitTest({ptMiddle.x + 30, ptMiddle.y}), HTCLIENT);

    CVzNcFrameImpl::stat_FindNcFrameImpl(s_pFrame->m_hWnd, 0);
    EXPECT_EQ(HitTest(ptMiddle), HTCLIENT) << "a find without a bridge takes it off";
}

TEST_F(ThemedFrameBridgeTest, BarSuppliesButtonAndFramePartRectangles)
{
    const RECT rcThemeClose = ButtonRect(SC_CLOSE);
    const RECT rcThemeMinimise = ButtonRect(SC_MINIMIZE);
    // Moving the rectangle 60 pixels left, at the same size, tells the bar's answer apart from the
    // theme's.
    const RECT rcBarClose = {rcThemeClose.left - 60, rcThemeClose.top, rcThemeClose.right - 60,
                             rcThemeClose.bottom};
    m_bridge.m_buttonRects[SC_CLOSE] = rcBarClose;
    m_bridge.m_partRects[HTBOTTOM] = {100, 100, 140, 140};
    // The layout is computed again only after the bar's rectangles are in place, so that it picks
    // them up.
    s_pFrame->RecalcCaptionLayout();
    const RECT rcClose = ButtonRect(SC_CLOSE), rcMinimise = ButtonRect(SC_MINIMIZE);
    EXPECT_TRUE(::EqualRect(&rcClose, &rcBarClose));
    EXPECT_TRUE(::EqualRect(&rcMinimise, &rcThemeMinimise)) << "buttons the bar leaves are the theme's";
    s_pFrame->m_sysCommands.clear();
    // The bar's button reports HTCAPTION, so the press below is sent with that code, as for a drag
    // of the window.
    EXPECT_EQ(HitTest(Centre(rcBarClose)), HTCAPTION);
    const RECT rcWindowBefore = kStartRect;
    const POINT ptClose = ToScreen(Centre(rcBarClose));
    // The release is posted before the press is sent, because SendMessage returns only when the
    // loop is over. The release waits in the queue until the loop fetches it.
    ASSERT_TRUE(::SetCursorPos(ptClose.x, ptClose.y));
    // The press runs the moving loop, which the release ends.
    ::PostMessageW(s_pFrame->m_hWnd, WM_LBUTTONUP, 0, 0);
    ::SendMessageW(s_pFrame->m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptClose.x, ptClose.y));
    WindowTest::PumpUntilIdle();
    // Exactly one command is expected, and the unchanged window rectangle below shows that the
    // press did not also drag the frame.
    EXPECT_EQ(s_pFrame->m_sysCommands, (std::vector<UINT>{SC_CLOSE})) << "the bar's close button closes";
    RECT rcWindow = {};
    ::GetWindowRect(s_pFrame->m_hWnd, &rcWindow);
    EXPECT_TRUE(::EqualRect(&rcWindow, &rcWindowBefore));

    // This hit test has a side effect: the style check after it relies on the caption bits having
    // been removed here.
    EXPECT_EQ(HitTest({120, 120}), HTBOTTOM) << "the bar's frame part";
    EXPECT_EQ(::GetWindowLongW(s_pFrame->m_hWnd, GWL_STYLE) & WS_CAPTION, 0)
        << "a hit test off the buttons takes the caption bits off";
    s_pFrame->m_bRunSysCommands = true;
    ::SendMessageW(s_pFrame->m_hWnd, WM_SYSCOMMAND, SC_ARRANGE, 0);
    EXPECT_EQ(::GetWindowLongW(s_pFrame->m_hWnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION)
        << "a system command puts them back";
}

TEST_F(ThemedFrameBridgeTest, SharedCaptionBelongsToTheClientArea)
{
    RECT rcBorders = {}, rcWithCaption = {};
    g_PaintManagerHolder.GetPaintManager()->GetNcFrameBorders(rcBorders, rcWithCaption, s_pFrame);
    // The themed height is measured before the caption is shared, as the base for both
    // comparisons.
    const int nThemedClient = ClientHeight();
    m_bridge.m_bCaptionShared = true;
    Reframe();
    // The difference of the two top values is the caption's height. With a border of 4 and 30
    // including the caption, the client area grows by 26.
    EXPECT_EQ(ClientHeight(), nThemedClient + rcWithCaption.top - rcBorders.top);
    POINT ptClient = {0, 0};
    ::ClientToScreen(s_pFrame->m_hWnd, &ptClient);
    EXPECT_EQ(ptClient.y - kStartRect.top, rcBorders.top);
    // Switching back shows that the sharing follows the bridge's current answer and leaves nothing
    // behind in the frame.
    m_bridge.m_bCaptionShared = false;
    Reframe();
    EXPECT_EQ(ClientHeight(), nThemedClient);
}

TEST_F(ThemedFrameBridgeTest, BarJoinsTheWindowRegion)
{
    s_pFrame->ApplyWindowRegion(nullptr);
    // The corner has to be outside the region at first, or finding it inside later would prove
    // nothing.
    ASSERT_FALSE(WindowRegionHolds({0, 0})) << "the theme rounds the frame's corner";
    // This square holds the points from 0,0 to 3,3, enough to fill in the rounded corner.
    m_bridge.m_rcRegion = {0, 0, 4, 4};
    s_pFrame->ApplyWindowRegion(nullptr);
    EXPECT_TRUE(WindowRegionHolds({0, 0}));
    // This point is far outside the bar's square, so it would be missing if the square had
    // replaced the theme's region.
    EXPECT_TRUE(WindowRegionHolds({200, 100})) << "joined to the theme's region, not in its place";
}

TEST_F(ThemedFrameBridgeTest, BarPaintsItsPartAndTheTextItTookOver)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    ::SetWindowTextW(hWnd, L"Zem8 - caption bridge");
    m_bridge.m_bFrameDrawsText = false;
    // The frame may have painted through the bridge already, so the counter and the texts start
    // afresh for the capture.
    m_bridge.m_nNcPartPaints = 0;
    m_bridge.m_captionTexts.clear();
    WindowTest::CCapture printed;
    ASSERT_TRUE(WindowTest::CaptureWindow(hWnd, printed));
    EXPECT_EQ(m_bridge.m_nNcPartPaints, 0) << "a bar's own part is not printed";
    ASSERT_FALSE(m_bridge.m_captionTexts.empty());
    EXPECT_STREQ(m_bridge.m_captionTexts.back(), L"Zem8 - caption bridge");
    // The same spot is sampled again from the screen below, where the bar's colour must appear.
    EXPECT_NE(printed.Pixel(printed.nWidth / 2, 6), kBarPartColour);

    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    // The frame has just been made topmost and redrawn, so the screen capture shows it uncovered
    // and with its newly painted caption.
    WindowTest::PumpUntilIdle();
    EXPECT_GT(m_bridge.m_nNcPartPaints, 0);
    WindowTest::CCapture screen;
    ASSERT_TRUE(WindowTest::CaptureScreen(hWnd, screen));
    EXPECT_EQ(screen.Pixel(screen.nWidth / 2, 6), kBarPartColour);
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/themed_frame_bridge.png");
    EXPECT_TRUE(WindowTest::WritePng(screen, std::wstring(path.begin(), path.end()))) << path;
    ::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Desktop composition and the calls the frame makes of it, as a system with composition would take them.
HRESULT WINAPI CompositionOn(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

// The replacement functions are plain function pointers without a context argument, so they record
// into globals. The test clears both lists before it triggers the calls.
std::vector<std::pair<DWORD, DWORD>> g_attributes;
std::vector<MARGINS> g_extensions;

HRESULT WINAPI RecordAttribute(HWND, DWORD dwAttribute, LPCVOID pValue, DWORD dwSize)
{
    // The value is read only when its size is that of a DWORD; for other sizes 0 is recorded
    // instead of reading memory of the wrong length.
    g_attributes.push_back({dwAttribute, dwSize == sizeof(DWORD) ? *static_cast<const DWORD*>(pValue) : 0});
    return S_OK;
}

HRESULT WINAPI RecordExtension(HWND, const MARGINS* pMargins)
{
    // The margins are copied because the pointer belongs to the caller and need not outlive the
    // call.
    g_extensions.push_back(*pMargins);
    return S_OK;
}

BOOL WINAPI NoDefaultAnswer(HWND, UINT, WPARAM, LPARAM, LRESULT*)
{
    // FALSE means the system did not handle the message, so the frame has to work out hit tests
    // itself.
    return FALSE;
}

TEST_F(ThemedFrameBridgeTest, BarDrawingInTheDwmCaption)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    CVzDWM& dwm = g_PaintManagerHolder.m_dwm;
    // Saves the four function pointers through its member initialisers, which read dwm and
    // therefore need it declared first. It must be created before the pointers are replaced. Its
    // destructor also runs when an ASSERT leaves the test early, so the replacements cannot reach
    // later tests.
    struct Restore
    {
        CVzDWM& dwm;
        decltype(dwm.m_pfnDwmIsCompositionEnabled) pfnEnabled = dwm.m_pfnDwmIsCompositionEnabled;
        decltype(dwm.m_pfnDwmExtendFrameIntoClientArea) pfnExtend = dwm.m_pfnDwmExtendFrameIntoClientArea;
        decltype(dwm.m_pfnDwmSetWindowAttribute) pfnAttribute = dwm.m_pfnDwmSetWindowAttribute;
        decltype(dwm.m_pfnDwmDefWindowProc) pfnDefProc = dwm.m_pfnDwmDefWindowProc;
        ~Restore()
        {
            // The pointers go back before the message is sent, so the frame looks at composition
            // again through the original functions.
            dwm.m_pfnDwmIsCompositionEnabled = pfnEnabled;
            dwm.m_pfnDwmExtendFrameIntoClientArea = pfnExtend;
            dwm.m_pfnDwmSetWindowAttribute = pfnAttribute;
            dwm.m_pfnDwmDefWindowProc = pfnDefProc;
            ::SendMessageW(s_pFrame->m_hWnd, WM_DWMCOMPOSITIONCHANGED, 0, 0);
            WindowTest::PumpUntilIdle();
        }
    } restore{dwm};
    dwm.m_pfnDwmIsCompositionEnabled = CompositionOn;
    dwm.m_pfnDwmExtendFrameIntoClientArea = RecordExtension;
    dwm.m_pfnDwmSetWindowAttribute = RecordAttribute;
    dwm.m_pfnDwmDefWindowProc = NoDefaultAnswer;
    // The bridge's answer and the empty lists must be ready before the composition message, which
    // makes the frame ask and call.
    m_bridge.m_bDrawsInDwmCaption = true;
    g_attributes.clear();
    g_extensions.clear();
    ::SendMessageW(hWnd, WM_DWMCOMPOSITIONCHANGED, 0, 0);
    WindowTest::PumpUntilIdle();

    ASSERT_TRUE(s_pFrame->IsBridgeInDwmCaption());
    // Comparing whole vectors demands exactly these two calls in this order; an extra or repeated
    // attribute would fail.
    EXPECT_EQ(g_attributes, (std::vector<std::pair<DWORD, DWORD>>{{2, 2}, {4, TRUE}}))
        << "the system renders the frame and lets the window paint in it";
    const int cxFrame = ::GetSystemMetrics(SM_CXFRAME), cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    RECT rcWindow = {};
    ::GetWindowRect(hWnd, &rcWindow);
    POINT ptClient = {0, 0};
    ::ClientToScreen(hWnd, &ptClient);
    // The side border stays outside the client area, while the top has no border or caption left
    // above it.
    EXPECT_EQ(ptClient.x - rcWindow.left, cxFrame);
    EXPECT_EQ(ptClient.y, rcWindow.top) << "the client area reaches up over the caption";
    ASSERT_FALSE(g_extensions.empty());
    // With a frame of 4 and a caption of 23 pixels, for example, the extension must reach 27
    // pixels down.
    EXPECT_EQ(g_extensions.back().cyTopHeight, cyFrame + cyCaption);
    EXPECT_GT(m_bridge.m_nBeforeExtends, 0);
    // Equal counts show that each notice before an extension was followed by one after it.
    EXPECT_EQ(m_bridge.m_nAfterExtends, m_bridge.m_nBeforeExtends);

    m_bridge.m_bAnswerMargins = true;
    // MARGINS lists left, right, top and bottom, so the 40 is the top height.
    m_bridge.m_margins = {0, 0, 40, 0};
    Reframe();
    EXPECT_EQ(g_extensions.back().cyTopHeight, 40) << "the bar decides how far the frame reaches";

    const int nWidth = rcWindow.right - rcWindow.left;
    // The client area covers the caption here, so the frame must tell the zones apart by height.
    // With a frame of 4 and a caption of 23, the points lie at rows 2 and 15.
    EXPECT_EQ(HitTest({nWidth / 2, cyFrame / 2}), HTTOP);
    EXPECT_EQ(HitTest({nWidth / 2, cyFrame + cyCaption / 2}), HTCAPTION);

    // Earlier painting may have printed the bar already, so the count restarts and only the
    // WM_NCPAINT below can raise it. Its wParam of 1 asks for the entire frame.
    m_bridge.m_wnd.m_nPrintClients = 0;
    ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);
    EXPECT_GT(m_bridge.m_wnd.m_nPrintClients, 0) << "the bar's content goes over the system's caption";

    // No reframing follows, so the answer must depend on the bar's visibility at the time of the
    // call.
    m_bridge.m_wnd.ShowWindow(SW_HIDE);
    EXPECT_FALSE(s_pFrame->IsBridgeInDwmCaption()) << "only a visible bar draws in the caption";
}

} // namespace
} // namespace frame_test
