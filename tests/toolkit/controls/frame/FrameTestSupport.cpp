/*
 * Keeps one themed frame window alive for a whole suite and brings it back to a known style, size
 * and state before each test. SetUpTestSuite installs the theme and creates the frame, SetUp calls
 * Reset, and the helpers reach the window through the shared s_pFrame, so they work only between
 * suite set-up and tear-down. FindCover serves the recording frame, which uses it to tell whether
 * a size is computed while another window hides it.
 */
#include "tests/toolkit/controls/frame/FrameTestSupport.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "tests/support/WindowTestHarness.h"

namespace frame_test {

CRecordingFrame* ThemedFrameTest::s_pFrame = nullptr;
const RECT ThemedFrameTest::kStartRect = {120, 100, 520, 400};

void ThemedFrameTest::SetUpTestSuite()
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    s_pFrame = new CRecordingFrame;
    ASSERT_TRUE(s_pFrame->Create(nullptr, L"Themed frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStartRect));
    ::SendMessageW(s_pFrame->m_hWnd, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32512))));
    WindowTest::PumpUntilIdle();
}

void ThemedFrameTest::TearDownTestSuite()
{
    if (s_pFrame != nullptr && ::IsWindow(s_pFrame->m_hWnd))
        s_pFrame->DestroyWindow(); // deletes the object
    s_pFrame = nullptr;
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

void ThemedFrameTest::SetUp()
{
    ASSERT_NE(s_pFrame, nullptr);
    Reset(0, 0, 0);
}

void ThemedFrameTest::Reset(LONG styleAdd, LONG styleRemove, LONG exStyle)
{
    const HWND hWnd = s_pFrame->m_hWnd;
    if (::IsZoomed(hWnd) || ::IsIconic(hWnd))
        ::ShowWindow(hWnd, SW_RESTORE);
    // The bits to remove are taken out last, so they win over the standard and the added ones.
    // Windows applies changed frame styles only when SWP_FRAMECHANGED follows, as it does below.
    const LONG style = (WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | styleAdd) & ~styleRemove;
    ::SetWindowLongW(hWnd, GWL_STYLE, style);
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, exStyle);
    s_pFrame->OnSubclassFrame();
    ::SetWindowPos(hWnd, nullptr, kStartRect.left, kStartRect.top, kStartRect.right - kStartRect.left,
                   kStartRect.bottom - kStartRect.top, SWP_NOZORDER | SWP_FRAMECHANGED);
    // Cleared after the style and size calls. The other counters of the frame are not reset here.
    s_pFrame->m_sysCommands.clear();
    s_pFrame->m_bRunSysCommands = false;
    s_pFrame->m_sizeMinTrack = {};
    ASSERT_TRUE(WindowTest::Activate(hWnd)) << "the frame did not become the foreground window";
}

POINT ThemedFrameTest::ToScreen(POINT ptWindow)
{
    RECT rc = {};
    ::GetWindowRect(s_pFrame->m_hWnd, &rc);
    return {rc.left + ptWindow.x, rc.top + ptWindow.y};
}

LRESULT ThemedFrameTest::HitTest(POINT ptWindow)
{
    const POINT pt = ToScreen(ptWindow);
    // WM_NCHITTEST carries screen coordinates, hence the conversion.
    return ::SendMessageW(s_pFrame->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

RECT ThemedFrameTest::ButtonRect(UINT nSysCommand)
{
    RECT rc = {};
    s_pFrame->GetCaptionButtonRect(rc, nSysCommand);
    return rc;
}

bool ThemedFrameTest::HasRegion()
{
    // GetWindowRgn copies into an existing region and answers ERROR if the window has none.
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    const int nKind = ::GetWindowRgn(s_pFrame->m_hWnd, hRegion);
    ::DeleteObject(hRegion);
    return nKind != ERROR;
}

int ThemedFrameTest::ClientHeight()
{
    RECT rc = {};
    ::GetClientRect(s_pFrame->m_hWnd, &rc);
    return rc.bottom;
}

HWND CRecordingFrame::FindCover(HWND hFrame)
{
    struct Search
    {
        HWND hFrame;
        RECT rcFrame;
        HWND hCover;
    } search = {hFrame, {}, nullptr};
    ::GetWindowRect(hFrame, &search.rcFrame);
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            RECT rc = {}, rcBoth = {};
            // The overlap equals the frame's rectangle only if the window covers the frame
            // completely; a partial cover is passed over and the search goes on.
            if (hWnd == s.hFrame || ::GetWindow(hWnd, GW_OWNER) != s.hFrame || !::IsWindowVisible(hWnd) ||
                !::GetWindowRect(hWnd, &rc) || !::IntersectRect(&rcBoth, &rc, &s.rcFrame) ||
                !::EqualRect(&rcBoth, &s.rcFrame))
                return TRUE;
            s.hCover = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hCover;
}

} // namespace frame_test
