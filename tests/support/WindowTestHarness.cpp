// Pumping and window capture for window tests.
#include "tests/support/WindowTestHarness.h"

#include <algorithm>

#include <stdio.h>
#include <string.h>

namespace WindowTest {

int PumpUntilIdle()
{
    int nCount = 0;
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        ++nCount;
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    return nCount;
}

namespace {

void SendKey(WORD nKey, bool bDown)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = nKey;
    input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpUntilIdle();
}

bool IsModifier(WORD nKey)
{
    switch (nKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT:
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL:
    case VK_MENU: case VK_LMENU: case VK_RMENU:
    case VK_LWIN: case VK_RWIN:
        return true;
    default:
        return false;
    }
}

} // namespace

void SendKeys(const std::vector<std::pair<WORD, bool>>& keys)
{
    std::vector<WORD> held;
    for (const auto& [nKey, bDown] : keys) {
        // When a window takes the display's focus, Wine brings its key state in line with the display's
        // keyboard, which never saw these keys: a modifier the sequence holds and the notice let go is
        // pressed again before the key it modifies. Only until then: after it, another window may have
        // the keyboard, and a lone Alt pressed and let go there would open its menu.
        for (WORD nHeld : held) {
            if (!(::GetAsyncKeyState(nHeld) & 0x8000))
                SendKey(nHeld, true);
        }
        SendKey(nKey, bDown);
        if (!IsModifier(nKey)) {
            held.clear();
            continue;
        }
        const auto it = std::find(held.begin(), held.end(), nKey);
        if (bDown && it == held.end())
            held.push_back(nKey);
        else if (!bDown && it != held.end())
            held.erase(it);
    }
}

void SendChord(const std::vector<WORD>& keys)
{
    std::vector<std::pair<WORD, bool>> sequence;
    for (WORD nKey : keys)
        sequence.emplace_back(nKey, true);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        sequence.emplace_back(*it, false);
    SendKeys(sequence);
}

void QueueMouse(POINT ptScreen, DWORD dwButtons)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute input spans 0..65535 across the primary screen.
    input.mi.dx = ptScreen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ptScreen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwButtons;
    ::SendInput(1, &input, sizeof(INPUT));
}

void SendMouse(POINT ptScreen, DWORD dwButtons)
{
    QueueMouse(ptScreen, dwButtons);
    PumpUntilIdle();
}

void QueueWheel(int nDelta)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = DWORD(nDelta);
    ::SendInput(1, &input, sizeof(INPUT));
}

void WaitForQuietDisplay()
{
    // The notices come from the display server after it carried out the focus change this thread asked
    // for. Wine asks the server for the pointer (a round trip on this thread's connection) when the
    // pointer has rested for more than 100 ms; the server answers only after the requests sent before,
    // so every notice they caused has then arrived, and the pump hands them on. The pointer's rest is
    // waited for with messages handled; a queue quiet after the answer ends the wait. Timers do not
    // count against the quiet: a window's periodic timer (a dock marker's hover check, every 50 ms)
    // would otherwise hold the wait until its limit.
    constexpr DWORD kPointerRestMs = 150;
    constexpr DWORD kQuietMs = 50;
    constexpr DWORD kLimitMs = 5000;
    constexpr DWORD kAllButTimers = QS_ALLINPUT & ~QS_TIMER;
    const DWORD dwStart = ::GetTickCount();
    for (DWORD dwWaited = 0; dwWaited < kPointerRestMs; dwWaited = ::GetTickCount() - dwStart) {
        if (::MsgWaitForMultipleObjects(0, NULL, FALSE, kPointerRestMs - dwWaited, QS_ALLINPUT) != WAIT_TIMEOUT)
            PumpUntilIdle();
    }
    // What the first answer brought can make Wine ask the display for more (a window's map notice makes
    // it hand the window the display's focus, whose notices reset the key state): each asked again
    // once its predecessors are handled. The pointer still rests, so every call asks the display; the
    // zero wait has Wine take in the display's notices now (a peek may skip them within a tick).
    constexpr int kRoundTrips = 3;
    for (int i = 0; i < kRoundTrips; ++i) {
        POINT pt;
        ::GetCursorPos(&pt);
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 0, QS_ALLINPUT);
        PumpUntilIdle();
    }
    while (::MsgWaitForMultipleObjects(0, NULL, FALSE, kQuietMs, kAllButTimers) != WAIT_TIMEOUT) {
        if (::GetTickCount() - dwStart >= kLimitMs) {
            // Not a failure of its own: the test goes on and fails where the missing quiet matters.
            MSG msg = {};
            ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
            char szClass[64] = "";
            if (msg.hwnd != NULL)
                ::GetClassNameA(msg.hwnd, szClass, int(sizeof(szClass)));
            fprintf(stderr,
                    "WaitForQuietDisplay: the queue was not quiet for %lu ms; next message 0x%04X to %s\n",
                    kLimitMs, msg.message, msg.hwnd != NULL ? szClass : "the thread");
            break;
        }
        PumpUntilIdle();
    }
}

