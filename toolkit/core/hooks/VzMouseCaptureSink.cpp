// CVzMouseCaptureSink: the default capture.
#include "VzMouseCaptureSink.h"

HWND CVzMouseCaptureSink::SetMouseCapture(HWND hWnd)
{
    return ::SetCapture(hWnd);
}
