// The icon a window shows, as the menu bar's document button and the MDI document tabs look it up.
#pragma once

#include "framework/include/afxwin.h"

class CVzCmdIcon;

// Its small icon, its big one, then its class's small and big icons; null when it has none.
HICON FindWindowIcon(HWND hWnd);
// A copy of the icon scaled to nSize x nSize pixels into icon; empty without an icon.
void AssignWindowIcon(HICON hIcon, CVzCmdIcon& icon, int nSize);
