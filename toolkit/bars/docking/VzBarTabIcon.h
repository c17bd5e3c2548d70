// The icon a docking strip (a tab group's strip, an auto-hide strip) shows on the tab of a bar: the
// command icon of the bar's control id, as the command profile of the strip's window holds it.
#pragma once

#include "framework/include/afxwin.h"

class CVzCmdIcon;

// Null when the strip has no window, its window no profile, or the profile no icon for the id.
CVzCmdIcon* FindBarTabIcon(HWND hWndStrip, UINT nCmdId);
