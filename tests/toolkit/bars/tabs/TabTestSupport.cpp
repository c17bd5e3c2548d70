/*
 * Support for the tab tests: a strip whose item sizes, gaps and buttons are fixed numbers, so a
 * test can work out positions by hand, and a plain page window that paints its own caption. Both
 * live under one shared host window, which Host creates when needed and resizes on later calls.
 * Mouse helpers send their messages straight to a window, and the picture helpers let pending
 * messages run before they capture, so that late painting is included.
 */
#include "tests/toolkit/bars/tabs/TabTestSupport.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace TabTest {

void CFixedTabWnd::OnMeasureItemAdjust(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size)
{
    // The length comes from the item's extra data, where Add puts it, and runs along the strip: 50
    // gives 50 x kItemThickness when horizontal, kItemThickness x 50 when vertical.
    const int nLength = int(pItem->GetExtraData());
    size = IsHorizontal() ? CSize(nLength, kItemThickness) : CSize(kItemThickness, nLength);
}

void CFixedTabWnd::QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap)
{
    nStartGap = kStartGap;
    nEndGap = kEndGap;
    nEdgeGap = kEdgeGap;
}

CSize CFixedTabWnd::GetButtonSize(CDC*, int) const
{
    return CSize(kButton, kButton);
}

bool CFixedTabWnd::OnButtonClick(int nCode, bool bDown, int nButton, UINT nFlags)
{
    // Only releases are recorded, and before the base class acts, so the code is kept whatever the
    // base returns.
    if (!bDown)
        buttonUps.push_back(nCode);
    return CVzTabWnd::OnButtonClick(nCode, bDown, nButton, nFlags);
}

CVzTabWnd::TAB_ITEM_INFO* CFixedTabWnd::Add(LPCTSTR lpszText, int nLength, DWORD dwStyle)
{
    TAB_ITEM_INFO* pItem = InsertItem(lpszText, CVzCmdIcon(), dwStyle, -1, 0, false);
    pItem->SetExtraData(DWORD(nLength));
    // The layout must run after the length is stored, because measuring reads it back from the
    // item.
    UpdateTabWnd(true);
    return pItem;
}

bool CPageWnd::Create(CWnd* pParent, LPCTSTR lpszText, UINT nId)
{
    return CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), lpszText,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), pParent, nId) != FALSE;
}

LRESULT CPageWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT && message != WM_PRINTCLIENT && message != WM_ERASEBKGND)
        return CWnd::WindowProc(message, wParam, lParam);
    // Reports the background as erased; the paint below fills the whole client area.
    if (message == WM_ERASEBKGND)
        return 1;
    PAINTSTRUCT ps = {};
    // WM_PRINTCLIENT brings its DC in wParam. BeginPaint belongs to WM_PAINT alone, and its
    // EndPaint must follow, or the window would stay invalid and be asked to paint again.
    HDC hDC = message == WM_PAINT ? ::BeginPaint(m_hWnd, &ps) : HDC(wParam);
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(hDC, &rect, ::GetSysColorBrush(COLOR_WINDOW));
    CString text;
    GetWindowText(text);
    ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawText(hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hDC, oldFont);
    if (message == WM_PAINT)
        ::EndPaint(m_hWnd, &ps);
    return 0;
}

CWnd& Host(int nWidth, int nHeight)
{
    static CWnd host;
    // Also true after the host was destroyed, so a later call creates it afresh.
    if (!host.m_hWnd) {
        host.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1)),
                      _T("Tabs"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, nWidth, nHeight), nullptr, 0);
        EXPECT_TRUE(WindowTest::Activate(host.m_hWnd))
            << "the tabs' host did not become the foreground window";
    }
    host.SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    WindowTest::PumpUntilIdle();
    return host;
}

void Press(CWnd& wnd, CPoint point, UINT nDown)
{
    const WPARAM keys = nDown == WM_LBUTTONDOWN ? MK_LBUTTON : nDown == WM_RBUTTONDOWN ? MK_RBUTTON : MK_MBUTTON;
    wnd.SendMessage(nDown, keys, MAKELPARAM(point.x, point.y));
}

void Release(CWnd& wnd, CPoint point, UINT nUp)
{
    // The key state is 0 because a button-up message no longer counts the released button as down.
    wnd.SendMessage(nUp, 0, MAKELPARAM(point.x, point.y));
}

void Click(CWnd& wnd, CPoint point, UINT nDown, UINT nUp)
{
    Press(wnd, point, nDown);
    Release(wnd, point, nUp);
}

bool WriteCapture(const WindowTest::CCapture& capture, const std::string& name)
{
    const std::string path = zem8test::BinaryPath("tests/toolkit/bars/tabs/" + name + ".png");
    return WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())) != FALSE;
}

bool WritePicture(HWND hWnd, const std::string& name)
{
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    return WindowTest::CaptureWindow(hWnd, capture) && WriteCapture(capture, name);
}

bool WriteScreenPicture(HWND hWnd, const std::string& name)
{
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    return WindowTest::CaptureScreen(hWnd, capture) && WriteCapture(capture, name);
}

bool ScreenShowsWhatItPrints(HWND hWnd, const std::string& name)
{
    // Z-order against other programs belongs to the top-level window, so the root is raised, not
    // the child, to keep ordinary windows from covering the captured area.
    const HWND hWndTop = ::GetAncestor(hWnd, GA_ROOT);
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(hWndTop, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture screen, printed;
    const bool bCaptured =
        WindowTest::CaptureScreen(hWnd, screen) && WindowTest::CaptureWindow(hWnd, printed);
    ::SetWindowPos(hWndTop, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
    // The screen picture is written before the comparison, so a mismatch still leaves an image to
    // look at.
    return bCaptured && WriteCapture(screen, name) && screen.nWidth == printed.nWidth &&
           screen.nHeight == printed.nHeight && screen.pixels == printed.pixels;
}

} // namespace TabTest
