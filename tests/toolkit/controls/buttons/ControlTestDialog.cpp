/*
 * Runs a template-built modeless dialog as a host for controls and feeds them input. Open comes
 * first, since Post and Mouse look their control up in the live window. Both drain the queue
 * before they return, so a test can check the result at once; commands raised on the way land in a
 * log that ClickCount searches.
 */
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

#include <filesystem>

bool CControlTestDialog::Open(const WindowTest::CDialogTemplateBuilder& builder)
{
    if (!CreateIndirect(builder.Get(), nullptr))
        return false;
    SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return WindowTest::Activate(m_hWnd);
}

CControlTestDialog::~CControlTestDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

void CControlTestDialog::Post(UINT nId, UINT message, WPARAM wParam, LPARAM lParam)
{
    ::PostMessageW(::GetDlgItem(m_hWnd, int(nId)), message, wParam, lParam);
    WindowTest::PumpUntilIdle();
}

void CControlTestDialog::Mouse(UINT nId, UINT message, POINT ptClient)
{
    const HWND hControl = ::GetDlgItem(m_hWnd, int(nId));
    POINT ptScreen = ptClient;
    ::ClientToScreen(hControl, &ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    // A press or release changes the kept state, other messages leave it: down, move, up carry
    // MK_LBUTTON, MK_LBUTTON and 0.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        m_bLeftDown = message == WM_LBUTTONDOWN;
    const WPARAM buttons = m_bLeftDown ? MK_LBUTTON : 0;
    // The message goes to the window that holds the capture, as the system would route it.
    HWND hTarget = ::GetCapture() ? ::GetCapture() : hControl;
    // With the control's client origin at screen (100, 100), point (5, 5) is screen (105, 105); a
    // capture window whose origin is (80, 90) gets (25, 15).
    POINT ptTarget = ptScreen;
    ::ScreenToClient(hTarget, &ptTarget);
    ::SendMessageW(hTarget, message, buttons, MAKELPARAM(ptTarget.x, ptTarget.y));
    WindowTest::PumpUntilIdle();
}

bool CControlTestDialog::WritePicture(const std::string& name)
{
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    if (!WindowTest::CaptureWindow(m_hWnd, capture, TRUE))
        return false;
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/controls/pictures/" + name + ".png");
    std::filesystem::create_directories(path.parent_path());
    return WindowTest::WritePng(capture, path.wstring()) != FALSE;
}

int CControlTestDialog::ClickCount(UINT nId) const
{
    int count = 0;
    for (const Notification& n : m_log)
        count += n.nId == nId && n.nCode == BN_CLICKED;
    return count;
}

BOOL CControlTestDialog::OnCommand(WPARAM wParam, LPARAM)
{
    // TRUE without a call to the base ends the command here, IDOK and IDCANCEL included.
    m_log.push_back({LOWORD(wParam), HIWORD(wParam)});
    return TRUE;
}

LRESULT CControlTestDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The fill comes before the base call, so whatever that draws lands on top.
    if (message == WM_PRINTCLIENT) {
        RECT rcClient;
        GetClientRect(&rcClient);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rcClient, ::GetSysColorBrush(COLOR_3DFACE));
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
