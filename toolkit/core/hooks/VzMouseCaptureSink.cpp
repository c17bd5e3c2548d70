// CVzMouseCaptureSink: the default capture.
#include "toolkit/core/hooks/VzMouseCaptureSink.h"

HWND CVzMouseCaptureSink::SetMouseCapture(HWND hWnd)
{
    return ::SetCapture(hWnd);
}
