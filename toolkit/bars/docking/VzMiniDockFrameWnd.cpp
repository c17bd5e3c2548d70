#include "VzMiniDockFrameWnd.h"

IMPLEMENT_DYNCREATE(CVzMiniDockFrameWnd, CMiniFrameWnd)
