#include "VzDynAutoHideSlider.h"

IMPLEMENT_DYNAMIC(CVzDynAutoHideSlider, CWnd)
