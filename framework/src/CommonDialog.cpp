// CCommonDialog's run-time class.
#include <afxwin.h>
#include <afxdlgs.h>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
