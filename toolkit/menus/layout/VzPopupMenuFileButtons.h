// The two buttons at the bottom of a root menu in file-menu style (track flag 0x200000): button
// 0x800000 (area -7) right-aligned in the bottom border's strip, button 0x400000 (area -6) to its
// left. The menu's owner measures and paints them through the query record and runs them through the
// invocation record (VzRibbonFileButtonData.h).
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace VzPopupMenuFileButtons {

// Area -6 or -7.
bool IsFileButtonArea(int nArea);
// The track flag of the area's button.
DWORD CodeOfArea(int nArea);
// The menu shows the area's button.
bool HasButton(const CVzPopupMenuWnd& menu, int nArea);
// The button's rectangle in client coordinates; false when the menu does not show it.
bool GetRect(CVzPopupMenuWnd& menu, int nArea, RECT& rect);
// The button under the point, else CVzPopupMenuWnd::kAreaNone.
int HitTest(CVzPopupMenuWnd& menu, POINT ptClient);
// Has the owner paint both buttons; the one whose area is nCurrentArea looks hovered (pushed while
// the left mouse button is down).
void Paint(CVzPopupMenuWnd& menu, CDC& dc, int nCurrentArea);
// The width the menu's client area needs for the buttons it shows side by side, with their insets;
// 0 when it shows none.
int GetRequiredWidth(CVzPopupMenuWnd& menu);
// The area's button was chosen (clicked or its key tip typed): the menu tree closes first, since the
// owner may run a dialog for the button, then the owner is told.
void Choose(CVzPopupMenuWnd& menu, int nArea);

} // namespace VzPopupMenuFileButtons
