/*
 * Drives colour windows with real pointer input and gathers what they report back. A shown host
 * stores the colour notifications sent to it, the mouse helpers turn client points into screen
 * input, and the picture helper repaints, captures and saves a window. The message box answerer
 * hooks its own thread and is reached through one file-level pointer, so a second instance must
 * not live beside the first.
 */
#include "tests/toolkit/color/ColorTestSupport.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/color/VzColorCtrl.h"
#include "toolkit/controls/msgbox/VzMsgBox.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <filesystem>
#include <string>

namespace ColorTest {

const ThemeCase kPictureThemes[2] = {
    {"xp", []() -> CVzPaintManager* { return new CVzPaintManagerXP(); }},
    {"office2003", []() -> CVzPaintManager* { return new CVzPaintManagerOffice2003(); }},
};

bool CHostWnd::CreateShown(int nWidth, int nHeight)
{
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1)),
                  _T("Colour test"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 20 + nWidth, 20 + nHeight),
                  nullptr, 0))
        return false;
    return WindowTest::Activate(m_hWnd);
}

LRESULT CHostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzColorCtrl::g_nMsgColorChanged) {
        // The colour in slot 1 is copied during the call; m_records keeps the bare address, which
        // says nothing about how long the record lives.
        m_notified.push_back(reinterpret_cast<const COLORREF*>(lParam)[1]);
        m_records.push_back(lParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void MouseAt(CWnd& wnd, POINT ptClient, DWORD dwButtons)
{
    POINT ptScreen = ptClient;
    wnd.ClientToScreen(&ptScreen);
    WindowTest::SendMouse(ptScreen, dwButtons);
}

void ClickAt(CWnd& wnd, POINT ptClient)
{
    MouseAt(wnd, ptClient, MOUSEEVENTF_LEFTDOWN);
    MouseAt(wnd, ptClient, MOUSEEVENTF_LEFTUP);
}

bool WritePicture(HWND hWnd, const char* pszName, bool bClientOnly)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    if (!WindowTest::CaptureWindow(hWnd, capture, bClientOnly ? TRUE : FALSE))
        return false;
    const std::filesystem::path path = zem8test::BinaryPath(std::string("tests/toolkit/color/pictures/") + pszName + ".png");
    std::filesystem::create_directories(path.parent_path());
    return WindowTest::WritePng(capture, path.wstring()) != FALSE;
}

namespace {
// A CBT hook procedure is given no object pointer, so the static callback finds its instance here.
CMsgBoxAnswers* g_pAnswers = nullptr;
} // namespace

CMsgBoxAnswers::CMsgBoxAnswers()
{
    g_pAnswers = this;
    m_hHook = ::SetWindowsHookExW(WH_CBT, OnCbt, nullptr, ::GetCurrentThreadId());
}

CMsgBoxAnswers::~CMsgBoxAnswers()
{
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
    g_pAnswers = nullptr;
}

LRESULT CALLBACK CMsgBoxAnswers::OnCbt(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_ACTIVATE && g_pAnswers != nullptr) {
        // A window without a permanent CWnd gives null, which dynamic_cast passes on, so other
        // windows activate unanswered.
        auto* pBox = dynamic_cast<CVzMsgBox*>(CWnd::FromHandlePermanent(HWND(wParam)));
        if (pBox != nullptr) {
            // A box activated twice before it closes is recorded twice. OK is posted, not sent, as
            // the activation is still under way inside this hook.
            g_pAnswers->m_texts.push_back(pBox->GetMsgBoxText());
            ::PostMessageW(HWND(wParam), WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace ColorTest
