#include "toolkit/bars/docking/VzDynAutoHideSlider.h"

IMPLEMENT_DYNAMIC(CVzDynAutoHideSlider, CWnd)
