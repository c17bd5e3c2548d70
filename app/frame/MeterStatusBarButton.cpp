#include "app/frame/MeterStatusBarButton.h"

LRESULT CMeterStatusBarButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog manager sets BS_DEFPUSHBUTTON through BM_SETSTYLE with wParam 1.
    if (message == BM_SETSTYLE && wParam == BS_DEFPUSHBUTTON)
        return 0;
    return CVzButton::WindowProc(message, wParam, lParam);
}
