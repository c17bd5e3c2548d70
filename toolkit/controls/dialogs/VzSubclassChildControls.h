// Turns a window's plain child controls into themed toolkit controls that delete themselves with their
// windows. Children already owned by a window object are left alone; group boxes are moved beneath
// their siblings so that they paint under the controls they frame.
#pragma once

#include <windows.h>

void SubclassChildControls(HWND hWndParent);
