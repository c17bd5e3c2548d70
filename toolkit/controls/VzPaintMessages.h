// The two ways a toolkit control is asked to paint its client area: WM_PAINT (through BeginPaint) and
// WM_PRINTCLIENT (into the DC the caller gives). Controls answer both with the same painting.
#pragma once

#include "framework/include/afxwin.h"

// Calls paint(CDC&) for either message; false for any other message.
template <class Painter> bool AnswerPaintMessage(HWND hWnd, UINT message, WPARAM wParam, Painter&& paint)
{
    if (message == WM_PRINTCLIENT) {
        paint(*CDC::FromHandle(HDC(wParam)));
        return true;
    }
    if (message != WM_PAINT)
        return false;
    PAINTSTRUCT ps = {};
    HDC hDC = ::BeginPaint(hWnd, &ps);
    if (hDC)
        paint(*CDC::FromHandle(hDC));
    ::EndPaint(hWnd, &ps);
    return true;
}
