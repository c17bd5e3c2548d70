/*
 * Test helpers that work a page through window messages and read its controls back. The helpers
 * that type or click pump the message queue until idle, so a test can check the page as soon as
 * they return. Message boxes go to a handler that appends their text to one list shared by the
 * whole program.
 */
#include "tests/app/pages/PagesTestSupport.h"

#include "tests/support/PngWriter.h"
#include "sensorlink/ShowMessageBox.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

namespace pagestest {

namespace {

constexpr uint32_t kEeprom = 0x01000000;

// Answering IDOK at once lets the page's code run on as if the user had pressed OK, with no modal
// loop to block the test.
int RecordMessage(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    CMessageRecorder::Texts().push_back(TextToAnsi(CString(text)));
    return IDOK;
}

} // namespace

bool CPageHost::CreateShown(int width, int height)
{
    if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1)),
                  _T("Page"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, width, height), nullptr, 0))
        return false;
    WindowTest::PumpUntilIdle();
    return true;
}

std::unique_ptr<CDeviceMmAny> MakeQv210()
{
    using metertest::Feed;
    auto map = metertest::MakeQv210Map();
    // Words are most significant byte first: 0x01C2 is 450 ppm, and 0x0866 is 2150, hundredths of
    // a degree, so 21.5.
    Feed(*map, 0x06, {0x01, 0xC2, 0x08, 0x66, 0x07});
    Feed(*map, 0x56, {0x00, 0x05});
    Feed(*map, 0x60, {0x7F, 0xFF, 0x7F, 0xFF});
    Feed(*map, 0x66, {0x7F, 0xFF});
    Feed(*map, kEeprom | 0x20, {0x01, 0x00, 0x00, 0x18, 0x01, 0x90, 0x01, 0x1E});
    return map;
}

CMessageRecorder::CMessageRecorder()
{
    // The list outlives each recorder, so texts of an earlier test are dropped here.
    Texts().clear();
    SetMessageBoxHandler(&RecordMessage);
}

CMessageRecorder::~CMessageRecorder()
{
    SetMessageBoxHandler(nullptr);
}

std::vector<std::string>& CMessageRecorder::Texts()
{
    static std::vector<std::string> texts;
    return texts;
}

void TypeText(CWnd& page, int id, const wchar_t* text)
{
    page.SetDlgItemText(id, text);
    WindowTest::PumpUntilIdle();
}

void Click(CWnd& page, int id)
{
    // Only the notification is sent: the button's own check state stays as it was, and a disabled
    // button does not stop it.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(page.m_hWnd, id)));
    WindowTest::PumpUntilIdle();
}

void ClickRadio(CWnd& page, int id, std::initializer_list<int> group)
{
    // The marks are set before the notification, so the page's handler already sees the new
    // choice; id must itself be in group to end up checked.
    for (int other : group)
        ::SendDlgItemMessageW(page.m_hWnd, other, BM_SETCHECK, other == id ? BST_CHECKED : BST_UNCHECKED, 0);
    Click(page, id);
}

bool Enabled(const CWnd& page, int id)
{
    const HWND control = ::GetDlgItem(page.m_hWnd, id);
    // A control that does not exist counts as disabled.
    return control != nullptr && ::IsWindowEnabled(control);
}

bool Checked(const CWnd& page, int id)
{
    return ::SendDlgItemMessageW(page.m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string Text(const CWnd& page, int id)
{
    wchar_t buffer[256] = {};
    ::GetDlgItemTextW(page.m_hWnd, id, buffer, 256);
    return TextToAnsi(CString(buffer));
}

void WriteScreenPng(HWND hWnd, const std::string& name)
{
    // Other test programs share the display: the window is raised above theirs for its picture.
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture screen;
    ASSERT_TRUE(WindowTest::CaptureScreen(hWnd, screen));
    const std::string path = zem8test::BinaryPath("tests/app/pages/" + name);
    EXPECT_TRUE(WindowTest::WritePng(screen, std::wstring(path.begin(), path.end()))) << path;
    ::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace pagestest

namespace pagestest {

// Unlike Click, this sends the page no BN_CLICKED.
void SetChecked(CWnd& page, int id, bool bChecked)
{
    ::SendDlgItemMessageW(page.m_hWnd, id, BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace pagestest
