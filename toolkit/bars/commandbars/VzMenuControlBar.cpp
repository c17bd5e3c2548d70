#include "VzMenuControlBar.h"

IMPLEMENT_DYNCREATE(CVzMenuControlBar, CVzToolControlBar)
