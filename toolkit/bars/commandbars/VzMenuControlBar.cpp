#include "VzMenuControlBar.h"

IMPLEMENT_DYNCREATE(CVzMenuControlBar, CWnd)
