/*
 * Registers the categorized grid window for creation by runtime class.
 */
#include "toolkit/grid/property/windows/VzPropertyGridWndCategorized.h"

IMPLEMENT_DYNCREATE(CVzPropertyGridWndCategorized, CVzPropertyGridWnd)
