#include "VzStatusControlBar.h"

IMPLEMENT_DYNCREATE(CVzStatusControlBar, CWnd)
