// CMiniFrameWnd's run-time class.
#include "framework/include/afxwin.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
