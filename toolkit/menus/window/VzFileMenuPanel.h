// The panel a file-style root menu keeps beside its items (the ribbon's file menu shows its gallery
// there): the menu's sub-menus open over that panel and are never smaller than the root's minimum.
#pragma once

#include <windows.h>

class CVzPopupMenuWnd;

namespace VzFileMenuPanel {

// For a sub-menu of a file-style root menu: the smallest size its sub-menus take (0 x 0 when none) and
// the panel's screen rectangle; false when the menu is no such sub-menu or the root has no panel.
bool Query(const CVzPopupMenuWnd& menu, RECT& rcPanel, SIZE& sizeMin);

} // namespace VzFileMenuPanel
