// The one way a capturing toolkit window takes the mouse capture, so that a class can change how it
// is done.
#pragma once

#include <windows.h>

class CVzMouseCaptureSink
{
public:
    virtual ~CVzMouseCaptureSink() = default;

    // Takes the capture for hWnd; answers the window that had it before.
    virtual HWND SetMouseCapture(HWND hWnd);
};
