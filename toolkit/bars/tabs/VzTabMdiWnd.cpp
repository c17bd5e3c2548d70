#include "VzTabMdiWnd.h"

IMPLEMENT_DYNCREATE(CVzTabMdiWnd, CVzTabWnd)
