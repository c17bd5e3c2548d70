// CCommonDialog's run-time class.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
