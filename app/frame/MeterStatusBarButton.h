// CMeterStatusBarButton: the link-state button in the status bar. A toolkit push button that never
// becomes a default push button, so Enter in a dialog never reaches it. Pressing it sends command
// 1143 (connect or disconnect) to the frame.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"

class CMeterStatusBarButton : public CVzButton
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