bool Activate(HWND hWnd)
{
    // A focus notice of an earlier change can still be on its way and take the foreground back once
    // it arrives: the window counts as active only when it still is after the display went quiet.
    constexpr DWORD kLimitMs = 5000;
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (::GetForegroundWindow() != hWnd)
            ::SetForegroundWindow(hWnd);
        PumpUntilIdle();
        if (::GetForegroundWindow() == hWnd) {
            WaitForQuietDisplay();
            if (::GetForegroundWindow() == hWnd)
                return true;
        }
        if (::GetTickCount() - dwStart >= kLimitMs)
            return false;
        if (::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT) != WAIT_TIMEOUT)
            PumpUntilIdle();
    }
}

COLORREF CCapture::Pixel(int x, int y) const
{
    const DWORD dw = pixels[size_t(y) * size_t(nWidth) + size_t(x)];
    return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
}

namespace {
// Paints hWnd and then its visible children (bottom of the z-order first) at their places: the
// system's WM_PRINT does not reliably paint children itself.
void PrintTree(HWND hWnd, HDC hDC, POINT ptOrigin, BOOL bClientOnly)
{
    const DWORD dwFlags = PRF_CLIENT | PRF_ERASEBKGND | (bClientOnly ? 0 : PRF_NONCLIENT);
    POINT ptOld;
    ::SetViewportOrgEx(hDC, ptOrigin.x, ptOrigin.y, &ptOld);
    ::SendMessage(hWnd, bClientOnly ? WM_PRINTCLIENT : WM_PRINT, reinterpret_cast<WPARAM>(hDC), dwFlags);
    ::SetViewportOrgEx(hDC, ptOld.x, ptOld.y, NULL);

    POINT ptClient = {0, 0};
    ::ClientToScreen(hWnd, &ptClient);
    RECT rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    // Screen position of this capture's origin.
    const POINT ptScreenOrigin = bClientOnly
                                     ? POINT{ptClient.x - ptOrigin.x, ptClient.y - ptOrigin.y}
                                     : POINT{rectWindow.left - ptOrigin.x, rectWindow.top - ptOrigin.y};
    HWND hWndChild = ::GetWindow(hWnd, GW_CHILD);
    if (hWndChild == NULL)
        return;
    for (hWndChild = ::GetWindow(hWndChild, GW_HWNDLAST); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDPREV)) {
        // The child's own style: the picture of a hidden top-level window still shows its children.
        if (!(::GetWindowLongPtr(hWndChild, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT rectChild;
        ::GetWindowRect(hWndChild, &rectChild);
        const int nSaved = ::SaveDC(hDC);
        const POINT ptChild = {rectChild.left - ptScreenOrigin.x, rectChild.top - ptScreenOrigin.y};
        ::IntersectClipRect(hDC, ptChild.x, ptChild.y, ptChild.x + rectChild.right - rectChild.left,
                            ptChild.y + rectChild.bottom - rectChild.top);
        PrintTree(hWndChild, hDC, ptChild, FALSE);
        ::RestoreDC(hDC, nSaved);
    }
}
} // namespace

namespace {
// Runs draw into a 32-bit top-down DIB of the size and keeps the pixels.
template <typename Draw> BOOL CaptureInto(int nWidth, int nHeight, CCapture& capture, Draw draw)
{
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = -nHeight; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hMemDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(NULL, hScreen);
    if (hBitmap == NULL || hMemDC == NULL) {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        if (hMemDC != NULL)
            ::DeleteDC(hMemDC);
        return FALSE;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    const BOOL bDrawn = draw(hMemDC);
    ::GdiFlush();
    capture.nWidth = nWidth;
    capture.nHeight = nHeight;
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    capture.pixels.assign(pPixels, pPixels + size_t(nWidth) * size_t(nHeight));
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
    return bDrawn;
}
} // namespace

BOOL CaptureWindow(HWND hWnd, CCapture& capture, BOOL bClientOnly)
{
    RECT rect;
    if (bClientOnly ? !::GetClientRect(hWnd, &rect) : !::GetWindowRect(hWnd, &rect))
        return FALSE;
    return CaptureInto(rect.right - rect.left, rect.bottom - rect.top, capture, [&](HDC hMemDC) {
        PrintTree(hWnd, hMemDC, POINT{0, 0}, bClientOnly);
        return TRUE;
    });
}

BOOL CaptureScreen(HWND hWnd, CCapture& capture)
{
    RECT rect;
    if (!::GetWindowRect(hWnd, &rect))
        return FALSE;
    return CaptureScreenRect(rect, capture);
}

BOOL CaptureScreenRect(const RECT& rect, CCapture& capture)
{
    const int nWidth = rect.right - rect.left;
    const int nHeight = rect.bottom - rect.top;
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    // Wine hands the windows' latest painting to the display when the thread waits: a wait that
    // returns at once does so, else the copy can show a window as it was before its last repaint.
    ::MsgWaitForMultipleObjects(0, NULL, FALSE, 0, QS_ALLINPUT);
    return CaptureInto(nWidth, nHeight, capture, [&](HDC hMemDC) {
        HDC hScreen = ::GetDC(NULL);
        if (hScreen == NULL)
            return FALSE;
        const BOOL bCopied = ::BitBlt(hMemDC, 0, 0, nWidth, nHeight, hScreen, rect.left, rect.top, SRCCOPY);
        ::ReleaseDC(NULL, hScreen);
        return bCopied;
    });
}

BOOL WriteBmp(const CCapture& capture, const std::wstring& path)
{
    BITMAPFILEHEADER fileHeader = {};
    BITMAPINFOHEADER infoHeader = {};
    const DWORD dwImageSize = DWORD(capture.pixels.size() * sizeof(DWORD));
    infoHeader.biSize = sizeof(infoHeader);
    infoHeader.biWidth = capture.nWidth;
    infoHeader.biHeight = -capture.nHeight;
    infoHeader.biPlanes = 1;
    infoHeader.biBitCount = 32;
    infoHeader.biCompression = BI_RGB;
    infoHeader.biSizeImage = dwImageSize;
    fileHeader.bfType = 0x4D42; // "BM"
    fileHeader.bfOffBits = sizeof(fileHeader) + sizeof(infoHeader);
    fileHeader.bfSize = fileHeader.bfOffBits + dwImageSize;

    FILE* pFile = _wfopen(path.c_str(), L"wb");
    if (pFile == NULL)
        return FALSE;
    const bool bOk = fwrite(&fileHeader, sizeof(fileHeader), 1, pFile) == 1 &&
                     fwrite(&infoHeader, sizeof(infoHeader), 1, pFile) == 1 &&
                     fwrite(capture.pixels.data(), 1, dwImageSize, pFile) == dwImageSize;
    return fclose(pFile) == 0 && bOk;
}

bool SetClipboardText(LPCWSTR pszText, HWND hWnd)
{
    if (!::OpenClipboard(hWnd))
        return false;
    ::EmptyClipboard();
    const size_t nBytes = (wcslen(pszText) + 1) * sizeof(WCHAR);
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    bool bDone = false;
    if (hBlock) {
        memcpy(::GlobalLock(hBlock), pszText, nBytes);
        ::GlobalUnlock(hBlock);
        bDone = ::SetClipboardData(CF_UNICODETEXT, hBlock) != nullptr;
        // The clipboard owns the block only once it took it.
        if (!bDone)
            ::GlobalFree(hBlock);
    }
    ::CloseClipboard();
    return bDone;
}

CString GetClipboardText(HWND hWnd)
{
    CString strText;
    if (!::OpenClipboard(hWnd))
        return strText;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        strText = static_cast<LPCWSTR>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return strText;
}

} // namespace WindowTest
