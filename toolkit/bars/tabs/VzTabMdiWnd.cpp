/*
 * Defines the run-time class object that CreateObject and IsKindOf rely on.
 */
#include "toolkit/bars/tabs/VzTabMdiWnd.h"

IMPLEMENT_DYNCREATE(CVzTabMdiWnd, CVzTabWnd)
