// The context menu of a tab strip that belongs to something larger (an MDI frame's document tabs, a page
// container's strip): the tab under the cursor is selected, and the menu is whatever the frame puts in
// when it hears the bars' menu event; an empty menu never shows.
#pragma once

#include "framework/include/afxwin.h"

class CVzTabWnd;

// Track flags of the menu: toolkit-drawn, keeping clear of the point.
constexpr DWORD kTabStripMenuTrackFlags = 0x880;

// Whether the customize site of the strip's frame is in customize mode: the strip then takes no clicks,
// changes no selection and shows no menu.
bool IsTabStripInCustomizeMode(HWND hWndStrip);

// Shows the menu owned by hWndOwner at the screen point; nEventType names the strip's kind in the event.
void ShowTabStripMenu(CVzTabWnd& strip, HWND hWndOwner, int nEventType, CPoint ptScreen);
