// Window-test helpers: run this thread's messages until the queue is empty, and paint a window into a
// 32-bit top-down bitmap (WM_PRINT) that tests compare pixel by pixel or write out as a BMP file.
#pragma once

#include "framework/include/afxwin.h"

#include <string>
#include <utility>
#include <vector>

namespace WindowTest {

// Dispatches every message waiting for this thread, through the framework's pre-translation, until
// none is left; answers how many there were. A WM_QUIT met on the way is posted again and ends it.
int PumpUntilIdle();

// Real input: each key pressed (true) or released (false) in order, each handled before the next, so
// that the asynchronous key state still holds the modifiers when the keys after them arrive; a
// modifier held by the sequence that the display's keyboard notice let go is pressed again before
// the key it modifies.
void SendKeys(const std::vector<std::pair<WORD, bool>>& keys);
// Real input: each virtual key down in order, then up in reverse order, for the focused window.
void SendChord(const std::vector<WORD>& keys);

// Real pointer input: a move to the screen point, with the given MOUSEEVENTF_ button flags there.
// SendMouse handles it before it returns; QueueMouse only queues it, for steps that run inside a
// pop-up's own message loop.
void QueueMouse(POINT ptScreen, DWORD dwButtons = 0);
void SendMouse(POINT ptScreen, DWORD dwButtons = 0);
// Real wheel input where the pointer is: one turn by the delta (negative: towards the user), queued.
void QueueWheel(int nDelta);

// Lets the display's late events about a window that just took the activation arrive: its focus
// and keyboard-state notices would otherwise land among real input sent next and release a held
// Alt. Asks the display a question once the pointer rested long enough for Wine to pass it on, so the
// notices are in when it returns.
void WaitForQuietDisplay();

// Brings the top-level window to the foreground for real input and waits (with messages handled, a
// few seconds at most) until it is the foreground window and the display's notices about it are in.
// False when it did not become the foreground window.
bool Activate(HWND hWnd);

// A window's picture: nWidth x nHeight pixels, rows top-down, 0x00RRGGBB.
struct CCapture
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<DWORD> pixels;

    // The pixel as a COLORREF (0x00BBGGRR), comparable with RGB().
    COLORREF Pixel(int x, int y) const;
};

// Paints the window (with its frame, or only its client area) and its visible children through
// WM_PRINT / WM_PRINTCLIENT into a 32-bit bitmap. FALSE when a GDI call fails.
BOOL CaptureWindow(HWND hWnd, CCapture& capture, BOOL bClientOnly = FALSE);

// Copies what the screen shows of the window (frame, menu, children as the system drew them); the
// window must be visible and uncovered.
BOOL CaptureScreen(HWND hWnd, CCapture& capture);

// Copies what the screen shows inside the rectangle (screen coordinates): a window together with the
// pop-ups it opened.
BOOL CaptureScreenRect(const RECT& rect, CCapture& capture);

// Writes the capture as a 32-bit BMP file (for looking at a failing test).
BOOL WriteBmp(const CCapture& capture, const std::wstring& path);

// The clipboard's Unicode text (CF_UNICODETEXT), the clipboard opened for hWnd: SetClipboardText
// replaces what it holds (false when it cannot); GetClipboardText answers empty when it holds no text.
bool SetClipboardText(LPCWSTR pszText, HWND hWnd = nullptr);
CString GetClipboardText(HWND hWnd = nullptr);

} // namespace WindowTest
