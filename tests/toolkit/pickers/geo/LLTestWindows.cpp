/*
 * Gives the map tests a real window that stores the changing notifications sent to it, and a way
 * to save a window's painting as a PNG. WindowProc fills the list, and Done() later picks the
 * completed changes from it.
 */
#include "tests/toolkit/pickers/geo/LLTestWindows.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

namespace LLTest {

bool CRecorderWnd::Open(const RECT& rcScreen)
{
    return CreateEx(WS_EX_TOPMOST, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE | SS_NOTIFY, CRect(rcScreen),
                    nullptr, 0) != FALSE;
}

std::vector<std::pair<double, double>> CRecorderWnd::Done() const
{
    std::vector<std::pair<double, double>> done;
    for (const Notification& n : m_notifications)
        if (n.nChanged == 1)
            done.emplace_back(n.dNewLongitude, n.dNewLatitude);
    return done;
}

LRESULT CRecorderWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam points to the sender's record. It is copied before the answer is worked out, so a
    // refused change is in the list too. Without a callback the answer is 0, and a message with a
    // null wParam goes to the base class.
    if (message == CVzLLBaseControlProperties::g_nMsgChangingNotification && wParam) {
        const Notification& notification = *reinterpret_cast<const Notification*>(wParam);
        m_notifications.push_back(notification);
        return m_answer ? m_answer(notification) : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool WriteWindowPicture(HWND hWnd, const char* pszName)
{
    WindowTest::CCapture capture;
    if (!WindowTest::CaptureWindow(hWnd, capture, TRUE))
        return false;
    const std::string path =
        zem8test::BinaryPath(std::string("tests/toolkit/pickers/pictures/") + pszName + ".png");
    return WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())) != FALSE;
}

} // namespace LLTest
