#include "VzToolControlBar.h"

IMPLEMENT_DYNCREATE(CVzToolControlBar, CWnd)
