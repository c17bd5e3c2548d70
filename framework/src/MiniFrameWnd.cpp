// CMiniFrameWnd's run-time class.
#include <afxwin.h>

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
