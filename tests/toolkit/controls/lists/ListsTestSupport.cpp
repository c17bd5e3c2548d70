/*
 * Turns the messages a control sends to its parent window into lists that a test can query
 * afterwards. WindowProc sorts incoming messages into those lists and lets a few preset fields
 * decide some answers, while Count and Last search the recorded header notices. One window is
 * shared, so SharedParent clears records and answers on each call, and whatever a test presets has
 * to come after that call. The free functions work the other way: they feed mouse input, alter the
 * thread's key state or save a picture.
 */
#include "tests/toolkit/controls/lists/ListsTestSupport.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/controls/header/VzHeaderCtrl.h"
#include "tests/support/WindowTestHarness.h"

#include "framework/include/AfxWindowsX.h"

#include <gtest/gtest.h>

namespace ListsTest {

bool CRecordingParent::CreateShown(int nWidth, int nHeight)
{
    if (!CreateEx(WS_EX_TOPMOST,
                  AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1)),
                  _T("Lists"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, nWidth, nHeight), nullptr,
                  0))
        return false;
    return WindowTest::Activate(m_hWnd);
}

void CRecordingParent::Reset()
{
    notices.clear();
    commands.clear();
    nextControls.clear();
    mouse.clear();
    buttonClicks.clear();
    beginDragAnswer = 0;
    paintsItems = false;
    paintedRect = RECT{};
}

CRecordingParent& SharedParent()
{
    static CRecordingParent parent;
    if (!parent.m_hWnd) {
        EXPECT_TRUE(parent.CreateShown())
            << "the lists' shared parent was not made or did not become the foreground window";
    }
    parent.Reset();
    return parent;
}

int CRecordingParent::Count(UINT code) const
{
    int count = 0;
    for (const Notice& notice : notices)
        count += notice.code == code;
    return count;
}

const Notice* CRecordingParent::Last(UINT code) const
{
    // Searches from the back to find the newest match. The pointer refers into the vector, so the
    // next recorded notice or a Reset can invalidate it.
    for (auto it = notices.rbegin(); it != notices.rend(); ++it)
        if (it->code == code)
            return &*it;
    return nullptr;
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
        const UINT code = header->hdr.code;
        // Header codes are negative numbers held in a UINT, so HDN_LAST is the smaller bound. Only
        // hdr is read before this check, because other notifications need not carry an NMHEADER.
        if (code >= HDN_LAST && code <= HDN_FIRST) {
            const int width = header->pitem && (header->pitem->mask & HDI_WIDTH) ? header->pitem->cxy : -1;
            notices.push_back(Notice{code, header->iItem, header->iButton, width});
            if (code == HDN_BEGINDRAG)
                return beginDragAnswer;
        }
    } else if (message == WM_COMMAND) {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    } else if (message == WM_NEXTDLGCTL) {
        nextControls.push_back(wParam);
        return 0;
    } else if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) {
        // The signed macros keep negative coordinates intact, which occur when a captured mouse
        // leaves the client area.
        mouse.emplace_back(message, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    } else if (message == CVzContentExpandWnd::g_nMsgPaintItemContent) {
        if (!paintsItems)
            return 0;
        const auto* data = reinterpret_cast<const CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
        paintedRect = data->m_rcItem;
        data->m_pDC->FillSolidRect(&data->m_rcItem, RGB(0, 160, 0));
        return 1;
    } else if (message == CVzHeaderCtrl::g_nMsgHeaderButtonClick) {
        buttonClicks.emplace_back(wParam, lParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void PostMouse(CWnd& wnd, UINT message, int x, int y, WPARAM keys)
{
    wnd.PostMessage(message, keys, MAKELPARAM(x, y));
}

LRESULT SendMouse(CWnd& wnd, UINT message, int x, int y, WPARAM keys)
{
    return wnd.SendMessage(message, keys, MAKELPARAM(x, y));
}

CHeldKey::CHeldKey(BYTE nVirtualKey) : m_nKey(nVirtualKey)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    // The high bit means "down"; the low toggle bit is left as it was.
    state[m_nKey] |= 0x80;
    ::SetKeyboardState(state);
}

CHeldKey::~CHeldKey()
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    state[m_nKey] &= ~0x80;
    ::SetKeyboardState(state);
}

std::wstring WritePicture(HWND hWnd, const std::wstring& name)
{
    const std::string folder = zem8test::BinaryPath("tests/toolkit/controls/pictures");
    const std::wstring wideFolder(folder.begin(), folder.end());
    ::CreateDirectoryW(wideFolder.c_str(), nullptr);
    const std::wstring path = wideFolder + L"\\" + name + L".png";
    WindowTest::CCapture capture;
    // The result of creating the folder is ignored because it also fails when the folder exists; a
    // folder that is really missing shows up here as a failed write and an empty path.
    if (!WindowTest::CaptureScreen(hWnd, capture) || !WindowTest::WritePng(capture, path))
        return L"";
    return path;
}

} // namespace ListsTest
