#include "toolkit/bars/docking/VzDockOuterBar.h"

IMPLEMENT_DYNCREATE(CVzDockOuterBar, CVzDockBar)
