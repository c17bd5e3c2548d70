#include "VzDockOuterBar.h"

IMPLEMENT_DYNCREATE(CVzDockOuterBar, CWnd)
