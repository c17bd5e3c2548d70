#include "VzPropertyGridWndCategorized.h"

IMPLEMENT_DYNCREATE(CVzPropertyGridWndCategorized, CVzPropertyGridWnd)
